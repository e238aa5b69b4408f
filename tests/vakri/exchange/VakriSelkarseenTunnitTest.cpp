/*
 * Checks how hours are written as text and how TTyomaaratSelkarseenTiedot turns sums in minutes
 * into figures and table cells. The sums come from a calculator whose columns are found by
 * identifier: some tests fill it by hand with Rivi, others take it from the silent computation for
 * a lesson in the school. Populate then does the work, and its argument decides whether the plan,
 * the year and the overtime are included. The figures stay in minutes, while the cells in
 * LasTunMulti and RyhmatMulti are texts of hours and percentages.
 */
#include "vakri/exchange/VakriSelkarseenTunnit.h"

#include "vakri/exchange/VakriCliPrint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Utils/SafeStringList.h"
#include "record/multi.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"

namespace {

// TyomaaraTunnit takes minutes and writes hours with hundredths, padded to two digits: 61 / 60 =
// 1.0167 becomes "01,02", and the sign goes before the padding. DecimalCommaText takes the number
// as it is and does not pad. Zero is an empty text in both.
TEST(TyomaaraTekstit, DecimalHoursAndTwoDecimals) {
  const struct {
    int32_t Minuutit;
    const char* Teksti;
  } tunnit[] = {{90, "01,50"}, {61, "01,02"}, {-30, "-00,50"}, {0, ""}, {600, "10,00"}};
  // A null QString equals an empty one, so the zero case holds for either.
  for (const auto& t : tunnit) EXPECT_EQ(TyomaaraTunnit(t.Minuutit), QString::fromUtf8(t.Teksti)) << t.Minuutit;
  const struct {
    double Arvo;
    const char* Teksti;
  } desimaalit[] = {{7.5, "7,50"}, {25, "25,00"}, {0, ""}, {-1.25, "-1,25"}, {100.0 / 3, "33,33"}};
  for (const auto& d : desimaalit) EXPECT_EQ(DecimalCommaText(d.Arvo), QString::fromUtf8(d.Teksti)) << d.Arvo;
}

class TyomaaraTiedotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ope = static_cast<TOpettaja*>(S.Ope[0]);
    // 38 teaching weeks are the divisor of the weekly hours in column 8.
    Ope->SetOpetustyoViikot(MakeMurto(38, 1, true));
    // Rivi looks the columns up by these identifiers without a null check, so they must exist
    // before the first row is added.
    for (const char* t : {"yhteensa", "opetus", "muutyo"})
      Jako.CreateColumn(new TCustomSummaColumn(), QString(), QString::fromLatin1(t), -1);
  }
  // All amounts are minutes. Teaching is derived as the total less the other work, so the three
  // columns of a row always agree: 3420 with 570 of other work leaves 2850.
  void Rivi(const QString& Tunniste, double Yhteensa, double MuuTyo) {
    Jako.ColumnByTunniste(QStringLiteral("yhteensa"))->Add(Tunniste, Yhteensa);
    Jako.ColumnByTunniste(QStringLiteral("opetus"))->Add(Tunniste, Yhteensa - MuuTyo);
    Jako.ColumnByTunniste(QStringLiteral("muutyo"))->Add(Tunniste, MuuTyo);
  }
  // Rows are numbered from 1, so the loop runs up to and including Count().
  static QStringList Sarake(const TCustomMulti& M) {
    QStringList l;
    for (int i = 1; i <= M.Count(); ++i) l << M.GetRiviText(i);
    return l;
  }

  SijoitusKoulu S;
  TOpettaja* Ope = nullptr;
  TCustomSummaLaskija Jako;
};

