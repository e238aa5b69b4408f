/*
 * Turns a printout into lines of HTML appended to a string list. Print first gathers the grids and
 * the page width, then writes the header grid, the body grids in list order and the footer grid,
 * each as a table made in one walk over the grid's flat list of rows and cells. The page width
 * must be known before the tables are written, since a column's width is given as a share of it.
 * FLastGridBottom runs through the tables and turns the gap above a grid into a margin. The result
 * has no page breaks, so the page number placeholders are dropped.
 */
#include "print/TulostusHtml.h"

#include <QString>
#include <cmath>
#include <vector>

#include "platform/Format.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/VirtualFont.h"
#include "print/WebUtils.h"

namespace {

// Whole millimetres from hundredths, halves to the even neighbour.
int HtmlRoundMm(int hundredths) {
  // The division is done in floating point so that halves survive to be rounded: 250 is 2.5 and
  // gives 2, 350 is 3.5 and gives 4.
  return static_cast<int>(std::nearbyint(static_cast<double>(hundredths) / 100.0));
}

// The lowest byte of the colour is written first and the bits above the low 24 are dropped, so
// 0x00FF8040 becomes 4080FF, the red-green-blue order CSS reads.
QString HtmlColor(TVirtualColor color) {
  const auto c = static_cast<uint32_t>(color);
  return IntToHex(static_cast<int>(c & 0xFF), 2) + IntToHex(static_cast<int>((c >> 8) & 0xFF), 2) +
         IntToHex(static_cast<int>((c >> 16) & 0xFF), 2);
}

// The placeholders go before the escaping, while they are still plain text.
// TTulostaja::PrepareText puts numbers in their place, but here there is no page to number.
QString HtmlCellText(const QString& text) {
  QString t = text;
  t.remove(QStringLiteral("###PageNum###"));
  t.remove(QStringLiteral("###PageCount###"));
  return HtmlEscape(t, HtmlLineBreaksBr, HtmlQuotesEscapeBoth, false);
}

bool HtmlInList(const TSafeTList* list, TTulostusGrid* grid) { return list->IndexOf(grid) >= 0; }

}  // namespace

THtmlTulostaja::THtmlTulostaja()
    : FHtmlBuffer(std::make_unique<TSafeStringList>()), FGrids(std::make_unique<TSafeTList>()) {}

THtmlTulostaja::~THtmlTulostaja() = default;

// Head and foot can be switched off separately, and the buffer only grows, so a caller can put
// several printouts or text of its own between them. Without a printout just the head and foot are
// written.
void THtmlTulostaja::Print() {
  if (FOptioPrintHead) {
    FHtmlBuffer->Add(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
    FHtmlBuffer->Add(QStringLiteral("<html>"));
    FHtmlBuffer->Add(QStringLiteral("<head>"));
    FHtmlBuffer->Add(QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">"));
    const QString nimi = FTaulu ? FTaulu->TulosteNimi() : QString();
    if (nimi.isEmpty())
      FHtmlBuffer->Add(QStringLiteral("  <title>HTML-tuloste</title>"));
    else
      FHtmlBuffer->Add(QStringLiteral("  <title>") +
                       HtmlEscape(nimi, HtmlLineBreaksKeep, HtmlQuotesEscapeBoth, false) +
                       QStringLiteral("</title>"));
    FHtmlBuffer->Add(QStringLiteral("</head>"));
    FHtmlBuffer->Add(QStringLiteral("<body style=\"padding : 0; margin : 0;\">"));
  }
  if (FTaulu) {
    // Must come before the first PrintGrid: it sets the header and footer pointers and the
    // FPageWidth that ColLine divides by.
    CollectGrids();
    PrintGrid(FHeaderGrid);
    for (int i = 0; i < FGrids->Count(); ++i) PrintGrid(static_cast<TTulostusGrid*>(FGrids->Items(i)));
    PrintGrid(FFooterGrid);
  }
  if (FOptioPrintFoot) {
    FHtmlBuffer->Add(QStringLiteral("</body>"));
    FHtmlBuffer->Add(QStringLiteral("</html>"));
  }
}

