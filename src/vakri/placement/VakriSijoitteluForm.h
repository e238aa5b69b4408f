// The placement window: one object's timetable of a period in the
// placement grid, with the lists of what is still to place, the
// reservation types and the placements that lack a resource below it, the
// period selector above it, and the commands that place, move and stretch
// lessons through the timetabling server.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vakri/model/VakriBaseFwd.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TBitBtn;
class TButton;
class TComboBox;
class TCustomPalkkiLista;
class TCustomSijoitusOlio;
class TInfoCtrl;
class TJakso;
class TJaksoJarj;
class TJaksoValintaCtrl;
class TMenuItem;
class TMessageList;
class TPanel;
class TPopupMenu;
class TSafeTList;
class TSijCtrl;
class TSijGrid;
class TSijoitteluInfoPanel;
class TSijLukkariMaalaus;
class TKiertoTuntiPositio;
class TOpettajanTyomaaratHaku;
class TSijTyhjatResHaku;
class TSijVaikeusHaku;
class TSijoitusTyyppi;
class TSpeedButton;
class TSplitter;
class TTabControl;
class TTyhjatResLista;
class TUpdateOlio;
class TValitsePalkitDlg;
class TVarausLista;
class TVakriBaseClass;
class TVakriHaku;

class TSijForm : public TVakriIkkuna {
 public:
  explicit TSijForm(TComponent* AOwner = nullptr);
  ~TSijForm() override;

  void ReleaseSubForms() override;
  // The window opens maximised on a desktop narrower than 1025 pixels or
  // not taller than 768.
  static bool AvataanSuurennettuna(int TyopoydanLeveys, int TyopoydanKorkeus);
  // The counterparts in Koulu of the period and the object this window
  // shows, as object indices of Koulu (0 when Koulu has none).
  uint32_t FindJakso(TVakriKoulu* Koulu) const;
  uint32_t FindNaytettava(TVakriKoulu* Koulu, TPalkki* Palkki) const;

