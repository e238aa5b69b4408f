/*
 * Builds and runs a dialog that edits the types, user group, owner and flags of the items in one
 * register, one item at a time or copied to several. SetStyle picks the kind of register and the
 * default school, and SetKantaNimi then opens the register and fills the list and the type
 * choices, so the style has to be set first. A click in the list reads a card, and LataaKortti
 * puts its values both in the controls and in fields that remember the stored state.
 * MuutosTarkistus compares the two to enable saving, and SaveClick writes the chosen settings and
 * reloads the card. Whether a group is visible matters beyond layout: a hidden setting is left out
 * of both the comparison and the writing.
 */
#include "registry/search/tultypefrm.h"

#include <algorithm>
#include <vector>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/TulTyypit.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "platform/CheckLst.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

int St(int N) { return ScaleByDpi(N); }

// The form is passed as the owner, which as usual for components takes care of freeing the
// control, so the raw pointer returned here is not deleted by the caller. Parent only decides
// which box or form the control sits in.
template <typename T>
T* TyyppiLuo(TTulTypeForm* Form, TWinControl* Parent, const char* Nimi) {
  auto* c = new T(Form);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetParent(Parent);
  return c;
}

// Setting boxes start disabled because there is no loaded card to compare with yet. LataaKortti
// enables them once their stored values are known.
TCheckBox* TyyppiRuutu(TTulTypeForm* Form, TWinControl* Parent, const char* Nimi, const QString& Teksti) {
  auto* c = TyyppiLuo<TCheckBox>(Form, Parent, Nimi);
  c->SetCaption(Teksti);
  c->SetEnabled(false);
  return c;
}

TGroupBox* TyyppiRyhma(TTulTypeForm* Form, const char* Nimi, const QString& Teksti) {
  auto* g = TyyppiLuo<TGroupBox>(Form, Form, Nimi);
  g->SetCaption(Teksti);
  return g;
}

TLabel* TyyppiOtsake(TTulTypeForm* Form, const char* Nimi, const QString& Teksti) {
  auto* l = TyyppiLuo<TLabel>(Form, Form, Nimi);
  l->SetCaption(Teksti);
  return l;
}

// The drop-down list style allows no free text, so the item index alone tells what was chosen,
// with -1 for no choice.
TNumComboBox* TyyppiValinta(TTulTypeForm* Form, TWinControl* Parent, const char* Nimi) {
  auto* c = TyyppiLuo<TNumComboBox>(Form, Parent, Nimi);
  c->SetStyle(csDropDownList);
  return c;
}

// False is stored as an empty field, not as "0". LataaKortti relies on this for field 22, where
// anything non-empty counts as set; the other flags are compared with "1".
QByteArray TyyppiKyllaEi(bool Arvo) { return Arvo ? QByteArrayLiteral("1") : QByteArray(); }


// The settings the dialog writes, in the order the question lists them.
enum TTyyppiAsetus { asTyypit, asRyhma, asRyhmaArk, asOmistaja, asKaikille, asArkistoitu, asAllekirjoitus, asSuomiFi };

}  // namespace

