/*
 * Builds and runs two modal dialogs that ask for a date range and options, then have the registry
 * server copy grade books or change lesson marks. A shared base form makes the date fields and
 * buttons in its constructor; its create event runs the virtual build and sizing steps, and its
 * show event sets the OK button and the read-only state. Typing in a date field, leaving it or
 * picking from the calendar leads back to the virtual OK rule. The two free functions at the end
 * create a dialog, wait for OK and read the answers from the still living form into one server
 * call.
 */
#include "registry/grades/ArvKirjaSiirtoFrm.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/SimpleCapCtrls.h"
#include "controls/calendarform.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"

namespace {

// The design counts the window's title bar and borders in its height.
constexpr int ArvKirjaKehys = 39;

}  // namespace

// ---------------------------------------------------------------------------
// TKysyPvmOptFrm

TKysyPvmOptFrm::TKysyPvmOptFrm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("KysyPvmOptFrm"));
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetCaption(QStringLiteral("Kopioi arviointikirjat"));
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  SetClientSize(ScaleByDpi(217), ScaleByDpi(103));

  OptiotGrp = Lapsi<TGroupBox>(this, QStringLiteral("OptiotGrp"));
  OptiotGrp->SetBounds(ScaleByDpi(2), ScaleByDpi(8), ScaleByDpi(214), ScaleByDpi(60));
  // Anchored on all four sides, the group stretches when the form grows, which makes room for the
  // rows a subclass adds under the dates.
  OptiotGrp->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  OptiotGrp->SetCaption(QStringLiteral("Kopiointiasetukset"));
  // The two date fields go into the group before anything else, because AsetaKoko skips children 0
  // and 1 when it measures the added rows.
  AlkuPvmEdit = Lapsi<TSimpleCCEdit>(OptiotGrp, QStringLiteral("AlkuPvmEdit"));
  AlkuPvmEdit->SetBounds(ScaleByDpi(8), ScaleByDpi(16), ScaleByDpi(94), ScaleByDpi(36));
  AlkuPvmEdit->SetCap(QStringLiteral("Alkamispäivä"));
  LoppuPvmEdit = Lapsi<TSimpleCCEdit>(OptiotGrp, QStringLiteral("LoppuPvmEdit"));
  LoppuPvmEdit->SetBounds(ScaleByDpi(112), ScaleByDpi(16), ScaleByDpi(94), ScaleByDpi(36));
  LoppuPvmEdit->SetCap(QStringLiteral("Päättymispäivä"));

  auto nappi = [this](const char* Nimi, int Vasen, const QString& Teksti, TAnchors Ankkurit) {
    auto* b = Lapsi<TButton>(this, QString::fromLatin1(Nimi));
    b->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(75), ScaleByDpi(75), ScaleByDpi(25));
    b->SetCaption(Teksti);
    b->SetAnchors(Ankkurit);
    return b;
  };
  OkBtn = nappi("OkBtn", 8, QStringLiteral("Ok"), TAnchors{akLeft, akBottom});
  OkBtn->OnClick = [this](TObject* s) { OkBtnClick(s); };
  HylkaaBtn = nappi("HylkaaBtn", 134, QStringLiteral("Hylkää"), TAnchors{akRight, akBottom});
  HylkaaBtn->OnClick = [this](TObject* s) { HylkaaBtnClick(s); };
  // Esc presses this button as well, so it also ends in mrCancel.
  HylkaaBtn->SetCancel(true);
  TyhjaaBtn = nappi("TyhjaaBtn", 70, QStringLiteral("Tyhjää"), TAnchors{akLeft, akBottom});
  TyhjaaBtn->SetVisible(false);
  // Shares the cancel handler: the caller gets mrCancel and reads no answers.
  TyhjaaBtn->OnClick = [this](TObject* s) { HylkaaBtnClick(s); };
  NollaaBtn = nappi("NollaaBtn", 71, QStringLiteral("Nollaa"), TAnchors{akLeft, akBottom});
  NollaaBtn->SetVisible(false);
  NollaaBtn->SetEnabled(false);

  // Only attached here. The handler runs from DoCreate, when the whole object exists; a virtual
  // call made in this constructor would not reach a subclass's LuoKontrollit or AsetaKoko.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TKysyPvmOptFrm::FormCreate(TObject*) {
  // Reset before the build, so that a subclass can make the dates required in its LuoKontrollit.
  FPvmPak = false;
  // Controls come before sizing, since AsetaKoko measures what was built.
  LuoKontrollit();
  AsetaKoko();
}