// Lessons without an identifier count under " "; an identifier of two
// parts fills the first two cells; shares of the actual total.
TEST_F(TyomaaraTiedotTest, BillingIdentifierRows) {
  Jako.SetHuomioiTyhjat(true);
  Rivi(QStringLiteral(" "), 1140, 0);
  // A no-break space separates the two parts of the identifier; they end up in columns 0 and 1.
  Rivi(QStringLiteral("KP1") + QChar(0x00A0) + QStringLiteral("T1"), 3420, 570);
  TTyomaaratSelkarseenTiedot t(S.K, Ope, nullptr, nullptr, &Jako, nullptr);
  ASSERT_TRUE(t.Populate(false));
  // 1140 + 3420 minutes.
  EXPECT_EQ(t.Toteutunut.Yhteensa, 4560);
  EXPECT_EQ(Sarake(*t.LasTunMulti[0]), (QStringList{QStringLiteral(" "), QStringLiteral("KP1")}));
  EXPECT_EQ(Sarake(*t.LasTunMulti[1]), (QStringList{QString(), QStringLiteral("T1")}));
  // The hour figures begin at column 5, so columns 2 to 4 are empty for both rows.
  for (int c = 2; c < 5; ++c) EXPECT_EQ(Sarake(*t.LasTunMulti[static_cast<size_t>(c)]), (QStringList{QString(), QString()}));
  // 1140 / 60 = 19 and 3420 / 60 = 57 hours.
  EXPECT_EQ(Sarake(*t.LasTunMulti[5]), (QStringList{QStringLiteral("19,00"), QStringLiteral("57,00")}));
  // 570 / 60 = 9.5 hours; a row with no other work gets an empty cell instead of zeros.
  EXPECT_EQ(Sarake(*t.LasTunMulti[7]), (QStringList{QString(), QStringLiteral("09,50")}));
  // 1140 min / 60 / 38 weeks = 0.5 h a week; 25 % and 75 % of the total.
  EXPECT_EQ(Sarake(*t.LasTunMulti[8]), (QStringList{QStringLiteral("0,50"), QStringLiteral("1,50")}));
  // 1140 / 4560 and 3420 / 4560 as percentages.
  EXPECT_EQ(Sarake(*t.LasTunMulti[9]), (QStringList{QStringLiteral("25,00"), QStringLiteral("75,00")}));
  // The date-range transfer leaves the plan, the year and the overtime out.
  EXPECT_EQ(t.Suunniteltu.Yhteensa, 0);
  EXPECT_EQ(t.Vuotuoinen.Yhteensa, 0);
  EXPECT_EQ(t.Ylitunnit.Yhteensa, 0);
  EXPECT_EQ(TyomaaraTunnit(t.Suunniteltu.Yhteensa), QString());
}

// The same 6000 actual minutes are set against a target of 4800 in every case; only the teacher's
// employment type and the argument of Populate vary. Overtime arises only for type 0 with the plan
// included: 6000 - 4200 = 1800 minutes.
TEST_F(TyomaaraTiedotTest, PlanYearAndOvertime) {
  Rivi(QStringLiteral(" "), 6000, 600);
  TTavoiteTuntimaaraJako* tavoite = Ope->Tuntimaara()->TavoiteSellaan();
  tavoite->SetYhteensa(4800);
  tavoite->SetMuuTyo(1200);
  TTuntimaaraJako huojennus;
  huojennus.SetYhteensa(600);
  huojennus.SetMuuTyo(600);
  struct {
    const char* Nimi;
    int32_t Tyosuhde;
    bool Suunnitelma;
    int32_t Ylitunnit;
  } tapaukset[] = {
      {"teaching duty, work plan", 0, true, 6000 - 4200},
      {"total working time", 2, true, 0},
      {"date range", 0, false, 0},
  };
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    // The teacher is shared by the cases, so each one overwrites the type left by the one before,
    // ahead of Populate.
    Ope->SetTyosuhde(c.Tyosuhde);
    TTyomaaratSelkarseenTiedot t(S.K, Ope, &huojennus, nullptr, &Jako, nullptr);
    ASSERT_TRUE(t.Populate(c.Suunnitelma));
    EXPECT_EQ(t.Suunniteltu.Yhteensa, c.Suunnitelma ? 4800 : 0);
    // 4800 in total less 1200 of other work.
    EXPECT_EQ(t.Suunniteltu.Opetus, c.Suunnitelma ? 3600 : 0);
    // Reliefs of 600 minutes of other work lower the year by ten hours.
    EXPECT_EQ(t.Vuotuoinen.Yhteensa, c.Suunnitelma ? 4200 : 0);
    // The relief is all other work: 1200 - 600 = 600, while teaching keeps its 3600.
    EXPECT_EQ(t.Vuotuoinen.MuuTyo, c.Suunnitelma ? 600 : 0);
    EXPECT_EQ(t.Vuotuoinen.Opetus, c.Suunnitelma ? 3600 : 0);
    EXPECT_EQ(t.Toteutunut.Yhteensa, 6000);
    EXPECT_EQ(t.Ylitunnit.Yhteensa, c.Ylitunnit);
  }
}

