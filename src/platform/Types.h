// Points, sizes and rectangles as the windowing code uses them: a rectangle
// holds Left/Top/Right/Bottom with Right and Bottom outside it, so
// Width() = Right - Left.
#pragma once

#include <algorithm>

struct TPoint {
  int X = 0;
  int Y = 0;

  constexpr TPoint() = default;
  constexpr TPoint(int x, int y) : X(x), Y(y) {}

  friend constexpr bool operator==(const TPoint& a, const TPoint& b) = default;
  friend constexpr TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
};

struct TSize {
  int cx = 0;
  int cy = 0;

  constexpr TSize() = default;
  constexpr TSize(int w, int h) : cx(w), cy(h) {}

  constexpr int Width() const { return cx; }
  constexpr int Height() const { return cy; }

  friend constexpr bool operator==(const TSize& a, const TSize& b) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int left, int top, int right, int bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}
  constexpr TRect(TPoint topLeft, TPoint bottomRight)
      : Left(topLeft.X), Top(topLeft.Y), Right(bottomRight.X), Bottom(bottomRight.Y) {}

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr void SetWidth(int w) { Right = Left + w; }
  constexpr void SetHeight(int h) { Bottom = Top + h; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr TPoint CenterPoint() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  constexpr TSize Size() const { return {Width(), Height()}; }
  // Empty when it has no inside (Right <= Left or Bottom <= Top).
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr void Offset(int dx, int dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  constexpr void Inflate(int dx, int dy) {
    Left -= dx;
    Right += dx;
    Top -= dy;
    Bottom += dy;
  }

  friend constexpr bool operator==(const TRect& a, const TRect& b) = default;
};

constexpr TPoint Point(int x, int y) { return {x, y}; }
constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

constexpr bool PtInRect(const TRect& r, TPoint p) { return r.Contains(p); }
constexpr bool IsRectEmpty(const TRect& r) { return r.IsEmpty(); }
constexpr bool EqualRect(const TRect& a, const TRect& b) { return a == b; }
constexpr void InflateRect(TRect& r, int dx, int dy) { r.Inflate(dx, dy); }
constexpr void OffsetRect(TRect& r, int dx, int dy) { r.Offset(dx, dy); }
constexpr TPoint CenterPoint(const TRect& r) { return r.CenterPoint(); }

// The common part of a and b into dest; false (and dest emptied to all
// zeros) when they do not overlap.
constexpr bool IntersectRect(TRect& dest, const TRect& a, const TRect& b) {
  TRect r(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom));
  if (r.IsEmpty()) {
    dest = TRect();
    return false;
  }
  dest = r;
  return true;
}

// The smallest rectangle holding both; an empty one does not count.
// False (dest all zeros) when both are empty.
constexpr bool UnionRect(TRect& dest, const TRect& a, const TRect& b) {
  if (a.IsEmpty() && b.IsEmpty()) {
    dest = TRect();
    return false;
  }
  if (a.IsEmpty()) {
    dest = b;
    return true;
  }
  if (b.IsEmpty()) {
    dest = a;
    return true;
  }
  dest = TRect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom));
  return true;
}
