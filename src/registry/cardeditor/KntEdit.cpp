/*
 * Runs a modal window in which the layout of a register's card is edited: a catalogue of fields on
 * the right, the card itself as a canvas on the left and rights and usage lists below. The
 * constructor builds the controls, the opener sets the register and start page, and the first
 * showing loads the fields, fills the catalogue and takes a checksum of the layout. Clicks in the
 * tree and on the canvas meet in a shared selection, where FValittuTab tells which list
 * FKenttaIndex points into. Closing compares a new checksum with the stored one to decide whether
 * to ask about saving. Two subclasses supply their own kind of card editor and adapt the saving or
 * the screen.
 */
#include "registry/cardeditor/KntEdit.h"

#include <QCollator>
#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsSumma.h"
#include "platform/ActnList.h"
#include "platform/CheckLst.h"
#include "platform/Keys.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Controls and items numbered from here on are info fields.
constexpr int32_t kKntSummaAlku = 1000000;

// The field controls of the card editor's page Index.
std::vector<TCaptionControl*> SivunKentat(THenkEdit* H, int Index) {
  TTabSheet* sivu = H->Pages(Index);
  // A page that is missing or has no child control gives an empty list, which AloitusSivu takes as
  // a page without fields.
  if (!sivu || sivu->ControlCount() == 0) return {};
  // The field controls lie on the tab sheet's first child, not on the sheet itself.
  return H->SivunControls(dynamic_cast<TWinControl*>(sivu->Controls(0)));
}

// Makes an item owned by Omistaja and adds it last under Isa, so the order of the calls is the
// order in the menu. Without Klikkaus the item just opens a submenu, as TulMenu and TuoMnu do.
TMenuItem* Valikko(TComponent* Omistaja, TMenuItem* Isa, const char* Nimi, const QString& Teksti,
                   TNotifyEvent Klikkaus = nullptr) {
  auto* m = new TMenuItem(Omistaja);
  m->SetName(QString::fromLatin1(Nimi));
  m->SetCaption(Teksti);
  if (Klikkaus) m->OnClick = std::move(Klikkaus);
  Isa->Add(m);
  return m;
}

TPanel* Paneeli(TComponent* Omistaja, TWinControl* Isa, const char* Nimi, TAlign Tasaus) {
  auto* p = new TPanel(Omistaja);
  p->SetName(QString::fromLatin1(Nimi));
  // Cleared after the name is set, because a VCL-style control may take its name as its caption.
  p->SetCaption(QString());
  p->SetBevelOuter(bvNone);
  p->SetParent(Isa);
  p->SetAlign(Tasaus);
  return p;
}

// Attaches a new page to Sivut. Pages get their index in the order of the calls, and other methods
// rely on it: KenttaTabi is made first and is page 0 of KenttaLista, SummaTabi page 1.
TTabSheet* Valilehti(TComponent* Omistaja, TPageControl* Sivut, const char* Nimi) {
  auto* t = new TTabSheet(Omistaja);
  t->SetName(QString::fromLatin1(Nimi));
  t->SetPageControl(Sivut);
  return t;
}

// The register's name in the user interface's language.
QString KannanNimi(TKanta* Kanta) {
  if (!Kanta) return QString();
  // Without a global locale the name is asked for in language 1.
  const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
  return Kanta->LokalisoituRekisteriNimi(kieli);
}

}  // namespace

