#include "controls/enhctrls.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "registry/register/RekRuutu.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace {

class NumListTest : public ::testing::Test {
 protected:
  NumListTest() { form.SetBounds(0, 0, 400, 300); }
  template <class T>
  T* Make() {
    auto* c = new T(&form);
    c->SetParent(&form);
    c->SetBounds(10, 10, 200, 200);
    return c;
  }
  TForm form;
};

TEST_F(NumListTest, ListBoxTagsFollowTheirItems) {
  auto* l = Make<TNumListBox>();
  TObject olio;
  l->AddItem("a", 5, "A");
  l->AddItem("b", 12, "B", &olio);
  l->AddItem("c", 7);
  l->AddItem("d", 12);
  EXPECT_EQ(l->GetItems(","), QByteArray("5,12,7,12")) << "no comma at either end";
  EXPECT_EQ(l->FindIndex(12), 1) << "the first of equal numbers";
  EXPECT_EQ(l->FindStrTunniste("B"), 1);
  EXPECT_EQ(l->FindStrTunniste("b"), -1) << "case counts";
  EXPECT_EQ(l->FindOlio(&olio), 1);

  l->MoveItem(0, 3);
  EXPECT_EQ(l->Items()->Strings(3), QStringLiteral("a"));
  EXPECT_EQ(l->GetNum(3), 5);
  l->MoveItem(0, 4);
  EXPECT_EQ(l->GetItems(","), QByteArray("12,7,12,5")) << "moving one past the last item does nothing";
  l->DelItem(1);
  EXPECT_EQ(l->GetItems(","), QByteArray("12,12,5"));
  EXPECT_THROW(l->GetNum(3), EListError);
  EXPECT_THROW(l->DelItem(3), EListError);

  l->SetAbsIndex(12);
  EXPECT_EQ(l->ItemIndex(), 0) << "writing AbsIndex chooses the first";
  EXPECT_EQ(l->AbsIndex(), 12);
  EXPECT_EQ(l->AbsTunniste(), l->GetTunniste(0));
  l->SetAbsIndex(99);
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_EQ(l->AbsIndex(), -1);
  EXPECT_EQ(l->AbsTunniste(), nullptr);
  l->Clear();
  EXPECT_EQ(l->Count(), 0);
  EXPECT_EQ(l->GetItems(","), QByteArray());
  EXPECT_EQ(l->FindOlio(&olio), -1);
}

TEST_F(NumListTest, ListBoxSelectionAsPackedNumbers) {
  auto* l = Make<TNumListBox>();
  l->SetMultiSelect(true);
  for (int n : {5, 12, 7}) l->AddItem(QString::number(n), n);
  EXPECT_EQ(l->GetSelectedItems(""), QByteArray()) << "nothing selected";
  l->SetSelectedItems(QByteArray("\x07\x00\x00", 3));
  EXPECT_EQ(l->SelCount(), 0) << "fewer than 4 bytes do nothing";
  l->SetSelectedItems(IntToRaw(7) + IntToRaw(99) + IntToRaw(5) + "x");
  EXPECT_EQ(l->GetSelectedItems(""), IntToRaw(5) + IntToRaw(7)) << "item order; an unknown number is skipped";
  EXPECT_EQ(l->GetSelectedItems(";"), QByteArray("5;7"));
  EXPECT_THROW(l->SetSelectedItems(IntToRaw(-1)), ERangeError);

  l->SetItemIndex(1);
  l->SetSelected(1, false);
  EXPECT_EQ(l->AbsIndex(), -1) << "a current item that is not selected reads -1";
}

TEST_F(NumListTest, SortedListBoxReturnsTheSortedPlace) {
  auto* l = Make<TNumListBox>();
  l->SetSorted(true);
  l->AddItem("m", 1);
  l->AddItem("z", 2);
  const int p = l->AddItem("b", 3);
  EXPECT_EQ(p, 0);
  EXPECT_EQ(l->GetNum(p), 3);
  EXPECT_EQ(l->GetItems(","), QByteArray("3,1,2"));
}

TEST_F(NumListTest, CheckListBoxClicksAndMenu) {
  auto* l = Make<TNumCheckListBox>();
  for (int n : {1, 2, 3, 2}) l->AddItem(QString::number(n), n, QStringLiteral("s%1").arg(n));
  l->AddItem("first", 9, QString(), nullptr, 0);
  EXPECT_EQ(l->GetNum(0), 9) << "inserted at InsPaikka";
  EXPECT_EQ(l->GetStrTunniste(1), QStringLiteral("s1"));
  l->SetAbsIndex(2);
  EXPECT_EQ(l->ItemIndex(), 2) << "the first item with the number";
  EXPECT_EQ(l->AbsIndex(), 2);

  int checks = 0;
  l->OnClickCheck = [&](TObject*) { ++checks; };
  l->SetCheckListClicks(true);
  l->SetItemIndex(1);
  l->ListaClick(l);
  EXPECT_TRUE(l->Checked(1)) << "a click on the text toggles the mark";
  EXPECT_EQ(checks, 1);
  l->SetBoxClicked(true);
  l->ListaClick(l);
  EXPECT_TRUE(l->Checked(1)) << "a click on the box itself is not toggled twice";
  EXPECT_FALSE(l->BoxClicked());

  l->SetShowMenu(true);
  ASSERT_NE(l->CheckMenu(), nullptr);
  EXPECT_EQ(l->PopupMenu(), l->CheckMenu());
  TMenuItem* all = l->CheckMenu()->Items()->Items(0);
  EXPECT_EQ(all->Caption(), QStringLiteral("Valitse kaikki"));
  all->Click();
  for (int i = 0; i < l->Count(); ++i) EXPECT_TRUE(l->Checked(i));
  EXPECT_EQ(l->ItemIndex(), 0);
  EXPECT_EQ(checks, 2) << "fired once";
  l->CheckMenu()->Items()->Items(1)->Click();
  for (int i = 0; i < l->Count(); ++i) EXPECT_FALSE(l->Checked(i));
  l->SetShowMenu(false);
  EXPECT_EQ(l->PopupMenu(), nullptr);
}

