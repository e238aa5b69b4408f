// Pages rebuilt from archived drawing commands: where the cells land, what
// is left out, continuation pages and the paper's orientation.
#include <gtest/gtest.h>

#include "print/TulostusGrid.h"
#include "print/TulostusPrint.h"
#include "print/TulostusSivutus.h"
#include "print/VirtPrinter.h"
#include "registry/reporteditor/TulostusArkistoView.h"
#include "support/GlobalPrinterScope.h"

namespace tulostusarkistolukutest {

class ArkistoLukuTest : public ::testing::Test {
 protected:
  void TearDown() override { FTulostaja.Clear(); }
  void Lue(const QString& Teksti) {
    TTulArkTuloste t;
    t.Kortti = 5;
    t.TulData = Teksti;
    FViewer.LueTuloste(&t, &FTulostaja);
  }
  TTulostusSivu* Sivu(int i) const { return FTulostaja.PageItem(i); }
  TSivutusGrid* Ikkuna(int Sivu, int i) const { return this->Sivu(Sivu)->GridItem(i); }
  // The grid's cells in their order.
  static std::vector<TTulostusCell*> Solut(TTulostusGrid* G) {
    std::vector<TTulostusCell*> v;
    for (int i = 0; i < G->Cells()->Count(); ++i)
      if (G->CellItem(i)->IsCell()) v.push_back(static_cast<TTulostusCell*>(G->CellItem(i)));
    return v;
  }
  static TTulostusCell* Solu(TTulostusGrid* G, const QString& Teksti) {
    for (TTulostusCell* c : Solut(G))
      if (c->Text() == Teksti) return c;
    return nullptr;
  }

  testsupport::TGlobalPrinterScope FTulostin;
  TTulostusArkistoViewer FViewer;
  TTulostaja FTulostaja;
};

TEST_F(ArkistoLukuTest, CellsLandAtTheirLinesPlaces) {
  Lue(QStringLiteral("C5\n"
                     "w1,100,200,3000,8000,0\n"
                     "TEka\nSB\nZ12\nFArial\nM4000\nH500\nW3000\nX100\nY50\nARC\nB15\n"
                     "TToka\nX3100\nALT\nB0\n"
                     // The first cell of a new grid keeps its offset from
                     // the previous grid's origin.
                     "w1,4000,200,2000,8000,0\n"
                     "TKolmas\n"
                     // A negative Y starts the window above its top.
                     "TNeljäs\nY-300\n"
                     "?ignored line\n"));
  ASSERT_EQ(FTulostaja.Pages()->Count(), 1);
  ASSERT_EQ(Sivu(0)->Grids()->Count(), 2);
  EXPECT_EQ(Sivu(0)->TunnistusIdx, 5);
  TTulostusGrid* g1 = Ikkuna(0, 0)->Grid;
  TTulostusGrid* g2 = Ikkuna(0, 1)->Grid;
  EXPECT_EQ(Ikkuna(0, 0)->Top, 100);
  EXPECT_EQ(Ikkuna(0, 0)->Left, 200);
  EXPECT_EQ(Ikkuna(0, 1)->AlkuSoluYOffset, 300);
  EXPECT_EQ(Ikkuna(0, 0)->AlkuSoluYOffset, 0);

  struct Tapaus {
    TTulostusGrid* Grid;
    const char* Teksti;
    int Vasen;   // the column's left edge (absolute)
    int Ylarivi;  // the row's top from the grid's top
    int Leveys;  // the cell's width
    int TekstinLeveys;
    int Korkeus;
    THorizAlign Tasaus;
    int Reunat;
  };
  const Tapaus tapaukset[] = {
      {g1, "Eka", 300, 50, 3000, 4000, 500, haRight, 15},
      {g1, "Toka", 3300, 50, 3000, 4000, 500, haLeft, 0},
      {g2, "Kolmas", 3300, 350, 3000, 4000, 500, haLeft, 0},
      {g2, "Neljäs", 3300, 0, 3000, 4000, 500, haLeft, 0},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Teksti);
    TTulostusCell* s = Solu(c.Grid, QString::fromUtf8(c.Teksti));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Col()->Left(), c.Vasen);
    int top = 0;
    for (int r = 0; r < s->Row()->Number(); ++r) top += c.Grid->RowItem(r)->Height();
    EXPECT_EQ(top, c.Ylarivi);
    EXPECT_EQ(s->WidthColspanSolu(), c.Leveys);
    EXPECT_EQ(s->WidthColspanText(), c.TekstinLeveys);
    EXPECT_EQ(s->Height(), c.Korkeus);
    EXPECT_EQ(s->HorizAlign(), c.Tasaus);
    EXPECT_EQ(s->BorderBits(), c.Reunat);
    EXPECT_TRUE(s->Font()->Style().Contains(vfsBold));
    EXPECT_EQ(s->Font()->Size(), 12);
    EXPECT_EQ(s->Font()->Name(), QStringLiteral("Arial"));
  }
  // The window starts 300 above the grid's top: the rows begin there.
  EXPECT_EQ(g2->RowItem(0)->Height(), 300);
}

