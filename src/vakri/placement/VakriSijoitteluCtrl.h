// The placement grid: the week of one or more timetables of a period on
// which lessons are placed, moved, stretched, selected and searched by
// hand, with its day and lesson headers. The grid never changes data: a
// finished move, stretch or join is raised as an event for the hosting
// window to send.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/murto.h"
#include "platform/ControlTypes.h"
#include "platform/Controls.h"
#include "platform/DateTime.h"
#include "platform/Graphics.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriViite.h"

class TCellPrint;
class TCustomPalkkiLista;
class TCustomSijoitusOlio;
class TJakso;
class TKurssi;
class TMaalaaja;
class TPaallekkaisyydetHaku;
class TPalkki;
class TPalkkiKetju;
class TSafeTList;
class TSijGrid;
class TSijGridTunti;
class TSijLukkariData;
class TSijOrganizer;
class TSijoituksetHaku;
class TSijoitusOlio;
class TSijPaivaHeader;
class TSijTuntiHeader;
class TSijVaikeusHaku;
class TSpeechBubbleControl;
class TTimer;
class TTuntikaavioHaku;
class TVakriBaseClass;
class TVakriKoulu;
class TVenyttaja;
class TSijCtrl;
class TMiniSijCtrl;
class TTuntikaavioCtrl;
class TMiniKalenteriSijCtrl;
namespace vakrisijoittelu {
class TKiertoTuntiKaavioCtrl;
}

enum TSijMoodi { smMinuutti, smOppitunti };

// Sender is the drawn placement; Paiva the target weekday (0 keeps the
// day), Alkaa and Kesto the new start and length in minutes, TunnitBuf the
// grid lessons the new span covers exactly.
using TSijOlioEvent =
    std::function<void(TCustomSijoitusOlio* Sender, int32_t Paiva, int32_t Alkaa, int32_t Kesto, const QByteArray& TunnitBuf)>;
using TYhdistaPalkkejaEvent = std::function<void(TPalkki* Palkki1, TPalkki* Palkki2)>;

// A time span on one weekday of a grid, in minutes and in pixel rows.
class TSijLukkariMaalaus : public TObject {
 public:
  TSijLukkariMaalaus() = default;

  int32_t Loppuu() const { return FLoppuu; }
  int32_t Alkaa() const { return FAlkaa; }
  int32_t Y1() const { return FY1; }
  int32_t Y2() const { return FY2; }
  TSijCtrl* SijCtrl = nullptr;  // not owned

  void Clear();
  bool Empty() const { return FAlkaa == -1 || FLoppuu == -1; }
  int32_t Kesto() const;
  bool Maalaa(int32_t Klo) const { return FAlkaa <= Klo && Klo < FLoppuu; }
  // From two pixel rows of the grid, in either order.
  void Aseta(int32_t AY1, int32_t AY2);
  // From two minutes, in either order.
  void AsetaKlo(int32_t AAlkaa, int32_t ALoppuu);
  void Kloonaa(const TSijLukkariMaalaus* Item);
  TMurtoLuku Vvt() const;

 private:
  void AsetaAlku(int32_t Minuutti);
  void AsetaLoppu(int32_t Minuutti);
  int32_t FLoppuu = -1;
  int32_t FAlkaa = -1;
  int32_t FY1 = 0;
  int32_t FY2 = 0;
};

// The days the grid's next paint redraws.
class TPiirrettavatPaivat : public TObject {
 public:
  TPiirrettavatPaivat() { PiirraKaikki(); }
  void PiirraKaikki() { FKaikki = true; }
  void Piirra(int32_t Paiva);
  void Nollaa();
  bool PiirretaankoKaikki() const;
  bool IsPiirrettavaPaiva(int32_t Paiva) const;
  int32_t GetPiirrettavaPaiva() const;

 private:
  bool FKaikki = false;
  std::array<bool, 8> FPaivat{};  // 1..7
};

// One shown timetable of the grid.
class TSijLukkariData : public TObject {
 public:
  TSijLukkariData();
  ~TSijLukkariData() override;
  TSijLukkariData(const TSijLukkariData&) = delete;
  TSijLukkariData& operator=(const TSijLukkariData&) = delete;

