/*
 * Runs the client side of the card registers against a small in-memory server. The fixture
 * installs a request hook, so a read or write made through a register reaches the fake server as
 * raw bytes, which the server logs and answers from its own map of cards. Tests put cards into
 * that map, use the client objects, and then check both the results and the logged requests. The
 * list of registers and the field catalogue are also set as global pointers, which must be cleared
 * after each test. Later parts cover listeners, form layouts, form registers and field predicates.
 */
#include "record/kanta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "platform/DateTime.h"
#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/SuomiFiUtils.h"
#include "record/kenttanum.h"
#include "record/kortinnimi.h"
#include "record/kouluntiedot.h"
#include "record/multi.h"
#include "support/TestSupport.h"

using testsupport::FromHex;

namespace kantatest {
namespace {

// Little-endian helpers of the fake server, independent of the client's.
QByteArray I32(int32_t v) {
  QByteArray b(4, '\0');
  // The value is made unsigned before shifting, so a negative number gives its two's complement
  // bytes: -1 becomes FF FF FF FF.
  for (int i = 0; i < 4; ++i) b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return b;
}
int32_t RdI32(const QByteArray& b, int& p) {
  uint32_t v = 0;
  // The cast to uint8_t keeps a byte of 80 or more from being sign-extended, which would set all
  // the bits above it. The caller must make sure four bytes remain at p.
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(b[p + i])) << (8 * i);
  p += 4;
  return int32_t(v);
}
int RdI16(const QByteArray& b, int& p) {
  // The cast to int16_t restores the sign: FF FF reads as -1, not 65535.
  const int v = int16_t(uint8_t(b[p]) | (uint8_t(b[p + 1]) << 8));
  p += 2;
  return v;
}
QByteArray Rd32(const QByteArray& b, int& p) {
  // Reads a 32-bit length and then that many bytes, leaving p at the next value. L32 below writes
  // the same form.
  const int n = RdI32(b, p);
  QByteArray r = b.mid(p, n);
  p += n;
  return r;
}
QByteArray L32(const QByteArray& s) { return I32(int32_t(s.size())) + s; }

// A registry server answering the register commands from its own cards.
struct FakeServer {
  // Keyed by register name and card number. Card 0 of a register holds its field definitions and
  // settings.
  std::map<std::pair<QString, int32_t>, QByteArray> Cards;
  std::vector<QByteArray> Requests;
  std::vector<bool> ReadOnly;
  int32_t NextCard = 500;

