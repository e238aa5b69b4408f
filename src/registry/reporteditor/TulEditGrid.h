// The report editor's page and what is laid out on it: report grids (page
// headers and footers, table grids and the four grids whose rows repeat
// for a registry sub-list), their pictures, and report cells holding one or
// more contents: a fixed text, a card field, a count, sum or average over
// the report's records, or a cross-reference, each with its font,
// alignment, borders, print condition and text handling.
//
// Grids lay out in screen pixels; text is measured on the measuring
// printer in printer pixels; output measures are hundredths of a
// millimetre; a definition stores 96-dpi pixels.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "controls/TulostusAlign.h"
#include "print/TulostusSelkar.h"
#include "registry/reporteditor/QuorStringGrid.h"

class TCellPrint;
struct TCellPrintAsettelu;
class TGraphic;
class TTextPrinter;
class TVenyttaja;
class TTulEditCell;
class TTulEditGrid;
namespace tulfile {
class TTulosteFile;
}

// What the cell property panel has changed (copied to the other selected
// cells by TTulEditGrid::UpdateSelection).
enum TModCellPart {
  cpCondition,
  cpText,
  cpData,
  cpBorder,
  cpAlign,
  cpSpelling,
  cpDirection,
  cpExtCondition,
  cpPageBreak,
  cpTypes,
  cpFontName,
  cpFontSize,
  cpFontStyle,
  cpMultirow,
  cpLength,
  cpFrom,
  cpSpacing,
  cpNoColspan,
  cpFontColor,
  cpHistory,
  cpBackGroundColor
};

// Border bits of cells and contents.
inline constexpr int SoluReunaYla = 1;
inline constexpr int SoluReunaOikea = 2;
inline constexpr int SoluReunaAla = 4;
inline constexpr int SoluReunaVasen = 8;

// One content of a report cell: what it prints and how.
class TCellContent : public TPersistent {
 public:
  // The defaults, in the font of Parent's grid.
  explicit TCellContent(TTulEditCell* Parent);
  ~TCellContent() override;
  TCellContent(const TCellContent&) = delete;
  TCellContent& operator=(const TCellContent&) = delete;

  // A content of the same cell with every field copied.
  std::unique_ptr<TCellContent> Clone() const;
  bool IsEmpty() const;
  // Maaritys, else "#LKM#", "#SUM#", "#AVG#" or "#REF#" with its
  // definition, else empty.
  QString MaaritysServerille() const;

  const QString& Text() const { return FText; }
  // A CR LF is kept as the six characters "#13#10".
  void SetText(const QString& Value);
  const QString& EhtoMaaritys() const { return FEhtoMaaritys; }
  void SetEhtoMaaritys(const QString& Value) { FEhtoMaaritys = Value; }
  const QString& EhtoText() const { return FEhtoText; }
  void SetEhtoText(const QString& Value) { FEhtoText = Value; }
  const QString& Maaritys() const { return FMaaritys; }
  void SetMaaritys(const QString& Value) { FMaaritys = Value; }
  TCellTyyppi Tyyppi() const { return FCellTyyppi; }
  void SetTyyppi(TCellTyyppi Value) { FCellTyyppi = Value; }
  TFont* Font() const { return FFont.get(); }
  TTulEditCell* Parent() const { return FParent; }
  const QString& MaaritysText() const { return FMaaritysText; }
  void SetMaaritysText(const QString& Value) { FMaaritysText = Value; }
  int BorderBits() const { return FBorderBits; }
  void SetBorderBits(int Value) { FBorderBits = Value; }
  THorizAlign HorizAlign() const { return FHorizAlign; }
  void SetHorizAlign(THorizAlign Value) { FHorizAlign = Value; }
  TVertAlign VertAlign() const { return FVertAlign; }
  void SetVertAlign(TVertAlign Value) { FVertAlign = Value; }
  int MidAlku() const { return FMidAlku; }
  void SetMidAlku(int Value) { FMidAlku = Value; }
  int MidPituus() const { return FMidPituus; }
  void SetMidPituus(int Value) { FMidPituus = Value; }
  bool TarvMonirivi() const { return FTarvMoniRivi; }
  void SetTarvMonirivi(bool Value) { FTarvMoniRivi = Value; }
  int SuorKasittely() const { return FSuorKasittely; }
  // Never negative.
  void SetSuorKasittely(int Value) { FSuorKasittely = Value < 0 ? 0 : Value; }
  int Pisteviiva() const { return FPisteviiva; }
  void SetPisteviiva(int Value) { FPisteviiva = Value; }
  const QString& LkmMaaritys() const { return FLkmMaaritys; }
  void SetLkmMaaritys(const QString& Value) { FLkmMaaritys = Value; }
  const QString& SummaMaaritys() const { return FSummaMaaritys; }
  void SetSummaMaaritys(const QString& Value) { FSummaMaaritys = Value; }
  const QString& SummaMaaritysText() const { return FSummaMaaritysText; }
  void SetSummaMaaritysText(const QString& Value) { FSummaMaaritysText = Value; }
  const QString& LkmMaaritysText() const { return FLkmMaaritysText; }
  void SetLkmMaaritysText(const QString& Value) { FLkmMaaritysText = Value; }
  int KirjoitusAsu() const { return FKirjoitusAsu; }
  void SetKirjoitusAsu(int Value) { FKirjoitusAsu = Value; }
  const QString& KaMaaritys() const { return FKaMaaritys; }
  void SetKaMaaritys(const QString& Value) { FKaMaaritys = Value; }
  const QString& KaMaaritysText() const { return FKaMaaritysText; }
  void SetKaMaaritysText(const QString& Value) { FKaMaaritysText = Value; }
  const QString& RistiviittausMaaritys() const { return FRistiviittausMaaritys; }
  void SetRistiviittausMaaritys(const QString& Value) { FRistiviittausMaaritys = Value; }
  const QString& RistiviittausMaaritysText() const { return FRistiviittausMaaritysText; }
  void SetRistiviittausMaaritysText(const QString& Value) { FRistiviittausMaaritysText = Value; }
  bool NoColspan() const { return FNoColspan; }
  void SetNoColspan(bool Value) { FNoColspan = Value; }
  TColor BackgroundColor() const { return FBackgroundColor; }
  // Any colour but white is the content's own.
  void SetBackgroundColor(TColor Value);
  bool CustomBackgroundColor() const { return FCustomBackgroundColor; }

