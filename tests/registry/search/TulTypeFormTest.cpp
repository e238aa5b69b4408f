// The type dialog of saved printouts against the fake registry server: the
// list's search by the filters, the types known from "tultype" and from
// the items, loading an item, the change check and what a save writes to
// one card or to several.
#include "registry/search/tultypefrm.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QTest>
#include <QApplication>
#include <algorithm>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/CheckLst.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

namespace {

// Builds the bytes of a type field, one text row per type. Tests compare these bytes directly, so
// the order and the case of the rows matter here, although the form ignores both when it looks for
// changes.
QByteArray LomakeTyypit(std::initializer_list<const char*> Rivit) {
  TCustomMulti m;
  for (const char* r : Rivit) m.AddText(QString::fromUtf8(r));
  return m.Data();
}

// Each right becomes a single byte, so an id has to fit in 0 to 255. The register's name comes
// first, then the rights held on it.
QByteArray TyyppiOikeudet(const QByteArray& Kanta, std::initializer_list<int> Idt) {
  QByteArray r;
  for (int id : Idt) r += static_cast<char>(id);
  return PackLen16(Kanta) + PackLen16(r);
}

// Runs the form against a fake server whose cards are stored in SetUp. A test first calls Avaa,
// then Lataa to load an item, then changes a choice through a Valitse helper, and finally reads
// the result from the Save button, the sent requests or the stored cards.
class TulTypeFormTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "opphenk", "opphenk.tul", "opphenk.hku", "kouluntiedot",
                                     "tultype"});
    TFakeSaveStore::Install(FServer);
    fakesearch::Install(FServer, *FStore);
    // The user is in group 3, which holds right 13 on the students.
    FStore->Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
    FStore->Put("groups", 3, {{1, "ryhma"}, {1000, TyyppiOikeudet("opphenk", {1, 13})}});
    FStore->Put("groups", 5, {{2, "Opettajat"}});
    FStore->Put("groups", 6, {{2, "Kanslia"}});
    // The rights are read for user 12, whose field 10 links to group 3, so both cards have to be
    // in the store before this point.
    FTalk->Oikeudet()->SetLoggedUser(12);
    FTalk->Oikeudet()->ReadOikeudet();
    // Cards 1 and 2 have field 7 set and turn up as printout types; card 3 has field 8 instead and
    // stays out of the form's list.
    FStore->Put("tultype", 1, {{2, "raportti"}, {7, "1"}});
    FStore->Put("tultype", 2, {{2, "todistus"}, {7, "1"}});
    FStore->Put("tultype", 3, {{2, "haku"}, {8, "1"}});
    const QByteArray koulu1("\x01");
    // Saved printouts of school 1: 2 name, 3 kind, 15 school, 20 all
    // schools, 21 group, 22 group kept out of the archive, 70 types.
    FStore->Put("opphenk.tul", 1, {{2, "Luokkalista"}, {3, "list"}, {15, koulu1}, {70, LomakeTyypit({"Raportti"})}});
    FStore->Put("opphenk.tul", 2,
                {{2, "Todistus"}, {3, "tuledit"}, {15, koulu1}, {20, "1"}, {70, LomakeTyypit({"todistus", "kuva"})}});
    FStore->Put("opphenk.tul", 3, {{2, "Nimilista"}, {3, "list"}, {15, koulu1}, {21, "\x05"}, {22, "1"}});
    // Cards 4 and 5 are there to be left out: one has a kind the search does not ask for, the
    // other belongs to school 2. A save must not touch them either.
    FStore->Put("opphenk.tul", 4, {{2, "Jakauma"}, {3, "jakauma"}, {15, koulu1}});
    FStore->Put("opphenk.tul", 5, {{2, "Toisen koulun"}, {3, "list"}, {15, QByteArray("\x02")}});
  }
  void TearDown() override {
    // The form goes first, while the session it works with still exists; the fixture's own
    // TearDown comes last.
    F.reset();
    Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  // Opens the form for printouts without showing it. The lists are filled during these calls, so a
  // card that a test adds has to be stored before this.
  void Avaa() {
    F = std::make_unique<TTulTypeForm>(nullptr);
    F->SetStyle(TTulEditType);
    F->SetKantaNimi(QStringLiteral("opphenk"));
    F->ShowTulRyhma();
    F->SetShowTyypit(true);
  }
  // The searches of the printout register, in order.
  QStringList Haut() const {
    QStringList out;
    for (const auto& r : FServer.RequestsFor("HAE ")) {
      const auto p = fakeserver::ParseParams(r.Payload);
      if (p.TextAt(0) == QLatin1String("opphenk.tul")) out << p.TextAt(1);
    }
    return out;
  }
  QStringList Lista() const {
    QStringList out;
    for (int i = 0; i < F->TulList->Count(); ++i) out << F->TulList->Items()->Strings(i);
    return out;
  }
  QStringList Tarkistetut() const {
    QStringList out;
    for (int i = 0; i < F->TulTypeList->Count(); ++i)
      if (F->TulTypeList->Checked(i)) out << F->TulTypeList->Items()->Strings(i);
    return out;
  }
  // Leaves the named item as the sole selection and calls the click handler directly, as a
  // selection made in code is not a click. A failed ASSERT ends this helper but not the test that
  // called it.
  void Lataa(const char* Nimi) {
    const int i = F->TulList->Items()->IndexOf(QString::fromUtf8(Nimi));
    ASSERT_GE(i, 0) << Nimi;
    for (int j = 0; j < F->TulList->Count(); ++j) F->TulList->SetSelected(j, j == i);
    F->TulList->SetItemIndex(i);
    F->TulListClick(nullptr);
  }
  // Takes the group's number, not its row; -1 picks the row for no group. MuutosTarkistus is
  // called by hand so that Save reflects the new choice.
  void ValitseRyhma(int32_t Ryhma) {
    F->TulRyhmaCbo->SetAbsIndex(Ryhma);
    ASSERT_GE(F->TulRyhmaCbo->ItemIndex(), 0) << Ryhma;
    F->MuutosTarkistus();
  }
  void ValitseTyyppi(const char* Tunniste, bool Paalla) {
    const int i = F->TulTypeList->FindStrTunniste(QString::fromUtf8(Tunniste));
    ASSERT_GE(i, 0) << Tunniste;
    F->TulTypeList->SetChecked(i, Paalla);
    F->MuutosTarkistus();
  }

  std::unique_ptr<TTulTypeForm> F;
  TInteractionScript Script;
};

