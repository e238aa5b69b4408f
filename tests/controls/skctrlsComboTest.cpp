/*
 * Tests the combo box fields on a live form: keys, pasted text and loaded data go in, and the
 * row's text, the items it offers, the field's raw data and the captured change record are
 * compared with what is expected. The usual path is to build a field with five towns, take the
 * combo box of row 0, give it the focus and send input. The captured changes are shared through
 * the fixture's M, where a count of 0 can also mean that an earlier change has been taken back.
 * Leaving a row is done by moving the focus to the fixture's other control and pumping events.
 */
#include "controls/skctrlsCombo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "controls/enhctrls.h"
#include "controls/mover.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

using fieldtest::SaveRecord;
using fieldtest::TCapturingMuutokset;

namespace {

// Builds a raw code list: the number of names first, then the names in order, each packed with its
// length. Four names give the count 4 and four packed strings. A name's position counted from 1 is
// its code, so the second name is stored as 2.
QByteArray ComboTestRol(const QStringList& items) {
  QByteArray r = SmallIntToRaw(static_cast<int32_t>(items.size()));
  for (const QString& s : items) r += PackLen16(StrToRaw(s));
  return r;
}

class ComboFieldTest : public fieldtest::TFieldFormTest {
 protected:
  ComboFieldTest() : TFieldFormTest(4, 400) {}
  template <class T>
  T* Field(int kentta) {
    // The base class has to be named here, because this Field hides the base template; an
    // unqualified call would find only the one-parameter version and not compile.
    return TFieldFormTest::Field<T>(kentta, false, QStringLiteral("Kunta"));
  }
  TQuorComboBox* Kunnat() {
    auto* f = Field<TQuorComboBox>(20);
    // The codes are tens while the list positions run from 0 to 4, so a result of 20 can only be a
    // code. Three names begin with H but only one with a plain "Ha", which the narrowing tests
    // depend on.
    f->SetRolList({{10, "Helsinki"}, {20, "Espoo"}, {30, "Hämeenlinna"}, {40, "Hamina"}, {50, "Äänekoski"}});
    return f;
  }
  void Focus(TWinControl* c) {
    // A hidden form cannot hold the focus, so it is shown first. The pump at the end lets the
    // focus change be handled before the keys arrive.
    if (!form.Visible()) form.Show();
    c->SetFocus();
    Application->ProcessMessages();
  }
  // Key by key, as the user types (letters by their key codes).
  void Type(TNumComboBox* c, const QString& text) {
    for (QChar ch : text) {
      const QChar u = ch.toUpper();
      // A to Z go as key codes, so "h" is sent as 0x48. Anything else, such as "-" or "ä", goes as
      // a character followed by a key-up, so that key-up handling runs for it too.
      if (u >= 'A' && u <= 'Z')
        SendKey(c, static_cast<TVirtualKey>(u.unicode()));
      else {
        SendChar(c, ch);
        SendKeyUp(c, 0xDE);
      }
    }
  }
  QStringList Items(TNumComboBox* c) {
    QStringList r;
    // The list is copied in its present order, so comparing the result checks the sorting as well
    // as the contents.
    for (int i = 0; i < c->Items()->Count(); ++i) r << c->Items()->Strings(i);
    return r;
  }
};

TEST_F(ComboFieldTest, TypingNarrowsTheListAndCompletesTheLastChoice) {
  TQuorComboBox* f = Kunnat();
  TNumComboBox* c = f->Combo(0);
  Focus(c);
  Type(c, "h");
  EXPECT_EQ(Items(c), QStringList({"Helsinki", "Hämeenlinna", "Hamina"}));
  // Three towns still fit, so there is no choice yet and nothing to record.
  EXPECT_EQ(M.Count(), 0);
  Type(c, "a");
  EXPECT_EQ(Items(c), QStringList({"Hamina"})) << "Finnish letter order: ä is not a";
  EXPECT_EQ(c->Text(), QStringLiteral("Hamina")) << "the one remaining choice is completed";
  // The caret stays after the two typed letters and the remaining four, "mina", are selected: 2 +
  // 4 is the length of "Hamina". The next key therefore overwrites the completion and leaves "Ha"
  // plus the new letter.
  EXPECT_EQ(c->SelStart(), 2);
  EXPECT_EQ(c->SelLength(), 4) << "the completed part is selected";
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 4, 20, IntToVarRaw(40), ""));
  Type(c, "x");
  EXPECT_EQ(c->Text(), QStringLiteral("Hax")) << "typing on replaces the completed part";
  EXPECT_EQ(M.Count(), 0) << "a text matching nothing is no value";

  // Index and text are both cleared, so the next typing starts from an empty row with no choice
  // left over.
  c->SetItemIndex(-1);
  c->SetText(QString());
  // Espoo is the one town beginning with e, so it fits from the first letter on; the hyphen and
  // the s after it must not lose it.
  Type(c, "e-s");
  EXPECT_EQ(c->Text(), QStringLiteral("Espoo")) << "hyphens are ignored";
  EXPECT_EQ(f->LineIndex(0), 20);
}