 private:
  QString FText;
  QString FEhtoMaaritys;
  QString FEhtoText;
  QString FMaaritys;
  TCellTyyppi FCellTyyppi = TCellTyyppi::clNone;
  std::unique_ptr<TFont> FFont;
  TTulEditCell* FParent = nullptr;
  QString FMaaritysText;
  int FBorderBits = 0;
  THorizAlign FHorizAlign = haLeft;
  TVertAlign FVertAlign = vaTop;
  int FMidAlku = 0;
  int FMidPituus = 0;
  bool FTarvMoniRivi = false;
  int FSuorKasittely = 0;
  int FPisteviiva = 0;
  QString FLkmMaaritys;
  QString FSummaMaaritys;
  QString FSummaMaaritysText;
  QString FLkmMaaritysText;
  int FKirjoitusAsu = 0;
  QString FKaMaaritys;
  QString FKaMaaritysText;
  QString FRistiviittausMaaritys;
  QString FRistiviittausMaaritysText;
  bool FNoColspan = false;
  TColor FBackgroundColor = clWhite;
  bool FCustomBackgroundColor = false;
};

// A report cell: its contents, of which the one at Index is the current
// one that the content properties read and write.
class TTulEditCell : public TQuorCell {
 public:
  explicit TTulEditCell(TQuorStringGrid* FPar);
  ~TTulEditCell() override;

  TTulEditGrid* Grid() const;
  std::vector<std::unique_ptr<TCellContent>>& Contents() { return FContents; }
  const std::vector<std::unique_ptr<TCellContent>>& Contents() const { return FContents; }
  // The current content; a wrong Index raises EListError.
  TCellContent* Content() const;
  int Index() const { return FIndex; }
  void SetIndex(int Value) { FIndex = Value; }
  // Frees the contents and the course types and starts one new content.
  void Clear();
  TCellContent* AddNewContent();
  TCellContent* CloneCurrentContent();
  // The font an empty cell starts with: that of the nearest non-empty cell
  // before it in reading order, else the grid's.
  TFont* DefaultFont() const;

  // Course types ("#SAME#" alone: the previous cell's); nullptr when none.
  TSafeStringList* Tyypit() const { return FTyypit.get(); }
  void SetTyypit(std::unique_ptr<TSafeStringList> Value) { FTyypit = std::move(Value); }
  QString TyypitAsText() const;

