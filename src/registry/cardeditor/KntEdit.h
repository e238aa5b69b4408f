// The field-layout editor: a modal window in which an administrator shapes
// the cards of one register. The register's card editor runs on its left in
// layout mode (fields dragged and sized there); on its right the catalogue
// of the register's fields by subject, with filters, find and the retired
// fields, and the info, condition and help fields; below, the read and
// write groups of the selected field and where it is used elsewhere.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

#include "platform/Forms.h"
#include "platform/Types.h"
#include "record/kentat.h"
#include "registry/cardeditor/henkedit.h"

class TAction;
class TAluKentta;
class TActionList;
class TButton;
class TCaptionControl;
class TChkQuorTree;
class TCrcCounter;
class TGroupBox;
class TKanta;
class TKenttaKayttoCache;
class TKenttaList;
class TKenttaMaaritys;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TNumCheckListBox;
class TNumListBox;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQuorEdit;
class TQuorNode;
class TQuorNumEdit;
class TQuorValintaBox;
class TScrollBox;
class TSelkarKenttaList;
class TSelkarSaantoList;
class TSplitter;
class TSummaKentta;
class TTabSheet;
class TValChkList;

// Opens the check-rule window of a register over the editor; the window
// edits the rule list in place. The register window hands the editor the
// check-rule module's implementation.
class TKenttaEditoriSaannot {
 public:
  virtual ~TKenttaEditoriSaannot() = default;
  virtual void MuokkaaSaantoja(TCustomForm* Editori, TKanta* Kanta, TSelkarSaantoList* Saannot,
                               const QString& Otsikko) = 0;
};

// The type filter's value that filters nothing.
constexpr int32_t KaikkiTyypit = -100;

class TKenttaEditori : public TForm, public THenkEditKenttaEditori {
 public:
  explicit TKenttaEditori(TComponent* AOwner = nullptr);
  ~TKenttaEditori() override;

  // ---- set by the opener before the window is shown, read after
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  int DefTabIndex() const { return FDefTabIndex; }
  // -1 is stored as 0.
  void SetDefTabIndex(int Value) { FDefTabIndex = Value == -1 ? 0 : Value; }
  const QString& HakuMerkkijono() const { return FHakuMerkkijono; }
  void SetHakuMerkkijono(const QString& Value) { FHakuMerkkijono = Value; }
  THenkEdit* henkedit() const { return FHenkEdit; }
  virtual void Sethenkedit(THenkEdit* Value);
  // The layout was saved since the window opened.
  bool Saved() const { return FSaved; }
  TSelkarKenttaList* KantaKentat() const { return FKantaKentat.get(); }
  const TPikaHakuOsumat& OikeusRyhmat() const { return FOikRyhmat; }
  TPikaHakuOsumat& TulostetutOikeudet() { return FTulostetutOikeudet; }
  // The check-rule window's opener; without one the rules are not edited.
  void SetSaannot(TKenttaEditoriSaannot* Value) { FSaannot = Value; }

  // ---- the editor's steps
  virtual void AlustaHenkEdit();
  // The card editor's page to start on: DefTabIndex, which counts only the
  // pages with fields (as given in the grading editor).
  int AloitusSivu() const;
  virtual void TallennaKentat();
  virtual void AsetteleRuutu();

  // The catalogue name of a field type code.
  static QString TyyppiNimi(int32_t Tyyppi);
  // The type filter's 20 choices: none, the codes -2..7 and 10..17, "Muut".
  static QStringList TyyppiValinnat();
  // The description shown under the catalogue.
  QString KentanKuvaus(TKenttaMaaritys* Kentta) const;
  void TaytaKenttaPuu();
  void TyhjennaSuodattimet();
  void SuodatinMuuttui(TObject* Sender);
  void ValitseControl(TCaptionControl* Control);
  void NaytaKentanSivu();
  // The find's match from Alku (nullptr: from the start); nullptr none.
  TQuorNode* EtsiSolmu(const QString& Teksti, TQuorNode* Alku, bool Tarkka);
  uint32_t LaskeCrc();
  // Deletes the controls of the retired fields still placed.
  void PoistaVanhatKentat();
  // The card editor's control of the selected field; nullptr none.
  TCaptionControl* SelectedControl() const { return FSelectedControl; }
  TCaptionControl* KorostettavaControl() const { return FKorostettavaControl; }
  // The selection: an index into Kentat() (ValittuTab 0) or Summat() (1).
  int KenttaIndex() const { return FKenttaIndex; }
  int ValittuTab() const { return FValittuTab; }
  TKenttaList* Kentat() const { return FKentat; }
  const std::vector<TSummaKentta*>& Summat() const { return FSummat; }
  const std::vector<TKenttaMaaritys*>& PoistoKentat() const { return FPoistoKentat; }
  TQuorEdit* NimiFiltteri() const { return FNimiFiltteri; }
  TQuorNumEdit* NumeroFiltteri() const { return FNumeroFiltteri; }
  TQuorValintaBox* TyyppiFiltteri() const { return FTyyppiFiltteri; }
  // The layout object of the selection; nullptr when it is not placed.
  TAluKentta* ValittuAlu() const;

