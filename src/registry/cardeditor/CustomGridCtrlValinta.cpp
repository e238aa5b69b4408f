// Selection, highlight, mouse, wheel, keys, popup menus, header clicks,
// column sizing, hints, copying and the text search of the grid.
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "controls/kysyrivi.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/Threads.h"
#include "registry/cardeditor/CustomGridCtrl.h"

namespace customgridctrl {

namespace {

TObject* ValRivi(const TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

// A cell of the copied table: a TAB or a line break would split it.
QString KopioSolu(QString S) {
  // Each separator becomes one blank, so the length stays the same: a CR LF pair inside a cell
  // turns into two blanks.
  for (QChar& c : S)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return S;
}

const int HintLeveys = 800;

// The common search "*word*": the word (lower case) when the mask is of
// that form, else nothing.
std::optional<QString> SanaHaku(const QString& Maski) {
  // The length test keeps a lone "*" out, where one character would count as both ends. "**"
  // passes and gives an empty word, which SisaltaaPienina finds in every text.
  if (Maski.size() < 2 || !Maski.startsWith(QLatin1Char('*')) || !Maski.endsWith(QLatin1Char('*'))) return {};
  const QString sana = Maski.mid(1, Maski.size() - 2);
  // A wildcard inside, as in "*a*b*", cannot be searched as plain text, so EtsiNext falls back to
  // WildcardMatch.
  if (sana.contains(QLatin1Char('*')) || sana.contains(QLatin1Char('?'))) return {};
  QString pienet = sana;
  // Lowered one character at a time, because SisaltaaPienina compares that way; both sides must
  // use the same conversion.
  for (QChar& c : pienet) c = c.toLower();
  return pienet;
}

// The text holds the lower-case word, letters compared in lower case; as
// the wildcard match does for "*word*", without copying the text.
bool SisaltaaPienina(const QString& Teksti, const QString& Sana) {
  const qsizetype n = Teksti.size(), m = Sana.size();
  if (m == 0) return true;
  // A word longer than the text never enters the loop and gives false. For "Talo" and "al", i = 0
  // fails on the first letter and i = 1 matches both.
  for (qsizetype i = 0; i + m <= n; ++i) {
    qsizetype j = 0;
    while (j < m && Teksti[i + j].toLower() == Sana[j]) ++j;
    if (j == m) return true;
  }
  return false;
}

}  // namespace

// ---- selection

TObject* TCustomGridCtrl::SelectedOlio() const {
  // The last entry counts as the selected row. Ctrl-clicks insert at the front, so they leave it
  // unchanged unless the list was empty.
  return FValitutOliot->Count() > 0 ? static_cast<TObject*>(FValitutOliot->Last()) : nullptr;
}

// Runs the same rules as a click without modifiers, so this is not a plain setter: depending on
// the mode, passing a row that is already selected can unselect it, and null clears only when
// FUnSelectEnabled is set.
void TCustomGridCtrl::SetSelectedOlio(TObject* Value) {
  ValitseOlio(Value, {});
  PaintRivit();
}

// The order of FValitutOliot carries meaning: the first entry is the anchor of an extended range
// and the last is SelectedOlio. The caller repaints; this method only changes the list and raises
// OnSelect, which happens even when nothing changed.
void TCustomGridCtrl::ValitseOlio(TObject* Olio, TShiftState Shift) {
  TSafeTList* v = FValitutOliot.get();
  auto lisaa = [v](TObject* o) {
    if (o && v->IndexOf(o) < 0) v->Add(o);
  };
  if (!Olio) {
    if (FUnSelectEnabled) v->Clear();
  } else if (Shift.Contains(ssShift) && FMultiSelect) {
    if (FExtendedSelect && v->Count() == 0) {
      lisaa(Olio);
    } else {
      TObject* ankkuri;
      bool lisays = true;
      if (FExtendedSelect) {
        // The anchor is read before the list is cleared and goes back in first, so it survives
        // repeated Shift-clicks. With row 2 selected, Shift on 5 gives 2, 3, 4, 5, and Shift on 1
        // then gives 2, 1.
        ankkuri = ValRivi(v, 0);
      } else {
        // MouseDown has already stored the new row in FMouseDownOlio, so the previous click's row
        // in FEdMouseDownOlio comes first. During a drag that one is null, and the row where the
        // button went down is the anchor.
        ankkuri = FEdMouseDownOlio ? FEdMouseDownOlio : FMouseDownOlio;
        // The remembered row may have left the grid since; then the clicked row is its own anchor
        // and the range step is skipped.
        if (!ankkuri || FOliot->IndexOf(ankkuri) < 0) ankkuri = Olio;
        // The anchor's state decides the direction: from a selected anchor the range is selected,
        // from an unselected one it is unselected.
        lisays = v->IndexOf(ankkuri) >= 0;
      }
      bool jatka = true;
      if (FExtendedSelect) {
        // After a Ctrl-click FCtrlPressed is still set, so the new range is added to the rows
        // already chosen instead of replacing them.
        if (!FCtrlPressed) v->Clear();
        lisaa(ankkuri);
      } else if (ankkuri == Olio) {
        jatka = false;
      }
      const int a = FOliot->IndexOf(ankkuri);
      const int b = FOliot->IndexOf(Olio);
      // IndexOf gives -1 for a row that is not in the grid; walking from or to it would leave the
      // list.
      if (jatka && a >= 0 && b >= 0) {
        const int askel = b >= a ? 1 : -1;
        // The end test comes after the work, so both ends are included in either direction: from 5
        // to 3 it visits 5, 4 and 3.
        for (int i = a;; i += askel) {
          TObject* o = ValRivi(FOliot.get(), i);
          if (lisays)
            lisaa(o);
          else
            v->Remove(o);
          if (i == b) break;
        }
      }
    }
  } else if (Shift.Contains(ssCtrl) && FMultiSelect) {
    if (v->IndexOf(Olio) >= 0) {
      // Without FUnSelectEnabled the last remaining row cannot be removed, so Ctrl-clicks never
      // empty the selection.
      if (FUnSelectEnabled || v->Count() > 1) v->Remove(Olio);
    } else {
      // Inserted at the front, which makes this row the anchor for the next Shift-click in
      // extended mode.
      v->Insert(0, Olio);
    }
  } else if (FExtendedSelect) {
    // Must be read before the clear. With FUnSelectEnabled, clicking one row of a selected group
    // empties the whole selection rather than keeping that row.
    const bool oli = v->IndexOf(Olio) >= 0;
    v->Clear();
    if (!FUnSelectEnabled || !oli) lisaa(Olio);
  } else {
    // Outside extended mode a plain click toggles this row and leaves the other selected rows
    // alone.
    if (v->IndexOf(Olio) >= 0)
      v->Remove(Olio);
    else
      v->Insert(0, Olio);
  }
  if (OnSelect) OnSelect(this);
}

// Takes the rows over in grid order and drops those the grid does not hold. Value must not be
// FValitutOliot itself, as that is cleared before Value is read. Raises no events; AsetaValinta
// does that.
void TCustomGridCtrl::SetValitutOliot(const TSafeTList* Value) {
  FValitutOliot->Clear();
  if (Value && Value->Count() > 0) {
    // The set keeps this to one pass over each list, instead of searching Value once for every
    // grid row.
    QSet<void*> joukko;
    joukko.reserve(Value->Count());
    for (int i = 0; i < Value->Count(); ++i) joukko.insert(Value->Items(i));
    for (int i = 0; i < FOliot->Count(); ++i)
      if (joukko.contains(FOliot->Items(i))) FValitutOliot->Add(FOliot->Items(i));
  }
  PaintRivit();
}

void TCustomGridCtrl::AsetaValinta(const TSafeTList* Lista) {
  SetValitutOliot(Lista);
  if (OnClick) OnClick(this);
  // The sender is null here, while ValitseOlio passes the grid, so OnSelect handlers must cope
  // with both.
  if (OnSelect) OnSelect(nullptr);
}

void TCustomGridCtrl::ValitseKaikki() {
  if (FMultiSelect) AsetaValinta(FOliot.get());
}

// A null list empties the selection whatever FUnSelectEnabled says.
void TCustomGridCtrl::PoistaValinnat() { AsetaValinta(nullptr); }

void TCustomGridCtrl::ValitseKaanteinen() {
  if (!FMultiSelect) return;
  // A local list is enough, since SetValitutOliot copies the entries before this method returns.
  TSafeTList kaanteinen;
  QSet<void*> valitut;
  for (int i = 0; i < FValitutOliot->Count(); ++i) valitut.insert(FValitutOliot->Items(i));
  for (int i = 0; i < FOliot->Count(); ++i)
    if (!valitut.contains(FOliot->Items(i))) kaanteinen.Add(FOliot->Items(i));
  AsetaValinta(&kaanteinen);
}

// The caller owns the returned list. It is a snapshot: later selection changes do not reach it,
// but its entries are the grid's own row pointers.
std::unique_ptr<TSafeTList> TCustomGridCtrl::GetEditoitavat() const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FValitutOliot->Count(); ++i) l->Add(FValitutOliot->Items(i));
  return l;
}

