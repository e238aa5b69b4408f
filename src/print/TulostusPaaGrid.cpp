/*
 * Creates a main grid that follows the header grid, linking its columns to the header's where both
 * have them; without a header it stays at the left edge, with no linked columns.
 */
#include "print/TulostusPaaGrid.h"

#include <algorithm>

#include "print/TulostusCanvas.h"
#include "print/TulostusTaulu.h"

TTulostusGrid* PaaGridOtsikonAlle(TTulostusTaulu& Taulu, const TOtsikonAlleAsettelu& Asettelu) {
  TTulostusGrid* h = Taulu.HeaderGrid();
  TTulostusGrid* m = Taulu.CreateGrid({tgAll});
  Taulu.SetMainGrid(m);
  TSpecialRules saannot = Asettelu.Saannot;
  saannot.Include(RelativeFromHeader);
  m->SetSpecialRules(saannot);
  m->SetMarginFromHeader(Asettelu.MarginFromHeader);
  m->SetLeft(h ? h->Left() : 0);
  m->SetTop(0);
  m->SetWidth(0);
  m->SetHeight(GlobalPrinter ? GlobalPrinter->PageHeightmm() : 29700);
  m->SetColCount(Asettelu.Sarakkeet > 0 ? Asettelu.Sarakkeet : h ? h->ColCount() : 0);
  if (!h) return m;
  // With four columns in both grids and ViimeinenOma set, columns 0 to 2 are linked.
  const int samat = std::min(m->ColCount(), Asettelu.ViimeinenOma ? h->ColCount() - 1 : m->ColCount());
  for (int i = 0; i < samat; ++i)
    if (TTulostusCol* c = m->FindCol(i)) c->SetIdenticalColumn(h->FindCol(i));
  return m;
}
