/*
 * Runs the placement window, where the user picks an object and a period, takes a bar or a
 * reservation type from the lower lists and paints a span in the grid to place it. The choosers
 * feed the grid, PaivitaHaut makes queries from the grid's state, and the list methods turn the
 * results into rows. SijoitaKorostukseen sends a placement to the server, after which pushed
 * changes are applied. Around such a change selections are kept as indices and looked up again,
 * since model objects may be replaced. The grid and the lists are created at the first showing
 * with a school, so many methods first check that they exist.
 */
#include "vakri/placement/VakriSijoitteluForm.h"

#include <QByteArray>
#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ActnList.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriHakijaSijVirheet.h"
#include "vakri/engines/VakriHakijaTyomaarat.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/placement/MiniForm.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriValitsePalkitDlg.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriSijOliot.h"

namespace {

// Kinds of the kind chooser: caption and the school list's object type.
struct TSijLaji {
  // Teksti is the number given to LocText and Caption the default text given with it. Caption is
  // UTF-8 and has to be read with fromUtf8.
  int Teksti;
  const char* Caption;
  uint8_t Tyyppi;
};
// The order of the rows is shared: a row's position is the item index in LajiCombo, the result of
// LajiTyypista and the case number in LajinOliot. Row 2 is Huone, and case 2 there returns
// Huoneet, so moving a row means moving its case as well.
const TSijLaji SijLajit[] = {{15, "Luokat", vakrityyppi::Luokka},     {6, "Opettajat", vakrityyppi::Opettaja},
                             {19, "Opetustilat", vakrityyppi::Huone},  {41, "Henkilökunta", vakrityyppi::Henkilokunta},
                             {40, "Muut resurssit", vakrityyppi::MuuResurssi}, {9, "Opiskelijat", vakrityyppi::Oppilas}};

// The hourglass for the span of one command.
class TSijOdota {
 public:
  // Remembers the cursor it found instead of assuming the default, so nested instances unwind to
  // the right one.
  TSijOdota() : FVanha(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TSijOdota() { Screen->SetCursor(FVanha); }
  // A copy would put the old cursor back when it dies, while the command is still running.
  TSijOdota(const TSijOdota&) = delete;
  TSijOdota& operator=(const TSijOdota&) = delete;

 private:
  TCursor FVanha;
};

// Applies the pushed changes at once, also after a failed request.
void SijPaivitaNyt() {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->UpdateNow();
}

}  // namespace

// ---- creation

TSijForm::TSijForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwSijoittelu, true) {
  // The grid's and the lists' hints carry markup.
  THtmlHintWindow::Install();
  // Created before the controls, because the change handler of GridTab reads this list.
  FSijGridit = std::make_unique<TSafeTList>();
  FSijKorostus = std::make_unique<TSijLukkariMaalaus>();
  FEdSijKorostus = std::make_unique<TSijLukkariMaalaus>();
  LuoKontrollit();
  LuoValikot();
  SidoNakymaJaHaku();
  SidoPopupKomennot();
  LuoMiniLinkit();
  KytkeKopiointi();
  SetBounds(0, 0, ScaleByDpi(1200), ScaleByDpi(800));
  Constraints().SetMinWidth(ScaleByDpi(600));
  Constraints().SetMinHeight(ScaleByDpi(350));
  if (AvataanSuurennettuna(Screen->Width(), Screen->Height())) SetWindowState(wsMaximized);
  FNaytettavaTxt.clear();
  // -1 means that no kind has been asked for, and index 0 that no period or object has. Whoever
  // opens the window may overwrite these before it is first shown; TaytaNimiCombo and EnsiNaytto
  // then use them.
  FNaytettavaTyyppi = -1;
  FNaytettavaJakso = 0;
  FNaytettavaOlio = 0;
  OnClose = [this](TObject*, TCloseAction& Action) {
    IrrotaEditori();
    Action = caFree;
  };
}

bool TSijForm::AvataanSuurennettuna(int TyopoydanLeveys, int TyopoydanKorkeus) {
  // Either limit is enough. A desktop of 1280 x 768 opens maximised because of its height and one
  // of 1024 x 900 because of its width, while 1025 x 769 keeps the normal size.
  return TyopoydanLeveys < 1025 || TyopoydanKorkeus <= 768;
}

void TSijForm::IrrotaEditori() {
  // Each of them may be the lesson editor's parent control.
  if (TEditori* e = Editori()) {
    e->CheckParentCtrl(FPalkkiLista);
    e->CheckParentCtrl(FTyhjatResLista);
    e->CheckParentCtrl(FSijoittelu);
  }
}

TSijForm::~TSijForm() {
  // Freed without closing (by its owner): the editor must not keep the
  // lists or the grid as its parent.
  IrrotaEditori();
  ReleaseSubForms();
  // The queries belong to the engine and are handed back with this window as the requester. If the
  // engine is already gone, the pointers are just dropped.
  if (TVakriHakija* h = VakriHakija()) {
    if (FSijoitettavatHaku) h->FreeHaku(this, FSijoitettavatHaku);
    if (FTyhjatResHaku) h->FreeHaku(this, FTyhjatResHaku);
    if (FTyomaaratHaku) h->FreeHaku(this, FTyomaaratHaku);
  }
  FSijoitettavatHaku = nullptr;
  FTyhjatResHaku = nullptr;
  FTyomaaratHaku = nullptr;
  // Ends the pushed-change callbacks, whose handlers use the grid and the lists, before those are
  // taken apart.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  // The grid points at the lists: it goes first.
  if (FSijoittelu) FSijoittelu->SetSijoitettavatLista(nullptr);
  // The info area holds the summary panel.
  TInfoCtrl* info = FInfoArea;
  // Emptied before the delete: a resize callback arriving during destruction reaches
  // PaivitaInfoPaneeli, which returns at once when FInfoArea is null.
  FInfoArea = nullptr;
  delete info;
  FSijInfoPanel.reset();
}

void TSijForm::LuoKontrollit() {
  YlaPanel = new TPanel(this);
  YlaPanel->SetParent(this);
  YlaPanel->SetAlign(alTop);
  YlaPanel->SetHeight(ScaleByDpi(30));
  YlaPanel->SetBevelOuter(bvNone);
  YlaPanel->SetShowCaption(false);
  NimiPanel = new TPanel(this);
  NimiPanel->SetParent(YlaPanel);
  NimiPanel->SetAlign(alLeft);
  NimiPanel->SetWidth(ScaleByDpi(254));
  NimiPanel->SetBevelOuter(bvNone);
  NimiPanel->SetShowCaption(false);
  Edellinen = new TBitBtn(this);
  Edellinen->SetParent(NimiPanel);
  Edellinen->SetBounds(ScaleByDpi(3), ScaleByDpi(3), ScaleByDpi(22), ScaleByDpi(23));
  Edellinen->SetCaption(QStringLiteral("<"));
  Edellinen->OnClick = [this](TObject* S) { EdellinenClick(S); };
  Seuraava = new TBitBtn(this);
  Seuraava->SetParent(NimiPanel);
  Seuraava->SetBounds(ScaleByDpi(26), ScaleByDpi(3), ScaleByDpi(22), ScaleByDpi(23));
  Seuraava->SetCaption(QStringLiteral(">"));
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  NimiCombo = new TComboBox(this);
  NimiCombo->SetParent(NimiPanel);
  NimiCombo->SetStyle(csDropDownList);
  NimiCombo->SetDropDownCount(40);
  NimiCombo->SetBounds(ScaleByDpi(50), ScaleByDpi(3), ScaleByDpi(204), ScaleByDpi(23));
  NimiCombo->SetAnchors(TAnchors{akLeft, akTop, akRight});
  NimiCombo->OnSelect = [this](TObject* S) { NimiComboClick(S); };
  YlaSplitter = new TSplitter(this);
  YlaSplitter->SetParent(YlaPanel);
  YlaSplitter->SetAlign(alLeft);
  YlaSplitter->SetWidth(ScaleByDpi(4));
  YlaSplitter->SetMinSize(ScaleByDpi(200));
  YlaSplitter->SetAutoSnap(false);
  // Left settles the order among the left-aligned controls: the name panel is at the edge, the
  // splitter at 300 comes after it and the search panel at 400 after the splitter.
  YlaSplitter->SetLeft(ScaleByDpi(300));
  HaePanel = new TPanel(this);
  HaePanel->SetParent(YlaPanel);
  HaePanel->SetAlign(alLeft);
  HaePanel->SetWidth(ScaleByDpi(145));
  HaePanel->SetLeft(ScaleByDpi(400));
  HaePanel->SetBevelOuter(bvNone);
  HaePanel->SetShowCaption(false);
  Hae = new TButton(this);
  Hae->SetParent(HaePanel);
  Hae->SetBounds(0, ScaleByDpi(3), ScaleByDpi(42), ScaleByDpi(23));
  Hae->SetCaption(LocText(14, QStringLiteral("Hae")));
  LajiCombo = new TComboBox(this);
  LajiCombo->SetParent(HaePanel);
  LajiCombo->SetStyle(csDropDownList);
  LajiCombo->SetBounds(ScaleByDpi(44), ScaleByDpi(3), ScaleByDpi(95), ScaleByDpi(23));
  for (const TSijLaji& l : SijLajit) LajiCombo->Items()->Add(LocText(l.Teksti, QString::fromUtf8(l.Caption)));
  LajiCombo->OnSelect = [this](TObject* S) { LajiComboClick(S); };

  AlaPanel = new TPanel(this);
  AlaPanel->SetParent(this);
  AlaPanel->SetAlign(alBottom);
  AlaPanel->SetHeight(ScaleByDpi(185));
  AlaPanel->SetBevelOuter(bvNone);
  AlaPanel->SetShowCaption(false);
  InfoPanel = new TPanel(this);
  InfoPanel->SetParent(AlaPanel);
  InfoPanel->SetAlign(alRight);
  InfoPanel->SetWidth(ScaleByDpi(220));
  InfoPanel->Margins().SetMargins(ScaleByDpi(2), 0, ScaleByDpi(1), ScaleByDpi(2));
  InfoPanel->SetAlignWithMargins(true);
  InfoPanel->SetBevelOuter(bvNone);
  InfoPanel->SetShowCaption(false);
  ResPuuttuuPanel = new TPanel(this);
  ResPuuttuuPanel->SetParent(AlaPanel);
  ResPuuttuuPanel->SetAlign(alRight);
  ResPuuttuuPanel->SetWidth(ScaleByDpi(204));
  ResPuuttuuPanel->SetBevelOuter(bvNone);
  ResPuuttuuPanel->SetShowCaption(false);
  ResPuuttuuPanel->SetVisible(false);
  // Makes one of the three buttons. They share group index 1, so pressing one releases the others,
  // and each keeps its own type by value for the click. Types 2 and 3 have their own buttons; any
  // other value is shown by the third one, which sends 0.
  auto puuttuu = [this](int Top, const QString& Caption, uint32_t Tyyppi) {
    auto* b = new TSpeedButton(this);
    b->SetParent(ResPuuttuuPanel);
    b->SetBounds(ScaleByDpi(4), ScaleByDpi(Top), ScaleByDpi(195), ScaleByDpi(25));
    b->SetCaption(Caption);
    b->SetFlat(true);
    b->SetGroupIndex(1);
    b->OnClick = [this, Tyyppi](TObject*) {
      SetTyhjatResTyyppi(Tyyppi);
      TaytaTyhjatResLista();
    };
    return b;
  };
  OpePuuttuu = puuttuu(5, LocText(226, QStringLiteral("Opettaja puuttuu")), 2);
  HnePuuttuu = puuttuu(34, LocText(225, QStringLiteral("Opetustila puuttuu")), 3);
  OpeHnePuuttuu = puuttuu(63, LocText(2839, QStringLiteral("Opettaja tai opetustila puuttuu")), 0);
  InfoSplitter = new TSplitter(this);
  InfoSplitter->SetParent(AlaPanel);
  InfoSplitter->SetAlign(alRight);
  InfoSplitter->SetWidth(ScaleByDpi(4));
  InfoSplitter->SetLeft(InfoPanel->Left());
  SijTabi = new TTabControl(this);
  SijTabi->SetParent(AlaPanel);
  SijTabi->SetAlign(alClient);
  SijTabi->SetTabPosition(tpBottom);
  SijTabi->Constraints().SetMinHeight(ScaleByDpi(80));
  // The tab positions are used as numbers throughout the window: 0, 1 and 2 show the bar list in
  // its three modes, 3 the reservation list and 4 the list of missing resources. A tab added in
  // between would shift those comparisons.
  SijTabi->Tabs()->Add(LocText(3165, QStringLiteral("Sijoittamattomat")));
  SijTabi->Tabs()->Add(LocText(3164, QStringLiteral("Kaikki sijoittamattomat")));
  SijTabi->Tabs()->Add(LocText(203, QStringLiteral("Jaksottamattomat")));
  SijTabi->Tabs()->Add(LocText(199, QStringLiteral("Varaukset")));
  // The caption of tab 4 is chosen later by SetTyhjatResTyyppi: entry 0 for type 2, entry 1 for
  // other types. Both start with the same text.
  for (QString& c : FTyhjatResTyyppiCap) c = LocText(3148, QStringLiteral("Resursseja puuttuu"));
  SijTabi->Tabs()->Add(FTyhjatResTyyppiCap[0]);
  SijTabi->SetTabIndex(0);
  SijTabi->OnChanging = [this](TObject* S, bool& Allow) { SijTabiChanging(S, Allow); };
  SijTabi->OnChange = [this](TObject* S) { SijTabiChange(S); };
  SijTabi->SetShowHint(true);
  SijTabi->OnMouseMove = [this](TObject* S, TShiftState Shift, int X, int Y) { SijTabiMouseMove(S, Shift, X, Y); };

  GridTab = new TTabControl(this);
  GridTab->SetParent(this);
  GridTab->SetAlign(alClient);
  GridTab->OnChange = [this](TObject*) {
    const int i = GridTab->TabIndex();
    // The tab index is used directly as an index into FSijGridit, which PaivitaGridTabit keeps in
    // the same order as the tabs.
    if (i < 0 || i >= FSijGridit->Count()) return;
    FGrid = VakriOlioAs<TSijGrid>(FSijGridit.get(), i);
    PaivitaGridTabit();
    AsetaSijMoodi();
    PaivitaListat(this);
  };
  GridTausta = new TPanel(this);
  GridTausta->SetParent(GridTab);
  GridTausta->SetAlign(alClient);
  GridTausta->SetBevelOuter(bvNone);
  GridTausta->SetShowCaption(false);
}

