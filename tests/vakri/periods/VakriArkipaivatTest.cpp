/*
 * Checks week numbers, Easter, holidays, weekends and the days of a range against Qt's calendar, a
 * second Easter calculation and fixed dates. Dates are day numbers, built mostly with Pv, and a
 * fraction stands for the time of day. Holidays and weekends depend on the school's week start, a
 * shared setting, so the tests that need it hold a ViikonAlku while they run.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <set>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriViikot.h"

namespace {

int32_t Pv(int y, int m, int d) { return static_cast<int32_t>(EncodeDate(y, m, d)); }

// Sets the week start for a scope. The end of the scope puts back 1, not the earlier value, so two
// of these must follow each other and not nest.
struct ViikonAlku {
  explicit ViikonAlku(int32_t Arvo) { SetKouluWeekStartDay(Arvo); }
  ~ViikonAlku() { SetKouluWeekStartDay(1); }
};

// An independent Easter: the Meeus/Jones/Butcher steps written out from a
// different formulation (Lilius/Clavius epact with the Sunday letter).
QDate PaasiainenOraakkeli(int Y) {
  const int golden = Y % 19 + 1;
  const int century = Y / 100 + 1;
  const int skipped = 3 * century / 4 - 12;
  const int correction = (8 * century + 5) / 25 - 5;
  const int sunday = 5 * Y / 4 - skipped - 10;
  int epact = (11 * golden + 20 + correction - skipped) % 30;
  if (epact < 0) epact += 30;
  if ((epact == 25 && golden > 11) || epact == 24) ++epact;
  // Counted in days from the start of March. For 2025 the epact is 0, so full is 44; the step to
  // the next Sunday gives 51, and 51 - 31 makes it 20 April.
  int full = 44 - epact;
  if (full < 21) full += 30;
  full = full + 7 - (sunday + full) % 7;
  return full > 31 ? QDate(Y, 4, full - 31) : QDate(Y, 3, full);
}

}  // namespace

TEST(VakriViikotTest, IsoWeekAgreesWithQtForEveryDayOf1900To2099) {
  for (QDate d(1900, 1, 1); d <= QDate(2099, 12, 31); d = d.addDays(1)) {
    const TDateTime t = EncodeDate(d.year(), d.month(), d.day());
    int vuosi = 0;
    const int odotettu = d.weekNumber(&vuosi);
    ASSERT_EQ(IsoViikko(t), odotettu) << d.toString(Qt::ISODate).toStdString();
    ASSERT_EQ(IsoViikko(t + 0.75), odotettu);
  }
}

TEST(VakriViikotTest, WeekTextNamesTheWeekNumberingYear) {
  const struct {
    int y, m, d;
    // 1 January 2021 is a Friday and still belongs to week 53 of 2020, while 30 December 2024 is a
    // Monday that opens week 1 of 2025.
    const char* teksti;
  } tapaukset[] = {{2021, 1, 1, "53/2020"}, {2024, 12, 30, "01/2025"}, {2027, 1, 1, "53/2026"},
                   {2025, 6, 18, "25/2025"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.teksti);
    EXPECT_EQ(ViikkoVuosiTeksti(EncodeDate(t.y, t.m, t.d)), QString::fromLatin1(t.teksti));
  }
  EXPECT_EQ(Viikko1Alkaa(2025), Pv(2024, 12, 30));
  EXPECT_EQ(Viikko1Alkaa(2021), Pv(2021, 1, 4));
}

TEST(VakriArkipaivatTest, EasterMatchesAnIndependentComputusAndTheKnownDates) {
  // 1583 is the first full year of the Gregorian calendar.
  for (int y = 1583; y <= 4099; ++y) {
    const QDate o = PaasiainenOraakkeli(y);
    ASSERT_EQ(EasterSunday(y), Pv(o.year(), o.month(), o.day())) << y;
  }
  // In 1954, 1981, 2049 and 2076 the Gregorian exceptions bring Easter a week earlier.
  const int tunnetut[][3] = {{2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {1981, 4, 19},
                             {2076, 4, 19}, {1954, 4, 18}, {2049, 4, 18}};
  for (const auto& t : tunnetut) EXPECT_EQ(EasterSunday(t[0]), Pv(t[0], t[1], t[2])) << t[0];
}

TEST(VakriArkipaivatTest, TheHolidaysOf2025AreExactlyTheFinnishOnes) {
  ViikonAlku alku(0);
  const std::set<int32_t> odotetut = {Pv(2025, 1, 1),  Pv(2025, 1, 6),   Pv(2025, 4, 18), Pv(2025, 4, 20),
                                      Pv(2025, 4, 21), Pv(2025, 5, 1),   Pv(2025, 5, 29), Pv(2025, 6, 20),
                                      Pv(2025, 12, 6), Pv(2025, 12, 25), Pv(2025, 12, 26)};
  std::set<int32_t> loydetyt;
  // Walks through the whole year, so a day wrongly taken for a holiday fails the test just as a
  // missing one does.
  for (int32_t d = Pv(2025, 1, 1); d <= Pv(2025, 12, 31); ++d)
    if (IsArkipyha(d)) loydetyt.insert(d);
  EXPECT_EQ(loydetyt, odotetut);
  EXPECT_FALSE(IsArkipyha(Pv(2025, 12, 6) + 0.5)) << "a time of day is never a holiday";
  // Midsummer Eve is the Friday between 19 and 25 June; 2026 and 2027 hit the two ends.
  for (const auto& [y, d] : {std::pair{2024, 21}, {2026, 19}, {2027, 25}})
    EXPECT_TRUE(IsArkipyha(Pv(y, 6, d))) << "Midsummer Eve " << y;
  EXPECT_TRUE(IsArkipyha(Pv(2024, 5, 9)));
}

TEST(VakriArkipaivatTest, WeekStartSevenHasAFridaySaturdayWeekendAndNoHolidays) {
  // This Friday is also Independence Day, so one date tests both the weekend and the holiday rule.
  const int32_t perjantai = Pv(2024, 12, 6), lauantai = perjantai + 1, sunnuntai = perjantai + 2;
  {
    ViikonAlku alku(7);
    EXPECT_TRUE(IsViikonloppu(perjantai));
    EXPECT_TRUE(IsViikonloppu(lauantai));
    EXPECT_FALSE(IsViikonloppu(sunnuntai));
    EXPECT_FALSE(IsArkipyha(Pv(2024, 12, 25)));
    EXPECT_EQ(AikavalinPaivat(Pv(2024, 12, 2), Pv(2024, 12, 8), true, false),
              AikavalinPaivat(Pv(2024, 12, 2), Pv(2024, 12, 8), true, true));
  }
  ViikonAlku alku(0);
  EXPECT_FALSE(IsViikonloppu(perjantai));
  EXPECT_TRUE(IsViikonloppu(lauantai));
  EXPECT_TRUE(IsViikonloppu(sunnuntai));
  EXPECT_TRUE(IsArkipyha(perjantai));
}

TEST(VakriArkipaivatTest, DaysOfARangeAndTheirLengthInWeeks) {
  ViikonAlku alku(1);
  // Of the seven days, the 6th drops out as a holiday and the 7th and 8th as a weekend.
  EXPECT_EQ(AikavalinPaivat(Pv(2024, 12, 2), Pv(2024, 12, 8), false, false),
            (TPvmArray{Pv(2024, 12, 2), Pv(2024, 12, 3), Pv(2024, 12, 4), Pv(2024, 12, 5)}));
  EXPECT_EQ(AikavalinPaivat(Pv(2024, 12, 2), Pv(2024, 12, 8), true, true).size(), 7u);
  EXPECT_TRUE(AikavalinPaivat(Pv(2024, 12, 8), Pv(2024, 12, 2), true, true).empty());

  auto viikot = [](int n, bool viikonloput) {
    TPvmArray a;
    for (int i = 0; i < n; ++i) a.push_back(Pv(2025, 1, 1) + i);
    return PaivatViikkoina(PvmArrayToRaw(a), viikonloput);
  };
  // Without weekends a week counts five days: 12 days are 2.4 weeks and give 2, while 13 are 2.6
  // and give 3. With weekends it counts seven, so 10 days give 1.
  EXPECT_EQ(viikot(12, false), MakeMurto(2, 1, true));
  EXPECT_EQ(viikot(13, false), MakeMurto(3, 1, true));
  EXPECT_EQ(viikot(10, true), MakeMurto(1, 1, true));
  EXPECT_TRUE(MurtoIsZero(viikot(0, false)));
}
