/*
 * Pins down text, list, array, pattern and file path helpers through small inputs at their edges:
 * empty text, positions past the end, unmatched quotes, missing separators. Helpers that return a
 * string list are read through one copying function, so a comparison covers order and count
 * together. Output variables are often reused from call to call, which also shows that old
 * contents are replaced. The file tests work in temporary folders, except for one relative path
 * that is made under the current folder and removed again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <array>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/Interaction.h"
#include "support/TestSupport.h"

namespace {

// Borrows the pointer, so a temporary list returned by a splitter lives until the copy is done.
// The pointer is dereferenced unchecked: a result that may be null, as from ParseSearchPatterns,
// has to be asserted first.
QStringList Items(const std::unique_ptr<TSafeStringList>& list) {
  QStringList out;
  for (int i = 0; i < list->Count(); ++i) out << list->Strings(i);
  return out;
}

TEST(UtilsText, FastStringReplace) {
  const QString s = QStringLiteral("aXbx");
  const QString X = QStringLiteral("X"), YY = QStringLiteral("YY");
  EXPECT_EQ(FastStringReplace(s, X, YY, {rfReplaceAll, rfIgnoreCase}), QStringLiteral("aYYbYY"));
  EXPECT_EQ(FastStringReplace(s, X, YY, {rfReplaceAll}), QStringLiteral("aYYbx"));
  // Without rfReplaceAll only the first match is replaced. The result equals the one above because
  // the other candidate, the small x, differs in case.
  EXPECT_EQ(FastStringReplace(s, X, YY, {}), QStringLiteral("aYYbx"));
  // An empty search text matches nothing, and the input comes back as it was.
  EXPECT_EQ(FastStringReplace(s, QString(), YY, {rfReplaceAll}), s);
  // Matches do not overlap: "aaaa" holds two pairs, and "aaa" below one pair with an "a" left
  // over.
  EXPECT_EQ(FastStringReplace(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("b"), {rfReplaceAll}),
            QStringLiteral("bb"));
  EXPECT_EQ(FastStringReplace(QStringLiteral("aaa"), QStringLiteral("aa"), QStringLiteral("xy"), {rfReplaceAll}),
            QStringLiteral("xya"));
  EXPECT_EQ(FastStringReplace(QStringLiteral("a-b-c"), QStringLiteral("-"), QString(), {rfReplaceAll}),
            QStringLiteral("abc"));
  // Only A..Z fold: Ä and ä stay different.
  EXPECT_EQ(FastStringReplace(QStringLiteral("Ääa"), QStringLiteral("ä"), QStringLiteral("x"),
                              {rfReplaceAll, rfIgnoreCase}),
            QStringLiteral("Äxa"));
  // Works on bytes, so a lone E4, which is not valid UTF-8, can be replaced. The "b" is a separate
  // literal because a hex escape would otherwise take it in as one more digit.
  EXPECT_EQ(RawFastStringReplace(QByteArray("a\xE4") + "b", "\xE4", "oe", {rfReplaceAll}), QByteArray("aoeb"));

  QString t = QStringLiteral("a.b.c");
  ReplaceAll(t, QStringLiteral("."), QStringLiteral("::"));
  EXPECT_EQ(t, QStringLiteral("a::b::c"));
}

TEST(UtilsText, PaddingAndTruncating) {
  // The width is exact, not a minimum: longer text is cut, and width 0 gives an empty text. The
  // last argument puts the fill in front when true.
  EXPECT_EQ(PadStr(QStringLiteral("abcdef"), 4, u' ', false), QStringLiteral("abcd"));
  EXPECT_EQ(PadStr(QStringLiteral("ab"), 4, u'0', true), QStringLiteral("00ab"));
  EXPECT_EQ(PadStr(QStringLiteral("ab"), 4, u'.', false), QStringLiteral("ab.."));
  EXPECT_EQ(PadStr(QStringLiteral("ab"), 0, u'.', false), QString());
  EXPECT_EQ(PadRightSpaces(QStringLiteral("a"), 3), QStringLiteral("a  "));
  EXPECT_EQ(RawPadStr("7", 3, '0', true), QByteArray("007"));
  // Overwrite keeps the length: what would pass the end is left out.
  const struct {
    // Counted from 1. Both 0 and 7 lie outside the six characters and change nothing.
    int32_t Index;
    const char* Part;
    const char* Tulos;
  } paalle[] = {{1, "XY", "XYcdef"}, {5, "XYZ", "abcdXY"}, {7, "X", "abcdef"}, {0, "X", "abcdef"}, {3, "", "abcdef"}};
  for (const auto& p : paalle) {
    QString s = QStringLiteral("abcdef");
    Overwrite(s, p.Index, QString::fromLatin1(p.Part));
    EXPECT_EQ(s, QString::fromLatin1(p.Tulos)) << p.Index;
  }

  // The suffix counts towards the limit: 5 less 3 leaves two characters of text.
  EXPECT_EQ(TruncateWithSuffix(QStringLiteral("abcdefgh"), 5, QStringLiteral("...")), QStringLiteral("ab..."));
  EXPECT_EQ(TruncateWithSuffix(QStringLiteral("abc"), 5, QStringLiteral("...")), QStringLiteral("abc"));
  EXPECT_EQ(TruncateWithSuffix(QStringLiteral("abcdefgh"), 0, QStringLiteral("...")), QStringLiteral("abcdefgh"));
  // When the limit cannot hold the suffix, the whole text comes back, longer than the limit. A
  // limit of 0 acts the same way, so the result is not certain to fit.
  EXPECT_EQ(TruncateWithSuffix(QStringLiteral("abcdefgh"), 2, QStringLiteral("...")), QStringLiteral("abcdefgh"));
  // 7 less 2 leaves five characters, halved to two on each side. The result is six long, one below
  // the limit.
  EXPECT_EQ(TruncateMiddle(QStringLiteral("abcdefghij"), 7, QStringLiteral("..")), QStringLiteral("ab..ij"));
  EXPECT_EQ(TruncateMiddle(QStringLiteral("abcdefghij"), 2, QStringLiteral("..")), QStringLiteral("abcdefghij"));
  EXPECT_EQ(TruncateMiddle(QStringLiteral("abc"), 7, QStringLiteral("..")), QStringLiteral("abc"));
}

TEST(UtilsText, SmallTextHelpers) {
  // Ends at the first "]" after the "[", not at the last one. A "]" that stands before the "["
  // does not count, as the next case shows.
  EXPECT_EQ(TextBetween(QStringLiteral("x[ab]y]"), QStringLiteral("["), QStringLiteral("]")), QStringLiteral("ab"));
  EXPECT_EQ(TextBetween(QStringLiteral("x]a[b"), QStringLiteral("["), QStringLiteral("]")), QString());
  EXPECT_EQ(TextBetween(QStringLiteral("xab"), QStringLiteral("["), QStringLiteral("]")), QString());
  EXPECT_TRUE(StartsWithText(QStringLiteral("abc"), QString()));
  EXPECT_TRUE(StartsWithText(QStringLiteral("abc"), QStringLiteral("ab")));
  EXPECT_FALSE(StartsWithText(QStringLiteral("abc"), QStringLiteral("AB")));
  // The text to look for comes first. Matches do not overlap, so five letters hold two pairs.
  EXPECT_EQ(CountSubStr(QStringLiteral("aa"), QStringLiteral("aaaaa")), 2);
  EXPECT_EQ(CountSubStr(QString(), QStringLiteral("aaa")), 0);
  EXPECT_EQ(StrLength(QStringLiteral("äö")), 2);
  // Positions count from 1, and a length that runs past the end is cut to what is there.
  EXPECT_EQ(SubStr(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
  EXPECT_EQ(SubStr(QStringLiteral("abc"), 3, 10), QStringLiteral("c"));
  QString d = QStringLiteral("abcdef");
  StrDelete(d, 2, 2);
  EXPECT_EQ(d, QStringLiteral("adef"));
  // Starts outside the text, 9 and 0 here, delete nothing. A count that is too large, as in the 99
  // below, deletes up to the end.
  StrDelete(d, 9, 2);
  StrDelete(d, 0, 2);
  EXPECT_EQ(d, QStringLiteral("adef"));
  StrDelete(d, 3, 99);
  EXPECT_EQ(d, QStringLiteral("ad"));

  QString name = QStringLiteral("MAIJA KOTI-LAHTI");
  UpperNameToTitleCase(name);
  EXPECT_EQ(name, QStringLiteral("Maija Koti-Lahti"));
  name = QStringLiteral("ÄIMÄ ÖRN");
  UpperNameToTitleCase(name);
  EXPECT_EQ(name, QStringLiteral("Äimä Örn"));
  // The small c shows that the name is not all capitals, so it is left alone, "DONALD" included.
  name = QStringLiteral("McDONALD");
  UpperNameToTitleCase(name);
  EXPECT_EQ(name, QStringLiteral("McDONALD"));

  struct Case {
    const char* in;
    const char* out;
  };
  // The carry moves left through the nines: "0099" keeps its width and "99" grows to "100". A
  // character that is not a digit stops the carry and it is lost, so "A99" becomes "A00". An empty
  // text starts at "1".
  for (const Case& c : {Case{"0099", "0100"}, Case{"99", "100"}, Case{"A99", "A00"}, Case{"", "1"},
                        Case{"12", "13"}, Case{"1x9", "1x0"}}) {
    SCOPED_TRACE(c.in);
    QString s = QString::fromLatin1(c.in);
    IncDigitString(s);
    EXPECT_EQ(s, QString::fromLatin1(c.out));
  }

  QString all;
  // Each ASCII code goes in once, so the size of the result tells how many were removed. The 42
  // are the ten characters listed below and 32 more, as many as there are control codes before the
  // blank.
  for (int c = 0; c < 128; ++c) all += QChar(c);
  const QString kept = RemoveInvalidFileNameChars(all);
  EXPECT_EQ(kept.size(), 128 - 42);
  for (QChar c : QStringLiteral("\"*/:<>?\\|~")) EXPECT_FALSE(kept.contains(c));
  EXPECT_TRUE(kept.contains(u'a'));
}

