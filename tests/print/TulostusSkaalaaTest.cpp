#include <gtest/gtest.h>

#include <vector>

#include "PrintTestSupport.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPaaGrid.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTaulu.h"
#include "print/TulostusText.h"
#include "support/TestSupport.h"

using printtest::FixedPrinter;

namespace {

// The fixed device at 10 points: a character is 1 mm wide, a line 2 mm high.
struct Fitting {
  FixedPrinter P;
  TTulostusTaulu T;
  TTulostusSkaalaaja S;
  Fitting() {
    T.SetVPrinter(&P);
    T.SetMainGrid(T.CreateGrid({tgAll}));
    S.SetTulostusTaulu(&T);
  }
  TTulostusGrid* G() { return T.MainGrid(); }
};

// Records every font size the device is given.
class SizeLogPrinter : public FixedPrinter {
 public:
  void SetVirtualFont(const TVirtualFont* value) override {
    Sizes.push_back(value->Size());
    FixedPrinter::SetVirtualFont(value);
  }
  std::vector<int> Sizes;
};

}  // namespace

TEST(TulostusSkaalaaTest, SeuraavaSanaSplitsAtBreakCharacters) {
  FixedPrinter p;
  struct Case {
    const char* text;
    int max;
    const char* word;
    const char* rest;
    bool newLine;
  };
  const Case cases[] = {
      {"abc def", 1000, "abc", " def", false},
      {" def", 1000, " def", "", false},
      {" def", 30, "def", "", true},            // the leading blank goes with the new line
      {"1990-1995", 1000, "1990-", "1995", false},
      {"a,b/c\\d", 1000, "a,", "b/c\\d", false},
      {"b/c", 1000, "b/", "c", false},
      {"\r\nword more", 1000, "word", " more", true},
      {"abcdefgh", 30, "abcdefgh", "", true},   // too wide alone: a line of its own
      {"abc   ", 30, "abc", "   ", false},
      {" ", 0, "", "", false},                  // a lone blank dropped to fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QString text = QString::fromLatin1(c.text);
    QString word;
    EXPECT_EQ(SeuraavaSana(text, word, c.max, &p), c.newLine);
    EXPECT_EQ(word, QString::fromLatin1(c.word));
    EXPECT_EQ(text, QString::fromLatin1(c.rest));
  }
}

TEST(TulostusSkaalaaTest, WrappingGivesLinesAndHeight) {
  Fitting f;
  f.G()->SetColWidths({900});
  TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
  c->SetText(QStringLiteral("aaa bbb ccc"));
  int riveja = 0;
  QString txt = c->Text();
  EXPECT_EQ(f.S.SkaalaaSolu(c, 700, riveja, txt), 400);
  EXPECT_EQ(riveja, 2);
  EXPECT_EQ(txt, QStringLiteral("aaa bbb\r\nccc\r\n"));

  // The cell's own width less the grid's margins, with its line spacing.
  f.G()->SetLineSpacing(150);
  EXPECT_EQ(f.S.SkaalaaSolu(c, riveja), 500);  // 20 px + 30 px
  EXPECT_EQ(riveja, 2);

  // Own line breaks start new lines; a limit of 0 means no limit.
  txt = QStringLiteral("yksi\r\nkaksi kolme");
  EXPECT_EQ(f.S.SkaalaaSolu(c, 0, riveja, txt), 400);
  EXPECT_EQ(txt, QStringLiteral("yksi\r\nkaksi kolme\r\n"));
}

