// The system printer (TPrinter over QPrinter/QPrinterInfo) and a PDF
// document whose pages are drawn through the same canvas (over QPdfWriter).
// No printer installed is the normal case: the printer list is empty,
// PrinterIndex is -1 and whatever needs the printer's device (its canvas,
// page size, resolution, a job) raises EPrinter, as the original does.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/Types.h"

class TStrings;
class TStream;

SELKAR_DECLARE_EXCEPTION(EPrinter, Exception)

enum TPrinterOrientation { poPortrait, poLandscape };

// Device capability indexes of GetDeviceCaps.
inline constexpr int HORZSIZE = 4;          // printable width, mm
inline constexpr int VERTSIZE = 6;          // printable height, mm
inline constexpr int HORZRES = 8;           // printable width, device pixels
inline constexpr int VERTRES = 10;          // printable height, device pixels
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;   // paper width, device pixels
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;  // paper edge to printable area
inline constexpr int PHYSICALOFFSETY = 113;

// Paper codes (the device mode's paper size numbers).
inline constexpr int DMPAPER_LETTER = 1;
inline constexpr int DMPAPER_A3 = 8;
inline constexpr int DMPAPER_A4 = 9;
inline constexpr int DMPAPER_A5 = 11;
inline constexpr int DMPAPER_A2 = 66;

// The paper's size in tenths of a millimetre (portrait), {0, 0} for an
// unknown code.
TSize PaperSizeOfCode(int code);
// The code of a paper of that size in tenths of a millimetre (either way
// round, within 1 mm); 0 when none matches.
int PaperCodeOfSize(int width, int height);

class TPrinterCanvas;
class TPrinterPrivate;

class TPrinter : public TObject {
 public:
  TPrinter();
  ~TPrinter() override;
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  // Names of the installed printers (and of the file printers added).
  TStrings* Printers();
  // The printer in use: -1 when none is installed; setting -1 chooses the
  // default printer. EPrinter for an index out of range or while printing.
  int PrinterIndex();
  void SetPrinterIndex(int index);
  // Re-reads the installed printers (the original's Refresh).
  void Refresh();

  // A printer that prints into a PDF file at the given resolution, listed
  // after the installed ones and chosen at once (tests, print to file).
  void AddFilePrinter(const QString& name, const QString& fileName, int dpi = 300);

  // Jobs. BeginDoc raises EPrinter without a printer or while printing;
  // NewPage and EndDoc raise when not printing; Abort ends a job unfinished.
  void BeginDoc();
  void NewPage();
  void EndDoc();
  void Abort();
  bool Printing() const;
  bool Aborted() const;
  // Pages of the current job, from 1.
  int PageNumber() const;

  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& title) { FTitle = title; }
  // Kept by the printer object itself, so these work without a printer.
  int Copies() const;
  void SetCopies(int copies);
  TPrinterOrientation Orientation() const;
  void SetOrientation(TPrinterOrientation orientation);

  // Printable area in device pixels.
  int PageWidth();
  int PageHeight();
  // The canvas of the job's page; measuring on it between jobs uses the
  // printer's resolution; without a printer it raises EPrinter.
  TCanvas* Canvas();
  int GetDeviceCaps(int index);

  // The paper of the printer's settings (a paper code, 0 when unknown).
  int PaperSize();
  // Selects a paper the printer offers; false (nothing changes) otherwise.
  bool SetPaperSize(int code);
  // Codes and names of the papers the printer offers, in the same order.
  std::vector<int> PaperCodes();
  std::vector<QString> PaperNames();

 private:
  friend class TPrinterCanvas;
  std::unique_ptr<TPrinterPrivate> d;
  std::unique_ptr<TPrinterCanvas> FCanvas;
  QString FTitle;
};

// The program's printer, made on first use.
TPrinter* Printer();
// Replaces the program's printer (the old one is freed); nullptr frees it,
// the next Printer() call making a new one.
void SetPrinter(TPrinter* printer);

// ---------------------------------------------------------------------------

class TPdfCanvas;
class TPdfDocumentPrivate;

// A PDF document drawn page by page through a canvas. Positions on the
// canvas are device pixels at Resolution dots per inch; page sizes are in
// device pixels too. A page's size can change until something is drawn on
// it. The document is kept in memory and saved with SaveToFile/SaveToStream.
class TPdfDocument : public TObject {
 public:
  explicit TPdfDocument(int resolution = 72);
  ~TPdfDocument() override;
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  int Resolution() const { return FResolution; }

  // Document information, written when the first page is begun: set them
  // before drawing (the creation date is the time of that).
  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& title);
  const QString& Creator() const { return FCreator; }
  void SetCreator(const QString& creator);
  // The writer has no author entry: the author goes into the document's
  // XMP metadata, together with the title and creator.
  const QString& Author() const { return FAuthor; }
  void SetAuthor(const QString& author);

  // Starts anew without pages.
  void NewDoc();
  // Size of pages added from now on; A4 at the resolution to begin with.
  int DefaultPageWidth() const { return FDefaultWidth; }
  int DefaultPageHeight() const { return FDefaultHeight; }
  // ERangeError for a negative size.
  void SetDefaultPageWidth(int width);
  void SetDefaultPageHeight(int height);
  // Adds a page of the default size; it becomes the current page.
  void AddPage();
  int PageCount() const;
  // The current page's size; the default size when there is no page.
  int PageWidth() const;
  int PageHeight() const;
  // Sets the current page's size (and the default); ERangeError for a
  // negative size, EInvalidOperation once the page has been drawn on.
  void SetPageWidth(int width);
  void SetPageHeight(int height);

  // Draws on the current page; measuring works before any page exists.
  TCanvas* Canvas();

  // Writes the document; EFCreateError when the file cannot be written.
  void SaveToFile(const QString& fileName);
  void SaveToStream(TStream& stream);
  QByteArray SaveToBytes();

 private:
  friend class TPdfCanvas;
  void CheckSize(int value) const;
  QString FTitle;
  QString FCreator;
  QString FAuthor;
  int FResolution;
  int FDefaultWidth;
  int FDefaultHeight;
  std::unique_ptr<TPdfDocumentPrivate> d;
  std::unique_ptr<TPdfCanvas> FCanvas;
};
