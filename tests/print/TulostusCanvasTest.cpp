#include <gtest/gtest.h>

#include <cmath>

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Printers.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusSivutus.h"
#include <QImage>
#include <algorithm>
#include <QColor>
#include "support/TestSupport.h"

namespace {

class TulostusCanvasTest : public testing::Test {
 protected:
  void SetUp() override { CreateGlobalPrinter(); }
  void TearDown() override { FreeGlobalPrinter(); }
};

// The platform's own measure of a text on a canvas at a resolution.
int PlatformWidth(const QString& name, int size, bool bold, int ppi, const QString& text) {
  TBitmap bmp(10, 10);
  TFont f;
  f.SetPixelsPerInch(ppi);
  f.SetName(name);
  f.SetSize(size);
  if (bold) f.SetStyle({fsBold});
  bmp.Canvas()->Font()->SetPixelsPerInch(ppi);
  bmp.Canvas()->Font()->Assign(f);
  return bmp.Canvas()->TextWidth(text);
}

TEST_F(TulostusCanvasTest, WithoutAPrinterTheOffScreenPageStandsIn) {
  ASSERT_TRUE(GlobalPrinter);
  TRealPrinter* p = GlobalPrinter;
  CreateGlobalPrinter();
  EXPECT_EQ(GlobalPrinter, p);  // a second call does nothing
  EXPECT_FALSE(p->PrinterExists);
  EXPECT_EQ(p->ScreenResolution(), Screen->PixelsPerInch());
  EXPECT_EQ(p->Resolution(), Screen->PixelsPerInch());
  EXPECT_EQ(p->PaperResolution(), p->Resolution());
  // The page is the chosen paper, A4 to begin with, at the resolution.
  const int ppi = Screen->PixelsPerInch();
  const auto px = [ppi](int Mm10) { return static_cast<int>(std::lround(Mm10 * ppi / 254.0)); };
  EXPECT_EQ(p->PageWidth(), px(2100));
  EXPECT_EQ(p->PageHeight(), px(2970));
  EXPECT_NEAR(p->PageWidthmm(), 21000, 30);
  EXPECT_NEAR(p->PageHeightmm(), 29700, 30);
  EXPECT_FALSE(p->Printing());
  p->BeginDoc();  // nothing to begin without a printer
  EXPECT_FALSE(p->Printing());
  p->EndDoc();
  // Copies go to the system printer object also without a printer.
  const int kopiot = p->Copies();
  p->SetCopies(3);
  EXPECT_EQ(p->Copies(), 3);
  EXPECT_EQ(Printer()->Copies(), 3);
  p->SetCopies(kopiot);
  EXPECT_FALSE(p->SetPaperSize(0, 0, 0));
  EXPECT_FALSE(p->SetPaperSize(9, 0, 0)) << "A4 already";
  EXPECT_EQ(p->PaperSize(), 9);
  EXPECT_FALSE(p->SetPaperSize(12345, 0, 0)) << "no paper of that code";
  EXPECT_TRUE(p->SetPaperSize(8, 0, 0));
  EXPECT_EQ(p->PaperSize(), 8);
  EXPECT_EQ(p->PageWidth(), px(2970));
  EXPECT_EQ(p->PageHeight(), px(4200));
  p->SetOrientation(vpoLandscape);
  EXPECT_EQ(p->Orientation(), vpoLandscape);
  EXPECT_EQ(p->PageWidth(), px(4200));
  EXPECT_EQ(p->PageHeight(), px(2970));
  // By dimensions in screen pixels: an A4 sheet either way round.
  EXPECT_TRUE(p->SetPaperSize(0, px(2100), px(2970)));
  EXPECT_EQ(p->PaperSize(), 9);
  EXPECT_EQ(p->PageWidth(), px(2970));
  FreeGlobalPrinter();
  EXPECT_EQ(GlobalPrinter, nullptr);
}

TEST_F(TulostusCanvasTest, MeasuresAgreeWithThePlatformFontMetricsAtTheResolution) {
  TRealPrinter* p = GlobalPrinter;
  const int res = p->PaperResolution();
  const QString text = QStringLiteral("Lukujärjestys 2026");
  struct Case {
    const char* name;
    int size;
    bool bold;
  };
  for (const Case& c : {Case{"DejaVu Sans", 10, false}, Case{"DejaVu Sans", 14, true}, Case{"DejaVu Serif", 8, false}}) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    p->SetFont(name, c.size, c.bold ? TVirtualFontStyles{vfsBold} : TVirtualFontStyles{});
    const int px = PlatformWidth(name, c.size, c.bold, res, text);
    EXPECT_GT(px, 0);
    EXPECT_EQ(p->TextWidth(text), px);
    EXPECT_EQ(p->MultiLineTextWidthmm(text + QStringLiteral("\r\nx")), p->ConvertPrtPix2mm(px));
    // A line is about 1.2 em: the point size at this resolution and a bit.
    const int em = c.size * res / 72;
    EXPECT_GE(p->TextHeight(), em);
    EXPECT_LE(p->TextHeight(), em * 3 / 2);
    EXPECT_EQ(p->CharWidth(QLatin1Char('W')), p->TextWidth(QStringLiteral("W")));
  }
  // Wider at a larger size, bold wider than regular.
  p->SetFont(QStringLiteral("DejaVu Sans"), 10);
  const int regular = p->TextWidth(text);
  p->SetFont(QStringLiteral("DejaVu Sans"), 10, {vfsBold});
  EXPECT_GT(p->TextWidth(text), regular);
  p->SetFont(QStringLiteral("DejaVu Sans"), 20);
  EXPECT_NEAR(p->TextWidth(text), 2 * regular, regular / 10);
}