void TCustomGridCtrl::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  // Deleting from the front keeps the last entry, so SelectedOlio stays the same. OnSelect is not
  // raised.
  if (!Value) {
    while (FValitutOliot->Count() > 1) FValitutOliot->Delete(0);
    PaintRivit();
  }
}

void TCustomGridCtrl::SetKorostettuRivi(int Value) {
  // The old index is saved before it is overwritten, so PaintKorostus runs with both the previous
  // and the new row known. The value is stored unchecked; KorostettuOlio does the range check.
  FEdKorostettuRivi = FKorostettuRivi;
  FKorostettuRivi = Value;
  PaintKorostus();
}

TObject* TCustomGridCtrl::KorostettuOlio() {
  const int r = FKorostettuRivi;
  if (r < 0 || r >= FOliot->Count()) {
    // The rows may have become fewer since the index was set. The stale index is dropped here
    // without any repaint.
    if (r >= 0) FKorostettuRivi = -1;
    return nullptr;
  }
  return ValRivi(FOliot.get(), r);
}

// The argument is ignored; the call only repaints the highlighted row.
void TCustomGridCtrl::SetKorostettuSarake(TObject*) {
  if (FKorostettuRivi >= 0) PaintYksiRivi(FKorostettuRivi);
}

// ---- scrolling

void TCustomGridCtrl::UpdateScroll(TCustomSarake* Sar) {
  if (!Sar || !FScroll) return;
  if (Sar == FFreezeSarake) {
    FScroll->SetValue(0);
    return;
  }
  int vasen = Sar->Left();
  if (vasen < 0) {
    // Under the frozen column: the scroll value that shows it next to it.
    int edelliset = 0;
    // With a frozen column of 50 first and two columns of 100 after it, the last one has 150
    // before it. 150 - 50 = 100, and at scroll value 100 it starts at 50, right beside the frozen
    // one.
    for (int i = 0; i < SarakeCount() && Sarake(i) != Sar; ++i) edelliset += Sarake(i)->Width();
    vasen = edelliset - (FFreezeSarake ? FFreezeSarake->Width() : 0);
  }
  const int arvo = FScroll->Value();
  if (arvo > vasen)
    FScroll->SetValue(vasen);
  else if (vasen + Sar->Width() > arvo + FScroll->Width())
    FScroll->SetValue(vasen + Sar->Width() - Width());
}

