/*
 * Fills, hands out and frees the grids of one printout. CreateGrid lists a new grid, the setters
 * choose which one serves as header or footer, and cells are then written into the current header,
 * main or footer grid. ParseSrvGrid does the same from a server grid, in one pass that checks and
 * one that writes. Clear only moves listed grids to the free list and FreeTulostusGrids deletes
 * what it finds there, so they run in that order.
 */
#include "print/TulostusTaulu.h"

#include "Utils/Digests.h"
#include "platform/Exceptions.h"
#include "print/SrvGrid.h"
#include "print/tulparamutils.h"

TTulostusTaulu::TTulostusTaulu()
    : FFont(std::make_unique<TVirtualFont>()),
      FGrids(std::make_unique<TSafeTList>()),
      FFooters(std::make_unique<TSafeTList>()),
      FHeaders(std::make_unique<TSafeTList>()),
      FFreeList(std::make_unique<TSafeTList>()),
      FTekstiTulostusBuffer(std::make_unique<TSafeStringList>()) {
  FFont->SetName(QStringLiteral("Arial"));
  FFont->SetSize(10);
}

// During destruction the virtual UnohdaSivut resolves to this class's empty version, so a subclass
// that holds pages has to let them go in its own destructor.
TTulostusTaulu::~TTulostusTaulu() {
  Clear();
  FreeTulostusGrids();
}

// Init calls this last, so an override starts after the previous printout's grids are freed.
void TTulostusTaulu::CreateTulostaja() {}

void TTulostusTaulu::ShowForm() {
  if (!FUpdateMode && OnShowForm) OnShowForm(this);
}

void TTulostusTaulu::CloseForm() {}

TTulostusGrid* TTulostusTaulu::CreateGrid(TTulostusGridSivut pages) {
  auto* g = new TTulostusGrid();
  g->SetPages(pages);
  g->DefaultFont()->Assign(*FFont);
  // A grid with tgVirtual among its pages is neither listed nor given an owner, so Clear does not
  // park it and freeing it is left to the caller.
  if (!pages.Contains(tgVirtual)) {
    g->SetOwner(this);
    FGrids->Add(g);
  }
  return g;
}

void TTulostusTaulu::SetHeaderGrid(TTulostusGrid* value) {
  FHeaderGrid = value;
  if (!value) return;
  value->SetIsHeader(true);
  // Setting the same grid again adds no second entry, while a different grid joins the earlier
  // ones in the list. Null only unsets the current header.
  if (FHeaders->IndexOf(value) < 0) FHeaders->Add(value);
}

void TTulostusTaulu::SetFooterGrid(TTulostusGrid* value) {
  FFooterGrid = value;
  if (!value) return;
  value->SetIsFooter(true);
  if (FFooters->IndexOf(value) < 0) FFooters->Add(value);
}

TTulostusCell* TTulostusTaulu::AddSolu(int rivi, int sarake, const QString& teksti) {
  if (!FMainGrid) throw TTulostusVirhe(QStringLiteral("AddSolu - no main grid"));
  if (FMainGrid->ColCount() < sarake + 1) FMainGrid->SetColCount(sarake + 1);
  TTulostusCell* c = FMainGrid->CreateCell(rivi, sarake, 0);
  c->SetText(teksti);
  return c;
}

TTulostusCell* TTulostusTaulu::AddHeaderSolu(int rivi, int sarake, const QString& teksti) {
  if (!FHeaderGrid) throw TTulostusVirhe(QStringLiteral("AddHeaderSolu - no header grid"));
  TTulostusCell* c = FHeaderGrid->CreateCell(rivi, sarake, 0);
  c->SetText(teksti);
  return c;
}

TTulostusCell* TTulostusTaulu::AddFooterSolu(int rivi, int sarake, const QString& teksti) {
  if (!FFooterGrid) throw TTulostusVirhe(QStringLiteral("AddFooterSolu - no footer grid"));
  TTulostusCell* c = FFooterGrid->CreateCell(rivi, sarake, 0);
  c->SetText(teksti);
  return c;
}

void TTulostusTaulu::Clear() {
  for (int i = 0; i < FGrids->Count(); ++i) FFreeList->Add(FGrids->Items(i));
  FGrids->Clear();
  FHeaders->Clear();
  FFooters->Clear();
}

void TTulostusTaulu::FreeTulostusGrids() {
  if (FFreeList->Count() > 0) UnohdaSivut();
  for (int i = 0; i < FFreeList->Count(); ++i) {
    auto* g = static_cast<TTulostusGrid*>(FFreeList->Items(i));
    g->SetFreeImages(false);
    delete g;
  }
  FFreeList->Clear();
}

void TTulostusTaulu::FreeSivunGrids() {
  // The pages collected so far still point at the deferred grids: only
  // this page's own grids go.
  for (int i = 0; i < FGrids->Count(); ++i) {
    auto* g = GridItem(i);
    g->SetFreeImages(false);
    delete g;
  }
  FGrids->Clear();
  FHeaders->Clear();
  FFooters->Clear();
  // These may point at grids deleted just above; once they are null, adding a cell raises
  // TTulostusVirhe until new grids are set.
  FHeaderGrid = nullptr;
  FMainGrid = nullptr;
  FFooterGrid = nullptr;
}