TEST_F(TulostusCanvasTest, DrawsOnAnAttachedCanvasAndMeasuresOnThePage) {
  TRealPrinter* p = GlobalPrinter;
  p->SetFont(QStringLiteral("DejaVu Sans"), 10);
  const int width = p->TextWidth(QStringLiteral("abc"));
  TBitmap bmp(100, 100);
  bmp.Canvas()->Brush()->SetColor(clWhite);
  bmp.Canvas()->FillRect(TRect(0, 0, 100, 100));
  p->SetCanvas(bmp.Canvas());
  p->SetBackColor(clRed);
  p->SetSolidBrush();
  p->FillRect(TRect(10, 10, 20, 20));
  p->SetPenColor(clBlue);
  p->SetPenWidth(1);
  p->Rectangle(TRect(40, 40, 60, 60));
  p->SaveClipRect();
  p->SetClipRect(TRect(0, 0, 5, 5));
  p->FillRect(TRect(0, 0, 50, 50));
  p->ResetClipRect();
  EXPECT_EQ(bmp.Canvas()->Pixels(15, 15), clRed);
  EXPECT_EQ(bmp.Canvas()->Pixels(2, 2), clRed);
  EXPECT_EQ(bmp.Canvas()->Pixels(30, 30), clWhite);  // clipped away
  EXPECT_EQ(bmp.Canvas()->Pixels(40, 50), clBlue);
  EXPECT_EQ(bmp.Canvas()->Pixels(50, 60), clBlue);
  EXPECT_EQ(bmp.Canvas()->Pixels(50, 50), clWhite);
  // Text drawn vertically reads upward from its point.
  TVirtualFont f;
  f.SetName(QStringLiteral("DejaVu Sans"));
  f.SetSize(10);
  p->UseFont(&f, 10);
  p->SetClearBrush();
  // Ink box of the black pixels inside a rectangle of the bitmap.
  const auto inkBox = [&](const TRect& r) {
    const QImage img = bmp.ToImage();
    TRect box(r.Right, r.Bottom, r.Left, r.Top);
    for (int x = r.Left; x < r.Right; ++x)
      for (int y = r.Top; y < r.Bottom; ++y)
        if (qGray(img.pixel(x, y)) < 100) {
          box.Left = std::min(box.Left, x);
          box.Right = std::max(box.Right, x + 1);
          box.Top = std::min(box.Top, y);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box;
  };
  p->TextOut(80, 95, QStringLiteral("IIIIII"), true);
  const TRect up = inkBox(TRect(70, 45, 100, 100));
  EXPECT_GT(up.Height(), 2 * up.Width());
  // The turn is for that text only: the next text runs across again.
  EXPECT_EQ(bmp.Canvas()->Font()->Orientation(), 0);
  p->TextRect(TRect(0, 70, 60, 100), 2, 72, QStringLiteral("IIIIII"), false);
  const TRect across = inkBox(TRect(0, 62, 60, 100));
  EXPECT_GT(across.Width(), 2 * across.Height());
  // The preview canvas does not change the measures.
  EXPECT_EQ(p->TextWidth(QStringLiteral("abc")), width);
  p->SetCanvas(nullptr);
}

TEST(TulostusCanvasPaperTest, PaperBySizeInInches) {
  struct Case {
    double a, b;
    uint16_t code;
  };
  const Case cases[] = {
      {8.27, 11.69, 9}, {11.69, 8.27, 9}, {8.3, 11.8, 0},  {8.3, 11.7, 9}, {7.5, 10.5, 9},
      {11.69, 16.54, 8}, {5.83, 8.27, 11}, {16.54, 23.39, 66}, {8.5, 11.0, 0}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
    EXPECT_EQ(PaperCodeForInches(c.a, c.b), c.code);
  }
}

// A printer that prints into a PDF file at 300 dpi stands in for a real one.
class TulostusCanvasFilePrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    auto* printer = new TPrinter();
    printer->AddFilePrinter(QStringLiteral("PDF"),
                            testsupport::NewTempFolder(QStringLiteral("realprinter")) + QStringLiteral("job.pdf"), 300);
    SetPrinter(printer);
    CreateGlobalPrinter();
  }
  void TearDown() override {
    FreeGlobalPrinter();
    SetPrinter(nullptr);
  }
};