void TKysyPvmOptFrm::FormShow(TObject*) {
  // Runs at show time, after the caller has filled in its starting values, so OK matches them from
  // the start.
  TarkistaArvot();
  PaivitaTila();
}

void TKysyPvmOptFrm::OkBtnClick(TObject*) { SetModalResult(mrOk); }

void TKysyPvmOptFrm::HylkaaBtnClick(TObject*) { SetModalResult(mrCancel); }

void TKysyPvmOptFrm::LuoKontrollit() {
  OptiotGrp->SetCaption(LocText(11, QStringLiteral("Asetukset")));
  AlkuPvmEdit->SetCap(LocText(2800, QStringLiteral("Alkamispäivä")));
  LoppuPvmEdit->SetCap(LocText(3843, QStringLiteral("Päättymispäivä")));
  HylkaaBtn->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  NollaaBtn->SetCaption(LocText(6902, QStringLiteral("Nollaa")));
  TyhjaaBtn->SetCaption(LocText(55, QStringLiteral("Tyhjää")));
  for (TSimpleCCEdit* e : {AlkuPvmEdit, LoppuPvmEdit}) {
    e->OnExit = [this, e](TObject*) { PvmExit(e); };
    // The pointer e is captured by value, so each handler keeps its own field after the loop has
    // ended.
    e->Edit()->OnKeyDown = [this, e](TObject*, TVirtualKey& Key, TShiftState) {
      if (Key != VK_F3) return;
      // Zeroing the key marks it as handled, so F3 is not processed further.
      Key = 0;
      PvmKalenteri(e);
    };
    // Checks on every key release, so OK follows the typing without the user having to leave the
    // field.
    e->Edit()->OnKeyUp = [this](TObject*, TVirtualKey&, TShiftState) { TarkistaArvot(); };
  }
}

// Adds the height of each control after the two dates, plus a gap of 2, to the base height of 142
// - 39 = 103. The copy dialog has six rows of 17, so at 100 % scaling it gets 103 + 6 * 19 = 217.
void TKysyPvmOptFrm::AsetaKoko() {
  int lisa = 0;
  for (int i = 2; i < OptiotGrp->ControlCount(); ++i) lisa += OptiotGrp->Controls(i)->Height() + ScaleByDpi(2);
  SetClientHeight(ScaleByDpi(142 - ArvKirjaKehys) + lisa);
}

void TKysyPvmOptFrm::AsetaKorkeus(int Suunniteltu) { SetClientHeight(ScaleByDpi(Suunniteltu - ArvKirjaKehys)); }

// Dates that are not required never block OK, even half typed ones. Required dates must both be
// readable and in order; a range of a single day passes.
void TKysyPvmOptFrm::TarkistaArvot() {
  if (!FPvmPak) {
    OkBtn->SetEnabled(true);
    return;
  }
  const QByteArray alku = AlkamisPvm();
  const QByteArray loppu = PaattymisPvm();
  // Packed dates sort bytewise in date order.
  OkBtn->SetEnabled(!alku.isEmpty() && !loppu.isEmpty() && loppu >= alku);
}