void TSijForm::LuoValikot() {
  TMainMenu* menu = MainMenu();
  // A menu item with a numbered caption (Pisteet: "..." after it).
  auto uusi = [this](TMenuItem* Ylempi, const char* Nimi, int Teksti, const char* Oletus, bool Pisteet = false,
                     TNotifyEvent OnClick = nullptr) {
    auto* m = new TMenuItem(this);
    m->SetName(QString::fromLatin1(Nimi));
    m->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)) + (Pisteet ? QStringLiteral("...") : QString()));
    m->OnClick = std::move(OnClick);
    Ylempi->Add(m);
    return m;
  };
  auto viiva = [this](TMenuItem* Ylempi) {
    auto* m = new TMenuItem(this);
    m->SetCaption(QStringLiteral("-"));
    Ylempi->Add(m);
  };
  auto radio = [](TMenuItem* m, int Ryhma) {
    m->SetRadioItem(true);
    m->SetGroupIndex(Ryhma);
  };
  // A radio item whose choice the window reads as it stands.
  auto valinta = [&radio](TMenuItem* m, int Ryhma, TNotifyEvent Jalkeen = nullptr) {
    radio(m, Ryhma);
    m->OnClick = [m, Jalkeen](TObject* S) {
      // The mark is set before Jalkeen runs, since the follow-up methods read the choice from the
      // menu marks, as ValittuKestoMoodi and AsetaSijMoodi do.
      m->SetChecked(true);
      if (Jalkeen) Jalkeen(S);
    };
  };

  ToiminnotMenu = IkkunaItem();
  ToiminnotMenu->SetName(QStringLiteral("ToiminnotMenu"));
  ToiminnotMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));

  auto* lisa = new TMenuItem(this);
  lisa->SetName(QStringLiteral("Lisatoiminnot"));
  lisa->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  menu->Items()->Add(lisa);
  Lisatoiminnot = lisa;
  uusi(lisa, "PopUpKopio", 3142, "Sijoitusten kopiointi...");
  viiva(lisa);
  PopupMassaToiminnot = uusi(lisa, "PopupMassaToiminnot", 8845, "Sijoitusten massatoiminnot", true,
                             [this](TObject* S) { PopupMassaToiminnotClick(S); });
  auto massa = [&](const char* Nimi, int Teksti, const char* Oletus) {
    return uusi(PopupMassaToiminnot, Nimi, Teksti, Oletus, true, [this](TObject* S) { PopupMuokkaaMassanaClick(S); });
  };
  PopupMuokkaa = massa("PopupMuokkaa", 10493, "Muokkaa sijoitusten tietoja");
  PopupLukitse = massa("PopupLukitse", 8846, "Lukitse ja poista lukituksia");
  PopupTyhjenna = massa("PopupTyhjenna", 8847, "Poista sijoituksia");
  viiva(lisa);
  uusi(lisa, "PopupAlkamisAjat", 3140, "Vaihtoehtoiset alkamisajat...");

  auto* nayta = new TMenuItem(this);
  nayta->SetName(QStringLiteral("Nayta"));
  nayta->SetCaption(LocText(18, QStringLiteral("Näytä")));
  menu->Items()->Add(nayta);
  Nayta = nayta;
  TMenuItem* mahd = uusi(nayta, "MahdollisuudetMenu", 10491, "Sijoitusmahdollisuudet");
  Mahdollisuudet = uusi(mahd, "Mahdollisuudet", 3172, "Sijoitusmahdollisuudet vapaissa");
  Mahdollisuudet->SetChecked(true);
  MahdollisuudetTop = uusi(mahd, "MahdollisuudetTop", 3160, "Sijoitusmahdollisuudet varatuissa");
  viiva(mahd);
  MahdollisuudetVainValittu = uusi(mahd, "MahdollisuudetVainValittu", 10492, "Vain valitun sijoitusmahdollisuudet");
  SijMahdollisuudet = uusi(nayta, "SijMahdollisuudet", 3154, "Vapaaseen sopivat");
  NaytaPaallekkaisyydet = uusi(nayta, "NaytaPaallekkaisyydet", 3158, "Valitun päällekkäisyydet");
  Tayttoaste = uusi(nayta, "Tayttoaste", 3159, "Tunnin täyttöaste");
  Tayttoaste->SetChecked(true);
  PiilotaMuutKoulut = uusi(nayta, "PiilotaMuutKoulut", 7466, "Muiden koulujen sijoitukset taustalla");
  TMenuItem* sijoituksessa = uusi(nayta, "NaytaSijoituksessa", 3137, "Näytä sijoituksissa");
  NaytaOpe = uusi(sijoituksessa, "NaytaOpe", 8, "Opettaja");
  NaytaHuone = uusi(sijoituksessa, "NaytaHuone", 127, "Opetustila");
  NaytaHenkilot = uusi(sijoituksessa, "NaytaHenkilot", 41, "Henkilökunta");
  NaytaMuuRes = uusi(sijoituksessa, "NaytaMuuRes", 40, "Muut resurssit");
  NaytaLk = uusi(sijoituksessa, "NaytaLk", 3152, "Luokka");
  viiva(sijoituksessa);
  VainOma = uusi(sijoituksessa, "VainOma", 3171, "Vain resurssin oma ryhmä");
  viiva(sijoituksessa);
  NaytaJarjNro = uusi(sijoituksessa, "NaytaJarjNro", 8838, "Järjestysnumero (vain viikoilla)");
  // The seven colourings, once for the placement and once for its group.
  struct TVariKohta {
    const char* Nimi;
    int Teksti;
    const char* Oletus;
  };
  const TVariKohta varit[] = {{"Ei", 147, "Oletus"},
                              {"Ope", 8841, "Opettajan mukaan"},
                              {"Hne", 8842, "Opetustilan mukaan"},
                              {"Hlo", 9963, "Henkilökunnan mukaan"},
                              {"Muu", 8843, "Muun resurssin mukaan"},
                              {"Kur", 3206, "Kurssityypin mukaan"},
                              {"Sij", 3205, "Sijoitustyypin mukaan"}};
  TMenuItem* sijVari = uusi(nayta, "SijoituksenVari", 3141, "Sijoituksen väri");
  TMenuItem* ryhVari = uusi(nayta, "RyhmaVari", 8840, "Sijoituksen ryhmän väri");
  for (int ryhma = 1; ryhma <= 2; ++ryhma)
    for (const TVariKohta& v : varit) {
      // Each colouring gives two items with distinct names: "Ope" becomes NaytaVariOpe in the
      // first submenu and NaytaRyhmaVariOpe in the second. The round number is also the radio
      // group, 1 or 2.
      const QByteArray nimi = QByteArray(ryhma == 1 ? "NaytaVari" : "NaytaRyhmaVari") + v.Nimi;
      TMenuItem* m = uusi(ryhma == 1 ? sijVari : ryhVari, nimi.constData(), v.Teksti, v.Oletus);
      radio(m, ryhma);
      // 147 is the text number of the "Ei" row, the colouring that starts as chosen in both
      // submenus.
      if (v.Teksti == 147) m->SetChecked(true);
    }
  viiva(nayta);
  NaytaAlaPaneeli = uusi(nayta, "NaytaAlaPaneeli", 3173, "Alapaneeli");
  NaytaAlaPaneeli->SetChecked(true);
  NaytaInfoPaneeli = uusi(nayta, "NaytaInfoPaneeli", 9310, "Infopaneeli");
  NaytaInfoPaneeli->SetChecked(true);

  auto* asetukset = new TMenuItem(this);
  asetukset->SetName(QStringLiteral("AsetuksetMainMenu"));
  asetukset->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  menu->Items()->Add(asetukset);
  AsetuksetMainMenu = asetukset;
  MenuResVari = uusi(asetukset, "MenuResVari", 125, "Opettajan väri", true);
  uusi(asetukset, "VaritMenu", 122, "Värit", true);
  viiva(asetukset);
  VakriPaallekkaisyydet = uusi(asetukset, "VakriPaallekkaisyydet", 186, "Päällekkäisyydet");
  MenuPaallEi = uusi(VakriPaallekkaisyydet, "MenuPaallEi", 185, "Ei sallita päällekkäisyyksiä");
  MenuPaallKysy = uusi(VakriPaallekkaisyydet, "MenuPaallKysy", 3252, "Päällekkäisyydet varmistetaan erikseen");
  valinta(MenuPaallEi, 1);
  valinta(MenuPaallKysy, 1);
  MenuPaallEi->SetChecked(true);
  viiva(asetukset);
  PiilotaMuutJJarj = uusi(asetukset, "PiilotaMuutJJarj", 3235, "Piilota muihin jaksojärjestelmiin jaksotetut");
  PiilotaTuntikaavio = uusi(asetukset, "PiilotaTuntikaavio", 8839, "Piilota tarjottimen palkkinumerot");
  PiilotaTuntikaavio->SetShortCut(::ShortCut(VK_F7, {}));
  viiva(asetukset);
  VakriSamaJakso = uusi(asetukset, "VakriSamaJakso", 3138, "Pidä sijoitteluikkunoiden jakso samana");
  VakriSamaJakso->SetAutoCheck(true);
  VakriSamaJakso->SetChecked(true);
  viiva(asetukset);
  SijoitusMoodi = uusi(asetukset, "SijoitusMoodi", 3170, "Sijoita oppituntitarkkuudella (suositus)");
  SijoitusMoodi->SetChecked(true);
  SijoitusMoodi->SetShortCut(::ShortCut(VK_F8, {}));
  TMenuItem* tarkkuus = uusi(asetukset, "MuutaTarkkuus", 3169, "Minuuttisijoituksen tarkkuus (min)");
  // One value for each element of Tarkkuudet, in the same order. The minutes also go into the
  // item's Tag, which AsetaSijMoodi reads, so the caption is never parsed.
  const int minuutit[] = {2, 5, 10, 15, 30, 60};
  for (size_t i = 0; i < Tarkkuudet.size(); ++i) {
    auto* m = new TMenuItem(this);
    m->SetName(QStringLiteral("Tark%1").arg(minuutit[i]));
    m->SetCaption(QStringLiteral("%1 min").arg(minuutit[i]));
    valinta(m, 100, [this](TObject*) { AsetaSijMoodi(); });
    m->SetTag(minuutit[i]);
    tarkkuus->Add(m);
    Tarkkuudet[i] = m;
  }
  // Position 3 in the minute table is 15, the precision the window starts with.
  Tarkkuudet[3]->SetChecked(true);
  viiva(asetukset);
  TMenuItem* kesto = uusi(asetukset, "KestoMoodi", 8844, "Näytä sijoittamattomien kestona", true);
  KestoVvt = uusi(kesto, "KestoVvt", 4813, "Viikkotunnit");
  KestoTuokio = uusi(kesto, "KestoTuokio", 4812, "Opetustuokiot");
  KestoTunnit = uusi(kesto, "KestoTunnit", 4811, "Tuntimäärät");
  // The chosen item is the storage of the duration mode: a click hands the new mode to the bar
  // list, and lists and windows created later ask ValittuKestoMoodi for it.
  for (TMenuItem* m : {KestoVvt, KestoTuokio, KestoTunnit})
    valinta(m, 0, [this](TObject*) {
      if (FPalkkiLista) FPalkkiLista->SetKestoMode(ValittuKestoMoodi());
    });
  KestoTuokio->SetChecked(true);

  auto* tulosteet = new TMenuItem(this);
  tulosteet->SetName(QStringLiteral("TulosteetMenu"));
  tulosteet->SetCaption(LocText(16, QStringLiteral("Tulosteet")));
  menu->Items()->Add(tulosteet);
  uusi(tulosteet, "TulostaLukkari", 183, "Työjärjestys");
  uusi(tulosteet, "TulostaSeinataulu", 139, "Seinätaulu");
  uusi(tulosteet, "TulostaTuntiTaulukko", 7025, "Tuntitaulukko");
  uusi(tulosteet, "TulostaTuntiLista", 7464, "Tuntilistaus");
  uusi(tulosteet, "TulostaRuokailijat", 3119, "Ruokailijamäärät");
  uusi(tulosteet, "TulostaTyhjatRes", 3124, "Resursseja puuttuu");
  uusi(tulosteet, "TulostaPaallekkaisyydet", 3110, "Sijoitusten päällekkäisyydet");
  uusi(tulosteet, "TulostaVapaat", 3150, "Vapaat...");
  uusi(tulosteet, "TulostaHenkilomaarat", 3125, "Opiskelijamäärät");
  uusi(tulosteet, "TulostaOppKapasiteetit", 6615, "Päiväkohtaiset opiskelijamäärät");
  viiva(tulosteet);
  uusi(tulosteet, "HtmlLukkarit", 3149, "HTML-työjärjestykset...");
  uusi(tulosteet, "TeeIcalMnu", 3132, "Vie iCalendar-muodossa...");
  uusi(tulosteet, "TeeIcalRUZEMnu", 8593, "Vie iCalendar-muodossa Asioon...");

  auto* etsi = new TMenuItem(this);
  etsi->SetName(QStringLiteral("MenuEtsi"));
  etsi->SetCaption(LocText(37, QStringLiteral("Etsi")));
  menu->Items()->Add(etsi);
  uusi(etsi, "AloitaEtsi", 184, "Etsi hakusanalla", true)->SetShortCut(::ShortCut('F', {ssCtrl}));
  viiva(etsi);
  uusi(etsi, "EtsiPvm", 6920, "Etsi päivämäärällä", true)->SetShortCut(::ShortCut('D', {ssCtrl}));

  // What the window's other commands will bind: until then their items
  // are disabled rather than silently doing nothing.
  KytkeTulosteet();
  for (TMenuItem* juuri : {lisa, nayta, asetukset, tulosteet, etsi}) EstaSidomattomat(juuri);

  LukkariPopup = new TPopupMenu(this);
  TMenuItem* p = LukkariPopup->Items();
  // Stays at position 0 of the popup. LukkariPopupPopup handles it apart from the rest and starts
  // its loops from 1.
  PopUpVaraus = uusi(p, "PopUpVaraus", 3168, "Tee varaus");
  viiva(p);
  uusi(p, "PopupOppilaat", 66, "Näytä opiskelijat...");
  uusi(p, "PopupKoulunOppilaat", 7465, "Näytä yhteiset opiskelijat...");
  uusi(p, "PopupOpettaja", 3151, "Näytä opettajan työjärjestys", true);
  uusi(p, "PopupLuokka", 8263, "Näytä luokan työjärjestys", true);
  uusi(p, "PopupHuone", 8262, "Näytä opetustilan työjärjestys", true);
  viiva(p);
  uusi(p, "PopupPalkinJakso", 3145, "Siirry sijoituksen jaksolle");
  uusi(p, "PopupPalkinGrid", 11714, "Siirry sijoituksen tuntipohjaan");
  uusi(p, "PopupTarjottimenJakso", 8137, "Siirry tarjottimen jaksolle");
  viiva(p);
  uusi(p, "PopupAvaaArvSelkarsessa", 6980, "Avaa arviointikirja Selkarissa", true);
  uusi(p, "PopupAvaaSelkarsessa", 6889, "Avaa kurssi Selkarissa", true)->SetShortCut(::ShortCut('E', {ssCtrl}));
  viiva(p);
  uusi(p, "PopupVaihdaKoulu", 9945, "Vaihda työjärjestystä...");
  viiva(p);
  uusi(p, "PopupRuokatunti", 3140, "Vaihtoehtoiset alkamisajat...");
  uusi(p, "PopUpSiirraViikoille", 3139, "Siirrä toiseen jaksojärjestelmään...");
  uusi(p, "PopupSiirraToiseen", 3131, "Siirrä toiseen jaksoon...")->SetTag(1);
  uusi(p, "PopupSiirraSeuraavaan", 10966, "Siirrä seuraavaan jaksoon")->SetTag(2);
  viiva(p);
  uusi(p, "PopupTarjottimeen", 8346, "Siirrä jakson tarjottimeen");
  uusi(p, "PopupTarjottimesta", 8347, "Irrota jakson tarjottimesta");
  viiva(p);
  uusi(p, "PopupToista", 8138, "Toista", true)->SetShortCut(::ShortCut('C', {ssCtrl}));
  viiva(p);
  uusi(p, "PopupYhdista", 3419, "Yhdistä");
  viiva(p);
  uusi(p, "PopupErotaRyh", 3291, "Irrota ryhmiä...");
  uusi(p, "PopupErotaLk", 3290, "Irrota luokkia...");
  viiva(p);
  uusi(p, "PopupJaaKahteen", 3289, "Jaa kahteen ryhmään...");
  viiva(p);
  uusi(p, "PopUpLukittu", 3510, "Lukittu");
  viiva(p);
  uusi(p, "PopupPoista", 3, "Poista")->SetShortCut(::ShortCut(VK_DELETE, {}));
  viiva(p);
  uusi(p, "PopupOminaisuudet", 3167, "Ominaisuudet...");
  LukkariPopup->OnPopup = [this](TObject*) { LukkariPopupPopup(); };
}

