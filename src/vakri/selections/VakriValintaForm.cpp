// The course-selection window's frame: controls, menus and actions, the
// stored options, the tabs, the period, the filter panel, the printouts and
// how it follows model changes.
#include "vakri/selections/VakriValintaForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/FormUtil.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriIdxLista.h"
#include "vakri/model/VakriUser.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/selections/VakriOppValintaCtrl.h"
#include "vakri/selections/VakriValintaCtrl.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriSijoitusTarkistus.h"
#include "vakri/trays/VakriTarjotinTasoitus.h"
#include "vakri/views/HtmlHint.h"
#include "vakri/views/VakriMenuUtils.h"
#include "vakri/views/VakriVariForm.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// LueAsetukset tests each stored character against '1', so '0' and anything else read back as off.
char ValMerkki(bool B) { return B ? '1' : '0'; }

bool ValOikeus(int Oikeus) { return VakriOikeus(Oikeus); }

// A missing school, a missing tray list and an empty list all give false, so callers can pass
// FKoulu while it is still null.
bool ValTarjottimia(TVakriKoulu* Koulu) { return Koulu && Koulu->Tarjottimet() && Koulu->Tarjottimet()->Count() > 0; }

}  // namespace

TValForm::TValForm(TComponent* AOwner) : TVakriIkkuna(AOwner, kwValinnat) {
  SetTag(VakriIkkunaTag);
  // The lists' and the grid's hints carry markup.
  THtmlHintWindow::Install();
  FLegoKohteet = std::make_unique<TSafeTList>();
  FLegoLuokat = std::make_unique<TSafeTList>();
  FMuokkausRyhmat = std::make_unique<TSafeTList>();
  FTempKurLista = std::make_unique<TSafeTList>();
  FEdLajiValinnat = std::make_unique<TSafeStringList>();
  for (int i = 0; i < 3; ++i) FEdLajiValinnat->Add(QString());
  // This is the starting mode. LueAsetukset replaces it from the school's stored string, but
  // returns early without a school, and then this value stays.
  FKestoMode.Include(Opetustuokiot);

  LuoKontrollit();
  LuoMenut();

  SetBounds(0, 0, ScaleByDpi(1200), ScaleByDpi(800));
  Constraints().SetMinWidth(ScaleByDpi(600));
  Constraints().SetMinHeight(ScaleByDpi(350));
  // A screen at most 1024 wide or at most 768 high opens the window maximised. 1024 x 768 does,
  // 1280 x 800 keeps the scaled size set above.
  if (Screen->Width() < 1025 || Screen->Height() <= 768) SetWindowState(wsMaximized);
  FNaytettavaTxt.clear();
  FNaytettavaTyyppi = 0;
  FNaytettavaJakso = 0;
  FNaytettavaOlio = 0;

  // The handler is attached after the initial SetBounds, so the sizing in this constructor cannot
  // reach it. Both calls can also arrive before the child controls exist, which is why they check
  // their pointers first.
  OnResize = [this](TObject*) {
    SovitaNimiPaneeli();
    PaivitaSelkarHakuLabel();
  };
  // The editor is told about FOppValinnat while that control still exists. caFree then destroys
  // the window, and the destructor deletes the control.
  OnClose = [this](TObject*, TCloseAction& Action) {
    if (TEditori* e = Editori()) e->CheckParentCtrl(FOppValinnat);
    Action = caFree;
  };
}

// Teardown runs from the outside in. Subforms go first, while FJaksoVal exists, then the update
// object, whose handlers capture this window, then the two searches, and last the child controls
// that all of these could touch.
TValForm::~TValForm() {
  ReleaseSubForms();
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->FreeUpdateOlio(this);
  FUpdateOlio = nullptr;
  if (TVakriHakija* h = VakriHakija()) {
    if (FValintaHaku) h->FreeHaku(this, FValintaHaku);
    if (FVvtHaku) h->FreeHaku(this, FVvtHaku);
  }
  FValintaHaku = nullptr;
  FVvtHaku = nullptr;
  // The member is cleared before the object is deleted. Code that runs during the deletion and
  // tests the member therefore sees null and not a half-destroyed control.
  auto vapauta = [](auto*& c) {
    auto* p = c;
    c = nullptr;
    delete p;
  };
  vapauta(FOppValinnat);
  // The choice grid goes before the student list, because the list is its leader and has to
  // outlive it.
  vapauta(FValCtrl);
  vapauta(FOppNimiCtrl);
  vapauta(FJaksoVal);
}

void TValForm::ReleaseSubForms() {
  if (FJaksoVal) FJaksoVal->ReleaseSubForms();
}

// FActiveTab is the tab asked for at start-up, which FormShow applies. Once the tab control
// exists, its own index is the answer.
int TValForm::GetActiveTab() const { return Tabi ? Tabi->TabIndex() : FActiveTab; }

// ---------------------------------------------------------------------------
// Controls and menus of the design

