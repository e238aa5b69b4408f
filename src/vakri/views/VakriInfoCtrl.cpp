/*
 * Lays out info areas side by side in a control, and gives each one a paint box, a close button,
 * scroll bars and an optional enlarged window. PaintArea passes the box size and scroll offsets to
 * the bound panel, refills it if asked and prints it; the panel calls back before and after
 * printing so that the area can place its bars and resize the box. Flags stop these steps from
 * starting each other endlessly. The control shares out the width, swaps panels on drag and drop,
 * and builds the popup menu from the type of the selected area's panel. Areas do not own their
 * panels, but they do own the enlarged windows.
 */
#include "vakri/views/VakriInfoCtrl.h"

#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoForm.h"
#include "vakri/views/VakriInfoPaneelit.h"

// One thickness for both the bars and the room left beside the paint box, so the two cannot drift
// apart.
int InfoHissinPaksuus() { return ScaleByDpi(12, 0); }

// ===========================================================================
// TInfoPaintArea
// ===========================================================================

TInfoPaintArea::TInfoPaintArea(TComponent* AOwner) : TPaintBox(AOwner) {}

// With an edge of 2 and a bar of 12, an area 200 wide gives a box of 200 - 4 - 12 = 184 beside a
// vertical bar, and 194 without one. The bar's height is also left free at the bottom when not all
// rows are shown, even if there is no horizontal bar.
void TInfoPaintArea::SetPiirtoRect(bool VertScroll, bool HorizScroll, bool KaikkiRivit) {
  const TControl* alue = Parent();
  if (!alue) return;
  const int reuna = ScaleByDpi130(2);
  const int t = InfoHissinPaksuus();
  SetBounds(reuna, reuna, alue->Width() - 2 * reuna - (VertScroll ? t : 2),
            alue->Height() - 2 * reuna - ((HorizScroll || !KaikkiRivit) ? t : 2));
}

// ===========================================================================
// TInfoPanel (an area)
// ===========================================================================

