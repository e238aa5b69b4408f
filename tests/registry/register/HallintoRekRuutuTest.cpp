// The administration registers' controllers: user accounts (password and
// archiving), user groups (the rights page), web-service accounts (strong
// authentication on all selected), the message queue, the error log,
// rooms, loaders, qualifications and settings.
#include <gtest/gtest.h>

#include "controls/kysyrivi.h"
#include "controls/skctrlsLookup.h"
#include "platform/StdCtrls.h"
#include "platform/Buttons.h"
#include "record/kanta.h"
#include "registry/matriculation/YoIstuma.h"
#include "registry/national/ePerusteSiirrot.h"
#include "registry/register/HallintoTestSupport.h"
#include "registry/register/PasswdRekRuutu.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "registry/register/rekform.h"
#include "registry/search/hakuform.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeSearchLines.h"
#include "support/TestSupport.h"

using namespace henkedittest;
using hallintotest::TKysymys;
using hallintotest::Vastaa;

namespace {

// Runs the administration windows against a scripted server and an in-memory store. Ikkuna opens a
// register with a given controller and keeps its form in W, Valitse selects cards in it, and the
// test then clicks a menu item or Save. Answers to questions are queued in Script before the
// click, since the dialogs run inside it. The outcome is read from the "SAVM" requests sent since
// the last ClearRequests, from the stored fields and from the messages. Tests that change the
// connection's settings or the server's facts do so while no window is open, because the
// controllers decide on their menu items when they are opened.
QByteArray PasswdMerkki() { return QByteArray(TPasswdRekRuutu::GeneroituSalasana); }

class HallintoRekRuutuTest : public TRekRuutuFixture {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryHallinto(FServer); }
  void SetUp() override {
    TRekRuutuFixture::SetUp();
    fakesearch::Install(FServer, Store());
    Kirjaudu(3);
    for (const char* k : {"Passwd", "groups", "wpasswd", "viestijono", "log"})
      FKentat.Recreate(FKannat.FindRekByName(QLatin1String(k)));
    // Some tests switch this connection setting, so its value is kept here and put back in
    // TearDown. The request log is cleared last, which keeps the login out of the counts.
    FVanhaSekoitus = FTalk->Settings().SekoitusMode;
    FServer.ClearRequests();
  }
  void TearDown() override {
    // Restored before the base teardown, while the connection can still be used.
    FTalk->Settings().SekoitusMode = FVanhaSekoitus;
    TRekRuutuFixture::TearDown();
  }

  // Returns the controller and stores its form in W, so it must be called before Valitse or
  // anything else that uses W. The search with an empty line fills the list; without it there
  // would be no rows to select.
  template <class T>
  T* Ikkuna(const QString& Kanta) {
    T* r = Avaa<T>(Kanta);
    W = r->Form();
    W->PromptOnSave = -1;
    W->PromptOnVakriSave = -1;
    W->HaeRivi(QString(), 0);
    return r;
  }
  // Takes card numbers and needs at least one: the first becomes the current row, so {1, 3}
  // selects two rows with card 1 current. The old selection is cleared first, or the cards would
  // add up from call to call. The click handler is called directly to make the window follow the
  // selection.
  void Valitse(std::initializer_list<int32_t> Kortit) {
    TNumListBox* l = W->IsantaNimiLista();
    l->ClearSelection();
    for (int32_t k : Kortit) l->SetSelected(l->FindIndex(k), true);
    l->SetItemIndex(l->FindIndex(*Kortit.begin()));
    l->OnClick(l);
  }
  size_t Tallennuksia() const { return FServer.RequestsFor("SAVM").size(); }
  // The cards and fields a "SAVM" request changes: (card, field) pairs.
  static std::vector<std::pair<int32_t, int32_t>> Muutokset(const TFakeRequest& Req) {
    std::vector<std::pair<int32_t, int32_t>> m;
    // The first parameter is a run of records: a register name, a card number, a field number and
    // two length-prefixed values. The loop ends at the end of the data or at the first read that
    // fails.
    fakeserver::TFakeReader r{fakeserver::ParseParams(Req.Payload).RawAt(0)};
    while (!r.AtEnd() && r.Ok) {
      const QByteArray nimi = r.Len32();
      const int32_t kortti = r.Int();
      const int32_t kentta = r.Int();
      // These nameless records end after their two numbers. Reading two values here as well would
      // eat into the next record and shift the rest of the list.
      if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
      r.Len32();
      r.Len32();
      // The values of other nameless records are read past but the records are not reported. A
      // field number may be negative, and -1041 is listed as 1041.
      if (!nimi.isEmpty()) m.emplace_back(kortti, std::abs(kentta));
    }
    return m;
  }

