// The page builder of report-editor printouts: a printed card's value block
// of one definition grid becomes a header, footer or body grid of the
// printout (lines per card, repeated values side by side, markers, MID,
// letter case, shading, decorations, the card's photo).
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "print/TulostusPicture.h"
#include "print/TulostusTauluCanvas.h"
#include "registry/reporteditor/TulostusTulostusEditorista.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"

namespace editorirakennustest {

// Feeds hand-written definition text and hand-packed value blocks straight to the page builder and
// checks the grids it leaves on the canvas, so no print job runs and the four print events do
// nothing. A test loads a definition, packs values and markers into a block as the server would
// send them, and has the block built. The definition must be loaded first, because building reads
// its grids, and the canvas keeps its grids until it is cleared. Positions are given in pixels at
// 96 dpi and checked in hundredths of a millimetre: px * 2540 / 96, rounded. The photo tests at
// the end also need a connected session.
class TRakentaja : public TTulostusEditoriTulostaja {
 public:
  using TTulostusEditoriTulostaja::TTulostusEditoriTulostaja;

 protected:
  void AlustaTulostus() override {}
  void OsaValmis() override {}
  void TulostusValmis(bool) override {}
  void LahetysValmis() override {}
};

// A value of definition cell (Rivi, Sarake, Alaindeksi) of type Tyyppi.
QByteArray Arvo(int Rivi, int Sarake, const QString& Teksti, int Alaindeksi = 0, int Tyyppi = 0) {
  return fakeserver::Int16Le(Rivi) + fakeserver::Int16Le(Sarake) + QByteArray(1, static_cast<char>(Alaindeksi)) +
         QByteArray(1, static_cast<char>(Tyyppi)) + Teksti.toUtf8();
}
// A marker has -1 as both row and column, which no definition cell has, and its text follows at
// once: there are no sub-index and type bytes, so the text starts at byte 4 instead of 6.
QByteArray Merkki(const char* Teksti) {
  return fakeserver::Int16Le(-1) + fakeserver::Int16Le(-1) + QByteArray(Teksti);
}
// The items become fields 1, 2, 3... of a record card. The numbering carries their order, which
// matters: a marker acts at its place among the values.
QByteArray Lohko(const QList<QByteArray>& Kohdat) {
  std::map<int32_t, QByteArray> kentat;
  int32_t n = 0;
  for (const QByteArray& k : Kohdat) kentat[++n] = k;
  return fakeserver::BuildRecordCard(0, kentat);
}

QString Rivit(const QStringList& L) { return L.join(QStringLiteral("\r\n")); }

class TulostusEditoriRakennusTest : public ::testing::Test {
 protected:
  // Declared before FT, which is given its address: members are built in this order and destroyed
  // in reverse, so the canvas outlives the builder.
  TTulostusTauluCanvas FTaulu;
  TRakentaja FT{nullptr, &FTaulu};