void TCustomGridCtrl::UpdateScroll(int Rivi) {
  if (!FHissi) return;
  const int eka = FHissi->Value();
  // FRiviLkm is 0 before the layout is done; one row is the least page that keeps the sums below
  // meaningful.
  const int sivu = std::max(1, FRiviLkm);
  // Scrolls no further than needed. With first row 10 and a page of 5, row 12 changes nothing, row
  // 8 becomes the first row, and row 15 gives 15 - 5 + 1 = 11, so it ends up last.
  if (Rivi < eka)
    FHissi->SetValue(Rivi);
  else if (Rivi >= eka + sivu)
    FHissi->SetValue(Rivi - sivu + 1);
}

void TCustomGridCtrl::UpdateScrollByValitutOliot() {
  // No visible rows yet means the layout has not been done. Sorting has to come before the IndexOf
  // below, because it settles the row positions.
  if (FRiviLkm == 0) {
    if (!FSortDone) Sort();
    LaskeRivit();
    LayoutSarakkeet();
  }
  if (FValitutOliot->Count() == 0) return;
  const int r = FOliot->IndexOf(FValitutOliot->Items(0));
  if (r >= 0) UpdateScroll(r);
}

// ---- mouse

bool TCustomGridCtrl::AloitaMuokkaus(TCustomSarake* Sarake, TObject* Olio, int X) {
  const int rivi = FOliot->IndexOf(Olio);
  // Y is set to the middle of a row, so in practice only the horizontal position decides whether a
  // box was hit.
  const TPoint p(X, FRiviKork / 2);
  auto sisalla = [&p](TRect r) {
    r.Right += 1;
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
  };
  if (auto* rasti = dynamic_cast<TCustomRastiSarake*>(Sarake)) {
    // A value of -1 makes the cell refuse the click even inside the box area; the column then only
    // gets its focus event.
    if (rasti->IntValue(Olio) != -1 && sisalla(rasti->LaskeRastiBox(FRiviKork))) {
      StartEdit(Sarake, rivi);
      return true;
    }
    if (Sarake->OnSarakeFocused) Sarake->OnSarakeFocused(Sarake);
    return false;
  }
  if (auto* oikeus = dynamic_cast<TCustomOikeusSarake*>(Sarake)) {
    if (sisalla(oikeus->LaskeOikeusBox(FRiviKork))) {
      StartEdit(Sarake, rivi);
      return true;
    }
    return false;
  }
  if (auto* memo = dynamic_cast<TCustomMemoSarake*>(Sarake)) {
    const TRect b = memo->PencilBox();
    if (X >= b.Left && X <= b.Right) {
      StartEdit(Sarake, rivi);
      return true;
    }
    if (Sarake->OnSarakeFocused) Sarake->OnSarakeFocused(Sarake);
    return false;
  }
  // Other columns start editing at any X. On a row already selected the click ends there, so it is
  // not toggled off; on an unselected row the false result lets MouseDown select it too. The state
  // is taken before StartEdit, so the answer reflects the moment of the click.
  const bool valittu = FValitutOliot->IndexOf(Olio) >= 0;
  StartEdit(Sarake, rivi);
  return valittu;
}

void TCustomGridCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FMouseDownOlio = nullptr;
  // Cleared at the start and tested at the end: code run in between sets it when the release will
  // not arrive by itself.
  FDoMouseUp = false;
  // Done before the row and column are looked up, so that they reflect whatever the commit
  // changes.
  CommitEdit();
  if (CanFocus() && !Focused()) SetFocus();
  TCustomSarake* sarake = SarakeAt(X + FScrollPlus);
  TObject* olio = OlioAt(Y);
  SetKorostettuRivi(olio ? FOliot->IndexOf(olio) : -1);
  FMouseDownPos = TPoint(X + FScrollPlus, Y + FHissiPlus);
  FMouseDownOlio = olio;
  FMouseDownSarake = sarake;
  // Shift alone leaves the flag as it was. Ctrl-click followed by Shift-click therefore still
  // counts as Ctrl, which lets ValitseOlio extend the selection without clearing it.
  if (Shift.Contains(ssCtrl))
    FCtrlPressed = true;
  else if (!Shift.Contains(ssShift))
    FCtrlPressed = false;
  if (!olio) return;
  if (Button == mbRight) {
    PaintYksiRivi(FKorostettuRivi);
    SarakeRightClick(sarake, olio, X, Y);
  } else if (sarake) {
    bool loppu = false;
    if (sarake->AllowEdit() && sarake->OlioEditable(olio)) {
      loppu = AloitaMuokkaus(sarake, olio, X + FScrollPlus);
    } else if (sarake->OnSarakeFocused) {
      sarake->OnSarakeFocused(sarake);
    }
    if (!loppu) {
      if (sarake->AllowSelect()) {
        if (FMultiSelect && !FDragEnabled) {
          ValitseOlio(olio, Shift);
          // Only a press without modifiers starts selecting by dragging; MouseUp ends it.
          if (!Shift.Contains(ssShift) && !Shift.Contains(ssCtrl)) FMousePaint = true;
          PaintRivit();
        } else {
          // Clicking the selected row passes null, which clears the selection only if
          // FUnSelectEnabled allows it.
          SetSelectedOlio(olio == SelectedOlio() ? nullptr : olio);
        }
      } else {
        SarakeClick(sarake, olio, X, Y);
      }
    }
  }
  // A question consumed the real mouse-up.
  if (FDoMouseUp) MouseUp(Button, Shift, X, Y);
}

