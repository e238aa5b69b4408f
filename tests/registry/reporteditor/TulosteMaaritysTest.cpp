// The report definition text: a definition read and written again is the
// same text to the byte; what the writer leaves out and what the reader
// skips; the checksum of unsaved changes; and mutated definitions that
// never break the reader.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "print/TulostusCanvas.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "session/SaveTestSupport.h"
#include "session/selkarfileutil.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

// Every line kind the writer knows, in the writer's order and layout: the
// grids' rows and columns fill them, neighbours of one font share a font
// line, the last footer's font is the first table grid's too.
const QString kMaaritys = QStringLiteral(
    "Papersize 794,1123,Portrait,9\r\n"
    "EnableSearch on\r\n"
    "Search 0,K5=\"x\"\r\n"
    "SearchOrder K2\r\n"
    "SearchSplit \r\n"
    "HoploCondition K7=1\r\n"
    "PrintCondition K8=2\r\n"
    "EnableSigning on\r\n"
    "EnableSuomiFiMessages on\r\n"
    "Thumbnail 2,3,1\r\n"
    "Header 0,0,794,80\r\n"
    " Image \"[[[PersonPicture]]]\",10,5,60,75\r\n"
    " Font \"Arial\",10,,clWindowText\r\n"
    " RowHeights 50,30\r\n"
    " CellWidths 300,200,200,94\r\n"
    "  Cell 0,0\r\n"
    "    Text \"Otsikko#13#10toinen rivi\"\r\n"
    "  Cell 0,1\r\n"
    "    Font \"Arial\",12,B,clRed\r\n"
    "    Align RC\r\n"
    "    Data K2&K3\r\n"
    "  Cell 1,1\r\n"
    "    Text \"  \"x\" ja \"y\"  \"\r\n"
    "Header hidden\r\n"
    "Header clone\r\n"
    "Footer 0,1043,794,80\r\n"
    " Font \"Arial\",10,,clWindowText\r\n"
    " RowHeights 20,20,20,20\r\n"
    " CellWidths 300,200,200,94\r\n"
    "  Cell 0,0\r\n"
    "    Border 15\r\n"
    "    Text \"\"\r\n"
    "Footer clone\r\n"
    "Footer clone\r\n"
    "Grid 20,100,500,200\r\n"
    " GridProp List,Shading\r\n"
    " GridMargin 3\r\n"
    " RowHeights 60,60,50,30\r\n"
    " CellWidths 100,100,200,100\r\n"
    "  Cell 0,0\r\n"
    "   Rule 2\r\n"
    "   Type \"lukio\",\"#SAME#\"\r\n"
    "   PageBreak\r\n"
    "   History 1\r\n"
    "   If K1=1\r\n"
    "    Text \"eka\"\r\n"
    "   EndIf\r\n"
    "   If \r\n"
    "    Font \"Times\",9,IU,$00123456\r\n"
    "    Align LT,clYellow\r\n"
    "    Dot 3\r\n"
    "    Mid 2,5\r\n"
    "    MultiLine\r\n"
    "    Capitals\r\n"
    "    NoColspan\r\n"
    "    Count K4>0\r\n"
    "   EndIf\r\n"
    "  Cell 0,1\r\n"
    "   If K9=1\r\n"
    "    Vertical\r\n"
    "    Sum K10\r\n"
    "   EndIf\r\n"
    "  Cell 1,0\r\n"
    "    Avg K11\r\n"
    "  Cell 1,2\r\n"
    "    Ref 20001\r\n"
    "  Cell 2,0\r\n"
    "   If K1=2\r\n"
    "    LowerCase\r\n"
    "    Vertical\r\n"
    "    Text \"a\"\r\n"
    "   EndIf\r\n"
    "   If K1=3\r\n"
    "    WordsFirstCapital\r\n"
    "    Vertical\r\n"
    "    Text \"b\"\r\n"
    "   EndIf\r\n"
    "Grades 20,320,500,100\r\n"
    " RowHeights 70,30\r\n"
    " CellWidths 200,200,100\r\n"
    "  Cell 0,0\r\n"
    "   Type \"\"\r\n"
    "    FirstLetterCapital\r\n"
    "    Data F1()^2\r\n"
    "Courses 20,440,500,100\r\n"
    " GridProp FullOpsi\r\n"
    " RowHeights 70,30\r\n"
    " CellWidths 200,200,100\r\n");

