#include "controls/ValLista.h"

#include <gtest/gtest.h>

#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"

namespace {

// The search line for a register, the kinds and the school; no session, so
// no user groups go in.
TEST(ValListaTest, SearchLineOfRegistersAndPrintouts) {
  struct TCase {
    const char* Kanta;
    bool TulEdit;
    bool List;
    int32_t HakuNro;
    bool AllChosen;
    const char* Rivi;
    int32_t Koulu;
    const char* Odotettu;
  };
  const TCase cases[] = {
      {"opphenk", true, true, 0, false, "", 0, "K1=%B0%"},
      {"opphenk", true, true, 0, false, "K5=1", 7, "K5=1"},
      {"opphenk.tul", true, true, 0, false, "K50=1", 0, "#TUL#(K3=\"tuledit\" OR K3=\"list\") AND (K50=1)"},
      {"opphenk.tul", true, false, 0, false, "", 0, "#TUL#K3=\"tuledit\""},
      {"opphenk.tul", false, true, 0, false, "", 7, "#ALL#(K15^V1=7) AND (K3=\"list\")"},
      {"opphenk.tul", false, false, 0, false, "K50=1", 0, "none"},
      {"opphenk.tul", false, false, 5, false, "", 0, "#TUL#K3=\"tilasto\""},
      {"opphenk.tul", false, false, 7, false, "", 0, "#TUL#K3=\"csv\""},
      {"opphenk.tul", true, true, 0, true, "", 0, "#TUL#"},
      // All kinds with a condition: the condition alone, no empty brackets.
      {"opphenk.tul", true, true, 0, true, "K50=1", 0, "#TUL#K50=1"},
      {"opphenk.tul", false, false, 0, true, "K50=1", 7, "#ALL#(K15^V1=7) AND (K50=1)"},
      {"OPPHENK.TUL", true, false, 0, false, "", 0, "#TUL#K3=\"tuledit\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Kanta), QLatin1String(c.Rivi)).toStdString());
    TValLista v;
    v.SetKanta(QLatin1String(c.Kanta));
    v.TulEditCheck = c.TulEdit;
    v.ListCheck = c.List;
    v.HakuNro = c.HakuNro;
    v.SetAllChosen(c.AllChosen);
    EXPECT_EQ(v.MuodostaHakurivi(QString::fromUtf8(c.Rivi), c.Koulu), QString::fromUtf8(c.Odotettu));
  }
}

class ValListaListTest : public ::testing::Test {
 protected:
  ValListaListTest() {
    form.SetBounds(10, 10, 300, 300);
    v = new TValLista(&form);
    v->SetParent(&form);
    for (const char* t : {"Aino", "Pekka", "Petra", "pentti"}) l.Add(QLatin1String(t));
    v->SetLista(&l);
  }
  TForm form;
  TValLista* v = nullptr;
  TStringList l;
};

TEST_F(ValListaListTest, TypingCompletesFromTheList) {
  SendKey(v->Rivi(), 'P');
  SendKey(v->Rivi(), 'E');
  EXPECT_EQ(v->Rivi()->Text(), QStringLiteral("pekka"));
  EXPECT_EQ(v->Rivi()->SelText(), QStringLiteral("kka"));
  EXPECT_EQ(v->AbsIndex(), 1);
  SendKey(v->Rivi(), 'T');
  EXPECT_EQ(v->Rivi()->Text(), QStringLiteral("petra"));
  EXPECT_EQ(v->AbsIndex(), 2);
  EXPECT_EQ(v->ChosenText(), QStringLiteral("petra"));
  // "0" never completes.
  v->Rivi()->SetText(QString());
  SendKey(v->Rivi(), '0');
  EXPECT_EQ(v->Rivi()->Text(), QStringLiteral("0"));
}

TEST_F(ValListaListTest, AcceptingReportsAndNamesAreMatchedWithoutCase) {
  int reported = 0;
  v->OnKeyPress = [&](TObject* s, QChar& k) {
    EXPECT_EQ(s, v);
    EXPECT_TRUE(k.isNull());
    ++reported;
  };
  v->Rivi()->SetText(QStringLiteral("PENTTI"));
  SendKey(v->Rivi(), VK_RETURN);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(v->AbsIndexByName(), 3);
  v->Rivi()->SetText(QStringLiteral("Uusi"));
  EXPECT_EQ(v->AbsIndexByName(), -1);
  v->ValLista()->SetItemIndex(0);
  EXPECT_EQ(v->AbsIndexByName(), 0) << "no such name: the selected row";
  v->SetSaveMode(true);
  EXPECT_EQ(v->AbsIndexByName(), -1) << "save mode: a new name";
  v->ValLista()->DblClick();
  EXPECT_EQ(reported, 2);
}

TEST_F(ValListaListTest, WildcardFilterOfAFixedList) {
  v->SetUseListaFilter(true);
  v->SetListaFilter(QStringLiteral("e?ka"));
  ASSERT_EQ(v->ValLista()->Count(), 1);
  EXPECT_EQ(v->ValLista()->GetNum(0), 1);
  v->SetListaFilter(QStringLiteral("p*"));
  EXPECT_EQ(v->ValLista()->Count(), 3);
  v->SetListaFilter(QString());
  EXPECT_EQ(v->ValLista()->Count(), 4);
  v->SetUseFilter(true);
  v->SetListaFilter(QStringLiteral("aino"));
  EXPECT_EQ(v->ValLista()->ItemIndex(), -1);
  EXPECT_EQ(v->AbsIndex(), 0) << "the only row left is the choice";
}

}  // namespace
