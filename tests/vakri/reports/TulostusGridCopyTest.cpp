/*
 * Tests KopioiGrid, which merges a source grid into a main grid at a given x and y. It cuts the
 * main grid's columns and rows at the source's edges, widens the spans of the cells already there,
 * and moves the source's cells over, so that the source is left with columns but no cells. The
 * tests build a small main grid, copy into it, and then compare the column widths, the row heights
 * and the area each cell covers. Cells are found again by their text, so the texts a test looks up
 * must be unique within the grid.
 */
#include "vakri/reports/TulostusGridCopy.h"

#include <gtest/gtest.h>

#include <vector>

#include "print/TulostusGrid.h"
#include "vakri/reports/VakriPrintBase.h"

namespace {

std::vector<int> KopLeveydet(const TTulostusGrid& g) {
  std::vector<int> v;
  for (int c = 0; c < g.ColCount(); ++c) v.push_back(g.Column(c)->Width());
  return v;
}

std::vector<int> KopKorkeudet(const TTulostusGrid& g) {
  std::vector<int> v;
  for (int r = 0; r < g.RowCount(); ++r) v.push_back(g.RowItem(r)->Height());
  return v;
}

// Returns the first cell with the given text, or null if there is none. The list can also hold
// entries that are not real cells, so IsCell() has to be asked before the cast. The grid keeps
// ownership of the result.
TTulostusCell* KopSolu(TTulostusGrid& g, const QString& Teksti) {
  for (int i = 0; i < g.Cells()->Count(); ++i) {
    TCustomTulostusCell* c = g.CellItem(i);
    if (c->IsCell() && static_cast<TTulostusCell*>(c)->Text() == Teksti) return static_cast<TTulostusCell*>(c);
  }
  return nullptr;
}

int KopSoluja(TTulostusGrid& g) {
  int n = 0;
  for (int i = 0; i < g.Cells()->Count(); ++i) n += g.CellItem(i)->IsCell() ? 1 : 0;
  return n;
}

// A main grid of two columns 1000 + 3000 and two rows 500 + 1500: cell "A"
// spans both columns of row 0, cell "B" sits at row 1, column 1.
void KopTeePaaGrid(TTulostusGrid& g) {
  g.SetColCount(2);
  g.SetColWidth(0, 1000);
  g.SetColWidth(1, 3000);
  // Asking for row 1 makes rows 0 and 1 exist, so the heights can be set right after it.
  g.FindRow(1);
  g.RowItem(0)->SetHeight(500);
  g.RowItem(1)->SetHeight(1500);
  // The arguments are row, column and a number that tells apart cells sharing the same place.
  TTulostusCell* a = g.CreateCell(0, 0, 0);
  a->SetText(QStringLiteral("A"));
  a->SetColspan(2);
  g.CreateCell(1, 1, 0)->SetText(QStringLiteral("B"));
}

// A corner that holds many cells already still takes the copied one.
TEST(TulostusGridCopy, ACrowdedCornerStillTakesTheCopiedCell) {
  TTulostusGrid paa;
  KopTeePaaGrid(paa);
  // Cell "A" has number 0 at this corner and these take 1 to 70. The source's cell arrives with
  // number 0 as well, so the copy has to find it a free number: 72 cells before, 73 after.
  for (int i = 1; i <= 70; ++i) paa.CreateCell(0, 0, i)->SetText(QStringLiteral("x%1").arg(i));
  TTulostusGrid lahde;
  lahde.SetColCount(1);
  lahde.SetColWidth(0, 1000);
  lahde.FindRow(0)->SetHeight(500);
  lahde.CreateCell(0, 0, 0)->SetText(QStringLiteral("S"));
  const int ennen = KopSoluja(paa);
  KopioiGrid(&paa, &lahde, 0, 0);
  ASSERT_NE(KopSolu(paa, QStringLiteral("S")), nullptr);
  EXPECT_EQ(KopSolu(paa, QStringLiteral("S"))->Grid(), &paa);
  EXPECT_EQ(KopSoluja(paa), ennen + 1);
}

TEST(TulostusGridCopy, AnEmptySourceAtTheCornerChangesNothing) {
  TTulostusGrid paa;
  KopTeePaaGrid(paa);
  TTulostusGrid lahde;
  // The source has neither columns nor cells, so there is no edge to split at and nothing to move,
  // even though the corner lies inside the grid.
  KopioiGrid(&paa, &lahde, 0, 0);
  EXPECT_EQ(KopLeveydet(paa), std::vector<int>({1000, 3000}));
  EXPECT_EQ(KopKorkeudet(paa), std::vector<int>({500, 1500}));
  ASSERT_NE(KopSolu(paa, QStringLiteral("A")), nullptr);
  EXPECT_EQ(KopSolu(paa, QStringLiteral("A"))->Colspan(), 2);
  EXPECT_EQ(KopSolu(paa, QStringLiteral("B"))->ColNumber(), 1);
  EXPECT_EQ(KopSolu(paa, QStringLiteral("B"))->RowNumber(), 1);
  EXPECT_EQ(KopSolu(paa, QStringLiteral("B"))->Grid(), &paa);
}

TEST(TulostusGridCopy, ASourceInsideAColumnSplitsItAndSpanningCellsFollow) {
  TTulostusGrid paa;
  KopTeePaaGrid(paa);
  // Source: two columns 800 + 700, one row 600; "C" spans both, "D" in
  // column 1 of a second row 400.
  TTulostusGrid lahde;
  lahde.SetColCount(2);
  lahde.SetColWidth(0, 800);
  lahde.SetColWidth(1, 700);
  lahde.FindRow(1);
  lahde.RowItem(0)->SetHeight(600);
  lahde.RowItem(1)->SetHeight(400);
  TTulostusCell* c = lahde.CreateCell(0, 0, 0);
  c->SetText(QStringLiteral("C"));
  c->SetColspan(2);
  lahde.CreateCell(1, 1, 0)->SetText(QStringLiteral("D"));

  KopioiGrid(&paa, &lahde, 1500, 700);
  // Column 1 (1000..4000) splits at 1500, 2300 and 3000.
  EXPECT_EQ(KopLeveydet(paa), std::vector<int>({1000, 500, 800, 700, 1000}));
  // The source covers 700 to 1700 with its rows of 600 and 400. Row 1, from 500 to 2000, is
  // therefore cut at 700, 1300 and 1700 into 200, 600, 400 and 300, which still add up to 1500.
  EXPECT_EQ(KopKorkeudet(paa), std::vector<int>({500, 200, 600, 400, 300}));
  EXPECT_EQ(KopSoluja(paa), 4);
  EXPECT_EQ(KopSoluja(lahde), 0) << "the source keeps no cells";
  EXPECT_EQ(lahde.ColCount(), 2) << "but its columns";

  TTulostusCell* a = KopSolu(paa, QStringLiteral("A"));
  EXPECT_EQ(a->WidthColspanSolu(), 4000) << "a spanning cell covers every part of the split column";
  TTulostusCell* b = KopSolu(paa, QStringLiteral("B"));
  // "B" had no span before. It now covers the four parts 500 + 800 + 700 + 1000, the width its
  // column had before the split.
  EXPECT_EQ(b->WidthColspanSolu(), 3000);
  EXPECT_EQ(b->Height(), 1500);
  TTulostusCell* cc = KopSolu(paa, QStringLiteral("C"));
  EXPECT_EQ(paa.Column(cc->ColNumber())->Left(), 1500);
  EXPECT_EQ(cc->WidthColspanSolu(), 1500);
  EXPECT_EQ(cc->Height(), 600);
  TTulostusCell* d = KopSolu(paa, QStringLiteral("D"));
  EXPECT_EQ(paa.Column(d->ColNumber())->Left(), 2300);
  EXPECT_EQ(d->WidthColspanSolu(), 700);
  // Row tops are not kept current by the copy, so they are recalculated before Top() is read: 500
  // + 200 + 600 gives 1300 for the row of "D".
  paa.UpdateRowTop();
  EXPECT_EQ(d->Row()->Top(), 1300);
}

// Where a cell lies in its grid: left, top, width, height.
std::vector<int> KopAlue(TTulostusGrid& g, TTulostusCell* c) {
  // Refreshes the row tops first, as Top() could otherwise be out of date. The left edge is summed
  // from the widths of the columns before the cell, so column 0 gives 0.
  g.UpdateRowTop();
  int left = 0;
  for (int k = 0; k < c->ColNumber(); ++k) left += g.Column(k)->Width();
  return {left, c->Row()->Top(), c->WidthColspanSolu(), c->Height()};
}

TEST(TulostusGridCopy, CellsCopiedOneByOneKeepTheirPlaces) {
  // A page built as the timetables build it: one small grid after another,
  // each with a cell spanning two of its three columns, the day headers
  // across earlier cells' columns and rows.
  TTulostusGrid paa;
  std::vector<std::vector<int>> odotetut;
  // The seed is fixed, so the layout is the same on each run and a failure can be repeated.
  unsigned siemen = 12345;
  // Gives a number from 0 to n - 1, so n must be above 0. The arithmetic is unsigned because it is
  // meant to wrap around, which would be undefined for int.
  auto arpa = [&siemen](int n) {
    siemen = siemen * 1103515245u + 12345u;
    return static_cast<int>((siemen >> 16) % static_cast<unsigned>(n));
  };
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    // Grids stand 3000 apart across and 2000 apart down. The largest shift and size are 750 + 2000
    // and 450 + 1200, so neighbours do not overlap, while their edges still cut each other's
    // columns and rows.
    const int x = (i % 6) * 3000 + arpa(4) * 250;
    const int y = (i / 6) * 2000 + arpa(4) * 150;
    TTulostusGrid lahde;
    lahde.SetColCount(3);
    // A braced list is evaluated from left to right, which keeps the order of the arpa calls, and
    // with it the whole layout, fixed.
    const std::vector<int> lev = {300 + arpa(5) * 100, 500 + arpa(5) * 100, 400};
    for (int c = 0; c < 3; ++c) lahde.SetColWidth(c, lev[static_cast<size_t>(c)]);
    lahde.FindRow(1);
    lahde.RowItem(0)->SetHeight(400 + arpa(3) * 100);
    lahde.RowItem(1)->SetHeight(600);
    TTulostusCell* a = lahde.CreateCell(0, 0, 0);
    a->SetText(QStringLiteral("a%1").arg(i));
    a->SetColspan(2);
    lahde.CreateCell(1, 2, 0)->SetText(QStringLiteral("b%1").arg(i));
    odotetut.push_back({x, y, lev[0] + lev[1], lahde.RowItem(0)->Height()});
    odotetut.push_back({x + lev[0] + lev[1], y + lahde.RowItem(0)->Height(), lev[2], 600});
    KopioiGrid(&paa, &lahde, x, y);
  }
  // A header across the whole first band of every column.
  TTulostusGrid otsikko;
  // The grids end at 17750 at the furthest, so a header 18000 wide also makes the main grid grow
  // to the right.
  otsikko.SetColCount(1);
  otsikko.SetColWidth(0, 18000);
  otsikko.FindRow(0)->SetHeight(100);
  otsikko.CreateCell(0, 0, 0)->SetText(QStringLiteral("otsikko"));
  KopioiGrid(&paa, &otsikko, 0, 50);
  odotetut.push_back({0, 50, 18000, 100});