void TValForm::LuoKontrollit() {
  // Positions here are design pixels, and the anchors keep the right-hand controls in place when
  // the panels grow. Captions stay empty until FormShow fills them. The place given to ValJakso is
  // provisional, as JaksoVaihtui later moves it beside the period selector.
  YlaPanel = LuoPohjaPaneeli(this, this, alTop);
  YlaPanel->SetHeight(30);
  NimiPanel = LuoPohjaPaneeli(this, YlaPanel, alLeft);
  NimiPanel->SetWidth(254);
  NimiCombo = LuoKontrolli<TComboBox>(this, NimiPanel);
  NimiCombo->SetBounds(2, 4, 200, 21);
  NimiCombo->SetAnchors({akLeft, akTop, akRight});
  NimiCombo->SetDropDownCount(40);
  NimiCombo->SetAutoComplete(false);
  Edellinen = LuoKontrolli<TButton>(this, NimiPanel);
  Edellinen->SetBounds(204, 3, 23, 23);
  Edellinen->SetAnchors({akTop, akRight});
  Edellinen->SetCaption(QStringLiteral("<"));
  Seuraava = LuoKontrolli<TButton>(this, NimiPanel);
  Seuraava->SetBounds(228, 3, 23, 23);
  Seuraava->SetAnchors({akTop, akRight});
  Seuraava->SetCaption(QStringLiteral(">"));
  YlaSplitter = LuoKontrolli<TSplitter>(this, YlaPanel, alLeft);
  YlaSplitter->SetLeft(260);
  YlaSplitter->SetWidth(3);
  YlaSplitter->SetMinSize(200);
  HaePanel = LuoPohjaPaneeli(this, YlaPanel, alLeft);
  HaePanel->SetLeft(300);
  HaePanel->SetWidth(46);
  Hae = LuoKontrolli<TButton>(this, HaePanel);
  Hae->SetBounds(2, 3, 40, 23);
  ValJakso = LuoKontrolli<TSpeedButton>(this, YlaPanel);
  ValJakso->SetBounds(YlaPanel->Width() - 130, 3, 100, 23);
  ValJakso->SetAnchors({akTop, akRight});
  // A speed button with a group index stays down when pressed, and AllowAllUp lets a second press
  // release it, which makes it a toggle. RajausPainike uses another group number, so pressing one
  // of them does not release the other.
  ValJakso->SetGroupIndex(2);
  ValJakso->SetAllowAllUp(true);
  ValJakso->SetDown(true);
  ValJakso->SetShowHint(true);
  RajausPainike = LuoKontrolli<TSpeedButton>(this, YlaPanel);
  RajausPainike->SetBounds(YlaPanel->Width() - 26, 3, 23, 23);
  RajausPainike->SetAnchors({akTop, akRight});
  RajausPainike->SetFlat(true);
  RajausPainike->SetGroupIndex(1);
  RajausPainike->SetAllowAllUp(true);
  RajausPainike->SetDown(true);
  RajausPainike->SetShowHint(true);
  {
    TBitmap b;
    b.LoadFromResourceName(QStringLiteral("APUPANEELI"));
    RajausPainike->SetGlyph(b);
  }

  Tabi = LuoKontrolli<TTabControl>(this, this, alClient);
  // The empty tabs reserve indices 0 to 2, which FormShow fills with Put. TabiChange ties
  // behaviour to these positions: 0 groups, 1 courses, 2 one student's choices.
  for (int i = 0; i < 3; ++i) Tabi->Tabs()->Add(QString());
  Tabi->SetTabIndex(0);
  RajausPaneeli = LuoPohjaPaneeli(this, Tabi, alTop);
  RajausPaneeli->SetHeight(42);
  Pohja = LuoPohjaPaneeli(this, Tabi, alClient);
  OppValPaneeli = LuoPohjaPaneeli(this, Pohja, alRight);
  OppValPaneeli->SetWidth(400);
  Splitter = LuoKontrolli<TSplitter>(this, Pohja, alRight);
  Splitter->SetWidth(4);
  ValPaneeli = LuoPohjaPaneeli(this, Pohja, alClient);

  FilterLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  NotFilterLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  NimiFilterLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  FilterEdit = LuoKontrolli<TEdit>(this, RajausPaneeli);
  NotFilterEdit = LuoKontrolli<TEdit>(this, RajausPaneeli);
  NimiFilterEdit = LuoKontrolli<TEdit>(this, RajausPaneeli);
  TeeRajaus = LuoKontrolli<TButton>(this, RajausPaneeli);
  SelkarHakuLbl = LuoKontrolli<TLabel>(this, RajausPaneeli);
  SelkarHakuLbl->SetBounds(6, 24, 200, 15);
  SelkarHakuLbl->Font()->SetColor(clBlue);
  SelkarHakuLbl->Font()->SetStyle({fsUnderline});
  SelkarHakuLbl->SetCursor(crHandPoint);
  // The row is laid out from the panel's right edge.
  const int w = RajausPaneeli->ClientWidth() > 0 ? RajausPaneeli->ClientWidth() : 1184;
  // Each control is placed from its right-hand neighbour, so the order matters. With w = 1184 the
  // button lands at 1141, NotFilterEdit at 977, FilterEdit at 813 and NimiFilterEdit at 649.
  TeeRajaus->SetBounds(w - 3 - 40, 16, 40, 22);
  NotFilterEdit->SetBounds(TeeRajaus->Left() - 4 - 160, 17, 160, 21);
  FilterEdit->SetBounds(NotFilterEdit->Left() - 4 - 160, 17, 160, 21);
  NimiFilterEdit->SetBounds(FilterEdit->Left() - 4 - 160, 17, 160, 21);
  for (TControl* c : std::initializer_list<TControl*>{TeeRajaus, NotFilterEdit, FilterEdit, NimiFilterEdit})
    c->SetAnchors({akTop, akRight});
  // Labels copy the left edge and width of their fields, so this has to follow the placing of the
  // fields.
  const std::pair<TLabel*, TControl*> parit[] = {
      {NotFilterLbl, NotFilterEdit}, {FilterLbl, FilterEdit}, {NimiFilterLbl, NimiFilterEdit}};
  for (const auto& [l, c] : parit) {
    l->SetBounds(c->Left(), 2, c->Width(), 14);
    l->SetAnchors({akTop, akRight});
  }

  // The pager at the top right of the tabs.
  Sivuttaja = LuoPohjaPaneeli(this, Tabi, alNone);
  Sivuttaja->SetBounds(Tabi->Width() - 90, 0, 88, 22);
  Sivuttaja->SetAnchors({akTop, akRight});
  EdellinenSivu = LuoKontrolli<TSpeedButton>(this, Sivuttaja);
  EdellinenSivu->SetBounds(0, 0, 22, 22);
  SivuInfo = LuoKontrolli<TLabel>(this, Sivuttaja);
  SivuInfo->SetBounds(24, 4, 40, 14);
  SivuInfo->SetAlignment(taCenter);
  SeuraavaSivu = LuoKontrolli<TSpeedButton>(this, Sivuttaja);
  SeuraavaSivu->SetBounds(66, 0, 22, 22);
  {
    TBitmap b;
    b.LoadFromResourceName(QStringLiteral("NUOLIEDELLINEN_SMALL"));
    EdellinenSivu->SetGlyph(b);
    b.LoadFromResourceName(QStringLiteral("NUOLISEURAAVA_SMALL"));
    SeuraavaSivu->SetGlyph(b);
  }
  Sivuttaja->SetVisible(false);

  // Wiring of the design controls.
  RajausPainike->OnClick = [this](TObject*) { RajausPainikeClick(); };
  ValJakso->OnClick = [this](TObject*) { ValJaksoClick(); };
  TeeRajaus->OnClick = [this](TObject*) { RajausMuuttui(false); };
  // A drag of the splitter passes the new width on as the wanted one. SovitaNimiPaneeli may show
  // the panel narrower than that when room is short, but does not report the narrowing back.
  YlaSplitter->OnMoved = [this](TObject*) { SetNimiPaneelinLeveys(NimiPanel->Width()); };
  NimiCombo->OnSelect = [this](TObject*) { NimiComboSelect(); };
  NimiCombo->OnKeyPress = [this](TObject*, QChar& Key) { NimiComboKeyPress(Key); };
  Seuraava->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  Edellinen->OnClick = [this](TObject* S) { SeuraavaClick(S); };
  Hae->OnClick = [this](TObject* S) { HaeClick(S); };
  Tabi->OnChange = [this](TObject*) { TabiChange(); };
  SelkarHakuLbl->OnClick = [this](TObject*) {
    if (FOppNimiCtrl) FOppNimiCtrl->HaeZuzoderuzid();
  };
  // Leaving a field and pressing Enter both apply the filter. The flag is captured by value per
  // field: the name field just refreshes the view, while the two group fields also rebuild the
  // columns and reset the pages.
  for (TEdit* e : {FilterEdit, NotFilterEdit, NimiFilterEdit}) {
    const bool nimet = e == NimiFilterEdit;
    e->OnExit = [this, nimet](TObject*) { RajausMuuttui(nimet); };
    e->OnKeyPress = [this, nimet](TObject*, QChar& Key) {
      if (Key != QChar(13)) return;
      // Clearing the key marks Enter as handled, so the edit control does not process it further.
      Key = QChar(0);
      RajausMuuttui(nimet);
    };
  }
  EdellinenSivu->OnClick = [this](TObject* S) { SivuClick(S); };
  SeuraavaSivu->OnClick = [this](TObject* S) { SivuClick(S); };
}

