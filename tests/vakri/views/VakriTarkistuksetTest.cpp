/*
 * Tests the questions and notices that come up before group choices are stored: overlapping
 * placements, maximum size, a locked group and the way of mass editing. A check opens its dialog
 * modally and returns the verdict, so a test first queues the answer in FScript and then calls the
 * check. The question switches are shared settings outside the fixture, which is why the fixture
 * puts them back around the tests.
 */
#include "vakri/views/VakriTarkistukset.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/OptionReq.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "support/Restore.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"

namespace {

TOptionRequForm& Kysymys(TCustomForm& Form) {
  auto* r = dynamic_cast<TOptionRequForm*>(&Form);
  EXPECT_NE(r, nullptr);
  return *r;
}

// Leftover answers are caught in the destructor, so a test that queues an answer to a question
// that never comes fails without checking this itself.
struct VakriTarkistuksetTest : ::testing::Test {
  VakriTarkistuksetTest() {
    AlustaAsetukset();
    // Objects created through FKoulu get their index here, 1, 2, 3 and so on in order of creation.
    FKoulu.OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(FSeuraava++); };
  }
  ~VakriTarkistuksetTest() override {
    AlustaAsetukset();
    // Tests here end with these two switched off, and they outlive the fixture, so they are set
    // back for the next test.
    KysyPaallekkaisyydet() = true;
    VainIdenttisetMassana() = true;
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // Answers the next question: Yes/OK or No, the first box ticked or not;
  // the message is handed to Viesti.
  void Vastaa(const QString& Otsikko, bool Kylla, bool Rasti = false, QString* Viesti = nullptr) {
    // The answer runs after Vastaa has returned, so its arguments are captured by value. Viesti is
    // copied as a pointer: the caller's string must still exist when the dialog opens.
    FScript.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      TOptionRequForm& r = Kysymys(Form);
      if (Viesti) *Viesti = r.Viesti->Text();
      if (r.BoxCount() > 0) dynamic_cast<TCheckBox*>(r.Box(0))->SetChecked(Rasti);
      // A notice without a visible Yes button is closed with OK, whatever Kylla says.
      if (r.Yes && r.Yes->Visible())
        (Kylla ? r.Yes : r.No)->Click();
      else
        r.Ok->Click();
      return r.ModalResult();
    });
  }
  TVakriKoulu FKoulu;
  uint32_t FSeuraava = 1;
  TInteractionScript FScript;
  // Each login to a school shows the exam weeks again.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
};

TEST_F(VakriTarkistuksetTest, OverlapQuestionListsTenAndCountsTheRest) {
  struct TTapaus {
    int Lkm;
    bool Lisarivi;
  };
  for (const TTapaus t : {TTapaus{10, false}, TTapaus{11, true}}) {
    SCOPED_TRACE(t.Lkm);
    QStringList tekstit;
    for (int i = 1; i <= t.Lkm; ++i) tekstit << QStringLiteral("Päällekkäin %1").arg(i);
    QString viesti;
    Vastaa(QStringLiteral("Sallitaanko sijoitusten päällekkäisyydet?"), false, false, &viesti);
    EXPECT_FALSE(KysyPaallekkaisyydet(tekstit));
    const QStringList rivit = viesti.split(QStringLiteral("\r\n"));
    EXPECT_EQ(rivit.first(), QStringLiteral("Ryhmävalinta aiheuttaa päällekkäisyyksiä sijoittelussa:"));
    EXPECT_TRUE(viesti.contains(QStringLiteral("Päällekkäin 10")));
    EXPECT_FALSE(viesti.contains(QStringLiteral("Päällekkäin 11")));
    // Comparing the two truth values also checks that the remainder row is absent when exactly ten
    // overlaps are given.
    EXPECT_EQ(rivit.last() == QStringLiteral("... ja 1 muuta"), t.Lisarivi) << viesti.toStdString();
    EXPECT_EQ(rivit.size(), 1 + 10 + (t.Lisarivi ? 1 : 0));
  }
}

// The order of the answers matters: the switch must still be on for the next question to come, so
// the answer that turns it off is last.
TEST_F(VakriTarkistuksetTest, OnlyYesWithTheBoxTickedSwitchesTheOverlapQuestionOff) {
  const QStringList yksi{QStringLiteral("Ope päällekkäin")};
  Vastaa(QStringLiteral("Sallitaanko"), false, true);
  EXPECT_FALSE(KysyPaallekkaisyydet(yksi));
  EXPECT_TRUE(KysyPaallekkaisyydet());
  Vastaa(QStringLiteral("Sallitaanko"), true, false);
  EXPECT_TRUE(KysyPaallekkaisyydet(yksi));
  EXPECT_TRUE(KysyPaallekkaisyydet());
  Vastaa(QStringLiteral("Sallitaanko"), true, true);
  EXPECT_TRUE(KysyPaallekkaisyydet(yksi));
  EXPECT_FALSE(KysyPaallekkaisyydet());
  // From now on nothing is checked or asked.
  TRyhma* g = FKoulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  EXPECT_TRUE(TarkistaRyhmaValinnat(g, {}));
}

