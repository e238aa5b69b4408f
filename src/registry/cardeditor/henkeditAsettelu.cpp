// The card editor as the canvas of the field-layout editor: selecting,
// moving and sizing field controls on the 8-pixel grid, pushing the
// neighbours aside, adding and deleting fields and pages, and writing the
// layout back to the register, unscaled to 96 dpi.
#include <algorithm>
#include <cmath>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/kysyrivi.h"
#include "controls/mover.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsSumma.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/cardeditor/SelkarGridForm.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/search/hakuform.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

namespace {

// Summary fields are numbered from here on.
constexpr int32_t kSummaAlku = 1000000;

// The whole number nearest to A / B, halves to the even one.
int Pyorista(double A, double B) { return static_cast<int>(std::nearbyint(A / B)); }

// Takes its argument by value, so the caller's string stays as it was. Every '&' goes, not just
// the first: "A&B&C" becomes "ABC". Page names are compared letter by letter elsewhere, so a mark
// left in one of them would make the comparison fail.
QString IlmanAmpersandia(QString S) { return S.remove(QLatin1Char('&')); }

// Accepts either the scroll box itself or a page that holds the box as its first child, since
// callers have one or the other in hand. A box that is not child number 0 is not found. A null
// page, an empty page or another kind of first child gives null.
TScrollBox* SivunLaatikko(TWinControl* Sivu) {
  if (auto* sb = dynamic_cast<TScrollBox*>(Sivu)) return sb;
  return Sivu && Sivu->ControlCount() > 0 ? dynamic_cast<TScrollBox*>(Sivu->Controls(0)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Selecting and moving with the mouse

bool THenkEdit::Valittu(TCaptionControl* C) const {
  // Being selected means being in FSiirtoKenttaLista, compared by pointer. A control must
  // therefore leave the list before it is deleted, or the list keeps a dangling pointer.
  return std::find(FSiirtoKenttaLista.begin(), FSiirtoKenttaLista.end(), C) != FSiirtoKenttaLista.end();
}

// What a press does depends on Ctrl and on whether the control is already selected. A plain press
// on an unselected control drops the selection; Ctrl on a selected one takes it out; Ctrl on an
// unselected one adds it and starts a group drag; a plain press on a selected one starts a group
// drag with the selection unchanged.
void THenkEdit::KenttaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!FEditMode) return;
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  if (!c) return;
  // Reported before the button is looked at, so a right press also tells the listener which
  // control was hit, though it leaves the selection alone.
  if (OnKenttaClick) OnKenttaClick(c);
  // The control's own press follows this handler: with the mover it moves
  // or sizes the one control, and the neighbours are pushed when the drag
  // ends (KenttaMouseUp).
  if (Button == mbRight) return;
  const bool ctrl = Shift.Contains(ssCtrl);
  if (!ctrl && !Valittu(c)) {
    FMultiDrag = false;
    ClearSiirtoKenttaLista();
    return;
  }
  // Returns before the drag is set up: the control just taken out must not become the handle of a
  // group drag.
  if (ctrl && Valittu(c)) {
    FSiirtoKenttaLista.erase(std::find(FSiirtoKenttaLista.begin(), FSiirtoKenttaLista.end(), c));
    c->SetMultiSiirto(false);
    return;
  }
  if (!Valittu(c)) {
    // The place is before the first member whose left edge lies further right, so the list stays
    // in ascending order and equal edges keep the order of their presses. With members at 8 and
    // 40, a control at 24 goes between them. KohdistaValitut depends on this order when it pushes
    // neighbours.
    auto paikka = std::find_if(FSiirtoKenttaLista.begin(), FSiirtoKenttaLista.end(),
                               [c](TCaptionControl* v) { return v->Left() > c->Left(); });
    FSiirtoKenttaLista.insert(paikka, c);
    c->SetMultiSiirto(true);
  }
  // The start point is kept in screen coordinates because the pressed control itself moves during
  // the drag, and a point relative to it would move along.
  const TPoint p = c->ClientToScreen(TPoint(X, Y));
  FOrigX = p.X;
  FOrigY = p.Y;
  // Entered once per drag, so that a further press while the drag is on does not disable alignment
  // again; KenttaMouseUp enables it once.
  if (!FMultiDrag) {
    FMultiDrag = true;
    // The page keeps its children where the drag puts them until release.
    if (auto* sb = dynamic_cast<TScrollBox*>(c->Parent())) {
      sb->DisableAlign();
      FRaahausSivu = sb;
    }
  }
}

// Moves the whole selection during a group drag, without snapping to the grid; the snapping waits
// for the release. Outside a group drag the event goes on to the control's own handler.
void THenkEdit::KenttaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  if (!c) return;
  if (FMultiDrag) {
    const TPoint p = c->ClientToScreen(TPoint(X, Y));
    // The distance is counted from the previous move, not from the press, which is why the origin
    // is advanced below. From origin 300, a pointer at 305 moves the group by 5 and one at 309
    // then by 4; with the origin left at 300 the second step would add 9.
    const int dx = p.X - FOrigX;
    const int dy = p.Y - FOrigY;
    for (TCaptionControl* v : FSiirtoKenttaLista) v->SetBounds(v->Left() + dx, v->Top() + dy, v->Width(), v->Height());
    FOrigX = p.X;
    FOrigY = p.Y;
    return;
  }
  c->ControlMouseMove(Sender, Shift, X, Y);
}

