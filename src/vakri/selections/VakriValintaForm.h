// The course-selection window: the students of the chosen classes against
// the groups (first tab) or the courses (second tab) of one school, or one
// student's choices by period (third tab), where the students' group and
// course selections are entered.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "vakri/model/VakriBaseFwd.h"
#include "vakri/views/VakriIkkunatCtrl.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TComboBox;
class TEdit;
class TJaksoValintaCtrl;
class TLabel;
class TMenuItem;
class TOppilasValinnat;
class TPanel;
class TPopupMenu;
class TRyhSarake;
class TSafeStringList;
class TSafeTList;
class TSpeechBubbleControl;
class TSpeedButton;
class TSplitter;
class TTabControl;
class TUpdateOlio;
class TVakriHaku;
class TValCtrl;
class TValOppCtrl;
class TValintaSarake;

enum TValintaMode { vmNormaali, vmKurssi, vmOppilaskoht };
enum THakuMode { hmNormaali, hmKurssi };

class TValForm : public TVakriIkkuna {
 public:
  explicit TValForm(TComponent* AOwner = nullptr);
  ~TValForm() override;

  void ReleaseSubForms() override;

  // The tab the window shows first; reading gives the current tab.
  int FActiveTab = 0;
  int GetActiveTab() const;
  int ActiveTab() const { return GetActiveTab(); }
  void SetActiveTab(int Value) { FActiveTab = Value; }

  // ---- the window's state
  TValCtrl* ValCtrl() const { return FValCtrl; }
  TValOppCtrl* OppNimiCtrl() const { return FOppNimiCtrl; }
  TOppilasValinnat* OppValinnat() const { return FOppValinnat; }
  TJaksoValintaCtrl* JaksoValinta() const { return FJaksoVal; }
  TJakso* Jakso() const { return FJakso; }
  TSafeTList* HakuLista() const { return FHakuLista; }
  TSafeTList* LegoKohteet() const { return FLegoKohteet.get(); }
  TSafeTList* LegoLuokat() const { return FLegoLuokat.get(); }
  TSafeTList* MuokkausRyhmat() const { return FMuokkausRyhmat.get(); }
  const std::vector<int32_t>& HakuKohdat() const { return FHakuKohdat; }
  TValintaMode ValintaMode() const { return FValintaMode; }
  THakuMode HakuMode() const { return FHakuMode; }
  int AktSivuNro() const { return FAktSivuNro; }
  bool LisaaSivuja() const { return FLisaaSivuja; }
  TKestoMoodi KestoMode() const { return FKestoMode; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }
  TVakriHaku* ValintaHaku() const { return FValintaHaku; }
  TVakriHaku* VvtHaku() const { return FVvtHaku; }

  bool FTuplaCheckDefault = false;
  bool FCheckIfRyhmaTaynna = true;
  bool FCheckIfMassaMuutos = true;

  // ---- controls of the design
  TPanel* YlaPanel = nullptr;
  TPanel* NimiPanel = nullptr;
  TButton* Edellinen = nullptr;
  TButton* Seuraava = nullptr;
  TComboBox* NimiCombo = nullptr;
  TSplitter* YlaSplitter = nullptr;
  TPanel* HaePanel = nullptr;
  TButton* Hae = nullptr;
  TSpeedButton* ValJakso = nullptr;
  TSpeedButton* RajausPainike = nullptr;
  TTabControl* Tabi = nullptr;
  TPanel* RajausPaneeli = nullptr;
  TLabel* FilterLbl = nullptr;
  TLabel* NotFilterLbl = nullptr;
  TLabel* NimiFilterLbl = nullptr;
  TEdit* FilterEdit = nullptr;
  TEdit* NotFilterEdit = nullptr;
  TEdit* NimiFilterEdit = nullptr;
  TButton* TeeRajaus = nullptr;
  TLabel* SelkarHakuLbl = nullptr;
  TPanel* Pohja = nullptr;
  TPanel* ValPaneeli = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* OppValPaneeli = nullptr;
  TPanel* Sivuttaja = nullptr;
  TLabel* SivuInfo = nullptr;
  TSpeedButton* EdellinenSivu = nullptr;
  TSpeedButton* SeuraavaSivu = nullptr;

