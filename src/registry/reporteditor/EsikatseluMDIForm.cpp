/*
 * Keeps print previews as child windows of one frame, in an ordered vector that decides their
 * places whenever they are arranged. CreateMdiChildForm makes a preview, ties its events to the
 * frame and puts it in the vector; zooming, printing and arranging then walk that vector. A
 * preview leaves in one of two ways: the frame takes it out and deletes it with its callbacks cut,
 * or its user closes it and CloseForm drops it while the window frees itself. Zooming and
 * scrolling switch redraw off through a nesting counter, so every lock needs its unlock.
 */
#include "registry/reporteditor/EsikatseluMDIForm.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ActnList.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemMetrics.h"
#include "platform/ToolBar.h"
#include "print/TulostusEsikatseluForm.h"

namespace {

// The item belongs to Owner and gets no caption here; AsetaTekstit sets the captions once the
// items exist.
TMenuItem* MdiKohta(TComponent* Owner, TMenuItem* Parent, TNotifyEvent Click) {
  auto* m = new TMenuItem(Owner);
  m->OnClick = std::move(Click);
  Parent->Add(m);
  return m;
}

// The arrangement buttons' pictures: no arrangement, stacked, cascade, side
// by side, side by side in rows.
void PiirraJarjestysKuvat(TImageList* Kuvat) {
  // One strip of five 16 by 16 cells, so cell n starts at x = 16 * n. The drawing coordinates
  // below must stay inside their cell, or a picture spills into its neighbour.
  TBitmap b;
  b.SetSize(80, 16);
  TCanvas* c = b.Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clFuchsia);
  c->FillRect(TRect(0, 0, 80, 16));
  // Draws a small window: black frame, white inside and a navy title bar two pixels high just
  // under the top edge.
  const auto ikkuna = [c](int X, int Y, int W, int H) {
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clWhite);
    c->Rectangle(TRect(X, Y, X + W, Y + H));
    c->Brush()->SetColor(clNavy);
    c->FillRect(TRect(X + 1, Y + 1, X + W - 1, Y + 3));
  };
  ikkuna(2, 5, 9, 8);
  ikkuna(7, 2, 8, 7);
  ikkuna(17, 1, 13, 12);
  ikkuna(17, 1, 9, 8);
  // The last of the three starts at x 39, y 7 and ends at x 48, y 16, exactly the corner of the
  // third cell, so larger steps or windows would not fit.
  for (int i = 0; i < 3; ++i) ikkuna(33 + 3 * i, 1 + 3 * i, 9, 9);
  ikkuna(49, 2, 7, 12);
  ikkuna(56, 2, 7, 12);
  // i % 2 gives the column and i / 2 the row: i = 3 lands at x 72, y 8.
  for (int i = 0; i < 4; ++i) ikkuna(65 + 7 * (i % 2), 1 + 7 * (i / 2), 7, 7);
  // Fuchsia is the background filled in above and becomes transparent, so no picture may use it as
  // a visible colour.
  Kuvat->AddMasked(&b, clFuchsia);
}

}  // namespace