// Builds the fixed controls with built-in Finnish texts; FormShow later replaces the captions
// through LocText. The register is not known yet, so nothing here may depend on FKanta or on the
// card editor.
TKenttaEditori::TKenttaEditori(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KenttaEditori"));
  SetCaption(QStringLiteral("Kenttäeditori"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBounds(0, 0, ScaleByDpi(900), ScaleByDpi(640));
  Constraints().SetMinWidth(ScaleByDpi(750));
  Constraints().SetMinHeight(ScaleByDpi(400));
  SetKeyPreview(true);

  // ---- menus
  MainMenu1 = new TMainMenu(this);
  TMenuItem* juuri = MainMenu1->Items();
  Toiminnot = Valikko(this, juuri, "Toiminnot", QStringLiteral("Toiminnot"));
  Tallenna = Valikko(this, Toiminnot, "Tallenna", QStringLiteral("Tallenna"), [this](TObject* s) { TallennaClick(s); });
  Tallenna->SetShortCut(ShortCut(TVirtualKey('S'), TShiftState{ssCtrl}));
  TallennaAs = Valikko(this, Toiminnot, "TallennaAs", QStringLiteral("Tallenna asetteluun..."),
                       [this](TObject* s) { TallennaAsClick(s); });
  TallennaAs->SetShortCut(ShortCut(TVirtualKey('S'), TShiftState{ssCtrl, ssShift}));
  TulMenu = Valikko(this, Toiminnot, "TulMenu", QStringLiteral("Tulostus"));
  // The three print items share one handler, as the import and export pairs below do, so a handler
  // has to tell its items apart by the sender.
  TulKenttaOikMenu = Valikko(this, TulMenu, "TulKenttaOikMenu", QStringLiteral("Kenttien oikeudet"),
                             [this](TObject* s) { TulKenttaMenuClick(s); });
  TulKenttaInfoMenu = Valikko(this, TulMenu, "TulKenttaInfoMenu", QStringLiteral("Kenttien tiedot"),
                              [this](TObject* s) { TulKenttaMenuClick(s); });
  TulRekKentatMnu = Valikko(this, TulMenu, "TulRekKentatMnu", QStringLiteral("Rekisterin kentät"),
                            [this](TObject* s) { TulKenttaMenuClick(s); });
  TuoMnu = Valikko(this, Toiminnot, "TuoMnu", QStringLiteral("Kopioi tiedostosta..."));
  TuoKokMnu = Valikko(this, TuoMnu, "TuoKokMnu", QStringLiteral("Koko asettelu"), [this](TObject* s) { TuoMnuClick(s); });
  TuoYksiMnu =
      Valikko(this, TuoMnu, "TuoYksiMnu", QStringLiteral("Yksi välilehti"), [this](TObject* s) { TuoMnuClick(s); });
  VieMnu = Valikko(this, Toiminnot, "VieMnu", QStringLiteral("Kopioi tiedostoon..."));
  VieKokMenu =
      Valikko(this, VieMnu, "VieKokMenu", QStringLiteral("Koko asettelu"), [this](TObject* s) { VieMnuClick(s); });
  VieAktMenu = Valikko(this, VieMnu, "VieAktMenu", QStringLiteral("Aktiivinen välilehti"),
                       [this](TObject* s) { VieMnuClick(s); });
  Sulje = Valikko(this, Toiminnot, "Sulje", QStringLiteral("Sulje"), [this](TObject* s) { SuljeClick(s); });
  EtsiMenu = Valikko(this, juuri, "EtsiMenu", QStringLiteral("Etsi"));
  EtsiKentta = Valikko(this, EtsiMenu, "EtsiKentta", QStringLiteral("Etsi kenttä..."),
                       [this](TObject* s) { EtsiKenttaMerkkijonolla(s); });
  EtsiKentta->SetShortCut(ShortCut(TVirtualKey('F'), TShiftState{ssCtrl}));
  // Uses the same handler as EtsiKentta. EtsiKenttaMerkkijonolla compares the sender with
  // EtsiKentta and takes any other sender as a wish to continue the last search.
  EtsiSeuraava = Valikko(this, EtsiMenu, "EtsiSeuraava", QStringLiteral("Etsi seuraava"),
                         [this](TObject* s) { EtsiKenttaMerkkijonolla(s); });
  EtsiSeuraava->SetShortCut(ShortCut(TVirtualKey('N'), TShiftState{ssCtrl}));
  // Stays disabled until NaytaHaunOsuma has a hit to continue from.
  EtsiSeuraava->SetEnabled(false);
  SaannotMnu = Valikko(this, juuri, "SaannotMnu", QStringLiteral("Tarkistussäännöt"));
  MuokkaaSaannotMnu = Valikko(this, SaannotMnu, "MuokkaaSaannotMnu", QStringLiteral("Muokkaa tarkistussääntöjä"),
                              [this](TObject* s) { MuokkaaSaannotMnuClick(s); });
  JarjMnu = Valikko(this, juuri, "JarjMnu", QStringLiteral("Järjestäminen"));
  JarjAutoMnu = Valikko(this, JarjMnu, "JarjAutoMnu", QStringLiteral("Järjestä automaattisesti"),
                        [this](TObject* s) { JarjAutoMnuClick(s); });
  SetMenu(MainMenu1);

  // ---- actions
  ActionList1 = new TActionList(this);
  auto toiminto = [this](const char* Nimi, TNotifyEvent Suoritus) {
    auto* a = new TAction(this);
    a->SetName(QString::fromLatin1(Nimi));
    a->SetActionList(ActionList1);
    a->OnExecute = std::move(Suoritus);
    return a;
  };
  // One handler serves the four page actions. PreviousTabActExecute compares the sender with the
  // members assigned below, so each action must be stored in its own member.
  auto sivulle = [this](TObject* s) { PreviousTabActExecute(s); };
  FirstTabAct = toiminto("FirstTabAct", sivulle);
  PreviousTabAct = toiminto("PreviousTabAct", sivulle);
  NextTabAct = toiminto("NextTabAct", sivulle);
  LastTabAct = toiminto("LastTabAct", sivulle);
  SelectAllAct = toiminto("SelectAllAct", [this](TObject* s) { SelectAllActExecute(s); });
  SelectAllAct->SetShortCut(ShortCut(TVirtualKey('A'), TShiftState{ssCtrl}));

  // ---- the catalogue on the right
  KenttaLista = new TPageControl(this);
  KenttaLista->SetName(QStringLiteral("KenttaLista"));
  KenttaLista->SetParent(this);
  KenttaLista->SetAlign(alRight);
  KenttaLista->SetWidth(ScaleByDpi(225));
  KenttaTabi = Valilehti(this, KenttaLista, "KenttaTabi");
  KenttaPuu = new TChkQuorTree(this);
  KenttaPuu->SetName(QStringLiteral("KenttaPuu"));
  KenttaPuu->SetParent(KenttaTabi);
  KenttaPuu->SetBounds(0, 0, ScaleByDpi(217), ScaleByDpi(300));
  KenttaPuu->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  KenttaPuu->OnNodeClick = [this](TObject* s, TQuorNode* n, TMouseButton b) { KenttaPuuNodeClick(s, n, b); };
  KenttaPuu->OnCheck = [this](TObject* s) { KenttaPuuCheck(s); };
  KenttaPuu->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    KenttaPuuMouseDown(s, b, sh, x, y);
  };
  KenttaPuu->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { KenttaPuuMouseMove(s, sh, x, y); };
  KenttaPuu->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    KenttaPuuMouseUp(s, b, sh, x, y);
  };
  HakuPanel = new TPanel(this);
  HakuPanel->SetName(QStringLiteral("HakuPanel"));
  HakuPanel->SetCaption(QString());
  HakuPanel->SetBevelOuter(bvNone);
  HakuPanel->SetParent(KenttaTabi);
  HakuPanel->SetBounds(0, ScaleByDpi(302), ScaleByDpi(217), ScaleByDpi(90));
  HakuPanel->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  FilterGroup = new TGroupBox(this);
  FilterGroup->SetName(QStringLiteral("FilterGroup"));
  FilterGroup->SetParent(HakuPanel);
  FilterGroup->SetAlign(alClient);
  Kuvaus = new TMemo(this);
  Kuvaus->SetName(QStringLiteral("Kuvaus"));
  Kuvaus->SetParent(KenttaTabi);
  Kuvaus->SetReadOnly(true);
  Kuvaus->SetColor(clInfoBk);
  Kuvaus->SetBounds(0, ScaleByDpi(394), ScaleByDpi(217), ScaleByDpi(110));
  Kuvaus->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  SummaTabi = Valilehti(this, KenttaLista, "SummaTabi");
  SummaLista = new TNumCheckListBox(this);
  SummaLista->SetName(QStringLiteral("SummaLista"));
  SummaLista->SetParent(SummaTabi);
  SummaLista->SetBounds(0, 0, ScaleByDpi(217), ScaleByDpi(400));
  SummaLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  SummaLista->OnClick = [this](TObject* s) { SummaListaClick(s); };
  SummaLista->OnClickCheck = [this](TObject* s) { SummaListaCheck(s); };
  SummaLista->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    SummaListaMouseDown(s, b, sh, x, y);
  };
  SummaLista->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { SummaListaMouseMove(s, sh, x, y); };
  SummaLista->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    SummaListaMouseUp(s, b, sh, x, y);
  };
  // Places a button in the row under the info field list. The two copy buttons of the rights page
  // are made with it too, and then get their own bounds and anchors.
  auto nappi = [this](TWinControl* Isa, const char* Nimi, int Vasen, TNotifyEvent Klikkaus) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(Isa);
    b->SetBounds(Vasen, ScaleByDpi(402), ScaleByDpi(70), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->OnClick = std::move(Klikkaus);
    return b;
  };
  UusiSumma = nappi(SummaTabi, "UusiSumma", 0, [this](TObject* s) { UusiSummaClick(s); });
  UusiEhto = nappi(SummaTabi, "UusiEhto", ScaleByDpi(72), [this](TObject* s) { UusiSummaClick(s); });
  UusiOhje = nappi(SummaTabi, "UusiOhje", ScaleByDpi(144), [this](TObject* s) { UusiOhjeClick(s); });

  // ---- the canvas and the lower panel
  PohjaPanel = Paneeli(this, this, "PohjaPanel", alClient);
  AlaPnl = Paneeli(this, PohjaPanel, "AlaPnl", alBottom);
  AlaPnl->SetHeight(ScaleByDpi(160));
  AlaPnl->Constraints().SetMinHeight(ScaleByDpi(120));
  HenkEditPnl = Paneeli(this, PohjaPanel, "HenkEditPnl", alClient);
  HenkEditPnl->Constraints().SetMinHeight(ScaleByDpi(150));
  PageControlAlatabit = new TPageControl(this);
  PageControlAlatabit->SetName(QStringLiteral("PageControlAlatabit"));
  PageControlAlatabit->SetParent(AlaPnl);
  PageControlAlatabit->SetAlign(alClient);
  TabOikeudet = Valilehti(this, PageControlAlatabit, "TabOikeudet");
  TabKenttaKaytto = Valilehti(this, PageControlAlatabit, "TabKenttaKaytto");
  auto otsake = [this](TWinControl* Isa, const char* Nimi, int Vasen) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(Isa);
    l->SetLeft(Vasen);
    l->SetTop(ScaleByDpi(4));
    return l;
  };
  ReadGroupLabel = otsake(TabOikeudet, "ReadGroupLabel", ScaleByDpi(4));
  WriteGroupLabel = otsake(TabOikeudet, "WriteGroupLabel", ScaleByDpi(244));
  KopioiSivulle = nappi(TabOikeudet, "KopioiSivulle", ScaleByDpi(484), [this](TObject* s) { KopioiOikeudet(s); });
  KopioiSivulle->SetBounds(ScaleByDpi(484), ScaleByDpi(20), ScaleByDpi(140), ScaleByDpi(25));
  KopioiSivulle->SetAnchors(TAnchors{akLeft, akTop});
  KopioiJokaSivulle =
      nappi(TabOikeudet, "KopioiJokaSivulle", ScaleByDpi(484), [this](TObject* s) { KopioiOikeudetJokaSivulle(s); });
  KopioiJokaSivulle->SetBounds(ScaleByDpi(484), ScaleByDpi(50), ScaleByDpi(140), ScaleByDpi(25));
  KopioiJokaSivulle->SetAnchors(TAnchors{akLeft, akTop});
  // The rights page is laid out again at each change of its size.
  TabOikeudet->OnResize = [this](TObject*) { AsetteleOikeudet(); };
  AsetteluissaLabel = otsake(TabKenttaKaytto, "AsetteluissaLabel", ScaleByDpi(4));
  LomakkeillaLabel = otsake(TabKenttaKaytto, "LomakkeillaLabel", ScaleByDpi(244));

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // Comes last, since it puts the filters into FilterGroup, gives shortcuts to the actions and
  // stores the anchors of the controls made above.
  FormCreate(this);
}

TKenttaEditori::~TKenttaEditori() { FormDestroy(this); }