TEST_F(TulostusCanvasFilePrinterTest, MeasuresAtThePrintersResolution) {
  TRealPrinter* p = GlobalPrinter;
  ASSERT_TRUE(p->PrinterExists);
  EXPECT_EQ(p->PaperResolution(), 300);
  EXPECT_EQ(p->PageWidth(), Printer()->PageWidth());
  EXPECT_EQ(p->PaperSize(), 9);
  p->SetCopies(2);
  EXPECT_EQ(p->Copies(), 2);
  EXPECT_EQ(Printer()->Copies(), 2);

  const QString text = QStringLiteral("Lukujärjestys 2026");
  p->SetFont(QStringLiteral("DejaVu Sans"), 10);
  const int px = p->TextWidth(text);
  const int platform = PlatformWidth(QStringLiteral("DejaVu Sans"), 10, false, 300, text);
  EXPECT_NEAR(px, platform, platform / 50);
  const int mm300 = p->MultiLineTextWidthmm(text);

  // The same text on the off-screen page at 96 dpi comes to about as many
  // hundredths of a millimetre.
  TBitmap bmp(10, 10);
  bmp.Canvas()->Font()->SetPixelsPerInch(96);
  TFont f;
  f.SetName(QStringLiteral("DejaVu Sans"));
  f.SetSize(10);
  bmp.Canvas()->Font()->Assign(f);
  const int mm96 = bmp.Canvas()->TextWidth(text) * 2540 / 96;
  EXPECT_NEAR(mm300, mm96, mm96 / 20);
  const int em = 10 * 300 / 72;
  EXPECT_GE(p->TextHeight(), em);
  EXPECT_LE(p->TextHeight(), em * 3 / 2);
}

// What a printer tells of itself and measures, to compare two printers.
struct TTulostimenTiedot {
  bool Exists;
  int Resolution, PaperResolution, PageWidth, PageHeight, Paper, Copies, TextWidth, TextHeight;
  TVirtualPrinterOrientation Orientation;
  bool operator==(const TTulostimenTiedot&) const = default;
};

TTulostimenTiedot Tiedot(TRealPrinter& p) {
  p.SetFont(QStringLiteral("DejaVu Sans"), 10);
  return {p.PrinterExists,        p.Resolution(),  p.PaperResolution(),
          p.PageWidth(),          p.PageHeight(),  p.PaperSize(),
          p.Copies(),             p.TextWidth(QStringLiteral("Lukujärjestys 2026")),
          p.TextHeight(),         p.Orientation()};
}

// Without a printer a printer made without asking for its device measures
// as one made by CreateGlobalPrinter, before and after it asks.
TEST_F(TulostusCanvasTest, WithoutAPrinterAskingLaterMeasuresTheSame) {
  const TTulostimenTiedot heti = Tiedot(*GlobalPrinter);
  ASSERT_FALSE(heti.Exists);
  FreeGlobalPrinter();
  CreateGlobalPrinterWithoutDevice();
  EXPECT_EQ(Tiedot(*GlobalPrinter), heti);
  AskGlobalPrinterDevice();
  EXPECT_EQ(Tiedot(*GlobalPrinter), heti);
  GlobalPrinter->SetOrientation(vpoLandscape);
  EXPECT_EQ(GlobalPrinter->PageWidth(), heti.PageHeight);
}

