/*
 * Paginates small made-up grids with TTulostusSivuttaja and checks where each page starts and
 * stops. Main and Header build a grid, keep it in the fixture and register it with the paginator;
 * a test then adjusts rows or options, calls Sivuta and reads the result through Page and
 * MainSlice. Row heights, breaks and page sizes have to be set before Sivuta, since the slices are
 * cut there. The default page is 10000 by 10000, so ten rows of 1000 fill it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SivutusTestSupport.h"
#include "print/TulostusSivutus.h"

namespace {

using sivutustest::MakeGrid;

// Owns the grids and the pages of one pagination run.
class SivutusTest : public testing::Test {
 protected:
  TSafeTList pages;
  std::vector<std::unique_ptr<TTulostusGrid>> grids;
  TTulostusSivuttaja s;

  void SetUp() override {
    s.PageWidth = 10000;
    s.PageHeight = 10000;
    s.SetPageList(&pages);
  }
  // Pages are freed here, while the grids their slices point to still exist; the grids go later,
  // with the fixture's members.
  void TearDown() override { VapautaTulostusSivut(&pages); }
  TTulostusGrid* Main(int rows, int rowHeight, int height, std::vector<int> cols = {5000}) {
    grids.emplace_back(MakeGrid(rows, rowHeight, cols));
    // The raw pointer stays valid when the vector grows, because only the unique_ptr moves, not
    // the grid.
    TTulostusGrid* g = grids.back().get();
    g->SetHeight(height);
    s.Grids()->Add(g);
    return g;
  }
  TTulostusGrid* Header(int height, TTulostusGridSivut kinds, TSafeTList* list) {
    grids.emplace_back(MakeGrid(1, height, {5000}, kinds));
    TTulostusGrid* g = grids.back().get();
    g->SetHeight(height);
    list->Add(g);
    return g;
  }
  // The index is not checked here, so a test asserts pages.Count() before it reads a page.
  TTulostusSivu* Page(int i) const { return static_cast<TTulostusSivu*>(pages.Items(i)); }
  // The first main slice of page i (after header and footer slices).
  TSivutusGrid* MainSlice(int i) const {
    TTulostusSivu* p = Page(i);
    int k = (p->HeaderGrid ? 1 : 0) + (p->FooterGrid ? 1 : 0);
    return p->GridItem(k);
  }
};

// A sole page is first and last at once: for the header the first-page kind wins, for the footer
// the last-page kind.
TEST_F(SivutusTest, OnePageCarriesTheFirstPageHeaderAndTheLastPageFooter) {
  TTulostusGrid* first = Header(500, {tgFirstPage}, s.Headers());
  Header(600, {tgMiddlePage, tgLastPage}, s.Headers());
  Header(700, {tgFirstPage, tgMiddlePage}, s.Footers());
  TTulostusGrid* lastFooter = Header(800, {tgLastPage}, s.Footers());
  Main(5, 1000, 10000);
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 1);
  EXPECT_EQ(Page(0)->HeaderGrid->Grid, first);
  EXPECT_EQ(Page(0)->FooterGrid->Grid, lastFooter);
  EXPECT_EQ(Page(0)->FooterGrid->Top, 10000 - 800);
  EXPECT_EQ(Page(0)->SivuNro, 1);
  EXPECT_EQ(Page(0)->SivuLkm, 1);
  EXPECT_EQ(MainSlice(0)->AlkuRow, 0);
  EXPECT_EQ(MainSlice(0)->LoppuRow, 4);
  // The main slice keeps 100 clear of the footer.
  EXPECT_EQ(MainSlice(0)->Height, 10000 - 800 - 100);
}

TEST_F(SivutusTest, RowsFillingExactlyAMiddlePageGetALastPageOfTheirOwn) {
  Header(1000, {tgFirstPage, tgMiddlePage}, s.Footers());
  // Under this footer only 12000 - 3000 - 100 = 8900 is left, too little for the 10900 of rows, so
  // the footer needs a second page with an empty main slice.
  TTulostusGrid* lastFooter = Header(3000, {tgLastPage}, s.Footers());
  s.PageHeight = 12000;
  Main(10, 1090, 12000);  // 10900: the slice above the small footer
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 2);
  EXPECT_EQ(MainSlice(0)->LoppuRow, 9);
  EXPECT_EQ(Page(1)->FooterGrid->Grid, lastFooter);
  EXPECT_TRUE(MainSlice(1)->Empty());
  EXPECT_EQ(Page(1)->SivuNro, 2);
  EXPECT_EQ(Page(0)->SivuLkm, 2);
}

// A group taller than a third of the slice is split, a smaller one moves.
TEST_F(SivutusTest, BigGroupsSplitSmallGroupsMove) {
  struct Case {
    int tallRow;
    int page0Loppu;
    int page1Alku;
    int page1Offset;
  };
  // Rows 0 to 6 use 7000 and leave 3000. A third of the slice is 3333: 4000 exceeds it, so 3000 is
  // shown here and page 1 resumes at offset 3000; 3200 does not, so row 7 moves whole.
  for (const Case& c : {Case{4000, 7, 7, 3000}, Case{3200, 6, 7, 0}}) {
    SCOPED_TRACE(c.tallRow);
    TearDown();
    pages.Clear();
    // Without this the grid of the previous case would be paginated again along with the new one.
    s.Grids()->Clear();
    TTulostusGrid* g = Main(9, 1000, 10000);
    g->RowItem(7)->SetHeight(c.tallRow);
    s.Sivuta();
    ASSERT_GE(pages.Count(), 2);
    EXPECT_EQ(MainSlice(0)->LoppuRow, c.page0Loppu);
    EXPECT_EQ(MainSlice(1)->AlkuRow, c.page1Alku);
    EXPECT_EQ(MainSlice(1)->AlkuSoluYOffset, c.page1Offset);
  }
}

// A slice lower than a third of the page is a window on it: a row that
// fits the window moves whole to the next page instead of leaving a sliver
// here; one taller than the window is still split.
TEST_F(SivutusTest, AWindowSliceMovesARowThatFitsItWhole) {
  struct Case {
    int rowHeight;
    int page0Loppu;
    int page1Offset;
  };
  // With 600, row 0 leaves 400 and row 1 moves whole. With 1500, row 0 shows its first 1000 and
  // continues on page 1.
  for (const Case& c : {Case{600, 0, 0}, Case{1500, 0, 1000}}) {
    SCOPED_TRACE(c.rowHeight);
    TearDown();
    pages.Clear();
    s.Grids()->Clear();
    Main(4, c.rowHeight, 1000);
    s.Sivuta();
    ASSERT_GE(pages.Count(), 2);
    EXPECT_EQ(MainSlice(0)->Height, 1000);
    EXPECT_EQ(MainSlice(0)->LoppuRow, c.page0Loppu);
    // A split row is repeated as the start of page 1; otherwise page 1 starts one row further on.
    EXPECT_EQ(MainSlice(1)->AlkuRow, c.page0Loppu + (c.page1Offset ? 0 : 1));
    EXPECT_EQ(MainSlice(1)->AlkuSoluYOffset, c.page1Offset);
  }
}

TEST_F(SivutusTest, ForcedBreakOnTheFirstGroupMakesNoEmptyPage) {
  TTulostusGrid* g = Main(6, 1000, 10000);
  // Nothing precedes row 0, so its break has no page to close; only the one on row 3 takes effect.
  g->RowItem(0)->SetForcePageBreak(true);
  g->RowItem(3)->SetForcePageBreak(true);
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 2);
  EXPECT_EQ(MainSlice(0)->AlkuRow, 0);
  EXPECT_EQ(MainSlice(0)->LoppuRow, 2);
  EXPECT_EQ(MainSlice(1)->AlkuRow, 3);
  EXPECT_EQ(MainSlice(1)->LoppuRow, 5);
}

TEST_F(SivutusTest, SuggestedBreakTakesTheRestToTheNextPage) {
  TTulostusGrid* g = Main(14, 1000, 10000);
  // Ten rows would fit on page 0, but the seven from here on fit together on page 1, so the break
  // is taken.
  g->RowItem(7)->SetSuggestPageBreak(true);
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 2);
  EXPECT_EQ(MainSlice(0)->LoppuRow, 6);
  EXPECT_EQ(MainSlice(1)->AlkuRow, 7);
  EXPECT_EQ(MainSlice(1)->LoppuRow, 13);
}

TEST_F(SivutusTest, SplitOneRowGroupAtWholeLines) {
  TTulostusGrid* g = Main(2, 9000, 10000);
  g->SetVertMargin(50);
  g->RowItem(1)->SetYksiRiviHeight(400);
  s.Sivuta();
  ASSERT_GE(pages.Count(), 2);
  // 1000 left: two lines of 400 and the margin, 150 lower.
  EXPECT_EQ(MainSlice(0)->LoppuRow, 1);
  EXPECT_EQ(MainSlice(0)->Height, 10000 - 150);
  EXPECT_EQ(MainSlice(1)->AlkuRow, 1);
  // 2 x 400 + 50 = 850 was shown on page 0; a third line would need 1250 of the 1000 left.
  EXPECT_EQ(MainSlice(1)->AlkuSoluYOffset, 850);
}

TEST_F(SivutusTest, WideGridGetsContinuationPages) {
  s.SivutaHoriz = true;
  Main(3, 1000, 10000, {5000, 5000, 5000, 5000, 5000});  // 2.5 page widths
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 3);
  EXPECT_FALSE(Page(0)->IsJatkoSivu());
  EXPECT_TRUE(Page(1)->IsJatkoSivu());
  // Each continuation starts 9700 further right, 300 less than the page width. Offsets 0 and 9700
  // reach only 19700 of the 25000, hence a third page.
  EXPECT_EQ(Page(1)->XOffset, 9700);
  EXPECT_EQ(Page(2)->XOffset, 2 * 9700);
  EXPECT_EQ(Page(2)->JatkoIdx, 2);
  // Continuation pages keep the page number of the page they continue; JatkoIdx tells them apart.
  EXPECT_EQ(Page(2)->SivuNro, 1);
  EXPECT_EQ(Page(0)->JatkoSivu, Page(1));
  EXPECT_EQ(Page(1)->GridItem(0), Page(0)->GridItem(0));  // shared slices
}

TEST_F(SivutusTest, StretchedPageWidensInsteadOfContinuing) {
  s.StretchFiles = true;
  s.SivutaHoriz = true;
  Main(3, 1000, 10000, {5000, 5000, 5000});
  s.Sivuta();
  EXPECT_EQ(pages.Count(), 1);
  // Sivuta changes the paginator's own PageWidth: the three columns' 15000 plus 300.
  EXPECT_EQ(s.PageWidth, 15300);
}

TEST_F(SivutusTest, PageColumnsFillLeftToRightWithoutRepeatingASplitGroup) {
  TTulostusGrid* g = Main(25, 1000, 10000, {3000});
  g->SetPageColumns(3);
  g->RowItem(9)->SetHeight(5000);  // split between the first two columns
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 1);
  TSivutusGrid* c1 = MainSlice(0);
  // The columns of one page are slices chained through NextGrid, so the chain is asserted before
  // it is followed.
  ASSERT_TRUE(c1->NextGrid && c1->NextGrid->NextGrid);
  TSivutusGrid* c2 = c1->NextGrid;
  TSivutusGrid* c3 = c2->NextGrid;
  EXPECT_EQ(c2->Left, 3000);
  EXPECT_EQ(c3->SarakePlusX, 6000);
  EXPECT_EQ(c1->LoppuRow, 9);
  EXPECT_EQ(c2->AlkuRow, 9);
  // Rows 0 to 8 leave 1000 for row 9 in the first column. The second takes its other 4000 and six
  // more rows, ending at 15.
  EXPECT_EQ(c2->AlkuSoluYOffset, 1000);
  EXPECT_EQ(c2->LoppuRow, 15);
  EXPECT_EQ(c3->AlkuRow, 16);
  EXPECT_EQ(c3->LoppuRow, 24);
}

TEST_F(SivutusTest, PagesComeInPrintJobOrder) {
  Main(15, 1000, 10000);
  s.TulostusTyoIdx = 1;
  s.Sivuta();
  TTulostusSivuttaja second;
  second.PageWidth = second.PageHeight = 10000;
  // Both paginators fill the same list. The second runs later but keeps job index 0, so its page
  // goes in front of the two of job 1, whose numbering still starts at 1.
  second.SetPageList(&pages);
  grids.emplace_back(MakeGrid(3, 1000, {5000}));
  grids.back()->SetHeight(10000);
  second.Grids()->Add(grids.back().get());
  second.Sivuta();
  ASSERT_EQ(pages.Count(), 3);
  EXPECT_EQ(Page(0)->TulostusTyoIdx, 0);
  EXPECT_EQ(Page(1)->TulostusTyoIdx, 1);
  EXPECT_EQ(Page(1)->SivuNro, 1);
  EXPECT_EQ(Page(2)->SivuNro, 2);
}

TEST_F(SivutusTest, FailuresLeaveThePageListEmpty) {
  TTulostusSivuttaja none;
  try {
    none.Sivuta();
    FAIL();
  } catch (const TSivutusVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("PageList missing!"));
  }
  // Thirty rows need several pages, yet none may remain in the list after the throw.
  TTulostusGrid* g = Main(30, 1000, 10000);
  g->SetKursori(1);  // rests on a cell
  try {
    s.Sivuta();
    FAIL();
  } catch (const TSivutusVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("GetSivutusRows - not row"));
  }
  EXPECT_EQ(pages.Count(), 0);
}

TEST_F(SivutusTest, LiftFooterTakesTheUnusedHeight) {
  Header(1000, {tgAll}, s.Footers());
  TTulostusGrid* g = Main(3, 1000, 10000);
  g->SetSpecialRules(TSpecialRules{LiftFooter});
  s.Sivuta();
  ASSERT_EQ(pages.Count(), 1);
  // 5900 is unused: the footer's top rises from 9000 to 3100 and its height grows to 6900, so its
  // bottom edge stays at 10000.
  const int unused = 10000 - 1000 - 100 - 3000;
  EXPECT_EQ(Page(0)->FooterGrid->Top, 9000 - unused);
  EXPECT_EQ(Page(0)->FooterGrid->Height, 1000 + unused);
}

}  // namespace
