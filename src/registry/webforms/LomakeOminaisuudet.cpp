/*
 * Builds the settings dialog of one form item in code and turns its stored values into controls
 * and back. A caller fills it through the setters, shows it modally and reads the getters
 * afterwards. Radio buttons pass through two guards, a mouse flag and a counter, so that only the
 * user's own choice opens a search dialog. Conditions, the compared field and a search-line value
 * are chosen in one shared search dialog, while the link view and the defaults open dialogs of
 * their own. Showing the form folds hidden groups away and fills in the selection list part, so
 * the setters have to run before that.
 */
#include "registry/webforms/LomakeOminaisuudet.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsLookup.h"
#include "platform/ActnList.h"
#include "platform/Format.h"
#include "platform/Menus.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "registry/webforms/LomakeLuokat.h"

namespace {

// Literal coordinates go through this once. Sizes read back from a control, such as Height(), are
// already scaled and must not go through it again.
int S(int Arvo) { return ScaleByDpi(Arvo); }

// The parent is also the owner, so it frees the control and callers hold plain pointers. The
// coordinates are unscaled.
template <class T>
T* OmLuo(TWinControl* Parent, int Left, int Top, int Width, int Height) {
  auto* c = new T(Parent);
  c->SetParent(Parent);
  c->SetBounds(S(Left), S(Top), S(Width), S(Height));
  return c;
}

// The panels that show a value and are clicked to change it (conditions,
// compared field, link view, default) are panels, no tab stops: their
// dialogs open by the mouse only.
TPanel* OmEhtoPaneeli(TWinControl* Parent, int Left, int Top, int Width, int Tag) {
  auto* p = OmLuo<TPanel>(Parent, Left, Top, Width, 21);
  // With the parent's background on, a themed panel could ignore the white set next.
  p->SetParentBackground(false);
  p->SetColor(clWhite);
  p->SetBevelInner(bvRaised);
  p->SetBevelOuter(bvLowered);
  p->SetAlignment(taLeftJustify);
  p->SetShowHint(true);
  // On the three condition panels the tag is the group's number plus one and picks the condition
  // to edit. The other panels have handlers that do not read it.
  p->SetTag(Tag);
  return p;
}

// A number typed into an edit; Oletus when it is none.
int32_t OmLuku(const TEdit* E, int32_t Oletus) {
  // An empty edit, stray letters and a number too large for an int all leave ok false, so each
  // gives Oletus. Spaces around the number are accepted.
  bool ok = false;
  const int32_t n = E->Text().trimmed().toInt(&ok);
  return ok ? n : Oletus;
}

// A readable text shown on a panel: "&" would underline what follows.
QString OmNaytettava(const QString& S) {
  // Works on a copy: "A&B" becomes "A&&B" for the caption, while callers put the unescaped text in
  // the hint.
  QString t = S;
  t.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return t;
}

// Without a register the name is empty. Without a client register list, or with a language number
// of 0 or less, language 1 is used.
QString OmKantaNimi(TKanta* K) {
  TClientKannat* kannat = ClientKannat();
  return K ? K->LokalisoituRekisteriNimi(kannat && kannat->Kieli() > 0 ? kannat->Kieli() : 1) : QString();
}

// Tells a quoted constant from a search line. An empty value counts as a constant, so the dialog
// falls back to "Vakio" for it. A single quote character is too short to be one; a pair of quotes
// is a constant with no content.
bool IsVakio(const QString& S) {
  return S.isEmpty() || (S.size() >= 2 && S.startsWith(QLatin1Char('"')) && S.endsWith(QLatin1Char('"')));
}

}  // namespace