TEsikatseluMDI::TEsikatseluMDI(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("EsikatseluMDI"));
  SetFormStyle(fsMDIForm);
  SetCaption(LocText(5359, QStringLiteral("Tulostearkisto")));
  SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
  Constraints().SetMinWidth(600);
  Constraints().SetMinHeight(400);
  // The frame is the application's main form while it lives: the previews
  // are children of its child area.
  FVanhaPaaLomake = Application->MainForm();
  Application->SetMainForm(this);

  MDIMainMenu = new TMainMenu(this);
  MenuClose = MdiKohta(this, MDIMainMenu->Items(), [this](TObject* s) { MenuCloseClick(s); });
  MenuPrint = MdiKohta(this, MDIMainMenu->Items(), [this](TObject* s) { MenuPrintClick(s); });
  // Hidden but still wired to its handler; the previews reach the same handler through OnPrintAll.
  MenuPrint->SetVisible(false);
  SetMenu(MDIMainMenu);

  ToolBar2 = new TToolBar(this);
  ToolBar2->SetParent(this);
  ToolBar2->SetAlign(alTop);
  ToolBar2->SetShowHint(true);
  Splitter = new TSplitter(this);
  Splitter->SetParent(this);
  Splitter->SetAlign(alTop);
  Splitter->SetCursor(crVSplit);
  // All arrangement buttons share one handler, which tells them apart by Sender. They are parented
  // in the order of the calls below.
  const auto nappi = [this](TToolButton*& B, const char* Nimi) {
    B = new TToolButton(this);
    B->SetName(QString::fromLatin1(Nimi));
    B->SetParent(ToolBar2);
    B->OnClick = [this](TObject* s) { JarjestysClick(s); };
  };
  nappi(ToolButtonNone, "ToolButtonNone");
  nappi(ToolButtonCustom, "ToolButtonCustom");
  nappi(ToolButtonCascade, "ToolButtonCascade");
  nappi(ToolButtonVerticaly, "ToolButtonVerticaly");
  nappi(ToolButtonHorizontaly, "ToolButtonHorizontaly");
  auto* kuvat = new TImageList(16, 16, this);
  PiirraJarjestysKuvat(kuvat);
  ToolBar2->SetImages(kuvat);
  int kuva = 0;
  // The order here must match the cells of PiirraJarjestysKuvat. The enum cannot serve as the
  // index, because it lists ejHorizontaly before ejVericaly while the pictures have them the other
  // way round.
  for (TToolButton* b : {ToolButtonNone, ToolButtonCustom, ToolButtonCascade, ToolButtonVerticaly, ToolButtonHorizontaly})
    b->SetImageIndex(kuva++);
  for (const char* nimi : {"ToolButtonSplitter", "ToolButton1"}) {
    auto* valike = new TToolButton(this);
    valike->SetName(QString::fromLatin1(nimi));
    valike->SetStyle(tbsSeparator);
    valike->SetParent(ToolBar2);
  }
  ToolButtonPrev = new TSpeedButton(this);
  ToolButtonPrev->SetParent(ToolBar2);
  ToolButtonPrev->SetFlat(true);
  ToolButtonPrev->SetWidth(120);
  ToolButtonPrev->OnClick = [this](TObject* s) { EdellinenClick(s); };
  ToolButtonNext = new TSpeedButton(this);
  ToolButtonNext->SetParent(ToolBar2);
  ToolButtonNext->SetFlat(true);
  ToolButtonNext->SetLayout(blGlyphRight);
  ToolButtonNext->SetWidth(120);
  ToolButtonNext->OnClick = [this](TObject* s) { SeuraavaClick(s); };
  InfoArea = new TLabel(this);
  InfoArea->SetParent(ToolBar2);
  InfoArea->SetAnchors(TAnchors{akTop, akRight});
  InfoArea->Font()->SetColor(clBlack);
  InfoArea->SetLayout(tlCenter);
  InfoArea->SetShowHint(true);

  ActionList1 = new TActionList(this);
  const auto toiminto = [this](TAction*& A, const char* Nimi, TShortCut Pikanappain, TNotifyEvent Teko) {
    A = new TAction(this);
    A->SetName(QString::fromLatin1(Nimi));
    A->SetShortCut(Pikanappain);
    A->SetActionList(ActionList1);
    A->OnExecute = std::move(Teko);
  };
  // One handler serves all six zoom actions and compares Sender with the action pointers, so each
  // new zoom action also needs a branch in MenuZoomClik.
  const auto zoom = [this](TObject* s) { MenuZoomClik(s); };
  // The numbers are Windows virtual key codes. Plus, minus and zero have different codes on the
  // main keys and on the numeric pad, hence two actions for each zoom command.
  toiminto(ZoomUp, "ZoomUp", ShortCut(187, TShiftState{ssCtrl}), zoom);
  toiminto(ZoomDown, "ZoomDown", ShortCut(189, TShiftState{ssCtrl}), zoom);
  toiminto(Zoom100, "Zoom100", ShortCut(48, TShiftState{ssCtrl}), zoom);
  toiminto(ZoomNumUp, "ZoomNumUp", ShortCut(107, TShiftState{ssCtrl}), zoom);
  toiminto(ZoomNumDown, "ZoomNumDown", ShortCut(109, TShiftState{ssCtrl}), zoom);
  toiminto(ZoomNum100, "ZoomNum100", ShortCut(96, TShiftState{ssCtrl}), zoom);
  toiminto(Etsi, "Etsi", ShortCut('F', TShiftState{ssCtrl}), [this](TObject*) {
    if (OnFindTuloste) OnFindTuloste(this);
  });
  toiminto(EtsiNext, "EtsiNext", ShortCut('N', TShiftState{ssCtrl}), [this](TObject*) {
    if (OnFindNextTuloste) OnFindNextTuloste(this);
  });
  OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) { MDIMouseWheel(s, sh, d, p, h); };
  // The order counts: the layout reads the bounds of controls made above, and the enabling depends
  // on the number of previews, which is still zero, so the buttons start disabled.
  AsetaTekstit();
  AsetteleTyokalut();
  CheckControlEnabled();
}

