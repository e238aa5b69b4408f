// The base form of every timetabling window, the go-to and new-window
// menus every such window builds into its own menus, and the routines that
// open, find and arrange the timetabling windows.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "controls/PickCode.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "vakri/views/VakriPalvelut.h"

class TVakriKoulu;
class TVakriBaseClass;
class TJakso;
class TPalkki;
class TMiniForm;


// Tag of every form that belongs to the open timetable file.
constexpr intptr_t VakriIkkunaTag = 7;

class TVakriPaaForm : public TForm {
 public:
  explicit TVakriPaaForm(TComponent* AOwner = nullptr);
  ~TVakriPaaForm() override;

  // Name of the window kind in the title; empty leaves the title alone.
  virtual QString IkkunanNimi() const = 0;
  // Sets the school and rebuilds the title.
  virtual void SetKoulu(TVakriKoulu* Value);
  // Frees the dialogs the window keeps beside itself, so that nothing
  // refers to the school any more.
  virtual void ReleaseSubForms() = 0;

  // From now on the window handles no window messages at all.
  void FreezeForm();

  TVakriKoulu* Koulu() const { return FKoulu; }
  uint32_t NaytettavaOlio() const { return FNaytettavaOlio; }
  void SetNaytettavaOlio(uint32_t Value) { FNaytettavaOlio = Value; }
  const QString& NaytettavaTxt() const { return FNaytettavaTxt; }
  void SetNaytettavaTxt(const QString& Value) { FNaytettavaTxt = Value; }
  int32_t NaytettavaTyyppi() const { return FNaytettavaTyyppi; }
  void SetNaytettavaTyyppi(int32_t Value) { FNaytettavaTyyppi = Value; }
  uint32_t NaytettavaJakso() const { return FNaytettavaJakso; }
  void SetNaytettavaJakso(uint32_t Value) { FNaytettavaJakso = Value; }
  bool Freeze() const { return FFreeze; }
  void SetFreeze(bool Value);

 protected:
  uint32_t FNaytettavaOlio = 0;
  QString FNaytettavaTxt;
  int32_t FNaytettavaTyyppi = 0;
  uint32_t FNaytettavaJakso = 0;
  bool FFreeze = false;
  TVakriKoulu* FKoulu = nullptr;
};

// Common part of the two shared menus: what a window opened from the menu
// is to show first.
class TVakriMainMenu : public TObject {
 public:
  TForm* Parent() const { return FParent; }
  void SetParent(TForm* Value) { FParent = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  uint32_t NaytettavaJakso() const { return FNaytettavaJakso; }
  void SetNaytettavaJakso(uint32_t Value) { FNaytettavaJakso = Value; }
  uint32_t NaytettavaOlio() const { return FNaytettavaOlio; }
  void SetNaytettavaOlio(uint32_t Value) { FNaytettavaOlio = Value; }
  const QString& NaytettavaTxt() const { return FNaytettavaTxt; }
  int32_t NaytettavaTyyppi() const { return FNaytettavaTyyppi; }

  void SetNaytettava(int32_t Tyyppi, const QString& Text, uint32_t JaksoIdx, uint32_t OlioIdx);

 protected:
  // Gives a new window the school and what it is to show first.
  void AnnaNaytettavat(TVakriPaaForm* Uusi, bool MyosOlio) const;

  TForm* FParent = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  uint32_t FNaytettavaJakso = 0;
  int32_t FNaytettavaTyyppi = 0;
  QString FNaytettavaTxt;
  uint32_t FNaytettavaOlio = 0;
};

// The go-to menu "Siirry" (replaces the window by one of another kind) and
// the help menu "Ohje".
class TIkkunatMenu : public TVakriMainMenu {
 public:
  TMainMenu* MainMenu() const { return FMainMenu; }
  void SetMainMenu(TMainMenu* Value) { FMainMenu = Value; }
  TVakriWindows ActiveForm() const { return FActiveForm; }
  // The top-level items made by Build (nullptr before).
  TMenuItem* SiirryItem() const { return FSiirryItem; }
  TMenuItem* OhjeItem() const { return FOhjeItem; }

