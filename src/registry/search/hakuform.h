// The search-line builder and a register's saved searches. THaku is one
// saved search or sort order, a card of the register's saved-search
// register (the register's name + ".hku"), read, saved, deleted, marked as
// a school's default or info item and copied to and from a small ".hku"
// text file. TCustomHakuruutu is the modal dialog in which a user builds a
// search line, a sort order or another expression by clicking fields,
// functions and operators; its variants adapt it to each caller.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "controls/PickCodePalvelut.h"
#include "platform/Forms.h"
#include "platform/Object.h"
#include "record/SelkarKentat.h"

class TButton;
class TCheckBox;
class TCustomMulti;
class TGroupBox;
class TKanta;
class TKenttaMaaritys;
class TMainMenu;
class TMenuItem;
class TNumComboBox;
class TNumListBox;
class TPanel;
class TPopupMenu;
class TQuorLinkBox;
class TQuorNode;
class TQuorTree;
class TQuorValintaBox;
class TRadioButton;
class TRekKortti;
class TSafeStringList;
class TSplitter;
class TTilakone;
class THakuControl;
class TValitseKurssi;

// The kind of a saved item: card field 50 "1" or "2", file magic
// "VADEZAD6_HAKU" or "VADEZAD6_AAKKOSTUS".
enum class THakuTyyppi { Haku = 0, Luettelo = 1 };

class THaku : public TObject {
 public:
  THaku();
  ~THaku() override;
  THaku(const THaku&) = delete;
  THaku& operator=(const THaku&) = delete;

  // Binds the record to the saved-search register of register KantaNimi
  // (nil while the server has none).
  void Init(const QString& KantaNimi);
  // An unsaved item of the user's own school; nothing is sent.
  void Clear();
  void Read(int32_t Kortti);
  // The item's card number, or -1 when the saved-search register cannot be
  // had. The register is made on the server when missing.
  int32_t Save();
  // Deletes the item's card and clears the record.
  void Delete();
  void SaveToFile(const QString& FileName);
  // Stores the file's item as a new item of the current register; its card
  // number, below 1 when nothing was stored. A refused file leaves the
  // record as it was, a loaded item keeping its number.
  int32_t LoadFromFile(const QString& FileName);

  // The default mark: writing sets or removes it on the server at once and
  // takes it from the item of the same school and kind that had it.
  bool Oletus() const { return FOletus; }
  void SetOletus(bool Value);
  // The card whose default mark the last change removed; -1 none, 0 after
  // a save.
  int32_t ExOletus() const { return FExOletus; }
  // 0 archived cards too, 1 none (any other value), 2 only archived.
  int32_t ArkistoMoodi() const { return FArkMoodi; }
  void SetArkistoMoodi(int32_t Value);
  const QString& HakuRivi() const { return FHakuRivi; }
  // A different line also resets the archive mode to 1.
  void SetHakuRivi(const QString& Value);
  // The info mark of sort orders, set on the server at once, unique per
  // school.
  bool InfoTieto() const { return FInfoTieto; }
  void SetInfoTieto(bool Value);
  // Search types: a multi value of text rows (identifiers of "tultype").
  QByteArray HakuTyypit() const;
  void SetHakuTyypit(const QByteArray& Value);

  TKanta* HakuKanta() const { return FHakuKanta; }
  const QString& KantaNimi() const { return FKantaNimi; }

  int32_t HakuNumero = 0;
  QString Nimi;
  bool ReadOnly = false;
  bool KaikkiKoulut = false;
  int32_t Koulu = 0;
  int32_t Ryhma = 0;
  THakuTyyppi Tyyppi = THakuTyyppi::Haku;
  bool NakyyHoplossa = false;

 private:
  // The saved-search register, made on the server when missing; false with
  // the failure shown.
  bool HaeHakuKanta();
  // The first card of the school and kind with the mark in field Kentta
  // loses it; its number, or -1.
  int32_t PoistaMerkki(int32_t Kentta, int32_t Laji, int32_t OletusLaji);
  bool NimiKaytossa(const QString& Nimi) const;

  TKanta* FHakuKanta = nullptr;
  std::unique_ptr<TRekKortti> FHakuKortti;
  QString FKantaNimi;
  bool FOletus = false;
  int32_t FExOletus = 0;
  int32_t FArkMoodi = 1;
  QString FHakuRivi;
  bool FInfoTieto = false;
  std::unique_ptr<TCustomMulti> FHakuTypeMulti;
};

