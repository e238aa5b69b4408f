/*
 * Shows a window for picking ready phrases by topic and lends one shared instance of it to
 * different hosts. A change in the topic field leads to LataaLauseet, which searches the phrases
 * and refills the list; a click on a row then enables the add buttons, and LisaaClick appends the
 * phrase to the current field and calls OnLisaa. The shared window is found again by its component
 * name under Application, so its topic and position outlive a close. A new host has to push out
 * the one before with VaihdaIsanta before it installs its own close handler.
 */
#include "registry/gradescreens/SanaForm.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsLink.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// SetName and FindComponent both use this name; if the two differed, each request would make
// another window.
constexpr const char* LausePankinNimi = "JaettuLausepankki";

}  // namespace

TLauseForm::TLauseForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Sanallisen arvioinnin lausepankki"));
  SetClientWidth(ScaleByDpi(455));
  SetClientHeight(ScaleByDpi(165));
  SetFormStyle(fsStayOnTop);
  SetBorderIcons({biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Lauseet = new TListBox(this);
  Lauseet->SetParent(this);
  Lauseet->SetBounds(ScaleByDpi(8), ScaleByDpi(40), ScaleByDpi(372), ScaleByDpi(118));
  Lauseet->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  Lauseet->OnClick = [this](TObject* s) { LauseetClick(s); };
  Lauseet->OnDblClick = [this](TObject* s) { LauseetDblClick(s); };
  // The button column starts 4 units right of the list (8 + 372 = 380, buttons at 384) and ends at
  // 454 of the 455 wide client area.
  auto nappi = [this](const QString& Otsikko, int Top, TAnchors Ankkurit) {
    auto* b = new TButton(this);
    b->SetParent(this);
    b->SetCaption(Otsikko);
    b->SetBounds(ScaleByDpi(384), ScaleByDpi(Top), ScaleByDpi(70), ScaleByDpi(25));
    b->SetAnchors(Ankkurit);
    return b;
  };
  Lisaa = nappi(QStringLiteral("Lisää"), 39, TAnchors{akTop, akRight});
  Lisaa->SetEnabled(false);
  Lisaa->OnClick = [this](TObject* s) { LisaaClick(s); };
  LisaaKaikilleBtn = nappi(QStringLiteral("Lisää kaikille"), 67, TAnchors{akTop, akRight});
  LisaaKaikilleBtn->SetEnabled(false);
  LisaaKaikilleBtn->SetVisible(false);
  LisaaKaikilleBtn->OnClick = [this](TObject* s) { LisaaKaikilleBtnClick(s); };
  Sulje = nappi(QStringLiteral("Sulje"), 134, TAnchors{akRight, akBottom});
  Sulje->OnClick = [this](TObject* s) { SuljeClick(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TLauseForm::~TLauseForm() = default;

void TLauseForm::SetCallerCtrl(TCaptionControl* Value) {
  FCtrl = Value;
  // The buttons depend on FCtrl, so they are worked out again: with a null field and no OnLisaa
  // they go grey even if a phrase is selected.
  LauseetClick(this);
}

void TLauseForm::SetOnLisaaKaikille(TNotifyEvent Value) {
  FOnLisaaKaikille = std::move(Value);
  LisaaKaikilleBtn->SetVisible(true);
}

// Tries the format of the user's school, then that of index 0, then the fixed "K3&L2", so the
// result is not empty even without a session or a register.
QString TLauseForm::AiheMuoto() {
  TClientKannat* kannat = ClientKannat();
  TKanta* aihe = kannat ? kannat->FindRekByName(QStringLiteral("sanaihe")) : nullptr;
  if (!aihe) return QStringLiteral("K3&L2");
  TVuDerovuTalk* talk = SelkarTalk();
  QString muoto = aihe->Aakkostus(talk && talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0);
  if (muoto.isEmpty()) muoto = aihe->Aakkostus(0);
  return muoto.isEmpty() ? QStringLiteral("K3&L2") : muoto;
}

void TLauseForm::FormShow(TObject*) {
  // The null pointer doubles as the first-show flag: texts and the topic field are set up once,
  // while the display format below is refreshed on each show.
  if (!FAiheCtrl) {
    SetCaption(LocText(4503, QStringLiteral("Lausepankki")));
    Lisaa->SetCaption(LocText(25, QStringLiteral("Lisää")));
    LisaaKaikilleBtn->SetCaption(LocText(6816, QStringLiteral("Lisää kaikille")));
    Sulje->SetCaption(LocText(4, QStringLiteral("Sulje")));
    FAiheCtrl = new TQuorLinkBox(this);
    FAiheCtrl->SetName(QStringLiteral("AiheCtrl"));
    FAiheCtrl->SetParent(this);
    FAiheCtrl->SetCaption(LocText(4502, QStringLiteral("Aihe")));
    FAiheCtrl->SetBounds(ScaleByDpi(8), ScaleByDpi(1), Lauseet->Width(), FAiheCtrl->Height());
    FAiheCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight});
    FAiheCtrl->SetLinkKanta(QStringLiteral("sanaihe"));
    // With no session or an empty format the list stays as it came. Typed text is searched as a
    // prefix: "ar" is sent as "ar*".
    FAiheCtrl->SetOnGetList([](const QString& Filter, const QString& Kanta, const QString& Muoto,
                               const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista) {
      TVuDerovuTalk* talk = SelkarTalk();
      if (!talk || Muoto.isEmpty()) return;
      talk->HaeLinkCache(Kanta, Muoto, Filter + QStringLiteral("*"), Valittu, 100, false, Lista, false, -1, Haku);
    });
    FAiheCtrl->OnChange = [this](TObject*) { LataaLauseet(); };
  }
  FAiheCtrl->SetLinkMuoto(AiheMuoto());
  TVuDerovuTalk* talk = SelkarTalk();
  // Field 70 of the course gives the topic. Without a course the topic of the previous show stays.
  // Should SetData already have fired OnChange, the second LataaLauseet returns at once, as the
  // topic is unchanged.
  if (FKurssi > 0 && talk) {
    FAiheCtrl->SetData(talk->GetField(QStringLiteral("kurssit"), FKurssi, 70));
    LataaLauseet();
  }
}

void TLauseForm::LataaLauseet() {
  const int32_t aihe = FAiheCtrl ? VarRawToInt(FAiheCtrl->GetData()) : 0;
  // The same topic keeps its list and selection. FNykAihe starts at 0, so a window with no topic
  // yet does not search.
  if (aihe == FNykAihe) return;
  FNykAihe = aihe;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // Phrases with neither K20 nor K21 set are for everybody; the others must match the user's own
  // number. Topic 12 with teacher 5 and no person number gives "K1=%B0% AND K3^V1=12 AND
  // ((K20^V1=0 AND K21^V1=0) OR (K20^V1=5))".
  QString haku = QStringLiteral("K1=%B0% AND K3^V1=") + QString::number(aihe) +
                 QStringLiteral(" AND ((K20^V1=0 AND K21^V1=0)");
  if (o && o->Opettajanumero() > 0) haku += QStringLiteral(" OR (K20^V1=") + QString::number(o->Opettajanumero()) + ")";
  if (o && o->Henkilonumero() > 0) haku += QStringLiteral(" OR (K21^V1=") + QString::number(o->Henkilonumero()) + ")";
  haku += QLatin1Char(')');
  TPikaHakuOsumat osumat;
  if (talk) talk->HaeHaku(QStringLiteral("sanlause"), haku, QStringLiteral("K6&L2"), osumat);
  Lauseet->Items()->Clear();
  // Nothing is chosen in the new list, so both buttons wait for the next LauseetClick.
  Lisaa->SetEnabled(false);
  LisaaKaikilleBtn->SetEnabled(false);
  if (aihe > 0)
    for (const TPikaHakuOsuma& l : osumat) Lauseet->Items()->Add(l.Nimi);
}

QString TLauseForm::ValittuLause() const {
  const int i = Lauseet->ItemIndex();
  if (i < 0) return QString();
  const QString t = Lauseet->Items()->Strings(i);
  // Cuts at the first space: "12 Hyvä työ" gives "Hyvä työ". A row without a space is returned
  // whole.
  const qsizetype tyhja = t.indexOf(QLatin1Char(' '));
  return tyhja < 0 ? t : t.mid(tyhja + 1);
}

void TLauseForm::LauseetClick(TObject*) {
  const bool voi = Lauseet->ItemIndex() >= 0 && (FCtrl || OnLisaa);
  Lisaa->SetEnabled(voi);
  LisaaKaikilleBtn->SetEnabled(voi);
}

void TLauseForm::LisaaClick(TObject*) {
  const QString lause = ValittuLause();
  if (FCtrl && !lause.isEmpty()) {
    const QString vanha = FCtrl->GetDataText();
    // The first phrase goes in alone, later ones on a line of their own: "A" and then "B" leave
    // "A\r\nB".
    FCtrl->ChangeData(StrToRaw(vanha.isEmpty() ? lause : vanha + QStringLiteral("\r\n") + lause));
  }
  // Outside the condition above, so a host without a field is told too; it gets the form and can
  // ask ValittuLause.
  if (OnLisaa) OnLisaa(this);
}

void TLauseForm::LauseetDblClick(TObject* Sender) {
  LauseetClick(Sender);
  LisaaClick(Sender);
}

void TLauseForm::VaihdaIsanta() {
  if (!OnFormClose) return;
  // Taken out and cleared before the call, so a handler that closes the bank or comes back here is
  // not run a second time.
  TCloseEvent edellinen = std::move(OnFormClose);
  OnFormClose = nullptr;
  TCloseAction a = caHide;
  edellinen(this, a);
}

void TLauseForm::LisaaKaikilleBtnClick(TObject*) {
  if (FOnLisaaKaikille) FOnLisaaKaikille(this);
}

void TLauseForm::SuljeClick(TObject*) { Close(); }

void TLauseForm::FormClose(TObject* Sender, TCloseAction& Action) {
  // Set before the handler, which may still change it. The field is let go last, so the handler
  // can still read CallerCtrl.
  Action = caHide;
  if (OnFormClose) OnFormClose(Sender, Action);
  SetCallerCtrl(nullptr);
}

TLauseForm* TehtyLauseForm() {
  return dynamic_cast<TLauseForm*>(Application->FindComponent(QString::fromLatin1(LausePankinNimi)));
}

TLauseForm* JaettuLauseForm() {
  const QString nimi = QString::fromLatin1(LausePankinNimi);
  if (auto* f = TehtyLauseForm()) return f;
  // Application owns the window, so it does not go away with the card editor or window that first
  // asked for it.
  auto* f = new TLauseForm(Application);
  f->SetName(nimi);
  return f;
}

bool TJaettuLausePankki::NaytaLausePankki(TCaptionControl* Kentta, TObject* Kayttaja, int Vasen, int Leveys, int Yla,
                                          TNotifyEvent Suljettu) {
  // Has to be asked before JaettuLauseForm, which makes the window. Left and width are set for a
  // new one only; later shows keep them and move just the top.
  const bool uusi = TehtyLauseForm() == nullptr;
  TLauseForm* f = JaettuLauseForm();
  if (uusi) {
    f->SetLeft(Vasen);
    f->SetWidth(Leveys);
  }
  f->SetTop(Yla);
  f->SetCallerCtrl(Kentta);
  // The phrase goes to the field alone: a grade-entry window that had the
  // bank must not get it as well.
  f->OnLisaa = nullptr;
  // A window of the field's window: a modal one (a small card view) would
  // otherwise block its input.
  f->VaihdaIsanta();
  TCustomForm* ikkuna = Kentta ? GetParentForm(Kentta) : nullptr;
  if (f->Visible() && f->PopupParent() != ikkuna) f->Hide();
  if (ikkuna)
    f->SetPopupParent(ikkuna);
  else
    f->SetPopupMode(pmNone);
  // Must follow VaihdaIsanta: the earlier close handler sets FKayttaja to null and would wipe the
  // new user.
  FKayttaja = Kayttaja;
  f->OnFormClose = [this, Suljettu](TObject* Sender, TCloseAction&) {
    FKayttaja = nullptr;
    if (Suljettu) Suljettu(Sender);
  };
  f->Show();
  return true;
}

bool TJaettuLausePankki::LausePankkiNakyy() {
  TLauseForm* f = TehtyLauseForm();
  return f && f->Visible();
}

void TJaettuLausePankki::AsetaLausePankinKentta(TCaptionControl* Kentta) {
  if (TLauseForm* f = TehtyLauseForm()) f->SetCallerCtrl(Kentta);
}

// Works in two ways. With a field, only that field is let go, and only if it is still the current
// one; the bank stays open. Without one, the whole user leaves, and a user who did not open the
// bank last changes nothing.
void TJaettuLausePankki::IrrotaLausePankista(TObject* Kayttaja, TCaptionControl* Kentta) {
  TLauseForm* f = TehtyLauseForm();
  if (!f) return;
  if (Kentta) {
    if (f->CallerCtrl() == Kentta) f->SetCallerCtrl(nullptr);
    return;
  }
  if (!Kayttaja || Kayttaja != FKayttaja) return;
  // Its field and its close handler go with the editor.
  FKayttaja = nullptr;
  // Cleared before Hide, so the departing editor's Suljettu is not called from here.
  f->OnFormClose = nullptr;
  f->SetCallerCtrl(nullptr);
  f->SetPopupMode(pmNone);
  if (f->Visible()) f->Hide();
}