TEST_F(ArkistoLukuTest, FillersEmptyCellsAndRepeatsAreLeftOut) {
  Lue(QStringLiteral("C5\nw1,0,0,3000,8000,0\n"
                     "T.\nZ1\nH300\nW1000\nM1000\n"
                     "T.\nX1000\nB4\n"
                     "T.\nX2000\nB0\ncB#FF0000\n"
                     "T \nX3000\nZ10\nH0\n"
                     "TSama\nX4000\nH400\n"
                     "TSama\n"
                     "TSama\nSI\n"));
  TTulostusGrid* g = Ikkuna(0, 0)->Grid;
  QStringList jaljella;
  for (TTulostusCell* c : Solut(g)) jaljella << QStringLiteral("%1@%2").arg(c->Text()).arg(c->Col()->Left());
  // The filler goes; one with a border or a background stays; a cell of
  // no height goes; a repeat with the same font goes, one in another font
  // stays.
  EXPECT_EQ(jaljella, QStringList({QStringLiteral(".@1000"), QStringLiteral(".@2000"), QStringLiteral("Sama@4000"),
                                   QStringLiteral("Sama@4000")}));
  TTulostusCell* tausta = Solu(g, QStringLiteral("."));
  ASSERT_NE(tausta, nullptr);
  EXPECT_FALSE(Solut(g)[1]->Transparent());
  EXPECT_EQ(Solut(g)[1]->BackColor(), 0x0000FFu);
}

TEST_F(ArkistoLukuTest, ContinuationPagesShareTheWindowsOfTheirFirstPage) {
  GlobalPrinter->SetOrientation(vpoLandscape);
  Lue(QStringLiteral("C5\nw1,0,0,3000,30000,0\nTVasen\nM2000\nW2000\nH400\n"
                     "NJ\nw1,0,0,3000,30000,25000\nTOikea\nX1000\n"
                     "N\nw2,0,0,3000,30000,0\nTToinen sivu\n"));
  ASSERT_EQ(FTulostaja.Pages()->Count(), 3);
  auto* jatko = dynamic_cast<TJatkoSivu*>(Sivu(1));
  ASSERT_NE(jatko, nullptr);
  EXPECT_EQ(Sivu(0)->JatkoSivu, jatko);
  EXPECT_EQ(jatko->JatkoIdx, 1);
  EXPECT_EQ(jatko->XOffset, 25000);
  ASSERT_EQ(jatko->Grids()->Count(), 1);
  EXPECT_EQ(jatko->GridItem(0), Ikkuna(0, 0));
  // The continuation's cell lies in the first page's grid, shifted back.
  TTulostusCell* oikea = Solu(Ikkuna(0, 0)->Grid, QStringLiteral("Oikea"));
  ASSERT_NE(oikea, nullptr);
  EXPECT_EQ(oikea->Col()->Left(), 26000);
  EXPECT_EQ(Sivu(2)->SivuNro, 2);
  EXPECT_EQ(dynamic_cast<TJatkoSivu*>(Sivu(2)), nullptr);
  // Reading starts in portrait; only an "L" line turns the paper.
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoPortrait);
  Lue(QStringLiteral("C5\nL\nw1,0,0,3000,30000,0\nTx\n"));
  EXPECT_EQ(GlobalPrinter->Orientation(), vpoLandscape);
}

}  // namespace tulostusarkistolukutest
