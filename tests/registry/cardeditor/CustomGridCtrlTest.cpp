// The own grid's rows, columns, geometry, sorting and sum row, driven
// through the layer's input calls.
#include <gtest/gtest.h>

#include "CustomGridCtrlTestSupport.h"
#include <algorithm>
#include <random>

#include "Utils/Collation.h"
#include "platform/Format.h"

namespace customgridctrl::gridtest {
namespace {

// The rows live in rivit as unique pointers and the grid is given plain pointers to them, so a
// field changed through rivit is what the grid reads next. It also means the grid has to be
// emptied before rivit is.
class CustomGridCtrlTest : public CustomGridFixture {};

TEST_F(CustomGridCtrlTest, At96DpiTheFontIs8PointsTheHeader20AndARowHmmPlus4) {
  // The fixed pixel figures below hold only at 96 dpi, so the test stops here on another
  // resolution.
  ASSERT_EQ(Screen->PixelsPerInch(), 96);
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  Rivit(3);
  Kuva();
  EXPECT_EQ(grid->Font()->Size(), 8);
  EXPECT_EQ(grid->Header()->Height(), 20);
  EXPECT_EQ(grid->PiirtoRect().Top, 20);
  TBitmap b;
  // The expected row height is measured on a separate bitmap with the grid's own font, so the
  // check does not depend on which font the machine supplies.
  b.Canvas()->Font()->Assign(*grid->Font());
  EXPECT_EQ(grid->Rivikorkeus(), b.Canvas()->TextHeight(QStringLiteral("Hmm")) + 4);
  // Whole rows fill the area under the header and ExtraKork is what is left over. With 205 pixels
  // and 17-pixel rows that is 12 rows and 1 pixel. The same height is used again after the sum row
  // is turned on, where 11 rows would remain.
  const int korkeus = grid->PiirtoRect().Bottom - grid->PiirtoRect().Top;
  EXPECT_EQ(grid->RiviLkm(), korkeus / grid->Rivikorkeus());
  EXPECT_EQ(grid->ExtraKork(), korkeus % grid->Rivikorkeus());
  // The sum row takes one row and joins the bottom strip.
  grid->SetSummaRiviMode(srmRiviLkm);
  EXPECT_TRUE(grid->ShowSummat());
  Kuva();
  EXPECT_EQ(grid->RiviLkm(), korkeus / grid->Rivikorkeus() - 1);
  // Fewer rows than fit: no vertical scrolling.
  EXPECT_TRUE(grid->Scroll()->NoScroll());
}

TEST_F(CustomGridCtrlTest, HeaderClicksSortAscendingDescendingAscending) {
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  TCustomSarake* luku = Lisaa<TLukuSarake>(QStringLiteral("Luku"), 80, 1);
  Rivit(5);  // numbers 4, 3, 2, 1, 0
  // The numbers are now 4, 7, 2, 1, 0. Ascending, that puts the rows in the order 4, 3, 2, 0, 1,
  // which differs from a plain reversal of the insertion order.
  rivit[1]->FLuku = 7;
  Kuva();
  // The first column added sorts first.
  EXPECT_EQ(Jarjestys(), (std::vector<int>{0, 1, 2, 3, 4}));
  struct {
    std::vector<int> Jarjestys;
    // The expected header image: 1 while ascending, 0 while descending. A column that is not
    // sorted by has -1.
    int Kuva;
  } const odotetut[] = {{{4, 3, 2, 0, 1}, 1}, {{1, 0, 2, 3, 4}, 0}, {{4, 3, 2, 0, 1}, 1}};
  for (const auto& o : odotetut) {
    // The first column covers x 0 to 119 and the second 120 to 199, so 150 lands in the second
    // header. The click is repeated at the same place, and the third one must return to ascending.
    OtsikkoKlikki(150);
    Kuva();
    EXPECT_EQ(grid->SortSarake(), luku);
    EXPECT_EQ(Jarjestys(), o.Jarjestys);
    ASSERT_TRUE(luku->Otsikko());
    EXPECT_EQ(luku->Otsikko()->ImageIndex(), o.Kuva);
    EXPECT_EQ(grid->Sarake(0)->Otsikko()->ImageIndex(), -1);
  }
}

// Reversing turns the whole ascending result around, ties included. With the name column,
// ascending gives D, A, B, C, that is 3, 1, 2, 0, and reversed it is 0, 2, 1, 3.
TEST_F(CustomGridCtrlTest, TiesGoByTheNameColumnElseKeepTheirOrderAlsoReversed) {
  struct Tapaus {
    const char* Nimi;
    bool NimiSarake;
    bool Kaanteinen;
    std::vector<int> Jarjestys;
  };
  // Rows: "C" 1, "A" 1, "B" 1, "D" 0 in this order.
  const Tapaus tapaukset[] = {
      {"ties by name", true, false, {3, 1, 2, 0}},
      {"ties keep their order", false, false, {3, 0, 1, 2}},
      {"reverse reverses the kept order too", false, true, {2, 1, 0, 3}},
      {"reverse with the name column", true, true, {0, 2, 1, 3}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    grid->TyhjaaSarakkeet();
    // The grid lets go of its row pointers before rivit.clear() destroys the rows; the other order
    // would leave it pointing at freed objects.
    grid->Clear(0, false);
    rivit.clear();
    TCustomSarake* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
    TCustomSarake* luku = Lisaa<TLukuSarake>(QStringLiteral("Luku"), 80, 1);
    const char* nimet[] = {"C", "A", "B", "D"};
    const int luvut[] = {1, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
      rivit.push_back(std::make_unique<TRivi>(QString::fromLatin1(nimet[i]), luvut[i]));
      grid->AddOlio(rivit.back().get());
    }
    // With no name column set, nothing breaks a tie and rows with equal numbers stay in the order
    // they were added.
    grid->SetNimiSarake(t.NimiSarake ? nimi : nullptr);
    grid->SetSortSarake(luku);
    grid->SetSortReverse(t.Kaanteinen);
    grid->Sort();
    EXPECT_TRUE(grid->SortDone());
    EXPECT_EQ(Jarjestys(), t.Jarjestys);
    // The working list of the sort has to be empty again afterwards, so nothing is carried over to
    // the next case.
    EXPECT_EQ(grid->Sortattavat()->Count(), 0);
  }
}

TEST_F(CustomGridCtrlTest, TextSortFollowsCompareTextFiAndKeepsTies) {
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  // Upper and lower case, Finnish letters, an accented letter, a digit, a hyphen and a space are
  // mixed, so that the special cases of the comparison meet in one list.
  const QString kirjaimet = QStringLiteral("aAbBäÄöÖåÅzZé-1 ");
  // A fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (int i = 0; i < 400; ++i) {
    QString t;
    // Lengths run from 0 to 4. Empty and repeated texts are therefore common among 400 rows, and
    // these are the ties whose order is checked.
    const int pituus = static_cast<int>(rng() % 5);
    for (int j = 0; j < pituus; ++j) t += kirjaimet[static_cast<qsizetype>(rng() % kirjaimet.size())];
    // A few texts beyond the 256-entry tables.
    if (i % 37 == 0) t += QChar(0x03A9);
    rivit.push_back(std::make_unique<TRivi>(t));
    grid->AddOlio(rivit.back().get());
  }
  std::vector<int> odotettu(rivit.size());
  for (size_t i = 0; i < odotettu.size(); ++i) odotettu[i] = static_cast<int>(i);
  // The reference order comes from sorting row indexes with a stable sort on CompareTextFi. Equal
  // texts keep their insertion order, so the grid's result must match index by index and not just
  // text by text.
  std::stable_sort(odotettu.begin(), odotettu.end(), [this](int a, int b) {
    return CompareTextFi(rivit[static_cast<size_t>(a)]->FNimi, rivit[static_cast<size_t>(b)]->FNimi) < 0;
  });
  grid->Sort();
  EXPECT_EQ(Jarjestys(), odotettu);
}

TEST_F(CustomGridCtrlTest, AFrozenColumnScrolledOnePixelHidesTheNextColumnWhole) {
  TCustomSarake* eka = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 100, 0);
  TCustomSarake* toka = Lisaa<TLukuSarake>(QStringLiteral("Toka"), 80, 1);
  TCustomSarake* kolmas = Lisaa<TLukuSarake>(QStringLiteral("Kolmas"), 120, 2);
  // The eight columns come to 800 pixels in all, meant to be wider than the view; the NoScroll
  // check below confirms that there is something to scroll.
  for (int i = 3; i < 8; ++i) Lisaa<TLukuSarake>(QStringLiteral("S%1").arg(i), 100, i);
  eka->Freeze();
  Rivit(4);
  Kuva();
  EXPECT_EQ(eka->Left(), 0);
  EXPECT_EQ(toka->Left(), 100);
  EXPECT_EQ(kolmas->Left(), 180);
  ASSERT_FALSE(grid->HorizScroll()->NoScroll());
  grid->HorizScroll()->SetValue(1);
  const QImage kuva = Kuva();
  EXPECT_EQ(grid->ScrollPlus(), 1);
  // Left counts from the start of the scrolled content, so a view position is Left minus
  // ScrollPlus. Here 1 - 1 = 0, the left edge of the view.
  EXPECT_EQ(eka->Left(), 1) << "the frozen column stays at the view's left edge";
  EXPECT_LE(toka->Left() + toka->Width(), 0) << "hidden whole";
  // A hidden column has no header section, so code that uses Otsikko() must be ready for null.
  EXPECT_EQ(toka->Otsikko(), nullptr);
  // The third column moves from 180 to 101, right after the frozen one, which covers 1 to 100. A
  // scroll of one pixel thus skips the second column's full 80 pixels.
  EXPECT_EQ(kolmas->Left(), 101);
  ASSERT_GE(grid->OtsikkoSarakkeet()->Count(), 2);
  EXPECT_EQ(grid->OtsikkoSarakkeet()->Items(0), eka);
  EXPECT_EQ(grid->OtsikkoSarakkeet()->Items(1), kolmas);
  // The frozen cells keep the button-face colour; the next cell starts at 100.
  const int y = RiviY(0);
  EXPECT_EQ(Pikseli(kuva, 50, y) , Rgb(clBtnFace));
  // SarakeAt takes content positions, hence the added 1 for the scroll, while the pixel above is
  // read at a view position.
  EXPECT_EQ(grid->SarakeAt(1 + 50), eka);
  EXPECT_EQ(grid->SarakeAt(1 + 110), kolmas);
}

TEST_F(CustomGridCtrlTest, AddOlioReplacesInsideTheListAndAppendsOutside) {
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  Rivit(3);
  grid->Sort();
  ASSERT_TRUE(grid->SortDone());
  // These two rows are locals and not in rivit. The Clear at the end takes them out of the grid
  // before they are destroyed.
  TRivi uusi(QStringLiteral("uusi"));
  TRivi perassa(QStringLiteral("perässä"));
  // Index 1 lies inside the three rows, so the object there is replaced and the count stays at 3.
  // The replacement also cancels the finished sort.
  grid->AddOlio(&uusi, 1);
  EXPECT_FALSE(grid->SortDone());
  // Index 3 equals the count and is therefore past the last row, so it appends, as -1 does. The
  // same object may be in the list twice, which gives the 5 rows expected below.
  grid->AddOlio(&perassa, 3);
  grid->AddOlio(&perassa, -1);
  ASSERT_EQ(grid->Oliot()->Count(), 5);
  EXPECT_EQ(grid->Oliot()->Items(0), Olio(0));
  EXPECT_EQ(grid->Oliot()->Items(1), &uusi);
  EXPECT_EQ(grid->Oliot()->IndexOf(Olio(1)), -1) << "the replaced object is gone";
  EXPECT_EQ(grid->Oliot()->Items(2), Olio(2));
  EXPECT_EQ(grid->Oliot()->Items(3), &perassa);
  grid->Clear(0, false);
}

TEST_F(CustomGridCtrlTest, ClearKeepsTheFirstRowsAndPrunesTheSelection) {
  Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  grid->SetMultiSelect(true);
  Rivit(10);
  Kuva();
  Paina(7);
  Paina(1, {ssCtrl});
  Paina(2, {ssCtrl});
  // The selection lists the latest click first: rows 7, 1 and 2 were clicked in that order.
  ASSERT_EQ(Valitut(), (std::vector<int>{2, 1, 7}));
  // Rows 0 to 2 stay. Row 7 drops out of the selection with its row, and the remaining selected
  // rows keep their order.
  grid->Clear(3);
  EXPECT_EQ(Jarjestys(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Valitut(), (std::vector<int>{2, 1}));
  grid->Clear(0);
  EXPECT_EQ(grid->Oliot()->Count(), 0);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 0);
}

TEST_F(CustomGridCtrlTest, CheckAndRightsBoxesFollowTheRowHeight) {
  auto* rasti = Lisaa<TRastiSarake>(QStringLiteral("X"), 40);
  auto* oikeus = Lisaa<TOikeusSarake>(QStringLiteral("O"), 60, 1);
  Rivit(3);
  Kuva();
  struct {
    // Row height, then the side of the check box, then the height and width of the rights box. In
    // both cases the rights box is 10 pixels wider than it is high.
    int Korkeus, Rasti, OikeusK, OikeusL;
  } const koot[] = {{10, 7, 7, 17}, {20, 11, 14, 24}};
  for (const auto& k : koot) {
    SCOPED_TRACE(k.Korkeus);
    const TRect r = rasti->LaskeRastiBox(k.Korkeus);
    EXPECT_EQ(r.Bottom - r.Top, k.Rasti);
    const TRect o = oikeus->LaskeOikeusBox(k.Korkeus);
    EXPECT_EQ(o.Bottom - o.Top, k.OikeusK);
    EXPECT_EQ(o.Right - o.Left, k.OikeusL);
    // Centred in the column.
    EXPECT_NEAR((r.Left + r.Right) / 2, rasti->Left() + rasti->Width() / 2, 2);
  }
  // Three states are told apart: 1 is ticked and reads as X, -1 has no box at all, and 2 has a box
  // but an empty text.
  rivit[0]->FRasti = 1;
  rivit[1]->FRasti = -1;
  rivit[2]->FRasti = 2;
  EXPECT_EQ(rasti->TextValue(Olio(0)), QStringLiteral("X"));
  EXPECT_EQ(rasti->TextValue(Olio(1)), QString());
  EXPECT_EQ(rasti->TextValue(Olio(2)), QString());
  // Painted: the box of a -1 row is not drawn, the others are.
  const QImage kuva = Kuva();
  const TRect box = rasti->LaskeRastiBox(grid->Rivikorkeus());
  const int rivi0 = grid->PiirtoRect().Top;
  // Reads the left edge of a row's box, 3 pixels below its top, where a drawn frame differs from
  // the white cell.
  auto reuna = [&](int Rivi) { return Pikseli(kuva, box.Left, rivi0 + Rivi * grid->Rivikorkeus() + box.Top + 3); };
  EXPECT_NE(reuna(0), Rgb(clWhite));
  // Without a box, the edge pixel has the same colour as its neighbour just outside.
  EXPECT_EQ(reuna(1), Pikseli(kuva, box.Left - 1, rivi0 + grid->Rivikorkeus() + box.Top + 3)) << "no box";
  EXPECT_NE(reuna(2), Rgb(clWhite));
}

TEST_F(CustomGridCtrlTest, SumRowTexts) {
  auto* luku = Lisaa<TLukuSarake>(QStringLiteral("Luku"), 60);
  auto* des = Lisaa<TDesimaaliSarake>(QStringLiteral("Des"), 60, 1);
  auto* murto = Lisaa<TMurtoSarake>(QStringLiteral("Murto"), 60, 2);
  auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 60, 3);
  Rivit(3);
  rivit[0]->FLuku = 1;
  rivit[1]->FLuku = 2;
  rivit[2]->FLuku = -3;
  rivit[0]->FDesimaali = 1.5;
  // The third row gets no decimal or fraction, and the sums show that it adds nothing: 1.5 + 1.25
  // = 2.75 and 1/2 + 1/3 = 5/6.
  rivit[1]->FDesimaali = 1.25;
  rivit[0]->FMurto = MakeMurto(1, 2, true);
  rivit[1]->FMurto = MakeMurto(1, 3, true);
  // Here 1 + 2 - 3 gives a written 0, whereas a name column, which has no sum, gives an empty
  // text.
  EXPECT_EQ(luku->SummaText(srmYhteensa), QStringLiteral("0"));
  EXPECT_EQ(des->SummaText(srmYhteensa), QStringLiteral("2") + FormatSettings().DecimalSeparator + QStringLiteral("75"));
  EXPECT_EQ(murto->SummaText(srmYhteensa), MurtoToStr(MakeMurto(5, 6, true)));
  EXPECT_EQ(nimi->SummaText(srmYhteensa), QString());
  grid->Clear(0, false);
  rivit.clear();
  Rivit(12);
  EXPECT_EQ(luku->SummaText(srmRiviLkm), QStringLiteral("12"));
  grid->SetMultiSelect(true);
  Kuva();
  Paina(0);
  Paina(2, {ssShift});
  EXPECT_EQ(luku->SummaText(srmRiviLkm), QStringLiteral("12/3"));
  // The row count mode shows all rows and the selected ones, 12/3. This mode shows the unselected
  // ones first: 12 - 3 = 9.
  EXPECT_EQ(luku->SummaText(srmValintaLkm), QStringLiteral("9/3"));
  rivit[4]->FRasti = 1;
  auto* rasti = Lisaa<TRastiSarake>(QStringLiteral("X"), 30, 4);
  EXPECT_EQ(rasti->SummaText(srmRastiLkm), QStringLiteral("1"));
  grid->Clear(0, false);
  EXPECT_EQ(luku->SummaText(srmRiviLkm), QString()) << "nothing without rows";
  // The first column's sum hint tells the grid's mode.
  grid->SetSummaRiviMode(srmRiviLkm);
  Kuva();
  EXPECT_EQ(luku->SummaHint(), QStringLiteral("Rivilukumäärä / valittuja rivejä"));
  EXPECT_EQ(des->SummaHint(), QString());
}

