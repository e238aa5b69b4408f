/*
 * Pins the Finnish comparisons, their lookup tables and the OEM code page conversion with fixed
 * words and bytes. The sort-key comparison is checked pair by pair, then as the predicate of a
 * sort, then beside the table of keys. The case-insensitive, prefix, padded and ordinal
 * comparisons follow different rules, so an expectation for one does not carry over to another.
 * The tests share no state.
 */
#include "Utils/Collation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

// Reduces a result to -1, 0 or 1, since a comparison may return another magnitude:
// CompareStrOrdinal gives 31 for "a" and "B" below.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(Collation, SortKeyOrderAndFolding) {
  struct Case {
    QString a, b;
    int sign;
  };
  // A hyphen between letters carries no weight, so "a--b" equals "ab", but one at the end still
  // puts "abc-" after "abc". Ü counts as y and Ø as ö, while v and w stay distinct.
  const Case cases[] = {
      {QStringLiteral("Åke"), QStringLiteral("Ärjä"), -1},
      {QStringLiteral("Zorro"), QStringLiteral("Åke"), -1},
      {QStringLiteral("Zorro"), QStringLiteral("Ärjä"), -1},
      {QStringLiteral("Öberg"), QStringLiteral("Ärjä"), 1},
      {QStringLiteral("Müller"), QStringLiteral("Myller"), 0},
      {QStringLiteral("Ørsted"), QStringLiteral("Örsted"), 0},
      {QStringLiteral("ab"), QStringLiteral("AB"), 0},
      {QStringLiteral("Anna-Liisa"), QStringLiteral("AnnaLiisa"), 0},
      {QStringLiteral("abc-"), QStringLiteral("abc"), 1},
      {QStringLiteral("a--b"), QStringLiteral("ab"), 0},
      {QStringLiteral("Éva"), QStringLiteral("eva"), 0},
      {QStringLiteral("Vesa"), QStringLiteral("Wesa"), -1},
      {QStringLiteral("ab"), QStringLiteral("abc"), -1},
      {QStringLiteral("9"), QStringLiteral("a"), -1},
      {QStringLiteral("Æ"), QStringLiteral("æ"), -1},  // no case pair for Æ
      {QString(), QString(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.a + u'|' + c.b).toStdString());
    EXPECT_EQ(Sign(CompareSortKeyFi(c.a, c.b)), c.sign);
    // The swapped call must give the opposite sign; a sort that uses this comparison depends on
    // it.
    EXPECT_EQ(Sign(CompareSortKeyFi(c.b, c.a)), -c.sign);
  }
}

TEST(Collation, AWordListSortsInFinnishOrder) {
  QStringList words = {QStringLiteral("Öljy"), QStringLiteral("ärsyke"), QStringLiteral("Åbo"),
                       QStringLiteral("zeta"), QStringLiteral("Ahonen"), QStringLiteral("Über"),
                       QStringLiteral("Virta"), QStringLiteral("ankka"), QStringLiteral("Ørn"),
                       QStringLiteral("Étienne"), QStringLiteral("yö")};
  // The predicate must be true for strictly less only; with <= equal words would break the
  // ordering that std::stable_sort requires.
  std::stable_sort(words.begin(), words.end(),
                   [](const QString& a, const QString& b) { return CompareSortKeyFi(a, b) < 0; });
  // Über counts as "yber", so it stands after Virta and before yö, where b meets ö. Ørn counts as
  // "örn" and follows Öljy because r comes after l.
  const QStringList expected = {QStringLiteral("Ahonen"), QStringLiteral("ankka"), QStringLiteral("Étienne"),
                                QStringLiteral("Virta"),  QStringLiteral("Über"),  QStringLiteral("yö"),
                                QStringLiteral("zeta"),   QStringLiteral("Åbo"),   QStringLiteral("ärsyke"),
                                QStringLiteral("Öljy"),   QStringLiteral("Ørn")};
  EXPECT_EQ(words, expected);
}

