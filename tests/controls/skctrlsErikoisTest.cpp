/*
 * Tests the edit fields with special contents, from clock times and reference numbers to
 * passwords, durations, key codes and fractions. A field is examined at up to three points: which
 * keys it lets in, what the row shows once it is left, and which bytes GetData returns. Tables of
 * cases send many texts through the same steps, by EnterText where the row is also left and by
 * SetText where only the storing matters. SetData goes the other way, from stored bytes to shown
 * text. The fixture fixes the clock and the decimal separator, so that results do not depend on
 * the day or the machine's settings.
 */
#include "controls/skctrlsErikois.h"

#include <gtest/gtest.h>

#include <vector>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "controls/OptionReq.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "support/TestSupport.h"

using fieldtest::Multi;
using fieldtest::SaveRecord;
using fieldtest::TCapturingMuutokset;

namespace {

// Dates count in whole days, so 10.0 / 24 adds ten hours: 14.12.2026 at 10:00.
TDateTime ErikoisTestNow() { return EncodeDate(2026, 12, 14) + 10.0 / 24; }

class ErikoisFieldTest : public fieldtest::TFieldFormTest {
 protected:
  ErikoisFieldTest() {
    SetNowFunction(ErikoisTestNow);
    // The format settings are shared by the whole program, so the separator is kept before it is
    // overwritten and the destructor restores it. The comma matters where a duration is expected
    // as "1,5".
    oldSeparator = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = QLatin1Char(',');
  }
  ~ErikoisFieldTest() override {
    FormatSettings().DecimalSeparator = oldSeparator;
    ResetNowFunction();
  }

