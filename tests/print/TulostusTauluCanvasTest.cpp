/*
 * Runs a grid printout through its text, HTML and PDF output and checks what arrives at the
 * storage hooks, without writing files. A subclass records the finished buffer or PDF bytes
 * together with the file name in force at that moment. A test fills the grids, calls the output
 * method once per part, and keeps SetVainSivutus(true) while more parts are to follow. Setting it
 * to false before the last call lets that call store the collected document and fire OnClose. With
 * split files, parts are stored as they come instead.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "platform/Streams.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluCanvas.h"
#include "support/TestSupport.h"
#include "support/GlobalPrinterScope.h"

namespace {

// A printout that keeps what its hooks are handed.
class TauluCanvasSample : public TTulostusTauluCanvas {
 public:
  // Hook calls append here, so a list's size tells how many documents were stored. Names grows in
  // step with the list of the target in use.
  QStringList Texts;
  QStringList Htmls;
  QStringList Names;
  QList<QByteArray> Pdfs;
  // The e-mail targets keep the driver as it is after storing a part.
  bool ClearsDriver = true;
  void TekstiTulostettu() override {
    Texts << TekstiTulostusBuffer()->ToStringList().join(QLatin1Char('\n'));
    Names << Tiedosto();
  }
  void HtmlTulostettu() override {
    Htmls << TekstiTulostusBuffer()->ToStringList().join(QLatin1Char('\n'));
    Names << Tiedosto();
  }
  void PdfTulostettu() override {
    // The byte array makes its own copy of the stream's memory, so the recorded PDF outlives both
    // the local stream and the Clear below.
    TMemoryStream ms;
    Tulostaja()->SaveToStream(&ms);
    Pdfs << QByteArray(ms.Memory(), static_cast<qsizetype>(ms.Size()));
    Names << Tiedosto();
    if (ClearsDriver) Tulostaja()->Clear();
  }
  // A list of pupils with a header line. Later parts keep the pages of
  // the earlier ones: the grids are only parked.
  void Fill(int rows, const QString& otsikko = QStringLiteral("Oppilaat")) {
    // The first part finds no grids and initialises the printout; a later part takes the Clear
    // path, so Fill can be called again between parts.
    if (Grids()->Count() == 0)
      Init();
    else
      Clear();
    SetTulosteNimi(otsikko);
    TTulostusGrid* h = CreateGrid({tgAll});
    SetHeaderGrid(h);
    h->SetColCount(1);
    // Positions are in hundredths of a millimetre: the header starts 15 mm from the left and 10 mm
    // from the top, the main grid 25 mm from the top.
    h->SetLeft(1500);
    h->SetTop(1000);
    AddHeaderSolu(0, 0, otsikko);
    TTulostusGrid* g = CreateGrid({tgAll});
    SetMainGrid(g);
    g->SetLeft(1500);
    g->SetTop(2500);
    g->SetHeight(25000);
    for (int r = 0; r < rows; ++r) {
      AddSolu(r, 0, QString::number(r + 1));
      // Odd r gets the ampersand and even r the angle brackets, so two rows are enough to test
      // escaping. Row index 1 holds number 2, which gives the text line "2;Aho & Virtanen;7A".
      AddSolu(r, 1, r % 2 ? QStringLiteral("Aho & Virtanen") : QStringLiteral("<Leino>"));
      AddSolu(r, 2, QStringLiteral("7A"));
    }
  }
};

// Scans the raw PDF for page boxes that start at 0 0 and returns their widths in rounded points,
// so the size of the result serves as a page count. Latin-1 turns every byte into one character,
// so binary data cannot upset the decoding. Heights are appended to the given vector, which is not
// cleared first.
std::vector<int> TauluCanvasMediaWidths(const QByteArray& pdf, std::vector<int>* heights = nullptr) {
  std::vector<int> out;
  static const QRegularExpression re(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
  auto it = re.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    const auto m = it.next();
    out.push_back(qRound(m.captured(1).toDouble()));
    if (heights) heights->push_back(qRound(m.captured(2).toDouble()));
  }
  return out;
}

class TauluCanvasTest : public testing::Test {
 protected:
  // As a fixture member this outlives the locals of the test body, so the printout is destroyed
  // while the printer scope still stands.
  testsupport::TGlobalPrinterScope FTulostin;
};

TEST(TauluCanvasNames, FileNamesAreNumberedOnward) {
  // A number at the end of the name goes up by one, and 09 carries to 10; a name without one gets
  // 1. The digits 99999999999 exceed a 32-bit int, and there the numbering starts again from 1.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"raportti.pdf", "raportti1.pdf"}, {"raportti1.pdf", "raportti2.pdf"},
               {"raportti09.pdf", "raportti10.pdf"}, {"2024.txt", "2025.txt"},
               {"lista", "lista1"}, {"C:\\a.b\\lista", "C:\\a1.b\\lista"},
               {"x99999999999.txt", "x1.txt"}};
  TauluCanvasSample t;
  for (const auto& c : cases) {
    t.SetTiedosto(QString::fromUtf8(c.in));
    t.IncTiedostoNimi();
    EXPECT_EQ(t.Tiedosto(), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST_F(TauluCanvasTest, TextPartsCollectedIntoOneFileAreSeparatedByFormFeeds) {
  TauluCanvasSample t;
  t.SetTulostusKohde(TxtTiedosto);
  t.SetSkaalaa(EiSkaalausta);
  t.SetErotinMerkki(QLatin1Char(';'));
  int closed = 0;
  t.OnClose = [&](TObject*) { ++closed; };
  // While this is true the call for the first part only collects lines. It goes to false before
  // the second call, which then stores both parts in one hook call.
  t.SetVainSivutus(true);
  t.Fill(2, QStringLiteral("Osa 1"));
  t.TulostaText(&t);
  t.Fill(2, QStringLiteral("Osa 2"));
  t.SetVainSivutus(false);
  t.TulostaText(&t);
  ASSERT_EQ(t.Texts.size(), 1);
  EXPECT_EQ(closed, 1);
  const QStringList lines = t.Texts[0].split(QLatin1Char('\n'));
  // The form feed has a line of its own. One for two parts, and not on the first line, means it
  // separates them and does not lead the file.
  EXPECT_EQ(lines.count(QString(QChar(12))), 1);
  EXPECT_NE(lines.first(), QString(QChar(12)));
  EXPECT_TRUE(lines.contains(QStringLiteral("2;Aho & Virtanen;7A"))) << t.Texts[0].toStdString();
  EXPECT_EQ(t.TekstiTulostusBuffer()->Count(), 0);
  // Without scaling there is no character-cell snapping either.
  EXPECT_EQ(t.Courier10MrkLev(), 0);
}

TEST_F(TauluCanvasTest, SplitTextPartsGoToNumberedFiles) {
  TauluCanvasSample t;
  t.SetTulostusKohde(TxtTiedosto);
  t.SetErotinMerkki(QLatin1Char(';'));
  t.SetSplitFiles(true);
  // This stays true to the end, yet both parts reach the hook, because split files are stored part
  // by part.
  t.SetVainSivutus(true);
  t.SetTiedosto(QStringLiteral("lista.txt"));
  t.Fill(1);
  t.TulostaText(&t);
  t.Fill(1);
  t.TulostaText(&t);
  EXPECT_EQ(t.Names, (QStringList{QStringLiteral("lista.txt"), QStringLiteral("lista1.txt")}));
  EXPECT_FALSE(t.Texts[1].contains(QChar(12)));
}

// Every part its own numbered file with only its own pages, whether the
// owner clears the driver after storing a part or not.
TEST_F(TauluCanvasTest, SplitPdfPartsGoToNumberedFilesOfTheirOwn) {
  for (const bool clears : {true, false}) {
    SCOPED_TRACE(clears ? "owner clears" : "owner keeps the driver");
    TauluCanvasSample t;
    t.ClearsDriver = clears;
    t.SetTulostusKohde(PdfTiedosto);
    t.SetSplitFiles(true);
    t.SetPaperWidth(794);
    t.SetPaperHeight(1123);
    t.SetTiedosto(QStringLiteral("raportti.pdf"));
    int closed = 0;
    t.OnClose = [&](TObject*) { ++closed; };
    t.SetVainSivutus(true);
    // 120 rows need at least two pages and 3 rows fit on one. A second file that still carried the
    // first part's pages would therefore have more than one box.
    t.Fill(120, QStringLiteral("Osa 1"));
    t.TulostaPdf(&t);
    t.Fill(3, QStringLiteral("Osa 2"));
    ASSERT_NO_THROW(t.TulostaPdf(&t));
    t.Fill(3, QStringLiteral("Osa 3"));
    t.SetVainSivutus(false);
    ASSERT_NO_THROW(t.TulostaPdf(&t));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(t.Names, (QStringList{QStringLiteral("raportti.pdf"), QStringLiteral("raportti1.pdf"),
                                    QStringLiteral("raportti2.pdf")}));
    ASSERT_EQ(t.Pdfs.size(), 3);
    EXPECT_GE(TauluCanvasMediaWidths(t.Pdfs[0]).size(), 2u);
    EXPECT_EQ(TauluCanvasMediaWidths(t.Pdfs[1]).size(), 1u);
    EXPECT_EQ(TauluCanvasMediaWidths(t.Pdfs[2]).size(), 1u);
  }
}

TEST_F(TauluCanvasTest, HtmlPartsMakeOneDocument) {
  TauluCanvasSample t;
  t.SetTulostusKohde(HtmlTiedosto);
  t.SetVainSivutus(true);
  t.Fill(2);
  t.TulostaHtml(&t);
  t.Fill(2);
  t.SetVainSivutus(false);
  t.TulostaHtml(&t);
  ASSERT_EQ(t.Htmls.size(), 1);
  const QString html = t.Htmls[0];
  // The opening tag is counted without its closing bracket, so attributes on it do not matter.
  EXPECT_EQ(html.count(QStringLiteral("<html"), Qt::CaseInsensitive), 1);
  EXPECT_EQ(html.count(QStringLiteral("</html>"), Qt::CaseInsensitive), 1);
  EXPECT_TRUE(html.contains(QStringLiteral("Aho &amp; Virtanen")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;Leino&gt;")));
  EXPECT_FALSE(html.contains(QStringLiteral("<Leino>")));
}

TEST_F(TauluCanvasTest, PdfOfA4PaperIsA4) {
  TauluCanvasSample t;
  t.SetTulostusKohde(PdfTiedosto);
  t.Fill(120);
  t.SetPaperWidth(794);  // A4 at 96 per inch
  t.SetPaperHeight(1123);
  int closed = 0;
  t.OnClose = [&](TObject*) { ++closed; };
  t.TulostaPdf(&t);
  ASSERT_EQ(t.Pdfs.size(), 1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(t.Tulostaja(), nullptr);  // freed after the last part
  std::vector<int> heights;
  const auto widths = TauluCanvasMediaWidths(t.Pdfs[0], &heights);
  ASSERT_GE(widths.size(), 2u);
  for (size_t i = 0; i < widths.size(); ++i) {
    // A4 is 210 by 297 mm, and 210 * 72 / 25.4 = 595.28 points, 297 * 72 / 25.4 = 841.89, rounded
    // to 595 and 842.
    EXPECT_EQ(widths[i], 595);
    EXPECT_EQ(heights[i], 842);
  }
  EXPECT_FALSE(t.PrintoutMD5Digest().isEmpty() && t.TekstiTulostusBuffer()->Count() > 0);
}

TEST_F(TauluCanvasTest, WithoutPaperSizeThePdfTakesTheGlobalPrintersPage) {
  TauluCanvasSample t;
  t.SetTulostusKohde(PdfTiedosto);
  t.Fill(3);
  t.TulostaPdf(&t);
  ASSERT_EQ(t.Pdfs.size(), 1);
  const auto widths = TauluCanvasMediaWidths(t.Pdfs[0]);
  ASSERT_EQ(widths.size(), 1u);
  // Hundredths of a millimetre to points: a page 21000 wide would give 21000 * 72 / 2540 = 595.
  EXPECT_NEAR(widths[0], GlobalPrinter->PageWidthmm() * 72 / 2540, 1);
}

// The stretched width is one unit throughout: a second part laid out on the
// stretched paper keeps the same page width.
TEST_F(TauluCanvasTest, StretchedPdfPagesKeepTheirWidthAcrossParts) {
  TauluCanvasSample t;
  t.SetTulostusKohde(PdfTiedosto);
  t.SetStretchFiles(true);
  t.SetSkaalaa(EiSkaalausta);
  t.SetPaperWidth(794);
  t.SetPaperHeight(1123);
  t.SetVainSivutus(true);
  const auto wide = [&] {
    t.Fill(3);
    TTulostusGrid* g = t.MainGrid();
    g->SetColWidths({10000, 15000, 10000});  // 350 mm from 15 mm
    // The columns are placed side by side by hand: their left edges come to 1500, 11500 and 26500,
    // and the last one ends at 36500, far beyond the 21000 of A4.
    int x = g->Left();
    for (int c = 0; c < 3; ++c) {
      g->Column(c)->SetLeft(x);
      x += g->Column(c)->Width();
    }
    g->SetWidth(35000);
    g->SetHeight(5000);
    for (int r = 0; r < 3; ++r) g->RowItem(r)->SetHeight(600);
  };
  wide();
  t.CreateTulostaja();
  t.TulostaPdf(&t);
  // The driver is still there because more parts are to come; the last part frees it. The width is
  // therefore copied to an int here and dev is not used after the next part.
  TVirtualSynPdfPrinter* dev = static_cast<TSynPdfTulostaja*>(t.Tulostaja())->PdfPrinter();
  const int first = dev->PageWidthmm();
  // Left edge, grid width and 300 more on the right make 36800, or 368 mm. The same width is 1390
  // at 96 per inch and 1043 in points, which the other checks expect.
  EXPECT_NEAR(first, 1500 + 35000 + 300, 30);
  EXPECT_NEAR(t.PaperWidth(), (1500 + 35000 + 300) * 96 / 2540, 1);
  wide();
  t.SetVainSivutus(false);
  t.TulostaPdf(&t);
  ASSERT_EQ(t.Pdfs.size(), 1);
  const auto widths = TauluCanvasMediaWidths(t.Pdfs[0]);
  ASSERT_EQ(widths.size(), 2u);
  for (int w : widths) EXPECT_NEAR(w, (1500 + 35000 + 300) * 72 / 2540, 2);
}

}  // namespace