// Creates the controls at their full layout, with the rarely needed groups, tabs and rows hidden.
// The setters and Show methods called later reveal what the item needs, and FormShow closes the
// gaps.
TLomakeFieldProperties::TLomakeFieldProperties(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsSizeable);
  SetCaption(QStringLiteral("Ominaisuudet"));
  SetClientWidth(S(405));
  SetClientHeight(S(663));
  // The flag is cleared before the action, because the action may open a modal dialog, and a
  // keyboard choice made after it must not be taken for a mouse click.
  const auto hiiri = [this](TControl* C) {
    C->OnMouseUp = [this](TObject* Sd, TMouseButton, TShiftState, int, int) {
      FHiiriAlhaalla = false;
      LukuSallittuMouseUp(Sd);
    };
  };
  // The tag's size gives the group and its sign the action. A negative tag only selects; a
  // positive one also asks for a condition. So -2 is "allowed" or "forbidden" in the second group,
  // and 2 is its conditional choice.
  const auto radio = [&](TWinControl* P, int Top, int Tag) {
    auto* r = OmLuo<TRadioButton>(P, 10, Top, 370, 17);
    r->SetTag(Tag);
    hiiri(r);
    Nappaimistolla(r, [this](TObject* Sd) { EhtoRadioValittu(Sd); });
    return r;
  };
  LukuFrame = OmLuo<TGroupBox>(this, 8, 4, 389, 78);
  LukuSallittu = radio(LukuFrame, 16, -1);
  LukuEhdollinen = radio(LukuFrame, 34, 1);
  LukuEhto = OmEhtoPaneeli(LukuFrame, 26, 52, 354, 1);
  hiiri(LukuEhto);
  // Shown by SetEhtoRadios once there is a condition text to show.
  LukuEhto->SetVisible(false);
  // Checked through Valitse, since a plain SetChecked could run the click handler as if the user
  // had chosen.
  Valitse(LukuSallittu);
  MuutosFrame = OmLuo<TGroupBox>(this, 8, 86, 389, 96);
  MuutosSallittu = radio(MuutosFrame, 16, -2);
  MuutosKielletty = radio(MuutosFrame, 34, -2);
  MuutosEhdollinen = radio(MuutosFrame, 52, 2);
  MuutosEhto = OmEhtoPaneeli(MuutosFrame, 26, 70, 354, 2);
  hiiri(MuutosEhto);
  MuutosEhto->SetVisible(false);
  Valitse(MuutosSallittu);
  ToimeenpanoFrame = OmLuo<TGroupBox>(this, 8, 186, 389, 96);
  ToimeenpanoAina = radio(ToimeenpanoFrame, 16, -3);
  ToimeenpanoEiKoskaan = radio(ToimeenpanoFrame, 34, -3);
  ToimeenpanoEhdollisesti = radio(ToimeenpanoFrame, 52, 3);
  ToimeenpanoEhtoPnl = OmEhtoPaneeli(ToimeenpanoFrame, 26, 70, 354, 3);
  hiiri(ToimeenpanoEhtoPnl);
  ToimeenpanoEhtoPnl->SetVisible(false);
  Valitse(ToimeenpanoAina);

  ValintaFrame = OmLuo<TGroupBox>(this, 8, 286, 389, 150);
  ValintaFrame->SetVisible(false);
  KenttaLbl = OmLuo<TLabel>(ValintaFrame, 10, 18, 60, 15);
  ValintaKentta = OmEhtoPaneeli(ValintaFrame, 70, 16, 240, 1);
  // Replaces the group handlers used by the panels above: this panel chooses the compared field
  // and ignores its tag.
  ValintaKentta->OnMouseUp = [this](TObject* Sd, TMouseButton, TShiftState, int, int) { ValintaKenttaMouseUp(Sd); };
  OperCombo = OmLuo<TComboBox>(ValintaFrame, 316, 16, 62, 21);
  // Editable: a stored operator outside the list is shown and kept, and
  // another one can be typed.
  OperCombo->SetStyle(csDropDown);
  for (const char* o : {"=", "<>", "<", ">"}) OperCombo->Items()->Add(QString::fromLatin1(o));
  OperCombo->SetText(QStringLiteral("="));
  // The combo's enabled state also serves as data: disabled means that no compared field is set.
  // FilterOper and UpdateValintaEnabled both read it that way.
  OperCombo->SetEnabled(false);
  EhtoGrp = OmLuo<TGroupBox>(ValintaFrame, 10, 42, 368, 62);
  EhtoKentta = OmLuo<TEdit>(EhtoGrp, 8, 16, 352, 21);
  EhtoKentta->SetReadOnly(true);
  EhtoKentta->SetShowHint(true);
  // Under "Haku" the edit only displays the chosen line, so a click on it opens the same search
  // dialog as the radio does. Under "Vakio" the click just places the cursor.
  EhtoKentta->OnClick = [this](TObject*) {
    if (!HakuRad->Checked() || !HakuRad->Enabled()) return;
    HakuRad->SetFocus();
    HakuRadMouseUp(HakuRad);
  };
  EhtoKentta->OnExit = [this](TObject* Sd) { EhtoKenttaExit(Sd); };
  VakioRad = OmLuo<TRadioButton>(EhtoGrp, 8, 40, 120, 17);
  Valitse(VakioRad);
  VakioRad->SetEnabled(false);
  VakioRad->OnMouseUp = [this](TObject* Sd, TMouseButton, TShiftState, int, int) {
    FHiiriAlhaalla = false;
    VakioRadMouseUp(Sd);
  };
  Nappaimistolla(VakioRad, [this](TObject* Sd) { VakioRadMouseUp(Sd); });
  HakuRad = OmLuo<TRadioButton>(EhtoGrp, 140, 40, 120, 17);
  HakuRad->SetEnabled(false);
  HakuRad->OnMouseUp = [this](TObject* Sd, TMouseButton, TShiftState, int, int) {
    FHiiriAlhaalla = false;
    HakuRadMouseUp(Sd);
  };
  Nappaimistolla(HakuRad, [this](TObject* Sd) { HakuRadMouseUp(Sd); });
  LinkMuotoLbl = OmLuo<TLabel>(ValintaFrame, 10, 112, 90, 15);
  LinkMuotoPnl = OmEhtoPaneeli(ValintaFrame, 100, 110, 278, 1);
  LinkMuotoPnl->OnClick = [this](TObject* Sd) { LinkMuotoPnlClick(Sd); };
  // Lies over the frame's other controls. Whether it is visible decides if FilterValue reads its
  // ticks or the field, operator and value controls. The frame's width and height are already
  // scaled; only the margins are scaled here.
  FValintaFilter = new TNumCheckListBox(ValintaFrame);
  FValintaFilter->SetParent(ValintaFrame);
  FValintaFilter->SetBounds(S(8), S(15), ValintaFrame->Width() - S(16), ValintaFrame->Height() - S(20));
  FValintaFilter->SetVisible(false);

  AsetuksetPCtrl = OmLuo<TPageControl>(this, 8, 442, 389, 182);
  // Anchored on all four sides, the pages take up the growth when the user enlarges the form.
  // FormShow releases the bottom anchor while it shrinks the form.
  AsetuksetPCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  const auto sivu = [this](const char* Nimi) {
    auto* t = new TTabSheet(AsetuksetPCtrl);
    t->SetName(QString::fromLatin1(Nimi));
    t->SetPageControl(AsetuksetPCtrl);
    return t;
  };
  OminaisuudetTab = sivu("OminaisuudetTab");
  PropFrame = new TPanel(OminaisuudetTab);
  PropFrame->SetName(QStringLiteral("PropFrame"));
  PropFrame->SetParent(OminaisuudetTab);
  PropFrame->SetAlign(alClient);
  PropFrame->SetBevelOuter(bvNone);
  // In the VCL a panel's name can become its caption, so the caption is cleared after the name is
  // set.
  PropFrame->SetCaption(QString());
  PropFrame->SetParentColor(true);
  PropFrame->SetParentBackground(true);
  NimiLabel = OmLuo<TLabel>(PropFrame, 8, 8, 120, 15);
  NimiEdit = OmLuo<TEdit>(PropFrame, 130, 5, 240, 21);
  OletusLbl = OmLuo<TLabel>(PropFrame, 8, 34, 120, 15);
  OletusPnl = OmEhtoPaneeli(PropFrame, 130, 31, 240, 1);
  OletusPnl->OnClick = [this](TObject* Sd) { OletusPnlClick(Sd); };
  MerkkijaMaxLbl = OmLuo<TLabel>(PropFrame, 8, 60, 120, 15);
  MerkkijaMaxEdit = OmLuo<TEdit>(PropFrame, 130, 57, 60, 21);
  MerkkijaMaxEdit->SetMaxLength(5);
  MerkkijaMaxLbl->SetVisible(false);
  MerkkijaMaxEdit->SetVisible(false);
  OletusHeti = OmLuo<TCheckBox>(PropFrame, 8, 84, 180, 17);
  OletusHeti->SetShowHint(true);
  PakollinenChk = OmLuo<TCheckBox>(PropFrame, 196, 84, 180, 17);
  OletusPakotaChk = OmLuo<TCheckBox>(PropFrame, 8, 104, 180, 17);
  OletusPakotaChk->SetShowHint(true);
  OletusPakotaChk->OnClick = [this](TObject* Sd) { OletusPakotaChkClick(Sd); };
  Kopioitava = OmLuo<TCheckBox>(PropFrame, 196, 104, 180, 17);
  // The rows below the two check box rows hold what only some items show:
  // the character count and "Lihavoi" of data items, "Älä näytä
  // tulostettavassa versiossa" of help texts, the row limit of a field of
  // several rows; each set fits the page under its tab.
  MerkkiLkmChk = OmLuo<TCheckBox>(PropFrame, 8, 84, 80, 17);
  MerkkiLkmChk->OnClick = [this](TObject* Sd) { MerkkiLkmChkClick(Sd); };
  MerkkiLkmEdit = OmLuo<TEdit>(PropFrame, 90, 82, 40, 21);
  MerkkiLkmEdit->SetEnabled(false);
  MerkkiLkmLbl = OmLuo<TLabel>(PropFrame, 136, 85, 80, 15);
  for (TControl* c : std::initializer_list<TControl*>{MerkkiLkmChk, MerkkiLkmEdit, MerkkiLkmLbl}) c->SetVisible(false);
  Boldaa = OmLuo<TCheckBox>(PropFrame, 8, 105, 180, 17);
  Boldaa->SetVisible(false);
  NoPrint = OmLuo<TCheckBox>(PropFrame, 8, 84, 360, 17);
  NoPrint->SetVisible(false);
  DenyMoniriviAdd = OmLuo<TCheckBox>(PropFrame, 8, 126, 180, 17);
  DenyMoniriviAdd->SetVisible(false);
  MaxRowsLabel = OmLuo<TLabel>(PropFrame, 196, 128, 120, 15);
  MaxRowsEdit = OmLuo<TEdit>(PropFrame, 320, 125, 50, 21);
  // Codes below 32 pass, so Backspace and the Ctrl shortcuts keep working; any other non-digit is
  // replaced by a null key. Pasted text is not checked here, and MaxRows reads it as 0 when it is
  // not a number.
  MaxRowsEdit->OnKeyPress = [](TObject*, QChar& Key) {
    if (!(Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) && Key.unicode() >= 32) Key = QChar();
  };
  MaxRowsEdit->SetText(QStringLiteral("0"));
  MaxRowsLabel->SetVisible(false);
  MaxRowsEdit->SetVisible(false);

  OhjeTab = sivu("OhjeTab");
  OhjeTab->SetTabVisible(false);
  OhjeMemo = new TMemo(OhjeTab);
  OhjeMemo->SetParent(OhjeTab);
  OhjeMemo->SetAlign(alClient);
  OhjeMemo->SetScrollBars(ssVertical);
  MultiOletusTab = sivu("MultiOletusTab");
  MultiOletusTab->SetTabVisible(false);
  OletusScrollBox = new TScrollBox(MultiOletusTab);
  OletusScrollBox->SetParent(MultiOletusTab);
  OletusScrollBox->SetAlign(alClient);
  SliderTab = sivu("SliderTab");
  SliderTab->SetTabVisible(false);
  SliderChk = OmLuo<TCheckBox>(SliderTab, 8, 8, 360, 17);
  SliderChk->OnClick = [this](TObject* Sd) { SliderChkClick(Sd); };
  SliderMinLbl = OmLuo<TLabel>(SliderTab, 8, 36, 200, 15);
  SliderMinEdit = OmLuo<TEdit>(SliderTab, 210, 33, 80, 21);
  SliderMaxLbl = OmLuo<TLabel>(SliderTab, 8, 62, 200, 15);
  SliderMaxEdit = OmLuo<TEdit>(SliderTab, 210, 59, 80, 21);
  for (TEdit* e : {SliderMinEdit, SliderMaxEdit}) {
    e->SetText(QStringLiteral("0"));
    e->SetEnabled(false);
    // Digits, the minus sign and the editing keys only.
    e->OnKeyPress = [](TObject*, QChar& Key) {
      // Keys are judged one at a time, so "1-2" can be typed; OmLuku finds no number in it and the
      // getter gives 0.
      const ushort k = Key.unicode();
      const bool sallittu = (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) || Key == QLatin1Char('-') ||
                            k == 8 || k == 13 || k == 24 || k == 3 || k == 22;
      if (!sallittu) Key = QChar();
    };
  }
  // Making tabs may have changed the active page, so the first one is chosen when all exist.
  AsetuksetPCtrl->SetActivePage(OminaisuudetTab);

  Ok = OmLuo<TButton>(this, 236, 632, 75, 25);
  Ok->SetAnchors(TAnchors{akRight, akBottom});
  Ok->OnClick = [this](TObject* Sd) { OkClick(Sd); };
  // Enter presses this button without moving the focus, so an edit's exit handler may not have run
  // when the values are read. FilterValue allows for that.
  Ok->SetDefault(true);
  Hylkaa = OmLuo<TButton>(this, 318, 632, 75, 25);
  Hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  Hylkaa->SetModalResult(mrCancel);
  Hylkaa->SetCancel(true);
  for (TControl* c : std::initializer_list<TControl*>{LukuFrame, MuutosFrame, ToimeenpanoFrame, ValintaFrame})
    c->SetAnchors(TAnchors{akLeft, akTop, akRight});
  // Owned by the form. The action makes Ctrl+S accept the dialog through the same handler as the
  // button.
  auto* lista = new TActionList(this);
  auto* tallenna = new TAction(lista);
  tallenna->SetActionList(lista);
  tallenna->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  tallenna->OnExecute = [this](TObject* Sd) { OkClick(Sd); };
  OnShow = [this](TObject* Sd) { FormShow(Sd); };
  // Comes last, since it writes to controls from every part of the form and they must all exist.
  AsetaTekstit();
}