// Texts compared line by line, so that a failure names the first line that
// differs.
::testing::AssertionResult SamaTeksti(const QString& Saatu, const QString& Odotettu) {
  // A text that ends in a line break splits into one more, empty item. "a\r\n" gives "a" and "",
  // while "a" gives just "a", so a lost last line break is found too.
  const QStringList s = Saatu.split(QStringLiteral("\r\n"));
  const QStringList o = Odotettu.split(QStringLiteral("\r\n"));
  for (qsizetype i = 0; i < std::max(s.size(), o.size()); ++i) {
    const QString a = i < s.size() ? s[i] : QStringLiteral("<none>");
    const QString b = i < o.size() ? o[i] : QStringLiteral("<none>");
    if (a != b)
      return ::testing::AssertionFailure() << "line " << i + 1 << ": got \"" << a.toStdString() << "\", expected \""
                                           << b.toStdString() << "\"";
  }
  return ::testing::AssertionSuccess();
}

// Members are built in the order they stand and destroyed in reverse. The document holds a pointer
// to a register of kannat, so kannat must stay above doc and outlive it; the printer scope
// likewise surrounds both.
class TulosteMaaritysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The printer is a global that the checksum takes in and that a definition without a paper
    // line takes its page from, so the tests start from the same orientation.
    GlobalPrinter->SetOrientation(vpoPortrait);
    GlobalPrinter->Clear();
    savetest::UseRegisters(kannat, {"OppHenk", "OppSuor", "PkSuor", "OppHenk.poi", "Opsi"});
    // The register is looked up in the list that UseRegisters has just filled, so this line can't
    // go before it.
    doc.SetKanta(kannat.FindRekByName(QStringLiteral("OppHenk")));
  }

  TScreenPixelsScope dpi{96};
  testsupport::TGlobalPrinterScope tulostin;
  TClientKannat kannat;
  tulfile::TTulosteFile doc;
};