void TTulostusTaulu::Init() {
  FPrinted = false;
  Clear();
  FreeTulostusGrids();
  CreateTulostaja();
}

void TTulostusTaulu::Print() {
  FPrinted = true;
  if (OnPrint) OnPrint(this);
}

void TTulostusTaulu::SetUpdateMode(bool value) {
  if (FUpdateEnabled) FUpdateMode = value;
}

// Goes grid by grid and row by row, with a grid's own pictures after its cells: name "L" and cells
// "A" and "B" give "L#A#B". A cell with empty text still adds its "#".
QString TTulostusTaulu::TulosteToTextBuffer() const {
  QString s = FTulosteNimi;
  const QString sep = QStringLiteral("#");
  for (int g = 0; g < FGrids->Count(); ++g) {
    TTulostusGrid* grid = GridItem(g);
    for (int r = 0; r < grid->RowCount(); ++r)
      for (int c = 0; c < grid->ColCount(); ++c) {
        TTulostusCell* cell = grid->FindCell(r, c, 0);
        if (!cell) continue;
        s += sep + cell->Text();
        if (cell->Image()) s += sep + cell->Image()->ImageName;
      }
    for (int i = 0; i < grid->Images()->Count(); ++i) s += sep + grid->ImageItem(i)->ImageName;
  }
  return s;
}

void TTulostusTaulu::FormFeed() {
  if (!FMainGrid) throw EInvalidOperation(QStringLiteral("FormFeed: the printout has no main grid"));
  FMainGrid->RowItem(FMainGrid->RowCount() - 1)->SetForcePageBreak(true);
}

void TTulostusTaulu::SavePrintoutMD5Digest() {
  // An empty buffer leaves the earlier digest as it was. Otherwise each line is hashed with a line
  // end, the last one too: "a" and "b" give "a\r\nb\r\n".
  if (FTekstiTulostusBuffer->Count() < 1) return;
  QString text;
  for (int i = 0; i < FTekstiTulostusBuffer->Count(); ++i) text += FTekstiTulostusBuffer->Strings(i) + QStringLiteral("\r\n");
  FPrintoutMD5Digest = Md5HexOfText(text);
}

void TTulostusTaulu::ParseSrvGrid(TServerGrid* srvGrid, int headerRivi, bool onlyInit) {
  ++FKetjuIdx;
  FVainSivutus = false;
  if (onlyInit || !srvGrid) return;

  // The grid is outside input: every cell record and its parameters are
  // checked before the printout changes, so a bad packet leaves no part.
  std::unique_ptr<TTulParamItem> item(new TTulParamItem());
  TTulParamItem* p = item.get();
  QString teksti;
  QByteArray params;
  for (int r = 0; r < srvGrid->RowCount(); ++r)
    for (int c = 0; c < srvGrid->ColCount(); ++c) {
      if (!TryUnpackSolu(srvGrid->Get(r, c), teksti, params) || !TryParseTulParams(p, params))
        throw ESrvGridVirhe(QStringLiteral("Malformed cell in the server's printout: row %1, column %2").arg(r).arg(c));
      if (p->BorderBits < 0 || p->BorderBits > 255)
        throw ESrvGridVirhe(
            QStringLiteral("Border bits out of range in the server's printout: row %1, column %2").arg(r).arg(c));
    }

  // The next row to write in the header, main and footer grids. With headerRivi 1, source rows
  // header, main, blank, main, footer land in header row 1, main rows 0 and 1, and footer row 0.
  int h = headerRivi;
  int m = 0;
  int f = 0;
  for (int r = 0; r < srvGrid->RowCount(); ++r) {
    bool teiHeader = false;
    bool teiFooter = false;
    bool teiSolun = false;
    for (int c = 0; c < srvGrid->ColCount(); ++c) {
      TryUnpackSolu(srvGrid->Get(r, c), teksti, params);
      TryParseTulParams(p, params);
      TTulostusCell* cell = nullptr;
      if (p->Header) {
        // Main rows already written mean that a new part begins here. Resetting m keeps the other
        // header cells of this row from printing again. The last part is not printed by this
        // method.
        if (m > 0) {
          FVainSivutus = true;
          Print();
          Clear();
          // The call is virtual, so a subclass can set up fresh grids here; this version only
          // raises FKetjuIdx and clears FVainSivutus again, which was true just for the Print
          // above.
          ParseSrvGrid(srvGrid, headerRivi, true);
          h = headerRivi;
          m = 0;
          f = 0;
        }
        cell = AddHeaderSolu(h, c + 1, teksti);
        if (p->ListHeaderRow) {
          FLuettelo = true;
          FLuetteloHeaderRivi = h;
        }
        teiHeader = true;
      } else if (p->Footer) {
        cell = AddFooterSolu(f, c + 1, teksti);
        teiFooter = true;
      } else if (!teksti.isEmpty() || !params.isEmpty()) {
        cell = AddSolu(m, c + 1, teksti);
        teiSolun = true;
      }
      if (cell) {
        cell->SetSrvTulParams(p);
        if (p->BackColor) cell->SetBackColor(TulParamBackColor);
      }
    }
    // A source row advances one counter at most, header before footer before main, and a row that
    // made no cells advances none.
    if (teiHeader)
      ++h;
    else if (teiFooter)
      ++f;
    else if (teiSolun)
      ++m;
  }
}
