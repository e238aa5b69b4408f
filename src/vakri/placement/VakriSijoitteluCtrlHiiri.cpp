// Mouse work on the placement grid: selecting, paint-selection, moving and
// stretching placements, joining two, sweeping empty cells and the hints.
// Nothing here changes data: finished work is raised as events.
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "platform/Forms.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriCliPalkkiLista.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriSijOliot.h"

namespace {
// One flag for every grid of the program: a press is being handed to the
// lesson editor.
bool EditoriKasittelee = false;

int32_t Pyorista(double X) { return static_cast<int32_t>(std::lround(X)); }

}  // namespace

// The callers turn this off when a stretch or a move begins, and on again from the scope guards in
// MouseUp, LopetaVenytys and LopetaRaahaus. A new way to end a drag must restore it too. Without a
// timer the call does nothing.
void TSijCtrl::AsetaPaivitys(bool Paalla) {
  if (TVakriUpdateTimer* t = VakriUpdateTimer()) t->SetEnabled(Paalla);
}

QByteArray TSijCtrl::MouseTunnitBuf() const { return OlioListaIdxBuf(FMouseTunnit.get()); }

// True while the row chosen in the list is still waiting to be put on the grid: either a
// reservation is in hand or the overlap bar is one that has no placement yet. PopupVaihe opens no
// menu then, and MouseUp raises OnClick for a plain release only then.
bool TSijCtrl::SijoitusKaynnissa() const {
  if (!FSijoitettavatLista || !FSijoitettavatLista->IsValittuRivi() || ResizeKaynnissa()) return false;
  if (PaallekkaisVaraus() != 0) return true;
  TPalkki* p = PaallekkaisPalkki();
  return p && !p->IsSijoitus();
}

void TSijCtrl::SelectMouseDownSijoitus() {
  if (!SelectEnabled) return;
  if (TCustomSijoitusOlio* o = SijOlioXY(FMouseDownX, FMouseDownY, false)) o->Select(true);
}

// Hit test at the last mouse position with all four edges included. When other schools are hidden,
// a chain of another school is only remembered and the search goes on, so an own chain under the
// same point wins. With no own chain there, the last remembered one is returned, or null.
TPalkkiKetju* TSijCtrl::MousePosSijoitus() const {
  TSijLukkariData* l = NykyinenLukkari();
  if (!l) return nullptr;
  TPalkkiKetju* toinen = nullptr;
  for (const auto& o : l->Sijoitukset) {
    auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
    if (!s || !s->Ketju()) continue;
    if (!(s->Left() <= FMouseMoveX && FMouseMoveX <= s->Right() && s->Top() <= FMouseMoveY && FMouseMoveY <= s->Bottom()))
      continue;
    if (PiilotaMuutKoulut && s->Ketju()->IsToisenKoulunKetju()) {
      toinen = s->Ketju();
      continue;
    }
    return s->Ketju();
  }
  return toinen;
}

// Right 13 allows everything. Otherwise the decision rests on one chain: the given one or, for a
// null argument, the pressed one, whose bar must be made by a user. With neither at hand the
// answer is no, so the drag methods that pass null depend on FMouseDownSijoitus still being set.
bool TSijCtrl::MuokkausSallittu(TPalkkiKetju* Ketju) const {
  if (VakriOikeus(13)) return true;
  TPalkkiKetju* k = Ketju ? Ketju : FMouseDownSijoitus;
  if (!k || !k->SijPalkki()) return false;
  return k->SijPalkki()->IsUserMade(QStringLiteral("###"));
}

// Geometry only: two different placements of the same day whose drawn tops and bottoms match to
// the pixel, so they stand side by side over the same time. Whether their contents may be joined
// is asked from YhdistaminenSallittu.
bool TSijCtrl::YhdistaminenMahdollinen() const {
  return OnYhdistaSijoitukset && FMouseDownPaiva == FMouseMovePaiva && FMouseDownSijOlio && FMouseMoveSijOlio &&
         FMouseDownSijOlio != FMouseMoveSijOlio && FMouseDownSijOlio->Top() == FMouseMoveSijOlio->Top() &&
         FMouseDownSijOlio->Bottom() == FMouseMoveSijOlio->Bottom();
}

// The content side of a join: both ends need a real bar, neither may be virtual or a reservation,
// and their Vvt values must be equal by MurtoEquals. Raahaa picks the cursor by this and
// LopetaRaahaus repeats the test before raising the event.
bool TSijCtrl::YhdistaminenSallittu() const {
  TPalkkiKetju* a = FMouseDownSijoitus;
  TPalkkiKetju* b = FMouseMoveSijoitus;
  if (!a || !b || !a->SijPalkki() || !b->SijPalkki()) return false;
  if (a->SijPalkki()->IsVirtSijoitus() || b->SijPalkki()->IsVirtSijoitus()) return false;
  if (a->IsVaraus() || b->IsVaraus()) return false;
  return MurtoEquals(a->SijPalkki()->Vvt(), b->SijPalkki()->Vvt());
}

// Null clears the shown overlaps. An object without a chain and bar leaves them as they are, and a
// bar that is already the overlap bar returns early, so pressing the same placement again does not
// raise the event again.
void TSijCtrl::NaytaOlionPaallekkaisyydet(TCustomSijoitusOlio* Olio) {
  if (!Olio) {
    ClearPaallekkaisyydet();
    return;
  }
  auto* s = dynamic_cast<TSijoitusOlio*>(Olio);
  if (!s || !s->Ketju() || !s->Ketju()->SijPalkki()) return;
  if (s->Ketju()->SijPalkki() == PaallekkaisPalkki()) return;
  SetPaallekkaisPalkki(s->Ketju()->SijPalkki());
  if (NaytaValitunPaallekkaisyydet && OnNaytaPaallekkaisyydet) OnNaytaPaallekkaisyydet(this);
}

