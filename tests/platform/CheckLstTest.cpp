// Check list boxes: checks from code and from the user, grayed and
// disabled items.
#include <gtest/gtest.h>

#include <functional>

#include <QListWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/CheckLst.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "support/RealInput.h"

namespace {

class CheckLstTest : public ::testing::Test {
 public:
  CheckLstTest() {
    form.SetBounds(0, 0, 300, 200);
    box = new TCheckListBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 150, 120);
    box->Items()->SetCommaText("Ma,Ti,Ke");
    box->OnClickCheck = [this](TObject*) { checks << box->ItemIndex(); };
  }
  void TearDown() override { Application->ProcessMessages(); }
  // The user toggles the check of an item: select it, press space.
  void Toggle(int index) {
    const TPoint p = box->ItemRect(index).CenterPoint();
    SendClick(box, p.X + 20, p.Y);
    SendKey(box, VK_SPACE);
  }
  TForm form;
  TCheckListBox* box = nullptr;
  QList<int> checks;
};

TEST_F(CheckLstTest, ChecksFromCodeFireNothing) {
  EXPECT_FALSE(box->Checked(0));
  box->SetChecked(1, true);
  box->SetState(2, cbGrayed);
  EXPECT_TRUE(box->Checked(1));
  EXPECT_EQ(box->State(2), cbGrayed);
  EXPECT_FALSE(box->Checked(2));
  box->Items()->Insert(0, "Su");  // checks move with their items
  EXPECT_TRUE(box->Checked(2));
  EXPECT_FALSE(box->Checked(0));
  box->Items()->Put(2, "Tiistai");
  EXPECT_TRUE(box->Checked(2));
  box->CheckAll(cbChecked, false);
  EXPECT_EQ(box->State(3), cbGrayed);
  EXPECT_TRUE(box->Checked(0));
  EXPECT_TRUE(checks.isEmpty());
  EXPECT_THROW(box->Checked(7), EListError);
}

TEST_F(CheckLstTest, UserTogglesFireOnClickCheck) {
  form.Show();
  Toggle(1);
  EXPECT_TRUE(box->Checked(1));
  Toggle(1);
  EXPECT_FALSE(box->Checked(1));
  EXPECT_EQ(checks, (QList<int>{1, 1}));

  box->SetAllowGrayed(true);
  checks.clear();
  std::vector<TCheckBoxState> states;
  for (int i = 0; i < 3; ++i) {
    Toggle(0);
    states.push_back(box->State(0));
  }
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_EQ(checks.size(), 3);

  // An item added now comes with the same three states.
  box->Items()->Add(QStringLiteral("Su"));
  states.clear();
  for (int i = 0; i < 3; ++i) {
    Toggle(3);
    states.push_back(box->State(3));
  }
  EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
  EXPECT_EQ(checks.size(), 6);
}

// A click on a line's box checks that line and makes it the current one
// before OnClickCheck, which reads the line from ItemIndex.
TEST_F(CheckLstTest, AClickOnALinesBoxMakesItCurrent) {
  form.Show();
  box->SetItemIndex(0);
  checks.clear();
  auto* lista = static_cast<QListWidget*>(box->Widget());
  QStyleOptionViewItem o;
  o.initFrom(lista);
  o.rect = lista->visualItemRect(lista->item(2));
  o.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect ruutu = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lista);
  ASSERT_TRUE(ruutu.isValid());
  const TRect r = box->ItemRect(2);
  SendClick(box, r.Left + ruutu.center().x() - o.rect.left(), r.CenterPoint().Y);
  Application->ProcessMessages();
  EXPECT_TRUE(box->Checked(2));
  EXPECT_EQ(checks, (QList<int>{2})) << "OnClickCheck read another line";
  EXPECT_EQ(box->ItemIndex(), 2);
}

TEST_F(CheckLstTest, DisabledItemsCannotBeToggled) {
  box->SetItemEnabled(2, false);
  EXPECT_FALSE(box->ItemEnabled(2));
  form.Show();
  box->SetItemIndex(1);
  Toggle(2);
  EXPECT_FALSE(box->Checked(2));
  EXPECT_TRUE(checks.isEmpty() || !checks.contains(2));
  box->SetChecked(2, true);  // code may still check it
  EXPECT_TRUE(box->Checked(2));
}

}  // namespace

