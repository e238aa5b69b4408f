/*
 * Exercises the dialog that changes the duration of lesson groups, switching between study weeks
 * (index 0 of the unit box) and contact teaching hours (index 1). Each test builds a small school
 * in memory, gives the dialog groups whose course types carry an hours-per-week rate, opens it
 * through Avaa and then reads the text, the unit and the modal result. The message boxes a test
 * expects are scripted in FScript before the click that raises them, and TearDown checks that the
 * script was used up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PerustiedotKysymykset.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriMuutaRyhmanKestoForm.h"
#include "vakri/model/VakriBase.h"

namespace kestotest {

class KestoTest : public ::testing::Test {
 protected:
  // The script is installed before the dialog exists, so it can answer from the first message on.
  // The dialog gets a plain pointer to the school, which the fixture owns.
  void SetUp() override {
    SetInteractionService(&FScript);
    FKoulu = std::make_unique<TVakriKoulu>();
    kurssi = FKoulu->CreateKurssi(0, QStringLiteral("K1"), QStringLiteral("Kurssi"), QStringLiteral("K1"));
    kurssi->SetVvt(MakeMurto(2, 1, true));
    dlg = std::make_unique<TMuutaRyhmanKestoDlg>();
    dlg->SetKoulu(FKoulu.get());
  }
  void TearDown() override {
    // The dialog goes before the school because it was given a raw pointer to it. The script is
    // checked last, when neither can raise a message any more.
    dlg.reset();
    FKoulu.reset();
    SetInteractionService(nullptr);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // A group whose one bar is contact teaching or not, with a course type
  // of Kerroin contact hours per study week (none for 0).
  TRyhma* Ryhma(bool Lahi, int Kerroin) {
    // Names follow the number of groups made so far: R0, then R1. Each call also adds the group to
    // ryhmia, so Avaa shows the dialog for all groups made before it.
    TRyhma* r = FKoulu->CreateRyhma(vakrityyppi::Ryhma, kurssi, QStringLiteral("R%1").arg(ryhmia.Count()), QString());
    TPalkki* p = FKoulu->CreatePalkki(r);
    p->SetIsLahiopetus(Lahi);
    if (Kerroin > 0) {
      TKurssiTyyppi* t = FKoulu->CreateKurssityyppi(QStringLiteral("T%1").arg(Kerroin));
      t->SetLahiopetusPerOv(MakeMurto(Kerroin, 1, true));
      r->SetKurssiTyyppi(t);
    }
    ryhmia.Add(VakriItem(r));
    return r;
  }
  void Avaa(TMurtoLuku Kesto) {
    // Groups and duration are set before Show, because the tests expect the opening unit and text
    // to reflect both.
    dlg->SetRyhmat(&ryhmia);
    dlg->SetKesto(Kesto);
    dlg->Show();
  }

  TInteractionScript FScript;
  std::unique_ptr<TVakriKoulu> FKoulu;
  std::unique_ptr<TMuutaRyhmanKestoDlg> dlg;
  TKurssi* kurssi = nullptr;
  TSafeTList ryhmia;
};

TEST_F(KestoTest, SwitchingTheUnitConvertsAtTheGroupsRate) {
  Ryhma(false, 38);
  Avaa(MakeMurto(2, 1, true));
  EXPECT_EQ(dlg->Tyyppi->ItemIndex(), 0);
  EXPECT_EQ(dlg->Rivi->Text(), QStringLiteral("2"));
  dlg->Tyyppi->SetItemIndex(1);
  // 2 weeks at 38 hours each make 76 hours. Switching back divides by the same rate, and the mode
  // then no longer counts as changed.
  EXPECT_EQ(dlg->Rivi->Text(), QStringLiteral("76"));
  EXPECT_TRUE(dlg->LahiopetusOv());
  EXPECT_TRUE(dlg->MoodiMuuttui());
  dlg->Tyyppi->SetItemIndex(0);
  EXPECT_EQ(dlg->Rivi->Text(), QStringLiteral("2"));
  EXPECT_FALSE(dlg->MoodiMuuttui());
}

TEST_F(KestoTest, RatesEqualInValueAgreeHoweverTheyAreWritten) {
  Ryhma(false, 38);
  TRyhma* toinen = Ryhma(false, 0);
  TKurssiTyyppi* t = FKoulu->CreateKurssityyppi(QStringLiteral("T76/2"));
  // 76/2 and 38/1 differ in numerator and denominator but not in value, so the two groups must
  // still count as agreeing.
  t->SetLahiopetusPerOv(MakeMurto(76, 2, false));
  toinen->SetKurssiTyyppi(t);
  FKoulu->SetOpetustyoViikot(MakeMurto(35, 1, true));  // 38 must come from the types
  Avaa(MakeMurto(2, 1, true));
  // If the school's default were also 38, the next check would pass even when the types were
  // ignored.
  ASSERT_FALSE(MurtoEquals(FKoulu->GetDefaultLaskennallinenPituus(), MakeMurto(38, 1, true)));
  EXPECT_TRUE(MurtoEquals(dlg->LahiopetusKerroin(), MakeMurto(38, 1, true)));
}

TEST_F(KestoTest, GroupsThatDisagreeUseTheSchoolsDefaultLength) {
  Ryhma(false, 3);
  Ryhma(false, 4);
  Avaa(MakeMurto(1, 1, true));
  EXPECT_EQ(dlg->LahiopetusKerroin(), FKoulu->GetDefaultLaskennallinenPituus());
  dlg->Tyyppi->SetItemIndex(1);
  // Rates 3 and 4 conflict, so one week becomes one default length. The text is parsed back to a
  // number, which leaves its written form out of the comparison.
  EXPECT_EQ(StrToMurto(dlg->Rivi->Text()), MurtoMul(FKoulu->GetDefaultLaskennallinenPituus(), MakeMurto(1, 1, true)));
}

TEST_F(KestoTest, ContactTeachingGroupOpensInHoursAndClosesWithoutAQuestion) {
  Ryhma(true, 0);
  Avaa(MakeMurto(10, 1, true));
  EXPECT_EQ(dlg->Tyyppi->ItemIndex(), 1);
  EXPECT_TRUE(dlg->Tyyppi->Enabled());
  // The unit is the one the dialog opened with, so no confirmation is scripted here.
  dlg->Ok->Click();
  EXPECT_EQ(dlg->ModalResult(), mrYes);
  EXPECT_EQ(dlg->Kesto(), MakeMurto(10, 1, true));
}

TEST_F(KestoTest, TypedOrEmptyValuesAreNotConverted) {
  struct {
    const char* Nimi;
    QString Teksti;
    bool Kirjoitettu;
    QString Odotus;
  } tapaukset[] = {{"typed number stays", QStringLiteral("3"), true, QStringLiteral("3")},
                   {"empty stays empty", QString(), false, QString()},
                   {"invalid is emptied", QStringLiteral("x"), false, QString()}};
  Ryhma(false, 38);
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A fresh dialog for each case keeps a key press or a unit change from the previous one out of
    // the result.
    dlg = std::make_unique<TMuutaRyhmanKestoDlg>();
    dlg->SetKoulu(FKoulu.get());
    Avaa(MurtoZero());
    dlg->Rivi->SetText(t.Teksti);
    if (t.Kirjoitettu) {
      QChar k('3');
      // The key press marks the number as typed. Converted at 38 it would read 114 instead of 3.
      dlg->Rivi->OnKeyPress(dlg->Rivi, k);
    }
    dlg->Tyyppi->SetItemIndex(1);
    EXPECT_EQ(dlg->Rivi->Text(), t.Odotus);
    if (t.Odotus.isEmpty()) {
      // Nothing to save: OK closes at once though the unit changed.
      dlg->Ok->Click();
      EXPECT_EQ(dlg->ModalResult(), mrYes);
    }
  }
}

TEST_F(KestoTest, ChangingTheUnitIsConfirmedAndNoKeepsTheDialog) {
  Ryhma(false, 38);
  Avaa(MakeMurto(2, 1, true));
  dlg->Tyyppi->SetItemIndex(1);
  // The returned entry is read after the click, when the dialog has filled in the text and icon of
  // its question.
  auto k = perustiedottest::Vastaa(FScript, QStringLiteral("Ryhmän keston muutos"), 'N');
  dlg->Ok->Click();
  EXPECT_TRUE(k->Teksti.contains(QStringLiteral("opintoviikoista lähiopetustunneiksi")));
  EXPECT_EQ(k->Ikoni, 32515);
  EXPECT_EQ(dlg->ModalResult(), mrNone);
  perustiedottest::Vastaa(FScript, QStringLiteral("Ryhmän keston muutos"), 'Y');
  dlg->Ok->Click();
  EXPECT_EQ(dlg->ModalResult(), mrYes);
}

TEST_F(KestoTest, WithoutAnyRateTheNumberIsKept) {
  // Weeks the server gave as not positive and a default period system
  // without periods: no default length, and the group gives no rate.
  FKoulu->SetOpetustyoViikot(StrToMurto(QStringLiteral("-1")));
  FKoulu->CreateJaksoJarj(QStringLiteral("J"));
  Ryhma(true, 0);
  Avaa(MakeMurto(76, 1, true));
  // Confirms that no rate is left to convert with, so 76 must survive the switch in both
  // directions.
  ASSERT_TRUE(MurtoIsZero(dlg->LahiopetusKerroin()));
  dlg->Tyyppi->SetItemIndex(0);
  EXPECT_EQ(dlg->Rivi->Text(), QStringLiteral("76"));
  dlg->Tyyppi->SetItemIndex(1);
  EXPECT_EQ(dlg->Rivi->Text(), QStringLiteral("76"));
}

TEST_F(KestoTest, ChainedBarsFixTheUnit) {
  TRyhma* r = Ryhma(false, 0);
  TPalkki* a = static_cast<TPalkki*>(VakriOlio(r->Palkit()->Items(0)));
  TPalkki* b = FKoulu->CreatePalkki(r);
  // The chain is linked in both directions by hand, and unlinked again before TearDown destroys
  // the school.
  a->KetjuNext = b;
  b->KetjuPrev = a;
  Avaa(MakeMurto(1, 1, true));
  EXPECT_FALSE(dlg->Tyyppi->Enabled());
  a->KetjuNext = nullptr;
  b->KetjuPrev = nullptr;
}

}  // namespace kestotest
