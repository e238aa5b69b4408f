// The grade-book page of the grade-book register's window: the students of
// one grade book as grid rows, one column per piece of assessment data,
// with the count and average rows, the grade-distribution chart, the
// verbal-assessment memo and the choice list beside the grid.
//
// The book's header is the "PkHenk" card the card editor shows above the
// page. The performances live on the book's "PkSuor" card (one field per
// student) or, in the student-record storage mode, on the students'
// "OppSuor" cards. The page records every edit at once in its own change
// sets, which the register controller joins to the card's at save time;
// the page never saves.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Grids.h"
#include "platform/Types.h"
#include "record/GradebookUtils.h"
#include "record/kentat.h"
#include "registry/gradescreens/pkpohjaSarakkeet.h"

class TBitBtn;
class TBitmap;
class TButton;
class TClientKoulunTiedot;
class TCustomMulti;
class TCustomMuutokset;
class TGetWithParseriCache;
class THakuRuutu;
class THenkEdit;
class TLauseForm;
class TMenuItem;
class TMuutokset;
class TNumListBox;
class TOpsi;
class TPaintBox;
class TPanel;
class TPopupMenu;
class TQuorMemo;
class TRekKortti;
class TRekKorttiBase;
class TScrollBar;
class TSelkarRequestQueue;
class TSplitter;
class TStaticText;
class TStringGrid;
class TSuoritusHelper;

// The user-interface language (1 Finnish, 2 Swedish, 3 English, 4 German).
int32_t PkKieli();

// A book's kind from header field 30: typed digits, else a compact integer.
int32_t PkKirjanTyyppi(const QByteArray& Tieto);

class TPkPohja : public TCustomControl {
 public:
  explicit TPkPohja(TComponent* Owner);
  ~TPkPohja() override;

  // ---- what the register controller calls
  THenkEdit* henkedit() const { return FHenkEdit; }
  void Sethenkedit(THenkEdit* Value) { FHenkEdit = Value; }
  // Called by the size buttons after every size change.
  TNotifyEvent OnMinMax;
  // Builds the controls, once the window and card editor exist.
  void Init();
  // The book card shown (0 none, -1 a new card); setting it loads the page.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);
  bool IsChanged() const;
  // Copies the page's changes into the card's change set (nothing when it
  // covers several cards).
  void GetChanges(TCustomMuutokset* MainMuutokset);
  // Drops the changes; the link cards made meanwhile are deleted.
  void ClearMuutokset();
  // After a save (Saved) the link cards made meanwhile are kept.
  void ClearModified(bool Saved);
  // A new book takes the students of the old book's performances card.
  void KloonaaKortista(TRekKortti* VanhaKortti);
  // The header card changed: a new course reloads the performances.
  void YlaOsaMuuttunut();
  // Keeps the column widths in the user's settings.
  void WriteAsetukset();
  // Rebuilds the data columns and sets the controls from the rights.
  void EnabloiOikeudet();
  void UpdateTaulukkoEnabled();
  // Enlarged over the window, or shrunk to a strip.
  bool Big() const;
  bool Small() const;
  // The size reached through the size buttons.
  void SetBig(bool Value);
  void SetSmall(bool Value);
  void ResizeControls();

  // The student commands of the controller's menu.
  void MenuHakijaOpp();
  void MenuLisaaOpp();
  void MenuLisaaNumerollaOpp();
  void MenuPoistaOppilaita();
  void LisaaRyhmanMukaan();
  // Empties the performances (with VainOletukset only calculated grades).
  void SiivoaGridi(bool VainOletukset);
  void PoissaolotHoplosta();
  // Whether every student's curriculum holds the book's course (with
  // Kaytos the behaviour course).
  bool KurssiOpseissa(bool Kaytos);
  // The visible data columns: id and caption, in column order.
  TPikaHakuOsumat VisibleSarakkeetAsNimiLista() const;

