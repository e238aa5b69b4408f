// The multi-card grid's window: save, revert and close with the
// unsaved-changes question, the filter panel kept open by the user's
// setting, the help bubble of the focused field and find.
#include "registry/cardeditor/SelkarGridForm.h"

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/SpeechBubbleCtrl.h"
#include <algorithm>

#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

using namespace customgridctrl;

namespace {

const int SgInfoIkoni = 32516;

}  // namespace

// Builds every control except the grid, wires the handlers and leaves DoCreate to the end, because
// FormCreate parents the grid to GridPnl, which must exist by then. Positions are worked out from
// the 800 x 480 client size set first, so that size has to stay ahead of the layout code.
TSelkarGridFrm::TSelkarGridFrm(TComponent* AOwner) : TForm(AOwner) {
  SetName(QStringLiteral("SelkarGridFrm"));
  SetClientWidth(ScaleByDpi(800));
  SetClientHeight(ScaleByDpi(480));
  SetPosition(poOwnerFormCenter);
  const int w = ClientWidth();
  const int h = ClientHeight();

  MainMnu = new TMainMenu(this);
  // A null Isa puts the item on the menu bar itself, otherwise it goes under Isa. Items are made
  // without a caption; FormShow fills those in.
  auto valikko = [this](TMenuItem* Isa, const char* Nimi) {
    auto* m = new TMenuItem(this);
    m->SetName(QString::fromLatin1(Nimi));
    (Isa ? Isa : MainMnu->Items())->Add(m);
    return m;
  };
  EtsiMnu = valikko(nullptr, "EtsiMnu");
  EtsiMnu->OnClick = [this](TObject* S) { EtsiMnuClick(S); };
  EtsiFirstMnu = valikko(EtsiMnu, "EtsiFirstMnu");
  EtsiFirstMnu->SetShortCut(ShortCut('F', TShiftState{ssCtrl}));
  EtsiFirstMnu->OnClick = [this](TObject* S) { EtsiFirstMnuClick(S); };
  EtsiNextMnu = valikko(EtsiMnu, "EtsiNextMnu");
  EtsiNextMnu->SetShortCut(ShortCut('N', TShiftState{ssCtrl}));
  // Stays off until EtsiMnuClick finds a search text in the grid.
  EtsiNextMnu->SetEnabled(false);
  EtsiNextMnu->OnClick = [this](TObject* S) { EtsiNextMnuClick(S); };
  NaytaMnu = valikko(nullptr, "NaytaMnu");
  RajauspaneeliMnu = valikko(NaytaMnu, "RajauspaneeliMnu");
  RajauspaneeliMnu->OnClick = [this](TObject* S) { RajauspaneeliMnuClick(S); };
  SetMenu(MainMnu);

  // Left is a left coordinate even for a right-anchored button; Oikealla only picks the anchors.
  // CloseBtn at 100 % scaling starts at 800 - 128 = 672 and is 120 wide, so it ends at 792 with a
  // margin of 8. The bottom anchor keeps the row in place when the window height changes, and the
  // other panels are measured from it.
  auto nappi = [this](const char* Nimi, int Left, bool Oikealla, const QString& Teksti) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetParent(this);
    b->SetCaption(Teksti);
    b->SetBounds(Left, ClientHeight() - ScaleByDpi(33), ScaleByDpi(120), ScaleByDpi(25));
    b->SetAnchors(Oikealla ? TAnchors{akRight, akBottom} : TAnchors{akLeft, akBottom});
    return b;
  };
  SaveAndExitBtn = nappi("SaveAndExitBtn", ScaleByDpi(8), false, QStringLiteral("Tallenna ja poistu"));
  SaveBtn = nappi("SaveBtn", ScaleByDpi(134), false, QStringLiteral("Tallenna"));
  RevertChangesBtn = nappi("RevertChangesBtn", ScaleByDpi(260), false, QStringLiteral("Peruuta muutokset"));
  CloseBtn = nappi("CloseBtn", w - ScaleByDpi(128), true, QStringLiteral("Poistu"));
  // There is nothing to save or revert yet; PaivitaPainikkeet switches these three on and off from
  // here on.
  for (TButton* b : {SaveAndExitBtn, SaveBtn, RevertChangesBtn}) b->SetEnabled(false);
  SaveAndExitBtn->OnClick = [this](TObject* S) { SaveAndExitBtnClick(S); };
  SaveBtn->OnClick = [this](TObject* S) { SaveBtnClick(S); };
  RevertChangesBtn->OnClick = [this](TObject* S) { RevertChangesBtnClick(S); };
  CloseBtn->OnClick = [this](TObject* S) { CloseBtnClick(S); };

  RajausPnl = new TPanel(this);
  RajausPnl->SetName(QStringLiteral("RajausPnl"));
  RajausPnl->SetParent(this);
  RajausPnl->SetCaption(QString());
  RajausPnl->SetBevelOuter(bvNone);
  // With the parent's background on, a themed panel would not show the white set on the next line.
  RajausPnl->SetParentBackground(false);
  RajausPnl->SetColor(clWhite);
  RajausPnl->SetBounds(0, 0, w, ScaleByDpi(34));
  RajausPnl->SetVisible(false);
  auto nimio = [this](const char* Nimi, int Left) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(Nimi));
    l->SetParent(RajausPnl);
    l->SetBounds(Left, ScaleByDpi(10), ScaleByDpi(90), ScaleByDpi(15));
    return l;
  };
  SarakeLbl = nimio("SarakeLbl", ScaleByDpi(8));
  SarakeCbo = new TComboBox(this);
  SarakeCbo->SetName(QStringLiteral("SarakeCbo"));
  SarakeCbo->SetParent(RajausPnl);
  SarakeCbo->SetStyle(csDropDownList);
  SarakeCbo->SetBounds(ScaleByDpi(100), ScaleByDpi(6), ScaleByDpi(170), ScaleByDpi(22));
  SarakeCbo->SetDropDownCount(20);
  SarakeCbo->OnChange = [this](TObject* S) { FilterComboChange(S); };
  NaytaLbl = nimio("NaytaLbl", ScaleByDpi(282));
  NaytaLbl->SetWidth(ScaleByDpi(40));
  NaytaEdit = new TEdit(this);
  NaytaEdit->SetName(QStringLiteral("NaytaEdit"));
  NaytaEdit->SetParent(RajausPnl);
  NaytaEdit->SetBounds(ScaleByDpi(324), ScaleByDpi(6), ScaleByDpi(150), ScaleByDpi(22));
  PiilotaLbl = nimio("PiilotaLbl", ScaleByDpi(484));
  PiilotaLbl->SetWidth(ScaleByDpi(45));
  PiilotaEdit = new TEdit(this);
  PiilotaEdit->SetName(QStringLiteral("PiilotaEdit"));
  PiilotaEdit->SetParent(RajausPnl);
  PiilotaEdit->SetBounds(ScaleByDpi(532), ScaleByDpi(6), ScaleByDpi(150), ScaleByDpi(22));
  // Leaving either field runs the filter, and so does Enter in it, so the Ok button is not the
  // only way to apply a text.
  for (TEdit* e : {NaytaEdit, PiilotaEdit}) {
    e->OnExit = [this](TObject* S) { TeeFilterHaku(S); };
    e->OnKeyPress = [this](TObject* S, QChar& K) { FilterEditKeyPress(S, K); };
  }
  FilterBtn = new TButton(this);
  FilterBtn->SetName(QStringLiteral("FilterBtn"));
  FilterBtn->SetParent(RajausPnl);
  FilterBtn->SetBounds(ScaleByDpi(692), ScaleByDpi(5), ScaleByDpi(50), ScaleByDpi(24));
  FilterBtn->OnClick = [this](TObject* S) { TeeFilterHaku(S); };
  // The fields mean nothing without a column, so they stay disabled until FilterComboChange or
  // RajaaSarake has one.
  for (TControl* c : std::initializer_list<TControl*>{NaytaLbl, PiilotaLbl, NaytaEdit, PiilotaEdit, FilterBtn})
    c->SetEnabled(false);

  OhjePnl = new TPanel(this);
  OhjePnl->SetName(QStringLiteral("OhjePnl"));
  OhjePnl->SetParent(this);
  OhjePnl->SetCaption(QString());
  OhjePnl->SetBevelOuter(bvNone);
  // The height of 60 is provisional: ShowTooltip sizes the panel to the bubble's text before
  // showing it.
  OhjePnl->SetBounds(0, SaveAndExitBtn->Top() - ScaleByDpi(6) - ScaleByDpi(60), w, ScaleByDpi(60));
  OhjePnl->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  OhjePnl->SetVisible(false);

  GridPnl = new TPanel(this);
  GridPnl->SetName(QStringLiteral("GridPnl"));
  GridPnl->SetParent(this);
  GridPnl->SetCaption(QString());
  GridPnl->SetBevelOuter(bvNone);
  // This is the layout with both the filter and the help panel hidden. SovitaGridPnl works it out
  // again whenever either one is shown or hidden.
  GridPnl->SetBounds(0, 0, w, SaveAndExitBtn->Top() - ScaleByDpi(6));
  GridPnl->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  (void)h;

  OnCreate = [this](TObject* S) { FormCreate(S); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnCloseQuery = [this](TObject* S, bool& C) { FormCloseQuery(S, C); };
  DoCreate();
}