namespace {

TEST_F(CheckLstTest, HeaderItemsCarryNoCheckAndKeepTheirColour) {
  box->SetHeaderBackgroundColor(static_cast<TColor>(0xE1E1E1));
  box->SetHeader(1, true);
  EXPECT_TRUE(box->Header(1));
  EXPECT_FALSE(box->Header(0));
  box->CheckAll(cbChecked);
  EXPECT_FALSE(box->Checked(1)) << "a header has no check to set";
  EXPECT_TRUE(box->Checked(0));
  Toggle(1);
  EXPECT_FALSE(box->Checked(1));
  EXPECT_TRUE(checks.isEmpty() || !checks.contains(1)) << "the user cannot check a header";
  box->SetHeader(1, false);
  box->SetChecked(1, true);
  EXPECT_TRUE(box->Checked(1));
  EXPECT_THROW(box->SetHeader(3, true), EListError);
}

TEST_F(CheckLstTest, ABatchOfItemsArrivesWithChecksAndObjects) {
  TObject tag;
  TStringList more;
  more.AddObject(QStringLiteral("To"), &tag);
  more.Add(QStringLiteral("Pe"));
  box->Items()->AddStrings(more);
  box->Items()->AddStrings(QStringList{QStringLiteral("La"), QStringLiteral("Su")});
  ASSERT_EQ(box->Count(), 7);
  EXPECT_EQ(box->Items()->Get(3), QStringLiteral("To"));
  EXPECT_EQ(box->Items()->GetObject(3), &tag);
  EXPECT_EQ(box->Items()->GetObject(4), nullptr);
  EXPECT_EQ(box->Items()->Get(6), QStringLiteral("Su"));
  EXPECT_TRUE(checks.isEmpty()) << "items added by code fire nothing";
  Toggle(5);
  EXPECT_TRUE(box->Checked(5)) << "the new items carry their check boxes";
}

// Setting the text replaces the items with its lines, in one batch: split
// as any string list splits them, each with its check box.
TEST_F(CheckLstTest, TextSetReplacesTheItemsWithItsLines) {
  box->SetChecked(0, true);
  box->Items()->SetText(QStringLiteral("Ma\r\nTi\nKe\rTo\n\nPe\r\n"));
  EXPECT_EQ(box->Items()->ToStringList(),
            (QStringList{QStringLiteral("Ma"), QStringLiteral("Ti"), QStringLiteral("Ke"), QStringLiteral("To"),
                         QString(), QStringLiteral("Pe")}));
  EXPECT_FALSE(box->Checked(0)) << "the old items are gone";
  EXPECT_TRUE(checks.isEmpty()) << "items set by code fire nothing";
  Toggle(5);
  EXPECT_TRUE(box->Checked(5));
  box->Items()->SetText(QString());
  EXPECT_EQ(box->Count(), 0);
}

}  // namespace

