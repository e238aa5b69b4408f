/*
 * Checks the helpers that validate, complete and convert identity codes, business and bank
 * numbers, e-mail addresses, key codes, OIDs, GUIDs, examination terms and date texts. Many tests
 * walk a table of input and expected result and name the input through SCOPED_TRACE, so a failure
 * inside the loop points to its row. Refused input shows up as false, an empty string, 0 or -1
 * depending on the helper, while IbanToBic hands the input back. The Finnish identity code tests
 * also depend on one shared reform flag, which HetuReformScope sets before the first call and
 * restores when its block ends.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "Utils/utils.h"
#include "platform/SysInfo.h"
#include "platform/DateTime.h"
#include "support/TestSupport.h"

namespace {

// Each test states the reform flag it needs and puts the old value back.
class HetuReformScope {
 public:
  // The initialiser reads the old flag before the body overwrites it. The other order would save
  // the new value and make the restore useless.
  explicit HetuReformScope(bool value) : FOld(HetuReform()) { SetHetuReform(value); }
  // Runs also when a failed ASSERT returns early from a test, so the flag does not leak into the
  // next one.
  ~HetuReformScope() { SetHetuReform(FOld); }

 private:
  bool FOld;
};

// Decodes as UTF-8 because some rows hold Ä, which is not ASCII. An empty literal gives an empty
// string, and Qt compares that as equal to a null QString().
QString S(const char* text) { return QString::fromUtf8(text); }

// The check character is the nine digits taken as one number modulo 31, used as an index into
// 0123456789ABCDEFHJKLMNPRSTUVWXY. For 131052-308T that is 131052308 mod 31 = 25, which is T. The
// century sign takes no part in it.
TEST(UtilsHetu, CheckHetuTable) {
  HetuReformScope reform(false);
  // AllowAe lets Ä stand for the check character, in either case, and AllowXXXX lets XXXX stand
  // for the last four characters. Rows that repeat a code differ only in these switches.
  struct Case {
    const char* Code;
    bool AllowAe, AllowXXXX, Valid;
  };
  const Case cases[] = {
      {"131052-308T", false, false, true},
      {"131052-308t", false, false, true},   // the check character is upper-cased
      {"131052-308U", false, false, false},  // wrong check character
      {"131052-000T", false, false, false},  // individual number 0
      {"131052-XXXX", false, false, false},
      {"131052-XXXX", false, true, true},
      {"131052-308Ä", false, false, false},
      {"131052-308Ä", true, false, true},
      {"131052-308ä", true, false, true},
      {"131052A308T", false, false, true},  // 2052: the same digits, so the same check character
      {"131052+308T", false, false, false},  // the 1800s are not accepted
      {"131052-308", false, false, false},
      {"131052-308TT", false, false, false},
      {"310252-308T", false, false, false},  // 31 February
      {"290200A1239", false, false, true},
      {"290200A123K", false, false, false},
      {"010594Y9021", false, false, false},  // reformed sign while the flag is off
      {"", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(CheckHetu(S(c.Code), c.AllowAe, c.AllowXXXX), c.Valid);
  }
}

// The same code goes through the check, the date and the storage conversion, first with the flag
// on and then with it off.
TEST(UtilsHetu, ReformedCenturySigns) {
  {
    HetuReformScope reform(true);
    EXPECT_TRUE(CheckHetu(QStringLiteral("010123B123B"), false, false));
    EXPECT_EQ(HetuToDate(QStringLiteral("010123B123B")), EncodeDate(2023, 1, 1));
    EXPECT_EQ(HetuToDate(QStringLiteral("010594Y9021")), EncodeDate(1994, 5, 1));
    EXPECT_TRUE(CheckHetu(QStringLiteral("010594Y9021"), false, false));
    // Every reformed sign maps to its century; lower case does not.
    for (QChar sign : QStringLiteral("YXWVU")) {
      SCOPED_TRACE(QString(sign).toStdString());
      EXPECT_EQ(HetuToDate(QStringLiteral("010594") + sign + QStringLiteral("9021")), EncodeDate(1994, 5, 1));
    }
    for (QChar sign : QStringLiteral("BCDEF")) {
      SCOPED_TRACE(QString(sign).toStdString());
      EXPECT_EQ(HetuToDate(QStringLiteral("010123") + sign + QStringLiteral("123B")), EncodeDate(2023, 1, 1));
    }
    EXPECT_EQ(HetuToDate(QStringLiteral("010123b123B")), 0);
    // A code with a reformed sign is stored as its eleven characters, while an old sign gives
    // seven bytes. HetuRawToText therefore has to tell the two layouts apart.
    EXPECT_EQ(HetuToRaw(QStringLiteral("010123B123B")), QByteArray("010123B123B"));
    EXPECT_EQ(HetuRawToText(QByteArray("010123B123B")), QStringLiteral("010123B123B"));
    // The old signs keep the short stored form with the flag on.
    EXPECT_EQ(HetuToRaw(QStringLiteral("131052-308T")), testsupport::FromHex("0F414D33303854"));
  }
  {
    HetuReformScope reform(false);
    EXPECT_FALSE(CheckHetu(QStringLiteral("010123B123B"), false, false));
    // The flag governs the date and storage conversions as well as the check, so switching it off
    // also stops B codes from being turned into dates or stored form.
    EXPECT_EQ(HetuToDate(QStringLiteral("010123B123B")), 0);
    EXPECT_TRUE(HetuToRaw(QStringLiteral("010123B123B")).isEmpty());
  }
}

// HetuToDate needs just the six digits and a century sign, so 010105A is enough, while 131052
// alone leaves the century open and gives 0. HetuToSex needs a code that passes the check: an even
// individual number such as 308 gives 2, an odd one such as 101 gives 1, and 0 means unknown.
TEST(UtilsHetu, HetuToDateAndSex) {
  HetuReformScope reform(false);
  EXPECT_EQ(HetuToDate(QStringLiteral("131052-308T")), EncodeDate(1952, 10, 13));
  EXPECT_EQ(HetuToDate(QStringLiteral("010105A")), EncodeDate(2005, 1, 1));
  EXPECT_EQ(HetuToDate(QStringLiteral("131052")), 0);
  EXPECT_EQ(HetuToDate(QStringLiteral("131352-308T")), 0);
  EXPECT_EQ(HetuToDate(QStringLiteral("1x1052-308T")), 0);
  EXPECT_EQ(HetuToSex(QStringLiteral("131052-308T")), 2);
  // Ä is accepted here without any switch, and 308 still decides the result.
  EXPECT_EQ(HetuToSex(QStringLiteral("131052-308Ä")), 2);
  EXPECT_EQ(HetuToSex(QStringLiteral("131052-XXXX")), 0);
  EXPECT_EQ(HetuToSex(QStringLiteral("131052-308U")), 0);
  EXPECT_EQ(HetuToSex(QStringLiteral("010101-101Y")), 1);
}

// CompleteHetu fills in what is missing: the century sign, and XXXX when there is no individual
// number. A tail that is present must pass the check, so 131052308T gains its hyphen while
// 131052-308U comes back empty.
TEST(UtilsHetu, CompleteHetuTable) {
  HetuReformScope reform(false);
  // A four-digit year overrides the guess from two digits. 1925 gives a hyphen although 25 alone
  // would give A, and 2099 gives A although 99 alone would give a hyphen.
  const std::pair<const char*, const char*> cases[] = {
      {"010105", "010105AXXXX"},
      {"311265", "311265-XXXX"},
      {"311265-", "311265-XXXX"},
      {"010105a", "010105AXXXX"},
      {"01012005", "010105AXXXX"},
      // The four-digit year keeps its century.
      {"01011925", "010125-XXXX"},
      {"01011999", "010199-XXXX"},
      {"01012099", "010199AXXXX"},
      {"01011899", ""},  // the 1800s have no accepted sign
      {"0101192x", ""},
      {"131052308T", "131052-308T"},
      {"131052-308t", "131052-308T"},
      {"131052-308U", ""},
      {"12345", ""},
      {"311365", ""},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(CompleteHetu(S(input)), S(expected));
  }
  // The guess changes between 30 and 31: year 31 counts as 1931 and year 30 as 2030.
  EXPECT_EQ(HetuCenturySign(QStringLiteral("010131")), u'-');
  EXPECT_EQ(HetuCenturySign(QStringLiteral("010130")), u'A');
}

// The last four bytes, 33 30 38 54, are the ASCII text 308T, and the three before them carry the
// date part. With XXXX just those three are stored, so the length tells the two forms apart.
TEST(UtilsHetu, StoredForm) {
  HetuReformScope reform(false);
  const QByteArray full = testsupport::FromHex("0F414D33303854");
  EXPECT_EQ(HetuToRaw(QStringLiteral("131052-308T")), full);
  EXPECT_EQ(HetuRawToText(full), QStringLiteral("131052-308T"));
  const QByteArray dateOnly = testsupport::FromHex("0F414D");
  EXPECT_EQ(HetuToRaw(QStringLiteral("131052-XXXX")), dateOnly);
  EXPECT_EQ(HetuRawToText(dateOnly), QStringLiteral("131052-XXXX"));
  // Round trips through the stored form, 2000s and the unknown check mark.
  for (const char* code : {"010105AXXXX", "290200A1239", "131052-308Ä"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(HetuRawToText(HetuToRaw(S(code))), S(code));
  }
  // A code that fails its check is not stored at all, not even as a bare date.
  EXPECT_EQ(HetuToRaw(QStringLiteral("131052-308U")), QByteArray());
  EXPECT_EQ(HetuRawToText(QByteArray()), QString());
  // Two bytes are one short of the date part, so no text can be built from them.
  EXPECT_EQ(HetuRawToText(QByteArray("\x0F\x41", 2)), QString());
}

// The check digit follows the Luhn rule, doubling every other digit from the first and adding the
// digits of the products: 811218987 gives 7+1+2+2+2+8+9+8+5 = 44, and 6 fills it up to 50. Outer
// spaces are trimmed and a plus sign is kept, but a space in place of the sign is refused.
TEST(UtilsHetu, SwedishPersonalNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"811218-9876", "811218-9876"}, {" 811218-9876 ", "811218-9876"}, {"811218+9876", "811218+9876"},
      {"811218-9875", ""},            {"811218 9876", ""},              {"81121x-9876", ""},
      {"811218-987", ""},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(CheckSwedishHetu(S(input)), S(expected));
  }
}

// The weights 7, 9, 10, 5, 8, 4, 2 are summed modulo 11. For 0737546 the sum is 196, the remainder
// 9 and the check digit 11 - 9 = 2; for 1572860 the sum 220 leaves 0, so the digit is 0. A space
// may stand in for the hyphen.
TEST(UtilsCodes, BusinessIdentityCode) {
  const std::pair<const char*, bool> cases[] = {
      {"1572860-0", true},  {"0737546-2", true},  {"1572860-1", false}, {"1572860 0", true},
      {"157286-0", false},  {"1572860-00", false}, {"15728a0-0", false}, {"", false},
  };
  for (const auto& [input, valid] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(CheckYTunnus(S(input)), valid);
  }
}

// The weights 7, 3, 1 run from the right: 123 gives 3*7 + 2*3 + 1*1 = 28, and 2 lifts it to 30, so
// 1232 is valid. The output drops leading zeros and is grouped in fives from the right, which can
// leave the first group shorter.
TEST(UtilsCodes, PaymentReference) {
  const std::pair<const char*, const char*> cases[] = {
      {"12345672", "123 45672"},  {"1232", "1232"},           {"1233", ""},
      {" 123 45672 ", "123 45672"}, {"0001232", "1232"},      {"12a45672", ""},
      {"2", ""},                  {"123456789014", "12 34567 89014"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(FormatViitenumero(S(input)), S(expected));
  }
}

// The six digits before the hyphen stay in front and the rest is filled with zeros to eight, so
// 123456-785 becomes 12345600000785. CheckIban also takes an account and returns its IBAN, and
// AccountToMachineForm lets a valid IBAN through as it is.
TEST(UtilsCodes, AccountsAndIban) {
  EXPECT_EQ(CheckIban(QStringLiteral("FI21 1234 5600 0007 85")), QStringLiteral("FI2112345600000785"));
  EXPECT_EQ(CheckIban(QStringLiteral("fi2112345600000785")), QStringLiteral("FI2112345600000785"));
  EXPECT_EQ(CheckIban(QStringLiteral("FI2212345600000785")), QString());
  EXPECT_EQ(CheckIban(QStringLiteral("FI211234560000078")), QString());  // FI needs 18
  EXPECT_EQ(CheckIban(QStringLiteral("DE89 3704 0044 0532 0130 00")), QStringLiteral("DE89370400440532013000"));
  // Letters count as two-digit numbers from A = 10 when the remainder by 97 is taken, so WEST is
  // part of what the check digits cover.
  EXPECT_EQ(CheckIban(QStringLiteral("GB82 WEST 1234 5698 7654 32")), QStringLiteral("GB82WEST12345698765432"));
  EXPECT_EQ(CheckIban(QStringLiteral("FI21")), QString());
  EXPECT_EQ(AccountToMachineForm(QStringLiteral("123456-785")), QStringLiteral("12345600000785"));
  EXPECT_EQ(AccountToMachineForm(QStringLiteral("123456-786")), QString());
  EXPECT_EQ(AccountToMachineForm(QStringLiteral("FI2112345600000785")), QStringLiteral("FI2112345600000785"));
  EXPECT_EQ(AccountToMachineForm(QString()), QString());
  // A lone hyphen has no digits on either side and is refused like the empty text.
  EXPECT_EQ(AccountToMachineForm(QStringLiteral("-")), QString());
  EXPECT_EQ(CheckIban(QStringLiteral("123456-785")), QStringLiteral("FI2112345600000785"));
  EXPECT_EQ(CheckIban(QStringLiteral("12345600000785")), QStringLiteral("FI2112345600000785"));
  EXPECT_EQ(AccountToIban(QStringLiteral("123456-785")), QStringLiteral("FI2112345600000785"));
  // An 18-character text with a hyphen at 7 is neither an account nor an
  // IBAN; it must be refused, not bounced between the two conversions.
  EXPECT_EQ(CheckIban(QStringLiteral("123456-78901234567")), QString());
  EXPECT_EQ(AccountToMachineForm(QStringLiteral("123456-78901234567")), QString());
}

// The IBAN standard fixes one length for a country. -1 marks a country without an entry, so test
// for it before using the result as a length.
TEST(UtilsCodes, IbanLengths) {
  EXPECT_EQ(IbanLength(QStringLiteral("FI")), 18);
  EXPECT_EQ(IbanLength(QStringLiteral("MT")), 31);
  EXPECT_EQ(IbanLength(QStringLiteral("NO")), 15);
  EXPECT_EQ(IbanLength(QStringLiteral("US")), -1);
}

// Without a match the input comes back unchanged, so a caller cannot detect failure by an empty
// result. The German row is a valid IBAN and still gets no BIC.
TEST(UtilsCodes, IbanToBic) {
  // Valid Finnish IBANs for a few bank codes, built from the account form.
  const std::pair<const char*, const char*> cases[] = {
      {"FI2112345600000785", "NDEAFIHH"},
      {"123456-785", "NDEAFIHH"},
      {"FI2212345600000785", "FI2212345600000785"},  // invalid: unchanged
      {"DE89370400440532013000", "DE89370400440532013000"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(IbanToBic(S(input)), S(expected));
  }
  // Bank numbers that start with 3 are told apart by the second digit, as 31 and 33 show, so a
  // lookup by the first digit alone would mix them up.
  const std::pair<const char*, const char*> banks[] = {
      {"400000", "HELSFIHH"}, {"500000", "OKOYFIHH"}, {"600000", "AABAFI22"}, {"800000", "DABAFIHH"},
      {"310000", "HANDFIHH"}, {"330000", "ESSEFIHX"}, {"340000", "DABAFIHX"}, {"360000", "TAPIFI22"},
      {"370000", "DNBAFIHX"}, {"380000", "SWEDFIHH"}, {"390000", "SBANFIHH"}, {"200000", "NDEAFIHH"},
  };
  for (const auto& [bank, bic] : banks) {
    SCOPED_TRACE(bank);
    // Find an account of that bank whose check digit works out.
    QString iban;
    // The last digit is the check digit, so with the tens digit held at 1 one of 10 to 19 fits.
    // For 200000 it is 14: the 2 and the 1 double to 4 and 2, and 4 more makes 10.
    for (int last = 10; last < 100 && iban.isEmpty(); ++last)
      iban = AccountToIban(S(bank) + u'-' + QString::number(last));
    // ASSERT ends the test here, as an empty IBAN leaves nothing to look up.
    ASSERT_FALSE(iban.isEmpty());
    EXPECT_EQ(IbanToBic(iban), S(bic));
  }
  // Bank code 7 is not in the table.
  QString other;
  for (int last = 10; last < 100 && other.isEmpty(); ++last)
    other = AccountToIban(QStringLiteral("700000-") + QString::number(last));
  ASSERT_FALSE(other.isEmpty());
  EXPECT_EQ(IbanToBic(other), other);
}

TEST(UtilsCodes, Email) {
  const std::pair<const char*, bool> cases[] = {
      {"matti.meikalainen@c.fi", true},
      {"Matti@Example.FI", true},
      {"ÄÖ@esimerkki.fi", true},
      {"  a@b.fi  ", true},
      {"#emaila@b.fi", true},  // the marker loses its '#', the rest stays
      {"a..b@c.fi", false},
      {"a@c..fi", false},
      {".a@c.fi", false},
      {"a.@c.fi", false},
      {"a@c.f", false},
      {"a@cfi", false},
      {"a@b@c.fi", false},
      {"a b@c.fi", false},
      {"@c.fi", false},
      {"a@", false},
      {"a@.fi", true},
      {"abc", false},
      {"a,b@c.fi", false},
  };
  for (const auto& [input, valid] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(IsValidEmail(S(input)), valid);
  }
  // Bad entries drop out without an error, and the remaining ones are joined with a comma and a
  // space whatever spacing came in.
  EXPECT_EQ(FilterValidEmails(QStringLiteral("a@b.fi,bad, c@d.fi,\"x,y\"@e.fi")), QStringLiteral("a@b.fi, c@d.fi"));
  EXPECT_EQ(FilterValidEmails(QStringLiteral("bad,worse")), QString());
}

// IsHex32 wants exactly 32 lower-case digits; the refused texts have an upper-case half and a
// length of 31. IsKeyCodeText takes either case in four groups of five joined by hyphens.
TEST(UtilsCodes, HexAndKeyCodes) {
  EXPECT_TRUE(IsHex32(QStringLiteral("0123456789abcdef0123456789abcdef")));
  EXPECT_FALSE(IsHex32(QStringLiteral("0123456789ABCDEF0123456789abcdef")));
  EXPECT_FALSE(IsHex32(QStringLiteral("0123456789abcdef0123456789abcde")));
  bool zero = false;
  EXPECT_TRUE(IsKeyCodeText(QStringLiteral("0A1b2-C3d4E-5f6A7-89abc"), zero));
  // The flag tells whether the text starts with 0. A later call overwrites it in both directions,
  // so read it before calling again.
  EXPECT_TRUE(zero);
  EXPECT_TRUE(IsKeyCodeText(QStringLiteral("1A1b2-C3d4E-5f6A7-89abc"), zero));
  EXPECT_FALSE(zero);
  EXPECT_FALSE(IsKeyCodeText(QStringLiteral("0A1b2-C3d4E-5f6A7-89abg"), zero));
  EXPECT_TRUE(zero);  // set also when the check fails
  // This has the same 23 characters as a valid code with one hyphen moved to the end, so the
  // hyphen positions count and not just the length.
  EXPECT_FALSE(IsKeyCodeText(QStringLiteral("0A1b2C3d4E-5f6A7-89abc-"), zero));
  EXPECT_FALSE(IsKeyCodeText(QString(), zero));
  // Empty text has no first character, and the flag must come back false instead of keeping an
  // earlier true.
  EXPECT_FALSE(zero);
}

// A bare number gets the prefix of its kind, and a full OID passes only with that same prefix, so
// a 15 number is refused where 24 is expected. Both of the first two kinds take eleven digits
// after the prefix.
TEST(UtilsCodes, NationalServiceIdentifiers) {
  EXPECT_EQ(TOID::CheckOppijanumero(QStringLiteral("12345678901")), QStringLiteral("1.2.246.562.24.12345678901"));
  EXPECT_EQ(TOID::CheckOppijanumero(QStringLiteral("1.2.246.562.24.12345678901")),
            QStringLiteral("1.2.246.562.24.12345678901"));
  EXPECT_EQ(TOID::CheckOppijanumero(QStringLiteral("1.2.246.562.15.12345678901")), QString());
  EXPECT_EQ(TOID::CheckOppijanumero(QStringLiteral("1234567890")), QString());
  EXPECT_EQ(TOID::CheckOppijanumero(QStringLiteral("1234567890a")), QString());
  EXPECT_EQ(TOID::CheckOpiskeluoikeusnumero(QStringLiteral("12345678901")),
            QStringLiteral("1.2.246.562.15.12345678901"));
  EXPECT_EQ(TOID::CheckOpiskeluoikeusnumero(QStringLiteral("1.2.246.562.15.1234567890x")), QString());
  // Organisation numbers vary in length: 11 and 24 digits pass, 10 and 25 do not.
  EXPECT_EQ(TOID::CheckOrganisaatioId(QStringLiteral("10000000001")), QStringLiteral("1.2.246.562.10.10000000001"));
  EXPECT_EQ(TOID::CheckOrganisaatioId(QStringLiteral("1.2.246.562.10.123456789012345678901234")),
            QStringLiteral("1.2.246.562.10.123456789012345678901234"));
  EXPECT_EQ(TOID::CheckOrganisaatioId(QStringLiteral("1234567890123456789012345")), QString());
  EXPECT_EQ(TOID::CheckOrganisaatioId(QStringLiteral("1.2.246.562.10.1234567890")), QString());
  EXPECT_EQ(TOID::GetCallerID(QStringLiteral("1.2.246.562.10.10000000001")),
            QStringLiteral("1.2.246.562.10.10000000001.hoplo"));
}

TEST(UtilsCodes, Guids) {
  const QString braced = TGuidUtils::CreateGUIDAsString(true);
  const QString bare = TGuidUtils::CreateGUIDAsString(false);
  // 32 hex digits and 4 hyphens make 36 characters, and the braces add 2.
  EXPECT_EQ(braced.size(), 38);
  EXPECT_EQ(bare.size(), 36);
  EXPECT_TRUE(TGuidUtils::IsValidGUIDString(braced));
  EXPECT_TRUE(TGuidUtils::IsValidGUIDString(bare));
  // With the braces cut off the two texts are comparable, and separate calls must give different
  // GUIDs.
  EXPECT_NE(braced.mid(1, 36), bare);
  EXPECT_FALSE(TGuidUtils::IsValidGUIDString(bare.toLower()));
  EXPECT_TRUE(TGuidUtils::IsValidGUIDString(QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA)")));
  EXPECT_FALSE(TGuidUtils::IsValidGUIDString(QStringLiteral("6B29FC40-CA47-1067-B31D-00DD010662D")));
  EXPECT_FALSE(TGuidUtils::IsValidGUIDString(QStringLiteral("6B29FC40+CA47-1067-B31D-00DD010662DA")));
  EXPECT_FALSE(TGuidUtils::CreateGUID().IsEmpty());
}

// The form is a date, a hyphen, U and three digits with no check character, so 000 passes as well
// as 123. The year is taken as 19yy, so 290296 passes because 1996 was a leap year.
TEST(UtilsYo, TemporaryIdentity) {
  const std::pair<const char*, bool> cases[] = {
      {"010190-U123", true}, {"010190-U000", true}, {"290200-U001", false},  // 1900 is no leap year
      {"290296-U001", true}, {"010190-X123", false}, {"010190+U123", false},
      {"010190-Uabc", false}, {"010190-U12", false}, {"320190-U123", false},
  };
  for (const auto& [input, valid] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(TYoUtils::CheckYtlSotu(S(input)), valid);
  }
}

// The normal form is a four-digit year followed by K or S, with V read as K and H as S. A
// two-digit year gets 2000 added, so s99 becomes 2099 and 1999 has to be written in full. The
// letter may stand at one end only, and a year of three or five digits is refused.
TEST(UtilsYo, ExaminationTerms) {
  const std::pair<const char*, const char*> cases[] = {
      {"19K", "2019K"}, {"K19", "2019K"}, {"k2019", "2019K"}, {"V2019", "2019K"}, {"19H", "2019S"},
      {"1999S", "1999S"}, {"s99", "2099S"}, {"2019X", ""}, {"20190K", ""}, {"2K19", ""},
      {"2019", ""}, {"K19S", ""}, {"K", ""}, {"", ""}, {"K201", ""},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(TYoUtils::CheckYoTutkintokerta(S(input)), S(expected));
  }
  EXPECT_EQ(TYoUtils::YoTutkintokerranVuosi(QStringLiteral("V19")), 2019);
  // The year helper reports a bad term as -1, the season helper as an empty string.
  EXPECT_EQ(TYoUtils::YoTutkintokerranVuosi(QStringLiteral("19X")), -1);
  EXPECT_EQ(TYoUtils::YoTutkintokerranKausi(QStringLiteral("h2020")), QStringLiteral("S"));
  EXPECT_EQ(TYoUtils::YoTutkintokerranKausi(QStringLiteral("19X")), QString());
  // Two letters, two year lengths and two positions of the letter give 2 * 2 * 2 = 8 spellings.
  // The field is compared as text, so a spelling left out here would not be found.
  EXPECT_EQ(TYoUtils::YoTutkintokertaToHakuRivi(QStringLiteral("19K")),
            QStringLiteral("K395=\"2019K\" OR K395=\"19K\" OR K395=\"K2019\" OR K395=\"K19\" OR "
                           "K395=\"2019V\" OR K395=\"19V\" OR K395=\"V2019\" OR K395=\"V19\""));
  EXPECT_EQ(TYoUtils::YoTutkintokertaToHakuRivi(QStringLiteral("2020S")),
            QStringLiteral("K395=\"2020S\" OR K395=\"20S\" OR K395=\"S2020\" OR K395=\"S20\" OR "
                           "K395=\"2020H\" OR K395=\"20H\" OR K395=\"H2020\" OR K395=\"H20\""));
  // A bad term gives a comparison with an error text instead of an empty string, which keeps the
  // condition complete inside a longer expression.
  EXPECT_EQ(TYoUtils::YoTutkintokertaToHakuRivi(QStringLiteral("bad")),
            QStringLiteral("K395=\"#ERROR_INVALID_TUTKINTOKERTA\""));
}

// Years 1894 to 2100 pass with both ends included, and leading zeros may be left out. 1900 has no
// 29 February because it divides by 100 but not by 400.
TEST(UtilsValidation, DayMonthYearText) {
  const std::pair<const char*, bool> cases[] = {
      {"29.02.2000", true},  {"29.02.1900", false}, {"29.2.2024", true}, {"31.04.2024", false},
      {"01.01.1894", true},  {"31.12.1893", false}, {"31.12.2100", true}, {"01.01.2101", false},
      {"x1.01.2000", false}, {"01.13.2000", false},
  };
  for (const auto& [input, valid] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(TValidationUtils::CheckDDMMYYFormat(S(input)), valid);
  }
}

}  // namespace
