/*
 * Turns the grids of a laid-out printout into text lines in FTextBuffer. Print copies the
 * printout's settings, lets CollectGrids choose the grids, and sends the header, the other grids
 * and the footer through PrintGrid in that order. A separator character leads to one line per row,
 * a null one to cells placed by character position. Both ways write from FRiviPlus on, which
 * PrintGrid moves past the lines written so far, so the order of the grids is the order of the
 * text.
 */
#include "print/TulostusText.h"

#include <QHash>
#include <algorithm>
#include <utility>

#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"

namespace {

bool TextIsSpaceOrControl(QChar c) { return c.unicode() <= ' '; }

// When the text is nothing but blanks, b reaches e, the second loop has nothing to do and the
// result is empty.
QString TextTrimBoth(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && TextIsSpaceOrControl(s[b])) ++b;
  while (e > b && TextIsSpaceOrControl(s[e - 1])) --e;
  return s.mid(b, e - b);
}

// Leading blanks stay, since in the fixed layout they move the text to the right.
QString TextTrimRight(const QString& s) {
  qsizetype e = s.size();
  while (e > 0 && TextIsSpaceOrControl(s[e - 1])) --e;
  return s.left(e);
}

// Text output has no pages: the page-number placeholders go.
QString TextCellText(const QString& text) {
  if (!text.contains(QStringLiteral("###"))) return text;
  QString t = text;
  t.remove(QStringLiteral("###PageNum###"));
  t.remove(QStringLiteral("###PageCount###"));
  return t;
}

bool TextInList(const TSafeTList* list, TTulostusGrid* grid) { return list->IndexOf(grid) >= 0; }

}  // namespace

TTextTulostaja::TTextTulostaja()
    : FTextBuffer(std::make_unique<TSafeStringList>()), FGrids(std::make_unique<TSafeTList>()) {}

TTextTulostaja::~TTextTulostaja() = default;

void TTextTulostaja::Print() {
  if (!FTaulu) return;
  FSelkarMode = FTaulu->SelkarMode();
  FErotinMerkki = FTaulu->ErotinMerkki();
  FLainausMerkki = FTaulu->LainausMerkki();
  CollectGrids();
  PrintGrid(FHeaderGrid);
  for (int i = 0; i < FGrids->Count(); ++i) PrintGrid(static_cast<TTulostusGrid*>(FGrids->Items(i)));
  PrintGrid(FFooterGrid);
}

// The same choice as the HTML output: the first-page header, the last-page
// footer and every other grid in order.
void TTextTulostaja::CollectGrids() {
  // Cleared first, so that Print never meets a header or footer chosen in an earlier run.
  FHeaderGrid = nullptr;
  FFooterGrid = nullptr;
  FGrids->Clear();
  for (int i = 0; i < FTaulu->Headers()->Count(); ++i) {
    TTulostusGrid* g = FTaulu->HeaderItem(i);
    if (g->Pages().Contains(tgFirstPage) || g->Pages().Contains(tgAll)) {
      FHeaderGrid = g;
      break;
    }
  }
  for (int i = 0; i < FTaulu->Footers()->Count(); ++i) {
    TTulostusGrid* g = FTaulu->FooterItem(i);
    if (g->Pages().Contains(tgLastPage) || g->Pages().Contains(tgAll)) {
      FFooterGrid = g;
      break;
    }
  }
  for (int i = 0; i < FTaulu->Grids()->Count(); ++i) {
    TTulostusGrid* g = FTaulu->GridItem(i);
    // A header or footer found here again is skipped, whether it was chosen above or not;
    // otherwise it would be printed as a main grid too.
    if (TextInList(FTaulu->Headers(), g) || TextInList(FTaulu->Footers(), g)) continue;
    FGrids->Add(g);
  }
}

void TTextTulostaja::PrintGrid(TTulostusGrid* grid) {
  if (!grid) return;
  if (FErotinMerkki.unicode() != 0)
    PrintSeparated(grid);
  else
    PrintFixed(grid);
  // The next grid begins after one empty line. Separated values move on
  // too, so that a second grid does not overwrite the first one's rows.
  FRiviPlus = FTextBuffer->Count() + 1;
}

void TTextTulostaja::EnsureLines(int count) {
  while (FTextBuffer->Count() < count) FTextBuffer->Add(QString());
}