  // 60 grids with two cells each, and the header.
  ASSERT_EQ(KopSoluja(paa), 121);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    TTulostusCell* a = KopSolu(paa, QStringLiteral("a%1").arg(i));
    TTulostusCell* b = KopSolu(paa, QStringLiteral("b%1").arg(i));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(KopAlue(paa, a), odotetut[static_cast<size_t>(2 * i)]);
    EXPECT_EQ(KopAlue(paa, b), odotetut[static_cast<size_t>(2 * i + 1)]);
  }
  EXPECT_EQ(KopAlue(paa, KopSolu(paa, QStringLiteral("otsikko"))), odotetut.back());
  // The sorted list still finds every cell by its row and column.
  for (int i = 0; i < paa.Cells()->Count(); ++i) {
    TCustomTulostusCell* c = paa.CellItem(i);
    if (!c->IsCell()) continue;
    EXPECT_EQ(paa.FindCell(static_cast<TTulostusCell*>(c)), c);
  }
}

TEST(TulostusGridCopy, ASourceAboveOrLeftOfTheCornerIsCutAtTheEdge) {
  TTulostusGrid paa;
  KopTeePaaGrid(paa);
  TTulostusGrid lahde;
  lahde.SetColCount(1);
  lahde.SetColWidth(0, 800);
  lahde.FindRow(0)->SetHeight(600);
  lahde.CreateCell(0, 0, 0)->SetText(QStringLiteral("C"));
  KopioiGrid(&paa, &lahde, -300, -200);
  TTulostusCell* c = KopSolu(paa, QStringLiteral("C"));
  ASSERT_NE(c, nullptr);
  // What lies left of or above the main grid is cut off: 800 - 300 leaves a width of 500 and 600 -
  // 200 a height of 400.
  EXPECT_EQ(KopAlue(paa, c), std::vector<int>({0, 0, 500, 400}));
  EXPECT_EQ(KopAlue(paa, KopSolu(paa, QStringLiteral("A"))), std::vector<int>({0, 0, 4000, 500}));
  EXPECT_EQ(KopAlue(paa, KopSolu(paa, QStringLiteral("B"))), std::vector<int>({1000, 500, 3000, 1500}));
}

