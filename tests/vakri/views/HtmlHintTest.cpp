// The markup hint window: widths and heights measured in the same pass as
// drawing, and chosen pixels of hints rendered offscreen at 96 dpi.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/CliGfxUtils.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "support/TestSupport.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Feeds markup to a THtmlHintWindow and compares the size it measured, and single pixels it drew,
// with values computed here from canvas metrics. The helpers measure in Tahoma on a throwaway
// bitmap, so the expected numbers follow the installed font instead of being fixed. HintRender
// sets the text and draws it, and the size getters are read after that call because they describe
// the latest hint. The same margins return throughout: 3 pixels left and 10 right of the text, 2
// above and 5 below the lines. Later tests cover desktop placement, activation and the
// application's hint class.
struct THintFont {
  int Size = 8;
  TFontStyles Style;
};

// Width of Text drawn one character at a time, as the hint draws it.
int HintTextWidth(const QString& Text, THintFont F = {}) {
  // A bitmap of one pixel is enough, because only the font metrics of its canvas are used and
  // nothing is drawn.
  TBitmap bmp(1, 1);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(QStringLiteral("Tahoma"));
  c->Font()->SetSize(F.Size);
  c->Font()->SetStyle(F.Style);
  int w = 0;
  // Kerning or rounding can make the width of a whole string differ from the sum of its
  // characters, so one TextWidth call on Text would not match the hint.
  for (QChar ch : Text) w += c->TextWidth(QString(ch));
  return w;
}

// Height of one text line in the given font; the tests stack it to find where the second line
// begins, at 2 + height.
int HintXHeight(THintFont F = {}) {
  TBitmap bmp(1, 1);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(QStringLiteral("Tahoma"));
  c->Font()->SetSize(F.Size);
  c->Font()->SetStyle(F.Style);
  return c->TextHeight(QStringLiteral("X"));
}

// The text must be set before rendering. The caller owns the returned bitmap; tests that need only
// the measured size drop it at once.
std::unique_ptr<TBitmap> HintRender(THtmlHintWindow& w, const QString& text) {
  w.SetText(text);
  return w.RenderBitmap();
}

bool HintDark(TColor c) {
  // System colours such as clInfoBk are not channel values, so they are resolved before the bytes
  // are compared. All three channels must be below 100: clGray, with 128 in each, is not dark.
  const TColor v = ColorToRGB(c);
  return (v & 0xFF) < 100 && ((v >> 8) & 0xFF) < 100 && ((v >> 16) & 0xFF) < 100;
}

// Columns in [x1, x2) that hold a dark pixel in rows [y1, y2).
std::vector<int> HintDarkColumns(TBitmap& b, int x1, int x2, int y1, int y2) {
  std::vector<int> cols;
  // Both loops also stop at the bitmap's edge, so a caller may pass a range wider than the hint,
  // such as 120 columns.
  for (int x = x1; x < x2 && x < b.Width(); ++x)
    for (int y = y1; y < y2 && y < b.Height(); ++y)
      if (HintDark(b.Pixel(x, y))) {
        // One dark pixel settles the column, so each column is listed once and in ascending order,
        // and front() is the leftmost.
        cols.push_back(x);
        break;
      }
  return cols;
}

QString HintRenderPath(const QString& name) {
  return testsupport::RenderPath(name);
}

}  // namespace

TEST(HtmlHint, BoldWordThenPlainTextSizesTheWindowToTheText) {
  THtmlHintWindow w;
  HintRender(w, QStringLiteral("<b>Word</b> rest"));
  // The blank after the closing tag belongs to the plain run, so it is measured in the regular
  // style.
  const int x = 3 + HintTextWidth(QStringLiteral("Word"), {8, {fsBold}}) + HintTextWidth(QStringLiteral(" rest"));
  EXPECT_EQ(w.HintWidth(), x + 10);
  EXPECT_EQ(w.HintHeight(), 2 + HintXHeight({8, {fsBold}}) + 5);
  // If bold and plain had the same width here, the width check above could not tell whether the
  // tag took effect.
  EXPECT_NE(HintTextWidth(QStringLiteral("Word"), {8, {fsBold}}), HintTextWidth(QStringLiteral("Word")));
}

