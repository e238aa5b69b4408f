/*
 * Builds the dialogs that let a user pick a row or type a name, and turns that choice into results
 * the caller reads after the dialog closes. The caller sets the kind of use, the register and the
 * search line first, since the setters read what earlier ones stored. DoShow then resets the
 * number results, and OkClick works out the new ones from the row list and typing line in
 * FValLista. TPickOneTuloste overrides the setters to collect printout types and add the ticked
 * ones to the search. TLinkPicker sets up one TPickOne, shows it modally, packs the chosen numbers
 * and gives the form up.
 */
#include "controls/PickCode.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/PickCodePalvelut.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/hakuform.h"
#include "platform/Buttons.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/StrUtils.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The colour of the list in deletion mode (red 254, green 237, blue 237).
constexpr TColor PickCodePoistoVari = 15592958;

QString PickCodeOmistajaCaption(TPickOneCaller Caller) {
  switch (Caller) {
    case PCJakauma: return LocText(4800, QStringLiteral("Jakaumat koulusta:"));
    case PCArvYhteenveto: return LocText(7630, QStringLiteral("Arviointiyhteenvedot koulusta:"));
    case PCValYhteenveto: return LocText(7631, QStringLiteral("Valintayhteenvedot koulusta:"));
    case PCPoisYhteenveto: return LocText(7632, QStringLiteral("Poissaoloyhteenvedot koulusta:"));
    case PCTilastointi:
    case PCCSVTilasto: return LocText(7633, QStringLiteral("Tilastot koulusta:"));
    case PCKaytosYhteenveto: return LocText(8783, QStringLiteral("Käytösnumeroiden yhteenvedot koulusta:"));
    default: return LocText(4799, QStringLiteral("Tulosteet koulusta:"));
  }
}

// Callers with no number of their own get 0. PCTilastointi and PCCSVTilasto share a caption above
// but not a number: they give 5 and 7.
int32_t PickCodeHakuNro(TPickOneCaller Caller) {
  switch (Caller) {
    case PCJakauma: return 1;
    case PCArvYhteenveto: return 2;
    case PCValYhteenveto: return 3;
    case PCPoisYhteenveto: return 4;
    case PCTilastointi: return 5;
    case PCKaytosYhteenveto: return 6;
    case PCCSVTilasto: return 7;
    default: return 0;
  }
}

// The panel has no parent yet; the caller sets alignment and parent.
TPanel* PickCodePaneeli(TComponent* Owner, const QString& Name) {
  auto* p = new TPanel(Owner);
  p->SetName(Name);
  p->SetShowCaption(false);
  p->SetBevelInner(bvRaised);
  p->SetBevelOuter(bvLowered);
  return p;
}

// With multiselection one selected row anywhere is enough. Otherwise the current row must also be
// selected, as a row can be current without being selected.
bool PickCodeRiviValittu(TNumListBox* Lista) {
  if (Lista->MultiSelect()) return Lista->SelCount() > 0;
  const int i = Lista->ItemIndex();
  return i >= 0 && Lista->Selected(i);
}

}  // namespace

// ---------------------------------------------------------------------------
// TPickOne