  QByteArray Answer(const QByteArray& req, bool ro) {
    // Logged before the command is examined, so commands the server does not know are recorded
    // too. The read-only flag goes to a parallel list; a test that clears only Requests can no
    // longer match the two by index.
    Requests.push_back(req);
    ReadOnly.push_back(ro);
    const QByteArray cmd = req.left(4);
    int p = 4;
    if (cmd == "CARD") {
      const QString kanta = QString::fromLatin1(Rd32(req, p));
      const QByteArray nrot = Rd32(req, p);
      QByteArray r;
      // RdI32 advances i, which is why the loop has no step of its own.
      for (int i = 0; i + 4 <= nrot.size();) {
        const int32_t n = RdI32(nrot, i);
        auto it = Cards.find({kanta, n});
        // A card that does not exist is simply left out of the reply. The client has to notice the
        // absence, as no error is sent.
        if (it != Cards.end()) r += I32(n) + L32(it->second);
      }
      return r;
    }
    if (cmd == "SAVK") {
      const QString kanta = QString::fromLatin1(Rd32(req, p));
      int32_t n = RdI32(req, p);
      // Number -1 asks for a new card. The first one gets 500, and the reply tells the client
      // which number was given.
      if (n == -1) n = NextCard++;
      Cards[{kanta, n}] = Rd32(req, p);
      return I32(n);
    }
    if (cmd == "GET ") {
      // Parameter list: code, text, count, then typed values.
      p += 4;
      // RdI32 moves p past the length before the length itself is added, since the right side of a
      // compound assignment is evaluated first from C++17 on.
      p += RdI32(req, p);
      RdI32(req, p);
      RdI32(req, p);
      const QString kanta = QString::fromLatin1(Rd32(req, p));
      for (int i = 0; i < 5; ++i) RdI32(req, p);  // kortti (type, length, value), then type and length
      const int32_t kentta = RdI32(req, p);
      // The card number in the request is read past and card 0 is used regardless.
      auto it = Cards.find({kanta, 0});
      if (it == Cards.end()) return {};
      TRekKorttiBase k;
      k.SetData(it->second);
      const QByteArray v = k.Get(kentta);
      // The reply mirrors what FirstRaw takes apart: code, empty text, a count of one, a type, and
      // the value with its length.
      return I32(200) + I32(0) + I32(1) + I32(3) + L32(v);
    }
    // A fixed count, whatever cards are stored; MaxKortteja is checked against it.
    if (cmd == "KANC") return I32(42);
    if (cmd == "CREK") {
      // This name has a 16-bit length, unlike the 32-bit ones of the other commands.
      const int n = RdI16(req, p);
      const QByteArray nimi = req.mid(p, n);
      return L32(nimi) + I32(0) + I32(0);
    }
    // Other commands, such as SAVF and EVNT, get an empty answer and change no card. Tests can
    // only look at their logged requests.
    return {};
  }
  int Count(const char* cmd) const {
    int n = 0;
    // The comparison adds 1 or 0. Clearing Requests therefore also resets these counts.
    for (const QByteArray& r : Requests) n += r.startsWith(cmd);
    return n;
  }
};

TKantaParamCodec TestiCodec() {
  TKantaParamCodec c;
  // Builds the parameter list that the GET branch of the fake server reads: code, empty text,
  // three values, then the register name, card and field, each with a type and a length.
  c.GetPayload = [](const QString& kanta, int32_t kortti, int32_t kentta) {
    const QByteArray t = kanta.toLatin1();
    return I32(0) + I32(0) + I32(3) + I32(4) + L32(t) + I32(1) + L32(I32(kortti)) + I32(1) + L32(I32(kentta));
  };
  c.FirstRaw = [](const QByteArray& reply) -> QByteArray {
    int p = 4;
    // Skips the reply's text after its code. The check below then covers a reply that ends before
    // the count, and reading the count in that same condition moves p on to the type.
    p += RdI32(reply, p);
    if (p + 4 > reply.size() || RdI32(reply, p) < 1) return {};
    RdI32(reply, p);
    return Rd32(reply, p);
  };
  return c;
}

QByteArray ListItem(const char* nimi, const char* fi, int32_t idx = 0) {
  // The whole entry carries its own length around the four texts and two numbers. The first number
  // is what IndexKentta returns.
  return L32(L32(nimi) + L32(fi) + L32("") + L32("") + I32(idx) + I32(0));
}

class KantaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The codec and the hook go in before the register list, so the list can reach the server from
    // the moment it has registers.
    Lista.SetParamCodec(TestiCodec());
    Lista.SetOnRequest([this](const QByteArray& r, bool ro) { return Server.Answer(r, ro); });
    Lista.SetKannat(ListItem("OppHenk", "Opiskelijat", 1) + ListItem("Kurssit", "Kurssit") +
                    ListItem("OppHenk.hku", "Haut") + ListItem("OptHenk", "Opettajat") +
                    ListItem("OppHenk.knt", "Asettelut"));
    SetClientKannat(&Lista);
    SetSelkarKentat(&Kentat);
  }
  void TearDown() override {
    // The global pointers refer to fixture members and would dangle after the test. The form
    // register cache is not part of the fixture either, and would carry over into the next test.
    SetClientKannat(nullptr);
    SetSelkarKentat(nullptr);
    LomakeKannat().ClearKantaCache();
  }
  QByteArray CardBytes(int32_t nro, std::initializer_list<std::pair<int32_t, QByteArray>> fields) {
    TRekKorttiBase k;
    k.Setkortti(nro);
    // Packs fields into the raw form in which the server keeps a card.
    for (auto& [n, v] : fields) k.Add(n, v);
    return k.Data();
  }
  QByteArray Definition(int32_t tyyppi, const QString& nimi, int32_t leader = 0) {
    TKenttaMaaritys m;
    m.SetTyyppi(tyyppi);
    m.SetNimi(nimi);
    m.SetLeader(leader);
    return m.Maaritys();
  }

  // Declared before Lista and thus destroyed after it, so the hook still has a server to call
  // while the list is being torn down.
  FakeServer Server;
  TClientKannat Lista;
  TSelkarKentat Kentat;
};

TEST_F(KantaTest, RegisterList) {
  EXPECT_EQ(Lista.Count(), 5);
  // Names are matched without regard to case, and a leading * matches by ending.
  EXPECT_EQ(Lista.FindRekByName("opphenk")->Nimi(), "OppHenk");
  EXPECT_EQ(Lista.FindRekByName("*.hku")->Nimi(), "OppHenk.hku");
  EXPECT_EQ(Lista.FindRekByName("nothere"), nullptr);
  EXPECT_EQ(Lista.Known(TKnownKanta::OppHenk), Lista.FindRekByName("OppHenk"));
  EXPECT_EQ(Lista.Known(TKnownKanta::OppHenkHku)->Nimi(), "OppHenk.hku");
  EXPECT_EQ(Lista.Known(TKnownKanta::Lk), nullptr);
  EXPECT_EQ(Lista.Kannat()->Count(), 5);
  EXPECT_EQ(Lista.FindRekByName("OppHenk")->IndexKentta(), 1);
  // Creating a register that is already listed returns the existing one and sends nothing. Only
  // the unknown name Uusi leads to a CREK request, which must not be marked read-only.
  EXPECT_EQ(Lista.CreateRek("Kurssit", "x", 10)->Nimi(), "Kurssit");
  EXPECT_EQ(Server.Count("CREK"), 0);
  TKanta* uusi = Lista.CreateRek("Uusi", "Uusi", 10);
  ASSERT_NE(uusi, nullptr);
  EXPECT_EQ(Server.Count("CREK"), 1);
  EXPECT_FALSE(Server.ReadOnly.back());
  // A truncated list keeps what was read.
  EXPECT_THROW(Lista.SetKannat(ListItem("A", "a") + ListItem("B", "b").left(10)), ERangeError);
  EXPECT_EQ(Lista.Count(), 1);
  EXPECT_EQ(Lista.Known(TKnownKanta::OppHenk), nullptr);
}

