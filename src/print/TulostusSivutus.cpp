/*
 * Splits grids into printed pages and keeps those pages in a sorted list. Sivuta() builds a page
 * with LuoTulostusSivu(), which gives each grid a slice of the page, and TaytaSivu() then assigns
 * row groups to the slices. Progress lives in the grids, not the pages: the cursor marks the next
 * group, and Sivutettu the height already printed of a group that was split. A page is first tried
 * as the last one, and the cursors are rewound if rows remain. Pages too wide for the paper get
 * continuation pages that share the first page's slices.
 */
#include "print/TulostusSivutus.h"

#include <algorithm>
#include <vector>

// ---------------------------------------------------------------------------

TSivutusGrid::~TSivutusGrid() {
  if (FreeTulGrid) delete Grid;
}

bool TSivutusGrid::Empty() const {
  if (AlkuRow < 0 || !Grid) return true;
  if (Grid->RowCount() == 0 || Grid->ColCount() == 0) return true;
  // The item list holds the row entries too, so 3 items with 3 rows means there is not a single
  // cell.
  return Grid->Cells()->Count() <= Grid->Rows()->Count();
}

// ---------------------------------------------------------------------------

TTulostusSivu::TTulostusSivu() : FGrids(std::make_unique<TSafeTList>()) {}

TTulostusSivu::~TTulostusSivu() {
  FKetjuSivut.reset();
  // Continuation pages list the same slice objects as the first page, so only the first page may
  // delete them.
  if (!IsJatkoSivu())
    for (int i = 0; i < FGrids->Count(); ++i) delete GridItem(i);
  FGrids.reset();
  // Deleting a page deletes its continuation, which in turn deletes the next, so callers delete
  // first pages only.
  delete JatkoSivu;
}

int TTulostusSivu::KetjuSivuNro() const { return FKetjuSivut ? FKetjuSivuNro : SivuNro; }

int TTulostusSivu::KetjuSivuLkm() const { return FKetjuSivut ? FKetjuSivut->Count() : SivuLkm; }

void TTulostusSivu::AddKetjuSivut(std::shared_ptr<const TSafeTList> Sivut, int Nro) {
  FKetjuSivut = std::move(Sivut);
  FKetjuSivuNro = Nro;
}

void TTulostusSivu::LiftRelativeFooter() {
  TSivutusGrid* lift = nullptr;
  for (int i = 0; i < FGrids->Count(); ++i) {
    TSivutusGrid* g = GridItem(i);
    // The last matching slice wins; for a grid with page columns that is the last column.
    if (g->Grid && g->Grid->SpecialRules().Contains(LiftFooter)) lift = g;
  }
  if (!lift || !FooterGrid) return;
  // The footer's lower edge stays in place: with a slice height of 5000 and content of 3200, Top
  // falls by 1800 and Height grows by 1800.
  const int unused = lift->Height - lift->ContentHeight;
  FooterGrid->Top -= unused;
  FooterGrid->Height += unused;
}

// ---------------------------------------------------------------------------

int TulostusSivuOrder(void* item1, void* item2) {
  const auto* a = static_cast<const TTulostusSivu*>(item1);
  const auto* b = static_cast<const TTulostusSivu*>(item2);
  if (a->TulostusTyoIdx != b->TulostusTyoIdx) return a->TulostusTyoIdx < b->TulostusTyoIdx ? -1 : 1;
  if (a->KetjuIdx != b->KetjuIdx) return a->KetjuIdx < b->KetjuIdx ? -1 : 1;
  if (a->SivuNro != b->SivuNro) return a->SivuNro < b->SivuNro ? -1 : 1;
  if (a->JatkoIdx != b->JatkoIdx) return a->JatkoIdx < b->JatkoIdx ? -1 : 1;
  return 0;
}