TEST(TulostusSkaalaaTest, WordsBreakAtBlanksHyphensAndLineBreaks) {
  // 7 mm: seven characters at 10 points.
  struct Case {
    const char* text;
    int width;
    const char* lines;
    int riveja;
  };
  QString pitka;
  for (int i = 0; i < 30; ++i) pitka += i == 0 ? QStringLiteral("ab") : QStringLiteral(" ab");
  const QString pitkaRivit = QStringLiteral("ab ab\r\n").repeated(15);
  const Case cases[] = {
      {"", 700, "\r\n", 1},
      {"abcdefghij klm", 700, "abcdefghij\r\nklm\r\n", 2},  // a word wider than the cell stands alone
      {"klm abcdefghij", 700, "klm\r\nabcdefghij\r\n", 2},
      {"abc-defgh-ij", 700, "abc-\r\ndefgh-\r\nij\r\n", 3},  // the hyphen stays with its word
      {"a,b/c\\d", 700, "a,b/c\\d\r\n", 1},
      {"ab   cd", 700, "ab   cd\r\n", 1},                  // blanks are words of their own
      {"ab   cd", 600, "ab  \r\ncd\r\n", 2},             // the line keeps its blanks
      {"abcdef   g", 700, "abcdef \r\ng\r\n", 2},        // a blank past the edge is dropped
      {"ab\r\ncd", 700, "ab\r\ncd\r\n", 2},
      {"ab\r\n\r\ncd", 700, "ab\r\n\r\ncd\r\n", 3},   // an empty line stays
      {"\r\nab", 700, "ab\r\n", 1},                     // a leading break starts no empty line
      {"ab\ncd", 700, "ab\ncd\r\n", 1},                 // a lone line feed breaks nothing
      {"ab\r\n", 700, "ab\r\n\r\n", 2},                // a break at the end leaves an empty line
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.text << " at " << k.width);
    Fitting f;
    f.G()->SetColWidths({900});
    TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
    int riveja = 0;
    QString txt = QString::fromLatin1(k.text);
    EXPECT_EQ(f.S.SkaalaaSolu(c, k.width, riveja, txt), 200 * k.riveja);
    EXPECT_EQ(txt, QString::fromLatin1(k.lines));
    EXPECT_EQ(riveja, k.riveja);
  }
  // A long text walks word by word to the end.
  Fitting f;
  f.G()->SetColWidths({900});
  TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
  int riveja = 0;
  QString txt = pitka;
  f.S.SkaalaaSolu(c, 700, riveja, txt);
  EXPECT_EQ(txt, pitkaRivit);
  EXPECT_EQ(riveja, 15);
}

TEST(TulostusSkaalaaTest, RowsOfRepeatedTextsGrowAsEachCellAlone) {
  // Equal texts in other widths and fonts, rows already high enough, and
  // rows of the same text as an earlier row: every row gets the height its
  // own cells give when wrapped one by one.
  const char* tekstit[] = {"aaa bbb ccc", "aaa bbb ccc", "abcdefghijkl", "aaa bbb ccc ddd", "", "a b c d e f g"};
  Fitting f;
  f.G()->SetColWidths({900, 500, 1300});
  f.G()->SetRowCount(12);
  for (int r = 0; r < 12; ++r)
    for (int col = 0; col < 3; ++col) {
      TTulostusCell* c = f.G()->CreateCell(r, col, 0);
      c->SetText(QString::fromLatin1(tekstit[(r + col) % 6]));
      if (r % 4 == 1) c->Font()->SetSize(6);
      if (r % 4 == 2) c->SetBold(true);
    }
  f.G()->RowItem(3)->SetHeight(1500);  // high enough for any of its cells
  f.G()->RowItem(5)->SetHeight(400);   // a line short of its middle cell's three
  // The last cell repeats row 0's last one; the cell before it has a font
  // of its own.
  f.G()->FindCell(11, 2, 0)->SetText(QString::fromLatin1(tekstit[2]));
  f.G()->FindCell(11, 1, 0)->Font()->SetSize(8);
  f.G()->RowItem(7)->SetAutoHeightIncByRivi(true);
  f.G()->RowItem(8)->SetHeight(350);
  f.G()->RowItem(8)->SetAutoHeightIncByRivi(true);
  std::vector<int> odotettu;
  for (int r = 0; r < 12; ++r) {
    int korkeus = f.G()->RowItem(r)->Height();
    int yksiRivi = 0;
    for (int col = 0; col < 3; ++col) {
      TTulostusCell* c = f.G()->FindCell(r, col, 0);
      int riveja = 0;
      const int needed = f.S.SkaalaaSolu(c, riveja) + 2 * f.G()->VertMargin();
      if (korkeus >= needed) continue;
      if (f.G()->RowItem(r)->AutoHeightIncByRivi() && riveja >= 2) {
        yksiRivi = f.P.ConvertPrtPix2mm(f.P.TextHeight() * f.G()->LineSpacing() / 100);
        korkeus = needed + (korkeus > yksiRivi ? korkeus % yksiRivi : 0);
      } else {
        korkeus = needed;
      }
    }
    odotettu.push_back(korkeus);
  }
  f.S.SkaalaaGridKorkeus(f.G());
  for (int r = 0; r < 12; ++r) EXPECT_EQ(f.G()->RowItem(r)->Height(), odotettu[r]) << "row " << r;
  EXPECT_EQ(f.G()->RowItem(3)->Height(), 1500);
  EXPECT_EQ(f.G()->RowItem(8)->YksiRiviHeight(), 200);
  // The device is left with the last cell's font, as when each was wrapped.
  EXPECT_TRUE(f.P.VirtualFont()->IsIdentical(f.G()->FindCell(11, 2, 0)->Font()));
}

