// The page of a timetable report: header, main and footer grids, the
// standard page header and the cell operations the report bodies share.
#include <cmath>

#include "Utils/pvmutils.h"
#include "Utils/versiotieto.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrint.h"

// Column 0 gets all but 5700 of the grid's width and the last column fills the rest. Without a
// printer the page counts as 21000 wide, so a left margin of 1000 gives a grid of 20000 and a
// first column of 14300.
TTulostusGrid* TVakriCustomTuloste::LuoOtsikkoGrid() {
  TVirtualPrinter* vp = VPrinter();
  TTulostusGrid* g = FTaulu->CreateGrid(TTulostusGridSivut{tgAll});
  g->SetLeft(FLeftMarg);
  g->SetTop(0);
  g->SetWidth((vp ? vp->PageWidthmm() : 21000) - FLeftMarg);
  g->SetHeight(HeaderHeight());
  g->SetAutoHeight(false);
  g->SetHorizMargin(60);
  g->SetVertMargin(20);
  g->SetColCount(2);
  g->SetAutoWidth(false);
  g->SetColWidth(0, g->Width() - 5700);
  g->SetLastColToGridWidth(true);
  FTaulu->SetHeaderGrid(g);
  return g;
}

// Starts right below the header and takes the rest of the page, so the header grid has to exist
// first if its real height is to count; otherwise HeaderHeight() stands in. The grid is also kept
// in FMainGrid, which LisaaRivi and ProsenttiSolu write to.
TTulostusGrid* TVakriCustomTuloste::LuoPaaGrid(TSpecialRules SpecialRules) {
  TVirtualPrinter* vp = VPrinter();
  TTulostusGrid* g = FTaulu->CreateGrid(TTulostusGridSivut{tgAll});
  g->SetLeft(FLeftMarg);
  const int top = FTaulu->HeaderGrid() ? FTaulu->HeaderGrid()->Height() : HeaderHeight();
  g->SetTop(top);
  g->SetHeight((vp ? vp->PageHeightmm() : 29700) - top);
  g->SetHorizMargin(60);
  g->SetVertMargin(30);
  g->SetMarginFromHeader(0);
  g->SetMarginFromFooter(500);
  g->SetSpecialRules(SpecialRules);
  FTaulu->SetMainGrid(g);
  FMainGrid = g;
  return g;
}

// Belongs to the last page only and is given no top or fixed height, unlike the header and main
// grids.
TTulostusGrid* TVakriCustomTuloste::LuoAlatunnisteGrid() {
  TVirtualPrinter* vp = VPrinter();
  TTulostusGrid* g = FTaulu->CreateGrid(TTulostusGridSivut{tgLastPage});
  g->SetLeft(FLeftMarg);
  g->SetWidth((vp ? vp->PageWidthmm() : 21000) - FLeftMarg);
  g->SetAutoHeight(true);
  g->SetHorizMargin(60);
  g->SetVertMargin(30);
  g->SetLastColToGridWidth(true);
  FTaulu->SetFooterGrid(g);
  return g;
}