  QChar oldSeparator;
};

TEST_F(ErikoisFieldTest, ClockTimesAreCheckedAndStoredAsMinutesOrHoursDotMinutes) {
  auto* klo = Field<TQuorKloEdit>(10);
  auto* dec = Field<TQuorKloEdit>(11);
  dec->SetFloatMode(true);
  auto* zero = Field<TQuorKloEdit>(12);
  zero->SetAllowZero(true);
  // Each text is tried in both storage modes. A single minute digit means tens, so "8:3" is 08.30,
  // or 8 * 60 + 30 = 510 minutes, and "1h5" is 60 + 50 = 110. "830" is refused while "0830" is
  // accepted. The day ends at "24", 1440 minutes; one minute more is refused.
  struct Case {
    const char* typed;
    const char* shown;      // after leaving the row; "" = emptied
    QByteArray minutes;     // stored in minute mode
    QByteArray hoursDot;    // stored in decimal mode
  } cases[] = {
      {"8", "08.00", "480", "08.00"},    {"830", "", "", ""},             {"0830", "08.30", "510", "08.30"},
      {"8:3", "08.30", "510", "08.30"},  {"45m", "00.45", "45", "00.45"}, {"24", "24.00", "1440", "24.00"},
      {"24.01", "", "", ""},             {"0", "", "", ""},               {"1h5", "01.50", "110", "01.50"},
      {"", "", "", ""},                  {"00:01", "00.01", "1", "00.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromLatin1(c.typed);
    EnterText(klo->Edit(0), typed);
    EXPECT_EQ(klo->Edit(0)->Text(), QString::fromLatin1(c.shown));
    // A row counts as complete only when it gives a time, so an empty row is not complete either.
    EXPECT_EQ(klo->Complete(), !QByteArray(c.minutes).isEmpty());
    EXPECT_EQ(klo->GetData(), c.minutes);
    // An empty byte array converts to 0, so a refused time is expected to read as 0 here.
    EXPECT_EQ(klo->GetDataKlo(), QByteArray(c.minutes).toInt());
    // This row is not left, which shows that the stored form is worked out from the text as it
    // stands.
    dec->Edit(0)->SetText(typed);
    EXPECT_EQ(dec->GetData(), c.hoursDot);
  }
  // The same "0" empties an ordinary field in the table above. Here it is midnight, stored as 0
  // minutes and distinct from no value.
  EnterText(zero->Edit(0), QStringLiteral("0"));
  EXPECT_EQ(zero->Edit(0)->Text(), QStringLiteral("00.00")) << "zero allowed";
  EXPECT_EQ(zero->GetData(), QByteArray("0"));
}

TEST_F(ErikoisFieldTest, ClockTimeKeysStoredFormsAndChangeDetection) {
  auto* klo = Field<TQuorKloEdit>(10);
  // Only the digits and the colon get through. The typed colon stays as it is until the row is
  // left.
  Type(klo->Edit(0), QStringLiteral("8a:3x0!"));
  EXPECT_EQ(klo->Edit(0)->Text(), QStringLiteral("8:30"));

  // This table goes from stored bytes to shown text. The separator affects only what is shown.
  // 2000 minutes is more than the 1440 of a day, so nothing is shown, and the same goes for bytes
  // that are not a number.
  struct Shown {
    bool floatMode;
    QChar separator;
    QByteArray stored;
    const char* shown;
  } shown[] = {
      {false, u'.', "510", "08.30"}, {false, u':', "510", "08:30"}, {false, u'.', "abc", ""},
      {false, u'.', "2000", ""},     {true, u'.', "8.3", "08.30"},   {true, u'.', "08.30", "08.30"},
      {true, u'.', "", ""},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.stored.toStdString());
    auto* f = Field<TQuorKloEdit>(13);
    // The mode is set before the data because it decides how the bytes are read: "510" is minutes,
    // while "8.3" is hours and minutes.
    f->SetFloatMode(s.floatMode);
    f->SetTimeSeparator(s.separator);
    f->SetData(s.stored);
    EXPECT_EQ(f->Edit(0)->Text(), QString::fromLatin1(s.shown));
  }

  auto* single = Field<TQuorKloEdit>(14);
  single->SetFloatMode(true);
  single->SetData("8.3");
  // GetData gives the two-digit form even for an untouched value, so comparing bytes alone would
  // report a change that nobody made.
  EXPECT_EQ(single->GetData(), QByteArray("08.30"));
  EXPECT_FALSE(single->DataChanged()) << "8.3 and 08.30 are the same number";
  single->Edit(0)->SetText(QStringLiteral("9"));
  EXPECT_TRUE(single->DataChanged());

  auto* multi = Field<TQuorKloEdit>(15, true);
  multi->SetFloatMode(true);
  multi->SetData(Multi({"8.30", "12.00"}));
  EXPECT_EQ(multi->GetData(), Multi({"08.30", "12.00"}));
  EXPECT_FALSE(multi->DataChanged());
  multi->Edit(1)->SetText(QStringLiteral("13"));
  EXPECT_TRUE(multi->DataChanged());
  // The second row is put back first, so the added third row is the one difference left.
  multi->Edit(1)->SetText(QStringLiteral("12"));
  multi->Edit(2)->SetText(QStringLiteral("14"));
  EXPECT_TRUE(multi->DataChanged()) << "a row more";
}

TEST_F(ErikoisFieldTest, ReferenceNumbersAreGroupedCheckedAndCompletedWithF3) {
  auto* f = Field<TQuorViiteEdit>(20);
  TEdit* e = f->Edit(0);
  Type(e, QStringLiteral("123"));
  // F3 acts on key-up and adds the check digit. With the weights 7, 3 and 1 from the right, 123
  // gives 3 * 7 + 2 * 3 + 1 * 1 = 28, and 2 is missing from the next full ten.
  SendKeyUp(e, VK_F3);
  EXPECT_EQ(e->Text(), QStringLiteral("1232"));
  e->SetText(QStringLiteral("12a"));
  SendKeyUp(e, VK_F3);
  EXPECT_EQ(e->Text(), QStringLiteral("12a")) << "no digit makes it valid: the text stays";

  // Leading zeros and outer spaces go, and a long number is grouped in fives from the right, so 14
  // digits become 4 + 5 + 5. "1233" fails because its check digit should be 2.
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"1232", "1232"},
      {"0001232", "1232"},
      {" 12345678901239 ", "1234 56789 01239"},
      {"1233", ""},
      {"12a2", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EnterText(e, QString::fromLatin1(c.typed));
    EXPECT_EQ(e->Text(), QString::fromLatin1(c.shown));
    // The stored bytes are the same as the shown text, including the spaces between the groups.
    EXPECT_EQ(f->GetData(), QByteArray(c.shown));
  }
  f->SetData("0001232");
  EXPECT_EQ(e->Text(), QStringLiteral("1232")) << "leading zeros dropped when shown";
}

