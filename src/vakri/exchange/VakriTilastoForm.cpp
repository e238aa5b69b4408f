/*
 * Shows a modal dialog in which the user picks what timetable statistics to compute, runs the
 * computation and prints the result. AvaaTilastoForm creates or reuses the form, hands it the
 * school through SetKoulu and then shows it, which runs FormShow to set captions and date limits.
 * Control handlers keep dependent controls in step, and OptiotClick decides whether the run button
 * may be pressed. SuoritaClick turns the state of the controls into parameters of a
 * TVakriTilastoija, runs it and passes its calculators to a TVakriTilastoTuloste. The form keeps
 * the statistics object in FTilastoija, because the printout receives only plain pointers into it.
 */
#include "vakri/exchange/VakriTilastoForm.h"

#include <cmath>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/CategoryPanels.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "vakri/exchange/VakriTilasto.h"
#include "vakri/listreports/VakriPrintTilasto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriPiirto.h"

namespace {

// Creates a control that Owner will free and that is shown inside Parent. Position and size are
// given unscaled and relative to Parent; ScaleByDpi is applied here, so callers must not scale
// them beforehand.
template <class T>
T* TfLuo(TWinControl* Parent, TComponent* Owner, int X, int Y, int W, int H) {
  auto* c = new T(Owner);
  c->SetParent(Parent);
  c->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), ScaleByDpi(H));
  return c;
}

void TfHarmaa(TLabel* L, bool Harmaana) { L->Font()->SetColor(Harmaana ? clGrayText : clWindowText); }

// Width of each group box in unscaled units. The dialog's client width adds the 8 unit margin on
// both sides: 440 + 2 * 8 = 456.
constexpr int TfLeveys = 440;
// Controls of a collapsible panel start under its header.
constexpr int PnlY = 26;

}  // namespace

