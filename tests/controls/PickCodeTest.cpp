// The pick-one dialogs against the fake registry server: register cards
// by a search line, saved printouts with their owner school and type
// filter, a linked card through the link picker and a plain list; the
// modal dialogs are answered through the interaction script.
#include "controls/PickCode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int32Le;

// Packs a rights field: the register's name and then one byte for each right, both with their
// length in front. An id has to fit in a byte, as 134 does.
QByteArray PickTestRights(const QByteArray& kanta, std::initializer_list<int> ids) {
  QByteArray r;
  for (int id : ids) r += static_cast<char>(id);
  return PackLen16(kanta) + PackLen16(r);
}

// Gives each test a fake server with a small set of cards, and a script that plays the user in
// modal dialogs. The cards are chosen so that each filter has something to leave out: an archived
// card, another class, another user group, another kind of printout.
class PickCodeTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "opphenk", "opphenk.tul", "kouluntiedot", "tultype"});
    fakesearch::Install(FServer, *FStore);
    // Field 1 is the archive flag, 2 the name, 5 the class.
    FStore->Put("opphenk", 1, {{2, "Virtanen Aino"}, {5, "7A"}});
    FStore->Put("opphenk", 2, {{2, "Korhonen Eino"}, {5, "7A"}});
    // Field 1 holds the byte 1 here, so the condition K1=%B0% leaves this card out although its
    // class is 7A.
    FStore->Put("opphenk", 3, {{1, QByteArray(1, '\1')}, {2, "Koskinen Aaro"}, {5, "7A"}});
    FStore->Put("opphenk", 4, {{2, "Pekkanen Petra"}, {5, "8B"}});
    FStore->Put("opphenk", 12, {{2, "Laine Ella"}, {5, "7A"}});
    FStore->Put("opphenk", 300, {{2, "Nieminen Olli"}, {5, "7A"}});
    FStore->Put("kouluntiedot", 7, {{9, "Aseman koulu"}, {2, "Espoo"}});
    FStore->Put("kouluntiedot", 8, {{9, "Kirkonkylan koulu"}, {2, "Vantaa"}});
    // Saved printouts: 2 name, 3 kind, 15 school, 20 common to all
    // schools, 21 user group, 70 type.
    FStore->Put("opphenk.tul", 1, {{2, "Luokkalista"}, {20, "1"}, {3, "list"}, {50, "1"}, {70, "raportti"}});
    FStore->Put("opphenk.tul", 2, {{2, "Todistus"}, {20, "1"}, {3, "tuledit"}, {50, "1"}, {70, "todistus"}});
    FStore->Put("opphenk.tul", 3, {{2, "Jakauma 7A"}, {20, "1"}, {3, "jakauma"}, {50, "1"}});
    // Cards 4 and 5 have the same school, 7, and differ in the user group, 3 against 9. The pair
    // shows whether the group is looked at when the school already matches. School and group are
    // stored as four-byte numbers.
    FStore->Put("opphenk.tul", 4, {{2, "Aseman lista"}, {20, "1"}, {3, "list"}, {50, "1"}, {15, Int32Le(7)}, {21, Int32Le(3)}});
    FStore->Put("opphenk.tul", 5, {{2, "Toisen ryhman lista"}, {20, "1"}, {3, "list"}, {50, "1"}, {15, Int32Le(7)}, {21, Int32Le(9)}});
    FStore->Put("opphenk.tul", 6, {{2, "Kuvaton"}, {20, "1"}, {3, "tuledit"}, {50, "1"}, {70, "kuva"}});
  }
  // The script is checked and the queued messages are run before the base class takes the session
  // down, since what is still queued may need it.
  void TearDown() override {
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
    sessiontest::TSessionFixture::TearDown();
  }

  // The user belongs to group 3, which holds the rights on "opphenk".
  void UserWithRights(std::initializer_list<int> ids) {
    // The user card points to group 3 through field 10, and the group card holds the rights. Both
    // must be in the store, and the user set, before ReadOikeudet reads them.
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
    FStore->Put("groups", 3, {{1, "ryhma"}, {1000, PickTestRights("opphenk", ids)}});
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
  }

  // Gives the rows in display order as number and text, so that one comparison covers the content,
  // the card numbers and the sorting.
  QStringList Rows(TPickOne& f) const {
    QStringList out;
    TNumListBox* l = f.ValLista()->ValLista();
    for (int i = 0; i < l->Count(); ++i) out << QStringLiteral("%1 %2").arg(l->GetNum(i)).arg(l->Items()->Strings(i));
    return out;
  }
  // The last search as the server got it: register and line.
  QString LastSearch() const {
    // Reads the latest search request and adds "|knt" when its parameter 8 is set. With no request
    // since the last clearing the result is empty, which some tests use to show that nothing was
    // searched.
    const auto reqs = FServer.RequestsFor("HAE ");
    if (reqs.empty()) return QString();
    const auto p = fakeserver::ParseParams(reqs.back().Payload);
    return p.TextAt(0) + QStringLiteral("|") + p.TextAt(1) + (p.BoolAt(8) ? QStringLiteral("|knt") : QString());
  }
  // Keys are sent as virtual key codes, which for letters equal the upper-case characters. No
  // Shift goes with them, so the text arrives in lower case. This suits letters and digits, not
  // punctuation.
  static void Type(TPickOne& f, const QString& text) {
    for (QChar c : text) SendKey(f.ValLista()->Rivi(), static_cast<TVirtualKey>(c.toUpper().unicode()));
  }

  TInteractionScript script;
};