// Finishes what the constructor began: page shortcuts, the three catalogue filters and the usage
// cache. SetDefTabIndex(0) is only a starting value, which the opener replaces before the window
// is shown.
void TKenttaEditori::FormCreate(TObject*) {
  StoreAnchors(this);
  SetDefTabIndex(0);
  FirstTabAct->SetShortCut(ShortCut(VK_UP, TShiftState{ssCtrl}));
  PreviousTabAct->SetShortCut(ShortCut(VK_LEFT, TShiftState{ssCtrl}));
  NextTabAct->SetShortCut(ShortCut(VK_RIGHT, TShiftState{ssCtrl}));
  LastTabAct->SetShortCut(ShortCut(VK_DOWN, TShiftState{ssCtrl}));
  FTulostetutOikeudet.clear();

  FilterGroup->SetCaption(LocText(24223, QStringLiteral("Suodata")));
  const bool numerot = ShowFieldNumbers();
  const int vasen = ScaleByDpi(4);
  const int ryhma = FilterGroup->ClientWidth();
  FNimiFiltteri = new TQuorEdit(this);
  FNimiFiltteri->SetName(QStringLiteral("NimiFiltteri"));
  FNimiFiltteri->SetParent(FilterGroup);
  FNimiFiltteri->SetCaption(LocText(24224, QStringLiteral("Nimellä")));
  // With field numbers shown the name filter gets two thirds of the row. With a group 210 wide and
  // a margin of 4 it is 210 * 2 / 3 - 4 = 136 wide, and the number filter starts at 8 + 136 = 144
  // with a width of 210 - 144 - 8 = 58. Without numbers the name filter takes 210 - 8 = 202.
  const int nimiLeveys = numerot ? ryhma * 2 / 3 - vasen : ryhma - 2 * vasen;
  FNimiFiltteri->SetBounds(vasen, ScaleByDpi(16), nimiLeveys, FNimiFiltteri->Height());
  FNimiFiltteri->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FNumeroFiltteri = new TQuorNumEdit(this);
  FNumeroFiltteri->SetName(QStringLiteral("NumeroFiltteri"));
  FNumeroFiltteri->SetParent(FilterGroup);
  FNumeroFiltteri->SetCaption(LocText(24225, QStringLiteral("Numerolla")));
  const int numeroVasen = 2 * vasen + nimiLeveys;
  FNumeroFiltteri->SetBounds(numeroVasen, ScaleByDpi(16), ryhma - numeroVasen - 2 * vasen, FNumeroFiltteri->Height());
  FNumeroFiltteri->SetAnchors(TAnchors{akTop, akRight});
  // The filter is created even when numbers are hidden, so TyhjennaSuodattimet and SuodatinMuuttui
  // can use it without a null test.
  FNumeroFiltteri->SetVisible(numerot);
  FTyyppiFiltteri = new TQuorValintaBox(this);
  FTyyppiFiltteri->SetName(QStringLiteral("TyyppiFiltteri"));
  FTyyppiFiltteri->SetParent(FilterGroup);
  FTyyppiFiltteri->SetCaption(LocText(24226, QStringLiteral("Kenttätyypillä")));
  // The list must keep its order, because SuodatinMuuttui works out the type code from the number
  // of the choice.
  FTyyppiFiltteri->SetSortList(false);
  FTyyppiFiltteri->SetDropDownCount(20);
  {
    // Choice n has the number n.
    const QStringList valinnat = TyyppiValinnat();
    TPikaHakuOsumat rollit;
    for (int i = 0; i < valinnat.size(); ++i) rollit.push_back({i + 1, valinnat.at(i)});
    FTyyppiFiltteri->SetRolList(rollit);
  }
  FTyyppiFiltteri->SetBounds(vasen, FNimiFiltteri->Top() + FNimiFiltteri->Height() + ScaleByDpi(2), ryhma - 2 * vasen,
                             FTyyppiFiltteri->Height());
  FTyyppiFiltteri->SetAnchors(TAnchors{akLeft, akTop, akRight});
  for (TCaptionControl* c : std::initializer_list<TCaptionControl*>{FNimiFiltteri, FNumeroFiltteri, FTyyppiFiltteri})
    c->OnChange = [this](TObject* s) { SuodatinMuuttui(s); };

  // The cache is created here so that it exists when the opener calls SetKanta, which initialises
  // it for the register. FormDestroy frees it.
  LuoKenttaKayttoCache();
}

void TKenttaEditori::FormDestroy(TObject*) {
  // The card editor holds a pointer back to this window, so the link is cut before anything else
  // is taken down.
  if (FHenkEdit) FHenkEdit->SetKenttaEditori(nullptr);
  // FPoistoKentat, FSummat and FKentat only borrow objects that FKantaKentat owns. They are
  // emptied before the reset, so that no pointer outlives its field.
  FPoistoKentat.clear();
  FSummat.clear();
  FKentat = nullptr;
  FKantaKentat.reset();
  VapautaKenttaKayttoCache();
}

// To be called before the first showing, since FormShow and AlustaHenkEdit read FKanta once. The
// usage cache follows the register.
void TKenttaEditori::SetKanta(TKanta* Value) {
  FKanta = Value;
  AlustaKenttaKayttoCache();
}

// Keeps the link two-way: the card editor learns its window at the same moment as the window
// learns its card editor.
void TKenttaEditori::Sethenkedit(THenkEdit* Value) {
  FHenkEdit = Value;
  if (FHenkEdit) FHenkEdit->SetKenttaEditori(this);
}

void TKenttaEditori::DoShow() {
  // The window is built once, at its first showing.
  if (!FNaytetty) {
    // Raised before FormShow runs, so a resize that comes from within it already goes through the
    // handlers in Resize.
    FNaytetty = true;
    FormShow(this);
  }
  TForm::DoShow();
}

void TKenttaEditori::DoClose(TCloseAction& Action) { TForm::DoClose(Action); }

// Passes a size change on to the handlers, though not before the window has been built.
// FormCanResize gets copies of the size that has already taken effect; what it may do is move the
// panels, and the copies are dropped afterwards.
void TKenttaEditori::Resize() {
  TForm::Resize();
  if (FNaytetty) {
    int w = Width(), h = Height();
    bool ok = true;
    FormCanResize(this, w, h, ok);
    FormResize(this);
  }
  // Stored last, because FormCanResize compares the new height with the one kept here from the
  // previous change.
  FEdellinenKorkeus = Height();
}

// Fills the window in an order that matters: the leader text and the card editor before the tree,
// which uses both, the filters before the info fields, and the checksum once the layout is in
// place.
void TKenttaEditori::FormShow(TObject*) {
  // 1. Captions and the card editor.
  QString otsikko = LocText(5890, QStringLiteral("Kenttäeditori"));
  const QString nimi = KannanNimi(FKanta);
  // A register named "hide" adds nothing to the title.
  if (FKanta && nimi != QLatin1String("hide")) otsikko += QStringLiteral(" - ") + nimi;
  SetCaption(otsikko);
  Toiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  TallennaAs->SetCaption(LocText(5859, QStringLiteral("Tallenna asetteluun...")));
  TulMenu->SetCaption(LocText(247, QStringLiteral("Tulostus")));
  TulKenttaOikMenu->SetCaption(LocText(5849, QStringLiteral("Kenttien oikeudet")));
  TulKenttaInfoMenu->SetCaption(LocText(5848, QStringLiteral("Kenttien tiedot")));
  TulRekKentatMnu->SetCaption(LocText(5889, QStringLiteral("Rekisterin kentät")));
  TuoMnu->SetCaption(LocText(262, QStringLiteral("Kopioi tiedostosta...")));
  TuoKokMnu->SetCaption(LocText(7946, QStringLiteral("Koko asettelu")));
  TuoYksiMnu->SetCaption(LocText(7948, QStringLiteral("Yksi välilehti")));
  VieMnu->SetCaption(LocText(261, QStringLiteral("Kopioi tiedostoon...")));
  VieKokMenu->SetCaption(LocText(7946, QStringLiteral("Koko asettelu")));
  VieAktMenu->SetCaption(LocText(7947, QStringLiteral("Aktiivinen välilehti")));
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  EtsiMenu->SetCaption(LocText(37, QStringLiteral("Etsi")));
  EtsiKentta->SetCaption(LocText(5879, QStringLiteral("Etsi kenttä...")));
  EtsiSeuraava->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  SaannotMnu->SetCaption(LocText(5825, QStringLiteral("Tarkistussäännöt")));
  MuokkaaSaannotMnu->SetCaption(LocText(5824, QStringLiteral("Muokkaa tarkistussääntöjä")));
  JarjMnu->SetCaption(LocText(7943, QStringLiteral("Järjestäminen")));
  JarjAutoMnu->SetCaption(LocText(7944, QStringLiteral("Järjestä automaattisesti")));
  KenttaTabi->SetCaption(LocText(5889, QStringLiteral("Rekisterin kentät")));
  SummaTabi->SetCaption(LocText(5888, QStringLiteral("Infokentät")));
  UusiSumma->SetCaption(LocText(5886, QStringLiteral("Uusi info")));
  UusiEhto->SetCaption(LocText(5885, QStringLiteral("Uusi ehto")));
  UusiOhje->SetCaption(LocText(5826, QStringLiteral("Uusi ohje")));
  TabOikeudet->SetCaption(LocText(11078, QStringLiteral("Kenttäoikeudet")));
  TabKenttaKaytto->SetCaption(LocText(11079, QStringLiteral("Kentän käyttötiedot")));
  ReadGroupLabel->SetCaption(LocText(5895, QStringLiteral("Kentän lukuoikeus käyttäjäryhmillä :")));
  WriteGroupLabel->SetCaption(LocText(5894, QStringLiteral("Kentän kirjoitusoikeus käyttäjäryhmillä :")));
  KopioiSivulle->SetCaption(LocText(5893, QStringLiteral("Kopioi sivun kenttiin")));
  KopioiJokaSivulle->SetCaption(LocText(5892, QStringLiteral("Kopioi joka sivulle")));
  AsetteluissaLabel->SetCaption(LocText(11080, QStringLiteral("Käytössä muissa asetteluissa :")));
  LomakkeillaLabel->SetCaption(LocText(11081, QStringLiteral("Käytössä lomakkeilla :")));
  // Must be set before the tree is filled. TaytaKenttaPuu appends it to the captions of leader
  // fields, and EtsiSolmu cuts it off again for an exact search.
  FLeaderCap = LocText(5865, QStringLiteral(" (määräävä)"));
  MenuChanged();
  // Virtual step: the subclasses create their own card editor here. It precedes the field list
  // because filling the tree hands the fields to the card editor.
  AlustaHenkEdit();

  // 2. The editor's own field list with the stored layout.
  FPoistoKentat.clear();
  FSummat.clear();
  FKentat = nullptr;
  FKantaKentat.reset();
  if (FKanta) {
    // A separate list for this window, owned by FKantaKentat. FKentat is just a shortcut into it
    // and is valid as long as that object lives.
    FKantaKentat = std::make_unique<TSelkarKenttaList>(FKanta, FKanta->Kentat(), FKanta->Funktiot(), SelkarKentat());
    FKantaKentat->LueAlu();
    FKentat = FKantaKentat->Kentat.get();
    if (FKantaKentat->Summat)
      for (int i = 0; i < FKantaKentat->Summat->Count(); ++i)
        if (auto* s = dynamic_cast<TSummaKentta*>(FKantaKentat->Summat->Items(i))) FSummat.push_back(s);
    QCollator vertailu;
    vertailu.setCaseSensitivity(Qt::CaseInsensitive);
    // The comparison ignores case, and a stable sort leaves names that compare equal in the order
    // they had in the list.
    std::stable_sort(FSummat.begin(), FSummat.end(),
                     [&](TSummaKentta* a, TSummaKentta* b) { return vertailu.compare(a->Nimi(), b->Nimi()) < 0; });
  }

  // 3.–4. The catalogue and the sum list.
  TyhjennaSuodattimet();
  TaytaSummaLista();

  // 5. Sizes and the reference state.
  RestoreAnchors(this);
  AsetteleRuutu();
  // Follows AsetteleRuutu, which sets up the lower panel's lists, so that they too start disabled
  // and unchecked.
  ValitseControl(nullptr);
  FKenttaIndex = -1;
  KenttaLista->SetActivePageIndex(0);
  FValittuTab = 0;
  // The reference that FormClose compares with. From here on a change in anything LaskeCrc covers
  // counts as an unsaved change.
  FCrc = LaskeCrc();
  if (FHenkEdit) FHenkEdit->UpdateOhjeet();

  // 6. Automatic arrangement as the user left it.
  TClientOikeudet* o = SelkarTalk() ? SelkarTalk()->Oikeudet() : nullptr;
  // The setting is text: "1" turns arranging on, and any other value, or no session at all, leaves
  // it off. JarjAutoMnuClick writes the same key.
  const bool jarjesta = o && o->Asetukset() && o->Asetukset()->Asetus(200, true) == "1";
  JarjAutoMnu->SetChecked(jarjesta);
  if (FHenkEdit) FHenkEdit->SetJarjestaAutomaattisesti(jarjesta);

  // 7.
  FDragSummaIdx = -1;
  FOikeusMuutosKuitattu = false;
  FKorostettavaControl = nullptr;
}