TEST_F(KantaTest, NoHookMeansNothing) {
  TClientKannat bare;
  TKanta* k = bare.AddKanta("X", "", "", "", 0, 0);
  auto kortti = k->RekKorttiCreate();
  // Without a request hook a read fails, a new card gets no number (-1) and the count is 0;
  // nothing throws.
  EXPECT_FALSE(kortti->Read(5));
  EXPECT_EQ(kortti->kortti(), -1);
  EXPECT_EQ(kortti->WriteNew(), -1);
  EXPECT_EQ(k->MaxKortteja(), 0);
}

TEST_F(KantaTest, ReadWriteCards) {
  TKanta* opp = Lista.Known(TKnownKanta::OppHenk);
  Server.Cards[{"OppHenk", 7}] = CardBytes(7, {{2, "Virtanen"}});
  auto k = opp->RekKorttiCreate();
  EXPECT_TRUE(k->Read(7));
  EXPECT_EQ(k->GetText(2), "Virtanen");
  EXPECT_EQ(k->kortti(), 7);
  EXPECT_TRUE(Server.ReadOnly.back());
  // The request is the command, the register name, the packed card numbers and a final character.
  // ReadAndLog differs from Read only in sending 1 instead of 0 there.
  EXPECT_EQ(Server.Requests.back(), "CARD" + L32("OppHenk") + L32(I32(7)) + "0");
  EXPECT_TRUE(k->ReadAndLog(7));
  EXPECT_TRUE(Server.Requests.back().endsWith("1"));
  // A failed read must not leave card 7 in the object: the number turns to -1 and the fields are
  // emptied.
  EXPECT_FALSE(k->Read(8));
  EXPECT_EQ(k->kortti(), -1);
  EXPECT_TRUE(k->Empty());
  // Card 0 only through the definition-card object.
  const size_t before = Server.Requests.size();
  EXPECT_FALSE(k->Read(0));
  k->Write(0);
  EXPECT_EQ(Server.Requests.size(), before);
  k->AddText(2, "Uusi");
  const int32_t nro = k->WriteNew();
  EXPECT_EQ(nro, 500);
  EXPECT_EQ(Server.Requests.back(), "SAVK" + L32("OppHenk") + I32(-1) + L32(k->Data()));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Server.Cards[{"OppHenk", 500}]), k->Data());
  EXPECT_EQ(opp->MaxKortteja(), 42);
}

TEST_F(KantaTest, Prefetch) {
  TKanta* opp = Lista.Known(TKnownKanta::OppHenk);
  for (int32_t n : {5, 6, 7}) Server.Cards[{"OppHenk", n}] = CardBytes(n, {{1, QByteArray::number(n)}});
  {
    auto k = opp->RekKorttiCreate();
    for (int32_t n : {5, 6, 7}) k->AddPrefetch(n);
    // The first read, of 5, fetches the three announced cards in one request, and 6 and 7 are then
    // served without asking the server.
    for (int32_t n : {5, 6, 7}) {
      EXPECT_TRUE(k->Read(n));
      EXPECT_EQ(k->GetInt(1), n);
    }
    ASSERT_EQ(Server.Count("CARD"), 1);
    EXPECT_EQ(Server.Requests.back(), "CARD" + L32("OppHenk") + L32(I32(5) + I32(6) + I32(7)) + "0");
  }
  Server.Requests.clear();
  {
    auto k = opp->RekKorttiCreate();
    k->AddPrefetch(5);
    EXPECT_TRUE(k->Read(5));
    EXPECT_EQ(Server.Requests.back(), "CARD" + L32("OppHenk") + L32(I32(5)) + "0");
  }
  Server.Requests.clear();
  {
    auto k = opp->RekKorttiCreate();
    for (int32_t n : {5, 6, 7}) k->AddPrefetch(n);
    // Card 6 is not the first one announced, so it is fetched alone. Reading 5 then triggers the
    // whole batch, 6 included, and the last two reads need no request: two in all.
    EXPECT_TRUE(k->Read(6));
    EXPECT_EQ(Server.Requests.back(), "CARD" + L32("OppHenk") + L32(I32(6)) + "0");
    EXPECT_TRUE(k->Read(5));
    EXPECT_EQ(Server.Requests.back(), "CARD" + L32("OppHenk") + L32(I32(5) + I32(6) + I32(7)) + "0");
    EXPECT_TRUE(k->Read(6));
    EXPECT_TRUE(k->Read(7));
    EXPECT_EQ(Server.Count("CARD"), 2);
  }
}

