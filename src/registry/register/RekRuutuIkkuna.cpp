// The register window's form: its parts, menus, showing, layout, the card
// editor's events, owned windows, dropped files and closing.
#include <algorithm>

#include "Utils/Locale.h"
#include "config/ClientIni.h"
#include "controls/CliGfxUtils.h"
#include "controls/FormUtil.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"

namespace {

// Sizes in this form are written for 96 dpi and pass through here; at that setting the value stays
// as it is.
int S(int Arvo) { return ScaleByDpi(Arvo); }

// The program-wide register-window defaults of the ini file.
struct TIkkunaOletukset {
  // These hold when the ini file gives nothing. They are unscaled, and FormCreate scales them when
  // it sets the window's size.
  int Leveys = 1024;
  int Korkeus = 768;
  TFormPosition Paikka = fpOther;
  bool Admin = false;
};

TIkkunaOletukset IkkunaOletukset() {
  TIkkunaOletukset o;
  TClientIni ini;
  ini.Read();
  // A zero or negative width leaves the 1024 above in place, and the height works the same way.
  if (ini.DefaultWidth() > 0) o.Leveys = ini.DefaultWidth();
  if (ini.DefaultHeight() > 0) o.Korkeus = ini.DefaultHeight();
  o.Paikka = ini.DefaultPosition();
  // This one setting decides in FormCreate both whether the help menu is seen and whether the item
  // for releasing a locked card is added.
  o.Admin = ini.SekoitusMode();
  return o;
}

// The new item goes last under its parent, so the order of calls is the order in the menu. A
// caption of "-" makes a separator. The item belongs to Owner, and the caller keeps the pointer
// only to connect it.
TMenuItem* Item(TComponent* Owner, TMenuItem* Isa, const QString& Nimi, const QString& Teksti) {
  auto* m = new TMenuItem(Owner);
  m->SetName(Nimi);
  m->SetCaption(Teksti);
  Isa->Add(m);
  return m;
}

// Left is given in 96 dpi units and scaled here, so a caller must not scale it first. The button
// starts disabled and has no handler yet.
TSpeedButton* Nappi(TComponent* Owner, TWinControl* Isa, const QString& Nimi, int Tag, int Left, const QString& Teksti) {
  auto* b = new TSpeedButton(Owner);
  b->SetName(Nimi);
  b->SetParent(Isa);
  b->SetTag(Tag);
  b->SetFlat(true);
  b->SetCaption(Teksti);
  b->SetBounds(S(Left), S(2), S(22), S(22));
  b->SetEnabled(false);
  return b;
}

}  // namespace

TCustomRekRuutu::TCustomRekRuutu(TComponent* Owner) : TCustomRekRuutu(Owner, true) {}

// With Osat false no parts are made and FormCreate must be run separately before the window can be
// used. Several methods below test their parts for null.
TCustomRekRuutu::TCustomRekRuutu(TComponent* Owner, bool Osat) : TForm(Owner) {
  if (Osat) FormCreate();
}

TCustomRekRuutu::~TCustomRekRuutu() {
  // Raised before anything is taken down, so code reached from here can see that the window is
  // going.
  FTuhoutuu = true;
  // The search and sort-order dialogs belong to the application; they go
  // with the window unless the whole program is ending.
  if (!Application->Terminated()) {
    if (FHakuRuutu) FHakuRuutu->Release();
    if (FAakkRuutu) FAakkRuutu->Release();
  }
  // The items of the window list are deleted by hand, and the list is cleared so that it does not
  // keep pointers to them.
  for (TMenuItem* m : FIkkunaItems) delete m;
  FIkkunaItems.clear();
  // The controller is taken out of the field before it is told or deleted. Anything it calls back
  // in the window then finds no controller and returns early, as FormResize and WMDropFiles do.
  TRekRuutu* r = FRekisteri;
  FRekisteri = nullptr;
  // The controller is deleted only if this is still its form and it made the window itself.
  // Otherwise just its pointer to this form is cleared below, and the controller lives on.
  if (r && r->FForm == this && r->OmaIkkuna()) {
    // Its controller goes with it and refreshes the lists of open windows.
    r->IkkunaSulkeutuu();
    delete r;
    return;
  }
  if (r && r->FForm == this) r->FForm = nullptr;
  // A window without a controller of its own leaves the lists too.
  if (!Application->Terminated()) RekRuutuPalvelut().PaivitaIkkunaLuettelo();
}

