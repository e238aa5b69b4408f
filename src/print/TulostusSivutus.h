// Pagination: cuts the header, footer and main grids of a printout into
// pages of a given size. A page holds one slice per grid placed on it; main
// grids flow from page to page (and through side-by-side page columns), a
// grid wider than the page gets horizontal continuation pages.
#pragma once

#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "print/TulostusGrid.h"

SELKAR_DECLARE_EXCEPTION(TSivutusVirhe, Exception)

// One grid's share of one page (or of one page column).
class TSivutusGrid : public TObject {
 public:
  TSivutusGrid() = default;
  ~TSivutusGrid() override;
  TSivutusGrid(const TSivutusGrid&) = delete;
  TSivutusGrid& operator=(const TSivutusGrid&) = delete;

  int AlkuSoluYOffset = 0;
  TTulostusCol* LoppuCol = nullptr;
  TTulostusGrid* Grid = nullptr;
  int Height = 0;
  int Left = 0;
  int Width = 0;
  int Top = 0;
  int ContentHeight = 0;
  int LoppuSoluPB = 0;
  TCustomTulostusCell* LastRow = nullptr;
  int AlkuRow = -1;
  int LoppuRow = 0;
  TSivutusGrid* NextGrid = nullptr;
  int SarakePlusX = 0;
  bool FreeTulGrid = false;

  bool Full() const { return ContentHeight > Height; }
  bool Empty() const;
};

// A second or later page column of a grid.
class TJatkoGrid : public TSivutusGrid {};

class TTulostusSivu : public TObject {
 public:
  TTulostusSivu();
  ~TTulostusSivu() override;
  TTulostusSivu(const TTulostusSivu&) = delete;
  TTulostusSivu& operator=(const TTulostusSivu&) = delete;

  TSafeTList* Grids() const { return FGrids.get(); }
  TSivutusGrid* GridItem(int i) const { return static_cast<TSivutusGrid*>(FGrids->Items(i)); }
  TSivutusGrid* HeaderGrid = nullptr;
  TSivutusGrid* FooterGrid = nullptr;
  TTulostusSivu* JatkoSivu = nullptr;  // owned
  int XOffset = 0;
  int SivuNro = 0;
  int JatkoIdx = 0;
  int KetjuIdx = 0;
  int TulostusTyoIdx = 0;
  int TunnistusIdx = 0;
  int SivuLkm = 0;
  bool SendEndDoc = false;
  const TSafeTList* KetjuSivut() const { return FKetjuSivut.get(); }

  int KetjuSivuNro() const;
  int KetjuSivuLkm() const;
  // The page's chain: the pages of the chain, last first (shared by all of
  // them), and this page's number in it.
  void AddKetjuSivut(std::shared_ptr<const TSafeTList> Sivut, int Nro);
  void LiftRelativeFooter();
  bool IsJatkoSivu() const { return FJatko; }

 protected:
  // Set by continuation pages: they share their first page's slices.
  bool FJatko = false;

 private:
  std::unique_ptr<TSafeTList> FGrids;
  std::shared_ptr<const TSafeTList> FKetjuSivut;
  int FKetjuSivuNro = 0;
};

// A horizontal continuation page; it shares the slices of its first page.
class TJatkoSivu : public TTulostusSivu {
 public:
  TJatkoSivu() { FJatko = true; }
};

// Page order: print job, chain, page number, continuation index.
int TulostusSivuOrder(void* item1, void* item2);
// Inserts a page after every page that does not come after it.
void InsertTulostusSivu(TSafeTList* list, TTulostusSivu* sivu);
// Frees the pages of a list and empties it. Only first pages are freed:
// each frees its continuation pages, which may stand anywhere in the list.
void VapautaTulostusSivut(TSafeTList* list);

class TTulostusSivuttaja : public TObject {
 public:
  TTulostusSivuttaja();
  ~TTulostusSivuttaja() override;
  TTulostusSivuttaja(const TTulostusSivuttaja&) = delete;
  TTulostusSivuttaja& operator=(const TTulostusSivuttaja&) = delete;

  TSafeTList* Footers() const { return FFooters.get(); }
  TSafeTList* Headers() const { return FHeaders.get(); }
  TSafeTList* Grids() const { return FGrids.get(); }
  int PageHeight = 0;
  int PageWidth = 0;
  TSafeTList* PageList() const { return FPageList; }
  // Stores the list (not owned) and gives it the page order.
  void SetPageList(TSafeTList* value);
  bool SivutaHoriz = false;
  int TulostusTyoIdx = 0;
  int KetjuIdx = 0;
  int TunnistusIdx = 0;
  bool StretchFiles = false;

  void Sivuta();

 private:
  TTulostusSivu* LuoTulostusSivu(TTulostusGrid* headerGrid, TTulostusGrid* footerGrid);
  void TaytaSivu(TTulostusSivu* sivu);
  static TTulostusGrid* HaeSivunGrid(const TSafeTList* list, TTulostusGridSivu kind);
  // Height -1 when the grid is used up.
  static void GetSivutusRows(TTulostusGrid* grid, int& alkuRow, int& loppuRow, int& height);
  void RewindSivutusKursorit();
  bool KaikkiSivutettu() const;
  TTulostusGrid* MainGridItem(int i) const { return static_cast<TTulostusGrid*>(FGrids->Items(i)); }

  std::unique_ptr<TSafeTList> FFooters;
  std::unique_ptr<TSafeTList> FHeaders;
  std::unique_ptr<TSafeTList> FGrids;
  TSafeTList* FPageList = nullptr;
};