  // ---- state
  TGradebookSuorKantaMode SuorKantaMode() const;
  TPkOppTieto* OppTieto(int Rivi) const;
  int32_t OppKorttiNumero(int Rivi) const;
  int32_t OppLkm() const { return FOppLkm; }
  // Header fields 1000 and 1002 (0 when empty).
  int32_t PkKurssi() const;
  int32_t PkKaytosKurssi() const;
  int32_t NykPkKurssi() const { return FNykPkKurssi; }
  bool TaulukkoEnabled() const { return FTaulukkoEnabled; }
  void SetTaulukkoEnabled(bool Value);
  bool Kopiointi() const { return FKopiointi; }
  uint8_t ShowMode() const { return FShowMode; }
  bool TuntiMode() const { return FTuntiMode; }
  bool LaajennettuMuuArviointi() const { return FLaajennettuMuuArviointi; }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  TMuutokset* OppSuorMuutokset() const { return FOppSuorMuutokset.get(); }
  TRekKorttiBase* SuorKortti() const { return FSuorKortti.get(); }
  TGetWithParseriCache* GetLinkCache() const { return FGetLinkCache.get(); }
  const std::vector<std::unique_ptr<TCustomPkSarake>>& Sarakkeet() const { return FSarakkeet; }
  const std::vector<std::unique_ptr<TCustomPkSarake>>& FixedSarakkeet() const { return FFixedSarakkeet; }
  TCustomPkSarake* NykSarake() const { return FNykSarake; }
  TPoint Hiiri() const { return FHiiri; }
  bool NimiEdit() const { return FNimiEdit; }
  bool NumEdit() const { return FNumEdit; }
  const TPikaHakuOsumat& SuorLnkLista() const { return FSuorLnkLista; }
  // A card made for a link while editing (deleted when changes are dropped).
  void LisaaSuorLnk(int32_t Kortti, const QString& KantaNimi);
  TLauseForm* LauseForm() const { return FLauseForm; }
  // The school information of the user's school (read once).
  TClientKoulunTiedot* KoulunTiedot();
  // Whether the school's quick searches include archived cards.
  bool PikaHakuArkistosta();
  // A grid cell's text ('' outside the grid).
  QString GridSolu(int C, int R) const;
  void SetGridSolu(int C, int R, const QString& Teksti);

  // ---- performances and change sets
  void AnnounceChange();
  // Records a piece in the change set of the helper's register.
  bool LisaaSuorMuutos(TSuoritusHelper* Helper, const QByteArray& Pala, const QByteArray& OldValue);

  // ---- columns and rights
  TCustomPkSarake* GetSarake(int Sar) const;
  // The grade column of the statistics and the chart.
  TPkCustomArvSarake* ArvSarake() const;
  // The user's stored width of a column id, else the default.
  int SarakeLeveys(int32_t Id, int Default) const;
  void LisaaSarake(std::unique_ptr<TCustomPkSarake> Sarake, int Oletusleveys, const QString& Caption, bool Editable,
                   int32_t Id);
  int SarakkeidenLkm() const;

  // ---- students
  // The fetch expression of the students' rows.
  QString OppAakkostus(bool Sukupuoli, bool Infot) const;
  void LataaOppilaat();
  void TaytaGridi();
  void TaytaRivi(int Rivi, bool Uudelleen);
  void LisaaOppilas(const QString& Teksti, int32_t Oppilas);
  void LisaaOppilaat(const QByteArray& Numerot, bool Poista);
  bool OppilasKirjassa(int32_t Kortti) const;
  void PoistaOppilas(int Rivi);
  void AlustaSuoritus(TSuoritus* Suoritus, int32_t Oppilas, int32_t Kurssi);
  void PaivitaSuoritukset();
  void PaivitaRekisterit(TObject* Sender);
  // The other-grade names of the book's course as a multi-value.
  QByteArray MuutArvosanaNimet(int Rivi);
  void PiilotaValintaLista();
  void PaivitaKurssiOpsissa();
  // Adds the students a search line of "OppHenk" finds.
  void LisaaHaulla(const QString& HakuRivi);

  // ---- cells
  void ValitseSolu(int C, int R, bool Vapauta = false);
  void PoistuSolusta();
  bool SoluVaihtuu(int C, int R) const;
  void TallennaRivi(int R, bool PaivitaNimi);
  void TaytaValintaLista(TCustomPkSarake* S, int R, const QString* Filtteri = nullptr);
  bool SoluLukittu(int C) const;
  void AsetaKiinteatSarakkeet();
  void SijoitaVierityspalkki();
  void AsetaRiviMaara();
  void PaivitaTilastot();
  bool GridiTyhja() const;
  bool LisaRekisteritKaytossa();
  void SarakeAsettelu();
  // The change check of an executed book's grade.
  bool TarkistaArvosananMuutos(int32_t Row, int32_t NewValue, int32_t OldValue);
  void TallennaSanla(TObject* Sender);