void TSijForm::EstaSidomattomat(TMenuItem* Ylempi) {
  for (int i = 0; i < Ylempi->Count(); ++i) {
    TMenuItem* m = Ylempi->Items(i);
    // Separators have no handler by nature and are passed over. An item with children is searched,
    // not disabled, so its submenu can still be opened.
    if (m->Caption() == QStringLiteral("-")) continue;
    if (m->Count() > 0)
      EstaSidomattomat(m);
    else if (!m->OnClick && !m->AutoCheck())
      m->SetEnabled(false);
  }
}

TKestoMoodi TSijForm::ValittuKestoMoodi() const {
  if (KestoTunnit->Checked()) return TKestoMoodi{Tuntimaarat, JaksottamattaSumma};
  if (KestoVvt->Checked()) return TKestoMoodi{kmEi, JaksottamattaSumma};
  // When neither of the other two is marked, the lesson-session choice is marked as well as
  // returned, so that the menu agrees with the mode in use.
  KestoTuokio->SetChecked(true);
  return TKestoMoodi{Opetustuokiot, JaksottamattaSumma};
}

void TSijForm::LukkariPopupPopup() {
  // The previous opening may have hidden items, so each one starts as visible again. Position 0 is
  // left out because its visibility follows from the number of its children.
  for (int i = 1; i < LukkariPopup->Items()->Count(); ++i) LukkariPopup->Items()->Items(i)->SetVisible(true);
  TaytaNaytaLukkariMenut();
  // The reservation types, each carrying its mode (negative: overlaps
  // allowed).
  TeeVarausMenu();
  // Without a painted span it stays in the menu, disabled.
  PopUpVaraus->SetVisible(PopUpVaraus->Count() > 0);
  TaytaPalkinJaksoMenu();
  TeeVaihdaKouluMenu();
  // The commands on a placement come with the window's other commands;
  // until they are bound their items stay out of the menu. A separator
  // shows between two groups that both show something, whichever of
  // their items is hidden.
  PaivitaPopupValikko();
  TMenuItem* juuri = LukkariPopup->Items();
  // Starts from the reservation item: if that is hidden, a separator is not kept until some later
  // item has been shown, so the menu does not begin with a line.
  bool edellinenNakyva = PopUpVaraus->Visible();
  TMenuItem* viiva = nullptr;
  for (int i = 1; i < juuri->Count(); ++i) {
    TMenuItem* m = juuri->Items(i);
    if (m->Caption() == QStringLiteral("-")) {
      m->SetVisible(false);
      // Only the latest separator is remembered, and it is shown once a visible item follows. With
      // A, line, hidden B, line, C the first line is replaced by the second, and one line shows
      // between A and C. A line at the end stays hidden.
      if (edellinenNakyva) viiva = m;
      continue;
    }
    if (!m->OnClick && m->Count() == 0) m->SetVisible(false);
    if (!m->Visible()) continue;
    if (viiva) viiva->SetVisible(true);
    viiva = nullptr;
    edellinenNakyva = true;
  }
}

void TSijForm::ReleaseSubForms() {
  // Each field is cleared before its window goes.
  auto vapauta = [](auto*& Formi) {
    auto* f = Formi;
    Formi = nullptr;
    delete f;
  };
  vapauta(FKopiointiFormi);
  vapauta(FValitseJaksoFormi);
  // The students window may have closed itself already.
  TForm* oppilaat = FRyhmanOppilaatFormi;
  FRyhmanOppilaatFormi = nullptr;
  // The pointer may refer to a window that no longer exists, so it is only compared with the
  // screen's forms and not followed unless it is found there.
  if (oppilaat && Screen && Screen->HasForm(oppilaat)) delete oppilaat;
  vapauta(FPoistaMassanaFormi);
  vapauta(FLukitseMassanaFormi);
  vapauta(FMuokkaaMassanaFormi);
  if (FJaksoVal) FJaksoVal->ReleaseSubForms();
}

// ---- the mass-operation windows

TValitsePalkitDlg*& TSijForm::MassaFormi(TObject* Item) {
  // Returns a reference to the field itself, so the caller can both empty it and store a new
  // window in it. Any item other than the first two leads to the removal window's field.
  if (Item == PopupMuokkaa) return FMuokkaaMassanaFormi;
  if (Item == PopupLukitse) return FLukitseMassanaFormi;
  return FPoistaMassanaFormi;
}

void TSijForm::PopupMassaToiminnotClick(TObject*) {
  for (TMenuItem* m : {PopupMuokkaa, PopupLukitse, PopupTyhjenna}) {
    TValitsePalkitDlg* d = MassaFormi(m);
    // The marks are worked out when the menu opens, because a window can be closed without going
    // through its menu item. A hidden window counts as closed.
    m->SetChecked(d && d->Visible());
  }
}

void TSijForm::PopupMuokkaaMassanaClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!item || !SelectedJakso()) return;
  TValitsePalkitDlg*& formi = MassaFormi(item);
  // Read before the window is deleted, since it decides whether this click closes or opens.
  const bool auki = formi && formi->Visible();
  // A hidden window left from earlier is deleted too. The one opened next is thus built from the
  // current school, period and duration mode.
  TValitsePalkitDlg* vanha = formi;
  formi = nullptr;
  delete vanha;
  // The item toggles its window.
  if (auki) return;
  formi = new TValitsePalkitDlg(this);
  formi->SetPopupMode(pmExplicit);
  formi->SetPopupParent(this);
  formi->SetKoulu(FKoulu);
  formi->SetJakso(SelectedJakso());
  formi->SetKestoMode(ValittuKestoMoodi());
  formi->SetToiminnot(item == PopupMuokkaa ? QStringLiteral("0")
                                           : (item == PopupLukitse ? QStringLiteral("23") : QStringLiteral("1")));
  formi->OnTallenna = [this](TObject* S) { MassaToimintoTallenna(S); };
  formi->Show();
}

bool TSijForm::Sallittu(int Oikeus) const {
  TVakriUser* u = VakriUser();
  // Without a signed-in user no right is granted.
  return u && u->Sallittu(Oikeus);
}

void TSijForm::SetTyhjatResTyyppi(uint32_t Value) {
  FTyhjatResTyyppi = Value;
  // Renames tab 4 to match the type, provided the tab has been added already. Type 2 takes the
  // first caption, types 3 and 0 the second.
  if (SijTabi && SijTabi->Tabs()->Count() > 4) SijTabi->Tabs()->SetStrings(4, FTyhjatResTyyppiCap[Value == 2 ? 0 : 1]);
  if (FTyhjatResLista) FTyhjatResLista->SetOlioTyyppi(static_cast<uint8_t>(Value));
}

// ---- first show

void TSijForm::IkkunatMenuNaytettava(TObject* Sender) {
  auto* menu = dynamic_cast<TVakriMainMenu*>(Sender);
  if (!menu) return;
  // The menu receives the kind's position, the name as text and the indices of the period and
  // object. The name is looked up with bounds checks because nothing may be chosen.
  const int i = NimiCombo->ItemIndex();
  const QString nimi = i >= 0 && i < NimiCombo->Items()->Count() ? NimiCombo->Items()->Strings(i) : QString();
  menu->SetNaytettava(LajiCombo->ItemIndex(), nimi, OlioIdx(SelectedJakso()),
                      OlioIdx(FSijoittelu ? FSijoittelu->Naytettava() : nullptr));
}

void TSijForm::Naytetaan() {
  // The window switched to or opened from here shows what this one shows.
  if (IkkunatMenu()) IkkunatMenu()->OnBeforeIkkunatChange = [this](TObject* S) { IkkunatMenuNaytettava(S); };
  UusiMenu()->OnBeforeIkkunatNew = [this](TObject* S) { IkkunatMenuNaytettava(S); };
  if (IkkunatMenu()) IkkunatMenu()->OnAfterIkkunatChange = [this](TObject* S) { SuljeIkkuna(S); };
  ChangeMiniRuutuState(!IsMiniRuutuOpen());
  UusiMenu()->OnAvaaPienoisJarj = [this](TForm*& Formi, TJakso*& Jakso, TPalkki*& Palkki, bool& Kaavio) {
    UusiMenuAvaaPienoisJarj(Formi, Jakso, Palkki, Kaavio);
  };
  // Runs once, at the first showing that has a school. The flag is raised before the call, so a
  // showing caused by the setup itself does not start it again.
  if (!FAlustettu && FKoulu) {
    FAlustettu = true;
    EnsiNaytto();
  }
  // Every showing starts F6 on the first printout again.
  AsetaTulostePikanappain(nullptr);
}

void TSijForm::EnsiNaytto() {
  MenuResVari->SetEnabled(Sallittu(13));
  VakriPaallekkaisyydet->SetEnabled(Sallittu(13));
  // The group-naming choices (F4 steps through them).
  ActionList1 = new TActionList(this);
  MuutaNimiFormat = new TAction(this);
  MuutaNimiFormat->SetActionList(ActionList1);
  MuutaNimiFormat->SetShortCut(::ShortCut(VK_F4, {}));
  // The naming choices are read by the drawing, so a change needs a redraw of the grid and the bar
  // list. The handler checks both because it is installed before they are created.
  LisaaRyhmaNimiMenu(FKoulu, Nayta, MuutaNimiFormat, [this](TObject*) {
    if (FSijoittelu) FSijoittelu->PaivitaRuutu(false);
    if (FPalkkiLista) FPalkkiLista->Invalidate();
  });
  // The lower panel's splitter, as thin as a left one (the layer keeps a
  // splitter's height when it turns horizontal).
  FSplitter = new TSplitter(this);
  FSplitter->SetAlign(alBottom);
  FSplitter->SetHeight(3);
  FSplitter->SetTop(AlaPanel->Top() - 1);
  FSplitter->SetParent(this);
  FSplitter->OnMoved = [this](TObject*) { Resize(); };
  // Placed before the controls below are created, as they take their starting values from the
  // marks in the menus.
  LueMenuAsetukset();
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  FJaksoVal = new TJaksoValintaCtrl(this);
  FJaksoVal->SetParent(YlaPanel);
  FJaksoVal->SetWidth(std::min(FJaksoVal->Width(), ScaleByDpi(350)));
  FJaksoVal->SetLeft(YlaPanel->Width() - FJaksoVal->Width() - ScaleByDpi(4));
  FJaksoVal->SetTop(ScaleByDpi(3));
  FJaksoVal->SetAnchors(TAnchors{akTop, akRight});
  FJaksoVal->OnEdellinenClick = [this](TObject* S) { JaksoValSelaa(S); };
  FJaksoVal->OnSeuraavaClick = [this](TObject* S) { JaksoValSelaa(S); };
  FJaksoVal->OnValintaClick = [this](TObject* S) { JaksoValValitse(S); };
  FJaksoVal->OnKalenteriEtsiClick = [this](TObject* S) { ValitseKalenterista(S); };
  FJaksoVal->SetKoulu(FKoulu);
  FJaksoVal->SetNaytaKalenteri(true);
  FJaksoVal->SetPiilotaMuutKoulut(PiilotaMuutKoulut->Checked());

  FSijoittelu = new TSijCtrl(this);
  FSijoittelu->SetParent(GridTausta);
  // Not client-aligned: Init leaves room for the day and lesson headers
  // and anchors the grid between them.
  FSijoittelu->SetBounds(0, 0, GridTausta->ClientWidth(), GridTausta->ClientHeight());
  FSijoittelu->SetKoulu(FKoulu);
  // Init comes after parent, bounds and school have been set.
  FSijoittelu->Init();
  // Right 13 decides whether placements can be stretched in the grid; the list clicks and the
  // placing code test the same right on their own.
  FSijoittelu->ResizeEnabled = Sallittu(13);
  FSijoittelu->OnClick = [this](TObject* S) { SijoitteluClick(S); };
  FSijoittelu->OnResizeSijoitus = [this](TCustomSijoitusOlio* O, int32_t P, int32_t A, int32_t K,
                                         const QByteArray& B) { SijoitusResize(O, P, A, K, B); };
  FSijoittelu->OnMouseDownMove = [this](TObject* S) { SijoitteluMouseDownMove(S); };
  FSijoittelu->OnBeforeMouseDown = [this](TObject* S) { SijoitteluBeforeMouseDown(S); };
  FSijoittelu->OnKeyDown = [this](TObject* S, TVirtualKey& Key, TShiftState Shift) { SijoitteluKeyDown(S, Key, Shift); };
  FSijoittelu->OnPopup = [this](TObject* S) { SijoitteluPopup(S); };
  FSijoittelu->OnNaytaPaallekkaisyydet = [this](TObject*) {
    IlmoitaPaallekkaisPalkki(FSijoittelu->PaallekkaisPalkki());
  };
  // From here the grid copies the state of the view menu item by item. PiilotaTuntikaavio is the
  // one with the opposite sense: a mark there means that the chart is not shown.
  FSijoittelu->SetSijoitteluMoodi(smSijoittamatta);
  FSijoittelu->NaytaOpe = NaytaOpe->Checked();
  FSijoittelu->NaytaHne = NaytaHuone->Checked();
  FSijoittelu->NaytaLk = NaytaLk->Checked();
  FSijoittelu->NaytaHlo = NaytaHenkilot->Checked();
  FSijoittelu->NaytaMuuRes = NaytaMuuRes->Checked();
  FSijoittelu->NaytaVainOma = VainOma->Checked();
  FSijoittelu->NaytaJarjNro = NaytaJarjNro->Checked();
  FSijoittelu->NaytaMahdollisuudet = Mahdollisuudet->Checked();
  FSijoittelu->NaytaMahdollisuudetTop = MahdollisuudetTop->Checked();
  FSijoittelu->NaytaMahdollisuudetVainValittu = MahdollisuudetVainValittu->Checked();
  FSijoittelu->SetNaytaSijMahdollisuudet(SijMahdollisuudet->Checked());
  FSijoittelu->NaytaTayttoaste = Tayttoaste->Checked();
  FSijoittelu->PiilotaMuutJJarj = PiilotaMuutJJarj->Checked();
  FSijoittelu->NaytaValitunPaallekkaisyydet = NaytaPaallekkaisyydet->Checked();
  FSijoittelu->PiilotaMuutKoulut = PiilotaMuutKoulut->Checked();
  FSijoittelu->SetNaytaTuntikaavio(!PiilotaTuntikaavio->Checked());

  // May be null. PaivitaGridTabit then picks the school's default template or the first one, and
  // passes the result on to the grid and the period chooser.
  FGrid = FKoulu->CurrentGrid();
  PaivitaGridTabit();
  AsetaSijMoodi();

  FInfoArea = new TInfoCtrl(this);
  FInfoArea->SetParent(InfoPanel);
  FInfoArea->SetAlign(alClient);
  FInfoArea->OnInfoResize = [this](TObject*) { PaivitaInfoPaneeli(); };
  FSijInfoPanel = std::make_unique<TSijoitteluInfoPanel>();
  FSijInfoPanel->SetCaption(LocText(9311, QStringLiteral("Sijoittelun yhteenveto")));
  FSijInfoPanel->SetKoulu(FKoulu);
  FInfoArea->CreateInfoArea(QStringLiteral("SijInfo"));
  FInfoArea->InfoArea(0)->SetPanel(FSijInfoPanel.get());
  FInfoArea->SetEditablePanels(false);
  FInfoArea->ReKalusta();

  // A period asked for by the opener is kept; otherwise the school's current one is taken. It is
  // held as an index and looked up when it is used below.
  if (FNaytettavaJakso == 0) FNaytettavaJakso = OlioIdx(FKoulu->CurrentJakso());
  LuoPalkkiLista();
  SidoPalkkiKomennot();
  LuoVarausListat();
  KytkeHiiri();
  // Comes after the lists have been created, because changing the period clears and refills them.
  VaihdaJaksoKaikille(dynamic_cast<TJakso*>(FKoulu->FindOlio(FNaytettavaJakso, vakrityyppi::Jakso)));
  // The period change above may have left a remembered class; the first filling of the name
  // chooser should not be led by it.
  FNaytettavaLuokka = nullptr;
  SijTabiChange(this);

  LajiCombo->SetItemIndex(0);
  // Opens on the first kind that has objects. A school without classes but with teachers starts on
  // row 1; if every kind is empty, row 0 stays chosen.
  for (int i = 0; i < static_cast<int>(std::size(SijLajit)); ++i)
    if (TSafeTList* l = LajinOliot(i); l && l->Count() > 0) {
      LajiCombo->SetItemIndex(i);
      break;
    }
  TaytaNimiCombo(nullptr, false);
  ChangeMiniRuutuState(!IsMiniRuutuOpen());
  // Placements named by the opener are selected last, when the grid already has its object and
  // period.
  if (!FValitutOliot.isEmpty()) FSijoittelu->SetValitutOliot(FValitutOliot, true);
  if (FPalkkiLista->CanFocus()) FPalkkiLista->SetFocus();
  KeepWindowsAboveForm(FindMiniForm());
  NimiPanel->SetWidth(NimiPaneelinLeveys());
  SidoPopupTapahtumat();
}

