// The info panel base, the summing list and the weekly-hour lists.
#include "vakri/views/VakriInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Utils/Log.h"
#include "controls/LargeFonts.h"
#include "platform/Imaging.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

// A panel with its painting surface, the widths it measured open.
struct TTestiPaneeli : TCustomInfoPanel {
  using TCustomInfoPanel::SarakeLeveys;
};

// Text widths depend on the font, so the fixed face and size let the tests compare the panel's
// widths with what this same canvas measures.
struct Pohja {
  std::unique_ptr<TBitmap> B;
  explicit Pohja(int W, int H) : B(std::make_unique<TBitmap>(W, H)) {
    B->Canvas()->Font()->SetName(QStringLiteral("DejaVu Sans"));
    B->Canvas()->Font()->SetSize(ScaleByDpi90(8));
    // FillRect paints with the current brush, so the white has to be set before the fill.
    B->Canvas()->Brush()->SetColor(clWhite);
    B->Canvas()->FillRect(TRect(0, 0, W, H));
  }
};

// Goes column by column from the left, so the first hit is the leftmost dark pixel. Y1 is
// excluded, and both bounds are clipped to the bitmap. Only the red channel is read: blue or black
// text counts as dark, pure red text does not. Without a hit the result is -1.
int VasenTumma(const TBitmap* B, int Y0, int Y1) {
  for (int x = 0; x < B->Width(); ++x)
    for (int y = std::max(0, Y0); y < std::min(B->Height(), Y1); ++y)
      if (GetRValue(B->Pixel(x, y)) < 128) return x;
  return -1;
}

// RiviRivilla turns a drawn line into a row number, with -1 for the gap. The lines are collected
// into one vector, so a wrong count and a wrong mapping both show.
TEST(VakriInfo, ReducedViewShowsFirstRowsAGapAndLastRows) {
  struct TTapaus {
    int Riveja, Tilaa;
    std::vector<int> Rivit;
  };
  const TTapaus tapaukset[] = {
      {10, 5, {0, 1, -1, 8, 9}},
      {10, 2, {0, 1, -1, 9}},  // room for fewer than 4 lines still draws 4
      {10, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {3, 1, {0, 1, 2, 3}},  // fewer rows than 4: lines beyond them are empty
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Riveja * 100 + t.Tilaa);
    Pohja p(300, 400);
    TCustomInfoPanel paneeli;
    paneeli.SetCanvas(p.B->Canvas());
    const int rh = paneeli.RowHeight();
    ASSERT_GT(rh, 0);
    // The extra half row must not count as a line: room for 5.5 rows still gives five.
    paneeli.SetCanvasRect(TRect(0, 0, 300, t.Tilaa * rh + rh / 2));
    paneeli.SetKaikkiRivit(false);
    for (int r = 0; r < t.Riveja; ++r) paneeli.AddCell(r, 0, QStringLiteral("R%1").arg(r));
    paneeli.Print();
    const int n = paneeli.GetPrintRowCount();
    std::vector<int> rivit;
    for (int j = 0; j < n; ++j) rivit.push_back(paneeli.RiviRivilla(j, n));
    EXPECT_EQ(rivit, t.Rivit);
  }
  // With all rows on, every row is drawn whatever the room.
  TCustomInfoPanel kaikki;
  // Neither SetKaikkiRivit nor SetCanvasRect is called on this panel, so it is the default setting
  // that counts all 30 rows on a bitmap 100 pixels high.
  Pohja p(100, 100);
  kaikki.SetCanvas(p.B->Canvas());
  for (int r = 0; r < 30; ++r) kaikki.AddCell(r, 0, QStringLiteral("x"));
  EXPECT_EQ(kaikki.GetPrintRowCount(), 30);
}

TEST(VakriInfo, SpanCellsWidenThePaintingButNotTheirColumn) {
  Pohja p(600, 200);
  TTestiPaneeli paneeli;
  paneeli.SetCanvas(p.B->Canvas());
  paneeli.AddCell(0, 0, QStringLiteral("ab"));
  // The last argument makes this a span cell: its text may run over the columns to its right.
  paneeli.AddCell(1, 0, QStringLiteral("Hyvin pitkä yhdistetty solu joka jatkuu"), true);
  paneeli.AddCell(0, 1, QStringLiteral("c"));
  paneeli.Print();
  TCanvas* c = p.B->Canvas();
  // The span cell is in the same column as "ab", so the column's width shows whether it was
  // measured: without it "ab" decides, with it the long text does.
  const int lyhyt = c->TextWidth(QStringLiteral("ab")) + paneeli.ColMargin();
  const int pitka = c->TextWidth(QStringLiteral("Hyvin pitkä yhdistetty solu joka jatkuu"));
  EXPECT_EQ(paneeli.SarakeLeveys(c, 0, 2, false), lyhyt);
  EXPECT_EQ(paneeli.SarakeLeveys(c, 0, 2, true), pitka + paneeli.ColMargin());
  // Only a lower bound, because margins and the second column may add to the painted width.
  EXPECT_GE(paneeli.PiirtoWidth(), pitka);
  // False means that the cell is left out when its column is measured, which is the mark of a span
  // cell.
  EXPECT_FALSE(paneeli.IsHuomioiLev(1, 0));
  EXPECT_TRUE(paneeli.IsHuomioiLev(0, 0));
  EXPECT_EQ(paneeli.SpanCells()->Strings(0), QStringLiteral("R1C0"));
}