TPickOne::TPickOne(TComponent* AOwner) : TForm(AOwner) {
  // No form name: a caller may have two of these open at once.
  SetBorderStyle(bsSizeable);
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(392), ScaleByDpi(427));

  OmistajaGrp = new TGroupBox(this);
  OmistajaGrp->SetName(QStringLiteral("OmistajaGrp"));
  OmistajaGrp->SetCaption(QStringLiteral("Omistaja"));
  OmistajaGrp->SetVisible(false);
  OmistajaGrp->SetAlign(alTop);
  OmistajaGrp->SetHeight(ScaleByDpi(44));
  OmistajaGrp->SetParent(this);

  OmistajaCbo = new TNumComboBox(this);
  OmistajaCbo->SetName(QStringLiteral("OmistajaCbo"));
  OmistajaCbo->SetStyle(csDropDownList);
  OmistajaCbo->SetParent(OmistajaGrp);
  // The width is taken from the group, so the group is put in the form before the combo box is
  // sized.
  OmistajaCbo->SetBounds(ScaleByDpi(8), ScaleByDpi(16), OmistajaGrp->ClientWidth() - ScaleByDpi(16), ScaleByDpi(21));
  OmistajaCbo->SetAnchors(TAnchors{akLeft, akTop, akRight});
  OmistajaCbo->OnChange = [this](TObject* s) { OmistajaCboChange(s); };

  PohjaPnl = PickCodePaneeli(this, QStringLiteral("PohjaPnl"));
  PohjaPnl->SetAlign(alBottom);
  PohjaPnl->SetHeight(48);
  PohjaPnl->SetParent(this);

  MainPnl = PickCodePaneeli(this, QStringLiteral("MainPnl"));
  MainPnl->SetAlign(alClient);
  MainPnl->SetParent(this);

  // The boxes start ticked, hidden and without a click handler; SetCaller shows the one that fits
  // and attaches the handlers.
  auto teeCheck = [this](const QString& name, int left, int width, const QString& caption) {
    auto* c = new TCheckBox(this);
    c->SetName(name);
    c->SetCaption(caption);
    c->SetBounds(ScaleByDpi(left), ScaleByDpi(2), ScaleByDpi(width), ScaleByDpi(17));
    c->SetChecked(true);
    c->SetVisible(false);
    c->SetParent(PohjaPnl);
    return c;
  };
  FTulEditCheck = teeCheck(QStringLiteral("FTulEditCheck"), 16, 158,
                           LocText(4803, QStringLiteral("Tulostuseditorin tulosteet")));
  FLuetTulCheck = teeCheck(QStringLiteral("FLuetTulCheck"), 176, 190,
                           LocText(4802, QStringLiteral("Luettelotulostuksen tulosteet")));

  // Takes a TButton so that it can also lay out the TBitBtn below, whose field keeps its own type
  // because the return value is not used there.
  auto teeNappi = [this](TButton* b, const QString& name, int left, int width, const QString& caption) {
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(ScaleByDpi(left), ScaleByDpi(19), ScaleByDpi(width), ScaleByDpi(25));
    b->SetAnchors(TAnchors{akLeft, akBottom});
    b->SetParent(PohjaPnl);
    return b;
  };
  Ok = teeNappi(new TButton(this), QStringLiteral("Ok"), 8, 81, LocText(10, QStringLiteral("Ok")));
  Ok->OnClick = [this](TObject* s) { OkClick(s); };
  Hylkaa = teeNappi(new TButton(this), QStringLiteral("Hylkaa"), 301, 81, LocText(5, QStringLiteral("Hylkää")));
  Hylkaa->SetAnchors(TAnchors{akRight, akBottom});
  Hylkaa->OnClick = [this](TObject* s) { HylkaaClick(s); };
  Hylkaa->SetCancel(true);
  // HakuBtn and KayttajanMaarittelemaBtn both stand at left 92 and start hidden, so a dialog has
  // room for one of them at a time.
  HakuBtn = teeNappi(new TButton(this), QStringLiteral("HakuBtn"), 92, 81, LocText(14, QStringLiteral("Hae")));
  HakuBtn->SetVisible(false);
  HakuBtn->OnClick = [this](TObject* s) { HakuBtnClick(s); };
  KayttajanMaarittelemaBtn = new TBitBtn(this);
  teeNappi(KayttajanMaarittelemaBtn, QStringLiteral("KayttajanMaarittelemaBtn"), 92, 41, QString());
  KayttajanMaarittelemaBtn->SetVisible(false);
  KayttajanMaarittelemaBtn->SetShowHint(true);
  {
    TBitmap kuva;
    kuva.LoadFromResourceName(QStringLiteral("KYNA"));
    KayttajanMaarittelemaBtn->SetGlyph(kuva);
  }
  KayttajanMaarittelemaBtn->OnClick = [this](TObject* s) { KayttajanMaarittelemaBtnClick(s); };

  TekstiPnl = new TPanel(this);
  TekstiPnl->SetName(QStringLiteral("TekstiPnl"));
  TekstiPnl->SetShowCaption(false);
  TekstiPnl->SetBevelOuter(bvNone);
  TekstiPnl->SetBounds(ScaleByDpi(2), ScaleByDpi(1), ScaleByDpi(386), ScaleByDpi(16));
  TekstiPnl->SetEnabled(false);
  TekstiPnl->SetVisible(false);
  TekstiPnl->SetParent(PohjaPnl);

  TekstiMemo = new TMemo(this);
  TekstiMemo->SetName(QStringLiteral("TekstiMemo"));
  TekstiMemo->SetBorderStyle(bsNone);
  TekstiMemo->SetParentColor(true);
  TekstiMemo->SetReadOnly(true);
  TekstiMemo->SetTabStop(false);
  TekstiMemo->SetAlign(alClient);
  TekstiMemo->SetParent(TekstiPnl);

  // The lambda calls a virtual method, so in a TPickOneTuloste a resize runs that class's
  // FormResize instead of this one.
  OnResize = [this](TObject* s) { FormResize(s); };
  OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) { FormMouseWheel(s, sh, d, p, h); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };

  // Must come last: FormCreate puts the list inside MainPnl and sizes it from the panel's client
  // area.
  TPickOne::FormCreate();
}

// A picker deleted directly hears OnDestroy while it is still whole; the
// form's destructor would fire it after this part is gone.
TPickOne::~TPickOne() { DoDestroy(); }

