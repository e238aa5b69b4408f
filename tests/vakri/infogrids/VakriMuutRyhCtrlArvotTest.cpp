/*
 * Checks what single columns of the information grids show for groups, course types and placement
 * types built in an empty in-memory school. The fixture loads the colours and gives the school to
 * the grid; columns whose result depends on the grid's rows or school are added to it, while
 * simpler ones are read on their own. A rule recurs through the tests: a value that is inherited
 * or a default is drawn in clRyhEiKohdeText, and the row's own value in another colour.
 */
#include <gtest/gtest.h>

#include <map>

#include "Utils/SafeStringList.h"
#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlKurssit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlTALajit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace arvosarakkeet_test {

// A duration column whose values the test sets per group.
class TKiinteaKestoSarake : public TCustomRyhmaKestoSarake {
 public:
  // A group missing from the map has the value zero, which the sum treats as a row without a
  // value.
  TMurtoLuku GetMurSisalto(TObject* Olio) override {
    auto i = Arvot.find(Olio);
    return i == Arvot.end() ? MurtoZero() : i->second;
  }
  std::map<TObject*, TMurtoLuku> Arvot;
};

class ArvoSarakeTest : public ryhctrltest::RyhCtrlFixture {
 protected:
  ArvoSarakeTest() {
    LataaVarit(nullptr, true);
    grid->SetKoulu(&koulu);
  }
  // The contact-teaching flag sits on the bar, not on the group, so the group gets one bar to
  // carry it. The running number keeps the names distinct, and the group has no course.
  TRyhma* Ryhma(bool Lahiopetus) {
    TRyhma* g = koulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G%1").arg(++n), QString());
    TPalkki* p = koulu.CreatePalkki(g);
    p->SetIsLahiopetus(Lahiopetus);
    return g;
  }
  TVakriKoulu koulu;
  int n = 0;
};