TInfoPanel::TInfoPanel(TComponent* AOwner) : TPanel(AOwner) {
  // The panel's own bevels off; the control's flat bevel frames the area.
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  SetBevelKind(bkFlat);
  SetShowCaption(false);

  FPaintBox = new TInfoPaintArea(this);
  FPaintBox->SetParent(this);
  FPaintBox->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FPaintBox->SetPiirtoRect(false, false, false);
  FPaintBox->SetDragMode(dmAutomatic);
  // Moving the pointer over an area is enough to select it; the popup menu and copying then act on
  // that area.
  FPaintBox->OnMouseMove = [this](TObject*, TShiftState, int, int) {
    if (TInfoCtrl* c = InfoCtrl()) c->SetSelected(this);
  };
  // A control a panel puts over the box and disables (the lesson chart)
  // passes the mouse to the area: the pointer is over the box all the same.
  OnMouseMove = FPaintBox->OnMouseMove;
  FPaintBox->OnDragOver = [this](TObject* Sender, TObject* Source, int, int, TDragState, bool& Accept) {
    TInfoCtrl* c = InfoCtrl();
    Accept = c && c->HyvaksyPudotus(Sender, Source);
  };
  // This area is the drop target. The source is found through the parent of the dragged paint box,
  // and anything but a paint box is ignored.
  FPaintBox->OnDragDrop = [this](TObject*, TObject* Source, int, int) {
    auto* lahde = dynamic_cast<TInfoPaintArea*>(Source);
    TInfoCtrl* c = InfoCtrl();
    if (c && lahde) c->DoDragDrop(this, dynamic_cast<TInfoPanel*>(lahde->Parent()));
  };
  FPaintBox->OnStartDrag = [this](TObject*, TDragObject*&) {
    if (CanFocus()) SetFocus();
  };
  // The box shows the panel's last painting.
  FPaintBox->OnPaint = [this](TObject*) {
    // No layout happens here: the box copies the finished bitmap, so uncovering the window costs
    // no refill. Before the first painting there may be no panel or a bitmap of zero width.
    if (!FPanel || !FPanel->TmpBitmap() || FPanel->TmpBitmap()->Width() == 0) return;
    const TRect r(0, 0, FPanel->TmpBitmap()->Width(), FPanel->TmpBitmap()->Height());
    FPaintBox->Canvas()->CopyRect(r, FPanel->TmpBitmap()->Canvas(), r);
  };
  FCanvas = FPaintBox->Canvas();

  FCloseButton = new TButton(this);
  FCloseButton->SetParent(this);
  FCloseButton->SetBounds(Width() - 13 - 5, 1, 13, 13);
  FCloseButton->SetAnchors(TAnchors{akTop, akRight});
  FCloseButton->Font()->SetName(QStringLiteral("Arial"));
  FCloseButton->Font()->SetSize(5);
  FCloseButton->SetCaption(QStringLiteral("X"));
  FCloseButton->SetHint(LocText(4, QStringLiteral("Sulje")));
  FCloseButton->SetShowHint(true);
  FCloseButton->SetTabStop(false);
  // The area is hidden first, because ReKalusta shares the width among the areas that are still
  // visible.
  FCloseButton->OnClick = [this](TObject* Sender) {
    SetVisible(false);
    if (TInfoCtrl* c = InfoCtrl()) {
      if (c->OnInfoChange) c->OnInfoChange(Sender);
      c->ReKalusta();
    }
  };

  const int t = InfoHissinPaksuus();
  FVerHissi = new TQuorScrollBar(this);
  FVerHissi->SetParent(this);
  FVerHissi->SetKind(sbVertical);
  FVerHissi->SetWidth(t);
  FVerHissi->SetVisible(false);
  // The new position is read from the bar in PaintArea, which hands it to the panel as an offset.
  FVerHissi->OnChange = [this](TObject*) { PaintArea(); };
  FHorHissi = new TQuorScrollBar(this);
  FHorHissi->SetParent(this);
  FHorHissi->SetKind(sbHorizontal);
  FHorHissi->SetHeight(t);
  FHorHissi->SetVisible(false);
  FHorHissi->OnChange = [this](TObject*) { PaintArea(); };
  // Once the user moves the horizontal bar, the panel stops scrolling to its highlighted column;
  // otherwise the next painting would pull the view back.
  FHorHissi->OnScroll = [this](TObject*, TScrollCode, int&) { FAutoScroll = false; };
}

TInfoPanel::~TInfoPanel() {
  IrrotaPaneeli();
  delete FZoomForm;
  FZoomForm = nullptr;
}

// The pointer is cleared before the panel is told, so the area no longer refers to it during the
// calls. A panel that already names another area as its parent is left untouched; the swap in
// DoDragDrop depends on this.
void TInfoPanel::IrrotaPaneeli() {
  TCustomInfoPanel* p = FPanel;
  FPanel = nullptr;
  if (!p || p->Parent() != this) return;
  p->IrrotaAlueesta();
  p->SetParent(nullptr);
  p->SetCanvas(nullptr);
  p->OnAfterPrint = nullptr;
  p->OnBeforePrint = nullptr;
}

// Null when the area is not placed directly in an info control, so callers must test the result.
TInfoCtrl* TInfoPanel::InfoCtrl() const { return dynamic_cast<TInfoCtrl*>(Parent()); }

TForm* TInfoPanel::ZoomForm() const { return FZoomForm; }

// Binds a panel without taking ownership, filling or painting it. Null leaves the area empty.
// Setting the same panel again renews the canvas and the callbacks and keeps the enlarged window
// open.
void TInfoPanel::SetPanel(TCustomInfoPanel* Value) {
  if (FPanel != Value) {
    // The enlarged copy shows the panel that goes, and reads it on every change.
    delete FZoomForm;
    FZoomForm = nullptr;
    IrrotaPaneeli();
  }
  FPanel = Value;
  if (!FPanel) return;
  FPanel->SetCanvas(FCanvas);
  FPanel->OnAfterPrint = [this](TObject*) { AfterPrint(); };
  FPanel->OnBeforePrint = [this](TObject*) { BeforePrint(); };
  FPanel->SetParent(this);
}