// The parts of the form at 96 dpi, scaled; the list panel on the right.
void TCustomRekRuutu::LuoOsat() {
  Constraints().SetMinWidth(450);
  Constraints().SetMinHeight(300);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  // The size is set before the parts are made, because their places are worked out from it and the
  // anchors keep the distances that hold at that moment.
  SetClientSize(S(1008), S(700));

  ListaPaneeli = new TPanel(this);
  ListaPaneeli->SetName(QStringLiteral("ListaPaneeli"));
  ListaPaneeli->SetParent(this);
  ListaPaneeli->SetCaption(QString());
  ListaPaneeli->SetBevelOuter(bvNone);
  ListaPaneeli->SetWidth(S(225));
  ListaPaneeli->SetAlign(alRight);
  // The panel's width and the form's inner height are the base for what follows. At 96 dpi they
  // are 225 and 700, which puts the bottom buttons at 670.
  const int pw = ListaPaneeli->Width();
  const int ph = ClientHeight();

  RekRuutuTopPnl = new TPanel(this);
  RekRuutuTopPnl->SetName(QStringLiteral("RekRuutuTopPnl"));
  RekRuutuTopPnl->SetParent(ListaPaneeli);
  RekRuutuTopPnl->SetCaption(QString());
  RekRuutuTopPnl->SetBevelOuter(bvNone);
  RekRuutuTopPnl->SetHeight(S(26));
  RekRuutuTopPnl->SetAlign(alTop);
  FirstBtn = Nappi(this, RekRuutuTopPnl, QStringLiteral("FirstBtn"), 1, 2, QStringLiteral("|<"));
  PrevBtn = Nappi(this, RekRuutuTopPnl, QStringLiteral("PrevBtn"), 2, 24, QStringLiteral("<"));
  NextBtn = Nappi(this, RekRuutuTopPnl, QStringLiteral("NextBtn"), 3, 46, QStringLiteral(">"));
  LastBtn = Nappi(this, RekRuutuTopPnl, QStringLiteral("LastBtn"), 4, 68, QStringLiteral(">|"));
  // One handler serves all four arrows, which carry the tags 1 to 4 from first to last.
  for (TSpeedButton* b : {FirstBtn, PrevBtn, NextBtn, LastBtn}) b->OnClick = [this](TObject* s) { PrevBtnClick(s); };
  KorttiNumCaption = new TPanel(this);
  KorttiNumCaption->SetName(QStringLiteral("KorttiNumCaption"));
  KorttiNumCaption->SetParent(RekRuutuTopPnl);
  KorttiNumCaption->SetCaption(QString());
  KorttiNumCaption->SetBevelOuter(bvLowered);
  KorttiNumCaption->SetBounds(pw - S(52), S(3), S(50), S(20));
  KorttiNumCaption->SetAnchors(TAnchors{akTop, akRight});
  LiiteBtn = Nappi(this, RekRuutuTopPnl, QStringLiteral("LiiteBtn"), 4, 0, QStringLiteral("@"));
  // Created at 0 and then moved, because its place is counted from the panel's right edge. The
  // anchors keep it there when the panel is widened.
  LiiteBtn->SetLeft(pw - S(76));
  LiiteBtn->SetAnchors(TAnchors{akTop, akRight});
  RekRuutuCaptionLbl = new TLabel(this);
  RekRuutuCaptionLbl->SetName(QStringLiteral("RekRuutuCaptionLbl"));
  RekRuutuCaptionLbl->SetParent(RekRuutuTopPnl);
  // The label must keep its given width, since SovitaRekRuutuCaption shortens the text to fit it.
  // With automatic sizing the width would follow the text.
  RekRuutuCaptionLbl->SetAutoSize(false);
  RekRuutuCaptionLbl->SetAlignment(taCenter);
  RekRuutuCaptionLbl->SetLayout(tlCenter);
  // An ampersand in the text is shown as such and not taken as the mark of a shortcut letter.
  RekRuutuCaptionLbl->SetShowAccelChar(false);
  RekRuutuCaptionLbl->SetShowHint(true);
  // The label fills what is left between the arrows and the attachment button: 225 - 92 - 78 is 55
  // at 96 dpi.
  RekRuutuCaptionLbl->SetBounds(S(92), S(2), pw - S(92) - S(78), S(22));
  RekRuutuCaptionLbl->SetAnchors(TAnchors{akLeft, akTop, akRight});
  RekRuutuCaptionLbl->SetCaption(QString());

  // The buttons at the bottom: new, save and print on the left, the
  // searches on the right.
  const int nappiTop = ph - S(30);
  auto glyphNappi = [this, nappiTop](const QString& Nimi, int Left, const QString& Teksti) {
    auto* b = new TBitBtn(this);
    b->SetName(Nimi);
    b->SetParent(ListaPaneeli);
    b->SetCaption(Teksti);
    b->SetBounds(S(Left), nappiTop, S(30), S(26));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    return b;
  };
  NewButton = glyphNappi(QStringLiteral("NewButton"), 4, QStringLiteral("+"));
  Save = glyphNappi(QStringLiteral("Save"), 36, QStringLiteral("✓"));
  // HenkEditChange enables the button once there is something to save. SaveAction and SaveMnu
  // follow the same state.
  Save->SetEnabled(false);
  PrintButton = glyphNappi(QStringLiteral("PrintButton"), 68, QStringLiteral("≡"));
  Hae = new TButton(this);
  Hae->SetName(QStringLiteral("Hae"));
  Hae->SetParent(ListaPaneeli);
  Hae->SetCaption(QStringLiteral("Hae"));
  Hae->SetBounds(S(104), nappiTop, S(52), S(26));
  Hae->SetAnchors(TAnchors{akLeft, akBottom});
  Pikahaku = new TButton(this);
  Pikahaku->SetName(QStringLiteral("Pikahaku"));
  Pikahaku->SetParent(ListaPaneeli);
  Pikahaku->SetCaption(QStringLiteral("Pikahaku"));
  Pikahaku->SetBounds(S(158), nappiTop, S(63), S(26));
  Pikahaku->SetAnchors(TAnchors{akLeft, akBottom});
  ToimintoPanel = new TPanel(this);
  ToimintoPanel->SetName(QStringLiteral("ToimintoPanel"));
  ToimintoPanel->SetParent(ListaPaneeli);
  ToimintoPanel->SetCaption(QString());
  ToimintoPanel->SetBevelOuter(bvNone);
  // The panel starts with no height just above the buttons, so it takes no room at first.
  ToimintoPanel->SetBounds(0, nappiTop - S(2), pw, 0);
  ToimintoPanel->SetAnchors(TAnchors{akLeft, akRight, akBottom});

  LuetteloTab = new TTabControl(this);
  LuetteloTab->SetName(QStringLiteral("LuetteloTab"));
  LuetteloTab->SetParent(ListaPaneeli);
  LuetteloTab->SetTabPosition(tpBottom);
  // The tab control fills the space between the top row and the bottom buttons: at 96 dpi it
  // starts at 26 and is 670 - 4 - 26 = 640 high, which leaves 4 free above the buttons.
  LuetteloTab->SetBounds(0, S(26), pw, nappiTop - S(4) - S(26));
  LuetteloTab->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  LuetteloTab->OnChange = [this](TObject* s) { LuetteloTabChange(s); };
  const int tw = LuetteloTab->Width();
  const int th = LuetteloTab->Height();

  NimiListaBox = new TNumListBox(this);
  NimiListaBox->SetName(QStringLiteral("NimiLista"));
  NimiListaBox->SetParent(LuetteloTab);
  NimiListaBox->SetMultiSelect(true);
  NimiListaBox->SetExtendedSelect(true);
  NimiListaBox->SetStyle(lbOwnerDrawFixed);
  // The 65 left free below is for the search's name, the count and the order link. AsetteleLista
  // uses the same 65, and 55 for the search list, so the figures must be changed in both places.
  NimiListaBox->SetBounds(S(4), S(4), tw - S(8), th - S(65));
  NimiListaBox->OnClick = [this](TObject* s) { NimiListaClick(s); };
  NimiListaBox->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState v) { NimiListaKeyDown(s, k, v); };
  NimiListaBox->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState v, int x, int y) {
    NimiListaMouseDown(s, b, v, x, y);
  };
  NimiListaBox->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState v) { NimiListaKeyUp(s, k, v); };
  NimiListaBox->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState v, int x, int y) {
    NimiListaMouseUp(s, b, v, x, y);
  };
  // Lies in the same place as the name list. LuetteloTabChange shows one of the two at a time, and
  // this one starts hidden.
  HakuLista = new TNumListBox(this);
  HakuLista->SetName(QStringLiteral("HakuLista"));
  HakuLista->SetParent(LuetteloTab);
  HakuLista->SetStyle(lbOwnerDrawFixed);
  // The same colour that HakuListaDrawItem gives its rows, so the empty space below the last row
  // matches them.
  HakuLista->SetColor(clMoneyGreen);
  HakuLista->SetBounds(S(4), S(4), tw - S(8), th - S(55));
  HakuLista->SetVisible(false);

  HakuNimi = new TLabel(this);
  HakuNimi->SetName(QStringLiteral("HakuNimi"));
  HakuNimi->SetParent(LuetteloTab);
  HakuNimi->SetAutoSize(false);
  HakuNimi->SetShowHint(true);
  HakuNimi->SetBounds(S(4), NimiListaBox->Top() + NimiListaBox->Height() + S(2), S(150), S(14));
  HakuNimi->SetCaption(QString());
  RefreshImg = new TImage(this);
  RefreshImg->SetName(QStringLiteral("RefreshImg"));
  RefreshImg->SetParent(LuetteloTab);
  RefreshImg->SetBounds(S(160), HakuNimi->Top() + S(2), S(14), S(14));
  RefreshImg->SetShowHint(true);
  RefreshImg->SetCursor(crHandPoint);
  RefreshImg->SetHint(QStringLiteral("Hae uudelleen"));
  {
    // A circular arrow: run the search again.
    const int k = S(14);
    TBitmap kuva(k, k);
    TCanvas* c = kuva.Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, k, k));
    c->Pen()->SetColor(clNavy);
    c->Pen()->SetWidth(std::max(1, S(2)));
    c->Arc(S(2), S(2), k - S(2), k - S(2), k / 2, S(2), k - S(2), S(4));
    c->Brush()->SetColor(clNavy);
    c->Pen()->SetWidth(1);
    c->Polygon({TPoint(k / 2 - S(1), 0), TPoint(k / 2 + S(3), S(2)), TPoint(k / 2 - S(1), S(5))});
    RefreshImg->Picture()->SetGraphic(&kuva);
  }
  SeuraavaEdellinenPaneeli = new TPanel(this);
  SeuraavaEdellinenPaneeli->SetName(QStringLiteral("SeuraavaEdellinenPaneeli"));
  SeuraavaEdellinenPaneeli->SetParent(LuetteloTab);
  SeuraavaEdellinenPaneeli->SetCaption(QString());
  SeuraavaEdellinenPaneeli->SetBevelOuter(bvNone);
  SeuraavaEdellinenPaneeli->SetBounds(S(176), HakuNimi->Top(), S(40), S(18));
  // Shown once CreateAutomaattiHaut has made a browse list, and then only on the name tab.
  SeuraavaEdellinenPaneeli->SetVisible(false);
  EdellinenKortti = new TButton(this);
  EdellinenKortti->SetName(QStringLiteral("EdellinenKortti"));
  EdellinenKortti->SetParent(SeuraavaEdellinenPaneeli);
  EdellinenKortti->SetCaption(QStringLiteral("<"));
  EdellinenKortti->SetBounds(0, 0, S(20), S(18));
  SeuraavaKortti = new TButton(this);
  SeuraavaKortti->SetName(QStringLiteral("SeuraavaKortti"));
  SeuraavaKortti->SetParent(SeuraavaEdellinenPaneeli);
  SeuraavaKortti->SetCaption(QStringLiteral(">"));
  SeuraavaKortti->SetBounds(S(20), 0, S(20), S(18));
  HakuLkm = new TLabel(this);
  HakuLkm->SetName(QStringLiteral("HakuLkm"));
  HakuLkm->SetParent(LuetteloTab);
  HakuLkm->SetLeft(S(4));
  HakuLkm->SetTop(HakuNimi->Top() + HakuNimi->Height() + S(6));
  HakuLkm->SetCaption(QString());
  AakkostusMaar = new TLabel(this);
  AakkostusMaar->SetName(QStringLiteral("AakkostusMaar"));
  AakkostusMaar->SetParent(LuetteloTab);
  AakkostusMaar->Font()->SetColor(clBlue);
  AakkostusMaar->Font()->SetStyle(TFontStyles{fsUnderline});
  AakkostusMaar->SetCursor(crHandPoint);
  AakkostusMaar->SetCaption(QStringLiteral("Luettelon järjestys"));
  AakkostusMaar->SetTop(HakuLkm->Top());
  // The two archive choices are radio buttons under the same parent, so setting one clears the
  // other. LuetteloTabChange clears both to return to the state with neither.
  MyosArk = new TRadioButton(this);
  MyosArk->SetName(QStringLiteral("MyosArk"));
  MyosArk->SetParent(LuetteloTab);
  MyosArk->SetCaption(QStringLiteral("Myös arkisto"));
  MyosArk->SetBounds(S(4), HakuLista->Top() + HakuLista->Height() + S(6), S(100), S(17));
  MyosArk->SetVisible(false);
  VainArk = new TRadioButton(this);
  VainArk->SetName(QStringLiteral("VainArk"));
  VainArk->SetParent(LuetteloTab);
  VainArk->SetCaption(QStringLiteral("Vain arkisto"));
  VainArk->SetBounds(S(108), MyosArk->Top(), S(100), S(17));
  VainArk->SetVisible(false);

  RekInfoPnl = new TPanel(this);
  RekInfoPnl->SetName(QStringLiteral("RekInfoPnl"));
  RekInfoPnl->SetParent(this);
  RekInfoPnl->SetCaption(QString());
  RekInfoPnl->SetAlignment(taLeftJustify);
  RekInfoPnl->SetBevelOuter(bvNone);
  RekInfoPnl->SetBounds(0, 0, ListaPaneeli->Left() - S(1), S(20));
  // ShowRekisteriInfo brings the panel into view, and FormResize then moves the card editor below
  // it.
  RekInfoPnl->SetVisible(false);

  ImageList = new TImageList(this);
  ImageList->SetName(QStringLiteral("ImageList"));

  ActionList = new TActionList(this);
  ActionList->SetName(QStringLiteral("ActionList"));
  // Makes an action without a shortcut. The handler may be null, as for PikaHakuAct, which is
  // connected later.
  auto toiminto = [this](const QString& Nimi, TNotifyEvent Suoritus) {
    auto* a = new TAction(this);
    a->SetName(Nimi);
    a->SetActionList(ActionList);
    a->OnExecute = std::move(Suoritus);
    return a;
  };
  SaveAction = toiminto(QStringLiteral("SaveAction"), [this](TObject* Sender) {
    // The action itself stays enabled, so Ctrl+S has to ask the button whether there is anything
    // to save.
    if (Save->Enabled()) SaveClick(Sender);
  });
  SaveAction->SetShortCut(::ShortCut('S', {ssCtrl}));
  // The four page actions go to the same handler, which is passed the action that was run. Their
  // shortcuts are set in FormCreate.
  FirstTabAct = toiminto(QStringLiteral("FirstTabAct"), [this](TObject* s) { PreviousTabActExecute(s); });
  PreviousTabAct = toiminto(QStringLiteral("PreviousTabAct"), [this](TObject* s) { PreviousTabActExecute(s); });
  NextTabAct = toiminto(QStringLiteral("NextTabAct"), [this](TObject* s) { PreviousTabActExecute(s); });
  LastTabAct = toiminto(QStringLiteral("LastTabAct"), [this](TObject* s) { PreviousTabActExecute(s); });
  PikaHakuAct = toiminto(QStringLiteral("PikaHakuAct"), nullptr);
  PikaHakuAct->SetShortCut(::ShortCut('H', {ssCtrl}));

  // The button, the menu item and the action all end in SaveClick, so a change to saving belongs
  // there.
  Save->OnClick = [this](TObject* Sender) { SaveClick(Sender); };
}

