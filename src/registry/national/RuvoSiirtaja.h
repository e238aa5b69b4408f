// The route-planning exchange: student addresses out to the route-planning
// program and its routes back.
#pragma once

#include "platform/Object.h"

class TRuvoSiirtaja : public TObject {
 public:
  TRuvoSiirtaja() = default;
  // Hands the exchange data to the route-planning program. Runs only after
  // a registry login; without one there is nothing to hand over.
  void ToArcView();
  // How many exchanges were started (for the window that shows them).
  static int ToArcViewCount();
};