// Gives the same empty result for a blank field and for text that cannot be converted, so callers
// cannot tell the two apart.
QByteArray TKysyPvmOptFrm::EditPvm(const TSimpleCCEdit* Edit) {
  const QString pvm = NormalizePvmText(Edit->Edit()->GetText().trimmed());
  if (pvm.isEmpty()) return {};
  try {
    return PvmTextToRaw(pvm);
  } catch (const Exception&) {
    return {};
  }
}

// Cannot clear a field: an empty value, or one that fails to convert, leaves the old text in
// place.
void TKysyPvmOptFrm::AsetaEditPvm(TSimpleCCEdit* Edit, const QByteArray& Pvm) {
  if (Pvm.isEmpty()) return;
  try {
    Edit->Edit()->SetText(PvmRawToText(Pvm));
  } catch (const Exception&) {
  }
}

QByteArray TKysyPvmOptFrm::GetAlkamisPvm() { return EditPvm(AlkuPvmEdit); }
QByteArray TKysyPvmOptFrm::GetPaattymisPvm() { return EditPvm(LoppuPvmEdit); }
void TKysyPvmOptFrm::SetAlkamisPvm(const QByteArray& Value) { AsetaEditPvm(AlkuPvmEdit, Value); }
void TKysyPvmOptFrm::SetPaattymisPvm(const QByteArray& Value) { AsetaEditPvm(LoppuPvmEdit, Value); }

void TKysyPvmOptFrm::PvmExit(TSimpleCCEdit* Edit) {
  const QString teksti = ExpandTodayShortcut(Edit->Edit()->GetText().trimmed());
  // Blank input is left alone. Other text is rewritten in normalised form, so a mistyped date
  // disappears here rather than staying visible while it counts as empty.
  if (!teksti.isEmpty()) Edit->Edit()->SetText(NormalizePvmText(teksti));
  TarkistaArvot();
}

void TKysyPvmOptFrm::PvmKalenteri(TSimpleCCEdit* Edit) {
  TCalendarFrm kalenteri(this);
  const QByteArray pvm = EditPvm(Edit);
  // Opens on the field's own date, or on today when it holds none.
  kalenteri.SetDefaultDate(pvm.isEmpty() ? Date() : PvmRawToDate(pvm, true));
  CenterForm(&kalenteri, this);
  kalenteri.ShowModal();
  // Without a picked date the result is not positive and the field keeps its text.
  if (kalenteri.Result() > 0) {
    Edit->Edit()->SetText(DateToPvmText(kalenteri.Result()));
    // Text set from code raises no key event, so the OK rule has to be run here.
    TarkistaArvot();
  }
}

// ---------------------------------------------------------------------------
// TCopyArvKirjatFrm

void TCopyArvKirjatFrm::LuoKontrollit() {
  // The base goes first: it sets the shared captions and date handlers, and the lines below then
  // replace the form's caption.
  TKysyPvmOptFrm::LuoKontrollit();
  SetCaption(LocText(2796, QStringLiteral("Kopioi arviointikirjat")));
  OkBtn->SetCaption(LocText(52, QStringLiteral("Kopioi")));
  // The rows start just under the date fields, which end at 16 + 36 = 52.
  int y = ScaleByDpi(54);
  const int vasen = ScaleByDpi(10);
  const int leveys = OptiotGrp->Width() - ScaleByDpi(20);
  // Places a control Vali below the previous one and moves y past it, so the order of the calls is
  // the order on screen.
  auto sijoita = [&](TWinControl* c, int Vali) {
    y += Vali;
    c->SetBounds(vasen, y, leveys, ScaleByDpi(17));
    y += c->Height();
  };
  FSeurKurssiRBtn = Lapsi<TRadioButton>(OptiotGrp, QStringLiteral("SeurKurssiRBtn"));
  FSeurKurssiRBtn->SetCaption(LocText(2797, QStringLiteral("Tee kopiot seuraavaan kurssiin")));
  sijoita(FSeurKurssiRBtn, 0);
  FSamaKurssiRBtn = Lapsi<TRadioButton>(OptiotGrp, QStringLiteral("SamaKurssiRBtn"));
  FSamaKurssiRBtn->SetCaption(LocText(2799, QStringLiteral("Tee kopiot samaan kurssiin")));
  sijoita(FSamaKurssiRBtn, ScaleByDpi(2));
  FSeurKurssiRBtn->SetChecked(true);
  auto ruutu = [&](const char* Nimi, int32_t Nro, const char* Oletus, int Vali) {
    auto* c = Lapsi<TCheckBox>(OptiotGrp, QString::fromLatin1(Nimi));
    c->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
    sijoita(c, Vali);
    return c;
  };
  FPoistaArkistoidutChk = ruutu("PoistaArkistoidutChk", 2798, "Poista arkistoidut opiskelijat", ScaleByDpi(6));
  FPoistaKaikkiChk = ruutu("PoistaKaikkiChk", 2794, "Poista kaikki opiskelijat", ScaleByDpi(2));
  FSailytaNimiChk = ruutu("SailytaNimiChk", 7334, "Säilytä arviointikirjan nimi", ScaleByDpi(2));
  FValitseKentatChk = ruutu("ValitseKentatChk", 7496, "Valitse kopioitavat tiedot...", ScaleByDpi(2));
}

