/*
 * Keeps a grid of raw byte cells that grows as cells are added, and converts it to and from a
 * "GRID" packet. The packet holds a row count, then for each row a cell count and its
 * length-prefixed cells. Rows may differ in length; FColCount follows the longest.
 */
#include "print/SrvGrid.h"

#include "Utils/utils.h"

namespace {

// Reads a signed 16-bit value at 0-based Pos, or raises with What named.
int SrvGridRead16(const QByteArray& data, qsizetype& pos, const char* what) {
  if (pos + 2 > data.size())
    throw ESrvGridVirhe(QStringLiteral("GRID packet cut short: %1 missing at byte %2")
                            .arg(QString::fromLatin1(what))
                            .arg(pos + 1));
  const auto lo = static_cast<uint8_t>(data[pos]);
  const auto hi = static_cast<uint8_t>(data[pos + 1]);
  pos += 2;
  // Low byte first: 0x02 0x01 reads as 258 and 0xFF 0xFF as -1, which is why callers check for
  // negative values.
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

}  // namespace

TServerGrid::TServerGrid() = default;
TServerGrid::~TServerGrid() { Clear(); }

// Lowering the count only hides rows: their cells stay in FCells and show again when it is raised.
void TServerGrid::SetRowCount(int value) {
  while (static_cast<int>(FCells.size()) < value) FCells.push_back(std::make_unique<TRawStringList>());
  FRowCount = value < 0 ? 0 : value;
}

void TServerGrid::Clear() {
  FCells.clear();
  FRowCount = 0;
  FColCount = 0;
}

// Skipped rows and cells are filled in as empty ones; a negative index raises before anything
// changes.
void TServerGrid::Add(int row, int col, const QByteArray& data) {
  if (row < 0 || col < 0) throw ERangeError(QStringLiteral("Range check error"));
  if (row + 1 > FRowCount) SetRowCount(row + 1);
  if (col + 1 > FColCount) FColCount = col + 1;
  TRawStringList* r = FCells[static_cast<size_t>(row)].get();
  while (r->Count() <= col) r->Add(QByteArray());
  r->Put(col, data);
}

void TServerGrid::AddText(int row, int col, const QString& data) { Add(row, col, StrToRaw(data)); }

// A position outside the grid gives the same empty result as an empty cell.
QByteArray TServerGrid::Get(int row, int col) const {
  if (row < 0 || row >= FRowCount || col < 0) return QByteArray();
  const TRawStringList* r = FCells[static_cast<size_t>(row)].get();
  return col < r->Count() ? r->Get(col) : QByteArray();
}

QString TServerGrid::GetText(int row, int col) const { return RawToStr(Get(row, col)); }

QByteArray TServerGrid::DataString() const {
  QByteArray out("GRID");
  out += SmallIntToRaw(FRowCount);
  for (int r = 0; r < FRowCount; ++r) {
    const TRawStringList* row = FCells[static_cast<size_t>(r)].get();
    // Each row writes its own count, so short rows are not padded to FColCount.
    out += SmallIntToRaw(row->Count());
    for (int c = 0; c < row->Count(); ++c) out += PackLen16(row->Get(c));
  }
  return out;
}

// Replaces the whole content. Data without the "GRID" prefix leaves an empty grid and raises
// nothing.
void TServerGrid::SetDataString(const QByteArray& value) {
  Clear();
  if (!value.startsWith("GRID")) return;
  try {
    qsizetype pos = 4;
    const int rows = SrvGridRead16(value, pos, "row count");
    if (rows < 0) throw ESrvGridVirhe(QStringLiteral("GRID packet has a negative row count"));
    SetRowCount(rows);
    for (int r = 0; r < rows; ++r) {
      const int n = SrvGridRead16(value, pos, "cell count");
      if (n < 0) throw ESrvGridVirhe(QStringLiteral("GRID packet has a negative cell count in row %1").arg(r));
      TRawStringList* row = FCells[static_cast<size_t>(r)].get();
      for (int c = 0; c < n; ++c) {
        const int len = SrvGridRead16(value, pos, "cell length");
        // Checked before the copy, as mid would quietly return fewer bytes.
        if (len < 0 || pos + len > value.size())
          throw ESrvGridVirhe(QStringLiteral("GRID packet cut short in row %1, cell %2").arg(r).arg(c));
        row->Add(value.mid(pos, len));
        pos += len;
      }
      if (n > FColCount) FColCount = n;
    }
  } catch (...) {
    // A damaged packet leaves an empty grid, not the rows read so far.
    Clear();
    throw;
  }
}