  TVakriBaseClass* Naytettava() const { return FNaytettava; }
  void SetNaytettava(TVakriBaseClass* Value) { FNaytettava = Value; }
  TJakso* Jakso() const { return FJakso; }
  void SetJakso(TJakso* Value) { FJakso = Value; }

  // Drawn placements, owned.
  std::vector<std::unique_ptr<TCustomSijoitusOlio>> Sijoitukset;
  TSijoituksetHaku* Haku = nullptr;
  TSijVaikeusHaku* SijVaikeusHaku = nullptr;
  TPaallekkaisyydetHaku* PaallHaku = nullptr;
  TVakriViite<TPalkki> PaallPalkki;
  int32_t PaallVaraus = 0;

  // Each takes a registration made with this timetable as caller.
  void AddHaku(TSijoituksetHaku* AHaku);
  void AddPaallHaku(TPaallekkaisyydetHaku* AHaku);
  void AddSijVaikeusHaku(TSijVaikeusHaku* AHaku);
  void ClearHaku();
  void ClearPaallHaku();
  void ClearSijVaikeusHaku();
  void ClearSijoitukset();

 private:
  TVakriViite<TVakriBaseClass> FNaytettava;
  TVakriViite<TJakso> FJakso;
};

class TSijCtrl : public TCustomControl {
 public:
  explicit TSijCtrl(TComponent* AOwner = nullptr);
  ~TSijCtrl() override;

  // The lesson editor as the grid sees it: open, with unsaved changes, its
  // bar (nullptr without an editor).
  static bool EditoriAuki();
  static bool EditoriMuutoksia();
  static TPalkki* EditorinPalkki();
  // The grids' mass-edit question while Huomauta is set (it is then
  // cleared); the placement grids follow the answer.
  static void KysyMassamuokkausTapa(bool& Huomauta);
  // The login's switch that only identical lessons may be edited together
  // (VainIdenttisetMassana), as the placement grids name it.
  static bool& MuokkaaVainIdenttisia;

  // ---- construction and set-up
  void Init();
  void CreatePaivaHeader();
  void CreateTuntiHeader(TAlign Algn);