void TPickOne::FormCreate() {
  ApplyDefaultFont(this);
  FValLista = new TValLista(this);
  FValLista->SetName(QStringLiteral("ValListaCtrl"));
  FValLista->SetParent(MainPnl);
  FValLista->SetBounds(ScaleByDpi(8), ScaleByDpi(8), MainPnl->ClientWidth() - ScaleByDpi(16),
                       MainPnl->ClientHeight() - ScaleByDpi(16));
  FValLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  // The key itself is not looked at; whatever key press the list reports here counts as Ok.
  FValLista->OnKeyPress = [this](TObject* s, QChar&) { OkClick(s); };
}

void TPickOne::KytkeChecks(bool Paalle) {
  if (Paalle) {
    FTulEditCheck->OnClick = [this](TObject* s) { FCheckClick(s); };
    FLuetTulCheck->OnClick = [this](TObject* s) { FCheckClick(s); };
  } else {
    FTulEditCheck->OnClick = nullptr;
    FLuetTulCheck->OnClick = nullptr;
  }
}

// May be called again for another use, as TLinkPicker::Pick does. The setters that follow depend
// on it: SetKanta takes the owner caption from FCaller, and TPickOneTuloste decides from it
// whether types are in use.
void TPickOne::SetCaller(TPickOneCaller Value) {
  FCaller = Value;
  // Detached while the ticks are set, so that a change made in code does not start a search
  // through FCheckClick. The first call is also what attaches the handlers at all.
  KytkeChecks(false);
  FLuetTulCheck->SetVisible(Value == PCLuettelo);
  FLuetTulCheck->SetChecked(Value == PCLuettelo);
  FTulEditCheck->SetVisible(Value == PCEditori);
  FTulEditCheck->SetChecked(Value == PCEditori);
  KytkeChecks(true);
  if (Value == PCKaikki) FValLista->SetAllChosen(true);
  FValLista->ListCheck = FLuetTulCheck->Checked();
  FValLista->TulEditCheck = FTulEditCheck->Checked();
  FValLista->HakuNro = PickCodeHakuNro(Value);
  LueOmistaja();
}

// While the owner group is hidden, FHaluttuKoulu keeps its value, 0 from the start. A negative
// index becomes 0, the number of the empty row. A change, say from 0 to 12, also sets
// FHakuMuuttui, which makes TPickOneTuloste::SetHakuRivi rebuild its type list.
void TPickOne::LueOmistaja() {
  if (!OmistajaGrp->Visible()) return;
  const int32_t koulu = std::max(0, OmistajaCbo->AbsIndex());
  if (koulu != FHaluttuKoulu) FHakuMuuttui = true;
  FHaluttuKoulu = koulu;
}

void TPickOne::SetKanta(const QString& Value) {
  FKanta = Value;
  FValLista->SetKanta(Value);
  if (!Value.contains(QLatin1String(".tul")) || UseFilter()) return;

  // The owner school of saved printouts: any school for those who may see
  // them all, else the schools of the user's community.
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* oikeudet = talk ? talk->Oikeudet() : nullptr;
  if (!oikeudet) return;
  // Drops the last four characters, so "abc.tul" gives "abc". The value is at least that long,
  // because it contains ".tul".
  const QString rekisteri = Value.left(Value.size() - 4);
  QString rivi;
  // A user with neither the right nor a community gets no owner choice: the group stays hidden and
  // the search goes on without a chosen school. Community 12 gives the line "K1=%B0% AND
  // K500^V1=12".
  if (!rekisteri.isEmpty() && oikeudet->KannanOikeusSallittu(rekisteri, 134))
    rivi = QStringLiteral("K1=%B0%");
  else if (oikeudet->YhteisoIdx() >= 1)
    rivi = QStringLiteral("K1=%B0% AND K500^V1=") + QString::number(oikeudet->YhteisoIdx());
  else
    return;

  const TPikaHakuOsumat koulut = HaeKoulut(rivi);
  // Emptied first, so that a second SetKanta does not list the schools twice. The empty row
  // numbered 0 stands for no chosen school.
  OmistajaCbo->Clear();
  OmistajaCbo->AddItem(QString(), 0);
  for (const TPikaHakuOsuma& k : koulut) OmistajaCbo->AddItem(k.Nimi, k.Numero);
  OmistajaGrp->SetCaption(PickCodeOmistajaCaption(FCaller));
  OmistajaGrp->SetVisible(true);
}

void TPickOne::SetHakuAakkostus(const QString& Value) {
  FHakuAakkostus = Value;
  FValLista->SetHakuAakkostus(Value);
}