TEST_F(TulTypeFormTest, TheListFollowsTheFiltersAndTheTypesComeFromBothPlaces) {
  Avaa();
  // No yes/no field 1 on the printout register: unarchived items only.
  EXPECT_FALSE(F->ArkistoValintaCbo->Visible());
  // Stops the test here if nothing was searched, since first() must not be called on an empty
  // list.
  ASSERT_FALSE(Haut().isEmpty());
  EXPECT_EQ(Haut().first(), QStringLiteral("K1=%B0% AND K2<>\"\" AND (K15^V1=1) AND ((K3=\"tuledit\") OR (K3=\"list\"))"));
  EXPECT_EQ(Lista(), (QStringList{"Luokkalista", "Nimilista", "Todistus"}));

  // "tultype"'s printout types, then those the items carry that it lacks.
  QStringList tyypit;
  // Sorted so that the check does not depend on the list's order. Item 1 carries "Raportti", which
  // adds no second row beside "raportti".
  for (int i = 0; i < F->TulTypeList->Count(); ++i) tyypit << F->TulTypeList->GetStrTunniste(i);
  tyypit.sort();
  EXPECT_EQ(tyypit, (QStringList{"kuva", "raportti", "todistus"}));
  // Two fixed rows, no filter at 0 and no type at 1, and then the three types.
  ASSERT_EQ(F->TulTypeHakuCbo->Count(), 5);
  EXPECT_EQ(F->TulTypeHakuCbo->Items()->Strings(1), QStringLiteral("(ei tyyppiä)"));

  // The last case returns to row 0: the line then ends with the kinds again, which shows that the
  // type condition was dropped and not left over from the case before.
  struct TCase {
    int Valinta;
    const char* Loppu;
    QStringList Rivit;
  } cases[] = {{1, " AND (K70=\"\")", {"Nimilista"}},
               {F->TulTypeHakuCbo->Items()->IndexOf(QStringLiteral("todistus")), " AND (K70=\"todistus\")", {"Todistus"}},
               {0, "((K3=\"tuledit\") OR (K3=\"list\"))", {"Luokkalista", "Nimilista", "Todistus"}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Loppu);
    F->TulTypeHakuCbo->SetItemIndex(c.Valinta);
    F->TulTypeHakuCboChange(nullptr);
    EXPECT_TRUE(Haut().last().endsWith(QString::fromUtf8(c.Loppu))) << Haut().last().toStdString();
    EXPECT_EQ(Lista(), c.Rivit);
  }
}

