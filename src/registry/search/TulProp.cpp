/*
 * Builds and runs a dialog that edits the properties of a search, a sort order, a summary, a
 * distribution or a printout, with the style deciding which frames are shown. The caller sets the
 * style first, then the stored values, and calls InitForm and EnabloiOikeudet before showing the
 * form. Several values are kept in fields beside their controls, because the lists that show them
 * are filled later. FormShow puts the texts and the group in place and lets Asettele arrange
 * whatever is visible. FOkClicked tells afterwards whether the user accepted.
 */
#include "registry/search/TulProp.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/HakuriviAsText.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/TulTyypit.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/SelkarKentat.h"
#include "record/multi.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

int Sp(int N) { return ScaleByDpi(N); }

// Form becomes the owner and Parent only the place on screen, so controls inside a frame still
// belong to the form. Positions and sizes are given in unscaled units and scaled here; callers
// must not scale them first.
template <typename T>
T* PropLuo(TTulostePropForm* Form, TWinControl* Parent, const char* Nimi, int L, int T_, int W, int H) {
  auto* c = new T(Form);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetBounds(Sp(L), Sp(T_), Sp(W), Sp(H));
  c->SetParent(Parent);
  return c;
}

TGroupBox* PropRyhma(TTulostePropForm* Form, const char* Nimi, const QString& Teksti, int L, int T_, int W, int H) {
  auto* g = PropLuo<TGroupBox>(Form, Form, Nimi, L, T_, W, H);
  g->SetCaption(Teksti);
  return g;
}

TCheckBox* PropRuutu(TTulostePropForm* Form, TWinControl* Parent, const char* Nimi, const QString& Teksti, int L, int T_,
                 int W) {
  auto* c = PropLuo<TCheckBox>(Form, Parent, Nimi, L, T_, W, 17);
  c->SetCaption(Teksti);
  return c;
}

// The 200 by 13 size is only a start, as the label sizes itself to its caption.
TLabel* PropOtsake(TTulostePropForm* Form, TWinControl* Parent, const char* Nimi, const QString& Teksti, int L, int T_) {
  auto* l = PropLuo<TLabel>(Form, Parent, Nimi, L, T_, 200, 13);
  l->SetAutoSize(true);
  l->SetCaption(Teksti);
  return l;
}

// Makes a one-line panel that acts as a button: it shows a search line as text, and a click on it
// opens the editor for that line.
TPanel* PropRiviPaneeli(TTulostePropForm* Form, TWinControl* Parent, const char* Nimi, int T_) {
  auto* p = PropLuo<TPanel>(Form, Parent, Nimi, 8, T_, 284, 21);
  p->SetBevelOuter(bvLowered);
  p->SetAlignment(taLeftJustify);
  p->SetCaption(QString());
  p->SetShowHint(true);
  p->SetCursor(crHandPoint);
  return p;
}

TVuDerovuTalk* PropTalk() { return SelkarTalk(); }


// The sort and break lines' readable texts: a reverse or random order shown
// in words, the "&" joins as commas.
QString PropJarjestysTekstina(QString Teksti) {
  // With the fallback text "-K2&K3" becomes "K2, K3 (Käänteinen aakkostus)". A lone "-" or "*" has
  // no field after it and is left as it is.
  if (Teksti.startsWith(QLatin1Char('-')) && Teksti != QStringLiteral("-"))
    Teksti = Teksti.mid(1) + QLatin1Char(' ') + LocText(4423, QStringLiteral("(Käänteinen aakkostus)"));
  else if (Teksti.startsWith(QLatin1Char('*')) && Teksti.size() > 1)
    Teksti = Teksti.mid(1) + QLatin1Char(' ') + LocText(4422, QStringLiteral("(Satunnainen järjestys)"));
  return Teksti.replace(QLatin1Char('&'), QStringLiteral(", "));
}

// Clearing first keeps a refill from doubling the rows, but it also loses the selection, so the
// caller has to select again afterwards.
void PropTaytaNumCombo(TNumComboBox* Box, const TPikaHakuOsumat& Osumat) {
  Box->Clear();
  for (const TPikaHakuOsuma& o : Osumat) Box->AddItem(o.Nimi, o.Numero);
}


}  // namespace