// Ends either kind of drag. The order matters: alignment comes back first, then the single control
// lands and pushes its neighbours, then the group does, and the selection is cleared last, because
// the group snap reads it.
void THenkEdit::KenttaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!FEditMode) return;
  auto* sb = dynamic_cast<TScrollBox*>(Sender);
  auto* c = dynamic_cast<TCaptionControl*>(Sender);
  // The release may come from the page itself or from a control on it; in the second case the page
  // is the control's parent. If neither gives a scroll box, sb stays null and the group is not
  // snapped.
  if (!sb && c) sb = dynamic_cast<TScrollBox*>(c->Parent());
  FMultiDrag = false;
  // Turns on again the alignment held since the press. Forgetting the page keeps a later release,
  // with no drag before it, from enabling it a second time.
  if (FRaahausSivu) {
    FRaahausSivu->EnableAlign();
    FRaahausSivu = nullptr;
  }
  // The control's own drag ends here, so that it lands on the grid before
  // the neighbours make room for it.
  const bool omaRaahaus = c && FControlMover->Tracking() && FControlMover->Control() == c;
  // omaRaahaus is read before this call, because the call ends the very tracking that it asks
  // about.
  if (omaRaahaus) FControlMover->MouseUp(Button, Shift, X, Y);
  // A selected control is left to KohdistaValitut, which snaps it together with its group.
  if (omaRaahaus && !Valittu(c)) {
    const int g = ScaleByDpi(8);
    const int h = sb ? sb->HorzScrollBar()->Position() : 0;
    const int v = sb ? sb->VertScrollBar()->Position() : 0;
    // The grid belongs to the content, not to the visible part, so the scroll position is added
    // before rounding and taken off afterwards. With a step of 8, a scroll of 20 and Left 13, the
    // content position 33 rounds to 32 and Left becomes 12.
    c->SetBounds(Pyorista(h + c->Left(), g) * g - h, Pyorista(v + c->Top(), g) * g - v, c->Width(), c->Height());
    JarjestaViereiset(c);
  }
  if (!FSiirtoKenttaLista.empty() && sb) KohdistaValitut(sb);
  // The selection survives a release with Ctrl held or over a selected control, so that the same
  // group can be dragged again. Any other release clears it.
  if (!Shift.Contains(ssCtrl) && !(c && Valittu(c))) ClearSiirtoKenttaLista();
}

// Snaps every selected control to the grid in content coordinates and lets each push its
// neighbours. One common offset is used for the whole group, so that its members keep their
// distances up to the rounding.
void THenkEdit::KohdistaValitut(TScrollBox* Sivu) {
  const int g = ScaleByDpi(8);
  const int h = Sivu->HorzScrollBar()->Position();
  const int v = Sivu->VertScrollBar()->Position();
  // A group dragged past the content's left or top edge lands with its
  // outermost member at 0.
  int e = -h;
  int d = -v;
  // The offsets start at the content's own edge, which lies at -h and -v on the screen, and move
  // further out only if a member lies beyond it. Unscrolled, with a step of 8 and members at -12
  // and 30, e is -12: the first lands at 0 and the second, 42 from it, at 40. With no member past
  // the edge, subtracting e merely adds the scroll position.
  for (TCaptionControl* c : FSiirtoKenttaLista) {
    e = std::min(e, c->Left());
    d = std::min(d, c->Top());
  }
  // The loop walks a copy, so a change to the selection made by anything called from it cannot
  // invalidate the iteration.
  const std::vector<TCaptionControl*> valitut = FSiirtoKenttaLista;
  for (TCaptionControl* c : valitut) {
    c->SetBounds(g * Pyorista(c->Left() - e, g) - h, g * Pyorista(c->Top() - d, g) - v, c->Width(), c->Height());
    // Run after each member lands, not once at the end, so the next member is handled with the
    // neighbours already moved. Tyonna passes over selected controls, so the group does not push
    // itself apart.
    JarjestaViereiset(c);
  }
}

// With Ctrl held the selection is kept, so a press that misses a control while a group is being
// gathered does not lose it.
void THenkEdit::HandleMouseDown(TObject*, TMouseButton, TShiftState Shift, int, int) {
  if (!Shift.Contains(ssCtrl)) ClearSiirtoKenttaLista();
}

// Replaces the selection with the given controls. The list must hold no nulls and no duplicates:
// each entry is dereferenced, and a control listed twice would be moved twice by every step of a
// group drag.
void THenkEdit::ValitseSiirtoon(const std::vector<TCaptionControl*>& Lista) {
  ClearSiirtoKenttaLista();
  for (TCaptionControl* c : Lista) {
    FSiirtoKenttaLista.push_back(c);
    c->SetMultiSiirto(true);
  }
  // Kept by left edge, as Ctrl presses build it: the group snaps and pushes
  // its neighbours aside from left to right.
  std::stable_sort(FSiirtoKenttaLista.begin(), FSiirtoKenttaLista.end(),
                   [](TCaptionControl* a, TCaptionControl* b) { return a->Left() < b->Left(); });
}

// ---------------------------------------------------------------------------
// Pushing neighbours aside

void THenkEdit::JarjestaViereiset(TCaptionControl* Control) {
  // Does nothing when automatic arranging is off or when the control does not stand directly on a
  // scroll box, since the neighbours are looked for among that box's controls.
  if (!FJarjAuto || !Control) return;
  auto* sb = dynamic_cast<TScrollBox*>(Control->Parent());
  if (!sb) return;
  Tyonna(Control, SortedControls(sb), sb->HorzScrollBar()->Position());
  // A push changes the order of controls along a row, so the tab order is worked out again from
  // the new positions.
  SetTabOrders();
}

// Pushes to the right whatever starts within C's area, and then, by recursion, whatever the pushed
// control has landed on. Lista must be in ascending order of Top. A push changes Left alone, so
// the one list stays valid through the whole chain. H is the horizontal scroll position.
void THenkEdit::Tyonna(TCaptionControl* C, const std::vector<TCaptionControl*>& Lista, int H) {
  const int alas = C->Top() + C->Height();
  const int oikea = C->Left() + C->Width();
  for (TCaptionControl* i : Lista) {
    // Selected controls stay put: their places come from the drag, and KohdistaValitut handles
    // each of them in turn.
    if (i == C || Valittu(i)) continue;
    // The rest of the list lies lower still, so the search can end here. This is the line that
    // needs the order by Top.
    if (i->Top() > alas) break;
    // Edges that merely touch count as overlapping, and the neighbour's left edge must fall within
    // C's width; a control that starts left of C is left alone. Unscrolled, C from 0 to 150 sends
    // a neighbour at 100 to 152; if that one is 150 wide, it ends at 302 and sends one at 200 to
    // 304. Each pushed control ends up beyond the right edge of its pusher, so it cannot push that
    // one back.
    if (i->Top() + i->Height() >= C->Top() && i->Top() <= alas && i->Left() >= C->Left() && i->Left() <= oikea) {
      // The first multiple of 8 beyond C's right edge, in content pixels.
      i->SetLeft((oikea + H + 8) / 8 * 8 - H);
      Tyonna(i, Lista, H);
    }
  }
}