TEST(UtilsText, CodesNamesAndAddresses) {
  QString code, name;
  SplitCodeAndName(QStringLiteral(" 123  Kaisa Virtanen "), code, name);
  EXPECT_EQ(code, QString());  // the first blank comes first
  EXPECT_EQ(name, QStringLiteral("123  Kaisa Virtanen"));
  SplitCodeAndName(QStringLiteral("123 Kaisa Virtanen "), code, name);
  EXPECT_EQ(code, QStringLiteral("123"));
  EXPECT_EQ(name, QStringLiteral("Kaisa Virtanen"));
  SplitCodeAndName(QStringLiteral("42"), code, name);
  EXPECT_EQ(code, QStringLiteral("42"));
  EXPECT_EQ(name, QString());
  // A code of zero counts as no code, and the text goes to the name instead.
  SplitCodeAndName(QStringLiteral("0"), code, name);
  EXPECT_EQ(code, QString());
  EXPECT_EQ(name, QStringLiteral("0"));
  // The name is cut at 1000 characters; here 2000 were given.
  SplitCodeAndName(QStringLiteral("1 ") + QString(2000, u'x'), code, name);
  EXPECT_EQ(name.size(), 1000);

  // The leading "-" is dropped and "&" becomes a quoted blank between the fields. The expression
  // starts with an empty quoted text, but an empty list gives an empty expression without it.
  EXPECT_EQ(FieldListToExpression(QStringLiteral("-Sukunimi&Etunimi")), QStringLiteral("\"\"+Sukunimi+\" \"+Etunimi"));
  EXPECT_EQ(FieldListToExpression(QStringLiteral("Nimi")), QStringLiteral("\"\"+Nimi"));
  EXPECT_EQ(FieldListToExpression(QString()), QString());

  EXPECT_EQ(AddressFromAngleBrackets(QStringLiteral("Maija <maija@example.fi> ")), QStringLiteral("maija@example.fi"));
  // The closing bracket may be missing, and blanks inside the brackets are trimmed.
  EXPECT_EQ(AddressFromAngleBrackets(QStringLiteral("Maija < maija@example.fi")), QStringLiteral("maija@example.fi"));
  EXPECT_EQ(AddressFromAngleBrackets(QStringLiteral("maija@example.fi")), QStringLiteral("maija@example.fi"));
  EXPECT_EQ(NameBeforeAngleBrackets(QStringLiteral("\"Maija M\" <maija@example.fi>")), QStringLiteral("Maija M"));
  // Without brackets the text comes back whole, so its quotes stay as well.
  EXPECT_EQ(NameBeforeAngleBrackets(QStringLiteral("\"x\"")), QStringLiteral("\"x\""));
}

