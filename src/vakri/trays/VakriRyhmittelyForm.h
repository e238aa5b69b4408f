// The grouping window: a school's teaching groups listed by class or
// resource in the grouping grid, with the per-student choice view and the
// period allocation view beside it, the auxiliary panel of the multi-step
// group operations, the info areas below, and the course trays of the
// chosen period on the second tab.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/model/VakriViite.h"

enum class TRyhTuloste;
class TAction;
class TActionList;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomRyhCtrl;
class TEdit;
class TInfoCtrl;
class TJaksoValintaCtrl;
class TJaksotusCtrl;
class TLabel;
class TMenuItem;
class TOppInfoPanel;
class TOppVvtInfoPanel;
class TOptVvtInfoPanel;
class TOpetusTunnitPanel;
class TPanel;
class TPopupMenu;
class TRyhCtrl;
class TRyhInfoPanel;
class TRyhKoneCtrl;
class TRyhLegoCtrl;
class TRyhSarake;
class TSafeStringList;
class TSafeTList;
class TSpeedButton;
class TSplitter;
class TTabControl;
class TTarjotinCreateDlg;
class TUpdateOlio;
class TViikkoTunnitPanel;
class TPalkkiKetju;
class TRyhmiteltavatHaku;
class TTarjotinHaku;

class TRyhForm : public TVakriIkkuna {
 public:
  explicit TRyhForm(TComponent* AOwner = nullptr);
  ~TRyhForm() override;

  void ReleaseSubForms() override;

  // ---- start-up fields and public properties
  int FActiveTab = 0;
  int GetActiveTab() const;
  int ActiveTab() const { return GetActiveTab(); }
  void SetActiveTab(int Value) { FActiveTab = Value; }
  int LegoLeveys() const { return FLegoLeveys; }
  // The full width the lego view may take.
  int NykFullLegoWidth() const { return FNykFullLegoWidth; }
  void SetNykFullLegoWidth(int Value) { FNykFullLegoWidth = Value; }
  void SetLegoLeveys(int Value) { FLegoLeveys = Value; }
  TSafeTList* Kohteet() const { return FLegoKohteet.get(); }
  TSafeTList* LegoLuokat() const { return FLegoLuokat.get(); }
  const QString& LegoHaku() const { return FLegoHaku; }
  TSafeTList* HakuLista() const { return FHakuLista; }
  void SetHakuLista(TSafeTList* Value) { FHakuLista = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  bool InitDone() const { return FInitDone; }
  bool ToiminnotLocked() const { return FToiminnotLocked; }
  const std::vector<int32_t>& HakuKohdat() const { return FHakuKohdat; }

  // The period selector of the top bar.
  TJaksoValintaCtrl* JaksoValinta() const { return FJaksoVal; }
  // The counterparts in Koulu of the window's period and shown object, as
  // object indices of Koulu (0 when Koulu has none).
  uint32_t FindJakso(TVakriKoulu* Koulu) const;
  uint32_t FindNaytettava(TVakriKoulu* Koulu, TPalkki* Palkki) const;
  // The same as objects.
  TJakso* FindJaksoOlio(TVakriKoulu* EtsiKoulu) const;
  TVakriBaseClass* FindNaytettavaOlio(TVakriKoulu* EtsiKoulu, TPalkki* EtsiPalkki) const;
  // Selects the chains whose bars' 4-byte object indices stand in Buffer.
  void SetValitutOliot(const QByteArray& Buffer, int DoPaint = 1);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }

  // ---- sub-controls
  TRyhCtrl* RyhCtrl() const { return FRyhCtrl; }
  TRyhLegoCtrl* LegoCtrl() const { return FLegoCtrl; }
  TJaksotusCtrl* JaksCtrl() const { return FJaksCtrl; }
  TRyhKoneCtrl* RyhKone() const { return FRyhKone; }
  TInfoCtrl* InfoArea() const { return FInfoArea; }
  TPanel* InfoPanel() const { return FInfoPanel; }
  TRyhInfoPanel* PalkkiInfoGrid() const { return FPalkkiInfoGrid; }
  TOppInfoPanel* OppInfoPanel() const { return FOppInfoPanel; }
  TOptVvtInfoPanel* OptVvtInfoPanel() const { return FOptVvtInfoPanel; }
  TOppVvtInfoPanel* OppVvtInfoPanel() const { return FOppVvtInfoPanel; }
  TViikkoTunnitPanel* VkoTunInfoPanel() const { return FVkoTunInfoPanel; }
  TOpetusTunnitPanel* OpeTunInfoPanel() const { return FOpeTunInfoPanel; }
  TRyhSarake* FilterSarake() const { return FFilterSarake; }
  TTarjotinCreateDlg*& TarjotinDlg() { return FTarjotinDlg; }
  bool& CheckTarjPalkinJaksotus() { return FCheckTarjPalkinJaksotus; }
  bool& CheckTarjPalkinPoisto() { return FCheckTarjPalkinPoisto; }

  // Controls of the window, by their design names.
  TPanel* YlaPanel = nullptr;
  TPanel* NimiPanel = nullptr;
  TComboBox* NimiCombo = nullptr;
  TButton* Edellinen = nullptr;
  TButton* Seuraava = nullptr;
  TSplitter* YlaSplitter = nullptr;
  TPanel* HaePanel = nullptr;
  TButton* Hae = nullptr;
  TComboBox* LajiCombo = nullptr;
  TSpeedButton* RajausPainike = nullptr;
  TTabControl* RyhmittelyTab = nullptr;
  TPanel* Pohjat = nullptr;
  TPanel* RajausPaneeli = nullptr;
  TPanel* RyhmittelyPaneeli = nullptr;
  TPanel* TarjotinPaneeli = nullptr;
  TPanel* Pohja2 = nullptr;
  TPanel* Pohja3 = nullptr;
  TPanel* ApuPaneeli = nullptr;
  TPanel* LegoPaneeli = nullptr;
  TPanel* JaksotusPaneeli = nullptr;
  TPanel* RyhPaneeli = nullptr;
  TPanel* ListaOtsikko = nullptr;
  TTabControl* KurCtrl = nullptr;
  TPanel* ListaAlaPaneeli = nullptr;
  TButton* ListaButton = nullptr;
  TButton* Hylkaa = nullptr;
  TCheckBox* OptioChk = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* Edit2 = nullptr;
  TButton* TeeRajaus = nullptr;
  TEdit* PiilotaTxt = nullptr;
  TLabel* PiilotaLbl = nullptr;
  TEdit* NaytaTxt = nullptr;
  TLabel* NaytaLbl = nullptr;
  TComboBox* SarakeCombo = nullptr;
  TLabel* SarakeLbl = nullptr;
  TLabel* SelkarHakuLbl = nullptr;