// Places the card editor on the canvas and connects its events. A subclass that has already
// created its own kind is left as it is, and the plain THenkEdit is made only when there is none.
void TKenttaEditori::AlustaHenkEdit() {
  if (!FHenkEdit) Sethenkedit(new THenkEdit(this));
  FHenkEdit->SetKenttaEditori(this);
  FHenkEdit->SetParent(HenkEditPnl);
  FHenkEdit->SetAlign(alClient);
  FHenkEdit->SetKanta(FKanta);
  FHenkEdit->OnKenttaClick = [this](TObject* s) { HenkEditKenttaClick(s); };
  FHenkEdit->SetEditMode(true);
  FHenkEdit->ShowFields();

  // Asked after ShowFields, since the pages must exist before those with fields can be counted. An
  // index outside the pages leaves the current page open.
  const int sivu = AloitusSivu();
  if (sivu >= 0 && sivu < FHenkEdit->PageCount()) FHenkEdit->ChangeTab(sivu);

  FHenkEdit->OnFreeControls = [this](TObject* s) { ControlsVapautettu(s); };
  // Connected after the start page was chosen, so that the first ChangeTab does not run the
  // handler. Later page changes drop the selection.
  FHenkEdit->OnTabChange = [this](TObject*) { ValitseControl(nullptr); };
  FHenkEdit->OnKenttaMove = [this](std::vector<TCaptionControl*>& Lista, TScrollBox* Sivu, const QString& Orig) {
    return KenttaSiirretty(Lista, Sivu, Orig);
  };

  if (!FKntEditSplitter) {
    FKntEditSplitter = new TSplitter(this);
    FKntEditSplitter->SetName(QStringLiteral("KntEditSplitter"));
    FKntEditSplitter->SetParent(this);
    FKntEditSplitter->SetAlign(alRight);
    FKntEditSplitter->SetWidth(5);
    // Right-aligned controls are ordered by their left edge, so a place just left of the catalogue
    // puts the splitter between it and the canvas.
    FKntEditSplitter->SetLeft(KenttaLista->Left() - 5);
    FKntEditSplitter->SetMinSize(KenttaLista->Width());
    // The catalogue's width at this moment becomes its least width, both here and as the
    // splitter's MinSize.
    KenttaLista->Constraints().SetMinWidth(KenttaLista->Width());
  }
  // The reference width by which FormResize decides whether the window has become too narrow.
  FListaWidth = KenttaLista->ClientWidth();
}

int TKenttaEditori::AloitusSivu() const {
  // The opener's index counts only the pages with fields.
  int sivu = FDefTabIndex;
  // Every empty page met at or before the target moves the target one further. With an index of 1
  // and an empty first page, page 0 raises it to 2, pages 1 and 2 have fields, and the answer is
  // 2. The result can pass the last page, so the caller checks the range. The assessment editor
  // has one surface and uses the index as given.
  if (FHenkEdit && !ArviointiEditori())
    for (int i = 0; i <= sivu && i < FHenkEdit->PageCount(); ++i)
      if (SivunKentat(FHenkEdit, i).empty()) ++sivu;
  return sivu;
}

// Fits the window to the desktop and shares out the heights. Both splitters are created once, so a
// repeated call just calculates the sizes again.
void TKenttaEditori::AsetteleRuutu() {
  // 1. Not beyond the desktop.
  const TRect tyo = Screen->WorkAreaRect();
  // An empty work area means the desktop size is not known, and then nothing is cut.
  if (tyo.Width() > 0 && Height() > tyo.Height()) SetHeight(tyo.Height());
  if (tyo.Width() > 0 && Width() > tyo.Width()) SetWidth(tyo.Width());

  // 2. The catalogue's parts.
  const int tabYla = KenttaTabi->Top();
  // Set first, since the height left for the tree is counted from it.
  HakuPanel->SetHeight(FTyyppiFiltteri->Height() + FNimiFiltteri->Height() + ScaleByDpi(24));
  // A page without a client height yet is measured by its page control instead.
  const int sivuKorkeus = KenttaTabi->ClientHeight() > 0 ? KenttaTabi->ClientHeight() + tabYla : KenttaLista->Height();
  // The tree takes what the others leave. With a height of 600, a tab top of 24, a search panel of
  // 90 and a description of 110, at unscaled sizes, it gets 600 - 90 - 110 - 24 - 8 = 368. The
  // next line keeps it at 40 or more, so a low window cannot give a negative height.
  int puu = sivuKorkeus - HakuPanel->Height() - Kuvaus->Height() - tabYla - ScaleByDpi(8);
  KenttaPuu->SetBounds(0, 0, KenttaTabi->ClientWidth(), std::max(ScaleByDpi(40), puu));
  HakuPanel->SetBounds(0, KenttaPuu->Top() + KenttaPuu->Height() + ScaleByDpi(2), KenttaTabi->ClientWidth(),
                       HakuPanel->Height());
  Kuvaus->SetBounds(0, HakuPanel->Top() + HakuPanel->Height() + ScaleByDpi(2), KenttaTabi->ClientWidth(),
                    Kuvaus->Height());
  SummaLista->SetBounds(0, 0, SummaTabi->ClientWidth(), std::max(ScaleByDpi(40), sivuKorkeus - ScaleByDpi(55)));
  const int nappiYla = SummaLista->Top() + SummaLista->Height() + ScaleByDpi(2);
  for (TButton* b : {UusiSumma, UusiEhto, UusiOhje}) b->SetTop(nappiYla);

  // 3. The splitter above the lower panel.
  if (!FHenkEditSplitter) {
    FHenkEditSplitter = new TSplitter(this);
    FHenkEditSplitter->SetName(QStringLiteral("HenkEditSplitter"));
    FHenkEditSplitter->SetParent(PohjaPanel);
    FHenkEditSplitter->SetAlign(alBottom);
    FHenkEditSplitter->SetHeight(5);
    // A top just above AlaPnl puts the splitter between the canvas and the lower panel, as both it
    // and the panel are aligned to the bottom.
    FHenkEditSplitter->SetTop(AlaPnl->Top() - 5);
    FHenkEditSplitter->SetMinSize(HenkEditPnl->Constraints().MinHeight());
  }

  // 4. The lower panel's lists.
  LuoAlaPaneelinListat();
}

// Has the card editor save its fields and then renews the reference checksum, so that a close
// right after this finds nothing unsaved. FSaved is what the opener gets as its result.
void TKenttaEditori::TallennaKentat() {
  if (FHenkEdit) FHenkEdit->SaveFields(this);
  FCrc = LaskeCrc();
  FSaved = true;
}

