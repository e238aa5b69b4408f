/*
 * Tests the printer object, the toolkit's print support and the PDF document, mostly by reading
 * back what they write. The helpers at the top work on the bytes of a finished PDF: they cut out
 * streams, turn the first font size into points and count page objects. FilePrinterTest adds a 300
 * dpi printer that writes to a PDF file, so a job can run from BeginDoc through NewPage to EndDoc
 * without hardware; the file is read only after EndDoc.
 */
#include "platform/Printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "platform/QtPrintSupport.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "platform/Zlib.h"
#include "support/TestSupport.h"

namespace {

// The page content streams of a PDF, inflated.
std::vector<QByteArray> PdfStreams(const QByteArray& pdf) {
  std::vector<QByteArray> out;
  qsizetype at = 0;
  while ((at = pdf.indexOf("stream\n", at)) >= 0) {
    const qsizetype start = at + 7;
    const qsizetype end = pdf.indexOf("endstream", start);
    if (end < 0) break;
    const QByteArray raw = pdf.mid(start, end - start);
    const qsizetype dict = pdf.lastIndexOf("<<", at);
    if (pdf.mid(dict, at - dict).contains("/FlateDecode")) {
      try {
        // Data that does not inflate raises and is left out of the result, and the scan goes on.
        out.push_back(ZInflate(raw));
      } catch (const Exception&) {
      }
    } else {
      out.push_back(raw);
    }
    at = end;
  }
  return out;
}

// The size in points of the first text drawn in the PDF: the size of its
// Tf times the scale of the page matrix set before it.
double PdfFirstTextPoints(const QByteArray& pdf) {
  // Only the second captured number, the vertical scale, is used below.
  static const QRegularExpression cm(QStringLiteral("([-0-9.]+) [-0-9.]+ [-0-9.]+ ([-0-9.]+) [-0-9.]+ [-0-9.]+ cm"));
  static const QRegularExpression tf(QStringLiteral("/F\\d+ ([-0-9.]+) Tf"));
  for (const QByteArray& s : PdfStreams(pdf)) {
    const QString text = QString::fromLatin1(s);
    const auto t = tf.match(text);
    if (!t.hasMatch()) continue;
    // Matrices set before the Tf multiply together, and a flipped page has a negative scale, hence
    // the absolute value. At 300 dpi a scale of 72 / 300 = 0.24 turns a font of 66.67 units into
    // 16 points.
    double scale = 1;
    auto it = cm.globalMatch(text.left(t.capturedStart()));
    while (it.hasNext()) scale *= std::abs(it.next().captured(2).toDouble());
    return std::abs(t.captured(1).toDouble()) * scale;
  }
  // No text found gives 0, which the size checks here reject.
  return 0;
}

int PdfPageCount(const QByteArray& pdf) {
  // The word boundary keeps /Pages, the node of the page tree, out of the count. The pattern runs
  // over the raw file, so it sees page objects only where they are not packed in a compressed
  // stream.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
  int n = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) ++n;
  return n;
}

bool NoPrinterInstalled() { return TPrinter().Printers()->Count() == 0; }

}  // namespace

