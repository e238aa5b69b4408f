// The in-place cell editors of the owner-drawn grid: a white panel laid
// over the cell with a borderless edit box or a flat combo box in it, keys
// that commit and move between cells, character filters by the column's
// sort kind and a menu of pickers, code templates and the clipboard.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "platform/Controls.h"
#include "platform/Object.h"

class TCustomRyhCtrl;
class TRyhSarake;
class TPanel;
class TPopupMenu;
class TMenuItem;
class TEdit;
class TComboBox;

class TCustomSarakeEdit : public TObject {
 public:
  explicit TCustomSarakeEdit(TCustomRyhCtrl* Grid);
  ~TCustomSarakeEdit() override;
  TCustomSarakeEdit(const TCustomSarakeEdit&) = delete;
  TCustomSarakeEdit& operator=(const TCustomSarakeEdit&) = delete;

  virtual int EditCtrlLeft() = 0;
  virtual int EditCtrlTop() = 0;
  virtual int EditCtrlHeight() = 0;
  virtual int EditCtrlWidth() = 0;
  virtual void BeginEdit() = 0;
  virtual void UpdateEdit() = 0;
  virtual void Clear() = 0;
  virtual QString GetTieto() = 0;
  virtual void SetTieto(const QString& Data) = 0;

  int RiviNro() const { return FRiviNro; }
  void SetRiviNro(int Value) { FRiviNro = Value; }
  TRyhSarake* Sarake() const { return FSarake; }
  void SetSarake(TRyhSarake* Value) { FSarake = Value; }
  const QString& OrigTieto() const { return FOrigTieto; }
  void SetOrigTieto(const QString& Value) { FOrigTieto = Value; }
  TObject* EditOlio() const { return FEditOlio; }
  void SetEditOlio(TObject* Value) { FEditOlio = Value; }
  TWinControl* EditCtrl() const { return FEditCtrl; }
  bool EditEnabled() const { return FEditEnabled; }
  void SetEditEnabled(bool Value) { FEditEnabled = Value; }
  TPopupMenu* MainMenu() const { return FMainMenu; }

  int Left() const;
  int Top() const;
  int Right() const;
  int Bottom() const;
  TWinControl* Parent() const;
  void SetParent(TWinControl* Value);
  bool Visible() const;
  void SetVisible(bool Value);

  void SetPosition(int ATop, int AHeight);
  void UpdatePosition(int HissiPlus);
  void SaveRyhEdit();
  void LuoUusiJJarj();

  // Key handlers of the edit control.
  void EditKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void EditKeyPress(TObject* Sender, QChar& Key);
  void EditKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  // The focus left the edit control: for a control outside the grid the
  // text is committed and the editor closed.
  void EditExit(TObject* Sender);
  // The menu's state is set before it opens.
  void MainMenuPopup(TObject* Sender);

  TMenuItem* PickerMenu() const { return FPickerMenu; }
  TMenuItem* KysyPvmMenu() const { return FKysyPvmMenu; }
  TMenuItem* LuoSisaltoMenu() const { return FLuoSisaltoMenu; }
  TMenuItem* LuoArvKerratMenu() const { return FLuoArvKerratMenu; }
  TMenuItem* CutMenu() const { return FCutMenu; }
  TMenuItem* CopyMenu() const { return FCopyMenu; }
  TMenuItem* PasteMenu() const { return FPasteMenu; }
  TMenuItem* LuoLkTunnusMenu() const { return FLuoLkTunnusMenu; }
  TMenuItem* LuoOppTunnusMenu() const { return FLuoOppTunnusMenu; }
  TMenuItem* LuoJakPvmTunnusMenu() const { return FLuoJakPvmTunnusMenu; }
  TMenuItem* LuoSijPvmTunnusMenu() const { return FLuoSijPvmTunnusMenu; }
  TMenuItem* LuoJaksoAlkTunnusMenu() const { return FLuoJaksoAlkTunnusMenu; }
  TMenuItem* LuoJaksoValiTunnusMenu() const { return FLuoJaksoValiTunnusMenu; }
  TMenuItem* LuoJakPvmTunnusArr(int I) const { return FLuoJakPvmTunnusArrMenu[static_cast<size_t>(I)]; }
  TMenuItem* LuoSijPvmTunnusArr(int I) const { return FLuoSijPvmTunnusArrMenu[static_cast<size_t>(I)]; }

