/*
 * Draws hint text in a small tag markup, where measuring and painting are one and the same pass.
 * PaintOn sets the target canvas, and Paint resets the drawing state and hands the text line by
 * line to LayoutText, which applies tags and draws characters as it meets them. The pass leaves
 * the needed size in FHintWidth and FHintHeight, so CalcHintRect, RenderBitmap and ActivateHint
 * first run it on the small FMeasure bitmap. The form's view later repeats it on the real canvas.
 */
#include "vakri/views/HtmlHint.h"

#include <QChar>
#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

#include "controls/CliGfxUtils.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "vakri/views/VakriVarit.h"

namespace htmlhint {

enum TTag {
  tgRawOn, tgRawOff, tgB, tgBOff, tgI, tgIOff, tgU, tgUOff, tgS, tgSOff,
  tgLi, tgLiValue, tgLi2, tgLiOff, tgLi2Off, tgH, tgH2, tgHOff, tgH2Off, tgHr,
  tgName, tgNameOff, tgColor, tgColorOff, tgSize, tgSizeOff, tgBackColor, tgBackColorOff,
  tgFooter, tgFooterOff
};

// Keyword is matched from its opening bracket without regard to case; a trailing "=" is what tells
// ApplyTagAt to cut out a value.
struct TTagDef {
  const char* Keyword;
  TTag Tag;
};

// Keywords ending in "=" carry a value up to the closing ">".
constexpr TTagDef kTags[] = {
    {"<raw-text>", tgRawOn}, {"</raw-text>", tgRawOff},
    {"<b>", tgB}, {"</b>", tgBOff}, {"<i>", tgI}, {"</i>", tgIOff},
    {"<u>", tgU}, {"</u>", tgUOff}, {"<s>", tgS}, {"</s>", tgSOff},
    {"<li>", tgLi}, {"<li=", tgLiValue}, {"<li2>", tgLi2}, {"</li>", tgLiOff}, {"</li2>", tgLi2Off},
    {"<h>", tgH}, {"<h2>", tgH2}, {"</h>", tgHOff}, {"</h2>", tgH2Off}, {"<hr>", tgHr},
    {"<name=", tgName}, {"</name>", tgNameOff}, {"<color=", tgColor}, {"</color>", tgColorOff},
    {"<size=", tgSize}, {"</size>", tgSizeOff}, {"<backcolor=", tgBackColor},
    {"</backcolor>", tgBackColorOff}, {"<footer>", tgFooter}, {"</footer>", tgFooterOff},
};

const QString kFontName = QStringLiteral("Tahoma");
constexpr int kFontSize = 8;
constexpr TColor kFooterColor = 0xF5FFFF;

// A signed value is relative to kFontSize and a plain one absolute: "+2" gives 10, "-2" gives 6,
// "12" gives 12. Text that is no number falls back to 8.
int SizeValue(const QString& Value) {
  bool ok = false;
  if (Value.startsWith(QLatin1Char('+')) || Value.startsWith(QLatin1Char('-'))) {
    const int n = Value.mid(1).toInt(&ok);
    const int d = ok ? n : 0;
    return Value.startsWith(QLatin1Char('+')) ? kFontSize + d : kFontSize - d;
  }
  const int n = Value.toInt(&ok);
  return ok ? n : kFontSize;
}

bool IsBreakChar(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('.') ||
         c == QLatin1Char(',');
}

void HLine(TCanvas* Canvas, TColor Color, int X1, int X2, int Y) {
  const TColor old = Canvas->Pen()->Color();
  Canvas->Pen()->SetColor(Color);
  Canvas->MoveTo(X1, Y);
  Canvas->LineTo(X2, Y);
  Canvas->Pen()->SetColor(old);
}

// Leaves the brush clear, so that text drawn afterwards does not paint a box over the background.
void Fill(TCanvas* Canvas, TColor Color, const TRect& R) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Color);
  Canvas->FillRect(R);
  Canvas->Brush()->SetStyle(bsClear);
}

}  // namespace htmlhint

