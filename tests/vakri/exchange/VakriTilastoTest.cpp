#include "vakri/exchange/VakriTilasto.h"

#include <gtest/gtest.h>

#include <memory>

#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"

namespace {

// The chain school with its first period system as the default one and a
// grid of five days of six 45-minute lessons from 8:00.
class TilastoijaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    S.K->SetDefaultJaksoJarj(S.JJ);
    Grid = S.K->CreateSijGrid(QStringLiteral("Perus"));
    for (int d = 0; d < 5; ++d) {
      TSijGridPaiva* p = S.K->CreateSijGridPaiva(QString());
      for (int t = 0; t < 6; ++t) {
        TSijGridTunti* x = S.K->CreateSijGridTunti(QStringLiteral("%1").arg(t + 1));
        x->SetAlkaa(480 + 45 * t);
        x->SetKesto(45);
        p->Tunnit()->Add(VakriItem(x));
      }
      Grid->Paivat()->Add(VakriItem(p));
    }
    S.K->SetDefaultGrid(Grid);
  }

  // A bar of the group in period J1 with the resources; placed on a weekday
  // when Paiva > 0.
  TPalkki* Tunti(TRyhma* Ryhma, int Paiva, int Alkaa, int Kesto, std::initializer_list<TResurssi*> Resurssit) {
    TPalkki* p = Ryhma->CreatePalkki();
    p->SetVvt(SkMurto(1));
    for (TResurssi* r : Resurssit) p->AddResurssi(r);
    if (Paiva > 0)
      KetjuKoulu::Aseta(p, S.J1, Paiva, Alkaa, Kesto);
    else
      p->SetJakso(S.J1);
    return p;
  }

  std::unique_ptr<TVakriTilastoija> Aja(TTilastoParams Params, int32_t Alkaa = 0, int32_t Loppuu = 0) {
    S.K->HandleChanges();
    auto t = std::make_unique<TVakriTilastoija>();
    t->Koulu = S.K;
    t->TilastoParams = Params;
    t->TilastoAlkaa = Alkaa;
    t->TilastoLoppuu = Loppuu;
    return t;
  }

  static double Opetus(const TVakriTilastoija& T) {
    return T.TuntiKehysLaskija()->Summa(QStringLiteral("Opetuksen tuntikehys yhteensä"));
  }

  KetjuKoulu S;
  TSijGrid* Grid = nullptr;
};

// The date range decides each bar's share of its hours.
TEST_F(TilastoijaTest, RangeShareOfABar) {
  TPalkki* b = Tunti(S.Ryhmat[0], 1, 480, 45, {S.Ope[0]});
  const int32_t m = SijoitusKoulu::Maanantai;
  b->Paivat.clear();
  for (int i = 0; i < 10; ++i) b->Paivat.push_back(m + i);
  auto koko = Aja({tuntikehys});
  ASSERT_TRUE(koko->Suorita());
  const double h = Opetus(*koko);
  ASSERT_GT(h, 0);
  struct {
    const char* Nimi;
    int32_t Alkaa, Loppuu;
    double Osuus;
  } tapaukset[] = {
      {"no range", 0, 0, 1.0},
      {"reversed range", m + 9, m + 6, 0.0},
      {"4 of 10 dates", m + 6, m + 20, 0.4},
      {"all dates", m, m + 30, 1.0},
  };
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    auto t = Aja({tuntikehys, ryhmakoot}, c.Alkaa, c.Loppuu);
    ASSERT_TRUE(t->Suorita());
    EXPECT_NEAR(Opetus(*t), h * c.Osuus, 1e-9);
    // The pre-created group-size rows stay whatever counted.
    EXPECT_EQ(t->RyhmaKokoLaskija()->Names()->Count(), 2);
  }
}

// Two teachers count a bar twice; a group of two classes splits its hours
// between them, per teacher.
TEST_F(TilastoijaTest, TeachersAndClassesOfTheLessonFrame) {
  // Group 2 has students S06..S13: three classes' worth of 7A and 7B.
  Tunti(S.Ryhmat[2], 0, 0, 0, {S.Ope[0], S.Ope[1]});
  auto yksi = Aja({tuntikehys});
  ASSERT_TRUE(yksi->Suorita());
  auto t = Aja({tuntikehys, tuntikehysluokittain, tuntikehysopettajittain});
  ASSERT_TRUE(t->Suorita());
  const double h = Opetus(*t) / 2;
  ASSERT_GT(h, 0);
  TSimpleSummaLaskija* lk = t->TuntiKehysLkLaskija();
  ASSERT_TRUE(lk);
  EXPECT_EQ(lk->Names()->Count(), 2);
  // Each class gets half of the hours from each of the two teachers.
  EXPECT_NEAR(lk->Summa(QStringLiteral("7A")), h, 1e-9);
  EXPECT_NEAR(lk->Summa(QStringLiteral("7B")), h, 1e-9);
  TCustomSummaLaskija* ope = t->TuntiKehysOpettajatLaskija();
  ASSERT_TRUE(ope);
  EXPECT_EQ(ope->Names()->Count(), 2);
  EXPECT_NEAR(ope->GetColumn(0)->Summa(S.Ope[0]->Caption()), h, 1e-9);
  EXPECT_EQ(t->TuntiKehysAsteLaskija(), nullptr);
}