// Creates every control once, whatever the style; SetStyle, InitForm and the setters later decide
// what is seen. The click handlers are connected last, after the starting values are in place.
TTulostePropForm::TTulostePropForm(TComponent* AOwner) : TForm(AOwner), FTulTypes(std::make_unique<TTulTyypit>()) {
  SetName(QStringLiteral("TulostePropForm"));
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);

  // Asettele moves the frames later but keeps this width. ThumbFrame and KetjuFrame must stay
  // equally wide, since the left column is measured from ThumbFrame even when only KetjuFrame is
  // shown.
  ThumbFrame = PropRyhma(this, "ThumbFrame", QStringLiteral("Miniatyyritulostus"), 6, 6, 190, 100);
  ThXLabel = PropOtsake(this, ThumbFrame, "ThXLabel", QStringLiteral("Sivuja sivusuunnassa"), 8, 22);
  ThXCount = PropLuo<TEdit>(this, ThumbFrame, "ThXCount", 140, 18, 40, 21);
  ThXCount->SetText(QStringLiteral("1"));
  ThYLabel = PropOtsake(this, ThumbFrame, "ThYLabel", QStringLiteral("Sivuja pystysuunnassa"), 8, 48);
  ThYCount = PropLuo<TEdit>(this, ThumbFrame, "ThYCount", 140, 44, 40, 21);
  ThYCount->SetText(QStringLiteral("1"));
  ThScale = PropRuutu(this, ThumbFrame, "ThScale", QStringLiteral("Pienennä tulostetta vastaavasti"), 8, 74, 176);

  OikeusFrame = PropRyhma(this, "OikeusFrame", QStringLiteral("Käyttäjäoikeudet"), 198, 6, 300, 130);
  TulVainRyhma = PropRuutu(this, OikeusFrame, "TulVainRyhma", QStringLiteral("Näkyy vain käyttäjäryhmällä"), 8, 18, 284);
  TulRyhma = PropLuo<TNumComboBox>(this, OikeusFrame, "TulRyhma", 24, 37, 268, 21);
  TulRyhma->SetStyle(csDropDownList);
  // Follows TulVainRyhma, which starts unticked.
  TulRyhma->SetEnabled(false);
  EiRyhmaaTulArkChk = PropRuutu(this, OikeusFrame, "EiRyhmaaTulArkChk",
                            QStringLiteral("Älä tallenna käyttäjäryhmää tulostearkistoon"), 24, 61, 268);
  TulKaikkiKoulut =
      PropRuutu(this, OikeusFrame, "TulKaikkiKoulut", QStringLiteral("Näkyy kaikilla kouluilla (multiSelkar)"), 8, 81, 284);
  OmistajaLbl = PropOtsake(this, OikeusFrame, "OmistajaLbl", QStringLiteral("Omistaja:"), 8, 105);
  OmistajaCbo = PropLuo<TNumComboBox>(this, OikeusFrame, "OmistajaCbo", 80, 101, 212, 21);
  OmistajaCbo->SetStyle(csDropDownList);

  EsiHakuFrame = PropRyhma(this, "EsiHakuFrame", QString(), 198, 136, 300, 232);
  TulEhtoLbl = PropOtsake(this, EsiHakuFrame, "TulEhtoLbl", QStringLiteral("Tulostusehto"), 8, 16);
  TulEhtoPnl = PropRiviPaneeli(this, EsiHakuFrame, "TulEhtoPnl", 30);
  HoploEhtoLabel = PropOtsake(this, EsiHakuFrame, "HoploEhtoLabel", QStringLiteral("Tulosteen näkymisehto Hoplossa"), 8, 54);
  HoploEhtoPnl = PropRiviPaneeli(this, EsiHakuFrame, "HoploEhtoPnl", 68);
  EsiHakuEnable = PropRuutu(this, EsiHakuFrame, "EsiHakuEnable", QStringLiteral("Esihaku ennen tulostamista"), 8, 94, 284);
  EsiHakuLabel = PropOtsake(this, EsiHakuFrame, "EsiHakuLabel", QStringLiteral("Haettavat kortit"), 8, 114);
  EsiHakuPnl = PropRiviPaneeli(this, EsiHakuFrame, "EsiHakuPnl", 128);
  EsiJarjLabel = PropOtsake(this, EsiHakuFrame, "EsiJarjLabel", QStringLiteral("Luettelojärjestys"), 8, 152);
  EsiJarjPnl = PropRiviPaneeli(this, EsiHakuFrame, "EsiJarjPnl", 166);
  KatkoLabel = PropOtsake(this, EsiHakuFrame, "KatkoLabel",
                      QStringLiteral("Kenttä, jonka muuttuessa aloitetaan erillinen tuloste"), 8, 190);
  KatkoKenttaPnl = PropRiviPaneeli(this, EsiHakuFrame, "KatkoKenttaPnl", 204);

  KetjuFrame = PropRyhma(this, "KetjuFrame", QStringLiteral("Koottavat tulosteet"), 6, 108, 190, 260);
  KetjuLista = PropLuo<TNumListBox>(this, KetjuFrame, "KetjuLista", 8, 18, 174, 200);
  KetjuLista->SetShowHint(true);
  KetjuLisaa = PropLuo<TButton>(this, KetjuFrame, "KetjuLisaa", 8, 226, 52, 25);
  KetjuLisaa->SetCaption(QStringLiteral("Lisää"));
  KetjuPoista = PropLuo<TButton>(this, KetjuFrame, "KetjuPoista", 64, 226, 52, 25);
  KetjuPoista->SetCaption(QStringLiteral("Poista"));
  MoveUpButton = PropLuo<TButton>(this, KetjuFrame, "MoveUpButton", 126, 226, 25, 25);
  MoveUpButton->SetCaption(QStringLiteral("\u25B2"));
  MoveDownButton = PropLuo<TButton>(this, KetjuFrame, "MoveDownButton", 156, 226, 25, 25);
  MoveDownButton->SetCaption(QStringLiteral("\u25BC"));

  AsetuksetGrp = PropRyhma(this, "AsetuksetGrp", QStringLiteral("Asetukset"), 198, 370, 300, 100);
  OletusChk = PropRuutu(this, AsetuksetGrp, "OletusChk", QStringLiteral("Oletus"), 8, 18, 284);
  HoplossaChk = PropRuutu(this, AsetuksetGrp, "HoplossaChk", QStringLiteral("Näkyy Hoplossa"), 8, 36, 284);
  // Stays hidden until SetNakyyHoplossa is called, so only callers that have this setting show it.
  HoplossaChk->SetVisible(false);
  InfoTietoChk = PropRuutu(this, AsetuksetGrp, "InfoTietoChk", QStringLiteral("Rekisterin infotieto"), 8, 54, 284);
  InfoTietoChk->SetVisible(false);
  // These places overlap HoplossaChk and InfoTietoChk; Asettele stacks the visible ones before the
  // form is seen.
  ArkistoLbl = PropOtsake(this, AsetuksetGrp, "ArkistoLbl", QStringLiteral("Arkistohaku"), 8, 40);
  ArkistoCbo = PropLuo<TComboBox>(this, AsetuksetGrp, "ArkistoCbo", 8, 55, 284, 21);
  ArkistoCbo->SetStyle(csDropDownList);

  TulTypeGrp = PropRyhma(this, "TulTypeGrp", QStringLiteral("Tulosteen tyypit"), 500, 6, 200, 300);
  TulTypeGrp->SetVisible(false);
  TulTypeList = PropLuo<TNumCheckListBox>(this, TulTypeGrp, "TulTypeList", 8, 18, 184, 274);
  // Sorting means a row's place here is not its index in FTulTypes, so rows must be found by their
  // Tunniste.
  TulTypeList->SetSorted(true);
  TulTypeList->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});

  MuutAsetuksetGrp = PropRyhma(this, "MuutAsetuksetGrp", QStringLiteral("Muut asetukset"), 198, 472, 300, 60);
  MuutAsetuksetGrp->SetVisible(false);
  SalliAllekirjoitusChk = PropRuutu(this, MuutAsetuksetGrp, "SalliAllekirjoitusChk",
                                QStringLiteral("Sähköisesti allekirjoitettava"), 8, 18, 284);
  SalliSuomiFiViestiChk = PropRuutu(this, MuutAsetuksetGrp, "SalliSuomiFiViestiChk",
                                QStringLiteral("Suomi.fi -viestinä lähetettävä"), 8, 36, 284);
  // InitForm shows these two when the database supports them, and Asettele then shows the group
  // around them.
  SalliAllekirjoitusChk->SetVisible(false);
  SalliSuomiFiViestiChk->SetVisible(false);

  Ok = PropLuo<TButton>(this, this, "Ok", 342, 540, 75, 25);
  Ok->SetCaption(QStringLiteral("Ok"));
  Ok->SetDefault(true);
  Hylkaa = PropLuo<TButton>(this, this, "Hylkaa", 423, 540, 75, 25);
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->SetCancel(true);

  FTyyppiMenu = LisaaTyyppiValikko(TulTypeList, {});
  OletusChk->OnClick = [this](TObject* S) { OletusChkClick(S); };
  TulVainRyhma->OnClick = [this](TObject* S) { TulVainRyhmaClick(S); };
  EsiHakuEnable->OnClick = [this](TObject* S) { EsiHakuEnableClick(S); };
  // The five panels share one handler, which tells them apart by pointer. A new panel needs its
  // own branch in PaneeliClick, or its line would be stored as the print condition.
  for (TPanel* p : {TulEhtoPnl, HoploEhtoPnl, EsiHakuPnl, EsiJarjPnl, KatkoKenttaPnl})
    p->OnClick = [this](TObject* S) { PaneeliClick(S); };
  KetjuLisaa->OnClick = [this](TObject* S) { KetjuLisaaClick(S); };
  KetjuPoista->OnClick = [this](TObject* S) { KetjuPoistaClick(S); };
  MoveUpButton->OnClick = [this](TObject* S) { MoveUpButtonClick(S); };
  MoveDownButton->OnClick = [this](TObject* S) { MoveDownButtonClick(S); };
  KetjuLista->OnClick = [this](TObject*) { PaivitaKetjuNapit(); };
  KetjuLista->OnMouseMove = [this](TObject*, TShiftState, int, int) { KetjuListaMouseMove(); };
  // Only this button sets the mark. Hylkaa and the window's own close button leave it false, as
  // FormShow set it.
  Ok->OnClick = [this](TObject*) {
    FOkClicked = true;
    Close();
  };
  Hylkaa->OnClick = [this](TObject*) { Close(); };
  OnShow = [this](TObject* S) { FormShow(S); };

  ApplyDefaultFont(this);
  PaivitaKetjuNapit();
}