TTilastoForm::TTilastoForm(TComponent* AOwner) : TForm(AOwner) {
  SetCaption(QStringLiteral("Tilastointi"));
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  const int x = 8;

  Rajaus = TfLuo<TGroupBox>(this, this, x, 8, TfLeveys, 80);
  TilastoiKaikki = TfLuo<TRadioButton>(Rajaus, this, 12, 22, 400, 20);
  TilastoiKaikki->SetChecked(true);
  TilastoiAikavali = TfLuo<TRadioButton>(Rajaus, this, 12, 48, 190, 20);
  DtpAlkaa = TfLuo<TDateTimePicker>(Rajaus, this, 206, 46, 100, 23);
  DtpAlkaa->SetFormat(QStringLiteral("dd.MM.yyyy"));
  ValiViiva = TfLuo<TLabel>(Rajaus, this, 311, 49, 10, 16);
  ValiViiva->SetCaption(QStringLiteral("-"));
  DtpLoppuu = TfLuo<TDateTimePicker>(Rajaus, this, 322, 46, 100, 23);
  DtpLoppuu->SetFormat(QStringLiteral("dd.MM.yyyy"));
  TilastoiKaikki->OnClick = [this](TObject*) { TilastoiRadioClick(); };
  TilastoiAikavali->OnClick = [this](TObject*) { TilastoiRadioClick(); };

  Asetukset = TfLuo<TGroupBox>(this, this, x, 96, TfLeveys, 80);
  HuomioiLbl = TfLuo<TLabel>(Asetukset, this, 12, 24, 190, 16);
  HuomioiCbo = TfLuo<TComboBox>(Asetukset, this, 206, 20, 222, 23);
  HuomioiCbo->SetStyle(csDropDownList);
  // Three blank rows stand in until FormShow writes the texts, so that index 0 can already be
  // selected. Their number must match the rows added there.
  for (int i = 0; i < 3; ++i) HuomioiCbo->Items()->Add(QString());
  HuomioiCbo->SetItemIndex(0);
  ChkVainOmaKoulu = TfLuo<TCheckBox>(Asetukset, this, 12, 52, 416, 20);

  Tiedot = TfLuo<TGroupBox>(this, this, x, 184, TfLeveys, 352);
  TiedotScroll = TfLuo<TScrollBox>(Tiedot, this, 8, 20, TfLeveys - 16, 272);
  TilastoitavatGroup = new TCategoryPanelGroup(this);
  TilastoitavatGroup->SetParent(TiedotScroll);
  TilastoitavatGroup->SetAlign(alClient);
  TilastoitavatGroup->SetGradientBaseColor(clWhite);
  TilastoitavatGroup->SetGradientColor(clSilver);
  TilastoitavatGroup->SetColor(clSilver);

  // Expanding or collapsing a panel is how the user asks for a statistic or drops it, so both
  // events re-evaluate the run button.
  auto paneeli = [this](int Korkeus) {
    auto* p = new TCategoryPanel(this);
    p->SetPanelGroup(TilastoitavatGroup);
    p->SetBounds(0, 0, ScaleByDpi(TfLeveys - 40), ScaleByDpi(Korkeus));
    p->OnExpand = [this](TObject*) { OptiotClick(); };
    p->OnCollapse = [this](TObject*) { OptiotClick(); };
    return p;
  };
  // The height covers the header and three check boxes: the last one starts at 26 + 48 = 74 and
  // ends at 94, within 26 + 74 = 100. Another row needs a greater height here.
  PnlTuntikehys = paneeli(PnlY + 74);
  chkTuntikehysLk = TfLuo<TCheckBox>(PnlTuntikehys, this, 12, PnlY + 4, 360, 20);
  chkTuntikehysLkaste = TfLuo<TCheckBox>(PnlTuntikehys, this, 12, PnlY + 26, 360, 20);
  chkTuntikehysOpettajat = TfLuo<TCheckBox>(PnlTuntikehys, this, 12, PnlY + 48, 360, 20);
  PnlRyhmakoot = paneeli(PnlY + 74);
  ChkRyhmakootTyypit = TfLuo<TCheckBox>(PnlRyhmakoot, this, 12, PnlY + 4, 360, 20);
  ChkRyhmakootAsteet = TfLuo<TCheckBox>(PnlRyhmakoot, this, 12, PnlY + 26, 360, 20);
  ChkRyhmakootOpettajat = TfLuo<TCheckBox>(PnlRyhmakoot, this, 12, PnlY + 48, 360, 20);
  LuoAstePaneeli(Kaytto, paneeli(PnlY + 122), false);
  LuoAstePaneeli(Taytto, paneeli(PnlY + 122), true);
  // All panels start collapsed, so no statistic is chosen at first and the closing OptiotClick
  // call leaves the run button disabled.
  for (int i = 0; i < TilastoitavatGroup->PanelCount(); ++i) TilastoitavatGroup->Panels(i)->Collapse();

  // The hint bubble at the foot of the group box.
  FOhje = new TSpeechBubbleControl(this);
  FOhje->SetParent(Tiedot);
  FOhje->SetBubbleDirection(bdTop);
  FOhje->Font()->SetSize(7);
  FOhje->Font()->SetColor(clGray);
  FOhje->Font()->SetStyle(TFontStyles{fsItalic});
  FOhje->SetMargin(8);
  const int kork = ScaleByDpi(45);
  // Sits at the bottom of the group box, below the scroll area. In unscaled units the bubble
  // starts at 352 - 45 - 3 = 304, while the scroll box ends at 20 + 272 = 292, so a taller bubble
  // or scroll box soon makes them overlap.
  FOhje->SetBounds(ScaleByDpi(3), Tiedot->Height() - kork - ScaleByDpi(3), Tiedot->Width() - ScaleByDpi(6), kork);

  ApaPaneeli = TfLuo<TPanel>(this, this, 0, 544, TfLeveys + 2 * x, 41);
  ApaPaneeli->SetBevelOuter(bvNone);
  Suorita = TfLuo<TButton>(ApaPaneeli, this, x, 8, 90, 25);
  Suorita->OnClick = [this](TObject*) { SuoritaClick(); };
  Peruuta = TfLuo<TButton>(ApaPaneeli, this, x + TfLeveys - 90, 8, 90, 25);
  Peruuta->SetCancel(true);
  Peruuta->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  SetClientSize(ScaleByDpi(TfLeveys + 2 * x), ScaleByDpi(585));

  TilastoiRadioClick();
  OnShow = [this](TObject*) { FormShow(); };
  OptiotClick();
}