  // ---- controls
  TPanel* ListaPnl = nullptr;
  TSplitter* FListaSplitter = nullptr;
  TPanel* ArviointiPnl = nullptr;
  TStringGrid* FGrid = nullptr;
  std::array<TStaticText*, 4> FLkmKaInfot{};
  TScrollBar* FScrll = nullptr;
  TQuorMemo* FSanlaMemo = nullptr;
  TStaticText* FStLBoxText = nullptr;
  TNumListBox* FValintaLista = nullptr;
  TButton* FLisaaHakijalla = nullptr;
  TButton* FSanlaPankki = nullptr;
  TPaintBox* FPaintBox = nullptr;
  TBitBtn* FMaxButton = nullptr;
  TBitBtn* FMinButton = nullptr;
  TPopupMenu* FPopMenu1 = nullptr;
  TPopupMenu* FPopMenu2 = nullptr;
  TMenuItem* FPopSaadaNimenLeveys = nullptr;
  TMenuItem* FPopMuutaOppLuettJarj = nullptr;
  TMenuItem* FPopLisaaHakijalla = nullptr;
  TMenuItem* FPopLisaaOppilas = nullptr;
  TMenuItem* FPopLisaaNumerolla = nullptr;
  TMenuItem* FPopLisaaRyhma = nullptr;
  TMenuItem* FPopPoistaOppilas = nullptr;
  TMenuItem* FPopMuokkaaOpp = nullptr;
  TMenuItem* FPopKurssinTiedot = nullptr;
  TMenuItem* FPopNaytto = nullptr;
  TMenuItem* FPopTOP = nullptr;
  TMenuItem* FPopHyvLuku = nullptr;
  TMenuItem* FPopAvaaLisatiedot = nullptr;
  TMenuItem* FPopAvaaOppRek = nullptr;
  TMenuItem* FPopTulOppSuor = nullptr;
  TMenuItem* FPopTyhjennaSarake = nullptr;
  TMenuItem* FPopMuokkaaSanlaArv = nullptr;
  TMenuItem* FPopLisaaKaikki = nullptr;
  TMenuItem* FPopLisaaValitut = nullptr;
  // The grid's copy, cut and paste menu, made on first use.
  TPopupMenu* FPopLeike = nullptr;
  TMenuItem* FPopKopioi = nullptr;
  TMenuItem* FPopLeikkaa = nullptr;
  TMenuItem* FPopLiita = nullptr;

