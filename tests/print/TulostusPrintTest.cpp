#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "SivutusTestSupport.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "print/TulostusSkaalaa.h"
#include "support/GlobalPrinterScope.h"

namespace {

using sivutustest::DrawCall;
using sivutustest::MakeGrid;
using sivutustest::RecordingPrinter;

// A picture that records where it was asked to paint.
class PrintTestImage : public TTulostusImage {
 public:
  double AspectRatio() override { return 1.0; }
  void Paint(TObject*, const TRect& rect) override { Painted.push_back(rect); }
  std::vector<TRect> Painted;
};

// At 254 dpi one device pixel is 10 hundredths of a millimetre; the page
// is 200 x 280 mm.
class TulostusPrintTest : public testing::Test {
 protected:
  RecordingPrinter dev{254, 2000, 2800};
  TTulostaja t;
  std::vector<std::unique_ptr<TTulostusGrid>> grids;

  void SetUp() override {
    dev.SetScreenResolution(254);
    t.SetVPrinter(&dev);
    t.SetTulostusMode(tmPrinter);
    t.SetZoom(100);
  }
  void TearDown() override { t.Clear(); }

  TTulostusGrid* Keep(TTulostusGrid* g) {
    grids.emplace_back(g);
    return g;
  }
  void Paginate(TTulostusGrid* main, TTulostusGrid* footer = nullptr, bool horiz = false) {
    TTulostusSivuttaja s;
    s.PageWidth = 20000;
    s.PageHeight = 28000;
    s.SivutaHoriz = horiz;
    s.SetPageList(t.Pages());
    if (footer) s.Footers()->Add(footer);
    s.Grids()->Add(main);
    s.Sivuta();
    t.PrepareKetjut();
  }
  // Pages without slices, with the given chain indexes, in list order.
  // Each run of equal chain and job indexes is numbered on its own, as
  // pagination numbers the pages of one printout.
  void BarePages(const std::vector<int>& ketjut, const std::vector<int>& tyot = {}) {
    const auto tyo = [&](size_t i) { return i < tyot.size() ? tyot[i] : 0; };
    size_t alku = 0;
    for (size_t i = 0; i < ketjut.size(); ++i) {
      if (i > 0 && (ketjut[i] != ketjut[i - 1] || tyo(i) != tyo(i - 1))) alku = i;
      size_t loppu = i;
      while (loppu + 1 < ketjut.size() && ketjut[loppu + 1] == ketjut[i] && tyo(loppu + 1) == tyo(i)) ++loppu;
      auto* p = new TTulostusSivu();
      p->KetjuIdx = ketjut[i];
      p->TulostusTyoIdx = tyo(i);
      p->SivuNro = static_cast<int>(i - alku) + 1;
      p->SivuLkm = static_cast<int>(loppu - alku) + 1;
      t.Pages()->Add(p);
    }
  }
};

TEST_F(TulostusPrintTest, PageNumberPlaceholdersAreFilledIn) {
  TTulostusGrid* main = Keep(MakeGrid(60, 1000, {5000}));
  main->SetHeight(25000);
  TTulostusGrid* footer = Keep(MakeGrid(1, 500, {8000}));
  footer->SetHeight(500);
  static_cast<TTulostusCell*>(footer->CellItem(1))->SetText(QStringLiteral("Sivu ###PageNum###/###PageCount###"));
  Paginate(main, footer);
  ASSERT_EQ(t.Pages()->Count(), 3);
  t.PrintPage(2);
  EXPECT_TRUE(dev.Texts().contains(QStringLiteral("Sivu 2/3"))) << dev.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(dev.Texts().contains(QStringLiteral("r30c0")));
}

TEST_F(TulostusPrintTest, ChainsNumberTheirPagesAcrossPrintouts) {
  // "n/c": page n of a chain of c pages.
  const struct {
    std::vector<int> ketjut;
    std::vector<int> tyot;
    QStringList numerot;
  } cases[] = {
      {{0, 1, 1}, {}, {"1/3", "2/3", "3/3"}},
      {{0, 0, 2, 3}, {}, {"1/4", "2/4", "3/4", "4/4"}},
      {{0, 1, 0, 1}, {}, {"1/2", "2/2", "1/2", "2/2"}},
      // Parts after no printout of index 0 (a server printout's parts count
      // from 1) keep each part's own numbers.
      {{1, 1, 2, 2, 3}, {}, {"1/2", "2/2", "1/2", "2/2", "1/1"}},
      {{1, 2, 3, 1, 2}, {}, {"1/1", "1/1", "1/1", "1/1", "1/1"}},
      // Every print job has chains of its own.
      {{0, 1, 0, 1, 1}, {0, 0, 1, 1, 1}, {"1/2", "2/2", "1/3", "2/3", "3/3"}},
      {{1, 2, 1, 2}, {0, 0, 1, 1}, {"1/1", "1/1", "1/1", "1/1"}},
      // A job without chained parts keeps its own numbers: it is not
      // numbered into the chain of the job after it.
      {{0, 0, 0, 1}, {0, 0, 1, 1}, {"1/2", "2/2", "1/2", "2/2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.numerot.join(QLatin1Char(' ')).toStdString());
    t.Clear();
    BarePages(c.ketjut, c.tyot);
    t.PrepareKetjut();
    QStringList numerot;
    for (int i = 0; i < t.Pages()->Count(); ++i)
      numerot << QStringLiteral("%1/%2").arg(t.PageItem(i)->KetjuSivuNro()).arg(t.PageItem(i)->KetjuSivuLkm());
    EXPECT_EQ(numerot, c.numerot);
  }
}

TEST_F(TulostusPrintTest, ThumbnailsPutSeveralPagesOnASheet) {
  TTulostusGrid* main = Keep(MakeGrid(50, 1000, {5000}));
  main->SetHeight(10000);
  Paginate(main);
  ASSERT_EQ(t.Pages()->Count(), 5);
  t.SetThumbXCount(2);
  t.SetThumbYCount(2);
  EXPECT_EQ(t.ThumbSivuLkm(), 2);
  t.PrintPage(2);
  // Only the fifth page, in the top-left cell.
  const QStringList texts = dev.Texts();
  EXPECT_TRUE(texts.contains(QStringLiteral("r40c0")));
  EXPECT_FALSE(texts.contains(QStringLiteral("r39c0")));
  for (const DrawCall& c : dev.Of(QStringLiteral("text"))) {
    EXPECT_LT(c.X1, 1000);
    EXPECT_LT(c.Y1, 1400);
  }
  // Printing stops at the last sheet, not at the page count.
  EXPECT_TRUE(t.PrintToPrinter(1, 99));
  EXPECT_EQ(dev.Jobs(), QStringLiteral("bne"));
  t.SetThumbXCount(0);
  t.SetThumbYCount(1);
  EXPECT_EQ(t.ThumbSivuLkm(), 5);
  EXPECT_EQ(t.PageCount(), 5);
}

TEST_F(TulostusPrintTest, ThumbScaleDividesTheZoom) {
  t.SetZoom(50);
  t.SetThumbScale(true);
  t.SetThumbXCount(3);
  t.SetThumbYCount(2);
  t.PrintPage(1);
  EXPECT_EQ(t.TotalZoom(), 16);
}

TEST_F(TulostusPrintTest, CellsAreClippedToTheirSlice) {
  TTulostusGrid* main = Keep(MakeGrid(1, 1000, {5000, 3000}));
  main->SetWidth(3000);  // the first column reaches past the slice
  main->SetHeight(10000);
  static_cast<TTulostusCell*>(main->CellItem(1))->SetBorderBits(15);
  Paginate(main);
  t.PrintPage(1);
  bool left = false;
  for (const DrawCall& c : dev.Of(QStringLiteral("line"))) {
    EXPECT_FALSE(c.X1 == 500 && c.X2 == 500) << "right frame line drawn";
    EXPECT_FALSE(c.X1 == 300 && c.X2 == 300) << "clipped right side drawn";
    if (c.X1 == 0 && c.X2 == 0) left = true;
  }
  EXPECT_TRUE(left);
  // The second column lies wholly right of the slice.
  EXPECT_FALSE(dev.Texts().contains(QStringLiteral("r0c1")));
  EXPECT_TRUE(dev.Texts().contains(QStringLiteral("r0c0")));
}

TEST_F(TulostusPrintTest, LongRightAlignedLineStartsAtTheBoxEdge) {
  TTulostusGrid* main = Keep(MakeGrid(1, 1000, {1000}));
  main->SetHeight(10000);
  auto* cell = static_cast<TTulostusCell*>(main->CellItem(1));
  cell->SetText(QStringLiteral("Pitkäpitkäsana"));  // 140 px in an 80 px box
  cell->SetHorizAlign(haRight);
  Paginate(main);
  t.PrintPage(1);
  const auto texts = dev.Of(QStringLiteral("text"));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].X1, 10);  // the left margin, offset 0
  EXPECT_EQ(texts[0].X2, 90);  // clipped at the box's right
}

TEST_F(TulostusPrintTest, CellEdgesAreScaledOneByOneAtEveryZoomAndThumbnail) {
  // At 300 dpi a model length is not a whole number of pixels: an edge
  // found by adding up scaled parts (a column's left and a margin, a row's
  // top and its height) lands a pixel off the scaled edge itself.
  RecordingPrinter odd{300, 2362, 3307};
  t.SetVPrinter(&odd);
  TTulostusGrid* main = Keep(MakeGrid(40, 1011, {1013, 2017}));
  main->SetHeight(27000);
  // Margins of their own beside the grid's, within a row.
  main->FindCell(3, 1, 0)->SetVertMargin(120);
  main->FindCell(4, 0, 0)->SetHorizMargin(230);
  Paginate(main);
  ASSERT_EQ(t.Pages()->Count(), 2);
  struct Seen {
    int row, col, page, y, hm, vm;
    TRect solu, teksti, tulostus;
  };
  std::vector<Seen> seen;
  t.OnPaintCell = [&](TObject*) {
    const TTulostusCell* cell = t.CurrentCell();
    const TSivutusGrid* slice = t.CurrentGrid();
    const int row = cell->RowNumber();
    seen.push_back({row, cell->Col()->Number(), t.CurrentPage() == t.PageItem(0) ? 0 : 1,
                    slice->Top - slice->AlkuSoluYOffset + (row - slice->AlkuRow) * 1011, cell->HorizMargin(),
                    cell->VertMargin(), t.SoluRect(),
                    t.TekstiRect(), t.TulostusRect()});
  };
  const struct {
    int zoom, thumbs, pages;
  } cases[] = {{100, 1, 1}, {75, 1, 1}, {100, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " thumbs " << c.thumbs);
    seen.clear();
    t.SetZoom(c.zoom);
    t.SetThumbXCount(c.thumbs);
    t.PrintPage(1);
    ASSERT_EQ(seen.size(), c.pages == 1 ? 52u : 80u);  // 26 rows on the first page, 14 on the second
    EXPECT_EQ(seen[7].vm, 120);
    EXPECT_EQ(seen[8].hm, 230);
    EXPECT_EQ(seen.back().page, c.pages - 1);
    const auto px = [&](int v) { return odd.Convertmm2PrtPix(v) * c.zoom / 100; };
    for (const Seen& s : seen) {
      SCOPED_TRACE(testing::Message() << "r" << s.row << "c" << s.col);
      // The second page stands in the right thumbnail.
      const int shift = s.page * (odd.PageWidth() / 2);
      const int x0 = s.col == 0 ? 0 : 1013;
      const int w = s.col == 0 ? 1013 : 2017;
      EXPECT_EQ(s.solu, TRect(px(x0) + shift, px(s.y), px(x0 + w) + shift, px(s.y + 1011)));
      EXPECT_EQ(s.teksti,
                TRect(px(x0 + s.hm) + shift, px(s.y + s.vm), px(x0 + w - s.hm) + shift, px(s.y + 1011 - s.vm)));
      EXPECT_EQ(s.tulostus.Left, shift);
    }
  }
}

TEST_F(TulostusPrintTest, RepeatedTextsWrapForTheirOwnWidthAndFont) {
  // One text in a narrow and a wide column and in a smaller font: 10 px a
  // character at size 10, 8 px at size 8; the narrow column has 80 px for
  // text.
  TTulostusGrid* main = Keep(MakeGrid(4, 1000, {1000, 3000}));
  main->SetHeight(10000);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) main->FindCell(r, c, 0)->SetText(QStringLiteral("abcd efgh"));
  main->FindCell(1, 0, 0)->Font()->SetSize(8);
  main->FindCell(2, 0, 0)->SetText(QStringLiteral("abcd efgh ###PageNum###"));
  // One line that is not the text as it stands.
  main->FindCell(3, 0, 0)->SetText(QStringLiteral("efgh"));
  main->FindCell(3, 1, 0)->SetText(QStringLiteral("\r\nabcd efgh"));
  Paginate(main);
  std::vector<QStringList> lines;
  std::vector<std::vector<int>> widths;
  t.OnPaintCellText = [&](TObject*) {
    QStringList l;
    for (const QString& s : t.TekstiRivit()) l << s;
    lines.push_back(l);
    widths.push_back(t.TekstiLeveydet());
  };
  const std::vector<QStringList> expected = {{"abcd", "efgh"}, {"abcd efgh"},      {"abcd efgh"}, {"abcd efgh"},
                                             {"abcd", "efgh 1"}, {"abcd efgh"}, {"efgh"}, {"abcd efgh"}};
  const std::vector<std::vector<int>> expectedWidths = {{40, 40}, {90}, {72}, {90}, {40, 60}, {90}, {40}, {90}};
  for (int pass = 0; pass < 2; ++pass) {  // the second time from what the first learnt
    SCOPED_TRACE(pass);
    lines.clear();
    widths.clear();
    t.PrintPage(1);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(widths, expectedWidths);
  }
}

