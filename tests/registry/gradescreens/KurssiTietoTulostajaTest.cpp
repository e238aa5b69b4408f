// The course bar: its layout per display mode and format, the node size,
// and the bar as painted with the course type's colours, state icons and
// frames.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <utility>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/Graphics.h"
#include "registry/gradescreens/KurssiTieto.h"
#include "registry/gradescreens/PkPohjaTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/TestSupport.h"

namespace {

// The demo's course types with the program's caches made over the session.
class KurssiTietoTulostajaTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    FCachet.Luo(FTalk.get(), &FKannat);
  }
  void TearDown() override {
    FCachet.Pura();
    TDemoRekisteriIstunto::TearDown();
  }
  static std::vector<std::pair<int32_t, int32_t>> Osat(const TKurssiTietoTulostaja& T) {
    std::vector<std::pair<int32_t, int32_t>> o;
    for (const TPalkkiOsaData& d : T.PalkkiData().Osat) o.emplace_back(d.Tyyppi, d.Pituus);
    return o;
  }
  static QByteArray Muoto(std::initializer_list<std::pair<int16_t, int16_t>> Osat) {
    QByteArray b = fakeserver::Int16Le(static_cast<int16_t>(Osat.size()));
    for (const auto& [laji, leveys] : Osat) b += fakeserver::Int16Le(4) + fakeserver::Int16Le(laji) + fakeserver::Int16Le(leveys);
    return b;
  }

  pkpohjatest::TPkCachet FCachet;
};

using TOsat = std::vector<std::pair<int32_t, int32_t>>;

QColor PalkkiVari(TColor C) {
  const TColor r = ColorToRGB(C);
  return QColor(GetRValue(r), GetGValue(r), GetBValue(r));
}