TLomakeFieldProperties::~TLomakeFieldProperties() = default;

// Runs from the constructor and again when the form is first shown, because FLinkKanta may have
// been set in between and its name belongs in the selection list's caption. It leaves alone the
// captions that show values, so running it again loses nothing.
void TLomakeFieldProperties::AsetaTekstit() {
  LukuFrame->SetCaption(LocText(2727, QStringLiteral("Tiedon näkeminen Hoplossa")));
  const QString vapaa = LocText(2726, QStringLiteral("Ei rajoituksia"));
  const QString ehdollinen = LocText(2725, QStringLiteral("Vain, jos ehto toteutuu"));
  LukuSallittu->SetCaption(vapaa);
  LukuEhdollinen->SetCaption(ehdollinen);
  MuutosFrame->SetCaption(LocText(2724, QStringLiteral("Tiedon muuttaminen Hoplossa")));
  MuutosSallittu->SetCaption(vapaa);
  MuutosKielletty->SetCaption(LocText(2723, QStringLiteral("Kielletty")));
  MuutosEhdollinen->SetCaption(ehdollinen);
  ToimeenpanoFrame->SetCaption(LocText(11616, QStringLiteral("Kentän päivitys opiskelijarekisteriin")));
  ToimeenpanoAina->SetCaption(LocText(11617, QStringLiteral("Aina")));
  ToimeenpanoEiKoskaan->SetCaption(LocText(10796, QStringLiteral("Ei koskaan")));
  ToimeenpanoEhdollisesti->SetCaption(ehdollinen);
  QString valinta = LocText(2722, QStringLiteral("Valintalistan sisältö"));
  if (FLinkKanta) valinta += QStringLiteral(" (") + OmKantaNimi(FLinkKanta) + QLatin1Char(')');
  ValintaFrame->SetCaption(valinta);
  KenttaLbl->SetCaption(LocText(2721, QStringLiteral("Kenttä:")));
  EhtoGrp->SetCaption(LocText(2720, QStringLiteral("Ehto:")));
  VakioRad->SetCaption(LocText(2719, QStringLiteral("Vakio")));
  HakuRad->SetCaption(LocText(2718, QStringLiteral("Haku")));
  LinkMuotoLbl->SetCaption(LocText(2713, QStringLiteral("Kentän näkymä")));
  OminaisuudetTab->SetCaption(LocText(263, QStringLiteral("Ominaisuudet")));
  NimiLabel->SetCaption(LocText(7, QStringLiteral("Nimi")));
  OletusLbl->SetCaption(LocText(6442, QStringLiteral("Kentän oletusarvo")));
  MerkkijaMaxLbl->SetCaption(LocText(6917, QStringLiteral("Max. merkkiä")));
  OletusHeti->SetCaption(LocText(7526, QStringLiteral("Oletusarvo heti lomakkeelle")));
  OletusHeti->SetHint(LocText(9839, QStringLiteral("Lisää oletusarvon kenttään, kun luodaan uutta rekisterikorttia")));
  PakollinenChk->SetCaption(LocText(248, QStringLiteral("Pakollinen tieto")));
  OletusPakotaChk->SetCaption(LocText(9838, QStringLiteral("Lisää aina oletusarvo")));
  OletusPakotaChk->SetHint(
      LocText(9840, QStringLiteral("Lisää oletusarvon aina kenttään, vaikka siinä olisi ennestään eri tieto")));
  Kopioitava->SetCaption(LocText(5926, QStringLiteral("Kopioitava tieto")));
  MerkkiLkmChk->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  MerkkiLkmLbl->SetCaption(LocText(6443, QStringLiteral("merkkiä")));
  Boldaa->SetCaption(LocText(2717, QStringLiteral("Lihavoi")));
  NoPrint->SetCaption(LocText(11590, QStringLiteral("Älä näytä tulostettavassa versiossa")));
  DenyMoniriviAdd->SetCaption(LocText(2716, QStringLiteral("Estä rivimäärän muuttaminen")));
  MaxRowsLabel->SetCaption(LocText(11845, QStringLiteral("Rivien enimmäismäärä")));
  OhjeTab->SetCaption(LocText(9040, QStringLiteral("Ohjeteksti")));
  MultiOletusTab->SetCaption(LocText(10477, QStringLiteral("Moniriviset oletusarvot")));
  SliderTab->SetCaption(LocText(11159, QStringLiteral("Liukukytkin")));
  SliderChk->SetCaption(LocText(11160, QStringLiteral("Käytä kentän sijaan liukukytkintä")));
  SliderMinLbl->SetCaption(LocText(11161, QStringLiteral("Liukukytkimen minimiarvo")));
  SliderMaxLbl->SetCaption(LocText(11162, QStringLiteral("Liukukytkimen maksimiarvo")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
}

void TLomakeFieldProperties::FormShow(TObject*) {
  // A second run would subtract the height of the hidden groups again and move the controls too
  // far up.
  if (FNaytetty) return;
  FNaytetty = true;
  // Without the bottom anchor the pages keep their height while the client height is reduced. The
  // buttons are anchored to the bottom and follow the form's edge by themselves.
  AsetuksetPCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight});
  // Hidden groups give their room up; the groups below them move up.
  struct Ryhma {
    TControl* C;
    int Vali;
  };
  // Vali is the gap below each group in the constructor's layout. With ToimeenpanoFrame alone
  // hidden, 96 + 4 = 100 units go: ValintaFrame moves from 286 to 186, the pages from 442 to 342,
  // and the client height drops from 663 to 563.
  const Ryhma ryhmat[] = {{AsetuksetPCtrl, 6}, {ValintaFrame, 6}, {ToimeenpanoFrame, 4}, {MuutosFrame, 4}, {LukuFrame, 4}};
  const TControl* jarjestys[] = {LukuFrame, MuutosFrame, ToimeenpanoFrame, ValintaFrame, AsetuksetPCtrl};
  for (const Ryhma& r : ryhmat) {
    if (r.C->Visible()) continue;
    // Height() is already in screen pixels; only the gap still needs scaling.
    const int pois = r.C->Height() + S(r.Vali);
    bool alla = false;
    for (const TControl* c : jarjestys) {
      // Only controls after the hidden one in top-to-bottom order move. The shifts add up, so
      // several hidden groups can be handled one after another.
      if (alla) const_cast<TControl*>(c)->SetTop(c->Top() - pois);
      if (c == r.C) alla = true;
    }
    SetClientHeight(ClientHeight() - pois);
  }
  AsetuksetPCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // The folded size becomes the smallest allowed one, so this has to follow the loop.
  Constraints().SetMinWidth(Width());
  Constraints().SetMinHeight(Height());
  // Fills the selection list part from the values set before the show. Later changes to those
  // fields do not reach the controls by themselves.
  ShowValinta();
  AsetaTekstit();
}

