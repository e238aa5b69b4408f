/*
 * Feeds search lines holding V-numbered placeholders to the parser and checks the filled-in line,
 * the questions asked on the way and the cancel state. The fixture's two handlers play the user:
 * they log a question, then take the next queued answer, and an empty queue counts as a cancel. A
 * test therefore queues its answers before it parses, in the order the placeholders stand in the
 * line. The last tests carry this over to the packed cells of a printout grid and to the grid
 * class that reads and writes such cells.
 */
#include "registry/search/HakuriviParser.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "Utils/utils.h"
#include "controls/HakuriviTestiKannat.h"
#include "platform/DateTime.h"
#include "record/kortti.h"
#include "session/CliTul.h"

namespace {

using hakurivitesti::THakuriviTestiKannat;

// One question the parser asked.
struct TKysymys {
  // Kind of value wanted: the cases below see 4 for V19, 0 for V22 and 1 for V23, while V24 and
  // V34 arrive as 24 and 34.
  int Tyyppi;
  // Stays empty for questions that come through FGetUserParam, which passes no heading.
  QString Otsikko;
  QString Info;
};

class HakuriviParserTest : public ::testing::Test {
 protected:
  HakuriviParserTest() {
    // Noon on a fixed day, so the date the parser suggests is predictable. The override outlives
    // the object unless the destructor resets it.
    SetNowFunction([] { return EncodeDate(2026, 9, 14) + 0.5; });
    P.FGetUserValue = [this](QString& Arvo, bool& Oletus, const QString& Otsikko, const QString& Info, int Tyyppi) {
      // Logged before the queue is looked at, so a cancelled question counts too.
      Kysymykset.push_back({Tyyppi, Otsikko, Info});
      Ehdotukset << Arvo;
      if (Vastaukset.isEmpty()) return false;
      Arvo = Vastaukset.takeFirst();
      Oletus = Tallenna;
      return true;
    };
    // No suggestion is logged and no save choice is given here, so Ehdotukset can be shorter than
    // Kysymykset.
    P.FGetUserParam = [this](QString& Arvo, const QString& Info, int Tyyppi) {
      Kysymykset.push_back({Tyyppi, QString(), Info});
      if (Vastaukset.isEmpty()) return false;
      Arvo = Vastaukset.takeFirst();
      return true;
    };
  }
  ~HakuriviParserTest() override { ResetNowFunction(); }

  THakuriviTestiKannat K;
  THakuriviParser P;
  std::vector<TKysymys> Kysymykset;
  QStringList Ehdotukset;
  QStringList Vastaukset;
  // Handed back as Oletus with an answer; true lets the parser reuse that answer within the run.
  bool Tallenna = false;
};

// Runs of blanks shrink to one and a trailing blank goes, but quoted text keeps its blanks. A
// comma between braced parameters becomes a blank.
TEST_F(HakuriviParserTest, LinesWithoutPlaceholdersComeBackWithSingleBlanks) {
  const struct {
    const char* Rivi;
    const char* Tulos;
  } tapaukset[] = {
      {"#ALL#K1=5  AND   K2=3 ", "#ALL#K1=5 AND K2=3"},
      {"F12({1},{2})", "F12({1} {2})"},
      {"K2=\"a  b\"", "K2=\"a  b\""},
      {"-K2&K3", "-K2&K3"},
      {"K1=V20 OR K2=V21", "K1=V20 OR K2=V21"},
      {"", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QString::fromUtf8(t.Rivi)), QString::fromUtf8(t.Tulos));
    EXPECT_FALSE(P.Cancelled());
  }
  EXPECT_TRUE(Kysymykset.empty());
}

TEST_F(HakuriviParserTest, TwoDateParametersAskTheStartAndTheEnd) {
  Vastaukset = {"01.08.2026", "31.12.2026"};
  EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QStringLiteral("#ALL#F12({V19},{V19})>2")),
            QStringLiteral("#ALL#F12({%D01.08.2026%} {%D31.12.2026%})>2"));
  ASSERT_EQ(Kysymykset.size(), 2u);
  EXPECT_EQ(Kysymykset[0].Tyyppi, 4);
  EXPECT_EQ(Kysymykset[0].Otsikko, QStringLiteral("Kursseja välillä - aloituspäivämäärä"));
  // The info is the readable line up to the placeholder, without the #ALL# prefix.
  EXPECT_EQ(Kysymykset[0].Info, QStringLiteral("Kursseja välillä("));
  EXPECT_EQ(Kysymykset[1].Otsikko, QStringLiteral("Kursseja välillä - päättymispäivä"));
  // Both suggestions are the fixed clock's date; the first answer, 01.08.2026, does not carry over
  // to the second.
  EXPECT_EQ(Ehdotukset, (QStringList{"14.09.2026", "14.09.2026"}));
}

