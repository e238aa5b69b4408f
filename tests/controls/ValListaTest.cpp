/*
 * Checks the selection list TValLista at three levels: the search line it builds from register,
 * kinds, school and the owner's own line; typing, accepting and filtering on a fixed list of
 * names; and the requests that reach a fake registry server. The first part has no session and
 * calls MuodostaHakurivi directly. The last part sets a logged-in user first, because the list and
 * the session add conditions for the user's groups. Two lines are compared there: the one the list
 * built and the one that was sent.
 */
#include "controls/ValLista.h"

#include <gtest/gtest.h>

#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/KayttajanSyote.h"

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
  // A register without .tul ignores the kinds and the school: it uses the owner's line, or K1=%B0%
  // if that is empty. For .tul, school 0 gives the prefix #TUL#, while 7 gives #ALL# and the
  // condition K15^V1=7. Conditions get brackets when there are several to join. With no kind
  // chosen the result is the word none, even if the owner has a line.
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
  // Typing PE finds Pekka first. The text is shown in lower case and the completed tail kka is
  // selected, so the next key replaces it: T makes pet, which leads on to Petra.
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
  // The pattern may match inside a name: e?ka is found in Pekka as ekka. The row keeps its number
  // 1 from the full list although it is now row 0.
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

namespace {

// The lines the list sends to the fake registry server, for a user in
// groups 3 and 5 without every right.
class ValListaWireTest : public sessiontest::TSessionFixture {
 protected:
  // The user's record and the group records are stored before ReadOikeudet reads the rights of the
  // logged-in user. The user belongs to groups 3 and 5, which come back as K21^V1=3 and K21^V1=5
  // in the search lines.
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "opphenk", "opphenk.tul", "kouluntiedot"});
    fakesearch::Install(FServer, *FStore);
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3, 5})}});
    FStore->Put("groups", 3, {{2, "Opettajat"}});
    FStore->Put("groups", 5, {{2, "Kanslia"}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
  }
  // Puts the last search request into one string: parameter 0, a bar, parameter 1, and |knt if
  // parameter 8 is true. Without a request it is empty.
  QString ViimeHaku() const {
    const auto reqs = FServer.RequestsFor("HAE ");
    if (reqs.empty()) return QString();
    const auto p = fakeserver::ParseParams(reqs.back().Payload);
    return p.TextAt(0) + QStringLiteral("|") + p.TextAt(1) + (p.BoolAt(8) ? QStringLiteral("|knt") : QString());
  }
};

TEST_F(ValListaWireTest, TheLinesOnTheWire) {
  ASSERT_FALSE(FTalk->Oikeudet()->KaikkiSallittu());
  struct TCase {
    const char* Kanta;
    int32_t Koulu;
    const char* Rivi;
    const char* Oma;    // the line the list builds
    const char* Lahti;  // what the session sends: register | line (| the school-information flag)
  } cases[] = {
      {"opphenk.tul", 0, "K50=1", "#TUL#(K3=\"tuledit\" OR K3=\"list\") AND (K50=1)",
       // The session puts the user's visibility of printouts around it.
       "opphenk.tul|#ALL#((K20=%B1% OR K15^V1=1) AND (K21^V1=0 OR K21^V1=3 OR K21^V1=5)) AND ((K3=\"tuledit\" OR "
       "K3=\"list\") AND (K50=1))"},
      {"opphenk.tul", 7, "K50=1",
       "#ALL#(K15^V1=7) AND ((K3=\"tuledit\" OR K3=\"list\") AND (K50=1)) AND (K21^V1=0 OR K21^V1=3 OR K21^V1=5)",
       "opphenk.tul|#ALL#(K15^V1=7) AND ((K3=\"tuledit\" OR K3=\"list\") AND (K50=1)) AND (K21^V1=0 OR K21^V1=3 OR "
       "K21^V1=5)"},
      {"opphenk", 0, "", "K1=%B0%", "opphenk|K1=%B0%"},
      {"kouluntiedot", 0, "", "K1=%B0%", "KoulunTiedot|K1=%B0%|knt"},
      {"KOULUNTIEDOT", 0, "", "K1=%B0%", "KOULUNTIEDOT|K1=%B0%"},
  };
  // For printouts with school 0 the list's own line lacks the group conditions and the session
  // wraps them around it; with school 7 the list puts them in itself and the line goes out
  // unchanged.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Lahti);
    TValLista v;
    v.SetKanta(QLatin1String(c.Kanta));
    v.SetHakuAakkostus(QStringLiteral("K2"));
    const size_t ennen = FServer.RequestsFor("HAE ").size();
    v.HaeHaku(c.Koulu, QString::fromUtf8(c.Rivi));
    ASSERT_EQ(FServer.RequestsFor("HAE ").size(), ennen + 1);
    EXPECT_EQ(v.ViimeHaku(), QString::fromUtf8(c.Oma));
    // The call on the list above gives the line it built; this one, of the fixture, gives what
    // reached the server.
    EXPECT_EQ(ViimeHaku(), QString::fromUtf8(c.Lahti));
  }
  {
    // Typing in the edit line of a filtered printout list searches again
    // with the line built from the owner's, not around the built one.
    SCOPED_TRACE("completion search");
    TValLista v;
    v.SetKanta(QStringLiteral("opphenk.tul"));
    v.SetUseFilter(true);
    v.SetHakuRivi(QStringLiteral("K50=1"));
    const QString eka = ViimeHaku();
    const size_t ennen = FServer.RequestsFor("HAE ").size();
    syote::Kirjoita(v.Rivi(), QStringLiteral("p"));
    Application->ProcessMessages();
    EXPECT_GT(FServer.RequestsFor("HAE ").size(), ennen);
    // If the built line were taken for the owner's line, the kinds would be put around it a second
    // time. HakuRivi must therefore stay K50=1, and the new request must equal the first.
    EXPECT_EQ(v.HakuRivi(), QStringLiteral("K50=1"));
    EXPECT_EQ(v.ViimeHaku(), QStringLiteral("#TUL#(K3=\"tuledit\" OR K3=\"list\") AND (K50=1)"));
    EXPECT_EQ(ViimeHaku(), eka);
  }
  // Neither kind and no summary kind: nothing is asked.
  TValLista v;
  v.SetKanta(QStringLiteral("opphenk.tul"));
  // With both kinds off the built line is none, as in the table of the first test, and no request
  // goes out.
  v.TulEditCheck = v.ListCheck = false;
  const size_t ennen = FServer.RequestsFor("HAE ").size();
  v.HaeHaku(0, QStringLiteral("K50=1"));
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), ennen);
}

}  // namespace
