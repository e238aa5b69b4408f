/*
 * Checks how single values are converted by keyword on their way in or out, and how street
 * addresses, postal lines and language versions are put together or taken apart. The tables hold
 * plain literals that are turned into QString, passed to the function and compared exactly, with a
 * trace naming the row. The direction flag matters because one keyword can do different work each
 * way. The UTC offset function is shared state: the Unix time test replaces it and has to reset it
 * before it ends.
 */
#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

namespace {

// Decodes as UTF-8 because the tables hold letters such as the ä of "Kyllä"; read as Latin-1 that
// letter would become two characters and its row would fail.
QString SiirtoText(const char* text) { return QString::fromUtf8(text); }

struct ConversionCase {
  const char* Conversion;
  const char* Value;
  // True converts on the way out, false on the way in. With VVKKPP, "01.02.2024" goes out as
  // "240201", while "240101" comes in as "01.01.2024".
  bool ToExternal;
  // Empty when nothing is left or the value is rejected, such as the impossible date 31.02.2024.
  // Equal to Value when the keyword leaves the text alone.
  const char* Expected;
};

TEST(UtilsSiirto, ConversionTable) {
  // DELSPC shrinks runs of blanks to one but does not trim the ends. SPC3 adds its blank as soon
  // as three characters are there, so "001" gains one at the end and "00" does not. Two-digit
  // years split by century: 24 is read as 2024 and 45 as 1945. Keywords are case-sensitive, so
  // "delspc" changes nothing.
  const ConversionCase cases[] = {
      {"DELSPC", "a   b", false, "a b"},
      {"DELSPC", "  a  b  ", true, " a b "},
      {"STRIP1", "Anna Maija Koti", false, "Anna"},
      {"STRIP1", "Anna", false, "Anna"},
      {"STRIP2", "Anna Maija Koti", false, "Maija"},
      {"STRIP2", "Anna   Maija Koti", true, "Maija"},
      {"STRIP2", "Anna", false, ""},
      {"STRIP2->", "Anna Maija Koti", false, "Maija Koti"},
      {"STRIP2->", "Anna", false, ""},
      {"SPC3", "00100", false, "001 00"},
      {"SPC3", "001", true, "001 "},
      {"SPC3", "00", true, "00"},
      {"SPC", "00100", false, "00100"},
      {"SOTU", "131052308T", false, "131052-308T"},
      {"SOTU", "311265", true, "311265-XXXX"},
      {"SOTU", "01011925", false, "010125-XXXX"},
      {"SOTU", "131052-308U", false, ""},
      {"DELBGN02", "FI123", false, "123"},
      {"DELBGN2", "FI123", false, "123"},
      {"DELBGN10", "FI123", false, ""},
      // Exports of dates.
      {"VVVVKKPP", "1.2.2024", true, "20240201"},
      {"VVVV-KK-PP", "1.2.2024", true, "2024-02-01"},
      {"VVKKPP", "01.02.2024", true, "240201"},
      {"VVKKPP", "31.02.2024", true, ""},
      {"VVKKPP", "", true, ""},
      // Imports of dates.
      {"VVKKPP", "240101", false, "01.01.2024"},
      {"VVKKPP", "450101", false, "01.01.1945"},
      {"VVVV-KK-PP", "2024-02-29", false, "29.02.2024"},
      {"VVVV-KK-PP", "2024-02-30", false, ""},
      {"VVVVKKPP", "20240201", false, "01.02.2024"},
      {"VVVVKKPP", "2024", false, ""},
      {"VVVVKKPP", "", false, ""},
      // Flags.
      {"BOOLEAN", "x", false, "1"},
      {"BOOLEAN", "X", false, "1"},
      {"BOOLEAN", "Kyllä", false, "1"},
      {"BOOLEAN", "ei", false, ""},
      {"BOOLEAN", "maybe", false, "maybe"},
      {"BOOLEAN", "x", true, "x"},
      // The import keywords do nothing on export, unknown ones nothing at all.
      {"UNIX", "1700000000", true, "1700000000"},
      {"NOTHING", "a  b", false, "a  b"},
      {"delspc", "a  b", false, "a  b"},
      {"", "a", false, "a"},
  };
  for (const ConversionCase& c : cases) {
    // The first part is made a std::string because two const char pointers cannot be added.
    SCOPED_TRACE(std::string(c.Conversion) + " / " + c.Value + (c.ToExternal ? " out" : " in"));
    EXPECT_EQ(ApplySiirtoConversion(SiirtoText(c.Conversion), SiirtoText(c.Value), c.ToExternal), SiirtoText(c.Expected));
  }
}

TEST(UtilsSiirto, UnixTimes) {
  // 1700000000 is 14.11.2023 22:13:20 UTC: Finnish winter time (+2) is
  // already the 15th, UTC still the 14th.
  SetUtcOffsetFunction([](TDateTime) { return 120; });
  // The offset is in minutes: 120 moves 22:13:20 to 00:13:20 of the next day, so the date alone
  // shows whether it was applied.
  EXPECT_EQ(ApplySiirtoConversion(QStringLiteral("UNIX"), QStringLiteral("1700000000"), false),
            QStringLiteral("15.11.2023"));
  // Thirteen digits are read as milliseconds, giving the same second as above.
  EXPECT_EQ(ApplySiirtoConversion(QStringLiteral("UNIX"), QStringLiteral("1700000000000"), false),
            QStringLiteral("15.11.2023"));
  SetUtcOffsetFunction([](TDateTime) { return 0; });
  EXPECT_EQ(ApplySiirtoConversion(QStringLiteral("UNIX"), QStringLiteral("1700000000"), false),
            QStringLiteral("14.11.2023"));
  EXPECT_EQ(ApplySiirtoConversion(QStringLiteral("UNIX"), QStringLiteral("1700000000123"), false),
            QStringLiteral("14.11.2023"));
  EXPECT_EQ(ApplySiirtoConversion(QStringLiteral("UNIX"), QStringLiteral("1"), false), QStringLiteral("01.01.1970"));
  // EXPECT failures do not leave the test, so the reset is reached even when a comparison above
  // fails.
  ResetUtcOffsetFunction();
  // Zero in any length counts as no time, though "1" above is a date. Fourteen digits, a letter or
  // a minus sign give an empty text too.
  const char* empty[] = {"0", "", "17000000001234", "17000x0000", "-1700000000", "000"};
  for (const char* value : empty) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ApplySiirtoConversion(QStringLiteral("UNIX"), SiirtoText(value), false), QString());
  }
}

