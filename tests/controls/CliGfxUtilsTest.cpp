/*
 * Checks the drawing helpers with plain values and small off-screen objects. Colour sums, hue
 * conversions and colour texts are compared with hand-worked numbers. Text fitting and drawing run
 * on the canvas of a bitmap, so results are read back as strings or pixels. The last test builds a
 * form and looks at what the helpers add to its panels, menus and group box. The tests share no
 * state beyond the small colour packer they use for expected values.
 */
#include "controls/CliGfxUtils.h"

#include <gtest/gtest.h>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"

namespace {

// Packs red into the lowest byte and blue into the third, so (255, 0, 16) gives 0x1000FF. The
// channels are not masked; each must be 0 to 255 or it spills into the next.
TColor GfxTestRgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(CliGfxUtilsTest, ColourArithmetic) {
  // The step is a share of the full channel range: a tenth of 255 is about 25, so 128 becomes 153.
  // A tenth of 128 itself would give only 140.
  EXPECT_EQ(LightenColor(GfxTestRgb(128, 128, 128), 10), GfxTestRgb(153, 153, 153));
  EXPECT_EQ(LightenColor(clWhite, 30), clWhite);
  EXPECT_EQ(LightenColor(clBlack, -10), clBlack);
  EXPECT_EQ(ScaleColor(GfxTestRgb(201, 100, 51), 100), GfxTestRgb(201, 100, 51));
  // Halves are cut off, not rounded: 201 gives 100 and 51 gives 25.
  EXPECT_EQ(ScaleColor(GfxTestRgb(201, 100, 51), 50), GfxTestRgb(100, 50, 25));
  EXPECT_EQ(ScaleColor(clBtnFace, 100), ColorToRGB(clBtnFace)) << "system colours turn into RGB";
  EXPECT_EQ(InvertColor(GfxTestRgb(255, 0, 16)), GfxTestRgb(0, 255, 239));
  // A system colour has no channels of its own to invert, so it is refused instead of being
  // resolved first, unlike in ScaleColor above.
  EXPECT_THROW(InvertColor(clBtnFace), ERangeError);
  EXPECT_EQ(ContrastTextColor(clBlack, clNavy), clWhite);
  EXPECT_EQ(ContrastTextColor(clWhite, clNavy), clNavy);
  EXPECT_TRUE(IsDarkColor(clNavy, 100));
  EXPECT_FALSE(IsDarkColor(clYellow, 100));
}

TEST(CliGfxUtilsTest, HueSaturationLightness) {
  int r, g, b;
  HSLToRGB(0, 100, 50, r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(255, 0, 0));
  for (int h : {0, 90, 200, 359}) {
    HSLToRGB(h, 0, 50, r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(128, 128, 128)) << h;
  }
  // Hue ends at 359. 360 does not wrap round to red but yields black.
  HSLToRGB(360, 50, 50, r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(0, 0, 0));
  int h, s, l;
  RGBToHSL(0, 0, 255, h, s, l);
  EXPECT_EQ(std::make_tuple(h, s, l), std::make_tuple(240, 100, 50));
  for (TColor c : {GfxTestRgb(255, 0, 0), GfxTestRgb(20, 200, 90), GfxTestRgb(128, 128, 128)}) {
    const TColor a = AdjustColorHSL(c, 0, 0, 0);
    // HSL is held in whole numbers, so a round trip may shift a channel slightly; hence the
    // tolerance of 8.
    EXPECT_NEAR(a & 0xFF, c & 0xFF, 8);
    EXPECT_NEAR((a >> 8) & 0xFF, (c >> 8) & 0xFF, 8);
    EXPECT_NEAR((a >> 16) & 0xFF, (c >> 16) & 0xFF, 8);
  }
}

TEST(CliGfxUtilsTest, ColourTexts) {
  // After "#" the order is red, green, blue, the reverse of the byte order in a TColor.
  EXPECT_EQ(TextToColor(QStringLiteral("#FF0000"), clBlack), clRed);
  EXPECT_EQ(TextToColor(QStringLiteral("#0000FF"), clBlack), clBlue);
  EXPECT_EQ(TextToColor(QStringLiteral("clMaroon"), clBlack), clMaroon);
  EXPECT_EQ(TextToColor(QStringLiteral("$00FF00"), clBlack), clLime);
  // A plain decimal number is the TColor value itself: 255 fills the lowest byte, which is red.
  EXPECT_EQ(TextToColor(QStringLiteral("255"), clBlack), clRed);
  // Zero counts as no colour and gives the default, so black cannot be asked for this way.
  EXPECT_EQ(TextToColor(QStringLiteral("0"), clGray), clGray);
  EXPECT_EQ(TextToColor(QStringLiteral("abc"), clGray), clGray);
  EXPECT_EQ(AnsiTextToColor(QByteArray("#00FF00"), clBlack), clLime);
  EXPECT_EQ(ColorToHexText(clRed), QStringLiteral("0000FF"));
  // The hex text runs blue, green, red and has no prefix, so putting "#" before it and reading it
  // back would swap red and blue.
  EXPECT_EQ(ColorToHexText(GfxTestRgb(0x12, 0xAB, 0xCD)), QStringLiteral("CDAB12"));
}

TEST(CliGfxUtilsTest, EllipsisAndWrapping) {
  TBitmap bmp(10, 10);
  TCanvas* c = bmp.Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  const QString text = QStringLiteral("Opiskelijan nimi ja osoite");
  const int full = c->TextWidth(text);
  EXPECT_EQ(EllipsisText(c, text, full, true, 1), text);
  // With no width at all the result is empty, even though the last argument asks for one character
  // to be kept.
  EXPECT_EQ(EllipsisText(c, text, 0, true, 1), QString());
  const QString atEnd = EllipsisText(c, text, full / 2, true, 1);
  EXPECT_TRUE(atEnd.endsWith(QStringLiteral("...")));
  EXPECT_TRUE(text.startsWith(atEnd.chopped(3)));
  EXPECT_LE(c->TextWidth(atEnd), full / 2);
  const QString middle = EllipsisText(c, text, full / 2, false, 1);
  EXPECT_FALSE(middle.endsWith(QStringLiteral("...")));
  EXPECT_TRUE(middle.contains(QStringLiteral("...")));
  EXPECT_TRUE(middle.startsWith(QStringLiteral("Op")));
  // The minimum of six characters wins over the width: five pixels cannot hold them, yet they stay
  // and the dots are added.
  const QString kept = EllipsisText(c, text, 5, true, 6);
  EXPECT_EQ(kept, text.left(6) + QStringLiteral("..."));

  // A quoted phrase moves to the next line as one unit and loses its quotes. The width is measured
  // from that phrase, with two pixels to spare.
  const QString wrapped = WrapTextToWidth(c, QStringLiteral("yksi kaksi \"kolme neljä\" viisi"), c->TextWidth("kolme neljä") + 2);
  EXPECT_EQ(wrapped.split(QStringLiteral("\r\n")),
            (QStringList{QStringLiteral("yksi kaksi"), QStringLiteral("kolme neljä"), QStringLiteral("viisi")}));
  // A word too long for a line is shortened with dots, not split over several lines.
  const QString longWord = WrapTextToWidth(c, QStringLiteral("a Pitkäsanaisuusongelma"), c->TextWidth("a Pitkä"));
  EXPECT_TRUE(longWord.endsWith(QStringLiteral("...")));
}

TEST(CliGfxUtilsTest, DrawingsLeaveThePenAndDrawWhereTold) {
  TBitmap bmp(40, 40);
  TCanvas* c = bmp.Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 40, 40));
  // Red differs from the grey that clNone leads to, so a pen left changed would show.
  c->Pen()->SetColor(clRed);
  DrawFrameRect(c, 2, 2, 30, 30, clNone);
  EXPECT_EQ(c->Pen()->Color(), clRed);
  EXPECT_EQ(ColorToRGB(bmp.Pixel(10, 2)), ColorToRGB(clGray));
  EXPECT_EQ(ColorToRGB(bmp.Pixel(2, 10)), ColorToRGB(clGray));
  c->Pen()->SetColor(clBlack);
  DrawCheckMark(c, TRect(5, 5, 10, 10), true, false);
  // Widened to 11 x 11: x = max(5 + 5 - 3, 5 + 3) = 8, y = 9 (odd); the
  // lowest stroke bottoms out at (x + 2, y + 2 + 2).
  EXPECT_EQ(ColorToRGB(bmp.Pixel(10, 13)), clBlack);
  EXPECT_EQ(ColorToRGB(bmp.Pixel(10, 14)), clWhite);
  EXPECT_EQ(c->Pen()->Color(), clBlack);
  Draw3DBox(c, 20, 20, 35, 35, clNone);
  EXPECT_EQ(ColorToRGB(bmp.Pixel(20, 25)), ColorToRGB(cl3DLight));
  // The right edge is inclusive: column 35 itself is painted.
  EXPECT_EQ(ColorToRGB(bmp.Pixel(35, 25)), ColorToRGB(cl3DDkShadow));
}

