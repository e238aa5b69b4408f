/*
 * Hosts the base-data tabs of one school in a single window. The constructor makes the sheets,
 * menus and actions; the panels wait for FormShow, which Naytetaan runs once and which also loads
 * the view settings and joins the change feed. FActiveEdit has to stay the panel of the active
 * tab: a tab change passes TabiChanging, which may refuse it, and then TabiChange, which sets the
 * panel and refreshes through OnAfterChange. PaivitaRuutu keeps the window's workload and
 * weekly-hour queries in step with the open tabs, and FormDestroy gives them back.
 */
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriKiertotuntiKaavioForm.h"
#include "vakri/basedata/VakriPerustietoListaPalkit.h"
#include "vakri/basedata/VakriPerustietoListaKurssit.h"

#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "vakri/basedata/VakriGrids.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/basedata/VakriPerustietoListaRes.h"
#include "vakri/basedata/VakriRyhmaResForm.h"
#include "Utils/SafeStringList.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "vakri/basedata/VakriPerustietoListaMuuTyo.h"
#include "vakri/basedata/VakriPerustietoListaRyhmat.h"
#include "vakri/basedata/VakriPerustietoListaTyypit.h"
#include "vakri/basedata/VakriPerustietoListaTALajit.h"
#include "vakri/trays/VakriRyhmittelyKomennot.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/engines/VakriHakijaVvt.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriPiirto.h"

namespace {

constexpr int PfIkoniKysymys = 32514;

// One row of the tab table. Teksti is the number of the caption in the localized texts and Oletus
// the caption used as its fallback. Tyyppi is what ActiveTyyppi returns for the tab; 0 stands on
// more than one row, so it does not identify a tab.
struct TPfTabi {
  const char* Nimi;
  int Teksti;
  const char* Oletus;
  int Tyyppi;
};

// Tab sheets in page order: caption and the object type code of the tab.
constexpr TPfTabi PfTabit[TPerustietoForm::TabiLkm] = {
    {"SivuOppilaat", 9, "Opiskelijat", 0},
    {"SivuLuokat", 15, "Luokat", 11},
    {"SivuOpettajat", 6, "Opettajat", 2},
    {"SivuHuoneet", 19, "Opetustilat", 3},
    {"SivuHenkilot", 41, "Henkilökunta", 5},
    {"SivuMuut", 40, "Muut resurssit", 4},
    {"SivuKurssit", 45, "Kurssit", 50},
    {"SivuRyhmat", 29, "Ryhmät", 10},
    {"SivuProjektit", 3466, "Projektit", 0},
    {"SivuMuutTyot", 194, "Muut tehtävät", 39},
    {"SivuTALajit", 10962, "Työaikalajit", 41},
    {"SivuKTyypit", 148, "Kurssityypit", 90},
    {"SivuSTyypit", 190, "Sijoitustyypit", 33},
    {"SivuJaksojarjestelmat", 3674, "Jaksojärjestelmät", 60},
    {"SivuKiertoTuntiKaavio", 30632, "Kiertotuntikaaviot", 86},
    {"SivuRungot", 3394, "Tuntien tiedot", 81},
};

// Writes the digits that LoadMenuAsetukset reads back, so both sides must keep to '0' and '1'.
QByteArray PfBool(bool B) { return B ? QByteArray("1") : QByteArray("0"); }

// The base-data windows of the application in the order they were made.
std::vector<TPerustietoForm*> PfIkkunat() {
  std::vector<TPerustietoForm*> v;
  TApplication* app = TApplication::Current();
  // Without an application object there are no windows to list, and the callers get an empty list.
  if (!app) return v;
  for (int i = 0; i < app->ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TPerustietoForm*>(app->Components(i))) v.push_back(f);
  return v;
}

}  // namespace

// Makes the parts that do not depend on the school's data. Menu items and sheets carry provisional
// captions until FormShow sets the localized ones. FormCreate comes last and sets the starting
// values.
TPerustietoForm::TPerustietoForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwPerustiedot) {
  SetTag(VakriIkkunaTag);
  SetCaption(QStringLiteral("Perustiedot"));
  Font()->SetName(QStringLiteral("Tahoma"));

  FTabi = new TPageControl(this);
  FTabi->SetName(QStringLiteral("Tabi"));
  FTabi->SetParent(this);
  FTabi->SetAlign(alClient);
  FTabi->SetMultiLine(true);
  // The handlers are connected before any sheet exists. TabiChanging allows the change while
  // FActiveEdit is null, so adding sheets cannot be refused.
  FTabi->OnChanging = [this](TObject* Sender, bool& Allow) { TabiChanging(Sender, Allow); };
  FTabi->OnChange = [this](TObject* Sender) { TabiChange(Sender); };
  for (int i = 0; i < TabiLkm; ++i) {
    auto* sivu = new TTabSheet(this);
    sivu->SetName(QString::fromLatin1(PfTabit[i].Nimi));
    sivu->SetPageControl(FTabi);
    // Captions hold letters such as ä and are read as UTF-8; the component names above are plain
    // ASCII.
    sivu->SetCaption(QString::fromUtf8(PfTabit[i].Oletus));
    FSivut[i] = sivu;
  }

  // Toiminnot: the window's own item that hosts the new-window commands.
  TMenuItem* toiminnot = ToiminnotMenu();
  toiminnot->SetName(QStringLiteral("ToiminnotMenu"));
  toiminnot->OnClick = [this](TObject* Sender) { ToiminnotMenuClick(Sender); };
  FpiUusi = UusiItem(toiminnot, QStringLiteral("piUusi"), [this](TObject* S) { piUudenLisaysClick(S); },
                     ::ShortCut('U', {ssCtrl}));
  FpiKopioi = UusiItem(toiminnot, QStringLiteral("piKopioi"), [this](TObject* S) { piUudenLisaysClick(S); });
  FpiPoista = UusiItem(toiminnot, QStringLiteral("piPoista"), [this](TObject* S) { DeleteClick(S); });

  TMenuItem* juuri = MainMenu()->Items();
  FNaytaMenu = UusiItem(juuri, QStringLiteral("NaytaMenu"), [this](TObject* S) { NaytaMenuClick(S); });
  FMenuRajaus = UusiItem(FNaytaMenu, QStringLiteral("MenuRajaus"), [this](TObject* S) { MenuRajausClick(S); });
  // This item and the two other view switches start checked, which is the state LoadMenuAsetukset
  // assumes: it clicks a switch once to turn it off.
  FMenuRajaus->SetChecked(true);
  FMenuSyotto = UusiItem(FNaytaMenu, QStringLiteral("MenuSyotto"), [this](TObject* S) { MenuSyottoClick(S); });
  FMenuSyotto->SetChecked(true);

  // The lambda uses the items created below it. That works because it runs when the menu is
  // opened, by which time they exist. The column commands need a list panel on the active tab, so
  // all four are greyed on a tab without one.
  FAsetuksetMenu = UusiItem(juuri, QStringLiteral("AsetuksetMenu"), [this](TObject*) {
    const bool aktiivinen = GetPerusTietoEdit(ActiveTab()) != nullptr;
    FmnuSovita->SetEnabled(aktiivinen);
    FmnuSovitaWindow->SetEnabled(aktiivinen);
    FmnuSovitaToAll->SetEnabled(aktiivinen);
    FmnuPalauta->SetEnabled(aktiivinen);
  });
  FMenuLaskeMuutKoulut = UusiItem(FAsetuksetMenu, QStringLiteral("MenuLaskeMuutKoulut"),
                                  [this](TObject* S) { MenuLaskeMuutKoulutClick(S); });
  FMenuLaskeMuutKoulut->SetChecked(true);
  FmnuSovita = UusiItem(FAsetuksetMenu, QStringLiteral("mnuSovita"), [this](TObject* S) { mnuSovitaClick(S); });
  FmnuSovitaWindow =
      UusiItem(FAsetuksetMenu, QStringLiteral("mnuSovitaWindow"), [this](TObject* S) { mnuSovitaClick(S); });
  FmnuSovitaToAll =
      UusiItem(FAsetuksetMenu, QStringLiteral("mnuSovitaToAll"), [this](TObject* S) { mnuSovitaClick(S); });
  FmnuPalauta = UusiItem(FAsetuksetMenu, QStringLiteral("mnuPalauta"), [this](TObject* S) { mnuPalautaClick(S); });

  FMenuEtsi = UusiItem(juuri, QStringLiteral("MenuEtsi"), [this](TObject* S) { MenuEtsiClick(S); });
  FAloitaEtsi = UusiItem(FMenuEtsi, QStringLiteral("AloitaEtsi"), [this](TObject* S) { EtsiExecute(S); },
                         ::ShortCut('F', {ssCtrl}));
  FEtsiSeuraava = UusiItem(FMenuEtsi, QStringLiteral("EtsiSeuraava"), [this](TObject* S) { EtsiExecute(S); },
                           ::ShortCut('N', {ssCtrl}));

  // UusiAction attaches each action to this list, so the list has to be made first.
  FActionList1 = new TActionList(this);
  FSave = UusiAction(QStringLiteral("Save"), ::ShortCut('S', {ssCtrl}), [this](TObject* S) { CtrlSClick(S); });
  FNew = UusiAction(QStringLiteral("New"), ::ShortCut('U', {ssCtrl}), [this](TObject* S) { CtrlUClick(S); });
  // Ctrl+A selects every row of the active panel, also from a grid cell's
  // editor; only the fields of the lower edit strip take the key for their
  // text (MuutaActionListStatus). A change to many rows asks first.
  FSelAll = UusiAction(QStringLiteral("SelAll"), ::ShortCut('A', {ssCtrl}), [this](TObject* S) { CtrlAClick(S); });
  FKopioi = UusiAction(QStringLiteral("Kopioi"), ::ShortCut('C', {ssCtrl}), [this](TObject* S) { CtrlCClick(S); });
  // Printing the selected rows is the printouts menu's command.
  FPrint = UusiAction(QStringLiteral("Print"), ::ShortCut('P', {ssCtrl}), [](TObject*) {});
  FMuutaNimiFormat = UusiAction(QStringLiteral("MuutaNimiFormat"), ::ShortCut(VK_F4, {}), nullptr);
  FEtsi = UusiAction(QStringLiteral("Etsi"), ::ShortCut('F', {ssCtrl}), [this](TObject* S) { EtsiExecute(S); });
  FEtsiNext =
      UusiAction(QStringLiteral("EtsiNext"), ::ShortCut('N', {ssCtrl}), [this](TObject* S) { MenuRajausClick(S); });
  FESC = UusiAction(QStringLiteral("ESC"), ::ShortCut(VK_ESCAPE, {}), [this](TObject* S) { ESCExecute(S); });

  // The menus' enable rules follow the active panel, also for shortcuts.
  OnShortCut = [this](TVirtualKey, TShiftState, bool&) {
    // Menu items get their enabled state when their menu opens, which a shortcut skips; hence the
    // three refreshes here. Before FormShow the tabs have no panels for the rules to follow.
    if (!FRakennettu) return;
    ToiminnotMenuClick(nullptr);
    NaytaMenuClick(nullptr);
    MenuEtsiClick(nullptr);
  };
  // Leaving the window ends an open cell edit, so no cell editor stays open in a window that is
  // not active.
  OnDeactivate = [this](TObject*) {
    if (FActiveEdit && FActiveEdit->ListaCtrl()) FActiveEdit->ListaCtrl()->StopEdit(nullptr);
  };
  OnClose = [this](TObject*, TCloseAction& Action) {
    FormClose();
    // caFree makes closing destroy the window. FormClose therefore runs while the panels still
    // exist, and the destructor's FormDestroy afterwards.
    Action = caFree;
  };
  KytkeKomennot();
  FormCreate();
}

