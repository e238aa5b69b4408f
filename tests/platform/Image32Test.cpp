// The 32-bit picture, the Lanczos resampler, quarter turns and the layered
// view.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "platform/Imaging.h"
#include "support/TestSupport.h"

namespace {

TEST(Bitmap32Test, LanczosStretchesEachSideAndKeepsFlatColour) {
  // The width grows from 10 to 37 while the height shrinks from 20 to 13, so one call covers both
  // directions. The colour must stay exact right up to the borders.
  TBitmap32 src(10, 20);
  src.Clear(0xFF336699u);
  TBitmap32 dst(37, 13);
  StretchLanczos(src, dst);
  ASSERT_EQ(dst.Width(), 37);
  ASSERT_EQ(dst.Height(), 13);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(dst.Pixel(x, y), 0xFF336699u) << x << "," << y;
  // An edge stays an edge: left half black, right half white.
  TBitmap32 reuna(4, 4);
  reuna.Clear(0xFFFFFFFFu);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) reuna.SetPixelS(x, y, 0xFF000000u);
  TBitmap32 iso(40, 8);
  StretchLanczos(reuna, iso);
  // Each source pixel spans ten columns, so the edge lies at column 20. Columns 2 and 37 are far
  // from it and nearly pure; 17 and 22 lie just either side, where blending is allowed.
  EXPECT_LT(qRed(iso.Pixel(2, 4)), 20);
  EXPECT_GT(qRed(iso.Pixel(37, 4)), 235);
  EXPECT_LT(qRed(iso.Pixel(17, 4)), qRed(iso.Pixel(22, 4)));
}

TEST(Bitmap32Test, QuarterTurnsAndClippedLines) {
  TBitmap32 b(3, 2);
  b.Clear(0xFF000000u);
  b.SetPixelS(0, 0, 0xFFFF0000u);
  b.SetPixelS(-1, 0, 0xFFFFFFFFu);  // outside: ignored
  b.Rotate90();
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Height(), 3);
  EXPECT_EQ(b.Pixel(1, 0), 0xFFFF0000u) << "clockwise: the top-left corner goes to the top right";
  b.Rotate270();
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFF0000u);
  b.Clear(0);
  b.LineS(0, 1, 3, 1, 0xFFFFFFFFu);
  // On a bitmap three pixels wide, the end point x = 3 is outside and is clipped, while x = 2 is
  // still drawn.
  EXPECT_EQ(b.Pixel(2, 1), 0xFFFFFFFFu);
  b.LineS(0, 0, 0, 1, 0xFF00FF00u);
  EXPECT_EQ(b.Pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(b.Pixel(0, 1), 0xFFFFFFFFu) << "without its last pixel";
}

TEST(Bitmap32Test, LoadingErrorsByClass) {
  TBitmap32 b;
  const QString puuttuu = QDir(testsupport::TempDir()).filePath(QStringLiteral("ei-ole.png"));
  try {
    b.LoadFromFile(puuttuu);
    // Without this the test would pass when nothing is thrown.
    FAIL();
  } catch (Exception& e) {
    EXPECT_EQ(e.ClassName(), QStringLiteral("EFOpenError"));
  }
  const QString rikki = QDir(testsupport::TempDir()).filePath(QStringLiteral("rikki.png"));
  QFile f(rikki);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("ei kuva");
  f.close();
  EXPECT_THROW(b.LoadFromFile(rikki), EInvalidGraphic);
  QImage k(5, 4, QImage::Format_RGB32);
  k.fill(qRgb(1, 2, 3));
  const QString hyva = QDir(testsupport::TempDir()).filePath(QStringLiteral("hyva.png"));
  ASSERT_TRUE(k.save(hyva));
  b.LoadFromFile(hyva);
  EXPECT_EQ(b.Width(), 5);
  // The saved picture has no alpha, so its pixels load as fully opaque.
  EXPECT_EQ(b.Pixel(4, 3), 0xFF010203u);
}

TEST(Image32Test, TheViewScalesThePictureAndPaintsItsLayers) {
  TImage32 v;
  v.SetBounds(0, 0, 20, 10);
  v.Bitmap()->SetSize(4, 2);
  v.Bitmap()->Clear(0xFF0000FFu);
  v.Bitmap()->SetPixelS(3, 1, 0xFFFF0000u);
  v.SetScale(2.5);
  EXPECT_EQ(v.GetBitmapRect(), TRect(0, 0, 10, 5));
  TPositionedLayer* l = v.AddPositionedLayer();
  // The layer paints in the view's coordinates: (15, 8) lies outside the scaled picture, which
  // covers only 10 x 5.
  l->OnPaint = [](TObject*, TBitmap32* b) { b->SetPixelS(15, 8, 0xFF00FF00u); };
  TBitmap32 puskuri;
  v.RenderBuffer(puskuri);
  EXPECT_EQ(puskuri.Width(), 20);
  EXPECT_EQ(puskuri.Pixel(0, 0) & 0xFFFFFFu, 0x0000FFu);
  // 9 / 2.5 = 3.6 and 4 / 2.5 = 1.6, which cut down to source pixel (3, 1), the red one.
  EXPECT_EQ(puskuri.Pixel(9, 4) & 0xFFFFFFu, 0xFF0000u) << "nearest pixels at the scale";
  EXPECT_EQ(puskuri.Pixel(15, 8), 0xFF00FF00u);
  v.RenderBuffer(puskuri, false);
  EXPECT_NE(puskuri.Pixel(15, 8), 0xFF00FF00u);
  TJPEGImage jpeg;
  v.Bitmap()->AssignToGraphic(jpeg);
  // The graphic gets the picture at its own size, 4 wide, not at the scaled 10.
  EXPECT_EQ(jpeg.Width(), 4);
}

}  // namespace