// Real input: the mouse through the window as the window system delivers
// it, on the style's check indicator of a line or on its text.
namespace {

using realinput::BoxOf;
using realinput::TextOf;

class CheckLstInputTest : public ::testing::Test {
 public:
  CheckLstInputTest() {
    form.SetBounds(0, 0, 300, 220);
    box = new TCheckListBox(&form);
    box->SetParent(&form);
    box->SetBounds(10, 10, 200, 150);
    box->Items()->SetCommaText("Ma,Ti,Ke,To,Pe");
    form.Show();
    Application->ProcessMessages();
  }
  void TearDown() override { Application->ProcessMessages(); }
  QWidget* Area() const { return realinput::ListArea(box); }
  QString Selection() const {
    QStringList s;
    for (int i = 0; i < box->Count(); ++i)
      if (box->Selected(i)) s << QString::number(i);
    return s.join(QLatin1Char(','));
  }
  QString Ticks() const {
    QStringList s;
    for (int i = 0; i < box->Count(); ++i)
      if (box->Checked(i)) s << QString::number(i);
    return s.join(QLatin1Char(','));
  }
  TForm form;
  TCheckListBox* box = nullptr;
};

// A box click ticks that box and selects its line alone; a click on a line
// selects it alone; Ctrl and Shift extend the selection as the original
// list does in each selection mode; Space ticks the current line.
TEST_F(CheckLstInputTest, ClicksTickBoxesAndSelectAsTheOriginalList) {
  enum TAct { Box, Text, CtrlText, ShiftText, Space };
  struct TStep {
    TAct Act;
    int Row;
    const char *Single, *Multi, *Extended;  // the selection after the step
    const char* Ticks;
  };
  const TStep steps[] = {
      {Box, 1, "1", "1", "1", "1"},
      {Text, 2, "2", "1,2", "2", "1"},
      {CtrlText, 0, "0", "0,1,2", "0,2", "1"},
      {ShiftText, 3, "3", "0,1,2,3", "0,1,2,3", "1"},
      {Box, 3, "3", "0,1,2", "3", "1,3"},
      {Box, 1, "1", "0,2", "1", "3"},
      {Space, -1, "1", "0,2", "1", "1,3"},
  };
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode == 0 ? "single" : mode == 1 ? "MultiSelect" : "ExtendedSelect");
    box->SetMultiSelect(mode > 0);
    box->SetExtendedSelect(mode == 2);
    box->ClearSelection();
    box->CheckAll(cbUnchecked);
    box->SetItemIndex(-1);
    int checks = 0;
    box->OnClickCheck = [&](TObject*) { ++checks; };
    int expectedChecks = 0;
    for (const TStep& s : steps) {
      SCOPED_TRACE(QStringLiteral("step %1 on %2").arg(s.Act).arg(s.Row).toStdString());
      switch (s.Act) {
        case Box: realinput::Click(Area(), BoxOf(box, s.Row)); break;
        case Text: realinput::Click(Area(), TextOf(box, s.Row)); break;
        case CtrlText: realinput::Click(Area(), TextOf(box, s.Row), Qt::ControlModifier); break;
        case ShiftText: realinput::Click(Area(), TextOf(box, s.Row), Qt::ShiftModifier); break;
        case Space: realinput::Key(box->Widget(), Qt::Key_Space); break;
      }
      expectedChecks += s.Act == Box || s.Act == Space;
      EXPECT_EQ(Selection(), QString::fromLatin1(mode == 0 ? s.Single : mode == 1 ? s.Multi : s.Extended));
      EXPECT_EQ(Ticks(), QString::fromLatin1(s.Ticks));
      if (s.Row >= 0) {
        EXPECT_EQ(box->ItemIndex(), s.Row) << "the clicked line is the current one";
      }
      EXPECT_EQ(checks, expectedChecks);
    }
  }
}

// Shift with the arrows, Home and End extends from the line the mouse
// chose last, as from a line the keyboard reached; a plain arrow moves
// the anchor along.
TEST_F(CheckLstInputTest, ShiftKeysExtendFromTheLineChosenLast) {
  box->SetMultiSelect(true);
  struct TStep {
    const char* Name;
    std::function<void()> Do;
    const char* Selection;
  };
  const auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = {}) { realinput::Key(box->Widget(), k, m); };
  const TStep steps[] = {
      {"a click on Ti", [&] { realinput::Click(Area(), TextOf(box, 1)); }, "1"},
      {"Shift+Down", [&] { key(Qt::Key_Down, Qt::ShiftModifier); }, "1,2"},
      {"Shift+Down again", [&] { key(Qt::Key_Down, Qt::ShiftModifier); }, "1,2,3"},
      {"Shift+Up", [&] { key(Qt::Key_Up, Qt::ShiftModifier); }, "1,2"},
      {"a click on Pe", [&] { realinput::Click(Area(), TextOf(box, 4)); }, "4"},
      {"Shift+Home", [&] { key(Qt::Key_Home, Qt::ShiftModifier); }, "0,1,2,3,4"},
      {"a Ctrl click on Ke", [&] { realinput::Click(Area(), TextOf(box, 2), Qt::ControlModifier); }, "0,1,3,4"},
      {"Shift+End", [&] { key(Qt::Key_End, Qt::ShiftModifier); }, "2,3,4"},
      {"Up", [&] { key(Qt::Key_Up); }, "3"},
      {"Shift+Up", [&] { key(Qt::Key_Up, Qt::ShiftModifier); }, "2,3"},
  };
  int clicks = 0;
  box->OnClick = [&](TObject*) { ++clicks; };
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.Name);
    const int before = clicks;
    s.Do();
    EXPECT_EQ(Selection(), QString::fromLatin1(s.Selection));
    EXPECT_EQ(clicks, before + 1) << "each change of the selection is one click";
  }
}