TPerustietoForm::~TPerustietoForm() { FormDestroy(); }

// The name doubles as the caption until FormShow replaces it. The item belongs to the window as
// its component, and the parent menu just shows it.
TMenuItem* TPerustietoForm::UusiItem(TMenuItem* Isanta, const QString& Nimi, TNotifyEvent OnClick,
                                     TShortCut Pikanappain) {
  auto* item = new TMenuItem(this);
  item->SetName(Nimi);
  item->SetCaption(Nimi);
  item->SetShortCut(Pikanappain);
  item->OnClick = std::move(OnClick);
  Isanta->Add(item);
  return item;
}

// OnExecute may be empty, as for MuutaNimiFormat, which FormShow hands to the group-naming menu.
// FActionList1 must already exist.
TAction* TPerustietoForm::UusiAction(const QString& Nimi, TShortCut Pikanappain, TNotifyEvent OnExecute) {
  auto* a = new TAction(this);
  a->SetName(Nimi);
  a->SetShortCut(Pikanappain);
  a->OnExecute = std::move(OnExecute);
  a->SetActionList(FActionList1);
  return a;
}

void TPerustietoForm::FormCreate() {
  THtmlHintWindow::Install();
  SetLeft(0);
  SetTop(0);
  SetWidth(ScaleByDpi(1200));
  SetHeight(ScaleByDpi(800));
  // Either measure is enough: a 1280 x 768 screen opens the window maximized because of its
  // height.
  if (Screen->Width() <= 1024 || Screen->Height() <= 768) SetWindowState(wsMaximized);
  // All four change questions are on to begin with; LoadMenuAsetukset may later switch off the
  // first three.
  FCheckVarmistaMuutos = {{true, true, true, true}};
  SetNaytettavaTxt(QString());
  SetNaytettavaTyyppi(-1);
  SetNaytettavaJakso(0);
  SetNaytettavaOlio(0);
}

// The way in for showing the window: the first call builds it and later calls do nothing, so the
// panels, the change feed and the saved switches are not set up twice.
void TPerustietoForm::Naytetaan() {
  if (FRakennettu) return;
  FormShow();
}