// What the builder edits.
enum TRuutuTyyppi {
  rtNone = 0,           // not yet set
  rtHaku = 1,           // a search condition
  rtAakk = 2,           // a sort order or display expression
  rtMuu = 3,            // another expression
  rtVainKentta = 4,     // one field only
  rtFunktioMaar = 5,    // the value of a function parameter
  rtVainVakio = 6,      // constant fields only
  rtRistiviittaus = 7,  // a cell of a report grid
};

// A constant-field number, 1 to 56.
using TVakioIdx = int32_t;

// The constant fields (1 to 56) a builder may offer, bit n for field n.
class TVakiot {
 public:
  TVakiot() = default;
  TVakiot(std::initializer_list<TVakioIdx> Numerot) {
    for (TVakioIdx n : Numerot) Include(n);
  }
  bool Contains(TVakioIdx N) const { return N >= 0 && N < 64 && (FBits >> N & 1u) != 0; }
  TVakiot& Include(TVakioIdx N) {
    if (N >= 0 && N < 64) FBits |= uint64_t{1} << N;
    return *this;
  }
  TVakiot& operator+=(const TVakiot& Other) {
    FBits |= Other.FBits;
    return *this;
  }
  bool Empty() const { return FBits == 0; }
  uint64_t Mask() const { return FBits; }

 private:
  uint64_t FBits = 0;
};

// A report cell offered by the cross-reference variant: column x 10000 +
// row, and its text.
using TRistiviittausSolut = std::vector<std::pair<int32_t, QString>>;

class TCustomHakuruutu : public TForm {
 public:
  explicit TCustomHakuruutu(TComponent* AOwner = nullptr);
  ~TCustomHakuruutu() override;

  // The controls of the form.
  TPanel* MainPnl = nullptr;
  TPanel* KenttaPanel = nullptr;
  TQuorTree* KenttaLista = nullptr;
  TQuorTree* LinkkiLista = nullptr;
  TSplitter* Splitter = nullptr;
  TPanel* InputPanel = nullptr;
  TPanel* VertailuNappiPaneeli = nullptr;
  TButton* YhtaKuin = nullptr;
  TButton* EriKuin = nullptr;
  TButton* PienKuin = nullptr;
  TButton* SuurKuin = nullptr;
  TButton* PienYhta = nullptr;
  TButton* SuurYhta = nullptr;
  TPanel* NappiPaneeli = nullptr;
  TButton* SulkuA = nullptr;
  TButton* SulkuK = nullptr;
  TButton* Plus = nullptr;
  TButton* Miinus = nullptr;
  TButton* Kerto = nullptr;
  TButton* Jako = nullptr;
  TButton* Et = nullptr;
  TButton* Ja = nullptr;
  TButton* Tai = nullptr;
  TButton* Tyhjaa = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* Ok = nullptr;
  TButton* CrLfBtn = nullptr;
  TPanel* SiirtymaPanel = nullptr;
  TButton* Enter = nullptr;
  TButton* Poista = nullptr;
  TButton* ScrollLeft = nullptr;
  TButton* ScrollRight = nullptr;
  TButton* ScrollFirst = nullptr;
  TButton* ScrollLast = nullptr;
  TPanel* ArkistoPanel = nullptr;
  TRadioButton* EiArk = nullptr;
  TRadioButton* MyosArk = nullptr;
  TRadioButton* VainArk = nullptr;
  TGroupBox* HautKoulustaGroupBox = nullptr;
  TNumComboBox* HautKoulusta = nullptr;
  TCheckBox* RajoitaValinta = nullptr;
  TCheckBox* ReverseSort = nullptr;
  TCheckBox* SattumaSort = nullptr;
  TGroupBox* ValmHakuFrame = nullptr;
  TNumListBox* Valmiit = nullptr;
  TButton* ValmHakuLisaa = nullptr;
  TButton* ValmHakuMuuta = nullptr;
  TButton* ValmHakuAsetukset = nullptr;
  TButton* ValmHakuPoista = nullptr;
  TButton* ValmHakuOletus = nullptr;
  TMainMenu* MainMnu = nullptr;
  TMenuItem* ToiminnotMnu = nullptr;
  TMenuItem* TyhjaaMnu = nullptr;
  TMenuItem* PoistaMnu = nullptr;
  TMenuItem* TallennaMnu = nullptr;
  TMenuItem* TallennaAsMnu = nullptr;
  TMenuItem* FromFileMnu = nullptr;
  TMenuItem* ToFileMnu = nullptr;
  TMenuItem* SuljeMnu = nullptr;
  TMenuItem* AsetuksetMnu = nullptr;
  TMenuItem* OminaisuudetMnu = nullptr;
  TMenuItem* TyyppiMnu = nullptr;
  TMenuItem* EtsiMenu = nullptr;
  TMenuItem* EtsikenttaMnu = nullptr;
  TMenuItem* EtsiSeuraavaKenttaMnu = nullptr;
  TMenuItem* EdellinenMnu = nullptr;
  TMenuItem* SeuraavaMnu = nullptr;
  TQuorValintaBox* Vakio = nullptr;
  TPopupMenu* HakuRiviPopup = nullptr;
  THakuControl* HakuRiviControl = nullptr;