void TCustomGridCtrl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int x = X + FScrollPlus;
  FMousePos = TPoint(x, Y + FHissiPlus);
  TCustomSarake* sarake = SarakeAt(x);
  TObject* olio = OlioAt(Y);
  if (FMousePaint) {
    // While dragging above the rows, each mouse move scrolls up one row and the new top row
    // becomes the target.
    if (Y < FPiirtoRect.Top) {
      FHissi->SetValue(FHissi->Value() - 1);
      FHissiPlus = FHissi->Value();
      olio = FHissiPlus < FOliot->Count() ? ValRivi(FOliot.get(), FHissiPlus) : nullptr;
    } else if (!olio) {
      const int ennen = FHissi->Value();
      FHissi->SetValue(ennen + 1);
      // An unchanged value means the scrollbar is at its end, so there is nothing more to select
      // below.
      if (FHissi->Value() == ennen) {
        FMouseMovePos = TPoint(x, Y);
        return;
      }
      FHissiPlus = FHissi->Value();
      // The page may be only partly filled: first row 10, page 5 and 13 rows give min(13, 15) - 1
      // = 12.
      const int viimeinen = std::min(FOliot->Count(), FHissiPlus + FRiviLkm) - 1;
      olio = viimeinen >= 0 ? ValRivi(FOliot.get(), viimeinen) : nullptr;
    }
    TShiftState napit = Shift;
    // Shift and Alt are dropped before the comparison, so only the left button, with or without
    // Ctrl, goes on selecting. If the button is no longer down, nothing is selected.
    napit -= TShiftState{ssShift, ssAlt};
    const bool nappi = napit == TShiftState{ssLeft} || napit == TShiftState{ssLeft, ssCtrl};
    // A movement of up to 2 in both directions is still a click, so a shaky hand does not start a
    // range.
    if (olio && nappi && (std::abs(x - FMouseDownPos.X) > 2 || std::abs(Y + FHissiPlus - FMouseDownPos.Y) > 2)) {
      // Makes ValitseOlio outside extended mode use the row of this press as the anchor, not the
      // row of the click before it.
      FEdMouseDownOlio = nullptr;
      TShiftState s = Shift;
      // The added Shift sends ValitseOlio into its range branch. In extended mode the range is
      // rebuilt on each move, so rows drop out again when the drag turns back.
      s += TShiftState{ssShift};
      ValitseOlio(olio, s);
      PaintRivit();
    }
  } else if (TPoint(x, Y) != FMouseMovePos || !FEdit) {
    if (FKorostettuRivi >= 0) PaintYksiRivi(FKorostettuRivi);
    SetKorostettuRivi(olio ? FOliot->IndexOf(olio) : -1);
  }
  SarakeMouseMove(sarake, olio, x, Y);
  if (olio)
    SoluHint(sarake, olio);
  else
    SummaHintAt(sarake, Y);
  FMouseMovePos = TPoint(x, Y);
}

void TCustomGridCtrl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FMousePaint = false;
  TCustomSarake* sarake = SarakeAt(X + FScrollPlus);
  // A left release counts as a click only if the press hit a row, yet the column is the one under
  // the release.
  if (Button == mbLeft && FMouseDownOlio) {
    if (sarake) {
      sarake->ClickAt(X + FScrollPlus, Y);
      if (sarake->OnClick) sarake->OnClick(sarake);
    }
    if (OnClick) OnClick(this);
  } else if (Button == mbRight) {
    if (sarake && sarake->OnRightClick) sarake->OnRightClick(sarake);
    if (OnRightClick) OnRightClick(this);
  }
  // Kept as the anchor for the next Shift-click outside extended mode.
  FEdMouseDownOlio = FMouseDownOlio;
  FMouseDownOlio = nullptr;
}

bool TCustomGridCtrl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The open editor would be left over another row.
  if (FEdit) return false;
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  SetKorostettuRivi(-1);
  if (FHissi) {
    const int askel = 2 * std::max(1, FHissi->SmallChange());
    FHissi->SetValue(FHissi->Value() + (WheelDelta < 0 ? askel : -askel));
    FHissiPlus = FHissi->Value();
  }
  // The rows moved under a still pointer, so a mouse move is replayed to refresh highlight and
  // hint. FMouseMovePos.X includes the scroll and MouseMove adds it again, hence the subtraction.
  MouseMove(Shift, FMouseMovePos.X - FScrollPlus, FMouseMovePos.Y);
  return true;
}

void TCustomGridCtrl::DoExit() {
  TCustomControl::DoExit();
  // Focus moving into the grid's own editor is no exit.
  TCustomForm* f = GetParentForm(this);
  // Climbs from the focused control through its parents; the grid itself or anything inside it
  // leaves the edit open.
  for (TWinControl* c = f ? f->ActiveControl() : nullptr; c; c = c->Parent())
    if (c == this) return;
  CommitEdit();
}

// ---- hints

void TCustomGridCtrl::CancelHint() {
  Application->CancelHint();
  SetHint(QString());
  FHintOlio = nullptr;
}