  // ---- handlers
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormCanResize(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize);
  void KenttaPuuNodeClick(TObject* Sender, TQuorNode* Node, TMouseButton Button);
  void HenkEditKenttaClick(TObject* Sender);
  void PreviousTabActExecute(TObject* Sender);
  void EtsiKenttaMerkkijonolla(TObject* Sender);
  void JarjAutoMnuClick(TObject* Sender);
  void MuokkaaSaannotMnuClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void SuljeClick(TObject* Sender);

  // ---- THenkEditKenttaEditori
  TCustomForm* KenttaEditoriIkkuna() override { return this; }

  // ---- the form's components
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Toiminnot = nullptr;
  TMenuItem* Tallenna = nullptr;
  TMenuItem* TallennaAs = nullptr;
  TMenuItem* TulMenu = nullptr;
  TMenuItem* TulKenttaOikMenu = nullptr;
  TMenuItem* TulKenttaInfoMenu = nullptr;
  TMenuItem* TulRekKentatMnu = nullptr;
  TMenuItem* TuoMnu = nullptr;
  TMenuItem* TuoKokMnu = nullptr;
  TMenuItem* TuoYksiMnu = nullptr;
  TMenuItem* VieMnu = nullptr;
  TMenuItem* VieKokMenu = nullptr;
  TMenuItem* VieAktMenu = nullptr;
  TMenuItem* Sulje = nullptr;
  TMenuItem* EtsiMenu = nullptr;
  TMenuItem* EtsiKentta = nullptr;
  TMenuItem* EtsiSeuraava = nullptr;
  TMenuItem* SaannotMnu = nullptr;
  TMenuItem* MuokkaaSaannotMnu = nullptr;
  TMenuItem* JarjMnu = nullptr;
  TMenuItem* JarjAutoMnu = nullptr;

  TActionList* ActionList1 = nullptr;
  TAction* FirstTabAct = nullptr;
  TAction* PreviousTabAct = nullptr;
  TAction* NextTabAct = nullptr;
  TAction* LastTabAct = nullptr;
  TAction* SelectAllAct = nullptr;

  // The catalogue.
  TPageControl* KenttaLista = nullptr;
  TTabSheet* KenttaTabi = nullptr;
  TChkQuorTree* KenttaPuu = nullptr;
  TPanel* HakuPanel = nullptr;
  TGroupBox* FilterGroup = nullptr;
  TMemo* Kuvaus = nullptr;
  TTabSheet* SummaTabi = nullptr;
  TNumCheckListBox* SummaLista = nullptr;
  TButton* UusiSumma = nullptr;
  TButton* UusiEhto = nullptr;
  TButton* UusiOhje = nullptr;

  // The canvas and the lower panel.
  TPanel* PohjaPanel = nullptr;
  TPanel* HenkEditPnl = nullptr;
  TPanel* AlaPnl = nullptr;
  TPageControl* PageControlAlatabit = nullptr;
  TTabSheet* TabOikeudet = nullptr;
  TTabSheet* TabKenttaKaytto = nullptr;
  TLabel* ReadGroupLabel = nullptr;
  TLabel* WriteGroupLabel = nullptr;
  TButton* KopioiSivulle = nullptr;
  TButton* KopioiJokaSivulle = nullptr;
  TLabel* AsetteluissaLabel = nullptr;
  TLabel* LomakkeillaLabel = nullptr;

  // ---- layout files and saving to another layout
  void TallennaAsClick(TObject* Sender);
  void TuoMnuClick(TObject* Sender);
  void VieMnuClick(TObject* Sender);

