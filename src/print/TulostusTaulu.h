// One printout: its header, main and footer grids, default font, output
// target and options. Grids are freed late: Clear parks them on a free list
// so that pages already cut from them stay drawable until Init or the end.
#pragma once

#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "print/TulostusGrid.h"
#include "print/VirtualFont.h"

class TServerGrid;
class TVirtualPrinter;

// Only stored by this class, which does not act on it; a printout starts with Hylkaa.
enum TTulostusKohde {
  Hylkaa, Esikatselu, TulArkisto, Kirjoitin, TxtTiedosto, HtmlTiedosto, HtmlKansio, PdfTiedosto,
  Leikekirja, HtmlSelain, TxtSelain, PdfSelain, RawData, SMTPPdf, SuomiFiPdf
};

enum TTulostusSkaalaus { EiSkaalausta, SkaalaaLeveys, SkaalaaKorkeus, SkaalaaKaikki };

// Owns the grids listed in FGrids or parked in FFreeList. The current header, main and footer
// pointers and the FHeaders and FFooters lists only refer to grids, so clearing them frees
// nothing.
class TTulostusTaulu : public TPersistent {
 public:
  TTulostusTaulu();
  ~TTulostusTaulu() override;
  // Grids are held as raw pointers and deleted by this object, so a copy would delete the same
  // grids a second time.
  TTulostusTaulu(const TTulostusTaulu&) = delete;
  TTulostusTaulu& operator=(const TTulostusTaulu&) = delete;

  // --- virtual operations
  virtual void CreateTulostaja();
  // Raises OnShowForm, except in update mode, when it does nothing.
  virtual void ShowForm();
  virtual void CloseForm();
  // Fills the printout from a server grid; a header block after main rows
  // first prints the part so far. A malformed cell record raises before
  // anything changes.
  virtual void ParseSrvGrid(TServerGrid* srvGrid, int headerRivi, bool onlyInit);

  // --- grids
  TTulostusGrid* CreateGrid(TTulostusGridSivut pages);
  // Assigned to a grid's default font when CreateGrid makes it, so set it up before creating
  // grids. It starts as Arial, size 10.
  TVirtualFont* Font() const { return FFont.get(); }
  TSafeTList* Grids() const { return FGrids.get(); }
  TSafeTList* Headers() const { return FHeaders.get(); }
  TSafeTList* Footers() const { return FFooters.get(); }
  // The list holds untyped pointers and the cast is unchecked, so only TTulostusGrid objects may
  // be put into it.
  TTulostusGrid* GridItem(int i) const { return static_cast<TTulostusGrid*>(FGrids->Items(i)); }
  TTulostusGrid* HeaderItem(int i) const { return static_cast<TTulostusGrid*>(FHeaders->Items(i)); }
  TTulostusGrid* FooterItem(int i) const { return static_cast<TTulostusGrid*>(FFooters->Items(i)); }
  TTulostusGrid* HeaderGrid() const { return FHeaderGrid; }
  void SetHeaderGrid(TTulostusGrid* value);
  TTulostusGrid* MainGrid() const { return FMainGrid; }
  // Sets the pointer alone: unlike the header and footer setters, it neither marks the grid nor
  // adds it to a list.
  void SetMainGrid(TTulostusGrid* value) { FMainGrid = value; }
  TTulostusGrid* FooterGrid() const { return FFooterGrid; }
  void SetFooterGrid(TTulostusGrid* value);

  // Columns count from 0 and the main grid is widened to fit: sarake 3 in a grid of 2 columns
  // makes it 4. Raises TTulostusVirhe when there is no main grid.
  TTulostusCell* AddSolu(int rivi, int sarake, const QString& teksti);
  // Unlike AddSolu, this and AddFooterSolu do not set the column count themselves before creating
  // the cell.
  TTulostusCell* AddHeaderSolu(int rivi, int sarake, const QString& teksti);
  TTulostusCell* AddFooterSolu(int rivi, int sarake, const QString& teksti);

