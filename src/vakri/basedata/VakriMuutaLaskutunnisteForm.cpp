/*
 * Lets the user edit the account codes of one or more chosen objects and saves the changed ones to
 * the server. LaskutunnisteDialogi is the way in: it checks the preconditions, gives the dialog
 * its school, selection and visible parts, runs it modally and builds the change set. On showing,
 * the dialog lays out the requested parts, loads their registry lists and records the starting
 * value of each. Muuttunut later compares the fields with those values, so a part the user left
 * alone is not sent.
 */
#include "vakri/basedata/VakriMuutaLaskutunnisteForm.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCode.h"
#include "controls/enhctrls.h"
#include "platform/ActnList.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int MlIkoniInfo = 32516;
constexpr int MlIkoniKysymys = 32514;
constexpr int MlIkoniVaroitus = 32515;
// The same text is written into the return expressions below. TaytaLista splits the answers on it,
// so the two must stay equal.
const QString MlErotin = QStringLiteral("<|>");

// A part's registry code list: register, the drop-down list's query and
// return expression, the picker's query, sort and title.
struct TMlLista {
  QString Kanta, ListaHaku, Palautus, PickHaku, Aakkostus, Otsikko;
};

// Osa must be a part that has a combo, because anything other than kp, tun1 and tun2 is treated as
// tun3. Cost places have a register of their own, while the three identifiers share one and differ
// by field.
TMlLista MlLista(TVakriLaskuTunnisteOsa Osa) {
  if (Osa == kp)
    return {QStringLiteral("kustalueet"), QStringLiteral("#K1=%B0%"), QStringLiteral("K3+\"<|>\"+K2"), QString(),
            QStringLiteral("K3&K2"), LocText(6520, QStringLiteral("Valitse kustannuspaikka"))};
  const int n = Osa == tun1 ? 1 : Osa == tun2 ? 2 : 3;
  // Picks the identifier's own field: tun1 uses K6, tun2 K7 and tun3 K8. The queries built from it
  // take an entry that matches on that field or has %B0% in K6, K7 and K8 alike.
  const QString hanta = QStringLiteral("K%1=%B1%").arg(5 + n);
  const QString otsikot[] = {LocText(6521, QStringLiteral("Valitse laskentatunniste 1")),
                             LocText(6522, QStringLiteral("Valitse laskentatunniste 2")),
                             LocText(6523, QStringLiteral("Valitse laskentatunniste 3"))};
  return {QStringLiteral("laskutunnisteet"), QStringLiteral("#K1=%B0% JA (K6=%B0% JA K7=%B0% JA K8=%B0%) TAI ") + hanta,
          QStringLiteral("K2+\"<|>\"+K3"), QStringLiteral("(K6=%B0% JA K7=%B0% JA K8=%B0%) TAI ") + hanta,
          QStringLiteral("K2&K3"), otsikot[n - 1]};
}

// Indexed together: MlKentat[j] is the field number under which the part MlOsat[j] is saved.
// JarjestaOsat pairs its rows by the same index, so a new part needs an entry at the same place in
// all three.
constexpr TVakriLaskuTunnisteOsa MlOsat[] = {kp, tun1, tun2, tun3, tnro};
constexpr uint8_t MlKentat[] = {204, 205, 206, 207, 208};

}  // namespace

