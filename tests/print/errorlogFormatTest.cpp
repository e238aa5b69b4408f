// Formatting of the many-column message list: highlights, heading rows,
// shaded groups, spanning cells and the shared column widths.
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/errorlog.h"
#include "print/VirtualFont.h"

namespace {

// Packs the texts one after another into a single byte string, the form in which the list takes a
// line or its headers. The order of the texts is the order of the columns.
QByteArray Kentat(const QStringList& l) {
  QByteArray b;
  for (const QString& s : l) b += PackText16(s);
  return b;
}

TEST(ErrorlogFormat, HighlightsHeadingsShadesAndSpans) {
  TMessageList l;
  l.SetMkiHeaders(Kentat({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")}));
  l.AddHighLightValue(QStringLiteral("ok"));
  l.MkiError(Kentat({QStringLiteral("OK"), QStringLiteral("x")}));  // 0
  // Ends the current group of rows. Row 0 is group 1, row 1 is group 2 and rows 2 and 3 are group
  // 3; the second group is the shaded one.
  l.UpdateShadowRow();
  l.MkiError(Kentat({QStringLiteral("varjo")}));  // 1, shaded
  l.UpdateShadowRow();
  // Before a line is added, ErrorCount() is the index that line will get, here 2. The marks must
  // therefore be set before MkiError; set after it, they would name the following row.
  l.AddHighLightRow(l.ErrorCount());
  l.MkiError(Kentat({QStringLiteral("ok"), QStringLiteral("y")}));  // 2, highlight row
  l.AddHightLightCell(l.ErrorCount(), 2);
  l.AddHeaderRow(l.ErrorCount(), 12);
  l.AddColSpanRow(l.ErrorCount());
  l.MkiError(Kentat({QStringLiteral("Otsikko")}));  // 3
  std::unique_ptr<TTulostusTaulu> t = l.Build(21000, 29700);
  TTulostusGrid* g = t->MainGrid();

  TTulostusCell* ok = g->FindCell(0, 1, 0);
  EXPECT_TRUE(ok->Bold()) << "a highlight value matches without case";
  EXPECT_FALSE(g->FindCell(0, 2, 0)->Bold());
  // Row 1 has one field, yet cells exist up to column 5, because the shade needs a cell to be
  // drawn in.
  EXPECT_EQ(g->FindCell(1, 1, 0)->BackColor(), 0xF4F4F4);
  for (int c = 2; c <= 5; ++c) {
    ASSERT_NE(g->FindCell(1, c, 0), nullptr) << c;
    EXPECT_EQ(g->FindCell(1, c, 0)->BackColor(), 0xF4F4F4) << "the shade runs to the last header column";
  }
  EXPECT_EQ(g->FindCell(1, 6, 0), nullptr);
  EXPECT_EQ(g->FindCell(0, 1, 0)->BackColor(), g->FindCell(2, 1, 0)->BackColor()) << "groups 1 and 3 are not shaded";
  TTulostusCell* punainen = g->FindCell(2, 1, 0);
  // "ok" in this row also matches the highlight value, which made row 0 bold. The row's highlight
  // font wins over that.
  EXPECT_FALSE(punainen->Bold()) << "the highlight font removes the bold";
  EXPECT_EQ(punainen->Font()->Color(), 0x0000FF);
  EXPECT_EQ(punainen->Font()->Size(), 10);
  TTulostusCell* otsikko = g->FindCell(3, 1, 0);
  EXPECT_TRUE(otsikko->Bold());
  EXPECT_EQ(otsikko->Font()->Size(), 12);
  EXPECT_EQ(otsikko->Colspan(), 3) << "five headers: a one-field line spans three columns";
  // Each column of the main grid is tied to the header grid's column of the same number, which
  // keeps headings and fields aligned.
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(g->FindCol(c)->IdenticalColumn(), t->HeaderGrid()->FindCol(c)) << c;
  // A list may ask for another size of the highlight font.
  l.HighLightFont()->SetSize(8);
  // The assignment destroys the first printout, so the cells are fetched anew here instead of
  // through g or the earlier cell pointers.
  t = l.Build(21000, 29700);
  EXPECT_EQ(t->MainGrid()->FindCell(2, 1, 0)->Font()->Size(), 8);
  EXPECT_EQ(t->MainGrid()->FindCell(2, 2, 0)->Font()->Size(), 8);
}

TEST(ErrorlogFormat, OneColumnMarkupAndTwoColumns) {
  TSingleColumnMessageList s;
  s.Error(QStringLiteral("## Otsikko"));
  s.Error(QStringLiteral("**Varoitus** ja muuta"));
  std::unique_ptr<TTulostusTaulu> t = s.Build(21000, 29700);
  TTulostusCell* o = t->MainGrid()->FindCell(0, 1, 0);
  EXPECT_EQ(o->Text(), QStringLiteral("Otsikko"));
  EXPECT_TRUE(o->Bold());
  EXPECT_EQ(o->Font()->Size(), 12);
  TTulostusCell* v = t->MainGrid()->FindCell(1, 1, 0);
  // The cell in column 1 holds just the marked words, without the asterisks and without the rest
  // of the line.
  EXPECT_EQ(v->Text(), QStringLiteral("Varoitus"));
  EXPECT_EQ(v->Font()->Color(), 0x0000FF);

  TMessageList l;
  l.Set2Headers(QStringLiteral("Kortti"), QStringLiteral("Virhe"));
  l.Error2(QStringLiteral("7"), QStringLiteral("Ei osoitetta"));
  t = l.Build(21000, 29700);
  // With no info text the column headers are in header row 3. An info text takes that row and
  // moves them to row 4.
  for (int c = 1; c <= 2; ++c) EXPECT_EQ(t->HeaderGrid()->FindCell(3, c, 0)->BorderBits(), TulostusBorderBottom);
  EXPECT_EQ(t->MainGrid()->FindCell(0, 2, 0)->Text(), QStringLiteral("Ei osoitetta"));
}

}  // namespace