TEST(CliGfxUtilsTest, SplittersAndSeparators) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  auto* left = new TPanel(&form);
  left->SetParent(&form);
  left->SetAlign(alLeft);
  left->SetWidth(100);
  TSplitter* s = AddSplitter(&form, left);
  EXPECT_EQ(s->Align(), alLeft);
  EXPECT_EQ(s->Left(), left->Left() + left->Width()) << "the alignment puts it right of the panel";
  auto* top = new TPanel(&form);
  top->SetParent(&form);
  top->SetAlign(alTop);
  top->SetHeight(50);
  TSplitter* h = AddHorizSplitter(&form, top);
  EXPECT_EQ(h->Top(), top->Top() + top->Height());
  auto* none = new TPanel(&form);
  none->SetParent(&form);
  try {
    AddSplitter(&form, none);
    // FAIL only records the failure and returns; it throws nothing, so the catch below cannot hide
    // it.
    FAIL() << "no error";
  } catch (const TGfxVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Wrong alignment in AddSplitter!"));
  }
  // A left-aligned panel suits AddSplitter but not the horizontal kind.
  EXPECT_THROW(AddHorizSplitter(&form, left), TGfxVirhe);

  TPopupMenu menu(&form);
  auto* item = new TMenuItem(&menu);
  menu.Items()->Add(item);
  // The separator becomes a child of the item, not its neighbour in the menu.
  AddMenuSeparator(item);
  ASSERT_EQ(item->Count(), 1);
  EXPECT_EQ(item->Items(0)->Caption(), QStringLiteral("-"));
  InsertMenuSeparator(&menu, 0);
  // Index -1 appends, so the item ends up between two separators.
  InsertMenuSeparator(&menu, -1);
  ASSERT_EQ(menu.Items()->Count(), 3);
  EXPECT_EQ(menu.Items()->Items(0)->Caption(), QStringLiteral("-"));
  EXPECT_EQ(menu.Items()->Items(2)->Caption(), QStringLiteral("-"));

  auto* box = new TGroupBox(&form);
  box->SetParent(&form);
  auto* inBox = new TPanel(&form);
  inBox->SetParent(box);
  // The controls inside are disabled along with the box.
  EnableGroupBox(box, false);
  EXPECT_FALSE(inBox->Enabled());
  EXPECT_FALSE(box->Enabled());
}

}  // namespace