bool TCopyArvKirjatFrm::EiKurssiMuutosta() const { return FSamaKurssiRBtn->Checked(); }
bool TCopyArvKirjatFrm::PoistaArkistoidut() const { return FPoistaArkistoidutChk->Checked(); }
bool TCopyArvKirjatFrm::PoistaKaikki() const { return FPoistaKaikkiChk->Checked(); }
bool TCopyArvKirjatFrm::SailytaNimi() const { return FSailytaNimiChk->Checked(); }
bool TCopyArvKirjatFrm::ValitseKentat() const { return FValitseKentatChk->Checked(); }

// ---------------------------------------------------------------------------
// THoploMerkinnatFrm

void THoploMerkinnatFrm::LuoKontrollit() {
  TKysyPvmOptFrm::LuoKontrollit();
  // Stays off until TehtavaMuuttui, at the end of the build, applies the OK rule.
  OkBtn->SetEnabled(false);
  SetCaption(LocText(2789, QStringLiteral("Hoplon tuntimerkintöjen muokkaus")));
  // The groups are built once; a repeated call would only refresh the captions.
  if (!FHakuGrp) {
    // Drops the right and bottom anchors, or the group would stretch when AsetaKoko enlarges the
    // form for the groups beside and above it.
    OptiotGrp->SetAnchors(TAnchors{akLeft, akTop});
    FHakuGrp = Lapsi<TRadioGroup>(this, QStringLiteral("HakuGrp"));
    FHakuGrp->SetCaption(LocText(2788, QStringLiteral("Huomioitavat opiskelijat")));
    // The order of these items is fixed: Kortit and SetValitut use 0 for selected, 1 for listed
    // and 2 for all students, and SetHaetut uses 1.
    FHakuGrp->Items()->Add(LocText(2787, QStringLiteral("Valitut opiskelijat")));
    FHakuGrp->Items()->Add(LocText(2786, QStringLiteral("Rekisteriruutuun haetut opiskelijat")));
    FHakuGrp->Items()->Add(LocText(2785, QStringLiteral("Kaikki opiskelijat (myös arkisto)")));
    FHakuGrp->SetBounds(OptiotGrp->Left(), OptiotGrp->Top(), OptiotGrp->Width(),
                        ScaleByDpi(FHakuGrp->Items()->Count() * 19 + 6));
    // The student group takes the place of the date group, which moves below it. With three items
    // the height is 3 * 19 + 6 = 63, so the dates start at 8 + 63 + 2 = 73.
    OptiotGrp->SetTop(FHakuGrp->Top() + FHakuGrp->Height() + ScaleByDpi(2));

    FTehtavaGrp = Lapsi<TGroupBox>(this, QStringLiteral("TehtavaGrp"));
    FTehtavaGrp->SetCaption(LocText(2784, QStringLiteral("Poista tai tyhjää")));
    FTehtavaGrp->SetBounds(FHakuGrp->Left() + FHakuGrp->Width() + ScaleByDpi(2), FHakuGrp->Top(),
                           FHakuGrp->Width() + ScaleByDpi(20),
                           FHakuGrp->Height() + OptiotGrp->Height() + ScaleByDpi(2));
    int y = ScaleByDpi(18);
    const int leveys = FTehtavaGrp->Width() - ScaleByDpi(16);
    auto radio = [&](const char* Nimi, int32_t Nro, const char* Oletus) {
      auto* r = Lapsi<TRadioButton>(FTehtavaGrp, QString::fromLatin1(Nimi));
      r->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
      r->SetBounds(ScaleByDpi(8), y, leveys, ScaleByDpi(17));
      y += r->Height();
      return r;
    };
    FKaikkiOpt = radio("KaikkiOpt", 2783, "Poista kaikki merkinnät");
    FAikavaliOpt = radio("AikavaliOpt", 2782, "Poista merkinnät aikaväliltä");
    FMuuTehtavaOpt = radio("MuuTehtavaOpt", 2781, "Muu tehtävä aikavälillä");
    y += ScaleByDpi(2);
    auto ruutu = [&](const char* Nimi, int32_t Nro, const char* Oletus) {
      auto* c = Lapsi<TCheckBox>(FTehtavaGrp, QString::fromLatin1(Nimi));
      c->SetCaption(LocText(Nro, QString::fromUtf8(Oletus)));
      c->SetBounds(ScaleByDpi(22), y, leveys - ScaleByDpi(14), ScaleByDpi(17));
      y += c->Height();
      c->OnClick = [this](TObject*) { TarkistaArvot(); };
      return c;
    };
    FTyhjaaHuomatusChk = ruutu("TyhjaaHuomatusChk", 2780, "Tyhjennä merkintöjen huomautukset");
    FTyhjaaTarkennusChk = ruutu("TyhjaaTarkennusChk", 2779, "Tyhjennä merkintöjen tarkennukset");
    FTyhjaaSyyChk = ruutu("TyhjaaSyyChk", 2778, "Tyhjennä merkintöjen syyt");
    // Chosen before the click handlers are attached; the direct call to TehtavaMuuttui below
    // brings the other controls into line.
    FKaikkiOpt->SetChecked(true);
    for (TRadioButton* r : {FKaikkiOpt, FAikavaliOpt, FMuuTehtavaOpt})
      r->OnClick = [this](TObject*) { TehtavaMuuttui(); };
    TehtavaMuuttui();
  }
  // Outside the guard because the base call has just set this caption to the general one.
  OptiotGrp->SetCaption(LocText(2777, QStringLiteral("Huomioi merkinnät aikaväliltä")));
}