TEST(TulostusSkaalaaTest, ColumnsMeasureEachLineOfTheirText) {
  // Lines part at CR LF only; empty lines measure nothing.
  const char* tekstit[] = {"abcdef", "ab\r\nabcd", "abcd\r\nab", "abc\rdefg", "ab\r\r\nabcd", "abc\r\n",
                           "\r\n\r\nabcde", "ab\nc", "\r\n"};
  for (const char* t : tekstit) {
    SCOPED_TRACE(t);
    Fitting f;
    f.G()->SetColCount(1);
    TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
    c->SetText(QString::fromLatin1(t));
    f.S.SkaalaaGridLeveys(f.G());
    f.P.SetVirtualFont(c->Font());
    EXPECT_EQ(f.G()->Column(0)->Width(), f.P.MultiLineTextWidthmm(c->Text()) + 2 * f.G()->HorizMargin());
  }
}

TEST(TulostusSkaalaaTest, ClipboardTargetNeverStartsASecondLine) {
  Fitting f;
  f.T.SetTulostusKohde(Leikekirja);
  f.S.SetTulostusTaulu(&f.T);
  f.G()->SetColWidths({900});
  TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
  int riveja = 0;
  QString txt = QStringLiteral("aaa bbb ccc\r\nddd");
  f.S.SkaalaaSolu(c, 500, riveja, txt);
  EXPECT_EQ(riveja, 1);
  EXPECT_EQ(txt.count(QStringLiteral("\r\n")), 1);
}

TEST(TulostusSkaalaaTest, RowsGrowToTheirWrappedText) {
  struct Case {
    int start;
    bool incByRivi;
    int want;
    int yksiRivi;
  };
  const Case cases[] = {
      {0, false, 500, 0},    // 2 lines (400) + 2 x 50
      {600, false, 600, 0},  // rows only grow
      {0, true, 500, 200},
      {450, true, 550, 200},  // keeps what lies beyond whole lines
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.start);
    Fitting f;
    f.G()->SetColWidths({900});
    TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
    c->SetText(QStringLiteral("aaa bbb ccc"));
    f.G()->RowItem(0)->SetHeight(k.start);
    f.G()->RowItem(0)->SetAutoHeightIncByRivi(k.incByRivi);
    f.S.SkaalaaGridKorkeus(f.G());
    EXPECT_EQ(f.G()->RowItem(0)->Height(), k.want);
    EXPECT_EQ(f.G()->RowItem(0)->YksiRiviHeight(), k.yksiRivi);
    EXPECT_FALSE(f.G()->OnTextHeight());  // the measuring events are cleared again
  }
}

