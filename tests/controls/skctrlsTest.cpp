/*
 * Checks the base behaviour shared by the captioned entry fields, using a plain text field. Stored
 * bytes are loaded into rows, an edit of a row is compared with the loaded value, and the
 * difference is kept in a change list or dropped when it disappears. Fields can hold several rows,
 * scroll them and be tied to a leader whose row operations they follow. Other tests cover colours,
 * captions, hints, the row menu, layout dragging and a check box framed by a panel. Keys and mouse
 * events go to real controls on a form, which is shown first where focus or position matters.
 */
#include "controls/skctrls.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include "Utils/Locale.h"
#include "controls/FieldTestSupport.h"
#include "controls/LargeFonts.h"
#include "controls/mover.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Timers.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

using fieldtest::Multi;
using fieldtest::SaveRecord;
using fieldtest::TCapturingMuutokset;
using fieldtest::TTextField;

namespace {

class CaptionControlTest : public ::testing::Test {
 protected:
  CaptionControlTest() : Kanta("oppilas", 0, 0) {
    form.SetBounds(10, 10, 600, 500);
    M.SetKantaNimi(&Kanta, Kanta.Nimi());
    M.SetKortti(10);
  }
  ~CaptionControlTest() override {
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
  }
  // Makes a field owned by the form. The top position is given when several fields must stand on
  // the form together, and the row mode is set before data is loaded.
  TTextField* Field(int kentta, bool multiple = false, int top = 0) {
    auto* f = new TTextField(&form);
    f->SetParent(&form);
    f->SetBounds(10, top, 250, f->Height());
    f->SetKentta(kentta);
    f->SetCaption(QStringLiteral("Kenttä %1").arg(kentta));
    f->SetMultiple(multiple);
    f->SetMuutokset(&M);
    return f;
  }
  // The expected saved bytes for card 10, with the new value before the old one.
  QByteArray Record(int kentta, const QByteArray& uusi, const QByteArray& vanha) {
    return SaveRecord("oppilas", 10, kentta, uusi, vanha);
  }
  TKanta Kanta;
  TCapturingMuutokset M;
  TForm form;
};

TEST_F(CaptionControlTest, SingleRowEditIsRecordedAndUndoingItDropsTheChange) {
  TTextField* f = Field(5);
  f->SetDataText(QStringLiteral("Anna"));
  EXPECT_EQ(M.Count(), 0) << "loading records nothing";
  EXPECT_FALSE(f->DataChanged());

  f->Row(0)->SetText(QStringLiteral("Anne   "));
  EXPECT_TRUE(f->DataChanged());
  EXPECT_EQ(M.Saved(), Record(5, "Anne", "Anna")) << "right-trimmed text, loaded bytes as the old value";

  // The change is judged against the loaded value and not the previous edit, so typing the old
  // text again leaves nothing to save.
  f->Row(0)->SetText(QStringLiteral("Anna"));
  EXPECT_EQ(M.Count(), 0) << "a change back to the loaded value is dropped";

  // The letter Å is stored as the single byte C5, not as the two bytes of UTF-8.
  f->Row(0)->SetText(QStringLiteral("Åsa"));
  EXPECT_EQ(M.Saved(), Record(5, QByteArray("\xC5sa"), "Anna")) << "text in the program's byte form";
  // After saving, the present value becomes the one that later edits are compared with.
  f->DataSaved();
  EXPECT_FALSE(f->DataChanged());
  EXPECT_EQ(f->GetOldData(), QByteArray("\xC5sa"));
}

TEST_F(CaptionControlTest, MultiRowValuesAreStoredAsCountedRows) {
  struct Case {
    const char* name;
    std::vector<QByteArray> loaded;
    int row;
    QString text;
    QByteArray expected;
  };
  const std::vector<Case> cases = {
      {"append a row", {"a", "b"}, 2, "c", Multi({"a", "b", "c"})},
      {"empty row between filled ones stays", {"a", "b"}, 3, "d", Multi({"a", "b", "", "d"})},
      {"trailing empty rows are dropped", {"a", "b"}, 1, "", Multi({"a"})},
      {"all rows emptied stores nothing", {"a"}, 0, "", QByteArray()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    M.Clear();
    TTextField* f = Field(7, true);
    f->SetData(Multi(c.loaded));
    // A field with several rows keeps at least one empty row after the filled ones for adding a
    // value. Some cases write further down, so rows are added until the wanted one exists.
    ASSERT_GE(f->Lines(), static_cast<int>(c.loaded.size()) + 1);
    while (f->Lines() <= c.row) f->SetLines(f->Lines() + 1);
    // Writing "d" to row 3 after "a" and "b" leaves row 2 empty, and it is stored as an empty item
    // to keep the positions. Empty rows at the end are not stored.
    f->Row(c.row)->SetText(c.text);
    EXPECT_EQ(f->GetData(), c.expected);
    EXPECT_EQ(M.Saved(), Record(7, c.expected, Multi(c.loaded)));
    // Removed before the next case makes another field with the same number on the same form.
    delete f;
  }
}

TEST_F(CaptionControlTest, EmptyMultiValueShowsTwoRowsAndReadsBackEmpty) {
  TTextField* f = Field(8, true);
  f->SetData(QByteArray());
  EXPECT_EQ(f->Lines(), 2);
  EXPECT_EQ(f->GetFilledLines(), 1);
  EXPECT_EQ(f->GetData(), QByteArray()) << "no row count of 0";
  // A short multi-value gives empty rows for its missing items.
  f->SetData(SmallIntToRaw(3) + PackLen16("x"));
  // The value claims three items but holds one. The missing ones are read as empty rows, and this
  // does not count as a change.
  EXPECT_EQ(f->Row(0)->Text(), QStringLiteral("x"));
  EXPECT_EQ(f->Row(1)->Text(), QString());
  EXPECT_EQ(M.Count(), 0);
}

TEST_F(CaptionControlTest, ManyRowsScrollAndDownOnTheLastVisibleRowScrolls) {
  form.Show();
  TTextField* f = Field(9, true);
  std::vector<QByteArray> rows;
  for (int i = 1; i <= 20; ++i) rows.push_back(QByteArray::number(i));
  f->SetData(Multi(rows));
  EXPECT_EQ(f->Lines(), 15);
  ASSERT_NE(f->Scroll(), nullptr);
  // Twenty values and one empty row make 21 rows. 15 are visible, so the bar can move 21 - 15 = 6
  // steps.
  EXPECT_EQ(f->Scroll()->Max(), 6);
  EXPECT_EQ(f->Scroll()->LargeChange(), 10);
  EXPECT_EQ(f->Row(14)->Text(), QStringLiteral("15"));
  const int rowLeft = f->Row(0)->Left();
  EXPECT_EQ(rowLeft, f->Scroll()->Width() + 2) << "rows stand right of the scroll bar";

  f->Row(14)->SetFocus();
  // Row numbers mean places on the screen. After one step down, row 0 shows the second value and
  // row 14 the sixteenth.
  SendKeyDown(f->Row(14), VK_DOWN);
  EXPECT_EQ(f->Scroll()->Position(), 1);
  EXPECT_EQ(f->Row(14)->Text(), QStringLiteral("16"));
  EXPECT_EQ(f->Row(0)->Text(), QStringLiteral("2"));
  EXPECT_EQ(M.Count(), 0) << "scrolling is not an edit";
  EXPECT_EQ(f->GetData(), Multi(rows)) << "rows scrolled out of view are kept";

  // The edit must go to the value behind the visible row: row 0 at scroll position 1 is the second
  // item.
  f->Row(0)->SetText(QStringLiteral("two"));
  rows[1] = "two";
  EXPECT_EQ(f->GetData(), Multi(rows));
  EXPECT_EQ(M.Saved(), Record(9, Multi(rows), f->GetOldData()));
}

TEST_F(CaptionControlTest, EmptyingTheLastRowsWhileScrolledShowsRowOneAgainAndKeepsTheData) {
  form.Show();
  TTextField* f = Field(11, true);
  std::vector<QByteArray> rows;
  for (int i = 1; i <= 16; ++i) rows.push_back(QByteArray::number(i));
  f->SetData(Multi(rows));
  ASSERT_NE(f->Scroll(), nullptr);
  f->Row(14)->SetFocus();
  SendKeyDown(f->Row(14), VK_DOWN);
  ASSERT_EQ(f->Scroll()->Position(), 1);
  ASSERT_EQ(f->Row(14)->Text(), QStringLiteral("16"));
  // The person empties the last two rows by keyboard; the bar is no longer needed.
  for (int r : {14, 13}) {
    QWidget* w = f->Row(r)->Widget();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Backspace);
  }
  // With the bar gone there is no scroll position left, so the rows must be shown again from the
  // first value. If the old offset stayed, later edits would land one item too low.
  EXPECT_EQ(f->Scroll(), nullptr);
  EXPECT_EQ(f->Row(0)->Text(), QStringLiteral("1")) << "rows shown from row 1 again";
  EXPECT_EQ(f->Row(13)->Text(), QStringLiteral("14"));
  rows.resize(14);
  EXPECT_EQ(f->GetData(), Multi(rows)) << "no row lost or moved";
  EXPECT_EQ(M.Saved(), Record(11, Multi(rows), f->GetOldData()));
}

TEST_F(CaptionControlTest, UpInTheFirstRowLeavesTheRowAndStaysThere) {
  form.Show();
  TTextField* f = Field(10, true);
  f->SetData(Multi({"a", "b"}));
  int exits = 0;
  f->OnLineExit = [&](TObject*) { ++exits; };
  f->Row(1)->SetFocus();
  SendKeyDown(f->Row(1), VK_UP);
  EXPECT_TRUE(f->Row(0)->Focused());
  // There is no row above to move to. The exit event still fires, so that the owner can react, but
  // the focus stays.
  SendKeyDown(f->Row(0), VK_UP);
  EXPECT_GE(exits, 1);
  EXPECT_TRUE(f->Row(0)->Focused());
  // The form's teardown moves the focus away: the counter is gone by then.
  f->OnLineExit = nullptr;
}

TEST_F(CaptionControlTest, GroupMembersFollowTheLeadersRowsAndRowEdits) {
  TTextField* leader = Field(20, true);
  TTextField* member = Field(21, true, 100);
  member->SetLeader(leader);
  EXPECT_EQ(member->GetLeader(), 20);
  EXPECT_FALSE(member->IsLeader());
  EXPECT_EQ(member->Lines(), leader->Lines());
  // The group has one row count and the leader owns it: a member's request is ignored, while the
  // leader's passes on to the members.
  member->SetLines(5);
  EXPECT_EQ(member->Lines(), 2) << "a member cannot change its rows by itself";
  leader->SetLines(4);
  EXPECT_EQ(member->Lines(), 4);

  leader->SetData(Multi({"b", "a", "c"}));
  member->SetData(Multi({"2", "1", "3"}));
  // Inserts an empty row at index 1 in both columns, so that values side by side stay together.
  // Deleting it brings back the loaded values, and both recorded changes vanish.
  leader->AddRemoveRow(true, 1);
  EXPECT_EQ(leader->GetData(), Multi({"b", "", "a", "c"}));
  EXPECT_EQ(member->GetData(), Multi({"2", "", "1", "3"}));
  leader->AddRemoveRow(false, 1);
  EXPECT_EQ(M.Count(), 0) << "inserting and deleting back cancels both changes";

  // The leader's values decide the order and the member's rows move with them: "b" takes its 2
  // along and "a" its 1.
  leader->SortRows(true, {});
  EXPECT_EQ(leader->GetData(), Multi({"a", "b", "c"}));
  EXPECT_EQ(member->GetData(), Multi({"1", "2", "3"})) << "the other column follows the order";
  const QByteArray saved = M.Saved();
  EXPECT_EQ(saved, Record(20, Multi({"a", "b", "c"}), Multi({"b", "a", "c"})) +
                       Record(21, Multi({"1", "2", "3"}), Multi({"2", "1", "3"})));
  leader->SortRows(false, {});
  EXPECT_EQ(member->GetData(), Multi({"3", "2", "1"}));
  // The member now holds a single value, so sorting by it gives no order, and the leader must not
  // be moved either.
  member->SetData(Multi({"9"}));
  const QByteArray ennen = leader->GetData();
  member->SortRows(true, {});
  EXPECT_EQ(leader->GetData(), ennen) << "a column holding one value sorts nothing";
  EXPECT_EQ(member->GetData(), Multi({"9"}));
}

TEST_F(CaptionControlTest, ConfirmationRefusedRestoresTheLoadedValue) {
  TTextField* f = Field(11);
  int asked = 0;
  bool answer = false;
  f->OnConfirmChange = [&](TObject*) {
    ++asked;
    return answer;
  };
  f->SetDataText(QStringLiteral("old"));
  EXPECT_FALSE(f->MuutosOk());
  // Refusing puts the loaded text back in the row and leaves no change behind.
  f->Row(0)->SetText(QStringLiteral("new"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f->Row(0)->Text(), QStringLiteral("old"));
  EXPECT_EQ(M.Count(), 0);

  answer = true;
  // The first edit asks and gets a yes, so the second one goes through without a question. Loading
  // a new value starts the asking over.
  f->Row(0)->SetText(QStringLiteral("new"));
  f->Row(0)->SetText(QStringLiteral("newer"));
  EXPECT_EQ(asked, 2) << "one confirmation holds until the next load";
  EXPECT_EQ(M.Saved(), Record(11, "newer", "old"));

  f->ConfirmOnce = false;
  f->SetDataText(QStringLiteral("x"));
  f->Row(0)->SetText(QStringLiteral("y"));
  // Both edits ask, which takes the count from 2 to 4.
  f->Row(0)->SetText(QStringLiteral("z"));
  EXPECT_EQ(asked, 4) << "without ConfirmOnce every change asks";
}

TEST_F(CaptionControlTest, CardEditorVetoRemovesTheChange) {
  TTextField* f = Field(12);
  bool allow = true;
  f->OnHenkEditMuutosCheck = [&](TObject*) { return allow; };
  f->SetDataText(QStringLiteral("a"));
  f->Row(0)->SetText(QStringLiteral("b"));
  EXPECT_EQ(M.Count(), 1);
  allow = false;
  // The check runs after each edit. A refusal takes away the change already recorded for "b" as
  // well, not just the new text.
  f->Row(0)->SetText(QStringLiteral("c"));
  EXPECT_EQ(M.Count(), 0);
}

TEST_F(CaptionControlTest, UniqueFieldAddsItsKeyOnce) {
  TTextField* f = Field(13);
  f->SetUniikki(2);
  f->SetDataText(QStringLiteral("a"));
  f->Row(0)->SetText(QStringLiteral("b"));
  f->Row(0)->SetText(QStringLiteral("bb"));
  // The saved bytes hold an entry for the key besides the field's own record, so the record is
  // searched for and not compared with the whole.
  const QByteArray saved = M.Saved();
  EXPECT_EQ(saved.count("#UNIQUE#"), 1);
  EXPECT_TRUE(saved.contains(Record(13, "bb", "a")));
  EXPECT_EQ(f->PaintedCaption(), QStringLiteral("Kenttä 13**"));
  f->Row(0)->SetText(QStringLiteral("a"));
  EXPECT_EQ(M.Saved().count("#UNIQUE#"), 0) << "the key goes when the value is back";
}

TEST_F(CaptionControlTest, PopulationRegisterFieldIsGreyAndNotWritable) {
  TTextField* f = Field(14);
  // The mark makes the rows grey and refuses writing, and the row's hint then has the field's own
  // help first, a blank line, and the notice that changing is prevented.
  f->VrkKentta = true;
  f->HintText = QStringLiteral("Ohje");
  f->SetDataText(QStringLiteral("a"));
  EXPECT_EQ(f->Row(0)->Color(), clBtnFace);
  EXPECT_FALSE(f->WriteEnabled(QStringLiteral("oppilas")));
  f->UpdateHint(f->Row(0), QStringLiteral("a"));
  EXPECT_TRUE(f->Row(0)->Hint().startsWith(QStringLiteral("Ohje\n\n")));
  EXPECT_TRUE(f->Row(0)->Hint().endsWith(QStringLiteral("kentän muuttaminen on estetty.")));
}

TEST_F(CaptionControlTest, RowColoursFollowTheMarks) {
  TTextField* f = Field(15);
  f->SetPakollinen(true);
  f->SetDataText(QString());
  EXPECT_EQ(f->Row(0)->Color(), PakollinenVari) << "empty mandatory field";
  // The mandatory colour shows just while the row is empty, so filling it brings back the normal
  // colour.
  f->Row(0)->SetText(QStringLiteral("x"));
  EXPECT_EQ(f->Row(0)->Color(), clWindow);
  f->SetPaintAttentionColor(true);
  EXPECT_EQ(f->Row(0)->Color(), HuomioVari);
  // A key press is enough to clear the attention colour.
  SendKeyDown(f->Row(0), 0x41);
  EXPECT_EQ(f->Row(0)->Color(), clWindow) << "a key clears the attention colour";
  f->PaintDisableControl = true;
  f->EnableControl(false);
  EXPECT_EQ(f->Row(0)->Color(), clBtnFace);
  EXPECT_FALSE(f->Row(0)->Enabled());
  EXPECT_FALSE(f->EnabledCheck(1));
  EXPECT_FALSE(f->EnabledCheck(5));
}

// Emptied for no card, a mandatory field is not painted as an empty one,
// whatever card was shown before; an attention colour goes as well.
TEST_F(CaptionControlTest, EmptyingPaintsNoMandatoryColour) {
  TTextField* f = Field(16);
  f->SetPakollinen(true);
  f->SetDataText(QString());
  ASSERT_EQ(f->Row(0)->Color(), PakollinenVari);
  f->Clear();
  EXPECT_EQ(f->Row(0)->Color(), clWindow) << "after an empty card";
  f->SetDataText(QStringLiteral("a"));
  f->SetPaintAttentionColor(true);
  f->Clear();
  EXPECT_EQ(f->Row(0)->Color(), clWindow) << "after a filled card with the attention colour";
  EXPECT_FALSE(f->PaintAttentionColor());
  f->SetDataText(QString());
  EXPECT_EQ(f->Row(0)->Color(), PakollinenVari) << "an empty card loaded again";
}

TEST_F(CaptionControlTest, CaptionsAndFieldNumbers) {
  TTextField* f = Field(16);
  // The text holds a backslash and the letter n, not a line break character. The caption treats
  // the pair as a new line, which gives 2 x 14 = 28 pixels and pushes the first row down by as
  // much.
  f->SetCaption(QStringLiteral("Rivi yksi\\nRivi kaksi"));
  EXPECT_EQ(f->LabelHeight(), 28);
  EXPECT_EQ(f->Row(0)->Top(), 28);
  EXPECT_EQ(f->Height(), 28 + TCaptionControl::EditRowHeight() + 1);
  f->SetCaption(QString());
  EXPECT_EQ(f->LabelHeight(), 0);
  EXPECT_FALSE(f->LabelVisible());

  // The number is added when the caption is set, so the switch can be turned off at once and this
  // caption still ends in "[16]". Turning it off keeps it from affecting other tests.
  SetShowFieldNumbers(true);
  f->SetCaption(QStringLiteral("Nimi"));
  SetShowFieldNumbers(false);
  EXPECT_EQ(f->Caption(), QStringLiteral("Nimi [16]"));

  f->AllowRenaming = true;
  f->SetUserDefinedCaption(QStringLiteral("Oma"));
  EXPECT_EQ(f->PaintedCaption(), QStringLiteral("Oma"));
  // The painted caption shows the user's own name alone, so the hint gives the original in
  // brackets.
  f->UpdateHint(f->Row(0), QStringLiteral("x"));
  EXPECT_EQ(f->Row(0)->Hint(), QStringLiteral("Oma (Nimi [16])"));
}

TEST_F(CaptionControlTest, SizesScaleWithTheScreensPixels) {
  struct Case {
    int ppi;
    int rowHeight;
    int captionHeight;
    int width;
  };
  // From 96 to 144 pixels per inch most sizes grow by half, such as 14 to 21 and 200 to 300. The
  // row goes from 20 to 31 and not 30, so it cannot be worked out by the same factor.
  for (const Case& c : {Case{96, 20, 14, 200}, Case{144, 31, 21, 300}}) {
    SCOPED_TRACE(c.ppi);
    // Must be in force before the field is made, since the field takes its width as it is
    // constructed.
    TScreenPixelsScope dpi(c.ppi);
    TTextField f;
    EXPECT_EQ(f.Width(), c.width);
    f.SetCaption(QStringLiteral("Nimi"));
    EXPECT_EQ(f.RowHeight(), c.rowHeight);
    EXPECT_EQ(f.LabelHeight(), c.captionHeight);
    EXPECT_EQ(f.Height(), c.captionHeight + c.rowHeight + 1);
    EXPECT_EQ(f.GridSnapXY(), c.ppi == 96 ? 8 : 12);
  }
}

TEST_F(CaptionControlTest, GroupChangeModesOpenOnlyTheRowsToEdit) {
  TTextField* f = Field(17, true);
  f->SetData(Multi({"a", "b", "c"}));
  f->TempDisable(true);
  EXPECT_FALSE(f->EnabledStatus());
  f->ShowChangeButton();
  ASSERT_NE(f->ChangeButton(), nullptr);
  EXPECT_EQ(f->ChangeButton()->Caption(), LocText(53, QStringLiteral("Muuta")));
  int selected = 0;
  f->OnSelectChangeMode = [&](TObject*) { ++selected; };
  f->ChangeButton()->Click();
  EXPECT_EQ(selected, 1);

  // Mode 3 opens the last filled row: of "a", "b", "c" and the empty row, index 2.
  f->SetGroupChangeMode(3);
  EXPECT_FALSE(f->ChangeButton()->Visible());
  EXPECT_TRUE(f->LastRiviMode());
  std::vector<bool> enabled;
  for (int i = 0; i < f->Lines(); ++i) enabled.push_back(f->Row(i)->Enabled());
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, false}));

  // Mode 1 opens the first empty row, index 3. The three filled rows before it are the ones to
  // ignore, and that count travels with the recorded change.
  f->SetGroupChangeMode(1);
  enabled.clear();
  for (int i = 0; i < f->Lines(); ++i) enabled.push_back(f->Row(i)->Enabled());
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(f->IgnoreRiveja(), 3);
  ASSERT_FALSE(f->Highlights.empty());
  bool firstEmptyHighlighted = false;
  // Highlights pairs a control with on or off, so the entry must be for row 3 and be switched on.
  for (const auto& h : f->Highlights) firstEmptyHighlighted |= h.first == f->Row(3) && h.second;
  EXPECT_TRUE(firstEmptyHighlighted) << "mode 1 highlights the first empty row";
  f->Row(3)->SetText(QStringLiteral("d"));
  ASSERT_EQ(M.Count(), 1);
  EXPECT_EQ(M.MuutosLista()->Items(0)->IgnoreRivit, 3);
  EXPECT_EQ(M.MuutosLista()->Items(0)->DependKentat, (TIntegerArray{17}));
}

