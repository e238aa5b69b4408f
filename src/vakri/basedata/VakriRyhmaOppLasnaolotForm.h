// The student attendance window: for one student of a group (or other
// task), which of the group's lessons the student attends. The rows are
// the group's lesson bars, the selected rows the attended lessons; saving
// writes each changed bar's attendee list, and a student who attends none
// of the lessons any more may be taken out of the group. Normally a tool
// window bound to its opener and re-targeted by it; a modal variant too.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TMainMenu;
class TMenuItem;
class TNumComboBox;
class TOppilas;
class TPalkki;
class TPanel;
class TRyhma;
class TSafeTList;
class TSpeedButton;
class TUpdateOlio;
class TValitsePalkitLasnaoloTiedotCtrl;
class TVakriKoulu;

class TRyhmaOppLasnaolotForm : public TForm {
 public:
  explicit TRyhmaOppLasnaolotForm(TComponent* AOwner = nullptr);
  ~TRyhmaOppLasnaolotForm() override;

  TPanel* YlaPaneeli = nullptr;
  TSpeedButton* Edellinen = nullptr;
  TSpeedButton* Seuraava = nullptr;
  TNumComboBox* NimiCombo = nullptr;
  TPanel* TyoPaneeli = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TCheckBox* MyosSijoittamattomat = nullptr;
  TButton* TallennaJaSulje = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Sulje = nullptr;
  TActionList* Actions = nullptr;
  TAction* Save = nullptr;
  TAction* SaveAndExit = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* ToiminnotMenu = nullptr;
  TMenuItem* TallennaMenu = nullptr;
  TMenuItem* TallennaJaSuljeMenu = nullptr;
  TMenuItem* SuljeMenu = nullptr;
  TMenuItem* AsetuksetMenu = nullptr;
  TMenuItem* NaytaKurssiMenu = nullptr;
  TMenuItem* LisatoiminnotMenu = nullptr;
  TMenuItem* KopioiKaikkiMenu = nullptr;
  TMenuItem* KopioiMenu = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TRyhma* Ryhma() const { return FRyhma; }
  void SetRyhma(TRyhma* Value);
  TOppilas* Oppilas() const { return FOppilas; }
  void SetOppilas(TOppilas* Value);
  TCustomForm* ParentForm() const { return PopupParent(); }
  void SetParentForm(TCustomForm* Value);
  // Detaches the window from its parent: it frees itself when closed.
  TCustomForm* ChangeParentForm();
  // The opener's field that holds the window: a window that frees itself
  // empties it, so that the opener never reaches a freed window.
  void SetHaltija(TForm** Value) { FHaltija = Value; }
  void Paivita(bool Uusi);

  TValitsePalkitLasnaoloTiedotCtrl* Lista() const { return FLista; }
  // The row bars and, parallel, the group each was collected for.
  TSafeTList* Palkit() const { return FPalkit.get(); }
  TSafeTList* Ryhmat() const { return FRyhmat.get(); }
  // The bar behind a row (nullptr when none).
  TPalkki* RivinPalkki(int Rivi) const;
  // Whether the student attends the bar.
  bool Lasna(TPalkki* Palkki) const;

  // The question before leaving pending changes; its result (0 when none
  // was asked).
  int KysyTallennetaanko(int Napit);
  void TallennaClick(TObject* Sender);
  void TallennaJaSuljeClick(TObject* Sender);
  void SuljeClick(TObject* Sender);
  void SaveExecute(TObject* Sender);
  void EdellinenClick(TObject* Sender);
  void SeuraavaClick(TObject* Sender);
  void NimiComboChange(TObject* Sender);
  void KopioiMenuClick(TObject* Sender);
  void MenuOpening(TMenuItem* Menu);
  // The grid's click: the save buttons follow the pending differences.
  void TarkistaMuutokset(TObject* Sender);
  bool ValintaSallittu() const { return FValintaSallittu; }

 private:
  TForm** FHaltija = nullptr;

  void FormShow();
  void FormClose(TCloseAction& Action);
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);
  void KeraaPalkit();
  void TaytaOppilaat();
  void ValitseOppilaanTunnit();
  bool Eroja() const;
  void TallennaLasnaolot(TOppilas* Opp);
  void TarjoaPoisto(TOppilas* Opp);
  void Kopioi(TSafeTList* Kohteet);
  void AsetaNapit(bool Paalla);

  std::unique_ptr<TUpdateOlio> FUpdateOlioHolder;
  TUpdateOlio* FUpdateOlio = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TRyhma> FRyhma;
  TVakriViite<TOppilas> FOppilas;
  TValitsePalkitLasnaoloTiedotCtrl* FLista = nullptr;
  std::unique_ptr<TSafeTList> FPalkit;
  std::unique_ptr<TSafeTList> FRyhmat;
  uint32_t FRyhmaIdx = 0;
  int32_t FOppilasIdx = 0;
  // The rows (bar and group) by index over a change round: the round may
  // free the objects the lists point to.
  std::vector<std::pair<uint32_t, uint32_t>> FRivitIdx;
  bool FInitDone = false;
  bool FValintaSallittu = false;
};

// Opens or re-targets the window in Lomake (the opener's field); Uusi
// leaves an open window on its own and makes a new one.
void AvaaOppilasLasnaolot(TForm*& Lomake, TVakriKoulu* Koulu, TRyhma* Ryhma, TOppilas* Oppilas, bool Uusi);
// A window of its own, shown modally; its modal result.
int AvaaOppilasLasnaolotModaali(TVakriKoulu* Koulu, TRyhma* Ryhma, TOppilas* Oppilas);
// The settings the windows share while the program runs (unplaced lessons
// shown, lessons of every group of the course shown).
bool& LasnaolotMyosSijoittamattomat();
bool& LasnaolotNaytaKurssi();
