// Register windows (full and small) and the register controllers. The
// controller decides what the user may do in its window, holds the open
// card's edit lock, checks the register's rules before a save and keeps the
// window's settings; the window shows the name list and the card editor.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/enhctrls.h"
#include "platform/Component.h"
#include "platform/Forms.h"
#include "record/kentat.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/RekRuutuUtils.h"
#include "session/Hakukutsu.h"

class TAakkostusHakuruutu;
class TAction;
class TActionList;
class TArvPohja;
class TBitBtn;
class TButton;
class TComboBox;
class THakuRuutu;
class TImage;
class TRadioButton;
class TSpeedButton;
class TSplitter;
class TTabControl;
class TClientOikeusNotify;
class TKanta;
class TLabel;
class TLaskuttaja;
class TLiiteForm;
class TMainMenu;
class TMenuItem;
class TMessageList;
class TMuutokset;
class TCustomSelkarRequest;
struct TKoskiSimulointiParams;
struct TOpiskelijaJoukko;
class TServerGrid;
class TTulostusTauluSelkar;
class TNumCheckListBox;
class TOpsi;
class TPanel;
class TPopupMenu;
class TQuorValintaBox;
class TRekKortti;
class TRekRuutu;

// One line of a register window's name list: card, text, selection.
struct TNimiListaRivi {
  int32_t Numero = 0;
  QString Teksti;
  bool Valittu = false;
};
// A register window's name list and its current line (-1 none).
struct TNimiLista {
  std::vector<TNimiListaRivi> Rivit;
  int ItemIndex = -1;
};

// One row of a search list: a card number (negative for a header row) and
// its text.
class THakuItem : public TObject {
 public:
  int32_t Nro = 0;
  QString Nimi;
  bool IsHeader() const { return Nro < 0; }
};

// One search list of a register window: 0 saved searches, 1 classes,
// 2 teachers, 3 schools, 4 curricula.
class THakuList : public TObject {
 public:
  int32_t Tapa = 0;
  QString Nimi;
  QString Kanta;
  QString Aakkostus;
  QString Haku;
  std::vector<std::unique_ptr<THakuItem>> Haut;
  void Clear() { Haut.clear(); }
  // Appends a row; nothing for a blank text. "a@^@b@^@c" shows as "a, c"
  // (b when a is blank).
  THakuItem* AddHaku(int32_t Num, const QString& StrArvo);
};

class TPikaHakuForm;
class TImageList;

// What a small window's controller is told when the window closes:
// Tallennettu says whether anything was saved in it.
using TRekRuutuReturnProc = std::function<void(TRekRuutu* Sender, bool Tallennettu)>;

class TCustomRekRuutu : public TForm, public TKorttiIkkuna, public THenkEditIsanta {
 public:
  // The register window: the list panel on the right, the card editor on
  // the left, the main menu over both. Its controller attaches itself
  // right after it was made.
  explicit TCustomRekRuutu(TComponent* Owner = nullptr);
  ~TCustomRekRuutu() override;

  TRekRuutu* Rekisteri() const { return FRekisteri; }
  void SetRekisteri(TRekRuutu* Value) { FRekisteri = Value; }
  bool ForceClose() const { return FForceClose; }
  void SetForceClose(bool Value) { FForceClose = Value; }
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  bool OnKorttiEditori() const override { return FHenkEdit != nullptr; }
  const QString& RekRuutuCaption() const { return FRekRuutuCaption; }
  // Stores the text, makes it the caption label's hint and refits the label.
  void SetRekRuutuCaption(const QString& Value);
  bool ReadOnly() const { return FReadOnly; }
  // The window's destructor has begun (before the component's own flag).
  bool Tuhoutuu() const { return FTuhoutuu; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // The window of class T that this window keeps (owns); nil when none.
  template <class T>
  T* PidettyIkkuna() const {
    for (int i = 0; i < ComponentCount(); ++i)
      if (auto* t = dynamic_cast<T*>(Components(i))) return t;
    return nullptr;
  }

  // The card editor's host: the read-only flag, the name list and opening
  // one of its cards.
  bool IsantaReadOnly() const override { return FReadOnly; }
  TNumListBox* IsantaNimiLista() const override { return NimiListaBox; }
  // Shows tab 0, refreshes the card's row (added when missing), makes it
  // the current and a selected row and opens it as a click does.
  void ValitseKortti(int32_t KorttiNum) override;
  // What the card editor's popup menu asks of the window
  // (RekRuutuKorttiValikko.cpp).
  TCustomForm* IsantaIkkuna() override { return this; }
  std::vector<int32_t> IsantaValitut() const override { return Valitut(); }
  QString IsantaAakkostus() const override { return Aakkostus(); }
  QString IsantaOtsikko() const override;
  void IsantaHaeSamat(const QString& HakuRivi) override;
  void IsantaHae(const QString& HakuRivi) override { HaeHaku(nullptr, HakuRivi, HakuRivi, QString(), false); }
  bool IsantaKoosteetSallittu() const override;
  void IsantaAvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QString& Kortit) override;
  void IsantaVapautaLukuun(int32_t Kortti) override;
  bool IsantaTallenna() override { return Tallenna(); }
  bool IsantaTyhjenna() override { return Clear(); }
  void IsantaLataaKortti() override { ReloadKortti(); }
  int IsantaSisainenSiirto() const override;
  void IsantaKopioiSisalto(TCaptionControl* Ctrl) override;
  void IsantaAvaaJakauma(int32_t Kentta, const QString& Lauseke) override { AvaaJakaumaRuutu(Kentta, Lauseke); }
  void IsantaEtsiSeuraava(bool Enabled) override;

  // One idle tick of the window (the main screen's timer gives one a
  // second): the edit lock goes after the idle limit.
  virtual void IncTimer();
  // Cards deleted elsewhere: their rows leave the name list.
  virtual void KorttiPoistoEvent(const TIntegerArray& Kortit);
  // Rebuilds the window menu: one item per register window on the screen.
  virtual void LuoAukiMenu();
  // Binds the card editor to the window's events and to the controller's
  // register, and has it build its fields.
  virtual THenkEdit* InitHenkEdit();