// The previews have no owner component, so the frame must delete them itself. The list is swapped
// out first, so that code reached during a deletion finds it empty and not holding freed pointers.
// The former main form comes back only if nobody has replaced this one meanwhile.
TEsikatseluMDI::~TEsikatseluMDI() {
  std::vector<TEsikatseluForm*> lomakkeet;
  lomakkeet.swap(FForms);
  for (TEsikatseluForm* f : lomakkeet) Vapauta(f);
  if (Application->MainForm() == this) Application->SetMainForm(FVanhaPaaLomake);
}

void TEsikatseluMDI::AsetaTekstit() {
  ToolButtonNone->SetHint(LocText(9993, QStringLiteral("Älä järjestä automaattisesti")));
  ToolButtonCustom->SetHint(LocText(9994, QStringLiteral("Järjestä päällekkäin")));
  ToolButtonCascade->SetHint(LocText(9995, QStringLiteral("Järjestä lomittain")));
  ToolButtonVerticaly->SetHint(LocText(9996, QStringLiteral("Järjestä vierekkäin")));
  ToolButtonHorizontaly->SetHint(LocText(9997, QStringLiteral("Järjestä vierekkäin ja allekkain")));
  ToolButtonPrev->SetCaption(LocText(9999, QStringLiteral("Edellinen tuloste")));
  ToolButtonNext->SetCaption(LocText(9998, QStringLiteral("Seuraava tuloste")));
  // Every call empties the counts, and FormShow calls this again, so UpdateInfo has to come after
  // showing for its text to stay.
  InfoArea->SetCaption(QString());
  InfoArea->SetHint(LocText(10000, QStringLiteral("Tulosteita yhteensä / valittuja tulosteita")));
  MenuClose->SetCaption(LocText(4, QStringLiteral("Sulje")));
  MenuPrint->SetCaption(LocText(20, QStringLiteral("Tulosta")));
}

// The step leaves the title bar of each cascaded window visible. With a caption of 23 pixels the
// step is 26, and the third window stands at 52, 52.
int TEsikatseluMDI::PorrasVali() { return GetSystemMetrics(SM_CYCAPTION) + 3; }

void TEsikatseluMDI::DoShow() {
  TForm::DoShow();
  FormShow();
}

void TEsikatseluMDI::FormShow() {
  AsetaTekstit();
  const TRect alue = Screen->MonitorFromWindow(this).WorkareaRect;
  // The whole window, its title bar included, from the work area's top and
  // as high as the work area (its bottom coordinate as a height would run
  // past the screen when a panel sits above the work area).
  SetFrameBounds(alue.Left, alue.Top, ScaleByDpi(1120, 0), alue.Bottom - alue.Top);
  CheckControlEnabled();
  // Raised last, so a listener finds the window sized and the texts set, and may fill in the
  // counts from here.
  if (OnShowForm) OnShowForm(this);
}

