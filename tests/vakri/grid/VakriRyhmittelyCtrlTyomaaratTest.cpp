#include <gtest/gtest.h>

#include "vakri/grid/RyhCtrlTestSupport.h"
#include "controls/CliGfxUtils.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace tyomaaratest {

using namespace ::ryhctrltest;

namespace {

class TyomaaraSarakeTest : public RyhCtrlFixture {
 protected:
  TyomaaraSarakeTest() {
    LataaVarit(nullptr, true);
    grid->SetKoulu(&koulu);
    ope = static_cast<TOpettaja*>(koulu.CreateResurssi(vakrityyppi::Opettaja, 1, QStringLiteral("O"),
                                                       QStringLiteral("Ope"), QString(), QStringLiteral("OP"),
                                                       QString(), QString(), QString()));
    ope->SetKokonaisTyoaika(1);
    ope->SetMuuTyoaika(1);
    ope->SetTyosuhde(0);
    grid->AddOlio(ope);
  }
  // Target, reliefs and realised amounts in hours (whole minutes stored).
  void Aseta(TTuntimaarat* T, double Tavoite, double Huojennus, double Toteutunut, double Saantelematon = 0) {
    T->Tavoite()->SetYhteensa(static_cast<int32_t>(Tavoite * 60));
    T->Tavoite()->SetSaantelematon(static_cast<int32_t>(Saantelematon * 60));
    T->HuojennusYhteensa()->SetYhteensa(static_cast<int32_t>(Huojennus * 60));
    T->ToteutunutYhteensa()->SetYhteensa(static_cast<int32_t>(Toteutunut * 60));
  }
  template <typename T>
  T* Sarake(TTuntimaaraMoodi M) {
    auto* s = new T(M);
    grid->AddSarake(s, QStringLiteral("S"), 80);
    return s;
  }
  TVakriKoulu koulu;
  TOpettaja* ope = nullptr;
};

TEST_F(TyomaaraSarakeTest, FiguresOfATeacherAcrossTheColumns) {
  Aseta(ope->Tuntimaara(), 1600, 100, 1400, 300);
  struct {
    const char* Nimi;
    TOpeTyoMaaraSarake* Sarake;
    int Minuutit;
    double Prosentti;
  } tapaukset[] = {
      {"target after reliefs", Sarake<TOpeTyoMaaraTavoiteSarake>(tmmKaikki), 1500 * 60, 0},
      {"realised", Sarake<TOpeTyoMaaraToteutunutSarake>(tmmKaikki), 1400 * 60, 0},
      {"realised of target", Sarake<TOpeTyoMaaraToteutunutProsenttiSarake>(tmmKaikki), 1400 * 60,
       1400.0 / 1500.0 * 100},
      {"shortfall", Sarake<TOpeTyomaaraVajausSarake>(tmmKaikki), (1400 + 100 - 1600) * 60, 0},
      {"shortfall of target", Sarake<TOpeTyomaaraVajausProsenttiSarake>(tmmKaikki), -100 * 60,
       -100.0 / 1500.0 * 100},
      // Base of the target share: (1600 - 100) - (300 - 0).
      {"target share", Sarake<TOpeTyoMaaraTavoiteProsenttiSarake>(tmmKaikki), 1500 * 60, 1500.0 / 1200.0 * 100},
      {"contact: realised 0", Sarake<TOpeTyoMaaraToteutunutSarake>(tmmKontakti), 0, 0},
      {"contact: target takes the total", Sarake<TOpeTyoMaaraTavoiteSarake>(tmmKontakti), 1500 * 60, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(t.Sarake->GetIntSisalto(ope), t.Minuutit);
    EXPECT_DOUBLE_EQ(t.Sarake->GetDecSisalto(ope), t.Prosentti);
    EXPECT_EQ(t.Sarake->TekstiVari(ope) == clRed, t.Minuutit < 0) << "negative is red";
  }
  // A row that is not a teacher or a work-time type shows nothing.
  Rivit(1);
  for (const auto& t : tapaukset) EXPECT_TRUE(t.Sarake->GetInfo(Olio(0)).isEmpty());
}

TEST_F(TyomaaraSarakeTest, ReliefMarkBoldAndItsHintLine) {
  auto* s = Sarake<TOpeTyoMaaraTavoiteSarake>(tmmKaikki);
  Aseta(ope->Tuntimaara(), 1600, 0, 0);
  EXPECT_EQ(s->GetInfo(ope), QStringLiteral("1600:00"));
  EXPECT_FALSE(s->AlwaysShowHint(ope));
  Aseta(ope->Tuntimaara(), 1600, 100, 0);
  EXPECT_EQ(s->GetInfo(ope), QStringLiteral("1500:00 !"));
  EXPECT_TRUE(s->ShowHuomioiMerkki());
  EXPECT_TRUE(s->AlwaysShowHint(ope));
  EXPECT_TRUE(s->HintText(ope).contains(QStringLiteral("Kokonaistyöaika 1600:00 h, josta huojennettu 100:00 h")))
      << s->HintText(ope).toStdString();
  EXPECT_EQ(s->OnGetHuomiomerkkiVari(ope), ScaleColor(s->TaustaVari(ope), 70));
  // No working time entered: the colour says the target is not the teacher's own.
  ope->SetKokonaisTyoaika(0);
  EXPECT_EQ(s->TekstiVari(ope), VakriVarit().clRyhEiKohdeText);
  // The editor starts with the target after reliefs, without the mark.
  EXPECT_EQ(s->Tavoite(), true);
}

TEST_F(TyomaaraSarakeTest, ShortfallOnlyForTeachingDutyAndWorkTimeTypes) {
  auto* s = Sarake<TOpeTyomaaraVajausSarake>(tmmKaikki);
  Aseta(ope->Tuntimaara(), 100, 0, 90);
  EXPECT_EQ(s->GetIntSisalto(ope), -600);
  EXPECT_EQ(s->TekstiVari(ope), clRed);
  ope->SetTyosuhde(2);
  EXPECT_EQ(s->GetIntSisalto(ope), 0) << "not teaching duty";
  TTALaji* laji = koulu.CreateTALaji(QStringLiteral("Laji"));
  Aseta(laji->Tuntimaara(), 10, 0, 12);
  EXPECT_EQ(s->GetIntSisalto(laji), 120);
  Aseta(laji->Tuntimaara(), 0, 0, 12);
  EXPECT_EQ(s->GetIntSisalto(laji), 0) << "no target";
}

TEST_F(TyomaaraSarakeTest, SumRowsAndTheWeightedShare) {
  TOpettaja* toinen = static_cast<TOpettaja*>(koulu.CreateResurssi(vakrityyppi::Opettaja, 2, QStringLiteral("T"),
                                                                   QStringLiteral("Toinen"), QString(),
                                                                   QStringLiteral("TO"), QString(), QString(), QString()));
  grid->AddOlio(toinen);
  Aseta(ope->Tuntimaara(), 0, 0, 10, 0);
  ope->Tuntimaara()->ToteutunutYhteensa()->SetSidottu(6 * 60);
  Aseta(toinen->Tuntimaara(), 0, 0, 30, 0);
  toinen->Tuntimaara()->ToteutunutYhteensa()->SetSidottu(9 * 60);
  auto* vajaus = Sarake<TOpeTyomaaraVajausSarake>(tmmKaikki);
  auto* osuus = Sarake<TOpeTyoMaaraToteutunutProsenttiOsuusSarake>(tmmSidottu);
  EXPECT_FALSE(osuus->ShowSumma()) << "the owner switches sums on";
  EXPECT_DOUBLE_EQ(osuus->GetDecSisalto(ope), 60.0);
  // (6 + 9) / (10 + 30) = 37.5 %.
  EXPECT_EQ(osuus->OsuusSumma(), QStringLiteral("37,5%"));
  Aseta(ope->Tuntimaara(), 0, 0, 0, 0);
  Aseta(toinen->Tuntimaara(), 0, 0, 0, 0);
  EXPECT_TRUE(osuus->OsuusSumma().isEmpty()) << "no row with a base: the minute sum stays";
  (void)vajaus;
  EXPECT_EQ(osuus->GetLaskentakaava(),
            QStringLiteral("(\"Suunn. sidottu\" ÷ (\"Suunniteltu\" - \"Suunn. sääntelemätön\")) * 100"));
  EXPECT_TRUE(Sarake<TOpeTyoMaaraToteutunutSarake>(tmmKaikki)->GetLaskentakaava().isEmpty());
}

TEST_F(TyomaaraSarakeTest, AWorkTimeTypeOfAnotherSchoolIsNotEditable) {
  auto* s = Sarake<TOpeTyoMaaraTavoiteSarake>(tmmKaikki);
  TTALaji* oma = koulu.CreateTALaji(QStringLiteral("Oma"));
  EXPECT_TRUE(s->EditSallittu(oma));
  oma->SetTyyppi(vakrityyppi::ToisenTALaji);
  EXPECT_FALSE(s->EditSallittu(oma));
}

}  // namespace

}  // namespace tyomaaratest
