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
  g.FindRow(1);
  g.RowItem(0)->SetHeight(500);
  g.RowItem(1)->SetHeight(1500);
  TTulostusCell* a = g.CreateCell(0, 0, 0);
  a->SetText(QStringLiteral("A"));
  a->SetColspan(2);
  g.CreateCell(1, 1, 0)->SetText(QStringLiteral("B"));
}

TEST(TulostusGridCopy, AnEmptySourceAtTheCornerChangesNothing) {
  TTulostusGrid paa;
  KopTeePaaGrid(paa);
  TTulostusGrid lahde;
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
  EXPECT_EQ(KopKorkeudet(paa), std::vector<int>({500, 200, 600, 400, 300}));
  EXPECT_EQ(KopSoluja(paa), 4);
  EXPECT_EQ(KopSoluja(lahde), 0) << "the source keeps no cells";
  EXPECT_EQ(lahde.ColCount(), 2) << "but its columns";

  TTulostusCell* a = KopSolu(paa, QStringLiteral("A"));
  EXPECT_EQ(a->WidthColspanSolu(), 4000) << "a spanning cell covers every part of the split column";
  TTulostusCell* b = KopSolu(paa, QStringLiteral("B"));
  EXPECT_EQ(b->WidthColspanSolu(), 3000);
  EXPECT_EQ(b->Height(), 1500);
  TTulostusCell* cc = KopSolu(paa, QStringLiteral("C"));
  EXPECT_EQ(paa.Column(cc->ColNumber())->Left(), 1500);
  EXPECT_EQ(cc->WidthColspanSolu(), 1500);
  EXPECT_EQ(cc->Height(), 600);
  TTulostusCell* d = KopSolu(paa, QStringLiteral("D"));
  EXPECT_EQ(paa.Column(d->ColNumber())->Left(), 2300);
  EXPECT_EQ(d->WidthColspanSolu(), 700);
  paa.UpdateRowTop();
  EXPECT_EQ(d->Row()->Top(), 1300);
}

TEST(TulostusGridCopy, FilterObjectsAreKeptOnce) {
  TTulSijOlio o;
  o.AddFilterOlio(nullptr);
  EXPECT_EQ(o.FilterOliot(), nullptr) << "nil creates no list";
  auto* x = reinterpret_cast<TVakriBaseClass*>(&o);
  o.AddFilterOlio(x);
  o.AddFilterOlio(x);
  ASSERT_NE(o.FilterOliot(), nullptr);
  EXPECT_EQ(o.FilterOliot()->Count(), 1);
}

}  // namespace
