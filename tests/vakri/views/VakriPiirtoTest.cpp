/*
 * Draws onto small white bitmaps and reads single pixels back to check the frame, tint, hatching
 * and text helpers. Pen and font state is read from the canvas after the call, since callers go on
 * drawing with it. The last test covers the sort arrow images and a message box answered by a
 * script.
 */
#include "vakri/views/VakriPiirto.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/Imaging.h"
#include "platform/Interaction.h"

namespace {

// FillRect leaves out the right and bottom coordinates, so 0, 0, W, H covers the whole bitmap.
std::unique_ptr<TBitmap> Valkoinen(int W = 40, int H = 40) {
  auto b = std::make_unique<TBitmap>(W, H);
  b->Canvas()->Brush()->SetColor(clWhite);
  b->Canvas()->FillRect(TRect(0, 0, W, H));
  return b;
}

TEST(VakriPiirto, FrameColourCornersAndRestoredPen) {
  struct TTapaus {
    TColor Vari, Kyna;
  };
  // With no colour the frame is grey. Otherwise each channel drops by 51 and stops at zero: 0xFF
  // gives 0xCC, 0x80 gives 0x4D, and black stays black.
  const TTapaus tapaukset[] = {{clNone, 0x808080}, {clBlack, clBlack}, {0x0080FF, 0x004DCC}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Vari);
    auto b = Valkoinen();
    TCanvas* c = b->Canvas();
    c->Pen()->SetColor(clLime);
    PiirraKehys(c, 5, 5, 20, 15, t.Vari);
    EXPECT_EQ(c->Pen()->Color(), clLime);
    // The four corners and a point on two of the sides; the right and bottom coordinates belong to
    // the frame.
    for (auto [x, y] : {std::pair{5, 5}, {20, 5}, {5, 15}, {20, 15}, {12, 5}, {5, 10}}) {
      // Packs the point into one number for the failure message: 2015 means x 20, y 15.
      SCOPED_TRACE(x * 100 + y);
      EXPECT_EQ(b->Pixel(x, y), t.Kyna);
    }
    EXPECT_EQ(b->Pixel(12, 10), clWhite);
  }
  // A 1 x 1 rectangle still sets its pixel.
  auto b = Valkoinen();
  PiirraKehys(b->Canvas(), 7, 7, 7, 7, clBlack);
  EXPECT_EQ(b->Pixel(7, 7), clBlack);
}

TEST(VakriPiirto, MaskTintAndPenModeAfterwards) {
  auto b = Valkoinen();
  TCanvas* c = b->Canvas();
  c->Brush()->SetColor(0x00FFFF);
  c->FillRect(TRect(0, 0, 20, 40));
  c->Pen()->SetMode(pmXor);
  c->Pen()->SetColor(clRed);
  VarjostaAlue(c, 10, 10, 30, 30, 0xFF00FF);
  // The mode is not restored as the colour is: pmXor went in and pmCopy comes out.
  EXPECT_EQ(c->Pen()->Mode(), pmCopy);
  EXPECT_EQ(c->Pen()->Color(), clRed);
  // The tint is a bitwise AND with what lies below: 0x00FFFF and 0xFF00FF leave 0x0000FF, while
  // white gives the tint itself.
  EXPECT_EQ(b->Pixel(15, 20), TColor(0x00FFFF & 0xFF00FF));
  EXPECT_EQ(b->Pixel(25, 20), TColor(0xFF00FF));
  EXPECT_EQ(b->Pixel(35, 20), clWhite);
}

TEST(VakriPiirto, HatchingJoinsAcrossNeighbouringAreas) {
  auto b = Valkoinen(60, 30);
  TCanvas* c = b->Canvas();
  c->Pen()->SetColor(clBlack);
  ViivoitaAlue(c, 0, 0, 30, 29, 6);
  ViivoitaAlue(c, 30, 0, 59, 29, 6);
  // Every line satisfies x + y = 3 (mod 6), on both sides of the edge.
  for (int y = 2; y < 27; y += 5)
    for (int x = 2; x < 57; ++x) {
      SCOPED_TRACE(x * 100 + y);
      // On row 2 the black pixels are x = 7, 13, 19, 25 and then 31, so the step of 6 runs on
      // unbroken over the edge at 30.
      EXPECT_EQ(b->Pixel(x, y) == clBlack, (x + y) % 6 == 3);
    }
}

TEST(VakriPiirto, ClippedTextLosesCharactersUntilNarrowerThanTheRectangle) {
  auto b = Valkoinen(200, 30);
  TCanvas* c = b->Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  c->Font()->SetSize(10);
  // Measured with the font used for drawing, so the rectangle below is exactly as wide as the
  // whole word.
  const int w = c->TextWidth(QStringLiteral("Matematiikka"));
  c->Font()->SetColor(clBlack);
  // Exactly as wide: one character goes.
  PiirraRajattuTeksti(c, TRect(0, 0, w, 30), taLeftJustify, QStringLiteral("Matematiikka"));
  int oikein = 0;
  // The last three columns must stay white, which they would not if the whole word were drawn.
  for (int x = w - 3; x < w; ++x)
    for (int y = 0; y < 30; ++y) oikein += b->Pixel(x, y) != clWhite;
  EXPECT_EQ(oikein, 0);
  // Nothing fits: nothing is drawn.
  auto b2 = Valkoinen(200, 30);
  PiirraRajattuTeksti(b2->Canvas(), TRect(10, 0, 12, 30), taCenter, QStringLiteral("W"));
  for (int x = 0; x < 200; ++x) EXPECT_EQ(b2->Pixel(x, 15), clWhite);
}

TEST(VakriPiirto, FontSizeFitting) {
  auto b = Valkoinen();
  TCanvas* c = b->Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(SovitaFonttiKoko(c, QStringLiteral("Ma"), 9, 100, 100), 9);
  const int koko = SovitaFonttiKoko(c, QStringLiteral("Maanantai"), 20, 12, 50);
  EXPECT_LT(koko, 20);
  // The size found is also left set on the canvas font.
  EXPECT_EQ(c->Font()->Size(), koko);
  EXPECT_LT(c->TextWidth(QStringLiteral("Maanantai")), 50);
  // When no size fits, the result is 0.
  EXPECT_EQ(SovitaFonttiKoko(c, QStringLiteral("Maanantai"), 5, 1, 1), 0);
}

TEST(VakriPiirto, SortArrowsAndMessageBoxes) {
  std::unique_ptr<TImageList> kuvat(CreateSortImageList(nullptr));
  ASSERT_EQ(kuvat->Count(), 2);
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Jatketaanko?"), IDNO);
  EXPECT_EQ(VakriQuestionBox(QStringLiteral("Jatketaanko?"), QStringLiteral("Otsikko"), MB_YESNO), IDNO);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