TEST(UtilsText, SplittingAtCharsAndStrings) {
  QString l, r;
  SplitAtChar(QStringLiteral("key = value"), u'=', l, r, true);
  EXPECT_EQ(l, QStringLiteral("key"));
  EXPECT_EQ(r, QStringLiteral("value"));
  // True removes one blank on each side of the separator, not all of them: two on each side leave
  // one.
  SplitAtChar(QStringLiteral("key  =  v"), u'=', l, r, true);
  EXPECT_EQ(l, QStringLiteral("key "));
  EXPECT_EQ(r, QStringLiteral(" v"));
  // With no separator the whole text goes left, and the right part, still " v" from the call
  // above, is emptied.
  SplitAtChar(QStringLiteral("novalue"), u'=', l, r, false);
  EXPECT_EQ(l, QStringLiteral("novalue"));
  EXPECT_EQ(r, QString());

  QString a, b, c, d;
  // The last part takes the rest unsplit, separators included: "3;4".
  SplitAtChar3(QStringLiteral("1;2;3;4"), u';', a, b, c, false);
  EXPECT_EQ(QStringList({a, b, c}), QStringList({"1", "2", "3;4"}));
  // Parts with no text are emptied; c still held "3;4" here.
  SplitAtChar4(QStringLiteral("1;2"), u';', a, b, c, d, false);
  EXPECT_EQ(QStringList({a, b, c, d}), QStringList({"1", "2", "", ""}));
  SplitAtString(QStringLiteral("a::b::c"), QStringLiteral("::"), l, r);
  EXPECT_EQ(l, QStringLiteral("a"));
  EXPECT_EQ(r, QStringLiteral("b::c"));

  std::array<QString, 3> parts = {QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old")};
  // The array size sets the number of splits. The third slot gets the rest, trimmed only at its
  // ends, so "c ; d" keeps its inner blanks.
  SplitToOpenArray(QStringLiteral(" a ; b ; c ; d "), u';', parts);
  EXPECT_EQ(QStringList(parts.begin(), parts.end()), QStringList({"a", "b", "c ; d"}));
  SplitToOpenArray(QStringLiteral("x"), u';', parts);
  EXPECT_EQ(QStringList(parts.begin(), parts.end()), QStringList({"x", "", ""}));

  EXPECT_EQ(SplitToStrArray(QStringLiteral("a,,b"), u','), TStringArray({"a", "", "b"}));
  // A separator at the end gives a last empty item, yet an empty text gives no items at all.
  EXPECT_EQ(SplitToStrArray(QStringLiteral("a,"), u','), TStringArray({"a", ""}));
  EXPECT_TRUE(SplitToStrArray(QString(), u',').empty());

  // Unlike SplitToStrArray, a separator at the end adds no empty item, while the empty one in the
  // middle is kept.
  EXPECT_EQ(Items(SplitByString(QStringLiteral(";"), QStringLiteral("a;;b;"))), QStringList({"a", "", "b"}));
  EXPECT_EQ(Items(SplitByString(QStringLiteral(", "), QStringLiteral("a, b"))), QStringList({"a", "b"}));
  EXPECT_EQ(SplitByString(QStringLiteral(";"), QString())->Count(), 0);
}

TEST(UtilsText, SplittingQuotedAndCsv) {
  const QString s = QStringLiteral("a,\"b,c\",d");
  // The second argument decides only whether the enclosing quotes are removed; the comma between
  // them does not split in either case.
  EXPECT_EQ(Items(SplitQuoted(s, false, u',', u'"', false)), QStringList({"a", "\"b,c\"", "d"}));
  EXPECT_EQ(Items(SplitQuoted(s, true, u',', u'"', false)), QStringList({"a", "b,c", "d"}));
  // A quote that does not open the item is plain text, so the comma after it splits.
  EXPECT_EQ(Items(SplitQuoted(QStringLiteral("a\"b,c"), false, u',', u'"', false)), QStringList({"a\"b", "c"}));
  // An empty text is one empty item here, whereas SplitByString gives none.
  EXPECT_EQ(Items(SplitQuoted(QString(), false, u',', u'"', false)), QStringList({""}));
  EXPECT_EQ(Items(SplitQuoted(QStringLiteral("a,"), false, u',', u'"', false)), QStringList({"a", ""}));
  // The one SplitQuoted call with true last: the blanks round the items go, and 'b' loses its
  // single quotes although the double quote is the one passed.
  EXPECT_EQ(Items(SplitQuoted(QStringLiteral(" a , 'b' "), true, u',', u'"', true)), QStringList({"a", "b"}));
  // A quote inside a quoted stretch that does not end the item is text.
  EXPECT_EQ(Items(SplitQuoted(QStringLiteral("\"a\"b,c\",d"), true, u',', u'"', false)),
            QStringList({"a\"b,c", "d"}));

  // With true the first word becomes an item of its own and the blanks round the fields go. With
  // false, below, both blanks and quotes are kept.
  EXPECT_EQ(Items(SplitCsvFields(QStringLiteral("X a, b"), true)), QStringList({"X", "a", "b"}));
  EXPECT_EQ(Items(SplitCsvFields(QStringLiteral("a,\"b,c\", d"), false)), QStringList({"a", "\"b,c\"", " d"}));
  EXPECT_EQ(Items(SplitCsvFields(QString(), false)), QStringList({""}));

  EXPECT_EQ(Items(SplitAtPositions(QStringLiteral("abcdef"), {2, 4}, false)), QStringList({"ab", "cd", "ef"}));
  EXPECT_EQ(Items(SplitAtPositions(QStringLiteral("abcde"), {2, 4}, false)), QStringList({"ab", "cd", "e"}));
  // A cut that falls on the very end adds no empty item.
  EXPECT_EQ(Items(SplitAtPositions(QStringLiteral("abcd"), {2, 4}, false)), QStringList({"ab", "cd"}));
  // Positions have to rise: after the cut at 4, the 2 lies behind it and is passed over.
  EXPECT_EQ(Items(SplitAtPositions(QStringLiteral("abcdef"), {4, 2}, false)), QStringList({"abcd", "ef"}));
  EXPECT_EQ(Items(SplitAtPositions(QStringLiteral("ab"), {5}, false)), QStringList({"ab"}));
  EXPECT_EQ(Items(SplitAtPositions(QStringLiteral(" a  b "), {3}, true)), QStringList({"a", "b"}));
}

TEST(UtilsText, WrappingAndQuotes) {
  // The blank at a break is dropped, and lines are joined by CR LF. A word longer than the width,
  // as in the next case, is cut hard.
  EXPECT_EQ(WrapLines(QStringLiteral("aaa bbb ccc"), 5, false), QStringLiteral("aaa\r\nbbb\r\nccc"));
  EXPECT_EQ(WrapLines(QStringLiteral("aaaaaaa"), 3, false), QStringLiteral("aaa\r\naaa\r\na"));
  EXPECT_EQ(WrapLines(QStringLiteral("ab"), 3, false), QStringLiteral("ab"));
  // A hyphen is a place to break and stays on its line. With true, below, the cut falls exactly at
  // the width, inside the word.
  EXPECT_EQ(WrapLines(QStringLiteral("koti-lahti"), 6, false), QStringLiteral("koti-\r\nlahti"));
  EXPECT_EQ(WrapLines(QStringLiteral("koti-lahti"), 6, true), QStringLiteral("koti-l\r\nahti"));
  EXPECT_EQ(WrapLines(QStringLiteral("abcdef"), 0, false), QStringLiteral("abcdef"));

  QString q = QStringLiteral("'abc'");
  EXPECT_TRUE(StripQuoteChar(q, u'\''));
  EXPECT_EQ(q, QStringLiteral("abc"));
  q = QStringLiteral("'");
  // A lone quote passes as both the opening and the closing one, so the result is true and the
  // text empty.
  EXPECT_TRUE(StripQuoteChar(q, u'\''));
  EXPECT_EQ(q, QString());
  q = QStringLiteral("'abc");
  // Both ends need the quote; otherwise the text is unchanged and the result false.
  EXPECT_FALSE(StripQuoteChar(q, u'\''));
  EXPECT_EQ(q, QStringLiteral("'abc"));
  q.clear();
  EXPECT_FALSE(StripQuoteChar(q, u'\''));
}

TEST(UtilsText, Wildcards) {
  struct Case {
    const char* text;
    const char* mask;
    bool match;
  };
  // The mask must cover the whole text, so "ab" does not match "abc". Case is ignored, and for Ä
  // as well, unlike in FastStringReplace. "abcabd" against "*abd" makes the matcher try again: the
  // first "ab" is followed by c, and only the second one fits.
  const Case cases[] = {
      {"ABC", "a*c", true},      {"ac", "a*c", true},        {"abc", "a?c", true},    {"a c", "a?c", false},
      {"Jonsson", "*son", true}, {"abc", "ab", false},       {"", "*", true},         {"", "?", false},
      {"", "", true},            {"a", "", false},           {"abc", "*", true},      {"abcabd", "*abd", true},
      {"abcabd", "a*b*d", true}, {"abcabd", "a*x*d", false}, {"Äiti", "ä*", true},    {"ab", "a*?", true},
      {"kissa", "*SS*", true},   {"kissa", "k?ssa", true},   {"kisa", "k?ssa", false}, {"abc", "abc*", true},
      // A "?" right after "*" is absorbed by it; elsewhere it is one
      // character, never a blank.
      {"A", "A*?", true},        {"x", "*?x", true},         {"ax", "*?x", true},     {"a x", "*??x", true},
      {"ab x", "*?*x", true},    {"a ", "a*?", true},        {"abc", "*?", true},     {"", "*?", true},
      {"a c", "a?*c", false},    {"ac", "a?*c", false},      {"abc", "a?*c", true},   {"", "?*", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " ~ " + c.mask);
    EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), c.match);
  }
}

