// The group-size levelling of course trays: the planner builds a chain of
// moves between groups of one course sitting in different tray bars, the
// window finds the students who can make every move of the chain and sends
// the moves for the chosen ones at once.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TListView;
class TMainMenu;
class TMenuItem;
class TNumListBox;
class TPanel;
class TPopupMenu;
class TSafeStringList;
class TSafeTList;
class TSplitter;
class TTarjotinHaku;
class TTarjotinItem;
class TTarjotinTasoitusCtrl;
class TTarjotinValintaCtrl;
class TUpdateOlio;
class TPalkkiKetju;

// One move of the chain: from a group's bar to a bar of another group of
// the same course. The bars are found again in the school on every ask.
class TTarjotinSaanto : public TObject {
 public:
  TVakriKoulu* Koulu = nullptr;
  uint32_t SourceIdx = 0;
  uint32_t DestIdx = 0;

  TPalkki* Source() const;
  TPalkki* Dest() const;
  TPalkki* SourceKetju() const;
  TPalkki* DestKetju() const;
  TTarjotin* SourceTarjotin() const;
  TTarjotin* DestTarjotin() const;
};

class TTarjotinTasoitaForm : public TForm {
 public:
  explicit TTarjotinTasoitaForm(TComponent* AOwner = nullptr);
  ~TTarjotinTasoitaForm() override;

  // ---- controls
  TPanel* ToimintoPanel = nullptr;
  TPanel* SiirtoKetjuPanel = nullptr;
  TLabel* SiirtoSaannotLabel = nullptr;
  TListView* SiirtoSaannot = nullptr;
  TButton* Peruuta = nullptr;
  TButton* Tyhjenna = nullptr;
  TPanel* OppilaatPanel = nullptr;
  TLabel* OppListalabel = nullptr;
  TLabel* Lukumaarat = nullptr;
  TNumListBox* OppLista = nullptr;
  TCheckBox* NaytaValinnat = nullptr;
  TButton* Siirra = nullptr;
  TPanel* RyhmakootPanel = nullptr;
  TGroupBox* RyhmakootGroup = nullptr;
  TLabel* MinLabel = nullptr;
  TLabel* MaxLabel = nullptr;
  TEdit* MinKoko = nullptr;
  TEdit* MaxKoko = nullptr;
  TPanel* TarjotinPanel = nullptr;
  TPanel* TarjottimetPanel = nullptr;
  TPanel* RajausPaneeli = nullptr;
  TLabel* FilterEditTxt = nullptr;
  TLabel* NotFilterEditTxt = nullptr;
  TEdit* FilterEdit = nullptr;
  TEdit* NotFilterEdit = nullptr;
  TButton* TeeRajaus = nullptr;
  TSplitter* Splitter1 = nullptr;
  TSplitter* Splitter2 = nullptr;
  TPopupMenu* FPopupMenu = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuSulje = nullptr;
  TMenuItem* MenuNayta = nullptr;
  TMenuItem* MenuNaytaOpe = nullptr;
  TMenuItem* MenuNaytaKoko = nullptr;
  TMenuItem* MenuNaytaTaulukkona = nullptr;
  TMenuItem* MenuTulosteet = nullptr;
  TMenuItem* MenuTulostaTarjotin = nullptr;