// ---------------------------------------------------------------------------
// A multi-row control's growth moves what lies below it

void THenkEdit::RiviMaaraMuuttui(TObject* Sender, int Kork, int OldKork) { ArrangeFields(Sender, Kork, OldKork); }

// A check box is measured by its caption plus 25 scaled pixels, whatever width it has been given.
// All other controls count with their real width. The search for controls below uses this measure
// for both sides of the comparison.
int THenkEdit::AsetteluLeveys(TCaptionControl* C) {
  if (dynamic_cast<TQuorCheckBox*>(C)) return CountTextWidth(C->Caption()) + ScaleByDpi(25);
  return C->Width();
}

// Kork is the new height and OldKork the old one. What lies below Sender moves by the difference:
// a control that grows from 21 to 61 pixels moves the collected ones down by 40. Nothing happens
// unless Sender is a caption control standing directly on a scroll box.
void THenkEdit::ArrangeFields(TObject* Sender, int Kork, int OldKork) {
  auto* s = dynamic_cast<TCaptionControl*>(Sender);
  if (!s || !dynamic_cast<TScrollBox*>(s->Parent())) return;
  // The lock is released by hand on both ways out. A new return inside the try block would leave
  // it held.
  FArrangeLock->Lock(QStringLiteral("RiviChange"));
  try {
    const std::vector<TCaptionControl*> ctrls = SortedControls(s->Parent());
    // Sender is put in the list first so that the search, which skips what is already listed, does
    // not collect it. The moving loop leaves it out again.
    std::vector<TCaptionControl*> muuttuvat{s};
    const int muutos = Kork - OldKork;
    // The whole set is collected before anything moves. If controls moved during the search, the
    // later comparisons would mix old and new positions.
    EtsiAllaOlevat(ctrls, muuttuvat, s->Top(), s->Top() + OldKork, s->Left(), s->Left() + AsetteluLeveys(s), muutos);
    for (TCaptionControl* c : muuttuvat)
      if (c != s) c->SetTop(c->Top() + muutos);
    SetTabOrders();
  } catch (...) {
    FArrangeLock->UnLock();
    throw;
  }
  FArrangeLock->UnLock();
}

// Adds to Muuttuvat the controls that stand below the area T to B, L to R, and then searches below
// each of those in the same way. Muuttuvat is both the result and the record of what has been
// visited: a control is listed before its own search starts, which ends the recursion and keeps a
// control from being moved twice.
void THenkEdit::EtsiAllaOlevat(const std::vector<TCaptionControl*>& Ctrls, std::vector<TCaptionControl*>& Muuttuvat,
                               int T, int B, int L, int R, int Muutos) {
  auto mukana = [&Muuttuvat](TCaptionControl* c) {
    return std::find(Muuttuvat.begin(), Muuttuvat.end(), c) != Muuttuvat.end();
  };
  for (TCaptionControl* i : Ctrls) {
    if (mukana(i)) continue;
    const int w = AsetteluLeveys(i);
    // Sideways, 4 pixels of slack keep columns that barely touch apart: with L 160 a control
    // ending at 163 is passed over and one ending at 164 counts. Downwards, the top must lie below
    // T and above the bottom after growth: T 40, B 61 and a growth of 40 take tops from 41 to 100.
    if (!(i->Left() + w - 4 >= L && i->Left() + 4 <= R && i->Top() > T && i->Top() < B + Muutos)) continue;
    Muuttuvat.push_back(i);
    // A leader does not carry a leader number itself; it is known by another control that names
    // its field number. Zero means no leader and is ruled out first.
    const bool johtaa = std::any_of(Ctrls.begin(), Ctrls.end(), [i](TCaptionControl* c) {
      return c != i && c->LeaderNum() > 0 && c->LeaderNum() == i->Kentta();
    });
    // A member of a table brings the rest of its row along, even the cells outside the columns
    // searched here; otherwise the row would break apart.
    if (i->LeaderNum() > 0 || johtaa) AddTaulukko(Ctrls, Muuttuvat, i, Muutos);
    EtsiAllaOlevat(Ctrls, Muuttuvat, i->Top(), i->Top() + i->Height(), i->Left(), i->Left() + w, Muutos);
  }
}

// Collects the other cells on Vrt's row and searches below each of them. It calls EtsiAllaOlevat,
// which calls it in turn, and both rely on Muuttuvat to stop.
void THenkEdit::AddTaulukko(const std::vector<TCaptionControl*>& Ctrls, std::vector<TCaptionControl*>& Muuttuvat,
                            TCaptionControl* Vrt, int Muutos) {
  for (TCaptionControl* i : Ctrls) {
    if (std::find(Muuttuvat.begin(), Muuttuvat.end(), i) != Muuttuvat.end()) continue;
    // Two controls belong together when they share a leader, or when one is the leader of the
    // other.
    const bool samaTaulukko = (i->LeaderNum() > 0 && i->LeaderNum() == Vrt->LeaderNum()) ||
                              i->Kentta() == Vrt->LeaderNum() || i->LeaderNum() == Vrt->Kentta();
    // The row is judged by the top edge: for Vrt at 100 with height 21, tops from 100 to 120 are
    // on it. Other rows of the table are not taken here; the search below each cell reaches them
    // if they are in the way.
    if (!samaTaulukko || i->Top() < Vrt->Top() || i->Top() >= Vrt->Top() + Vrt->Height()) continue;
    Muuttuvat.push_back(i);
    EtsiAllaOlevat(Ctrls, Muuttuvat, i->Top(), i->Top() + i->Height(), i->Left(), i->Left() + AsetteluLeveys(i),
                   Muutos);
  }
}

// ---------------------------------------------------------------------------
// Adding and deleting fields