// The result goes to FCanResize. No chain counts as movable, so an empty cell does not block
// anything. A bar must belong to the shown period and grid, lie wholly inside the visible day and
// be unlocked. In the student view its group must also consist of the shown student alone, because
// a move would touch the others as well.
bool TSijCtrl::KohdeSijoitusSiirrettavissa(TPalkkiKetju* K) const {
  if (!K) return true;
  TPalkki* p = K->SijPalkki();
  if (!p) return false;
  if (p->Jakso() != Jakso()) return false;
  if (p->Grid() && p->Grid() != FGrid) return false;
  if (p->SijoitusAlkaa() < FPaivaAlkaa || p->SijoitusLoppuu() > FPaivaLoppuu) return false;
  if (p->Lukittu()) return false;
  if (OppKohtainenSijoittelu() && !K->IsSingleOppilas(Naytettava())) return false;
  return true;
}

// ---------------------------------------------------------------------------

void TSijCtrl::SovitaPiste(int32_t& X, int32_t& Y, int32_t Raja) {
  // A move is known by its band or, before the band exists, by a pressed placement with edge 1 and
  // no stretch going on. The second half is needed because Raahaa fits its point before
  // AloitaRaahaus has made the band.
  const bool siirto = FRaahaaja != nullptr || (FVenyttaja == nullptr && Raja == 1 && FMouseDownSijOlio);
  if (siirto) {
    FMouseMovePaiva = XPaiva(X);
    // A pointer outside the day columns is pulled to the nearest end: left of the first column
    // gives the first day, anything else the last shown day. With five days shown that is index
    // min(5, 7) - 1 = 4.
    if (FMouseMovePaiva < 0 || ViikonpaivaToIndex(FMouseMovePaiva) < 0)
      FMouseMovePaiva = X < PaivaX(IndexToViikonpaiva(0)) ? IndexToViikonpaiva(0)
                                                          : IndexToViikonpaiva(std::max(0, std::min(FPaivia, 7) - 1));
    if (ViikonpaivaToIndex(FMouseMovePaiva) >= FPaivia) FMouseMovePaiva = IndexToViikonpaiva(std::max(0, FPaivia - 1));
  }
  // X always becomes one pixel inside the left edge of a column. A move takes the column under the
  // pointer, while a stretch stays in the column of the press however far the mouse drifts
  // sideways.
  X = PaivaX(siirto ? FMouseMovePaiva : FMouseDownPaiva) + 1;
  // Within two pixels of the press on the same day the point counts as unmoved, and the branches
  // below give back the placement's own edge instead of a snapped one. A trembling hand therefore
  // changes nothing.
  const bool muualla = FMouseMovePaiva != FMouseDownPaiva || std::abs(Y - FMouseDownY) > 2;
  if (muualla) {
    // The grab offset is taken off so that Y means the top of the placement and not the pointer. A
    // placement with its top at 100 pressed at 130 has offset 30, so a pointer at 160 gives 130.
    // AloitaVenytys sets the offset to zero, as a stretched edge follows the pointer itself.
    Y -= FMouseDownSijY;
    if (FSijMoodi == smOppitunti) {
      // Here -1 means that no lesson border was found, and the unsnapped Y is kept.
      const int32_t r = TuntiRajaY(X, Y, Raja);
      if (r != -1) Y = r;
    } else {
      SovitaMinuuttiin(Y, Raja);
    }
    // The point is kept one pixel inside the slot, below a top edge and above a bottom edge, so
    // that it does not fall on the border shared with the neighbouring slot.
    if (Raja == 1) ++Y;
    if (Raja == 4) --Y;
    Y = std::max(Y, 0);
    if (siirto && FMouseDownSijOlio) {
      // A moved placement must fit in whole, not just its top. In a grid 600 high a placement of
      // 100 dropped at 550 would reach 650, so its top is set to 500.
      if (Y + FMouseDownSijOlio->Height() > Height() + 1) Y = Height() - FMouseDownSijOlio->Height();
    } else if (Y > Height()) {
      Y = Height();
    }
  } else if (!FMouseDownSijOlio) {
    Y = FMouseDownY - FMouseDownSijY + (Raja == 1 ? 1 : 0);
  } else {
    Y = Raja != 1 ? FMouseDownSijOlio->Bottom() - 1 : FMouseDownSijOlio->Top() + 1;
  }
}

// Fills FMouseTunnit with the real lessons from one lesson to the other, in either order, so
// painting upwards works as well as downwards. The list is emptied first and stays empty when the
// day is not shown or either lesson is not in that day's list, as can happen when the button is
// released in another column.
void TSijCtrl::AsetaMouseTunnit(int32_t Paiva, TSijGridTunti* Tunti1, TSijGridTunti* Tunti2) {
  FMouseTunnit->Clear();
  if (!FGrid || Paiva < 1 || ViikonpaivaToIndex(Paiva) >= FPaivia || !Tunti1 || !Tunti2) return;
  TSijGridPaiva* d = FGrid->GetPaiva(Paiva);
  if (!d) return;
  const int i1 = d->Tunnit()->IndexOf(Tunti1), i2 = d->Tunnit()->IndexOf(Tunti2);
  if (i1 < 0 || i2 < 0) return;
  for (int i = std::min(i1, i2); i <= std::max(i1, i2); ++i) {
    auto* t = static_cast<TSijGridTunti*>(d->Tunnit()->Items(i));
    if (t->IsReal()) FMouseTunnit->Add(t);
  }
}

void TSijCtrl::KytkeNauha(TVenyttaja& Nauha) {
  // The canvas draws only in a paint: the band is drawn there, over the grid.
  Nauha.OnRedraw = [this](const TRect& r) { InvalidateRect(r); };
}

// The selection is stored as it was before the painting. Maalaa works out each step from this
// snapshot and not from the previous step, which is why a shrinking rectangle gives back the
// earlier selection.
void TSijCtrl::AloitaMaalaus(int32_t X, int32_t Y) {
  FMaalaaja.reset();
  FMaalaaja = std::make_unique<TMaalaaja>(X, Y);
  FMaalaaja->SetCanvas(Canvas());
  KytkeNauha(*FMaalaaja);
  FMaalaaja->SetLockX(false);
  FMaalaaja->SelectedBeforeBuffer = GetValitutOliotBuf();
}