  void Clear();
  void FreeTulostusGrids();
  // Frees the grids of the page being built (not the deferred ones of the
  // pages already output) and forgets them.
  void FreeSivunGrids();
  // Pages cut from the grids about to be freed are let go first.
  virtual void UnohdaSivut() {}
  void Init();
  // Printed turns true before OnPrint is raised, so the handler already sees it, and it stays true
  // until Init.
  void Print();
  // Looks only at listed grids: after Clear it is true even while parked grids wait to be freed.
  bool Empty() const { return FGrids->Count() == 0; }
  // The stored flag counts only while no grid is listed; one listed grid makes this false whatever
  // was set.
  bool AllEmpty() const { return Empty() && FAllEmpty; }
  void SetAllEmpty(bool value) { FAllEmpty = value; }
  // Name, cell texts and picture names joined by "#".
  QString TulosteToTextBuffer() const;
  // Puts the page break on the row that is last at the time of the call: with 5 rows, on row 4.
  // Rows added later do not move it. Raises EInvalidOperation without a main grid.
  void FormFeed();
  void SavePrintoutMD5Digest();

  // --- events
  TNotifyEvent OnPrint;
  TNotifyEvent OnShowForm;
  TNotifyEvent OnClose;

  // --- options
  TTulostusSkaalaus Skaalaa() const { return FSkaalaa; }
  void SetSkaalaa(TTulostusSkaalaus value) { FSkaalaa = value; }
  TTulostusKohde TulostusKohde() const { return FTulostusKohde; }
  void SetTulostusKohde(TTulostusKohde value) { FTulostusKohde = value; }
  // ParseSrvGrid turns this on at a cell marked ListHeaderRow and does not turn it off again, so a
  // later printout from the same object keeps it unless it is set back.
  bool Luettelo() const { return FLuettelo; }
  void SetLuettelo(bool value) { FLuettelo = value; }
  // A row of the header grid, counted with headerRivi included: if parsing starts at headerRivi 2
  // and the second header row is the marked one, this is 3.
  int LuetteloHeaderRivi() const { return FLuetteloHeaderRivi; }
  void SetLuetteloHeaderRivi(int value) { FLuetteloHeaderRivi = value; }
  bool FitWidth() const { return FFitWidth; }
  void SetFitWidth(bool value) { FFitWidth = value; }
  bool SelkarMode() const { return FSelkarMode; }
  void SetSelkarMode(bool value) { FSelkarMode = value; }
  bool SivutaHoriz() const { return FSivutaHoriz; }
  void SetSivutaHoriz(bool value) { FSivutaHoriz = value; }
  // True while ParseSrvGrid prints a part before a new header block, which lets an OnPrint handler
  // tell that printing from others. Each ParseSrvGrid call clears it at the start.
  bool VainSivutus() const { return FVainSivutus; }
  void SetVainSivutus(bool value) { FVainSivutus = value; }
  // Goes up by one at each ParseSrvGrid call, those with onlyInit or without a grid included, and
  // before the cells are checked, so a call that raises counts too.
  int KetjuIdx() const { return FKetjuIdx; }
  void SetKetjuIdx(int value) { FKetjuIdx = value; }
  int TulostusTyoIdx() const { return FTulostusTyoIdx; }
  void SetTulostusTyoIdx(int value) { FTulostusTyoIdx = value; }
  int Courier10MrkKork() const { return FCourier10MrkKork; }
  void SetCourier10MrkKork(int value) { FCourier10MrkKork = value; }
  int Courier10MrkLev() const { return FCourier10MrkLev; }
  void SetCourier10MrkLev(int value) { FCourier10MrkLev = value; }
  int TulosteNumero() const { return FTulosteNumero; }
  void SetTulosteNumero(int value) { FTulosteNumero = value; }
  int TunnistusIdx() const { return FTunnistusIdx; }
  void SetTunnistusIdx(int value) { FTunnistusIdx = value; }
  const QString& TulosteNimi() const { return FTulosteNimi; }
  void SetTulosteNimi(const QString& value) { FTulosteNimi = value; }
  // The lines that SavePrintoutMD5Digest hashes; fill it before that call. The list stays owned by
  // this object.
  TSafeStringList* TekstiTulostusBuffer() const { return FTekstiTulostusBuffer.get(); }
  bool SplitFiles() const { return FSplitFiles; }
  void SetSplitFiles(bool value) { FSplitFiles = value; }
  bool StretchFiles() const { return FStretchFiles; }
  void SetStretchFiles(bool value) { FStretchFiles = value; }
  QChar ErotinMerkki() const { return FErotinMerkki; }
  void SetErotinMerkki(QChar value) { FErotinMerkki = value; }
  bool LainausMerkki() const { return FLainausMerkki; }
  void SetLainausMerkki(bool value) { FLainausMerkki = value; }
  int KopioLkm() const { return FKopioLkm; }
  void SetKopioLkm(int value) { FKopioLkm = value; }
  int PaperHeight() const { return FPaperHeight; }
  void SetPaperHeight(int value) { FPaperHeight = value; }
  int PaperWidth() const { return FPaperWidth; }
  void SetPaperWidth(int value) { FPaperWidth = value; }
  int TulosteRyhma() const { return FTulosteRyhma; }
  void SetTulosteRyhma(int value) { FTulosteRyhma = value; }
  TVirtualPrinter* VPrinter() const { return FVPrinter; }
  void SetVPrinter(TVirtualPrinter* value) { FVPrinter = value; }
  // Off at first, and SetUpdateMode is then ignored, so this must be turned on before the mode is
  // set.
  bool UpdateEnabled() const { return FUpdateEnabled; }
  void SetUpdateEnabled(bool value) { FUpdateEnabled = value; }
  bool UpdateMode() const { return FUpdateMode; }
  // Stored only while UpdateEnabled.
  void SetUpdateMode(bool value);
  int Tag() const { return FTag; }
  void SetTag(int value) { FTag = value; }
  bool Printed() const { return FPrinted; }
  // Empty until SavePrintoutMD5Digest has run with at least one line in the text buffer. Init does
  // not reset it.
  const QString& PrintoutMD5Digest() const { return FPrintoutMD5Digest; }

