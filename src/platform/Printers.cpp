/*
 * Prints through a QPrinter and writes PDF through a QPdfWriter, both drawn on by way of a
 * TCanvas. TPrinter builds its QPrinter on first use and drops it when another printer is chosen;
 * a job runs from BeginDoc to EndDoc or Abort. TPdfDocument records page sizes and opens a page in
 * the writer when the canvas draws or the document is saved, so a page can be resized until then.
 * Saving finishes the document until NewDoc starts another.
 */
#include "platform/Printers.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSizeF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/QtPrintSupport.h"
#include "platform/Streams.h"
#include "platform/StringList.h"

namespace {

// Papers a file printer offers (any PDF page size would do; these are the
// ones the program names).
constexpr int kPrintersFilePapers[] = {DMPAPER_A4, DMPAPER_A3, DMPAPER_A5, DMPAPER_A2, DMPAPER_LETTER};

QPageSize PrintersPageSizeOfCode(int code) {
  if (code <= 0) return QPageSize();
  const QPageSize::PageSizeId id = QPageSize::id(code);
  if (id == QPageSize::Custom) return QPageSize();
  return QPageSize(id);
}

}  // namespace

// Tenths of a millimetre in portrait: A4, 210 by 297 mm, gives 2100 by 2970. An unknown code gives
// a default TSize.
TSize PaperSizeOfCode(int code) {
  const QPageSize ps = PrintersPageSizeOfCode(code);
  if (!ps.isValid()) return {};
  const QSizeF mm = ps.size(QPageSize::Millimeter);
  return TSize(static_cast<int>(std::lround(mm.width() * 10)), static_cast<int>(std::lround(mm.height() * 10)));
}

int PaperCodeOfSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  // Sorting the sides makes the orientation irrelevant: 2970 by 2100 becomes w = 210 and h = 297
  // and matches A4. The named papers are tried first with 1 mm of slack on both sides, then Qt's
  // fuzzy match looks through its own sizes; 0 means that no code was found.
  const double w = std::min(width, height) / 10.0;
  const double h = std::max(width, height) / 10.0;
  for (int code : {DMPAPER_A4, DMPAPER_A3, DMPAPER_A5, DMPAPER_A2, DMPAPER_LETTER}) {
    const TSize s = PaperSizeOfCode(code);
    if (std::abs(s.cx / 10.0 - w) <= 1.0 && std::abs(s.cy / 10.0 - h) <= 1.0) return code;
  }
  const QPageSize::PageSizeId id = QPageSize::id(QSizeF(w, h), QPageSize::Millimeter, QPageSize::FuzzyMatch);
  return id == QPageSize::Custom ? 0 : QPageSize::windowsId(id);
}

// ---------------------------------------------------------------------------

class TPrinterPrivate {
 public:
  struct FilePrinter {
    QString Name;
    QString FileName;
    int Dpi;
  };

  bool Listed = false;
  QStringList Installed;
  QString DefaultName;
  // Numbered after Installed: with two installed printers, index 2 is Files[0]. They survive a
  // Refresh, as List adds them to Names again.
  std::vector<FilePrinter> Files;
  TStringList Names;
  // -2: not chosen yet (the default is taken on first use).
  int Index = -2;
  // Null until Printer() builds it for Index; code that changes Index must reset it, or the job
  // would go to the printer chosen before.
  std::unique_ptr<QPrinter> Device;
  std::unique_ptr<QPainter> Painter;
  int Copies = 1;
  TPrinterOrientation Orientation = poPortrait;
  bool Printing = false;
  bool Aborted = false;
  int Page = 0;

  void List() {
    if (Listed) return;
    Listed = true;
    Installed = qtprint::AvailablePrinterNames();
    DefaultName = qtprint::DefaultPrinterName();
    Names.Clear();
    for (const QString& n : Installed) Names.Add(n);
    for (const FilePrinter& f : Files) Names.Add(f.Name);
  }

  int Count() {
    List();
    return static_cast<int>(Installed.size() + static_cast<qsizetype>(Files.size()));
  }