TEST_F(TulosteMaaritysTest, ADefinitionReadAndWrittenAgainIsTheSameText) {
  QStringList kysytyt;
  // Each question of the document is kept as "register:line", for example "OppHenk:K2&K3"; a
  // question without a register would show as "-:" and the line.
  doc.OnAvaaHakuRivi = [&](TObject* s, TKanta* k, const QString& rivi) {
    EXPECT_EQ(s, &doc);
    kysytyt << (k ? k->Nimi() : QStringLiteral("-")) + QLatin1Char(':') + rivi;
    // The answer is the question in angle brackets, K1=1 becoming <K1=1>, so a display text can't
    // be mistaken for the definition it stands for.
    return QStringLiteral("<") + rivi + QLatin1Char('>');
  };
  // The event is set before the reading, so that display texts asked during the reading go through
  // it as well.
  doc.LueMaaritys(kMaaritys);
  // The two flags travel in the store, not in the text.
  EXPECT_FALSE(doc.SalliAllekirjoitus());
  EXPECT_FALSE(doc.SalliSuomiFiViesti());
  // The text read has both Enable lines, yet the reader left the flags false. The writer makes the
  // lines from the flags, so without these two calls the written text would be two lines short of
  // kMaaritys.
  doc.SetSalliAllekirjoitus(true);
  doc.SetSalliSuomiFiViesti(true);
  EXPECT_TRUE(SamaTeksti(doc.MaaritysTeksti(), kMaaritys));

  // The page block.
  EXPECT_TRUE(doc.EsiHakuOn());
  EXPECT_EQ(doc.EsiHakuArk(), 0);
  EXPECT_EQ(doc.EsiHakuMaar(), QStringLiteral("K5=\"x\""));
  EXPECT_EQ(doc.EsiHakuJarj(), QStringLiteral("K2"));
  // The line "SearchSplit " has nothing after its keyword. It reads as an empty value and is still
  // written back, as the comparison above has shown.
  EXPECT_EQ(doc.EsiHakuKatko(), QString());
  EXPECT_EQ(doc.TulostusEhto(), QStringLiteral("K8=2"));
  // From "Thumbnail 2,3,1": two across, three down, and the last 1 as the scaling flag.
  EXPECT_EQ(doc.ThumbXCount(), 2);
  EXPECT_EQ(doc.ThumbYCount(), 3);
  EXPECT_TRUE(doc.ThumbScale());
  EXPECT_EQ(doc.PaperSize(), 9);

  // Slots: a hidden header, an empty slot, the footer slots likewise.
  ASSERT_EQ(doc.Headers().size(), 3u);
  ASSERT_EQ(doc.Footers().size(), 3u);
  EXPECT_TRUE(doc.Headers()[0]->InUse());
  EXPECT_FALSE(doc.Headers()[1]->InUse());
  EXPECT_EQ(doc.Headers()[2], nullptr);
  // Slot 2 came from a "Footer clone" line and has no grid of its own. Asking for it through
  // GetFooter gives the grid of the first slot, the same pointer and not a copy.
  EXPECT_EQ(doc.GetFooter(2), doc.Footers()[0]);
  ASSERT_EQ(doc.Headers()[0]->Kuvat().size(), 1u);
  EXPECT_EQ(doc.Headers()[0]->Kuvat()[0]->ImageRect, TRect(10, 5, 60, 75));
  // The bracketed name has no image loaded for it. The picture keeps its name and rectangle all
  // the same, which is what its line is written from.
  EXPECT_FALSE(doc.Headers()[0]->Kuvat()[0]->Image);

  // A neighbour without a font line took the font read before it.
  TTulEditCell* naapuri = doc.Headers()[0]->EditCell(1, 1);
  EXPECT_EQ(naapuri->Font()->Size(), 12);
  EXPECT_EQ(naapuri->Font()->Color(), clRed);
  // Quotes aren't escaped in the format: the outermost pair bounds the text, and the inner quotes
  // and the two spaces at both ends belong to it.
  EXPECT_EQ(naapuri->Text(), QStringLiteral("  \"x\" ja \"y\"  "));
  // The mark #13#10 stays as six plain characters in the cell's text and isn't turned into a line
  // break, so it can be written back on one line.
  EXPECT_EQ(doc.Headers()[0]->EditCell(0, 0)->Text(), QStringLiteral("Otsikko#13#10toinen rivi"));

  // Grid, Grades and Courses lines share one list in the order of the text, so the indexes 0, 1
  // and 2 below mean those three.
  ASSERT_EQ(doc.Grids().size(), 3u);
  TTulEditGrid* g = doc.Grids()[0];
  EXPECT_TRUE(g->Luettelo());
  EXPECT_EQ(g->DefaultMargin(), 3);
  TTulEditCell* ehdot = g->EditCell(0, 0);
  // Each If block makes a content of its own: cell 0,0 has the block of K1=1 and the one with an
  // empty condition, hence two. After reading, the first one is the current content.
  ASSERT_EQ(ehdot->Contents().size(), 2u);
  EXPECT_EQ(ehdot->Index(), 0);
  EXPECT_EQ(ehdot->Contents()[0]->EhtoText(), QStringLiteral("<K1=1>"));
  // An If with nothing after it is still a content, whose condition is empty. This second block
  // also has its own font, colour and Count line, none of which may land in the first.
  EXPECT_EQ(ehdot->Contents()[1]->EhtoMaaritys(), QString());
  // The kind of a content follows from its definition line: "Count K4>0" makes it clLkm, and "Ref
  // 20001" further down makes clRistiviittaus.
  EXPECT_EQ(ehdot->Contents()[1]->Tyyppi(), TCellTyyppi::clLkm);
  EXPECT_EQ(ehdot->Contents()[1]->Font()->Name(), QStringLiteral("Times"));
  EXPECT_EQ(ehdot->Contents()[1]->BackgroundColor(), clYellow);
  EXPECT_EQ(ehdot->Tyypit()->Count(), 2);
  EXPECT_TRUE(g->EditCell(0, 1)->Vert());
  EXPECT_EQ(g->EditCell(1, 2)->Tyyppi(), TCellTyyppi::clRistiviittaus);

  // Display texts are asked in the register of the grid.
  EXPECT_TRUE(kysytyt.contains(QStringLiteral("OppHenk:K2&K3")));
  EXPECT_TRUE(kysytyt.contains(QStringLiteral("OppSuor:F1()^2")));
  EXPECT_EQ(doc.Grids()[1]->EditCell(0, 0)->MaaritysText(), QStringLiteral("<F1()^2>"));
  EXPECT_TRUE(doc.Grids()[2]->KokoOpsi());

  // Without the event the definition is its own display text.
  tulfile::TTulosteFile toinen;
  toinen.LueMaaritys(kMaaritys);
  EXPECT_EQ(toinen.Grids()[1]->EditCell(0, 0)->MaaritysText(), QStringLiteral("F1()^2"));
  toinen.SetSalliAllekirjoitus(true);
  toinen.SetSalliSuomiFiViesti(true);
  EXPECT_TRUE(SamaTeksti(toinen.MaaritysTeksti(), kMaaritys));
}