TEST_F(ArvoSarakeTest, DurationSumCountsHoursWhenContactTeachingGroupsAreTheMajority) {
  auto* s = new TKiinteaKestoSarake;
  grid->AddSarake(s, QStringLiteral("Kesto"), 80);
  // Weekly hours times the week length are hours, as when a group changes
  // between the two measures.
  const TMurtoLuku tunnit = MakeMurto(76, 1, true);
  // The larger side picks the unit, and the other side is converted with the week length. At 38
  // weeks, three groups of 76 h and one of 2 weekly hours give 228 + 2 * 38 = 304 h; one against
  // two gives 76 / 38 + 2 + 2 = 6. Without a week length the smaller side cannot be converted and
  // adds nothing. The last row shows that a tie of one against one also gives weekly hours.
  struct {
    const char* Nimi;
    TMurtoLuku Viikot;  // the school's week length (no period system)
    int Lahi;           // contact-teaching groups of 76 hours
    int Muut;           // other groups of 2 weekly hours
    const char* Summa;
  } tapaukset[] = {
      {"three contact groups and one other at 38 weeks", MakeMurto(38, 1, true), 3, 1, "304 h"},
      {"the others are the majority: weekly hours", MakeMurto(38, 1, true), 1, 2, "6"},
      {"no rows with a value", MakeMurto(38, 1, true), 0, 0, ""},
      // From here on the school has a period system without periods: no week length.
      {"no week length: the others add no hours", MurtoZero(), 3, 1, "228 h"},
      {"no week length, others the majority", MurtoZero(), 1, 1, "2"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The school is shared by the cases and the period system is not removed again, so the cases
    // with a zero week length have to stay last in the table.
    if (MurtoIsZero(t.Viikot) && koulu.JaksoJarjestelmat()->Count() == 0) koulu.CreateJaksoJarj(QStringLiteral("J"));
    koulu.SetOpetustyoViikot(t.Viikot);
    // Rows and values of the previous case would otherwise enter this sum. The groups themselves
    // stay in the school, but only rows of the grid are summed.
    grid->Clear(0);
    s->Arvot.clear();
    for (int i = 0; i < t.Lahi; ++i) {
      TRyhma* g = Ryhma(true);
      s->Arvot[g] = tunnit;
      grid->AddOlio(g);
    }
    for (int i = 0; i < t.Muut; ++i) {
      TRyhma* g = Ryhma(false);
      s->Arvot[g] = MakeMurto(2, 1, true);
      grid->AddOlio(g);
    }
    // A row without a value is not counted on either side.
    grid->AddOlio(Ryhma(false));
    // In the case with no groups the valueless row is the only one, and the sum is then empty
    // text, not 0.
    EXPECT_EQ(s->KestoSumma(), QString::fromUtf8(t.Summa));
  }
}

TEST_F(ArvoSarakeTest, AccountCodeOfCourseTypes) {
  auto* s = new TKurssiTyyppiTiliTunnusSarake;
  grid->AddSarake(s, QStringLiteral("Tili"), 80);
  TKurssiTyyppi* lahi = koulu.CreateKurssityyppi(QStringLiteral("Lähi"));
  lahi->SetSalliOpetus(true);
  // A precondition for the default text: the type must count towards the workload.
  ASSERT_TRUE(lahi->LasketaanTyomaariin());
  // Without a code of its own the type shows a default name in the derived colour; a code that is
  // set replaces both the text and the colour.
  EXPECT_EQ(s->GetInfo(lahi), QStringLiteral("Lähiopetus"));
  EXPECT_EQ(s->TekstiVari(lahi), VakriVarit().clRyhEiKohdeText);
  lahi->SetTiliTunnus(QStringLiteral("4010"));
  EXPECT_EQ(s->GetInfo(lahi), QStringLiteral("4010"));
  EXPECT_EQ(s->TekstiVari(lahi), VakriVarit().clRyhText);
}

// The column's text comes from the course here, so only the colour tells an inherited type from an
// own one. Giving the group the very same type must therefore still change the colour.
TEST_F(ArvoSarakeTest, AGroupsCourseTypeIsFadedUntilTheGroupHasItsOwn) {
  auto* s = new TKurssiTyyppiSarake;
  grid->AddSarake(s, QStringLiteral("Kurssityyppi"), 80);
  TKurssiTyyppi* lahi = koulu.CreateKurssityyppi(QStringLiteral("Lähi"));
  lahi->SetSalliOpetus(true);
  TKurssi* ku = koulu.CreateKurssi(1, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
  ku->SetKurssiTyyppi(lahi);
  TRyhma* g = koulu.CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  koulu.CreatePalkki(g)->SetVvt(MakeMurto(2, 1, true));
  grid->AddOlio(g);
  ASSERT_EQ(s->GetStrSisalto(g), QStringLiteral("Lähi"));
  // The type shown is the course's: the group has none of its own.
  EXPECT_EQ(s->TekstiVari(g), VakriVarit().clRyhEiKohdeText);
  g->SetKurssiTyyppi(lahi);
  EXPECT_EQ(s->TekstiVari(g), VakriVarit().clRyhText);
}

// The flag that stops a group from exceeding its maximum size has no effect while the maximum is
// 0. The column then fades the value and shows a hint saying so. A maximum of 20 removes both, and
// so does clearing the flag, since there is then nothing to explain.
TEST_F(ArvoSarakeTest, SizeLimitFlagWithoutMaximumIsFadedAndExplained) {
  auto* s = new TRyhmaEstaMaxOppLkmYlitysSarake;
  grid->AddSarake(s, QStringLiteral("Estä"), 80);
  TRyhma* g = Ryhma(false);
  g->SetEstaMaxOppLkmYlitys(true);
  EXPECT_EQ(s->GetIntSisalto(g), 1);
  EXPECT_EQ(s->TekstiVari(g), s->DisabledTextColor(g, 60));
  EXPECT_TRUE(s->AlwaysShowHint(g));
  EXPECT_EQ(s->HintText(g), QStringLiteral("Ryhmälle ei ole asetettu maksimikokoa"));
  g->SetMaxOppLkm(20);
  EXPECT_FALSE(s->AlwaysShowHint(g));
  EXPECT_TRUE(s->HintText(g).isEmpty());
  EXPECT_NE(s->TekstiVari(g), s->DisabledTextColor(g, 60));
  g->SetEstaMaxOppLkmYlitys(false);
  g->SetMaxOppLkm(0);
  EXPECT_EQ(s->GetIntSisalto(g), 0);
  EXPECT_FALSE(s->AlwaysShowHint(g)) << "nothing set, nothing to explain";
}

// The group's unit is read first and the course's is the fallback: op from the course in the
// derived colour, then h once the group has its own.
TEST_F(ArvoSarakeTest, UnitOfAGroupWithoutItsOwnComesFromTheCourse) {
  auto* s = new TYksikkoSarake;
  grid->AddSarake(s, QStringLiteral("Yksikkö"), 80);
  TKurssi* c = koulu.CreateKurssi(0, QStringLiteral("MA1"), QStringLiteral("Matikka"), QStringLiteral("MA1"));
  c->SetYksikko(QStringLiteral("op"));
  TRyhma* g = koulu.CreateRyhma(vakrityyppi::Ryhma, c, QStringLiteral("MA1.1"), QString());
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("op"));
  EXPECT_EQ(s->TekstiVari(g), VakriVarit().clRyhEiKohdeText);
  g->SetYksikko(QStringLiteral("h"));
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("h"));
  EXPECT_NE(s->TekstiVari(g), VakriVarit().clRyhEiKohdeText);
}

