// Report grids and cells: contents and their emptiness, the server forms,
// measuring and auto-sizing, list mode, the edge band, copying an edited
// property to a selection, drag selection with the mouse, and the grid
// and cell side of the text-printer output.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "print/TulostusCanvas.h"
#include "record/kortti.h"
#include "registry/reporteditor/TTulPrint.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

// What the grids and cells hand to a text layout.
class KirjaavaTulostin : public TTextPrinter {
 public:
  // One log holds text pieces, line feeds and page breaks together, so an expected list checks
  // their order as well as their contents.
  QStringList Loki;
  // A piece is logged as its text and its first and last column: "cd" printed over columns 0 to 2
  // becomes "cd[0-2]".
  void Add(const QString& Text, int StartCol, int EndCol) override {
    Loki << QStringLiteral("%1[%2-%3]").arg(Text).arg(StartCol).arg(EndCol);
  }
  void LineFeed() override { Loki << QStringLiteral("LF"); }
  void SuggestPageBreak() override { Loki << QStringLiteral("PB"); }
};

class TulEditGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.SetBounds(0, 0, 500, 400);
    // The form is passed as the owner and nothing here deletes the grid. The pointer serves every
    // test body, which runs between SetUp and the destruction of the fixture's members.
    grid = new TTulEditGrid(&form);
    grid->SetParent(&form);
  }
  TTulEditCell* Solu(int r, int c) const { return grid->EditCell(r, c); }

  // Members are built in this order and destroyed in reverse, so the 96 dpi setting and the
  // printer scope are in place before the form exists and outlast it. Expected pixel values in the
  // tests count on 96 dpi.
  TScreenPixelsScope dpi{96};
  testsupport::TGlobalPrinterScope tulostin;
  TForm form;
  TTulEditGrid* grid = nullptr;
};

