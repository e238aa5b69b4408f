// The preview shows each page as it prints: a sample printout rendered by
// the preview at 100 % (96 dpi) and written as PDF, whose pages pdftoppm
// rasterises at 96 dpi, must agree in page count, line breaks and the
// place of every text line and rule.
#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPicture.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluCanvas.h"
#include "print/VirtualFont.h"
#include "support/TestSupport.h"
#include "support/GlobalPrinterScope.h"

namespace vertailutest {

QByteArray Jpeg(int Leveys, int Korkeus) {
  QImage kuva(Leveys, Korkeus, QImage::Format_RGB32);
  kuva.fill(QColor(40, 40, 160));
  QByteArray tavut;
  QBuffer b(&tavut);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "JPEG", 95);
  return tavut;
}

// Three pages: a title row with a picture beside it, framed rows of two
// columns whose long texts wrap, every third row shaded. The table lets
// go of its grids' pictures without freeing them: the caller keeps Kuva.
void Naytetuloste(TTulostusTauluCanvas& T, const QString& Pitka, std::unique_ptr<TTulostusPicture>& Kuva) {
  T.SetTulosteNimi(QStringLiteral("Vertailu"));
  T.SetSkaalaa(SkaalaaKorkeus);
  TTulostusGrid* header = T.CreateGrid({tgAll});
  T.SetHeaderGrid(header);
  header->SetLeft(1000);
  header->SetTop(0);
  header->SetAutoHeight(true);
  header->SetColWidths({8000, 5000});
  header->SetWidth(13000);
  Kuva = std::make_unique<TTulostusPicture>();
  TTulostusPicture* kuva = Kuva.get();
  auto virta = std::make_unique<TMemoryStream>();
  const QByteArray jpeg = Jpeg(120, 60);
  virta->WriteBuffer(jpeg);
  virta->SetPosition(jpeg.size());
  kuva->SetImageStream(std::move(virta));
  kuva->Left = 9500;
  kuva->Top = 0;
  kuva->Width = 3000;
  kuva->Height = 1000;
  header->Images()->Add(kuva);
  TTulostusCell* otsikko = T.AddHeaderSolu(0, 0, QStringLiteral("Oppilasluettelo"));
  otsikko->Font()->SetName(QStringLiteral("DejaVu Sans"));
  otsikko->Font()->SetSize(16);
  otsikko->SetBold(true);
  otsikko->SetBorderBits(TulostusBorderBottom);
  header->FindRow(0)->SetHeight(1200);

  TTulostusGrid* g = T.CreateGrid({tgAll});
  T.SetMainGrid(g);
  g->SetLeft(1000);
  g->SetTop(0);
  g->SetSpecialRules({RelativeFromHeader});
  g->SetMarginFromHeader(300);
  g->SetHeight(GlobalPrinter->PageHeightmm() - 3500);
  g->SetColWidths({4000, 9000});
  for (int r = 0; r < 60; ++r) {
    TTulostusCell* a = T.AddSolu(r, 0, QStringLiteral("Oppilas %1").arg(r + 1));
    const QString pitka = r % 4 == 0 ? Pitka.arg(r + 1) : QStringLiteral("Lyhyt tieto %1").arg(r + 1);
    TTulostusCell* b = T.AddSolu(r, 1, pitka);
    for (TTulostusCell* c : {a, b}) {
      c->SetBorderBits(15);
      c->Font()->SetName(QStringLiteral("DejaVu Sans"));
      c->Font()->SetSize(10);
      if (r % 3 == 2) c->SetBackColor(0xD0D0D0);
    }
  }
}

// What a page shows, in pixels: the rows and columns of its rules (dark
// runs of 60 px or more).
struct TSivunKuva {
  std::vector<int> Vaakaviivat;
  std::vector<int> Pystyviivat;
};

bool Tumma(QRgb p) { return qGray(p) < 110; }

