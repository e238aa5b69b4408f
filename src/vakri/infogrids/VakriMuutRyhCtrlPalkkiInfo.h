// The base of the bar info columns: which bar of a row's lesson chain such
// a column shows.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"

class TPalkki;

class TPalkinInfoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TPalkinInfoSarake)
  // In single-bar mode the one bar of the chain that matches the grid's
  // selected group; otherwise the whole chain, read from its first bar.
  bool Single() const { return FSingle; }
  void SetSingle(bool Value) { FSingle = Value; }
  // The bar whose values the column shows; nullptr for a row that is no bar.
  TPalkki* NaytettavaPalkki(TObject* Olio);

 private:
  bool FSingle = true;
};