void THenkEdit::AddNewControl(TKenttaMaaritys* Kentta, int X, int Y) {
  // X and Y may each be -1, which means no place was given: the field then goes to the left edge,
  // or below the lowest control. A field that already has a layout is refused, so it cannot be
  // placed twice.
  if (!Kentta || Kentta->AluKentta()) return;
  TScrollBox* sb = ActiveScrollBox();
  TWinControl* sivu = FindActivePage();
  if (!sb) return;
  auto alu = std::make_unique<TAluKentta>();
  const int g = ScaleByDpi(8);
  const int h = sb->HorzScrollBar()->Position();
  const int v = sb->VertScrollBar()->Position();
  // The record keeps 96-dpi pixels; X and Y are the page's screen pixels.
  if (TCaptionControl* alin = AlinKontrolli(SivunControls(sb))) {
    // Dividing by the scaled step and multiplying by 8 both snaps and unscales. At 144 dpi the
    // step is 12: a lowest edge at 235 plus the gap of 5 makes 240, which is 20 steps and is
    // stored as 160.
    alu->SetTop(Y == -1 ? 8 * Pyorista(v + alin->Top() + alin->Height() + 5, g) : UnscaleByDpi(Y + v));
    alu->SetLeft(X == -1 ? 0 : UnscaleByDpi(X + h));
  } else {
    alu->SetTop(Y == -1 ? 0 : UnscaleByDpi(Y));
    alu->SetLeft(X == -1 ? 0 : UnscaleByDpi(X));
  }
  // A yes/no field gets room for its caption, counted as in AsetteluLeveys, with 150 as the least.
  // The text is measured in screen pixels and so has to be unscaled: at 96 dpi a caption of 200
  // pixels gives 225, and one of 80 gives 150.
  if (Kentta->Boolean())
    alu->SetWidth(std::max(150, UnscaleByDpi(CountTextWidth(Kentta->MoniRiviNimi()) + ScaleByDpi(25))));
  else
    alu->SetWidth(Kentta->Numero() == 60007 ? 131 : 150);
  alu->SetTyyppi(Kentta->AluTyyppi());
  // The page is recorded by its caption, not by its index, so changing the order of the pages does
  // not affect the field.
  alu->SetSivu(sivu ? sivu->Caption() : QString());
  // The plain pointer is taken before ownership passes to Kentta, because the unique_ptr is empty
  // after the move while AddControl still needs the layout.
  TAluKentta* a = alu.get();
  Kentta->SetAluKentta(std::move(alu));
  AddControl(Kentta, a);
  SetTabOrders();
  // The field-layout editor is told just of fields that wait in the buffer, that is, those it is
  // having placed. The caller must therefore take the field out of the buffer after this call, not
  // before.
  if (std::find(FUusiKenttaBuffer.begin(), FUusiKenttaBuffer.end(), Kentta) != FUusiKenttaBuffer.end() &&
      FKenttaEditori)
    FKenttaEditori->KenttaLisatty(Kentta);
}

// The counterpart of AddNewControl for a summary. A summary is its own layout record, so nothing
// is created here; the given object is filled in and shown. -1 in X or Y again means that no place
// was given.
void THenkEdit::AddNewSumma(TSummaKentta* SummaKentta, int X, int Y) {
  TScrollBox* sb = ActiveScrollBox();
  TWinControl* sivu = FindActivePage();
  if (!SummaKentta || !sb) return;
  const int h = sb->HorzScrollBar()->Position();
  const int v = sb->VertScrollBar()->Position();
  if (TCaptionControl* alin = AlinKontrolli(SivunControls(sb))) {
    SummaKentta->SetTop(Y == -1 ? 8 * Pyorista(v + alin->Top() + alin->Height() + 5, 8) : UnscaleByDpi(Y + v));
    SummaKentta->SetLeft(X == -1 ? 0 : UnscaleByDpi(X + h));
  } else {
    SummaKentta->SetTop(Y == -1 ? 0 : UnscaleByDpi(Y));
    SummaKentta->SetLeft(X == -1 ? 0 : UnscaleByDpi(X));
  }
  SummaKentta->SetWidth(150);
  SummaKentta->SetTyyppi(QStringLiteral("summa"));
  SummaKentta->SetSivu(sivu ? sivu->Caption() : QString());
  // The null stands for the field definition, which a summary does not have.
  AddControl(nullptr, SummaKentta);
  SetTabOrders();
  if (std::find(FUusiKenttaBuffer.begin(), FUusiKenttaBuffer.end(), SummaKentta) != FUusiKenttaBuffer.end() &&
      FKenttaEditori)
    FKenttaEditori->SummaLisatty(SummaKentta);
}

// Takes out every occurrence of the pointer and does nothing if there is none. The object itself
// is not deleted.
void THenkEdit::DeleteFromBuffer(TObject* Kentta) {
  FUusiKenttaBuffer.erase(std::remove(FUusiKenttaBuffer.begin(), FUusiKenttaBuffer.end(), Kentta),
                          FUusiKenttaBuffer.end());
}

// Removes the control of a field or of a summary. If Alu is a summary it decides and Kentta is
// ignored; otherwise Kentta must be given, or nothing happens.
void THenkEdit::DeleteControl(TKenttaMaaritys* Kentta, TAluKentta* Alu) {
  auto* summa = dynamic_cast<TSummaKentta*>(Alu);
  if (!Kentta && !summa) return;
  TCaptionControl* loydetty = nullptr;
  THenkEditRunner runner(this);
  runner.OnControl = [&](TCaptionControl* c, TWinControl*) {
    // The number range is checked along with the number, so a field is matched against field
    // controls and a summary against summary controls.
    const bool onSumma = c->Kentta() >= kSummaAlku;
    if (summa ? (onSumma && c->Kentta() == summa->Numero()) : (!onSumma && c->Kentta() == Kentta->Numero())) {
      loydetty = c;
      return false;
    }
    return true;
  };
  runner.Run();
  // Freed after the run has ended, not in the callback, where the runner would still be going
  // through the controls.
  if (loydetty) VapautaKontrolli(loydetty);
  if (!summa) {
    // Emptying the definition takes the field out of the layout, and it happens even if no control
    // was found on the pages. A summary has no field definition to empty.
    Kentta->SetAluMaaritys(QByteArray());
    if (TSelkarKentat* k = SelkarKentat()) k->FilterAlu(FKanta);
  }
  SetTabOrders();
}

// ---------------------------------------------------------------------------
// Saving the layout

