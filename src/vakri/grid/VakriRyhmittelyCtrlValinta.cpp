// Selection, highlight, check and disabled lists, mouse, wheel, keys,
// hints and the popup menu of the grid.
#include <QSet>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/QuorScrollbar.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriPalvelut.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

TObject* Rivi(const TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

// Either right 3 or right 14 is enough. With no user the answer is false, so the menu code can
// call this without checking for a user first.
bool Tulostusoikeus() {
  TVakriUser* u = VakriUser();
  return u && (u->Sallittu(3) || u->Sallittu(14));
}

// A cell text for the copied table: TAB and line breaks would split it.
QString KopioSolu(QString S) {
  for (QChar& c : S)
    if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
  return S;
}

}  // namespace

// Gatekeeper of the selection: each place here that adds a row asks this first. Null is refused,
// and so are lesson chains and TTALaji objects that report belonging to another school; any other
// type passes.
bool TCustomRyhCtrl::Valittavissa(TObject* Olio) {
  if (!Olio) return false;
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return !k->IsToisenKoulunKetju();
  if (auto* t = dynamic_cast<TTALaji*>(Olio)) return !t->IsToisenKoulunTALaji();
  return true;
}

// The last entry counts as the selected one. Ctrl-clicks insert at the front, so they do not
// change it: with A selected, Ctrl-clicking B gives the list B, A and this still returns A.
TObject* TCustomRyhCtrl::SelectedOlio() const {
  TSafeTList* v = ValitutOliot();
  return v->Count() > 0 ? static_cast<TObject*>(v->Last()) : nullptr;
}

// Goes through ValitseOlio with no modifier keys, so it follows the rules of a plain click:
// passing an object that is already selected can deselect it, and null clears the list only when
// FUnSelectEnabled is set.
void TCustomRyhCtrl::SetSelectedOlio(TObject* Value) {
  LeaderCtrl()->ValitseOlio(Value, {});
  PaintRivit(true);
}

// The one place where a click becomes a selection change. The list, the rows and the option flags
// are all the leader's, so linked grids share one selection, while OnSelect is fired on the grid
// that was called. The branches are tried in order: null, Shift range, Ctrl toggle, plain toggle,
// and last the plain click of extended selection. Painting is left to the caller.
void TCustomRyhCtrl::ValitseOlio(TObject* Olio, TShiftState Shift) {
  TCustomRyhCtrl* l = LeaderCtrl();
  TSafeTList* v = l->FValitutOliot.get();
  auto lisaa = [v](TObject* o) {
    // Keeps the list free of null, forbidden and duplicate entries, so ranges may overlap rows
    // that are already selected.
    if (o && Valittavissa(o) && v->IndexOf(o) < 0) v->Add(o);
  };
  if (!Olio) {
    if (l->FUnSelectEnabled) v->Clear();
  } else if (Shift.Contains(ssShift) && l->FMultiSelect) {
    TSafeTList* rivit = l->FOliot.get();
    if (l->FExtendedSelect && v->Count() == 0) {
      lisaa(Olio);
    } else {
      TObject* ankkuri;
      bool lisays = true;
      if (l->FExtendedSelect) {
        // In extended selection a range starts from the first entry, which is the row most
        // recently Ctrl-clicked, because the Ctrl branch inserts at index 0.
        ankkuri = Rivi(v, 0);
      } else {
        // Without extended selection the range starts from the previously pressed row. MouseDown
        // has already stored the new press in FMouseDownOlio, so the earlier one is looked up
        // first in FEdMouseDownOlio. An anchor that is no longer among the rows is replaced by the
        // clicked row.
        ankkuri = l->FEdMouseDownOlio ? l->FEdMouseDownOlio : l->FMouseDownOlio;
        if (!ankkuri || rivit->IndexOf(ankkuri) < 0) ankkuri = Olio;
        // The anchor's own state decides what happens to the whole range: if it is selected the
        // range is added, otherwise it is removed. Clicking row 3 off and then Shift-clicking row
        // 6 deselects rows 3 to 6.
        lisays = v->IndexOf(ankkuri) >= 0;
      }
      bool jatka = true;
      if (l->FExtendedSelect) {
        // Without a preceding Ctrl the new range replaces the old one. The anchor is put back
        // first, so it stays at index 0 and the next Shift-click pivots on the same row: from row
        // 2, Shift on 5 gives 2 to 5, and then Shift on 1 gives 2 and 1.
        if (!l->FCtrlPressed) v->Clear();
        lisaa(ankkuri);
      } else if (rivit->IndexOf(ankkuri) == rivit->IndexOf(Olio)) {
        jatka = false;
      }
      const int a = rivit->IndexOf(ankkuri);
      const int b = rivit->IndexOf(Olio);
      // Both ends must be found among the rows, because the loop below stops only on reaching b.
      // It walks in either direction and includes both ends: a = 5 and b = 2 visits 5, 4, 3, 2.
      if (jatka && a >= 0 && b >= 0) {
        const int askel = b >= a ? 1 : -1;
        for (int i = a;; i += askel) {
          TObject* o = Rivi(rivit, i);
          if (lisays)
            lisaa(o);
          else
            v->Remove(o);
          if (i == b) break;
        }
      }
    }
  } else if (Shift.Contains(ssCtrl) && l->FMultiSelect) {
    if (v->IndexOf(Olio) >= 0) {
      // When unselecting is disabled, the last remaining entry cannot be toggled off.
      if (l->FUnSelectEnabled || v->Count() > 1) v->Remove(Olio);
    } else if (Valittavissa(Olio)) {
      v->Insert(0, Olio);
    }
  } else if (!l->FExtendedSelect) {
    if (v->IndexOf(Olio) >= 0)
      v->Remove(Olio);
    else if (Valittavissa(Olio))
      v->Insert(0, Olio);
  } else {
    // Must be read before the list is cleared. A plain click on a selected row then leaves nothing
    // selected if unselecting is enabled, even when several rows were selected before.
    const bool oli = v->IndexOf(Olio) >= 0;
    v->Clear();
    if (!l->FUnSelectEnabled || !oli) lisaa(Olio);
  }
  if (OnSelect) OnSelect(this);
}

