// The study-record panel of the student register's window: the open
// student's choices and grades on the tree of the student's curriculum,
// beside a text panel and the tree's filters, on six tabs. The panel
// collects its edits into its own change set, which the register
// controller joins to the card's at save time; the panel never saves.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "record/kenttanum.h"
#include "record/kentat.h"
#include "registry/grades/CliArv.h"

class TCanvas;
class TForm;
class TBitBtn;
class TBitmap;
class TCheckBox;
class TLabel;
class TCustomMuutokset;
class TKurssiTietoTulostaja;
class TMenuItem;
class TMuutokset;
class TKoeArvEdit;
class TFormArvEdit;
class TPoissaoloEdit;
class TPopupMenu;
class TSuoritus;
class THenkEdit;
class TOpsi;
class TOpsiNode;
class TPageControl;
class TQuorNode;
class TQuorTree;
class TRekKortti;
class TSplitter;
class TTabSheet;
namespace opsiedit {
class TArvPohjaOpsiEdit;
}
namespace InfoPanel {
class TInfoPanel;
}

// How a choice of a coming school year is written on its bar.
enum TValTieto { vtOriginal, vtSulut, vtLukuvuosi };

// A link card made on the server while editing: deleted when the edit is
// dropped.
struct TSuorLnk {
  QString Kanta;
  int32_t Kortti = 0;
};

// The student's curriculum on the panel: the definition comes from the
// card being edited (field 1001 as typed), and the courses completed
// outside the curriculum are added to the panel's tree.
class TArvPohjaOpsi : public TOpsi {
 public:
  using TOpsi::TOpsi;

  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // The student card's field 1000.
  int32_t PohjaOpsi() const { return FPohjaOpsi; }
  void SetPohjaOpsi(int32_t Value) { FPohjaOpsi = Value; }
  void SetHenkiloKohtainen(bool Value) { AsetaHenkiloKohtainen(Value); }
  // 0 the person-specific curriculum; an unchanged definition is not built
  // again.
  void SetOpsiNumero(int32_t Value) override;
  void AddMuutSuoritukset(TQuorTree* Puu);
  void HorizLastChildren(TQuorTree* Puu);
  // MaxNumero 0 removes every outside course's node, else those numbered
  // up to it.
  void PoistaMuutSuoritukset(TQuorTree* Puu, int32_t MaxNumero);

 private:
  THenkEdit* FHenkEdit = nullptr;
  int32_t FPohjaOpsi = 0;
};

// One grade book of a course, as the course menu's grade-book actions list
// it.
class TMiniPkCacheItem : public TObject {
 public:
  int32_t ID = 0;
  QString Caption;
  // 0 when the book has no date.
  TDateTime StartDate = 0;
  TDateTime EndDate = 0;
  int32_t FirstTeacher = 0;
  // Below 1: no limit.
  int32_t MaxStudents = 0;
  // The card numbers of the book's students.
  TIntegerArray Students;

  // The name, with its dates when it has both.
  QString SelectGradebookCaption() const;
};

using TMiniPkCacheItemArray = std::vector<TMiniPkCacheItem*>;

// The grade books of one course, fetched for one action and then dropped.
class TMiniPkCache : public TObject {
 public:
  // Fetches the books of course Kurssi in start-date order.
  void Init(int32_t Kurssi);
  // The items in fetch order, owned by the cache.
  TMiniPkCacheItemArray GetItems() const;

 private:
  // Appends the book read into its two cards.
  void AddGradebook(int32_t ID, TRekKortti* Henk, TRekKortti* Suor);

  std::vector<std::unique_ptr<TMiniPkCacheItem>> FItems;
};

class TArvPohja : public TPanel {
 public:
  explicit TArvPohja(TComponent* Owner);
  ~TArvPohja() override;