// Rows hold whole numbers in their compact stored form.
class TNumField : public TTextField {
 public:
  using TTextField::TTextField;
  // An empty item stays an empty text and is not shown as 0.
  void ShowRowData(int R, const QByteArray& Data) override {
    Row(R)->SetText(Data.isEmpty() ? QString() : QString::number(VarRawToInt(Data)));
  }
  // The reverse of ShowRowData: an empty row gives an empty item, and a filled one is turned back
  // into the compact number that the colour rule reads.
  QByteArray GetLineData(int Index) override {
    const QString t = GetLineText(Index);
    return t.isEmpty() ? QByteArray() : IntToVarRaw(t.toInt());
  }
};

TEST_F(CaptionControlTest, MatriculationRowsTakeTheirColourFromField394) {
  TTextField* head = Field(393, true);
  auto* kind = new TNumField(&form);
  kind->SetParent(&form);
  kind->SetBounds(10, 120, 250, kind->Height());
  kind->SetKentta(394);
  kind->SetMultiple(true);
  TTextField* other = Field(395, true, 240);
  for (TTextField* m : std::vector<TTextField*>{kind, other}) {
    m->YOKentta = true;
    m->SetLeader(head);
  }
  head->YOKentta = true;
  // Gives the whole group three rows through its leader before the values are loaded.
  head->SetLines(3);
  // The value in field 394 colours the same row in the other columns: 2 gives YOVari2, 1 gives
  // YOVari, and an empty item leaves the window colour.
  kind->SetData(Multi({IntToVarRaw(2), IntToVarRaw(1), QByteArray()}));
  EXPECT_EQ(head->YORowColor(0, false), YOVari2);
  EXPECT_EQ(other->Row(0)->Color(), YOVari2);
  EXPECT_EQ(head->YORowColor(1, false), YOVari);
  EXPECT_EQ(other->Row(1)->Color(), YOVari);
  EXPECT_EQ(head->YORowColor(2, false), clWindow);
  EXPECT_EQ(other->Row(2)->Color(), clWindow);
}

