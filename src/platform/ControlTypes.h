// Small types shared by the controls of several modules (alignment, scroll
// bars, border styles, owner-draw states), so that a module needs only this
// header rather than the standard controls' or the forms'.
#pragma once

#include <functional>

#include "platform/Set.h"
#include "platform/Types.h"

class TObject;
class TWinControl;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

// Border styles of forms; controls use the None and Single ones.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// The cuts of a bevel (a panel's, or the one around a windowed control).
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
// How the bevel around a windowed control is drawn: none, 3-D (tile,
// soft) or as flat lines.
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };

enum TOwnerDrawStateItem {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive,
  odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem, 16>;

using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = std::function<void(TWinControl* Control, int Index, int& Height)>;
using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;