// The main menu with the design-time captions; FormShow gives the
// numbered texts.
void TCustomRekRuutu::LuoMenut() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->SetName(QStringLiteral("MainMenu1"));
  // The order of the top items matters, because FormCreate later finds one of them by its place.
  TMenuItem* juuri = MainMenu1->Items();
  auto item = [this](TMenuItem* Isa, const char* Nimi, const QString& Teksti) {
    return Item(this, Isa, QString::fromLatin1(Nimi), Teksti);
  };
  Toiminnot = item(juuri, "Toiminnot", QStringLiteral("Toiminnot"));
  Uusi = item(Toiminnot, "Uusi", QStringLiteral("Uusi rekisterikortti"));
  Uusi->SetShortCut(::ShortCut('U', {ssCtrl}));
  CloneKortti = item(Toiminnot, "CloneKortti", QStringLiteral("Kloonaa kortti"));
  Poista = item(Toiminnot, "Poista", QStringLiteral("Poista rekisterikortti"));
  SaveMnu = item(Toiminnot, "SaveMnu", QStringLiteral("Tallenna rekisterikortti"));
  SaveMnu->SetShortCut(::ShortCut('S', {ssCtrl}));
  // Starts disabled like the Save button; HenkEditChange switches both together.
  SaveMnu->SetEnabled(false);
  SaveMnu->OnClick = [this](TObject* Sender) { SaveClick(Sender); };
  item(Toiminnot, "N2", QStringLiteral("-"));
  TulostusMenu = item(Toiminnot, "TulostusMenu", QStringLiteral("Tulostus"));
  Luettelotulostus = item(TulostusMenu, "Luettelotulostus", QStringLiteral("Luettelotulostus"));
  Luettelotulostus->SetShortCut(::ShortCut(VK_F2, {}));
  Tulostuseditori = item(TulostusMenu, "Tulostuseditori", QStringLiteral("Tulostuseditori"));
  Tulostuseditori->SetShortCut(::ShortCut(VK_F5, {}));
  item(TulostusMenu, "N1", QStringLiteral("-"));
  TulEditTulosta = item(TulostusMenu, "TulEditTulosta", QStringLiteral("Tulosta..."));
  ViimeisimmatMnu = item(TulostusMenu, "ViimeisimmatMnu", QStringLiteral("Viimeisimmät tulosteet"));
  ViimeisimmatMnu->SetVisible(false);
  Koosteet = item(Toiminnot, "Koosteet", QStringLiteral("Koosteet"));
  Jakaumat = item(Koosteet, "Jakaumat", QStringLiteral("Jakaumat"));
  item(Toiminnot, "N3", QStringLiteral("-"));
  Sulje = item(Toiminnot, "Sulje", QStringLiteral("Sulje"));
  Sulje->OnClick = [this](TObject*) { Close(); };
  Lisatoiminnot = item(juuri, "Lisatoiminnot", QStringLiteral("Lisätoiminnot"));
  ListToClip = item(Lisatoiminnot, "ListToClip", QStringLiteral("Kopioi luettelo leikekirjaan"));
  SendEmail = item(Lisatoiminnot, "SendEmail", QStringLiteral("Lähetä sähköpostia"));
  SendSMS = item(Lisatoiminnot, "SendSMS", QStringLiteral("Lähetä tekstiviestejä"));
  item(Lisatoiminnot, "N4", QStringLiteral("-"));
  // The third top item, number 2 counting from 0. FormCreate adds the release of a locked card to
  // the item at that place, so a new top item before this one would send it to the wrong menu.
  YllapitoMenu = item(juuri, "YllapitoMenu", QStringLiteral("Ylläpito"));
  KenttaEdit = item(YllapitoMenu, "KenttaEdit", QStringLiteral("Kenttäeditori"));
  Kayttajaluettelo = item(YllapitoMenu, "Kayttajaluettelo", QStringLiteral("Käyttäjäluettelo"));
  RollBackMenu = item(YllapitoMenu, "RollBackMenu", QStringLiteral("Rekisteriin tehdyt muutokset"));
  RollBackMenu->SetEnabled(false);
  MnuLuoSkeema = item(YllapitoMenu, "MnuLuoSkeema", QStringLiteral("Luo skeema"));
  // Hidden until FormShow has seen which register the window shows and what the server allows.
  MnuLuoSkeema->SetVisible(false);
  MnuSkeemaSuomi = item(MnuLuoSkeema, "MnuSkeemaSuomi", QStringLiteral("Suomi"));
  MnuSkeemaRuotsi = item(MnuLuoSkeema, "MnuSkeemaRuotsi", QStringLiteral("Ruotsi"));
  MnuSkeemaEnglanti = item(MnuLuoSkeema, "MnuSkeemaEnglanti", QStringLiteral("Englanti"));
  EtsiMnu = item(juuri, "EtsiMnu", QStringLiteral("Etsi"));
  EtsiNimiMnu = item(EtsiMnu, "EtsiNimiMnu", QStringLiteral("Etsi nimellä"));
  EtsiNimiMnu->SetShortCut(::ShortCut('F', {ssCtrl}));
  EtsiNimiMnu->OnClick = [this](TObject* s) { EtsiNimiMnuClick(s); };
  EtsiSeurMnu = item(EtsiMnu, "EtsiSeurMnu", QStringLiteral("Etsi seuraava"));
  EtsiSeurMnu->SetShortCut(::ShortCut('N', {ssCtrl}));
  EtsiSeurMnu->SetEnabled(false);
  EtsiSeurMnu->OnClick = [this](TObject* s) { EtsiNimiMnuClick(s); };
  IkkunaMnu = item(juuri, "IkkunaMnu", QStringLiteral("Ikkunat"));
  // Opening the menu runs this, so the list of windows can be brought up to date just before it is
  // seen.
  IkkunaMnu->OnClick = [this](TObject* s) { MainIkkunaMnuClick(s); };
  UusiIkkunaMnu = item(IkkunaMnu, "UusiIkkunaMnu", QStringLiteral("Uusi Ikkuna"));
  item(IkkunaMnu, "N5", QStringLiteral("-"));
  OhjeMnu = item(juuri, "OhjeMnu", QStringLiteral("Ohje"));
  OhjeWwwMnu = item(OhjeMnu, "OhjeWwwMnu", QStringLiteral("Orvexn www-sivut"));
  // The tags 1 to 3 tell the help items apart, since KytkeHautJaTulostus connects them to one
  // handler.
  OhjeWwwMnu->SetTag(1);
  OhjeVideotMnu = item(OhjeMnu, "OhjeVideotMnu", QStringLiteral("Ohjevideot"));
  OhjeVideotMnu->SetTag(2);
  item(OhjeMnu, "N7", QStringLiteral("-"));
  OhjeCommunityMnu = item(OhjeMnu, "OhjeCommunityMnu", QStringLiteral("Orvex Community"));
  OhjeCommunityMnu->SetTag(3);
  item(OhjeMnu, "N6", QStringLiteral("-"));
  VersiotiedotMnu = item(OhjeMnu, "VersiotiedotMnu", QStringLiteral("Versiotiedot..."));
  SetMenu(MainMenu1);
}