// ---------------------------------------------------------------------------
// Condition groups

QString TLomakeFieldProperties::EhtoArvo(int Ryhma) const {
  // The value depends on the radio chosen, not on the stored condition alone. "X" and empty differ
  // by group: in group 1 "X" forbids and empty allows, while in group 2 "X" means always and empty
  // means never.
  switch (Ryhma) {
    case 0:
      if (LukuEhdollinen->Checked()) return FReadEhto;
      // A stored "X" shows no radio: kept until one is chosen.
      return LukuSallittu->Checked() ? QString() : FReadEhto;
    case 1:
      if (MuutosEhdollinen->Checked()) return FWriteEhto;
      return MuutosKielletty->Checked() ? QStringLiteral("X") : QString();
    default:
      if (ToimeenpanoEhdollisesti->Checked()) return FToimeenpanoehto;
      return ToimeenpanoAina->Checked() ? QStringLiteral("X") : QString();
  }
}

void TLomakeFieldProperties::AsetaEhto(int Ryhma, const QString& Value) {
  (Ryhma == 0 ? FReadEhto : Ryhma == 1 ? FWriteEhto : FToimeenpanoehto) = Value;
  // The register must be set before this, because the condition is turned into readable text here;
  // without a register the raw text is shown.
  SetEhtoRadios(Ryhma);
}

// Takes over the radio's OnMouseDown and OnClick. A radio wired here also needs a mouse-up handler
// that clears FHiiriAlhaalla, or keyboard choices after the first mouse click would be ignored on
// every radio.
void TLomakeFieldProperties::Nappaimistolla(TRadioButton* R, std::function<void(TObject*)> Toimi) {
  // A radio checked from the keyboard (Space, arrows) gets no mouse-up.
  // A click runs its mouse-up right after, and the dialog's own checking
  // must not act as the user.
  R->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { FHiiriAlhaalla = true; };
  R->OnClick = [this, Toimi = std::move(Toimi)](TObject* Sd) {
    if (!FHiiriAlhaalla && FAsetetaan == 0) Toimi(Sd);
  };
}

void TLomakeFieldProperties::Valitse(TRadioButton* R, bool Value) {
  // A counter instead of a flag lets calls nest, for instance when a check runs a handler that
  // checks another radio. The local object lowers it on every way out, exceptions included.
  ++FAsetetaan;
  struct Valmis {
    int& N;
    ~Valmis() { --N; }
  } valmis{FAsetetaan};
  R->SetChecked(Value);
}

