/*
 * Drives a TValChkList, a check list with two buttons and a search edit, by clicking its buttons
 * and calling its click handlers directly. The fixture fills it with five rows, of which 0 and 3
 * are headers, and counts OnClick calls. The tests then compare what the actions share: the rows'
 * checks, the current row and the number of events. Events from the inner parts must name the
 * control itself as sender.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/enhctrls.h"
#include "platform/Forms.h"

namespace {

class ValChkListTest : public ::testing::Test {
 protected:
  ValChkListTest() {
    form.SetBounds(0, 0, 300, 300);
    chk = new TValChkList(&form);
    chk->SetBounds(10, 10, 200, 200);
    TNumCheckListBox* l = chk->Lista();
    l->AddItem(QStringLiteral("Perustiedot"), 100);
    l->AddItem(QStringLiteral("Nimi"), 1);
    l->AddItem(QStringLiteral("Osoite"), 2);
    l->AddItem(QStringLiteral("Lisätiedot"), 200);
    l->AddItem(QStringLiteral("Huom"), 3);
    l->SetHeader(0, true);
    l->SetHeader(3, true);
    chk->OnClick = [this](TObject* s) {
      EXPECT_EQ(s, chk);
      ++clicks;
    };
  }
  std::vector<bool> Checks() const {
    std::vector<bool> r;
    for (int i = 0; i < chk->Lista()->Count(); ++i) r.push_back(chk->Lista()->Checked(i));
    return r;
  }
  TForm form;
  TValChkList* chk = nullptr;
  int clicks = 0;
};

TEST_F(ValChkListTest, BuildsItsPartsAndLaysThemOut) {
  EXPECT_EQ(chk->Parent(), &form) << "a windowed owner is the parent too";
  EXPECT_EQ(chk->AllButton()->Caption(), QStringLiteral("Kaikki"));
  EXPECT_EQ(chk->NoneButton()->Caption(), QStringLiteral("Tyhjää"));
  // The button row takes the lowest 23 pixels and a gap of 2 stands above it, so the list gets 175
  // of 200 and the buttons start at 177. Across, the edit fills what two buttons of 65 and two
  // gaps of 2 leave: 67 to 133.
  EXPECT_EQ(chk->Lista()->Height(), 200 - 23 - 2);
  EXPECT_EQ(chk->AllButton()->Top(), 177);
  EXPECT_EQ(chk->NoneButton()->Left(), 200 - 65);
  EXPECT_EQ(chk->Haku()->Left(), 67);
  EXPECT_EQ(chk->Haku()->Left() + chk->Haku()->Width(), 200 - 65 - 2);
  EXPECT_FALSE(chk->Haku()->Visible());
  EXPECT_EQ(chk->Lista()->HeaderBackgroundColor(), static_cast<TColor>(0xE1E1E1));

  TGroupBoxChkList box(&form);
  box.SetBounds(0, 0, 150, 120);
  EXPECT_EQ(box.ValChkList()->Parent(), &box);
  // The list keeps 3 pixels free at the left, 15 at the top and 5 at the right and bottom of the
  // 150 by 120 box: 3 + 142 + 5 and 15 + 100 + 5.
  EXPECT_EQ(box.ValChkList()->Left(), 3);
  EXPECT_EQ(box.ValChkList()->Top(), 15);
  EXPECT_EQ(box.ValChkList()->Width(), 142);
  EXPECT_EQ(box.ValChkList()->Height(), 100);
}

TEST_F(ValChkListTest, ButtonsCheckAllButHeadersAndClearEverything) {
  std::vector<int> seen;
  // The handler reads the current row at the moment of the call, which tells which row is being
  // reported; the headers 0 and 3 are reported too, though they stay unchecked.
  chk->OnCheck = [&](TObject*) { seen.push_back(chk->Lista()->ItemIndex()); };
  chk->AllButton()->Click();
  EXPECT_EQ(Checks(), (std::vector<bool>{false, true, true, false, true}));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4})) << "once per item, with that item current";
  EXPECT_EQ(clicks, 1);

  seen.clear();
  chk->NoneButton()->Click();
  EXPECT_EQ(Checks(), std::vector<bool>(5, false));
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(chk->Lista()->ItemIndex(), 4) << "the last item stays current";
  EXPECT_EQ(clicks, 2);

  chk->OnCheck = nullptr;
  chk->Lista()->SetItemIndex(2);
  chk->AllButton()->Click();
  EXPECT_EQ(chk->Lista()->ItemIndex(), 2) << "without OnCheck the current item does not move";
}

TEST_F(ValChkListTest, AClickOnAnItemTogglesItOnce) {
  int checks = 0;
  chk->OnCheck = [&](TObject*) { ++checks; };
  chk->Lista()->SetItemIndex(-1);
  chk->ListaClick(chk->Lista());
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(clicks, 0) << "no current item: nothing";

  chk->Lista()->SetItemIndex(1);
  chk->ListaClick(chk->Lista());
  EXPECT_TRUE(chk->Lista()->Checked(1));
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(clicks, 1);

  // A click on the box: the list toggles, the control undoes it, and the
  // click that follows toggles once.
  chk->Lista()->SetChecked(1, false);
  // The line above stands for the toggle the list has already made, from true to false.
  // ListaClickCheck turns row 1 back to true and ListaClick then makes it false, one toggle in
  // all.
  chk->ListaClickCheck(chk->Lista());
  EXPECT_TRUE(chk->Lista()->Checked(1));
  chk->ListaClick(chk->Lista());
  EXPECT_FALSE(chk->Lista()->Checked(1));

  // After a double click the box click runs the click handling again.
  chk->ListaDblClick(chk->Lista());
  // Here no ListaClick follows. The toggle to true is undone to false, and the click handling that
  // runs inside ListaClickCheck makes it true again.
  chk->Lista()->SetChecked(1, true);
  chk->ListaClickCheck(chk->Lista());
  EXPECT_TRUE(chk->Lista()->Checked(1));

  chk->SetSelectOnClick(false);
  checks = 0;
  chk->ListaClick(chk->Lista());
  EXPECT_TRUE(chk->Lista()->Checked(1));
  EXPECT_EQ(checks, 0);
}

TEST_F(ValChkListTest, PreventChangesLocksButtonsAndItems) {
  chk->SetPreventChanges(true);
  EXPECT_FALSE(chk->AllButton()->Enabled());
  EXPECT_FALSE(chk->NoneButton()->Enabled());
  chk->Lista()->SetItemIndex(2);
  chk->ListaClick(chk->Lista());
  EXPECT_FALSE(chk->Lista()->Checked(2));
  chk->SetPreventChanges(false);
  EXPECT_TRUE(chk->AllButton()->Enabled());
  for (int i = 0; i < chk->Lista()->Count(); ++i) EXPECT_TRUE(chk->Lista()->ItemEnabled(i)) << i;
}

TEST_F(ValChkListTest, SearchEditShowsAPlaceholderThatIsNeverASearch) {
  chk->SetHakuStr(QStringLiteral("abc"));
  EXPECT_EQ(chk->HakuStr(), QString()) << "hidden edit";
  chk->ShowHaku(true);
  EXPECT_TRUE(chk->Haku()->Enabled());
  // The placeholder is real text in the edit, so HakuStr has to tell it from a typed word and
  // return an empty string.
  EXPECT_EQ(chk->Haku()->Text(), QStringLiteral("Hae   "));
  EXPECT_EQ(chk->HakuStr(), QString());

  static_cast<TWinControl*>(chk->Haku())->DoEnter();  // as when it takes the focus
  EXPECT_EQ(chk->Haku()->Text(), QString());
  EXPECT_EQ(chk->HakuStr(), QString());
  static_cast<TWinControl*>(chk->Haku())->DoExit();
  EXPECT_EQ(chk->Haku()->Text(), QStringLiteral("Hae   "));
  EXPECT_EQ(chk->Haku()->Font()->Color(), clSilver);

  chk->SetHakuStr(QStringLiteral("  opet"));
  EXPECT_EQ(chk->HakuStr(), QStringLiteral("opet"));
  EXPECT_EQ(chk->Haku()->Font()->Color(), clBlack);
  chk->SetHakuStr(QString());
  EXPECT_EQ(chk->HakuStr(), QStringLiteral("opet")) << "an empty value changes nothing";

  std::vector<TObject*> senders;
  chk->OnKeyUp = [&](TObject* s, TVirtualKey&, TShiftState) { senders.push_back(s); };
  SendKeyUp(chk->Haku(), 0x41);
  EXPECT_EQ(senders, std::vector<TObject*>{chk});
}

}  // namespace