TEST(HtmlHint, TagsAreTakenWithoutRegardToCaseAndRawTextShowsThem) {
  struct TCase {
    const char* Markup;
    int Width;  // text width without margins
  };
  // The base size is 8, and a signed size counts from that base, not from the size in force: 12
  // followed by +2 gives 10, not 14. An unreadable size leaves 8. An unknown tag and a tag without
  // its end are measured as plain text.
  const TCase cases[] = {
      {"<B>ab</B>", HintTextWidth(QStringLiteral("ab"), {8, {fsBold}})},
      {"<Size=+2>ab", HintTextWidth(QStringLiteral("ab"), {10, {}})},
      {"<size=12><size=+2>ab", HintTextWidth(QStringLiteral("ab"), {10, {}})},
      {"<size=abc>ab", HintTextWidth(QStringLiteral("ab"), {8, {}})},
      {"<size=\" -1 \">ab", HintTextWidth(QStringLiteral("ab"), {7, {}})},
      {"<raw-text><b></raw-text>ab", HintTextWidth(QStringLiteral("<b>ab"))},
      {"a <q> b", HintTextWidth(QStringLiteral("a <q> b"))},
      {"<color=red ab", HintTextWidth(QStringLiteral("<color=red ab"))},
      {"<h>ab</h>", HintTextWidth(QStringLiteral("ab"), {9, {fsBold}})},
  };
  // One window serves all the cases, so each row also needs the styles left open by the row before
  // to be gone.
  THtmlHintWindow w;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Markup);
    HintRender(w, QString::fromUtf8(c.Markup));
    EXPECT_EQ(w.HintWidth(), 3 + c.Width + 10);
  }
}

TEST(HtmlHint, RuleTakesEightPixelsAndIsDrawnGrey) {
  THtmlHintWindow w;
  HintRender(w, QStringLiteral("<hr>"));
  const int th = HintXHeight();
  // The rule takes 8 pixels and the empty line after it still counts as a text line.
  EXPECT_EQ(w.HintHeight(), 2 + 8 + th + 5);
  auto b = HintRender(w, QStringLiteral("abc\n<hr>"));
  EXPECT_EQ(w.HintHeight(), 2 + th + 8 + th + 5);
  EXPECT_EQ(ColorToRGB(b->Pixel(5, 2 + th + 4)), ColorToRGB(clGray));
  EXPECT_EQ(ColorToRGB(b->Pixel(5, 2 + th + 5)), ColorToRGB(clInfoBk));
}

TEST(HtmlHint, ListItemsDrawBulletsAndIndentTheirText) {
  struct TCase {
    const char* Markup;
    int Bullet2;  // x of the second line's bullet, -1 for none
    int Text2;    // x where the second line's text starts
  };
  // The first level has its bullet at 13 and its text at 26. Leaving the first item open nests the
  // second one, which moves to 36 and 72. An empty bullet value drops the bullet but keeps the
  // indent.
  const TCase cases[] = {
      {"<li>ab</li>\n<li>cd</li>", 13, 26},
      {"<li>ab\n<li>cd</li>", 36, 72},
      {"<li>ab</li>\n<li=\"\">cd</li>", -1, 26},
      {"<li>ab</li>\n<li=*>cd</li>", 13, 26},
  };
  THtmlHintWindow w;
  const int lh = HintXHeight();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Markup);
    auto b = HintRender(w, QString::fromUtf8(c.Markup));
    // First line: a bullet at 13..16, the text from 26.
    std::vector<int> l1 = HintDarkColumns(*b, 0, 40, 2, 2 + lh);
    ASSERT_FALSE(l1.empty());
    EXPECT_EQ(l1.front(), 13);
    EXPECT_TRUE(HintDarkColumns(*b, 18, 26, 2, 2 + lh).empty());
    std::vector<int> l2 = HintDarkColumns(*b, 0, 120, 2 + lh, 2 + 2 * lh);
    ASSERT_FALSE(l2.empty());
    if (c.Bullet2 >= 0) {
      EXPECT_GE(l2.front(), c.Bullet2);
      EXPECT_LE(l2.front(), c.Bullet2 + 1);
    } else {
      EXPECT_GE(l2.front(), c.Text2);
    }
    // The search starts four pixels before the expected text, at 22 for 26 and 68 for 72, which
    // skips the bullet yet still catches text that starts too early.
    std::vector<int> text = HintDarkColumns(*b, c.Text2 - 4 > 18 ? c.Text2 - 4 : 18, 120, 2 + lh, 2 + 2 * lh);
    ASSERT_FALSE(text.empty());
    EXPECT_GE(text.front(), c.Text2);
    EXPECT_LE(text.front(), c.Text2 + 3);
  }
}