// Space toggles the current item; a click on an item's text after it
// toggles that item too, as every click on a text does.
TEST_F(NumListTest, AClickOnATextAfterSpaceStillToggles) {
  auto* l = Make<TNumCheckListBox>();
  for (int n = 1; n <= 3; ++n) l->AddItem(QString::number(n), n);
  l->SetCheckListClicks(true);
  form.Show();
  Application->ProcessMessages();
  l->SetItemIndex(0);
  l->SetFocus();
  Application->ProcessMessages();
  realinput::KeyIn(l->Widget(), Qt::Key_Space);
  Application->ProcessMessages();
  ASSERT_TRUE(l->Checked(0));
  realinput::Click(realinput::ListArea(l), realinput::TextOf(l, 1));
  Application->ProcessMessages();
  EXPECT_TRUE(l->Checked(1)) << "the click on the text toggles it";
}

TEST_F(NumListTest, CheckingOneOfASelectionChecksThemAll) {
  auto* l = Make<TNumCheckListBox>();
  l->SetMultiSelect(true);
  for (int n = 1; n <= 4; ++n) l->AddItem(QString::number(n), n);
  l->SetItemEnabled(2, false);
  l->SetSelected(0, true);
  l->SetSelected(1, true);
  l->SetSelected(2, true);
  l->SetItemIndex(1);
  l->SetSelected(1, true);
  l->ListaClick(l);  // remembers the selection
  l->SetChecked(1, true);
  l->ClickCheckDefault(l);
  EXPECT_TRUE(l->Checked(0));
  EXPECT_TRUE(l->Checked(1));
  EXPECT_FALSE(l->Checked(2)) << "a disabled item keeps its mark";
  EXPECT_FALSE(l->Checked(3)) << "not in the selection";
}

TEST_F(NumListTest, ComboNumbersSearchFromTheLast) {
  auto* c = Make<TNumComboBox>();
  for (int i = 0; i < 150; ++i) c->AddItem(QStringLiteral("i%1").arg(i), i % 3 == 0 ? 7 : i);
  EXPECT_EQ(c->Count(), 150);
  EXPECT_EQ(c->Capacity(), 200) << "grows by 100 slots";
  c->SetAbsIndex(7);
  EXPECT_EQ(c->ItemIndex(), 147) << "the last item with the number";
  EXPECT_EQ(c->AbsIndex(), 7);
  c->DeleteIndex(7);
  EXPECT_EQ(c->Count(), 149);
  EXPECT_EQ(c->GetNum(147), 148) << "numbers after it move down";
  c->SetAbsIndex(7);
  EXPECT_EQ(c->ItemIndex(), 144);
  EXPECT_THROW(c->GetNum(200), ERangeError);
  c->Clear();
  EXPECT_EQ(c->Count(), 0);
  EXPECT_EQ(c->Capacity(), 0);
  EXPECT_EQ(c->AbsIndex(), -1);

  c->SetSorted(true);
  c->AddItem("b", 2);
  EXPECT_EQ(c->AddItem("a", 1), 0);
  EXPECT_EQ(c->GetNum(0), 1);
  EXPECT_EQ(c->GetNum(1), 2);

  int changed = 0;
  c->OnChangeText = [&](TObject*) { ++changed; };
  c->SetItemIndex(0);
  c->ChangeText("uusi");
  EXPECT_EQ(c->ItemIndex(), -1);
  EXPECT_EQ(c->Text(), QStringLiteral("uusi"));
  EXPECT_EQ(changed, 1);
  QString got;
  c->OnChangeItemIndex = [&](TObject*, const QString& t) { got = t; };
  c->ChangeText("toinen");
  EXPECT_EQ(got, QStringLiteral("toinen"));
  EXPECT_EQ(c->Text(), QStringLiteral("uusi")) << "the hook takes over";
}

TEST_F(NumListTest, RegisterHelpersFillAndShortenHits) {
  auto* l = Make<TNumCheckListBox>();
  TPikaHakuOsumat hits{{3, "Virtanen<|>Ville"}, {1, "<|>Aalto"}, {2, "Mäki  <|>x"}};
  LyhennaOsumaTekstit(hits, "<|>");
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Nimi, QStringLiteral("Aalto"));
  EXPECT_EQ(hits[1].Nimi, QStringLiteral("Mäki"));
  EXPECT_EQ(hits[2].Nimi, QStringLiteral("Virtanen"));
  TaytaNumCheckListBox(hits, l);
  EXPECT_EQ(l->Count(), 3);
  EXPECT_EQ(l->Items()->Strings(1), QStringLiteral("Mäki"));
  EXPECT_EQ(l->GetNum(1), 2);
  EXPECT_TRUE(l->Enabled());
  EXPECT_TRUE(hits[0].Nimi.isEmpty()) << "texts cleared afterwards";
}

}  // namespace
