#include <gtest/gtest.h>

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "SivutusTestSupport.h"
#include "platform/Graphics.h"
#include "platform/GraphicsQt.h"
#include "platform/Printers.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusSynPdf.h"
#include "support/TestSupport.h"

namespace {

using sivutustest::MakeGrid;
using testsupport::NewTempFolder;
using testsupport::ReadAll;

// MediaBox sizes of the pages of a PDF, in points.
std::vector<QSizeF> SynPdfMediaBoxes(const QByteArray& pdf) {
  std::vector<QSizeF> out;
  static const QRegularExpression re(QStringLiteral("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]"));
  auto it = re.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    const auto m = it.next();
    out.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                     m.captured(4).toDouble() - m.captured(2).toDouble());
  }
  return out;
}

class SynPdfTest : public testing::Test {
 protected:
  TSynPdfTulostaja t;
  std::vector<std::unique_ptr<TTulostusGrid>> grids;

  void TearDown() override { t.Clear(); }
  // A4 in device pixels, then a list of Rows rows paginated on it.
  void Printout(int rows) {
    TVirtualSynPdfPrinter* d = t.PdfPrinter();
    d->SetPageWidth(d->Convertmm2PrtPix(21000));
    d->SetPageHeight(d->Convertmm2PrtPix(29700));
    grids.emplace_back(MakeGrid(rows, 600, {3000, 8000}));
    TTulostusGrid* g = grids.back().get();
    sivutustest::MoveGrid(g, 1500, 1500);
    g->SetHeight(26000);
    g->SetBorderBits(15);
    TTulostusSivuttaja s;
    s.PageWidth = d->PageWidthmm();
    s.PageHeight = d->PageHeightmm();
    s.SetPageList(t.Pages());
    s.Grids()->Add(g);
    s.Sivuta();
    t.PrepareKetjut();
    t.SetTitle(QStringLiteral("Oppilaslista"));
  }
  QByteArray Save() {
    TMemoryStream ms;
    t.SaveToStream(&ms);
    return QByteArray(static_cast<const char*>(ms.Memory()), static_cast<qsizetype>(ms.Size()));
  }
};

TEST_F(SynPdfTest, A4PageIsExactlyThePaper) {
  Printout(10);
  EXPECT_EQ(t.PdfPrinter()->PageWidth(), 620);
  EXPECT_EQ(t.PdfPrinter()->PageHeight(), 877);
  ASSERT_TRUE(t.PrintToPrinter(1, t.ThumbSivuLkm()));
  const QByteArray pdf = Save();
  const auto boxes = SynPdfMediaBoxes(pdf);
  ASSERT_EQ(boxes.size(), 1u) << pdf.left(2000).toStdString();
  EXPECT_EQ(qRound(boxes[0].width()), 595);
  EXPECT_EQ(qRound(boxes[0].height()), 842);
}

TEST_F(SynPdfTest, ThreeSheetsMakeThreePages) {
  // Measuring right after Clear uses the page made in advance.
  EXPECT_GT(t.PdfPrinter()->TextWidth(QStringLiteral("Mitattu")), 0);
  Printout(100);
  ASSERT_EQ(t.Pages()->Count(), 3);
  ASSERT_TRUE(t.PrintToPrinter(1, t.ThumbSivuLkm()));
  EXPECT_EQ(t.PdfPrinter()->PdfPageCount(), 3);
  EXPECT_EQ(SynPdfMediaBoxes(Save()).size(), 3u);
}

TEST_F(SynPdfTest, LockedFileIsSavedUnderTheNextFreeNumber) {
  Printout(5);
  ASSERT_TRUE(t.PrintToPrinter(1, 1));
  const QString dir = NewTempFolder(QStringLiteral("synpdf"));
  // A folder in the file's place cannot be written over.
  ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("raportti.pdf")));
  ASSERT_TRUE(QDir(dir).mkpath(QStringLiteral("raportti1.pdf")));
  QString name = dir + QStringLiteral("/raportti.pdf");
  EXPECT_THROW(t.SaveToFile(name, false), Exception);
  EXPECT_EQ(name, dir + QStringLiteral("/raportti.pdf"));
  t.SaveToFile(name, true);
  EXPECT_EQ(name, dir + QStringLiteral("/raportti2.pdf"));
  EXPECT_TRUE(ReadAll(name).startsWith("%PDF"));
  EXPECT_EQ(SynPdfNumberedName(QStringLiteral("C:\\a.b\\lista"), 3), QStringLiteral("C:\\a.b\\lista3"));
}