  // Replaces the loaded definition and returns its first body grid, or null when it has none.
  // Header and footer grids are reached through GetHeader and GetFooter instead.
  TTulostusSelkarGrid* Lataa(const QStringList& L) {
    FT.Tuloste().LoadTuloste(Rivit(L));
    return FT.Tuloste().Grids().empty() ? nullptr : FT.Tuloste().Grids().front();
  }
  // Builds the block with the first body grid of the loaded definition, so Lataa must have found
  // one: front() of an empty list is undefined. Kind 7 is the body, which the canvas then offers
  // as MainGrid.
  TTulostusGrid* Rakenna(const QList<QByteArray>& Kohdat) {
    FT.RakennaGrid(7, FT.Tuloste().Grids().front(), Lohko(Kohdat));
    return FTaulu.MainGrid();
  }
  // The texts of an output line by column, "" where a cell has none.
  static QStringList Rivi(TTulostusGrid* G, int R) {
    QStringList out;
    for (int c = 0; c < G->ColCount(); ++c) {
      TTulostusCell* s = G->FindCell(R, c, 0);
      // A dash means that no cell exists at this place, an empty string that a cell exists without
      // text. The decoration tests rest on this difference.
      out << (s ? s->Text() : QStringLiteral("-"));
    }
    return out;
  }
};

TEST_F(TulostusEditoriRakennusTest, ListLinesPerCardWithAndWithoutMarkers) {
  for (bool merkit : {true, false}) {
    SCOPED_TRACE(merkit ? "markers" : "no markers");
    Lataa({QStringLiteral("GRID 0,0,200,40"), QStringLiteral("GRIDPROP List"), QStringLiteral("CELLWIDTHS 100,100"),
           QStringLiteral("ROWHEIGHTS 20"), QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2"),
           QStringLiteral("CELL 0,1"), QStringLiteral("DATA K3")});
    QList<QByteArray> k = {Arvo(0, 0, QStringLiteral("A")), Arvo(0, 1, QStringLiteral("X"))};
    if (merkit) k << Merkki("CARD");
    k << Arvo(0, 0, QStringLiteral("B")) << Arvo(0, 1, QStringLiteral("Y"));
    if (merkit) k << Merkki("CARD");
    FTaulu.Clear();
    TTulostusGrid* g = Rakenna(k);
    ASSERT_TRUE(g);
    // Columns are made from edges, here 0, 100 and 200. The last one is the grid's right edge and
    // holds no cell, hence the dash that ends each expected line.
    ASSERT_EQ(g->ColCount(), 3);
    EXPECT_EQ(Rivi(g, 0), (QStringList{"A", "X", "-"}));
    EXPECT_EQ(Rivi(g, 1), (QStringList{"B", "Y", "-"}));
    EXPECT_EQ(g->RowCount(), 2);
  }
}

TEST_F(TulostusEditoriRakennusTest, RepeatedValuesStandSideBySideAtNewColumnEdges) {
  // This grid is not a list, so a repeated value moves one cell width to the right instead of
  // down: a at 50, b at 100, c at 150. Lkm counts the repeats from 0.
  TTulostusSelkarGrid* m = Lataa({QStringLiteral("GRID 0,0,300,40"), QStringLiteral("CELLWIDTHS 50,50"),
                                  QStringLiteral("ROWHEIGHTS 20"), QStringLiteral("CELL 0,1"), QStringLiteral("DATA K2")});
  const auto arvot = FT.LueServeriSolut(
      m, Lohko({Arvo(0, 1, QStringLiteral("a")), Arvo(0, 1, QStringLiteral("b")), Arvo(0, 1, QStringLiteral("c"))}));
  ASSERT_EQ(arvot.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(arvot[static_cast<size_t>(i)]->Lkm, i);
    EXPECT_EQ(arvot[static_cast<size_t>(i)]->Left, 50 + 50 * i);
  }
  EXPECT_TRUE(arvot.back()->Viimeinen);
  TTulostusGrid* g = Rakenna(
      {Arvo(0, 1, QStringLiteral("a")), Arvo(0, 1, QStringLiteral("b")), Arvo(0, 1, QStringLiteral("c"))});
  // Edges 0, 50, 100, 150, 200 and the grid's right edge 300.
  ASSERT_EQ(g->ColCount(), 6);
  EXPECT_EQ(Rivi(g, 0), (QStringList{"-", "a", "b", "c", "-", "-"}));
  EXPECT_EQ(g->Column(2)->Left() - g->Column(1)->Left(), 1323);  // 50 px in hundredths of a mm
}

TEST_F(TulostusEditoriRakennusTest, ALineBreakMarkerRepeatsTheRowsDecorations) {
  Lataa({QStringLiteral("GRID 0,0,200,40"), QStringLiteral("CELLWIDTHS 100,100"), QStringLiteral("ROWHEIGHTS 20"),
         QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2"), QStringLiteral("CELL 0,1"), QStringLiteral("BORDER 15"),
         QStringLiteral("DATA K3")});
  TTulostusGrid* g = Rakenna({Arvo(0, 0, QStringLiteral("a")), Merkki("CRLF"), Arvo(0, 1, QStringLiteral("b"))});
  ASSERT_EQ(g->RowCount(), 2);
  // Cell 0,1 has no value on the first line but has a border, so an empty cell is made to carry
  // it. Cell 0,0 has no decoration, so on the second line it is left out altogether.
  EXPECT_EQ(Rivi(g, 0), (QStringList{"a", "", "-"}));
  EXPECT_EQ(Rivi(g, 1), (QStringList{"-", "b", "-"}));
  EXPECT_EQ(g->FindCell(0, 1, 0)->BorderBits(), 15);
  EXPECT_EQ(g->FindCell(1, 1, 0)->BorderBits(), 15);
  EXPECT_EQ(g->RowItem(0)->Height(), 529);  // 20 px
}

TEST_F(TulostusEditoriRakennusTest, DecorationsOfRowsWithoutValues) {
  Lataa({QStringLiteral("GRID 0,0,200,90"), QStringLiteral("CELLWIDTHS 100,100"),
         QStringLiteral("ROWHEIGHTS 20,30,40"), QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2"),
         QStringLiteral("CELL 2,1"), QStringLiteral("BORDER 4"), QStringLiteral("TEXT \" \"")});
  TTulostusGrid* g = Rakenna({Arvo(0, 0, QStringLiteral("a"))});
  // Row 1: no cells, a line of its height; row 2: only its bordered empty cell.
  ASSERT_EQ(g->RowCount(), 3);
  EXPECT_EQ(Rivi(g, 0), (QStringList{"a", "-", "-"}));
  EXPECT_EQ(Rivi(g, 1), (QStringList{"-", "-", "-"}));
  EXPECT_EQ(g->RowItem(1)->Height(), 794);  // 30 px
  ASSERT_TRUE(g->FindCell(2, 1, 0));
  EXPECT_EQ(g->FindCell(2, 1, 0)->BorderBits(), 4);
}

TEST_F(TulostusEditoriRakennusTest, PrintedFormOfAValue) {
  Lataa({QStringLiteral("GRID 0,0,200,40"), QStringLiteral("CELLWIDTHS 100,100"), QStringLiteral("CELL 0,0"),
         QStringLiteral("MID 0,2"), QStringLiteral("CELL 0,1"), QStringLiteral("MID 3,0"), QStringLiteral("CAPITALS"),
         QStringLiteral("CELL 1,0"), QStringLiteral("WORDSFIRSTCAPITAL"), QStringLiteral("CELL 1,1"),
         QStringLiteral("FIRSTLETTERCAPITAL")});
  FTaulu.SetTulosteNimi(QStringLiteral("Todistus"));
  const TTulostusSelkarGrid* m = FT.Tuloste().Grids().front();
  auto solu = [m](int r, int c) {
    return static_cast<const TTulostusSelkarCell*>(const_cast<TTulostusSelkarGrid*>(m)->FindCell(r, c, 0));
  };
  // For type 1, MID 0,2 sets the number of decimals; for type 2 the same MID cuts text and leaves
  // the two characters "3,". The decimal separator may be a comma or a point, so both are
  // accepted.
  const QString luku = FT.MuotoileTeksti(QStringLiteral("3,14159"), 1, solu(0, 0));
  EXPECT_TRUE(luku == QStringLiteral("3,14") || luku == QStringLiteral("3.14")) << luku.toStdString();
  struct Tapaus {
    const char* Teksti;
    int Tyyppi;
    int R, C;
    const char* Odotettu;
  };
  // The printout's name is filled in before MID and the letter case apply: "Todistus 1" from its
  // third character is "distus 1", then capitals. A start of 3 counts from one, and a length of 0
  // means up to the end. The written #13#10 becomes a real line break, and line breaks at the end
  // of the text are dropped. A hyphen starts a new word for WORDSFIRSTCAPITAL.
  for (const Tapaus& c : {Tapaus{"3,14159", 2, 0, 0, "3,"}, Tapaus{"Ab#13#10", 0, 1, 1, "Ab"},
                          Tapaus{"a#13#10b", 0, 1, 1, "A\r\nb"}, Tapaus{"###PrintoutName### 1", 0, 0, 1, "DISTUS 1"},
                          Tapaus{"maija-liisa VIRTA", 0, 1, 0, "Maija-Liisa Virta"}, Tapaus{"\r\n\r\n", 0, 1, 1, ""}}) {
    SCOPED_TRACE(c.Teksti);
    EXPECT_EQ(FT.MuotoileTeksti(QString::fromUtf8(c.Teksti), c.Tyyppi, solu(c.R, c.C)), QString::fromUtf8(c.Odotettu));
  }
}

TEST_F(TulostusEditoriRakennusTest, ShadingAlternatesByCardOrByLine) {
  struct Tapaus {
    const char* Grid;
    TIntegerArray Kortit;
    std::vector<bool> Odotettu;
  };
  // Three cards of one value each; GRADING alternates by line always.
  for (const Tapaus& c : {Tapaus{"GRID", {1, 2, 3}, {false, true, false}},
                          Tapaus{"GRADING", {1, 2, 3}, {false, true, false}},
                          Tapaus{"GRADES", {1, 2, 3}, {false, true, false}},
                          Tapaus{"GRADES", {1}, {false, true, false}}}) {
    SCOPED_TRACE(testing::Message() << c.Grid << " " << c.Kortit.size());
    FTaulu.Clear();
    // The number of cards to print, not the number of CARD markers in the block, decides how a
    // GRADES grid alternates, so it is set before building.
    FT.SetTulostettavatKortit(c.Kortit);
    Lataa({QLatin1String(c.Grid) + QStringLiteral(" 0,0,100,40"), QStringLiteral("GRIDPROP List,Shading"),
           QStringLiteral("CELLWIDTHS 100"), QStringLiteral("ROWHEIGHTS 20"), QStringLiteral("CELL 0,0"),
           QStringLiteral("DATA K2")});
    TTulostusGrid* g = Rakenna({Arvo(0, 0, QStringLiteral("a")), Merkki("CARD"), Arvo(0, 0, QStringLiteral("b")),
                                Merkki("CARD"), Arvo(0, 0, QStringLiteral("c")), Merkki("CARD")});
    ASSERT_EQ(g->RowCount(), 3);
    for (int r = 0; r < 3; ++r) {
      TTulostusCell* s = g->FindCell(r, 0, 0);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->Varjostus(), c.Odotettu[static_cast<size_t>(r)]) << r;
      if (s->Varjostus()) {
        EXPECT_EQ(s->BackColor(), 16772044);
      }
    }
  }
}

