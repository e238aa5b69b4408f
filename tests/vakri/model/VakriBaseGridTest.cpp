/*
 * Checks how a school's lesson grid turns minutes, weekdays and slots into weekly hours, columns,
 * captions and placement possibilities. The fixture makes a fresh school per test and puts slots
 * into days and days into grids, with times in minutes from midnight, so 495 is 08:15. Tests keep
 * raw pointers to what the school creates and do not delete them. Settings left empty on a grid
 * are read from the school, so some tests write to both. The week start is shared by the whole
 * program, so tests that change it put 1 back before they end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"

namespace {

// A school with grids built the way the database reader builds them.
class SijGridTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 100;

  // Whenever the school calls this hook, the object gets the next index from 100 upward, so no two
  // calls hand out the same one.
  void SetUp() override {
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
  }

  // The times are set before the sorted insert, which can order the slot only by values it already
  // has.
  TSijGridTunti* Tunti(TSijGridPaiva* d, int alkaa, int kesto) {
    TSijGridTunti* t = K->CreateSijGridTunti(QString());
    t->SetAlkaa(alkaa);
    t->SetKesto(kesto);
    d->Tunnit()->SortAdd(VakriItem(t));
    return t;
  }
  // The pair is linked in both directions: BaseTunti is asked of the alternative and AltCaption of
  // the base slot. The alternative is also an ordinary entry in the day's list, which is why a
  // count of all slots includes it.
  TSijGridTunti* Alt(TSijGridPaiva* d, TSijGridTunti* emo, int alkaa, int kesto) {
    TSijGridTunti* t = Tunti(d, alkaa, kesto);
    t->SetAltEmo(emo);
    emo->SetAltTunti(t);
    return t;
  }
  // 08:15-09:00, 09:00-09:45, alternative 09:30-10:15 of the second,
  // break, 10:00-10:45 ... last 15:00-15:45.
  TSijGridPaiva* Paiva() {
    TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
    Tunti(d, 495, 45);
    TSijGridTunti* toinen = Tunti(d, 540, 45);
    Alt(d, toinen, 570, 45);
    Tunti(d, 600, 45);
    Tunti(d, 900, 45);
    return d;
  }
  TSijGrid* Viikko(int paivia, const QString& nimi = QString()) {
    TSijGrid* g = K->CreateSijGrid(nimi);
    for (int i = 0; i < paivia; ++i) g->Paivat()->Add(VakriItem(Paiva()));
    return g;
  }
};

// Cross multiplication lets an unreduced fraction match: 90/45 against 2/1 gives 90 * 1 == 2 * 45.
// Both denominators must be non-zero, since 0/0 would equal anything.
bool SijGridSamaMurto(TMurtoLuku a, TMurtoLuku b) { return MurtoNumerator(a) * MurtoDenominator(b) == MurtoNumerator(b) * MurtoDenominator(a); }

TEST_F(SijGridTest, MinutesToWeeklyHoursByThresholdsAndPauses) {
  TSijGrid* g = Viikko(1);
  g->SetKestoArray({45, 75, 90});
  g->SetPauseArray({0, 15, 15});
  g->SetMinsPerVvt(45);
  struct Case {
    int Kesto;
    int64_t N, D;
  };
  // The pause of the last threshold reached is taken off once and the rest is divided by 45. A
  // length of 74 stays below 75 and gives 74/45, while 75 loses 15 and gives 60/45 = 4/3, so one
  // minute more yields less. 90 reaches two thresholds but still loses just 15: 75/45 = 5/3.
  const Case cases[] = {{45, 1, 1}, {90, 5, 3}, {120, 7, 3}, {30, 2, 3}, {74, 74, 45}, {75, 4, 3}, {89, 74, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kesto);
    const TMurtoLuku m = g->GetMinuuttiVvt(c.Kesto);
    // Comparing the two parts separately also requires lowest terms: 5/3, not 75/45.
    EXPECT_EQ(MurtoNumerator(m), c.N);
    EXPECT_EQ(MurtoDenominator(m), c.D);
  }
}

TEST_F(SijGridTest, EmptyGridTablesFallBackToTheSchool) {
  TSijGrid* g = Viikko(1);
  // Nothing set anywhere: 45 minutes per weekly hour, no pauses.
  EXPECT_EQ(g->MinsPerVvt(), 45);
  EXPECT_TRUE(SijGridSamaMurto(g->GetMinuuttiVvt(90), MakeMurto(2, 1, true)));
  K->SetMinSijoitteluKestoArray({60});
  K->SetMinSijoitteluPauseArray({10});
  K->SetMinSijoitteluMinsPerVvt(50);
  EXPECT_EQ(g->MinsPerVvt(), 50);
  EXPECT_EQ(g->KestoArray(), (TIntegerArray{60}));
  // 100 reaches the school's threshold of 60 and loses 10, so 90/50 = 9/5. The 50 below stays
  // under the threshold and gives 50/50.
  EXPECT_TRUE(SijGridSamaMurto(g->GetMinuuttiVvt(100), MakeMurto(9, 5, true)));
  EXPECT_TRUE(SijGridSamaMurto(g->GetMinuuttiVvt(50), MakeMurto(1, 1, true)));
  // Own values win.
  g->SetMinsPerVvt(60);
  g->SetKestoArray({90});
  g->SetPauseArray({30});
  // 90 - 30 = 60, over the grid's own 60, gives 1. The school's values would give 80/50, so the
  // result tells which table was used.
  EXPECT_TRUE(SijGridSamaMurto(g->GetMinuuttiVvt(90), MakeMurto(1, 1, true)));
  EXPECT_TRUE(g->ConvertSijGrid());
  // Periodisation factor: own unless zero, then the school's, then 1.
  g->SetJaksotusKerroin(MurtoEmpty());
  EXPECT_EQ(g->JaksotusKerroin(), MurtoOne());
  K->SetJaksotusKerroinRaw(MakeMurto(1, 2, true));
  EXPECT_EQ(g->JaksotusKerroin(), MakeMurto(1, 2, true));
}

TEST_F(SijGridTest, ConversionMovesGridMinuteRulesToTheSchool) {
  TSijGrid* g = Viikko(1);
  g->SetMinsPerVvt(50);
  g->SetKestoArray({90});
  g->SetPauseArray({15});
  g->SetJaksotusKerroin(MakeMurto(1, 2, true));
  ASSERT_TRUE(g->ConvertSijGrid());
  K->ConvertTiedot();  // not asked: nothing moves
  EXPECT_EQ(K->MinSijoitteluMinsPerVvt(), 45);  // not stored: the default
  K->SetConvertParams(TConvertParams{convSijGridit});
  K->ConvertTiedot();
  EXPECT_EQ(K->MinSijoitteluMinsPerVvt(), 50);
  EXPECT_EQ(K->MinSijoitteluKestoArray(), (TIntegerArray{90}));
  EXPECT_EQ(K->MinSijoitteluPauseArray(), (TIntegerArray{15}));
  EXPECT_EQ(K->JaksotusKerroinRaw(), MakeMurto(1, 2, true));
}

TEST_F(SijGridTest, CaptionsTimesAndCounts) {
  for (const QString& nimi : {QStringLiteral("DEFAULT"), QString()}) {
    SCOPED_TRACE(nimi.toStdString());
    TSijGrid* g = Viikko(5, nimi);
    // Five days of five slots give 5 and not 25, so the lesson count is not a sum over the days.
    EXPECT_EQ(g->Caption(), QStringLiteral("08:15 - 15:45  Päiviä: 5  Tunteja: 5"));
    EXPECT_EQ(g->LongCaption(), g->Caption());
  }
  TSijGrid* g = Viikko(5, QStringLiteral("Lukio"));
  EXPECT_EQ(g->Caption(), QStringLiteral("Lukio"));
  EXPECT_EQ(g->TunnitAlkaa(), 495);
  EXPECT_EQ(g->TunnitLoppuu(), 945);
  EXPECT_EQ(g->Tunteja(), 5);
  // Here the alternative slot is left out, 5 - 1 = 4. The breaks are the gaps between real slots,
  // 585-600 and 645-900; the alternative 570-615 does not close the first one.
  EXPECT_EQ(g->TuntiLkm(), 4);
  EXPECT_EQ(g->Taukoja(), 2);

  // A grid without days still answers: lookups of one day or slot give null, but GetTunnit gives
  // an empty list, so its count can be read without a null check.
  TSijGrid* tyhja = K->CreateSijGrid(QStringLiteral("tyhjä"));
  EXPECT_EQ(tyhja->TunnitAlkaa(), 0);
  EXPECT_EQ(tyhja->TunnitLoppuu(), 960);
  EXPECT_EQ(tyhja->Tunteja(), 0);
  EXPECT_EQ(tyhja->TuntiLkm(), 0);
  EXPECT_TRUE(MurtoIsZero(tyhja->Vvt()));
  EXPECT_EQ(tyhja->GetPaiva(1), nullptr);
  EXPECT_EQ(tyhja->HaeTunti(0, 495, 540), nullptr);
  EXPECT_EQ(tyhja->GetTunnit(0, 1440, 0)->Count(), 0);
}

TEST_F(SijGridTest, WeekdayColumnsFollowTheWeekStart) {
  TSijGrid* g = Viikko(7);
  struct Case {
    int WeekStart, Paiva, Sarake;
  };
  // The expected column is (Paiva - WeekStart + 7) % 7: with start 7, weekday 1 gives 1 and
  // weekday 7 gives 0. Weekday 0 is no real day and falls to column 0, so the round trip below
  // leaves it out.
  const Case cases[] = {{1, 1, 0}, {1, 3, 2}, {1, 7, 6}, {7, 7, 0}, {7, 1, 1}, {7, 6, 6}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.WeekStart << " " << c.Paiva);
    // Opening a school copies its week start to the program-wide setting.
    SetKouluWeekStartDay(c.WeekStart);
    EXPECT_EQ(g->GetPaiva(c.Paiva), VakriOlio(g->Paivat()->Items(c.Sarake)));
    if (c.Paiva > 0) {
      EXPECT_EQ(IndexToViikonpaiva(ViikonpaivaToIndex(c.Paiva)), c.Paiva);
    }
  }
  SetKouluWeekStartDay(1);
  TSijGrid* arki = Viikko(5);
  // Saturday would be column 5, past the five days 0-4, so the lookup falls back to the first day
  // instead of giving null.
  EXPECT_EQ(arki->GetPaiva(6), VakriOlio(arki->Paivat()->Items(0)));
}

TEST_F(SijGridTest, SlotsTouchingASpan) {
  TSijGrid* g = K->CreateSijGrid(QString());
  TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
  g->Paivat()->Add(VakriItem(d));
  struct Slot {
    int Alkaa, Kesto;
    bool Osuu;
  };
  // Touching is not enough: for the span 600-660, slot 660-705 starts just as it ends and 540-600
  // ends just as it starts, so neither counts. 570-630 and 645-690 each reach inside.
  const Slot rivit[] = {{570, 60, true}, {645, 45, true}, {600, 60, true}, {660, 45, false}, {540, 60, false}};
  std::vector<TSijGridTunti*> tunnit;
  for (const Slot& s : rivit) tunnit.push_back(Tunti(d, s.Alkaa, s.Kesto));
  const auto l = g->GetTunnit(600, 660, 0);
  for (size_t i = 0; i < tunnit.size(); ++i) {
    SCOPED_TRACE(rivit[i].Alkaa);
    EXPECT_EQ(l->IndexOf(VakriItem(tunnit[i])) >= 0, rivit[i].Osuu);
  }
  // Only the asked weekday, and nothing beyond the grid's days.
  EXPECT_EQ(g->GetTunnit(600, 660, 1)->Count(), 3);
  EXPECT_EQ(g->GetTunnit(600, 660, 2)->Count(), 0);
}

TEST_F(SijGridTest, BreaksAlternativeSlotsAndLessonNumbers) {
  TSijGrid* g = K->CreateSijGrid(QString());
  TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
  g->Paivat()->Add(VakriItem(d));
  // The day is 480-525, 525-570, a break and 585-630, with 500-550 as the alternative of t1. The
  // alternative overlaps both of the first two slots, so a method that wrongly counts it gives a
  // different answer.
  TSijGridTunti* t1 = Tunti(d, 480, 45);
  TSijGridTunti* t2 = Tunti(d, 525, 45);
  TSijGridTunti* alt = Alt(d, t1, 500, 50);
  TSijGridTunti* t3 = Tunti(d, 585, 45);
  EXPECT_EQ(d->Taukoja(), 1);
  EXPECT_EQ(d->RealTunnitCount(), 3);
  EXPECT_EQ(d->GetRealTunti(1), t2);
  EXPECT_EQ(d->GetRealTunti(3), nullptr);
  EXPECT_EQ(d->Alkaa(), 480);
  EXPECT_EQ(d->Loppuu(), 630);
  EXPECT_EQ(g->Tunteja(), 4);
  EXPECT_EQ(g->TuntiLkm(), 3);

  EXPECT_FALSE(g->NaytaTuntinumerot());
  g->SetTuntiNumerotAlkaa(1);
  EXPECT_TRUE(g->NaytaTuntinumerot());
  EXPECT_EQ(g->GetTuntiNumero(t1), 1);
  EXPECT_EQ(g->GetTuntiNumero(t2), 2);
  EXPECT_EQ(g->GetTuntiNumero(t3), 3);
  EXPECT_EQ(g->GetTuntiNumero(nullptr), 4);

  // Overlap with real slots only; touching is not overlapping.
  struct Case {
    int Alkaa, Loppuu;
    const TSijGridTunti* Ohitettava;
    bool Paallekkain;
  };
  // 600-645 hits t3 at 585-630, and naming t3 as the slot to pass over clears it. 470-481 shares
  // one minute with t1 and counts, while 570-585 fills the break exactly and does not.
  const Case cases[] = {{630, 675, nullptr, false}, {600, 645, nullptr, true}, {600, 645, t3, false},
                        {550, 555, t2, false},      {470, 481, nullptr, true}, {570, 585, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Alkaa);
    EXPECT_EQ(d->CheckTuntiPaallekkaisyys(c.Alkaa, c.Loppuu, c.Ohitettava), c.Paallekkain);
  }

  // Kind of a span: 3 in a slot with an alternative, 1 in a plain slot, 2
  // in an alternative slot or a gap, 0 after the day.
  EXPECT_EQ(d->GetTuntiTyyppi(480, 525), 3);
  // 530-560 also meets the alternative 500-550, yet the plain slot t2 decides the kind. Time
  // before the first slot, as in 400-470 below, is treated as a gap.
  EXPECT_EQ(d->GetTuntiTyyppi(530, 560), 1);
  EXPECT_EQ(d->GetTuntiTyyppi(575, 580), 2);
  EXPECT_EQ(d->GetTuntiTyyppi(700, 720), 0);
  EXPECT_EQ(d->GetTuntiTyyppi(400, 470), 2);

  EXPECT_EQ(alt->BaseTunti(), t1);
  EXPECT_EQ(t1->BaseTunti(), t1);
  EXPECT_EQ(t1->Caption(), QStringLiteral("08:00"));
  EXPECT_EQ(t1->LongCaption(), QStringLiteral("08:00 - 08:45"));
  EXPECT_EQ(t1->AltCaption(), QStringLiteral("08:00 - 09:10"));
  EXPECT_EQ(t2->AltCaption(), t2->LongCaption());
  EXPECT_EQ(alt->Grid(), g);
  EXPECT_EQ(alt->PaivaGrid(), d);
  EXPECT_EQ(d->Grid(), g);
  // The first argument is a column counted from 0, not a weekday, so column 1 does not exist in
  // this one-day grid.
  EXPECT_EQ(g->HaeTunti(0, 500, 550), alt);
  EXPECT_EQ(g->HaeTunti(1, 500, 550), nullptr);
  EXPECT_EQ(g->HaeTunnit(0, 1, 2)->Count(), 2);
  EXPECT_EQ(g->HaeTunnit(0, 2, 4), nullptr);
  EXPECT_EQ(d->HaeTunnit(-1, 0), nullptr);
  const auto vaihto = g->GetVaihtoEhtoisetTunnit();
  ASSERT_EQ(vaihto->Count(), 1);
  EXPECT_EQ(vaihto->Items(0), VakriItem(t1));
  EXPECT_TRUE(g->IsVaihtoEhtoisiaTunteja());
}

TEST_F(SijGridTest, PlacementPossibilitiesSkipAlternativesEmptyDaysAndClosedWeekdays) {
  TSijGrid* g = K->CreateSijGrid(QString());
  // Null days still take up their column, so the second filled day stays at column 2, weekday 3.
  g->SetPaivat(Paiva(), nullptr, Paiva(), nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(g->Paivia(), 7);
  struct Odotus {
    int Paiva, Alkaa, Kesto;
  };
  const std::vector<Odotus> kaikki = {{1, 495, 45}, {1, 540, 45}, {1, 600, 45}, {1, 900, 45},
                                      {3, 495, 45}, {3, 540, 45}, {3, 600, 45}, {3, 900, 45}};
  // A failed ASSERT_EQ leaves just this lambda, which keeps the loop from reading past the end of
  // either list when the counts differ.
  auto tarkista = [](const TSafeObjectList* l, const std::vector<Odotus>& odotus) {
    ASSERT_EQ(l->Count(), static_cast<int>(odotus.size()));
    for (int i = 0; i < l->Count(); ++i) {
      SCOPED_TRACE(i);
      auto* m = static_cast<TSijMahdollisuus*>(l->Items(i));
      EXPECT_EQ(m->Paiva(), odotus[static_cast<size_t>(i)].Paiva);
      EXPECT_EQ(m->Alkaa(), odotus[static_cast<size_t>(i)].Alkaa);
      EXPECT_EQ(m->Kesto(), odotus[static_cast<size_t>(i)].Kesto);
      EXPECT_FALSE(m->KohdeLoytyi());
    }
  };
  tarkista(g->InitSijMahdollisuudet(nullptr).get(), kaikki);

  // A period whose dates are all Mondays.
  int32_t maanantai = 46000;
  while (IsoDayOfWeek(maanantai) != 1) ++maanantai;
  TJakso* j = K->CreateJakso(nullptr, QStringLiteral("J"), 0, 0);
  j->SetPaivat({maanantai, maanantai + 7, maanantai + 14});
  tarkista(g->InitSijMahdollisuudet(j).get(),
           std::vector<Odotus>(kaikki.begin(), kaikki.begin() + 4));

  // With the Sunday week start column 0 is Sunday.
  SetKouluWeekStartDay(7);  // as opening a school with a Sunday start does
  const auto sunnuntai = g->InitSijMahdollisuudet(nullptr);
  // A filled day gives four entries, so item 4 is the first slot of column 2. Counted from Sunday
  // that column is weekday 2, where it was 3 before.
  EXPECT_EQ(static_cast<TSijMahdollisuus*>(sunnuntai->Items(0))->Paiva(), 7);
  EXPECT_EQ(static_cast<TSijMahdollisuus*>(sunnuntai->Items(4))->Paiva(), 2);
  SetKouluWeekStartDay(1);
}

TEST_F(SijGridTest, StudentCountText) {
  struct Case {
    int Lk;
    const char* Teksti;
  };
  // With three students, -1 shows the count alone, a limit above the count shows both, and a limit
  // already reached, 3 or 2, shows nothing.
  const Case cases[] = {{-1, "3"}, {25, "3/25"}, {3, ""}, {2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lk);
    TSijMahdollisuus m;
    TResurssi a, b, cc;
    for (TResurssi* r : {&a, &b, &cc}) m.Oppilaat()->Add(VakriItem(r));
    m.SetLkmInfo(QStringLiteral("vanha"));
    m.LaskeOppLkm(c.Lk);
    EXPECT_EQ(m.LkmInfo(), QString::fromUtf8(c.Teksti));
    // The call drops the student list, so students must be added before it; afterwards the count
    // remains as text.
    EXPECT_EQ(m.Oppilaat(), nullptr);
  }
  TSijMahdollisuus tyhja;
  tyhja.LaskeOppLkm(-1);
  EXPECT_EQ(tyhja.LkmInfo(), QString());
}

}  // namespace