TEST_F(SynPdfTest, DocumentCarriesTitleAndCreator) {
  Printout(5);
  ASSERT_TRUE(t.PrintToPrinter(1, 1));
  const QByteArray pdf = Save();
  // Information strings are written as UTF-16 with a byte-order mark.
  const auto utf16 = [](const QString& s) {
    QByteArray b("\xFE\xFF", 2);
    for (QChar c : s) {
      b.append(static_cast<char>(c.unicode() >> 8));
      b.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return b;
  };
  EXPECT_TRUE(pdf.contains(utf16(QStringLiteral("Orvex"))) || pdf.contains("(Orvex)"));
  EXPECT_TRUE(pdf.contains(utf16(QStringLiteral("Oppilaslista"))) || pdf.contains("(Oppilaslista)"));
  // The author is in the document's XMP metadata, which the catalog names.
  EXPECT_TRUE(pdf.contains("/Metadata"));
  EXPECT_TRUE(pdf.contains("<dc:creator><rdf:Seq><rdf:li>Orvex</rdf:li></rdf:Seq></dc:creator>"));
  EXPECT_TRUE(pdf.contains("<rdf:li xml:lang=\"x-default\">Oppilaslista</rdf:li>"));
  EXPECT_TRUE(pdf.contains("<xmp:CreatorTool>Orvex</xmp:CreatorTool>"));
  // A cleared device starts a document with the same author.
  t.Clear();
  Printout(5);
  ASSERT_TRUE(t.PrintToPrinter(1, 1));
  EXPECT_TRUE(Save().contains("<rdf:li>Orvex</rdf:li>"));
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (pdfinfo.isEmpty()) return;
  const QString dir = NewTempFolder(QStringLiteral("synpdfinfo"));
  QFile f(dir + QStringLiteral("/tiedot.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pdf);
  f.close();
  QProcess p;
  p.start(pdfinfo, {QStringLiteral("-meta"), f.fileName()});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_TRUE(p.readAllStandardOutput().contains("<rdf:li>Orvex</rdf:li>"));
}

TEST_F(SynPdfTest, PagesRenderWithTheirTextAndFrames) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  Printout(60);
  ASSERT_TRUE(t.PrintToPrinter(1, t.ThumbSivuLkm()));
  const QString dir = NewTempFolder(QStringLiteral("synpdfrender"));
  QString name = dir + QStringLiteral("/lista.pdf");
  t.SaveToFile(name, false);
  QProcess p;
  p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-f"),
                     QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), name, dir + QStringLiteral("/s")});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QImage img(dir + QStringLiteral("/s-1.png"));
  ASSERT_FALSE(img.isNull());
  // A4 at 72 dpi.
  EXPECT_EQ(img.width(), 595);
  EXPECT_EQ(img.height(), 842);
  // The grid's top frame line runs at 15 mm (42.5 pt) from 15 mm on.
  int dark = 0;
  for (int x = 50; x < 300; ++x)
    for (int y = 41; y <= 44; ++y)
      if (qGray(img.pixel(x, y)) < 128) {
        ++dark;
        break;
      }
  EXPECT_GT(dark, 240);
  // Some text inside the first column.
  int ink = 0;
  for (int x = 45; x < 80; ++x)
    for (int y = 45; y < 60; ++y)
      if (qGray(img.pixel(x, y)) < 128) ++ink;
  EXPECT_GT(ink, 10);
  if (qEnvironmentVariableIsSet("SELKAR_KEEP_PDF")) QFile::copy(name, qEnvironmentVariable("SELKAR_KEEP_PDF"));
}

// Pages of a PDF as images at 100 dpi; empty when pdftoppm is missing.
std::vector<QImage> SynPdfPages(const QString& pdftoppm, const QString& file) {
  const QString dir = NewTempFolder(QStringLiteral("synpdfpages"));
  QProcess p;
  p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), file, dir + QStringLiteral("/s")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  std::vector<QImage> out;
  for (const QString& n : QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
    out.emplace_back(QImage(dir + QLatin1Char('/') + n).convertToFormat(QImage::Format_RGB32));
  return out;
}

// Pixels where two pages of one size differ.
int SynPdfErot(const QImage& a, const QImage& b) {
  int erot = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++erot;
  return erot;
}

// The two documents rendered: Sivuja pages each, pixel for pixel the same.
// The first document's pages go to SivutA when given.
testing::AssertionResult SynPdfSamatSivut(const QString& pdftoppm, const QString& a, const QString& b, size_t sivuja,
                                          std::vector<QImage>* sivutA = nullptr) {
  std::vector<QImage> pa = SynPdfPages(pdftoppm, a), pb = SynPdfPages(pdftoppm, b);
  if (pa.size() != sivuja || pb.size() != sivuja)
    return testing::AssertionFailure() << pa.size() << " and " << pb.size() << " pages, not " << sivuja;
  for (size_t i = 0; i < sivuja; ++i) {
    if (pa[i].size() != pb[i].size()) return testing::AssertionFailure() << "page " << i + 1 << ": sizes differ";
    if (const int erot = SynPdfErot(pa[i], pb[i]))
      return testing::AssertionFailure() << "page " << i + 1 << ": " << erot << " pixels differ";
  }
  if (sivutA) *sivutA = std::move(pa);
  return testing::AssertionSuccess();
}