// Defined here, where TVakriTilastoija is a complete type, as the owning pointer FTilastoija needs
// that to delete its object.
TTilastoForm::~TTilastoForm() = default;

// Fills one of the two room rate panels, which share the same layout and handlers. Opetuksesta is
// only the initial tick of the teaching-only box: off for Kaytto, on for Taytto. P must live as
// long as the controls, since the handlers keep a reference to it; both callers pass members of
// the form.
void TTilastoForm::LuoAstePaneeli(TAstePaneeli& P, TCategoryPanel* Pnl, bool Opetuksesta) {
  P.Pnl = Pnl;
  P.ChkKlo = TfLuo<TCheckBox>(Pnl, this, 12, PnlY + 4, 170, 20);
  P.KloAlk = TfLuo<TComboBox>(Pnl, this, 186, PnlY + 2, 70, 23);
  P.KloValiViiva = TfLuo<TLabel>(Pnl, this, 261, PnlY + 5, 10, 16);
  P.KloValiViiva->SetCaption(QStringLiteral("-"));
  P.KloLop = TfLuo<TComboBox>(Pnl, this, 274, PnlY + 2, 70, 23);
  for (TComboBox* c : {P.KloAlk, P.KloLop}) {
    c->SetStyle(csDropDownList);
    c->SetDropDownCount(24);
    c->SetEnabled(false);
  }
  P.ChkTiloittain = TfLuo<TCheckBox>(Pnl, this, 12, PnlY + 30, 360, 20);
  P.ChkOpetuksesta = TfLuo<TCheckBox>(Pnl, this, 12, PnlY + 52, 360, 20);
  P.ChkOpetuksesta->SetChecked(Opetuksesta);
  P.ChkPva = TfLuo<TCheckBox>(Pnl, this, 12, PnlY + 74, 360, 20);
  // Index d is also the index in TPvaArray, so box 0 is Monday. The boxes stay disabled until
  // ChkPvaClick finds the weekday limit ticked.
  for (int d = 0; d < 7; ++d) {
    P.Pvat[d] = TfLuo<TCheckBox>(Pnl, this, 28 + 48 * d, PnlY + 96, 46, 20);
    P.Pvat[d]->SetEnabled(false);
    P.Pvat[d]->OnClick = [this](TObject*) { OptiotClick(); };
  }
  P.ChkKlo->OnClick = [this, &P](TObject*) { ChkKloClick(P); };
  P.ChkPva->OnClick = [this, &P](TObject*) { ChkPvaClick(P); };
  P.KloAlk->OnChange = [this, &P](TObject*) { KloChange(P, true); };
  P.KloLop->OnChange = [this, &P](TObject*) { KloChange(P, false); };
}

// Stores the school and, before the first showing, loads the default dates and the lesson times
// offered as clock limits. Without a default grid there are no lesson times to choose from, so the
// clock limit is unticked and disabled in both panels.
void TTilastoForm::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  // FormShow clears FInit, so a later call on a reused form changes only the school pointer and
  // the user's earlier dates and clock choices stay.
  if (!FInit || !FKoulu) return;
  if (TJaksoJarj* jj = FKoulu->DefaultJaksoJarj()) {
    DtpAlkaa->SetDate(jj->Alkaa());
    DtpLoppuu->SetDate(jj->Loppuu());
  }
  TSijGrid* grid = FKoulu->DefaultGrid();
  for (TAstePaneeli* p : {&Kaytto, &Taytto}) {
    p->KloAlk->Items()->Clear();
    p->KloLop->Items()->Clear();
    p->ChkKlo->SetEnabled(grid != nullptr);
    if (!grid) p->ChkKlo->SetChecked(false);
  }
  if (!grid) return;
  if (TSijGridPaiva* pg = grid->PaivaGrid()) {
    // Each lesson adds one row to both lists, its start to KloAlk and its end to KloLop. Equal
    // indexes therefore mean the same lesson, which KloChange relies on.
    for (int i = 0; i < pg->Tunnit()->Count(); ++i) {
      auto* t = VakriOlioAs<TSijGridTunti>(pg->Tunnit(), i);
      for (TAstePaneeli* p : {&Kaytto, &Taytto}) {
        p->KloAlk->Items()->Add(MinutesToText(t->Alkaa(), QStringLiteral(":"), true));
        p->KloLop->Items()->Add(MinutesToText(t->Loppuu(), QStringLiteral(":"), true));
      }
    }
  }
  for (TAstePaneeli* p : {&Kaytto, &Taytto}) {
    // The default range runs from the start of the first lesson to the end of the last. With empty
    // lists both indexes become -1, meaning no selection.
    p->KloAlk->SetItemIndex(p->KloAlk->Items()->Count() > 0 ? 0 : -1);
    p->KloLop->SetItemIndex(p->KloLop->Items()->Count() - 1);
  }
}

