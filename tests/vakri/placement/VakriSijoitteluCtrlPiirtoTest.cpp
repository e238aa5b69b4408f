// The placement grid as a person sees it: a demo-school class's Christmas
// week with its day and lesson headers rendered offscreen at 96 dpi, kept
// as checks of geometry and chosen pixels; and the painting rules that can
// be told from pixels alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <functional>

#include "Utils/SafeStringList.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Timers.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/SijCtrlTestSupport.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "support/TestSupport.h"

using namespace sijctrltest;

namespace {

QString KuvaPolku(const QString& Nimi) {
  return testsupport::RenderPath(Nimi);
}

// Christmas week 2026: Monday 21.12. to Sunday 27.12.; Friday is Christmas
// Day. "Now" is Tuesday 22.12. at 10:10.
class SijCtrlRender : public ::testing::Test {
 protected:
  void SetUp() override {
    LataaVarit(nullptr, true);
    SetKouluWeekStartDay(1);
    SetNowFunction([] { return EncodeDate(2026, 12, 22) + EncodeTime(10, 10, 0, 0); });
    Vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
    K = Vienti->Koulu();
    Hakija = std::make_unique<TVakriHakija>();
    Hakija->SetKoulu(K);
    SetVakriHakija(Hakija.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(u));
    Maanantai = static_cast<int32_t>(EncodeDate(2026, 12, 21));
    Viikko = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Jouluviikko"), Maanantai, Maanantai + 6);
    // The placed bars run in that week as well.
    for (int i = 0; i < K->Palkit()->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
      if (p->IsSijoitus()) p->Paivat.push_back(Maanantai + p->Paiva() - 1);
    }
    for (int i = 0; i < K->Ryhmat()->Count() && !Luokka; ++i)
      Luokka = dynamic_cast<TLuokka*>(VakriOlio(K->Ryhmat()->Items(i)));
    form.SetBounds(0, 0, 900, 560);
    grid = new TSijCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, form.ClientWidth(), form.ClientHeight());
    grid->Init();
    form.Show();
  }
  void TearDown() override {
    form.Hide();
    delete grid;
    Application->ProcessMessages();
    SetVakriUser(nullptr);
    SetVakriHakija(nullptr);
    Hakija.reset();
    Vienti.reset();
    ResetNowFunction();
  }
  QImage Kuva() {
    TBitmap b;
    form.PaintTo(b);
    return b.ToImage();
  }

  std::unique_ptr<TCliKantaExport> Vienti;
  TVakriKoulu* K = nullptr;
  std::unique_ptr<TVakriHakija> Hakija;
  int32_t Maanantai = 0;
  TJakso* Viikko = nullptr;
  TLuokka* Luokka = nullptr;
  TForm form;
  TSijCtrl* grid = nullptr;
};