void THenkEdit::SaveFields(TObject*) {
  // Rebuilds the register's layout from what is on the pages: the old one is cleared, the page
  // names are added in tab order, each control is saved, and the result is written in one go. A
  // field without a control on any page thus drops out of the layout.
  TSelkarKentat* k = SelkarKentat();
  if (!k || !FKanta) return;
  k->ClearAlu(FKanta);
  if (TSafeStringList* sivut = k->Sivut(FKanta))
    for (int i = 0; i < PageCount(); ++i) sivut->Add(Pages(i)->Caption());
  for (int i = 0; i < PageCount(); ++i)
    for (TCaptionControl* c : SivunControls(SivunLaatikko(Pages(i)))) SaveField(c, Pages(i));
  k->WriteAlu(FKanta);
}

// Copies one control's place and settings into its layout record. Sivu may be the page or its
// scroll box. The result is true on every path, including a control whose field the register does
// not know, so it does not tell whether anything was saved.
bool THenkEdit::SaveField(TCaptionControl* FControl, TWinControl* Sivu) {
  TScrollBox* sb = SivunLaatikko(Sivu);
  TWinControl* sivu = Sivu;
  // The page name is read from the caption further down, and the page, not the box inside it,
  // carries that caption.
  if (sb && sb == Sivu) sivu = sb->Parent();
  // Positions are stored as if the page were not scrolled.
  if (sb) {
    // Left and Top are relative to the visible part: on a page scrolled down by 100, a control at
    // content position 240 has Top 140. The scroll position is not put back, so a saved page is
    // left at its upper left corner.
    sb->HorzScrollBar()->SetPosition(0);
    sb->VertScrollBar()->SetPosition(0);
  }
  TSelkarKentat* k = SelkarKentat();
  if (!k || !FControl) return true;
  TAluKentta* alu = nullptr;
  if (FControl->Kentta() < kSummaAlku) {
    TKenttaMaaritys* m = k->Kentta(FKanta, FControl->Kentta());
    if (!m) return true;
    // A field may come here without a layout record, so one is made when it is missing; the
    // settings below need it.
    if (!m->AluKentta()) m->SetAluKentta(std::make_unique<TAluKentta>());
    alu = m->AluKentta();
  } else {
    auto* s = new TSummaKentta;
    s->SetNumero(FControl->Kentta());
    s->SetNimi(FControl->Caption());
    if (auto* summa = dynamic_cast<TQuorSumma*>(FControl)) {
      s->SetHakuKoodi(summa->GetHakukoodi());
      s->SetRivita(summa->Rivita);
    }
    if (TSafeObjectList* summat = k->Summat(FKanta))
      summat->Add(s);
    else
      delete s;
    alu = s;
  }
  alu->SetReadGroups(FControl->ReadGroups);
  alu->SetWriteGroups(FControl->WriteGroups);
  // A leading "2" in the type marks a field that takes several values; the rest is the control's
  // own type.
  alu->SetTyyppi(FControl->Multiple() ? QStringLiteral("2") + FControl->Tyyppi : FControl->Tyyppi);
  // Screen pixels are turned back to 96 dpi, the reverse of the scaling for display: at 144 dpi,
  // 240 is stored as 160.
  alu->SetLeft(UnscaleByDpi(FControl->Left()));
  alu->SetTop(UnscaleByDpi(FControl->Top()));
  alu->SetWidth(UnscaleByDpi(FControl->Width()));
  alu->SetHeight(UnscaleByDpi(FControl->Height()));
  alu->SetSivu(sivu ? sivu->Caption() : QString());
  alu->SetNimi(FControl->Caption());
  alu->SetPakollinen(FControl->Pakollinen());
  alu->SetKopioitavissa(FControl->Kopioitavissa());
  alu->SetOletus(FControl->OletusMaaritys);
  alu->SetOletusHeti(FControl->OletusHeti);
  alu->SetUniikki(FControl->Uniikki());
  alu->SetSuositeltu(FControl->Suositeltu());
  alu->SetOhjeTeksti(FControl->OhjeTeksti());
  // Must come after the SetNimi above, because it replaces the caption written there with the name
  // the user has given, if the control may be renamed and has one.
  if (FControl->AllowRenaming && !FControl->UserDefinedCaption().isEmpty())
    alu->SetNimi(FControl->UserDefinedCaption());
  if (auto* link = dynamic_cast<TQuorLinkBox*>(FControl)) {
    alu->SetLinkMuoto(link->LinkMuoto());
    alu->SetHakuFilter(link->HakuFilter());
  }
  if (auto* valinta = dynamic_cast<TQuorValintaBox*>(FControl))
    alu->SetPiilotettavatRollit(valinta->PiilotettavatRollit());
  return true;
}

// ---------------------------------------------------------------------------
// Pages

TScrollBox* THenkEdit::SivuNimella(const QString& Nimi) {
  // The comparison is exact, including case, and the first match wins. Null means either that no
  // page has the name or that the page has no scroll box.
  for (int i = 0; i < PageCount(); ++i)
    if (Pages(i)->Caption() == Nimi) return SivunLaatikko(Pages(i));
  return nullptr;
}

void THenkEdit::LisaaSivu(TObject*) {
  QString nimi;
  if (!AskText(LocText(5941, QStringLiteral("Anna uuden sivun nimi")), nimi, dynamic_cast<TCustomForm*>(Owner())))
    return;
  // The mark is removed before the name is used, because SiirraSivulle strips it from the menu
  // caption and then looks for an exact match; a page named with '&' would not be found.
  nimi = IlmanAmpersandia(nimi);
  // A page without a name could not be told apart on the tabs or saved.
  if (nimi.trimmed().isEmpty()) return;
  TScrollBox* sb = FindPage(nimi, true);
  if (auto* sivu = sb ? dynamic_cast<TTabSheet*>(sb->Parent()) : nullptr) ChangeTab(sivu->TabIndex());
}

