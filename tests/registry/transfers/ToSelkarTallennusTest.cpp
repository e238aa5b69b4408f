// The import engine against the fake registry server: a separated-values
// file identified against the card store, compared, resolved and saved as
// one change set.
#include <gtest/gtest.h>

#include "Utils/Collation.h"
#include "Utils/utils.h"
#include "session/JuppariForm.h"
#include "session/VuzirHook.h"
#include "controls/OptionReq.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/transfers/LoaderTestSupport.h"
#include "registry/transfers/ToSelkar.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace {

// One entry of a save request.
struct TMuutosRivi {
  // Existing cards carry their own number; new ones are numbered -1, -2, -3 in the order of their
  // records, because the server has not numbered them yet.
  int32_t Kortti;
  int32_t Kentta;
  QByteArray Uusi;
  // The tests expect the text IGNORE here in every entry, not the card's earlier value.
  QByteArray Vanha;
  bool operator==(const TMuutosRivi&) const = default;
};

// Gtest uses this to print the entries when a comparison of two change sets fails. The new value
// is shown in hex because it can be a packed number or a row list, not text.
std::ostream& operator<<(std::ostream& os, const TMuutosRivi& r) {
  return os << r.Kortti << "/" << r.Kentta << "=" << testsupport::Hex(r.Uusi).toStdString() << " ("
            << r.Vanha.toStdString() << ")";
}

// Unpacks the first parameter of a save request. An entry is a length-prefixed name, a card number
// and a field number, then the length-prefixed new and old values. Numbers are 32-bit
// little-endian. Entries with an empty name are parsed to keep the position right, but they are
// not returned.
std::vector<TMuutosRivi> Muutokset(const TFakeRequest& Req) {
  const QByteArray d = fakeserver::ParseParams(Req.Payload).RawAt(0);
  std::vector<TMuutosRivi> r;
  qsizetype pos = 0;
  // Reads one length-prefixed value and moves pos past it. The calls must follow the order of the
  // data, since each one starts where the previous one stopped.
  auto len32 = [&] {
    const int32_t n = fakeserver::ReadInt32Le(d, pos);
    const QByteArray v = d.mid(pos + 4, n);
    pos += 4 + n;
    return v;
  };
  // Twelve bytes is the shortest entry: a 4-byte length of an empty name and two 4-byte numbers. A
  // shorter remainder ends the loop.
  while (pos + 12 <= d.size()) {
    const QByteArray nimi = len32();
    const int32_t kortti = fakeserver::ReadInt32Le(d, pos);
    const int32_t kentta = fakeserver::ReadInt32Le(d, pos + 4);
    pos += 8;
    // A nameless entry with 1 or 2 in the card number's place has no values after it. Reading two
    // lengths here would take the next entry's bytes for them and shift everything that follows.
    if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
    const QByteArray uusi = len32();
    const QByteArray vanha = len32();
    if (!nimi.isEmpty()) r.push_back({kortti, kentta, uusi, vanha});
  }
  return r;
}

