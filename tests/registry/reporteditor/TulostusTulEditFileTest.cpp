// The printing side's reading of a stored report definition: keyword lines
// into print grids and cells, page and pre-search settings, alternatives
// under conditions, pictures from the picture register, and a line that
// cannot be read stopping the load with nothing half-read left.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QStringList>
#include <functional>

#include "print/TulostusPicture.h"
#include "print/VirtualFont.h"
#include "record/multi.h"
#include "registry/reporteditor/TulostusTulEditFile.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCardStore.h"

namespace tultiedostotest {

// No line end follows the last line, so a text of n strings has exactly n lines. The error test
// counts on this when it expects a certain line number in the message.
QString Rivit(const QStringList& L) { return L.join(QStringLiteral("\r\n")); }

// A grid with four columns of 50 and three rows, the lines after it.
QString Gridilla(const QStringList& L) {
  return Rivit(QStringList{QStringLiteral("GRID 0,0,200,60"), QStringLiteral("CELLWIDTHS 50,50,50,50"),
                           QStringLiteral("ROWHEIGHTS 20,20,20")} +
               L);
}

TTulostusSelkarCell* Solu(TTulosteFile& T, int R, int C, int I = 0) {
  if (T.Grids().empty()) return nullptr;
  return dynamic_cast<TTulostusSelkarCell*>(T.Grids().front()->FindCell(R, C, I));
}

// Cases share one loop: the text is loaded into a file object made for that case, and the case's
// own function then checks the result.
TEST(TulostusTulEditFileTest, KeywordLinesSetThePageTheGridsAndTheCells) {
  struct Tapaus {
    const char* Nimi;
    QString Teksti;
    // A failed ASSERT inside this function returns from the function and not from the test, so the
    // cases after it still run.
    std::function<void(TTulosteFile&)> Tarkista;
  };
  const std::vector<Tapaus> tapaukset = {
      {"comment, lower-case keyword, unknown and type-list lines",
       Gridilla({QStringLiteral("   # CELL 0,0"), QStringLiteral("cell 2,3"), QStringLiteral("FOO 1,2"),
                 QStringLiteral("TulTypes \"a\",\"b\""), QStringLiteral("VADEZAD6_TULOSTE")}),
       [](TTulosteFile& t) {
         ASSERT_EQ(t.Grids().size(), 1u);
         // Rows are counted together with printing cells here, so Count() is not the number of
         // cells a definition has opened. The unknown keyword and the type-list lines add nothing
         // to it.
         EXPECT_EQ(t.Grids()[0]->Cells()->Count(), 4);  // three rows and the cell
         // Row comes before column and both count from 0: "cell 2,3" is the last row and the last
         // column of the grid.
         EXPECT_TRUE(Solu(t, 2, 3));
         EXPECT_FALSE(Solu(t, 0, 0));
       }},
      {"thumbnails clamped; a line of two items ignored",
       Rivit({QStringLiteral("THUMBNAIL 0,99,1"), QStringLiteral("THUMBNAIL 2,2")}),
       [](TTulosteFile& t) {
         // The 0 is raised to 1 and the 99 lowered to 50. Had the second line with its two items
         // been read, both counts would be 2.
         EXPECT_EQ(t.ThumbXCount(), 1);
         EXPECT_EQ(t.ThumbYCount(), 50);
         EXPECT_TRUE(t.ThumbScale());
       }},
      {"paper size: landscape, a code above 65535; a bad width keeps the old one",
       Rivit({QStringLiteral("PAPERSIZE 210,297,Landscape,70000"), QStringLiteral("PAPERSIZE x,300,portrait")}),
       [](TTulosteFile& t) {
         // The second line still takes effect where it can be read: portrait replaces landscape
         // and 300 replaces 297, while the width x leaves 210 standing. One bad item does not
         // reject the line.
         EXPECT_FALSE(t.Landscape());
         EXPECT_EQ(t.PaperWidth(), 210);
         EXPECT_EQ(t.PaperHeight(), 300);
         EXPECT_EQ(t.PaperSize(), 0);
       }},
      {"paper size with a code", Rivit({QStringLiteral("PAPERSIZE 210,297,Landscape,9")}),
       [](TTulosteFile& t) {
         EXPECT_TRUE(t.Landscape());
         EXPECT_EQ(t.PaperSize(), 9);
       }},
      {"a grid is at least 10 x 10", Rivit({QStringLiteral("GRID 10,10,5,3")}),
       [](TTulosteFile& t) {
         ASSERT_EQ(t.Grids().size(), 1u);
         const TTulostusSelkarGrid* g = t.Grids()[0];
         // The numbers are left, top, width and height. The place 10,10 is kept and the size 5 x 3
         // is raised to 10 x 10.
         EXPECT_EQ(g->Left(), 10);
         EXPECT_EQ(g->Top(), 10);
         EXPECT_EQ(g->Width(), 10);
         EXPECT_EQ(g->Height(), 10);
         EXPECT_EQ(g->GridTyyppi(), QStringLiteral("Grid"));
         // With no FONT line before the grid, its default font is Arial.
         EXPECT_EQ(g->DefaultFont()->Name(), QStringLiteral("Arial"));
       }},
      {"grid kinds and properties",
       Rivit({QStringLiteral("GRADES 0,0,100,100"), QStringLiteral("GRIDPROP FullOpsi,shading"),
              QStringLiteral("GRIDMARGIN 4"), QStringLiteral("COURSES 0,0,100,100"), QStringLiteral("GRIDPROP List")}),
       [](TTulosteFile& t) {
         // GRIDPROP and GRIDMARGIN act on the grid opened last, so shading and the margin 4 belong
         // to the first grid and List to the second. The list setting is asked of the whole file,
         // not of a grid.
         ASSERT_EQ(t.Grids().size(), 2u);
         EXPECT_EQ(t.Grids()[0]->TulostusTyyppi(), 3);
         EXPECT_TRUE(t.Grids()[0]->Varjostus());
         EXPECT_EQ(t.Grids()[0]->HorizMargin(), 4);
         EXPECT_EQ(t.Grids()[1]->TulostusTyyppi(), 5);
         EXPECT_TRUE(t.LuetteloTuloste());
       }},
      {"pre-search and conditions",
       Rivit({QStringLiteral("ENABLESEARCH On"), QStringLiteral("SEARCH 2,K5=1"), QStringLiteral("SEARCH 12,x"),
              QStringLiteral("SEARCHORDER -N1"), QStringLiteral("SEARCHSPLIT K7"), QStringLiteral("PRINTCONDITION K9=1"),
              QStringLiteral("EnableSigning on")}),
       [](TTulosteFile& t) {
         // "SEARCH 12,x" changes neither the number nor the condition: 2 and K5=1 from the line
         // before it stay in force.
         EXPECT_TRUE(t.EsiHakuOn());
         EXPECT_EQ(t.EsiHakuArk(), 2);
         EXPECT_EQ(t.EsiHakuMaar(), QStringLiteral("K5=1"));
         EXPECT_EQ(t.EsiHakuJarj(), QStringLiteral("-N1"));
         EXPECT_EQ(t.EsiHakuKatko(), QStringLiteral("K7"));
         EXPECT_EQ(t.TulostusEhto(), QStringLiteral("K9=1"));
         EXPECT_FALSE(t.SalliAllekirjoitus());
       }},
      {"cell contents and style",
       Gridilla({QStringLiteral("CELL 0,0"), QStringLiteral("HISTORY  1 "), QStringLiteral("TEXT \"\""),
                 QStringLiteral("TYPE \"\",\"x\""), QStringLiteral("ALIGN CB,clRed"), QStringLiteral("BORDER 5"),
                 QStringLiteral("MID 2,3"), QStringLiteral("DOT 1"), QStringLiteral("WORDSFIRSTCAPITAL"),
                 QStringLiteral("CELL 0,1"), QStringLiteral("HISTORY 2"), QStringLiteral("DATA"),
                 QStringLiteral("ALIGN RX,nocolour"), QStringLiteral("CELL 1,0"), QStringLiteral("COUNT K5"),
                 QStringLiteral("CELL 1,1"), QStringLiteral("REF K6"), QStringLiteral("RULE 7")}),
       [](TTulosteFile& t) {
         TTulostusSelkarCell* a = Solu(t, 0, 0);
         ASSERT_TRUE(a);
         // The spaces around the 1 do not matter. In the next cell HISTORY 2 gives false, so a
         // number other than 0 is not enough to turn history on.
         EXPECT_TRUE(a->TulostaHistoria());
         // An empty quoted text still makes this a text cell, and so differs from a cell without a
         // TEXT line.
         EXPECT_EQ(a->Text(), QString());
         EXPECT_EQ(a->Tyyppi(), TCellTyyppi::clTeksti);
         ASSERT_TRUE(a->Tyypit());
         // The empty first item of the TYPE line is dropped, leaving a list of one.
         EXPECT_EQ(a->TyypitAsText(), QStringLiteral("\"x\""));
         // The first letter of ALIGN is the horizontal place and the second the vertical one: C
         // centre, B bottom.
         EXPECT_EQ(a->HorizAlign(), haCenter);
         EXPECT_EQ(a->VertAlign(), vaBottom);
         // Colours keep red in the lowest byte, so clRed is 0x0000FF and not 0xFF0000.
         EXPECT_EQ(a->BackgroundColor(), 0x0000FF);
         EXPECT_EQ(a->BorderBits(), 5);
         EXPECT_EQ(a->MidAlku(), 2);
         EXPECT_EQ(a->MidPituus(), 3);
         EXPECT_EQ(a->Pisteviiva(), 1);
         EXPECT_EQ(a->KirjoitusAsu(), 4);
         TTulostusSelkarCell* b = Solu(t, 0, 1);
         ASSERT_TRUE(b);
         EXPECT_FALSE(b->TulostaHistoria());
         // DATA without a parameter makes a field cell with an empty definition; it is not an
         // error.
         EXPECT_EQ(b->Tyyppi(), TCellTyyppi::clKentta);
         EXPECT_EQ(b->Maaritys(), QString());
         EXPECT_EQ(b->HorizAlign(), haRight);
         // An unknown second letter falls back to the top and an unknown colour name to white.
         // This is milder than in the test of failing lines, where ALIGN with nothing or with X
         // alone stops the load.
         EXPECT_EQ(b->VertAlign(), vaTop);
         EXPECT_EQ(b->BackgroundColor(), 0xFFFFFF);
         // COUNT and REF are told apart by the prefix put before the field in the definition for
         // the server: K5 becomes #LKM#K5 and K6 becomes #REF#K6.
         EXPECT_EQ(Solu(t, 1, 0)->MaaritysServerille(), QStringLiteral("#LKM#K5"));
         EXPECT_EQ(Solu(t, 1, 1)->MaaritysServerille(), QStringLiteral("#REF#K6"));
         EXPECT_EQ(Solu(t, 1, 1)->SuorKasittely(), 7);
       }},
      {"column widths and row heights",
       Rivit({QStringLiteral("GRID 0,0,200,60"), QStringLiteral("CELLWIDTHS 30,x,40"),
              QStringLiteral("ROWHEIGHTS 12,-5")}),
       [](TTulosteFile& t) {
         const TTulostusSelkarGrid* g = t.Grids()[0];
         ASSERT_EQ(g->ColCount(), 3);
         // A column's left edge is the sum of the widths before it. The unreadable x counts as 10,
         // so column 1 starts at 30 and column 2 at 30 + 10 = 40. The height -5 also becomes 10.
         EXPECT_EQ(g->Column(1)->Left(), 30);
         EXPECT_EQ(g->Column(1)->Width(), 10);
         EXPECT_EQ(g->Column(2)->Left(), 40);
         ASSERT_EQ(g->RowCount(), 2);
         EXPECT_EQ(g->RowItem(0)->Height(), 12);
         EXPECT_EQ(g->RowItem(1)->Height(), 10);
       }},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    TTulosteFile t;
    t.LoadTuloste(c.Teksti);
    c.Tarkista(t);
  }
}

TEST(TulostusTulEditFileTest, HeaderClonesAndHiddenSlots) {
  TTulosteFile t;
  int muutokset = 0;
  t.SetOnGridCountChange([&muutokset](TObject*) { ++muutokset; });
  t.LoadTuloste(Rivit({QStringLiteral("HEADER 0,0,700,80"), QStringLiteral("Header clone"),
                       QStringLiteral("Header hidden"), QStringLiteral("FOOTER 0,900,700,40"),
                       QStringLiteral("FOOTER hidden"), QStringLiteral("FOOTER clone")}));
  // Clone and hidden lines take a slot of their own, so the three HEADER lines give three slots
  // though one header grid exists.
  ASSERT_EQ(t.HeaderCount(), 3);
  ASSERT_TRUE(t.GetHeader(0));
  // The clone slot holds the same object as slot 0, not a copy; a change made through one shows in
  // the other.
  EXPECT_EQ(t.GetHeader(0), t.GetHeader(1));
  EXPECT_EQ(t.GetHeader(0)->GridTyyppi(), QStringLiteral("Header"));
  // A hidden slot gives null although it is counted, and so does an index past either end. Callers
  // must check the pointer even when the index is in range.
  EXPECT_EQ(t.GetHeader(2), nullptr);
  EXPECT_EQ(t.GetHeader(3), nullptr);
  EXPECT_EQ(t.GetHeader(-1), nullptr);
  EXPECT_EQ(t.GetFooter(0)->GridTyyppi(), QStringLiteral("Footer"));
  EXPECT_EQ(t.GetFooter(1), nullptr);
  // "clone" after a hidden slot repeats the current grid, which is none.
  EXPECT_EQ(t.GetFooter(2), nullptr);
  // Headers and footers are kept apart from the ordinary grids.
  EXPECT_TRUE(t.Grids().empty());
  // Taken after the load, so that the comparison below counts the notices of Clear() and not those
  // of loading. Clear() gives one notice although both a header and a footer go.
  const int ennen = muutokset;
  t.Clear();  // the cloned header is freed once
  EXPECT_EQ(muutokset, ennen + 1);
  EXPECT_EQ(t.HeaderCount(), 0);
}

TEST(TulostusTulEditFileTest, FontLinesCarryToLaterCellsAndGrids) {
  TTulosteFile t;
  // The order of the lines is what is tested. Times comes before the first cell and reaches cell
  // 0,0; Courier New comes after CELL 0,1 and reaches that cell, the next one and the next grid.
  t.LoadTuloste(Gridilla({QStringLiteral("FONT \"Times\",12,BI"), QStringLiteral("CELL 0,0"),
                          QStringLiteral("CELL 0,1"), QStringLiteral("FONT \"Courier New\",8,u,$00FF00"),
                          QStringLiteral("CELL 1,0"), QStringLiteral("GRID 0,100,100,100")}));
  const TTulostusSelkarGrid* g = t.Grids()[0];
  // The later font line does not reach back: the first grid's default stays Times, as does the
  // font of cell 0,0.
  EXPECT_EQ(g->DefaultFont()->Name(), QStringLiteral("Times"));
  const TVirtualFont* a = Solu(t, 0, 0)->Font();
  EXPECT_EQ(a->Name(), QStringLiteral("Times"));
  EXPECT_EQ(a->Size(), 12);
  EXPECT_TRUE(a->Style().Contains(vfsBold));
  EXPECT_TRUE(a->Style().Contains(vfsItalic));
  EXPECT_FALSE(a->Style().Contains(vfsUnderline));
  // A font line after a cell is that cell's font and the next cells'.
  const TVirtualFont* b = Solu(t, 0, 1)->Font();
  EXPECT_EQ(b->Name(), QStringLiteral("Courier New"));
  // The colour is written in hexadecimal after a dollar sign.
  EXPECT_EQ(b->Color(), 0x00FF00);
  EXPECT_TRUE(b->Style().Contains(vfsUnderline));
  // A new font line replaces the style instead of adding to it, so the bold of "BI" is gone. The
  // style letter may be lower case.
  EXPECT_FALSE(b->Style().Contains(vfsBold));
  EXPECT_EQ(Solu(t, 1, 0)->Font()->Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(t.Grids()[1]->DefaultFont()->Name(), QStringLiteral("Courier New"));
}

TEST(TulostusTulEditFileTest, ConditionsMakeAlternativesAtOnePlace) {
  {
    TTulosteFile t;
    t.LoadTuloste(Gridilla({QStringLiteral("CELL 0,1"), QStringLiteral("IF K1=1"), QStringLiteral("DATA a"),
                            QStringLiteral("ENDIF"), QStringLiteral("IF K1=2"), QStringLiteral("TEXT \"x\""),
                            QStringLiteral("ENDIF")}));
    // The first IF sets its condition on the cell that CELL opened. The second IF, after the
    // ENDIF, opens another cell at the same row and column, found with index 1.
    TTulostusSelkarCell* a = Solu(t, 0, 1, 0);
    TTulostusSelkarCell* b = Solu(t, 0, 1, 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->EhtoMaaritys(), QStringLiteral("K1=1"));
    EXPECT_EQ(a->Tyyppi(), TCellTyyppi::clKentta);
    EXPECT_EQ(a->Maaritys(), QStringLiteral("a"));
    EXPECT_EQ(b->EhtoMaaritys(), QStringLiteral("K1=2"));
    EXPECT_EQ(b->Tyyppi(), TCellTyyppi::clTeksti);
    EXPECT_EQ(b->Text(), QStringLiteral("x"));
    // The last ENDIF opens no further alternative.
    EXPECT_FALSE(Solu(t, 0, 1, 2));
  }
  {
    // IF inside an open IF opens an alternative without a condition.
    TTulosteFile t;
    t.LoadTuloste(Gridilla({QStringLiteral("CELL 0,0"), QStringLiteral("IF a"), QStringLiteral("IF b"),
                            QStringLiteral("ENDIF")}));
    // The inner IF does not overwrite the condition of the cell that was open before it.
    EXPECT_EQ(Solu(t, 0, 0, 0)->EhtoMaaritys(), QStringLiteral("a"));
    ASSERT_TRUE(Solu(t, 0, 0, 1));
    EXPECT_EQ(Solu(t, 0, 0, 1)->EhtoMaaritys(), QString());
  }
}

TEST(TulostusTulEditFileTest, ALineThatCannotBeReadStopsTheLoadAndLeavesNothing) {
  struct Tapaus {
    const char* Rivi;
  };
  // Missing parameters, values that do not fit in a byte (300, 256), an unknown font colour, a
  // column outside the four of the grid, and a cell opened twice at one place without a condition.
  for (const Tapaus c : {Tapaus{"BORDER"}, Tapaus{"BORDER 300"}, Tapaus{"ALIGN"}, Tapaus{"ALIGN X"},
                         Tapaus{"DOT 256"}, Tapaus{"FONT \"Arial\""}, Tapaus{"FONT \"Arial\",10,B,eivari"},
                         Tapaus{"CELL 0,9"}, Tapaus{"CELL 0,0"}, Tapaus{"GRID"}}) {
    SCOPED_TRACE(c.Rivi);
    TTulosteFile t;
    // The name belongs to the object and not to the loaded text: it is used in the message and
    // must outlive the failed load.
    t.SetTulosteNimi(QStringLiteral("Päättötodistus"));
    // A first load that succeeds, so that the empty print condition at the end shows that the
    // earlier definition is gone too, not just the lines of the failed one.
    t.LoadTuloste(QStringLiteral("PRINTCONDITION K1=1"));
    const QString teksti = Gridilla({QStringLiteral("CELL 0,0"), QStringLiteral("TEXT \"a\""), QLatin1String(c.Rivi)});
    try {
      t.LoadTuloste(teksti);
      ADD_FAILURE() << "no error";
    } catch (const ETulosteMaaritysVirhe& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Päättötodistus"))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("rivi 6"))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QLatin1String(c.Rivi))) << e.Message().toStdString();
    }
    EXPECT_TRUE(t.Grids().empty());
    EXPECT_EQ(t.HeaderCount(), 0);
    EXPECT_EQ(t.TulostusEhto(), QString());
    EXPECT_EQ(t.TulosteNimi(), QStringLiteral("Päättötodistus"));
  }
}

class TulostusTulEditFileKuvaTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override { Connect(false); }
};

TEST_F(TulostusTulEditFileKuvaTest, PicturesComeFromThePictureRegister) {
  // A real JPEG is encoded in memory, so that the size of the loaded stream can be compared with
  // the bytes put in the register.
  QByteArray jpeg;
  {
    QImage kuva(8, 6, QImage::Format_RGB32);
    kuva.fill(Qt::red);
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    kuva.save(&b, "JPEG");
  }
  FStore->Put("Kuvat", 1, {{2, "Logo"}, {1000, jpeg}});
  // A card that exists but whose bytes are no picture. It is a different case from the name
  // Puuttuu, which has no card.
  FStore->Put("Kuvat", 2, {{2, "Rikki"}, {1000, "ei kuva"}});
  TTulosteFile t;
  t.LoadTuloste(Rivit({QStringLiteral("GRID 0,0,700,200"), QStringLiteral("IMAGE \"Logo\",96,0,192,48"),
                       QStringLiteral("IMAGE \"Puuttuu\",0,0,10,10"), QStringLiteral("IMAGE \"Rikki\",0,0,3,3"),
                       QStringLiteral("IMAGE \"[[[PersonPicture]]]\",10,20,30,40"), QStringLiteral("IMAGE \"Logo\",1,2")}));
  const TTulostusSelkarGrid* g = t.Grids()[0];
  // Five IMAGE lines leave three pictures. The name without a card and the line with two numbers
  // instead of four are passed over without stopping the load.
  ASSERT_EQ(g->Images()->Count(), 3);
  const TTulostusImage* logo = g->ImageItem(0);
  EXPECT_EQ(logo->ImageName, QStringLiteral("Logo"));
  // Places and sizes are turned from pixels, 96 to the inch, into hundredths of a millimetre: 96
  // px is 2540 and 48 px is 1270.
  EXPECT_EQ(logo->Left, 2540);
  EXPECT_EQ(logo->Top, 0);
  EXPECT_EQ(logo->Width, 2540);
  EXPECT_EQ(logo->Height, 1270);
  EXPECT_TRUE(logo->ImageData);
  ASSERT_TRUE(logo->ImageStream());
  EXPECT_EQ(logo->ImageStream()->Size(), jpeg.size());
  const TTulostusImage* rikki = g->ImageItem(1);
  EXPECT_EQ(rikki->ImageName, QStringLiteral("Rikki"));
  // Bytes that cannot be decoded keep their entry and stream but give no image, so code that draws
  // must check ImageData and not just the stream.
  EXPECT_FALSE(rikki->ImageData);
  ASSERT_TRUE(rikki->ImageStream());
  // 3 px: 79.375 hundredths of a millimetre.
  EXPECT_EQ(rikki->Width, 79);
  const TTulostusImage* paikka = g->ImageItem(2);
  // The reserved name marks a place for a person's picture; it carries no stream.
  EXPECT_TRUE(paikka->IsPersonPicture);
  EXPECT_FALSE(paikka->ImageStream());
  // Values are rounded to the nearest whole: 10 px is 264.58 and becomes 265, 20 px is 529.17 and
  // becomes 529.
  EXPECT_EQ(paikka->Left, 265);
  EXPECT_EQ(paikka->Top, 529);
}

}  // namespace tultiedostotest