// The text number picks a localised caption with Oletus as the fallback. With 0 the caption is
// taken as it stands, which is how the "-" separator is made. An empty handler suits items that
// just hold a submenu, and the form owns the item.
TMenuItem* TValForm::Kohta(TMenuItem* Isanta, int Teksti, const QString& Oletus, TNotifyEvent Klikkaus) {
  auto* m = new TMenuItem(this);
  m->SetCaption(Teksti > 0 ? LocText(Teksti, Oletus) : Oletus);
  if (Klikkaus) m->OnClick = std::move(Klikkaus);
  if (Isanta) Isanta->Add(m);
  return m;
}

void TValForm::LuoMenut() {
  const QString pisteet = QStringLiteral("...");
  TMenuItem* paa = MainMenu()->Items();
  ToiminnotMenu = IkkunaItem();
  ToiminnotMenu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  // The item is captured by reference because the member is still unassigned when the handler is
  // built: Kohta gets the handler first and its result is stored afterwards. A copy of the pointer
  // would never see the finished item. The references are to members, so they last as long as the
  // form.
  auto optio = [this](TMenuItem*& Item) { return [this, &Item](TObject*) { OptioClick(Item); }; };
  auto nakyma = [this](TObject*) { NakymaClick(); };

  LisaToiminnot = Kohta(paa, 97, QStringLiteral("Lisätoiminnot"));
  // Availability is worked out each time the menu opens, since the school and its trays can change
  // while the window is up.
  LisaToiminnot->OnClick = [this](TObject*) {
    TarjotinTasoittaja->SetEnabled(ValOikeus(19) && ValTarjottimia(FKoulu));
  };
  TarjotinTasoittaja = Kohta(LisaToiminnot, 3199, QStringLiteral("Kurssitarjottimen ryhmäkokojen tasoitus.."),
                             [this](TObject*) {
                               AvaaTarjotinTasoitus(this, FKoulu, FKoulu ? FKoulu->CurrentJaksoJarj() : nullptr,
                                                    nullptr, FKestoMode);
                             });

  MenuNayta = Kohta(paa, 18, QStringLiteral("Näytä"));
  // The teacher colour needs the teacher item both checked and available. The panel item is
  // disabled while a filter text or a student search is in force, so an active filter cannot be
  // hidden from here; RajausPainikeClick keeps the same rule for the button.
  MenuNayta->OnClick = [this](TObject*) {
    NaytaOpeVariPalkissa->SetEnabled(NaytaOpePalkissa->Checked() && NaytaOpePalkissa->Enabled());
    const bool rajattu = !FilterEdit->Text().isEmpty() || !NotFilterEdit->Text().isEmpty() ||
                         !NimiFilterEdit->Text().isEmpty() || (FOppNimiCtrl && !FOppNimiCtrl->SelkarHaku().isEmpty());
    RajausMenu->SetEnabled(!rajattu);
  };
  mnuLkAsteRyhmat = Kohta(MenuNayta, 3044, QStringLiteral("Kaikki luokka-asteen ryhmät"), optio(mnuLkAsteRyhmat));
  mnuVainValinneet = Kohta(MenuNayta, 3042, QStringLiteral("Vain opiskelijat, joilla valintoja"), optio(mnuVainValinneet));
  mnuVainValitut = Kohta(MenuNayta, 3041, QStringLiteral("Vain sarakkeet, joissa valintoja"), optio(mnuVainValitut));
  RajausMenu = Kohta(MenuNayta, 189, QStringLiteral("Rajauspaneeli"), [this](TObject*) { RajausMenuClick(); });
  RajausMenu->SetChecked(true);
  NaytaTaulukko = Kohta(MenuNayta, 8053, QStringLiteral("Ryhmät tasalevyisinä"), nakyma);
  NaytaRyhmaKokoPalkissa = Kohta(MenuNayta, 3047, QStringLiteral("Ryhmän opiskelijamäärä"), nakyma);
  // Auto-check items flip their own mark before the handler runs, so NakymaClick saves the new
  // state. Items wired with optio lack it, because OptioClick does the flipping; setting both
  // would cancel the change.
  for (TMenuItem* m : {NaytaTaulukko, NaytaRyhmaKokoPalkissa}) {
    m->SetAutoCheck(true);
    m->SetChecked(true);
  }
  NaytaInfoPalkissa = Kohta(MenuNayta, 3035, QStringLiteral("Näytä ryhmän..."));
  NaytaTyhjaPalkissa = Kohta(NaytaInfoPalkissa, 3027, QStringLiteral("Ei mitään"), nakyma);
  NaytaLkPalkissa = Kohta(NaytaInfoPalkissa, 15, QStringLiteral("Luokat"), nakyma);
  NaytaOpePalkissa = Kohta(NaytaInfoPalkissa, 8, QStringLiteral("Opettaja"), nakyma);
  // The shared group index makes these three exclude one another. The teacher colour item below
  // stays outside the group, so it can be on beside any of them.
  for (TMenuItem* m : {NaytaTyhjaPalkissa, NaytaLkPalkissa, NaytaOpePalkissa}) {
    m->SetRadioItem(true);
    m->SetGroupIndex(5);
    m->SetAutoCheck(true);
  }
  NaytaTyhjaPalkissa->SetChecked(true);
  Kohta(NaytaInfoPalkissa, 0, QStringLiteral("-"));
  NaytaOpeVariPalkissa = Kohta(NaytaInfoPalkissa, 125, QStringLiteral("Opettajan väri"), nakyma);
  NaytaOpeVariPalkissa->SetAutoCheck(true);

  AsetuksetMainMenu = Kohta(paa, 11, QStringLiteral("Asetukset"));
  VaritMenu = Kohta(AsetuksetMainMenu, 122, QStringLiteral("Värit"), [this](TObject*) {
    // The colour window belongs to the application and is shown without blocking, so closing this
    // window does not destroy it.
    auto* f = new TVariForm(Application);
    f->SetTag(VakriIkkunaTag);
    f->SetKoulu(FKoulu);
    f->SetPosition(poOwnerFormCenter);
    f->Show();
  });
  VaritMenu->SetCaption(VaritMenu->Caption() + pisteet);
  PiilotaTaydet = Kohta(AsetuksetMainMenu, 3034, QStringLiteral("Piilota täydet ryhmät"), optio(PiilotaTaydet));
  PiilotaTyhjat = Kohta(AsetuksetMainMenu, 7461, QStringLiteral("Piilota tyhjät ryhmät"), optio(PiilotaTyhjat));
  PiilotaLuokittaiset = Kohta(AsetuksetMainMenu, 3033, QStringLiteral("Piilota luokittaiset ryhmät"), optio(PiilotaLuokittaiset));
  // These options are saved without a new search or a rebuilt view, unlike those that go through
  // OptioClick.
  auto tallenna = [this](TObject*) { TallennaAsetukset(); };
  KurssivantaKaytossa = Kohta(AsetuksetMainMenu, 8182, QStringLiteral("Kurssivalinta käytössä ryhmävalinnoissa"), tallenna);
  KurssivantaKaytossa->SetChecked(true);
  VarmistaTuplaValinnat = Kohta(AsetuksetMainMenu, 3040, QStringLiteral("Huomauta saman ryhmän tuplavalinnasta"), tallenna);
  VarmistaPalkinTuplaValinnat =
      Kohta(AsetuksetMainMenu, 9559, QStringLiteral("Huomauta ryhmän palkin tuplavalinnasta"), tallenna);
  for (TMenuItem* m : {KurssivantaKaytossa, VarmistaTuplaValinnat, VarmistaPalkinTuplaValinnat}) m->SetAutoCheck(true);

  TulosteetMenu = Kohta(paa, 16, QStringLiteral("Tulosteet"));
  // TabiChange enables these two printouts from the rights alone. Opening the menu also requires
  // the school to have trays.
  TulosteetMenu->OnClick = [this](TObject*) {
    const bool tarj = ValTarjottimia(FKoulu) && (ValOikeus(3) || ValOikeus(15));
    OppKurssitarjotinTulostus->SetEnabled(tarj);
    LkKurssitarjotinTulostus->SetEnabled(tarj);
  };
  // The item is bound by reference for the same reason as in optio above.
  auto tulosta = [this](TMenuItem*& Item) { return [this, &Item](TObject*) { TulostaClick(Item); }; };
  ValinnatTuloste = Kohta(TulosteetMenu, 26, QStringLiteral("Valinnat"), tulosta(ValinnatTuloste));
  mnuOpValTuloste = Kohta(TulosteetMenu, 3036, QStringLiteral("Opiskelijan valinnat"), tulosta(mnuOpValTuloste));
  OppKurssitarjotinTulostus =
      Kohta(TulosteetMenu, 3028, QStringLiteral("Opiskelijan kurssitarjotinvalinnat"), tulosta(OppKurssitarjotinTulostus));
  LkKurssitarjotinTulostus =
      Kohta(TulosteetMenu, 11206, QStringLiteral("Opiskelijoiden kurssitarjotinryhmät"), tulosta(LkKurssitarjotinTulostus));

  MenuEtsi = Kohta(paa, 37, QStringLiteral("Etsi"));
  MenuEtsi->OnClick = [this](TObject*) {
    EtsiSeuraava->SetEnabled(FOppNimiCtrl && !FOppNimiCtrl->Etsittava().isEmpty());
  };
  AloitaEtsi = Kohta(MenuEtsi, 184, QStringLiteral("Etsi hakusanalla"), [this](TObject*) {
    if (!FOppNimiCtrl) return;
    // The dialog starts from the previous search word and edits a local copy, so cancelling leaves
    // the stored word and the current place in the list alone.
    QString sana = FOppNimiCtrl->Etsittava();
    if (!InputQuery(LocText(184, QStringLiteral("Etsi hakusanalla")), LocText(184, QStringLiteral("Etsi hakusanalla")),
                    sana))
      return;
    FOppNimiCtrl->SetEtsittava(sana);
    FOppNimiCtrl->Etsi();
  });
  AloitaEtsi->SetCaption(AloitaEtsi->Caption() + pisteet);
  AloitaEtsi->SetShortCut(ShortCut(static_cast<TVirtualKey>('F'), {ssCtrl}));
  EtsiSeuraava = Kohta(MenuEtsi, 63, QStringLiteral("Etsi seuraava"), [this](TObject*) {
    if (FOppNimiCtrl) FOppNimiCtrl->EtsiNext();
  });
  EtsiSeuraava->SetShortCut(ShortCut(static_cast<TVirtualKey>('N'), {ssCtrl}));
  MainMenu()->MenuChanged();

  ActionList1 = new TActionList(this);
  auto toiminto = [this](TShortCut Pikanappain, TNotifyEvent Suoritus) {
    auto* a = new TAction(this);
    a->SetActionList(ActionList1);
    a->SetShortCut(Pikanappain);
    a->OnExecute = std::move(Suoritus);
    return a;
  };
  // No handler is given here. FormShow passes the action to the group-naming submenu.
  MuutaNimiFormat = toiminto(ShortCut(VK_F4, {}), nullptr);
  // The student tab shows one student at a time and has multiple selection switched off, so
  // selecting all is skipped there.
  ValitseKaikki = toiminto(ShortCut(static_cast<TVirtualKey>('A'), {ssCtrl}), [this](TObject*) {
    if (FOppNimiCtrl && FValintaMode != vmOppilaskoht) FOppNimiCtrl->ValitseKaikki();
  });
  // Rows and columns are cleared together, because cell colours depend on both selections. Both
  // grids are then redrawn.
  ESC = toiminto(ShortCut(VK_ESCAPE, {}), [this](TObject*) {
    if (!FOppNimiCtrl || FValintaMode == vmOppilaskoht) return;
    FOppNimiCtrl->PoistaValinnat();
    if (FValCtrl) {
      FValCtrl->PoistaSarakeValinnat();
      FValCtrl->Invalidate();
    }
    FOppNimiCtrl->Invalidate();
  });
  AvaaHae = toiminto(ShortCut(VK_F3, {}), [this](TObject*) { HaeClick(Hae); });
}

