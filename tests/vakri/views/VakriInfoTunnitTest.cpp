// The hour-frame and week-hour panels.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/Log.h"
#include "vakri/engines/SijHakuKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "support/LogLevelScope.h"

namespace {

struct TunnitKoulu : SijHakuKoulu {
  TRyhma* G77 = nullptr;  // students of 7A and 7B
  TRyhma* GA = nullptr;   // students of 7A
  TRyhma* GB = nullptr;   // students of 7B
  // Has no students and so no class, which gives the "-" column.
  TRyhma* Tyhja = nullptr;
  TunnitKoulu() {
    // Students 0 to 2 are in 7A, 12 and 13 in 7B. G77 takes one from each, so its hours have to be
    // divided between two classes.
    G77 = Ryhma(QStringLiteral("G77"), {0, 12});
    GA = Ryhma(QStringLiteral("GA"), {1, 2});
    GB = Ryhma(QStringLiteral("GB"), {13});
    Tyhja = Ryhma(QStringLiteral("TY"), {});
    SetVakriHakija(Hakija.get());
  }
  // The searcher is registered globally but belongs to the base class. This body runs before the
  // base is destroyed, so the global pointer is cleared while the searcher still exists.
  ~TunnitKoulu() { SetVakriHakija(nullptr); }
  TRyhma* Ryhma(const QString& Nimi, std::initializer_list<int> Oppilaat) {
    TRyhma* g = K->CreateRyhma(vakrityyppi::Ryhma, Kurssit[0], Nimi, QString());
    for (int i : Oppilaat) g->AddOppResurssi(Opp[static_cast<size_t>(i)]);
    return g;
  }
  // A null Ryhma stands for a bar without a group. The initializer list only refers to a temporary
  // array, so a piece is valid just within the call that spells it out.
  struct TPala {
    TRyhma* Ryhma;
    std::initializer_list<TResurssi*> Opet;
  };
  // A chain of unperiodised bars with the measure of its head.
  TPalkki* Ketju2(std::initializer_list<TPala> Palat, int Vvt) {
    TPalkki* head = nullptr;
    TPalkki* prev = nullptr;
    for (const TPala& pala : Palat) {
      TPalkki* p = pala.Ryhma ? pala.Ryhma->CreatePalkki() : K->CreatePalkki(nullptr);
      // Each bar of the chain gets the full measure; it is not split between them.
      p->SetVvt(SkMurto(Vvt));
      for (TResurssi* o : pala.Opet) p->AddResurssi(o);
      // Neighbours are linked in both directions. The first bar has no predecessor and becomes the
      // head that is returned; an empty list returns null.
      if (prev) {
        prev->KetjuNext = p;
        p->KetjuPrev = prev;
      } else {
        head = p;
      }
      prev = p;
    }
    return head;
  }
};

// The frame counts teacher hours: each teacher brings the bar's hours, and they go to the classes
// of that teacher's own group.
TEST(VakriInfoTunnit, HourFrameSharesABarsHoursAmongTheClassesOfItsTeachersGroups) {
  struct TTapaus {
    const char* Nimi;
    std::function<void(TunnitKoulu&)> Rakenna;
    bool Asteittain;
    QStringList Luokat, Kehys;
    QString F, Sijoittamatta;
  };
  // In the first case two teachers at 2 hours make 4, halved between 7A and 7B. In the second each
  // teacher's 3 hours go to a single class. The teacher without a group raises the total to 4,
  // though the class columns add up to only 2.
  const TTapaus tapaukset[] = {
      {"two teachers of one group of 7A and 7B",
       [](TunnitKoulu& f) { f.Ketju2({{f.G77, {f.Ope[0], f.Ope[1]}}}, 2); }, false, {"7A", "7B"}, {"2", "2"}, "4",
       "4"},
      {"teachers of different groups",
       [](TunnitKoulu& f) { f.Ketju2({{f.GA, {f.Ope[0]}}, {f.GB, {f.Ope[1]}}}, 3); }, false, {"7A", "7B"},
       {"3", "3"}, "6", "6"},
      {"a teacher without a group adds to the frame only",
       [](TunnitKoulu& f) { f.Ketju2({{nullptr, {f.Ope[0]}}, {f.GA, {f.Ope[1]}}}, 2); }, false, {"7A"}, {"2"}, "4",
       "4"},
      {"a group without a class", [](TunnitKoulu& f) { f.Ketju2({{f.Tyhja, {f.Ope[0]}}}, 1); }, false, {"-"},
       {"1"}, "1", "1"},
      {"by grade", [](TunnitKoulu& f) { f.Ketju2({{f.G77, {f.Ope[0], f.Ope[1]}}}, 2); }, true, {"7"}, {"4"}, "4",
       "4"},
      {"a placed bar is no longer unplaced",
       [](TunnitKoulu& f) {
         TPalkki* p = f.Ketju2({{f.GA, {f.Ope[0]}}}, 2);
         f.Ketju2({{f.GB, {f.Ope[1]}}}, 1);
         KetjuKoulu::Aseta(p, f.J1, 1, 480, 75);
         // The 4 replaces the 2 given to Ketju2 and counts as 2, because J1 is half of the year.
         // With the 1 hour of 7B the frame is 3, and only that 1 is still unplaced.
         p->SetVvt(SkMurto(4));  // a half-year period: half the weekly hours
       },
       false, {"7A", "7B"}, {"2", "1"}, "3", "1"},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TunnitKoulu f;
    // Both classes get the same grade, so the case by grade merges their 2 + 2 hours into one
    // column.
    f.Lk7A->SetLkAste(QStringLiteral("7"));
    f.Lk7B->SetLkAste(QStringLiteral("7"));
    t.Rakenna(f);
    f.Valmis();
    TOpetusTunnitPanel p;
    p.SetKoulu(f.K);
    p.SetLkAsteittain(t.Asteittain);
    p.FillData();
    EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Valittu jakso:", "Kaikki"}));
    EXPECT_EQ(InfoRivi(p, 1), QStringList{t.Asteittain ? "Luokka-asteet:" : "Luokat:"} + t.Luokat);
    EXPECT_EQ(InfoRivi(p, 2), QStringList{"Tuntikehys:"} + t.Kehys);
    EXPECT_EQ(InfoRivi(p, 3), (QStringList{"Opetuksen kehys yhteensä:", t.F}));
    EXPECT_EQ(InfoRivi(p, 4), (QStringList{"Opetusta sijoittamatta:", t.Sijoittamatta}));
    // No default length of the school: the other work adds nothing, and
    // the total is a number, not a division fault.
    EXPECT_EQ(InfoRivi(p, 5), (QStringList{"Koko kehys yhteensä:", t.F}));
    // The total sits in the first class column but is left out of its width, so a long figure does
    // not push the classes apart.
    EXPECT_FALSE(p.IsHuomioiLev(3, 1));
  }
}

TEST(VakriInfoTunnit, HourFrameOfOnePeriodAndWithoutASchool) {
  TunnitKoulu f;
  TPalkki* j1 = f.Ketju2({{f.GA, {f.Ope[0]}}}, 2);
  j1->SetJakso(f.J1);
  f.Ketju2({{f.GB, {f.Ope[1]}}}, 2)->SetJakso(f.J2);
  f.Valmis();
  TOpetusTunnitPanel p;
  // Filling without a school leaves the table empty, and the same panel fills normally once it has
  // one.
  p.FillData();
  EXPECT_EQ(p.RowCount(), 0);
  p.SetKoulu(f.K);
  // The period drops the J2 bar, and class 7B disappears with it instead of showing a zero.
  p.SetJakso(f.J1);
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Valittu jakso:", f.J1->Caption()}));
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Luokat:", "7A"}));
  // Two of the year's twelve weeks' hours in a six-week period: 1.
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"Tuntikehys:", "1"}));
}