TEST_F(TulostusEditoriRakennusTest, ShadingByCardAndByLineDifferWithinACard) {
  // One card of three lines: a plain list grid keeps one shade for the
  // card, a GRADES grid of a single card alternates by line.
  for (const char* grid : {"GRID", "GRADES"}) {
    SCOPED_TRACE(grid);
    FTaulu.Clear();
    FT.SetTulostettavatKortit({1});
    Lataa({QLatin1String(grid) + QStringLiteral(" 0,0,100,40"), QStringLiteral("GRIDPROP List,Shading"),
           QStringLiteral("CELLWIDTHS 100"), QStringLiteral("ROWHEIGHTS 20"), QStringLiteral("CELL 0,0"),
           QStringLiteral("DATA K2")});
    TTulostusGrid* g = Rakenna({Arvo(0, 0, QStringLiteral("a")), Arvo(0, 0, QStringLiteral("b")),
                                Arvo(0, 0, QStringLiteral("c")), Merkki("CARD")});
    ASSERT_EQ(g->RowCount(), 3);
    const bool perRivi = QLatin1String(grid) == QLatin1String("GRADES");
    EXPECT_FALSE(g->FindCell(0, 0, 0)->Varjostus());
    // Only the middle line shows the difference: by line the shades run off, on, off, while by
    // card all three lines share the first card's unshaded state.
    EXPECT_EQ(g->FindCell(1, 0, 0)->Varjostus(), perRivi);
    EXPECT_FALSE(g->FindCell(2, 0, 0)->Varjostus());
  }
}