  // ---- info fields, field rights and field usage
  // THenkEditKenttaEditori
  void SummaLisatty(TSummaKentta* Summa) override;
  void PaivitaKentanOikeudet() override;
  void PaivitaOikeudetMassaMuutoksesta(TCaptionControl* Control, const QByteArray& ReadGroups,
                                       const QByteArray& WriteGroups) override;
  // The usage lists of field KenttaNum.
  void PaivitaKentanKayttoTiedot(int32_t KenttaNum);
  // FormCreate: the usage cache made; Kanta's setter: its Init; FormDestroy:
  // freed.
  void LuoKenttaKayttoCache();
  void AlustaKenttaKayttoCache();
  void VapautaKenttaKayttoCache();
  // FormShow: the sum list filled.
  void TaytaSummaLista();
  // AsetteleRuutu: the group lists and the usage lists built.
  void LuoAlaPaneelinListat();
  // The group lists share the rights tab's width so that the copy buttons
  // right of them stay inside it.
  void AsetteleOikeudet();
  void UusiSummaClick(TObject* Sender);
  void UusiOhjeClick(TObject* Sender);
  void KopioiOikeudet(TObject* Sender);
  void KopioiOikeudetJokaSivulle(TObject* Sender);
  void SummaListaClick(TObject* Sender);
  void SummaListaCheck(TObject* Sender);
  void SummaListaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void SummaListaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void SummaListaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The group lists' check events.
  void LukuRyhmatMuuttui(TObject* Sender);
  void KirjoitusRyhmatMuuttui(TObject* Sender);
  // The usage lists' popup items (Sender): the list's texts, or its numbers
  // joined by ",", to the clipboard.
  void KopioiLeikepoydalle(TObject* Sender);
  // Asks a name (and the check box when ChkCaption is set) until one is
  // given; false when the user gives up.
  bool NimeaKentta(const QString& Kysymys, const QString& ChkCaption, QString& Nimi, bool& Chk);
  // The smallest sum number from 1000000 up that no sum field carries.
  int32_t UusiSummaNumero() const;
  TValChkList* ReadChkList() const { return FReadChkList; }
  TValChkList* WriteChkList() const { return FWriteChkList; }
  TNumListBox* KayttoAsetteluissaList() const { return FKayttoAsetteluissaList; }
  TNumListBox* KayttoLomakkeillaList() const { return FKayttoLomekkeillaList; }
  TPopupMenu* KenttaKayttoPopup() const { return FKenttaKayttoPopup; }
  TKenttaKayttoCache* KenttaKayttoCache() const { return FKenttaKayttoCache; }

 protected:
  // The group string of a list's checked entries, 16 bits per group.
  static QByteArray RyhmaString(TValChkList* Lista);
  void RyhmatMuuttuivat(bool Luku);
  // The layout object of a control's field or sum field; nullptr none.
  TAluKentta* KontrollinAlu(TCaptionControl* Control) const;
  // The selection's layout object; false without a selection.
  bool ValinnanAlu(TAluKentta*& Alu) const;
  void KopioiOikeudetSivuille(bool JokaSivu);
  // Where the next condition field and the next info field go in SummaLista.
  int FEhtoIdx = 1;
  int FInfoIdx = 2;

 public:

  // ---- placing, removing and moving fields
  // THenkEditKenttaEditori
  bool VarmistaTaiLisaaLeader(TKenttaMaaritys* KntMaar) override;
  void KenttaLisatty(TKenttaMaaritys* Kentta) override;
  // The card editor's OnFreeControls and OnKenttaMove.
  void ControlsVapautettu(TObject* Sender);
  bool KenttaSiirretty(std::vector<TCaptionControl*>& Lista, TScrollBox* Sivu, const QString& Orig);
  void SelectAllActExecute(TObject* Sender);
  // The catalogue's check event (Sender: the toggled node) and its drag.
  void KenttaPuuCheck(TObject* Sender);
  void KenttaPuuMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void KenttaPuuMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void KenttaPuuMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // ---- field printouts
  void TulKenttaMenuClick(TObject* Sender);

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  void Resize() override;

