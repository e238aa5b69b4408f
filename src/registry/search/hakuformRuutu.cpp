// The search-line builder dialog: its form, the editing actions, the
// constant box, the check of a line, the screen types and the variants.
#include <QRegularExpression>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/Tilakone.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/grades/OpsiEdit.h"
#include "registry/search/HakuControl.h"
#include "registry/search/RekRuutuUtils.h"
#include "registry/search/hakuform.h"
#include "session/RiviParseri.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Scales a design size to the screen's DPI. Apply it once: values read back from controls, such as
// Left() or Height(), are already scaled.
int32_t s(int32_t n) { return ScaleByDpi(n); }

TClientOikeudet* RuutuOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// With no rights object everything counts as allowed here, and TarkistaHakurivi then skips its
// test of single pieces. AsetaRuutuTyyppi reads the same absence the other way and shows no school
// box.
bool KaikkiSallittu() {
  TClientOikeudet* o = RuutuOikeudet();
  return !o || o->KaikkiSallittu();
}

// Position and size come in design units and are scaled here. Tag is what the shared click
// handlers go by, so buttons wired to such a handler need tags of their own. The owner frees the
// button.
TButton* Nappi(TComponent* Owner, TWinControl* Parent, const QString& Nimi, const QString& Teksti, int Left, int Top,
               int Width, int Height, intptr_t Tag = 0) {
  auto* b = new TButton(Owner);
  b->SetName(Nimi);
  b->SetCaption(Teksti);
  b->SetBounds(s(Left), s(Top), s(Width), s(Height));
  b->SetTag(Tag);
  b->SetShowHint(true);
  b->SetParent(Parent);
  return b;
}

// A bare panel for grouping: hiding it hides all its buttons at one stroke, as AsetaRuutuTyyppi
// does with the comparison buttons.
TPanel* Paneeli(TComponent* Owner, TWinControl* Parent, const QString& Nimi) {
  auto* p = new TPanel(Owner);
  p->SetName(Nimi);
  p->SetShowCaption(false);
  p->SetBevelOuter(bvNone);
  p->SetParent(Parent);
  return p;
}