TSelkarGridFrm::~TSelkarGridFrm() {
  // The rows go with the grid, before the controls that paint them.
  delete FGridCtrl;
  FGridCtrl = nullptr;
}

// A second call does nothing, so the grid and its event hooks are made once. The grid fills
// GridPnl, which means that resizing GridPnl is enough to resize the grid.
void TSelkarGridFrm::FormCreate(TObject*) {
  if (FGridCtrl) return;
  FGridCtrl = new TSelkarGridCtrl(this);
  FGridCtrl->SetName(QStringLiteral("GridCtrl"));
  FGridCtrl->SetParent(GridPnl);
  FGridCtrl->SetAlign(alClient);
  FGridCtrl->SetOwnerForm(this);
  // The grid reports back through these hooks: edits refresh the buttons, the header's filter
  // command opens the filter panel, and the cell hooks decide on editing and hints.
  FGridCtrl->OnCheckMuutokset = [this](TObject* S) { PaivitaPainikkeet(S); };
  FGridCtrl->OnRajaa = [this](TObject* S) { RajaaSarake(S); };
  FGridCtrl->OnGoEditing = [this](TCustomSarake* S, TObject* O) { return SarakeGoEditing(S, O); };
  FGridCtrl->OnAlwaysShowHint = [this](TCustomSarake* S, TObject* O) { return SarakeAlwaysShowHint(S, O); };
  FGridCtrl->OnHintText = [this](TCustomSarake* S, TObject* O) { return SarakeHintText(S, O); };
  FGridCtrl->OnTooltip = [this](const QString& T) { ShowTooltip(T); };
}