TEST_F(KurssiTietoTulostajaTest, TheLayoutFollowsTheModeAndTheFormat) {
  struct Case {
    const char* nimi;
    int32_t moodi;
    bool pysty;
    QByteArray muoto;
    int32_t pituus;
    TOsat osat;
  } const cases[] = {
      {"mode 0 as 1", 0, false, {}, 90, {{1, 50}, {2, 40}}},
      {"mode 19 as 2", 19, false, {}, 160, {{1, 120}, {2, 40}}},
      {"mode 7 alone", 7, false, {}, 35, {{2, 35}}},
      {"mode 7 vertical as 2", 7, true, {}, 320, {{1, 280}, {2, 40}}},
      {"mode 16 vertical", 16, true, {}, 415, {{1, 155}, {2, 80}, {3, 60}, {6, 60}, {8, 60}}},
      {"mode 17", 17, false, {}, 320, {{1, 70}, {9, 60}, {3, 50}, {2, 60}, {5, 80}}},
      {"mode 18 of a format", 18, false, Muoto({{2, 60}, {1, 100}}), 160, {{2, 60}, {1, 100}}},
      {"mode 18 of no format", 18, false, {}, 415, {{1, 415}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TKurssiTietoTulostaja t;
    t.Vertical = c.pysty;
    t.SetTulMuoto(c.muoto);
    t.SetTulMoodi(c.moodi);
    EXPECT_EQ(t.PalkkiData().PalkinPituus, c.pituus);
    EXPECT_EQ(Osat(t), c.osat);
  }
  TKurssiTietoTulostaja t;
  t.SetTulMuoto(Muoto({{2, 60}, {1, 100}}));
  t.SetTulMoodi(18);
  const std::pair<int, const char*> avaimet[] = {{0, "arv"}, {1, "nimi"}, {-1, "lyh"}, {2, "lyh"}};
  for (const auto& [i, avain] : avaimet) EXPECT_EQ(t.PalkkiData().HoploTunniste(i), QString::fromLatin1(avain)) << i;
  // The course type gives the mode: the demo's types draw long bars with
  // the grade.
  t.SetKurssiTyyppi(3);
  EXPECT_EQ(Osat(t), (TOsat{{1, 120}, {2, 40}}));
}

TEST_F(KurssiTietoTulostajaTest, TheNodeHeightComesFromTheCanvas) {
  TKurssiTietoTulostaja t;
  EXPECT_EQ(t.NodeKorkeus(), 19);
  t.Tulosta(0, 0, 0);  // nothing to paint on
  QImage kuva(200, 40, QImage::Format_RGB32);
  QPainter p(&kuva);
  TCanvas c(&p);
  c.Font()->SetName(QStringLiteral("DejaVu Sans"));
  t.SetCanvas(&c);
  EXPECT_EQ(t.NodeKorkeus(), c.TextHeight(QStringLiteral("0")) + ScaleByDpi(6));
  t.SetTulMoodi(2);
  EXPECT_EQ(t.NodeLeveys(500), ScaleByDpi(160));
  t.Vertical = true;
  t.SetTulMoodi(16);
  EXPECT_EQ(t.NodeLeveys(500), 500);
}

// Bars as painted at 96 dpi: the type's colour, the pencil at the name
// part's right end with the demonstration icon left of it, a lone grade
// part naming an ungraded course, mode 16 without a teacher, and the
// graded and highlighted frames.
TEST_F(KurssiTietoTulostajaTest, BarsAsPainted) {
  ASSERT_EQ(ScreenPixels(), 96);
  QImage kuva(420, 200, QImage::Format_RGB32);
  kuva.fill(Qt::white);
  QPainter p(&kuva);
  TCanvas c(&p);
  c.Font()->SetName(QStringLiteral("DejaVu Sans"));
  c.Font()->SetSize(8);
  TKurssiTietoTulostaja t;
  t.SetCanvas(&c);
  const int h = t.NodeKorkeus();
  auto palkki = [&](int Y, bool Kyna, int32_t Naytto) {
    t.KurMuutoksia = Kyna;
    t.AmmNaytto = Naytto;
    t.SetTiedot(QStringLiteral("Matematiikka 1"), QStringLiteral("8"), {}, {}, {}, {}, {}, {}, {}, {});
    t.SetKurssiTyyppi(1);
    t.SetTulMoodi(2);
    t.Tulosta(10, Y, 0);
  };
  palkki(5, true, 1);
  palkki(35, true, -1);
  palkki(65, false, 1);
  // The first type's fill, left of the name's text.
  EXPECT_EQ(QColor(kuva.pixel(13, 5 + h / 2)), QColor(0xC0, 0xE0, 0xFF));
  // The name part ends where the grade part begins: a text as narrow as
  // "8" gets the least width, 20. The pencil ends there, the
  // demonstration icon lies left of it.
  const int nimiLoppuu = 10 + 160 - 1 - 20;
  // Columns [X1, X2) of bar A against bar B shifted by Siirto.
  auto sama = [&](int X1, int X2, int YA, int YB, int Siirto) {
    for (int x = X1; x < X2; ++x)
      for (int y = 0; y < h; ++y)
        if (kuva.pixel(x, YA + y) != kuva.pixel(x + Siirto, YB + y)) return false;
    return true;
  };
  TBitmap kyna, paperi;
  kyna.LoadFromResourceName(QStringLiteral("PENCIL"));
  paperi.LoadFromResourceName(QStringLiteral("PAPEROK"));
  const int wk = kyna.Width(), wp = paperi.Width();
  const int mk = (h - kyna.Height()) / 2 + 1;
  EXPECT_TRUE(sama(nimiLoppuu - wk, nimiLoppuu, 5, 35, 0)) << "the pencil at the name part's end";
  EXPECT_FALSE(sama(nimiLoppuu - wk, nimiLoppuu, 5, 65, 0)) << "not the demonstration icon there";
  EXPECT_TRUE(sama(nimiLoppuu - wk - mk - wp, nimiLoppuu - wk - mk, 5, 65, wk + mk))
      << "the demonstration icon left of the pencil";
  // A lone grade part without a grade names the course; mode 16 without a
  // teacher drops the teacher's part.
  t.KurMuutoksia = false;
  t.AmmNaytto = -1;
  t.SetTiedot(QStringLiteral("Fysiikka"), {}, {}, {}, {}, {}, {}, {}, {}, {});
  t.SetKurssiTyyppi(2);
  t.SetTulMoodi(7);
  t.Tulosta(10, 95, 0);
  EXPECT_EQ(Osat(t), (TOsat{{1, 35}}));
  t.SetTulMoodi(16);
  t.Tulosta(10, 120, 0);
  EXPECT_EQ(t.PalkkiData().Osat.size(), 4u);
  t.SetTiedot(QStringLiteral("Fysiikka"), {}, {}, {}, QStringLiteral("HeA"), {}, {}, {}, {}, {});
  t.SetTulMoodi(16);
  t.Tulosta(10, 120, 0);
  EXPECT_EQ(t.PalkkiData().Osat.size(), 5u) << "the teacher returns on the next bar";

  // Graded: the triple frame; the search hit: five frames.
  t.SetTulMoodi(2);
  t.ArvAnnettu = true;
  t.Tulosta(10, 150, 0);
  EXPECT_EQ(QColor(kuva.pixel(10, 150 + h / 2)), PalkkiVari(clGray));
  EXPECT_EQ(QColor(kuva.pixel(11, 150 + h / 2)), QColor(Qt::black));
  t.ArvAnnettu = false;
  t.HighLight = true;
  t.Tulosta(200, 150, 0);
  EXPECT_EQ(QColor(kuva.pixel(199, 150 + h / 2)), QColor(Qt::black));
  EXPECT_EQ(QColor(kuva.pixel(200, 150 + h / 2)), QColor(Qt::white));
  p.end();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("kurssipalkit.png"))));
}