void TSijForm::Resize() {
  TVakriIkkuna::Resize();
  // The grid is redrawn only for a visible window that already has one; layout changes during
  // construction come here too.
  if (Visible() && FSijoittelu) FSijoittelu->PaivitaRuutu(false);
}

void TSijForm::LuoPalkkiLista() {
  FPalkkiLista = new TCustomPalkkiLista(this);
  FPalkkiLista->SetParent(SijTabi);
  FPalkkiLista->SetAlign(alClient);
  FPalkkiLista->SetKoulu(FKoulu);
  // The list has its parent and school by the time Init runs, as with the grid.
  FPalkkiLista->Init();
  FPalkkiLista->OnSelect = [this](TObject* S) { PalkkiListaClick(S); };
  // Keys pressed in the list go to the same handler as keys pressed in the grid, so Esc cancels
  // placing wherever the focus is.
  FPalkkiLista->OnRyhKeyDown = [this](TObject* S, TVirtualKey& Key, TShiftState Shift) {
    SijoitteluKeyDown(S, Key, Shift);
  };
  FPalkkiLista->OnSiirryJaksoonClick = [this](TObject* S) {
    if (auto* j = dynamic_cast<TJakso*>(S)) {
      VaihdaJakso(j);
      VaihdaJaksoKaikille(j);
    }
  };
  FPalkkiLista->OnSijoitaPositioonClick = [this](TObject* S) { PopupSijoitaPositioonClick(S); };
  FPalkkiLista->SetSijoitusGrid(FGrid);
  FPalkkiLista->SetSijoitteluMoodi(true);
  FPalkkiLista->SetKestoMode(ValittuKestoMoodi());
  FPalkkiLista->SetDragDropTila(dragNone);
  ValmisteleSijLista(FPalkkiLista);
}

// Common to the three lists: sort arrows in the header, and the tab's
// hint gives way over the list.
void TSijForm::ValmisteleSijLista(TCustomPalkkiLista* Lista) {
  Lista->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    if (!SijTabi->Hint().isEmpty()) SijTabi->SetHint(QString());
  };
  if (THeaderControl* h = Lista->Header()) h->SetImages(CreateSortImageList(Lista));
}

void TSijForm::LuoVarausListat() {
  FVarausLista = new TVarausLista(this);
  FVarausLista->SetParent(SijTabi);
  FVarausLista->SetAlign(alClient);
  FVarausLista->SetKoulu(FKoulu);
  FVarausLista->OnSelect = [this](TObject* S) { VarausListaClick(S); };
  FVarausLista->OnRyhKeyDown = [this](TObject* S, TVirtualKey& Key, TShiftState Shift) {
    SijoitteluKeyDown(S, Key, Shift);
  };
  ValmisteleSijLista(FVarausLista);
  FVarausLista->CreateSarakkeet(nullptr);
  FVarausLista->PaivitaLista();
  // Both lists made here start hidden; SijTabiChange later shows the one that belongs to the
  // chosen tab.
  FVarausLista->SetVisible(false);
  FTyhjatResLista = new TTyhjatResLista(this);
  FTyhjatResLista->SetParent(SijTabi);
  FTyhjatResLista->SetAlign(alClient);
  FTyhjatResLista->SetKoulu(FKoulu);
  FTyhjatResLista->Init();
  FTyhjatResLista->OnSelect = [this](TObject* S) { TyhjatResListaClick(S); };
  FTyhjatResLista->OnHaeTyhjatClick = [this](TObject*) {
    // The type may also be chosen in the list itself. It is copied to the window first, since the
    // query is made from FTyhjatResTyyppi.
    SetTyhjatResTyyppi(FTyhjatResLista->OlioTyyppi());
    TaytaTyhjatResLista();
  };
  // "Tulosta valitut..." of the list prints its chosen rows.
  FTyhjatResLista->OnTulostaTyhjatRes = [this](TObject* S) { TulostaTyhjatResClick(S); };
  ValmisteleSijLista(FTyhjatResLista);
  FTyhjatResLista->SetVisible(false);
  SetTyhjatResTyyppi(2);
}

// ---- kinds, objects, mini windows

int TSijForm::LajiTyypista(int32_t Tyyppi) {
  // The reverse of the kind table: Huone gives 2. A type the chooser does not offer gives -1, and
  // OpenFromMini then leaves the kind unchanged.
  for (int i = 0; i < static_cast<int>(std::size(SijLajit)); ++i)
    if (SijLajit[i].Tyyppi == Tyyppi) return i;
  return -1;
}

TSafeTList* TSijForm::LajinOliot(int Laji) const {
  if (!FKoulu) return nullptr;
  // -1 stands for the kind now in the chooser. If nothing is chosen there either, the value stays
  // -1 and the default branch returns null.
  if (Laji == -1) Laji = LajiCombo->ItemIndex();
  switch (Laji) {
    case 0: return FKoulu->Luokat();
    case 1: return FKoulu->Opettajat();
    case 2: return FKoulu->Huoneet();
    case 3: return FKoulu->Henkilokunta();
    case 4: return FKoulu->MuutResurssit();
    case 5: return FKoulu->Oppilaat();
    default: return nullptr;
  }
}

TJakso* TSijForm::SelectedJakso() const { return FSijoittelu ? FSijoittelu->Jakso() : nullptr; }

// ---- the name chooser

void TSijForm::LajiComboClick(TObject*) { TaytaNimiCombo(nullptr, false); }

void TSijForm::TaytaNimiCombo(TVakriBaseClass* Olio, bool Nollaa) {
  // Refills the names row by row and then decides which one is chosen. Nollaa drops the present
  // choice first, so that Olio or another candidate gets its turn; without it a choice that is
  // still valid is kept.
  if (Nollaa) {
    NimiCombo->SetItemIndex(-1);
    FNaytettavaLuokka = nullptr;
  }
  if (FNaytettavaTyyppi >= 0 && FNaytettavaTyyppi < LajiCombo->Items()->Count()) {
    // A row number chosen under one kind means nothing under another, so the choice is dropped
    // when the kind changes.
    if (LajiCombo->ItemIndex() != FNaytettavaTyyppi) NimiCombo->SetItemIndex(-1);
    LajiCombo->SetItemIndex(FNaytettavaTyyppi);
  }
  FNaytettavaTyyppi = -1;
  // The requested kind and text are used once and emptied, so that a later refill does not jump
  // back to them.
  const QString haettava = FNaytettavaTxt;
  FNaytettavaTxt.clear();
  TSafeTList* oliot = LajinOliot(LajiCombo->ItemIndex());
  const int n = oliot ? oliot->Count() : 0;
  TStrings* items = NimiCombo->Items();
  int valittu = NimiCombo->ItemIndex();
  int ehdokas = -1;
  for (int i = 0; i < n; ++i) {
    TVakriBaseClass* o = VakriOlio(oliot->Items(i));
    const QString c = o->LongCaption();
    // Rows whose text has not changed are left alone, and with them the choice. If B is chosen in
    // A, B, C and the new names are A, C, D, row 1 gets another text and valittu becomes -1, so
    // the candidate below decides.
    if (i < items->Count()) {
      if (items->Strings(i) != c) {
        if (i == valittu) valittu = -1;
        items->SetStrings(i, c);
      }
    } else {
      items->Add(c);
    }
    // The first match is final. The requested text goes before Olio, and Olio before the
    // remembered class; later sources are not consulted when an earlier one is given but finds
    // nothing.
    if (ehdokas >= 0) continue;
    if (!haettava.isEmpty()) {
      if (c == haettava) ehdokas = i;
    } else if (Olio) {
      if (o == Olio) ehdokas = i;
    } else if (FNaytettavaLuokka) {
      auto* opp = dynamic_cast<TResurssi*>(o);
      // In the class list this finds the class itself, in the student list the first student whose
      // main group it is.
      if (o == FNaytettavaLuokka || (opp && o->Tyyppi() == vakrityyppi::Oppilas && opp->MainRyhma() == FNaytettavaLuokka))
        ehdokas = i;
    }
  }
  while (items->Count() > n) items->Delete(items->Count() - 1);
  if (ehdokas < 0) ehdokas = 0;
  // A kind without objects empties the chooser, the bar list and the grid's object, and does not
  // go on to NimiComboClick.
  if (n == 0) {
    NimiCombo->SetItemIndex(-1);
    if (FPalkkiLista) FPalkkiLista->Clear(0);
    if (FSijoittelu) FSijoittelu->SetNaytettava(nullptr);
    PaivitaListat(nullptr);
    return;
  }
  // A choice that survived the refill wins over the candidate. This is why OpenFromMini, which has
  // to show a given object, passes true for Nollaa.
  if (valittu < 0 || valittu >= n || NimiCombo->ItemIndex() < 0) NimiCombo->SetItemIndex(ehdokas);
  NimiComboClick(nullptr);
}

void TSijForm::NimiComboClick(TObject* Sender) {
  TVakriBaseClass* o = ValittuNimiOlio();
  if (!FSijoittelu) return;
  // Choosing the same object again only refreshes the view, so a bar taken for placing stays
  // taken. For another object placing is cancelled first, while the grid still has the old one.
  if (o && o == FSijoittelu->Naytettava()) {
    FSijoittelu->PaivitaRuutu(false);
    PaivitaInfoPaneeli();
  } else {
    KeskeytaSijoitus();
    FSijoittelu->SetNaytettava(o);
    if (FJaksoVal) FJaksoVal->SetNaytettava(o);
    // The class is remembered so that a switch between classes and students stays within it: after
    // class 7A the student list opens on the first student of 7A. Any other kind of object forgets
    // it.
    if (o && o->Tyyppi() == vakrityyppi::Luokka)
      FNaytettavaLuokka = o;
    else if (auto* r = dynamic_cast<TResurssi*>(o); r && o->Tyyppi() == vakrityyppi::Oppilas)
      FNaytettavaLuokka = r->MainRyhma();
    else
      FNaytettavaLuokka = nullptr;
    PaivitaListat(this);
  }
  // Focus moves to the bar list only after the buttons. While the user browses in the chooser
  // itself, it keeps the focus.
  if ((Sender == Hae || Sender == Edellinen || Sender == Seuraava) && FPalkkiLista && FPalkkiLista->CanFocus())
    FPalkkiLista->SetFocus();
}

void TSijForm::EdellinenClick(TObject* Sender) {
  const int n = NimiCombo->Items()->Count();
  if (n < 2) return;
  const int i = NimiCombo->ItemIndex();
  // Goes round at the ends: of five names, position 0 and "nothing chosen" (-1) both lead to 4.
  // SeuraavaClick likewise goes to 0 from 4 and from -1.
  NimiCombo->SetItemIndex(i <= 0 ? n - 1 : i - 1);
  NimiComboClick(Sender);
}

void TSijForm::SeuraavaClick(TObject* Sender) {
  const int n = NimiCombo->Items()->Count();
  if (n < 2) return;
  const int i = NimiCombo->ItemIndex();
  NimiCombo->SetItemIndex(i < 0 || i >= n - 1 ? 0 : i + 1);
  NimiComboClick(Sender);
}

void TSijForm::OpenFromMini(TVakriBaseClass* Avattava) {
  if (!Avattava) return;
  const int laji = LajiTyypista(Avattava->Tyyppi());
  if (laji >= 0) LajiCombo->SetItemIndex(laji);
  // The object is found by pointer among the names, with the old choice dropped first so that it
  // cannot win.
  TaytaNimiCombo(Avattava, true);
  PaivitaListat(this);
}

// ---- lists and queries

void TSijForm::VapautaHaku(TVakriHaku*& Haku) {
  // The pointer is emptied even when there is no engine to give the query back to, so the caller
  // is never left with a stale one.
  if (Haku && VakriHakija()) VakriHakija()->FreeHaku(this, Haku);
  Haku = nullptr;
}

void TSijForm::PaivitaListat(TObject* Sender) {
  // The queries come first because the lists are filled from their results. Just the list of the
  // visible tab is filled; the others are brought up to date when their tab is chosen.
  PaivitaHaut();
  const int tab = SijTabi->TabIndex();
  if (tab == 3)
    PaivitaVarausLista();
  else if (tab == 4)
    TaytaTyhjatResLista();
  else
    TaytaPalkkiLista();
  if (FSijoittelu) FSijoittelu->PaivitaRuutu(Sender == nullptr);
  PaivitaInfoPaneeli();
}