// Drives the import through the stages Lue, Vertaa and Tallenna, in that order, and checks both
// the save request and the cards left in the store. Identification goes by field 1046 when the
// file has a column for it.
class ToSelkarTallennusTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    Opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
    // Card 101 is the only one with its key code, while 102 and 103 share one and differ only in
    // field 33. A record with 020202-456B therefore identifies two cards. Field 6 of card 101 is
    // empty, so any choice imported into it is a change.
    Store().Put(QStringLiteral("OppHenk"), 101, {{2, "Aalto"}, {1046, "010101-123A"}, {6, ""}, {33, "aino@espoo.fi"}});
    Store().Put(QStringLiteral("OppHenk"), 102, {{2, "Berg"}, {1046, "020202-456B"}, {33, "berg@oulu.fi"}});
    Store().Put(QStringLiteral("OppHenk"), 103, {{2, "Berg"}, {1046, "020202-456B"}, {33, "berg@vantaa.fi"}});
    // Saves stay held until the handler of the progress form releases them, so the form is open
    // while the save is still pending.
    Tallennus().HoldSaves();
  }
  void TearDown() override {
    // Released here too, for tests that never save or whose handler did not run. The predicate
    // below is never true, so the pump runs its full 50 ms and lets pending work finish before the
    // session is taken down.
    Tallennus().ReleaseSaves();
    testsupport::PumpUntil([] { return false; }, 50);
    // Fails the test if a dialog the script expected was never shown.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  TFakeSaveStore& Tallennus() { return FServer.State<TFakeSaveStore>(); }
  // Plays the user's part in the save dialog: lets the held save go and pumps events until the
  // form allows closing. The cast throws if some other form was opened under the expected title.
  int OdotaTallennus(TCustomForm& F) {
    Tallennus().ReleaseSaves();
    auto& f = dynamic_cast<TVuzirForm&>(F);
    EXPECT_TRUE(testsupport::PumpUntil([&f] { return f.FormCloseAllowed(); }));
    return mrOk;
  }

  // Reads the file into cards: every field selected and shown, identified
  // by the key code.
  void Lue(const QByteArray& Csv, const QString& Sarakkeet = QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Sähköpostiosoite"),
           const std::map<QString, QString>& Lausekkeet = {}) {
    // The loader gets its separator, columns and character set before it is handed over, because
    // ownership moves to Siirto and l is empty afterwards.
    auto l = std::make_unique<TErotinLoader>();
    l->SetErotin(QStringLiteral(";"));
    l->SetMaaritys(Sarakkeet);
    l->SetCharSet(csUtf);
    Siirto.SetLoader(std::move(l));
    // A test that imports into another register must set Kohdekanta before calling Lue.
    Siirto.SetKanta(Kohdekanta ? Kohdekanta : Opp);
    Siirto.SetTiedosto(testsupport::NewTempFolder("tuonti") + "tuonti.csv");
    testsupport::WriteFile(Siirto.Tiedosto(), Csv);
    Siirto.LueMaaritykset();
    // ASSERT macros return from the function they are in, so Lue has to stay a void function.
    ASSERT_NE(Siirto.SiirtoKentat(), nullptr);
    int sarake = 0;
    for (auto& k : *Siirto.SiirtoKentat()) {
      // A column whose name does not lead to the wanted target gets an explicit expression, such
      // as K40^K2 for Kurssit. This comes before the check of Kohde, since the expression decides
      // the target field.
      if (const auto l = Lausekkeet.find(k->Nimi()); l != Lausekkeet.end())
        Siirto.SetKenttaMaar(k.get(), l->second, k->Nimi());
      ASSERT_NE(k->Kohde(), nullptr) << k->Nimi().toStdString();
      k->SetSelected(true);
      // Columns are numbered from 0 in file order. The save requests list a new card's fields in
      // this same order, key code first in most tests.
      k->Kohde()->SetSarake(sarake++);
      // Without a 1046 column no identification field is set; the payers' import relies on this
      // together with soUusina, which takes every record as new.
      if (k->Kohde()->Numero() == 1046) Siirto.SetTunnistusKentta(k->Kohde());
    }
    Siirto.LueTiedot();
    Siirto.PoistaTyhjat();
  }
  // What the wizard does between reading and saving: the values that
  // differ from the existing card are marked as changing.
  void Vertaa() {
    // The order matters: identification finds the existing cards, reading fetches their values,
    // and only then can equal cards be dropped and the rest be compared. Marking runs after
    // FilterSamat, so it touches only the cards that remain. Link and choice texts are resolved
    // last.
    Siirto.Tunnista();
    Siirto.LueSelkarTiedot();
    Siirto.FilterSamat();
    for (const auto& k : Siirto.Kortit())
      for (const auto& a : k->AliKortit())
        for (const auto& t : a->Tiedot())
          t->Muuttuva = CompareTextFi(RawToStr(t->Data()), k->GetKohdeText(t->Kohde)) != 0;
    Siirto.EtsiLinkit();
  }
  void OdotaLomake() {
    // Must be registered before the save starts, since the form opens inside Siirto.Tallenna.
    Script.ExpectModal(QStringLiteral("Tallennetaan..."), [this](TCustomForm& F) { return OdotaTallennus(F); });
  }
  // Pass false when the test has queued the form itself, because another dialog must follow it in
  // the script. Texts that stayed unknown are removed first, so they do not reach the change set
  // of an existing card. The result is 0 for a refused save and the server's number for a single
  // new card.
  int32_t Tallenna(bool Lomake = true) {
    if (Lomake) OdotaLomake();
    Siirto.PoistaTuntemattomatLinkit();
    return Siirto.Tallenna();
  }
  // Expects exactly one save request since the last ClearRequests, so a test that saves twice has
  // to clear the requests in between.
  std::vector<TMuutosRivi> Tallennettu() {
    const auto r = FServer.RequestsFor("SAVM");
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? std::vector<TMuutosRivi>{} : Muutokset(r.back());
  }

  TInteractionScript Script;
  TKanta* Opp = nullptr;
  // The register imported into; the students' when not set.
  TKanta* Kohdekanta = nullptr;
  // Declared last and so destroyed first, but still after the test body has ended: nothing left in
  // it may point to a local variable of a test.
  TToSelkarSiirto Siirto;
};

TEST_F(ToSelkarTallennusTest, NewOneAndTwoCardsSavedAsOneChangeSet) {
  // The third key code ends in a small b although the cards have a capital B. It still identifies
  // 102 and 103, and the difference in letter case alone does not make field 1046 a change.
  Lue("030303-789C;Uusi;uusi@turku.fi\r\n010101-123A;Aalto;aino@helsinki.fi\r\n020202-456b;Berg;berg@oulu.fi\r\n");
  Vertaa();
  int32_t uusia, yksi, useita;
  Siirto.GetLukumaarat(uusia, yksi, useita);
  // Card 102 equals its record and is dropped: the third record changes 103 only.
  EXPECT_EQ(std::vector<int32_t>({uusia, yksi, useita}), std::vector<int32_t>({1, 2, 0}));
  FServer.ClearRequests();
  Tallenna();
  // The new card writes all three of its fields, the existing cards only the field that differs.
  // Everything travels in one request, in record order.
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{-1, 1046, "030303-789C", "IGNORE"},
                                                     {-1, 2, "Uusi", "IGNORE"},
                                                     {-1, 33, "uusi@turku.fi", "IGNORE"},
                                                     {101, 33, "aino@helsinki.fi", "IGNORE"},
                                                     {103, 33, "berg@oulu.fi", "IGNORE"}}));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 101, 33), QByteArray("aino@helsinki.fi"));
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 103, 33), QByteArray("berg@oulu.fi"));
}

