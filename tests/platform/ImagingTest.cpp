/*
 * Checks pictures, image lists and named bitmaps by looking at single pixels after a save, a load
 * or a draw. Paint makes the sample picture for the two file tests; PNG must give it back exactly,
 * JPEG only within tolerances. Image lists are drawn over a coloured ground, so that a transparent
 * pixel is one where the ground still shows. Named bitmaps are also compared whole with what
 * QImage reads from the same resource.
 */
#include "platform/Imaging.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "support/TestSupport.h"

namespace {

// A 40 x 30 picture with detail, so that JPEG quality matters.
void Paint(TBitmap& b) {
  b.SetSize(40, 30);
  TCanvas* c = b.Canvas();
  // x * 6 and y * 8 stay below 256 (at most 234 and 232), but x * y reaches 1131 and has to be
  // wrapped.
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y) c->SetPixels(x, y, RGB(x * 6, y * 8, (x * y) % 256));
  c->Brush()->SetColor(clRed);
  c->FillRect(Rect(5, 5, 15, 15));
}

TEST(PictureTest, PngRoundTripKeepsPixels) {
  const QString dir = testsupport::NewTempFolder(QStringLiteral("png"));
  TBitmap bmp;
  Paint(bmp);
  TPicture pic;
  pic.Bitmap()->Assign(bmp);
  TPngImage png;
  png.Assign(bmp);
  png.SaveToFile(dir + QStringLiteral("a.png"));

  TPicture back;
  back.LoadFromFile(dir + QStringLiteral("a.png"));
  ASSERT_NE(dynamic_cast<TPngImage*>(back.Graphic()), nullptr);
  EXPECT_EQ(back.Width(), 40);
  EXPECT_EQ(back.Height(), 30);
  TBitmap check;
  check.Assign(back);  // through the picture
  EXPECT_EQ(check.Pixel(10, 10), clRed);
  // This point lies in the pattern outside the red square: RGB(180, 160, 88), as 600 % 256 = 88.
  EXPECT_EQ(check.Pixel(30, 20), bmp.Pixel(30, 20));

  // The extension picks the kind; an unknown one raises.
  back.SaveToFile(dir + QStringLiteral("b.png"));
  EXPECT_TRUE(QFile::exists(dir + QStringLiteral("b.png")));
  // No a.xyz was ever written, yet the error is the one for an unknown kind of picture.
  EXPECT_THROW(back.LoadFromFile(dir + QStringLiteral("a.xyz")), EInvalidGraphic);
  QFile bad(dir + QStringLiteral("bad.png"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a png");
  bad.close();
  EXPECT_THROW(back.LoadFromFile(dir + QStringLiteral("bad.png")), EInvalidGraphic);
}

TEST(PictureTest, JpegQualityAndRoundTrip) {
  const QString dir = testsupport::NewTempFolder(QStringLiteral("jpeg"));
  TBitmap bmp;
  Paint(bmp);
  TJPEGImage jpg;
  jpg.Assign(bmp);
  EXPECT_EQ(jpg.CompressionQuality(), 90);
  jpg.SetCompressionQuality(95);
  // The bytes must be encoded anew after the quality changes; reusing the first result would make
  // both sizes equal.
  const int high = jpg.SaveToBytes().size();
  jpg.SetCompressionQuality(10);
  const int low = jpg.SaveToBytes().size();
  EXPECT_LT(low, high);

  jpg.SetCompressionQuality(90);
  jpg.SetProgressiveEncoding(true);
  jpg.SaveToFile(dir + QStringLiteral("a.jpg"));
  TPicture pic;
  pic.LoadFromFile(dir + QStringLiteral("a.jpg"));
  auto* back = dynamic_cast<TJPEGImage*>(pic.Graphic());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 40);
  TBitmap check;
  check.Assign(*back);
  const TColor c = check.Pixel(10, 10);
  // JPEG does not keep colours exactly, so pure red is checked by bounds. The point is the middle
  // of the square, away from its blurred edges.
  EXPECT_GT(GetRValue(c), 200);
  EXPECT_LT(GetGValue(c), 60);
  // Saving an unchanged picture writes the bytes it was read from.
  QFile f(dir + QStringLiteral("a.jpg"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Has to come before SetGrayscale, since it holds only while the picture is unchanged. Encoding
  // again would lose detail with each save.
  EXPECT_EQ(back->SaveToBytes(), f.readAll());

  back->SetGrayscale(true);
  TBitmap grey;
  grey.Assign(*back);
  const TColor g = grey.Pixel(10, 10);
  EXPECT_EQ(GetRValue(g), GetGValue(g));
  EXPECT_EQ(GetGValue(g), GetBValue(g));
}

TEST(PictureTest, BitmapAccessorReplacesOtherKinds) {
  TPicture pic;
  int changes = 0;
  pic.OnChange = [&](TObject*) { ++changes; };
  pic.PngImage()->SetSize(3, 3);
  EXPECT_GT(changes, 0);
  // Asking for the bitmap while the picture holds a PNG discards the PNG and gives an empty
  // bitmap. Once a bitmap is there, the same object is returned.
  TBitmap* b = pic.Bitmap();
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(pic.Bitmap(), b);
}

TEST(ImageListTest, MaskedImagesDrawTransparent) {
  TImageList list;
  EXPECT_EQ(list.Width(), 16);
  TBitmap strip(32, 16);  // two images side by side, white background
  strip.Canvas()->Brush()->SetColor(clBlue);
  strip.Canvas()->FillRect(Rect(4, 4, 8, 8));
  strip.Canvas()->Brush()->SetColor(clGreen);
  strip.Canvas()->FillRect(Rect(20, 4, 24, 8));
  // The strip is cut by the list's width, 32 / 16 = 2 images, and the result is the index of the
  // first one.
  EXPECT_EQ(list.AddMasked(&strip, clWhite), 0);
  EXPECT_EQ(list.Count(), 2);
  TBitmap mask(16, 16);  // white = transparent, black = shown
  mask.Canvas()->Brush()->SetColor(clBlack);
  mask.Canvas()->FillRect(Rect(0, 0, 8, 16));
  TBitmap solid(16, 16);
  solid.Canvas()->Brush()->SetColor(clRed);
  solid.Canvas()->FillRect(Rect(0, 0, 16, 16));
  EXPECT_EQ(list.Add(&solid, &mask), 2);

  TBitmap target(50, 20);
  target.Canvas()->Brush()->SetColor(clYellow);
  target.Canvas()->FillRect(Rect(0, 0, 50, 20));
  list.Draw(target.Canvas(), 0, 0, 0);
  list.Draw(target.Canvas(), 16, 0, 1);
  list.Draw(target.Canvas(), 32, 0, 2);
  EXPECT_EQ(target.Pixel(5, 5), clBlue);
  EXPECT_EQ(target.Pixel(1, 1), clYellow);
  // Image 1 was drawn at x = 16, so target column 21 is its column 5, which is column 21 of the
  // strip.
  EXPECT_EQ(target.Pixel(21, 5), clGreen);
  EXPECT_EQ(target.Pixel(33, 5), clRed);
  // Column 13 of image 2 lies in the white half of the mask, so the solid red does not show there.
  EXPECT_EQ(target.Pixel(45, 5), clYellow);

  TBitmap one;
  list.GetBitmap(1, &one);
  EXPECT_EQ(one.Width(), 16);
  EXPECT_EQ(one.Pixel(5, 5), clGreen);
  // Valid indexes run from 0 to Count() - 1; with three images, 3 raises.
  EXPECT_THROW(list.Draw(target.Canvas(), 0, 0, 3), EInvalidOperation);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
}

TEST(ResourceTest, NamedBitmapsLoadAndUnknownRaises) {
  for (const char* name : {"SORT", "SORTREV", "NASTA", "LUKKO", "NUOLI_GREEN", "NUOLI_GRAY", "NUOLI_RED", "PENCIL",
                           "PLUS", "MIINUS", "INFOICON", "HAHMO", "KYNA", "POINT_WHITE", "POINT_GRAY", "JUP17"}) {
    SCOPED_TRACE(name);
    auto bmp = LoadBitmapResource(QString::fromLatin1(name));
    EXPECT_FALSE(bmp->Empty());
  }
  TBitmap b;
  // The name is given in lower case here: case does not matter.
  b.LoadFromResourceName(HInstance, QStringLiteral("nasta"));
  EXPECT_EQ(b.Width(), 7);
  EXPECT_EQ(b.Height(), 8);
  b.LoadFromResourceName(QStringLiteral("PLUS"));
  EXPECT_EQ(b.Width(), 9);
  EXPECT_EQ(b.Pixel(0, 0), RGB(128, 128, 128));
  EXPECT_EQ(b.Pixel(4, 4), clBlack);
  EXPECT_EQ(b.Pixel(4, 2), clBlack);
  EXPECT_EQ(b.Pixel(2, 2), clWhite);
  // White shows through where the callers make white transparent.
  b.LoadFromResourceName(QStringLiteral("KYNA"));
  EXPECT_EQ(b.TransparentColor(), clWhite);

  EXPECT_THROW(b.LoadFromResourceName(QStringLiteral("NO_SUCH_BITMAP")), EResNotFound);
  EXPECT_THROW(LoadBitmapResource(QString()), EResNotFound);
  // Put into a resource path as it stands, this would lead to the existing SORT; it must still
  // count as an unknown name.
  EXPECT_THROW(LoadBitmapResource(QStringLiteral("../bitmaps/SORT")), EResNotFound);
  EXPECT_TRUE(BitmapResourceNames().contains(QStringLiteral("SORT")));

  // The sort list: "SORT" then "SORTREV", white masked out.
  TImageList sortList;
  for (const char* name : {"SORT", "SORTREV"}) {
    auto bmp = LoadBitmapResource(QString::fromLatin1(name));
    // The bitmap serves as its own mask: white parts become transparent and the grey ones are
    // shown in their own colour. The list is drawn after bmp has been freed, so it cannot rely on
    // the object it was given.
    sortList.Add(bmp.get(), bmp.get());
  }
  EXPECT_EQ(sortList.Count(), 2);
  TBitmap target(16, 16);
  target.Canvas()->Brush()->SetColor(clNavy);
  target.Canvas()->FillRect(Rect(0, 0, 16, 16));
  sortList.Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(target.Pixel(0, 0), clNavy);
  EXPECT_EQ(target.Pixel(8, 6), RGB(128, 128, 128));
}

// Every named bitmap reads as the toolkit's generic loader reads its file,
// pixel for pixel, though the resources are now read as PNG straight away.
TEST(ResourceTest, NamedBitmapsReadAsTheGenericLoaderReadsThem) {
  const QStringList names = BitmapResourceNames();
  // Guards against an empty list, with which the loop would pass without comparing anything.
  ASSERT_GT(names.size(), 50);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    TBitmap b;
    b.LoadFromResourceName(name);
    const QImage generic = QImage(QStringLiteral(":/bitmaps/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(generic.isNull());
    // Both sides are brought to one format so that only the colours are compared; the bitmap's own
    // format is checked separately.
    EXPECT_EQ(b.Image().convertToFormat(QImage::Format_RGB32), generic);
    EXPECT_EQ(b.PixelFormat(), pf24bit);
  }
}

}  // namespace