TEST(PrinterTest, NoPrinterInstalledIsQuietUntilTheDeviceIsNeeded) {
  // The expectations hold only where no printer exists, so elsewhere the test is skipped, not
  // failed.
  if (!NoPrinterInstalled()) GTEST_SKIP() << "a printer is installed here";
  TPrinter p;
  EXPECT_EQ(p.Printers()->Count(), 0);
  EXPECT_EQ(p.PrinterIndex(), -1);
  EXPECT_FALSE(p.Printing());
  // Settings kept by the printer object work without a printer.
  p.SetCopies(3);
  EXPECT_EQ(p.Copies(), 3);
  p.SetOrientation(poLandscape);
  EXPECT_EQ(p.Orientation(), poLandscape);
  p.SetTitle(QStringLiteral("Lista"));
  EXPECT_EQ(p.PaperSize(), 0);
  EXPECT_FALSE(p.SetPaperSize(DMPAPER_A4));
  EXPECT_TRUE(p.PaperCodes().empty());
  // What needs the device raises, which is how callers find there is none.
  EXPECT_THROW(p.Canvas()->TextWidth(QStringLiteral(" ")), EPrinter);
  EXPECT_THROW(p.Canvas()->TextOut(0, 0, QStringLiteral("x")), EPrinter);
  EXPECT_THROW(p.PageWidth(), EPrinter);
  EXPECT_THROW(p.GetDeviceCaps(LOGPIXELSX), EPrinter);
  EXPECT_THROW(p.BeginDoc(), EPrinter);
  EXPECT_THROW(p.NewPage(), EPrinter);
  EXPECT_THROW(p.EndDoc(), EPrinter);
  // Index 0 is out of range in an empty list and raises, while -1, no printer chosen, is accepted.
  EXPECT_THROW(p.SetPrinterIndex(0), EPrinter);
  p.SetPrinterIndex(-1);
  EXPECT_EQ(p.PrinterIndex(), -1);
}

TEST(PrinterTest, PaperCodesAndSizes) {
  // Sizes are in tenths of a millimetre, portrait: A4 is 210 x 297 mm, so 2100 x 2970.
  struct Case {
    int code, width, height;
  } cases[] = {{DMPAPER_A4, 2100, 2970}, {DMPAPER_A3, 2970, 4200}, {DMPAPER_A5, 1480, 2100}, {DMPAPER_A2, 4200, 5940}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const TSize s = PaperSizeOfCode(c.code);
    EXPECT_EQ(s.cx, c.width);
    EXPECT_EQ(s.cy, c.height);
    EXPECT_EQ(PaperCodeOfSize(c.width, c.height), c.code);
    // For A4 this asks for 2975 x 2095: the sides are swapped and each is half a millimetre off,
    // yet the code must still be found.
    EXPECT_EQ(PaperCodeOfSize(c.height + 5, c.width - 5), c.code);  // landscape, within a millimetre
  }
  EXPECT_EQ(PaperSizeOfCode(0).cx, 0);
  EXPECT_EQ(PaperSizeOfCode(9999).cx, 0);
  EXPECT_EQ(PaperCodeOfSize(1234, 777), 0);
  // 2970 is a side of both A4 and A3, but a zero side matches no paper.
  EXPECT_EQ(PaperCodeOfSize(0, 2970), 0);
}

class FilePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = testsupport::NewTempFolder(QStringLiteral("printer")) + QStringLiteral("job.pdf");
    p.AddFilePrinter(QStringLiteral("PDF"), file, 300);
  }
  QString file;
  TPrinter p;
};