  // ---- menus and actions
  TMenuItem* ToiminnotMenu = nullptr;
  TMenuItem* LisaToiminnot = nullptr;
  TMenuItem* TarjotinTasoittaja = nullptr;
  TMenuItem* MenuNayta = nullptr;
  TMenuItem* mnuLkAsteRyhmat = nullptr;
  TMenuItem* mnuVainValinneet = nullptr;
  TMenuItem* mnuVainValitut = nullptr;
  TMenuItem* RajausMenu = nullptr;
  TMenuItem* NaytaTaulukko = nullptr;
  TMenuItem* NaytaRyhmaKokoPalkissa = nullptr;
  TMenuItem* NaytaInfoPalkissa = nullptr;
  TMenuItem* NaytaTyhjaPalkissa = nullptr;
  TMenuItem* NaytaLkPalkissa = nullptr;
  TMenuItem* NaytaOpePalkissa = nullptr;
  TMenuItem* NaytaOpeVariPalkissa = nullptr;
  TMenuItem* RyhmaNimiMenu = nullptr;
  TMenuItem* AsetuksetMainMenu = nullptr;
  TMenuItem* VaritMenu = nullptr;
  TMenuItem* PiilotaTaydet = nullptr;
  TMenuItem* PiilotaTyhjat = nullptr;
  TMenuItem* PiilotaLuokittaiset = nullptr;
  TMenuItem* KurssivantaKaytossa = nullptr;
  TMenuItem* VarmistaTuplaValinnat = nullptr;
  TMenuItem* VarmistaPalkinTuplaValinnat = nullptr;
  TMenuItem* TulosteetMenu = nullptr;
  TMenuItem* ValinnatTuloste = nullptr;
  TMenuItem* mnuOpValTuloste = nullptr;
  TMenuItem* OppKurssitarjotinTulostus = nullptr;
  TMenuItem* LkKurssitarjotinTulostus = nullptr;
  TMenuItem* MenuEtsi = nullptr;
  TMenuItem* AloitaEtsi = nullptr;
  TMenuItem* EtsiSeuraava = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* MuutaNimiFormat = nullptr;
  TAction* ValitseKaikki = nullptr;
  TAction* ESC = nullptr;
  TAction* AvaaHae = nullptr;

  // ---- the window frame
  void TabiChange();
  // The six options of the view menus, by their items.
  void OptioClick(TMenuItem* Item);
  // The per-student view's display items.
  void NakymaClick();
  void TallennaAsetukset();
  QByteArray MenuAsetukset() const;
  QByteArray RuntimeAsetukset() const;
  void LueAsetukset();
  void JaksoVaihtui();
  void ValJaksoClick();
  void RajausPainikeClick();
  void RajausMenuClick();
  // Enter or leaving an edit of the filter panel, or the button.
  void RajausMuuttui(bool VainNimet);
  void SovitaNimiPaneeli();
  void PaivitaSelkarHakuLabel();
  // The print commands share F6: it moves to the one used last.
  void TulostaClick(TMenuItem* Item);
  TMenuItem* F6Tuloste() const;
  // The update timer's hooks: before and after a change of the model.
  void EnnenMuutosta(TObject* Sender);
  void MuutoksenJalkeen(TObject* Sender);

  // ---- contents: the chosen classes, the queries, the columns, the
  // student list
  void TaytaLuokat();
  void HaeLuokat(TObject* Sender);
  QString SiirraHakua(int Suunta);
  void LuoHaut();
  void PaivitaNakyma();
  void PaivitaSarakkeet();
  void PaivitaOppilaat();
  void PaivitaOppValinnat();
  void PaivitaSivuttaja();
  void AsetteleOppilasLista();
  void HaeClick(TObject* Sender);
  void NimiComboKeyPress(QChar& Key);
  void NimiComboSelect();
  void SeuraavaClick(TObject* Sender);
  void SivuClick(TObject* Sender);
  // Clears the student selection and the changed groups, every page to 1.
  void NollaaHaku();
  // The column width for a header text of that pixel width.
  static int SarakeLeveys(int TekstiLeveys);
  // The column candidates that pass the filters (in order).
  bool SarakeNakyy(TVakriBaseClass* Olio);
  bool OppilasNakyy(TOppilas* Opp);
  static constexpr int SivunKoko = 200;