TEST_F(SijCtrlRender, ClassWeekWithHeaders) {
  ASSERT_NE(Luokka, nullptr);
  grid->SetKoulu(K);
  grid->SetGrid(K->DefaultGrid());
  grid->SetJakso(Viikko);
  grid->SetNaytettava(Luokka);
  grid->PaivitaRuutu(true);
  const QImage kuva = Kuva();
  kuva.save(KuvaPolku(QStringLiteral("sijctrl_luokan_viikko.png")));

  // The frame: 36-pixel lesson headers either side, a 20-pixel day header.
  EXPECT_EQ(grid->Left(), 36);
  EXPECT_EQ(grid->Top(), 20);
  EXPECT_EQ(grid->Width(), form.ClientWidth() - 72);
  EXPECT_EQ(grid->TuntiHeaderRight()->Left(), 36 + grid->Width());
  const int gx = grid->Left(), gy = grid->Top();
  const int pl = grid->PaivaLeveys();
  ASSERT_EQ(grid->Paivia(), 5);

  // Grid lines: the top edge of Monday's first lesson and the left edge
  // of Wednesday's column, in the grid colour.
  TSijGrid* g = K->DefaultGrid();
  TSijGridTunti* eka = g->GetPaiva(3)->GetRealTunti(0);
  const int y0 = grid->MinuuttiY(eka->Alkaa()), y1 = grid->MinuuttiY(eka->Loppuu());
  EXPECT_EQ(Pikseli(kuva, gx + grid->PaivaX(3), gy + (y0 + y1) / 2), Rgb(VakriVarit().clSijRistikko));
  // The break between the first two lessons is the background.
  TSijGridTunti* toka = g->GetPaiva(3)->GetRealTunti(1);
  const int tauko = (grid->MinuuttiY(eka->Loppuu()) + grid->MinuuttiY(toka->Alkaa())) / 2;
  ASSERT_GT(grid->MinuuttiY(toka->Alkaa()) - grid->MinuuttiY(eka->Loppuu()), 2);
  EXPECT_EQ(Pikseli(kuva, gx + grid->PaivaX(3) + pl / 2, gy + tauko), Rgb(form.Color()));

  // The class's lessons are drawn: inside each placement, away from its
  // texts, the placement's fill differs from an empty cell.
  TSijLukkariData* l = grid->NykyinenLukkari();
  ASSERT_NE(l, nullptr);
  ASSERT_FALSE(l->Sijoitukset.empty());
  int tayttoja = 0;
  for (const auto& o : l->Sijoitukset) {
    const int x = gx + o->Right() - 3, y = gy + o->Bottom() - 3;
    if (Pikseli(kuva, x, y) != Rgb(VakriVarit().clSijoitusTyhjaTaustaParil)) ++tayttoja;
  }
  EXPECT_EQ(tayttoja, static_cast<int>(l->Sijoitukset.size()));

  // Day header: Tuesday is today (yellow), Friday is Christmas Day (a
  // holiday in red letters), Monday is neither.
  const auto otsikkoSolu = [&](int Paiva) {
    return QRect(gx + (Paiva - 1) * pl + grid->LeftMargin() + 3, 2, pl - 6, 15);
  };
  const auto sisaltaa = [&](const QRect& R, uint32_t Vari) {
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x)
        if (Pikseli(kuva, x, y) == Vari) return true;
    return false;
  };
  const QRect tiistai = otsikkoSolu(2);
  EXPECT_EQ(Pikseli(kuva, tiistai.left() + 1, tiistai.top() + 1), Rgb(clYellow));
  EXPECT_NE(Pikseli(kuva, otsikkoSolu(1).left() + 1, otsikkoSolu(1).top() + 1), Rgb(clYellow));
  const uint32_t pyhaPunainen = 0xBB0000;
  EXPECT_TRUE(sisaltaa(otsikkoSolu(5), pyhaPunainen));
  EXPECT_FALSE(sisaltaa(otsikkoSolu(1), pyhaPunainen));
  EXPECT_EQ(grid->PaivaHeader()->PaivanVihje(grid->PaivaX(2) + 5), QStringLiteral("Tänään"));

  // The today marker: a red line across Tuesday at 10:10, none on Monday.
  const int ny = gy + grid->MinuuttiY(610);
  EXPECT_EQ(Pikseli(kuva, gx + grid->PaivaX(2) + pl / 2, ny), 0xFF0000u);
  EXPECT_NE(Pikseli(kuva, gx + grid->PaivaX(1) + pl / 2, ny), 0xFF0000u);
  EXPECT_TRUE(grid->TodayTimer()->Enabled());
  EXPECT_EQ(grid->TodayTimer()->Interval(), 60000u);

  // Lesson header: the grid shows lesson numbers, one in each band of
  // both headers, none in the break.
  const auto tumma = [&](const QRect& R) {
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x)
        if (qGray(kuva.pixel(x, y)) < 100) return true;
    return false;
  };
  EXPECT_TRUE(grid->NaytaTuntiPositiot);
  EXPECT_TRUE(tumma(QRect(4, gy + y0 + 2, 28, y1 - y0 - 4)));
  EXPECT_TRUE(tumma(QRect(gx + grid->Width() + 4, gy + y0 + 2, 28, y1 - y0 - 4)));
  EXPECT_FALSE(tumma(QRect(4, gy + grid->MinuuttiY(eka->Loppuu()) + 2, 28, 2)));
}

TEST_F(SijCtrlRender, NoTimetableShowsTheHelpBubbleAndNoTemplateOnlyBackground) {
  grid->SetKoulu(K);
  grid->SetGrid(K->DefaultGrid());
  grid->SetJakso(Viikko);
  Kuva();
  ASSERT_NE(grid->Ohje(), nullptr);
  EXPECT_EQ(grid->Ohje()->Left(), (grid->Width() - grid->Ohje()->Width()) / 2);
  EXPECT_EQ(grid->Ohje()->Top(), (grid->Height() - grid->Ohje()->Height()) / 3);
  grid->SetNaytettava(Luokka);
  grid->PaivitaRuutu(true);
  Kuva();
  EXPECT_EQ(grid->Ohje(), nullptr);
}

