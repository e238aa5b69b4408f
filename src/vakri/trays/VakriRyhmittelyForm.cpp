/*
 * Builds and runs the window that shows groups in three linked grids, with a period selector, info
 * areas and a second tab for the trays. The constructor makes the design controls and the menus;
 * the grids, splitters and info panels come at the first showing, in FormShow, so handlers that
 * may fire earlier test those pointers for null. FRyhCtrl leads the lego and period grids, and the
 * events of all three come back to methods of the form. A side panel shared by the grids locks the
 * rest of the window until SuljeApuPaneeli closes it. The destructor leaves the update timer first
 * and then takes the children down by hand in a set order.
 */
#include "vakri/trays/VakriRyhmittelyForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/TabCtrls.h"
#include "controls/FormUtil.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaRyhmittely.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriDragDropTarjotin.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/trays/VakriTarjotinCreateDlg.h"
#include "vakri/trays/VakriValintaRyhCtrl.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"
#include "vakri/views/VakriMenuUtils.h"


// Returns a reference into the shared options, so a caller that assigns through it changes the
// setting for later readers too.
bool& KysyKiertoTuntiPositio() { return VakriOptions().NaytaKiertoPositioHuomautus; }


TRyhForm::TRyhForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwRyhmittely) {
  // Creation: the hint window, state, lists, size, layout of the top bar
  // and the restriction panel.
  SetTag(VakriIkkunaTag);
  // Set on Application, so the factory serves the hints of the whole program and not just those of
  // this window.
  Application->SetHintWindowClass([] { return std::make_unique<THtmlHintWindow>(); });
  FInitDone = false;
  FLegoLeveys = 6;
  FToiminnotLocked = false;
  FCheckTarjPalkinJaksotus = true;
  FCheckTarjPalkinPoisto = true;
  FLegoLuokat = std::make_unique<TSafeTList>();
  // The comparer casts the raw item pointers without a check, so FLegoLuokat may hold nothing but
  // non-null TVakriBaseClass objects.
  FLegoLuokat->SetOnSortCompare(&TRyhForm::VertaaLuokat);
  FLegoKohteet = std::make_unique<TSafeTList>();
  FEdLajiValinnat = std::make_unique<TSafeStringList>();
  // Six empty entries, as many as the kinds FormShow adds to LajiCombo, so that indexes 0 to 5
  // exist from the start.
  for (int i = 0; i < 6; ++i) FEdLajiValinnat->Add(QString());

  // Controls come before menus, because LuoMenut hangs PopupMenu1 on the combos and edits made
  // here. Both come before the sizing below, which uses YlaSplitter, the buttons and ApuPaneeli.
  LuoKontrollit();
  LuoMenut();

  SetBounds(0, 0, ScaleByDpi(1200), ScaleByDpi(800));
  Constraints().SetMinWidth(ScaleByDpi(600));
  Constraints().SetMinHeight(ScaleByDpi(350));
  YlaSplitter->SetLeft(10);
  for (TButton* b : {Seuraava, Edellinen, Hae}) b->SetHeight(ScaleByDpi(23));
  FFilterSarake = nullptr;
  FTarjotinDlg = nullptr;
  FSizingDone = false;
  FJaksoSizingDone = false;
  // Width 0 is the closed state of the side panel; SuljeApuPaneeli returns to it, and
  // ApuPaneeliResize keeps the splitter disabled for it.
  ApuPaneeli->SetWidth(0);
  // One small dimension is enough: a 1920 by 768 screen starts maximized, while a 1280 by 800
  // screen keeps the scaled size set above.
  if (Screen->Width() <= 1024 || Screen->Height() <= 768) SetWindowState(wsMaximized);
  FNaytettavaTxt.clear();
  // -1 here and 0 for the period mean that no special view was asked for. FormShow uses the kind
  // and the period once and resets them, so a wish must be set between construction and the first
  // showing.
  FNaytettavaTyyppi = -1;
  FNaytettavaJakso = 0;
  FNaytettavaOlio = 0;

  OnResize = [this](TObject*) { FormResize(); };
  // The settings are saved while the child controls still exist; caFree then has the form
  // destroyed instead of just hidden.
  OnClose = [this](TObject*, TCloseAction& Action) {
    FormCloseSave();
    Action = caFree;
  };
  // Ends an open cell edit when the user turns to another window. FJaksCtrl is made in
  // LuoAlikontrollit, so the test covers a deactivation before that.
  OnDeactivate = [this](TObject*) {
    if (FJaksCtrl) FJaksCtrl->StopEdit(nullptr);
  };
}

TRyhForm::~TRyhForm() {
  ReleaseSubForms();
  // Read now, because FRyhKone is deleted below while the update that depends on the answer has to
  // wait until the end.
  const bool optimointi = FRyhKone && FRyhKone->EnableOptimointi();
  // Leaving the timer before anything is deleted keeps HandleBeforeChange and HandleAfterChange
  // from being called on a half-destroyed form.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  FLegoLuokat.reset();
  FLegoKohteet.reset();
  FEdLajiValinnat.reset();
  // The info areas go before their panels; the panels are not components.
  delete FInfoArea;
  FInfoArea = nullptr;
  delete FPalkkiInfoGrid;
  delete FOppInfoPanel;
  delete FOptVvtInfoPanel;
  delete FOppVvtInfoPanel;
  delete FVkoTunInfoPanel;
  delete FOpeTunInfoPanel;
  FPalkkiInfoGrid = nullptr;
  FOppInfoPanel = nullptr;
  FOptVvtInfoPanel = nullptr;
  FOppVvtInfoPanel = nullptr;
  FVkoTunInfoPanel = nullptr;
  FOpeTunInfoPanel = nullptr;
  FSarakeMenu.reset();
  // Clears the member before deleting, so that code run during the child's destruction finds null
  // in the form's field and passes it by, as the OnDeactivate handler does with FJaksCtrl.
  auto vapauta = [](auto*& c) {
    auto* p = c;
    c = nullptr;
    delete p;
  };
  // FLegoCtrl and FJaksCtrl go before FRyhCtrl, the leader that LuoAlikontrollit gave them, so
  // that neither is left pointing at a deleted grid.
  vapauta(FLegoCtrl);
  vapauta(FJaksCtrl);
  vapauta(FJaksoVal);
  vapauta(FRyhCtrl);
  vapauta(FRyhKone);
  vapauta(FTarjotinDlg);
  // Runs last, when the form is out of the timer and its children are gone, so the update cannot
  // reach them through this form.
  if (optimointi) VakriUpdateNow();
}

// The destructor calls this first, since FJaksoVal has to exist to pass the request on. If the
// form was never shown there is no selector and nothing happens.
void TRyhForm::ReleaseSubForms() {
  if (FJaksoVal) FJaksoVal->ReleaseSubForms();
}

// Release instead of delete, because the click may come from a menu item that the form owns and
// its handler must return before the form goes.
void TRyhForm::SuljeMenuClick() { Release(); }

// Gives 0, the grouping tab, as long as the tab control has not been made.
int TRyhForm::GetActiveTab() const { return RyhmittelyTab ? RyhmittelyTab->TabIndex() : 0; }

// Compares the captions by character code and not by the rules of the language, so case matters
// and "Ä" comes after "Z". For "1A" and "1B" the result is -1, for equal captions 0.
int32_t TRyhForm::VertaaLuokat(void* A, void* B) {
  const QString a = static_cast<TVakriBaseClass*>(A)->Caption();
  const QString b = static_cast<TVakriBaseClass*>(B)->Caption();
  return a < b ? -1 : (a == b ? 0 : 1);
}

// ---------------------------------------------------------------------------
// Controls and menus of the design