// Takes the rectangle off the canvas before dropping it. May be called when no painting is going
// on, which MouseUp and PopupVaihe rely on.
void TSijCtrl::LopetaMaalaus() {
  if (!FMaalaaja) return;
  FMaalaaja->UnPaint();
  FMaalaaja.reset();
}

// Needs a live FMaalaaja, which MouseMove checks. The rectangle is taken off before the placements
// change and drawn again last, so that it ends up over the new selection.
void TSijCtrl::Maalaa(int32_t X, int32_t Y) {
  FMaalaaja->Venyta(X, Y, false);
  FMaalaaja->UnPaint();
  TSijLukkariData* l = NykyinenLukkari();
  if (SelectEnabled && l) {
    const TRect r = FMaalaaja->Rect();
    // The corners are put in order because the painting may run up or left from the press: a start
    // at 200 and a pointer at 120 must search 120 to 200.
    std::unique_ptr<std::vector<TSijoitusOlio*>> alueella =
        SijOliotAlueella(TRect(std::min(FMaalaaja->X1, X), std::min(FMaalaaja->Y1, Y), std::max(FMaalaaja->X1, X),
                               std::max(FMaalaaja->Y1, Y)));
    (void)r;
    const QByteArray ennen = FMaalaaja->SelectedBeforeBuffer;
    // The snapshot is a row of four-byte ids. Comparing only at multiples of four keeps the end of
    // one id and the start of the next from passing for a third.
    const auto oliValittu = [&ennen](TSijoitusOlio* S) {
      if (!S->Ketju() || !S->Ketju()->SijPalkki()) return false;
      const QByteArray b = OlioIdxBuf(S->Ketju()->SijPalkki());
      for (int i = 0; i + 4 <= ennen.size(); i += 4)
        if (ennen.mid(i, 4) == b) return true;
      return false;
    };
    TPalkki* editorin = EditorinPalkki();
    for (const auto& o : l->Sijoitukset) {
      auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
      if (!s) continue;
      const bool sisalla = alueella && std::find(alueella->begin(), alueella->end(), s) != alueella->end();
      const bool ennenValittu = oliValittu(s);
      // Inside the rectangle the earlier state is reversed, outside it is kept. A placement that
      // was selected goes off when the rectangle reaches it and comes back on when the rectangle
      // draws away.
      bool valittu = sisalla ? !ennenValittu : ennenValittu;
      // The editor's own placement stays; any other is held to the
      // identical-only rule, the editor open or not.
      const bool editorinOma = editorin && s->Ketju() && s->Ketju()->SijPalkki() == editorin;
      if (editorinOma) valittu = true;
      s->Select(valittu);
      // IdenticalValinnat looks at the current selection, so the placement has to be selected
      // before the question is asked and is dropped again when it breaks the rule.
      if (!editorinOma && valittu && MuokkaaVainIdenttisia && !IdenticalValinnat()) s->Select(false);
    }
    PaivitaNaytto();
  }
  FMaalaaja->Venyta(X, Y, true);
}

// ---------------------------------------------------------------------------

void TSijCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!FGrid || !Naytettava()) return;
  if (CanFocus()) SetFocus();
  FMouseDownX = FMouseMoveX = X;
  FMouseDownY = FMouseMoveY = Y;
  FMouseMoveTunti = TuntiXY(X, Y, Y);
  FMouseMovePaiva = XPaiva(X);
  if (OnBeforeMouseDown) OnBeforeMouseDown(this);
  TCustomSijoitusOlio* O = SelectEnabled ? SijOlioXY(X, Y, false) : nullptr;
  // A right press on an empty cell skips this block, so the lesson and day of the last left press
  // and the highlighted span are still there when the menu opens.
  if (O || Button == mbLeft) {
    FMouseDownTunti = TuntiXY(X, Y, 0);
    FMouseDownPaiva = XPaiva(X);
    FMouseDownSijOlio = O;
    ClearKorostus();
  }
  FMouseDownSijY = O ? Y - O->Top() : 0;
  const bool ctrl = Shift.Contains(ssCtrl);
  if (ctrl && MaalausEnabled && !EditoriKasittelee) AloitaMaalaus(X, Y);
  TSijLukkariData* l = NykyinenLukkari();
  if (O) {
    auto* so = dynamic_cast<TSijoitusOlio*>(O);
    FMouseDownSijoitus = so ? so->Ketju() : nullptr;
    if (Button == mbLeft) {
      if (ctrl) {
        // When the editor hands the press back, MouseDown runs a second time for the same click.
        // Without this test the second run would reverse the choice made by the first.
        if (!EditoriKasittelee) O->Select(!O->Selected());
        PaivitaNaytto();
        ClearPaallekkaisyydet();
      } else {
        if (l)
          for (const auto& o : l->Sijoitukset) o->Select(false);
        O->Select(true);
        if (NaytaValitunPaallekkaisyydet)
          NaytaOlionPaallekkaisyydet(O);
        else
          PaivitaNaytto();
      }
      // Edge codes: 1 is the top, 4 the bottom and 0 neither. The same codes travel as the band's
      // tag and as the Raja argument of SovitaPiste.
      int32_t reuna = 0;
      if (O->CheckTopEdge(Y))
        reuna = 1;
      else if (O->CheckBottomEdge(Y))
        reuna = 4;
      if (reuna != 0 && !ctrl && OnResizeSijoitus) AloitaVenytys(O, reuna, X, Y);
    } else if (Button == mbRight) {
      // A right press on a placement that is already selected keeps the whole selection for the
      // menu. On an unselected one the others are dropped first, so the menu acts on the pressed
      // placement alone.
      if (!ctrl && !O->Selected() && l)
        for (const auto& o : l->Sijoitukset) o->Select(false);
      O->Select(true);
      PaivitaNaytto();
      PopupVaihe();
    }
  } else {
    if (Button == mbLeft && !ctrl) {
      if (l)
        for (const auto& o : l->Sijoitukset) o->Select(false);
      PaivitaNaytto();
    }
    FMouseDownSijoitus = nullptr;
    FMouseMoveSijoitus = nullptr;
    if (!SijoitusKaynnissa()) ClearPaallekkaisyydet();
    // A right press on an empty slot keeps the selection: the menu's
    // commands act on the selected lessons wherever they are, and only a
    // painted span makes a reservation.
    if (Button == mbRight) {
      PopupVaihe();
    } else {
      // A press that does not move yet already marks its lesson as the span.
      if (OnMouseDownEvent) OnMouseDownEvent(this);
      MouseMove(Shift, X, Y);
    }
  }
  // With the editor open a left press is handled twice: first as usual, then again after the
  // editor has been told. The flag keeps the inner call out of this block, which would otherwise
  // call itself without end, and because it is shared it also holds back a press on another grid
  // meanwhile.
  if (Button == mbLeft && EditoriAuki() && !EditoriKasittelee) {
    EditoriKasittelee = true;
    // Resets both flags on every way out of the block, an exception included. If the shared flag
    // stayed on, no grid would hand a press to the editor any more.
    struct TPalautus {
      bool& Muuttunut;
      ~TPalautus() {
        Muuttunut = false;
        EditoriKasittelee = false;
      }
    } palautus{FEditorChanged};
    if (O && MuokkaaVainIdenttisia) {
      if (!IdenticalValinnat()) {
        LopetaMaalaus();
        ClearKorostus();
        // The question runs its own event loop: a pushed change may rebuild
        // the drawn placements meanwhile, so the pressed one is found again
        // by its lesson afterwards.
        auto* so = dynamic_cast<TSijoitusOlio*>(O);
        TPalkki* sp = so && so->Ketju() ? so->Ketju()->SijPalkki() : nullptr;
        const uint32_t painettu = sp ? OlioIdx(sp) : 0;
        // The pointers to drawn objects are let go before the question. Only the id in painettu is
        // carried over it, because an id stays usable when the drawn objects are rebuilt.
        O = nullptr;
        FMouseDownSijOlio = nullptr;
        FMouseDownSijoitus = nullptr;
        KysyMassamuokkausTapa(HuomautaIfNotIdentical);
        if (TSijLukkariData* nyt = painettu ? NykyinenLukkari() : nullptr)
          for (const auto& o : nyt->Sijoitukset)
            if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
                s && s->Ketju() && s->Ketju()->SijPalkki() && OlioIdx(s->Ketju()->SijPalkki()) == painettu) {
              O = s;
              break;
            }
        // The pressed object had no bar to search by, so whatever now lies under the press point
        // is taken.
        if (!painettu) O = SijOlioXY(X, Y, false);
        // The identical-only rule still holds after the question, so the placement that breaks it
        // is deselected again.
        if (MuokkaaVainIdenttisia) {
          if (O) O->Select(false);
          PaivitaNaytto();
        }
      }
      if (FSijoitettavatLista) FSijoitettavatLista->ClearValittuRivi();
    }
    FEditorChanged = EditoriMuutoksia();
    if (OnAvaaEditori) OnAvaaEditori(this);
    MouseDown(Button, Shift, X, Y);
    // The press is finished at once. MouseUp lets go of the pressed placement, so moving the mouse
    // with the button still down starts no drag.
    if (FEditorChanged) MouseUp(Button, Shift, X, Y);
  }
  if (Shift.Contains(ssLeft) && OnAfterMouseDown) OnAfterMouseDown(this);
}

// Any painting or band is dropped before the menu, because the menu takes over the mouse. The
// pressed lesson and day are cleared only after OnPopup, so the handler can still read them.
void TSijCtrl::PopupVaihe() {
  if (SijoitusKaynnissa()) return;
  LopetaMaalaus();
  FVenyttaja.reset();
  FRaahaaja.reset();
  ClearPaallekkaisyydet();
  if (OnPopup) OnPopup(this);
  FMouseDownTunti = nullptr;
  FMouseDownPaiva = 0;
}

void TSijCtrl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FGrid) return;
  if (Y < 1) Y = 1;
  if (Y > Height()) Y = Height() - 1;
  FMouseMoveX = X;
  FMouseMoveY = Y;
  FMouseMoveTunti = TuntiXY(X, Y, Y - FMouseDownY);
  FMouseMovePaiva = XPaiva(X);
  FMouseMoveSijOlio = dynamic_cast<TSijoitusOlio*>(SijOlioXY(X, Y, false));
  const bool vasen = Shift.Contains(ssLeft);
  // Without the left button there is no press to continue, even if its release never reached this
  // control. Clearing the pressed placement keeps a later move from dragging it.
  if (!vasen) {
    FMouseDownSijoitus = nullptr;
    FMouseDownSijOlio = nullptr;
  }
  TPalkkiKetju* K = FMouseDownSijoitus;
  FMouseMoveSijoitus = FMouseMoveSijOlio ? FMouseMoveSijOlio->Ketju() : nullptr;
  if (!K) K = FMouseMoveSijoitus;
  // Worked out on every move for the pressed placement or, without one, for the one under the
  // pointer. A press on a placement does not recompute it, so AloitaVenytys goes by the value of
  // the last move.
  FCanResize = KohdeSijoitusSiirrettavissa(K);
  // The order of the branches matters: painting comes before a stretch, a stretch before a move,
  // and only without any of these is the span marked and the hover hint shown. A stretch also has
  // a pressed placement, so testing the move first would turn it into a drag.
  if (FMaalaaja && (X != FMouseDownX || Y != FMouseDownY)) {
    Maalaa(X, Y);
  } else if (FVenyttaja) {
    Venyta(X, Y);
  } else if (vasen && FMouseDownSijoitus) {
    Raahaa(X, Y);
  } else {
    // The span grows only while the pointer stays in the column of the press. In another column
    // the last span remains.
    if (FMouseDownPaiva >= 0 && FMouseDownPaiva == FMouseMovePaiva && vasen) {
      AsetaMouseTunnit(FMouseDownPaiva, FMouseDownTunti, FMouseMoveTunti);
      SetKorostusPaiva(FMouseDownPaiva);
    }
    PaivitaHint(X, Y);
    const bool reunalla = FMouseMoveSijOlio && (FMouseMoveSijOlio->CheckTopEdge(Y) || FMouseMoveSijOlio->CheckBottomEdge(Y));
    if (reunalla && !Shift.Contains(ssCtrl) && OnResizeSijoitus && FCanResize && ResizeEnabled && MuokkausSallittu(K))
      SetCursor(crSizeNS);
    else
      SetCursor(crDefault);
  }
  // The shift state must be the left button and nothing else, so a painting with Ctrl down does
  // not raise the span event.
  if (!FMouseDownSijoitus && FKorostusPaiva > 0 && Shift == TShiftState{ssLeft} && OnMouseDownMove) OnMouseDownMove(this);
}