TEST_F(SijCtrlRender, APeriodOfPartOfTheWeekAndNoToday) {
  // Wednesday to Friday only; "now" lies in another week.
  SetNowFunction([] { return EncodeDate(2027, 1, 12) + EncodeTime(9, 0, 0, 0); });
  TJakso* osa = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Ke-Pe"), Maanantai + 2, Maanantai + 4);
  grid->SetKoulu(K);
  grid->SetGrid(K->DefaultGrid());
  grid->SetJakso(osa);
  grid->SetNaytettava(Luokka);
  grid->PaivitaRuutu(true);
  const QImage kuva = Kuva();
  kuva.save(KuvaPolku(QStringLiteral("sijctrl_osaviikko.png")));
  const int gx = grid->Left(), pl = grid->PaivaLeveys();
  const auto solussa = [&](int Paiva, const std::function<bool(uint32_t)>& Ehto) {
    for (int y = 2; y < 17; ++y)
      for (int x = gx + (Paiva - 1) * pl + grid->LeftMargin() + 3; x < gx + Paiva * pl + grid->LeftMargin() - 3; ++x)
        if (Ehto(Pikseli(kuva, x, y))) return true;
    return false;
  };
  const auto harmaa = [](uint32_t P) { return P == 0x808080u; };
  const auto musta = [](uint32_t P) { return qGray(P) < 60; };
  // Days outside the period: grey names; inside: black.
  EXPECT_TRUE(solussa(1, harmaa));
  EXPECT_FALSE(solussa(1, musta));
  EXPECT_TRUE(solussa(3, musta));
  // No today: no yellow cell, no marker, the timer stopped.
  EXPECT_FALSE(solussa(2, [](uint32_t P) { return P == 0xFFFF00u; }));
  EXPECT_FALSE(grid->TodayTimer()->Enabled());
  EXPECT_EQ(grid->TimeStamp(), 0);
  // Cells of days the period does not have take the background colour.
  TSijGridTunti* t = K->DefaultGrid()->GetPaiva(1)->GetRealTunti(0);
  const int y = grid->Top() + (grid->MinuuttiY(t->Alkaa()) + grid->MinuuttiY(t->Loppuu())) / 2;
  EXPECT_EQ(Pikseli(kuva, gx + grid->PaivaX(1) + pl / 2, y), Rgb(form.Color()));
}

TEST_F(SijCtrlRender, MinuteLabelStepOfTheLessonHeader) {
  grid->SetKoulu(K);
  grid->SetGrid(K->DefaultGrid());
  grid->SetJakso(Viikko);
  grid->SetNaytettava(Luokka);
  grid->SetSijMoodi(smMinuutti);
  struct Tapaus {
    int Tarkkuus, Korkeus, Askel;
  };
  for (const Tapaus& t : {Tapaus{5, 2000, 15}, Tapaus{15, 2000, 15}, Tapaus{10, 2000, 10}, Tapaus{30, 2000, 30},
                          Tapaus{15, 150, 30}, Tapaus{10, 150, 20}}) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(t.Tarkkuus).arg(t.Korkeus).toStdString());
    grid->SetSijTarkkuus(t.Tarkkuus);
    grid->SetHeight(t.Korkeus);
    grid->LaskeLukkariKoot();
    EXPECT_EQ(grid->TuntiHeaderLeft()->MinuuttiAskel(), t.Askel);
  }
  grid->SetHeight(form.ClientHeight() - grid->Top());
  grid->SetSijTarkkuus(15);
  grid->PaivitaRuutu(true);
  Kuva().save(KuvaPolku(QStringLiteral("sijctrl_minuutit.png")));
}

// A school whose week starts on Sunday still names the holidays in the day
// header's hint: Christmas 2022 fell on Sunday and Monday.
TEST_F(SijCtrlRender, TheDayHintNamesTheHolidayWhateverDayTheWeekStarts) {
  SetKouluWeekStartDay(7);
  const int32_t sunnuntai = static_cast<int32_t>(EncodeDate(2022, 12, 25));
  TJakso* joulu = K->CreateJakso(K->DefaultJaksoJarj(), QStringLiteral("Joulu 2022"), sunnuntai, sunnuntai + 6);
  grid->SetKoulu(K);
  grid->SetGrid(K->DefaultGrid());
  grid->SetJakso(joulu);
  grid->SetNaytettava(Luokka);
  grid->PaivitaRuutu(true);
  Kuva();
  for (const int32_t paiva : {7, 1}) {
    SCOPED_TRACE(paiva);
    const int32_t pvm = paiva == 7 ? sunnuntai : sunnuntai + 1;
    const TPvmNimiArray pyhat = GetPyhapaivat(pvm, pvm);
    ASSERT_FALSE(pyhat.empty());
    EXPECT_EQ(grid->PaivaHeader()->PaivanVihje(grid->PaivaX(paiva) + 5), pyhat.front().Nimi);
  }
  SetKouluWeekStartDay(1);
}

// Without a template of its own the grid paints on the school's default
// grid and keeps asking for the default: the template stays unset.
TEST_F(SijCtrlRender, APaintWithoutATemplateLeavesTheTemplateUnset) {
  grid->SetKoulu(K);
  grid->SetJakso(Viikko);
  grid->SetNaytettava(Luokka);
  Kuva();
  EXPECT_EQ(grid->Grid(), nullptr);
  grid->PaivitaHaut();
  ASSERT_NE(grid->NykyinenLukkari()->SijVaikeusHaku, nullptr);
  EXPECT_EQ(grid->NykyinenLukkari()->SijVaikeusHaku->GridIdx(), 0u);
}

TEST(SijCtrlViivaVali, HatchSpacingByDayWidth) {
  EXPECT_EQ(TSijCtrl::ViivaVali(50), 4);
  EXPECT_EQ(TSijCtrl::ViivaVali(120), 6);
  EXPECT_EQ(TSijCtrl::ViivaVali(300), 10);
  EXPECT_EQ(TSijCtrl::ViivaVali(180), 8);  // 9 made even
}

}  // namespace
