// A laid-out printout written as one continuous HTML 4.01 Transitional page:
// one table per grid, column widths in percent of the page width, row
// heights in millimetres, every cell's font, alignment, borders and colours
// as inline CSS.
#pragma once

#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"

class TTulostusTaulu;
class TTulostusGrid;
class TTulostusCell;

class THtmlTulostaja : public TObject {
 public:
  THtmlTulostaja();
  ~THtmlTulostaja() override;
  THtmlTulostaja(const THtmlTulostaja&) = delete;
  THtmlTulostaja& operator=(const THtmlTulostaja&) = delete;

  // Appends the whole document to HtmlBuffer (which is not emptied first).
  void Print();

  TTulostusTaulu* Taulu() const { return FTaulu; }
  void SetTaulu(TTulostusTaulu* value) { FTaulu = value; }
  TSafeStringList* HtmlBuffer() const { return FHtmlBuffer.get(); }
  bool SelkarMode() const { return FSelkarMode; }
  void SetSelkarMode(bool value) { FSelkarMode = value; }
  bool OptioPrintHead() const { return FOptioPrintHead; }
  void SetOptioPrintHead(bool value) { FOptioPrintHead = value; }
  bool OptioPrintFoot() const { return FOptioPrintFoot; }
  void SetOptioPrintFoot(bool value) { FOptioPrintFoot = value; }

 private:
  void CollectGrids();
  void PrintGrid(TTulostusGrid* grid);
  QString ColLine(int width) const;
  QString CellLine(TTulostusGrid* grid, int listIndex, TTulostusCell* cell) const;

  TTulostusTaulu* FTaulu = nullptr;
  std::unique_ptr<TSafeStringList> FHtmlBuffer;
  std::unique_ptr<TSafeTList> FGrids;
  TTulostusGrid* FHeaderGrid = nullptr;
  TTulostusGrid* FFooterGrid = nullptr;
  int FPageWidth = 0;
  int FLastGridBottom = 0;
  bool FSelkarMode = false;
  bool FOptioPrintHead = true;
  bool FOptioPrintFoot = true;
};
