// DrawFrameControl and the system bitmaps of the original platform: the
// parts of standard buttons that owner-drawn controls paint themselves,
// drawn by the Qt style so that they look like the program's own buttons.
#pragma once

#include <memory>

#include "platform/Graphics.h"
#include "platform/Types.h"

inline constexpr unsigned DFC_BUTTON = 4;

inline constexpr unsigned DFCS_BUTTONCHECK = 0x0000;
inline constexpr unsigned DFCS_BUTTONRADIO = 0x0004;
inline constexpr unsigned DFCS_BUTTON3STATE = 0x0008;
inline constexpr unsigned DFCS_INACTIVE = 0x0100;
inline constexpr unsigned DFCS_PUSHED = 0x0200;
inline constexpr unsigned DFCS_CHECKED = 0x0400;
inline constexpr unsigned DFCS_FLAT = 0x4000;

// Draws a check or radio button (DFC_BUTTON) into r of canvas; false for a
// kind not drawn here or a canvas without a painter. A three-state check
// button with DFCS_CHECKED shows the grayed (partial) mark.
bool DrawFrameControl(TCanvas* canvas, const TRect& r, unsigned type, unsigned state);

// The check-box bitmap: 4 columns (off, on, off pushed, on pushed) by
// 3 rows (check box, radio button, three-state box) of the style's boxes.
inline constexpr int OBM_CHECKBOXES = 32759;

// The system bitmap by number as a new bitmap; nullptr for a number not
// known here.
std::unique_ptr<TBitmap> LoadSystemBitmap(int id);