// Starts from nothing on each call, so a changed printout leaves no old grids behind. The lists
// hold plain pointers to grids that belong to the printout.
void THtmlTulostaja::CollectGrids() {
  FHeaderGrid = nullptr;
  FFooterGrid = nullptr;
  FPageWidth = 0;
  FGrids->Clear();
  for (int i = 0; i < FTaulu->Headers()->Count(); ++i) {
    TTulostusGrid* g = FTaulu->HeaderItem(i);
    // One continuous page is first and last page at once: the first header meant for the first
    // page or for all pages is taken and the search stops. The footer loop does the same with the
    // last page.
    if (g->Pages().Contains(tgFirstPage) || g->Pages().Contains(tgAll)) {
      FHeaderGrid = g;
      FPageWidth = std::max(FPageWidth, g->Width());
      break;
    }
  }
  for (int i = 0; i < FTaulu->Footers()->Count(); ++i) {
    TTulostusGrid* g = FTaulu->FooterItem(i);
    if (g->Pages().Contains(tgLastPage) || g->Pages().Contains(tgAll)) {
      FFooterGrid = g;
      FPageWidth = std::max(FPageWidth, g->Width());
      break;
    }
  }
  for (int i = 0; i < FTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTaulu->GridItem(i);
    // The printout's grid list may hold headers and footers too. They are left out here even when
    // they were not chosen above, or they would be printed among the body grids.
    if (HtmlInList(FTaulu->Headers(), g) || HtmlInList(FTaulu->Footers(), g)) continue;
    FGrids->Add(g);
    FPageWidth = std::max(FPageWidth, g->Left() + g->Width());
  }
}

// Writes the width twice, as a whole percent in the attribute and with two decimals in the style.
// A width of 5000 on a page of 21000 is 23.8095 %, giving 24 and 23.81.
QString THtmlTulostaja::ColLine(int width) const {
  const double percent = static_cast<double>(width) / FPageWidth * 100.0;
  const int whole = static_cast<int>(std::nearbyint(percent));
  // Two decimals, halves away from zero, in the program's number format but
  // with a full stop as CSS wants.
  const double twoDecimals = std::round(percent * 100.0) / 100.0;
  QString text = FloatToStrF(twoDecimals, ffFixed, 15, 2);
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  if (comma >= 0) text[comma] = QLatin1Char('.');
  return QStringLiteral("  <col width=\"%1%\" style=\"width : %2%;\">").arg(whole).arg(text);
}

