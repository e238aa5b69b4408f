// The standard person photo: the size it always comes out at, which part
// of a picture it keeps, the quality it is encoded at, and the picture
// that never fits being reported instead of given as empty bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <functional>

#include "platform/Imaging.h"
#include "registry/cardeditor/ImageUtils.h"
#include "support/TestSupport.h"

namespace imageutilstest {

// Draws small pictures in memory, saves them to the temporary directory and compares what
// NormalizePhoto makes of them with a direct encoding or with expected colours at chosen pixels.
// Kuvio and Kohina make the source, Tiedosto gives it a path, and Koodattu or Pura supplies the
// side to compare with. Exact byte comparisons use PNG sources, because PNG keeps the pixels
// unchanged until the photo is encoded. Failures are expected as EPhotoError, and their message
// text is checked too.
QString Tiedosto(const QString& Nimi, const QImage& Kuva, const char* Muoto = "PNG") {
  const QString polku = QDir(testsupport::TempDir()).filePath(Nimi);
  // An ASSERT macro can't be used in a function that returns a value, so a failed save is recorded
  // and the path is returned all the same.
  EXPECT_TRUE(Kuva.save(polku, Muoto, 100));
  return polku;
}

// Vari is called row by row from the top left. A colour function that draws random numbers
// therefore gives the same picture for the same seed.
QImage Kuvio(int W, int H, const std::function<QRgb(int, int)>& Vari) {
  QImage k(W, H, QImage::Format_RGB32);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) k.setPixel(x, y, Vari(x, y));
  return k;
}

// Grey noise of amplitude A around the middle grey.
QImage Kohina(int W, int H, int A, quint32 Siemen = 99) {
  QRandomGenerator g(Siemen);
  return Kuvio(W, H, [&](int, int) {
    // The draw runs from 0 to 2A and is shifted down by A. With A = 4 the greys lie between 124
    // and 132.
    const int v = 128 + (A > 0 ? g.bounded(2 * A + 1) - A : 0);
    return qRgb(v, v, v);
  });
}

// The pixels encoded as the photo would be at one quality.
QByteArray Koodattu(const QImage& Kuva, int Laatu) {
  TJPEGImage j;
  j.SetImage(Kuva);
  // The quality has to be set before Compress, which is where it takes effect.
  j.SetCompressionQuality(Laatu);
  j.Compress();
  return j.SaveToBytes();
}

QImage Pura(const QByteArray& Tavut) {
  QImage k;
  EXPECT_TRUE(k.loadFromData(Tavut, "JPEG"));
  return k;
}

// The tolerance applies to each channel separately and absorbs JPEG loss. Any two of the test
// colours differ by at least 170 in some channel, so 40 can't confuse them.
bool Lahella(QRgb A, QRgb B, int Raja = 40) {
  return std::abs(qRed(A) - qRed(B)) <= Raja && std::abs(qGreen(A) - qGreen(B)) <= Raja &&
         std::abs(qBlue(A) - qBlue(B)) <= Raja;
}

constexpr QRgb Punainen = qRgb(220, 30, 30);
constexpr QRgb Sininen = qRgb(30, 30, 220);
constexpr QRgb Vihrea = qRgb(30, 200, 30);

TEST(NormalizePhoto, AlwaysGivesThePhotoSizeWithinTheLimit) {
  EXPECT_EQ(PhotoWidth(), 130);
  EXPECT_EQ(PhotoHeight(), 139);
  struct Tapaus {
    int W, H;
    const char* Muoto;
  };
  // The cases cover the exact size, narrower but taller, larger both ways, smaller both ways, and
  // one column too wide but too short.
  for (const Tapaus t : {Tapaus{130, 139, "JPEG"}, Tapaus{100, 200, "PNG"}, Tapaus{400, 500, "JPEG"},
                         Tapaus{20, 10, "PNG"}, Tapaus{131, 90, "BMP"}}) {
    SCOPED_TRACE(std::to_string(t.W) + "x" + std::to_string(t.H) + " " + t.Muoto);
    const QString polku = Tiedosto(QStringLiteral("koko.") + QString::fromLatin1(t.Muoto).toLower(),
                                   Kuvio(t.W, t.H, [](int x, int y) { return qRgb(x % 256, y % 256, 90); }),
                                   t.Muoto);
    const QByteArray tavut = NormalizePhoto(polku);
    EXPECT_LE(tavut.size(), 4096);
    const QImage k = Pura(tavut);
    EXPECT_EQ(k.width(), 130);
    EXPECT_EQ(k.height(), 139);
  }
}

TEST(NormalizePhoto, APhotoSizedPictureIsOnlyEncodedAgainAtEighty) {
  const QImage lahde = Kuvio(130, 139, [](int x, int y) { return qRgb(x * 255 / 130, y * 255 / 139, 100); });
  const QString polku = Tiedosto(QStringLiteral("valmis.png"), lahde);
  // Equal bytes mean that the pixels were neither scaled nor cropped and that 80 was the quality
  // used.
  EXPECT_EQ(NormalizePhoto(polku), Koodattu(lahde, 80));
}