// The speed buttons after the tool buttons, the information at the right
// end (the tool bar lays out only its own buttons).
void TEsikatseluMDI::AsetteleTyokalut() {
  // A resize may arrive while the constructor is still making the controls; the members are null
  // until then.
  if (!ToolBar2 || !ToolButtonPrev || !ToolButtonNext || !InfoArea) return;
  int x = 0;
  for (int i = 0; i < ToolBar2->ButtonCount(); ++i)
    x = std::max(x, ToolBar2->Buttons(i)->Left() + ToolBar2->Buttons(i)->Width());
  const int h = std::max(1, ToolBar2->ClientHeight() - 2);
  ToolButtonPrev->SetBounds(x + 4, 1, ToolButtonPrev->Width(), h);
  ToolButtonNext->SetBounds(ToolButtonPrev->Left() + ToolButtonPrev->Width(), 1, ToolButtonNext->Width(), h);
  const int w = 90;
  InfoArea->SetAutoSize(false);
  InfoArea->SetAlignment(taRightJustify);
  // Keeps 4 pixels free at the right end but never covers the Next button. In a bar 800 wide the
  // label starts at 706; if the button ends further right than that, the label starts where the
  // button ends.
  InfoArea->SetBounds(std::max(ToolButtonNext->Left() + ToolButtonNext->Width(), ToolBar2->ClientWidth() - w - 4), 0,
                      w, ToolBar2->ClientHeight());
}

void TEsikatseluMDI::Resize() {
  TForm::Resize();
  AsetteleTyokalut();
  // Only the arrangement in rows depends on the width of the child area; the others would give the
  // same places again.
  if (Fjarjestys == ejHorizontaly) ReArrangeForms(nullptr);
}

TEsikatseluForm* TEsikatseluMDI::CreateMdiChildForm(int Index, int Tag) {
  // Count() itself is a valid position and means the end of the list.
  Index = std::clamp(Index, 0, Count());
  if (Tag >= 0) {
    auto it = std::find_if(FForms.begin(), FForms.end(), [Tag](TEsikatseluForm* f) { return f->Tag() == Tag; });
    if (it != FForms.end()) {
      TEsikatseluForm* f = *it;
      // Moving changes only the order in the list; the windows stay where they are until the next
      // arrangement. The list is one shorter after the erase, so the index is limited again: with
      // three previews, moving the first to index 3 inserts it at 2, the end.
      if (it - FForms.begin() != Index) {
        FForms.erase(it);
        FForms.insert(FForms.begin() + std::min(Index, Count()), f);
      }
      return f;
    }
  }
  // Owned by the list (the previews of one frame would clash by name as
  // its components).
  auto* f = new TEsikatseluForm(nullptr);
  f->SetFormStyle(fsMDIChild);
  f->SetZoom(FZoom);
  // Two different events share the name OnClose. This one belongs to the preview class and tells
  // the frame; the cast below reaches the one of the base class, which decides what happens to the
  // window.
  f->OnClose = [this](TObject* s) { CloseForm(static_cast<TEsikatseluForm*>(s)); };
  // A child closed by its user leaves the list and goes (a child window
  // would only be minimised).
  static_cast<TCustomForm*>(f)->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  f->OnPrintAll = [this](TObject* s) { MenuPrintClick(s); };
  f->OnZoomAll = [this](TObject* s) { MenuZoomClik(s); };
  f->OnActivate = [this](TObject* s) {
    ActivateForm(dynamic_cast<TEsikatseluForm*>(s));
  };
  f->OnMouseWheel = [this](TObject* s, TShiftState sh, int d, TPoint p, bool& h) { MDIMouseWheel(s, sh, d, p, h); };
  f->SetBorderIcons(TBorderIcons{biSystemMenu});
  // A negative tag is not searched for above, so the caller must set its own tag on the returned
  // form to get the same preview again.
  f->SetTag(-1);
  if (FViewer) FViewer->CreateMenus(f, f->MainMenu);
  // A child of a frame shows as soon as it is made.
  f->Show();
  // The preview is not in the list yet: the others are arranged first and this one takes the next
  // free place, even if Index puts it in the middle of the list. A later full arrangement follows
  // the list order.
  ReArrangeForms(f);
  FForms.insert(FForms.begin() + Index, f);
  CheckControlEnabled();
  return f;
}

