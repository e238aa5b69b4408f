// The filter strip of the base-data list panels: show and hide patterns on
// one column of the grid, and the grid's registry-search state as a label
// that starts the search.
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/OptionReq.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/basedata/VakriPerustietoLista.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"

namespace {

constexpr int PsIkoniInfo = 32516;

// Places a caption above the field that starts at Left. The caption is set before the bounds,
// because the width passed on is the one the label has sized itself to.
void PsNimiLabel(TLabel* L, TWinControl* Parent, const QString& Teksti, int Left) {
  L->SetParent(Parent);
  L->SetAutoSize(true);
  L->SetCaption(Teksti);
  L->SetBounds(Left, 3, L->Width(), 21);
  L->SetAnchors(TAnchors{akTop, akRight});
}

}  // namespace

// Can be called again at any time: the controls are built on the first call only, and later calls
// just refresh the column list and the search label. The right-hand controls are laid out from the
// right edge towards the left. With a panel 600 wide, the button starts at 554, the hide field at
// 441, the show field at 327 and the combo at 153.
void TCustomPerusTietoEdit::CreateFilterPanel() {
  if (FFilterPanel) {
    TaytaSarakeCombo();
    PaivitaHakuLabel();
    return;
  }
  FFilterPanel = new TPanel(this);
  FFilterPanel->SetParent(this);
  FFilterPanel->SetHeight(42);
  FFilterPanel->SetAlign(alTop);
  FFilterPanel->SetBevelOuter(bvNone);
  FFilterPanel->SetBevelInner(bvNone);
  FFilterPanel->SetCaption(QString());
  FFilterPanel->SetVisible(FShowFilter);
  const int w = FFilterPanel->Width();

  FSelkarHakuLbl = new TLabel(this);
  FSelkarHakuLbl->SetParent(FFilterPanel);
  FSelkarHakuLbl->SetAutoSize(true);
  FSelkarHakuLbl->SetBounds(5, 22, FSelkarHakuLbl->Width(), 21);
  FSelkarHakuLbl->Font()->SetName(QStringLiteral("Arial"));
  FSelkarHakuLbl->Font()->SetColor(clBlue);
  FSelkarHakuLbl->Font()->SetStyle(TFontStyles{fsUnderline});
  FSelkarHakuLbl->SetAnchors(TAnchors{akLeft, akBottom});
  FSelkarHakuLbl->SetCursor(crHandPoint);
  FSelkarHakuLbl->OnClick = [this](TObject* S) { HakuLabelClick(S); };

  // Each new control goes first in the tab order: combo, show, hide, Ok.
  FSuorotaFilter = new TButton(this);
  FSuorotaFilter->SetParent(FFilterPanel);
  FSuorotaFilter->SetBounds(w - 43 - 3, 16, 43, 23);
  FSuorotaFilter->SetCaption(LocText(10, QStringLiteral("Ok")));
  FSuorotaFilter->SetAnchors(TAnchors{akTop, akRight});
  FSuorotaFilter->OnClick = [this](TObject* S) { SuoritaFiltteri(S); };
  FSuorotaFilter->SetTabOrder(0);
  int x = w - (43 + 6);

  // Builds one pattern field with its caption and moves x left past it, so the order of the calls
  // decides the order on screen. Both leaving the field and pressing Enter in it apply the filter.
  auto teksti = [this, &x](TEdit*& Edit, TLabel*& Lbl, const QString& Otsikko) {
    Edit = new TEdit(this);
    Edit->SetParent(FFilterPanel);
    Edit->SetBounds(x - 110, 17, 110, 21);
    Edit->SetText(QString());
    Edit->SetAnchors(TAnchors{akTop, akRight});
    Edit->OnExit = [this](TObject* S) { SuoritaFiltteri(S); };
    Edit->OnKeyPress = [this](TObject* S, QChar& K) { FiltteriKeyPress(S, K); };
    Edit->SetTabOrder(0);
    Lbl = new TLabel(this);
    PsNimiLabel(Lbl, FFilterPanel, Otsikko, x - 110);
    x -= 110 + 4;
  };
  teksti(FPiilotaTxt, FPiilotaLbl, LocText(3352, QStringLiteral("Piilota")));
  teksti(FNaytaTxt, FNaytaLbl, LocText(18, QStringLiteral("Näytä")));

  FSarakeCombo = new TComboBox(this);
  FSarakeCombo->SetParent(FFilterPanel);
  FSarakeCombo->SetStyle(csDropDownList);
  FSarakeCombo->SetBounds(x - 170, 17, 170, 21);
  FSarakeCombo->SetAnchors(TAnchors{akTop, akRight});
  FSarakeCombo->OnChange = [this](TObject* S) { SarakeComboChange(S); };
  FSarakeCombo->SetTabOrder(0);
  FSarakeLbl = new TLabel(this);
  PsNimiLabel(FSarakeLbl, FFilterPanel, LocText(3346, QStringLiteral("Rajaava sarake")), x - 170);

  TaytaSarakeCombo();
  PaivitaHakuLabel();
}