void TSijCtrl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  Screen->SetCursor(crDefault);
  // Lets go of the pressed placement and restarts the update timer on every way out, also when the
  // rights check below returns early.
  struct TLopuksi {
    TSijCtrl* C;
    ~TLopuksi() {
      C->FMouseDownSijoitus = nullptr;
      C->FMouseDownSijOlio = nullptr;
      C->AsetaPaivitys(true);
    }
  } lopuksi{this};
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (!FGrid || !(VakriOikeus(13) || VakriOikeus(9))) return;
  if (Y < 1) Y = 1;
  if (Y > Height()) Y = Height() - 1;
  LopetaMaalaus();
  if (Button == mbLeft) {
    // Three endings follow. A band with a placement finishes a stretch or a move, a band without
    // one counts as a click in the column of the press, and no band at all is a plain release that
    // may close a span.
    TVenyttaja* nauha = FVenyttaja ? FVenyttaja.get() : FRaahaaja.get();
    if (nauha && nauha->VenytettavaOlio()) {
      // The band's hint lives only while the button is held.
      if (FNauhaVihje) PaivitaHint(-1, -1);
      // Both calls destroy the band, so nauha must not be used after them.
      if (FVenyttaja)
        LopetaVenytys(X, Y);
      else
        LopetaRaahaus(X, Y);
      Canvas()->Pen()->SetMode(pmCopy);
      Canvas()->Pen()->SetStyle(psSolid);
      if (!NaytaValitunPaallekkaisyydet && IsPaallekkaisyydet()) ClearPaallekkaisyydet();
    } else if (nauha) {
      FMouseUpTunti = TuntiXY(X, Y, Y - FMouseDownY);
      FMouseUpPaiva = FMouseDownPaiva;
      AsetaMouseTunnit(FMouseUpPaiva, FMouseDownTunti, FMouseUpTunti);
      auto* o = dynamic_cast<TSijoitusOlio*>(SijOlioXY(X, Y, false));
      FMouseUpSijoitus = o ? o->Ketju() : nullptr;
      if (OnClick) OnClick(this);
    } else {
      FMouseUpTunti = TuntiXY(X, Y, Y - FMouseDownY);
      FMouseUpPaiva = XPaiva(X);
      AsetaMouseTunnit(FMouseUpPaiva, FMouseDownTunti, FMouseUpTunti);
      auto* o = dynamic_cast<TSijoitusOlio*>(SijOlioXY(X, Y, false));
      if (FOppKohtainenEtsittavaKurssi && FKorostus->Empty() && o) FKorostus->Aseta(o->Top(), o->Bottom());
      FMouseUpSijoitus = o ? o->Ketju() : nullptr;
      if (SijoitusKaynnissa() && OnClick) OnClick(this);
    }
    if (EditoriAuki() && OnAvaaEditori) OnAvaaEditori(this);
  }
}

// Cancels a stretch or a move. The bands are gone before MouseUp is called, so it finds none to
// finish and raises no resize event, but its clean-up still runs. With no band the call does
// nothing.
void TSijCtrl::KeskeytaMuokkaus() {
  if (!FVenyttaja && !FRaahaaja) return;
  if (FVenyttaja) FVenyttaja->UnPaint();
  if (FRaahaaja) FRaahaaja->UnPaint();
  FVenyttaja.reset();
  FRaahaaja.reset();
  MouseUp(mbLeft, {}, FMouseMoveX, FMouseMoveY);
  Invalidate();
}

// ---------------------------------------------------------------------------
// Stretching

void TSijCtrl::AloitaVenytys(TCustomSijoitusOlio* O, int32_t Edge, int32_t X, int32_t Y) {
  if (!MuokkausSallittu(nullptr) || !ResizeEnabled || !FCanResize) return;
  if (FMouseDownSijY > 0) FMouseDownSijY = 0;
  SovitaPiste(X, Y, Edge);
  // The band is anchored at the edge that stays put: the bottom when the top is pulled, the top
  // when the bottom is pulled.
  FVenyttaja = std::make_unique<TVenyttaja>(X, Edge == 1 ? O->Bottom() : O->Top() + 1);
  FVenyttaja->Alusta(X, Y);
  NaytaOlionPaallekkaisyydet(O);
  FVenyttaja->SetVenytettavaOlio(O);
  FVenyttaja->SetCanvas(Canvas());
  KytkeNauha(*FVenyttaja);
  FVenyttaja->SetTag(Edge);
  // The full column width is given here, before X is locked. The later Venyta calls pass the left
  // edge of the column as X, so the lock is what keeps the band wide.
  FVenyttaja->Venyta(X + FPaivaLeveys - 1, Y, true);
  FVenyttaja->SetLockX(true);
  FVenyttaja->SetNegativeY(false);
  AsetaPaivitys(false);
}