// Asks up to two questions, and Cancel in either keeps the window open. Removing retired fields
// comes first because it alters the layout, and the checksum taken after it then shows the removal
// as a change to be saved.
void TKenttaEditori::FormClose(TObject*, TCloseAction& Action) {
  // The opener frees the window once it has read Saved.
  Action = caHide;
  // Puts the default cursor back on each way out, including the early returns after Cancel.
  struct TKursori {
    ~TKursori() {
      if (Screen->Cursor() != crDefault) Screen->SetCursor(crDefault);
    }
  } kursori;
  if (!FPoistoKentat.empty()) {
    QString teksti = LocText(5851, QStringLiteral("Seuraavia kenttiä ei käytetä enää tiedonsiirroissa tai muiden "
                                                  "sovellusten kanssa.#13#10Poistetaanko kentät asetteluista?")) +
                     QStringLiteral("\r\n");
    for (TKenttaMaaritys* m : FPoistoKentat) teksti += QStringLiteral("\r\n   - ") + m->Nimi();
    const int vastaus =
        ShowMessageBox(teksti, LocText(5850, QStringLiteral("Poistetaanko vanhat kentät?")), MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) {
      Action = caNone;
      return;
    }
    // PoistaVanhatKentat empties the list, so a Cancel in the next question does not bring this
    // one back. After No the list stays, and the next attempt to close asks again.
    if (vastaus == IDYES) PoistaVanhatKentat();
  }
  // The checksum covers the checking rules as well, so an edited rule alone is enough to bring up
  // the question.
  if (LaskeCrc() != FCrc) {
    const int vastaus = ShowMessageBox(LocText(3349, QStringLiteral("Tallennetaanko muutokset?")),
                                       LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL);
    if (vastaus == IDCANCEL) {
      Action = caNone;
      return;
    }
    if (vastaus == IDYES) {
      TallennaKentat();
    } else if (TSelkarKentat* k = SelkarKentat()) {
      k->Recreate(FKanta);
    }
  }
}

void TKenttaEditori::FormResize(TObject*) {
  // Shrinks the catalogue when the window leaves less than 50 scaled units beside it. With a
  // reference width of 217 and a window 250 wide at unscaled sizes, 200 is below 217 and the
  // catalogue is set to 200.
  if (FListaWidth > 0 && Width() - ScaleByDpi(50) < FListaWidth)
    KenttaLista->SetWidth(std::max(0, Width() - ScaleByDpi(50)));
}

// NewHeight is only read, and the other two parameters keep the shape of the event. With the
// canvas at its least height of 150, a window going from 640 to 600 takes 40 from a lower panel of
// 160, which lands on its own minimum of 120.
void TKenttaEditori::FormCanResize(TObject*, int&, int& NewHeight, bool&) {
  // Lower while the canvas is at its least: the lower panel gives way.
  const int muutos = FEdellinenKorkeus - NewHeight;
  // Does nothing when the window grows, when just its width changes or when no earlier height is
  // known.
  if (FEdellinenKorkeus <= 0 || muutos <= 0) return;
  if (HenkEditPnl->Height() <= HenkEditPnl->Constraints().MinHeight())
    AlaPnl->SetHeight(std::max(AlaPnl->Constraints().MinHeight(), AlaPnl->Height() - muutos));
}

// Gives the name of a field type in the user's language. Codes 10 to 19 are the multi-line forms
// of 0 to 9, and -2 is that of -1: code 14 becomes the word for multi-line followed by the name of
// type 4 in lower case. An unknown code gives an empty text, which KentanKuvaus leaves out.
QString TKenttaEditori::TyyppiNimi(int32_t Tyyppi) {
  auto perus = [](int32_t t) -> QString {
    switch (t) {
      case -1: return LocText(5877, QStringLiteral("Osoitin"));
      case 0: return LocText(21, QStringLiteral("Teksti"));
      case 1: return LocText(5876, QStringLiteral("Numero"));
      case 2: return LocText(5875, QStringLiteral("Valinta"));
      case 3: return LocText(5874, QStringLiteral("Hlötunnus"));
      case 4: return LocText(35, QStringLiteral("Pvm"));
      case 5: return LocText(5873, QStringLiteral("Murtoluku"));
      case 6: return LocText(5872, QStringLiteral("Rastikenttä"));
      case 7: return LocText(5871, QStringLiteral("Memokenttä"));
      case 8: return LocText(5870, QStringLiteral("Painike"));
      case 9: return LocText(5869, QStringLiteral("Viitenumerokenttä"));
      case 50: return LocText(5868, QStringLiteral("Salasanakenttä"));
      case 52: return LocText(5867, QStringLiteral("Värimäärityskenttä"));
      case 53: return LocText(7789, QStringLiteral("Optioryhmä"));
      default: return QString();
    }
  };
  if (Tyyppi == -2 || (Tyyppi >= 10 && Tyyppi <= 19))
    return LocText(5866, QStringLiteral("Monirivinen")) + QLatin1Char(' ') +
           perus(Tyyppi == -2 ? -1 : Tyyppi - 10).toLower();
  return perus(Tyyppi);
}

// The order here is a contract with SuodatinMuuttui. Numbered from 1, the blank choice is 1, types
// -2 to 7 are 2 to 11, types 10 to 17 are 12 to 19 and the last choice is 20. Adding or moving an
// entry means changing the decoding there as well.
QStringList TKenttaEditori::TyyppiValinnat() {
  QStringList out{QString()};
  for (int32_t t = -2; t <= 7; ++t) out << TyyppiNimi(t);
  for (int32_t t = 10; t <= 17; ++t) out << TyyppiNimi(t);
  out << LocText(238, QStringLiteral("Muut"));
  return out;
}

QString TKenttaEditori::KentanKuvaus(TKenttaMaaritys* Kentta) const {
  if (!Kentta) return QString();
  QString kuvaus = Kentta->LocaleKuvaus();
  const QString tyyppi = TyyppiNimi(Kentta->Tyyppi());
  // The type is put in front unless the description already starts with it, so it is not shown
  // twice.
  if (!tyyppi.isEmpty() && !kuvaus.startsWith(tyyppi)) kuvaus = tyyppi + QStringLiteral(". ") + kuvaus;
  return kuvaus + QStringLiteral(" \r\n\r\n") + LocText(12306, QStringLiteral("GDPR-luokitus")) + QStringLiteral(": ") +
         Kentta->GetGDPRLuokitusAsText();
}

// Tells whether a field passes all three filters at once. An empty name, a number of 0 and a type
// code outside those tested here each restrict nothing.
bool TKenttaEditori::Lapaisee(TKenttaMaaritys* M) const {
  const int32_t t = M->Tyyppi();
  const int32_t f = FCurrentTyyppiFiltteri;
  if (((f >= -2 && f <= 7) || (f >= 10 && f <= 17)) && t != f) return false;
  // Code 20 gathers the types without a choice of their own: 8, 9 and everything from 18 up. Type
  // 50 passes, while type 14 does not, as it has its own choice.
  if (f == 20 && t < 18 && t != 8 && t != 9) return false;
  // The asterisks on both sides make the filter match in the middle of the name, and wildcards
  // typed by the user still work within it.
  if (!FCurrentNimiFiltteri.isEmpty() &&
      !WildcardMatch(M->LocaleNimi(0), QStringLiteral("*") + FCurrentNimiFiltteri + QStringLiteral("*")))
    return false;
  if (FCurrentNumeroFiltteri > 0 && M->Numero() != FCurrentNumeroFiltteri) return false;
  return true;
}