void TInfoPanel::SetEditable(bool Value) {
  if (Value == FEditable) return;
  FEditable = Value;
  FCloseButton->SetVisible(Value);
}

// The title must end before the close button while that is visible; otherwise nearly the full
// width is free.
int TInfoPanel::CaptionWidth() const {
  if (FCloseButton && FCloseButton->Visible()) return FCloseButton->Left() - 5;
  return Width() - 8;
}

// Painting needs a parent form, and every control from the area up to the top must be visible and
// enabled. One hidden or disabled ancestor is enough to stop it.
bool TInfoPanel::VoiPiirtaa() const {
  if (!GetParentForm(this)) return false;
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TInfoPanel::Paint() {
  // With a refill pending the base painting is skipped.
  if (!FReFillData) TPanel::Paint();
  // Asking the children to paint again from here would paint the area
  // again, and so on for as long as the window is open.
  const bool ennen = FOmaMaalaus;
  // The earlier value is put back by the destructor below, also when painting throws, so a nested
  // Paint does not clear the flag for the outer one.
  FOmaMaalaus = true;
  struct TPalauta {
    bool& Arvo;
    bool Ennen;
    ~TPalauta() { Arvo = Ennen; }
  } palauta{FOmaMaalaus, ennen};
  PaintArea();
}

// Scroll bar changes during printing can lead back here, and the first test ends such nested
// calls. The refill request is dropped at the end in any case, even when nothing could be painted;
// a nested call returns before that and leaves the request standing.
void TInfoPanel::PaintArea() {
  if (FPaintKesken) return;
  FPaintKesken = true;
  struct TLopuksi {
    TInfoPanel* A;
    ~TLopuksi() {
      A->FReFillData = false;
      A->FPaintKesken = false;
    }
  } lopuksi{this};
  if (VoiPiirtaa()) {
    if (FPanel) {
      // Rectangle and offsets come first, since filling and printing may both depend on them.
      FPanel->SetCanvasRect(FPaintBox->BoundsRect());
      FPanel->SetVerHissiPlus(FVerHissi->Visible() ? FVerHissi->Position() : 0);
      FPanel->SetHorHissiPlus(FHorHissi->Visible() ? FHorHissi->Position() : 0);
      if (FReFillData) FPanel->FillData();
      FPanel->Print();
      // The bitmap is new, so the box must be drawn again. During the area's own Paint this is
      // left out, as it would cause another painting.
      if (!FOmaMaalaus) FPaintBox->Invalidate();
    }
    if (!FOmaMaalaus) {
      FCloseButton->Invalidate();
      FVerHissi->Invalidate();
      FHorHissi->Invalidate();
    }
  } else if (FZoomForm) {
    // An area that cannot be painted still keeps its enlarged window up to date, by refilling its
    // panel and then repainting the window.
    if (FReFillData && FPanel) FPanel->FillData();
    PaintZoom();
  }
}

// Places the visible bars along the right and bottom edges. For an area of 200 by 100, bars of 12
// and a margin of 3, with both shown, the vertical one starts at x = 185 and ends at y = 85, where
// the horizontal one begins. Bounds are set only when they differ, which avoids needless resizing
// on each painting.
void TInfoPanel::BeforePrint() {
  const int t = InfoHissinPaksuus();
  const int m = ScaleByDpi130(3);
  const int kulma = FVerHissi->Visible() && FHorHissi->Visible() ? t : 0;
  const int yla = FPanel && !FPanel->Caption().isEmpty() ? ScaleByDpi(16, 0) : 1;
  if (FVerHissi->Visible()) {
    const TRect r(Width() - t - m, yla, Width() - m, Height() - kulma - m);
    if (FVerHissi->Left() != r.Left || FVerHissi->Top() != r.Top || FVerHissi->Height() != r.Height())
      FVerHissi->SetBounds(r.Left, r.Top, FVerHissi->Width(), r.Height());
  }
  if (FHorHissi->Visible()) {
    const int top = Height() - t - m;
    const int w = Width() - kulma - m;
    if (FHorHissi->Left() != 0 || FHorHissi->Top() != top || FHorHissi->Width() != w)
      FHorHissi->SetBounds(0, top, w, FHorHissi->Height());
  }
}

// The extent is known only after a painting, so the bars are decided here. Showing or hiding one
// changes the box, and then the panel is printed again for the new size. That Print comes back
// here, and the chain ends when the box keeps its size.
void TInfoPanel::AfterPrint() {
  if (!FPanel) return;
  const int w0 = FPaintBox->Width(), h0 = FPaintBox->Height();
  // Without all rows shown the panel cuts its table to the height with a gap line, so a vertical
  // bar is not used.
  FVerHissi->SetVisible(FVertScrollbar && FPaintBox->Height() < FPanel->PiirtoHeight() && FPanel->KaikkiRivit());
  FHorHissi->SetVisible(FHorizScrollbar && FPaintBox->Width() < FPanel->PiirtoWidth());
  BeforePrint();
  if (FVerHissi->Visible()) FVerHissi->SetSimple(FPanel->PiirtoHeight() + 2, FPaintBox->Height(), 10);
  if (FHorHissi->Visible()) FHorHissi->SetSimple(FPanel->PiirtoWidth() + 2, FPaintBox->Width(), 10);
  if (!FPanel->EmptyInfo())
    FPaintBox->SetPiirtoRect(FVerHissi->Visible(), FHorHissi->Visible(), FPanel->KaikkiRivit());
  if (FPaintBox->Width() != w0 || FPaintBox->Height() != h0) {
    FPanel->SetCanvasRect(FPaintBox->BoundsRect());
    FPanel->Print();
  }
}

void TInfoPanel::Resize() {
  TPanel::Resize();
  const TControl* p = Parent();
  // The share is a fraction, not a percentage: 150 of 600 gives 0.25. InfoResize uses it to keep
  // the proportions. Without a parent or with a zero width it becomes 1.0.
  FProsenttiWidth = p && Width() > 0 && p->Width() > 0 ? static_cast<double>(Width()) / p->Width() : 1.0;
}

// False tells the caller that there was no visible bar and the wheel was not used.
bool TInfoPanel::Pyorayta(int Suunta) {
  if (!FVerHissi->Visible()) return false;
  FVerHissi->SetPosition(FVerHissi->Position() + Suunta * 2 * FVerHissi->SmallChange());
  return true;
}

// The base class has the first chance at the wheel. A negative delta increases the position and so
// moves the view down.
bool TInfoPanel::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TPanel::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  return Pyorayta(WheelDelta < 0 ? 1 : -1);
}

