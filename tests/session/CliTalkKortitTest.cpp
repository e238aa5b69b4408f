// Card locks, saving, deleting, copying and change history against the
// fake registry server: the payload bytes of every command and every reply
// form, then the card store's side of locks, saves, deletes and copies.
#include <gtest/gtest.h>

#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SessionTestFixture.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::BuildParams;
using fakeserver::Int32Le;
using fakeserver::IntParam;
using fakeserver::TFakeParam;

// Low byte first: 12 becomes 0C 00 and -2 becomes FE FF.
QByteArray Int16Le(int v) { return QByteArray(1, static_cast<char>(v & 0xFF)) + char((v >> 8) & 0xFF); }
// The length counts bytes, not letters. Len16("OppHenk") is 07 00 and seven letters, nine bytes in
// all, which the offsets in the delete test rely on.
QByteArray Len16(const QByteArray& b) { return Int16Le(static_cast<int>(b.size())) + b; }
QByteArray Len32(const QByteArray& b) { return Int32Le(static_cast<int32_t>(b.size())) + b; }
TFakeParam TextP(const QByteArray& b) { return {4, b}; }

// Adds a register list and a save store to the connected session. Tests that set a canned reply
// look at the client's side alone; the last test sets none and lets the store carry out the
// commands.
class CliTalkKortitTest : public sessiontest::TSessionFixture {
 protected:
  void SetUp() override {
    Connect(false);
    savetest::UseRegisters(FKannat, {"OppHenk", "Kurssit", "opppaatokset"});
    FSave = &TFakeSaveStore::Install(FServer);
    // Comes last, so that requests sent while connecting are not counted by the tests.
    FServer.ClearRequests();
  }
  TKanta* OppHenk() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }
  // The payload of the only request of the command.
  QByteArray Only(const QByteArray& cmd) {
    // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in a
    // function that returns one. With no request the failure is recorded and an empty payload
    // returned, so front() is never called on an empty list.
    const auto reqs = FServer.RequestsFor(cmd);
    EXPECT_EQ(1u, reqs.size()) << cmd.constData();
    return reqs.empty() ? QByteArray() : reqs.front().Payload;
  }

  // Points at the store that Install returned by reference; the fixture does not own it and must
  // not delete it.
  TFakeSaveStore* FSave = nullptr;
};