void TSijCtrl::Venyta(int32_t X, int32_t Y) {
  if (!MuokkausSallittu(nullptr) || !ResizeEnabled || !FCanResize) return;
  SovitaPiste(X, Y, FVenyttaja->Tag());
  // While the snapped edge is still changing the hint is hidden. It comes up when a further move
  // leaves the edge where it was.
  if (Y != FVenyttaja->Y2)
    PaivitaHint(-1, -1);
  else
    PaivitaHint(X, Y);
  FVenyttaja->Venyta(X, Y, true);
  Invalidate();
}

// Turns the final pixel height into minutes and raises OnResizeSijoitus. Needs a live FVenyttaja.
// A band that did not change, or one whose object has no bar or no height, ends without an event.
void TSijCtrl::LopetaVenytys(int32_t X, int32_t Y) {
  struct TLopuksi {
    TSijCtrl* C;
    ~TLopuksi() { C->AsetaPaivitys(true); }
  } lopuksi{this};
  auto* O = static_cast<TCustomSijoitusOlio*>(FVenyttaja->VenytettavaOlio());
  auto* so = dynamic_cast<TSijoitusOlio*>(O);
  TPalkki* B = so && so->Ketju() ? so->Ketju()->SijPalkki() : nullptr;
  const int32_t edge = FVenyttaja->Tag();
  if (!FVenyttaja->Muuttunut() || !B || O->Height() <= 0) {
    FVenyttaja.reset();
    return;
  }
  SovitaPiste(X, Y, edge);
  const int32_t L = B->SijoitusMinuutteja();
  // The distance is measured from the edge that stays put and scaled by the minutes and height of
  // the drawn bar. A 60 minute bar 120 pixels high pulled to 180 gives 180 * 60 / 120 = 90
  // minutes.
  const int32_t d = edge == 4 ? Y - O->Top() : O->Bottom() - Y;
  int32_t N = 0;
  if (FSijMoodi == smMinuutti) {
    // Rounded in units of the step and multiplied back. With a step of 5, a height of 177 in the
    // example above gives 17.7 units, rounded to 18, so 90 minutes.
    N = Pyorista(static_cast<double>(d) * L / (static_cast<double>(O->Height()) * FSijTarkkuus)) * FSijTarkkuus;
  } else {
    const int32_t e = Pyorista(static_cast<double>(d) * L / O->Height());
    const int32_t alku = edge == 1 ? B->SijoitusLoppuu() - e : B->SijoitusAlkaa();
    std::unique_ptr<TSafeTList> t = FGrid->GetTunnit(alku, alku + e, B->Paiva());
    if (t->Count() > 0) {
      auto* eka = static_cast<TSijGridTunti*>(t->Items(0));
      auto* vika = static_cast<TSijGridTunti*>(t->Items(t->Count() - 1));
      // In lesson mode the length follows lesson borders and not the pixels. A bar that starts at
      // minute 480, with the last lesson found ending at 575, becomes 95 minutes long. If no
      // lesson is found N stays 0 and nothing is raised.
      N = edge == 1 ? B->SijoitusLoppuu() - eka->Alkaa() : vika->Loppuu() - B->SijoitusAlkaa();
    }
  }
  FVenyttaja.reset();
  if (N <= 0) return;
  // Pulling the top keeps the end in place, so the start moves: a bar ending at 540 with 90
  // minutes starts at 450.
  const int32_t S = edge == 1 ? B->SijoitusLoppuu() - N : B->SijoitusAlkaa();
  // A stretch keeps the bar's day even when the mouse drifts into another
  // column, so the lessons are the bar's day's, as the length above is.
  const QByteArray tunnit = TunnitBuf(B->Paiva(), S, N);
  if (N != L && S >= FPaivaAlkaa && S + N <= FPaivaLoppuu && OnResizeSijoitus) OnResizeSijoitus(O, 0, S, N, tunnit);
}

// ---------------------------------------------------------------------------
// Moving

void TSijCtrl::Raahaa(int32_t X, int32_t Y) {
  // More than two pixels are needed to start a drag, so a plain click moves nothing. Once the band
  // exists the limit is off, and the placement can be brought back to where it was.
  if (std::abs(X - FMouseDownX) <= 2 && std::abs(Y - FMouseDownY) <= 2 && !FRaahaaja) return;
  bool sallittu = MuokkausSallittu(nullptr);
  if (!sallittu && KayttajanOma && FMouseDownSijoitus && FMouseDownSijoitus->SijPalkki()) {
    TPalkki* p = FMouseDownSijoitus->SijPalkki();
    TVakriUser* u = VakriUser();
    sallittu = p->Tyyppi() == 32 && u && p->TekijanTunniste() == u->TunnisteVakrissa();
  }
  if (sallittu && ResizeEnabled && FCanResize) {
    // Fitted copies are used because SovitaPiste takes off the grab offset. AloitaRaahaus fits the
    // point itself and must get the raw one, or the offset would be taken off twice.
    int32_t sx = X, sy = Y;
    SovitaPiste(sx, sy, 1);
    if (!FRaahaaja) AloitaRaahaus(FMouseDownSijOlio, X, Y);
    if (!FRaahaaja) return;
    FRaahaaja->SetCursor(crSizeAll);
    FRaahaaja->Raahaa(sx, sy, false);
    // The band stands at its starting place while the pointer is over a placement beside it, so a
    // release would mean a join. The cursor tells whether that is allowed.
    if (!FRaahaaja->Muuttunut() && YhdistaminenMahdollinen())
      FRaahaaja->SetCursor(YhdistaminenSallittu() ? crDrag : crNoDrop);
    if (FRaahaaja->X1 == sx && FRaahaaja->Y1 == sy)
      PaivitaHint(sx, sy);
    else
      PaivitaHint(-1, -1);
    FRaahaaja->Raahaa(sx, sy, true);
    Invalidate();
    return;
  }
  Screen->SetCursor(crNoDrop);
  auto* so = dynamic_cast<TSijoitusOlio*>(FMouseDownSijOlio);
  if (so && so->Ketju()) {
    QString t = so->Ketju()->OngelmatInfo(Jakso(), FGrid);
    if (OppKohtainenSijoittelu() && !so->Ketju()->IsSingleOppilas(Naytettava()))
      AddInfoItem(t,
                  LocText(2612, QStringLiteral("Sijoitusta ei voi siirtää opiskelijanäkymässä,#13#10koska "
                                               "ryhmässä on useita opiskelijoita.")),
                  QString(), QStringLiteral("<color=clMaroon> </color>"));
    NaytaVihje(t, X, Y);
    // Shown at once where the mouse is: a refused drag holds the button, so
    // no resting pointer would ever bring the hint up.
    if (!t.isEmpty() && Application->HintControl() != this) Application->ActivateHint(ClientToScreen(TPoint(X, Y)));
  }
}

