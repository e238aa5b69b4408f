/*
 * Builds the cells of a printout grid from packed definitions: AddCell reads one and fills either
 * a new cell or a further content of the previous cell. The grid remembers only the last cell, so
 * the definitions of one cell must follow each other.
 */
#include "session/TulCommon.h"

#include "Utils/utils.h"

TCustomTulCell::TCustomTulCell() { FContents.push_back(std::make_unique<TCustomTulContent>()); }

TCustomTulCell::~TCustomTulCell() = default;

void TCustomTulCell::SetEhto(const QString& Value) { Content()->Ehto = Value; }

bool TCustomTulCell::OnSolutyyppi(const QString& Tieto) {
  for (const char* m : {"#LKM#", "#SUM#", "#AVG#", "#REF#"})
    if (Tieto.startsWith(QLatin1String(m))) return true;
  return false;
}

// Every marker is five characters long, which mid(5) relies on: "#SUM#abc" is kept as "abc".
void TCustomTulCell::SetTieto(const QString& Value) { Content()->Tieto = OnSolutyyppi(Value) ? Value.mid(5) : Value; }

void TCustomTulCell::AddContent() { FContents.push_back(std::make_unique<TCustomTulContent>()); }

void TCustomTulCell::SetKurssityypit(const QString&) {}

TCustomTulGrid::TCustomTulGrid() = default;

TCustomTulGrid::~TCustomTulGrid() = default;

std::unique_ptr<TCustomTulCell> TCustomTulGrid::CreateCell() { return std::make_unique<TCustomTulCell>(); }

TCustomTulCell* TCustomTulGrid::AddCell(const QByteArray& Pala) {
  int pos = 1;
  const int32_t row = ReadRawSmallInt(Pala, pos);
  const int32_t col = ReadRawSmallInt(Pala, pos);
  TCustomTulCell* cell = nullptr;
  if (FEdCell && row == FEdRow && col == FEdCol) {
    cell = FEdCell;
    // The index moves once the content exists and before the setters below, which write to the
    // current content.
    cell->AddContent();
    cell->SetIndex(cell->Index() + 1);
  } else {
    FCells.push_back(CreateCell());
    cell = FCells.back().get();
  }
  cell->SetRow(row);
  cell->SetCol(col);
  cell->SetGrid(this);
  cell->SetEhto(UnpackText16(Pala, pos));
  cell->SetTeksti(UnpackText16(Pala, pos));
  cell->SetTieto(UnpackText16(Pala, pos));
  cell->SetKurssityypit(UnpackText16(Pala, pos));
  // pos counts from 1, hence the - 1. The last two bytes may be absent.
  if (pos <= Pala.size()) cell->SetSuorKasittely(static_cast<uint8_t>(Pala.at(pos++ - 1)));
  if (pos <= Pala.size()) cell->SetTulostaHistoria(Pala.at(pos - 1) == '1');
  FEdRow = row;
  FEdCol = col;
  FEdCell = cell;
  return cell;
}