// Runs of neighbouring positions, each by its first; a run thicker than
// 4 px is a filled area (the picture), not a rule.
std::vector<int> Ryhmat(const std::vector<int>& Paikat) {
  std::vector<int> r;
  size_t alku = 0;
  for (size_t i = 1; i <= Paikat.size(); ++i)
    if (i == Paikat.size() || Paikat[i] > Paikat[i - 1] + 1) {
      if (Paikat[i - 1] - Paikat[alku] < 4) r.push_back(Paikat[alku]);
      alku = i;
    }
  return r;
}

TSivunKuva Viivat(const QImage& Img) {
  TSivunKuva k;
  const int w = Img.width(), h = Img.height();
  std::vector<int> vaaka, pysty;
  const auto pisin = [&](int n, auto pikseli) {
    int pit = 0, paras = 0;
    for (int i = 0; i < n; ++i) {
      pit = Tumma(pikseli(i)) ? pit + 1 : 0;
      paras = std::max(paras, pit);
    }
    return paras;
  };
  for (int y = 0; y < h; ++y)
    if (pisin(w, [&](int x) { return Img.pixel(x, y); }) >= 60) vaaka.push_back(y);
  for (int x = 0; x < w; ++x)
    if (pisin(h, [&](int y) { return Img.pixel(x, y); }) >= 60) pysty.push_back(x);
  k.Vaakaviivat = Ryhmat(vaaka);
  k.Pystyviivat = Ryhmat(pysty);
  return k;
}

// The ink of a rectangle: the box of its dark pixels (null when none).
QRect Muste(const QImage& Img, const QRect& Alue) {
  QRect r;
  for (int y = Alue.top(); y <= Alue.bottom(); ++y)
    for (int x = Alue.left(); x <= Alue.right(); ++x)
      if (Tumma(Img.pixel(x, y))) r = r.isNull() ? QRect(x, y, 1, 1) : r.united(QRect(x, y, 1, 1));
  return r;
}

// The share of dark pixels in a rectangle.
double Tayttoaste(const QImage& Img, const QRect& Alue) {
  int n = 0;
  for (int y = Alue.top(); y <= Alue.bottom(); ++y)
    for (int x = Alue.left(); x <= Alue.right(); ++x) n += Tumma(Img.pixel(x, y));
  return Alue.isEmpty() ? 0 : static_cast<double>(n) / (Alue.width() * Alue.height());
}

class VertailuTest : public ::testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;

  void Vertaa(const QString& Pitka);
};

// Wrapped texts whose words end well inside the column.
TEST_F(VertailuTest, PreviewEqualsThePrintedPdf) {
  Vertaa(QStringLiteral("Pitkä lisätieto, joka ei mahdu yhdelle riville vaan jatkuu toiselle ja kolmannelle (%1)."));
}

// A word that ends within a few pixels of the column's edge
// ("seuraavallekin riville"): the preview must measure the PDF's fonts as
// the PDF device realises them (shaped at its whole pixels, scaled to the
// printed size), or it wraps where the print does not.
TEST_F(VertailuTest, PreviewWrapsNearTheEdgeAsThePrint) {
  Vertaa(QStringLiteral("Pitkä lisätieto, joka ei mahdu yhdelle riville vaan jatkuu seuraavalle ja vielä sitä "
                        "seuraavallekin riville (%1)."));
}