  // ---- properties
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* Value);
  // The tray bar chains on the surface (the query's; not owned).
  const std::vector<TPalkkiKetju*>& Ketjut() const { return FKetjut; }
  TTarjotinHaku* TarjotinHaku() const { return FTarjotinHaku; }
  void SetTarjotinHaku(TTarjotinHaku* Value);
  TKestoMoodi KestoMode() const;
  void SetKestoMode(TKestoMoodi Value);
  void SetValittuTarjotin(TTarjotin* Tarjotin);

  TTarjotinTasoitusCtrl* TarjotinCtrl() const { return FTarjotinCtrl; }
  TTarjotinValintaCtrl* TarjottimetCtrl() const { return FTarjottimetCtrl; }
  int SaantoCount() const { return static_cast<int>(FSaannot.size()); }
  TTarjotinSaanto* Saanto(int Index) const { return FSaannot[static_cast<size_t>(Index)].get(); }
  TSafeTList* KetjuOppilaat() const { return FKetjuOppilaat.get(); }
  uint32_t AlkuPalkki() const { return FAlkuPalkki; }
  uint32_t ViimPalkki() const { return FViimPalkki; }
  bool Suljettu() const { return FViimPalkki != 0 && FAlkuPalkki == FViimPalkki; }
  int32_t HighLightOpp() const { return FHighLightOpp; }
  int32_t RyhmaMin() const { return FRyhmaMin; }
  int32_t RyhmaMax() const { return FRyhmaMax; }
  // The candidate target items of the selected item.
  const std::vector<TTarjotinItem*>& PopupItems() const { return FPopupItems; }
  TMenuItem* PopupLisaaKetjuun() const { return FPopupLisaaKetjuun; }
  TMenuItem* PopupNaytaOpp() const { return FPopupNaytaOpp; }
  TMenuItem* PopupOminaisuudet() const { return FpopupOminaisuudet; }
  TMenuItem* PopupPiilota() const { return FPopupPiilota; }
  TMenuItem* PopupPiilotaKaikki() const { return FPopupPiilotaKaikki; }
  // The surface's item of a bar, nullptr when not shown.
  TTarjotinItem* ItemOf(const TPalkki* Palkki) const;

  // ---- the chain
  bool SiirtoSallittu(TTarjotinItem* Source, TTarjotinItem* Target) const;
  void LisaaSiirtoSaanto(TPalkki* Source, TPalkki* Dest, bool Recompute);
  void LaskeKetjunOpiskelijat();
  void TaytaOpiskelijat();
  bool TarkistaSiirtoketju();

  // ---- handlers (public so that the tests drive them as the user does)
  void FormShow();
  void TarjottimetClick(TObject* Sender);
  void RakennaTarjotin();
  void Varita(TObject* Sender = nullptr);
  void TarjotinSelectItem(TObject* Sender);
  void TarjotinMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void TarjotinDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void TarjotinDragDrop(TObject* Sender, TObject* Source, int X, int Y);
  void PopupMenuPopup(TObject* Sender);
  void PopupLisaaClick(TObject* Sender);
  void OppListaClick(TObject* Sender);
  void SiirraClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);
  void TyhjennaClick(TObject* Sender);
  void TeeRajausClick(TObject* Sender);
  void MenuNaytaClick(TObject* Sender);
  void MenuTulosteetClick(TObject* Sender);
  void MenuTulostaTarjotinClick(TObject* Sender);
  void LueRajat();
  void TallennaRajat();
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void LuoKontrollit();
  void IrrotaEditori();
  void AsetteleRajaus();
  void TaytaTarjottimet(const std::vector<uint32_t>* Valitut = nullptr);
  void HaeTarjottimet();
  void PaivitaLukumaarat();
  void PaivitaPainikkeet();
  void TaytaEhdokkaat();
  void TyhjennaKetju();
  // Tells that the chain broke and empties it.
  void KatkaiseKetju();
  std::vector<TTarjotin*> ValitutTarjottimet() const;
  bool SopiiFilttereihin(const QString& Teksti, bool& Osuma) const;
  void OppListaDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void RajaEditKeyPress(TObject* Sender, QChar& Key);
  void RajaEditKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void FilterKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void PopupPiilotaClick(TObject* Sender);
  void PopupNaytaOppClick(TObject* Sender);
  void PopupOminaisuudetClick(TObject* Sender);
  QByteArray SaannotBuf() const;
  // Sends the transfer of Oppilaat along the rules; on a refusal the moves
  // made are undone and the user is told.
  bool LahetaSiirrot(const QByteArray& Oppilaat);

  TUpdateOlio* FUpdateOlio = nullptr;
  TTarjotinValintaCtrl* FTarjottimetCtrl = nullptr;
  TTarjotinTasoitusCtrl* FTarjotinCtrl = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  std::vector<TPalkkiKetju*> FKetjut;
  TVakriViite<TJaksoJarj> FJaksoJarj;
  TTarjotinHaku* FTarjotinHaku = nullptr;
  std::vector<std::unique_ptr<TTarjotinSaanto>> FSaannot;
  std::unique_ptr<TSafeTList> FKetjuOppilaat;
  std::unique_ptr<TSafeTList> FTarjotinLista;
  uint32_t FAlkuPalkki = 0;
  uint32_t FViimPalkki = 0;
  int32_t FHighLightOpp = -1;
  std::vector<TTarjotinItem*> FPopupItems;
  TMenuItem* FPopupLisaaKetjuun = nullptr;
  TMenuItem* FPopupNaytaOpp = nullptr;
  TMenuItem* FpopupOminaisuudet = nullptr;
  TMenuItem* FPopupPiilota = nullptr;
  TMenuItem* FPopupPiilotaKaikki = nullptr;
  QByteArray FTempSaannot;
  QByteArray FTempOppilaat;
  std::vector<uint32_t> FTempTarjottimet;
  int32_t FTempHighLightOpp = -1;
  uint32_t FTempSelected = 0;
  std::unique_ptr<TSafeStringList> FFiltterit;
  std::unique_ptr<TSafeStringList> FNotFiltterit;
  int32_t FRyhmaMin = 0;
  int32_t FRyhmaMax = 0;
  bool FNaytetty = false;
};

// Opens the levelling window non-modally over Kutsuja for the school, its
// period system, the tray to check first and the duration mode; the
// window frees itself when closed.
TTarjotinTasoitaForm* AvaaTarjotinTasoitus(TCustomForm* Kutsuja, TVakriKoulu* Koulu, TJaksoJarj* JaksoJarj,
                                          TTarjotin* Tarjotin, TKestoMoodi KestoMode);