// ---- properties

TKanta* TSelkarGridFrm::Kanta() const { return FGridCtrl->Kanta(); }
// The grid holds the data and the form only passes it on. These accessors use FGridCtrl without a
// test, so they may be called only once FormCreate has run.
void TSelkarGridFrm::SetKanta(TKanta* Value) { FGridCtrl->SetKanta(Value); }
QString TSelkarGridFrm::Aakkostus() const { return FGridCtrl->Aakkostus(); }
void TSelkarGridFrm::SetAakkostus(const QString& Value) { FGridCtrl->SetAakkostus(Value); }
TSafeTList* TSelkarGridFrm::Kentat() const { return FGridCtrl->Kentat(); }

// The filter list is built from the grid's columns, so it must be refilled after the grid has
// received its new fields, not before.
void TSelkarGridFrm::SetKentat(TSafeTList* Value) {
  FGridCtrl->SetKentat(Value);
  TaytaFilterLista();
}

const TIntegerArray& TSelkarGridFrm::Kortit() const { return FGridCtrl->Kortit(); }
void TSelkarGridFrm::SetKortit(const TIntegerArray& Value) { FGridCtrl->SetKortit(Value); }
TOikeusKentat* TSelkarGridFrm::OikeusKentat() const { return FGridCtrl->OikeusKentat(); }
void TSelkarGridFrm::SetOikeusKentat(TOikeusKentat* Value) { FGridCtrl->SetOikeusKentat(Value); }
TPikaHakuOsumat TSelkarGridFrm::Ryhmat() const { return FGridCtrl->Ryhmat(); }
void TSelkarGridFrm::SetRyhmat(const TPikaHakuOsumat& Value) { FGridCtrl->SetRyhmat(Value); }
// Asks TallennettujaMuutoksia, whereas the buttons and the closing question use the grid's own
// IsMuuttunut. The two are separate questions, so do not swap one for the other.
bool TSelkarGridFrm::IsMuuttunut() const { return FGridCtrl->TallennettujaMuutoksia(); }