// Creates the labels and fields of all five parts hidden; JarjestaOsat later places and shows the
// requested ones. The popup menu is made before the combos because each of them takes it on
// creation.
TTMuutaLaskutunnisteDlg::TTMuutaLaskutunnisteDlg(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("TMuutaLaskutunnisteDlg"));
  SetCaption(QStringLiteral("Muuta laskutunnistetta"));
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(330), ScaleByDpi(260));
  AlaPaneeli = LuoPohjaPaneeli(this, this, alBottom);
  AlaPaneeli->SetHeight(ScaleByDpi(37));
  Ok = LuoKontrolli<TButton>(this, AlaPaneeli);
  Ok->SetCaption(QStringLiteral("Ok"));
  Ok->SetBounds(ClientWidth() - ScaleByDpi(172), ScaleByDpi(6), ScaleByDpi(80), ScaleByDpi(25));
  Ok->SetAnchors({akRight, akTop});
  Ok->OnClick = [this](TObject* S) { OkClick(S); };
  Hylkaa = LuoKontrolli<TButton>(this, AlaPaneeli);
  Hylkaa->SetCaption(QStringLiteral("Hylkää"));
  Hylkaa->SetBounds(ClientWidth() - ScaleByDpi(88), ScaleByDpi(6), ScaleByDpi(80), ScaleByDpi(25));
  Hylkaa->SetAnchors({akRight, akTop});
  Hylkaa->SetCancel(true);
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };

  LaskutunnistePanel = LuoKontrolli<TGroupBox>(this, this);
  LaskutunnistePanel->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ClientWidth() - ScaleByDpi(16),
                                AlaPaneeli->Top() - ScaleByDpi(12));
  LaskutunnistePanel->SetAnchors({akLeft, akTop, akRight, akBottom});

  PopupMenu = new TPopupMenu(this);
  ValitseMenu = new TMenuItem(this);
  ValitseMenu->SetCaption(QStringLiteral("Valitse listasta"));
  ValitseMenu->OnClick = [this](TObject* S) { ValitseMenuClick(S); };
  PopupMenu->Items()->Add(ValitseMenu);
  ActionList1 = new TActionList(this);
  ValitseF3 = new TAction(this);
  ValitseF3->SetActionList(ActionList1);
  ValitseF3->OnExecute = [this](TObject* S) { ValitseMenuClick(S); };

  auto otsikko = [this](const char* Teksti) {
    auto* l = LuoKontrolli<TLabel>(this, LaskutunnistePanel);
    l->SetCaption(QString::fromUtf8(Teksti));
    l->SetLeft(ScaleByDpi(8));
    l->SetVisible(false);
    return l;
  };
  auto combo = [this]() {
    auto* c = LuoKontrolli<TNumComboBox>(this, LaskutunnistePanel);
    c->SetLeft(ScaleByDpi(8));
    c->SetWidth(LaskutunnistePanel->Width() - ScaleByDpi(16));
    c->SetAnchors({akLeft, akTop, akRight});
    c->SetPopupMenu(PopupMenu);
    c->OnKeyPress = [this](TObject* S, QChar& K) { ComboKeyPress(S, K); };
    c->OnKeyUp = [this](TObject* S, TVirtualKey& K, TShiftState Sh) { ComboKeyUp(S, K, Sh); };
    c->SetVisible(false);
    return c;
  };
  KPLabel = otsikko("Kustannuspaikka");
  KPCombo = combo();
  Tun1Label = otsikko("Laskutunniste 1");
  Tun1Combo = combo();
  Tun2Label = otsikko("Laskutunniste 2");
  Tun2Combo = combo();
  Tun3Label = otsikko("Laskutunniste 3");
  Tun3Combo = combo();
  TNroLabel = otsikko("Tilinumero");
  // The account number is free text without a registry list, so it gets the Enter handling but
  // neither the popup menu nor the F3 handler.
  TNroText = LuoKontrolli<TEdit>(this, LaskutunnistePanel);
  TNroText->SetLeft(ScaleByDpi(8));
  TNroText->SetWidth(LaskutunnistePanel->Width() - ScaleByDpi(16));
  TNroText->SetAnchors({akLeft, akTop, akRight});
  TNroText->OnKeyPress = [this](TObject* S, QChar& K) { ComboKeyPress(S, K); };
  TNroText->SetVisible(false);
}

// The fields are filled and the height is settled before the base class goes on with showing.
void TTMuutaLaskutunnisteDlg::DoShow() {
  FormShow();
  TForm::DoShow();
}