// Rebuilds the catalogue from FKentat in two passes: the first picks the fields and collects their
// subjects, the second creates the nodes once the subjects are sorted. Runs at each filter change,
// so whatever it records elsewhere must stand repeating.
void TKenttaEditori::TaytaKenttaPuu() {
  KenttaPuu->Items()->Clear();
  Kuvaus->Lines()->Clear();
  // The nodes are gone after Clear, so the starting point of the next search must not be kept.
  FFindFromNode = nullptr;
  if (!FKentat) return;
  const QString muut = LocText(5896, QStringLiteral("Muut kentät"));
  const QString vanhat = LocText(5852, QStringLiteral("Vanhat kentät"));
  KenttaPuu->SetEnabled(false);
  // Enables the tree again however the method is left.
  struct TKytke {
    TChkQuorTree* Puu;
    ~TKytke() { Puu->SetEnabled(true); }
  } kytke{KenttaPuu};

  // First pass: the retired fields and the subjects.
  std::vector<QString> aiheet(static_cast<size_t>(FKentat->Count()));
  QStringList kaikki;
  for (int i = 0; i < FKentat->Count(); ++i) {
    TKenttaMaaritys* m = FKentat->Maaritys(i);
    if (!m || !Lapaisee(m)) continue;
    if (FHenkEdit) FHenkEdit->HandleKentta(*m);
    // A field found retired once stays retired though its subject changed.
    if (m->Piilota()) FVanhat.insert(m->Numero());
    const bool vanha = FVanhat.count(m->Numero()) > 0;
    QString aihe;
    // A retired field that is still in the layout is moved under the subject of old fields and
    // listed for the question at closing. One that is not in the layout is left out of the tree
    // altogether. Other fields go under their own subject, or under the common one if they have
    // none.
    if (vanha && m->AluKentta()) {
      m->SetAihe(vanhat);
      m->SetAiheLoc(0);
      aihe = vanhat;
      // The search keeps a field from being listed twice when the tree is filled again.
      if (std::find(FPoistoKentat.begin(), FPoistoKentat.end(), m) == FPoistoKentat.end()) FPoistoKentat.push_back(m);
    } else if (vanha) {
      m->SetAihe(QString());
      continue;
    } else {
      aihe = m->LocaleAihe();
      if (aihe.isEmpty()) aihe = muut;
    }
    aiheet[static_cast<size_t>(i)] = aihe;
    if (!kaikki.contains(aihe)) kaikki << aihe;
    if (FHenkEdit && m->AllowRenaming()) FHenkEdit->ShowRenameMenu();
  }
  QCollator vertailu;
  vertailu.setCaseSensitivity(Qt::CaseInsensitive);
  std::sort(kaikki.begin(), kaikki.end(), [&](const QString& a, const QString& b) { return vertailu.compare(a, b) < 0; });

  // The subject nodes, then the field nodes under them.
  const bool auki = SuodatinKaytossa();
  std::vector<TQuorNode*> solmut;
  for (const QString& a : kaikki) {
    // solmut runs parallel to kaikki, which is how the next loop finds a subject's node by the
    // subject's place in the sorted list.
    TQuorNode* n = KenttaPuu->Items()->AddNode(nullptr, a, Child);
    // Marks a subject. KenttaPuuNodeClick takes a negative value as a click on no field.
    n->SetData(-1);
    solmut.push_back(n);
  }
  for (int i = 0; i < FKentat->Count(); ++i) {
    const QString& aihe = aiheet[static_cast<size_t>(i)];
    if (aihe.isEmpty()) continue;
    TKenttaMaaritys* m = FKentat->Maaritys(i);
    TQuorNode* isa = solmut[static_cast<size_t>(kaikki.indexOf(aihe))];
    QString otsikko = m->LocaleNimi(0);
    if (m->IsLeader()) otsikko += FLeaderCap;
    TQuorNode* n = KenttaPuu->Items()->AddNode(isa, otsikko, Child);
    // The field's place in FKentat, not its number; KenttaSolmu and KenttaPuuNodeClick depend on
    // this.
    n->SetData(i);
    // A tick means that the field has a place in the layout.
    if (auto* c = dynamic_cast<TChkQuorNode*>(n)) c->SetChkState(m->AluKentta() ? cbChecked : cbUnchecked);
  }
  // Despite the method's name, true opens the node, as the calls before ShowNode show. With a
  // filter in use the subjects are opened, so the fields that passed are seen at once.
  for (TQuorNode* n : solmut) n->CollapseNode(auki, false);
  KenttaPuu->Invalidate();
}

void TKenttaEditori::TyhjennaSuodattimet() {
  // Setting the controls may fire their OnChange. The lock keeps SuodatinMuuttui out meanwhile, so
  // the tree is filled once at the end and not once for each control. For the same reason the
  // current values are set here by hand.
  FSuodatinLukko = true;
  FTyyppiFiltteri->SetData(IntToVarRaw(1));
  FCurrentTyyppiFiltteri = KaikkiTyypit;
  FNimiFiltteri->SetText(QString());
  FNumeroFiltteri->SetText(QString());
  FCurrentNimiFiltteri.clear();
  FCurrentNumeroFiltteri = 0;
  FSuodatinLukko = false;
  TaytaKenttaPuu();
}

// Takes over the filter that changed and fills the tree again. For name and type an unchanged
// value ends the method early, which spares the tree and the search position: adding a space after
// the name changes nothing.
void TKenttaEditori::SuodatinMuuttui(TObject* Sender) {
  if (FSuodatinLukko) return;
  if (Sender == FNimiFiltteri) {
    const QString t = FNimiFiltteri->Text().trimmed();
    if (t == FCurrentNimiFiltteri) return;
    FCurrentNimiFiltteri = t;
    TaytaKenttaPuu();
  } else if (Sender == FTyyppiFiltteri) {
    const int n = FTyyppiFiltteri->LineIndex(0);
    int32_t koodi = KaikkiTyypit;
    // Undoes the numbering of TyyppiValinnat. Choice 6 is type 6 - 4 = 2 and choice 14 is type 14
    // - 2 = 12; the offset changes because types 8 and 9 are not in the list. Choice 1 and
    // anything unexpected mean all types.
    if (n >= 2 && n <= 11)
      koodi = n - 4;
    else if (n >= 12 && n <= 19)
      koodi = n - 2;
    else if (n == 20)
      koodi = 20;
    if (koodi == FCurrentTyyppiFiltteri) return;
    FCurrentTyyppiFiltteri = koodi;
    TaytaKenttaPuu();
  } else if (Sender == FNumeroFiltteri) {
    bool ok = false;
    const int32_t n = FNumeroFiltteri->Text().trimmed().toInt(&ok);
    // Text that is not a number, as well as zero and negative numbers, turns the filter off.
    FCurrentNumeroFiltteri = ok && n > 0 ? n : 0;
    TaytaKenttaPuu();
  }
}

// Sets the canvas control that the lower panel works on, or none with null. The lists may not
// exist yet when this is called, hence the tests for null.
void TKenttaEditori::ValitseControl(TCaptionControl* Control) {
  FSelectedControl = Control;
  const bool on = Control != nullptr;
  for (TControl* c : std::initializer_list<TControl*>{KopioiSivulle, KopioiJokaSivulle, FReadChkList, FWriteChkList,
                                                      FKayttoAsetteluissaList, FKayttoLomekkeillaList})
    if (c) c->SetEnabled(on);
  // With nothing selected the ticks are cleared, so the rights of the previous field do not stay
  // in view. With a selection, the click handlers go on to call PaivitaKentanOikeudet.
  if (!on)
    for (TValChkList* l : {FReadChkList, FWriteChkList}) {
      if (!l || !l->Lista()) continue;
      for (int i = 0; i < l->Lista()->Count(); ++i) {
        l->Lista()->SetChecked(i, false);
        l->Lista()->SetSelected(i, false);
      }
    }
}

// Gives the chosen field's place in the layout, or null if nothing is chosen or the field is not
// in the layout. FKenttaIndex means a place in FSummat when FValittuTab is 1 and otherwise one in
// FKentat, so the two must be set together.
TAluKentta* TKenttaEditori::ValittuAlu() const {
  if (FKenttaIndex < 0) return nullptr;
  if (FValittuTab == 1)
    return FKenttaIndex < static_cast<int>(FSummat.size()) ? FSummat[static_cast<size_t>(FKenttaIndex)] : nullptr;
  if (!FKentat || FKenttaIndex >= FKentat->Count()) return nullptr;
  return FKentat->Maaritys(FKenttaIndex)->AluKentta();
}

// Opens the page on which the chosen field lies. Pages are matched by caption and the first match
// wins; without a match the page stays as it is.
void TKenttaEditori::NaytaKentanSivu() {
  TAluKentta* alu = ValittuAlu();
  if (!alu || !FHenkEdit) return;
  for (int i = 0; i < FHenkEdit->PageCount(); ++i)
    if (FHenkEdit->Pages(i)->Caption() == alu->Sivu()) {
      FHenkEdit->ChangeTab(i);
      return;
    }
}

void TKenttaEditori::KenttaPuuNodeClick(TObject*, TQuorNode* Node, TMouseButton) {
  // Read and lowered at once, so that the highlight belongs to this one click and a later click by
  // the user does not inherit it.
  const bool haku = FHaustaKlikattu;
  FHaustaKlikattu = false;
  int32_t numero = 0;
  if (Node && Node->Data() >= 0 && FKentat && Node->Data() < FKentat->Count()) {
    SummaLista->ClearSelection();
    FValittuTab = 0;
    FKenttaIndex = Node->Data();
    TKenttaMaaritys* m = FKentat->Maaritys(FKenttaIndex);
    numero = m->Numero();
    Kuvaus->SetText(KentanKuvaus(m));
    TCaptionControl* c = FHenkEdit ? FHenkEdit->FindControl(numero) : nullptr;
    ValitseControl(c);
    // The card editor may have rebuilt its controls since the last find.
    if (FKorostettavaControl && FHenkEdit) {
      const auto& kaikki = FHenkEdit->CapControls();
      if (std::find(kaikki.begin(), kaikki.end(), FKorostettavaControl) != kaikki.end())
        FKorostettavaControl->SetPaintAttentionColor(false);
    }
    FKorostettavaControl = nullptr;
    if (haku && c) {
      c->SetPaintAttentionColor(true);
      FKorostettavaControl = c;
    }
    auto* chk = dynamic_cast<TChkQuorNode*>(Node);
    // A field that is not ticked still shows its description and usage, but it has no place in the
    // layout. Dropping the index makes NaytaKentanSivu stay on the current page.
    if (chk && chk->ChkState() != cbChecked) FKenttaIndex = -1;
  } else {
    Kuvaus->Lines()->Clear();
    FKenttaIndex = -1;
  }
  NaytaKentanSivu();
  PaivitaKentanOikeudet();
  // A click on a subject arrives here with the number 0, meaning no field.
  PaivitaKentanKayttoTiedot(numero);
}