void InsertTulostusSivu(TSafeTList* list, TTulostusSivu* sivu) {
  // Upper bound, so that equal keys keep their insertion order. Pages
  // mostly arrive in order: check the end first.
  int lo = 0;
  int hi = list->Count();
  if (hi > 0 && TulostusSivuOrder(sivu, list->Items(hi - 1)) >= 0) {
    list->Add(sivu);
    return;
  }
  // Inserting key 2 into 1, 2, 2, 3 moves lo to 3, after the equal keys and before 3.
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (TulostusSivuOrder(sivu, list->Items(mid)) >= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  list->Insert(lo, sivu);
}

void VapautaTulostusSivut(TSafeTList* list) {
  // First pages are collected before anything is deleted, because deleting one also frees its
  // continuation pages, which are in the same list and could then no longer be asked what they
  // are.
  std::vector<TTulostusSivu*> ensimmaiset;
  for (int i = 0; i < list->Count(); ++i) {
    auto* s = static_cast<TTulostusSivu*>(list->Items(i));
    if (!s->IsJatkoSivu()) ensimmaiset.push_back(s);
  }
  list->Clear();
  for (TTulostusSivu* s : ensimmaiset) delete s;
}

// ---------------------------------------------------------------------------

TTulostusSivuttaja::TTulostusSivuttaja()
    : FFooters(std::make_unique<TSafeTList>()),
      FHeaders(std::make_unique<TSafeTList>()),
      FGrids(std::make_unique<TSafeTList>()) {}

TTulostusSivuttaja::~TTulostusSivuttaja() = default;

void TTulostusSivuttaja::SetPageList(TSafeTList* value) {
  FPageList = value;
  if (FPageList) FPageList->SetOnSortCompare(TulostusSivuOrder);
}

TTulostusGrid* TTulostusSivuttaja::HaeSivunGrid(const TSafeTList* list, TTulostusGridSivu kind) {
  for (int i = 0; i < list->Count(); ++i) {
    auto* g = static_cast<TTulostusGrid*>(list->Items(i));
    // The first match wins, so a tgAll grid hides a more specific one placed after it.
    if (g->Pages().Contains(tgAll) || g->Pages().Contains(kind)) return g;
  }
  return nullptr;
}

// Reads the group of rows at the cursor that row spans tie together, and leaves the cursor on the
// row after the group. A height of -1 means the grid has no rows left. The cursor must stand on a
// row entry, not on a cell.
void TTulostusSivuttaja::GetSivutusRows(TTulostusGrid* grid, int& alkuRow, int& loppuRow, int& height) {
  TCustomTulostusCell* c = grid->KursoriCell();
  if (!c) {
    height = -1;
    return;
  }
  if (c->IsCell()) throw TSivutusVirhe(QStringLiteral("GetSivutusRows - not row"));
  auto* row = static_cast<TTulostusRow*>(c);
  alkuRow = row->Number();
  loppuRow = alkuRow;
  height = row->Height();
  for (grid->KursoriInc(); (c = grid->KursoriCell()) != nullptr; grid->KursoriInc()) {
    if (c->IsCell()) {
      const int span = static_cast<TTulostusCell*>(c)->Rowspan();
      // A cell in row 4 with a span of 3 extends the group to row 6, and a span found in rows 5 or
      // 6 can extend it further.
      if (span > 1) loppuRow = std::max(loppuRow, c->RowNumber() + span - 1);
      continue;
    }
    auto* next = static_cast<TTulostusRow*>(c);
    if (next->Number() > loppuRow) break;
    height += next->Height();
  }
}

bool TTulostusSivuttaja::KaikkiSivutettu() const {
  for (int i = 0; i < FGrids->Count(); ++i) {
    TTulostusGrid* g = MainGridItem(i);
    // Headers and footers are not asked, since they start over on each page.
    if (g->Kursori() < g->Cells()->Count()) return false;
  }
  return true;
}

void TTulostusSivuttaja::RewindSivutusKursorit() {
  for (int i = 0; i < FGrids->Count(); ++i) MainGridItem(i)->RewindSivutusKursori();
}

TTulostusSivu* TTulostusSivuttaja::LuoTulostusSivu(TTulostusGrid* headerGrid, TTulostusGrid* footerGrid) {
  auto* sivu = new TTulostusSivu();
  sivu->TulostusTyoIdx = TulostusTyoIdx;
  sivu->TunnistusIdx = TunnistusIdx;
  sivu->KetjuIdx = KetjuIdx;
  // r collects the right edge of the widest content; it decides below on stretching and on
  // continuation pages.
  int r = headerGrid ? std::max(0, headerGrid->Width()) : 0;
  if (headerGrid) {
    auto* s = new TSivutusGrid();
    s->Grid = headerGrid;
    s->Width = headerGrid->Width();
    s->Height = headerGrid->Height();
    sivu->HeaderGrid = s;
    sivu->Grids()->Add(s);
  }
  if (footerGrid) {
    auto* s = new TSivutusGrid();
    s->Grid = footerGrid;
    s->Top = std::max(0, PageHeight - footerGrid->Height());
    s->Width = footerGrid->Width();
    s->Height = footerGrid->Height();
    r = std::max(r, s->Width);
    sivu->FooterGrid = s;
    sivu->Grids()->Add(s);
  }
  for (int i = 0; i < FGrids->Count(); ++i) {
    TTulostusGrid* g = MainGridItem(i);
    auto* s = new TSivutusGrid();
    s->Grid = g;
    s->Left = g->Left();
    s->Width = g->Width();
    s->Top = g->Top();
    s->Height = g->Height();
    r = std::max(r, s->Left + s->Width);
    if (sivu->HeaderGrid && g->SpecialRules().Contains(RelativeFromHeader)) {
      // The bottom edge is kept while the top moves: with Top 2000, Height 5000, a header of 2500
      // and a margin of 200, the slice runs from 2700 to 7000 and is 4300 high.
      const int bottom = s->Top + s->Height;
      s->Top = sivu->HeaderGrid->Height + g->MarginFromHeader();
      s->Height = bottom - s->Top;
    }
    if (sivu->FooterGrid) {
      const int gap = g->SpecialRules().Contains(RelativeFromFooter) ? g->MarginFromFooter() : 100;
      if (s->Top + s->Height > sivu->FooterGrid->Top - gap) s->Height = sivu->FooterGrid->Top - s->Top - gap;
    }
    // The adjustments to header and footer can leave little height or even a negative one; the
    // floor gives the slice room for some content.
    s->Height = std::max(s->Height, 1000);
    sivu->Grids()->Add(s);
    TSivutusGrid* prev = s;
    for (int k = 2; k <= g->PageColumns(); ++k) {
      auto* j = new TJatkoGrid();
      j->Grid = g;
      j->Left = prev->Left + prev->Width;
      j->Top = prev->Top;
      j->Width = prev->Width;
      j->Height = prev->Height;
      // The third column of a grid 3000 wide is shifted by 6000.
      j->SarakePlusX = (k - 1) * prev->Width;
      prev->NextGrid = j;
      sivu->Grids()->Add(j);
      prev = j;
    }
  }
  if (StretchFiles && r > PageWidth) {
    PageWidth = r + 300;
    for (TSivutusGrid* s : {sivu->HeaderGrid, sivu->FooterGrid})
      if (s && s->Width < PageWidth) s->Width = PageWidth;
  }
  // The loop below advances by PageWidth - 300, so that step must be positive or it would not end.
  if (SivutaHoriz && PageWidth - 300 > 0) {
    TTulostusSivu* last = sivu;
    int xOffset = 0;
    // Neighbouring pages overlap by 300. With PageWidth 10000 and r 25000, continuation pages
    // start at 9700 and 19400, and the loop stops with r at 5600.
    while (r > PageWidth + 100) {
      auto* jatko = new TJatkoSivu();
      jatko->JatkoIdx = last->JatkoIdx + 1;
      jatko->TulostusTyoIdx = TulostusTyoIdx;
      jatko->TunnistusIdx = TunnistusIdx;
      jatko->KetjuIdx = KetjuIdx;
      for (int i = 0; i < sivu->Grids()->Count(); ++i) jatko->Grids()->Add(sivu->Grids()->Items(i));
      jatko->HeaderGrid = sivu->HeaderGrid;
      jatko->FooterGrid = sivu->FooterGrid;
      xOffset += PageWidth - 300;
      jatko->XOffset = xOffset;
      r -= PageWidth - 300;
      last->JatkoSivu = jatko;
      last = jatko;
    }
  }
  return sivu;
}

void TTulostusSivuttaja::TaytaSivu(TTulostusSivu* sivu) {
  for (int i = 0; i < sivu->Grids()->Count(); ++i) {
    TSivutusGrid* s = sivu->GridItem(i);
    // Slices for further page columns are filled through NextGrid of the first slice, not on their
    // own.
    if (dynamic_cast<TJatkoGrid*>(s)) continue;
    while (s->NextGrid && s->Full()) s = s->NextGrid;
    TTulostusGrid* g = s->Grid;
    if (s == sivu->HeaderGrid || s == sivu->FooterGrid) {
      g->SetKursori(0);
      g->SetSivutettu(0);
    }
    // Sivuta() may discard this page and rewind to the cursor saved here.
    g->SaveSivutusKursori();
    int suggestKursori = -1;
    int suggestLoppuRow = 0;
    bool firstGroup = true;
    bool gridDone = false;
    while (!s->Full() && !gridDone) {
      // GetSivutusRows() moves the cursor past the group, so its start is kept for putting the
      // group back.
      const int p = g->Kursori();
      int a = 0;
      int b = 0;
      int h = 0;
      GetSivutusRows(g, a, b, h);
      if (h < 0) break;
      bool forced = false;
      // Page breaks are ignored for the first group on the page; a forced break there would push
      // the same row on from page to page without end.
      if (!firstGroup) {
        for (int r = a; r <= b && r < g->RowCount(); ++r) {
          TTulostusRow* row = g->RowItem(r);
          if (row->SuggestPageBreak()) {
            // Remembers where the page could end well: the cursor at this group and the last row
            // placed before it.
            suggestKursori = p;
            suggestLoppuRow = s->LoppuRow;
          }
          if (row->ForcePageBreak() && s->AlkuRow >= 0) {
            forced = true;
            suggestKursori = -1;
          }
        }
      }
      firstGroup = false;
      // Places the group on slice s, moving on to the next page column
      // while the group does not end.
      for (;;) {
        const bool wasEmpty = s->AlkuRow < 0;
        if (wasEmpty) s->AlkuRow = a;
        // Only the part not yet printed needs room: a group 9000 high with 4000 already printed
        // needs 5000.
        const int rest = h - g->Sivutettu();
        if (!forced && s->ContentHeight + rest <= s->Height) {
          s->LoppuRow = b;
          s->ContentHeight += rest;
          if (g->Sivutettu() > 0) {
            s->AlkuSoluYOffset = g->Sivutettu();
            g->SetSivutettu(0);
          }
          break;
        }
        // A big group is split rather than moved, so that it leaves no
        // large gap at the foot of the page. A slice lower than a third of
        // the page is a window on it (a short list area): a row that fits
        // it whole moves whole, or a sliver of it would print here and the
        // whole row again on the next page.
        const bool ikkuna = s->Height < PageHeight / 3;
        // A group that does not fit an empty slice has to be split, or paging would not advance.
        // With a page height of 27000, a row of 5000 is split in a slice of 12000, but a row of
        // 4000 moves whole from a slice of 6000.
        if (wasEmpty || (!forced && h > s->Height / 3 && !(ikkuna && h <= s->Height))) {
          s->LoppuRow = b;
          int space = s->Height - s->ContentHeight;
          int diff = 0;
          if (a == b && a < g->RowCount()) {
            const int l = g->RowItem(a)->YksiRiviHeight();
            if (l > 0) {
              // Cuts between text lines: with space 1000, a margin of 40 and lines of 300, three
              // lines fit, cut is 940 and diff 60.
              const int cut = ((space - g->VertMargin()) / l) * l + g->VertMargin();
              // A cut to nothing would never end.
              if (cut > 0 && cut < space) {
                diff = space - cut;
                space = cut;
              }
            }
          }
          if (g->Sivutettu() > 0) s->AlkuSoluYOffset = g->Sivutettu();
          g->SetSivutettu(g->Sivutettu() + space);
          if (g->Sivutettu() >= h) g->SetSivutettu(0);
          // A content height one above the slice height marks the slice as full.
          s->ContentHeight = s->Height + 1;
          if (s->NextGrid) {
            s = s->NextGrid;
            continue;
          }
          // The next page starts at the same group and uses Sivutettu to continue inside it. The
          // slice loses diff so that it does not show part of a text line.
          g->SetKursori(p);
          s->Height -= diff;
          s->ContentHeight = s->Height + 1;
          gridDone = true;
          break;
        }
        s->ContentHeight = s->Height + 1;
        if (s->NextGrid) {
          s = s->NextGrid;
          // Moving to the next page column already satisfies the forced break.
          forced = false;
          continue;
        }
        // Falls back to the last suggested break: if it was at row 7 and row 10 does not fit, this
        // page ends at row 6 and rows 7 to 9 move to the next page too.
        if (suggestKursori >= 0) {
          g->SetKursori(suggestKursori);
          s->LoppuRow = suggestLoppuRow;
        } else {
          g->SetKursori(p);
        }
        gridDone = true;
        break;
      }
    }
  }
}

void TTulostusSivuttaja::Sivuta() {
  if (!FPageList) throw TSivutusVirhe(QStringLiteral("PageList missing!"));
  std::vector<TTulostusSivu*> local;
  try {
    int i = 0;
    bool lastPage = false;
    bool rowsLeft = true;
    do {
      // The trial uses the last page's footer, because whether the remaining rows fit depends on
      // the room it leaves.
      TTulostusSivu* sivu =
          LuoTulostusSivu(HaeSivunGrid(FHeaders.get(), i == 0 ? tgFirstPage : tgLastPage),
                          HaeSivunGrid(FFooters.get(), tgLastPage));
      try {
        TaytaSivu(sivu);
      } catch (...) {
        // The page is not in local yet, so the outer handler would not free it.
        delete sivu;
        throw;
      }
      lastPage = KaikkiSivutettu();
      if (lastPage) {
        sivu->LiftRelativeFooter();
      } else {
        // The trial moved the cursors; without the rewind its rows would be missing from the page
        // built next.
        RewindSivutusKursorit();
        delete sivu;
        sivu = LuoTulostusSivu(HaeSivunGrid(FHeaders.get(), i == 0 ? tgFirstPage : tgMiddlePage),
                               HaeSivunGrid(FFooters.get(), i == 0 ? tgFirstPage : tgMiddlePage));
        try {
          TaytaSivu(sivu);
        } catch (...) {
          delete sivu;
          throw;
        }
      }
      ++i;
      if (sivu->Grids()->Count() == 0) {
        delete sivu;
      } else {
        // Continuation pages share the page number and differ by JatkoIdx, which sorts them right
        // after their first page.
        for (TTulostusSivu* s = sivu; s; s = s->JatkoSivu) s->SivuNro = i;
        local.push_back(sivu);
      }
      // The rows may run out on a page laid out as first or middle, since its footer can be lower
      // than the last page's. The loop then goes round once more to produce a page with the last
      // page's header and footer.
      rowsLeft = !KaikkiSivutettu();
    } while (rowsLeft || !lastPage);
    // The page count is known only now, and adding pages this late leaves the list untouched if
    // filling a page throws.
    for (TTulostusSivu* s : local) {
      for (TTulostusSivu* j = s; j; j = j->JatkoSivu) {
        j->SivuLkm = i;
        InsertTulostusSivu(FPageList, j);
      }
    }
  } catch (...) {
    for (TTulostusSivu* s : local) delete s;
    throw;
  }
}