void TSelkarGridFrm::TaytaFilterLista() {
  SarakeCbo->Items()->Clear();
  // The first entry stands for the name column and carries a null object, which TeeFilterHaku
  // reads back as field number 0.
  SarakeCbo->Items()->AddObject(LocText(6021, QStringLiteral("Luettelo")), nullptr);
  for (int i = 0; i < FGridCtrl->SarakeCount(); ++i) {
    TCustomSarake* s = FGridCtrl->Sarake(i);
    // The name column is the list's first entry already.
    if (s == FGridCtrl->NimiSarake() || s->Caption().isEmpty() || s->NoFilter()) continue;
    // The object slot carries the field number itself, not a pointer to anything: field 12 is
    // stored as the pointer value 12 and cast back in TeeFilterHaku. It must never be dereferenced
    // or deleted.
    SarakeCbo->Items()->AddObject(s->Caption(), reinterpret_cast<TObject*>(static_cast<intptr_t>(s->KenttaNum())));
  }
  SarakeCbo->SetDropDownCount(20);
}

// ---- showing and closing

QString TSelkarGridFrm::OikeusSelite() {
  // Gives three lines: the rights to all fields (F, R, W), the rights to one field (r, w) and the
  // asterisk marks. The letters are fixed here and only their explanations are localized.
  return QStringLiteral("F = ") + LocText(5841, QStringLiteral("Täydet oikeudet")) + QStringLiteral(", R = ") +
         LocText(5840, QStringLiteral("Kaikkien kenttien lukuoikeus")) + QStringLiteral(", W = ") +
         LocText(5839, QStringLiteral("Kaikkien kenttien kirjoitusoikeus")) + QStringLiteral("\r\nr = ") +
         LocText(5838, QStringLiteral("Lukuoikeus kenttään")) + QStringLiteral(", w = ") +
         LocText(5837, QStringLiteral("Kirjoitusoikeus kenttään")) + QStringLiteral("\r\n") +
         LocText(5816, QStringLiteral("* infokenttä, ** ehtokenttä, *** ohjekenttä"));
}

// The localized captions are set at every showing and replace the texts given in the constructor.
// The rights mode also shows its legend of letters in the help panel.
void TSelkarGridFrm::FormShow(TObject*) {
  const bool kortit = FGridCtrl->GridMode() == grdKentat;
  if (FGridCtrl->GridMode() == grdOikeudet) ShowTooltip(OikeusSelite());
  SaveAndExitBtn->SetCaption(LocText(3809, QStringLiteral("Tallenna ja poistu")));
  SaveBtn->SetCaption(LocText(6839, QStringLiteral("Tallenna")));
  RevertChangesBtn->SetCaption(LocText(9184, QStringLiteral("Peruuta  muutokset")));
  CloseBtn->SetCaption(LocText(4237, QStringLiteral("Poistu")));
  SarakeLbl->SetCaption(LocText(3346, QStringLiteral("Rajaava sarake")));
  NaytaLbl->SetCaption(LocText(18, QStringLiteral("Näytä")));
  PiilotaLbl->SetCaption(LocText(3352, QStringLiteral("Piilota")));
  FilterBtn->SetCaption(LocText(10, QStringLiteral("Ok")));
  EtsiMnu->SetCaption(LocText(37, QStringLiteral("Etsi")));
  EtsiFirstMnu->SetCaption(LocText(9185, QStringLiteral("Etsi tieto")));
  EtsiNextMnu->SetCaption(LocText(5336, QStringLiteral("Etsi seuraava")));
  NaytaMnu->SetCaption(LocText(18, QStringLiteral("Näytä")));
  RajauspaneeliMnu->SetCaption(LocText(189, QStringLiteral("Rajauspaneeli")));
  // The filter panel belongs to the card mode, so the menu that toggles it is hidden in the other
  // modes.
  NaytaMnu->SetVisible(kortit);
  if (kortit) {
    TClientOikeudet* o = SelkarTalk() ? SelkarTalk()->Oikeudet() : nullptr;
    const QString asetus = o ? o->AsetusText(RajausAsetus, true) : QString();
    // Both "1" and "true" in any letter case mean open. Anything else, including the empty text
    // used when there are no rights to ask, leaves the panel as it is.
    const bool auki = asetus == QLatin1String("1") || asetus.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // The handler toggles, so it is called only when the item is unchecked; otherwise showing the
    // window again would close an open panel.
    if (auki && !RajauspaneeliMnu->Checked()) RajauspaneeliMnuClick(RajauspaneeliMnu);
  }
  MenuChanged();
}