void VertailuTest::Vertaa(const QString& Pitka) {
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm not installed";
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("esikatseluvertailu"));

  // The preview at 100 %, page by page; then its pages printed as a PDF
  // the way the preview hands them to a print job.
  const QString nimi = kansio + QStringLiteral("/vertailu.pdf");
  std::vector<QImage> esikatselu;
  // The line pitch of the cells' font on each device, in pixels at 96 dpi.
  TVirtualFont solufontti;
  solufontti.SetName(QStringLiteral("DejaVu Sans"));
  solufontti.SetSize(10);
  double valiA = 0, valiB = 0;
  std::unique_ptr<TTulostusPicture> kuva;
  TTulostusTauluCanvas t;
  Naytetuloste(t, Pitka, kuva);
  TEsikatseluForm f;
  SivutaEsikatseluun(t, f);
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("EsikatseluForm"), [&](TCustomForm&) {
    EXPECT_EQ(f.Zoom(), 100);
    for (int s = 1; s <= f.Tulostaja()->PageCount(); ++s) {
      f.SetCurrentPage(s);
      f.UpdateTuloste();
      TBitmap b;
      b.Assign(*f.TmpBitMap());
      esikatselu.push_back(b.Image());
    }
    TTulostaja* esi = f.Tulostaja();
    TVirtualPrinter* vp = esi->VPrinter();
    TSynPdfTulostaja tyo;
    tyo.SetNoClear(true);
    tyo.SetTitle(f.TulosteNimi());
    TVirtualSynPdfPrinter* pdfLaite = tyo.PdfPrinter();
    vp->SetVirtualFont(&solufontti);
    valiA = vp->TextHeight();
    pdfLaite->SetVirtualFont(&solufontti);
    valiB = pdfLaite->TextHeight() * 96.0 / pdfLaite->GetResolution();
    pdfLaite->SetPageWidth(pdfLaite->Convertmm2PrtPix(vp->PageWidthmm()));
    pdfLaite->SetPageHeight(pdfLaite->Convertmm2PrtPix(vp->PageHeightmm()));
    tyo.SetOrientation(vp->Orientation());
    tyo.SetSelkarMode(esi->SelkarMode());
    for (int i = 0; i < esi->Pages()->Count(); ++i) tyo.Pages()->Add(esi->Pages()->Items(i));
    EXPECT_TRUE(tyo.PrintToPrinter(1, tyo.ThumbSivuLkm()));
    QString n = nimi;
    tyo.SaveToFile(n, false);
    return static_cast<int>(mrCancel);
  });
  f.ShowModal();
  ASSERT_TRUE(script.Done()) << script.Report().toStdString();

  std::vector<QImage> pdf;
  QProcess p;
  p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), nimi,
                     kansio + QStringLiteral("/s")});
  ASSERT_TRUE(p.waitForFinished(60000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QDir d(kansio);
  for (const QString& s : d.entryList({QStringLiteral("s-*.png")}, QDir::Files, QDir::Name))
    pdf.push_back(QImage(d.filePath(s)));

  if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR")) {
    for (size_t i = 0; i < esikatselu.size() && i < 3; ++i)
      esikatselu[i].save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("vertailu-esikatselu-%1.png").arg(i + 1)));
    for (size_t i = 0; i < pdf.size() && i < 3; ++i)
      pdf[i].save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("vertailu-pdf-%1.png").arg(i + 1)));
  }
  ASSERT_GE(esikatselu.size(), 2u) << "several pages of A4";
  ASSERT_EQ(pdf.size(), esikatselu.size());
  for (size_t i = 0; i < pdf.size(); ++i) {
    SCOPED_TRACE(i + 1);
    if (!qEnvironmentVariableIsEmpty("SELKAR_RENDER_DIR")) {
      esikatselu[i].save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("vertailu-esikatselu-%1.png").arg(i + 1)));
      pdf[i].save(QDir(qEnvironmentVariable("SELKAR_RENDER_DIR")).filePath(QStringLiteral("vertailu-pdf-%1.png").arg(i + 1)));
    }
    EXPECT_NEAR(esikatselu[i].width(), pdf[i].width(), 2);
    EXPECT_NEAR(esikatselu[i].height(), pdf[i].height(), 2);
    const QImage ea = esikatselu[i].convertToFormat(QImage::Format_RGB32);
    const QImage pa = pdf[i].convertToFormat(QImage::Format_RGB32);
    const TSivunKuva a = Viivat(ea);
    const TSivunKuva b = Viivat(pa);
    const auto lista = [](const std::vector<int>& v) {
      QStringList l;
      for (int x : v) l << QString::number(x);
      return l.join(QLatin1Char(' ')).toStdString();
    };
    // Every rule of either has one of the other within 2 px (two borders
    // that meet may fall a pixel or two apart on the PDF's coarser grid).
    const auto vastineet = [&](const std::vector<int>& x, const std::vector<int>& y) {
      for (int v : x)
        EXPECT_TRUE(std::any_of(y.begin(), y.end(), [v](int w) { return std::abs(v - w) <= 2; }))
            << v << " in " << lista(x) << " / " << lista(y);
    };
    vastineet(a.Vaakaviivat, b.Vaakaviivat);
    vastineet(b.Vaakaviivat, a.Vaakaviivat);
    vastineet(a.Pystyviivat, b.Pystyviivat);
    vastineet(b.Pystyviivat, a.Pystyviivat);
    // Every cell between the rules: its text starts at the same place, and
    // its lines break alike (a word on another line moves the right or the
    // bottom edge of the ink by a word or a line). The PDF device sets
    // lines at 0.95 of the font's height, so a cell's later lines may come
    // up to two pixels a line closer.
    ASSERT_GE(a.Vaakaviivat.size(), 5u);
    int soluja = 0;
    for (size_t y = 0; y + 1 < a.Vaakaviivat.size(); ++y)
      for (size_t x = 0; x + 1 < a.Pystyviivat.size(); ++x) {
        const QRect alue(QPoint(a.Pystyviivat[x] + 3, a.Vaakaviivat[y] + 3),
                         QPoint(a.Pystyviivat[x + 1] - 3, a.Vaakaviivat[y + 1] - 3));
        if (alue.width() < 10 || alue.height() < 8) continue;
        const QRect ma = Muste(ea, alue), mb = Muste(pa, alue);
        SCOPED_TRACE(QStringLiteral("solu %1,%2").arg(y).arg(x).toStdString());
        ASSERT_EQ(ma.isNull(), mb.isNull());
        if (ma.isNull()) continue;
        ++soluja;
        EXPECT_NEAR(ma.top(), mb.top(), 2);
        EXPECT_NEAR(ma.left(), mb.left(), 2);
        // Line by line, through the middle of each line's small letters
        // (above the full stops on the baseline, which the two line
        // pitches would catch differently): the same lines, ending alike (a
        // word on another line moves an end by far more).
        const auto rivinLoput = [](const QImage& Img, const QRect& Alue, int Alku, double Vali) {
          std::vector<int> loput;
          for (int i = 0;; ++i) {
            const int y0 = Alku + static_cast<int>(i * Vali + Vali * 0.25);
            const int y1 = Alku + static_cast<int>(i * Vali + Vali * 0.42);
            if (y1 > Alue.bottom()) break;
            const QRect m = Muste(Img, QRect(QPoint(Alue.left(), y0), QPoint(Alue.right(), y1)));
            if (m.isNull()) break;
            loput.push_back(m.right());
          }
          return loput;
        };
        if (Tayttoaste(ea, ma) > 0.5) {
          // The picture: where it is, as a whole.
          EXPECT_NEAR(ma.right(), mb.right(), 2);
          EXPECT_NEAR(ma.bottom(), mb.bottom(), 2);
          continue;
        }
        const std::vector<int> la = rivinLoput(ea, ma, ma.top(), valiA);
        const std::vector<int> lb = rivinLoput(pa, mb, mb.top(), valiB);
        ASSERT_EQ(la.size(), lb.size()) << "line breaks differ: " << lista(la) << " / " << lista(lb);
        for (size_t j = 0; j < la.size(); ++j) EXPECT_NEAR(la[j], lb[j], 2) << "line " << j;
        EXPECT_NEAR(ma.bottom(), mb.bottom(), 2 + 2 * static_cast<int>(la.size()));
      }
    EXPECT_GT(soluja, 8);
  }
}

}  // namespace vertailutest