// Refills the combo from the grid's columns, leaving out those marked NoFilter, and keeps the
// earlier choice if a column with the same caption is still there.
void TCustomPerusTietoEdit::TaytaSarakeCombo() {
  if (!FSarakeCombo) return;
  const QString vanha = FSarakeCombo->Text();
  FSarakeCombo->Items()->Clear();
  int valittu = -1;
  for (int i = 0; FListaCtrl && i < FListaCtrl->SarakeCount(); ++i) {
    TRyhSarake* s = FListaCtrl->Sarake(i);
    if (!s || s->NoFilter()) continue;
    FSarakeCombo->Items()->Add(s->Caption());
    if (s->Caption() == vanha) valittu = FSarakeCombo->Items()->Count() - 1;
  }
  // The patterns were typed for a column that is gone, so they are emptied before the first column
  // is taken instead. With no columns to offer, index 0 fails the test below and nothing is
  // selected.
  if (valittu < 0) {
    FNaytaTxt->SetText(QString());
    FPiilotaTxt->SetText(QString());
    valittu = 0;
  }
  if (valittu < FSarakeCombo->Items()->Count()) FSarakeCombo->SetItemIndex(valittu);
  FSarakeCombo->SetDropDownCount(std::max(1, FSarakeCombo->Items()->Count()));
  SarakeComboChange(nullptr);
}

void TCustomPerusTietoEdit::SarakeComboChange(TObject*) {
  if (!FSarakeCombo) return;
  // The same column again keeps the typed patterns. This lets TaytaSarakeCombo call here after
  // each refill without wiping a filter in use.
  if (FFilterSarake && FFilterSarake->Caption() == FSarakeCombo->Text()) return;
  const bool on = FSarakeCombo->ItemIndex() >= 0;
  for (TControl* c : std::vector<TControl*>{FNaytaTxt, FPiilotaTxt, FNaytaLbl, FPiilotaLbl, FSuorotaFilter})
    c->SetEnabled(on);
  FNaytaTxt->SetText(QString());
  FPiilotaTxt->SetText(QString());
  SuoritaFiltteri(nullptr);
}

// Fixes the column to filter by and, once FSarakeInitDone is set, refreshes the list. The matching
// itself is in SuodataLista, which reads FFilterSarake and the two text fields.
void TCustomPerusTietoEdit::SuoritaFiltteri(TObject*) {
  if (FNaytaTxt && FNaytaTxt->Color() != clWhite) FNaytaTxt->SetColor(clWhite);
  // Stays null when no column has the combo's caption, and SuodataLista then leaves its list
  // untouched.
  FFilterSarake = nullptr;
  for (int i = 0; FSarakeCombo && FListaCtrl && i < FListaCtrl->SarakeCount(); ++i)
    if (TRyhSarake* s = FListaCtrl->Sarake(i); s && s->Caption() == FSarakeCombo->Text()) {
      FFilterSarake = s;
      break;
    }
  if (FSarakeInitDone) {
    Paivita();
    // An object the filter took out of the list leaves the edit strip,
    // which follows the list's selection (asking first for its edits).
    if (FValittuOlio && FListaCtrl && FListaCtrl->ValitutOliot()->IndexOf(static_cast<TObject*>(FValittuOlio.get())) < 0)
      SetTiedot(true, true);
    if (OnAfterFilter) OnAfterFilter(this);
  }
}

void TCustomPerusTietoEdit::FiltteriKeyPress(TObject* Sender, QChar& Key) {
  if (Key != QChar(13)) return;
  // Clearing the key marks Enter as handled, so the edit control does not process it further.
  Key = QChar(0);
  SuoritaFiltteri(Sender);
}

// Reduces the given list in place to the objects whose text or number in the filter column passes
// the show and hide patterns.
void TCustomPerusTietoEdit::SuodataLista(TSafeTList* Oliot) {
  if (!Oliot || !FFilterSarake || !FNaytaTxt || !FPiilotaTxt) return;
  std::unique_ptr<TSafeStringList> nayta;
  std::unique_ptr<TSafeStringList> piilota;
  ParseSearchPatterns(FNaytaTxt->Text(), nayta, true);
  ParseSearchPatterns(FPiilotaTxt->Text(), piilota, true);
  // Kept in order; one pass instead of deleting row by row.
  std::vector<void*> jaavat;
  jaavat.reserve(static_cast<size_t>(Oliot->Count()));
  for (int i = 0; i < Oliot->Count(); ++i) {
    void* p = Oliot->Items(i);
    auto* o = static_cast<TObject*>(p);
    const QString teksti = FFilterSarake->FilterText(o);
    double luku = 0;
    // The number counts only when the column's numeric text can be read as one. Otherwise luku
    // stays 0 and onLuku tells the matcher to ignore it.
    const bool onLuku = TryStrToFloatOrMurto(FFilterSarake->NumText(o), luku);
    if (MatchesPatternLists(nayta.get(), piilota.get(), onLuku, luku, teksti)) jaavat.push_back(p);
  }
  // Nothing dropped out, so the list is not rewritten. If 3 of 5 objects remain, it is emptied and
  // the same 3 pointers are added back.
  if (static_cast<int>(jaavat.size()) == Oliot->Count()) return;
  Oliot->Clear();
  for (void* p : jaavat) Oliot->Add(p);
}