// Shows a stored value on the group's radios and panel, the reverse of EhtoArvo. It changes no
// stored value, so it can also be used to undo a choice that was cancelled.
void TLomakeFieldProperties::SetEhtoRadios(int Ryhma) {
  const QString& arvo = Ryhma == 0 ? FReadEhto : Ryhma == 1 ? FWriteEhto : FToimeenpanoehto;
  // The radio for an empty value. In the third group that is "never", not "always".
  TRadioButton* eka = Ryhma == 0 ? LukuSallittu : Ryhma == 1 ? MuutosSallittu : ToimeenpanoEiKoskaan;
  TRadioButton* toka = Ryhma == 0 ? nullptr : Ryhma == 1 ? MuutosKielletty : ToimeenpanoAina;
  TRadioButton* ehdollinen = Ryhma == 0 ? LukuEhdollinen : Ryhma == 1 ? MuutosEhdollinen : ToimeenpanoEhdollisesti;
  TPanel* pnl = Ryhma == 0 ? LukuEhto : Ryhma == 1 ? MuutosEhto : ToimeenpanoEhtoPnl;
  if (arvo.isEmpty()) {
    Valitse(eka);
  } else if (arvo == QLatin1String("X")) {
    // The read group has no radio of its own for it: none is shown chosen.
    if (toka) {
      Valitse(toka);
    } else {
      // Both are cleared, and EhtoArvo then returns the stored "X" unchanged until the user picks
      // a radio.
      Valitse(eka, false);
      Valitse(ehdollinen, false);
    }
  } else {
    Valitse(ehdollinen);
    const QString teksti = FKanta ? KannanHakuriviAsText(FKanta, arvo) : arvo;
    pnl->SetCaption(OmNaytettava(teksti));
    pnl->SetHint(teksti);
  }
  // An empty or "X" value keeps the panel's old text: shown beside another
  // radio it would read as a condition that no longer holds.
  pnl->SetVisible(!pnl->Caption().isEmpty() && ehdollinen->Checked());
}

// Made at first use, owned by the form and shared by the conditions, the compared field and the
// compared value. Every caller therefore sets the register, type, caption and search line before
// showing it; anything left out would come from the previous use.
TLomakeHakuruutu* TLomakeFieldProperties::EhtoHakija() {
  if (!FEhtoHakija) {
    FEhtoHakija = new TLomakeHakuruutu(this);
    FEhtoHakija->SetPosition(poOwnerFormCenter);
  } else if (FEhtoHakija->Kanta() != FKanta) {
    FEhtoHakija->SetHakuRivi(QString());
  }
  return FEhtoHakija;
}

// Mouse-up of the radios and condition panels in the three access groups. A click on a panel has
// no radio to check and goes straight on to edit its condition.
void TLomakeFieldProperties::LukuSallittuMouseUp(TObject* Sender) {
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c) return;
  const int tag = static_cast<int>(c->Tag());
  // Tag 3 or -3 gives group 2. Tag 0 gives -1 and is turned away by the next line.
  const int ryhma = std::abs(tag) - 1;
  if (ryhma < 0 || ryhma > 2) return;
  TGroupBox* frame = ryhma == 0 ? LukuFrame : ryhma == 1 ? MuutosFrame : ToimeenpanoFrame;
  if (frame->CanFocus()) frame->SetFocus();
  if (auto* r = dynamic_cast<TRadioButton*>(Sender); r && !r->Checked()) Valitse(r);
  EhtoRadioValittu(Sender);
}

// The common end of mouse and keyboard choices.
void TLomakeFieldProperties::EhtoRadioValittu(TObject* Sender) {
  auto* c = dynamic_cast<TControl*>(Sender);
  if (!c) return;
  const int tag = static_cast<int>(c->Tag());
  const int ryhma = std::abs(tag) - 1;
  if (ryhma < 0 || ryhma > 2) return;
  // The stored condition is kept although its panel is hidden, so going back to the conditional
  // radio opens the dialog with the old condition. EhtoArvo ignores it meanwhile.
  if (tag < 0) {
    (ryhma == 0 ? LukuEhto : ryhma == 1 ? MuutosEhto : ToimeenpanoEhtoPnl)->SetVisible(false);
    return;
  }
  TLomakeHakuruutu* h = EhtoHakija();
  h->SetKanta(FKanta);
  h->SetRuutuTyyppi(rtHaku);
  // A reference to the member itself, so the assignment after OK stores the new condition. An OK
  // with an empty line makes the condition empty, and SetEhtoRadios then moves the choice to the
  // group's radio for empty.
  QString& arvo = ryhma == 0 ? FReadEhto : ryhma == 1 ? FWriteEhto : FToimeenpanoehto;
  h->SetCaption(ryhma == 0   ? LocText(2729, QStringLiteral("Ehto tiedon tai kentän näkymiselle"))
                : ryhma == 1 ? LocText(2728, QStringLiteral("Ehto tiedon tai kentän muuttamiselle"))
                             : LocText(11621, QStringLiteral("Ehto kentän päivitykselle")));
  h->SetHakuRivi(arvo);
  h->ShowModal();
  if (h->ClickedOk()) {
    arvo = h->HakuRivi();
  }
  // A cancel puts the radios back as the stored value says, not on the radio
  // checked before: a radio without a condition stores nothing of its own.
  SetEhtoRadios(ryhma);
}

// ---------------------------------------------------------------------------
// The selection list's contents

QString TLomakeFieldProperties::FilterOper() const {
  // Without a compared field the combo is disabled and its text does not count.
  return OperCombo->Enabled() ? OperCombo->Text() : QStringLiteral("=");
}

// Moves the stored field, value and operator into the controls. The edit and FTempHakuRivi must be
// filled before the last call, which takes the text from there when it enables the controls.
void TLomakeFieldProperties::ShowValinta() {
  const QString kentta = FLinkKanta && !FFilterField.isEmpty() ? KannanHakuriviAsText(FLinkKanta, FFilterField) : QString();
  ValintaKentta->SetCaption(OmNaytettava(kentta));
  ValintaKentta->SetHint(kentta);
  if (FValintaEhto.isEmpty()) {
    EhtoKentta->SetText(QString());
    Valitse(VakioRad);
  } else if (IsVakio(FValintaEhto)) {
    // Strips the quotes: a stored "abc" with its quotes is 5 characters long, and mid(1, 3) leaves
    // abc.
    EhtoKentta->SetText(FValintaEhto.mid(1, FValintaEhto.size() - 2));
    Valitse(VakioRad);
  } else {
    EhtoKentta->SetText(FKanta ? KannanHakuriviAsText(FKanta, FValintaEhto) : FValintaEhto);
    Valitse(HakuRad);
  }
  // The stored constant, so that "Vakio" clicked again shows it, not an
  // empty edit.
  FValintaTxt = VakioRad->Checked() ? EhtoKentta->Text() : QString();
  // Despite its name this holds the text as displayed, not a search line. It is the parked copy
  // that UpdateValintaEnabled brings back.
  FTempHakuRivi = EhtoKentta->Text();
  OperCombo->SetText(FFilterOper.isEmpty() ? QStringLiteral("=") : FFilterOper);
  UpdateValintaEnabled();
}