TEST_F(CliTalkKortitTest, PayloadsAreByteExact) {
  struct TCase {
    const char* Name;
    QByteArray Cmd;
    std::function<void(TVuDerovuTalk&, TKanta*)> Call;
    QByteArray Expected;
  };
  const QByteArray oppHenk = Len16("OppHenk");
  // LOCK, UNLK and RONL take the register object and send its name, while UNDO sends the name just
  // as the caller wrote it, here Opphenk. Card numbers such as 70000 need the 32-bit form.
  const std::vector<TCase> cases = {
      {"LOCK", "LOCK", [](TVuDerovuTalk& t, TKanta* k) { QString u; t.LukitseKortti(k, 70000, u); },
       oppHenk + Int32Le(70000)},
      {"UNLK", "UNLK", [](TVuDerovuTalk& t, TKanta* k) { t.VapautaKortti(k, 5); }, oppHenk + Int32Le(5)},
      {"RONL", "RONL", [](TVuDerovuTalk& t, TKanta* k) { t.Readonly(k, -1); }, oppHenk + Int32Le(-1)},
      {"ROLM", "ROLM", [](TVuDerovuTalk& t, TKanta*) { t.HaeRollBackMuutokset(QByteArray("\x01\x02\x00", 3)); },
       Len32(QByteArray("\x01\x02\x00", 3))},
      {"UNDO", "UNDO", [](TVuDerovuTalk& t, TKanta*) { t.PalautaRollBack(QStringLiteral("Opphenk"), "ab"); },
       Len16("Opphenk") + Len32("ab")},
      {"DELK", "DELK",
       [](TVuDerovuTalk& t, TKanta*) {
         // The two card numbers travel as one block of 8 bytes behind a 32-bit length. The user
         // name goes out with one byte per letter, so ä is E4 and the length is 11. The hex
         // escapes end where they should because k, y and j are not hex digits.
         t.PoistaKortit(QStringLiteral("OppHenk"), true, {1, 40000}, 3, QStringLiteral("Pääkäyttäjä"));
       },
       oppHenk + "1" + Len32(Int32Le(1) + Int32Le(40000)) + Int32Le(3) + Len16("P\xE4\xE4k\xE4ytt\xE4j\xE4")},
      {"DELK single", "DELK",
       [](TVuDerovuTalk& t, TKanta*) { t.PoistaKortti(QStringLiteral("OppHenk"), false, 9, 0, QString()); },
       oppHenk + "0" + Len32(Int32Le(9)) + Int32Le(0) + Len16("")},
      {"KTPK", "KTPK",
       [](TVuDerovuTalk& t, TKanta*) {
         // The mode letter moves ahead of the numbers and hv goes between them. 40000 does not fit
         // in a signed 16-bit number and is sent as 0, while 5 and -2 go out unchanged.
         t.KopioiTaiPaivitaKortit(QStringLiteral("OppHenk"), Int32Le(4), Int32Le(2) + Int32Le(3), "hv", 5, 40000, -2,
                                  'K', true, false);
       },
       oppHenk + Len32(Int32Le(4)) + Len32(Int32Le(2) + Int32Le(3)) + "K" + Int16Le(5) + Int16Le(0) + Len16("hv") +
           Int16Le(-2) + "1" + "0"},
      {"CPRK", "CPRK",
       [](TVuDerovuTalk& t, TKanta*) { t.KopioiRekKorttiDataKorteille(QStringLiteral("OppHenk"), "card", {7, 8}, 12); },
       oppHenk + Len32("card") + Len32(Int32Le(7) + Int32Le(8)) + Int16Le(12)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FServer.ClearRequests();
    // The canned reply is empty, so each call must also get through an empty answer without
    // throwing.
    FServer.SetReply(c.Cmd, "");
    c.Call(*FTalk, OppHenk());
    EXPECT_EQ(c.Expected, Only(c.Cmd));
  }

  // The save request carries the change-set bytes as one raw value of a
  // parameter list.
  FServer.ClearRequests();
  FServer.SetReply("SAVM", BuildParams(200, {IntParam(1), TextP("")}));
  FTalk->SaveChanges("muutokset", nullptr);
  EXPECT_EQ(Int32Le(0) + Len32("") + Int32Le(1) + Int32Le(3) + Len32("muutokset"), Only("SAVM"));
}

TEST_F(CliTalkKortitTest, LockAndReadonlyReplyForms) {
  struct TCase {
    QByteArray Reply;
    bool Locked;
    QString User;
  };
  // Only the exact lower-case ok grants the lock. After LOCK: comes the name of the holder, and
  // the other replies here, OK in capitals among them, refuse the lock and name nobody.
  const std::vector<TCase> locks = {
      {"ok", true, QStringLiteral("ennallaan")},
      {"LOCK:Maija Meikäläinen", false, QStringLiteral("Maija Meikäläinen")},
      {"OK", false, QString()},
      {"ERROR", false, QString()},
      {"error", false, QString()},
      {"", false, QString()},
      {"ab", false, QString()},
  };
  for (const TCase& c : locks) {
    SCOPED_TRACE(c.Reply.constData());
    FServer.SetReply("LOCK", c.Reply);
    // The starting text tells two outcomes apart: a granted lock leaves the caller's variable
    // untouched, while a refusal overwrites it, if only with an empty string.
    QString user = QStringLiteral("ennallaan");
    EXPECT_EQ(c.Locked, FTalk->LukitseKortti(OppHenk(), 3, user));
    EXPECT_EQ(c.User, user);
  }
  // Nothing but a single 1 means read-only; 11 does not, and an error or empty reply counts as not
  // read-only.
  for (const auto& [reply, ro] : std::vector<std::pair<QByteArray, bool>>{
           {"1", true}, {"0", false}, {"11", false}, {"ERROR", false}, {"error", false}, {"", false}}) {
    SCOPED_TRACE(reply.constData());
    FServer.SetReply("RONL", reply);
    EXPECT_EQ(ro, FTalk->Readonly(OppHenk(), 3));
  }
}

TEST_F(CliTalkKortitTest, ReleaseOnADisconnectedSessionSendsNothing) {
  // The server would answer ok, so the empty request log shows that the release stops on the
  // client's side.
  FServer.SetReply("UNLK", "ok");
  FTalk->DisconnectClients();
  EXPECT_NO_THROW(FTalk->VapautaKortti(OppHenk(), 3));
  EXPECT_TRUE(FServer.RequestsFor("UNLK").empty());
}

TEST_F(CliTalkKortitTest, SaveResultAndMessages) {
  auto messages = std::make_unique<TSafeStringList>();
  // The old line must be gone after the failed save: two messages are expected, not three. The
  // server's text is split at the line break, one entry for each line.
  messages->Add(QStringLiteral("vanha"));

  FServer.SetReply("SAVM", BuildParams(200, {IntParam(0), TextP("Ensimmäinen virhe\r\nToinen")}));
  EXPECT_EQ(0, FTalk->SaveChanges("x", messages.get()));
  ASSERT_EQ(2, messages->Count());
  EXPECT_EQ(QStringLiteral("Ensimmäinen virhe"), messages->Get(0));
  EXPECT_EQ(QStringLiteral("Toinen"), messages->Get(1));
  // Without a list the failure is only the result.
  EXPECT_EQ(0, FTalk->SaveChanges("x", nullptr));

  // A saved change set leaves the caller's list alone.
  FServer.SetReply("SAVM", BuildParams(200, {IntParam(7), TextP("ei näytetä")}));
  // The number in the reply is handed on as the result, so the caller gets 7 and not just a yes.
  // The text that came with it is dropped.
  EXPECT_EQ(7, FTalk->SaveChanges("x", messages.get()));
  EXPECT_EQ(2, messages->Count());

  // Too few values or an "ERROR" reply: not saved, no messages.
  for (const QByteArray& reply : {BuildParams(200, {IntParam(1)}), BuildParams(500, {}, "virhe"),
                                  QByteArray("ERROR"), QByteArray("error")}) {
    SCOPED_TRACE(testsupport::Hex(reply).toStdString());
    FServer.SetReply("SAVM", reply);
    // Emptied before each call, so a count of 0 means that no line was added. The first reply
    // carries a 1 and still counts as not saved, because the text value is missing.
    messages->Clear();
    EXPECT_EQ(0, FTalk->SaveChanges("x", messages.get()));
    EXPECT_EQ(0, messages->Count());
  }
  // An empty or cut reply holds no parameter list at all: that failure
  // reaches the caller instead of passing for "not saved".
  for (const QByteArray& reply : {QByteArray(), QByteArray("\x01\x00", 2)}) {
    SCOPED_TRACE(testsupport::Hex(reply).toStdString());
    FServer.SetReply("SAVM", reply);
    EXPECT_THROW(FTalk->SaveChanges("x", messages.get()), Exception);
  }
}

TEST_F(CliTalkKortitTest, CourseCardOneIsNeverDeleted) {
  FServer.SetReply("DELK", "OK");
  // Both ones are filtered out of {1, 7, 1} and card 7 is still deleted.
  EXPECT_EQ(QByteArray("OK"), FTalk->PoistaKortit(QStringLiteral("Kurssit"), false, {1, 7, 1}, 0, QString()));
  // The list starts after the name block of 2 + 7 bytes and the one-byte flag. Its 8 bytes are a
  // 32-bit length of 4 and the single card number.
  EXPECT_EQ(Len32(Int32Le(7)), Only("DELK").mid(9 + 1, 8));

  FServer.ClearRequests();
  // The register name is matched without regard to case. Once card 1 is removed the list is empty,
  // and an empty list sends no request; card 0 and a list that is empty from the start end the
  // same way.
  EXPECT_EQ(QByteArray(), FTalk->PoistaKortit(QStringLiteral("KURSSIT"), false, {1}, 0, QString()));
  EXPECT_EQ(QByteArray(), FTalk->PoistaKortti(QStringLiteral("OppHenk"), false, 0, 0, QString()));
  EXPECT_EQ(QByteArray(), FTalk->PoistaKortit(QStringLiteral("OppHenk"), false, {}, 0, QString()));
  EXPECT_TRUE(FServer.RequestsFor("DELK").empty());

  // Other registers send card 1 like any other; the reply comes back raw.
  FServer.SetReply("DELK", "ERROR");
  EXPECT_EQ(QByteArray("ERROR"), FTalk->PoistaKortit(QStringLiteral("OppHenk"), false, {1}, 0, QString()));
  EXPECT_EQ(Len32(Int32Le(1)), Only("DELK").mid(9 + 1, 8));
}

TEST_F(CliTalkKortitTest, CopyOrUpdateReplies) {
  auto call = [this](char moodi) {
    return FTalk->KopioiTaiPaivitaKortit(QStringLiteral("OppHenk"), {}, {}, {}, 0, 0, 0, moodi, false, false);
  };
  struct TCase {
    char Moodi;
    QByteArray Reply;
    QByteArray Result;
  };
  // Mode S returns the reply as it stands. In modes K and P the first four bytes are read as a
  // little-endian number and returned as decimal text, and what follows is ignored. ERROR is read
  // the same way: E, R, R, O are 45 52 52 4F, which gives 0x4F525245. An empty reply stays empty
  // in both S and K.
  const std::vector<TCase> cases = {
      {'S', Int32Le(12) + "raportti", Int32Le(12) + "raportti"},
      {'S', "", ""},
      {'K', Int32Le(12) + "loput", "12"},
      {'K', "", ""},
      {'K', "\x0c", "12"},  // a short reply: the missing bytes read as 0
      {'P', "ERROR", QByteArray::number(0x4F525245)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.Moodi) + " " + c.Reply.toStdString());
    FServer.SetReply("KTPK", c.Reply);
    EXPECT_EQ(c.Result, call(c.Moodi));
  }
}