void TInfoPanel::DragPaint(bool) {}

// One enlarged window per area: a second call returns at once. When the panel has a painted
// extent, the window fits the content plus 35, at most the work area and at least the area's own
// size. Content 500 wide in an area of 300 on a screen of 1920 gives 535.
void TInfoPanel::AvaaZoom() {
  if (FZoomForm || !FPanel) return;
  int w = Width() + 25, h = Height() + 15;
  if (FPanel->PiirtoWidth() > 0) {
    const TRect tyo = Screen->WorkAreaRect();
    w = std::max(std::min(FPanel->PiirtoWidth() + 35, tyo.Width()), std::min(Width(), tyo.Width()));
    h = std::max(std::min(FPanel->PiirtoHeight() + 35, tyo.Height()), std::min(Height(), tyo.Height()));
  }
  FZoomForm = new TInfoForm(nullptr);
  FZoomForm->OnCloseForm = [this](TObject*) { ZoomSuljettu(); };
  FZoomForm->SetCaption(QStringLiteral(" ") + FPanel->Caption());
  FZoomForm->Kloonaa(FPanel);
  const TRect tyo = Screen->WorkAreaRect();
  FZoomForm->SetBounds(tyo.Left + (tyo.Width() - w) / 2, tyo.Top + (tyo.Height() - h) / 2, w, h);
  FZoomForm->Show();
}