void THoploMerkinnatFrm::AsetaKoko() {
  TKysyPvmOptFrm::AsetaKoko();
  // The base height covers only the date group and the buttons, so the group above and the one to
  // the right are added here. Both must already exist.
  SetClientHeight(ClientHeight() + FHakuGrp->Height());
  SetClientWidth(ClientWidth() + FTehtavaGrp->Width() + ScaleByDpi(4));
}

// Makes the form follow the chosen task: the clearing boxes work only with the third choice, and
// the dates are open and required unless all marks are deleted.
void THoploMerkinnatFrm::TehtavaMuuttui() {
  const bool muu = FMuuTehtavaOpt->Checked();
  for (TCheckBox* c : {FTyhjaaHuomatusChk, FTyhjaaTarkennusChk, FTyhjaaSyyChk}) c->SetEnabled(muu);
  const bool paivat = !FKaikkiOpt->Checked();
  SetPvmPakollinen(paivat);
  AlkuPvmEdit->SetEnabled(paivat);
  LoppuPvmEdit->SetEnabled(paivat);
  TarkistaArvot();
}

QByteArray THoploMerkinnatFrm::GetAlkamisPvm() {
  // Dates left in the disabled fields must not limit a deletion of all marks, so they read as
  // empty in that mode. The pointer is null until the build has made the button.
  if (FKaikkiOpt && FKaikkiOpt->Checked()) return {};
  return TKysyPvmOptFrm::GetAlkamisPvm();
}