  TNotifyEvent OnSaveText;
  TNotifyEvent OnExit;
  TNotifyEvent OnClick;

 protected:
  void CreatePopupMenu();
  // Saves, then opens the editor on another cell; false when that cell may
  // not be edited.
  bool AvaaSolu(TRyhSarake* Sarake, int Rivi);
  // The nearest editable column to the left (-1) or right (1).
  TRyhSarake* NaapuriSarake(int Suunta);
  void PickerClick(TObject* Sender);
  void KysyPvmClick(TObject* Sender);
  void LuoTunnusClick(TObject* Sender);
  void LuoArvKerratClick(TObject* Sender);
  void LeikepoytaClick(TObject* Sender);
  // The caret is at the start (-1) or the end (1) or the whole text is
  // selected.
  virtual bool ReunallaTaiKaikki(int Suunta) = 0;

  TCustomRyhCtrl* FGrid;
  int FRiviNro = -1;
  TRyhSarake* FSarake = nullptr;
  QString FOrigTieto;
  TObject* FEditOlio = nullptr;
  TWinControl* FEditCtrl = nullptr;
  bool FEditEnabled = true;
  TPanel* FTausta = nullptr;
  TPopupMenu* FMainMenu = nullptr;
  TMenuItem* FCutMenu = nullptr;
  TMenuItem* FCopyMenu = nullptr;
  TMenuItem* FPasteMenu = nullptr;
  TMenuItem* FPickerMenu = nullptr;
  TMenuItem* FKysyPvmMenu = nullptr;
  TMenuItem* FLuoSisaltoMenu = nullptr;
  TMenuItem* FLuoLkTunnusMenu = nullptr;
  TMenuItem* FLuoOppTunnusMenu = nullptr;
  TMenuItem* FLuoJakPvmTunnusMenu = nullptr;
  TMenuItem* FLuoSijPvmTunnusMenu = nullptr;
  TMenuItem* FLuoJaksoAlkTunnusMenu = nullptr;
  TMenuItem* FLuoJaksoValiTunnusMenu = nullptr;
  TMenuItem* FLuoArvKerratMenu = nullptr;
  std::array<TMenuItem*, 8> FLuoJakPvmTunnusArrMenu{};
  std::array<TMenuItem*, 8> FLuoSijPvmTunnusArrMenu{};
};

class TTextSarakeEdit : public TCustomSarakeEdit {
 public:
  explicit TTextSarakeEdit(TCustomRyhCtrl* Grid);
  int EditCtrlLeft() override { return 3; }
  int EditCtrlTop() override { return 0; }
  int EditCtrlHeight() override;
  int EditCtrlWidth() override;
  void BeginEdit() override;
  void UpdateEdit() override;
  void Clear() override;
  QString GetTieto() override;
  void SetTieto(const QString& Data) override;
  TEdit* Edit() const;

 protected:
  bool ReunallaTaiKaikki(int Suunta) override;
};

class TComboSarakeEdit : public TCustomSarakeEdit {
 public:
  explicit TComboSarakeEdit(TCustomRyhCtrl* Grid);
  int EditCtrlLeft() override { return 0; }
  int EditCtrlTop() override { return -3; }
  int EditCtrlHeight() override;
  int EditCtrlWidth() override;
  void BeginEdit() override;
  void UpdateEdit() override;
  void Clear() override;
  QString GetTieto() override;
  void SetTieto(const QString& Data) override;
  TComboBox* Combo() const;
  // An empty first line is offered (not a choice list that refuses it).
  bool TyhjaSallittu() const;

 protected:
  bool ReunallaTaiKaikki(int Suunta) override;
};