// Called from the form's own close event, so the form is freed with Release, which waits until its
// handlers are done; a direct delete would destroy it while its code runs. Clearing the pointer
// allows the window to be opened again.
void TInfoPanel::ZoomSuljettu() {
  if (!FZoomForm) return;
  FZoomForm->Release();
  FZoomForm = nullptr;
}

void TInfoPanel::PaintZoom() {
  if (FZoomForm) FZoomForm->PaintInfo();
}

// ===========================================================================
// TInfoMenuItem
// ===========================================================================

void TInfoMenuItem::SetInfoArea(TInfoPanel* Value) {
  // The caption is copied once; a later change of the panel's caption does not reach the menu
  // item.
  FInfoArea = Value;
  if (FInfoArea && FInfoArea->Panel()) SetCaption(FInfoArea->Panel()->Caption());
}

// ===========================================================================
// TInfoCtrl
// ===========================================================================

TInfoCtrl::TInfoCtrl(TComponent* AOwner) : TCustomControl(AOwner) {
  FPopup = new TPopupMenu(this);
  // The menu is built each time it opens, so checks and options follow the area and panel of that
  // moment.
  FPopup->OnPopup = [this](TObject*) { RakennaValikko(); };
  SetPopupMenu(FPopup);
  OnResize = [this](TObject*) { InfoResize(); };
  SetParentColor(true);
}

TInfoCtrl::~TInfoCtrl() {
  // The areas go first: their panels point back at them.
  for (TInfoPanel* a : FInfo) delete a;
  for (TSplitter* s : FSpit) delete s;
  FInfo.clear();
  FSpit.clear();
}

// Each area gets a splitter at the same index in the other vector, and the two must stay in step.
// Neither has its place yet; ReKalusta does the layout.
void TInfoCtrl::CreateInfoArea(const QString&) {
  auto* a = new TInfoPanel(this);
  a->SetParent(this);
  a->SetPopupMenu(FPopup);
  a->Canvas()->Brush()->SetColor(Color());
  a->SetEditable(FEditablePanels);
  auto* s = new TSplitter(this);
  s->SetParent(this);
  s->SetResizeStyle(rsUpdate);
  s->SetAutoSnap(false);
  s->SetMinSize(1);
  FInfo.push_back(a);
  FSpit.push_back(s);
  FInfoCount = static_cast<int>(FInfo.size());
}

// Reading an area also moves the cursor, which Selected then reports. An index out of range gives
// null and leaves the cursor at -1. The cursor is separate from FSelected, which the menu uses.
TInfoPanel* TInfoCtrl::InfoArea(int Index) {
  Kursori(Index);
  return Selected();
}

TInfoPanel* TInfoCtrl::Selected() const {
  return FKursori >= 0 && FKursori < FInfoCount ? FInfo[static_cast<size_t>(FKursori)] : nullptr;
}

void TInfoCtrl::Kursori(int Index) { FKursori = Index >= 0 && Index < FInfoCount ? Index : -1; }

TSplitter* TInfoCtrl::Splitter(int Index) const {
  return Index >= 0 && Index < FInfoCount ? FSpit[static_cast<size_t>(Index)] : nullptr;
}

// The value is stored too, because CreateInfoArea gives it to areas made later.
void TInfoCtrl::SetEditablePanels(bool Value) {
  FEditablePanels = Value;
  for (TInfoPanel* a : FInfo) a->SetEditable(Value);
}