// TTulTyypit is a complete type here, which deleting it through FTulTypes requires.
TTulostePropForm::~TTulostePropForm() = default;

// Call this before SetTulosteTyypit and InitForm, as both read FStyle. Setting the style already
// in force changes nothing, not even the visibility of the frames.
void TTulostePropForm::SetStyle(TTulPropStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  AsetuksetGrp->SetVisible(Value == THakuProp || Value == TLuetteloProp);
  // The printout style keeps the frames as they were built; the other styles go on to hide the
  // thumbnail, presearch and chain frames.
  if (Value == TTulEditProp) return;
  ArkistoCbo->SetVisible(Value != TLuetteloProp);
  ArkistoLbl->SetVisible(Value != TLuetteloProp);
  OikeusFrame->SetVisible(true);
  ThumbFrame->SetVisible(false);
  EsiHakuFrame->SetVisible(false);
  KetjuFrame->SetVisible(false);
}

// Gives -1 both when the box is unticked and when it is ticked with no group chosen, so a caller
// sees "no group" in either case.
int32_t TTulostePropForm::OmistajaRyhma() const {
  const int i = TulRyhma->ItemIndex();
  return TulVainRyhma->Checked() && i >= 0 ? TulRyhma->GetNum(i) : -1;
}

int32_t TTulostePropForm::OmistajaKoulu() const {
  const int i = OmistajaCbo->ItemIndex();
  return i >= 0 ? OmistajaCbo->GetNum(i) : -1;
}

// The number is kept in FOmistaja as well, because the school list may still be empty here.
// EnabloiOikeudet selects it again once the list is filled.
void TTulostePropForm::SetOmistajaKoulu(int32_t Value) {
  FOmistaja = Value;
  OmistajaCbo->SetAbsIndex(Value);
}

bool TTulostePropForm::Oletus() const { return OletusChk->Checked(); }

void TTulostePropForm::SetOletus(bool Value) {
  // Set from code: the caller's stored item needs no warning.
  auto kasittelija = std::move(OletusChk->OnClick);
  // Without a handler the tick cannot reach OletusChkClick and its message. The handler has to be
  // put back afterwards, or user clicks would no longer lock the archive choice.
  OletusChk->OnClick = nullptr;
  OletusChk->SetChecked(Value);
  OletusChk->OnClick = std::move(kasittelija);
  // A default search never searches the archive, whatever was stored.
  if (Value && ArkistoCbo->ItemIndex() > 0) ArkistoCbo->SetItemIndex(0);
  ArkistoCbo->SetEnabled(!Value);
}

bool TTulostePropForm::NakyyHoplossa() const { return HoplossaChk->Checked(); }

// Setting the value also makes the box visible. Asettele must run after that to give it a place,
// which FormShow sees to.
void TTulostePropForm::SetNakyyHoplossa(bool Value) {
  HoplossaChk->SetVisible(true);
  HoplossaChk->SetChecked(Value);
}

