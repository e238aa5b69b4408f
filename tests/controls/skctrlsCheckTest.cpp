/*
 * Checks the check-box, option-string and memo fields of a card form, along with the row colours
 * of grouped columns. Each field is placed on a form, given its field number and tied to a shared
 * change list. Loading data must leave that list empty, a user's change adds an entry with the new
 * and the loaded value, and going back to the loaded value takes the entry away. Value lists are
 * built as raw bytes and decide how many boxes there are and in what order.
 */
#include "controls/skctrlsCheck.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "controls/FormUtil.h"
#include "controls/CliGfxUtils.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

using fieldtest::SaveRecord;
using fieldtest::TCapturingMuutokset;

namespace {

// Builds a raw value list: the number of entries first, then each text with its 16-bit length in
// front.
QByteArray CheckTestRol(const QStringList& items) {
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(items.size()));
  for (const QString& s : items) r += PackLen16(StrToRaw(s));
  return r;
}

class CheckFieldTest : public ::testing::Test {
 protected:
  // The change list gets a pointer to Kanta, so Kanta is declared first and outlives it. The form
  // comes last and is destroyed first, taking its fields with it while the list they report to
  // still exists.
  CheckFieldTest() : Kanta("oppilas", 0, 0) {
    form.SetBounds(10, 10, 600, 400);
    M.SetKantaNimi(&Kanta, Kanta.Nimi());
    M.SetKortti(2);
  }
  ~CheckFieldTest() override {
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
    // The memo test replaces the clock for the whole program; this puts the real one back for
    // later tests.
    ResetNowFunction();
  }
  template <class T>
  T* Field(int kentta, TWinControl* parent = nullptr) {
    // The parent, or the form when none is given, also owns the field and frees it, so tests never
    // delete one.
    auto* f = new T(parent ? static_cast<TComponent*>(parent) : &form);
    f->SetParent(parent ? parent : &form);
    f->SetBounds(10, 10, 250, f->Height());
    f->SetKentta(kentta);
    f->SetCaption(QStringLiteral("Valinta"));
    // Card 2 and the register name come from the list itself, so a field needs only its own number
    // to report a change.
    f->SetMuutokset(&M);
    return f;
  }
  TKanta Kanta;
  TCapturingMuutokset M;
  TForm form;
};

TEST_F(CheckFieldTest, CheckBoxStoresOneAndAnyValueChecksIt) {
  auto* f = Field<TQuorCheckBox>(12);
  f->SetData("0");
  // "0" is not read as unchecked: only an empty value is. The box then gives back "1", which
  // differs from what was loaded.
  EXPECT_TRUE(f->Box(0)->Checked()) << "any non-empty value checks the box";
  EXPECT_EQ(f->GetData(), QByteArray("1"));
  EXPECT_TRUE(f->DataChanged()) << "a value other than 1 reads back changed";
  EXPECT_EQ(M.Count(), 0) << "showing data reports no click";

  f->SetData("");
  f->Box(0)->SetChecked(true);
  // Field 12 of card 2 goes from empty to "1": the new value comes before the old one.
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 2, 12, "1", ""));
  EXPECT_TRUE(f->GetDataBoolean());
  f->Box(0)->SetChecked(false);
  // Unchecking returns to the loaded empty value, so the entry is withdrawn instead of being saved
  // as a second change.
  EXPECT_EQ(M.Count(), 0);
}

TEST_F(CheckFieldTest, CurriculumCheckBoxRestoresTheLoadedValue) {
  auto* f = Field<TQuorOpsiCheckBox>(5);
  f->SetData("K1;K2");
  f->Box(0)->SetChecked(false);
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 2, 5, "", "K1;K2"));
  f->Box(0)->SetChecked(true);
  EXPECT_EQ(M.Count(), 0) << "checking again restores the loaded value";
  // An ordinary check box would give "1" here; this one must bring back the whole loaded text or
  // the list in it would be lost.
  EXPECT_EQ(f->GetData(), QByteArray("K1;K2"));
}

