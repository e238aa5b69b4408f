/*
 * Exercises the saved-search panel of the search builder against a fake server and card store:
 * listing, loading, joining, renaming, deleting, copying through files, rights and layout. SetUp
 * stores the cards, a test may then give the user rights with AnnaOikeudet, and Avaa builds the
 * dialog over them, so rights have to be in place before it. Some tests call the dialog's handlers
 * directly, while others send mouse input inside ShowModal. Results are checked in the dialog, in
 * the stored cards and in the commands the server received. Every nested dialog is answered by a
 * handler queued in Script beforehand, and TearDown fails the test if one is left over.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QWidget>
#include <QTemporaryDir>

#include "controls/HakuriviTestiKannat.h"
#include "controls/Tilakone.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/skctrlsLink.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/search/TulProp.h"
#include "registry/search/hakuform.h"
#include "registry/search/tultypefrm.h"
#include "record/multi.h"
#include "platform/Menus.h"
#include "session/SessionTestFixture.h"
#include "session/clioikeudet.h"
#include "support/FakeDemoHaut.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistryCommands.h"

namespace {

// The builder's saved-items panel over the demo's saved searches of the
// students register.
class HakuValmiitTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    TFakeRegisterMaker::Install(FServer);
    std::vector<TFakeRegister> rekisterit;
    InstallFakeDemoHaut(*FStore, rekisterit);
    // Two of them over the fields these registers define.
    FStore->Put("OppHenk.hku", 1, {{2, "Espoolaiset"}, {3, "K2=\"Espoo\""}, {10, "1"}, {15, "\x01"}, {50, "1"}});
    FStore->Put("OppHenk.hku", 2, {{2, "Kuvauslupa annettu"}, {3, "K31>=2"}, {15, "\x01"}, {50, "1"}});
    Kannat = std::make_unique<hakurivitesti::THakuriviTestiKannat>();
    Kannat->Lisaa("OppHenk.hku", {{1, 6, "Arkistoitu"}, {2, 0, "Nimi"}, {3, 0, "Hakurivi"}}, {});
    // The cards come through the session as the session's own registers do.
    Kannat->Kannat.SetOnRequest(FKannat.OnRequest());
    FTalk->Oikeudet()->SetAsetusIdHaut(1);
  }
  void TearDown() override {
    // The dialog goes first because it works on registers that Kannat holds.
    R.reset();
    Kannat.reset();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  void Avaa() {
    // The list is filled without showing the dialog, so tests can read it straight away. A second
    // call in the same test replaces the dialog and everything loaded in it.
    R = std::make_unique<THakuRuutu>(nullptr);
    R->SetKanta(Kannat->Opp);
    R->SetRuutuTyyppi(rtHaku);
  }
  void Valitse(const char* Nimi) {
    // This only moves the list's choice. Loading the item takes a following ValmiitClick or
    // YhdistaHaku. A name that is not found ends this helper, not the test that called it.
    const int i = R->Valmiit->Items()->IndexOf(QString::fromUtf8(Nimi));
    ASSERT_GE(i, 0) << Nimi;
    R->Valmiit->SetItemIndex(i);
  }
  QStringList Lista() const {
    QStringList t;
    for (int i = 0; i < R->Valmiit->Count(); ++i) t << R->Valmiit->Items()->Strings(i);
    return t;
  }

  std::unique_ptr<hakurivitesti::THakuriviTestiKannat> Kannat;
  std::unique_ptr<THakuRuutu> R;
  TInteractionScript Script;
};

TEST_F(HakuValmiitTest, TheListShowsTheSavedSearchesWithTheirMarks) {
  Avaa();
  // The names must carry the exact marks, since Valitse looks entries up by the whole text. Card 2
  // has no field 10 and so shows its bare name.
  EXPECT_EQ(Lista(), (QStringList{"* Vantaalaiset (Demolukio) (oletus-multi)", "Espoolaiset (oletus)",
                                  "Kuvauslupa annettu", "Ryhmänohjaaja Laine", "Syntyneet 2010 tai myöhemmin",
                                  "Syntyneet annetusta päivästä"}));
  // A public item of another school is listed once.
  EXPECT_EQ(Lista().filter(QStringLiteral("Vantaalaiset")).size(), 1);
}

TEST_F(HakuValmiitTest, CtrlAndShiftJoinTheChosenSearchAndAPlainClickLoadsIt) {
  Avaa();
  struct Case {
    TShiftState shift;
    // Both sides get their own brackets, so an operator inside either line cannot bind across the
    // join.
    const char* odotus;
  } cases[] = {{TShiftState{ssCtrl}, "(K2=\"A\") AND (K31>=2)"}, {TShiftState{ssShift}, "(K2=\"A\") OR (K31>=2)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.odotus);
    // Set anew on each round, or the Shift case would join to the result of the Ctrl case.
    R->SetHakuRivi(QStringLiteral("K2=\"A\""));
    Valitse("Kuvauslupa annettu");
    R->YhdistaHaku(c.shift);
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QString::fromUtf8(c.odotus));
    // A joined line matches no stored card, and -1 says so.
    EXPECT_EQ(R->Haku()->HakuNumero, -1);
  }
  // Ctrl on an empty line loads the item.
  R->SetHakuRivi(QString());
  // There is nothing to join to, so the item becomes the loaded one with its own name and card
  // number 1, not -1.
  Valitse("Espoolaiset (oletus)");
  R->YhdistaHaku(TShiftState{ssCtrl});
  EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("K2=\"Espoo\""));
  EXPECT_EQ(R->HakuNimi(), QStringLiteral("Espoolaiset"));
  EXPECT_EQ(R->Haku()->HakuNumero, 1);
}

TEST_F(HakuValmiitTest, ABlankNameSavesNothingAndDeletingRemovesTheEntryAndTheCard) {
  Avaa();
  R->SetHakuRivi(QStringLiteral("K2=\"A\""));
  // The handler has to be queued before the click, because the click itself opens the dialog and
  // waits for its result.
  Script.ExpectModal(QStringLiteral("Anna hakuriville nimi"), [](TCustomForm& F) {
    auto& k = dynamic_cast<TKysyNimi&>(F);
    k.SetLineText(QStringLiteral("   "));
    k.Ok->Click();
    return k.ModalResult();
  });
  R->ValmHakuLisaaClick(nullptr);
  // OK was pressed, yet a name of three spaces sends no save command and leaves the six entries as
  // they were.
  EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  EXPECT_EQ(R->Valmiit->Count(), 6);

  Valitse("Kuvauslupa annettu");
  R->ValmiitClick(nullptr);
  // This user has no saving right on the register: the buttons stay off.
  EXPECT_FALSE(R->ValmHakuPoista->Enabled());
  EXPECT_FALSE(R->ValmHakuLisaa->Enabled());
  // The handler is called directly because the button is off for this user.
  R->ValmHakuPoistaClick(nullptr);
  // One delete command goes out, and both the card and its list entry are gone afterwards.
  EXPECT_EQ(FServer.RequestsFor("DELK").size(), 1u);
  EXPECT_TRUE(FStore->CardBytes(QStringLiteral("OppHenk.hku"), 2).isEmpty());
  EXPECT_FALSE(Lista().contains(QStringLiteral("Kuvauslupa annettu")));
}

}  // namespace

namespace {

QByteArray ValmiitOikeudet(const QByteArray& Kanta, std::initializer_list<int> Idt) {
  QByteArray r;
  // Each right is one byte, so {1, 16, 130} packs to three bytes after the register's name. An id
  // above 255 would not fit.
  for (int id : Idt) r += static_cast<char>(id);
  return PackLen16(Kanta) + PackLen16(r);
}

// A user in group 3 with the rights given on a register.
void AnnaOikeudet(TFakeCardStore& Store, TVuDerovuTalk& Talk, const QByteArray& Kanta, std::initializer_list<int> Idt) {
  savetest::UseRegisters(*Talk.Tietokanta(), {"OppHenk", "Kuvat", "koulut", "Passwd", "groups"});
  // The rights are found through a chain: user 12 belongs to group 3, and field 1000 of that
  // group's card holds the packed rights. The cards must be stored and the user set before
  // ReadOikeudet reads them.
  Store.Put("Passwd", 12, {{7, "Maija"}, {10, TLinkMulti::ToMulti({3})}});
  Store.Put("groups", 3, {{1000, ValmiitOikeudet(Kanta, Idt)}});
  Talk.Oikeudet()->SetLoggedUser(12);
  Talk.Oikeudet()->ReadOikeudet();
  Talk.Oikeudet()->SetAsetusIdHaut(1);
}

// The target-school picker goes with the right to search other schools
// (130) each time the saved-search buttons are enabled by rights, not only
// when it is made.
TEST_F(HakuValmiitTest, TheTargetSchoolPickerFollowsTheRightToSearchOtherSchools) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  Avaa();
  // The picker is expected to exist after this call, and the pointer is checked before it is used.
  R->ShowValintaKentat(false);
  ASSERT_NE(R->KouluCombo(), nullptr);
  EXPECT_FALSE(R->KouluCombo()->Enabled());
  // The change takes three steps in this order: the card is rewritten, the session rereads its
  // rights, and the dialog applies them to its controls.
  FStore->Put("groups", 3, {{1000, ValmiitOikeudet("opphenk", {1, 16, 130})}});
  FTalk->Oikeudet()->ReadOikeudet();
  R->EnabloiOikeudet(nullptr);
  EXPECT_TRUE(R->KouluCombo()->Enabled());
  // Taking the right away again shows that an enabled picker is also turned off, not just turned
  // on once.
  FStore->Put("groups", 3, {{1000, ValmiitOikeudet("opphenk", {1, 16})}});
  FTalk->Oikeudet()->ReadOikeudet();
  R->EnabloiOikeudet(nullptr);
  EXPECT_FALSE(R->KouluCombo()->Enabled());
}

QStringList TiedostonRivit(const QString& Polku) {
  QFile f(Polku);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  // Text that ends in a line break gives a last empty string, which is why the expected list below
  // ends in "".
  return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
}

TEST_F(HakuValmiitTest, ACopiedSearchComesBackUnderAFreeNameOnlyInItsOwnRegister) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  QTemporaryDir kansio;
  const QString polku = kansio.filePath(QStringLiteral("haku.hku"));
  Avaa();
  // Nothing chosen: refused.
  Script.ExpectMessage(QStringLiteral("Valitse haku!"), IDOK);
  R->ToFileMnuClick(nullptr);

  // The choice alone is not enough for copying here: the item is loaded first, and the menu item
  // is then checked to be on.
  Valitse("Espoolaiset (oletus)");
  R->ValmiitClick(nullptr);
  EXPECT_TRUE(R->ToFileMnu->Enabled());
  Script.ExpectSaveFile(QStringLiteral("Kopioi haku tiedostoon"), polku);
  R->ToFileMnuClick(nullptr);
  // The file holds a heading, the register, the name without its "(oletus)" mark, and the search
  // line, one to a line.
  EXPECT_EQ(TiedostonRivit(polku),
            (QStringList{"VADEZAD6_HAKU", "DATABASE OppHenk.hku", "Espoolaiset", "SEARCH K2=\"Espoo\"", ""}));

  // Into the students' dialog again: a new item under " (2)", chosen and loaded.
  Script.ExpectOpenFile(QStringLiteral("Kopioi haku tiedostosta"), {polku});
  R->FromFileMnuClick(nullptr);
  // The name "Espoolaiset" is already taken, so the copy is saved once as a new item and the
  // original stays.
  ASSERT_EQ(FServer.RequestsFor("SAVK").size(), 1u);
  EXPECT_TRUE(Lista().contains(QStringLiteral("Espoolaiset (2)")));
  EXPECT_EQ(R->Valmiit->Items()->Strings(R->Valmiit->ItemIndex()), QStringLiteral("Espoolaiset (2)"));
  EXPECT_EQ(R->HakuNimi(), QStringLiteral("Espoolaiset (2)"));
  EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("K2=\"Espoo\""));

  // Into the courses' dialog: refused, nothing saved.
  Kannat->Lisaa("Kurssit.hku", {{1, 6, "Arkistoitu"}, {2, 0, "Nimi"}}, {});
  THakuRuutu kurssit(nullptr);
  kurssit.SetKanta(Kannat->Kurssit);
  kurssit.SetRuutuTyyppi(rtHaku);
  Script.ExpectOpenFile(QStringLiteral("Kopioi haku tiedostosta"), {polku});
  Script.ExpectMessage(QStringLiteral("jossa se on luotu"), IDOK);
  kurssit.FromFileMnuClick(nullptr);
  // The count still includes the one save made above, so 1 means that this dialog sent none.
  EXPECT_EQ(FServer.RequestsFor("SAVK").size(), 1u);
}

// A file refused while an item is loaded and its line is being edited:
// no entry is added, nothing is reloaded, the line and the item stay.
TEST_F(HakuValmiitTest, ARefusedFileLeavesTheLoadedItemAndTheEditedLineAlone) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  QTemporaryDir kansio;
  // Each file breaks one thing: the heading, the register's name, the register line itself, or the
  // missing search line. The messages are given in part only, and the file without a register line
  // is refused with no message at all.
  const struct {
    const char* Nimi;
    const char* Sisalto;
    const char* Viesti;  // the message shown, or none
  } tapaukset[] = {
      {"a sort order", "VADEZAD6_AAKKOSTUS\r\nDATABASE OppHenk.hku\r\nNimi\r\nSEARCH K2\r\n", "ei ole Selkarin haku"},
      {"another register", "VADEZAD6_HAKU\r\nDATABASE Kurssit.hku\r\nNimi\r\nSEARCH K2=\"B\"\r\n", "jossa se on luotu"},
      {"no register line", "VADEZAD6_HAKU\r\nNimi\r\nSEARCH K2=\"B\"\r\n", nullptr},
      {"cut short", "VADEZAD6_HAKU\r\nDATABASE OppHenk.hku\r\nNimi\r\n", "ei ole Selkarin haku"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const QString polku = kansio.filePath(QString::fromUtf8(t.Nimi) + QStringLiteral(".hku"));
    {
      // The inner block closes the file, so its contents are written out before the dialog reads
      // it.
      QFile f(polku);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(t.Sisalto);
    }
    // Each case gets a new dialog, so nothing loaded in one reaches the next.
    Avaa();
    Valitse("Espoolaiset (oletus)");
    R->ValmiitClick(nullptr);
    const QStringList ennen = Lista();
    // The line is edited after loading, so a reload of the item would put back K2="Espoo" and be
    // noticed below.
    R->SetHakuRivi(QStringLiteral("K2=\"Espoo\" AND K31>=2"));
    Script.ExpectOpenFile(QStringLiteral("Kopioi haku tiedostosta"), {polku});
    if (t.Viesti) Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDOK);
    R->FromFileMnuClick(nullptr);
    // Checked on every round as well as in TearDown, so that an unused answer is reported under
    // the case that left it.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Lista(), ennen);
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("K2=\"Espoo\" AND K31>=2"));
    EXPECT_EQ(R->Haku()->HakuNumero, 1);
    EXPECT_EQ(R->Haku()->Nimi, QStringLiteral("Espoolaiset"));
    EXPECT_TRUE(FServer.RequestsFor("SAVK").empty());
  }
}

TEST_F(HakuValmiitTest, AReadOnlyItemLoadsAndCopiesButDoesNotChange) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  Avaa();
  Valitse("* Vantaalaiset (Demolukio) (oletus-multi)");
  R->ValmiitClick(nullptr);
  EXPECT_TRUE(R->Haku()->ReadOnly);
  // Being read only does not keep the item's line from loading. It limits what may be done to the
  // stored card.
  EXPECT_EQ(R->Haku()->HakuRivi(), QStringLiteral("K60^K2=\"Vantaa\""));
  EXPECT_TRUE(R->ToFileMnu->Enabled());
  // Adding makes a new card and leaves the read-only one alone, so it stays possible while
  // changing, properties and deleting are off.
  EXPECT_TRUE(R->ValmHakuLisaa->Enabled());
  for (TButton* b : {R->ValmHakuMuuta, R->ValmHakuAsetukset, R->ValmHakuPoista}) EXPECT_FALSE(b->Enabled());
  for (TMenuItem* m : {R->TallennaMnu, R->OminaisuudetMnu, R->PoistaMnu}) EXPECT_FALSE(m->Enabled());
  EXPECT_TRUE(R->TyyppiMnu->Enabled());

  // An own item: everything may change.
  Valitse("Kuvauslupa annettu");
  R->ValmiitClick(nullptr);
  for (TButton* b : {R->ValmHakuMuuta, R->ValmHakuAsetukset, R->ValmHakuPoista}) EXPECT_TRUE(b->Enabled());
  for (TMenuItem* m : {R->TallennaMnu, R->OminaisuudetMnu, R->PoistaMnu, R->TallennaAsMnu}) EXPECT_TRUE(m->Enabled());
}

TEST_F(HakuValmiitTest, RenamingTheDefaultKeepsItsMarkAndPropertiesMoveIt) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  Avaa();
  Valitse("Espoolaiset (oletus)");
  R->ValmiitClick(nullptr);
  Script.ExpectModal(QStringLiteral("Anna hakuriville nimi"), [](TCustomForm& F) {
    auto& k = dynamic_cast<TKysyNimi&>(F);
    // Only the bare name is typed. The list adds the mark from field 10, so the entry reads "Espoo
    // (oletus)" while the stored name is just "Espoo".
    k.SetLineText(QStringLiteral("Espoo"));
    k.Ok->Click();
    return k.ModalResult();
  });
  R->ValmHakuMuutaClick(nullptr);
  EXPECT_TRUE(Lista().contains(QStringLiteral("Espoo (oletus)")));
  EXPECT_TRUE(Lista().contains(QStringLiteral("Kuvauslupa annettu")));
  EXPECT_EQ(FStore->Field(QStringLiteral("OppHenk.hku"), 1, 2), QByteArray("Espoo"));

  // The properties of another item make it the default with a type.
  FStore->Put("tultype", 1, {{2, "luvat"}, {8, "1"}});
  Valitse("Kuvauslupa annettu");
  R->ValmiitClick(nullptr);
  Script.ExpectModal(QStringLiteral("TulostePropForm"), [](TCustomForm& F) {
    auto& p = dynamic_cast<TTulostePropForm&>(F);
    EXPECT_EQ(p.Caption(), QStringLiteral("Haun ominaisuudet"));
    EXPECT_TRUE(p.HoplossaChk->Visible()) << "students' searches may show in the web service";
    EXPECT_TRUE(p.ArkistoCbo->Enabled());
    // The item is not the default when the dialog opens, so one toggle makes it so.
    p.OletusChk->Toggle();
    p.TulKaikkiKoulut->SetChecked(true);
    p.Ok->Click();
    return static_cast<int>(mrOk);
  });
  R->ValmHakuAsetuksetClick(nullptr);
  // A register has one default: giving it to card 2 also empties field 10 on card 1, and
  // OletusAakkostus() now returns the line of card 2.
  EXPECT_EQ(Lista().filter(QStringLiteral("(oletus)")), QStringList{"Kuvauslupa annettu (oletus)"});
  EXPECT_EQ(R->OletusAakkostus(), QStringLiteral("K31>=2"));
  EXPECT_EQ(FStore->Field(QStringLiteral("OppHenk.hku"), 2, 10), QByteArray("1"));
  // Field 20 is where the ticked TulKaikkiKoulut is stored.
  EXPECT_EQ(FStore->Field(QStringLiteral("OppHenk.hku"), 2, 20), QByteArray("1"));
  EXPECT_TRUE(FStore->Field(QStringLiteral("OppHenk.hku"), 1, 10).isEmpty());
}

TEST_F(HakuValmiitTest, ThePublicListShowsEachSharedItemOnce) {
  // All rights, bound to no school: the school box shows.
  AnnaOikeudet(*FStore, *FTalk, "muutoikeudet", {1});
  // The rest depends on a user with all rights, so the test stops here if the rights card did not
  // give them.
  ASSERT_TRUE(FTalk->Oikeudet()->KaikkiSallittu());
  for (int32_t n : {1, 2, 3}) FStore->Put("Kouluntiedot", n, {{2, QByteArray("Koulu ") + QByteArray::number(n)}});
  Avaa();
  ASSERT_TRUE(R->HautKoulustaGroupBox->Visible());
  EXPECT_EQ(R->HautKoulustaGroupBox->Caption(), QStringLiteral("Haut koulusta"));
  // Three schools and the entry for public searches in front of them make four.
  ASSERT_EQ(R->HautKoulusta->Count(), 4);
  EXPECT_EQ(R->HautKoulusta->Items()->Strings(0), QStringLiteral("Julkiset haut"));
  // The box opens on the school in AsetusIdHaut, which AnnaOikeudet set to 1.
  EXPECT_EQ(R->HautKoulusta->AbsIndex(), 1);
  EXPECT_TRUE(Lista().contains(QStringLiteral("Espoolaiset (oletus)")));

  // The handler is called by hand after each change of the box. SetItemIndex counts positions, so
  // 0 is the public list, while SetAbsIndex below takes a school's number.
  R->HautKoulusta->SetItemIndex(0);
  R->HautKoulustaChange(nullptr);
  EXPECT_EQ(Lista(), QStringList{"* Vantaalaiset (Demolukio) (oletus-multi)"});
  // The session's own settings are put back.
  EXPECT_EQ(FTalk->Oikeudet()->AsetusIdHaut(), 1);
  EXPECT_FALSE(FTalk->VainKoulunOmatHautJaTul());

  R->HautKoulusta->SetAbsIndex(2);
  R->HautKoulustaChange(nullptr);
  // Seen from school 2 the shared item is its own: it has no star and shows "(oletus)" in place of
  // "(oletus-multi)", and the searches of school 1 are absent.
  EXPECT_TRUE(Lista().contains(QStringLiteral("Vantaalaiset (Demolukio) (oletus)")));
  EXPECT_FALSE(Lista().contains(QStringLiteral("Espoolaiset (oletus)")));
}

// A failed read of a school's list leaves the session's flag and school as
// they were, so later saves go under the user's own school.
TEST_F(HakuValmiitTest, AFailedReadPutsTheSessionsSchoolBack) {
  AnnaOikeudet(*FStore, *FTalk, "muutoikeudet", {1});
  for (int32_t n : {1, 2, 3}) FStore->Put("Kouluntiedot", n, {{2, QByteArray("Koulu ") + QByteArray::number(n)}});
  Avaa();
  ASSERT_EQ(R->HautKoulusta->Count(), 4);
  // Position 2 in the box is a school and 0 the public list. Both are tried because each must put
  // the session back.
  for (const int valinta : {2, 0}) {
    SCOPED_TRACE(valinta == 0 ? "the public list" : "another school");
    // Both settings start from known values on each round, so a failure in the first cannot colour
    // the second.
    FTalk->Oikeudet()->SetAsetusIdHaut(1);
    FTalk->SetVainKoulunOmatHautJaTul(false);
    // An empty reply to the read command makes the read throw.
    FServer.SetReply("HAE ", QByteArray());
    R->HautKoulusta->SetItemIndex(valinta);
    // The error must still reach the caller, so putting the settings back has to happen while the
    // exception passes through.
    EXPECT_THROW(R->HautKoulustaChange(nullptr), Exception);
    EXPECT_EQ(FTalk->Oikeudet()->AsetusIdHaut(), 1);
    EXPECT_FALSE(FTalk->VainKoulunOmatHautJaTul());
  }
}

}  // namespace

namespace {

TEST_F(HakuValmiitTest, ThePanelSitsInsideTheBuilder) {
  // The gaps of 5 and 4 pixels below hold at 96 dots per inch, so the test stops at any other
  // density.
  ASSERT_EQ(ScreenPixels(), 96);
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  Avaa();
  R->Show();
  // The geometry is read only after pending messages are handled, here and again after the item is
  // loaded.
  Application->ProcessMessages();
  Valitse("Kuvauslupa annettu");
  R->ValmiitClick(nullptr);
  Application->ProcessMessages();
  // The list and its buttons side by side inside the frame, Poista at the
  // list's bottom.
  const int oikea = R->Valmiit->Left() + R->Valmiit->Width();
  // With the list at 8 and 200 wide, its right edge is 208 and the buttons start at 213.
  EXPECT_EQ(R->ValmHakuLisaa->Left(), oikea + 5);
  EXPECT_EQ(R->ValmHakuMuuta->Top(), R->ValmHakuLisaa->Top() + R->ValmHakuLisaa->Height() + 4);
  EXPECT_EQ(R->ValmHakuAsetukset->Top(), R->ValmHakuMuuta->Top() + R->ValmHakuMuuta->Height() + 4);
  // Bottom edges are compared because the button is lower down than the list's top: a list at 20
  // and 150 high ends at 170, so a button 25 high has its top at 145.
  EXPECT_EQ(R->ValmHakuPoista->Top() + R->ValmHakuPoista->Height(), R->Valmiit->Top() + R->Valmiit->Height());
  EXPECT_LE(R->ValmHakuLisaa->Left() + R->ValmHakuLisaa->Width(), R->ValmHakuFrame->Width());
  EXPECT_TRUE(R->ValmHakuAsetukset->Enabled());
  const QImage kuva = R->Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("HakuValmiit.png")));
  R->Hide();
}

}  // namespace

namespace {

TEST_F(HakuValmiitTest, TheTypeDialogWritesTheCardAndTheLoadedItemReadsItBack) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 13, 16});
  FStore->Put("groups", 5, {{2, "Opettajat"}});
  Avaa();
  Valitse("Kuvauslupa annettu");
  R->ValmiitClick(nullptr);
  // The group starts at 0, so the 5 read at the end can only come from the type dialog.
  EXPECT_EQ(R->Haku()->Ryhma, 0);
  Script.ExpectModal(QStringLiteral("TulTypeForm"), [](TCustomForm& F) {
    auto& t = dynamic_cast<TTulTypeForm&>(F);
    EXPECT_EQ(t.Caption(), QStringLiteral("Muokkaa hakutyyppejä"));
    EXPECT_EQ(t.KantaNimi(), QStringLiteral("OppHenk.hku"));
    EXPECT_TRUE(t.TulRyhmaGrp->Visible());
    const int i = t.TulList->Items()->IndexOf(QStringLiteral("Kuvauslupa annettu"));
    EXPECT_GE(i, 0);
    // The entry is both selected and made current before the click handler is called by hand, so
    // the form works on this item when the group is set.
    t.TulList->SetSelected(i, true);
    t.TulList->SetItemIndex(i);
    t.TulListClick(nullptr);
    // This is the number of the group's card, not a position in the box.
    t.TulRyhmaCbo->SetAbsIndex(5);
    t.MuutosTarkistus();
    t.SaveClick(nullptr);
    // SaveClick has already written the card, so the result is a cancel on purpose: the builder
    // must read the loaded item again even then.
    return static_cast<int>(mrCancel);
  });
  R->TyyppiMnuClick(nullptr);
  // The group is stored as a single byte of value 5, not as the digit "5".
  EXPECT_EQ(FStore->Field(QStringLiteral("OppHenk.hku"), 2, 21), QByteArray("\x05"));
  EXPECT_EQ(R->Haku()->Ryhma, 5);
}

TEST_F(HakuValmiitTest, ADoubleClickAcceptsAndKeepsTheNameOfTheLoadedSearch) {
  Avaa();
  Valitse("Kuvauslupa annettu");
  // An empty shift state stands for a plain click, which loads the item.
  R->YhdistaHaku(TShiftState{});
  // Called through the list's event, so the connection to the handler is tested too. The second
  // half calls the method itself.
  R->Valmiit->OnDblClick(R->Valmiit);
  EXPECT_TRUE(R->ClickedOk());
  EXPECT_EQ(R->HakuNimi(), QStringLiteral("Kuvauslupa annettu"));
  EXPECT_EQ(R->Haku()->HakuRivi(), QStringLiteral("K31>=2"));
  // An edited line is named by its readable text.
  Avaa();
  Valitse("Kuvauslupa annettu");
  R->YhdistaHaku(TShiftState{});
  // The line now differs from the loaded item's, so keeping the saved name would describe another
  // search.
  R->SetHakuRivi(QStringLiteral("K31>=3"));
  R->ValmiitDblClick(R->Valmiit);
  EXPECT_TRUE(R->ClickedOk());
  EXPECT_EQ(R->HakuNimi(), R->HakuRiviAsText());
  EXPECT_NE(R->HakuNimi(), QStringLiteral("Kuvauslupa annettu"));
}

// The saved items by the mouse, in the dialog as shown: a click on a
// name loads it and enables the buttons that act on it; a Ctrl-click on
// another joins it; a double click accepts the dialog.
TEST_F(HakuValmiitTest, ClicksOnTheListLoadJoinAndAccept) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  Avaa();
  // The body runs inside the ShowModal call at the end, when the dialog is on the screen and can
  // take mouse input. It has to be queued before that call.
  Script.ExpectModal(QString(), [this](TCustomForm& F) {
    TNumListBox* l = R->Valmiit;
    QWidget* alue = realinput::ListArea(l);
    const int kuvauslupa = l->Items()->IndexOf(QStringLiteral("Kuvauslupa annettu"));
    const int espoo = l->Items()->IndexOf(QStringLiteral("Espoolaiset (oletus)"));
    EXPECT_TRUE(kuvauslupa >= 0 && espoo >= 0);
    // A handler that returns a value cannot use the ASSERT macros, so a missing entry closes the
    // dialog with a cancel.
    if (kuvauslupa < 0 || espoo < 0) return static_cast<int>(mrCancel);
    EXPECT_FALSE(R->ValmHakuMuuta->Enabled());
    realinput::Click(alue, realinput::TextOf(l, kuvauslupa));
    EXPECT_EQ(l->ItemIndex(), kuvauslupa);
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("K31>=2"));
    for (TButton* b : {R->ValmHakuMuuta, R->ValmHakuAsetukset, R->ValmHakuPoista})
      EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
    // The loaded line comes first and the clicked item second, each in brackets.
    realinput::Click(alue, realinput::TextOf(l, espoo), Qt::ControlModifier);
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("(K31>=2) AND (K2=\"Espoo\")"));
    // The joined line is no saved item: what acts on one is off, and a
    // click on it opens nothing.
    for (TButton* b : {R->ValmHakuMuuta, R->ValmHakuAsetukset, R->ValmHakuPoista})
      EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    for (TMenuItem* m : {R->TallennaMnu, R->OminaisuudetMnu, R->PoistaMnu, R->ToFileMnu})
      EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
    EXPECT_TRUE(R->ValmHakuLisaa->Enabled());
    realinput::Click(R->ValmHakuAsetukset->Widget(), R->ValmHakuAsetukset->Widget()->rect().center());
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("(K31>=2) AND (K2=\"Espoo\")"));
    // The double click carries no Ctrl, so the item's own line replaces the joined one before the
    // dialog is accepted.
    realinput::DoubleClick(alue, realinput::TextOf(l, kuvauslupa));
    EXPECT_TRUE(R->ClickedOk());
    EXPECT_EQ(R->Haku()->HakuRivi(), QStringLiteral("K31>=2"));
    // If the double click did not accept the dialog, the cancel closes it, so that ShowModal
    // returns and the checks can report.
    return F.ModalResult() != mrNone ? F.ModalResult() : static_cast<int>(mrCancel);
  });
  R->ShowModal();
}

}  // namespace

namespace {

// A Ctrl-click on another item while the edited line fails its check joins
// nothing and loads nothing: the list's choice stays on the loaded item, and
// Poista deletes that item and its own entry.
TEST_F(HakuValmiitTest, ARefusedJoinLeavesTheChoiceOnTheLoadedItem) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  Avaa();
  Script.ExpectModal(QString(), [this](TCustomForm&) {
    TNumListBox* l = R->Valmiit;
    QWidget* alue = realinput::ListArea(l);
    const int kuvauslupa = l->Items()->IndexOf(QStringLiteral("Kuvauslupa annettu"));
    const int espoo = l->Items()->IndexOf(QStringLiteral("Espoolaiset (oletus)"));
    EXPECT_TRUE(kuvauslupa >= 0 && espoo >= 0);
    if (kuvauslupa < 0 || espoo < 0) return static_cast<int>(mrCancel);
    realinput::Click(alue, realinput::TextOf(l, kuvauslupa));
    EXPECT_EQ(R->Haku()->HakuNumero, 2);
    // The line edited since into one the check refuses.
    R->SetHakuRivi(QStringLiteral("(K31>=2"));
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("(K31>=2"));
    realinput::Click(alue, realinput::TextOf(l, espoo), Qt::ControlModifier);
    EXPECT_EQ(R->Tilakone()->Hakurivi(), QStringLiteral("(K31>=2"));
    // The click landed on the other entry, so the choice has to be back on the loaded item. Poista
    // would otherwise show one name chosen while another item is loaded.
    EXPECT_EQ(l->ItemIndex(), kuvauslupa);
    EXPECT_TRUE(R->ValmHakuPoista->Enabled());
    realinput::Click(R->ValmHakuPoista->Widget(), R->ValmHakuPoista->Widget()->rect().center());
    return static_cast<int>(mrCancel);
  });
  R->ShowModal();
  // The delete went to card 2, the loaded item. Card 1, the one clicked last in the list, is still
  // stored.
  ASSERT_EQ(FServer.RequestsFor("DELK").size(), 1u);
  EXPECT_TRUE(FStore->CardBytes(QStringLiteral("OppHenk.hku"), 2).isEmpty());
  EXPECT_FALSE(FStore->CardBytes(QStringLiteral("OppHenk.hku"), 1).isEmpty());
  EXPECT_FALSE(Lista().contains(QStringLiteral("Kuvauslupa annettu")));
  EXPECT_TRUE(Lista().contains(QStringLiteral("Espoolaiset (oletus)")));
}

// In the register window's search, where the order boxes show, a saved
// reverse search accepted as it is keeps its name and is chosen again when
// the dialog next opens.
TEST_F(HakuValmiitTest, ASavedReverseSearchKeepsItsNameAndIsChosenAgain) {
  FStore->Put("OppHenk.hku", 3, {{2, "Kuvausluvat lopusta"}, {3, "-K31>=2"}, {15, "\x01"}, {50, "1"}});
  // Avaa is not used because the order boxes must be made visible between setting the register and
  // setting the dialog's type.
  R = std::make_unique<THakuRuutu>(nullptr);
  R->SetKanta(Kannat->Opp);
  R->SetJarjestysVisible(true);
  R->SetRuutuTyyppi(rtHaku);
  Script.ExpectModal(QString(), [this](TCustomForm&) {
    TNumListBox* l = R->Valmiit;
    const int i = l->Items()->IndexOf(QStringLiteral("Kuvausluvat lopusta"));
    EXPECT_GE(i, 0);
    if (i < 0) return static_cast<int>(mrCancel);
    realinput::Click(realinput::ListArea(l), realinput::TextOf(l, i));
    // The minus in front of the stored line is shown as this tick, and HakuRivi() puts it back
    // after OK. The name is kept only if the two agree.
    EXPECT_TRUE(R->ReverseSort->Checked());
    syote::Klikkaa(R->Ok);
    return R->ModalResult() != mrNone ? R->ModalResult() : static_cast<int>(mrCancel);
  });
  R->ShowModal();
  EXPECT_TRUE(R->ClickedOk());
  EXPECT_EQ(R->HakuNimi(), QStringLiteral("Kuvausluvat lopusta"));
  EXPECT_EQ(R->HakuRivi(), QStringLiteral("-K31>=2"));
  // The choice lost meanwhile (the list refilled) comes back on showing.
  R->Valmiit->SetItemIndex(-1);
  // An index is never -2, so this value tells a handler that did not run from a list with nothing
  // chosen, which is -1.
  int valittu = -2;
  Script.ExpectModal(QString(), [this, &valittu](TCustomForm&) {
    valittu = R->Valmiit->ItemIndex();
    return static_cast<int>(mrCancel);
  });
  R->ShowModal();
  EXPECT_EQ(valittu, R->Valmiit->Items()->IndexOf(QStringLiteral("Kuvausluvat lopusta")));
}

// The register window keeps its dialog: OK on an edited line leaves the
// loaded item's mode at 1 for the caller, but the item's stored mode is what
// "Muuta" keeps and "Asetukset" shows the next time.
TEST_F(HakuValmiitTest, AnAcceptedEditKeepsTheStoredArchiveModeOfTheSavedSearch) {
  AnnaOikeudet(*FStore, *FTalk, "opphenk", {1, 16});
  // Field 52 holds the stored archive mode, here 2, which ArkMoodi() gives once the item is
  // loaded.
  FStore->Put("OppHenk.hku", 3, {{2, "Vain arkisto"}, {3, "K31>=2"}, {15, "\x01"}, {50, "1"}, {52, "2"}});
  Avaa();
  Script.ExpectModal(QString(), [this](TCustomForm&) {
    TNumListBox* l = R->Valmiit;
    const int i = l->Items()->IndexOf(QStringLiteral("Vain arkisto"));
    EXPECT_GE(i, 0);
    if (i < 0) return static_cast<int>(mrCancel);
    realinput::Click(realinput::ListArea(l), realinput::TextOf(l, i));
    EXPECT_EQ(R->ArkMoodi(), 2);
    // The edit comes after the click, so the item stays loaded while its line no longer matches
    // the card.
    R->SetHakuRivi(QStringLiteral("K31>=3"));
    syote::Klikkaa(R->Ok);
    return R->ModalResult() != mrNone ? R->ModalResult() : static_cast<int>(mrCancel);
  });
  R->ShowModal();
  ASSERT_TRUE(R->ClickedOk());
  // The accepted line is no longer the saved one.
  EXPECT_EQ(R->GetSavedArkMoodi(), 1);

  // Reopened from the accepted line, as the register window does.
  R->SetHakuRivi(QStringLiteral("K31>=3"));
  // A value that is no stored mode here, so the check at the end fails if the properties dialog
  // never opened.
  int asetuksissa = -1;
  // Three handlers are queued before the second ShowModal: this one for the builder, then one for
  // each dialog its two clicks open. They stand in the order in which the dialogs appear.
  Script.ExpectModal(QString(), [this](TCustomForm&) {
    EXPECT_EQ(R->Valmiit->ItemIndex(), R->Valmiit->Items()->IndexOf(QStringLiteral("Vain arkisto")));
    EXPECT_TRUE(R->ValmHakuAsetukset->Enabled());
    syote::Klikkaa(R->ValmHakuAsetukset);
    syote::Klikkaa(R->ValmHakuMuuta);
    return static_cast<int>(mrCancel);
  });
  Script.ExpectModal(QStringLiteral("TulostePropForm"), [&asetuksissa](TCustomForm& F) {
    auto& p = dynamic_cast<TTulostePropForm&>(F);
    asetuksissa = p.ArkistoMoodi();
    // The properties are only looked at and then dismissed, so any change to the card comes from
    // Muuta alone.
    syote::Klikkaa(p.Hylkaa);
    return static_cast<int>(mrCancel);
  });
  Script.ExpectModal(QStringLiteral("Anna hakuriville nimi"), [](TCustomForm& F) {
    auto& k = dynamic_cast<TKysyNimi&>(F);
    // The offered name is accepted as it stands, so just the edited line is new.
    syote::Klikkaa(k.Ok);
    return k.ModalResult();
  });
  R->ShowModal();
  EXPECT_EQ(asetuksissa, 2);
  // Muuta writes the new line to the same card, yet the mode stays at 2 and does not become the 1
  // that the accepted edit reported to the caller.
  EXPECT_EQ(FStore->Field(QStringLiteral("OppHenk.hku"), 3, 3), QByteArray("K31>=3"));
  EXPECT_EQ(FStore->Field(QStringLiteral("OppHenk.hku"), 3, 52), QByteArray("2"));
}

}  // namespace