TEST_F(FilePrinterTest, DeviceCapsOfA4At300Dpi) {
  // SetUp sets no index, so adding the file printer must also have made it the current one.
  EXPECT_EQ(p.Printers()->Strings(p.PrinterIndex()), QStringLiteral("PDF"));
  EXPECT_EQ(p.GetDeviceCaps(LOGPIXELSX), 300);
  EXPECT_EQ(p.GetDeviceCaps(LOGPIXELSY), 300);
  EXPECT_EQ(p.PaperSize(), DMPAPER_A4);
  // 210 mm / 25.4 * 300 is 2480.3 pixels and 297 mm gives 3507.9; the tolerance allows for
  // rounding.
  EXPECT_NEAR(p.GetDeviceCaps(PHYSICALWIDTH), 2480, 2);
  EXPECT_NEAR(p.GetDeviceCaps(PHYSICALHEIGHT), 3508, 2);
  // The printable area lies inside the paper, its offsets being the margins.
  const int ox = p.GetDeviceCaps(PHYSICALOFFSETX);
  const int oy = p.GetDeviceCaps(PHYSICALOFFSETY);
  EXPECT_GE(ox, 0);
  EXPECT_GE(oy, 0);
  EXPECT_EQ(p.PageWidth(), p.GetDeviceCaps(HORZRES));
  EXPECT_LE(ox + p.PageWidth(), p.GetDeviceCaps(PHYSICALWIDTH));
  EXPECT_LE(oy + p.PageHeight(), p.GetDeviceCaps(PHYSICALHEIGHT));
  EXPECT_GT(p.PageWidth(), 2000);

  p.SetOrientation(poLandscape);
  EXPECT_EQ(p.Orientation(), poLandscape);
  EXPECT_GT(p.PageWidth(), p.PageHeight());
  // Portrait must be back before the A3 check below, which expects the short side, 297 mm or 3508
  // pixels, as the width.
  p.SetOrientation(poPortrait);

  const std::vector<int> codes = p.PaperCodes();
  ASSERT_EQ(codes.size(), p.PaperNames().size());
  EXPECT_NE(std::find(codes.begin(), codes.end(), DMPAPER_A2), codes.end());
  EXPECT_TRUE(p.SetPaperSize(DMPAPER_A3));
  EXPECT_EQ(p.PaperSize(), DMPAPER_A3);
  EXPECT_NEAR(p.GetDeviceCaps(PHYSICALWIDTH), 3508, 2);
  EXPECT_FALSE(p.SetPaperSize(12345));
  EXPECT_EQ(p.PaperSize(), DMPAPER_A3);
}

TEST_F(FilePrinterTest, JobPagesAndFontsAtThePrinterResolution) {
  // The canvas is fetched once and used before the job and on both pages, so the pointer has to
  // stay valid through BeginDoc and NewPage.
  TCanvas* c = p.Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  // 16 pt at 300 dpi is 16 * 300 / 72 = 66.67 pixels, rounded to 67; the negative sign marks a
  // character height, without the extra line spacing.
  c->Font()->SetSize(16);
  // Measuring between jobs already goes by the printer's resolution.
  EXPECT_EQ(c->Font()->Height(), -67);
  EXPECT_GT(c->TextHeight(QStringLiteral("X")), 67);
  p.SetTitle(QStringLiteral("Oppilaslista"));
  p.BeginDoc();
  EXPECT_TRUE(p.Printing());
  // A running job refuses both a second start and a change of printer.
  EXPECT_THROW(p.BeginDoc(), EPrinter);
  EXPECT_THROW(p.SetPrinterIndex(-1), EPrinter);
  EXPECT_EQ(p.PageNumber(), 1);
  c->TextOut(100, 100, QStringLiteral("Sivu 1"));
  p.NewPage();
  EXPECT_EQ(p.PageNumber(), 2);
  c->TextOut(100, 100, QStringLiteral("Sivu 2"));
  p.EndDoc();
  EXPECT_FALSE(p.Printing());
  const QByteArray pdf = testsupport::ReadAll(file);
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  EXPECT_EQ(PdfPageCount(pdf), 2);
  // The font height rounded to 67 pixels may come back as 67 * 0.24 = 16.08 points, which the
  // tolerance covers.
  EXPECT_NEAR(PdfFirstTextPoints(pdf), 16.0, 0.3);
}

TEST_F(FilePrinterTest, AbortLeavesNoJob) {
  p.BeginDoc();
  p.Canvas()->TextOut(10, 10, QStringLiteral("x"));
  p.Abort();
  EXPECT_FALSE(p.Printing());
  EXPECT_TRUE(p.Aborted());
  EXPECT_FALSE(QFile::exists(file));
  // The first Abort ended the job, so a second one has nothing to end and raises.
  EXPECT_THROW(p.Abort(), EPrinter);
  // A new job after the abort works.
  p.BeginDoc();
  EXPECT_FALSE(p.Aborted());
  p.EndDoc();
  EXPECT_TRUE(QFile::exists(file));
}