// Replaces the selection with those objects of Value that are both present as rows and selectable.
// The result follows the row order, not the order of Value. Null or an empty list clears. Value
// must not be this grid's own selection list, as that is emptied before Value is read.
void TCustomRyhCtrl::SetValitutOliot(const TSafeTList* Value) {
  FValitutOliot->Clear();
  if (Value && Value->Count() > 0) {
    QSet<void*> joukko;
    joukko.reserve(Value->Count());
    for (int i = 0; i < Value->Count(); ++i) joukko.insert(Value->Items(i));
    TSafeTList* rivit = Rivit();
    for (int i = 0; i < rivit->Count(); ++i)
      if (joukko.contains(rivit->Items(i)) && Valittavissa(Rivi(rivit, i))) FValitutOliot->Add(rivit->Items(i));
  }
  PaintRivit(true);
}

// Selects the rows whose objects are found from the buffer. Without a school the old selection
// stays untouched. Nothing is repainted and no event is fired, unlike in AsetaValinta.
void TCustomRyhCtrl::SetValitutOliotBuffer(const QByteArray& Buffer) {
  if (!FKoulu) return;
  FValitutOliot->Clear();
  std::unique_ptr<TSafeTList> oliot(FKoulu->FindOliot(Buffer, 0));
  QSet<void*> joukko;
  // The cast to TObject comes before the pointer is stored as void, because the row pointers it is
  // compared with were stored as TObject pointers too.
  for (int i = 0; i < oliot->Count(); ++i) joukko.insert(static_cast<TObject*>(VakriOlio(oliot->Items(i))));
  TSafeTList* rivit = Rivit();
  for (int i = 0; i < rivit->Count(); ++i) {
    TObject* o = Rivi(rivit, i);
    TObject* haettava = o;
    // A bar row is matched through its first bar, so a buffer that names the first bar also
    // selects the rows of the bars that share it.
    if (auto* p = dynamic_cast<TPalkki*>(o))
      if (TPalkki* eka = p->FirstPalkki()) haettava = eka;
    if (joukko.contains(haettava) && Valittavissa(o)) FValitutOliot->Add(o);
  }
}

// Common end of the whole-list commands: sets the selection, then reports it. OnSelect gets null
// here but the grid itself from ValitseOlio, so a handler can tell the two apart. An open editor
// is reloaded last, when the new selection is in place.
void TCustomRyhCtrl::AsetaValinta(const TSafeTList* Lista) {
  SetValitutOliot(Lista);
  if (OnClick) OnClick(this);
  if (OnSelect) OnSelect(nullptr);
  if (VakriPalvelut().EditoriAuki() && OnOpenEditor) OnOpenEditor(this);
}

void TCustomRyhCtrl::ValitseKaikki() {
  if (FMultiSelect) AsetaValinta(Rivit());
}

void TCustomRyhCtrl::PoistaValinnat() { AsetaValinta(nullptr); }

// Builds the complement in a list of its own, since AsetaValinta empties the selection before
// reading its argument. Rows that may not be selected drop out there. The set keeps the pass
// linear on long lists.
void TCustomRyhCtrl::ValitseKaanteinen() {
  TSafeTList kaanteinen;
  QSet<void*> valitut;
  for (int i = 0; i < FValitutOliot->Count(); ++i) valitut.insert(FValitutOliot->Items(i));
  TSafeTList* rivit = Rivit();
  for (int i = 0; i < rivit->Count(); ++i)
    if (!valitut.contains(rivit->Items(i))) kaanteinen.Add(rivit->Items(i));
  AsetaValinta(&kaanteinen);
}

// Turning multiselection on disables dragging, unless the grid has no dragging at all. Turning it
// off deletes from the front until one entry is left, so the survivor is the one SelectedOlio was
// already returning.
void TCustomRyhCtrl::SetMultiSelect(bool Value) {
  FMultiSelect = Value;
  if (Value) {
    if (FDragDropTila != dragNone) FDragDropTila = dragDisabled;
  } else {
    while (FValitutOliot->Count() > 1) FValitutOliot->Delete(0);
    FValitutJemma.clear();
  }
  PaintRivit(true);
}