TEST_F(TulostusEditoriRakennusTest, GridsPlaceAndSizeThemselvesByKind) {
  // The first header is 80 px high and the first footer starts at 1000 px; the body's margins are
  // measured from these. The body runs from 120 to 216 px, which leaves 40 px above it and 784 px
  // below.
  FT.Tuloste().LoadTuloste(Rivit({QStringLiteral("HEADER 0,0,700,80"), QStringLiteral("HEADER clone"),
                                  QStringLiteral("HEADER hidden"), QStringLiteral("FOOTER 0,1000,700,40"),
                                  QStringLiteral("FOOTER hidden"), QStringLiteral("FOOTER hidden"),
                                  QStringLiteral("GRID 96,120,384,96"), QStringLiteral("GRIDPROP List"),
                                  QStringLiteral("CELLWIDTHS 96")}));
  TTulostusSelkarGrid* body = FT.Tuloste().Grids().front();
  // A body block without values: geometry and columns, no lines.
  FT.RakennaGrid(7, body, Lohko({}));
  TTulostusGrid* g = FTaulu.MainGrid();
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Left(), 2540);
  EXPECT_EQ(g->Top(), 3175);
  EXPECT_EQ(g->Width(), 10160);
  // The 96 px of the definition make 2540, and the builder adds 50 to a body grid's height.
  EXPECT_EQ(g->Height(), 2540 + 50);
  EXPECT_EQ(g->RowCount(), 0);
  EXPECT_EQ(g->ColCount(), 3);  // 0, 96 and the grid's width
  EXPECT_TRUE(g->SpecialRules().Contains(RelativeFromHeader));
  EXPECT_EQ(g->MarginFromHeader(), 1058);  // 120 - 80 px
  EXPECT_TRUE(g->SpecialRules().Contains(RelativeFromFooter));
  EXPECT_EQ(g->MarginFromFooter(), 20743);  // 1000 - 120 - 96 px
  // The middle pages' header; an empty footer sinks to its bottom.
  FT.RakennaGrid(2, FT.Tuloste().GetHeader(1), Lohko({}));
  FT.RakennaGrid(4, FT.Tuloste().GetFooter(0), Lohko({}));
  ASSERT_EQ(FTaulu.Headers()->Count(), 1);
  EXPECT_TRUE(FTaulu.HeaderItem(0)->Pages().Contains(tgMiddlePage));
  EXPECT_TRUE(FTaulu.HeaderItem(0)->AutoHeight());
  ASSERT_EQ(FTaulu.Footers()->Count(), 1);
  EXPECT_TRUE(FTaulu.FooterItem(0)->Pages().Contains(tgFirstPage));
  // Top and height are rounded apart and then added: 1000 px gives 26458 and 40 px gives 1058.
  // Converting 1040 px at once would give 27517, one more than this sum.
  EXPECT_EQ(FTaulu.FooterItem(0)->Top(), 26458 + 1058);
  EXPECT_EQ(FTaulu.FooterItem(0)->Height(), 0);
  // Nothing is built without a definition grid or a block.
  const int n = FTaulu.Grids()->Count();
  FT.RakennaGrid(7, nullptr, Lohko({}));
  FT.RakennaGrid(7, body, QByteArray());
  EXPECT_EQ(FTaulu.Grids()->Count(), n);
}