// The list gets the line first, because its widest row then decides how far the dialog grows. With
// a FMaxWidth of 600 and an unscaled margin of 30, a widest row of 450 asks for 480 and one of 700
// is held to 600. A dialog already wider than its rows is not shrunk.
void TPickOne::SetHakuRivi(const QString& Value) {
  FHakuRivi = Value;
  FValLista->SetHakuRivi(Value);
  if (Width() >= FMaxWidth) return;
  const int leveys = FValLista->LeveinRivi() + ScaleByDpi(30);
  if (leveys <= FMaxWidth) {
    if (ClientWidth() < leveys) SetClientWidth(leveys);
  } else {
    SetClientWidth(FMaxWidth);
  }
}

// The list is given the address of the member FLista, so the caller's own list need not outlive
// the call. Null empties the list.
void TPickOne::SetLista(const TStrings* Value) {
  FLista.Clear();
  if (Value) FLista.Assign(*Value);
  FValLista->SetLista(&FLista);
}

// The filter, save mode and file owner settings are held by FValLista; the dialog keeps no copy
// that could differ.
QString TPickOne::ListaFilter() const { return FValLista->ListaFilter(); }
void TPickOne::SetListaFilter(const QString& Value) { FValLista->SetListaFilter(Value); }
bool TPickOne::UseListaFilter() const { return FValLista->UseListaFilter(); }
void TPickOne::SetUseListaFilter(bool Value) { FValLista->SetUseListaFilter(Value); }
bool TPickOne::UseFilter() const { return FValLista->UseFilter(); }
void TPickOne::SetUseFilter(bool Value) { FValLista->SetUseFilter(Value); }
bool TPickOne::SaveMode() const { return FValLista->SaveMode(); }
void TPickOne::SetSaveMode(bool Value) { FValLista->SetSaveMode(Value); }
QString TPickOne::FileOwner() const { return FValLista->FileOwner(); }
void TPickOne::SetFileOwner(const QString& Value) { FValLista->SetFileOwner(Value); }

// Set this before showing, since DoShow does the centring. Null returns the dialog to pmNone and
// leaves it uncentred.
void TPickOne::SetParentForm(TCustomForm* Value) {
  FParentForm = Value;
  SetPopupParent(Value);
  SetPopupMode(Value ? pmExplicit : pmNone);
}

void TPickOne::SetCustomInfo(const QString& Value) {
  FCustomInfo = Value;
  TekstiMemo->SetText(Value);
  TekstiPnl->SetVisible(!Value.isEmpty());
  if (Value.isEmpty()) {
    PohjaPnl->SetHeight(48);
    return;
  }
  // The small bitmap is there for its canvas, which measures a text row in the form's font. Three
  // rows of 13 pixels, unscaled, give h = 39, a text panel of 41 and a bottom panel of 91. The
  // buttons are anchored to the bottom, so the added height opens above them.
  TBitmap mittari(1, 1);
  mittari.Canvas()->Font()->Assign(*Font());
  const int h = TekstiMemo->Lines()->Count() * mittari.Canvas()->TextHeight(QStringLiteral("0"));
  TekstiPnl->SetHeight(h + ScaleByDpi(4) - ScaleByDpi(2));
  PohjaPnl->SetHeight(h + ScaleByDpi(4) + 48);
}

// Settings such as FPoisto, FChosenText and the parent form take effect here, so they must be in
// place before the dialog is shown.
void TPickOne::DoShow() {
  FResult = -1;
  FPickedRow = -1;
  FFileResult.clear();
  TNumListBox* lista = FValLista->ValLista();
  if (FPoisto) lista->SetColor(PickCodePoistoVari);
  // Deletion and saving in the editor let several rows be selected. In other cases the list keeps
  // the mode it was given, such as the one TLinkPicker::Pick sets.
  if (FPoisto || (SaveMode() && FCaller == PCEditori)) lista->SetMultiSelect(true);
  if (!FChosenText.isEmpty()) FValLista->SetChosenText(FChosenText);
  FValLista->SetFocusToRivi();
  KayttajanMaarittelemaBtn->SetHint(LocText(8933, QStringLiteral("Käyttäjän määrittelemä tieto")));
  if (FParentForm) CenterForm(this, FParentForm);
  TForm::DoShow();
}