bool TTulostePropForm::RekisterinInfoTieto() const {
  // The box is never shown: the mark reads back as written, so that "Ok"
  // does not take it away.
  if (!InfoTietoChk->Visible()) return FInfoTieto;
  return InfoTietoChk->Checked();
}

// FInfoTieto is what the getter returns while the box is hidden.
void TTulostePropForm::SetRekisterinInfoTieto(bool Value) {
  FInfoTieto = Value;
  InfoTietoChk->SetChecked(Value);
}

// The mark means something only together with a group, so it reads false as soon as the user
// unticks the group or leaves it unchosen.
bool TTulostePropForm::EiRyhmaTulArk() const { return EiRyhmaaTulArkChk->Checked() && OmistajaRyhma() > 0; }

// Looks at FRyhma and not at the list, which FormShow fills later. FRyhma must therefore be set
// first; with FRyhma 0 the mark is dropped.
void TTulostePropForm::SetEiRyhmaTulArk(bool Value) { EiRyhmaaTulArkChk->SetChecked(Value && FRyhma > 0); }

bool TTulostePropForm::SalliAllekirjoitus() const { return SalliAllekirjoitusChk->Checked(); }
void TTulostePropForm::SetSalliAllekirjoitus(bool Value) { SalliAllekirjoitusChk->SetChecked(Value); }
bool TTulostePropForm::SalliSuomiFiViesti() const { return SalliSuomiFiViestiChk->Checked(); }
void TTulostePropForm::SetSalliSuomiFiViesti(bool Value) { SalliSuomiFiViestiChk->SetChecked(Value); }

// Packs the Tunniste of each ticked row, not its visible name. With nothing ticked the result is
// an empty byte array and not the packed form of an empty list.
QByteArray TTulostePropForm::TulosteTyypit() const {
  TCustomMulti m;
  for (int i = 0; i < TulTypeList->Count(); ++i)
    if (TulTypeList->Checked(i)) m.AddText(TulTypeList->GetStrTunniste(i));
  return m.Count() > 0 ? m.Data() : QByteArray();
}

void TTulostePropForm::SetTulosteTyypit(const QByteArray& Value) {
  // Ticks from an earlier value are taken off first, so an empty Value leaves every type unticked.
  for (int i = 0; i < TulTypeList->Count(); ++i) TulTypeList->SetChecked(i, false);
  // The types are loaded on the first call only, and for searches or printouts according to the
  // style at that moment.
  if (TulTypeList->Count() == 0 && TulTypeKaytossa()) {
    FTulTypes->LueTulType(FStyle == THakuProp);
    for (int i = 0; i < FTulTypes->Count(); ++i)
      TulTypeList->AddItem((*FTulTypes)[i].Nimi, i, (*FTulTypes)[i].Tunniste);
  }
  if (Value.isEmpty()) return;
  TCustomMulti m;
  m.SetData(Value);
  // The packed rows count from 1, the list rows from 0.
  for (int32_t r = 1; r <= m.Count(); ++r) {
    const QString rivi = m.GetRiviText(r);
    FEtsittavaTieto = rivi.toLower();
    int j = FTulTypes->Etsi(rivi);
    // A stored type missing from the list is added with its text as both name and Tunniste. It is
    // thus shown ticked, and TulosteTyypit gives it back instead of losing it.
    if (j < 0) {
      FTulTypes->Lisaa(rivi, rivi);
      j = FTulTypes->Etsi(rivi);
      TulTypeList->AddItem(rivi, FTulTypes->Count() - 1, rivi);
    }
    // The row is looked up by Tunniste because the sorted list may have put it anywhere; j is
    // valid only in FTulTypes.
    const int k = TulTypeList->FindStrTunniste((*FTulTypes)[j].Tunniste);
    if (k >= 0) TulTypeList->SetChecked(k, true);
  }
}

// The list order differs from the mode numbers: row 0 is mode 1 (no archive), row 1 is mode 0
// (archive too) and row 2 is mode 2 (archive only). Nothing selected, or a style other than
// search, gives 1. SetArkistoMoodi holds the reverse mapping, and the two must change together.
int32_t TTulostePropForm::ArkistoMoodi() const {
  if (FStyle != THakuProp) return 1;
  switch (ArkistoCbo->ItemIndex()) {
    case 1:
      return 0;
    case 2:
      return 2;
    default:
      return 1;
  }
}

void TTulostePropForm::SetArkistoMoodi(int32_t Value) {
  // The rows are added on the first call only. Their order is fixed by the mapping below and by
  // the code that takes row 0 to mean no archive search.
  if (ArkistoCbo->Items()->Count() == 0) {
    ArkistoCbo->Items()->Add(LocText(260, QStringLiteral("Älä hae arkistosta")));
    ArkistoCbo->Items()->Add(LocText(259, QStringLiteral("Hae myös arkistosta")));
    ArkistoCbo->Items()->Add(LocText(258, QStringLiteral("Hae vain arkistosta")));
  }
  // This does not look at OletusChk, so SetOletus(true) has to come after it to bring the choice
  // back to row 0.
  ArkistoCbo->SetItemIndex(Value == 1 ? 0 : Value == 2 ? 2 : 1);
}

// The user's way to the state that SetOletus sets silently: a default search cannot include the
// archive, so the choice is reset with a message and then locked while the box is ticked.
void TTulostePropForm::OletusChkClick(TObject*) {
  if (OletusChk->Checked() && ArkistoCbo->ItemIndex() > 0) {
    ShowOptionMessage(LocText(4416, QStringLiteral("Oletushakuun ei voi liittää arkistosta hakua.")),
                      LocText(4415, QStringLiteral("Oletushaku")), nullptr, 0, false, 32516, this);
    ArkistoCbo->SetItemIndex(0);
  }
  ArkistoCbo->SetEnabled(!OletusChk->Checked());
}