// FTulTyypit holds the types of the loaded card, while FTulTypes holds all types that can be
// offered. Captions given here are defaults that OnShow replaces, as the style is not yet known
// during construction.
TTulTypeForm::TTulTypeForm(TComponent* AOwner)
    : TForm(AOwner), FTulTyypit(std::make_unique<TCustomMulti>()), FTulTypes(std::make_unique<TTulTyypit>()) {
  SetName(QStringLiteral("TulTypeForm"));
  SetCaption(QStringLiteral("Tulostetyypit"));
  SetPosition(poOwnerFormCenter);

  OmistajaLbl = TyyppiOtsake(this, "OmistajaLbl", QStringLiteral("Omistaja:"));
  OmistajaCbo = TyyppiValinta(this, this, "OmistajaCbo");
  OmistajaLbl->SetVisible(false);
  OmistajaCbo->SetVisible(false);
  TulTypeHakuLbl = TyyppiOtsake(this, "TulTypeHakuLbl", QStringLiteral("Tulostetyyppi"));
  TulTypeHakuCbo = TyyppiValinta(this, this, "TulTypeHakuCbo");
  ArkistoLbl = TyyppiOtsake(this, "ArkistoLbl", QStringLiteral("Arkistohaku"));
  ArkistoValintaCbo = TyyppiLuo<TComboBox>(this, this, "ArkistoValintaCbo");
  ArkistoValintaCbo->SetStyle(csDropDownList);
  TulList = TyyppiLuo<TNumListBox>(this, this, "TulList");
  TulList->SetMultiSelect(true);

  TulTyypitGrp = TyyppiRyhma(this, "TulTyypitGrp", QStringLiteral("Tulostetyypit"));
  TulTypeList = TyyppiLuo<TNumCheckListBox>(this, TulTyypitGrp, "TulTypeList");
  // Sorting means that a row in this list need not match the same index in FTulTypes. Each item
  // therefore carries its FTulTypes index as number and the type's identifier as string, and
  // lookups go by identifier.
  TulTypeList->SetSorted(true);
  TulTypeList->SetEnabled(false);
  TulRyhmaGrp = TyyppiRyhma(this, "TulRyhmaGrp", QStringLiteral("Käyttäjäryhmä"));
  TulRyhmaGrp->SetVisible(false);
  TulRyhmaCbo = TyyppiValinta(this, TulRyhmaGrp, "TulRyhmaCbo");
  TulRyhmaCbo->SetEnabled(false);
  EiRyhmaaTulArkChk =
      TyyppiRuutu(this, TulRyhmaGrp, "EiRyhmaaTulArkChk", QStringLiteral("Älä tallenna käyttäjäryhmää tulostearkistoon"));
  EiRyhmaaTulArkChk->SetVisible(false);
  OmistajaMuutosGrp = TyyppiRyhma(this, "OmistajaMuutosGrp", QStringLiteral("Muuta omistaja"));
  OmistajaMuutosGrp->SetVisible(false);
  OmistajaMuutosCbo = TyyppiValinta(this, OmistajaMuutosGrp, "OmistajaMuutosCbo");
  OmistajaMuutosCbo->SetEnabled(false);
  NakyyKaikilleChk =
      TyyppiRuutu(this, OmistajaMuutosGrp, "NakyyKaikilleChk", QStringLiteral("Näkyy kaikilla kouluilla (multiSelkar)"));
  AsetuksetGrp = TyyppiRyhma(this, "AsetuksetGrp", QStringLiteral("Asetukset"));
  ArkistoituChk = TyyppiRuutu(this, AsetuksetGrp, "ArkistoituChk", QStringLiteral("Arkistoitu"));
  MuutAsetuksetGrp = TyyppiRyhma(this, "MuutAsetuksetGrp", QStringLiteral("Muut asetukset"));
  MuutAsetuksetGrp->SetVisible(false);
  SalliAllekirjoitusChk =
      TyyppiRuutu(this, MuutAsetuksetGrp, "SalliAllekirjoitusChk", QStringLiteral("Sähköisesti allekirjoitettava"));
  SalliSuomiFiViestiChk =
      TyyppiRuutu(this, MuutAsetuksetGrp, "SalliSuomiFiViestiChk", QStringLiteral("Suomi.fi -viestinä lähetettävä"));
  SalliAllekirjoitusChk->SetVisible(false);
  SalliSuomiFiViestiChk->SetVisible(false);

  Save = TyyppiLuo<TButton>(this, this, "Save");
  Save->SetCaption(QStringLiteral("Tallenna"));
  Save->SetEnabled(false);
  CloseBtn = TyyppiLuo<TButton>(this, this, "Close");
  CloseBtn->SetCaption(QStringLiteral("Sulje"));
  CloseBtn->SetCancel(true);
  ActionList = new TActionList(this);
  SaveAction = new TAction(this);
  SaveAction->SetName(QStringLiteral("SaveAction"));
  SaveAction->SetActionList(ActionList);
  SaveAction->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  // The shortcut calls SaveClick directly instead of going through the button, so it also works
  // while the button is disabled. That is what lets Ctrl+S copy an unchanged card to several
  // selected items; SaveClick itself decides whether there is anything to do.
  SaveAction->OnExecute = [this](TObject* S) { SaveClick(S); };

  // The groups of the register; the empty item is no group.
  TulRyhmaCbo->AddItem(QString(), -1);
  // Without a connection the group list keeps just its empty item, whose number -1 is also the
  // value LataaKortti uses for a card with no group.
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TPikaHakuOsumat ryhmat;
    talk->HaeHaku(QStringLiteral("groups"), QStringLiteral("K1=%B0%"), QStringLiteral("L2"), ryhmat);
    for (const TPikaHakuOsuma& r : ryhmat) TulRyhmaCbo->AddItem(r.Nimi, r.Numero);
  }
  LisaaTyyppiValikko(TulTypeList, [this] { MuutosTarkistus(); });

  TulList->OnClick = [this](TObject* S) { TulListClick(S); };
  OmistajaCbo->OnChange = [this](TObject* S) { OmistajaCboChange(S); };
  TulTypeHakuCbo->OnChange = [this](TObject* S) { TulTypeHakuCboChange(S); };
  ArkistoValintaCbo->OnChange = [this](TObject* S) { ArkistoValintaCboChange(S); };
  TulTypeList->OnClickCheck = [this](TObject*) { MuutosTarkistus(); };
  TulTypeList->OnKeyUp = [this](TObject*, TVirtualKey&, TShiftState) { MuutosTarkistus(); };
  // All setting controls report to the same check, which recomputes the whole state from scratch.
  // Changing a value and then changing it back therefore disables Save again.
  for (TNumComboBox* c : {TulRyhmaCbo, OmistajaMuutosCbo}) c->OnChange = [this](TObject*) { MuutosTarkistus(); };
  for (TCheckBox* c : {EiRyhmaaTulArkChk, NakyyKaikilleChk, ArkistoituChk, SalliAllekirjoitusChk, SalliSuomiFiViestiChk})
    c->OnClick = [this](TObject*) { MuutosTarkistus(); };
  Save->OnClick = [this](TObject* S) { SaveClick(S); };
  CloseBtn->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  // Captions wait until the form is shown because several depend on FStyle, which the caller sets
  // after construction. The layout is redone last, when the visible groups are settled.
  OnShow = [this](TObject*) {
    const bool haut = FStyle == THakuType;
    Save->SetCaption(LocText(1, QStringLiteral("Tallenna")));
    CloseBtn->SetCaption(LocText(4, QStringLiteral("Sulje")));
    OmistajaLbl->SetCaption(LocText(204, QStringLiteral("Omistaja")));
    TulRyhmaGrp->SetCaption(LocText(2508, QStringLiteral("Käyttäjäryhmä")));
    OmistajaMuutosGrp->SetCaption(LocText(9170, QStringLiteral("Muuta omistaja")));
    NakyyKaikilleChk->SetCaption(LocText(4432, QStringLiteral("Näkyy kaikilla kouluilla (multiSelkar)")));
    AsetuksetGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
    ArkistoituChk->SetCaption(LocText(205, QStringLiteral("Arkistoitu")));
    ArkistoLbl->SetCaption(LocText(4418, QStringLiteral("Arkistohaku")));
    MuutAsetuksetGrp->SetCaption(LocText(200, QStringLiteral("Muut asetukset")));
    SalliAllekirjoitusChk->SetCaption(LocText(11580, QStringLiteral("Sähköisesti allekirjoitettava")));
    SalliSuomiFiViestiChk->SetCaption(LocText(12493, QStringLiteral("Suomi.fi -viestinä lähetettävä")));
    TulTypeHakuLbl->SetCaption(haut ? LocText(8071, QStringLiteral("Hakutyyppi"))
                                    : LocText(6828, QStringLiteral("Tulostetyyppi")));
    SetCaption(haut ? LocText(8074, QStringLiteral("Muokkaa hakutyyppejä"))
                    : LocText(4947, QStringLiteral("Muokkaa tulosteiden ominaisuuksia")));
    TulTyypitGrp->SetCaption(haut ? LocText(8070, QStringLiteral("Hakutyypit"))
                                  : LocText(2512, QStringLiteral("Tulostetyypit")));
    if (!haut)
      EiRyhmaaTulArkChk->SetCaption(LocText(7426, QStringLiteral("Älä tallenna käyttäjäryhmää tulostearkistoon")));
    Asettele();
  };
  SetClientWidth(St(350));
  SetClientHeight(St(460));
  ApplyDefaultFont(this);
}

