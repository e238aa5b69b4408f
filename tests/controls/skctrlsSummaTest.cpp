/*
 * Checks the fields that show a computed or decoded text instead of something the user edits. A
 * callback supplies the text when a value is loaded or a sum is updated, and the result goes to a
 * label or a check box, while GetData goes on returning the loaded bytes. The tests therefore
 * compare the two separately and expect no recorded changes.
 */
#include "controls/skctrlsSumma.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

using fieldtest::TCapturingMuutokset;

namespace {

// The form is the last member and is destroyed first, before the change list and the register that
// its fields were given.
class SummaFieldTest : public ::testing::Test {
 protected:
  SummaFieldTest() : Kanta("oppilas", 0, 0) {
    form.SetBounds(10, 10, 500, 400);
    M.SetKantaNimi(&Kanta, Kanta.Nimi());
    M.SetKortti(3);
  }
  template <class T>
  T* Field(int kentta) {
    auto* f = new T(&form);
    f->SetParent(&form);
    f->SetBounds(10, 10, 250, f->Height());
    f->SetKentta(kentta);
    f->SetCaption(QStringLiteral("Summa"));
    f->SetMuutokset(&M);
    return f;
  }
  TKanta Kanta;
  TCapturingMuutokset M;
  TForm form;
};

TEST_F(SummaFieldTest, SearchLineShowsDecodedTextAndOnlyClicks) {
  auto* f = Field<TQuorHakuRivi>(50);
  f->SetOnDecode([](TObject*, const QString& s) { return QStringLiteral("Luettava: ") + s; });
  int clicks = 0;
  f->OnClick = [&](TObject* s) {
    // The click on the inner text arrives with the field as the sender.
    EXPECT_EQ(s, f);
    ++clicks;
  };
  f->SetData("K2=\"A*\"");
  EXPECT_EQ(f->Teksti(0)->Caption(), QStringLiteral("Luettava: K2=\"A*\""));
  f->Teksti(0)->Click();
  EXPECT_GE(clicks, 1);
  EXPECT_EQ(M.Count(), 0) << "nothing is recorded";
}

TEST_F(SummaFieldTest, SumShowsTheComputedTextAndNeverChangesTheCard) {
  auto* f = Field<TQuorSumma>(51);
  f->Hakukoodi = QStringLiteral("K10+K11");
  QStringList asked;
  int value = 5;
  f->OnGetSumma = [&](TObject*, const QString& koodi) {
    asked << koodi;
    return QString::number(value);
  };
  f->SetData("7");
  EXPECT_EQ(f->Teksti(0)->Caption(), QStringLiteral("5"));
  EXPECT_EQ(f->GetData(), QByteArray("7")) << "the loaded value stays";
  value = 9;
  // Only a part found in Hakukoodi makes the field ask again. K12 is not in "K10+K11", so the old
  // 5 stays although the callback would now give 9.
  f->UpdateSumma(QStringLiteral("K12"));
  EXPECT_EQ(f->Teksti(0)->Caption(), QStringLiteral("5")) << "a part not in the code changes nothing";
  f->UpdateSumma(QStringLiteral("K11"));
  EXPECT_EQ(f->Teksti(0)->Caption(), QStringLiteral("9"));
  // An empty part means recompute regardless of the code. With the load and K11 this makes three
  // calls, and K12 made none.
  f->UpdateSumma(QString());
  EXPECT_EQ(asked.size(), 3);
  EXPECT_FALSE(f->DataChanged());
  EXPECT_EQ(M.Count(), 0);
  f->FillLineText(0, QStringLiteral("later"));
  EXPECT_EQ(f->Teksti(0)->Caption(), QStringLiteral("later"));
}

TEST_F(SummaFieldTest, HelpSumKeepsItsTextAsAHelpCode) {
  auto* f = Field<TQuorOhjeSumma>(52);
  f->Hakukoodi = QStringLiteral("\"S4HELPOhjeteksti\"");
  // Updating strips the quotes and the S4HELP prefix and shows the rest. GetHakukoodi puts both
  // back, so the code makes the round trip unchanged.
  f->UpdateSumma(QString());
  EXPECT_EQ(f->Hakukoodi, QStringLiteral("Ohjeteksti"));
  EXPECT_EQ(f->Teksti(0)->Caption(), QStringLiteral("Ohjeteksti"));
  EXPECT_EQ(f->GetHakukoodi(), QStringLiteral("\"S4HELPOhjeteksti\""));
  // Quotes already in the text are not doubled, and the prefix is added when it is missing.
  f->Hakukoodi = QStringLiteral("\"muu\"");
  EXPECT_EQ(f->GetHakukoodi(), QStringLiteral("\"S4HELPmuu\""));
}

TEST_F(SummaFieldTest, CheckSumIsMarkedByTheFirstOneAndCannotBeChanged) {
  auto* f = Field<TQuorChkSumma>(53);
  // The mark is set when the computed text contains a 1. In "001" it stands third and Tag becomes
  // 3, while "000" below clears the box.
  f->OnGetSumma = [](TObject*, const QString&) { return QStringLiteral("001"); };
  f->SetData("x");
  EXPECT_TRUE(f->Box(0)->Checked());
  EXPECT_EQ(f->Box(0)->Tag(), 3);
  f->Box(0)->SetChecked(false);
  f->Box(0)->Click();
  EXPECT_TRUE(f->Box(0)->Checked()) << "a click puts the computed mark back";
  EXPECT_EQ(f->GetData(), QByteArray("x"));
  f->FillLineText(0, QStringLiteral("000"));
  EXPECT_FALSE(f->Box(0)->Checked());
}

// The card editor enables its fields as a card opens: a computed mark's box
// is enabled and disabled with its field, and a person's click on it puts
// the computed mark back.
TEST_F(SummaFieldTest, CheckSumsBoxFollowsTheFieldAndAClickLeavesTheMark) {
  auto* f = Field<TQuorChkSumma>(53);
  f->OnGetSumma = [](TObject*, const QString&) { return QStringLiteral("1"); };
  f->SetData("x");
  form.Show();
  for (bool paalla : {true, false, true}) {
    SCOPED_TRACE(paalla);
    f->EnableControl(paalla);
    auto* ruutu = qobject_cast<QCheckBox*>(f->Box(0)->Widget());
    ASSERT_NE(ruutu, nullptr);
    EXPECT_EQ(ruutu->isEnabled(), paalla);
    // The style needs the box's state and size to tell where the indicator is, and the click must
    // land on the indicator.
    QStyleOptionButton o;
    o.initFrom(ruutu);
    QTest::mouseClick(ruutu, Qt::LeftButton, Qt::NoModifier,
                      ruutu->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, ruutu).center());
    // The box was checked before the click, so an enabled box would be cleared by it unless the
    // field restored the mark. A disabled box ignores the click and keeps its mark.
    EXPECT_TRUE(f->Box(0)->Checked());
    EXPECT_TRUE(ruutu->isChecked()) << "the box shows the computed mark again";
    EXPECT_EQ(f->GetData(), QByteArray("x"));
  }
}

}  // namespace
