/*
 * Drives a TSiirtoListBox on a bare form: lines go in by number and column, sorts run through
 * ColumnClick or SortAgain, and the outcome is read back mostly as the display order from
 * GetNumerot. Two orders have to be kept apart: storage, where a column's cells lie in ascending
 * line number, and display, which starts in the order of adding and changes with sorting, deleting
 * and hiding. The sort status is a signed column number counted from 1, negative for descending.
 * Two tests install a fake progress indicator through SetVuzir and take it out again before it
 * goes out of scope. The last test draws the list and reads pixels.
 */
#include "controls/SiirtoListBox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <QImage>
#include <QWidget>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "session/VuzirHook.h"
#include "support/TestSupport.h"

namespace {

// Records what the list asks of the program-wide progress indicator.
class SiirtoTestVuzir : public TVuzirIndicator {
 public:
  bool Visible() const override { return FVisible; }
  int32_t Prosentti() const override { return FProsentti; }
  void ShowForm(TObject*) override {
    FVisible = true;
    ++Shown;
  }
  // Hiding zeroes the current percentage, so once a sort has ended only MaxSeen still tells how
  // far the progress went.
  void HideForm() override {
    FVisible = false;
    FProsentti = 0;
    ++Hidden;
  }
  void SetProsentti(int32_t Value) override {
    FProsentti = Value;
    MaxSeen = std::max(MaxSeen, Value);
  }
  int Shown = 0;
  int Hidden = 0;
  int MaxSeen = 0;

 private:
  bool FVisible = false;
  int32_t FProsentti = 0;
};

class SiirtoListBoxTest : public ::testing::Test {
 protected:
  SiirtoListBoxTest() {
    form.SetBounds(0, 0, 500, 300);
    // The form is passed as the owner, and the fixture itself never deletes the list.
    list = new TSiirtoListBox(&form);
    list->SetParent(&form);
  }
  // Lines of (number, cell texts); columns made to fit.
  void Fill(const std::vector<std::pair<int, std::vector<QString>>>& lines) {
    // The widest line decides the column count, and columns must exist before the cells are added
    // because Add ignores a column past the last. The count is only ever raised here: lowering it
    // would remove columns a test has already set up.
    int cols = 0;
    for (const auto& l : lines) cols = std::max(cols, static_cast<int>(l.second.size()));
    if (list->ColCount() < cols) list->SetColCount(cols);
    // Cells with the same number go to one line: the first Add creates it and the later ones fill
    // its other columns. Lines come into the display in the order given, not by number.
    for (const auto& l : lines)
      for (int c = 0; c < static_cast<int>(l.second.size()); ++c) list->Add(l.first, c, l.second[c], clBlack);
  }
  // Line numbers from the top row down, so hidden and deleted lines are absent.
  TIntegerArray Shown() { return list->GetNumerot(); }
  TForm form;
  TSiirtoListBox* list = nullptr;
};

TEST_F(SiirtoListBoxTest, NewListHasOneColumnAndAddKeepsLinesInNumberOrder) {
  EXPECT_EQ(list->ColCount(), 1);
  EXPECT_EQ(list->Width(), 400);
  EXPECT_EQ(list->Height(), 200);
  EXPECT_EQ(list->SortStatus(), 1);
  list->SetColCount(2);
  list->Add(30, 0, QStringLiteral("c"), clRed);
  // The literal is split after \x0b because a hex escape takes in as many hex digits as follow,
  // and the letter c is one. The pair \r\n counts as a single break, so the text has two breaks
  // and reads "a, b, c".
  list->Add(10, 1, QStringLiteral("a\r\nb\x0b" "c"), clBlue);
  list->Add(20, 0, QStringLiteral("b"), clBlack);
  list->Add(5, -1, QStringLiteral("x"), clBlack);
  list->Add(6, 2, QStringLiteral("x"), clBlack);

  EXPECT_EQ(list->GetLine(5), nullptr) << "a negative column adds nothing, not even the line";
  EXPECT_EQ(list->GetLine(6), nullptr) << "nor does a column past the last";
  EXPECT_EQ(Shown(), (TIntegerArray{30, 10, 20})) << "the display keeps the order of adding";
  EXPECT_EQ(list->Get(10, 1), QStringLiteral("a, b, c")) << "line breaks become \", \"";
  EXPECT_EQ(list->Get(10, 0), QString());
  EXPECT_EQ(list->Get(99, 0), QString());
  EXPECT_EQ(list->Get(10, 2), QString());
  // Cells are stored parallel to the lines in number order.
  const auto& cells = list->Column(0)->Data();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].Color, clBlue) << "a new line's other cells take the colour too";
  EXPECT_EQ(cells[1].Data, QStringLiteral("b"));
  EXPECT_EQ(cells[2].Color, clRed);
  list->Add(30, 0, QStringLiteral("C"), clGreen);
  EXPECT_EQ(cells[2].Data, QStringLiteral("C"));
  EXPECT_EQ(cells[2].Color, clGreen);
  EXPECT_EQ(list->LineCount(), 3);
  EXPECT_EQ(list->FindRiviIndex(20), 2);
  EXPECT_EQ(list->FindRiviIndex(21), -1);
  EXPECT_EQ(list->GetRiviIndex(0), 30);

  // A column added later reads empty for the lines already there, and the
  // lines added after it land in their own cells.
  list->SetColCount(3);
  // Column() counts from 0 while Sarake() counts from 1, as the sort status does.
  EXPECT_EQ(list->Column(2)->Sarake(), 3);
  EXPECT_EQ(list->Get(20, 2), QString());
  list->Add(15, 2, QStringLiteral("uusi"), clBlack);
  EXPECT_EQ(list->Get(15, 2), QStringLiteral("uusi"));
  EXPECT_EQ(list->Get(20, 2), QString());
  EXPECT_EQ(list->Get(20, 0), QStringLiteral("b"));

  list->SetSortStatus(-2);
  list->Clear();
  EXPECT_EQ(list->ColCount(), 0);
  EXPECT_EQ(list->LineCount(), 0);
  EXPECT_EQ(list->SortStatus(), -2) << "the sort survives Clear";
}