  QString GetText() const override;
  // Stores the text, repaints and auto-sizes.
  void SetText(const QString& Value) override;
  TCellTyyppi Tyyppi() const { return Content()->Tyyppi(); }
  void SetTyyppi(TCellTyyppi Value);
  TFont* Font() const { return Content()->Font(); }
  int BorderBits() const { return Content()->BorderBits(); }
  void SetBorderBits(int Value) { Content()->SetBorderBits(Value); }
  THorizAlign HorizAlign() const { return Content()->HorizAlign(); }
  void SetHorizAlign(THorizAlign Value) { Content()->SetHorizAlign(Value); }
  TVertAlign VertAlign() const { return Content()->VertAlign(); }
  void SetVertAlign(TVertAlign Value) { Content()->SetVertAlign(Value); }
  const QString& EhtoMaaritys() const { return Content()->EhtoMaaritys(); }
  void SetEhtoMaaritys(const QString& Value) { Content()->SetEhtoMaaritys(Value); }
  const QString& EhtoText() const { return Content()->EhtoText(); }
  void SetEhtoText(const QString& Value) { Content()->SetEhtoText(Value); }
  const QString& Maaritys() const { return Content()->Maaritys(); }
  void SetMaaritys(const QString& Value) { Content()->SetMaaritys(Value); }
  const QString& MaaritysText() const { return Content()->MaaritysText(); }
  void SetMaaritysText(const QString& Value);
  const QString& LkmMaaritys() const { return Content()->LkmMaaritys(); }
  void SetLkmMaaritys(const QString& Value) { Content()->SetLkmMaaritys(Value); }
  const QString& LkmMaaritysText() const { return Content()->LkmMaaritysText(); }
  void SetLkmMaaritysText(const QString& Value);
  const QString& SummaMaaritys() const { return Content()->SummaMaaritys(); }
  void SetSummaMaaritys(const QString& Value) { Content()->SetSummaMaaritys(Value); }
  const QString& SummaMaaritysText() const { return Content()->SummaMaaritysText(); }
  void SetSummaMaaritysText(const QString& Value);
  const QString& KaMaaritys() const { return Content()->KaMaaritys(); }
  void SetKaMaaritys(const QString& Value) { Content()->SetKaMaaritys(Value); }
  const QString& KaMaaritysText() const { return Content()->KaMaaritysText(); }
  void SetKaMaaritysText(const QString& Value);
  const QString& RistiviittausMaaritys() const { return Content()->RistiviittausMaaritys(); }
  void SetRistiviittausMaaritys(const QString& Value) { Content()->SetRistiviittausMaaritys(Value); }
  const QString& RistiviittausMaaritysText() const { return Content()->RistiviittausMaaritysText(); }
  void SetRistiviittausMaaritysText(const QString& Value);
  int MidAlku() const { return Content()->MidAlku(); }
  void SetMidAlku(int Value) { Content()->SetMidAlku(Value); }
  int MidPituus() const { return Content()->MidPituus(); }
  void SetMidPituus(int Value) { Content()->SetMidPituus(Value); }
  bool TarvMonirivi() const { return Content()->TarvMonirivi(); }
  void SetTarvMonirivi(bool Value) { Content()->SetTarvMonirivi(Value); }
  int SuorKasittely() const { return Content()->SuorKasittely(); }
  void SetSuorKasittely(int Value) { Content()->SetSuorKasittely(Value); }
  int Pisteviiva() const { return Content()->Pisteviiva(); }
  void SetPisteviiva(int Value) { Content()->SetPisteviiva(Value); }
  int KirjoitusAsu() const { return Content()->KirjoitusAsu(); }
  void SetKirjoitusAsu(int Value) { Content()->SetKirjoitusAsu(Value); }
  bool NoColspan() const { return Content()->NoColspan(); }
  void SetNoColspan(bool Value) { Content()->SetNoColspan(Value); }
  TColor BackgroundColor() const { return Content()->BackgroundColor(); }
  void SetBackgroundColor(TColor Value) { Content()->SetBackgroundColor(Value); }
  bool CustomBackgroundColor() const { return Content()->CustomBackgroundColor(); }
  bool IsoinKirjaimin() const { return KirjoitusAsu() == 1; }
  bool PieninKirjaimin() const { return KirjoitusAsu() == 2; }
  bool EnsimmainenIsolla() const { return KirjoitusAsu() == 3; }
  bool SanatIsoilla() const { return KirjoitusAsu() == 4; }

  int PrintCount() const { return FPrintCount; }
  void SetPrintCount(int Value) { FPrintCount = Value; }
  bool SivunVaihto() const { return FSivunVaihto; }
  void SetSivunVaihto(bool Value) { FSivunVaihto = Value; }
  bool Vert() const { return FVert; }
  void SetVert(bool Value) { FVert = Value; }
  bool Levein() const { return FLevein; }
  void SetLevein(bool Value) { FLevein = Value; }
  bool AllowDraw() const { return FAllowDraw; }
  void SetAllowDraw(bool Value) { FAllowDraw = Value; }
  bool TulostaHistoria() const { return FTulostaHistoria; }
  void SetTulostaHistoria(bool Value) { FTulostaHistoria = Value; }