// Š and Ž are above Latin-1: they sort by the Finnish collation, next to S
// and Z and before Å, Ä and Ö, in all three comparisons.
TEST(Collation, LettersBeyondLatin1SortAsFinnish) {
  struct Case {
    QString a, b;
    int sign;
  };
  // The first letters alone must settle each pair, since CompareCharFi is given just those. A pair
  // such as Saari and Salo would fail there, with 0 instead of -1.
  const Case cases[] = {
      {QStringLiteral("Žukov"), QStringLiteral("Öberg"), -1},
      {QStringLiteral("Žukov"), QStringLiteral("Åke"), -1},
      {QStringLiteral("Zorro"), QStringLiteral("Žukov"), -1},
      {QStringLiteral("Šakki"), QStringLiteral("Tanner"), -1},
      {QStringLiteral("Saari"), QStringLiteral("Šakki"), -1},
      {QStringLiteral("šakki"), QStringLiteral("ŠAKKI"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.a + u'|' + c.b).toStdString());
    EXPECT_EQ(Sign(CompareSortKeyFi(c.a, c.b)), c.sign);
    EXPECT_EQ(Sign(CompareSortKeyFi(c.b, c.a)), -c.sign);
    EXPECT_EQ(Sign(CompareTextFi(c.a, c.b)), c.sign);
    EXPECT_EQ(Sign(CompareCharFi(c.a[0], c.b[0])), c.sign);
  }
}

TEST(Collation, SortKeyTable) {
  // The index is a character code and the entry its sort weight. Code order puts ä (228) before å
  // (229), so the two swap weights to give the order å, ä, ö.
  const auto& key = FiSortKey();
  EXPECT_EQ(key[u'A'], 'a');
  EXPECT_EQ(key[u'z'], 'z');
  EXPECT_EQ(key[229], 228);  // å
  EXPECT_EQ(key[197], 228);  // Å
  EXPECT_EQ(key[228], 229);  // ä
  EXPECT_EQ(key[196], 229);  // Ä
  EXPECT_EQ(key[214], 246);  // Ö
  // Code 159 is Ÿ in Windows-1252 but a control code in Latin-1; here it takes the weight of y.
  EXPECT_EQ(key[159], 'y');
  EXPECT_EQ(key[223], 's');
  EXPECT_EQ(key[198], 198);
  EXPECT_EQ(key[u'-'], '-');
  EXPECT_EQ(FiUpper()[u'ä'], u'Ä');
  EXPECT_EQ(FiUpper()[u'Ä'], u'Ä');
  EXPECT_EQ(FiLower()[u'Ö'], u'ö');
  EXPECT_EQ(FiUpper()[223], 223);  // ß has no one-letter capital
  // The capital of ÿ is U+0178, above 255, so the entries must be wider than a byte.
  EXPECT_EQ(FiUpper()[255], 0x178);
}

TEST(Collation, CaseInsensitiveComparison) {
  EXPECT_EQ(CompareTextFi(QStringLiteral("abc"), QStringLiteral("ABCD")), -1);
  EXPECT_EQ(CompareTextFi(QStringLiteral("é"), QStringLiteral("É")), 0);
  EXPECT_EQ(CompareTextFi(QStringLiteral("Äiti"), QStringLiteral("äITI")), 0);
  EXPECT_LT(CompareTextFi(QStringLiteral("a"), QStringLiteral("b")), 0);
  // By code, not by the Finnish sort keys: Ä (196) after Z, Ü (220) after Ä.
  EXPECT_GT(CompareTextFi(QStringLiteral("Ä"), QStringLiteral("z")), 0);
  EXPECT_GT(CompareTextFi(QStringLiteral("ü"), QStringLiteral("Ä")), 0);
  // Greek letters lie outside the 256 Latin codes, yet case folding must reach them too.
  EXPECT_EQ(CompareTextFi(QStringLiteral("Ωmega"), QStringLiteral("ωMEGA")), 0);
  EXPECT_NE(CompareTextFi(QStringLiteral("Ω"), QStringLiteral("a")), 0);
  EXPECT_EQ(CompareCharFi(u'x', u'X'), 0);
  EXPECT_LT(CompareCharFi(u'a', u'b'), 0);
  EXPECT_EQ(CompareCharFi(QChar(0x3A9), QChar(0x3C9)), 0);
}