// ---------------------------------------------------------------------------
// Start-up

void TValForm::Naytetaan() {
  // The flag is set before the work begins, so a repeated or nested call returns at once. A second
  // FormShow would create the child controls and register the update object again.
  if (FShown) return;
  FShown = true;
  FormShow();
}

void TValForm::FormShow() {
  // Captions and hints.
  Hae->SetCaption(LocText(14, QStringLiteral("Hae")));
  FilterLbl->SetCaption(LocText(3259, QStringLiteral("Näytä ryhmät")));
  NotFilterLbl->SetCaption(LocText(3258, QStringLiteral("Piilota ryhmät")));
  NimiFilterLbl->SetCaption(LocText(3029, QStringLiteral("Näytä opiskelijat")));
  TeeRajaus->SetCaption(LocText(10, QStringLiteral("Ok")));
  Tabi->Tabs()->Put(0, LocText(3567, QStringLiteral("Ryhmävalinnat")));
  Tabi->Tabs()->Put(1, LocText(3553, QStringLiteral("Kurssivalinnat")));
  Tabi->Tabs()->Put(2, LocText(3255, QStringLiteral("Opiskelijakohtaiset valinnat")));
  RajausPainike->SetHint(LocText(3227, QStringLiteral("Näytä lisää kenttiä")));
  ValJakso->SetCaption(LocText(4589, QStringLiteral("Kaikki jaksot")));
  ValJakso->SetHint(LocText(3026, QStringLiteral("Näytä valinnat kaikilta jaksoilta")));
  SeuraavaSivu->SetHint(LocText(3032, QStringLiteral("Seuraava sivu")));
  EdellinenSivu->SetHint(LocText(3031, QStringLiteral("Edellinen sivu")));

  // Before the window list or the new-window menu opens another window, it
  // is handed what this one shows: the name field and the period.
  TNotifyEvent kerro = [this](TObject* Sender) {
    if (auto* menu = dynamic_cast<TVakriMainMenu*>(Sender))
      menu->SetNaytettava(0, NimiCombo->Text(), FJaksoVal && FJaksoVal->Jakso() ? FJaksoVal->Jakso()->Idx() : 0, 0);
  };
  if (IkkunatMenu()) IkkunatMenu()->OnBeforeIkkunatChange = kerro;
  if (UusiMenu()) UusiMenu()->OnBeforeIkkunatNew = kerro;

  // The note beside the pager.
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(Tabi);
  FOhje->SetBubbleDirection(bdRight);
  FOhje->Font()->SetColor(clRed);
  FOhje->Font()->SetSize(7);
  FOhje->SetTextAligment(taCenter);
  FOhje->SetMargin(4);
  FOhje->SetText(LocText(3043, QStringLiteral("Näytettävien ryhmien määrää on rajattu")));
  FOhje->SetAnchors({akTop, akRight});
  FOhje->SetAutoWidth(true);
  // The bubble sizes itself to its text, so font, margin and text must be set before its width is
  // used to put its right edge against the pager.
  FOhje->SetBounds(Sivuttaja->Left() - FOhje->Width(), 1, FOhje->Width(), Sivuttaja->Height() + 1);
  FOhje->SetVisible(false);

  // The group-naming submenu: a change rebuilds the columns.
  RyhmaNimiMenu = LisaaRyhmaNimiMenu(FKoulu, MenuNayta, MuutaNimiFormat, [this](TObject*) {
    FForceSarakeUpdate = true;
    PaivitaNakyma();
  });

  // Settings are read before the child controls are made, since LuoAlikontrollit hands FKestoMode
  // on to the student's choice view.
  LueAsetukset();
  LuoAlikontrollit();

  // Registration waits until the child controls exist, because both handlers work through them.
  // The destructor removes the object again.
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) {
    FUpdateOlio = t->AddUpdateOlio(this);
    FUpdateOlio->OnBeforeChange = [this](TObject* S) { EnnenMuutosta(S); };
    FUpdateOlio->OnAfterChange = [this](TObject* S) { MuutoksenJalkeen(S); };
  }

  FMuokkausRyhmat->Clear();
  AsetteleOppilasLista();
  // A period requested before the window was shown is used for this first choice and then cleared,
  // so it cannot affect later ones.
  FJaksoVal->SetJakso(TJaksoValintaCtrl::AlkuJakso(FKoulu, FNaytettavaJakso));
  FNaytettavaJakso = 0;
  TaytaLuokat();
  // A negative request becomes tab 0, and one of 3 or more leaves tab 0 in place. TabiChange is
  // called directly, so the modes, searches and enabled states are set even when the index did not
  // move.
  const int tabi = std::max(FActiveTab, 0);
  if (tabi < 3) Tabi->SetTabIndex(tabi);
  TabiChange();
  FF6Tuloste = nullptr;
  // F6 starts on the first visible printout in this order. TulostaClick moves it to whichever
  // printout is used last.
  for (TMenuItem* m : {ValinnatTuloste, mnuOpValTuloste, OppKurssitarjotinTulostus, LkKurssitarjotinTulostus})
    if (m->Visible()) {
      FF6Tuloste = m;
      break;
    }
  if (FF6Tuloste) FF6Tuloste->SetShortCut(ShortCut(VK_F6, {}));
  // This has to follow TabiChange, which decides whether the period selector is enabled, as
  // JaksoVaihtui takes a disabled selector to mean all periods. It also puts ValJakso in its final
  // place, which SovitaNimiPaneeli measures from below.
  JaksoVaihtui();
  KeepWindowsAboveForm(nullptr, this);
  NimiPanel->SetWidth(NimiPaneelinLeveys());
  SovitaNimiPaneeli();
}