void THtmlTulostaja::PrintGrid(TTulostusGrid* grid) {
  if (!grid || grid->Cells()->Count() == 0) return;
  QString margin;
  // A grid that starts at or above the end of the previous one gets no margin. With the last
  // bottom at 5000 and the top at 6000 the margin is 10 mm.
  if (FLastGridBottom < grid->Top())
    margin = QStringLiteral(" margin-top : %1mm;").arg(HtmlRoundMm(grid->Top() - FLastGridBottom));
  // From here the bottom grows by the height of each row written, so the next grid's gap is
  // measured from the rows, not from the grid's own height.
  FLastGridBottom = grid->Top();

  FHtmlBuffer->Add(QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                                  "style=\"table-layout : fixed; border-collapse : collapse;") +
                   margin + QStringLiteral("\">"));

  // Columns: the left margin, the grid's columns clipped to its width, the
  // rest of the page.
  if (grid->Left() > 0) FHtmlBuffer->Add(ColLine(grid->Left()));
  int sum = 0;
  for (int k = 0; k < grid->ColCount(); ++k) {
    // Clips to what is left of the grid's width: columns of 3000 and 3000 in a grid of 5000 come
    // out as 3000 and 2000. Columns past the edge get 0 but are still written, which keeps column
    // numbers and col elements in step.
    const int w = std::max(0, std::min(grid->GetColWidth(k), grid->Width() - sum));
    sum += w;
    FHtmlBuffer->Add(ColLine(w));
  }
  if (grid->Left() + std::min(sum, grid->Width()) < FPageWidth)
    FHtmlBuffer->Add(ColLine(FPageWidth - grid->Left() - std::min(sum, grid->Width())));

  const int colCount = grid->ColCount();
  // For each column, the number of rows, counting the current one, that a tall cell still covers.
  // A cell with a rowspan of 2 sets 2; the next row lowers it to 1, still covered, and the row
  // after that to 0, free again.
  std::vector<int> rowspans(static_cast<size_t>(std::max(colCount, 0)), 0);
  bool rowOpen = false;
  // The last column already written in the open row, -1 at its start.
  int c = -1;

  // Empty cells from `from` up to (not including) `to`, skipping columns a
  // cell of a row above still covers.
  auto fill = [&](int from, int to) {
    int run = 0;
    auto flush = [&]() {
      if (run == 1)
        FHtmlBuffer->Add(QStringLiteral("    <td></td>"));
      else if (run > 1)
        FHtmlBuffer->Add(QStringLiteral("    <td colspan=\"%1\"></td>").arg(run));
      run = 0;
    };
    for (int k = from; k < to; ++k) {
      // A covered column must get no td, or the browser would push the rest of the row to the
      // right. It also ends the run, because one colspan cannot reach across it.
      if (k >= 0 && k < colCount && rowspans[static_cast<size_t>(k)] > 0)
        flush();
      else
        ++run;
    }
    flush();
  };
  auto closeRow = [&]() {
    // In a row of five columns whose only cell is at column 1 with a span of 2, one empty cell was
    // written before it, and this adds an empty cell with a colspan of 2 for columns 3 and 4.
    fill(c + 1, colCount);
    FHtmlBuffer->Add(QStringLiteral("  </tr>"));
    rowOpen = false;
  };

  for (int i = 0; i < grid->Cells()->Count(); ++i) {
    TCustomTulostusCell* item = grid->CellItem(i);
    // Rows and cells share one list, and a row's item stands before its cells. Meeting a row
    // therefore closes the one before it.
    if (!item->IsCell()) {
      if (rowOpen) closeRow();
      TTulostusRow* row = item->Row();
      const int mm = HtmlRoundMm(row->Height());
      FHtmlBuffer->Add(QStringLiteral("  <tr style=\"height : %1mm; min-height : %1mm;\">").arg(mm));
      // Stands under the extra column written for the left margin, so that the grid's column 0
      // lands in its own place.
      if (grid->Left() > 0) FHtmlBuffer->Add(QStringLiteral("  <td></td>"));
      rowOpen = true;
      c = -1;
      FLastGridBottom += row->Height();
      for (int& r : rowspans)
        if (r > 0) --r;
      continue;
    }
    if (!rowOpen) throw TTulostusVirhe(QStringLiteral("Row was not open when cell was emitted"));
    auto* cell = static_cast<TTulostusCell*>(item);
    const int col = cell->ColNumber();
    if (col <= c) continue;  // under a previous cell's column span
    fill(c + 1, col);
    FHtmlBuffer->Add(CellLine(grid, i, cell));
    // The span counted here is the one CellLine writes, so c ends on the last column the cell
    // covers.
    const int span = cell->ColspanText();
    if (cell->Rowspan() > 1)
      for (int k = col; k < col + span && k < colCount; ++k) rowspans[static_cast<size_t>(k)] = cell->Rowspan();
    c = col + span - 1;
  }
  if (rowOpen) closeRow();
  FHtmlBuffer->Add(QStringLiteral("</table>"));
}