  // ---- timetables
  void Add(TVakriBaseClass* ANaytettava);
  void Clear(const TSafeTList* Naytettavat);
  void Clear(TVakriBaseClass* ANaytettava);
  void ClearLukkarit(const TSafeTList* Naytettavat);
  void ClearLukkarit(TVakriBaseClass* ANaytettava);
  const std::vector<std::unique_ptr<TSijLukkariData>>& Lukkarit() const { return FLukkarit; }
  TSijLukkariData* NykyinenLukkari() const;
  TVakriBaseClass* NykyinenNaytettava() const;
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value) { FIndex = Value; }

  // ---- geometry of the current timetable
  int32_t LukkariSarake() const;
  int32_t LukkariRivi() const;
  int32_t PaivaX(int32_t Paiva) const;
  int32_t MinuuttiY(int32_t Minuutti) const;
  int32_t PaivaAlkaaY() const { return MinuuttiY(FPaivaAlkaa); }
  int32_t PaivaLoppuuY() const { return MinuuttiY(FPaivaLoppuu); }
  int32_t XPaiva(int32_t X) const;
  TSijGridTunti* TuntiXY(int32_t X, int32_t Y, int32_t Suunta) const;
  int32_t TuntiRajaY(int32_t X, int32_t Y, int32_t Raja) const;
  int32_t SovitaMinuuttiin(int32_t& Y, int32_t Raja) const;
  int32_t PisteMinuutti(int32_t X, int32_t Y, int32_t Raja) const;
  TCustomSijoitusOlio* SijOlioXY(int32_t X, int32_t Y, bool MyosToisetKoulut);
  TSijLukkariData* LukkariXY(int32_t X, int32_t Y, bool SisaltaenOtsikko);
  std::unique_ptr<std::vector<TSijoitusOlio*>> SijOliotAlueella(const TRect& Alue) const;
  std::unique_ptr<std::vector<TSijoitusOlio*>> GetMaalatunSijoitukset(int32_t Paiva, int32_t Alkaa, int32_t Kesto) const;
  QByteArray TunnitBuf(int32_t Paiva, int32_t EkaMin, int32_t Kesto) const;
  void LaskeLukkariKoot();

  // ---- contents and refresh
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TJakso* Jakso() const;
  void SetJakso(TJakso* Value);
  TSijGrid* Grid() const { return FGrid; }
  void SetGrid(TSijGrid* Value);
  TVakriBaseClass* Naytettava() const;
  void SetNaytettava(TVakriBaseClass* Value);
  TPalkki* PaallekkaisPalkki() const;
  void SetPaallekkaisPalkki(TPalkki* Value);
  int32_t PaallekkaisVaraus() const;
  void SetPaallekkaisVaraus(int32_t Value);
  TVakriSijoitteluMoodi SijoitteluMoodi() const { return FSijoitteluMoodi; }
  void SetSijoitteluMoodi(TVakriSijoitteluMoodi Value);
  TPalkkiKetju* SelectedOlio() const { return FSelectedOlio; }
  void SetSelectedOlio(TPalkkiKetju* Value);
  bool NaytaTuntikaavio() const { return FNaytaTuntikaavio; }
  void SetNaytaTuntikaavio(bool Value);
  int32_t TuntikaavioTarjotinIdx() const { return FTuntikaavioTarjotinIdx; }
  void SetTuntikaavioTarjotinIdx(int32_t Value);
  int32_t TuntikaavioSelectedIdx() const { return FTuntikaavioSelectedIdx; }
  void SetTuntikaavioSelectedIdx(int32_t Value);
  bool UpdateKesken() const { return FUpdateKesken; }
  void SetUpdateKesken(bool Value);
  bool OppKohtainenSijoittelu() const;
  TKurssi* OppKohtainenEtsittavaKurssi() const { return FOppKohtainenEtsittavaKurssi; }
  void PaivitaHaut();
  virtual void UpdateHaku();
  void UpdateTuntikaavio();
  std::unique_ptr<TSafeTList> TuntikaavioTunnit(TSijGridTunti* Tunti, int32_t Paiva, bool PalautaPalkit) const;
  bool TuntikaavioTunnitString(QString& Vastaus, TSijGridTunti* Tunti, int32_t Paiva) const;
  void PaivitaRuutu(bool NoPaint = false);
  TJakso* Jaksolta() const;
  TSafeTList* GetSijoitettavat() const;

  // ---- painting
  virtual TColor TaustaVari();
  virtual void PiirraOtsikko(TCanvas* ACanvas) { (void)ACanvas; }
  virtual bool DisabledLukkari() { return false; }
  virtual TJakso* EtsiJakso(TDateTime Pvm);
  void PaivitaNaytto();
  void TodayTimerTimer(TObject* Sender);
  void NaytaOhje();
  static int32_t ViivaVali(int32_t PaivaLeveys);
  TBitmap* TmpBitMap() const { return FTmpBitMap.get(); }
  TSpeechBubbleControl* Ohje() const { return FOhje; }
  TTimer* TodayTimer() const { return FTodayTimer; }
  TDateTime TimeStamp() const { return FTimeStamp; }
  const TRect& PaintRect() const { return FPaintRect; }

  // ---- selection, search and highlight
  std::unique_ptr<TSafeTList> GetValitutSijOliot(bool APalautaKetjut) const;
  std::unique_ptr<TSafeTList> GetKaikkiSijOliot(bool APalautaKetjut) const;
  std::unique_ptr<TSafeTList> GetEditoitavat() const;
  int32_t GetValitutOliotCount() const;
  QByteArray GetValitutOliotBuf() const;
  void SetValitutOliot(const QByteArray& Buf, bool Tyhjaa);
  void TyhjaaValinnat(bool NoPaint);
  void ValitseKaikki();
  void ValitseKaanteinen();
  bool IdenticalValinnat() const;
  void SelectIdenticalValinnat();
  void AloitaEtsi();
  int32_t Etsi();
  void ClearPaallekkaisyydet();
  bool IsPaallekkaisyydet() const;
  TSijGridTunti* KorostettuTunti() const { return FKorostettuTunti; }
  void SetKorostettuTunti(TSijGridTunti* Value);
  int32_t KorostusPaiva() const { return FKorostusPaiva; }
  void SetKorostusPaiva(int32_t Value);
  void ClearKorostus();
  TSijMoodi SijMoodi() const { return FSijMoodi; }
  void SetSijMoodi(TSijMoodi Value);
  QByteArray KorostetutTunnitBuf() const;
  TMurtoLuku SijoitettavaVvt() const;
  bool SijoitusMahdollinen() const;
  void ClearTempVariables();
  void LaskeSijMahdollisuudet(TSijLukkariData* Lukkari);
  bool NaytaSijMahdollisuudet() const { return FNaytaSijMahdollisuudet; }
  void SetNaytaSijMahdollisuudet(bool Value);

  // ---- mouse
  void KeskeytaMuokkaus();
  bool ResizeKaynnissa() const { return FVenyttaja || FRaahaaja; }
  QByteArray MouseTunnitBuf() const;
  bool SijoitusKaynnissa() const;
  void SelectMouseDownSijoitus();
  TPalkkiKetju* MousePosSijoitus() const;
  bool MuokkausSallittu(TPalkkiKetju* Ketju) const;
  bool YhdistaminenMahdollinen() const;
  bool YhdistaminenSallittu() const;
  void NaytaOlionPaallekkaisyydet(TCustomSijoitusOlio* Olio);
  void PaivitaHint(int32_t X, int32_t Y);
  QString AikavaliTeksti(int32_t Y1, int32_t Y2) const;
  QString PaallekkaisyysInfo(int32_t X, int32_t Y1, int32_t Y2) const;
  void LopetaMaalaus();
  TVenyttaja* Venyttaja() const { return FVenyttaja.get(); }
  TVenyttaja* Raahaaja() const { return FRaahaaja.get(); }

  // ---- state read by the hosting windows
  int32_t Paivia() const { return FPaivia; }
  int32_t PaivaLeveys() const;
  int32_t PaivaKorkeus() const;
  int32_t LukkareitaPerRivi() const { return FLukkareitaPerRivi; }
  int32_t LukkariGap() const { return FLukkariGap; }
  int32_t LeftMargin() const { return FLeftMargin; }
  int32_t CaptionHeight() const { return FCaptionHeight; }
  void SetCaptionHeight(int32_t Value) { FCaptionHeight = Value; }
  int32_t PaivaAlkaa() const { return FPaivaAlkaa; }
  void SetPaivaAlkaa(int32_t Value) { FPaivaAlkaa = Value; }
  int32_t PaivaLoppuu() const { return FPaivaLoppuu; }
  void SetPaivaLoppuu(int32_t Value) { FPaivaLoppuu = Value; }
  int32_t SijTarkkuus() const { return FSijTarkkuus; }
  void SetSijTarkkuus(int32_t Value) { FSijTarkkuus = Value > 0 ? Value : 15; }
  TSijLukkariMaalaus* Korostus() const { return FKorostus.get(); }
  TPiirrettavatPaivat* PaintPaivat() const { return FPaintPaivat.get(); }
  TSijPaivaHeader* PaivaHeader() const { return FPaivaHeader; }
  TSijTuntiHeader* TuntiHeaderLeft() const { return FTuntiHeaderLeft; }
  TSijTuntiHeader* TuntiHeaderRight() const { return FTuntiHeaderRight; }
  TSijGridTunti* MouseMoveTunti() const { return FMouseMoveTunti; }
  TSijGridTunti* MouseDownTunti() const { return FMouseDownTunti; }
  TSijGridTunti* MouseUpTunti() const { return FMouseUpTunti; }
  int32_t MouseDownPaiva() const { return FMouseDownPaiva; }
  int32_t MouseMovePaiva() const { return FMouseMovePaiva; }
  int32_t MouseUpPaiva() const { return FMouseUpPaiva; }
  TSafeTList* MouseTunnit() const { return FMouseTunnit.get(); }
  int32_t MouseDownY() const { return FMouseDownY; }
  int32_t MouseMoveY() const { return FMouseMoveY; }
  TCustomSijoitusOlio* MouseDownSijOlio() const { return FMouseDownSijOlio; }
  TPalkkiKetju* MouseDownSijoitus() const { return FMouseDownSijoitus; }
  TPalkkiKetju* MouseUpSijoitus() const { return FMouseUpSijoitus; }
  TCustomPalkkiLista* SijoitettavatLista() const { return FSijoitettavatLista; }
  void SetSijoitettavatLista(TCustomPalkkiLista* Value) { FSijoitettavatLista = Value; }
  const QString& Etsittava() const { return FEtsittava; }
  void SetEtsittava(const QString& Value) { FEtsittava = Value; }
  const std::vector<TBitmap*>& Ikonit() const { return FIkonitRaw; }
  TSijOrganizer* SijOrganizer() const { return FSijOrganizer.get(); }
  bool MiniLukkariMode() const { return FMiniLukkariMode; }
  void SetMiniLukkariMode(bool Value) { FMiniLukkariMode = Value; }

  // Flags of the hosting windows.
  bool MaalausEnabled = true;
  bool ResizeEnabled = false;
  bool SelectEnabled = true;
  bool KayttajanOma = false;
  bool VaraustenSijoitus = false;
  bool NaytaMahdollisuudet = true;
  bool NaytaLyhytNimiFormat = false;
  bool NaytaOpe = false;
  bool NaytaAlt = false;
  bool NaytaVainOma = false;
  bool NaytaTuntiPositiot = false;
  int32_t TuntiPositiotAlk = 1;
  bool NaytaTayttoaste = true;
  bool PiilotaMuutJJarj = false;
  bool NaytaMahdollisuudetTop = true;
  bool NaytaMahdollisuudetVainValittu = true;
  bool NaytaValitunPaallekkaisyydet = false;
  bool NaytaHne = false, NaytaHlo = false, NaytaMuuRes = false, NaytaLk = false;
  bool NaytaJarjNro = true;
  bool PiilotaMuutKoulut = false;
  bool HuomautaIfNotIdentical = true;

  // Events.
  TNotifyEvent OnClick;
  TNotifyEvent OnPopup;
  TNotifyEvent OnMouseDownMove;
  TNotifyEvent OnMouseDownEvent;
  TNotifyEvent OnBeforeMouseDown;
  TNotifyEvent OnAfterMouseDown;
  TNotifyEvent OnNaytaPaallekkaisyydet;
  TNotifyEvent OnAvaaEditori;
  TSijOlioEvent OnResizeSijoitus;
  TYhdistaPalkkejaEvent OnYhdistaSijoitukset;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool GetHintInfo(QString& HintStr, TPoint& HintPos) override;
  // The mini variant without its caption band.
  virtual bool MiniIlmanOtsikkoa() const { return false; }
  // The mini variant refreshes its queries itself and never repaints on an
  // overlap-bar change.
  virtual bool IsMiniSijCtrl() const { return false; }
  // The lesson-chart panel shows its chart in exam weeks too.
  virtual bool TuntikaavioKoeviikollakin() const { return false; }
  // Without a template of its own one paint borrows the school's default
  // grid; the grid's template stays unset, so a later school is not drawn
  // on the earlier school's grid and queries still ask for the default.
  class TPiirtoGrid {
   public:
    explicit TPiirtoGrid(TSijCtrl& Ctrl);
    ~TPiirtoGrid();
    TPiirtoGrid(const TPiirtoGrid&) = delete;
    TPiirtoGrid& operator=(const TPiirtoGrid&) = delete;

   private:
    TSijCtrl& FCtrl;
    TSijGrid* FLainattu = nullptr;
  };

 private:
  friend class TSijPaivaHeader;
  friend class TSijTuntiHeader;
  // The variants paint a subset of the layers with their own steps.
  friend class TMiniSijCtrl;
  friend class TTuntikaavioCtrl;
  friend class TMiniKalenteriSijCtrl;
  friend class vakrisijoittelu::TKiertoTuntiKaavioCtrl;
  int32_t EtsiLukkari(TVakriBaseClass* Naytettava, bool& Loytyi) const;
  void RakennaSijoitukset();
  void LuoSijOlio(TObject* Sender, TObject* Pala, int32_t X1, int32_t X2);
  TColor JaksoVari() const;
  bool PaivaJaksolla(int32_t Paiva) const;
  void PiirraRuudukko(TCanvas* C);
  void PiirraTuntikaavio(TCanvas* C);
  void PiirraSijoitukset(TCanvas* C);
  void PiirraMahdollisuudet(TCanvas* C);
  void PiirraKorostus(TCanvas* C);
  void PiirraPaallekkaisyydet(TCanvas* C);
  void PiirraTayttoasteet(TCanvas* C);
  void PiirraTanaan(TCanvas* C);
  void MerkitseKaista(TCanvas* C, int X0, int Y0, int X1, int Y1, TColor Vari);
  void PiirraKiertoPositiot(TCanvas* C);
  bool LiittyyPaallekkaisPalkkiin(TSijoitusOlio* O, TPalkki* P) const;
  void AsetaAjastin();
  void KopioiRuudulle();
  // The whole-week start of the reduced grids' paint: bitmap sized, every
  // day marked, the paint rectangle the whole width, the bitmap filled with
  // Tausta, grid pen and the control's font. Returns the bitmap's canvas.
  TCanvas* AlustaBitmap(TColor Tausta);
  // Mouse work.
  void SovitaPiste(int32_t& X, int32_t& Y, int32_t Raja);
  void AsetaMouseTunnit(int32_t Paiva, TSijGridTunti* Tunti1, TSijGridTunti* Tunti2);
  void KytkeNauha(TVenyttaja& Nauha);
  void AloitaMaalaus(int32_t X, int32_t Y);
  void Maalaa(int32_t X, int32_t Y);
  void AloitaVenytys(TCustomSijoitusOlio* O, int32_t Edge, int32_t X, int32_t Y);
  void Venyta(int32_t X, int32_t Y);
  void LopetaVenytys(int32_t X, int32_t Y);
  void Raahaa(int32_t X, int32_t Y);
  void AloitaRaahaus(TCustomSijoitusOlio* O, int32_t X, int32_t Y);
  void LopetaRaahaus(int32_t X, int32_t Y);
  void PopupVaihe();
  void AsetaPaivitys(bool Paalla);
  void NaytaVihje(const QString& Teksti, int32_t X, int32_t Y);
  // A move or stretch band's hint, shown at once at the client point.
  void NaytaNauhaVihje(const QString& Teksti, int32_t X, int32_t Y);
  TSijGrid* KaytettavaGrid() const;
  // Where the band's hint stands (screen) while one is shown.
  bool FNauhaVihje = false;
  TPoint FNauhaVihjePiste;
  bool KohdeSijoitusSiirrettavissa(TPalkkiKetju* K) const;

  TVakriViite<TSijGrid> FGrid;
  int32_t FPaivia = 0;
  int32_t FPaivaLeveys = 0;
  int32_t FPaivaKorkeus = 0;
  int32_t FLukkareitaPerRivi = 1;
  std::vector<std::unique_ptr<TSijLukkariData>> FLukkarit;
  int32_t FMouseDownY = 0, FMouseDownX = 0, FMouseMoveY = 0, FMouseMoveX = 0;
  TVakriViite<TSijGridTunti> FMouseMoveTunti;
  TVakriViite<TSijGridTunti> FMouseDownTunti;
  TVakriViite<TSijGridTunti> FMouseUpTunti;
  std::unique_ptr<TSafeTList> FMouseTunnit;
  int32_t FMouseDownSijY = 0;
  int32_t FIndex = 0;
  TSijPaivaHeader* FPaivaHeader = nullptr;
  TSijTuntiHeader* FTuntiHeaderLeft = nullptr;
  TSijTuntiHeader* FTuntiHeaderRight = nullptr;
  int32_t FLeftMargin = 0;
  int32_t FLukkariGap = 8;
  TVakriSijoitteluMoodi FSijoitteluMoodi = smSijoittamatta;
  std::unique_ptr<TSijOrganizer> FSijOrganizer;
  TPalkkiKetju* FSelectedOlio = nullptr;
  TVakriViite<TSijGridTunti> FKorostettuTunti;
  int32_t FKorostusPaiva = 0;
  TPalkkiKetju* FMouseUpSijoitus = nullptr;
  TPalkkiKetju* FMouseDownSijoitus = nullptr;
  TCustomSijoitusOlio* FMouseDownSijOlio = nullptr;
  TSijoitusOlio* FMouseMoveSijOlio = nullptr;
  TPalkkiKetju* FMouseMoveSijoitus = nullptr;
  std::unique_ptr<TVenyttaja> FVenyttaja;
  std::unique_ptr<TVenyttaja> FRaahaaja;
  std::unique_ptr<TMaalaaja> FMaalaaja;
  int32_t FPaivaAlkaa = 0;
  int32_t FPaivaLoppuu = 0;
  TVakriViite<TJakso> FJakso;
  TVakriKoulu* FKoulu = nullptr;
  int32_t FMouseUpPaiva = 0, FMouseDownPaiva = 0, FMouseMovePaiva = 0;
  std::unique_ptr<TPiirrettavatPaivat> FPaintPaivat;
  TSijMoodi FSijMoodi = smOppitunti;
  int32_t FSijTarkkuus = 15;
  TRect FPaintRect;
  std::unique_ptr<TSijLukkariMaalaus> FKorostus;
  bool FCanResize = false;
  TTuntikaavioHaku* FTuntiKaavioHaku = nullptr;
  bool FNaytaTuntikaavio = false;
  int32_t FTuntikaavioSelectedIdx = 0;
  int32_t FTuntikaavioTarjotinIdx = 0;
  TVakriViite<TKurssi> FOppKohtainenEtsittavaKurssi;
  QString FEtsittava;
  bool FUpdateKesken = false;
  bool FNaytaSijMahdollisuudet = true;
  std::unique_ptr<TBitmap> FTmpBitMap;
  TColor FPiirtoTausta = clBtnFace;
  TVakriViite<TVakriBaseClass> FEtsittavaLukkari;
  int32_t FCaptionHeight = 0;
  bool FMiniLukkariMode = false;
  std::vector<std::unique_ptr<TBitmap>> FIkonit;
  std::vector<TBitmap*> FIkonitRaw;
  TCustomPalkkiLista* FSijoitettavatLista = nullptr;
  std::unique_ptr<TCellPrint> FApuCell;
  TSpeechBubbleControl* FOhje = nullptr;
  TDateTime FTimeStamp = 0;
  TTimer* FTodayTimer = nullptr;
  bool FEditorChanged = false;
  // The timetable a pass over all timetables leaves FIndex at, and the
  // one the organiser's pieces belong to while they are flushed.
  TSijLukkariData* FRakennettava = nullptr;
};

