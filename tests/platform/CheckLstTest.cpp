// Check list boxes: checks from code and from the user, grayed and
// disabled items.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/CheckLst.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/StringList.h"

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