TEST(TulostusSkaalaaTest, VerticalCellCountsItsOwnLines) {
  Fitting f;
  f.G()->SetColWidths({900});
  // A horizontal cell of two lines is measured first.
  f.G()->CreateCell(0, 0, 0)->SetText(QStringLiteral("aaa bbb ccc"));
  TTulostusCell* v = f.G()->CreateCell(1, 0, 0);
  v->SetText(QStringLiteral("abcdef"));
  v->SetVertical(true);
  f.G()->RowItem(1)->SetHeight(450);
  f.G()->RowItem(1)->SetAutoHeightIncByRivi(true);
  f.S.SkaalaaGridKorkeus(f.G());
  // One line: grown to the text's length plus margins, no line rounding.
  EXPECT_EQ(f.G()->RowItem(1)->Height(), 800);
  EXPECT_EQ(f.G()->RowItem(1)->YksiRiviHeight(), 0);

  v->SetText(QStringLiteral("abcdefg\r\nhi"));
  f.G()->RowItem(1)->SetHeight(450);
  f.S.SkaalaaGridKorkeus(f.G());
  EXPECT_EQ(f.G()->RowItem(1)->Height(), 900 + 50);
  EXPECT_EQ(f.G()->RowItem(1)->YksiRiviHeight(), 200);
}

TEST(TulostusSkaalaaTest, ColumnsWidenToTheirTexts) {
  Fitting f;
  f.G()->SetColCount(4);
  f.G()->Column(3)->SetIdenticalColumn(f.G()->Column(1));
  f.G()->CreateCell(0, 0, 0)->SetText(QStringLiteral("abcdef"));
  f.G()->CreateCell(0, 1, 0)->SetText(QStringLiteral("ab\r\nabcd"));
  TTulostusCell* span = f.G()->CreateCell(1, 0, 0);
  span->SetText(QStringLiteral("a very long spanning text"));
  span->SetColspan(2);  // spanning cells do not size columns
  f.G()->Column(2)->SetAutoWidth(false);
  f.G()->CreateCell(0, 2, 0)->SetText(QStringLiteral("abcdefghij"));
  f.S.SkaalaaGridLeveys(f.G());
  EXPECT_EQ(f.G()->Column(0)->Width(), 800);
  EXPECT_EQ(f.G()->Column(1)->Width(), 600);
  EXPECT_EQ(f.G()->Column(2)->Width(), 0);
  EXPECT_EQ(f.G()->Column(3)->Width(), 600);  // follows its identical column

  f.G()->SetLastColToGridWidth(true);
  f.S.SkaalaaGridLeveys(f.G());
  EXPECT_EQ(f.G()->Column(3)->Width(), 20000 - (800 + 600 + 0));
  f.G()->SetWidth(1000);
  f.S.SkaalaaGridLeveys(f.G());
  EXPECT_EQ(f.G()->Width(), 1400);  // the other columns alone are wider
}