  bool IsEmpty() const override;
  // The first content has no border bits.
  bool IsEmptyKehystys() const;
  // The current content has no definition of any kind.
  bool IsEmptyMaaritys() const;
  QString MaaritysServerille() const;
  // Row, column, condition, text, server definition, course types, the
  // course-row rule and the history flag of the current content.
  QByteArray ServerString() const;
  // Repaints the grid unless drawing is held back.
  void Rescale();
  int Pix2mm(int Pix) const;
  int Prt2ScrPix(int Pix) const;
  int Scr2PrtPix(int Pix) const;

  // Printer pixels of the current content's text in its font.
  int GetContentWidth() override;
  int GetContentHeight() override;
  TRect GetMaxRect() override;
  // The last column the text of a horizontal cell may reach.
  int GetMaxCol() const;
  // Vertical text may run upwards into empty cells.
  TRect GetVertMaxRect() const;
  const TRect& MaxRect() const { return FMaxRect; }
  // Writes one piece of output data into the cell on the text printer.
  void TulostaCell(const QByteArray& Pala);

  void AutoSize() override;
  void PaintBackground() override;
  void PaintText() override;
  void SetSelected(bool Value) override;
  TColor SelectionColor() override;
  // What the editor shows of the current content, by its kind.
  QString NakyvaTeksti() const;
  // The fill colour of the current content's kind.
  TColor LajinVari() const;

 private:
  TTulEditCell* Naapuri(int Row, int Col) const;
  TRect HorizMaxRect() const;

  std::unique_ptr<TSafeStringList> FTyypit;
  std::vector<std::unique_ptr<TCellContent>> FContents;
  int FPrintCount = 0;
  int FIndex = 0;
  TRect FMaxRect;
  bool FSivunVaihto = false;
  bool FVert = false;
  bool FLevein = false;
  bool FAllowDraw = true;
  bool FTulostaHistoria = false;
  // The text as last laid out, drawn again while nothing it depends on
  // has changed.
  std::unique_ptr<TCellPrintAsettelu> FAsettelu;
};

// A picture of a grid; without Image the person-picture placeholder.
class TTulEditImage : public TPersistent {
 public:
  TTulEditImage();
  ~TTulEditImage() override;
  std::unique_ptr<TGraphic> Image;
  QString ImageName;
  TRect ImageRect;
};

inline const QString HenkiloKuvanNimi = QStringLiteral("[[[PersonPicture]]]");

class TTulEditGrid : public TQuorStringGrid {
 public:
  explicit TTulEditGrid(TComponent* AOwner = nullptr);
  ~TTulEditGrid() override;

  tulfile::TTulosteFile* TulFile() const { return FTulFile; }
  void SetTulFile(tulfile::TTulosteFile* Value) { FTulFile = Value; }
  bool Luettelo() const { return FLuettelo; }
  // List mode; the grid takes the colour of its kind, darkened in it.
  void SetLuettelo(bool Value);
  TTextPrinter* TextPrinter() const { return FTextPrinter; }
  void SetTextPrinter(TTextPrinter* Value) { FTextPrinter = Value; }
  int TulostusTyyppi() const { return FTulostusTyyppi; }
  TCellPrint* CellPrint() const { return FCellPrint.get(); }
  bool Varjostus() const { return GetVarjostus(); }
  void SetVarjostus(bool Value) { FVarjostus = Value; }
  std::vector<std::unique_ptr<TTulEditImage>>& Kuvat() { return FKuvat; }
  const std::vector<std::unique_ptr<TTulEditImage>>& Kuvat() const { return FKuvat; }
  bool KokoOpsi() const { return FKokoOpsi; }
  void SetKokoOpsi(bool Value) { FKokoOpsi = Value; }
  QString GridTyyppi() const { return GetGridTyyppi(); }
  TTulEditCell* EditCell(int Row, int Col) const { return static_cast<TTulEditCell*>(Cells(Row, Col)); }

  void AutoSize(int SRow, int SCol) override;
  // Shrinks every font one point (not below 4) when the used columns run
  // past the grid's width.
  void AutoSizeFont();
  void SetLevein(int SRow, int SCol);
  TTulEditCell* GetQuorCell(int X, int Y) const;
  // The press is on the grid's edge band while the editor resizes it.
  void ResizeGrid(bool ResizeControl, int X, int Y);
  bool ResizingGrid() const { return FResizeGrid; }
  void UpdateSelection(TTulEditCell* MaarCell, TModCellPart ModifiedPart);
  void ClearSelection();
  QString CellWidthString() const;
  QString RowHeightString() const;
  int Pix2mm(int Pix) const;
  void ResetCellPrint();
  // Fits the columns and rows to the contents.
  void Skaalaa(bool FitWidth);