TTulTypeForm::~TTulTypeForm() = default;

// The school whose items are listed comes from the settings of the given style, then from the
// user's own school, and finally falls back to 1, so FHaettuKoulu does not stay 0. With no
// session, for example, the result is 1. OmistajaCboChange calls this again to return to the
// default school.
void TTulTypeForm::SetStyle(TTulTypeStyle Value) {
  FStyle = Value;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  FHaettuKoulu = o ? (Value == TTulEditType ? o->AsetusIdTulosteet() : o->AsetusIdHaut()) : 0;
  if (FHaettuKoulu == 0 && o) FHaettuKoulu = o->KouluIdx();
  if (FHaettuKoulu == 0) FHaettuKoulu = 1;
}

QString TTulTypeForm::KantaNimi() const { return FKanta ? FKanta->Nimi() : QString(); }

// The name is given without its suffix, which FStyle selects: "x" opens "x.hku" for searches and
// "x.tul" otherwise. If no such register is found, the list and types are not filled, but the
// rights below are still applied.
void TTulTypeForm::SetKantaNimi(const QString& Name) {
  TVuDerovuTalk* talk = SelkarTalk();
  FKanta = EtsiKanta(Name + (FStyle == THakuType ? QStringLiteral(".hku") : QStringLiteral(".tul")));
  if (FKanta) {
    TSelkarKentat* kentat = SelkarKentat();
    // Everything about archiving depends on the type of field 1 in this register. Where it does
    // not match, the settings group stays hidden, which also keeps SaveClick from writing field 1.
    const bool arkisto = kentat && kentat->KentanTyyppi(FKanta, 1) == 6;
    AsetuksetGrp->SetVisible(arkisto);
    ArkistoLbl->SetVisible(arkisto);
    ArkistoValintaCbo->SetVisible(arkisto);
    // The choices are added only once, so opening another register keeps the archive choice
    // already made. Item index and FArkistoMoodi are set together because ListaHakurivi reads only
    // the field.
    if (arkisto && ArkistoValintaCbo->Items()->Count() == 0) {
      ArkistoValintaCbo->Items()->Add(LocText(260, QStringLiteral("Älä hae arkistosta")));
      ArkistoValintaCbo->Items()->Add(LocText(259, QStringLiteral("Hae myös arkistosta")));
      ArkistoValintaCbo->Items()->Add(LocText(258, QStringLiteral("Hae vain arkistosta")));
      ArkistoValintaCbo->SetItemIndex(1);
      FArkistoMoodi = 1;
    }
    FTulKortti = FKanta->RekKorttiCreate();
    TaytaLista();
    TaytaTyypit();
  }
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (talk && o && ((o->KaikkiSallittu() && o->KouluIdx() < 1) || o->KannanOikeusSallittu(Name, 134))) {
    const TPikaHakuOsumat koulut = HaeKoulut(QStringLiteral("K1=%B0%"));
    OmistajaCbo->Clear();
    // The filter gets an empty item numbered 0, meaning the default school. The list for changing
    // the owner has no such item, so an owner can be replaced but not removed.
    OmistajaCbo->AddItem(QString(), 0);
    OmistajaMuutosCbo->Clear();
    for (const TPikaHakuOsuma& k : koulut) {
      OmistajaCbo->AddItem(k.Nimi, k.Numero);
      OmistajaMuutosCbo->AddItem(k.Nimi, k.Numero);
    }
    OmistajaCbo->SetAbsIndex(FHaettuKoulu);
    OmistajaMuutosGrp->SetVisible(true);
    OmistajaCbo->SetVisible(true);
    OmistajaLbl->SetVisible(true);
  }
  // This runs last and overrides the visibility given to the owner label and owner group above.
  // With right 13 but no school list, the owner group is shown with an empty combo box, which is
  // why later code tests its Count.
  const bool oikeus = !o || o->KannanOikeusSallittu(Name, 13);
  for (TControl* c : std::initializer_list<TControl*>{TulRyhmaGrp, TulRyhmaCbo, NakyyKaikilleChk, OmistajaLbl,
                                                      OmistajaMuutosGrp, OmistajaMuutosCbo})
    c->SetVisible(oikeus);
  Asettele();
}

void TTulTypeForm::ShowTulRyhma() {
  TulRyhmaGrp->SetVisible(true);
  TulTyypitGrp->SetHeight(St(228));
  Asettele();
}