// Without a session the list stays empty, and OmistajaRyhma then gives -1 even if the box is
// ticked.
void TTulostePropForm::TaytaRyhmat() {
  TVuDerovuTalk* talk = PropTalk();
  if (!talk) return;
  TPikaHakuOsumat ryhmat;
  talk->HaeHaku(QStringLiteral("Groups"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), ryhmat);
  PropTaytaNumCombo(TulRyhma, ryhmat);
}

void TTulostePropForm::TulVainRyhmaClick(TObject*) {
  if (TulVainRyhma->Checked()) {
    // The groups are fetched only when needed. Unticking empties the list, so ticking again
    // fetches them anew and starts without a selection.
    if (TulRyhma->Count() == 0) TaytaRyhmat();
    // Follows the frame, so a user without the right cannot open the list through the tick.
    TulRyhma->SetEnabled(OikeusFrame->Enabled());
  } else {
    TulRyhma->Clear();
    TulRyhma->SetEnabled(false);
  }
}

// TulKanta may be null: the signature and message boxes then stay hidden, and the types are shown
// only for a search and only if types are in use.
void TTulostePropForm::InitForm(TKanta* TulKanta) {
  SalliAllekirjoitusChk->SetVisible(FStyle == TTulEditProp && TulKanta && AllekirjoitusKanta(TulKanta));
  SalliSuomiFiViestiChk->SetVisible(FStyle == TTulEditProp && TulKanta && SuomiFiViestiKanta(TulKanta));
  TulTypeGrp->SetVisible((FStyle == THakuProp || (TulKanta && TulosteTyypitKaytossa(TulKanta))) && TulTypeKaytossa());
  Asettele();
  // Keeps FormShow from calling this again with null, which would hide what the real database had
  // made visible.
  FFormInitDone = true;
}

// Besides the rights, this fills the school list and the panel texts from the fields. FEsiKanta,
// FOmistaja and the stored search lines must therefore be set before the call.
void TTulostePropForm::EnabloiOikeudet(const QString& Kanta) {
  TVuDerovuTalk* talk = PropTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // With no session or no rights object nothing is restricted.
  const bool oikeus = !o || o->KannanOikeusSallittu(Kanta, 13);
  for (TControl* c : std::initializer_list<TControl*>{OikeusFrame, TulVainRyhma, TulRyhma, TulKaikkiKoulut})
    c->SetEnabled(oikeus);
  // The loop above enabled the list too, but it may be open only while its box is ticked.
  if (!TulVainRyhma->Checked()) TulRyhma->SetEnabled(false);
  EiRyhmaaTulArkChk->SetEnabled(oikeus && FStyle == TTulEditProp);

  if (talk) {
    PropTaytaNumCombo(OmistajaCbo, HaeKoulut(QStringLiteral("K1=%B0%")));
    // The refill lost the selection, so the stored school is chosen again.
    OmistajaCbo->SetAbsIndex(FOmistaja);
  }
  // The owner can be changed only by a user whose KouluIdx is 0; for others the choice is visible
  // but locked.
  const bool koulu = oikeus && (!o || o->KouluIdx() == 0);
  OmistajaCbo->SetEnabled(koulu);
  OmistajaLbl->SetEnabled(koulu);

  EsiHakuEnable->SetChecked(FEsiHakuOn);
  // Called directly so that the fields match the box even if setting it changed nothing.
  EsiHakuKentat();

  TulEhtoPnl->SetCaption(KannanHakuriviAsText(FEsiKanta, FTulEhto));
  HoploEhtoPnl->SetCaption(KannanHakuriviAsText(FEsiKanta, FEsiHoploEhto));
  EsiHakuPnl->SetCaption(KannanHakuriviAsText(FEsiKanta, FEsiHakuMaar));
  EsiJarjPnl->SetCaption(PropJarjestysTekstina(KannanHakuriviAsText(FEsiKanta, FEsiHakuJarj)));
  KatkoKenttaPnl->SetCaption(PropJarjestysTekstina(KannanHakuriviAsText(FEsiKanta, FEsiHakuKatko)));
  // The panels are one line high, so the hint gives the text that does not fit.
  for (TPanel* p : {TulEhtoPnl, HoploEhtoPnl, EsiHakuPnl, EsiJarjPnl, KatkoKenttaPnl}) p->SetHint(p->Caption());
  PaivitaKetjuNapit();
}

// Covers only the parts of the presearch. The print condition and the Hoplo condition are left out
// because they apply without a presearch too. Disabling does not clear the stored lines, so
// ticking the box again brings them back into use.
void TTulostePropForm::EsiHakuKentat() {
  const bool on = EsiHakuEnable->Checked();
  for (TControl* c : std::initializer_list<TControl*>{EsiHakuLabel, EsiHakuPnl, EsiJarjLabel, EsiJarjPnl, KatkoLabel,
                                                      KatkoKenttaPnl})
    c->SetEnabled(on);
}

void TTulostePropForm::EsiHakuEnableClick(TObject*) {
  EsiHakuKentat();
  FEsiHakuOn = EsiHakuEnable->Checked();
}