// The order of the steps matters. The panels must exist before the view settings are applied to
// them, the settings before the starting tab is chosen, and FActiveEdit must be set before the
// first PaivitaRuutu, which refreshes it.
void TPerustietoForm::FormShow() {
  // Set first, because ActiveTab then answers from the page control instead of FActiveTab, and
  // PaivitaRuutu skips windows that are not built.
  FRakennettu = true;
  // Each base-data window reads the registry's work-time type names anew
  // (emptied when no registry session exists), before its panels offer them.
  if (Koulu()) Koulu()->HaeRekisterinTALajit();
  // 1. Captions.
  for (int i = 0; i < TabiLkm; ++i)
    FSivut[i]->SetCaption(LocText(PfTabit[i].Teksti, QString::fromUtf8(PfTabit[i].Oletus)));
  ToiminnotMenu()->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  FpiUusi->SetCaption(LocText(3388, QStringLiteral("Uusi tieto")));
  FpiKopioi->SetCaption(LocText(3387, QStringLiteral("Kopioi tieto")));
  FpiPoista->SetCaption(LocText(3, QStringLiteral("Poista")));
  FNaytaMenu->SetCaption(LocText(18, QStringLiteral("Näytä")));
  FMenuRajaus->SetCaption(LocText(189, QStringLiteral("Rajauspaneeli")));
  FMenuSyotto->SetCaption(LocText(3393, QStringLiteral("Alapaneeli")));
  FAsetuksetMenu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  FMenuLaskeMuutKoulut->SetCaption(
      LocText(7478, QStringLiteral("Laske muiden koulujen tunnit mukaan tuntimääriin")));
  FmnuSovita->SetCaption(LocText(8834, QStringLiteral("Sovita sarakkeet sisällön mukaan")));
  FmnuSovitaWindow->SetCaption(LocText(3385, QStringLiteral("Sovita sarakkeet ikkunan kokoon")));
  FmnuSovitaToAll->SetCaption(LocText(8836, QStringLiteral("Sovita sarakkeet sisällön mukaan ikkunan kokoon")));
  FmnuPalauta->SetCaption(LocText(8298, QStringLiteral("Palauta oletussarakeleveydet")));
  FMenuEtsi->SetCaption(LocText(37, QStringLiteral("Etsi")));
  FAloitaEtsi->SetCaption(LocText(3745, QStringLiteral("Etsi hakusanalla")) + QStringLiteral("..."));
  FEtsiSeuraava->SetCaption(LocText(3744, QStringLiteral("Etsi seuraava")));

  // 2. The group-naming submenu under "Näytä".
  LisaaRyhmaNimiMenu(Koulu(), FNaytaMenu, FMuutaNimiFormat, nullptr);

  // 4. The panels.
  LuoPaneelit();

  // 5. View settings.
  Screen->SetCursor(crDefault);
  LoadMenuAsetukset();

  // 7. The starting tab: the one asked for, else the first with columns.
  int alku = FActiveTab > -1 && FActiveTab < TabiLkm ? FActiveTab : 0;
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(alku);
  // A panel without columns has nothing to show. A tab with no list panel at all passes this test
  // and opens as asked.
  if (p && p->RealSarakkeetCount() == 0) {
    // The page count serves as the "none found" mark. If no panel has columns it survives the
    // loop, and the page control is left without an active page below.
    alku = FTabi->PageCount();
    for (int i = 0; i < FTabi->PageCount(); ++i) {
      TCustomPerusTietoEdit* q = GetPerusTietoEdit(i);
      if (q && q->RealSarakkeetCount() > 0) {
        alku = i;
        break;
      }
    }
    FActiveTab = alku;
  }
  if (alku < FTabi->PageCount()) FTabi->SetActivePageIndex(alku);
  else FTabi->SetActivePage(nullptr);
  // With no active page the index is outside the panels, so FActiveEdit becomes null; the code
  // that uses it tests for that.
  FActiveEdit = GetPerusTietoEdit(ActiveTab());

  // 8.-9. Refresh and the change feed.
  PaivitaRuutu();
  if (TVakriUpdateTimer* ajastin = VakriUpdateTimer()) {
    // The place in the change feed is kept under this window and must be given up in FormDestroy,
    // since both handlers capture the window.
    FUpdateOlio = ajastin->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { OnBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { OnAfterChange(S); };
  }

  // 11.-13. Size limits, tab visibility, out of the mini strip's way.
  Constraints().SetMinWidth(ScaleByDpi(615));
  Constraints().SetMinHeight(ScaleByDpi(400));
  UpdateTabVisibility();
  KeepWindowsAboveForm(VakriPalvelut().EtsiMini(), this);

  // 3., 14., 15.: transfer rights, the assessment-rounds question, F6.
  KomennotNaytetaan();
  // 16. Through the page control's change event: the grid-template page
  // follows it too (it asks for a first template on an empty school).
  if (FTabi->OnChange)
    FTabi->OnChange(nullptr);
  else
    TabiChange(nullptr);
}

// Puts a list panel on its tab and joins it to the window. Index serves both as the tab and as the
// panel's place in FPaneelit, so GetPerusTietoEdit finds it by tab number. The three flags choose
// which events are connected: the groups panel goes without HandleClick, the course types panel
// without ShowError, and several panels without AfterFilter.
void TPerustietoForm::KytkePaneeli(TCustomPerusTietoEdit* Paneeli, int Index, const QString& KantaNimi,
                                   bool HandleClick, bool AfterFilter, bool ShowError) {
  FPaneelit[Index] = Paneeli;
  Paneeli->SetParent(FSivut[Index]);
  Paneeli->SetAlign(alClient);
  Paneeli->SetKoulu(Koulu());
  if (!KantaNimi.isEmpty()) Paneeli->SetSelkarKantaNimi(KantaNimi);
  Paneeli->SetShowFilter(true);
  Paneeli->CreateEditControls();
  if (HandleClick) Paneeli->OnClick = [Paneeli](TObject* S) { Paneeli->HandleMouseUp(S); };
  if (AfterFilter) Paneeli->OnAfterFilter = [this](TObject* S) { OnAfterFilter(S); };
  // The grid is asked for after CreateEditControls and may be null. The panel is then still shown,
  // but gets no column menu and no edit events.
  TResTiedotCtrl* grid = Paneeli->ListaCtrl();
  if (grid) {
    grid->SetOwnerForm(this);
    if (ShowError) grid->OnShowErrorMessage = [this](int Tyyppi) { ShowErrorMessage(Tyyppi); };
  }
  Paneeli->CreateSarakkeet();
  if (!grid) return;
  // FSarakeMenut owns the menu and the header below holds a plain pointer to it, so the menu must
  // not be replaced without giving the header the new one.
  FSarakeMenut[Index].reset(
      LuoSarakeMenu([this](TObject* S) { mnuValSarClick(S); }, [this](TObject* S) { mnuPalautaClick(S); }, nullptr,
                    [this](TObject* S) { mnuRajaaClick(S); }, Index == tiOppilaat ? MainMenu() : nullptr));
  if (THeaderControl* h = grid->Header()) {
    h->SetPopupMenu(FSarakeMenut[Index].get());
    h->SetImages(CreateSortImageList(grid));
  }
  // The pair switches the grid's popup menu off for the length of a cell edit and on again after
  // it.
  grid->OnStartEdit = [this](TObject* S) { OnStartEdit(S); };
  grid->OnStopEdit = [this](TObject* S) { OnStopEdit(S); };
}

// Each panel is created and then wired to its tab by KytkePaneeli. Handlers on the panel itself
// are set before the wiring; those on its grid or action strip are set after it, once these can be
// asked for.
void TPerustietoForm::LuoPaneelit() {
  FOppPerus = new TOppPerusTietoEdit(this);
  KytkePaneeli(FOppPerus, tiOppilaat, QStringLiteral("opphenk"), true, true, true);
  FOptPerus = new TOptPerusTietoEdit(this);
  KytkePaneeli(FOptPerus, tiOpettajat, QStringLiteral("opthenk"), true, true, true);
  FHnePerus = new THnePerusTietoEdit(this);
  KytkePaneeli(FHnePerus, tiHuoneet, QStringLiteral("hnehenk"), true, true, true);
  FLkPerus = new TLkPerusTietoEdit(this);
  KytkePaneeli(FLkPerus, tiLuokat, QStringLiteral("lk"), true, false, true);
  FHloPerus = new THloPerusTietoEdit(this);
  KytkePaneeli(FHloPerus, tiHenkilot, QStringLiteral("henkilokunta"), true, true, true);
  FMuuPerus = new TMuuResPerusTietoEdit(this);
  KytkePaneeli(FMuuPerus, tiMuut, QStringLiteral("kalusto"), true, true, true);
  auto* kurssit = new TKurssiPerusTietoEdit(this);
  // The panel asks through this handler before it changes a course's abbreviation, code or opsi;
  // VarmistaMuutos holds the texts and the "do not ask again" state.
  kurssit->OnVarmistaMuutos = [this](int Moodi, TObject* Olio) { return VarmistaMuutos(Moodi, Olio); };
  KytkePaneeli(kurssit, tiKurssit, QStringLiteral("kurssit"), true, true, true);
  FRyhmaPerus = new TRyhmaPerusTietoEdit(this);
  // The handler may shorten the list it is given, so the panel has to look at the list again as
  // well as at the answer.
  FRyhmaPerus->OnKysyPaallekkaisyys = [this](TRyhma* R, TSafeTList* L) { return KysyPaallekkaisyys(R, L); };
  KytkePaneeli(FRyhmaPerus, tiRyhmat, QString(), false, true, true);
  // The splitter above the groups panel's action strip.
  if (FRyhmaPerus->ToimintoPanel()) AddHorizSplitter(FRyhmaPerus, FRyhmaPerus->ToimintoPanel());
  FMuuTyoPerus = new TMuuTyoPerusTietoEdit(this);
  KytkePaneeli(FMuuTyoPerus, tiMuutTyot, QString(), true, false, true);
  if (FMuuTyoPerus->ToimintoPanel()) AddHorizSplitter(FMuuTyoPerus, FMuuTyoPerus->ToimintoPanel());
  FProjektiPerus = new TProjektiPerusTietoEdit(this);
  KytkePaneeli(FProjektiPerus, tiProjektit, QString(), true, false, true);
  // The lower-panel switch shows and hides this one with the strips.
  if (FProjektiPerus->ToimintoPanel())
    FVaakaSplitter = AddHorizSplitter(FProjektiPerus, FProjektiPerus->ToimintoPanel());
  FTALajiPerus = new TTALajiPerusTietoEdit(this);
  KytkePaneeli(FTALajiPerus, tiTALajit, QString(), true, false, true);
  // Entries of this list can belong to another school; the event lets the window move to that
  // school.
  if (FTALajiPerus->ListaCtrl()) FTALajiPerus->ListaCtrl()->OnVaihdaKoulu = [this](TObject* S) { OnVaihdaKoulu(S); };
  if (FTALajiPerus->ToimintoPanel()) AddHorizSplitter(FTALajiPerus, FTALajiPerus->ToimintoPanel());
  FKTyyppiPerus = new TKurssiTyyppiPerusTietoEdit(this);
  KytkePaneeli(FKTyyppiPerus, tiKTyypit, QString(), true, false, false);
  FSTyyppiPerus = new TSijoitusTyyppiPerusTietoEdit(this);
  KytkePaneeli(FSTyyppiPerus, tiSTyypit, QString(), true, false, true);
  // The period page is made and used through VakriPalvelut. The window keeps the returned object
  // and passes it back for its list, its saving and its activation.
  FJaksoPerus = VakriPalvelut().LuoJaksoSivu(FSivut[tiJaksojarjestelmat], this, Koulu());
  TTabSheet* kierto = FSivut[tiKiertoTuntiKaavio];
  // The chart editor is a form of its own, placed inside the tab sheet: it gets the sheet as
  // parent, fills it, and has to be shown separately.
  FKiertoTuntikaavioPerus = new TKiertotuntikaavioForm(this);
  FKiertoTuntikaavioPerus->SetParent(kierto);
  FKiertoTuntikaavioPerus->SetBounds(0, 0, kierto->ClientWidth(), kierto->ClientHeight());
  FKiertoTuntikaavioPerus->SetAlign(alClient);
  FKiertoTuntikaavioPerus->SetKoulu(Koulu());
  FKiertoTuntikaavioPerus->Show();
  // Both editors must exist by now, because GetPerusTietoEdit gets their list panels from them and
  // returns null before that.
  KytkeEditorinLista(tiJaksojarjestelmat);
  KytkeEditorinLista(tiKiertoTuntiKaavio);
  LiitaGridit(this, FSivut[tiRungot], FTabi, Koulu());
}

// The list panels the period-system and chart editors bring: the window's
// column menu (no filtering, they have no filter strip) and grid events.
void TPerustietoForm::KytkeEditorinLista(int Index) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(Index);
  TResTiedotCtrl* grid = p ? p->ListaCtrl() : nullptr;
  // An editor without a list panel, or a panel without a grid, is passed over quietly.
  if (!grid) return;
  grid->SetOwnerForm(this);
  p->CreateSarakkeet();
  FSarakeMenut[Index].reset(LuoSarakeMenu([this](TObject* S) { mnuValSarClick(S); },
                                          [this](TObject* S) { mnuPalautaClick(S); }, nullptr, nullptr, nullptr));
  if (THeaderControl* h = grid->Header()) {
    h->SetPopupMenu(FSarakeMenut[Index].get());
    h->SetImages(CreateSortImageList(grid));
  }
  grid->OptimoiSarakeLeveys();
  grid->OnShowErrorMessage = [this](int Tyyppi) { ShowErrorMessage(Tyyppi); };
  grid->OnStartEdit = [this](TObject* S) { OnStartEdit(S); };
  grid->OnStopEdit = [this](TObject* S) { OnStopEdit(S); };
}