// Decides whether the typed text or the list row gives the result. PCLista goes by the text, and
// PCKaikki by the row if there is a current one. Other callers use the row, except in save mode or
// PCEditori, where the text decides when no row is selected.
void TPickOne::OkClick(TObject*) {
  TNumListBox* lista = FValLista->ValLista();
  const bool saveMode = SaveMode();
  int32_t r = -1;
  if (FCaller == PCLista) {
    r = FValLista->AbsIndexByName();
  } else if (FCaller == PCKaikki) {
    r = lista->ItemIndex() >= 0 ? FValLista->AbsIndex() : FValLista->AbsIndexByName();
  } else if (!saveMode && FCaller != PCEditori) {
    r = FValLista->AbsIndex();
  } else if (!PickCodeRiviValittu(lista)) {
    r = FValLista->AbsIndexByName();
  } else {
    const int nyk = lista->ItemIndex();
    const QString nykTeksti = nyk >= 0 ? lista->Items()->Strings(nyk) : QString();
    // When saving, a name typed after a row was picked wins over the row. With "Luokka 7A"
    // selected and "Luokka 7B" typed, the result is looked up by "Luokka 7B" and the selection
    // moves there. A difference in case alone does not count.
    if (saveMode && AnsiCompareText(FValLista->ChosenText(), nykTeksti) != 0) {
      r = FValLista->AbsIndexByName();
      if (lista->MultiSelect()) lista->ClearSelection();
      lista->SelectItem(r);
    } else {
      r = FValLista->AbsIndex();
    }
  }
  FResult = r;
  // The text finds the first row of that text; the row picked in the list
  // tells apart rows of one text.
  FPickedRow = r;
  const int picked = lista->ItemIndex();
  // If rows 5 and 9 share a text and 9 is picked, a lookup by text can give r = 5 while FPickedRow
  // becomes 9. The text must match the picked row, or a row left selected would replace what was
  // typed.
  if (!saveMode && r != -1 && picked >= 0 && lista->Selected(picked) &&
      lista->Items()->Strings(picked).compare(FValLista->FileResult(), Qt::CaseInsensitive) == 0)
    FPickedRow = lista->GetNum(picked);

  // A name not in the list is fine when saving, so r may stay -1 here. Without save mode -1 means
  // nothing was found: the dialog beeps and stays open.
  if (saveMode) {
    FFileResult = FValLista->FileResult();
    if (FPoisto) {
      // Collected after the branches above, which may have moved the selection. Two selected rows
      // give 8 bytes.
      FResultBin.clear();
      for (int i = 0; i < lista->Count(); ++i)
        if (lista->Selected(i)) FResultBin += IntToRaw(lista->GetNum(i));
    }
  } else if (r == -1) {
    MessageBeep(0);
    return;
  } else {
    FResultString = FValLista->FileResult();
  }
  if (Modal())
    SetModalResult(mrOk);
  else
    Close();
}

// FResult needs no reset: it is -1 from DoShow or from an Ok that was refused.
void TPickOne::HylkaaClick(TObject*) {
  FResultString.clear();
  if (Modal())
    SetModalResult(mrCancel);
  else
    Close();
}

// The modal result is the same as for Hylkaa, so KayttajanMaar() is what tells this way out from a
// plain cancel. TLinkPicker::Pick reads it.
void TPickOne::KayttajanMaarittelemaBtnClick(TObject*) {
  FResult = -1;
  FResultString.clear();
  FKayttajanMaar = true;
  if (Modal())
    SetModalResult(mrCancel);
  else
    Close();
}

void TPickOne::FCheckClick(TObject*) {
  FValLista->ListCheck = FLuetTulCheck->Checked();
  FValLista->TulEditCheck = FTulEditCheck->Checked();
  // With PCLista the rows are given texts, so there is nothing to search. HaeHaku is virtual: in
  // TPickOneTuloste the ticked types are added as well.
  if (FCaller != PCLista) HaeHaku(FHakuRivi);
}

void TPickOne::OmistajaCboChange(TObject* Sender) {
  // Must come before the search, which uses the FHaluttuKoulu stored here.
  LueOmistaja();
  FCheckClick(Sender);
}

void TPickOne::HaeHaku(const QString& Line) { FValLista->HaeHaku(FHaluttuKoulu, Line); }

void TPickOne::HakuBtnClick(TObject*) {
  // The builder sits above the controls; the main screen installs it.
  TPickCodePalvelut* p = PickCodePalvelut();
  QString rivi;
  // Without an installed builder, or when it returns false, the list stays as it was.
  if (p && p->RakennaHakurivi(FKanta, rivi, this)) HaeRakennettuRivi(rivi);
}

// The parentheses keep an OR inside either part from reaching into the other: "K5=1 OR K5=2" with
// the original "K3=4" gives "(K5=1 OR K5=2) AND (K3=4)". The built line is not stored in
// FHakuRivi, so a later change of check box or owner searches with the old line again.
void TPickOne::HaeRakennettuRivi(const QString& Rivi) {
  QString l = Rivi;
  if (!FOrigHakuRivi.isEmpty())
    l = l.isEmpty() ? FOrigHakuRivi : QStringLiteral("(") + l + QStringLiteral(") AND (") + FOrigHakuRivi + QStringLiteral(")");
  LisaaArkistoEhto(1, l);
  FValLista->HaeHaku(FHaluttuKoulu, l);
}