  // Preselects the bars whose 4-byte object indices stand in Oliot.
  void SetValitutOliot(const QByteArray& Oliot);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }
  // A mini-timetables window of this window's school is open.
  bool IsMiniRuutuOpen() const;
  void ChangeMiniRuutuState(bool State);

  // ---- controls
  TSijCtrl* Sijoittelu() const { return FSijoittelu; }
  TCustomPalkkiLista* PalkkiLista() const { return FPalkkiLista; }
  TVarausLista* VarausLista() const { return FVarausLista; }
  TTyhjatResLista* TyhjatResLista() const { return FTyhjatResLista; }
  TJaksoValintaCtrl* JaksoVal() const { return FJaksoVal; }
  TInfoCtrl* InfoArea() const { return FInfoArea; }
  TSijoitteluInfoPanel* SijInfoPanel() const { return FSijInfoPanel.get(); }
  TComboBox* NimiCombo = nullptr;
  TComboBox* LajiCombo = nullptr;
  TBitBtn* Edellinen = nullptr;
  TBitBtn* Seuraava = nullptr;
  TButton* Hae = nullptr;
  TPanel *YlaPanel = nullptr, *NimiPanel = nullptr, *HaePanel = nullptr, *GridTausta = nullptr, *AlaPanel = nullptr,
         *InfoPanel = nullptr, *ResPuuttuuPanel = nullptr;
  TSplitter* YlaSplitter = nullptr;
  // Between the lists and the info panel; hidden with the panel.
  TSplitter* InfoSplitter = nullptr;
  TTabControl* GridTab = nullptr;
  TTabControl* SijTabi = nullptr;
  TSpeedButton *OpePuuttuu = nullptr, *HnePuuttuu = nullptr, *OpeHnePuuttuu = nullptr, *AvaaMini = nullptr;
  // Menu items the window reads (the others are found by name).
  TMenuItem *ToiminnotMenu = nullptr, *Lisatoiminnot = nullptr, *PopupMassaToiminnot = nullptr,
            *PopupMuokkaa = nullptr, *PopupLukitse = nullptr, *PopupTyhjenna = nullptr, *Nayta = nullptr,
            *AsetuksetMainMenu = nullptr;
  TMenuItem *Mahdollisuudet = nullptr, *MahdollisuudetTop = nullptr, *MahdollisuudetVainValittu = nullptr,
            *SijMahdollisuudet = nullptr, *NaytaOpe = nullptr, *NaytaHuone = nullptr, *NaytaHenkilot = nullptr,
            *NaytaMuuRes = nullptr, *NaytaLk = nullptr, *VainOma = nullptr, *NaytaJarjNro = nullptr,
            *NaytaAlaPaneeli = nullptr, *NaytaInfoPaneeli = nullptr;
  TMenuItem *MenuPaallEi = nullptr, *MenuPaallKysy = nullptr, *VakriPaallekkaisyydet = nullptr,
            *PiilotaMuutJJarj = nullptr, *PiilotaTuntikaavio = nullptr, *VakriSamaJakso = nullptr,
            *SijoitusMoodi = nullptr, *NaytaPaallekkaisyydet = nullptr, *PiilotaMuutKoulut = nullptr,
            *MenuResVari = nullptr, *Tayttoaste = nullptr, *PopUpVaraus = nullptr, *KestoVvt = nullptr,
            *KestoTuokio = nullptr, *KestoTunnit = nullptr;
  std::array<TMenuItem*, 6> Tarkkuudet{};
  TPopupMenu* LukkariPopup = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* MuutaNimiFormat = nullptr;

  // The mass-operation windows: delete, lock and unlock, edit.
  TValitsePalkitDlg* PoistaMassanaFormi() const { return FPoistaMassanaFormi; }
  TValitsePalkitDlg* LukitseMassanaFormi() const { return FLukitseMassanaFormi; }
  TValitsePalkitDlg* MuokkaaMassanaFormi() const { return FMuokkaaMassanaFormi; }
  void PopupMassaToiminnotClick(TObject* Sender);
  void PopupMuokkaaMassanaClick(TObject* Sender);
  // The duration mode of the Kesto menu.
  TKestoMoodi ValittuKestoMoodi() const;
  void LukkariPopupPopup();
  // Tells a window menu what this window shows.
  void IkkunatMenuNaytettava(TObject* Sender);

  // The shown teacher's workload, held on the reservation tab.
  TOpettajanTyomaaratHaku* TyomaaratHaku() const { return FTyomaaratHaku; }
  uint32_t TyhjatResTyyppi() const { return FTyhjatResTyyppi; }
  void SetTyhjatResTyyppi(uint32_t Value);

  // ---- views and keeping in step
  void LajiComboClick(TObject* Sender);
  void TaytaNimiCombo(TVakriBaseClass* Olio, bool Nollaa);
  void NimiComboClick(TObject* Sender);
  void EdellinenClick(TObject* Sender);
  void SeuraavaClick(TObject* Sender);
  void OpenFromMini(TVakriBaseClass* Avattava);
  void PaivitaListat(TObject* Sender);
  void PaivitaHaut();
  // The placement summary of the info area.
  void PaivitaInfoPaneeli();
  void TaytaPalkkiLista();
  void PaivitaVarausLista();
  void TaytaTyhjatResLista();
  void AsetaListojenJakso(TJakso* Jakso);
  void SijTabiChanging(TObject* Sender, bool& AllowChange);
  void SijTabiChange(TObject* Sender);
  // The hint of the tab under the mouse.
  void SijTabiMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PaivitaGridTabit();
  void AsetaSijMoodi();
  void VaihdaJakso(TJakso* UusiJakso);
  void VaihdaJaksoKaikille(TJakso* UusiJakso);
  // The period selector's previous/next and choice events.
  void JaksoValSelaa(TObject* Sender);
  void JaksoValValitse(TObject* Sender);
  void IlmoitaPaallekkaisPalkki(TPalkki* Palkki);
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);
  void TallennaValinnat();
  void PalautaValinnat();
  TJakso* SelectedJakso() const;
  // The object at the chooser's index in the kind's list.
  TVakriBaseClass* ValittuNimiOlio() const;
  TSafeTList* LajinOliot(int Laji) const;
  // The kind index of an object type (-1 for others).
  static int LajiTyypista(int32_t Tyyppi);

  // ---- view settings and navigation
  // Binds the view, settings and search commands (called once at creation).
  void SidoNakymaJaHaku();
  // The 26-character menu-settings string of the school: written after
  // every change of a saved choice, read once at the first show.
  void TallennaMenuAsetukset();
  QByteArray MenuAsetukset() const;
  void LueMenuAsetukset();
  void NaytaOpeClick(TObject* Sender);
  void NaytaHuoneClick(TObject* Sender);
  void NaytaHenkilotClick(TObject* Sender);
  void NaytaMuuResClick(TObject* Sender);
  void NaytaLkClick(TObject* Sender);
  void VainOmaClick(TObject* Sender);
  void NaytaJarjNroClick(TObject* Sender);
  void PiilotaMuutJJarjClick(TObject* Sender);
  void PiilotaMuutKoulutClick(TObject* Sender);
  void NaytaVariClick(TObject* Sender);
  void NaytaRyhmaVariClick(TObject* Sender);
  void SijoitusMoodiClick(TObject* Sender);
  void SijoitusTarkkuusClick(TObject* Sender);
  void KestoModeMenuClick(TObject* Sender);
  void VakriPaallekkaisyydetClick(TObject* Sender);
  void VakriSamaJaksoClick(TObject* Sender);
  void ShowHideInfoPaneeliClick(TObject* Sender);
  void NaytaClick(TObject* Sender);
  void AsetuksetMainMenuClick(TObject* Sender);
  void LisatoiminnotClick(TObject* Sender);
  void SovitaNimiPaneeli();
  void YlaSplitterMoved(TObject* Sender);
  void NimiComboDropDown(TObject* Sender);
  void NimiComboKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void HaeClick(TObject* Sender);
  void AloitaEtsiClick(TObject* Sender);
  void EtsiPvmClick(TObject* Sender);
  void GridTabChange(TObject* Sender);
  void PopupPalkinGridClick(TObject* Sender);
  // Sender: a period, or a menu item whose tag is a period's index (0 or
  // less: the period of the selected placement).
  void PopupPalkinJaksoClick(TObject* Sender);
  void PopupTarjottimenJaksoClick(TObject* Sender);
  void ValitseKaikkiExecute(TObject* Sender);
  void ValitseKaanteinenExecute(TObject* Sender);
  void ValitseKalenterista(TObject* Sender);
  void mnuValSarClick(TObject* Sender);
  void LuoListojenSarakkeet();
  void PuuttuuClick(TObject* Sender);
  void PopupHaeTyhjatClick(TObject* Sender);
  void TeeVarausMenu();
  TAction *ValitseKaikki = nullptr, *ValitseKaanteinen = nullptr, *AvaaHae = nullptr, *AvaaSelkarsessa = nullptr;
  // Default of the detach-to-unallocated choice; kept in the menu settings.
  bool FErotusJaksottamattomiin = false;
  int32_t FDropDowmIndex = -1;

  // ---- mini timetables and other schools
  void LuoMiniLinkit();
  void AvaaMiniClick(TObject* Sender);
  void FormActivate(TObject* Sender);
  void UusiMenuAvaaPienoisJarj(TForm*& Formi, TJakso*& Jakso, TPalkki*& PaalPalkki, bool& NaytaTuntiKaavio);
  void SuljeIkkuna(TObject* Sender);
  // The popup's change-timetable item for the placement under the mouse.
  TMenuItem* PopupVaihdaKoulu() const;
  void TeeVaihdaKouluMenu();
  void PopupVaihdaKouluClick(TObject* Sender);
  // The counterparts in EtsiKoulu of the grid's period and the shown object.
  TJakso* FindJaksoOlio(TVakriKoulu* EtsiKoulu) const;
  TVakriBaseClass* FindNaytettavaOlio(TVakriKoulu* EtsiKoulu, TPalkki* EtsiPalkki) const;

  // ---- placing
  void PalkkiListaClick(TObject* Sender);
  void VarausListaClick(TObject* Sender);
  void TyhjatResListaClick(TObject* Sender);
  void SijoitteluClick(TObject* Sender);
  void SijoitusResize(TCustomSijoitusOlio* Olio, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                      const QByteArray& GridTunnitBuf);
  void SijoitteluMouseDownMove(TObject* Sender);
  void SijoitteluBeforeMouseDown(TObject* Sender);
  void SijoitteluKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  // The grid's popup: the pressed chain becomes the selected one and the
  // popup opens at the mouse.
  void SijoitteluPopup(TObject* Sender);
  void SijoitteluAfterMouseDown(TObject* Sender);
  void SijoitaKorostukseen(TPalkki* Obj, int32_t Paiva, int32_t Alkaa, int32_t Kesto, const QByteArray& GridTunnitBuf,
                           int32_t Varaus);
  void KeskeytaSijoitus();
  // Places the bar chosen in the list at its rotating-scheme position's
  // lessons.
  void PopupSijoitaPositioonClick(TObject* Sender);
  void SijoitaPositioon(TPalkki* Palkki, TKiertoTuntiPositio* Positio);
  // The lesson-chart and student-specific steps: the dialog's answer, 7
  // when the step does not apply.
  int LiitaTuntikaavioon(TPalkki* Palkki, int32_t Paiva, const QByteArray& GridTunnitBuf);
  int SijoitaOppilaskohtaisesti(TPalkki* Palkki, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                                const QByteArray& GridTunnitBuf);
  // Deleting a course-tray bar from a resource's timetable takes the
  // resource's bars out of the tray instead.
  int IrrotaTuntikaaviosta(TPalkki* Palkki);
  // Deleting while placing per student removes the shown student from
  // the bars' chains.
  int PoistaOppilaskohtaiset(TSafeTList* Palkit);

  // ---- mouse and bar targets
  // Joins the groups of two placed bars that stand at the same time.
  void YhdistaPalkit(TPalkki* Palkki1, TPalkki* Palkki2);
  // Shows an object the bar concerns when the shown one takes no part in it.
  void NaytaPalkinKohde(TPalkki* Palkki);
  // The lists' header menu: the column chooser and hiding the lower panel.
  TPopupMenu* SarakeMenu() const { return FSarakeMenu.get(); }
  void KytkeHiiri();
  std::unique_ptr<TPopupMenu> FSarakeMenu;

  // ---- popup commands and students windows
  void SidoPopupKomennot();
  void SidoPopupTapahtumat();
  void PaivitaPopupValikko();
  void TaytaNaytaLukkariMenut();
  // The go-to-period submenu: a sub-item per period of the one chosen
  // chain when its bars lie in several.
  void TaytaPalkinJaksoMenu();
  void AvaaLukkariClick(TObject* Sender);
  void PopupPoistaClick(TObject* Sender);
  void MassaToimintoTallenna(TObject* Sender);
  void PopupSijOminaisuudetClick(TObject* Sender);
  void SijoitteluDblClick(TObject* Sender);
  void PopupOminaisuudetClick(TObject* Sender);
  void PopupOppilaatClick(TObject* Sender);
  void PopupListaOppilaatClick(TObject* Sender);
  void PopupKoulunOppilaatClick(TObject* Sender);
  void MahdollisuudetClick(TObject* Sender);
  void MahdollisuudetTopClick(TObject* Sender);
  void MahdollisuudetVainValittuClick(TObject* Sender);
  void SijMahdollisuudetClick(TObject* Sender);
  void TayttoasteClick(TObject* Sender);
  void NaytaPaallekkaisyydetClick(TObject* Sender);
  void PiilotaTuntikaavioClick(TObject* Sender);
  void ShowHidePalkkiListaClick(TObject* Sender);
  void MenuResVariClick(TObject* Sender);
  void VaritMenuClick(TObject* Sender);
  TForm* RyhmanOppilaatFormi() const { return FRyhmanOppilaatFormi; }
  TSplitter* AlaSplitter() const { return FSplitter; }
  // Asked once per window before editing a mixed selection.
  bool FHuomautaIfNotIdentical = true;
  int FSijTabHeight = 0;
  int FPalkkiListaHeight = 0;
 private:
  TMenuItem* PopupItem(const char* Nimi) const;
  void NaytaToggle(TObject* Sender);
  TForm* FRyhmanOppilaatFormi = nullptr;

 public:
  // ---- copying and lunch shifts
  void KytkeKopiointi();
  // The copy command; repeat mode when the sender is PopupToista or the
  // action Toista.
  void PopUpKopioClick(TObject* Sender);
  // The bars to copy from a period for the objects, as an index string.
  QByteArray KopioitavatSijoitukset(TJakso* Lahde, const TSafeTList* Oliot);
  void KeraaKopioinninVastaus(TJakso* Lahde, TJakso* Kohde, const QString& Vastaus);
  void NaytaKopioinninTulos();
  class TKopioiTyojarjestysForm* KopiointiFormi() const { return FKopiointiFormi; }
  TAction* Toista = nullptr;

 private:
  TKopioiTyojarjestysForm* FKopiointiFormi = nullptr;
  std::unique_ptr<class TSafeStringList> FKopioOnnistuneet;
  std::unique_ptr<class TSafeStringList> FKopioOngelmat;

 public:

  // ---- bar commands and moves
  void SidoPalkkiKomennot();
  void PopupTarjottimeenClick(TObject* Sender);
  void PopupTarjottimestaClick(TObject* Sender);
  void PopUpLukittuClick(TObject* Sender);
  void PopupYhdistaClick(TObject* Sender);
  void PopupErotaRyhClick(TObject* Sender);
  void PopupErotaLkClick(TObject* Sender);
  void PopupJaaKahteenClick(TObject* Sender);
  void PopupAvaaSelkarsessaClick(TObject* Sender);
  // The registry card numbers of the grid's selected chains (the groups'
  // grade books with ArvKirja).
  QString ValittujenKorttiNrot(bool ArvKirja) const;
  // The lunch-shifts window of a lesson with an alternative start: the
  // sender when it is a grid lesson (day 1), else the lesson under the
  // mouse.
  void PopupRuokatuntiClick(TObject* Sender);
  void PopupAlkamisAjatClick(TObject* Sender);
  // The bar list's join to a tray bar; Sender's tag is the tray bar's index.
  void YhdistaTarjottimeenListasta(TObject* Sender);
  // Tag 2/12 = the next period, 11/12 = the bar list's bar.
  void PopupSiirraToiseenClick(TObject* Sender);
  // The bars of the chains to move sorted by the overlap check in the
  // target: refused ones left out, the rest to go unplaced or placed (all
  // unplaced from the bar list), each group as an index byte string.
  void LuokitteleSiirrettavat(const std::vector<TPalkkiKetju*>& Ketjut, TJakso* Kohde, bool Listalta,
                              bool SalliTuplat, QByteArray& Sijoittamattomat, QByteArray& Sijoitetut);
  void PopUpSiirraViikoilleClick(TObject* Sender);
  // The period system the selected chains go to; null when cancelled.
  TJaksoJarj* ValitseKohdeJaksoJarj(TVakriKoulu* Koulu, TSafeTList* Ketjut, TJakso* Jakso);
  // A chain to move as the system search sees it: its placed bar's period,
  // weekday (1..7) and the dates of its placements.
  struct TSiirrettavaKetju {
    TJakso* Jakso = nullptr;
    int32_t Paiva = 0;
    TPvmArray Paivat;
  };
  // The systems that keep every chain's dates, in caption order; the
  // reasons for the refused ones go to Virheet (each once).
  static std::vector<TJaksoJarj*> SopivatJaksoJarjestelmat(TVakriKoulu* Koulu,
                                                           const std::vector<TSiirrettavaKetju>& Ketjut,
                                                           TJakso* GridJakso, TMessageList* Virheet);
  // Dates "dd.mm.yyyy" joined by ", ", a line break after every 14th.
  static QString PuuttuvatPaivatTeksti(const TPvmArray& Paivat);
  bool FSiirryJaksoonDefault = false;
  TForm* FValitseJaksoFormi = nullptr;
  // ---- printouts and export
  void TulosteetMenuClick(TObject* Sender);
  void TulostaLukkariClick(TObject* Sender);
  void TulostaSeinatauluClick(TObject* Sender);
  void TulostaTuntiTaulukkoClick(TObject* Sender);
  void TulostaTuntiListaClick(TObject* Sender);
  void TulostaRuokailijatClick(TObject* Sender);
  void TulostaTyhjatResClick(TObject* Sender);
  void TulostaPaallekkaisyydetClick(TObject* Sender);
  void TulostaVapaatClick(TObject* Sender);
  void TulostaHenkilomaaratClick(TObject* Sender);
  void TulostaOppKapasiteetitClick(TObject* Sender);
  void HtmlLukkaritClick(TObject* Sender);
  void TeeIcalMnuClick(TObject* Sender);
  // F6 to Item when it is visible (null: the first visible item); every
  // other item of the menu loses its shortcut.
  void AsetaTulostePikanappain(TMenuItem* Item);
  // The exports' folder question; true with the chosen folder.
  bool KysyTallennusPolku(bool ICalendar, QString& Kansio);
  // The menu's items may start printouts: a grid template and a period,
  // and right 3 or 17.
  bool TulosteetSallittu() const;
  TMenuItem* TulosteetMenu() const;

 private:
  void KytkeTulosteet();
  // Laji: a TSijTuloste.
  void Tulosta(int Laji, TObject* Sender);
  uint32_t TulosteVarit() const;

 protected:
  void Naytetaan() override;
  void Resize() override;

 private:
  void LuoKontrollit();
  void LuoValikot();
  void IrrotaEditori();
  void EstaSidomattomat(TMenuItem* Ylempi);
  TValitsePalkitDlg*& MassaFormi(TObject* Item);
  void EnsiNaytto();
  void LuoPalkkiLista();
  void LuoVarausListat();
  void ValmisteleSijLista(TCustomPalkkiLista* Lista);
  void VapautaHaku(TVakriHaku*& Haku);
  bool Sallittu(int Oikeus) const;
  bool ListaltaSijoitettava() const;

  QByteArray FValitutOliot;
  bool FAlustettu = false;
  std::unique_ptr<TSafeTList> FSijGridit;
  TVakriViite<TSijGrid> FGrid;
  uint32_t FGridIdx = 0;
  TSijCtrl* FSijoittelu = nullptr;
  TCustomPalkkiLista* FPalkkiLista = nullptr;
  TVarausLista* FVarausLista = nullptr;
  TTyhjatResLista* FTyhjatResLista = nullptr;
  TJaksoValintaCtrl* FJaksoVal = nullptr;
  TInfoCtrl* FInfoArea = nullptr;
  TSplitter* FSplitter = nullptr;
  std::unique_ptr<TSijoitteluInfoPanel> FSijInfoPanel;
  TUpdateOlio* FUpdateOlio = nullptr;
  uint32_t FListaValittuIdx = 0;
  int32_t FSijPaalekkaisIdx = 0;
  QByteArray FSijValitutKetjutBuf;
  std::unique_ptr<TSijLukkariMaalaus> FSijKorostus;
  int32_t FSijKorostusPva = 0;
  std::unique_ptr<TSijLukkariMaalaus> FEdSijKorostus;
  int32_t FEdSijKorostusPva = 0;
  TVakriViite<TJaksoJarj> FJaksoJarj;
  TSijVaikeusHaku* FSijoitettavatHaku = nullptr;
  TSijTyhjatResHaku* FTyhjatResHaku = nullptr;
  TOpettajanTyomaaratHaku* FTyomaaratHaku = nullptr;
  TVakriViite<TVakriBaseClass> FNaytettavaLuokka;
  TVakriViite<TSijoitusTyyppi> FSelectedVaraus;
  uint32_t FSelectedVarausIdx = 0;
  uint32_t FTyhjatResTyyppi = 2;
  // Tab 4's captions for a missing teacher and for the other types.
  std::array<QString, 2> FTyhjatResTyyppiCap;
  bool FOhitaTallennus = false;
  TValitsePalkitDlg* FPoistaMassanaFormi = nullptr;
  TValitsePalkitDlg* FLukitseMassanaFormi = nullptr;
  TValitsePalkitDlg* FMuokkaaMassanaFormi = nullptr;
};