// With selection off, the columns turn into info columns and MouseDown sends presses to
// SarakeClick instead of changing the selection.
void TCustomRyhCtrl::SetValintaEnabled(bool Value) {
  FValintaEnabled = Value;
  for (int i = 0; i < SarakeCount(); ++i) {
    Sarake(i)->SetAllowSelect(Value);
    Sarake(i)->SetInfoSarake(!Value);
  }
  Invalidate();
}

// A slave passes the call to its leader, which then updates itself and all its slaves. -1 means no
// row; -2 also means no row, but resets FEdKorostusValituissa too and is what the wheel uses
// before scrolling. The old row is saved before PaintKorostus runs, so both the old and the new
// row are known there.
void TCustomRyhCtrl::SetKorostettuRivi(int Value) {
  if (FLeader) {
    FLeader->SetKorostettuRivi(Value);
    return;
  }
  if (Value == -2) FEdKorostusValituissa = false;
  auto aseta = [Value](TCustomRyhCtrl* g) {
    g->FEdKorostettuRivi = g->FKorostettuRivi;
    g->FKorostettuRivi = Value;
    g->PaintKorostus();
  };
  aseta(this);
  for (int i = 0; i < FSlaves->Count(); ++i) aseta(static_cast<TCustomRyhCtrl*>(FSlaves->Items(i)));
}

// The highlight is an index, so it can point past the end once the row list has shrunk. Such an
// index is reset to -1 here and null is returned.
TObject* TCustomRyhCtrl::KorostettuOlio() {
  TCustomRyhCtrl* l = LeaderCtrl();
  const int r = l->FKorostettuRivi;
  if (r < 0 || r >= Rivit()->Count()) {
    if (r >= 0) l->FKorostettuRivi = -1;
    return nullptr;
  }
  return Rivi(Rivit(), r);
}

// Slaves are written to directly, not through this setter, because a slave's setter would only
// send the call back to the leader.
void TCustomRyhCtrl::SetKorostettuSarake(TObject* Value) {
  if (FLeader) {
    if (FLeader->FKorostettuSarake != Value) FLeader->SetKorostettuSarake(Value);
    return;
  }
  FEdKorostettuSarake = FKorostettuSarake;
  FKorostettuSarake = Value;
  for (int i = 0; i < FSlaves->Count(); ++i) {
    auto* s = static_cast<TCustomRyhCtrl*>(FSlaves->Items(i));
    if (s->FKorostettuSarake != Value) {
      s->FEdKorostettuSarake = s->FKorostettuSarake;
      s->FKorostettuSarake = Value;
    }
  }
}

// A chain is ordered by the index of its original bar. Objects with no index give 0 and therefore
// sort first.
uint32_t TCustomRyhCtrl::OlioIndeksi(TObject* Olio) {
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) return OlioIdx(k->OrigPalkki());
  if (auto* b = dynamic_cast<TVakriBaseClass*>(Olio)) return b->Idx();
  return 0;
}

namespace {

// The list re-sorted by object index (the model's order of checked objects).
void JarjestaIdxMukaan(TSafeTList* Lista, const std::function<uint32_t(TObject*)>& Idx) {
  std::vector<void*> v;
  v.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i) v.push_back(Lista->Items(i));
  // The sort is stable, so objects with equal indexes, such as those giving 0, keep the order in
  // which they were added.
  std::stable_sort(v.begin(), v.end(),
                   [&](void* a, void* b) { return Idx(static_cast<TObject*>(a)) < Idx(static_cast<TObject*>(b)); });
  Lista->Clear();
  for (void* p : v) Lista->Add(p);
}

}  // namespace

void TCustomRyhCtrl::SetCheckLista(const TSafeTList* Value) {
  FCheckLista->Clear();
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) FCheckLista->Add(Value->Items(i));
  JarjestaIdxMukaan(FCheckLista.get(), &TCustomRyhCtrl::OlioIndeksi);
  Invalidate();
}

// The old marks are dropped even when there is no school or the buffer is empty. The found list is
// owned here and freed; only the object pointers are kept.
void TCustomRyhCtrl::SetCheckListaBuffer(const QByteArray& Buffer) {
  FCheckLista->Clear();
  if (FKoulu && !Buffer.isEmpty()) {
    std::unique_ptr<TSafeTList> l(FKoulu->FindOliot(Buffer, 0));
    for (int i = 0; i < l->Count(); ++i) FCheckLista->Add(static_cast<TObject*>(VakriOlio(l->Items(i))));
  }
  JarjestaIdxMukaan(FCheckLista.get(), &TCustomRyhCtrl::OlioIndeksi);
  Invalidate();
}

void TCustomRyhCtrl::SetDisabledLista(const TSafeTList* Value) {
  FDisabledLista->Clear();
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) FDisabledLista->Add(Value->Items(i));
  Invalidate();
}

void TCustomRyhCtrl::SetDisabledListaBuffer(const QByteArray& Buffer) {
  FDisabledLista->Clear();
  if (Buffer.isEmpty()) {
    FDisabledInfot->Clear();
  } else if (FKoulu) {
    std::unique_ptr<TSafeTList> l(FKoulu->FindOliot(Buffer, 0));
    for (int i = 0; i < l->Count(); ++i) FDisabledLista->Add(static_cast<TObject*>(VakriOlio(l->Items(i))));
  }
  Invalidate();
}

