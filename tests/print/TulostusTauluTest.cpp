/*
 * Checks how a printout builds, clears and resets its grids, and which text and digest it takes
 * from its content. Where grids are needed, a test makes them with CreateGrid and gives them a
 * role before it adds cells through the printout. After Clear the printout reports itself empty,
 * yet its grids can still be read; Init is the call that frees them. Grids made as virtual stay
 * outside this ownership.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "support/TestSupport.h"

namespace {

// Counts its own destruction in an int that belongs to the test. The int must outlive the
// printout, so the test declares it first.
class PersonImage : public TTulostusImage {
 public:
  explicit PersonImage(int* freed) : FFreed(freed) { IsPersonPicture = true; }
  ~PersonImage() override { ++*FFreed; }
  double AspectRatio() override { return 1; }
  void Paint(TObject*, const TRect&) override {}

 private:
  int* FFreed;
};

}  // namespace

TEST(TulostusTauluTest, AddSoluGrowsTheMainGridButHeadersNeedTheirColumns) {
  TTulostusTaulu t;
  EXPECT_THROW(t.AddHeaderSolu(0, 0, QStringLiteral("no grid yet")), TTulostusVirhe);
  t.Font()->SetSize(12);
  t.SetMainGrid(t.CreateGrid({tgAll}));
  t.SetHeaderGrid(t.CreateGrid({tgAll}));
  t.SetFooterGrid(t.CreateGrid({tgLastPage}));
  // The main grid grows to fit the position: column 4 gives 5 columns and row 0 gives 1 row. The
  // header grid below has no columns yet, so a cell in its column 2 is refused.
  TTulostusCell* c = t.AddSolu(0, 4, QStringLiteral("x"));
  EXPECT_EQ(t.MainGrid()->ColCount(), 5);
  EXPECT_EQ(t.MainGrid()->RowCount(), 1);
  EXPECT_EQ(c->Text(), QStringLiteral("x"));
  EXPECT_EQ(c->Font()->Size(), 12);  // the printout's font reaches the cells
  try {
    t.AddHeaderSolu(0, 2, QStringLiteral("y"));
    FAIL();
  } catch (const TTulostusVirhe& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("CreateCell - column not found: 2"));
  }
  t.FooterGrid()->SetColCount(1);
  t.AddFooterSolu(0, 0, QStringLiteral("z"));
  EXPECT_TRUE(t.HeaderGrid()->IsHeader());
  EXPECT_TRUE(t.FooterGrid()->IsFooter());
  EXPECT_EQ(t.Grids()->Count(), 3);
  EXPECT_EQ(t.Headers()->Count(), 1);
  // Setting the grid that already is the header must not list it a second time.
  t.SetHeaderGrid(t.HeaderGrid());
  EXPECT_EQ(t.Headers()->Count(), 1);
  EXPECT_EQ(t.Footers()->Count(), 1);
}

TEST(TulostusTauluTest, ClearKeepsGridsUsableUntilInit) {
  int freed = 0;
  TTulostusTaulu t;
  t.SetMainGrid(t.CreateGrid({tgAll}));
  t.MainGrid()->Images()->Add(new PersonImage(&freed));
  t.AddSolu(0, 0, QStringLiteral("a"));
  t.Clear();
  EXPECT_TRUE(t.Empty());
  ASSERT_TRUE(t.MainGrid());
  EXPECT_EQ(t.MainGrid()->FindCell(0, 0, 0)->Text(), QStringLiteral("a"));
  EXPECT_EQ(freed, 0);
  t.Print();
  EXPECT_TRUE(t.Printed());
  t.Init();
  EXPECT_FALSE(t.Printed());
  EXPECT_EQ(freed, 1);  // person pictures are freed with their grid

  // A virtual grid has no owner and is missing from Grids, so the Init below does not touch it.
  TTulostusGrid* virt = t.CreateGrid({tgVirtual});
  EXPECT_EQ(t.Grids()->IndexOf(virt), -1);
  EXPECT_EQ(virt->Owner(), nullptr);
  t.Init();
  delete virt;  // the caller's to free
}

TEST(TulostusTauluTest, UpdateModeAndShowForm) {
  TTulostusTaulu t;
  int shown = 0;
  t.OnShowForm = [&](TObject* s) {
    EXPECT_EQ(s, &t);
    ++shown;
  };
  // Update mode cannot be switched on until it has been enabled. While it is on, ShowForm does not
  // call the handler, so the count stays at 1.
  t.SetUpdateMode(true);
  EXPECT_FALSE(t.UpdateMode());
  t.ShowForm();
  EXPECT_EQ(shown, 1);
  t.SetUpdateEnabled(true);
  t.SetUpdateMode(true);
  EXPECT_TRUE(t.UpdateMode());
  t.ShowForm();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(t.Skaalaa(), SkaalaaKaikki);
  EXPECT_EQ(t.TulostusKohde(), Hylkaa);
  EXPECT_EQ(t.KopioLkm(), 1);
  EXPECT_TRUE(t.SivutaHoriz());
}

TEST(TulostusTauluTest, ContentTextAndDigest) {
  TTulostusTaulu t;
  t.SetTulosteNimi(QStringLiteral("T"));
  t.SetMainGrid(t.CreateGrid({tgAll}));
  t.AddSolu(0, 0, QStringLiteral("a"));
  t.AddSolu(1, 1, QStringLiteral("b"));
  // This cell is made directly on the grid with a third index of 1. The text holds the printout's
  // name and the two AddSolu texts, joined by #.
  t.MainGrid()->CreateCell(1, 1, 1)->SetText(QStringLiteral("not listed"));
  EXPECT_EQ(t.TulosteToTextBuffer(), QStringLiteral("T#a#b"));

  // With no lines in the buffer the digest stays an empty string instead of the MD5 of empty data.
  t.SavePrintoutMD5Digest();
  EXPECT_EQ(t.PrintoutMD5Digest(), QString());
  t.TekstiTulostusBuffer()->Add(QStringLiteral("abc"));
  t.SavePrintoutMD5Digest();
  // MD5 of "abc\r\n".
  EXPECT_EQ(t.PrintoutMD5Digest(), QStringLiteral("c13b6afecf97ea6b38d21a8f5167fa1e"));
}

TEST(TulostusTauluTest, FormFeedMarksTheLastRow) {
  TTulostusTaulu t;
  EXPECT_THROW(t.FormFeed(), EInvalidOperation) << "no main grid";
  t.SetMainGrid(t.CreateGrid({tgAll}));
  // A main grid without rows has no last row to mark, which gives a different exception than a
  // missing grid.
  EXPECT_THROW(t.FormFeed(), EListError);
  t.AddSolu(2, 0, QStringLiteral("x"));
  t.FormFeed();
  EXPECT_TRUE(t.MainGrid()->RowItem(2)->ForcePageBreak());
  EXPECT_FALSE(t.MainGrid()->RowItem(1)->ForcePageBreak());
}