// Moves the window to the school that owns the clicked object. It does nothing without a server
// session, when the sender is no model object, or when the school is the one already shown.
void TPerustietoForm::OnVaihdaKoulu(TObject* Sender) {
  TVakriKoulutManagerClient* talk = VakriTalk();
  auto* olio = dynamic_cast<TVakriBaseClass*>(Sender);
  if (!talk || !olio) return;
  TVakriKoulu* kohde = olio->Koulu();
  if (auto* toisen = dynamic_cast<TToisenTALaji*>(olio)) {
    // For an entry from another school the school is looked up by its number. Clearing the target
    // first means that a failed lookup leaves the window where it is instead of using the school
    // taken from the object.
    kohde = nullptr;
    // The list of schools is held just for the lookup; each successful Acquire needs its Release.
    if (TVakriClientKoulut* koulut = talk->Acquire(QStringLiteral("TPerustietoForm.OnVaihdaKoulu"))) {
      kohde = koulut->FindKouluById(toisen->KouluId());
      talk->Release(koulut);
    }
  }
  if (kohde && kohde != Koulu()) VakriPalvelut().VaihdaKoulu(this, kohde, nullptr, nullptr, nullptr);
}

TTabSheet* TPerustietoForm::Sivu(int Index) const {
  return Index >= 0 && Index < TabiLkm ? FSivut[Index] : nullptr;
}

// Before the window is built this is the tab asked for; afterwards it is the page control's own
// index, which is negative when no page is active.
int TPerustietoForm::ActiveTab() const { return FRakennettu ? FTabi->ActivePageIndex() : FActiveTab; }

// Gives the object type code of the page in view, or -1 without one. PaivitaRuutu turns the codes
// into resource kinds.
int TPerustietoForm::ActiveTyyppi() const {
  const int i = FTabi->ActivePageIndex();
  return i >= 0 && i < TabiLkm ? PfTabit[i].Tyyppi : -1;
}

// The work-time form opens from the teachers' grid and can stay visible on other tabs.
// PaivitaRuutu then still counts teachers as shown.
bool TPerustietoForm::IsTALajitFormOpen() const {
  if (!FOptPerus || !FOptPerus->ListaCtrl()) return false;
  TForm* f = FOptPerus->ListaCtrl()->TALajitForm();
  return f && f->Visible();
}

// Finds the list panel of a tab. Null is a normal answer, for a tab without such a panel, for an
// index out of range and for an editor not yet made, so callers must test for it.
TCustomPerusTietoEdit* TPerustietoForm::GetPerusTietoEdit(int Index) const {
  // The period-system and rotation-chart editors bring their list panels
  // with them; until they are on their tabs, those tabs have none.
  if (Index == tiJaksojarjestelmat) return FJaksoPerus ? VakriPalvelut().JaksoSivunLista(FJaksoPerus) : nullptr;
  if (Index == tiKiertoTuntiKaavio) return FKiertoTuntikaavioPerus ? FKiertoTuntikaavioPerus->PerusKaavio() : nullptr;
  return Index >= 0 && Index < PaneeliLkm ? FPaneelit[Index] : nullptr;
}

// Question numbers run from 1 to 4 and the array from 0 to 3; other numbers are ignored.
void TPerustietoForm::SetCheckVarmistaMuutos(int Nro, bool Value) {
  if (Nro >= 1 && Nro <= 4) FCheckVarmistaMuutos[Nro - 1] = Value;
}

// Ctrl+C and Ctrl+A are switched together, so that an edit field can have the keys for its own
// text. The state is remembered because OnAfterChange sets it again after a refresh.
void TPerustietoForm::MuutaActionListStatus(bool OnOff) {
  FKopioi->SetEnabled(OnOff);
  FSelAll->SetEnabled(OnOff);
  FTmpActionStatus = OnOff;
}

bool TPerustietoForm::Oikeus12() const {
  return VakriOikeus(12);
}