void TValForm::LuoAlikontrollit() {
  // The student list leads the choice grid.
  FOppNimiCtrl = new TValOppCtrl(this);
  FOppNimiCtrl->SetKoulu(FKoulu);
  FOppNimiCtrl->SetParent(OppValPaneeli);
  FOppNimiCtrl->SetAlign(alClient);
  FOppNimiCtrl->SetColor(clWhite);
  FOppNimiCtrl->SetMultiSelect(true);
  // In the grid tabs a click just changes the row selection. In the student tab the view beside
  // the list shows that student's choices, so it has to be refreshed.
  FOppNimiCtrl->OnClick = [this](TObject*) {
    if (FValintaMode == vmOppilaskoht) PaivitaNakyma();
  };
  // The label comes first, because updating it may open the filter panel when a search is active.
  FOppNimiCtrl->OnSelkarHaku = [this](TObject*) {
    PaivitaSelkarHakuLabel();
    PaivitaNakyma();
  };
  FSarakeMenu.reset(LuoSarakeMenu(
      [this](TObject*) {
        if (FOppNimiCtrl->ValitseNakyvat(0, QStringLiteral("S"))) AsetteleOppilasLista();
      },
      nullptr, nullptr, nullptr, nullptr));
  if (THeaderControl* h = FOppNimiCtrl->Header()) {
    h->SetPopupMenu(FSarakeMenu.get());
    h->SetImages(CreateSortImageList(FOppNimiCtrl));
  }

  FValCtrl = new TValCtrl(this);
  FValCtrl->SetKoulu(FKoulu);
  FValCtrl->SetParent(ValPaneeli);
  FValCtrl->SetAlign(alClient);
  FValCtrl->SetColor(clWhite);
  FValCtrl->SetShowSummat(true);
  FValCtrl->SetLeader(FOppNimiCtrl);
  // A column without a group, such as a course column, does nothing. The student passed on is the
  // first selected one, or the highlighted one when nothing is selected, for instance in the
  // student tab's single selection.
  FValCtrl->OnAvaaOppLasnaolot = [this](TObject* S) {
    auto* s = dynamic_cast<TValintaSarake*>(S);
    TRyhma* g = s ? s->Ryhma() : nullptr;
    if (!g) return;
    TObject* opp = FOppNimiCtrl->ValitutOliot()->Count() > 0
                       ? static_cast<TObject*>(VakriOlio(FOppNimiCtrl->ValitutOliot()->Items(0)))
                       : FOppNimiCtrl->KorostettuOlio();
    VakriPalvelut().AvaaRyhmaOppLasnaolot(FKoulu, g, opp);
  };
  // In course mode the course is passed with no group. Otherwise the group's own course is passed
  // together with the group, and a column that has neither is ignored.
  FValCtrl->OnAvaaOppRyhmiin = [this](TObject* S) {
    auto* s = dynamic_cast<TValintaSarake*>(S);
    if (!s) return;
    if (FValintaMode == vmKurssi && s->Kurssi())
      VakriPalvelut().JaaRyhmiin(this, s->Kurssi(), nullptr);
    else if (s->Ryhma() && s->Ryhma()->Kurssi())
      VakriPalvelut().JaaRyhmiin(this, s->Ryhma()->Kurssi(), s->Ryhma());
  };

  FJaksoVal = new TJaksoValintaCtrl(this);
  FJaksoVal->SetParent(YlaPanel);
  FJaksoVal->SetTop(3);
  // The gap at the right edge leaves room for RajausPainike. The left edge depends on the
  // selector's current width, so the size has to be known first.
  FJaksoVal->SetLeft(YlaPanel->ClientWidth() - ScaleByDpi(28) - FJaksoVal->Width());
  FJaksoVal->SetAnchors({akTop, akRight});
  FJaksoVal->Constraints().SetMaxWidth(ScaleByDpi(325));
  auto vaihtui = [this](TObject*) { JaksoVaihtui(); };
  FJaksoVal->OnEdellinenClick = vaihtui;
  FJaksoVal->OnSeuraavaClick = vaihtui;
  FJaksoVal->OnValintaClick = vaihtui;
  FJaksoVal->SetKoulu(FKoulu);
  FJaksoVal->SetJakso(FKoulu ? FKoulu->CurrentJakso() : nullptr);
  // The selector stays disabled until TabiChange has checked for a period system and the state of
  // ValJakso.
  FJaksoVal->SetEnabled(false);

  // Beside the student list, in the place of the choice grid.
  FOppValinnat = new TOppilasValinnat(this);
  FOppValinnat->SetParent(Pohja);
  FOppValinnat->SetAlign(alClient);
  FOppValinnat->SetKoulu(FKoulu);
  FOppValinnat->SetKestoMode(FKestoMode);
  FOppValinnat->OnValintaChanged = [this](TObject*) { OppValintaClick(); };
  FOppValinnat->OnRyhmaKokoChanged = [this](TObject*) { RyhmaKokoMuuttui(); };
  FOppValinnat->Init();
  // This view and ValPaneeli both fill the same area of Pohja, so just one may be visible.
  // TabiChange swaps them.
  FOppValinnat->SetVisible(false);
}