void TVakriCustomTuloste::TulostaSivunOtsikko() {
  TTulostusGrid* g = FTaulu ? FTaulu->HeaderGrid() : nullptr;
  if (!g) return;
  QString otsikko = FCaption;
  if (FTulOliot->Count() == 1)
    otsikko = (FCaption + QStringLiteral("  ") + RyhmanOtsikko(static_cast<TVakriBaseClass*>(FTulOliot->Items(0))))
                  .trimmed();
  // w is the width kept for the right-hand texts; 0 gives column 0 the whole grid and ends the
  // method before they are written. The left texts span s columns and the right ones start at
  // column s: two columns give s = 1, six give 4 and leave two for the right side.
  const int w = FTulostaThumbXCount == 1 || FTulostaThumbScale ? 5800 : 0;
  const int s = g->ColCount() > 2 ? g->ColCount() / 2 + 1 : 1;
  TTulostusCell* c = g->CreateCell(0, 0, 0);
  TTulostusCol* col0 = g->Column(0);
  col0->SetAutoWidth(false);
  col0->SetWidth(g->Width() - w);
  col0->SetMaxWidth(g->Width() - w - 500);
  c->Font()->SetSize(12);
  c->SetBold(true);
  c->SetText(otsikko);
  c->SetColspan(s);

  QString koulu = FKouluNimi;
  // The name is the description already unless a report set another.
  if (FKoulu && FKoulu->TulostaKuvaus() && !FKoulu->Kuvaus().isEmpty() && koulu != FKoulu->Kuvaus())
    koulu = koulu.isEmpty() ? FKoulu->Kuvaus() : koulu + QStringLiteral(" - ") + FKoulu->Kuvaus();
  c = g->CreateCell(1, 0, 0);
  c->Font()->SetSize(9);
  c->SetText(koulu);
  c->SetColspan(s);

  if (FTulJakso) {
    QString rivi = FTulJakso->Nimi();
    // A period that lacks either date is printed by its name alone.
    if (FTulJakso->JaksoAlkaa() > 0 && FTulJakso->JaksoLoppuu() > 0)
      rivi = (rivi + QStringLiteral("    ") +
              PvmRangeText(FTulJakso->JaksoAlkaa(), FTulJakso->JaksoLoppuu(), QStringLiteral("dd\".\"mm\".\"yyyy")))
                 .trimmed();
    c = g->CreateCell(2, 0, 0);
    c->Font()->SetSize(9);
    c->SetText(rivi);
    c->SetColspan(s);
  }

  c = g->CreateCell(0, s, 0);
  c->Font()->SetSize(9);
  if (w == 0) return;
  TTulostusCol* oikea = g->Column(s);
  oikea->SetAutoWidth(false);
  oikea->SetWidth(5000);
  c->SetVertAlign(vaBottom);
  c->SetHorizAlign(haRight);
  c->SetColspan(g->ColCount() - s);
  c->SetText(QStringLiteral("Vakri ") + TVersiotieto::VakriVersion());
  c = g->CreateCell(1, s, 0);
  c->SetHorizAlign(haRight);
  c->Font()->SetSize(9);
  c->SetText(FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn"), Now()));
  c->SetColspan(g->ColCount() - s);
}

// Row moves on by one, so calls sharing the same variable stack rows downwards. The cell is
// created before the row is looked up, since the row must exist by then.
TTulostusCell* TVakriCustomTuloste::LisaaRivi(int& Row, int Height, TTulostusGrid* Grid) {
  TTulostusGrid* g = Grid ? Grid : FMainGrid;
  if (g->ColCount() < 1) g->SetColCount(1);
  TTulostusCell* c = g->CreateCell(Row, 0, 0);
  TTulostusRow* r = g->FindRow(Row);
  r->SetAutoHeight(false);
  r->SetHeight(Height);
  ++Row;
  return c;
}

// Value is a percentage already, not a share: 12.5 is written as it is, with two decimals and no
// scaling by 100.
TTulostusCell* TVakriCustomTuloste::ProsenttiSolu(int Row, int Column, double Value) {
  if (FMainGrid->ColCount() < Column + 1) FMainGrid->SetColCount(Column + 1);
  TTulostusCell* c = FMainGrid->CreateCell(Row, Column, 0);
  c->SetText(FloatToStrF(Value, ffFixed, 7, 2) + QStringLiteral("%"));
  c->SetHorizAlign(haRight);
  c->Font()->SetSize(FMainGrid->DefaultFont()->Size() - 1);
  c->Font()->SetColor(ColorToRGB(clGrayText));
  return c;
}

// Uses the font the printer has at the moment. Scaling is rounded in pixels before the conversion:
// a height of 41 with factor 1.5 is 61.5, converted as 62.
int TVakriCustomTuloste::TekstinKorkeusMm(double Factor) {
  TVirtualPrinter* vp = VPrinter();
  if (!vp) return 0;
  return vp->ConvertPrtPix2mm(static_cast<int>(std::lround(vp->TextHeight() * Factor)));
}

void TVakriCustomTuloste::RajoitaSarakeLeveys(TTulostusCell* Cell, int Limit) {
  TVirtualPrinter* vp = VPrinter();
  if (!Cell || !vp) return;
  // Chosen before the early returns, so the printer is left with the cell's font even when nothing
  // is measured.
  vp->UseFont(Cell->Font(), Cell->Font()->Size());
  TTulostusCol* col = Cell->Col();
  // Reports limit every cell of a column: once the column is held at the
  // limit, or for an empty text, measuring could change nothing.
  if (!col->AutoWidth() && col->Width() == Limit) return;
  if (Cell->Text().isEmpty() && Limit >= 0) return;
  const int leveys = vp->ConvertPrtPix2mm(vp->TextWidth(Cell->Text()));
  // A text exactly at the limit fits. The column then stays as it was, and a longer text in a
  // later cell can still fix its width.
  if (leveys <= Limit) return;
  col->SetWidth(Limit);
  col->SetAutoWidth(false);
}

void TVakriCustomTuloste::TyhjennaTyhjaSivu() {
  if (!FTaulu || !FTaulu->MainGrid() || FTaulu->MainGrid()->RowCount() > 0) return;
  // Only this page's grids go: the earlier pages, already handed to the
  // output, still point at theirs. The table forgets the freed ones, or the
  // next output step would size its page from them.
  FTaulu->FreeSivunGrids();
  // It pointed to one of the freed grids; LuoPaaGrid has to run again before rows are added to the
  // main grid.
  FMainGrid = nullptr;
}
