/*
 * Checks the QR encoder against a reference module matrix from the test support code, both
 * directly and through the bitmap drawn from the code. Text goes through QRCodeEncode to a
 * TQRCode, then through QRCodeToBitmap to a picture, whose pixels are read back into modules. Text
 * that cannot be encoded must give an empty code and an empty bitmap.
 */
#include "platform/QRCodeEncoder.h"

#include <gtest/gtest.h>

#include "support/QrViite.h"
#include <qrencode.h>

#include <QImage>
#include <memory>

#include "platform/Graphics.h"

namespace {

const char* const kUri =
    "otpauth://totp/Selkar:matti.meikalainen?secret=JBMRJ6EKCWZR0FQOGWITP2VPTILP1DCI&issuer=Selkar";


// Reads the modules back from a picture drawn at Scale pixels per module:
// the centre pixel of each cell, black or white and nothing else.
std::vector<std::vector<bool>> QrEncodeTestRead(const QImage& img, int Quiet, int Scale) {
  // The picture is (side + 2 * Quiet) * Scale pixels wide; this solves for side, the modules
  // without the quiet zone.
  const int side = img.width() / Scale - 2 * Quiet;
  std::vector<std::vector<bool>> m(side, std::vector<bool>(side, false));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // At scale 5 the sample lies 2 pixels into the cell, at scale 1 on its only pixel. The mask
      // drops the alpha byte.
      QRgb p = img.pixel((x + Quiet) * Scale + Scale / 2, (y + Quiet) * Scale + Scale / 2) & 0xFFFFFF;
      EXPECT_TRUE(p == 0 || p == 0xFFFFFF);
      m[y][x] = p == 0;
    }
  return m;
}

}  // namespace

TEST(QRCodeEncoderTest, BitmapDecodesBackToTheUriModules) {
  const TQRCode code = QRCodeEncode(QString::fromLatin1(kUri), qrISO88591, 4);
  ASSERT_FALSE(code.Empty());
  const auto expected = QrViiteModuulit(QByteArray(kUri));
  ASSERT_FALSE(expected.empty());
  // The reference has no quiet zone, so 4 modules on each side add 8.
  ASSERT_EQ(code.Rows(), static_cast<int>(expected.size()) + 8);
  ASSERT_EQ(code.Columns(), code.Rows());

  TBitmap bmp;
  QRCodeToBitmap(code, bmp);
  ASSERT_EQ(bmp.Width(), code.Columns());
  ASSERT_EQ(bmp.Height(), code.Rows());
  const QImage img = bmp.ToImage();
  EXPECT_EQ(QrEncodeTestRead(img, 4, 1), expected);
  // Drawn larger, as the wizard shows it.
  EXPECT_EQ(QrEncodeTestRead(img.scaled(img.width() * 5, img.height() * 5), 4, 5), expected);

  // The quiet zone is white all round.
  for (int i = 0; i < bmp.Width(); ++i)
    for (int q = 0; q < 4; ++q) {
      EXPECT_EQ(bmp.Pixel(i, q) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_EQ(bmp.Pixel(q, i) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_EQ(bmp.Pixel(i, bmp.Height() - 1 - q) & 0xFFFFFF, 0xFFFFFFu);
      EXPECT_EQ(bmp.Pixel(bmp.Width() - 1 - q, i) & 0xFFFFFF, 0xFFFFFFu);
    }
}

TEST(QRCodeEncoderTest, Latin1TextGoesInAsSingleBytes) {
  const QString text = QStringLiteral("otpauth://totp/Selkar:p\u00e4ivi?secret=ABC");
  const TQRCode code = QRCodeEncode(text, qrISO88591, 0);
  ASSERT_FALSE(code.Empty());
  const auto expected = QrViiteModuulit(text.toLatin1());
  // With a quiet zone of 0 both matrices share their coordinates and compare cell by cell.
  ASSERT_EQ(code.Rows(), static_cast<int>(expected.size()));
  for (int y = 0; y < code.Rows(); ++y)
    for (int x = 0; x < code.Columns(); ++x) ASSERT_EQ(code.Dark(y, x), expected[y][x]) << y << "," << x;
}

TEST(QRCodeEncoderTest, UnencodableTextGivesAnEmptyCodeAndBitmap) {
  const struct {
    QString text;
    TQRCodeEncoding encoding;
  } cases[] = {
      {QString(), qrISO88591},
      {QStringLiteral("euro \u20ac"), qrISO88591},
      {QString(3000, QLatin1Char('x')), qrISO88591},  // beyond version 40
      {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), qrUTF8},
  };
  for (const auto& c : cases) {
    const TQRCode code = QRCodeEncode(c.text, c.encoding, 4);
    EXPECT_TRUE(code.Empty()) << c.text.left(20).toStdString();
    // Starts at 5 x 5, so a width of 0 afterwards shows that the empty code cleared the bitmap.
    TBitmap bmp(5, 5);
    QRCodeToBitmap(code, bmp);
    EXPECT_EQ(bmp.Width(), 0);
  }
}