// A printer that keeps its texts' widths has a text that fits its line
// whole measured again instead of kept: every cell gets the lines and
// widths any other printer gets, whether its text fits, wraps, breaks at
// CR LF or CR, begins with one or carries a page number, the first time and the
// second.
TEST_F(TulostusPrintTest, APrinterKeepingItsWidthsGetsTheLinesOfAnyOther) {
  class KeepingPrinter : public RecordingPrinter {
   public:
    using RecordingPrinter::RecordingPrinter;
    bool MuistaaLeveydet() const override { return true; }
  };
  const QStringList tekstit = {QStringLiteral("abcd efgh"), QStringLiteral("abcdefgh"), QStringLiteral("abcdefghi"),
                               QStringLiteral("ab\r\ncd"), QStringLiteral("ab\rcd"), QStringLiteral("\r\nabcd"), QStringLiteral("sivu ###PageNum###"),
                               QStringLiteral("abcd efgh ijkl")};
  TTulostusGrid* main = Keep(MakeGrid(static_cast<int>(tekstit.size()), 1000, {1000, 3000}));
  main->SetHeight(10000);
  for (int r = 0; r < tekstit.size(); ++r)
    for (int c = 0; c < 2; ++c) main->FindCell(r, c, 0)->SetText(tekstit[r]);
  Paginate(main);
  using TSolut = std::vector<std::pair<std::vector<QString>, std::vector<int>>>;
  const auto tulosta = [&](TVirtualPrinter* laite, int kertaa) {
    TSolut solut;
    t.SetVPrinter(laite);
    t.OnPaintCellText = [&](TObject*) { solut.emplace_back(t.TekstiRivit(), t.TekstiLeveydet()); };
    for (int i = 0; i < kertaa; ++i) t.PrintPage(1);
    t.OnPaintCellText = nullptr;
    t.SetVPrinter(&dev);
    return solut;
  };
  RecordingPrinter tavallinen{254, 2000, 2800};
  KeepingPrinter muistava{254, 2000, 2800};
  const TSolut odotettu = tulosta(&tavallinen, 2);
  ASSERT_EQ(odotettu.size(), 4 * tekstit.size());
  EXPECT_EQ(odotettu[0].first, (std::vector<QString>{"abcd", "efgh"}));
  EXPECT_EQ(odotettu[1].first, (std::vector<QString>{"abcd efgh"}));
  EXPECT_EQ(odotettu[1].second, (std::vector<int>{90}));
  EXPECT_EQ(tulosta(&muistava, 2), odotettu);
}

