/*
 * Tests the plain text, number, date and identity code fields by putting text into a row's edit
 * box and comparing what it shows with the stored bytes and the captured change record. Input
 * meets two stages: keys are filtered as they are typed, and dates and identity codes are
 * completed or emptied as the row is left. SetText passes by the key filter, so it is used where
 * only the storing matters. The fixture fixes the time, because Ctrl+T, relative dates and the
 * hundred-year warnings depend on today. The warning tests must queue the expected dialog before
 * the key that opens it.
 */
#include "controls/skctrlsEdit.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "controls/OptionReq.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

using fieldtest::SaveRecord;
using fieldtest::TCapturingMuutokset;

namespace {

// Fixed "now": 14.12.2026 10:00.
TDateTime EditTestNow() { return EncodeDate(2026, 12, 14) + 10.0 / 24; }

class EditFieldTest : public fieldtest::TFieldFormTest {
 protected:
  // The replaced clock would stay in force for tests run later in the same program, so the
  // destructor gives the normal one back.
  EditFieldTest() { SetNowFunction(EditTestNow); }
  ~EditFieldTest() override { ResetNowFunction(); }
};

TEST_F(EditFieldTest, TextFieldRecordsItsBytesAndCtrlTInsertsToday) {
  auto* f = Field<TQuorEdit>(3);
  f->SetDataText(QStringLiteral("Anna"));
  TEdit* e = f->Edit(0);
  Type(e, QStringLiteral(" B"));
  EXPECT_EQ(e->Text(), QStringLiteral("Anna B"));
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 7, 3, "Anna B", "Anna"));

  e->SetText(QString());
  // 84 is the key code of T.
  SendKeyDown(e, 84, {ssCtrl});
  EXPECT_EQ(e->Text(), QStringLiteral("14.12.2026"));
  EXPECT_EQ(e->SelStart(), 10) << "caret after the inserted date";

  e->SetText(QStringLiteral("pvm: XX!"));
  // "pvm: " is five characters long, so start 5 and length 2 select exactly "XX" and leave the "!"
  // after the date.
  e->SetSelStart(5);
  e->SetSelLength(2);
  SendKeyDown(e, 84, {ssCtrl});
  EXPECT_EQ(e->Text(), QStringLiteral("pvm: 14.12.2026!")) << "the selection is replaced";
  // The old value in the record is still the loaded "Anna", not the text of the previous step.
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 7, 3, "pvm: 14.12.2026!", "Anna"));
}