void TSijCtrl::AloitaRaahaus(TCustomSijoitusOlio* O, int32_t X, int32_t Y) {
  if (!O || !MuokkausSallittu(nullptr) || !ResizeEnabled || !FCanResize) return;
  SovitaPiste(X, Y, 1);
  // The band starts where the placement is, on the press day, so that a
  // first drag that already reaches another day counts as a move.
  X = PaivaX(FMouseDownPaiva) + 1;
  // One pixel below the top is also what SovitaPiste gives for a pointer still at the press point,
  // so the band starts where an unmoved drag would put it.
  FRaahaaja = std::make_unique<TVenyttaja>(X, O->Top() + 1);
  FRaahaaja->Alusta(X, O->Bottom() - 1);
  NaytaOlionPaallekkaisyydet(O);
  FRaahaaja->SetVenytettavaOlio(O);
  FRaahaaja->SetCanvas(Canvas());
  KytkeNauha(*FRaahaaja);
  FRaahaaja->Venyta(X + FPaivaLeveys - 1, O->Bottom() - 1, false);
  FRaahaaja->SetLockX(false);
  FRaahaaja->SetNegativeY(false);
  AsetaPaivitys(false);
}

// Ends a move in one of two ways: a changed band raises OnResizeSijoitus with the new day and
// start, an unchanged one may join two placements. Needs a live FRaahaaja.
void TSijCtrl::LopetaRaahaus(int32_t X, int32_t Y) {
  struct TLopuksi {
    TSijCtrl* C;
    ~TLopuksi() { C->AsetaPaivitys(true); }
  } lopuksi{this};
  auto* O = static_cast<TCustomSijoitusOlio*>(FRaahaaja->VenytettavaOlio());
  auto* so = dynamic_cast<TSijoitusOlio*>(O);
  TPalkki* B = so && so->Ketju() ? so->Ketju()->SijPalkki() : nullptr;
  const bool liikkui = FRaahaaja->Muuttunut();
  if (liikkui && B) {
    // This also sets FMouseMovePaiva to a shown day, which the lessons and the event below use, so
    // it must come before them.
    SovitaPiste(X, Y, 1);
    const int32_t S = PisteMinuutti(X, Y, 1);
    const int32_t L = B->SijoitusMinuutteja();
    const QByteArray tunnit = TunnitBuf(FMouseMovePaiva, S, L);
    FRaahaaja.reset();
    // Nothing is raised when day and start are unchanged or the bar would not fit in the day. With
    // the day ending at 960, a 90 minute bar dropped at 900 would end at 990 and is left where it
    // was.
    if ((S != B->EmoSijoitusAlkaa() || FMouseMovePaiva != B->Paiva()) && S >= FPaivaAlkaa && S + L <= FPaivaLoppuu &&
        OnResizeSijoitus)
      OnResizeSijoitus(O, FMouseMovePaiva, S, L, tunnit);
    return;
  }
  FRaahaaja.reset();
  if (!NaytaValitunPaallekkaisyydet) ClearPaallekkaisyydet();
  // The placement under the pointer goes first and the dragged one second. The pressed one is
  // still set here, because MouseUp clears it only when it returns.
  if (YhdistaminenMahdollinen() && YhdistaminenSallittu() && OnYhdistaSijoitukset)
    OnYhdistaSijoitukset(FMouseMoveSijoitus->SijPalkki(), FMouseDownSijoitus->SijPalkki());
}

// ---------------------------------------------------------------------------
// Hints

void TSijCtrl::NaytaVihje(const QString& Teksti, int32_t X, int32_t Y) {
  (void)X;
  (void)Y;
  // An unchanged text leaves the current hint alone; otherwise each mouse move would cancel it and
  // start it again.
  if (Teksti == Hint()) return;
  FNauhaVihje = false;
  Application->CancelHint();
  SetHint(Teksti);
}

void TSijCtrl::NaytaNauhaVihje(const QString& Teksti, int32_t X, int32_t Y) {
  if (Teksti == Hint()) return;
  FNauhaVihje = false;
  Application->CancelHint();
  SetHint(Teksti);
  if (Teksti.isEmpty()) return;
  // The button is held, so no resting pointer would bring the hint up.
  FNauhaVihjePiste = ClientToScreen(TPoint(X, Y));
  // The point and the flag must be in place before ActivateHint, as GetHintInfo answers from them.
  FNauhaVihje = true;
  Application->ActivateHint(FNauhaVihjePiste);
}

// Gives a position of its own only for a band's hint. For other hints it returns false and leaves
// both arguments untouched.
bool TSijCtrl::GetHintInfo(QString& HintStr, TPoint& HintPos) {
  (void)HintStr;
  if (!FNauhaVihje) return false;
  HintPos = FNauhaVihjePiste;
  return true;
}

