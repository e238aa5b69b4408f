/*
 * Checks the string helpers against fixed expected values. Positions are one-based and 0 means not
 * found, so results can be passed on as indexes without adjustment. Out-of-range indexes and
 * counts are clamped or give an empty result rather than an error. The helpers come in two
 * families that must not be mixed up: the plain ones fold ASCII letters only, while the Ansi ones
 * also fold letters such as ä and compare in locale order. QString treats null and empty as equal,
 * so an expected QString() accepts either.
 */
#include "platform/StrUtils.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

// An index below 1 is moved to 1 without shortening the count: index -5 with count 2 still gives
// "ab". A count that runs past the end is cut to what is left, so index 4 with count 10 gives
// "def".
TEST(StrUtilsTest, CopyClampsLikeTheOriginal) {
  struct Case {
    int index, count;
    const char* expected;
  } cases[] = {
      {1, 3, "abc"}, {2, 2, "bc"},  {0, 2, "ab"},   {-5, 2, "ab"}, {4, 10, "def"}, {6, 1, "f"},
      {7, 1, ""},    {3, 0, ""},    {3, -1, ""},    {1, 100, "abcdef"}, {100, 1, ""},
  };
  for (const Case& c : cases) {
    // All rows share one expectation, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << c.index << "," << c.count);
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), c.index, c.count), QString::fromLatin1(c.expected));
  }
  EXPECT_EQ(Copy(QString(), 1, 5), QString());
  // Without a count, everything from the index to the end is taken.
  EXPECT_EQ(Copy(QStringLiteral("abcdef"), 3), QStringLiteral("cdef"));
}

TEST(StrUtilsTest, PosAndPosExAreOneBased) {
  EXPECT_EQ(Pos(QStringLiteral("b"), QStringLiteral("abcb")), 2);
  EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abc")), 0);
  EXPECT_EQ(Pos(QString(), QStringLiteral("abc")), 0);
  EXPECT_EQ(Pos(QStringLiteral("abc"), QStringLiteral("ab")), 0);
  EXPECT_EQ(Pos(QChar('c'), QStringLiteral("abc")), 3);
  // The third argument is where the search begins, but the result still counts from the start of
  // the string: searching "abcb" from 3 gives 4, not 2. A start of 0, or of 5 in this
  // four-character string, finds nothing.
  EXPECT_EQ(PosEx(QStringLiteral("b"), QStringLiteral("abcb"), 3), 4);
  EXPECT_EQ(PosEx(QStringLiteral("b"), QStringLiteral("abcb"), 2), 2);
  EXPECT_EQ(PosEx(QStringLiteral("b"), QStringLiteral("abcb"), 0), 0);
  EXPECT_EQ(PosEx(QStringLiteral("b"), QStringLiteral("abcb"), 5), 0);
}