void TRyhForm::LuoKontrollit() {
  YlaPanel = LuoPohjaPaneeli(this, this, alTop);
  YlaPanel->SetHeight(30);
  NimiPanel = LuoPohjaPaneeli(this, YlaPanel, alLeft);
  NimiPanel->SetWidth(254);
  NimiCombo = LuoKontrolli<TComboBox>(this, NimiPanel);
  NimiCombo->SetBounds(2, 4, 200, 21);
  NimiCombo->SetAnchors({akLeft, akTop, akRight});
  NimiCombo->SetDropDownCount(40);
  Edellinen = LuoKontrolli<TButton>(this, NimiPanel);
  Edellinen->SetBounds(204, 3, 23, 23);
  Edellinen->SetAnchors({akTop, akRight});
  Edellinen->SetCaption(QStringLiteral("<"));
  Seuraava = LuoKontrolli<TButton>(this, NimiPanel);
  Seuraava->SetBounds(228, 3, 23, 23);
  Seuraava->SetAnchors({akTop, akRight});
  Seuraava->SetCaption(QStringLiteral(">"));
  YlaSplitter = LuoKontrolli<TSplitter>(this, YlaPanel, alLeft);
  // Controls aligned left are stacked by their Left value. NimiPanel is 254 wide, so 260 here and
  // 300 for HaePanel only fix the order; the alignment then closes the gaps.
  YlaSplitter->SetLeft(260);
  YlaSplitter->SetWidth(3);
  YlaSplitter->SetMinSize(200);
  HaePanel = LuoPohjaPaneeli(this, YlaPanel, alLeft);
  HaePanel->SetLeft(300);
  HaePanel->SetWidth(145);
  Hae = LuoKontrolli<TButton>(this, HaePanel);
  Hae->SetBounds(2, 3, 40, 23);
  LajiCombo = LuoKontrolli<TComboBox>(this, HaePanel);
  LajiCombo->SetStyle(csDropDownList);
  LajiCombo->SetBounds(44, 4, 99, 21);
  RajausPainike = LuoKontrolli<TSpeedButton>(this, YlaPanel);
  RajausPainike->SetBounds(YlaPanel->Width() - 26, 3, 23, 23);
  RajausPainike->SetAnchors({akTop, akRight});
  RajausPainike->SetFlat(true);
  // A group index other than 0 together with AllowAllUp turns the button into a switch that stays
  // down until it is clicked again. Without the index SetDown would have no effect.
  RajausPainike->SetGroupIndex(1);
  RajausPainike->SetAllowAllUp(true);
  RajausPainike->SetDown(true);
  RajausPainike->SetShowHint(true);

  RyhmittelyTab = LuoKontrolli<TTabControl>(this, this, alClient);
  // The texts are replaced by index in FormShow, and index 0 is taken as the grouping tab
  // elsewhere, so the order of the two tabs must stay.
  RyhmittelyTab->Tabs()->Add(QStringLiteral("Ryhmittely"));
  RyhmittelyTab->Tabs()->Add(QStringLiteral("Kurssitarjotin"));
  RyhmittelyTab->SetTabIndex(0);
  RajausPaneeli = LuoPohjaPaneeli(this, RyhmittelyTab, alTop);
  RajausPaneeli->SetHeight(42);
  Pohjat = LuoPohjaPaneeli(this, RyhmittelyTab, alClient);
  RyhmittelyPaneeli = LuoPohjaPaneeli(this, Pohjat, alClient);
  // Hidden at the bottom for now. FormShow gives this panel and RyhmittelyPaneeli the same client
  // alignment with one of them visible, so that they take turns filling Pohjat.
  TarjotinPaneeli = LuoPohjaPaneeli(this, Pohjat, alBottom);
  TarjotinPaneeli->SetVisible(false);
  ApuPaneeli = LuoPohjaPaneeli(this, RyhmittelyPaneeli, alLeft);
  Pohja2 = LuoPohjaPaneeli(this, RyhmittelyPaneeli, alClient);
  LegoPaneeli = LuoPohjaPaneeli(this, Pohja2, alLeft);
  LegoPaneeli->SetWidth(200);
  Pohja3 = LuoPohjaPaneeli(this, Pohja2, alClient);
  JaksotusPaneeli = LuoPohjaPaneeli(this, Pohja3, alLeft);
  JaksotusPaneeli->SetWidth(200);
  JaksotusPaneeli->SetVisible(false);
  RyhPaneeli = LuoPohjaPaneeli(this, Pohja3, alClient);

  ListaOtsikko = LuoPohjaPaneeli(this, ApuPaneeli, alTop);
  ListaOtsikko->SetHeight(22);
  ListaOtsikko->SetShowCaption(true);
  ListaAlaPaneeli = LuoPohjaPaneeli(this, ApuPaneeli, alBottom);
  ListaAlaPaneeli->SetHeight(46);
  auto* kurssit = LuoKontrolli<TQuorTabControl>(this, ApuPaneeli, alClient);
  // The tab of a locked group is grey.
  kurssit->SetOnGetTabFont([this](TColor& Vari, TFontStyles&, int Indeksi) {
    // The tabs may be painted before the grids exist, hence the null test. Vari is a reference and
    // is left alone for a group that is not locked.
    if (FRyhCtrl && FRyhCtrl->CheckIfLukittu(Indeksi)) Vari = clGray;
  });
  KurCtrl = kurssit;
  ListaButton = LuoKontrolli<TButton>(this, ListaAlaPaneeli);
  ListaButton->SetBounds(8, 12, 90, 25);
  Hylkaa = LuoKontrolli<TButton>(this, ListaAlaPaneeli);
  Hylkaa->SetBounds(104, 12, 75, 25);
  // The check box and the two edits start hidden. LuoAlikontrollit lends them to FRyhCtrl, and
  // SuljeApuPaneeli clears all three again and hides the edits.
  OptioChk = LuoKontrolli<TCheckBox>(this, ListaAlaPaneeli);
  OptioChk->SetBounds(8, 0, 170, 17);
  OptioChk->SetVisible(false);
  Edit1 = LuoKontrolli<TEdit>(this, ListaAlaPaneeli);
  Edit1->SetBounds(130, 14, 40, 21);
  Edit1->SetVisible(false);
  Edit2 = LuoKontrolli<TEdit>(this, ListaAlaPaneeli);
  Edit2->SetBounds(85, 14, 40, 21);
  Edit2->SetVisible(false);
  ApuPaneeli->OnResize = [this](TObject*) { ApuPaneeliResize(); };

  // The restriction panel, laid out from its right edge.
  SarakeLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  SarakeCombo = LuoKontrolli<TComboBox>(this, RajausPaneeli);
  SarakeCombo->SetStyle(csDropDownList);
  NaytaLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  NaytaTxt = LuoKontrolli<TEdit>(this, RajausPaneeli);
  PiilotaLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  PiilotaTxt = LuoKontrolli<TEdit>(this, RajausPaneeli);
  TeeRajaus = LuoKontrolli<TButton>(this, RajausPaneeli);
  SelkarHakuLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  SelkarHakuLbl->SetBounds(6, 24, 200, 15);
  SelkarHakuLbl->SetCaption(QStringLiteral("Rajaa Selkarin haulla..."));
  SelkarHakuLbl->Font()->SetColor(clBlue);
  SelkarHakuLbl->Font()->SetStyle({fsUnderline});
  SelkarHakuLbl->SetCursor(crHandPoint);
  // The panel may have no width yet, and then 1184 is used: TeeRajaus starts at 1184 - 3 - 40 =
  // 1141, PiilotaTxt at 977, NaytaTxt at 813 and SarakeCombo at 649. Each place is counted from
  // the control to its right, so the four calls must keep their order. The right anchors hold the
  // distances when the panel is resized.
  const int w = RajausPaneeli->ClientWidth() > 0 ? RajausPaneeli->ClientWidth() : 1184;
  TeeRajaus->SetBounds(w - 3 - 40, 16, 40, 22);
  PiilotaTxt->SetBounds(TeeRajaus->Left() - 4 - 160, 17, 160, 21);
  NaytaTxt->SetBounds(PiilotaTxt->Left() - 4 - 160, 17, 160, 21);
  SarakeCombo->SetBounds(NaytaTxt->Left() - 4 - 160, 17, 160, 21);
  for (TControl* c : std::initializer_list<TControl*>{TeeRajaus, PiilotaTxt, NaytaTxt, SarakeCombo})
    c->SetAnchors({akTop, akRight});
  // Each label copies the left edge and width of its box, so the boxes must have their bounds by
  // now.
  const std::pair<TLabel*, TControl*> parit[] = {{PiilotaLbl, PiilotaTxt}, {NaytaLbl, NaytaTxt}, {SarakeLbl, SarakeCombo}};
  for (const auto& [l, c] : parit) {
    l->SetBounds(c->Left(), 2, c->Width(), 14);
    l->SetAnchors({akTop, akRight});
  }

  // Wiring of the design controls.
  RajausPainike->OnClick = [this](TObject*) { RajausPainikeClick(); };
  TeeRajaus->OnClick = [this](TObject*) { TeeRajausClick(); };
  YlaSplitter->OnMoved = [this](TObject*) { YlaSplitterMoved(); };
  NimiCombo->OnSelect = [this](TObject*) { NimiComboClick(); };
  NimiCombo->OnKeyPress = [this](TObject*, QChar& Key) { NimiComboKeyPress(Key); };
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  Edellinen->OnClick = [this](TObject* S) { EdellinenClick(S); };
  Hae->OnClick = [this](TObject* S) { HaeClick(S); };
  LajiCombo->OnChange = [this](TObject*) { LajiComboChange(); };
  RyhmittelyTab->OnChange = [this](TObject*) { RyhmittelyTabChange(); };
  // OnChanging comes before the switch: when RyhmittelyTabChanging returns false, the old tab
  // stays and OnChange does not follow.
  RyhmittelyTab->OnChanging = [this](TObject*, bool& Sallii) { Sallii = RyhmittelyTabChanging(); };
  SelkarHakuLbl->OnClick = [this](TObject*) { SelkarHakuLblClick(); };
  // OnExit comes also when the text was not touched, so PaivitaRajaus is called each time the user
  // leaves either box.
  for (TEdit* e : {NaytaTxt, PiilotaTxt}) {
    e->OnExit = [this](TObject*) { PaivitaRajaus(); };
    e->OnKeyPress = [this](TObject*, QChar& Key) { NaytaTxtKeyPress(Key); };
  }
  SarakeCombo->OnChange = [this](TObject*) { SarakeComboChange(); };
}

