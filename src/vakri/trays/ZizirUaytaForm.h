// The column chooser "Valitse näkyvät sarakkeet": one page per column
// group, a tick per column, the order by the move buttons; the result is
// the school's column-settings text of the grid's families.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "controls/TabCtrls.h"
#include "platform/Forms.h"

class TButton;
class TCheckListBox;
class TGroupBox;
class TKanta;
class TMainMenu;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSafeStringList;
class TSelkarSarakeHaku;
class TTabSheet;
class TValChkList;
class TVakriKoulu;
struct TSarakeValitsin;

// One column of the catalogue.
class TSarakeItem : public TPersistent {
 public:
  QString Nimi;
  QString Ohje;
  QString Haku;
  QString Kanta;
  int Nro = 0;
  int Leveys = 0;
  int Paikka = 0;
  // The registry query in readable form.
  const QString& HakuSelvana() const { return FHakuSelvana; }
  // Takes the query's name, register and line and renders the line.
  void SetSarHaku(TSelkarSarakeHaku* Haku);

 private:
  QString FHakuSelvana;
};

// The register a page's registry-query columns search in, by the family
// of its first column; empty when the family has none.
QString SarakePerheenKanta(int Nro);

class TNaytaForm : public TForm {
 public:
  explicit TNaytaForm(TComponent* AOwner = nullptr);
  ~TNaytaForm() override;

  TGroupBox* SarakeGroup = nullptr;
  TQuorPageControl* SivuCtrl = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Sulje = nullptr;
  TPanel* UpAndDownArea = nullptr;
  TButton* btnUp = nullptr;
  TButton* btnDown = nullptr;
  TButton* btnFirst = nullptr;
  TButton* btnLast = nullptr;
  TPopupMenu* PopupMenu = nullptr;
  TMenuItem* PopupNewSarake = nullptr;
  TMenuItem* PopupModSarake = nullptr;
  TMenuItem* PopupDelSarake = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuNewSarake = nullptr;
  TMenuItem* MenuModSarake = nullptr;
  TMenuItem* MenuDelSarake = nullptr;
  TMenuItem* MenuTallenna = nullptr;
  TMenuItem* MenuSulje = nullptr;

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
  // The page's selection list with its "Kaikki" and "Tyhjää" buttons.
  TValChkList* Valinta(int Sivu) const { return FValinnat[static_cast<size_t>(Sivu)]; }
  TSarakeItem* Item(int Sivu, int Rivi) const;

  void FormShow();
  // A click in a page's list and a page change update the buttons.
  void SarakeChkListClick(TObject* Sender);
  void SivuCtrlChange(TObject* Sender);
  void SarakeChkListCheck(TObject* Sender);
  void MoveBtnsClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void PoistuClick(TObject* Sender);
  void PrepareTallennus();
  void MenuPopup(TObject* Sender);
  void NewSarakeClick(TObject* Sender);
  void ModSarakeClick(TObject* Sender);
  void DelSarakeClick(TObject* Sender);
  // The register of the current page's registry-query columns; empty: none.
  QString SivunKanta() const;
  // The tab caption colour: grey for a page with nothing shown.
  TColor TabVari(int Sivu) const;
  // Shown whatever the user ticks (grey check box).
  bool AinaNakyva(int Nro) const;

 protected:
  void DoShow() override;

 private:
  TCheckListBox* NykyinenLista() const;
  TSarakeItem* ValittuItem() const;
  void PaivitaNapit();
  bool KysyHakurivi(TKanta* Kanta, QString& Haku);
  bool KysyNimi(QString& Nimi);
  void LisaaItem(TCheckListBox* Lista, std::unique_ptr<TSarakeItem> Item, bool Valittu);
  // An item: its name, then the readable query and the help text smaller.
  void PiirraItem(TCheckListBox* Lista, int Index, const TRect& Rect, TOwnerDrawState State);

  TSafeStringList* FValittavatLista = nullptr;
  TSafeStringList* FNakyvatLista = nullptr;
  std::vector<TCheckListBox*> FListContainer;
  std::vector<TValChkList*> FValinnat;
  std::vector<std::unique_ptr<TSarakeItem>> FItems;
  int FAktTabi = 0;
  QByteArray FSaveBuffer;
  TVakriKoulu* FKoulu = nullptr;
  bool FForceUpdate = false;
  TCustomForm* FParentForm = nullptr;
  bool FRakennettu = false;
};

// The grids' column chooser: the dialog, modally; the answer in Valitsin.
void NaytaSarakeValitsinDialogi(TSarakeValitsin& Valitsin);