// On a screen of 192 dpi the bar's margins double too: the name's text
// begins twice as far from the bar's left edge.
TEST_F(KurssiTietoTulostajaTest, TheBarsMarginsScaleWithTheScreen) {
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    TScreenPixelsScope naytto(dpi);
    QImage kuva(800, 120, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    TCanvas c(&p);
    c.Font()->SetName(QStringLiteral("DejaVu Sans"));
    c.Font()->SetSize(8);
    TKurssiTietoTulostaja t;
    t.SetCanvas(&c);
    const int h = t.NodeKorkeus();
    t.SetTiedot(QStringLiteral("Matematiikka 1"), QStringLiteral("8"), {}, {}, {}, {}, {}, {}, {}, {});
    t.SetKurssiTyyppi(1);
    t.SetTulMoodi(2);
    t.Tulosta(10, 5, 0);
    p.end();
    // The first column of ink of the name, at the text's middle rows.
    int eka = -1;
    for (int x = 10; x < 10 + 40 && eka < 0; ++x)
      for (int y = 5 + h / 4; y < 5 + 3 * h / 4; ++y)
        if (qGray(kuva.pixel(x, y)) < 100) {
          eka = x;
          break;
        }
    ASSERT_GE(eka, 0);
    // Bar edge, margin of the part and margin of the text.
    EXPECT_GE(eka - 10, 2 * ScaleByDpi(2));
    EXPECT_LE(eka - 10, 2 * ScaleByDpi(2) + 2);
  }
}

// "Äidinkieli 1" drew as "Aidinkieli 1": the clip of the bar's text and a
// graded bar's frames took the dots. The capital's columns hold more ink
// than under "A".
TEST_F(KurssiTietoTulostajaTest, TheCapitalsAccentsAreDrawnWhole) {
  // Tahoma is the cards' face; graded bars are drawn in it only.
  for (const auto& [fontti, arvosteltu] :
       {std::pair{"Tahoma", false}, std::pair{"Tahoma", true}, std::pair{"DejaVu Sans", false}}) {
    SCOPED_TRACE(testing::Message() << fontti << (arvosteltu ? ", graded" : ""));
    QImage kuva(220, 70, QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    TCanvas c(&p);
    c.Font()->SetName(QString::fromLatin1(fontti));
    c.Font()->SetSize(8);
    TKurssiTietoTulostaja t;
    t.SetCanvas(&c);
    t.ArvAnnettu = arvosteltu;
    const int h = t.NodeKorkeus();
    auto palkki = [&](const QString& Nimi, int Y) {
      t.SetTiedot(Nimi, QStringLiteral("8"), {}, {}, {}, {}, {}, {}, {}, {});
      t.SetKurssiTyyppi(1);
      t.SetTulMoodi(2);
      t.Tulosta(10, Y, 0);
    };
    palkki(QStringLiteral("Äidinkieli 1"), 5);
    palkki(QStringLiteral("Aidinkieli 1"), 5 + h + 10);
    const int leveys = c.TextWidth(QStringLiteral("Ä"));
    p.end();
    auto muste = [&](int Y) {
      int n = 0;
      for (int x = 12; x < 14 + leveys; ++x)
        for (int y = Y; y < Y + h; ++y) n += qGray(kuva.pixel(x, y)) < 128;
      return n;
    };
    EXPECT_GT(muste(5), muste(5 + h + 10) + 1) << "the dots of Ä";
  }
}

}  // namespace