TEST_F(KantaTest, DefinitionsAndSchoolFields) {
  TKanta* opp = Lista.Known(TKnownKanta::OppHenk);
  TRekKorttiBase defs;
  defs.Add(2, Definition(0, "Sukunimi"));
  defs.Add(3, Definition(0, "Etunimi"));
  defs.Add(5, Definition(3, "Henkilötunnus"));
  defs.Add(15, Definition(-1, "Kurssi"));
  TRekKorttiBase nolla;
  // Field 1 of card 0 holds the field definitions as a complete card nested inside it, one field
  // per definition.
  nolla.Add(1, defs.Data());
  nolla.Add(10, "OppFi");
  // The length argument is needed because a plain literal would end at the zero byte. 05 00 is the
  // 16-bit length of the five characters K2&K4, and Aakkostus returns the text without it.
  nolla.Add(100, QByteArray("\x05\x00", 2) + "K2&K4");
  nolla.Add(10005, "K3");
  nolla.Add(10006, "K6");
  nolla.Add(20005, "info3");
  nolla.Add(30005, QByteArray("\x09\x00", 2) + "abcde");
  Server.Cards[{"OppHenk", 0}] = nolla.Data();
  auto kentat = opp->Kentat();
  ASSERT_EQ(kentat->Count(), 4);
  EXPECT_EQ(kentat->Etsi(5)->Nimi(), "Henkilötunnus");
  EXPECT_EQ(kentat->Etsi(15)->Tyyppi(), -1);
  // Sort orders per school.
  EXPECT_EQ(opp->Aakkostus(), "K2&K4");
  // With school index 3 the getters turn from the common field 100 to fields 10005, 10006, 20005
  // and 30005.
  Kentat.SetKouluIndex(3);
  EXPECT_EQ(opp->Aakkostus(), "K3");
  EXPECT_EQ(opp->PikaAakkostus(), "K6");
  EXPECT_EQ(opp->RekisterinInfoTieto(), "info3");
  // Here the two leading bytes are part of the result: 09 00 is returned together with abcde.
  EXPECT_EQ(opp->ListaAakkostus(), QString::fromLatin1(QByteArray("\x09\x00", 2) + "abcde"));
  opp->SaveAakkostus("K9");
  // The fake server does not carry out SAVF, so the request itself is the evidence.
  EXPECT_EQ(Server.Requests.back(), "SAVF" + L32("OppHenk") + I32(0) + I32(10005) + L32("K9"));
  // Storing one definition rewrites card 0.
  opp->TallennaKentanTiedot(4, Definition(0, "Kutsumanimi"), LajiKentta);
  TRekKorttiBase stored, storedDefs;
  stored.SetData(Server.Cards[{"OppHenk", 0}]);
  storedDefs.SetData(stored.Get(1));
  // The nested definitions must keep 2, 3, 5 and 15 and gain 4, in ascending order; losing the
  // others would wipe the register's fields.
  EXPECT_EQ(storedDefs.Kurssit(), (TIntegerArray{2, 3, 4, 5, 15}));
  // Fixed localised names win over card 0.
  EXPECT_EQ(opp->LokalisoituRekisteriNimi(2), "Opiskelijat");
  EXPECT_THROW(opp->LokalisoituRekisteriNimi(0), Exception);
  TKanta* hku = Lista.Known(TKnownKanta::OppHenkHku);
  EXPECT_EQ(hku->LokalisoituRekisteriNimi(1), "Haut");
  // School languages run out before 5, and such a number throws rather than falling back to
  // another name.
  EXPECT_THROW(hku->LokalisoituRekisteriNimi(5), ERangeError);
  EXPECT_FALSE(hku->TulosteArkistoSallittu());
  EXPECT_TRUE(opp->TulosteArkistoSallittu());
}