// Brings the window's queries into line with what is on view, then refreshes the active panel.
// Each query is held through one AddTyomaaratHaku or AddOppilaanVvtHaku, and each such call must
// be matched by one FreeHaku; the branches below keep that count.
void TPerustietoForm::PaivitaRuutu() {
  TVakriHakija* hakija = VakriHakija();
  // 1. Which resource kinds any open base-data window shows.
  QString tyypit;
  auto lisaa = [&tyypit](QChar c) {
    // Each letter is entered once, so two windows on the teachers' tab still give a single O.
    if (!tyypit.contains(c)) tyypit += c;
  };
  // The kinds are gathered over all built windows, in the order the windows were made. With one
  // window on teachers and a later one on rooms, both ask with the same string, "OH".
  for (TPerustietoForm* f : PfIkkunat()) {
    if (!f->FRakennettu) continue;
    switch (f->ActiveTyyppi()) {
      case 2:
      // The work-time type tab (41) counts as teachers too.
      case 41: lisaa(QLatin1Char('O')); break;
      case 3: lisaa(QLatin1Char('H')); break;
      case 4: lisaa(QLatin1Char('M')); break;
      case 5: lisaa(QLatin1Char('E')); break;
      case 11: lisaa(QLatin1Char('L')); break;
      default: break;
    }
    if (f->IsTALajitFormOpen()) lisaa(QLatin1Char('O'));
  }
  // 2.-3. The workload query of those kinds.
  if (hakija && Koulu()) {
    if (!tyypit.isEmpty()) {
      if (TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(true)) {
        const TPvmArray& paivat = jj->KaikkiPaivat();
        TTyomaaratHaku* uusi =
            hakija->AddTyomaaratHaku(this, Koulu(), tyypit, QByteArray(), PvmArrayToRaw(paivat), nullptr, 0);
        // The engine may return the very query already held. In that case the extra hold just
        // taken is given back; otherwise the old query is released and the new one takes its
        // place.
        if (uusi != FTyomaaratHaku) {
          if (FTyomaaratHaku) hakija->FreeHaku(this, FTyomaaratHaku);
          FTyomaaratHaku = uusi;
        } else if (uusi) {
          hakija->FreeHaku(this, uusi);
        }
        if (FTyomaaratHaku) {
          // The other schools' queries are added over the same days as the school's own, and only
          // when this query counts other schools. The totals come after them so that they can
          // include them.
          if (FTyomaaratHaku->HuomioiMuutKoulut()) FTyomaaratHaku->AddToistenKoulujenHaut(nullptr, paivat);
          FTyomaaratHaku->PaivitaToteutuneetYhteensa();
        }
      }
    } else if (FTyomaaratHaku) {
      // No window shows a resource kind any more, so the query is given up and the pointer cleared
      // against a second release.
      hakija->FreeHaku(this, FTyomaaratHaku);
      FTyomaaratHaku = nullptr;
    }
    // 4. The students' weekly hours while the students tab is open.
    if (FRakennettu && FTabi->ActivePageIndex() == tiOppilaat) {
      // The same exchange as for the workloads: release the old query if the new one differs, or
      // give back the extra hold if it is the same.
      TOppilaanVvtHaku* uusi = hakija->AddOppilaanVvtHaku(this, Koulu());
      if (uusi != FOppVvtHaku) {
        if (FOppVvtHaku) hakija->FreeHaku(this, FOppVvtHaku);
        FOppVvtHaku = uusi;
      } else if (uusi) {
        hakija->FreeHaku(this, uusi);
      }
    } else if (FOppVvtHaku) {
      hakija->FreeHaku(this, FOppVvtHaku);
      FOppVvtHaku = nullptr;
    }
  }
  // 5.
  if (FActiveEdit) FActiveEdit->Paivita();
}

// The pointers are cleared even when there is no query engine to release to, so that a repeated
// call finds nothing to free.
void TPerustietoForm::VapautaHaut() {
  TVakriHakija* hakija = VakriHakija();
  if (hakija) {
    if (FTyomaaratHaku) hakija->FreeHaku(this, FTyomaaratHaku);
    if (FOppVvtHaku) hakija->FreeHaku(this, FOppVvtHaku);
  }
  FTyomaaratHaku = nullptr;
  FOppVvtHaku = nullptr;
}

std::vector<TCustomPerusTietoEdit*> TPerustietoForm::MuutoksenPaneelit() const {
  std::vector<TCustomPerusTietoEdit*> v;
  for (TCustomPerusTietoEdit* p : FPaneelit)
    if (p) v.push_back(p);
  // The period and chart lists are not in FPaneelit, so they come in here when they are the active
  // panel. The search keeps an ordinary active panel from being handled twice.
  if (FActiveEdit && std::find(v.begin(), v.end(), FActiveEdit) == v.end()) v.push_back(FActiveEdit);
  return v;
}

// Every panel follows the change feed, not only the one in view: the
// others hold rows and selections that the import may delete, and show
// the change as soon as their tab is chosen.
void TPerustietoForm::OnBeforeChange(TObject*) {
  for (TCustomPerusTietoEdit* p : MuutoksenPaneelit()) p->HandleBeforeChange();
}

// Runs after an import and also from TabiChange with a null sender, so choosing a tab gives the
// same full refresh. The queries are renewed first, because the panels are refreshed after them.
void TPerustietoForm::OnAfterChange(TObject*) {
  PaivitaRuutu();
  for (TCustomPerusTietoEdit* p : MuutoksenPaneelit()) {
    // PaivitaRuutu has already refreshed the active panel.
    if (p != FActiveEdit) p->Paivita();
    // The grid finds its selection again by index; the edit strip then
    // drops the objects it held (an import may have replaced them) unless
    // it holds unsaved edits.
    if (TResTiedotCtrl* grid = p->ListaCtrl()) grid->HandleAfterChange(this);
    // An enabled save button is the sign of unsaved edits; a panel without the button counts as
    // having none.
    if (!p->TallennaNappi() || !p->TallennaNappi()->Enabled()) p->SetTiedot(false, true);
    p->HandleAfterChange();
  }
  // The change may have altered which panels have columns or whether the rotation chart is in use,
  // so the tabs are judged again.
  UpdateTabVisibility();
  MuutaActionListStatus(FTmpActionStatus);
}

// Hides the tabs whose panel has no columns, and moves the window off a tab that has become
// hidden.
void TPerustietoForm::UpdateTabVisibility() {
  for (int i = 0; i < TabiLkm; ++i) {
    TCustomPerusTietoEdit* p = GetPerusTietoEdit(i);
    // Tabs without a list panel stay visible.
    FSivut[i]->SetTabVisible(!(p && p->RealSarakkeetCount() <= 0));
  }
  // This overrules the column test above: the rotation-chart tab depends on the school using that
  // function, not on its columns.
  FSivut[tiKiertoTuntiKaavio]->SetTabVisible(Koulu() && Koulu()->IsKiertoTuntiKaavioToimintoKaytossa());
  // The first visible tab takes over. FActiveEdit is set by hand because the change handler is not
  // called on this path. If no tab is visible, nothing is changed.
  if (FTabi->ActivePage() == nullptr || !FTabi->ActivePage()->TabVisible()) {
    for (int i = 0; i < TabiLkm; ++i)
      if (FSivut[i]->TabVisible()) {
        FTabi->SetActivePageIndex(i);
        FActiveEdit = GetPerusTietoEdit(i);
        break;
      }
  }
}

// The gate for leaving a tab: the active panel's SetTiedot may answer false, and then the tab
// stays. The selections are cleared after permission is given, so a refused change leaves them as
// they were.
void TPerustietoForm::TabiChanging(TObject*, bool& AllowChange) {
  AllowChange = !FActiveEdit || FActiveEdit->SetTiedot(true, true);
  if (AllowChange && FActiveEdit) FActiveEdit->ClearValinnat(false);
}

// FActiveEdit has to be set before OnAfterChange, which refreshes the active panel through it. The
// period and chart editors get their own call afterwards.
void TPerustietoForm::TabiChange(TObject*) {
  FActiveEdit = GetPerusTietoEdit(ActiveTab());
  OnAfterChange(nullptr);
  if (FJaksoPerus && ActiveTab() == tiJaksojarjestelmat) VakriPalvelut().JaksoSivuAktivoitu(FJaksoPerus);
  if (FKiertoTuntikaavioPerus && ActiveTab() == tiKiertoTuntiKaavio) FKiertoTuntikaavioPerus->PaivitaRuutu();
  SetPrintShortCut(nullptr);
}