// Rooms with seats get a row even without placements; a clock range counts
// a placement that starts inside it or covers it, not one that starts at
// its end.
TEST_F(TilastoijaTest, FillRateRoomsAndClockRange) {
  auto* h0 = static_cast<THuone*>(S.Huone[0]);
  auto* h1 = static_cast<THuone*>(S.Huone[1]);
  auto* h2 = static_cast<THuone*>(S.Huone[2]);
  auto* h3 = static_cast<THuone*>(S.Huone[3]);
  for (THuone* h : {h0, h1, h2}) h->SetMaxOppilasMaara(10);
  h3->SetMaxOppilasMaara(0);
  Tunti(S.Ryhmat[0], 1, 660, 120, {h0});  // 11:00-13:00
  Tunti(S.Ryhmat[0], 2, 420, 360, {h1});  // 07:00-13:00
  Tunti(S.Ryhmat[0], 3, 720, 60, {h2});   // 12:00-13:00
  auto t = Aja({tayttoasteet, tayttoasteettiloittain});
  t->TayttoasteKloAlk = 480;
  t->TayttoasteKloLop = 720;
  ASSERT_TRUE(t->Suorita());
  TKeskiarvoSummaLaskija* l = t->TayttoAsteLaskija();
  ASSERT_TRUE(l);
  ASSERT_EQ(l->Names()->Count(), 3);
  EXPECT_EQ(l->Names()->IndexOf(h3->Caption()), -1);
  // The group of eight in a room of ten seats.
  EXPECT_NEAR(l->Summa(h0->Caption()), 80, 1e-9);
  EXPECT_NEAR(l->Summa(h1->Caption()), 80, 1e-9);
  EXPECT_NEAR(l->Summa(h2->Caption()), 0, 1e-9);
  EXPECT_EQ(l->YhteensaCaption(), QStringLiteral("Keskiarvo"));
  EXPECT_EQ(l->Caption(), QStringLiteral("Tilojen keskimääräinen täyttöaste:  (08:00 - 12:00)"));
}

// A week of the range with only Monday and Tuesday offers 2/5 of the room's
// weekly lessons.
TEST_F(TilastoijaTest, UseRateOfAShortWeek) {
  auto* h0 = static_cast<THuone*>(S.Huone[0]);
  h0->SetMaxKayttoAste(30);
  Tunti(S.Ryhmat[0], 1, 480, 45, {h0});
  const int32_t m = SijoitusKoulu::Maanantai;
  auto t = Aja({kayttoasteet}, m, m + 1);
  ASSERT_TRUE(t->Suorita());
  TKeskiarvoSummaLaskija* l = t->KayttoAsteLaskija();
  ASSERT_TRUE(l);
  ASSERT_EQ(l->Names()->Count(), 1);
  // One occupied lesson of 30 / 5 x 2 = 12.
  EXPECT_NEAR(l->Summa(h0->Caption()), 100.0 / 12, 1e-9);
  EXPECT_EQ(l->YhteensaCaption(), QStringLiteral("Keskiarvo (1 opetustilaa)"));
  EXPECT_TRUE(l->TulostaVainYhteensa());
  EXPECT_EQ(l->Caption(), QStringLiteral("Tilojen keskimääräinen käyttöaste:"));
}