// Gives the visible areas equal widths, discarding any the user has dragged. The last one fills
// what is left, so rounding leaves no strip: with 500 pixels and three areas, two get 166 and the
// last takes the rest after the splitters.
void TInfoCtrl::ReKalusta() {
  int v = 0;
  for (TInfoPanel* a : FInfo) v += a->Visible() ? 1 : 0;
  const int w = v > 0 ? Width() / v : 0;
  for (int i = 0; i < FInfoCount; ++i) {
    // Everything is released from alignment first, so that old positions do not disturb the new
    // order.
    FInfo[static_cast<size_t>(i)]->SetAlign(alNone);
    FSpit[static_cast<size_t>(i)]->SetAlign(alNone);
    FInfo[static_cast<size_t>(i)]->SetWidth(0);
  }
  int k = 0;
  for (int i = 0; i < FInfoCount; ++i) {
    TInfoPanel* a = FInfo[static_cast<size_t>(i)];
    TSplitter* s = FSpit[static_cast<size_t>(i)];
    if (!a->Visible()) {
      s->SetVisible(false);
      continue;
    }
    ++k;
    const TAlign al = k == v ? alClient : alLeft;
    // Left-aligned controls line up by their left edge, so a position far to the right puts each
    // one after those already placed. The same is done for its splitter.
    a->SetLeft(100000);
    a->SetWidth(w);
    a->SetAlign(al);
    s->SetVisible(true);
    s->SetWidth(3);
    s->SetLeft(100000);
    s->SetAlign(al);
    // The last visible area has nothing to its right to be resized against, so its splitter is
    // hidden.
    s->SetVisible(k != v);
    // The new width may need other scroll bars, which this works out from the last painted extent.
    a->AfterPrint();
  }
}

void TInfoCtrl::RePaintInfot(bool ReFillData) {
  for (TInfoPanel* a : FInfo) {
    // Set for each area just before its own painting, since PaintArea clears the flag when it
    // ends.
    a->SetReFillData(ReFillData);
    a->PaintArea();
  }
}

void TInfoCtrl::InfoMuuttui(TObject* Sender) {
  if (OnInfoChange) OnInfoChange(Sender);
}

// On a new width each visible area keeps its share: 0.25 of 810 is 202.5, rounded to 203, and no
// area goes below 15. A single area is left to its alignment. A new height refills the panels. The
// old size is stored last, as both tests compare against it.
void TInfoCtrl::InfoResize() {
  if (OnInfoResize) OnInfoResize(this);
  bool nakyvia = false;
  for (TInfoPanel* a : FInfo) nakyvia = nakyvia || a->Visible();
  if (nakyvia) {
    if (Width() != FPrevLev && FInfoCount >= 2)
      for (TInfoPanel* a : FInfo)
        if (a->Visible())
          a->SetWidth(std::max(15, static_cast<int>(std::lround(a->ProsenttiWidth() * Width()))));
    if (Height() != FPrevKork)
      for (TInfoPanel* a : FInfo)
        if (a->Visible()) {
          a->SetReFillData(true);
          a->PaintArea();
        }
  }
  FPrevKork = Height();
  FPrevLev = Width();
}

// Accepts only two different paint boxes whose areas both belong to this control, so a panel
// cannot be dragged into another info control.
bool TInfoCtrl::HyvaksyPudotus(TObject* Kohde, TObject* Source) const {
  auto* k = dynamic_cast<TInfoPaintArea*>(Kohde);
  auto* l = dynamic_cast<TInfoPaintArea*>(Source);
  if (!k || !l || k == l) return false;
  auto* ka = dynamic_cast<TInfoPanel*>(k->Parent());
  auto* la = dynamic_cast<TInfoPanel*>(l->Parent());
  return ka && la && ka->InfoCtrl() == this && la->InfoCtrl() == this;
}

void TInfoCtrl::DoDragDrop(TInfoPanel* Sender, TInfoPanel* Source) {
  if (!Sender || !Source || Sender == Source) return;
  TCustomInfoPanel* kohteen = Sender->Panel();
  TCustomInfoPanel* lahteen = Source->Panel();
  // Both panels were read beforehand because each call changes a binding. The first one detaches
  // the source's panel and makes the source the parent of the target's panel. The second therefore
  // finds that the target's old panel has moved, and does not detach it again.
  Source->SetPanel(kohteen);
  Sender->SetPanel(lahteen);
  PaintDrackFocus(false);
  InfoMuuttui(Sender);
  // The data has not changed, only its place, so the panels are printed without a refill.
  RePaintInfot(false);
  Invalidate();
}