  // The register of the window's controller (nil without one).
  TKanta* RekKanta() const;
  // The name list's rows, selections and current row.
  virtual TNimiLista NimiLista() const;
  // The selection in force: the cards selected when the shown card was
  // opened, in row order; a save or delete acts on these.
  virtual int ValLkm() const { return FValLkm; }
  virtual TIntegerArray Valitut() const { return FValitut; }
  // The printout types last checked in the printout picker.
  QByteArray FValitutTulTyypit;
  // The selected cards as consecutive 32-bit little-endian numbers.
  QByteArray ValitutString() const;
  // Saves the open card's pending changes; false when they were not saved.
  virtual bool Tallenna();
  // Leaves the open card (its changes saved first); false when kept.
  virtual bool Clear();
  // The save path; with Confirm the user is asked first. 0 not saved
  // (cancelled, refused or failed), -2 edits dropped, otherwise the
  // server's result.
  virtual int32_t SaveMuutokset(bool Confirm);
  // Reads the open card again and restores the selection in force.
  virtual void ReloadKortti();
  // Runs a search in the window (a list of card numbers with NumRiviHaku);
  // without a sender, as a controller's search.
  void HaeHaku(const QString& HakuRivi, bool NumRiviHaku) { HaeHaku(nullptr, HakuRivi, QString(), QString(), NumRiviHaku); }
  // Builds the window's automatic browse lists of one kind (1 classes,
  // 2 teachers, 3 schools, 4 curricula).
  virtual void CreateAutomaattiHaut(int32_t Tapa);
  // Lays the window out (nothing before a controller is attached).
  virtual void FormResize();
  // Places the list panel's parts; also the splitter's move.
  void AsetteleLista();
  // Shows or hides the information line over the card editor.
  void ShowRekisteriInfo(bool Value);
  // Windows that belong to this window without being owned by it.
  void AddPopupForm(TCustomForm* Form);
  void RemovePopupForm(TCustomForm* Form);
  const std::vector<TCustomForm*>& PopupForms() const { return FPopupForms; }
  // The windows this one keeps while they are there (nil otherwise): the
  // report editor, the list-printout window and the change history.
  TCustomForm* TulEditRuutu() const { return PidettyLuokka("TTulEditRuutu"); }
  TCustomForm* ListaTulRuutu() const { return PidettyLuokka("TLuetteloTul"); }
  TCustomForm* RollBackForm() const { return PidettyLuokka("TRollBackForm"); }

  // The name list's searches until the search dialogs are wired: the
  // register's cards matching HakuRivi (every card when empty) by the
  // sort order, archived cards left out by default (ArkMode 1); the
  // register's default search. Both give the row count.
  int HaeRivi(const QString& HakuRivi = QString(), int32_t ArkMode = 1);
  int HaeOletus();
  // The count and search-name labels under the list.
  void UpdateLkm();
  // Refreshes card Num's row from the server (appended when missing);
  // true when the row was added or its text changed.
  bool PaivitaRivi(int32_t Num);
  // The sort order of the list.
  QString Aakkostus() const;

  // ---- card selection and navigation
  // Opens the current row's card (or clears the card without one).
  void NimiListaClick(TObject* Sender);
  // Opens card n: locks it, or opens it read-only with the holder's notice.
  void AvaaKortti(int32_t n);
  // Rows are selected exactly when their cards are in Valitut.
  void RestoreValitut();
  // Valitut := the selected rows' cards.
  void KeraaValitut();
  // Empties Valitut and unmarks every row.
  void TyhjennaValinta();
  // Restores this window and brings it and its owned windows to the front.
  void ShowRekRuutu();
  // Some owned window is visible and enabled.
  bool EnabledPopupForms() const;
  // The four navigation buttons (Tag 1 first .. 4 last; nil refreshes them).
  void PrevBtnClick(TObject* Sender);
  // Ctrl+arrows: the card editor's pages.
  void PreviousTabActExecute(TObject* Sender);
  // "Etsi kenttä..." and "Etsi seuraava".
  void EtsiNimiMnuClick(TObject* Sender);
  // The window menu opening, and one of its items.
  void MainIkkunaMnuClick(TObject* Sender);
  void IkkunaMnuItemClick(TObject* Sender);
  // The tab control: tab 0 is the name list.
  void LuetteloTabChange(TObject* Sender);

  // --- Searches and the name list (RekRuutuHaku.cpp) ---
  void HaeClick(TObject* Sender);
  // Runs a search into the name list. Sender: the search dialog, the
  // sort-order dialog, RefreshImg or none (a controller's search, which
  // takes the archive choice of the radio buttons). Tekstina is not used.
  virtual void HaeHaku(TObject* Sender, const QString& HakuRivi, const QString& Tekstina, const QString& HakuNimi,
                       bool NumRiviHaku);
  // A search handed over when the window was opened.
  void HaeHakuUudestaIkkunasta(const TRekRuutuAvattavatHakuParams& Params);
  void HaeHakuUudestaIkkunasta(const QString& Haku, const QString& HakuSelvana, const QString& Aakkostus,
                               int32_t Koulu, int32_t OppLaji, int32_t ArkMode);
  // "Hae uudelleen": the line sent last, as it was sent.
  void HakuRefreshBtnClick(TObject* Sender);
  void AakkostusMaarClick(TObject* Sender);
  // The quick search's hits and the sort order it used.
  void NumHakuToHaku(const TPikaHakuOsumat& Haetut, const QString& NumHakuAakkostus);
  // A number row handed over when the window was opened.
  void HaeLinkinKortti(const QString& Kortit);
  // A second click on a checked archive button unchecks it.
  void MyosArkClick(TObject* Sender);
  void MyosArkMouseUp(TObject* Sender);
  // The last search: its line, the line with its archive condition, the
  // chosen school and student kind.
  const QString& LastHaku() const { return FLastHaku; }
  void SetLastHaku(const QString& Value) { FLastHaku = Value; }
  const QString& LastHakuArk() const { return FLastHakuArk; }
  const QString& LastHakuAsText() const { return FAktHakuAsText; }
  int32_t LastHakuKoulu() const { return FLastHakuKoulu; }
  int32_t LastHakuOppLaji() const { return FLastHakuOppLaji; }
  const QString& AktHaku() const { return FAktHaku; }
  THakuRuutu* HakuRuutu() const { return FHakuRuutu; }
  TAakkostusHakuruutu* AakkRuutu() const { return FAakkRuutu; }

  // --- Saving, new cards, deleting and locks (RekRuutuTallennus.cpp) ---
  void SaveClick(TObject* Sender);
  // The one-time confirmation of a window opened through a link field, a
  // curriculum or the timetabling module; false stops the save.
  bool VahvistaTallennus();
  void ClearRek();
  void HylkaaMuutokset();
  void PaivitaValitutRivit();
  // Every row's text read again from the server (cards saved elsewhere,
  // by an import say, keep their rows in step).
  void PaivitaKaikkiRivit();
  void UusiClick(TObject* Sender);
  void NewButtonClick(TObject* Sender);
  void CloneKorttiClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void VapautaLukittuKorttiClick(TObject* Sender);
  // The card numbers of all rows in row order.
  QByteArray KaikkiMklString() const;
  void GetKorttiNumerot(TIntegerArray& NumList) const;
  // The idle limit in ticks (the ini's ReadOnlyTimeout, read once).
  int32_t IdleRaja() const;
  void SetIdleRaja(int32_t Value) { FIdleRaja = Value; }