// Callers take F out of FForms first. The events are cut before the delete so that the dying
// window cannot call back into CloseForm or ActivateForm, and FAktiivinen must not keep pointing
// at it.
void TEsikatseluMDI::Vapauta(TEsikatseluForm* F) {
  if (FAktiivinen == F) FAktiivinen = nullptr;
  F->OnClose = nullptr;
  F->OnActivate = nullptr;
  delete F;
}

// An unknown tag does nothing. OnCloseTuloste is not raised here, unlike when the user closes the
// window, and the remaining previews keep their places.
void TEsikatseluMDI::CloseTuloste(int Tag) {
  auto it = std::find_if(FForms.begin(), FForms.end(), [Tag](TEsikatseluForm* f) { return f->Tag() == Tag; });
  if (it == FForms.end()) return;
  TEsikatseluForm* f = *it;
  FForms.erase(it);
  Vapauta(f);
  CheckControlEnabled();
}

// Frees from the end, so the first Lkm previews keep their indices. A negative number counts as
// zero, and a number at or above Count() frees nothing but still arranges the windows and
// refreshes the title.
void TEsikatseluMDI::ReleaseForms(int Lkm) {
  Lkm = std::max(0, Lkm);
  while (Count() > Lkm) {
    TEsikatseluForm* f = FForms.back();
    FForms.pop_back();
    Vapauta(f);
  }
  if (Lkm > 0) {
    ReArrangeForms(nullptr);
    ActivateForm(dynamic_cast<TEsikatseluForm*>(ActiveMDIChild()));
  } else {
    ActivateForm(nullptr);
  }
  CheckControlEnabled();
}

// Sets only a coordinate that differs, so a window already in place is not moved again. Note the
// order of the parameters: top before left.
void TEsikatseluMDI::Sijoita(TCustomForm* F, int Top, int Left) {
  if (F->Top() != Top) F->SetTop(Top);
  if (F->Left() != Left) F->SetLeft(Left);
}

// Walks the list with a running corner (top, left) where the next window goes. Form is skipped in
// the walk and put at the corner that remains, so it leaves no gap among the others whether or not
// it is in the list. With ejNone nothing moves, Form included.
void TEsikatseluMDI::ReArrangeForms(TCustomForm* Form) {
  if (Fjarjestys == ejNone) return;
  int top = 0;
  int left = 0;
  int riviKorkeus = 0;
  bool rivinEka = true;
  const int d = PorrasVali();
  const int leveys = MDIClientRect().Width();
  for (TEsikatseluForm* f : FForms) {
    if (f == Form) continue;
    switch (Fjarjestys) {
      case ejCascade:
        Sijoita(f, top, left);
        top += d;
        left += d;
        break;
      case ejCustom: Sijoita(f, 0, 0); break;
      case ejVericaly:
        Sijoita(f, top, left);
        left += f->MDIWindowSize().cx;
        break;
      case ejHorizontaly:
        // A preview that would reach the edge starts the next row, unless
        // it is the first of its row.
        if (!rivinEka && left + f->MDIWindowSize().cx >= leveys) {
          top += riviKorkeus;
          left = 0;
          riviKorkeus = 0;
          rivinEka = true;
        }
        Sijoita(f, top, left);
        left += f->MDIWindowSize().cx;
        // The next row starts below the highest preview of this one, so previews of different
        // heights do not overlap.
        riviKorkeus = std::max(riviKorkeus, f->MDIWindowSize().cy);
        rivinEka = false;
        // Reached when a single preview fills the whole width; the row is closed at once, so that
        // the corner is right also for Form after the loop.
        if (left >= leveys) {
          top += riviKorkeus;
          left = 0;
          riviKorkeus = 0;
          rivinEka = true;
        }
        break;
      case ejNone: break;
    }
  }
  if (Form) Sijoita(Form, Fjarjestys == ejCustom ? 0 : top, Fjarjestys == ejCustom ? 0 : left);
}