  // ---- selection changes
  void ValintaSarakeClick(TValintaSarake* Sarake);
  void OppValintaClick();
  void RyhmaKokoMuuttui();
  // Checks and sends one change; false when a check or the server refused.
  bool TallennaValinnat(const std::vector<TOppilas*>& Oppilaat, TVakriBaseClass* Kohde, uint8_t SaveMoodi,
                        uint8_t Optiot);
  // The save mode of a column for the students; 255 when none results.
  uint8_t SaveMoodi(TValintaSarake* Sarake, const std::vector<TOppilas*>& Oppilaat) const;
  // The same for a group (group tab) or a course (course tab).
  uint8_t KohteenSaveMoodi(TRyhma* Ryhma, TKurssi* Kurssi, const std::vector<TOppilas*>& Oppilaat) const;
  // 6 go on, 7 skip this target, 2 cancel the whole click.
  int TarkistaTuplavalinnat(TRyhma* Ryhma, const std::vector<TOppilas*>& Oppilaat, uint8_t& Optiot);
  bool TarkistaLukitut(const std::vector<TRyhma*>& Ryhmat, const std::vector<TOppilas*>& Oppilaat);
  bool TarkistaTaydet(const std::vector<TRyhma*>& Ryhmat, const std::vector<TOppilas*>& Oppilaat);
  bool KysyMassamuutos(int Lkm);
  // The students a column click concerns.
  std::vector<TOppilas*> KlikkauksenOppilaat() const;

 protected:
  void Naytetaan() override;

 private:
  void LuoKontrollit();
  void LuoMenut();
  TMenuItem* Kohta(TMenuItem* Isanta, int Teksti, const QString& Oletus, TNotifyEvent Klikkaus = nullptr);
  void FormShow();
  void LuoAlikontrollit();
  void KerroHylatyt();
  // The change of one column: its course on the course tab, else its group.
  // 6 done, 7 the column skipped, 2 the click cancelled.
  int TallennaSarakkeeseen(TRyhma* Ryhma, TKurssi* Kurssi, const std::vector<TOppilas*>& Oppilaat,
                           uint8_t SaveMoodi);
  void LisaaMuokkausRyhma(TRyhma* Ryhma);

  TValCtrl* FValCtrl = nullptr;
  TValOppCtrl* FOppNimiCtrl = nullptr;
  TOppilasValinnat* FOppValinnat = nullptr;
  TJaksoValintaCtrl* FJaksoVal = nullptr;
  TVakriViite<TJakso> FJakso;
  TSafeTList* FHakuLista = nullptr;
  std::vector<int32_t> FHakuKohdat;
  std::unique_ptr<TSafeStringList> FEdLajiValinnat;
  std::unique_ptr<TSafeTList> FLegoKohteet;
  std::unique_ptr<TSafeTList> FLegoLuokat;
  std::unique_ptr<TSafeStringList> FFiltterit;
  std::unique_ptr<TSafeStringList> FNotFiltterit;
  std::unique_ptr<TSafeStringList> FNimiFiltterit;
  bool FFilterChanged = false;
  bool FForceSarakeUpdate = false;
  TValintaMode FValintaMode = vmNormaali;
  THakuMode FHakuMode = hmNormaali;
  std::unique_ptr<TSafeTList> FMuokkausRyhmat;
  std::vector<uint32_t> FMuokkausIdx;
  // The found classes across a model change, as indices.
  std::vector<uint32_t> FLegoKohteetIdx, FLegoLuokatIdx;
  std::unique_ptr<TPopupMenu> FSarakeMenu;
  std::unique_ptr<TSafeTList> FTempKurLista;
  int FAktSivuNro = 1;
  int FRyhSivuNro = 1;
  int FKurSivuNro = 1;
  bool FLisaaSivuja = false;
  TSpeechBubbleControl* FOhje = nullptr;
  TKestoMoodi FKestoMode;
  uint32_t FJaksoIdx = 0;
  TUpdateOlio* FUpdateOlio = nullptr;
  TVakriHaku* FValintaHaku = nullptr;
  TVakriHaku* FVvtHaku = nullptr;
  TMenuItem* FF6Tuloste = nullptr;
  int FEdellinenTab = -1;
  bool FShown = false;
  bool FPaivittaa = false;
  // Changes the server refused during one click, told once at its end.
  QStringList FHylatyt;
};