  // The refresh after every change: buttons and the field tree.
  virtual void HaeKentat();
  TRuutuTyyppi RuutuTyyppi() const { return FRuutuTyyppi; }
  virtual void SetRuutuTyyppi(TRuutuTyyppi Value);
  // Whether a field may appear in the tree.
  virtual bool KenttaSallittu(const TKenttaMaaritys* Kentta) const;
  // A new dialog of the same kind, owned by this one, with this one's
  // constant fields.
  virtual TCustomHakuruutu* LuoApuRuutu();
  // Defaults.
  virtual void Alusta();
  // Flags bit 0: a failure beeps; bit 1: a failure is shown.
  virtual bool TarkistaHakurivi(const QString& Line, int32_t Flags, bool CheckRights);

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value);
  TKanta* OrigKanta() const { return FOrigKanta; }
  // The code line with its order mark; writing parses a line.
  QString HakuRivi() const;
  // Line with the order mark of the two order boxes in front ("-" reverse,
  // "*" random) and any other leading mark taken off.
  QString LisaaJarjestysMerkit(const QString& Rivi) const;
  // A saved line as the dialog would hold it: the order mark stays only
  // where the order boxes show.
  QString TallennettuRivi(const QString& Rivi) const;
  void SetHakuRivi(const QString& Value);
  QString HakuRiviAsText() const;
  const QString& HakuNimi() const { return FHakuNimi; }
  void SetHakuNimi(const QString& Value) { FHakuNimi = Value; }
  bool ClickedOk() const { return FClickOk; }
  // 0 also from the archive (or no archive panel), 1 not from the archive,
  // 2 only from the archive.
  int32_t ArkMoodi() const;
  void SetArkMoodi(int32_t Value);
  const TVakiot& Vakiot() const { return FVakiot; }
  // Adds to the set, never removes.
  void SetVakiot(const TVakiot& Value);
  THakuKentat Moodi() const { return FMode; }
  void SetMoodi(THakuKentat Value) { FMode = Value; }
  bool JarjestysVisible() const { return FJarjestysVisible; }
  void SetJarjestysVisible(bool Value) { FJarjestysVisible = Value; }
  bool MenuVisible() const { return FMenuVisible; }
  void SetMenuVisible(bool Value) { FMenuVisible = Value; }
  bool KysyMultiRivi() const { return FKysyMultiRivi; }
  void SetKysyMultiRivi(bool Value) { FKysyMultiRivi = Value; }
  bool ForceHaeKentat() const { return FForceHaeKentat; }
  void SetForceHaeKentat(bool Value) { FForceHaeKentat = Value; }
  bool ShowArkistoKentta() const { return FShowArk; }
  void SetShowArkistoKentta(bool Value) { FShowArk = Value; }
  bool MultiNodet() const { return FMultiNodet; }
  void SetMultiNodet(bool Value) { FMultiNodet = Value; }
  bool HistoriaEnabled() const { return FHistoriaEnabled; }
  void SetHistoriaEnabled(bool Value);
  const QString& OikeudetKanta() const { return FOikKanta; }
  void SetOikeudetKanta(const QString& Value);
  bool OpsiKurssiTaulu() const { return FOpsiKurssiTaulu; }
  void SetOpsiKurssiTaulu(bool Value);
  bool HakuRajoitusVisible() const;
  void SetHakuRajoitusVisible(bool Value);
  bool OletusHeti() const;
  void SetOletusHeti(bool Value);
  TCheckBox* OletusHetiBox() const { return FOletusHeti; }
  bool KenttavalintaVisible() const { return FKenttavalintaVisible; }
  void SetKenttavalintaVisible(bool Value);
  // The fields chosen with the tree's field selection, or the line as one
  // row: a multi value of rows of code line and readable text.
  QByteArray MultiKenttaHaku() const;
  const QString& OletusAakkostus() const { return FOletusAakkostus; }
  const QString& InfoTieto() const { return FInfoTieto; }
  TTilakone* Tilakone() const { return FTilakone.get(); }
  THaku* Haku() const { return FHaku.get(); }

  int32_t GetKenttaTyyppi() const;
  int32_t GetSavedArkMoodi() const;
  // The card chosen in the target-school and student-kind pickers; 0
  // without the picker.
  int32_t GetKoulu() const;
  int32_t GetOppLaji() const;
  TQuorLinkBox* OppLajiCombo() const { return FOppLajiCombo.get(); }
  TQuorLinkBox* KouluCombo() const { return FKouluCombo.get(); }
  // The line with the archive condition of the mode.
  QString HakuRiviArk() const;
  // Creates the pickers of the student and teacher registers, or resets them.
  void ShowValintaKentat(bool Tyhjenna);
  void ArkistoKentatVisible(bool Value);
  void AddRecentHaku(const QString& Rivi);
  const QStringList& RecentLista() const { return FRecentLista; }
  int32_t RecentPos() const { return FRecentPos; }
  // Enables the saved-search buttons by the user's rights.
  void EnabloiOikeudet(TObject* Sender);

  // The saved-items panel: the list of the register's saved searches or
  // sort orders and what its buttons do.
  void HaeValmiitHautListaan();
  void HaeAakkostuksetListaan();
  void ValmiitClick(TObject* Sender);
  // A double click in the list accepts the dialog as OK does.
  void ValmiitDblClick(TObject* Sender);
  // A click in the list: Ctrl joins the chosen search to the line with AND,
  // Shift with OR; otherwise the item loads.
  void YhdistaHaku(TShiftState Shift);
  void ValmHakuLisaaClick(TObject* Sender);
  void ValmHakuMuutaClick(TObject* Sender);
  void ValmHakuPoistaClick(TObject* Sender);
  void ValmHakuOletusClick(TObject* Sender);
  // The properties dialog of the loaded item; what it accepts is saved.
  void ValmHakuAsetuksetClick(TObject* Sender);
  // The search-type dialog; the loaded item's types and group are read
  // back from its card.
  void TyyppiMnuClick(TObject* Sender);
  void ToFileMnuClick(TObject* Sender);
  // A saved search from a ".hku" file becomes a new item, chosen and loaded.
  void FromFileMnuClick(TObject* Sender);
  // Fills the school box: the public items of every school, then each
  // school; the user's saved-search school is chosen.
  void TaytaHautKoulusta();
  // Lists the chosen school's items, or every school's public ones.
  void HautKoulustaChange(TObject* Sender);
  // Entry Index shows the item's name with its default and info marks; a
  // changed mark leaves every other entry first.
  void PaivitaValmisHakuNimi(int Index, bool OletusMuuttui, bool InfoMuuttui);
  void LueLadattuHakuUudelleen();

  // The editing actions, as the controls run them.
  void AndOrClick(TObject* Sender);
  void LaskuClick(TObject* Sender);
  void VertailuClick(TObject* Sender);
  void SulkuAukiClick(TObject* Sender);
  void SulkuKiinniClick(TObject* Sender);
  void CrLfBtnClick(TObject* Sender);
  void EnterClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void ScrollLeftClick(TObject* Sender);
  void ScrollRightClick(TObject* Sender);
  void ScrollFirstClick(TObject* Sender);
  void ScrollLastClick(TObject* Sender);
  void TyhjaaClick(TObject* Sender);
  void OkClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void ReverseSortClick(TObject* Sender);
  void SplitterMoved(TObject* Sender);
  // The constant box's keys: Enter codes the typed value as a constant.
  void VakioKeyPress(TObject* Sender, QChar& Key);
  // The keys of the trees, Ok, Poista and the scroll buttons.
  void KenttaListaKeyPress(TObject* Sender, QChar& Key);
  void KenttaListaNodeClick(TObject* Sender, TQuorNode* Node, TMouseButton Button);
  void EdellinenMnuClick(TObject* Sender);
  void SeuraavaMnuClick(TObject* Sender);
  // Tag 1 the code line (with the archive condition in a search), Tag 2 the
  // readable text.
  void KopioiLeikepoydalle(TObject* Sender);
  void LiitaLeikepoydalta(TObject* Sender);
  void EtsiMenuClick(TObject* Sender);
  void EtsikenttaMnuClick(TObject* Sender);
  // The tree popup: made once with its two items, the field-selection
  // items joining it when the selection shows.
  void LuoKenttaPuuPopup();
  void KenttaPuuPopup(TObject* Sender);
  void AvaaSuljeTasot(TObject* Sender);
  void ValitseKentat(TObject* Sender);
  TMenuItem* AvaaMenu() const { return FAvaaMenu; }
  TMenuItem* SuljeMenu() const { return FSuljeMenu; }
  TMenuItem* ValitseOksaMenu() const { return FValitseOksaMenu; }
  TMenuItem* ValitseKaikkiMenu() const { return FValitseKaikkiMenu; }

  // The prompts of function parameters and rows.
  bool KysyParametrit(int32_t Numero, QStringList& Params);
  int32_t MaaritaMultiRivi(int32_t Data);
  void KysyKenttaParametriksi(QString& Arvo, QString& Teksti, int32_t Tyyppi);
  // One prompt per parameter letter. The card pickers and lists answer a
  // card or item number, -1 for the user-defined value and 0 for none; the
  // text prompts answer empty when cancelled.
  int32_t KysyKurssi();
  int32_t KysyOpiskelija();
  int32_t KysyKurssityyppi();
  int32_t KysyKeskiarvo();
  int32_t KysyArvosana();
  int32_t KysyOpiskelijalaji();
  int32_t KysyPoissaololuokitus();
  int32_t KysyRahoitusmuoto();
  int32_t KysyKoulu();
  int32_t KysyKeskiarvoTapa();
  int32_t KysyLaajuustyyppi();
  // 1 to 6, 0 when nothing was chosen.
  int32_t KysyPaluuarvonTyyppi();
  // A card of register Kanta shown by Muoto; 0 when the register is not
  // there or nothing was picked.
  int32_t KysyKortti(const QString& Kanta, const QString& Muoto);
  // Laskuri 1 asks the start date, 2 the end date, any other a date.
  QString KysyPaivamaara(int32_t Laskuri);
  QString KysyLukuvuosi();
  QString KysyKentta();
  QString KysyVertailuKentta();
  // The buttons by what may follow the cursor.
  void PaivitaNapit();
  // The typed value coded as a constant of field type Tyyppi.
  QString VakioKoodiksi(const QString& Teksti, int32_t Tyyppi);

 protected:
  void FormCreate();
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  // The base writer of the screen type.
  void AsetaRuutuTyyppi(TRuutuTyyppi Value);
  void Asettele();
  TQuorTree* NakyvaPuu() const;
  // Whether the field node would be offered by the own tree (the rights
  // check of a pasted line).
  bool KenttaPuussa(int32_t Numero, bool Funktio) const;
  void RakennaPuu(TQuorTree* Puu, TKanta* Kanta, bool OmaPuu);
  void LisaaRiviValinnat(TQuorTree* Puu, TQuorNode* Node, int32_t Tyyppi, bool Funktio);
  bool VakioSallittu(int32_t N, bool Oma) const;
  bool EtsiKentta(bool First);
  void HistoriaNapit();
  void AsetaLinkkiPoimijat();

  TKanta* FKanta = nullptr;
  TKanta* FOrigKanta = nullptr;
  std::unique_ptr<THaku> FHaku;
  std::unique_ptr<TTilakone> FTilakone;
  bool FJarjestysVisible = false;
  THakuKentat FMode = hkRekisteri;
  bool FClickOk = false;
  QString FHakuOletusLabel;
  QString FRekInfoLabel;
  bool FKysyMultiRivi = false;
  bool FMultiNodet = true;
  std::unique_ptr<TQuorLinkBox> FOppLajiCombo;
  std::unique_ptr<TQuorLinkBox> FKouluCombo;
  bool FForceHaeKentat = false;
  TMenuItem* FAvaaMenu = nullptr;
  TMenuItem* FSuljeMenu = nullptr;
  TPopupMenu* FPuuPopup = nullptr;
  QString FHakuNimi;
  QString FValmHaku;
  QString FOikKanta;
  TRuutuTyyppi FRuutuTyyppi = rtNone;
  bool FMenuVisible = true;
  bool FMirrorJarjestys = false;
  QString FEtsittava;
  TQuorNode* FEtsiLahtienNode = nullptr;
  bool FExactMatch = false;
  bool FShowArk = false;
  TCheckBox* FOletusHeti = nullptr;
  QString FOletusAakkostus;
  QString FInfoTieto;
  TMenuItem* FValitseOksaMenu = nullptr;
  TMenuItem* FValitseKaikkiMenu = nullptr;
  bool FKenttavalintaVisible = false;
  QByteArray FMultiKenttaHaku;
  // Kept and shown again for each course constant.
  TValitseKurssi* FValitseKurssiForm = nullptr;
  int32_t FDefaultOppLaji = 0;
  QStringList FRecentLista;
  int32_t FRecentPos = 0;
  bool FHistoriaEnabled = false;
  TCustomHakuruutu* FKysyKntParamHakuRuutu = nullptr;
  TVakiot FVakiot;
  int32_t FLnkKnt = 0;
  int32_t FLnkKntRivi = 0;
  bool FOpsiKurssiTaulu = false;
  int32_t FKenttaPanelWidth = 0;
  // Rights of the last rebuild of the own tree.
  bool FTarkistaKenttaOikeudet = false;
  bool FPiilotaSuoritukset = false;
  bool FPiilotaValinnat = false;
  // The keys held when the saved-items list was clicked.
  TShiftState FValmiitShift;
  // The saving right of the saved-items panel (by the screen type) and
  // right N on the rights register.
  bool ValmOikeus(int32_t N) const;
};