// Objects and their texts are paired by position in the two lists. Adding an object that is
// already listed replaces its text instead of creating a second entry.
void TCustomRyhCtrl::AddDisabledListat(TVakriBaseClass* Olio, const QString& Info) {
  if (!Olio) return;
  TObject* o = Olio;
  const int i = FDisabledLista->IndexOf(o);
  if (i < 0) {
    FDisabledLista->Add(o);
    FDisabledInfot->Add(Info);
  } else if (i < FDisabledInfot->Count()) {
    FDisabledInfot->Put(i, Info);
  }
}

void TCustomRyhCtrl::ClearDisabledListat() {
  FDisabledLista->Clear();
  FDisabledInfot->Clear();
}

// The first column decides for the whole grid; a grid without columns falls back to the normal
// text colour.
TColor TCustomRyhCtrl::DisabledTextColor(TObject* Olio, int Kerroin) {
  if (SarakeCount() == 0) return Varit().RyhText;
  return Sarake(0)->DisabledTextColor(Olio, Kerroin);
}

void TCustomRyhCtrl::MuutaValinta(TObject* Sender) {
  // Only a display grid toggles marks; every grid reports the click.
  if (CheckSarakeValitsee()) {
    TObject* korostettu = KorostettuOlio();
    if (!korostettu) return;
    TSafeTList* valitut = ValitutOliot();
    std::vector<TObject*> kohteet;
    // A click on a row outside the selection concerns that row alone; a click on a selected row
    // concerns the whole selection.
    if (valitut->IndexOf(korostettu) < 0) {
      kohteet.push_back(korostettu);
    } else {
      for (int i = 0; i < valitut->Count(); ++i) kohteet.push_back(static_cast<TObject*>(valitut->Items(i)));
    }
    // Marks are cleared only if all the targets have one; otherwise the missing ones are added.
    // With A, B and C selected and only B marked, the first click marks all three and the second
    // clears them.
    bool kaikki = true;
    for (TObject* o : kohteet) kaikki = kaikki && FCheckLista->IndexOf(o) >= 0;
    for (TObject* o : kohteet) {
      // The position is looked up anew for each target, because every deletion shifts the entries
      // after it.
      const int i = FCheckLista->IndexOf(o);
      if (kaikki)
        FCheckLista->Delete(i);
      else if (i < 0)
        FCheckLista->Add(o);
    }
    // Only additions can break the index order; deletions leave it intact.
    if (!kaikki) JarjestaIdxMukaan(FCheckLista.get(), &TCustomRyhCtrl::OlioIndeksi);
  }
  if (OnCheckClick) OnCheckClick(Sender);
  Invalidate();
}

void TCustomRyhCtrl::PoistaSarakeValinnat() {
  FValSarTunnisteet->Clear();
  FValSarLista->Clear();
  for (int i = 0; i < FSlaves->Count(); ++i) {
    auto* s = static_cast<TCustomRyhCtrl*>(FSlaves->Items(i));
    s->FValSarTunnisteet->Clear();
    s->FValSarLista->Clear();
  }
  Invalidate();
}

// ---- mouse

void TCustomRyhCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  FMouseDownOlio = nullptr;
  FDoMouseUp = false;
  // An open cell editor is saved and closed before anything else, so its value goes to the row it
  // was opened on and not to the one now being pressed.
  if (TCustomSarakeEdit* e = Edit()) {
    e->SaveRyhEdit();
    StopEdit(this);
  }
  if (CanFocus() && !Focused()) SetFocus();
  // If the handler returns true, MouseUp is called directly at the end of this method. The early
  // returns below skip that call.
  if (OnCheckChanges) FDoMouseUp = OnCheckChanges(this);
  TRyhSarake* sarake = SarakeAt(X + FScrollPlus);
  TObject* olio = OlioAt(Y);
  SetKorostettuRivi(olio ? Rivit()->IndexOf(olio) : -1);
  FMouseDownPos = TPoint(X + FScrollPlus, Y + FHissiPlus);
  FMouseDownOlio = olio;
  // Remembers that Ctrl started the current selection. A press with Shift alone leaves the flag as
  // it was, so Ctrl-click followed by Shift-click adds a range instead of replacing the selection.
  if (Shift.Contains(ssCtrl))
    FCtrlPressed = true;
  else if (!Shift.Contains(ssShift))
    FCtrlPressed = false;
  if (!olio) {
    if (Button == mbRight) {
      SetKorostettuSarake(sarake);
      SarakeRightClick(sarake, nullptr, X, Y);
    }
    return;
  }
  const bool editori = VakriPalvelut().EditoriAuki();
  // A press that opens a cell editor ends here: it neither changes the selection nor reopens the
  // lesson editor.
  if (Button != mbRight && sarake && AloitaMuokkaus(sarake, olio, X + FScrollPlus)) return;
  if (Button == mbRight) {
    SetKorostettuSarake(sarake);
    SarakeRightClick(sarake, olio, X, Y);
  } else if (sarake && sarake->AllowSelect()) {
    auto* ketju = dynamic_cast<TPalkkiKetju*>(olio);
    const bool shiftTaiCtrl = Shift.Contains(ssShift) || Shift.Contains(ssCtrl);
    if (FMultiSelect && !FDragEnabled) {
      ValitseOlio(olio, Shift);
      // Dragging paints a selection only after a plain press; a Shift or Ctrl press has already
      // made its change.
      if (!shiftTaiCtrl) FMousePaint = true;
      PaintRivit(true);
    } else if (Moodi() != ryhNormaali) {
      SarakeClick(sarake, olio, X, Y);
    } else if (!ketju) {
      SetSelectedOlio(olio == SelectedOlio() ? nullptr : olio);
    } else if (shiftTaiCtrl) {
      // The open editor edits several lessons only when they are identical,
      // unless the user allows otherwise (asked once per grid).
      if (VainIdenttisetMassana() && editori) KysyMassamuokkausTapa(FHuomautaIfNotIdentical);
      // Tested again after the question, since the answer can lift the restriction.
      if (!(VainIdenttisetMassana() && editori)) {
        ValitseOlio(olio, Shift);
        PaintRivit(true);
        if (editori && OnOpenEditor) OnOpenEditor(this);
      }
    } else {
      TVakriUser* u = VakriUser();
      const bool saaMuuttaa = u && (u->SallittuChange() || u->Sallittu(18));
      // An open editor or a missing right to change turns dragging off, and having the right turns
      // it back on when no editor is open. A grid set to dragNone keeps that state in every
      // branch.
      if (editori) {
        if (FDragDropTila != dragNone) FDragDropTila = dragDisabled;
      } else if (saaMuuttaa) {
        if (FDragDropTila == dragDisabled) FDragDropTila = dragNimi;
      } else if (FDragDropTila != dragNone) {
        FDragDropTila = dragDisabled;
      }
      // Outside placement mode a chain is selectable only if it has a bar in the period shown.
      // Pressing one without a bar clears the selection instead.
      if (FSijoitteluMoodi || ketju->JaksoPalkki(FSelectedJakso, false)) {
        SetSelectedOlio(olio == SelectedOlio() ? nullptr : olio);
        // Checked after the toggle above, so a press that has just cleared the selection does not
        // start a drag.
        if ((FDragDropTila == dragNimi || FDragDropTila == dragValinta) && SelectedOlio()) {
          FDragDropTila = dragNimi;
          BeginDrag(false, 3);
        }
      } else if (ValitutOliot()->Count() > 0) {
        ValitseOlio(nullptr, {});
        PaintRivit(true);
      }
    }
  } else {
    SarakeClick(sarake, olio, X, Y);
  }
  if (editori && OnOpenEditor) OnOpenEditor(this);
  if (FDoMouseUp) MouseUp(Button, Shift, X, Y);
}

void TCustomRyhCtrl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int x = X + FScrollPlus;
  FMousePos = TPoint(x, Y + FHissiPlus);
  TRyhSarake* sarake = SarakeAt(x);
  TObject* olio = OlioAt(Y);
  if (FMousePaint) {
    TQuorScrollBar* h = LeaderCtrl()->FHissi;
    TSafeTList* rivit = Rivit();
    // Above the rows the list scrolls up by one row per move, and the topmost visible row becomes
    // the end of the range. The scroll value is read back because the bar may not accept the
    // requested one.
    if (Y < FPiirtoRect.Top) {
      h->SetValue(h->Value() - 1);
      FHissiPlus = h->Value();
      olio = FHissiPlus < rivit->Count() ? Rivi(rivit, FHissiPlus) : nullptr;
    } else if (!olio) {
      const int ennen = h->Value();
      h->SetValue(ennen + 1);
      // The bar did not move, so the end of the list has been reached and there is nothing more to
      // extend.
      if (h->Value() == ennen) return;
      FHissiPlus = h->Value();
      // The last visible row, limited by the list: 25 rows scrolled to 10 with room for 20 gives
      // min(25, 30) - 1 = 24.
      const int viimeinen = std::min(rivit->Count(), FHissiPlus + FRiviLkm) - 1;
      olio = viimeinen >= 0 ? Rivi(rivit, viimeinen) : nullptr;
    }
    const bool nappi = Shift == TShiftState{ssLeft} || Shift == TShiftState{ssLeft, ssCtrl};
    if (olio && nappi && (std::abs(x - FMouseDownPos.X) > 2 || std::abs(Y - FMouseDownPos.Y) > 2)) {
      // Makes the pressed row the anchor, so the Shift call below selects from it to the row under
      // the mouse.
      FEdMouseDownOlio = FMouseDownOlio;
      ValitseOlio(olio, TShiftState{ssShift});
      PaintRivit(true);
    }
  } else if (TPoint(x, Y) != FMouseMovePos || !Edit()) {
    // A wheel scroll replays the move at the same point: it highlights anew.
    SetKorostettuRivi(olio ? Rivit()->IndexOf(olio) : -1);
    SetKorostettuSarake(sarake);
  }
  SarakeMouseMove(sarake, olio, x, Y);
  if (ShowHint()) {
    if (olio)
      CellHint(sarake, olio);
    else
      SummaHintAt(sarake, Y);
  }
  FMouseMovePos = TPoint(x, Y);
}