// The on-screen surface of the hint window: a borderless top-most form
// whose client area the hint window paints.
class THtmlHintView : public TCustomControl {
 public:
  THtmlHintView(THtmlHintWindow* Hint, TComponent* Owner) : TCustomControl(Owner), FHint(Hint) {}

 protected:
  void Paint() override { FHint->PaintOn(Canvas()); }

 private:
  THtmlHintWindow* FHint;
};

// One pixel is enough here: the measuring pass uses only the canvas's font metrics, and what it
// draws is thrown away.
THtmlHintWindow::THtmlHintWindow() : FMeasure(std::make_unique<TBitmap>(1, 1)) {}

// The view goes before the form that is its parent; both are owned here, and the view also points
// back to this object.
THtmlHintWindow::~THtmlHintWindow() {
  FView.reset();
  FForm.reset();
}

// Needs FCanvas set, so it runs only inside PaintOn. Each pass must start from the same font,
// margins and flags, or the measured size would not fit the painted text.
void THtmlHintWindow::InitDrawing() {
  FCanvas->Brush()->SetStyle(bsClear);
  FCanvas->Brush()->SetColor(clInfoBk);
  TFont* f = FCanvas->Font();
  f->SetName(htmlhint::kFontName);
  f->SetSize(htmlhint::kFontSize);
  f->SetColor(clBlack);
  f->SetStyle({});
  FBackColor = clInfoBk;
  FRiviHeight = 0;
  FRiviTop = 2;
  FRiviLeft = 3;
  FRiviSeparator = false;
  FFooterSeparator = false;
  FHeaderRivi = false;
  FBulletRivi = false;
  FRawTxtRivi = false;
  FBulletMargin = false;
  FHintWidth = 0;
  FHintHeight = 0;
  FMaxWidth = 800;
}

// FCanvas is valid only during the pass; the previous value is put back afterwards.
void THtmlHintWindow::PaintOn(TCanvas* Canvas) {
  TCanvas* old = FCanvas;
  FCanvas = Canvas;
  Paint();
  FCanvas = old;
}

void THtmlHintWindow::Paint() {
  InitDrawing();
  htmlhint::Fill(FCanvas, clInfoBk, TRect(0, 0, 10000, 10000));
  QString t = FText;
  // The pair is replaced first; otherwise one Windows line end would become two line breaks.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList lines = t.split(QLatin1Char('\n'));
  // Font, colours and open tags carry over from line to line, since only InitDrawing resets them.
  for (const QString& line : lines) LayoutText(line);
  FHintHeight = FRiviTop + 5;
}

std::unique_ptr<TBitmap> THtmlHintWindow::RenderBitmap() {
  PaintOn(FMeasure->Canvas());
  // Empty text measures a width of 0, hence the lower bound of 1.
  auto bmp = std::make_unique<TBitmap>(std::max(1, FHintWidth), std::max(1, FHintHeight));
  PaintOn(bmp->Canvas());
  (void)bmp->ToImage();  // ends the canvas's painting so that pixels can be read
  return bmp;
}

TColor THtmlHintWindow::TagColor(const QString& Value, TColor Default) const {
  try {
    // Numbers and "#" values resolving to 0 give Default already.
    return VariNimesta(Value, Default);
  } catch (...) {
    return Default;
  }
}