TEST_F(ToSelkarTallennusTest, TwoRecordsOnOneCardWriteMarkedFieldsThenAll) {
  Lue("010101-123A;Aalto;aino@helsinki.fi\r\n010101-123A;Aalto;aino@vantaa.fi\r\n");
  Vertaa();
  FServer.ClearRequests();
  Tallenna();
  // The first record writes only its marked field, the address. The second meets a card that is
  // already in the change set, so it writes all its fields, the unchanged key code and name
  // included, and its address comes after the first one's.
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 33, "aino@helsinki.fi", "IGNORE"},
                                                     {101, 1046, "010101-123A", "IGNORE"},
                                                     {101, 2, "Aalto", "IGNORE"},
                                                     {101, 33, "aino@vantaa.fi", "IGNORE"}}));
}

TEST_F(ToSelkarTallennusTest, ARefusedSaveShowsTheServersMessagesAndChangesNothing) {
  Lue("010101-123A;Aalto;aino@helsinki.fi\r\n");
  Vertaa();
  Tallennus().RefuseNextSave({QStringLiteral("Kortti 101 on lukittu")});
  // The progress form comes first and the server's message after it. Tallenna(false) keeps a
  // second form from being queued behind the message.
  OdotaLomake();
  Script.ExpectMessage(QStringLiteral("Kortti 101 on lukittu"), IDOK);
  EXPECT_EQ(Tallenna(false), 0);
  EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), 101, 33), QByteArray("aino@espoo.fi"));
}

TEST_F(ToSelkarTallennusTest, AReplyMissingACardStopsBeforeAnythingCompares) {
  Lue("020202-456B;Berg;berg@helsinki.fi\r\n");
  Siirto.Tunnista();
  ASSERT_EQ(Siirto.Kortit().front()->AliKortit().size(), 2u);
  {
    auto& s = FServer.State<TFakePrntState>();
    // The responder is shared with the server, so it is replaced under the lock. The inner block
    // lets the lock go before the request below is sent.
    std::lock_guard<std::mutex> hold(s.Mutex);
    // The last card's section is left out.
    s.Vastaaja = FakeKorttiDataVastaaja([](int32_t) { return QList<QPair<int32_t, QString>>{{3, "berg@vantaa.fi"}}; }, 1);
  }
  FServer.ClearRequests();
  try {
    Siirto.LueSelkarTiedot();
    FAIL() << "no error";
  } catch (const Exception& e) {
    // Two cards were asked for and one section came back, and the message names both counts. The
    // cards must hold no values afterwards, not even the one whose section did arrive.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("1 kortin tiedot 2 kysytyn"))) << e.Message().toStdString();
  }
  for (const auto& a : Siirto.Kortit().front()->AliKortit()) EXPECT_TRUE(a->Tiedot().empty());
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

TEST_F(ToSelkarTallennusTest, UnknownChoiceTextsAreLeftOutOfExistingCards) {
  // Record 1 has a known text, record 2 is a new card with an unknown one, and record 3 is card
  // 101 again with the same unknown text. The text is listed once and linked to both places where
  // it occurs.
  Lue("010101-123A;Aalto;mies\r\n030303-789C;Uusi;Tuntematon\r\n010101-123A;Aalto;Tuntematon\r\n",
      QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Sukupuoli"));
  Vertaa();
  ASSERT_EQ(Siirto.Tuntemattomat().size(), 1u);
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->Data, QStringLiteral("Tuntematon"));
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->LinkkiTiedot.size(), 2u);
  FServer.ClearRequests();
  Tallenna();
  // Only record 3 counts as skipped: its field 6 is left out, so the choice written by record 1
  // stands. The new card has nothing to keep and gets field 6 as an empty value.
  EXPECT_EQ(Siirto.OhitetutKentat(), 1);
  // The known text resolves to choice 1; the new card gets the field empty.
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 6, IntToVarRaw(1), "IGNORE"},
                                                     {-1, 1046, "030303-789C", "IGNORE"},
                                                     {-1, 2, "Uusi", "IGNORE"},
                                                     {-1, 6, "", "IGNORE"},
                                                     {101, 1046, "010101-123A", "IGNORE"},
                                                     {101, 2, "Aalto", "IGNORE"}}));
}

TEST_F(ToSelkarTallennusTest, TheKnownRowsOfAMultiRowValueReachTheExistingCard) {
  Lue("010101-123A;Aalto;Fysiikka 1\r\n020202-456B;Berg;Olematon kurssi\r\n",
      QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Kurssit"), {{QStringLiteral("Kurssit"), QStringLiteral("K40^K2")}});
  // The first record's courses get a second row, one that no course has.
  TToKortti* eka = Siirto.Kortit().front().get();
  const TKohdeKentta* kurssit = nullptr;
  for (const auto& t : eka->Tiedot())
    if (t->Kohde->Numero() == 40) kurssit = t->Kohde;
  ASSERT_NE(kurssit, nullptr);
  // Adding to a field that already has a value appends a row to it, which the check below
  // confirms. The value now mixes the known Fysiikka 1 with an unknown course.
  eka->AddTieto(const_cast<TKohdeKentta*>(kurssit), QStringLiteral("Olematon kurssi"));
  ASSERT_EQ(eka->GetTieto(kurssit)->Riveja(), 2);
  Vertaa();
  ASSERT_EQ(Siirto.Tuntemattomat().size(), 1u);
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->LinkkiTiedot.size(), 2u);
  FServer.ClearRequests();
  Tallenna();
  // Card 101 gets its known course as its one row; cards 102 and 103 had
  // only the unknown row and keep their courses.
  const QByteArray rivi = IntToVarRaw(8);
  // Builds the stored form of a one-row list by hand: the 16-bit count 1, the 16-bit length of the
  // row, then the row. The explicit size 2 is needed because the count contains a zero byte. The
  // length's high byte is fixed at 0, which holds for rows shorter than 256 bytes.
  QByteArray yksiRivi = QByteArray("\x01\x00", 2);
  yksiRivi += static_cast<char>(rivi.size());
  yksiRivi += '\0';
  yksiRivi += rivi;
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 40, yksiRivi, "IGNORE"}}));
  EXPECT_EQ(Siirto.OhitetutKentat(), 2);
}