void TCustomRyhCtrl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FMousePaint = false;
  TRyhSarake* sarake = SarakeAt(X + FScrollPlus);
  if (Button == mbLeft) {
    if (VakriPalvelut().EditoriAuki() && OnOpenEditor) OnOpenEditor(this);
    if (FMouseDownOlio) {
      if (sarake) {
        sarake->HandleClick(X + FScrollPlus, Y);
        if (sarake->OnClick) sarake->OnClick(sarake);
      }
      if (OnClick) OnClick(this);
    }
  } else if (Button == mbRight) {
    if (sarake && sarake->OnRightClick) sarake->OnRightClick(sarake);
    if (OnRightClick) OnRightClick(this);
  }
  // The released row becomes the anchor of the next Shift range. This comes after the handlers, as
  // the click test above still needs FMouseDownOlio.
  FEdMouseDownOlio = FMouseDownOlio;
  FMouseDownOlio = nullptr;
}

bool TCustomRyhCtrl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The open editor would be left over another row.
  if (Edit()) return false;
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  SetKorostettuRivi(-2);
  TQuorScrollBar* h = LeaderCtrl()->FHissi;
  // One notch moves at least two rows. With a small change of 1, value 10 goes to 8 on a positive
  // delta and to 12 on a negative one.
  const int askel = 2 * std::max(1, h->SmallChange());
  h->SetValue(h->Value() + (WheelDelta < 0 ? askel : -askel));
  FHissiPlus = h->Value();
  // The stored point already includes the horizontal scroll, which MouseMove adds again, so it is
  // subtracted here. The replay moves the highlight and the hint to the row that has scrolled
  // under the still mouse.
  MouseMove(Shift, FMouseMovePos.X - FScrollPlus, FMouseMovePos.Y);
  return true;
}

// ---- hints

void TCustomRyhCtrl::CancelHint() {
  Application->CancelHint();
  SetHint(QString());
  FHintOlio = nullptr;
}

void TCustomRyhCtrl::CellHint(TRyhSarake* Sarake, TObject* Olio) {
  Screen->SetCursor(crDefault);
  // A cell gets a hint only if its text does not fit the column or the column asks for one
  // regardless.
  if (!Sarake || !Olio || (!Sarake->AlwaysShowHint(Olio) && Sarake->TextWidth(Olio) <= Sarake->Width())) {
    CancelHint();
    return;
  }
  const QString teksti = TruncateWithSuffix(Sarake->HintText(Olio), 1000, QStringLiteral("..."));
  // The object is compared too, so moving between two rows with the same text still renews the
  // hint.
  if (teksti != Hint() || Olio != FHintOlio) {
    if (!FShowHintWithoutDelay) Application->CancelHint();
    SetHint(teksti);
    FHintOlio = Olio;
  }
  if (FShowHintWithoutDelay) Application->ActivateHint(Mouse->CursorPos());
}

void TCustomRyhCtrl::SummaHintAt(TRyhSarake* Sarake, int Y) {
  Screen->SetCursor(crDefault);
  // The sum row begins below the last row slot: 20 rows of 18 pixels under a top of 24 put it at Y
  // = 384.
  if (FShowSummat && Sarake && Y >= FRiviKork * FRiviLkm + FPiirtoRect.Top) {
    const QString teksti = Sarake->SummaHint();
    if (!teksti.isEmpty()) Screen->SetCursor(crHelp);
    if (teksti != Hint()) {
      Application->CancelHint();
      SetHint(teksti);
    }
    return;
  }
  CancelHint();
}

void TCustomRyhCtrl::HeaderMouseMove(TShiftState, int X, int) {
  Screen->SetCursor(crDefault);
  FHeader->SetCursor(crDefault);
  const int x = X + (FScroll ? FScroll->Value() : 0);
  TRyhSarake* sarake = nullptr;
  for (int i = 0; i < SarakeCount() && !sarake; ++i) {
    TRyhSarake* s = Sarake(i);
    if (x > s->Left() && x < s->Left() + s->Width()) sarake = s;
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
    // Without a hint of its own, a header shows its caption when that does not fit. 20 pixels are
    // reserved when there is an image, otherwise 5: a 70 pixel caption in an 85 pixel column is
    // shown with an image (90) but not without (75).
    if (Canvas()->TextWidth(sarake->Caption()) + (nuoli ? 20 : 5) >= sarake->Width()) teksti = sarake->Caption();
  }
  if (!teksti.isEmpty() && x > sarake->Left() + 8 && x < sarake->Left() + sarake->Width() - 9)
    FHeader->SetCursor(crHelp);
  if (teksti != FHeader->Hint()) {
    Application->CancelHint();
    FHeader->SetHint(teksti);
    FHeader->SetShowHint(true);
  }
}

// ---- keys

