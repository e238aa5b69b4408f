/*
 * Provides two button classes that share FirstGlyph: one hands the cut-out image to a QPushButton
 * as its icon, the other paints frame, glyph and caption itself. In both, the glyph bitmap's
 * OnChange leads back to the button, so a changed picture shows without a further call. The speed
 * button keeps FDown, its lasting state, apart from FState, its look at the moment. A press
 * changes FState, and a release inside a grouped button toggles FDown through SetDown. Buttons of
 * a group find each other through their parent's control list.
 */
#include "platform/Buttons.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrlsQt.h"

namespace {
// The first of NumGlyphs glyphs, its transparent colour made clear.
QImage FirstGlyph(const TBitmap& glyph, int numGlyphs) {
  if (glyph.Empty()) return QImage();
  const QImage& src = glyph.Image();
  // A bitmap 32 pixels wide with numGlyphs 2 gives w = 16. The inner max prevents a division by
  // zero, the outer one keeps at least one column.
  const int w = std::max(1, src.width() / std::max(1, numGlyphs));
  QImage img = src.copy(0, 0, w, src.height()).convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced to FF here and in the comparison, so pixels match by colour alone; a match
  // becomes 0, fully transparent in ARGB32.
  const QRgb clear = src.pixel(0, src.height() - 1) | 0xFF000000u;
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((line[x] | 0xFF000000u) == clear) line[x] = 0;
  }
  return img;
}

struct TKindInfo {
  const char* Caption;
  TModalResult Result;
};

TKindInfo KindInfo(TBitBtnKind k) {
  switch (k) {
    case bkOK: return {"OK", mrOk};
    case bkCancel: return {"Cancel", mrCancel};
    case bkHelp: return {"&Help", mrNone};
    case bkYes: return {"&Yes", mrYes};
    case bkNo: return {"&No", mrNo};
    case bkClose: return {"&Close", mrNone};
    case bkAbort: return {"Abort", mrAbort};
    case bkRetry: return {"&Retry", mrRetry};
    case bkIgnore: return {"&Ignore", mrIgnore};
    case bkAll: return {"&All", mrAll};
    default: return {"", mrNone};
  }
}
}  // namespace

// ---------------------------------------------------------------------------
// TBitBtn

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {
  FGlyph->OnChange = [this](TObject*) { ApplyGlyph(); };
}

// The callback captures this, so it is cut off before the members and the base class are
// destroyed.
TBitBtn::~TBitBtn() { FGlyph->OnChange = nullptr; }

void TBitBtn::SetKind(TBitBtnKind k) {
  FKind = k;
  // Going back to bkCustom leaves the caption, result and flags of the previous kind in place.
  if (k == bkCustom) return;
  const TKindInfo info = KindInfo(k);
  SetCaption(QString::fromLatin1(info.Caption));
  SetModalResult(info.Result);
  // Both flags are written for every standard kind, so a change from bkOK to bkHelp clears Default
  // again.
  SetDefault(k == bkOK || k == bkYes);
  SetCancel(k == bkCancel || k == bkNo);
}

void TBitBtn::SetLayout(TButtonLayout l) {
  FLayout = l;
  ApplyGlyph();
}

void TBitBtn::SetNumGlyphs(int n) {
  FNumGlyphs = std::clamp(n, 1, 4);
  ApplyGlyph();
}

void TBitBtn::WidgetCreated() {
  TButton::WidgetCreated();
  ApplyGlyph();
}

