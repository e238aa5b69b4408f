#include "print/TulostusPaaGrid.h"

#include <gtest/gtest.h>

#include <vector>

#include "print/TulostusCanvas.h"
#include "print/TulostusTaulu.h"

namespace {

// Which of the main grid's columns follow the header's column of the same
// number (-1: a column of its own).
std::vector<int> Seuraavat(const TTulostusGrid& M, const TTulostusGrid& H) {
  std::vector<int> out;
  for (int i = 0; i < M.ColCount(); ++i) {
    const TTulostusCol* c = M.FindCol(i)->IdenticalColumn();
    out.push_back(c && c == H.FindCol(i) ? i : -1);
  }
  return out;
}

}  // namespace

// The main grid under the header: the header's left edge, a page high
// from where the header ends, the header's columns unless told otherwise.
TEST(TulostusPaaGridTest, TheMainGridTakesTheHeadersPlaceAndColumns) {
  struct TTapaus {
    const char* Nimi;
    TOtsikonAlleAsettelu Asettelu;
    std::vector<int> Seuraavat;
  };
  const TTapaus tapaukset[] = {
      {"as the header", {}, {0, 1, 2, 3}},
      {"the last column its own", {.ViimeinenOma = true}, {0, 1, 2, -1}},
      {"fewer columns", {.Sarakkeet = 2}, {0, 1}},
      {"more columns", {.Sarakkeet = 5}, {0, 1, 2, 3, -1}},
      {"fewer than under the header's last", {.Sarakkeet = 3, .ViimeinenOma = true}, {0, 1, 2}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTulostusTaulu taulu;
    TTulostusGrid* h = taulu.CreateGrid({tgAll});
    taulu.SetHeaderGrid(h);
    h->SetLeft(700);
    h->SetWidth(15000);
    h->SetColCount(4);
    TTulostusGrid* m = PaaGridOtsikonAlle(taulu, t.Asettelu);
    ASSERT_EQ(taulu.MainGrid(), m);
    EXPECT_EQ(m->Left(), 700);
    EXPECT_EQ(m->Top(), 0);
    EXPECT_EQ(m->Width(), 0);
    EXPECT_EQ(m->Height(), GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700);
    EXPECT_TRUE(m->SpecialRules().Contains(RelativeFromHeader));
    EXPECT_EQ(Seuraavat(*m, *h), t.Seuraavat);
  }
}

// The margin and the rules for the footer are the caller's; without a
// header the grid stands at the left edge with the columns asked.
TEST(TulostusPaaGridTest, MarginRulesAndNoHeader) {
  TTulostusTaulu taulu;
  taulu.SetHeaderGrid(taulu.CreateGrid({tgAll}));
  TTulostusGrid* m =
      PaaGridOtsikonAlle(taulu, {.Saannot = {RelativeFromFooter, LiftFooter}, .MarginFromHeader = 50});
  EXPECT_EQ(m->MarginFromHeader(), 50);
  for (TSpecialRule r : {RelativeFromHeader, RelativeFromFooter, LiftFooter})
    EXPECT_TRUE(m->SpecialRules().Contains(r)) << r;

  TTulostusTaulu ilman;
  TTulostusGrid* g = PaaGridOtsikonAlle(ilman, {.Sarakkeet = 3});
  EXPECT_EQ(ilman.MainGrid(), g);
  EXPECT_EQ(g->Left(), 0);
  EXPECT_EQ(g->ColCount(), 3);
  EXPECT_FALSE(g->SpecialRules().Contains(RelativeFromFooter));
}