TEST(TulostusGridCopy, ASourceEndingOnTheMainGridsEdgeAddsNoEmptyColumnOrRow) {
  // The main grid is 4000 x 2000. In the first case 2500 + 1500 and 1200 + 800 end exactly on its
  // edges, so the split adds no part of size 0. In the third, 1800 + 400 passes the bottom by 200,
  // which becomes one new row. In the last, the cell has no width but still needs a column, so one
  // of width 0 is expected.
  struct Tapaus {
    const char* Nimi;
    int X, Y, Lev, Kork;
    std::vector<int> Leveydet, Korkeudet;
  } tapaukset[] = {
      {"right and bottom edge", 2500, 1200, 1500, 800, {1000, 1500, 1500}, {500, 700, 800}},
      {"the whole grid", 0, 0, 4000, 2000, {1000, 3000}, {500, 1500}},
      {"right edge, past the bottom", 3000, 1800, 1000, 400, {1000, 2000, 1000}, {500, 1300, 200, 200}},
      {"a zero-wide cell on the right edge", 4000, 500, 0, 1500, {1000, 3000, 0}, {500, 1500}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTulostusGrid paa;
    KopTeePaaGrid(paa);
    TTulostusGrid lahde;
    lahde.SetColCount(1);
    lahde.SetColWidth(0, t.Lev);
    lahde.FindRow(0)->SetHeight(t.Kork);
    lahde.CreateCell(0, 0, 0)->SetText(QStringLiteral("C"));
    KopioiGrid(&paa, &lahde, t.X, t.Y);
    EXPECT_EQ(KopLeveydet(paa), t.Leveydet);
    EXPECT_EQ(KopKorkeudet(paa), t.Korkeudet);
    TTulostusCell* c = KopSolu(paa, QStringLiteral("C"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(KopAlue(paa, c), std::vector<int>({t.X, t.Y, t.Lev, t.Kork}));
    // However the grid is split, "A" and "B" must cover the same area as before the copy.
    EXPECT_EQ(KopAlue(paa, KopSolu(paa, QStringLiteral("A"))), std::vector<int>({0, 0, 4000, 500}));
    EXPECT_EQ(KopAlue(paa, KopSolu(paa, QStringLiteral("B"))), std::vector<int>({1000, 500, 3000, 1500}));
  }
}

TEST(TulostusGridCopy, FilterObjectsAreKeptOnce) {
  TTulSijOlio o;
  o.AddFilterOlio(nullptr);
  EXPECT_EQ(o.FilterOliot(), nullptr) << "nil creates no list";
  // The list needs no more than a distinct address that is not null, so the object's own is used.
  // It is not a real TVakriBaseClass and must not be followed.
  auto* x = reinterpret_cast<TVakriBaseClass*>(&o);
  o.AddFilterOlio(x);
  o.AddFilterOlio(x);
  ASSERT_NE(o.FilterOliot(), nullptr);
  EXPECT_EQ(o.FilterOliot()->Count(), 1);
}

}  // namespace