// Keeps the right-hand check box in view; unscaled, the least width is 176 + 190 + 20 = 386.
// Setting the width may cause another resize, which then finds it wide enough and stops.
void TPickOne::FormResize(TObject*) {
  const int vahintaan = FLuetTulCheck->Left() + FLuetTulCheck->Width() + ScaleByDpi(20);
  if (ClientWidth() < vahintaan) SetClientWidth(vahintaan);
}

void TPickOne::FormMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint, bool& Handled) {
  TNumListBox* lista = FValLista->ValLista();
  const int korkeus = std::max(1, lista->ItemHeight());
  // The delta is treated as pixels: a notch of 120 with rows of 13 moves 9 rows, so top row 20
  // becomes 11. The lower bound on the height avoids a division by zero. Handled keeps the default
  // scrolling from moving the list again.
  lista->SetTopIndex(std::max(0, lista->TopIndex() - WheelDelta / korkeus));
  Handled = true;
}

void TPickOne::FormDestroy(TObject*) {
  if (FValLista) FValLista->Clear();
}

// Reads the list as it stands now, so selected rows are returned even after Hylkaa; check how the
// dialog ended first.
TPikaHakuOsumat TPickOne::FileResults() const {
  TPikaHakuOsumat out;
  TNumListBox* lista = FValLista->ValLista();
  for (int i = 0; i < lista->Count(); ++i)
    if (lista->Selected(i)) out.push_back({lista->GetNum(i), lista->Items()->Strings(i)});
  if (!out.empty()) return out;
  // With nothing selected, the first row with exactly the accepted text is returned. If no row has
  // it the result is empty, and FResult is not tried.
  if (!FResultString.isEmpty()) {
    for (int i = 0; i < lista->Count(); ++i)
      if (lista->Items()->Strings(i) == FResultString) {
        out.push_back({lista->GetNum(i), FResultString});
        break;
      }
    return out;
  }
  // The last resort is the number alone. A number no longer in the list is returned with an empty
  // text.
  if (FResult > 0) {
    const int i = lista->FindIndex(FResult);
    out.push_back({FResult, i >= 0 ? lista->Items()->Strings(i) : QString()});
  }
  return out;
}

// ---------------------------------------------------------------------------
// TPickOneTuloste

TPickOneTuloste::TPickOneTuloste(TComponent* AOwner) : TPickOne(AOwner) { LuoTyyppiLista(); }

TPickOneTuloste::~TPickOneTuloste() = default;

// Called after the base constructor, as MainPnl and the form's size must exist.
void TPickOneTuloste::LuoTyyppiLista() {
  Constraints().SetMinWidth(ScaleByDpi(200));

  TyyppiGrp = new TGroupBox(this);
  TyyppiGrp->SetName(QStringLiteral("TyyppiGrp"));
  TyyppiGrp->SetCaption(LocText(4798, QStringLiteral("Tulostetyypit:")));
  TyyppiGrp->SetBounds(0, ScaleByDpi(8), ScaleByDpi(150), ClientHeight());
  TyyppiGrp->SetVisible(false);
  TyyppiGrp->Margins().SetMargins(ScaleByDpi(1), ScaleByDpi(1), ScaleByDpi(1), ScaleByDpi(1));
  TyyppiGrp->SetAlignWithMargins(true);
  // MainPnl fills the form with alClient too, so the group stays hidden until SetHakuRivi moves
  // MainPnl to the left.
  TyyppiGrp->SetAlign(alClient);
  TyyppiGrp->SetParent(this);

  TyyppiLista = new TNumCheckListBox(this);
  TyyppiLista->SetName(QStringLiteral("TyyppiLista"));
  TyyppiLista->SetSorted(true);
  TyyppiLista->SetAlign(alClient);
  TyyppiLista->SetParent(TyyppiGrp);
  // The handler checks neither the button nor whether a tick changed: a mouse release on the list
  // runs the search again.
  TyyppiLista->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { SuodataTyypit(); };

  FTyyppiMenu = LisaaTyyppiValikko(TyyppiLista, [this] { SuodataTyypit(); });
}

// Replaces the base version, so the check box width is no limit here; the minimum set in
// LuoTyyppiLista is. Unscaled, a form of 600 holds MainPnl to 550 and the list to 534, which
// leaves 50 for the types.
void TPickOneTuloste::FormResize(TObject*) {
  if (MainPnl->Width() > Width() - ScaleByDpi(50)) MainPnl->SetWidth(Width() - ScaleByDpi(50));
  TValLista* v = ValLista();
  if (v && v->Width() > MainPnl->Width() - ScaleByDpi(16)) v->SetWidth(MainPnl->Width() - ScaleByDpi(16));
}

// For other callers the overrides below fall back to the plain dialog.
bool TPickOneTuloste::TulosteCaller() const {
  return Caller() == PCLuettelo || Caller() == PCEditori || Caller() == PCKaikki;
}