TEST(StrUtilsTest, TrimRemovesControlsAndBlanksOnly) {
  // Tabs, line breaks and the control characters 0x01 and 0x1f go together with the blanks, but
  // only at the ends; the blank between a and b stays.
  const QString s = QStringLiteral("\t\r\n a b \x01\x1f ");
  EXPECT_EQ(Trim(s), QStringLiteral("a b"));
  EXPECT_EQ(TrimLeft(s), QStringLiteral("a b \x01\x1f "));
  EXPECT_EQ(TrimRight(s), QStringLiteral("\t\r\n a b"));
  // A no-break space is not trimmed.
  EXPECT_EQ(Trim(QStringLiteral("\u00a0x")), QStringLiteral("\u00a0x"));
  EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

TEST(StrUtilsTest, CaseMappingAndComparisons) {
  // ä and ö pass through unchanged here, while the Ansi variants below convert them.
  EXPECT_EQ(UpperCase(QStringLiteral("abcäö")), QStringLiteral("ABCäö"));
  EXPECT_EQ(LowerCase(QStringLiteral("ABCÄÖ")), QStringLiteral("abcÄÖ"));
  EXPECT_EQ(AnsiUpperCase(QStringLiteral("abcäö")), QStringLiteral("ABCÄÖ"));
  EXPECT_EQ(AnsiLowerCase(QStringLiteral("ABCÄÖ")), QStringLiteral("abcäö"));

  EXPECT_TRUE(SameText(QStringLiteral("Abc"), QStringLiteral("aBC")));
  EXPECT_FALSE(SameText(QStringLiteral("ä"), QStringLiteral("Ä")));
  EXPECT_TRUE(AnsiSameText(QStringLiteral("ä"), QStringLiteral("Ä")));
  EXPECT_FALSE(AnsiSameText(QStringLiteral("a"), QStringLiteral("ab")));

  // Compares character codes: B is 66 and a is 97, so B comes first. CompareText folds case and
  // reverses that order.
  EXPECT_LT(CompareStr(QStringLiteral("B"), QStringLiteral("a")), 0);
  EXPECT_GT(CompareText(QStringLiteral("B"), QStringLiteral("a")), 0);
  EXPECT_EQ(CompareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  // Folding to upper case puts '_' after letters.
  EXPECT_GT(CompareText(QStringLiteral("_"), QStringLiteral("a")), 0);
  EXPECT_LT(CompareText(QStringLiteral("ab"), QStringLiteral("abc")), 0);

  EXPECT_EQ(AnsiCompareText(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  EXPECT_LT(AnsiCompareText(QStringLiteral("a"), QStringLiteral("B")), 0);
  EXPECT_NE(AnsiCompareStr(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
  // Case still counts here, yet a comes before B because letters are ordered by locale, unlike in
  // CompareStr.
  EXPECT_LT(AnsiCompareStr(QStringLiteral("a"), QStringLiteral("B")), 0);
  // Finnish order: å, ä and ö come after z.
  EXPECT_GT(AnsiCompareText(QStringLiteral("ä"), QStringLiteral("z")), 0);
  EXPECT_LT(AnsiCompareText(QStringLiteral("å"), QStringLiteral("Ä")), 0);
}

TEST(StrUtilsTest, StringReplaceFlags) {
  const QString s = QStringLiteral("aXbxcX");
  // Without rfReplaceAll only the first match changes. rfIgnoreCase alone gives the same result as
  // no flags, because the first match is the capital X at position 2 either way; the lower-case x
  // only falls when both flags are set.
  struct Case {
    TReplaceFlags flags;
    const char* expected;
  } cases[] = {
      {{}, "a-bxcX"},
      {{rfReplaceAll}, "a-bxc-"},
      {{rfIgnoreCase}, "a-bxcX"},
      {{rfReplaceAll, rfIgnoreCase}, "a-b-c-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(StringReplace(s, QStringLiteral("X"), QStringLiteral("-"), c.flags), QString::fromLatin1(c.expected));
  }
  EXPECT_EQ(StringReplace(QStringLiteral("ÄÄ"), QStringLiteral("ä"), QStringLiteral("a"), {rfReplaceAll, rfIgnoreCase}),
            QStringLiteral("aa"));
  // An empty pattern matches nothing and the input comes back unchanged.
  EXPECT_EQ(StringReplace(s, QString(), QStringLiteral("-"), {rfReplaceAll}), s);
  // The replacement is not searched again.
  EXPECT_EQ(StringReplace(QStringLiteral("aa"), QStringLiteral("a"), QStringLiteral("aa"), {rfReplaceAll}),
            QStringLiteral("aaaa"));
}

TEST(StrUtilsTest, QuotingBothWays) {
  EXPECT_EQ(QuotedStr(QStringLiteral("it's")), QStringLiteral("'it''s'"));
  EXPECT_EQ(QuotedStr(QString()), QStringLiteral("''"));
  EXPECT_EQ(AnsiQuotedStr(QStringLiteral("a\"b"), QChar('"')), QStringLiteral("\"a\"\"b\""));

  // Text is unquoted only when it starts with a quote and a closing one follows, otherwise it
  // comes back whole. Anything after the closing quote is dropped, so 'ab'c gives ab. A lone quote
  // is the exception and gives an empty string.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"'it''s'", "it's"}, {"''", ""},         {"abc", "abc"},  {"'abc", "'abc"},
      {"abc'", "abc'"},    {"'ab'c", "ab"},    {"", ""},        {"'", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(AnsiDequotedStr(QString::fromLatin1(c.in), QChar('\'')), QString::fromLatin1(c.out));
  }
  // The call changes its argument: it removes the quoted part, both quotes included, and leaves
  // the rest for the caller to go on parsing. The doubled quote inside does not end the part.
  QString src = QStringLiteral("'a''b' rest");
  EXPECT_EQ(AnsiExtractQuotedStr(src, QChar('\'')), QStringLiteral("a'b"));
  EXPECT_EQ(src, QStringLiteral(" rest"));
}

TEST(StrUtilsTest, SmallHelpers) {
  EXPECT_EQ(StringOfChar(QChar('-'), 3), QStringLiteral("---"));
  EXPECT_EQ(StringOfChar(QChar('-'), -1), QString());
  EXPECT_EQ(DupeString(QStringLiteral("ab"), 2), QStringLiteral("abab"));
  EXPECT_EQ(LeftStr(QStringLiteral("abc"), 5), QStringLiteral("abc"));
  EXPECT_EQ(RightStr(QStringLiteral("abc"), 2), QStringLiteral("bc"));
  EXPECT_EQ(RightStr(QStringLiteral("abc"), 0), QString());
  EXPECT_EQ(MidStr(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
  EXPECT_TRUE(StartsText(QStringLiteral("AB"), QStringLiteral("abc")));
  EXPECT_TRUE(EndsText(QStringLiteral("BC"), QStringLiteral("abc")));
  // Matching here folds non-ASCII letters too, unlike SameText.
  EXPECT_TRUE(ContainsText(QStringLiteral("xÄy"), QStringLiteral("ä")));
  EXPECT_FALSE(StartsStr(QStringLiteral("AB"), QStringLiteral("abc")));
  // The first argument is a set of characters, not a substring. Position 2 of a/b is the slash;
  // position 4 lies past the end and gives false.
  EXPECT_TRUE(IsDelimiter(QStringLiteral("/\\"), QStringLiteral("a/b"), 2));
  EXPECT_FALSE(IsDelimiter(QStringLiteral("/"), QStringLiteral("a/b"), 4));
  // The last character that belongs to the set wins, whichever it is: the slash at 6 beats the dot
  // at 4.
  EXPECT_EQ(LastDelimiter(QStringLiteral("/."), QStringLiteral("a/b.c/d")), 6);
  EXPECT_EQ(LastDelimiter(QStringLiteral("/"), QStringLiteral("abc")), 0);
}