  int CurrentIndex() {
    if (Index == -2) {
      const int n = Count();
      if (n == 0) return -1;
      const qsizetype def = Installed.indexOf(DefaultName);
      Index = def >= 0 ? static_cast<int>(def) : 0;
    }
    return Index;
  }

  bool IsFilePrinter(int index) { return index >= Installed.size(); }

  // The Qt printer of the chosen index, made on first use; nullptr when
  // no printer is installed.
  QPrinter* Printer() {
    if (Device) return Device.get();
    const int index = CurrentIndex();
    if (index < 0) return nullptr;
    if (IsFilePrinter(index)) {
      const FilePrinter& f = Files[static_cast<size_t>(index - Installed.size())];
      Device = qtprint::NewPrinter(QPrinter::HighResolution);
      qtprint::SetOutputFormat(*Device, QPrinter::PdfFormat);
      qtprint::SetOutputFileName(*Device, f.FileName);
      qtprint::SetResolution(*Device, f.Dpi);
      Device->setPageSize(QPageSize(QPageSize::A4));
    } else {
      Device = qtprint::NewPrinter(Installed[index], QPrinter::HighResolution);
    }
    qtprint::SetFullPage(*Device, false);
    qtprint::SetCopyCount(*Device, Copies);
    Device->setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return Device.get();
  }

  QPrinter& Required() {
    QPrinter* p = Printer();
    if (!p) throw EPrinter(QStringLiteral("There is no default printer currently selected"));
    return *p;
  }

  // The argument is the state the caller needs: EndDoc passes true and raises when no job runs,
  // BeginDoc passes false and raises when one does.
  void CheckPrinting(bool printing) {
    if (Printing == printing) return;
    throw EPrinter(printing ? QStringLiteral("Printer is not currently printing")
                            : QStringLiteral("Printing in progress"));
  }
};

// The printer's canvas: the job's page while printing; between jobs it
// measures at the printer's resolution and draws nothing; without a
// printer it raises, which is how callers find that none is installed.
class TPrinterCanvas : public TCanvas {
 public:
  explicit TPrinterCanvas(TPrinter* owner) : FOwner(owner) {}
  void TakeResolution(QPaintDevice* device) { AdoptDeviceResolution(device); }

 protected:
  QPainter* CreatePainter() override {
    TPrinterPrivate& d = *FOwner->d;
    // Called for its exception alone: without a printer it raises before the null that stands for
    // not drawing can be returned.
    d.Required();
    return d.Printing ? d.Painter.get() : nullptr;
  }
  QPaintDevice* MeasureDevice() override { return &FOwner->d->Required(); }

 private:
  TPrinter* FOwner;
};

TPrinter::TPrinter() : d(std::make_unique<TPrinterPrivate>()), FCanvas(std::make_unique<TPrinterCanvas>(this)) {}

TPrinter::~TPrinter() {
  if (d->Printing) {
    try {
      Abort();
    } catch (const Exception&) {
    }
  }
  // The canvas reaches d through FOwner, so it is destroyed while d still exists.
  FCanvas.reset();
}

TStrings* TPrinter::Printers() {
  d->List();
  return &d->Names;
}

int TPrinter::PrinterIndex() { return d->CurrentIndex(); }

void TPrinter::SetPrinterIndex(int index) {
  d->CheckPrinting(false);
  const int n = d->Count();
  // -1 returns to the default printer, which CurrentIndex looks up on the next use; it must be
  // tested before the range check, which would refuse it.
  if (index == -1) {
    d->Index = -2;
  } else if (index < 0 || index >= n) {
    throw EPrinter(QStringLiteral("Printer index out of range"));
  } else {
    d->Index = index;
  }
  d->Device.reset();
}