void TInfoCtrl::PaintDrackFocus(bool Focused) {
  for (TInfoPanel* a : FInfo)
    if (a->Visible()) a->DragPaint(Focused);
}

void TInfoCtrl::KopioiLeikepoydalle(TObject* Sender) {
  if (!FSelected || !FSelected->Panel()) return;
  TCustomInfoPanel* p = FSelected->Panel();
  // A panel with its own copy handler replaces the text copy completely. For the others an empty
  // table leaves the clipboard as it was.
  if (p->OnKopioileikekirjaan) {
    p->OnKopioileikekirjaan(Sender);
    return;
  }
  const QString s = p->TaulukkoTekstina();
  if (!s.isEmpty()) Clipboard()->SetAsText(s);
}

// The action is copied into the menu item, so it outlives this call and runs when the item is
// clicked. The check mark shows the state at the time the menu was built.
void TInfoCtrl::LisaaOptio(TInfoPanel* Alue, int Teksti, const QString& Oletus, bool Paalla, int Tag,
                           const std::function<void()>& Vaihda) {
  auto* m = new TInfoMenuItem(FPopup);
  m->SetInfoArea(Alue);
  m->SetCaption(LocText(Teksti, Oletus));
  m->SetChecked(Paalla);
  m->SetTag(Tag);
  m->OnClick = [Vaihda](TObject*) { Vaihda(); };
  FPopup->Items()->Add(m);
}