TEST_F(CustomGridCtrlTest, DecimalCellsReadAsFormatFloatWritesThem) {
  auto* des = Lisaa<TDesimaaliSarake>(QStringLiteral("Des"), 60);
  Rivit(1);
  // The values pick out awkward cases: 7.999 rounds up to a whole number, 0.004 rounds to zero,
  // 1.005 is stored slightly below its half, and 1e20 does not fit a 64-bit integer.
  const double arvot[] = {0,     0.01,  0.1,   0.5,   1.25,      2.75,     12.3,   100,  0.125, 1.005,
                          -1.5,  -0.25, 3.14159, 0.1 + 0.2, 1e6 + 0.25, 999999.99, 7.999, 1e20, 0.004, 45.6};
  for (double v : arvot) {
    rivit[0]->FDesimaali = v;
    // FormatFloat itself gives the expected text, with at most two decimals and no trailing zeros,
    // so the check also holds for another decimal separator.
    EXPECT_EQ(des->DisplayText(Olio(0)), FormatFloat(QStringLiteral("0.##"), v)) << v;
  }
}

TEST_F(CustomGridCtrlTest, ColumnOptionsMemoLinesAndHints) {
  auto* nimi = Lisaa<TNimiSarake>(QStringLiteral("Nimi"), 120);
  auto* muistio = Lisaa<TMuistioSarake>(QStringLiteral("Muistio"), 120, 1);
  Rivit(2);
  // The values are set from 2 down to 0, so each step shows that a lower setting fully replaces
  // the higher one.
  nimi->SetUniikki(2);
  EXPECT_EQ(nimi->Uniikki(), 2);
  nimi->SetUniikki(1);
  EXPECT_EQ(nimi->Uniikki(), 1);
  nimi->SetUniikki(0);
  EXPECT_EQ(nimi->Uniikki(), 0);
  nimi->SetPakollinen(true);
  nimi->SetSuositeltu(true);
  EXPECT_TRUE(nimi->Pakollinen());
  EXPECT_TRUE(nimi->Suositeltu());
  // Clearing one option must leave the other as it was.
  nimi->SetPakollinen(false);
  EXPECT_FALSE(nimi->Pakollinen());
  EXPECT_TRUE(nimi->Suositeltu());

  rivit[0]->FMuistio = QStringLiteral("eka rivi\rtoinen rivi");
  EXPECT_EQ(TCustomMemoSarake::EkaRivi(rivit[0]->FMuistio), QStringLiteral("eka rivi"));
  rivit[1]->FMuistio = QString(400, QLatin1Char('m'));
  Kuva();
  // The width stops at 500 however long the text is. For the other row only the first line can
  // count, and it stays under 100.
  EXPECT_EQ(muistio->ContentWidth(Olio(1)), 500);
  EXPECT_LT(muistio->ContentWidth(Olio(0)), 100);

  // Hints: the extra text alone for an empty cell, after an empty line else.
  grid->OnHintText = [](TCustomSarake*, TObject*) { return QStringLiteral("lisä"); };
  // An empty name leaves only the extra text, with no blank lines before it.
  rivit[0]->FNimi.clear();
  EXPECT_EQ(nimi->HintText(Olio(0)), QStringLiteral("lisä"));
  EXPECT_EQ(nimi->HintText(Olio(1)), QStringLiteral("R01\r\n\r\nlisä"));
  grid->OnHintText = nullptr;
  EXPECT_EQ(nimi->HintText(Olio(1)), QStringLiteral("R01"));
}

}  // namespace
}  // namespace customgridctrl::gridtest