// Closing tags return to the defaults, not to the enclosing value: after an inner colour tag
// closes, the text is black even inside another colour tag. Header, separator and bullet tags only
// set flags, which LayoutText reads at the start of a line.
void THtmlHintWindow::ApplyTag(int Tag, const QString& Value) {
  using namespace htmlhint;
  TFont* f = FCanvas->Font();
  TFontStyles st = f->Style();
  switch (static_cast<TTag>(Tag)) {
    case tgRawOn: FRawTxtRivi = true; break;
    case tgRawOff: FRawTxtRivi = false; break;
    case tgB: st.Include(fsBold); f->SetStyle(st); break;
    case tgBOff: st.Exclude(fsBold); f->SetStyle(st); break;
    case tgI: st.Include(fsItalic); f->SetStyle(st); break;
    case tgIOff: st.Exclude(fsItalic); f->SetStyle(st); break;
    case tgU: st.Include(fsUnderline); f->SetStyle(st); break;
    case tgUOff: st.Exclude(fsUnderline); f->SetStyle(st); break;
    case tgS: st.Include(fsStrikeOut); f->SetStyle(st); break;
    case tgSOff: st.Exclude(fsStrikeOut); f->SetStyle(st); break;
    case tgLi:
      FBulletRivi = true;
      FBulletMargin = true;
      FBulletMode = QStringLiteral("bullet");
      break;
    case tgLiValue:
      FBulletRivi = true;
      FBulletMargin = true;
      FBulletMode = Value;
      break;
    // Keeps the FBulletMode already set, so the item gets the same mark as the one before it.
    case tgLi2:
      FBulletRivi = true;
      FBulletMargin = true;
      break;
    case tgLiOff:
    case tgLi2Off:
      FBulletRivi = false;
      FBulletMargin = false;
      break;
    case tgH:
    case tgH2:
      FHeaderRivi = true;
      f->SetSize(Tag == tgH ? 9 : 8);
      // Replaces the whole style set, so italic or underline opened earlier ends here; the closing
      // tag likewise clears all styles.
      f->SetStyle({fsBold});
      FBackColor = ScaleColor(clInfoBk, 93);
      break;
    case tgHOff:
    case tgH2Off:
      FHeaderRivi = false;
      f->SetSize(kFontSize);
      f->SetStyle({});
      FBackColor = clInfoBk;
      break;
    case tgHr: FRiviSeparator = true; break;
    case tgName: f->SetName(Value); break;
    case tgNameOff: f->SetName(kFontName); break;
    case tgColor: f->SetColor(TagColor(Value, clBlack)); break;
    case tgColorOff: f->SetColor(clBlack); break;
    case tgSize: f->SetSize(SizeValue(Value)); break;
    case tgSizeOff: f->SetSize(kFontSize); break;
    case tgBackColor: FBackColor = TagColor(Value, clInfoBk); break;
    case tgBackColorOff: FBackColor = clInfoBk; break;
    case tgFooter:
      FBackColor = kFooterColor;
      FFooterSeparator = true;
      break;
    case tgFooterOff: FBackColor = clInfoBk; break;
  }
}

// A known tag at the start of S is applied and removed (true). A value tag
// without its ">" is applied with an empty value and stays as text (false).
bool THtmlHintWindow::ApplyTagAt(QString& S) {
  using namespace htmlhint;
  if (!S.startsWith(QLatin1Char('<'))) return false;
  for (const TTagDef& d : kTags) {
    // Inside raw text the other tags are skipped and so come out as ordinary characters.
    if (FRawTxtRivi && d.Tag != tgRawOn && d.Tag != tgRawOff) continue;
    const QString kw = QString::fromLatin1(d.Keyword);
    if (!S.startsWith(kw, Qt::CaseInsensitive)) continue;
    const qsizetype close = S.indexOf(QLatin1Char('>'));
    const bool hasValue = kw.endsWith(QLatin1Char('='));
    // Only value tags get here, as the other keywords contain their own ">".
    if (close < 0) {
      ApplyTag(d.Tag, QString());
      return false;
    }
    QString value;
    if (hasValue) {
      const qsizetype eq = S.indexOf(QLatin1Char('='));
      // With size=+2 in the tag the value is "+2". The second trim removes blanks that stood
      // inside the quotes.
      value = S.mid(eq + 1, close - eq - 1).trimmed();
      value.remove(QLatin1Char('"'));
      value = value.trimmed();
    }
    S.remove(0, close + 1);
    ApplyTag(d.Tag, value);
    return true;
  }
  return false;
}