QByteArray THoploMerkinnatFrm::GetPaattymisPvm() {
  if (FKaikkiOpt && FKaikkiOpt->Checked()) return {};
  return TKysyPvmOptFrm::GetPaattymisPvm();
}

void THoploMerkinnatFrm::TarkistaArvot() {
  // The base build wires the date fields' events before these buttons exist, so a call that early
  // does nothing.
  if (!FMuuTehtavaOpt) return;
  // One readable date is enough here, where the base rule wants both. With none, a range deletion
  // would send the same values as deleting everything: task 0 and two empty dates.
  const bool paivat = !PvmPakollinen() || !AlkamisPvm().isEmpty() || !PaattymisPvm().isEmpty();
  // The third choice also needs at least one ticked box, as it would otherwise yield task 0, which
  // means delete.
  OkBtn->SetEnabled(paivat && (!FMuuTehtavaOpt->Checked() || Tehtava() > 0));
}

void THoploMerkinnatFrm::PaivitaTila() {
  // Works one way and only at show time: the flag must be set before ShowModal, and clearing it
  // later enables nothing.
  if (!FReadOnly) return;
  for (int i = 0; i < FHakuGrp->ButtonCount(); ++i) FHakuGrp->Buttons(i)->SetEnabled(false);
  AlkuPvmEdit->SetEnabled(false);
  LoppuPvmEdit->SetEnabled(false);
  for (TWinControl* c : std::initializer_list<TWinControl*>{FKaikkiOpt, FAikavaliOpt, FMuuTehtavaOpt,
                                                            FTyhjaaHuomatusChk, FTyhjaaTarkennusChk, FTyhjaaSyyChk})
    c->SetEnabled(false);
}

void THoploMerkinnatFrm::SetValitut(const QByteArray& Value) {
  FValitut = Value;
  FHakuGrp->Buttons(0)->SetEnabled(!Value.isEmpty());
  // With no selected students the choice falls to index 2, all students, not to the listed ones.
  FHakuGrp->SetItemIndex(Value.isEmpty() ? 2 : 0);
}

void THoploMerkinnatFrm::SetHaetut(const QByteArray& Value) {
  FHaetut = Value;
  FHakuGrp->Buttons(1)->SetEnabled(!Value.isEmpty());
}

QByteArray THoploMerkinnatFrm::Kortit() const {
  switch (FHakuGrp->ItemIndex()) {
    case 0:
      return FValitut;
    case 1:
      return FHaetut;
    // Covers index 2 and also a group with no choice made.
    default:
      return QByteArrayLiteral("#ALL#");
  }
}

// The sum is a bit mask: remarks and reasons ticked give 1 + 4 = 5. Both deleting choices return 0
// and differ only in the dates, and ticks left in disabled boxes are ignored.
int THoploMerkinnatFrm::Tehtava() const {
  if (!FMuuTehtavaOpt->Checked()) return 0;
  return (FTyhjaaHuomatusChk->Checked() ? 1 : 0) + (FTyhjaaTarkennusChk->Checked() ? 2 : 0) +
         (FTyhjaaSyyChk->Checked() ? 4 : 0);
}

