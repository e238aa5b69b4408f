// Helpers of the info panel tests.
#pragma once

#include <QStringList>

#include "vakri/views/VakriInfo.h"

// The texts of a panel row, trailing empty cells left out.
inline QStringList InfoRivi(const TCustomInfoPanel& p, int r) {
  QStringList l;
  for (int c = 0; c < p.ColCount(); ++c) l << p.GetText(r, c);
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}