  TCustomRekRuutu* W = nullptr;
  bool FVanhaSekoitus = false;
};

// An account saves with its password repeated; a new account may leave
// the password to the server with the marker, an existing one may not.
TEST_F(HallintoRekRuutuTest, PasswordAndItsRepetition) {
  Ikkuna<TPasswdRekRuutu>(QStringLiteral("Passwd"));
  // Tallentuu tells whether the save goes through. The marker with an empty repetition is refused
  // for account 2 but saved for a new account, while an empty pair is refused for both.
  const struct {
    const char* Nimi;
    bool Uusi;
    QByteArray Salasana, Toisto;
    bool Tallentuu;
  } tapaukset[] = {
      {"both empty", false, "", "", false},
      {"different", false, "salasana1", "salasana2", false},
      {"the same", false, "salasana1", "salasana1", true},
      {"marker on an existing account", false, PasswdMerkki(), "", false},
      {"marker on a new account", true, PasswdMerkki(), "", true},
      {"marker repeated on a new account", true, PasswdMerkki(), PasswdMerkki(), true},
      {"empty on a new account", true, "", "", false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (t.Uusi)
      W->UusiClick(W->Uusi);
    else
      Valitse({2});
    // A new card has no number before it is saved, so the index is -1; the existing account shows
    // its card number 2.
    ASSERT_EQ(FOhjain->Index(), t.Uusi ? -1 : 2);
    // The name is changed on each row, so the card has something to save even when both passwords
    // are empty.
    W->HenkEdit()->ChangeFieldData(7, QByteArray("Rami ") + t.Nimi);
    W->HenkEdit()->ChangeFieldData(3, t.Salasana);
    W->HenkEdit()->ChangeFieldData(4, t.Toisto);
    if (!t.Tallentuu) Script.ExpectMessage(QStringLiteral("Salasana ja toistettu salasana ovat erilaiset."), IDOK);
    FServer.ClearRequests();
    W->SaveClick(W->Save);
    EXPECT_EQ(Tallennuksia(), t.Tallentuu ? 1u : 0u);
    if (!t.Tallentuu) {
      EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Korttia ei tallennettu"));
      // A refused card still holds its changes, so clearing it asks whether to save them. No drops
      // them, and the next row starts from an unchanged card.
      Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
      W->Clear();
    }
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
}

// Archiving asks once, and No keeps the account unsaved; saving an account
// already archived asks nothing.
TEST_F(HallintoRekRuutuTest, ArchivingAnAccountAsksOnce) {
  Ikkuna<TPasswdRekRuutu>(QStringLiteral("Passwd"));
  // The stored password and its repetition match, so the save gets past that check and the
  // archiving question is the only one left. Field 1, the archive mark, is not set yet.
  Store().Put(QStringLiteral("Passwd"), 2, {{7, "Rami Rajattu"}, {3, "s1"}, {4, "s1"}, {10, QByteArray("\x02", 1)}});
  // No comes first and leaves the stored card unarchived, so the Yes round starts from the same
  // state and gets the same question.
  for (const bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    Valitse({2});
    W->HenkEdit()->ChangeFieldData(1, "1");
    TKysymys k;
    Vastaa(Script, QStringLiteral("Käyttäjätunnuksen arkistointi"), kylla, &k);
    FServer.ClearRequests();
    W->SaveClick(W->Save);
    EXPECT_EQ(k.Teksti, QStringLiteral("Käyttäjätunnuksen arkistointi ei estä kirjautumista. Siirretäänkö kortti kuitenkin "
                                       "arkistoon?"));
    EXPECT_EQ(k.Ikoni, IDI_INFORMATION);
    EXPECT_EQ(Tallennuksia(), kylla ? 1u : 0u);
    EXPECT_EQ(Store().Field(QStringLiteral("Passwd"), 2, 1), kylla ? QByteArray("1") : QByteArray());
    if (!kylla) {
      Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
      W->Clear();
    }
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // The Yes round has stored "1" in field 1. Only the name changes now, and no answer is queued,
  // so a question would fail the script.
  Valitse({2});
  W->HenkEdit()->ChangeFieldData(7, "Rami Arkistoitu");
  FServer.ClearRequests();
  W->SaveClick(W->Save);
  EXPECT_EQ(Tallennuksia(), 1u);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The group window: no base menus, the printout item, the rights page under
// the card editor enabled for one group only.
TEST_F(HallintoRekRuutuTest, TheRightsPageFollowsTheSelection) {
  auto* g = Ikkuna<TGroupRekRuutu>(QStringLiteral("groups"));
  EXPECT_EQ(g->FSiirtoMenu, nullptr);
  ASSERT_TRUE(g->FTulOikMenu && g->FPasswdPohja);
  EXPECT_EQ(g->FTulOikMenu->Parent(), W->TulostusMenu);
  EXPECT_EQ(g->FTulOikMenu->Caption(), QStringLiteral("Tulosta oikeudet"));
  EXPECT_EQ(g->FPasswdPohja->henkedit, W->HenkEdit());
  // With cards 1 and 3 selected the page is disabled, yet its index still follows the current
  // card, 1.
  const struct {
    std::initializer_list<int32_t> Kortit;
    bool Sallittu;
  } tapaukset[] = {{{1}, true}, {{1, 3}, false}, {{3}, true}};
  for (const auto& t : tapaukset) {
    Valitse(t.Kortit);
    EXPECT_EQ(g->FPasswdPohja->Enabled(), t.Sallittu) << t.Kortit.size();
    EXPECT_EQ(g->FPasswdPohja->Index(), *t.Kortit.begin());
  }
  g->FTulOikMenu->Click();
  ASSERT_EQ(AliIkkunat().size(), 1u);
  EXPECT_EQ(AliIkkunat()[0].Luokka, QStringLiteral("TOikeusTulostaja"));
}

// Without right 108 the page stays disabled.
TEST_F(HallintoRekRuutuTest, TheRightsPageNeedsItsRight) {
  // The bytes are rights 1, 2, 5 and 15; right 108 would be "\x6c". The printout item does not
  // depend on it and stays enabled.
  KayttajaOikeuksin("groups", QByteArray("\x01\x02\x05\x0f", 4), 0, 9);
  auto* g = Ikkuna<TGroupRekRuutu>(QStringLiteral("groups"));
  Valitse({1});
  EXPECT_FALSE(g->FPasswdPohja->Enabled());
  EXPECT_TRUE(g->FTulOikMenu->Enabled());
}

// Adding strong authentication: one save for the one account that needs
// it; the one without any code is listed.
TEST_F(HallintoRekRuutuTest, StrongAuthenticationIsAddedWhereACodeIsKnown) {
  Sulje();
  // The adding item needs both the server's feature bit and SekoitusMode. Each is tried alone
  // first and gives no item; only the window opened with both set has it.
  UpdateServerFacts([](TServerFacts& f) { f.SrvFeatureBit0 = false; });
  FTalk->Settings().SekoitusMode = true;
  EXPECT_EQ(Ikkuna<TWPasswdRekRuutu>(QStringLiteral("wpasswd"))->FLisaaVahvaTunnistusMnu, nullptr);
  Sulje();
  UpdateServerFacts([](TServerFacts& f) { f.SrvFeatureBit0 = true; });
  FTalk->Settings().SekoitusMode = false;
  EXPECT_EQ(Ikkuna<TWPasswdRekRuutu>(QStringLiteral("wpasswd"))->FLisaaVahvaTunnistusMnu, nullptr);
  Sulje();
  FTalk->Settings().SekoitusMode = true;
  auto* w = Ikkuna<TWPasswdRekRuutu>(QStringLiteral("wpasswd"));
  ASSERT_TRUE(w->FLisaaVahvaTunnistusMnu && w->FPoistaVahvaTunnistusMnu);
  EXPECT_EQ(w->FLisaaVahvaTunnistusMnu->Caption(), QStringLiteral("Lisää vahva tunnistus (Orvex)"));
  Valitse({1, 2, 3});
  Script.ExpectMessage(QStringLiteral("\"Henkilötunnus\" puuttuu: 3"), IDOK);
  FServer.ClearRequests();
  w->FLisaaVahvaTunnistusMnu->Click();
  EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("\"Henkilötunnus\" puuttuu: 3"));
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  std::vector<std::pair<int32_t, int32_t>> muutetut;
  // A save may carry other fields too, so only the two authentication fields are compared. The
  // pairs show account 2 alone: account 1 is neither saved nor listed, and account 3 is named in
  // the message.
  for (const auto& m : Muutokset(saves[0]))
    if (m.second == 1041 || m.second == 1042) muutetut.push_back(m);
  EXPECT_EQ(muutetut, (std::vector<std::pair<int32_t, int32_t>>{{2, 1041}, {2, 1042}}));
  // The code is copied from field 100 of the same account to 1041, and 1042 is set to "1" beside
  // it.
  EXPECT_EQ(Store().Field(QStringLiteral("wpasswd"), 2, 1041), Store().Field(QStringLiteral("wpasswd"), 2, 100));
  EXPECT_EQ(Store().Field(QStringLiteral("wpasswd"), 2, 1042), QByteArray("1"));
  EXPECT_TRUE(Store().Field(QStringLiteral("wpasswd"), 3, 1041).isEmpty());
}

// Removing strong authentication asks first, then clears it on every
// selected account, also on those that never had it.
TEST_F(HallintoRekRuutuTest, StrongAuthenticationIsRemovedFromAllSelected) {
  auto* w = Ikkuna<TWPasswdRekRuutu>(QStringLiteral("wpasswd"));
  ASSERT_TRUE(w->FPoistaVahvaTunnistusMnu);
  // The removing item is there although the conditions of the adding item are not met.
  EXPECT_EQ(w->FLisaaVahvaTunnistusMnu, nullptr);
  EXPECT_TRUE(w->FPoistaVahvaTunnistusMnu->Enabled());
  Valitse({1, 2, 3});
  for (const bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    TKysymys k;
    Vastaa(Script, QStringLiteral("Poista vahva tunnistautuminen"), kylla, &k);
    FServer.ClearRequests();
    w->FPoistaVahvaTunnistusMnu->Click();
    EXPECT_EQ(k.Teksti, QStringLiteral("Tämä poistaa vahvan tunnistautumisen valituilta korteilta. Oletko varma?"));
    EXPECT_EQ(k.Ikoni, IDI_WARNING);
    EXPECT_EQ(Tallennuksia(), kylla ? 1u : 0u);
  }
  for (int32_t n = 1; n <= 3; ++n) {
    EXPECT_TRUE(Store().Field(QStringLiteral("wpasswd"), n, 1041).isEmpty()) << n;
    EXPECT_NE(Store().Field(QStringLiteral("wpasswd"), n, 1042), QByteArray("1")) << n;
  }
  // The log was cleared at the start of each round, so the first "SAVM" here is the one sent after
  // Yes. It must hold six pairs, from (1, 1041) to (3, 1042), including accounts that had nothing
  // to clear.
  const auto m = Muutokset(FServer.RequestsFor("SAVM")[0]);
  for (int32_t n = 1; n <= 3; ++n)
    for (int32_t f : {1041, 1042})
      EXPECT_NE(std::find(m.begin(), m.end(), std::make_pair(n, f)), m.end()) << n << " " << f;
}

// Five queued messages are sent again with one save of five cards and
// three cleared fields; the count is told.
TEST_F(HallintoRekRuutuTest, FiveMessagesAreResentInOneSave) {
  auto* j = Ikkuna<TViestiJonoRekRuutu>(QStringLiteral("viestijono"));
  ASSERT_TRUE(j->FRetryMenu);
  // The item is disabled until messages are selected.
  EXPECT_FALSE(j->FRetryMenu->Enabled());
  Valitse({1, 2, 3, 4, 5});
  EXPECT_TRUE(j->FRetryMenu->Enabled());
  TKysymys k;
  Vastaa(Script, QStringLiteral("Viestien uudelleenlähetys"), true, &k);
  FServer.ClearRequests();
  j->FRetryMenu->Click();
  EXPECT_EQ(k.Teksti, QStringLiteral("5 viestiä lähetetään uudelleen."));
  EXPECT_EQ(k.Ikoni, IDI_INFORMATION);
  const auto saves = FServer.RequestsFor("SAVM");
  ASSERT_EQ(saves.size(), 1u);
  auto m = Muutokset(saves[0]);
  // The order of the records within a save is not part of the check. Sorting puts them by card and
  // then field, as the loop below builds them: (1, 1), (1, 2), (1, 62), (2, 1) and so on, 15 pairs
  // in all.
  std::sort(m.begin(), m.end());
  std::vector<std::pair<int32_t, int32_t>> odotettu;
  for (int32_t n = 1; n <= 5; ++n)
    for (int32_t f : {1, 2, 62}) odotettu.emplace_back(n, f);
  EXPECT_EQ(m, odotettu);
  for (int32_t n = 1; n <= 5; ++n) {
    EXPECT_TRUE(Store().Field(QStringLiteral("viestijono"), n, 1).isEmpty());
    EXPECT_TRUE(Store().Field(QStringLiteral("viestijono"), n, 62).isEmpty());
    // Field 3 must keep its value, which shows that the save clears only the listed fields.
    EXPECT_FALSE(Store().Field(QStringLiteral("viestijono"), n, 3).isEmpty());
  }
}

// A refused resend tells the server's reason and never that the messages
// are sent again.
TEST_F(HallintoRekRuutuTest, ARefusedResendIsNotToldAsSent) {
  auto* j = Ikkuna<TViestiJonoRekRuutu>(QStringLiteral("viestijono"));
  Valitse({1, 2});
  // The refusal applies to the next save only, and its text is what the user must see.
  FSave->RefuseNextSave({QStringLiteral("Jono on lukittu")});
  Script.ExpectMessage(QStringLiteral("Jono on lukittu"), IDOK);
  j->FRetryMenu->Click();
  // An unscripted "N viestiä lähetetään uudelleen." would fail the script.
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Virhe tallennuksen yhteydessä"));
}

// "Testaa virhe" exists only for an administrator on a test database, and
// sends the typed command with the logged request; an empty request sends
// nothing.
TEST_F(HallintoRekRuutuTest, TestingAnErrorNeedsTheSwitchAndATestDatabase) {
  // The row with both conditions true has to stay last, because the rest of the test goes on with
  // the window it leaves open.
  const struct {
    bool Sekoitus, Testi;
  } tapaukset[] = {{false, true}, {true, false}, {true, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(t.Sekoitus).arg(t.Testi).toStdString());
    Sulje();
    FTalk->Settings().SekoitusMode = t.Sekoitus;
    UpdateServerFacts([&t](TServerFacts& f) { f.SrvTestiKanta = t.Testi; });
    auto* l = Ikkuna<TVirheetRekRuutu>(QStringLiteral("log"));
    ASSERT_EQ(l->FRetryMenu != nullptr, t.Sekoitus && t.Testi);
  }
  auto* l = dynamic_cast<TVirheetRekRuutu*>(FOhjain);
  EXPECT_FALSE(l->FRetryMenu->Enabled());
  // Card 2 has no logged request. No dialog is queued for this click, so asking for a command
  // would fail the script.
  Valitse({2});
  EXPECT_TRUE(l->FRetryMenu->Enabled());
  l->FRetryMenu->Click();
  EXPECT_TRUE(Script.Done());
  Valitse({1});
  Script.ExpectModal(QStringLiteral("Komento"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    EXPECT_TRUE(q.Rivi->Text().isEmpty());
    q.Rivi->SetText(QStringLiteral("ECHO"));
    q.Ok->Click();
    return q.ModalResult();
  });
  FServer.ClearRequests();
  l->FRetryMenu->Click();
  QByteArrayList kaikki;
  for (const TFakeRequest& r : FServer.Requests()) kaikki << r.Command + r.Payload;
  // Command and payload are joined before the comparison, so the typed "ECHO" followed by the
  // logged request must match one whole request, wherever the two are split.
  EXPECT_TRUE(kaikki.contains(QByteArray("ECHOSAVM\x01\x02"))) << kaikki.join('|').toStdString();
}

// The settings window adds, clones and deletes nothing, and has no extra
// menus of the base controller.
TEST_F(HallintoRekRuutuTest, TheSettingsWindowOnlyEdits) {
  // The controller class decides what the window allows, not the register, so the log register
  // will do here. A card is selected first, as the buttons are to be judged with a card shown.
  auto* a = Ikkuna<TAsetuksetRekRuutu>(QStringLiteral("log"));
  Valitse({1});
  EXPECT_FALSE(W->Uusi->Visible());
  EXPECT_FALSE(W->Poista->Visible());
  EXPECT_FALSE(W->CloneKortti->Visible());
  EXPECT_FALSE(W->NewButton->Enabled());
  EXPECT_EQ(a->FSiirtoMenu, nullptr);
  EXPECT_EQ(a->FSuositeltujaPuuttuuMenu, nullptr);
}

// Two rooms selected keep the seat layout disabled; one opens it for its card.
TEST_F(HallintoRekRuutuTest, TheSeatLayoutIsForOneRoom) {
  KayttajaOikeuksin("log", QByteArray("\x01\x02\x0f\x61", 4));
  auto* h = Ikkuna<THuoneRekRuutu>(QStringLiteral("log"));
  ASSERT_TRUE(h->FYoTilaMnu);
  EXPECT_EQ(h->FYoTilaMnu->Caption(), QStringLiteral("Yo-istumajärjestyksen paikat"));
  Valitse({1, 2});
  EXPECT_FALSE(h->FYoTilaMnu->Enabled());
  Valitse({2});
  ASSERT_TRUE(h->FYoTilaMnu->Enabled());
  // Starts at 0 so that a dialog that never opened cannot pass for card 2. The lambda writes to
  // these locals by reference, which works because the dialog runs inside the click below.
  int32_t kortti = 0;
  QString tila;
  Script.ExpectModal(QStringLiteral("Yo-istumajärjestyksen paikat"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TPaikkaMuokkausForm&>(F);
    kortti = f.Kortti();
    tila = f.Tila->Caption();
    return static_cast<int>(mrOk);
  });
  h->FYoTilaMnu->Click();
  EXPECT_TRUE(AliIkkunat().empty());
  EXPECT_EQ(kortti, 2);
  const TNumListBox* l = W->IsantaNimiLista();
  // The dialog's heading must repeat the text of the room's row in the list, so the expected value
  // is taken from the row of card 2.
  EXPECT_EQ(tila, QStringLiteral("Sali: ") + l->Items()->Strings(l->FindIndex(2)));
}

}  // namespace

namespace {

// Adds a loader register to the administration fixture. Field 61 holds several rows: card 1 has
// one filled row, "K2", and card 2 has none. The register is defined after the base SetUp, so its
// fields and the user's rights are set up here as well.
class LoaderRekRuutuTest : public HallintoRekRuutuTest {
 protected:
  void SetUp() override {
    HallintoRekRuutuTest::SetUp();
    Rekisteri(QStringLiteral("ownloaders"), {Maar(2, 0, QStringLiteral("Nimi")), Maar(61, 10, QStringLiteral("Parametrit"))},
              {QStringLiteral("Lataaja")},
              {Alu(2, QStringLiteral("Lataaja"), QStringLiteral("txt"), 8, 8),
               Alu(61, QStringLiteral("Lataaja"), QStringLiteral("aakk"), 8, 56, 400, 80)});
    Store().Put(QStringLiteral("ownloaders"), 1, {{2, "Opiskelijat CSV"}, {61, fakeserver::FakeMulti({"K2"})}});
    Store().Put(QStringLiteral("ownloaders"), 2, {{2, "Kurssit CSV"}});
    FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("ownloaders")));
    // Reading, editing, searching and all fields (40, 41).
    KayttajaOikeuksin("ownloaders", QByteArray("\x01\x02\x0f\x28\x29", 5));
  }
  // The dialog answered with Uusi; what it showed is kept.
  void Rivi(const QString& Uusi, QString* Nahty = nullptr, bool* Vakio22 = nullptr) {
    Script.ExpectModal(QStringLiteral("Parametrin oletusarvo"), [=](TCustomForm& f) {
      auto& h = dynamic_cast<TAakkostusHakuruutu&>(f);
      // The line shown is read before SetHakuRivi replaces it. The pointers are copied into the
      // lambda, so the caller's variables must live until the row has been clicked.
      if (Nahty) *Nahty = h.HakuRivi();
      if (Vakio22) *Vakio22 = h.Vakiot().Contains(22);
      h.SetHakuRivi(Uusi);
      h.Ok->Click();
      return static_cast<int>(mrOk);
    });
  }
};

// Field 61's rows are edited only with a card shown; a row set to a new
// line is a change of the card, an empty line on a filled row is removed
// only after Yes, and on an empty row changes nothing.
TEST_F(LoaderRekRuutuTest, ParameterRowsAreEditedInTheDialog) {
  Ikkuna<TLoaderRekRuutu>(QStringLiteral("ownloaders"));
  auto* c = dynamic_cast<TQuorAakkostusRivi*>(W->HenkEdit()->FindControl(61));
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->Enabled());
  Valitse({1});
  ASSERT_TRUE(c->Enabled());
  QString nahty;
  bool vakio22 = false;
  Rivi(QStringLiteral("\"Espoo\""), &nahty, &vakio22);
  c->Rivi(0)->Click();
  EXPECT_EQ(nahty, QStringLiteral("K2"));
  EXPECT_TRUE(vakio22);
  EXPECT_EQ(c->Rivi(0)->Data(), QStringLiteral("\"Espoo\""));
  EXPECT_TRUE(W->HenkEdit()->IsChanged());

  // Card 1 has one stored row, so row 1 is the empty one kept after it for adding a parameter.
  ASSERT_TRUE(c->Rivi(1));
  EXPECT_EQ(c->Rivi(1)->Data(), QString()) << "the spare row";
  Rivi(QString());
  c->Rivi(1)->Click();
  EXPECT_TRUE(Script.Done()) << "an empty row asks nothing";
  // No must come first: it leaves "Espoo" in the row, so the Yes round still has a filled row to
  // remove.
  for (const bool kylla : {false, true}) {
    Rivi(QString());
    Vastaa(Script, QStringLiteral("Rivin poistaminen"), kylla);
    c->Rivi(0)->Click();
    EXPECT_EQ(c->Rivi(0)->Data(), kylla ? QString() : QStringLiteral("\"Espoo\""));
  }
  EXPECT_FALSE(W->HenkEdit()->EstaVapautus());
  // The edited rows are not saved, so moving to another selection asks about them, and No lets the
  // selection change.
  Script.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), IDNO);
  Valitse({1, 2});
  EXPECT_FALSE(c->Rivi(0)->Enabled()) << "two cards selected";
}

