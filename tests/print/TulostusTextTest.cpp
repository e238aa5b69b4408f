/*
 * Checks the text form of a printout, which is written either as separated values or as a fixed
 * character layout. A separator character selects the first form, and a zero character selects the
 * second, which also needs the character size set by Courier. Tests build grids with the fixture's
 * helpers, add cells, and compare the lines that Write collects from a new writer. Measures are
 * hundredths of a millimetre, so with Courier a width of 1000 is 5 characters and a height of 400
 * is one line.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/TulostusText.h"
#include "support/TestSupport.h"

namespace {

// A plain CSV reader: fields split at Sep, a field in double quotes may hold
// the separator, "" inside quotes is one quote.
QStringList TextReadCsvLine(const QString& line, QChar sep) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted) {
      // The doubled quote has to be tested before the single one, or the first quote of a pair
      // would end the field.
      if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == u'"') {
      quoted = true;
    } else if (c == sep) {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field has no separator after it, so it is added here even when empty: "a;" gives two
  // fields and an empty line gives one.
  fields << field;
  return fields;
}

class TulostusTextTest : public ::testing::Test {
 protected:
  // Makes a grid whose columns stand side by side. The left edges are running sums, so widths
  // 1000, 2000 and 600 from left 0 give 0, 1000 and 3000. Rows get their heights before any cell
  // exists, which lets a test have rows without text.
  TTulostusGrid* Grid(const std::vector<int>& cols, const std::vector<int>& rows, int left = 0) {
    TTulostusGrid* g = taulu.CreateGrid({tgAll});
    g->SetColWidths(cols);
    g->SetLeft(left);
    int x = left;
    for (int c = 0; c < g->ColCount(); ++c) {
      g->Column(c)->SetLeft(x);
      x += g->Column(c)->Width();
    }
    for (size_t r = 0; r < rows.size(); ++r) g->FindRow(static_cast<int>(r))->SetHeight(rows[r]);
    return g;
  }

  TTulostusCell* Cell(TTulostusGrid* g, int r, int c, const QString& text) {
    TTulostusCell* cell = g->CreateCell(r, c, 0);
    cell->SetText(text);
    return cell;
  }

  // Uses a new writer for each call, so a test can change the printout's settings or cells and
  // write again without old lines in the buffer.
  QStringList Write() {
    TTextTulostaja w;
    w.SetTaulu(&taulu);
    w.Print();
    QStringList out;
    for (int i = 0; i < w.TextBuffer()->Count(); ++i) out << w.TextBuffer()->Get(i);
    return out;
  }

  // 2 mm per character, 4 mm per line.
  void Courier() {
    taulu.SetCourier10MrkLev(200);
    taulu.SetCourier10MrkKork(400);
  }

  TTulostusTaulu taulu;
};

TEST_F(TulostusTextTest, SeparatedValuesQuotedWithEmptyPositions) {
  taulu.SetErotinMerkki(u';');
  taulu.SetLainausMerkki(true);
  TTulostusGrid* g = Grid({1000, 1000, 1000}, {400, 400});
  // Blanks and tabs around the text are dropped.
  Cell(g, 0, 0, QStringLiteral("  Ab \t"));
  // The cell spans columns 1 and 2, but column 2 still gets its own empty position, so each row
  // keeps three fields. The line break inside the text becomes one blank, since a real break would
  // split the row.
  Cell(g, 1, 1, QStringLiteral("one\r\ntwo"))->SetColspan(2);
  EXPECT_EQ((QStringList{QStringLiteral("\"Ab\";\"\";\"\""), QStringLiteral("\"\";\"one two\";\"\"")}), Write());

  taulu.SetLainausMerkki(false);
  EXPECT_EQ((QStringList{QStringLiteral("Ab;;"), QStringLiteral(";one two;")}), Write());
}

TEST_F(TulostusTextTest, SeparatedValuesReadBackToTheSameCells) {
  taulu.SetErotinMerkki(u',');
  taulu.SetLainausMerkki(true);
  TTulostusGrid* header = Grid({3000, 3000}, {400});
  taulu.SetHeaderGrid(header);
  Cell(header, 0, 0, QStringLiteral("Luokka 7A"));
  // The texts hold the separator itself, another separator, markup characters, an apostrophe and
  // non-ASCII letters. An empty entry gets no cell at all and must still read back as an empty
  // field.
  const QStringList cells[] = {
      {QStringLiteral("Sukunimi"), QStringLiteral("Etunimet"), QStringLiteral("Osoite")},
      {QStringLiteral("Smith & Sons"), QStringLiteral("<Anna>"), QStringLiteral("Kuja 1, Espoo")},
      {QString::fromUtf8("Äijälä"), QStringLiteral("Ville; V."), QString()},
      {QStringLiteral("O'Brien"), QString(), QStringLiteral("Tie 2 B")},
  };
  TTulostusGrid* g = Grid({3000, 3000, 3000}, {400, 400, 400, 400});
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (!cells[r][c].isEmpty()) Cell(g, r, c, cells[r][c]);

  const QStringList lines = Write();
  // One header row, one empty line and four main rows make six lines.
  ASSERT_EQ(6, lines.size()) << lines.join(u'\n').toStdString();
  EXPECT_EQ((QStringList{QStringLiteral("Luokka 7A"), QString()}), TextReadCsvLine(lines[0], u','));
  EXPECT_EQ(QString(), lines[1]);  // one empty line between the grids
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(cells[r], TextReadCsvLine(lines[r + 2], u','));
  }
}

TEST_F(TulostusTextTest, FixedLayoutPlacesAndAlignsTexts) {
  Courier();
  // Column 1 starts at character 5 and is 10 characters wide.
  TTulostusGrid* g = Grid({1000, 2000, 600}, {400, 800, 400});
  Cell(g, 0, 0, QStringLiteral("abc"));
  Cell(g, 0, 1, QStringLiteral("123"))->SetHorizAlign(haRight);
  Cell(g, 1, 1, QStringLiteral("mid"))->SetHorizAlign(haCenter);
  // Column 2 starts at 3000 / 200 = 15 characters. Row 2 starts at (400 + 800) / 400 = 3 lines
  // from the top, which leaves one empty line below "mid".
  Cell(g, 2, 2, QStringLiteral("end"));
  const QStringList lines = Write();
  const QStringList expected = {
      QStringLiteral("abc         123"),  // 123 on characters 13 to 15
      QStringLiteral("        mid"),      // (10 - 3) div 2 = 3 from character 6
      QString(),                          // the second row is two lines high
      QStringLiteral("               end"),
  };
  EXPECT_EQ(expected, lines);
}

TEST_F(TulostusTextTest, FixedLayoutWrapsWithinTheCell) {
  Courier();
  TTulostusGrid* g = Grid({1000, 1000}, {400});
  // The cell is 5 characters wide, and the blank at which a line wraps stays at its end. Both CR
  // LF and a lone LF break a line. Empty lines between or after texts vanish, but one before the
  // first text is kept.
  const struct {
    const char* text;
    QStringList lines;
  } cases[] = {
      {"aaa bbb ccc", {QStringLiteral("aaa "), QStringLiteral("bbb "), QStringLiteral("ccc")}},
      {"abcdefghij", {QStringLiteral("abcdef"), QStringLiteral("ghij")}},  // wt + 1 characters
      {"ab\r\ncd\n\n\r\nef", {QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")}},
      {"\r\nab", {QString(), QStringLiteral("ab")}},
      {"ab   \r\n\r\n  ", {QStringLiteral("ab")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The rounds share one grid, so the cell of the previous round is removed first. In the first
    // round there is none to remove.
    g->Cells()->Count() ? g->RemoveCell(g->FindCell(0, 0, 0)) : void();
    Cell(g, 0, 0, QString::fromLatin1(c.text));
    EXPECT_EQ(c.lines, Write());
  }
}

TEST_F(TulostusTextTest, FixedLayoutGridsFollowAfterOneEmptyLine) {
  Courier();
  // 1600 / 200 gives 8 characters, one too few for "word word". The extra line pushes the main
  // grid down instead of being overwritten by it.
  TTulostusGrid* header = Grid({1600}, {400, 400});
  taulu.SetHeaderGrid(header);
  Cell(header, 0, 0, QStringLiteral("Otsikko"));
  Cell(header, 1, 0, QStringLiteral("word word"));  // wraps to a third line
  TTulostusGrid* main = Grid({1000, 1000}, {400});
  Cell(main, 0, 1, QStringLiteral("x"));
  TTulostusGrid* footer = Grid({2000}, {400});
  taulu.SetFooterGrid(footer);
  Cell(footer, 0, 0, QStringLiteral("Loppu"));
  const QStringList expected = {
      QStringLiteral("Otsikko"), QStringLiteral("word "), QStringLiteral("word"), QString(),
      QStringLiteral("     x"),  QString(),               QStringLiteral("Loppu"),
  };
  EXPECT_EQ(expected, Write());
}

TEST_F(TulostusTextTest, SelkarModeAlignsInTheCellBox) {
  Courier();
  TTulostusGrid* g = Grid({1000, 1000}, {400});
  TTulostusCell* c = Cell(g, 0, 0, QStringLiteral("ab"));
  c->SetHorizAlign(haRight);
  // In a column of 5 characters "ab" gets 3 blanks before it. In the box of two columns, 10
  // characters, it gets 8.
  c->SetColspanSolu(2);  // the box spans two columns, the text one
  EXPECT_EQ(QStringList{QStringLiteral("   ab")}, Write());
  taulu.SetSelkarMode(true);
  EXPECT_EQ(QStringList{QStringLiteral("        ab")}, Write());
}

// Text output has no pages: the page-number placeholders leave nothing
// behind, in both forms.
TEST_F(TulostusTextTest, PageNumberPlaceholdersAreLeftOut) {
  TTulostusGrid* g = Grid({2000, 2000}, {400});
  Cell(g, 0, 0, QStringLiteral("Sivu ###PageNum###/###PageCount###"));
  // Text between the same marks that is not a known placeholder is kept as it is.
  Cell(g, 0, 1, QStringLiteral("###x###"));
  taulu.SetErotinMerkki(u';');
  EXPECT_EQ(QStringList{QStringLiteral("Sivu /;###x###")}, Write());
  // A zero character turns the separator off, which switches to the fixed layout. What is left of
  // the first text, "Sivu /", is 6 characters, so 4 blanks fill its column of 10.
  taulu.SetErotinMerkki(QChar(0));
  Courier();
  EXPECT_EQ(QStringList{QStringLiteral("Sivu /    ###x###")}, Write());
}

TEST_F(TulostusTextTest, FixedLayoutWithoutCharacterSizeIsAnError) {
  TTulostusGrid* g = Grid({1000}, {400});
  Cell(g, 0, 0, QStringLiteral("x"));
  // Courier is not called here, so there is no character size by which positions could be turned
  // into characters and lines.
  EXPECT_THROW(Write(), TTulostusVirhe);
}

}  // namespace