// Follows the compared field. Without one, the value is parked and the edit emptied; once a field
// is chosen, the value returns. FValintaEhto itself is not touched.
void TLomakeFieldProperties::UpdateValintaEnabled() {
  const bool kentta = !FFilterField.isEmpty();
  // Only a parked value comes back: one chosen or typed since is what the
  // dialog stores, so it stays in view when the compared field changes.
  const bool pysakoity = !OperCombo->Enabled();
  // The enabled state is changed only after pysakoity has been read from it.
  for (TWinControl* c : std::initializer_list<TWinControl*>{OperCombo, VakioRad, HakuRad}) c->SetEnabled(kentta);
  if (!kentta) {
    // Only a non-empty text is parked, so a second call without a field does not overwrite the
    // parked value with the emptied edit.
    if (!EhtoKentta->Text().isEmpty()) FTempHakuRivi = EhtoKentta->Text();
    EhtoKentta->SetText(QString());
    EhtoKentta->SetHint(QString());
  } else if (pysakoity) {
    // A constant typed while no field was chosen is the one stored, so it
    // stays; else the parked value comes back and is the constant stored.
    const bool kirjoitettu = VakioRad->Checked() && !EhtoKentta->Text().isEmpty();
    if (!kirjoitettu) EhtoKentta->SetText(FTempHakuRivi);
    EhtoKentta->SetHint(EhtoKentta->Text());
    if (VakioRad->Checked()) FValintaTxt = EhtoKentta->Text();
  }
  // A search line is chosen, never typed: without a field, too, text typed
  // under "Haku" would be shown but not stored.
  SetEhtoReadOnly(HakuRad->Checked());
}

// The grey text shows that the value is chosen in a dialog and cannot be typed.
void TLomakeFieldProperties::SetEhtoReadOnly(bool Value) {
  EhtoKentta->SetReadOnly(Value);
  EhtoKentta->Font()->SetColor(Value ? clGrayText : clWindowText);
}

void TLomakeFieldProperties::ValintaKenttaMouseUp(TObject*) {
  // The compared field belongs to the linked register, so without one there is nothing to choose
  // from.
  if (!FLinkKanta) return;
  TLomakeHakuruutu* h = EhtoHakija();
  h->SetKanta(FLinkKanta);
  h->SetRuutuTyyppi(rtAakk);
  h->SetCaption(LocText(2714, QStringLiteral("Valitse kenttä jota verrataan")));
  h->SetHakuRivi(FFilterField);
  h->ShowModal();
  if (!h->ClickedOk()) return;
  // An empty line accepted with OK removes the compared field, and UpdateValintaEnabled then parks
  // the value and disables the controls.
  FFilterField = h->HakuRivi();
  const QString teksti = KannanHakuriviAsText(FLinkKanta, FFilterField);
  ValintaKentta->SetCaption(OmNaytettava(teksti));
  ValintaKentta->SetHint(teksti);
  UpdateValintaEnabled();
}

// Reached from the mouse, the keyboard and a click on the edit, so it checks the radio itself if
// needed. FValintaTxt is left alone here, which lets "Vakio" bring back the last constant.
void TLomakeFieldProperties::HakuRadMouseUp(TObject*) {
  if (!HakuRad->Checked()) Valitse(HakuRad);
  TLomakeHakuruutu* h = EhtoHakija();
  h->SetKanta(FKanta);
  h->SetRuutuTyyppi(rtAakk);
  h->SetCaption(LocText(2715, QStringLiteral("Valitse verrattavan kentän sisältö")));
  // A constant is not a search line, so the dialog then starts empty.
  h->SetHakuRivi(IsVakio(FValintaEhto) ? QString() : FValintaEhto);
  h->ShowModal();
  if (h->ClickedOk()) {
    FValintaEhto = h->HakuRivi();
    EhtoKentta->SetText(FKanta ? KannanHakuriviAsText(FKanta, FValintaEhto) : FValintaEhto);
  } else if (IsVakio(FValintaEhto)) {
    // No search line chosen: the constant is still the value stored, so
    // "Vakio" comes back with it in view rather than an empty "Haku".
    VakioRadMouseUp(VakioRad);
    EhtoKentta->SetHint(EhtoKentta->Text());
    return;
  } else {
    // The search line is unchanged, but the edit may still show the constant from "Vakio", so its
    // text is written again.
    EhtoKentta->SetText(FKanta ? KannanHakuriviAsText(FKanta, FValintaEhto) : FValintaEhto);
  }
  EhtoKentta->SetHint(EhtoKentta->Text());
  SetEhtoReadOnly(true);
}

// Brings back the last constant and lets it be edited. FValintaEhto keeps its search line, so
// "Haku" can return to it.
void TLomakeFieldProperties::VakioRadMouseUp(TObject*) {
  if (!VakioRad->Checked()) Valitse(VakioRad);
  SetEhtoReadOnly(false);
  EhtoKentta->SetText(FValintaTxt);
}

void TLomakeFieldProperties::EhtoKenttaExit(TObject*) {
  // Under "Haku" the edit holds the readable form of a search line, which must not be taken for a
  // constant.
  if (VakioRad->Checked()) FValintaTxt = EhtoKentta->Text();
}

QString TLomakeFieldProperties::FilterValue() {
  // With the tick list visible the value is a string of flags, one per choice number.
  if (FValintaFilter->Visible()) {
    // Built from the ticks alone: a hidden choice between visible ones,
    // which the list does not offer, is padded as allowed.
    QString liput;
    // Choice number n owns character n - 1. With choices 1, 2 and 4 and only 2 unticked, the
    // string grows from "1" to "10" to "1011"; the third flag is padding.
    for (int i = 0; i < FValintaFilter->Items()->Count(); ++i) {
      const int32_t n = FValintaFilter->GetNum(i);
      // A row without a positive number has no place in the string.
      if (n < 1) continue;
      while (liput.size() < n) liput += QLatin1Char('1');
      liput[n - 1] = FValintaFilter->Checked(i) ? QLatin1Char('1') : QLatin1Char('0');
    }
    // With nothing unticked there is no restriction, and an empty value is stored instead of a row
    // of ones.
    return liput.contains(QLatin1Char('0')) ? liput : QString();
  }
  // Enter or Ctrl+S closes the dialog with the edit still focused, before
  // its exit has stored what was typed.
  if (VakioRad->Checked() && EhtoKentta->Focused()) FValintaTxt = EhtoKentta->Text();
  if (VakioRad->Checked() && !FValintaTxt.isEmpty()) {
    QString v = FValintaTxt;
    // Adds only the quotes that are missing: abc and "abc both come out as "abc". The length test
    // matters for a lone quote, which both starts and ends with one and still needs its pair.
    if (!v.startsWith(QLatin1Char('"'))) v.prepend(QLatin1Char('"'));
    if (v.size() < 2 || !v.endsWith(QLatin1Char('"'))) v += QLatin1Char('"');
    return v;
  }
  return FValintaEhto;
}

// ---------------------------------------------------------------------------
// Link view and defaults