// Chooses a tab from code with the same steps as a user's click. Returns false, with the tab
// unchanged, for an index out of range, for a hidden tab, or when the active panel refuses to be
// left.
bool TPerustietoForm::ValitseTabi(int Index) {
  if (Index < 0 || Index >= TabiLkm || !FSivut[Index]->TabVisible()) return false;
  bool sallittu = true;
  TabiChanging(FTabi, sallittu);
  if (!sallittu) return false;
  FTabi->SetActivePageIndex(Index);
  // The page control's own handler: the pages chain their work to it.
  if (FTabi->OnChange)
    FTabi->OnChange(FTabi);
  else
    TabiChange(FTabi);
  return true;
}

// ---- menus

void TPerustietoForm::ToiminnotMenuClick(TObject*) {
  // Sets the enabled state of the three data commands from the tab as it is now. Other methods
  // call this with a null sender to bring the state up to date without opening the menu.
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  if (!p) {
    FpiKopioi->SetEnabled(false);
    FpiUusi->SetEnabled(false);
    FpiPoista->SetEnabled(false);
    return;
  }
  const bool oikeus = Oikeus12();
  TWinControl* strip = p->ToimintoPanel();
  const bool nakyva = p->EditCtrls() && strip && strip->Visible();
  const bool valittu = p->ListaCtrl() && p->ListaCtrl()->ValitutOliot()->Count() > 0;
  // Copying needs a visible edit strip, a selection and the right. Adding does without the
  // selection, and deleting works even when the strip is hidden, as long as the panel has one.
  FpiKopioi->SetEnabled(nakyva && valittu && oikeus);
  FpiUusi->SetEnabled(nakyva && oikeus);
  FpiPoista->SetEnabled(strip && valittu && oikeus);
}

// Serves both items: the copy item copies the selected object, and any other sender starts a new
// one.
void TPerustietoForm::piUudenLisaysClick(TObject* Sender) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  if (!p) return;
  if (Sender == FpiKopioi) p->KopioiTieto(Sender);
  else p->UusiTieto(Sender);
}

void TPerustietoForm::DeleteClick(TObject* Sender) {
  // The command can come without the menu having been opened, so its enabled state is worked out
  // anew before it is trusted.
  ToiminnotMenuClick(nullptr);
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  if (FpiPoista->Enabled() && p && p->ToimintoPanel() && Oikeus12()) p->PoistaTieto(Sender);
}

void TPerustietoForm::NaytaMenuClick(TObject*) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  // The period list has neither strip to switch.
  const bool ok = p && ActiveTab() != tiJaksojarjestelmat;
  FMenuRajaus->SetEnabled(ok);
  FMenuSyotto->SetEnabled(ok);
}

// Toggles the filter strips of all tabs together. The window itself as the sender means that
// LoadMenuAsetukset is applying the saved state, which must not be saved again.
void TPerustietoForm::MenuRajausClick(TObject* Sender) {
  FMenuRajaus->SetChecked(!FMenuRajaus->Checked());
  const bool nakyy = FMenuRajaus->Checked();
  // Showing applies to every panel, hiding just to those that allow it at the moment, so a panel
  // that answers no keeps its strip.
  for (int i = 0; i < TabiLkm; ++i)
    if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(i); p && (nakyy || p->CanHideFilterPanel()))
      p->ShowHideFilterPanel(nakyy);
  if (Sender != this) SaveMenuAsetukset(true);
}

// Works like MenuRajausClick, but for the lower strips, and without asking the panels whether they
// may be hidden.
void TPerustietoForm::MenuSyottoClick(TObject* Sender) {
  FMenuSyotto->SetChecked(!FMenuSyotto->Checked());
  const bool nakyy = FMenuSyotto->Checked();
  for (int i = 0; i < TabiLkm; ++i)
    if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(i)) p->ShowHideAlaPanel(nakyy);
  // The projects panel's splitter is switched here along with the strips; without that it would
  // stay on view above a hidden one.
  if (FVaakaSplitter) FVaakaSplitter->SetVisible(nakyy);
  if (Sender != this) SaveMenuAsetukset(true);
}

// Changes the check mark and the saved setting; the panels are not touched here.
void TPerustietoForm::MenuLaskeMuutKoulutClick(TObject* Sender) {
  FMenuLaskeMuutKoulut->SetChecked(!FMenuLaskeMuutKoulut->Checked());
  if (Sender != this) SaveMenuAsetukset(true);
}

void TPerustietoForm::MenuEtsiClick(TObject*) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  FAloitaEtsi->SetEnabled(p != nullptr);
  // Searching for the next match needs a search word left in the active grid by an earlier search.
  FEtsiSeuraava->SetEnabled(p && p->ListaCtrl() && !p->ListaCtrl()->Etsittava().isEmpty());
}

void TPerustietoForm::EtsiExecute(TObject* Sender) {
  if (!FActiveEdit || !FActiveEdit->ListaCtrl()) return;
  TResTiedotCtrl* grid = FActiveEdit->ListaCtrl();
  const bool loytyi = Sender == FAloitaEtsi ? grid->Etsi() : grid->EtsiNext();
  if (loytyi) FActiveEdit->SetTiedot(true, true);
}

void TPerustietoForm::CtrlSClick(TObject*) {
  // The grid-template, period and chart editors save themselves when they
  // are on their tabs; the panels through their save button.
  const int tabi = ActiveTab();
  if (tabi == tiKiertoTuntiKaavio) {
    if (FKiertoTuntikaavioPerus) FKiertoTuntikaavioPerus->TallennaClick();
  } else if (tabi == tiJaksojarjestelmat) {
    if (FJaksoPerus) VakriPalvelut().TallennaJaksoSivu(FJaksoPerus);
  } else if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(tabi)) {
    p->TallennaClick();
  }
}

void TPerustietoForm::CtrlUClick(TObject*) {
  if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab())) p->UusiClick();
}

void TPerustietoForm::CtrlAClick(TObject*) {
  if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab())) p->ValitseKaikkiClick();
}

void TPerustietoForm::CtrlCClick(TObject*) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  // Copying goes through the grid's own copy item, so the shortcut and that menu give the same
  // result.
  if (p && p->ListaCtrl() && p->ListaCtrl()->CopyToClipMenu()) p->ListaCtrl()->CopyToClipMenu()->Click();
}

void TPerustietoForm::ESCExecute(TObject*) {
  if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab())) p->PoistaKaikkiValinnatClick();
}

// Lets the user choose the visible columns, then rebuilds the columns of every panel, as the
// choice is not limited to the tab in view.
void TPerustietoForm::mnuValSarClick(TObject*) {
  if (!FOppPerus || !FOppPerus->ListaCtrl()) return;
  // The selection dialog belongs to the students' grid, whichever tab is active; the tab number
  // tells it where to start. A false answer ends the command with nothing rebuilt.
  if (!FOppPerus->ListaCtrl()->ValitseNakyvat(ActiveTab(), QString())) return;
  TVakriUpdateTimer* ajastin = VakriUpdateTimer();
  // The change feed is kept silent while the columns are being rebuilt. The silence must be ended
  // on each way out, hence the shared closing step.
  if (ajastin) ajastin->SetSilentMode(true);
  // The silence ends and the page refreshes also when a rebuild fails; the
  // failure itself goes on to be reported.
  auto lopuksi = [this, ajastin] {
    if (ajastin) ajastin->SetSilentMode(false);
    if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab())) p->Paivita();
  };
  try {
    for (int i = 0; i < TabiLkm; ++i)
      if (TCustomPerusTietoEdit* p = GetPerusTietoEdit(i)) p->CreateSarakkeet();
  } catch (...) {
    lopuksi();
    throw;
  }
  lopuksi();
  // A tab that lost its last column is hidden here, and one that gained its first appears. After a
  // failed rebuild this line is not reached.
  UpdateTabVisibility();
}

void TPerustietoForm::mnuRajaaClick(TObject*) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  if (!p) return;
  // The filter strip has to be on view before filtering starts. Turning it on this way shows it on
  // all tabs and saves the setting, just like the menu command.
  if (!FMenuRajaus->Checked()) MenuRajausClick(nullptr);
  p->StartFilter();
}