// Items stand in the menu in the order of the calls. Top menus and separators pass no handler, and
// those that are never changed later need no name.
TMenuItem* Valikko(TComponent* Owner, TMenuItem* Parent, const QString& Nimi, const QString& Teksti,
                   TNotifyEvent Klikki = nullptr) {
  auto* m = new TMenuItem(Owner);
  m->SetName(Nimi);
  m->SetCaption(Teksti);
  m->OnClick = std::move(Klikki);
  Parent->Add(m);
  return m;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

TCustomHakuruutu::TCustomHakuruutu(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(s(633), s(364));

  MainPnl = Paneeli(this, this, QStringLiteral("MainPnl"));
  MainPnl->SetAlign(alClient);
  KenttaPanel = Paneeli(this, MainPnl, QStringLiteral("KenttaPanel"));
  KenttaPanel->SetWidth(s(241));
  KenttaPanel->SetAlign(alLeft);
  // Both trees fill the same panel, one over the other, and BringToFront decides which is seen.
  LinkkiLista = new TQuorTree(this);
  LinkkiLista->SetName(QStringLiteral("LinkkiLista"));
  LinkkiLista->SetAlign(alClient);
  LinkkiLista->SetParent(KenttaPanel);
  KenttaLista = new TQuorTree(this);
  KenttaLista->SetName(QStringLiteral("KenttaLista"));
  KenttaLista->SetAlign(alClient);
  KenttaLista->SetParent(KenttaPanel);
  // One pair of handlers serves both trees; the click handler learns from Sender which of them was
  // used.
  for (TQuorTree* t : {KenttaLista, LinkkiLista}) {
    t->OnNodeClick = [this](TObject* Sender, TQuorNode* n, TMouseButton b) { KenttaListaNodeClick(Sender, n, b); };
    t->OnKeyPress = [this](TObject* Sender, QChar& k) { KenttaListaKeyPress(Sender, k); };
  }
  Splitter = new TSplitter(this);
  Splitter->SetName(QStringLiteral("Splitter"));
  Splitter->SetAlign(alLeft);
  // Left equals the width of the tree panel, so the splitter docks on its right side and not in
  // front of it.
  Splitter->SetLeft(s(241));
  Splitter->SetParent(MainPnl);
  Splitter->OnMoved = [this](TObject* Sender) { SplitterMoved(Sender); };
  InputPanel = Paneeli(this, MainPnl, QStringLiteral("InputPanel"));
  InputPanel->SetAlign(alClient);

  // Comparison buttons in two columns, Tag 1 to 6.
  VertailuNappiPaneeli = Paneeli(this, InputPanel, QStringLiteral("VertailuNappiPaneeli"));
  VertailuNappiPaneeli->SetBounds(s(3), s(3), s(62), s(81));
  const struct {
    TButton** Nappi;
    const char* Nimi;
    const char* Teksti;
    int Left, Top;
  } vertailut[] = {{&YhtaKuin, "YhtaKuin", "=", 0, 0},  {&EriKuin, "EriKuin", "<>", 31, 0},
                   {&PienKuin, "PienKuin", "<", 0, 28}, {&SuurKuin, "SuurKuin", ">", 31, 28},
                   {&PienYhta, "PienYhta", "<=", 0, 56}, {&SuurYhta, "SuurYhta", ">=", 31, 56}};
  // Tags run from 1 in the order of the table, and VertailuClick cuts its sign from a string by
  // that number. A new order here needs the same new order there.
  intptr_t tag = 0;
  for (const auto& v : vertailut) {
    *v.Nappi = Nappi(this, VertailuNappiPaneeli, QString::fromLatin1(v.Nimi), QString::fromLatin1(v.Teksti), v.Left,
                     v.Top, 29, 25, ++tag);
    (*v.Nappi)->OnClick = [this](TObject* Sender) { VertailuClick(Sender); };
  }

  // Operators, connectives and the dialog's own buttons.
  NappiPaneeli = Paneeli(this, InputPanel, QStringLiteral("NappiPaneeli"));
  NappiPaneeli->SetBounds(s(70), s(3), s(292), s(81));
  SulkuA = Nappi(this, NappiPaneeli, QStringLiteral("SulkuA"), QStringLiteral("("), 0, 0, 29, 25);
  SulkuA->OnClick = [this](TObject* Sender) { SulkuAukiClick(Sender); };
  SulkuK = Nappi(this, NappiPaneeli, QStringLiteral("SulkuK"), QStringLiteral(")"), 31, 0, 29, 25);
  SulkuK->OnClick = [this](TObject* Sender) { SulkuKiinniClick(Sender); };
  // Tags 1 to 5 are positions in the string of signs in LaskuClick.
  Plus = Nappi(this, NappiPaneeli, QStringLiteral("Plus"), QStringLiteral("+"), 62, 0, 29, 25, 1);
  Miinus = Nappi(this, NappiPaneeli, QStringLiteral("Miinus"), QStringLiteral("-"), 93, 0, 29, 25, 2);
  Kerto = Nappi(this, NappiPaneeli, QStringLiteral("Kerto"), QStringLiteral("*"), 62, 28, 29, 25, 3);
  Jako = Nappi(this, NappiPaneeli, QStringLiteral("Jako"), QStringLiteral("/"), 93, 28, 29, 25, 4);
  // "&&" is shown as a single &; a lone one would mark a shortcut letter in the caption.
  Et = Nappi(this, NappiPaneeli, QStringLiteral("Et"), QStringLiteral("&&"), 124, 0, 29, 25, 5);
  for (TButton* b : {Plus, Miinus, Kerto, Jako, Et}) b->OnClick = [this](TObject* Sender) { LaskuClick(Sender); };
  // Stands on the very place of Plus and starts hidden. PaivitaNapit shows it where a line break
  // fits and then has to bring it to the front.
  CrLfBtn = Nappi(this, NappiPaneeli, QStringLiteral("CrLfBtn"), QStringLiteral("¶"), 62, 0, 29, 25);
  CrLfBtn->SetVisible(false);
  CrLfBtn->OnClick = [this](TObject* Sender) { CrLfBtnClick(Sender); };
  Ja = Nappi(this, NappiPaneeli, QStringLiteral("Ja"), QStringLiteral("JA"), 0, 28, 60, 25, 1);
  Tai = Nappi(this, NappiPaneeli, QStringLiteral("Tai"), QStringLiteral("TAI"), 0, 56, 60, 25, 2);
  for (TButton* b : {Ja, Tai}) b->OnClick = [this](TObject* Sender) { AndOrClick(Sender); };
  Tyhjaa = Nappi(this, NappiPaneeli, QStringLiteral("Tyhjaa"), QStringLiteral("Tyhjää"), 212, 0, 80, 25);
  Tyhjaa->OnClick = [this](TObject* Sender) { TyhjaaClick(Sender); };
  Hylkaa = Nappi(this, NappiPaneeli, QStringLiteral("Hylkaa"), QStringLiteral("Hylkää"), 212, 28, 80, 25);
  // Esc works as this button.
  Hylkaa->SetCancel(true);
  Hylkaa->OnClick = [this](TObject* Sender) { HylkaaClick(Sender); };
  Ok = Nappi(this, NappiPaneeli, QStringLiteral("Ok"), QStringLiteral("Ok"), 212, 56, 80, 25);
  Ok->OnClick = [this](TObject* Sender) { OkClick(Sender); };
  // With the focus on Ok, signs such as ( and + still reach the builder. KenttaListaKeyPress does
  // nothing with Enter and space that come from Ok, so they are left to press the button.
  Ok->OnKeyPress = [this](TObject* Sender, QChar& k) { KenttaListaKeyPress(Sender, k); };

  // Enter beside the constant box; Poista and the cursor moves beside the
  // line.
  SiirtymaPanel = Paneeli(this, InputPanel, QStringLiteral("SiirtymaPanel"));
  SiirtymaPanel->SetBounds(s(290), s(89), s(72), s(104));
  Enter = Nappi(this, SiirtymaPanel, QStringLiteral("Enter"), QStringLiteral("Enter"), 0, 0, 72, 23);
  Enter->OnClick = [this](TObject* Sender) { EnterClick(Sender); };
  Poista = Nappi(this, SiirtymaPanel, QStringLiteral("Poista"), QStringLiteral("Poista"), 0, 27, 72, 23);
  Poista->OnClick = [this](TObject* Sender) { PoistaClick(Sender); };
  ScrollFirst = Nappi(this, SiirtymaPanel, QStringLiteral("ScrollFirst"), QStringLiteral("|<"), 0, 54, 35, 23);
  ScrollLast = Nappi(this, SiirtymaPanel, QStringLiteral("ScrollLast"), QStringLiteral(">|"), 37, 54, 35, 23);
  ScrollLeft = Nappi(this, SiirtymaPanel, QStringLiteral("ScrollLeft"), QStringLiteral("<"), 0, 80, 35, 23);
  ScrollRight = Nappi(this, SiirtymaPanel, QStringLiteral("ScrollRight"), QStringLiteral(">"), 37, 80, 35, 23);
  ScrollFirst->OnClick = [this](TObject* Sender) { ScrollFirstClick(Sender); };
  ScrollLast->OnClick = [this](TObject* Sender) { ScrollLastClick(Sender); };
  ScrollLeft->OnClick = [this](TObject* Sender) { ScrollLeftClick(Sender); };
  ScrollRight->OnClick = [this](TObject* Sender) { ScrollRightClick(Sender); };
  for (TButton* b : {Poista, ScrollFirst, ScrollLast, ScrollLeft, ScrollRight})
    b->OnKeyPress = [this](TObject* Sender, QChar& k) { KenttaListaKeyPress(Sender, k); };

  ReverseSort = new TCheckBox(this);
  ReverseSort->SetName(QStringLiteral("ReverseSort"));
  ReverseSort->SetCaption(QStringLiteral("Käänteinen aakkostus"));
  ReverseSort->SetBounds(s(3), s(197), s(150), s(17));
  ReverseSort->SetVisible(false);
  ReverseSort->SetParent(InputPanel);
  SattumaSort = new TCheckBox(this);
  SattumaSort->SetName(QStringLiteral("SattumaSort"));
  SattumaSort->SetCaption(QStringLiteral("Satunnainen järjestys"));
  SattumaSort->SetBounds(s(158), s(197), s(150), s(17));
  SattumaSort->SetVisible(false);
  SattumaSort->SetParent(InputPanel);
  for (TCheckBox* c : {ReverseSort, SattumaSort}) c->OnClick = [this](TObject* Sender) { ReverseSortClick(Sender); };

  ArkistoPanel = Paneeli(this, InputPanel, QStringLiteral("ArkistoPanel"));
  ArkistoPanel->SetBounds(s(3), s(216), s(140), s(60));
  // The three share ArkistoPanel as their parent, which makes them one group where a single choice
  // holds.
  EiArk = new TRadioButton(this);
  MyosArk = new TRadioButton(this);
  VainArk = new TRadioButton(this);
  int top = 0;
  for (auto [r, nimi, teksti] : {std::tuple{EiArk, "EiArk", "Älä hae arkistosta"},
                                 std::tuple{MyosArk, "MyosArk", "Hae myös arkistosta"},
                                 std::tuple{VainArk, "VainArk", "Hae vain arkistosta"}}) {
    r->SetName(QString::fromLatin1(nimi));
    // The captions hold letters outside ASCII and must be read as UTF-8; the component names are
    // plain ASCII.
    r->SetCaption(QString::fromUtf8(teksti));
    r->SetBounds(0, s(top), s(140), s(17));
    r->SetParent(ArkistoPanel);
    top += 20;
  }
  EiArk->SetChecked(true);

  HautKoulustaGroupBox = new TGroupBox(this);
  HautKoulustaGroupBox->SetName(QStringLiteral("HautKoulustaGroupBox"));
  HautKoulustaGroupBox->SetCaption(QStringLiteral("Haut Koulusta"));
  HautKoulustaGroupBox->SetBounds(s(3), s(197), s(359), s(44));
  HautKoulustaGroupBox->SetVisible(false);
  HautKoulustaGroupBox->SetParent(InputPanel);
  HautKoulusta = new TNumComboBox(this);
  HautKoulusta->SetName(QStringLiteral("HautKoulusta"));
  HautKoulusta->SetStyle(csDropDownList);
  HautKoulusta->SetBounds(s(8), s(16), s(343), s(21));
  HautKoulusta->SetAnchors(TAnchors{akLeft, akTop, akRight});
  HautKoulusta->SetParent(HautKoulustaGroupBox);

  RajoitaValinta = new TCheckBox(this);
  RajoitaValinta->SetName(QStringLiteral("RajoitaValinta"));
  RajoitaValinta->SetCaption(QStringLiteral("Vain kurssin valinneet"));
  RajoitaValinta->SetBounds(s(3), s(330), s(140), s(17));
  RajoitaValinta->SetVisible(false);
  RajoitaValinta->SetParent(InputPanel);

  ValmHakuFrame = new TGroupBox(this);
  ValmHakuFrame->SetName(QStringLiteral("ValmHakuFrame"));
  ValmHakuFrame->SetCaption(QStringLiteral("Valmiit haut"));
  ValmHakuFrame->SetBounds(s(148), s(216), s(214), s(145));
  ValmHakuFrame->SetParent(InputPanel);
  Valmiit = new TNumListBox(this);
  Valmiit->SetName(QStringLiteral("Valmiit"));
  Valmiit->SetSorted(true);
  Valmiit->SetBounds(s(7), s(16), s(120), s(121));
  Valmiit->SetParent(ValmHakuFrame);
  // Shares its place with ValmHakuLisaa. AsetaRuutuTyyppi shows one only with FMenuVisible on and
  // the other only with it off, so they do not stand there together.
  ValmHakuOletus = Nappi(this, ValmHakuFrame, QStringLiteral("ValmHakuOletus"), QStringLiteral("Oletus"), 132, 16, 75, 23);
  ValmHakuLisaa = Nappi(this, ValmHakuFrame, QStringLiteral("ValmHakuLisaa"), QStringLiteral("Lisää"), 132, 16, 75, 23);
  ValmHakuMuuta = Nappi(this, ValmHakuFrame, QStringLiteral("ValmHakuMuuta"), QStringLiteral("Muuta"), 132, 43, 75, 23);
  ValmHakuAsetukset =
      Nappi(this, ValmHakuFrame, QStringLiteral("ValmHakuAsetukset"), QStringLiteral("Asetukset"), 132, 70, 75, 23);
  ValmHakuPoista = Nappi(this, ValmHakuFrame, QStringLiteral("ValmHakuPoista"), QStringLiteral("Poista"), 132, 114, 75, 23);
  // Disabled until EnabloiOikeudet has seen the user's rights and the choice in the list.
  ValmHakuAsetukset->SetEnabled(false);
  ValmHakuPoista->SetEnabled(false);
  ValmHakuOletus->SetEnabled(false);
  ValmHakuOletus->SetVisible(false);
  // OnClick carries no key state, so the mouse press leaves it here for YhdistaHaku. It is emptied
  // after use: a later choice made from the keyboard must not count as a click with Ctrl or Shift.
  Valmiit->OnMouseDown = [this](TObject*, TMouseButton, TShiftState Shift, int, int) { FValmiitShift = Shift; };
  Valmiit->OnClick = [this](TObject*) {
    YhdistaHaku(FValmiitShift);
    FValmiitShift = TShiftState();
  };
  Valmiit->OnDblClick = [this](TObject* Sender) { ValmiitDblClick(Sender); };
  ValmHakuLisaa->OnClick = [this](TObject* S) { ValmHakuLisaaClick(S); };
  ValmHakuMuuta->OnClick = [this](TObject* S) { ValmHakuMuutaClick(S); };
  ValmHakuPoista->OnClick = [this](TObject* S) { ValmHakuPoistaClick(S); };
  ValmHakuOletus->OnClick = [this](TObject* S) { ValmHakuOletusClick(S); };
  ValmHakuAsetukset->OnClick = [this](TObject* S) { ValmHakuAsetuksetClick(S); };
  HautKoulusta->OnChange = [this](TObject* S) { HautKoulustaChange(S); };

  MainMnu = new TMainMenu(this);
  MainMnu->SetName(QStringLiteral("MainMnu"));
  ToiminnotMnu = Valikko(this, MainMnu->Items(), QStringLiteral("ToiminnotMnu"), QStringLiteral("Toiminnot"));
  TyhjaaMnu = Valikko(this, ToiminnotMnu, QStringLiteral("TyhjaaMnu"), QStringLiteral("Tyhjää"),
                      [this](TObject* Sender) { TyhjaaClick(Sender); });
  PoistaMnu = Valikko(this, ToiminnotMnu, QStringLiteral("PoistaMnu"), QStringLiteral("Poista"),
                      [this](TObject* Sender) { ValmHakuPoistaClick(Sender); });
  TallennaMnu = Valikko(this, ToiminnotMnu, QStringLiteral("TallennaMnu"), QStringLiteral("Tallenna"),
                        [this](TObject* Sender) { ValmHakuMuutaClick(Sender); });
  TallennaAsMnu = Valikko(this, ToiminnotMnu, QStringLiteral("TallennaAsMnu"), QStringLiteral("Tallenna nimellä"),
                          [this](TObject* Sender) { ValmHakuLisaaClick(Sender); });
  TMenuItem* erotin = Valikko(this, ToiminnotMnu, QStringLiteral("N1"), QStringLiteral("-"));
  // These start hidden, the separator with them; the same commands are on the buttons beside the
  // list.
  for (TMenuItem* m : {TyhjaaMnu, PoistaMnu, TallennaMnu, TallennaAsMnu, erotin}) m->SetVisible(false);
  FromFileMnu = Valikko(this, ToiminnotMnu, QStringLiteral("FromFileMnu"), QStringLiteral("Kopioi tiedostosta..."),
                        [this](TObject* Sender) { FromFileMnuClick(Sender); });
  ToFileMnu = Valikko(this, ToiminnotMnu, QStringLiteral("ToFileMnu"), QStringLiteral("Kopioi tiedostoon..."),
                      [this](TObject* Sender) { ToFileMnuClick(Sender); });
  Valikko(this, ToiminnotMnu, QStringLiteral("N2"), QStringLiteral("-"));
  SuljeMnu = Valikko(this, ToiminnotMnu, QStringLiteral("SuljeMnu"), QStringLiteral("Sulje"),
                     [this](TObject* Sender) { HylkaaClick(Sender); });
  AsetuksetMnu = Valikko(this, MainMnu->Items(), QStringLiteral("AsetuksetMnu"), QStringLiteral("Asetukset"));
  AsetuksetMnu->SetVisible(false);
  OminaisuudetMnu = Valikko(this, AsetuksetMnu, QStringLiteral("OminaisuudetMnu"), QStringLiteral("Ominaisuudet"),
                            [this](TObject* Sender) { ValmHakuAsetuksetClick(Sender); });
  TyyppiMnu = Valikko(this, AsetuksetMnu, QStringLiteral("TyyppiMnu"), QStringLiteral("Tyyppi"),
                      [this](TObject* Sender) { TyyppiMnuClick(Sender); });
  TyyppiMnu->SetEnabled(false);
  EtsiMenu = Valikko(this, MainMnu->Items(), QStringLiteral("EtsiMenu"), QStringLiteral("Etsi"),
                     [this](TObject* Sender) { EtsiMenuClick(Sender); });
  EtsikenttaMnu = Valikko(this, EtsiMenu, QStringLiteral("EtsikenttaMnu"), QStringLiteral("Etsi kenttä"),
                          [this](TObject* Sender) { EtsikenttaMnuClick(Sender); });
  EtsikenttaMnu->SetShortCut(ShortCut(TVirtualKey('F'), TShiftState{ssCtrl}));
  EtsiSeuraavaKenttaMnu = Valikko(this, EtsiMenu, QStringLiteral("EtsiSeuraavaKenttaMnu"),
                                  QStringLiteral("Etsi seuraava"), [this](TObject* Sender) { EtsikenttaMnuClick(Sender); });
  EtsiSeuraavaKenttaMnu->SetShortCut(ShortCut(TVirtualKey('N'), TShiftState{ssCtrl}));
  EtsiSeuraavaKenttaMnu->SetEnabled(false);
  EdellinenMnu = Valikko(this, MainMnu->Items(), QStringLiteral("EdellinenMnu"), QStringLiteral("Edellinen"),
                         [this](TObject* Sender) { EdellinenMnuClick(Sender); });
  SeuraavaMnu = Valikko(this, MainMnu->Items(), QStringLiteral("SeuraavaMnu"), QStringLiteral("Seuraava"),
                        [this](TObject* Sender) { SeuraavaMnuClick(Sender); });
  for (TMenuItem* m : {EdellinenMnu, SeuraavaMnu}) {
    m->SetEnabled(false);
    m->SetVisible(false);
  }
  SetMenu(MainMnu);

  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  // Comes last, because FormCreate places its own controls by the panels and buttons made above.
  FormCreate();
}

TCustomHakuruutu::~TCustomHakuruutu() {
  // The machine and the pickers go before the form's controls.
  OnDestroy = nullptr;
  // Called by hand with the event taken off, so that it does not run a second time. It parts the
  // machine from the line control while both still exist; only then may the machine go.
  FormDestroy(this);
  FTilakone.reset();
  FOppLajiCombo.reset();
  FKouluCombo.reset();
}

void TCustomHakuruutu::FormCreate() {
  // Has to be on before a tree is built, or LisaaRiviValinnat adds no row choices.
  FMultiNodet = true;
  FHakuOletusLabel = LocText(257, QStringLiteral(" (oletus)"));
  FRekInfoLabel = LocText(5945, QStringLiteral(" (info)"));

  Vakio = new TQuorValintaBox(this);
  Vakio->SetName(QStringLiteral("Vakio"));
  Vakio->SetCaption(QString());
  Vakio->SetParent(InputPanel);
  // The left edge comes from ArkistoPanel, and the right one stops 5 units short of SiirtymaPanel.
  // Asettele places the box again when the screen type is set.
  Vakio->SetBounds(ArkistoPanel->Left(), SiirtymaPanel->Top(), SiirtymaPanel->Left() - s(5) - ArkistoPanel->Left(),
                   s(21));
  Vakio->SetAnchors(TAnchors{akLeft, akTop, akRight});
  Vakio->SetEnabled(false);
  Vakio->SetShowHint(false);
  Vakio->Warnings = false;
  Vakio->OnKeyPress = [this](TObject* Sender, QChar& Key) { VakioKeyPress(Sender, Key); };
  // A handler of its own keeps the box from clearing a text that is none of
  // its choices when the focus leaves: a click on Enter leaves it first.
  Vakio->OnExit = [](TObject*) {};

  HakuRiviPopup = new TPopupMenu(this);
  HakuRiviPopup->SetName(QStringLiteral("HakuRiviPopup"));
  auto kopioi = [this](TObject* Sender) { KopioiLeikepoydalle(Sender); };
  // The order of these items is fixed: the screen type changes the captions of items 0 and 3 by
  // position, and the separator counts as item 2. A new item belongs at the end.
  TMenuItem* m = Valikko(this, HakuRiviPopup->Items(), QString(),
                         LocText(7825, QStringLiteral("Kopioi haku leikepöydälle")), kopioi);
  // Both copy items call one handler; the tag is what sets them apart.
  m->SetTag(1);
  m = Valikko(this, HakuRiviPopup->Items(), QString(), LocText(7826, QStringLiteral("Kopioi teksti leikepöydälle")),
              kopioi);
  m->SetTag(2);
  Valikko(this, HakuRiviPopup->Items(), QString(), QStringLiteral("-"));
  Valikko(this, HakuRiviPopup->Items(), QString(), LocText(8277, QStringLiteral("Liitä haku leikepöydältä")),
          [this](TObject* Sender) { LiitaLeikepoydalta(Sender); });

  HakuRiviControl = new THakuControl(this);
  HakuRiviControl->SetName(QStringLiteral("HakuRiviControl"));
  HakuRiviControl->SetParent(InputPanel);
  // The line takes the room beside Poista and the cursor buttons. Its height is the panel less the
  // part above Poista, in design units 104 - 27 = 77.
  HakuRiviControl->SetBounds(Vakio->Left(), Vakio->Top() + Vakio->Height() + s(2),
                             SiirtymaPanel->Left() - s(2) - Vakio->Left(), SiirtymaPanel->Height() - Poista->Top());
  HakuRiviControl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  HakuRiviControl->SetPopupMenu(HakuRiviPopup);

  TyyppiMnu->SetCaption(LocText(8074, QStringLiteral("Muokkaa hakutyyppejä")));

  // The user's default student kind: field 120 of the user's card.
  FDefaultOppLaji = 0;
  TClientOikeudet* o = RuutuOikeudet();
  TClientKannat* kannat = ClientKannat();
  // The kind stays 0 when there is no session, nobody is logged in, there is no Passwd register or
  // the card cannot be read.
  if (o && kannat && o->LoggedUser() > 0) {
    if (TKanta* passwd = kannat->FindRekByName(QStringLiteral("Passwd"))) {
      std::unique_ptr<TRekKortti> k = passwd->RekKorttiCreate();
      if (k->Read(o->LoggedUser())) FDefaultOppLaji = k->GetLink(120);
    }
  }

  FRecentLista.clear();
  FRecentPos = 0;
  LuoKenttaPuuPopup();

  FTilakone = std::make_unique<TTilakone>();
  // The line control has to exist by now, and a machine without it must not be given a line by
  // this dialog.
  FTilakone->SetRivi(HakuRiviControl);
  // This call is made while the base class is being constructed, so a subclass's Alusta is not
  // reached by it. TAakkostusHakuruutu therefore calls its own once more.
  Alusta();
}

void TCustomHakuruutu::Alusta() {
  // rtNone is refused by FormShow, so a screen type has to be set before the dialog is shown.
  // Alusta can run twice for one dialog; it only sets starting values and replaces FHaku, so the
  // second run does no harm.
  FRuutuTyyppi = rtNone;
  FMode = hkRekisteri;
  FJarjestysVisible = false;
  FMenuVisible = true;
  FMirrorJarjestys = false;
  FHaku = std::make_unique<THaku>();
  FEtsittava.clear();
  FEtsiLahtienNode = nullptr;
  FShowArk = false;
  FInfoTieto.clear();
  FOletusAakkostus.clear();
  FKysyKntParamHakuRuutu = nullptr;
  FVakiot = TVakiot();
}

void TCustomHakuruutu::FormDestroy(TObject*) {
  // The course picker and the auxiliary dialog are owned components; the
  // machine goes before its control.
  if (FTilakone) FTilakone->SetRivi(nullptr);
}

// ---------------------------------------------------------------------------
// Properties

void TCustomHakuruutu::SetKanta(TKanta* Value) {
  // FOrigKanta is the register the line starts from, while FKanta follows the cursor and may be
  // one behind a link. Setting the own register again in that state brings FKanta back but forces
  // no rebuild of the own tree.
  if (Value != FKanta) {
    if (Value != FOrigKanta) {
      FOrigKanta = Value;
      FForceHaeKentat = true;
    }
    FKanta = Value;
    FTilakone->SetKanta(Value);
  }
  if (Value) FHaku->Init(Value->Nimi());
}

// Order marks come off before the machine sees the line. With FJarjestysVisible "-K5" ticks
// ReverseSort, "*K5" ticks SattumaSort, and the machine gets K5 both times. Without it all leading
// marks are dropped. An empty line leaves the boxes as they are.
void TCustomHakuruutu::SetHakuRivi(const QString& Value) {
  // The remembered link field belongs to the old line and must not end up in a sum of the new one.
  FLnkKnt = 0;
  FLnkKntRivi = 0;
  QString rivi = Value;
  if (!rivi.isEmpty() && FJarjestysVisible) {
    ReverseSort->SetChecked(rivi.startsWith('-'));
    if (ReverseSort->Checked()) rivi.remove(0, 1);
    if (!rivi.isEmpty()) {
      SattumaSort->SetChecked(rivi.startsWith('*'));
      if (SattumaSort->Checked()) rivi.remove(0, 1);
    }
  } else if (!FJarjestysVisible) {
    while (rivi.startsWith('-') || rivi.startsWith('*')) rivi.remove(0, 1);
  }
  FTilakone->SetHakurivi(rivi);
  HaeKentat();
}

QString TCustomHakuruutu::HakuRivi() const { return LisaaJarjestysMerkit(FTilakone->Hakurivi()); }

// Brings the line and the boxes into agreement: the mark of an unticked box is removed, that of a
// ticked one is added once. With ReverseSort ticked K5 becomes -K5, and -K5 stays as it is. An
// empty line gets no mark, so it still reads as empty.
QString TCustomHakuruutu::LisaaJarjestysMerkit(const QString& Rivi) const {
  QString rivi = Rivi;
  if (!rivi.isEmpty() && FJarjestysVisible) {
    if (rivi.startsWith('-') && !ReverseSort->Checked())
      rivi.remove(0, 1);
    else if (rivi.startsWith('*') && !SattumaSort->Checked())
      rivi.remove(0, 1);
    if (ReverseSort->Checked() && !rivi.startsWith('-'))
      rivi.prepend('-');
    else if (SattumaSort->Checked() && !rivi.startsWith('*'))
      rivi.prepend('*');
  }
  return rivi;
}

// Gives a saved line the form that HakuRivi() would have, so that the two can be compared. Where
// order marks are not in use, -K5 turns into K5.
QString TCustomHakuruutu::TallennettuRivi(const QString& Rivi) const {
  QString rivi = Rivi;
  if (!FJarjestysVisible)
    while (rivi.startsWith('-') || rivi.startsWith('*')) rivi.remove(0, 1);
  return rivi;
}

QString TCustomHakuruutu::HakuRiviAsText() const { return FTilakone->HakuriviAsText(); }

void TCustomHakuruutu::SetVakiot(const TVakiot& Value) {
  // Adds to the set; numbers already in it stay. With no register the tree is left for later,
  // which is the case when LuoApuRuutu calls this on a fresh dialog.
  FVakiot += Value;
  FForceHaeKentat = true;
  if (FKanta) HaeKentat();
}

void TCustomHakuruutu::SetHistoriaEnabled(bool Value) {
  FHistoriaEnabled = Value;
  EdellinenMnu->SetVisible(Value);
  SeuraavaMnu->SetVisible(Value);
}

void TCustomHakuruutu::SetOikeudetKanta(const QString& Value) {
  FOikKanta = Value;
  // Both flags are read when the screen type is set, so this has to be called first.
  // ValmHakuOletus is then shown in place of the buttons that change saved items.
  FMirrorJarjestys = true;
  FMenuVisible = false;
}

void TCustomHakuruutu::SetOpsiKurssiTaulu(bool Value) {
  // Only marks the tree as out of date; the next HaeKentat rebuilds it.
  if (Value != FOpsiKurssiTaulu) FForceHaeKentat = true;
  FOpsiKurssiTaulu = Value;
}

bool TCustomHakuruutu::HakuRajoitusVisible() const { return RajoitaValinta->Visible(); }

void TCustomHakuruutu::SetHakuRajoitusVisible(bool Value) { RajoitaValinta->SetVisible(Value); }

// Also false when the box was never made.
bool TCustomHakuruutu::OletusHeti() const { return FOletusHeti && FOletusHeti->Checked(); }

void TCustomHakuruutu::SetOletusHeti(bool Value) {
  // The box is made by the first call, even one with false, so a dialog that never gets this call
  // does not show it. Its caption is set in FormShow.
  if (!FOletusHeti) {
    FOletusHeti = new TCheckBox(this);
    FOletusHeti->SetName(QStringLiteral("OletusHeti"));
    FOletusHeti->SetParent(InputPanel);
    FOletusHeti->SetBounds(HakuRiviControl->Left(), HakuRiviControl->Top() + HakuRiviControl->Height() + s(4),
                           HakuRiviControl->Width(), s(17));
    FOletusHeti->SetAnchors(TAnchors{akLeft, akBottom});
    FOletusHeti->SetVisible(true);
  }
  FOletusHeti->SetChecked(Value);
}

int32_t TCustomHakuruutu::GetKenttaTyyppi() const { return FTilakone->GetKenttaTyyppi(); }

int32_t TCustomHakuruutu::GetSavedArkMoodi() const { return FHaku ? FHaku->ArkistoMoodi() : 1; }

void TCustomHakuruutu::EnabloiOikeudet(TObject*) {
  // The saved-search buttons follow the rights of the register (or of the
  // register named for them); changing another's item needs all rights.
  const bool tallennus = ValmOikeus(FRuutuTyyppi == rtAakk ? 21 : 16);
  // After a Ctrl/Shift combine the line is no saved item (number -1) and
  // the record still holds the item loaded before: nothing can be changed,
  // set up, deleted or copied to a file until an item is loaded again.
  const bool ladattu = FHaku && FHaku->HakuNumero >= 1;
  const bool omat = ladattu && !FHaku->ReadOnly;
  // Chosen: the list's choice is the loaded item, so what the buttons do
  // lands on the entry shown.
  const int i = Valmiit->ItemIndex();
  const bool valittu = i >= 0 && Valmiit->GetNum(i) >= 1 && FHaku && Valmiit->GetNum(i) == FHaku->HakuNumero;
  ValmHakuLisaa->SetEnabled(tallennus);
  ValmHakuMuuta->SetEnabled(tallennus && valittu && omat);
  ValmHakuAsetukset->SetEnabled(tallennus && valittu && omat);
  ValmHakuPoista->SetEnabled(tallennus && valittu && omat);
  ValmHakuOletus->SetEnabled(valittu && ValmOikeus(21));
  FromFileMnu->SetEnabled(tallennus);
  // Copying to a file leaves the item as it is, so a read-only one will do. The default button
  // above likewise does not ask whether the item may be changed.
  ToFileMnu->SetEnabled(tallennus && valittu && ladattu);
  TyyppiMnu->SetEnabled(ValmOikeus(16));
  // Searching other schools; the register controller calls this again when
  // the rights change.
  if (FKouluCombo) FKouluCombo->SetEnabled(ValmOikeus(130));
  // The menu items copy the state of the buttons, so these lines must come after them. Poista and
  // Asetukset have the same condition, which is why either can stand for the properties item.
  OminaisuudetMnu->SetEnabled(ValmHakuPoista->Enabled());
  PoistaMnu->SetEnabled(ValmHakuPoista->Enabled());
  TallennaMnu->SetEnabled(ValmHakuMuuta->Enabled());
  TallennaAsMnu->SetEnabled(ValmHakuLisaa->Enabled());
}

// ---------------------------------------------------------------------------
// Showing and closing

void TCustomHakuruutu::FormShow(TObject*) {
  if (FRuutuTyyppi == rtNone) throw EAssertionFailed(QStringLiteral("Undefined ruututyyppi"));
  // RakennaHakurivi can show one dialog many times, and an acceptance from the last showing must
  // not count for this one.
  FClickOk = false;
  // A title given before the showing is kept, as KysyLuettelojarjestys needs.
  if (Caption().isEmpty()) SetCaption(LocText(6004, QStringLiteral("Hakuruutu")));
  Ja->SetCaption(LocText(6003, QStringLiteral("JA")));
  Tai->SetCaption(LocText(6002, QStringLiteral("TAI")));
  Tyhjaa->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Enter->SetCaption(LocText(6001, QStringLiteral("Enter")));
  Poista->SetCaption(LocText(3, QStringLiteral("Poista")));
  ValmHakuLisaa->SetCaption(LocText(25, QStringLiteral("Lisää")));
  ValmHakuMuuta->SetCaption(LocText(53, QStringLiteral("Muuta")));
  ValmHakuAsetukset->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  ValmHakuPoista->SetCaption(LocText(3, QStringLiteral("Poista")));
  ValmHakuOletus->SetCaption(LocText(147, QStringLiteral("Oletus")));
  EiArk->SetCaption(LocText(260, QStringLiteral("Älä hae arkistosta")));
  MyosArk->SetCaption(LocText(259, QStringLiteral("Hae myös arkistosta")));
  VainArk->SetCaption(LocText(258, QStringLiteral("Hae vain arkistosta")));
  SattumaSort->SetCaption(LocText(5996, QStringLiteral("Satunnainen järjestys")));
  RajoitaValinta->SetCaption(LocText(5978, QStringLiteral("Vain kurssin valinneet")));
  // The box exists only after SetOletusHeti has been called.
  if (FOletusHeti) FOletusHeti->SetCaption(LocText(9172, QStringLiteral("Oletusarvo kenttään korttia luodessa")));
  YhtaKuin->SetHint(LocText(5992, QStringLiteral("Yhtä kuin")));
  EriKuin->SetHint(LocText(5991, QStringLiteral("Eri kuin")));
  PienKuin->SetHint(LocText(5990, QStringLiteral("Pienempi kuin")));
  SuurKuin->SetHint(LocText(5989, QStringLiteral("Suurempi kuin")));
  PienYhta->SetHint(LocText(5988, QStringLiteral("Pienempi tai yhtä kuin")));
  SuurYhta->SetHint(LocText(5987, QStringLiteral("Suurempi tai yhtä kuin")));
  Kerto->SetHint(LocText(5986, QStringLiteral("Kertolasku")));
  Jako->SetHint(LocText(5985, QStringLiteral("Jakolasku")));
  Plus->SetHint(LocText(5984, QStringLiteral("Yhteenlasku")));
  Miinus->SetHint(LocText(5983, QStringLiteral("Vähennyslasku")));
  SulkuA->SetHint(LocText(5982, QStringLiteral("Sulku auki")));
  SulkuK->SetHint(LocText(5981, QStringLiteral("Sulku kiinni")));
  Et->SetHint(LocText(5980, QStringLiteral("Yhdistäminen")));
  ScrollFirst->SetHint(LocText(5969, QStringLiteral("Rivin alkuun")));
  ScrollLast->SetHint(LocText(5968, QStringLiteral("Rivin loppuun")));
  CrLfBtn->SetHint(LocText(7557, QStringLiteral("Rivinvaihto")));
  ToiminnotMnu->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  FromFileMnu->SetCaption(LocText(262, QStringLiteral("Kopioi tiedostosta...")));
  ToFileMnu->SetCaption(LocText(261, QStringLiteral("Kopioi tiedostoon...")));
  SuljeMnu->SetCaption(LocText(4, QStringLiteral("Sulje")));
  AsetuksetMnu->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  EtsiMenu->SetCaption(LocText(37, QStringLiteral("Etsi")));
  EtsikenttaMnu->SetCaption(LocText(5947, QStringLiteral("Etsi kenttä")));
  EtsiSeuraavaKenttaMnu->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  EdellinenMnu->SetCaption(LocText(90, QStringLiteral("Edellinen")));
  SeuraavaMnu->SetCaption(LocText(133, QStringLiteral("Seuraava")));
  if (FRuutuTyyppi == rtHaku) {
    ValmHakuFrame->SetCaption(LocText(54, QStringLiteral("Valmiit haut")));
    OminaisuudetMnu->SetCaption(LocText(5953, QStringLiteral("Haun ominaisuudet")) + QStringLiteral("..."));
    ReverseSort->SetCaption(LocText(10018, QStringLiteral("Hae käänteisenä")));
  } else {
    ValmHakuFrame->SetCaption(LocText(5955, QStringLiteral("Valmiit luettelojärjestykset")));
    OminaisuudetMnu->SetCaption(LocText(5954, QStringLiteral("Järjestyksen ominaisuudet")) + QStringLiteral("..."));
    ReverseSort->SetCaption(LocText(6000, QStringLiteral("Käänteinen aakkostus")));
  }
  // An item is chosen in the list only while the line is still the saved one. This has to come
  // before EnabloiOikeudet, which compares the list's choice with the loaded item.
  if (FHaku && !FHaku->HakuRivi().isEmpty() && TallennettuRivi(FHaku->HakuRivi()) == HakuRivi() && FHaku->HakuNumero > 0)
    Valmiit->SetItemIndex(Valmiit->FindIndex(FHaku->HakuNumero));
  EnabloiOikeudet(this);
}

void TCustomHakuruutu::FormClose(TObject*, TCloseAction&) {
  // The cursor may have stood behind a link when the dialog closed; the next showing starts from
  // the own register.
  if (FKanta != FOrigKanta) FKanta = FOrigKanta;
  // The history position goes just past the last line, and the two history buttons are set to
  // match.
  FRecentPos = static_cast<int32_t>(FRecentLista.size());
  HistoriaNapit();
}

// ---------------------------------------------------------------------------
// Editing actions

void TCustomHakuruutu::AndOrClick(TObject* Sender) {
  const auto* b = dynamic_cast<TComponent*>(Sender);
  // The second argument is the kind of piece, numbered as PaivitaNapit asks for it: 5 a constant,
  // 6 an operator, 7 a comparison, 8 AND or OR, 9 and 10 the brackets. The brackets round function
  // parameters have kinds of their own, 12 and 13.
  FTilakone->Add(b && b->Tag() == 1 ? QStringLiteral(" AND ") : QStringLiteral(" OR "), 8);
  HaeKentat();
}

void TCustomHakuruutu::LaskuClick(TObject* Sender) {
  const auto* b = dynamic_cast<TComponent*>(Sender);
  const QString merkit = QStringLiteral("+_*/&");
  const int tag = b ? static_cast<int>(b->Tag()) : 0;
  // A sender without a usable tag adds nothing. Tag 3 takes the third sign, "*".
  if (tag < 1 || tag > merkit.size()) return;
  FTilakone->Add(merkit.mid(tag - 1, 1).trimmed(), 6);
  HaeKentat();
}

void TCustomHakuruutu::VertailuClick(TObject* Sender) {
  const auto* b = dynamic_cast<TComponent*>(Sender);
  const QString merkit = QStringLiteral("= <>< > =<>=");
  const int tag = b ? static_cast<int>(b->Tag()) : 0;
  if (tag < 1 || tag > 6) return;
  // Each sign takes two places in the string, and a short one is padded with a space that
  // trimmed() removes. Tag 2 reads from place 2 and gives <>, tag 3 reads from place 4 and gives
  // <.
  FTilakone->Add(merkit.mid(2 * tag - 2, 2).trimmed(), 7);
  HaeKentat();
  // A value comes after a comparison, so the user can type on at once. HaeKentat has to run first,
  // since it decides whether the box is enabled.
  if (Vakio->Enabled() && Vakio->Visible() && Visible()) Vakio->SetFocus();
}

void TCustomHakuruutu::SulkuAukiClick(TObject*) { FTilakone->Add(QStringLiteral("("), 9); }

void TCustomHakuruutu::SulkuKiinniClick(TObject*) { FTilakone->Add(QStringLiteral(")"), 10); }

void TCustomHakuruutu::CrLfBtnClick(TObject*) {
  // The break goes into the line as a quoted constant, kind 5, and so can stand only where a
  // constant may.
  FTilakone->Add(QStringLiteral("\"#13#10\""), 5);
  HaeKentat();
}

void TCustomHakuruutu::EnterClick(TObject*) {
  // The button feeds a return key to the box's own handler, so both ways go through the same
  // checks.
  QChar k(u'\r');
  VakioKeyPress(Vakio, k);
}

void TCustomHakuruutu::PoistaClick(TObject*) {
  // Read before Delete, as the piece is gone afterwards. It goes back into the box for correcting
  // only after HaeKentat, which empties the box when no constant fits at the cursor.
  const QString teksti = FTilakone->GetNykStr();
  FTilakone->Delete();
  HaeKentat();
  if (Vakio->Enabled() && FRuutuTyyppi != rtRistiviittaus) {
    Vakio->SetText(teksti);
    if (Visible()) Vakio->SetFocus();
  }
}

void TCustomHakuruutu::ScrollLeftClick(TObject*) {
  FTilakone->MoveLeft();
  // What fits, and from which register, depends on the cursor, so each of the four moves refreshes
  // the trees and the buttons.
  HaeKentat();
}

void TCustomHakuruutu::ScrollRightClick(TObject*) {
  FTilakone->MoveRight();
  HaeKentat();
}

void TCustomHakuruutu::ScrollFirstClick(TObject*) {
  FTilakone->MoveFirst();
  HaeKentat();
}

void TCustomHakuruutu::ScrollLastClick(TObject*) {
  FTilakone->MoveLast();
  HaeKentat();
}

void TCustomHakuruutu::TyhjaaClick(TObject*) {
  FTilakone->Clear();
  FHakuNimi.clear();
  FHaku->Clear();
  Valmiit->SetItemIndex(-1);
  // Comes after the list's choice and FHaku have been cleared, because the buttons follow both.
  EnabloiOikeudet(this);
  if (ArkistoPanel->Visible()) EiArk->SetChecked(true);
  HaeKentat();
}

void TCustomHakuruutu::HylkaaClick(TObject*) {
  FClickOk = false;
  // The modal result ends a dialog run with ShowModal; one shown in another way has to be closed
  // by hand.
  SetModalResult(mrCancel);
  if (!Modal()) Close();
}

void TCustomHakuruutu::ReverseSortClick(TObject* Sender) {
  // One order mark at a time.
  if (Sender == ReverseSort && ReverseSort->Checked())
    SattumaSort->SetChecked(false);
  else if (Sender == SattumaSort && SattumaSort->Checked())
    ReverseSort->SetChecked(false);
}

void TCustomHakuruutu::SplitterMoved(TObject*) {
  if (KenttaPanel->Width() < s(242)) KenttaPanel->SetWidth(s(242));
  // The form changes by as much as the tree panel did, so the right side keeps its width: from 242
  // to 300 adds 58 to both the smallest and the present width. When there is no earlier width (0),
  // the new one is only recorded.
  const int muutos = KenttaPanel->Width() - FKenttaPanelWidth;
  if (muutos == 0 || FKenttaPanelWidth == 0) {
    FKenttaPanelWidth = KenttaPanel->Width();
    return;
  }
  FKenttaPanelWidth = KenttaPanel->Width();
  Constraints().SetMinWidth(std::max(0, Constraints().MinWidth() + muutos));
  SetClientWidth(ClientWidth() + muutos);
}

void TCustomHakuruutu::KenttaListaKeyPress(TObject* Sender, QChar& Key) {
  auto paina = [&](TButton* b) {
    // A button shows only where its piece fits, so its visibility is the test for the key too. The
    // parent is asked as well, since a button keeps its own flag when its panel is hidden.
    if (b->Visible() && b->Parent() && b->Parent()->Visible() && b->OnClick) b->OnClick(b);
  };
  if ((Key == u'\r' || Key == u' ') && Sender != Ok) {
    // Enter and space act as a click on the selected node, first of the own tree and then of the
    // linked one. With nothing selected Enter adds a line break where that button shows, and space
    // does nothing.
    TQuorNode* n = KenttaLista->Selected();
    TQuorTree* puu = KenttaLista;
    if (!n) {
      n = LinkkiLista->Selected();
      puu = LinkkiLista;
    }
    if (n)
      KenttaListaNodeClick(puu, n, mbLeft);
    else if (Key == u'\r' && CrLfBtn->Visible())
      CrLfBtnClick(CrLfBtn);
    return;
  }
  switch (Key.unicode()) {
    case u'=':
      if (VertailuNappiPaneeli->Visible()) paina(YhtaKuin);
      break;
    case u'<':
      if (VertailuNappiPaneeli->Visible()) paina(PienKuin);
      break;
    case u'>':
      if (VertailuNappiPaneeli->Visible()) paina(SuurKuin);
      break;
    case u'(':
      paina(SulkuA);
      break;
    case u')':
      paina(SulkuK);
      break;
    case u'+':
      paina(Plus);
      break;
    case u'-':
      paina(Miinus);
      break;
    case u'*':
      paina(Kerto);
      break;
    case u'/':
      paina(Jako);
      break;
    case u'|':
      paina(Tai);
      break;
    case u'&':
      // Where Et shows, & joins texts; elsewhere it stands for AND. Et is hidden in a search, so
      // there the key presses Ja.
      if (Et->Visible())
        paina(Et);
      else
        paina(Ja);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The constant box

QString TCustomHakuruutu::VakioKoodiksi(const QString& Teksti, int32_t Tyyppi) {
  // The type of the field decides the code, marked %S, %D, %M or %B, or a bare number. Text that
  // does not fit its type is put in quotes instead of being refused here.
  auto lainattu = [&] { return QStringLiteral("\"") + Teksti + QStringLiteral("\""); };
  auto numero = [&]() -> QString {
    // An empty text gives 0, "3,5" and "3.5" both give 3.5, and "abc" is no number and comes back
    // in quotes.
    if (Teksti.isEmpty()) return QStringLiteral("0");
    bool ok = false;
    const double d = NormalizeDecimalSeparator(Teksti.trimmed()).replace(',', '.').toDouble(&ok);
    if (!ok) return lainattu();
    // FloatToStr may write a decimal comma, depending on the locale; the line takes a point.
    return FloatToStr(d).replace(',', '.');
  };
  switch (Tyyppi) {
    case 1:
    case 11:
    case -1:
    case -2:
      return numero();
    case 3:
    case 13:
      return CheckHetu(Teksti, true, false) ? QStringLiteral("%S") + Teksti.toUpper() + QStringLiteral("%")
                                            : lainattu();
    case 4:
    case 14: {
      // The normalized text only tells whether this is a date. The line gets it as it was typed:
      // 1.2.2024 becomes %D1.2.2024%.
      const QString pvm = NormalizePvmText(Teksti);
      if (!pvm.isEmpty()) return QStringLiteral("%D") + Teksti + QStringLiteral("%");
      // A date after "+" or "-" is a number of days.
      if (dynamic_cast<TTKPLasku*>(FTilakone->GetEdPala())) return numero();
      return lainattu();
    }
    case 5:
    case 15:
      // A fraction has at most one slash and is not zero: 1/2 gives %M1/2%, while 0 goes in
      // quoted.
      if (Teksti.count('/') <= 1 && IsMurtoText(Teksti) && MurtoIsNonZero(StrToMurto(Teksti)))
        return QStringLiteral("%M") + Teksti + QStringLiteral("%");
      return lainattu();
    case 6:
    case 16:
      // A row count of a yes/no field is a number, not a yes or no.
      if (FTilakone->GetNykRiviNro() == 10002) return lainattu();
      // Only data link 2 means yes; any other value, an empty choice included, becomes no.
      return Vakio->GetDataLink() == 2 ? QStringLiteral("%B1%") : QStringLiteral("%B0%");
    default:
      return lainattu();
  }
}

void TCustomHakuruutu::VakioKeyPress(TObject*, QChar& Key) {
  if (Key != u'\r') return;
  QString teksti = Vakio->Text();
  // The text may end up between quotes, where a quote of its own would end the constant early.
  teksti.replace('"', '?');
  int32_t t = FTilakone->GetKenttaTyyppi();
  static const QRegularExpression tarkka(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
  // With type 0 the text itself decides. 01.02.2024 is taken as a date but 1.2.2024 is not,
  // because this pattern wants two digits for both day and month.
  if (t == 0 && tarkka.match(teksti).hasMatch() && IsValidPvmText(teksti, false)) t = 4;
  // A date that does not exist (31.2.2025) finds nothing: refused, as the
  // card's date fields refuse it, and kept in the box for correcting.
  static const QRegularExpression pvmMuoto(QStringLiteral("^\\s*\\d{1,2}\\.\\d{1,2}\\.\\d{0,4}\\s*$"));
  // Only text in the shape of a date is stopped, so a bare year still goes through as quoted text.
  // After an operator a number of days is expected and the check is left out.
  if ((t == 4 || t == 14) && pvmMuoto.match(teksti).hasMatch() && NormalizePvmText(teksti).isEmpty() &&
      !dynamic_cast<TTKPLasku*>(FTilakone->GetEdPala())) {
    // An emptied key counts as handled, so the box does nothing more with it.
    Key = QChar();
    ShowIconMessage(LocText(5809, QStringLiteral("Antamasi päivämäärä oli väärän muotoinen. Anna päivämäärä esimerkiksi "
                                                 "muodossa pp.kk.vvvv.")),
                    LocText(5807, QStringLiteral("Virheellinen päivämäärä")), IDI_WARNING, this);
    if (Visible()) Vakio->SetFocus();
    return;
  }
  // In a cross reference constants are read as numbers, whatever the type at the cursor; text that
  // is no number still goes in quoted.
  if (t != 1 && FRuutuTyyppi == rtRistiviittaus) t = 1;
  // The type has to be read before this call, because the new piece changes what stands at the
  // cursor.
  FTilakone->Add(VakioKoodiksi(teksti, t), 5);
  Vakio->SetText(QString());
  HaeKentat();
  Key = QChar();
  // With the focus on Ok the next Enter accepts the line, while typed signs still reach the
  // builder through the key handler of that button.
  if (Visible() && Ok->Visible()) Ok->SetFocus();
}

void TCustomHakuruutu::PaivitaNapit() {
  // Asks the machine whether a piece of kind k may stand at the cursor. The box and the buttons
  // below need both this answer and a screen type that has use for them.
  auto S = [this](int32_t k) { return FTilakone->TilaSallittu(k); };
  const bool vakio = S(5) && FRuutuTyyppi != rtVainKentta;
  Vakio->SetEnabled(vakio);
  Enter->SetEnabled(vakio);
  // Only Enter takes the box's text: a piece that leaves no room for a
  // constant (a field picked in the tree) drops what was typed.
  if (!vakio)
    Vakio->SetText(QString());
  else
    Vakio->SetRolString(FTilakone->GetNykRol(), QString());
  // Line breaks belong only to printed text, and only where a constant fits.
  CrLfBtn->SetVisible(vakio && FMode == hkTulostus && FRuutuTyyppi == rtMuu);
  VertailuNappiPaneeli->SetVisible(S(7) && FRuutuTyyppi == rtHaku);
  const bool lasku = S(6) && FRuutuTyyppi != rtVainKentta;
  for (TButton* b : {Plus, Miinus, Kerto, Jako}) b->SetVisible(lasku);
  Et->SetVisible(lasku && FRuutuTyyppi != rtHaku && FRuutuTyyppi != rtFunktioMaar &&
                 FRuutuTyyppi != rtRistiviittaus);
  // A single field and a function definition take no AND, OR or brackets from these buttons.
  const bool liitos = FRuutuTyyppi != rtVainKentta && FRuutuTyyppi != rtFunktioMaar;
  Ja->SetVisible(S(8) && liitos);
  Tai->SetVisible(S(8) && liitos);
  SulkuA->SetVisible(S(9) && liitos);
  SulkuK->SetVisible(S(10) && liitos);
  // The line-break button stands over Plus.
  if (CrLfBtn->Visible()) CrLfBtn->BringToFront();
}

// ---------------------------------------------------------------------------
// Checking and accepting a line

bool TCustomHakuruutu::TarkistaHakurivi(const QString& Line, int32_t Flags, bool CheckRights) {
  // A machine of its own does the work, so the line on the screen and its cursor stay as they are.
  // In Flags 1 asks for a beep and 2 for a message box on failure; with 0 the check is silent.
  // CheckRights adds the test of single pieces.
  TTilakone t;
  // A line begins in the own register even when the dialog's cursor is behind a link.
  t.SetKanta(FOrigKanta);
  // Parsed as the dialog builds: where links are not followed (one field
  // only, a cross reference) a link field is a whole operand, and a machine
  // that followed it would refuse the dialog's own line.
  t.SetFollowLinks(FTilakone->FollowLinks());
  t.SetHakurivi(Line);
  const THakuRuutuTyypit laji = FRuutuTyyppi == rtHaku ? Iso : Pieni;
  // Brackets must balance: saved items are searched with a visibility
  // condition put in front of the line inside brackets.
  const bool sulut = HakurivinSulutTasapainossa(Line);
  // Unbalanced brackets fail before the machine's check, which would beep.
  if (!sulut && (Flags & 1) != 0) MessageBeep(0);
  // The machine has to give the line back letter for letter, since a part it could not read would
  // be missing or changed. The check that can beep is last, so it runs only after the first two
  // tests have passed.
  bool hyva = t.GetHakurivi() == Line && sulut && t.TarkistaRivi(laji, (Flags & 1) == 0);
  // The check may itself change the line; one that does not survive it unchanged is refused.
  if (hyva && t.GetHakurivi() != Line) hyva = false;
  bool oikeudet = true;
  if (hyva && CheckRights && !KaikkiSallittu()) {
    TTilakonepala* ed = nullptr;
    // Only pieces of the own register are looked up, because the tree that KenttaPuussa searches
    // holds no others. A piece right after one with a LinkKanta belongs to the linked register and
    // is passed over: in K12^K1 only K12 is tested. The loop ends at the first piece that is not
    // found.
    for (int32_t i = 0; i < t.Count() && oikeudet; ++i) {
      TTilakonepala* p = t.Pala(i);
      const bool linkinTakana = ed && ed->LinkKanta();
      const auto& tyyppi = typeid(*p);
      if (!linkinTakana && (tyyppi == typeid(TTKPKentta) || tyyppi == typeid(TTKPLinkki)))
        oikeudet = KenttaPuussa(p->KenttaNumero(), false);
      else if (!linkinTakana && tyyppi == typeid(TTKPFunktio))
        oikeudet = KenttaPuussa(p->KenttaNumero(), true);
      ed = p;
    }
  }
  if ((Flags & 2) != 0 && (!hyva || !oikeudet)) {
    const bool haku = FRuutuTyyppi == rtHaku;
    QString teksti;
    // A line that cannot be read gets the first message; the one about rights is for a line that
    // is sound but holds pieces missing from the tree.
    if (!hyva)
      teksti = haku ? LocText(8282, QStringLiteral("Leikepöydän sisältämä hakurivi on virheellinen!"))
                    : LocText(8283, QStringLiteral("Leikepöydän sisältämä järjestys on virheellinen!"));
    else
      teksti = haku ? LocText(8284, QStringLiteral("Kaikkia hakurivin sisältämiä kenttiä tai funktioita ei löydy "
                                                   "kannasta tai sinulla ei ole oikeuksia niihin!"))
                    : LocText(8285, QStringLiteral("Kaikkia järjestyksen sisältämiä kenttiä tai funktioita ei löydy "
                                                   "kannasta tai sinulla ei ole oikeuksia niihin!"));
    ShowIconMessage(teksti,
                    haku ? LocText(8280, QStringLiteral("Hakurivin liittäminen epäonnistui!"))
                         : LocText(8281, QStringLiteral("Järjestyksen liittäminen epäonnistui!")),
                    IDI_ERROR, this);
  }
  return hyva && oikeudet;
}

void TCustomHakuruutu::OkClick(TObject*) {
  const QString rivi = FTilakone->Hakurivi();
  // No rights check here: a loaded line with pieces that are not in this user's tree can still be
  // accepted.
  if (!TarkistaHakurivi(rivi, 1, false)) {
    // The check beeps; the cursor goes where it stopped.
    if (HakurivinSulutTasapainossa(rivi)) FTilakone->TarkistaRivi(FRuutuTyyppi == rtHaku ? Iso : Pieni, true);
    HaeKentat();
    return;
  }
  FClickOk = true;
  FHaku->SetHakuRivi(HakuRivi());
  // Both with their order marks: a saved reverse search accepted as it is
  // keeps its name.
  if (FRuutuTyyppi == rtHaku && !SamaHakurivi(HakuRivi(), TallennettuRivi(FValmHaku))) FHakuNimi = FTilakone->HakuriviAsText();
  SetModalResult(mrOk);
  if (!Modal()) Close();
  AddRecentHaku(HakuRivi());
}

// ---------------------------------------------------------------------------
// Screen types

void TCustomHakuruutu::SetRuutuTyyppi(TRuutuTyyppi Value) { AsetaRuutuTyyppi(Value); }

void TCustomHakuruutu::AsetaRuutuTyyppi(TRuutuTyyppi Value) {
  // Setting the same type again refreshes a search and does nothing for the other types.
  if (Value == FRuutuTyyppi) {
    if (Value == rtHaku) {
      HaeKentat();
      if (HautKoulustaGroupBox->Visible()) HautKoulustaChange(this);
    }
    return;
  }
  if (FRuutuTyyppi == rtMuu || FRuutuTyyppi == rtVainKentta || FRuutuTyyppi == rtFunktioMaar) FMenuVisible = false;
  FRuutuTyyppi = Value;
  // The type decides which nodes are let in, so the HaeKentat near the end has to build the own
  // tree anew.
  FForceHaeKentat = true;

  const bool hakuTaiAakk = Value == rtHaku || Value == rtAakk;
  VertailuNappiPaneeli->SetVisible(Value == rtHaku);
  ValmHakuFrame->SetVisible(hakuTaiAakk);
  ReverseSort->SetVisible(hakuTaiAakk && FJarjestysVisible);
  // Random order is offered for orderings only. ReverseSort is read here, so its visibility must
  // be set first.
  SattumaSort->SetVisible(ReverseSort->Visible() && Value == rtAakk);
  ArkistoPanel->SetVisible(Value == rtHaku && !FShowArk);
  ToiminnotMnu->SetVisible(Value == rtHaku && FMenuVisible);
  AsetuksetMnu->SetVisible(Value == rtHaku && FMenuVisible);
  for (TButton* b : {ValmHakuLisaa, ValmHakuMuuta, ValmHakuAsetukset, ValmHakuPoista}) b->SetVisible(FMenuVisible);
  ValmHakuOletus->SetVisible(FMirrorJarjestys && !FMenuVisible);

  // The school box: for a user with all rights who is not bound to one
  // school.
  TClientOikeudet* o = RuutuOikeudet();
  const bool koulut = o && o->KaikkiSallittu() && o->KouluIdx() < 1;
  // Reads the visibility of ValmHakuFrame, which therefore has to be settled above.
  HautKoulustaGroupBox->SetVisible(koulut && hakuTaiAakk && ValmHakuFrame->Visible());
  // With the school box in view the lists are not filled directly here; its change handler is
  // called instead, once the box has its choices.
  if (HautKoulustaGroupBox->Visible()) {
    TaytaHautKoulusta();
    HautKoulustaChange(this);
  } else {
    if (Value == rtHaku) HaeValmiitHautListaan();
    if (Value == rtAakk) HaeAakkostuksetListaan();
  }
  // Waits until the list has been filled, because the buttons depend on its choice.
  EnabloiOikeudet(this);

  // Has to follow all the visibility settings above: room is reserved only for the controls that
  // show.
  Asettele();

  HakuRiviPopup->Items()->Items(0)->SetCaption(Value == rtHaku
                                                  ? LocText(7825, QStringLiteral("Kopioi haku leikepöydälle"))
                                                  : LocText(8278, QStringLiteral("Kopioi järjestys leikepöydälle")));
  HakuRiviPopup->Items()->Items(3)->SetCaption(Value == rtHaku
                                                  ? LocText(8277, QStringLiteral("Liitä haku leikepöydältä"))
                                                  : LocText(8279, QStringLiteral("Liitä järjestys leikepöydältä")));

  // The default set is used only when nobody has given any constants. The numbers below are added
  // in either case.
  if (FVakiot.Empty()) FVakiot += TVakiot{1, 12, 13, 17, 18};
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && talk->GetSalliLiitteet() != assDisabled) {
    FVakiot.Include(20);
    // VakioSallittu asks the set about 21 even for the own register, so this line is what lets it
    // show; without right 150 it is not added here.
    if (o && FOrigKanta && o->KannanOikeusSallittu(FOrigKanta, 150)) FVakiot.Include(21);
  }
  // These too are shown only when they are in the set, for the own register as well.
  for (int32_t n = 50; n <= 56; ++n) FVakiot.Include(n);

  // Where a single field is picked, a link field is the whole answer and the machine must not go
  // on into its register. Set before HaeKentat, which asks the machine where it stands.
  FTilakone->SetFollowLinks(Value != rtVainKentta);
  HaeKentat();
  PaivitaNapit();
}

void TCustomHakuruutu::Asettele() {
  // Width and height from the panels; the controls below the buttons in
  // the order the screen type shows them.
  SetClientWidth(KenttaPanel->Width() + VertailuNappiPaneeli->Width() + NappiPaneeli->Width() + 5 * s(5));
  // The starting size is also the smallest one; SplitterMoved shifts the limit later along with
  // the tree panel.
  Constraints().SetMinWidth(Width());
  // 145 is the height given to the saved-search frame further down, and the two have to be changed
  // together. Rows that may be hidden are added after this.
  int korkeus = NappiPaneeli->Height() + SiirtymaPanel->Height() + s(145) + s(20);
  if (HautKoulustaGroupBox->Visible()) korkeus += HautKoulustaGroupBox->Height() + s(2);
  if (SattumaSort->Visible()) korkeus += SattumaSort->Height() + s(2);
  SetClientHeight(korkeus);
  Constraints().SetMinHeight(Height());

  VertailuNappiPaneeli->SetLeft(s(3));
  NappiPaneeli->SetLeft(VertailuNappiPaneeli->Left() + VertailuNappiPaneeli->Width() + s(5));
  const int oikea = NappiPaneeli->Left() + NappiPaneeli->Width();
  // Lined up with the right edge of the buttons above it; the box and the line then take what is
  // left on its left side.
  SiirtymaPanel->SetLeft(oikea - SiirtymaPanel->Width());
  SiirtymaPanel->SetTop(NappiPaneeli->Top() + NappiPaneeli->Height() + s(5));
  Vakio->SetBounds(VertailuNappiPaneeli->Left(), SiirtymaPanel->Top(),
                   SiirtymaPanel->Left() - s(2) - VertailuNappiPaneeli->Left(), Vakio->Height());
  HakuRiviControl->SetBounds(Vakio->Left(), Vakio->Top() + Vakio->Height() + s(2), Vakio->Width(),
                             SiirtymaPanel->Height() - Poista->Top());
  // Holds the bottom edge of what has been placed so far, and the next row starts from it.
  int alla = SiirtymaPanel->Top() + SiirtymaPanel->Height();
  if (HautKoulustaGroupBox->Visible()) {
    HautKoulustaGroupBox->SetBounds(Vakio->Left(), alla + s(5), oikea - Vakio->Left(), HautKoulustaGroupBox->Height());
    alla = HautKoulustaGroupBox->Top() + HautKoulustaGroupBox->Height();
  }
  SattumaSort->SetTop(alla + s(2));
  ReverseSort->SetLeft(Vakio->Left());
  SattumaSort->SetLeft(ReverseSort->Left() + ReverseSort->Width() + s(5));
  ReverseSort->SetTop(SattumaSort->Top());
  ArkistoPanel->SetLeft(ReverseSort->Left());
  // When SattumaSort is hidden, its row goes to the archive choices.
  ArkistoPanel->SetTop(SattumaSort->Visible() ? SattumaSort->Top() + SattumaSort->Height() + s(2) : SattumaSort->Top());
  RajoitaValinta->SetLeft(ArkistoPanel->Left());
  // The left column is kept when at least one of its four controls shows; otherwise the frame
  // starts at the left edge and takes the whole width.
  const bool vasen = ArkistoPanel->Visible() || RajoitaValinta->Visible() || (FOppLajiCombo && FOppLajiCombo->Visible()) ||
                     (FKouluCombo && FKouluCombo->Visible());
  const int frameLeft = vasen ? ArkistoPanel->Left() + ArkistoPanel->Width() + s(5) : ArkistoPanel->Left();
  ValmHakuFrame->SetBounds(frameLeft, ArkistoPanel->Top(), oikea - frameLeft, s(145));
  RajoitaValinta->SetTop(ValmHakuFrame->Top() + ValmHakuFrame->Height() - RajoitaValinta->Height());
  // In a search the archive choices start on the row of SattumaSort, where ReverseSort would lie
  // over them, so the box goes down to the level of RajoitaValinta.
  if (FRuutuTyyppi == rtAakk)
    ReverseSort->SetTop(SattumaSort->Top());
  else if (FRuutuTyyppi == rtHaku)
    ReverseSort->SetTop(RajoitaValinta->Top());
  const int fw = ValmHakuFrame->Width();
  // The list keeps its width beside the buttons; a longer name is read by
  // scrolling the list sideways.
  if (ValmHakuLisaa->Visible() || ValmHakuOletus->Visible()) {
    // 17 is the list's left margin 7, the gap of 5 before the buttons and 5 at the right edge.
    // Without buttons 14 leaves 7 on both sides.
    Valmiit->SetWidth(fw - ValmHakuLisaa->Width() - s(17));
    const int bl = Valmiit->Left() + Valmiit->Width() + s(5);
    ValmHakuOletus->SetBounds(bl, Valmiit->Top(), ValmHakuLisaa->Width(), ValmHakuLisaa->Height());
    ValmHakuLisaa->SetBounds(bl, Valmiit->Top(), ValmHakuLisaa->Width(), ValmHakuLisaa->Height());
    ValmHakuMuuta->SetBounds(bl, ValmHakuLisaa->Top() + ValmHakuLisaa->Height() + s(4), ValmHakuLisaa->Width(),
                             ValmHakuLisaa->Height());
    ValmHakuAsetukset->SetBounds(bl, ValmHakuMuuta->Top() + ValmHakuMuuta->Height() + s(4), ValmHakuLisaa->Width(),
                                 ValmHakuLisaa->Height());
    // Poista stands level with the bottom of the list, apart from the other buttons.
    ValmHakuPoista->SetBounds(bl, Valmiit->Top() + Valmiit->Height() - ValmHakuPoista->Height(),
                              ValmHakuLisaa->Width(), ValmHakuLisaa->Height());
  } else {
    Valmiit->SetWidth(fw - s(14));
  }
  // The starting point from which SplitterMoved measures the next move.
  FKenttaPanelWidth = KenttaPanel->Width();
  AsetaLinkkiPoimijat();
}

// ---------------------------------------------------------------------------
// The variants

void THakuRuutu::SetRuutuTyyppi(TRuutuTyyppi Value) {
  // Filled before the shared part runs, so the default set in AsetaRuutuTyyppi does not come into
  // use for this class.
  FVakiot += TVakiot{1, 12, 13, 17, 18};
  // VakioSallittu shows 19, 22 and 23 only when they are in the set. 24 to 34 pass for the own
  // register anyway, so adding them matters behind a link. Numbers once added stay when the type
  // changes later.
  if (Value == rtHaku || Value == rtFunktioMaar) {
    FVakiot.Include(19);
    for (int32_t n = 22; n <= 34; ++n) FVakiot.Include(n);
  }
  AsetaRuutuTyyppi(Value);
}

// The helper gets the constants but no register and no screen type; both have to be set before it
// is shown. This dialog owns it and frees it with itself.
TCustomHakuruutu* TCustomHakuruutu::LuoApuRuutu() {
  auto* r = new TCustomHakuruutu(this);
  r->SetVakiot(FVakiot);
  return r;
}

TCustomHakuruutu* THakuRuutu::LuoApuRuutu() {
  // A helper of the same class, so its screen type adds the same extra constants as here.
  auto* r = new THakuRuutu(this);
  r->SetVakiot(FVakiot);
  return r;
}

TCustomHakuruutu* TKntEditHakuruutu::LuoApuRuutu() {
  auto* r = new TKntEditHakuruutu(this);
  r->SetVakiot(FVakiot);
  return r;
}

TAakkostusHakuruutu::TAakkostusHakuruutu(TComponent* AOwner) : TCustomHakuruutu(AOwner) {
  // The base constructor could reach only the base version of Alusta, so this repeats it with the
  // settings of this class.
  TAakkostusHakuruutu::Alusta();
}

void TAakkostusHakuruutu::Alusta() {
  TCustomHakuruutu::Alusta();
  // Order marks are kept and get their boxes. FShowArk lets field 1 into the tree and keeps the
  // archive choices out of view.
  FJarjestysVisible = true;
  FShowArk = true;
}

TCustomHakuruutu* TAakkostusHakuruutu::LuoApuRuutu() {
  auto* r = new TAakkostusHakuruutu(this);
  r->SetVakiot(FVakiot);
  return r;
}

// Goes straight to the shared part and adds no constants of its own beforehand.
void TLomakeHakuruutu::SetRuutuTyyppi(TRuutuTyyppi Value) { AsetaRuutuTyyppi(Value); }

bool TLomakeHakuruutu::KenttaSallittu(const TKenttaMaaritys* Kentta) const {
  // Left out here for all screen types, while the base class drops it in four of them.
  if (Kentta->Numero() == 60007) return false;
  // Password and option fields come in together on request.
  if (Kentta->Tyyppi() == 50 || Kentta->Tyyppi() == 53) return FShowPasswd;
  return true;
}

TCustomHakuruutu* TLomakeHakuruutu::LuoApuRuutu() {
  // The helper is of another class than this dialog, and FShowPasswd is not passed on to it.
  auto* r = new TKntEditHakuruutu(this);
  r->SetVakiot(FVakiot);
  return r;
}

bool TLomakeHakuruutu::TarkistaHakurivi(const QString& Line, int32_t Flags, bool CheckRights) {
  // Where a single field is picked no line is refused, an empty one included, and nothing beeps or
  // shows a message.
  if (FRuutuTyyppi == rtVainKentta) return true;
  return TCustomHakuruutu::TarkistaHakurivi(Line, Flags, CheckRights);
}

void TLomakeHakuruutu::SetShowPasswdKnt(bool Value) {
  // Without a register the request is dropped, not remembered, so SetKanta has to come first.
  if (!FKanta) return;
  if (Value != FShowPasswd) FForceHaeKentat = true;
  FShowPasswd = Value;
  // Also carries out a rebuild left waiting by some other change, even when Value is the same as
  // before.
  if (FForceHaeKentat) HaeKentat();
}

void TRistiviittausHakuruutu::SetRuutuTyyppi(TRuutuTyyppi Value) {
  // The shared AsetaRuutuTyyppi is not used, so no saved items are listed and Asettele does not
  // run. What the shared part would have decided is hidden here by hand.
  if (Value != FRuutuTyyppi) {
    FMenuVisible = false;
    FRuutuTyyppi = Value;
    EtsiMenu->SetVisible(false);
    ValmHakuFrame->SetVisible(false);
    ReverseSort->SetVisible(false);
    SattumaSort->SetVisible(false);
    ArkistoPanel->SetVisible(false);
    ToiminnotMnu->SetVisible(false);
    AsetuksetMnu->SetVisible(false);
    for (TButton* b : {ValmHakuLisaa, ValmHakuMuuta, ValmHakuAsetukset, ValmHakuPoista, ValmHakuOletus})
      b->SetVisible(false);
    Constraints().SetMinWidth(Width());
    Vakio->SetWidth(HakuRiviControl->Width());
    HakuRiviPopup->Items()->Items(0)->SetCaption(LocText(8278, QStringLiteral("Kopioi järjestys leikepöydälle")));
    HakuRiviPopup->Items()->Items(3)->SetCaption(LocText(8279, QStringLiteral("Liitä järjestys leikepöydältä")));
    FTilakone->SetFollowLinks(false);
    FKenttaPanelWidth = KenttaPanel->Width();
  }
  // Outside the test, so setting the same type again still refreshes the cells.
  HaeKentat();
}

bool THakuruutuPalvelut::RakennaHakurivi(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) {
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return false;
  // The dialog's builder lives as long as the dialog, so the next press
  // finds the line the user built last time.
  const QString nimi = QStringLiteral("HakuRakentaja");
  // The builder is looked up by its name among the components of the calling form. With no form
  // there is nothing to look in, and a new one is made for this call only.
  auto* r = Omistaja ? dynamic_cast<THakuRuutu*>(Omistaja->FindComponent(nimi)) : nullptr;
  if (r && r->Kanta() != kanta) {
    // The old builder has to go first: an owner cannot hold two components of the same name.
    delete r;
    r = nullptr;
  }
  // Owns the builder when there is no form to do so, and frees it on return. r never owns it, so
  // deleting through r is right only for a builder found in the form, as above.
  std::unique_ptr<THakuRuutu> oma;
  if (!r) {
    if (Omistaja) {
      r = new THakuRuutu(Omistaja);
      r->SetName(nimi);
    } else {
      oma = std::make_unique<THakuRuutu>(nullptr);
      r = oma.get();
    }
    // The order matters: setting the type reads rights to the register, and the line is read
    // against its fields with the type already known.
    r->SetKanta(kanta);
    r->SetRuutuTyyppi(rtHaku);
    r->SetMenu(nullptr);
    // The pick-one dialog puts the archive condition in itself.
    r->ArkistoKentatVisible(false);
    // The caller's line is loaded only into a new builder. One kept from an earlier call shows its
    // own last line, whatever Rivi holds now.
    r->SetHakuRivi(Rivi);
  }
  if (Omistaja) {
    r->SetPopupParent(Omistaja);
    CenterForm(r, Omistaja);
  }
  r->ShowModal();
  // When the dialog is refused, Rivi keeps what the caller passed in.
  if (!r->ClickedOk()) return false;
  Rivi = r->HakuRivi();
  return true;
}

bool THakuruutuPalvelut::RakennaAakkostus(const QString& KantaNimi, QString& Rivi, TCustomForm* Omistaja) {
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return false;
  // Made anew for each call and freed on return, so here the caller's line is always the one
  // shown.
  auto f = std::make_unique<TAakkostusHakuruutu>(nullptr);
  f->SetKanta(kanta);
  f->SetRuutuTyyppi(rtAakk);
  f->SetHakuRivi(Rivi);
  if (Omistaja) CenterForm(f.get(), Omistaja);
  f->ShowModal();
  if (!f->ClickedOk()) return false;
  Rivi = f->HakuRivi();
  return true;
}

bool THakuruutuPalvelut::KysyLuettelojarjestys(const QString& KantaNimi, const QString& Otsikko, QString& Rivi,
                                               QString& Oletus, TCustomForm* Omistaja) {
  // Emptied at once, so that an early return leaves no old value with the caller.
  Oletus.clear();
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = kannat ? kannat->FindRekByName(KantaNimi) : nullptr;
  if (!kanta) return false;
  auto f = std::make_unique<TAakkostusHakuruutu>(nullptr);
  f->SetKanta(kanta);
  f->SetRuutuTyyppi(rtAakk);
  // Has to be set before the showing, as FormShow puts in its own title when there is none.
  if (!Otsikko.isEmpty()) f->SetCaption(Otsikko);
  f->SetHakuRivi(Rivi);
  if (Omistaja) CenterForm(f.get(), Omistaja);
  f->ShowModal();
  // Read before the test of acceptance, so the caller gets the default ordering from the dialog
  // even when the line itself is refused.
  Oletus = f->OletusAakkostus();
  if (!f->ClickedOk()) return false;
  Rivi = f->HakuRivi();
  return true;
}

// The owner frees the new control; a caller that passes none has to free it.
TOpsiEdit* THakuruutuPalvelut::LuoOpsiEdit(TComponent* AOwner) { return new opsiedit::TOpsiEdit(AOwner); }

TKurssiOpsiPaneeli* THakuruutuPalvelut::LuoKurssiOpsiPaneeli(TComponent* AOwner) {
  return new opsiedit::TKurssiOpsiPaneeli(AOwner);
}