void TLomakeFieldProperties::SetLinkMuoto(const QString& Value) {
  // The raw line is kept for storing and only its readable form is shown, so FLinkKanta has to be
  // set first; otherwise the panel stays blank.
  FLinkMuoto = Value;
  QString teksti = FLinkKanta && !Value.isEmpty() ? KannanHakuriviAsText(FLinkKanta, Value) : QString();
  // "A&B" becomes "A & B" here and "A && B" in the caption, which is drawn as "A & B".
  teksti.replace(QLatin1Char('&'), QStringLiteral(" & "));
  LinkMuotoPnl->SetCaption(OmNaytettava(teksti));
  LinkMuotoPnl->SetHint(teksti.isEmpty() ? QString() : OmKantaNimi(FLinkKanta) + QStringLiteral(": ") + teksti);
}

void TLomakeFieldProperties::LinkMuotoPnlClick(TObject*) {
  if (!FLinkKanta) return;
  // A separate dialog on the stack: hiding its menu and ordering does not affect the shared one.
  THakuRuutu h(this);
  h.SetPosition(poOwnerFormCenter);
  h.SetKanta(FLinkKanta);
  h.SetHakuRivi(FLinkMuoto);
  h.SetMenuVisible(false);
  h.SetJarjestysVisible(false);
  h.SetRuutuTyyppi(rtAakk);
  h.ShowModal();
  if (h.ClickedOk()) SetLinkMuoto(h.HakuRivi());
}

void TLomakeFieldProperties::SetOletusarvo(const QString& Value) {
  // The value is kept even when no readable text can be made of it. FBoolean and FKanta decide the
  // text, so they must be set before this. For a yes/no field every value but "1" reads as no.
  FOletus = Value;
  QString teksti;
  if (FBoolean)
    teksti = Value == QLatin1String("1") ? LocText(70, QStringLiteral("Kyllä")) : LocText(105, QStringLiteral("Ei"));
  else if (FKanta && !Value.isEmpty())
    teksti = KannanHakuriviAsText(FKanta, Value);
  teksti.replace(QLatin1Char('&'), QStringLiteral(" & "));
  OletusPnl->SetCaption(OmNaytettava(teksti));
  OletusPnl->SetHint(teksti);
}

void TLomakeFieldProperties::OletusPnlClick(TObject*) {
  if (FBoolean) {
    const QString nimi = FFloater ? FFloater->OrigNimi() : QString();
    // The preselected button follows the present default: "No" when it is empty, otherwise the
    // dialog's normal one.
    const int vastaus =
        OptionRequest(Format(LocText(7537, QStringLiteral("Rastitaanko \"%s\" oletuksena lomakkeessa?")), {nimi}),
                      LocText(6442, QStringLiteral("Kentän oletusarvo")), nullptr, 0,
                      FOletus.isEmpty() ? rqYesNo | rqNoDefault : rqYesNo, false, IDI_QUESTION, this);
    // A "no" is stored as an empty value, not as "0".
    SetOletusarvo(vastaus >= 0 ? QStringLiteral("1") : QString());
    return;
  }
  THakuRuutu h(this);
  h.SetPosition(poOwnerFormCenter);
  h.SetKanta(FKanta);
  h.SetHakuRivi(FOletus);
  h.SetMenuVisible(false);
  h.SetJarjestysVisible(false);
  h.SetRuutuTyyppi(rtAakk);
  h.ShowModal();
  if (h.ClickedOk()) SetOletusarvo(h.HakuRivi());
}

// While the default is always written, the choice to add it at once has no say. The box is only
// disabled and keeps its tick.
void TLomakeFieldProperties::OletusPakotaChkClick(TObject*) { OletusHeti->SetEnabled(!OletusPakotaChk->Checked()); }

// ---------------------------------------------------------------------------
// Multi-row defaults

void TLomakeFieldProperties::SetMultiDefaults(const std::vector<QString>& Value) {
  // Calling this is what brings the tab into view, even with no defaults to show.
  MultiOletusTab->SetTabVisible(true);
  AsetuksetPCtrl->SetActivePage(OminaisuudetTab);
  // Created once; later calls only replace the data.
  if (!FMultiOletusKnt) {
    FMultiOletusKnt = new TQuorAakkostusRivi(OletusScrollBox);
    FMultiOletusKnt->SetParent(OletusScrollBox);
    FMultiOletusKnt->SetBounds(S(8), S(8), OletusScrollBox->Width() - S(16), FMultiOletusKnt->Height());
    FMultiOletusKnt->SetCaption(LocText(10477, QStringLiteral("Moniriviset oletusarvot")));
    FMultiOletusKnt->SetMultiple(true);
    FMultiOletusKnt->SetMaxLines(9999);
    // FKanta is read when a row is drawn, not when the callback is set. Without a register the row
    // shows its raw text.
    FMultiOletusKnt->SetOnDecode([this](TObject*, const QString& Rivi) {
      return FKanta && !Rivi.isEmpty() ? KannanHakuriviAsText(FKanta, Rivi) : Rivi;
    });
    FMultiOletusKnt->OnClick = [this](TObject* Sd) { OletusRiviClick(Sd); };
  }
  if (Value.empty()) return;
  // The control's data is the number of rows in two bytes, then each row packed by PackLen16.
  // MultiDefaults and OletusRiviClick depend on the same layout.
  QByteArray arvo = SmallIntToRaw(static_cast<int32_t>(Value.size()));
  for (const QString& s : Value) arvo += PackLen16(StrToRaw(s));
  FMultiOletusKnt->SetData(arvo);
}

std::vector<QString> TLomakeFieldProperties::MultiDefaults() {
  std::vector<QString> out;
  if (!FMultiOletusKnt) return out;
  const QByteArray arvo = FMultiOletusKnt->GetData();
  // Data too short to hold the row count means no rows.
  if (arvo.size() < 2) return out;
  const int32_t n = RawToSmallInt(arvo.left(2));
  // The unpacking counts from 1: the rows start at the third byte.
  int pos = 3;
  // Each unpacking moves pos to the next row. The check against the size ends the loop early if
  // the count promises more rows than the data holds.
  for (int32_t i = 0; i < n && pos <= arvo.size(); ++i) out.push_back(RawToStr(UnpackLen16(arvo, pos)));
  return out;
}