  // The order of the search types: by display name, Finnish collation.
  static int HakuTyyppiVertailu(const hakukutsu::THakuTyyppi& A, const hakukutsu::THakuTyyppi& B);

  // The search-list tabs: reloading them (and running the default search
  // with HaeOletus) and filling their list box.
  virtual void InitPikaHaut(bool HaeOletus);
  virtual void TaytaHakuLista();
  // The current search (the properties above read it).
  QString FLastHaku;
  QString FLastHakuArk;
  int32_t FLastHakuKoulu = 0;
  int32_t FLastHakuOppLaji = 0;
  int32_t FLastHakuArkMode = 1;
  QString FAktHaku;
  QString FAktHakuAsText;
  QString FPikaHakuAakkostus;
  QString FLastOpsiHaku;
  THakuRuutu* FHakuRuutu = nullptr;
  TAakkostusHakuruutu* FAakkRuutu = nullptr;
  // The kinds of automatic browse lists the window was asked to build.
  std::vector<int32_t> AutomaattiHaut;
  // Called with the window after a card was opened.
  TNotifyEvent OnKorttiValinta;

  // The form's parts. The name list box is the component "NimiLista";
  // NimiLista() above gives its rows.
  TPanel* ListaPaneeli = nullptr;
  TTabControl* LuetteloTab = nullptr;
  TNumListBox* NimiListaBox = nullptr;
  TNumListBox* HakuLista = nullptr;
  TLabel* HakuNimi = nullptr;
  TLabel* HakuLkm = nullptr;
  TLabel* AakkostusMaar = nullptr;
  TImage* RefreshImg = nullptr;
  TRadioButton* MyosArk = nullptr;
  TRadioButton* VainArk = nullptr;
  TPanel* SeuraavaEdellinenPaneeli = nullptr;
  TButton* EdellinenKortti = nullptr;
  TButton* SeuraavaKortti = nullptr;
  TPanel* RekRuutuTopPnl = nullptr;
  TSpeedButton* FirstBtn = nullptr;
  TSpeedButton* PrevBtn = nullptr;
  TSpeedButton* NextBtn = nullptr;
  TSpeedButton* LastBtn = nullptr;
  TLabel* RekRuutuCaptionLbl = nullptr;
  TSpeedButton* LiiteBtn = nullptr;
  TPanel* KorttiNumCaption = nullptr;
  TPanel* ToimintoPanel = nullptr;
  TBitBtn* NewButton = nullptr;
  TBitBtn* Save = nullptr;
  TBitBtn* PrintButton = nullptr;
  TButton* Hae = nullptr;
  TButton* Pikahaku = nullptr;
  TPanel* RekInfoPnl = nullptr;
  TActionList* ActionList = nullptr;
  TAction* SaveAction = nullptr;
  TAction* FirstTabAct = nullptr;
  TAction* PreviousTabAct = nullptr;
  TAction* NextTabAct = nullptr;
  TAction* LastTabAct = nullptr;
  TAction* PikaHakuAct = nullptr;
  // The images of the main menu.
  TImageList* ImageList = nullptr;

  // The main menu and its items.
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Toiminnot = nullptr;
  TMenuItem* Uusi = nullptr;
  TMenuItem* CloneKortti = nullptr;
  TMenuItem* Poista = nullptr;
  TMenuItem* SaveMnu = nullptr;
  TMenuItem* TulostusMenu = nullptr;
  TMenuItem* Luettelotulostus = nullptr;
  TMenuItem* Tulostuseditori = nullptr;
  TMenuItem* TulEditTulosta = nullptr;
  TMenuItem* ViimeisimmatMnu = nullptr;
  TMenuItem* Koosteet = nullptr;
  TMenuItem* Jakaumat = nullptr;
  TMenuItem* Sulje = nullptr;
  TMenuItem* Lisatoiminnot = nullptr;
  TMenuItem* ListToClip = nullptr;
  TMenuItem* SendEmail = nullptr;
  TMenuItem* SendSMS = nullptr;
  TMenuItem* YllapitoMenu = nullptr;
  TMenuItem* KenttaEdit = nullptr;
  TMenuItem* Kayttajaluettelo = nullptr;
  TMenuItem* RollBackMenu = nullptr;
  TMenuItem* MnuLuoSkeema = nullptr;
  TMenuItem* MnuSkeemaSuomi = nullptr;
  TMenuItem* MnuSkeemaRuotsi = nullptr;
  TMenuItem* MnuSkeemaEnglanti = nullptr;
  TMenuItem* EtsiMnu = nullptr;
  TMenuItem* EtsiNimiMnu = nullptr;
  TMenuItem* EtsiSeurMnu = nullptr;
  TMenuItem* IkkunaMnu = nullptr;
  TMenuItem* UusiIkkunaMnu = nullptr;
  TMenuItem* OhjeMnu = nullptr;
  TMenuItem* OhjeWwwMnu = nullptr;
  TMenuItem* OhjeVideotMnu = nullptr;
  TMenuItem* OhjeCommunityMnu = nullptr;
  TMenuItem* VersiotiedotMnu = nullptr;
  // The context menu of the name list and the card-number panel.
  TPopupMenu* FPopupMenu = nullptr;
  TSplitter* FListaSplitter = nullptr;

  int32_t ChangeAjastin() const { return FChangeAjastin; }
  void SetChangeAjastin(int32_t Value) { FChangeAjastin = Value; }
  // The card whose save the window confirms once (-1 none), for the
  // courses/curricula and for the timetabling module.
  int32_t PromptOnSave = -1;
  int32_t PromptOnVakriSave = -1;
  // Told of KorttiPoistoEvent besides the window.
  std::function<void(TCustomRekRuutu* Sender, const TIntegerArray& Kortit)> OnKorttiPoisto;

  // The controller; the window frees it when it closes.
  TRekRuutu* FRekisteri = nullptr;
  bool FForceClose = false;
  // The card editor.
  THenkEdit* FHenkEdit = nullptr;
  // The shown card is read-only for this user.
  bool FReadOnly = false;

  // --- Search lists, quick search, printing and list commands
  // (RekRuutuHautLista.cpp, RekRuutuPikahaku.cpp, RekRuutuTulostus.cpp,
  // RekRuutuLuettelo.cpp) ---
  // A click on a row of the search list; the Shift and Ctrl held decide
  // how a saved search joins the last one (HakuListaValinta takes them).
  void HakuListaClick(TObject* Sender);
  void HakuListaValinta(TShiftState Shift);
  bool HaeAutomaattiHaku(TShiftState Shift);
  void SeuraavaKorttiClick(TObject* Sender);
  void EdellinenKorttiClick(TObject* Sender);
  void HakuListaDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void HakuTypeComboChange(TObject* Sender);
  void HaeOletusHaku();
  void LisaaViimeisimmatHaut();
  // A saved search run by the user goes on top of the recent ones.
  void MerkitseViimeisinHaku(int32_t Kortti);
  QByteArray RecentHaut() const { return FRecentHaut; }
  void TaytaHakuTyypit();
  // The lists: position 0 the saved searches (or nil), then the browse
  // lists in tab order.
  const std::vector<std::unique_ptr<THakuList>>& HautLst() const { return FHautLst; }
  THakuList* SelHaku() const { return FSelHaku; }
  // The browse sequence and the entry shown.
  const TPikaHakuOsumat& SelattavatKortit() const { return FSelattavatKortit; }
  int32_t SelausHakuIndex() const { return FSelausHakuIndex; }
  // The quick search (Ctrl+H, "Pikahaku").
  void PikahakuClick(TObject* Sender);
  TPikaHakuForm* PikaHakuForm() const { return FPikaHakuForm; }