void TTilastoForm::FormShow() {
  SetCaption(LocText(5393, QStringLiteral("Tilastointi")));
  Rajaus->SetCaption(LocText(6639, QStringLiteral("Aikavälirajaus")));
  Tiedot->SetCaption(LocText(6640, QStringLiteral("Tilastoitavat tiedot")));
  TilastoiKaikki->SetCaption(LocText(6641, QStringLiteral("Laske tilasto koko lukuvuodelta")));
  TilastoiAikavali->SetCaption(LocText(6642, QStringLiteral("Laske tilasto aikaväliltä:")));
  Suorita->SetCaption(LocText(6643, QStringLiteral("Laske")));
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Asetukset->SetCaption(LocText(6644, QStringLiteral("Tilaston asetukset")));
  HuomioiLbl->SetCaption(LocText(6645, QStringLiteral("Tilastossa huomioitavat ryhmät")));
  // Clearing the list loses the selection, so the index is saved first and restored once the texts
  // are in. A missing selection becomes 0, all groups.
  const int valittu = HuomioiCbo->ItemIndex() < 0 ? 0 : HuomioiCbo->ItemIndex();
  HuomioiCbo->Items()->Clear();
  HuomioiCbo->Items()->Add(LocText(6646, QStringLiteral("Kaikki ryhmät")));
  HuomioiCbo->Items()->Add(LocText(6647, QStringLiteral("Vain jaksotetut ja sijoitetut ryhmät")));
  HuomioiCbo->Items()->Add(LocText(6648, QStringLiteral("Vain sijoitetut ryhmät")));
  HuomioiCbo->SetItemIndex(valittu);
  PnlTuntikehys->SetCaption(LocText(6627, QStringLiteral("Työjärjestyksen tuntikehys")));
  PnlRyhmakoot->SetCaption(LocText(6630, QStringLiteral("Keskimääräiset ryhmäkoot")));
  ChkRyhmakootTyypit->SetCaption(LocText(6649, QStringLiteral("Erittele kurssityypeittäin")));
  const QString asteittain = LocText(6650, QStringLiteral("Erittele luokka-asteittain"));
  ChkRyhmakootAsteet->SetCaption(asteittain);
  chkTuntikehysLkaste->SetCaption(asteittain);
  const QString opettajittain = LocText(6651, QStringLiteral("Erittele opettajittain"));
  ChkRyhmakootOpettajat->SetCaption(opettajittain);
  chkTuntikehysOpettajat->SetCaption(opettajittain);
  // The one and two asterisks added to the room rate captions refer to the bubble lines below that
  // start with the same marks.
  Kaytto.Pnl->SetCaption(LocText(6652, QStringLiteral("Opetustilojen keskimääräinen käyttöaste")) +
                         QStringLiteral(" *"));
  Taytto.Pnl->SetCaption(LocText(6654, QStringLiteral("Opetustilojen keskimääräinen täyttöaste")) +
                         QStringLiteral(" **"));
  ChkVainOmaKoulu->SetCaption(
      LocText(8889, QStringLiteral("Laske opetustilojen tilastot pelkästään oman koulun osalta")));
  chkTuntikehysLk->SetCaption(LocText(11217, QStringLiteral("Erittele luokittain")));
  for (TAstePaneeli* p : {&Kaytto, &Taytto}) {
    p->ChkTiloittain->SetCaption(LocText(6653, QStringLiteral("Erittele opetustiloittain")));
    p->ChkOpetuksesta->SetCaption(LocText(11214, QStringLiteral("Laske vain opetuksen osalta")));
    p->ChkKlo->SetCaption(LocText(11215, QStringLiteral("Laske kellonaikaväliltä")) + QStringLiteral(":"));
    p->ChkPva->SetCaption(LocText(11216, QStringLiteral("Laske viikonpäiviltä")) + QStringLiteral(":"));
    for (int d = 0; d < 7; ++d) p->Pvat[d]->SetCaption(WeekdayAbbr(d + 1, -1));
  }
  FOhje->Lines()->Clear();
  FOhje->AddLine(QStringLiteral("  * ") + LocText(6655, QStringLiteral("Huomioidaan vain opetustilat, joille täytetty")) +
                 QStringLiteral(" \"") + LocText(6560, QStringLiteral("Tunteja/viikko")) + QStringLiteral("\""));
  FOhje->AddLine(QStringLiteral("** ") + LocText(6656, QStringLiteral("Huomioidaan vain opetustilat, joille täytetty")) +
                 QStringLiteral(" \"") + LocText(6559, QStringLiteral("Paikkoja")) + QStringLiteral("\""));
  FInit = false;
  if (FKoulu) {
    const TDateTime eka = std::floor(FKoulu->EkaPaiva());
    const TDateTime vika = std::floor(FKoulu->VikaPaiva());
    // Never let the minimum pass the maximum on the way.
    for (TDateTimePicker* d : {DtpAlkaa, DtpLoppuu}) {
      // The order depends on the old limits. With an old range of days 1 to 10 and a new one of 20
      // to 30, setting the minimum first would put 20 above 10, so the maximum moves to 30 first.
      // If the new start is within the old maximum, the minimum can go first.
      if (eka > d->MaxDate()) {
        d->SetMaxDate(vika);
        d->SetMinDate(eka);
      } else {
        d->SetMinDate(eka);
        d->SetMaxDate(vika);
      }
    }
  }
  OptiotClick();
  ChkKloClick(Taytto);
  ChkPvaClick(Taytto);
}