TEST_F(ErikoisFieldTest, IbanAndEmailCheckOnlyWhatTheUserChanged) {
  auto* iban = Field<TQuorIBANEdit>(30);
  auto* email = Field<TQuorEmailEdit>(31);
  // An IBAN loses its spaces and is turned into capitals before it is checked; FI22 fails because
  // the check digits belong to FI21. E-mail addresses are separated by commas and judged one by
  // one, so the bad one in the middle goes and its neighbours stay. Two dots in a row, a second @
  // and a domain without a dot are refused.
  struct Case {
    TQuorEdit* field;
    const char* typed;
    const char* kept;
  } cases[] = {
      {iban, " fi21 1234 5600 0007 85", "FI2112345600000785"},
      {iban, "FI22 1234 5600 0007 85", ""},
      {iban, "", ""},
      {email, "anna@koulu.fi,väärä,b.c@d.fi", "anna@koulu.fi,b.c@d.fi"},
      {email, "a..b@koulu.fi", ""},
      {email, "a@b@koulu.fi", ""},
      {email, "anna@koulufi", ""},
      {email, "anna@koulu.fi", "anna@koulu.fi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EnterText(c.field->Edit(0), QString::fromUtf8(c.typed));
    EXPECT_EQ(c.field->Edit(0)->Text(), QString::fromUtf8(c.kept));
    EXPECT_EQ(c.field->GetData(), QByteArray(c.kept));
  }
  // A stored value that would not pass stays as long as nobody touches it.
  for (TQuorEdit* f : {static_cast<TQuorEdit*>(iban), static_cast<TQuorEdit*>(email)}) {
    // This text passes neither check. Because it was loaded and not typed, leaving the row must
    // not empty it, or merely visiting an old record would lose data.
    f->SetData("vanha arvo");
    Leave(f->Edit(0));
    EXPECT_EQ(f->Edit(0)->Text(), QStringLiteral("vanha arvo"));
    EXPECT_EQ(f->GetData(), QByteArray("vanha arvo"));
    EXPECT_FALSE(f->DataChanged());
  }
  auto* rows = Field<TQuorIBANEdit>(32, true);
  rows->SetData(Multi({"vanha", "FI2112345600000785"}));
  // Changing a row brings only that row under the check: row 1 had a valid IBAN and is emptied by
  // the bad text, while row 0 keeps its old value.
  EnterText(rows->Edit(1), QStringLiteral("huono"));
  EXPECT_EQ(rows->GetData(), Multi({"vanha"})) << "the untouched row stays, the changed one is checked";
}

TEST_F(ErikoisFieldTest, EmailKeysAndScandinavianLettersGoToTheOwner) {
  auto* f = Field<TQuorEmailEdit>(31);
  TEdit* e = f->Edit(0);
  int keyPresses = 0;
  f->OnKeyPress = [&](TObject*, QChar&) { ++keyPresses; };
  // Of the four keys, "ä" takes the path for letters the owner decides on, "#" and "!" are
  // refused, and "a" alone goes the ordinary way, so the counter is 1.
  Type(e, QStringLiteral("ä#a!"));
  EXPECT_EQ(e->Text(), QStringLiteral("äa")) << "no handler: the letter is typed; # and ! refused";
  EXPECT_EQ(keyPresses, 1) << "only the plain letter reaches OnKeyPress";

  std::vector<QChar> asked;
  // The owner answers in two ways at once: it zeroes the key through the reference and returns
  // false.
  f->OnCheckEmailChar = [&](QChar& k) {
    asked.push_back(k);
    if (QStringLiteral("ÄäÖöÅå").contains(k)) {
      k = QChar(0);
      return false;
    }
    return true;
  };
  e->SetText(QString());
  Type(e, QStringLiteral("öx"));
  EXPECT_EQ(e->Text(), QStringLiteral("x")) << "the owner refused the letter";
  ASSERT_EQ(asked.size(), 1u) << "typed plain letters are not asked about";

  asked.clear();
  // A paste is imitated by setting the text and then sending the key-up of Ctrl+V. The letters are
  // asked about from the left until the first refusal, so "c" and "d" after "å" are not asked
  // about.
  e->SetText(QStringLiteral("abåcd"));
  SendKeyUp(e, 'V', {ssCtrl});
  EXPECT_EQ(asked, (std::vector<QChar>{u'a', u'b', u'å'})) << "pasted text checked until the owner says no";
  EXPECT_EQ(e->Text(), QStringLiteral("abåcd")) << "the check changes nothing";
  asked.clear();
  // Ctrl+X brings no new text into the row, so there is nothing to ask.
  SendKeyUp(e, 'X', {ssCtrl});
  EXPECT_TRUE(asked.empty());
}

TEST_F(ErikoisFieldTest, PasswordsHideTheirTextAndDropTheUserNameMacro) {
  auto* f = Field<TQuorPasswdEdit>(40, true);
  TEdit* e = f->Edit(0);
  EXPECT_EQ(e->PasswordChar(), QLatin1Char('*'));
  EXPECT_EQ(f->Edit(1)->PasswordChar(), QLatin1Char('*')) << "every row";
  // "*" and "?" are refused as they are typed.
  Type(e, QStringLiteral("s*a?l"));
  EXPECT_EQ(e->Text(), QStringLiteral("sal"));
  e->SetText(QStringLiteral("sa\tla\t "));
  EXPECT_EQ(f->GetData(), Multi({"sala "})) << "tabs removed, the blank kept";
  // The hint is updated with the real text on purpose, and must still stay empty.
  f->UpdateHint(e, e->Text());
  EXPECT_TRUE(e->Hint().isEmpty()) << "never shown in a hint";
  // The name is recognised in any of these letter cases, and also with more characters after it,
  // as in "#username1".
  for (const char* macro : {"#USERNAME", "#username1", "#UserName"}) {
    SCOPED_TRACE(macro);
    EnterText(e, QString::fromLatin1(macro));
    EXPECT_EQ(e->Text(), QString());
    // EnterText shows that leaving empties the row; this second try, without leaving, shows that
    // the macro is not stored even while it stands in the row.
    e->SetText(QString::fromLatin1(macro));
    EXPECT_EQ(f->GetData(), QByteArray());
  }
}

TEST_F(ErikoisFieldTest, DurationsAreTypedAsHoursDotMinutesAndStoredAsHours) {
  auto* f = Field<TQuorAikaEdit>(50);
  TEdit* e = f->Edit(0);
  // The typed comma turns into a dot. The part after it is minutes, not a decimal fraction: 1.30
  // is 1 + 30 / 60 = 1,5 hours, which is what gets stored.
  Type(e, QStringLiteral("1,30"));
  EXPECT_EQ(e->Text(), QStringLiteral("1.30"));
  Leave(e);
  EXPECT_EQ(e->Text(), QStringLiteral("1 t 30 min"));
  EXPECT_EQ(f->GetData(), QByteArray("1,5")) << "one and a half hours in the program's number format";
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 7, 50, "1,5", ""));
  // The row has two forms, a worded one at rest and a plain one for editing, and it changes
  // between them on entering and leaving. The selection of 4 is the length of "1.30".
  Enter(e);
  EXPECT_EQ(e->Text(), QStringLiteral("1.30")) << "entering shows the plain form";
  EXPECT_EQ(e->SelLength(), 4) << "selected whole";

  e->SetText(QString());
  // The m rewrites the row at once: 5 becomes 0.05, five minutes.
  Type(e, QStringLiteral("5m"));
  EXPECT_EQ(e->Text(), QStringLiteral("0.05")) << "m turns the number into minutes";
  // Only the 2 gets in. The dot is refused because the row already has one.
  Type(e, QStringLiteral(".h2x-"));
  EXPECT_EQ(e->Text(), QStringLiteral("0.052")) << "a second separator and other keys are refused";
  e->SetText(QString());
  Type(e, QStringLiteral("2t"));
  Leave(e);
  EXPECT_EQ(e->Text(), QStringLiteral("2 t"));
  EXPECT_EQ(f->GetData(), QByteArray("2"));

  // Zero and empty must stay apart: a stored zero is a value, and an empty field has none.
  f->SetData("0");
  EXPECT_EQ(f->GetData(), QByteArray("0")) << "a loaded zero stays zero";
  f->SetData("");
  EXPECT_EQ(f->GetData(), QByteArray());

  auto* minutes = Field<TQuorAikaEdit>(51);
  // In this mode the same stored hours are shown as minutes: 1,5 * 60 = 90.
  minutes->Mode = 3;
  minutes->SetData("1,5");
  EXPECT_EQ(minutes->Edit(0)->Text(), QStringLiteral("90 min"));
}