TEST_F(TulostusEditoriRakennusTest, NoTextSpillsOverATextOrAVerticalBorder) {
  Lataa({QStringLiteral("GRID 0,0,400,40"), QStringLiteral("CELLWIDTHS 100,100,100,100"),
         QStringLiteral("ROWHEIGHTS 20"), QStringLiteral("CELL 0,0"), QStringLiteral("DATA K2"),
         QStringLiteral("CELL 0,2"), QStringLiteral("BORDER 8"), QStringLiteral("TEXT \"\"")});
  TTulostusGrid* g = Rakenna({Arvo(0, 0, QStringLiteral("pitkä teksti"))});
  TTulostusCell* a = g->FindCell(0, 0, 0);
  ASSERT_TRUE(a);
  // Up to the bordered cell of column 2.
  EXPECT_EQ(a->ColspanText(), 2);
  EXPECT_EQ(a->ColspanSolu(), 1);
}

// The photo is read from the printed card in the register, so these tests need a connected session
// and a card store, unlike the tests above, whose builder has no register.
class TulostusEditoriKuvaTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override { Connect(false); }
};

TEST_F(TulostusEditoriKuvaTest, EachPrintedCardGetsItsOwnPhoto) {
  TKanta* kanta = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  ASSERT_TRUE(kanta);
  // The photo's seven bytes are deliberately no JPEG: the builder must hand them on as they are,
  // without decoding them, which the stream size of 7 and the missing ImageData confirm below.
  FStore->Put("OppHenk", 5, {{2, "Aho"}, {1723, "1"}, {60007, "ei jpeg"}});
  FStore->Put("OppHenk", 6, {{2, "Berg"}});
  TTulostusTauluCanvas taulu;
  TRakentaja t(kanta, &taulu);
  t.Tuloste().LoadTuloste(Rivit({QStringLiteral("GRID 0,0,300,100"),
                                 QStringLiteral("IMAGE \"[[[PersonPicture]]]\",10,10,106,130")}));
  TTulostusSelkarGrid* m = t.Tuloste().Grids().front();
  // The canvas's current card selects whose photo is fetched and gives the image its name, so it
  // must be set before each build.
  taulu.SetTunnistusIdx(5);
  t.RakennaGrid(7, m, Lohko({}));
  ASSERT_EQ(taulu.MainGrid()->Images()->Count(), 1);
  const TTulostusImage* kuva = taulu.MainGrid()->ImageItem(0);
  EXPECT_EQ(kuva->ImageName, QStringLiteral("OppHenk_5"));
  EXPECT_TRUE(kuva->IsPersonPicture);
  EXPECT_FALSE(kuva->PreserveAspectRatio);
  EXPECT_EQ(kuva->Left, 265);
  EXPECT_EQ(kuva->Width, 2540);
  ASSERT_TRUE(kuva->ImageStream());
  EXPECT_EQ(kuva->ImageStream()->Size(), 7);
  EXPECT_FALSE(kuva->ImageData);
  taulu.Clear();
  taulu.SetTunnistusIdx(6);
  t.RakennaGrid(7, m, Lohko({}));
  // Card 6 has no photo, so its grid gets no image at all; card 5's photo must not be carried over
  // to it.
  EXPECT_EQ(taulu.MainGrid()->Images()->Count(), 0);
}

}  // namespace editorirakennustest