void TTulostePropForm::PaneeliClick(TObject* Sender) {
  auto* p = dynamic_cast<TPanel*>(Sender);
  if (!p) return;
  const TVakiot vakiot{1, 12, 13, 17, 18};
  // The sort order and the break field are lists of fields and are edited in the sort dialog; the
  // other three panels hold conditions and use the search dialog further down.
  if (p == EsiJarjPnl || p == KatkoKenttaPnl) {
    TAakkostusHakuruutu b(this);
    b.SetPosition(poOwnerFormCenter);
    b.SetKanta(FEsiKanta);
    b.SetVakiot(vakiot);
    b.SetCaption(LocText(4425, QStringLiteral("Esihaun määritys")));
    b.SetMenuVisible(false);
    b.SetShowArkistoKentta(true);
    b.SetRuutuTyyppi(p == EsiJarjPnl ? rtAakk : rtMuu);
    b.SetHakuRivi(p == EsiJarjPnl ? FEsiHakuJarj : FEsiHakuKatko);
    b.SetArkMoodi(FEsiHakuArk);
    b.ShowModal();
    // Closing without Ok leaves both the stored line and the panel as they were.
    if (!b.ClickedOk()) return;
    QString vihje = b.HakuRiviAsText();
    if (p == EsiJarjPnl) {
      FEsiHakuJarj = b.HakuRivi();
      // The order's direction is added in words, as in PropJarjestysTekstina, so the panel reads
      // the same now as after the next EnabloiOikeudet. The two dialogs' boxes exclude each other
      // here, with reverse tested first.
      if (b.ReverseSort->Checked())
        vihje += QLatin1Char(' ') + LocText(4423, QStringLiteral("(Käänteinen aakkostus)"));
      else if (b.SattumaSort->Checked())
        vihje += QLatin1Char(' ') + LocText(4422, QStringLiteral("(Satunnainen järjestys)"));
    } else {
      FEsiHakuKatko = b.HakuRivi();
    }
    p->SetHint(vihje);
    // Only the caption gets commas: "A&B" is shown as "A, B", while the hint keeps the "&". The
    // copy keeps vihje itself unchanged.
    p->SetCaption(QString(vihje).replace(QLatin1Char('&'), QStringLiteral(", ")));
    return;
  }
  THakuRuutu b(this);
  b.SetPosition(poOwnerFormCenter);
  b.SetKanta(FEsiKanta);
  b.SetVakiot(vakiot);
  b.SetMenuVisible(false);
  b.SetShowArkistoKentta(p != EsiHakuPnl);
  b.SetCaption(p == HoploEhtoPnl ? LocText(7410, QStringLiteral("Tulosteen näkymisehto Hoplossa"))
               : p == TulEhtoPnl ? LocText(4945, QStringLiteral("Tulostusehto"))
                                 : LocText(4425, QStringLiteral("Esihaun määritys")));
  b.SetRuutuTyyppi(rtHaku);
  b.SetHakuRivi(p == HoploEhtoPnl ? FEsiHoploEhto : p == TulEhtoPnl ? FTulEhto : FEsiHakuMaar);
  b.SetArkMoodi(FEsiHakuArk);
  b.ShowModal();
  if (!b.ClickedOk()) return;
  // The archive mode is taken back from the presearch only. The two conditions receive FEsiHakuArk
  // as a starting value but do not change it.
  if (p == EsiHakuPnl) {
    FEsiHakuMaar = b.HakuRivi();
    FEsiHakuArk = b.ArkMoodi();
  } else if (p == HoploEhtoPnl) {
    FEsiHoploEhto = b.HakuRivi();
  } else {
    FTulEhto = b.HakuRivi();
  }
  p->SetCaption(b.HakuRiviAsText());
  p->SetHint(b.HakuRiviAsText());
}

void TTulostePropForm::KetjuLisaaClick(TObject*) {
  // The printouts of a database are in a database of the same name with ".tul" added. Without
  // FEsiKanta there is nothing to pick from, and the click does nothing.
  const QString tulKanta = FEsiKanta ? FEsiKanta->Nimi() + QStringLiteral(".tul") : QString();
  if (tulKanta.isEmpty()) return;
  const bool tyypit = FEsiKanta && TulosteTyypitKaytossa(FEsiKanta);
  std::unique_ptr<TPickOne> p;
  // Where printout types are in use, the picker that can filter by type is opened with the types
  // chosen last time.
  if (tyypit) {
    auto t = std::make_unique<TPickOneTuloste>(this);
    t->SetValitutTyypit(FValitutTulTyypit);
    p = std::move(t);
  } else {
    p = std::make_unique<TPickOne>(this);
  }
  // Multiplying before dividing keeps the integer result right: a width of 900 gives 600.
  p->SetMaxWidth(Width() * 2 / 3);
  p->SetCaption(LocText(4426, QStringLiteral("Valitse tuloste")));
  p->SetCaller(PCEditori);
  p->SetKanta(tulKanta);
  p->SetHakuAakkostus(QStringLiteral("K2"));
  TKanta* k = EtsiKanta(tulKanta);
  TSelkarKentat* kentat = SelkarKentat();
  // The filter on K1 is set only if field 1 of the printout database has the type tested here;
  // otherwise the picker gets no search line.
  if (k && kentat && kentat->KentanTyyppi(k, 1) == 6) p->SetHakuRivi(QStringLiteral("K1=%B0%"));
  p->ShowModal();
  // A result of 0 or less adds nothing, and the type choice is then not remembered either. There
  // is no check for a printout already in the chain, so the same one can be picked twice.
  if (p->Result() > 0) {
    KetjuLista->AddItem(p->ResultString(), p->Result());
    if (auto* t = dynamic_cast<TPickOneTuloste*>(p.get())) FValitutTulTyypit = t->ValitutTyypit();
  }
  PaivitaKetjuNapit();
}

// The buttons are updated from whatever row is selected after the removal; with none selected all
// three are disabled.
void TTulostePropForm::KetjuPoistaClick(TObject*) {
  const int i = KetjuLista->ItemIndex();
  if (i >= 0) KetjuLista->DelItem(i);
  PaivitaKetjuNapit();
}

void TTulostePropForm::MoveUpButtonClick(TObject*) {
  const int i = KetjuLista->ItemIndex();
  if (i > 0) {
    KetjuLista->MoveItem(i, i - 1);
    // The selection follows the moved row, so repeated clicks carry the same printout further up.
    KetjuLista->SetItemIndex(i - 1);
  }
  PaivitaKetjuNapit();
}

void TTulostePropForm::MoveDownButtonClick(TObject*) {
  const int i = KetjuLista->ItemIndex();
  // The last row has nowhere to go: of three rows, index 2 stops here and index 1 becomes 2.
  if (i >= 0 && i < KetjuLista->Count() - 1) {
    KetjuLista->MoveItem(i, i + 1);
    KetjuLista->SetItemIndex(i + 1);
  }
  PaivitaKetjuNapit();
}