// Makes one item owned by the form and appends it to Isanta, or leaves it unattached when Isanta
// is null. A Teksti above 0 is looked up with LocText, with Oletus passed along; with 0 Oletus is
// the caption as it stands. Without Klikkaus the item has no handler yet.
TMenuItem* TRyhForm::Kohta(TMenuItem* Isanta, int Teksti, const QString& Oletus, TNotifyEvent Klikkaus,
                           intptr_t Tagi) {
  auto* m = new TMenuItem(this);
  m->SetCaption(Teksti > 0 ? LocText(Teksti, Oletus) : Oletus);
  m->SetTag(Tagi);
  if (Klikkaus) m->OnClick = std::move(Klikkaus);
  if (Isanta) Isanta->Add(m);
  return m;
}

// The caption "-" is what a menu draws as a dividing line; text number 0 keeps it from being
// looked up.
void TRyhForm::Viiva(TMenuItem* Isanta) { Kohta(Isanta, 0, QStringLiteral("-")); }

void TRyhForm::LuoMenut() {
  const QString pisteet = QStringLiteral("...");
  TMenuItem* paa = MainMenu()->Items();
  // The window's own item of the base form holds the new-window submenu.
  ToiminnotMenu = IkkunaItem();
  ToiminnotMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  // Each lambda is copied into several items, so one method serves them all and receives the
  // clicked item as S.
  auto valNakyvat = [this](TObject* S) { ValNakyvatClick(S); };
  auto naytaTarj = [this](TObject* S) { MnuNaytaTarjottimessaClick(S); };
  auto asetukset = [this](TObject* S) { MenuAsetuksetClick(S); };
  auto piilota = [this](TObject* S) { PiilotaAsetusClick(S); };
  auto jaksotusAsetus = [this](TObject* S) { JaksotusAsetuksetMenuClick(S); };

  LisaToiminnot = Kohta(paa, 97, QStringLiteral("Lisätoiminnot"));
  YhdistaSamat = Kohta(LisaToiminnot, 3256, QStringLiteral("Yhdistä samannimiset"));
  Viiva(LisaToiminnot);
  TarjotinTasoittaja = Kohta(LisaToiminnot, 3199, QStringLiteral("Kurssitarjottimen ryhmäkokojen tasoitus.."));
  Viiva(LisaToiminnot);
  TarjotinAakkosta = Kohta(LisaToiminnot, 8133, QStringLiteral("Järjestä kurssitarjottimen palkkien ryhmät"));
  // The dots are added after the lookup, because the looked-up text takes the place of the whole
  // default and may come without them. The other captions with pisteet follow the same pattern.
  TarjotinAakkosta->SetCaption(TarjotinAakkosta->Caption() + pisteet);
  // The four orders are told apart by their tags, 0, 1, 20 and 21; nullptr leaves OnClick unset
  // here.
  TarjotinAakkostaByNimi = Kohta(TarjotinAakkosta, 8134, QStringLiteral("Ryhmän nimen mukaan"), nullptr, 0);
  TarjotinAakkostaByLyhenne = Kohta(TarjotinAakkosta, 7473, QStringLiteral("Lyhenteen mukaan"), nullptr, 1);
  TarjotinAakkostaByKTyyppi = Kohta(TarjotinAakkosta, 3206, QStringLiteral("Kurssityypin mukaan"), nullptr, 20);
  TarjotinAakkostaBySTyyppi = Kohta(TarjotinAakkosta, 3205, QStringLiteral("Sijoitustyypin mukaan"), nullptr, 21);
  TarjotinAakkostaKetjut = Kohta(LisaToiminnot, 9302, QStringLiteral("Järjestä kurssitarjottimen palkit aakkosjärjestykseen"),
                                 nullptr, 101);
  TarjotinAakkostaKetjut->SetCaption(TarjotinAakkostaKetjut->Caption() + pisteet);

  MenuNayta = Kohta(paa, 18, QStringLiteral("Näytä"));
  MenuNayta->OnClick = [this](TObject*) { MenuNaytaClick(); };
  Legot = Kohta(MenuNayta, 3255, QStringLiteral("Opiskelijakohtaiset valinnat"), valNakyvat);
  Legot->SetShortCut(ShortCut(VK_F7, {}));
  // Legot and Jaksotus have no AutoCheck, so a click alone does not move their marks. The start
  // values match the panels made in LuoKontrollit: LegoPaneeli visible, JaksotusPaneeli hidden.
  Legot->SetChecked(true);
  Jaksotus = Kohta(MenuNayta, 187, QStringLiteral("Jaksotus"), valNakyvat);
  Jaksotus->SetShortCut(ShortCut(VK_F8, {}));
  Viiva(MenuNayta);
  MenuNaytaOpe = Kohta(MenuNayta, 3254, QStringLiteral("Ryhmän opettaja"), naytaTarj);
  // AutoCheck flips the mark before OnClick is called, so the handler reads the new state from the
  // item.
  MenuNaytaOpe->SetAutoCheck(true);
  MenuNaytaOpe->SetChecked(true);
  MenuNaytaOpe->SetEnabled(false);
  MenuNaytaOpeVari = Kohta(MenuNayta, 3212, QStringLiteral("Ryhmän opettajan väri"), naytaTarj);
  MenuNaytaTaulukkona = Kohta(MenuNayta, 6607, QStringLiteral("Tarjottimen ryhmät tasalevyisinä"), naytaTarj);
  MenuNaytaTuplat = Kohta(MenuNayta, 3253, QStringLiteral("Tarjottimen päällekkäisyydet"), naytaTarj);
  for (TMenuItem* m : {MenuNaytaOpeVari, MenuNaytaTaulukkona, MenuNaytaTuplat}) {
    m->SetAutoCheck(true);
    m->SetEnabled(false);
  }
  TarjotinPalkinVari = Kohta(MenuNayta, 3207, QStringLiteral("Tarjotinryhmän väri..."));
  TarjotinPalkinVari->SetEnabled(false);
  MenuNaytaEiVari = Kohta(TarjotinPalkinVari, 147, QStringLiteral("Oletus"), naytaTarj);
  MenuNaytaKurType = Kohta(TarjotinPalkinVari, 3206, QStringLiteral("Kurssityypin mukaan"), naytaTarj);
  MenuNaytaSijType = Kohta(TarjotinPalkinVari, 3205, QStringLiteral("Sijoitustyypin mukaan"), naytaTarj);
  // Radio items with the same group index clear one another: choosing MenuNaytaKurType unchecks
  // MenuNaytaEiVari before the shared handler runs.
  for (TMenuItem* m : {MenuNaytaEiVari, MenuNaytaKurType, MenuNaytaSijType}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(7);
    m->SetAutoCheck(true);
  }
  MenuNaytaEiVari->SetChecked(true);
  Viiva(MenuNayta);
  RajausMenu = Kohta(MenuNayta, 189, QStringLiteral("Rajauspaneeli"), [this](TObject*) { RajausMenuClick(); });
  RajausMenu->SetChecked(true);
  InfoMenu = Kohta(MenuNayta, 3393, QStringLiteral("Alapaneeli"), [this](TObject*) { InfoMenuClick(); });
  InfoMenu->SetChecked(true);

  AsetuksetMenu = Kohta(paa, 11, QStringLiteral("Asetukset"));
  AsetuksetMenu->OnClick = [this](TObject*) { AsetuksetMenuClick(); };
  VaritMenu = Kohta(AsetuksetMenu, 122, QStringLiteral("Värit"));
  VaritMenu->SetCaption(VaritMenu->Caption() + pisteet);
  Viiva(AsetuksetMenu);
  MenuPaalllekkaisyydet = Kohta(AsetuksetMenu, 186, QStringLiteral("Päällekkäisyydet"));
  MenuPaallEi = Kohta(MenuPaalllekkaisyydet, 185, QStringLiteral("Ei sallita päällekkäisyyksiä"),
                      [this](TObject*) { MenuPaallEiClick(); });
  MenuPaallKysy = Kohta(MenuPaalllekkaisyydet, 3252, QStringLiteral("Päällekkäisyydet varmistetaan erikseen"),
                        [this](TObject*) { MenuPaallEiClick(); });
  // Both items call MenuPaallEiClick, which gets no sender, and neither has AutoCheck, so a click
  // by itself moves no mark. LuoAlikontrollit reads the mark of MenuPaallKysy as the start value
  // of FRyhKone, which makes it false with the state set below.
  for (TMenuItem* m : {MenuPaallEi, MenuPaallKysy}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(3);
  }
  MenuPaallEi->SetChecked(true);
  Viiva(AsetuksetMenu);
  SijoitaJaksotettaessa = Kohta(AsetuksetMenu, 30716, QStringLiteral("Sijoita kiertotuntikaavion positioon jaksotettaessa"),
                                asetukset);
  SijoitaJaksotettaessa->SetShortCut(ShortCut(VK_F2, {}));
  Viiva(AsetuksetMenu);
  NaytaVainHuomioitavat = Kohta(AsetuksetMenu, 9484, QStringLiteral("Näytä vain työmäärissä huomioitavat"), piilota);
  PiilotaYhdenLuokan = Kohta(AsetuksetMenu, 3251, QStringLiteral("Piilota yhtä luokkaa koskevat"), asetukset);
  PiilotaTaydetPalkit = Kohta(AsetuksetMenu, 3250, QStringLiteral("Piilota täydet ryhmät"), asetukset);
  PiilotaTyhjatPalkit = Kohta(AsetuksetMenu, 7461, QStringLiteral("Piilota tyhjät ryhmät"), piilota);
  PiilotaSijoitetut = Kohta(AsetuksetMenu, 3209, QStringLiteral("Piilota kokonaan sijoitetut ryhmät"), asetukset);
  PiilotaMuutJJarj = Kohta(AsetuksetMenu, 3235, QStringLiteral("Piilota muihin jaksojärjestelmiin jaksotetut"), piilota);
  PiilotaMuutJJarj->SetChecked(true);
  PiilotaMuutKoulut = Kohta(AsetuksetMenu, 3234, QStringLiteral("Piilota muiden koulujen ryhmät"), piilota);
  PiilotaMuutKoulut->SetChecked(true);
  PiilotaMuuTyoOpe = Kohta(AsetuksetMenu, 3201, QStringLiteral("Piilota opettajien muut työt"), piilota);
  PiilotaVaraukset = Kohta(AsetuksetMenu, 8132, QStringLiteral("Piilota varaukset"), piilota);
  PiilotaVaraukset->SetChecked(true);
  PiilotaMuuTyo = Kohta(AsetuksetMenu, 7592, QStringLiteral("Piilota muut työt"), piilota);
  PiilotaMuuTyo->SetChecked(true);
  Viiva(AsetuksetMenu);
  // mnuIdenttisetSarakeLeveydet in the header's popup has the same handler and the same tag 10.
  // The two stand for one setting, so a change of the tag must be made in both places.
  IdenttisetSarakeLeveydet =
      Kohta(AsetuksetMenu, 9962, QStringLiteral("Pidä jaksotuksen sarakkeet samanlevyisinä"), jaksotusAsetus, 10);
  Viiva(AsetuksetMenu);
  JaksotMenu = Kohta(AsetuksetMenu, 3249, QStringLiteral("Jaksot ja jaksojärjestelmät..."));
  JaksotMenu->SetVisible(false);
  KestoMoodi = Kohta(AsetuksetMenu, 8837, QStringLiteral("Näytä jaksotuksen kestona"));
  KestoMoodi->SetCaption(KestoMoodi->Caption() + pisteet);
  KestoVvt = Kohta(KestoMoodi, 4813, QStringLiteral("Viikkotunnit"), jaksotusAsetus, 13);
  KestoTuokio = Kohta(KestoMoodi, 4812, QStringLiteral("Opetustuokiot"), jaksotusAsetus, 14);
  KestoTunnit = Kohta(KestoMoodi, 4811, QStringLiteral("Tuntimäärät"), jaksotusAsetus, 15);
  // The three items share one handler and differ by the tags 13, 14 and 15; one of them must be
  // marked from the start, here KestoTuokio.
  for (TMenuItem* m : {KestoVvt, KestoTuokio, KestoTunnit}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(5);
  }
  KestoTuokio->SetChecked(true);
  OldVakriJaksotusMode =
      Kohta(AsetuksetMenu, 3248, QStringLiteral("Näytä jaksottamattomat kestot summana"), jaksotusAsetus, 11);
  Viiva(AsetuksetMenu);
  ValitseAktiivinenKohde = Kohta(AsetuksetMenu, 0, QStringLiteral("Valitse aktiivinen luokka..."));
  HuomioiVainKohde =
      Kohta(AsetuksetMenu, 10973, QStringLiteral("Näytä summarivillä vain aktiivisten rivien kestot"), jaksotusAsetus, 12);
  HuomioiVainKohde->SetChecked(true);

  TulosteetMenu = Kohta(paa, 16, QStringLiteral("Tulosteet"));
  TulosteetMenu->OnClick = [this](TObject* S) { TulosteetMenuClick(S); };
  JaksotusTulostus = Kohta(TulosteetMenu, 187, QStringLiteral("Jaksotus"));
  JaksotusKoosteTulostus = Kohta(TulosteetMenu, 3233, QStringLiteral("Jaksotuksen yhteenveto"));
  OpetusRyhmatTuloste = Kohta(TulosteetMenu, 3379, QStringLiteral("Opetusryhmät"));
  KurssipaivakirjatTuloste = Kohta(TulosteetMenu, 3215, QStringLiteral("Kurssipäiväkirjat"));
  KurssitarjotinTulostus = Kohta(TulosteetMenu, 28, QStringLiteral("Kurssitarjotin"));
  KurssitarjotinRyhmatTulostus = Kohta(TulosteetMenu, 6596, QStringLiteral("Kurssitarjotinryhmät"));
  KurssitarjotinLukkari = Kohta(TulosteetMenu, 6598, QStringLiteral("Tarjotinpalkit jaksoittain"));

  MenuEtsi = Kohta(paa, 37, QStringLiteral("Etsi"));
  AloitaEtsi = Kohta(MenuEtsi, 184, QStringLiteral("Etsi hakusanalla"));
  AloitaEtsi->SetCaption(AloitaEtsi->Caption() + pisteet);
  AloitaEtsi->SetShortCut(ShortCut(static_cast<TVirtualKey>('F'), {ssCtrl}));
  EtsiSeuraava = Kohta(MenuEtsi, 63, QStringLiteral("Etsi seuraava"));
  EtsiSeuraava->SetShortCut(ShortCut(static_cast<TVirtualKey>('N'), {ssCtrl}));
  // Called once when the whole main menu is in place; the popup menus below are not part of it.
  MainMenu()->MenuChanged();

  // Popup menus.
  JaksotusHaederPop = new TPopupMenu(this);
  JaksotusHaederPop->OnPopup = [this](TObject*) { JaksotusHaederPopPopup(); };
  TMenuItem* jp = JaksotusHaederPop->Items();
  mnuSovitaJaksotusIkkunaan = Kohta(jp, 3385, QStringLiteral("&Sovita sarakkeet ikkunan kokoon"),
                                    [this](TObject*) { mnuSovitaJaksotusIkkunaanClick(); });
  Viiva(jp);
  mnuIdenttisetSarakeLeveydet =
      Kohta(jp, 9962, QStringLiteral("Pidä jaksotuksen sarakkeet samanlevyisinä"), jaksotusAsetus, 10);
  mnuPiilotaJaksotus = Kohta(jp, 191, QStringLiteral("Piilota"), valNakyvat);
  // The same key as on the Jaksotus item of the main menu; both items lead to ValNakyvatClick.
  mnuPiilotaJaksotus->SetShortCut(ShortCut(VK_F8, {}));
  Viiva(jp);
  mnuSiirryTanaan = Kohta(jp, 10189, QStringLiteral("Siirry tämän päivän jaksoon"),
                          [this](TObject*) { mnuSiirryTanaanClick(); });
  Viiva(jp);
  mnuNaytaKoeviikot = Kohta(jp, 8858, QStringLiteral("Näytä koeviikot"), [this](TObject*) { mnuNaytaKoeviikotClick(); });
  LegoPop = new TPopupMenu(this);
  // The submenu is filled anew at each opening, so its contents follow the state of that moment.
  // The lambda reads the member when it runs, which is why it may be set before the item is made
  // on the next line.
  LegoPop->OnPopup = [this](TObject*) { TaytaAktiivinenKohdeMenu(LegoValitseAktiivinenKohde); };
  LegoValitseAktiivinenKohde = Kohta(LegoPop->Items(), 0, QStringLiteral("Valitse aktiivinen luokka..."));
  LegoHeaderPop = new TPopupMenu(this);
  mnuPiilotaLegot = Kohta(LegoHeaderPop->Items(), 191, QStringLiteral("Piilota"), valNakyvat);
  mnuPiilotaLegot->SetShortCut(ShortCut(VK_F7, {}));
  PopupMenu1 = new TPopupMenu(this);
  MenuLeikkaa = Kohta(PopupMenu1->Items(), 2669, QStringLiteral("Leikkaa"), nullptr, 1);
  MenuLeikkaa->SetShortCut(ShortCut(static_cast<TVirtualKey>('X'), {ssCtrl}));
  MenuKopioi = Kohta(PopupMenu1->Items(), 52, QStringLiteral("Kopioi"), nullptr, 2);
  MenuKopioi->SetShortCut(ShortCut(static_cast<TVirtualKey>('C'), {ssCtrl}));
  MenuLiita = Kohta(PopupMenu1->Items(), 106, QStringLiteral("Liitä"), nullptr, 3);
  MenuLiita->SetShortCut(ShortCut(static_cast<TVirtualKey>('V'), {ssCtrl}));
  for (TWinControl* c : std::initializer_list<TWinControl*>{NimiCombo, LajiCombo, NaytaTxt, PiilotaTxt})
    c->SetPopupMenu(PopupMenu1);

  ActionList1 = new TActionList(this);
  // An action in the form's list gives a key that works without a menu item. With a null Suoritus
  // the key is known but runs nothing until OnExecute is set; MuutaNimiFormat is handed on to
  // LisaaRyhmaNimiMenu in FormShow.
  auto toiminto = [this](TShortCut Pikanappain, TNotifyEvent Suoritus) {
    auto* a = new TAction(this);
    a->SetActionList(ActionList1);
    a->SetShortCut(Pikanappain);
    a->OnExecute = std::move(Suoritus);
    return a;
  };
  MuutaNimiFormat = toiminto(ShortCut(VK_F4, {}), nullptr);
  // EnableToiminnot disables the top panel and the main menu but not the action list, so the lock
  // has to be tested here.
  ValitseKaikki = toiminto(ShortCut(static_cast<TVirtualKey>('A'), {ssCtrl}), [this](TObject*) {
    if (FRyhCtrl && !FToiminnotLocked) FRyhCtrl->ValitseKaikki();
  });
  ESC = toiminto(ShortCut(VK_ESCAPE, {}), nullptr);
  // Hae is passed as the sender, so that the key looks to HaeClick like a click on the button.
  AvaaHae = toiminto(ShortCut(VK_F3, {}), [this](TObject*) { HaeClick(Hae); });
  HaeZuzoderuzid = toiminto(ShortCut(static_cast<TVirtualKey>('R'), {ssCtrl}), [this](TObject*) { SelkarHakuLblClick(); });
  AvaaSelkarsessa = toiminto(ShortCut(static_cast<TVirtualKey>('E'), {ssCtrl}), [this](TObject*) { AvaaSelkarsessaClick(); });
}

