/*
 * Sets a platform scroll bar from item counts and parks it at fixed values when there is nothing
 * to scroll.
 */
#include "controls/QuorScrollbar.h"

#include <QString>
#include <algorithm>

#include "platform/Exceptions.h"

TQuorScrollBar::TQuorScrollBar(TComponent* AOwner) : TScrollBar(AOwner) {}

void TQuorScrollBar::SetSimple(int32_t DataCount, int32_t VisibleCount, int32_t SmallStep) {
  const int32_t m = std::max(0, DataCount - 1);
  if (m < PageSize()) SetPageSize(0);
  if (VisibleCount > 0 && VisibleCount < DataCount && SmallStep > 0) {
    if (VisibleCount > 32767 || SmallStep > 32767) throw ERangeError(QStringLiteral("Range check error"));
    SetMin(0);
    if (FNoScroll) {
      FNoScroll = false;
      // The parked bar stands at 1, which would otherwise open the list one item down.
      SetPosition(0);
    }
    SetMax(m);
    SetPageSize(VisibleCount);
    SetLargeChange(VisibleCount);
    SetSmallChange(SmallStep);
  } else {
    if (Max() == 0) SetMax(1);
    SetMin(1);
    SetPosition(1);
    SetPageSize(1);
    SetLargeChange(1);
    SetSmallChange(1);
    SetMax(1);
    FNoScroll = true;
  }
}

int32_t TQuorScrollBar::Value() {
  if (FNoScroll) return 0;
  int32_t v = Position();
  // With 100 items and 20 visible, Max is 99 and the page 20, so the largest position is 80 and
  // items 80 to 99 fill the view.
  if (v > LargestPosition()) v = LargestPosition();
  if (v < 0 || v <= Min()) v = 0;
  if (v != Position()) SetPosition(v);
  return v;
}

void TQuorScrollBar::SetValue(int32_t Value) {
  if (Value < Min())
    SetPosition(Min());
  else
    SetPosition(std::min(Value, LargestPosition()));
}
