// The base of the grids that list the timetabling objects of one kind: the
// objects it may show, the shared column catalogue, the menu commands that
// the subclasses pick and the commands that send one request themselves
// (deletion, check flags, registry card numbers).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"

class TKanta;
class TMenuItem;
class TRyhma;
class TForm;
class TVakriBaseClass;
class TVakriSelkarHaku;
class TJakso;
class TResTiedotCtrl;

// The owner words a refused deletion; it gets the object type.
using TResErrorMsgEvent = std::function<void(int PerusTyyppi)>;

class TResTiedotCtrl : public TCustomRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TResTiedotCtrl)
  explicit TResTiedotCtrl(TComponent* AOwner = nullptr);
  ~TResTiedotCtrl() override;

  // ---- virtual operations of the entity grids
  virtual TRyhma* AktiivinenRyhma() { return nullptr; }
  virtual TObject* YksiValittu() { return nullptr; }
  virtual void MuutaLaskutunnisteet(TObject* Sender);
  // The deletion question: true for Yes.
  virtual bool PoistaValitut(const QString& Teksti);
  // Billing-code parts shown: 2 cost centre, 4/8/16 codes 1-3, 32 account.
  virtual uint8_t LaskutunnisteOsat() { return 0; }
  // The billing parts whose columns the grid shows, by their column numbers
  // (-1 for a part the grid has not): 2 cost centre, 4, 8 and 16 codes 1-3,
  // 32 account number.
  uint8_t NaytetytLaskuOsat(int Kp, int T1, int T2, int T3 = -1, int Tili = -1) const;
  virtual void CreateSarakkeet(const QString& Nakyvat);

  // ---- overrides of the grid
  void SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  void HandleListaKeyDown() override;
  void MenuPopup(TObject* Sender) override;
  TSafeStringList* ValittavatSarakkeet(const QString& Naytettavat) override;

  // ---- properties
  uint8_t PerusTyyppi() const { return FPerusTyyppi; }
  void SetPerusTyyppi(uint8_t Value) { FPerusTyyppi = Value; }
  TKanta* SelkarKanta() const { return FSelkarKanta; }
  void SetSelkarKanta(TKanta* Value) { FSelkarKanta = Value; }
  TKanta* ArvKanta() const { return FArvKanta; }
  void SetArvKanta(TKanta* Value) { FArvKanta = Value; }
  TSafeTList* NakyvaLista() const { return FNakyvaLista.get(); }
  // The same objects in the same order (and rows shown): only re-sorts;
  // otherwise copies the list and rebuilds the rows.
  void SetNakyvaLista(const TSafeTList* Lista);
  bool VainNimiSarakkeet() const { return FVainNimiSarakkeet; }
  void SetVainNimiSarakkeet(bool Value) { FVainNimiSarakkeet = Value; }
  // The switch on, a registry session, a register and the right to search it.
  bool SelkarHakuEnabled() const;
  void SetSelkarHakuEnabled(bool Value) { FSelkarHakuEnabled = Value; }
  bool SingleVal() const { return ValitutOliot()->Count() == 1; }
  void EnabledPopUpMenu(bool OnOff);

  // The registry search narrowing NakyvaLista: its query (empty without
  // one), readable form and the searched register when not the grid's.
  QString SelkarHaku() const;
  QString SelkarHakuAsText() const;
  QString SelkarHakuTarkenne() const;
  TVakriSelkarHaku* VakriSelkarHaku() const { return FVakriSelkarHaku.get(); }
  // Clears the registry search and rebuilds the rows from NakyvaLista.
  void TyhjaaHaku();
  // Refreshes the menu and runs limit-by-registry-search when it is offered.
  void HaeZuzoderuzid();
  // Limit-by-registry-search, or "Tyhjää haku" when sent by its item.
  void SelkarHakuClick(TObject* Sender);

  // ---- commands
  void PoistaOlioita();
  void PoistaClick(TObject* Sender);
  void CheckClick(TObject* Sender);
  void MuutaKorttiNroClick(TObject* Sender);
  void AvaaSijoitteluClick(TObject* Sender);
  void AvaaRyhmittelyClick(TObject* Sender);
  void VaihdaKouluClick(TObject* Sender);
  void AvaaLaskutunnistePicker(TObject* Sender);
  // A new period system of assessment times, or nullptr (the dialog of the
  // periods folder, through the services).
  TJaksoJarj* LuoUusiJJarj();

  // The selected objects' indices, 32-bit little-endian in selection
  // order; objects of index 0 are left out.
  QByteArray ValitutIdxBuf() const;
  // The registry card number(s) of a resource, group or course as text.
  static QString SelkarKorttiNroTeksti(TObject* Olio);

  // ---- related windows
  void KaikkiPalkitClick(TObject* Sender);
  void OppLasnaolotClick(TObject* Sender);
  void TALajitClick(TObject* Sender);
  void LisaaMuutaTyotaClick(TObject* Sender);
  void AvaaSelkarRekClick(TObject* Sender);
  // Bound to the grid's OnClick: the open windows follow the clicked row.
  void PaivitaLapsiIkkunat(TObject* Sender);
  TForm* KaikkiPalkitForm() const { return FKaikkiPalkitForm; }
  TForm* OppLasnaolotForm() const { return FOppLasnaolotForm; }
  TForm* LisaaMuutaTyotaForm() const { return FLisaaMuutaTyotaForm; }
  TForm* TALajitForm() const { return FTALajitForm; }

  // ---- menu builders for the subclasses
  void LuoPoistaMenu(const QString& Caption = QString());
  void LuoMuutaVariMenu();
  void LuoMuutaKorttiNroMenu();
  void LuoAvaaSelkarMenut(const QString& Caption = QString());
  void LuoNaytaMenut();
  void LuoLaskutunnisteMenu();
  void LuoVaihdaKouluMenu();
  void LuoSelkarHakuMenut();
  void LuoLisaaMuutaTyotaMenu();
  void LuoKaikkiPalkitMenu();
  void LuoOppLasnaolotMenu();

  TMenuItem* PoistaMenu() const { return FPoistaMenu; }
  TMenuItem* MuutaVariMenu() const { return FMuutaVariMenu; }
  TMenuItem* MuutaSelkarKorttiNroMenu() const { return FMuutaSelkarKorttiNroMenu; }
  TMenuItem* AvaaSelkarRek() const { return FAvaaSelkarRek; }
  TMenuItem* MuutaLaskutunniste() const { return FMuutaLaskutunniste; }
  TMenuItem* HaeZuzoderuzidMenu() const { return FHaeZuzoderuzidMenu; }
  TMenuItem* TyhjaaHakuMenu() const { return FTyhjaaHakuMenu; }
  TMenuItem* AvaaSijMenu() const { return FAvaaSijMenu; }
  TMenuItem* AvaaRyhMenu() const { return FAvaaRyhMenu; }
  TMenuItem* VaihdaKouluMenu() const { return FVaihdaKouluMenu; }
  TMenuItem* AvaaSelkarArvRek() const { return FAvaaSelkarArvRek; }
  TMenuItem* LisaaMuutaTyotaMenu() const { return FLisaaMuutaTyotaMenu; }
  TMenuItem* AvaaKaikkiPalkitMenu() const { return FAvaaKaikkiPalkitMenu; }
  TMenuItem* AvaaOppLasnaolotMenu() const { return FAvaaOppLasnaolotMenu; }

  // ---- events
  TNotifyEvent OnMenuValinta;
  TNotifyEvent OnSelkarHaku;
  TNotifyEvent OnVaihdaKoulu;
  TNotifyEvent OnAvaaKaikkiPalkit;
  TNotifyEvent OnAvaaOppLasnaolot;
  TResErrorMsgEvent OnShowErrorMessage;

 protected:
  // A command's request was refused: after the pushed changes were applied
  // the user hears it once, in the server's words when it gave any.
  static void IlmoitaHylatty(const QByteArray& Vastaus);
  // Sends a request through Laheta, applies the pushed changes and tells a
  // refusal once; true when the server answered "ok".
  static bool LahetaJaPaivita(const std::function<bool()>& Laheta);
  // Column building helper of the subclasses: adds the column when the
  // school shows its number (the stored width when above 0, else Oletus).
  TRyhSarake* LisaaSarake(TRyhSarake* Sarake, int Nro, const QString& Caption, int Oletus,
                          const QString& Hint = QString());
  // The width of a column the school keeps no width for: the default
  // (96-dpi pixels), scaled.
  int OletusSarakeWidth(const QString& Caption, int Oletus);
  void RakennaRivit();
  TMenuItem* UusiMenu(const QString& Caption, TNotifyEvent OnClick, bool Enabled = true);
  void UusiViiva();

 private:
  void AvaaAikatauluIkkuna(bool Sijoittelu);
  uint8_t FPerusTyyppi = 0;
  TKanta* FSelkarKanta = nullptr;
  TKanta* FArvKanta = nullptr;
  std::unique_ptr<TSafeTList> FNakyvaLista;
  bool FSelkarHakuEnabled = true;
  bool FVainNimiSarakkeet = false;
  TMenuItem* FPoistaMenu = nullptr;
  TMenuItem* FAvaaSelkarRek = nullptr;
  TMenuItem* FAvaaSelkarArvRek = nullptr;
  TMenuItem* FMuutaLaskutunniste = nullptr;
  TMenuItem* FHaeZuzoderuzidMenu = nullptr;
  TMenuItem* FMuutaVariMenu = nullptr;
  TMenuItem* FMuutaSelkarKorttiNroMenu = nullptr;
  TMenuItem* FTyhjaaHakuMenu = nullptr;
  TMenuItem* FAvaaSijMenu = nullptr;
  TMenuItem* FAvaaRyhMenu = nullptr;
  TMenuItem* FVaihdaKouluMenu = nullptr;
  TMenuItem* FLisaaMuutaTyotaMenu = nullptr;
  TMenuItem* FAvaaKaikkiPalkitMenu = nullptr;
  TMenuItem* FAvaaOppLasnaolotMenu = nullptr;
  TForm* FKaikkiPalkitForm = nullptr;
  TForm* FOppLasnaolotForm = nullptr;
  TForm* FLisaaMuutaTyotaForm = nullptr;
  TForm* FTALajitForm = nullptr;
  std::unique_ptr<TVakriSelkarHaku> FVakriSelkarHaku;
};