// The row's own menu, opened by a right click in the row: "Liitä" pastes
// into the row and the pasted beginning is completed as typed text is;
// "Leikkaa" takes the row's text, which empties the choice.
TEST_F(ComboFieldTest, TheRowMenuPastesAndCutsAndThePasteIsCompleted) {
  TQuorComboBox* f = Kunnat();
  TNumComboBox* c = f->Combo(0);
  Focus(c);
  QLineEdit* rivi = static_cast<QComboBox*>(c->Widget())->lineEdit();
  // lineEdit() gives null when a combo box is not editable, and the clicks below need an edit box
  // to land in.
  ASSERT_TRUE(rivi);
  // The clipboard and the mouse pointer belong to the whole desktop session, so their state is
  // kept here and put back at the end of the test.
  const QString leike = Clipboard()->AsText();
  const QPoint kursori = QCursor::pos();
  auto valikosta = [&](const QString& komento) {
    QCursor::setPos(rivi->mapToGlobal(QPoint(5, 5)));
    // The click is sent to the top-level window, which hands it to the widget under the point. The
    // pointer needs global coordinates and the click needs window coordinates, hence the two
    // mappings of the same spot.
    QTest::mouseClick(rivi->window()->windowHandle(), Qt::RightButton, {}, rivi->mapTo(rivi->window(), QPoint(5, 5)));
    Application->ProcessMessages();
    // The popup is looked up after the events are pumped. If none is open, or it is not a menu,
    // the cast gives null. The second pump lets the chosen command finish before the caller checks
    // its effect.
    const bool ok = syote::KlikkaaValikossa(qobject_cast<QMenu*>(QApplication::activePopupWidget()), komento);
    Application->ProcessMessages();
    return ok;
  };
  Clipboard()->SetAsText(QStringLiteral("Esp"));
  ASSERT_TRUE(valikosta(QStringLiteral("Liitä")));
  EXPECT_EQ(c->Text(), QStringLiteral("Espoo")) << "the pasted beginning completed";
  EXPECT_EQ(f->LineIndex(0), 20);
  EXPECT_EQ(Saved(), SaveRecord("oppilas", 4, 20, IntToVarRaw(20), ""));

  // Cutting takes the selected text, so the whole row is selected first.
  c->SelectAll();
  ASSERT_TRUE(valikosta(QStringLiteral("Leikkaa")));
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("Espoo"));
  EXPECT_EQ(c->Text(), QString());
  EXPECT_EQ(f->GetData(), QByteArray()) << "the choice went with the text";
  Clipboard()->SetAsText(leike);
  QCursor::setPos(kursori);
}

// A mouse move over a row gives the row its hint, also after layout editing
// has ended.
TEST_F(ComboFieldTest, RowHintsStayAfterLayoutEditingEnds) {
  TQuorComboBox* f = Kunnat();
  f->HintText = QStringLiteral("Kotikunta");
  form.Show();
  Application->ProcessMessages();
  // The move is sent to the field and not to the row control, so the field has to work out the row
  // from y. Half the row's height below its top is well inside row 0.
  const int y = f->RowControl(0)->Top() + f->RowControl(0)->Height() / 2;
  SendMouseMove(f, {}, 40, y);
  ASSERT_EQ(f->RowControl(0)->Hint(), QStringLiteral("Kotikunta"));

  // The hint is emptied so that the last check can pass only if the second mouse move sets it
  // again.
  f->RowControl(0)->SetHint(QString());
  TControlMover mover;
  f->SetControlMover(&mover);
  // Passing nullptr ends layout editing. It also has to happen before the test returns, since the
  // mover is a local variable.
  f->SetControlMover(nullptr);
  SendMouseMove(f, {}, 40, y);
  EXPECT_EQ(f->RowControl(0)->Hint(), QStringLiteral("Kotikunta"));
}

