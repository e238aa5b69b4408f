/*
 * Tests two grids over a school loaded by the shared fixture: one lists the groups typed as other
 * work, the other the school's projects. Each fixture picks its rows and hands them to Rakenna,
 * after which a test stores a layout string in the school and rebuilds the columns, or selects
 * rows and opens the menu. Deletion is followed further, from the question shown to the user to
 * the request recorded by the test server.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"

using namespace infogridtest;

namespace {

class MuuTyoTest : public EntityGridTest<TMuuTyoTiedotCtrl> {
 protected:
  void SetUp() override {
    // A fatal assertion in the base SetUp only returns from that function, so the failure is
    // checked here before FKoulu is used.
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i) {
      auto* r = static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
      if (r->Tyyppi() == vakrityyppi::MuuTehtava) Tyot.Add(VakriItem(r));
    }
    Rakenna(vakrityyppi::MuuTehtava, &Tyot);
  }
  // Finds the first collected work whose caption contains the text. The result is null when
  // nothing matches, so callers assert it before use.
  TRyhma* Tyo(const QString& Nimi) const {
    for (int i = 0; i < Tyot.Count(); ++i) {
      auto* r = static_cast<TRyhma*>(VakriOlio(Tyot.Items(i)));
      if (r->Caption().contains(Nimi)) return r;
    }
    return nullptr;
  }
  TSafeTList Tyot;
};

TEST_F(MuuTyoTest, ColumnsWithoutAStoredLayout) {
  FKoulu->SetMuuTyoSarStr({});
  g->CreateSarakkeet(QString());
  EXPECT_EQ(Numerot(), (std::vector<int>{1500, 1501, 1502, 1508, 1504, 1505, 1506, 1503, 1509, 1507}));
  EXPECT_EQ(g->SortSarake(), SarakeNro(1500));
  EXPECT_EQ(SarakeNro(1502)->EditMode(), editCombo);
  EXPECT_EQ(SarakeNro(1501)->EditMode(), editNone);
  EXPECT_TRUE(SarakeNro(1509)->InfoSarake());
  FKoulu->SetMuuTyoSarStr(SarakeTietue(1596, 0, 100) + SarakeTietue(1584, 0, 100) + SarakeTietue(1586, 0, 100));
  g->CreateSarakkeet(QString());
  // Three columns are listed but only two bits are expected, 2 + 32 = 34, so being listed does not
  // by itself give a column a bit of its own.
  EXPECT_EQ(g->LaskutunnisteOsat(), 2 | 32);
  ASSERT_NE(SarakeNro(1586), nullptr);
  EXPECT_TRUE(static_cast<bool>(SarakeNro(1586)->OnOpenKysyPvm));
}

TEST_F(MuuTyoTest, MenuStatesFollowTheSelectionAndRights) {
  ASSERT_GE(Tyot.Count(), 3);
  FSaaMuuttaa = true;
  ValitseG({static_cast<TObject*>(VakriOlio(Tyot.Items(0))), static_cast<TObject*>(VakriOlio(Tyot.Items(1)))});
  // The enabled states are read after MenuPopup, so each change of selection or rights needs a new
  // popup before the checks.
  g->MenuPopup(g->MainMenu());
  EXPECT_TRUE(g->MuuTyoResurssit()->Enabled());
  EXPECT_FALSE(g->MuuTyoOpetusryhmat()->Enabled()) << "two selected";
  EXPECT_FALSE(g->MuodostaArvKirjat()->Visible()) << "no registry session";
  EXPECT_EQ(g->AktiivinenRyhma(), nullptr);
  ValitseG({static_cast<TObject*>(VakriOlio(Tyot.Items(0)))});
  EXPECT_EQ(g->AktiivinenRyhma(), VakriOlio(Tyot.Items(0)));
  // The single selection stays as it is, so the right is the only thing that differs from an
  // enabled state.
  FSaaMuuttaa = false;
  g->MenuPopup(g->MainMenu());
  EXPECT_FALSE(g->MuuTyoResurssit()->Enabled()) << "no right 12";
}

TEST_F(MuuTyoTest, DeletingPeriodisedWorkAsksTheLongerQuestion) {
  TRyhma* jaksotettu = Tyo(QStringLiteral("Tutoreiden"));
  TRyhma* uusi = Tyo(QStringLiteral("kehittämistyö"));
  ASSERT_NE(jaksotettu, nullptr);
  ASSERT_NE(uusi, nullptr);
  ASSERT_TRUE(jaksotettu->IsRyhmanPalkkejaJaksotettu() || jaksotettu->IsRyhmanPalkkejaSijoitettu());
  // Taking the period off each bar makes this work count as neither periodised nor placed, which
  // the short question depends on.
  for (int i = 0; i < uusi->Palkit()->Count(); ++i) VakriOlioAs<TPalkki>(uusi->Palkit(), i)->SetJakso(nullptr);
  ASSERT_FALSE(uusi->IsRyhmanPalkkejaJaksotettu() || uusi->IsRyhmanPalkkejaSijoitettu());

  QString viesti;
  ValitseG({uusi});
  // The answer is set up before PoistaOlioita because the question is asked inside that call.
  // Declining keeps the work for the second round.
  Vastaa(QStringLiteral("Poistetaanko?"), false, &viesti);
  g->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Haluatko poistaa valitut tiedot? (1 kpl)"));

  // One periodised work among the two is enough to change the question for the whole selection,
  // and the count still covers both.
  ValitseG({uusi, jaksotettu});
  Vastaa(QStringLiteral("Poistetaanko?"), true, &viesti);
  g->PoistaOlioita();
  EXPECT_EQ(viesti, QStringLiteral("Valittuja tehtäviä on jo jaksotettu ja/tai sijoitettu työjärjestykseen.\r\n"
                                   "Haluatko varmasti poistaa valitut tehtävät? (2 kpl)"));
  // One request in total shows that the declined round sent nothing and that the accepted one sent
  // both works together.
  const auto delo = Pyynnot("DELO");
  ASSERT_EQ(delo.size(), 1u);
  EXPECT_EQ(delo[0].left(2), I16(vakrityyppi::MuuTehtava));
}

class ProjektiTest : public EntityGridTest<TProjektiTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(vakrityyppi::Projekti, FKoulu->Projektit());
  }
};

TEST_F(ProjektiTest, NoColumnsUntilTheLayoutListsThem) {
  FKoulu->SetProjektiSarStr({});
  g->CreateSarakkeet(QString());
  EXPECT_EQ(g->SarakeCount(), 0);
  FKoulu->SetProjektiSarStr(SarakeTietue(1600, 0, 100) + SarakeTietue(1602, 0, 100) + SarakeTietue(1681, 0, 100));
  g->CreateSarakkeet(QString());
  EXPECT_EQ(Numerot(), (std::vector<int>{1600, 1602, 1681}));
  EXPECT_EQ(g->NimiSarake(), SarakeNro(1600)) << "the name column unless 1601 is shown";
  EXPECT_EQ(g->LaskutunnisteOsat(), 4);
  // Listing 1601 moves the name column there, while sorting stays on 1600.
  FKoulu->SetProjektiSarStr(SarakeTietue(1600, 0, 100) + SarakeTietue(1601, 0, 100));
  g->CreateSarakkeet(QString());
  EXPECT_EQ(g->NimiSarake(), SarakeNro(1601));
  EXPECT_EQ(g->SortSarake(), SarakeNro(1600));
}

}  // namespace