  // The text-printer output.
  virtual void AddToTulostaja(int Idx);
  void TulostaGrid(const QByteArray& Data);
  void InitTextPrinter();
  void LineFeed();
  int FirstCell(int r) const;
  int LastCell(int r) const;
  void TulostaTyhjaRivi(int r);
  // The server form: every content of every non-empty cell.
  QByteArray GridToServer();

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void PaintGridBackground() override;
  std::unique_ptr<TQuorCell> CreateCell() override;
  virtual QString GetGridTyyppi() const;
  virtual bool GetVarjostus() const;
  bool VarjostusLippu() const { return FVarjostus; }
  // The colour of the grid's kind outside list mode.
  virtual TColor LuettelonVari() const;
  // Relative output: the distances to the first page's header and footer.
  void AddRelative(int Page);
  void AddKuvat(int Page);

  int FTulostusTyyppi = 0;
  bool FInUse = true;

 private:
  int ViimeinenKaytettySarake() const;
  void PienennaFontit(int L);
  void LopetaRivi(int r, bool PisteetLasketaan, bool EhdollisetPois, bool AinaRivinvaihto);
  bool Kirjoitettu() const;

  tulfile::TTulosteFile* FTulFile = nullptr;
  bool FLuettelo = false;
  TTextPrinter* FTextPrinter = nullptr;
  std::unique_ptr<TCellPrint> FCellPrint;
  bool FVarjostus = false;
  std::unique_ptr<TVenyttaja> FVeny;
  TTulEditCell* FFirstSelectedCell = nullptr;
  TTulEditCell* FLastSelectedCell = nullptr;
  bool FResizeGrid = false;
  bool FMouseDown = false;
  std::vector<std::unique_ptr<TTulEditImage>> FKuvat;
  bool FKokoOpsi = false;
  bool FKirjoitettu = false;
};

class THeaderGrid : public TTulEditGrid {
 public:
  explicit THeaderGrid(TComponent* AOwner = nullptr);
  bool InUse() const { return FInUse; }
  void SetInUse(bool Value) { FInUse = Value; }
  void AddToTulostaja(int Idx) override;

 protected:
  QString GetGridTyyppi() const override;
};

class TFooterGrid : public THeaderGrid {
 public:
  using THeaderGrid::THeaderGrid;
  void AddToTulostaja(int Idx) override;

 protected:
  QString GetGridTyyppi() const override;
};

class TTulSuoritusGrid : public TTulEditGrid {
 public:
  explicit TTulSuoritusGrid(TComponent* AOwner = nullptr);
  void AddToTulostaja(int Idx) override;

 protected:
  QString GetGridTyyppi() const override;
  TColor LuettelonVari() const override;
};

class TTulPkGrid : public TTulEditGrid {
 public:
  explicit TTulPkGrid(TComponent* AOwner = nullptr);
  void AddToTulostaja(int Idx) override;

 protected:
  QString GetGridTyyppi() const override;
  bool GetVarjostus() const override;
  TColor LuettelonVari() const override;
};

class TTulPoissaoloGrid : public TTulEditGrid {
 public:
  explicit TTulPoissaoloGrid(TComponent* AOwner = nullptr);
  void AddToTulostaja(int Idx) override;

 protected:
  QString GetGridTyyppi() const override;
  TColor LuettelonVari() const override;
};

class TTulOpsiKurssiGrid : public TTulEditGrid {
 public:
  explicit TTulOpsiKurssiGrid(TComponent* AOwner = nullptr);
  void AddToTulostaja(int Idx) override;

 protected:
  QString GetGridTyyppi() const override;
  TColor LuettelonVari() const override;
};

// The sheet of paper the report is laid out on: white, framed.
class TTulEditPohja : public TCustomControl {
 public:
  explicit TTulEditPohja(TComponent* AOwner = nullptr);
  // The page and every grid on it.
  void Enable(bool OnOff);
  void Paint() override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  // The band of a grid being drawn on the page (not owned), drawn by each
  // paint over the page.
  void SetNauha(TVenyttaja* Value) { FNauha = Value; }

  using TMouseWheelUpDownEvent = std::function<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;

 private:
  TVenyttaja* FNauha = nullptr;
};