// Gives nullptr for a part without a combo, which is how JarjestaOsat tells the account number
// from the listed parts.
TNumComboBox* TTMuutaLaskutunnisteDlg::Combo(TVakriLaskuTunnisteOsa Osa) const {
  switch (Osa) {
    case kp: return KPCombo;
    case tun1: return Tun1Combo;
    case tun2: return Tun2Combo;
    case tun3: return Tun3Combo;
    default: return nullptr;
  }
}

// The reverse of Combo, with all standing for no match. tnro is not tried, because its nullptr
// would match a null C.
TVakriLaskuTunnisteOsa TTMuutaLaskutunnisteDlg::ComboOsa(const TObject* C) const {
  for (TVakriLaskuTunnisteOsa o : {kp, tun1, tun2, tun3})
    if (Combo(o) == C) return o;
  return all;
}

// Serves writing and reading alike: JarjestaOsat stores the starting value through it and
// Muuttunut compares with it.
QString* TTMuutaLaskutunnisteDlg::Orig(TVakriLaskuTunnisteOsa Osa) {
  switch (Osa) {
    case kp: return &FOrigKP;
    case tun1: return &FOrigTun1;
    case tun2: return &FOrigTun2;
    case tun3: return &FOrigTun3;
    case tnro: return &FOrigTNro;
    default: return nullptr;
  }
}