TEST(VakriInfo, TheLaterColourEntryOfACellWins) {
  TCustomInfoPanel paneeli;
  paneeli.AddCell(2, 1, QStringLiteral("x"), false, clRed);
  // Same cell, new colour: the entry is appended, not replaced. That is why three entries stand
  // for two coloured cells below, and why the lookup has to prefer the later one.
  paneeli.AddCell(2, 1, QStringLiteral("x"), false, clBlue);
  // A colour without a name of its own, to show that it is found again as exactly as the named
  // ones, whose entries are stored by name.
  paneeli.AddCell(2, 2, QStringLiteral("y"), false, 0x123456);
  EXPECT_EQ(paneeli.CellColor(2, 1, clGreen), clBlue);
  EXPECT_EQ(paneeli.CellColor(2, 2, clGreen), TColor(0x123456));
  // A cell without an entry returns the default the caller passes in.
  EXPECT_EQ(paneeli.CellColor(1, 1, clGreen), clGreen);
  EXPECT_EQ(paneeli.ColorCells()->Count(), 3);
  EXPECT_EQ(paneeli.ColorCells()->Strings(0), QStringLiteral("R2C1:clRed"));
  // Marked columns draw in the marking colour, others in black.
  paneeli.SetRaitavari(clGray);
  paneeli.AddRaitaCol(3);
  EXPECT_EQ(paneeli.GetRaitaVari(3), clGray);
  EXPECT_EQ(paneeli.GetRaitaVari(1), TColor(0));
  paneeli.Clear();
  EXPECT_EQ(paneeli.RowCount(), 0);
  EXPECT_EQ(paneeli.CellColor(2, 1, clGreen), clGreen);
  EXPECT_EQ(paneeli.GetRaitaVari(3), clGray);  // marked columns outlive Clear
}

TEST(VakriInfo, CaptionIsCentredShortenedToTheLeftOrLeftOut) {
  struct TTapaus {
    int Leveys;
    QString Otsikko;
    int VasenMin, VasenMax;  // leftmost dark pixel of the caption line; -1 none
  };
  // Text w pixels wide and centred in 300 starts at (300 - w) / 2, so any caption up to 100 pixels
  // wide starts at 100 or later. The ranges are loose because the exact start depends on the font.
  // In 60 pixels the long caption starts at the left edge, and in 25 nothing is drawn.
  const TTapaus tapaukset[] = {
      {300, QStringLiteral("Tunnit"), 100, 200},
      {60, QStringLiteral("Opettajien kuormitus ja paljon muuta"), 0, 6},
      {25, QStringLiteral("Tunnit"), -1, -1},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Leveys);
    Pohja p(t.Leveys, 60);
    TCustomInfoPanel paneeli;
    paneeli.SetCanvas(p.B->Canvas());
    paneeli.SetCanvasRect(TRect(0, 0, t.Leveys, 60));
    paneeli.SetCaption(t.Otsikko);
    paneeli.Print();
    // The pixels are read from the panel's own bitmap, not from the canvas handed to it. As
    // VasenTumma leaves out Y1, the last line scanned is RowHeight() - 4.
    const int x = VasenTumma(paneeli.TmpBitmap(), 0, paneeli.RowHeight() - 3);
    if (t.VasenMin < 0) {
      EXPECT_EQ(x, -1);
    } else {
      EXPECT_GE(x, t.VasenMin);
      EXPECT_LE(x, t.VasenMax);
    }
  }
}

TEST(VakriInfo, NothingIsPaintedWithoutCanvasOrWidth) {
  TCustomInfoPanel paneeli;
  int kutsuja = 0;
  // Counts the prints that get as far as the event. It stays at 0 for both calls, the one without
  // a canvas and the one with a rectangle of zero width, so Print gives up before raising it.
  paneeli.OnBeforePrint = [&](TObject*) { ++kutsuja; };
  paneeli.AddCell(0, 0, QStringLiteral("x"));
  paneeli.Print();
  Pohja p(100, 50);
  paneeli.SetCanvas(p.B->Canvas());
  paneeli.SetCanvasRect(TRect(0, 0, 0, 50));
  paneeli.Print();
  EXPECT_EQ(kutsuja, 0);
  EXPECT_FALSE(paneeli.EmptyInfo());
  paneeli.Clear();
  EXPECT_TRUE(paneeli.EmptyInfo());
  // A paint handler alone makes the panel non-empty, even though Clear has just removed its cells.
  paneeli.OnPaintPanel = [](TObject*) {};
  EXPECT_FALSE(paneeli.EmptyInfo());
}