// ---------------------------------------------------------------------------
// Settings

QByteArray TValForm::MenuAsetukset() const {
  // The order of the characters is the storage format, and LueAsetukset reads it back by position:
  // 0 to 7 are the first menu items, 8 is the filter panel, 9 to 13 the rest. A new option belongs
  // at the end, since inserting one would shift the meaning of strings already stored.
  QByteArray s;
  for (TMenuItem* m : {NaytaOpePalkissa, NaytaRyhmaKokoPalkissa, mnuLkAsteRyhmat, mnuVainValinneet, mnuVainValitut,
                       VarmistaTuplaValinnat, NaytaOpeVariPalkissa, NaytaLkPalkissa})
    s += ValMerkki(m->Checked());
  s += ValMerkki(RajausPaneeli->Visible());
  for (TMenuItem* m : {PiilotaTaydet, PiilotaLuokittaiset, KurssivantaKaytossa, NaytaTaulukko, VarmistaPalkinTuplaValinnat})
    s += ValMerkki(m->Checked());
  return s;
}

QByteArray TValForm::RuntimeAsetukset() const {
  // These four flags are also read back by position. "1010" means ValJakso down,
  // FCheckIfRyhmaTaynna off, PiilotaTyhjat checked and FCheckIfMassaMuutos off.
  QByteArray s;
  s += ValMerkki(ValJakso->Down());
  s += ValMerkki(FCheckIfRyhmaTaynna);
  s += ValMerkki(PiilotaTyhjat->Checked());
  s += ValMerkki(FCheckIfMassaMuutos);
  return s;
}

void TValForm::LueAsetukset() {
  if (!FKoulu) return;
  const QByteArray m = FKoulu->ValinnatMenuStr();
  TMenuItem* kohdat[14] = {NaytaOpePalkissa,      NaytaRyhmaKokoPalkissa, mnuLkAsteRyhmat, mnuVainValinneet,
                           mnuVainValitut,        VarmistaTuplaValinnat,  NaytaOpeVariPalkissa, NaytaLkPalkissa,
                           nullptr,               PiilotaTaydet,          PiilotaLuokittaiset,  KurssivantaKaytossa,
                           NaytaTaulukko,         VarmistaPalkinTuplaValinnat};
  // A shorter string leaves the remaining items at their defaults. With nine characters the loop
  // ends at the filter panel, and the last five items keep the state LuoMenut gave them. The null
  // entry marks the panel, which is not a menu item.
  for (int i = 0; i < 14 && i < m.size(); ++i) {
    const bool on = m[i] == '1';
    if (kohdat[i]) {
      kohdat[i]->SetChecked(on);
    } else {
      RajausPaneeli->SetVisible(on);
      // Turning the panel off does not touch the button here, because TabiChange later sets the
      // button from the menu mark.
      if (on) RajausPainike->SetDown(true);
      RajausMenu->SetChecked(on);
    }
  }
  // Teachers and classes share the radio group with "nothing".
  if (!NaytaOpePalkissa->Checked() && !NaytaLkPalkissa->Checked()) NaytaTyhjaPalkissa->SetChecked(true);
  const QByteArray r = FKoulu->ValinnatRuntime();
  // Each flag has its own length check, so an empty or short string keeps the current values.
  if (r.size() > 0) ValJakso->SetDown(r[0] == '1');
  if (r.size() > 1) FCheckIfRyhmaTaynna = r[1] == '1';
  if (r.size() > 2) PiilotaTyhjat->SetChecked(r[2] == '1');
  if (r.size() > 3) FCheckIfMassaMuutos = r[3] == '1';
  const QByteArray ryh = FKoulu->RyhmitMenuStr();
  // The flags are emptied first, otherwise a stored '1' would be added to the constructor's
  // Opetustuokiot. '1' gives Tuntimaarat, '2' gives no flag, and any other character or a string
  // under 16 long gives Opetustuokiot.
  FKestoMode = TKestoMoodi();
  if (ryh.size() >= 16 && ryh[15] == '1')
    FKestoMode.Include(Tuntimaarat);
  else if (ryh.size() >= 16 && ryh[15] == '2')
    ;  // weekly hours: no flag
  else
    FKestoMode.Include(Opetustuokiot);
}

void TValForm::TallennaAsetukset() {
  if (!FKoulu) return;
  // The runtime flags are set on the school on every call, before the comparison below can end the
  // method.
  FKoulu->SetValinnatRuntime(RuntimeAsetukset());
  const QByteArray s = MenuAsetukset();
  // The server is contacted just when a menu flag differs from the stored string. If it refuses,
  // the user is told and no update is requested.
  if (s == FKoulu->ValinnatMenuStr()) return;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  if (!talk->ChangeMenuAsetukset(FKoulu, s, 2)) {
    NaytaPalvelimenKielto();
    return;
  }
  VakriUpdateNow();
}

// ---------------------------------------------------------------------------
// Tabs, options, period