TEST_F(TulEditGridTest, ANewCellHasOneEmptyContentInTheGridsFont) {
  EXPECT_EQ(grid->Font()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(grid->Font()->Size(), 10);
  EXPECT_EQ(grid->DefaultMargin(), 3);
  // A default grid reaches at least to row 9 and column 2, and the far cell must start out just
  // like the first one.
  for (TTulEditCell* c : {Solu(0, 0), Solu(9, 2)}) {
    ASSERT_EQ(c->Contents().size(), 1u);
    EXPECT_EQ(c->Tyyppi(), TCellTyyppi::clNone);
    EXPECT_TRUE(c->IsEmpty());
    EXPECT_TRUE(c->IsEmptyKehystys());
    EXPECT_TRUE(c->IsEmptyMaaritys());
    EXPECT_EQ(c->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(c->Font()->Size(), 10);
    EXPECT_TRUE(c->AllowDraw());
    EXPECT_EQ(c->BackgroundColor(), clWhite);
    EXPECT_FALSE(c->CustomBackgroundColor());
  }
  // SetIndex accepts a position past the single content; the failure comes on the next read.
  // Tyyppi goes through the current index, so it throws instead of falling back to content 0.
  Solu(0, 0)->SetIndex(1);
  EXPECT_THROW(Solu(0, 0)->Tyyppi(), EListError);
}

TEST_F(TulEditGridTest, EmptinessDependsOnTextDefinitionsBordersAndLeaders) {
  struct Case {
    const char* nimi;
    QString teksti;
    int reunat, pisteet;
    QString maaritys;
    bool tyhja;
  };
  // Blanks count as text only when a border or a leader makes their width visible. A border with
  // no text at all stays empty, so the length of the text matters and not just its trimmed value.
  const std::vector<Case> cases = {
      {"nothing", QString(), 0, 0, QString(), true},
      {"three blanks", QStringLiteral("   "), 0, 0, QString(), true},
      {"three blanks with a bottom border", QStringLiteral("   "), 4, 0, QString(), false},
      {"three blanks with a leader", QStringLiteral("   "), 0, 2, QString(), false},
      {"a border without text", QString(), 15, 0, QString(), true},
      {"a control character", QStringLiteral("\t"), 0, 0, QString(), true},
      {"text", QStringLiteral("a"), 0, 0, QString(), false},
      {"a definition only", QString(), 0, 0, QStringLiteral("K2"), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nimi);
    // Each case gets a fresh content, so no border, leader or definition carries over from the one
    // before.
    TCellContent c(Solu(0, 0));
    c.SetText(k.teksti);
    c.SetBorderBits(k.reunat);
    c.SetPisteviiva(k.pisteet);
    c.SetKaMaaritys(k.maaritys);
    EXPECT_EQ(c.IsEmpty(), k.tyhja);
  }
  // A cell is empty when all its contents are.
  TTulEditCell* c = Solu(1, 1);
  // AddNewContent returns the new content but leaves the index at 0. The cell is therefore
  // non-empty while its current content is still empty.
  c->AddNewContent()->SetText(QStringLiteral("toinen"));
  EXPECT_FALSE(c->IsEmpty());
  EXPECT_EQ(c->Index(), 0);
  EXPECT_TRUE(c->Content()->IsEmpty());
  // Clear drops the extra content and leaves one empty content, never zero, so Content() still has
  // something to return.
  c->Clear();
  EXPECT_EQ(c->Contents().size(), 1u);
  EXPECT_TRUE(c->IsEmpty());
}

TEST_F(TulEditGridTest, SettersKeepLineBreaksAndTheirOwnRules) {
  TTulEditCell* c = Solu(0, 0);
  c->SetText(QStringLiteral("eka\r\ntoka"));
  // The line break is held as the literal characters #13#10, so the text stays on one line until
  // it is measured or printed.
  EXPECT_EQ(c->Text(), QStringLiteral("eka#13#10toka"));
  TRealPrinter* p = MittaavaTulostin();
  // The measuring printer answers for the font set last, so the cell's font has to be set before
  // the expected sizes are read.
  p->SetFont(*c->Font());
  // Two lines give twice the line height, while the width is that of the widest line and not the
  // sum of both.
  EXPECT_EQ(c->GetContentHeight(), 2 * p->TextHeight());
  EXPECT_EQ(c->GetContentWidth(), std::max(p->TextWidth(QStringLiteral("eka")), p->TextWidth(QStringLiteral("toka"))));
  // A field cell measures as one empty line.
  TTulEditCell* d = Solu(0, 1);
  d->SetTyyppi(TCellTyyppi::clKentta);
  d->SetMaaritys(QStringLiteral("K2"));
  EXPECT_EQ(d->GetContentHeight(), p->TextHeight());
  EXPECT_EQ(d->GetContentWidth(), 0);

  TCellContent* k = c->Content();
  // A negative value is stored as 0.
  k->SetSuorKasittely(-1);
  EXPECT_EQ(k->SuorKasittely(), 0);
  // The custom flag follows the colour: any colour but white sets it here, and going back to white
  // clears it without a separate call.
  k->SetBackgroundColor(clYellow);
  EXPECT_TRUE(k->CustomBackgroundColor());
  k->SetBackgroundColor(clWhite);
  EXPECT_FALSE(k->CustomBackgroundColor());

  EXPECT_EQ(c->TyypitAsText(), QString());
  // A missing list and an empty list read the same. The cell takes ownership of the list, and
  // later additions go through Tyypit().
  c->SetTyypit(std::make_unique<TSafeStringList>());
  EXPECT_EQ(c->TyypitAsText(), QString());
  c->Tyypit()->Add(QStringLiteral("A"));
  c->Tyypit()->Add(QStringLiteral("B"));
  EXPECT_EQ(c->TyypitAsText(), QStringLiteral("\"A\",\"B\""));

  // A clone is a content of its own with the same values.
  k->SetEhtoMaaritys(QStringLiteral("K1=1"));
  // The size is changed before cloning so that the copy has a non-default font to carry over. The
  // last check compares font objects: equal values but separate instances, so editing one content
  // leaves the other alone.
  k->Font()->SetSize(14);
  TCellContent* kopio = c->CloneCurrentContent();
  EXPECT_EQ(c->Contents().size(), 2u);
  EXPECT_EQ(kopio->Text(), k->Text());
  EXPECT_EQ(kopio->EhtoMaaritys(), QStringLiteral("K1=1"));
  EXPECT_EQ(kopio->Font()->Size(), 14);
  EXPECT_NE(kopio->Font(), k->Font());
}

TEST_F(TulEditGridTest, TheServerFormsOfADefinitionAndOfACell) {
  struct Case {
    QString maaritys, lkm, summa, ka, ref;
    QString odotettu;
  };
  const QString x = QStringLiteral("K7");
  // The first case has both a plain definition and a count, and the plain one wins without a
  // prefix. With both a sum and an average the sum wins, so the average case must leave the sum
  // empty.
  const std::vector<Case> cases = {
      {QStringLiteral("K2"), QStringLiteral("K3"), QString(), QString(), QString(), QStringLiteral("K2")},
      {QString(), x, QString(), QString(), QString(), QStringLiteral("#LKM#K7")},
      {QString(), QString(), x, x, QString(), QStringLiteral("#SUM#K7")},
      {QString(), QString(), QString(), x, QString(), QStringLiteral("#AVG#K7")},
      {QString(), QString(), QString(), QString(), x, QStringLiteral("#REF#K7")},
      {QString(), QString(), QString(), QString(), QString(), QString()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.odotettu.toStdString());
    TTulEditCell* c = Solu(2, 1);
    // All cases use the same cell, so what the previous one set has to go first.
    c->Clear();
    c->SetMaaritys(k.maaritys);
    c->SetLkmMaaritys(k.lkm);
    c->SetSummaMaaritys(k.summa);
    c->SetKaMaaritys(k.ka);
    c->SetRistiviittausMaaritys(k.ref);
    EXPECT_EQ(c->MaaritysServerille(), k.odotettu);
    // The cell counts as having no definition exactly when its server form is empty, whichever of
    // the five fields supplies it.
    EXPECT_EQ(c->IsEmptyMaaritys(), k.odotettu.isEmpty());
  }
  TTulEditCell* c = Solu(1, 2);
  c->SetEhtoMaaritys(QStringLiteral("K1=1"));
  c->SetText(QStringLiteral("T"));
  c->SetLkmMaaritys(QStringLiteral("K3"));
  c->SetTyypit(std::make_unique<TSafeStringList>());
  c->Tyypit()->Add(QStringLiteral("A"));
  c->Tyypit()->Add(QStringLiteral("B"));
  c->SetSuorKasittely(2);
  c->SetTulostaHistoria(true);
  // The cell's position, strings and flags form one byte string whose order is part of the format.
  // The count definition travels in its prefixed form, as given by MaaritysServerille. Comparing
  // in hex makes a difference readable when the check fails.
  EXPECT_EQ(testsupport::Hex(c->ServerString()),
            testsupport::Hex(testsupport::FromHex("0100 0200 0400 4b313d31 0100 54 0700 234c4b4d234b33"
                                                  "0700 2241222c224222 02 31")));
}

TEST_F(TulEditGridTest, AutoSizeGrowsToTheContentAndShrinksFontsWhenTheGridOverflows) {
  // Both switches must be on before any text is set, because the sizing happens inside SetText.
  grid->SetAutoColSize(true);
  grid->SetAutoRowSize(true);
  // These two cells hold no text; they only show how many points a shrinking pass takes off, and
  // that 4 points is the floor.
  Solu(3, 0)->Font()->SetSize(12);
  Solu(2, 1)->Font()->SetSize(4);
  // A short text never narrows a column or lowers a row.
  grid->SetColWidth(1, 70);
  grid->SetRowHeight(0, 40);
  Solu(0, 1)->SetText(QStringLiteral("x"));
  EXPECT_EQ(grid->GetColWidth(1), 70);
  EXPECT_EQ(grid->GetRowHeight(0), 40);
  Solu(1, 2)->SetText(QStringLiteral("z"));
  // The columns still fit after these short texts, so no font has been touched yet.
  EXPECT_EQ(Solu(3, 0)->Font()->Size(), 12);

  // A long text widens its column past the grid: one point off every font
  // above 4 points.
  const QString pitka = QStringLiteral("Oppilaan koko nimi ja luokka");
  TTulEditCell* c = Solu(0, 0);
  c->SetText(pitka);
  EXPECT_TRUE(c->Levein());
  // The pass covers the whole grid and not just the cell that overflowed: 12 becomes 11, 10
  // becomes 9, and 4 stays as it is.
  EXPECT_EQ(Solu(3, 0)->Font()->Size(), 11);
  EXPECT_EQ(Solu(2, 1)->Font()->Size(), 4);
  EXPECT_EQ(c->Font()->Size(), 9);
  EXPECT_EQ(Solu(1, 2)->Font()->Size(), 9);
  // The widest cell's column fits its text in the smaller font.
  TRealPrinter* p = MittaavaTulostin();
  // The expected width has to be measured in the font after shrinking, as the column is fitted
  // again once the font is smaller.
  p->SetFont(*c->Font());
  // The column holds the text in screen pixels, the margin of 3 on both sides and one pixel more.
  EXPECT_EQ(grid->GetColWidth(0), c->Prt2ScrPix(p->TextWidth(pitka)) + 2 * 3 + 1);
  // Another pass only while the columns still run past the grid.
  const bool yli = grid->Cells(0, 2)->Right() > grid->Width();
  grid->AutoSizeFont();
  EXPECT_EQ(Solu(3, 0)->Font()->Size(), yli ? 10 : 11);
  EXPECT_EQ(Solu(2, 1)->Font()->Size(), 4);
}

TEST_F(TulEditGridTest, TheEdgeBandCountsOnlyWhileTheEditorResizes) {
  grid->SetBounds(0, 0, 100, 50);
  struct Case {
    bool resize;
    int x, y;
    bool band;
  };
  // The band is three pixels wide at each edge: of a width of 100, x from 0 to 2 and from 98 up
  // count, while 3 and 97 do not. The last case is a corner point, which would count if the editor
  // were resizing.
  const std::vector<Case> cases = {
      {true, 2, 10, true},  {true, 3, 10, false}, {true, 98, 10, true}, {true, 97, 10, false},
      {true, 50, 2, true},  {true, 50, 48, true}, {true, 50, 47, false}, {false, 0, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.resize << " " << k.x << "," << k.y);
    grid->ResizeGrid(k.resize, k.x, k.y);
    EXPECT_EQ(grid->ResizingGrid(), k.band);
  }
}

TEST(TulEditGridKinds, WordsPrintTypesColoursListModeAndShading) {
  TScreenPixelsScope dpi(96);
  struct Case {
    // The owning pointer makes a case movable but not copyable, which is why the list is filled
    // with push_back and not from a braced list.
    std::unique_ptr<TTulEditGrid> grid;
    QString sana;
    int tyyppi;
    TColor alussa, luettelossa, poissa;
  };
  const TColor harmaa = LightenColor(clWhite, -10);
  std::vector<Case> cases;
  // The three plain grids start in the button face colour but turn white when list mode ends; the
  // starting colour does not come back.
  cases.push_back({std::make_unique<TTulEditGrid>(), "Grid", 0, clBtnFace, harmaa, clWhite});
  cases.push_back({std::make_unique<THeaderGrid>(), "Header", 0, clBtnFace, harmaa, clWhite});
  cases.push_back({std::make_unique<TFooterGrid>(), "Footer", 0, clBtnFace, harmaa, clWhite});
  // List mode lowers each colour channel by 25 and stops at 0. Yellow's FF becomes E6 and its 00
  // stays 00; for money green, DC becomes C3 and C0 becomes A7.
  cases.push_back({std::make_unique<TTulSuoritusGrid>(), "Grades", 1, clYellow, 0x00E6E6, clYellow});
  cases.push_back({std::make_unique<TTulPkGrid>(), "Grading", 2, clYellow, 0x00E6E6, clYellow});
  cases.push_back({std::make_unique<TTulPoissaoloGrid>(), "Attendance", 4, clMoneyGreen, 0xA7C3A7, clMoneyGreen});
  cases.push_back({std::make_unique<TTulOpsiKurssiGrid>(), "Courses", 5, clYellow, 0x00E6E6, clYellow});
  for (Case& k : cases) {
    SCOPED_TRACE(k.sana.toStdString());
    TTulEditGrid* g = k.grid.get();
    EXPECT_EQ(g->GridTyyppi(), k.sana);
    EXPECT_EQ(g->TulostusTyyppi(), k.tyyppi);
    EXPECT_EQ(g->Color(), k.alussa);
    EXPECT_TRUE(dynamic_cast<TTulEditCell*>(g->Cells(0, 0)));
    g->SetLuettelo(true);
    EXPECT_EQ(g->Color(), k.luettelossa);
    g->SetLuettelo(false);
    EXPECT_EQ(g->Color(), k.poissa);
    // Shading counts only in list mode, but a grade-book grid's flag
    // always counts.
    const bool pk = k.sana == QStringLiteral("Grading");
    // The flag is kept even where it reads as false: turning list mode on below makes it show
    // without setting it again.
    g->SetVarjostus(true);
    EXPECT_EQ(g->Varjostus(), pk);
    g->SetLuettelo(true);
    EXPECT_TRUE(g->Varjostus());
    g->SetVarjostus(false);
    EXPECT_FALSE(g->Varjostus());
  }
}

TEST(TulEditGridSizes, WidthsAndHeightsAreWrittenAt96Dpi) {
  struct Case {
    int dpi;
    std::vector<int> leveydet, korkeudet;
  };
  // Both cases describe the same physical sizes: 180 pixels at 144 dpi are 180 * 96 / 144 = 120 at
  // 96 dpi, so the strings do not depend on the screen.
  const std::vector<Case> cases = {{96, {120, 80}, {20, 41}}, {144, {180, 120}, {30, 62}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dpi);
    TScreenPixelsScope dpi(k.dpi);
    TTulEditGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    for (int i = 0; i < 2; ++i) {
      g.SetColWidth(i, k.leveydet[static_cast<size_t>(i)]);
      g.SetRowHeight(i, k.korkeudet[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(g.CellWidthString(), QStringLiteral("120,80"));
    // Rounded, not cut: 62 at 144 dpi is 41.33 at 96.
    EXPECT_EQ(g.RowHeightString(), QStringLiteral("20,41"));
    // One inch of pixels gives 2540, so the unit is a hundredth of a millimetre at any resolution.
    EXPECT_EQ(g.Pix2mm(k.dpi), 2540);
  }
}

// The selection (0,0)-(1,2) with kinds
//   Kentta (MaarCell)  Kentta  Lkm
//   None               Teksti  Summa
class TulEditGridValintaTest : public TulEditGridTest {
 protected:
  void SetUp() override {
    // The base creates the grid, so it has to run before any cell is reached.
    TulEditGridTest::SetUp();
    const TCellTyyppi lajit[2][3] = {{TCellTyyppi::clKentta, TCellTyyppi::clKentta, TCellTyyppi::clLkm},
                                     {TCellTyyppi::clNone, TCellTyyppi::clTeksti, TCellTyyppi::clSumma}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) Solu(r, c)->SetTyyppi(lajit[r][c]);
    Solu(1, 1)->SetText(QStringLiteral("vanha"));
    Solu(0, 2)->SetLkmMaaritys(QStringLiteral("K9"));
    maar = Solu(0, 0);
    maar->SetMaaritys(QStringLiteral("K2"));
    maar->SetMaaritysText(QStringLiteral("Sukunimi"));
    // The region spans six cells and includes maar, the cell the edits are copied from in several
    // of the tests.
    grid->SelectRegion(Solu(0, 0), Solu(1, 2));
  }
  TTulEditCell* maar = nullptr;
};

TEST_F(TulEditGridValintaTest, DataReachesOnlyCellsOfTheSameKind) {
  // Cell (0,1) is the only other field cell in the region, so it alone takes the definition and
  // its caption. The count cell keeps its own K9.
  grid->UpdateSelection(maar, cpData);
  EXPECT_EQ(Solu(0, 1)->Maaritys(), QStringLiteral("K2"));
  EXPECT_EQ(Solu(0, 1)->MaaritysText(), QStringLiteral("Sukunimi"));
  EXPECT_EQ(Solu(0, 2)->LkmMaaritys(), QStringLiteral("K9"));
  for (auto [r, c] : {std::pair{0, 2}, {1, 0}, {1, 1}, {1, 2}}) EXPECT_TRUE(Solu(r, c)->Maaritys().isEmpty());
}

TEST_F(TulEditGridValintaTest, TextTurnsEmptyKindsIntoTextAndLeavesTheOthers) {
  TTulEditCell* teksti = Solu(1, 1);
  teksti->SetText(QStringLiteral("uusi"));
  grid->UpdateSelection(teksti, cpText);
  // A cell of no kind changes kind along with receiving the text; field, count and sum cells keep
  // both their kind and their empty text.
  EXPECT_EQ(Solu(1, 0)->Tyyppi(), TCellTyyppi::clTeksti);
  EXPECT_EQ(Solu(1, 0)->Text(), QStringLiteral("uusi"));
  for (auto [r, c] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 2}}) {
    EXPECT_NE(Solu(r, c)->Tyyppi(), TCellTyyppi::clTeksti);
    EXPECT_TRUE(Solu(r, c)->Text().isEmpty());
  }
}

TEST_F(TulEditGridValintaTest, FormattingReachesEveryContentOfEverySelectedCell) {
  // The second content is not the current one, so it shows that formatting goes past the index to
  // the whole list.
  Solu(1, 2)->AddNewContent();
  Solu(0, 1)->SetVert(true);
  maar->SetBorderBits(5);
  maar->SetHorizAlign(haRight);
  maar->SetVertAlign(vaCenter);
  maar->SetBackgroundColor(clAqua);
  maar->Font()->SetSize(15);
  // Each call copies one part only, so every changed property needs its own pass.
  for (TModCellPart osa : {cpBorder, cpAlign, cpBackGroundColor, cpFontSize}) grid->UpdateSelection(maar, osa);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      for (const auto& k : Solu(r, c)->Contents()) {
        SCOPED_TRACE(testing::Message() << r << "," << c);
        EXPECT_EQ(k->BorderBits(), 5);
        EXPECT_TRUE(k->CustomBackgroundColor());
        EXPECT_EQ(k->Font()->Size(), 15);
        // A vertical cell gets the alignment turned a quarter.
        const bool kaannetty = r == 0 && c == 1;
        // The source is right-aligned and vertically centred. In the turned cell the right side
        // becomes the bottom and the vertical centre becomes the horizontal one.
        EXPECT_EQ(k->VertAlign(), kaannetty ? vaBottom : vaCenter);
        EXPECT_EQ(k->HorizAlign(), kaannetty ? haCenter : haRight);
      }
  EXPECT_EQ(Solu(2, 0)->BorderBits(), 0);  // outside the region
}

TEST_F(TulEditGridValintaTest, OneSelectedCellCopiesNothing) {
  // Selecting a single cell replaces the region from SetUp. The source lies outside it, so a copy
  // to the selected cell would be noticed.
  grid->SetSelectedCell(Solu(0, 1));
  grid->UpdateSelection(maar, cpData);
  maar->SetBorderBits(15);
  grid->UpdateSelection(maar, cpBorder);
  EXPECT_TRUE(Solu(0, 1)->Maaritys().isEmpty());
  EXPECT_EQ(Solu(0, 1)->BorderBits(), 0);
}

TEST_F(TulEditGridTest, DraggingOverCellsSelectsTheirRegion) {
  std::vector<TQuorCell*> klikatut;
  grid->OnCellClick = [&](TQuorCell* c) { klikatut.push_back(c); };
  // Rows are 20 pixels high, so y values 10, 30, 50 and 70 fall in rows 0 to 3. The drag starts in
  // cell (0,0), passes (1,1) and ends in (2,1).
  SendMouseDown(grid, mbLeft, {ssLeft}, 40, 10);
  SendMouseMove(grid, {ssLeft}, 120, 30);
  SendMouseMove(grid, {ssLeft}, 100, 50);
  SendMouseUp(grid, mbLeft, {}, 100, 50);
  EXPECT_EQ(grid->Selection().Left, 0);
  EXPECT_EQ(grid->Selection().Top, 0);
  EXPECT_EQ(grid->Selection().Right, 1);
  EXPECT_EQ(grid->Selection().Bottom, 2);
  // Two columns by three rows, counted with both end cells included.
  EXPECT_EQ(grid->SelectionCount(), 6);
  EXPECT_EQ(grid->SelectedCell(), Solu(2, 1));
  // The whole drag reports one click, for the cell where the button was released.
  ASSERT_EQ(klikatut.size(), 1u);
  EXPECT_EQ(klikatut[0], Solu(2, 1));

  // Upwards and to the left from a lower cell.
  SendMouseDown(grid, mbLeft, {ssLeft}, 200, 70);
  SendMouseMove(grid, {ssLeft}, 100, 30);
  SendMouseUp(grid, mbLeft, {}, 100, 30);
  // The drag runs from (3,2) to (1,1), yet the region is stored with its smaller row and column
  // first. The earlier region is dropped, so (0,0) is no longer marked.
  EXPECT_EQ(grid->Selection().Left, 1);
  EXPECT_EQ(grid->Selection().Top, 1);
  EXPECT_EQ(grid->Selection().Right, 2);
  EXPECT_EQ(grid->Selection().Bottom, 3);
  EXPECT_FALSE(Solu(0, 0)->RegionSelected());

  // A drag that ends where it began is a click.
  klikatut.clear();
  SendMouseDown(grid, mbLeft, {ssLeft}, 40, 10);
  SendMouseMove(grid, {ssLeft}, 45, 12);
  SendMouseUp(grid, mbLeft, {}, 45, 12);
  // Movement within one cell makes no region and clears the previous one; the cell becomes the
  // selected cell instead.
  EXPECT_EQ(grid->SelectionCount(), 0);
  EXPECT_EQ(grid->SelectedCell(), Solu(0, 0));
  EXPECT_EQ(klikatut.size(), 1u);
}

TEST_F(TulEditGridTest, ARightClickOnNoSelectionReportsTheCellBeforeThePopup) {
  TPopupMenu valikko(&form);
  grid->SetPopupMenu(&valikko);
  QStringList loki;
  valikko.OnPopup = [&](TObject*) { loki << QStringLiteral("popup"); };
  grid->OnCellClick = [&](TQuorCell* c) { loki << QStringLiteral("cell %1,%2").arg(c->Row()).arg(c->Col()); };
  SendMouseDown(grid, mbRight, {ssRight}, 100, 30);
  SendMouseUp(grid, mbRight, {}, 100, 30);
  // The order matters to a popup handler: by the time the menu opens, the clicked cell is already
  // the selected one.
  EXPECT_EQ(loki, (QStringList{QStringLiteral("cell 1,1"), QStringLiteral("popup")}));
  EXPECT_EQ(grid->SelectedCell(), Solu(1, 1));
  // With a selection the right button leaves it be.
  loki.clear();
  // This click lands on (0,0), but the selection stays at (1,1) and no cell click is reported.
  SendMouseDown(grid, mbRight, {ssRight}, 40, 10);
  SendMouseUp(grid, mbRight, {}, 40, 10);
  EXPECT_EQ(loki, QStringList{QStringLiteral("popup")});
  EXPECT_EQ(grid->SelectedCell(), Solu(1, 1));
  valikko.CloseMenu();
  // The menu is local to this test and goes before the grid does, so the grid must not keep
  // pointing to it.
  grid->SetPopupMenu(nullptr);
}

TEST_F(TulEditGridTest, TheDefaultFontOfAnEmptyCellIsTheOneBeforeItInReadingOrder) {
  // The checks compare font objects and not just equal values. With no filled cell before it, a
  // cell falls back to the grid's own font.
  EXPECT_EQ(Solu(2, 0)->DefaultFont(), grid->Font());
  Solu(0, 1)->SetText(QStringLiteral("a"));
  Solu(1, 1)->SetText(QStringLiteral("b"));
  Solu(1, 1)->Font()->SetSize(13);
  // The search goes back from (2,0) past the empty (1,2) to (1,1). From (1,0) it passes (0,2) and
  // stops at (0,1), and a filled cell uses its own font.
  EXPECT_EQ(Solu(2, 0)->DefaultFont(), Solu(1, 1)->Font());
  EXPECT_EQ(Solu(1, 0)->DefaultFont(), Solu(0, 1)->Font());
  EXPECT_EQ(Solu(1, 1)->DefaultFont(), Solu(1, 1)->Font());
}

TEST_F(TulEditGridTest, TextRunsOnIntoEmptyNeighboursUntilABorderOrContent) {
  grid->SetColCount(4);
  for (int c = 0; c < 4; ++c) grid->SetColWidth(c, 50);
  TTulEditCell* c = Solu(0, 0);
  c->SetText(QStringLiteral("pitkä"));
  struct Case {
    const char* nimi;
    std::function<void()> aseta;
    int oikea, sarake;
  };
  // With columns of 50 the free row ends at 200, less the margin of 3 and 1 pixel for the line.
  // Stopping before an occupied cell or a left border takes off only the margin, and the cell's
  // own right border only the line.
  const std::vector<Case> cases = {
      {"to the row's end", [] {}, 200 - 3 - 1, 3},
      {"up to a cell with text", [&] { Solu(0, 2)->SetText(QStringLiteral("x")); }, 100 - 3, 1},
      {"up to a left border", [&] { Solu(0, 1)->SetBorderBits(SoluReunaVasen); }, 50 - 3, 0},
      {"over a right border", [&] { Solu(0, 1)->SetBorderBits(SoluReunaOikea); }, 100 - 3 - 1, 1},
      {"inside its own right border", [&] { c->SetBorderBits(SoluReunaOikea); }, 50 - 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nimi);
    // Neighbours and the own border are reset before the case sets its own, since the last case
    // puts a border on the text cell itself.
    for (int i = 1; i < 4; ++i) Solu(0, i)->Clear();
    c->SetBorderBits(0);
    k.aseta();
    EXPECT_EQ(c->GetMaxRect().Right, k.oikea);
    EXPECT_EQ(c->GetMaxCol(), k.sarake);
  }
  // Vertical text runs upwards the same way.
  TTulEditCell* v = Solu(3, 1);
  v->SetText(QStringLiteral("ylös"));
  v->SetVert(true);
  // Margin and line are subtracted here too, so the top goes to -4 when the column is free. With
  // text in row 1 the run stops at that row's bottom, 40, giving 36.
  EXPECT_EQ(v->GetVertMaxRect().Top, 0 - 3 - 1);
  Solu(1, 1)->SetText(QStringLiteral("y"));
  EXPECT_EQ(v->GetVertMaxRect().Top, 40 - 3 - 1);
}

TEST_F(TulEditGridTest, APieceOfOutputIsCutOrRoundedBeforeItIsAdded) {
  KirjaavaTulostin tp;
  grid->SetTextPrinter(&tp);
  TTulEditCell* c = Solu(0, 0);
  c->SetText(QStringLiteral("x"));
  TCellContent* toinen = c->AddNewContent();
  // The second content has its own length limit, so a piece addressed to index 1 must be cut by it
  // and not by the first content's settings.
  toinen->SetMidPituus(1);
  struct Case {
    int indeksi, laji;
    QString teksti;
    int alku, pituus;
    QString odotettu;
  };
  // For text the start counts from 1 and 0 means from the beginning; length 0 means no limit. For
  // numbers the length is the count of decimals: 12.345 with 2 becomes 12,35, the start is
  // ignored, and text that is no number prints as zero.
  const std::vector<Case> cases = {
      {0, 0, QStringLiteral("abcdef"), 3, 2, QStringLiteral("cd")},
      {0, 0, QStringLiteral("abcdef"), 3, 0, QStringLiteral("cdef")},
      {0, 0, QStringLiteral("abcdef"), 0, 4, QStringLiteral("abcd")},
      {0, 1, QStringLiteral("12.345"), 0, 2, QStringLiteral("12,35")},
      {0, 1, QStringLiteral("12,345"), 2, 0, QStringLiteral("12,345")},
      {0, 1, QStringLiteral("ei luku"), 0, 1, QStringLiteral("0,0")},
      {0, 0, QStringLiteral("a#13#10b"), 0, 0, QStringLiteral("a\r\nb")},
      {1, 0, QStringLiteral("toinen"), 0, 0, QStringLiteral("t")},
      {7, 0, QStringLiteral("outo"), 0, 0, QStringLiteral("outo")},
  };
  int kerrat = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.odotettu.toStdString());
    c->Contents()[0]->SetMidAlku(k.alku);
    c->Contents()[0]->SetMidPituus(k.pituus);
    tp.Loki.clear();
    QByteArray pala;
    // A piece starts with one byte for the content index and one for the kind, 0 for text and 1
    // for a number, followed by the text.
    pala += static_cast<char>(k.indeksi);
    pala += static_cast<char>(k.laji);
    pala += StrToRaw(k.teksti);
    c->TulostaCell(pala);
    EXPECT_EQ(tp.Loki, QStringList{k.odotettu + QStringLiteral("[0-2]")});
    // Printing may select another content on the way but puts the index back, even after index 7,
    // which does not exist.
    EXPECT_EQ(c->Index(), 0);
    EXPECT_EQ(c->PrintCount(), ++kerrat);
  }
  // The cell's formatting goes with it; a page break is suggested first.
  c->SetBorderBits(SoluReunaOikea | SoluReunaAla);
  c->SetKirjoitusAsu(3);
  c->SetSivunVaihto(true);
  tp.Loki.clear();
  // An empty piece still prints an empty text, so borders appear even when there is no data.
  c->TulostaCell(QByteArray());
  EXPECT_EQ(tp.Loki, (QStringList{QStringLiteral("PB"), QStringLiteral("[0-0]")}));
  EXPECT_EQ(tp.BorderBits, 6);
  EXPECT_TRUE(tp.EnsimmainenIsolla);
  EXPECT_FALSE(tp.IsoinKirjaimin);
  EXPECT_EQ(tp.Margin, 3);
  EXPECT_EQ(tp.LineHeight(), grid->Pix2mm(20));
  EXPECT_EQ(tp.Font(), c->Font());
}

QByteArray Pala(int Rivi, int Sarake, const QString& Teksti) {
  QByteArray b = SmallIntToRaw(Rivi) + SmallIntToRaw(Sarake);
  // Pieces for real cells carry two zero bytes, content index 0 and kind text. Markers with a
  // negative row, such as the card marker, have no such bytes.
  if (Rivi >= 0) b += QByteArray(2, '\0');
  return b + StrToRaw(Teksti);
}

TEST_F(TulEditGridTest, GridDataRepeatsRowsPerRecordAndFillsEmptyRows) {
  KirjaavaTulostin tp;
  grid->SetTextPrinter(&tp);
  Solu(0, 0)->SetMaaritys(QStringLiteral("K2"));
  Solu(0, 1)->SetMaaritys(QStringLiteral("K3"));
  Solu(2, 0)->SetText(QStringLiteral("Loppu"));
  // The border leaves row 1 empty by the grid's rules, yet its cell is still printed as an empty
  // piece.
  Solu(1, 2)->SetBorderBits(SoluReunaAla);
  struct Case {
    const char* nimi;
    std::vector<QByteArray> palat;
    QStringList odotettu;
  };
  // In the first case "c" arrives for column 0 of a row already filled, which ends that line and
  // repeats the row. Column 0 stops at its filled neighbour, while column 1 runs on to the last
  // column.
  const std::vector<Case> cases = {
      {"two records",
       {Pala(0, 0, "a"), Pala(0, 1, "b"), Pala(0, 0, "c"), Pala(0, 1, "d")},
       {"a[0-0]", "b[1-2]", "LF", "c[0-0]", "d[1-2]", "LF", "[2-2]", "LF", "LF"}},
      {"a card and an empty row before the next",
       {Pala(0, 0, "a"), Pala(-1, -1, "CARD"), Pala(2, 0, "x")},
       {"a[0-0]", "LF", "[0-0]", "[2-2]", "LF", "x[0-2]", "LF"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nimi);
    TRekKorttiBase kortti;
    for (const QByteArray& p : k.palat) kortti.AddNew(p);
    tp.Loki.clear();
    grid->TulostaGrid(kortti.Data());
    EXPECT_EQ(tp.Loki, k.odotettu);
    EXPECT_EQ(tp.Grid(), grid);
    EXPECT_EQ(tp.ColCount(), 3);
    EXPECT_EQ(tp.GetColWidth(2), grid->Pix2mm(140));
  }
  // These give the first and last non-empty column of a row, or -1 when the row has none.
  EXPECT_EQ(grid->FirstCell(0), 0);
  EXPECT_EQ(grid->LastCell(0), 1);
  EXPECT_EQ(grid->FirstCell(1), -1);  // a border alone is empty
  EXPECT_EQ(grid->FirstCell(3), -1);
  EXPECT_EQ(grid->LastCell(3), -1);
}

TEST_F(TulEditGridTest, TheServerFormOfAGridHoldsEveryContentOfTheNonEmptyCells) {
  Solu(0, 0)->SetText(QStringLiteral("A"));
  TTulEditCell* kaksi = Solu(1, 1);
  kaksi->SetMaaritys(QStringLiteral("K2"));
  // The clone starts with the same definition and differs only by its condition, so the two
  // contents of one cell can be told apart in the output.
  kaksi->CloneCurrentContent()->SetEhtoMaaritys(QStringLiteral("K1=1"));
  Solu(2, 2)->SetBorderBits(15);  // empty all the same
  TRekKorttiBase kortti;
  kortti.SetData(grid->GridToServer());
  std::vector<QByteArray> kentat;
  QByteArray b;
  // The walk ends when the returned number is 0; until then each call puts the next field in b.
  for (int32_t n = kortti.GetFirst(b); n != 0; n = kortti.GetNext(b)) kentat.push_back(b);
  ASSERT_EQ(kentat.size(), 3u);
  EXPECT_EQ(kentat[0], Solu(0, 0)->ServerString());
  EXPECT_EQ(kentat[1], kaksi->ServerString());
  // ServerString speaks for the current content only, so the index is moved to reach the clone's
  // form and then put back.
  kaksi->SetIndex(1);
  EXPECT_EQ(kentat[2], kaksi->ServerString());
  kaksi->SetIndex(0);

  THeaderGrid ylaosa;
  ylaosa.EditCell(0, 0)->SetText(QStringLiteral("otsikko"));
  // A grid out of use sends the same data as an empty record, even though one of its cells has
  // text.
  ylaosa.SetInUse(false);
  EXPECT_EQ(ylaosa.GridToServer(), TRekKorttiBase().Data());
}

}  // namespace