TEST(HtmlHint, LongLineBreaksAfterTheFirstBreakCharacterPast800Pixels) {
  // Text of at least 1300 pixels passes the 800 limit once but not twice, so exactly two lines are
  // expected.
  QString words;
  while (HintTextWidth(words) < 1300) words += QStringLiteral("abcdefgh ");
  THtmlHintWindow w;
  auto b = HintRender(w, words.trimmed());
  const int lh = HintXHeight();
  EXPECT_EQ(w.HintHeight(), 2 + 2 * lh + 5);
  EXPECT_GT(w.HintWidth(), 800 + 10);
  // The line ends at the first blank past 800, so it overshoots by less than one word.
  EXPECT_LT(w.HintWidth(), 800 + 10 + HintTextWidth(QStringLiteral("abcdefgh ")) + 1);
  // The continuation starts at x 3 with the blank removed.
  std::vector<int> l2 = HintDarkColumns(*b, 0, 40, 2 + lh, 2 + 2 * lh);
  ASSERT_FALSE(l2.empty());
  EXPECT_LE(l2.front(), 5);

  HintRender(w, QStringLiteral("<li>") + words.trimmed());
  EXPECT_EQ(w.HintHeight(), 2 + 2 * lh + 5);
}

TEST(HtmlHint, BackgroundColoursResolveWithTheirDefaults) {
  struct TCase {
    const char* Markup;
    TColor Expected;
  };
  AsetaVariNimelle(QStringLiteral("clHintTestNamed"), 0x00FF00);
  // Hex black falls back to the hint background while the named clBlack is honoured. A TColor
  // keeps red in its lowest byte, so #FF0000 becomes 0x0000FF.
  const TCase cases[] = {
      {"<backcolor=#000000>WWW", clInfoBk},
      {"<backcolor=clBlack>WWW", clBlack},
      {"<backcolor=\"#FF0000\">WWW", 0x0000FF},
      {"<backcolor=nonsense>WWW", clInfoBk},
      {"<backcolor=clHintTestNamed>WWW", 0x00FF00},
  };
  THtmlHintWindow w;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Markup);
    auto b = HintRender(w, QString::fromUtf8(c.Markup));
    // The line fills its background from its top down.
    EXPECT_EQ(ColorToRGB(b->Pixel(1, 3)), ColorToRGB(c.Expected));
  }
  PalautaVariNimet();
  // Getting the fallback clRed back shows that the test's colour name is gone again.
  EXPECT_EQ(VariNimesta(QStringLiteral("clHintTestNamed"), clRed), clRed);
}

TEST(HtmlHint, BulletKindCarriesOverToLaterHintsButStylesDoNot) {
  THtmlHintWindow w;
  HintRender(w, QStringLiteral("<li=line>a</li>\n<b><i>"));
  EXPECT_EQ(w.BulletMode(), QStringLiteral("line"));
  HintRender(w, QStringLiteral("ab"));
  // The plain width shows that the bold and italic left open by the previous hint were reset.
  EXPECT_EQ(w.HintWidth(), 3 + HintTextWidth(QStringLiteral("ab")) + 10);
  auto b = HintRender(w, QStringLiteral("<li2>a</li2>"));
  // A line bullet: dark pixels in the middle row only.
  const int lh = HintXHeight();
  EXPECT_TRUE(HintDark(b->Pixel(14, 2 + lh / 2)));
  EXPECT_FALSE(HintDark(b->Pixel(14, 2 + lh / 2 - 2)));
}

TEST(HtmlHint, WindowIsKeptOnTheDesktop) {
  struct TCase {
    TRect In;
    TRect Out;
  };
  const TRect desk(0, 0, 1000, 800);
  // A rectangle is moved, never resized: a bottom at 830 on a desktop of 800 moves the top from
  // 780 to 750. One larger than the desktop stays at the top left corner.
  const TCase cases[] = {
      {TRect(10, 10, 110, 60), TRect(10, 10, 110, 60)},
      {TRect(10, 780, 110, 830), TRect(10, 750, 110, 800)},
      {TRect(950, 10, 1050, 60), TRect(900, 10, 1000, 60)},
      {TRect(-20, -5, 80, 45), TRect(0, 0, 100, 45 + 5)},
      {TRect(0, 0, 1200, 900), TRect(0, 0, 1200, 900)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.In.Left);
    const TRect r = THtmlHintWindow::KeepOnDesktop(c.In, desk);
    EXPECT_EQ(r.Left, c.Out.Left);
    EXPECT_EQ(r.Top, c.Out.Top);
    EXPECT_EQ(r.Width(), c.In.Width());
    EXPECT_EQ(r.Height(), c.In.Height());
  }
}

