// Sorting with its tie-breaks, the header click, the wildcard search and
// the sum row's counters, and the column base's texts and layout rules.
#include <gtest/gtest.h>

#include "RyhCtrlTestSupport.h"
#include "controls/kysyrivi.h"
#include "platform/ComCtrls.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"

namespace ryhctrltest {
namespace {

// The first column, remembering the sum-row texts it is asked to draw.
struct TSummaVakooja : TNimiSarake {
  // The sum row asks for the font size of a text before drawing it, which makes this a place to
  // see the text without reading pixels. The base class's answer is passed on, so the painting is
  // not changed.
  int FontSize(const QString& Text, int& Margin) override {
    Piirretyt << Text;
    return TNimiSarake::FontSize(Text, Margin);
  }
  QStringList Piirretyt;
};

class RyhCtrlLajitteluTest : public RyhCtrlFixture {
 protected:
  // The fixture's list owns the row and the grid gets a plain pointer to it. Rows are numbered
  // from 0 in the order they are added, and the expected orders below use those numbers.
  void Lisaa(uint32_t Idx, const char* Nimi, int Luku) {
    rivit.push_back(std::make_unique<TRivi>(Idx, QString::fromUtf8(Nimi), Luku));
    grid->AddOlio(rivit.back().get());
  }
};

TEST_F(RyhCtrlLajitteluTest, TiesGoToTheNameAndThenTheObjectIndexAndDescendingIsTheMirror) {
  auto* nimi = Nimi();
  auto* luku = grid->AddSarake(new TLukuSarake, QStringLiteral("Luku"), 60);
  grid->SetNimiSarake(nimi);
  Lisaa(5, "Berg", 1);     // 0
  Lisaa(7, "Aalto", 1);    // 1
  Lisaa(3, "Aalto", 1);    // 2
  Lisaa(1, "Öhman", 0);    // 3
  Lisaa(2, "Ärölä", 1);    // 4
  Lisaa(9, "Zetterberg", 1);  // 5
  grid->SetSortSarake(luku);
  grid->Sort();
  // Öhman comes first with 0, and the rest tie at 1. Names then decide: the two Aaltos are split
  // by index 3 before 7, Berg and Zetterberg follow, and Ärölä is last because Ä sorts after Z in
  // Finnish.
  const std::vector<int> nouseva{3, 2, 1, 0, 5, 4};
  EXPECT_EQ(Jarjestys(), nouseva);
  for (int kerta = 0; kerta < 2; ++kerta) {
    grid->SetSortReverse(true);
    grid->Sort();
    // Descending must reverse the tie-breaks too. Reversing the sort column alone would leave the
    // tied rows in ascending order.
    EXPECT_EQ(Jarjestys(), std::vector<int>(nouseva.rbegin(), nouseva.rend()));
    grid->SetSortReverse(false);
    grid->Sort();
    EXPECT_EQ(Jarjestys(), nouseva) << "the same order on every sort";
  }
}

// A column that throws while its keys are read: the sort leaves no nodes
// of its own behind, and the next sort works.
TEST_F(RyhCtrlLajitteluTest, AColumnThatThrowsWhileSortingLeavesNoSortNodesBehind) {
  struct THeittava : TLukuSarake {
    int GetIntSisalto(TObject* O) override {
      // One row in the middle throws, so the sort has already read a key and still has rows left
      // when it is interrupted.
      if (FHeita && R(O) && R(O)->FLuku == 1) throw Exception(QStringLiteral("rikki"));
      return TLukuSarake::GetIntSisalto(O);
    }
    bool FHeita = true;
  };
  auto* nimi = Nimi();
  grid->SetNimiSarake(nimi);
  auto* luku = new THeittava;
  grid->AddSarake(luku, QStringLiteral("Luku"), 60);
  Lisaa(1, "A", 2);
  Lisaa(2, "B", 1);
  Lisaa(3, "C", 0);
  grid->SetSortSarake(luku);
  EXPECT_THROW(grid->Sort(), Exception);
  // The nodes built before the exception have to be gone, or the next sort would handle those rows
  // twice.
  EXPECT_EQ(grid->Sortattavat()->Count(), 0);
  luku->FHeita = false;
  grid->Sort();
  EXPECT_EQ(Jarjestys(), (std::vector<int>{2, 1, 0}));
}

// A row with a student's class and a group's class.
struct TLkRivi : TRivi {
  // Carries the two class texts separately, so that a row can have a student's class, a group's
  // class or neither.
  TLkRivi(uint32_t Idx, const char* Nimi, const char* Opp, const char* Ryhma)
      : TRivi(Idx, QString::fromUtf8(Nimi)), FOpp(QString::fromUtf8(Opp)), FRyhma(QString::fromUtf8(Ryhma)) {}
  QString FOpp, FRyhma;
};
struct TOppLk : TInfoSarake {
  // Tells the sort which class this column shows. The tie-break finds its columns by this answer
  // and not by caption or position.
  TLuokkaSarake LuokkaSarake() const override { return lsOpiskelijan; }
  QString GetInfo(TObject* O) override { return static_cast<TLkRivi*>(O)->FOpp; }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TRyhmaLk : TInfoSarake {
  TLuokkaSarake LuokkaSarake() const override { return lsMuu; }
  QString GetInfo(TObject* O) override { return static_cast<TLkRivi*>(O)->FRyhma; }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};

// Ties on the sort column go to the student's class, then the name, then
// the group's class, then the object index, wherever the class columns
// stand; descending mirrors it.
TEST_F(RyhCtrlLajitteluTest, TiesGoToTheStudentsClassTheNameAndThenTheGroupsClass) {
  auto* luku = grid->AddSarake(new TLukuSarake, QStringLiteral("Luku"), 60);
  // The group's class stands before the name and the student's class is added last, so the order
  // of the tie-breaks cannot come from the order of the columns.
  auto* ryhma = grid->AddSarake(new TRyhmaLk, QStringLiteral("Ryhmän lk"), 60);
  grid->SetNimiSarake(Nimi());
  grid->AddSarake(new TOppLk, QStringLiteral("Lk"), 60);
  auto lisaa = [this](uint32_t Idx, const char* Nimi, const char* Opp, const char* Ryhma) {
    rivit.push_back(std::make_unique<TLkRivi>(Idx, Nimi, Opp, Ryhma));
    grid->AddOlio(rivit.back().get());
  };
  lisaa(1, "Aalto", "2B", "");     // 0
  lisaa(2, "Bergman", "1A", "");   // 1
  lisaa(3, "Aalto", "1A", "");     // 2
  lisaa(4, "ÄI1.1", "", "2A");     // 3
  lisaa(5, "ÄI1.1", "", "1A");     // 4
  lisaa(6, "ÄI1.1", "", "1A");     // 5
  grid->SetSortSarake(luku);
  grid->Sort();
  // Rows 3 to 5 have no student's class and come first; their names are equal, so the group's
  // class puts 4 and 5 (1A) before 3 (2A), and the index puts 4 before 5. Of the others, class 1A
  // goes before 2B, and within it Aalto (2) before Bergman (1).
  const std::vector<int> nouseva{4, 5, 3, 2, 1, 0};
  EXPECT_EQ(Jarjestys(), nouseva);
  grid->SetSortReverse(true);
  grid->Sort();
  EXPECT_EQ(Jarjestys(), std::vector<int>(nouseva.rbegin(), nouseva.rend()));
  // Sorting by the group's class itself: its ties go on to the name.
  grid->SetSortReverse(false);
  grid->SetSortSarake(ryhma);
  grid->Sort();
  // Rows 0 to 2 have an empty group's class and come first, ordered by student's class and name
  // into 2, 1, 0. Then come 4 and 5 with 1A and 3 with 2A.
  EXPECT_EQ(Jarjestys(), (std::vector<int>{2, 1, 0, 4, 5, 3}));
}

// The names are out of order on purpose. With neither a sort column nor a name column set, the
// paint counts the sort as done and leaves the rows as they were added.
TEST_F(RyhCtrlLajitteluTest, WithoutSortAndNameColumnsRowsKeepTheirOrder) {
  Nimi();
  Lisaa(3, "C", 0);
  Lisaa(1, "A", 0);
  Lisaa(2, "B", 0);
  Kuva();
  EXPECT_EQ(Jarjestys(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(grid->SortDone());
}

TEST_F(RyhCtrlLajitteluTest, HeaderClickSortsAndAgainFlipsTheArrowAndTheOrder) {
  auto* nimi = Nimi(100);
  auto* luku = grid->AddSarake(new TLukuSarake, QStringLiteral("Luku"), 60);
  grid->SetNimiSarake(nimi);
  Lisaa(1, "A", 3);
  Lisaa(2, "B", 1);
  Lisaa(3, "C", 2);
  Kuva();
  EXPECT_EQ(Jarjestys(), (std::vector<int>{0, 1, 2}));
  // The arrow stands on the name column before any click. Image 1 goes with ascending order, 0
  // with descending, and -1 means no arrow.
  EXPECT_EQ(nimi->Otsikko()->ImageIndex(), 1);
  // The name column takes pixels 0 to 99 and the number column the next 60, so 130 is in the
  // middle of the second header.
  const int x = 130;  // inside the number column's section
  auto klikkaa = [&] {
    SendMouseDown(grid->Header(), mbLeft, {}, x, 10);
    SendMouseUp(grid->Header(), mbLeft, {}, x, 10);
    Kuva();
  };
  klikkaa();
  EXPECT_EQ(grid->SortSarake(), luku);
  // The numbers are 3, 1 and 2, so ascending order gives rows 1, 2, 0. The second click keeps the
  // column and turns the order around.
  EXPECT_EQ(Jarjestys(), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(luku->Otsikko()->ImageIndex(), 1);
  EXPECT_EQ(nimi->Otsikko()->ImageIndex(), -1);
  klikkaa();
  EXPECT_TRUE(grid->SortReverse());
  EXPECT_EQ(Jarjestys(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(luku->Otsikko()->ImageIndex(), 0);
}

TEST_F(RyhCtrlLajitteluTest, SearchWrapsThePatternAndRestartsFromTheTopAfterAMiss) {
  Nimi();
  grid->SetValintaEnabled(true);
  for (const char* n : {"Anna", "Bertta", "Hanna", "Annika", "Eero"}) Lisaa(static_cast<uint32_t>(rivit.size() + 1), n, 0);
  Kuva();
  TInteractionScript script;
  auto vastaa = [&](const QString& Sana) {
    // The answer has to be queued before the search is started, because the call does not return
    // until the dialog is closed. The handler types the word, presses Enter and passes on the
    // result the dialog set.
    script.ExpectModal(QStringLiteral("Anna hakusana"), [Sana](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Sana);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  };
  vastaa(QStringLiteral("ANN"));
  EXPECT_TRUE(grid->Etsi());
  // A pattern without wildcards gets one at both ends, so "ANN" is found in the middle of "Hanna"
  // as well, and letter case does not matter. Each further search goes on from the row after the
  // last hit.
  EXPECT_EQ(grid->Etsittava(), QStringLiteral("*ANN*"));
  EXPECT_EQ(Valitut(), std::vector<int>{0});
  EXPECT_TRUE(grid->EtsiNext());
  EXPECT_EQ(Valitut(), std::vector<int>{2});
  EXPECT_TRUE(grid->EtsiNext());
  EXPECT_EQ(Valitut(), std::vector<int>{3});
  // A miss shows a message box and takes the search row back to 0.
  script.ExpectModal(QStringLiteral("Hakutulos"), mrOk);
  EXPECT_FALSE(grid->EtsiNext());
  EXPECT_EQ(grid->EtsiRivi(), 0);
  EXPECT_TRUE(grid->EtsiNext()) << "the next search starts from the top";
  EXPECT_EQ(Valitut(), std::vector<int>{0});
  // The pattern is offered without its wildcards; one ending in "*" is
  // kept and finds only texts that begin with it.
  script.ExpectModal(QStringLiteral("Anna hakusana"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    EXPECT_EQ(q.Rivi->Text(), QStringLiteral("ANN"));
    q.Rivi->SetText(QStringLiteral("ann*"));
    SendKey(q.Rivi, VK_RETURN);
    return q.ModalResult();
  });
  EXPECT_TRUE(grid->Etsi());
  EXPECT_EQ(grid->Etsittava(), QStringLiteral("ann*"));
  // "ann*" skips Hanna, so after Anna the next hit is Annika at row 3.
  EXPECT_EQ(Valitut(), std::vector<int>{0});
  EXPECT_TRUE(grid->EtsiNext());
  EXPECT_EQ(Valitut(), std::vector<int>{3});
  // An empty pattern searches nothing.
  grid->SetEtsittava(QString());
  EXPECT_FALSE(grid->EtsiNext());
  // Fails if an expected dialog did not open, which the checks on return values alone would not
  // show.
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(RyhCtrlLajitteluTest, SumRowCountsByMode) {
  auto* vakooja = new TSummaVakooja;
  grid->AddSarake(vakooja, QStringLiteral("Nimi"), 120);
  auto* luku = grid->AddSarake(new TLukuSarake, QStringLiteral("Luku"), 60);
  grid->SetValintaEnabled(true);
  grid->SetMultiSelect(true);
  for (int i = 0; i < 10; ++i) Lisaa(static_cast<uint32_t>(i + 1), "R", i);
  EXPECT_FALSE(grid->ShowSummat());
  grid->SetSummaRiviMode(srmRastiLkm);
  // Choosing a counting mode switches the sum row on without SetShowSummat being called.
  EXPECT_TRUE(grid->ShowSummat()) << "a counting mode shows the sum row";
  struct TTapaus {
    TSummaRiviMode Mode;
    int Valittuja;
    QString Teksti;
  };
  // With ten rows and three selected, the first mode shows unselected and selected rows as "7/3",
  // and the second all rows and selected as "10/3". With nothing selected the part for the
  // selection is left out.
  const std::vector<TTapaus> tapaukset = {
      {srmValintaLkm, 3, QStringLiteral("7/3")}, {srmRiviLkm, 3, QStringLiteral("10/3")},
      {srmRiviLkm, 0, QStringLiteral("10")},     {srmValittujaLkm, 3, QStringLiteral("3")},
      {srmValittujaLkm, 0, QString()},           {srmRastiLkm, 0, QString()},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti.toStdString() + " " + std::to_string(t.Mode));
    grid->SetSummaRiviMode(t.Mode);
    TSafeTList valitut;
    // Takes rows 0, 2, 4 and so on, so the selection is not one unbroken block.
    for (int i = 0; i < t.Valittuja; ++i) valitut.Add(Olio(i * 2));
    grid->SetValitutOliot(&valitut);
    // Texts from the previous case are dropped, so the last one recorded comes from this paint.
    vakooja->Piirretyt.clear();
    Kuva();
    ASSERT_FALSE(vakooja->Piirretyt.isEmpty());
    EXPECT_EQ(vakooja->Piirretyt.last(), t.Teksti);
  }
  // The number column's sum is cached until the rows change.
  EXPECT_EQ(luku->SummaRiviText(), QStringLiteral("45"));
  // Cuts the list to its first five rows. The old sum of 45 is then out of date, and the column
  // shows "###" until the next paint works out 0 + 1 + 2 + 3 + 4 = 10.
  grid->Clear(5);
  EXPECT_EQ(luku->SummaRiviText(), QStringLiteral("###"));
  Kuva();
  EXPECT_EQ(luku->SummaRiviText(), QString::number(0 + 1 + 2 + 3 + 4));
}

TEST_F(RyhCtrlLajitteluTest, ColumnBaseMarginsWidthsAndTexts) {
  TNimiSarake irrallinen;
  EXPECT_EQ(irrallinen.TextWidth(nullptr), 4) << "a column without a grid is its margin";
  auto* a = Nimi(50);
  auto* b = Nimi(60);
  auto* c = Nimi(70);
  Lisaa(1, "X", 0);
  Kuva();
  // The first column has a left margin of 4 and a later one 3; freezing gives a column the wider
  // margin even when it is not first.
  EXPECT_EQ(a->MarginLeft(nullptr), 4);
  EXPECT_EQ(b->MarginLeft(nullptr), 3);
  c->Freeze();
  EXPECT_EQ(c->MarginLeft(nullptr), 4) << "the frozen column wherever it stands";
  // A lower limit narrows the column from 60 to 40 at once. Raising the limit afterwards does not
  // give the old width back.
  b->SetMaxWidth(40);
  EXPECT_EQ(b->Width(), 40);
  b->SetMaxWidth(90);
  EXPECT_EQ(b->Width(), 40);
  TLukuSarake luku;
  TRivi nolla(5, QStringLiteral("N"), 0), kolme(6, QStringLiteral("K"), 3);
  EXPECT_EQ(luku.FilterText(&nolla), QStringLiteral("0")) << "its display text is 0 too";
  EXPECT_EQ(luku.FilterText(&kolme), QStringLiteral("3"));
  TMurtoSarake murto;
  TRivi puoli(7, QStringLiteral("P"), 0, MakeMurto(5, 2, true));
  // The filter text of 5/2 uses a decimal point and no unit, so it can differ from what the cell
  // displays.
  EXPECT_EQ(murto.FilterText(&puoli), QStringLiteral("2.5"));
  TRivi tyhja(8, QStringLiteral("T"), 0, MurtoZero());
  EXPECT_EQ(murto.FilterText(&tyhja), murto.Text(&tyhja)) << "a zero filters by the display text";
}

}  // namespace
}  // namespace ryhctrltest
