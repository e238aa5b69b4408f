// The teacher workload transfer to the registry: its dialog (teachers, the
// kind of transfer, the payroll-period identifier, dates, transfer way,
// preview) and the entry routine that runs the transfer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "vakri/exchange/VakriSelkarseenTunnitSiirto.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMainMenu;
class TNaytaOptTyoaikaTiedotCtrl;
class TMenuItem;
class TPopupMenu;
class TOpettaja;
class TPanel;
class TRadioButton;
class TSafeTList;
class TAikavaliJaksoJarj;
class TVakriKoulu;

// The options of one kind of transfer.
class TSiirtoOptiot : public TObject {
 public:
  int32_t SiirtoTapa = 0;  // the item number of the transfer-way list
  bool TulArkisto = false;
  bool Sijoitetut = false;
};

class TSelkarseenTunnitDlg : public TForm {
 public:
  explicit TSelkarseenTunnitDlg(TComponent* AOwner = nullptr);
  ~TSelkarseenTunnitDlg() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  // Written: the teachers to pre-check; read: the checked teachers.
  std::vector<TOpettaja*> ValitutOliot() const;
  void SetValitutOliot(const TSafeTList* Value);

  // Fills the teacher list; true when it holds at least one teacher.
  bool Init();

  QString PalkkaKausi() const;
  int32_t PalkkaKausiPvm() const;
  int32_t PalkkaKausiAlk() const;
  int32_t PalkkaKausiLop() const;
  QString PalkkaKausiPvmString() const;
  TJaksoJarj* PalkkaKausiJJarj();
  bool SiirraSuunnitelma() const;
  bool HuomioiVainSijoitetut() const;
  bool TallennaTulArkistoon() const;
  TSiirtoTapa SiirtoTapa() const;
  // The choices as the run takes them.
  TTyomaaraSiirtoValinnat Valinnat();

  // The stored settings text of the dialog (six 16-bit-length fields).
  QByteArray SiirtoAsetukset() const;
  void CheckControlEnabled();
  // Trims, expands "T", normalises to dd.mm.yyyy and empties a date
  // outside the school's range (with the notice when Ilmoita).
  void TarkistaPvmKentta(TEdit* Edit, bool Ilmoita);
  // False (with the notice) when the date range ends before it starts.
  bool TarkistaAikavali();

  // Adds a teacher to the list, checked when Valittu.
  void LisaaOpettaja(TOpettaja* Opettaja, bool Valittu);
  // Fetches the school's latest card of the chosen kind into the
  // identifier and dates.
  void PopupHaeClick();
  // The calendar for the focused date edit.
  void PopupPvmClick();
  // The way, the archive and the placed-only boxes go into the options of
  // the current transfer kind.
  void SiirtoTapaComboClick(TObject* Sender);
  void TulArkistoClick(TObject* Sender);
  void HuomVainSijoitetutClick(TObject* Sender);
  // Leaving a date edit checks its date with the notice.
  void PvmEditExit(TObject* Sender);
  // "Kaikki" checks every teacher, "Tyhjää" none.
  void kaikkiTyhjaaClick(TObject* Sender);
  // The identifier menu's cut, copy and paste.
  void CopyCutPasteMenu(TObject* Sender);

  // The teachers with their working-time figures, a check box each.
  TNaytaOptTyoaikaTiedotCtrl* Lista() const { return FLista; }

  TGroupBox* Tausta = nullptr;
  TRadioButton* SiirraKaikki = nullptr;
  TRadioButton* SiirraAikavalilta = nullptr;
  TGroupBox* AseTausta = nullptr;
  TCheckBox* TulArkisto = nullptr;
  TLabel* TunnisteLbl = nullptr;
  TEdit* Tunniste = nullptr;
  TLabel* SiirtoTapaLbl = nullptr;
  TComboBox* SiirtoTapaCombo = nullptr;
  TLabel* VoimassaoloLbl = nullptr;
  TEdit* Voimassaolo = nullptr;
  TPanel* AikavaliTausta = nullptr;
  TLabel* SiirraAlkLbl = nullptr;
  TEdit* SiirraAlk = nullptr;
  TLabel* SiirraViiva = nullptr;
  TLabel* SiirraLopLbl = nullptr;
  TEdit* SiirraLop = nullptr;
  TCheckBox* HuomVainSijoitetut = nullptr;
  TGroupBox* OpeTausta = nullptr;
  TPanel* ListaTausta = nullptr;
  TButton* Kaikki = nullptr;
  TButton* Tyhjaa = nullptr;
  TButton* Siirra = nullptr;
  TButton* Paluu = nullptr;
  TButton* Esikatselu = nullptr;
  TPopupMenu* PvmPopupMenu = nullptr;
  TMenuItem* PopupPvm = nullptr;
  TPopupMenu* HaePopupMenu = nullptr;
  TMenuItem* PopupHae = nullptr;
  TMenuItem* PopupCut = nullptr;
  TMenuItem* PopupCopy = nullptr;
  TMenuItem* PopupPaste = nullptr;
  TMainMenu* PaaValikko = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuSulje = nullptr;
  TMenuItem* MenuLisatoiminnot = nullptr;
  TMenuItem* MenuHae = nullptr;

  TSiirtoOptiot OptiotSuunnitelma;
  TSiirtoOptiot OptiotAikavalilta;

 private:
  void FormShow();
  void FormClose();
  void LueSiirtoAsetukset();
  void TallennaSiirtoAsetukset();
  void NaytaOptiot();
  TSiirtoOptiot& NykyisetOptiot();
  void SiirtoMoodiChange();
  void EsikatseluClick();
  static int32_t Paiva(const TEdit* Edit);

  TVakriKoulu* FKoulu = nullptr;
  std::vector<TOpettaja*> FEsivalitut;
  TNaytaOptTyoaikaTiedotCtrl* FLista = nullptr;
  std::unique_ptr<TAikavaliJaksoJarj> FAikavaliJJarj;
  bool FInitDone = false;
};

// Forgets the identifiers and dates the dialog remembers for the program
// run (tests).
void UnohdaTyomaaraSiirronArvot();

// The teachers' printouts filed on the cards the run wrote, one record a
// card, under a name the user gives; false when the user cancels the name.
bool TallennaTulosteetArkistoon(TForm* Omistaja, TVakriKoulu* Koulu, TKanta* Kanta,
                                const TTyomaaraSiirtoValinnat& V, const TTyomaaraSiirtoAjo& Ajo);

// The transfer of the teachers' workloads: Kept keeps the dialog.
void SiirraTyomaaratSelkarseen(TForm* Form, TVakriKoulu* Koulu, TSafeTList* Opettajat, TForm*& Kept);