// The pair -1, -1 is a signal to take the hint away. Otherwise the text comes from the band if
// there is one, then from overlaps at the point, then from the placement there, and last from the
// empty cell.
void TSijCtrl::PaivitaHint(int32_t X, int32_t Y) {
  if (X == -1 && Y == -1) {
    FNauhaVihje = false;
    Application->CancelHint();
    SetHint(QString());
    return;
  }
  TVenyttaja* nauha = FVenyttaja ? FVenyttaja.get() : FRaahaaja.get();
  QString teksti;
  if (nauha) {
    // The band's corners, not its last drawn frame: the band is drawn at
    // the new point only after the hint.
    const TRect r(std::min(nauha->X1, nauha->X2), std::min(nauha->Y1, nauha->Y2), std::max(nauha->X1, nauha->X2),
                  std::max(nauha->Y1, nauha->Y2));
    if (FSijMoodi == smOppitunti)
      teksti = PaallekkaisyysInfo(X, r.Top, r.Bottom);
    else
      teksti = (AikavaliTeksti(r.Top, r.Bottom) + QStringLiteral("\r\n\r\n") + PaallekkaisyysInfo(X, r.Top, r.Bottom)).trimmed();
    NaytaNauhaVihje(teksti, X, r.Bottom - 8);
    return;
  }
  teksti = PaallekkaisyysInfo(X, Y, Y);
  if (teksti.isEmpty()) {
    TCustomSijoitusOlio* o = SijOlioXY(X, Y, true);
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o); s && s->Ketju()) {
      teksti = s->Ketju()->Info(Jakso(), FGrid, NaytaVainOma || OppKohtainenSijoittelu());
    } else if (o) {
      teksti = o->Text();
    } else {
      if (FSijMoodi == smMinuutti) teksti = AikavaliTeksti(Y, Y);
      const int32_t w = XPaiva(X);
      // An empty cell on a day outside the chosen period says so, below the time if one is shown.
      if (w > 0 && Jakso() && !PaivaJaksolla(w)) {
        QString rivi;
        AddInfoItem(rivi, LocText(8703, QStringLiteral("Tämä päivä ei kuulu valitulle jaksolle")), QString(),
                    QStringLiteral("<color=clMaroon> </color>"));
        if (!teksti.isEmpty()) teksti += QStringLiteral("\r\n");
        teksti += rivi;
      }
    }
  }
  NaytaVihje(teksti, X, Y);
}

QString TSijCtrl::AikavaliTeksti(int32_t Y1, int32_t Y2) const {
  if (FMiniLukkariMode) return {};
  // SovitaMinuuttiin moves the Y it is given, so it gets copies. The top is fitted as edge 1 and
  // the bottom as edge 4, and a negative minute from either means there is no range to show.
  int32_t a = Y1, b = Y2;
  const int32_t alku = SovitaMinuuttiin(a, 1);
  const int32_t loppu = SovitaMinuuttiin(b, 4);
  if (alku < 0 || loppu < 0) return {};
  return SijKloTeksti(alku) + QStringLiteral(" - ") + SijKloTeksti(loppu);
}

// Collects the overlaps that meet the column at X and the span from Y1 to Y2; a single point is
// given as Y1 equal to Y2. The result is empty when there is no overlap search or nothing matches.
QString TSijCtrl::PaallekkaisyysInfo(int32_t X, int32_t Y1, int32_t Y2) const {
  TSijLukkariData* l = NykyinenLukkari();
  if (!l || !l->PaallHaku || !l->PaallHaku->Tulokset()) return {};
  QStringList rivit;
  QStringList ketjut;
  TSafeTList* lista = l->PaallHaku->Tulokset();
  const auto paallekkain = [&](int32_t Alkaa, int32_t Loppuu) {
    const int32_t y0 = MinuuttiY(Alkaa), y1 = MinuuttiY(Loppuu);
    // The spans meet when either one starts inside the other, the end not included. For a point
    // the first half is never true and the second decides: with an overlap drawn from 100 to 150,
    // 120 matches and 150 does not.
    return (Y1 <= y0 && y0 < Y2) || (y0 <= Y1 && Y1 < y1);
  };
  for (int i = 0; i < lista->Count(); ++i) {
    auto* p = static_cast<TPaallekkaisyys*>(lista->Items(i));
    const int32_t x0 = PaivaX(p->Paiva()), x1 = x0 + PaivaLeveys();
    if (!(x0 < X && X < x1) || !paallekkain(p->Minuutti(), p->Minuutti() + p->Kesto())) continue;
    for (int j = 0; p->Infot() && j < p->Infot()->Count(); ++j) {
      auto* info = static_cast<TPaallekkaisyysInfo*>(p->Infot()->Items(j));
      if (info->Info.isEmpty() || !paallekkain(info->Alkaa, info->Loppuu)) continue;
      QString rivi = info->Info;
      if (FKoulu && info->KouluInfo != FKoulu->Kuvaus())
        rivi += FormatMarkup(QStringLiteral("<color=clMaroon> </color>"),
                             QStringLiteral(" (") + LocText(11037, QStringLiteral("Koulu")) + QStringLiteral(": ") +
                                 info->KouluInfo + QStringLiteral(")"));
      // The same line can come from several overlaps and is shown once. The bars are collected the
      // same way for the list at the end.
      if (!rivit.contains(rivi)) rivit << rivi;
      if (!ketjut.contains(info->KetjuInfo)) ketjut << info->KetjuInfo;
    }
  }
  if (rivit.isEmpty()) return {};
  QString tulos = FormatMarkup(QStringLiteral("<h><color=clMaroon> </color></h>"),
                               LocText(2618, QStringLiteral("Päällekkäisyydet:"))) +
                  QStringLiteral("\r\n");
  for (const QString& r : rivit) tulos += QStringLiteral("\r\n") + r;
  if (FKoulu)
    std::sort(ketjut.begin(), ketjut.end(),
              [this](const QString& A, const QString& B) { return FKoulu->CompareString(A, B) < 0; });
  // The list of bars is added only when at least two different ones are involved.
  if (ketjut.size() > 1) {
    tulos += QStringLiteral("\r\n\r\n") +
             FormatMarkup(QStringLiteral("<color=clGray><h2> </h2></color>"),
                          LocText(2616, QStringLiteral("Lista palkeista, joissa päällekkäisyyksiä:")));
    for (const QString& k : ketjut)
      if (!k.isEmpty()) tulos += QStringLiteral("\r\n") + FormatMarkup(QStringLiteral("<color=clGray><li> </li></color>"), k);
  }
  return tulos;
}