void TCustomPerusTietoEdit::ShowHideFilterPanel(bool Nakyvissa) {
  if (!FFilterPanel) return;
  // The strip cannot be hidden while a pattern or a registry search is set, since the user would
  // then have a limited list with no sign of the reason.
  if (!Nakyvissa && !CanHideFilterPanel()) return;
  FFilterPanel->SetVisible(Nakyvissa);
  // Without a column SuodataLista filters nothing, until SuoritaFiltteri looks the column up again
  // from the combo.
  FFilterSarake = nullptr;
  Paivita();
}

bool TCustomPerusTietoEdit::CanHideFilterPanel() const {
  if (!FListaCtrl) return true;
  const bool tekstit = (FNaytaTxt && !FNaytaTxt->Text().isEmpty()) || (FPiilotaTxt && !FPiilotaTxt->Text().isEmpty());
  return !tekstit && FListaCtrl->SelkarHaku().isEmpty();
}

bool TCustomPerusTietoEdit::FilterPanelVisible() const { return FFilterPanel && FFilterPanel->Visible(); }

// Prepares a filter on the column whose header menu was opened: it selects the column, empties the
// patterns and moves to the show field. FFilterSarake still holds the former column until
// SuoritaFiltteri runs.
void TCustomPerusTietoEdit::StartFilter() {
  if (!FFilterPanel || !FSarakeCombo || !FListaCtrl) return;
  TRyhSarake* s = FListaCtrl->HeaderPopupSarake();
  const int kohta = s && !s->NoFilter() ? FSarakeCombo->Items()->IndexOf(s->Caption()) : -1;
  if (kohta < 0) {
    ShowOptionMessage(LocText(8856, QStringLiteral("Tämän sarakkeen mukaan ei voi rajata tietoja.")),
                      LocText(8857, QStringLiteral("Tietojen rajaus")), nullptr, 0, false, PsIkoniInfo,
                      Screen->ActiveForm());
    return;
  }
  // Chosen without its change event: the list changes only when applied.
  const TNotifyEvent muutos = FSarakeCombo->OnChange;
  FSarakeCombo->OnChange = nullptr;
  FSarakeCombo->SetItemIndex(kohta);
  FSarakeCombo->OnChange = muutos;
  for (TControl* c : std::vector<TControl*>{FNaytaTxt, FPiilotaTxt, FNaytaLbl, FPiilotaLbl, FSuorotaFilter})
    c->SetEnabled(true);
  FNaytaTxt->SetText(QString());
  FPiilotaTxt->SetText(QString());
  if (FNaytaTxt->CanFocus()) FNaytaTxt->SetFocus();
  // The colour comes after the focus change. Leaving the hide field runs SuoritaFiltteri, which
  // turns this field white again.
  FNaytaTxt->SetColor(clYellow);
}

// Shows the search state in the room left of the column caption. The full text is set first and
// then measured, and if it does not fit, the shortened text is shown and the full one becomes the
// hint.
void TCustomPerusTietoEdit::PaivitaHakuLabel() {
  if (!FSelkarHakuLbl || !FListaCtrl) return;
  AsetaHakuLabel(FSelkarHakuLbl, FListaCtrl->SelkarHakuAsText(), FListaCtrl->SelkarHakuTarkenne(),
                 FListaCtrl->SelkarHakuEnabled());
  const QString teksti = FSelkarHakuLbl->Caption();
  FSelkarHakuLbl->SetShowHint(false);
  if (FSelkarHakuLbl->Visible() && !teksti.isEmpty() && FSarakeLbl) {
    // With the search label at 5 and the column caption at 153, the text may take 147 pixels.
    const int tila = FSarakeLbl->Left() - FSelkarHakuLbl->Left() - 1;
    TBitmap mitta;
    // The text is measured on a separate bitmap, which needs the label's own font for the width to
    // be right.
    mitta.Canvas()->Font()->Assign(*FSelkarHakuLbl->Font());
    const QString lyhyt = EllipsisText(mitta.Canvas(), teksti, tila, true, 1);
    if (lyhyt != teksti) {
      FSelkarHakuLbl->SetCaption(lyhyt);
      FSelkarHakuLbl->SetHint(teksti);
      FSelkarHakuLbl->SetShowHint(true);
    }
  }
  if (OnAfterFilter) OnAfterFilter(this);
}

void TCustomPerusTietoEdit::HakuLabelClick(TObject*) {
  if (FListaCtrl) FListaCtrl->HaeZuzoderuzid();
}