TEST_F(CheckFieldTest, OptionStringCharactersFollowTheValueList) {
  auto* f = Field<TQuorOptioStringCtrl>(7);
  f->SetRolString(CheckTestRol({"a", "b", "c", "d", "e"}), "");
  ASSERT_EQ(f->CheckBoxCount(), 5);
  f->CheckBox(3)->SetChecked(true);
  // Box 3 sets the third character, the ones before it are filled with 0, and nothing is written
  // for boxes 4 and 5.
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 2, 7, "001", ""));
  f->CheckBox(3)->SetChecked(false);
  EXPECT_EQ(f->GetData(), QByteArray()) << "nothing checked stores empty";

  f->EnableCheckBox(2, true);
  f->CheckBox(2)->SetChecked(true);
  f->EnableCheckBox(2, false);
  EXPECT_FALSE(f->Checked(2)) << "disabling unchecks";
  // Boxes are numbered from 1, so 0 and 6 lie outside the five entries and read as unchecked.
  EXPECT_FALSE(f->Checked(0));
  EXPECT_FALSE(f->Checked(6));
  f->EnableCheckBox(9, false);  // ignored
}

TEST_F(CheckFieldTest, OptionStringDisplayOrderAndHiddenEntries) {
  auto* f = Field<TQuorOptioStringCtrl>(7);
  // The number after # gives the display place and is left out of the caption. The second argument
  // marks hidden entries by character, so "001" hides the third.
  f->SetRolString(CheckTestRol({"#2 Toinen", "#1 Ensin", "Piilo"}), "001");
  ASSERT_EQ(f->CheckBoxCount(), 3);
  EXPECT_EQ(f->CheckBox(1)->Caption(), QStringLiteral("Ensin"));
  EXPECT_EQ(f->CheckBox(2)->Caption(), QStringLiteral("Toinen"));
  EXPECT_FALSE(f->CheckBox(3)->Tausta()->Visible()) << "hidden entry takes no place";

  // Data characters follow the order of the value list, not of the display. "011" therefore checks
  // Ensin, which is entry 2 but shown first, and the hidden Piilo.
  f->SetData("011");
  EXPECT_TRUE(f->Checked(1)) << "shown first: entry 2, character 2";
  EXPECT_FALSE(f->Checked(2)) << "shown second: entry 1, character 1";
  EXPECT_TRUE(f->Checked(3)) << "the hidden box keeps its loaded state";
  // The second box shown is Toinen, entry 1, so the first character becomes 1. The third must
  // survive although its box cannot be seen.
  f->CheckBox(2)->SetChecked(true);
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 2, 7, "111", "011")) << "and writes it back";
}

// A value list mixing numbered and plain entries: the numbered ones go to
// their places, the plain ones fill the rest in order, every entry shown
// once, its state kept, and a new list frees each box once.
TEST_F(CheckFieldTest, OptionStringMixingNumberedAndPlainEntriesShowsEachOnce) {
  auto* f = Field<TQuorOptioStringCtrl>(7);
  f->SetRolString(CheckTestRol({"Eka", "#1 Toka", "Kolmas"}), "");
  ASSERT_EQ(f->CheckBoxCount(), 3);
  QStringList shown;
  for (int i = 1; i <= 3; ++i) shown << f->CheckBox(i)->Caption();
  // Toka claims place 1; Eka and Kolmas take the free places 2 and 3 in list order.
  EXPECT_EQ(shown, QStringList({"Toka", "Eka", "Kolmas"}));
  f->SetData("100");
  EXPECT_TRUE(f->Checked(2)) << "entry 1 is shown second";
  f->CheckBox(3)->SetChecked(true);
  // The third box is entry 3 both in the list and on screen, so "100" becomes "101".
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 2, 7, "101", "100"));
  // An empty list must remove all boxes before the next list builds new ones on the same row.
  f->SetRolString(QByteArray(), "");
  EXPECT_EQ(f->CheckBoxCount(), 0);
  EXPECT_EQ(f->RowControl(0)->ControlCount(), 0) << "the boxes' backgrounds go with them";
  f->SetRolString(CheckTestRol({"#3 C", "A", "#1 B"}), "");
  shown.clear();
  for (int i = 1; i <= f->CheckBoxCount(); ++i) shown << f->CheckBox(i)->Caption();
  // Places 3 and 1 are claimed, which leaves place 2 for the plain A.
  EXPECT_EQ(shown, QStringList({"B", "A", "C"}));
}