  void TulEditTulostaClick(TObject* Sender);
  void TulostuseditoriClick(TObject* Sender);
  void AvaaTulostusEditori(int32_t TulNro);
  void NaytaTulostusEditori(int32_t TulNro);
  // The report editor closed: its printout types and its recent printouts
  // (most recent first) come back to this window.
  void TulostusEditoriSuljettu(const QByteArray& TulTyypit, const QByteArray& Viimeisimmat);
  void LuettelotulostusClick(TObject* Sender);
  void TulostaNimiLista(TObject* Sender);
  QByteArray RecentTuls(bool KaikkiTul);
  void LataaViimeisimmatTulosteet(const QByteArray& Tulosteet);
  // Kortti < 0 removes printout -Kortti from the recent ones.
  void PaivitaViimeisinTuloste(int32_t Kortti, const QString& Caption);
  void ViimeisinTulosteClick(TObject* Sender);

  void ListToClipClick(TObject* Sender);
  void LuettelonPopup(TObject* Sender);
  void ValitseKaikki(TObject* Sender);
  void AssignHakuMenu(const QString& Cap, TNotifyEvent ClickEvent);
  void SendEmailClick(TObject* Sender);
  void SendSMSClick(TObject* Sender);
  void KoosteetClick(TObject* Sender);
  void AvaaJakaumaRuutu(int32_t Knt, const QString& Aakkostus);
  void KenttaEditClick(TObject* Sender);
  void KayttajaluetteloClick(TObject* Sender);
  void RollBackMenuClick(TObject* Sender);
  void VersiotiedotMnuClick(TObject* Sender);
  void OhjeMnuClick(TObject* Sender);
  void MnuLuoSkeemaClick(TObject* Sender);

  // Only when the register "tultype" exists.
  TQuorValintaBox* HakuTypeCombo = nullptr;
  std::vector<std::unique_ptr<THakuList>> FHautLst;
  THakuList* FSelHaku = nullptr;
  THakuItem FHakuOtsikot[2];
  QByteArray FRecentHaut;
  // Read from the user's settings once; later reloads keep this session's.
  bool FRecentHautLuettu = false;
  std::vector<hakukutsu::THakuTyyppi> FHakuTyypit;
  QStringList FHakuTyyppiNimiLista;
  int FExHakuTab = -1;
  // Entry k - 1 for tab k: one for the saved-search tab, one more per browse
  // list inserted before it.
  std::vector<int> FHakuListaExScrollPositions{0};
  std::vector<int> FHakuListaExValinnat{-1};
  TPikaHakuOsumat FSelattavatKortit;
  int32_t FSelausHakuIndex = -1;
  QString FInitialSelausHint;
  QString FSelausHint;
  TPikaHakuForm* FPikaHakuForm = nullptr;
  QByteArray FRecentTuls;
  // Whether the context menu was last opened on the card-number panel.
  bool FPopupKorttiNumerot = false;

 private:
  void KytkeHautJaTulostus();
  void LuoValmiitHaut();
  void LisaaValmisHaku(int32_t Kortti, const QString& Nimi);
  void SelaaAutomaattiHakua();
  // The search-type box over the search list when it shows.
  void AsetteleHakuTyyppi();
  // The recent printouts of the user's settings onto the menu.
  void LueViimeisimmatTulosteet();
  bool FOletusHakuKaynnissa = false;

 public:

 protected:
  // A window without the form's parts (the small register window).
  TCustomRekRuutu(TComponent* Owner, bool Osat);
  void DoShow() override;
  void Resize() override;
  // The card editor's events.
  void HenkEditChange(TObject* Sender, bool Changed);
  void HenkEditHeightChange(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  // The form's keys: nothing of its own.
  void FormKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  // The name list paints the highlight of several selected rows only
  // between moves.
  void NimiListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void NimiListaKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift);
  void NimiListaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void NimiListaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The selected rows' cards become the taken selection; a current row
  // outside it moves to the last selected row above it, else to the first
  // selected row (no row when none is selected).
  void MuistaValinta();
  // The taken selection becomes the one in force.
  void OtaValinta();
  // The selected rows' cards, in row order.
  TIntegerArray ValitutRivit() const;
  // The label fits RekRuutuCaption, shortened with "..." at its end.
  void SovitaRekRuutuCaption();
  // The component of class Luokka that the window owns; nil when none.
  TCustomForm* PidettyLuokka(const char* Luokka) const;

  int32_t FChangeAjastin = 0;
  QString FRekRuutuCaption;
  int32_t FIdleRaja = -1;
  bool FTuhoutuu = false;

  int FValLkm = 0;
  TIntegerArray FValitut;
  TIntegerArray FTempValitut;
  QString FHakuMerkkijono;
  bool FViewDidLoad = false;
  std::vector<TCustomForm*> FPopupForms;
  // The window menu's register-window items.
  std::vector<TMenuItem*> FIkkunaItems;

 private:
  // Fills the name list with hits, all rows replaced in one update.
  void TaytaNimiLista(const TPikaHakuOsumat& Osumat);
  // The texts of these rows, in one request.
  void PaivitaRivienTekstit(const std::vector<int>& Rivit);
  // Adds the selected cards other than the shown one to the change set.
  void LisaaMuutKortit();
  void EnabloiSave(bool Value);
  // Binds the search, save, new, copy and delete controls.
  void KytkeHakuJaTallennus();
  void FormCreate();
  void LuoOsat();
  void LuoMenut();
  void LuoPopupMenu();
  void FormShow();
  void AvaaKorttiOdottaen(int32_t n);
  // Files dropped on the window go to the controller one by one.
  void WMDropFiles(const QStringList& Tiedostot);
  bool FAsettelee = false;
  bool FNaytetty = false;
};