QString THtmlTulostaja::CellLine(TTulostusGrid* grid, int listIndex, TTulostusCell* cell) const {
  const bool selkar = FTaulu->SelkarMode();
  QString style;
  const TVirtualFontStyles fs = cell->Font()->Style();
  if (fs.Contains(vfsBold)) style += QStringLiteral(" font-weight : bold;");
  if (fs.Contains(vfsItalic)) style += QStringLiteral(" font-style : italic;");
  if (fs.Contains(vfsUnderline) && fs.Contains(vfsStrikeOut))
    style += QStringLiteral(" text-decoration : underline line-through;");
  else if (fs.Contains(vfsUnderline))
    style += QStringLiteral(" text-decoration : underline;");
  else if (fs.Contains(vfsStrikeOut))
    style += QStringLiteral(" text-decoration : line-through;");

  uint8_t borders = cell->BorderBits();
  const int span = cell->ColspanText();
  // The covered cells are skipped in PrintGrid, so the right border of the last one would be lost
  // unless it were taken over here. The cell's other borders stay its own.
  if (selkar && span >= 2) {
    // The right edge of a spanning cell is drawn by the cell it spans last.
    const int lastCol = cell->ColNumber() + span - 1;
    // At most span - 1 cells can lie between this one and the last column it spans, and a row item
    // ends the search at the row's end.
    for (int j = listIndex + 1, looked = 0; j < grid->Cells()->Count() && looked < span - 1; ++j, ++looked) {
      TCustomTulostusCell* next = grid->CellItem(j);
      if (!next->IsCell()) break;
      if (next->ColNumber() > lastCol) break;
      if (next->ColNumber() == lastCol) {
        borders |= static_cast<TTulostusCell*>(next)->BorderBits() & TulostusBorderRight;
        break;
      }
    }
  }
  const uint8_t all = TulostusBorderTop | TulostusBorderRight | TulostusBorderBottom | TulostusBorderLeft;
  if ((borders & all) == all) {
    style += QStringLiteral(" border : 1px solid #000000;");
  } else {
    if (borders & TulostusBorderTop) style += QStringLiteral(" border-top : 1px solid #000000;");
    if (borders & TulostusBorderRight) style += QStringLiteral(" border-right : 1px solid #000000;");
    if (borders & TulostusBorderBottom) style += QStringLiteral(" border-bottom : 1px solid #000000;");
    if (borders & TulostusBorderLeft) style += QStringLiteral(" border-left : 1px solid #000000;");
  }
  if (cell->Vertical()) style += QStringLiteral(" writing-mode : tb-rl; filter : fliph flipv;");
  style += QStringLiteral(" font-size : %1pt;").arg(cell->Font()->Size());
  // Font names come with the printout: escaped so that one cannot end the
  // attribute.
  style += QStringLiteral(" font-family : '") +
           HtmlEscape(cell->Font()->Name(), HtmlLineBreaksRemove, HtmlQuotesEscapeBoth, true) +
           QStringLiteral("';");
  // When the text runs over more columns than the cell itself has, centring or right alignment
  // would be worked out over the wider td and move the text, so none is written.
  if (!selkar || span < 2 || span == cell->ColspanSolu()) {
    if (cell->HorizAlign() == haCenter)
      style += QStringLiteral(" text-align : center;");
    else if (cell->HorizAlign() == haRight)
      style += QStringLiteral(" text-align : right;");
  }
  switch (cell->VertAlign()) {
    case vaCenter:
      style += QStringLiteral(" vertical-align : center;");
      break;
    case vaBottom:
      style += QStringLiteral(" vertical-align : bottom;");
      break;
    default:
      style += QStringLiteral(" vertical-align : top;");
  }
  if (!cell->Transparent()) style += QStringLiteral(" background-color : #") + HtmlColor(cell->BackColor()) + u';';
  // Colour 0 is black, the usual text colour, and is left to the browser.
  if (cell->Font()->Color() != 0) style += QStringLiteral(" color : #") + HtmlColor(cell->Font()->Color()) + u';';
  if (grid->LineSpacing() != 100) style += QStringLiteral(" line-height : %1%;").arg(grid->LineSpacing());
  if (!style.isEmpty()) style.remove(0, 1);

  QString line = style.isEmpty() ? QStringLiteral("    <td") : QStringLiteral("    <td style=\"") + style + u'"';
  if (cell->Rowspan() > 1) line += QStringLiteral(" rowspan=\"%1\"").arg(cell->Rowspan());
  if (span > 1) line += QStringLiteral(" colspan=\"%1\"").arg(span);
  line += u'>' + HtmlCellText(cell->Text()) + QStringLiteral("</td>");
  return line;
}
