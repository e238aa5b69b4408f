/*
 * Packs grid cells into bytes, where a cell's definition is its content followed by one handling
 * byte and a history flag, and keeps each cell's type prefix in step with its data.
 */
#include "session/CliTul.h"

#include "Utils/utils.h"

void TCliTulCell::SetTieto(const QString& Value) {
  TCustomTulCell::SetTieto(Value);
  // The prefix is five characters; a value without one clears the old.
  FSolutyyppi = OnSolutyyppi(Value) ? Value.left(5) : QString();
}

std::unique_ptr<TCustomTulCell> TCliTulGrid::CreateCell() { return std::make_unique<TCliTulCell>(); }

QByteArray TCliTulGrid::MakeCellSisalto(const TCliTulCell* Cell) const {
  return SmallIntToRaw(Cell->Row()) + SmallIntToRaw(Cell->Col()) + PackText16(Cell->Ehto()) +
         PackText16(Cell->Teksti()) + PackText16(Cell->SolutyyppiStr() + Cell->Tieto()) +
         PackText16(Cell->KurssityypitStr());
}

QByteArray TCliTulGrid::MakeCellMaaritys(const TCliTulCell* Cell) const {
  return MakeCellSisalto(Cell) + QByteArray(1, static_cast<char>(Cell->SuorKasittely() & 0xFF)) +
         QByteArray(1, Cell->TulostaHistoria() ? '1' : '0');
}
