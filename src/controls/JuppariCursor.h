// The progress cursor: while a long operation runs, the mouse cursor shows
// a small hourglass and a circle that fills clockwise with the percentage.
// The 17 cursors are the screen's cursors 1 to 17 (1 empty, 17 full).
#pragma once

#include <cstdint>

#include "platform/Controls.h"
#include "platform/Object.h"

class TBitmap;

class TVuzirCursor : public TObject {
 public:
  static constexpr int CursorCount = 17;
  static constexpr int CursorSize = 32;

  // Registers the progress cursors with the screen.
  TVuzirCursor();

  // Remembers the cursor in force and shows the progress cursor of 0 %.
  void Show();
  // Restores the remembered cursor; when not shown, the default cursor.
  void Hide();
  bool Visible() const { return FVisible; }
  int32_t Prosentti() const { return FProsentti; }
  // Any value but 100 shows its progress cursor (also while not shown);
  // 100 restores the remembered cursor and stays visible.
  void SetProsentti(int32_t Value);
  // The screen cursor of the percentage: 1 to 17.
  int CursorIndex() const;

  // Cursors 1 to 17 of the screen (again: a reset screen forgets them).
  static void LoadProgressCursors();
  // The image of cursor Index (1..17), in the transparent colour where
  // nothing is drawn.
  static void DrawProgressCursor(int Index, TBitmap& Bitmap);

 private:
  int32_t FProsentti = 0;
  bool FVisible = false;
  TCursor FTmpCursor = crDefault;
  float FAskel = 100.0f / CursorCount;
};

// The program-wide progress cursor (the indicator's), or nullptr.
TVuzirCursor* VuzirCursor();
// Installs (not owned) or removes (nullptr) it; returns the old one.
TVuzirCursor* SetVuzirCursor(TVuzirCursor* Value);