// What a command hands a window or object of another registry module
// (summaries, invoicers, transfers, examinations, the remap summary, the
// print archive, attachments...). The modules above open theirs through
// TRekRuutuPalvelut::AvaaAliIkkuna; a class no module knows is a
// programming error, said in a message.
struct TRekAliIkkuna {
  // The class the command creates ("TYtlLaskuttaja", "TArvYhtVeto", ...).
  QString Luokka;
  // The caption handed over (transfers: the clicked item's).
  QString Caption;
  // The register handed over (an invoicer's LaskutusKanta, a window's Kanta).
  QString Kanta;
  // The card handed over (0 none).
  int32_t Kortti = 0;
  // Cards or data handed over (the selected cards, an RMAP answer).
  QByteArray Data;
  QString HakuRivi;
  // The window's school and student-kind limits of that search.
  int32_t HakuKoulu = 0;
  int32_t HakuOppLaji = 0;
  // The tag of the clicked item, a mode or an archive mode.
  int32_t Tag = 0;
  // A kept object (invoicer, summary) made now (false: the kept one reused).
  bool Uusi = true;
  // Answers: the object changed cards; the window was accepted.
  bool KorttiChanged = false;
  bool Ok = false;
};

// The message for a sub-window class no module knows.
QString TuntemattomanAliIkkunanTeksti(const QString& Luokka);

// The register controller: one per register window. The public
// constructors of the classes only set start values; Avaa opens the window
// and does the rest, so that each class's own operations take part.
class TRekRuutu : public TPersistent {
 public:
  // A controller bound to an existing window; opens nothing (the small
  // windows and callers that bring their own window).
  explicit TRekRuutu(TCustomRekRuutu* Form = nullptr);
  ~TRekRuutu() override;

  // Creates a controller of class T and opens its window; a failure frees
  // what was built and passes on.
  template <class T>
  static T* Avaa(const QString& RekNimi, const QString& Caption, const QByteArray& Avattavat, uint8_t Avaaja) {
    auto* r = new T();
    try {
      r->Luo(RekNimi, Caption, Avattavat, Avaaja);
    } catch (...) {
      delete r;
      throw;
    }
    return r;
  }

