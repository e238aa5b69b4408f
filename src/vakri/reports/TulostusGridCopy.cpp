#include "vakri/reports/TulostusGridCopy.h"

#include <algorithm>
#include <vector>

#include "print/TulostusGrid.h"

// The source grid is merged straight into the main grid: the main grid's
// columns and rows are split at the source grid's lines, cells that straddle
// a split widen their span, and the source cells move in. Rebuilding the
// whole main grid for every copied cell made a page quadratic in its cells.

namespace {

// Sets each column's Left; returns the grid's width.
int PaivitaSarakkeidenVasemmat(TTulostusGrid* Grid) {
  int left = 0;
  for (int c = 0; c < Grid->ColCount(); ++c) {
    Grid->Column(c)->SetLeft(left);
    left += Grid->Column(c)->Width();
  }
  return left;
}

int GridinKorkeus(TTulostusGrid* Grid) {
  int h = 0;
  for (int r = 0; r < Grid->RowCount(); ++r) h += Grid->RowItem(r)->Height();
  return h;
}

// The first column whose Left is x (columns run left to right).
TTulostusCol* SarakeKohdassa(TTulostusGrid* Grid, int x) {
  int lo = 0;
  int hi = Grid->ColCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (Grid->Column(mid)->Left() < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < Grid->ColCount() && Grid->Column(lo)->Left() == x ? Grid->Column(lo) : nullptr;
}

TTulostusRow* RiviKohdassa(TTulostusGrid* Grid, int y) {
  int lo = 0;
  int hi = Grid->RowCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (Grid->RowItem(mid)->Top() < y)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo < Grid->RowCount() && Grid->RowItem(lo)->Top() == y ? Grid->RowItem(lo) : nullptr;
}

}  // namespace
void TGridKopioija::LisaaSarakeRaja(int x) {
  if (x < 0) return;
  const bool jakaa = x > 0 && x < FLeveys;
  // A line already there adds nothing; the columns' Left values are kept
  // current while the grid grows.
  if (jakaa && SarakeKohdassa(FMainGrid, x)) return;
  TTulostusCol* uusi = FMainGrid->AddColAt(x);
  if (!uusi) return;
  if (!jakaa) {
    FLeveys = x;
    return;
  }
  // The split column keeps its number; a cell covering it covers both parts.
  const int jaettu = uusi->Number() - 1;
  for (int i = 0; i < FMainGrid->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = FMainGrid->CellItem(i);
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    const int alku = solu->ColNumber();
    if (alku <= jaettu && alku + solu->Colspan() - 1 >= jaettu) solu->SetColspan(solu->Colspan() + 1);
  }
}

void TGridKopioija::LisaaRiviRaja(int y) {
  if (y < 0) return;
  const bool jakaa = y > 0 && y < FKorkeus;
  if (jakaa && RiviKohdassa(FMainGrid, y)) return;
  TTulostusRow* uusi = FMainGrid->AddRowAt(y);
  if (!uusi) return;
  if (!jakaa) {
    FKorkeus = y;
    return;
  }
  const int jaettu = uusi->Number() - 1;
  for (int i = 0; i < FMainGrid->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = FMainGrid->CellItem(i);
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    const int alku = solu->RowNumber();
    if (alku <= jaettu && alku + solu->Rowspan() - 1 >= jaettu) solu->SetRowspan(solu->Rowspan() + 1);
  }
}

void TGridKopioija::LisaaSarakeRajat(TTulostusGrid* Grid, int Offset) {
  FLisattavat.clear();
  FLisattavat.push_back(Offset + PaivitaSarakkeidenVasemmat(Grid));
  for (int c = Grid->ColCount() - 1; c >= 1; --c) FLisattavat.push_back(Offset + Grid->Column(c)->Left());
  if (Offset > 0) FLisattavat.push_back(Offset);
  for (size_t i = 0; i < FLisattavat.size(); ++i) {
    // A right edge on the main grid's edge would only add an empty column
    // that no cell starts in, taken away again at the end.
    if (i == 0 && FLisattavat[i] == FLeveys) continue;
    LisaaSarakeRaja(FLisattavat[i]);
  }
}

void TGridKopioija::LisaaRiviRajat(TTulostusGrid* Grid, int Offset) {
  FLisattavat.clear();
  FLisattavat.push_back(Offset + GridinKorkeus(Grid));
  for (int r = Grid->RowCount() - 1; r >= 1; --r) FLisattavat.push_back(Offset + Grid->RowItem(r)->Top());
  if (Offset > 0) FLisattavat.push_back(Offset);
  for (size_t i = 0; i < FLisattavat.size(); ++i) {
    if (i == 0 && FLisattavat[i] == FKorkeus) continue;
    LisaaRiviRaja(FLisattavat[i]);
  }
}

void TGridKopioija::TuoSolut(TTulostusGrid* Grid, int X, int Y) {
  struct TTuonti {
    TTulostusCell* Solu;
    int X, Y, Lev, Kork;
  };
  std::vector<TTuonti> tuonnit;
  for (int i = 0; i < Grid->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = Grid->CellItem(i);
    if (!c->IsCell()) continue;
    auto* solu = static_cast<TTulostusCell*>(c);
    // Measured in the grid the cell comes from, before it moves.
    TTuonti t{solu, X + solu->Col()->Left(), Y + solu->Row()->Top(), solu->WidthColspanSolu(), solu->Height()};
    // The main grid starts at its corner: what lies above or left of it is cut off.
    if (t.X < 0) {
      t.Lev = std::max(0, t.Lev + t.X);
      t.X = 0;
    }
    if (t.Y < 0) {
      t.Kork = std::max(0, t.Kork + t.Y);
      t.Y = 0;
    }
    tuonnit.push_back(t);
  }
  // The source keeps its rows; its cells leave without being freed.
  for (int i = Grid->Cells()->Count() - 1; i >= 0; --i)
    if (Grid->CellItem(i)->IsCell()) Grid->Cells()->Delete(i);

  // A corner on the right or bottom edge gets an empty column or row of its
  // own; an end there needs none.
  auto sarake = [this](int x, bool Alku) {
    TTulostusCol* c = SarakeKohdassa(FMainGrid, x);
    if (!c && (x < FLeveys || (Alku && x == FLeveys))) {
      LisaaSarakeRaja(x);
      c = SarakeKohdassa(FMainGrid, x);
    }
    return c;
  };
  auto rivi = [this](int y, bool Alku) {
    TTulostusRow* r = RiviKohdassa(FMainGrid, y);
    if (!r && (y < FKorkeus || (Alku && y == FKorkeus))) {
      LisaaRiviRaja(y);
      r = RiviKohdassa(FMainGrid, y);
    }
    return r;
  };
  for (const TTuonti& t : tuonnit) {
    TTulostusCol* c1 = sarake(t.X, true);
    TTulostusRow* r1 = rivi(t.Y, true);
    if (!c1 || !r1) throw TTulostusVirhe(QStringLiteral("ImportCell - no column or row at the cell's corner"));
    TTulostusCol* c2 = sarake(t.X + t.Lev, false);
    TTulostusRow* r2 = rivi(t.Y + t.Kork, false);
    t.Solu->SetGrid(FMainGrid);
    t.Solu->SetRow(r1);
    t.Solu->SetCol(c1);
    // Two cells on one corner stay apart by their index, as in CreateCell:
    // the next free index, however many cells the corner holds already, so
    // that no copied cell is lost.
    while (FMainGrid->Cells()->SortAddUnique(t.Solu) < 0) t.Solu->SetIndex(t.Solu->Index() + 1);
    t.Solu->SetRowspan((r2 ? r2->Number() : FMainGrid->RowCount()) - r1->Number());
    t.Solu->SetColspan((c2 ? c2->Number() : FMainGrid->ColCount()) - c1->Number());
  }
}

void TGridKopioija::PoistaTyhjatReunat() {
  // A line on the right or bottom edge leaves an empty column or row there;
  // no cell starts in it.
  auto alkaa = [this](TTulostusCol* Col, TTulostusRow* Row) {
    for (int i = 0; i < FMainGrid->Cells()->Count(); ++i) {
      TCustomTulostusCell* c = FMainGrid->CellItem(i);
      if (c->IsCell() && ((Col && c->Col() == Col) || (Row && c->Row() == Row))) return true;
    }
    return false;
  };
  while (FMainGrid->ColCount() > 1) {
    TTulostusCol* col = FMainGrid->Column(FMainGrid->ColCount() - 1);
    if (col->Width() != 0 || alkaa(col, nullptr)) break;
    FMainGrid->Cols()->Remove(col);
    delete col;
  }
  while (FMainGrid->RowCount() > 1) {
    TTulostusRow* row = FMainGrid->RowItem(FMainGrid->RowCount() - 1);
    if (row->Height() != 0 || alkaa(nullptr, row)) break;
    FMainGrid->Rows()->Remove(row);
    FMainGrid->Cells()->Remove(row);
    delete row;
  }
}

void TGridKopioija::CopyGrid() {
  FMainGrid->UpdateRowTop();
  FSourceGrid->UpdateRowTop();
  FLeveys = PaivitaSarakkeidenVasemmat(FMainGrid);
  FKorkeus = GridinKorkeus(FMainGrid);
  // Widths stay automatic only for a single column the layout has not split.
  for (int c = 0; c < FMainGrid->ColCount(); ++c)
    FMainGrid->Column(c)->SetAutoWidth(FMainGrid->ColCount() == 1 && FLeveys > 0);
  LisaaSarakeRajat(FSourceGrid, FStartX);
  LisaaRiviRajat(FSourceGrid, FStartY);
  TuoSolut(FSourceGrid, FStartX, FStartY);
  PoistaTyhjatReunat();
  // Lines placed by the layout: the rows keep their heights.
  for (int r = 0; r < FMainGrid->RowCount(); ++r) FMainGrid->RowItem(r)->SetAutoHeight(false);
}


void KopioiGrid(TTulostusGrid* MainGrid, TTulostusGrid* SourceGrid, int X, int Y) {
  TGridKopioija k;
  k.SetMainGrid(MainGrid);
  k.SetSourceGrid(SourceGrid);
  k.SetStartX(X);
  k.SetStartY(Y);
  k.CopyGrid();
}