TEST(VakriInfo, SimpleInfoListSumsPerObjectOrTextInTextOrder) {
  KetjuKoulu f;
  TSimpleInfoList l;
  // With an object the sum is keyed by that object, and the text given first stays: 2 + 3 = 5
  // under "7B", while "ignored" is dropped. Without an object the text itself is the key, so the
  // two dashes make 1.5.
  l.Add(f.Lk7B, QStringLiteral("7B"), 2);
  l.Add(f.Lk7A, QStringLiteral("7A"), 1);
  l.Add(f.Lk7B, QStringLiteral("ignored"), 3);
  l.Add(QStringLiteral("-"), 1);
  l.Add(QStringLiteral("-"), 0.5);
  ASSERT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Text(0), QStringLiteral("-"));
  EXPECT_DOUBLE_EQ(l.Arvo(0), 1.5);
  EXPECT_EQ(l.Text(1), QStringLiteral("7A"));
  EXPECT_EQ(l.Text(2), QStringLiteral("7B"));
  EXPECT_DOUBLE_EQ(l.Arvo(2), 5);
  // An index past the end gives an empty text or 0, so callers may read beyond Count().
  EXPECT_EQ(l.Text(3), QString());
  EXPECT_DOUBLE_EQ(l.Arvo(7), 0);
}

// ---------------------------------------------------------------------------
// Weekly-hour lists

TEST(VakriInfoVvt, EntriesAreKeyedByPersonAndPeriodAndShownLargestFirst) {
  KetjuKoulu f;
  TResurssiVvtList l;
  // The period adds four to the key's length, so an entry without a period can never share a key
  // with one that has a period.
  EXPECT_EQ(TResurssiVvt::Avain(f.Ope[0], f.J1).size(), 11);
  EXPECT_EQ(TResurssiVvt::Avain(f.Ope[0], nullptr).size(), 7);
  l.AddResurssiVvt(f.Ope[1], f.J1, SkMurto(2));
  l.AddResurssiVvt(f.Ope[1], f.J1, SkMurto(3));
  l.AddResurssiVvt(f.Ope[1], nullptr, SkMurto(5));
  l.AddResurssiVvt(f.Ope[3], f.J2, SkMurto(1));
  l.AddResurssiVvt(f.Ope[2], f.J2, SkMurto(1));
  l.AddResurssiVvt(f.Ope[0], f.J2, SkMurto(1));
  l.AddResurssiVvt(f.Ope[0], f.J1, SkMurto(1));
  // Seven additions make six entries, because the first two share person and period and add up to
  // 5 hours.
  ASSERT_EQ(l.CrcCount(), 6);
  l.SortResurssit();
  ASSERT_EQ(l.Count(), 6);
  // Read from the end as the panels do: hours, then no period first, then
  // the period starting first, then by name.
  struct TOdotus {
    TResurssi* Ope;
    TJakso* Jakso;
    int Tunnit;
  };
  // Both 5-hour entries belong to the same teacher, so only the missing period separates them.
  // Among the 1-hour entries J1 comes before J2, and the three in J2 follow by name.
  const TOdotus odotus[] = {{f.Ope[1], nullptr, 5}, {f.Ope[1], f.J1, 5}, {f.Ope[0], f.J1, 1},
                            {f.Ope[0], f.J2, 1},    {f.Ope[2], f.J2, 1}, {f.Ope[3], f.J2, 1}};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const TResurssiVvt* e = l.Entry(l.Count() - 1 - i);
    EXPECT_TRUE(e->IsJaksossa(static_cast<TCustomResurssi*>(odotus[i].Ope), odotus[i].Jakso));
    EXPECT_TRUE(MurtoEquals(e->vvt(), SkMurto(odotus[i].Tunnit)));
  }
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.CrcCount(), 0);
}