// Zero teaching weeks or an actual total of zero give empty texts.
TEST_F(TyomaaraTiedotTest, NothingToDivideByGivesEmptyTexts) {
  // The row exists although its minutes are zero, so Populate succeeds and only the divided cells
  // are empty.
  Rivi(QStringLiteral(" "), 0, 0);
  // Weeks with no denominator count as zero weeks.
  Ope->SetOpetustyoViikot(MakeMurto(5, 0, false));
  TTyomaaratSelkarseenTiedot t(S.K, Ope, nullptr, nullptr, &Jako, nullptr);
  ASSERT_TRUE(t.Populate(true));
  EXPECT_EQ(t.LasTunMulti[8]->GetRiviText(1), QString());
  EXPECT_EQ(t.LasTunMulti[9]->GetRiviText(1), QString());
  // Without a teacher, or without the calculator of sums, Populate returns false.
  TTyomaaratSelkarseenTiedot ilman(S.K, nullptr, nullptr, nullptr, &Jako, nullptr);
  EXPECT_FALSE(ilman.Populate(true));
  TTyomaaratSelkarseenTiedot ilmanJakoa(S.K, Ope, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(ilmanJakoa.Populate(true));
}

// The silent computation gives the figures of a teacher's lessons; lessons
// without an identifier count under " ".
TEST_F(TyomaaraTiedotTest, TheSilentComputationFeedsTheFigures) {
  S.K->SetDefaultJaksoJarj(S.JJ);
  TPalkki* p = S.Ryhmat[0]->CreatePalkki();
  p->SetVvt(SkMurto(2));
  p->SetJakso(S.J1);
  p->AddResurssi(S.Ope[0]);
  // The edits to the lesson are handled before the computation reads the school.
  S.K->HandleChanges();
  auto* s = new TVakriLaskutunniteetSelkarseenSiirto();
  s->SetKoulu(S.K);
  s->SetJaksoJarj(S.JJ);
  s->Hae(Ope);
  ASSERT_TRUE(s->TyomaaraJako());
  ASSERT_EQ(s->TyomaaraJako()->Names()->Count(), 1);
  EXPECT_EQ(s->TyomaaraJako()->Names()->Strings(0), QStringLiteral(" "));
  EXPECT_EQ(s->TyomaaraRivit()->Count(), 1);
  TTyomaaratSelkarseenTiedot t(S.K, Ope, s->Huojennukset(), s->TASummaLaskija(), s->TyomaaraJako(),
                               s->TyomaaraRivit());
  ASSERT_TRUE(t.Populate(false));
  EXPECT_GT(t.Toteutunut.Yhteensa, 0);
  // The lesson brings teaching only, so the total and the teaching are the same.
  EXPECT_EQ(t.Toteutunut.Yhteensa, t.Toteutunut.Opetus);
  EXPECT_EQ(t.RyhmatMulti[0]->Count(), 1);
  EXPECT_EQ(t.LasTunMulti[0]->GetRiviText(1), QStringLiteral(" "));
  // A single lesson makes up the whole total.
  EXPECT_EQ(t.RyhmatMulti[9]->GetRiviText(1), QStringLiteral("100,00"));
  // Fetching with no teacher drops the previous results: the calculator becomes null and the rows
  // are emptied. The figures in t are therefore checked before this call.
  s->Hae(nullptr);
  EXPECT_EQ(s->TyomaaraJako(), nullptr);
  EXPECT_EQ(s->TyomaaraRivit()->Count(), 0);
  s->Close();
}

// The work-plan date leaves out a lesson not valid on it, in the stored
// figures as in the preview; without a date both lessons count.
TEST_F(TyomaaraTiedotTest, TheWorkPlanDateLeavesOutLessonsNotValidOnIt) {
  S.K->SetDefaultJaksoJarj(S.JJ);
  TPalkki* voimassa = S.Ryhmat[0]->CreatePalkki();
  voimassa->SetVvt(SkMurto(2));
  voimassa->SetJakso(S.J1);
  voimassa->AddResurssi(S.Ope[0]);
  TPalkki* paattynyt = S.Ryhmat[1]->CreatePalkki();
  paattynyt->SetVvt(SkMurto(3));
  paattynyt->SetJakso(S.J1);
  paattynyt->AddResurssi(S.Ope[0]);
  const int32_t pvm = S.J1->JaksoAlkaa() + 10;
  // The validity ends the day before the date used below, so this lesson falls out by a single
  // day.
  paattynyt->SetVoimassaoloLop(pvm - 1);
  S.K->HandleChanges();
  // A missing calculator gives -1, which cannot be mistaken for a sum of zero.
  auto yhteensa = [](TCustomSummaLaskija* L) {
    return L ? L->ColumnByTunniste(QStringLiteral("yhteensa"))->Yhteensa() : -1.0;
  };
  double molemmat = 0;
  // 0 stands for no date. That pass must come first, because the second compares its total with
  // the one stored in molemmat.
  for (const int32_t paiva : {0, pvm}) {
    SCOPED_TRACE(paiva);
    auto* s = new TVakriLaskutunniteetSelkarseenSiirto();
    s->SetKoulu(S.K);
    s->SetJaksoJarj(S.JJ);
    s->SetVoimassaoloPvm(paiva);
    s->Hae(Ope);
    TTyomaaratSelkarseenTiedot t(S.K, Ope, s->Huojennukset(), s->TASummaLaskija(), s->TyomaaraJako(),
                                 s->TyomaaraRivit());
    ASSERT_TRUE(t.Populate(true));
    EXPECT_EQ(t.RyhmatMulti[0]->Count(), paiva == 0 ? 2 : 1);
    // The preview reads its settings the same way before it computes.
    auto* esikatselu = new TVakriLaskutunniteetSelkarseenTuloste();
    esikatselu->SetKoulu(S.K);
    esikatselu->SetJaksoJarj(S.JJ);
    esikatselu->SetVoimassaoloPvm(paiva);
    esikatselu->LueValintaLomake();
    esikatselu->AlustaJaksot();
    // The preview's sum is a double, so it is rounded to whole minutes before it is compared with
    // the stored figure.
    std::unique_ptr<TCustomSummaLaskija> nakyva = esikatselu->LaskeLaskutunnisteTunnit(Ope, nullptr);
    EXPECT_EQ(t.Toteutunut.Yhteensa, static_cast<int32_t>(std::lround(yhteensa(nakyva.get()))));
    // The lessons have 2 and 3 weekly hours, hence the share 2 / 5; the tolerance of one minute
    // covers rounding.
    if (paiva == 0)
      molemmat = t.Toteutunut.Yhteensa;
    else
      // Two of the five weekly hours remain.
      EXPECT_NEAR(t.Toteutunut.Yhteensa, molemmat * 2 / 5, 1);
    esikatselu->Close();
    s->Close();
  }
  // If both passes gave zero, the comparisons above would hold without proving anything.
  EXPECT_GT(molemmat, 0);
}

}  // namespace