// The main window makes the shared printer without asking the system for
// its device and asks once it is on the screen: until then the printer is
// one without a device; asked, it is the one CreateGlobalPrinter makes.
TEST_F(TulostusCanvasFilePrinterTest, AskedLaterThePrinterIsAsIfMadeWithItsDevice) {
  const TTulostimenTiedot heti = Tiedot(*GlobalPrinter);
  ASSERT_TRUE(heti.Exists);
  FreeGlobalPrinter();
  const int ppi = Screen->PixelsPerInch();

  for (bool viaCreate : {false, true}) {
    SCOPED_TRACE(viaCreate ? "asked by CreateGlobalPrinter" : "asked by AskGlobalPrinterDevice");
    CreateGlobalPrinterWithoutDevice();
    TRealPrinter* p = GlobalPrinter;
    ASSERT_NE(p, nullptr);
    // Without a device: the off-screen A4 page at the screen's resolution.
    const TTulostimenTiedot ilman = Tiedot(*p);
    EXPECT_FALSE(ilman.Exists);
    EXPECT_EQ(ilman.Resolution, ppi);
    EXPECT_EQ(ilman.PaperResolution, ppi);
    EXPECT_EQ(ilman.PageWidth, static_cast<int>(std::lround(2100 * ppi / 254.0)));
    EXPECT_EQ(ilman.Paper, 9);
    EXPECT_GT(ilman.TextWidth, 0);
    CreateGlobalPrinterWithoutDevice();
    EXPECT_EQ(GlobalPrinter, p);
    if (viaCreate)
      CreateGlobalPrinter();
    else
      AskGlobalPrinterDevice();
    EXPECT_EQ(GlobalPrinter, p) << "the same printer, now with its device";
    EXPECT_EQ(Tiedot(*p), heti);
    AskGlobalPrinterDevice();  // once
    EXPECT_EQ(Tiedot(*p), heti);
    FreeGlobalPrinter();
  }
  AskGlobalPrinterDevice();  // without a printer: nothing
  EXPECT_EQ(GlobalPrinter, nullptr);
  CreateGlobalPrinter();
}

// The preview: a screen driver draws a laid-out page on the bitmap the
// preview window gives it, white sheet first, text where the cell is.
TEST_F(TulostusCanvasTest, PreviewControlPaintsThroughItsOwner) {
  TTulostusCanvas control;
  EXPECT_EQ(control.Width(), 100);
  EXPECT_EQ(control.Height(), 100);
  TScreenTulostaja* t = control.Tulostaja();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->TulostusMode(), tmScreen);
  EXPECT_EQ(t->Zoom(), 100);
  EXPECT_EQ(t->VPrinter(), t->ScreenPrinter());

  TTulostusGrid grid;
  grid.SetColWidths({6000});
  grid.Column(0)->SetLeft(1000);
  grid.SetLeft(1000);
  grid.SetTop(1000);
  grid.SetWidth(6000);
  grid.SetHeight(10000);
  grid.CreateCell(0, 0, 0)->SetText(QStringLiteral("MMMMMMMM"));
  grid.RowItem(0)->SetHeight(800);
  TTulostusSivuttaja s;
  s.PageWidth = t->VPrinter()->PageWidthmm();
  s.PageHeight = t->VPrinter()->PageHeightmm();
  s.SetPageList(t->Pages());
  s.Grids()->Add(&grid);
  s.Sivuta();
  ASSERT_EQ(t->PageCount(), 1);

  TRealPrinter* dev = t->ScreenPrinter();
  const int w = dev->ConvertPrtPix2ScrPix(t->PageWidth());
  const int h = dev->ConvertPrtPix2ScrPix(t->PageHeight());
  EXPECT_EQ(t->PageWidthWithZoom(), t->PageWidth());
  TBitmap bmp(w, h);
  bmp.Canvas()->Brush()->SetColor(clBlack);
  bmp.Canvas()->FillRect(TRect(0, 0, w, h));
  int painted = 0;
  control.OnPaint = [&](TObject* sender) {
    EXPECT_EQ(sender, &control);
    ++painted;
    t->SetCanvas(bmp.Canvas());
    t->PrintPage(1);
    t->SetCanvas(nullptr);
  };
  TBitmap shot(100, 100);
  control.PaintTo(shot);
  EXPECT_EQ(painted, 1);
  const QImage img = bmp.ToImage();
  // Sheet cleared to white; the text lies in the cell (10 mm + 1 mm margin).
  EXPECT_EQ(img.pixelColor(w - 2, h - 2), QColor(Qt::white));
  const int x0 = dev->Convertmm2ScrPix(1100);
  const int y0 = dev->Convertmm2ScrPix(1000);
  int ink = 0;
  for (int x = x0; x < x0 + dev->Convertmm2ScrPix(3000); ++x)
    for (int y = y0; y < y0 + dev->Convertmm2ScrPix(800); ++y)
      if (qGray(img.pixel(x, y)) < 128) ++ink;
  EXPECT_GT(ink, 20);
  t->Clear();
}

}  // namespace