// What the device keeps between calls must not show on paper: clipped lines
// drawn from the glyphs laid out when they were measured, among frames, and
// measures kept past the many texts of a long list give the page that
// drawing each straight on the document's canvas gives.
TEST(SynPdfDeviceTest, KeptMeasuresAndClippedLinesDrawAsTheCanvasDoes) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString dir = NewTempFolder(QStringLiteral("synpdfdevice"));
  TVirtualFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(9);
  font.SetColor(0x204080);
  const QString pitka = QStringLiteral("Matematiikka-opetus / Fysiikka 2");

  TVirtualSynPdfPrinter d;
  d.Clear();
  d.SetVirtualFont(&font);
  const int leveys = d.TextWidth(pitka);
  ASSERT_GT(leveys, 40);
  // More texts than the device keeps laid out: the first one's width stays.
  for (int i = 0; i < 1500; ++i) d.TextWidth(QStringLiteral("Ryhmä %1").arg(i));
  EXPECT_EQ(d.TextWidth(pitka), leveys);
  TVirtualSynPdfPrinter tuore;
  tuore.Clear();
  tuore.SetVirtualFont(&font);
  EXPECT_EQ(tuore.TextWidth(pitka), leveys);

  TPdfDocument doc(TVirtualSynPdfPrinter::PdfResolution);
  doc.AddPage();
  TCanvas* c = doc.Canvas();
  c->Font()->SetName(font.Name());
  c->Font()->SetPixelsPerInch(TVirtualSynPdfPrinter::PdfResolution);
  c->Font()->SetSize(font.Size());
  c->Font()->SetColor(font.Color());
  struct TKyna {
    TColor Vari;
    int Leveys;
  };
  const TKyna kynat[] = {{0, 1}, {0, 1}, {0xFF, 1}, {0xFF, 2}, {0, 1}};
  for (int i = 0; i < 20; ++i) {
    const TKyna k = kynat[i % 5];
    const int l = 40, t = 30 + 30 * i, r = 40 + 120 + 7 * i, b = t + 24;
    d.SetPenColor(k.Vari);
    d.SetPenWidth(k.Leveys);
    c->Pen()->SetColor(k.Vari);
    c->Pen()->SetWidth(k.Leveys);
    const int kulmat[][2] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    d.MoveTo(l, t);
    c->MoveTo(l, t);
    for (int j = 1; j < 5; ++j) {
      d.LineTo(kulmat[j][0], kulmat[j][1]);
      c->LineTo(kulmat[j][0], kulmat[j][1]);
    }
    // A diagonal and a line of no length among the frames.
    d.MoveTo(r + 10, t);
    d.LineTo(r + 30, b);
    d.LineTo(r + 30, b);
    c->MoveTo(r + 10, t);
    c->LineTo(r + 30, b);
    c->LineTo(r + 30, b);
    // A line wider than its box, and one that starts left of it.
    d.SetClearBrush();
    c->Brush()->SetStyle(bsClear);
    const TRect laatikko(l + 2, t + 2, l + 60 + 3 * i, b - 2);
    d.TextRect(laatikko, l + 2, t + 4, pitka, false);
    c->TextRect(TRect(laatikko.Left, laatikko.Top, laatikko.Right + 1, laatikko.Bottom + 1), l + 2, t + 4, pitka);
    d.TextRect(TRect(r - 40, t + 2, r - 2, b - 2), r - 50, t + 4, QStringLiteral("Ryhmä %1").arg(i), false);
    c->TextRect(TRect(r - 40, t + 2, r - 1, b - 1), r - 50, t + 4, QStringLiteral("Ryhmä %1").arg(i));
    // Lines cut by the paper's edges, one wholly beside its box, and tall
    // letters cut by the top of a box at the paper's edge.
    const int leveys = d.PageWidth();
    const struct {
      TRect Laatikko;
      int X, Y;
      QString Teksti;
    } reunat[] = {
        {TRect(leveys - 60, t + 2, leveys, b - 2), leveys - 60, t + 2, pitka},
        {TRect(0, t + 2, 30, b - 2), -60 - i, t + 2, QStringLiteral("11:45 - 13:00")},
        {TRect(0, t + 2, 30, b - 2), -400, t + 2, pitka},
        {TRect(leveys - 30, t + 3, leveys, b), leveys - 30, t + 1 + i % 3, QStringLiteral("ÄÅÖ Éé")},
        {TRect(0, t + 3, 40, b), -5, t + 2, QStringLiteral("12:00 - 13:15")},
    };
    for (const auto& e : reunat) {
      d.TextRect(e.Laatikko, e.X, e.Y, e.Teksti, false);
      c->TextRect(TRect(e.Laatikko.Left, e.Laatikko.Top, e.Laatikko.Right + 1, e.Laatikko.Bottom + 1), e.X, e.Y,
                  e.Teksti);
    }
    d.SetSolidBrush();
    c->Brush()->SetStyle(bsSolid);
  }
  const QString a = dir + QStringLiteral("/laite.pdf"), b = dir + QStringLiteral("/kanvas.pdf");
  d.SaveToFile(a);
  doc.SaveToFile(b);
  std::vector<QImage> pa;
  ASSERT_TRUE(SynPdfSamatSivut(pdftoppm, a, b, 1, &pa));
  // Something was drawn: frames and text ink.
  int muste = 0;
  for (int y = 0; y < pa[0].height(); ++y)
    for (int x = 0; x < pa[0].width(); ++x)
      if (qGray(pa[0].pixel(x, y)) < 160) ++muste;
  EXPECT_GT(muste, 2000);
}

namespace {

// Arial 9 in one colour, plain and bold.
void SynPdfOhutJaLihava(TVirtualFont& ohut, TVirtualFont& lihava) {
  for (TVirtualFont* f : {&ohut, &lihava}) {
    f->SetName(QStringLiteral("Arial"));
    f->SetSize(9);
    f->SetColor(0x204080);
  }
  TVirtualFontStyles tyyli;
  tyyli.Include(vfsBold);
  lihava.SetStyle(tyyli);
}

}  // namespace