// This also switches the form between one and two columns, as Asettele reads FShowTyypit. Set the
// style first, because the archive box for the group is shown only for TTulEditType; it stays
// disabled until a card is loaded.
void TTulTypeForm::SetShowTyypit(bool Value) {
  FShowTyypit = Value;
  TulTyypitGrp->SetVisible(Value);
  TulTypeHakuCbo->SetVisible(Value);
  TulTypeHakuLbl->SetVisible(Value);
  EiRyhmaaTulArkChk->SetVisible(FStyle == TTulEditType);
  EiRyhmaaTulArkChk->SetEnabled(false);
  Asettele();
}

void TTulTypeForm::SetShowAllekirjoitusAsetukset(bool Value) {
  SalliAllekirjoitusChk->SetVisible(Value);
  // The surrounding group is needed as long as either of its two boxes is shown, so both setters
  // recompute it from both boxes and can be called in any order.
  MuutAsetuksetGrp->SetVisible(SalliAllekirjoitusChk->Visible() || SalliSuomiFiViestiChk->Visible());
  Asettele();
}

void TTulTypeForm::SetShowSuomiFiViestiAsetukset(bool Value) {
  SalliSuomiFiViestiChk->SetVisible(Value);
  MuutAsetuksetGrp->SetVisible(SalliAllekirjoitusChk->Visible() || SalliSuomiFiViestiChk->Visible());
  Asettele();
}

// Types come from two sources: the ones LueTulType reads and the ones found in field 70 of the
// register's items. The second source matters because SaveClick builds field 70 from the checked
// rows, so a type must be in the list to survive a save.
void TTulTypeForm::TaytaTyypit() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  FTulTypes->LueTulType(FStyle == THakuType);
  // The types the items already carry, also those "tultype" has no card of.
  const QString rivi = FStyle == THakuType
                           ? QStringLiteral("#TUH#K70<>\"\" AND K2<>\"\"")
                           : QStringLiteral("#TUL#(K3=\"tuledit\" OR K3=\"list\") AND K70<>\"\" AND K2<>\"\"");
  TPikaHakuOsumat osumat;
  talk->HaeAdvHaku(FKanta->Nimi(), rivi, QStringLiteral("K70"), 0, -1, 0, 0, osumat, 0, QStringLiteral("|"), -1);
  for (const TPikaHakuOsuma& o : osumat) {
    const std::unique_ptr<TSafeStringList> osat = SplitQuoted(o.Nimi, false, QLatin1Char('|'), QLatin1Char('"'), false);
    // One hit may hold several types separated by a bar. Empty parts are skipped, since an empty
    // identifier is what stands for "no type" in the filter.
    for (int i = 0; i < osat->Count(); ++i)
      if (!osat->Get(i).isEmpty()) FTulTypes->Lisaa(osat->Get(i), osat->Get(i));
  }
  if (FTulTypes->Empty()) return;
  TulTypeHakuCbo->Clear();
  // Both leading items have number -1, so they are told apart by position: index 0 is no filter,
  // index 1 is items without a type, and real types start at index 2. TulTypeHakuCboChange and
  // ListaHakurivi depend on this order.
  TulTypeHakuCbo->AddItem(QString(), -1);
  TulTypeHakuCbo->AddItem(QStringLiteral("(") + LocText(6682, QStringLiteral("ei tyyppiä")) + QStringLiteral(")"), -1);
  TulTypeList->Clear();
  for (int i = 0; i < FTulTypes->Count(); ++i) {
    const TTulType& t = (*FTulTypes)[i];
    TulTypeList->AddItem(t.Nimi, i, t.Tunniste);
    TulTypeHakuCbo->AddItem(t.Nimi, i, t.Tunniste);
  }
}

// Conditions are joined with AND from the current filters. For school 3, TTulEditType, no type
// filter and archive mode 0 the result is K1=%B0% AND K2<>"" AND (K15^V1=3) AND ((K3="tuledit") OR
// (K3="list")). Archive mode 1 adds no condition on K1, so both kinds are found.
QString TTulTypeForm::ListaHakurivi() const {
  QString rivi = QStringLiteral("K2<>\"\" AND (K15^V1=%1)").arg(FHaettuKoulu);
  if (FStyle == TTulEditType) rivi += QStringLiteral(" AND ((K3=\"tuledit\") OR (K3=\"list\"))");
  if (FHaettuTulTyyppi >= 0 && FHaettuTulTyyppi < TulTypeHakuCbo->Count()) {
    // The "ei tyyppiä" item has no identifier: the items without types.
    const TNumListBoxItem* t = TulTypeHakuCbo->GetTunniste(FHaettuTulTyyppi);
    rivi += QStringLiteral(" AND (K70=\"%1\")").arg(t ? t->StrTunniste : QString());
  }
  if (FArkistoMoodi == 0) rivi = QStringLiteral("K1=%B0% AND ") + rivi;
  if (FArkistoMoodi == 2) rivi = QStringLiteral("K1=%B1% AND ") + rivi;
  return rivi;
}

// Returns true when the caller may go on and replace the loaded data, and false when the user
// cancels. Answering no disables Save, so that a following call in the same action does not ask
// again.
bool TTulTypeForm::KysyTallennus() {
  if (!Save->Enabled() || !MuutosTarkistus()) return true;
  const int32_t vastaus = ShowMessageBox(LocText(3349, QStringLiteral("Tallennetaanko muutokset?")),
                                         LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL);
  if (vastaus == IDCANCEL) {
    // The click has already moved the selection, so cancelling has to select the loaded card again
    // by its number; otherwise the list would point at one item while the controls show another.
    for (int i = 0; i < TulList->Count(); ++i) TulList->SetSelected(i, TulList->GetNum(i) == FIndex);
    TulList->SetItemIndex(TulList->FindIndex(FIndex));
    return false;
  }
  if (vastaus == IDYES)
    SaveClick(this);
  else
    Save->SetEnabled(false);
  return true;
}