// The toolkit's print support, opened at run time, gives a printer and the
// print dialog over it that keep what is set on them, read back both
// through the functions found in the library and through the objects' own
// (virtual and meta-object) ones.
TEST(QtPrintSupportTest, PrinterAndDialogKeepWhatIsSet) {
  ASSERT_EQ(qtprint::LoadError(), QString());
  const std::unique_ptr<QPrinter> p = qtprint::NewPrinter(QPrinter::HighResolution);
  const QString file = testsupport::NewTempFolder(QStringLiteral("qtprint")) + QStringLiteral("out.pdf");
  qtprint::SetOutputFormat(*p, QPrinter::PdfFormat);
  qtprint::SetOutputFileName(*p, file);
  EXPECT_EQ(qtprint::OutputFileName(*p), file);
  qtprint::SetPrinterName(*p, QString());
  EXPECT_EQ(qtprint::PrinterName(*p), QString());
  qtprint::SetResolution(*p, 150);
  // Read through the object's own virtual function, to show that the value set through the library
  // reached the same printer.
  EXPECT_EQ(p->logicalDpiX(), 150);
  qtprint::SetCopyCount(*p, 3);
  EXPECT_EQ(qtprint::CopyCount(*p), 3);
  qtprint::SetCollateCopies(*p, false);
  EXPECT_FALSE(qtprint::CollateCopies(*p));
  qtprint::SetCollateCopies(*p, true);
  EXPECT_TRUE(qtprint::CollateCopies(*p));
  qtprint::SetFromTo(*p, 2, 5);
  qtprint::SetPrintRange(*p, QPrinter::PageRange);
  EXPECT_EQ(qtprint::FromPage(*p), 2);
  EXPECT_EQ(qtprint::ToPage(*p), 5);
  EXPECT_EQ(qtprint::PrintRange(*p), QPrinter::PageRange);
  EXPECT_TRUE(p->setPageSize(QPageSize(QPageSize::A4)));
  qtprint::SetFullPage(*p, true);
  const QRectF paper = qtprint::PaperRect(*p, QPrinter::Millimeter);
  EXPECT_NEAR(paper.width(), 210, 0.5);
  EXPECT_NEAR(paper.height(), 297, 0.5);
  EXPECT_EQ(qtprint::PageRect(*p, QPrinter::Millimeter), paper);  // full page: no margins
  EXPECT_NEAR(qtprint::PageRect(*p, QPrinter::DevicePixel).width(), 210 / 25.4 * 150, 2);

  // The dialog works on the printer, so it is declared after it and destroyed before it.
  const std::unique_ptr<QPrintDialog> d = qtprint::NewPrintDialog(*p, nullptr);
  qtprint::SetMinMax(*d, 1, 9);
  qtprint::SetOption(*d, QAbstractPrintDialog::PrintPageRange);
  qtprint::SetOption(*d, QAbstractPrintDialog::PrintToFile, false);
  // The flags as the dialog's property holds them (their type's meta
  // object is the library's).
  const QVariant v = d->property("options");
  // The value is read below as a plain int straight from the variant's storage, so its size has to
  // be checked first.
  ASSERT_EQ(v.metaType().sizeOf(), static_cast<qsizetype>(sizeof(int)));
  const int options = *static_cast<const int*>(v.constData());
  EXPECT_TRUE(options & QAbstractPrintDialog::PrintPageRange);
  EXPECT_FALSE(options & QAbstractPrintDialog::PrintToFile);
}

TEST(PdfDocumentTest, SixteenPointTextOnA300DpiPageMeasuresSixteenPoints) {
  TPdfDocument doc(300);
  doc.AddPage();
  TCanvas* c = doc.Canvas();
  c->Font()->SetName(QStringLiteral("DejaVu Sans"));
  c->Font()->SetSize(16);
  EXPECT_EQ(c->Font()->Height(), -67);
  // DejaVu's line is about 1.16 em: 16 pt at 300 dpi is about 77 pixels.
  EXPECT_NEAR(c->TextHeight(QStringLiteral("X")), 78, 3);
  c->TextOut(300, 300, QStringLiteral("Kuusitoista"));
  const QByteArray pdf = doc.SaveToBytes();
  EXPECT_NEAR(PdfFirstTextPoints(pdf), 16.0, 0.3);
}