  // Puts the go-to and help menus into MainMenu.
  void Build(TVakriWindows ActiveForm);
  // What the go-to item of that kind does.
  void Siirry(TVakriWindows Laji);

  TNotifyEvent OnBeforeIkkunatChange;
  TNotifyEvent OnAfterIkkunatChange;

 private:
  void OhjeClick(TObject* Sender);
  // The adjustment of the carried values for the selections window.
  void ValinnoilleSopivat();

  TMainMenu* FMainMenu = nullptr;
  TVakriWindows FActiveForm = kwTyhja;
  TMenuItem* FSiirryItem = nullptr;
  TMenuItem* FOhjeItem = nullptr;
};

// The new-window submenu "Uusi ikkuna" and the commands to switch the
// timetable file, take a backup, close the window and close all windows.
class TUusiMenu : public TVakriMainMenu {
 public:
  TMenuItem* MenuItem() const { return FMenuItem; }
  void SetMenuItem(TMenuItem* Value) { FMenuItem = Value; }
  TMenuItem* PienoisItem() const { return FPienoisItem; }
  TMenuItem* UusiItem() const { return FUusiItem; }

  // Puts the commands into MenuItem; Pienois adds the mini-timetables item.
  void Build(bool Pienois);
  void PienoisJarjEnabled(bool Enabled);

  TOpenPienoisJarj OnAvaaPienoisJarj;
  TNotifyEvent OnBeforeIkkunatNew;

 private:
  void UusiClick(TObject* Sender);
  void UusiIkkuna(TVakriWindows Laji);
  void UusiPienois();
  void VaihdaClick();
  void VarmuuskopioClick();
  void SuljeClick();
  void SuljeKaikkiClick();

  TMenuItem* FMenuItem = nullptr;
  TMenuItem* FPienoisItem = nullptr;
  TMenuItem* FUusiItem = nullptr;
};

TIkkunatMenu* CreateIkkunatMenu(TMainMenu* MainMenu, TForm* Parent, TVakriKoulu* Koulu, TVakriWindows ActiveForm);
TUusiMenu* CreateUusiMenu(TMenuItem* MenuItem, TForm* Parent, TVakriKoulu* Koulu, bool Pienois);

// The shared menus of a window that starts with what it was given, built
// when the window is first shown: the go-to and help menus into its main
// menu, the new-window commands into its item Isanta. Before a go-to or a
// new window the menu gets the window's own Naytettava values; after a
// go-to the window closes itself. Kept below the mini-timetables strip.
struct TVakriIkkunanValikot {
  TVakriIkkunanValikot();
  ~TVakriIkkunanValikot();
  std::unique_ptr<TIkkunatMenu> Ikkunat;
  std::unique_ptr<TUusiMenu> Uusi;
  void Luo(TVakriPaaForm* Ikkuna, TMainMenu* Menu, TMenuItem* Isanta, TVakriWindows Laji, bool Pienois);
};

// A timetabling window of one kind (not the mini strip): a main menu whose
// one item, named after the window, hosts the new-window commands; the
// shared menus built when first shown; freed on close.
class TVakriIkkuna : public TVakriPaaForm {
 public:
  // Pienois: the new-window menu offers the mini-timetables strip.
  TVakriIkkuna(TComponent* AOwner, TVakriWindows Laji, bool Pienois = false);
  ~TVakriIkkuna() override;

  QString IkkunanNimi() const override;
  TVakriWindows Laji() const { return FLaji; }

  TMainMenu* MainMenu() const { return FMainMenu; }
  TMenuItem* IkkunaItem() const { return FIkkunaItem; }
  TIkkunatMenu* IkkunatMenu() const { return FValikot.Ikkunat.get(); }
  TUusiMenu* UusiMenu() const { return FValikot.Uusi.get(); }