// Entries equal in hours, period and name keep the order of their keys,
// compared byte by byte: the index's low byte comes first.
TEST(VakriInfoVvt, EqualEntriesFollowTheKeysInByteOrder) {
  KetjuKoulu f;
  struct TTapaus {
    uint32_t A, B;  // B's key sorts before A's
  };
  // Low byte first, 0x0181 is 81 01 and 0x0102 is 02 01. The first two pairs need bytes compared
  // as unsigned, as 0x81 and 0x80 would be negative in a signed char. In the third pair the larger
  // number sorts first, and in the fourth the low bytes tie and the second byte decides.
  const TTapaus tapaukset[] = {{0x0181, 0x0102}, {0x80, 0x7F}, {0x00000002, 0xFF000001}, {0x0201, 0x0101}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.A);
    // The keys are built from the indices, so these have to be set before any entry is added.
    f.Ope[0]->SetIdx(t.A);
    f.Ope[1]->SetIdx(t.B);
    ASSERT_LT(TResurssiVvt::Avain(f.Ope[1], f.J1), TResurssiVvt::Avain(f.Ope[0], f.J1));
    for (TResurssi* r : {f.Ope[0], f.Ope[1]}) {
      // Any difference in the names would settle the order before the keys are reached.
      r->SetNimi(QStringLiteral("Sama"));
      r->SetNimi2(QString());
      r->SetLyhenne(QString());
    }
    TResurssiVvtList l;
    // The entry expected last is added first, so a list left in order of insertion would fail.
    l.AddResurssiVvt(f.Ope[0], f.J1, SkMurto(1));
    l.AddResurssiVvt(f.Ope[1], f.J1, SkMurto(1));
    l.SortResurssit();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(l.Entry(0)->IsJaksossa(static_cast<TCustomResurssi*>(f.Ope[1]), f.J1));
    EXPECT_TRUE(l.Entry(1)->IsJaksossa(static_cast<TCustomResurssi*>(f.Ope[0]), f.J1));
  }
}

// Hours as shown: rounded half away from zero on the exact fraction.
TEST(VakriInfoVvt, HoursAreRoundedHalfAwayFromZeroOnTheFraction) {
  struct TTapaus {
    int64_t N, D;
    int Desimaalit;
    const char* Teksti;
  };
  // 7/20 is 0.35, which a double holds as slightly less, so rounding through floating point could
  // give 0,3 instead of 0,4. Trailing zeros are dropped: 1/2 with two decimals is "0,5" and 5 has
  // no decimals at all.
  const TTapaus tapaukset[] = {{7, 20, 1, "0,4"},   {29, 20, 1, "1,5"}, {-7, 20, 1, "-0,4"}, {1, 3, 1, "0,3"},
                               {5, 1, 1, "5"},      {0, 1, 1, "0"},     {3, 40, 2, "0,08"},  {1, 8, 2, "0,13"},
                               {2, 3, 2, "0,67"},   {1, 2, 2, "0,5"},   {-3, 40, 2, "-0,08"}};
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    EXPECT_EQ(MurtoDesimaaleina(MakeMurto(t.N, t.D, true), t.Desimaalit), QString::fromUtf8(t.Teksti));
  }
}

TEST(VakriInfoVvt, HoursOfOneBarByPeriodFactorAndPeriodSystem) {
  KetjuKoulu f;
  TResurssiVvtList l;
  l.SetKerroin(SkMurto(1, 2));
  TPalkki* jaksolla = f.Ketju({f.Ryhmat[0]}, SkMurto(3), f.J1);
  TPalkki* ilman = f.Ketju({f.Ryhmat[1]}, SkMurto(6));
  EXPECT_TRUE(MurtoEquals(l.PalkinVvt(jaksolla), SkMurto(3, 2)));
  // No stored default: the first period system serves as the default.
  ASSERT_EQ(f.K->DefaultJaksoJarjRaw(), nullptr);
  ASSERT_EQ(f.K->DefaultJaksoJarj(), f.JJ);
  EXPECT_TRUE(MurtoEquals(l.PalkinVvt(ilman), SkMurto(3)));
  // Storing the same system explicitly must not change the figure the fallback gave.
  f.K->SetDefaultJaksoJarj(f.JJ);
  // Two periods of 6 weeks: the factor for unperiodised bars is 2.
  EXPECT_TRUE(MurtoEquals(l.PalkinVvt(ilman), SkMurto(3)));
  ilman->SetIsLahiopetus(true);
  // 72 is 6 times the twelve weeks of the two periods.
  EXPECT_TRUE(MurtoEquals(l.PalkinVvt(ilman), SkMurto(72)));
  // A period system of exam weeks only has no factor: 0, not a fault.
  TJaksoJarj* koe = f.K->CreateJaksoJarj(QStringLiteral("Koeviikot"));
  f.K->CreateJakso(koe, QStringLiteral("K"), KetjuKoulu::Maanantai, KetjuKoulu::Maanantai + 4);
  // It has to be stored as the default, since a bar without a period takes its factor from the
  // default period system.
  f.K->SetDefaultJaksoJarj(koe);
  ilman->SetIsLahiopetus(false);
  EXPECT_TRUE(MurtoIsZero(l.PalkinVvt(ilman)));
  ilman->SetIsLahiopetus(true);
  EXPECT_TRUE(MurtoIsZero(l.PalkinVvt(ilman)));
}

}  // namespace