void TTMuutaLaskutunnisteDlg::FormShow() {
  FInitDone = false;
  QString nimi;
  if (FValitut && FValitut->Count() == 1) {
    if (auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(FValitut->Items(0)))) nimi = o->LongCaption();
  } else if (FValitut && FValitut->Count() > 1) {
    nimi = VakriUseitaText();
  }
  SetCaption(LocText(6519, QStringLiteral("Muuta laskentatunnistetta: %s")).replace(QStringLiteral("%s"), nimi));
  KPLabel->SetCaption(LocText(3423, QStringLiteral("Kustannuspaikka")));
  Tun1Label->SetCaption(LocText(4262, QStringLiteral("Laskentatunniste 1")));
  Tun2Label->SetCaption(LocText(4261, QStringLiteral("Laskentatunniste 2")));
  Tun3Label->SetCaption(LocText(4260, QStringLiteral("Laskentatunniste 3")));
  TNroLabel->SetCaption(LocText(8166, QStringLiteral("Tilinumero")));
  Ok->SetCaption(LocText(10, QStringLiteral("Ok")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  ValitseMenu->SetCaption(LocText(265, QStringLiteral("Valitse listasta")) + QStringLiteral("   F3"));
  LaskutunnistePanel->SetWidth(ClientWidth() - 2 * LaskutunnistePanel->Left());
  JarjestaOsat();
  FInitDone = true;
}

// Stacks the requested parts from top to bottom; a hidden part takes no room. Before scaling, the
// first label is at 8 with its field at 22, and the next label follows at 48.
void TTMuutaLaskutunnisteDlg::JarjestaOsat() {
  int y = ScaleByDpi(8);
  const std::pair<TLabel*, TWinControl*> rivit[] = {
      {KPLabel, KPCombo}, {Tun1Label, Tun1Combo}, {Tun2Label, Tun2Combo}, {Tun3Label, Tun3Combo}, {TNroLabel, TNroText}};
  for (size_t i = 0; i < std::size(MlOsat); ++i) {
    const TVakriLaskuTunnisteOsa osa = MlOsat[i];
    auto [otsikko, kentta] = rivit[i];
    if (!FNaytettavat.Contains(osa)) {
      otsikko->SetVisible(false);
      kentta->SetVisible(false);
      continue;
    }
    otsikko->SetTop(y);
    otsikko->SetVisible(true);
    y += ScaleByDpi(14);
    kentta->SetTop(y);
    kentta->SetVisible(true);
    y += ScaleByDpi(26);
    // The starting value is read back through Laskutunniste once the list is filled. Muuttunut
    // reads the field the same way, so a conversion between caption and code does not look like an
    // edit.
    if (TNumComboBox* c = Combo(osa)) {
      TaytaLista(osa, c);
      *Orig(osa) = Laskutunniste(osa);
    } else {
      TNroText->SetText(NykyinenArvo(TVakriLaskuTunnisteet{tnro}));
      FOrigTNro = TNroText->Text();
    }
  }
  // The height follows the rows; the width stays free.
  const int korkeus = LaskutunnistePanel->Top() + y + AlaPaneeli->Height() + ScaleByDpi(45);
  // Limits left by an earlier layout are lifted first, or they would hold the new height back.
  // Setting both to the reached height then keeps the window from being resized vertically.
  Constraints().SetMinHeight(0);
  Constraints().SetMaxHeight(0);
  SetHeight(korkeus);
  Constraints().SetMinHeight(Height());
  Constraints().SetMaxHeight(Height());
  CenterForm(this, Screen->ActiveForm() != this ? Screen->ActiveForm() : nullptr);
}

// The value comes from the first chosen object, even when there are several. OnGetLaskutunniste,
// when set, takes precedence over the type tests, and an object of none of these types gives an
// empty text.
QString TTMuutaLaskutunnisteDlg::NykyinenArvo(const TVakriLaskuTunnisteet& Osat) const {
  if (!FValitut || FValitut->Count() == 0) return QString();
  auto* olio = static_cast<TObject*>(FValitut->Items(0));
  if (OnGetLaskutunniste) return OnGetLaskutunniste(olio, Osat);
  const QString rivinvaihto = QStringLiteral("\n");
  if (auto* r = dynamic_cast<TResurssi*>(olio)) return r->Laskutunniste(Osat, rivinvaihto);
  if (auto* p = dynamic_cast<TProjekti*>(olio)) return p->Laskutunniste(Osat, rivinvaihto);
  if (auto* s = dynamic_cast<TSijoitusTyyppi*>(olio)) return s->Laskutunniste(Osat, rivinvaihto);
  if (auto* k = dynamic_cast<TKurssiTyyppi*>(olio)) return k->Laskutunniste3();
  if (auto* g = dynamic_cast<TRyhma*>(olio)) {
    const QString a = g->LaskutunnisteetCaption(Osat, nullptr, rivinvaihto, false);
    // A line break means the group holds several values, which one field cannot show, so the
    // common text for several takes their place.
    return a.contains(QLatin1Char('\n')) ? VakriUseitaText() : a;
  }
  return QString();
}

void TTMuutaLaskutunnisteDlg::TaytaLista(TVakriLaskuTunnisteOsa Osa, TNumComboBox* C) {
  C->Clear();
  const TMlLista l = MlLista(Osa);
  TPikaHakuOsumat osumat;
  // Without a connection the list stays empty, but the current value is still put in the field
  // below.
  if (TClientTalkBase* talk = SelkarTalk()) talk->HaeHaku(l.Kanta, l.ListaHaku, l.Palautus, osumat);
  for (const auto& osuma : osumat) {
    // An answer such as 120<|>Kitchen becomes the item "120 Kitchen" with 120 as its code. When
    // the name is missing, the code alone is the caption.
    std::unique_ptr<TSafeStringList> osat = SplitByString(MlErotin, osuma.Nimi);
    const QString koodi = osat->Count() > 0 ? osat->Strings(0) : QString();
    const QString nimi = osat->Count() > 1 ? osat->Strings(1) : QString();
    C->AddItem(nimi.isEmpty() ? koodi : koodi + QLatin1Char(' ') + nimi, osuma.Numero, koodi);
  }
  const QString nyk = NykyinenArvo(TVakriLaskuTunnisteet{Osa});
  // Matched by item code, not by caption. A value the list does not have is kept as free text with
  // no item selected, so opening the dialog does not lose it.
  for (int i = 0; i < C->Count(); ++i)
    if (C->GetTunniste(i)->StrTunniste == nyk) {
      C->SetItemIndex(i);
      return;
    }
  C->SetItemIndex(-1);
  C->SetText(nyk);
}

// A selected item gives its code. Typed text equal to a whole item caption gives that item's code
// too, so "120 Kitchen" yields 120; other text is returned trimmed, which allows codes outside the
// list. The account number is returned exactly as typed.
QString TTMuutaLaskutunnisteDlg::Laskutunniste(TVakriLaskuTunnisteOsa Osa) const {
  if (Osa == tnro) return TNroText->Text();
  TNumComboBox* c = Combo(Osa);
  if (!c) return QString();
  if (TNumListBoxItem* t = c->AbsTunniste()) return t->StrTunniste;
  const QString teksti = c->Text().trimmed();
  for (int i = 0; i < c->Count(); ++i)
    if (c->Items()->Strings(i) == teksti) return c->GetTunniste(i)->StrTunniste;
  return teksti;
}

// With all, the parts are asked one by one until a changed one is found. A hidden part compares
// empty with empty and so does not count as changed, while clearing a field that had a value does.
bool TTMuutaLaskutunnisteDlg::Muuttunut(TVakriLaskuTunnisteOsa Osa) const {
  // The cast is needed because Orig is not const and hands out a writable pointer; here the value
  // is just read.
  auto* self = const_cast<TTMuutaLaskutunnisteDlg*>(this);
  if (Osa != all) {
    const QString* alku = self->Orig(Osa);
    const QString nyt = FNaytettavat.Contains(Osa) ? Laskutunniste(Osa) : QString();
    return alku && nyt != (FNaytettavat.Contains(Osa) ? *alku : QString());
  }
  for (TVakriLaskuTunnisteOsa o : MlOsat)
    if (Muuttunut(o)) return true;
  return false;
}

void TTMuutaLaskutunnisteDlg::Valitse(TNumComboBox* C) {
  const TVakriLaskuTunnisteOsa osa = ComboOsa(C);
  if (osa == all) return;
  const TMlLista l = MlLista(osa);
  TClientTalkBase* talk = SelkarTalk();
  // Without a connection, or without right 15 to the register, the picker's search button is
  // hidden but picking goes on.
  const bool haku = talk && talk->Oikeudet() && talk->Oikeudet()->KannanOikeusSallittu(l.Kanta, 15);
  TLinkPicker p;
  p.SetCaller(PCVakri);
  p.Caption = l.Otsikko;
  p.KantaNimi = l.Kanta;
  p.HakuRivi = l.PickHaku;
  p.HakuAakk = l.Aakkostus;
  if (p.PickForm()) {
    if (p.PickForm()->HakuBtn) p.PickForm()->HakuBtn->SetVisible(haku);
    CenterForm(p.PickForm(), this);
  }
  p.Pick();
  if (p.PickIndex() < 0) return;
  const QString valittu = p.PickText();
  // The picked text is looked up among the item captions, and without a match the combo stays as
  // it was. Selecting the item, instead of setting its text, lets Laskutunniste return the code
  // directly.
  for (int i = 0; i < C->Count(); ++i)
    if (C->Items()->Strings(i) == valittu) {
      C->SetItemIndex(i);
      return;
    }
}

// From the menu, the target is the control the popup was opened on or, failing that, the one under
// the popup point. From any other sender it is the combo with the focus. If the target is not a
// combo, nothing happens.
void TTMuutaLaskutunnisteDlg::ValitseMenuClick(TObject* Sender) {
  TControl* kohde = nullptr;
  if (Sender == ValitseMenu) {
    kohde = dynamic_cast<TControl*>(PopupMenu->PopupComponent());
    if (!kohde) {
      const TPoint p = LaskutunnistePanel->ScreenToClient(PopupMenu->PopupPoint());
      kohde = LaskutunnistePanel->ControlAtPos(p, true);
    }
  } else {
    for (TNumComboBox* c : {KPCombo, Tun1Combo, Tun2Combo, Tun3Combo})
      if (c->Focused()) {
        kohde = c;
        break;
      }
  }
  if (auto* c = dynamic_cast<TNumComboBox*>(kohde)) Valitse(c);
}

void TTMuutaLaskutunnisteDlg::ComboKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState) {
  if (Key != VK_F3) return;
  // Cleared before the picker opens, so the key press counts as handled.
  Key = 0;
  if (auto* c = dynamic_cast<TNumComboBox*>(Sender)) Valitse(c);
}