// Group sizes count once per teacher and chain, weighted by the chain's
// weekly hours; special-class students go to their own row.
TEST_F(TilastoijaTest, GroupSizesByTeacherAndGradeLevel) {
  S.Lk7A->SetLkAste(QStringLiteral("7"));
  S.Lk7B->SetLkAste(QStringLiteral("7"));
  S.Lk7B->SetErityisLuokka(true);
  // Group 2 holds S06..S13: six of 7A, two of 7B; group 0 S00..S07, all 7A.
  TPalkki* a = Tunti(S.Ryhmat[2], 0, 0, 0, {S.Ope[0]});
  TPalkki* b = Tunti(S.Ryhmat[0], 0, 0, 0, {S.Ope[0]});
  b->SetVvt(SkMurto(3));
  auto t = Aja({ryhmakoot, ryhmakootasteittain, ryhmakootopettajittain});
  ASSERT_TRUE(t->Suorita());
  const double va = MurtoToFloat(S.K->LaskePalkinVvt(a));
  const double vb = MurtoToFloat(S.K->LaskePalkinVvt(b));
  ASSERT_GT(va, 0);
  TKeskiarvoSummaLaskija* l = t->RyhmaKokoLaskija();
  EXPECT_NEAR(l->Summa(QStringLiteral("Perusopetus")), (6 * va + 8 * vb) / (va + vb), 1e-9);
  EXPECT_NEAR(l->Summa(QStringLiteral("Erityisluokat")), 2, 1e-9);
  TKeskiarvoSummaLaskija* ope = t->RyhmaKokoOpettajatLaskija();
  ASSERT_TRUE(ope);
  ASSERT_EQ(ope->Names()->Count(), 1);
  EXPECT_NEAR(ope->GetColumn(0)->Summa(0), 8, 1e-9);
  EXPECT_NEAR(ope->GetColumn(2)->Summa(0), 2, 1e-9);
  TKeskiarvoSummaLaskija* aste = t->RyhmaKokoAsteetLaskija();
  ASSERT_TRUE(aste);
  EXPECT_EQ(aste->Names()->Strings(0), QStringLiteral("Luokka-aste: 7"));
  EXPECT_NEAR(aste->GetColumn(1)->Summa(0), (6 * va + 8 * vb) / (va + vb), 1e-9);
  EXPECT_EQ(t->RyhmaKokoTyypitLaskija(), nullptr);
}

TEST_F(TilastoijaTest, RestrictionSuffix) {
  TVakriTilastoija t;
  t.Koulu = S.K;
  EXPECT_EQ(t.RajausTeksti({true, true, true, true, true, false, false}, 0, 0), QString());
  EXPECT_EQ(t.RajausTeksti({true, true, false, true, false, false, false}, 480, 720),
            QStringLiteral("  (Ma-Ti, To klo 08:00 - 12:00)"));
  EXPECT_EQ(t.RajausTeksti({false, false, false, false, true, true, true}, 0, 0), QStringLiteral("  (Pe-Su)"));
}

// A division by zero ends the run as a failure: the statistics after it are
// not computed and the calculators made so far stay.
class TilastoijaNollallaTest : public TilastoijaTest {
 protected:
  void SetUp() override {
    TilastoijaTest::SetUp();
    auto* h0 = static_cast<THuone*>(S.Huone[0]);
    h0->SetMaxKayttoAste(30);
    h0->SetMaxOppilasMaara(20);
    Tunti(S.Ryhmat[0], 1, 480, 45, {S.Ope[0], h0});
  }
};

TEST_F(TilastoijaNollallaTest, NoGridDayForTheUseRateFailsTheRun) {
  auto t = Aja({kaikki});
  t->KayttoastePvat = {false, false, false, false, false, true, true};
  EXPECT_FALSE(t->Suorita());
  EXPECT_FALSE(t->Virhe().isEmpty());
  EXPECT_TRUE(t->TuntiKehysLaskija());
  EXPECT_TRUE(t->RyhmaKokoLaskija());
  EXPECT_TRUE(t->TayttoAsteLaskija());
  EXPECT_TRUE(t->KayttoAsteLaskija()) << "made before the failing room";
}

TEST_F(TilastoijaNollallaTest, ASchoolLengthOfZeroWeeksFailsTheRun) {
  S.J1->SetLaskennallinenPituus(MurtoZero());
  S.J2->SetLaskennallinenPituus(MurtoZero());
  S.K->SetOpetustyoViikot(MakeMurto(-1, 1, false));  // not positive: the system's length, here 0
  auto t = Aja({kaikki});
  EXPECT_FALSE(t->Suorita());
  EXPECT_FALSE(t->Virhe().isEmpty());
  EXPECT_TRUE(t->TuntiKehysLaskija()) << "made before the division";
  EXPECT_EQ(t->RyhmaKokoLaskija(), nullptr);
  EXPECT_EQ(t->TayttoAsteLaskija(), nullptr);
  EXPECT_EQ(t->KayttoAsteLaskija(), nullptr);
}

}  // namespace
