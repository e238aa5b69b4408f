/*
 * Keeps column widths and one record for each grid handed to it, while adding texts, pictures,
 * line feeds and page breaks does nothing. The records are owned here; the grids and the font are
 * only borrowed.
 */
#include "registry/reporteditor/TTulPrint.h"

#include <algorithm>

#include "Utils/SafeStringList.h"
#include "registry/reporteditor/TulEditGrid.h"

TTextPrinter::TTextPrinter() : FOutBuffer(std::make_unique<TQuorStringBuilder>()) {}

TTextPrinter::~TTextPrinter() = default;

void TTextPrinter::SetColCount(int Value) {
  FColCount = std::max(0, Value);
  // New columns start at width 0; a smaller count drops the last widths, and a negative one counts
  // as 0.
  FColWidths.resize(static_cast<size_t>(FColCount), 0);
}

void TTextPrinter::SetColWidth(int Col, int Lev) {
  if (Col >= 0 && Col < FColCount) FColWidths[static_cast<size_t>(Col)] = Lev;
}

int TTextPrinter::GetColWidth(int Col) const {
  if (Col < 0 || Col >= FColCount) return 0;
  return FColWidths[static_cast<size_t>(Col)];
}

QByteArray TTextPrinter::GetOutputBuffer() const { return FOutBuffer->Buffer(); }

void TTextPrinter::SetGrid(TTulEditGrid* Value) { FGrid = Value; }

void TTextPrinter::Add(const QString&, int, int) {}

void TTextPrinter::AddGrid(TTulEditGrid* Grid, int Page, int Left, int Top, int Width, int Height) {
  if (!Grid) return;
  auto g = std::make_unique<TPrinterGrid>();
  g->Grid = Grid;
  g->Page = Page;
  g->Left = Left;
  g->Top = Top;
  g->Width = Width;
  g->Height = Height;
  // The margin is converted now, so a later change of the grid's margin does not reach the record.
  g->MarginMm = Grid->Pix2mm(Grid->DefaultMargin());
  FPrinterGrids.push_back(std::move(g));
}

void TTextPrinter::AddKuva(TGraphic*, int, int, int, int, int, const QString&) {}

void TTextPrinter::Clear() {}

void TTextPrinter::SuggestPageBreak() {}

void TTextPrinter::ForcePageBreak() {}

void TTextPrinter::LineFeed() {}
