// The bar list beside the placement grid, as far as the grid talks to it:
// its chosen row, the bars of its rows and the rows marked as able to take
// the span the user paints on the grid.
#pragma once

#include <vector>

class TPalkki;

class TCustomPalkkiLista {
 public:
  virtual ~TCustomPalkkiLista() = default;

  // A row is chosen (a bar is being dragged in from the list).
  virtual bool IsValittuRivi() const = 0;
  virtual void ClearValittuRivi() = 0;
  // The bar of every row, in row order.
  virtual std::vector<TPalkki*> RivienPalkit() const = 0;
  virtual void Repaint() {}

  // The rows' bars that fit the painted span.
  std::vector<TPalkki*> FSijMahdollisuudet;
};