int TCustomRyhCtrl::Askella(int Rivi, int Suunta, bool Tarkka, TShiftState Shift, int Nykyinen) {
  // Moves the selection for the keyboard and returns the row to scroll to. With Tarkka the search
  // starts at Rivi itself, otherwise one step from it; Suunta is the direction used to pass over
  // rows that do not qualify.
  TSafeTList* rivit = Rivit();
  TObject* edellinen = SelectedOlio();
  auto valitse = [&](TObject* o) {
    // A row that is already selected is left alone, since ValitseOlio would toggle it off.
    if (ValitutOliot()->IndexOf(o) < 0) ValitseOlio(o, Shift);
  };
  int r = Tarkka ? Rivi : Rivi + Suunta;
  for (;;) {
    // Past either end the earlier selection is restored and its row returned; if there was none,
    // the current row is returned.
    if (r < 0 || r >= rivit->Count()) {
      if (!edellinen) return Nykyinen;
      valitse(edellinen);
      return rivit->IndexOf(edellinen);
    }
    if (dynamic_cast<TPalkkiKetju*>(::Rivi(rivit, r)) && Shift.Empty()) {
      // Lessons without a bar in the period shown are stepped over.
      for (; r >= 0 && r < rivit->Count(); r += Suunta) {
        auto* k = dynamic_cast<TPalkkiKetju*>(::Rivi(rivit, r));
        if (!k || k->JaksoPalkki(FSelectedJakso, false)) break;
      }
      if (r < 0 || r >= rivit->Count()) return Nykyinen;
      valitse(::Rivi(rivit, r));
      return r;
    }
    valitse(::Rivi(rivit, r));
    // An empty selection means the row was refused, so a single step goes on to the next one. The
    // loop ends at the latest when r leaves the list.
    if (!Tarkka && ValitutOliot()->Count() == 0) {
      r += Suunta;
      continue;
    }
    return r;
  }
}

void TCustomRyhCtrl::ListaKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  if (Moodi() != ryhNormaali) return;
  TSafeTList* rivit = Rivit();
  TObject* valittu = SelectedOlio();
  // With nothing selected, the arrows start from the highlighted row.
  const int nykyinen = valittu ? rivit->IndexOf(valittu) : KorostettuRivi();
  const int viimeinen = rivit->Count() - 1;
  TQuorScrollBar* h = LeaderCtrl()->FHissi;
  const int sivu = h->PageSize() > 0 ? h->PageSize() : FRiviLkm;
  switch (Key) {
    case VK_PRIOR: {
      const int kohde = std::max(0, h->Value() - sivu);
      int r = kohde;
      // With nothing selected the page keys only scroll. Otherwise the search runs back towards
      // the starting point, so a target that is passed over yields a nearer row.
      if (valittu && (kohde > viimeinen || ::Rivi(rivit, kohde) != valittu)) r = Askella(kohde, 1, true, Shift, nykyinen);
      if (r >= 0 && r < rivit->Count()) h->SetValue(r);
      break;
    }
    case VK_NEXT: {
      const int kohde = sivu == 1 ? viimeinen : std::min(viimeinen, h->Value() + sivu);
      int r = kohde;
      if (valittu && kohde >= 0 && ::Rivi(rivit, kohde) != valittu) r = Askella(kohde, -1, true, Shift, nykyinen);
      if (r >= 0 && r < rivit->Count()) h->SetValue(r);
      break;
    }
    case VK_END: {
      // Already at the end: returning here also skips the repaint and OnClick after the switch.
      // The Home case does the same at the top.
      if (nykyinen == viimeinen || (valittu && valittu == rivit->Last())) return;
      const int r = valittu ? Askella(viimeinen, -1, true, Shift, nykyinen) : viimeinen;
      if (r >= 0) h->SetValue(r);
      break;
    }
    case VK_HOME: {
      if (nykyinen == 0 || (rivit->Count() > 0 && ValitutOliot()->IndexOf(rivit->First()) >= 0)) return;
      const int r = valittu ? Askella(0, 1, true, Shift, nykyinen) : 0;
      if (r <= viimeinen) h->SetValue(r);
      break;
    }
    case VK_UP: {
      if (nykyinen == 0 || Shift.Contains(ssCtrl) || (!valittu && !KorostettuOlio())) return;
      const int r = nykyinen > 0 ? Askella(nykyinen, -1, false, Shift, nykyinen) : nykyinen;
      if (r >= 0 && r <= h->Value()) h->SetValue(r);
      break;
    }
    case VK_DOWN: {
      if (nykyinen == viimeinen || Shift.Contains(ssCtrl) || (!valittu && !KorostettuOlio())) return;
      const int r = nykyinen < viimeinen ? Askella(nykyinen, 1, false, Shift, nykyinen) : nykyinen;
      // Scrolls just enough to make the row the last visible one: with 20 visible rows from 0,
      // moving to row 20 sets the value to 1.
      if (r >= h->Value() + FRiviLkm && r <= h->Max()) h->SetValue(r - FRiviLkm + 1);
      break;
    }
    case VK_F5:
      UpdateSelkarSarakeHaut(this);
      break;
    default:
      if (OnRyhKeyDown) OnRyhKeyDown(Sender, Key, Shift);
      return;
  }
  HandleListaKeyDown();
  PaintRivit(true);
  if (OnClick) OnClick(Sender);
}

void TCustomRyhCtrl::ListaKeyPress(TObject*, QChar& Key) {
  switch (Key.unicode()) {
    case 1:
      if (FValKaikki && FMultiSelect) ValitseKaikki();
      break;
    case 3:
      if (FCopyToClipMenu) KopioiValitut();
      break;
    case 9:
      if (FValKaanteinen && FMultiSelect) ValitseKaanteinen();
      break;
    case 16:
      if (FPrintSelectedMenu) TulostaValitut();
      break;
    case 27:
      PoistaValinnat();
      PoistaSarakeValinnat();
      break;
    default:
      break;
  }
}