QString TCustomGridCtrl::WrapHint(const QString& Teksti) {
  TCanvas* c = Canvas();
  auto leveys = [c](const QString& Rivi) {
    QString puhdas;
    bool tagissa = false;
    const int eka = static_cast<int>(Rivi.indexOf(QLatin1Char('<')));
    const int loppu = static_cast<int>(Rivi.indexOf(QLatin1Char('>')));
    // A ">" before any "<" means the line starts inside a tag. Width 0 keeps such a line from
    // being broken at commas and slashes.
    if (loppu >= 0 && (eka < 0 || eka > loppu)) return 0;
    for (QChar ch : Rivi) {
      // The "<" test comes before the append and the ">" test after it, so both brackets are left
      // out of the measured text.
      if (ch == QLatin1Char('<')) tagissa = true;
      if (!tagissa) puhdas += ch;
      if (ch == QLatin1Char('>')) tagissa = false;
    }
    return c->TextWidth(puhdas);
  };
  QString tulos;
  QString rivi;
  for (QChar ch : Teksti) {
    if (ch == QLatin1Char('\r')) {
      tulos += rivi.trimmed() + QStringLiteral("\r\n");
      rivi.clear();
      continue;
    }
    // Drops the LF of a CR LF pair, as the CR has already ended the line.
    if (ch == QLatin1Char('\n') && rivi.isEmpty()) continue;
    rivi += ch;
    // Breaks only after a comma or slash, and only once the line is too wide. If the width is 790
    // at one comma and 850 at the next, the break comes after the second, so lines can exceed the
    // limit.
    if ((ch == QLatin1Char(',') || ch == QLatin1Char('/')) && leveys(rivi) > HintLeveys) {
      tulos += rivi.trimmed() + QStringLiteral("\r\n");
      rivi.clear();
    }
  }
  return tulos + rivi.trimmed();
}

void TCustomGridCtrl::SoluHint(TCustomSarake* Sarake, TObject* Olio) {
  if (!Sarake || !Olio) {
    CancelHint();
    return;
  }
  // A cell whose text fits its column gets no hint unless the column asks for one.
  if (!Sarake->AlwaysShowHint(Olio) && Sarake->TextWidth(Olio) <= Sarake->Width()) {
    CancelHint();
    return;
  }
  QString teksti = Sarake->HintText(Olio);
  const QStringList rivit = QString(teksti).replace(QLatin1Char('\n'), QString()).split(QLatin1Char('\r'));
  for (const QString& r : rivit)
    if (Canvas()->TextWidth(r.trimmed()) > HintLeveys) {
      teksti = WrapHint(teksti);
      break;
    }
  // The same text on the same row is left alone, so small mouse moves do not restart the hint. The
  // same text on another row does.
  if (teksti != Hint() || Olio != FHintOlio) {
    Application->CancelHint();
    SetHint(teksti);
    FHintOlio = Olio;
  }
}

void TCustomGridCtrl::SummaHintAt(TCustomSarake* Sarake, int Y) {
  // The totals begin below the visible rows: with 10 rows of height 20 and the area starting at 0,
  // from Y = 200 on.
  if (FShowSummat && Y >= FRiviKork * FRiviLkm + FPiirtoRect.Top) {
    const QString teksti = Sarake ? Sarake->SummaHint() : QString();
    if (teksti != Hint()) {
      Application->CancelHint();
      SetHint(teksti);
    }
    return;
  }
  CancelHint();
}

// ---- keys

void TCustomGridCtrl::ListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  const int n = FOliot->Count();
  const bool taulukon = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
                        Key == VK_DOWN;
  if (!taulukon) {
    if (OnRyhKeyDown) OnRyhKeyDown(Sender, Key, Shift);
    return;
  }
  if (n == 0 || !FHissi) return;
  TObject* valittu = SelectedOlio();
  int nykyinen = valittu ? FOliot->IndexOf(valittu) : -1;
  // With no selected row, the arrow keys start from the highlighted one.
  if (nykyinen < 0) nykyinen = KorostettuOlio() ? FKorostettuRivi : -1;
  const int viimeinen = n - 1;
  const int sivu = std::max(1, FRiviLkm);
  auto valitse = [&](int R) {
    TObject* o = ValRivi(FOliot.get(), R);
    // The test matters: without Shift, ValitseOlio could toggle an already selected row off. Shift
    // is passed on, so Shift with these keys extends the selection.
    if (o != SelectedOlio()) ValitseOlio(o, Shift);
  };
  switch (Key) {
    case VK_PRIOR: {
      const int kohde = std::max(0, FHissi->Value() - sivu);
      // Without a selection the page keys, Home and End only scroll; the arrow keys select in any
      // case.
      if (valittu) valitse(kohde);
      FHissi->SetValue(kohde);
      break;
    }
    case VK_NEXT: {
      const int kohde = sivu == 1 ? viimeinen : std::min(viimeinen, FHissi->Value() + sivu);
      if (valittu) valitse(kohde);
      FHissi->SetValue(kohde);
      break;
    }
    case VK_END: {
      if (nykyinen == viimeinen || SelectedOlio() == ValRivi(FOliot.get(), viimeinen) ||
          FValitutOliot->IndexOf(ValRivi(FOliot.get(), viimeinen)) >= 0)
        return;
      if (valittu) valitse(viimeinen);
      FHissi->SetValue(viimeinen);
      break;
    }
    case VK_HOME: {
      if (nykyinen == 0 || FValitutOliot->IndexOf(ValRivi(FOliot.get(), 0)) >= 0) return;
      if (valittu) valitse(0);
      FHissi->SetValue(0);
      break;
    }
    case VK_UP: {
      if (nykyinen <= 0 || Shift.Contains(ssCtrl)) return;
      const int r = nykyinen - 1;
      valitse(r);
      if (r < FHissi->Value()) FHissi->SetValue(r);
      break;
    }
    case VK_DOWN: {
      if (nykyinen < 0 || nykyinen == viimeinen || Shift.Contains(ssCtrl)) return;
      const int r = nykyinen + 1;
      valitse(r);
      // Scrolls just enough to show the row last: first row 10, page 5 and r = 15 give 11.
      if (r >= FHissi->Value() + sivu) FHissi->SetValue(r - sivu + 1);
      break;
    }
    default: return;
  }
  // Reached only when a key was acted on; the early returns above skip both the repaint and
  // OnClick.
  PaintRivit();
  if (OnClick) OnClick(this);
}