TEST(HtmlHint, ActivationSizesTheWindowToTheMeasuredHint) {
  THtmlHintWindow w;
  const TRect desk = Screen->DesktopRect();
  // The anchor lies 5 pixels above the desktop's bottom, so the hint must be pushed up to fit.
  w.ActivateHint(TRect(desk.Left + 10, desk.Bottom - 5, desk.Left + 20, desk.Bottom), QStringLiteral("<b>Hint</b>"));
  EXPECT_TRUE(w.Showing());
  EXPECT_FALSE(w.Activating());
  EXPECT_EQ(w.BoundsRect().Width(), w.HintWidth());
  EXPECT_EQ(w.BoundsRect().Height(), w.HintHeight());
  EXPECT_EQ(w.BoundsRect().Bottom, desk.Bottom);
  w.ReleaseHint();
  EXPECT_FALSE(w.Showing());
}

TEST(HtmlHint, MarkedUpNoteRendersToPng) {
  THtmlHintWindow w;
  auto b = HintRender(
      w, QStringLiteral("<h>Ryhmä 7A</h>\n"
                        "Opettaja: <b>Virtanen</b>, <i>sijainen</i> <u>Niemi</u> <s>Laine</s>\n"
                        "<li>Matematiikka</li>\n<li=triangle>Fysiikka</li>\n<li=retangle>Kemia</li>\n"
                        "<color=clMaroon>Huomio:</color> <backcolor=#FFFF00>tila vaihtuu</backcolor>\n"
                        "<hr>\n<h2>Tunnit</h2>\n<size=+2>Isompi</size> <name=Courier New>tasalevyinen</name>\n"
                        "<footer>Päivitetty 14.12.</footer>"));
  ASSERT_TRUE(b->ToImage().save(HintRenderPath(QStringLiteral("htmlhint-96dpi.png"))));
  // The header band is darker than the info background.
  EXPECT_EQ(ColorToRGB(b->Pixel(1, 2)), ColorToRGB(ScaleColor(clInfoBk, 93)));
}

TEST(HtmlHint, InstalledWindowServesTheApplicationsHints) {
  THtmlHintWindow::Install();
  EXPECT_NE(dynamic_cast<THtmlHintWindow*>(Application->HintWindow()), nullptr);
  Application->SetHintWindowClass(nullptr);
  EXPECT_EQ(dynamic_cast<THtmlHintWindow*>(Application->HintWindow()), nullptr);
}
// What the window shows on the screen holds the whole text: the window is
// measured in the pass that draws, so nothing runs past its right edge.
TEST(HtmlHint, ShownWindowHoldsTheWholeLine) {
  THtmlHintWindow w;
  const QString t = QStringLiteral(
      "<b>MAA2</b> Matikka (1A/1B/2A/2B/3A/3B) 18 opiskelijaa\r\n"
      "<color=clGray><li=\"\"><i>lis\u00e4tietoja ryhm\u00e4st\u00e4</i></li></color>");
  w.ActivateHint(TRect(100, 100, 110, 110), t);
  QCoreApplication::processEvents();
  QWidget* ikkuna = nullptr;
  // The hint's widget is found by its geometry among the visible top-level widgets.
  for (QWidget* tl : QApplication::topLevelWidgets())
    if (tl->isVisible() && tl->geometry() == QRect(w.BoundsRect().Left, w.BoundsRect().Top, w.BoundsRect().Width(),
                                                   w.BoundsRect().Height()))
      ikkuna = tl;
  ASSERT_NE(ikkuna, nullptr);
  // A grab on a scaled display holds device pixels; scaling it back to the widget's size makes x
  // comparable with HintWidth.
  const QImage img = ikkuna->grab().toImage().scaled(ikkuna->size());
  int viimeinen = -1;
  // Finds the rightmost dark column. The second line is clGray, 128 on the grey scale, so only the
  // first line counts.
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qGray(img.pixel(x, y)) < 100) viimeinen = std::max(viimeinen, x);
  EXPECT_GT(viimeinen, w.HintWidth() / 2) << "the line is drawn";
  EXPECT_LT(viimeinen, w.HintWidth() - 5) << "the last letter lies inside the window with its margin";
  w.ReleaseHint();
}