  // ---- the grid's and the list's handlers
  void GridSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void GridMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void GridMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void GridKeyPress(TObject* Sender, QChar& Key);
  void GridKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void GridEnter(TObject* Sender);
  void GridExit(TObject* Sender);
  void GridMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void GridDrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State);
  bool GridMouseWheelDown();
  bool GridMouseWheelUp();
  void GridTopLeftChanged(TObject* Sender);
  void ScrllChange(TObject* Sender);
  void ValintaListaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ValintaListaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ValintaListaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ValintaListaDblClick(TObject* Sender);
  void PopMenu2Popup(TObject* Sender);
  void LisaaKaikkiClick(TObject* Sender);
  void LisaaValitutClick(TObject* Sender);
  void PaintBoxPaint(TObject* Sender);
  void MaxButtonClick(TObject* Sender);
  void MinButtonClick(TObject* Sender);
  void SanlaPankkiClick(TObject* Sender);
  void LauseLisaa(TObject* Sender);
  void LauseLisaaKaikille(TObject* Sender);
  void HakijaClick(TObject* Sender);
  void PoistaOppilaitaClick(TObject* Sender);
  void LisaaRyhmaClick(TObject* Sender);
  void TyhjennaSarakeClick(TObject* Sender);
  void SaadaNimenLeveysClick(TObject* Sender);
  void GridContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
  void LeikeClick(TObject* Sender);
  // The remarks cell's editor (also F3 in the cell).
  void AvaaLisatiedotClick(TObject* Sender);
  void MuutaOppLuettJarjClick(TObject* Sender);
  void AvaaOppRekClick(TObject* Sender);
  // "kurssitietoja": the student's own course data.
  void KurssinTiedotClick(TObject* Sender);
  // A student's demonstrations, on-the-job periods or recognitions (the
  // item's tag 1, 2 or 3).
  void LinkkiKorttiClick(TObject* Sender);
  // The partial assessment of the other grade of the item's tag.
  void MuokkaaSanlaArvClick(TObject* Sender);
  // "Tulosta opiskelijalle...".
  void TulostaOppilaalleClick(TObject* Sender);

 protected:
  void Resize() override;

 private:
  // Starts typing a new student's name or card number below the students.
  void AloitaNimiEdit(bool Numerolla);
  void LopetaNimiEdit();
  // Moves the cursor on after a quick entry in column C of row R.
  void SiirraEteenpain(int C, int R);
  // Builds one student's entry from a fetched row; false for an empty row.
  bool LuoOppTieto(int32_t Oppilas, const QByteArray& Rivi, TSelkarRequestQueue* Jono);
  std::unique_ptr<TSuoritus> UusiSuoritus() const;
  // The student's performance as the storage mode keeps it.
  QByteArray SuoritusPalaOppilaalle(int32_t Oppilas);
  // Points the student curriculum at a student.
  void OsoitaOpsi(int32_t Oppilas);
  void TyhjennaOppTiedot();
  // The header card's field as loaded.
  QByteArray LadattuKentta(int32_t Kentta) const;
  QByteArray KenttaData(int32_t Kentta) const;
  TCustomForm* RekIkkuna() const;
  // A grade scale or course type read for a cell's list.
  int32_t KurssinKentta(int32_t Kurssi, int32_t Kentta, bool Override);
  void TaytaKiinteatSarakkeet();
  void LuoKontrollit();
  void LuoValikot();
  void NaytaValikko(TPopupMenu* Menu, int X, int Y);
  bool EstaVapautus() const;
  void SetEstaVapautus(bool Value);
  // The value-list item of S whose text begins with T: its number, -1 when
  // several, 0 when none; Tarkka the item equal to T.
  // Whether the grid may move to the cell (the select-cell rule, without
  // touching the editing option).
  bool SoluValittavissa(int ACol, int ARow) const;
  static int32_t EtsiListasta(const TCustomPkSarake* S, const QString& T, int32_t& Tarkka);
  // Whether the course lets a student's demonstrations (1), on-the-job
  // learning (2) or recognitions (3) be added.
  bool KurssiSallii(int Laji, TPkOppTieto* Opp);

  THenkEdit* FHenkEdit = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  std::unique_ptr<TMuutokset> FOppSuorMuutokset;
  int32_t FIndex = 0;
  std::unique_ptr<TSuoritusHelper> FSuorHelper;
  std::unique_ptr<TRekKorttiBase> FSuorKortti;
  // The book's performances card as read (the student-record mode keeps
  // the students' records in FSuorKortti).
  std::unique_ptr<TRekKorttiBase> FLuettuPkSuor;
  std::vector<std::unique_ptr<TPkOppTieto>> FOppTiedot;
  std::unique_ptr<TOpsi> FOppilasOpsi;
  int FOppLkm = 0;
  bool FNimiEdit = false;
  bool FNumEdit = false;
  TPoint FHiiri{-1, -1};
  int FLastCell = 0;
  int32_t FNykPkKurssi = 0;
  std::vector<std::unique_ptr<TCustomPkSarake>> FSarakkeet;
  std::vector<std::unique_ptr<TCustomPkSarake>> FFixedSarakkeet;
  std::unique_ptr<TCustomMulti> FFixedKentat;
  QString FFixedAakk;
  QString FTmpAakk;
  std::unique_ptr<TGetWithParseriCache> FGetLinkCache;
  TCustomPkSarake* FNykSarake = nullptr;
  bool FTaulukkoEnabled = false;
  bool FKopiointi = false;
  uint8_t FShowMode = 0;
  bool FTuntiMode = true;
  bool FLaajennettuMuuArviointi = false;
  TPikaHakuOsumat FSuorLnkLista;
  QByteArray FValitutTulOpp;
  bool FVarmistaListays = true;
  bool FCheckLisaRekCached = false;
  bool FCheckLisaRekCachedResult = false;
  std::unique_ptr<TBitmap> FMuutosBmp;
  std::array<std::unique_ptr<TBitmap>, 3> FNayttoBmp;
  std::array<std::unique_ptr<TBitmap>, 3> FTopBmp;
  std::array<std::unique_ptr<TBitmap>, 3> FHyvLukuBmp;
  std::unique_ptr<TBitmap> FPaperGreen;
  std::unique_ptr<TBitmap> FPaperRed;
  std::unique_ptr<TBitmap> FPaperBlue;
  std::unique_ptr<TBitmap> FUpRight;
  std::unique_ptr<TBitmap> FDownLeft;
  TLauseForm* FLauseForm = nullptr;
  THakuRuutu* FHakuRuutu = nullptr;
  std::unique_ptr<TClientKoulunTiedot> FKoulunTiedot;
  bool FAsettelee = false;
};