TEST(VakriInfoTunnit, WeekHoursStillToPlacePerChosenClass) {
  TunnitKoulu f;
  TViikkoTunnitPanel p;
  p.SetKoulu(f.K);
  p.FillData();
  // Without a period the prompt is the only row, even though the school is set.
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"[Valitse jokin jakso]"}));
  EXPECT_EQ(p.RowCount(), 1);

  TSafeTList haetut;
  haetut.Add(VakriItem(f.Lk7A));
  haetut.Add(VakriItem(f.Lk7B));
  p.SetHaetut(&haetut);
  p.SetJakso(f.J1);
  p.FillData();
  // Nothing to place: the labels, the period and a zero total.
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Valittu jakso:", f.J1->Caption()}));
  // Both classes are already chosen, yet neither gets a column while there is nothing to place.
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Luokat:"}));
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"Sijoittamatta:"}));
  EXPECT_EQ(InfoRivi(p, 3), (QStringList{"Koulu yhteensä:", "0"}));
  ASSERT_NE(p.JaksoSijoituksetHaku(), nullptr);

  // Only 7A has hours to place, but now that there is something to show, the other chosen class
  // gets its column too, with 0.
  f.Palkki(f.GA, {f.Ope[0]})->SetVvt(SkMurto(5, 2));
  f.Muutos();
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Luokat:", "7A", "7B"}));
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"Sijoittamatta:", "2,5", "0"}));
  EXPECT_EQ(InfoRivi(p, 3), (QStringList{"Koulu yhteensä:", "2,5"}));
  // This is the second fill that makes a query, so a registration left over from the first would
  // make the count 2.
  EXPECT_EQ(f.Hakija->HakuLista()->Count(), 1);  // one registration held

  p.SetMyosSijoitukset(true);
  p.FillData();
  // With the placements included the figures are no longer only what is unplaced, so the label
  // changes as well.
  EXPECT_EQ(InfoRivi(p, 2).first(), QStringLiteral("Yhteensä:"));
  EXPECT_EQ(f.Hakija->HakuLista()->Count(), 1);  // the earlier one released

  // No query to be had: nothing is written, not even the labels.
  TViikkoTunnitPanel ilman;
  ilman.SetKoulu(f.K);
  ilman.SetHaetut(&haetut);
  ilman.SetJakso(f.J1);
  // A fresh panel is used because p already holds a query. The searcher is away for this one fill
  // only and is put back straight after.
  SetVakriHakija(nullptr);
  ilman.FillData();
  SetVakriHakija(f.Hakija.get());
  EXPECT_EQ(ilman.Ketjut(), nullptr);
  EXPECT_EQ(ilman.RowCount(), 0);
}

