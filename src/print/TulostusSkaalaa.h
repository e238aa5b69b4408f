// Fitting a printout to the paper: columns widen to their texts, rows grow
// to their wrapped texts, fonts shrink until the grids fit the page width,
// list printouts line up with their header row, and text outputs snap to
// the character cell of a fixed-pitch font.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Object.h"
#include "print/TulostusAvain.h"

class TTulostusTaulu;
class TTulostusGrid;
class TTulostusCell;
class TVirtualPrinter;

// Takes the next word off the front of Text; true when a new line must
// begin before it. MaxWidth is in device pixels.
bool SeuraavaSana(QString& text, QString& word, int maxWidth, TVirtualPrinter* printer);
// The lines of Text[Alku, Loppu) wrapped at Limit device pixels in the
// device's current font, and their widths when asked for. A text that fits
// whole is one line, as it was measured for its cell; a word wider than a
// line stands alone. Without Katkaise the words all join one line.
void RivitaSanat(TVirtualPrinter* p, const QString& text, qsizetype alku, qsizetype loppu, int limit, bool katkaise,
                 std::vector<QString>& rivit, std::vector<int>* leveydet);
// RivitaSanat's first step: when Text[Alku, Loppu) has no line break and
// fits Limit whole, it is the one line (with its width) put in Rivit and
// Leveydet, which start empty; false and nothing put otherwise.
bool RivitaKokonaan(TVirtualPrinter* p, const QString& text, qsizetype alku, qsizetype loppu, int limit,
                    std::vector<QString>& rivit, std::vector<int>* leveydet);

class TTulostusSkaalaaja : public TObject {
 public:
  TTulostusSkaalaaja() = default;

  TTulostusTaulu* TulostusTaulu() const { return FTulostusTaulu; }
  // Binds the scaler to a printout (its measuring device and target).
  void SetTulostusTaulu(TTulostusTaulu* value);
  // The device set, else GlobalPrinter.
  TVirtualPrinter* VPrinter() const;
  void SetVPrinter(TVirtualPrinter* value) { FVPrinter = value; }
  // Reports that wrap the same lines again and again (timetable cells)
  // keep the wrapped lines by line, font and width while this is on and
  // the device stays.
  void SetMuistaRivitykset(bool value);
  bool ColSpanTarkistus() const { return FColSpanTarkistus; }
  void SetColSpanTarkistus(bool value) { FColSpanTarkistus = value; }

  // --- whole printout
  // As the printout's Skaalaa mode asks (Teksti: a text target's fixed
  // font), then the grids' sizes.
  void SkaalaaTaulu(bool Teksti);
  void SkaalaaLeveys();
  void SkaalaaKorkeus();
  void SkaalaaLuettelo(int headerRivi);
  void SkaalaaCourier10();
  void LaskeGridKoot();
  void SkaalaaGridLeveys(TTulostusGrid* grid);
  // The last column of a grid that fills its width takes what the others
  // leave of it (target: the width the grid is to fill, with its left edge).
  void VenytaViimeinenSarake(TTulostusGrid* grid, int target);
  int ViimeisenSarakkeenTavoite(TTulostusGrid* grid);
  void SkaalaaGridKorkeus(TTulostusGrid* grid);
  void SovitaPaperille(TTulostusGrid* grid, int PienennettavaSarake);
  // Lowers the cell fonts of one grid (or of all grids when null) by a
  // point; switches FitWidth off when none could be lowered.
  void PienennaFontteja(TTulostusGrid* grid);

  // --- cells
  // Wraps UusiTxt at CellWidth (hundredths of mm) in the cell's font;
  // returns the height, sets the line count and the wrapped text.
  int SkaalaaSolu(TTulostusCell* cell, int cellWidth, int& riveja, QString& uusiTxt);
  // Wraps the cell's own text at its text width (a vertical cell at its
  // row height) with the grid's line spacing.
  int SkaalaaSolu(TTulostusCell* cell, int& riveja);
  void SkaalaaSoluFont(TTulostusCell* cell, bool multiRivi, int defaultFontSize);
  void SkaalaaSoluFont(TTulostusCell* cell, int MinFontSize, bool multiRivi);
  // Whether SkaalaaSoluFont(Cell, MultiRivi, 0) would keep the cell's
  // size: one measuring at that size instead of the whole search.
  bool SoluFonttiMahtuu(TTulostusCell* cell, bool multiRivi);
  void SkaalaaSoluText(TTulostusCell* cell);

  // Measuring handlers of the grids while a grid is sized (hundredths of mm).
  int GridTextHeight(const QString& txt);
  int GridTextWidth(const QString& txt);

 private:
  // Wraps in the cell's font; Rivita with the font already selected. The
  // wrapped text goes to UusiTxt when the caller wants it.
  int Wrap(TTulostusCell* cell, int limitMm, int spacing, const QString& text, int& riveja, QString* uusiTxt);
  int Rivita(TTulostusCell* cell, int limitMm, int spacing, const QString& text, int& riveja, QString* uusiTxt);
  int CellWrap(TTulostusCell* cell, int& riveja, QString* uusiTxt);
  // The width CellWrap wraps the cell's text at.
  static int SoluRaja(TTulostusCell* cell);
  void SelectFont(TTulostusCell* cell);
  // The word loop of Wrap over Text[Alku, Loppu) into FRivit; Limit in
  // device pixels, the font selected.
  void RivitaSanoittain(const QString& text, qsizetype alku, qsizetype loppu, int limit);
  // Wrap's lines from the kept ones, line by line; false when not kept or
  // the text's lines do not wrap on their own.
  bool RivitaMuistista(TTulostusCell* cell, const QString& text, int limit, int& riveja, QString* uusiTxt);
  // The device width of the widest line Wrap gave last, the font still
  // selected.
  int RivienLeveys();
  // The box the text has; false when a side is 1 mm or less.
  bool SoluAla(TTulostusCell* cell, int& availW, int& availH) const;
  // One step of the font search: true when the text fits at the cell's
  // size, else the ratio to shrink by.
  bool MahtuuKoossa(TTulostusCell* cell, bool multiRivi, int availW, int availH, double& ratio);

  // A text wrapped in a font at a width: the font's size, style and the
  // width.
  using TRivitysHaku = TTekstiHaku<3>;
  using TRivitysAvain = TTekstiAvain<3>;
  struct TRivitys {
    int Riveja = 0;
    QString Teksti;
    int Leveys = -1;  // widest line in device pixels, -1 not measured yet
  };
  // The lines of the last word-by-word wrap.
  std::vector<QString> FRivit;
  // The kept lines of the last Wrap, in order; empty when it wrapped word
  // by word.
  std::vector<TRivitys*> FViimeRivitys;
  bool FMuistaRivitykset = false;
  uint64_t FRivitystenLaite = 0;
  TTekstiMap<3, TRivitys> FRivitykset;

  TTulostusTaulu* FTulostusTaulu = nullptr;
  bool FColSpanTarkistus = true;
  TVirtualPrinter* FVPrinter = nullptr;
  bool FLeikekirjaan = false;
};
