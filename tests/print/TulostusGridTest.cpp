/*
 * Builds small print grids and reads them back to check how cells are stored and sorted, how spans
 * and boundaries are measured, who frees pictures and how text is fitted to a column. A grid
 * usually gets its columns first and then its cells, since CreateCell adds missing rows but not
 * columns; the import test derives both from boundary positions instead. Row objects and cells
 * share one sorted list, which the page cursor also walks. Tests that fit text to a width run
 * under a fixture holding a global printer to measure with.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PrintTestSupport.h"
#include "platform/Exceptions.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "support/TestSupport.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Returns the message of a TTulostusVirhe thrown by f, or an empty string if f finishes normally.
// Comparing with a non-empty message therefore also proves that it threw; other exception types
// pass through to the test.
QString GridErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const TTulostusVirhe& e) {
    return e.Message();
  }
  return QString();
}

// Counts its own destruction so that tests see who frees pictures.
class CountedImage : public TTulostusImage {
 public:
  // The counter is borrowed and must outlive the image, because the destructor writes to it.
  explicit CountedImage(int* freed) : FFreed(freed) {}
  ~CountedImage() override { ++*FFreed; }
  // A height of 0 gives 0 instead of a division by zero, and the cast keeps the fraction: 3 by 2
  // gives 1.5.
  double AspectRatio() override { return Height ? static_cast<double>(Width) / Height : 0; }
  void Paint(TObject*, const TRect&) override {}

 private:
  int* FFreed;
};

// Key of every entry of the sorted list: (row, column or -1, index).
std::vector<std::tuple<int, int, int>> SortedKeys(TTulostusGrid& g) {
  std::vector<std::tuple<int, int, int>> out;
  for (int i = 0; i < g.Cells()->Count(); ++i) {
    TCustomTulostusCell* c = g.CellItem(i);
    out.emplace_back(c->RowNumber(), c->ColNumber(), c->Index());
  }
  return out;
}

}  // namespace

TEST(TulostusGridTest, CreateCellNeedsTheColumnAndMakesTheRows) {
  TTulostusGrid g;
  // Set before any row exists, so that every row made below takes it.
  g.SetDefaultRowHeight(450);
  EXPECT_EQ(GridErrorOf([&] { g.CreateCell(0, 0, 0); }), QStringLiteral("CreateCell - column not found: 0"));
  EXPECT_EQ(g.RowCount(), 1);  // rows made for the failed cell stay
  g.SetColCount(1);
  // Row 5 is asked for while only row 0 exists, so rows 1 to 5 are added and the count becomes 6.
  TTulostusCell* c = g.CreateCell(5, 0, 0);
  ASSERT_TRUE(c);
  EXPECT_EQ(g.RowCount(), 6);
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(g.RowItem(r)->Number(), r);
    EXPECT_EQ(g.RowItem(r)->Height(), 450);
    EXPECT_TRUE(g.RowItem(r)->AutoHeight());
  }
  EXPECT_EQ(c->Font()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(c->Font()->Size(), 10);
  EXPECT_EQ(g.FindCell(5, 0, 0), c);
  EXPECT_EQ(g.FindCell(4, 0, 0), nullptr);
  EXPECT_EQ(g.FindCell(c), c);
  // A missing cell is reported as a null pointer, but a negative row number throws.
  EXPECT_THROW(g.FindRow(-1), EListError);
}

// Each cell starts from the grid's default font and changes only its own.
TEST(TulostusGridTest, CellsTakeACopyOfTheDefaultFont) {
  TTulostusGrid g;
  g.SetColCount(2);
  // Points at the grid's own font, so each change below affects the cells created after it.
  TVirtualFont* oletus = g.DefaultFont();
  oletus->SetName(QStringLiteral("DejaVu Sans"));
  oletus->SetSize(8);
  oletus->SetStyle(TVirtualFontStyles{vfsBold});
  oletus->SetColor(0x123456);
  TTulostusCell* a = g.CreateCell(0, 0, 0);
  TTulostusCell* b = g.CreateCell(0, 1, 0);
  EXPECT_TRUE(a->Font()->IsIdentical(oletus));
  EXPECT_TRUE(b->Font()->IsIdentical(oletus));
  a->Font()->SetSize(12);
  a->SetItalic(true);
  EXPECT_EQ(b->Font()->Size(), 8);
  EXPECT_FALSE(b->Italic());
  EXPECT_TRUE(oletus->IsIdentical(b->Font())) << "the default stays";
  // Changed after a and b were made: b keeps its colour, and only the cell created next takes the
  // new one.
  oletus->SetColor(0);
  EXPECT_EQ(b->Font()->Color(), 0x123456) << "a cell keeps what it took";
  EXPECT_EQ(g.CreateCell(1, 0, 0)->Font()->Color(), 0);
}

TEST(TulostusGridTest, IndexesAndDuplicates) {
  struct Case {
    bool header;
    bool footer;
    const char* kind;
  };
  // The three kinds of grid behave alike here and differ only in the name shown in the error
  // message.
  for (const Case& k : {Case{false, false, "MainGrid"}, Case{true, false, "HeaderGrid"}, Case{false, true, "FooterGrid"}}) {
    TTulostusGrid g;
    g.SetIsHeader(k.header);
    g.SetIsFooter(k.footer);
    g.SetColCount(3);
    // Index -1 asks for the next free index at that row and column, so two calls give 0 and 1. An
    // explicit index that is already taken raises the duplicate error instead.
    EXPECT_EQ(g.CreateCell(1, 2, -1)->Index(), 0);
    EXPECT_EQ(g.CreateCell(1, 2, -1)->Index(), 1);
    g.CreateCell(2, 1, 0);
    EXPECT_EQ(GridErrorOf([&] { g.CreateCell(2, 1, 0); }),
              QStringLiteral("CreateCell - duplicate cell: %1 Row: 2 Col: 1").arg(QString::fromLatin1(k.kind)));
  }
}

TEST(TulostusGridTest, SortedListPutsEachRowBeforeItsCells) {
  TTulostusGrid g;
  g.SetColCount(3);
  // The cells are created out of order on purpose for the check: the list has to sort them by row,
  // column and index.
  g.CreateCell(1, 2, 0);
  g.CreateCell(0, 1, 0);
  g.CreateCell(1, 0, 1);
  g.CreateCell(1, 0, 0);
  g.CreateCell(0, 0, 0);
  // Five cells and two row objects make seven entries. Column -1 places each row object ahead of
  // the cells of its row.
  const std::vector<std::tuple<int, int, int>> want{{0, -1, 0}, {0, 0, 0}, {0, 1, 0}, {1, -1, 0},
                                                    {1, 0, 0},  {1, 0, 1}, {1, 2, 0}};
  EXPECT_EQ(SortedKeys(g), want);
  EXPECT_EQ(g.LastFilledRow(), 1);

  // The pagination cursor walks the same list.
  g.SetKursori(3);
  // Position 3 holds the object of row 1, and position 4 its first cell.
  EXPECT_FALSE(g.KursoriCell()->IsCell());
  // Saves position 3, so the rewind after the step to 4 must bring the cursor back to it.
  g.SaveSivutusKursori();
  g.KursoriInc();
  EXPECT_TRUE(g.KursoriCell()->IsCell());
  g.RewindSivutusKursori();
  EXPECT_EQ(g.Kursori(), 3);
  // One past the last of the seven entries, where there is no cell to return.
  g.SetKursori(7);
  EXPECT_EQ(g.KursoriCell(), nullptr);

  g.RemoveCell(g.FindCell(1, 0, 1));
  EXPECT_EQ(g.FindCell(1, 0, 1), nullptr);
  EXPECT_EQ(g.Cells()->Count(), 6);
}

TEST(TulostusGridTest, RowsAloneAreEmpty) {
  TTulostusGrid g;
  // Row objects are in the sorted list, yet only cells count as content, so the grid is still
  // empty.
  g.SetRowCount(4);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_TRUE(g.IsEmpty());
  EXPECT_EQ(g.LastFilledRow(), -1);
}

TEST(TulostusGridTest, SpansMeasureTheirRowsAndColumns) {
  TTulostusGrid g;
  g.SetColWidths({100, 200, 300});
  g.SetRowCount(3);
  for (int r = 0; r < 3; ++r) g.RowItem(r)->SetHeight(100 * (r + 1));
  // Starts in the last row and the middle column. Three rows down would leave the grid, so only
  // the 300 of row 2 counts; four columns across shrink to 200 + 300.
  TTulostusCell* last = g.CreateCell(2, 1, 0);
  last->SetRowspan(3);
  last->SetColspan(4);
  EXPECT_EQ(last->Height(), 300);           // clipped at the last row
  EXPECT_EQ(last->WidthColspanText(), 500);  // clipped at the last column
  EXPECT_EQ(GridErrorOf([&] { last->SetHeight(5); }), QStringLiteral("SetHeight not allowed"));

  TTulostusCell* c = g.CreateCell(0, 0, 0);
  // Sets the text span and the cell span together, here 100 + 200. The separate setters below pull
  // them apart: one column gives 100 for the text, three give 600 for the cell.
  c->SetColspan(2);
  EXPECT_EQ(c->WidthColspanText(), 300);
  EXPECT_EQ(c->WidthColspanSolu(), 300);
  c->SetColspanText(1);
  c->SetColspanSolu(3);
  EXPECT_EQ(c->WidthColspanText(), 100);
  EXPECT_EQ(c->WidthColspanSolu(), 600);
  EXPECT_FALSE(c->AllowWidthSkaalaus());

  // A column that shares another column's place measures from there.
  g.Column(2)->SetIdenticalColumn(g.Column(0));
  // Column 2 is 300 wide itself, but the cell measures 100 because its column now stands in the
  // place of column 0.
  TTulostusCell* d = g.CreateCell(1, 2, 0);
  EXPECT_EQ(d->WidthColspanText(), 100);
}

TEST(TulostusGridTest, CountColspanTakesAColumnWhenMoreThanHalfIsNeeded) {
  struct Case {
    std::vector<int> widths;
    int lev;
    int want;
  };
  // Two columns of 100 leave 50 of 250. That is exactly half of a third column of 100, which is
  // not taken, but more than half of one of 80, which is. At 251 the remaining 51 is enough for
  // the 100 as well. A width beyond the grid stops at the last column, and 0 takes none.
  const Case cases[] = {
      {{100, 100, 100}, 250, 2}, {{100, 100, 80}, 250, 3}, {{100, 100, 100}, 200, 2},
      {{100, 100, 100}, 251, 3}, {{100, 100}, 900, 2},      {{100}, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lev);
    TTulostusGrid g;
    g.SetColWidths(k.widths);
    EXPECT_EQ(g.CreateCell(0, 0, 0)->CountColspan(k.lev), k.want);
  }
}

TEST(TulostusGridTest, StoredValuesAreNeverNegativeAndColumnsNeverRemoved) {
  TTulostusGrid g;
  g.SetColCount(5);
  // A smaller count is ignored, so the five columns remain.
  g.SetColCount(2);
  EXPECT_EQ(g.ColCount(), 5);
  g.SetMarginFromFooter(-5);
  EXPECT_EQ(g.MarginFromFooter(), 0);
  g.Column(0)->SetWidth(-1);
  EXPECT_EQ(g.Column(0)->Width(), 0);
  // No row has been made yet; FindRow creates row 0, which RowItem can then return.
  g.FindRow(0)->SetHeight(-3);
  EXPECT_EQ(g.RowItem(0)->Height(), 0);
  EXPECT_TRUE(g.Column(4)->AutoWidth());
  EXPECT_EQ(g.Column(4)->Number(), 4);
  // Column throws for a number out of range, while FindCol returns null.
  EXPECT_THROW(g.Column(5), EListError);
  EXPECT_EQ(g.FindCol(5), nullptr);
  // Room for two whole columns of 100, the half that is left over not being counted. DataWidth
  // adds up all five whatever the grid width is.
  g.SetWidth(250);
  g.SetColWidths({100, 100, 100, 100, 100});
  EXPECT_EQ(g.DataWidth(), 500);
  EXPECT_EQ(g.VisibleColCount(), 2);
  g.SetWidth(500);
  EXPECT_EQ(g.VisibleColCount(), 5);
}

TEST(TulostusGridTest, CellFlagsFramesAndPageBreakMarks) {
  TTulostusGrid g;
  g.SetColCount(2);
  TTulostusCell* c = g.CreateCell(3, 1, 0);
  EXPECT_TRUE(c->Transparent());
  c->SetBackColor(0x00FFEBCC);
  EXPECT_FALSE(c->Transparent());
  c->SetBold(true);
  c->SetItalic(true);
  EXPECT_TRUE(c->Font()->Style().Contains(vfsBold));
  // Bold and italic are switched separately, so clearing one must leave the other set.
  c->SetBold(false);
  EXPECT_FALSE(c->Bold());
  EXPECT_TRUE(c->Italic());
  c->SetBorderBits(TulostusBorderTop | TulostusBorderRight | TulostusBorderBottom | TulostusBorderLeft);
  EXPECT_EQ(c->BorderBits(), 15);
  // The mark is set through the cell but kept by its row, so only row 3 reports it.
  c->SetForcePageBreak(true);
  EXPECT_TRUE(g.RowItem(3)->ForcePageBreak());
  EXPECT_FALSE(g.RowItem(2)->ForcePageBreak());
  c->SetSuggestPageBreak(true);
  EXPECT_TRUE(g.RowItem(3)->SuggestPageBreak());
  EXPECT_EQ(c->HorizMargin(), 100);
  EXPECT_EQ(c->VertMargin(), 50);
  c->SetHorizMargin(30);
  EXPECT_EQ(c->HorizMargin(), 30);
}

TEST(TulostusGridTest, PicturesAreFreedByTheGridOnlyWhenItOwnsThem) {
  struct Case {
    bool freeImages;
    bool person;
    int freed;
  };
  // A picture is freed if the grid owns its images or if it is a person picture; the last case
  // shows that the second condition is enough alone.
  for (const Case& k : {Case{true, false, 1}, Case{false, false, 0}, Case{false, true, 1}}) {
    int freed = 0;
    auto* img = new CountedImage(&freed);
    img->IsPersonPicture = k.person;
    {
      TTulostusGrid g;
      g.SetFreeImages(k.freeImages);
      g.Images()->Add(img);
      g.SetColCount(1);
      g.CreateCell(0, 0, 0)->SetImage(img);  // a cell only refers to it
      // Clear drops the cells but keeps the pictures. They are freed only when the grid is
      // destroyed at the end of this block.
      g.Clear();
      EXPECT_EQ(freed, 0);
    }
    EXPECT_EQ(freed, k.freed);
    // The grid left the picture alone, so the test still owns it.
    if (!freed) delete img;
  }
  int freed = 0;
  // Lives on the stack and is never handed to a grid, as only its name is tested.
  CountedImage person(&freed);
  person.IsPersonPicture = true;
  person.ImageName = QStringLiteral("kuva.jpg");
  EXPECT_EQ(person.TulArkistoImageName(), QStringLiteral("[[[PersonPicture]]]"));
  person.IsPersonPicture = false;
  EXPECT_EQ(person.TulArkistoImageName(), QStringLiteral("kuva.jpg"));
}

TEST(TulostusGridTest, ImportCellLaysOutBoundariesAndSpans) {
  TTulostusGrid g;
  // The grid's right edge first, then the inner boundaries.
  EXPECT_EQ(g.AddColAt(0), nullptr);
  TTulostusCol* edge = g.AddColAt(10000);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->Width(), 10000);
  // Splits the single column in two: 0 to 4000 and 4000 to 10000. The boundary at 7000 added later
  // splits the second again, which gives the three columns used by the cases below.
  TTulostusCol* mid = g.AddColAt(4000);
  ASSERT_TRUE(mid);
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.Column(0)->Width(), 4000);
  EXPECT_EQ(g.Column(1)->Left(), 4000);
  EXPECT_EQ(g.Column(1)->Width(), 6000);
  EXPECT_FALSE(g.Column(0)->AutoWidth());
  EXPECT_EQ(g.AddColAt(4000), nullptr);  // already a boundary
  g.AddColAt(7000);
  // The lower edge comes first and is then split at 1000, leaving rows of 1000 and 2000.
  g.AddRowAt(3000);
  g.AddRowAt(1000);
  EXPECT_EQ(g.RowCount(), 2);
  EXPECT_EQ(g.RowItem(0)->Height(), 1000);
  EXPECT_EQ(g.RowItem(1)->Top(), 1000);
  EXPECT_EQ(g.RowItem(1)->Height(), 2000);
  EXPECT_FALSE(g.RowItem(1)->AutoHeight());
  // The row objects stay in order in the sorted list after a split.
  EXPECT_EQ(SortedKeys(g), (std::vector<std::tuple<int, int, int>>{{0, -1, 0}, {1, -1, 0}}));

  struct Case {
    int x, y, lev, kork;
    int row, col, rowspan, colspan;
  };
  // Position and size are turned into grid places: 4000 to 10000 crosses the boundary at 7000, so
  // the second case starts in column 1 and spans two. The last case begins at the bottom edge,
  // 3000, and gets a new row 2.
  const Case cases[] = {
      {0, 0, 4000, 1000, 0, 0, 1, 1},
      {4000, 0, 6000, 1000, 0, 1, 1, 2},
      {0, 1000, 10000, 2000, 1, 0, 1, 3},
      {7000, 3000, 3000, 500, 2, 2, 1, 1},  // a new row beyond the last
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    // Handed over to the grid: FindCell returns this same object, and the test does not delete it.
    auto* cell = new TTulostusCell();
    g.ImportCell(cell, k.x, k.y, k.lev, k.kork);
    EXPECT_EQ(cell->RowNumber(), k.row);
    EXPECT_EQ(cell->ColNumber(), k.col);
    EXPECT_EQ(cell->Rowspan(), k.rowspan);
    EXPECT_EQ(cell->Colspan(), k.colspan);
    EXPECT_EQ(g.FindCell(k.row, k.col, 0), cell);
  }
}

class TulostusGridPrinterTest : public testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
};

TEST_F(TulostusGridPrinterTest, MaxWidthCutsOrFixesTheColumn) {
  TTulostusGrid g;
  g.SetColCount(2);
  g.Column(0)->SetMaxWidth(3000);
  g.Column(1)->SetMaxWidth(3000);
  // The only difference between the two columns. Without it long text is cut to the limit; with it
  // the text stays whole and the column width is fixed at the limit.
  g.Column(1)->SetMultiLine(true);
  const QString longText = QStringLiteral("Hyvin pitkä teksti joka ei mahdu kolmeenkymmeneen millimetriin");
  const QString fontBefore = GlobalPrinter->VirtualFont()->Name();

  TTulostusCell* cut = g.CreateCell(0, 0, 0);
  // Lines are fitted one by one, so only the long one ends in dots, and the LF given here comes
  // back as CR LF.
  cut->SetText(longText + QStringLiteral("\nlyhyt"));
  const QStringList lines = cut->Text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral("...")));
  EXPECT_EQ(lines[1], QStringLiteral("lyhyt"));
  // Measures with the font of the cell, the one the cut text will be printed in.
  GlobalPrinter->SetFont(cut->Font());
  EXPECT_LE(GlobalPrinter->TextWidth(lines[0]), GlobalPrinter->Convertmm2PrtPix(3000));
  EXPECT_TRUE(g.Column(0)->AutoWidth());

  // The measurement above changed the printer's font, so it is set back first; the last check then
  // shows that SetText restores what it found.
  GlobalPrinter->SetFont(fontBefore, 10);
  TTulostusCell* wrap = g.CreateCell(0, 1, 0);
  wrap->SetText(longText);
  EXPECT_EQ(wrap->Text(), longText);
  EXPECT_FALSE(g.Column(1)->AutoWidth());
  EXPECT_EQ(g.Column(1)->Width(), 3000);
  EXPECT_EQ(GlobalPrinter->VirtualFont()->Name(), fontBefore);  // the printer's font comes back
}

// A cut column keeps every line, whatever ends it: CR LF, CR or LF, and
// empty lines; the lines come back joined by CR LF.
TEST_F(TulostusGridPrinterTest, CutColumnKeepsEveryLineWhateverEndsIt) {
  TTulostusGrid g;
  g.SetColCount(1);
  g.Column(0)->SetMaxWidth(3000);
  // CR LF counts as one line end, but LF CR as two, so "\n\r" gives two breaks. A line end at the
  // very end also keeps the empty line after it.
  const struct {
    const char* Teksti;
    const char* Odotettu;
  } tapaukset[] = {
      {"a", "a"},
      {"a\r\nb\rc\n\nd", "a\r\nb\r\nc\r\n\r\nd"},
      {"x\n", "x\r\n"},
      {"\r\n\r", "\r\n\r\n"},
      {"\n\r", "\r\n\r\n"},
  };
  // The first round creates the cell and later rounds reuse it, because creating index 0 again
  // would raise the duplicate error.
  for (const auto& t : tapaukset) {
    TTulostusCell* c = g.FindCell(0, 0, 0) ? g.FindCell(0, 0, 0) : g.CreateCell(0, 0, 0);
    c->SetText(QString::fromLatin1(t.Teksti));
    // Shown in hexadecimal on failure, since line ends would not be visible in the message.
    EXPECT_EQ(c->Text(), QString::fromLatin1(t.Odotettu)) << QByteArray(t.Teksti).toHex().toStdString();
  }
}