// The weekday names and dates above the grid.
class TSijPaivaHeader : public TCustomControl {
 public:
  explicit TSijPaivaHeader(TComponent* AOwner = nullptr);
  TSijCtrl* SijCtrl() const { return FSijCtrl; }
  void SetSijCtrl(TSijCtrl* Value) { FSijCtrl = Value; }
  // The hint text of the day under X (what MouseMove shows).
  QString PaivanVihje(int32_t X) const;

 protected:
  void Paint() override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

 private:
  void PiirraPaivat();
  TSijCtrl* FSijCtrl = nullptr;
};

// The lesson times or numbers (or hours and minute ticks) beside the grid.
class TSijTuntiHeader : public TCustomControl {
 public:
  explicit TSijTuntiHeader(TComponent* AOwner = nullptr);
  TSijCtrl* SijCtrl() const { return FSijCtrl; }
  void SetSijCtrl(TSijCtrl* Value) { FSijCtrl = Value; }
  TAlignment TextAlign() const { return FTextAlign; }
  void SetTextAlign(TAlignment Value) { FTextAlign = Value; }
  int32_t TuntiFontSize() const { return FTuntiFontSize; }
  void SetTuntiFontSize(int32_t Value) { FTuntiFontSize = Value; }
  int32_t MinuuttiFontSize() const { return FMinuuttiFontSize; }
  void SetMinuuttiFontSize(int32_t Value) { FMinuuttiFontSize = Value; }
  bool MahtuuKorkeuteen(int32_t Minuutit);
  // The minute step of the labels in minute precision.
  int32_t MinuuttiAskel();

 protected:
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  void PiirraTunnit();
  void PiirraKaista(int32_t A, int32_t B, int32_t& N, bool Minuutit);
  void PiirraMinuutit(int32_t H, int32_t S);
  TSijCtrl* FSijCtrl = nullptr;
  TAlignment FTextAlign = taLeftJustify;
  int32_t FTuntiFontSize = 8;
  int32_t FMinuuttiFontSize = 6;
};
