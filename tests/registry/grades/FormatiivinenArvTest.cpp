/*
 * Tests a value that holds assessments as pieces counted from one, with one piece selected at a
 * time. UusiArviointi adds a piece and selects it, and the item setters then write into that
 * selection, so the tests add first and fill afterwards. Texts of the whole occasion sit in piece
 * one and are reached whichever piece is selected. Two tests hand the bytes from Pala to a second
 * object and compare what it reads.
 */
#include "registry/grades/FormatiivinenArv.h"

#include <gtest/gtest.h>

#include <random>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "record/multi.h"
#include "support/TestSupport.h"

using testsupport::Hex;

namespace formatiivinen_test {

// Paiva has to be 1 to 31; day 0 means undated in the tables below and is not passed here.
QByteArray Maalis(int Paiva) { return DateToPvmRaw(EncodeDate(2024, 3, Paiva)); }

// Pieces of the given dates (0 = undated) and teachers, one after another.
TFormatiivinenPala Arvioinnit(std::initializer_list<std::pair<int, int32_t>> Palat) {
  TFormatiivinenPala f;
  for (const auto& [paiva, ope] : Palat) {
    f.UusiArviointi();
    if (paiva > 0) f.SetArviointiPvm(Maalis(paiva));
    f.SetOpettaja(ope);
  }
  return f;
}

// Day 0 in the result means an empty date. The getters follow the selection, so the loop moves it
// and then puts the caller's index back, which lets a test check Index afterwards.
std::vector<std::pair<int, int32_t>> Sisalto(TFormatiivinenPala& F) {
  std::vector<std::pair<int, int32_t>> r;
  const int32_t valittu = F.Index();
  for (int32_t i = 1; i <= F.GetPalaLkm(); ++i) {
    F.SetIndex(i);
    int y = 0, m = 0, d = 0;
    if (!F.ArviointiPvm().isEmpty()) DecodeDate(PvmRawToDate(F.ArviointiPvm(), true), y, m, d);
    r.push_back({d, F.Opettaja()});
  }
  F.SetIndex(valittu);
  return r;
}

using TSisalto = std::vector<std::pair<int, int32_t>>;

// An empty piece is five zero bytes, not an empty string, so it is counted at once. Teacher 4 must
// not carry over into the second piece.
TEST(FormatiivinenPala, NewAssessmentIsAnEmptyPieceSelected) {
  TFormatiivinenPala f;
  f.UusiArviointi();
  EXPECT_EQ(f.Pala(), QByteArray(5, '\0'));
  EXPECT_EQ(f.GetPalaLkm(), 1);
  EXPECT_EQ(f.Index(), 1);
  f.SetOpettaja(4);
  f.UusiArviointi();
  EXPECT_EQ(f.Index(), 2);
  EXPECT_EQ(f.GetSelectedPala(), QByteArray(5, '\0'));
}

// Date and teacher both have to match: day 2 with teacher 11 passes over piece two, which has
// teacher 10, and gives 3. An empty date finds the undated piece.
TEST(FormatiivinenPala, FindByDateAndTeacher) {
  TFormatiivinenPala f = Arvioinnit({{1, 10}, {2, 10}, {2, 11}, {0, 11}});
  f.SetIndex(4);
  EXPECT_EQ(f.FindIndex(Maalis(2), 11), 3);
  EXPECT_EQ(f.FindIndex(Maalis(2), 10), 2);
  EXPECT_EQ(f.FindIndex(Maalis(2), 12), -1);
  EXPECT_EQ(f.FindIndex(QByteArray(), 11), 4);
  EXPECT_EQ(f.Index(), 4);
}

// The selection follows the piece, not the position: in the first case teacher 1 moves from index
// 1 to 3 and stays selected. Pieces of the same day keep their order. An undated piece has no
// fixed place: it ends up last in the second case, first in the third and in the middle in the
// fourth, where day 5 comes before day 1.
TEST(FormatiivinenPala, SortByDate) {
  struct Case {
    TSisalto Ennen;
    int32_t Valittu;
    TSisalto Jalkeen;
    int32_t ValittuJalkeen;
  };
  const Case cases[] = {
      {{{3, 1}, {1, 2}, {2, 3}}, 1, {{1, 2}, {2, 3}, {3, 1}}, 3},
      {{{0, 1}, {2, 2}, {1, 3}}, 2, {{1, 3}, {2, 2}, {0, 1}}, 2},
      {{{2, 1}, {0, 2}}, 1, {{0, 2}, {2, 1}}, 2},
      {{{1, 1}, {0, 2}, {5, 3}}, 2, {{5, 3}, {0, 2}, {1, 1}}, 2},
      {{{2, 1}, {2, 2}, {1, 3}}, 2, {{1, 3}, {2, 1}, {2, 2}}, 3},
      {{{4, 1}}, 1, {{4, 1}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Ennen));
    TFormatiivinenPala f;
    for (const auto& [paiva, ope] : c.Ennen) {
      f.UusiArviointi();
      if (paiva > 0) f.SetArviointiPvm(Maalis(paiva));
      f.SetOpettaja(ope);
    }
    f.SetIndex(c.Valittu);
    f.SortByPvm();
    EXPECT_EQ(Sisalto(f), c.Jalkeen);
    EXPECT_EQ(f.Index(), c.ValittuJalkeen);
  }
}

// The text is item 10 of piece one. Its setter and getter go there and leave Index alone, while
// GetLongStr reads the selected piece, so it finds nothing at piece three.
TEST(FormatiivinenPala, OccasionTextsLiveInPieceOne) {
  TFormatiivinenPala f = Arvioinnit({{1, 10}, {2, 11}, {3, 12}});
  f.SetIndex(3);
  f.SetTodistusTeksti(QStringLiteral("Todistukseen: hyvä"));
  EXPECT_EQ(f.Index(), 3);
  EXPECT_EQ(f.TodistusTeksti(), QStringLiteral("Todistukseen: hyvä"));
  EXPECT_TRUE(f.GetLongStr(10).isEmpty());
  f.SetIndex(1);
  EXPECT_EQ(f.GetLongStr(10), StrToRaw(QStringLiteral("Todistukseen: hyvä")));
  f.SetIndex(2);
  f.SetTodistusTekstiRaw(QByteArray("raw"));
  EXPECT_EQ(f.TodistusTekstiRaw(), QByteArray("raw"));
  EXPECT_EQ(f.Index(), 2);

  // Teachers' notes: rows of item 11 and item 12 aligned.
  f.SetOpettajanMuistio(300, QStringLiteral("ensimmäinen"));
  f.SetOpettajanMuistio(7, QStringLiteral("toinen"));
  EXPECT_EQ(f.Index(), 2);
  EXPECT_EQ(f.GetOpettajanMuistio(300), QStringLiteral("ensimmäinen"));
  EXPECT_EQ(f.GetOpettajanMuistio(7), QStringLiteral("toinen"));
  EXPECT_EQ(f.GetOpettajanMuistio(8), QString());
  // A second note for teacher 300 replaces the text in the same row, so no third row appears
  // below.
  f.SetOpettajanMuistio(300, QStringLiteral("korjattu"));
  f.SetIndex(1);
  EXPECT_EQ(TLinkMulti::ToArray(f.OpenMuistioKirjaaja()), TIntegerArray({300, 7}));
  EXPECT_EQ(TTextMulti::ToArray(f.OpenMuistioTeksti()),
            TStringArray({QStringLiteral("korjattu"), QStringLiteral("toinen")}));
  f.SetIndex(3);
  EXPECT_TRUE(f.OpenMuistioKirjaaja().isEmpty());  // the readers read the selected piece
  // The writer goes to piece one even with piece three selected, so the note of teacher 7 is
  // emptied there.
  f.SetOpenMuistioTeksti(QByteArray());
  EXPECT_EQ(f.GetOpettajanMuistio(7), QString());
  EXPECT_EQ(f.Index(), 3);
}

TEST(FormatiivinenPala, ItemsOfAnAssessment) {
  TFormatiivinenPala f;
  f.SetArviointiTilaisuus(61000);
  f.UusiArviointi();
  f.SetArviointiPvm(Maalis(9));
  EXPECT_TRUE(f.SetArvio(QByteArray("4")));
  EXPECT_TRUE(f.SetOpeLisArvio(QByteArray("3")));
  f.SetOpettaja(300);
  EXPECT_TRUE(f.SetArviointiKlo(QStringLiteral("klo 9–10")));
  f.SetTekstiarvio(QString(40000, QChar(0x0100)));  // a 32-bit length holds it
  EXPECT_TRUE(f.SetSkaalaAlku(QByteArray("heikko")));
  EXPECT_TRUE(f.SetSkaalaLoppu(QByteArray("vahva")));
  EXPECT_TRUE(f.SetSkaalaAlkuOpeLis(QByteArray("a")));
  EXPECT_TRUE(f.SetSkaalaLoppuOpeLis(QByteArray("b")));
  EXPECT_FALSE(f.SetArvio(QByteArray(32768, 'x')));
  EXPECT_EQ(f.Arvio(), QByteArray("4"));

  TFormatiivinenPala g;
  g.SetPala(f.Pala());
  EXPECT_EQ(g.ArviointiPvm(), Maalis(9));
  EXPECT_EQ(g.Arvio(), QByteArray("4"));
  EXPECT_EQ(g.OpeLisArvio(), QByteArray("3"));
  EXPECT_EQ(g.Opettaja(), 300);
  // Eight-bit text: a character outside the code page does not survive.
  EXPECT_EQ(g.ArviointiKlo(), QStringLiteral("klo 9–10"));
  // The en dash is the single byte 0x96. The literal is split because the digits 1 and 0 would
  // otherwise be read as part of the hex escape.
  EXPECT_EQ(g.GetStr(4), QByteArray("klo 9\x96" "10"));
  EXPECT_EQ(g.Tekstiarvio(), QString(40000, QChar(0x0100)));
  EXPECT_EQ(g.SkaalaAlku(), QByteArray("heikko"));
  EXPECT_EQ(g.SkaalaLoppu(), QByteArray("vahva"));
  EXPECT_EQ(g.SkaalaAlkuOpeLis(), QByteArray("a"));
  EXPECT_EQ(g.SkaalaLoppuOpeLis(), QByteArray("b"));
  g.SetArviointiKlo(QStringLiteral("Ā"));
  EXPECT_NE(g.ArviointiKlo(), QStringLiteral("Ā"));
  EXPECT_EQ(g.GetStr(4).size(), 1);
  f.Clear();
  EXPECT_EQ(f.ArviointiTilaisuus(), 0);
  EXPECT_TRUE(f.Pala().isEmpty());
}

TEST(FormatiivinenPala, RandomPiecesSurviveWritingAndReading) {
  std::mt19937 r(1311);
  auto luku = [&r](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  // Gives 1 to n bytes of any value, zero included, so a zero byte must not end an item.
  auto tavut = [&](int n) {
    QByteArray b;
    for (int i = luku(1, n); i > 0; --i) b += static_cast<char>(luku(0, 255));
    return b;
  };
  for (int kierros = 0; kierros < 100; ++kierros) {
    SCOPED_TRACE(kierros);
    TFormatiivinenPala f;
    std::vector<QByteArray> odotetut;
    for (int n = luku(1, 4); n > 0; --n) {
      f.UusiArviointi();
      if (luku(0, 1)) f.SetArviointiPvm(Maalis(luku(1, 31)));
      if (luku(0, 1)) f.SetArvio(tavut(20));
      if (luku(0, 1)) f.SetOpeLisArvio(tavut(20));
      if (luku(0, 1)) f.SetOpettaja(luku(1, 70000));
      if (luku(0, 1)) f.SetArviointiKlo(QStringLiteral("%1.%2").arg(luku(0, 23)).arg(luku(0, 59)));
      if (luku(0, 1)) f.SetTekstiarvioRaw(tavut(3000));
      for (int item = 6; item <= 9; ++item)
        if (luku(0, 1)) f.SetStr(item, tavut(10));
      f.SetOpettaja(f.Opettaja() + 1);  // never empty
      // Taken before the occasion texts are written. Those go into piece one and change its bytes,
      // so the comparison below starts from palat[1], which is the second piece.
      odotetut.push_back(f.GetSelectedPala());
    }
    f.SetTodistusTekstiRaw(tavut(500));
    for (int ope = luku(0, 5); ope > 0; --ope) f.SetOpettajanMuistio(ope * 100, QStringLiteral("muistio %1").arg(ope));
    TFormatiivinenPala g;
    g.SetPala(f.Pala());
    ASSERT_EQ(g.GetPalaLkm(), static_cast<int32_t>(odotetut.size()));
    const std::vector<QByteArray> palat = g.GetPalat();
    for (size_t i = 1; i < palat.size(); ++i) EXPECT_EQ(Hex(palat[i]), Hex(odotetut[i]));
    EXPECT_EQ(g.TodistusTekstiRaw(), f.TodistusTekstiRaw());
    for (int ope = 1; ope <= 5; ++ope) EXPECT_EQ(g.GetOpettajanMuistio(ope * 100), f.GetOpettajanMuistio(ope * 100));
  }
}

}  // namespace formatiivinen_test
