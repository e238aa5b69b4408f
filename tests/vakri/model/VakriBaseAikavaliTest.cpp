// Period systems over a free date range: their one period, its length in
// weeks by the school's default system, captions and common days.
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

int32_t AikavaliPvm(int Y, int M, int D) { return static_cast<int32_t>(EncodeDate(Y, M, D)); }

// Gives each test its own school and builds date ranges beside it that the test itself owns.
// Ranges held in a test's local variables are destroyed before K, so the school pointer inside
// them stays valid as long as they live.
class VakriBaseAikavali : public ::testing::Test {
 protected:
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 100;

  void SetUp() override {
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
  }

  // The dates and skip flags must be set before Init, which builds the single period from them; a
  // setter called later leaves that period as it was until Init runs again.
  std::unique_ptr<TAikavaliJaksoJarj> Aikavali(int32_t Eka, int32_t Vimppa, bool Loput, bool Pyhat) {
    auto jj = std::make_unique<TAikavaliJaksoJarj>();
    jj->SetKoulu(K.get());
    jj->SetEkaPaiva(Eka);
    jj->SetVimppaPaiva(Vimppa);
    jj->SetOhitaViikonloput(Loput);
    jj->SetOhitaArkipyhat(Pyhat);
    jj->Init();
    return jj;
  }
  // Expects a system that has been through Init. It uses EXPECT because a GoogleTest ASSERT cannot
  // stand in a function that returns a value.
  static TJakso* Jakso(const TAikavaliJaksoJarj& JJ) {
    EXPECT_EQ(JJ.Jaksot()->Count(), 1);
    return VakriOlioAs<TJakso>(JJ.Jaksot(), 0);
  }
  // A default system of two periods of 40 days, 8 weeks each, from Alku.
  void OletusJarjestelma(int32_t Alku) {
    // The two periods meet without a gap: Alku to Alku + 39, then Alku + 40 to Alku + 79.
    TJaksoJarj* jj = K->CreateJaksoJarj(QStringLiteral("Jaksot"));
    for (int i = 0; i < 2; ++i) {
      TJakso* j = K->CreateJakso(jj, QString::number(i + 1), Alku + 40 * i, Alku + 40 * i + 39);
      j->SetLaskennallinenPituus(MakeMurto(8, 1, true));
    }
    K->SetDefaultJaksoJarj(jj);
  }
};

TEST_F(VakriBaseAikavali, DaysOfTheRangeAndLengthWithoutPeriodSystems) {
  const int32_t ma = AikavaliPvm(2024, 12, 2);  // the Friday after is a public holiday
  struct Rivi {
    const char* Nimi;
    int32_t Eka, Vimppa;
    bool Loput, Pyhat;
    size_t Paivia;
    int64_t Viikkoja;
  };
  // Both end dates belong to the range, so ma to ma + 13 is 14 days. The expected weeks fit the
  // remaining days divided by seven and rounded to the nearest: 10 days give 1, 13 give 2 and a
  // single day gives 0. A reversed range still has its one period, but with no days in it.
  const Rivi rivit[] = {
      {"two weeks", ma, ma + 13, false, false, 14, 2},
      {"two weeks without weekends", ma, ma + 13, true, false, 10, 1},
      {"without weekends and holidays", ma, ma + 13, true, true, 9, 1},
      {"without holidays", ma, ma + 13, false, true, 13, 2},
      {"one day", ma + 1, ma + 1, false, false, 1, 0},
      {"last before first", ma + 5, ma, false, false, 0, 0},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    auto jj = Aikavali(r.Eka, r.Vimppa, r.Loput, r.Pyhat);
    TJakso* j = Jakso(*jj);
    ASSERT_EQ(j->Paivat().size(), r.Paivia);
    for (int32_t d : j->Paivat()) {
      if (r.Loput) {
        EXPECT_LE(DayOfTheWeek(d), 5);
      }
      if (r.Pyhat) {
        EXPECT_FALSE(IsPyhapaiva(d));
      }
    }
    EXPECT_EQ(j->LaskennallinenPituus(), MakeMurto(r.Viikkoja, 1, true));
    EXPECT_EQ(j->JaksoJarj(), jj.get());
    EXPECT_EQ(j->Koulu(), K.get());
    // Neither the system nor its period is listed in the school.
    EXPECT_EQ(K->Jaksot()->IndexOf(VakriItem(j)), -1);
    EXPECT_EQ(K->JaksoJarjestelmat()->IndexOf(VakriItem(jj.get())), -1);
  }
}