  TCustomRekRuutu* Form() const { return FForm; }
  // The small window closed; Tallennettu: something was saved in it.
  TRekRuutuReturnProc OnReturn;
  // The window is being freed and frees this controller with it.
  void IkkunaSulkeutuu() { FIkkunaMenee = true; }
  // The window was made by this controller (and goes with it).
  bool OmaIkkuna() const { return FOmaIkkuna; }
  void SetForm(TCustomRekRuutu* Value);
  const QString& RekNimi() const { return FRekNimi; }
  void SetRekNimi(const QString& Value) { FRekNimi = Value.toUpper(); }
  TKanta* Kanta() const { return FKanta; }
  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  uint8_t Avaaja() const { return FAvaaja; }
  int32_t Index() const { return FIndex; }
  virtual void SetIndex(int32_t Value);
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& Value) { FAakkostus = Value; }
  const QString& InfoTieto() const { return FInfoTieto; }
  void SetInfoTieto(const QString& Value);
  virtual int32_t HenkEditHeight() const { return FHenkEditHeight; }
  void SetHenkEditHeight(int32_t Value) { FHenkEditHeight = Value; }
  bool HenkEditHeightInPix() const { return FHeightInPix; }
  void SetHenkEditHeightInPix(bool Value) { FHeightInPix = Value; }
  int32_t LukittuKortti() const { return FLukittuKortti; }
  QString RekCaption() const { return FForm ? FForm->RekRuutuCaption() : QString(); }

  // Virtual operations the window calls at fixed points of its work.
  virtual void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti);
  virtual bool IsReadOnly() const;
  virtual bool HakuSallittu() const;
  virtual void ReadAsetukset();
  virtual bool CheckPakolliset();
  virtual bool CheckSpecialMuutettu();
  virtual void ClearMuutokset();
  virtual void CreateSpecialControls();
  virtual void DropFile(const QString& Tiedosto);
  virtual void EnabloiOikeudet(TObject* Sender);
  // Saves the window's settings; called when the controller is freed.
  virtual void WriteAsetukset();
  virtual void GetChanges();
  virtual void KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy);
  virtual void KorttiValittu(TObject* Sender);
  virtual bool KysyEsiTieto(QByteArray& EsiTieto);
  virtual void VapautaKortti(int32_t Kortti);
  virtual void KorttiChanged(TObject* Sender, bool Changed);
  virtual void ResizeSpecialControls();
  virtual int32_t SaveMuutokset();
  virtual void TaytaEsiTieto(const QByteArray& EsiTieto);
  virtual void UpdateSpecialControls();
  virtual bool Clear();
  // The curriculum the window shows (none in most registers).
  virtual TOpsi* Opsi() const { return nullptr; }
  // The course-search items: asks the search word for "Etsi kurssi...".
  virtual void EtsiMenuClick(TObject* Sender);
  // The question before the selected cards are deleted; false stops.
  // Suoritukset: the students' study records of the cards go as well.
  virtual bool KysyPoisto(bool& Suoritukset);
  // The cards the server refused to delete, as its error bytes.
  virtual void NaytaPoistonVirheet(const QByteArray& Virheet);

  // A window or object of another registry module that a command opens
  // (see TRekAliIkkuna): the register window services open it when a module
  // above knows the class; an unknown class is said in a message.
  virtual void AvaaAliIkkuna(TRekAliIkkuna& Pyynto);

  // The common menus; each builder makes its items at most once.
  void LuoSiirtoMenu();
  void LuoLaskutusMenu();
  void LuoYleinenLaskuMenu();
  void LuoOppisopimusLaskuMenut();
  // Selects card Kortti in the name list as the only selected row.
  void ValitseYksin(int32_t Kortti);
  void LuoLainaLaskuMenu();
  void LuoTulArkistoMenu();
  void LuoLiitteetMenu();
  void LuoAutomaattiHaut(int32_t AutoTapa);
  void LuoVakriSiirtoMenu();
  void LuoEtsiKurssiMenut();
  void LuoCopyToSuorMenu();
  void LuoAkkLaskentaMenut();
  // The workday report over the window's cards, its dialog kept by the window.
  void AjaTyopaivaRaporttiIkkunassa();
  void LuoKuvaMassatuontiMenu();
  // "Tietojen kopiointi rekisterin sisällä" of the transfer menu (nil
  // until made).
  TMenuItem* RekisterinSisallaSiirtoMenu() const { return FRekisterinSisallaSiirtoMenu; }
  // Their commands.
  void SelkarseenClick(TObject* Sender);
  void ZuzoderuzidClick(TObject* Sender);
  void RekisterinSisallaSiirtoClick(TObject* Sender);
  void VakriSiirtoClick(TObject* Sender);
  void TulostearkistoClick(TObject* Sender);
  void LiitteetClick(TObject* Sender);
  void CSVSiirtoClick(TObject* Sender);
  void YleinenLaskuClick(TObject* Sender);
  void OppisopimusLaskuClick(TObject* Sender);
  void KoulutuskorvausLaskuClick(TObject* Sender);
  void HankintasopimusLaskuClick(TObject* Sender);
  void LainaLaskuClick(TObject* Sender);
  // The timetabling module's transfer window closed: the window works
  // again and lists the assessment books made from EnsimmainenPk on.
  void VakristaFormClose(int32_t EnsimmainenPk);
  // The attachment indicator of the open card.
  void PaivitaLiiteTila();
  // The window's selected cards as consecutive 32-bit numbers.
  QByteArray ValitutKortit() const;
  // The window leaves its card (saving first); false when it was kept.
  bool ClearRekRuutu();
  // Cards of the register were saved from outside the card editor (an
  // import): every window of the register refreshes its rows, and this one
  // reads its card again when it has no edits of its own.
  void KortitTallennettuMuualla();

  // The common menu items (nil until made) and the course search.
  TMenuItem* FSelkarseenMenu = nullptr;
  TMenuItem* FZuzoderuzidMenu = nullptr;
  TMenuItem* FSiirtoMenu = nullptr;
  TMenuItem* FRekisterinSisallaSiirtoMenu = nullptr;
  TMenuItem* FLaskutusMenu = nullptr;
  TMenuItem* FTammervaMenu = nullptr;
  TMenuItem* FTulArkistoMenu = nullptr;
  TMenuItem* FYleinenLaskuMenu = nullptr;
  TMenuItem* FVaihdaKouluMenu = nullptr;
  TMenuItem* FPoistaKouluMenu = nullptr;
  TMenuItem* FKopKoululleMenu = nullptr;
  TMenuItem* FPaivitaKopKortitMenu = nullptr;
  TMenuItem* FKouluSiirtoMenu = nullptr;
  TMenuItem* FOppisopimusLaskuMenu = nullptr;
  TMenuItem* FHankintasopimusLaskuMenu = nullptr;
  TMenuItem* FKoulutuskorvausLaskuMenu = nullptr;
  TMenuItem* FVuosiluokkaSiirtoMenu = nullptr;
  TMenuItem* FLainaLaskuMenu = nullptr;
  TMenuItem* FKuvaMassatuontiMenu = nullptr;
  TMenuItem* FLiitteetMenu = nullptr;
  TMenuItem* FCopyToSuorMenu = nullptr;
  TMenuItem* FAkkLaskentaMenu = nullptr;
  TMenuItem* FAkkLaskentaApu = nullptr;
  TMenuItem* FSiirraOppKouluilleMenu = nullptr;
  TMenuItem* FEtsiKurssiMenu = nullptr;
  TMenuItem* FEtsiSeuraavaMenu = nullptr;
  TMenuItem* FSuositeltujaPuuttuuMenu = nullptr;
  TMenuItem* FCSVSiirtoMnu = nullptr;
  TMenuItem* FVardaMenu = nullptr;
  QString FEtsittava;
  int32_t FEtsiLahtien = -1;
  int32_t FPrevAttachmentIndex = 0;
  bool FPrevAttachmentValue = false;
  // The attachments window, made on first use and kept with the window.
  TLiiteForm* FLiiteForm = nullptr;

  // ---- Commands on many cards (RekRuutuKomennot.cpp)
  // Cards between the schools of a shared registry ("KTPK").
  void VaihdaKouluClick(TObject* Sender);
  void KopKoululleClick(TObject* Sender);
  void PaivitaKopKortitClick(TObject* Sender);
  void PoistaKouluClick(TObject* Sender);
  void SiirraOppKouluilleClick(TObject* Sender);
  // Updates copies of Kortit from their source cards (Moodi 'P' or 'H').
  void PaivitaKopioidutKortit(const QByteArray& Kortit, char Moodi);
  // Maintenance: Varda identifiers, the Varda transfer, recommended
  // fields, photos in bulk.
  void NollaaVardaTunnisteetClick(TObject* Sender);
  // Clears field Kentta of every card of RekNimi that has it, into Muutokset.
  void NollaaKentta(TMuutokset& Muutokset, const QString& RekNimi, int32_t Kentta);
  void VardaSiirtoClick(TObject* Sender);
  void SuositeltujaPuuttuuClick(TObject* Sender);
  void RakennaSuositellutTuloste(TTulostusTauluSelkar* Tuloste, TServerGrid* Grid);
  void KuvaMassatuontiClick(TObject* Sender);
  // Study records from other registers.
  void CopyToSuorClick(TObject* Sender);
  // "Opiskelijatyöpäivälaskenta": the workday calculation over the
  // window's cards, its dialog kept with the window.
  void AkkLaskentaClick(TObject* Sender);
  // "Työpäivälaskin": the calculator beside the window, following its card.
  void AkkLaskentaApuClick(TObject* Sender);
  void VuosiluokkaSuoritustenSimulointiClick(TObject* Sender);
  bool VuosiluokillaSuorituksia(const TIntegerArray& Vuosiluokat);
  // A server transfer's summary and errors, shown to the user.
  void NaytaSiirronYhteenveto(const QString& Otsikko, const QString& Yhteenveto, const QString& Virheet);
  // Runs Pyynto in a work thread under the wait form captioned Otsikko;
  // false when the program closed meanwhile (nothing is then shown).
  bool AjaTyoSaikeessa(std::unique_ptr<TCustomSelkarRequest> Pyynto, const QString& Otsikko,
                       const std::function<void(TCustomSelkarRequest&)>& Valmis);
  // Reads the open card again (nothing without one).
  void ReloadNykyinen();

  // The card's edit lock; false with the message to show when another
  // user holds it (or for no card).
  bool LukitseKortti(int32_t Kortti, QString& Viesti);
  // The register's check rules against the card as edited; false (and the
  // rule notification shown) when the card breaks any.
  bool CheckKasittelysaannot();
  // Whether the work area of Formi's monitor (of the main screen's when
  // nil) leaves room for the window's design size.
  static bool CheckRuudunKoko(TCustomForm* Formi);
  // The same for a known work area and window place (nil: none).
  static bool RuutuMahtuu(const TRect& Tyoalue, const TRect* Ikkuna);
  // The start sort order: the register's for the user's school, the last
  // saved "(oletus-multi)" sort order, else "K2".
  QString HaeOletusAakkostus();
  QString HaeInfoTieto();

  // The design size of register windows at 96 dpi.
  static constexpr int SuunnitteluLeveys = 1024;
  static constexpr int SuunnitteluKorkeus = 768;

  TCustomRekRuutu* FForm = nullptr;
  THenkEdit* FHenkEdit = nullptr;
  QString FRekNimi;
  int32_t FIndex = 0;

 protected:
  // The opening, in the order the register opener expects it.
  void Luo(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat, uint8_t AAvaaja);

  uint8_t FAvaaja = 0;
  QString FAakkostus;
  TKanta* FKanta = nullptr;
  std::unique_ptr<TMuutokset> FMuutokset;
  int32_t FHenkEditHeight = 0;
  bool FHeightInPix = false;
  std::unique_ptr<TClientOikeusNotify> FOikeusNotify;
  int32_t FLukittuKortti = 0;
  QString FInfoTieto;
  // The kept objects of other modules made so far (by class name): the
  // invoicers, the CSV statistics window, the summary in use.
  QStringList FPidetyt;
  // The general invoicer, kept with its dialog between runs.
  std::unique_ptr<TLaskuttaja> FYleinenLaskuttaja;
  // The other invoicers made so far, by class name, kept likewise.
  std::map<QString, std::unique_ptr<TLaskuttaja>> FLaskuttajat;
  // The CSV statistics window's search and archive mode of its first use.
  QString FCSVHaku;
  int32_t FCSVArkisto = 0;

  // A kept object's request: Uusi tells whether it is made now.
  TRekAliIkkuna PidettyPyynto(const QString& Luokka);
  // The right of this register, and of the user generally.
  bool Oikeus(int32_t Nro) const;
  bool YleinenOikeus(int32_t Nro) const;
  // Whether the user's school has text messages set up; asked once, and
  // again after a change of rights.
  bool KouluSalliiTekstiviestit();
  int8_t FTekstiviestit = -1;
  // Makes a menu item: text number and default, the click, the parent at
  // Paikka (-1 the end).
  TMenuItem* UusiItem(TMenuItem* Isa, int32_t TekstiNro, const QString& Oletus, TNotifyEvent Click = nullptr,
                      int Paikka = -1);
  TMenuItem* UusiErotin(TMenuItem* Isa, int Paikka = -1);
  // Edits the clicked line (Sender) of a line-list field with the dialog
  // Muokkaa runs (false: cancelled); the card keeps its lock while it is
  // up, and an emptied line is removed after the question Kysymys.
  void MuokkaaRiviKentanRivi(TObject* Sender, const QString& Kysymys,
                             const std::function<bool(const QString& Vanha, QString& Uusi)>& Muokkaa);

  // A subclass wrote the settings already (its destructor runs first).
  bool FAsetuksetKirjoitettu = false;

 private:
  bool FOmaIkkuna = false;
  bool FIkkunaMenee = false;
};