// Enter moves on like Tab. When the next stop is Ok it is also carried out, so Enter in the last
// visible field accepts the dialog.
void TTMuutaLaskutunnisteDlg::ComboKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar('\r')) return;
  Key = QChar();
  auto* nyt = dynamic_cast<TWinControl*>(Sender);
  // The final false lets the search leave the group box, which it must do to reach Ok in the
  // bottom panel.
  TWinControl* seuraava = FindNextControl(nyt, true, true, false);
  if (!seuraava) return;
  seuraava->SetFocus();
  if (seuraava == Ok) OkClick(Ok);
}

void TTMuutaLaskutunnisteDlg::OkClick(TObject*) { SetModalResult(mrOk); }

void TTMuutaLaskutunnisteDlg::HylkaaClick(TObject*) { SetModalResult(mrCancel); }

// Returns false when the dialog was not opened, and true once it has been, also after a cancel, no
// change or a refused save. The result therefore does not tell whether anything was stored.
bool LaskutunnisteDialogi(TVakriKoulu* Koulu, TSafeTList* Valitut, const TVakriLaskuTunnisteet& Naytettavat) {
  if (!Valitut || Valitut->Count() == 0 || Naytettavat.Empty()) return false;
  if (!SelkarTalk()) {
    ShowOptionMessage(LocText(6518, QStringLiteral("Toimintoa ei voi suorittaa ilman yhteyttä Selkariin.")),
                      LocText(3322, QStringLiteral("Kirjaudu ensin Selkariin")), nullptr, 0, false, MlIkoniInfo,
                      Screen->ActiveForm());
    return false;
  }
  TVakriHiljaa hiljaa;
  TTMuutaLaskutunnisteDlg d(Screen->ActiveForm());
  d.SetTag(7);
  d.SetKoulu(Koulu);
  d.SetValitut(Valitut);
  d.SetNaytettavat(Naytettavat);
  if (d.ShowModal() != mrOk || !d.Muuttunut(all)) return true;
  // Asked just for several objects. Answer 0 goes on to the save; any other leaves the objects as
  // they were.
  if (Valitut->Count() > 1 &&
      OptionRequest(LocText(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")),
                    LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, rqYesNo, false, MlIkoniKysymys,
                    &d) != 0)
    return true;
  TVakriMuutos m;
  for (int i = 0; i < Valitut->Count(); ++i) {
    auto* o = dynamic_cast<TVakriBaseClass*>(static_cast<TObject*>(Valitut->Items(i)));
    if (!o) continue;
    // Names the object the texts added next belong to, so it has to come before them.
    m.SetMuutosIdx(o->Idx());
    // Unchanged parts are left out, so each object keeps its own value there, while a changed part
    // gets the same text on all of them.
    for (size_t j = 0; j < std::size(MlOsat); ++j)
      if (Naytettavat.Contains(MlOsat[j]) && d.Muuttunut(MlOsat[j]))
        m.AddMuutosText(MlKentat[j], d.Laskutunniste(MlOsat[j]));
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (m.MuutosBuf().isEmpty() || !talk || !Koulu) return true;
  const bool ok = talk->SaveMuutokset(Koulu->KouluId(), m.MuutosBuf());
  // Fetched right after the save and before the update, so nothing the update does can replace the
  // answer.
  const QByteArray vastaus = talk->ViimeisinVastaus();
  VakriUpdateNow();
  if (!ok) {
    // A refusal is told once, in the server's words when it gave any.
    QString syy = vakrikoodaus::KiellonSyy(vastaus);
    if (syy.isEmpty()) syy = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
    ShowOptionMessage(syy, LocText(6191, QStringLiteral("Toiminto estetty")), nullptr, 0, false, MlIkoniVaroitus,
                      Screen->ActiveForm());
  }
  return true;
}
