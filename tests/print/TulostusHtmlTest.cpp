/*
 * The tests fill a print table with grids and cells, run it through THtmlTulostaja and compare the
 * lines it leaves in its buffer. The fixture owns the table, and its helpers size a grid, set a
 * cell's text and turn the result into a list of lines. Nearly all expectations match a whole
 * line, so indentation, attribute order and the order of style declarations all count. Lengths are
 * in hundredths of a millimetre. The last test hands the page to Qt's own HTML reader instead and
 * compares the cells that come back.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "print/TulostusGrid.h"
#include "print/TulostusHtml.h"
#include "print/TulostusTaulu.h"
#include "support/TestSupport.h"

namespace {

// Builds a list of its own from the buffer, so the result can outlive the writer that filled it.
QStringList HtmlLines(const TSafeStringList* buffer) {
  QStringList out;
  for (int i = 0; i < buffer->Count(); ++i) out << buffer->Get(i);
  return out;
}

// Lines from the first "<table" up to and including "</table>".
QStringList HtmlTableLines(const QStringList& lines, int which = 0) {
  QStringList out;
  // Starts at -1 so that the first table found gets number 0, which makes `which` count from zero.
  // A number past the last table gives an empty list, so callers assert the size before indexing.
  int seen = -1;
  bool in = false;
  for (const QString& l : lines) {
    // Reassigned at each opening line: with `which` 1 the first table leaves it false and the
    // second turns it on.
    if (l.startsWith(QStringLiteral("<table"))) in = ++seen == which;
    if (in) out << l;
    if (in && l == QStringLiteral("</table>")) break;
  }
  return out;
}

// Each test gets a fresh table whose default font is Arial 10. The expected plain cell style
// spells out that same font, so the two have to change together.
class TulostusHtmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    taulu.Font()->SetName(QStringLiteral("Arial"));
    taulu.Font()->SetSize(10);
  }

  // A main grid of the given column widths and row heights.
  TTulostusGrid* Grid(const std::vector<int>& cols, const std::vector<int>& rows, int left = 0, int top = 0) {
    TTulostusGrid* g = taulu.CreateGrid({tgAll});
    g->SetColWidths(cols);
    // The width becomes the sum of the columns, so nothing is clipped unless a test narrows the
    // grid afterwards.
    int w = 0;
    for (int c : cols) w += c;
    g->SetWidth(w);
    g->SetLeft(left);
    g->SetTop(top);
    for (size_t r = 0; r < rows.size(); ++r) g->FindRow(static_cast<int>(r))->SetHeight(rows[r]);
    return g;
  }

  // Returns the cell so that a test can chain a setter, such as a span, onto the call.
  TTulostusCell* Cell(TTulostusGrid* g, int r, int c, const QString& text) {
    TTulostusCell* cell = g->CreateCell(r, c, 0);
    cell->SetText(text);
    return cell;
  }

  // Uses a new writer on every call, so a test can change the table and write it again without
  // lines from the earlier run.
  QStringList Write() {
    THtmlTulostaja w;
    w.SetTaulu(&taulu);
    w.Print();
    return HtmlLines(w.HtmlBuffer());
  }

  TTulostusTaulu taulu;
};

// What a cell with no settings of its own is expected to carry: the fixture's font and top
// alignment.
const QString kHtmlPlainStyle = QStringLiteral("font-size : 10pt; font-family : 'Arial'; vertical-align : top;");

// Extra attributes follow the style's closing quote directly, so `attrs` must begin with a space.
// The text goes in as it stands, so callers pass it already escaped.
QString HtmlTd(const QString& attrs, const QString& text, const QString& style = kHtmlPlainStyle) {
  return QStringLiteral("    <td style=\"") + style + u'"' + attrs + u'>' + text + QStringLiteral("</td>");
}

TEST_F(TulostusHtmlTest, DocumentAndTableWithSpans) {
  taulu.SetTulosteNimi(QStringLiteral("Smith & Sons <Oy>"));
  // The widths add up to 10000, which gives the columns 20, 30 and 50 percent.
  TTulostusGrid* g = Grid({2000, 3000, 5000}, {500, 450});
  Cell(g, 0, 0, QStringLiteral("A & B"))->SetRowspan(2);
  Cell(g, 0, 1, QStringLiteral("x"))->SetColspan(2);
  // Column 0 of this row is taken by the rowspan above and column 1 has no cell, so exactly one
  // empty cell is expected before this one.
  Cell(g, 1, 2, QStringLiteral("y"));

  const QStringList expected = {
      QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
      QStringLiteral("<html>"),
      QStringLiteral("<head>"),
      QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"),
      QStringLiteral("  <title>Smith &amp; Sons &lt;Oy&gt;</title>"),
      QStringLiteral("</head>"),
      QStringLiteral("<body style=\"padding : 0; margin : 0;\">"),
      QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"table-layout : "
                     "fixed; border-collapse : collapse;\">"),
      QStringLiteral("  <col width=\"20%\" style=\"width : 20.00%;\">"),
      QStringLiteral("  <col width=\"30%\" style=\"width : 30.00%;\">"),
      QStringLiteral("  <col width=\"50%\" style=\"width : 50.00%;\">"),
      QStringLiteral("  <tr style=\"height : 5mm; min-height : 5mm;\">"),
      HtmlTd(QStringLiteral(" rowspan=\"2\""), QStringLiteral("A &amp; B")),
      HtmlTd(QStringLiteral(" colspan=\"2\""), QStringLiteral("x")),
      QStringLiteral("  </tr>"),
      // 4.5 mm rounds to 4; the spanned first column gets no filler.
      QStringLiteral("  <tr style=\"height : 4mm; min-height : 4mm;\">"),
      QStringLiteral("    <td></td>"),
      HtmlTd(QString(), QStringLiteral("y")),
      QStringLiteral("  </tr>"),
      QStringLiteral("</table>"),
      QStringLiteral("</body>"),
      QStringLiteral("</html>"),
  };
  EXPECT_EQ(expected, Write());
}

TEST_F(TulostusHtmlTest, FillersMarginsAndPageRest) {
  // Grid 1 ends at 10 mm; grid 2 starts 12.5 mm lower, indented 9 mm and
  // narrower than the page.
  TTulostusGrid* g1 = Grid({3000, 3000, 3000}, {1000});
  // Columns 0 and 1 have no cells; the two gaps are expected as one filler with a colspan of 2.
  Cell(g1, 0, 2, QStringLiteral("third"));
  TTulostusGrid* g2 = Grid({1800, 1800}, {600}, 900, 2250);
  // Grid 1 is the widest at 9000 and sets the full width. Here the indent of 900 is 10%, the first
  // column's 1800 is 20%, the clipped 900 is 10%, and the remaining 5400 is 60%.
  g2->SetWidth(2700);  // the second column is clipped to 900
  Cell(g2, 0, 0, QStringLiteral("a"));
  const QStringList lines = Write();

  const QStringList t1 = HtmlTableLines(lines, 0);
  ASSERT_GE(t1.size(), 7);
  EXPECT_EQ(QStringLiteral("  <col width=\"33%\" style=\"width : 33.33%;\">"), t1[1]);
  EXPECT_TRUE(t1[4].startsWith(QStringLiteral("  <tr")));  // no rest column
  EXPECT_EQ(QStringLiteral("    <td colspan=\"2\"></td>"), t1[5]);
  EXPECT_EQ(HtmlTd(QString(), QStringLiteral("third")), t1[6]);

  const QStringList t2 = HtmlTableLines(lines, 1);
  ASSERT_GE(t2.size(), 10);
  // Grid 1 ends at 1000 and this grid starts at 2250; the gap of 1250 is written as 12 whole
  // millimetres.
  EXPECT_TRUE(t2[0].endsWith(QStringLiteral("collapse; margin-top : 12mm;\">"))) << t2[0].toStdString();
  const QStringList expected = {
      QStringLiteral("  <col width=\"10%\" style=\"width : 10.00%;\">"),
      QStringLiteral("  <col width=\"20%\" style=\"width : 20.00%;\">"),
      QStringLiteral("  <col width=\"10%\" style=\"width : 10.00%;\">"),
      QStringLiteral("  <col width=\"60%\" style=\"width : 60.00%;\">"),
      QStringLiteral("  <tr style=\"height : 6mm; min-height : 6mm;\">"),
      QStringLiteral("  <td></td>"),
      HtmlTd(QString(), QStringLiteral("a")),
      QStringLiteral("    <td></td>"),
      QStringLiteral("  </tr>"),
      QStringLiteral("</table>"),
  };
  // Four columns but only three cells: the indent, the text and a filler for the second column.
  // The 60% rest column gets a col line and no cell.
  EXPECT_EQ(expected, t2.mid(1));
}

TEST_F(TulostusHtmlTest, CellTextsAreEscaped) {
  TTulostusGrid* g = Grid({5000}, {500, 500, 500, 500});
  Cell(g, 0, 0, QStringLiteral("one\r\ntwo"));
  // An entity already in the text comes through unchanged, while a bare ampersand is turned into
  // one.
  Cell(g, 1, 0, QStringLiteral("&amp; & <b> \"q\" 'q'"));
  // The page placeholders are replaced by nothing, and the spaces around them stay.
  Cell(g, 2, 0, QStringLiteral("Sivu ###PageNum### / ###PageCount###"));
  Cell(g, 3, 0, QStringLiteral("<script>alert(1)</script>"));
  const QStringList lines = Write();
  EXPECT_TRUE(lines.contains(HtmlTd(QString(), QStringLiteral("one<br>two"))));
  EXPECT_TRUE(lines.contains(HtmlTd(QString(), QStringLiteral("&amp; &amp; &lt;b&gt; &quot;q&quot; &#39;q&#39;"))));
  EXPECT_TRUE(lines.contains(HtmlTd(QString(), QStringLiteral("Sivu  / "))));
  EXPECT_TRUE(lines.contains(HtmlTd(QString(), QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;"))));
  // No name was given to the table, so the title falls back to a fixed text.
  EXPECT_TRUE(lines.contains(QStringLiteral("  <title>HTML-tuloste</title>")));
}

TEST_F(TulostusHtmlTest, CellStyles) {
  TTulostusGrid* g = Grid({2000, 2000, 2000}, {500, 500, 500});
  // Set on the grid, yet expected as a line-height in the style of both cells.
  g->SetLineSpacing(120);
  TTulostusCell* a = Cell(g, 0, 0, QStringLiteral("a"));
  a->Font()->SetStyle({vfsBold, vfsItalic, vfsUnderline, vfsStrikeOut});
  // Colours keep red in the lowest byte, so 0x0080FF is written as #FF8000 with the byte order
  // reversed.
  a->Font()->SetColor(0x0080FF);  // orange: red FF, green 80
  a->SetBackColor(0xFF0000);      // blue
  // All four sides together give a single border declaration; the second cell's two sides are
  // written one by one.
  a->SetBorderBits(15);
  a->SetHorizAlign(haRight);
  a->SetVertAlign(vaBottom);
  TTulostusCell* b = Cell(g, 1, 0, QStringLiteral("b"));
  b->Font()->SetStyle({vfsStrikeOut});
  b->SetBorderBits(TulostusBorderTop | TulostusBorderLeft);
  b->SetVertical(true);
  b->SetHorizAlign(haCenter);
  b->SetVertAlign(vaCenter);
  b->Font()->SetName(QStringLiteral("Bad\"><b>"));
  const QStringList lines = Write();
  EXPECT_TRUE(lines.contains(HtmlTd(
      QString(), QStringLiteral("a"),
      QStringLiteral("font-weight : bold; font-style : italic; text-decoration : underline line-through; border : "
                     "1px solid #000000; font-size : 10pt; font-family : 'Arial'; text-align : right; "
                     "vertical-align : bottom; background-color : #0000FF; color : #FF8000; line-height : 120%;"))))
      << lines.join(u'\n').toStdString();
  // A font name cannot end the attribute.
  EXPECT_TRUE(lines.contains(HtmlTd(
      QString(), QStringLiteral("b"),
      QStringLiteral("text-decoration : line-through; border-top : 1px solid #000000; border-left : 1px solid "
                     "#000000; writing-mode : tb-rl; filter : fliph flipv; font-size : 10pt; font-family : "
                     "'Bad&quot;&gt;&lt;b&gt;'; text-align : center; vertical-align : center; line-height : 120%;"))))
      << lines.join(u'\n').toStdString();
}

TEST_F(TulostusHtmlTest, SelkarModeBorrowsTheLastSpannedRightBorderAndDropsSpanAlignment) {
  TTulostusGrid* g = Grid({2000, 2000, 2000}, {500});
  TTulostusCell* a = Cell(g, 0, 0, QStringLiteral("a"));
  // The text spans two columns while the cell itself covers one. The written colspan follows the
  // text in both modes.
  a->SetColspanText(2);
  a->SetColspanSolu(1);
  a->SetHorizAlign(haRight);
  // An empty neighbour under the spanning text. Its right border appears on the first cell only in
  // Selkar mode, where the right alignment is dropped as well.
  Cell(g, 0, 1, QString())->SetBorderBits(TulostusBorderRight);
  for (bool selkar : {false, true}) {
    SCOPED_TRACE(selkar);
    taulu.SetSelkarMode(selkar);
    const QString expected =
        selkar ? HtmlTd(QStringLiteral(" colspan=\"2\""), QStringLiteral("a"),
                        QStringLiteral("border-right : 1px solid #000000; font-size : 10pt; font-family : 'Arial'; "
                                       "vertical-align : top;"))
               : HtmlTd(QStringLiteral(" colspan=\"2\""), QStringLiteral("a"),
                        QStringLiteral("font-size : 10pt; font-family : 'Arial'; text-align : right; "
                                       "vertical-align : top;"));
    const QStringList lines = Write();
    EXPECT_TRUE(lines.contains(expected)) << lines.join(u'\n').toStdString();
    // The spanned cell itself is not written; the row stays three columns.
    EXPECT_EQ(lines.indexOf(expected) + 2, lines.indexOf(QStringLiteral("  </tr>")));
  }
}

TEST_F(TulostusHtmlTest, HeaderMainFooterOrderAndTwoPartsInOneFile) {
  // Created before the header and the footer, so the expected order comes from each grid's role
  // and not from the order of creation.
  TTulostusGrid* main = Grid({5000}, {500});
  Cell(main, 0, 0, QStringLiteral("main"));
  TTulostusGrid* lastOnly = Grid({5000}, {500});
  lastOnly->SetPages({tgLastPage});
  taulu.SetHeaderGrid(lastOnly);  // not a first-page header: skipped
  TTulostusGrid* header = Grid({5000}, {500});
  taulu.SetHeaderGrid(header);
  Cell(header, 0, 0, QStringLiteral("header"));
  TTulostusGrid* footer = Grid({5000}, {500});
  taulu.SetFooterGrid(footer);
  Cell(footer, 0, 0, QStringLiteral("footer"));
  Cell(lastOnly, 0, 0, QStringLiteral("never"));

  THtmlTulostaja part1;
  part1.SetTaulu(&taulu);
  // This option leaves out the closing lines of the document, not the footer grid; its counterpart
  // below does the same for the opening lines. Both parts still write header, main and footer, and
  // joined they make one document.
  part1.SetOptioPrintFoot(false);
  part1.Print();
  THtmlTulostaja part2;
  part2.SetTaulu(&taulu);
  part2.SetOptioPrintHead(false);
  part2.Print();
  QStringList lines = HtmlLines(part1.HtmlBuffer()) + HtmlLines(part2.HtmlBuffer());
  EXPECT_EQ(1, lines.count(QStringLiteral("<html>")));
  EXPECT_EQ(1, lines.count(QStringLiteral("</html>")));
  EXPECT_EQ(lines.first(), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
  EXPECT_EQ(lines.last(), QStringLiteral("</html>"));
  QStringList texts;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("    <td style"))) texts << l.section(u'>', 1).section(u'<', 0, 0);
  EXPECT_EQ((QStringList{QStringLiteral("header"), QStringLiteral("main"), QStringLiteral("footer"),
                         QStringLiteral("header"), QStringLiteral("main"), QStringLiteral("footer")}),
            texts);
}

// The page read back by Qt's HTML reader: the same cells, the names intact.
TEST_F(TulostusHtmlTest, ReadsBackInAnHtmlReader) {
  taulu.SetTulosteNimi(QStringLiteral("Luokka 7A"));
  TTulostusGrid* header = Grid({12000}, {800});
  taulu.SetHeaderGrid(header);
  TTulostusCell* title = Cell(header, 0, 0, QStringLiteral("Oppilasluettelo 7A"));
  title->Font()->SetStyle({vfsBold});
  title->Font()->SetSize(14);
  // Starts at 800, where the header ends, and is as wide as the header.
  TTulostusGrid* g = Grid({4000, 5000, 3000}, {500, 500, 500, 500}, 0, 800);
  const char* names[][3] = {{"Sukunimi", "Etunimet", "Syntynyt"},
                            {"Smith & Sons", "<Anna>", "1.2.2012"},
                            {"Äijälä", "Ville \"Ville\" V.", "3.4.2012"},
                            {"O'Brien", "Erkki & Eeva", "5.6.2012"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      TTulostusCell* cell = Cell(g, r, c, QString::fromUtf8(names[r][c]));
      cell->SetBorderBits(15);
      if (r == 0) {
        cell->Font()->SetStyle({vfsBold});
        cell->SetBackColor(0xDDDDDD);
      }
    }
  const QStringList lines = Write();

  QTextDocument doc;
  doc.setHtml(lines.join(u'\n'));
  QList<QTextTable*> tables;
  // Qt's reader turns each HTML table into a child frame of the root, in page order, so index 1 is
  // the main grid.
  for (QTextFrame* f : doc.rootFrame()->childFrames())
    if (auto* t = qobject_cast<QTextTable*>(f)) tables << t;
  ASSERT_EQ(2, tables.size());
  QTextTable* t = tables[1];
  ASSERT_EQ(4, t->rows());
  ASSERT_EQ(3, t->columns());
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      // The plain text has one character for each document position, so the cell's positions can
      // cut it directly.
      const QString text = doc.toPlainText().mid(cell.firstPosition(), cell.lastPosition() - cell.firstPosition());
      EXPECT_EQ(QString::fromUtf8(names[r][c]), text);
    }
  EXPECT_EQ(QStringLiteral("Luokka 7A"), doc.metaInformation(QTextDocument::DocumentTitle));

  // Drawn once so that the page can be looked at (SELKAR_HTML_PNG=path).
  const QByteArray png = qgetenv("SELKAR_HTML_PNG");
  if (!png.isEmpty()) {
    // The width has to be set before the height is read, since the height depends on how the lines
    // wrap.
    doc.setTextWidth(600);
    QImage image(600, static_cast<int>(doc.size().height()) + 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    doc.drawContents(&p);
    // Painting must be finished before the image is saved.
    p.end();
    image.save(QString::fromLocal8Bit(png));
  }
}

}  // namespace
