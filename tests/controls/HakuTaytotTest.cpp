// Numbered list controls filled from search hits and read back as hits.
#include <gtest/gtest.h>

#include <map>

#include "controls/HakuTaytot.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"

namespace {

class HakuTaytotTest : public ::testing::Test {
 protected:
  HakuTaytotTest() { FForm.SetBounds(0, 0, 400, 300); }
  template <class T>
  T* Tee() {
    auto* c = new T(&FForm);
    c->SetParent(&FForm);
    c->SetBounds(10, 10, 200, 200);
    return c;
  }
  // The numbers are deliberately out of order, so a filler that sorted them would show up. A new
  // list is built on each call because filling may empty the texts.
  static TPikaHakuOsumat Osumat() { return {{12, "Aho"}, {3, "Ääri"}, {7, "Ojala & Co"}}; }
  TForm FForm;
};

TEST_F(HakuTaytotTest, TheListBoxTakesTheHitsInOrderAndKeepsOrFreesTheirTexts) {
  auto* l = Tee<TNumListBox>();
  l->AddItem(QStringLiteral("vanha"), 99);
  // Both passes use the same list box, so the second one also has to clear the three items of the
  // first.
  for (bool pida : {true, false}) {
    SCOPED_TRACE(pida);
    TPikaHakuOsumat o = Osumat();
    TaytaNumListBox(o, l, pida);
    ASSERT_EQ(l->Count(), 3) << "the old items go";
    EXPECT_EQ(l->GetItems(","), QByteArray("12,3,7"));
    EXPECT_EQ(l->Items()->Strings(1), QStringLiteral("Ääri"));
    // With pida false the texts are emptied in the caller's own list once the control has them;
    // the numbers stay in either case.
    EXPECT_EQ(o[2].Nimi.isEmpty(), !pida);
    EXPECT_EQ(o[2].Numero, 7);
  }
  TPikaHakuOsumat tyhja;
  TaytaNumListBox(tyhja, l, false);
  EXPECT_EQ(l->Count(), 0);
}

TEST_F(HakuTaytotTest, ItemsAddedAtOnceKeepTheirNumbersAfterTheOldOnes) {
  const std::map<QString, int32_t> numerot{{QStringLiteral("Mäki"), 5}, {QStringLiteral("Ääri"), 3},
                                           {QStringLiteral("Aho"), 12}};
  for (bool lajiteltu : {false, true}) {
    SCOPED_TRACE(lajiteltu);
    auto* l = Tee<TNumListBox>();
    l->SetSorted(lajiteltu);
    l->AddItem(QStringLiteral("Mäki"), 5);
    l->AddItems({QStringLiteral("Ääri"), QStringLiteral("Aho")}, {3, 12});
    ASSERT_EQ(l->Count(), 3);
    // Looking the number up by the item's text makes the check independent of where sorting puts
    // the item. It fails if text and number part company on the way.
    for (int i = 0; i < l->Count(); ++i) EXPECT_EQ(l->GetNum(i), numerot.at(l->Items()->Strings(i)));
    if (!lajiteltu) {
      // Unsorted, the old item 5 stays first and the new ones follow in the order given.
      EXPECT_EQ(l->GetItems(","), QByteArray("5,3,12"));
    }
  }
}

TEST_F(HakuTaytotTest, CheckListAndComboGetTheirEnabledStateBack) {
  for (bool paalla : {true, false}) {
    SCOPED_TRACE(paalla);
    auto* c = Tee<TNumComboBox>();
    auto* k = Tee<TNumCheckListBox>();
    c->AddItem(QStringLiteral("vanha"), 99);
    k->AddItem(QStringLiteral("vanha"), 99);
    // The state is set before filling, so a filler that switches the control off while it works
    // must put back what it found, and not simply enable it.
    c->SetEnabled(paalla);
    k->SetEnabled(paalla);
    TPikaHakuOsumat o1 = Osumat();
    TPikaHakuOsumat o2 = Osumat();
    TaytaNumComboBox(o1, c);
    TaytaNumCheckListBox(o2, k);
    EXPECT_EQ(c->Enabled(), paalla);
    EXPECT_EQ(k->Enabled(), paalla);
    ASSERT_EQ(c->Count(), 3);
    ASSERT_EQ(k->Count(), 3);
    EXPECT_EQ(c->GetNum(2), 7);
    EXPECT_EQ(c->Items()->Strings(2), QStringLiteral("Ojala & Co"));
    EXPECT_EQ(k->GetNum(0), 12);
    EXPECT_EQ(k->Items()->Strings(1), QStringLiteral("Ääri"));
    // These two fillers take no flag for keeping the texts: the hits come back with empty names.
    for (const auto& o : o1) EXPECT_TRUE(o.Nimi.isEmpty());
    for (const auto& o : o2) EXPECT_TRUE(o.Nimi.isEmpty());
  }
}

TEST_F(HakuTaytotTest, TheSelectedItemsComeBackAsHitsInListOrder) {
  auto* l = Tee<TNumListBox>();
  l->SetMultiSelect(true);
  TPikaHakuOsumat o = Osumat();
  TaytaNumListBox(o, l, true);
  // The last item is selected before the first, so the result can follow list order only if the
  // list is read from the top and not in order of selection.
  l->SetSelected(2, true);
  l->SetSelected(0, true);
  // The hit already in the list must go: two hits are expected afterwards, not three.
  TPikaHakuOsumat valitut{{1, "ennen"}};
  ValitutOsumat(valitut, l);
  ASSERT_EQ(valitut.size(), 2u);
  EXPECT_EQ(valitut[0].Numero, 12);
  EXPECT_EQ(valitut[0].Nimi, QStringLiteral("Aho"));
  EXPECT_EQ(valitut[1].Numero, 7);
  EXPECT_EQ(valitut[1].Nimi, QStringLiteral("Ojala & Co"));
}

}  // namespace
