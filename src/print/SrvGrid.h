// A table of byte-string cells as the server sends it in a "GRID" packet:
// the printouts the server builds and the tabular replies other windows
// read cell by cell.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"

// A "GRID" packet cut short or carrying impossible counts. A range error,
// so that callers treating packets as range-checked data still catch it.
SELKAR_DECLARE_EXCEPTION(ESrvGridVirhe, ERangeError)

class TServerGrid : public TObject {
 public:
  TServerGrid();
  ~TServerGrid() override;
  TServerGrid(const TServerGrid&) = delete;
  TServerGrid& operator=(const TServerGrid&) = delete;

  int RowCount() const { return FRowCount; }
  // Adds empty rows up to Value; a smaller value only lowers the count.
  void SetRowCount(int value);
  int ColCount() const { return FColCount; }
  void SetColCount(int value) { FColCount = value; }

  void Clear();
  void Add(int row, int col, const QByteArray& data);
  void AddText(int row, int col, const QString& data);
  // Empty outside the grid.
  QByteArray Get(int row, int col) const;
  QString GetText(int row, int col) const;

  // The packet: "GRID", the row count, and per row its cell count and its
  // length-prefixed cells (little-endian 16-bit). A cell longer than 32767
  // bytes is an ERangeError.
  QByteArray DataString() const;
  // Reads a packet. A value not beginning with "GRID" leaves the grid
  // empty; a packet cut short or with a negative count or length raises
  // ESrvGridVirhe and leaves the grid empty.
  void SetDataString(const QByteArray& value);

 private:
  std::vector<std::unique_ptr<TRawStringList>> FCells;
  int FColCount = 0;
  int FRowCount = 0;
};