void TValForm::TabiChange() {
  // The page being left is stored under its own tab before FEdellinenTab is overwritten. Going
  // from page 3 of the groups to the courses and back thus returns to page 3. The student tab has
  // no pages to store.
  if (FEdellinenTab == 0) FRyhSivuNro = FAktSivuNro;
  if (FEdellinenTab == 1) FKurSivuNro = FAktSivuNro;
  const int tabi = Tabi->TabIndex();
  FEdellinenTab = tabi;
  const THakuMode ennen = FHakuMode;
  if (tabi == 0) {
    FValintaMode = vmNormaali;
    if (FValCtrl) FValCtrl->SetMoodi(mRyhma);
    FHakuMode = hmNormaali;
    FAktSivuNro = FRyhSivuNro;
  } else if (tabi == 1) {
    if (FValCtrl) FValCtrl->SetMoodi(mKurssi);
    FValintaMode = vmKurssi;
    FHakuMode = hmKurssi;
    FAktSivuNro = FKurSivuNro;
  } else {
    FValintaMode = vmOppilaskoht;
    FHakuMode = hmNormaali;
    if (FOhje) FOhje->SetVisible(false);
  }
  // The group tab and the student tab share one search mode, so moving between them keeps the
  // searches. Entering or leaving the course tab makes them again and forces new columns.
  if (ennen != FHakuMode) {
    FForceSarakeUpdate = true;
    LuoHaut();
  }
  ValJakso->SetEnabled(FKoulu && FKoulu->DefaultJaksoJarj());
  // A period can be picked when the school has a period system and "all periods" is up.
  if (FJaksoVal) FJaksoVal->SetEnabled(ValJakso->Enabled() && !ValJakso->Down());
  const bool tulostus = ValOikeus(3) || ValOikeus(15);
  ValinnatTuloste->SetEnabled(tabi != 2 && tulostus);
  for (TMenuItem* m : {mnuOpValTuloste, OppKurssitarjotinTulostus, LkKurssitarjotinTulostus}) m->SetEnabled(tulostus);
  const bool sarakkeet = tabi != 2;
  ValPaneeli->SetVisible(sarakkeet);
  if (FOppValinnat) FOppValinnat->SetVisible(!sarakkeet);
  // The student tab shows the choices of a single student, so multiple selection is allowed in the
  // grid tabs alone.
  if (FOppNimiCtrl) FOppNimiCtrl->SetMultiSelect(sarakkeet);
  for (TMenuItem* m : {NaytaInfoPalkissa, NaytaTyhjaPalkissa, NaytaLkPalkissa, NaytaOpePalkissa, NaytaOpeVariPalkissa,
                       NaytaRyhmaKokoPalkissa, NaytaTaulukko})
    m->SetEnabled(!sarakkeet);
  mnuVainValinneet->SetEnabled(sarakkeet);
  mnuVainValitut->SetEnabled(sarakkeet);
  if (!sarakkeet) Sivuttaja->SetVisible(false);
  for (TMenuItem* m : {PiilotaTaydet, PiilotaTyhjat, PiilotaLuokittaiset}) m->SetEnabled(tabi == 0);
  for (TMenuItem* m : {KurssivantaKaytossa, VarmistaTuplaValinnat, VarmistaPalkinTuplaValinnat}) m->SetEnabled(tabi != 1);
  // The menu mark decides, and both the button and the panel follow it. This also settles the
  // state that LueAsetukset read.
  RajausPainike->SetDown(RajausMenu->Checked());
  RajausPaneeli->SetVisible(RajausPainike->Down());
  PaivitaNakyma();
  if (FValCtrl) FValCtrl->Invalidate();
}

void TValForm::OptioClick(TMenuItem* Item) {
  if (!Item) return;
  // The mark is flipped before anything else, because the searches and the saved string are both
  // built from the new state. The pages go back to 1 below, as the option can change how many
  // columns there are.
  Item->SetChecked(!Item->Checked());
  LuoHaut();
  // This option is stored among the runtime flags and not in the menu string, so nothing needs to
  // go to the server.
  if (Item == PiilotaTyhjat) {
    if (FKoulu) FKoulu->SetValinnatRuntime(RuntimeAsetukset());
  } else {
    TallennaAsetukset();
  }
  FForceSarakeUpdate = true;
  FMuokkausRyhmat->Clear();
  FAktSivuNro = FRyhSivuNro = FKurSivuNro = 1;
  PaivitaNakyma();
}

void TValForm::NakymaClick() {
  TallennaAsetukset();
  PaivitaNakyma();
}

void TValForm::JaksoVaihtui() {
  if (!FJaksoVal) return;
  // "Kaikki jaksot" sits left of the selector.
  const int vasen = FJaksoVal->Left() - 3 - ValJakso->Width();
  // The room for the name panel ends at this button, so the panel is fitted again whenever the
  // button moves.
  if (ValJakso->Left() != vasen) {
    ValJakso->SetLeft(vasen);
    SovitaNimiPaneeli();
  }
  // Null stands for all periods, which is also the result when the selector is disabled.
  TJakso* jakso = FJaksoVal->Enabled() ? FJaksoVal->Jakso() : nullptr;
  // The same period is not searched twice, unless the earlier search left FLegoKohteet empty. That
  // exception lets the first call at start-up go through even when the period is null.
  if (jakso == FJakso && FLegoKohteet->Count() > 0) return;
  FMuokkausRyhmat->Clear();
  FJakso = jakso;
  HaeLuokat(nullptr);
}

void TValForm::ValJaksoClick() {
  FAktSivuNro = FRyhSivuNro = FKurSivuNro = 1;
  // The selector's state must change before JaksoVaihtui, which reads it to choose between one
  // period and all of them.
  FJaksoVal->SetEnabled(!ValJakso->Down());
  JaksoVaihtui();
  if (FKoulu) FKoulu->SetValinnatRuntime(RuntimeAsetukset());
}

void TValForm::SovitaNimiPaneeli() {
  if (!NimiPanel || !ValJakso) return;
  int leveys = NimiPaneelinLeveys();
  const int loppu = ValJakso->Left() - 1;
  const int muut = YlaSplitter->Width() + HaePanel->Width();
  // The panel, the splitter and the search button must end before ValJakso. With ValJakso at 600,
  // 49 taken by the other two and the panel starting at 0, a wanted width of 700 becomes 599 - 49
  // = 550, while 254 stays. The width never goes below 0.
  if (NimiPanel->Left() + leveys + muut > loppu) leveys = std::max(0, loppu - muut - NimiPanel->Left());
  if (NimiPanel->Width() != leveys) NimiPanel->SetWidth(leveys);
}

// ---------------------------------------------------------------------------
// The filter panel

void TValForm::RajausPainikeClick() {
  const bool alas = RajausPainike->Down();
  // The button has already changed when this runs. Closing the panel while a filter or search is
  // active is undone by pressing the button down again, so the user can see why rows or columns
  // are missing.
  if (!alas && (!FilterEdit->Text().isEmpty() || !NotFilterEdit->Text().isEmpty() ||
                !NimiFilterEdit->Text().isEmpty() || (FOppNimiCtrl && !FOppNimiCtrl->SelkarHaku().isEmpty()))) {
    RajausPainike->SetDown(true);
    return;
  }
  RajausPaneeli->SetVisible(alas);
  RajausMenu->SetChecked(alas);
  if (alas && FilterEdit->CanFocus()) FilterEdit->SetFocus();
  TallennaAsetukset();
}

void TValForm::RajausMenuClick() {
  // The button's state is the input of RajausPainikeClick, so it is flipped first and the menu
  // then shares the same refusal, focus and saving.
  RajausPainike->SetDown(!RajausPainike->Down());
  RajausPainikeClick();
}