TEST_F(CaptionControlTest, LayoutEditingDragsTheFieldOntoTheGrid) {
  form.Show();
  TTextField* f = Field(18, false, 40);
  f->SetBounds(21, 43, 250, f->Height());
  TControlMover mover;
  mover.SetAllowMove(true);
  f->SetControlMover(&mover);
  EXPECT_TRUE(f->InLayoutEdit());
  // Press on the caption, drag 30 right and 20 down, release.
  SendMouseDown(f, mbLeft, {ssLeft}, 100, 5);
  // The field moves by the distance from the press: 21 + 30 = 51 and 43 + 20 = 63. These go to the
  // nearest multiples of 8, which are 48 and 64.
  SendMouseMove(f, {ssLeft}, 130, 25);
  SendMouseUp(f, mbLeft, {}, 110, 5);
  EXPECT_TRUE(mover.Moved());
  EXPECT_EQ(f->Left(), 48) << "51 snapped to the 8-pixel grid";
  EXPECT_EQ(f->Top(), 64) << "63 snapped";
  // The mover is a local variable and ends before the field, which the form owns, so the field has
  // to let go of it first.
  f->SetControlMover(nullptr);
}

TEST_F(CaptionControlTest, HintWindowShowsBelowTheFocusedRowAndHidesItself) {
  form.Show();
  TTextField* f = Field(19, true, 30);
  f->SetData(Multi({"a", "b", "c"}));
  TCaptionControlHint* hint = f->FieldHint();
  EXPECT_EQ(hint->HideTimer()->Interval(), 5000u);
  // With no text there is nothing to show, so activating the hint leaves it hidden.
  f->SetHint(QString());
  hint->DoActivateHint(f);
  EXPECT_FALSE(hint->Visible());

  f->Row(2)->SetFocus();
  f->SetHint(QStringLiteral("Ei vastaa mitään valintaa"));
  hint->DoActivateHint(f);
  ASSERT_TRUE(hint->Visible());
  EXPECT_TRUE(hint->HideTimer()->Enabled());
  // The hint is placed in screen coordinates, one pixel in from the left of the focused row and
  // one below it. The row with the focus decides the place, not the field's own corner.
  const TPoint rowOrigin = f->Row(2)->ClientToScreen(TPoint(0, 0));
  EXPECT_EQ(hint->Left(), rowOrigin.X + 1);
  EXPECT_EQ(hint->Top(), rowOrigin.Y + f->Row(2)->Height() + 1);
  EXPECT_GT(hint->Width(), 50);

  f->Row(1)->SetFocus();  // leaving a row hides the hint
  EXPECT_FALSE(hint->Visible());

  hint->DoActivateHint(f);
  ASSERT_TRUE(hint->HideTimer()->OnTimer);
  // Calls the timer's handler directly instead of waiting five seconds. It must hide the hint and
  // also stop the timer.
  hint->HideTimer()->OnTimer(hint->HideTimer());
  EXPECT_FALSE(hint->Visible());
  EXPECT_FALSE(hint->HideTimer()->Enabled());

  TSimpleHint simple;
  simple.DoActivateHint(QStringLiteral("Vihje"), 100, 200);
  EXPECT_TRUE(simple.Visible());
  EXPECT_EQ(simple.Left(), 101);
  EXPECT_EQ(simple.Top(), 201);
  // A lone dash counts as no text. The hint is visible before this call and again before the empty
  // text, so both checks show that it really gets hidden.
  simple.DoActivateHint(QStringLiteral("-"), 100, 200);
  EXPECT_FALSE(simple.Visible());
  simple.DoActivateHint(QStringLiteral("Vihje"), 100, 200);
  simple.DoActivateHint(QStringLiteral(""), 100, 200);
  EXPECT_FALSE(simple.Visible()) << "an empty text hides it too";
}

