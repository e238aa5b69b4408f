/*
 * Keeps a printout definition's grids in three lists: body grids in one, headers and footers in
 * two slot lists where a null slot falls back to an earlier one. New grids come from CreateGrid,
 * which scales, parents and wires them; header and footer grids then get their slot from
 * CreateHeader. Deletion runs through Vapauta, which takes the grid out of the lists before
 * freeing it. Paper sizes are the measuring printer's page converted to screen pixels, and the
 * last size applied is remembered so that AdjustPaperSize can shift the grids by the difference.
 */
#include "registry/reporteditor/tulfile.h"

#include <algorithm>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/reporteditor/TulEditGrid.h"

namespace tulfile {

namespace {

int Naytto() {
  const int p = ScreenPixels();
  return p > 0 ? p : 96;
}

// Falls back to the screen resolution, which makes the paper conversion factor 1 and keeps the
// divisor above zero.
int TulostimenResoluutio() {
  const int r = MittaavaTulostin()->PaperResolution();
  return r > 0 ? r : Naytto();
}

template <class T>
bool Sisaltaa(const std::vector<T*>& Lista, const TTulEditGrid* Grid) {
  return std::find(Lista.begin(), Lista.end(), Grid) != Lista.end();
}

// Walks back from Idx, capped at the last slot, to the nearest filled one. With slots {A, null,
// C}, index 1 gives A and index 7 gives C; null comes back only when no slot at or before Idx is
// filled.
THeaderGrid* Lahin(const std::vector<THeaderGrid*>& Paikat, int Idx) {
  if (Paikat.empty() || Idx < 0) return nullptr;
  for (int i = std::min(Idx, static_cast<int>(Paikat.size()) - 1); i >= 0; --i)
    if (Paikat[static_cast<size_t>(i)]) return Paikat[static_cast<size_t>(i)];
  return nullptr;
}

// An index outside the list counts as empty too, so a page beyond the last slot is reported as
// cloned.
bool Tyhja(const std::vector<THeaderGrid*>& Paikat, int Idx) {
  return Idx < 0 || Idx >= static_cast<int>(Paikat.size()) || !Paikat[static_cast<size_t>(Idx)];
}

}  // namespace

TTulosteFile::TTulosteFile()
    : FTulosteKortti(std::make_unique<TRekKortti>()),
      FKetjuTulosteet(std::make_unique<TLinkMulti>()),
      FTulTypeMulti(std::make_unique<TCustomMulti>()) {}

TTulosteFile::~TTulosteFile() {
  // The window that listened is going too: no events from here on.
  OnGridCountChange = nullptr;
  OnGridChange = nullptr;
  VapautaGridit();
}

// Changes FGrids, so a caller must not be iterating that list while it calls this.
void TTulosteFile::Vapauta(TTulEditGrid* Grid) {
  if (!Grid) return;
  // Out of the lists first, so that the grid's farewell finds nothing.
  GridVapautettu(Grid);
  Grid->SetTulFile(nullptr);
  delete Grid;
}

// Gathers each grid once, since one held by two slots would otherwise be deleted twice. The loop
// at the end runs over the local copy because Vapauta edits the member lists.
void TTulosteFile::VapautaGridit() {
  std::vector<TTulEditGrid*> kaikki(FGrids.begin(), FGrids.end());
  for (THeaderGrid* h : FHeaders)
    if (h && !Sisaltaa(kaikki, h)) kaikki.push_back(h);
  for (THeaderGrid* f : FFooters)
    if (f && !Sisaltaa(kaikki, f)) kaikki.push_back(f);
  FGrids.clear();
  FHeaders.clear();
  FFooters.clear();
  FLastGrid = nullptr;
  FLastCell = nullptr;
  for (TTulEditGrid* g : kaikki) Vapauta(g);
}

// Body grids are erased, but header and footer slots are only nulled: erasing a slot would shift
// the later ones to other indexes.
void TTulosteFile::GridVapautettu(const TTulEditGrid* Grid) {
  FGrids.erase(std::remove(FGrids.begin(), FGrids.end(), Grid), FGrids.end());
  for (THeaderGrid*& h : FHeaders)
    if (h == Grid) h = nullptr;
  for (THeaderGrid*& f : FFooters)
    if (f == Grid) f = nullptr;
  if (FLastGrid == Grid) {
    FLastGrid = nullptr;
    FLastCell = nullptr;
  }
}

// The count event fires when the grids are gone but before the settings below are reset, so a
// listener still reads their old values.
void TTulosteFile::Clear() {
  VapautaGridit();
  if (OnGridCountChange) OnGridCountChange(this);
  FThumbXCount = 1;
  FThumbYCount = 1;
  FThumbScale = false;
  FOikeusKaikkiKoulut = false;
  FOikeusVainRyhma = 0;
  FEiRyhmaaTulArk = false;
  TyhjennaEsiHaku();
  FKetjuTulosteet->Clear();
  FTulIdx = -1;
  FTulTypeMulti->Clear();
  FTulEhto.clear();
  FPaperSize = 0;
  FSalliAllekirjoitus = false;
  FSalliSuomiFiViesti = false;
}

// GridRect is in unscaled units and is scaled here. The grid starts hidden, and its cell count
// handler is attached only after font and bounds are set.
TTulEditGrid* TTulosteFile::CreateGrid(TGridTyyppi Tyyppi, const TRect& GridRect) {
  const int vasen = ScaleByDpi(GridRect.Left, 0);
  const int yla = ScaleByDpi(GridRect.Top, 0);
  const int oikea = ScaleByDpi(GridRect.Right, 0);
  const int ala = ScaleByDpi(GridRect.Bottom, 0);
  TTulEditGrid* grid = nullptr;
  switch (Tyyppi) {
    case HeaderTaulu: grid = new THeaderGrid(); break;
    case FooterTaulu: grid = new TFooterGrid(); break;
    case SuorTaulu: grid = new TTulSuoritusGrid(); break;
    case PkTaulu: grid = new TTulPkGrid(); break;
    case PoloTaulu: grid = new TTulPoissaoloGrid(); break;
    case OpsKurssiTaulu: grid = new TTulOpsiKurssiGrid(); break;
    case NormTaulu: grid = new TTulEditGrid(); break;
  }
  // Header and footer grids stay out of FGrids; whoever asks for one must store it in a slot, as
  // CreateHeader does.
  if (Tyyppi != HeaderTaulu && Tyyppi != FooterTaulu) FGrids.push_back(grid);
  grid->SetVisible(false);
  if (FPohja) {
    grid->SetParent(FPohja);
    grid->SetEnabled(FPohja->Enabled());
  }
  grid->Font()->SetName(QStringLiteral("Arial"));
  grid->Font()->SetSize(10);
  // A rectangle with no or negative extent still gives a grid of 10 by 10 pixels.
  grid->SetBounds(vasen, yla, std::max(10, oikea - vasen), std::max(10, ala - yla));
  grid->SetTulFile(this);
  grid->OnCellCountChanged = [this, grid](TObject*) {
    if (OnGridChange) OnGridChange(this, grid);
  };
  if (OnGridSetEvents) OnGridSetEvents(this, grid);
  if (OnGridCountChange) OnGridCountChange(this);
  return grid;
}

THeaderGrid* TTulosteFile::CreateHeader(int Idx, TGridTyyppi Tyyppi, const TRect& Rect) {
  if (Idx < 0) return nullptr;
  const bool otsake = Tyyppi == HeaderTaulu;
  std::vector<THeaderGrid*>& paikat = otsake ? FHeaders : FFooters;
  // Skipped slots are filled with null: index 2 on an empty list makes three slots, the first two
  // falling back.
  if (static_cast<int>(paikat.size()) <= Idx) paikat.resize(static_cast<size_t>(Idx) + 1, nullptr);
  auto* grid = static_cast<THeaderGrid*>(CreateGrid(otsake ? HeaderTaulu : FooterTaulu, Rect));
  THeaderGrid* vanha = paikat[static_cast<size_t>(Idx)];
  paikat[static_cast<size_t>(Idx)] = grid;
  // A grid no slot holds any more would be lost.
  if (vanha && !Sisaltaa(FHeaders, vanha) && !Sisaltaa(FFooters, vanha)) Vapauta(vanha);
  return grid;
}

void TTulosteFile::CreateHeaders() {
  const int korkeus = CountPaperHeight();
  const int leveys = CountPaperWidth();
  for (THeaderGrid* g : std::vector<THeaderGrid*>(FHeaders)) RemoveHeader(g);
  for (THeaderGrid* g : std::vector<THeaderGrid*>(FFooters)) RemoveHeader(g);
  FHeaders.assign(3, nullptr);
  FFooters.assign(3, nullptr);
  // CreateGrid scales its rectangle, so the pixel sizes are unscaled first; otherwise the scaling
  // would be applied twice.
  const int w = UnscaleByDpi(leveys, 0);
  const int h = UnscaleByDpi(korkeus, 0);
  for (int i = 0; i < 3; ++i) {
    THeaderGrid* g = CreateHeader(i, HeaderTaulu, TRect(0, 0, w, 80));
    g->SetInUse(true);
    if (i == 0 && FEditori) g->Show();
  }
  for (int i = 0; i < 3; ++i) {
    THeaderGrid* g = CreateHeader(i, FooterTaulu, TRect(0, h - 80, w, h));
    g->SetInUse(true);
    if (i == 0 && FEditori) g->Show();
  }
  // Remembered as the size the grids now fit, so AdjustPaperSize finds no difference until the
  // paper changes.
  FPaperWidth = leveys;
  FPaperHeight = korkeus;
}

THeaderGrid* TTulosteFile::GetHeader(int Idx) const { return Lahin(FHeaders, Idx); }
THeaderGrid* TTulosteFile::GetFooter(int Idx) const { return Lahin(FFooters, Idx); }
bool TTulosteFile::ClonedHeader(int Idx) const { return Tyhja(FHeaders, Idx); }
bool TTulosteFile::ClonedFooter(int Idx) const { return Tyhja(FFooters, Idx); }

// Accepts body grids only; a header or footer is ignored here and goes through RemoveHeader, which
// sends no count event.
void TTulosteFile::RemoveGrid(TTulEditGrid* Grid) {
  if (!Grid || !Sisaltaa(FGrids, Grid)) return;
  Vapauta(Grid);
  if (OnGridCountChange) OnGridCountChange(this);
}

void TTulosteFile::RemoveHeader(THeaderGrid* Grid) {
  if (!Grid || (!Sisaltaa(FHeaders, Grid) && !Sisaltaa(FFooters, Grid))) return;
  Vapauta(Grid);
}

TTulEditGrid* TTulosteFile::SuoritusGrid() const {
  for (TTulEditGrid* g : FGrids)
    if (dynamic_cast<TTulSuoritusGrid*>(g)) return g;
  return nullptr;
}

TTulEditGrid* TTulosteFile::PkGrid() const {
  for (TTulEditGrid* g : FGrids)
    if (dynamic_cast<TTulPkGrid*>(g)) return g;
  return nullptr;
}

TTulEditGrid* TTulosteFile::PoissaoloGrid() const {
  for (TTulEditGrid* g : FGrids)
    if (dynamic_cast<TTulPoissaoloGrid*>(g)) return g;
  return nullptr;
}

TTulEditGrid* TTulosteFile::OpsiKurssiGrid() const {
  for (TTulEditGrid* g : FGrids)
    if (dynamic_cast<TTulOpsiKurssiGrid*>(g)) return g;
  return nullptr;
}

bool TTulosteFile::LuetteloTuloste() const {
  return std::any_of(FGrids.begin(), FGrids.end(), [](TTulEditGrid* g) { return g->Luettelo(); });
}

bool TTulosteFile::HiddenCells() const {
  for (THeaderGrid* h : FHeaders)
    if (h && h->HiddenCells()) return true;
  for (TTulEditGrid* g : FGrids)
    if (g->HiddenCells()) return true;
  for (THeaderGrid* f : FFooters)
    if (f && f->HiddenCells()) return true;
  return false;
}

// Printer dots to screen pixels, rounded down: 2480 dots at 300 dpi on a 96 dpi screen give 793.
// The product is taken in 64 bits so that it cannot overflow an int.
int TTulosteFile::CountPaperWidth() const {
  return static_cast<int>(static_cast<int64_t>(MittaavaTulostin()->PageWidth()) * Naytto() / TulostimenResoluutio());
}

int TTulosteFile::CountPaperHeight() const {
  return static_cast<int>(static_cast<int64_t>(MittaavaTulostin()->PageHeight()) * Naytto() / TulostimenResoluutio());
}

// Both sizes are returned even when nothing changed and no grid is touched.
void TTulosteFile::AdjustPaperSize(int& NewWidth, int& NewHeight) {
  NewWidth = CountPaperWidth();
  NewHeight = CountPaperHeight();
  const int dw = NewWidth - FPaperWidth;
  const int dh = NewHeight - FPaperHeight;
  if (dw == 0 && dh == 0) return;
  // Starts beyond the new page bottom, so without footers an ordinary header keeps its height.
  // Footers must be moved first, because the headers are compared with the topmost one.
  int pieninAlaYla = NewHeight + FPaperHeight;
  for (THeaderGrid* f : FFooters) {
    if (!f) continue;
    const int yla = std::max(0, f->Top() + dh);
    f->SetBounds(f->Left(), yla, f->Width() + dw, f->Height());
    pieninAlaYla = std::min(pieninAlaYla, yla);
    f->ResetCellPrint();
  }
  for (THeaderGrid* h : FHeaders) {
    if (!h) continue;
    // Only a header reaching within 10 pixels of the topmost footer follows the paper. With dh
    // -122 and that footer now at 920, a height of 915 becomes 793, while 80 stays 80.
    const int korkeus = h->Height() > pieninAlaYla - 10 ? h->Height() + dh : h->Height();
    h->SetBounds(h->Left(), h->Top(), h->Width() + dw, korkeus);
    h->ResetCellPrint();
  }
  for (TTulEditGrid* g : FGrids) {
    int yla = g->Top(), korkeus = g->Height();
    const int uusiKorkeus = korkeus + dh;
    if (uusiKorkeus > 10) {
      // On growing paper each grid grows by dh but ends 10 pixels above the page bottom if it
      // would reach it: height 1000 to 1200, top 900 and height 150 give 290, not 350. On
      // shrinking paper only grids at least as tall as the new page are cut.
      if (korkeus >= NewHeight || dh > 0)
        korkeus = yla + uusiKorkeus >= NewHeight ? NewHeight - yla - 10 : uusiKorkeus;
    } else if (yla + dh > 0) {
      // Too low to lose dh from its height, the grid moves up instead, unless that would take its
      // top to zero or above the page.
      yla += dh;
    }
    int vasen = g->Left(), leveys = g->Width();
    const int uusiLeveys = leveys + dw;
    if (uusiLeveys > 10) {
      // The same rule across the page, decided independently of the height.
      if (leveys >= NewWidth || dw > 0) leveys = vasen + uusiLeveys >= NewWidth ? NewWidth - vasen - 10 : uusiLeveys;
    } else if (vasen + dw > 0) {
      vasen += dw;
    }
    g->SetBounds(vasen, yla, leveys, korkeus);
    g->ResetCellPrint();
  }
  // Stored last, since the differences above are taken against the old size; left unstored, the
  // next call would apply the same shift again.
  FPaperWidth = NewWidth;
  FPaperHeight = NewHeight;
  MittaavaTulostin()->Clear();
}

// Out-of-range counts are pulled to the nearest limit: 0 becomes 1 and 80 becomes 50.
void TTulosteFile::SetThumbYCount(int Value) { FThumbYCount = std::clamp(Value, 1, 50); }
void TTulosteFile::SetThumbXCount(int Value) { FThumbXCount = std::clamp(Value, 1, 50); }

QByteArray TTulosteFile::TulosteTyypit() const { return FTulTypeMulti->Data(); }

void TTulosteFile::SetTulosteTyypit(const QByteArray& Value) {
  if (Value.isEmpty())
    FTulTypeMulti->Clear();
  else
    FTulTypeMulti->SetData(Value);
}

}  // namespace tulfile