TEST_F(PickCodeTest, RegisterCardsBySearchLine) {
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Valitse oppilas"));
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  // Setting the line starts the search, so the register and the sort key have to be in place
  // before it.
  f.SetHakuRivi(QStringLiteral("K1=%B0% AND K5=\"7A\""));
  EXPECT_EQ(LastSearch(), QStringLiteral("opphenk|K1=%B0% AND K5=\"7A\""));
  EXPECT_EQ(Rows(f), QStringList({"2 Korhonen Eino", "12 Laine Ella", "300 Nieminen Olli", "1 Virtanen Aino"}))
      << "archived card 3 and class 8B stay out; sorted by the client";
  EXPECT_FALSE(f.FLuetTulCheck->Visible());
  EXPECT_FALSE(f.FTulEditCheck->Visible());

  script.ExpectModal(QStringLiteral("Valitse oppilas"), [&](TCustomForm&) {
    EXPECT_EQ(f.Ok->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(f.Hylkaa->Caption(), QStringLiteral("Hylkää"));
    // The two typed letters stay as typed and the rest comes from the row, so the line reads
    // "laine Ella". The added part is selected, so the next key would replace it.
    Type(f, QStringLiteral("la"));
    EXPECT_EQ(f.ValLista()->Rivi()->Text(), QStringLiteral("laine Ella")) << "completed from the list";
    EXPECT_EQ(f.ValLista()->Rivi()->SelText(), QStringLiteral("ine Ella"));
    SendKey(f.ValLista()->Rivi(), VK_RETURN);
    return f.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.Result(), 12);
  // The number comes from the matched row, but the text is that of the line, with its small first
  // letter.
  EXPECT_EQ(f.ResultString(), QStringLiteral("laine Ella"));
  ASSERT_EQ(f.FileResults().size(), 1u);
  EXPECT_EQ(f.FileResults()[0].Numero, 12);
}

TEST_F(PickCodeTest, NothingChosenBeepsAndRejectingGivesNothing) {
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Valitse"));
  f.SetCaller(PCVakri);
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  // No card has the class 9C, so the list is empty and OK has nothing to take.
  f.SetHakuRivi(QStringLiteral("K5=\"9C\""));
  EXPECT_TRUE(Rows(f).isEmpty());
  script.ExpectModal(QStringLiteral("Valitse"), [&](TCustomForm&) {
    // OK without a choice gives one beep and leaves the modal result at mrNone, which keeps the
    // dialog open. It then takes the reject button to end it.
    f.Ok->Click();
    EXPECT_EQ(f.ModalResult(), mrNone) << "stays open";
    EXPECT_EQ(script.Beeps().size(), 1u);
    f.Hylkaa->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(f.Result(), -1);
  EXPECT_EQ(f.ResultString(), QString());
  EXPECT_TRUE(f.FileResults().empty());
}

// Escape in the dialog, where the keyboard's focus is, rejects it as
// "Hylkää" does ("Valitse avattava yhteenveto" and the other pickers).
TEST_F(PickCodeTest, EscapeRejects) {
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Valitse avattava yhteenveto"));
  f.SetCaller(PCVakri);
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K1=%B0%"));
  script.ExpectModal(QStringLiteral("Valitse avattava yhteenveto"), [&](TCustomForm& F) {
    TWinControl* kohde = F.ActiveControl();
    EXPECT_NE(kohde, nullptr);
    if (kohde) realinput::Key(kohde->Widget(), Qt::Key_Escape);
    EXPECT_EQ(F.ModalResult(), mrCancel) << "Escape left the dialog open";
    // If Escape had no effect, mrOk is returned in place of mrNone, so the check of ShowModal
    // below fails as well.
    return F.ModalResult() != mrNone ? F.ModalResult() : static_cast<int>(mrOk);
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(f.Result(), -1);
}

TEST_F(PickCodeTest, PlainListMatchesTheLineWithoutLetterCase) {
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Lista"));
  f.SetCaller(PCLista);
  TStringList l;
  for (const char* t : {"Alfa", "Beeta", "Gamma"}) l.Add(QLatin1String(t));
  f.SetLista(&l);
  // The rows of a plain list are numbered by their place from 0, so Result is an index here and
  // not a card number.
  EXPECT_EQ(Rows(f), QStringList({"0 Alfa", "1 Beeta", "2 Gamma"}));
  EXPECT_TRUE(FServer.RequestsFor("HAE ").empty()) << "a plain list searches nothing";
  script.ExpectModal(QStringLiteral("Lista"), [&](TCustomForm&) {
    // The text is put straight into the line and no row is selected, so OK itself has to find the
    // row, and it does so whatever the letter case.
    f.ValLista()->Rivi()->SetText(QStringLiteral("bEETA"));
    f.Ok->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.Result(), 1);

  // The wildcard filter of a plain list is read back at OK.
  TPickOne g(Application);
  g.SetCaption(QStringLiteral("Suodin"));
  g.SetCaller(PCLista);
  g.SetUseListaFilter(true);
  g.SetLista(&l);
  script.ExpectModal(QStringLiteral("Suodin"), [&](TCustomForm&) {
    // The typed m is matched anywhere in the text and leaves Gamma alone. The filtered list then
    // has one row, at index 0, but that row keeps its number 2, and this is what Result gives.
    Type(g, QStringLiteral("m"));
    EXPECT_EQ(Rows(g), QStringList({"2 Gamma"}));
    g.ValLista()->ValLista()->SetItemIndex(0);
    g.Ok->Click();
    return g.ModalResult();
  });
  EXPECT_EQ(g.ShowModal(), mrOk);
  EXPECT_EQ(g.Result(), 2);
  EXPECT_EQ(g.ListaFilter(), QStringLiteral("m"));
}

TEST_F(PickCodeTest, WheelOverTheDialogScrollsTheList) {
  TPickOne f(Application);
  f.SetCaller(PCLista);
  TStringList l;
  for (int i = 0; i < 200; ++i) l.Add(QStringLiteral("Rivi %1").arg(i));
  f.SetLista(&l);
  f.Show();
  Application->ProcessMessages();
  TNumListBox* lista = f.ValLista()->ValLista();
  // One wheel notch is 120 units and scrolls as many whole rows as fit in them: with rows 15
  // pixels high that would be 8.
  const int askel = 120 / lista->ItemHeight();
  // The wheel is turned over the bottom panel and not over the list, so the dialog has to pass it
  // on. Two notches back after one forward would end above the first row, and the position stops
  // at 0.
  SendMouseWheel(f.PohjaPnl, -120, {}, 200, 5);
  EXPECT_EQ(lista->TopIndex(), askel);
  SendMouseWheel(f.PohjaPnl, 240, {}, 200, 5);
  EXPECT_EQ(lista->TopIndex(), 0) << "not above the first row";
  f.Hide();
}

TEST_F(PickCodeTest, SaveModeWithANewNameClosesWithTheName) {
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Tallenna"));
  f.SetCaller(PCEditori);
  f.SetSaveMode(true);
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K5=\"7A\""));
  script.ExpectModal(QStringLiteral("Tallenna"), [&](TCustomForm&) {
    EXPECT_TRUE(f.ValLista()->ValLista()->MultiSelect()) << "save mode of the report editor";
    // No row has this name. In save mode OK still accepts it: FileResult gives the name and Result
    // stays -1, which tells the caller that no existing card was picked.
    f.ValLista()->Rivi()->SetText(QStringLiteral("Uusi lista"));
    f.Ok->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.FileResult(), QStringLiteral("Uusi lista"));
  EXPECT_EQ(f.Result(), -1);

  // An existing name in another letter case picks that row.
  TPickOne g(Application);
  g.SetCaption(QStringLiteral("Tallenna"));
  g.SetCaller(PCEditori);
  g.SetSaveMode(true);
  g.SetKanta(QStringLiteral("opphenk"));
  g.SetHakuAakkostus(QStringLiteral("K2"));
  g.SetHakuRivi(QStringLiteral("K5=\"7A\""));
  script.ExpectModal(QStringLiteral("Tallenna"), [&](TCustomForm&) {
    // Another row is selected first, so the test shows that the text in the line wins over the
    // selection: Virtanen is selected, but Result is 12, Laine Ella.
    g.ValLista()->ValLista()->SelectItem(1);
    g.ValLista()->Rivi()->SetText(QStringLiteral("LAINE ELLA"));
    g.Ok->Click();
    return g.ModalResult();
  });
  EXPECT_EQ(g.ShowModal(), mrOk);
  EXPECT_EQ(g.Result(), 12);
  EXPECT_EQ(g.FileResult(), QStringLiteral("LAINE ELLA"));
}

TEST_F(PickCodeTest, SavedPrintoutsOfAnOwnerSchool) {
  // Right 134 is what brings up the choice of owner school, so the rights are read before the
  // dialog is told its caller and register.
  UserWithRights({134});
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Tulosteet"));
  f.SetCaller(PCLuettelo);
  f.SetKanta(QStringLiteral("opphenk.tul"));
  EXPECT_TRUE(f.OmistajaGrp->Visible());
  EXPECT_EQ(f.OmistajaGrp->Caption(), QStringLiteral("Tulosteet koulusta:"));
  QStringList koulut;
  for (int i = 0; i < f.OmistajaCbo->Count(); ++i)
    koulut << QStringLiteral("%1 %2").arg(f.OmistajaCbo->GetNum(i)).arg(f.OmistajaCbo->Items()->Strings(i));
  // The first entry has number 0 and no text and stands for no particular school. The schools
  // follow with their card numbers, which later go into the search.
  EXPECT_EQ(koulut, QStringList({"0 ", "7 Aseman koulu", "8 Kirkonkylan koulu"}));
  EXPECT_EQ(LastSearch(), QStringLiteral("kouluntiedot|K1=%B0%"));

  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K50=1"));
  EXPECT_TRUE(f.FLuetTulCheck->Visible());
  EXPECT_TRUE(f.FLuetTulCheck->Checked());
  // The kind ticked in the dialog is put in front of the caller's line, each in its own brackets,
  // so that an OR inside one of them could not change the meaning of the other.
  EXPECT_EQ(f.ValLista()->ViimeHaku(), QStringLiteral("#TUL#(K3=\"list\") AND (K50=1)"));
  // Cards 1, 4 and 5 are of the kind "list". Card 5 belongs to group 9 and the user to group 3, so
  // it is dropped; card 1 has no group and stays.
  EXPECT_EQ(Rows(f), QStringList({"4 Aseman lista", "1 Luokkalista"})) << "not those of another group";

  // One school: its printouts of the user's groups (or of none).
  f.OmistajaCbo->SetItemIndex(1);
  // The handler is called by hand after the index is set from code, and it starts the new search.
  // A card without a group passes the condition K21^V1=0, and one of the user's group passes
  // K21^V1=3. Card 1 now falls out because it has no school.
  f.OmistajaCboChange(f.OmistajaCbo);
  EXPECT_EQ(LastSearch(), QStringLiteral("opphenk.tul|#ALL#(K15^V1=7) AND ((K3=\"list\") AND (K50=1)) AND "
                                         "(K21^V1=0 OR K21^V1=3)"));
  EXPECT_EQ(Rows(f), QStringList({"4 Aseman lista"}));

  // Without a kind there is nothing to search.
  const size_t ennen = FServer.RequestsFor("HAE ").size();
  // Unticking the last kind empties the list without a request. The count taken before is needed
  // because earlier searches are still in the server's record.
  f.FLuetTulCheck->SetChecked(false);
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), ennen);
  EXPECT_TRUE(Rows(f).isEmpty());

  f.FLuetTulCheck->SetChecked(true);
  script.ExpectModal(QStringLiteral("Tulosteet"), [&](TCustomForm&) {
    f.ValLista()->ValLista()->SelectItem(4);
    f.Ok->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.Result(), 4);
}

TEST_F(PickCodeTest, TypingInAFilteredPrintoutListKeepsItsLine) {
  TPickOne f(Application);
  f.SetCaller(PCEditori);
  f.SetUseFilter(true);
  f.SetKanta(QStringLiteral("opphenk.tul"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K50=1"));
  // The built line is kept for comparison. Were it taken as the caller's line when typing repeats
  // the search, the kind condition would be added to it a second time.
  const QString first = f.ValLista()->ViimeHaku();
  EXPECT_EQ(first, QStringLiteral("#TUL#(K3=\"tuledit\") AND (K50=1)"));
  f.Show();
  Type(f, QStringLiteral("t"));
  EXPECT_EQ(f.ValLista()->ViimeHaku(), first) << "the search runs again with the caller's line, not the built one";
  // Kuvaton is of the same kind and also contains a t, but it is gone: this filter matches from
  // the beginning of the name, unlike the one of a plain list.
  EXPECT_EQ(Rows(f), QStringList({"2 Todistus"}));
  EXPECT_EQ(f.ValLista()->Rivi()->Text(), QStringLiteral("todistus"));
  f.Hide();
}

TEST_F(PickCodeTest, PrintoutTypesFilterTheList) {
  FStore->Put("tultype", 1, {{2, "raportti"}, {7, "1"}});
  FStore->Put("tultype", 2, {{2, "todistus"}, {7, "1"}});
  TPickOneTuloste f(Application);
  f.SetCaption(QStringLiteral("Tulostetyypit"));
  f.SetCaller(PCEditori);
  f.SetKanta(QStringLiteral("opphenk.tul"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  // The printout dialog adds the type, field 70, to the caller's sort key behind a separator, so
  // each row brings its type along with its name.
  EXPECT_EQ(f.HakuAakkostus(), QStringLiteral("K2&\"@^@\"&K70"));
  FStore->Put("opphenk.tul", 7, {{2, "Lainattu"}, {20, "1"}, {3, "tuledit"}, {50, "1"}, {70, "\"lainaus\""}});
  // The chosen types are given before the search, as texts with their length in front. Their order
  // does not matter: they go in as todistus and kuva and are read back below sorted by name.
  f.SetValitutTyypit(PackText16(QStringLiteral("todistus")) + PackText16(QStringLiteral("kuva")));
  f.SetHakuRivi(QStringLiteral("K50=1"));

  QStringList tyypit;
  for (const TTulType& t : f.Tyypit()) tyypit << t.Nimi + QStringLiteral("=") + t.Tunniste;
  // The register has just raportti and todistus. The type kuva comes from card 6 and lainaus from
  // card 7, where the stored text has quotes round it. The entry for printouts without a type
  // comes first.
  EXPECT_EQ(tyypit, QStringList({"(ei tyyppiä)=", "kuva=kuva", "lainaus=lainaus", "raportti=raportti", "todistus=todistus"}))
      << "the types of the hits join those of the register, quotes removed";
  EXPECT_TRUE(f.TyyppiGrp->Visible());
  // UserWithRights was not called in this test, so the group condition allows only printouts
  // without a group. The chosen types are joined with OR inside their own brackets, which keeps
  // the caller's K50=1 in force for both.
  EXPECT_EQ(LastSearch(), QStringLiteral("opphenk.tul|#ALL#((K21^V1=0)) AND ((K3=\"tuledit\") AND "
                                         "(K50=1 AND (K70=\"kuva\" OR K70=\"todistus\")))"));
  EXPECT_EQ(Rows(f), QStringList({"6 Kuvaton", "2 Todistus"}));
  EXPECT_EQ(f.ValitutTyypit(), PackText16(QStringLiteral("kuva")) + PackText16(QStringLiteral("todistus")));

  // Raportti is left as the one ticked type. The sole card of that type is card 1, whose kind is
  // "list", while this caller searches for "tuledit", so the list ends up empty.
  for (int i = 0; i < f.TyyppiLista->Count(); ++i)
    f.TyyppiLista->SetChecked(i, f.TyyppiLista->GetStrTunniste(i) == QLatin1String("raportti"));
  f.SuodataTyypit();
  EXPECT_EQ(Rows(f), QStringList()) << "no report-editor printout of that type";
}

// A person ticks a printout type on its box and ticks it off with Space:
// the filter the mouse-up runs disables the check list meanwhile, and the
// check list keeps the focus the click gave it.
TEST_F(PickCodeTest, PrintoutTypesTickByTheirBoxesAndSpace) {
  FStore->Put("tultype", 1, {{2, "raportti"}, {7, "1"}});
  FStore->Put("tultype", 2, {{2, "todistus"}, {7, "1"}});
  TPickOneTuloste f(Application);
  f.SetCaller(PCEditori);
  f.SetKanta(QStringLiteral("opphenk.tul"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K50=1"));
  f.Show();
  Application->ProcessMessages();
  // The row is looked up by its type, because its place depends on which types are known. The
  // start value -1 is caught by the ASSERT below if the type is missing.
  int rivi = -1;
  for (int i = 0; i < f.TyyppiLista->Count(); ++i)
    if (f.TyyppiLista->GetStrTunniste(i) == QLatin1String("todistus")) rivi = i;
  ASSERT_GE(rivi, 0);
  auto* lista = qobject_cast<QListWidget*>(f.TyyppiLista->Widget());
  ASSERT_NE(lista, nullptr);
  QStyleOptionViewItem o;
  o.initFrom(lista);
  o.rect = lista->visualItemRect(lista->item(rivi));
  // Without this flag the style would not reserve room for a check box, and the rectangle asked
  // for below would not lie on one.
  o.features |= QStyleOptionViewItem::HasCheckIndicator;
  const QRect ruutu = lista->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lista);
  // The item's rectangle is in the coordinates of the viewport, so the click is sent there. It has
  // to hit the box itself, as a click on the text need not tick the row.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier, ruutu.center());
  Application->ProcessMessages();
  EXPECT_TRUE(f.TyyppiLista->Checked(rivi));
  // The window is asked for its own focus widget, since the application-wide one is null while the
  // window is not active.
  QWidget* fokus = f.Widget()->window()->focusWidget();
  ASSERT_TRUE(fokus == lista || lista->isAncestorOf(fokus)) << "the filter took the focus away";
  // The key goes to whatever has the focus now, so the tick comes off only if the clicked row is
  // still the current one after the filter has run.
  QTest::keyClick(fokus, Qt::Key_Space);
  Application->ProcessMessages();
  EXPECT_FALSE(f.TyyppiLista->Checked(rivi));
  f.Hide();
}

TEST_F(PickCodeTest, LinkPickerOnARegister) {
  struct TCase {
    const char* Kanta;
    const char* Haku;
    const char* Lahti;
  };
  // The picker puts the caller's line in brackets behind the not-archived condition. In the second
  // case the register name goes out as KoulunTiedot, though it was given in lower case.
  const TCase cases[] = {
      {"opphenk", "K5=\"7A\"", "opphenk|K1=%B0% AND (K5=\"7A\")|knt"},
      {"kouluntiedot", "K2=\"Espoo\"", "KoulunTiedot|K1=%B0% AND (K2=\"Espoo\")|knt"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kanta);
    TLinkPicker p;
    p.Caption = QStringLiteral("Linkki");
    p.KantaNimi = QLatin1String(c.Kanta);
    p.HakuAakk = QStringLiteral("K2");
    p.HakuRivi = QString::fromUtf8(c.Haku);
    // The form can be used only inside this step: after Pick the picker no longer has one, and
    // PickForm is null. The choice and its text must be read from the picker itself.
    script.ExpectModal(QStringLiteral("Linkki"), [&](TCustomForm& form) {
      auto& f = static_cast<TPickOne&>(form);
      EXPECT_TRUE(f.UseFilter());
      EXPECT_EQ(f.OrigHakuRivi(), p.HakuRivi);
      f.ValLista()->ValLista()->SetItemIndex(0);
      // Setting the index from code is followed by a click, so that the dialog learns of the
      // choice as it would from the mouse.
      f.ValLista()->ValLista()->Click();
      f.Ok->Click();
      return f.ModalResult();
    });
    p.Pick();
    EXPECT_EQ(LastSearch(), QString::fromUtf8(c.Lahti));
    EXPECT_EQ(p.PickForm(), nullptr);
    EXPECT_GT(p.PickIndex(), 0);
    EXPECT_FALSE(p.PickText().isEmpty());
    // The selection is a two-byte count and then each number in as few bytes as it needs, with its
    // length in front. In the first case row 0 is Korhonen, card 2, which gives 0100 0100 02.
    EXPECT_EQ(p.PickSelection(), SmallIntToRaw(1) + PackLen16(IntToVarRaw(p.PickIndex())));
    Application->ProcessMessages();
  }
}

TEST_F(PickCodeTest, LinkPickerSelections) {
  struct TCase {
    std::vector<int32_t> Rivit;
    QByteArray Valinta;
  };
  // Two cards give the count 0200, then 12 as one byte and 300 as the two bytes 2c01, each after
  // its length. A single card gives an empty selection even in multiple mode, and only PickIndex
  // tells which one it was.
  const TCase cases[] = {
      {{12, 300}, testsupport::FromHex("0200 0100 0c 0200 2c01")},
      {{12}, QByteArray()},
  };
  for (const TCase& c : cases) {
    TLinkPicker p;
    p.Caption = QStringLiteral("Monta");
    p.KantaNimi = QStringLiteral("opphenk");
    p.HakuAakk = QStringLiteral("K2");
    p.MultiSelection = true;
    script.ExpectModal(QStringLiteral("Monta"), [&](TCustomForm& form) {
      auto& f = static_cast<TPickOne&>(form);
      // The rows are selected from last to first, 300 before 12, while 12 still leads in the
      // result: the order of selecting has no effect on it.
      for (auto n = c.Rivit.rbegin(); n != c.Rivit.rend(); ++n) f.ValLista()->ValLista()->SelectItem(*n);
      f.ValLista()->Rivi()->SetText(QStringLiteral("Laine Ella"));
      f.Ok->Click();
      return f.ModalResult();
    });
    p.Pick();
    EXPECT_EQ(p.PickIndex(), 12);
    EXPECT_EQ(p.PickSelection(), c.Valinta);
    Application->ProcessMessages();
  }

  // Rejected: nothing, and the user-defined button says so.
  TLinkPicker p;
  p.Caption = QStringLiteral("Oma");
  p.KantaNimi = QStringLiteral("opphenk");
  script.ExpectModal(QStringLiteral("Oma"), [&](TCustomForm& form) {
    auto& f = static_cast<TPickOne&>(form);
    f.KayttajanMaarittelemaBtn->SetVisible(true);
    // The button ends the dialog as a rejection, with -1 and an empty selection. The caller can
    // tell it from the ordinary reject button only by the flag.
    f.KayttajanMaarittelemaBtn->Click();
    return f.ModalResult();
  });
  p.Pick();
  EXPECT_EQ(p.PickIndex(), -1);
  EXPECT_TRUE(p.KayttajanMaarittelema());
  EXPECT_TRUE(p.PickSelection().isEmpty());
}

TEST_F(PickCodeTest, BuiltLineJoinsTheOriginalOne) {
  TPickOne f(Application);
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  struct TCase {
    const char* Orig;
    const char* Rivi;
    const char* Lahti;
  };
  // The built line comes first and the original one second, both in brackets. When one of them is
  // empty it is left out together with its AND, so no empty brackets reach the server.
  const TCase cases[] = {
      {"K5=\"7A\"", "K2=\"Laine Ella\"", "opphenk|K1=%B0% AND ((K2=\"Laine Ella\") AND (K5=\"7A\"))"},
      {"K5=\"7A\"", "", "opphenk|K1=%B0% AND (K5=\"7A\")"},
      {"", "K5=\"8B\"", "opphenk|K1=%B0% AND (K5=\"8B\")"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Rivi);
    f.SetOrigHakuRivi(QString::fromUtf8(c.Orig));
    f.HaeRakennettuRivi(QString::fromUtf8(c.Rivi));
    EXPECT_EQ(LastSearch(), QString::fromUtf8(c.Lahti));
  }
  // The last case has no original line, so the class 7A of the cases before no longer limits the
  // search and the single card of class 8B is found.
  EXPECT_EQ(Rows(f), QStringList({"4 Pekkanen Petra"}));
}

TEST_F(PickCodeTest, WidthFitsTheRowsUpToMaxWidth) {
  // The wide name has a class of its own, so this search finds that row alone and its width
  // decides the result.
  FStore->Put("opphenk", 20, {{2, QByteArray(120, 'W')}, {5, "9Z"}});
  TPickOne f(Application);
  const int leveys = f.ClientWidth();
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K5=\"9Z\""));
  EXPECT_EQ(f.ClientWidth(), leveys) << "MaxWidth 0 never widens";
  f.SetMaxWidth(700);
  // The same line is set again so that the rows are fetched and measured under the new limit. The
  // 120 wide letters need more than 700 pixels, and the limit becomes the width.
  f.SetHakuRivi(QStringLiteral("K5=\"9Z\""));
  EXPECT_EQ(f.ClientWidth(), 700) << "rows wider than the limit: the limit";
}

TEST_F(PickCodeTest, InformationTextAndDeletionMode) {
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Poista"));
  f.SetKanta(QStringLiteral("opphenk"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K5=\"7A\""));
  f.SetCustomInfo(QStringLiteral("Rivi yksi\r\nRivi kaksi"));
  EXPECT_TRUE(f.TekstiPnl->Visible());
  // The bottom panel is 48 pixels high without the text and grows to make room for it. Clearing
  // the text must bring back exactly 48, as checked at the end.
  EXPECT_GT(f.PohjaPnl->Height(), 48);
  f.SetPoisto(true);
  f.SetSaveMode(true);
  script.ExpectModal(QStringLiteral("Poista"), [&](TCustomForm&) {
    TNumListBox* l = f.ValLista()->ValLista();
    EXPECT_TRUE(l->MultiSelect());
    EXPECT_EQ(ColorToRGB(l->Color()), TColor(15592958));
    l->SelectItem(2);
    l->SelectItem(300);
    f.Ok->Click();
    return f.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  // ResultBin is the chosen numbers one after another in a fixed size, without the count and
  // lengths that a link picker's selection has.
  EXPECT_EQ(f.ResultBin(), IntToRaw(2) + IntToRaw(300));
  f.SetCustomInfo(QString());
  EXPECT_FALSE(f.TekstiPnl->Visible());
  EXPECT_EQ(f.PohjaPnl->Height(), 48);
}

TEST_F(PickCodeTest, RenderedOffscreen) {
  // The right brings up the owner school group, so the picture shows the dialog with that group in
  // place.
  UserWithRights({134});
  TPickOne f(Application);
  f.SetCaption(QStringLiteral("Valitse tuloste"));
  f.SetCaller(PCLuettelo);
  f.SetKanta(QStringLiteral("opphenk.tul"));
  f.SetHakuAakkostus(QStringLiteral("K2"));
  f.SetHakuRivi(QStringLiteral("K50=1"));
  f.Show();
  f.ValLista()->SetChosenText(QStringLiteral("Luo"));
  Application->ProcessMessages();
  // The picture is saved for a person to look at and is not compared with anything. The checks
  // that follow rest on the positions of the controls.
  const QImage shot = f.Widget()->grab().toImage();
  ASSERT_TRUE(shot.save(testsupport::RenderPath(QStringLiteral("pickone-96dpi.png"))));
  // The list and the buttons lie inside the window and do not overlap.
  const TRect lista = f.ValLista()->BoundsRect();
  EXPECT_GT(lista.Width(), 300);
  // The two buttons and the check box share the bottom panel, so an overlap or a control past its
  // right edge would show in these sums.
  EXPECT_LT(f.Ok->Left() + f.Ok->Width(), f.Hylkaa->Left());
  EXPECT_LE(f.Hylkaa->Left() + f.Hylkaa->Width(), f.PohjaPnl->ClientWidth());
  EXPECT_LE(f.FLuetTulCheck->Left() + f.FLuetTulCheck->Width(), f.PohjaPnl->ClientWidth());
  f.Hide();

  // With printout types the filter stands to the right of the list.
  FStore->Put("tultype", 1, {{2, "raportti"}, {7, "1"}});
  FStore->Put("tultype", 2, {{2, "todistus"}, {7, "1"}});
  TPickOneTuloste t(Application);
  t.SetCaption(QStringLiteral("Tulosteet tyypeittäin"));
  t.SetCaller(PCEditori);
  t.SetKanta(QStringLiteral("opphenk.tul"));
  t.SetHakuAakkostus(QStringLiteral("K2"));
  t.SetHakuRivi(QStringLiteral("K50=1"));
  t.Show();
  Application->ProcessMessages();
  ASSERT_TRUE(t.Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("pickone-tyypit-96dpi.png"))));
  EXPECT_TRUE(t.TyyppiGrp->Visible());
  // The group box keeps 1 pixel to every side of its room.
  // (past the 3-pixel splitter beside the list)
  EXPECT_EQ(t.TyyppiGrp->Left(), t.MainPnl->Left() + t.MainPnl->Width() + 3 + 1);
  EXPECT_EQ(t.TyyppiGrp->Top(), t.MainPnl->Top() + 1);
  EXPECT_EQ(t.TyyppiGrp->Top() + t.TyyppiGrp->Height(), t.PohjaPnl->Top() - 1);
  EXPECT_EQ(t.TyyppiGrp->Left() + t.TyyppiGrp->Width(), t.ClientWidth() - 1);
  // The type filter takes its room from the list, which must still keep at least 200 pixels.
  EXPECT_GE(t.MainPnl->Width(), 200);
  t.Hide();
}

// A new dialog holds the not-archived line without searching.
TEST_F(PickCodeTest, ANewDialogHoldsTheNotArchivedLine) {
  // Earlier requests are forgotten first, so an empty LastSearch below can only mean that making
  // the dialog sent none.
  FServer.ClearRequests();
  TPickOne p(Application);
  EXPECT_EQ(p.HakuRivi(), QStringLiteral("K1=%B0%"));
  EXPECT_EQ(LastSearch(), QString()) << "stored, no search yet";

  // The printout filter of a dialog whose caller set no line searches as
  // with the not-archived line.
  TPickOneTuloste g(Application);
  g.SetCaller(PCEditori);
  g.SetKanta(QStringLiteral("opphenk.tul"));
  g.SetHakuRivi(QStringLiteral("K1=%B0%"));
  // The first dialog gets the not-archived line explicitly and its search is kept as the model.
  // The requests are cleared again before the second one filters, or the model itself would be
  // read back and the comparison would prove nothing.
  const QString odotettu = LastSearch();
  TPickOneTuloste f(Application);
  f.SetCaller(PCEditori);
  f.SetKanta(QStringLiteral("opphenk.tul"));
  FServer.ClearRequests();
  f.SuodataTyypit();
  EXPECT_EQ(LastSearch(), odotettu);
}

}  // namespace