TEST_F(TulTypeFormTest, TypesInAnotherOrderOrCaseAreNoChange) {
  Avaa();
  Lataa("Todistus");
  EXPECT_EQ(F->Index(), 2);
  EXPECT_TRUE(F->TulTypeList->Enabled());
  // "kuva" is in no type card: listed checked under its identifier.
  EXPECT_EQ(Tarkistetut(), (QStringList{"kuva", "todistus"}));
  EXPECT_TRUE(F->NakyyKaikilleChk->Checked());
  EXPECT_FALSE(F->Save->Enabled());
  // Both types are taken off and put back in the opposite order to how they were removed. Save
  // closes again because the checked set equals the stored one.
  ValitseTyyppi("kuva", false);
  EXPECT_TRUE(F->Save->Enabled());
  ValitseTyyppi("todistus", false);
  ValitseTyyppi("todistus", true);
  ValitseTyyppi("kuva", true);
  EXPECT_FALSE(F->Save->Enabled());

  // Stored "Raportti", known as "raportti".
  Lataa("Luokkalista");
  EXPECT_EQ(Tarkistetut(), QStringList{"raportti"});
  EXPECT_FALSE(F->Save->Enabled());
  // The handler is called past the disabled button, to show that it sends nothing by itself when
  // there is no change and one item is selected.
  F->SaveClick(nullptr);
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
}

TEST_F(TulTypeFormTest, OnlyTheChangedGroupIsWrittenToEverySelectedCard) {
  Avaa();
  Lataa("Nimilista");
  for (int i = 0; i < F->TulList->Count(); ++i) F->TulList->SetSelected(i, true);
  // A copy of the cards as they were, which each card is compared with after the save.
  const auto ennen = FStore->Cards(QStringLiteral("opphenk.tul"));
  ValitseRyhma(6);
  ASSERT_TRUE(F->Save->Enabled());
  // One setting differs: no question.
  F->SaveClick(nullptr);
  for (const auto& [n, kentat] : FStore->Cards(QStringLiteral("opphenk.tul"))) {
    SCOPED_TRACE(n);
    // The capture n = n is needed because lambdas cannot capture structured bindings before C++20.
    // The found card is copied, so changing field 21 below leaves the snapshot as it was.
    auto odotus = std::find_if(ennen.begin(), ennen.end(), [n = n](const auto& c) { return c.first == n; })->second;
    // Cards 1 to 3 are the listed, selected ones and get group 6. Their types, school and flags
    // must stay, and cards 4 and 5 must equal the snapshot in full.
    if (n <= 3) odotus[21] = QByteArray("\x06");
    EXPECT_EQ(kentat, odotus);
  }
  EXPECT_FALSE(F->Save->Enabled());
}

// An item whose group and owner school are missing from the lists (archived
// there) loads as no change, and a save of its types keeps both.
TEST_F(TulTypeFormTest, AGroupOrSchoolMissingFromTheListsIsKept) {
  // Group 0x63 is 99, for which there is no card in "groups", so the group box finds no row for
  // it.
  FStore->Put("opphenk.tul", 7, {{2, "Arkistoidun ryhmän"}, {3, "list"}, {15, QByteArray("\x01")}, {21, "\x63"}});
  Avaa();
  Lataa("Arkistoidun ryhmän");
  EXPECT_EQ(F->TulRyhmaCbo->ItemIndex(), -1) << "group 99 is not listed";
  EXPECT_FALSE(F->Save->Enabled()) << "loading is no change";
  // A change of another setting opens Save. If the save also wrote the empty group box, the card
  // would lose group 99.
  ValitseTyyppi("todistus", true);
  ASSERT_TRUE(F->Save->Enabled());
  F->SaveClick(nullptr);
  EXPECT_EQ(FStore->Field(QStringLiteral("opphenk.tul"), 7, 21), QByteArray("\x63"));
  EXPECT_EQ(FStore->Field(QStringLiteral("opphenk.tul"), 7, 15), QByteArray("\x01"));
  EXPECT_EQ(FStore->Field(QStringLiteral("opphenk.tul"), 7, 70), LomakeTyypit({"todistus"}));
}

// With several items selected Ctrl+S copies the loaded item's settings even
// when nothing differs from it: the question of what to copy opens.
TEST_F(TulTypeFormTest, CtrlSWithSeveralSelectedAsksWhatToCopy) {
  Avaa();
  Lataa("Nimilista");
  // Extends the selection without the click handler, so "Nimilista" stays the loaded item whose
  // settings would be copied.
  F->TulList->SetSelected(F->TulList->Items()->IndexOf(QStringLiteral("Luokkalista")), true);
  ASSERT_EQ(F->TulList->SelCount(), 2);
  EXPECT_FALSE(F->Save->Enabled());
  // Set inside the dialog's handler, so the test can tell an answered No from a question that did
  // not open; both would leave the server without a save.
  bool kysyttiin = false;
  Script.ExpectModal(QStringLiteral("Tallennuksen varmistus"), [&](TCustomForm& Form) {
    kysyttiin = true;
    auto& f = dynamic_cast<TOptionRequForm&>(Form);
    f.No->Click();
    return f.ModalResult();
  });
  // A key press needs a window with focus, so this test shows the form, and the key goes to the
  // focused control or, without one, to the window.
  F->Show();
  QWidget* ikkuna = F->Widget();
  ikkuna->activateWindow();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ikkuna, Qt::Key_S, Qt::ControlModifier);
  Application->ProcessMessages();
  EXPECT_TRUE(kysyttiin);
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty()) << "answered No";
}

