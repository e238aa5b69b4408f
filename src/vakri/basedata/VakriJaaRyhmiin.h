// The divide-into-groups window ("Ryhmäjako"): the choosers of a course on
// the left, one tab per group of the course on the right. Students move
// into the active group, out of it or into another group; groups can be
// added and empty groups deleted. Every change is one command to the
// timetabling server; the pages are rebuilt from the change feed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "record/kentat.h"
#include "vakri/model/VakriViite.h"

class TBitBtn;
class TButton;
class TLabel;
class TMainMenu;
class TMenuItem;
class TNaytaRyhmanOppTiedotCtrl;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSafeTList;
class TSpeechBubbleControl;
class TSplitter;
class TTabSheet;
class TUpdateOlio;
class TKurssi;
class TRyhma;
class TVakriBaseClass;
class TVakriKoulu;

// One page: the course's choosers or one group's students.
class TSivuCtrl : public TObject {
 public:
  explicit TSivuCtrl(TVakriKoulu* Koulu);
  ~TSivuCtrl() override;
  void LuoTabi(const QString& Nimi, TPageControl* PC, TForm* Formi);
  void SetPaallekkaisyys(TSafeTList* Palkit, int ValLkm);

  TVakriKoulu* Koulu() const { return FKoulu; }
  TVakriBaseClass* Olio() const { return FOlio; }
  void SetOlio(TVakriBaseClass* Value) { FOlio = Value; }
  bool IsRyhma() const { return FIsRyhma; }
  void SetIsRyhma(bool Value) { FIsRyhma = Value; }
  TNaytaRyhmanOppTiedotCtrl* ListaCtrl() const { return FListaCtrl; }
  TTabSheet* Tabi() const { return FTab; }
  TRyhma* Ryhma() const;

 private:
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TVakriBaseClass> FOlio;
  bool FIsRyhma = false;
  TNaytaRyhmanOppTiedotCtrl* FListaCtrl = nullptr;
  TTabSheet* FTab = nullptr;
  // The column-header menu of the grid; freed after the sheet.
  std::unique_ptr<TPopupMenu> FSarakeMenu;
};

class TJaaRyhmiinForm : public TForm {
 public:
  explicit TJaaRyhmiinForm(TComponent* AOwner = nullptr);
  ~TJaaRyhmiinForm() override;

  TPanel* BottomPanel = nullptr;
  TButton* btnSulje = nullptr;
  TButton* btnUusiRyhma = nullptr;
  TButton* btnPoistaRyhma = nullptr;
  TPanel* TopPanel = nullptr;
  TPanel* VasenPanel = nullptr;
  TPanel* MidPanel = nullptr;
  TBitBtn* btnRyhmaan = nullptr;
  TBitBtn* btnRyhmasta = nullptr;
  TPageControl* SijCtrl = nullptr;
  TPageControl* TabCtrl = nullptr;
  TPanel* OhjePanel = nullptr;
  TPanel* SelkarHakuPanel = nullptr;
  TLabel* SelkarHakuLbl = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuSulje = nullptr;
  TMenuItem* MenuLisaToiminnot = nullptr;
  TMenuItem* MenuUusiRyhma = nullptr;
  TMenuItem* MenuPoistaRyhma = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TKurssi* Kurssi() const { return FKurssi; }
  void SetKurssi(TKurssi* Value);
  void ValitseSivu(TRyhma* Ryhma);

  // Pages: 0 the course, 1.. the groups in tab order.
  int SivuCount() const;
  TSivuCtrl* Sivu(int Index) const;
  TSivuCtrl* AktSivu() const { return FAktSivu; }
  TSivuCtrl* KurSivu() const { return FKurSivu; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }
  // Per student, the registry period of the course choice (this showing).
  const TPikaHakuOsumat& SelkarValinnanJakso() const { return FSelkarValinnanJakso; }
  // The registry's record periods of the course's students (a test stands
  // in for the registry query here); unset, the query runs.
  std::function<TPikaHakuOsumat(TKurssi* Kurssi)> OnHaeValinnanJaksot;
  TForm* OppLasnaolotForm() const { return FOppLasnaolotForm; }

  void TabCtrlChange(TObject* Sender);
  void AsetaNapit(TObject* Sender = nullptr);
  void RyhmaBtnClick(TObject* Sender);
  void SiirtoClick(TObject* Sender);
  // The menu's items follow the buttons' enabled states.
  void MenuLisaToiminnotClick(TObject* Sender);
  void btnUusiRyhmaClick(TObject* Sender);
  void btnPoistaRyhmaClick(TObject* Sender);
  void btnSuljeClick(TObject* Sender);
  // The column chooser of the course grid (from any grid's header menu).
  void ValitseSarakkeetMenuClick(TObject* Sender);
  void PaivitaSivut();
  void FormResize();

 private:
  void FormShow();
  void FormClose(TCloseAction& Action);
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);
  TSivuCtrl* LuoSivu(const QString& Nimi, TVakriBaseClass* Olio, TPageControl* PC, int Nro);
  void AsetaSarakkeet();
  void AvaaLasnaolot(TObject* Sender);
  void PaivitaLasnaolot();
  QByteArray KurssinRyhmat() const;
  void HaeValinnanJaksot();
  // The server refused the last command: its reason is told.
  void Hylatty();

  TVakriViite<TKurssi> FKurssi;
  uint32_t FKurssiIdx = 0;  // across an import
  TVakriKoulu* FKoulu = nullptr;
  std::vector<std::unique_ptr<TSivuCtrl>> FCtrlList;
  QByteArray FTempKurRyhmat;
  TUpdateOlio* FUpdate = nullptr;
  TSivuCtrl* FAktSivu = nullptr;
  TSivuCtrl* FKurSivu = nullptr;
  TSplitter* FSplitter = nullptr;
  bool FInitDone = false;
  TSpeechBubbleControl* FOhje = nullptr;
  TForm* FOppLasnaolotForm = nullptr;
  std::unique_ptr<TSafeTList> FAktPalkit;
  TPikaHakuOsumat FSelkarValinnanJakso;
  bool FSelkarValinnanJaksoInitDone = false;
};