// Old items are deleted from the end until none remain; deleting one removes it from the menu,
// which is what ends the loop. With FZoomInfo set, the list of areas and the copy and open
// commands are left out, and only the panel's own options follow.
void TInfoCtrl::RakennaValikko() {
  TMenuItem* juuri = FPopup->Items();
  while (juuri->Count() > 0) delete juuri->Items(juuri->Count() - 1);
  auto viiva = [this]() {
    auto* m = new TMenuItem(FPopup);
    m->SetCaption(QStringLiteral("-"));
    FPopup->Items()->Add(m);
  };
  if (!FZoomInfo) {
    if (FEditablePanels)
      for (TInfoPanel* a : FInfo) {
        if (!a->Panel()) continue;
        auto* m = new TInfoMenuItem(FPopup);
        m->SetInfoArea(a);
        m->SetChecked(a->Visible());
        m->SetDefault(a == FSelected);
        m->OnClick = [this, a, m](TObject*) {
          // The check mark still shows the visibility from when the menu opened, so its opposite
          // is the wanted state. The layout comes last because it counts visible areas.
          a->SetVisible(!m->Checked());
          InfoMuuttui(a);
          ReKalusta();
        };
        juuri->Add(m);
      }
    if (FSelected) {
      auto* kopioi = new TMenuItem(FPopup);
      kopioi->SetCaption(LocText(3712, QStringLiteral("Kopioi info leikepöydälle")));
      kopioi->OnClick = [this](TObject* Sender) { KopioiLeikepoydalle(Sender); };
      auto* avaa = new TMenuItem(FPopup);
      avaa->SetCaption(LocText(3707, QStringLiteral("Avaa info uuteen ikkunaan")));
      avaa->SetEnabled(FSelected->InfoZoomForm() == nullptr);
      // Held separately so the command acts on the area the menu was opened for, even if the
      // selection moves before the click.
      TInfoPanel* alue = FSelected;
      avaa->OnClick = [alue](TObject*) { alue->AvaaZoom(); };
      auto* erotin = new TMenuItem(FPopup);
      erotin->SetCaption(QStringLiteral("-"));
      // Inserted at the front, above the area items that were added earlier.
      juuri->Insert(0, kopioi);
      juuri->Insert(1, avaa);
      juuri->Insert(2, erotin);
    }
  }
  if (!FSelected || !FSelected->Panel()) return;
  TInfoPanel* a = FSelected;
  TCustomInfoPanel* p = a->Panel();
  // For setters that only store a value: the panel must be refilled and printed before the change
  // shows. SetKaikkiRivit does both by itself, so its option needs only PaintArea.
  auto uudelleen = [a, p]() {
    p->FillData();
    p->Print();
    a->PaintArea();
  };
  if (auto* opt = dynamic_cast<TOptVvtInfoPanel*>(p)) {
    viiva();
    // The option for zero rows is offered only when the panel has a list of periods.
    if (opt->Jaksot())
      LisaaOptio(a, 3727, QStringLiteral("Näytä myös nollarivit"), opt->MyosNollat(), 1,
                 [opt, a]() { opt->SetMyosNollat(!opt->MyosNollat()); a->PaintArea(); });
    LisaaOptio(a, 3708, QStringLiteral("Näytä kaikki rivit"), opt->KaikkiRivit(), 2,
               [opt, a]() { opt->SetKaikkiRivit(!opt->KaikkiRivit()); a->PaintArea(); });
    LisaaOptio(a, 6479, QStringLiteral("Huomioi vain opetuksen tuntimäärä"), opt->VainOpetus(), 3,
               [opt, a]() { opt->SetVainOpetus(!opt->VainOpetus()); a->PaintArea(); });
  }
  // A TOptVvtInfoPanel passes this test as well and gets these options after its own. It already
  // has a separator, so one is added just for the other panels.
  if (auto* vvt = dynamic_cast<TCustomVvtInfoPanel*>(p)) {
    auto* opt = dynamic_cast<TOptVvtInfoPanel*>(p);
    if (!opt) viiva();
    if (!opt || opt->Jaksot())
      LisaaOptio(a, 6480, QStringLiteral("Huomioi vain valitun jakson tuntimäärä"), vvt->VainValittuJakso(), 0,
                 [vvt, uudelleen]() { vvt->SetVainValittuJakso(!vvt->VainValittuJakso()); uudelleen(); });
    LisaaOptio(a, 3704, QStringLiteral("Huomioi myös jaksottamaton tuntimäärä"), vvt->MyosJaksottamattomat(), 0,
               [vvt, uudelleen]() { vvt->SetMyosJaksottamattomat(!vvt->MyosJaksottamattomat()); uudelleen(); });
    LisaaOptio(a, 3706, QStringLiteral("Huomioi myös sijoitusten tuntimäärät"), vvt->MyosSijoitukset(), 0,
               [vvt, uudelleen]() { vvt->SetMyosSijoitukset(!vvt->MyosSijoitukset()); uudelleen(); });
  }
  if (auto* ot = dynamic_cast<TOpetusTunnitPanel*>(p)) {
    viiva();
    LisaaOptio(a, 3726, QStringLiteral("Näytä luokka-asteittain"), ot->LkAsteittain(), 0,
               [ot, a]() { ot->SetLkAsteittain(!ot->LkAsteittain()); a->PaintArea(); });
  }
  if (auto* tp = dynamic_cast<TTarjotinInfoPanel*>(p)) {
    viiva();
    LisaaOptio(a, 3710, QStringLiteral("Näytä vain valitun jakson päällekkäisyydet"), tp->VainOmaJakso(), 0,
               [tp, uudelleen]() { tp->SetVainOmaJakso(!tp->VainOmaJakso()); uudelleen(); });
    LisaaOptio(a, 3703, QStringLiteral("Näytä vain valitun tarjottimen päällekkäisyydet"), tp->VainOmaTarjotin(), 1,
               [tp, uudelleen]() { tp->SetVainOmaTarjotin(!tp->VainOmaTarjotin()); uudelleen(); });
  }
  if (auto* vt = dynamic_cast<TViikkoTunnitPanel*>(p)) {
    viiva();
    LisaaOptio(a, 3706, QStringLiteral("Huomioi myös sijoitusten tuntimäärät"), vt->MyosSijoitukset(), 0,
               [vt, uudelleen]() { vt->SetMyosSijoitukset(!vt->MyosSijoitukset()); uudelleen(); });
  }
}