  // Menus. The items whose handlers live with the window's commands are
  // reachable here; the commands bind them when the window starts.
  TMenuItem* ToiminnotMenu = nullptr;
  TMenuItem* LisaToiminnot = nullptr;
  TMenuItem* YhdistaSamat = nullptr;
  TMenuItem* TarjotinTasoittaja = nullptr;
  TMenuItem* TarjotinAakkosta = nullptr;
  TMenuItem* TarjotinAakkostaByNimi = nullptr;
  TMenuItem* TarjotinAakkostaByLyhenne = nullptr;
  TMenuItem* TarjotinAakkostaByKTyyppi = nullptr;
  TMenuItem* TarjotinAakkostaBySTyyppi = nullptr;
  TMenuItem* TarjotinAakkostaKetjut = nullptr;
  TMenuItem* MenuNayta = nullptr;
  TMenuItem* Legot = nullptr;
  TMenuItem* Jaksotus = nullptr;
  TMenuItem* RyhmaNimiMenu = nullptr;
  TMenuItem* MenuNaytaOpe = nullptr;
  TMenuItem* MenuNaytaOpeVari = nullptr;
  TMenuItem* MenuNaytaTaulukkona = nullptr;
  TMenuItem* MenuNaytaTuplat = nullptr;
  TMenuItem* TarjotinPalkinVari = nullptr;
  TMenuItem* MenuNaytaEiVari = nullptr;
  TMenuItem* MenuNaytaKurType = nullptr;
  TMenuItem* MenuNaytaSijType = nullptr;
  TMenuItem* RajausMenu = nullptr;
  TMenuItem* InfoMenu = nullptr;
  TMenuItem* AsetuksetMenu = nullptr;
  TMenuItem* VaritMenu = nullptr;
  TMenuItem* MenuPaalllekkaisyydet = nullptr;
  TMenuItem* MenuPaallEi = nullptr;
  TMenuItem* MenuPaallKysy = nullptr;
  TMenuItem* SijoitaJaksotettaessa = nullptr;
  TMenuItem* NaytaVainHuomioitavat = nullptr;
  TMenuItem* PiilotaYhdenLuokan = nullptr;
  TMenuItem* PiilotaTaydetPalkit = nullptr;
  TMenuItem* PiilotaTyhjatPalkit = nullptr;
  TMenuItem* PiilotaSijoitetut = nullptr;
  TMenuItem* PiilotaMuutJJarj = nullptr;
  TMenuItem* PiilotaMuutKoulut = nullptr;
  TMenuItem* PiilotaMuuTyoOpe = nullptr;
  TMenuItem* PiilotaVaraukset = nullptr;
  TMenuItem* PiilotaMuuTyo = nullptr;
  TMenuItem* IdenttisetSarakeLeveydet = nullptr;
  TMenuItem* JaksotMenu = nullptr;
  TMenuItem* KestoMoodi = nullptr;
  TMenuItem* KestoVvt = nullptr;
  TMenuItem* KestoTuokio = nullptr;
  TMenuItem* KestoTunnit = nullptr;
  TMenuItem* OldVakriJaksotusMode = nullptr;
  TMenuItem* ValitseAktiivinenKohde = nullptr;
  TMenuItem* HuomioiVainKohde = nullptr;
  TMenuItem* TulosteetMenu = nullptr;
  TMenuItem* JaksotusTulostus = nullptr;
  TMenuItem* JaksotusKoosteTulostus = nullptr;
  TMenuItem* OpetusRyhmatTuloste = nullptr;
  TMenuItem* KurssipaivakirjatTuloste = nullptr;
  TMenuItem* KurssitarjotinTulostus = nullptr;
  TMenuItem* KurssitarjotinRyhmatTulostus = nullptr;
  TMenuItem* KurssitarjotinLukkari = nullptr;
  TMenuItem* MenuEtsi = nullptr;
  TMenuItem* AloitaEtsi = nullptr;
  TMenuItem* EtsiSeuraava = nullptr;
  // The column chooser appended to "Näytä" at start-up.
  TMenuItem* ValitseSarakkeetMenu = nullptr;
  TPopupMenu* JaksotusHaederPop = nullptr;
  TMenuItem* mnuSovitaJaksotusIkkunaan = nullptr;
  TMenuItem* mnuIdenttisetSarakeLeveydet = nullptr;
  TMenuItem* mnuPiilotaJaksotus = nullptr;
  TMenuItem* mnuSiirryTanaan = nullptr;
  TMenuItem* mnuNaytaKoeviikot = nullptr;
  TPopupMenu* LegoPop = nullptr;
  TMenuItem* LegoValitseAktiivinenKohde = nullptr;
  TPopupMenu* LegoHeaderPop = nullptr;
  TMenuItem* mnuPiilotaLegot = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* MenuLeikkaa = nullptr;
  TMenuItem* MenuKopioi = nullptr;
  TMenuItem* MenuLiita = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* MuutaNimiFormat = nullptr;
  TAction* ValitseKaikki = nullptr;
  TAction* ESC = nullptr;
  TAction* AvaaHae = nullptr;
  TAction* HaeZuzoderuzid = nullptr;
  TAction* AvaaSelkarsessa = nullptr;