void TCustomGridCtrl::ListaKeyPress(TObject*, QChar& Key) {
  // Ctrl with a letter arrives as the letter's place in the alphabet: 1 is A, 3 is C and 9 is I,
  // as in the menu shortcuts. Tab also gives 9, and 27 is Esc.
  switch (Key.unicode()) {
    case 1:
      if (FMultiSelect) ValitseKaikki();
      break;
    case 3: CopyToClipboard(); break;
    case 9:
      if (FMultiSelect) ValitseKaanteinen();
      break;
    case 27: PoistaValinnat(); break;
    default: break;
  }
}

// ---- popup menu

void TCustomGridCtrl::CreateMenus() {
  if (FMainMenu) return;
  FMainMenu = new TPopupMenu(this);
  SetPopupMenu(FMainMenu);
  FMainMenu->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
  auto lisaa = [this](int Nro, const QString& Oletus, TVirtualKey Kirjain, std::function<void()> Toiminto) {
    auto* m = new TMenuItem(FMainMenu);
    m->SetCaption(LocText(Nro, Oletus));
    m->SetShortCut(ShortCut(Kirjain, TShiftState{ssCtrl}));
    // The action is captured by value, since the parameter is gone by the time the item is
    // clicked.
    m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    FMainMenu->Items()->Add(m);
    return m;
  };
  FValKaikki = lisaa(23, QStringLiteral("Valitse kaikki"), 'A', [this] { ValitseKaikki(); });
  if (!FExtendedSelect)
    FPoistaValMenu = lisaa(3590, QStringLiteral("Poista valinnat"), 'D', [this] { PoistaValinnat(); });
  FValKaanteinen = lisaa(92, QStringLiteral("Valitse käänteisesti"), 'I', [this] { ValitseKaanteinen(); });
  FCopyToClipMenu = lisaa(3277, QStringLiteral("Kopioi valitut leikepöydälle"), 'C', [this] { CopyToClipboard(); });
  // Only columns that exist at this point get the menu from here.
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetMenu(FMainMenu);
}

void TCustomGridCtrl::CopyToClipboard() {
  // While a cell is being edited, its text is copied instead of the selected rows.
  if (FEdit) {
    Clipboard()->SetAsText(FEdit->GetTieto());
    return;
  }
  QString teksti;
  for (int i = 0; i < FValitutOliot->Count(); ++i) {
    TObject* o = ValRivi(FValitutOliot.get(), i);
    for (int j = 0; j < SarakeCount(); ++j) {
      teksti += KopioSolu(Sarake(j)->DisplayText(o));
      // Two columns "a" and "b" give "a", TAB, "b", CR LF. Rows follow the order of the selection
      // list, which need not be the grid order.
      teksti += j < SarakeCount() - 1 ? QStringLiteral("\t") : QStringLiteral("\r\n");
    }
  }
  // An empty selection leaves the clipboard as it was.
  if (!teksti.isEmpty()) Clipboard()->SetAsText(teksti);
}

// ---- header

void TCustomGridCtrl::HeaderMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FHeaderResizing = true;
  FHeaderCtrlPressed = Shift.Contains(ssCtrl);
  FHeaderShftPressed = Shift.Contains(ssShift);
  FHeaderPopupSarake = SarakeAt(X + FScrollPlus);
  if (Button == mbLeft) {
    SarakeClick(nullptr, nullptr, X, Y);
    HeaderDblClick(X);
  } else if (Button == mbRight) {
    SarakeRightClick(nullptr, nullptr, X, Y);
    CreateHeaderMenu();
  }
}

void TCustomGridCtrl::HeaderMouseUp(TMouseButton, TShiftState, int, int) {
  if (!FHeaderResizing) return;
  FHeaderResizing = false;
  PaintRivit();
}

void TCustomGridCtrl::HeaderDblClick(int X) {
  if (!FDblClickAutoSizeEnabled) return;
  const int64_t nyt = static_cast<int64_t>(GetTickCount64());
  const int64_t vali = nyt - FHeaderLastClickedTime;
  // Double clicks are recognised from two left presses less than 8 pixels apart, within both one
  // second and the system's double-click time.
  if (std::abs(X - FHeaderLastClickedPos.X) < 8 && vali < 1000 && vali < DoubleClickMs()) {
    const int x = X + FScrollPlus;
    for (int i = 0; i < SarakeCount(); ++i) {
      TCustomSarake* s = Sarake(i);
      // For a column at 100 with width 50, x from 142 to 150 sizes that column, and the first
      // pixels of the next one, up to 157, size it as well through the branch below.
      if (x >= s->Left() + s->Width() - 8 && x <= s->Left() + s->Width()) {
        AutoSizeSarake(s, 0);
        PaintRivit();
        break;
      }
      if (x >= s->Left() && x <= s->Left() + 7) {
        if (i > 0) {
          AutoSizeSarake(Sarake(i - 1), 0);
          PaintRivit();
        }
        break;
      }
    }
  }
  // Stored after a double click too, so a third quick press counts as another one.
  FHeaderLastClickedTime = nyt;
  FHeaderLastClickedPos = TPoint(X, 0);
}