TEST_F(CliTalkKortitTest, CopyCardDataNeedsTheDecisionsRegister) {
  // Here the capitals count: OK is success and ok is not, the reverse of the lock command.
  for (const auto& [reply, ok] :
       std::vector<std::pair<QByteArray, bool>>{{"OK", true}, {"ok", false}, {"ERROR", false}, {"", false}}) {
    SCOPED_TRACE(reply.constData());
    FServer.SetReply("CPRK", reply);
    EXPECT_EQ(ok, FTalk->KopioiRekKorttiDataKorteille(QStringLiteral("OppHenk"), "x", {2}, 1));
  }

  FServer.ClearRequests();
  // Replaces the register list, so opppaatokset is no longer known. The server would answer OK,
  // but the call must return false before it sends anything.
  savetest::UseRegisters(FKannat, {"OppHenk"});
  FServer.SetReply("CPRK", "OK");
  EXPECT_FALSE(FTalk->KopioiRekKorttiDataKorteille(QStringLiteral("OppHenk"), "x", {2}, 1));
  EXPECT_TRUE(FServer.RequestsFor("CPRK").empty());
}

TEST_F(CliTalkKortitTest, HistoryReplies) {
  FServer.SetReply("ROLM", "\x00\x01raw");
  EXPECT_EQ(QByteArray("\x00\x01raw"), FTalk->HaeRollBackMuutokset("k"));

  struct TCase {
    QByteArray Reply;
    QString Text;
  };
  // The text has a 32-bit length in front and is read as UTF-8; bytes after it, like the x, are
  // dropped. When the length asks for more than there is, 10 against 3 bytes, the whole reply
  // comes back, length bytes included. ERROR also comes back unchanged.
  const std::vector<TCase> cases = {
      {Len32("Palautettu 3 muutosta") + "x", QStringLiteral("Palautettu 3 muutosta")},
      {Len32(QStringLiteral("Ä").toUtf8()), QStringLiteral("Ä")},
      {"", QString()},
      {"ERROR", QStringLiteral("ERROR")},
      {"error", QStringLiteral("error")},
      {Int32Le(10) + "abc", QString::fromLatin1(Int32Le(10) + "abc")},  // cut short
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testsupport::Hex(c.Reply).toStdString());
    FServer.SetReply("UNDO", c.Reply);
    EXPECT_EQ(c.Text, FTalk->PalautaRollBack(QStringLiteral("OppHenk"), "k"));
  }
}