// With no pending changes CanClose is left as the caller set it. With changes, Yes saves first, No
// closes without saving, and Cancel keeps the window open.
void TSelkarGridFrm::FormCloseQuery(TObject*, bool& CanClose) {
  if (FGridCtrl->IsMuuttunut()) {
    const QString kysymys = FGridCtrl->GridMode() == grdOikeudet
                                ? LocText(9639, QStringLiteral("Tallennetaanko oikeuksiin tehdyt muutokset?"))
                                : LocText(9186, QStringLiteral("Tallennetaanko rekisterikortteihin tehdyt muutokset?"));
    const int v = ShowMessageBox(kysymys, LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (v == IDYES) {
      SaveBtnClick(SaveAndExitBtn);
      // Saving returns no result, so success is judged by whether changes remain. If any do, the
      // window stays open and the user's edits are not lost.
      CanClose = !FGridCtrl->IsMuuttunut();
    } else {
      CanClose = v == IDNO;
    }
  }
  // The panel's state is stored only when the window is really about to close, not when the user
  // cancels.
  if (!CanClose) return;
  if (TClientOikeudet* o = SelkarTalk() ? SelkarTalk()->Oikeudet() : nullptr) {
    if (o->Asetukset()) {
      // Written in the form that FormShow reads: "1" for open, "0" for closed.
      o->Asetukset()->SetAsetus(RajausAsetus, RajauspaneeliMnu->Checked() ? "1" : "0", true);
      o->TallennaAsetukset();
    }
  }
}

// ---- buttons

void TSelkarGridFrm::SaveBtnClick(TObject*) {
  // The mode decides which save runs; in any mode other than these two nothing is saved. Sender is
  // ignored, which lets FormCloseQuery and SaveAndExitBtnClick share this method.
  if (FGridCtrl->GridMode() == grdKentat)
    FGridCtrl->TallennaMuutokset();
  else if (FGridCtrl->GridMode() == grdOikeudet)
    FGridCtrl->TallennaOikeudet();
}

void TSelkarGridFrm::SaveAndExitBtnClick(TObject* Sender) {
  SaveBtnClick(Sender);
  // Once everything is saved, FormCloseQuery has nothing to ask. If changes remain, the window
  // stays open without a question.
  if (!FGridCtrl->IsMuuttunut()) Close();
}

void TSelkarGridFrm::RevertChangesBtnClick(TObject*) { FGridCtrl->RevertChanges(nullptr); }
// Close goes through FormCloseQuery, so unsaved changes are still asked about.
void TSelkarGridFrm::CloseBtnClick(TObject*) { Close(); }

// Runs from the grid's OnCheckMuutokset. All three buttons follow the same condition, since saving
// and reverting both need a pending change.
void TSelkarGridFrm::PaivitaPainikkeet(TObject*) {
  const bool m = FGridCtrl->IsMuuttunut();
  SaveAndExitBtn->SetEnabled(m);
  SaveBtn->SetEnabled(m);
  RevertChangesBtn->SetEnabled(m);
}

// ---- the grid's events

const TKenttaData* TSelkarGridFrm::SolunData(TCustomSarake* Sarake, TObject* Olio) const {
  // The cast gives null for a null row and for a row of another type, so callers must read a null
  // result as "no card data here" and not as an error.
  auto* r = dynamic_cast<TSelkarKorttiData*>(Olio);
  return r && Sarake ? r->Slot(Sarake->PaikkaNro()) : nullptr;
}

bool TSelkarGridFrm::SarakeGoEditing(TCustomSarake* Sarake, TObject* Olio) {
  if (!Olio) return false;
  const TKenttaData* d = SolunData(Sarake, Olio);
  // A missing row has already been refused, but a row without card data is let through; only a
  // cell that has data can forbid editing through CanEdit.
  return !d || d->CanEdit();
}

bool TSelkarGridFrm::SarakeAlwaysShowHint(TCustomSarake* Sarake, TObject* Olio) {
  const TKenttaData* d = SolunData(Sarake, Olio);
  return d && d->VrkKentta;
}

QString TSelkarGridFrm::SarakeHintText(TCustomSarake* Sarake, TObject* Olio) {
  const TKenttaData* d = SolunData(Sarake, Olio);
  // The same VrkKentta condition as in SarakeAlwaysShowHint, so a cell whose hint is always shown
  // also has a text to show. Other cells get an empty string.
  if (!d || !d->VrkKentta) return {};
  return LocText(11840, QStringLiteral("Tieto on päivitetty väestötietojärjestelmästä, joten kentän muuttaminen on "
                                       "estetty."));
}

// ---- filter panel

void TSelkarGridFrm::TeeFilterHaku(TObject*) {
  // Takes away the yellow that RajaaSarake uses to point out the field.
  NaytaEdit->SetColor(clWhite);
  const int i = SarakeCbo->ItemIndex();
  // ItemIndex is -1 when no column is chosen, and then there is nothing to filter by.
  if (i < 0) return;
  // Undoes the cast made in TaytaFilterLista; the list's first entry gives 0.
  const auto kentta = static_cast<int32_t>(reinterpret_cast<intptr_t>(SarakeCbo->Items()->Objects(i)));
  FGridCtrl->FilterLista(NaytaEdit->GetText(), PiilotaEdit->GetText(), kentta);
}

void TSelkarGridFrm::FilterEditKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar(u'\r')) return;
  // Clearing the key marks it as handled, so the edit does not process Enter itself. The filter
  // then runs with the focus still in the field.
  Key = QChar();
  TeeFilterHaku(Sender);
}