// Must be called after each change to the rows or the selection, as the list does not do it for
// rows changed from code.
void TTulostePropForm::PaivitaKetjuNapit() {
  const int i = KetjuLista->ItemIndex();
  MoveDownButton->SetEnabled(i >= 0 && i < KetjuLista->Count() - 1);
  MoveUpButton->SetEnabled(i > 0);
  KetjuPoista->SetEnabled(i >= 0);
}

// Lists the chain one printout per line, so names too long for the narrow list can be read whole.
// An empty chain gives an empty hint.
QString TTulostePropForm::KetjuVihje() const {
  if (KetjuLista->Count() == 0) return QString();
  QString t = LocText(4413, QStringLiteral("Kootut tulosteet")) + QLatin1Char(':');
  for (int i = 0; i < KetjuLista->Count(); ++i) t += QStringLiteral("\n  - ") + KetjuLista->Items()->Strings(i);
  return t;
}

void TTulostePropForm::KetjuListaMouseMove() {
  const QString t = KetjuVihje();
  // Mouse moves come in great numbers, so the hint is touched only when the chain has changed.
  // Cancelling then removes the old text if it is still on screen.
  if (t == KetjuLista->Hint()) return;
  KetjuLista->SetHint(t);
  Application->CancelHint();
}

// Runs at each showing: it clears the Ok mark, sets the texts and resets the group choice from
// FRyhma, so a group picked earlier but not stored in FRyhma is lost.
void TTulostePropForm::FormShow(TObject*) {
  FOkClicked = false;
  switch (FStyle) {
    case TJakaumaProp:
      SetCaption(LocText(4428, QStringLiteral("Jakauman ominaisuudet")));
      break;
    case THakuProp:
      SetCaption(LocText(4424, QStringLiteral("Haun ominaisuudet")));
      break;
    case TLuetteloProp:
      SetCaption(LocText(4420, QStringLiteral("Luettelojärjestyksen ominaisuudet")));
      break;
    case TYhteenvetoProp:
      SetCaption(LocText(7601, QStringLiteral("Yhteenvedon ominaisuudet")));
      break;
    default:
      SetCaption(LocText(4434, QStringLiteral("Tulosteen ominaisuudet")));
  }
  // The present caption is handed over as the fallback text, so the Finnish captions of the
  // constructor need no second copy here.
  ThumbFrame->SetCaption(LocText(4897, ThumbFrame->Caption()));
  ThXLabel->SetCaption(LocText(4896, ThXLabel->Caption()));
  ThYLabel->SetCaption(LocText(4895, ThYLabel->Caption()));
  ThScale->SetCaption(LocText(4894, ThScale->Caption()));
  OikeusFrame->SetCaption(LocText(5504, OikeusFrame->Caption()));
  TulVainRyhma->SetCaption(LocText(4433, TulVainRyhma->Caption()));
  TulKaikkiKoulut->SetCaption(LocText(4432, TulKaikkiKoulut->Caption()));
  OmistajaLbl->SetCaption(LocText(4421, OmistajaLbl->Caption()));
  AsetuksetGrp->SetCaption(LocText(11, AsetuksetGrp->Caption()));
  OletusChk->SetCaption(LocText(147, OletusChk->Caption()));
  HoplossaChk->SetCaption(LocText(4419, HoplossaChk->Caption()));
  ArkistoLbl->SetCaption(LocText(4418, ArkistoLbl->Caption()));
  EsiHakuEnable->SetCaption(LocText(4431, EsiHakuEnable->Caption()));
  EsiHakuLabel->SetCaption(LocText(4430, EsiHakuLabel->Caption()));
  TulEhtoLbl->SetCaption(LocText(4945, TulEhtoLbl->Caption()));
  EsiJarjLabel->SetCaption(LocText(5154, EsiJarjLabel->Caption()));
  KatkoLabel->SetCaption(LocText(4429, KatkoLabel->Caption()));
  KetjuFrame->SetCaption(LocText(4427, KetjuFrame->Caption()));
  KetjuLisaa->SetCaption(LocText(25, KetjuLisaa->Caption()));
  KetjuPoista->SetCaption(LocText(3, KetjuPoista->Caption()));
  TulTypeGrp->SetCaption(FStyle == THakuProp ? LocText(8073, QStringLiteral("Haun tyypit"))
                                             : LocText(4417, QStringLiteral("Tulosteen tyypit")));
  InfoTietoChk->SetCaption(LocText(4414, InfoTietoChk->Caption()));
  HoploEhtoLabel->SetCaption(LocText(7410, HoploEhtoLabel->Caption()));
  EiRyhmaaTulArkChk->SetCaption(LocText(7426, EiRyhmaaTulArkChk->Caption()));
  MuutAsetuksetGrp->SetCaption(LocText(200, MuutAsetuksetGrp->Caption()));
  SalliAllekirjoitusChk->SetCaption(LocText(11580, SalliAllekirjoitusChk->Caption()));
  SalliSuomiFiViestiChk->SetCaption(LocText(12493, SalliSuomiFiViestiChk->Caption()));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));

  if (FRyhma > 0) {
    TulVainRyhma->SetChecked(true);
    // The tick may already have filled the list through its handler; the count test avoids a
    // second fetch. The group can be selected only after the list has rows.
    if (TulRyhma->Count() == 0) TaytaRyhmat();
    TulRyhma->SetAbsIndex(FRyhma);
    TulRyhma->SetEnabled(OikeusFrame->Enabled());
  } else {
    TulVainRyhma->SetChecked(false);
    TulRyhma->Clear();
    TulRyhma->SetEnabled(false);
  }
  if (FOmistaja > 0) OmistajaCbo->SetAbsIndex(FOmistaja);
  // For callers that have no printout database to give.
  if (!FFormInitDone) InitForm(nullptr);
  // Needed even after InitForm, because the texts and the visible boxes may have changed since
  // that layout.
  Asettele();
}