void TPrinter::Refresh() {
  d->CheckPrinting(false);
  // The chosen printer is remembered by name, since the new list may shift it: if the printer at 0
  // has gone, the one at 2 is found at 1. A name that has gone leads back to the default.
  const int index = d->Index;
  const QString name = index >= 0 && index < d->Names.Count() ? d->Names[index] : QString();
  d->Listed = false;
  d->List();
  const int again = name.isEmpty() ? -1 : d->Names.IndexOf(name);
  d->Index = again >= 0 ? again : -2;
  d->Device.reset();
}

void TPrinter::AddFilePrinter(const QString& name, const QString& fileName, int dpi) {
  d->CheckPrinting(false);
  d->List();
  d->Files.push_back({name, fileName, dpi > 0 ? dpi : 300});
  d->Names.Add(name);
  d->Index = d->Count() - 1;
  d->Device.reset();
}

void TPrinter::BeginDoc() {
  d->CheckPrinting(false);
  QPrinter& p = d->Required();
  qtprint::SetDocName(p, FTitle);
  qtprint::SetCopyCount(p, d->Copies);
  // The painter stays local until begin succeeds: after a failure Painter is still null and
  // Printing false, and BeginDoc can be called again.
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&p)) throw EPrinter(QStringLiteral("The print job could not be started"));
  d->Painter = std::move(painter);
  d->Printing = true;
  d->Aborted = false;
  d->Page = 1;
  FCanvas->BeginPaint(d->Painter.get());
}

void TPrinter::NewPage() {
  d->CheckPrinting(true);
  d->Device->newPage();
  ++d->Page;
  FCanvas->SetPenPos(TPoint(0, 0));
}

void TPrinter::EndDoc() {
  d->CheckPrinting(true);
  FCanvas->EndPaint();
  d->Painter->end();
  d->Painter.reset();
  d->Printing = false;
  d->Page = 0;
}

void TPrinter::Abort() {
  d->CheckPrinting(true);
  FCanvas->EndPaint();
  // Cancelled before the painter ends, because ending it would complete the job normally.
  qtprint::Abort(*d->Device);
  d->Painter->end();
  d->Painter.reset();
  d->Printing = false;
  d->Aborted = true;
  d->Page = 0;
  // A file printer cannot take a job back: drop what it wrote.
  if (d->IsFilePrinter(d->CurrentIndex())) QFile::remove(qtprint::OutputFileName(*d->Device));
}

bool TPrinter::Printing() const { return d->Printing; }

bool TPrinter::Aborted() const { return d->Aborted; }

int TPrinter::PageNumber() const { return d->Page; }

int TPrinter::Copies() const { return d->Device ? qtprint::CopyCount(*d->Device) : d->Copies; }

void TPrinter::SetCopies(int copies) {
  d->Copies = std::max(1, copies);
  if (d->Device) qtprint::SetCopyCount(*d->Device, d->Copies);
}

TPrinterOrientation TPrinter::Orientation() const {
  if (d->Device) return d->Device->pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
  return d->Orientation;
}