TEST_F(EditFieldTest, NumberFieldFiltersKeysAndStoresOnlyNumbers) {
  auto* f = Field<TQuorNumEdit>(4);
  TEdit* e = f->Edit(0);
  Type(e, QStringLiteral("1a2 ,5x"));
  EXPECT_EQ(e->Text(), QStringLiteral("12,5")) << "letters and spaces are refused while typing";
  EXPECT_DOUBLE_EQ(f->GetDataNum(), 12.5);
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 7, 4, "12,5", ""));

  // Here the text is set whole, so the table tests what gets stored and not which keys are let in;
  // an empty value means that nothing is stored. Surrounding spaces are dropped, "0,00" and "0.00"
  // are kept as written while "0,0" stores nothing, and texts such as "#INCDATA" pass unchanged
  // although they are not numbers.
  struct Case {
    const char* text;
    QByteArray stored;
  } cases[] = {
      {"12.5", "12.5"},      {"  7 ", "7"},       {"0", "0"},           {"0,00", "0,00"},
      {"0.00", "0.00"},      {"0,0", ""},         {"-", ""},            {"abc", ""},
      {"#RNDNUM(5)", "#RNDNUM(5)"}, {"#INCDATA", "#INCDATA"}, {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    e->SetText(QString::fromUtf8(c.text));
    EXPECT_EQ(f->GetData(), c.stored);
  }
  e->SetText(QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(f->GetDataNum(), 12.5) << "either decimal separator reads";
  // As text "10" would come before "9,5", since 1 is less than 9, and the sign would be the
  // opposite.
  EXPECT_EQ(f->CompareRowData("10", "9,5"), f->Ascending() ? 1 : -1) << "compared as numbers, not as text";
}

// Completion of dates and identity codes as the row is left.
TEST_F(EditFieldTest, CompletionRulesOnLeavingTheRow) {
  auto* pvm = Field<TQuorPvmEdit>(8);
  auto* sotu = Field<TQuorSotuEdit>(5);
  sotu->SetTop(80);
  // From 14.12.2026, "t-14" goes back over the month's end to 30.11. Two-digit years land in
  // different centuries: 99 gives 1999 and 30 gives 2030. A birth date alone gets its century sign
  // and four X characters, with "A" for 2020 and "-" for 1999. Days that do not exist, such as
  // 31.2. or 32.01., empty the row.
  struct Case {
    TQuorEdit* field;
    const char* typed;
    const char* shown;
  } cases[] = {
      {pvm, "t", "14.12.2026"},         {pvm, "T+7", "21.12.2026"},      {pvm, "t-14", "30.11.2026"},
      {pvm, "010299", "01.02.1999"},    {pvm, "010230", "01.02.2030"},  {pvm, "1.2.24", "01.02.2024"},
      {pvm, "31.2.2024", ""},           {pvm, "24122026", "24.12.2026"}, {pvm, "hello", ""},
      {sotu, "010199", "010199-XXXX"},  {sotu, "010120", "010120AXXXX"}, {sotu, "010199-", "010199-XXXX"},
      {sotu, "01011999", "010199-XXXX"}, {sotu, "131052308t", "131052-308T"}, {sotu, "320199", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TEdit* e = c.field->Edit(0);
    // The previous round's text is removed, and the row is given the focus before typing, since
    // completion runs only when it is really left.
    e->SetText(QString());
    if (!form.Visible()) form.Show();
    e->SetFocus();
    Application->ProcessMessages();
    Type(e, QString::fromUtf8(c.typed));
    other->SetFocus();
    Application->ProcessMessages();
    EXPECT_EQ(e->Text(), QString::fromUtf8(c.shown));
  }
}

TEST_F(EditFieldTest, DateFieldStoresPackedDateAndInvalidNeverReachesTheCard) {
  auto* f = Field<TQuorPvmEdit>(8);
  f->SetData(PvmTextToRaw(QStringLiteral("01.01.2020")));
  TEdit* e = f->Edit(0);
  EXPECT_EQ(e->Text(), QStringLiteral("01.01.2020"));
  // The full date is recorded already when the text is set, without leaving the row, and the year
  // 25 is read as 2025.
  e->SetText(QStringLiteral("5.6.25"));
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 7, 8, PvmTextToRaw(QStringLiteral("05.06.2025")),
                                PvmTextToRaw(QStringLiteral("01.01.2020"))));
  EXPECT_DOUBLE_EQ(f->GetDataPvm(), EncodeDate(2025, 6, 5));
  e->SetText(QStringLiteral("45.6.25"));
  Leave(e);
  EXPECT_EQ(e->Text(), QString());
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 7, 8, "", PvmTextToRaw(QStringLiteral("01.01.2020"))))
      << "an invalid date is stored as empty";

  SendKeyDown(e, 84, {ssCtrl});
  EXPECT_EQ(e->Text(), QStringLiteral("14.12.2026")) << "Ctrl+T replaces the whole date";
  // The later date has the smaller day and month, so comparing the texts from the left would give
  // the opposite sign.
  EXPECT_EQ(f->CompareRowData(PvmTextToRaw("02.01.2020"), PvmTextToRaw("31.12.2019")), f->Ascending() ? 1 : -1);
}