void TCustomGridCtrl::HeaderSectionClick(THeaderSection* Section) {
  CommitEdit();
  TCustomSarake* sarake = nullptr;
  for (int i = 0; i < FOtsikkoSarakkeet->Count() && !sarake; ++i) {
    auto* s = static_cast<TCustomSarake*>(FOtsikkoSarakkeet->Items(i));
    if (s->Otsikko() == Section) sarake = s;
  }
  if (!sarake) return;
  if (sarake->OnSarakeFocused) sarake->OnSarakeFocused(sarake);
  // A second click on the sorted column reverses the order; another column starts unreversed.
  if (FSortSarake == sarake) {
    FSortReverse = !FSortReverse;
  } else {
    FSortSarake = sarake;
    FSortReverse = false;
  }
  Sort();
  PaintRivit();
}

void TCustomGridCtrl::HeaderSectionResize(THeaderSection* Section) {
  TCustomSarake* sarake = nullptr;
  for (int i = 0; i < FOtsikkoSarakkeet->Count() && !sarake; ++i) {
    auto* s = static_cast<TCustomSarake*>(FOtsikkoSarakkeet->Items(i));
    if (s->Otsikko() == Section) sarake = s;
  }
  if (sarake) {
    // After an automatic sizing the column's own width stands. Otherwise the section's width is
    // only part of it, and the hidden parts are added back: 60 shown with 40 and 0 hidden give
    // 100.
    int leveys = FHeaderJustAutoSized ? sarake->Width()
                                      : Section->Width() + sarake->Piilossa() + sarake->PiilossaTakana();
    leveys = std::max(5, leveys);
    if (leveys != sarake->Width()) {
      sarake->SetWidth(leveys);
      if (FEdit) FEdit->UpdatePosition(FScrollPlus);
    }
  }
  FHeaderJustAutoSized = false;
  PaintRivit();
}

void TCustomGridCtrl::CreateHeaderMenu() {
  // FHeaderAutoSizeMenu doubles as the mark that the items exist, so repeated right clicks do not
  // add them again.
  if (!FDblClickAutoSizeEnabled || FHeaderAutoSizeMenu) return;
  TPopupMenu* menu = FHeader->PopupMenu();
  if (!menu) {
    menu = new TPopupMenu(FHeader);
    FHeader->SetPopupMenu(menu);
  }
  TMenuItem* juuri = menu->Items();
  // A first item with Tag 101 keeps its place; the new items go right after it and ahead of the
  // rest.
  int paikka = juuri->Count() > 0 && juuri->Items(0)->Tag() == 101 ? 1 : 0;
  auto lisaa = [&](const QString& Caption, std::function<void()> Toiminto) {
    auto* m = new TMenuItem(menu);
    m->SetCaption(Caption);
    if (Toiminto) m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    juuri->Insert(paikka++, m);
    return m;
  };
  if (OnRajaa) {
    lisaa(QStringLiteral("-"), nullptr);
    FHeaderRajaaMenu = lisaa(LocText(8888, QStringLiteral("Rajaa sarakkeen sisällön mukaan")) + QStringLiteral("..."),
                             [this] {
                               // Tested again at the click, because the handler may have been
                               // removed since the menu was built.
                               if (OnRajaa) OnRajaa(this);
                             });
  }
  lisaa(QStringLiteral("-"), nullptr);
  FHeaderAutoSizeMenu =
      lisaa(LocText(8834, QStringLiteral("Sovita sarakkeet sisällön mukaan")), [this] { AutoSizeSarakeLeveys(1); });
  FHeaderAutoSizeToWindowMenu =
      lisaa(LocText(3385, QStringLiteral("Sovita sarakkeet ikkunan kokoon")), [this] { AutoSizeSarakeLeveys(2); });
  FHeaderAutoSizeToAllMenu = lisaa(LocText(8836, QStringLiteral("Sovita sarakkeet sisällön mukaan ikkunan kokoon")),
                                   [this] { AutoSizeSarakeLeveys(3); });
  lisaa(QStringLiteral("-"), nullptr);
}

void TCustomGridCtrl::HeaderMouseMove(TShiftState, int X, int) {
  FHeader->SetCursor(crDefault);
  const int x = X + (FScroll ? FScroll->Value() : 0);
  TCustomSarake* sarake = nullptr;
  for (int i = 0; i < SarakeCount() && !sarake; ++i) {
    TCustomSarake* s = Sarake(i);
    // Both bounds are strict, so a pixel exactly on a border belongs to no column and cancels the
    // hint.
    if (s->Left() < x && x < s->Left() + s->Width()) sarake = s;
  }
  if (!sarake) {
    CancelHint();
    return;
  }
  // Runs before the hint is read, so the handler can still set it.
  if (sarake->OnShowHint) sarake->OnShowHint(this);
  QString teksti = sarake->Hint();
  if (teksti.isEmpty()) {
    const bool nuoli = sarake->Otsikko() && sarake->Otsikko()->ImageIndex() != -1;
    // The caption serves as the hint when it does not fit. A 90 wide caption with an image needs
    // 110, so it is shown for a column of 100; without the image 95 fits.
    if (Canvas()->TextWidth(sarake->Caption()) + (nuoli ? 20 : 5) >= sarake->Width()) teksti = sarake->Caption();
  }
  if (teksti != FHeader->Hint()) {
    Application->CancelHint();
    FHeader->SetHint(teksti);
    FHeader->SetShowHint(true);
  }
}

// ---- column sizing

void TCustomGridCtrl::AutoSizeSarake(TCustomSarake* Sarake, int Raja) {
  if (!Sarake || Sarake->NoAutoSize()) return;
  int leveys = 0;
  TCanvas* c = FTmpBitmap->Canvas();
  c->Font()->Assign(*Font());
  // Measures every row, so the cost grows with the grid; the header caption is not counted.
  for (int i = 0; i < FOliot->Count(); ++i) leveys = std::max(leveys, Sarake->ContentWidth(ValRivi(FOliot.get(), i)));
  leveys = std::max(leveys + ScaleByDpi(12), ScaleByDpi(20));
  // The cap is applied last and wins over the minimum; 0 means no cap. Unscaled, content of 150
  // gives 162, and a Raja of 120 cuts it to 120.
  if (Raja > 0) leveys = std::min(leveys, Raja);
  Sarake->SetWidth(leveys);
  if (Sarake->Otsikko()) Sarake->Otsikko()->SetWidth(leveys);
  // Tells the next HeaderSectionResize to keep this width; it is cleared there.
  FHeaderJustAutoSized = true;
}