void TSijForm::PaivitaInfoPaneeli() {
  if (!FInfoArea || !FSijoittelu || !FSijInfoPanel) return;
  if (InfoPanel->Visible()) {
    FSijInfoPanel->SetKoulu(FKoulu);
    FSijInfoPanel->SetKohde(FSijoittelu->Naytettava());
    FSijInfoPanel->SetJakso(SelectedJakso());
    // The chains are collected here and read during the repaint that follows.
    std::unique_ptr<TSafeTList> ketjut = FSijoittelu->GetKaikkiSijOliot(true);
    FSijInfoPanel->SetSijoitukset(ketjut.get());
    FInfoArea->RePaintInfot(true);
    // The grid frees its chains whenever it rebuilds: the summary keeps
    // what it read of them, not pointers to them.
    FSijInfoPanel->IrrotaSijoitukset();
  } else {
    // A hidden panel is given nulls, so it does not hold on to an object or a period that may
    // disappear before it is shown again.
    FSijInfoPanel->SetSijoitukset(nullptr);
    FSijInfoPanel->SetKohde(nullptr);
    FSijInfoPanel->SetJakso(nullptr);
  }
}

void TSijForm::PaivitaHaut() {
  if (!FSijoittelu || !FSijoittelu->Naytettava()) return;
  // Tabs 0, 3 and 4 use this mode. A school with a single period and no division into periods uses
  // smJaksottamatta whatever the tab is.
  TVakriSijoitteluMoodi moodi = smSijoittamatta;
  const int tab = SijTabi->TabIndex();
  if (tab == 1) moodi = smSijoittamattaAll;
  if (tab == 2) moodi = smJaksottamatta;
  if (FKoulu->IsVain1Jakso() && !FKoulu->IsJaksotettu()) moodi = smJaksottamatta;
  FSijoittelu->SetSijoitteluMoodi(moodi);
  TVakriHakija* h = VakriHakija();
  TSijVaikeusHaku* haku =
      h ? h->AddSijVaikeusHaku(this, FKoulu, OlioIdx(FSijoittelu->Naytettava()), OlioIdx(FGrid),
                               OlioIdx(SelectedJakso()), moodi, FSijoittelu->NaytaTayttoaste,
                               !PiilotaMuutJJarj->Checked())
        : nullptr;
  // The engine can answer with the very query the window already holds. The second request is then
  // given back and the held pointer stays in use; otherwise the old query is released and the new
  // one takes its place.
  if (haku && haku == FSijoitettavatHaku) {
    h->FreeHaku(this, haku);
  } else {
    // VapautaHaku takes a reference to a base-class pointer, which the derived-type field cannot
    // bind to. Hence the local copy, and the separate assignment to the field.
    TVakriHaku* vanha = FSijoitettavatHaku;
    VapautaHaku(vanha);
    FSijoitettavatHaku = haku;
  }
  if (FPalkkiLista) FPalkkiLista->SetVapaitaTunteja(FSijoitettavatHaku ? FSijoitettavatHaku->VapaitaTunteja() : 0);
  // The reservation tab shows a teacher's work-time types against the
  // teacher's realised workload.
  TVakriBaseClass* kohde = FSijoittelu->Naytettava();
  if (h && SijTabi->TabIndex() == 3 && kohde->Tyyppi() == vakrityyppi::Opettaja &&
      FKoulu->IsTALajitToimintoKaytossa()) {
    if (TJaksoJarj* jj = FKoulu->DefaultJaksoJarjLaskennassa(true)) {
      const TPvmArray& paivat = jj->KaikkiPaivat();
      // Handled like the query above: the same object returned means giving back one request, and
      // a different one replaces the old.
      TOpettajanTyomaaratHaku* uusi =
          h->AddOpettajanTyomaaratHaku(this, FKoulu, OlioIdx(kohde), PvmArrayToRaw(paivat), nullptr, 0);
      if (uusi && uusi == FTyomaaratHaku) {
        h->FreeHaku(this, uusi);
      } else {
        TVakriHaku* vanha = FTyomaaratHaku;
        VapautaHaku(vanha);
        FTyomaaratHaku = uusi;
      }
      if (FTyomaaratHaku) {
        // Other schools' work is added before the totals are counted, so that it is included in
        // them.
        if (FTyomaaratHaku->HuomioiMuutKoulut()) FTyomaaratHaku->AddToistenKoulujenHaut(kohde, paivat);
        FTyomaaratHaku->PaivitaToteutuneetYhteensa();
      }
    }
  } else {
    // Away from the reservation tab, or when the object is not a teacher, the workload query is
    // given up.
    TVakriHaku* vanha = FTyomaaratHaku;
    VapautaHaku(vanha);
    FTyomaaratHaku = nullptr;
  }
}

void TSijForm::AsetaListojenJakso(TJakso* Jakso) {
  if (FPalkkiLista) {
    FPalkkiLista->SetSelectedJJarj(FJaksoJarj);
    FPalkkiLista->SetSijoitusJakso(Jakso);
    // In the mode for bars without a period the list gets no selected period, though it still
    // knows the period they would be placed in. Otherwise the rows are cleared when the period
    // changes, so bars of two periods never stand side by side.
    if (FSijoittelu && FSijoittelu->SijoitteluMoodi() == smJaksottamatta) {
      FPalkkiLista->SetSelectedJakso(nullptr);
    } else if (FPalkkiLista->SelectedJakso() != Jakso) {
      FPalkkiLista->Clear(0);
      FPalkkiLista->SetSelectedJakso(Jakso);
    }
  }
  if (FTyhjatResLista) {
    FTyhjatResLista->SetSelectedJJarj(FJaksoJarj);
    if (FTyhjatResLista->SelectedJakso() != Jakso) {
      FTyhjatResLista->Clear(0);
      FTyhjatResLista->SetSelectedJakso(Jakso);
    }
  }
}

void TSijForm::TaytaPalkkiLista() {
  if (!FPalkkiLista) return;
  // The indexing object is taken away while the rows change and is set again at the end according
  // to the shown object.
  FPalkkiLista->SetIndexLuokka(nullptr);
  FPalkkiLista->SetIndexMuuResurssi(nullptr);
  FPalkkiLista->SetSijoitusGrid(FSijoittelu ? FSijoittelu->Grid() : nullptr);
  AsetaListojenJakso(SelectedJakso());
  TVakriBaseClass* kohde = FSijoittelu ? FSijoittelu->Naytettava() : nullptr;
  // Without an object, a period or a query there is nothing to list, and the old rows are removed.
  if (!kohde || !SelectedJakso() || !FSijoitettavatHaku) {
    FPalkkiLista->Clear(0);
    return;
  }
  int rivi = 0;
  TSafeTList* tulokset = FSijoitettavatHaku->Tulokset();
  for (int i = 0; tulokset && i < tulokset->Count(); ++i) {
    // Results are cast with a check, and rows without an original bar are skipped. So is a bar
    // that belongs to a tray but has no period.
    auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(tulokset->Items(i)));
    TPalkki* p = k ? k->OrigPalkki() : nullptr;
    if (!p || (p->Tarjotin() && !p->Jakso())) continue;
    FPalkkiLista->AddOlio(k, rivi++);
  }
  // Rows are written over from the start, so any left from a longer list go here. If 12 rows
  // shrink to 9, rivi is 9 and the last three are dropped.
  FPalkkiLista->Clear(rivi);
  if (kohde->Tyyppi() == vakrityyppi::Luokka)
    FPalkkiLista->SetIndexLuokka(static_cast<TRyhma*>(kohde));
  else
    FPalkkiLista->SetIndexMuuResurssi(dynamic_cast<TResurssi*>(kohde));
}

void TSijForm::TaytaTyhjatResLista() {
  if (!FTyhjatResLista || !FSijoittelu || !FSijoittelu->Naytettava() || !SelectedJakso()) return;
  FTyhjatResLista->SetIndexLuokka(nullptr);
  FTyhjatResLista->SetIndexMuuResurssi(nullptr);
  // The buttons are set from the type and not just by their clicks, because the list and
  // HandleAfterChange can also lead here.
  OpePuuttuu->SetDown(FTyhjatResTyyppi == 2);
  HnePuuttuu->SetDown(FTyhjatResTyyppi == 3);
  OpeHnePuuttuu->SetDown(FTyhjatResTyyppi != 2 && FTyhjatResTyyppi != 3);
  AsetaListojenJakso(SelectedJakso());
  TVakriHakija* h = VakriHakija();
  TSijTyhjatResHaku* haku =
      h ? h->AddSijoitusIlmanResHaku(this, FKoulu, static_cast<int32_t>(FTyhjatResTyyppi), OlioIdx(SelectedJakso()))
        : nullptr;
  // The same exchange as in PaivitaHaut: an identical query is given back once, a different one
  // replaces the old.
  if (haku && haku == FTyhjatResHaku) {
    h->FreeHaku(this, haku);
  } else {
    TVakriHaku* vanha = FTyhjatResHaku;
    VapautaHaku(vanha);
    FTyhjatResHaku = haku;
  }
  int rivi = 0;
  TSafeTList* tulokset = FTyhjatResHaku ? FTyhjatResHaku->Tulokset() : nullptr;
  for (int i = 0; tulokset && i < tulokset->Count(); ++i)
    FTyhjatResLista->AddOlio(static_cast<TObject*>(tulokset->Items(i)), rivi++);
  FTyhjatResLista->Clear(rivi);
  TVakriBaseClass* kohde = FSijoittelu->Naytettava();
  if (kohde->Tyyppi() == vakrityyppi::Luokka)
    FTyhjatResLista->SetIndexLuokka(static_cast<TRyhma*>(kohde));
  else
    FTyhjatResLista->SetIndexMuuResurssi(dynamic_cast<TResurssi*>(kohde));
}

void TSijForm::PaivitaVarausLista() {
  if (!FVarausLista || SijTabi->TabIndex() != 3) return;
  // The list is told which object is shown before it is refilled. On other tabs this is skipped,
  // since choosing the tab refills it.
  FVarausLista->SetSelectedAliOlio(FSijoittelu ? FSijoittelu->Naytettava() : nullptr);
  FVarausLista->PaivitaLista();
}

void TSijForm::SijTabiChanging(TObject*, bool& AllowChange) {
  // A bar or reservation taken from a list must not follow to another tab, so placing is cancelled
  // before the lists lose their selection.
  if ((FPalkkiLista && FPalkkiLista->SelectedOlio()) || (FVarausLista && FVarausLista->SelectedOlio()))
    KeskeytaSijoitus();
  for (TCustomPalkkiLista* l : {static_cast<TCustomPalkkiLista*>(FPalkkiLista), static_cast<TCustomPalkkiLista*>(FVarausLista),
                                static_cast<TCustomPalkkiLista*>(FTyhjatResLista)})
    if (l) l->SetSelectedOlio(nullptr);
  // The tab stays put while the grid has no period.
  AllowChange = SelectedJakso() != nullptr;
}

void TSijForm::SijTabiChange(TObject*) {
  // The bar list is created before the other two, and its absence marks the time before the first
  // showing. Once the setup is complete, all three exist.
  if (!FPalkkiLista) return;
  const int tab = SijTabi->TabIndex();
  FPalkkiLista->SetVisible(tab <= 2);
  FVarausLista->SetVisible(tab == 3);
  FTyhjatResLista->SetVisible(tab == 4);
  if (tab == 4 && !ResPuuttuuPanel->Visible()) {
    // Left of the info panel and its splitter.
    ResPuuttuuPanel->SetLeft(0);
    ResPuuttuuPanel->SetVisible(true);
  } else if (tab != 4) {
    ResPuuttuuPanel->SetVisible(false);
  }
  if (tab == 4) ShowHideInfoPaneeliClick(this);
  if (FSijoittelu) {
    // On tabs 3 and 4 the grid is in its reservation state. The line below gives it the list to
    // place from: the bars on tabs 0 to 2, the reservations on tab 3 and none on tab 4.
    FSijoittelu->VaraustenSijoitus = tab >= 3;
    FSijoittelu->SetSijoitettavatLista(tab <= 2 ? static_cast<TCustomPalkkiLista*>(FPalkkiLista)
                                                : (tab == 3 ? static_cast<TCustomPalkkiLista*>(FVarausLista) : nullptr));
  }
  PaivitaListat(this);
}

void TSijForm::SijTabiMouseMove(TObject*, TShiftState, int X, int Y) {
  QString vihje;
  switch (SijTabi->IndexOfTabAt(X, Y)) {
    case 0: vihje = LocText(3157, QStringLiteral("Valitun luokan sijoittamattomat tunnit")); break;
    case 1: vihje = LocText(3156, QStringLiteral("Kaikkien luokkien sijoittamattomat tunnit")); break;
    case 2: vihje = LocText(3155, QStringLiteral("Valitun luokan jaksottamattomat tunnit")); break;
    case 4:
      vihje = LocText(3143, QStringLiteral("Sijoitetut tunnit, joiden huone/opettaja -tietoja täyttämättä"));
      break;
    // The reservation tab and the empty area beside the tabs have no hint, so an earlier one is
    // cleared.
    default: break;
  }
  // Acts only when the text changes. Moving the mouse within one tab would otherwise cancel its
  // hint again and again.
  if (vihje != SijTabi->Hint()) {
    Application->CancelHint();
    SijTabi->SetHint(vihje);
  }
}

// ---- grid templates and periods

void TSijForm::PaivitaGridTabit() {
  FSijGridit->Clear();
  TSafeTList* gridit = FKoulu ? FKoulu->SijGrids() : nullptr;
  std::vector<TSijGrid*> v;
  for (int i = 0; gridit && i < gridit->Count(); ++i) v.push_back(VakriOlioAs<TSijGrid>(gridit, i));
  // Sorted by the Finnish sort key; being a stable sort, it keeps templates with equal captions in
  // the school's order. The sorted list goes to FSijGridit, so a tab's index finds its template
  // there.
  std::stable_sort(v.begin(), v.end(),
                   [](TSijGrid* a, TSijGrid* b) { return CompareSortKeyFi(a->Caption(), b->Caption()) < 0; });
  for (TSijGrid* g : v) FSijGridit->Add(VakriItem(g));
  TStrings* tabs = GridTab->Tabs();
  // Tabs appear from two templates up. Existing ones are renamed in place and surplus ones deleted
  // from the end; with one template or none the tabs are removed.
  if (v.size() > 1) {
    for (size_t i = 0; i < v.size(); ++i)
      if (static_cast<int>(i) < tabs->Count())
        tabs->SetStrings(static_cast<int>(i), v[i]->Caption());
      else
        tabs->Add(v[i]->Caption());
    while (tabs->Count() > static_cast<int>(v.size())) tabs->Delete(tabs->Count() - 1);
  } else {
    tabs->Clear();
  }
  GridTausta->SetVisible(!v.empty());
  // Fills in a template only when none is chosen. The school's default goes before the first in
  // sorted order.
  if (!FGrid && !v.empty()) FGrid = FKoulu->DefaultGrid() ? FKoulu->DefaultGrid() : v.front();
  const auto it = std::find(v.begin(), v.end(), FGrid);
  if (it != v.end() && v.size() > 1) GridTab->SetTabIndex(static_cast<int>(it - v.begin()));
  // The grid and the period chooser are given the template last, when FGrid has settled.
  if (FSijoittelu) FSijoittelu->SetGrid(FGrid);
  if (FJaksoVal) FJaksoVal->SetGrid(FGrid);
}