// The matriculation rows of a group take their colour from field 394 row by
// row: the check-box column as well as the text columns, and a highlighted
// row is its own row's colour darkened.
TEST_F(CheckFieldTest, MatriculationRowsColourEachColumnByItsOwnRow) {
  auto* head = Field<TQuorEdit>(393);
  auto* kind = Field<TQuorValintaBox>(394);
  auto* text = Field<TQuorEdit>(395);
  auto* box = Field<TQuorCheckBox>(396);
  kind->SetRolString(CheckTestRol({QStringLiteral("Pakollinen"), QStringLiteral("Ylimääräinen")}), QString());
  std::vector<TCaptionControl*> fields{head, kind, text, box};
  for (TCaptionControl* f : fields) {
    f->YOKentta = true;
    f->SetMultiple(true);
  }
  // The other columns follow the first one, so the row count set on head next, and later the
  // highlighted row, apply to the whole group.
  for (TCaptionControl* f : std::vector<TCaptionControl*>{kind, text, box}) f->SetLeader(head);
  head->SetLines(3);
  // Values 2, 1 and empty give the three rows different colours: YOVari2, YOVari and the ordinary
  // row colour.
  kind->SetData(fieldtest::Multi({IntToVarRaw(2), IntToVarRaw(1), QByteArray()}));
  box->SetData(fieldtest::Multi({"1", "1", "1"}));
  const TColor kolmas = box->RowColor();
  EXPECT_EQ(box->Box(0)->Color(), YOVari2);
  EXPECT_EQ(box->Box(1)->Color(), YOVari);
  EXPECT_EQ(box->Box(2)->Color(), kolmas);

  // Rows are counted from 1 here but from 0 in RowControl and Box, so this highlights index 0.
  head->PaintGroupRivi(1);
  EXPECT_EQ(text->RowControl(0)->Color(), LightenColor(YOVari2, -10)) << "the highlighted first row";
  EXPECT_EQ(text->RowControl(1)->Color(), YOVari);
  EXPECT_EQ(box->Box(0)->Color(), LightenColor(YOVari2, -10));
  head->PaintGroupRivi(2);
  // Moving the highlight has to give the first row its own colour back, not that of the row now
  // highlighted.
  EXPECT_EQ(text->RowControl(0)->Color(), YOVari2);
  EXPECT_EQ(text->RowControl(1)->Color(), LightenColor(YOVari, -10));
  EXPECT_EQ(box->Box(1)->Color(), LightenColor(YOVari, -10));
}

TEST_F(CheckFieldTest, MemoCtrlTAndReadOnlyWhenDisabledOffRegisterWindows) {
  // Fixes the clock at noon on 14 December 2026, so the expected date text does not depend on the
  // day of the run.
  SetNowFunction([] { return EncodeDate(2026, 12, 14) + 0.5; });
  auto* f = Field<TQuorMemo>(40);
  TMemo* m = f->Memo(0);
  // 84 is the key code of the letter T.
  SendKeyDown(m, 84, {ssCtrl});
  EXPECT_EQ(m->Text(), QStringLiteral("14.12.2026")) << "an empty memo gets just the date";
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 2, 40, "14.12.2026", ""));

  f->EnableControl(false);
  // Outside a register window the memo stays enabled but read-only, shown in grey text, so its
  // contents can still be scrolled and copied.
  EXPECT_TRUE(m->Enabled());
  EXPECT_TRUE(m->ReadOnly());
  EXPECT_EQ(m->Font()->Color(), clGrayText);
  EXPECT_FALSE(f->EnabledCheck(1));
  SendKeyDown(m, 84, {ssCtrl});
  EXPECT_EQ(m->Text(), QStringLiteral("14.12.2026")) << "read-only: nothing happens";

  // A card window whose card editor is not there.
  struct TIlmanEditoria : TForm, TKorttiIkkuna {
    // Answers no for the card editor; this is what makes the memo below switch off fully instead
    // of turning read-only.
    bool OnKorttiEditori() const override { return false; }
  } rek;
  // Placed on rek instead of the fixture's form. As a local variable, rek goes away with this
  // field before the change list does.
  auto* g = Field<TQuorMemo>(41, &rek);
  g->EnableControl(false);
  EXPECT_FALSE(g->Memo(0)->Enabled()) << "a register window without a card editor disables";
}

}  // namespace