 private:
  std::unique_ptr<TVirtualFont> FFont;
  std::unique_ptr<TSafeTList> FGrids;
  TTulostusGrid* FHeaderGrid = nullptr;
  TTulostusGrid* FMainGrid = nullptr;
  TTulostusGrid* FFooterGrid = nullptr;
  TTulostusSkaalaus FSkaalaa = SkaalaaKaikki;
  TTulostusKohde FTulostusKohde = Hylkaa;
  bool FLuettelo = false;
  std::unique_ptr<TSafeTList> FFooters;
  std::unique_ptr<TSafeTList> FHeaders;
  int FLuetteloHeaderRivi = 0;
  bool FFitWidth = false;
  bool FSelkarMode = false;
  bool FSivutaHoriz = true;
  bool FVainSivutus = false;
  // Grids parked by Clear, still owned here. UnohdaSivut is called before they are deleted,
  // because pages may still point at them.
  std::unique_ptr<TSafeTList> FFreeList;
  int FKetjuIdx = 0;
  int FTulostusTyoIdx = 0;
  int FCourier10MrkKork = 0;
  int FCourier10MrkLev = 0;
  int FTulosteNumero = 0;
  int FTunnistusIdx = 0;
  QString FTulosteNimi;
  std::unique_ptr<TSafeStringList> FTekstiTulostusBuffer;
  bool FSplitFiles = false;
  bool FStretchFiles = false;
  QChar FErotinMerkki;
  bool FLainausMerkki = false;
  int FKopioLkm = 1;
  int FPaperHeight = 0;
  int FPaperWidth = 0;
  int FTulosteRyhma = 0;
  // Not owned: this class stores the pointer and does not delete it, so whoever sets it looks
  // after its lifetime.
  TVirtualPrinter* FVPrinter = nullptr;
  bool FAllEmpty = false;
  bool FUpdateEnabled = false;
  bool FUpdateMode = false;
  int FTag = 0;
  bool FPrinted = false;
  QString FPrintoutMD5Digest;
};