TEST_F(ErikoisFieldTest, KeyCodesAcceptCodesAndMacrosAndMarkRestrictedOnes) {
  auto* f = Field<TQuorAvainkoodiEdit>(60);
  TEdit* e = f->Edit(0);
  // A code is four groups of five characters joined by hyphens. The second case is one character
  // short, and the third has a G, which is no hexadecimal digit. The two macros are accepted only
  // in capitals.
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"1A2B3-C4D5E-6F708-192A3", "1A2B3-C4D5E-6F708-192A3"},
      {"1A2B3-C4D5E-6F708-192A", ""},
      {"1A2B3-C4D5E-6F708-192AG", ""},
      {"#HOPLOKEYCODE", "#HOPLOKEYCODE"},
      {"#HOPLOKEYCODEINFO", "#HOPLOKEYCODEINFO"},
      {"#hoplokeycode", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EnterText(e, QString::fromLatin1(c.typed));
    EXPECT_EQ(e->Text(), QString::fromLatin1(c.kept));
    // The text is set again without leaving, because EnterText has already emptied a bad row and
    // GetData would have nothing left to refuse.
    e->SetText(QString::fromLatin1(c.typed));
    EXPECT_EQ(f->GetData(), QByteArray(c.kept));
    f->SetData(c.typed);
    EXPECT_EQ(e->Text(), QString::fromLatin1(c.kept)) << "shown only when valid";
  }
  // This code differs from the valid one above only in its first character, 0 in place of 1, and
  // that is what marks it as restricted.
  f->SetData("0A2B3-C4D5E-6F708-192A3");
  EXPECT_EQ(e->Font()->Color(), clRed);
  EXPECT_TRUE(e->Hint().contains(QStringLiteral("Rajoitettu tiedonsaantioikeus")));
  EXPECT_TRUE(e->ShowHint());
  // The same edit box is used for the next value, so loading an ordinary code must take back both
  // the colour and the hint.
  f->SetData("1A2B3-C4D5E-6F708-192A3");
  EXPECT_EQ(e->Font()->Color(), clWindowText);
  EXPECT_TRUE(e->Hint().isEmpty());
}

