/*
 * Draws a caption at one of nine positions inside a frame of four switchable edges, and wraps that
 * control in a panel which handles presses on the margin around it. A press on the inner control
 * picks both alignments from the third of the width and of the height it falls in. A press near
 * the panel's edge flips border bits, which are stored in the inner control and not in the panel.
 * The setters store a value and invalidate, and Paint turns the stored values into lines and a
 * text position.
 */
#include "controls/AlgnCtrl.h"

#include <algorithm>

#include "controls/LargeFonts.h"

TAlignControl::TAlignControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 100, 60);
  SetCaption(QStringLiteral("Contents"));
  SetColor(clWhite);
}

void TAlignControl::SetHorizAlign(THorizAlign Value) {
  FHorizAlign = Value;
  Invalidate();
}

void TAlignControl::SetVertAlign(TVertAlign Value) {
  FVertAlign = Value;
  Invalidate();
}

void TAlignControl::SetBorderBits(int32_t Value) {
  FBorderBits = Value;
  Invalidate();
}

void TAlignControl::Paint() {
  TCanvas* c = Canvas();
  const int w = Width();
  const int h = Height();
  CtrlRect = TRect(0, 0, w, h);
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(CtrlRect);
  c->Pen()->SetColor(clGray);
  c->Pen()->SetWidth(1);
  // The fifth corner repeats the first, so side i runs from corner i to corner i + 1. The sides go
  // top, right, bottom, left like the bits: a value of 5 draws top and bottom solid, the other two
  // dotted.
  const TPoint corners[5] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}, {0, 0}};
  const int bits[4] = {1, 2, 4, 8};
  c->MoveTo(0, 0);
  for (int i = 0; i < 4; ++i) {
    c->Pen()->SetStyle((FBorderBits & bits[i]) ? psSolid : psDot);
    c->MoveTo(corners[i].X, corners[i].Y);
    c->LineTo(corners[i + 1].X, corners[i + 1].Y);
  }
  c->Pen()->SetStyle(psSolid);
  const int H = c->TextHeight(Caption());
  const int W = c->TextWidth(Caption());
  c->SetFont(*Font());
  int x = 3;
  int y = 3;
  switch (FHorizAlign) {
    case haLeft: x = 3; break;
    case haCenter: x = (w - W - 4) / 2; break;
    case haRight: x = w - W - 4; break;
  }
  switch (FVertAlign) {
    case vaTop: y = 3; break;
    case vaCenter: y = (h - H) / 2; break;
    case vaBottom: y = h - H - 2; break;
  }
  // A caption larger than the control would start at a negative position; holding it at 3 keeps
  // its beginning visible and lets the rectangle clip its end.
  x = std::max(x, 3);
  y = std::max(y, 3);
  c->Brush()->SetStyle(bsClear);
  c->TextRect(TRect(2, 2, w - 4, h - 4), x, y, Caption());
  c->Brush()->SetStyle(bsSolid);
}

void TAlignControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const int w3 = Width() / 3;
  const int h3 = Height() / 3;
  // With a width of 100 a third is 33: X up to 32 is left, 33 to 65 is center, and 66 onwards is
  // right, which also takes the pixel left over by the division.
  SetHorizAlign(X < w3 ? haLeft : (X < 2 * w3 ? haCenter : haRight));
  SetVertAlign(Y < h3 ? vaTop : (Y < 2 * h3 ? vaCenter : vaBottom));
}

void TAlignControl::TextChanged() { Invalidate(); }
void TAlignControl::FontChanged() {
  TCustomControl::FontChanged();
  Invalidate();
}
void TAlignControl::Resize() {
  TCustomControl::Resize();
  Invalidate();
}

TBorderPanel::TBorderPanel(TComponent* AOwner) : TPanel(AOwner) {
  SetParentColor(false);
  SetColor(clWhite);
  SetBevelOuter(bvNone);
  SetShowCaption(false);
  FAlignControl = new TAlignControl(this);
  FAlignControl->SetBorderBits(0);
  FAlignControl->SetParent(this);
  // A click on the inner control is the panel's click.
  FAlignControl->OnClick = [this](TObject*) { Click(); };
  PlaceInner();
}

void TBorderPanel::PlaceInner() {
  // The pointer is null until the constructor has created the control, and a resize may come
  // before that.
  if (!FAlignControl) return;
  FAlignControl->SetBounds(ScaleByDpi(5), ScaleByDpi(5), Width() - ScaleByDpi(11), Height() - ScaleByDpi(10));
}

void TBorderPanel::Resize() {
  TPanel::Resize();
  PlaceInner();
}

void TBorderPanel::TextChanged() {
  TPanel::TextChanged();
  if (FAlignControl) FAlignControl->SetCaption(Caption());
}

void TBorderPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  int bits = FAlignControl->BorderBits();
  // The four tests are independent, so a press in a corner flips two borders: X 2 and Y 2 turn
  // bits 0 into 9, top and left.
  if (Y <= 5) bits ^= 1;
  if (X >= Width() - 5) bits ^= 2;
  if (Y >= Height() - 5) bits ^= 4;
  if (X <= 5) bits ^= 8;
  if (bits != FAlignControl->BorderBits()) FAlignControl->SetBorderBits(bits);
  TPanel::MouseDown(Button, Shift, X, Y);
}