void TLomakeFieldProperties::OletusRiviClick(TObject* Sender) {
  if (!FMultiOletusKnt) return;
  // The row's number counts from 1; 0 is no row.
  const int rivi = FMultiOletusKnt->FindRivi(Sender);
  if (rivi < 1) return;
  std::vector<QString> rivit = MultiDefaults();
  // Rows are numbered within the visible part, so the scroll position is added: scrolled by 5, the
  // third visible row is 5 + 3 - 1 = 7, the eighth default. A row past the end starts out empty.
  const int indeksi = FMultiOletusKnt->ScrollPosition() + rivi - 1;
  const QString vanha = indeksi < static_cast<int>(rivit.size()) ? rivit[indeksi] : QString();
  TAakkostusHakuruutu h(this);
  h.SetCaption(LocText(5832, QStringLiteral("Oletusarvo")));
  h.SetPosition(poOwnerFormCenter);
  h.SetKanta(FKanta);
  h.SetRuutuTyyppi(rtAakk);
  h.SetHakuRivi(vanha);
  h.ShowModal();
  if (!h.ClickedOk()) return;
  const QString uusi = h.HakuRivi();
  if (!uusi.isEmpty()) {
    // Fills the rows in between with empty ones: with two defaults, setting index 4 gives five
    // rows, of which the third and fourth are empty.
    if (indeksi >= static_cast<int>(rivit.size())) rivit.resize(indeksi + 1);
    rivit[indeksi] = uusi;
  } else if (!vanha.isEmpty()) {
    // An old value is found only on an existing row, so the index is within the list here.
    rivit.erase(rivit.begin() + indeksi);
  } else {
    return;
  }
  // Empty rows stay: each default belongs to its row number.
  QByteArray arvo = SmallIntToRaw(static_cast<int32_t>(rivit.size()));
  for (const QString& s : rivit) arvo += PackLen16(StrToRaw(s));
  // An empty list is written as no data at all, which MultiDefaults reads back as no rows.
  FMultiOletusKnt->ChangeData(rivit.empty() ? QByteArray() : arvo);
}

// ---------------------------------------------------------------------------
// Plain settings

QString TLomakeFieldProperties::Nimi() const { return NimiEdit->Text(); }
void TLomakeFieldProperties::SetNimi(const QString& Value) { NimiEdit->SetText(Value); }
bool TLomakeFieldProperties::Pakollinen() const { return PakollinenChk->Checked(); }
void TLomakeFieldProperties::SetPakollinen(bool Value) { PakollinenChk->SetChecked(Value); }

int32_t TLomakeFieldProperties::MerkkiLkm() const {
  // -1 stands for no limit and is also the result when the box is ticked but the edit holds no
  // number.
  return MerkkiLkmChk->Checked() ? OmLuku(MerkkiLkmEdit, -1) : -1;
}

void TLomakeFieldProperties::SetMerkkiLkm(int32_t Value) {
  // 0 counts as a set limit; only negative values clear the box and the edit.
  MerkkiLkmChk->SetChecked(Value >= 0);
  MerkkiLkmEdit->SetText(Value >= 0 ? QString::number(Value) : QString());
  MerkkiLkmEdit->SetEnabled(Value >= 0);
}

void TLomakeFieldProperties::MerkkiLkmChkClick(TObject*) {
  MerkkiLkmEdit->SetEnabled(MerkkiLkmChk->Checked());
  // The setter can cause this click before the form is on screen, when the edit cannot take the
  // focus. Enabling comes first, because a disabled edit could not take it either.
  if (MerkkiLkmChk->Checked() && MerkkiLkmEdit->CanFocus()) MerkkiLkmEdit->SetFocus();
}

int32_t TLomakeFieldProperties::MerkkejaMax() const {
  // Counts only after ShowMerkkajaMax has revealed the edit; a value set while it is hidden is not
  // returned.
  return MerkkijaMaxEdit->Visible() ? OmLuku(MerkkijaMaxEdit, 0) : 0;
}

void TLomakeFieldProperties::SetMerkkejaMax(int32_t Value) {
  // 0 is shown as an empty edit, and the getter reads that back as 0.
  MerkkijaMaxEdit->SetText(Value > 0 ? QString::number(Value) : QString());
}

// The definition keeps a text on one line, so lines a and b are returned as a#13#10b. The setter
// turns the code back into line breaks for the memo.
QString TLomakeFieldProperties::OhjeTeksti() const { return lomake::RivinvaihdotKoodiksi(OhjeMemo->Text()); }
void TLomakeFieldProperties::SetOhjeTeksti(const QString& Value) { OhjeMemo->SetText(lomake::KoodiRivinvaihdoiksi(Value)); }

bool TLomakeFieldProperties::UseSlider() const { return SliderChk->Checked(); }

void TLomakeFieldProperties::SetUseSlider(bool Value) {
  SliderChk->SetChecked(Value);
  // Called directly because setting a box to the state it already has need not cause a click, and
  // the edits must match it in any case.
  SliderChkClick(SliderChk);
}

void TLomakeFieldProperties::SliderChkClick(TObject*) {
  SliderMinEdit->SetEnabled(SliderChk->Checked());
  SliderMaxEdit->SetEnabled(SliderChk->Checked());
}

// The limits are read whether or not the slider is in use; text that is no number gives 0.
int32_t TLomakeFieldProperties::SliderMin() const { return OmLuku(SliderMinEdit, 0); }
void TLomakeFieldProperties::SetSliderMin(int32_t Value) { SliderMinEdit->SetText(QString::number(Value)); }
int32_t TLomakeFieldProperties::SliderMax() const { return OmLuku(SliderMaxEdit, 0); }
void TLomakeFieldProperties::SetSliderMax(int32_t Value) { SliderMaxEdit->SetText(QString::number(Value)); }

int32_t TLomakeFieldProperties::MaxRows() const { return MaxRowsEdit->Visible() ? OmLuku(MaxRowsEdit, 0) : 0; }

// Calling this turns the setting on: the edit appears even for 0, and MaxRows returns its number
// only while it is visible.
void TLomakeFieldProperties::SetMaxRows(int32_t Value) {
  MaxRowsEdit->SetVisible(true);
  MaxRowsLabel->SetVisible(true);
  MaxRowsEdit->SetText(Value > 0 ? QString::number(Value) : QString());
}

// Also clears the rows that MerkkiLkmChk, Boldaa and NoPrint share with the default's check boxes,
// so those can be shown without overlapping them. The values stay as they are.
void TLomakeFieldProperties::HideOletusMaaritys() {
  for (TControl* c : std::initializer_list<TControl*>{OletusLbl, OletusPnl, OletusHeti, OletusPakotaChk})
    c->SetVisible(false);
}

void TLomakeFieldProperties::ShowMerkkiLkmRajaus() {
  for (TControl* c : std::initializer_list<TControl*>{MerkkiLkmChk, MerkkiLkmEdit, MerkkiLkmLbl}) {
    c->SetVisible(true);
    // Without a name field the count moves up into its row, so the name must be hidden before this
    // is called.
    if (!NimiEdit->Visible()) c->SetTop(NimiLabel->Top());
  }
}

void TLomakeFieldProperties::ShowMerkkajaMax() {
  MerkkijaMaxEdit->SetVisible(true);
  MerkkijaMaxLbl->SetVisible(true);
}

// The first page is made active again, so the dialog does not open on the tab just revealed.
void TLomakeFieldProperties::ShowOhjeTab() {
  OhjeTab->SetTabVisible(true);
  AsetuksetPCtrl->SetActivePage(OminaisuudetTab);
}

void TLomakeFieldProperties::ShowSliderTab() {
  SliderTab->SetTabVisible(true);
  AsetuksetPCtrl->SetActivePage(OminaisuudetTab);
}

// Only ends the modal loop. Nothing is written back to the item here: the caller reads the getters
// after an mrOk, while the controls still exist.
void TLomakeFieldProperties::OkClick(TObject*) { SetModalResult(mrOk); }