void TTextTulostaja::PrintSeparated(TTulostusGrid* grid) {
  // The first cell at each position; the list is sorted by row, column and
  // sub-index.
  QHash<std::pair<int, int>, TTulostusCell*> first;
  for (int i = 0; i < grid->Cells()->Count(); ++i) {
    TCustomTulostusCell* item = grid->CellItem(i);
    if (!item->IsCell()) continue;
    const auto key = std::make_pair(item->RowNumber(), item->ColNumber());
    if (!first.contains(key)) first.insert(key, static_cast<TTulostusCell*>(item));
  }
  for (int r = 0; r < grid->RowCount(); ++r) {
    // A zero-based index: row 0 goes to FRiviPlus itself, so the buffer must hold target + 1 lines
    // before Put.
    const int target = r + FRiviPlus;
    EnsureLines(target + 1);
    QString line;
    for (int k = 0; k < grid->ColCount(); ++k) {
      TTulostusCell* cell = first.value(std::make_pair(r, k), nullptr);
      // A position without a cell still gives an empty field, so the later columns keep their
      // places. Trimming comes before the line breaks turn into blanks, so a break at either end
      // leaves no blank.
      QString field = cell ? TextTrimBoth(TextCellText(cell->Text())) : QString();
      if (FLainausMerkki) field = u'"' + field + u'"';
      field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
      if (k > 0) line += FErotinMerkki;
      line += field;
    }
    FTextBuffer->Put(target, line);
  }
}

void TTextTulostaja::PrintFixed(TTulostusGrid* grid) {
  const int cw = FTaulu->Courier10MrkLev();
  const int ch = FTaulu->Courier10MrkKork();
  if (cw <= 0 || ch <= 0)
    throw TTulostusVirhe(QStringLiteral("Text layout needs the Courier 10 character size"));
  int prevRow = 0;
  int line = 1;
  for (int i = 0; i < grid->Cells()->Count(); ++i) {
    TCustomTulostusCell* item = grid->CellItem(i);
    if (!item->IsCell()) continue;
    auto* cell = static_cast<TTulostusCell*>(item);
    // From here on widths and positions count characters, rounded down: 75 units at 12 a character
    // are 6.
    const int wt = cell->WidthColspanText() / cw;
    const int ws = cell->WidthColspanSolu() / cw;
    const int x = cell->Col()->Left() / cw;
    const int row = cell->RowNumber();
    // Each row's height is cut to whole lines by itself: with ch 20, two rows of 50 above give 2 +
    // 2 lines, not 5. Row 0 needs no sum, as line starts at 1.
    if (row != prevRow) {
      line = 1;
      for (int r = 0; r < row; ++r) line += grid->RowItem(r)->Height() / ch;
      prevRow = row;
    }
    WriteCellText(TextCellText(cell->Text()), line + FRiviPlus, x, wt, ws, cell->HorizAlign());
  }
}

void TTextTulostaja::WriteCellText(QString text, int n, int x, int wt, int ws, int align) {
  text = TextTrimRight(text);
  while (!text.isEmpty()) {
    // One character more than fits, so that a blank right after a full line is seen. With wt 5,
    // "abc defgh" gives "abc de", is cut after the blank to "abc ", and "defgh" follows on the
    // next line.
    QString piece = text.size() > wt ? text.left(wt + 1) : text;
    const qsizetype cr = piece.indexOf(u'\r');
    const qsizetype lf = piece.indexOf(u'\n');
    if (cr >= 0 || lf >= 0) {
      piece.truncate(cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf)));
    } else if (piece.size() > wt) {
      const qsizetype blank = piece.lastIndexOf(u' ');
      if (blank >= 0) piece.truncate(blank + 1);
    }
    text.remove(0, piece.size());
    // A run of line breaks right after a piece ends one line only.
    for (;;) {
      if (text.startsWith(u'\r')) text.remove(0, 1);
      if (!text.startsWith(u'\n')) break;
      text.remove(0, 1);
    }
    // A text that begins with a line break gives an empty piece: nothing is written, but n still
    // moves down a line.
    if (!piece.isEmpty()) {
      EnsureLines(n);
      const int len = static_cast<int>(piece.size());
      const int box = FSelkarMode ? ws : wt;
      int o = 0;
      if (align == haCenter)
        o = (box - len) / 2;
      else if (align == haRight)
        o = box - len;
      // A piece longer than its box starts at the cell's left edge instead of reaching into the
      // cell before it.
      if (o < 0) o = 0;
      QString target = FTextBuffer->Get(n - 1);
      // Qt's replace does nothing past the end of a string, so a short line is first filled with
      // blanks up to the end of the piece.
      if (target.size() < x + o + len) target = target.leftJustified(x + o + len, u' ');
      target.replace(x + o, len, piece);
      FTextBuffer->Put(n - 1, target);
    }
    ++n;
  }
}