  THenkEdit* henkedit() const { return FHenkEdit; }
  // Also the card editor of the lists on the tabs.
  void Sethenkedit(THenkEdit* Value);
  // The student card shown (0 none, -1 a new card or one being bound).
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);
  // The shown student's curriculum with the study records attached.
  TArvPohjaOpsi* Opsi() const { return FOpsi.get(); }
  opsiedit::TArvPohjaOpsiEdit* OpsiEdit() const { return FOpsiEdit; }
  TQuorTree* Puu() const { return FPuu; }
  TPageControl* PageCtrl() const { return FPageCtrl; }
  // The lesson marks on tab 3.
  TPoissaoloEdit* PoissaoloEdit() const { return FPoloEdit; }
  // The exam grades on tab 4.
  TKoeArvEdit* KoeArvEdit() const { return FKoeArvEdit; }
  TFormArvEdit* FormArvEdit() const { return FFormArvEdit; }
  TTabSheet* Sivu(int I) const { return FSivut[static_cast<size_t>(I)]; }
  InfoPanel::TInfoPanel* Info() const { return FInfoPanel; }
  TPanel* CheckAlignPanel() const { return FCheckAlignPanel; }
  TCheckBox* NaytaArvCheck() const { return FNaytaArvCheck; }
  TCheckBox* NaytaValCheck() const { return FNaytaValCheck; }
  TCheckBox* NaytaHylCheck() const { return FNaytaHylCheck; }
  TCheckBox* NaytaTopitCheck() const { return FNaytaTopitCheck; }
  TCheckBox* NaytaNaytotCheck() const { return FNaytaNaytotCheck; }
  TCheckBox* NaytaHyvLuvutCheck() const { return FNaytaHyvLuvutCheck; }
  TKurssiTietoTulostaja* KurssiTulostaja() const { return FKurssiTulostaja.get(); }
  bool MultipleKortteja() const { return FMultipleKortteja; }
  // Several students selected: the panel turns to its choices at once.
  void SetMultipleKortteja(bool Value);
  // Enlarging or shrinking the panel (the window lays itself out again).
  TNotifyEvent OnMinMax;
  // The panel's own changes.
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  // The lesson-mark tab is shown.
  bool HoploMerkinnatVisible() const;
  TLaajuusTyyppi NaytettavaLaajuus() const { return FNaytettavaLaajuus; }
  void SetNaytettavaLaajuus(TLaajuusTyyppi Value) {
    FNaytettavaLaajuus = Value;
    FSolmuTiedot.clear();
  }
  TValTieto ValTieto() const { return FValTieto; }
  void SetValTieto(TValTieto Value) {
    FValTieto = Value;
    FSolmuTiedot.clear();
  }
  // The curriculum's parent node of other records (0 none): the loaded
  // curriculum's, else the one set.
  int32_t MuidenEmo() const;
  void SetMuidenEmo(int32_t Value) { FMuidenEmo = Value; }
  bool LaajennettuMuuArviointi() const { return FLaajennettuMuuArviointi; }
  bool PuuVisible() const { return FPuuVisible; }
  bool ValVisible() const { return FValVisible; }
  bool ArvVisible() const { return FArvVisible; }
  bool ValSyotto() const { return FValSyotto; }
  bool ArvSyotto() const { return FArvSyotto; }
  bool OpsiEditSallittu() const { return FOpsiEditSallittu; }

  // The user's rights: what is shown and editable, and the tabs.
  void EnabloiOikeudet();
  void Init();
  bool IsChanged() const;
  // Adds the panel's changes to the card's change set.
  void GetChanges(TCustomMuutokset* Muutokset);
  // Drops the pending changes; the link cards made meanwhile are deleted
  // on the server.
  void ClearMuutokset();
  // Clears the tree's modified marks; after a save the link cards made are
  // kept.
  void ClearModified(bool Tallennettu);
  // The link cards and the tree's marks that ClearModified drops, to be
  // put back when the save it preceded did not go through.
  struct TModifiedTila {
    std::vector<TSuorLnk> Linkit;
    std::vector<TQuorNode*> Merkityt;
  };
  TModifiedTila ModifiedTila() const;
  void PalautaModified(const TModifiedTila& Tila);
  // The card editor's data changed (or the curriculum was rewritten).
  void HenkEditChanged(bool OpsiChanged);
  // The card editor hears whether the panel holds changes.
  void AnnounceChange();
  // The tree painted again from the study records as they now stand (the
  // bars' texts and states are looked up again).
  void PaivitaPuu();
  void PaivitaSuoritusInfo();
  // Marks the nodes of the courses the change set holds.
  void ShowModified();
  // A node for a new other completion under the curriculum's other
  // completions.
  void AddMuuSuoritusNode(int32_t KurssiNro, const QString& Nimi);
  void RemoveMuuSuoritusNode(int32_t KurssiNro);
  // Link cards made on the server for this edit.
  void AddSuorLinkit(const QString& Kanta, const TIntegerArray& Kortit);
  const std::vector<TSuorLnk>& SuorLnkLista() const { return FSuorLnkLista; }
  void PageCtrlChange(TObject* Sender);
  // The curriculum or its editor changed: the tree again, and field 1001
  // kept in step with the editor once the card is bound.
  void OpsiChanged(TObject* Sender);
  void InitOpsiEdit(bool Rebuild);
  void RakennaPuu();
  // The unit scopes are shown in: the card's, the class's, the school's.
  void PaivitaNaytettavaLaajuus(TObject* Sender);
  // Enlarged over the window, or shrunk to its tab row; the size buttons
  // keep the state once they exist.
  bool Big() const;
  void SetBig(bool Value);
  bool Small() const;
  void SetSmall(bool Value);
  // One size step larger or smaller; the previous or next student.
  void MaxButtonClick(TObject* Sender);
  void MinButtonClick(TObject* Sender);
  void SiirtoButtonClick(TObject* Sender);
  void PaivitaNimiLabel();
  TBitBtn* MaxButton() const { return FMaxButton; }
  TBitBtn* MinButton() const { return FMinButton; }
  TBitBtn* PrevButton() const { return FPrevButton; }
  TBitBtn* NextButton() const { return FNextButton; }
  TLabel* OppNimiLabel() const { return FOppNimiLabel; }
  // The number of tabs the user's rights show.
  int32_t VisibleTabs() const { return FVisibleTabs; }
  void SetVisibleTabs(int32_t Value) { FVisibleTabs = Value; }
  void ReadAsetukset();
  void WriteAsetukset();
  // Leaves the shown student; false when the panel keeps it.
  bool Clear();
  void KloonaaKortista(TRekKortti* Kortti);
  void KloonaaHoploMerkinnatKortista(TRekKortti* Kortti);
  // Removals of the shown student's records: 0 all, 1000000 the courses
  // outside the curriculum, 1000001 those and the other completions, -K
  // course K, else the records of that grade; choices of a school year and
  // (for the current one) the years before it, 0 all.
  void PoistaSuoritukset(int32_t Koodi);
  void PoistaValinnat(int32_t Lukuvuosi);
  void PoistaPoissaolot();

  // ---- Courses from the picker, one course's removal, cloning, search
  // Adds a choice of the current school year for each course not yet on
  // the tree, with the course data of curriculum Opsista (0 none); the
  // entries of courses already there become 0.
  void AddValinta(TIntegerArray& Kurssit, int32_t Opsista);
  void AddValinta(int32_t Kurssi, int32_t Opsista);
  void PoistaKurssinSuoritusClick(TObject* Sender);
  TMenuItem* PoistaKurssinSuoritusMnu() const { return FPoistaKurssinSuoritusMnu; }
  // Forgets the student's own override of the course.
  void TyhjennaOverride(TOpsiNode* Node);
  // Finds a course on the tree by caption, after course Lahtien (below 1
  // from the start); with ExactNimi an equal caption first (answers 0).
  // The course found, -1 none.
  int32_t EtsiKurssi(const QString& Kurssi, int32_t Lahtien, bool ExactNimi);
  // The course the tree highlights as found, -1 none.
  int32_t Etsittava() const { return FEtsittava; }
  bool OpsKohtMuutoksistaVarmistus() const { return FOpsKohtMuutoksistaVarmistus; }
  bool OpsKohtMuutoksetTuodaan() const { return FOpsKohtMuutoksetTuodaan; }

  // ---- The scope summary and the course information
  void TaytaInfoPaneeli(bool ResetScrollBar);
  // A unit entry of the scope menu chosen (nullptr: the shown unit's marks
  // and text brought in line).
  void LaajuusClick(TObject* Sender);
  // The course's scope in the shown unit: the record's own once graded.
  TMurtoLuku KurssinLaajuus(int32_t Kurssi, TSuoritus* Suoritus);
  // One line (the course menu's title) or the whole hint of a course.
  QString KurssiInfo(int32_t Kurssi, bool Full, TSuoritus* Suoritus, int32_t MaxLen);
  void PuuMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void InfoItemDrawItem(TObject* Sender, TCanvas* ACanvas, const TRect& ARect, bool Selected);
  void MenuMeasureItem(TObject* Sender, TCanvas* ACanvas, int& Width, int& Height);
  const QString& LaajuusStr() const { return FLaajuusStr; }
  TMenuItem* LaajuusItem(TLaajuusTyyppi Tyyppi) const;
  TMenuItem* InfoItem() const { return FInfoItem; }

  // ---- Choices and grades on the tree
  // A click on a course: left cycles the choice year (choices tab) or opens
  // the grade-entry window (grades tab); right opens the course menu.
  void PuuNodeClick(TObject* Sender, TQuorNode* Node, TMouseButton Button);
  // The course menu's choice entries for the clicked course's record.
  void AsetaValintaMenut(int32_t Vuosi, int32_t Jakso, int32_t Arvosana, int32_t Sija);
  // Sets (Vuosi above 0) or removes a choice; true when the course's node
  // is to go.
  bool AsetaValinta(TSuoritus* Suoritus, int32_t Kurssi, int32_t Vuosi);
  // Records an edited performance into the curriculum, the study-record
  // card and the change set; Poisto removes the emptied course's node.
  void KirjaaSuoritus(TSuoritus* Suoritus, TSuoritus* Vanha, int32_t Kurssi, TQuorNode* Node, bool Poisto);
  // The student's name; with Kutsumanimi the call name stands first.
  QString OppilaanNimi(bool Kutsumanimi) const;
  TPopupMenu* KurssiMenu() const { return FPopupMenu; }
  TMenuItem* ValVuosiItem() const { return FValVuosiItem; }
  TMenuItem* ValJaksoItem() const { return FValJaksoItem; }
  TMenuItem* ValSijaItem() const { return FValSijaItem; }
  TMenuItem* OletusValMenu() const { return FOletusValMenu; }
  TMenuItem* AliKurssiValMenu() const { return FAliKurssiValMenu; }
  TMenuItem* PoistaValMenu() const { return FPoistaValMenu; }
  TMenuItem* ValintaMoodiMnu() const { return FValintaMoodiMnu; }
  TPopupMenu* LaajuusPopup() const { return FLaajuusPopup; }
  TQuorNode* PopupNode() const { return FPopupNode; }
  bool KysySuorPvmVarmistus() const { return FKysySuorPvmVarmistus; }

  // ---- The course menu's grade-book and course actions
  // (arvpohjaKirjat.cpp, arvpohjaKurssiValikko.cpp)
  // Moves the window's selected students into a grade book of the clicked
  // course, or removes them from one, on the server.
  void SiirraArvKirjaanClick(TObject* Sender);
  void PoistaArvKirjastaClick(TObject* Sender);
  // The window searches the students with something on the clicked course.
  void HaeOpiskelijatClick(TObject* Sender);
  void AvaaKurssiRekClick(TObject* Sender);
  void PopupMenuPopup(TObject* Sender);
  // A summary of the clicked course.
  void YhtVetoClick(TObject* Sender);
  void TulostaKurssiClick(TObject* Sender);
  // The student's own data of the clicked course.
  void KurTiedotClick(TObject* Sender);
  // Demonstrations (tag 1), on-the-job periods (2), recognitions (3).
  void SuorLinkitClick(TObject* Sender);
  // An entry of the rank submenu: 0 removes the rank, 1 to 10 set it, 11
  // asks for it.
  void ValSijaClick(TObject* Sender);

  // What the controller did to the panel, for the grading screens and the
  // tests: reads and writes of settings, clears, modified marks.
  int32_t AsetuksiaLuettu = 0;
  int32_t AsetuksiaKirjoitettu = 0;
  int32_t ModifiedTyhjennetty = 0;
  int32_t OikeuksiaSovitettu = 0;

 private:
  void LuoSuodattimet();
  void PaivitaSuodattimet();
  void SuodatinClick(TObject* Sender);
  // What one course's bar shows, looked up once per record: a repaint
  // (scrolling, a window over the tree) asks nothing of the server.
  struct TSolmuTieto {
    QByteArray Pala;
    int32_t Tyyppi = 0;
    bool Taysi = false;
    bool Valittu = false, Arvosteltu = false, ArvAnnettu = false, KurMuutoksia = false;
    int32_t AmmNaytto = -1, Tyossaop = -1, HyvLuku = -1;
    QString Nimi, Arv, Laajuus, TyyppiNimi, Ope, Pvm, Poissa, Tunnit, LkAste, Koodi;
  };
  // The bar's data of the course; nullptr while a request of the panel runs
  // on the session and the data was not looked up before.
  const TSolmuTieto* SolmunTiedot(TQuorNode* Node, bool Taysi);
  int NodeKorkeus(TQuorNode* Node);
  int NodeLeveys(TQuorNode* Node);
  void NodePrint(TQuorNode* Node, TCanvas* Canvas, int X1, int Y1);
  bool KannanOikeus(int32_t Oikeus) const;
  bool LukuTila() const;
  int PuunMaksimiLeveys() const;
  // The course menu and the scope-unit menu, built once.
  void LuoKurssiMenu();
  void LuoLaajuusMenu();
  void AvaaKurssiMenu(TQuorNode* Node);
  void PaivitaMenuSolmut();
  // The end of a bulk removal: its marker, the records attached again.
  void PoistoLoppu(const QByteArray& Merkki);
  void LuoKokoNapit();
  void PaivitaSiirtoNapit();
  // A course's piece from the study-record card as a new performance.
  std::unique_ptr<TSuoritus> LataaSuoritus(int32_t Kurssi) const;
  int32_t KurssinTyyppi(int32_t Kurssi, TSuoritus* Suoritus) const;
  bool Valittavissa(int32_t Kurssi, TSuoritus* Suoritus) const;
  // The student has a curriculum of their own (card field 1001).
  bool HenkOpsi() const;
  void KirjoitaHenkOpsi();
  void ValVuosiClick(TObject* Sender);
  void ValJaksoClick(TObject* Sender);
  void ValintaKierros(TObject* Sender);
  TForm* RekIkkuna() const;
  // The course menu's action entries get their handlers.
  void LiitaKurssiToiminnot();
  // The clicked course when a grade-book action may start (the window
  // saved first); 0 otherwise.
  int32_t ArvKirjaKurssi();
  // "TOPA" mode Moodi for the window's selected students with book Kirja,
  // behind the wait form Otsikko; its messages shown under that title.
  // False when the program closed before the request was seen to finish.
  bool AjaArvKirjaPyynto(int32_t Moodi, int32_t Kirja, const QString& Otsikko);

  THenkEdit* FHenkEdit = nullptr;
  TPoissaoloEdit* FPoloEdit = nullptr;
  TKoeArvEdit* FKoeArvEdit = nullptr;
  TFormArvEdit* FFormArvEdit = nullptr;
  TPageControl* FPageCtrl = nullptr;
  std::vector<TTabSheet*> FSivut;
  TQuorTree* FPuu = nullptr;
  InfoPanel::TInfoPanel* FInfoPanel = nullptr;
  TPanel* FAlignPanel = nullptr;
  TPanel* FCheckAlignPanel = nullptr;
  TSplitter* FOpsiSumSplitter = nullptr;
  TCheckBox* FNaytaArvCheck = nullptr;
  TCheckBox* FNaytaValCheck = nullptr;
  TCheckBox* FNaytaHylCheck = nullptr;
  TCheckBox* FNaytaTopitCheck = nullptr;
  TCheckBox* FNaytaNaytotCheck = nullptr;
  TCheckBox* FNaytaHyvLuvutCheck = nullptr;
  int32_t FIndex = -1;
  std::unique_ptr<TArvPohjaOpsi> FOpsi;
  opsiedit::TArvPohjaOpsiEdit* FOpsiEdit = nullptr;
  int32_t FOpsiEditIndex = 0;
  bool FOpsiInitDone = false;
  bool FOpsiMuuttui = false;
  bool FUpdateOpsiEdit = true;
  int32_t FEdLuokka = 0;
  // The school's default unit code (school information field 970).
  int32_t FKoulunLaajuus = 0;
  std::unique_ptr<TMuutokset> FMuutokset;
  std::unique_ptr<TKurssiTietoTulostaja> FKurssiTulostaja;
  std::vector<TSuorLnk> FSuorLnkLista;
  bool FMultipleKortteja = false;
  bool FPuuVisible = false;
  bool FValVisible = false;
  bool FArvVisible = false;
  bool FValSyotto = false;
  bool FArvSyotto = false;
  bool FOpsiEditSallittu = false;
  bool FLaajennettuMuuArviointi = false;
  TLaajuusTyyppi FNaytettavaLaajuus = ltOv;
  TValTieto FValTieto = vtOriginal;
  std::map<int32_t, TSolmuTieto> FSolmuTiedot;
  // A request of the panel holds the session (a grade-book move).
  bool FPyyntoKaynnissa = false;
  int32_t FEtsittava = -1;
  int32_t FExTabIndex = -1;
  int32_t FMuidenEmo = 0;
  int32_t FVisibleTabs = 6;

  TPopupMenu* FPopupMenu = nullptr;
  TQuorNode* FPopupNode = nullptr;
  TQuorNode* FStartNode = nullptr;
  int32_t FPopupKurssi = 0;
  int32_t FStartKurssi = 0;
  TMenuItem* FInfoItem = nullptr;
  TMenuItem* FValVuosiItem = nullptr;
  TMenuItem* FValJaksoItem = nullptr;
  TMenuItem* FValSijaItem = nullptr;
  TMenuItem* FOletusValMenu = nullptr;
  TMenuItem* FAliKurssiValMenu = nullptr;
  TMenuItem* FPoistaValMenu = nullptr;
  TMenuItem* FPoistaKurssinSuoritusMnu = nullptr;
  TMenuItem* FSiirraValMenu = nullptr;
  TMenuItem* FPoistaArvKirjastaMenu = nullptr;
  TMenuItem* FHaeMenu = nullptr;
  TMenuItem* FHaeValinneetMenu = nullptr;
  TMenuItem* FHaeArvioidutMenu = nullptr;
  TMenuItem* FHaeArvosanaMenu = nullptr;
  TMenuItem* FHaeArvioidutTaiValinneetMenu = nullptr;
  TMenuItem* FHaeEiValintaaMenu = nullptr;
  TMenuItem* FHaeHylatytMenu = nullptr;
  TMenuItem* FHaeMuutetutMenu = nullptr;
  TMenuItem* FHaeSisaltyvatMenu = nullptr;
  TMenuItem* FHaeValinnallaSijaMenu = nullptr;
  TMenuItem* FKoosteMenu = nullptr;
  TMenuItem* FArvYhtVetoMenu = nullptr;
  TMenuItem* FValYhtVetoMenu = nullptr;
  TMenuItem* FPoissaYhtVetoMenu = nullptr;
  TMenuItem* FTilastoYhtVetoMenu = nullptr;
  TMenuItem* FAvaaKurssiRekMenu = nullptr;
  TMenuItem* FOppKohtMuutosMenu = nullptr;
  TMenuItem* FKurTiedotMenu = nullptr;
  TMenuItem* FNaytotMenu = nullptr;
  TMenuItem* FTopMenu = nullptr;
  TMenuItem* FHyvLukuMenu = nullptr;
  TMenuItem* FTulostaKurssiMenu = nullptr;
  TPopupMenu* FLaajuusPopup = nullptr;
  TMenuItem* FValintaMoodiMnu = nullptr;
  bool FKysySuorPvmVarmistus = true;
  TBitBtn* FMaxButton = nullptr;
  TBitBtn* FMinButton = nullptr;
  TBitBtn* FPrevButton = nullptr;
  TBitBtn* FNextButton = nullptr;
  TLabel* FOppNimiLabel = nullptr;
  std::unique_ptr<TBitmap> FUpRight;
  std::unique_ptr<TBitmap> FDownLeft;
  std::unique_ptr<TBitmap> FPrevious;
  std::unique_ptr<TBitmap> FNext;

  // Courses from the picker and the scope summary.
  bool FOpsKohtMuutoksistaVarmistus = true;
  bool FOpsKohtMuutoksetTuodaan = true;
  QString FLaajuusStr;
  TMenuItem* FLaajuusOvItem = nullptr;
  TMenuItem* FLaajuusOpItem = nullptr;
  TMenuItem* FLaajuusTunItem = nullptr;
  TMenuItem* FLaajuusTKIItem = nullptr;
  TMenuItem* FLaajuusOspItem = nullptr;
  TMenuItem* FLaajuusHideItem = nullptr;
};