TEST_F(VakriBaseAikavali, LengthCountsDefaultPeriodsCoveredOverHalf) {
  const int32_t a = AikavaliPvm(2024, 8, 1);
  OletusJarjestelma(a);
  struct Rivi {
    const char* Nimi;
    int32_t Eka, Vimppa;
    int64_t Viikkoja;
  };
  // A default period adds its full 8 weeks or nothing. From a + 15 to a + 49 the range covers 25
  // of the first 40 days and 10 of the second, so only the first counts. Twenty days is exactly
  // half and gives 0, while 21 days gives 8. The last row is 21 days long but touches no period,
  // so it gives 0 and not three calendar weeks.
  const Rivi rivit[] = {
      {"25 of the first, 10 of the second", a + 15, a + 49, 8},
      {"exactly half of the first", a + 20, a + 39, 0},
      {"just over half of the first", a + 19, a + 39, 8},
      {"both in full", a, a + 79, 16},
      {"past both", a + 100, a + 120, 0},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    auto jj = Aikavali(r.Eka, r.Vimppa, false, false);
    EXPECT_EQ(Jakso(*jj)->LaskennallinenPituus(), MakeMurto(r.Viikkoja, 1, true));
  }
}

TEST_F(VakriBaseAikavali, CaptionsAndStoredDates) {
  struct Rivi {
    const char* Nimi;
    int32_t Eka, Vimppa;
    const char* Caption;
  };
  // Whatever month or year the two dates share is written once, after the last date; a single day
  // is written as one date without a dash.
  const Rivi rivit[] = {
      {"one date", AikavaliPvm(2025, 6, 2), AikavaliPvm(2025, 6, 2), "02.06.2025"},
      {"one month", AikavaliPvm(2025, 6, 2), AikavaliPvm(2025, 6, 6), "02. - 06.06.2025"},
      {"one year", AikavaliPvm(2025, 5, 2), AikavaliPvm(2025, 6, 6), "02.05. - 06.06.2025"},
      {"two years", AikavaliPvm(2024, 12, 30), AikavaliPvm(2025, 1, 2), "30.12.2024 - 02.01.2025"},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    auto jj = Aikavali(r.Eka, r.Vimppa, false, false);
    EXPECT_EQ(jj->PvmCaption(), QString::fromUtf8(r.Caption));
    EXPECT_EQ(jj->Nimi(), QString::fromUtf8(r.Caption));
  }

  // Without stored dates the system reads its period's first and last day;
  // with none at all the caption is empty.
  auto jj = Aikavali(AikavaliPvm(2025, 6, 2), AikavaliPvm(2025, 6, 8), true, false);
  // Zero means that no date is stored. Init is not run again, so the period keeps its days, and
  // the last one is Friday the 6th because the weekend of the 7th and 8th was skipped.
  jj->SetEkaPaiva(0);
  jj->SetVimppaPaiva(0);
  EXPECT_EQ(jj->EkaPaiva(), AikavaliPvm(2025, 6, 2));
  EXPECT_EQ(jj->VimppaPaiva(), AikavaliPvm(2025, 6, 6));
  TAikavaliJaksoJarj tyhja;
  EXPECT_EQ(tyhja.EkaPaiva(), 0);
  EXPECT_EQ(tyhja.PvmCaption(), QString());
}

