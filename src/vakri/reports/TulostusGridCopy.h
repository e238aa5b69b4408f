// Merging a print grid laid out on its own (a lesson cell, a day header)
// into a page's main grid at an offset: rows and columns of both grids are
// split where their lines meet, and every cell keeps its place and extent.
#pragma once

#include <vector>

#include "platform/Object.h"

class TTulostusGrid;
class TTulostusCell;

class TGridKopioija : public TObject {
 public:
  TTulostusGrid* SourceGrid() const { return FSourceGrid; }
  void SetSourceGrid(TTulostusGrid* Value) { FSourceGrid = Value; }
  TTulostusGrid* MainGrid() const { return FMainGrid; }
  void SetMainGrid(TTulostusGrid* Value) { FMainGrid = Value; }
  int StartY() const { return FStartY; }
  void SetStartY(int Value) { FStartY = Value; }
  int StartX() const { return FStartX; }
  void SetStartX(int Value) { FStartX = Value; }

  // Afterwards the main grid holds both grids' cells; the source grid keeps
  // its rows and columns but no cells.
  void CopyGrid();

 private:
  // Splits the main grid's column or row at x or y (appends past the edge).
  void LisaaSarakeRaja(int x);
  void LisaaRiviRaja(int y);
  void LisaaSarakeRajat(TTulostusGrid* Grid, int Offset);
  void LisaaRiviRajat(TTulostusGrid* Grid, int Offset);
  void TuoSolut(TTulostusGrid* Grid, int X, int Y);
  void PoistaTyhjatReunat();

  TTulostusGrid* FSourceGrid = nullptr;
  TTulostusGrid* FMainGrid = nullptr;
  int FStartY = 0;
  int FStartX = 0;
  // The main grid's width and height while it grows.
  int FLeveys = 0;
  int FKorkeus = 0;
  std::vector<int> FLisattavat;
};

// Merges SourceGrid into MainGrid with its corner at (X, Y).
void KopioiGrid(TTulostusGrid* MainGrid, TTulostusGrid* SourceGrid, int X, int Y);