// Start and end are remembered apart although both are V19: four placeholders cost two questions,
// and the second pair repeats the first in order.
TEST_F(HakuriviParserTest, SavedDatesFillTheSameParameterLaterInTheRun) {
  Tallenna = true;
  Vastaukset = {"01.08.2026", "31.12.2026"};
  EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QStringLiteral("F12({V19},{V19})>0 AND F12({V19},{V19})<5")),
            QStringLiteral("F12({%D01.08.2026%} {%D31.12.2026%})>0 AND F12({%D01.08.2026%} {%D31.12.2026%})<5"));
  EXPECT_EQ(Kysymykset.size(), 2u);
  // The next run asks again.
  Vastaukset = {"02.08.2026", "30.12.2026"};
  // Tallenna is still true, yet two more questions bring the total to four, so saved answers end
  // with the call.
  P.ParseHakurivi(QStringLiteral("OppHenk"), QStringLiteral("F12({V19},{V19})>0"));
  EXPECT_EQ(Kysymykset.size(), 4u);
}

TEST_F(HakuriviParserTest, TextsAreRememberedNumbersAreNot) {
  Tallenna = true;
  Vastaukset = {"\"x\""};
  EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QStringLiteral("K2=V22 OR K3=V22")),
            QStringLiteral("K2=\"x\" OR K3=\"x\""));
  ASSERT_EQ(Kysymykset.size(), 1u);
  EXPECT_EQ(Kysymykset[0].Tyyppi, 0);
  EXPECT_EQ(Kysymykset[0].Otsikko, QStringLiteral("tieto"));
  EXPECT_EQ(Kysymykset[0].Info, QStringLiteral("Sukunimi="));
  Kysymykset.clear();
  // Two different answers show that V23 is asked twice even with saving on.
  Vastaukset = {"5", "7.5"};
  EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QStringLiteral("K31>V23 AND K31<V23")),
            QStringLiteral("K31>5 AND K31<7.5"));
  ASSERT_EQ(Kysymykset.size(), 2u);
  EXPECT_EQ(Kysymykset[1].Tyyppi, 1);
  // The first answer is already part of the info, so placeholders are filled from left to right,
  // one before the next is asked.
  EXPECT_EQ(Kysymykset[1].Info, QStringLiteral("Pisteet>5 JA Pisteet<"));
}

TEST_F(HakuriviParserTest, ParametersOfAKindAreChosen) {
  Vastaukset = {"12", "3"};
  // An answer replaces just the placeholder: {V24} keeps its braces and becomes {12}, while the
  // bare V34 becomes 3. The %B0% mark passes through untouched.
  EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QStringLiteral("K1=%B0% AND (F14({V24})=V34)")),
            QStringLiteral("K1=%B0% AND (F14({12})=3)"));
  ASSERT_EQ(Kysymykset.size(), 2u);
  EXPECT_EQ(Kysymykset[0].Tyyppi, 24);
  // The archive condition in front is not shown.
  EXPECT_EQ(Kysymykset[0].Info, QStringLiteral("Kurssin arvosana("));
  EXPECT_EQ(Kysymykset[1].Tyyppi, 34);
}

TEST_F(HakuriviParserTest, ACancelEmptiesTheResult) {
  const char* rivit[] = {"K2=V22", "F12({V19},{V19})", "K5=V29"};
  for (const char* rivi : rivit) {
    SCOPED_TRACE(rivi);
    Vastaukset.clear();
    // An empty line also gives an empty result, so callers need Cancelled() to tell the two apart.
    EXPECT_EQ(P.ParseHakurivi(QStringLiteral("OppHenk"), QString::fromLatin1(rivi)), QString());
    EXPECT_TRUE(P.Cancelled());
  }
  // Without events only lines that ask nothing go through.
  THakuriviParser ilman;
  EXPECT_EQ(ilman.ParseHakurivi(QString(), QStringLiteral("K1=5")), QStringLiteral("K1=5"));
  EXPECT_EQ(ilman.ParseHakurivi(QString(), QStringLiteral("K1=V22")), QString());
  EXPECT_TRUE(ilman.Cancelled());
}