// The context menu of the name list and the card-number panel.
void TCustomRekRuutu::LuoPopupMenu() {
  FPopupMenu = new TPopupMenu(this);
  FPopupMenu->SetName(QStringLiteral("RekRuutuPopup"));
  TMenuItem* juuri = FPopupMenu->Items();
  // A row with number 0 takes its text as given, which serves the separators and the empty row.
  // The others ask for the numbered text and have the Finnish one as the fallback.
  auto rivi = [this, juuri](int32_t Nro, const QString& Oletus, int Tag) {
    auto* m = new TMenuItem(this);
    m->SetCaption(Nro > 0 ? LocText(Nro, Oletus) : Oletus);
    m->SetTag(Tag);
    juuri->Add(m);
    return m;
  };
  // The order of these eight rows is fixed: KytkeHautJaTulostus connects them by place and does
  // nothing if there are fewer. The tags 1 and 2 tell the whole list from the selected rows in
  // their common handler.
  rivi(5148, QStringLiteral("Kopioi luettelo leikepöydälle"), 1);
  rivi(3277, QStringLiteral("Kopioi valitut leikepöydälle"), 2);
  rivi(0, QStringLiteral("-"), 0);
  rivi(23, QStringLiteral("Valitse kaikki"), 0)->SetShortCut(::ShortCut('A', {ssCtrl}));
  rivi(0, QStringLiteral("-"), 0);
  rivi(20, QStringLiteral("Tulosta"), 3);
  rivi(0, QStringLiteral("-"), 0);
  // The last row has no text here, but it counts towards the eight.
  rivi(0, QString(), 0);
  // Both parts share one menu, so its rows work the same from the list and from the number panel.
  NimiListaBox->SetPopupMenu(FPopupMenu);
  KorttiNumCaption->SetPopupMenu(FPopupMenu);
}