TEST(VakriInfoTunnit, AFailedChainLeavesTheWeekHoursWithoutFigures) {
  // The failure provoked below is expected, so logging is turned off.
  testsupport::TLogLevelScope taso(llNone);
  TunnitKoulu f;
  TSafeTList haetut;
  haetut.Add(VakriItem(f.Lk7A));
  TPalkki* a = f.Palkki(f.GA, {f.Ope[0]});
  f.Muutos();
  TViikkoTunnitPanel p;
  p.SetKoulu(f.K);
  p.SetHaetut(&haetut);
  p.SetJakso(f.J1);
  p.FillData();
  // The chain at index 0 is changed further down, so the test stops here if it was not found.
  ASSERT_EQ(p.Ketjut()->Count(), 1);
  // Shows that the sum works before the failure, so the blank total at the end can only come from
  // the failed chain.
  EXPECT_EQ(InfoRivi(p, 3), (QStringList{"Koulu yhteensä:", "1"}));
  // Two parts of the chain in the period whose sum does not fit a fraction.
  TPalkki* b = f.GA->CreatePalkki();
  b->SetJakso(f.J1);
  // The two denominators differ by 30 and neither divides by 2, 3 or 5, so they have no common
  // factor. The sum cannot be reduced, and its denominator is their whole product, about 4 *
  // 10^18.
  b->SetVvt(MakeMurto(1, 1999999943, true));
  a->SetVvt(MakeMurto(1, 1999999973, true));
  // The bar goes straight into the chain that the panel already holds, so both parts lie in J1
  // when the hours are summed.
  KetjuItem(p.Ketjut(), 0)->AddPalkkiAllowDupe(b, true);
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Valittu jakso:", f.J1->Caption()}));
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Luokat:"}));
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"Sijoittamatta:"}));
  // The total stays blank instead of "0", which would read as nothing left to place.
  EXPECT_EQ(InfoRivi(p, 3), (QStringList{"Koulu yhteensä:"}));
}

}  // namespace