// Removes the active page with its controls, after a question. The fields themselves stay in the
// register; they merely lose their place in the layout.
void THenkEdit::PoistaSivu(TObject*) {
  TTabSheet* sivu = ActivePage();
  if (!sivu) return;
  const QString teksti = Format(LocText(5940, QStringLiteral("Poistettava sivu: %s")), {sivu->Caption()});
  if (ShowMessageBox(teksti, LocText(5937, QStringLiteral("Haluatko poistaa sivun?")), MB_YESNO) == IDNO) return;
  // Sent before the first control is freed, so that a listener can let go of its pointers to them
  // in time.
  if (OnFreeControls) OnFreeControls(this);
  TSelkarKentat* k = SelkarKentat();
  for (TCaptionControl* c : SivunControls(SivunLaatikko(sivu))) {
    // Summaries have no field definition, so for them freeing the control is enough.
    if (c->Kentta() < kSummaAlku && k)
      if (TKenttaMaaritys* m = k->Kentta(FKanta, c->Kentta())) m->SetAluMaaritys(QByteArray());
    VapautaKontrolli(c);
  }
  if (k) k->FilterAlu(FKanta);
  // Read while the page still exists. Both page menus keep their entries in page order, so the
  // same index finds the page's entry in each.
  const int indeksi = sivu->PageIndex();
  for (TMenuItem* valikko : {FSiirtoMenu, FSiirraSivuMenu})
    if (valikko && indeksi < valikko->Count()) {
      TMenuItem* m = valikko->Items(indeksi);
      valikko->Delete(indeksi);
      delete m;
    }
  delete sivu;
  // Deleting the last page brings a default one in its place, so that there is still a page to put
  // fields on.
  if (PageCount() == 0) CreateDefaultPage();
  SivuVaihtui();
}

void THenkEdit::NimeaSivu(TObject*) {
  TTabSheet* sivu = ActivePage();
  if (!sivu) return;
  QString nimi = IlmanAmpersandia(sivu->Caption());
  if (!AskText(LocText(144, QStringLiteral("Anna nimi")), nimi, dynamic_cast<TCustomForm*>(Owner()))) return;
  nimi = IlmanAmpersandia(nimi);
  if (nimi.trimmed().isEmpty()) return;
  // Fields and menu entries refer to a page by its name, so two pages must not share one. The page
  // itself is left out of the comparison, and a name already in use ends the command without a
  // message.
  for (int i = 0; i < PageCount(); ++i)
    if (Pages(i) != sivu && Pages(i)->Caption() == nimi) return;
  sivu->SetCaption(nimi);
  const int indeksi = sivu->PageIndex();
  for (TMenuItem* valikko : {FSiirtoMenu, FSiirraSivuMenu})
    if (valikko && indeksi < valikko->Count()) valikko->Items(indeksi)->SetCaption(nimi);
}

// Adds the page to the end of both page menus. The entries are matched to pages by index
// elsewhere, so pages must be added here in their tab order. In the value-entry editor neither
// menu is built and nothing is added.
void THenkEdit::LisaaSivuValikkoihin(TTabSheet* Sivu) {
  if (!Sivu) return;
  if (FSiirtoMenu) {
    auto* m = new TMenuItem(FMenu);
    m->SetCaption(Sivu->Caption());
    m->OnClick = [this](TObject* s) { SiirraSivulle(s); };
    FSiirtoMenu->Add(m);
  }
  if (FSiirraSivuMenu) {
    auto* m = new TMenuItem(FMenu);
    m->SetCaption(Sivu->Caption());
    m->OnClick = [this](TObject* s) { SiirraSivuClick(s); };
    FSiirraSivuMenu->Add(m);
  }
}

// Moves the selection, or the single control the menu was opened on, to the page named by the
// entry. The controls change parent and keep their Left and Top; no neighbours are pushed on the
// new page.
void THenkEdit::SiirraSivulle(TObject* Sender) {
  auto* kohta = dynamic_cast<TMenuItem*>(Sender);
  if (!kohta || !FPopCtrl) return;
  TScrollBox* kohde = SivuNimella(IlmanAmpersandia(kohta->Caption()));
  if (!kohde) return;
  // A control outside the selection replaces it, so the command does not move controls other than
  // the one pointed at.
  if (!Valittu(FPopCtrl)) {
    ClearSiirtoKenttaLista();
    FSiirtoKenttaLista.push_back(FPopCtrl);
    FPopCtrl->SetMultiSiirto(true);
  }
  TWinControl* nyt = FindActivePage();
  // The listener may refuse the move. The selection is then left as it is, including a change made
  // just above.
  if (OnKenttaMove && !OnKenttaMove(FSiirtoKenttaLista, kohde, nyt ? nyt->Caption() : QString())) return;
  for (TCaptionControl* c : FSiirtoKenttaLista) c->SetParent(kohde);
  ClearSiirtoKenttaLista();
}

// CreateKntEditMenu builds the entry hidden, so this has to be called again after each rebuild.
// The value-entry menu has no such entry.
void THenkEdit::ShowRenameMenu() {
  if (FRenameMenuItem) FRenameMenuItem->SetVisible(true);
}

void THenkEdit::MuutaKentanNimi(TObject*) {
  TCaptionControl* c = FPopCtrl;
  if (!c || !c->AllowRenaming) return;
  // The input starts from the name in use, while the question shows the control's own caption, so
  // the user sees what the field is called without the new name.
  const QString nyt = c->UserDefinedCaption().isEmpty() ? c->Caption() : c->UserDefinedCaption();
  QString vastaus = nyt;
  const QString kysymys = LocText(144, QStringLiteral("Anna nimi")) + QStringLiteral(" (") + c->Caption() +
                          QStringLiteral(")");
  if (!AskText(kysymys, vastaus, dynamic_cast<TCustomForm*>(Owner())) || vastaus == nyt) return;
  // An empty answer, or one equal to the control's own caption, removes the given name, so the
  // control goes back to following its caption.
  if (!vastaus.isEmpty() && vastaus != c->Caption())
    c->SetUserDefinedCaption(vastaus);
  else
    c->SetUserDefinedCaption(QString());
}

// ---------------------------------------------------------------------------
// The layout menu