// Builds the window in an order that matters: first the parts and the menus, then the font and
// sizes that measure them, then the card editor, and last the connections and tabs. The window's
// own events are connected at the end, when everything they use exists.
void TCustomRekRuutu::FormCreate() {
  LuoOsat();
  LuoMenut();
  // 1. The program-wide font; the rows are as high as a "0". The rows are
  // drawn below the room that the accents of capitals take above the
  // face's line (Tahoma's line is that much lower here than the designed
  // one), so the row has that room too: else descenders ("J", "p") go.
  ApplyDefaultFont(this);
  TBitmap mitta;
  // Measured with the form's font after the program-wide one is in force; measuring earlier would
  // give the height of the font set in LuoOsat. The lists are drawn by the program, so their row
  // height has to be set by hand.
  mitta.Canvas()->Font()->Assign(*Font());
  const int rivi = std::max(1, mitta.Canvas()->TextHeight(QStringLiteral("0")) + AccentRoom(*Font()));
  NimiListaBox->SetItemHeight(rivi);
  HakuLista->SetItemHeight(rivi);
  // 2. The register-window default size and place.
  const TIkkunaOletukset o = IkkunaOletukset();
  // The values are in 96 dpi units, so the default 1024 becomes 1536 at 150 percent.
  SetWidth(S(o.Leveys));
  SetHeight(S(o.Korkeus));
  if (o.Paikka == fpMain)
    SetPosition(poMainFormCenter);
  else if (o.Paikka == fpDesktop)
    SetPosition(poDesktopCenter);
  else
    SetPosition(poDefaultPosOnly);
  // 3. The splitter beside the list panel.
  FListaSplitter = AddSplitter(this, ListaPaneeli);
  // The list panel cannot be dragged narrower than it was designed. The limit is at least 1, even
  // if the panel has no width.
  FListaSplitter->SetMinSize(std::max(1, ListaPaneeli->Width()));
  FListaSplitter->SetWidth(S(5));
  // Moving the splitter changes the width of the panel alone, so the parts inside it and the
  // editor beside it are laid out again here.
  FListaSplitter->OnMoved = [this](TObject*) { AsetteleLista(); };
  // 4.
  PromptOnSave = -1;
  PromptOnVakriSave = -1;
  FReadOnly = false;
  // 5. The card editor on the left.
  auto* edit = new TRekisteriHenkEdit(this);
  edit->SetName(QStringLiteral("HenkEdit"));
  edit->SetParent(this);
  // The editor is told its window before it is placed or used.
  edit->SetRekRuutu(this);
  edit->SetBounds(S(3), S(3), ListaPaneeli->Left() - S(8), S(250));
  FHenkEdit = edit;
  // The designed width is also the panel's own lower limit. AsetteleLista lifts it when the window
  // becomes too narrow for both the panel and the editor.
  ListaPaneeli->Constraints().SetMinWidth(ListaPaneeli->Width());
  // 6. The administrator's release of a locked card.
  if (o.Admin) {
    auto* m = new TMenuItem(this);
    m->SetName(QStringLiteral("VapautaLukittuKortti"));
    m->SetCaption(QStringLiteral("Vapauta lukittu kortti..."));
    m->OnClick = [this](TObject* Sender) { VapautaLukittuKorttiClick(Sender); };
    // Place 2 is the maintenance menu, as LuoMenut builds the top items.
    MainMenu1->Items()->Items(2)->Add(m);
  }
  KytkeHakuJaTallennus();
  // 7. The list's context menu.
  LuoPopupMenu();
  // Must come after LuoPopupMenu, whose rows it connects, and after LuoOsat and LuoMenut, whose
  // buttons and items it uses.
  KytkeHautJaTulostus();
  // 8. The editor's pages from the keyboard.
  FirstTabAct->SetShortCut(::ShortCut(VK_UP, {ssCtrl}));
  PreviousTabAct->SetShortCut(::ShortCut(VK_LEFT, {ssCtrl}));
  NextTabAct->SetShortCut(::ShortCut(VK_RIGHT, {ssCtrl}));
  LastTabAct->SetShortCut(::ShortCut(VK_DOWN, {ssCtrl}));
  // 9. The tabs.
  LuetteloTab->Tabs()->Clear();
  // The window starts with two tabs: names first, saved searches last. CreateAutomaattiHaut puts
  // the browse tabs between them, and the list code counts on these two ends.
  LuetteloTab->Tabs()->Add(LocText(6021, QStringLiteral("Luettelo")));
  LuetteloTab->Tabs()->Add(LocText(54, QStringLiteral("Valmiit haut")));
  LuetteloTab->SetTabIndex(0);
  // 10.-11.
  FViewDidLoad = false;
  // From here on the numbered texts replace the captions that LuoMenut gave. The items not named
  // here get theirs in FormShow.
  IkkunaMnu->SetCaption(LocText(7757, QStringLiteral("Ikkunat")));
  UusiIkkunaMnu->SetCaption(LocText(3742, QStringLiteral("Uusi ikkuna")));
  UusiIkkunaMnu->OnClick = [this](TObject* s) { IkkunaMnuItemClick(s); };
  OhjeMnu->SetCaption(LocText(5821, QStringLiteral("Ohje")));
  OhjeWwwMnu->SetCaption(LocText(5734, QStringLiteral("Orvexn www-sivut")));
  OhjeCommunityMnu->SetCaption(LocText(23920, QStringLiteral("Orvex Community")));
  OhjeVideotMnu->SetCaption(LocText(12288, QStringLiteral("Ohjevideot")));
  VersiotiedotMnu->SetCaption(LocText(5675, QStringLiteral("Versiotiedot")) + QStringLiteral("..."));
  // 13. Help only for the administrator.
  OhjeMnu->SetVisible(o.Admin);
  // 15.
  FPopupForms.clear();
  FForceClose = false;

  OnShow = [this](TObject*) { FormShow(); };
  OnCloseQuery = [this](TObject* s, bool& CanClose) { FormCloseQuery(s, CanClose); };
  OnClose = [this](TObject* s, TCloseAction& Action) { FormClose(s, Action); };
  OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState v) { FormKeyDown(s, k, v); };
  OnDropFiles = [this](TObject*, const QStringList& Tiedostot) { WMDropFiles(Tiedostot); };
}