TEST_F(CaptionControlTest, RowMenuCutsCopiesAndPastesTheRowText) {
  form.Show();
  TTextField* f = Field(22, true);
  f->SetData(Multi({"eka", "toka"}));
  TPopupMenu* menu = f->SimplePopup();
  ASSERT_EQ(menu->Items()->Count(), 3);
  EXPECT_EQ(menu->Items()->Items(0)->Caption(), QStringLiteral("Leikkaa"));
  EXPECT_EQ(menu->Items()->Items(2)->Caption(), QStringLiteral("Liitä"));
  EXPECT_EQ(f->Row(1)->PopupMenu(), menu);

  Clipboard()->Clear();
  // The menu is shared by the rows, so the row it was opened on has to be set before OnPopup,
  // which works out the enabled items from that row and the clipboard.
  menu->SetPopupComponent(f->Row(2));  // an empty row
  menu->OnPopup(menu);
  EXPECT_FALSE(menu->Items()->Items(1)->Enabled());
  EXPECT_FALSE(menu->Items()->Items(2)->Enabled()) << "nothing to paste";

  menu->SetPopupComponent(f->Row(1));
  menu->OnPopup(menu);
  EXPECT_TRUE(f->Row(1)->Focused());
  EXPECT_TRUE(menu->Items()->Items(1)->Enabled());
  f->Row(1)->SelectAll();
  // Copying acts on the selected text, which is why the row is selected first.
  menu->Items()->Items(1)->Click();
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("toka"));
  menu->SetPopupComponent(f->Row(2));
  menu->OnPopup(menu);
  EXPECT_TRUE(menu->Items()->Items(2)->Enabled());
  // Row 2 is the spare empty row, so pasting there adds a third value and is recorded like a typed
  // edit.
  menu->Items()->Items(2)->Click();
  EXPECT_EQ(f->GetData(), Multi({"eka", "toka", "toka"}));
  EXPECT_EQ(M.Saved(), Record(22, Multi({"eka", "toka", "toka"}), Multi({"eka", "toka"})));
}