void TPickOneTuloste::SetKanta(const QString& Value) {
  TPickOne::SetKanta(Value);
  if (!TulosteCaller() || !TulTypeKaytossa()) return;
  FTyypit.Clear();
  TTulTyypit luetut;
  // If the types cannot be read, FTyypit stays empty and SetHakuRivi offers just the types it
  // finds in the hits.
  if (!luetut.LueTulType(false)) return;
  FTyypit.Lisaa(QStringLiteral("(") + LocText(6682, QStringLiteral("ei tyyppiä")) + QStringLiteral(")"), QString());
  for (const TTulType& t : luetut.Tyypit()) FTyypit.Lisaa(t.Nimi, t.Tunniste);
}

void TPickOneTuloste::SetHakuAakkostus(const QString& Value) {
  if (!TulosteCaller()) {
    TPickOne::SetHakuAakkostus(Value);
    return;
  }
  // K70 is the field SuodataTyypit compares with the type identifiers. HakuAakkostus() returns the
  // lengthened text, so passing that back in would add the ending twice.
  TPickOne::SetHakuAakkostus(Value + QStringLiteral("&\"@^@\"&K70"));
  // Must be the character SetHakuRivi splits HakuTulos by.
  ValLista()->SetMultiErotin(QStringLiteral("|"));
}

// The base call comes first, because the types are read from the search result. The type list is
// rebuilt on the first call and after the owner school has changed; otherwise it is left alone
// with the user's ticks.
void TPickOneTuloste::SetHakuRivi(const QString& Value) {
  TPickOne::SetHakuRivi(Value);
  TVuDerovuTalk* talk = SelkarTalk();
  if (!TulosteCaller() || !FHakuMuuttui || !talk || !talk->Tietokanta() ||
      !talk->Tietokanta()->FindRekByName(QStringLiteral("tultype")))
    return;
  // A result such as "A"|"B"| gives the types A and B: quotes are removed and empty pieces
  // skipped. The identifier also serves as the name.
  for (QString t : ValLista()->HakuTulos().split('|')) {
    t.remove('"');
    if (!t.isEmpty()) FTyypit.Lisaa(t, t);
  }
  TyyppiLista->Clear();
  for (int i = 0; i < FTyypit.Count(); ++i) TyyppiLista->AddItem(FTyypit[i].Nimi, i, FTyypit[i].Tunniste);
  if (!FValitutTyypit.isEmpty()) {
    // The packed form has its length in front, so a preset "AB" does not also tick "A".
    for (int i = 0; i < TyyppiLista->Count(); ++i)
      if (FValitutTyypit.contains(PackText16(TyyppiLista->GetStrTunniste(i)))) TyyppiLista->SetChecked(i, true);
    SuodataTyypit();
  }
  if (!FTyypit.Empty()) {
    // The form is widened just when the group appears, or it would grow on each rebuild.
    if (!TyyppiGrp->Visible()) {
      MainPnl->SetAlign(alLeft);
      SetClientWidth(ClientWidth() + ScaleByDpi(150));
      TyyppiGrp->SetVisible(true);
    }
    if (!FSplitter) {
      FSplitter = new TSplitter(this);
      FSplitter->SetName(QStringLiteral("TyyppiSplitter"));
      FSplitter->SetAlign(alLeft);
      FSplitter->SetWidth(ScaleByDpi(3));
      FSplitter->SetMinSize(ScaleByDpi(200));
      // Placed at the right edge of MainPnl before it gets its parent, so that left alignment puts
      // it after the panel and not before it.
      FSplitter->SetLeft(MainPnl->Left() + MainPnl->Width());
      FSplitter->SetParent(this);
    }
  } else {
    TyyppiGrp->SetVisible(false);
    MainPnl->SetAlign(alClient);
  }
  FHakuMuuttui = false;
}

QByteArray TPickOneTuloste::ValitutTyypit() const {
  QByteArray out;
  for (int i = 0; i < TyyppiLista->Count(); ++i)
    if (TyyppiLista->Checked(i)) out += PackText16(TyyppiLista->GetStrTunniste(i));
  return out;
}