void TCustomGridCtrl::AutoSizeSarakeLeveys(int Mode) {
  if (Mode & 1) {
    // Mode is a bit set: 1 fits the content, 2 the window, 3 both in that order. Only with 3 is a
    // column capped, at three times an equal share: 900 wide with 9 columns gives 300.
    const int raja = Mode == 1 || SarakeCount() == 0 ? 0 : Width() / SarakeCount() * 3;
    for (int i = 0; i < SarakeCount(); ++i) AutoSizeSarake(Sarake(i), raja);
  }
  if (Mode & 2) OptimoiSarakeLeveys(-1);
  PaintRivit();
}

void TCustomGridCtrl::OptimoiSarakeLeveys(int UusiLeveys) {
  double kaytettava = UusiLeveys > 0 ? UusiLeveys : Width();
  if (FHissi && FHissi->Visible()) kaytettava -= FHissi->Width();
  double yhteensa = SarakeWidth();
  if (yhteensa == 0) yhteensa = 1;
  // Every column is scaled by this factor, going from right to left, while kaytettava and yhteensa
  // shrink to what is left for the remaining columns.
  double kerroin = kaytettava / yhteensa;
  TCustomSarake* loput = nullptr;
  int minimi = 5;
  for (int i = SarakeCount() - 1; i >= 0; --i) {
    TCustomSarake* s = Sarake(i);
    const int vanha = s->Width();
    int uusi = RoundToInt(vanha * kerroin);
    minimi = dynamic_cast<TCustomRastiSarake*>(s) ? ScaleByDpi(21) : 5;
    if (s->NoAutoSize())
      uusi = vanha;
    else
      loput = s;
    if (uusi < minimi) uusi = minimi;
    if (s->MaxWidth() > 0 && uusi >= s->MaxWidth()) {
      // A column at its maximum leaves more for the others. With 600 to fill, three columns of 100
      // and a maximum of 150 on the last, the factor rises from 2 to (600 - 150) / (300 - 100) =
      // 2.25, giving 225, 225 and 150. The test avoids dividing by zero on the last column.
      if (vanha < yhteensa) kerroin = (kaytettava - s->MaxWidth()) / (yhteensa - vanha);
      s->SetWidth(s->MaxWidth());
    } else {
      s->SetWidth(uusi);
    }
    kaytettava -= s->Width();
    yhteensa -= vanha;
  }
  const int jaljella = static_cast<int>(kaytettava);
  // The leftmost resizable column takes the remainder, which can be negative. Three columns of 10
  // scaled to 100 become 33 each, and the spare 1 makes it 34.
  if (loput && jaljella != 0 && loput->Width() + jaljella > minimi) loput->SetWidth(loput->Width() + jaljella);
}

// ---- search

void TCustomGridCtrl::SetEtsittava(const QString& Value) {
  FEtsittava = Value;
  // A new search text starts from the first row.
  FEtsiRivi = 0;
  PaintRivit();
}

void TCustomGridCtrl::Etsi() {
  QString teksti = FEtsittava;
  // The asterisks added below are hidden from the user. "talo" is stored as "*talo*" and shown as
  // "talo" again, while an answer with its own asterisk at either end is kept as typed.
  if (teksti.size() >= 2 && teksti.startsWith(QLatin1Char('*')) && teksti.endsWith(QLatin1Char('*')))
    teksti = teksti.mid(1, teksti.size() - 2);
  if (!AskText(LocText(3269, QStringLiteral("Anna hakusana")), teksti, Screen->ActiveForm())) return;
  if (!teksti.isEmpty() && !teksti.startsWith(QLatin1Char('*')) && !teksti.endsWith(QLatin1Char('*')))
    teksti = QStringLiteral("*") + teksti + QStringLiteral("*");
  SetEtsittava(teksti);
  EtsiNext();
}

void TCustomGridCtrl::EtsiNext() {
  if (FEtsittava.isEmpty()) return;
  // Needed before SetSelectedOlio, which in toggle mode would unselect a hit that was already
  // selected.
  FValitutOliot->Clear();
  // Equal to the count is allowed: the previous hit was on the last row, so this call reports no
  // match and the next one starts over.
  if (FEtsiRivi > FOliot->Count()) FEtsiRivi = 0;
  const std::optional<QString> sana = SanaHaku(FEtsittava);
  for (int r = FEtsiRivi; r < FOliot->Count(); ++r) {
    TObject* o = ValRivi(FOliot.get(), r);
    for (int j = 0; j < SarakeCount(); ++j)
      if (sana ? SisaltaaPienina(Sarake(j)->Text(o), *sana) : WildcardMatch(Sarake(j)->Text(o), FEtsittava)) {
        UpdateScroll(r);
        SetSelectedOlio(o);
        // The next search continues below this row, so several matching cells on one row count as
        // one hit.
        FEtsiRivi = r + 1;
        return;
      }
  }
  FEtsiRivi = 0;
  PaintRivit();
  ShowOptionMessage(LocText(3270, QStringLiteral("Hakua vastaavaa tietoa ei löytynyt.")),
                    LocText(5948, QStringLiteral("Hakutulos")), nullptr, 0, false, 32516);
}

}  // namespace customgridctrl
