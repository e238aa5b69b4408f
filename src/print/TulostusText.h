// A laid-out printout written as plain text lines: separated values (one
// line per grid row, the printout's separator between fields) or, without
// a separator, a fixed layout on a character grid of Courier New 10 cells.
#pragma once

#include <QChar>
#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"

class TTulostusTaulu;
class TTulostusGrid;

class TTextTulostaja : public TObject {
 public:
  TTextTulostaja();
  ~TTextTulostaja() override;
  TTextTulostaja(const TTextTulostaja&) = delete;
  TTextTulostaja& operator=(const TTextTulostaja&) = delete;

  // Appends the header grid, the main grids and the footer grid to
  // TextBuffer (which is not emptied first). The fixed layout needs the
  // printout's Courier 10 character size; without it TTulostusVirhe.
  void Print();

  TTulostusTaulu* Taulu() const { return FTaulu; }
  void SetTaulu(TTulostusTaulu* value) { FTaulu = value; }
  TSafeStringList* TextBuffer() const { return FTextBuffer.get(); }

 private:
  void CollectGrids();
  void PrintGrid(TTulostusGrid* grid);
  void PrintSeparated(TTulostusGrid* grid);
  void PrintFixed(TTulostusGrid* grid);
  void WriteCellText(QString text, int n, int x, int wt, int ws, int align);
  void EnsureLines(int count);

  TTulostusTaulu* FTaulu = nullptr;
  std::unique_ptr<TSafeStringList> FTextBuffer;
  TTulostusGrid* FHeaderGrid = nullptr;
  TTulostusGrid* FFooterGrid = nullptr;
  std::unique_ptr<TSafeTList> FGrids;
  int FRiviPlus = 0;
  bool FSelkarMode = false;
  QChar FErotinMerkki;
  bool FLainausMerkki = false;
};