void TCustomRekRuutu::FormKeyDown(TObject*, TVirtualKey&, TShiftState) {}

// The highlight of several selected rows is painted only between moves.
void TCustomRekRuutu::NimiListaKeyDown(TObject*, TVirtualKey&, TShiftState) {
  if (NimiListaBox) NimiListaBox->SetHighlightIndex(false);
}

void TCustomRekRuutu::NimiListaKeyUp(TObject*, TVirtualKey&, TShiftState) {
  // The highlight returns only when more than one row is selected. The mouse handlers below do the
  // same, so both ways of selecting look alike.
  if (NimiListaBox) NimiListaBox->SetHighlightIndex(NimiListaBox->SelCount() > 1);
}

void TCustomRekRuutu::NimiListaMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  if (NimiListaBox) NimiListaBox->SetHighlightIndex(false);
}

void TCustomRekRuutu::NimiListaMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  if (NimiListaBox) NimiListaBox->SetHighlightIndex(NimiListaBox->SelCount() > 1);
}

// Looks among the components that this window owns for a form of exactly the given class, and
// returns the first one or null. The window keeps the ownership, so the caller must not delete the
// form.
TCustomForm* TCustomRekRuutu::PidettyLuokka(const char* Luokka) const {
  const QString nimi = QString::fromLatin1(Luokka);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* f = dynamic_cast<TCustomForm*>(Components(i)); f && f->ClassName() == nimi) return f;
  return nullptr;
}

void TCustomRekRuutu::FormShow() {
  // 1.-4. The numbered texts.
  AakkostusMaar->SetCaption(LocText(5154, QStringLiteral("Luettelojärjestys")));
  Pikahaku->SetCaption(LocText(5153, QStringLiteral("Pikahaku")));
  Hae->SetCaption(LocText(14, QStringLiteral("Hae")));
  Toiminnot->SetCaption(LocText(12, QStringLiteral("Toiminnot")));
  Uusi->SetCaption(LocText(5152, QStringLiteral("Uusi rekisterikortti")));
  TulostusMenu->SetCaption(LocText(247, QStringLiteral("Tulostus")));
  Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Luettelotulostus->SetCaption(LocText(5786, QStringLiteral("Luettelotulostus")));
  TulEditTulosta->SetCaption(LocText(5151, QStringLiteral("Tulosta...")));
  ViimeisimmatMnu->SetCaption(LocText(5112, QStringLiteral("Viimeisimmät tulosteet")));
  Tulostuseditori->SetCaption(LocText(5150, QStringLiteral("Tulostuseditori")));
  Lisatoiminnot->SetCaption(LocText(97, QStringLiteral("Lisätoiminnot")));
  YllapitoMenu->SetCaption(LocText(5149, QStringLiteral("Ylläpito")));
  KenttaEdit->SetCaption(LocText(5890, QStringLiteral("Kenttäeditori")));
  ListToClip->SetCaption(LocText(5148, QStringLiteral("Kopioi luettelo leikepöydälle")));
  Koosteet->SetCaption(LocText(5143, QStringLiteral("Koosteet")));
  Jakaumat->SetCaption(LocText(229, QStringLiteral("Jakaumat")));
  Poista->SetCaption(LocText(5142, QStringLiteral("Poista rekisterikortti")));
  Kayttajaluettelo->SetCaption(LocText(5733, QStringLiteral("Käyttäjäluettelo")));
  RollBackMenu->SetCaption(LocText(5137, QStringLiteral("Rekisteriin tehdyt muutokset")));
  SendEmail->SetCaption(LocText(5136, QStringLiteral("Lähetä sähköpostia...")));
  SendSMS->SetCaption(LocText(5127, QStringLiteral("Lähetä tekstiviestejä...")));
  CloneKortti->SetCaption(LocText(5135, QStringLiteral("Kopioi rekisterikortti")));
  MyosArk->SetCaption(LocText(5134, QStringLiteral("Myös arkisto")));
  VainArk->SetCaption(LocText(5133, QStringLiteral("Vain arkisto")));
  EtsiMnu->SetCaption(LocText(37, QStringLiteral("Etsi")));
  EtsiNimiMnu->SetCaption(LocText(5879, QStringLiteral("Etsi kenttä...")));
  EtsiSeurMnu->SetCaption(LocText(63, QStringLiteral("Etsi seuraava")));
  SaveMnu->SetCaption(LocText(5124, QStringLiteral("Tallenna rekisterikortti")));
  RefreshImg->SetHint(LocText(9052, QStringLiteral("Hae uudelleen")));
  // 5. The editor's active page, before the list takes the focus.
  if (FHenkEdit && FHenkEdit->FindActivePage())
    if (TScrollBox* sivu = FHenkEdit->ActiveScrollBox(); sivu && sivu->CanFocus()) sivu->SetFocus();
  // 6. Tab 0 and the name list.
  LuetteloTabChange(nullptr);
  // On the first showing LuetteloTabChange leaves the focus alone because the flag below is still
  // down, so the name list takes it here.
  if (NimiListaBox->CanFocus()) NimiListaBox->SetFocus();
  // From now on LuetteloTabChange moves the focus to the list of the chosen tab.
  FViewDidLoad = true;
  // 7.
  SeuraavaEdellinenPaneeli->SetTop(HakuNimi->Top());
  RefreshImg->SetTop(HakuNimi->Top() + S(2));
  // 8. The browse hints of the student and teacher registers.
  const QString rek = FRekisteri ? FRekisteri->RekNimi() : QString();
  // Stays empty for the other registers, whose browse buttons then start without a hint.
  QString selaus;
  if (rek.compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0)
    selaus = LocText(6813, QStringLiteral("Selaa luokkia"));
  else if (rek.compare(QLatin1String("PkHenk"), Qt::CaseInsensitive) == 0)
    selaus = LocText(6814, QStringLiteral("Selaa opettajia"));
  for (TButton* b : {EdellinenKortti, SeuraavaKortti}) {
    b->SetHint(selaus);
    b->SetShowHint(true);
  }
  FInitialSelausHint = selaus;
  // SelaaAutomaattiHakua puts this text before the name of the neighbouring card, so the button's
  // hint tells both what is browsed and where it leads.
  FSelausHint = selaus;
  // 9. The schema items only for the one register on a server that allows it
  // (register names are kept in upper case).
  TVuDerovuTalk* talk = SelkarTalk();
  // The session is tested first, so the server's facts are not asked for without one. All three
  // conditions must hold for the schema menu to be seen.
  const bool skeema = talk && ServerFacts().SrvFeatureBit0 &&
                      rek.compare(QLatin1String("zuzareziviza"), Qt::CaseInsensitive) == 0;
  MnuLuoSkeema->SetVisible(skeema);
  MnuLuoSkeema->SetCaption(LocText(11578, QStringLiteral("Luo skeema")));
  MnuSkeemaSuomi->SetCaption(LocText(600, QStringLiteral("Suomi")));
  MnuSkeemaRuotsi->SetCaption(LocText(599, QStringLiteral("Ruotsi")));
  MnuSkeemaEnglanti->SetCaption(LocText(598, QStringLiteral("Englanti")));
  LueViimeisimmatTulosteet();
  FNaytetty = true;
  // The layout is run last because the captions have changed. The order link is placed by its own
  // width, which depends on its text.
  FormResize();
}