// The device keeps only so many characters of laid-out lines, and only so
// many measured texts per font. Lines drawn after theirs were let go, texts
// measured again after their font's table was emptied, and fonts taking
// turns must give the page and the widths that a fresh device gives.
TEST(SynPdfDeviceTest, MeasuresKeptPastTheirBoundsDrawAsTheCanvasDoes) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString dir = NewTempFolder(QStringLiteral("synpdfbounds"));
  TVirtualFont ohut, lihava;
  SynPdfOhutJaLihava(ohut, lihava);
  const auto lyhyt = [](int i) { return QStringLiteral("R%1 Ä").arg(i); };
  const auto pitka = [](int i) {
    return QStringLiteral("Sana%1 Sana%2/Sana%3 opiskelijaa").arg(i % 60).arg(i / 60 % 60).arg(i / 3600);
  };
  const QStringList rivit = {QStringLiteral("Ma 8:15 - 9:30"), QStringLiteral("Äidinkieli ja kirjallisuus 1A/2B"),
                             lyhyt(0), pitka(0), QStringLiteral("AVATAR-To-Yo")};
  // Where and what each round draws: the same lines twice, then lines
  // measured long before.
  struct TRivi {
    const TVirtualFont* Font;
    int X, Y;
    QString Teksti;
  };
  std::vector<TRivi> kierrokset[2];
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < rivit.size(); ++i) {
      kierrokset[k].push_back({&ohut, 40, 34 + 30 * (i + 5 * k), rivit[i]});
      kierrokset[k].push_back({&lihava, 300, 34 + 30 * (i + 5 * k), rivit[i]});
    }
  kierrokset[1].push_back({&ohut, 40, 34 + 30 * 10, lyhyt(11999)});
  kierrokset[1].push_back({&ohut, 40, 34 + 30 * 11, pitka(139999)});

  // The page as the canvas draws it, before the device has used any fonts.
  TPdfDocument doc(TVirtualSynPdfPrinter::PdfResolution);
  doc.AddPage();
  TCanvas* c = doc.Canvas();
  c->Brush()->SetStyle(bsClear);
  for (const auto& kierros : kierrokset)
    for (const TRivi& r : kierros) {
      c->Font()->SetName(r.Font->Name());
      c->Font()->SetPixelsPerInch(TVirtualSynPdfPrinter::PdfResolution);
      c->Font()->SetSize(r.Font->Size());
      c->Font()->SetColor(r.Font->Color());
      c->Font()->SetStyle(r.Font == &lihava ? TFontStyles{fsBold} : TFontStyles{});
      c->TextRect(TRect(r.X, r.Y - 2, r.X + 401, r.Y + 21), r.X, r.Y, r.Teksti);
    }

  TVirtualSynPdfPrinter d;
  d.Clear();
  d.SetClearBrush();
  const auto piirra = [&](const std::vector<TRivi>& kierros) {
    for (const TRivi& r : kierros) {
      d.SetVirtualFont(r.Font);
      d.TextRect(TRect(r.X, r.Y - 2, r.X + 400, r.Y + 20), r.X, r.Y, r.Teksti, false);
    }
  };
  piirra(kierrokset[0]);
  // Twice as many short lines as the device keeps laid out, then all wanted
  // again for drawing (beside their box, where nothing shows), newest first,
  // so that every kept one is in use when the first let go comes back; then
  // more texts in one font than the device keeps measured, and the other
  // font's lines again.
  d.SetVirtualFont(&ohut);
  for (int i = 1; i < 24000; ++i) d.TextWidth(lyhyt(i));
  for (int i = 23999; i > 0; --i) d.TextRect(TRect(0, 0, 10, 10), 500, 500, lyhyt(i), false);
  for (int i = 1; i < 140000; ++i) d.TextWidth(pitka(i));
  d.SetVirtualFont(&lihava);
  for (int i = 1; i < 12000; ++i) d.TextWidth(lyhyt(i));
  piirra(kierrokset[1]);

  const QString a = dir + QStringLiteral("/laite.pdf"), b = dir + QStringLiteral("/kanvas.pdf");
  d.SaveToFile(a);
  doc.SaveToFile(b);
  EXPECT_TRUE(SynPdfSamatSivut(pdftoppm, a, b, 1));

  TVirtualSynPdfPrinter tuore;
  tuore.Clear();
  for (const TVirtualFont* font : {&ohut, &lihava}) {
    d.SetVirtualFont(font);
    tuore.SetVirtualFont(font);
    for (const QString& t : rivit + QStringList{lyhyt(1), lyhyt(11999), pitka(1), pitka(139999)}) {
      SCOPED_TRACE(t.toStdString());
      EXPECT_EQ(d.TextWidth(t), tuore.TextWidth(t));
    }
  }
}

// A text drawn again is drawn from what its first drawing kept. The page
// must hold the very bytes of a device that measures and shapes every line
// afresh (its fonts' tables emptied before each line): short and long
// texts, two styles, lines inside their box, clipped by it and cut by the
// paper.
TEST(SynPdfDeviceTest, LinesDrawnAgainWriteTheBytesOfAFreshDrawing) {
  TVirtualFont ohut, lihava;
  SynPdfOhutJaLihava(ohut, lihava);
  struct TRivi {
    const TVirtualFont* Font;
    TRect Laatikko;
    int X, Y;
    QString Teksti;
  };
  // One text in both styles; the long ones are measured from their words.
  const QStringList tekstit = {QStringLiteral("7A"), QStringLiteral("7A"), QStringLiteral("Ma 8:15 - 9:30"),
                               QStringLiteral("Virtanen-Mäkelä, Aino Ilona 1234"),
                               QStringLiteral("Äidinkieli ja kirjallisuus 1A/2B")};
  std::vector<TRivi> rivit;
  // Inside its box, cut short by it (twice), and cut by the paper's left edge.
  for (int kierros = 0; kierros < 4; ++kierros)
    for (int i = 0; i < tekstit.size(); ++i) {
      const int y = 30 + 20 * (i + static_cast<int>(tekstit.size()) * kierros);
      const TVirtualFont* f = i % 2 ? &lihava : &ohut;
      if (kierros == 0)
        rivit.push_back({f, TRect(40, y - 2, 440, y + 18), 40, y, tekstit[i]});
      else if (kierros < 3)
        rivit.push_back({f, TRect(300, y + 2, 330, y + 18), 300, y, tekstit[i]});
      else
        rivit.push_back({f, TRect(0, y - 2, 200, y + 18), -10, y, tekstit[i]});
    }
  const auto tulosta = [&](bool tuoreena) {
    TVirtualSynPdfPrinter d;
    d.Clear();
    d.SetClearBrush();
    for (const TRivi& r : rivit) {
      if (tuoreena) {
        TVirtualFont muu;
        muu.SetName(QStringLiteral("Arial"));
        for (int koko = 11; koko < 11 + 33; ++koko) {
          muu.SetSize(koko);
          d.SetVirtualFont(&muu);
          d.TextWidth(QStringLiteral("x"));
        }
      }
      d.SetVirtualFont(r.Font);
      d.TextWidth(r.Teksti);
      d.TextRect(r.Laatikko, r.X, r.Y, r.Teksti, false);
    }
    TMemoryStream ms;
    d.SaveToStream(&ms);
    QByteArray pdf(static_cast<const char*>(ms.Memory()), static_cast<qsizetype>(ms.Size()));
    // The creation time is the only thing that may differ.
    static const QRegularExpression aika(QStringLiteral("D:\\d{14}[^)]*|<xmp:CreateDate>[^<]*"));
    return QString::fromLatin1(pdf).replace(aika, QString());
  };
  const QString kept = tulosta(false);
  const QString fresh = tulosta(true);
  ASSERT_GT(kept.size(), 1000);
  EXPECT_TRUE(kept == fresh) << "the pages differ";
}