// Choosing ejNone leaves the windows where they stand, because the arranging returns at once.
void TEsikatseluMDI::SetJarjestys(TEsikatseluJarjestys Value) {
  Fjarjestys = Value;
  ReArrangeForms(nullptr);
}

void TEsikatseluMDI::JarjestysClick(TObject* Sender) {
  if (Sender == ToolButtonNone) SetJarjestys(ejNone);
  if (Sender == ToolButtonCustom) SetJarjestys(ejCustom);
  if (Sender == ToolButtonCascade) SetJarjestys(ejCascade);
  if (Sender == ToolButtonVerticaly) SetJarjestys(ejVericaly);
  if (Sender == ToolButtonHorizontaly) SetJarjestys(ejHorizontaly);
}

void TEsikatseluMDI::EdellinenClick(TObject*) { Previous(); }

void TEsikatseluMDI::SeuraavaClick(TObject*) { Next(); }

// Browsing and arranging need at least two previews. Call this after every change in the length of
// FForms.
void TEsikatseluMDI::CheckControlEnabled() {
  const bool useita = Count() > 1;
  for (TControl* c : std::initializer_list<TControl*>{ToolButtonPrev, ToolButtonNext, ToolButtonNone,
                                                      ToolButtonCustom, ToolButtonCascade, ToolButtonVerticaly,
                                                      ToolButtonHorizontaly})
    c->SetEnabled(useita);
}

// The parameter Count hides the method of the same name: both numbers come from the caller, not
// from FForms. UpdateInfo(12, 3) shows "12 / 3".
void TEsikatseluMDI::UpdateInfo(int Count, int Selected) {
  InfoArea->SetCaption(Format(QStringLiteral("  %d / %d"), {Count, Selected}));
}

// Only the first of nested locks turns redraw off, and only the unlock that brings the counter
// back to zero turns it on and counts a repaint.
void TEsikatseluMDI::LockClientWindowUpdate() {
  if (FLukitus++ == 0) SetRedraw(false);
}

void TEsikatseluMDI::UnlockClientWindowUpdate() {
  // An unlock without a lock is ignored; a negative counter would keep the next lock from taking
  // effect.
  if (FLukitus == 0) return;
  if (--FLukitus == 0) {
    SetRedraw(true);
    ++FPiirrot;
  }
}

TEsikatseluForm* TEsikatseluMDI::AktiivinenEsikatselu() const {
  auto* a = dynamic_cast<TEsikatseluForm*>(ActiveMDIChild());
  // The active child counts only while it is in the list, since a closing window leaves the list
  // before it is gone.
  if (a && std::find(FForms.begin(), FForms.end(), a) != FForms.end()) return a;
  return FAktiivinen;
}

void TEsikatseluMDI::ActivateForm(TEsikatseluForm* Form) {
  // A null Form resets the title but keeps the last active preview. Code that removes a preview
  // must therefore clear FAktiivinen itself, as CloseForm and Vapauta do.
  if (Form) FAktiivinen = Form;
  const QString otsikko = LocText(5359, QStringLiteral("Tulostearkisto"));
  if (Form && !Form->TulosteNimi().isEmpty())
    SetCaption(Format(QStringLiteral("%s  [%s]"), {otsikko, Form->TulosteNimi()}));
  else
    SetCaption(otsikko);
}