// The whole width pass measures a filling last column once more after all
// grids: against the width the grid's own pass had, so a grid widened to its
// other columns keeps its last column, and one whose tied column a later grid
// widened gives the last column what is left.
TEST(TulostusSkaalaaTest, LastColumnKeepsItsWidthAfterTheWholeWidthPass) {
  struct Case {
    const char* name;
    int width;       // the grid's own Width (0: the page)
    bool tied;       // a later grid's wider text widens the first column
    int firstWidth;  // expected widths of the two columns and of the grid
    int lastWidth;
    int gridWidth;
  };
  const Case cases[] = {
      {"over-wide fixed width", 700, false, 800, 500, 800},
      {"over-wide, widened later", 700, true, 2000, 500, 2000},
      {"page width, widened later", 0, true, 2000, 20000 - 2000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fitting f;  // page 200 mm
    TTulostusGrid* g = f.G();
    g->SetColWidths({0, 500});
    g->Column(1)->SetAutoWidth(false);
    g->SetLastColToGridWidth(true);
    g->SetWidth(c.width);
    g->CreateCell(0, 0, 0)->SetText(QStringLiteral("abcdef"));
    TTulostusGrid* later = f.T.CreateGrid({tgAll});
    later->SetColCount(1);
    if (c.tied) later->Column(0)->SetIdenticalColumn(g->Column(0));
    later->CreateCell(0, 0, 0)->SetText(QStringLiteral("abcdefghij"));
    f.S.SkaalaaLeveys();
    EXPECT_EQ(g->Column(0)->Width(), c.firstWidth);
    EXPECT_EQ(g->Column(1)->Width(), c.lastWidth);
    EXPECT_EQ(g->Width(), c.gridWidth);
  }
}

TEST(TulostusSkaalaaTest, FontsShrinkUntilTheGridFitsThePage) {
  Fitting f;  // page 200 mm
  f.T.SetFitWidth(true);
  f.G()->SetColCount(3);
  for (int c = 0; c < 3; ++c) f.G()->CreateCell(0, c, 0)->SetText(QString(80, QLatin1Char('x')));
  f.S.SkaalaaLeveys();
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(f.G()->FindCell(0, c, 0)->Font()->Size(), 8);
    EXPECT_EQ(f.G()->Column(c)->Width(), 6600);
  }
  EXPECT_TRUE(f.T.FitWidth());

  // Nothing left to lower: the shrinking stops.
  Fitting g;
  g.T.SetFitWidth(true);
  g.G()->SetColWidths({30000, 0});
  g.G()->Column(0)->SetAutoWidth(false);
  TTulostusCell* wide = g.G()->CreateCell(0, 0, 0);
  wide->SetColspan(2);
  wide->SetText(QStringLiteral("abc"));
  g.S.SkaalaaLeveys();
  EXPECT_FALSE(g.T.FitWidth());
  EXPECT_EQ(wide->Font()->Size(), 10);
}

TEST(TulostusSkaalaaTest, CellFontShrinksByRatioThenRefines) {
  Fitting f;
  auto* log = new SizeLogPrinter();
  std::unique_ptr<SizeLogPrinter> owner(log);
  f.S.SetVPrinter(log);
  f.G()->SetColWidths({800});  // 6 mm for the text
  TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
  f.G()->RowItem(0)->SetHeight(1000);
  c->SetText(QStringLiteral("abcdefghij"));  // 10 mm at 10 points
  f.S.SkaalaaSoluFont(c, false, 0);
  EXPECT_EQ(c->Font()->Size(), 6);
  EXPECT_EQ(log->Sizes, (std::vector<int>{10, 6, 7, 6}));

  // A box of 1 mm or less gives size 1 at once.
  f.G()->Column(0)->SetWidth(300);
  c->Font()->SetSize(10);
  f.S.SkaalaaSoluFont(c, false, 0);
  EXPECT_EQ(c->Font()->Size(), 1);

  // Multi-line: wraps first, shrinks when the lines do not fit the height.
  f.G()->Column(0)->SetWidth(1200);
  f.G()->RowItem(0)->SetHeight(600);  // 5 mm high
  c->SetText(QStringLiteral("aaa bbb ccc ddd eee"));
  c->Font()->SetSize(10);
  f.S.SkaalaaSoluFont(c, true, 0);
  int riveja = 0;
  EXPECT_LT(c->Font()->Size(), 10);
  EXPECT_LE(f.S.SkaalaaSolu(c, riveja), 500);
}

TEST(TulostusSkaalaaTest, MinimumFontSizeCutsTheText) {
  Fitting f;
  f.G()->SetColWidths({800});
  TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
  f.G()->RowItem(0)->SetHeight(1000);
  c->SetText(QStringLiteral("abcdefghijklmnopqrst"));
  f.S.SkaalaaSoluFont(c, 8, false);
  EXPECT_EQ(c->Font()->Size(), 8);
  EXPECT_EQ(c->Text(), QStringLiteral("abcd..."));  // 7 x 0.8 mm fits 6 mm

  f.G()->Column(0)->SetWidth(220);
  c->SetText(QStringLiteral("abc"));
  f.S.SkaalaaSoluText(c);
  EXPECT_EQ(c->Text(), QString());  // even "..." does not fit 0.2 mm
}