// The events come in the original list's order: the press selects, then
// OnMouseDown, then a box's toggle with OnClickCheck; the release clicks,
// then OnMouseUp. A double click's second press is OnDblClick and, on a
// box, another toggle; it clicks nothing.
TEST_F(CheckLstInputTest, EventsComeInTheOriginalOrderWithTheSelectionMade) {
  box->SetMultiSelect(true);
  box->SetSelected(0, true);
  box->SetSelected(2, true);
  QStringList log;
  auto note = [&](const char* What) { log << QStringLiteral("%1 %2 [%3]").arg(What).arg(box->ItemIndex()).arg(Selection()); };
  box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) { note(s.Contains(ssDouble) ? "down2" : "down"); };
  box->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { note("up"); };
  box->OnClick = [&](TObject*) { note("click"); };
  box->OnDblClick = [&](TObject*) { note("dbl"); };
  box->OnClickCheck = [&](TObject*) { note(box->Checked(box->ItemIndex()) ? "ticked" : "unticked"); };

  struct {
    const char* Name;
    std::function<void()> Do;
    QStringList Log;
  } cases[] = {
      {"a box", [&] { realinput::Click(Area(), BoxOf(box, 1)); },
       {"down 1 [1]", "ticked 1 [1]", "click 1 [1]", "up 1 [1]"}},
      {"a line's text", [&] { realinput::Click(Area(), TextOf(box, 3)); }, {"down 3 [3]", "click 3 [3]", "up 3 [3]"}},
      {"a box twice quickly", [&] { realinput::DoubleClick(Area(), BoxOf(box, 4)); },
       {"down 4 [4]", "ticked 4 [4]", "click 4 [4]", "up 4 [4]", "dbl 4 [4]", "down2 4 [4]", "unticked 4 [4]",
        "up 4 [4]"}},
      {"a line's text twice quickly", [&] { realinput::DoubleClick(Area(), TextOf(box, 2)); },
       {"down 2 [2]", "click 2 [2]", "up 2 [2]", "dbl 2 [2]", "down2 2 [2]", "up 2 [2]"}},
      {"Space", [&] { realinput::Key(box->Widget(), Qt::Key_Space); }, {"ticked 2 [2]"}},
      {"arrow down", [&] { realinput::Key(box->Widget(), Qt::Key_Down); }, {"click 3 [3]"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    log.clear();
    c.Do();
    EXPECT_EQ(log, c.Log);
  }
}

// A disabled line and a header take neither the selection nor a tick.
TEST_F(CheckLstInputTest, DisabledLinesAndHeadersStayAsTheyAre) {
  box->SetItemEnabled(1, false);
  box->SetHeader(3, true);
  box->SetItemIndex(0);
  int checks = 0;
  box->OnClickCheck = [&](TObject*) { ++checks; };
  realinput::Click(Area(), BoxOf(box, 1));
  realinput::Click(Area(), TextOf(box, 1));
  EXPECT_EQ(box->ItemIndex(), 0) << "a disabled line is not selected";
  EXPECT_FALSE(box->Selected(1));
  realinput::Click(Area(), BoxOf(box, 3));
  realinput::Key(box->Widget(), Qt::Key_Space);
  EXPECT_FALSE(box->Checked(1));
  EXPECT_FALSE(box->Checked(3));
  EXPECT_EQ(checks, 0);
}

}  // namespace