TEST(PdfDocumentTest, BitmapCanvasKeepsTheScreenResolution) {
  TBitmap bmp(10, 10);
  bmp.Canvas()->Font()->SetSize(16);
  bmp.Canvas()->TextOut(0, 0, QStringLiteral("x"));
  // -21 is 16 pt at 96 dpi: 16 * 96 / 72 = 21.33, rounded.
  EXPECT_EQ(bmp.Canvas()->Font()->Height(), -21);
}

TEST(PdfDocumentTest, PagesSizesAndSaving) {
  // At 72 dpi one pixel is one point, so page sizes compare directly with the MediaBox numbers;
  // the 210 mm of A4 give 595.
  TPdfDocument doc(72);
  doc.SetTitle(QStringLiteral("Lukujarjestys"));
  doc.SetCreator(QStringLiteral("Orvex"));
  EXPECT_EQ(doc.PageCount(), 0);
  EXPECT_EQ(doc.PageWidth(), 595);
  EXPECT_THROW(doc.SetPageWidth(-1), ERangeError);
  doc.AddPage();
  // A size set on a page not yet drawn on changes that page and also becomes the default for later
  // ones.
  doc.SetPageWidth(400);
  doc.SetPageHeight(300);
  EXPECT_EQ(doc.PageWidth(), 400);
  doc.Canvas()->Rectangle(10, 10, 50, 50);
  // The page has been drawn on: its size is fixed.
  EXPECT_THROW(doc.SetPageWidth(500), EInvalidOperation);
  doc.AddPage();  // takes the default set above: 400 x 300
  doc.AddPage();  // stays blank
  // Changes the width of the third page only; its height stays at the default 300, hence 200x300
  // below.
  doc.SetPageWidth(200);
  const QByteArray pdf = doc.SaveToBytes();
  EXPECT_EQ(PdfPageCount(pdf), 3);
  static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
  QStringList boxes;
  for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    boxes << QStringLiteral("%1x%2").arg(m.captured(1).toDouble()).arg(m.captured(2).toDouble());
  }
  EXPECT_EQ(boxes, QStringList({"400x300", "400x300", "200x300"}));
  // Text strings of the information are UTF-16.
  const auto utf16 = [](const char* s) {
    QByteArray out;
    // A zero byte before each character makes big-endian UTF-16, which holds for the plain ASCII
    // titles used here.
    for (const char* p = s; *p; ++p) out.append('\0').append(*p);
    return out;
  };
  EXPECT_TRUE(pdf.contains(utf16("Lukujarjestys")));
  EXPECT_TRUE(pdf.contains(utf16("Orvex")));
  // Once saved, the document takes no new page until NewDoc, though it can be saved again.
  EXPECT_THROW(doc.AddPage(), EInvalidOperation);

  TMemoryStream ms;
  doc.SaveToStream(ms);
  EXPECT_EQ(ms.Size(), pdf.size());
  EXPECT_THROW(doc.SaveToFile(testsupport::TempDir() + QStringLiteral("no/such/folder/x.pdf")), EFCreateError);

  doc.NewDoc();
  EXPECT_EQ(doc.PageCount(), 0);
  doc.AddPage();
  doc.Canvas()->TextOut(1, 1, QStringLiteral("uusi"));
  const QString name = testsupport::NewTempFolder(QStringLiteral("pdfdoc")) + QStringLiteral("a.pdf");
  doc.SaveToFile(name);
  // One page, not four: NewDoc dropped the three made before it.
  EXPECT_EQ(PdfPageCount(testsupport::ReadAll(name)), 1);
}