namespace {

// Creates an entry, appends it to Isa and returns it so that the caller can keep the pointer. A
// null handler suits an entry that merely opens a submenu.
TMenuItem* AsetteluKohta(TComponent* Omistaja, TMenuItem* Isa, int32_t Teksti, const QString& Oletus,
                         TNotifyEvent Klikkaus) {
  auto* m = new TMenuItem(Omistaja);
  m->SetCaption(LocText(Teksti, Oletus));
  m->OnClick = std::move(Klikkaus);
  Isa->Add(m);
  return m;
}

// A caption of "-" is what makes a menu item a separator.
void AsetteluViiva(TComponent* Omistaja, TMenuItem* Isa) {
  auto* m = new TMenuItem(Omistaja);
  m->SetCaption(QStringLiteral("-"));
  Isa->Add(m);
}

}  // namespace

// Clears the pointers, not the items. The value-entry menu leaves several entries out, and the
// rest of the code tells a missing entry by its null pointer; without this the pointers of the
// previous menu would remain. A new entry pointer has to be added to this list too.
void THenkEdit::UnohdaAsetteluValikko() {
  for (TMenuItem** m : {&FEditMenuItem, &FHakuFilterMnu, &FRenameMenuItem, &FEditInfoMenuItem, &FPakollinenMenuItem,
                        &FUniikkiMenuItem, &FUniikkiKokoItem, &FUniikkiTuplatItem, &FOletusMenuItem,
                        &FSuositusMenuItem, &FOhjeTekstiMnu, &FKopioitavissaMenuItem, &FMuutaSivunKentat,
                        &FKaikkiKopioitaviksiItem, &FKaikkiPakollisiksiItem, &FSiirraSivuMenu, &FSiirtoMenu,
                        &FSivunOikeudetItem})
    *m = nullptr;
}

// Builds the menu anew, in full or in the shorter form of the value-entry editor. The old items go
// first and their pointers right after, before any new ones are stored.
void THenkEdit::CreateKntEditMenu() {
  if (!FMenu) return;
  FMenu->Items()->Clear();
  TMenuItem* juuri = FMenu->Items();
  // The returned lambda holds the method pointer by value, because it is called long after this
  // function has returned. The kohta helper below captures by reference and must stay inside the
  // function.
  auto klik = [this](void (THenkEdit::*Komento)(TObject*)) {
    return [this, Komento](TObject* s) { (this->*Komento)(s); };
  };
  auto kohta = [&](TMenuItem* Isa, int32_t Teksti, const QString& Oletus, TNotifyEvent Klikkaus) {
    return AsetteluKohta(FMenu, Isa, Teksti, Oletus, std::move(Klikkaus));
  };
  const bool arvSyotto = ArvSyottoEditori();
  UnohdaAsetteluValikko();
  if (!arvSyotto) {
    kohta(juuri, 5936, QStringLiteral("Lisää sivu"), klik(&THenkEdit::LisaaSivu));
    kohta(juuri, 5939, QStringLiteral("Poista sivu"), klik(&THenkEdit::PoistaSivu));
    kohta(juuri, 5935, QStringLiteral("Nimeä sivu uudelleen"), klik(&THenkEdit::NimeaSivu));
    AsetteluViiva(FMenu, juuri);
    // Both submenus start empty; LisaaSivuValikkoihin adds an entry for each page.
    FSiirraSivuMenu = kohta(juuri, 5929, QStringLiteral("Siirrä sivu"), nullptr);
    FSiirtoMenu = kohta(juuri, 5938, QStringLiteral("Siirrä sivulle"), nullptr);
    FSiirtoMenu->SetEnabled(false);
    AsetteluViiva(FMenu, juuri);
    FRenameMenuItem = kohta(juuri, 7707, QStringLiteral("Muuta kentän nimeä"), klik(&THenkEdit::MuutaKentanNimi));
    FRenameMenuItem->SetVisible(false);
    FKopioitavissaMenuItem =
        kohta(juuri, 5926, QStringLiteral("Kopioitava tieto"), klik(&THenkEdit::KopioitavissaClick));
    FKopioitavissaMenuItem->SetEnabled(false);
  }
  FPakollinenMenuItem = kohta(juuri, 248, QStringLiteral("Pakollinen tieto"), klik(&THenkEdit::PakollinenClick));
  TSelkarKentat* k = SelkarKentat();
  // Where this check holds, uniqueness can be asked for in two ways and the entry becomes a
  // submenu. Otherwise it is a plain entry with tag 0, which UniikkiClick treats as unique in the
  // whole register.
  if (k && FKanta && k->SotuLoytyy(FKanta)) {
    // The entry itself does nothing: its two ways do.
    FUniikkiMenuItem = kohta(juuri, 5897, QStringLiteral("Uniikki tieto"), nullptr);
    FUniikkiKokoItem =
        kohta(FUniikkiMenuItem, 8039, QStringLiteral("Koko rekisterissä"), klik(&THenkEdit::UniikkiClick));
    FUniikkiTuplatItem = kohta(FUniikkiMenuItem, 8040, QStringLiteral("Salli tuplat samalle henkilötunnukselle"),
                               klik(&THenkEdit::UniikkiClick));
    // UniikkiClick tells the two ways apart by this tag; any value but 0 would do.
    FUniikkiTuplatItem->SetTag(2);
  } else {
    FUniikkiMenuItem = kohta(juuri, 5897, QStringLiteral("Uniikki tieto"), klik(&THenkEdit::UniikkiClick));
  }
  FSuositusMenuItem = kohta(juuri, 8781, QStringLiteral("Suositeltu tieto"), klik(&THenkEdit::SuositusClick));
  FOhjeTekstiMnu = kohta(juuri, 8983, QStringLiteral("Kentän ohjeteksti"), [this](TObject*) { MuokkaaOhjeteksti(); });
  FHakuFilterMnu = kohta(juuri, 9240, QStringLiteral("Suodata vaihtoehtoja"), klik(&THenkEdit::HakuFilterClick));
  FHakuFilterMnu->SetVisible(false);
  AsetteluViiva(FMenu, juuri);
  FEditMenuItem = kohta(juuri, 5933, QStringLiteral("Muokkaa kentän näkymä"), klik(&THenkEdit::MuokkaaNakyma));
  FOletusMenuItem = kohta(juuri, 5932, QStringLiteral("Määritä oletusarvo"), klik(&THenkEdit::OletusarvoClick));
  FEditInfoMenuItem =
      kohta(juuri, 5928, QStringLiteral("Muuta infokentän määritystä"), klik(&THenkEdit::MuutaInfokenttaaClick));
  // These depend on the control under the pointer, so they stay disabled until
  // AsetteluValikkoPopup has looked at it.
  for (TMenuItem* m : {FEditMenuItem, FOletusMenuItem, FEditInfoMenuItem}) m->SetEnabled(false);
  if (!arvSyotto) {
    AsetteluViiva(FMenu, juuri);
    FMuutaSivunKentat = AsetteluKohta(FMenu, juuri, 5918, QStringLiteral("Muuta sivun kaikki kentät"), nullptr);
    FMuutaSivunKentat->SetCaption(FMuutaSivunKentat->Caption() + QStringLiteral("..."));
    FKaikkiKopioitaviksiItem =
        kohta(FMuutaSivunKentat, 5917, QStringLiteral("kopioitaviksi"), klik(&THenkEdit::KaikkiKopioitaviksiClick));
    FKaikkiPakollisiksiItem =
        kohta(FMuutaSivunKentat, 5916, QStringLiteral("pakollisiksi"), klik(&THenkEdit::KaikkiPakollisiksiClick));
  }
  AsetteluViiva(FMenu, juuri);
  FSivunOikeudetItem =
      kohta(juuri, 9638, QStringLiteral("Välilehden oikeudet taulukkona"), klik(&THenkEdit::SivunOikeudet));
}

