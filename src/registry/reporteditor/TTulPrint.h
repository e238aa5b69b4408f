// The interface through which the report editor's grids and cells could
// hand a designed report to a text layout: grids announce themselves and
// their pictures with their places on the page, cells set the formatting
// fields and add their texts. No layout lies behind it: only the grids
// announced are recorded.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "controls/TulostusAlign.h"
#include "platform/Object.h"

class TFont;
class TGraphic;
class TQuorStringBuilder;
class TTulEditGrid;

// One announced grid; measures in hundredths of a millimetre.
class TPrinterGrid : public TObject {
 public:
  TTulEditGrid* Grid = nullptr;
  // 0 ordinary and special grids; headers -4 first, 1 middle, -1 last
  // page; footers -2 first, -3 middle, -1 last page.
  int Page = 0;
  int Width = 0;
  int Height = 0;
  int Top = 0;
  int Left = 0;
  int MarginMm = 0;
  bool PrintMe = false;
};

class TTextPrinter : public TObject {
 public:
  TTextPrinter();
  ~TTextPrinter() override;
  TTextPrinter(const TTextPrinter&) = delete;
  TTextPrinter& operator=(const TTextPrinter&) = delete;

  int ColCount() const { return FColCount; }
  void SetColCount(int Value);
  void SetColWidth(int Col, int Lev);
  int GetColWidth(int Col) const;
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value) { FFont = Value; }
  TTulEditGrid* Grid() const { return FGrid; }
  int LineHeight() const { return FLineHeight; }
  void SetLineHeight(int Value) { FLineHeight = Value; }
  QByteArray OutputBuffer() const { return GetOutputBuffer(); }
  const std::vector<std::unique_ptr<TPrinterGrid>>& PrinterGrids() const { return FPrinterGrids; }

  virtual QByteArray GetOutputBuffer() const;
  virtual void SetGrid(TTulEditGrid* Value);
  virtual void Add(const QString& Text, int StartCol, int EndCol);
  virtual void AddGrid(TTulEditGrid* Grid, int Page, int Left, int Top, int Width, int Height);
  virtual void AddKuva(TGraphic* Kuva, int Page, int Left, int Top, int Width, int Height, const QString& KuvaNimi);
  virtual void Clear();
  virtual void SuggestPageBreak();
  virtual void ForcePageBreak();
  virtual void LineFeed();

  // Set by a cell before it adds its text.
  int BorderBits = 0;
  THorizAlign HorizAlign = haLeft;
  TVertAlign VertAlign = vaTop;
  int IntLeading = 0;
  bool Monirivinen = false;
  bool IsoinKirjaimin = false;
  bool PieninKirjaimin = false;
  bool EnsimmainenIsolla = false;
  bool SanatIsoilla = false;
  int Margin = 0;
  int PrintCount = 0;
  bool Vert = false;
  int Pisteviiva = 0;
  QString PrintoutName;

 private:
  int FColCount = 0;
  std::vector<int> FColWidths;
  TFont* FFont = nullptr;
  TTulEditGrid* FGrid = nullptr;
  std::unique_ptr<TQuorStringBuilder> FOutBuffer;
  int FLineHeight = 0;
  std::vector<std::unique_ptr<TPrinterGrid>> FPrinterGrids;
};