// The reverse of KenttaPuuNodeClick: a click on the canvas selects the field in the catalogue. The
// control's number decides the page: from kKntSummaAlku up it is looked for in FSummat, below that
// in FKentat.
void TKenttaEditori::HenkEditKenttaClick(TObject* Sender) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  ValitseControl(c);
  if (!c) return;
  const int32_t numero = c->Kentta();
  if (numero >= kKntSummaAlku) {
    KenttaLista->SetActivePage(SummaTabi);
    KenttaPuu->SetSelected(nullptr);
    FKenttaIndex = -1;
    for (size_t i = 0; i < FSummat.size(); ++i)
      if (FSummat[i]->Numero() == numero) FKenttaIndex = static_cast<int>(i);
    FValittuTab = 1;
    Kuvaus->Lines()->Clear();
    // The list's numbers are places in FSummat, so the row is found by FKenttaIndex and not by the
    // field's own number.
    for (int i = 0; i < SummaLista->Count(); ++i)
      if (SummaLista->GetNum(i) == FKenttaIndex) SummaLista->SetItemIndex(i);
  } else {
    KenttaLista->SetActivePage(KenttaTabi);
    SummaLista->ClearSelection();
    FKenttaIndex = -1;
    if (FKentat)
      for (int i = 0; i < FKentat->Count(); ++i)
        if (FKentat->Maaritys(i)->Numero() == numero) {
          FKenttaIndex = i;
          break;
        }
    FValittuTab = 0;
    if (FKenttaIndex >= 0) {
      Kuvaus->SetText(KentanKuvaus(FKentat->Maaritys(FKenttaIndex)));
      // A field hidden by a filter has no node. Its description is shown all the same, and the
      // tree's selection is left alone.
      if (TQuorNode* n = KenttaSolmu(FKenttaIndex)) {
        if (n->Parent()) n->Parent()->CollapseNode(true, false);
        KenttaPuu->SetSelected(n);
        KenttaPuu->ShowNode(n);
      }
    }
  }
  KenttaPuu->Invalidate();
  PaivitaKentanOikeudet();
  // Info fields have no usage data to look up, so 0 is passed for them.
  PaivitaKentanKayttoTiedot(numero < kKntSummaAlku ? numero : 0);
}

void TKenttaEditori::PreviousTabActExecute(TObject* Sender) {
  if (!FHenkEdit) return;
  int i = FHenkEdit->ActivePageIndex();
  if (Sender == PreviousTabAct)
    --i;
  else if (Sender == FirstTabAct)
    i = 0;
  else if (Sender == LastTabAct)
    i = FHenkEdit->PageCount() - 1;
  else if (Sender == NextTabAct)
    ++i;
  // The pages do not wrap around: Previous on page 0 gives -1 and is ignored here, as is Next on
  // the last page and Last when there are no pages.
  if (i >= 0 && i < FHenkEdit->PageCount()) FHenkEdit->ChangeTab(i);
}

// Finds a field node by its caption, ignoring case. An exact search compares the whole caption and
// starts from the beginning whatever Alku is; the other looks for the text anywhere in the caption
// and starts after Alku. An empty search text finds nothing.
TQuorNode* TKenttaEditori::EtsiSolmu(const QString& Teksti, TQuorNode* Alku, bool Tarkka) {
  const QString haku = Teksti.trimmed().toLower();
  TQuorNode* loydetty = nullptr;
  TQuorNode* juuri = KenttaPuu->Items()->First;
  if (!haku.isEmpty() && juuri) {
    const QString paate = FLeaderCap.toLower();
    // The field nodes in tree order, subject by subject.
    std::vector<TQuorNode*> solmut;
    for (TQuorNode* a : juuri->Children)
      for (TQuorNode* k : a->Children) solmut.push_back(k);
    size_t i = 0;
    if (Alku && !Tarkka) {
      auto it = std::find(solmut.begin(), solmut.end(), Alku);
      // A start node that is no longer in the tree sets the index past the end, and then nothing
      // is found.
      i = it == solmut.end() ? solmut.size() : static_cast<size_t>(it - solmut.begin()) + 1;
      // Only the start node's own subject is searched from after it; the
      // later subjects follow in order.
    }
    // Read before FExactMatch is updated below: it still tells whether the previous hit was exact
    // and should be passed over now.
    TQuorNode* ohita = FExactMatch ? FFindFromNode : nullptr;
    for (; i < solmut.size() && !loydetty; ++i) {
      TQuorNode* n = solmut[i];
      if (n == ohita) continue;
      QString otsikko = n->Caption().toLower();
      // The leader mark is not part of the name, so an exact search for a leader field works
      // without typing it. The search for containment keeps the mark, and the word in it therefore
      // finds the leader fields.
      if (Tarkka && !paate.isEmpty() && otsikko.endsWith(paate)) otsikko.chop(paate.size());
      if (Tarkka ? otsikko == haku : otsikko.contains(haku)) loydetty = n;
    }
  }
  // Kept for the next search, which starts over after an exact hit and continues from the node
  // after any other.
  FExactMatch = Tarkka && loydetty;
  return loydetty;
}

// Makes a hit the starting point of the next search and shows it as if it had been clicked. Null
// means no hit: it forgets the starting point and disables the menu item for continuing.
void TKenttaEditori::NaytaHaunOsuma(TQuorNode* Node) {
  FFindFromNode = Node;
  EtsiSeuraava->SetEnabled(Node != nullptr);
  if (!Node) return;
  if (Node->Parent()) Node->Parent()->CollapseNode(true, false);
  KenttaPuu->SetSelected(Node);
  KenttaLista->SetActivePageIndex(0);
  KenttaPuu->ShowNode(Node);
  // Must be raised before the call below, which reads it to highlight the control on the canvas.
  FHaustaKlikattu = true;
  KenttaPuuNodeClick(KenttaPuu, Node, mbLeft);
}

void TKenttaEditori::EtsiKenttaMerkkijonolla(TObject* Sender) {
  if (Sender == EtsiKentta) {
    QString teksti = FHakuMerkkijono;
    if (!AskText(LocText(5884, QStringLiteral("Anna hakusana, jolla etsitään kentän nimeä")), teksti, this)) return;
    FHakuMerkkijono = teksti;
    // A search covers all fields, so the filters are removed first. This must come before the
    // search, since filling the tree again destroys its nodes.
    if (SuodatinKaytossa()) TyhjennaSuodattimet();
    // Otherwise the hit of an earlier exact search would be skipped in this new one.
    FExactMatch = false;
    // A field whose whole name is the search text wins over an earlier one that merely contains
    // it.
    TQuorNode* n = EtsiSolmu(FHakuMerkkijono, nullptr, true);
    if (!n) n = EtsiSolmu(FHakuMerkkijono, nullptr, false);
    NaytaHaunOsuma(n);
    if (!n)
      ShowOptionMessage(LocText(5883, QStringLiteral("Antamallasi hakusanalla ei löytynyt yhtäkään kentän nimeä")),
                        LocText(5882, QStringLiteral("Kentän nimiä ei löytynyt")), nullptr, 0, false, IDI_INFORMATION,
                        this);
    return;
  }
  for (;;) {
    // If the user has set a filter since the last hit, clearing it also resets FFindFromNode, and
    // the search begins from the top.
    if (SuodatinKaytossa()) TyhjennaSuodattimet();
    // After an exact hit the search for containment starts over and skips it.
    TQuorNode* alku = FExactMatch ? nullptr : FFindFromNode;
    TQuorNode* n = EtsiSolmu(FHakuMerkkijono, alku, false);
    if (n) {
      NaytaHaunOsuma(n);
      return;
    }
    // An answer below zero ends the search and disables the menu item. Otherwise the starting
    // point is dropped and the loop goes round again over all the nodes.
    if (OptionRequest(LocText(5942, QStringLiteral("Hakusanalla ei löytynyt enempää kenttiä. Jatketaanko alusta?")),
                      LocText(5880, QStringLiteral("Haku on lopussa")), nullptr, 0, rqYesNo, false, IDI_QUESTION,
                      this) < 0) {
      EtsiSeuraava->SetEnabled(false);
      return;
    }
    FFindFromNode = nullptr;
    FExactMatch = false;
  }
}

// Switches automatic arranging in the menu and the card editor at once. The choice is stored for
// the next time only with a session that has settings and is not in support mode.
void TKenttaEditori::JarjAutoMnuClick(TObject*) {
  const bool paalla = !JarjAutoMnu->Checked();
  JarjAutoMnu->SetChecked(paalla);
  if (FHenkEdit) FHenkEdit->SetJarjestaAutomaattisesti(paalla);
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!talk || talk->Settings().SupportMode || !o || !o->Asetukset()) return;
  o->Asetukset()->SetAsetus(200, paalla ? "1" : "0", true);
}

void TKenttaEditori::MuokkaaSaannotMnuClick(TObject*) {
  if (!FSaannot || !FKanta) return;
  TSelkarKentat* k = SelkarKentat();
  TSelkarSaantoList* saannot = k ? k->Saannot(FKanta) : nullptr;
  if (!saannot) return;
  const QString nimi = FKanta->Nimi().compare(QLatin1String("arvsyota"), Qt::CaseInsensitive) == 0
                           ? LocText(5568, QStringLiteral("Suoritusruutu"))
                           : KannanNimi(FKanta);
  const QString otsikko = LocText(5825, QStringLiteral("Tarkistussäännöt")) + QStringLiteral(" - ") + nimi;
  // The card editor must stay while the dialog runs.
  struct TEsto {
    THenkEdit* H;
    ~TEsto() {
      if (H) H->SetEstaVapautus(false);
    }
  } esto{FHenkEdit};
  if (FHenkEdit) FHenkEdit->SetEstaVapautus(true);
  // The dialog gets the list of the shared field store itself, so its edits show up in the next
  // LaskeCrc.
  FSaannot->MuokkaaSaantoja(this, FKanta, saannot, otsikko);
}