TEST_F(KantaTest, Listeners) {
  TKanta* opp = Lista.Known(TKnownKanta::OppHenk);
  int changes = 0, deletes = 0, listChanges = 0;
  Lista.SetOnKantaChange([&](TCustomKanta*, TCustomRekKortti*) { ++listChanges; });
  const int key = 0;
  opp->SetOnKorttiChange([&](TCustomKanta*, TCustomRekKortti*) { ++changes; }, &key);
  // The same key replaces the earlier listener, and an empty function is not added, which leaves
  // one listener after three calls.
  opp->SetOnKorttiChange([&](TCustomKanta*, TCustomRekKortti*) { ++changes; }, &key);
  opp->SetOnKorttiChange({});
  // Adds the card number only if the right register is passed, so the 4 checked below proves one
  // call with both arguments right.
  opp->SetOnKorttiDelete([&](TCustomKanta* k, int32_t n) { deletes += (k == opp) * n; });
  EXPECT_EQ(opp->KorttiChangeEventCount(), 1);
  EXPECT_GE(Server.Count("EVNT"), 1);
  auto k = opp->RekKorttiCreate();
  opp->AnnounceChange(k.get());
  opp->AnnounceDelete(4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(listChanges, 1);
  EXPECT_EQ(deletes, 4);
  Lista.ResetEvents();
  EXPECT_EQ(opp->KorttiChangeEventCount(), 0);
}

// A school whose card cannot be read still gets a school year: today's.
TEST_F(KantaTest, AnUnreadableSchoolCardLeavesTodaysSchoolYear) {
  Lista.SetKannat(ListItem("OppHenk", "Opiskelijat", 1) + ListItem("KoulunTiedot", "Koulun tiedot"));
  // The school year is global state; it is saved here and put back at the end so that other tests
  // do not see the change.
  const int32_t vuosi = KoulunLukuvuosi();
  SetNowFunction([] { return EncodeDate(2025, 3, 1); });
  {
    TClientKoulunTiedot tiedot(&Lista, 7);
    // Card 7 is not on the server. March 2025 belongs to the school year that began in autumn
    // 2024, while September 2025 already belongs to 2025.
    EXPECT_EQ(KoulunLukuvuosi(), 2024);
  }
  SetNowFunction([] { return EncodeDate(2025, 9, 1); });
  {
    TClientKoulunTiedot tiedot(&Lista, 7);
    EXPECT_EQ(KoulunLukuvuosi(), 2025);
  }
  ResetNowFunction();
  SetKoulunLukuvuosi(vuosi);
}

// A school-information holder made for one look-up listens to the register
// only while it lives and leaves no entry behind: a change announced after
// it is gone reaches nothing of it, and a later holder hears the changes.
TEST_F(KantaTest, ASchoolInformationHolderIsHeardOnlyWhileItLives) {
  Lista.SetKannat(ListItem("OppHenk", "Opiskelijat", 1) + ListItem("KoulunTiedot", "Koulun tiedot"));
  TKanta* koulut = Lista.Known(TKnownKanta::KoulunTiedot);
  ASSERT_NE(koulut, nullptr);
  const int32_t vuosi = KoulunLukuvuosi();
  TRekKortti kortti;
  kortti.Setkortti(1);
  kortti.AddText(100, "2030-2031");
  const int kuuntelijat = koulut->KorttiChangeEventCount();
  // Each holder is a temporary that dies at the semicolon. If any of them left its listener
  // behind, the count checked at the end would be too high.
  for (int i = 0; i < 100; ++i) TClientKoulunTiedot(&Lista, 0);
  auto lyhyt = std::make_unique<TClientKoulunTiedot>(&Lista, 0);
  lyhyt.reset();
  // 2020 serves as a marker: the announced card says 2030-2031, so a leftover listener would
  // change it to 2030.
  SetKoulunLukuvuosi(2020);
  koulut->AnnounceChange(&kortti);
  EXPECT_EQ(KoulunLukuvuosi(), 2020) << "no holder took the change";

  auto pysyva = std::make_unique<TClientKoulunTiedot>(&Lista, 0);
  const int32_t ennen = pysyva->ChangeCount();
  koulut->AnnounceChange(&kortti);
  EXPECT_EQ(pysyva->ChangeCount(), ennen + 1);
  EXPECT_EQ(KoulunLukuvuosi(), 2030);
  EXPECT_EQ(koulut->KorttiChangeEventCount(), kuuntelijat + 1) << "the holders of one look-up left their entries";
  // The holder goes before the saved year is restored, so nothing listens any more that could
  // change it.
  pysyva.reset();
  SetKoulunLukuvuosi(vuosi);
}

// Listeners added on one thread while another announces: no announcement
// reads a list being grown, and each reaches every listener added before it.
TEST(KantaListeners, AddingWhileAnotherThreadAnnounces) {
  struct TTestiKanta : TCustomKanta {
    int32_t MaxKortteja() override { return 0; }
  } kanta;
  constexpr int kKuuntelijat = 10000;
  std::atomic<int64_t> kutsut{0};
  std::atomic<bool> valmis{false};
  // Announces without pause until told to stop, so that the additions below overlap with walks
  // over the listener lists. The calls made meanwhile depend on timing and are not checked.
  std::thread ilmoittaja([&] {
    while (!valmis) {
      kanta.AnnounceChange(nullptr);
      kanta.AnnounceDelete(1);
    }
  });
  for (int i = 0; i < kKuuntelijat; ++i) {
    kanta.SetOnKorttiChange([&](TCustomKanta*, TCustomRekKortti*) { ++kutsut; });
    kanta.SetOnKorttiDelete([&](TCustomKanta*, int32_t) { ++kutsut; });
  }
  // The flag must be set before the join, as the thread would otherwise never end.
  valmis = true;
  ilmoittaja.join();
  EXPECT_EQ(kanta.KorttiChangeEventCount(), kKuuntelijat);
  EXPECT_EQ(kanta.KorttiDeleteEventCount(), kKuuntelijat);
  // With both threads done the numbers are exact: one change and one deletion reach 10000
  // listeners each, 20000 calls.
  const int64_t ennen = kutsut;
  kanta.AnnounceChange(nullptr);
  kanta.AnnounceDelete(2);
  EXPECT_EQ(kutsut - ennen, 2 * kKuuntelijat);
}

TEST_F(KantaTest, FieldCatalogueAndLayouts) {
  TKanta* opp = Lista.Known(TKnownKanta::OppHenk);
  TKanta* kur = Lista.Known(TKnownKanta::Kurssit);
  TRekKorttiBase defs;
  defs.Add(2, Definition(0, "Sukunimi"));
  defs.Add(5, Definition(3, "Henkilötunnus"));
  TKenttaMaaritys link;
  link.SetTyyppi(-1);
  link.SetNimi("Kurssi");
  // The link makes field 15 refer to cards of Kurssit, which is what allows a path such as
  // Kurssi->Nimi to continue into that register.
  link.SetLinkKanta("Kurssit");
  defs.Add(15, link.Maaritys());
  TRekKorttiBase nolla;
  nolla.Add(1, defs.Data());
  Server.Cards[{"OppHenk", 0}] = nolla.Data();
  TRekKorttiBase kdefs, knolla;
  kdefs.Add(3, Definition(0, "Nimi"));
  knolla.Add(1, kdefs.Data());
  Server.Cards[{"Kurssit", 0}] = knolla.Data();
  // Layout card 1 (the default): a page, a rule, field 15 and field 2.
  TAluKentta a15, a2;
  a15.SetSivu("Perustiedot");
  a15.SetTop(20);
  a2.SetSivu("Perustiedot");
  a2.SetTop(10);
  a2.SetSuositeltu(true);
  TSaantoMaaritys rule;
  rule.SetKoodi("K2=\"\"");
  rule.SetOhje("Puuttuu");
  TRekKorttiBase layout;
  layout.AddNew(QByteArray("PAGE") + "Perustiedot");
  layout.AddNew(QByteArray("FIELD") + I32(15) + a15.Maaritys());
  layout.AddNew(QByteArray("FIELD") + I32(2) + a2.Maaritys());
  // The rule has its own high number, apart from the page and field rows that AddNew numbers 1 to
  // 3.
  layout.Add(10000000, QByteArray("RULE") + rule.Maaritys());
  Server.Cards[{"OppHenk.knt", 1}] = layout.Data();
  Server.Cards[{"Kurssit.knt", 1}] = {};
  // The fixture lists OppHenk.knt but no Kurssit.knt. The register has to exist before the layout
  // of Kurssit can be read from it.
  TKanta* kurKnt = Lista.CreateRek("Kurssit.knt", "Kurssit.knt", 10);
  ASSERT_NE(kurKnt, nullptr);
  TRekKorttiBase klayout;
  TAluKentta a3;
  a3.SetSivu("P");
  klayout.AddNew(QByteArray("FIELD") + I32(3) + a3.Maaritys());
  Server.Cards[{"Kurssit.knt", 1}] = klayout.Data();

  // No card 5 exists in OppHenk.knt yet, so the layout comes from card 1. WriteAlu later writes to
  // 5.
  Kentat.SetAsetusIndex(5);
  TKenttaList* placed = Kentat.Kentat(opp);
  // Taken after the first question, which has loaded the definitions and the layout.
  const int reads = Server.Count("CARD");
  ASSERT_EQ(placed->Count(), 2);
  EXPECT_EQ(placed->Maaritys(0)->Numero(), 2);  // by top
  EXPECT_EQ(Kentat.Suositellut(opp)->Count(), 1);
  // Filtering twice must not add field 2 to the recommended ones again.
  Kentat.FilterAlu(opp);
  Kentat.FilterAlu(opp);
  EXPECT_EQ(Kentat.Suositellut(opp)->Count(), 1);
  EXPECT_EQ(Kentat.Saannot(opp)->GetOhje(0), "Puuttuu");
  EXPECT_EQ(Kentat.Sivut(opp)->Count(), 1);
  // Field 5 is defined but not placed on the form. It is still found here and by KentanTyyppi,
  // although the name search below refuses it.
  EXPECT_TRUE(Kentat.SotuLoytyy(opp));
  EXPECT_EQ(Kentat.KentanTyyppi(opp, 5), 3);
  // Later questions read nothing.
  Kentat.Kentta(opp, 2);
  Kentat.Saannot(opp);
  EXPECT_EQ(Server.Count("CARD"), reads);

  // Field paths to search codes.
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Sukunimi"), "K2");
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Henkilötunnus"), "") << "a field the form does not place";
  // Each step of a path becomes a field code and ^ joins them: field 15 of this register, then
  // field 3 of the linked one.
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Kurssi->Nimi"), "K15^K3");
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Kurssi->Nimi&Kurssi->Nimi"), "K15^K3&K15^K3");
  // A link field alone gives nothing, and neither does a mix of linked and plain parts; an empty
  // code stands for both, as for an unknown name.
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Kurssi"), "");
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Tuntematon"), "");
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Kurssi->Nimi&Sukunimi"), "");
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Sukunimi&sukunimi"), "K2&K2") << "parts without a link, joined by &";
  EXPECT_EQ(Kentat.NimiToHakuKentta(opp, "Korttinumero"), "V1");
  EXPECT_EQ(Kentat.EtsiLinkKentta(opp, "kurssit")->Numero(), 15);

  auto vakiot = Kentat.Vakiot(opp, hkLomake);
  TIntegerArray nrot;
  for (int i = 0; i < vakiot->Count(); ++i) nrot.push_back(vakiot->Maaritys(i)->Numero());
  // Sorted first, since the test fixes which constants exist and not their order.
  std::sort(nrot.begin(), nrot.end());
  EXPECT_EQ(nrot, (TIntegerArray{1, 2, 3, 4, 9, 10, 12, 17, 18, 50, 51, 52, 53, 54, 55, 56}));
  EXPECT_EQ(Kentat.Vakio(opp, 4)->LinkMuoto(), "K2");
  // An unknown constant gives an object of type 0, not a null pointer.
  EXPECT_EQ(Kentat.Vakio(opp, 99)->Tyyppi(), 0);

  // Written back as card 5 (the settings index), read from card 1 before.
  Kentat.WriteAlu(opp);
  ASSERT_TRUE((Server.Cards.count({"OppHenk.knt", 5})));
  TRekKorttiBase written;
  written.SetData(Server.Cards[{"OppHenk.knt", 5}]);
  EXPECT_EQ(written.Kurssit(), (TIntegerArray{1, 2, 3, 10000000}));
  EXPECT_TRUE(written.Get(2).startsWith("FIELD"));

  // Importing a page that exists gives it a free name.
  TSelkarKenttaList* lista = Kentat.ValitseKanta(opp);
  auto sivu = lista->GetAsettelutSingle("Perustiedot");
  EXPECT_EQ(sivu->Count(), 4);
  // Importing the same page again must not overwrite the one in place, so the copies become (2)
  // and then (3).
  lista->SetAsettelutSingle(*sivu);
  EXPECT_GE(lista->Pages()->IndexOf("Perustiedot (2)"), 0);
  lista->SetAsettelutSingle(*sivu);
  EXPECT_GE(lista->Pages()->IndexOf("Perustiedot (3)"), 0);
  auto kaikki = lista->GetAsettelut();
  // The first row of an export names the register; the page row comes after it.
  EXPECT_EQ(kaikki->Get(0), "OppHenk");
  EXPECT_EQ(TSelkarKenttaList::GetRowType(kaikki->Get(1)), artPage);
  (void)kur;
}

TEST_F(KantaTest, FormRegistersAndRecipients) {
  TLomakeKannat& l = LomakeKannat();
  l.ClearKantaCache();
  EXPECT_EQ(l.NameToKantaNro("kurssit"), 13);
  EXPECT_EQ(l.NameToKantaNro("opphenk"), 1);
  // The lookup accepts opphenk but not OPPHENK, and 0 means no match.
  EXPECT_EQ(l.NameToKantaNro("OPPHENK"), 0);
  EXPECT_EQ(l.GetLomakeKantaMaaritys(0), nullptr);
  EXPECT_EQ(l.GetLomakeKantaMaaritys(45), nullptr);
  EXPECT_FALSE(l.KantaOnKoulutusIlmo(27));
  EXPECT_TRUE(l.KantaOnKoulutusIlmo(28));
  EXPECT_EQ(l.GetLomakeTietokanta(1), Lista.Known(TKnownKanta::OppHenk));
  EXPECT_EQ(l.KantaToKantaNro(Lista.Known(TKnownKanta::OppHenk)), 1);
  // One register can serve several forms. The single lookup gives the first number, 1, and this
  // one gives all three.
  EXPECT_EQ(l.KantaToKantaNrot(Lista.Known(TKnownKanta::OppHenk)), (TIntegerArray{1, 26, 42}));
  EXPECT_EQ(l.GetLomakeKantaMaaritys(1)->Aakkostus(1), "K2&K4");
  for (int u = 1; u <= 10; ++u) EXPECT_TRUE(l.LiittymaEnabled(u, 14, 4));
  EXPECT_FALSE(l.LiittymaEnabled(1, 14, 5));
  EXPECT_TRUE(l.LiittymaEnabled(4, 42, 2));
  EXPECT_FALSE(l.LiittymaEnabled(2, 9, 1));
  // Every form register keeps its number as its choice; those of registers
  // the server lacks are hidden. It has OppHenk (1, 26, 42), OptHenk (2),
  // Kurssit (10, 13, 23).
  TKenttaMaaritys valinnat;
  // The choices include registers the server lacks, because stored form numbers must still show a
  // name. Hiding is kept in a separate string.
  valinnat.SetRolString(l.LomakkeetRolString(1));
  valinnat.SetHiddenRolString(l.LomakkeetPiilotetut());
  EXPECT_EQ(valinnat.RolCount(), TLomakeKannat::MaxNumero);
  EXPECT_EQ(valinnat.Rol(13, 1), Lista.Known(TKnownKanta::Kurssit)->LokalisoituRekisteriNimi(1));
  EXPECT_EQ(valinnat.Rol(1, 1), Lista.Known(TKnownKanta::OppHenk)->LokalisoituRekisteriNimi(1));
  QList<int32_t> nakyvat;
  for (int32_t i = 1; i <= valinnat.RolCount(); ++i)
    if (!valinnat.RolPiilotettuSS(i)) nakyvat << i;
  EXPECT_EQ(nakyvat, QList<int32_t>({1, 2, 10, 13, 23, 26, 42}));
  EXPECT_FALSE(valinnat.Rol(27, 1).isEmpty()) << "a lacking register's stored number still shows a name";

  EXPECT_EQ(TSuomiFiUtils::GetRecipientDatabaseBySotu("Hakijat", 5), srdApplicants);
  // The field number matters as well as the register: the same opphenk gives guardians for 114 and
  // unknown for 0.
  EXPECT_EQ(TSuomiFiUtils::GetRecipientDatabaseBySotu("opphenk", 114), srdbStudentsGuardians);
  EXPECT_EQ(TSuomiFiUtils::GetRecipientDatabaseBySotu("wpasswd", 100), srdbHoploUsers);
  EXPECT_EQ(TSuomiFiUtils::GetRecipientDatabaseBySotu("opphenk", 0), srdbUnknown);
  EXPECT_EQ(TSuomiFiUtils::GetRecipientDatabaseByApiType("Guardian"), srdbStudentsGuardians);
  EXPECT_EQ(TSuomiFiUtils::DatabaseNameToRecipientDatabase("opphenk"), srdbStudents);
  EXPECT_EQ(TSuomiFiUtils::GetDatabase(7), sdbUnknown);
  EXPECT_EQ(TSuomiFiUtils::GetRecipientIdentifier("010101-123N", 5), "dcca3c6e6d23598ee9c259fad781269e");
  EXPECT_TRUE(SuomiFiViestiKanta(Lista.Known(TKnownKanta::OppHenk)));
  EXPECT_EQ(SuomiFiViestiOikeus(Lista.Known(TKnownKanta::OppHenk)), 1);
  EXPECT_TRUE(AllekirjoitusKanta(Lista.Known(TKnownKanta::OppHenk)));
  EXPECT_TRUE(TulosteTyypitKaytossa(Lista.Known(TKnownKanta::OppHenk)));
  EXPECT_FALSE(TulosteTyypitKaytossa(Lista.Known(TKnownKanta::Kurssit)));
}

TEST(Kenttanum, Predicates) {
  EXPECT_FALSE(IsReadonlyKentta("opthenk", 60000, 0, false));
  EXPECT_TRUE(IsReadonlyKentta("opthenk", 60000, 2, false));
  EXPECT_TRUE(IsReadonlyKentta("opphenk", 1001, 0, true));
  // The last argument alone makes field 1001 read-only, and only for opphenk, not for hakijat.
  EXPECT_FALSE(IsReadonlyKentta("opphenk", 1001, 0, false));
  EXPECT_FALSE(IsReadonlyKentta("hakijat", 1001, 0, true));
  EXPECT_TRUE(IsReadonlyKentta("opphenk", 9113, 0, false));
  // The register name is compared exactly, so callers must pass it in lower case.
  EXPECT_FALSE(IsReadonlyKentta("OppHenk", 9113, 0, false));
  // The range runs from 60000 to 999999 with both ends included; 470 is a single number outside
  // it.
  EXPECT_FALSE(IsKurssitOnlyKentta(59999));
  EXPECT_TRUE(IsKurssitOnlyKentta(60000));
  EXPECT_TRUE(IsKurssitOnlyKentta(999999));
  EXPECT_FALSE(IsKurssitOnlyKentta(1000000));
  EXPECT_TRUE(IsKurssitOnlyKentta(470));
  EXPECT_FALSE(IsKurssitOnlyKentta(471));
  EXPECT_EQ(LomakeToPaatosKentta(10012), 10012);
  EXPECT_EQ(LomakeToPaatosKentta(17), 178);
  // 17 has a counterpart, 178, and 10012 maps to itself. 0 means there is none.
  EXPECT_EQ(LomakeToPaatosKentta(19), 0);
  EXPECT_EQ(OppisopimusKentat[4], 9106);
  EXPECT_TRUE(IsMultiKenttaTyyppi(-2));
  EXPECT_FALSE(IsMultiKenttaTyyppi(20));
}

TEST(Kenttanum, KoulukohtainenNimi) {
  TRekKorttiBase k;
  k.AddText(7, "Yleinen");
  EXPECT_EQ(KoulukohtainenNimi(&k, 3), "Yleinen");
  // Fields 15 and 1107 are parallel lists: schools 2, 3 and 4, and the name used by each at the
  // same position. School 3 has an empty name and 9 is not listed, so both fall back to the
  // general name in field 7.
  k.Add(15, TLinkMulti::ToMulti({2, 3, 4}));
  k.Add(1107, TTextMulti::ToMulti({"Kakkonen", "", "Nelonen"}));
  EXPECT_EQ(KoulukohtainenNimi(&k, 0), "Yleinen");
  EXPECT_EQ(KoulukohtainenNimi(&k, 2), "Kakkonen");
  EXPECT_EQ(KoulukohtainenNimi(&k, 3), "Yleinen");
  EXPECT_EQ(KoulukohtainenNimi(&k, 4), "Nelonen");
  EXPECT_EQ(KoulukohtainenNimi(&k, 9), "Yleinen");
}

}  // namespace
}  // namespace kantatest
