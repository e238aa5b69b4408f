#include "vakri/reports/TulostusGridCopy.h"

#include <memory>
#include <vector>

#include "print/TulostusGrid.h"

void TGridKopioija::LisaaSarakeRajat(TTulostusGrid* Grid, int Offset) {
  int left = 0;
  for (int c = 0; c < Grid->ColCount(); ++c) {
    Grid->Column(c)->SetLeft(left);
    left += Grid->Column(c)->Width();
  }
  FApuGrid->AddColAt(Offset + left);
  for (int c = Grid->ColCount() - 1; c >= 1; --c) FApuGrid->AddColAt(Offset + Grid->Column(c)->Left());
  if (Offset > 0) FApuGrid->AddColAt(Offset);
}

void TGridKopioija::LisaaRiviRajat(TTulostusGrid* Grid, int Offset) {
  int top = 0;
  for (int r = 0; r < Grid->RowCount(); ++r) {
    Grid->RowItem(r)->SetTop(top);
    top += Grid->RowItem(r)->Height();
  }
  FApuGrid->AddRowAt(Offset + top);
  for (int r = Grid->RowCount() - 1; r >= 1; --r) FApuGrid->AddRowAt(Offset + Grid->RowItem(r)->Top());
  if (Offset > 0) FApuGrid->AddRowAt(Offset);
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
    tuonnit.push_back({solu, X + solu->Col()->Left(), Y + solu->Row()->Top(), solu->WidthColspanSolu(), solu->Height()});
  }
  for (const TTuonti& t : tuonnit) {
    Grid->Cells()->Remove(t.Solu);
    // Two cells on one corner stay apart by their index, as in CreateCell.
    for (int yritys = 0; yritys < 64; ++yritys) {
      FApuGrid->ImportCell(t.Solu, t.X, t.Y, t.Lev, t.Kork);
      if (FApuGrid->Cells()->IndexOf(t.Solu) >= 0) break;
      t.Solu->SetIndex(t.Solu->Index() + 1);
    }
  }
}

void TGridKopioija::PoistaTyhjatReunat() {
  // A cell ending on the right or bottom edge leaves an empty column or row
  // there; no cell starts in it.
  auto alkaa = [this](TTulostusCol* Col, TTulostusRow* Row) {
    for (int i = 0; i < FApuGrid->Cells()->Count(); ++i) {
      TCustomTulostusCell* c = FApuGrid->CellItem(i);
      if (c->IsCell() && ((Col && c->Col() == Col) || (Row && c->Row() == Row))) return true;
    }
    return false;
  };
  while (FApuGrid->ColCount() > 1) {
    TTulostusCol* col = FApuGrid->Column(FApuGrid->ColCount() - 1);
    if (col->Width() != 0 || alkaa(col, nullptr)) break;
    FApuGrid->Cols()->Remove(col);
    delete col;
  }
  while (FApuGrid->RowCount() > 1) {
    TTulostusRow* row = FApuGrid->RowItem(FApuGrid->RowCount() - 1);
    if (row->Height() != 0 || alkaa(nullptr, row)) break;
    FApuGrid->Rows()->Remove(row);
    FApuGrid->Cells()->Remove(row);
    delete row;
  }
}

void TGridKopioija::CopyGrid() {
  auto apu = std::make_unique<TTulostusGrid>();
  FApuGrid = apu.get();
  FMainGrid->UpdateRowTop();
  FSourceGrid->UpdateRowTop();
  LisaaSarakeRajat(FMainGrid, 0);
  LisaaSarakeRajat(FSourceGrid, FStartX);
  LisaaRiviRajat(FMainGrid, 0);
  LisaaRiviRajat(FSourceGrid, FStartY);
  TuoSolut(FMainGrid, 0, 0);
  TuoSolut(FSourceGrid, FStartX, FStartY);
  PoistaTyhjatReunat();
  FMainGrid->Clear();
  for (int c = 0; c < apu->ColCount(); ++c) {
    TTulostusCol* col = apu->Column(c);
    col->SetGrid(FMainGrid);
    FMainGrid->Cols()->Add(col);
  }
  for (int i = 0; i < apu->Cells()->Count(); ++i) {
    TCustomTulostusCell* c = apu->CellItem(i);
    c->SetGrid(FMainGrid);
    FMainGrid->Cells()->Add(c);
  }
  for (int r = 0; r < apu->RowCount(); ++r) {
    // Lines placed by the layout: the rows keep their heights.
    apu->RowItem(r)->SetAutoHeight(false);
    FMainGrid->Rows()->Add(apu->RowItem(r));
  }
  apu->Cells()->Clear();
  apu->Rows()->Clear();
  apu->Cols()->Clear();
  FApuGrid = nullptr;
}

void KopioiGrid(TTulostusGrid* MainGrid, TTulostusGrid* SourceGrid, int X, int Y) {
  TGridKopioija k;
  k.SetMainGrid(MainGrid);
  k.SetSourceGrid(SourceGrid);
  k.SetStartX(X);
  k.SetStartY(Y);
  k.CopyGrid();
}