TEST(TulostusSkaalaaTest, Courier10SnapsToTheCharacterCell) {
  Fitting f;
  f.G()->SetColCount(2);
  TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
  c->SetText(QStringLiteral("abcdefg"));
  c->SetBold(true);
  c->Font()->SetSize(14);
  f.G()->Column(1)->SetAutoWidth(false);
  f.G()->Column(1)->SetWidth(850);
  f.S.SkaalaaCourier10();
  EXPECT_EQ(f.T.Courier10MrkLev(), 100);
  EXPECT_EQ(f.T.Courier10MrkKork(), 200);
  EXPECT_FALSE(c->Bold());
  EXPECT_EQ(c->Font()->Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(c->Font()->Size(), 10);
  EXPECT_EQ(f.G()->HorizMargin(), 0);
  EXPECT_EQ(f.G()->Column(0)->Width(), 700);
  EXPECT_EQ(f.G()->Column(1)->Width(), 900);
  EXPECT_EQ(f.G()->RowItem(0)->Height(), 200);
  EXPECT_FALSE(f.S.ColSpanTarkistus());
}

// A main grid's wider text widens the header column it is tied to; both
// end on whole characters, so the text columns stay under each other.
TEST(TulostusSkaalaaTest, Courier10RoundsColumnsWidenedThroughAHeaderTie) {
  FixedPrinter p;  // a character 1 mm wide
  TTulostusTaulu t;
  t.SetVPrinter(&p);
  TTulostusGrid* header = t.CreateGrid({tgAll});
  t.SetHeaderGrid(header);
  header->SetColWidths({250, 500});
  header->CreateCell(0, 0, 0)->SetText(QStringLiteral("ab"));
  header->CreateCell(0, 1, 0)->SetText(QStringLiteral("Otsikko"));
  TTulostusGrid* main = PaaGridOtsikonAlle(t);
  main->SetColWidths({150, 500});
  main->CreateCell(0, 0, 0)->SetText(QStringLiteral("abcdefg"));
  main->CreateCell(0, 1, 0)->SetText(QStringLiteral("arvo"));
  TTulostusSkaalaaja s;
  s.SetTulostusTaulu(&t);
  s.SkaalaaCourier10();
  s.LaskeGridKoot();
  for (TTulostusGrid* g : {header, main})
    for (int c = 0; c < g->ColCount(); ++c) EXPECT_EQ(g->Column(c)->Width() % 100, 0) << c;
  EXPECT_EQ(header->Column(0)->Width(), 800);
  EXPECT_EQ(main->Column(0)->Width(), 800);
  TTextTulostaja w;
  w.SetTaulu(&t);
  w.Print();
  QStringList lines;
  for (int i = 0; i < w.TextBuffer()->Count(); ++i) lines << w.TextBuffer()->Get(i);
  const QStringList expected = {
      QStringLiteral("ab      Otsikko"),
      QString(),
      QStringLiteral("abcdefg arvo"),
  };
  EXPECT_EQ(expected, lines);
}

TEST(TulostusSkaalaaTest, GridSizesAndPaperFit) {
  Fitting f;
  f.G()->SetLeft(500);
  f.G()->SetColWidths({1000, 2000});
  f.G()->SetRowCount(2);
  f.G()->RowItem(0)->SetHeight(100);
  f.G()->RowItem(1)->SetHeight(200);
  f.G()->SetAutoHeight(true);
  f.S.LaskeGridKoot();
  EXPECT_EQ(f.G()->Column(0)->Left(), 500);
  EXPECT_EQ(f.G()->Column(1)->Left(), 1500);
  EXPECT_EQ(f.G()->Width(), 3000);
  EXPECT_EQ(f.G()->Height(), 300);
  f.G()->SetHeight(5000);
  f.G()->SetWidth(2000);
  f.S.LaskeGridKoot();
  EXPECT_EQ(f.G()->Height(), 5000);  // never lowered
  EXPECT_EQ(f.G()->Width(), 2000);   // an explicit width stays

  struct Case {
    int col1;
    int width;
    int want;
  };
  for (const Case& k : {Case{8000, 10000, 6500}, Case{5500, 10000, 5500}, Case{5000, 8000, 4500},
                        Case{4400, 7500, 4400}, Case{4400, -1, 4400}}) {
    Fitting g;
    g.G()->SetLeft(500);
    g.G()->SetColWidths({3000, k.col1});
    g.G()->SetWidth(k.width);
    g.S.SovitaPaperille(g.G(), 1);
    EXPECT_EQ(g.G()->Column(1)->Width(), k.want);  // never to 40 mm or less
  }
}

TEST(TulostusSkaalaaTest, ListLinesUpWithItsHeaderRow) {
  // No GlobalPrinter: the page is the fixed device's 200 mm. Tests of the
  // reports leave one set in the same process.
  TRealPrinter* const edellinen = GlobalPrinter;
  GlobalPrinter = nullptr;
  struct Palauta {
    TRealPrinter* P;
    ~Palauta() { GlobalPrinter = P; }
  } palauta{edellinen};
  Fitting f;
  TTulostusGrid* h = f.T.CreateGrid({tgAll});
  f.T.SetHeaderGrid(h);
  h->SetColCount(2);
  f.G()->SetColCount(2);
  h->CreateCell(0, 0, 0)->SetText(QStringLiteral("Nimi"));
  h->CreateCell(0, 1, 0)->SetText(QStringLiteral("Pitkä otsikko"));
  f.T.AddSolu(0, 0, QStringLiteral("Aaltonen Matti"));
  f.T.AddSolu(0, 1, QStringLiteral("7A"));
  f.S.SkaalaaLuettelo(0);
  EXPECT_EQ(f.G()->Column(0)->Width(), 1600);
  EXPECT_EQ(h->Column(0)->Width(), 1600);
  EXPECT_EQ(f.G()->Column(1)->Width(), 1000);  // widest header word + margins
  EXPECT_EQ(h->Column(1)->Width(), 1000);
  ASSERT_EQ(h->ColCount(), 3);  // the header takes up the rest of the page
  EXPECT_EQ(h->Column(2)->Width(), 20000 - 2600);
  EXPECT_EQ(f.G()->RowItem(0)->Height(), 300);
}

TEST(TulostusSkaalaaTest, OneStepTellsWhetherTheSearchKeepsTheSize) {
  // The fixed device at 254 dpi: a character is size / 10 mm wide.
  struct Case {
    const char* text;
    int width, height, size;
    bool multi;
  };
  const Case cases[] = {
      {"", 300, 300, 10, false},                   // no text: nothing changes
      {"abc", 100, 2000, 10, false},               // a box of 1 mm: size 1
      {"abc", 100, 2000, 1, false},
      {"abcdefghij", 2000, 2000, 1, false},        // size 1 is never searched
      {"abcdef", 800, 1000, 10, false},            // 6 mm in 6 mm
      {"abcdefg", 800, 1000, 10, false},           // one character too wide
      {"abc\r\ndef\r\nghi", 800, 500, 10, false},  // lines too high
      {"abc\r\ndef\r\nghi", 800, 900, 10, false},
      {"aaa bbb ccc", 800, 900, 10, true},         // wraps to two lines
      {"aaa bbb ccc ddd eee", 800, 500, 10, true},
      {"aaaaaaaa", 800, 900, 10, true},            // one word wider than the box
      {"aaa bbb", 800, 900, 8, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.text << " " << k.width << "x" << k.height << " size " << k.size
                                    << " multi " << k.multi);
    Fitting f;
    f.G()->SetColWidths({k.width + 200});  // the grid's margins are 1 mm
    f.G()->SetHorizMargin(100);
    TTulostusCell* c = f.G()->CreateCell(0, 0, 0);
    f.G()->RowItem(0)->SetHeight(k.height);
    c->SetText(QString::fromLatin1(k.text));
    c->Font()->SetSize(k.size);
    const bool mahtuu = f.S.SoluFonttiMahtuu(c, k.multi);
    EXPECT_EQ(c->Font()->Size(), k.size) << "asking changes nothing";
    f.S.SkaalaaSoluFont(c, k.multi, 0);
    EXPECT_EQ(mahtuu, c->Font()->Size() == k.size);
  }
}

TEST(TulostusSkaalaaTest, KeptWrapsGiveTheWordLoopsLines) {
  // Wrapped lines kept by line, font and width give what wrapping word by
  // word gives: also for texts whose lines do not wrap on their own, the
  // same line in another size, style or width, and on another device.
  class WidePrinter : public FixedPrinter {
   public:
    int TextWidth(const QString& s) override { return 2 * FixedPrinter::TextWidth(s) + 1; }
  };
  FixedPrinter kapea;
  WidePrinter levea;
  const char* tekstit[] = {"aaa bbb ccc",
                           "aaa bbb ccc\r\nddd eee",
                           "yksi\r\naaa bbb ccc",
                           "aaa\r\n bbb ccc",       // a line beginning with a blank
                           "aaa\r\n-bbb ccc",       // or with a break character
                           "aaa\r\n\r\nbbb",        // an empty line
                           "aaa bbb\r\n",           // a break at the end
                           "aaaaaaaaaaaa bb/cc,dd",
                           "a  b\r\nc   d"};
  const int leveydet[] = {0, 300, 700, 1500};
  for (TVirtualPrinter* laite : {static_cast<TVirtualPrinter*>(&kapea), static_cast<TVirtualPrinter*>(&levea)})
    for (int koko : {10, 6})
      for (bool lihava : {false, true}) {
        Fitting muisti;
        Fitting sanoittain;
        muisti.S.SetMuistaRivitykset(true);
        muisti.S.SetVPrinter(laite);
        sanoittain.S.SetVPrinter(laite);
        for (Fitting* f : {&muisti, &sanoittain}) {
          f->G()->SetColWidths({3000});
          f->G()->CreateCell(0, 0, 0);
        }
        TTulostusCell* a = muisti.G()->FindCell(0, 0, 0);
        TTulostusCell* b = sanoittain.G()->FindCell(0, 0, 0);
        for (TTulostusCell* c : {a, b}) {
          c->Font()->SetSize(koko);
          c->SetBold(lihava);
        }
        // Twice: the second round comes from the kept lines.
        for (int kierros = 0; kierros < 2; ++kierros)
          for (const char* t : tekstit)
            for (int leveys : leveydet) {
              SCOPED_TRACE(testing::Message() << t << " width " << leveys << " size " << koko << " bold " << lihava);
              int riveja1 = 0;
              int riveja2 = 0;
              QString txt1 = QString::fromLatin1(t);
              QString txt2 = txt1;
              EXPECT_EQ(muisti.S.SkaalaaSolu(a, leveys, riveja1, txt1), sanoittain.S.SkaalaaSolu(b, leveys, riveja2, txt2));
              EXPECT_EQ(riveja1, riveja2);
              EXPECT_EQ(txt1, txt2);
            }
        // The font search over the same cells ends at the same sizes.
        for (const char* t : tekstit) {
          SCOPED_TRACE(t);
          for (TTulostusCell* c : {a, b}) {
            c->SetText(QString::fromLatin1(t));
            c->Font()->SetSize(koko);
            c->Grid()->RowItem(0)->SetHeight(900);
            c->Grid()->Column(0)->SetWidth(900);
          }
          muisti.S.SkaalaaSoluFont(a, true, 0);
          sanoittain.S.SkaalaaSoluFont(b, true, 0);
          EXPECT_EQ(a->Font()->Size(), b->Font()->Size());
        }
      }
}