void TTilastoForm::TilastoiRadioClick() {
  const bool on = TilastoiAikavali->Checked();
  DtpAlkaa->SetEnabled(on);
  DtpLoppuu->SetEnabled(on);
  TfHarmaa(ValiViiva, !on);
}

// Enables the two clock lists only while the clock limit is both ticked and available, and greys
// the dash between them to match.
void TTilastoForm::ChkKloClick(TAstePaneeli& P) {
  const bool on = P.ChkKlo->Checked() && P.ChkKlo->Enabled();
  P.KloAlk->SetEnabled(on);
  P.KloLop->SetEnabled(on);
  TfHarmaa(P.KloValiViiva, !on);
}

// Keeps the clock range from running backwards by moving the list the user did not touch. If the
// end is at row 2 and the start is changed to row 4, the end also moves to row 4, leaving a single
// lesson.
void TTilastoForm::KloChange(TAstePaneeli& P, bool Alku) {
  if (Alku && P.KloAlk->ItemIndex() > P.KloLop->ItemIndex())
    P.KloLop->SetItemIndex(P.KloAlk->ItemIndex());
  else if (!Alku && P.KloLop->ItemIndex() < P.KloAlk->ItemIndex())
    P.KloAlk->SetItemIndex(P.KloLop->ItemIndex());
}