  // ---- layout, start-up and life cycle
  void FormShow();
  void FormResize();
  void FormCloseSave();
  void ApuPaneeliResize();
  void EnableToiminnot(bool Value);
  // Closes the auxiliary panel of a multi-step group operation ("Hylkää",
  // and each operation when it ends): the grid back to its normal mode, the
  // panel emptied and hidden, the top bar and the menus enabled again.
  void SuljeApuPaneeli();
  // The items that the user's rights guard, when the window is shown and
  // when "Tulosteet" opens.
  void AsetaOikeudet();
  // "Tulosteet" opens: the tray printouts need trays.
  void TulosteetMenuClick(TObject* Sender);
  // The menu commands of "Lisätoiminnot", search, selection, clipboard,
  // colours, periods and printouts.
  void YhdistaSamatClick(TObject* Sender);
  // Shared by the five ordering items, told apart by the item's tag.
  void TarjotinAakkostaClick(TObject* Sender);
  void TarjotinTasoittajaClick(TObject* Sender);
  void LisaToiminnotClick(TObject* Sender);
  // "Etsi hakusanalla..." and "Etsi seuraava".
  void EtsiClick(TObject* Sender);
  void MenuEtsiClick(TObject* Sender);
  void ValitseKaikkiExecute(TObject* Sender);
  void ESCExecute(TObject* Sender);
  // "Leikkaa", "Kopioi" and "Liitä" (tags 1 to 3) on the active edit field.
  void MenuLeikkaaKopioiLiitaClick(TObject* Sender);
  void VaritMenuClick(TObject* Sender);
  void JaksotMenuClick(TObject* Sender);
  // "Jaksotus" and "Jaksotuksen yhteenveto".
  void JaksotusTulostusClick(TObject* Sender);
  void OpetusRyhmatTulosteClick(TObject* Sender);
  void KurssipaivakirjatTulosteClick(TObject* Sender);
  void KurssitarjotinTulostusClick(TObject* Sender);
  void KurssitarjotinRyhmatTulostusClick(TObject* Sender);
  void KurssitarjotinLukkariClick(TObject* Sender);

  // ---- view settings, panels and info areas
  void LueAsetukset();
  void LueInfoAsetukset();
  void TallennaAsetukset(bool Tallenna);
  void TallennaInfoAsetukset();
  void TallennaInfoSijainnit();
  void PaivitaInfot();
  void AlustaNakyma(bool Kalusta);
  void SovitaPaneelit();
  void SovitaNimiPaneeli();
  void SplitterMoved(TObject* Sender);
  void YlaSplitterMoved();
  void ValNakyvatClick(TObject* Sender);
  void MnuNaytaTarjottimessaClick(TObject* Sender);
  void InfoMenuClick();
  void MenuNaytaClick();
  void AsetuksetMenuClick();
  void RyhmittelyTabChange();
  bool RyhmittelyTabChanging();
  // The menu string as the items stand now (21 characters).
  QByteArray RakennaMenuStr() const;
  QByteArray RakennaRuntimeStr() const;
  // The duration mode of the period allocation by the checked items.
  TKestoMoodi ValittuKestoMode();