// The listener is told first, while Form is still in the list. The position is looked up only
// after that, because the listener may change the list and invalidate an earlier iterator. Form is
// not deleted here; its close action frees it.
void TEsikatseluMDI::CloseForm(TEsikatseluForm* Form) {
  if (OnCloseTuloste) OnCloseTuloste(Form);
  auto it = std::find(FForms.begin(), FForms.end(), Form);
  if (it != FForms.end()) FForms.erase(it);
  if (FAktiivinen == Form) FAktiivinen = nullptr;
  // The window goes by its own close; it tells the frame nothing more.
  Form->OnActivate = nullptr;
  ReArrangeForms(Form);
  ActivateForm(nullptr);
  CheckControlEnabled();
}

void TEsikatseluMDI::MenuZoomClik(TObject* Sender) {
  if (FForms.empty()) return;
  int z = FZoom;
  if (Sender == ZoomUp || Sender == ZoomNumUp)
    z += 10;
  else if (Sender == ZoomDown || Sender == ZoomNumDown)
    z -= 10;
  else if (Sender == Zoom100 || Sender == ZoomNum100)
    z = 100;
  else if (auto* m = dynamic_cast<TMenuItem*>(Sender))
    z = static_cast<int>(m->Tag());
  z = std::clamp(z, 40, 200);
  // Compared after the limiting: at 200, a further zoom in gives 210, is cut back to 200 and
  // causes no redraw.
  if (z == FZoom) return;
  LockClientWindowUpdate();
  TCursorScope odotus;
  FZoom = z;
  // Redraw must come back on even if a preview throws, or the child area would stay frozen; the
  // exception then goes on to the caller.
  try {
    for (TEsikatseluForm* f : FForms) {
      f->SetZoom(z);
      f->AdjustPaper();
      f->UpdateTuloste();
    }
    // Places are reckoned from the window sizes, so the arranging waits until every preview has
    // its new zoom.
    ReArrangeForms(nullptr);
  } catch (...) {
    UnlockClientWindowUpdate();
    throw;
  }
  UnlockClientWindowUpdate();
}

void TEsikatseluMDI::MenuPrintClick(TObject*) {
  if (FForms.empty()) return;
  // A single preview is printed without asking. With several, only the answer 0 goes on to print;
  // any other result cancels.
  if (Count() > 1 &&
      OptionRequest(Format(LocText(10001, QStringLiteral("Haluatko tulostaa kaikki valittuna olevat tulosteet? (%d %s)")),
                           {Count(), LocText(4568, QStringLiteral("kpl"))}),
                    LocText(247, QStringLiteral("Tulostus")), nullptr, 0, rqYesNo, false, IDI_QUESTION, this) != 0)
    return;
  for (TEsikatseluForm* f : FForms) f->MenuPrintClick(nullptr);
  ShowIlmo(this, LocText(10068, QStringLiteral("Lähetetty tulostimelle")), QString(), 3, IDI_INFORMATION);
}

void TEsikatseluMDI::MenuCloseClick(TObject*) {
  // The previews go before the frame closes, with their events cut, so OnCloseTuloste is not
  // raised for them.
  ReleaseForms(0);
  Close();
}

void TEsikatseluMDI::MDIMouseWheel(TObject* Sender, TShiftState, int WheelDelta, TPoint, bool& Handled) {
  if (Sender != this && !dynamic_cast<TEsikatseluForm*>(Sender)) return;
  const TScrollInfo sb = MDIVertScrollInfo();
  if (sb.Max > 0) {
    const bool alas = WheelDelta < 0;
    // The lowest position is Max - Page: with Max 1000 and Page 400, scrolling down stops at 600.
    // Only the sign of WheelDelta matters, so each event moves one step however far the wheel
    // turned.
    if ((alas && sb.Pos < sb.Max - sb.Page) || (!alas && sb.Pos > sb.Min)) {
      LockClientWindowUpdate();
      MDIScrollLines(alas ? 1 : -1);
      UnlockClientWindowUpdate();
    }
  }
  // Set even when nothing could scroll, so that the turn counts as dealt with at the ends of the
  // area too. For a foreign sender the method has already returned with Handled untouched.
  Handled = true;
}