// Places the visible frames in columns: thumbnail and chain on the left, rights, presearch and
// settings in the middle, types on the right. Visibility must be settled before the call. The
// variable alla holds the lowest edge used so far, and each frame in the middle column starts just
// below it.
void TTulostePropForm::Asettele() {
  const bool vasen = ThumbFrame->Visible() || KetjuFrame->Visible();
  ThumbFrame->SetLeft(Sp(6));
  ThumbFrame->SetTop(Sp(6));
  KetjuFrame->SetLeft(Sp(6));
  KetjuFrame->SetTop(ThumbFrame->Visible() ? ThumbFrame->Top() + ThumbFrame->Height() + Sp(2) : Sp(6));
  OikeusFrame->SetTop(ThumbFrame->Top());
  // With the left column empty, the middle one moves to the left edge. Otherwise it starts at 6 +
  // 190 + 2 = 198 in unscaled units.
  OikeusFrame->SetLeft(vasen ? ThumbFrame->Left() + ThumbFrame->Width() + Sp(2) : ThumbFrame->Left());
  int alla = OikeusFrame->Visible() ? OikeusFrame->Top() + OikeusFrame->Height() : OikeusFrame->Top();
  if (EsiHakuFrame->Visible()) {
    EsiHakuFrame->SetBounds(OikeusFrame->Left(), alla + Sp(2), OikeusFrame->Width(), EsiHakuFrame->Height());
    alla = EsiHakuFrame->Top() + EsiHakuFrame->Height();
  }

  // The shown check boxes stacked 18 apart, the archive choice under them.
  auto pinoa = [&](TGroupBox* Ryhma, std::initializer_list<TCheckBox*> Ruudut, bool Arkisto, int Lisa) {
    int y = Sp(18);
    bool jotain = false;
    for (TCheckBox* c : Ruudut)
      if (c->Visible()) {
        c->SetTop(y);
        y += Sp(18);
        jotain = true;
      }
    // Takes back the last step of 18 and adds the box height of 17. Two boxes, unscaled: tops 18
    // and 36, y 54, bottom 53, so with Lisa 8 the group is 61 high.
    int pohja = y - Sp(18) + Sp(17);
    if (Arkisto) {
      ArkistoLbl->SetTop(y + Sp(4));
      ArkistoCbo->SetTop(ArkistoLbl->Top() + ArkistoLbl->Height() + Sp(2));
      pohja = ArkistoCbo->Top() + ArkistoCbo->Height();
      jotain = true;
    }
    // A group with nothing to show is hidden and leaves alla alone, so no gap remains.
    if (!jotain) {
      Ryhma->SetVisible(false);
      return;
    }
    Ryhma->SetBounds(OikeusFrame->Left(), alla + Sp(2), OikeusFrame->Width(), pohja + Sp(Lisa));
    alla = Ryhma->Top() + Ryhma->Height();
  };
  if (AsetuksetGrp->Visible())
    pinoa(AsetuksetGrp, {OletusChk, HoplossaChk, InfoTietoChk}, ArkistoCbo->Visible(), 8);
  // Decided anew on each pass, since InitForm may have changed either box.
  MuutAsetuksetGrp->SetVisible(SalliAllekirjoitusChk->Visible() || SalliSuomiFiViestiChk->Visible());
  if (MuutAsetuksetGrp->Visible()) pinoa(MuutAsetuksetGrp, {SalliAllekirjoitusChk, SalliSuomiFiViestiChk}, false, 6);

  if (TulTypeGrp->Visible() && EtsiKanta(QStringLiteral("lomakkeet"))) TulTypeGrp->SetTop(OikeusFrame->Top());
  if (TulTypeGrp->Visible()) TulTypeGrp->SetLeft(OikeusFrame->Left() + OikeusFrame->Width() + Sp(2));

  int oikea = 0;
  for (TControl* c : std::initializer_list<TControl*>{ThumbFrame, KetjuFrame, OikeusFrame, EsiHakuFrame, AsetuksetGrp,
                                                      MuutAsetuksetGrp})
    if (c->Visible()) alla = std::max(alla, c->Top() + c->Height());
  for (TControl* c : std::initializer_list<TControl*>{KetjuFrame, TulTypeGrp})
    if (c->Visible()) c->SetHeight(alla - c->Top());
  if (KetjuFrame->Visible()) {
    // The 33 is the button height of 25 and a margin of 8. In a frame 260 high the buttons start
    // at 227, and the list, from 18, becomes 205 high, ending 4 above them.
    const int nappi = KetjuFrame->Height() - Sp(33);
    KetjuLista->SetHeight(nappi - Sp(4) - KetjuLista->Top());
    for (TButton* b : {KetjuLisaa, KetjuPoista, MoveUpButton, MoveDownButton}) b->SetTop(nappi);
  }
  for (TControl* c : std::initializer_list<TControl*>{ThumbFrame, KetjuFrame, OikeusFrame, EsiHakuFrame, AsetuksetGrp,
                                                      MuutAsetuksetGrp, TulTypeGrp})
    if (c->Visible()) oikea = std::max(oikea, c->Left() + c->Width());
  SetClientWidth(oikea + Sp(6));
  // Leaves 6 above the buttons and 6 below them.
  SetClientHeight(alla + Ok->Height() + Sp(12));
  // The buttons are placed from the right, so Hylkaa must be moved before Ok, which is measured
  // from it. With oikea at 498, unscaled, Hylkaa starts at 423 and Ok at 342.
  Hylkaa->SetBounds(oikea - Hylkaa->Width(), alla + Sp(6), Hylkaa->Width(), Hylkaa->Height());
  Ok->SetBounds(Hylkaa->Left() - Sp(6) - Ok->Width(), alla + Sp(6), Ok->Width(), Ok->Height());
}