TEST_F(TulTypeFormTest, TwoChangesAreAskedAndARemovedGroupTakesItsArchiveFlag) {
  Avaa();
  Lataa("Nimilista");
  EXPECT_TRUE(F->EiRyhmaaTulArkChk->Checked());
  EXPECT_TRUE(F->EiRyhmaaTulArkChk->Enabled());
  F->TulList->SetSelected(F->TulList->Items()->IndexOf(QStringLiteral("Luokkalista")), true);
  // Together with the type below this makes two differences from the loaded item, which is why
  // this save asks while the one with a single change did not.
  ValitseRyhma(-1);
  ValitseTyyppi("todistus", true);
  Script.ExpectModal(QStringLiteral("Tallennuksen varmistus"), [](TCustomForm& Form) {
    auto& f = dynamic_cast<TOptionRequForm&>(Form);
    QStringList rivit;
    // The texts are collected before the box is ticked, so "=0" is the state the dialog opened
    // with: the two changed settings are checked, the two others offered unchecked.
    for (int i = 0; i < f.BoxCount(); ++i) {
      auto* c = dynamic_cast<TCheckBox*>(f.Box(i));
      rivit << c->Caption() + (c->Checked() ? QStringLiteral("=1") : QStringLiteral("=0"));
      if (c->Caption() == QStringLiteral("Käyttäjäryhmän tallennus tulostearkistoon")) c->SetChecked(true);
    }
    EXPECT_EQ(rivit, (QStringList{"Tulostetyypit=1", "Käyttäjäryhmä=1",
                                  "Käyttäjäryhmän tallennus tulostearkistoon=0",
                                  "Näkyminen kaikille kouluille=0"}));
    f.Yes->Click();
    return f.ModalResult();
  });
  F->SaveClick(nullptr);
  // Card 1 had "Raportti" and card 3 no types; both end up with "todistus" alone, as the loaded
  // item's types replace the old ones and are not merged with them.
  for (int32_t n : {1, 3}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(FStore->Field(QStringLiteral("opphenk.tul"), n, 21).isEmpty());
    EXPECT_TRUE(FStore->Field(QStringLiteral("opphenk.tul"), n, 22).isEmpty());
    EXPECT_EQ(FStore->Field(QStringLiteral("opphenk.tul"), n, 70), LomakeTyypit({"todistus"}));
  }
  // Card 2 was listed but not selected, so its types stay.
  EXPECT_EQ(FStore->Field(QStringLiteral("opphenk.tul"), 2, 70), LomakeTyypit({"todistus", "kuva"}));
}

}  // namespace

namespace {

TEST_F(TulTypeFormTest, TheWindowHasTwoColumnsWithTheTypes) {
  // The pixel sizes below, such as the height 228 and the margin 6, hold at 96 pixels per inch.
  ASSERT_EQ(ScreenPixels(), 96);
  Avaa();
  F->Show();
  // Lets the pending layout events run before positions are measured.
  Application->ProcessMessages();
  Lataa("Todistus");
  EXPECT_EQ(F->Caption(), QStringLiteral("Muokkaa tulosteiden ominaisuuksia"));
  EXPECT_EQ(F->TulTyypitGrp->Caption(), QStringLiteral("Tulostetyypit"));
  EXPECT_GE(F->Width(), 500);
  // The filters and the list on the left, the groups and buttons on the right.
  EXPECT_LT(F->TulList->Left() + F->TulList->Width(), F->TulTyypitGrp->Left());
  EXPECT_EQ(F->TulTyypitGrp->Height(), 228);
  EXPECT_LE(F->TulTyypitGrp->Top() + F->TulTyypitGrp->Height(), F->TulRyhmaGrp->Top());
  EXPECT_LE(F->TulRyhmaGrp->Top() + F->TulRyhmaGrp->Height(), F->OmistajaMuutosGrp->Top());
  EXPECT_LE(F->OmistajaMuutosGrp->Top() + F->OmistajaMuutosGrp->Height(), F->Save->Top());
  EXPECT_EQ(F->CloseBtn->Left() + F->CloseBtn->Width(), F->ClientWidth() - 6);
  const QImage kuva = F->Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  // The picture is saved for viewing; the test itself checks no more than that the grab gave an
  // image.
  kuva.save(testsupport::RenderPath(QStringLiteral("TulTypeForm.png")));
  F->Hide();
}

}  // namespace