// Packs a cell in its short form: row, column, then condition, text and content. The tail of a
// fourth text, one byte and a flag character is left for the caller to append.
QByteArray Solu(int Rivi, int Sarake, const QString& Ehto, const QString& Teksti, const QString& Tieto) {
  return SmallIntToRaw(Rivi) + SmallIntToRaw(Sarake) + PackText16(Ehto) + PackText16(Teksti) + PackText16(Tieto);
}

TEST_F(HakuriviParserTest, TheCellsOfAPrintoutGrid) {
  TRekKorttiBase kortti;
  kortti.Add(1, Solu(1, 1, QStringLiteral("K2=V22"), QStringLiteral("Nimi"), QStringLiteral("#SUM#K31")));
  kortti.Add(2, Solu(1, 2, QString(), QStringLiteral("Teksti"), QStringLiteral("K2")));
  kortti.Add(3, Solu(2, 1, QString(), QString(), QStringLiteral("#LKM#F12({V19},{V19})")));
  Tallenna = true;
  // One answer for the condition of cell 1 and two for the dates in cell 3; cell 2 asks nothing.
  Vastaukset = {"\"x\"", "01.08.2026", "31.12.2026"};
  const QByteArray tulos = P.ParseTulHakurivi(QStringLiteral("OppHenk"), kortti.Data(), true, 0);
  TRekKorttiBase luettu;
  luettu.SetData(tulos);
  // A cell that had a placeholder is written back in the long form, with an empty text, a zero
  // byte and "0" as its tail.
  EXPECT_EQ(luettu.Get(1), Solu(1, 1, QStringLiteral("K2=\"x\""), QStringLiteral("Nimi"), QStringLiteral("#SUM#K31")) +
                               PackText16(QString()) + QByteArray(1, '\0') + QByteArray("0"));
  // Without a placeholder the cell keeps its short form, byte for byte.
  EXPECT_EQ(luettu.Get(2), kortti.Get(2));
  EXPECT_EQ(luettu.Get(3), Solu(2, 1, QString(), QString(), QStringLiteral("#LKM#F12({%D01.08.2026%} {%D31.12.2026%})")) +
                               PackText16(QString()) + QByteArray(1, '\0') + QByteArray("0"));
  EXPECT_EQ(Kysymykset.size(), 3u);
  Vastaukset.clear();
  // One cancelled question empties the whole grid, so no half-filled cells come back.
  EXPECT_TRUE(P.ParseTulHakurivi(QStringLiteral("OppHenk"), kortti.Data(), true, 0).isEmpty());
  EXPECT_TRUE(P.Cancelled());
}

TEST(TulSoluTest, CellDefinitionsReadAndWriteBack) {
  TCliTulGrid grid;
  const QByteArray taysi = SmallIntToRaw(3) + SmallIntToRaw(2) + PackText16(QStringLiteral("K1=1")) +
                           PackText16(QStringLiteral("Teksti")) + PackText16(QStringLiteral("#AVG#K31")) +
                           PackText16(QStringLiteral("1,2")) + QByteArray(1, char(7)) + QByteArray("1");
  auto* a = static_cast<TCliTulCell*>(grid.AddCell(taysi));
  EXPECT_EQ(a->Row(), 3);
  EXPECT_EQ(a->Col(), 2);
  // The content "#AVG#K31" is split on reading: the field here, the prefix in SolutyyppiStr().
  EXPECT_EQ(a->Tieto(), QStringLiteral("K31"));
  EXPECT_EQ(a->SolutyyppiStr(), QStringLiteral("#AVG#"));
  EXPECT_EQ(a->SuorKasittely(), 7);
  EXPECT_TRUE(a->TulostaHistoria());
  // Writing joins the prefix and field again and also keeps "1,2", which no getter above checks.
  EXPECT_EQ(grid.MakeCellMaaritys(a), taysi);
  // The same position again: a second content of the same cell.
  auto* b = static_cast<TCliTulCell*>(grid.AddCell(Solu(3, 2, QString(), QStringLiteral("Muu"), QStringLiteral("K2"))));
  EXPECT_EQ(b, a);
  EXPECT_EQ(a->ContentCount(), 2);
  // The getters now follow the content added last, so the old #AVG# is gone from view.
  EXPECT_EQ(a->Teksti(), QStringLiteral("Muu"));
  EXPECT_EQ(a->SolutyyppiStr(), QString());
  grid.AddCell(Solu(4, 2, QString(), QString(), QString()));
  // Three additions give two cells, since Count() goes by position; a cell with empty texts still
  // counts.
  EXPECT_EQ(grid.Count(), 2);
}

}  // namespace