// Every register without a controller of its own.
class TSimpleRekRuutu : public TRekRuutu {
 public:
  TSimpleRekRuutu() = default;
  // Opens the register's window (the window owns the controller).
  static TSimpleRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TSimpleRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
};

// Person registers with personal identity codes: a new card starts with
// the identity-code question and a duplicate check, the sex field follows
// the code, and a person's card can be updated from another card of the
// same code.
class TSotuRekRuutu : public TRekRuutu {
 public:
  TSotuRekRuutu() = default;
  static TSotuRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                             uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TSotuRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // The identity code of a new card (EsiTieto: the code, or empty for a
  // card without one); false when no card is to be made.
  bool KysyEsiTieto(QByteArray& EsiTieto) override;
  void KorttiChanged(TObject* Sender, bool Changed) override;
  void TaytaEsiTieto(const QByteArray& EsiTieto) override;
  // The sex field from an edited identity code.
  void PaivitaSukupuoli();
  // "Päivitä henkilön toiselta kortilta".
  void PaivitaHetullaClick(TObject* Sender);

  int32_t SotuKentta() const { return FSotuKentta; }
  int32_t SukuKentta() const { return FSukuKentta; }
  TMenuItem* FPaivitaHetullaMenu = nullptr;

 protected:
  // Asks a code until it is valid (completed, century sign settled) or
  // empty; false when cancelled.
  bool KysyHetu(QString& Hetu);

  int32_t FSotuKentta = 0;
  int32_t FSukuKentta = 0;
};

// The student-type person registers: the duplicate dialog decides between
// a new card, a copy and another school for an existing card; applications
// and decisions for the selected cards.
class TOppSotuRekRuutu : public TSotuRekRuutu {
 public:
  TOppSotuRekRuutu() = default;
  void EnabloiOikeudet(TObject* Sender) override;
  bool KysyEsiTieto(QByteArray& EsiTieto) override;
  void TaytaEsiTieto(const QByteArray& EsiTieto) override;
  // "Luo hakemus tai päätös valituille rekisterikorteille" (only with the
  // register "opppaatokset").
  void CreateLuoPaatosMenu();
  void LuoPaatosClick(TObject* Sender);

  TMenuItem* FLuoPaatosMenu = nullptr;
};