// What a content writes of its definitions and what a cell writes of its
// contents, built through the document's own grids.
TEST_F(TulosteMaaritysTest, TheWriterWritesOneDefinitionPerContentAndEnclosesConditionedCells) {
  // Tee changes cell 0,0 of a new grid, and Rivit holds the lines expected for it without the font
  // line. An empty Rivit means that nothing at all may be written.
  struct Tapaus {
    const char* Nimi;
    std::function<void(TTulEditCell*)> Tee;
    QStringList Rivit;  // the cell's block
  };
  const std::vector<Tapaus> tapaukset = {
      {"first definition of five wins",
       [](TTulEditCell* c) {
         // Five definitions are put on one content, with Count as the third of them. Count is the
         // one written, so the writer's own order of kinds decides and not the order of the calls,
         // and the plain text comes out neither.
         c->SetSummaMaaritys(QStringLiteral("K3"));
         c->SetKaMaaritys(QStringLiteral("K4"));
         c->SetLkmMaaritys(QStringLiteral("K2"));
         c->SetRistiviittausMaaritys(QStringLiteral("10001"));
         c->Content()->SetText(QStringLiteral("ei"));
       },
       {QStringLiteral("  Cell 0,0"), QStringLiteral("    Count K2")}},
      {"a condition alone encloses the only content",
       [](TTulEditCell* c) {
         // The condition goes to the cell's current content, here its only one. The content line
         // keeps its four spaces whether an If encloses it or not.
         c->SetEhtoMaaritys(QStringLiteral("K1=1"));
         c->Content()->SetText(QStringLiteral("t"));
       },
       {QStringLiteral("  Cell 0,0"), QStringLiteral("   If K1=1"), QStringLiteral("    Text \"t\""),
        QStringLiteral("   EndIf")}},
      {"a second content encloses both, and an empty condition too",
       [](TTulEditCell* c) {
         c->Content()->SetText(QStringLiteral("a"));
         // Neither content has a condition here. With two of them the If lines are still needed,
         // since they mark where one content ends and the next begins. SetIndex(1) leaves the
         // second one current, which gives the index check after the writing something to show.
         c->AddNewContent()->SetMaaritys(QStringLiteral("K2"));
         c->SetIndex(1);
       },
       {QStringLiteral("  Cell 0,0"), QStringLiteral("   If "), QStringLiteral("    Text \"a\""),
        QStringLiteral("   EndIf"), QStringLiteral("   If "), QStringLiteral("    Data K2"), QStringLiteral("   EndIf")}},
      {"left-top with its own colour, an empty text with borders",
       [](TTulEditCell* c) {
         // The colour has no line of its own but follows the alignment, so the default LT is
         // written just to carry it, as eight hex digits after a dollar sign. Border bits alone
         // are enough to have an empty cell written, with an empty Text line.
         c->SetBorderBits(5);
         c->SetBackgroundColor(0x00C0FFEE);
       },
       {QStringLiteral("  Cell 0,0"), QStringLiteral("    Border 5"), QStringLiteral("    Align LT,$00C0FFEE"),
        QStringLiteral("    Text \"\"")}},
      {"an empty cell without borders is not written", [](TTulEditCell*) {}, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The cases share one document, so the grid of the last case is cleared away before the next
    // is made.
    doc.Clear();
    TTulEditGrid* g = doc.CreateGrid(NormTaulu, TRect(0, 0, 200, 40));
    TTulEditCell* c = g->EditCell(0, 0);
    t.Tee(c);
    TTxtBufLineFile tf;
    tf.SetMode(1);
    ASSERT_TRUE(tf.Open());
    doc.BeforeClip();
    // With false and -1,-1 the cell is written under its own position, 0,0. The clipboard form at
    // the end of the test passes true and a position instead.
    doc.SaveCell(&tf, c, false, -1, -1);
    QStringList rivit = tf.GetBuffer().split(QStringLiteral("\r\n"));
    // The buffer ends in a line break, which leaves an empty last item. When nothing was written
    // the split gives a single empty item, and removing it leaves the empty list that the last
    // case expects.
    rivit.removeLast();
    // The font line comes first after BeforeClip; the rest is the case.
    if (!t.Rivit.isEmpty()) {
      // Two lines are the least possible, the cell line and the font line, and the list is indexed
      // right after this.
      ASSERT_GE(rivit.size(), 2);
      EXPECT_EQ(rivit[0], t.Rivit[0]);
      EXPECT_TRUE(rivit.filter(QStringLiteral("Font \"Arial\",10,,")).size() == 1);
      // The font line was counted as exactly one above, up to its style field; its colour isn't
      // compared. It is removed so that the rest can be held against the case as a whole.
      rivit.removeIf([](const QString& r) { return r.contains(QStringLiteral("Font \"Arial\"")); });
    }
    EXPECT_EQ(rivit, t.Rivit);
    // Writing selected the first content again.
    EXPECT_EQ(c->Index(), 0);
  }

  // The clipboard form: the empty cell too, at a position of the copy.
  doc.Clear();
  TTulEditGrid* g = doc.CreateGrid(NormTaulu, TRect(0, 0, 200, 40));
  TTxtBufLineFile tf;
  tf.SetMode(1);
  ASSERT_TRUE(tf.Open());
  doc.BeforeClip();
  // The cell is 1,1 in its grid but is to be written as row 0, column 2. The empty cell, which the
  // plain form leaves out, gets its cell line and font line here.
  doc.SaveCell(&tf, g->EditCell(1, 1), true, 0, 2);
  EXPECT_TRUE(tf.GetBuffer().startsWith(QStringLiteral("  Cell 0,2\r\n    Font \"Arial\",10,,")));
}

// Lines out of place are skipped and the rest of the definition is read.
TEST_F(TulosteMaaritysTest, TheReaderSkipsLinesThatDoNotFitAndReadsOn) {
  // The lines of each case are added straight after this beginning, so they start inside a grid of
  // two rows and two columns: cells 0,0 to 1,1 exist and nothing beyond them.
  const QString alku = QStringLiteral(
      "Papersize 794,1123,Portrait,9\r\n"
      "Grid 0,0,200,40\r\n"
      " RowHeights 20,20\r\n"
      " CellWidths 100,100\r\n");
  struct Tapaus {
    const char* Nimi;
    QString Rivit;
    std::function<void(tulfile::TTulosteFile&)> Tarkista;
  };
  // Gives a cell of the first grid. The loop asserts that there is exactly one grid before a check
  // runs.
  auto solu = [](tulfile::TTulosteFile& d, int r, int c) { return d.Grids().at(0)->EditCell(r, c); };
  const std::vector<Tapaus> tapaukset = {
      {"an Align of one letter",
       QStringLiteral("  Cell 0,0\r\n    Align C\r\n    Text \"a\"\r\n  Cell 0,1\r\n    Text \"b\"\r\n"),
       [&](tulfile::TTulosteFile& d) {
         // The single letter is not taken as half an alignment: C doesn't centre the cell, which
         // stays at the left. The Text line after it still goes to the same cell.
         EXPECT_EQ(solu(d, 0, 0)->HorizAlign(), haLeft);
         EXPECT_EQ(solu(d, 0, 0)->Text(), QStringLiteral("a"));
         EXPECT_EQ(solu(d, 0, 1)->Text(), QStringLiteral("b"));
       }},
      {"a cell outside the grid, its lines with it",
       QStringLiteral("  Cell 0,0\r\n    Text \"a\"\r\n  Cell 5,9\r\n   If K1=1\r\n    Font \"X\",30,,clRed\r\n"
                      "    Text \"pois\"\r\n   EndIf\r\n  Cell 1,1\r\n    Text \"c\"\r\n"),
       [&](tulfile::TTulosteFile& d) {
         // The lines of the cell 5,9 mustn't fall to the cell read before it. Had its If reached
         // 0,0, that cell would have two contents, and its text might be "pois".
         EXPECT_EQ(solu(d, 0, 0)->Contents().size(), 1u);
         EXPECT_EQ(solu(d, 0, 0)->Text(), QStringLiteral("a"));
         // Fonts pass on to later cells without a font line, so the skipped cell's "X" must not
         // become the current font: neither the grid nor cell 1,1 may have it.
         EXPECT_EQ(d.Grids()[0]->Font()->Name(), QStringLiteral("Arial"));
         EXPECT_EQ(solu(d, 1, 1)->Text(), QStringLiteral("c"));
         EXPECT_EQ(solu(d, 1, 1)->Font()->Name(), QStringLiteral("Arial"));
       }},
      {"content lines before any cell",
       QStringLiteral("    Text \"a\"\r\n   If K1=1\r\n   Type \"x\"\r\n  Cell 1,0\r\n    Text \"d\"\r\n"),
       [&](tulfile::TTulosteFile& d) {
         // Before the first cell line there is no cell to take the text, and it isn't put in cell
         // 0,0 by default. Nor does the open If or the Type disturb the cell that follows.
         EXPECT_TRUE(solu(d, 0, 0)->IsEmpty());
         EXPECT_EQ(solu(d, 1, 0)->Text(), QStringLiteral("d"));
       }},
      {"a font whose colour does not read, an Align colour that does not",
       QStringLiteral("  Cell 0,0\r\n    Font \"X\",30,B,eiväri\r\n    Align CB,eiväri\r\n    Text \"a\"\r\n"),
       [&](tulfile::TTulosteFile& d) {
         // The two lines fail differently. A font line with an unreadable colour is dropped whole,
         // name and size too, while an Align line loses just its colour: CB still sets the bottom,
         // and the background stays white.
         EXPECT_EQ(solu(d, 0, 0)->Font()->Name(), QStringLiteral("Arial"));
         EXPECT_EQ(solu(d, 0, 0)->VertAlign(), vaBottom);
         EXPECT_EQ(solu(d, 0, 0)->BackgroundColor(), clWhite);
       }},
      {"a grid without its place, and grid lines after an empty slot",
       QStringLiteral("Grid x\r\n RowHeights 5\r\n  Cell 0,0\r\n    Text \"a\"\r\nHeader clone\r\n RowHeights 5\r\n"
                      " GridProp List\r\n"),
       [&](tulfile::TTulosteFile& d) {
         EXPECT_EQ(d.Grids().size(), 1u);
         // The line "Grid x" makes no grid, and the lines under it mustn't reach the previous one.
         // If they did, "RowHeights 5" would leave the first grid one row in place of two.
         EXPECT_EQ(d.Grids()[0]->RowCount(), 2);
         // An empty slot has no grid to change, so the GridProp after "Header clone" is skipped
         // and doesn't make the earlier grid a list.
         EXPECT_FALSE(d.Grids()[0]->Luettelo());
         EXPECT_TRUE(solu(d, 0, 0)->IsEmpty());
       }},
      {"numbers that do not read and lines of the wrong length",
       QStringLiteral("Thumbnail 0,60,1\r\nSearch 12,K1=1\r\nPapersize 794,1123,Portrait,70000\r\n"
                      "  Cell 0,0\r\n   Type \r\n    Dot 1,2\r\n    Mid 3\r\n    Border x\r\n  Cell 1,1,1\r\n"
                      "    Text \"e\"\r\n"),
       [&](tulfile::TTulosteFile& d) {
         // Thumbnail 0,60,1 is brought into range and not refused: 0 becomes 1, 60 becomes 50, and
         // the flag is read as usual.
         EXPECT_EQ(d.ThumbXCount(), 1);
         EXPECT_EQ(d.ThumbYCount(), 50);
         EXPECT_TRUE(d.ThumbScale());
         // The Search line with 12 leaves the number at 1 and its condition unread, so K1=1 isn't
         // kept. The paper size 70000 likewise gives 0.
         EXPECT_EQ(d.EsiHakuArk(), 1);
         EXPECT_EQ(d.EsiHakuMaar(), QString());
         EXPECT_EQ(d.PaperSize(), 0);
         // A Type line without a value isn't the same as no Type line: the cell gets a list
         // holding one empty type. The pointer is asserted first because the next lines go through
         // it.
         ASSERT_NE(solu(d, 0, 0)->Tyypit(), nullptr);
         EXPECT_EQ(solu(d, 0, 0)->Tyypit()->Count(), 1);
         EXPECT_EQ(solu(d, 0, 0)->Tyypit()->Get(0), QString());
         // "Dot 1,2" has one number too many and "Border x" none that reads, so both values stay
         // at 0.
         EXPECT_EQ(solu(d, 0, 0)->Pisteviiva(), 0);
         EXPECT_EQ(solu(d, 0, 0)->BorderBits(), 0);
         // The cell line of four items is skipped: "e" went to cell 0,0.
         EXPECT_EQ(solu(d, 0, 0)->Text(), QStringLiteral("e"));
         EXPECT_TRUE(solu(d, 1, 1)->IsEmpty());
       }},
      {"comments, blank lines and unknown keywords",
       QStringLiteral("# Cell 0,0\r\n\r\n   \r\nFoo 1,2\r\n  cell 0,1\r\n    TEXT \"f\"\r\n"),
       [&](tulfile::TTulosteFile& d) { EXPECT_EQ(solu(d, 0, 1)->Text(), QStringLiteral("f")); }},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    tulfile::TTulosteFile d;
    // A document of its own for each case, so that nothing an earlier case left behind can help or
    // hinder the reading.
    ASSERT_NO_THROW(d.LueMaaritys(alku + t.Rivit));
    ASSERT_EQ(d.Grids().size(), 1u);
    t.Tarkista(d);
  }

  // Local report types are added once, without regard to case.
  tulfile::TTulosteFile d;
  // The quotes keep "Kortti, iso" one type despite its comma. Of the four entries two are repeats
  // in another case, one of them on a second line, and the spelling met first is the one kept.
  d.LueMaaritys(QStringLiteral("TulTypes \"Todistus\",\"todistus\",\"Kortti, iso\"\r\nTulTypes \"KORTTI, ISO\"\r\n"));
  EXPECT_EQ(TTextMulti::ToPilkkurivi(d.TulosteTyypit()), QStringLiteral("\"Todistus\",\"Kortti, iso\""));
}

TEST_F(TulosteMaaritysTest, TheChecksumFollowsTheDefinitionAndItsStoredSettingsNotTheView) {
  doc.LueMaaritys(kMaaritys);
  doc.SetSalliAllekirjoitus(true);
  doc.SetFileName(QStringLiteral("Todistus"));
  const uint32_t alku = doc.CountCrc();
  // Counting mustn't change what it counts, or unsaved changes would appear just by asking for
  // them.
  EXPECT_EQ(doc.CountCrc(), alku);

  // Muuta makes one change and Palauta takes it back; Muuttuu says whether the checksum should
  // differ in between.
  struct Tapaus {
    const char* Nimi;
    std::function<void()> Muuta;
    std::function<void()> Palauta;
    bool Muuttuu;
  };
  TTulEditGrid* g = doc.Grids()[0];
  // Palauta must give the exact starting value. Signing was set to true above, so its case goes to
  // false and back, while the messages flag is still false after the reading and goes the other
  // way; paper returns to 9 as on the Papersize line. Cell 3,3 is the empty last one of four rows
  // and columns, and cell 2,0 has two contents, so index 1 exists there.
  const std::vector<Tapaus> tapaukset = {
      {"orientation", [] { GlobalPrinter->SetOrientation(vpoLandscape); },
       [] { GlobalPrinter->SetOrientation(vpoPortrait); }, true},
      {"paper", [] { GlobalPrinter->SelectPaper(11); }, [] { GlobalPrinter->SelectPaper(9); }, true},
      {"a cell's text", [g] { g->EditCell(3, 3)->Content()->SetText(QStringLiteral("x")); },
       [g] { g->EditCell(3, 3)->Content()->SetText(QString()); }, true},
      {"the name", [this] { doc.SetFileName(QStringLiteral("Todistus 2")); },
       [this] { doc.SetFileName(QStringLiteral("Todistus")); }, true},
      {"the chain", [this] { doc.KetjuTulosteet()->Add(7); }, [this] { doc.KetjuTulosteet()->Clear(); }, true},
      {"the group", [this] { doc.SetOikeusVainRyhma(300); }, [this] { doc.SetOikeusVainRyhma(0); }, true},
      {"the group's archive flag", [this] { doc.SetEiRyhmaaTulArk(true); },
       [this] { doc.SetEiRyhmaaTulArk(false); }, true},
      {"all schools", [this] { doc.SetOikeusKaikkiKoulut(true); }, [this] { doc.SetOikeusKaikkiKoulut(false); },
       true},
      {"the owner", [this] { doc.SetOmistaja(3); }, [this] { doc.SetOmistaja(-1); }, true},
      {"the types", [this] { doc.TulTypeMulti()->AddText(QStringLiteral("A")); },
       [this] { doc.SetTulosteTyypit(QByteArray()); }, true},
      {"signing", [this] { doc.SetSalliAllekirjoitus(false); }, [this] { doc.SetSalliAllekirjoitus(true); }, true},
      {"national messages", [this] { doc.SetSalliSuomiFiViesti(true); },
       [this] { doc.SetSalliSuomiFiViesti(false); }, true},
      {"the selected cells", [g] { g->SelectRegion(g->EditCell(0, 0), g->EditCell(1, 1)); },
       [g] { g->SetSelectedCell(nullptr); }, false},
      {"the current content", [g] { g->EditCell(2, 0)->SetIndex(1); }, [g] { g->EditCell(2, 0)->SetIndex(0); }, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    t.Muuta();
    EXPECT_EQ(doc.CountCrc() != alku, t.Muuttuu);
    t.Palauta();
    // The checksum must return to its first value, which shows that it depends on the state and
    // not on the number of changes. It also makes sure that the next case starts from alku.
    EXPECT_EQ(doc.CountCrc(), alku);
  }
}

// Random damage to a definition: the reader never raises and whatever it
// read writes a text that settles: read and written again it stays.
TEST_F(TulosteMaaritysTest, DamagedDefinitionsReadWithoutFailingAndSettle) {
  // The fixed seed gives the same damage on each run, so a failing round can be repeated. The
  // remainders are taken by hand because the standard distributions may give different numbers in
  // different libraries.
  std::mt19937 satunnainen(149);
  const QStringList rivit = kMaaritys.split(QStringLiteral("\r\n"));
  // Separators, digits and letters of the format itself, so that a changed character tends to move
  // a field's border, a number or an alignment and not just spoil a word.
  const QString merkit = QStringLiteral(" ,\"#-0123456789xCLRTB");
  for (int kierros = 0; kierros < 300; ++kierros) {
    QStringList m = rivit;
    const int muutoksia = 1 + static_cast<int>(satunnainen() % 6);
    for (int i = 0; i < muutoksia; ++i) {
      // A round removes at most six lines and the definition has many more, so the list is never
      // empty and the remainder is never taken by zero.
      const int r = static_cast<int>(satunnainen() % static_cast<unsigned>(m.size()));
      // One of four kinds of damage: a line removed, a line copied to another place, one character
      // replaced, or a line cut short.
      switch (satunnainen() % 4) {
        case 0: m.removeAt(r); break;
        case 1: m.insert(r, m[static_cast<int>(satunnainen() % static_cast<unsigned>(m.size()))]); break;
        case 2:
          // An empty line has no character to replace, and its length as a divisor would be zero.
          if (!m[r].isEmpty())
            m[r][static_cast<int>(satunnainen() % static_cast<unsigned>(m[r].size()))] =
                merkit[static_cast<int>(satunnainen() % static_cast<unsigned>(merkit.size()))];
          break;
        // The added 1 lets the cut fall anywhere from nothing left to the whole line: five
        // characters give lengths 0 to 5. It also keeps the divisor above zero for an empty line.
        default: m[r].truncate(static_cast<int>(satunnainen() % static_cast<unsigned>(m[r].size() + 1))); break;
      }
    }
    const QString teksti = m.join(QStringLiteral("\r\n"));
    // The whole damaged text goes into the failure message, so the round can be read by itself
    // without running the ones before it.
    SCOPED_TRACE(teksti.toStdString());
    // The printer outlives the round, and its page can end up in a text without a paper line.
    // Resetting it keeps the rounds independent.
    GlobalPrinter->SetOrientation(vpoPortrait);
    tulfile::TTulosteFile d;
    ASSERT_NO_THROW(d.LueMaaritys(teksti));
    // A definition without its paper line gets the printer's page on the
    // next read: the text settles on the second writing.
    tulfile::TTulosteFile d2;
    ASSERT_NO_THROW(d2.LueMaaritys(d.MaaritysTeksti()));
    const QString toisen = d2.MaaritysTeksti();
    tulfile::TTulosteFile d3;
    ASSERT_NO_THROW(d3.LueMaaritys(toisen));
    ASSERT_TRUE(SamaTeksti(d3.MaaritysTeksti(), toisen));
  }
}

// A font's name is written in quotes with no way to write a quote inside
// them: a damaged line's name is read without its quotes, and what it reads
// is written back as the same name every time.
TEST_F(TulosteMaaritysTest, AFontNameReadFromADamagedLineHoldsNoQuote) {
  // The damaged or whole font line that is read, and the line that must stand in the text written
  // from it. The last pair is undamaged and comes back as it was.
  const struct {
    const char* rivi;
    const char* kirjoitettu;
  } cases[] = {
      {" Font \"\"Aria,\",10,,clWindowText", " Font \"Ari\",10,,clWindowText"},
      {" Font \"a\"b\",12,B,clRed", " Font \"ab,12,B,clRe\",10,,clWindowText"},
      {" Font \"Arial\",12,B,clRed", " Font \"Arial\",12,B,clRed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rivi);
    GlobalPrinter->SetOrientation(vpoPortrait);
    // The font line stands between the header and its rows, so it is the font of that grid. The
    // one cell has a text so that there is content to write with it.
    const QString teksti = QStringLiteral("Papersize 794,1123,Portrait,9\r\nHeader 0,0,794,80\r\n") +
                           QString::fromLatin1(c.rivi) +
                           QStringLiteral("\r\n RowHeights 50\r\n CellWidths 300\r\n  Cell 0,0\r\n    Text \"x\"\r\n");
    tulfile::TTulosteFile d;
    d.LueMaaritys(teksti);
    const QString kerran = d.MaaritysTeksti();
    // The list is searched for the whole line, so the leading space and the fields after the name
    // must match as well and not just the name.
    EXPECT_TRUE(kerran.split(QStringLiteral("\r\n")).contains(QString::fromLatin1(c.kirjoitettu))) << kerran.toStdString();
    tulfile::TTulosteFile d2;
    d2.LueMaaritys(kerran);
    // One writing is enough to settle the text here, unlike for the random damage, because the
    // paper line is always there.
    EXPECT_TRUE(SamaTeksti(d2.MaaritysTeksti(), kerran));
  }
}

}  // namespace