TEST(Collation, PrefixPaddedAndOrdinal) {
  EXPECT_EQ(ComparePrefixFi(QStringLiteral("Virtanen"), QStringLiteral("Virta")), 0);
  EXPECT_EQ(ComparePrefixFi(QStringLiteral("Anna-Liisa"), QStringLiteral("annal")), 0);
  EXPECT_LT(ComparePrefixFi(QStringLiteral("Virta"), QStringLiteral("Vistanen")), 0);
  // An empty first text gives 0 as well, so 0 alone does not prove that the text holds the prefix.
  EXPECT_EQ(ComparePrefixFi(QString(), QStringLiteral("x")), 0);

  // Padding goes on the left of the shorter text: "9" becomes " 9" or "09", and both a space and a
  // zero sort before the 1 of "10". Without padding "9" comes after "10".
  EXPECT_LT(ComparePaddedFi(QStringLiteral("9"), QStringLiteral("10"), u' '), 0);
  EXPECT_LT(ComparePaddedFi(QStringLiteral("9"), QStringLiteral("10"), u'0'), 0);
  EXPECT_GT(CompareTextFi(QStringLiteral("9"), QStringLiteral("10")), 0);
  EXPECT_EQ(ComparePaddedFi(QStringLiteral("a"), QStringLiteral("A"), u' '), 0);

  // The result is the difference of the code units, with case kept: 97 - 66 = 31.
  EXPECT_EQ(CompareStrOrdinal(QStringLiteral("a"), QStringLiteral("B")), 31);
  EXPECT_EQ(CompareStrOrdinal(QStringLiteral("ab"), QStringLiteral("abc")), -1);
  EXPECT_EQ(CompareStrOrdinal(QStringLiteral("abc"), QStringLiteral("abc")), 0);
  // Code units compare as unsigned; read as a signed 16-bit number, 0xFFFF would be -1 and sort
  // before "a".
  EXPECT_GT(CompareStrOrdinal(QString(QChar(0xFFFF)), QStringLiteral("a")), 0);

  EXPECT_EQ(UpperStr(QStringLiteral("åäö abc")), QStringLiteral("ÅÄÖ ABC"));
  EXPECT_EQ(LowerStr(QStringLiteral("ÅÄÖ ABC")), QStringLiteral("åäö abc"));
}

TEST(Collation, OemConversion) {
  EXPECT_EQ(AnsiToOemStr(FromHex("c4 d6 e5")), FromHex("8e 99 86"));
  EXPECT_EQ(OemToAnsiStr(FromHex("8e 99 86")), FromHex("c4 d6 e5"));
  EXPECT_EQ(AnsiToOemStr("plain ASCII"), QByteArray("plain ASCII"));
  // The euro sign (80) becomes an underscore (5f), so it cannot be restored by the way back; ÿ
  // (ff) becomes 98.
  EXPECT_EQ(AnsiToOemStr(FromHex("80 ff")), FromHex("5f 98"));
  // OEM c4 is a box-drawing line, which comes out as a hyphen (2d); ff is the no-break space, a0
  // in 1252.
  EXPECT_EQ(OemToAnsiStr(FromHex("c4 ff")), FromHex("2d a0"));
  EXPECT_TRUE(AnsiToOemStr(QByteArray()).isEmpty());
  // Every letter of the Finnish and Swedish alphabet survives the trip.
  const QByteArray letters = FromHex("c4 d6 c5 e4 f6 e5 dc fc c9 e9");
  EXPECT_EQ(OemToAnsiStr(AnsiToOemStr(letters)), letters);
}

}  // namespace