void TSijForm::AsetaSijMoodi() {
  if (!FGrid || !FSijoittelu) return;
  // The template decides between minutes and lessons. The menu item stands for lesson precision,
  // so its mark is the opposite of this value.
  const bool minuutit = FGrid->CurrentMinuutitOletuksena();
  FSijoittelu->SetSijMoodi(minuutit ? smMinuutti : smOppitunti);
  SijoitusMoodi->SetChecked(!minuutit);
  for (TMenuItem* m : Tarkkuudet)
    if (m->Checked()) FSijoittelu->SetSijTarkkuus(static_cast<int32_t>(m->Tag()));
}

void TSijForm::JaksoValSelaa(TObject*) { VaihdaJaksoKaikille(FJaksoVal->Jakso()); }

void TSijForm::JaksoValValitse(TObject*) {
  TJakso* j = FJaksoVal->Jakso();
  // Nothing is done for the period already in use; changing to it would cost a refill of the lists
  // and a cleared highlight.
  if (j != SelectedJakso()) {
    VaihdaJakso(j);
    VaihdaJaksoKaikille(j);
  }
}

void TSijForm::SijoitteluPopup(TObject*) {
  // The placement under the press is selected before the popup opens, because the menu is built
  // for the selected one.
  FSijoittelu->SetSelectedOlio(FSijoittelu->MouseDownSijoitus());
  LukkariPopup->Popup(TMouse::Instance().CursorPos().X, TMouse::Instance().CursorPos().Y);
}

void TSijForm::VaihdaJaksoKaikille(TJakso* UusiJakso) {
  // Goes from the last form to the first, so a form that leaves the list does not make the loop
  // skip another.
  for (int i = Screen->FormCount() - 1; i >= 0; --i) {
    TCustomForm* f = Screen->Forms(i);
    if (auto* sij = dynamic_cast<TSijForm*>(f); sij && sij->FKoulu == FKoulu) {
      // Other placement windows of the same school follow only when VakriSamaJakso is marked, read
      // from the window that started the change. The small-timetable windows follow regardless.
      if (sij == this || VakriSamaJakso->Checked()) sij->VaihdaJakso(UusiJakso);
    } else if (auto* mini = dynamic_cast<TMiniForm*>(f); mini && mini->Koulu() == FKoulu) {
      mini->VaihdaJakso(UusiJakso);
    }
  }
  // A window not yet among the application's forms changes itself.
  if (SelectedJakso() != UusiJakso && FSijoittelu) VaihdaJakso(UusiJakso);
}

void TSijForm::VaihdaJakso(TJakso* UusiJakso) {
  if (!FSijoittelu) return;
  // With no period given, the first one of the present period system is used. Otherwise the system
  // follows from the period, and both end up null if there is neither.
  if (!UusiJakso && FJaksoJarj && FJaksoJarj->Jaksot()->Count() > 0)
    UusiJakso = VakriOlioAs<TJakso>(FJaksoJarj->Jaksot(), 0);
  else
    FJaksoJarj = UusiJakso ? UusiJakso->JaksoJarj() : nullptr;
  // The selections are stored before the lists are cleared for the new period; PalautaValinnat at
  // the end puts back what still applies.
  TallennaValinnat();
  AsetaListojenJakso(UusiJakso);
  if (FJaksoVal) {
    FJaksoVal->SetJJarj(FJaksoJarj);
    FJaksoVal->SetJakso(UusiJakso);
  }
  FSijoittelu->SetJakso(UusiJakso);
  FNaytettavaJakso = OlioIdx(UusiJakso);
  // An editor opened from the grid follows the grid's chosen chain into
  // the new period.
  if (Editori() && UusiJakso) {
    if (TPalkkiKetju* k = FSijoittelu->SelectedOlio()) {
      std::unique_ptr<TSafeTList> palkit = k->JaksoPalkit(UusiJakso, true);
      EditoriJaksoVaihtui(FKoulu, palkit.get(), FSijoittelu, UusiJakso, k->JarjKohde());
    } else {
      EditoriJaksoVaihtui(FKoulu, nullptr, FSijoittelu, UusiJakso, nullptr);
    }
  }
  // Refills the rows for the new period. PalautaValinnat looks for the chosen bar among them, so
  // it has to come later.
  PaivitaListat(this);
  // The placements chosen in the selector's calendar are selected in the
  // new period too.
  if (FJaksoVal && !FJaksoVal->GetValitutOliotBuffer().isEmpty()) ValitseKalenterista(nullptr);
  for (TValitsePalkitDlg* d : {FPoistaMassanaFormi, FLukitseMassanaFormi, FMuokkaaMassanaFormi})
    if (d) d->SetJakso(UusiJakso);
  // The painted span and the grid's selected chains belong to the old period. Emptying the stored
  // copies makes PalautaValinnat restore nothing for them.
  FEdSijKorostus->Clear();
  FEdSijKorostusPva = 0;
  FSijKorostus->Clear();
  FSijKorostusPva = 0;
  FSijValitutKetjutBuf.clear();
  // The bar whose overlaps are shown is kept only if it is also the one chosen in the list. With
  // 120 in both it follows to the new period; if the grid's was 345, it is dropped.
  if (static_cast<int32_t>(FListaValittuIdx) != FSijPaalekkaisIdx) FSijPaalekkaisIdx = 0;
  PalautaValinnat();
}

void TSijForm::IlmoitaPaallekkaisPalkki(TPalkki* Palkki) {
  for (TMiniForm* mini : FindMiniIkkunat(FKoulu)) {
    mini->SetGrid(FGrid);
    // A window that already shows this bar is not given it again.
    if (mini->PaalPalkki() != Palkki) mini->SetPaalPalkki(Palkki);
  }
  if (FJaksoVal) {
    FJaksoVal->SetGrid(FGrid);
    FJaksoVal->SetPaallekkaisPalkki(Palkki);
    FJaksoVal->SetNaytaPaallekkaisyydet(NaytaPaallekkaisyydet->Checked());
  }
}

// ---- pushed changes

void TSijForm::HandleBeforeChange(TObject* Sender) {
  if (!FSijoittelu) return;
  // Only indices are kept over the change, as the objects behind the pointers may be replaced or
  // removed by it. HandleAfterChange looks them up again.
  FGridIdx = OlioIdx(FSijoittelu->Grid());
  FNaytettavaJakso = OlioIdx(FSijoittelu->Jakso());
  FNaytettavaOlio = OlioIdx(FSijoittelu->Naytettava());
  TallennaValinnat();
  for (TCustomPalkkiLista* l : {static_cast<TCustomPalkkiLista*>(FPalkkiLista), static_cast<TCustomPalkkiLista*>(FVarausLista),
                                static_cast<TCustomPalkkiLista*>(FTyhjatResLista)})
    if (l) l->HandleBeforeChange(Sender);
}

void TSijForm::TallennaValinnat() {
  // FOhitaTallennus is raised by HandleAfterChange while it moves away from a removed period.
  // Storing then would read rows and bars that may be gone.
  if (!FPalkkiLista || !FSijoittelu || FOhitaTallennus) return;
  FSelectedVaraus = FVarausLista ? dynamic_cast<TSijoitusTyyppi*>(FVarausLista->SelectedOlio()) : nullptr;
  // 0 means no reservation type, 1 the school's VarattuSijoitus and other values the type's own
  // index. PalautaValinnat decodes the same scheme.
  FSelectedVarausIdx = FSelectedVaraus ? (FSelectedVaraus == FKoulu->VarattuSijoitus() ? 1 : FSelectedVaraus->Idx()) : 0;
  FListaValittuIdx = 0;
  // While a placement is being stretched, the list's choice is not stored. Otherwise the chosen
  // bar's index is taken, or the reservation type's when no bar is chosen.
  if (!FSijoittelu->ResizeKaynnissa()) {
    TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(FPalkkiLista->SelectedOlio());
    if (k && k->OrigPalkki())
      FListaValittuIdx = k->OrigPalkki()->Idx();
    else
      FListaValittuIdx = FSelectedVarausIdx;
  }
  // One number holds either kind: a bar's index, or the reservation mode, which is negative when
  // overlaps are allowed.
  if (TPalkki* p = FSijoittelu->PaallekkaisPalkki())
    FSijPaalekkaisIdx = static_cast<int32_t>(p->Idx());
  else
    FSijPaalekkaisIdx = FSijoittelu->PaallekkaisVaraus();
  // A copy is taken, since the grid's own highlight changes as the window is refreshed.
  FSijKorostus->Kloonaa(FSijoittelu->Korostus());
  FSijKorostusPva = FSijoittelu->KorostusPaiva();
  FSijValitutKetjutBuf = FSijoittelu->GetValitutOliotBuf();
  FSijoittelu->ClearTempVariables();
}

void TSijForm::HandleAfterChange(TObject* Sender) {
  if (!FSijoittelu || !FKoulu) return;
  auto* jakso = dynamic_cast<TJakso*>(FKoulu->FindOlio(FNaytettavaJakso, vakrityyppi::Jakso));
  // Recorded before the default period is put in place of the missing one, because the extra steps
  // below depend on it.
  const bool jaksoPoissa = !jakso;
  if (!jakso) jakso = FKoulu->GetDefaultJakso();
  FJaksoJarj = jakso ? jakso->JaksoJarj() : nullptr;
  if (FGridIdx) {
    FGrid = FKoulu->FindGrid(FGridIdx);
    // The template may have been removed by the change; the default or the first one then takes
    // its place.
    if (!FGrid) FGrid = FKoulu->DefaultGridTaiEka();
    FSijoittelu->SetGrid(FGrid);
  }
  if (jaksoPoissa) {
    // What was chosen in a removed period is not looked for in the one that replaces it.
    FSijPaalekkaisIdx = 0;
    FListaValittuIdx = 0;
    FSelectedVarausIdx = 0;
    // The lists' rows and the grid's bars may be gone with the period: the
    // choices were remembered before the change, not now.
    FOhitaTallennus = true;
    // Lowers the flag on every way out, also when changing the period throws. If it stayed up,
    // selections would no longer be stored.
    struct TPalauta {
      bool& F;
      ~TPalauta() { F = false; }
    } palauta{FOhitaTallennus};
    VaihdaJakso(jakso);
    VaihdaJaksoKaikille(jakso);
  }
  PaivitaGridTabit();
  FSijoittelu->SetUpdateKesken(true);
  // Ends the grid's update state in the same way, however the method is left.
  struct TPaate {
    TSijCtrl* G;
    ~TPaate() { G->SetUpdateKesken(false); }
  } paate{FSijoittelu};
  if (FGrid) {
    FSijoittelu->SetPaivaAlkaa(FGrid->TunnitAlkaa());
    FSijoittelu->SetPaivaLoppuu(FGrid->TunnitLoppuu());
    FSijoittelu->UpdateTuntikaavio();
    if (FPalkkiLista) FPalkkiLista->SetSijoitusGrid(FGrid);
  } else {
    // Without a template there are no cells for the selected chains, so they are not restored.
    FSijValitutKetjutBuf.clear();
    if (FPalkkiLista) FPalkkiLista->SetSijoitusGrid(nullptr);
  }
  TVakriBaseClass* naytettava = FNaytettavaOlio ? FKoulu->FindOlio(FNaytettavaOlio, 0) : nullptr;
  // If the shown object still exists, the queries and all three lists are renewed whatever tab is
  // open. If it is gone, the grid is emptied and the name chooser finds another object below.
  if (naytettava) {
    FSijoittelu->ClearTempVariables();
    PaivitaHaut();
    TaytaPalkkiLista();
    TaytaTyhjatResLista();
    PaivitaVarausLista();
  } else {
    FSijoittelu->SetNaytettava(nullptr);
    if (FJaksoVal) FJaksoVal->SetNaytettava(ValittuNimiOlio());
  }
  // The lists find their own rows again once refilled; the window's
  // choices come after them so that the lists do not undo them.
  for (TCustomPalkkiLista* l : {static_cast<TCustomPalkkiLista*>(FPalkkiLista), static_cast<TCustomPalkkiLista*>(FVarausLista),
                                static_cast<TCustomPalkkiLista*>(FTyhjatResLista)})
    if (l) l->HandleAfterChange(Sender);
  if (naytettava) PalautaValinnat();
  FSijoittelu->UpdateHaku();
  if (naytettava)
    TaytaNimiCombo(naytettava, false);
  else
    TaytaNimiCombo(ValittuNimiOlio(), true);
}

void TSijForm::PalautaValinnat() {
  if (!FSijoittelu) return;
  if (SelectedJakso()) {
    // The sign only tells that overlaps are allowed, so the lookup uses the absolute value. A bar
    // is tried first, then a reservation type.
    TPalkki* p = FSijPaalekkaisIdx ? FKoulu->FindPalkki(static_cast<uint32_t>(std::abs(FSijPaalekkaisIdx))) : nullptr;
    if (p) {
      FSijoittelu->SetPaallekkaisVaraus(0);
      // The bar comes back only if its TarjotinVvt(false) is still above zero.
      FSijoittelu->SetPaallekkaisPalkki(MurtoIsPositive(p->TarjotinVvt(false)) ? p : nullptr);
    } else {
      FSijoittelu->SetPaallekkaisPalkki(nullptr);
      // 1 stands for VarattuSijoitus and needs no lookup. Another value has to be an existing
      // placement type: for -57 type 57 is searched, and -57 is handed back with its sign.
      const bool tyyppi = FSijPaalekkaisIdx == 1 ||
                          (FSijPaalekkaisIdx != 0 &&
                           FKoulu->FindOlio(static_cast<uint32_t>(std::abs(FSijPaalekkaisIdx)), vakrityyppi::SijoitusTyyppi));
      FSijoittelu->SetPaallekkaisVaraus(tyyppi ? FSijPaalekkaisIdx : 0);
    }
  } else {
    FSijoittelu->SetPaallekkaisPalkki(nullptr);
    FSijoittelu->SetPaallekkaisVaraus(0);
  }
  TPalkki* valittu = FListaValittuIdx ? FKoulu->FindPalkki(FListaValittuIdx) : nullptr;
  if (!valittu) {
    TSijoitusTyyppi* t = nullptr;
    if (FSelectedVarausIdx == 1)
      t = FKoulu->VarattuSijoitus();
    else if (FSelectedVarausIdx)
      t = dynamic_cast<TSijoitusTyyppi*>(FKoulu->FindOlio(FSelectedVarausIdx, vakrityyppi::SijoitusTyyppi));
    if (t && FVarausLista && FVarausLista->Visible()) {
      if (FVarausLista->SelectedOlio() != t) FVarausLista->SetSelectedOlio(t);
    } else {
      if (FPalkkiLista) FPalkkiLista->SetSelectedOlio(nullptr);
      if (FVarausLista) FVarausLista->SetSelectedOlio(nullptr);
    }
  } else if (FPalkkiLista && FPalkkiLista->Visible()) {
    TObject* rivi = nullptr;
    TSafeTList* rivit = FPalkkiLista->Rivit();
    // The chains are products of the query and may be new objects after a refill, so the row is
    // recognised by its original bar.
    for (int i = 0; i < rivit->Count() && !rivi; ++i) {
      TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(rivit->Items(i)));
      if (k && k->OrigPalkki() == valittu) rivi = k;
    }
    if (FPalkkiLista->SelectedOlio() != rivi) FPalkkiLista->SetSelectedOlio(rivi);
    // A bar that has left the list is no longer being placed, so its overlaps are removed from the
    // grid too.
    if (!rivi && FSijoittelu->PaallekkaisPalkki() == valittu) FSijoittelu->SetPaallekkaisPalkki(nullptr);
  }
  FSijoittelu->SetKorostusPaiva(FSijKorostusPva);
  // An empty remembered span (a new period) empties the grid's too: its
  // weekday is gone.
  FSijoittelu->Korostus()->Kloonaa(FSijKorostus.get());
  FSijKorostus->Clear();
  if (!FSijValitutKetjutBuf.isEmpty()) FSijoittelu->SetValitutOliot(FSijValitutKetjutBuf, false);
  // Emptied after use, so that a later restore does not select the same chains again.
  FSijValitutKetjutBuf.clear();
}