// The full text is kept in the field and shown as the hint, while the label may show a shortened
// form of it.
void TCustomRekRuutu::SetRekRuutuCaption(const QString& Value) {
  FRekRuutuCaption = Value;
  if (!RekRuutuCaptionLbl) return;
  RekRuutuCaptionLbl->SetHint(Value);
  SovitaRekRuutuCaption();
}

void TCustomRekRuutu::SovitaRekRuutuCaption() {
  if (!RekRuutuCaptionLbl) return;
  // Measured with the label's own font, which may differ from the form's. The shortening always
  // starts from the full text, so letters that were cut come back when the panel is widened.
  TBitmap mitta;
  mitta.Canvas()->Font()->Assign(*RekRuutuCaptionLbl->Font());
  RekRuutuCaptionLbl->SetCaption(
      EllipsisText(mitta.Canvas(), FRekRuutuCaption, RekRuutuCaptionLbl->Width(), true, 1));
}

// Connects the editor to the window and fills it. Returns null when there is no editor, which a
// caller must allow for.
THenkEdit* TCustomRekRuutu::InitHenkEdit() {
  if (!FHenkEdit) return nullptr;
  FHenkEdit->OnKenttaChange = [this](TObject* Sender, bool Changed) { HenkEditChange(Sender, Changed); };
  FHenkEdit->OnHeightChange = [this](TObject* Sender) { HenkEditHeightChange(Sender); };
  // The register is given before the fields are shown, because it tells the editor which fields
  // there are.
  if (FRekisteri) FHenkEdit->SetKanta(FRekisteri->Kanta());
  FHenkEdit->ShowFields();
  return FHenkEdit;
}

void TCustomRekRuutu::HenkEditChange(TObject* Sender, bool) {
  // The flag that comes with the event is not used; the state is asked anew. A change in the
  // register's special controls counts as much as one in the editor, so undoing a change in one
  // does not disable saving while the other is still changed.
  const bool muutettu = (FRekisteri && FRekisteri->CheckSpecialMuutettu()) || (FHenkEdit && FHenkEdit->IsChanged());
  if (Save) Save->SetEnabled(muutettu);
  if (SaveMnu) SaveMnu->SetEnabled(muutettu);
  if (FRekisteri) FRekisteri->KorttiChanged(Sender, muutettu);
  // Each change starts the count from zero again.
  FChangeAjastin = 0;
}

void TCustomRekRuutu::HenkEditHeightChange(TObject*) {
  // Only the user's own height is kept: an editor of dynamic height fits
  // itself to its fields, and the window's layout sets it too.
  if (!FHenkEdit || !FRekisteri || !Hae || FAsettelee || FHenkEdit->DynHeight()) return;
  const int pohja = Hae->Top() + Hae->Height();
  // The height is stored as a percentage of the space down to the bottom of the search button: an
  // editor of 350 where that bottom is at 700 gives 50. The test also keeps the division from
  // being by zero.
  if (pohja > 0) FRekisteri->SetHenkEditHeight(FHenkEdit->Height() * 100 / pohja);
  FRekisteri->ResizeSpecialControls();
}

void TCustomRekRuutu::ShowRekisteriInfo(bool Value) {
  // Nothing is done when the panel is already as asked, which saves a needless layout.
  if (!RekInfoPnl || RekInfoPnl->Visible() == Value) return;
  RekInfoPnl->SetVisible(Value);
  FormResize();
}

void TCustomRekRuutu::Resize() {
  TForm::Resize();
  FormResize();
}

void TCustomRekRuutu::DoShow() { TForm::DoShow(); }