// "Hae ePerusteista" shows only where the register has field 18.
TEST_F(HallintoRekRuutuTest, TheCurriculumImportNeedsField18) {
  Rekisteri(QStringLiteral("tutkinnot"), {Maar(2, 0, QStringLiteral("Nimi")), Maar(18, 0, QStringLiteral("Diaarinumero"))},
            {QStringLiteral("Tutkinto")},
            {Alu(2, QStringLiteral("Tutkinto"), QStringLiteral("txt"), 8, 8),
             Alu(18, QStringLiteral("Tutkinto"), QStringLiteral("txt"), 8, 56)});
  Store().Put(QStringLiteral("tutkinnot"), 1, {{2, "Tieto- ja viestintätekniikan perustutkinto"}});
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("tutkinnot")));
  KayttajaOikeuksin("tutkinnot", QByteArray("\x01\x02\x0f\x1e\x1f", 5), 0, 1);
  auto* t = Ikkuna<TTutkintoRekRuutu>(QStringLiteral("tutkinnot"));
  ASSERT_TRUE(t->FEPerusteMnu);
  EXPECT_TRUE(t->FEPerusteMnu->Visible());
  EXPECT_EQ(t->FEPerusteMnu->Parent(), t->FSiirtoMenu);
  Valitse({1});
  ASSERT_TRUE(t->FEPerusteMnu->Enabled());
  // The qualification import's wizard, modal over the window.
  Script.ExpectModal(QStringLiteral("FromEPerusteForm"), [](TCustomForm& f) {
    // A pointer cast is used so that a wrong form is reported as a failure and the dialog is still
    // closed with mrCancel, where a reference cast would throw. Cancelling ends the wizard before
    // anything is imported.
    auto* e = dynamic_cast<TFromEPerusteForm*>(&f);
    EXPECT_TRUE(e);
    if (e) {
      EXPECT_EQ(e->Kanta() ? e->Kanta()->Nimi() : QString(), QStringLiteral("tutkinnot"));
      EXPECT_FALSE(e->KurssiTuonti());
    }
    return static_cast<int>(mrCancel);
  });
  t->FEPerusteMnu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(AliIkkunat().empty()) << "opened here, not asked of the modules above";
  Sulje();
  // In a register without field 18 the item still exists and is only hidden, so it can be read
  // here without a null check.
  EXPECT_FALSE(Ikkuna<TTutkintoRekRuutu>(QStringLiteral("log"))->FEPerusteMnu->Visible());
}

}  // namespace