// Close leads to FormClose, where the renewed checksum prevents a question about saving. The
// question about retired fields can still come, and if they are then removed, the layout has
// changed and saving is asked about too.
void TKenttaEditori::TallennaClick(TObject*) {
  TallennaKentat();
  Close();
}

void TKenttaEditori::SuljeClick(TObject*) { Close(); }

// Condenses the state that can be saved into one number: page captions, the controls' properties
// and the checking rules. It is compared only with a value from this same method, so what is
// included may change but must be the same at both times.
uint32_t TKenttaEditori::LaskeCrc() {
  TCrcCounter crc;
  if (FHenkEdit) {
    THenkEditRunner kulkija(FHenkEdit);
    kulkija.OnControl = [&](TCaptionControl* c, TWinControl*) {
      LisaaKontrolliCrc(crc, c);
      // Tells the walker to go on to the next control.
      return true;
    };
    // The assessment editor has one surface, so the active page is walked and the page list is not
    // used.
    if (ArviointiEditori()) {
      TWinControl* sivu = FHenkEdit->FindActivePage();
      if (auto* t = dynamic_cast<TTabSheet*>(sivu)) crc.AddText(t->Caption());
      kulkija.RunPage(sivu);
    } else {
      for (int i = 0; i < FHenkEdit->PageCount(); ++i) {
        crc.AddText(FHenkEdit->Pages(i)->Caption());
        kulkija.RunPage(FHenkEdit->Pages(i));
      }
    }
  }
  TSelkarKentat* k = SelkarKentat();
  // The rules are included even when there is no card editor to walk.
  if (TSelkarSaantoList* saannot = k && FKanta ? k->Saannot(FKanta) : nullptr)
    for (int i = 0; i < saannot->Count(); ++i) crc.Add(saannot->Saanto(i)->Maaritys());
  return crc.CountCRC();
}

// Adds the properties of a control that count as a change. One that is missing here can be edited
// without FormClose noticing, so a new editable property must be added to this list as well.
void TKenttaEditori::LisaaKontrolliCrc(TCrcCounter& Crc, TCaptionControl* C) {
  auto lyhyt = [&](int v) { Crc.Add(SmallIntToRaw(v)); };
  Crc.Add(IntToRaw(C->Kentta()));
  lyhyt(C->Top());
  lyhyt(C->Left());
  lyhyt(C->Width());
  auto* summa = dynamic_cast<TQuorSumma*>(C);
  auto* linkki = dynamic_cast<TQuorLinkBox*>(C);
  // Height counts for these types alone; a change in another control's height does not bring up
  // the question about saving.
  if (dynamic_cast<TQuorMemo*>(C) || summa || dynamic_cast<TQuorOptioStringCtrl*>(C)) lyhyt(C->Height());
  Crc.Add(C->ReadGroups);
  Crc.Add(C->WriteGroups);
  // Three settings as one text: a required field that cannot be copied and has a Uniikki value of
  // 2 gives "102".
  Crc.Add(QByteArray(C->Pakollinen() ? "1" : "0") + (C->Kopioitavissa() ? "1" : "0") +
          QByteArray::number(C->Uniikki()));
  Crc.AddText(C->OletusMaaritys);
  if (linkki) Crc.AddText(linkki->LinkMuoto());
  if (summa) Crc.AddText(summa->GetHakukoodi());
  Crc.Add(C->Suositeltu() ? "1" : "0");
  Crc.AddText(C->OhjeTeksti());
  Crc.Add(C->OletusHeti ? "1" : "0");
  if (linkki) Crc.AddText(linkki->HakuFilter());
  if (auto* valinta = dynamic_cast<TQuorValintaBox*>(C)) Crc.Add(valinta->PiilotettavatRollit());
  if (summa) Crc.Add(summa->Rivita ? "1" : "0");
}

// Deletes the retired fields from the canvas. Those without a control there are passed over, and
// the list is emptied at the end so that FormClose does not ask about them again.
void TKenttaEditori::PoistaVanhatKentat() {
  if (!FHenkEdit) return;
  for (TKenttaMaaritys* m : FPoistoKentat) {
    TCaptionControl* c = FHenkEdit->FindControl(m->Numero());
    if (!c) continue;
    // Both pointers are let go before the control is deleted, since later clicks and the lower
    // panel would still use them.
    if (c == FKorostettavaControl) FKorostettavaControl = nullptr;
    if (c == FSelectedControl) ValitseControl(nullptr);
    FHenkEdit->DeleteControl(m, nullptr);
  }
  FPoistoKentat.clear();
}

// Decides whether a search must first clear the filters and whether the subjects are opened when
// the tree is filled.
bool TKenttaEditori::SuodatinKaytossa() const {
  return !FCurrentNimiFiltteri.isEmpty() || FCurrentNumeroFiltteri > 0 || FCurrentTyyppiFiltteri != KaikkiTyypit;
}

// Finds the node of the field at the given place in FKentat. The tree has two levels under its
// root, subjects and fields, and a field left out by a filter gives null.
TQuorNode* TKenttaEditori::KenttaSolmu(int Index) const {
  TQuorNode* juuri = KenttaPuu->Items()->First;
  if (!juuri || Index < 0) return nullptr;
  for (TQuorNode* a : juuri->Children)
    for (TQuorNode* k : a->Children)
      if (k->Data() == Index) return k;
  return nullptr;
}

// ---------------------------------------------------------------------------

void TRekisteriKenttaEditori::AlustaHenkEdit() {
  // Created before the base method runs, which makes a plain THenkEdit only when none exists.
  if (!FHenkEdit) Sethenkedit(new TRekisteriHenkEdit(this));
  TKenttaEditori::AlustaHenkEdit();
}

// The base saves first; the shared store's data for the register is recreated after that, so that
// it does not keep the state from before the save.
void TRekisteriKenttaEditori::TallennaKentat() {
  TKenttaEditori::TallennaKentat();
  if (TSelkarKentat* k = SelkarKentat()) k->Recreate(FKanta);
}

// Supplies the assessment's own card editor in the same way, ahead of the base method.
void TArviointiKenttaEditori::AlustaHenkEdit() {
  if (!FHenkEdit) Sethenkedit(new TArvSyottoHenkEdit(this));
  TKenttaEditori::AlustaHenkEdit();
}

// Adapts the finished screen, so the base layout must be done first.
void TArviointiKenttaEditori::AsetteleRuutu() {
  TKenttaEditori::AsetteleRuutu();
  // One surface without pages, and help fields only.
  KopioiJokaSivulle->SetVisible(false);
  UusiSumma->SetVisible(false);
  UusiEhto->SetVisible(false);
  // The help button moves to the place of the first hidden button, so that no gap is left in the
  // row.
  UusiOhje->SetLeft(UusiSumma->Left());
  TuoYksiMnu->SetEnabled(false);
  VieAktMenu->SetEnabled(false);
}

namespace {

// Shows an editor modally and tells whether something was saved. All settings go in before
// ShowModal, because the first showing reads them, and SetKanta relies on the cache that the
// constructor made. The window lives until this call is over, which lets Saved be read after it
// has closed.
bool AvaaKenttaEditori(std::unique_ptr<TKenttaEditori> Editori, TCustomForm* Omistaja,
                       const TKenttaEditoriAvaus& Avaus) {
  // An empty rectangle leaves the size set by the constructor.
  if (Avaus.Paikka.Width() > 0 && Avaus.Paikka.Height() > 0) Editori->SetBoundsRect(Avaus.Paikka);
  Editori->SetDefTabIndex(Avaus.DefTabIndex);
  Editori->SetHakuMerkkijono(Avaus.HakuMerkkijono);
  Editori->SetKanta(Avaus.Kanta);
  Editori->SetSaannot(Avaus.Saannot);
  // The owner is disabled while the editor is open, and enabled again only if it was enabled
  // before. One that was already disabled stays so.
  const bool paalla = Omistaja && Omistaja->Enabled();
  if (paalla) Omistaja->SetEnabled(false);
  struct TPalautus {
    TCustomForm* F;
    ~TPalautus() {
      if (F) F->SetEnabled(true);
    }
  } palautus{paalla ? Omistaja : nullptr};
  Editori->ShowModal();
  return Editori->Saved();
}

}  // namespace

// The window is created without an owner component, so the unique pointer alone is responsible for
// freeing it.
bool AvaaRekisteriKenttaEditori(TCustomForm* Omistaja, const TKenttaEditoriAvaus& Avaus) {
  return AvaaKenttaEditori(std::make_unique<TRekisteriKenttaEditori>(nullptr), Omistaja, Avaus);
}

// Opens the assessment variant through the same steps, again with the unique pointer as the sole
// owner.
bool AvaaArviointiKenttaEditori(TCustomForm* Omistaja, const TKenttaEditoriAvaus& Avaus) {
  return AvaaKenttaEditori(std::make_unique<TArviointiKenttaEditori>(nullptr), Omistaja, Avaus);
}