// Draws the mark 10 pixels in from FRiviLeft, centred on the line height LH, then moves FRiviLeft
// to where the item's text starts.
void THtmlHintWindow::DrawBullet(int LH) {
  TCanvas* c = FCanvas;
  const int bx = FRiviLeft + 10;
  const int y = FRiviTop;
  const TColor fc = c->Font()->Color();
  const TColor oldPen = c->Pen()->Color();
  c->Pen()->SetColor(fc);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(fc);
  const QString kind = FBulletMode;
  if (kind == QLatin1String("line")) {
    c->MoveTo(bx, y + LH / 2);
    c->LineTo(bx + 4, y + LH / 2);
  } else if (kind == QLatin1String("retangle")) {
    c->FillRect(TRect(bx, y + (LH - 4) / 2 + 1, bx + 4, y + (LH - 4) / 2 + 5));
  } else if (kind == QLatin1String("triangle")) {
    const int t = y + (LH - 4) / 2;
    c->Polygon({TPoint(bx, t), TPoint(bx, t + 4), TPoint(bx + 2, t + 2)});
  } else if (kind == QLatin1String("bullet")) {
    const int t = y + (LH - 4) / 2;
    c->Ellipse(bx, t, bx + 4, t + 4);
  } else if (kind.isEmpty() || kind == QLatin1String("none")) {
    // nothing drawn, only the indentation
  } else {
    c->Brush()->SetColor(FBackColor);
    // Any other mode is drawn as its first character, so "*" gives a star; a surrogate pair counts
    // as one character and must not be split.
    const qsizetype n = kind.at(0).isHighSurrogate() && kind.size() > 1 ? 2 : 1;
    c->TextOut(bx, y, kind.left(n));
  }
  c->Pen()->SetColor(oldPen);
  // From the normal margin 3 this gives 26, the margin LayoutText uses for continued lines, so
  // wrapped text lines up with the first line. An item opened while another is still open starts
  // from 26 and lands at 72.
  FRiviLeft = 2 * FRiviLeft + 20;
  c->Brush()->SetStyle(bsClear);
  c->Brush()->SetColor(FBackColor);
  // Cleared at once so that a wrapped remainder gets no second mark; FBulletMargin stays and keeps
  // the indentation.
  FBulletRivi = false;
}

// Lays out one line from FRiviTop and moves FRiviTop below it. A line that is too long calls this
// again with its remainder.
void THtmlHintWindow::LayoutText(QString S) {
  TCanvas* c = FCanvas;
  FRiviLeft = FBulletMargin ? 26 : 3;
  FRiviHeight = 0;
  // Leading tags are applied before anything is drawn, because they decide the background,
  // separators and bullet of this line. A separator or bullet tag met later in the text takes
  // effect on the next line.
  while (ApplyTagAt(S)) {
  }
  if (FHeaderRivi) {
    // A header gets a gap above it, except on the first line, where FRiviTop is still 2.
    if (FRiviTop > 2) FRiviTop += 4;
    const int th = c->TextHeight(QStringLiteral("X"));
    htmlhint::Fill(c, FBackColor, TRect(0, FRiviTop - 2, 10000, FRiviTop + th + 2));
    htmlhint::HLine(c, ScaleColor(FBackColor, 85), 0, 10000, FRiviTop + th + 2);
    // Covers the strip and its rule: with a text height of 14 the rule lies 16 below FRiviTop and
    // the next line starts 21 below.
    FRiviHeight = th + 7;
  } else {
    // Fills down to the bottom, not just this line, so a background left open, such as the
    // footer's, reaches the window's edge. Later lines paint over it with their own colour.
    htmlhint::Fill(c, FBackColor, TRect(0, FRiviTop, 10000, 10000));
  }
  if (FRiviSeparator) {
    htmlhint::HLine(c, clGray, 0, 10000, FRiviTop + 4);
    FRiviTop += 8;
    FRiviSeparator = false;
  }
  if (FFooterSeparator) {
    htmlhint::HLine(c, ScaleColor(FBackColor, 87), 0, 10000, FRiviTop + 1);
    FRiviTop += 4;
    FFooterSeparator = false;
  }
  if (FBulletRivi) DrawBullet(FRiviHeight > 0 ? FRiviHeight : c->TextHeight(QStringLiteral("X")));

  // The colour the line was filled with; only characters whose background differs from it get a
  // fill of their own.
  const TColor b = FBackColor;
  int h0 = 0;
  while (!S.isEmpty()) {
    if (ApplyTagAt(S)) continue;
    const qsizetype n = S.at(0).isHighSurrogate() && S.size() > 1 ? 2 : 1;
    const QString ch = S.left(n);
    S.remove(0, n);
    const int w = c->TextWidth(ch);
    const int h = c->TextHeight(QStringLiteral("X"));
    if (h0 == 0) h0 = h;
    if (FBackColor != b) htmlhint::Fill(c, FBackColor, TRect(FRiviLeft, FRiviTop, FRiviLeft + w, FRiviTop + h));
    c->Brush()->SetStyle(bsClear);
    // Other sizes are centred on the line's first character: with h0 14 and h 10 the text is drawn
    // 2 pixels lower.
    c->TextOut(FRiviLeft, FRiviTop + (h0 - h) / 2, ch);
    FRiviLeft += w;
    FHintWidth = std::max(FHintWidth, FRiviLeft + 10);
    FRiviHeight = std::max(FRiviHeight, h);
    // Wraps only after a break character, so a long unbroken word runs past FMaxWidth and widens
    // the hint.
    if (FRiviLeft > FMaxWidth && n == 1 && htmlhint::IsBreakChar(ch.at(0))) {
      FRiviTop += FRiviHeight;
      const QString rest = S.trimmed();
      // The recursive call advances FRiviTop for the remainder itself, hence the return right
      // after it.
      if (!rest.isEmpty()) LayoutText(rest);
      return;
    }
  }
  // An empty line still takes the height of one text row.
  FRiviTop += FRiviHeight > 0 ? FRiviHeight : c->TextHeight(QStringLiteral("X"));
}