// The student register's controller: the study-record panel beside the
// card editor, the student register's menus and its save path.
class TOppRekRuutu : public TOppSotuRekRuutu {
 public:
  TOppRekRuutu();
  ~TOppRekRuutu() override;
  static TOppRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                            uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TOppRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }

  void KloonaaLisatiedot(int32_t Vanha, TRekKortti* VanhaKortti) override;
  void SetIndex(int32_t Value) override;
  bool HakuSallittu() const override;
  void ReadAsetukset() override;
  TOpsi* Opsi() const override;
  void EtsiMenuClick(TObject* Sender) override;
  // The surname (field 2) must be filled.
  bool CheckPakolliset() override;
  bool CheckSpecialMuutettu() override;
  void ClearMuutokset() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void WriteAsetukset() override;
  void GetChanges() override;
  void KorttiValittu(TObject* Sender) override;
  void KorttiChanged(TObject* Sender, bool Changed) override;
  void ResizeSpecialControls() override;
  int32_t SaveMuutokset() override;
  void TaytaEsiTieto(const QByteArray& EsiTieto) override;
  bool Clear() override;

  // Curriculum remap of the selected students ("RMAP").
  void OpsiRemap(TObject* Sender);
  // The selected students' own curriculum structures against their
  // curricula, listed.
  void VertaaOpsejaClick(TObject* Sender);
  // Whether the student's curriculum may change (asked when field 1001
  // holds a structure of the student's own).
  bool OpsiMuutosSallittu();
  // The comparison's list; Listattuja the students with rows.
  std::unique_ptr<TMessageList> OpsiRakenneMuutokset(int32_t& Listattuja);

  const QString& RemapHakuRivi() const { return FRemapHakuRivi; }
  int32_t RemapDefaults() const { return FRemapDefaults; }
  TArvPohja* ArvPohja() const { return FArvPohja; }

  TArvPohja* FArvPohja = nullptr;
  TMenuItem* FOpsiRemapMenu = nullptr;
  TMenuItem* FValitseKurssiMenu = nullptr;
  TMenuItem* FMuuSuorSyottoMenu = nullptr;
  TMenuItem* FVertaaOpsejaMenu = nullptr;
  TMenuItem* FKelaMenu = nullptr;
  TMenuItem* FUntikseenMenu = nullptr;
  TMenuItem* FAuraanMenu = nullptr;
  TMenuItem* FAuraanPkMenu = nullptr;
  TMenuItem* FAuraanAmmMenu = nullptr;
  TMenuItem* FRuvoMainMenu = nullptr;
  TMenuItem* FTerhikkiinMenu = nullptr;
  TMenuItem* FArvYhtMenu = nullptr;
  TMenuItem* FPoisYhtMenu = nullptr;
  TMenuItem* FValYhtMenu = nullptr;
  TMenuItem* FTilastoMenu = nullptr;
  TMenuItem* FYtlMenu = nullptr;
  TMenuItem* FYtlMenuUlos = nullptr;
  TMenuItem* FYtlMenuSisaan = nullptr;
  TMenuItem* FYtlKoeMenuSisaan = nullptr;
  TMenuItem* FVirtaMenu = nullptr;
  TMenuItem* FVuosiluokatMenu = nullptr;
  TMenuItem* FVuosiluokatKoskestaMenu = nullptr;
  TMenuItem* FPuuttuvatVuosiluokatMenu = nullptr;
  TMenuItem* FYhtHakuMainMenu = nullptr;
  TMenuItem* FVRKMuutosSiirtoMenu = nullptr;
  TMenuItem* FYtlLaskuMenu = nullptr;
  TMenuItem* FZoderivLaskuMenu = nullptr;
  TMenuItem* FPoistaSuorituksetMenu = nullptr;
  TMenuItem* FPoistaValinnatMenu = nullptr;
  TMenuItem* FPoistaPoissaolotMenu = nullptr;
  TMenuItem* FPoistaJonostaMenu = nullptr;
  TMenuItem* FKurssiLaskuMenu = nullptr;
  TMenuItem* FAineLaskuMenu = nullptr;
  TMenuItem* FSuorKntEditMenu = nullptr;
  TMenuItem* FIPToimintaMenu = nullptr;
  TMenuItem* FKansOpistoMenu = nullptr;
  TMenuItem* FPoistaHoplonPolotMenu = nullptr;
  TMenuItem* FPoloTaulukostaMenu = nullptr;
  TMenuItem* FAineSuoritusSeuranta = nullptr;
  TMenuItem* FAineSuoritusYhtVeto = nullptr;
  TMenuItem* FOppMaaratAineittain = nullptr;
  TMenuItem* FYoIstumaMenu = nullptr;
  TMenuItem* FStatMenu = nullptr;
  // Set when a save must read the hour-table fields again.
  bool FUpdateTuntitaulukko = false;

  // ---- Records and transfers of students (RekRuutuOppKomennot.cpp)
  void LisaaMuuSuoritus(TObject* Sender);
  // "Valitse opsin ulkopuolinen kurssi": courses from the course picker as
  // choices on the panel.
  void ValitseKurssiClick(TObject* Sender);
  // The number of a new other record: from 1000000 up, free in the open
  // curriculum and in every selected student's study-record card.
  int32_t UusiMuuSuoritusNumero();
  void TyhjennaTaulukkoClick(TObject* Sender);
  void MuokkaaHoploMerkinnatClick(TObject* Sender);
  void KoskiSiirtoClick(TObject* Sender);
  void EhoksSiirtoClick(TObject* Sender);
  void VuosiluokatKoskestaClick(TObject* Sender);
  void PuuttuvatVuosiluokatClick(TObject* Sender);
  void PoistaLahetysjonostaClick(TObject* Sender);
  void VirtaSiirtoClick(TObject* Sender);
  // The default name of the RAKETTI-VIRTA file.
  static QString VirtaTiedostoNimi(TDateTime Paiva, const QString& Oppilaitos);
  // The last missing-year-class parameters, kept for the program's run.
  static TKoskiSimulointiParams& PuuttuvatParametrit();
  // The error lines of wrong year-class parameters (none: they pass).
  static QStringList TarkistaVuosiluokka(const TKoskiSimulointiParams& P, TDateTime Tanaan);

 private:
  // The menus of the student register, in the order of their tables.
  void LuoKoosteMenut();
  void LuoSuoritusMenut();
  void LuoSiirtoMenut();
  void LuoLaskutusMenut();
  // One summary, printout, transfer or invoicing click.
  void YhtVetoClick(TObject* Sender);
  void TulosteClick(TObject* Sender);
  void SiirtoClick(TObject* Sender);
  void LaskuClick(TObject* Sender);
  void PoistoClick(TObject* Sender);
  void YoIstumaClick(TObject* Sender);
  void SuorKntEditClick(TObject* Sender);
  // The items run here rather than by a transfer object: true when done.
  bool SiirtoKomento(TMenuItem* Item);
  // A national transfer: the student set asked, the request run in a work
  // thread, its summary shown under Otsikko.
  void KansallinenSiirto(const TOpiskelijaJoukko& Joukko,
                         const std::function<std::unique_ptr<TCustomSelkarRequest>(const TIntegerArray&, bool)>& Pyynto,
                         const QString& Otsikko);
  // The hour-table question of a class change; true when answered Yes.
  bool KysyTuntitaulukko();

  QString FRemapHakuRivi;
  int32_t FRemapDefaults = 0;
  // The summary class in use (one at a time).
  QString FYhtVeto;
};

// The teacher register: the identity-code controller with the teachers'
// hour and task counts and the workload update from study records.
class TOptRekRuutu : public TSotuRekRuutu {
 public:
  TOptRekRuutu() = default;
  static TOptRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                            uint8_t AAvaaja) {
    return TRekRuutu::Avaa<TOptRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // The four count items share this click.
  void TuntiLaskentaClick(TObject* Sender);
  void HaeOppTuntiTiedotClick(TObject* Sender);

  TMenuItem* FOptTuntiLaskentaMenu = nullptr;
  TMenuItem* FYksikkoTuntiLaskentaMenu = nullptr;
  TMenuItem* FOptOppLaskentaMenu = nullptr;
  TMenuItem* FOptOppTuntiLaskentaMenu = nullptr;
  TMenuItem* FHaeOppTuntiTiedot = nullptr;
};

class TCheckBox;

// The applicant register: student-type cards that move into the student
// register in one server request.
class THakijaRekRuutu : public TOppSotuRekRuutu {
 public:
  THakijaRekRuutu() = default;
  static THakijaRekRuutu* Avaa(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                               uint8_t AAvaaja) {
    return TRekRuutu::Avaa<THakijaRekRuutu>(ARekNimi, ACaption, AAvattavat, AAvaaja);
  }
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  // "Siirrä opiskelijarekisteriin".
  void MoveToOppClick(TObject* Sender);
  // The delete and archive boxes of the move question exclude each other.
  void PoistoArkistoChkClick(TObject* Sender);

  TMenuItem* FMoveToOppMenu = nullptr;
  // Valid only while the move question is open.
  TCheckBox* FPoistoChkBox = nullptr;
  TCheckBox* FArkistoChkBox = nullptr;
};
