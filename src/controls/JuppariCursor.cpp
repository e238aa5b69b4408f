#include "controls/JuppariCursor.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Forms.h"
#include "platform/Graphics.h"

namespace {

TVuzirCursor* GJuppariCursor = nullptr;

// Never drawn, so it can stand for "see-through".
constexpr TColor JuppariSeeThrough = 0x00FF00FF;

TPoint JuppariClockPoint(int Cx, int Cy, int R, double Fraction) {
  // Clockwise from twelve o'clock; screen y grows downwards.
  const double a = Fraction * 2 * std::numbers::pi;
  return TPoint(Cx + static_cast<int>(std::lround(R * std::sin(a))), Cy - static_cast<int>(std::lround(R * std::cos(a))));
}

}  // namespace

TVuzirCursor* VuzirCursor() { return GJuppariCursor; }

TVuzirCursor* SetVuzirCursor(TVuzirCursor* Value) {
  TVuzirCursor* old = GJuppariCursor;
  GJuppariCursor = Value;
  return old;
}

TVuzirCursor::TVuzirCursor() { LoadProgressCursors(); }

void TVuzirCursor::DrawProgressCursor(int Index, TBitmap& Bitmap) {
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetSize(CursorSize, CursorSize);
  Bitmap.SetTransparentColor(JuppariSeeThrough);
  TCanvas* cv = Bitmap.Canvas();
  cv->Brush()->SetStyle(bsSolid);
  cv->Brush()->SetColor(JuppariSeeThrough);
  cv->FillRect(TRect(0, 0, CursorSize, CursorSize));

  // The hourglass at the top-left, where the hot spot is.
  cv->Pen()->SetColor(clBlack);
  cv->Pen()->SetWidth(1);
  cv->Brush()->SetColor(clWhite);
  cv->Polygon({TPoint(1, 1), TPoint(11, 1), TPoint(6, 8), TPoint(11, 15), TPoint(1, 15), TPoint(6, 8)});
  cv->MoveTo(0, 0);
  cv->LineTo(13, 0);
  cv->MoveTo(0, 16);
  cv->LineTo(13, 16);

  // The circle beside it fills with grey, clockwise.
  const TRect circle(13, 12, 31, 30);
  const int cx = (circle.Left + circle.Right) / 2;
  const int cy = (circle.Top + circle.Bottom) / 2;
  cv->Brush()->SetColor(clWhite);
  cv->Ellipse(circle);
  const int step = std::max(1, std::min(Index, CursorCount)) - 1;
  cv->Brush()->SetColor(clGray);
  if (step >= CursorCount - 1) {
    cv->Ellipse(circle);
  } else if (step > 0) {
    const double fraction = static_cast<double>(step) / (CursorCount - 1);
    const TPoint end = JuppariClockPoint(cx, cy, 9, fraction);
    const TPoint top = JuppariClockPoint(cx, cy, 9, 0);
    // Pie runs counter-clockwise: from the end of the filled part back to twelve.
    cv->Pie(circle.Left, circle.Top, circle.Right, circle.Bottom, end.X, end.Y, top.X, top.Y);
  }
}

void TVuzirCursor::LoadProgressCursors() {
  // Each drawn when first shown: the program starts without them.
  for (int i = 1; i <= CursorCount; ++i)
    Screen->SetCursorImage(i, [i](TBitmap& b) { DrawProgressCursor(i, b); }, 0, 0);
}

int TVuzirCursor::CursorIndex() const {
  // The original's Round: half to even (the default rounding mode).
  int i = static_cast<int>(std::nearbyint(static_cast<double>(FProsentti) / static_cast<double>(FAskel)));
  if (i < 1) i = 1;
  // Beyond 100 % (an index past its total) there is no fuller cursor.
  if (i > CursorCount) i = CursorCount;
  return i;
}

void TVuzirCursor::Show() {
  // Shown again while shown: keep the cursor from before the first Show,
  // or the progress cursor would be "restored" and stay for good.
  // A progress cursor left by a percentage set while hidden is no cursor to
  // go back to either.
  if (!FVisible) {
    FTmpCursor = Screen->Cursor();
    if (FTmpCursor >= 1 && FTmpCursor <= CursorCount) FTmpCursor = crDefault;
  }
  FVisible = true;
  FProsentti = 0;
  Screen->SetCursor(CursorIndex());
}

void TVuzirCursor::SetProsentti(int32_t Value) {
  FProsentti = Value;
  if (Value != 100)
    Screen->SetCursor(CursorIndex());
  else
    Screen->SetCursor(FTmpCursor);
}

void TVuzirCursor::Hide() {
  if (FVisible) {
    FVisible = false;
    Screen->SetCursor(FTmpCursor);
  } else {
    Screen->SetCursor(crDefault);
  }
}