  // ---- grid and tray contents and restriction
  void PaivitaRyhmittely();
  void PaivitaTarjotin();
  void PaivitaTarjotinLista();
  void AsetaRuudukoidenJakso(TJakso* UusiJakso);
  void LuoLegoSarakkeet(bool Pakota);
  bool KetjuRajauksessa(TPalkkiKetju* Ketju);
  bool KetjuNaytetaan(TPalkkiKetju* Ketju);
  void TaytaSarakeCombo();
  void SarakeComboChange();
  void PaivitaRajaus();
  void NaytaTxtKeyPress(QChar& Key);
  void MenuAsetuksetClick(TObject* Sender);
  void PiilotaAsetusClick(TObject* Sender);
  void MenuPaallEiClick();
  void SelkarHakuLblClick();
  void AvaaSelkarsessaClick();
  void LegoInfo(TObject* Sender, TOppilas* Oppilas, TPalkkiKetju* Ketju);
  void TarjotinChanged(TObject* Sender);
  // Parses the pattern boxes into FFiltterit and FNotFiltterit.
  void LueFiltterit();
  void VapautaFiltterit();

  // ---- shown objects and restriction
  void HaeNaytettavat(TObject* Sender);
  void TaytaNimiLista(TRyhma* Luokka);
  QString SeuraavaHakuehto(int Suunta, const QString& Teksti);
  TSafeTList* LajinOliot(int Laji) const;
  void LuoRyhmittelyHaku();
  void LuoTarjotinHaku();
  void HandleBeforeChange(TObject* Sender);
  void HandleAfterChange(TObject* Sender);
  void NimiComboKeyPress(QChar& Key);
  void NimiComboClick();
  void LajiComboChange();
  void SeuraavaClick(TObject* Sender);
  void EdellinenClick(TObject* Sender);
  void HaeClick(TObject* Sender);
  void TaytaAktiivinenKohdeMenu(TMenuItem* Item);
  void LegoPopPopupClick(TObject* Sender);
  TCustomRyhCtrl* ApuListaCtrl();
  void RajausPainikeClick();
  void RajausMenuClick();
  void TeeRajausClick();
  void mnuRajaaClick(TObject* Sender);
  void PaivitaSelkarHakuLabel();
  void SelkarHakuMuuttui();
  // The class order of FLegoLuokat (captions by character code).
  static int32_t VertaaLuokat(void* A, void* B);