TEST_F(ErikoisFieldTest, HardwareKeyIdentifiersAreTwelveCharactersInLowerCase) {
  auto* f = Field<TQuorYubikeyEdit>(70);
  TEdit* e = f->Edit(0);
  // Six C's and the letters A to G make 13 characters, one over the limit.
  Type(e, QStringLiteral("CCCCCCABCDEFG"));
  EXPECT_EQ(e->Text(), QStringLiteral("CCCCCCABCDEF")) << "the 13th key is refused";
  // Backspace must get through a full row, or a mistyped identifier could not be corrected.
  SendKey(e, VK_BACK);
  EXPECT_EQ(e->Text(), QStringLiteral("CCCCCCABCDE")) << "backspace still works";
  EXPECT_EQ(f->GetData(), QByteArray()) << "11 characters store nothing";
  // Set text does not pass the key filter, so these 15 characters are cut only when the row is
  // left.
  e->SetText(QStringLiteral("CCCCCCABCDEFGHI"));
  Leave(e);
  EXPECT_EQ(e->Text(), QStringLiteral("CCCCCCABCDEF")) << "a pasted text is cut to 12";
  // The row keeps its capitals; only the stored form is in lower case.
  EXPECT_EQ(f->GetData(), QByteArray("ccccccabcdef"));
  EnterText(e, QStringLiteral("short"));
  EXPECT_EQ(e->Text(), QString());
}