TEST(NormalizePhoto, ANarrowPictureIsStretchedSidewaysAndCutBelow) {
  // Red left half, blue right half; green below row 139.
  const QImage lahde = Kuvio(100, 200, [](int x, int y) { return y >= 139 ? Vihrea : x < 50 ? Punainen : Sininen; });
  const QImage k = Pura(NormalizePhoto(Tiedosto(QStringLiteral("kapea.png"), lahde)));
  ASSERT_EQ(k.size(), QSize(130, 139));
  // The border between the halves moves from 50 to 65.
  EXPECT_TRUE(Lahella(k.pixel(58, 60), Punainen));
  EXPECT_TRUE(Lahella(k.pixel(72, 60), Sininen));
  // Had the full height been squeezed from 200 to 139 rows, green would begin near row 97 and this
  // pixel would be green.
  EXPECT_TRUE(Lahella(k.pixel(5, 130), Punainen));
  EXPECT_TRUE(Lahella(k.pixel(125, 130), Sininen));
  // The wider tolerance of 80 makes this check stricter, since even a partly green bottom row
  // would count as a match.
  for (int x : {5, 65, 125}) EXPECT_FALSE(Lahella(k.pixel(x, 138), Vihrea, 80)) << x;
}

TEST(NormalizePhoto, ALargePictureIsCroppedToItsTopLeftCornerNotScaled) {
  const QImage lahde = Kuvio(400, 500, [](int x, int y) { return x < 130 && y < 139 ? Punainen : Sininen; });
  const QImage k = Pura(NormalizePhoto(Tiedosto(QStringLiteral("suuri.png"), lahde)));
  ASSERT_EQ(k.size(), QSize(130, 139));
  // The red area is exactly the size of the photo. Scaling the whole picture down would put blue
  // in three of the corners.
  for (const QPoint p : {QPoint(0, 0), QPoint(129, 0), QPoint(0, 138), QPoint(129, 138), QPoint(65, 70)})
    EXPECT_TRUE(Lahella(k.pixel(p), Punainen)) << p.x() << "," << p.y();
}

TEST(NormalizePhoto, ANoisyPictureComesAtTheFirstQualityThatFits) {
  // The noise whose photo fits at 15 but not at 20.
  QImage lahde;
  // The amplitude is searched for because the encoded size depends on the encoder. The loop stops
  // at the first noise that is over 4096 bytes at 20 and within it at 15.
  for (int a = 4; a <= 128 && lahde.isNull(); a += 2) {
    const QImage k = Kohina(130, 139, a);
    if (Koodattu(k, 20).size() > 4096 && Koodattu(k, 15).size() <= 4096) lahde = k;
  }
  ASSERT_FALSE(lahde.isNull());
  EXPECT_EQ(NormalizePhoto(Tiedosto(QStringLiteral("kohina.png"), lahde)), Koodattu(lahde, 15));
}

TEST(NormalizePhoto, APictureThatNeverFitsIsReportedNotGivenEmpty) {
  // Every channel of every pixel at an extreme: detail that no quality
  // quantises away.
  QRandomGenerator g(7);
  const QImage lahde = Kuvio(130, 139, [&](int, int) {
    const quint32 r = g.generate();
    // Three bits of one draw set the three channels, giving eight possible colours per pixel.
    return qRgb(r & 1 ? 255 : 0, r & 2 ? 255 : 0, r & 4 ? 255 : 0);
  });
  // Makes sure of the premise: even at quality 10 the picture is over the limit.
  ASSERT_GT(Koodattu(lahde, 10).size(), 4096);
  const QString polku = Tiedosto(QStringLiteral("liian.png"), lahde);
  // The exception is caught by hand because its message must name the file; a normal return is
  // reported with its size.
  try {
    const QByteArray tavut = NormalizePhoto(polku);
    ADD_FAILURE() << "gave " << tavut.size() << " bytes";
  } catch (const EPhotoError& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("liian.png"))) << e.Message().toStdString();
  }
}

TEST(NormalizePhoto, AFileThatIsNoPictureNamesTheUnderlyingError) {
  const QString polku = QDir(testsupport::TempDir()).filePath(QStringLiteral("rikki.jpg"));
  QFile f(polku);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("ei kuva");
  // Closing writes the text out before NormalizePhoto opens the file.
  f.close();
  const QString puuttuu = QDir(testsupport::TempDir()).filePath(QStringLiteral("eiole.jpg"));
  struct Tapaus {
    QString Polku, Luokka;
  };
  // One file exists but holds no picture, the other does not exist. Both surface as EPhotoError,
  // with the class of the original error kept in the message.
  for (const Tapaus& t : {Tapaus{polku, QStringLiteral("EInvalidGraphic")}, Tapaus{puuttuu, QStringLiteral("EFOpenError")}}) {
    SCOPED_TRACE(t.Luokka.toStdString());
    try {
      NormalizePhoto(t.Polku);
      ADD_FAILURE() << "no error";
    } catch (const EPhotoError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Virhe luettaessa tiedostoa. Virheilmoitus: ") + t.Luokka +
                                         QStringLiteral(" error raised, with message : ")))
          << e.Message().toStdString();
    }
  }
}

}  // namespace imageutilstest