TEST_F(ToSelkarTallennusTest, IdentificationOptions) {
  // Field 1 set to 1 marks card 104 as archived, so it can be found only with soArkisto.
  Store().Put(QStringLiteral("OppHenk"), 104, {{1, "1"}, {1046, "ARK-1"}, {2, "Arkisto"}});
  Store().Put(QStringLiteral("OppHenk"), 105, {{1046, "Iso"}});
  // The four records test an archived card in other letter case, an exact match, a match in letter
  // case only, and an empty identifier, which finds no card under any option.
  Lue("ark-1;a;b\r\nIso;a;b\r\niso;a;b\r\n;a;b\r\n");
  const struct {
    const char* Nimi;
    TToSelkarSiirto::TSiirtoOptiot Optiot;
    std::vector<std::vector<int32_t>> Osumat;
  } tapaukset[] = {
      {"all as new", {soUusina}, {{}, {}, {}, {}}},
      {"letter case ignored, archive left out", {}, {{}, {105}, {105}, {}}},
      {"archived cards too", {soArkisto}, {{104}, {105}, {105}, {}}},
      {"letter case told apart", {soCaseSens}, {{}, {105}, {}, {}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Siirto.SetOptiot(t.Optiot);
    // The same records are identified again for each case, so every run must replace the cards
    // found by the one before it.
    Siirto.Tunnista();
    ASSERT_EQ(Siirto.Kortit().size(), t.Osumat.size());
    for (size_t i = 0; i < t.Osumat.size(); ++i) {
      std::vector<int32_t> numerot;
      for (const auto& a : Siirto.Kortit()[i]->AliKortit()) numerot.push_back(a->Numero());
      EXPECT_EQ(numerot, t.Osumat[i]) << i;
    }
  }
}

TEST_F(ToSelkarTallennusTest, AtMost999CardsPerIdentifierAndOneWarning) {
  // Numbers 2001 to 3200 make 1200 cards with one identifier, enough to pass the limit.
  for (int32_t n = 2001; n <= 3200; ++n) Store().Put(QStringLiteral("OppHenk"), n, {{1046, "SAMA"}});
  Lue("SAMA;a;b\r\nsama;c;d\r\n");
  // Queued once although both records go over the limit: sama differs from SAMA only in letter
  // case, and the warning is given for the first of them.
  Script.ExpectModal(QStringLiteral("Ongelma tiedonsiirrossa"), [](TCustomForm& F) {
    auto& q = dynamic_cast<TOptionRequForm&>(F);
    EXPECT_EQ(q.Viesti->Text(), QStringLiteral("Tunnisteella SAMA löytyi yli 1000 korttia.\r\nVain 999 korttia päivitetään."));
    EXPECT_EQ(q.Icon(), IDI_WARNING);
    q.Ok->Click();
    return q.ModalResult();
  });
  Siirto.Tunnista();
  ASSERT_EQ(Siirto.Kortit().size(), 2u);
  // The limit holds for each record separately, so the second one also gets 999 cards and not what
  // the first left over.
  EXPECT_EQ(Siirto.Kortit()[0]->AliKortit().size(), 999u);
  EXPECT_EQ(Siirto.Kortit()[1]->AliKortit().size(), 999u);
}

TEST_F(ToSelkarTallennusTest, LinkTextsResolveToTheLinkedCard) {
  // An archived municipality resolves from the archived cards.
  Store().Put(QStringLiteral("kunnat"), 7, {{1, "1"}, {2, "Ahvenanmaa"}, {3, "478"}});
  // The texts differ from the cards' names in letter case. The captions checked below come from
  // the linked cards, Helsinki and not helsinki.
  Lue("010101-123A;Aalto;helsinki\r\n030303-789C;Uusi;Olematon kunta\r\n020202-456B;Berg;AHVENANMAA\r\n",
      QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Kotikunta"), {{QStringLiteral("Kotikunta"), QStringLiteral("K60^K2")}});
  Vertaa();
  ASSERT_EQ(Siirto.Tuntemattomat().size(), 1u);
  EXPECT_EQ(Siirto.Tuntemattomat()[0]->Data, QStringLiteral("Olematon kunta"));
  const TKohdeKentta* kunta = Siirto.Tuntemattomat()[0]->Kohde;
  ASSERT_EQ(kunta->Numero(), 60);
  ASSERT_NE(Siirto.Kortit()[0]->GetTieto(kunta), nullptr);
  EXPECT_EQ(Siirto.Kortit()[0]->GetTieto(kunta)->Caption(), QStringLiteral("Helsinki"));
  EXPECT_EQ(Siirto.Kortit()[2]->GetTieto(kunta)->Caption(), QStringLiteral("Ahvenanmaa"));
  FServer.ClearRequests();
  Tallenna();
  // A resolved link is saved as the number of the linked card: 2 for Helsinki, 7 for the archived
  // Ahvenanmaa. The third record has two existing cards and so writes the link to both.
  EXPECT_EQ(Tallennettu(), (std::vector<TMuutosRivi>{{101, 60, IntToVarRaw(2), "IGNORE"},
                                                     {-1, 1046, "030303-789C", "IGNORE"},
                                                     {-1, 2, "Uusi", "IGNORE"},
                                                     {-1, 60, "", "IGNORE"},
                                                     {102, 60, IntToVarRaw(7), "IGNORE"},
                                                     {103, 60, IntToVarRaw(7), "IGNORE"}}));
}

// The progress indicator moves card by card while a field's texts are
// resolved.
// A progress indicator that records every percentage it is given.
class TKirjaavaVuzir : public TVuzirIndicator {
 public:
  bool Visible() const override { return FNakyy; }
  int32_t Prosentti() const override { return Arvot.empty() ? 0 : Arvot.back(); }
  void ShowForm(TObject*) override { FNakyy = true; }
  void HideForm() override { FNakyy = false; }
  void SetProsentti(int32_t Value) override { Arvot.push_back(Value); }
  // The percentages Odotetut in this order among whatever else was shown.
  bool Nayttanyt(std::initializer_list<int32_t> Odotetut) const {
    // Looks for a subsequence: each recorded value can match at most the next expected one, and
    // others are skipped. With 0, 10, 33, 50, 66 recorded, the list 0, 33, 66 is found but 33, 10
    // is not. An empty list is always found.
    auto seuraava = Odotetut.begin();
    for (int32_t a : Arvot)
      if (seuraava != Odotetut.end() && a == *seuraava) ++seuraava;
    return seuraava == Odotetut.end();
  }
  std::vector<int32_t> Arvot;

 private:
  bool FNakyy = false;
};

TEST_F(ToSelkarTallennusTest, IdentifyingAndReadingTheCardsAdvanceTheProgressCardByCard) {
  Lue("010101-123A;Aalto;a@b.fi\r\n030303-789C;Uusi;u@b.fi\r\n020202-456B;Berg;b@b.fi\r\n");
  TKirjaavaVuzir vuzir;
  // Puts the earlier indicator back when the test ends, also after an exception. It is declared
  // after vuzir and so destroyed before it, which keeps the global pointer from outliving the
  // object.
  struct TPalauta {
    TVuzirIndicator* Vanha;
    ~TPalauta() { SetVuzir(Vanha); }
  } palauta{SetVuzir(&vuzir)};
  vuzir.ShowForm(nullptr);
  Siirto.Tunnista();
  // With three records the steps are 0, 100/3 = 33 and 200/3 = 66, rounded down; identification
  // also shows 100 at the end.
  EXPECT_TRUE(vuzir.Nayttanyt({0, 33, 66, 100})) << ::testing::PrintToString(vuzir.Arvot);
  // Without this the percentages of the identification would satisfy the check on the reading
  // stage.
  vuzir.Arvot.clear();
  Siirto.LueSelkarTiedot();
  Siirto.FilterVrkKentat();
  EXPECT_TRUE(vuzir.Nayttanyt({0, 33, 66})) << ::testing::PrintToString(vuzir.Arvot);
}

TEST_F(ToSelkarTallennusTest, ResolvingAFieldAdvancesTheProgressCardByCard) {
  TKirjaavaVuzir vuzir;
  Lue("010101-123A;Aalto;Helsinki\r\n030303-789C;Uusi;Espoo\r\n020202-456B;Berg;Vantaa\r\n",
      QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Kotikunta"), {{QStringLiteral("Kotikunta"), QStringLiteral("K60^K2")}});
  // Installed only after Lue, so the percentages shown while the file is read are not recorded.
  TVuzirIndicator* vanha = SetVuzir(&vuzir);
  vuzir.ShowForm(nullptr);
  Vertaa();
  SetVuzir(vanha);
  // 0, 33 and 66 in this order among whatever the requests showed.
  EXPECT_TRUE(vuzir.Nayttanyt({0, 33, 66})) << ::testing::PrintToString(vuzir.Arvot);
}

TEST_F(ToSelkarTallennusTest, PopulationRegisterFieldsStayAsTheCardHasThem) {
  // The e-mail address comes from the population register on every card.
  Store().Put(QStringLiteral("OppHenk"), 101,
              {{2, "Aalto"}, {1046, "010101-123A"}, {33, "aino@espoo.fi"}, {60011, fakeserver::Int32Le(33)}});
  Store().Put(QStringLiteral("OppHenk"), 102,
              {{2, "Berg"}, {1046, "020202-456B"}, {33, "berg@oulu.fi"}, {60011, fakeserver::Int32Le(33)}});
  Store().Put(QStringLiteral("OppHenk"), 103,
              {{2, "Berg"}, {1046, "020202-456B"}, {33, "berg@vantaa.fi"}, {60011, fakeserver::Int32Le(33)}});
  Lue("010101-123A;Aalto;aino@helsinki.fi\r\n020202-456B;Berg;berg@helsinki.fi\r\n");
  // Columns count from 0, so index 2 is the e-mail column. The target field is fetched once and
  // then used to look up values on both the incoming and the existing cards.
  const TKohdeKentta* osoite = (*Siirto.SiirtoKentat())[2]->Kohde();
  Siirto.Tunnista();
  Siirto.LueSelkarTiedot();
  Siirto.FilterVrkKentat();
  // A reference, not a copy: the size and contents checked after FilterSamat are those of the
  // transfer itself.
  const auto& kortit = Siirto.Kortit();
  ASSERT_EQ(kortit.size(), 2u);
  // One existing card: the incoming card takes the card's value.
  EXPECT_EQ(kortit[0]->GetKohdeText(osoite), QStringLiteral("aino@espoo.fi"));
  ASSERT_NE(kortit[0]->AliKortit()[0]->VrkKentat(), nullptr);
  EXPECT_TRUE(kortit[0]->AliKortit()[0]->GetTieto(osoite)->VrkKentta());
  // Two: the values are only marked.
  EXPECT_EQ(kortit[1]->GetKohdeText(osoite), QStringLiteral("berg@helsinki.fi"));
  for (const auto& a : kortit[1]->AliKortit()) EXPECT_TRUE(a->GetTieto(osoite)->VrkKentta());
  // Nothing else differs on card 101: it drops out of the transfer.
  Siirto.FilterSamat();
  ASSERT_EQ(kortit.size(), 1u);
  // The record of card 101 is gone, so index 0 is now what was the second record.
  EXPECT_EQ(kortit[0]->GetKohdeText(osoite), QStringLiteral("berg@helsinki.fi"));
}


// The only card a one-record import changed: the new card's number the
// server gave, or the one existing card.
TEST_F(ToSelkarTallennusTest, TheOnlyChangedCardIsKnownAfterTheSave) {
  const struct {
    const char* Nimi;
    const char* Tietue;
    bool Uusi;
  } tapaukset[] = {{"a new card", "030303-789C;Uusi;uusi@turku.fi\r\n", true},
                   {"one existing card", "010101-123A;Aalto;aino@helsinki.fi\r\n", false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The save of the previous round released the hold set in SetUp, so it is set again for each
    // case.
    Tallennus().HoldSaves();
    Lue(t.Tietue);
    Vertaa();
    FServer.ClearRequests();
    const int32_t tulos = Tallenna();
    const std::vector<TMuutosRivi> tallennettu = Tallennettu();
    ASSERT_FALSE(tallennettu.empty());
    EXPECT_EQ(tallennettu.front().Kortti, t.Uusi ? -1 : 101);
    if (t.Uusi) {
      // The request said -1; the number returned is the one the server gave, above the highest
      // existing card, 103.
      EXPECT_GT(tulos, 103);
      EXPECT_EQ(Store().Field(QStringLiteral("OppHenk"), tulos, 2), QByteArray("Uusi"));
      EXPECT_EQ(Siirto.AinoaMuuttunut(), tulos);
    } else {
      EXPECT_EQ(Siirto.AinoaMuuttunut(), 101);
    }
  }
}

// Rows of a table appended with the multi-row option: the existing card's
// courses and their dates stay first, the incoming row follows, and the two
// columns keep their rows side by side.
TEST_F(ToSelkarTallennusTest, TheMultiRowOptionAppendsBehindTheExistingRows) {
  // Gives card 1 the identifier used in the file, so the record updates that card and does not
  // create a new one.
  Store().PutField(QStringLiteral("OppHenk"), 1, 1046, "AINO");
  {
    // The card's values as the server prints them: the rows on lines.
    auto& s = FServer.State<TFakePrntState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Builds the answer from the cells the request asks for, so it does not depend on the order or
    // number of the fields. Fields 40 and 41 return two lines each, which become two rows.
    s.Vastaaja = [](const TFakePrntPyynto& p) {
      const QList<TFakeTulSolu> solut = FakeTulSolut(p.Gridit.front().Data);
      return FakeKorttiDataVastaaja([solut](int32_t) {
        QList<QPair<int32_t, QString>> arvot;
        for (const TFakeTulSolu& s : solut) {
          if (s.Tieto.startsWith(QLatin1String("K1046"))) arvot.append({s.Rivi, QStringLiteral("AINO")});
          if (s.Tieto.startsWith(QLatin1String("K2"))) arvot.append({s.Rivi, QStringLiteral("Aalto")});
          if (s.Tieto.startsWith(QLatin1String("K40")))
            arvot.append({s.Rivi, QStringLiteral("Matematiikka 1\r\nÄidinkieli 1")});
          if (s.Tieto.startsWith(QLatin1String("K41"))) arvot.append({s.Rivi, QStringLiteral("20.10.2026\r\n18.12.2026")});
        }
        return arvot;
      })(p);
    };
  }
  Siirto.SetOptiot({soMonirivit});
  Lue("AINO;Aalto;Fysiikka 1;1.2.2027\r\n", QStringLiteral("1,Avainkoodi\n2,Sukunimi\n3,Kurssit\n4,Suorituspäivä"),
      {{QStringLiteral("Kurssit"), QStringLiteral("K40^K2")}});
  Vertaa();
  EXPECT_TRUE(Siirto.Tuntemattomat().empty());
  FServer.ClearRequests();
  Tallenna();
  std::map<int32_t, QList<QByteArray>> rivit;
  for (const TMuutosRivi& m : Tallennettu()) {
    ASSERT_EQ(m.Kortti, 1);
    if (m.Kentta != 40 && m.Kentta != 41) continue;
    // A 16-bit count, then each row with a 16-bit length.
    QList<QByteArray>& r = rivit[m.Kentta];
    ASSERT_GE(m.Uusi.size(), 2);
    const int lkm = fakeserver::ReadInt16Le(m.Uusi, 0);
    // Reading starts after the 2-byte count, and each round moves past a 2-byte length and its
    // row. Ending exactly at the value's size shows that the count and the lengths agree and that
    // no bytes are left over.
    qsizetype pos = 2;
    for (int i = 0; i < lkm; ++i) {
      const int n = fakeserver::ReadInt16Le(m.Uusi, pos);
      r.append(m.Uusi.mid(pos + 2, n));
      pos += 2 + n;
    }
    EXPECT_EQ(pos, m.Uusi.size()) << m.Kentta;
  }
  // Rows 3 and 4 are the card's own courses and 8 is the incoming Fysiikka 1. Row n of field 40
  // belongs with row n of field 41, so the date 1.2.2027 must also come third.
  EXPECT_EQ(rivit[40], (QList<QByteArray>{IntToVarRaw(3), IntToVarRaw(4), IntToVarRaw(8)}));
  EXPECT_EQ(rivit[41], (QList<QByteArray>{fakeserver::FakePvm(2026, 10, 20), fakeserver::FakePvm(2026, 12, 18),
                                          fakeserver::FakePvm(2027, 2, 1)}));

  // A second existing card without courses but with as many values, so
  // that nothing fills it up: its courses are the incoming row alone, not
  // the first card's rows again.
  TToKortti* k = Siirto.Kortit().front().get();
  k->AddTunnistusKortti(2);
  TToKortti* toinen = k->AliKortit().back().get();
  // The second card gets every field of the record except 40, so it has no courses of its own. The
  // extra field muu then makes up the count, which the check below compares with the record's.
  for (const auto& t : k->Tiedot())
    if (t->Kohde->Numero() != 40) toinen->AddTieto(t->Kohde, QStringLiteral("x"));
  TKohdeKentta muu;
  toinen->AddTieto(&muu, QStringLiteral("y"));
  ASSERT_EQ(toinen->Tiedot().size(), k->Tiedot().size());
  FServer.ClearRequests();
  Tallennus().HoldSaves();
  Tallenna();
  int kurssit = 0;
  for (const TMuutosRivi& m : Tallennettu()) {
    if (m.Kortti != 2 || m.Kentta != 40) continue;
    ++kurssit;
    ASSERT_GE(m.Uusi.size(), 2);
    EXPECT_EQ(fakeserver::ReadInt16Le(m.Uusi, 0), 1) << "the incoming row only";
  }
  // The loop checks nothing if the entry is missing, so this makes sure that card 2 got its
  // courses, and got them once.
  EXPECT_EQ(kurssit, 1);
  // The card still refers to muu, a local variable, while Siirto lives on after the test body. The
  // values are removed before muu goes out of scope.
  toinen->PoistaTiedot();
}

// A register of payers whose bank fields take input help from the banks'
// register.
class ToSelkarSyottoapuTest : public ToSelkarTallennusTest {
 protected:
  // Adds two registers to the server. Card 0 of a register defines its fields, and card 1 of
  // maksajat.knt gives the layout. Both bank fields link to pankit, but the layout makes field 3
  // show its field 2, the code, and field 4 its field 3, the name.
  void AsennaPalvelimelle() override {
    auto kentta = [](int32_t Nro, int32_t Tyyppi, const char* Nimi, const char* Link = "") {
      fakeserver::TFakeKentta k;
      k.Numero = Nro;
      k.Tyyppi = Tyyppi;
      k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
      k.LinkKanta = QString::fromLatin1(Link);
      return k;
    };
    TFakeCardStore& store = Store();
    store.Put(QStringLiteral("maksajat"), 0,
              fakeserver::FakeNollaKortti({kentta(1, 6, "Arkistoitu"), kentta(2, 0, "Nimi"),
                                           kentta(3, 0, "BIC-tunnus", "pankit"), kentta(4, 0, "Pankki", "pankit")}));
    auto paikka = [](int32_t Nro, int Top, const char* LinkMuoto = "") {
      fakeserver::TFakeAsettelu a = fakeserver::FakePaikka(Nro, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8,
                                                           Top, 200);
      a.LinkMuoto = QString::fromLatin1(LinkMuoto);
      a.ReadGroups = a.WriteGroups = {1, 2, 3};
      return a;
    };
    store.Put(QStringLiteral("maksajat.knt"), 1,
              fakeserver::FakeAsetteluKortti({QStringLiteral("Tiedot")},
                                             {paikka(2, 8), paikka(3, 56, "K2"), paikka(4, 104, "K3")}, {}));
    store.Put(QStringLiteral("pankit"), 0,
              fakeserver::FakeNollaKortti({kentta(1, 6, "Arkistoitu"), kentta(2, 0, "BIC"), kentta(3, 0, "Nimi")}));
    store.Put(QStringLiteral("pankit"), 1, {{2, "NDEAFIHH"}, {3, "Nordea Pankki"}});
    store.Put(QStringLiteral("pankit"), 2, {{2, "OKOYFIHH"}, {3, "OP Osuuspankki"}});
    // Archived, so its texts are offered after those of the other banks. The test needs it for Akt
    // and HELS, which no other bank's text begins with.
    store.Put(QStringLiteral("pankit"), 3, {{1, "1"}, {2, "HELSFIHH"}, {3, "Aktia Pankki"}});
    TFakeRegistryState& s = FServer.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const char* r : {"maksajat", "maksajat.knt", "pankit"})
      s.Registers.push_back(FakeDemoPiilotettu(QString::fromLatin1(r)));
  }
};

TEST_F(ToSelkarSyottoapuTest, InputHelpCompletesTheBeginningOfAHelpText) {
  Kohdekanta = FKannat.FindRekByName(QStringLiteral("maksajat"));
  ASSERT_NE(Kohdekanta, nullptr);
  Siirto.SetOptiot({soUusina});
  Lue("Maija;FI2112345600000785;Nord\r\n"
      "Matti;OKOY;Akt\r\n"
      "Liisa;HELS;nord\r\n"
      "Ville;FI2112345600000786;OP\r\n",
      QStringLiteral("1,Nimi\n2,BIC-tunnus\n3,Pankki"));
  // Has to run before Vertaa, so that the completed texts and not the typed beginnings are
  // compared and resolved.
  Siirto.TaydennaSyottoapuKentat();
  Vertaa();
  EXPECT_TRUE(Siirto.Tuntemattomat().empty()) << "input help leaves no unknown values";
  FServer.ClearRequests();
  Tallenna();
  // An IBAN gives its bank's code first; the beginning of a help text is
  // completed (archived texts after the others); a text no help text begins
  // with, in letter case too, stays as it came.
  const struct {
    int32_t Kortti;
    const char* Bic;
    const char* Pankki;
  } odotettu[] = {{-1, "NDEAFIHH", "Nordea Pankki"},
                  {-2, "OKOYFIHH", "Aktia Pankki"},
                  {-3, "HELSFIHH", "nord"},
                  {-4, "FI2112345600000786", "OP Osuuspankki"}};
  std::vector<TMuutosRivi> odotetut;
  const char* const nimet[] = {"Maija", "Matti", "Liisa", "Ville"};
  // Each record gives three entries in column order, twelve in all. Ville's account number differs
  // from Maija's in the last digit only, which breaks the IBAN check sum, so it stays as text.
  // Liisa's nord stays too, since its small n does not match Nordea.
  for (size_t i = 0; i < 4; ++i) {
    odotetut.push_back({odotettu[i].Kortti, 2, nimet[i], "IGNORE"});
    odotetut.push_back({odotettu[i].Kortti, 3, odotettu[i].Bic, "IGNORE"});
    odotetut.push_back({odotettu[i].Kortti, 4, odotettu[i].Pankki, "IGNORE"});
  }
  EXPECT_EQ(Tallennettu(), odotetut);
}

// A loader takes its separator, character set and fields from its
// definition card (the export definitions keep them in the same fields).
TEST_F(ToSelkarTallennusTest, ALoaderTakesItsSettingsFromItsDefinitionCard) {
  const struct {
    const char* Nimi;
    int Koodi;
    TSiirtoCharSet CharSet;
    QByteArray Tiedosto;
  } tapaukset[] = {
      {"windows", 1, csAnsi, "\xc4ij\xe4l\xe4\tOulu\r\n"},
      {"ms-dos", 2, csOEM, "\x8eij\x84l\x84\tOulu\r\n"},
      {"7-bit", 3, cs7bit, "[ij{l{\tOulu\r\n"},
      {"utf-8", 4, csUtf, "\xc3\x84ij\xc3\xa4l\xc3\xa4\tOulu\r\n"},
  };
  TKanta* maaritykset = FKannat.FindRekByName(QStringLiteral("ownsavers"));
  ASSERT_NE(maaritykset, nullptr);
  int32_t numero = 10;
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    ++numero;
    // Field 11 holds the separator by name, field 20 the character set as a single byte from 1 to
    // 4, and field 100 the columns, one to a line. Each case has its own card, 11 to 14.
    Store().Put(QStringLiteral("ownsavers"), numero,
                {{11, "#TAB"}, {20, QByteArray(1, static_cast<char>(t.Koodi))}, {100, "1,Nimi\r\n2,Kunta"}});
    std::unique_ptr<TRekKortti> kortti = maaritykset->RekKorttiCreate();
    ASSERT_TRUE(kortti->Read(numero));
    TErotinLoader l;
    l.Init(kortti.get());
    EXPECT_EQ(l.Erotin(), QStringLiteral("\t"));
    EXPECT_EQ(l.CharSet(), t.CharSet);
    // The four files hold the same text in different bytes: Ä is C4, 8E, the character [ or the
    // pair C3 84. All must therefore read as the same records, and a wrong character set would
    // show in the name Äijälä.
    l.SetFileName(loadertesti::Lahde("init", "tuonti.txt", t.Tiedosto));
    EXPECT_EQ(loadertesti::Lue(l), (QStringList{"SIIRTOHEADER 2", "Nimi", "Kunta", "SIIRTO 2", "Äijälä", "Oulu"}));
  }
}

}  // namespace