// A line is drawn with the glyphs its one-line layout gives, at the printed
// size: the page must hold the very bytes of a page drawn on the same kind
// of document with the layout's own glyph runs, scaled to the printed size,
// whether the device draws the line the first time (keeping nothing), the
// second (keeping its glyphs) or from what it kept, one long line after
// another. The lines come in pieces: scripts, a tab, a font filling in for
// missing letters, right to left.
TEST(SynPdfDeviceTest, LinesWriteTheBytesOfTheirLayoutsOwnGlyphs) {
  const QStringList tekstit = {QStringLiteral("Virtanen-Mäkelä, Aino 12"),
                               QStringLiteral("Korhonen-Lindqvist, Eero 345"),
                               QStringLiteral("Kyrillinen \u0416\u0418\u0417\u041d\u042c ja latinalainen"),
                               QStringLiteral("Sarake\tarvo"), QStringLiteral("abc \u05D0\u05D1\u05D2 def"),
                               QStringLiteral("Hymy \U0001F600 ja teksti"), QStringLiteral("7A"),
                               // Kerning pairs, Finnish letters, ligatures and
                               // signs beyond Latin-1 amid plain text.
                               QStringLiteral("AVATAR To Yö, Åström-Öhman Äijä"),
                               QStringLiteral("Kaffi fi \u20AC 12,50 \u2013 ÅÄÖ åäö"), QStringLiteral("T.")};
  TVirtualFont ohut, lihava;
  SynPdfOhutJaLihava(ohut, lihava);
  const auto rivi = [&](int i) { return 30 + 20 * i; };
  const auto nimi = [](const QString& pdf) {
    static const QRegularExpression aika(QStringLiteral("D:\\d{14}[^)]*|<xmp:CreateDate>[^<]*"));
    return QString(pdf).replace(aika, QString());
  };
  for (const TVirtualFont* font : {&ohut, &lihava}) {
    SCOPED_TRACE(font == &lihava ? "bold" : "plain");
    TVirtualSynPdfPrinter d;
    d.Clear();
    d.SetClearBrush();
    d.SetVirtualFont(font);
    for (int kerta = 0; kerta < 3; ++kerta)
      for (int i = 0; i < tekstit.size(); ++i) {
        const int y = rivi(kerta * static_cast<int>(tekstit.size()) + i);
        d.TextRect(TRect(40, y - 2, 540, y + 18), 40, y, tekstit[i], false);
      }
    TMemoryStream ms;
    d.SaveToStream(&ms);
    const QString laite =
        QString::fromLatin1(QByteArray(static_cast<const char*>(ms.Memory()), static_cast<qsizetype>(ms.Size())));

    TPdfDocument doc(TVirtualSynPdfPrinter::PdfResolution);
    doc.SetAuthor(QStringLiteral("Orvex"));
    doc.SetCreator(QStringLiteral("Orvex"));
    doc.AddPage();
    TCanvas* c = doc.Canvas();
    c->Font()->SetName(font->Name());
    c->Font()->SetPixelsPerInch(TVirtualSynPdfPrinter::PdfResolution);
    c->Font()->SetSize(font->Size());
    c->Font()->SetColor(font->Color());
    if (font == &lihava) c->Font()->SetStyle(TFontStyles{fsBold});
    c->Brush()->SetStyle(bsClear);
    QPainter* p = c->Painter();
    ASSERT_NE(p, nullptr);
    const QColor vari = ToQColor(c->Font()->Color());
    if (p->pen().color() != vari || p->pen().style() == Qt::NoPen) p->setPen(vari);
    const double k = PrintedFontPixels(*c->Font()) / -c->Font()->Height();
    ASSERT_NE(k, 1.0);
    for (int kerta = 0; kerta < 3; ++kerta)
      for (int i = 0; i < tekstit.size(); ++i) {
        QTextLayout malli(tekstit[i], ToQFont(*c->Font()));
        QTextOption optio;
        optio.setWrapMode(QTextOption::NoWrap);
        malli.setTextOption(optio);
        malli.beginLayout();
        malli.createLine().setLineWidth(1e9);
        malli.endLayout();
        for (QGlyphRun run : malli.glyphRuns()) {
          QRawFont raaka = run.rawFont();
          raaka.setPixelSize(raaka.pixelSize() * k);
          QList<QPointF> paikat = run.positions();
          for (QPointF& q : paikat) q *= k;
          run.setRawFont(raaka);
          run.setPositions(paikat);
          p->drawGlyphRun(QPointF(40, rivi(kerta * static_cast<int>(tekstit.size()) + i)), run);
        }
      }
    const QString malliSivu = QString::fromLatin1(doc.SaveToBytes());
    ASSERT_GT(laite.size(), 1000);
    EXPECT_TRUE(nimi(laite) == nimi(malliSivu)) << "the pages differ";
  }
}

// Word wrapping grows a line word by word: each longer line must measure
// what the whole line measures, whatever meets where the words join
// (kerning pairs, overhanging letters, spaces, tabs, accents, other
// scripts) and in each style and size.
TEST(SynPdfDeviceTest, LineGrownWordByWordMeasuresAsTheWholeLine) {
  const std::vector<QStringList> rivit = {
      {QStringLiteral("BI21.1"), QStringLiteral(" (1O/"), QStringLiteral("1P/"), QStringLiteral("2W)"),
       QStringLiteral(" 30"), QStringLiteral(" opiskelijaa")},
      {QStringLiteral("AV"), QStringLiteral("AT"), QStringLiteral(" Yo"), QStringLiteral("-f"), QStringLiteral("/j"),
       QStringLiteral("ff"), QStringLiteral("i")},
      {QStringLiteral("Ryhmä"), QStringLiteral("  "), QStringLiteral("Äidinkieli"), QStringLiteral("\tx"),
       QStringLiteral(" Ö-"), QStringLiteral("é\u0301"), QStringLiteral("ž")},
      {QStringLiteral(" "), QStringLiteral("L"), QStringLiteral("'"), QStringLiteral("\u0416\u0418"),
       QStringLiteral("\u00ADr"), QStringLiteral("T,")},
  };
  TVirtualSynPdfPrinter d;
  d.Clear();
  for (const int koko : {7, 9, 14}) {
    for (const bool lihava : {false, true}) {
      TVirtualFont font;
      font.SetName(QStringLiteral("Arial"));
      font.SetSize(koko);
      TVirtualFontStyles tyyli;
      if (lihava) tyyli.Include(vfsBold);
      font.SetStyle(tyyli);
      d.SetVirtualFont(&font);
      for (const QStringList& sanat : rivit) {
        TVirtualPrinter::TKasvavaRivi rivi;
        QString kokonainen;
        for (const QString& sana : sanat) {
          kokonainen += sana;
          SCOPED_TRACE(kokonainen.toStdString() + " " + std::to_string(koko) + (lihava ? " bold" : ""));
          const int kasvatettu = d.LisaaRiviin(rivi, sana);
          EXPECT_EQ(rivi.Teksti, kokonainen);
          TVirtualSynPdfPrinter tuore;
          tuore.Clear();
          tuore.SetVirtualFont(&font);
          EXPECT_EQ(kasvatettu, tuore.TextWidth(kokonainen));
        }
      }
    }
  }
}