TEST_F(VakriTarkistuksetTest, StudentsAlreadyInTheGroupAskNothing) {
  TRyhma* g = FKoulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  TResurssi* s = FKoulu.CreateResurssi(vakrityyppi::Oppilas, 1, QStringLiteral("s1"), QStringLiteral("Opp"),
                                       QString(), QString(), QString(), QString(), QString());
  g->AddOppResurssi(s);
  FKoulu.HandleChanges();
  EXPECT_TRUE(TarkistaRyhmaValinnat(g, {s}));
  EXPECT_TRUE(TarkistaRyhmaValinnat(nullptr, {s}));
}

// The question needs both a count above the maximum and growth: 21 against 20 with 10 before asks,
// 22 with 22 before does not. A maximum of 0 means no limit, and a current count of -1 makes the
// check use the group's own count.
TEST_F(VakriTarkistuksetTest, MaximumSizeAsksOnlyWhenTheCountGrowsPastIt) {
  TRyhma* g = FKoulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  FKoulu.HandleChanges();
  struct TTapaus {
    int Max, Valinnat, Nykyinen;
    bool Kysyy, Kylla;
  };
  const TTapaus tapaukset[] = {
      {0, 500, 0, false, false},   // no maximum
      {20, 21, 10, true, false},   // past it, answered No
      {20, 21, 10, true, true},    // past it, answered Yes
      {20, 22, 22, false, false},  // both past it, but no growth
      {20, 20, 0, false, false},   // at it
      {20, 21, -1, true, true},    // the group's own count (0)
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Valinnat * 100 + t.Nykyinen);
    g->SetMaxOppLkm(t.Max);
    QString viesti;
    if (t.Kysyy) Vastaa(QStringLiteral("Valintojen tallennus"), t.Kylla, false, &viesti);
    EXPECT_EQ(TarkistaRyhmanMaksimikoko(g, t.Valinnat, t.Nykyinen), !t.Kysyy || t.Kylla);
    if (t.Kysyy) {
      // The 20 is written into the expected text because the asking rows share that maximum; an
      // asking row with another maximum needs its own text.
      EXPECT_EQ(viesti, QStringLiteral("Ryhmässä (%1) on %2 valintaa, vaikka ryhmän maksimikoko on 20.\r\n"
                                       "Tallennetaanko valinnat?")
                            .arg(g->Caption())
                            .arg(t.Valinnat));
    }
  }
  EXPECT_TRUE(TarkistaRyhmanMaksimikoko(nullptr, 100, 0));
}

TEST_F(VakriTarkistuksetTest, LockedGroupIsRefusedWithANotice) {
  TRyhma* g = FKoulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  EXPECT_TRUE(TarkistaRyhmaLukittu(nullptr));
  EXPECT_TRUE(TarkistaRyhmaLukittu(g));
  g->SetLukittu(true);
  QString viesti;
  Vastaa(QStringLiteral("Valintojen tallennus"), true, false, &viesti);
  EXPECT_FALSE(TarkistaRyhmaLukittu(g));
  EXPECT_EQ(viesti, QStringLiteral("Valintaa ei voitu tallentaa, koska ryhmä on lukittu."));
}

TEST_F(VakriTarkistuksetTest, MassEditChoiceIsAskedOncePerFlag) {
  bool kysy = false;
  EXPECT_TRUE(KysyMassamuokkausTapa(kysy));  // nothing asked
  kysy = true;
  FScript.ExpectModal(QStringLiteral("Huomautus"), [](TCustomForm& Form) {
    TOptionRequForm& r = Kysymys(Form);
    EXPECT_EQ(r.BoxCount(), 2);
    dynamic_cast<TRadioButton*>(r.Box(1))->SetChecked(true);
    r.Ok->Click();
    return r.ModalResult();
  });
  // The flag goes in by reference and comes back false, so a caller that passes the same flag
  // again is not asked twice.
  EXPECT_TRUE(KysyMassamuokkausTapa(kysy));
  EXPECT_FALSE(kysy);
  EXPECT_FALSE(VainIdenttisetMassana());
  kysy = true;
  FScript.ExpectModal(QStringLiteral("Huomautus"), [](TCustomForm& Form) {
    TOptionRequForm& r = Kysymys(Form);
    r.Ok->Click();
    return r.ModalResult();
  });
  // Pressing OK without touching the choices gives true although the previous answer left false:
  // the dialog does not start from the last answer.
  KysyMassamuokkausTapa(kysy);
  EXPECT_TRUE(VainIdenttisetMassana());
}

}  // namespace