TEST(UtilsText, PatternListsAndNumberConditions) {
  // Declared before the settings change and destroyed when the test ends, also when an ASSERT
  // below leaves early.
  TFormatSettingsGuard guard;
  SetProgramFormatSettings();
  struct Case {
    double value;
    const char* condition;
    bool match;
  };
  // A bare "5" is no condition; equality needs "=5". The lower end belongs to the range, as 5.5 in
  // "5.5-6" shows, and the minus in "<-5" is a sign, not a range. Stars round a condition are
  // skipped, which fits the form "*>10*" that ParseSearchPatterns makes. Point and comma both work
  // as the decimal mark.
  const Case cases[] = {
      {5, "1-10", true},   {11, "1-10", false}, {5, ">=5", true},  {5, "<>5", false}, {5, "5", false},
      {4, "<5", true},     {6, ">5", true},     {5, "=5", true},   {5, "<=5", true},  {5.5, "5.5-6", true},
      {-6, "<-5", true},   {5, "*>4*", true},   {5, "><5", false}, {5, ">x", false},  {1.5, "1,5-2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    EXPECT_EQ(MatchesNumberCondition(c.value, QString::fromLatin1(c.condition)), c.match);
  }

  std::unique_ptr<TSafeStringList> include, exclude;
  ParseSearchPatterns(QStringLiteral("Kissa,\"KOIRA\",a*b, >10"), include, true);
  ASSERT_TRUE(include);
  // Plain words are put in lower case and wrapped in stars to match anywhere. Quotes are removed
  // and no stars added, so "koira" must be the whole text. A word with its own star keeps its
  // form.
  EXPECT_EQ(Items(include), QStringList({"*kissa*", "koira", "a*b", "*>10*"}));
  ParseSearchPatterns(QStringLiteral(" , "), exclude, true);
  // With no patterns the pointer is null, not an empty list; MatchesPatternLists takes null as no
  // restriction.
  EXPECT_FALSE(exclude);
  ParseSearchPatterns(QStringLiteral("*vanha*"), exclude, false);
  ASSERT_TRUE(exclude);

  EXPECT_TRUE(MatchesPatternLists(include.get(), exclude.get(), false, 0, QStringLiteral("Mikkissa")));
  // "*kissa*" matches here, but an excluded pattern wins over an included one.
  EXPECT_FALSE(MatchesPatternLists(include.get(), exclude.get(), false, 0, QStringLiteral("vanha kissa")));
  EXPECT_FALSE(MatchesPatternLists(include.get(), exclude.get(), false, 0, QStringLiteral("koiranen")));
  EXPECT_TRUE(MatchesPatternLists(include.get(), exclude.get(), false, 0, QStringLiteral("Koira")));
  // With true the number is tested too: the text "12" fits none of the patterns, but 12 is above
  // 10.
  EXPECT_TRUE(MatchesPatternLists(include.get(), nullptr, true, 12, QStringLiteral("12")));
  EXPECT_FALSE(MatchesPatternLists(include.get(), nullptr, true, 9, QStringLiteral("9")));
  EXPECT_TRUE(MatchesPatternLists(nullptr, exclude.get(), false, 0, QStringLiteral("uusi")));
  EXPECT_TRUE(MatchesPatternLists(nullptr, nullptr, false, 0, QString()));
}

TEST(UtilsText, Arrays) {
  EXPECT_TRUE(IntInArray(3, {1, 2, 3}));
  EXPECT_FALSE(IntInArray(4, {1, 2, 3}));
  EXPECT_TRUE(StrInArray(QStringLiteral("b"), {"a", "b"}));
  EXPECT_FALSE(StrInArray(QStringLiteral("B"), {"a", "b"}));
  EXPECT_TRUE(CharInArray(u'x', {u'a', u'x'}));
  EXPECT_EQ(IndexOfInt({5, 6, 6}, 6), 1);
  EXPECT_EQ(IndexOfInt({}, 6), -1);
  EXPECT_EQ(IndexOfStr({"a", "b"}, QStringLiteral("b")), 1);
  EXPECT_EQ(IndexOfStr({"a", "b"}, QStringLiteral("c")), -1);
  EXPECT_TRUE(IntArraysIntersect({1, 2}, {3, 2}));
  EXPECT_FALSE(IntArraysIntersect({1, 2}, {}));
  // Removes every occurrence, not just the first.
  EXPECT_EQ(IntArrayWithout(2, {2, 1, 2, 3}), TIntegerArray({1, 3}));
  // The first array names what to remove from the second, whose order is kept.
  EXPECT_EQ(IntsWithout({1, 3}, {3, 2, 1, 4}), TIntegerArray({2, 4}));

  TIntegerArray dest = {7};
  // True skips values already present, including those added by this same call: the second 5 is
  // dropped, while 0 is a value like others.
  AppendIntArray({0, 5, 5}, dest, true);
  EXPECT_EQ(dest, TIntegerArray({7, 0, 5}));
  AppendIntArray({7, 8}, dest, false);
  EXPECT_EQ(dest, TIntegerArray({7, 0, 5, 7, 8}));
  // Source and target are the same array, so the helper must cope with its source growing while it
  // copies: five items become ten.
  AppendIntArray(dest, dest, false);
  EXPECT_EQ(dest.size(), 10u);
  // Returns the index of the new item, which is the size before the call.
  EXPECT_EQ(AddToIntArray(dest, 1), 10);
  TStringArray texts;
  AddToStrArray(texts, QStringLiteral("x"));
  EXPECT_EQ(texts, TStringArray({"x"}));

  EXPECT_EQ(SingleIntArray(5), TIntegerArray({5}));
  // Zero and negative values give an empty array, not an array holding them.
  EXPECT_TRUE(SingleIntArray(0).empty());
  EXPECT_TRUE(SingleIntArray(-1).empty());
  EXPECT_EQ(OpenArrayToIntArray({1, 2}), TIntegerArray({1, 2}));
  EXPECT_EQ(JoinIntArray({1, -2, 3}, QStringLiteral(", ")), QStringLiteral("1, -2, 3"));
  EXPECT_EQ(JoinIntArray({}, QStringLiteral(",")), QString());
  EXPECT_EQ(JoinIntArrayChar({1, 2}, u';'), QStringLiteral("1;2"));
  // Items that are empty or not numbers become 0 instead of being skipped, so later items keep
  // their positions.
  EXPECT_EQ(StrToIntArray(QStringLiteral("1, 2,,x")), TIntegerArray({1, 2, 0, 0}));
  EXPECT_EQ(StrToIntArray(QStringLiteral("a,,b")), TIntegerArray({0, 0, 0}));
  EXPECT_TRUE(StrToIntArray(QString()).empty());
  EXPECT_EQ(ConcatStrArray({"a"}, {"b", "c"}), TStringArray({"a", "b", "c"}));
  // Case counts, and the first occurrence of each text sets the order.
  EXPECT_EQ(UniqueStrArray({"a", "b", "a", "A"}), TStringArray({"a", "b", "A"}));
}

TEST(UtilsText, FilesAndFolders) {
  // Only the last extension is cut. Both kinds of slash separate folders, and the dot in the
  // folder "x.d" further down is not taken for an extension.
  EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("C:\\a\\b.c.txt")), QStringLiteral("b.c"));
  EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("C:\\a\\b")), QStringLiteral("b"));
  EXPECT_EQ(ExtractFileNameNoExt(QStringLiteral("/tmp/x.d/name")), QStringLiteral("name"));

  const QString dir = testsupport::NewTempFolder(QStringLiteral("utilsfiles"));
  const QString file = dir + QStringLiteral("a.txt");
  {
    // Closed when the block ends, before the file is searched for and deleted.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A folder whose name fits the pattern, to show that the search returns folders along with
  // files.
  QDir().mkpath(dir + QStringLiteral("sub.txt"));
  QFile(dir + QStringLiteral("b.log")).open(QIODevice::WriteOnly);
  QStringList found = Items(FindFileNames(dir + QStringLiteral("*.txt")));
  // Sorted because the order in which the names are found is not relied on.
  found.sort();
  EXPECT_EQ(found, QStringList({"a.txt", "sub.txt"}));
  EXPECT_EQ(FindFileNames(dir + QStringLiteral("none*"))->Count(), 0);

  DeleteFileIfExists(file);
  EXPECT_FALSE(QFileInfo::exists(file));
  DeleteFileIfExists(file);  // no failure when missing

  // Kept to show that making folders leaves the current folder as it was.
  const QString before = QDir::currentPath();
  // With true the last part is a file name and only the folders before it are made. With false the
  // last part is a folder as well, and the path comes back with a slash at the end.
  const QString path = ForceFullPath(dir + QStringLiteral("x/y/z.txt"), true);
  EXPECT_EQ(path, dir + QStringLiteral("x/y/z.txt"));
  EXPECT_TRUE(QFileInfo(dir + QStringLiteral("x/y")).isDir());
  EXPECT_EQ(ForceFullPath(dir + QStringLiteral("w\\v"), false), dir + QStringLiteral("w/v/"));
  EXPECT_TRUE(QFileInfo(dir + QStringLiteral("w/v")).isDir());
  EXPECT_EQ(QDir::currentPath(), before);
  EXPECT_EQ(ForceFullPath(QStringLiteral("rel"), false), QDir::currentPath() + QStringLiteral("/rel/"));
  // The relative path lies under the current folder, not the temporary one, so it is cleaned up
  // here.
  QDir(QDir::currentPath() + QStringLiteral("/rel")).removeRecursively();
}

// A folder that cannot be made (a file has its name) beeps; the path is
// still returned for the caller's own file call to fail on.
TEST(UtilsText, ForceFullPathBeepsWhenTheFolderCannotBeMade) {
  const QString dir = testsupport::NewTempFolder(QStringLiteral("utilsforce"));
  {
    // An ordinary file that takes the name, so the folder "taken/sub" cannot be made below it.
    QFile f(dir + QStringLiteral("taken"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Has to exist before the calls, since the beeps are counted through it.
  TInteractionScript script;
  EXPECT_EQ(ForceFullPath(dir + QStringLiteral("taken/sub/z.txt"), true), dir + QStringLiteral("taken/sub/z.txt"));
  EXPECT_EQ(script.Beeps().size(), 1u);
  EXPECT_EQ(ForceFullPath(dir + QStringLiteral("free/sub"), false), dir + QStringLiteral("free/sub/"));
  // The count runs over the whole test: still one, because the call that succeeded did not beep.
  EXPECT_EQ(script.Beeps().size(), 1u);
}

}  // namespace