TEST(FramedCheckBoxTest, PositionAndColourAreThePanels) {
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  auto* cb = new skctrls::TCustomCheckBox(&form);
  cb->SetParent(&form);
  cb->SetBounds(10, 20, 120, 20);
  // Setting a parent puts the panel on the form and the check box inside the panel, so position
  // and colour set on the check box have to go to the panel.
  EXPECT_EQ(cb->Tausta()->Parent(), &form);
  EXPECT_EQ(cb->Parent(), cb->Tausta());
  EXPECT_EQ(cb->Tausta()->Left(), 10);
  EXPECT_EQ(cb->Tausta()->Top(), 20);
  // The qualified call reads the check box's own place inside the panel, past the versions that
  // speak for the panel.
  EXPECT_EQ(cb->TCheckBox::Left(), 0) << "the check box fills its panel";
  EXPECT_EQ(cb->TCheckBox::Width(), 120);
  cb->SetLeft(30);
  EXPECT_EQ(cb->Tausta()->Left(), 30);
  cb->SetColor(PakollinenVari);
  EXPECT_EQ(cb->Tausta()->Color(), PakollinenVari);
  EXPECT_EQ(cb->Color(), PakollinenVari);
  // Taking the parent away detaches both, so no empty panel is left on the form.
  cb->SetParent(nullptr);
  EXPECT_EQ(cb->Parent(), nullptr);
  EXPECT_EQ(cb->Tausta()->Parent(), nullptr);
}

}  // namespace
