// The column chooser "Valitse näkyvät sarakkeet": one page per column
// group, a tick per column, the order by the move buttons; the result is
// the school's column-settings text of the grid's families.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Forms.h"

class TButton;
class TCheckListBox;
class TGroupBox;
class TPageControl;
class TPanel;
class TSafeStringList;
class TTabSheet;
class TVakriKoulu;

// One column of the catalogue.
class TSarakeItem : public TObject {
 public:
  QString Nimi;
  QString Ohje;
  QString Haku;
  QString Kanta;
  int Nro = 0;
  int Leveys = 0;
  int Paikka = 0;
};

class TNaytaForm : public TForm {
 public:
  explicit TNaytaForm(TComponent* AOwner = nullptr);
  ~TNaytaForm() override;

  TGroupBox* SarakeGroup = nullptr;
  TPageControl* SivuCtrl = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Sulje = nullptr;
  TPanel* UpAndDownArea = nullptr;
  TButton* btnUp = nullptr;
  TButton* btnDown = nullptr;
  TButton* btnFirst = nullptr;
  TButton* btnLast = nullptr;

  TSafeStringList* ValittavatLista() const { return FValittavatLista; }
  void SetValittavatLista(TSafeStringList* Value) { FValittavatLista = Value; }
  TSafeStringList* NakyvatLista() const { return FNakyvatLista; }
  void SetNakyvatLista(TSafeStringList* Value) { FNakyvatLista = Value; }
  int AktiivinenTabi() const { return FAktTabi; }
  void SetAktiivinenTabi(int Value) { FAktTabi = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  const QByteArray& SaveBuffer() const { return FSaveBuffer; }
  bool ForceUpdate() const { return FForceUpdate; }
  TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(TCustomForm* Value);

  // The pages' lists in page order.
  int ListaCount() const { return static_cast<int>(FListContainer.size()); }
  TCheckListBox* Lista(int Sivu) const { return FListContainer[static_cast<size_t>(Sivu)]; }
  TSarakeItem* Item(int Sivu, int Rivi) const;

  void FormShow();
  void SarakeChkListCheck(TObject* Sender);
  void MoveBtnsClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void PoistuClick(TObject* Sender);
  void PrepareTallennus();
  // Shown whatever the user ticks (grey check box).
  bool AinaNakyva(int Nro) const;

 protected:
  void DoShow() override;

 private:
  TCheckListBox* NykyinenLista() const;
  void PaivitaNapit();

  TSafeStringList* FValittavatLista = nullptr;
  TSafeStringList* FNakyvatLista = nullptr;
  std::vector<TCheckListBox*> FListContainer;
  std::vector<std::unique_ptr<TSarakeItem>> FItems;
  int FAktTabi = 0;
  QByteArray FSaveBuffer;
  TVakriKoulu* FKoulu = nullptr;
  bool FForceUpdate = false;
  TCustomForm* FParentForm = nullptr;
  bool FRakennettu = false;
};

// Installs the dialog as the grids' column chooser (the program calls it
// once at start-up, where the windows' factory is installed).
void AsennaNaytaForm();