// Only the flag for other work is on, so the teaching or reservation column would give 1 if it
// read that flag instead of its own. A null row reads as 0.
TEST_F(ArvoSarakeTest, AllowedUseColumnsReadTheirOwnUse) {
  TSalliOpetusSarake opetus;
  TSalliMuuTyoSarake muu;
  TSalliVarausSarake varaus;
  TSijoitusTyyppi* t = koulu.CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
  t->SetSalliOpetus(false);
  t->SetSalliMuuTyo(true);
  t->SetSalliVaraus(false);
  EXPECT_EQ(opetus.GetIntSisalto(t), 0);
  EXPECT_EQ(muu.GetIntSisalto(t), 1);
  EXPECT_EQ(varaus.GetIntSisalto(t), 0);
  EXPECT_EQ(muu.GetIntSisalto(nullptr), 0);
}

TEST_F(ArvoSarakeTest, GroupDatesAndEnrolmentPeriod) {
  TRyhmaAlkaaSarake alkaa;
  TIlmAlkaaEHOPS ilmAlkaa;
  TIlmLoppuuEHOPS ilmLoppuu;
  TRyhma* g = Ryhma(false);
  // The group has a bar but no placement, so there is no start date to show.
  EXPECT_TRUE(alkaa.GetInfo(g).isEmpty()) << "no placement";
  g->SetIlmAlkaaEHOPS(static_cast<int32_t>(EncodeDate(2026, 8, 3)));
  EXPECT_EQ(ilmAlkaa.GetInfo(g), QStringLiteral("03.08.2026"));
  // Only the start was set; the end column must not fall back to it.
  EXPECT_TRUE(ilmLoppuu.GetInfo(g).isEmpty());
  EXPECT_TRUE(ilmAlkaa.GetInfo(nullptr).isEmpty());
}

TEST_F(ArvoSarakeTest, WorkModeColumnMapsChoicesAndOffersThemForOneModeOnly) {
  auto* s = new TTAMoodiSarake;
  grid->AddSarake(s, QStringLiteral("Työn luonne"), 80);
  std::unique_ptr<TSafeStringList> v(new TSafeStringList);
  LisaaTAMoodiVaihtoehdot(v.get());
  ASSERT_EQ(v->Count(), 3);
  EXPECT_EQ(v->Strings(0), QStringLiteral("Sidottu"));
  EXPECT_EQ(v->Strings(1), QStringLiteral("Sitomaton"));
  EXPECT_EQ(v->Strings(2), QStringLiteral("Sääntelemätön"));
  EXPECT_FALSE(s->SalliTyhjaValinta());
  // The typed number is the choice's place in the list, counted from 1, while the stored modes are
  // 1, 2 and 4. The third choice therefore becomes 4, and 0, 4 and text that is no number all
  // become 0.
  const std::pair<const char*, int> koodit[] = {{"1", 1}, {"2", 2}, {"3", 4}, {"0", 0}, {"4", 0}, {"x", 0}};
  for (const auto& k : koodit) {
    SCOPED_TRACE(k.first);
    EXPECT_EQ(s->GetRealIndex(QString::fromLatin1(k.first)), k.second);
  }

  TSijoitusTyyppi* t = koulu.CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("KOK"));
  t->SetSalliVaraus(true);
  t->SetLasketaanLaajuuksiin(true);
  t->SetTAMoodi(0);
  // Without an own mode the school's default shows in the derived colour.
  EXPECT_EQ(s->TekstiVari(t), VakriVarit().clRyhEiKohdeText);
  t->SetTAMoodi(2);
  EXPECT_EQ(s->GetInfo(t), QStringLiteral("Sitomaton"));
  EXPECT_EQ(s->TekstiVari(t), VakriVarit().clRyhText);
  // The type still has mode 2 of its own, but without reservations the value is drawn as disabled,
  // which wins over the colour for own values.
  t->SetSalliVaraus(false);
  EXPECT_EQ(s->TekstiVari(t), s->DisabledTextColor(t, 60));

  // A group whose bars use two modes shows both and offers no choices.
  TRyhma* g = Ryhma(false);
  // Ryhma already made the first bar, so one more is enough for two modes. The names are joined
  // with a slash.
  VakriOlioAs<TPalkki>(g->Palkit(), 0)->SetPalkinTAMoodi(1);
  koulu.CreatePalkki(g)->SetPalkinTAMoodi(2);
  EXPECT_EQ(s->GetInfo(g), QStringLiteral("Sidottu/Sitomaton"));
}

}  // namespace arvosarakkeet_test