TEST(UtilsSiirto, StreetAddress) {
  struct Case {
    const char* Street;
    const char* Number;
    const char* Letter;
    const char* Apartment;
    // Chooses the word before the apartment when no letter is given: 2 gives "bst", 1 and 3 give
    // "as".
    int Lang;
    const char* Expected;
  };
  const Case cases[] = {
      {"Kotikatu", "3", "A", "12", 1, "Kotikatu 3 A 12"},
      {"Kotikatu", "3", "", "12", 1, "Kotikatu 3 as 12"},
      {"Kotikatu", "3", "", "12", 2, "Kotikatu 3 bst 12"},
      {"Kotikatu", "3", "", "12", 3, "Kotikatu 3 as 12"},
      {"Kotikatu", "3", "A", "", 1, "Kotikatu 3 A"},
      {"Kotikatu", "3", "", "", 2, "Kotikatu 3"},
      {" Kotikatu ", " 3 ", " A ", " 12 ", 1, "Kotikatu 3 A 12"},
      // A letter of blanks is still given: no word is added.
      {"Kotikatu", "3", " ", "12", 1, "Kotikatu 3 12"},
      {"", "", "", "", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Street) + "|" + c.Number + "|" + c.Letter + "|" + c.Apartment);
    EXPECT_EQ(TParsingUtils::ParseLahiosoite(SiirtoText(c.Street), SiirtoText(c.Number), SiirtoText(c.Letter), SiirtoText(c.Apartment), c.Lang),
              SiirtoText(c.Expected));
  }
}

TEST(UtilsSiirto, PostalLine) {
  struct Case {
    const char* Line;
    const char* Code;
    const char* Place;
  };
  // The split takes one blank only, so a second one stays in front of the place. A line with no
  // code in front goes whole to the place.
  const Case cases[] = {
      {"00100 Helsinki", "00100", "Helsinki"},
      {"00100  Helsinki ", "00100", " Helsinki "},
      {"00100", "00100", ""},
      {"Helsinki", "", "Helsinki"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    // Filled beforehand so that an output the call failed to clear would show, such as the place
    // for "00100".
    QString code = QStringLiteral("old"), place = QStringLiteral("old");
    TParsingUtils::ParsePostiosoite(SiirtoText(c.Line), code, place);
    EXPECT_EQ(code, SiirtoText(c.Code));
    EXPECT_EQ(place, SiirtoText(c.Place));
  }
}

TEST(UtilsSiirto, LanguageVersions) {
  TKieliVersiot k = TKieliVersiot::GetKieliVersiot(QStringLiteral("Ruotsi"), 2);
  EXPECT_EQ(k.Sv, QStringLiteral("Ruotsi"));
  EXPECT_TRUE(k.Fi.isEmpty());
  EXPECT_TRUE(k.En.isEmpty());
  EXPECT_TRUE(k.IsFilled());
  EXPECT_EQ(TKieliVersiot::GetKieliHuomioiden(k, 2), QStringLiteral("Ruotsi"));
  // There is no fallback to another language: only Sv is filled, so number 1 gives an empty text.
  EXPECT_EQ(TKieliVersiot::GetKieliHuomioiden(k, 1), QString());
  k.Clear();
  EXPECT_FALSE(k.IsFilled());
  // 4 is outside the numbers 1 to 3, so the text is not stored at all.
  EXPECT_FALSE(TKieliVersiot::GetKieliVersiot(QStringLiteral("x"), 4).IsFilled());

  TKieliVersiot all;
  all.Fi = QStringLiteral("kissa");
  all.Sv = QStringLiteral("katt");
  all.En = QStringLiteral("cat");
  EXPECT_EQ(TKieliVersiot::GetKieliHuomioiden(all, 1), QStringLiteral("kissa"));
  EXPECT_EQ(TKieliVersiot::GetKieliHuomioiden(all, 3), QStringLiteral("cat"));
  EXPECT_EQ(TKieliVersiot::GetKieliHuomioiden(all, 0), QString());

  // Case does not matter, but the whole text must match: "fin" is not taken for "fi".
  const std::pair<const char*, TKieliVersioOptions> texts[] = {
      {"fi", kvFi}, {"SV", kvSv}, {"En", kvEn}, {"de", kvNone}, {"", kvNone}, {"fin", kvNone}};
  for (const auto& [text, option] : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TKieliVersiot::GetKieliOption(SiirtoText(text)), option);
  }
  EXPECT_EQ(TKieliVersiot::GetKieliOption(1), kvFi);
  EXPECT_EQ(TKieliVersiot::GetKieliOption(2), kvSv);
  EXPECT_EQ(TKieliVersiot::GetKieliOption(3), kvEn);
  EXPECT_EQ(TKieliVersiot::GetKieliOption(4), kvNone);
}

}  // namespace
