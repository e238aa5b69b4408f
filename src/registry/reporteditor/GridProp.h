// The properties of one report grid: list mode, row shading, the whole
// curriculum of a study-record grid, the default cell margin, and the
// pictures printed with the grid (the person's own picture among them).
// Pictures change in the grid at once; the four settings on "Ok".
#pragma once

#include <memory>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMemoryStream;
class TNumListBox;
class TQuorEdit;
class TTulEditGrid;
class TTulEditImage;

class TGridPropForm : public TForm {
 public:
  explicit TGridPropForm(TComponent* AOwner = nullptr);
  ~TGridPropForm() override;

  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;
  TGroupBox* KuvaFrame = nullptr;
  TNumListBox* KuvatLst = nullptr;
  TGroupBox* OminaisuudetGrp = nullptr;
  TLabel* SijXLabel = nullptr;
  TLabel* SijYLabel = nullptr;
  TLabel* LevLabel = nullptr;
  TLabel* KorkLabel = nullptr;
  TEdit* SijX = nullptr;
  TEdit* SijY = nullptr;
  TEdit* Lev = nullptr;
  TEdit* Kork = nullptr;
  TCheckBox* Skaalaa = nullptr;
  TButton* PoistaBtn = nullptr;
  TButton* LisaaBtn = nullptr;
  TGroupBox* MuuFrame = nullptr;
  TCheckBox* Luettelo = nullptr;
  TCheckBox* VarjostusChk = nullptr;
  TCheckBox* KokoOpsiChk = nullptr;

  TTulEditGrid* Grid() const { return FGrid; }
  // Fills the dialog from the grid.
  void SetGrid(TTulEditGrid* Value);
  bool OmaKuvaEnabled() const { return FOmaKuvaEnabled; }
  void SetOmaKuvaEnabled(bool Value) { FOmaKuvaEnabled = Value; }
  TQuorEdit* MarginaaliEdit() const { return FMarginaaliEdit; }

  void LuetteloClick(TObject* Sender);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void KuvatLstClick(TObject* Sender);
  void SiirraKuva(TObject* Sender);
  // Enter in a picture edit places the picture.
  void SijXKeyPress(TObject* Sender, QChar& Key);
  void LisaaBtnClick(TObject* Sender);
  void PoistaBtnClick(TObject* Sender);

 private:
  TTulEditImage* ValittuKuva() const;
  void KuvaKentat(bool Paalle);

  TTulEditGrid* FGrid = nullptr;
  TQuorEdit* FMarginaaliEdit = nullptr;
  std::unique_ptr<TMemoryStream> FKuvaData;
  bool FOmaKuvaEnabled = false;
};