// Moves the rectangle without resizing it. Left and top are checked last, so a hint larger than
// the desktop keeps its top left corner visible: 1200 wide on a desktop from 0 to 1000 ends up at
// 0, not -200.
TRect THtmlHintWindow::KeepOnDesktop(TRect Rect, const TRect& Desktop) {
  const int w = Rect.Width();
  const int h = Rect.Height();
  if (Rect.Top + h > Desktop.Bottom) Rect.Top = Desktop.Bottom - h;
  if (Rect.Left + w > Desktop.Right) Rect.Left = Desktop.Right - w;
  if (Rect.Left < Desktop.Left) Rect.Left = Desktop.Left;
  if (Rect.Top < Desktop.Top) Rect.Top = Desktop.Top;
  Rect.Right = Rect.Left + w;
  Rect.Bottom = Rect.Top + h;
  return Rect;
}

// The width limit passed in is ignored; wrapping follows FMaxWidth. FText is restored, so
// measuring does not change the text of a hint on screen.
TRect THtmlHintWindow::CalcHintRect(int /*maxWidth*/, const QString& hint) {
  const QString old = FText;
  FText = hint;
  PaintOn(FMeasure->Canvas());
  FText = old;
  return TRect(0, 0, FHintWidth, FHintHeight);
}

void THtmlHintWindow::ActivateHint(const TRect& Rect, const QString& AHint) {
  FActivating = true;
  FText = AHint;
  PaintOn(FMeasure->Canvas());
  // Only the corner of Rect is used; the size comes from the measuring pass just made.
  TRect r(Rect.Left, Rect.Top, Rect.Left + FHintWidth, Rect.Top + FHintHeight);
  FBounds = KeepOnDesktop(r, Screen->DesktopRect());
  // The form and view are created on first use and kept, as ReleaseHint only hides the form.
  if (!FForm) {
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBorderStyle(bsNone);
    FForm->SetFormStyle(fsStayOnTop);
    FView = std::make_unique<THtmlHintView>(this, nullptr);
    FView->SetParent(FForm.get());
    FView->SetAlign(alClient);
  }
  FForm->SetBounds(FBounds.Left, FBounds.Top, FBounds.Width(), FBounds.Height());
  FForm->Show();
  // A reused form may already be visible at the same bounds, so the new text needs its own repaint
  // request.
  FView->Invalidate();
  FShowing = true;
  FActivating = false;
}

void THtmlHintWindow::ReleaseHint() {
  if (FForm) FForm->Hide();
  FShowing = false;
}