void THoploMerkinnatFrm::SetTehtava(int Value) {
  // Reads the raw text, because AlkamisPvm and PaattymisPvm return empty while the delete-all
  // choice is checked, as it is after the build. The dates must therefore be set before this call.
  const bool paivia =
      !AlkuPvmEdit->Edit()->GetText().isEmpty() || !LoppuPvmEdit->Edit()->GetText().isEmpty();
  if (Value > 0)
    FMuuTehtavaOpt->SetChecked(true);
  else if (paivia)
    FAikavaliOpt->SetChecked(true);
  else
    FKaikkiOpt->SetChecked(true);
  // Splits the mask back into boxes: 5 ticks the first and third.
  FTyhjaaHuomatusChk->SetChecked((Value & 1) != 0);
  FTyhjaaTarkennusChk->SetChecked((Value & 2) != 0);
  FTyhjaaSyyChk->SetChecked((Value & 4) != 0);
  TehtavaMuuttui();
}

bool KysyHoploMerkinnat(const QByteArray& Valitut, const QByteArray& Haetut, const QByteArray& AlkuPvm,
                        const QByteArray& LoppuPvm, int Tehtava, bool ReadOnly, TCustomForm* Owner) {
  // The pointer deletes the form on every return path, and the answers are read from it before
  // that.
  std::unique_ptr<THoploMerkinnatFrm> f(TKysyPvmOptFrm::Luo<THoploMerkinnatFrm>(Owner));
  CenterForm(f.get(), Owner);
  f->SetValitut(Valitut);
  f->SetHaetut(Haetut);
  f->SetAlkamisPvm(AlkuPvm);
  f->SetPaattymisPvm(LoppuPvm);
  // Comes after the dates, since with task 0 their presence decides between a range and all marks.
  f->SetTehtava(Tehtava);
  f->SetFormReadOnly(ReadOnly);
  if (f->ShowModal() != mrOk) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  // Without a connection object the result is false with no message, the same as after Cancel.
  if (!talk) return false;
  bool tehty = false;
  {
    // The block ends the wait cursor before a message box can appear.
    TCursorScope tiimalasi;
    tehty = talk->HandleHoploPoissaolot(f->Kortit(), f->AlkamisPvm(), f->PaattymisPvm(), f->Tehtava());
  }
  // A refusal is told: unlike Cancel the user asked for the change.
  if (!tehty)
    ShowMessageBox(LocText(0, QStringLiteral("Palvelin ei tehnyt tuntimerkintöjen muutoksia.")), f->Caption(),
                   MB_OK | MB_ICONWARNING);
  return tehty;
}

bool KysyKopioiArviointikirjat(const QByteArray& ArvKirjat, TCustomForm* Owner,
                               const std::function<bool(QByteArray& TyhjKentat)>& ValitseKentat,
                               int32_t& UudetLkm, int32_t& EkaUusi, QString& Viesti) {
  // Cleared first, so the caller never sees old values when this returns false.
  UudetLkm = 0;
  EkaUusi = 0;
  Viesti.clear();
  std::unique_ptr<TCopyArvKirjatFrm> f(TKysyPvmOptFrm::Luo<TCopyArvKirjatFrm>(Owner));
  CenterForm(f.get(), Owner);
  if (f->ShowModal() != mrOk) return false;
  QByteArray tyhjat;
  // A ticked box needs a field chooser: with no callback, or when it returns false, nothing is
  // sent. Unticked, tyhjat stays empty.
  if (f->ValitseKentat() && (!ValitseKentat || !ValitseKentat(tyhjat))) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return false;
  // Started only now, so the user does not choose fields under a wait cursor.
  TCursorScope tiimalasi;
  Viesti = talk->KopioiArviointikirjat(ArvKirjat, tyhjat, f->AlkamisPvm(), f->PaattymisPvm(), UudetLkm, EkaUusi,
                                       f->PoistaArkistoidut(), f->EiKurssiMuutosta(), f->PoistaKaikki(),
                                       f->SailytaNimi());
  // True says that the request was made; what came of it is in Viesti, UudetLkm and EkaUusi.
  return true;
}