TEST_F(VakriBaseAikavali, SameDatesAndIdentity) {
  const int32_t ma = AikavaliPvm(2025, 6, 2);
  auto jj = Aikavali(ma, ma + 6, true, false);
  // The arguments follow the order of the helper above. Each of the four failing calls changes
  // just one of them, so every argument is shown to matter.
  EXPECT_TRUE(jj->SamatPaivat(ma, ma + 6, true, false));
  EXPECT_FALSE(jj->SamatPaivat(ma, ma + 6, false, false));
  EXPECT_FALSE(jj->SamatPaivat(ma, ma + 6, true, true));
  EXPECT_FALSE(jj->SamatPaivat(ma + 1, ma + 6, true, false));
  EXPECT_FALSE(jj->SamatPaivat(ma, ma + 5, true, false));
  auto sama = Aikavali(ma, ma + 6, true, false);
  // With or without the holiday flag this week has the same five days, yet the systems are not
  // identical: the settings are compared, not only the resulting days.
  auto muu = Aikavali(ma, ma + 6, true, true);
  EXPECT_TRUE(jj->Identtinen(sama.get()));
  EXPECT_FALSE(jj->Identtinen(muu.get()));
  EXPECT_FALSE(jj->Identtinen(nullptr));

  // The school hands out its last system again while the request is the
  // same, and a new one otherwise.
  TAikavaliJaksoJarj* a = K->GetAikavaliJaksoJarj(ma, ma + 6, QStringLiteral("1010"));
  // Equal arguments must give back the same pointer. The next request differs only in the last
  // character of the text, and a is not used after it.
  EXPECT_EQ(K->GetAikavaliJaksoJarj(ma, ma + 6, QStringLiteral("1010")), a);
  TAikavaliJaksoJarj* b = K->GetAikavaliJaksoJarj(ma, ma + 6, QStringLiteral("1011"));
  EXPECT_TRUE(b->OhitaArkipyhat());
  EXPECT_TRUE(b->OhitaViikonloput());
  EXPECT_EQ(Jakso(*b)->Paivat().size(), 5u);
}

TEST_F(VakriBaseAikavali, CommonDays) {
  const int32_t ma = AikavaliPvm(2024, 12, 2);
  const int32_t la = ma + 5, pe = ma + 4;  // Friday 6.12. is a public holiday
  auto kaikki = Aikavali(ma, ma + 13, false, false);
  auto arki = Aikavali(ma, ma + 13, true, false);
  auto tyo = Aikavali(ma, ma + 13, true, true);
  struct Rivi {
    const char* Nimi;
    const TAikavaliJaksoJarj* JJ;
    TPvmArray Paivat;
    int32_t Yhteisia;
  };
  // In the weekend row the holiday pe still counts, because arki skips weekends only, leaving ma,
  // pe and ma + 7. For tyo the same holiday drops out, leaving ma and ma + 7. The day ma + 14 is
  // the first one past the end.
  const Rivi rivit[] = {
      {"empty", kaikki.get(), {}, 0},
      {"all inside, weekdays not looked at", kaikki.get(), {ma, pe, la, ma + 13}, 4},
      {"before and after left out", kaikki.get(), {ma - 3, ma, ma + 1, ma + 14, ma + 20}, 2},
      {"weekends skipped", arki.get(), {ma, pe, la, la + 1, ma + 7}, 3},
      {"holidays skipped", tyo.get(), {ma, pe, la, ma + 7}, 2},
      {"nothing inside", tyo.get(), {ma - 7, ma + 30}, 0},
  };
  for (const Rivi& r : rivit) {
    SCOPED_TRACE(r.Nimi);
    EXPECT_EQ(r.JJ->YhteisiaPaivia(r.Paivat), r.Yhteisia);
  }
}

TEST_F(VakriBaseAikavali, InitAgainReplacesThePeriodAndLeavesTheSchoolAlone) {
  const int32_t ma = AikavaliPvm(2025, 6, 2);
  // The school's own dates lie 100 days outside the range, so a range that pulled them to its own
  // ends would be noticed.
  K->SetEkaPaiva(ma - 100);
  K->SetVikaPaiva(ma + 100);
  auto jj = Aikavali(ma, ma + 6, false, false);
  EXPECT_EQ(K->EkaPaiva(), ma - 100);
  EXPECT_EQ(K->VikaPaiva(), ma + 100);
  jj->SetVimppaPaiva(ma + 2);
  jj->Init();
  // From ma to ma + 2 is three days. The helper also checks that there is still one period, so the
  // second Init has not added another beside the old one.
  EXPECT_EQ(Jakso(*jj)->Paivat().size(), 3u);
  EXPECT_EQ(jj->Loppuu(), ma + 2);
}

}  // namespace