void TTilastoForm::ChkPvaClick(TAstePaneeli& P) {
  const bool on = P.ChkPva->Checked() && P.ChkPva->Enabled();
  const int paivia = FKoulu && FKoulu->DefaultGrid() ? FKoulu->DefaultGrid()->Paivia() : 0;
  // Only weekdays that the school's default grid contains can be ticked. With a grid of five days,
  // index 4 is enabled and index 5 is not; without a school or grid the count is 0 and every box
  // is disabled.
  for (int d = 0; d < 7; ++d) P.Pvat[d]->SetEnabled(on && ViikonpaivaToIndex(d + 1) < paivia);
  OptiotClick();
}

// Enables the run button when at least one panel is open and no ticked weekday limit is left
// without a ticked day. Running with no day selected would make a use rate divide by zero.
void TTilastoForm::OptiotClick() {
  // Panels collapse while the dialog is still being built.
  if (!Suorita || !Taytto.ChkPva) return;
  bool on = false;
  for (int i = 0; i < TilastoitavatGroup->PanelCount(); ++i)
    if (!TilastoitavatGroup->Panels(i)->Collapsed()) on = true;
  for (TAstePaneeli* p : {&Kaytto, &Taytto}) {
    // Once one panel has failed the test, on stays false: the next round is skipped here, so a
    // valid Taytto cannot undo a failure in Kaytto.
    if (!on || !p->ChkPva->Checked()) continue;
    bool jokin = false;
    for (TCheckBox* c : p->Pvat)
      if (c->Checked()) jokin = true;
    on = jokin;
  }
  Suorita->SetEnabled(on);
}