// The steps build on each other: card 7 exists only because of the copy, and the final count needs
// the delete to have removed it.
TEST_F(CliTalkKortitTest, StoreAppliesLocksDeletesAndCopies) {
  FStore->Put("OppHenk", 5, {{2, "Aino"}, {3, "Virta"}});
  FStore->Put("OppHenk", 6, {{2, "Eino"}});
  QString user;
  ASSERT_TRUE(FTalk->LukitseKortti(OppHenk(), 5, user));
  // The store finds the lock under another spelling of the register name, and the session's own
  // lock does not make the card read-only to itself.
  EXPECT_EQ(QStringLiteral("testuser"), FSave->LockHolder("opphenk", 5));
  EXPECT_FALSE(FTalk->Readonly(OppHenk(), 5));
  FTalk->VapautaKortti(OppHenk(), 5);
  EXPECT_EQ(QString(), FSave->LockHolder("OppHenk", 5));

  FSave->Lock("OppHenk", 6, QStringLiteral("Matti"));
  EXPECT_FALSE(FTalk->LukitseKortti(OppHenk(), 6, user));
  EXPECT_EQ(QStringLiteral("Matti"), user);
  EXPECT_TRUE(FTalk->Readonly(OppHenk(), 6));

  // Card 5 is copied with field 2 alone, so the new card takes the next number, 7, and has no
  // field 3. The result 1 is the number read from the reply, as text.
  EXPECT_EQ(QByteArray("1"), FTalk->KopioiTaiPaivitaKortit(QStringLiteral("OppHenk"), Int32Le(5), Int32Le(2), {}, 0,
                                                           0, 0, 'K', false, false));
  EXPECT_EQ(QByteArray("Aino"), FStore->Field("OppHenk", 7, 2));
  EXPECT_EQ(QByteArray(), FStore->Field("OppHenk", 7, 3));

  // The given field is merged into both cards: card 6 gains field 9 and keeps Eino in field 2.
  EXPECT_TRUE(FTalk->KopioiRekKorttiDataKorteille(QStringLiteral("OppHenk"),
                                                  fakeserver::BuildRecordCard(0, {{9, "yhteinen"}}), {5, 6}, 1));
  EXPECT_EQ(QByteArray("yhteinen"), FStore->Field("OppHenk", 6, 9));
  EXPECT_EQ(QByteArray("Eino"), FStore->Field("OppHenk", 6, 2));

  EXPECT_EQ(QByteArray(), FTalk->PoistaKortit(QStringLiteral("OppHenk"), false, {5, 7}, 0, QString()));
  EXPECT_EQ(QByteArray(), FStore->CardBytes("OppHenk", 5));
  EXPECT_EQ(1, FStore->Count("OppHenk"));
}

}  // namespace