void TPerustietoForm::mnuPalautaClick(TObject*) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  if (!p || !p->ListaCtrl()) return;
  // Answer 0 is the one that goes on to the reset; any other leaves the widths alone.
  if (OptionRequest(LocText(6925, QStringLiteral("Haluatko varmasti palauttaa oletussarakeleveydet?")),
                    LocText(230, QStringLiteral("Haluatko varmasti tallentaa?")), nullptr, 0, rqYesNo, false,
                    PfIkoniKysymys, this) != 0)
    return;
  // The default widths are stored first, then the columns are made anew, and the grid is repainted
  // last.
  p->ListaCtrl()->SaveSarakeLeveydet(true);
  p->CreateSarakkeet();
  p->ListaCtrl()->Invalidate();
}

// One handler serves three menu items, and the sender picks the mode: 1 fits to content, 2 to the
// window, 3 to both. An unknown sender keeps mode 0 and does nothing.
void TPerustietoForm::mnuSovitaClick(TObject* Sender) {
  TCustomPerusTietoEdit* p = GetPerusTietoEdit(ActiveTab());
  if (!p || !p->ListaCtrl()) return;
  uint8_t moodi = 0;
  if (Sender == FmnuSovita) moodi = 1;
  else if (Sender == FmnuSovitaWindow) moodi = 2;
  else if (Sender == FmnuSovitaToAll) moodi = 3;
  if (moodi == 0) return;
  p->ListaCtrl()->AutoSizeSarakeLeveys(moodi);
  p->ListaCtrl()->Invalidate();
}

// Brings the active panel's filter strip back to what the menu says once a filter has been applied
// or removed. For example, with the menu switch off, a strip still visible is hidden here.
void TPerustietoForm::OnAfterFilter(TObject*) {
  TCustomPerusTietoEdit* p = FActiveEdit;
  if (!p) return;
  bool haluttu = true;
  // The menu decides when the strip may be hidden or is on view. A strip that is hidden although
  // the panel says it must not be is shown, whatever the menu says.
  if (p->CanHideFilterPanel() || p->FilterPanelVisible()) {
    haluttu = FMenuRajaus->Checked();
    if (p->FilterPanelVisible() == haluttu) return;
  }
  p->ShowHideFilterPanel(haluttu);
}

// Must be followed by OnStopEdit: the popup menu stays off until that runs.
void TPerustietoForm::OnStartEdit(TObject*) {
  if (FActiveEdit && FActiveEdit->ListaCtrl()) FActiveEdit->ListaCtrl()->EnabledPopUpMenu(false);
}

void TPerustietoForm::OnStopEdit(TObject*) {
  if (FActiveEdit && FActiveEdit->ListaCtrl()) FActiveEdit->ListaCtrl()->EnabledPopUpMenu(true);
}

// ---- the panels' questions

void TPerustietoForm::ShowErrorMessage(int Tyyppi) {
  // The shared ending of the two rotation-chart messages, for types 86 and 87.
  const QString tarkista = LocText(30703, QStringLiteral("Tarkista, ettei kiertotuntikaavion positioita ole merkitty "
                                                         "yhdellekkään ryhmälle."));
  QString viesti;
  // Tyyppi is the type code of the object that could not be deleted. A type with no text of its
  // own shows no message at all.
  switch (Tyyppi) {
    case vakrityyppi::Kurssi:
      viesti = LocText(3389, QStringLiteral("Kurssia ei voitu poistaa. Tarkista, että kurssin kaikki ryhmät on ensin "
                                            "poistettu."));
      break;
    case vakrityyppi::SijoitusTyyppi:
      viesti = LocText(3382, QStringLiteral("Sijoitustyyppiä ei voitu poistaa."));
      break;
    case vakrityyppi::Luokka:
      viesti = LocText(3386, QStringLiteral("Luokkaa ei voitu poistaa. Tarkista, että kaikki luokan ryhmät on poistettu."));
      break;
    case vakrityyppi::Ryhma:
      viesti = LocText(8152, QStringLiteral("Ryhmää ei voitu poistaa. Tarkista, että kaikki ryhmään liittyvät "
                                            "opettajan muut tehtävät on poistettu."));
      break;
    case vakrityyppi::Projekti:
      viesti = LocText(3373, QStringLiteral("Projektia ei voitu poistaa. Tarkista, että kaikki projektin muut tehtävät "
                                            "on poistettu."));
      break;
    case 61:
      viesti = LocText(3650, QStringLiteral("Jaksoa ei voitu poistaa. Tarkista, ettei jaksolle ole jaksotettu tai "
                                            "sijoitettu tunteja ja ettei jaksolle ole tehty kurssitarjotinta."));
      break;
    case 86:
      viesti = LocText(30696, QStringLiteral("Kiertotuntikaaviota ei voitu poistaa.")) + QStringLiteral(" ") + tarkista;
      break;
    case 87:
      viesti = LocText(30698, QStringLiteral("Positiota ei voitu poistaa.")) + QStringLiteral(" ") + tarkista;
      break;
    default:
      return;
  }
  ShowOptionMessage(viesti, LocText(3374, QStringLiteral("Virhe poistettessa")), nullptr, 0, false, 32515, this);
}

// Asks the user to confirm a sensitive change. Kinds 1 to 3 concern a course's abbreviation, code
// and opsi, and the remaining kind resources that overlap. Returns 6 without asking when the
// question has been switched off, and otherwise the dialog's own result.
int TPerustietoForm::VarmistaMuutos(int Moodi, TObject* Olio) {
  if (!CheckVarmistaMuutos(Moodi)) return 6;
  const QString rivi = QStringLiteral("\r\n");
  QString laatikko, otsikko, viesti, ohje;
  switch (Moodi) {
    case 1:
      laatikko = LocText(3368, QStringLiteral("Älä huomauta kurssin lyhenteen muuttamisesta jatkossa"));
      otsikko = LocText(3366, QStringLiteral("Varmista kurssin lyhenteen muutos"));
      viesti = LocText(3367, QStringLiteral("Kurssin lyhenteen muuttaminen voi aiheuttaa ongelmia kurssin "
                                            "tunnistamisessa Selkarin ja Vakrin välillä.")) +
               rivi +
               LocText(6894, QStringLiteral("Lyhenteen tulisi olla sama kuin vastaavalla kurssilla Selkarin "
                                            "Kurssit-rekisterissä.")) +
               rivi + rivi + LocText(6895, QStringLiteral("Haluatko varmasti vaihtaa kurssin lyhenteen?"));
      break;
    case 2:
      laatikko = LocText(11183, QStringLiteral("Älä huomauta kurssin koodin muuttamisesta jatkossa"));
      otsikko = LocText(11184, QStringLiteral("Varmista kurssin koodin muutos"));
      viesti = LocText(11185, QStringLiteral("Kurssin koodin muuttaminen voi aiheuttaa ongelmia kurssin "
                                             "tunnistamisessa Selkarin ja Vakrin välillä.")) +
               rivi +
               LocText(11186, QStringLiteral("Koodin tulisi olla sama kuin vastaavalla kurssilla Selkarin "
                                             "Kurssit-rekisterissä.")) +
               rivi + rivi + LocText(11187, QStringLiteral("Haluatko varmasti vaihtaa kurssin koodin?"));
      break;
    case 3:
      laatikko = LocText(11188, QStringLiteral("Älä huomauta kurssin opsin muuttamisesta jatkossa"));
      otsikko = LocText(11190, QStringLiteral("Varmista kurssin opsin muutos"));
      viesti = LocText(11191, QStringLiteral("Kurssin opsin muuttaminen voi aiheuttaa ongelmia kurssin "
                                             "tunnistamisessa Selkarin ja Vakrin välillä.")) +
               rivi +
               LocText(11192, QStringLiteral("Opsi tulee täyttää vain, jos Vakriin on siirretty opsikohtaiset "
                                             "kurssit, jolloin sarakkeessa on tieto mistä Selkarin opsista kurssi "
                                             "on Vakriin siirretty.")) +
               rivi + rivi + LocText(11193, QStringLiteral("Haluatko varmasti vaihtaa kurssin opsin?")) + rivi;
      // Just the opsi question offers guidance. Its caption and target travel in one string,
      // separated by a vertical bar.
      ohje = LocText(11189, QStringLiteral("Tutustu opsikohtaisten kurssien siirron ohjeistukseen (Lähinnä "
                                           "ammatillinen koulutus)")) +
             QStringLiteral("|") + LocText(31579, QString());
      break;
    default: {
      // The object is used just for its name in the text; a null object, or one of another class,
      // leaves the name empty.
      auto* ryhma = dynamic_cast<TVakriBaseClass*>(Olio);
      laatikko = LocText(6578, QStringLiteral("Älä huomauta resurssien päällekkäisyyksistä jatkossa"));
      otsikko = LocText(3331, QStringLiteral("Resurssien tallennus"));
      viesti = Format(LocText(6579, QStringLiteral("Ryhmän (%s) muutos aiheuttaa päällekkäisyyksiä "
                                                   "sijoittelussa.#13#10Haluatko tallentaa päällekkäisyyksistä "
                                                   "huolimatta?")),
                      {ryhma ? ryhma->Caption() : QString()});
      break;
    }
  }
  TStringList laatikot;
  laatikot.Add(laatikko);
  // The overlap question adds Cancel to Yes and No. The course questions have No as the default
  // button, so a hasty Enter does not change a course.
  const int tila = Moodi == 4 ? rqYesNoCancel : rqYesNo | rqNoDefault;
  const int tulos = OptionRequestHelp(viesti, otsikko, ohje, &laatikot, 0, tila, false, 32515, this);
  // Only Yes with the box ticked stops the questions of that kind.
  SetCheckVarmistaMuutos(Moodi, tulos != 1);
  // False saves the question flags and leaves the menu switches alone.
  SaveMenuAsetukset(false);
  return tulos;
}