// ---- popup menu

void TCustomRyhCtrl::CreateMenus() {
  if (FMainMenu) return;
  FMainMenu = new TPopupMenu(this);
  SetPopupMenu(FMainMenu);
  FMainMenu->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
  auto lisaa = [this](int Nro, const QString& Oletus, TVirtualKey Kirjain, std::function<void()> Toiminto) {
    auto* m = new TMenuItem(FMainMenu);
    m->SetCaption(LocText(Nro, Oletus));
    m->SetShortCut(ShortCut(Kirjain, TShiftState{ssCtrl}));
    m->OnClick = [Toiminto](TObject*) { Toiminto(); };
    FMainMenu->Items()->Add(m);
    return m;
  };
  FValKaikki = lisaa(23, QStringLiteral("Valitse kaikki"), 'A', [this] { ValitseKaikki(); });
  // Not created in extended selection, so the pointer may be null and MenuPopup tests it.
  if (!FExtendedSelect) FPoistaValMenu = lisaa(3590, QStringLiteral("Poista valinnat"), 'D', [this] { PoistaValinnat(); });
  FValKaanteinen = lisaa(92, QStringLiteral("Valitse käänteisesti"), 'I', [this] { ValitseKaanteinen(); });
  FCopyToClipMenu = lisaa(3277, QStringLiteral("Kopioi valitut leikepöydälle"), 'C', [this] { KopioiValitut(); });
  FPrintSelectedMenu = lisaa(3380, QStringLiteral("Tulosta valitut..."), 'P', [this] { TulostaValitut(); });
  FPrintSelectedMenu->SetEnabled(Tulostusoikeus());
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetMenu(FMainMenu);
}

void TCustomRyhCtrl::MenuPopup(TObject*) {
  const int rivit = Rivit()->Count();
  const int valitut = ValitutOliot()->Count();
  if (FValKaikki) {
    FValKaikki->SetVisible(FMultiSelect);
    FValKaikki->SetEnabled(rivit > 0 && valitut < rivit && FValintaEnabled);
  }
  if (FPoistaValMenu) {
    FPoistaValMenu->SetVisible(FMultiSelect);
    FPoistaValMenu->SetEnabled(valitut > 0 && FValintaEnabled);
  }
  if (FValKaanteinen) {
    FValKaanteinen->SetVisible(FMultiSelect && valitut > 0);
    FValKaanteinen->SetEnabled(valitut < rivit && valitut > 0 && FValintaEnabled);
  }
  if (FCopyToClipMenu) FCopyToClipMenu->SetEnabled(valitut > 0);
  if (FPrintSelectedMenu) FPrintSelectedMenu->SetEnabled(valitut > 0 && Tulostusoikeus());
}

void TCustomRyhCtrl::KopioiValitut() {
  // While a cell is being edited, its text is copied instead of the rows.
  if (TCustomSarakeEdit* e = Edit()) {
    Clipboard()->SetAsText(e->GetTieto());
    return;
  }
  TSafeTList* v = ValitutOliot();
  QString teksti;
  for (int i = 0; i < v->Count(); ++i) {
    TObject* o = Rivi(v, i);
    for (int j = 0; j < SarakeCount(); ++j) {
      TRyhSarake* s = Sarake(j);
      teksti += KopioSolu(dynamic_cast<TInfoSarake*>(s) ? s->GetInfo(o) : s->GetStrSisalto(o));
      teksti += j < SarakeCount() - 1 ? QStringLiteral("\t") : QStringLiteral("\r\n");
    }
  }
  // With nothing selected, the clipboard keeps its earlier content.
  if (!teksti.isEmpty()) Clipboard()->SetAsText(teksti);
}

void TCustomRyhCtrl::TulostaValitut() {
  // Ctrl+P reaches here also while the menu item is disabled.
  if (ValitutOliot()->Count() > 0 && Tulostusoikeus()) VakriPalvelut().TulostaPerustiedot(this);
}

std::unique_ptr<TCustomRyhCtrl> TCustomRyhCtrl::Kopio() const {
  std::unique_ptr<TCustomRyhCtrl> k(LuoSamanlainen());
  // A derived grid whose LuoSamanlainen creates some other type gives null instead of an
  // incomplete copy, so callers must check the result.
  if (!k || typeid(*k) != typeid(*this)) return nullptr;
  // Columns the new grid may have created for itself are removed first, or they would appear
  // beside the copied ones.
  k->TyhjaaSarakkeet();
  k->FKoulu = FKoulu;
  k->FMoodi = Moodi();
  k->FKestoMode = KestoMode();
  k->FSelectedJakso = FSelectedJakso;
  k->FSelectedJJarj = FSelectedJJarj;
  k->FSijoitteluMoodi = FSijoitteluMoodi;
  k->FOverrideOikeudet = FOverrideOikeudet;
  k->FValintaCtrl = FValintaCtrl;
  k->FSelectedAliOlio = FSelectedAliOlio;
  k->SetCheckLista(FCheckLista.get());
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i)->Kopio();
    // A column that cannot copy itself is left out, so the copy may have fewer columns.
    if (!s) continue;
    s->SetParent(k.get());
    k->FSarakkeet->Add(s);
  }
  return k;
}