void TCustomRekRuutu::FormResize() {
  // Resizing can reach this method before the window is shown or its controller is set, and also
  // while a layout is going on. In those cases it does nothing, and FormShow runs the layout when
  // the window is ready.
  if (Application->Terminated() || !Showing() || !FRekisteri || !FHenkEdit || !ListaPaneeli || FAsettelee) return;
  // While the flag is up, the height set here is not taken for the user's own:
  // HenkEditHeightChange returns at once and the stored height is kept.
  FAsettelee = true;
  FHenkEdit->SetWidth(std::max(0, ListaPaneeli->Left() - S(8)));
  FHenkEdit->SetTop(RekInfoPnl->Visible() ? RekInfoPnl->Top() + RekInfoPnl->Height() + S(2) : S(3));
  const int32_t h = FRekisteri->HenkEditHeight();
  // The stored height is either pixels or a percentage of the space between the editor's top and
  // the bottom of the search button. With that bottom at 696, the top at 3 and 50 percent, the
  // height is 693 * 50 / 100 = 346.
  if (FRekisteri->HenkEditHeightInPix())
    FHenkEdit->SetHeight(std::max(0, h));
  else
    FHenkEdit->SetHeight(std::max(0, (Hae->Top() + Hae->Height() - FHenkEdit->Top()) * h / 100));
  // An editor of dynamic height fits itself to its card's fields.
  if (FHenkEdit->DynHeight()) FHenkEdit->SovitaKorkeus();
  // Lowered before AsetteleLista, which would otherwise return without doing anything.
  FAsettelee = false;
  AsetteleLista();
  RepositionIlmo(this);
}

void TCustomRekRuutu::AsetteleLista() {
  if (!ListaPaneeli || FAsettelee) return;
  FAsettelee = true;
  // Keeps 250 of the window's width for the editor side. In a window 450 wide a panel of 225 is
  // cut to 200. Its lower limit must be lifted first, as it would hold the panel at its old width.
  if (Width() - 250 < ListaPaneeli->Width()) {
    ListaPaneeli->Constraints().SetMinWidth(0);
    ListaPaneeli->SetWidth(std::max(0, Width() - 250));
  }
  if (FHenkEdit) FHenkEdit->SetWidth(std::max(0, ListaPaneeli->Left() - S(8)));
  RekInfoPnl->SetWidth((FHenkEdit ? FHenkEdit->Width() : 0) + S(7));
  NimiListaBox->SetHeight(std::max(0, LuetteloTab->Height() - S(65)));
  HakuLista->SetHeight(std::max(0, LuetteloTab->Height() - S(55)));
  // Placed by the height of the whole list. AsetteleHakuTyyppi may shorten the list later, so this
  // must be done before it is called.
  MyosArk->SetTop(HakuLista->Top() + HakuLista->Height() + S(6));
  VainArk->SetTop(MyosArk->Top());
  NimiListaBox->SetWidth(std::max(0, LuetteloTab->Width() - S(8)));
  HakuLista->SetWidth(NimiListaBox->Width());
  HakuNimi->SetTop(NimiListaBox->Top() + NimiListaBox->Height() + S(2));
  // The search's name gets the width left over by the refresh picture and the browse buttons, and
  // never less than zero. The picture is then placed right after it.
  HakuNimi->SetWidth(
      std::max(0, NimiListaBox->Width() - SeuraavaEdellinenPaneeli->Width() - RefreshImg->Width() - S(5)));
  RefreshImg->SetLeft(HakuNimi->Left() + HakuNimi->Width() + S(2));
  RefreshImg->SetTop(HakuNimi->Top() + S(2));
  SeuraavaEdellinenPaneeli->SetLeft(NimiListaBox->Left() + NimiListaBox->Width() - SeuraavaEdellinenPaneeli->Width());
  HakuLkm->SetTop(HakuNimi->Top() + HakuNimi->Height() + S(6));
  AakkostusMaar->SetTop(HakuLkm->Top());
  // Aligned to the right by the label's own width, so a longer text starts further to the left.
  AakkostusMaar->SetLeft(NimiListaBox->Width() - AakkostusMaar->Width());
  SeuraavaEdellinenPaneeli->SetTop(HakuNimi->Top());
  // Run after the list has its full height, from which it takes the room for the type box if the
  // box is shown.
  AsetteleHakuTyyppi();
  SovitaRekRuutuCaption();
  FAsettelee = false;
  // The special controls are placed after the flag is lowered, so a layout that they ask for is
  // not refused.
  if (FRekisteri) FRekisteri->ResizeSpecialControls();
}

// The window only keeps a pointer and does not own the form. A form must be taken out with
// RemovePopupForm before it is deleted, or the list would point to nothing.
void TCustomRekRuutu::AddPopupForm(TCustomForm* Form) {
  if (Form) FPopupForms.push_back(Form);
}

void TCustomRekRuutu::RemovePopupForm(TCustomForm* Form) {
  // A form that is not in the list is passed over. One call removes one entry, so a form added
  // twice must be removed twice.
  auto i = std::find(FPopupForms.begin(), FPopupForms.end(), Form);
  if (i != FPopupForms.end()) FPopupForms.erase(i);
}

void TCustomRekRuutu::WMDropFiles(const QStringList& Tiedostot) {
  // Files dropped on a window without a controller are ignored.
  if (!FRekisteri) return;
  // Each name as the original's buffer of 255 characters holds it.
  for (const QString& t : Tiedostot) FRekisteri->DropFile(t.left(255));
}

// A forced close and a window without a controller go through without asking. The tests run from
// left to right, so the subwindows are asked only when neither holds.
void TCustomRekRuutu::FormCloseQuery(TObject*, bool& CanClose) {
  // The report editor and the list-report window keep their unsaved
  // definitions unless the user lets them go.
  CanClose = FForceClose || !FRekisteri ||
             RekRuutuPalvelut().AliIkkunaTapahtuma(*FRekisteri, TRekAliTapahtuma::Sulkeminen);
}

void TCustomRekRuutu::FormClose(TObject*, TCloseAction& Action) {
  // The user is asked only if a card is open, something has changed and the close is not forced.
  // SaveMuutokset is the last test, so it does not run in the other cases; its answer 0 means that
  // the closing is called off.
  if (!FForceClose && FHenkEdit && FHenkEdit->Index() != 0 && Save && Save->Enabled() && SaveMuutokset(true) == 0) {
    // The window stays open, and nothing below has been touched yet.
    Action = caNone;
    return;
  }
  for (TMenuItem* m : FIkkunaItems) delete m;
  // Cleared after the items are deleted, because the destructor goes through the same list and
  // would delete them again.
  FIkkunaItems.clear();
  if (TTulostusValintaForm* t = TulostusValintaForm(); t && t->Lista) t->Lista->Clear();
  // The controller goes with the window it made; a window made by its
  // caller is only hidden.
  TRekRuutu* r = FRekisteri;
  if (r && r->FForm == this && r->OmaIkkuna()) {
    // The field is cleared before the controller is deleted. The destructor, which runs later
    // because of caFree, then finds no controller and does not delete it a second time.
    FRekisteri = nullptr;
    r->IkkunaSulkeutuu();
    delete r;
    Action = caFree;
  }
}