// The question about unsaved changes comes first, since everything after it discards them. If it
// is cancelled, the old list and loaded values stay.
void TTulTypeForm::TaytaLista() {
  if (!KysyTallennus()) return;
  // The remembered values and their controls are reset together so that they agree. With index -1
  // ValittuRyhma and ValittuOmistaja return these fields, so the cleared combo boxes do not count
  // as a change.
  FTulRyhma = -1;
  FOmistaja = -1;
  FEiTulArk = FNakyyKaikille = FArkistoitu = FSalliAllekirjoitus = FSalliSuomiFiViesti = false;
  TulTypeList->SetEnabled(false);
  for (TNumComboBox* c : {TulRyhmaCbo, OmistajaMuutosCbo}) {
    c->SetEnabled(false);
    c->SetItemIndex(-1);
  }
  for (TCheckBox* c : {EiRyhmaaTulArkChk, NakyyKaikilleChk, ArkistoituChk, SalliAllekirjoitusChk, SalliSuomiFiViestiChk}) {
    c->SetEnabled(false);
    c->SetChecked(false);
  }
  TulList->Clear();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  TPikaHakuOsumat osumat;
  talk->HaeHaku(FKanta->Nimi(), ListaHakurivi(), QStringLiteral("K2"), osumat);
  for (const TPikaHakuOsuma& o : osumat) TulList->AddItem(o.Nimi, o.Numero);
  Save->SetEnabled(false);
}

void TTulTypeForm::OmistajaCboChange(TObject*) {
  const int i = OmistajaCbo->ItemIndex();
  const int32_t koulu = i >= 0 ? OmistajaCbo->GetNum(i) : 0;
  // The empty item has number 0, and so does no selection. Both go through SetStyle to find the
  // default school again.
  if (koulu > 0)
    FHaettuKoulu = koulu;
  else
    SetStyle(FStyle);
  TaytaLista();
}

void TTulTypeForm::TulTypeHakuCboChange(TObject*) {
  const int i = TulTypeHakuCbo->ItemIndex();
  // The index itself is kept, not the item number: index 0 becomes -1 for no filter, while index 1
  // remains 1 and asks for items without types.
  FHaettuTulTyyppi = i <= 0 ? -1 : i;
  TaytaLista();
}

void TTulTypeForm::ArkistoValintaCboChange(TObject*) {
  const int i = ArkistoValintaCbo->ItemIndex();
  // Anything other than the first or last choice, including no selection at all, means mode 1.
  FArkistoMoodi = i == 0 ? 0 : i == 2 ? 2 : 1;
  TaytaLista();
}

void TTulTypeForm::TulListClick(TObject*) {
  if (!KysyTallennus()) return;
  const int i = TulList->ItemIndex();
  const int32_t kortti = i >= 0 ? TulList->GetNum(i) : 0;
  if (kortti > 0 && FTulKortti && FTulKortti->Read(kortti)) {
    // FIndex has to be set before LataaKortti, which enables the type list and runs the change
    // check only usefully when FIndex is above 0.
    FIndex = kortti;
    LataaKortti(kortti);
  }
}

// Clears the check marks before a card's types are set. When the row count still matches
// FTulTypes, unchecking is enough; otherwise the rows are rebuilt, and new rows need no
// unchecking.
void TTulTypeForm::PaivitaTyyppiLista() {
  if (TulTypeList->Count() == FTulTypes->Count()) {
    for (int i = 0; i < TulTypeList->Count(); ++i) TulTypeList->SetChecked(i, false);
    return;
  }
  TulTypeList->Clear();
  for (int i = 0; i < FTulTypes->Count(); ++i) TulTypeList->AddItem((*FTulTypes)[i].Nimi, i, (*FTulTypes)[i].Tunniste);
}

// Fills both the remembered fields and the controls from the card in FTulKortti, which the caller
// must have read just before. SaveClick uses it again after writing, so the new values become the
// basis for comparison.
void TTulTypeForm::LataaKortti(int32_t) {
  TRekKortti& k = *FTulKortti;
  FTulRyhma = k.Get(21).isEmpty() ? -1 : k.GetLink(21);
  TulRyhmaCbo->SetAbsIndex(FTulRyhma);
  TulRyhmaCbo->SetEnabled(true);
  if (EiRyhmaaTulArkChk->Visible()) {
    FEiTulArk = !k.Get(22).isEmpty();
    EiRyhmaaTulArkChk->SetChecked(FTulRyhma > 0 && FEiTulArk);
    // For "tuki.tul" the box stays disabled, in any letter case. SaveClick counts a disabled box
    // as not shown, so field 22 is not written there.
    EiRyhmaaTulArkChk->SetEnabled(FShowTyypit && KantaNimi().compare(QStringLiteral("tuki.tul"), Qt::CaseInsensitive) != 0);
  }
  if (TulTyypitGrp->Enabled()) {
    FTulTyypit->SetData(k.Get(70));
    PaivitaTyyppiLista();
    for (int32_t r = 1; r <= FTulTyypit->Count(); ++r) {
      const QString t = FTulTyypit->GetRiviText(r);
      FEtsittavaTieto = t.toLower();
      int j = FTulTypes->Etsi(t);
      // A type the card has but the list lacks is added to both FTulTypes and the visible list,
      // which keeps their counts equal for PaivitaTyyppiLista. Without the new row the type could
      // not be checked and would vanish at the next save.
      if (j < 0) {
        FTulTypes->Lisaa(t, t);
        TulTypeList->AddItem(t, FTulTypes->Count() - 1, t);
        j = FTulTypes->Etsi(t);
      }
      // The row is searched by identifier because j is a position in FTulTypes, not in the sorted
      // list.
      const int x = TulTypeList->FindStrTunniste((*FTulTypes)[j].Tunniste);
      if (x >= 0) TulTypeList->SetChecked(x, true);
    }
    TulTypeList->SetEnabled(FIndex > 0);
  }
  FOmistaja = k.GetLink(15);
  OmistajaMuutosCbo->SetAbsIndex(FOmistaja);
  OmistajaMuutosCbo->SetEnabled(true);
  FNakyyKaikille = k.Get(20) == "1";
  FArkistoitu = k.Get(1) == "1";
  FSalliAllekirjoitus = k.Get(26) == "1";
  FSalliSuomiFiViesti = k.Get(27) == "1";
  const std::pair<TCheckBox*, bool> ruudut[] = {{NakyyKaikilleChk, FNakyyKaikille},
                                                {ArkistoituChk, FArkistoitu},
                                                {SalliAllekirjoitusChk, FSalliAllekirjoitus},
                                                {SalliSuomiFiViestiChk, FSalliSuomiFiViesti}};
  for (const auto& [ruutu, arvo] : ruudut) {
    ruutu->SetChecked(arvo);
    ruutu->SetEnabled(true);
  }
  MuutosTarkistus();
}