// Register searches and most expression dialogs: offers the user-defined
// constants in searches and function values.
class THakuRuutu : public TCustomHakuruutu {
 public:
  using TCustomHakuruutu::TCustomHakuruutu;
  void SetRuutuTyyppi(TRuutuTyyppi Value) override;
  TCustomHakuruutu* LuoApuRuutu() override;
};

// The card editor's field tools.
class TKntEditHakuruutu : public TCustomHakuruutu {
 public:
  using TCustomHakuruutu::TCustomHakuruutu;
  TCustomHakuruutu* LuoApuRuutu() override;
};

// Sort orders: the order marks and field 1 shown.
class TAakkostusHakuruutu : public TCustomHakuruutu {
 public:
  explicit TAakkostusHakuruutu(TComponent* AOwner = nullptr);
  TCustomHakuruutu* LuoApuRuutu() override;
  void Alusta() override;
};

// The web-form editor: password fields on demand, any line in the
// one-field type.
class TLomakeHakuruutu : public TCustomHakuruutu {
 public:
  using TCustomHakuruutu::TCustomHakuruutu;
  void SetRuutuTyyppi(TRuutuTyyppi Value) override;
  bool KenttaSallittu(const TKenttaMaaritys* Kentta) const override;
  TCustomHakuruutu* LuoApuRuutu() override;
  bool TarkistaHakurivi(const QString& Line, int32_t Flags, bool CheckRights) override;
  bool ShowPasswdKnt() const { return FShowPasswd; }
  void SetShowPasswdKnt(bool Value);