void TValForm::RajausMuuttui(bool VainNimet) {
  if (!VainNimet) {
    // Emptying the list before EnnenMuutosta records its indices keeps MuutoksenJalkeen from
    // putting the same groups back.
    FMuokkausRyhmat->Clear();
    FAktSivuNro = FRyhSivuNro = FKurSivuNro = 1;
    FForceSarakeUpdate = true;
    FFilterChanged = true;
    // The two model-change steps are run by hand as a pair. The first records the selection,
    // period and found classes, and the second rebuilds the columns and restores them, so a new
    // filter does not lose the selection.
    EnnenMuutosta(nullptr);
    MuutoksenJalkeen(nullptr);
    return;
  }
  PaivitaNakyma();
}

void TValForm::PaivitaSelkarHakuLabel() {
  if (!FOppNimiCtrl || !SelkarHakuLbl) return;
  AsetaHakuLabel(SelkarHakuLbl, FOppNimiCtrl->SelkarHakuAsText(), FOppNimiCtrl->SelkarHakuTarkenne(),
                 FOppNimiCtrl->SelkarHakuEnabled());
  if (FOppNimiCtrl->SelkarHaku().isEmpty()) return;
  if (!RajausPaneeli->Visible()) {
    // RajausPainikeClick reads the button as the wanted state, so it is pressed first. The active
    // search then cannot be left without its visible label.
    RajausPainike->SetDown(true);
    RajausPainikeClick();
  }
  const int tila = NimiFilterLbl->Left() - 1 - SelkarHakuLbl->Left();
  const QString koko = SelkarHakuLbl->Caption();
  QString teksti = koko;
  bool lyhennetty = false;
  // Each pass drops four characters and adds three dots, a net loss of one: "Matematiikka" becomes
  // "Matemati..." and then "Matemat...". It ends when the text fits or is down to three
  // characters, and without a canvas nothing is shortened.
  while (teksti.size() > 3 && SelkarHakuLbl->Canvas() && SelkarHakuLbl->Canvas()->TextWidth(teksti) > tila) {
    teksti = teksti.left(teksti.size() - 4) + QStringLiteral("...");
    lyhennetty = true;
  }
  SelkarHakuLbl->SetCaption(teksti);
  // A shortened label offers the full text as its hint. Otherwise the hint of an earlier, longer
  // search is cleared.
  SelkarHakuLbl->SetHint(lyhennetty ? koko : QString());
  SelkarHakuLbl->SetShowHint(lyhennetty);
}

// ---------------------------------------------------------------------------
// Printouts

TMenuItem* TValForm::F6Tuloste() const { return FF6Tuloste; }

void TValForm::TulostaClick(TMenuItem* Item) {
  if (!Item) return;
  // The old item loses F6 before the new one gets it, so two printouts never share the key.
  if (FF6Tuloste != Item) {
    if (FF6Tuloste) FF6Tuloste->SetShortCut(0);
    FF6Tuloste = Item;
    Item->SetShortCut(ShortCut(VK_F6, {}));
  }
  TVakriPalvelut& p = VakriPalvelut();
  if (Item == ValinnatTuloste) {
    // This printout describes the grid, which is hidden in the student tab, so it is ignored there
    // in addition to being disabled by TabiChange.
    if (FValintaMode != vmOppilaskoht) p.ValinnatTuloste(this);
  } else if (Item == mnuOpValTuloste) {
    p.OppValinnatTuloste(this);
  } else if (Item == OppKurssitarjotinTulostus) {
    p.OppTarjotinTuloste(this);
  } else if (Item == LkKurssitarjotinTulostus) {
    p.LkTarjotinRyhmatTuloste(this);
  }
}

// ---------------------------------------------------------------------------
// Model changes

void TValForm::EnnenMuutosta(TObject* Sender) {
  // Objects can disappear in a model change, so what must survive is kept as text and indices, not
  // as pointers. MuutoksenJalkeen looks them up again, so the two belong together in this order. A
  // period index of 0 means no period was chosen.
  FNaytettavaTxt = NimiCombo->Text();
  FNaytettavaTyyppi = 0;
  FJaksoIdx = FJaksoVal && FJaksoVal->Jakso() ? FJaksoVal->Jakso()->Idx() : 0;
  FMuokkausIdx.clear();
  for (int i = 0; i < FMuokkausRyhmat->Count(); ++i)
    if (TVakriBaseClass* o = VakriOlio(FMuokkausRyhmat->Items(i))) FMuokkausIdx.push_back(o->Idx());
  FLegoKohteetIdx = OlioListaIdxArray(FLegoKohteet.get());
  FLegoLuokatIdx = OlioListaIdxArray(FLegoLuokat.get());
  // The student list leads: it keeps the selection for the choice grid too.
  if (FOppNimiCtrl) FOppNimiCtrl->HandleBeforeChange(Sender);
}

void TValForm::MuutoksenJalkeen(TObject* Sender) {
  if (!FKoulu) return;
  TJakso* jakso = FJaksoIdx ? dynamic_cast<TJakso*>(FKoulu->FindOlio(FJaksoIdx, 61)) : nullptr;
  // No period and a vanished period are kept apart. Both fall back to the default period in the
  // selector, but just a vanished one starts a new search below.
  const bool kadonnut = FJaksoIdx != 0 && !jakso;
  if (!jakso) jakso = FKoulu->GetDefaultJakso();
  if (FJaksoVal) {
    // The selector gets the period system before the period that belongs to it. Without a default
    // period both become null.
    FJaksoVal->SetJJarj(jakso ? jakso->JaksoJarj() : nullptr);
    FJaksoVal->SetJakso(jakso);
  }
  ValJakso->SetEnabled(FKoulu->DefaultJaksoJarj() != nullptr);
  // This line can disable the selector but not enable it, since it acts when the selector is
  // already enabled.
  if (FJaksoVal && FJaksoVal->Enabled()) FJaksoVal->SetEnabled(!ValJakso->Down());
  if (kadonnut) JaksoVaihtui();
  FForceSarakeUpdate = true;
  // The changed groups are found again by their indices; vanished ones drop out.
  FMuokkausRyhmat->Clear();
  // An index that no longer leads to a group is skipped, and a group is added once even if its
  // index was recorded twice.
  for (uint32_t i : FMuokkausIdx)
    if (auto* g = dynamic_cast<TRyhma*>(FKoulu->FindOlio(i, 0)); g && FMuokkausRyhmat->IndexOf(VakriItem(g)) < 0)
      FMuokkausRyhmat->Add(VakriItem(g));
  // The found classes again by their indices: deleted ones drop out, and
  // the student list is made again from what is left even when no class
  // is found any more (the search then leaves the lists as they were).
  OliotIndekseista(FKoulu, FLegoKohteetIdx, *FLegoKohteet);
  OliotIndekseista(FKoulu, FLegoLuokatIdx, *FLegoLuokat);
  TaytaLuokat();
  PaivitaOppilaat();
  // The student list handles the change last, after its classes and students have been filled in
  // again, so the recorded selection is applied to the new rows.
  if (FOppNimiCtrl) FOppNimiCtrl->HandleAfterChange(Sender);
}