// A long text is measured from its words, a plain one from its letters; it
// must measure what the text laid out whole on one line measures, whatever
// meets where the words and letters join, in each style and size.
TEST(SynPdfDeviceTest, LongTextMeasuresAsTheTextLaidOutWhole) {
  const QStringList tekstit = {
      QStringLiteral("BI1.1 (1O/1P/1Q/1R/1S/1T/1U/1V/1W/1X/2N/2O/2P/3W) 30 opiskelijaa"),
      QStringLiteral("Äidinkieli ja kirjallisuus - Suomi toisena kielenä"),
      QStringLiteral("AVATAR-To-Yo/Vo-fi/ffi\\Tå  kaksi  väliä ja loppu."),
      QStringLiteral(" alkaa välillä, päättyy viivaan-"),
      QStringLiteral("Yksisanainenpitkäsanailmanvälejä"),
      QStringLiteral("Sisältää\ttabulaattorin ja muuta tekstiä"),
      QStringLiteral("Kyrillinen \u0416\u0418\u0417\u041d\u042c ja latinalainen"),
      QStringLiteral("Päättyy välilyöntiin ja on pitkä "),
      QStringLiteral("Virtanen-Mäkelä, Aino 12345"),
      QStringLiteral("AVATAR To Yö"),
      QStringLiteral("Åström-Öhman Äijä"),
      QStringLiteral("Kaffi fi \u20AC 12,50 \u2013 7"),
      QStringLiteral("T."),
      QStringLiteral("a  b"),
      QStringLiteral("W"),
  };
  TVirtualSynPdfPrinter d;
  d.Clear();
  for (const int koko : {7, 9, 14}) {
    for (const bool lihava : {false, true}) {
      TVirtualFont font;
      font.SetName(QStringLiteral("Arial"));
      font.SetSize(koko);
      TVirtualFontStyles tyyli;
      if (lihava) tyyli.Include(vfsBold);
      font.SetStyle(tyyli);
      d.SetVirtualFont(&font);
      TFont kirjasin;
      kirjasin.SetName(font.Name());
      kirjasin.SetPixelsPerInch(TVirtualSynPdfPrinter::PdfResolution);
      kirjasin.SetSize(koko);
      if (lihava) kirjasin.SetStyle(TFontStyles{fsBold});
      for (const QString& teksti : tekstit) {
        SCOPED_TRACE(teksti.toStdString() + " " + std::to_string(koko) + (lihava ? " bold" : ""));
        QTextLayout malli(teksti, ToQFont(kirjasin));
        QTextOption optio;
        optio.setWrapMode(QTextOption::NoWrap);
        malli.setTextOption(optio);
        malli.beginLayout();
        malli.createLine().setLineWidth(1e9);
        malli.endLayout();
        // Shaped at whole pixels, scaled to the printed size.
        EXPECT_EQ(d.TextWidth(teksti),
                  qRound(malli.lineAt(0).naturalTextWidth() * PrintedFontPixels(kirjasin) / -kirjasin.Height()));
      }
    }
  }
}

// Filled rectangles ("re ... f") in the page contents of a PDF.
int SynPdfFills(const QByteArray& pdf) {
  int n = 0;
  static const QRegularExpression re(QStringLiteral("/FlateDecode[^>]*>>\\s*stream\\r?\\n"));
  auto it = re.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    const auto m = it.next();
    const qsizetype alku = m.capturedEnd();
    const qsizetype loppu = pdf.indexOf("endstream", alku);
    // qUncompress wants the expected size in front.
    QByteArray z("\x00\x10\x00\x00", 4);
    z += pdf.mid(alku, loppu - alku);
    const QByteArray sisalto = qUncompress(z);
    n += static_cast<int>(sisalto.count(" re\nf\n"));
  }
  return n;
}

// The device and a document drawn straight on its canvas, to compare their
// pages; the canvas gets the device's font with Kanvas().
struct TLaiteJaKanvas {
  TVirtualFont Font;
  TVirtualSynPdfPrinter D;
  TPdfDocument Doc{TVirtualSynPdfPrinter::PdfResolution};
  explicit TLaiteJaKanvas(int Koko, std::optional<TColor> Vari = std::nullopt) : FVari(Vari) {
    Font.SetName(QStringLiteral("Arial"));
    Font.SetSize(Koko);
    if (Vari) Font.SetColor(*Vari);
    D.Clear();
    D.SetVirtualFont(&Font);
    Doc.AddPage();
  }
  TCanvas* Kanvas() {
    TCanvas* c = Doc.Canvas();
    c->Font()->SetName(Font.Name());
    c->Font()->SetPixelsPerInch(TVirtualSynPdfPrinter::PdfResolution);
    c->Font()->SetSize(Font.Size());
    if (FVari) c->Font()->SetColor(*FVari);
    return c;
  }

 private:
  std::optional<TColor> FVari;
};