  // ---- period allocation view
  void AsetaJakso(TJakso* UusiJakso, TJaksoJarj* UusiJJarj, bool Pakota);
  void JaksoValintaMuuttui();
  void JaksoSarakeValittu(TJakso* UusiJakso);
  bool JaksotusSoluMuutettu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                            const QString& OrigData);
  void TeeJaksotus(TObject* Sender);
  void JaksotusAsetuksetMenuClick(TObject* Sender);
  void JaksotusHaederPopPopup();
  void mnuSovitaJaksotusIkkunaanClick();
  void mnuSiirryTanaanClick();
  void mnuNaytaKoeviikotClick();
  bool JaksotaPalkki(TPalkki* Palkki, TJakso* KohdeJakso, TMurtoLuku Vvt, bool EstaMiinus);
  void SijoitaPositioon(TRyhma* Ryhma, TJakso* KohdeJakso);
  std::unique_ptr<TSafeTList> NaytettavatJaksot() const;


 protected:
  void Naytetaan() override;

 private:
  void LuoKontrollit();
  void LuoMenut();
  void LuoInfoAlueet();
  void LuoAlikontrollit();
  // The commands of "Lisätoiminnot" and the tray panel's bar commands.
  void KytkeKomennot();
  TMenuItem* Kohta(TMenuItem* Isanta, int Teksti, const QString& Oletus, TNotifyEvent Klikkaus = nullptr,
                   intptr_t Tagi = 0);
  void Viiva(TMenuItem* Isanta);
  bool PaivitaKesken() const { return FPaivitysKesken; }
  void SuljeMenuClick();
  // A printout of the window; the item used gets F6.
  void TulostaRyhmittely(TMenuItem* Kohta, TRyhTuloste Laji);
  void AnnaF6(TMenuItem* Kohde);
  // The grouping grid takes the selection commands (not on the tray tab,
  // not in a multi-step operation).
  bool RuudukkoKaytossa() const;
  // One per-chain allocation command (TeeJaksotus): 0 the unallocated
  // hours to the window's period, 1 evenly to every shown period, 2 back to
  // unallocated, 3 from the window's period onwards to Lkm periods.
  void JaksotaKetju(int Komento, TPalkkiKetju* Ketju, bool EstaMiinus, int Lkm);
  void JaksotaValitulle(TPalkkiKetju* Ketju);
  void JaksotaTasaisesti(TPalkkiKetju* Ketju);
  void TyhjennaJaksotus(TPalkkiKetju* Ketju);
  void JaksotaEteenpain(TPalkkiKetju* Ketju, int Lkm, bool EstaMiinus);
  // An allocation followed, when it went through, by the rotating position.
  void JaksotaJaSijoita(TPalkki* Palkki, TJakso* KohdeJakso, TMurtoLuku Vvt, bool EstaMiinus);
  void ValitseJaksotusKomento(int Komento);
  bool VahvistaSijoitustenPoisto(TMurtoLuku SijoitettuMaara);
  void IlmoitaKielto(const QByteArray& Vastaus);

  bool FPaivitysKesken = false;
  TRyhKoneCtrl* FRyhKone = nullptr;
  TRyhCtrl* FRyhCtrl = nullptr;
  TRyhLegoCtrl* FLegoCtrl = nullptr;
  TJaksotusCtrl* FJaksCtrl = nullptr;
  TSplitter* FLegoSplitter = nullptr;
  TSplitter* FJaksSplitter = nullptr;
  TSplitter* FApuSplitter = nullptr;
  TSplitter* FAlaSplitter = nullptr;
  std::unique_ptr<TSafeTList> FLegoLuokat;
  std::unique_ptr<TSafeTList> FLegoKohteet;
  std::unique_ptr<TSafeStringList> FFiltterit;
  std::unique_ptr<TSafeStringList> FNotFiltterit;
  TRyhSarake* FFilterSarake = nullptr;
  std::unique_ptr<TSafeStringList> FEdLajiValinnat;
  int FLegoLeveys = 6;
  int FNykFullLegoWidth = 0;
  TRyhInfoPanel* FPalkkiInfoGrid = nullptr;
  TPanel* FInfoPanel = nullptr;
  TOppInfoPanel* FOppInfoPanel = nullptr;
  TOptVvtInfoPanel* FOptVvtInfoPanel = nullptr;
  TOppVvtInfoPanel* FOppVvtInfoPanel = nullptr;
  TViikkoTunnitPanel* FVkoTunInfoPanel = nullptr;
  TOpetusTunnitPanel* FOpeTunInfoPanel = nullptr;
  TSafeTList* FHakuLista = nullptr;
  std::vector<int32_t> FHakuKohdat;
  TVakriViite<TJakso> FJakso;
  TVakriViite<TJaksoJarj> FJaksoJarj;
  TUpdateOlio* FUpdateOlio = nullptr;
  TInfoCtrl* FInfoArea = nullptr;
  uint32_t FJaksoIdx = 0;
  // The found classes and targets across a model change, as indices.
  std::vector<uint32_t> FLegoKohteetIdx, FLegoLuokatIdx;
  uint32_t FJJarjIdx = 0;
  uint32_t FTarjIdx = 0;
  TJaksoValintaCtrl* FJaksoVal = nullptr;
  bool FToiminnotLocked = false;
  QString FLegoHaku;
  bool FSizingDone = false;
  bool FJaksoSizingDone = false;
  std::vector<uint32_t> FModKetjuCrc;
  bool FInitDone = false;
  bool FCheckTarjPalkinJaksotus = true;
  bool FCheckTarjPalkinPoisto = true;
  TTarjotinCreateDlg* FTarjotinDlg = nullptr;
  std::unique_ptr<TPopupMenu> FSarakeMenu;
  bool FShown = false;
  QByteArray FValitutOliot;
  QString FFilterSarakeCaption;
};

// Whether the rotating-position setting is still to be offered once (true
// at every login to a school; a per-login option, VakriGlobals).
bool& KysyKiertoTuntiPositio();