// An archived group or school is not in the lists: with no choice made the
// loaded item's own stays, so that loading is no change and a save keeps it.
int32_t TTulTypeForm::ValittuRyhma() const {
  const int i = TulRyhmaCbo->ItemIndex();
  // If loaded group 40 is not listed, the index is -1 and 40 is returned, so nothing has changed.
  // Choosing the empty item returns -1 instead, which makes SaveClick clear field 21.
  return i >= 0 ? TulRyhmaCbo->GetNum(i) : FTulRyhma;
}

int32_t TTulTypeForm::ValittuOmistaja() const {
  const int i = OmistajaMuutosCbo->ItemIndex();
  return i >= 0 ? OmistajaMuutosCbo->GetNum(i) : FOmistaja;
}

// Compares the checked types with those of the loaded card. The loose form ignores letter case and
// repeated entries and looks in both directions; the exact form also wants equal counts and
// spelling. If the card has "abc" and the list "ABC", the loose form sees no change and the exact
// form does. The change check uses the loose one, so merely opening such a card does not enable
// Save.
bool TTulTypeForm::TyypitMuuttuneet(bool TarkkaKirjoitus) const {
  QStringList valitut;
  for (int i = 0; i < TulTypeList->Count(); ++i)
    if (TulTypeList->Checked(i)) valitut << TulTypeList->GetStrTunniste(i);
  QStringList tallennetut;
  for (int32_t r = 1; r <= FTulTyypit->Count(); ++r) tallennetut << FTulTyypit->GetRiviText(r);
  const Qt::CaseSensitivity cs = TarkkaKirjoitus ? Qt::CaseSensitive : Qt::CaseInsensitive;
  if (TarkkaKirjoitus && valitut.size() != tallennetut.size()) return true;
  for (const QString& t : valitut)
    if (!tallennetut.contains(t, cs)) return true;
  if (!TarkkaKirjoitus)
    for (const QString& t : tallennetut)
      if (!valitut.contains(t, cs)) return true;
  return false;
}

// Compares the controls with the loaded values, sets the Save button to match and returns the
// result. With no card loaded the answer is false. Values in hidden groups are passed over because
// the user cannot see or undo a difference there.
bool TTulTypeForm::MuutosTarkistus() {
  bool muutos = false;
  if (FIndex > 0) {
    if (TyypitMuuttuneet(false))
      muutos = true;
    else if (TulRyhmaGrp->Visible() && (ValittuRyhma() != FTulRyhma ||
                                         (EiRyhmaaTulArkChk->Visible() && EiRyhmaaTulArkChk->Checked() != FEiTulArk)))
      muutos = true;
    else if (OmistajaMuutosGrp->Visible() &&
             (NakyyKaikilleChk->Checked() != FNakyyKaikille ||
              (OmistajaMuutosCbo->Count() > 0 && ValittuOmistaja() != FOmistaja)))
      muutos = true;
    else if (AsetuksetGrp->Visible() && ArkistoituChk->Checked() != FArkistoitu)
      muutos = true;
    else
      muutos = (SalliAllekirjoitusChk->Visible() && SalliAllekirjoitusChk->Checked() != FSalliAllekirjoitus) ||
               (SalliSuomiFiViestiChk->Visible() && SalliSuomiFiViestiChk->Checked() != FSalliSuomiFiViesti);
  }
  Save->SetEnabled(muutos);
  return muutos;
}