void TPrinter::SetOrientation(TPrinterOrientation orientation) {
  d->Orientation = orientation;
  if (d->Device)
    d->Device->setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TPrinter::PageWidth() { return GetDeviceCaps(HORZRES); }

int TPrinter::PageHeight() { return GetDeviceCaps(VERTRES); }

TCanvas* TPrinter::Canvas() {
  // Fonts set on the canvas are at the printer's resolution from the start.
  if (QPrinter* p = d->Printer()) FCanvas->TakeResolution(p);
  return FCanvas.get();
}

int TPrinter::GetDeviceCaps(int index) {
  QPrinter& p = d->Required();
  // The page is the printable area and the paper the whole sheet, so their difference is the
  // margin: at 300 dpi a page starting 75 pixels into the sheet gives a PHYSICALOFFSETX of 75, a
  // quarter inch. HORZSIZE and VERTSIZE measure the printable area in millimetres.
  const QRectF page = qtprint::PageRect(p, QPrinter::DevicePixel);
  const QRectF paper = qtprint::PaperRect(p, QPrinter::DevicePixel);
  const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
  switch (index) {
    case LOGPIXELSX: return p.logicalDpiX();
    case LOGPIXELSY: return p.logicalDpiY();
    case HORZRES: return px(page.width());
    case VERTRES: return px(page.height());
    case HORZSIZE: return px(qtprint::PageRect(p, QPrinter::Millimeter).width());
    case VERTSIZE: return px(qtprint::PageRect(p, QPrinter::Millimeter).height());
    case PHYSICALWIDTH: return px(paper.width());
    case PHYSICALHEIGHT: return px(paper.height());
    case PHYSICALOFFSETX: return px(page.left() - paper.left());
    case PHYSICALOFFSETY: return px(page.top() - paper.top());
    default: return 0;
  }
}

int TPrinter::PaperSize() {
  QPrinter* p = d->Printer();
  if (!p) return 0;
  return QPageSize::windowsId(p->pageLayout().pageSize().id());
}

bool TPrinter::SetPaperSize(int code) {
  QPrinter* p = d->Printer();
  if (!p) return false;
  const std::vector<int> codes = PaperCodes();
  if (std::find(codes.begin(), codes.end(), code) == codes.end()) return false;
  return p->setPageSize(PrintersPageSizeOfCode(code));
}

std::vector<int> TPrinter::PaperCodes() {
  std::vector<int> codes;
  QPrinter* p = d->Printer();
  if (!p) return codes;
  if (d->IsFilePrinter(d->CurrentIndex())) return {std::begin(kPrintersFilePapers), std::end(kPrintersFilePapers)};
  for (const QPageSize& ps : qtprint::SupportedPageSizes(*p)) {
    const int code = ps.windowsId();
    if (code > 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

std::vector<QString> TPrinter::PaperNames() {
  std::vector<QString> names;
  for (int code : PaperCodes()) names.push_back(PrintersPageSizeOfCode(code).name());
  return names;
}

namespace {
std::unique_ptr<TPrinter>& PrintersGlobal() {
  static std::unique_ptr<TPrinter> printer;
  return printer;
}
}  // namespace

TPrinter* Printer() {
  auto& p = PrintersGlobal();
  if (!p) p = std::make_unique<TPrinter>();
  return p.get();
}

// Takes ownership and deletes the printer set before, so pointers got earlier from Printer() go
// stale. After a null the next Printer() call makes a new one.
void SetPrinter(TPrinter* printer) { PrintersGlobal().reset(printer); }

// ---------------------------------------------------------------------------

class TPdfDocumentPrivate {
 public:
  struct Page {
    int Width;
    int Height;
  };

  // The order of declaration matters: members are destroyed from the last up, so Painter goes
  // before Writer, Writer before Buffer and Buffer before Data, and what is still in use outlives
  // its user.
  QByteArray Data;
  QBuffer Buffer;
  std::unique_ptr<QPdfWriter> Writer;
  QString Author;
  QPainter Painter;
  std::vector<Page> Pages;
  // The last page handed to the writer; pages after it may still change size.
  int Opened = -1;
  bool Finished = false;

  void Start(int resolution) {
    // Taken down from the user to the used: the painter draws on the writer, which writes into the
    // buffer, which fills Data. After that Data can be cleared and the chain built again.
    if (Painter.isActive()) Painter.end();
    Writer.reset();
    Buffer.close();
    Data.clear();
    Buffer.setBuffer(&Data);
    Buffer.open(QIODevice::WriteOnly);
    Writer = std::make_unique<QPdfWriter>(&Buffer);
    Writer->setResolution(resolution);
    Writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    Pages.clear();
    Opened = -1;
    Finished = false;
  }

  QPageSize SizeOf(const Page& page, int resolution) const {
    // Pages are kept in pixels and the size is given in points: at 300 dpi a width of 2480 gives
    // 2480 * 0.24 = 595.2 points. CheckSize lets 0 through, so a side is raised to at least one
    // pixel to keep the size valid. ExactMatch keeps Qt from swapping in a nearby standard size.
    const double k = 72.0 / resolution;
    return QPageSize(QSizeF(std::max(1, page.Width) * k, std::max(1, page.Height) * k), QPageSize::Point, QString(),
                     QPageSize::ExactMatch);
  }

  // Title, author, creator and creation time as XMP metadata.
  QByteArray Xmp() const {
    const auto esc = [](const QString& s) { return s.toHtmlEscaped().toUtf8(); };
    QByteArray x;
    x += "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    x += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n";
    x += "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
    x += "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
         "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    if (!Writer->title().isEmpty())
      x += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + esc(Writer->title()) +
           "</rdf:li></rdf:Alt></dc:title>\n";
    x += "<dc:creator><rdf:Seq><rdf:li>" + esc(Author) + "</rdf:li></rdf:Seq></dc:creator>\n";
    if (!Writer->creator().isEmpty()) x += "<xmp:CreatorTool>" + esc(Writer->creator()) + "</xmp:CreatorTool>\n";
    // Converted to a fixed offset so that the text ends in one, such as +02:00; a plain local time
    // would be written without it.
    const QDateTime now = QDateTime::currentDateTime();
    x += "<xmp:CreateDate>" + now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toUtf8() +
         "</xmp:CreateDate>\n";
    x += "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return x;
  }

  // Hands the pages up to the current one to the writer; the painter then
  // draws on the current page.
  QPainter* OpenCurrent(int resolution) {
    if (Finished) throw EInvalidOperation(QStringLiteral("The PDF document has been saved"));
    const int current = static_cast<int>(Pages.size()) - 1;
    // Pages added without drawing are caught up here: with three pages and Opened at 0, the loop
    // opens 1 and 2, and page 1 stays blank in the file. The size is set before begin or newPage,
    // as it applies to the page they start.
    while (Opened < current) {
      ++Opened;
      Writer->setPageSize(SizeOf(Pages[static_cast<size_t>(Opened)], resolution));
      Writer->setPageMargins(QMarginsF(0, 0, 0, 0));
      if (!Painter.isActive()) {
        // The information is written when the first page begins.
        if (!Author.isEmpty()) Writer->setDocumentXmpMetadata(Xmp());
        Painter.begin(Writer.get());
      } else {
        Writer->newPage();
      }
    }
    return Painter.isActive() ? &Painter : nullptr;
  }
};

class TPdfCanvas : public TCanvas {
 public:
  explicit TPdfCanvas(TPdfDocument* owner) : FOwner(owner) {}
  // Makes the next drawing ask CreatePainter again, which opens the current page. Clearing
  // FResolutionOf matters for NewDoc too, since a new writer may get the address of the old one
  // and would pass for it.
  void Forget() {
    FPainter = nullptr;
    FResolutionOf = nullptr;
  }
  // The writer's resolution is set once: asking it again on every use of
  // the canvas within a page changes nothing.
  void TakeResolution(QPaintDevice* device) {
    if (device == FResolutionOf) return;
    FResolutionOf = device;
    AdoptDeviceResolution(device);
  }

 protected:
  QPainter* CreatePainter() override {
    if (FOwner->d->Pages.empty()) return nullptr;
    return FOwner->d->OpenCurrent(FOwner->FResolution);
  }
  QPaintDevice* MeasureDevice() override { return FOwner->d->Writer.get(); }

 private:
  TPdfDocument* FOwner;
  QPaintDevice* FResolutionOf = nullptr;
};

// The default page is A4: at 72 dpi 210 mm gives 595 pixels and 297 mm gives 842. A resolution of
// zero or less falls back to 72.
TPdfDocument::TPdfDocument(int resolution)
    : FResolution(resolution > 0 ? resolution : 72),
      FDefaultWidth(static_cast<int>(std::lround(210 / 25.4 * FResolution))),
      FDefaultHeight(static_cast<int>(std::lround(297 / 25.4 * FResolution))),
      d(std::make_unique<TPdfDocumentPrivate>()),
      FCanvas(std::make_unique<TPdfCanvas>(this)) {
  d->Start(FResolution);
}

TPdfDocument::~TPdfDocument() {
  FCanvas->Forget();
  if (d->Painter.isActive()) d->Painter.end();
}

void TPdfDocument::NewDoc() {
  // The canvas lets go first, because Start ends the painter and destroys the writer it refers to.
  // Title and creator belong to the writer and are set again on the new one; the author stays in
  // d.
  FCanvas->Forget();
  d->Start(FResolution);
  d->Writer->setTitle(FTitle);
  d->Writer->setCreator(FCreator);
}

void TPdfDocument::SetTitle(const QString& title) {
  FTitle = title;
  d->Writer->setTitle(title);
}

void TPdfDocument::SetAuthor(const QString& author) {
  FAuthor = author;
  // Takes effect if set before the first page opens, when OpenCurrent builds the metadata; later
  // changes wait for NewDoc.
  d->Author = author;
}

void TPdfDocument::SetCreator(const QString& creator) {
  FCreator = creator;
  d->Writer->setCreator(creator);
}

void TPdfDocument::CheckSize(int value) const {
  if (value < 0) throw ERangeError(QStringLiteral("Page size out of range"));
}

void TPdfDocument::SetDefaultPageWidth(int width) {
  CheckSize(width);
  FDefaultWidth = width;
}

void TPdfDocument::SetDefaultPageHeight(int height) {
  CheckSize(height);
  FDefaultHeight = height;
}

void TPdfDocument::AddPage() {
  if (d->Finished) throw EInvalidOperation(QStringLiteral("The PDF document has been saved"));
  d->Pages.push_back({FDefaultWidth, FDefaultHeight});
  // The canvas opens the new page when it next draws.
  if (d->Painter.isActive()) FCanvas->Forget();
}

int TPdfDocument::PageCount() const { return static_cast<int>(d->Pages.size()); }

int TPdfDocument::PageWidth() const { return d->Pages.empty() ? FDefaultWidth : d->Pages.back().Width; }

int TPdfDocument::PageHeight() const { return d->Pages.empty() ? FDefaultHeight : d->Pages.back().Height; }

void TPdfDocument::SetPageWidth(int width) {
  CheckSize(width);
  // Equal when the last page has gone to the writer, and its size is then fixed. Otherwise the new
  // width becomes the default too, so following pages inherit it; without pages it sets just the
  // default.
  if (!d->Pages.empty() && d->Opened == PageCount() - 1)
    throw EInvalidOperation(QStringLiteral("The page has been drawn on"));
  FDefaultWidth = width;
  if (!d->Pages.empty()) d->Pages.back().Width = width;
}

void TPdfDocument::SetPageHeight(int height) {
  CheckSize(height);
  if (!d->Pages.empty() && d->Opened == PageCount() - 1)
    throw EInvalidOperation(QStringLiteral("The page has been drawn on"));
  FDefaultHeight = height;
  if (!d->Pages.empty()) d->Pages.back().Height = height;
}

TCanvas* TPdfDocument::Canvas() {
  FCanvas->TakeResolution(d->Writer.get());
  return FCanvas.get();
}

QByteArray TPdfDocument::SaveToBytes() {
  if (!d->Finished) {
    // A document without pages is saved with one blank default page, and OpenCurrent brings in the
    // pages that were added but not drawn on.
    if (d->Pages.empty()) d->Pages.push_back({FDefaultWidth, FDefaultHeight});
    d->OpenCurrent(FResolution);
    FCanvas->Forget();
    // Ending the painter writes the rest of the PDF, so it comes before the buffer closes;
    // Finished then makes later saves return the same bytes.
    d->Painter.end();
    d->Buffer.close();
    d->Finished = true;
  }
  return d->Data;
}

void TPdfDocument::SaveToFile(const QString& fileName) {
  // This finishes the document even if the file then can't be written; another SaveToFile still
  // works from the kept bytes.
  const QByteArray bytes = SaveToBytes();
  // Written under a temporary name beside the target and renamed when
  // whole: a failed write leaves no half file (and keeps an old one).
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
}

void TPdfDocument::SaveToStream(TStream& stream) { stream.WriteBuffer(SaveToBytes()); }