void TBitBtn::ApplyGlyph() {
  // Without a widget there is nothing to set; WidgetCreated calls this again, so a glyph or layout
  // chosen earlier still arrives.
  if (!HandleAllocated()) return;
  auto* b = static_cast<QPushButton*>(Widget());
  const QImage img = FirstGlyph(*FGlyph, FNumGlyphs);
  if (img.isNull()) {
    b->setIcon(QIcon());
  } else {
    b->setIcon(QIcon(QPixmap::fromImage(img)));
    b->setIconSize(img.size());
  }
  // The push button puts its icon before the text only.
  b->setLayoutDirection(FLayout == blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// A bkClose button on a form closes it and skips the inherited click; without a parent form it
// clicks like any other kind.
void TBitBtn::Click() {
  if (FKind == bkClose) {
    if (TCustomForm* f = GetParentForm(this)) {
      f->Close();
      return;
    }
  }
  TButton::Click();
}

// ---------------------------------------------------------------------------
// TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner), FGlyph(std::make_unique<TBitmap>()) {
  FControlStyle.Exclude(csDoubleClicks);
  SetBounds(0, 0, 23, 22);
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetDown(bool v) {
  // A button outside a group cannot stay down, so SetDown(true) does nothing to a raised one.
  if (FGroupIndex == 0) v = false;
  if (v == FDown) return;
  // The only down button of a group stays down unless AllowAllUp.
  if (FDown && !FAllowAllUp) return;
  FDown = v;
  if (v) {
    if (FState == bsUp) Invalidate();
    FState = bsExclusive;
  } else {
    FState = bsUp;
  }
  Invalidate();
  // FDown has to be set by now: UpdateExclusive raises the others only when this button is down.
  if (v) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (!b || b == this || b->FGroupIndex != FGroupIndex) continue;
    // The fields are written directly because SetDown(false) refuses to raise a down button while
    // AllowAllUp is off. With A and B in group 1 and B down, A.SetDown(true) ends here with B up.
    if (FDown && b->FDown) {
      b->FDown = false;
      b->FState = bsUp;
      b->Invalidate();
    }
    // The whole group takes over this button's AllowAllUp, so a click follows the same rule on
    // each of them.
    b->FAllowAllUp = FAllowAllUp;
  }
}

void TSpeedButton::SetGroupIndex(int v) {
  FGroupIndex = v;
  UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool v) {
  FAllowAllUp = v;
  UpdateExclusive();
}

void TSpeedButton::SetFlat(bool v) {
  FFlat = v;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n) {
  FNumGlyphs = std::clamp(n, 1, 4);
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout l) {
  FLayout = l;
  Invalidate();
}

void TSpeedButton::SetMargin(int v) {
  FMargin = v;
  Invalidate();
}

void TSpeedButton::SetSpacing(int v) {
  FSpacing = v;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool v) {
  FTransparent = v;
  Invalidate();
}

void TSpeedButton::TextChanged() { Invalidate(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  // A button that is already down keeps its look, but the drag still starts so that MouseUp
  // handles the release.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  // While the left button is held, leaving the client area shows the lasting state again and
  // coming back shows the press.
  const TButtonState s = ClientRect().Contains(TPoint(x, y)) ? bsDown : (FDown ? bsExclusive : bsUp);
  if (s != FState) {
    FState = FDown && s == bsDown ? bsExclusive : s;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!FDragging || button != mbLeft) return;
  FDragging = false;
  const bool inside = ClientRect().Contains(TPoint(x, y));
  if (FGroupIndex == 0) {
    FState = bsUp;
  } else if (inside) {
    // A click toggles a grouped button (raising it only with AllowAllUp);
    // the layer's click follows this.
    SetDown(!FDown);
    FState = FDown ? bsExclusive : bsUp;
  } else {
    // Released outside: FDown is untouched and only the look is put back.
    FState = FDown ? bsExclusive : bsUp;
  }
  Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  const bool pressed = FState == bsDown || FState == bsExclusive || FDown;
  // A flat, transparent button at rest skips the fill, so what lies behind it stays visible.
  if (!FFlat || !FTransparent || pressed) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FState == bsExclusive ? clBtnHighlight : Color());
    c->FillRect(r);
  }
  if (pressed)
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
  else if (!FFlat)
    Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
  // Glyph and caption move one pixel right and down while pressed.
  const int shift = pressed ? 1 : 0;
  // Glyph and caption laid out together, centred unless Margin says.
  const QImage glyph = FirstGlyph(*FGlyph, FNumGlyphs);
  QString text = StripHotkey(Caption());
  c->Font()->Assign(*Font());
  if (!Enabled()) c->Font()->SetColor(clGrayText);
  const TSize ts = text.isEmpty() ? TSize() : c->TextExtent(text);
  const int gw = glyph.width(), gh = glyph.height();
  // Spacing counts only when there are both a glyph and a text; otherwise a lone one would sit off
  // centre.
  const int space = (gw > 0 && !text.isEmpty()) ? FSpacing : 0;
  const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  // A 16x16 glyph left of a 40x13 text with spacing 4 gives 60x16. In a 100x22 client that starts
  // at (20, 3), with the glyph there and the text at (40, 4).
  const int totalW = horizontal ? gw + space + ts.cx : std::max(gw, ts.cx);
  const int totalH = horizontal ? std::max(gh, ts.cy) : gh + space + ts.cy;
  const TRect client = ClientRect();
  int x0 = (client.Width() - totalW) / 2, y0 = (client.Height() - totalH) / 2;
  // A margin fixes only the edge on the glyph's side; the other axis stays centred. A negative one
  // means centred on both.
  if (FMargin >= 0) {
    if (FLayout == blGlyphLeft) x0 = FMargin;
    if (FLayout == blGlyphRight) x0 = client.Width() - FMargin - totalW;
    if (FLayout == blGlyphTop) y0 = FMargin;
    if (FLayout == blGlyphBottom) y0 = client.Height() - FMargin - totalH;
  }
  TPoint gp, tp;
  switch (FLayout) {
    case blGlyphLeft:
      gp = TPoint(x0, y0 + (totalH - gh) / 2);
      tp = TPoint(x0 + gw + space, y0 + (totalH - ts.cy) / 2);
      break;
    case blGlyphRight:
      tp = TPoint(x0, y0 + (totalH - ts.cy) / 2);
      gp = TPoint(x0 + ts.cx + space, y0 + (totalH - gh) / 2);
      break;
    case blGlyphTop:
      gp = TPoint(x0 + (totalW - gw) / 2, y0);
      tp = TPoint(x0 + (totalW - ts.cx) / 2, y0 + gh + space);
      break;
    case blGlyphBottom:
      tp = TPoint(x0 + (totalW - ts.cx) / 2, y0);
      gp = TPoint(x0 + (totalW - gw) / 2, y0 + ts.cy + space);
      break;
  }
  if (!glyph.isNull()) {
    TBitmap part;
    part.SetImage(glyph);
    c->Draw(gp.X + shift, gp.Y + shift, &part);
  }
  if (!text.isEmpty()) {
    c->Brush()->SetStyle(bsClear);
    c->TextOut(tp.X + shift, tp.Y + shift, text);
  }
}