 protected:
  // Called on every show, once the shared menus exist.
  virtual void Naytetaan() {}

 private:
  TVakriWindows FLaji;
  bool FPienois;
  TMainMenu* FMainMenu;
  TMenuItem* FIkkunaItem;
  TVakriIkkunanValikot FValikot;
};


// Makes a timetabling window of the kind through the application (not
// shown, no school yet); nullptr for kwTyhja.
TVakriPaaForm* LuoVakriIkkuna(TVakriWindows Laji);
TMiniForm* LuoMiniForm();
// The kind of a timetabling window (kwTyhja for any other form).
TVakriWindows VakriIkkunanLaji(const TCustomForm* Form);

// The width of the timetabling windows' name panel, shared by them (250
// scaled pixels until a user moves a name-panel splitter).
int NimiPaneelinLeveys();
void SetNimiPaneelinLeveys(int Value);

// Offset in pixels between a new window and the one it was opened from.
int WindowCascadeOffset(bool Korvaa);

// Opening a window for an object. Ikkuna holds the current window (may be
// none) and, after a replace, the new one. Palkki is a bar (TPalkki) or a
// bar chain (TPalkkiKetju) to preselect; anything else opens nothing.
void AvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio, TObject* Palkki,
                    bool Korvaa);
// Jakso: a period or a period system.
void AvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                    TObject* Palkki, bool Korvaa);
void AvaaPerustietoForm(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa);
void AvaaValForm(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa);
void AvaaMiniForm(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa);
// The first resource of a bar or bar chain (none for anything else).
TVakriBaseClass* EnsimmainenResurssi(TObject* PalkkiTaiKetju);

// Moves the windows up out of Form's way (only W when given).
void KeepWindowsAboveForm(TForm* Form, TForm* W = nullptr);
void RepaintAllForms();
void SetKouluAllWindows(TVakriKoulu* Koulu);

// ---------------------------------------------------------------------------
// Switching the timetable file of every open timetabling window, the file
// picker and its list drawing (shared with the main screen's launcher) and
// the single-use file password.


// The file-password question: 1 no password or the right one, -1 a wrong
// one, 0 cancelled. Only the scrambled forms are compared.
int KysyTiedostonSalasana(const QByteArray& Salasana, TCustomForm* Omistaja);

// The text colour of a draft file or version in the lists.
TColor VakriLuonnosVari();

// Drawing and hint of a file entry (TVakriClientTalkKoulu as the item's
// object) of a numbered list box.
class TVakriFilePickerUtils : public TObject {
 public:
  static void ListDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  static void ListMouseMove(TObject* Sender, TShiftState Shift, int X, int Y, QString& HintTunniste);
  // The hint text of the entry (before trimming).
  static QString HintTeksti(const TObject* Entry);
};

// The pick-one dialog over a list of file entries, drawn as the launcher
// draws them.
class TVakriFilePicker : public TPickOne {
 public:
  explicit TVakriFilePicker(TComponent* AOwner = nullptr);
  ~TVakriFilePicker() override;

  void FileListDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);
  void FileListMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  const QString& HintTunniste() const { return FHintTunniste; }

 protected:
  void FormCreate() override;

 private:
  QString FHintTunniste;
};

// Ask before switching (true at start; the do-not-ask box clears it for
// the rest of the run).
bool KysyEnnenVaihtoa();
void SetKysyEnnenVaihtoa(bool Value);
// The counterparts in Kohde of an object of Oma, by index: the period of
// the same name in a period system of the same name (or that system), the
// same resource; 0 when Kohde has none.
uint32_t VastaavaJakso(TVakriKoulu* Oma, uint32_t JaksoIdx, TVakriKoulu* Kohde);
uint32_t VastaavaResurssi(TVakriKoulu* Oma, uint32_t OlioIdx, TVakriKoulu* Kohde);