// Edits how a link field shows its target, in a search window opened on the linked register. Other
// kinds of control are ignored.
void THenkEdit::MuokkaaNakyma(TObject*) {
  auto* link = dynamic_cast<TQuorLinkBox*>(FPopCtrl);
  if (!link) return;
  TSelkarKentat* k = SelkarKentat();
  TKenttaMaaritys* m = k && FKanta ? k->Kentta(FKanta, link->Kentta()) : nullptr;
  TClientKannat* kannat = ClientKannat();
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  auto ruutu = std::make_unique<THakuRuutu>(omistaja);
  // Held for as long as the window is open and cleared as soon as it closes, before any way out of
  // the function, so that the member does not point to a deleted window.
  FHakuRuutu = ruutu.get();
  ruutu->SetCaption(LocText(5934, QStringLiteral("Kentän näkymä osoitinkentälle:")) + link->Caption());
  ruutu->SetKanta(m && kannat ? kannat->FindRekByName(m->LinkKanta()) : nullptr);
  ruutu->SetRuutuTyyppi(rtMuu);
  ruutu->SetHakuRivi(link->LinkMuoto());
  CenterForm(ruutu.get(), omistaja);
  ruutu->ShowModal();
  FHakuRuutu = nullptr;
  // If the application ended while the window was open, the window is not deleted here and its
  // result is dropped.
  if (Application->Terminated()) {
    (void)ruutu.release();
    return;
  }
  // An empty row counts as no change, so the format cannot be emptied this way.
  if (ruutu->ClickedOk() && !ruutu->HakuRivi().isEmpty()) link->SetLinkMuoto(ruutu->HakuRivi());
}

// Shows the rights of all controls on the active page in one table and hands the changes to the
// field-layout editor. Nothing is opened if the page has no controls or no groups were found.
void THenkEdit::SivunOikeudet(TObject*) {
  TScrollBox* sb = ActiveScrollBox();
  TVuDerovuTalk* talk = SelkarTalk();
  if (!sb || !talk || !FKanta) return;
  const std::vector<TCaptionControl*> kontrollit = SivunControls(sb);
  TPikaHakuOsumat ryhmat;
  talk->HaeHaku(QStringLiteral("groups"), QStringLiteral("K1=%B0%"), QStringLiteral("K2"), ryhmat);
  if (kontrollit.empty() || ryhmat.empty()) return;
  TOikeusKentat rivit;
  for (TCaptionControl* c : kontrollit) {
    QString nimi = c->Caption();
    // The stars tell the kinds of summary apart: three, two or one. The special kinds have to be
    // tested first, because their numbers are in the summary range as well and the last test would
    // match them too.
    if (dynamic_cast<TQuorOhjeSumma*>(c))
      nimi += QStringLiteral("***");
    else if (dynamic_cast<TQuorChkSumma*>(c))
      nimi += QStringLiteral("**");
    else if (c->Kentta() >= kSummaAlku)
      nimi += QStringLiteral("*");
    rivit.push_back({c->Kentta(), nimi, c->ReadGroups, c->WriteGroups});
  }
  TCustomForm* editori = FKenttaEditori ? FKenttaEditori->KenttaEditoriIkkuna() : nullptr;
  TClientKannat* kannat = ClientKannat();
  const int32_t kieli = kannat ? kannat->Kieli() : 0;
  // Languages 1 to 4 have a localized register name; 0, used when there is no register list, and
  // anything above 4 give the basic name.
  const QString rekisteri =
      kieli > 0 && kieli <= 4 ? FKanta->LokalisoituRekisteriNimi(kieli) : FKanta->RekisteriNimi();
  TWinControl* sivu = FindActivePage();
  auto f = std::make_unique<TSelkarGridFrm>(editori);
  f->SetKanta(FKanta);
  f->SetRyhmat(ryhmat);
  // The form works on this very list through the pointer, so the list must outlive it. Being
  // declared earlier, it is destroyed after the form.
  f->SetOikeusKentat(&rivit);
  f->SetCaption(LocText(9637, QStringLiteral("Muuta kenttien oikeuksia")) + QStringLiteral(": ") + rekisteri +
                QStringLiteral(" - ") + (sivu ? sivu->Caption() : QString()));
  if (editori) {
    f->SetWidth(editori->Width());
    f->SetHeight(editori->Height());
    CenterForm(f.get(), editori);
  }
  f->ShowModal();
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (f->IsMuuttunut() && FKenttaEditori) {
    // Row i belongs to control i, because both lists were filled in the same order. The rows must
    // not be sorted or removed before this point.
    for (size_t i = 0; i < rivit.size() && i < kontrollit.size(); ++i)
      FKenttaEditori->PaivitaOikeudetMassaMuutoksesta(kontrollit[i], rivit[i].ReadOikeudet, rivit[i].WriteOikeudet);
    FKenttaEditori->PaivitaKentanOikeudet();
  }
}