// Checks the resources about to be given to a group, first for overlaps and then, for rooms, for
// size. Resources that fail are taken out of the caller's list, so the list as well as the answer
// is a result. Returns 6 when there was nothing to ask.
int TPerustietoForm::KysyPaallekkaisyys(TRyhma* Ryhma, TSafeTList* Resurssit) {
  int tulos = 6;
  if (!Ryhma || !Resurssit || Resurssit->Count() == 0) return tulos;
  // The questions are triggered by the list growing shorter: with three resources at the start and
  // one busy, two remain, and 2 < 3 asks.
  const int alussa = Resurssit->Count();
  // With the overlap question switched off the search is skipped as well, so busy resources stay
  // in the list.
  if (CheckVarmistaMuutos(4) && Koulu()) {
    // Each of the group's bars is checked in turn, and the loop ends early once no resource is
    // left.
    for (int i = 0; i < Ryhma->Palkit()->Count() && Resurssit->Count() > 0; ++i) {
      TPalkki* p = VakriOlioAs<TPalkki>(Ryhma->Palkit(), i)->FirstPalkki();
      if (!p) continue;
      TSafeStringList tunnisteet;
      RyhmaResVaratut(Koulu(), p, Resurssit, Ryhma, &tunnisteet);
      // Busy in another school: the same identifier here leaves the list.
      for (int k = 0; k < tunnisteet.Count(); ++k)
        if (TResurssi* r = Koulu()->FindResurssi(tunnisteet.Strings(k), 0)) Resurssit->Remove(VakriItem(r));
    }
    if (Resurssit->Count() < alussa) tulos = VarmistaMuutos(4, Ryhma);
  }
  // The first object decides whether the list is treated as rooms, so lists are expected to hold
  // one kind. The size check does not depend on the overlap question being switched on.
  if (Resurssit->Count() > 0 && Koulu() && VakriOlio(Resurssit->Items(0))->Tyyppi() == vakrityyppi::Huone) {
    // Counted afresh, so that rooms already removed as busy do not set off the size question. From
    // four rooms, one busy and one too small, this starts at 3 and ends at 2.
    const int ennen = Resurssit->Count();
    for (int i = 0; i < Ryhma->Palkit()->Count(); ++i)
      Koulu()->FilterTaydetHuoneet(VakriOlioAs<TPalkki>(Ryhma->Palkit(), i), Resurssit);
    if (Resurssit->Count() < ennen)
      tulos = OptionRequest(Format(LocText(6969, QStringLiteral("Ryhmän (%s) opiskelijamäärä on suurempi kuin "
                                                                "opetustilan paikkamäärä.#13#10Haluatko varmasti "
                                                                "tallentaa?")),
                                   {Ryhma->Caption()}),
                            LocText(3331, QStringLiteral("Resurssien tallennus")), nullptr, 0, rqYesNoCancel, false,
                            32515, this);
  }
  return tulos;
}

// ---- view settings

void TPerustietoForm::SaveMenuAsetukset(bool MenuAsetukset) {
  if (!Koulu()) return;
  if (!MenuAsetukset) {
    // One digit for each of the course questions: "101" means that the code question is off. The
    // overlap flag is not part of the string, so it starts switched on in a new window.
    Koulu()->SetPerusRuntime(PfBool(FCheckVarmistaMuutos[0]) + PfBool(FCheckVarmistaMuutos[1]) +
                             PfBool(FCheckVarmistaMuutos[2]));
    return;
  }
  // The order is lower strip, filter strip, other schools' hours, and LoadMenuAsetukset reads by
  // position. "101" means that the filter strip is off.
  const QByteArray s = PfBool(FMenuSyotto->Checked()) + PfBool(FMenuRajaus->Checked()) +
                       PfBool(FMenuLaskeMuutKoulut->Checked());
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  // The settings travel to the server as a change of the school, and VakriUpdateNow then asks for
  // an update at once.
  talk->ChangeMenuAsetukset(Koulu(), s, 1);
  VakriUpdateNow();
}

// Applies the saved settings to a newly built window. It must run once and after LuoPaneelit: the
// handlers toggle, so a second run would turn hidden strips on again, and they act on panels that
// must already exist.
void TPerustietoForm::LoadMenuAsetukset() {
  if (!Koulu()) return;
  const QByteArray menu = Koulu()->PerusMenuStr();
  // A missing or short string leaves the remaining switches on. Passing the window as the sender
  // keeps the handlers from saving what was just read.
  if (menu.size() >= 1 && menu[0] == '0') MenuSyottoClick(this);
  if (menu.size() >= 2 && menu[1] == '0') MenuRajausClick(this);
  if (menu.size() >= 3 && menu[2] == '0') MenuLaskeMuutKoulutClick(this);
  const QByteArray runtime = Koulu()->PerusRuntime();
  // Questions beyond the end of the saved string keep the value set in FormCreate. Within it, any
  // character other than '1' switches the question off.
  for (int i = 0; i < 3 && i < runtime.size(); ++i) FCheckVarmistaMuutos[i] = runtime[i] == '1';
}

// ---- closing

void TPerustietoForm::ReleaseSubForms() {
  for (TForm** kept : {&FSiirtoForm, &FVanhastaVakristaForm, &FTilastoForm, &FTunnitSelkarseenForm}) {
    // The member is cleared before the form is deleted, so code that runs during the deletion does
    // not meet a pointer to a half-destroyed form. Deleting null is harmless.
    TForm* f = *kept;
    *kept = nullptr;
    delete f;
  }
}

void TPerustietoForm::FormClose() {
  // The courses and groups panels keep their info-panel options.
  for (TCustomPerusTietoEdit* p : {GetPerusTietoEdit(tiKurssit), GetPerusTietoEdit(tiRyhmat)})
    if (auto* c = dynamic_cast<TCaptionPerusTietoEdit*>(p)) c->InfoMenuAsetusSave();
}

// The subforms go first, while the window is still whole. The change feed is left before the
// queries are released, so no change event can ask for new ones in between.
void TPerustietoForm::FormDestroy() {
  ReleaseSubForms();
  if (TVakriUpdateTimer* ajastin = VakriUpdateTimer(); ajastin && FUpdateOlio) ajastin->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  VapautaHaut();
}
