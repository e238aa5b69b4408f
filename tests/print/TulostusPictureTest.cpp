/*
 * Checks when a picture decodes its JPEG stream, which source wins when a ready image is also set,
 * and that the aspect ratio, width over height, is 0 when there is nothing to divide. The helpers
 * make small JPEGs in memory and wrap them in streams.
 */
#include "print/TulostusPicture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Streams.h"

namespace {

QByteArray Jpeg(int Leveys, int Korkeus) {
  QImage kuva(Leveys, Korkeus, QImage::Format_RGB32);
  kuva.fill(Qt::red);
  QByteArray tavut;
  QBuffer b(&tavut);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "JPEG");
  return tavut;
}

// Empty bytes give a stream with nothing in it, which is a different case from setting no stream.
std::unique_ptr<TStream> Virta(const QByteArray& Tavut) {
  auto s = std::make_unique<TMemoryStream>();
  if (!Tavut.isEmpty()) s->WriteBuffer(Tavut);
  s->SetPosition(Tavut.size());  // the decoder rewinds
  return s;
}

TEST(TulostusPictureTest, StreamDecodesOnceAndGivesTheRatio) {
  TTulostusPicture p;
  EXPECT_FALSE(p.PreserveAspectRatio);  // a new picture fills its rectangle
  EXPECT_TRUE(p.FreeImage);
  p.SetImageStream(Virta(Jpeg(300, 400)));
  // Setting the stream decodes nothing; the first request for the ratio does.
  EXPECT_EQ(p.ImageData, nullptr);
  EXPECT_DOUBLE_EQ(p.AspectRatio(), 0.75);  // decodes before any PrepareImage
  TObject* kuva = p.ImageData;
  ASSERT_NE(kuva, nullptr);
  p.PrepareImage(nullptr);
  EXPECT_EQ(p.ImageData, kuva);  // decoded once
  EXPECT_DOUBLE_EQ(p.AspectRatio(), 0.75);
}

TEST(TulostusPictureTest, ReadyPictureIgnoresTheStream) {
  TTulostusPicture p;
  auto* valmis = new TJPEGImage();
  valmis->LoadFromBytes(Jpeg(200, 100));
  p.ImageData = valmis;
  p.SetImageStream(Virta(Jpeg(300, 400)));
  p.PrepareImage(nullptr);
  EXPECT_EQ(p.ImageData, valmis);
  // 200 by 100 gives 2.0; the stream's picture would have given 0.75.
  EXPECT_DOUBLE_EQ(p.AspectRatio(), 2.0);
}

TEST(TulostusPictureTest, NoPictureOrNoHeightNeverDividesByZero) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Tavut;
    bool Virtaa;
  };
  const Tapaus tapaukset[] = {
      {"no data at all", {}, false},
      {"empty stream", {}, true},
      {"not a JPEG", QByteArray("not a picture"), true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTulostusPicture p;
    if (t.Virtaa) p.SetImageStream(Virta(t.Tavut));
    EXPECT_EQ(p.AspectRatio(), 0.0);
    p.PrepareImage(nullptr);
    // Neither call has an expectation: with no picture they must simply return, even with a null
    // target.
    p.Paint(nullptr, TRect(0, 0, 10, 10));
  }
  // A picture object without height.
  TTulostusPicture p;
  // Ten wide and zero high, so a plain division would be 10 by 0.
  p.ImageData = new TBitmap(10, 0);
  EXPECT_EQ(p.AspectRatio(), 0.0);
}

}  // namespace
