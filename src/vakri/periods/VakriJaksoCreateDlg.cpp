/*
 * Runs one dialog for two tasks, making a period system (wtNewJJarj) or single periods
 * (wtNewJakso); SetWizardType() picks the pages, captions and options for the task. The pages
 * share one set of date, check box and length fields, which ValinnatChange() moves to the active
 * page. JaksojenLuontiClick() and PaivitaKentat() keep the four options, the page and the enabled
 * fields in step. TallennaClick() checks the input and passes it to the handlers that the caller
 * has set, whose answer decides whether the dialog closes, stays or starts on the next period.
 * DoShow() clears the name and dates, so values set before showing are lost, while the school and
 * the mode must be set by then.
 */
#include "vakri/periods/VakriJaksoCreateDlg.h"

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriBase.h"

namespace {

constexpr int JcIkoniVaroitus = 32515;
constexpr int JcIkoniInfo = 32516;
constexpr int JcTyyppiJaksoJarj = 60;

void JcViesti(const QString& Teksti, TForm* Yli) {
  ShowOptionMessage(Teksti, LocText(3676, QStringLiteral("Jaksojärjestelmän tallennus")), nullptr, 0, false,
                    JcIkoniVaroitus, Yli);
}

}  // namespace

TJaksoCreateDialog::TJaksoCreateDialog(TComponent* AOwner) : TForm(AOwner) {
  SetTag(7);
  SetName(QStringLiteral("JaksoCreateDialog"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetBorderStyle(bsDialog);
  SetClientSize(ScaleByDpi(305), ScaleByDpi(340));
  TForm::SetCaption(LocText(3688, QStringLiteral("Luo uusi jakso")));

  AlaPanel = new TPanel(this);
  AlaPanel->SetParent(this);
  AlaPanel->SetAlign(alBottom);
  AlaPanel->SetHeight(ScaleByDpi(41));
  AlaPanel->SetBevelOuter(bvNone);
  AlaPanel->SetShowCaption(false);
  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetParent(AlaPanel);
  Tallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  Tallenna->SetBounds(ScaleByDpi(7), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  Tallenna->OnClick = [this](TObject* s) { TallennaClick(s); };
  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetParent(AlaPanel);
  Peruuta->SetCaption(LocText(4, QStringLiteral("Sulje")));
  Peruuta->SetBounds(ClientWidth() - ScaleByDpi(82), ScaleByDpi(8), ScaleByDpi(75), ScaleByDpi(25));
  Peruuta->SetAnchors(TAnchors{akTop, akRight});
  Peruuta->SetCancel(true);
  Peruuta->OnClick = [this](TObject*) { SetModalResult(mrCancel); };

  YlaPanel = new TPanel(this);
  YlaPanel->SetParent(this);
  YlaPanel->SetAlign(alTop);
  YlaPanel->SetBevelOuter(bvNone);
  YlaPanel->SetShowCaption(false);
  YlaPanel->SetHeight(ScaleByDpi(112));

  FNimi = new TQuorEdit(this);
  FNimi->SetParent(YlaPanel);
  FNimi->SetBounds(ScaleByDpi(7), ScaleByDpi(4), ClientWidth() - ScaleByDpi(14), ScaleByDpi(36));
  FNimi->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FNimi->SetCaption(LocText(3686, QStringLiteral("Jaksojärjestelmän nimi")));

  // Top is given unscaled and scaled here. The four options share one handler, which tells them
  // apart by Sender.
  auto optio = [this](const char* Nimi, int Teksti, const char* Oletus, TWinControl* Isanta, int Top) {
    auto* r = new TRadioButton(this);
    r->SetName(QString::fromLatin1(Nimi));
    r->SetParent(Isanta);
    r->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    r->SetBounds(ScaleByDpi(7), ScaleByDpi(Top), ScaleByDpi(285), ScaleByDpi(17));
    r->OnClick = [this](TObject* s) { JaksojenLuontiClick(s); };
    return r;
  };
  EiMitaan = optio("EiMitaan", 3682, "Luo vain jaksojärjestelmä", YlaPanel, 46);
  KoulunTiedotN = optio("KoulunTiedotN", 3681, "Tuo jaksot Selkarista (nykyinen lukuvuosi)", YlaPanel, 67);
  KoulunTiedotS = optio("KoulunTiedotS", 3680, "Tuo jaksot Selkarista (seuraava lukuvuosi)", YlaPanel, 88);
  // The handler is already attached, so this can reach JaksojenLuontiClick() before ViikkoJJarj
  // and the date fields exist. That is why the loop there tests each button for null.
  EiMitaan->SetChecked(true);

  Valinnat = new TPageControl(this);
  Valinnat->SetName(QStringLiteral("Valinnat"));
  Valinnat->SetParent(this);
  Valinnat->SetAlign(alClient);
  Valinnat->OnChange = [this](TObject* s) { ValinnatChange(s); };
  auto sivu = [this](const char* Nimi, int Teksti, const char* Oletus) {
    auto* t = new TTabSheet(this);
    t->SetName(QString::fromLatin1(Nimi));
    t->SetPageControl(Valinnat);
    t->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    return t;
  };
  JaksoTab = sivu("JaksoTab", 3683, "Jakson tiedot");
  ViikotTab = sivu("ViikotTab", 3677, "Viikottaiset jaksot");
  JJarjTab = sivu("JJarjTab", 9327, "Kopio jaksojärjestelmä");

  ViikkoJJarj = optio("ViikkoJJarj", 3692, "Luo viikkojärjestelmä", ViikotTab, 4);

  FAlk = new TQuorPvmEdit(this);
  FAlk->SetName(QStringLiteral("Alk"));
  FLop = new TQuorPvmEdit(this);
  FLop->SetName(QStringLiteral("Lop"));
  // JaksoTab is only the first parent of the fields; SijoitaKentat() moves them to whichever page
  // is active.
  for (TQuorPvmEdit* k : {FAlk, FLop}) {
    k->SetParent(JaksoTab);
    k->OnLineExit = [this](TObject* s) { OnEditExit(s); };
  }
  FAlk->SetCaption(LocText(3691, QStringLiteral("Jakso alkaa")));
  FLop->SetCaption(LocText(3690, QStringLiteral("Jakso päättyy")));
  auto ruutu = [this](const char* Nimi, int Teksti, const char* Oletus, bool Rasti) {
    auto* c = new TCheckBox(this);
    c->SetName(QString::fromLatin1(Nimi));
    c->SetParent(JaksoTab);
    c->SetCaption(LocText(Teksti, QString::fromUtf8(Oletus)));
    c->SetChecked(Rasti);
    return c;
  };
  Viikonloppu = ruutu("Viikonloppu", 3694, "Poista jaksolta viikonlopun päivät", true);
  Arkipyhat = ruutu("Arkipyhat", 3693, "Poista jaksolta arkipyhät", true);
  Koeviikko = ruutu("Koeviikko", 3695, "Koeviikko", false);
  Koeviikko->SetBounds(ScaleByDpi(7), ScaleByDpi(90), ScaleByDpi(244), ScaleByDpi(17));
  Koeviikko->OnClick = [this](TObject* s) { KoeviikkoClick(s); };
  FViikot = new TQuorTextMurto(this);
  FViikot->SetName(QStringLiteral("Viikot"));
  FViikot->SetParent(JaksoTab);
  FViikot->SetBounds(ScaleByDpi(7), ScaleByDpi(110), ScaleByDpi(244), ScaleByDpi(36));
  FViikot->SetCaption(LocText(3689, QStringLiteral("Jakson laskennallinen pituus")));

  auto* jjCap = new TLabel(this);
  jjCap->SetParent(JJarjTab);
  jjCap->SetBounds(ScaleByDpi(7), ScaleByDpi(28), ScaleByDpi(240), ScaleByDpi(14));
  jjCap->SetCaption(LocText(131, QStringLiteral("Jaksojärjestelmä")));
  JJarjCombo = new TNumComboBox(this);
  JJarjCombo->SetName(QStringLiteral("JJarjCombo"));
  JJarjCombo->SetParent(JJarjTab);
  JJarjCombo->SetStyle(csDropDownList);
  JJarjCombo->SetBounds(ScaleByDpi(7), ScaleByDpi(44), ScaleByDpi(270), ScaleByDpi(21));
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(JJarjTab);
  FOhje->SetBubbleDirection(bdTop);
  FOhje->SetIcon(JcIkoniInfo);
  FOhje->SetBounds(ScaleByDpi(5), ScaleByDpi(70), ScaleByDpi(275), ScaleByDpi(60));
  FOhje->SetAutoHeight(true);
  FOhje->SetText(LocText(9328, QStringLiteral("Valitse listasta jaksojärjestelmä, jonka työpäivien pohjalta luodaan "
                                              "uusi viikkojärjestelmä.")));

  ActionList = new TActionList(this);
  Save = new TAction(this);
  Save->SetName(QStringLiteral("Save"));
  Save->SetActionList(ActionList);
  Save->SetShortCut(::ShortCut('S', {ssCtrl}));
  Save->OnExecute = [this](TObject* s) { TallennaClick(s); };

  int jarjestys = 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{FNimi, EiMitaan, KoulunTiedotN, KoulunTiedotS, Valinnat,
                                                             Tallenna, Peruuta})
    c->SetTabOrder(jarjestys++);
  jarjestys = 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{ViikkoJJarj, FAlk, FLop, Viikonloppu, Arkipyhat,
                                                             Koeviikko, FViikot})
    c->SetTabOrder(jarjestys++);

  SetJaksoAlkaa(0);
  SetJaksoLoppuu(0);
}

TJaksoCreateDialog::~TJaksoCreateDialog() {
  delete FOhje;
  FOhje = nullptr;
}

// ---- properties

QString TJaksoCreateDialog::JaksoNimi() const { return FNimi->GetDataText().trimmed(); }
void TJaksoCreateDialog::SetJaksoNimi(const QString& Value) { FNimi->SetDataText(Value); }

// Reads the text of the field and not its stored data, so a date still being typed counts as well.
// Blank text and text that is no date both give 0, and a time of day is cut off.
int32_t TJaksoCreateDialog::KentanPvm(TQuorPvmEdit* Kentta) {
  const QString t = Kentta->Text().trimmed();
  if (t.isEmpty()) return 0;
  TDateTime d = 0;
  if (!TryStrToDate(NormalizePvmText(t), d)) return 0;
  return static_cast<int32_t>(Trunc(d));
}

bool TJaksoCreateDialog::JJarjTabAktiivinen() const { return Valinnat->ActivePage() == JJarjTab; }

// The date fields are hidden on the copy page, so dates left in them from another page must not
// reach the handlers as a range.
int32_t TJaksoCreateDialog::JaksoAlkaa() const { return JJarjTabAktiivinen() ? 0 : KentanPvm(FAlk); }
int32_t TJaksoCreateDialog::JaksoLoppuu() const { return JJarjTabAktiivinen() ? 0 : KentanPvm(FLop); }

// Keeps the start only if it lies before the end now in the field; otherwise the start is cleared,
// also when the two are equal. Thus the order of calls matters: to move 1..10 to 20..30, set the
// end first, because a start of 20 is dropped while the end is still 10. To move 20..30 to 1..10,
// set the start first.
void TJaksoCreateDialog::SetJaksoAlkaa(int32_t Value) {
  const int32_t loppuu = KentanPvm(FLop);
  const bool pida = Value > 0 && (loppuu == 0 || loppuu > Value);
  FAlk->SetData(pida ? DateToPvmRaw(Value) : QByteArray());
}

// The mirror of SetJaksoAlkaa(). An empty start reads as 0, so any positive end is then accepted.
void TJaksoCreateDialog::SetJaksoLoppuu(int32_t Value) {
  const int32_t alkaa = KentanPvm(FAlk);
  const bool pida = Value > 0 && Value > alkaa;
  FLop->SetData(pida ? DateToPvmRaw(Value) : QByteArray());
}

// The boxes say what to remove, while the handlers are told what to keep, hence the negation: a
// ticked box gives false.
bool TJaksoCreateDialog::ValitseArkipyhat() const { return !Arkipyhat->Checked(); }
bool TJaksoCreateDialog::ValitseViikonloput() const { return !Viikonloppu->Checked(); }
bool TJaksoCreateDialog::IsVuosiviikkoJarjastelma() const { return ViikkoJJarj->Checked(); }
bool TJaksoCreateDialog::SeuraavaLukuvuosi() const { return KoulunTiedotS->Checked(); }
bool TJaksoCreateDialog::KoulunTiedoistaValittu() const { return KoulunTiedotS->Checked() || KoulunTiedotN->Checked(); }

TJaksoJarj* TJaksoCreateDialog::KopioitavaJJarj() const {
  // The result is null unless the copy page is active, a school is set and a row is chosen. The
  // number behind the row is the Idx() that DoShow() stored with it, and the system is looked up
  // afresh from that number instead of being held by pointer.
  if (!JJarjTabAktiivinen() || !FKoulu || JJarjCombo->ItemIndex() < 0) return nullptr;
  const int32_t idx = JJarjCombo->GetNum(JJarjCombo->ItemIndex());
  if (idx <= 0) return nullptr;
  return dynamic_cast<TJaksoJarj*>(FKoulu->FindOlio(static_cast<uint32_t>(idx), JcTyyppiJaksoJarj));
}

TMurtoLuku TJaksoCreateDialog::JaksoViikkoja() const {
  // An exam week is marked by the length -1, whatever FViikot holds.
  if (Koeviikko->Checked()) return MakeMurto(-1, 1, false);
  const QByteArray d = FViikot->GetData();
  // A stored fraction is four bytes long; data of another size, such as an empty field, counts as
  // no length.
  return d.size() == 4 ? RawToMurto(d) : MurtoEmpty();
}

void TJaksoCreateDialog::SetJaksoViikkoja(TMurtoLuku Value) {
  // Zero is shown as an empty field, the same as no length at all.
  if (Value == MurtoEmpty() || MurtoNumerator(Value) == 0)
    FViikot->SetData(QByteArray());
  else
    FViikot->SetData(MurtoToRaw(Value));
}

// The default is kept apart from the field, because TallennaClick() puts it back after each saved
// period in the wtNewJakso mode.
void TJaksoCreateDialog::SetDefaultViikkoja(TMurtoLuku Value) {
  FDefaultViikkoja = Value;
  SetJaksoViikkoja(Value);
}

// ---- modes and pages

void TJaksoCreateDialog::SetWizardType(TWizardType AType) {
  AWType = AType;
  const bool jakso = JaksoTila();
  if (jakso) {
    JaksoTab->SetTabVisible(true);
    ViikotTab->SetTabVisible(true);
    JJarjTab->SetTabVisible(false);
    FNimi->SetCaption(LocText(3696, QStringLiteral("Jakson nimi")));
    FAlk->SetCaption(LocText(3691, QStringLiteral("Jakso alkaa")));
    FLop->SetCaption(LocText(3690, QStringLiteral("Jakso päättyy")));
    FViikot->SetCaption(LocText(3687, QStringLiteral("Jakson laskennallinen pituus viikkoina")));
    ViikotTab->SetCaption(LocText(3677, QStringLiteral("Viikottaiset jaksot")));
  } else {
    JaksoTab->SetTabVisible(false);
    ViikotTab->SetTabVisible(true);
    JJarjTab->SetTabVisible(true);
    FNimi->SetCaption(LocText(3686, QStringLiteral("Jaksojärjestelmän nimi")));
    FAlk->SetCaption(LocText(3685, QStringLiteral("Jaksot alkavat")));
    FLop->SetCaption(LocText(3684, QStringLiteral("Jaksot päättyvät")));
    ViikotTab->SetCaption(LocText(9330, QStringLiteral("Jaksojen asetukset")));
  }
  // The options belong to making a system, so they go away when single periods are made; the
  // length and the exam week belong to a single period and do the opposite.
  for (TControl* c : std::initializer_list<TControl*>{EiMitaan, KoulunTiedotN, KoulunTiedotS, ViikkoJJarj})
    c->SetVisible(!jakso);
  FViikot->SetVisible(jakso);
  Koeviikko->SetVisible(jakso);
  // Only the options sit above the name in the system modes.
  YlaPanel->SetHeight(ScaleByDpi(jakso ? 44 : 112));
  // Brings the shared fields to the active page at once. In the system modes this waits for
  // DoShow(), which ends with the same call.
  if (jakso) ValinnatChange(nullptr);
  PaivitaKentat();
}

// Clears the fields for a new entry but leaves FViikot alone; its value is the business of
// SetJaksoViikkoja() and TallennaClick().
void TJaksoCreateDialog::TyhjennaKentat() {
  FNimi->SetDataText(QString());
  FAlk->SetData(QByteArray());
  FLop->SetData(QByteArray());
  Koeviikko->SetChecked(false);
  // Called directly, so that FViikot is enabled again even if unticking the box raises no click.
  KoeviikkoClick(nullptr);
  FNimi->SetEnabled(true);
  // DoShow() comes here before the base class has shown the form, when the field may not be able
  // to take the focus yet.
  if (FNimi->CanFocus()) FNimi->SetFocus();
}

void TJaksoCreateDialog::DoShow() {
  TyhjennaKentat();
  if (AWType == wtNewJJarj) {
    Valinnat->SetActivePage(ViikotTab);
    JJarjCombo->Clear();
    if (FKoulu) {
      TSafeTList* jjt = FKoulu->JaksoJarjestelmat();
      for (int i = 0; i < jjt->Count(); ++i) {
        auto* jj = dynamic_cast<TJaksoJarj*>(VakriOlio(jjt->Items(i)));
        // Weekly systems are left out, since the copy makes a weekly system from the working days
        // of an ordinary one. KopioitavaJJarj() reads the number back.
        if (jj && !jj->IsViikkoJJarj()) JJarjCombo->AddItem(jj->Caption(), static_cast<int32_t>(jj->Idx()));
      }
    }
    // With no system to copy from, the copy page is not offered.
    JJarjTab->SetTabVisible(JJarjCombo->Count() > 0);
  } else {
    Valinnat->SetActivePage(JaksoTab);
  }
  // Must follow the choice of page: it moves the fields there, and it sets again the enabled state
  // of the name field, which TyhjennaKentat() has just turned on.
  ValinnatChange(nullptr);
  TForm::DoShow();
}

void TJaksoCreateDialog::SijoitaKentat(TTabSheet* Sivu) {
  // The system modes keep the weekly option above the fields.
  const int y = JaksoTila() ? 0 : ScaleByDpi(24);
  // The fields are moved and not duplicated, so the code that reads FAlk or FLop need not know
  // which page is active. The places are set again after the move, since y depends on the mode:
  // the weekly option takes the units from 4 to 21, and the fields start below it at 24.
  for (TControl* c : std::initializer_list<TControl*>{FAlk, FLop, Viikonloppu, Arkipyhat, Koeviikko, FViikot})
    c->SetParent(Sivu);
  FAlk->SetBounds(ScaleByDpi(7), y, ScaleByDpi(120), ScaleByDpi(36));
  FLop->SetBounds(ScaleByDpi(132), y, ScaleByDpi(120), ScaleByDpi(36));
  Viikonloppu->SetBounds(ScaleByDpi(7), y + ScaleByDpi(48), ScaleByDpi(285), ScaleByDpi(17));
  Arkipyhat->SetBounds(ScaleByDpi(7), y + ScaleByDpi(69), ScaleByDpi(285), ScaleByDpi(17));
  Koeviikko->SetBounds(ScaleByDpi(7), y + ScaleByDpi(90), ScaleByDpi(244), ScaleByDpi(17));
  FViikot->SetBounds(ScaleByDpi(7), y + ScaleByDpi(110), ScaleByDpi(244), ScaleByDpi(36));
}

void TJaksoCreateDialog::ValinnatChange(TObject*) {
  TTabSheet* sivu = Valinnat->ActivePage();
  const bool jaksoTab = sivu == JaksoTab;
  if (jaksoTab) {
    FAlk->SetCaption(LocText(3691, QStringLiteral("Jakso alkaa")));
    FLop->SetCaption(LocText(3690, QStringLiteral("Jakso päättyy")));
    FViikot->SetCaption(LocText(3687, QStringLiteral("Jakson laskennallinen pituus viikkoina")));
  } else {
    FAlk->SetCaption(LocText(3685, QStringLiteral("Jaksot alkavat")));
    FLop->SetCaption(LocText(3684, QStringLiteral("Jaksot päättyvät")));
  }
  const bool kopio = sivu == JJarjTab;
  if (sivu) SijoitaKentat(sivu);
  // The copy takes its days from the chosen system, so it has no use for dates or check boxes of
  // its own.
  for (TControl* c : std::initializer_list<TControl*>{FAlk, FLop, Viikonloppu, Arkipyhat}) c->SetVisible(!kopio);
  JJarjCombo->SetVisible(kopio);
  FOhje->SetVisible(kopio);
  FViikot->SetVisible(JaksoTila() && !kopio);
  Koeviikko->SetVisible(JaksoTila() && !kopio);
  // In the period modes only JaksoTab has a name to fill in. On the weekly page the field is
  // closed, and TallennaClick() asks for no name there.
  FNimi->SetEnabled(AWType == wtNewJJarj || jaksoTab);
  if (kopio) {
    // Copying makes weekly systems only, so the option is forced on. It must be ticked before
    // PaivitaKentat() runs, which would otherwise switch away from this page.
    ViikkoJJarj->SetChecked(true);
    JaksojenLuontiClick(ViikkoJJarj);
  }
}

void TJaksoCreateDialog::JaksojenLuontiClick(TObject* Sender) {
  // The weekly option lies on a page, apart from the other three: keep the
  // four exclusive by hand.
  if (auto* r = dynamic_cast<TRadioButton*>(Sender); r && r->Checked())
    for (TRadioButton* o : {EiMitaan, KoulunTiedotN, KoulunTiedotS, ViikkoJJarj})
      if (o && o != r) o->SetChecked(false);
  PaivitaKentat();
}

void TJaksoCreateDialog::PaivitaKentat() {
  // Checking the first option while the dialog is built.
  if (!FAlk || !Valinnat) return;
  // Dates are needed for a period and for a weekly system. The check boxes are open for an import
  // as well, because OnKoulunTiedotistaClick is given their values too.
  const bool pvm = JaksoTila() || ViikkoJJarj->Checked();
  FAlk->SetEnabled(pvm);
  FLop->SetEnabled(pvm);
  const bool ruudut = pvm || KoulunTiedoistaValittu();
  Viikonloppu->SetEnabled(ruudut);
  Arkipyhat->SetEnabled(ruudut);
  // Reached when another option is chosen on the copy page, since that unticks ViikkoJJarj. The
  // nested call ends there: on ViikotTab ValinnatChange() does not take its copy branch and so
  // does not come back here.
  if (JJarjTabAktiivinen() && !ViikkoJJarj->Checked()) {
    Valinnat->SetActivePage(ViikotTab);
    ValinnatChange(nullptr);
  }
}

void TJaksoCreateDialog::KoeviikkoClick(TObject*) { FViikot->SetEnabled(!Koeviikko->Checked()); }

void TJaksoCreateDialog::OnEditExit(TObject* Sender) {
  auto* k = dynamic_cast<TQuorPvmEdit*>(Sender);
  if (!k) return;
  const QString normaali = NormalizePvmText(k->Text().trimmed());
  if (normaali.isEmpty()) {
    k->SetData(QByteArray());
    return;
  }
  // Passing the date through its setter applies the order rule as the user leaves the field: with
  // the end on the 10th, a start typed as the 10th is cleared and the 9th is kept. Text that is no
  // date reads as 0 and is cleared the same way.
  if (k == FAlk)
    SetJaksoAlkaa(KentanPvm(FAlk));
  else
    SetJaksoLoppuu(KentanPvm(FLop));
}

void TJaksoCreateDialog::NimiKeyPress(TObject*, QChar& Key) {
  // Enter saves in the system modes only. Key is zeroed first, so that the key press is not
  // handled further once the dialog has acted on it.
  if (Key == QChar(13) && !JaksoTila()) {
    Key = QChar(0);
    TallennaClick(nullptr);
  }
}

// ---- saving

void TJaksoCreateDialog::TallennaClick(TObject*) {
  // True for a run of weekly periods, which has no single name; each other case needs one. The
  // same flag later closes the dialog after saving.
  const bool viikoittain = Valinnat->ActivePage() == ViikotTab && JaksoTila();
  if (!viikoittain && JaksoNimi().isEmpty()) {
    JcViesti(LocText(3679, QStringLiteral("Nimi on pakollinen tieto.")), this);
    return;
  }
  // Read before TyhjennaKentat(), which unticks Koeviikko: after that the -1 of an exam week could
  // no longer be told.
  TMurtoLuku pituus = JaksoViikkoja();
  if (KoulunTiedoistaValittu()) {
    const bool ok = OnKoulunTiedotistaClick &&
                    OnKoulunTiedotistaClick(JaksoNimi(), ValitseArkipyhat(), ValitseViikonloput(), SeuraavaLukuvuosi());
    // An import ends with mrYes and the other ways of saving with mrOk, so the caller can tell
    // them apart. If the handler is not set or returns false, the dialog stays open with its
    // input.
    if (ok) SetModalResult(mrYes);
    return;
  }
  bool tulos = false;
  if (OnJaksoTallennaClick)
    tulos = OnJaksoTallennaClick(JaksoNimi(), QString(), JaksoAlkaa(), JaksoLoppuu(), ValitseArkipyhat(),
                                 ValitseViikonloput(), viikoittain, pituus);
  if (OnJaksoJarjTallennaClick) {
    // A weekly system needs something to be built from: both dates on ViikotTab, or a chosen
    // system on JJarjTab. Any other page offers neither, so nothing is sent from there.
    if (ViikkoJJarj->Checked()) {
      if (Valinnat->ActivePage() == ViikotTab) {
        if (JaksoAlkaa() == 0 || JaksoLoppuu() == 0) {
          JcViesti(LocText(3678, QStringLiteral("Täytä Jaksot alkavat ja Jaksot päättyvät kentät.")), this);
          return;
        }
      } else if (JJarjTabAktiivinen()) {
        if (!KopioitavaJJarj()) {
          JcViesti(LocText(9329, QStringLiteral("Valitse jaksojärjestelmä, jonka mukaan viikkojaksojärjestelmä "
                                                "luodaan.")),
                   this);
          return;
        }
      } else {
        return;
      }
    }
    // The source arguments exclude each other by page: on the copy page both dates are 0, and on
    // the other pages the system is null.
    tulos = OnJaksoJarjTallennaClick(JaksoNimi(), IsVuosiviikkoJarjastelma(), ValitseArkipyhat(),
                                     ValitseViikonloput(), JaksoAlkaa(), JaksoLoppuu(), KopioitavaJJarj());
    if (!tulos) {
      JcViesti(LocText(3675, QStringLiteral("Samanniminen jaksojärjestelmä on jo olemassa.")), this);
      return;
    }
  }
  // The fields are cleared only after a success, so a refused entry can be corrected and saved
  // again.
  if (!tulos) return;
  TyhjennaKentat();
  // The first positive length becomes the default while none is set. If 5 weeks are saved first,
  // the next period is offered 5, and saving one of 7 weeks later does not change that. The -1 of
  // an exam week is not positive and so is not taken up.
  if (MurtoNumerator(FDefaultViikkoja) == 0 && MurtoIsPositive(pituus)) FDefaultViikkoja = pituus;
  // Only the wtNewJakso mode on its own page stays open, so that several periods can be entered in
  // a row, each starting from the default length.
  if (AWType == wtNewJJarj || viikoittain)
    SetModalResult(mrOk);
  else if (AWType == wtNewJakso)
    SetJaksoViikkoja(FDefaultViikkoja);
}