// ---- choosing in the lists

void TSijForm::PalkkiListaClick(TObject*) {
  // Taking a bar for placing needs right 13.
  if (!Sallittu(13) || !FSijoittelu || !FPalkkiLista) return;
  TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(FPalkkiLista->SelectedOlio());
  TPalkki* p = k ? k->OrigPalkki() : nullptr;
  FEdSijKorostusPva = 0;
  // Earlier selections, the painted span and temporary values are cleared before the new bar is
  // set, so nothing of them is mixed into its view.
  FSijoittelu->TyhjaaValinnat(true);
  FSijoittelu->ClearKorostus();
  FSijoittelu->ClearTempVariables();
  FSijoittelu->SetPaallekkaisPalkki(p);
  // When the bar's chain is not for the shown object, or its order count is zero, the window turns
  // to the bar's own target.
  if (k && (k->JarjKohde() != FSijoittelu->Naytettava() || k->JarjLkm() == 0)) NaytaPalkinKohde(p);
  FSijoittelu->PaivitaRuutu(true);
  // The small-timetable windows and the period chooser are told of the same bar, also when it is
  // null and nothing is chosen any more.
  IlmoitaPaallekkaisPalkki(p);
}

void TSijForm::VarausListaClick(TObject* Sender) {
  if (!FSijoittelu) return;
  TDateTime hide = FKoulu->LukkariHidePvm();
  // Without right 13 reservations are possible only in the user's own timetable, and not in a
  // period that starts after the hide date. A date of zero or less sets no limit.
  if (!Sallittu(13)) {
    if (!FSijoittelu->KayttajanOma) return;
    if (hide > 0 && SelectedJakso() && SelectedJakso()->JaksoAlkaa() > hide) return;
  }
  // Two ways lead here. A choice in the list only prepares a reservation for later painting, while
  // a popup item places it at once in the span already painted.
  if (Sender == FVarausLista || !dynamic_cast<TMenuItem*>(Sender)) {
    int32_t tila = 0;
    if (auto* t = dynamic_cast<TSijoitusTyyppi*>(FVarausLista->SelectedOlio())) {
      // The mode is the type's index, or 1 for VarattuSijoitus and for index 0. The sign marks
      // permitted overlaps: type 57 gives 57, or -57 if it allows them. Nothing chosen leaves 0.
      tila = t == FKoulu->VarattuSijoitus() || t->Idx() == 0 ? 1 : static_cast<int32_t>(t->Idx());
      if (t->SalliPaallekkaisyydet()) tila = -tila;
    }
    FEdSijKorostusPva = 0;
    FSijoittelu->TyhjaaValinnat(true);
    FSijoittelu->ClearKorostus();
    FSijoittelu->ClearTempVariables();
    FSijoittelu->SetPaallekkaisVaraus(tila);
    FSijoittelu->PaivitaRuutu(true);
    IlmoitaPaallekkaisPalkki(FSijoittelu->PaallekkaisPalkki());
    return;
  }
  // A reservation item of the grid's popup: the painted span at once.
  const auto tila = static_cast<int32_t>(static_cast<TMenuItem*>(Sender)->Tag());
  // The lessons, start, length and weekday are read before ClearKorostus empties the span they
  // come from.
  const QByteArray tunnit = FSijoittelu->SijMoodi() == smOppitunti ? FSijoittelu->KorostetutTunnitBuf() : QByteArray();
  const int32_t alkaa = FSijoittelu->Korostus()->Alkaa();
  const int32_t kesto = FSijoittelu->Korostus()->Kesto();
  const int32_t paiva = FSijoittelu->KorostusPaiva();
  FSijoittelu->ClearKorostus();
  SijoitaKorostukseen(nullptr, paiva, alkaa, kesto, tunnit, tila);
}

void TSijForm::TyhjatResListaClick(TObject*) {
  if (!FSijoittelu || !FTyhjatResLista) return;
  FSijoittelu->ClearPaallekkaisyydet();
  FSijoittelu->ClearKorostus();
  FSijoittelu->ClearTempVariables();
  QByteArray buf;
  TSafeTList* valitut = FTyhjatResLista->ValitutOliot();
  if (valitut->Count() > 0)
    if (TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(valitut->Items(0))))
      NaytaPalkinKohde(k->SijPalkki());
  for (int i = 0; i < valitut->Count(); ++i)
    if (TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(static_cast<TObject*>(valitut->Items(i))))
      if (TPalkki* p = k->SijPalkki()) {
        const uint32_t idx = p->Idx();
        // The grid takes the selection as raw 4-byte indices one after another, so three rows make
        // 12 bytes.
        buf.append(reinterpret_cast<const char*>(&idx), 4);
      }
  FSijoittelu->SetValitutOliot(buf, buf.isEmpty());
  FSijoittelu->PaivitaRuutu(true);
}

// ---- placing

bool TSijForm::ListaltaSijoitettava() const {
  // Covers bars only. Callers that also accept the reservation list test its visibility
  // separately.
  return SijTabi->TabIndex() <= 2 && FPalkkiLista && FPalkkiLista->SelectedOlio();
}

void TSijForm::SijoitteluClick(TObject*) {
  if (!FSijoittelu) return;
  TPalkki* palkki = nullptr;
  if (SijTabi->TabIndex() <= 2 && FPalkkiLista)
    if (TPalkkiKetju* k = TCustomPalkkiLista::RivinKetju(FPalkkiLista->SelectedOlio())) palkki = k->OrigPalkki();
  // An open lesson editor follows the release before anything is placed.
  if (TEditori* e = Editori()) {
    // With a lesson editor open, a press on an empty spot resets it and a press on a placement
    // opens that placement's properties in it.
    if (TCustomSijoitusOlio* painettu = FSijoittelu->MouseDownSijOlio(); !painettu) {
      e->Nollaa(false);
    } else if (TSijCtrl::MuokkaaVainIdenttisia && !FSijoittelu->IdenticalValinnat()) {
      // When only identical placements may be edited together and the selected ones differ, the
      // selection is undone and just the pressed placement is selected.
      KeskeytaSijoitus();
      painettu->Select(false);
      FSijoittelu->Repaint();
      return;
    } else {
      PopupOminaisuudetClick(FSijoittelu);
    }
  }
  if (!FSijoittelu->SijoitusKaynnissa()) return;
  // Without right 13 a bar is never placed, and a reservation only in the user's own timetable.
  if (!Sallittu(13) && (palkki || !FSijoittelu->KayttajanOma)) return;
  // In lesson mode the chosen lessons travel as a buffer of indices. In minute mode the buffer is
  // empty, and the start and length define the span.
  const QByteArray tunnit = FSijoittelu->SijMoodi() == smOppitunti ? FSijoittelu->KorostetutTunnitBuf() : QByteArray();
  SijoitaKorostukseen(palkki, FSijoittelu->KorostusPaiva(), FSijoittelu->Korostus()->Alkaa(),
                      FSijoittelu->Korostus()->Kesto(), tunnit, FSijoittelu->PaallekkaisVaraus());
}

void TSijForm::PopupSijoitaPositioonClick(TObject*) {
  auto* k = FPalkkiLista ? dynamic_cast<TPalkkiKetju*>(FPalkkiLista->SelectedOlio()) : nullptr;
  TPalkki* b = k ? k->OrigPalkki() : nullptr;
  // The command needs a chosen bar that has a position in the rotation chart; otherwise nothing
  // happens.
  if (b && b->KiertoTuntiPositio()) SijoitaPositioon(b, b->KiertoTuntiPositio());
}

void TSijForm::SijoitaPositioon(TPalkki* Palkki, TKiertoTuntiPositio* Positio) {
  // Places the bar on each lesson of a chart position, one request at a time. If the bar has less
  // left to place than the position takes, a message is shown and nothing is sent.
  if (!FSijoittelu || !Palkki || !Positio) return;
  // Fractions compare by value, not by their packed form.
  if (MurtoLess(FSijoittelu->SijoitettavaVvt(), Positio->Vvt())) {
    ShowOptionMessage(LocText(30656, QStringLiteral("Palkissa ei ole tarpeeksi kestoa, jotta sen voisi sijoittaa "
                                                    "kiertotuntikaavion positioon.")),
                      LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, 32515, this);
    return;
  }
  // Each placing may bring pushed changes: only indices survive them.
  std::vector<uint32_t> tunnit;
  for (int32_t i = 0; i < Positio->Count(); ++i) tunnit.push_back(OlioIdx(Positio->GetTunti(i)));
  for (uint32_t idx : tunnit) {
    auto* t = dynamic_cast<TKiertoTuntiPositioTunti*>(FKoulu->FindOlio(idx, vakrityyppi::KiertoTuntiPositioTunti));
    // A lesson that was removed by the changes of an earlier round is passed over and the rest are
    // still placed.
    if (!t || !t->Tunti()) continue;
    SijoitaKorostukseen(Palkki, t->Paiva(), t->Alkaa(), t->Kesto(), OlioIdxBuf(t->Tunti()), 0);
  }
}

// Places a bar, or a reservation when Obj is null, on the given span. The first request goes out
// without permission to overlap. If it is refused, the pushed changes are applied, the overlaps
// are checked against the fresh data, and a second request carries the permission given by the
// menu choice. The way out depends on the source: what was taken from a list stays ready for the
// next span, and otherwise placing ends.
void TSijForm::SijoitaKorostukseen(TPalkki* Obj, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                                   const QByteArray& GridTunnitBuf, int32_t Varaus) {
  if (!FSijoittelu || !FKoulu) return;
  TSijOdota odota;
  const bool listalta = ListaltaSijoitettava() || (FVarausLista && FVarausLista->Visible());
  const bool naytaValitun = FSijoittelu->NaytaValitunPaallekkaisyydet && !FPalkkiLista->SelectedOlio() &&
                            !(FVarausLista && FVarausLista->SelectedOlio());
  if (!FSijoittelu->SijoitusMahdollinen()) {
    FSijoittelu->ClearKorostus();
    if (!listalta) KeskeytaSijoitus();
    return;
  }
  // A span needs either lessons in the buffer or a positive length with a start of at least 0.
  // There also has to be something to place: a bar, or a reservation mode other than 0.
  if ((GridTunnitBuf.isEmpty() && (Kesto <= 0 || Alkaa < 0)) || (!Obj && Varaus == 0)) {
    if (!naytaValitun) KeskeytaSijoitus();
    return;
  }
  // The attempted span is remembered for SijoitteluBeforeMouseDown, which recognises a new press
  // on the same spot.
  FEdSijKorostusPva = Paiva;
  FEdSijKorostus->Kloonaa(FSijoittelu->Korostus());
  TVakriClientTalk* talk = VakriTalk();
  TJakso* jakso = SelectedJakso();
  const bool kysy = MenuPaallKysy->Checked();
  bool lahetetty = false;
  bool hyvaksytty = false;
  // In student-specific placing, teaching and other work take their own path and end here whatever
  // the answer.
  if (Obj && FSijoittelu->OppKohtainenSijoittelu() && (Obj->IsOpetusta() || Obj->IsMuutaTyota())) {
    const int r = SijoitaOppilaskohtaisesti(Obj, Paiva, Alkaa, Kesto, GridTunnitBuf);
    FSijoittelu->ClearKorostus();
    if (r == 7 || !listalta) KeskeytaSijoitus();
    return;
  }
  if (Obj) {
    // 7 means that the lesson chart does not concern this bar, and ordinary placing goes on. With
    // any other answer the matter has been dealt with there.
    if (LiitaTuntikaavioon(Obj, Paiva, GridTunnitBuf) != 7) return;
    if (!talk) return;
    lahetetty = true;
    hyvaksytty = talk->SijoitaGridiin(FKoulu->KouluId(), Obj->Idx(), OlioIdx(jakso), Paiva, Alkaa, Kesto,
                                      GridTunnitBuf, false, KayttajanTunniste());
    if (!hyvaksytty) {
      SijPaivitaNyt();
      // A negative result stops here, so no second request is made.
      if (TarkistaSijoitusPaallekkaisyydet(Obj, jakso, Paiva, Alkaa, Kesto, kysy, nullptr, false) >= 0)
        hyvaksytty = talk->SijoitaGridiin(FKoulu->KouluId(), Obj->Idx(), OlioIdx(jakso), Paiva, Alkaa, Kesto,
                                          GridTunnitBuf, kysy, KayttajanTunniste());
    }
  } else {
    TVakriBaseClass* kohde = FSijoittelu->Naytettava();
    if (!kohde) return;
    // A class reservation is stored for its students, so an empty class gets a message instead of
    // a request.
    if (auto* r = dynamic_cast<TRyhma*>(kohde); r && kohde->Tyyppi() == vakrityyppi::Luokka && r->OppCount(false) < 1) {
      ShowOptionMessage(
          LocText(6915, QStringLiteral("Luokalla ei ole yhtään opiskelijaa, jolle varaus voitaisiin tallentaa.")),
          LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, 32515, this);
      return;
    }
    const TDateTime hide = FKoulu->LukkariHidePvm();
    // Without right 13 nothing is sent from the hide date on.
    if (!Sallittu(13) && hide > 0 && !(jakso && jakso->EkaPaivanPvm(Paiva) < hide)) return;
    if (!talk) return;
    // The sign has done its work as a mark for overlaps; the server gets the plain index.
    const auto varaus = static_cast<uint32_t>(std::abs(Varaus));
    lahetetty = true;
    hyvaksytty = talk->SijoitaVaraus(FKoulu->KouluId(), kohde->Idx(), varaus, OlioIdx(jakso), Paiva, Alkaa, Kesto,
                                     GridTunnitBuf, false, KayttajanTunniste());
    if (!hyvaksytty) {
      SijPaivitaNyt();
      if (TarkistaSijoitusPaallekkaisyydet(nullptr, jakso, Paiva, Alkaa, Kesto, kysy, kohde, false) >= 0)
        hyvaksytty = talk->SijoitaVaraus(FKoulu->KouluId(), kohde->Idx(), varaus, OlioIdx(jakso), Paiva, Alkaa, Kesto,
                                         GridTunnitBuf, kysy, KayttajanTunniste());
    }
  }
  if (lahetetty && !hyvaksytty) {
    if (!naytaValitun) KeskeytaSijoitus();
    return;
  }
  // Read before the pushed changes and the clearing, and set again below, so the same reservation
  // type can be painted several times in a row.
  const int32_t tila = FSijoittelu->PaallekkaisVaraus();
  if (lahetetty) SijPaivitaNyt();
  FSijoittelu->ClearKorostus();
  if (!ListaltaSijoitettava() && !(FVarausLista && FVarausLista->Visible()))
    KeskeytaSijoitus();
  else
    FSijoittelu->SetPaallekkaisVaraus(tila);
}

