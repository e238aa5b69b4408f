// The teachers' and students' weekly-hour panels.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/Log.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfo.h"
#include "support/LogLevelScope.h"

namespace {

// The colour expected on rows with zero hours.
const TColor VvtHarmaa = 0x808080;

struct VvtKoulu : KetjuKoulu {
  // An unplaced bar of the group in the period, with teachers.
  TPalkki* Palkki(TRyhma* g, TMurtoLuku Vvt, TJakso* Jakso, std::initializer_list<TResurssi*> Opet) {
    // One group gives a chain of a single bar, so the bar returned is its own head.
    TPalkki* p = Ketju({g}, Vvt, Jakso);
    for (TResurssi* o : Opet) p->AddResurssi(o);
    return p;
  }
  // Only the school and the bars are set. The other options keep their defaults, and each test
  // turns on just the one it is about.
  std::unique_ptr<TOptVvtInfoPanel> Opettajat() {
    auto p = std::make_unique<TOptVvtInfoPanel>();
    p->SetKoulu(K);
    p->SetPalkit(K->Palkit());
    return p;
  }
};

TEST(VakriInfoVvtPanel, TeachersFromTheMostToTheLeastLoadedWithGreyZeroRows) {
  VvtKoulu f;
  f.Palkki(f.Ryhmat[0], SkMurto(2), f.J1, {f.Ope[0], f.Ope[1]});
  // Ope[1] is on both bars, 2 + 3.5 = 5.5, while Ope[0] has only the first.
  f.Palkki(f.Ryhmat[1], SkMurto(7, 2), f.J1, {f.Ope[1]});
  auto p = f.Opettajat();
  p->FillData();
  ASSERT_EQ(p->RowCount(), 3);
  EXPECT_EQ(InfoRivi(*p, 0), (QStringList{"", "Tun", "Jakso", "Opettaja"}));
  EXPECT_EQ(InfoRivi(*p, 1), (QStringList{"Max ", "5,5", "1", f.Ope[1]->LongCaption()}));
  EXPECT_EQ(InfoRivi(*p, 2), (QStringList{"Min ", "2", "1", f.Ope[0]->LongCaption()}));
  EXPECT_FALSE(p->IsHuomioiLev(0, 3));  // the person header spans

  // Without a period list zero rows never come.
  p->SetMyosNollat(true);
  EXPECT_EQ(p->RowCount(), 3);

  TSafeTList jaksot;
  for (TJakso* j : {f.J1, f.J2, f.Vuosi}) jaksot.Add(VakriItem(j));
  p->SetJaksot(&jaksot);
  p->FillData();
  ASSERT_EQ(p->RowCount(), 13);  // four teachers in three periods
  int harmaita = 0;
  // Ope[3] is on no bar, so this teacher's three rows, one for each period, all have to be zero
  // rows.
  for (int r = 1; r < p->RowCount(); ++r) {
    if (p->GetText(r, 3) != f.Ope[3]->LongCaption()) continue;
    ++harmaita;
    EXPECT_EQ(p->GetText(r, 1), QStringLiteral("0"));
    // The default passed here is 0, so getting grey proves that the cell has a colour entry of its
    // own.
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(p->CellColor(r, c, 0), VvtHarmaa);
    // The mark column has no entry, so the default comes back and Max and Min stay black even on a
    // zero row.
    EXPECT_EQ(p->CellColor(r, 0, clBlack), clBlack);
  }
  EXPECT_EQ(harmaita, 3);
  EXPECT_EQ(p->GetText(1, 0), QStringLiteral("Max "));
  EXPECT_EQ(p->GetText(12, 0), QStringLiteral("Min "));
}

TEST(VakriInfoVvtPanel, ChainCountedOnceThroughItsHeadPerDistinctTeacher) {
  VvtKoulu f;
  // Ope[0] teaches two bars of the chain but still gets 2 hours, not 4. Ope[1] is only on the last
  // bar and gets the same 2, read from the head.
  TPalkki* head = f.Ketju({f.Ryhmat[0], f.Ryhmat[1], f.Ryhmat[2]}, SkMurto(2), f.J1);
  head->AddResurssi(f.Ope[0]);
  head->KetjuNext->AddResurssi(f.Ope[0]);
  head->KetjuNext->KetjuNext->AddResurssi(f.Ope[1]);
  // Zero and negative hours create no entry.
  f.Palkki(f.Ryhmat[3], SkMurto(0), f.J1, {f.Ope[2]});
  f.Palkki(f.Ryhmat[3], SkMurto(-1), f.J1, {f.Ope[3]});
  auto p = f.Opettajat();
  p->FillData();
  ASSERT_EQ(p->RowCount(), 3);
  EXPECT_EQ(p->GetText(1, 1), QStringLiteral("2"));
  EXPECT_EQ(p->GetText(2, 1), QStringLiteral("2"));
  EXPECT_EQ(p->GetText(1, 3), f.Ope[0]->LongCaption());
  EXPECT_EQ(p->GetText(2, 3), f.Ope[1]->LongCaption());
}

TEST(VakriInfoVvtPanel, AnExamWeekBarCountsOnlyInItsOwnChosenPeriod) {
  VvtKoulu f;
  // 84 days are twelve weeks, so days 84 to 88 run from Monday to Friday again.
  TJakso* koe = f.K->CreateJakso(f.JJ, QStringLiteral("Koe"), KetjuKoulu::Maanantai + 84, KetjuKoulu::Maanantai + 88);
  f.Palkki(f.Ryhmat[0], SkMurto(1), koe, {f.Ope[2]});
  auto p = f.Opettajat();
  struct TTapaus {
    bool VainValittu;
    TJakso* Valittu;
    int Riveja;
  };
  // A chosen period has no effect until the flag is on, as the second case shows. The 2 rows are
  // the header and one teacher; when nothing counts, the header is missing too.
  for (const TTapaus& t : {TTapaus{false, nullptr, 0}, TTapaus{false, koe, 0}, TTapaus{true, f.J1, 0},
                           TTapaus{true, koe, 2}}) {
    SCOPED_TRACE(t.Riveja + (t.VainValittu ? 10 : 0));
    p->SetVainValittuJakso(t.VainValittu);
    p->SetValittuJakso(t.Valittu);
    // The same panel serves all four cases, so each fill has to replace what the one before it
    // left.
    p->FillData();
    EXPECT_EQ(p->RowCount(), t.Riveja);
  }
}

TEST(VakriInfoVvtPanel, UnperiodisedAndPlacedBarsCountOnlyWhenAsked) {
  VvtKoulu f;
  f.K->SetDefaultJaksoJarj(f.JJ);
  // Without a period the 4 hours are divided by the factor 2 of the two-period default system,
  // which gives the 2 shown below, with "-" as the period.
  f.Palkki(f.Ryhmat[0], SkMurto(4), nullptr, {f.Ope[0]});
  TPalkki* sij = f.Palkki(f.Ryhmat[1], SkMurto(1), f.J1, {f.Ope[1]});
  KetjuKoulu::Aseta(sij, f.J1, 1, 480, 75);
  auto p = f.Opettajat();
  p->FillData();
  // Neither bar counts by default: one has no period and the other is placed. Each option then
  // adds one teacher row.
  EXPECT_EQ(p->RowCount(), 0);
  p->SetMyosJaksottamattomat(true);
  p->FillData();
  ASSERT_EQ(p->RowCount(), 2);
  EXPECT_EQ(InfoRivi(*p, 1), (QStringList{"Max ", "2", "-", f.Ope[0]->LongCaption()}));
  p->SetMyosSijoitukset(true);
  p->FillData();
  EXPECT_EQ(p->RowCount(), 3);
}

// A placed bar without a period counts as placed when only placements are
// asked for.
TEST(VakriInfoVvtPanel, APlacedBarWithoutAPeriodCountsAsPlaced) {
  VvtKoulu f;
  f.K->SetDefaultJaksoJarj(f.JJ);
  TPalkki* sij = f.Palkki(f.Ryhmat[1], SkMurto(1), nullptr, {f.Ope[1]});
  // Set by hand because Aseta takes a period, and this bar must stay without one.
  sij->SetPaiva(1);
  sij->SetAlkaa(480);
  sij->SetMinuutteja(75);
  ASSERT_TRUE(sij->IsSijoitus());
  auto p = f.Opettajat();
  p->FillData();
  EXPECT_EQ(p->RowCount(), 0);
  // Bars without a period are still not asked for, so the row can only come from the placement.
  p->SetMyosSijoitukset(true);
  p->FillData();
  EXPECT_EQ(p->RowCount(), 2);
}

TEST(VakriInfoVvtPanel, StudentsOfTheChainWithTheirOwnEndMarks) {
  VvtKoulu f;
  f.Palkki(f.Ryhmat[0], SkMurto(2), f.J1, {f.Ope[0]});
  f.Palkki(f.Ryhmat[0], SkMurto(1), f.J2, {f.Ope[0]});
  TOppVvtInfoPanel p;
  p.SetKoulu(f.K);
  p.SetPalkit(f.K->Palkit());
  // The reduced view is the default for students. It limits what is drawn, not the table, which
  // still has all 17 rows.
  EXPECT_FALSE(p.KaikkiRivit());
  p.FillData();
  ASSERT_EQ(p.RowCount(), 17);  // eight students in two periods
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"", "Tun", "Jakso", "Opiskelija"}));
  // The students' marks end in two spaces, the teachers' in one.
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Max  ", "2", "1", f.Opp[0]->LongCaption()}));
  EXPECT_EQ(InfoRivi(p, 2).at(3), f.Opp[1]->LongCaption());
  EXPECT_EQ(InfoRivi(p, 16), (QStringList{"Min  ", "1", "2", f.Opp[7]->LongCaption()}));
  // The copy for the floating window counts the same.
  std::unique_ptr<TCustomInfoPanel> kopio(p.Kloonaa(nullptr));
  kopio->FillData();
  ASSERT_NE(dynamic_cast<TOppVvtInfoPanel*>(kopio.get()), nullptr);
  EXPECT_EQ(kopio->RowCount(), 17);
  EXPECT_FALSE(kopio->KaikkiRivit());
}

TEST(VakriInfoVvtPanel, AFailedFillLeavesTheTableEmptyAndTheBarFilterUnfinished) {
  testsupport::TLogLevelScope taso(llNone);
  VvtKoulu f;
  // A factor and hours whose product does not fit a fraction: the count fails.
  f.K->SetJaksotusKerroinRaw(MakeMurto(1, 1999999973, true));
  TPalkki* huono = f.Palkki(f.Ryhmat[0], MakeMurto(1, 1999999943, true), f.J1, {f.Ope[0]});
  f.Palkki(f.Ryhmat[1], SkMurto(2), f.J1, {f.Ope[1]});
  auto p = f.Opettajat();
  p->FillData();
  // The second bar could be counted, but a failed fill leaves no partial result.
  EXPECT_EQ(p->RowCount(), 0);
  EXPECT_EQ(p->OptTunList()->Count(), 0);
  // The bar filter did not finish: once the bar is mended, every bar counts
  // again instead of a list cut short at the failure.
  huono->SetVvt(SkMurto(3));
  p->FillData();
  EXPECT_EQ(p->OptTunList()->Count(), 2);
}

}  // namespace