 private:
  bool FShowPasswd = false;
};

// Report-grid cross references: the tree offers the grid's cells.
class TRistiviittausHakuruutu : public TCustomHakuruutu {
 public:
  using TCustomHakuruutu::TCustomHakuruutu;
  void HaeKentat() override;
  void SetRuutuTyyppi(TRuutuTyyppi Value) override;
  const TRistiviittausSolut& CustomKentat() const { return FCustomKentat; }
  void SetCustomKentat(const TRistiviittausSolut& Value) { FCustomKentat = Value; }

 private:
  TRistiviittausSolut FCustomKentat;
};

// The builder as the pick-one dialogs' search button opens it: a search of
// the register, with history.
class THakuruutuPalvelut : public TPickCodePalvelut {
 public:
  bool RakennaHakurivi(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) override;
  bool RakennaAakkostus(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) override;
  bool KysyLuettelojarjestys(const QString& KantaNimi, const QString& Otsikko, QString& Rivi, QString& Oletus,
                             TCustomForm* Omistaja) override;
  // The grade model's curriculum editor and course picker.
  TOpsiEdit* LuoOpsiEdit(TComponent* AOwner) override;
  TKurssiOpsiPaneeli* LuoKurssiOpsiPaneeli(TComponent* AOwner) override;
};