// ---------------------------------------------------------------------------
// Start-up

void TRyhForm::Naytetaan() {
  // FormShow creates the grids and splitters and registers with the timer, so a second run would
  // make them twice. The flag is set before the call, so that a showing raised from within
  // FormShow returns at once.
  if (FShown) return;
  FShown = true;
  FormShow();
}

// The steps depend on their order: the grids exist before the stored settings and rights are
// applied, the period and the kind are settled before the name list is filled, and FInitDone turns
// true just before the first full refresh.
void TRyhForm::FormShow() {
  // 1. Texts.
  Hae->SetCaption(LocText(14, QStringLiteral("Hae")));
  NaytaLbl->SetCaption(LocText(18, QStringLiteral("Näytä")));
  PiilotaLbl->SetCaption(LocText(3352, QStringLiteral("Piilota")));
  SarakeLbl->SetCaption(LocText(3346, QStringLiteral("Rajaava sarake")));
  TeeRajaus->SetCaption(LocText(10, QStringLiteral("Ok")));
  RyhmittelyTab->Tabs()->Put(0, LocText(69, QStringLiteral("Ryhmittely")));
  RyhmittelyTab->Tabs()->Put(1, LocText(28, QStringLiteral("Kurssitarjotin")));
  Hylkaa->SetCaption(LocText(3257, QStringLiteral("Hylkää")));
  // The item index is the kind number used by LajinOliot, FNaytettavaTyyppi and SetNaytettava, so
  // these six lines may not change places.
  LajiCombo->Items()->Clear();
  LajiCombo->Items()->Add(LocText(15, QStringLiteral("Luokat")));
  LajiCombo->Items()->Add(LocText(6, QStringLiteral("Opettajat")));
  LajiCombo->Items()->Add(LocText(19, QStringLiteral("Opetustilat")));
  LajiCombo->Items()->Add(LocText(41, QStringLiteral("Henkilökunta")));
  LajiCombo->Items()->Add(LocText(40, QStringLiteral("Muut resurssit")));
  LajiCombo->Items()->Add(LocText(9, QStringLiteral("Opiskelijat")));
  RajausPainike->SetHint(LocText(3227, QStringLiteral("Näytä lisää kenttiä")));
  Edit1->SetHint(LocText(3221, QStringLiteral("Ei valitut")));
  Edit2->SetHint(LocText(4364, QStringLiteral("Valitut")));
  // 2. The group-naming submenu.
  RyhmaNimiMenu = LisaaRyhmaNimiMenu(FKoulu, MenuNayta, MuutaNimiFormat, [this](TObject*) {
    if (FRyhCtrl) FRyhCtrl->PaintRivit(true);
  });
  // 3.
  const int leveys = Width();
  {
    TBitmap kuva;
    kuva.LoadFromResourceName(QStringLiteral("APUPANEELI"));
    RajausPainike->SetGlyph(kuva);
  }
  RajausPainike->SetLeft(YlaPanel->ClientWidth() - RajausPainike->Width() - 3);
  // 4. The bottom panel of the info areas.
  FInfoPanel = LuoPohjaPaneeli(this, RyhmittelyPaneeli, alBottom);
  FInfoPanel->SetHeight(ScaleByDpi(128));
  // 5. The window and new-window menus exist (the base form built them);
  // a window opened from them shows what this one shows now.
  TNotifyEvent kerro = [this](TObject* Sender) {
    // The same handler hangs on both menus; a sender of another type is ignored, as there is
    // nothing to tell it.
    auto* menu = dynamic_cast<TVakriMainMenu*>(Sender);
    if (!menu) return;
    // The new window finds the objects by the name text; without a period
    // of its own it opens on the school's current period.
    menu->SetNaytettava(LajiCombo->ItemIndex(), NimiCombo->Text(), OlioIdx(FJakso), 0);
  };
  if (IkkunatMenu()) IkkunatMenu()->OnBeforeIkkunatChange = kerro;
  if (UusiMenu()) UusiMenu()->OnBeforeIkkunatNew = kerro;
  // 6. Splitters.
  FApuSplitter = LuoKontrolli<TSplitter>(this, RyhmittelyPaneeli, alLeft);
  // Left-aligned controls are ordered by Left, and a splitter resizes the neighbour it touches, so
  // each is put one pixel past the right edge of its panel. With LegoPaneeli at 0 and 200 wide,
  // FLegoSplitter gets 201 and lands right after it.
  FApuSplitter->SetLeft(ApuPaneeli->Left() + ApuPaneeli->Width() + 1);
  FApuSplitter->SetWidth(3);
  FLegoSplitter = LuoKontrolli<TSplitter>(this, Pohja2, alLeft);
  FLegoSplitter->SetLeft(LegoPaneeli->Left() + LegoPaneeli->Width() + 1);
  FLegoSplitter->SetWidth(3);
  FJaksSplitter = LuoKontrolli<TSplitter>(this, Pohja3, alLeft);
  FJaksSplitter->SetLeft(JaksotusPaneeli->Left() + JaksotusPaneeli->Width() + 1);
  FJaksSplitter->SetWidth(3);
  FJaksSplitter->SetVisible(false);
  FAlaSplitter = LuoKontrolli<TSplitter>(this, RyhmittelyPaneeli, alBottom);
  FAlaSplitter->SetHeight(3);
  // Bottom-aligned controls are ordered by Top, so a place above FInfoPanel puts the splitter over
  // that panel and not under it. The height must be set first, as it is part of the sum.
  FAlaSplitter->SetTop(FInfoPanel->Top() - FAlaSplitter->Height());
  FLegoSplitter->OnMoved = [this](TObject* S) { SplitterMoved(S); };
  FJaksSplitter->OnMoved = [this](TObject* S) { SplitterMoved(S); };
  // 7. Info areas.
  LuoInfoAlueet();
  // 8-13. The grids, the period selector and the tray panel.
  LuoAlikontrollit();
  // 14. Stored settings and rights.
  LueAsetukset();
  LueInfoAsetukset();
  AsetaOikeudet();
  // 15. The first kind that has objects.
  LajiCombo->SetItemIndex(0);
  // With no classes but some teachers the loop stops at 1; when no kind has objects, index 0 from
  // the line above stays. LajinOliot may give null, which counts as empty.
  for (int i = 0; i < 6; ++i) {
    TSafeTList* l = LajinOliot(i);
    if (l && l->Count() > 0) {
      LajiCombo->SetItemIndex(i);
      // TaytaNimiLista runs only later, so the list may still be empty: the text is set directly,
      // and an item is chosen only if there is one.
      NimiCombo->SetText(static_cast<TVakriBaseClass*>(l->Items(0))->LongCaption());
      if (NimiCombo->Items()->Count() > 0) NimiCombo->SetItemIndex(0);
      break;
    }
  }
  // 16. Columns of the chosen views.
  AlustaNakyma(false);
  // 17. The period.
  TJakso* jakso = nullptr;
  TJaksoJarj* jjarj = nullptr;
  if (FKoulu) {
    // The wish may name a period or a whole period system. A system leaves jakso null, so the
    // window opens on the system without a period; no wish, or a number that finds neither, leads
    // to the school's current period.
    TVakriBaseClass* o = FNaytettavaJakso ? FKoulu->FindOlio(FNaytettavaJakso, 0) : nullptr;
    if (auto* jj = dynamic_cast<TJaksoJarj*>(o)) {
      jjarj = jj;
    } else if (auto* j = dynamic_cast<TJakso*>(o)) {
      jakso = j;
    } else {
      jakso = FKoulu->CurrentJakso();
    }
    // The system follows the period when there is one. CurrentJakso may give null, and then the
    // school's current system is taken.
    if (!jjarj) jjarj = jakso ? jakso->JaksoJarj() : FKoulu->CurrentJaksoJarj();
    // A single system with one period and nothing periodised: no period.
    if (FKoulu->JaksoJarjestelmat() && FKoulu->JaksoJarjestelmat()->Count() == 1) {
      auto* ainoa = static_cast<TJaksoJarj*>(FKoulu->JaksoJarjestelmat()->Items(0));
      if (ainoa->JaksotCount() == 1) {
        bool jaksotettu = false;
        // One bar with a period is enough to end the search and keep the chosen period. With none,
        // the period is dropped even if it was asked for through FNaytettavaJakso.
        for (int i = 0; i < FKoulu->Palkit()->Count() && !jaksotettu; ++i)
          jaksotettu = static_cast<TPalkki*>(FKoulu->Palkit()->Items(i))->Jakso() != nullptr;
        if (!jaksotettu) {
          jakso = nullptr;
          jjarj = ainoa;
        }
      }
    }
  }
  // The wish is used up, and it is cleared before AsetaJakso so that nothing set off by that call
  // sees it again.
  FNaytettavaJakso = 0;
  AsetaJakso(jakso, jjarj, true);
  // 18.
  if (FNaytettavaTyyppi > -1 && FNaytettavaTyyppi < 6) LajiCombo->SetItemIndex(FNaytettavaTyyppi);
  // Used once, like the period. The kind in LajiCombo is settled from here on, and the name list
  // is filled for it just below.
  FNaytettavaTyyppi = -1;
  // 19.
  TaytaNimiLista(nullptr);
  TaytaSarakeCombo();
  // 20. Registration with the update timer.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    // The form registers late, when the grids and the period are in place, so that a change does
    // not reach a half-built window. The destructor undoes this.
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { HandleBeforeChange(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { HandleAfterChange(S); };
  }
  // 21.
  RyhmittelyPaneeli->SetVisible(true);
  RyhmittelyPaneeli->SetAlign(alClient);
  TarjotinPaneeli->SetVisible(false);
  TarjotinPaneeli->SetAlign(alClient);
  // Gives back the width read in step 3, in case building and aligning the children has changed
  // it.
  SetWidth(leveys);
  FPaivitysKesken = false;
  KeepWindowsAboveForm(nullptr, this);
  SovitaNimiPaneeli();
  // 22.
  if ((FActiveTab == 0 || FActiveTab == 1) && FActiveTab != RyhmittelyTab->TabIndex()) {
    // Setting the index from code does not raise OnChange, so the handler is called by hand. The
    // condition lets through just the two real tabs and skips the call when the wanted tab already
    // shows.
    RyhmittelyTab->SetTabIndex(FActiveTab);
    RyhmittelyTabChange();
  }
  // 23.
  FInitDone = true;
  PaivitaRyhmittely();
  PaivitaInfot();
  SovitaPaneelit();
  // Comes after PaivitaRyhmittely, so that the wanted selection is set on a refreshed grid.
  if (!FValitutOliot.isEmpty()) SetValitutOliot(FValitutOliot, 1);
  // SetFocus fails on a control that is hidden or disabled, hence both tests.
  if (NimiCombo->Enabled() && NimiCombo->CanFocus()) NimiCombo->SetFocus();
}

// FormShow calls this once, after the splitters and info areas. Each grid gets its school and
// parent before CreateMenus, and all three must exist before step 13 links the followers to their
// leader.
void TRyhForm::LuoAlikontrollit() {
  // 8. The lego view.
  FLegoCtrl = new TRyhLegoCtrl(this);
  FLegoCtrl->SetKoulu(FKoulu);
  FLegoCtrl->SetParent(LegoPaneeli);
  FLegoCtrl->SetAlign(alClient);
  FLegoCtrl->SetWidth(LegoPaneeli->ClientWidth() / 2);
  FLegoCtrl->CreateMenus();
  if (THeaderControl* h = FLegoCtrl->Header()) {
    h->SetPopupMenu(LegoHeaderPop);
    h->SetImages(CreateSortImageList(FLegoCtrl));
  }
  FLegoCtrl->SetPopupMenu(LegoPop);
  FLegoCtrl->SetColor(clWhite);
  FLegoCtrl->OnLegoInfo = [this](TObject* S, TOppilas* O, TPalkkiKetju* K) { LegoInfo(S, O, K); };
  // 9. The grouping grid.
  FRyhCtrl = new TRyhCtrl(this);
  FRyhCtrl->SetKoulu(FKoulu);
  FRyhCtrl->SetParent(RyhPaneeli);
  FRyhCtrl->SetAlign(alClient);
  FRyhCtrl->SetOwnerForm(this);
  FRyhCtrl->CreateMenus();
  FRyhCtrl->OnLegoInfo = [this](TObject* S, TOppilas* O, TPalkkiKetju* K) { LegoInfo(S, O, K); };
  FRyhCtrl->OnSelkarHaku = [this](TObject*) { SelkarHakuMuuttui(); };
  // The answer of JaksotusSoluMuutettu goes back to the grid. FJaksCtrl uses the same method, and
  // S tells which grid was edited.
  FRyhCtrl->OnEdit = [this](TCustomRyhCtrl* S, TObject* O, TRyhSarake* Sar, const QString& D, const QString& Orig) {
    return JaksotusSoluMuutettu(S, O, Sar, D, Orig);
  };
  // A reference into the grid, so these lines lend it the form's own side panel controls. The form
  // still owns them and resets them in SuljeApuPaneeli.
  TRyhApuLista& apu = FRyhCtrl->ApuLista();
  apu.Otsikko = ListaOtsikko;
  apu.Toiminto = ListaButton;
  apu.Hylkaa = Hylkaa;
  apu.Paneeli = ApuPaneeli;
  apu.AlaPaneeli = ListaAlaPaneeli;
  apu.Optio = OptioChk;
  apu.Edit1 = Edit1;
  apu.Edit2 = Edit2;
  apu.KurCtrl = KurCtrl;
  apu.ValCtrl = nullptr;
  // FSarakeMenu owns the new menu from here on; the grid's header below gets a borrowed pointer
  // through get().
  FSarakeMenu.reset(LuoSarakeMenu([this](TObject* S) { ValNakyvatClick(S); }, nullptr, nullptr,
                                  [this](TObject* S) { mnuRajaaClick(S); }, MainMenu()));
  // The item is found by its tag, 100. If several had it the last would win, and if none has it
  // the field keeps its value.
  for (int i = 0; i < MenuNayta->Count(); ++i)
    if (MenuNayta->Items(i)->Tag() == 100) ValitseSarakkeetMenu = MenuNayta->Items(i);
  if (THeaderControl* h = FRyhCtrl->Header()) {
    h->SetPopupMenu(FSarakeMenu.get());
    h->SetImages(CreateSortImageList(FRyhCtrl));
  }
  FRyhCtrl->SetDragEnabled(true);
  FRyhCtrl->SetMultiSelect(true);
  FRyhCtrl->SetDragDropTila(static_cast<TDragDropTila>(2));
  // 10. The period selector.
  FJaksoVal = new TJaksoValintaCtrl(this);
  FJaksoVal->SetParent(YlaPanel);
  FJaksoVal->SetTop(3);
  // Leaves room for RajausPainike at the right edge: the button takes 23 pixels and a margin of 3,
  // and 28 at normal scale covers both.
  FJaksoVal->SetLeft(YlaPanel->ClientWidth() - ScaleByDpi(28) - FJaksoVal->Width());
  FJaksoVal->SetAnchors({akTop, akRight});
  FJaksoVal->Constraints().SetMaxWidth(ScaleByDpi(325));
  auto valinta = [this](TObject*) { JaksoValintaMuuttui(); };
  FJaksoVal->OnEdellinenClick = valinta;
  FJaksoVal->OnSeuraavaClick = valinta;
  FJaksoVal->OnValintaClick = valinta;
  FJaksoVal->SetKoulu(FKoulu);
  FJaksoVal->SetNaytaNollaJakso(true);
  // 11. The period allocation view.
  FJaksCtrl = new TJaksotusCtrl(this);
  FJaksCtrl->SetKoulu(FKoulu);
  FJaksCtrl->OnLegoInfo = [this](TObject* S, TOppilas* O, TPalkkiKetju* K) { LegoInfo(S, O, K); };
  FJaksCtrl->OnJaksoChange = [this](TJakso* J) { JaksoSarakeValittu(J); };
  FJaksCtrl->OnTeeJaksotus = [this](TObject* S) { TeeJaksotus(S); };
  FJaksCtrl->OnAsetusChange = [this](TObject* S) { JaksotusAsetuksetMenuClick(S); };
  FJaksCtrl->OnGetAktiivinenKohdeMenu = [this](TObject*) {
    if (FJaksCtrl) TaytaAktiivinenKohdeMenu(FJaksCtrl->MenuAktiivinenKohde());
  };
  FJaksCtrl->OnEdit = [this](TCustomRyhCtrl* S, TObject* O, TRyhSarake* Sar, const QString& D, const QString& Orig) {
    return JaksotusSoluMuutettu(S, O, Sar, D, Orig);
  };
  FJaksCtrl->SetParent(JaksotusPaneeli);
  FJaksCtrl->CreateMenus();
  if (THeaderControl* h = FJaksCtrl->Header()) {
    h->SetPopupMenu(JaksotusHaederPop);
    h->SetImages(CreateSortImageList(FJaksCtrl));
  }
  FJaksCtrl->SetAlign(alClient);
  // 12. The tray panel.
  FRyhKone = new TRyhKoneCtrl(this);
  FRyhKone->SetParent(TarjotinPaneeli);
  FRyhKone->SetKoulu(FKoulu);
  FRyhKone->SetAlign(alClient);
  FRyhKone->OnTarjotinChanged = [this](TObject* S) { TarjotinChanged(S); };
  // Copies the value of this moment, so a later change of the menu mark has to be passed to
  // FRyhKone separately.
  FRyhKone->SetSalliPaallekkaisyydet(MenuPaallKysy->Checked());
  // The commands are connected only now that the grids, the period selector and the tray panel all
  // exist.
  KytkeKomennot();
  // 13. The grouping grid leads the two views.
  FLegoCtrl->SetLeader(FRyhCtrl);
  FJaksCtrl->SetLeader(FRyhCtrl);
  // This button is the way back from the lock set below: SuljeApuPaneeli calls
  // EnableToiminnot(true).
  Hylkaa->OnClick = [this](TObject*) { SuljeApuPaneeli(); };
  // The grids' side panel turns the window's actions off while it shows.
  for (TCustomRyhCtrl* c : {static_cast<TCustomRyhCtrl*>(FRyhCtrl), static_cast<TCustomRyhCtrl*>(FLegoCtrl),
                            static_cast<TCustomRyhCtrl*>(FJaksCtrl)})
    c->OnApuPaneeliNaytetty = [this](TObject*) { EnableToiminnot(false); };
  FNykFullLegoWidth = FLegoCtrl->ClientWidth();
  FJaksCtrl->SetShowSummat(true);
}

void TRyhForm::ApuPaneeliResize() {
  if (!ApuPaneeli) return;
  const int w = ApuPaneeli->Width();
  // A narrower panel is closed or has no room, so the controls keep their places. At normal scale
  // and a client width of 200, Hylkaa (75 wide) goes to 117, Edit1 (40 wide) to 152 and Edit2 to
  // 107, and OptioChk from 8 becomes 184 wide.
  if (w > ScaleByDpi(100)) {
    Hylkaa->SetLeft(ListaAlaPaneeli->ClientWidth() - Hylkaa->Width() - ScaleByDpi(8));
    Edit1->SetLeft(ListaAlaPaneeli->ClientWidth() - Edit1->Width() - ScaleByDpi(8));
    Edit2->SetLeft(Edit1->Left() - Edit2->Width() - ScaleByDpi(5));
    OptioChk->SetWidth(ListaAlaPaneeli->ClientWidth() - OptioChk->Left() - ScaleByDpi(8));
  }
  if (FApuSplitter) {
    FApuSplitter->SetLeft(ApuPaneeli->Left() + w + 1);
    // A disabled splitter keeps the user from dragging the closed panel open without a grid having
    // filled it.
    FApuSplitter->SetEnabled(w > 0);
  }
  // The columns are fitted before the rows are painted, so that the painting uses the new widths.
  // Closing the panel, with w at 0, skips this.
  if (w > 0 && FRyhCtrl) {
    FRyhCtrl->OptimoiSarakeLeveys();
    FRyhCtrl->PaintRivit(true);
  }
}

void TRyhForm::FormResize() {
  // Sizes count only once the window shows, so FSizingDone stays false until the first resize of
  // the visible window.
  if (!Visible()) return;
  SovitaNimiPaneeli();
  SovitaPaneelit();
  PaivitaSelkarHakuLabel();
  FSizingDone = true;
}

void TRyhForm::FormCloseSave() {
  TallennaInfoAsetukset();
  // The editor stays open, detached from this window's controls.
  if (TEditori* e = Editori()) {
    // Must happen before the destructor deletes these controls. TarjotinCtrl is reached through
    // FRyhKone, so it is asked for only when that exists.
    e->CheckParentCtrl(FRyhCtrl);
    e->CheckParentCtrl(FRyhKone);
    if (FRyhKone) e->CheckParentCtrl(FRyhKone->TarjotinCtrl());
  }
}

// Locks the window while the side panel is in use and frees it afterwards. The loop touches just
// the top items of the main menu, so the rights that AsetaOikeudet set on the items below them
// survive a lock and its release.
void TRyhForm::EnableToiminnot(bool Value) {
  FToiminnotLocked = !Value;
  YlaPanel->SetEnabled(Value);
  TMenuItem* paa = MainMenu()->Items();
  for (int i = 0; i < paa->Count(); ++i) paa->Items(i)->SetEnabled(Value);
}

// Right 18 decides over merging and the collision settings; for the printouts either 3 or 16 is
// enough. TulosteetMenuClick later narrows three of the printouts further.
void TRyhForm::AsetaOikeudet() {
  const bool ryhmittely = VakriOikeus(18);
  YhdistaSamat->SetEnabled(ryhmittely);
  MenuPaalllekkaisyydet->SetEnabled(ryhmittely);
  const bool tulostus = VakriOikeus(3) || VakriOikeus(16);
  for (int i = 0; i < TulosteetMenu->Count(); ++i) TulosteetMenu->Items(i)->SetEnabled(tulostus);
}

// Runs when the menu opens, so trays made since the start are counted. These three printouts need
// the right and at least one tray; with no school or no tray list they are off. The others keep
// what AsetaOikeudet gave them.
void TRyhForm::TulosteetMenuClick(TObject*) {
  const bool tulostus = VakriOikeus(3) || VakriOikeus(16);
  const bool tarjottimia = FKoulu && FKoulu->Tarjottimet() && FKoulu->Tarjottimet()->Count() > 0;
  for (TMenuItem* m : {KurssitarjotinTulostus, KurssitarjotinRyhmatTulostus, KurssitarjotinLukkari})
    m->SetEnabled(tulostus && tarjottimia);
}

// Returns the side panel to its empty, closed state and frees the window. The handlers are removed
// so that the next use of the panel does not run those of the previous one.
void TRyhForm::SuljeApuPaneeli() {
  if (KurCtrl) {
    KurCtrl->Tabs()->Clear();
    KurCtrl->OnChange = nullptr;
    KurCtrl->OnChanging = nullptr;
  }
  if (FRyhCtrl) FRyhCtrl->Nollaa();
  // Changing the mark from code raises OnClick, so the handler is taken off before the mark is
  // cleared.
  OptioChk->OnClick = nullptr;
  OptioChk->SetChecked(false);
  for (TEdit* e : {Edit1, Edit2}) {
    e->SetText(QString());
    e->SetVisible(false);
  }
  // The minimum goes first: with one still in force, the panel would stop at it instead of
  // shrinking to 0.
  ApuPaneeli->Constraints().SetMinWidth(0);
  ApuPaneeli->SetWidth(0);
  if (FApuSplitter) FApuSplitter->SetEnabled(false);
  EnableToiminnot(true);
  // Comes last, so that the other panels are fitted to the space the closed panel has left.
  SovitaPaneelit();
}