// Decides which settings to write, collects their new values, writes them to each target card and
// reloads the edited one. With several items selected, the values shown for the loaded card are
// copied to all of them.
void TTulTypeForm::SaveClick(TObject*) {
  if (FIndex <= 0 || !FKanta) return;
  // One item with nothing changed has nothing to write; with several
  // selected, Ctrl+S copies the loaded item's settings and asks which.
  if (TulList->SelCount() < 2 && !Save->Enabled()) return;
  // With no schools to choose from, the owner counts as not shown and is neither offered nor
  // written.
  const bool omistajia = OmistajaMuutosCbo->Count() > 0;
  const bool ryhmaArkNakyy = EiRyhmaaTulArkChk->Visible() && EiRyhmaaTulArkChk->Enabled();
  // This array and the ones below are indexed by TTyyppiAsetus, so their entries must stay in the
  // order of that enum, as must the texts of the question.
  bool kirjoita[8] = {};
  const bool eroaa[8] = {TyypitMuuttuneet(true),
                         ValittuRyhma() != FTulRyhma,
                         EiRyhmaaTulArkChk->Checked() != FEiTulArk,
                         ValittuOmistaja() != FOmistaja,
                         NakyyKaikilleChk->Checked() != FNakyyKaikille,
                         ArkistoituChk->Checked() != FArkistoitu,
                         SalliAllekirjoitusChk->Checked() != FSalliAllekirjoitus,
                         SalliSuomiFiViestiChk->Checked() != FSalliSuomiFiViesti};
  const bool nakyy[8] = {TulTyypitGrp->Visible(),
                         TulRyhmaGrp->Visible(),
                         ryhmaArkNakyy,
                         OmistajaMuutosGrp->Visible() && omistajia,
                         OmistajaMuutosGrp->Visible(),
                         AsetuksetGrp->Visible(),
                         SalliAllekirjoitusChk->Visible(),
                         SalliSuomiFiViestiChk->Visible()};
  if (TulList->SelCount() == 1) {
    // For a single item the types are written whenever their group is shown, changed or not. The
    // card thus takes over the spelling used in the list, a difference that does not enable Save
    // by itself.
    kirjoita[asTyypit] = nakyy[asTyypit];
    kirjoita[asRyhma] = eroaa[asRyhma];
    for (int a = asRyhmaArk; a <= asSuomiFi; ++a) kirjoita[a] = nakyy[a] && eroaa[a];
    // A hidden group box has no choice: field 21 is kept as it is.
    if (!TulRyhmaGrp->Visible()) kirjoita[asRyhma] = false;
  } else {
    const QString tekstit[8] = {TulTyypitGrp->Caption(),
                                LocText(2508, QStringLiteral("Käyttäjäryhmä")),
                                LocText(7502, QStringLiteral("Käyttäjäryhmän tallennus tulostearkistoon")),
                                LocText(204, QStringLiteral("Omistaja")),
                                LocText(9171, QStringLiteral("Näkyminen kaikille kouluille")),
                                LocText(9900, QStringLiteral("Arkistoinnin asetus")),
                                LocText(11579, QStringLiteral("Allekirjoitusasetus")),
                                LocText(12494, QStringLiteral("Suomi.fi -viestin asetus"))};
    TSafeStringList rivit;
    std::vector<int> asetukset;
    int alku = 0;
    for (int a = asTyypit; a <= asSuomiFi; ++a) {
      if (!nakyy[a]) continue;
      // Bits follow the position among the visible settings, not the enum value. If types, group
      // and signature are visible, asetukset is {0, 1, 6}, and a changed signature sets bit 2,
      // giving alku 4.
      if (eroaa[a]) alku |= 1 << static_cast<int>(asetukset.size());
      rivit.Add(tekstit[a]);
      asetukset.push_back(a);
    }
    int valinnat = alku;
    // Exactly one differing setting needs no question: 4 & 3 is 0, so it is written at once. With
    // types and signature both changed alku is 5, 5 & 4 is not 0, and the user is asked. Zero also
    // asks, as nothing then tells which settings to copy.
    if (alku == 0 || (alku & (alku - 1)) != 0) {
      valinnat = OptionRequest(LocText(2507, QStringLiteral("Valitse tallennettavat tiedot")),
                               LocText(2509, QStringLiteral("Tallennuksen varmistus")), &rivit, alku, rqYesNo, true,
                               32514, this);
      // A negative answer ends the save before any card is touched, and the unsaved edits remain
      // in the controls.
      if (valinnat < 0) return;
    }
    for (size_t i = 0; i < asetukset.size(); ++i) kirjoita[asetukset[i]] = (valinnat >> i & 1) != 0;
  }

  // The new values from the controls.
  TCustomMulti tyypit;
  for (int i = 0; i < TulTypeList->Count(); ++i)
    if (TulTypeList->Checked(i)) tyypit.AddText(TulTypeList->GetStrTunniste(i));
  const int32_t ryhma = ValittuRyhma();
  const bool ryhmaArk = EiRyhmaaTulArkChk->Checked() && ryhma > 0;

  std::vector<int32_t> kortit;
  // With one item selected the target is the loaded card, not the selected row. When KysyTallennus
  // saves after a click on another item, the selection has already moved on, and the edits must
  // still go to FIndex.
  if (TulList->SelCount() < 2) {
    kortit.push_back(FIndex);
  } else {
    for (int i = 0; i < TulList->Count(); ++i)
      if (TulList->Selected(i)) kortit.push_back(TulList->GetNum(i));
  }
  std::unique_ptr<TRekKortti> k = FKanta->RekKorttiCreate();
  for (int32_t n : kortit) {
    // A card that cannot be read is passed over and the rest are still written.
    if (!k->Read(n)) continue;
    if (kirjoita[asRyhma]) k->Add(21, ryhma < 1 ? QByteArray() : IntToVarRaw(ryhma));
    // This follows the group line because it looks at field 21 of the card being written. When the
    // group itself is not copied, a card without one gets an empty field 22 even if the box is
    // checked.
    if (kirjoita[asRyhmaArk] && FStyle == TTulEditType) k->Add(22, TyyppiKyllaEi(!k->Get(21).isEmpty() && ryhmaArk));
    if (kirjoita[asTyypit]) k->Add(70, tyypit.Count() > 0 ? tyypit.Data() : QByteArray());
    if (kirjoita[asKaikille]) k->Add(20, TyyppiKyllaEi(NakyyKaikilleChk->Checked()));
    if (kirjoita[asOmistaja]) k->Add(15, IntToVarRaw(ValittuOmistaja()));
    if (kirjoita[asArkistoitu]) k->Add(1, TyyppiKyllaEi(ArkistoituChk->Checked()));
    if (kirjoita[asAllekirjoitus]) k->Add(26, TyyppiKyllaEi(SalliAllekirjoitusChk->Checked()));
    if (kirjoita[asSuomiFi]) k->Add(27, TyyppiKyllaEi(SalliSuomiFiViestiChk->Checked()));
    k->Write(n);
  }
  // The loaded values are now the stored ones.
  if (FTulKortti->Read(FIndex)) LataaKortti(FIndex);
  // Save must be disabled before TaytaLista, which would otherwise ask about changes just written.
  // The refill is needed because the list is filtered by owner, and a changed item may no longer
  // belong to it.
  Save->SetEnabled(false);
  if (kirjoita[asOmistaja]) TaytaLista();
}