void TSijForm::SijoitusResize(TCustomSijoitusOlio* Olio, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                              const QByteArray& GridTunnitBuf) {
  // Only a placement with a chain and a placed bar can be stretched; other objects are passed over
  // without a sound.
  auto* so = dynamic_cast<TSijoitusOlio*>(Olio);
  TPalkkiKetju* k = so ? so->Ketju() : nullptr;
  TPalkki* p = k ? k->SijPalkki() : nullptr;
  if (!p || !FSijoittelu) return;
  TSijOdota odota;
  // Tells the server where more time for the bar may be looked for: in all periods, among bars
  // without a period, or in the chosen period when other period systems are hidden.
  TSijoittamattomatMoodi etsinta = EtsiKaikiltaJaksoilta;
  if (FSijoittelu->SijoitteluMoodi() == smJaksottamatta)
    etsinta = EtsiJaksottamattomista;
  else if (PiilotaMuutJJarj->Checked())
    etsinta = EtsiValitultaJaksolta;
  TJakso* jakso = SelectedJakso();
  const TDateTime hide = FKoulu->LukkariHidePvm();
  // Right 13 is enough alone. With right 9 the day has to be before the hide date, or there must
  // be no such date.
  const bool sallittu =
      Sallittu(13) || (Sallittu(9) && (hide <= 0 || (jakso && hide > jakso->EkaPaivanPvm(Paiva))));
  bool hyvaksytty = false;
  if (sallittu) {
    TVakriHiljaa hiljaa;
    const bool kysy = MenuPaallKysy->Checked();
    // Here the overlaps are checked before the single request, which carries the menu's permission
    // directly.
    if (TarkistaSijoitusPaallekkaisyydet(p, jakso, Paiva, Alkaa, Kesto, kysy, nullptr, false) >= 0) {
      TVakriClientTalk* talk = VakriTalk();
      TJakso* valittu = FJaksoVal && FJaksoVal->Jakso() ? FJaksoVal->Jakso() : jakso;
      try {
        hyvaksytty = talk && talk->SijoitaAika(FKoulu->KouluId(), p->Idx(), OlioIdx(valittu), Kesto, Paiva, Alkaa,
                                               GridTunnitBuf, kysy, etsinta, KayttajanTunniste());
      } catch (...) {
        // The changes are applied on failure too, so the grid returns to the stored state before
        // the error goes on to the caller.
        SijPaivitaNyt();
        throw;
      }
      SijPaivitaNyt();
    }
  }
  if (!hyvaksytty) {
    // Reached for a missing right, a stopped overlap check and a refused request alike.
    MessageBeep(0);
    if (!FSijoittelu->NaytaValitunPaallekkaisyydet) KeskeytaSijoitus();
  }
}

void TSijForm::KeskeytaSijoitus() {
  if (!FSijoittelu) return;
  // The list's choice is dropped only when placing is under way, and only in a visible list. It
  // comes first, while the grid still reports the placing.
  if (FSijoittelu->SijoitusKaynnissa()) {
    if (FPalkkiLista && FPalkkiLista->Visible()) FPalkkiLista->SetSelectedOlio(nullptr);
    if (FVarausLista && FVarausLista->Visible()) FVarausLista->SetSelectedOlio(nullptr);
  }
  FSijoittelu->KeskeytaMuokkaus();
  FSijoittelu->ClearKorostus();
  FSijoittelu->ClearTempVariables();
  FSijoittelu->ClearPaallekkaisyydet();
  FSijoittelu->PaivitaRuutu(true);
  // Forgets the last placed span as well, so the next press there is an ordinary one. The other
  // windows are then told that no bar is being placed.
  FEdSijKorostus->Clear();
  FEdSijKorostusPva = 0;
  IlmoitaPaallekkaisPalkki(nullptr);
}

void TSijForm::SijoitteluKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState) {
  // 27 is the key code of Esc. The handler serves the grid, the bar list and the reservation list.
  if (Key == 27) KeskeytaSijoitus();
  (void)Sender;
}

void TSijForm::SijoitteluBeforeMouseDown(TObject*) {
  // Weekday 0 means that no span is remembered. A press inside the span placed last, on the same
  // day and between its upper and lower edge, ends placing and selects the placement there instead
  // of placing once more.
  if (!FSijoittelu || FEdSijKorostusPva == 0) return;
  const int32_t y = FSijoittelu->MouseDownY();
  if (FEdSijKorostusPva == FSijoittelu->MouseMovePaiva() && FEdSijKorostus->Y1() <= y && y <= FEdSijKorostus->Y2()) {
    KeskeytaSijoitus();
    FSijoittelu->SelectMouseDownSijoitus();
  }
}

void TSijForm::SijoitteluMouseDownMove(TObject*) {
  if (!FSijoittelu) return;
  const int32_t alku = FSijoittelu->Korostus()->Alkaa();
  const int32_t loppu = FSijoittelu->Korostus()->Loppuu();
  // The span is set from two pixel positions, the press and the present one. The day is redrawn
  // only if the start or end changed, so small movements that leave both as they were cost
  // nothing.
  FSijoittelu->Korostus()->Aseta(FSijoittelu->MouseMoveY(), FSijoittelu->MouseDownY());
  if (alku != FSijoittelu->Korostus()->Alkaa() || loppu != FSijoittelu->Korostus()->Loppuu()) {
    FSijoittelu->PaintPaivat()->Piirra(FSijoittelu->KorostusPaiva());
    FSijoittelu->Repaint();
  }
}

// ---- the lesson-chart and student-specific steps

int TSijForm::LiitaTuntikaavioon(TPalkki* Palkki, int32_t Paiva, const QByteArray& GridTunnitBuf) {
  // Tries to attach an unplaced bar to the lesson chart under the painted lesson instead of
  // placing it by time. It returns 7 whenever the chart does not apply, which the caller takes as
  // leave to place normally.
  if (!Palkki || !FSijoittelu || !FKoulu) return 7;
  TVakriBaseClass* kohde = FSijoittelu->Naytettava();
  if (!kohde || !vakrityyppi::IsResurssi(kohde->Tyyppi()) || PiilotaTuntikaavio->Checked()) return 7;
  if (Palkki->IsSijoitus() || !Palkki->IsOpetusta() || !Palkki->IsJaksotus() || Palkki->FirstTarjotinPalkinPalkki())
    return 7;
  // An index takes 4 bytes, so this size means exactly one lesson. Several lessons or minute
  // placing go the ordinary way.
  if (GridTunnitBuf.size() != 4) return 7;
  std::unique_ptr<TSafeTList> tunnit(FKoulu->FindOliot(GridTunnitBuf, vakrityyppi::SijGridTunti));
  if (!tunnit || tunnit->Count() != 1) return 7;
  std::unique_ptr<TSafeTList> kaavio =
      FSijoittelu->TuntikaavioTunnit(VakriOlioAs<TSijGridTunti>(tunnit.get(), 0), Paiva, true);
  TSafeTList ehdokkaat;
  for (int i = 0; kaavio && i < kaavio->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(kaavio.get(), i);
    // A chart bar is a candidate if it takes no more than the bar has: a bar of 3 fits places of 3
    // and 2 but not one of 4.
    if (!MurtoLess(Palkki->Vvt(), p->TarjotinVvt(false))) ehdokkaat.Add(VakriItem(p));
  }
  if (ehdokkaat.Count() == 0) return 7;
  auto* eka = VakriOlioAs<TPalkki>(&ehdokkaat, 0);
  // Counts the links of the first candidate's chain from its beginning; a chain of three gives 3.
  int ketju = 0;
  for (TPalkki* p = eka->FirstPalkki(); p; p = p->KetjuNext) ++ketju;
  const int r = LisaaTarjotinPalkkiin(FKoulu, eka->Tarjotin(), Palkki, eka, 0, ketju, 1, &ehdokkaat);
  // After result 2, or when no bar is chosen in the list, placing ends. In other cases the bar
  // stays taken.
  if (r != 7 && (r == 2 || !FPalkkiLista || !FPalkkiLista->SelectedOlio())) KeskeytaSijoitus();
  return r;
}

int TSijForm::IrrotaTuntikaaviosta(TPalkki* Palkki) {
  // Detaches the shown resource's share of a bar from the lesson chart. As in LiitaTuntikaavioon,
  // 7 means that this does not apply: wrong kind of object, hidden chart, or no tray bar behind
  // the placement.
  if (!Palkki || !FSijoittelu || !FKoulu) return 7;
  TVakriBaseClass* kohde = FSijoittelu->Naytettava();
  auto* res = dynamic_cast<TResurssi*>(kohde);
  if (!res || !vakrityyppi::IsResurssi(kohde->Tyyppi()) || PiilotaTuntikaavio->Checked()) return 7;
  // A virtual placement points straight to its tray bar; an ordinary one is asked for the first
  // tray bar it belongs to.
  TPalkki* tarjPalkki = Palkki->IsVirtSijoitus() ? Palkki->VirtualLink : Palkki->FirstTarjotinPalkinPalkki();
  if (!tarjPalkki) return 7;
  TSafeTList irrotettavat;
  for (int k = 0;; ++k) {
    TPalkki* oma = Palkki->ResurssinPalkki(res, k);
    // Collecting ends at the first k for which the resource has no bar or the tray bar has no
    // matching position.
    if (!oma || !tarjPalkki->PosPalkki(oma->KetjuPositio())) break;
    irrotettavat.Add(VakriItem(oma));
  }
  if (irrotettavat.Count() == 0) return 7;
  return TarkistettuTarjottimestaIrrotus(FKoulu, VakriOlioAs<TPalkki>(&irrotettavat, 0), 0, &irrotettavat);
}

int TSijForm::PoistaOppilaskohtaiset(TSafeTList* Palkit) {
  auto* opp = dynamic_cast<TResurssi*>(FSijoittelu ? FSijoittelu->Naytettava() : nullptr);
  // Applies only when a student is shown in student-specific placing and something is to be
  // removed; otherwise 7.
  if (!opp || !FSijoittelu->OppKohtainenSijoittelu() || !Palkit || Palkit->Count() == 0) return 7;
  TSafeTList keratyt;
  bool oma = false;
  for (int i = 0; i < Palkit->Count(); ++i) {
    TPalkki* b = VakriOlioAs<TPalkki>(Palkit, i);
    // A virtual placement is followed to the real bar, both here and for each link of the chain,
    // so the checks are made on the real one.
    if (b->IsVirtSijoitus() && b->VirtualLink) b = b->VirtualLink;
    for (TPalkki* p = b->FirstPalkki(); p; p = p->KetjuNext) {
      TPalkki* q = p->IsVirtSijoitus() && p->VirtualLink ? p->VirtualLink : p;
      // Several placements may lead to the same bar, which is collected once, and bars the student
      // does not attend are left out.
      if (keratyt.IndexOf(VakriItem(q)) >= 0 || !q->OppilasExists(opp, false, thVakriUser, true)) continue;
      keratyt.Add(VakriItem(q));
      if (TRyhma* g = q->Ryhma()) {
        // Marks a bar that exists for this student alone: the group has one student and it is this
        // one.
        if (g->OppCount(false) == 1 && g->OppilasExists(opp)) oma = true;
      } else {
        // Without a group: the student is its only other resource.
        int muita = 0;
        bool oppilas = false;
        for (TSafeTList* l : {q->MuutResurssit(), q->OppResurssit()})
          for (int j = 0; l && j < l->Count(); ++j) {
            ++muita;
            if (VakriOlio(l->Items(j)) == opp) oppilas = true;
          }
        if (muita == 1 && oppilas) oma = true;
      }
    }
  }
  // When the only bar found is the student's own, the list is emptied, and the removal gets just
  // the first bar. With two or more bars the list is kept even if one of them is the student's
  // own.
  if (keratyt.Count() == 1 && oma) keratyt.Clear();
  return TarkistettuOppilaskohtainenPoisto(FKoulu, opp, VakriOlioAs<TPalkki>(Palkit, 0), &keratyt);
}

int TSijForm::SijoitaOppilaskohtaisesti(TPalkki* Palkki, int32_t Paiva, int32_t Alkaa, int32_t Kesto,
                                        const QByteArray& GridTunnitBuf) {
  auto* opp = dynamic_cast<TResurssi*>(FSijoittelu ? FSijoittelu->Naytettava() : nullptr);
  if (!Palkki || !opp) return 7;
  // The student has to belong to one of the bar's groups; that group also supplies the course used
  // in the search below.
  TRyhma* oppRyhma = Palkki->OppilaanRyhma(opp, 0, thVakriUser);
  if (!oppRyhma) return 7;
  if (Palkki->FirstTarjotinPalkinPalkki()) {
    // The message's answer, not "does not apply": a bar taken from the
    // list stays taken.
    return ShowOptionMessage(
        LocText(3113, QStringLiteral("Kurssitarjottimen palkkeja ei voi sijoittaa opiskelijakohtaisesti.")),
        LocText(3112, QStringLiteral("Palkin sijoitus")), nullptr, 0, false, 32515, this);
  }
  // Groups of the same course in the painted span that the student is not
  // yet in and whose weeks fit.
  TSafeTList ehdokkaat;
  // Gathers the placements under the painted span. They are the alternatives to offer: parallel
  // groups the student could join instead of getting a placement of their own.
  std::unique_ptr<std::vector<TSijoitusOlio*>> maalatut = FSijoittelu->GetMaalatunSijoitukset(Paiva, Alkaa, Kesto);
  for (size_t i = 0; maalatut && i < maalatut->size(); ++i) {
    TPalkkiKetju* k = (*maalatut)[i]->Ketju();
    for (int j = 0; k && j < k->Count(); ++j) {
      TPalkki* p = k->Pala(j);
      if (p->IsVirtSijoitus() && p->VirtualLink) p = p->VirtualLink;
      TRyhma* g = p->Ryhma();
      // A group without a course never matches, and neither does one of another course.
      if (!g || !g->Kurssi() || g->Kurssi() != oppRyhma->Kurssi()) continue;
      if (p->OppilasExists(opp, false, thVakriUser, true)) continue;
      // Each bar is offered once, and only if it takes no more than the bar being placed has: with
      // 2 to place, a group of 2 qualifies and one of 3 does not.
      if (ehdokkaat.IndexOf(VakriItem(p)) < 0 && !MurtoLess(Palkki->Vvt(), p->TarjotinVvt(false)))
        ehdokkaat.Add(VakriItem(p));
    }
  }
  return TarkistettuOppilaskohtainenSijoitus(FKoulu, opp, SelectedJakso(), Palkki, Paiva, Alkaa, Kesto, GridTunnitBuf,
                                             MenuPaallKysy->Checked(), &ehdokkaat);
}