TEST_F(EditFieldTest, DateFieldF3GoesToTheEventAndDownNormalisesFirst) {
  auto* f = Field<TQuorPvmEdit>(8, true);
  int f3 = 0;
  f->SetOnPvmEditKeyDown([&](TObject* s, TVirtualKey& k, TShiftState) {
    // The event gets the field as its sender, not the edit box, and still sees the key as F3; the
    // key is zeroed by the time ControlKeyDown returns.
    EXPECT_EQ(s, f);
    EXPECT_EQ(k, VK_F3);
    ++f3;
  });
  TEdit* e = f->Edit(0);
  TVirtualKey key = VK_F3;
  f->ControlKeyDown(e, key, {});
  EXPECT_EQ(f3, 1);
  EXPECT_EQ(key, 0) << "F3 never reaches the edit box";
  f->SetOnPvmEditKeyDown(nullptr);
  // The key has to be set again because the first call zeroed it. Without a handler F3 is
  // swallowed all the same.
  key = VK_F3;
  f->ControlKeyDown(e, key, {});
  EXPECT_EQ(key, 0);

  form.Show();
  e->SetFocus();
  Application->ProcessMessages();
  Type(e, QStringLiteral("1.2.24"));
  SendKeyDown(e, VK_DOWN);
  EXPECT_EQ(e->Text(), QStringLiteral("01.02.2024")) << "normalised before the focus moves";
}

TEST_F(EditFieldTest, DateOverHundredYearsAwayWarnsOnDigitKeyUpOnly) {
  auto* f = Field<TQuorPvmEdit>(8);
  TEdit* e = f->Edit(0);
  script.ExpectModal(QStringLiteral("Varmista päivämäärä"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    EXPECT_TRUE(d.Viesti->Text().contains(QStringLiteral("yli 100 vuotta")));
    EXPECT_TRUE(d.Ok->Visible());
    EXPECT_FALSE(d.Yes->Visible());
    d.Ok->Click();
    return d.ModalResult();
  });
  Type(e, QStringLiteral("1.1.192"));
  // The year is 101 years before the fixed 2026, so this key opens the queued dialog. Pending
  // falls to 0 only if the dialog really came up.
  SendKey(e, 0x35);  // the last digit: 1.1.1925
  EXPECT_EQ(e->Text(), QStringLiteral("1.1.1925")) << "the warning changes nothing";
  EXPECT_EQ(script.Pending(), 0);
  SendKey(e, VK_BACK);
  EXPECT_EQ(script.Pending(), 0) << "backspace does not warn";
}

TEST_F(EditFieldTest, OldIdentityCodeOffersTheCenturySignA) {
  auto* f = Field<TQuorSotuEdit>(5);
  TEdit* e = f->Edit(0);
  // 131025-2220 with its own check character: born 1925, over 100 years ago.
  const QString code = QStringLiteral("131025-222");
  const QString digits = QStringLiteral("131025222");
  // The nine digits, taken as one number, are divided by 31 and the remainder picks the check
  // character: 131025222 leaves 2, which gives "2".
  const QChar check = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY")[digits.toInt() % 31];
  Type(e, code);
  int asked = 0;
  auto answer = [&](bool yes) {
    // The answer is captured by value because the inner function runs after this call has
    // returned. The counter is captured by reference so that both dialogs add to the same one.
    return [&, yes](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      ++asked;
      EXPECT_TRUE(d.Viesti->Text().contains(QStringLiteral("yli 100-vuotias")));
      EXPECT_EQ(d.Icon(), 32516);
      EXPECT_TRUE(d.Yes->Visible() && d.No->Visible());
      (yes ? d.Yes : d.No)->Click();
      return d.ModalResult();
    };
  };
  script.ExpectModal(QStringLiteral("Väärä välimerkki"), answer(false));
  SendKey(e, check.unicode());
  EXPECT_EQ(e->Text().toUpper(), code + check) << "No keeps the code";
  script.ExpectModal(QStringLiteral("Väärä välimerkki"), answer(true));
  // Shift changes no text, but its key-up runs the check again, and the question comes a second
  // time.
  SendKey(e, VK_SHIFT);
  EXPECT_EQ(asked, 2) << "No keeps asking on every key-up";
  EXPECT_EQ(e->Text(), QStringLiteral("131025A222") + check) << "Yes makes the seventh character A";
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 7, 5, HetuToRaw(QStringLiteral("131025A222") + check), ""));
  EXPECT_EQ(f->GetDataSotu(), QStringLiteral("131025A222") + check);
}

}  // namespace