// Letters a fraction of a pixel wide (0.325 of the size: 3.25 px at size
// 10), measured in whole pixels as devices measure: a line's pieces, each
// rounded, add up to more than the line measured whole ("22," 10 and "00"
// 7 against "22,00" 16).
class RoundingPrinter : public RecordingPrinter {
 public:
  using RecordingPrinter::RecordingPrinter;
  int TextWidth(const QString& s) override {
    return static_cast<int>(std::lround(static_cast<double>(s.size()) * VirtualFont()->Size() * 0.325));
  }
};

// A column widened to its text holds it on the lines it was measured in,
// when the layout sizes the row and when the page is printed.
TEST_F(TulostusPrintTest, ATextPrintsOnTheLinesItsColumnWasSizedFor) {
  const struct {
    const char* Teksti;
    std::vector<QString> Rivit;
  } cases[] = {
      {"22,00", {"22,00"}},
      {"Opiskelija 10", {"Opiskelija 10"}},
      {"22,00\r\n1", {"22,00", "1"}},
      {"1\r\nOpiskelija 10", {"1", "Opiskelija 10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Teksti);
    t.Clear();
    RoundingPrinter laite{254, 2000, 2800};
    laite.SetScreenResolution(254);
    t.SetVPrinter(&laite);
    TTulostusGrid* g = Keep(MakeGrid(1, 100, {100}));
    TTulostusCell* cell = g->FindCell(0, 0, 0);
    cell->SetText(QString::fromLatin1(c.Teksti));
    g->Column(0)->SetAutoWidth(true);
    TTulostusSkaalaaja s;
    s.SetVPrinter(&laite);
    s.SkaalaaGridLeveys(g);
    s.SkaalaaGridKorkeus(g);
    g->SetWidth(g->Column(0)->Width());
    laite.SetVirtualFont(cell->Font());
    const int rivi = laite.ConvertPrtPix2mm(laite.TextHeight());
    EXPECT_EQ(g->RowItem(0)->Height(), static_cast<int>(c.Rivit.size()) * rivi + 2 * g->VertMargin());
    Paginate(g);
    std::vector<QString> tulostetut;
    t.OnPaintCellText = [&](TObject*) { tulostetut = t.TekstiRivit(); };
    t.PrintPage(1);
    EXPECT_EQ(tulostetut, c.Rivit);
    t.OnPaintCellText = nullptr;
    t.SetVPrinter(&dev);
  }
}

TEST_F(TulostusPrintTest, KeptLinesAreNotTakenForANewDeviceAtTheOldOnesAddress) {
  // A device measuring four times wider, made where the first one lay:
  // lines kept from the first must not be taken for it.
  class WidePrinter : public RecordingPrinter {
   public:
    using RecordingPrinter::RecordingPrinter;
    int TextWidth(const QString& s) override { return 4 * RecordingPrinter::TextWidth(s); }
  };
  TTulostusGrid* main = Keep(MakeGrid(1, 1000, {3000}));
  main->SetHeight(10000);
  main->FindCell(0, 0, 0)->SetText(QStringLiteral("abcd efgh"));
  Paginate(main);
  std::vector<QString> lines;
  t.OnPaintCellText = [&](TObject*) { lines = t.TekstiRivit(); };
  alignas(std::max_align_t) unsigned char place[std::max(sizeof(RecordingPrinter), sizeof(WidePrinter))];
  auto* narrow = new (place) RecordingPrinter(254, 2000, 2800);
  const uint64_t first = narrow->Sarja();
  t.SetVPrinter(narrow);
  t.PrintPage(1);
  EXPECT_EQ(lines, (std::vector<QString>{"abcd efgh"}));
  narrow->~RecordingPrinter();
  auto* wide = new (place) WidePrinter(254, 2000, 2800);
  EXPECT_NE(wide->Sarja(), first);
  t.SetVPrinter(wide);
  t.PrintPage(1);
  EXPECT_EQ(lines, (std::vector<QString>{"abcd", "efgh"}));
  t.SetVPrinter(&dev);
  wide->~WidePrinter();
}

TEST_F(TulostusPrintTest, PrintingARangeBeginsNewPagesAndEndsOnce) {
  TTulostusGrid* main = Keep(MakeGrid(70, 1000, {5000}));
  main->SetHeight(28000);
  Paginate(main);
  ASSERT_EQ(t.Pages()->Count(), 3);
  int asked = 0;
  t.OnPrintConfirm = [&](TTulostaja*, int lkm) {
    asked = lkm;
    return false;
  };
  EXPECT_FALSE(t.PrintToPrinter(0, 99));
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(dev.Jobs().isEmpty());
  asked = 0;
  EXPECT_TRUE(t.PrintToPrinter(2, 2));
  EXPECT_EQ(asked, 0);  // one page, one copy
  EXPECT_EQ(dev.Jobs(), QStringLiteral("be"));
  dev.Calls.clear();
  t.OnPrintConfirm = nullptr;
  EXPECT_TRUE(t.PrintToPrinter(0, 99));
  EXPECT_EQ(dev.Jobs(), QStringLiteral("bnne"));
  EXPECT_FALSE(t.PrintToPrinter(3, 2));
}

TEST_F(TulostusPrintTest, ChainsGoToThePrinterAsSeparateJobs) {
  BarePages({1, 2, 3, 1, 2});
  EXPECT_TRUE(t.PrintToPrinter(1, 5));
  EXPECT_EQ(dev.Jobs(), QStringLiteral("bnnebne"));
  EXPECT_TRUE(t.PageItem(2)->SendEndDoc);
  EXPECT_TRUE(t.PageItem(4)->SendEndDoc);
  EXPECT_FALSE(t.PageItem(3)->SendEndDoc);
}

TEST_F(TulostusPrintTest, ADeviceThatStartsNoJobGetsNothing) {
  TTulostusGrid* main = Keep(MakeGrid(3, 1000, {5000}));
  main->SetHeight(10000);
  Paginate(main);
  dev.NoJob = true;
  EXPECT_FALSE(t.PrintToPrinter(1, 1));
  EXPECT_EQ(dev.Jobs(), QStringLiteral("b"));  // no end, no drawing
  EXPECT_TRUE(dev.Texts().isEmpty());
}

TEST_F(TulostusPrintTest, WithNoPrinterInstalledPrintingReportsFailure) {
  testsupport::TGlobalPrinterScope tulostin;
  ASSERT_FALSE(GlobalPrinter->PrinterExists);
  TTulostusGrid* main = Keep(MakeGrid(3, 1000, {5000}));
  main->SetHeight(10000);
  Paginate(main);
  t.SetVPrinter(nullptr);
  t.SetTulostusMode(tmCustom);
  EXPECT_EQ(t.VPrinter(), GlobalPrinter);
  EXPECT_FALSE(t.PrintToPrinter(1, 1));
  EXPECT_EQ(t.TulostusMode(), tmCustom);  // nothing was drawn
  t.Clear();
  FreeGlobalPrinter();
}

TEST_F(TulostusPrintTest, ContinuationPagesShiftPicturesAndFrameLines) {
  TTulostusGrid* main = Keep(MakeGrid(2, 1000, {10000, 10000, 5000}));
  main->SetHeight(10000);
  main->Column(2)->SetBorderBits(TulostusBorderLeft);
  auto* img = new PrintTestImage();
  img->Left = 21000;
  img->Width = img->Height = 1000;
  main->Images()->Add(img);
  Paginate(main, nullptr, true);
  ASSERT_EQ(t.Pages()->Count(), 2);
  ASSERT_TRUE(t.PageItem(1)->IsJatkoSivu());
  t.PrintPage(2);  // XOffset 19700: the third column starts at 300
  bool columnLine = false;
  for (const DrawCall& c : dev.Of(QStringLiteral("line"))) {
    EXPECT_NE(c.X1, 2000) << "line at the main page's position";
    if (c.X1 == 30 && c.X2 == 30) columnLine = true;
  }
  EXPECT_TRUE(columnLine);
  ASSERT_EQ(img->Painted.size(), 1u);
  EXPECT_EQ(img->Painted[0].Left, 130);
  EXPECT_TRUE(dev.Texts().contains(QStringLiteral("r0c2")));
  main->Images()->Clear();
  delete img;
}

TEST_F(TulostusPrintTest, PreviewShowsContinuationPagesSideBySide) {
  TTulostusGrid* main = Keep(MakeGrid(2, 1000, {10000, 10000, 5000}));
  main->SetHeight(10000);
  Paginate(main, nullptr, true);
  t.SetTulostusMode(tmScreen);
  EXPECT_EQ(t.PageWidth(), 2 * (2000 - 30));
  EXPECT_EQ(t.PageCount(), 1);
  EXPECT_EQ(t.PreviewPagePosition(1), 1);
  EXPECT_EQ(t.PreviewSubPagesCount(1), 1);
  t.PrintPage(1);
  const auto frames = dev.Of(QStringLiteral("paper"));
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].X2, 1970);
  EXPECT_EQ(frames[1].X2, 3940);
}

TEST_F(TulostusPrintTest, BaseDriverCannotSave) {
  QString name = QStringLiteral("x.pdf");
  try {
    t.SaveToFile(name, true);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TTulostaja.SaveToFile is not implemented!"));
  }
  try {
    t.SaveToStream(nullptr);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("TTulostaja.SaveToStream is not implemented!"));
  }
}

}  // namespace