// Cell backgrounds overlapping along one band become one fill; the page
// looks as it does with every cell filled alone, whatever comes between:
// another colour, a text, a frame line, a clip, a page change.
TEST(SynPdfDeviceTest, OverlappingFillsOfOneBandDrawAsEachAlone) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString dir = NewTempFolder(QStringLiteral("synpdffills"));
  TLaiteJaKanvas pari(8);
  TVirtualSynPdfPrinter& d = pari.D;
  TPdfDocument& doc = pari.Doc;
  const auto tayta = [&](TColor vari, const TRect& r) {
    d.SetBackColor(vari);
    d.FillRect(r);
    TCanvas* c = doc.Canvas();
    c->Brush()->SetColor(vari);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(TRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1));
  };
  for (int sivu = 0; sivu < 2; ++sivu) {
    if (sivu > 0) {
      d.NewPage();
      doc.AddPage();
    }
    for (int rivi = 0; rivi < 6; ++rivi) {
      const TColor vari = rivi % 2 ? clWhite : TColor(0xFFEBCC);
      const int t = 40 + 11 * rivi, b = t + 11;
      // Cells as a list draws them: each one's right edge is the next one's left.
      int x = 20;
      for (const int w : {42, 43, 50, 58, 63, 30}) {
        tayta(vari, TRect(x, t, x + w, b));
        x += w;
      }
      // A cell that only touches its neighbour, and one of another colour.
      tayta(vari, TRect(x + 1, t, x + 20, b));
      tayta(0x00C000, TRect(x + 15, t, x + 40, b));
      tayta(vari, TRect(x + 35, t, x + 60, b));
    }
    // A text and a frame line between fills of one band.
    tayta(0xC0C0FF, TRect(20, 200, 80, 212));
    d.SetClearBrush();
    d.TextRect(TRect(20, 200, 200, 212), 22, 200, QStringLiteral("Väli"), false);
    d.SetSolidBrush();
    tayta(0xC0C0FF, TRect(70, 200, 140, 212));
    d.MoveTo(20, 230);
    d.LineTo(200, 230);
    tayta(0xC0C0FF, TRect(130, 200, 200, 212));
    TCanvas* c = pari.Kanvas();
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(20, 200, 201, 213), 22, 200, QStringLiteral("Väli"));
    c->MoveTo(20, 230);
    c->LineTo(200, 230);
    // Fills on both sides of a clip change.
    tayta(0x808080, TRect(20, 250, 60, 262));
    d.SetClipRect(TRect(0, 0, 90, 800));
    c->SelectClipRect(TRect(0, 0, 90, 800));
    tayta(0x808080, TRect(50, 250, 120, 262));
  }
  const QString a = dir + QStringLiteral("/laite.pdf"), b = dir + QStringLiteral("/kanvas.pdf");
  d.SaveToFile(a);
  doc.SaveToFile(b);
  // Whole bands of cells became one fill each.
  EXPECT_LT(SynPdfFills(ReadAll(a)), SynPdfFills(ReadAll(b)) / 2);
  EXPECT_GT(SynPdfFills(ReadAll(a)), 2 * 6 * 4);
  EXPECT_TRUE(SynPdfSamatSivut(pdftoppm, a, b, 2));
}

// A brush's pattern bitmap is the caller's: once a line is drawn with it,
// the caller may free it before the next line goes to the page.
TEST(SynPdfDeviceTest, ALineDrawnWithAPatternBrushKeepsNoHoldOfTheBitmap) {
  const QString dir = NewTempFolder(QStringLiteral("synpdfpattern"));
  TLaiteJaKanvas pari(9);
  TVirtualSynPdfPrinter& d = pari.D;
  auto kuvio = std::make_unique<TBitmap>();
  kuvio->SetSize(8, 8);
  kuvio->Canvas()->Brush()->SetColor(0x00A000);
  kuvio->Canvas()->FillRect(TRect(0, 0, 4, 8));
  d.SetPenColor(0);
  d.SetPenWidth(1);
  // Taken while nothing waits: the brush is set behind the device's back.
  TCanvas* c = d.Doc()->Canvas();
  c->Brush()->SetBitmap(kuvio.get());
  d.MoveTo(40, 40);
  d.LineTo(200, 40);
  c->Brush()->SetBitmap(nullptr);
  kuvio.reset();
  // Lines of a plain brush, then a fill, which sends waiting lines out.
  d.MoveTo(40, 60);
  d.LineTo(200, 60);
  d.SetBackColor(0xFFEBCC);
  d.FillRect(TRect(40, 80, 200, 90));
  d.MoveTo(40, 100);
  d.LineTo(200, 100);
  const QString a = dir + QStringLiteral("/laite.pdf");
  d.SaveToFile(a);
  EXPECT_EQ(SynPdfMediaBoxes(ReadAll(a)).size(), 1u);
}