  // One field control's part of the change checksum.
  static void LisaaKontrolliCrc(TCrcCounter& Crc, TCaptionControl* C);
  // The definition passes the catalogue's filters.
  bool Lapaisee(TKenttaMaaritys* M) const;
  // Shows a find's hit as a click of the find.
  void NaytaHaunOsuma(TQuorNode* Node);
  bool SuodatinKaytossa() const;
  // The field node of definition index Index; nullptr none.
  TQuorNode* KenttaSolmu(int Index) const;
  // Which editor: the grading editor walks one surface without pages.
  virtual bool ArviointiEditori() const { return false; }

  TKanta* FKanta = nullptr;
  std::unique_ptr<TSelkarKenttaList> FKantaKentat;
  TKenttaList* FKentat = nullptr;
  std::vector<TSummaKentta*> FSummat;
  THenkEdit* FHenkEdit = nullptr;
  std::vector<TKenttaMaaritys*> FPoistoKentat;

  // The selection.
  int FKenttaIndex = -1;
  int FValittuTab = 0;
  TCaptionControl* FSelectedControl = nullptr;
  TCaptionControl* FKorostettavaControl = nullptr;

  // Change detection.
  uint32_t FCrc = 0;
  bool FSaved = false;
  std::unique_ptr<TCrcCounter> FCrcCounter;
  std::unique_ptr<THenkEditRunner> FCtrlRunner;

  // The catalogue's filters and the values in force.
  TQuorEdit* FNimiFiltteri = nullptr;
  TQuorNumEdit* FNumeroFiltteri = nullptr;
  TQuorValintaBox* FTyyppiFiltteri = nullptr;
  QString FCurrentNimiFiltteri;
  int32_t FCurrentNumeroFiltteri = 0;
  int32_t FCurrentTyyppiFiltteri = KaikkiTyypit;

  // Find.
  QString FHakuMerkkijono;
  TQuorNode* FFindFromNode = nullptr;
  bool FExactMatch = false;
  // The node click comes from a find.
  bool FHaustaKlikattu = false;

  // The catalogue drag.
  TQuorNode* FDragNode = nullptr;
  int FDragNodeX = 0;
  int FDragNodeY = 0;
  int FDragSummaIdx = -1;

  QString FLeaderCap;
  int FDefTabIndex = 0;
  int FListaWidth = 0;
  TSplitter* FKntEditSplitter = nullptr;
  TSplitter* FHenkEditSplitter = nullptr;

  // The lower panel.
  TValChkList* FReadChkList = nullptr;
  TValChkList* FWriteChkList = nullptr;
  TPikaHakuOsumat FOikRyhmat;
  bool FOikeusMuutosKuitattu = false;
  TNumListBox* FKayttoAsetteluissaList = nullptr;
  TNumListBox* FKayttoLomekkeillaList = nullptr;
  TPopupMenu* FKenttaKayttoPopup = nullptr;
  TKenttaKayttoCache* FKenttaKayttoCache = nullptr;

  TPikaHakuOsumat FTulostetutOikeudet;
  TKenttaEditoriSaannot* FSaannot = nullptr;
  bool FNaytetty = false;
  // Filters being emptied: their change events wait.
  bool FSuodatinLukko = false;
  // The numbers of the fields found retired.
  std::set<int32_t> FVanhat;
  int FEdellinenKorkeus = 0;
};

// The editor of the register windows.
class TRekisteriKenttaEditori : public TKenttaEditori {
 public:
  using TKenttaEditori::TKenttaEditori;
  void AlustaHenkEdit() override;
  void TallennaKentat() override;
};

// The editor of the grading register "arvsyota": one surface, no pages.
class TArviointiKenttaEditori : public TKenttaEditori {
 public:
  using TKenttaEditori::TKenttaEditori;
  void AlustaHenkEdit() override;
  void AsetteleRuutu() override;

 protected:
  bool ArviointiEditori() const override { return true; }
};

// What the register window hands the editor and reads back.
struct TKenttaEditoriAvaus {
  TKanta* Kanta = nullptr;
  TRect Paikka;
  int DefTabIndex = 0;
  QString HakuMerkkijono;
  TKenttaEditoriSaannot* Saannot = nullptr;
};

// Opens the register windows' editor modally over Omistaja (disabled
// meanwhile); true when the layout was saved.
bool AvaaRekisteriKenttaEditori(TCustomForm* Omistaja, const TKenttaEditoriAvaus& Avaus);
// The same for the grading register's editor.
bool AvaaArviointiKenttaEditori(TCustomForm* Omistaja, const TKenttaEditoriAvaus& Avaus);