void TTilastoForm::SuoritaClick() {
  std::unique_ptr<TVakriTilastoija> t;
  {
    TCursorScope kursori;
    // The previous result is dropped before anything else, so a run stopped by the date check
    // below leaves FTilastoija empty.
    FTilastoija.reset();
    t = std::make_unique<TVakriTilastoija>();
    t->Koulu = FKoulu;
    TTilastoParams params;
    // An open panel is what selects a statistic. Ticks inside a collapsed panel are ignored, so a
    // breakdown is never requested without its main statistic.
    if (!PnlTuntikehys->Collapsed()) {
      params.Include(tuntikehys);
      if (chkTuntikehysLk->Checked()) params.Include(tuntikehysluokittain);
      if (chkTuntikehysLkaste->Checked()) params.Include(tuntikehysasteittain);
      if (chkTuntikehysOpettajat->Checked()) params.Include(tuntikehysopettajittain);
    }
    if (!PnlRyhmakoot->Collapsed()) {
      params.Include(ryhmakoot);
      if (ChkRyhmakootTyypit->Checked()) params.Include(ryhmakoottyypeittain);
      if (ChkRyhmakootAsteet->Checked()) params.Include(ryhmakootasteittain);
      if (ChkRyhmakootOpettajat->Checked()) params.Include(ryhmakootopettajittain);
    }
    // Copies the limits of one rate panel. An unticked limit leaves the defaults of
    // TVakriTilastoija in place: 0 for both clock times and true for all seven days. A day that is
    // ticked but disabled counts as not selected.
    auto aste = [](TAstePaneeli& P, int32_t& Alk, int32_t& Lop, TPvaArray& Pvat) {
      if (P.ChkKlo->Checked()) {
        Alk = TimeTextToMinutes(P.KloAlk->Text(), false);
        Lop = TimeTextToMinutes(P.KloLop->Text(), false);
      }
      if (P.ChkPva->Checked())
        for (int d = 0; d < 7; ++d) Pvat[static_cast<size_t>(d)] = P.Pvat[d]->Enabled() && P.Pvat[d]->Checked();
    };
    if (!Kaytto.Pnl->Collapsed()) {
      params.Include(kayttoasteet);
      if (Kaytto.ChkTiloittain->Checked()) params.Include(kayttoasteettiloittain);
      if (Kaytto.ChkOpetuksesta->Checked()) params.Include(kayttoasteetopetuksesta);
      aste(Kaytto, t->KayttoasteKloAlk, t->KayttoasteKloLop, t->KayttoastePvat);
    }
    if (!Taytto.Pnl->Collapsed()) {
      params.Include(tayttoasteet);
      if (Taytto.ChkTiloittain->Checked()) params.Include(tayttoasteettiloittain);
      if (Taytto.ChkOpetuksesta->Checked()) params.Include(tayttoasteetopetuksesta);
      aste(Taytto, t->TayttoasteKloAlk, t->TayttoasteKloLop, t->TayttoastePvat);
    }
    if (ChkVainOmaKoulu->Checked()) params.Include(huomioivainomakoulu);
    t->TilastoParams = params;
    // When the whole school year is chosen, both dates keep their default of 0.
    if (TilastoiAikavali->Checked()) {
      // The fraction of a TDateTime is the time of day, so floor leaves whole days to compare.
      // Equal dates pass the check and give a range of one day.
      const int32_t alk = static_cast<int32_t>(std::floor(DtpAlkaa->Date()));
      const int32_t lop = static_cast<int32_t>(std::floor(DtpLoppuu->Date()));
      if (lop < alk) {
        VakriMessageBox(LocText(6657, QStringLiteral("Tarkista tilaston päivämäärärajaus.")),
                        LocText(6658, QStringLiteral("Virhe tilastoinnissa")), MB_ICONWARNING);
        return;
      }
      t->TilastoAlkaa = alk;
      t->TilastoLoppuu = lop;
    }
    const int h = HuomioiCbo->ItemIndex();
    // The rows follow the order in which FormShow adds them. Any other index, including -1 for no
    // selection, means all groups.
    t->HuomioitavatRyhmat = h == 1 ? huomJaksotetut : h == 2 ? huomSijoitetut : huomKaikki;
    // A failed run prints nothing, but the object is kept along with its error text and the
    // calculators finished so far.
    if (!t->Suorita()) {
      FTilastoija = std::move(t);
      return;
    }
  }
  // Ownership must move to the form before the pointers are handed out, as a local object would be
  // destroyed on return. The calculators stay valid until the next click resets FTilastoija or the
  // form is destroyed. Those of statistics that were not requested may be null.
  FTilastoija = std::move(t);
  auto* r = new TVakriTilastoTuloste();
  r->SetKoulu(FKoulu);
  r->SetKutsuForm(Screen->ActiveForm());
  r->SetUpdateEnabled(false);
  r->TuntiKehysLaskija = FTilastoija->TuntiKehysLaskija();
  r->TuntiKehysLkLaskija = FTilastoija->TuntiKehysLkLaskija();
  r->TuntiKehysAsteLaskija = FTilastoija->TuntiKehysAsteLaskija();
  r->TuntiKehysOpettajatLaskija = FTilastoija->TuntiKehysOpettajatLaskija();
  r->RyhmaKokoLaskija = FTilastoija->RyhmaKokoLaskija();
  r->RyhmaKokoTyypitLaskija = FTilastoija->RyhmaKokoTyypitLaskija();
  r->RyhmaKokoAsteetLaskija = FTilastoija->RyhmaKokoAsteetLaskija();
  r->RyhmaKokoOpettajatLaskija = FTilastoija->RyhmaKokoOpettajatLaskija();
  r->KayttoAsteLaskija = FTilastoija->KayttoAsteLaskija();
  r->TayttoAsteLaskija = FTilastoija->TayttoAsteLaskija();
  r->SetTilastoAlkaa(FTilastoija->TilastoAlkaa);
  r->SetTilastoLoppuu(FTilastoija->TilastoLoppuu);
  r->Tulosta();
}

// Opens the dialog and reuses the form in Kept, so the choices survive between openings. Kept must
// be null or point to a live object, because dynamic_cast inspects it; null or another form type
// leads to a new form that replaces the pointer.
void AvaaTilastoForm(TForm* Owner, TVakriKoulu* Koulu, TForm*& Kept) {
  auto* f = dynamic_cast<TTilastoForm*>(Kept);
  if (!f) {
    f = new TTilastoForm(Owner);
    Kept = f;
  }
  CenterForm(f, Owner);
  f->SetTag(7);
  // The school must be set before ShowModal, because FormShow reads it for the date limits and
  // ends the phase in which SetKoulu loads defaults.
  f->SetKoulu(Koulu);
  f->ShowModal();
}