// Frame lines wait to go to the page together. Whatever comes between
// them must find them drawn before it and with their own pen: a text or a
// fill over them, another pen, a brush or clip changed, a page ended; and
// the pen that text drawing leaves on the page must not colour later lines.
TEST(SynPdfDeviceTest, WaitingLinesDrawAsEachLineAtOnce) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString dir = NewTempFolder(QStringLiteral("synpdflines"));
  TLaiteJaKanvas pari(9, TColor(0x2080FF));
  TVirtualSynPdfPrinter& d = pari.D;
  TPdfDocument& doc = pari.Doc;
  TCanvas* c = pari.Kanvas();
  const auto kyna = [&](TColor vari, int leveys) {
    d.SetPenColor(vari);
    d.SetPenWidth(leveys);
    c->Pen()->SetColor(vari);
    c->Pen()->SetWidth(leveys);
  };
  const auto viiva = [&](int x0, int y0, int x1, int y1) {
    d.MoveTo(x0, y0);
    d.LineTo(x1, y1);
    c->MoveTo(x0, y0);
    c->LineTo(x1, y1);
  };
  const auto teksti = [&](const TRect& r, int x, int y, const QString& s) {
    d.SetClearBrush();
    d.TextRect(r, x, y, s, false);
    c->Brush()->SetStyle(bsClear);
    c->TextRect(TRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1), x, y, s);
  };
  const auto tayta = [&](TColor vari, const TRect& r) {
    d.SetBackColor(vari);
    d.FillRect(r);
    c->Brush()->SetColor(vari);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(TRect(r.Left, r.Top, r.Right + 1, r.Bottom + 1));
  };
  const auto leikkaa = [&](const TRect& r) {
    d.SetClipRect(r);
    c->SelectClipRect(r);
  };
  for (int sivu = 0; sivu < 2; ++sivu) {
    if (sivu > 0) {
      d.NewPage();
      doc.AddPage();
      c = doc.Canvas();
    }
    for (int i = 0; i < 6; ++i) {
      const int t = 30 + 60 * i;
      // A frame as cells draw theirs, the width set back to 0 between.
      kyna(0, 1);
      viiva(40, t, 200, t);
      viiva(200, t, 200, t + 40);
      kyna(0, 0);
      viiva(200, t + 40, 40, t + 40);
      viiva(40, t + 40, 40, t);
      // A text across the top line; one at the paper's edge, which leaves
      // its colour as the page's pen; a line after them.
      teksti(TRect(30, t - 8, 100 + 3 * i, t + 8), 50, t - 6, QStringLiteral("Äijä Matematiikka %1").arg(i));
      teksti(TRect(d.PageWidth() - 60, t + 2, d.PageWidth(), t + 22), d.PageWidth() - 60, t + 2,
             QStringLiteral("Matematiikka-opetus / Fysiikka 2"));
      viiva(40, t + 20, 200, t + 20);
      // Another colour, the pen changed again before anything is drawn,
      // and a fill over the waiting lines.
      kyna(0xFF, 1);
      viiva(61, t + 35, 120, t + 5);
      viiva(60, t + 5, 60, t + 35);
      kyna(0x00A000, 1);
      tayta(0xFFEBCC, TRect(55, t + 10, 110, t + 30));
      // A thick line among thin ones.
      kyna(0, 1);
      viiva(210, t, 260, t);
      kyna(0, 3);
      viiva(210, t + 10, 260, t + 10);
      kyna(0, 1);
      viiva(210, t + 20, 260, t + 20);
      // A clip and a brush changed between lines.
      leikkaa(TRect(0, 0, 240, 800));
      viiva(220, t + 30, 280, t + 30);
      d.SetSolidBrush();
      c->Brush()->SetStyle(bsSolid);
      viiva(220, t + 35, 280, t + 35);
      leikkaa(TRect(0, 0, 2000, 2000));
      viiva(220, t + 38, 280, t + 38);
    }
    // Lines still waiting when the page ends.
    kyna(0x808080, 1);
    viiva(40, 420, 300, 420);
  }
  const QString a = dir + QStringLiteral("/laite.pdf"), b = dir + QStringLiteral("/kanvas.pdf");
  d.SaveToFile(a);
  doc.SaveToFile(b);
  EXPECT_TRUE(SynPdfSamatSivut(pdftoppm, a, b, 2));
}

}  // namespace

namespace {

// The words of a PDF with their boxes in points, as pdftotext reads them.
struct TPdfSana {
  QString Teksti;
  QRectF Laatikko;
};

std::vector<TPdfSana> PdfSanat(const QString& Pdftotext, const QString& Pdf) {
  QProcess p;
  p.start(Pdftotext, {QStringLiteral("-bbox"), Pdf, QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  static const QRegularExpression re(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<TPdfSana> out;
  auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput()));
  while (it.hasNext()) {
    const auto m = it.next();
    out.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return out;
}

// The width of a text in points at Points points, from the font's outlines.
double PisteinaLeveys(const QString& Fontti, int Points, const QString& Teksti) {
  QFont f(Fontti);
  f.setPixelSize(1000);
  f.setHintingPreference(QFont::PreferNoHinting);
  return QFontMetricsF(f).horizontalAdvance(Teksti) * Points / 1000.0;
}

}  // namespace

// A text of 10 points prints as 10 points, not as whole pixels of the
// device (10 px at 75 dpi = 9.6 pt): read back from the PDF, each word is
// as wide as the font's outlines make it at its size, whether the device
// draws it itself or through its canvas (an opaque cell).
TEST(SynPdfDeviceTest, TextPrintsAtItsPointSize) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  const QString fontti = QStringLiteral("DejaVu Sans");
  struct {
    int Koko;
    const char* Sana;
    bool Peittava;
  } const tapaukset[] = {{10, "Työjärjestys", false}, {10, "Opettajainkokous", true},
                         {8, "Kurssivalinnat", false}, {14, "Lukujärjestys", false}};
  TVirtualSynPdfPrinter d;
  d.Clear();
  int y = 40;
  for (const auto& t : tapaukset) {
    TVirtualFont font;
    font.SetName(fontti);
    font.SetSize(t.Koko);
    d.SetVirtualFont(&font);
    if (t.Peittava) {
      d.SetSolidBrush();
      d.SetBackColor(0xE0E0E0);
    } else {
      d.SetClearBrush();
    }
    d.TextRect(TRect(40, y, 400, y + 40), 40, y, QString::fromUtf8(t.Sana), false);
    y += 50;
  }
  const QString nimi = NewTempFolder(QStringLiteral("synpdfkoko")) + QStringLiteral("/koko.pdf");
  d.SaveToFile(nimi);
  const std::vector<TPdfSana> sanat = PdfSanat(pdftotext, nimi);
  for (const auto& t : tapaukset) {
    const QString sana = QString::fromUtf8(t.Sana);
    SCOPED_TRACE(sana.toStdString());
    const auto it = std::find_if(sanat.begin(), sanat.end(), [&](const TPdfSana& s) { return s.Teksti == sana; });
    ASSERT_NE(it, sanat.end());
    const double odotettu = PisteinaLeveys(fontti, t.Koko, sana);
    // 9.6 pt instead of 10 would be 4 % narrower.
    EXPECT_NEAR(it->Laatikko.width(), odotettu, odotettu * 0.01) << t.Koko << " pt";
  }
}