TEST_F(ComboFieldTest, TextMatchingNothingBeepsHintsAndIsDroppedOnLeaving) {
  TQuorComboBox* f = Kunnat();
  TNumComboBox* c = f->Combo(0);
  Focus(c);
  Type(c, "x");
  EXPECT_EQ(Items(c), QStringList());
  EXPECT_EQ(script.Beeps().size(), 1u);
  EXPECT_EQ(f->Hint(), QStringLiteral("\"x\" ei vastaa yhteenkään kentän vaihtoehtoon"));
  EXPECT_EQ(M.Count(), 0) << "nothing reaches the card";
  f->Warnings = false;
  Type(c, "y");
  // The script collects beeps over the whole test, so a count that is still 1 means that the
  // second key added none.
  EXPECT_EQ(script.Beeps().size(), 1u) << "no beep without Warnings";
  other->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(c->Text(), QString()) << "leaving the row empties it";
  EXPECT_EQ(f->GetData(), QByteArray());
  EXPECT_EQ(M.Count(), 0);
}

TEST_F(ComboFieldTest, BackspaceEmptiesAChosenValueAndArrowsNeverComplete) {
  TQuorComboBox* f = Kunnat();
  f->SetData(IntToVarRaw(10));
  TNumComboBox* c = f->Combo(0);
  EXPECT_EQ(c->Text(), QStringLiteral("Helsinki"));
  Focus(c);
  // With a value chosen, one Backspace removes all eight letters of "Helsinki", and the record
  // goes from code 10 to empty.
  SendKey(c, VK_BACK);
  EXPECT_EQ(c->Text(), QString()) << "the first Backspace empties the choice";
  EXPECT_EQ(M.Saved(), SaveRecord("oppilas", 4, 20, "", IntToVarRaw(10)));

  Type(c, "espo");
  EXPECT_EQ(c->Text(), QStringLiteral("Espoo"));
  c->SetItemIndex(-1);
  // Text set while the index is -1 is free text without a choice. The caret is put after the x, so
  // Backspace removes just that and the list goes back to the three towns in H.
  c->SetText(QStringLiteral("Hx"));
  c->SetSelStart(2);
  SendKey(c, VK_BACK);
  EXPECT_EQ(c->Text(), QStringLiteral("H")) << "without a choice Backspace deletes one character";
  EXPECT_EQ(Items(c).size(), 3);
  for (TVirtualKey k : {VK_END, VK_HOME, VK_LEFT, VK_RIGHT}) {
    SendKey(c, k);
    EXPECT_EQ(c->Text(), QStringLiteral("H")) << "key " << k;
  }
}

TEST_F(ComboFieldTest, NotAllowEmptyRestoresTheLoadedValueOnLeaving) {
  TQuorComboBox* f = Kunnat();
  f->SetAllowEmpty(false);
  f->SetData(IntToVarRaw(30));
  TNumComboBox* c = f->Combo(0);
  Focus(c);
  SendKey(c, VK_DELETE);
  EXPECT_EQ(c->Text(), QString());
  other->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(c->Text(), QStringLiteral("Hämeenlinna"));
  EXPECT_EQ(f->GetData(), IntToVarRaw(30));
  // The value went from 30 to empty and back to 30, so there is no difference left to record.
  EXPECT_EQ(M.Count(), 0) << "back at the loaded value";
}