// After a refill the lines selected before are found by their keys.
TEST_F(SiirtoListBoxTest, LinesSelectedAgainByTheirKeys) {
  Fill({{1, {"a"}}, {2, {"b"}}, {3, {"c"}}});
  const QList<QByteArray> avaimet = {"k1", "k2", "k3"};
  // The first list gives the key of each row, the second the keys wanted. The order of the wanted
  // keys decides the current line: k3 is found first, so row 2 becomes current although row 0 is
  // selected too. The unknown x is passed over.
  list->ValitseAvaimilla(avaimet, {"k3", "x", "k1"});
  EXPECT_EQ(list->Lista()->ItemIndex(), 2) << "the first key found is the current line";
  EXPECT_TRUE(list->Lista()->Selected(0));
  EXPECT_FALSE(list->Lista()->Selected(1));
  EXPECT_TRUE(list->Lista()->Selected(2));
  list->ValitseAvaimilla(avaimet, {"x"});
  EXPECT_EQ(list->Lista()->ItemIndex(), 2) << "no key found changes nothing";
  EXPECT_TRUE(list->Lista()->Selected(0));
}

TEST_F(SiirtoListBoxTest, HeaderClicksSortAscendingThenDescendingThenAscending) {
  Fill({{1, {QStringLiteral("b")}}, {2, {QStringLiteral("C")}}, {3, {QStringLiteral("a")}}});
  // A new list already stands at 1, from where a click on the first column would go to -1.
  // Starting at 0 makes the first click ascending.
  list->SetSortStatus(0);
  TSiirtoColumn* col = list->Column(0);
  std::vector<std::vector<int32_t>> sorts;
  list->OnSort = [&](const std::vector<int32_t>& order) { sorts.push_back(order); };
  const struct {
    int32_t status;
    TIntegerArray order;
  } steps[] = {{1, {3, 1, 2}}, {-1, {2, 1, 3}}, {1, {3, 1, 2}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.status);
    list->ColumnClick(col);
    EXPECT_EQ(list->SortStatus(), step.status);
    EXPECT_EQ(Shown(), step.order);
  }
  ASSERT_EQ(sorts.size(), 3u);
  EXPECT_EQ(sorts[0], (std::vector<int32_t>{2, 0, 1})) << "OnSort gives storage positions";
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(SiirtoListBoxTest, EveryColumnTypeSortsByItsOwnRule) {
  // Numbers compare by value, so 9 comes before 10, and the text x falls between -1 and 9, where
  // zero would. Among times the empty cell is first, and a bare 45 comes before 9:15, so it is not
  // read as hours. Text follows the Finnish alphabet, with ä and ö after z. Date with time
  // compares down to the second: 10:00:04 before 10:00:05.
  const struct {
    TDataType type;
    std::vector<QString> cells;  // of lines 1, 2, 3, ...
    TIntegerArray ascending;
  } cases[] = {
      {dtNumero, {"10", "9", "x", "-1"}, {4, 3, 2, 1}},
      {dtAika, {"10:00", "9:15", "", "45"}, {3, 4, 2, 1}},
      {dtTeksti, {"äiti", "Aatu", "zeta", "Öljy"}, {2, 3, 1, 4}},
      {dtPvm, {"01.02.2024", "31.12.2023", "1.1.2024", "15.06.2023"}, {3, 4, 2, 1}},
      {dtPvmAika, {"01.02.2024 10:00:05", "01.02.2024 09:59:59", "31.01.2024 23:00:00", "01.02.2024 10:00:04"},
       {3, 2, 4, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Clear takes the columns away as well, so one must be made again before Column(0) can be
    // given its type.
    list->Clear();
    list->SetColCount(1);
    list->Column(0)->SetDataType(c.type);
    for (size_t i = 0; i < c.cells.size(); ++i) list->Add(static_cast<int>(i) + 1, 0, c.cells[i], clBlack);
    list->SetSortStatus(0);
    list->ColumnClick(list->Column(0));
    EXPECT_EQ(Shown(), c.ascending);
    list->ColumnClick(list->Column(0));
    // The exact mirror is expected only because no two cells in a case compare equal. Equal cells
    // would stay in ascending line number in both directions.
    EXPECT_EQ(Shown(), TIntegerArray(c.ascending.rbegin(), c.ascending.rend()));
  }
}

TEST_F(SiirtoListBoxTest, AFailedSortLeavesNoBusyCursorAndBadDatesSortFirst) {
  Fill({{1, {"01.02.2024"}}, {2, {"70000.1.2024"}}, {3, {"01.01.2024"}}});
  list->Column(0)->SetDataType(dtPvm);
  list->SetSortStatus(0);
  list->OnSort = [](const std::vector<int32_t>&) { throw Exception(QStringLiteral("kesken")); };
  SiirtoTestVuzir vuzir;
  // The indicator is a local object known to the whole program by pointer, so it is unset again
  // below before this test returns. EXPECT_THROW catches the exception, which lets the unsetting
  // line run even after the failed sort.
  SetVuzir(&vuzir);
  EXPECT_THROW(list->ColumnClick(list->Column(0)), Exception);
  SetVuzir(nullptr);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_FALSE(vuzir.Visible());
  list->OnSort = nullptr;
  list->SortAgain();
  EXPECT_EQ(Shown(), (TIntegerArray{2, 3, 1})) << "a date part out of range sorts as no date";
}

TEST_F(SiirtoListBoxTest, TiesGoToSecondaryColumnsAscendingThenToLineNumbers) {
  Fill({{1, {"A", "2", "x"}}, {2, {"B", "1", "x"}}, {3, {"A", "1", "y"}}, {4, {"A", "1", "x"}}, {5, {"A", "2", "x"}}});
  list->Column(1)->SetDataType(dtNumero);
  // The accessor returns the list itself by reference, and the order of the columns in it is the
  // order in which ties are tried.
  list->SecondarySortCols() = {list->Column(1), list->Column(2)};
  list->SetSortStatus(-1);
  list->SortAgain();
  EXPECT_EQ(Shown(), (TIntegerArray{2, 4, 3, 1, 5})) << "descending by the first column only";
  list->SetSortStatus(1);
  list->SortAgain();
  EXPECT_EQ(Shown(), (TIntegerArray{4, 3, 1, 5, 2}));

  // Removing a column takes it out of the tie-breakers too.
  list->SetColCount(2);
  EXPECT_EQ(list->SecondarySortCols().size(), 1u);
  list->SortAgain();
  EXPECT_EQ(Shown(), (TIntegerArray{3, 4, 1, 5, 2}));
}

TEST_F(SiirtoListBoxTest, ChildrenStayUnderTheirParentInEverySort) {
  Fill({{1000, {"m"}}, {1001, {"z"}}, {1002, {"a"}}, {2000, {"b"}}, {2001, {"c"}}, {3000, {"y"}}, {7, {"n"}}});
  // The child comes first in the call, then its parent.
  list->SetParentLine(1001, 1000);
  list->SetParentLine(1002, 1000);
  list->SetParentLine(2001, 2000);
  list->SetParentLine(7, 9999);  // a parent that does not exist
  list->SetParentLine(55, 1000);  // no such line: nothing happens
  EXPECT_EQ(list->UniqLineCount(), 3);
  SiirtoTestVuzir vuzir;
  SetVuzir(&vuzir);
  list->SetSortStatus(0);
  list->ColumnClick(list->Column(0));
  SetVuzir(nullptr);
  EXPECT_EQ(Shown(), (TIntegerArray{2000, 2001, 1000, 1002, 1001, 3000, 7}))
      << "an orphan stays in the display, after the families";
  EXPECT_EQ(vuzir.Shown, 1);
  EXPECT_EQ(vuzir.Hidden, 1);
  EXPECT_FALSE(vuzir.Visible());
  EXPECT_GT(vuzir.MaxSeen, 50);

  list->ColumnClick(list->Column(0));
  EXPECT_EQ(Shown(), (TIntegerArray{3000, 1000, 1001, 1002, 2000, 2001, 7}));
}

TEST_F(SiirtoListBoxTest, SortKeepsRowSelectionByPositionAndHiddenLinesOut) {
  Fill({{1, {"c"}}, {2, {"a"}}, {3, {"b"}}});
  list->Lista()->SetSelected(0, true);
  list->SetSortStatus(0);
  list->ColumnClick(list->Column(0));
  EXPECT_EQ(Shown(), (TIntegerArray{2, 3, 1}));
  EXPECT_EQ(list->GetValittu(), 0) << "the selection stays on the row";
  EXPECT_EQ(list->GetNextValittu(), -1);
}

TEST_F(SiirtoListBoxTest, DeletingASelectedParentTakesItsShownChildren) {
  Fill({{1000, {"p"}}, {1001, {"c1"}}, {1002, {"c2"}}, {2000, {"q"}}});
  list->SetParentLine(1001, 1000);
  list->SetParentLine(1002, 1000);
  std::vector<int> events;
  int deletes = 0;
  // The sender is the line being deleted. Only its number is kept, since the line can no longer be
  // found in the list afterwards.
  list->OnDeleteRivi = [&](TObject* s) { events.push_back(static_cast<TSiirtoLine*>(s)->Index); };
  list->OnDelete = [&](TObject* s) {
    EXPECT_EQ(s, list);
    ++deletes;
  };
  list->Lista()->SetSelected(0, true);
  // Only row 0 is selected, yet three lines go, because 1001 and 1002 follow their parent.
  // OnDelete comes once for the key press, not once for each line.
  SendKeyUp(list->Lista(), VK_DELETE);
  EXPECT_EQ(events, (std::vector<int>{1000})) << "no event for the children";
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(Shown(), (TIntegerArray{2000}));
  EXPECT_EQ(list->GetLine(1001), nullptr);
  ASSERT_EQ(list->Column(0)->Data().size(), 1u);
  EXPECT_EQ(list->Column(0)->Data()[0].Data, QStringLiteral("q")) << "the cells went with their lines";

  // With OnDelClick the Delete key only reports.
  int clicks = 0;
  list->OnDelClick = [&](TObject*) { ++clicks; };
  list->Lista()->SetSelected(0, true);
  SendKeyUp(list->Lista(), VK_DELETE);
  // The selected line survives the key press: with this handler set, the deleting is left to the
  // program.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list->LineCount(), 1);

  list->DelSelectedRivi(2000);
  EXPECT_EQ(list->LineCount(), 0);
  EXPECT_EQ(list->GetLine(2000), nullptr);
}

TEST_F(SiirtoListBoxTest, GroupsOfLinesAreCountedAndShownBySize) {
  Fill({{1000, {"a"}}, {2000, {"b"}}, {2001, {"c"}}, {3000, {"d"}}, {3001, {"e"}}, {3002, {"f"}}});
  list->SetParentLine(2001, 2000);
  list->SetParentLine(3001, 3000);
  list->SetParentLine(3002, 3000);
  // Starting from -1 shows that GetInfo writes the three results. Group size includes the parent:
  // 1000 stands alone, 2000 has one child and makes two, 3000 has two children and makes three.
  int32_t one = -1, two = -1, more = -1;
  list->GetInfo(one, two, more);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 1);
  EXPECT_EQ(more, 1);

  list->SetSortStatus(-1);
  list->SortAgain();
  EXPECT_EQ(Shown(), (TIntegerArray{3000, 3002, 3001, 2000, 2001, 1000}));
  list->SetNaytettavat(false, true, true);
  EXPECT_EQ(Shown(), (TIntegerArray{3000, 3002, 3001, 2000, 2001}));
  EXPECT_FALSE(list->GetLine(1000)->Nayta);
  list->SetNaytettavat(true, false, true);
  EXPECT_EQ(Shown(), (TIntegerArray{3000, 3002, 3001, 1000})) << "shown again at the end";
}

TEST_F(SiirtoListBoxTest, ColumnsGrowWithTheirTextsAndScroll) {
  list->SetColCount(2);
  list->Column(0)->SetCaption(QStringLiteral("Nimi"));
  list->Column(1)->SetCaption(QStringLiteral("Lk"));
  list->SetSortStatus(0);
  const int captions = list->CountCaptionWidths(true);
  const int w0 = list->Column(0)->Width();
  // A column is as wide as its longest text so far plus 8 pixels, unless a maximum width cuts it,
  // as the 60 letters W are cut to 30 below.
  EXPECT_EQ(w0, list->TextWidth(QStringLiteral("Nimi")) + 8);
  EXPECT_EQ(captions, w0 + list->Column(1)->Width());
  list->Add(1, 0, QStringLiteral("Hyvin pitkä nimi joka ei mahdu"), clBlack);
  const int w1 = list->Column(0)->Width();
  EXPECT_EQ(w1, list->TextWidth(QStringLiteral("Hyvin pitkä nimi joka ei mahdu")) + 8);
  list->Add(2, 0, QStringLiteral("Lyhyt"), clBlack);
  EXPECT_EQ(list->Column(0)->Width(), w1) << "columns only grow with their cells";
  list->Column(1)->SetMaxWidth(30);
  list->Add(1, 1, QString(60, QLatin1Char('W')), clBlack);
  EXPECT_EQ(list->Column(1)->Width(), 30);
  EXPECT_EQ(list->Column(1)->Rect().Left, w1);
  EXPECT_EQ(list->Column(0)->Otsikko()->Height(), 17);
  EXPECT_FALSE(list->ScrollBar()->Visible());

  list->SetWidth(120);
  EXPECT_TRUE(list->ScrollBar()->Visible());
  // The header and the scroll bar take 17 pixels each, which leaves 166 of the 200 for the rows.
  EXPECT_EQ(list->Lista()->Height(), 200 - 2 * 17);
  const int pos = list->ScrollBar()->Max();
  ASSERT_GT(pos, 0);
  list->ScrollBar()->SetPosition(pos);
  EXPECT_EQ(list->Column(1)->Otsikko()->Left(), w1 - pos);
  // The point is 2 pixels inside the second column as seen on screen after scrolling, so it is
  // found only if the scroll position is added back.
  const TListCoord c = list->MouseCoord(w1 - pos + 2, 1);
  EXPECT_EQ(c.Col, 1) << "the scroll position counts";
  EXPECT_EQ(c.Row, 0);
  // An x of 0 belongs to no column, even while scrolled.
  EXPECT_EQ(list->MouseCoord(0, 1).Col, -1);
  list->CountCaptionWidths(true);
  EXPECT_EQ(list->Column(0)->Width(), w0) << "Reset shrinks back to the caption";
  list->SetWidth(400);
  EXPECT_FALSE(list->ScrollBar()->Visible());
  // The position must return to 0 with the bar gone, or the columns would stay shifted with no
  // means of moving them back.
  EXPECT_EQ(list->ScrollBar()->Position(), 0);
}

TEST_F(SiirtoListBoxTest, HintNamesTheColumnAndTheCell) {
  Fill({{1, {"Matti", ""}}});
  list->Column(0)->SetCaption(QStringLiteral("Nimi"));
  list->Column(1)->SetCaption(QStringLiteral("Luokka"));
  // Two pixels past the left edge is clearly inside the second column. The left edge of the list
  // itself gives no hint at all, as the last check shows.
  const int x1 = list->Column(1)->Rect().Left + 2;
  EXPECT_EQ(list->HintAt(3, 2), QStringLiteral("Nimi:\r\nMatti"));
  EXPECT_EQ(list->HintAt(x1, 2), QStringLiteral("Luokka")) << "an empty cell gives the caption alone";
  EXPECT_EQ(list->HintAt(3, 150), QStringLiteral("Nimi")) << "below the rows";
  EXPECT_EQ(list->HintAt(0, 2), QString());
}

TEST_F(SiirtoListBoxTest, SelectedRowsIterate) {
  Fill({{1, {"a"}}, {2, {"b"}}, {3, {"c"}}, {4, {"d"}}});
  EXPECT_EQ(list->GetValittu(), -1);
  list->Lista()->SetSelected(1, true);
  list->Lista()->SetSelected(3, true);
  // GetValittu looks from the top and GetNextValittu goes on from the row last found, so the list
  // remembers a place between calls. A loop must begin with GetValittu and end at -1.
  EXPECT_EQ(list->GetValittu(), 1);
  EXPECT_EQ(list->GetNextValittu(), 3);
  EXPECT_EQ(list->GetNextValittu(), -1);
  EXPECT_EQ(list->GetValittu(), 1) << "starts over";
}

}  // namespace

namespace {

QString SiirtoRenderPath(const QString& name) {
  return testsupport::RenderPath(name);
}

TEST_F(SiirtoListBoxTest, RendersHeadersRowsAndTheSortArrow) {
  form.Font()->SetName(QStringLiteral("DejaVu Sans"));
  form.Font()->SetHeight(-11);
  list->SetBounds(0, 0, 360, 140);
  list->SetColCount(3);
  const char* captions[] = {"Nimi", "Luokka", "Syntynyt"};
  for (int c = 0; c < 3; ++c) list->Column(c)->SetCaption(QString::fromUtf8(captions[c]));
  list->Column(2)->SetDataType(dtPvm);
  Fill({{1, {"Virtanen Matti", "7A", "01.02.2011"}},
        {2, {"Aalto Anna", "8B", "15.06.2010"}},
        {3, {"Mäkinen Pekka", "7A", "30.11.2011"}}});
  // Repeats the same text only to change the colour of this one cell.
  list->Add(2, 1, QStringLiteral("8B"), clRed);
  list->SetSortStatus(0);
  list->ColumnClick(list->Column(0));
  // Selected after the sort, since selection stays with the row: row 1 is now Mäkinen. Row 0 is
  // left unselected so that its red text is drawn on the plain background.
  list->Lista()->SetSelected(1, true);
  const QImage img = list->Widget()->grab().toImage();
  ASSERT_TRUE(img.save(SiirtoRenderPath(QStringLiteral("siirtolistbox-96dpi.png"))));

  // The arrow sits at the right end of the sort column's header.
  TSiirtoColumnHeader* h = list->Column(0)->Otsikko();
  int dark = 0;
  // Looks at the last 16 pixels of the header, leaving out its top and bottom edge rows, which
  // could count as dark too.
  for (int y = 1; y < 16; ++y)
    for (int x = h->Width() - 16; x < h->Width(); ++x)
      if (qGray(img.pixel(x, y)) < 140) ++dark;
  EXPECT_GT(dark, 3) << "sort arrow";
  // Row 0 (Aalto) has a red class; the selected row 1 is highlighted.
  const TRect row0 = list->Lista()->ItemRect(0);
  const TRect row1 = list->Lista()->ItemRect(1);
  int red = 0;
  // ItemRect is relative to the inner list, which begins below the 17-pixel header, while the
  // image covers the whole control.
  for (int y = 17 + row0.Top; y < 17 + row0.Bottom; ++y)
    for (int x = list->Column(1)->Rect().Left; x < list->Column(1)->Rect().Right; ++x) {
      const QRgb p = img.pixel(x, y);
      if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) ++red;
    }
  EXPECT_GT(red, 3);
  // Taken to the right of the last column, where no text can darken the pixel.
  const QRgb sel = img.pixel(list->Column(2)->Rect().Right + 5, 17 + (row1.Top + row1.Bottom) / 2);
  EXPECT_LT(qGray(sel), 200) << "the selected row is filled with the highlight";
}

}  // namespace
