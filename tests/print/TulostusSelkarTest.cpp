/*
 * Checks the registry's own grids and cells for printouts: what kind each grid reports, what a
 * cell sends to the server, and how empty cells and column spans are worked out. The cells are
 * made through their grid and found again by row, column and their order at that spot. Several
 * results are indexes into the grid's cell list rather than column numbers, with -1 for nothing
 * found. What counts as empty differs between the methods, so the tests set text, definition,
 * border and dotted line one at a time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/utils.h"
#include "print/TulostusSelkar.h"
#include "controls/LargeFonts.h"
#include "support/TestSupport.h"

namespace {

// Makes the first cell at a spot, which is what the last argument 0 means. The cast relies on
// these grids creating TTulostusSelkarCell objects, as the first test confirms with dynamic_cast.
TTulostusSelkarCell* SelkarCell(TTulostusGrid& g, int r, int c, const QString& text = QString()) {
  auto* cell = static_cast<TTulostusSelkarCell*>(g.CreateCell(r, c, 0));
  cell->SetText(text);
  return cell;
}

TEST(TulostusSelkarTest, GridKindsAndTheirCells) {
  const struct {
    std::unique_ptr<TTulostusSelkarGrid> grid;
    const char* name;
    int kind;
    bool typeList;
  } cases[] = {
      {std::make_unique<TTulostusSelkarGrid>(), "Grid", 0, false},
      {std::make_unique<TTulostusSelkarHeader>(), "Header", 0, false},
      {std::make_unique<TTulostusFooterGrid>(), "Footer", 0, false},
      {std::make_unique<TTulostusSuoritusGrid>(), "Grades", 1, true},
      {std::make_unique<TTulostusPkGrid>(), "Grading", 2, false},
      {std::make_unique<TTulostusPoissaoloGrid>(), "Attendance", 4, false},
      {std::make_unique<TTulostusOpsiKurssiGrid>(), "Cources", 5, true},
  };
  // The grids are called through a pointer to their common base, so the loop checks the overridden
  // methods and not those of the declared type.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QString::fromLatin1(c.name), c.grid->GridTyyppi());
    EXPECT_EQ(c.kind, c.grid->TulostusTyyppi());
    EXPECT_TRUE(c.grid->InUse());
    EXPECT_FALSE(c.grid->Luettelo());
    EXPECT_FALSE(c.grid->Varjostus());
    c.grid->SetColCount(1);
    auto* cell = dynamic_cast<TTulostusSelkarCell*>(c.grid->CreateCell(0, 0, 0));
    ASSERT_NE(nullptr, cell);
    // Two of the seven kinds give their cells a type list, empty at first. The others return null,
    // so a caller has to test Tyypit() before using it.
    EXPECT_EQ(c.typeList, cell->Tyypit() != nullptr);
    if (cell->Tyypit()) {
      EXPECT_EQ(0, cell->Tyypit()->Count());
    }
  }
  TTulostusSuoritusGrid grades;
  grades.SetKokoOpsi(true);
  // The kind depends on state as well as on class: the same grid that reports 1 by default reports
  // 3 with this flag.
  EXPECT_EQ(3, grades.TulostusTyyppi());
}

TEST(TulostusSelkarTest, GeometryStrings) {
  TTulostusSelkarGrid g;
  EXPECT_EQ(QString(), g.CellWidthString());
  EXPECT_EQ(QString(), g.RowHeightString());
  g.SetColWidths({100, 250, 80});
  // FindRow makes the row when it is missing. Row 1 is made before row 0 on purpose: the heights
  // must still come out in row order.
  g.FindRow(1)->SetHeight(21);
  g.FindRow(0)->SetHeight(20);
  EXPECT_EQ(QStringLiteral("100,250,80"), g.CellWidthString());
  EXPECT_EQ(QStringLiteral("20,21"), g.RowHeightString());
  // At 120 pixels per inch: divided by 1.25, the remainder dropped.
  TScreenPixelsScope dpi(120);
  EXPECT_EQ(QStringLiteral("80,200,64"), g.CellWidthString());
  EXPECT_EQ(QStringLiteral("16,16"), g.RowHeightString());
}

TEST(TulostusSelkarTest, DefinitionsForTheServer) {
  TTulostusSelkarGrid g;
  g.SetColCount(3);
  TTulostusSelkarCell* c = SelkarCell(g, 2, 1, QString::fromUtf8("Päivä"));
  EXPECT_EQ(QString(), c->MaaritysServerille());
  // Nothing is cleared between these steps, so they show the order of precedence: each definition
  // set later wins over those already there. The plain definition comes first of all and is sent
  // without a prefix, followed by #LKM#, #SUM#, #AVG# and #REF#.
  c->SetRistiviittausMaaritys(QStringLiteral("R"));
  EXPECT_EQ(QStringLiteral("#REF#R"), c->MaaritysServerille());
  c->SetKaMaaritys(QStringLiteral("A"));
  EXPECT_EQ(QStringLiteral("#AVG#A"), c->MaaritysServerille());
  c->SetSummaMaaritys(QStringLiteral("S"));
  EXPECT_EQ(QStringLiteral("#SUM#S"), c->MaaritysServerille());
  c->SetLkmMaaritys(QStringLiteral("X"));
  EXPECT_EQ(QStringLiteral("#LKM#X"), c->MaaritysServerille());
  c->SetMaaritys(QStringLiteral("Oppilas.Nimi"));
  EXPECT_EQ(QStringLiteral("Oppilas.Nimi"), c->MaaritysServerille());

  c->SetEhtoMaaritys(QStringLiteral("E"));
  // Row 2, column 1, then condition, text (1252) and definition with 16-bit lengths.
  const QByteArray expected = QByteArray("\x02\x00\x01\x00", 4) + QByteArray("\x01\x00", 2) + "E" +
                              QByteArray("\x05\x00", 2) + "P\xe4iv\xe4" + QByteArray("\x0c\x00", 2) + "Oppilas.Nimi";
  EXPECT_EQ(expected, c->ServerString());
  // Read back with the program's own readers.
  const QByteArray s = c->ServerString();
  int pos = 5;  // one-based
  EXPECT_EQ(QStringLiteral("E"), UnpackText16(s, pos));
  EXPECT_EQ(QString::fromUtf8("Päivä"), UnpackText16(s, pos));
  EXPECT_EQ(QStringLiteral("Oppilas.Nimi"), UnpackText16(s, pos));
  // Each read moves pos past the length and the text: 5, 8, 15, 29. The string has 28 bytes, so
  // the one-based position ends one past the last byte.
  EXPECT_EQ(s.size() + 1, pos);

  TTulostusSelkarGrid big;
  big.SetColCount(1);
  TTulostusSelkarCell* far = SelkarCell(big, 40000, 0);
  // Row 40000 is above 32767, the largest signed 16-bit number, and is sent as 0 instead of its
  // low 16 bits, which would be 0x9C40.
  EXPECT_EQ(QByteArray("\x00\x00\x00\x00", 4), far->ServerString().left(4));
}

TEST(TulostusSelkarTest, CellFlagsAndTypes) {
  TTulostusSuoritusGrid g;
  g.SetColCount(1);
  TTulostusSelkarCell* c = SelkarCell(g, 0, 0);
  EXPECT_EQ(QString(), c->TyypitAsText());
  c->Tyypit()->Add(QStringLiteral("YO"));
  c->Tyypit()->Add(QStringLiteral("Lukio"));
  EXPECT_EQ(QStringLiteral("\"YO\",\"Lukio\""), c->TyypitAsText());
  EXPECT_EQ(TCellTyyppi::clNone, c->Tyyppi());
  c->SetTyyppi(TCellTyyppi::clKeskiarvo);
  EXPECT_EQ(TCellTyyppi::clKeskiarvo, c->Tyyppi());
  c->SetTulostettu(true);
  c->SetVainKehykset(true);
  // Clears the two marks set during printing, so the same cell can be printed again.
  c->ResetTemp();
  EXPECT_FALSE(c->Tulostettu());
  EXPECT_FALSE(c->VainKehykset());
  EXPECT_FALSE(c->CustomBackgroundColor());
  c->SetBackgroundColor(0xEEEEEE);
  EXPECT_TRUE(c->CustomBackgroundColor());
  // White counts as no background at all, so setting it takes the custom color away.
  c->SetBackgroundColor(0xFFFFFF);
  EXPECT_FALSE(c->CustomBackgroundColor());
  // Codes 1 to 4 switch on exactly one of the four styles; 0 and 5 switch on none of them.
  for (int k = 0; k <= 5; ++k) {
    c->SetKirjoitusAsu(k);
    EXPECT_EQ(k == 1, c->IsoinKirjaimin());
    EXPECT_EQ(k == 2, c->PieninKirjaimin());
    EXPECT_EQ(k == 3, c->EnsimmainenIsolla());
    EXPECT_EQ(k == 4, c->SanatIsoilla());
  }
}

TEST(TulostusSelkarTest, IsEmpty) {
  TTulostusSelkarGrid g;
  g.SetColCount(1);
  TTulostusSelkarCell* c = SelkarCell(g, 0, 0, QStringLiteral("   "));
  EXPECT_TRUE(c->IsEmpty());
  c->SetBorderBits(TulostusBorderBottom);
  EXPECT_FALSE(c->IsEmpty());
  // Each property is reset before the next is tried, so a result can come from one cause only. The
  // condition set further down may stay, as it does not affect the answer.
  c->SetBorderBits(0);
  c->SetPisteviiva(1);
  EXPECT_FALSE(c->IsEmpty());
  c->SetPisteviiva(0);
  c->SetEhtoMaaritys(QStringLiteral("E"));
  EXPECT_TRUE(c->IsEmpty());  // a condition alone shows nothing
  c->SetKaMaaritys(QStringLiteral("A"));
  EXPECT_FALSE(c->IsEmpty());
  c->SetKaMaaritys(QString());
  c->SetText(QStringLiteral(" x "));
  EXPECT_FALSE(c->IsEmpty());
}

TEST(TulostusSelkarTest, FirstCellAndMaxColspanWidth) {
  TTulostusSelkarGrid g;
  g.SetColWidths({100, 200, 300, 400});
  SelkarCell(g, 0, 1);
  SelkarCell(g, 0, 2)->SetMaaritys(QStringLiteral("F"));
  SelkarCell(g, 1, 0);
  SelkarCell(g, 1, 3);
  g.FindRow(2);
  SelkarCell(g, 3, 0, QStringLiteral("a"));
  SelkarCell(g, 3, 2, QStringLiteral("  "));
  SelkarCell(g, 3, 3, QStringLiteral("b"));
  g.FindRow(4);

  // The cell in column 1 has neither text nor definition and is passed over; the definition in
  // column 2 is enough. The result is an index in the cell list, hence the comparison with
  // FindCellIndex.
  EXPECT_EQ(g.FindCellIndex(0, 2, 0), g.FirstCell(0));
  EXPECT_EQ(-1, g.FirstCell(1));  // cells without text or definition
  EXPECT_EQ(-1, g.FirstCell(2));  // a row without cells
  EXPECT_EQ(g.FindCellIndex(3, 0, 0), g.FirstCell(3));
  EXPECT_EQ(-1, g.FirstCell(4));  // the last entry of the list
  EXPECT_EQ(-1, g.FirstCell(9));

  // The index stays valid through the checks below because no cell is added or removed after this.
  const int a = g.FindCellIndex(3, 0, 0);
  // Column 1 has no cell and column 2 holds blanks, so both are added to the width; the "b" in
  // column 3 ends the span. 100 + 200 + 300 = 600.
  EXPECT_EQ(100 + 200 + 300, g.MaxColspanWidthFrom(a));  // the blank cell does not stop it
  EXPECT_EQ(200, g.MaxColspanWidthFrom(g.FindCellIndex(0, 1, 0)));  // the definition stops it
  EXPECT_EQ(100 + 200 + 300 + 400, g.MaxColspanWidthFrom(g.FindCellIndex(1, 0, 0)));
  g.FindCell(3, 0, 0)->SetBorderBits(TulostusBorderRight);
  EXPECT_EQ(100, g.MaxColspanWidthFrom(a));
  // The border is removed first, so the next result of 100 comes from the NoColspan flag alone.
  g.FindCell(3, 0, 0)->SetBorderBits(0);
  g.FindCell(3, 0, 0)->SetNoColspan(true);
  EXPECT_EQ(100, g.MaxColspanWidthFrom(a));
}

TEST(TulostusSelkarTest, PoistaTyhjatSolut) {
  TTulostusSelkarGrid g;
  g.SetColCount(4);
  // The line break is the literal text "#13#10" here, not the two control characters.
  SelkarCell(g, 0, 0, QStringLiteral("#13#10"));
  SelkarCell(g, 0, 1, QStringLiteral("#13#10"))->SetBorderBits(TulostusBorderBottom);
  SelkarCell(g, 0, 2, QStringLiteral("  a  b #13#10 #13#10  "));
  SelkarCell(g, 0, 3, QStringLiteral("x#13#10y#13#10"));
  SelkarCell(g, 1, 0, QString());
  SelkarCell(g, 1, 1, QStringLiteral("   "))->SetMaaritys(QStringLiteral("F"));
  SelkarCell(g, 1, 2, QStringLiteral(" "))->SetPisteviiva(1);
  auto* second = static_cast<TTulostusSelkarCell*>(g.CreateCell(1, 3, 1));
  second->SetText(QStringLiteral("#13#10"));  // not the first at its spot
  SelkarCell(g, 2, 0, QStringLiteral("#13#10"));
  auto* kept = static_cast<TTulostusSelkarCell*>(g.CreateCell(2, 0, 1));
  kept->SetText(QStringLiteral("z"));

  g.PoistaTyhjatSolut();

  EXPECT_EQ(nullptr, g.FindCell(0, 0, 0));
  ASSERT_NE(nullptr, g.FindCell(0, 1, 0));
  // A cell kept for its border or its definition keeps its text as it was, even when that is just
  // a break or spaces. The trimming seen in the next checks applies to cells with visible text.
  EXPECT_EQ(QStringLiteral("#13#10"), g.FindCell(0, 1, 0)->Text());
  // Breaks and spaces are cut from the end in any mixture, while leading and inner spaces stay. A
  // break between two texts stays too, as in the next cell.
  EXPECT_EQ(QStringLiteral("  a  b"), g.FindCell(0, 2, 0)->Text());
  EXPECT_EQ(QStringLiteral("x#13#10y"), g.FindCell(0, 3, 0)->Text());
  EXPECT_EQ(nullptr, g.FindCell(1, 0, 0));
  ASSERT_NE(nullptr, g.FindCell(1, 1, 0));
  EXPECT_EQ(QStringLiteral("   "), g.FindCell(1, 1, 0)->Text());
  ASSERT_NE(nullptr, g.FindCell(1, 2, 0));
  ASSERT_NE(nullptr, g.FindCell(1, 3, 1));
  // A later cell at a spot is not removed when it is empty; its text is cleared instead.
  EXPECT_EQ(QString(), g.FindCell(1, 3, 1)->Text());
  // A spot whose later cell stays keeps its empty first cell.
  ASSERT_NE(nullptr, g.FindCell(2, 0, 0));
  EXPECT_EQ(QString(), g.FindCell(2, 0, 0)->Text());
  EXPECT_EQ(3, g.RowCount());
}

}  // namespace