void TTulTypeForm::Resize() {
  TForm::Resize();
  Asettele();
}

// Places every control from the current client size and visibility, so it has to be called after
// any change of visibility. It can be repeated freely, as positions are computed anew each time.
void TTulTypeForm::Asettele() {
  const bool kaksi = FShowTyypit;
  Constraints().SetMinWidth(kaksi ? St(500) : St(200));
  Constraints().SetMinHeight(St(400));
  // The width is adjusted only while the form is hidden, so that a size the user has dragged is
  // left alone.
  if (!kaksi && ClientWidth() != St(350) && !Visible()) SetClientWidth(St(350));
  // Two columns: room for the group box's longest caption.
  if (kaksi && ClientWidth() < St(600) && !Visible()) SetClientWidth(St(600));
  const int w = ClientWidth();
  const int h = ClientHeight();
  // The 18 is three margins of 6. Unscaled, a width of 600 gives columns of 291, the second
  // starting at 303 and ending at 594, which leaves the right margin of 6.
  const int palsta = kaksi ? (w - St(18)) / 2 : w - St(12);
  const int x1 = St(6);
  const int x2 = kaksi ? x1 + palsta + St(6) : x1;
  const int rivi = St(21);

  // The filters and the list.
  int y = St(6);
  // A hidden filter takes no space: y moves down by 25 unscaled only for a visible combo box, so
  // the list starts right below the last filter in use.
  auto suodin = [&](TLabel* Lbl, TCustomComboBox* Cbo) {
    if (!Cbo->Visible()) return;
    Lbl->SetBounds(x1, y + St(3), St(80), St(15));
    Cbo->SetBounds(x1 + St(84), y, palsta - St(84), rivi);
    y += rivi + St(4);
  };
  suodin(OmistajaLbl, OmistajaCbo);
  if (!OmistajaCbo->Visible() && OmistajaLbl->Visible()) OmistajaLbl->SetBounds(x1, y + St(3), St(80), St(15));
  suodin(TulTypeHakuLbl, TulTypeHakuCbo);
  suodin(ArkistoLbl, ArkistoValintaCbo);

  // The setting groups, from the bottom of their column up.
  const int napit = h - St(31);
  struct TOsa {
    TGroupBox* Ryhma;
    int Korkeus;
  };
  const TOsa osat[] = {{TulRyhmaGrp, St(EiRyhmaaTulArkChk->Visible() ? 66 : 48)},
                       {OmistajaMuutosGrp, St(66)},
                       {AsetuksetGrp, St(42)},
                       {MuutAsetuksetGrp, St((SalliAllekirjoitusChk->Visible() && SalliSuomiFiViestiChk->Visible()) ? 60 : 42)}};
  int alas = napit - St(6);
  // The groups are listed from top to bottom but placed in reverse, so alas ends as the lower
  // limit for what lies above them. Unscaled with height 460, alas starts at 423; a last group of
  // 42 goes to 381, and the next one must end at 377.
  for (auto it = std::rbegin(osat); it != std::rend(osat); ++it) {
    if (!it->Ryhma->Visible()) continue;
    alas -= it->Korkeus;
    it->Ryhma->SetBounds(x2, alas, palsta, it->Korkeus);
    alas -= St(4);
  }
  if (kaksi) {
    TulList->SetBounds(x1, y, palsta, napit - St(6) - y);
    // The type group fills what is left above the other groups, limited to 228 when the user group
    // is shown. If alas has come down to 191, it gets 185. The lower bound of 60 keeps the height
    // from becoming tiny or negative in a low window.
    const int korkeus = TulRyhmaGrp->Visible() ? std::min(St(228), alas - St(6)) : alas - St(6);
    TulTyypitGrp->SetBounds(x2, St(6), palsta, std::max(korkeus, St(60)));
  } else {
    TulList->SetBounds(x1, y, palsta, std::max(alas - y, St(60)));
  }
  TulTypeList->SetBounds(St(8), St(18), TulTyypitGrp->Width() - St(16), TulTyypitGrp->Height() - St(26));
  const int sisa = palsta - St(16);
  TulRyhmaCbo->SetBounds(St(8), St(18), sisa, rivi);
  EiRyhmaaTulArkChk->SetBounds(St(8), St(44), sisa, St(17));
  OmistajaMuutosCbo->SetBounds(St(8), St(18), sisa, rivi);
  NakyyKaikilleChk->SetBounds(St(8), St(44), sisa, St(17));
  ArkistoituChk->SetBounds(St(8), St(18), sisa, St(17));
  int ym = St(18);
  // Visible boxes are stacked from the top, so the second moves up into the first one's place when
  // the first is hidden. The group height of 42 or 60 chosen above matches one or two rows.
  for (TCheckBox* c : {SalliAllekirjoitusChk, SalliSuomiFiViestiChk})
    if (c->Visible()) {
      c->SetBounds(St(8), ym, sisa, St(17));
      ym += St(18);
    }
  CloseBtn->SetBounds(w - St(6) - St(75), napit, St(75), St(25));
  Save->SetBounds(CloseBtn->Left() - St(6) - St(75), napit, St(75), St(25));
}
