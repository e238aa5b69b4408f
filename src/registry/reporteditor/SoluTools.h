// The cell size tool of the report editor: the height of the chosen cell's
// row and the width of its column (or of the selection's rows and
// columns) in design pixels, typed or stepped with buttons that repeat
// while held. It stays on top beside the editor and follows the cell.
#pragma once

#include "platform/Forms.h"

class TBitBtn;
class TEdit;
class TGroupBox;
class TLabel;
class TQuorStringGrid;
class TTimer;
class TTulEditCell;

class TSoluToolForm : public TForm {
 public:
  explicit TSoluToolForm(TComponent* AOwner = nullptr);
  ~TSoluToolForm() override;

  TGroupBox* SoluFrame = nullptr;
  TLabel* lblKork = nullptr;
  TLabel* lblLev = nullptr;
  TEdit* Kork = nullptr;
  TEdit* Lev = nullptr;
  TBitBtn* KorkLess = nullptr;
  TBitBtn* KorkMore = nullptr;
  TBitBtn* LevLess = nullptr;
  TBitBtn* LevMore = nullptr;
  TTimer* Timer1 = nullptr;

  TTulEditCell* Cell() const { return FCell; }
  // The cell and its grid; nullptr lets go of both.
  void SetCell(TTulEditCell* Value);
  TQuorStringGrid* Grid() const { return FGrid; }

  void PaivitaNakyma();
  void LueKentat();
  // Applies the sizes; the edits are read first when Sender is one of them.
  void MuutaKoko(TObject* Sender);
  // A step by the sender's tag: 10 height - 1, 11 + 1, 20 width - 1, 21 + 1.
  void PlusMiinusClick(TObject* Sender);
  void FormDeactivate(TObject* Sender);

 private:
  TTulEditCell* FCell = nullptr;
  TQuorStringGrid* FGrid = nullptr;
  int FKorkeus = 20;
  int FLeveys = 80;
};