TEST_F(ComboFieldTest, CodeListHidesEntriesButShowsAHiddenStoredValue) {
  auto* f = Field<TQuorValintaBox>(30);
  // The second argument holds one flag per entry in list order: the third entry is hidden, and the
  // fourth has no flag at all.
  f->SetRolString(ComboTestRol({"Vanha", "Uusi", "Poistettu", "Muu"}), "001");
  EXPECT_EQ(f->Visibility(), std::vector<TRolVisibility>({rvVisible, rvVisible, rvHiddenSS, rvVisible}))
      << "a short Piilotetut leaves the rest visible";
  // Positions count from 1, and the search is case-sensitive: "uusi" is not found.
  EXPECT_EQ(f->IndexOfText("Uusi"), 2);
  EXPECT_EQ(f->IndexOfText("uusi"), -1);
  EXPECT_EQ(f->GetListaIlmanPiilotettuja().size(), 3u);

  // Code 9 lies beyond the four entries and is missing when the codes are read back.
  f->SetPiilotettavatRollit(SmallIntToRaw(2) + SmallIntToRaw(4) + SmallIntToRaw(9));
  EXPECT_EQ(f->PiilotettavatRollit(), SmallIntToRaw(2) + SmallIntToRaw(4));
  // Only entry 3, hidden by the code list itself, is left out. Entries 2 and 4 are hidden just for
  // this field, so 1, 2 and 4 make three.
  EXPECT_EQ(f->GetListaIlmanPiilotettuja().size(), 3u) << "entries hidden for the field only are included";

  f->SetData(IntToVarRaw(3));
  TNumComboBox* c = f->Combo(0);
  EXPECT_EQ(c->Text(), QStringLiteral("Poistettu")) << "the hidden stored value still shows";
  EXPECT_EQ(f->GetDataLink(), 3);
  f->ControlDropDown(c);
  // Of four entries, "Uusi" and "Muu" are hidden for the field. "Poistettu" is hidden too but
  // stays in the list because it is the stored value.
  EXPECT_EQ(Items(c), QStringList({"Poistettu", "Vanha"})) << "sorted; hidden entries are not offered";

  // "Uusi" comes before "Vanha" although its code 2 is greater than 1, so the sign shows which of
  // the two is compared.
  EXPECT_EQ(f->CompareRowData(IntToVarRaw(2), IntToVarRaw(1)), f->Ascending() ? -1 : 1)
      << "compared by the entries' texts";
}

TEST_F(ComboFieldTest, HighlightLinesMakeRowZeroOwnerDrawn) {
  TQuorComboBox* f = Kunnat();
  f->SetHighLightLines({20});
  EXPECT_TRUE(f->LineHighLightEnabled());
  EXPECT_EQ(f->Combo(0)->Style(), csOwnerDrawFixed);
  EXPECT_TRUE(static_cast<bool>(f->Combo(0)->OnChangeItemIndex));
  // An empty set must undo both effects, the drawing style and the index handler.
  f->SetHighLightLines({});
  EXPECT_EQ(f->Combo(0)->Style(), csDropDown);
  EXPECT_FALSE(static_cast<bool>(f->Combo(0)->OnChangeItemIndex));
}

// An owner-drawn row cannot show a free text: emptied by Backspace or
// Delete, it shows its empty placeholder entry (-1), chosen.
TEST_F(ComboFieldTest, AnEmptiedHighlightRowChoosesItsEmptyEntry) {
  for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete}) {
    SCOPED_TRACE(k == Qt::Key_Backspace ? "Backspace" : "Delete");
    TQuorComboBox* f = Kunnat();
    f->SetHighLightLines({20});
    f->SetData(IntToVarRaw(20));
    TNumComboBox* c = f->Combo(0);
    ASSERT_EQ(c->Text(), QStringLiteral("Espoo"));
    Focus(c);
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w);
    // The key goes to the widget that really has the focus, by way of Qt, and not straight to the
    // combo box.
    QTest::keyClick(w, k);
    Application->ProcessMessages();
    const int i = c->ItemIndex();
    // The index has to be checked before it is used to read the entry; on failure the offered
    // items are printed.
    ASSERT_GE(i, 0) << Items(c).join(',').toStdString();
    EXPECT_EQ(c->GetNum(i), -1);
    EXPECT_EQ(c->Items()->Strings(i), QString());
    EXPECT_EQ(f->LineIndex(0), -1);
    EXPECT_EQ(f->GetData(), QByteArray());
    // The highlighting is taken off again before the round for the next key.
    f->SetHighLightLines({});
  }
}

}  // namespace