TEST_F(ErikoisFieldTest, DigestsPassAndOtherTextsAreIdentityCodes) {
  auto* f = Field<TQuorMD5SotuEdit>(80);
  TEdit* e = f->Edit(0);
  const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef");
  const QString code = QStringLiteral("131052-308T");
  // A digest is 32 hexadecimal characters in lower case and is stored as it is; the same one in
  // capitals is refused. Other text has to be a valid identity code: 131052308 divided by 31
  // leaves 25, which picks T from the check characters, so the code ending in A fails.
  struct Case {
    QString typed;
    QString kept;
    QByteArray stored;
  } cases[] = {
      {digest, digest, digest.toLatin1()},
      {digest.toUpper(), QString(), QByteArray()},
      {code, code, HetuToRaw(code)},
      {QStringLiteral("131052-308A"), QString(), QByteArray()},
      {QString(), QString(), QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EnterText(e, c.typed);
    EXPECT_EQ(e->Text(), c.kept);
    EXPECT_EQ(f->GetData(), c.stored);
  }
  f->SetData(digest.toLatin1());
  EXPECT_EQ(e->Text(), digest);
  f->SetData(HetuToRaw(code));
  EXPECT_EQ(e->Text(), code);

  // Born 1925: the century question, answered Yes.
  const QString old = QStringLiteral("131025-222");
  // The remainder of 131025222 divided by 31 is 2, so the check character is "2" and the code is
  // valid apart from the century question.
  const QChar check = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY")[QStringLiteral("131025222").toInt() % 31];
  script.ExpectModal(QStringLiteral("Väärä välimerkki"), [](TCustomForm& form) {
    auto& d = dynamic_cast<TOptionRequForm&>(form);
    d.Yes->Click();
    return d.ModalResult();
  });
  f->SetData(QByteArray());
  e->SetText(old + check);
  // The text is already complete, so the key-up of Shift is enough to run the check that asks.
  SendKeyUp(e, VK_SHIFT);
  EXPECT_EQ(e->Text(), QStringLiteral("131025A222") + check);
  e->SetText(digest);
  SendKeyUp(e, VK_SHIFT);  // a digest asks nothing
}

TEST_F(ErikoisFieldTest, FractionsAreStoredInTheirFourByteForm) {
  auto* f = Field<TQuorTextMurto>(90);
  TEdit* e = f->Edit(0);
  Type(e, QStringLiteral("1a/x2"));
  EXPECT_EQ(e->Text(), QStringLiteral("1/2"));
  // The expected bytes come from the record's own fraction class, so the test checks that field
  // and record agree, with no byte values written here.
  const QByteArray half = TSingleMurtoKentta::CreateText(QStringLiteral("1/2"))->Bin();
  ASSERT_EQ(half.size(), 4);
  EXPECT_EQ(f->GetData(), half);
  struct Case {
    const char* typed;
    bool stored;
  } cases[] = {{"1/2", true}, {"3", true}, {"1 1/2", true}, {"0/3", false}, {"0", false}, {"", false}};
  // Whole and mixed numbers are stored as fractions too, but a value of zero counts as empty,
  // whether written "0" or "0/3". For the stored cases the row must show the text the fraction
  // class itself gives.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromLatin1(c.typed);
    auto m = TSingleMurtoKentta::CreateText(typed);
    EnterText(e, typed);
    EXPECT_EQ(e->Text(), c.stored ? m->Str() : QString());
    EXPECT_EQ(f->GetData(), c.stored ? m->Bin() : QByteArray());
  }
  f->SetData(half);
  EXPECT_EQ(e->Text(), QStringLiteral("1/2"));
  f->SetData("abc");
  EXPECT_EQ(e->Text(), QString()) << "not four bytes: nothing shown";
}

}  // namespace