void TPickOneTuloste::SuodataTyypit() {
  // Disabling the focused list sends the focus on: the user who ticked a
  // type with the mouse goes on with Space in the same list.
  const bool fokus = TyyppiLista->Focused();
  TyyppiLista->SetEnabled(false);
  QString ehto;
  // Ticks on A and B with the line "K1=%B0%" give K1=%B0% AND (K70="A" OR K70="B"). With no ticks
  // the line is used as it is, so all types are shown.
  for (int i = 0; i < TyyppiLista->Count(); ++i) {
    if (!TyyppiLista->Checked(i)) continue;
    if (!ehto.isEmpty()) ehto += QStringLiteral(" OR ");
    ehto += QStringLiteral("K70=\"") + TyyppiLista->GetStrTunniste(i) + QStringLiteral("\"");
  }
  QString rivi;
  if (ehto.isEmpty())
    rivi = HakuRivi();
  else if (!HakuRivi().isEmpty())
    rivi = HakuRivi() + QStringLiteral(" AND (") + ehto + QStringLiteral(")");
  else
    rivi = ehto;
  ValLista()->HaeHaku(FHaluttuKoulu, rivi);
  TyyppiLista->SetEnabled(true);
  if (fokus && TyyppiLista->CanFocus()) TyyppiLista->SetFocus();
}

// The given line is not used; SuodataTyypit starts from HakuRivi().
void TPickOneTuloste::HaeHaku(const QString&) { SuodataTyypit(); }

// ---------------------------------------------------------------------------
// TLinkPicker

TLinkPicker::TLinkPicker() {
  // The form has no owner, so the picker must free it: in the destructor, or through Release at
  // the end of Pick.
  FPickForm = new TPickOne(nullptr);
  FPickForm->ValLista()->ValLista()->SetMultiSelect(false);
}

TLinkPicker::~TLinkPicker() {
  if (FPickForm && !Application->Terminated()) delete FPickForm;
}

void TLinkPicker::SetCaller(TPickOneCaller Value) {
  if (FPickForm) FPickForm->SetCaller(Value);
}

void TLinkPicker::SetCustomInfo(const QString& Value) {
  if (FPickForm) FPickForm->SetCustomInfo(Value);
}

// Needs the public fields filled in beforehand. The results are copied out of the form before it
// is released, so they can be read for as long as the picker lives.
void TLinkPicker::Pick() {
  if (!FPickForm) return;
  TPickOne* f = FPickForm;
  if (!HakuRivi.isEmpty()) f->SetOrigHakuRivi(HakuRivi);
  TNumListBox* lista = f->ValLista()->ValLista();
  lista->SetMultiSelect(MultiSelection);
  f->SetCaption(Caption);
  // Must precede SetKanta, which skips the choice of owner school when the filter is on.
  f->SetUseFilter(f->Caller() != PCVakri);
  f->SetKanta(KantaNimi);
  // Replaces the caller set earlier, apart from PCVakri with a register that is not a .tul.
  if (WildcardMatch(f->Kanta(), QStringLiteral("*.tul")))
    f->SetCaller(PCEditori);
  else if (f->Caller() != PCVakri)
    f->SetCaller(PCKaikki);
  // SetCaller shows the boxes, so they are hidden after it. Their ticks stay and still steer the
  // list.
  f->FTulEditCheck->SetVisible(false);
  f->FLuetTulCheck->SetVisible(false);

  // PCVakri without a register runs no search and shows the rows already set up through
  // PickForm().
  if (!(f->Caller() == PCVakri && f->Kanta().isEmpty())) {
    f->SetHakuAakkostus(HakuAakk);
    const QString pohja = f->Kanta() == QLatin1String("kouluntiedot") || f->Kanta().contains('.')
                              ? QStringLiteral("K1=%B0%")
                              : QStringLiteral("#KNT#K1=%B0%");
    // For "kouluntiedot" and the line "K2=5" this gives "K1=%B0% AND (K2=5)".
    f->SetHakuRivi(HakuRivi.isEmpty() ? pohja : pohja + QStringLiteral(" AND (") + HakuRivi + QStringLiteral(")"));
    lista->SetTopIndex(ListPosition);
  }

  f->ShowModal();

  // Zero counts as no choice too, so PickIndex() is either a positive number or -1.
  if (f->Result() <= 0) {
    if (f->KayttajanMaar()) FKayttajanMaarittelema = true;
    FPickIndex = -1;
    FPickText.clear();
    FPickSelection.clear();
  } else {
    FPickIndex = f->Result();
    FPickText = f->ValLista()->ChosenText();
    FPickSelection.clear();
    if (!MultiSelection) {
      FPickSelection = SmallIntToRaw(1) + PackLen16(IntToVarRaw(FPickIndex));
    } else {
      int32_t lkm = 0;
      for (int i = 0; i < lista->Count(); ++i) {
        if (!lista->Selected(i)) continue;
        FPickSelection += PackLen16(IntToVarRaw(lista->GetNum(i)));
        ++lkm;
      }
      // The count goes in front of the packed numbers. A single row in a multiselection leaves
      // this empty; the caller then has PickIndex().
      FPickSelection = lkm < 2 ? QByteArray() : SmallIntToRaw(lkm) + FPickSelection;
    }
  }
  ListPosition = lista->TopIndex();
  // Cleared so that the destructor does not delete a form that Release already frees.
  FPickForm = nullptr;
  f->Release();
}
