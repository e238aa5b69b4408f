// The scroll bar of drawn trees, grids and panels: set up from item counts
// and read through a clamped Value.
#pragma once

#include <cstdint>

#include "platform/StdCtrls.h"

class TQuorScrollBar : public TScrollBar {
 public:
  explicit TQuorScrollBar(TComponent* AOwner = nullptr);
  // DataCount items of which VisibleCount fit, scrolling SmallStep at a
  // time; everything fitting puts the bar into its no-scroll state.
  void SetSimple(int32_t DataCount, int32_t VisibleCount, int32_t SmallStep);
  // The first visible item (0 in the no-scroll state).
  int32_t Value();
  void SetValue(int32_t Value);
  bool NoScroll() const { return FNoScroll; }

 private:
  int32_t LargestPosition() const { return Max() - PageSize() + 1; }
  bool FNoScroll = true;
};