void TSelkarGridFrm::FilterComboChange(TObject* Sender) {
  // Picking the column that is already filtered by must not go further, because the lines below
  // would empty both texts and run the filter without them.
  if (FGridCtrl->FilterSarake() && SarakeCbo->GetText() == FGridCtrl->FilterSarake()->Caption()) return;
  const bool valittu = SarakeCbo->ItemIndex() >= 0;
  for (TControl* c : std::initializer_list<TControl*>{NaytaLbl, PiilotaLbl, NaytaEdit, PiilotaEdit, FilterBtn})
    c->SetEnabled(valittu);
  // The texts belonged to the previous column. They are emptied before the filter runs, so a new
  // column starts with no condition of its own.
  NaytaEdit->SetText(QString());
  PiilotaEdit->SetText(QString());
  TeeFilterHaku(Sender);
}

// Starts filtering by the column whose header menu was used: opens the panel, selects the column
// and leaves the cursor in the show field. The filter itself is not called here; it runs once the
// user presses Enter or Ok or leaves the field.
void TSelkarGridFrm::RajaaSarake(TObject*) {
  TCustomSarake* s = FGridCtrl->HeaderPopupSarake();
  int i = -1;
  if (s) {
    // The name column is listed under the text 6021 and not under its own caption, so the search
    // has to use the same text as TaytaFilterLista.
    const QString otsikko = s == FGridCtrl->NimiSarake() ? LocText(6021, QStringLiteral("Luettelo")) : s->Caption();
    // The rights mode has no filter list.
    if (FGridCtrl->GridMode() == grdKentat) i = SarakeCbo->Items()->IndexOf(otsikko);
  }
  // An index of -1 covers several cases: no column under the menu, a mode other than the card
  // mode, or a column that TaytaFilterLista left out.
  if (i < 0) {
    ShowMessageBox(LocText(8856, QStringLiteral("Tämän sarakkeen mukaan ei voi rajata tietoja.")),
                   LocText(8857, QStringLiteral("Tietojen rajaus")), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The panel has to be visible before the focus is moved, as a field in a hidden panel cannot
  // take it.
  if (!RajausPnl->Visible()) RajauspaneeliMnuClick(RajauspaneeliMnu);
  SarakeCbo->SetItemIndex(i);
  for (TControl* c : std::initializer_list<TControl*>{NaytaLbl, PiilotaLbl, NaytaEdit, PiilotaEdit, FilterBtn})
    c->SetEnabled(true);
  NaytaEdit->SetText(QString());
  PiilotaEdit->SetText(QString());
  if (NaytaEdit->CanFocus()) NaytaEdit->SetFocus();
  // Coloured only after the focus has moved: if the cursor was in PiilotaEdit, leaving it runs
  // TeeFilterHaku, which would turn the field white again.
  NaytaEdit->SetColor(clYellow);
}

// The menu item's check mark is the state that gets flipped, and the panel follows it. FormShow
// and RajaaSarake call this too, so both test first that the panel is not already open.
void TSelkarGridFrm::RajauspaneeliMnuClick(TObject*) {
  const bool nayta = !RajauspaneeliMnu->Checked();
  RajauspaneeliMnu->SetChecked(nayta);
  if (nayta != RajausPnl->Visible()) {
    RajausPnl->SetVisible(nayta);
    // The window may have been resized while the panel was hidden, so the width is taken afresh.
    RajausPnl->SetBounds(0, 0, ClientWidth(), RajausPnl->Height());
    SovitaGridPnl();
  }
}

// Gives the grid the space between the filter panel and the help panel, or the button row when no
// help is shown. In a window of 480 at 100 % scaling the buttons start at 447, so the lower edge
// is 441; with the filter panel of 34 open the grid gets 407. In a very low window the height
// stops at 0 instead of going negative.
void TSelkarGridFrm::SovitaGridPnl() {
  const int yla = RajausPnl->Visible() ? RajausPnl->Height() : 0;
  const int ala = OhjePnl->Visible() ? OhjePnl->Top() : SaveAndExitBtn->Top() - ScaleByDpi(6);
  GridPnl->SetBounds(0, yla, ClientWidth(), std::max(0, ala - yla));
}

// ---- help bubble

void TSelkarGridFrm::ShowTooltip(const QString& Tooltip) {
  // The bubble is made when the first non-empty text arrives. An empty text before that only keeps
  // the panel hidden.
  if (!Tooltip.isEmpty() && !FTooltipCtrl) {
    FTooltipCtrl = new TSpeechBubbleControl(this);
    FTooltipCtrl->SetParent(OhjePnl);
    FTooltipCtrl->SetBounds(ScaleByDpi(4), ScaleByDpi(4), OhjePnl->Width() - ScaleByDpi(8), ScaleByDpi(40));
    FTooltipCtrl->SetAnchors(TAnchors{akLeft, akTop, akRight});
    FTooltipCtrl->SetBubbleDirection(bdTop);
    FTooltipCtrl->SetIcon(SgInfoIkoni);
    FTooltipCtrl->SetAutoHeight(true);
  }
  // The panel is measured again only when the text changes.
  if (FTooltipCtrl && FTooltipCtrl->Text() != Tooltip) {
    FTooltipCtrl->SetText(Tooltip);
    FTooltipCtrl->SetAutoHeight(true);
    // Read after the text is set, because the height depends on it. A bubble of 40 at top 4 gives
    // 4 + 40 + 4 = 48, which places the panel at 447 - 6 - 48 = 393.
    const int korkeus = FTooltipCtrl->Top() + FTooltipCtrl->Height() + ScaleByDpi(4);
    OhjePnl->SetBounds(0, SaveAndExitBtn->Top() - ScaleByDpi(6) - korkeus, ClientWidth(), korkeus);
  }
  if (!Tooltip.isEmpty()) {
    // The text may be the same as before while the window has changed size, so the position and
    // width are renewed and the height kept.
    OhjePnl->SetBounds(0, SaveAndExitBtn->Top() - ScaleByDpi(6) - OhjePnl->Height(), ClientWidth(), OhjePnl->Height());
    OhjePnl->SetVisible(true);
  } else {
    OhjePnl->SetVisible(false);
  }
  // Must come after the panel's bounds and visibility are settled, since SovitaGridPnl reads both.
  SovitaGridPnl();
  if (FGridCtrl && FGridCtrl->Header()) FGridCtrl->Header()->Invalidate();
}

// ---- find

void TSelkarGridFrm::EtsiMnuClick(TObject*) { EtsiNextMnu->SetEnabled(!FGridCtrl->Etsittava().isEmpty()); }
// The grid does the searching and keeps the search text; the form only reads that text to decide
// whether find next is available.
void TSelkarGridFrm::EtsiFirstMnuClick(TObject*) { FGridCtrl->Etsi(); }
void TSelkarGridFrm::EtsiNextMnuClick(TObject*) { FGridCtrl->EtsiNext(); }
