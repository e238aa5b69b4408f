/*
 * Tests the client session and its requests in three layers: request objects alone, a whole
 * session over TCP against a fake registry server, and the choice between HTTPS and TCP from a
 * resolved address. Request tests parse the payload and hand in replies through SetRawResponse;
 * session tests share a fixture in which Talk or Connected creates the session, after which
 * commands are compared with what the server logged. The test session makes connections that can
 * be counted, aged or made to fail, and its clock can be set. Tests of lost connections run the
 * command on its own thread, so that a hang is reported and does not stop the run.
 */
#include "session/CliTalk.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "Utils/Log.h"
#include "Utils/Loggers.h"
#include "session/OpenIdAuthInfo.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "session/HttpConnection.h"
#include "record/kanta.h"
#include "session/CaptureLogger.h"
#include "session/ServerRequestClasses.h"
#include "session/clioikeudet.h"
#include "session/libnokoutils.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryHttps.h"
#include "support/FakeRegistryServer.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"

using namespace fakeserver;
using namespace std::chrono_literals;

namespace {

// ---------------------------------------------------------------------------
// Helpers

TFakeParams ParamsOf(const QByteArray& payload) {
  // gtest's ASSERT macros need a function returning void, so a payload that does not parse is
  // reported here and p is still returned. Tests that index into Values check its size first where
  // a short list is possible.
  TFakeParams p;
  EXPECT_TRUE(TFakeParams::Parse(payload, p));
  return p;
}

// Hands a scripted reply to a request as the session would.
void Reply(TCustomSelkarRequest& req, const TFakeParams& p) { req.SetRawResponse(p.Build()); }

// A reply with a status code and no values, for the paths where a request finds less than it
// expects.
TFakeParams WithCode(int32_t code) {
  TFakeParams p;
  p.Code = code;
  return p;
}

using sessiontest::TCaptureLogger;

// Captures the log at every level for one scope.
class TLogCapture {
 public:
  // The initialiser list reads the old level before the body raises it; reading it later would
  // save llVerbose as the level to restore.
  TLogCapture() : FLogger(std::make_shared<TCaptureLogger>()), FOldLevel(TLog::Level()) {
    TLog::AddLogger(FLogger);
    TLog::SetLevel(llVerbose);
  }
  // Clears the logger list as a whole, not just the logger added by this object, so two captures
  // must not overlap in time.
  ~TLogCapture() {
    TLog::SetLevel(FOldLevel);
    TLog::ClearLoggers();
  }
  QString Text() { return FLogger->Text(); }

 private:
  std::shared_ptr<TCaptureLogger> FLogger;
  TLogLevel FOldLevel;
};

// ---------------------------------------------------------------------------
// Request objects

TEST(CliTalkRequests, RequestWithoutArgumentsIsCodeAndEightZeroBytes) {
  // The code and the argument list are kept apart in the object and joined on the wire. Done stays
  // false until a reply is handed in, which is what allows the request to be sent.
  TQuitRequest quit;
  EXPECT_EQ(quit.Cmd() + quit.Payload(), QByteArray("QUIT") + QByteArray(8, '\0'));
  EXPECT_TRUE(quit.Readonly());
  EXPECT_FALSE(quit.Done());
  ASSERT_NE(quit.UserInfo(), nullptr);
}

// Supplies fixed definition bytes and a card that belongs to the test. FKortti is a plain pointer,
// so the card must outlive any payload built from this object, and it is null until set.
class TFakeOpsi : public TCustomOpsiBase {
 public:
  QByteArray Maaritys() const override { return "maaritys"; }
  TCustomRekKortti* SuoritusKortti() const override { return FKortti; }
  TCustomRekKortti* FKortti = nullptr;
};

TEST(CliTalkRequests, GetpPayloadCarriesCurriculumAndClientCard) {
  TGetWithParseriRequest plain(QStringLiteral("OppHenk"), QStringLiteral("K2&K3"), 42);
  TFakeParams p = ParamsOf(plain.Payload());
  // The list has seven values even when nothing virtual is set: the unused places are sent empty
  // so that the later ones keep their positions.
  ASSERT_EQ(p.Values.size(), 7u);
  EXPECT_EQ(p.Code, 0);
  EXPECT_EQ(p.TextAt(0), QStringLiteral("OppHenk"));
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K2&K3"));
  EXPECT_EQ(p.IntAt(2), 42);
  EXPECT_EQ(p.RawAt(3), QByteArray());
  EXPECT_FALSE(p.BoolAt(5));

  TGetWithParseriRequest virt(QStringLiteral("OppHenk"), QStringLiteral("K2"), 42);
  TRekKortti suoritus;
  suoritus.AddNew("abc");
  TFakeOpsi opsi;
  opsi.FKortti = &suoritus;
  // With the opsi and the virtual card data set, the card number 42 is replaced by -100 in value
  // 2. Value 3 then holds the definition, value 4 the virtual card, value 5 the row-splitting flag
  // and value 6 the data of the opsi's card.
  virt.SetOpsi(&opsi);
  virt.SetVirtualRekKorttiData("virtuaalikortti");
  virt.SetRivitaMonirivinen(true);
  p = ParamsOf(virt.Payload());
  EXPECT_EQ(p.IntAt(2), -100);
  EXPECT_EQ(p.RawAt(3), QByteArray("maaritys"));
  EXPECT_EQ(p.RawAt(4), QByteArray("virtuaalikortti"));
  EXPECT_TRUE(p.BoolAt(5));
  EXPECT_EQ(p.RawAt(6), suoritus.Data());

  TFakeParams reply;
  reply.Int(4).Text(QStringLiteral("Möttönen"));
  Reply(virt, reply);
  EXPECT_EQ(virt.KntType(), 4);
  EXPECT_EQ(virt.Tulos(), QStringLiteral("Möttönen"));
}

TEST(CliTalkRequests, RawResponseMarksDoneAndCallsTheEvent) {
  TSaveChangesRequest short_("data");
  int calls = 0;
  // The handler receives the request itself as its sender, and it runs for the short reply below
  // as well.
  short_.OnHandleResponse = [&](TObject* sender) {
    EXPECT_EQ(sender, &short_);
    ++calls;
  };
  // One value where two are expected. The 3 is not reported: SaveResult stays 0 and Errors empty,
  // although the request counts as done. With both values present, as in the second half, the 2
  // and its text come through.
  TFakeParams one;
  one.Int(3);
  Reply(short_, one);
  EXPECT_TRUE(short_.Done());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(short_.SaveResult(), 0);
  EXPECT_EQ(short_.Errors(), QString());

  TSaveChangesRequest full("data");
  TFakeParams two;
  two.Int(2).Text(QStringLiteral("virhe 1\r\nvirhe 2"));
  Reply(full, two);
  EXPECT_EQ(full.SaveResult(), 2);
  EXPECT_EQ(full.Errors(), QStringLiteral("virhe 1\r\nvirhe 2"));
}

TEST(CliTalkRequests, JsonRepliesMustHaveTheRightKind) {
  TMessagebarItemsRequest mbar;
  TFakeParams list;
  list.Json("[1,2]");
  Reply(mbar, list);
  ASSERT_NE(mbar.Response(), nullptr);
  EXPECT_EQ(mbar.Response()->size(), 2u);

  // An object where a list is due raises, yet the request is already marked done by then. It is
  // therefore not sent a second time, and a caller must not read Done as success.
  TMessagebarItemsRequest wrong;
  TFakeParams object;
  object.Json(R"({"a":1})");
  EXPECT_THROW(Reply(wrong, object), EInvalidCast);
  EXPECT_TRUE(wrong.Done());

  // This request takes an object, the kind refused above, so the expected JSON kind belongs to the
  // request class and not to the common base.
  TImportRequestYoGrades import(QStringLiteral("data"), true);
  TFakeParams p = ParamsOf(import.Payload());
  EXPECT_EQ(p.IntAt(0), 1);
  EXPECT_TRUE(p.BoolAt(1));
  Reply(import, object);
  ASSERT_NE(import.Response(), nullptr);
  EXPECT_EQ((*import.Response())["a"], 1);
}

TEST(CliTalkRequests, QueueOwnsItsRequests) {
  // Static because the member functions of a local class cannot use the automatic variables of the
  // function around it.
  static int alive = 0;
  class TCounted : public TQuitRequest {
   public:
    TCounted() { ++alive; }
    ~TCounted() override { --alive; }
  };
  {
    // The inner scope ends the queue's life before the last check, where both requests have to be
    // gone.
    TSelkarRequestQueue queue;
    queue.Add(std::make_unique<TCounted>());
    queue.Add(std::make_unique<TCounted>());
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(queue.Count(), 2);
  }
  EXPECT_EQ(alive, 0);
}

TEST(CliTalkLoginRequests, MultiFactorPayloadsAndStates) {
  EXPECT_EQ(ParamsOf(TMFARequestCheck(QStringLiteral("123456")).Payload()).Values.size(), 2u);
  // The secret is an optional third value. Without it the list has two values, not an empty third
  // one.
  TFakeParams withSecret = ParamsOf(TMFARequestCheck(QStringLiteral("123456"), QStringLiteral("S")).Payload());
  ASSERT_EQ(withSecret.Values.size(), 3u);
  EXPECT_EQ(withSecret.TextAt(0), QStringLiteral("validate"));
  EXPECT_EQ(withSecret.TextAt(2), QStringLiteral("S"));

  // Code 204 counts as a state of its own, while 400 and 500 both give mfaInvalid: a server
  // failure is not told apart from a wrong code.
  const struct {
    int32_t Code;
    TMFARequestCheckState State;
  } cases[] = {{200, mfaValid}, {204, mfaRemoved}, {400, mfaInvalid}, {500, mfaInvalid}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    TMFARequestCheck check(QStringLiteral("1"));
    Reply(check, WithCode(c.Code));
    EXPECT_EQ(check.State(), c.State);
  }

  // Switching off sends the secret and the backup code as empty texts even though the caller
  // passed "S" and "B"; switching on sends both.
  TFakeParams off = ParamsOf(TMFARequestToggleOnOff(false, QStringLiteral("S"), QStringLiteral("B")).Payload());
  EXPECT_EQ(off.TextAt(0), QStringLiteral("toggle"));
  EXPECT_FALSE(off.BoolAt(1));
  EXPECT_EQ(off.TextAt(2), QString());
  EXPECT_EQ(off.TextAt(3), QString());
  TFakeParams on = ParamsOf(TMFARequestToggleOnOff(true, QStringLiteral("S"), QStringLiteral("B")).Payload());
  EXPECT_EQ(on.TextAt(2), QStringLiteral("S"));
  EXPECT_EQ(on.TextAt(3), QStringLiteral("B"));

  // Success follows the status code alone. Two values are too few for the secret and the backup
  // code, so these stay empty and the caller has to check them separately.
  TMFARequestCheckPassword pw(QStringLiteral("salasana"), true);
  TFakeParams two;
  two.Text("a").Text("b");
  Reply(pw, two);
  EXPECT_TRUE(pw.Success());
  EXPECT_EQ(pw.SharedSecret(), QString());
  EXPECT_EQ(pw.BackupCode(), QString());

  // Unlike the check request, this one raises when the reply has no value, so a caller does not
  // mistake a malformed answer for "not enabled".
  TMFARequestIsEnabled enabled;
  EXPECT_THROW(Reply(enabled, WithCode(200)), EServerParamException);
}

TEST(CliTalkLoginRequests, KeyRequestsPayloadsAndShortReplies) {
  // Value 2 carries the account type: empty for uatNormal, "hoplo" for uatGlobalHoplo. It keeps
  // its place when empty, so the key stays value 3 in both cases.
  TFakeParams global = ParamsOf(TRSAKeyChallengeRequest(QStringLiteral("cid"), QStringLiteral("key"), uatNormal).Payload());
  EXPECT_EQ(global.TextAt(0), QStringLiteral("globalchallenge"));
  EXPECT_EQ(global.TextAt(1), QStringLiteral("cid"));
  EXPECT_EQ(global.TextAt(2), QString());
  EXPECT_EQ(global.TextAt(3), QStringLiteral("key"));
  EXPECT_EQ(ParamsOf(TRSAKeyChallengeRequest(QStringLiteral("c"), QStringLiteral("k"), uatGlobalHoplo).Payload())
                .TextAt(2),
            QStringLiteral("hoplo"));

  TRSAKeyLoginRequest userLogin(5, "plain", tcpHubNotFound, ctWindowsClient, QStringLiteral("cid"));
  TFakeParams u = ParamsOf(userLogin.Payload());
  ASSERT_EQ(u.Values.size(), 5u);  // the client id is not sent for a user key
  EXPECT_EQ(u.TextAt(0), QStringLiteral("login"));
  EXPECT_EQ(u.IntAt(1), 5);
  EXPECT_EQ(u.IntAt(3), 7);

  // The other constructor logs in by name instead of by number. A 500 leaves the request
  // unsuccessful and without a client id from the server.
  TRSAKeyLoginRequest globalLogin(QStringLiteral("admin"), "plain", tcpNone, ctOther, QStringLiteral("cid"));
  Reply(globalLogin, WithCode(500));
  EXPECT_FALSE(globalLogin.Success());
  EXPECT_EQ(globalLogin.ServerGeneratedClientId(), QString());

  // Must be in place before the reply is handed in, since the line looked for is written while the
  // response is handled.
  TLogCapture log;
  TFakeParams one;
  // The one value is 5, but UserId stays 0: a refused or short reply must not leave a user number
  // behind.
  one.Code = 401;
  one.Int(5);
  Reply(userLogin, one);
  EXPECT_EQ(userLogin.UserId(), 0);
  EXPECT_TRUE(log.Text().contains(QStringLiteral("TRSAKeyLoginRequest.HandleResponse Response code: 401")))
      << log.Text().toStdString();
}

TEST(CliTalkLoginRequests, SupportListAndPasswordChange) {
  TTukiyhteysOrvexListRequest empty;
  TFakeParams e;
  e.Json(R"({"list":[]})");
  Reply(empty, e);
  EXPECT_TRUE(empty.List().empty());

  TTukiyhteysOrvexListRequest two;
  TFakeParams t;
  t.Json(R"({"list":[{"id":"a","name":"Koulu A","challenge":"aGFhc3Rl"},{"id":"b","name":"B","challenge":""}]})");
  Reply(two, t);
  ASSERT_EQ(two.List().size(), 2u);
  EXPECT_EQ(two.List()[0].Name, QStringLiteral("Koulu A"));
  // The JSON carries the challenge in Base64 and the list holds it decoded, ready to be passed on
  // with the password.
  EXPECT_EQ(two.List()[0].Challenge, QByteArray("haaste"));

  TTukiyhteysOrvexListRequest wrong;
  TFakeParams w;
  w.Json(R"({"list":{}})");
  EXPECT_THROW(Reply(wrong, w), EInvalidCast);
  // A member of another kind is refused the same way, not by the JSON
  // library's own error that the login screen does not catch.
  for (const char* json : {R"({"list":[{"id":5,"name":"A","challenge":""}]})",
                           R"({"list":[{"id":"a","name":null,"challenge":""}]})",
                           R"({"list":[{"id":"a","name":"A","challenge":[1]}]})"}) {
    SCOPED_TRACE(json);
    TTukiyhteysOrvexListRequest kind;
    TFakeParams k;
    k.Json(json);
    EXPECT_THROW(Reply(kind, k), EInvalidCast);
  }

  // A number the client does not know, such as 9 or -1, becomes pcUnknown and is not cast to an
  // enum value it does not have. The server's text is passed on whatever the result.
  const struct {
    int32_t Value;
    TPasswordChangeResult Result;
  } cases[] = {{1, pcOk}, {5, pcTooEasy}, {9, pcUnknown}, {-1, pcUnknown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    TPreferencesChangePasswordRequest req(QStringLiteral("a"), QStringLiteral("b"));
    TFakeParams r;
    r.Info = "teksti";
    r.Int(c.Value);
    Reply(req, r);
    EXPECT_EQ(req.ChangeResult(), c.Result);
    EXPECT_EQ(req.ResultText(), QStringLiteral("teksti"));
  }
  // No value at all is treated like an unknown one, so a failed request is not taken for a changed
  // password.
  TPreferencesChangePasswordRequest none(QStringLiteral("a"), QStringLiteral("b"));
  Reply(none, WithCode(500));
  EXPECT_EQ(none.ChangeResult(), pcUnknown);
}

TEST(CliTalkLoginRequests, OpenIdLoginHasNoUserInfoAndFailsOnShortReply) {
  TOpenIdAuthInfoModel model;
  model.ClientId = QStringLiteral("client");
  model.AccessToken = QStringLiteral("access");
  model.IdToken = QStringLiteral("id");
  model.ConfigurationURL = QStringLiteral("https://idp.example/.well-known");
  TOpenIdLogin req(&model, 3, QStringLiteral("{CID}"), tcpIPConnect, ctWindowsClient);
  // A login has no user to describe yet, so there is no user information to send. It is not
  // read-only either.
  EXPECT_EQ(req.UserInfo(), nullptr);
  EXPECT_FALSE(req.Readonly());
  TFakeParams p = ParamsOf(req.Payload());
  ASSERT_EQ(p.Values.size(), 8u);
  EXPECT_EQ(p.TextAt(1), QStringLiteral("{CID}"));
  EXPECT_EQ(p.TextAt(3), QStringLiteral("access"));
  EXPECT_EQ(p.IntAt(6), static_cast<int32_t>(tcpIPConnect));
  // The value before any reply: -1 stands out from a school number that the server gave.
  EXPECT_EQ(req.ResponseData().School, -1);

  // Three values, then the list runs out and reading the next one raises. What was read before
  // that stays, so UserId is 12 even though the login failed; ResponseData may be trusted only
  // when no exception came.
  TFakeParams shortReply;
  shortReply.Int(12).Text(QStringLiteral("maija")).Text("");
  EXPECT_THROW(Reply(req, shortReply), EServerParamException);
  EXPECT_EQ(req.ResponseData().UserId, 12);
  EXPECT_EQ(req.ResponseData().Username, QStringLiteral("maija"));
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The session against the fake registry server

// A TCP connection whose key exchange can be made to fail and whose request
// start can be set back in time.
class TTestConnection : public TSelkarConnectionTCP {
 public:
  using TSelkarConnectionTCP::TSelkarConnectionTCP;
  // The flag is tested first, so a connection told to fail does not start the real key exchange at
  // all.
  bool InitCrypto(TRsaLength Size, TCryptoInfo* Info) override {
    return !FailCrypto && TSelkarConnectionTCP::InitCrypto(Size, Info);
  }
  // Makes a request look as if it had started earlier, which lets the watchdog test run without
  // waiting.
  void SetLastRequestStart(TDateTime Value) { FLastRequestStart = Value; }
  bool FailCrypto = false;
};

// The session under test with hooks: it keeps incoming messages, counts and remembers the TCP
// connections it makes, can fail the key exchange of a chosen one, and can run on a fixed clock.
class TTestTalk : public TClientTalkBase {
 public:
  using TClientTalkBase::TClientTalkBase;
  void HandleMessage(TObject*, const QByteArray& Msg) override {
    // Guards the list because messages may arrive on another thread than the one running the test.
    std::lock_guard<std::mutex> hold(FMessageMutex);
    Messages.append(Msg);
  }
  std::unique_ptr<TSelkarConnectionBase> CreateConnection(TProtocol Protocol) override {
    // Connections of other protocols come from the base class and are not counted, so Created
    // staying at 0 proves that no TCP connection was tried.
    if (Protocol != pTCP) return TClientTalkBase::CreateConnection(Protocol);
    ++Created;
    auto c = std::make_unique<TTestConnection>(FHost, FPort);
    // Counted from one, after the increment: 2 fails the second connection, and the default 0
    // matches none.
    c->FailCrypto = Created == FailCryptoAt;
    // The caller gets the ownership and this list keeps plain pointers. An entry dangles once the
    // pool drops its connection, so a test must know which ones are still alive before touching
    // them.
    Connections.push_back(c.get());
    return c;
  }
  // Zero means real time; any later value freezes the clock for the session.
  TDateTime CurrentTime() const override { return Clock > 0 ? Clock : TClientTalkBase::CurrentTime(); }
  void SetActiveAuthCalls(int32_t n) { FActiveAuthCalls = n; }

  std::mutex FMessageMutex;
  QList<QByteArray> Messages;
  int Created = 0;
  int FailCryptoAt = 0;
  std::vector<TTestConnection*> Connections;
  TDateTime Clock = 0;
};

// Made on first use and kept for the whole run, since generating an RSA key for each test would
// slow them down.
const TCryptoKey& UserKey() {
  static const TCryptoKey key = TCryptoKey::GenerateRsa(2048);
  return key;
}

// Separate from the user's key, which also makes it a valid but wrong key for a personal login.
const TCryptoKey& GlobalKey() {
  static const TCryptoKey key = TCryptoKey::GenerateRsa(2048);
  return key;
}

class CliTalkSession : public ::testing::Test {
 protected:
  void SetUp() override {
    FPort = FServer.StartTcp();
    InstallFakeRegistryCommands(FServer);
    // Filled without taking the state's mutex, which works because no client has connected yet.
    TFakeRegistryState& s = State();
    // The first user has a password, a public key and an OpenID token; the second has a second
    // factor as well. Card numbers 101 and 102 tell the two apart in the access rights after a
    // login.
    TFakeUser maija;
    maija.Login = QStringLiteral("maija");
    maija.Password = QStringLiteral("Salainen1");
    maija.Card = 101;
    maija.PublicKeyPem = UserKey().PublicPem(TPublicPemForm::SubjectPublicKeyInfo);
    maija.OpenIdAccessToken = QStringLiteral("access-maija");
    TFakeUser pekka;
    pekka.Login = QStringLiteral("pekka");
    pekka.Password = QStringLiteral("Toinen2");
    pekka.Card = 102;
    pekka.MFA = true;
    pekka.OneTimeCode = QStringLiteral("654321");
    s.Users = {maija, pekka};
    s.GlobalKeyPem = GlobalKey().PublicPem(TPublicPemForm::SubjectPublicKeyInfo);
    TFakeRegister opp;
    opp.Name = QStringLiteral("OppHenk");
    opp.Fi = QStringLiteral("Opiskelijat");
    opp.IndexKentta = 2;
    TFakeRegister kurssit;
    kurssit.Name = QStringLiteral("Kurssit");
    kurssit.Fi = QStringLiteral("Kurssit");
    s.Registers = {opp, kurssit};
    // The server facts are shared by the whole process and Helo can rewrite the owner, so the
    // value is kept for TearDown.
    FSavedOmistaja = ServerFacts().SrvOmistaja;
  }
  void TearDown() override {
    // The session goes first: its end may still send a command, which should run under the test's
    // time-out and facts, not under the restored ones.
    FTalk.reset();
    TSelkarConnectionBase::SetRequestTimeoutMs(TSelkarConnectionBase::DefaultRequestTimeoutMs);
    UpdateServerFacts([this](TServerFacts& f) { f.SrvOmistaja = FSavedOmistaja; });
  }

  TFakeRegistryState& State() { return FServer.State<TFakeRegistryState>(); }

  // Creates a session without connecting it. Any earlier session is destroyed by the assignment,
  // so references returned by a previous call no longer hold.
  TTestTalk& Talk(int connections = 1) {
    FTalk = std::make_unique<TTestTalk>(&FKannat, ctWindowsClient);
    FTalk->SetConnectionCount(connections);
    return *FTalk;
  }

  TTestTalk& Connected(int connections = 1) {
    TTestTalk& t = Talk(connections);
    // A failed connect is reported but the session is still returned, so later failures in the
    // same test may just follow from this one.
    EXPECT_EQ(t.Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
    return t;
  }

  TFakeRegistryServer FServer;
  int FPort = 0;
  // Declared before FTalk because the session holds a pointer to it: members are destroyed in
  // reverse order, so the register list outlives its user.
  TClientKannat FKannat;
  std::unique_ptr<TTestTalk> FTalk;
  QString FSavedOmistaja;
};

TEST_F(CliTalkSession, ConnectHeloAndRegisterList) {
  // The sum 1033 sets bits 0, 3 and 10. Bit 1 is left clear on purpose, to show that the bits are
  // read one by one.
  State().Helo.FeatureBits = 1 | 8 | 1024;
  State().Helo.MasterKey = QStringLiteral("vakri-avain");
  TTestTalk& t = Connected(2);
  EXPECT_TRUE(t.IsConnected());
  EXPECT_EQ(t.PoolCount(), 2);
  // With true the register list is fetched as well, which accounts for the DBLS request below.
  // Helo(false) leaves the list empty, as the next test shows.
  t.Helo(true);
  EXPECT_TRUE(ServerFacts().SrvFeatureBit0);
  EXPECT_FALSE(ServerFacts().SrvFeatureBit1);
  EXPECT_TRUE(ServerFacts().SrvFeatureBit3);
  EXPECT_TRUE(ServerFacts().SrvFeatureBit10);
  EXPECT_DOUBLE_EQ(ServerFacts().SrvVersioPvm, 45000.5);
  EXPECT_DOUBLE_EQ(ServerFacts().SrvKantaPvm, 45001.25);
  EXPECT_TRUE(HetuReform());
  EXPECT_EQ(t.VakriConnectionMasterKey(), QStringLiteral("vakri-avain"));
  ASSERT_EQ(FKannat.Count(), 2);
  TKanta* opp = FKannat.FindRekByName(QStringLiteral("opphenk"));
  ASSERT_NE(opp, nullptr);
  EXPECT_EQ(opp->IndexKentta(), 2);
  // HELO and DBLS go out as read-only commands without user information.
  const auto helo = FServer.RequestsFor("HELO");
  ASSERT_EQ(helo.size(), 1u);
  EXPECT_EQ(ParamsOf(helo[0].Payload).IntAt(0), 1);
  EXPECT_EQ(FServer.RequestsFor("DBLS").size(), 1u);
}

TEST_F(CliTalkSession, HeloOptionalValuesAndTestDatabaseTitle) {
  State().Helo.TestiKanta = true;
  State().Helo.MasterKey = QStringLiteral("uusi");
  State().Helo.GradebookMode = QStringLiteral("gradebook-oppsuor-kanta");
  TTestTalk& t = Connected();
  t.Settings().SekoitusMode = true;
  t.Settings().AdminMode = true;
  UpdateServerFacts([](TServerFacts& f) { f.SrvOmistaja = QStringLiteral("Koulu"); });  // as the version handshake does
  // Called twice because the owner is changed in place: the "TESTIKANTA / " prefix must not be
  // added a second time.
  t.Helo(false);
  t.Helo(false);
  EXPECT_EQ(ServerFacts().SrvOmistaja, QStringLiteral("TESTIKANTA / Koulu"));
  EXPECT_FALSE(t.Settings().SekoitusMode);  // feature bit 0 clear, no support mode
  EXPECT_FALSE(t.Settings().AdminMode);
  EXPECT_EQ(ServerFacts().SrvArviointikirjaMode, gbOppSuor);
  EXPECT_EQ(t.VakriConnectionMasterKey(), QStringLiteral("uusi"));
  EXPECT_EQ(FKannat.Count(), 0);

  // Fourteen values: the mode is read, the master key stays.
  State().Helo.ParamCount = 14;
  State().Helo.MasterKey = QStringLiteral("ei-lueta");
  State().Helo.GradebookMode = QStringLiteral("muu");
  t.Helo(false);
  EXPECT_EQ(ServerFacts().SrvArviointikirjaMode, gbPkSuor);
  EXPECT_EQ(t.VakriConnectionMasterKey(), QStringLiteral("uusi"));

  // Twelve values end before the gradebook mode. The mode therefore stays at gbPkSuor from the
  // previous call, although the server now has the other one to offer.
  State().Helo.ParamCount = 12;
  State().Helo.GradebookMode = QStringLiteral("gradebook-oppsuor-kanta");
  t.Helo(false);
  EXPECT_EQ(ServerFacts().SrvArviointikirjaMode, gbPkSuor);

  // Feature bit 0 is still clear, but support mode keeps both settings on, where the first Helo in
  // this test switched them off.
  t.Settings().SupportMode = true;
  t.Settings().SekoitusMode = true;
  t.Settings().AdminMode = true;
  t.Helo(false);
  EXPECT_TRUE(t.Settings().SekoitusMode);
  EXPECT_TRUE(t.Settings().AdminMode);
}

TEST_F(CliTalkSession, PasswordLoginVariants) {
  TTestTalk& t = Connected();
  // A failed login must leave the client id as it was; a successful one replaces it with the id
  // from the server.
  const QString before = t.ClientId();
  TLoginResult bad = t.Login(QStringLiteral("maija"), QStringLiteral("väärä"), 0);
  EXPECT_EQ(bad.State, lsFailed);
  EXPECT_EQ(t.ClientId(), before);
  EXPECT_EQ(t.Oikeudet()->LoggedUser(), 0);

  TLoginResult ok = t.Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0);
  EXPECT_EQ(ok.State, lsSuccess);
  EXPECT_EQ(t.Username(), QStringLiteral("maija"));
  EXPECT_EQ(t.ClientId(), QStringLiteral("{SERVER-CLIENT-ID}"));
  EXPECT_EQ(t.Oikeudet()->LoggedUser(), 101);

  // The second factor is not part of the login call. Login reports that it is required, the user's
  // card is already known as 102, and the code is then checked with a request of its own.
  TLoginResult mfa = t.Login(QStringLiteral("pekka"), QStringLiteral("Toinen2"), 0);
  EXPECT_EQ(mfa.State, lsMFARequired);
  EXPECT_EQ(t.Oikeudet()->LoggedUser(), 102);
  TMFARequestCheck wrongCode(QStringLiteral("000000"));
  t.Request(&wrongCode);
  EXPECT_EQ(wrongCode.State(), mfaInvalid);
  TMFARequestCheck code(QStringLiteral("654321"));
  t.Request(&code);
  EXPECT_EQ(code.State(), mfaValid);

  // Even a correct password gives lsMaintenance now, with the server's text as the reason. The
  // rights still follow the login, from 102 to 101.
  State().Maintenance = QStringLiteral("Huoltokatko klo 18-20");
  TLoginResult maint = t.Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0);
  EXPECT_EQ(maint.State, lsMaintenance);
  EXPECT_EQ(maint.Reason, QStringLiteral("Huoltokatko klo 18-20"));
  EXPECT_EQ(t.Oikeudet()->LoggedUser(), 101);
}

TEST_F(CliTalkSession, MalformedLoginReplyRaisesRangeError) {
  TTestTalk& t = Connected();
  // The length is given because the bytes contain NULs. A reply cut off in the middle of its
  // fields raises, where a refused password returns lsFailed.
  FServer.SetReply("LOGN", QByteArray("\x05\x00\x00\x00\x00\x00", 6));
  EXPECT_THROW(t.Login(QStringLiteral("maija"), QStringLiteral("x"), 0), ERangeError);
}

TEST_F(CliTalkSession, TcpUseReasonTravelsWithTheLogin) {
  TTestTalk& t = Talk();
  TIpResolveResult resolve;
  resolve.OriginalHost = QStringLiteral("127.0.0.1");
  resolve.NewHost = QStringLiteral("127.0.0.1");
  resolve.Port = FPort;
  // With no HTTPS port there is nothing to try before TCP, so the kind of resolve result decides
  // the reason: phrNotFound becomes tcpHubNotFound.
  resolve.HttpPort = 0;
  resolve.ResolveType = phrNotFound;
  ASSERT_EQ(t.Connect(resolve, pTCP), csOk);
  EXPECT_EQ(t.TCPUseReason(), tcpHubNotFound);
  EXPECT_EQ(t.UsedProtocol(), pTCP);
  t.Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0);
  const auto logn = FServer.RequestsFor("LOGN");
  ASSERT_EQ(logn.size(), 1u);
  const QByteArray& p = logn[0].Payload;
  // Read from the end because the fields before have varying lengths. The last eight bytes are two
  // integers: the reason, 7, and then the client type.
  EXPECT_EQ(ReadInt32Le(p, p.size() - 8), 7);
  EXPECT_EQ(ReadInt32Le(p, p.size() - 4), static_cast<int32_t>(ctWindowsClient));
}

TEST_F(CliTalkSession, KeyLogins) {
  TTestTalk& t = Connected();
  const QByteArray privatePem = UserKey().PrivatePem();
  TLoginResult ok = t.LoginWithRSA(QStringLiteral("maija"), 0, privatePem, {});
  EXPECT_EQ(ok.State, lsSuccess);
  EXPECT_EQ(t.Oikeudet()->LoggedUser(), 101);
  EXPECT_EQ(t.ClientId(), QStringLiteral("{SERVER-CLIENT-ID}"));

  // A wrong key, an unknown user and a text that is no key at all give the same lsFailed; the
  // unreadable key does not raise.
  EXPECT_EQ(t.LoginWithRSA(QStringLiteral("maija"), 0, GlobalKey().PrivatePem(), {}).State, lsFailed);
  EXPECT_EQ(t.LoginWithRSA(QStringLiteral("tuntematon"), 0, privatePem, {}).State, lsFailed);
  EXPECT_EQ(t.LoginWithRSA(QStringLiteral("maija"), 0, "not a key", {}).State, lsFailed);

  TLoginResult global =
      t.LoginWithGlobalRSA(QStringLiteral("admin"), QStringLiteral("globaali"), GlobalKey().PrivatePem(), uatGlobalHoplo);
  EXPECT_EQ(global.State, lsSuccess);
  EXPECT_TRUE(t.Oikeudet()->GlobalUser());
  // The key is the right one, but the second argument and the account type are not the accepted
  // ones, so holding the key is not enough.
  EXPECT_EQ(t.LoginWithGlobalRSA(QStringLiteral("admin"), QStringLiteral("muu"), GlobalKey().PrivatePem(), uatNormal)
                .State,
            lsFailed);
}

TEST_F(CliTalkSession, OpenIdAndSupportLogins) {
  TTestTalk& t = Connected();
  TOpenIdAuthInfoModel model;
  model.AccessToken = QStringLiteral("väärä");
  EXPECT_EQ(t.OpenIdLogin(&model, 1).State, lsFailed);
  model.AccessToken = QStringLiteral("access-maija");
  TOpenIdLoginResult ok = t.OpenIdLogin(&model, 1);
  EXPECT_EQ(ok.State, lsSuccess);
  EXPECT_EQ(ok.Username, QStringLiteral("maija"));
  EXPECT_EQ(t.Username(), QStringLiteral("maija"));
  EXPECT_EQ(t.Oikeudet()->LoggedUser(), 101);
  // The login request has no user information, and the server sees an empty field for it.
  EXPECT_TRUE(FServer.RequestsFor("OIDL")[0].UserInfo.isEmpty());
  State().Maintenance = QStringLiteral("katko");
  TOpenIdLoginResult maint = t.OpenIdLogin(&model, 1);
  EXPECT_EQ(maint.State, lsMaintenance);
  EXPECT_EQ(maint.Reason, QStringLiteral("katko"));
  std::unique_ptr<nlohmann::ordered_json> settings = t.GetOpenIdSettings(1);
  ASSERT_TRUE(settings->is_array());
  EXPECT_EQ((*settings)[0]["clientId"], "abc");

  TTukiyhteysOrvexListRequest list;
  t.Request(&list);
  ASSERT_EQ(list.List().size(), 1u);
  // The challenge has to come from the same list entry as the id. A wrong password then gives an
  // empty user name, not an exception, so the caller must look at the result.
  TTukiyhteysOrvexUseRequest use(list.List()[0].Id, QStringLiteral("tuki-salasana"), list.List()[0].Challenge);
  t.Request(&use);
  EXPECT_EQ(use.Username(), QStringLiteral("tuki"));
  EXPECT_EQ(use.SchoolId(), 7);
  TTukiyhteysOrvexUseRequest refused(list.List()[0].Id, QStringLiteral("väärä"), list.List()[0].Challenge);
  t.Request(&refused);
  EXPECT_EQ(refused.Username(), QString());

  TTukiyhteysOpenRequest open(QStringLiteral("tuki"), QStringLiteral("tuki-salasana"));
  t.Request(&open);
  EXPECT_EQ(open.Identifier(), QStringLiteral("TUKI-1"));
  TTukiyhteysOpenRequest badOpen(QStringLiteral("tuki"), QStringLiteral("x"));
  t.Request(&badOpen);
  EXPECT_EQ(badOpen.Identifier(), QString());
}

TEST_F(CliTalkSession, QuitOnlyWhenLoggedIn) {
  Connected();
  // Destroying the session is what sends QUIT. Without a login there is nobody to log out, so
  // nothing is sent.
  FTalk.reset();
  EXPECT_TRUE(FServer.RequestsFor("QUIT").empty());
  TTestTalk& t = Connected();
  t.Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0);
  FTalk.reset();
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
  // The register list outlives the session, so the session has to take its request handler away;
  // otherwise the list would call into a destroyed object.
  EXPECT_FALSE(FKannat.OnRequest());
}

TEST_F(CliTalkSession, SecretsStayOutOfTheLog) {
  // Set up before the connect, so that the key exchange, HELO and both logins are captured at the
  // most detailed level.
  TLogCapture log;
  State().Helo.MasterKey = QStringLiteral("MASTER-SECRET");
  State().Helo.AccessLogPassword = QStringLiteral("LOG-SECRET");
  TTestTalk& t = Connected();
  t.Helo(true);
  t.Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0);
  t.LoginWithRSA(QStringLiteral("maija"), 0, UserKey().PrivatePem(), {});
  const QString text = log.Text();
  // Without this an empty log would pass the checks below and prove nothing.
  EXPECT_FALSE(text.isEmpty());
  for (const QString& secret : {QStringLiteral("MASTER-SECRET"), QStringLiteral("LOG-SECRET"),
                                QStringLiteral("Salainen1"), QStringLiteral("PRIVATE KEY")})
    EXPECT_FALSE(text.contains(secret)) << secret.toStdString();
}

TEST_F(CliTalkSession, DoneRequestIsNotSentAgain) {
  TTestTalk& t = Connected();
  TQuitRequest quit;
  t.Request(&quit);
  // The first call marked the request done, so the session returns without sending it.
  t.Request(&quit);
  EXPECT_EQ(FServer.RequestsFor("QUIT").size(), 1u);
}

TEST_F(CliTalkSession, BatchIsOneRoundTripWithAReplyPerRequest) {
  TTestTalk& t = Connected();
  TSelkarRequestQueue queue;
  // The batch has one set of user information for its requests; the 3 is found again in the
  // request the server received.
  queue.UserInfo()->Language = 3;
  // Add takes the ownership and returns a plain pointer of the request's own type, valid as long
  // as the queue lives.
  auto* a = queue.Add(std::make_unique<TGetFieldRequest>(QStringLiteral("OppHenk"), 5, 2));
  auto* b = queue.Add(std::make_unique<TSaveChangesRequest>("muutokset"));
  std::vector<TCustomSelkarRequest*> handled;
  a->OnHandleResponse = [&](TObject*) { handled.push_back(a); };
  b->OnHandleResponse = [&](TObject*) { handled.push_back(b); };
  // Echoes the two numbers of the request, so the reply "kentta:5/2" proves that the answer went
  // to the request that asked for it.
  FServer.SetHandler("GET ", [](const TFakeRequest& r, TFakeRegistryServer&) {
    TFakeParams args;
    TFakeParams::Parse(r.Payload, args);
    TFakeParams p;
    p.Raw(QByteArray("kentta:") + QByteArray::number(args.IntAt(1)) + "/" + QByteArray::number(args.IntAt(2)));
    return TFakeReply::Of(p.Build());
  });
  FServer.SetHandler("SAVM", [](const TFakeRequest&, TFakeRegistryServer&) {
    TFakeParams p;
    p.Int(1).Text(QStringLiteral("ok"));
    return TFakeReply::Of(p.Build());
  });
  // Drops the commands of the connect, so that the count below covers the batch alone.
  FServer.ClearRequests();
  t.RequestQueue(&queue);
  const auto requests = FServer.Requests();
  ASSERT_EQ(requests.size(), 1u);
  // One field for each request: the letter Q, the four-character code and the payload. The replies
  // are matched to the requests by position, so the handlers run in queue order.
  ASSERT_EQ(requests[0].Fields.size(), 2);
  EXPECT_TRUE(requests[0].Fields[0].startsWith("QGET "));
  EXPECT_TRUE(requests[0].Fields[1].startsWith("QSAVM"));
  EXPECT_EQ(ParamsOf(requests[0].UserInfo).IntAt(0), 3);
  EXPECT_EQ(a->Tulos(), QByteArray("kentta:5/2"));
  EXPECT_EQ(b->SaveResult(), 1);
  EXPECT_EQ(handled, (std::vector<TCustomSelkarRequest*>{a, b}));
}

TEST_F(CliTalkSession, BatchWithBadReplyFieldStopsThere) {
  TTestTalk& t = Connected();
  // A good reply field starts with "R". The two bad ones are an empty field and one that starts
  // with another letter.
  for (const QByteArray& second : {QByteArray(), QByteArray("Xjotain")}) {
    SCOPED_TRACE(second.toStdString());
    TSelkarRequestQueue queue;
    auto* a = queue.Add(std::make_unique<TQuitRequest>());
    auto* b = queue.Add(std::make_unique<TQuitRequest>());
    const QByteArray card = BuildCard({QByteArray("R") + TFakeParams().Build(), second});
    // The card is captured by value because the handler stays installed after this round's
    // variable is gone.
    FServer.SetHandler("QUIT", [card](const TFakeRequest&, TFakeRegistryServer&) {
      TFakeReply r;
      r.RawCard = card;
      return r;
    });
    try {
      t.RequestQueue(&queue);
      ADD_FAILURE() << "no exception";
    } catch (const ECliTalkException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Invalid response data"));
    }
    // The first reply was handled before the bad field was met and is not undone, so after the
    // exception a caller has to check Done request by request.
    EXPECT_TRUE(a->Done());
    EXPECT_FALSE(b->Done());
  }
}

TEST_F(CliTalkSession, MixedBatchWaitsForReadonlyModeToEnd) {
  TTestTalk& t = Connected();
  FServer.PushMessage("ZZZ");
  ASSERT_TRUE(FServer.WaitFor([](const auto&) { return true; }));
  // The message is handled some time after the push, so the mode is polled for up to a second (200
  // times 5 ms).
  for (int i = 0; i < 200 && !t.HasReadonlyMode(); ++i) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(t.HasReadonlyMode());

  // Both requests are read-only, so the batch goes through while the mode is on.
  TSelkarRequestQueue readonlyQueue;
  readonlyQueue.Add(std::make_unique<TQuitRequest>());
  readonlyQueue.Add(std::make_unique<TGetFieldRequest>(QStringLiteral("OppHenk"), 1, 1));
  FServer.SetHandler("GET ", [](const TFakeRequest&, TFakeRegistryServer&) { return TFakeReply::Of(TFakeParams().Build()); });
  t.RequestQueue(&readonlyQueue);
  EXPECT_TRUE(readonlyQueue.Items(1)->Done());

  // One writing request is enough to hold back the whole batch, including the QUIT that could have
  // gone alone.
  TSelkarRequestQueue mixed;
  mixed.Add(std::make_unique<TQuitRequest>());
  auto* save = mixed.Add(std::make_unique<TSaveChangesRequest>("x"));
  std::atomic<bool> done{false};
  // RequestQueue blocks until the mode ends, so it needs a thread of its own for the test to be
  // able to end it.
  std::thread worker([&] {
    t.RequestQueue(&mixed);
    done = true;
  });
  // Gives the worker time to get through if it wrongly could; a shorter pause would make the check
  // below weaker, not fail it.
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(done.load());
  FServer.PushMessage("YYY");
  // The join would not return if "YYY" failed to end the mode.
  worker.join();
  EXPECT_TRUE(save->Done());
}

TEST_F(CliTalkSession, PoolServesThreadsWithoutSharingAConnection) {
  TTestTalk& t = Connected(3);
  struct TLoad {
    std::mutex Mutex;
    std::map<int, int> InFlight;  // per server connection
    int Total = 0;
    int MaxTotal = 0;
    bool Shared = false;
  };
  FServer.SetHandler("SLOW", [](const TFakeRequest& r, TFakeRegistryServer& s) {
    TLoad& load = s.State<TLoad>();
    {
      std::lock_guard<std::mutex> hold(load.Mutex);
      // A second command on a connection whose first is still being answered means that two
      // threads were given the same one.
      if (++load.InFlight[r.Connection] > 1) load.Shared = true;
      load.MaxTotal = std::max(load.MaxTotal, ++load.Total);
    }
    // Sleeps outside the lock so that commands can overlap. With the lock held they would run one
    // by one, and MaxTotal could not go above 1.
    std::this_thread::sleep_for(60ms);
    {
      std::lock_guard<std::mutex> hold(load.Mutex);
      --load.InFlight[r.Connection];
      --load.Total;
    }
    return TFakeReply::Of("vastaus:" + r.Payload);
  });
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&, i] {
      for (int j = 0; j < 3; ++j) {
        const QByteArray tag = QByteArray::number(i) + "-" + QByteArray::number(j);
        // The tag names the thread and the round, for example "2-1", so a reply delivered to the
        // wrong thread is noticed.
        if (t.RawCmd("SLOW" + tag) != "vastaus:" + tag) ++wrong;
      }
    });
  for (auto& th : threads) th.join();
  TLoad& load = FServer.State<TLoad>();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_FALSE(load.Shared);
  // Four threads share three connections: three commands run at once while the fourth thread
  // waits. Fewer would mean that the pool is not fully used.
  EXPECT_EQ(load.MaxTotal, 3);
  // The threads have finished, so every borrowed connection must be back in the pool.
  EXPECT_EQ(t.GetHoploClients()->Strings(0), QStringLiteral("Clients used: 0"));
}

TEST_F(CliTalkSession, SecondConnectionFailingKeyExchangeEndsTheConnect) {
  TTestTalk& t = Talk(3);
  t.FailCryptoAt = 2;
  int afterConnect = 0;
  TConnectionStatus seen = csOk;
  t.OnAfterConnect = [&](bool, TConnectionStatus& status) {
    ++afterConnect;
    seen = status;
  };
  EXPECT_EQ(t.Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csCryptoFail);
  EXPECT_EQ(t.PoolCount(), 1);
  // The third connection is not attempted after the second has failed. The first stays in the
  // pool, and the callback runs once, with the final status.
  EXPECT_EQ(t.Created, 2);
  EXPECT_EQ(afterConnect, 1);
  EXPECT_EQ(seen, csCryptoFail);
}

TEST_F(CliTalkSession, FailedKeyExchangeSaysWhy) {
  TTestTalk& t = Talk(1);
  EXPECT_EQ(t.Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
  EXPECT_TRUE(t.LastConnectError().isEmpty());
  FServer.SetReply("PUBK", "xy");  // too short for the key's length field
  EXPECT_EQ(t.Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csCryptoFail);
  // The reason comes with the failure, not only the status.
  EXPECT_TRUE(t.LastConnectError().startsWith(QStringLiteral("Key exchange failed: ")) ||
              t.LastConnectError().startsWith(QStringLiteral("Unreadable public key reply: ")))
      << t.LastConnectError().toStdString();
}

TEST_F(CliTalkSession, OnLoginRejectsAndUnknownProtocolRaises) {
  TTestTalk& t = Talk(2);
  int logins = 0;
  // Runs for each new connection, and its status decides whether that connection joins the pool.
  // The first is accepted here and the second refused, which leaves a pool of one.
  t.OnLogin = [&](TSelkarConnectionBase*, bool& initial) {
    initial = true;
    return ++logins == 2 ? csAuthorizationFail : csOk;
  };
  EXPECT_EQ(t.Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csAuthorizationFail);
  EXPECT_EQ(t.PoolCount(), 1);
  // A value outside the enum raises before the pool is touched, so the connection already there
  // survives.
  EXPECT_THROW(t.InternalConnect(1, true, static_cast<TProtocol>(7)), ECliTalkException);
  EXPECT_EQ(t.PoolCount(), 1);
  EXPECT_EQ(t.Connect(QStringLiteral("127.0.0.1"), 1, pTCP), csConnectFail);
}

TEST_F(CliTalkSession, WatchdogRemovesDeadAndStuckConnections) {
  TTestTalk& t = Connected(3);
  t.Clock = Now();
  // Dates count in days, so 90.0 / 1440.0 is 90 minutes. Exactly 90 is still allowed and 91 is too
  // long: of three connections one is broken and two remain. The fixed clock keeps the first from
  // slipping over the limit while the test runs.
  t.Connections[0]->SetLastRequestStart(t.Clock - 90.0 / 1440.0);
  t.Connections[1]->SetLastRequestStart(t.Clock - 91.0 / 1440.0);
  TSelkarConnectionCheckResult r = t.CheckSelkarConnections();
  EXPECT_EQ(r.ActiveCount, 2);
  EXPECT_EQ(r.BrokenCount, 1);
  EXPECT_EQ(t.PoolCount(), 2);

  // The client notices the drop some time later, so the loop below waits for up to three seconds
  // before the next check.
  FServer.DropConnections();
  // Connections[1] has been freed; the other two are still pooled.
  for (int i = 0; i < 300 && (t.Connections[0]->Connected() || t.Connections[2]->Connected()); ++i)
    std::this_thread::sleep_for(10ms);
  r = t.CheckSelkarConnections();
  EXPECT_EQ(r.BrokenCount, 2);
  EXPECT_EQ(t.PoolCount(), 0);
  EXPECT_FALSE(t.IsConnected());
}

// Runs a command on a thread of its own and waits a bounded time for it.
// A command still waiting then counts as hung; its session is left alive
// (leaked) so that the stuck thread never touches freed memory.
struct TBoundedCommand {
  // False is the answer for a hung command, which returns a default object; the other fields mean
  // something only when this is true.
  bool Finished = false;
  bool Threw = false;
  QString Message;
  QByteArray Reply;
};

// Takes the pointer by reference because a hung command makes it release the session. FTalk is
// then empty, so callers must assert Finished before they use it again.
TBoundedCommand RunBounded(std::unique_ptr<TTestTalk>& talk, const QByteArray& cmd) {
  // Shared with the worker, which holds its own copies: a detached thread can still write its
  // result after this function has returned.
  auto result = std::make_shared<TBoundedCommand>();
  auto done = std::make_shared<std::atomic<bool>>(false);
  TTestTalk* t = talk.get();
  std::thread worker([t, cmd, result, done] {
    try {
      result->Reply = t->RawCmd(cmd);
    } catch (const Exception& e) {
      result->Threw = true;
      result->Message = e.Message();
    }
    // Set last, after the reply or the exception text, so that a true flag means that the result
    // is complete.
    done->store(true);
  });
  // Waits up to 30 seconds, far above the request time-outs set in the tests, so a command that
  // fails by its own time-out is not counted as hung.
  for (int i = 0; i < 3000 && !done->load(); ++i) std::this_thread::sleep_for(10ms);
  if (!done->load()) {
    // Destroying a thread object that is still joinable would end the whole program.
    worker.detach();
    (void)talk.release();
    return {};
  }
  worker.join();
  TBoundedCommand out = *result;
  out.Finished = true;
  return out;
}

TEST_F(CliTalkSession, CommandWithoutLiveConnectionFailsInsteadOfHanging) {
  TSelkarConnectionBase::SetRequestTimeoutMs(2000);
  FServer.SetReply("PING", "pong");

  // Never connected: nothing to borrow and nothing to reconnect to.
  Talk(1);
  TBoundedCommand r = RunBounded(FTalk, "PING");
  ASSERT_TRUE(r.Finished) << "the command hung";
  EXPECT_TRUE(r.Threw);
  EXPECT_EQ(r.Message, QStringLiteral("Selkar server connection lost!"));

  // The server drops the only connection: the session opens a new one
  // through its connect path (the login handler logs it in).
  Connected(1);
  // Counted from here, after the first connect, so a count of 1 means a single login for the
  // replacement connection.
  int logins = 0;
  FTalk->OnLogin = [&](TSelkarConnectionBase*, bool&) {
    ++logins;
    return csOk;
  };
  FServer.DropConnections();
  // The command must start with a connection known to be dead; if it were sent before the drop is
  // noticed, another path would be tested.
  for (int i = 0; i < 300 && FTalk->Connections[0]->Connected(); ++i) std::this_thread::sleep_for(10ms);
  r = RunBounded(FTalk, "PING");
  ASSERT_TRUE(r.Finished) << "the command hung";
  EXPECT_FALSE(r.Threw) << r.Message.toStdString();
  EXPECT_EQ(r.Reply, "pong");
  EXPECT_EQ(logins, 1);
  EXPECT_TRUE(FTalk->IsConnected());

  // The server is gone: the command fails within the time-out.
  FServer.Stop();
  for (int i = 0; i < 300 && FTalk->IsConnected(); ++i) std::this_thread::sleep_for(10ms);
  r = RunBounded(FTalk, "PING");
  ASSERT_TRUE(r.Finished) << "the command hung";
  EXPECT_TRUE(r.Threw);
  EXPECT_EQ(r.Message, QStringLiteral("Selkar server connection lost!"));
}

// Without a login handler a new connection would carry the session's
// commands unlogged: a dropped pool is lost, not quietly reopened.
TEST_F(CliTalkSession, ADroppedPoolIsNotReopenedWithoutItsLogin) {
  TSelkarConnectionBase::SetRequestTimeoutMs(2000);
  FServer.SetReply("PING", "pong");
  Connected(1);
  // Compared at the end with the same counter: an unchanged number shows that no reconnect was
  // even tried, not just that one failed.
  const int made = FTalk->Created;
  FServer.DropConnections();
  for (int i = 0; i < 300 && FTalk->Connections[0]->Connected(); ++i) std::this_thread::sleep_for(10ms);
  TBoundedCommand r = RunBounded(FTalk, "PING");
  ASSERT_TRUE(r.Finished) << "the command hung";
  EXPECT_TRUE(r.Threw);
  EXPECT_EQ(r.Message, QStringLiteral("Selkar server connection lost!"));
  EXPECT_EQ(FTalk->Created, made) << "no connection opened without a login";
}

// A command waiting for the only connection, held by a live command longer
// than the reply time-out, gets it when that command ends.
TEST_F(CliTalkSession, AWaiterBehindALongCommandGetsTheConnection) {
  // The holder keeps the connection for 900 ms, three times this time-out, so a waiter that gave
  // up after one time-out would fail here.
  TSelkarConnectionBase::SetRequestTimeoutMs(300);
  FServer.SetReply("PING", "pong");
  Connected(1);
  TTestTalk* t = FTalk.get();
  // Makes sure that the holder has the connection before the command starts; otherwise the command
  // could get in first and wait for nothing.
  std::atomic<bool> held{false};
  std::thread holder([t, &held] {
    TSelkarConnectionBase* c = t->AcquireClient();
    held = true;
    std::this_thread::sleep_for(900ms);
    t->ReleaseClient(c);
  });
  while (!held) std::this_thread::sleep_for(1ms);
  TBoundedCommand r = RunBounded(FTalk, "PING");
  // Joined before the assertion, because leaving the test with a joinable thread would end the
  // program.
  holder.join();
  ASSERT_TRUE(r.Finished) << "the command hung";
  EXPECT_FALSE(r.Threw) << r.Message.toStdString();
  EXPECT_EQ(r.Reply, "pong");
}

TEST_F(CliTalkSession, CongestionAndPasswordCheckLoad) {
  TTestTalk& t = Talk(4);
  // High readings at 10:00 and 10:05 make the session congested at 10:10. The clock then goes back
  // to 10:05, where the 39 breaks the run and the 45 starts a new one. At 10:10 that run is five
  // minutes old, which is not enough.
  const TDateTime ten = EncodeDate(2024, 5, 6) + 10.0 / 24.0;
  const TDateTime minute = 1.0 / 1440.0;
  t.Clock = ten;
  t.SetCongestionTracker(45);
  t.Clock = ten + 5 * minute;
  t.SetCongestionTracker(60);
  t.Clock = ten + 10 * minute;
  EXPECT_TRUE(t.Congested());
  t.Clock = ten + 5 * minute;
  t.SetCongestionTracker(39);
  t.SetCongestionTracker(45);
  t.Clock = ten + 10 * minute;
  EXPECT_FALSE(t.Congested());

  ASSERT_EQ(t.Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
  FServer.SetReply("AUTH", "1");
  // Two checks under way still let a third through, and the count is back at 2 afterwards. With
  // three under way the method answers "BUSY" itself and the server is not asked, hence the single
  // AUTH request at the end.
  t.SetActiveAuthCalls(2);
  EXPECT_EQ(t.CheckHoploPasswd(QStringLiteral("u"), QStringLiteral("p"), hpmUsernamePassword, QStringLiteral("1.2.3.4")),
            QByteArray("1"));
  EXPECT_EQ(t.ActiveAuthCalls(), 2);
  t.SetActiveAuthCalls(3);
  EXPECT_EQ(t.CheckHoploPasswd(QStringLiteral("u"), QStringLiteral("p"), hpmUsernamePassword, QString()),
            QByteArray("BUSY"));
  EXPECT_EQ(FServer.RequestsFor("AUTH").size(), 1u);
}

TEST_F(CliTalkSession, AnnouncementsReachTheRegisterListeners) {
  TTestTalk& t = Connected();
  // An announcement names its register, so the list has to be loaded before the name can be found.
  t.HaeKantaMaaritykset();
  TKanta* opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  ASSERT_NE(opp, nullptr);
  TIntegerArray poistot;
  TKanta* poistoKanta = nullptr;
  t.OnKorttiPoisto = [&](TKanta* k, const TIntegerArray& kortit) {
    poistoKanta = k;
    poistot = kortit;
  };
  // The payload is the register name with a 16-bit length and then the card numbers as packed
  // integers with a 32-bit length.
  t.AnnounceKorttiPoisto(PackLen16("OppHenk") + PackLen32(IntArrayToRaw({4, 9})));
  EXPECT_EQ(poistoKanta, opp);
  EXPECT_EQ(poistot, (TIntegerArray{4, 9}));

  std::vector<int32_t> deleted;
  // The register has a listener of its own beside the session's. It is given card numbers one at a
  // time, where the session's handler gets the whole list.
  opp->SetOnKorttiDelete([&](TCustomKanta*, int32_t k) { deleted.push_back(k); });
  int32_t changed = 0;
  opp->SetOnKorttiChange([&](TCustomKanta*, TCustomRekKortti* kortti) { changed = kortti->kortti(); });
  t.AnnounceKorttiPoisto(PackLen16("OppHenk") + PackLen32(IntArrayToRaw({5})));
  EXPECT_EQ(deleted, (std::vector<int32_t>{5}));
  // A change carries the card itself, and the listener reads the number 77 from it.
  t.AnnounceKorttiChange(PackLen16("OppHenk") + PackLen32(FakeCard(77, {{2, "Maija"}})));
  EXPECT_EQ(changed, 77);
}

TEST_F(CliTalkSession, ApplyTulHakuAddsTheGroupRestriction) {
  // The fixture's user belongs to no group and has no all-rights group.
  TTestTalk& t = Talk();
  // The marker at the start is replaced by "#ALL#" and the restriction. A search after it is put
  // in parentheses and joined with AND, so that an OR inside the search could not get around the
  // restriction.
  const struct {
    const char* In;
    const char* Out;
  } cases[] = {{"#TUH#", "#ALL#((K21^V1=0))"}, {"#TUL#K1=%B0%", "#ALL#((K21^V1=0)) AND (K1=%B0%)"}};
  for (const auto& c : cases) {
    QString line = QString::fromLatin1(c.In);
    t.ApplyTulHaku(line, 0);
    EXPECT_EQ(line, QString::fromLatin1(c.Out));
  }
}

TEST_F(CliTalkSession, ParameterCodecOfTheRegisterListIsInstalled) {
  TTestTalk& t = Connected();
  t.HaeKantaMaaritykset();
  // Echoes the register name and value 2 of the request, so "Kurssit:12" shows that the list's own
  // parameters are packed and unpacked by the session on the way.
  FServer.SetHandler("GET ", [](const TFakeRequest& r, TFakeRegistryServer&) {
    TFakeParams args;
    TFakeParams::Parse(r.Payload, args);
    TFakeParams p;
    p.Raw(args.TextAt(0).toLatin1() + ":" + QByteArray::number(args.IntAt(2)));
    return TFakeReply::Of(p.Build());
  });
  EXPECT_EQ(FKannat.GetNollaKentta(FKannat.FindRekByName(QStringLiteral("Kurssit")), 12), QByteArray("Kurssit:12"));
}

// Eight threads read cards through a pool of four connections; every reply
// must be the card asked for.
TEST_F(CliTalkSession, ManyThreadsReadCardsThroughThePool) {
  const int reads = 1000;
  {
    TFakeRegistryState& s = State();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // The text holds the card's number, so a card that reached the wrong thread differs from the
    // expected one.
    for (int32_t n = 1; n <= 64; ++n)
      s.Registers[0].Cards[n] = FakeCard(n, {{2, QByteArray("Opiskelija ") + QByteArray::number(n)}});
  }
  TTestTalk& t = Connected(4);
  t.HaeKantaMaaritykset();
  TKanta* opp = FKannat.FindRekByName(QStringLiteral("OppHenk"));
  ASSERT_NE(opp, nullptr);
  std::atomic<int> errors{0};
  std::atomic<int> wrong{0};
  std::mutex firstErrorMutex;
  std::string firstError;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      for (int j = 0; j < reads; ++j) {
        // Gives card numbers 1 to 64, with the threads eight apart: thread 3 starts at card 25 and
        // comes round to card 1 at j = 40. Different threads thus ask for different cards at the
        // same moment.
        const int32_t n = 1 + (i * 8 + j) % 64;
        try {
          const QByteArray card = FKannat.ReadKortti(opp, n, false);
          if (card != FakeCard(n, {{2, QByteArray("Opiskelija ") + QByteArray::number(n)}})) ++wrong;
        } catch (const std::exception& e) {
          // The atomic increment gives 0 to one thread alone, so the text kept is that of the
          // first counted error.
          if (errors++ == 0) {
            std::lock_guard<std::mutex> hold(firstErrorMutex);
            firstError = e.what();
          }
        }
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(errors.load(), 0) << firstError;
  EXPECT_EQ(wrong.load(), 0);
  // 8 times 1000 is 8000 reads at the server: none was repeated and none was answered without
  // asking it.
  EXPECT_EQ(State().CardReads.load(), 8 * reads);
  EXPECT_EQ(t.PoolCount(), 4);
}

}  // namespace

namespace {

// Choosing the transport from the address resolution, with the fake
// server's HTTPS side up.
class CliTalkTransport : public CliTalkSession {
 protected:
  // The base class comes first because it starts the registry server and sets FPort. The test
  // certificate authority has to be trusted before a connect, or the client would refuse the fake
  // server's certificate.
  void SetUp() override {
    CliTalkSession::SetUp();
    TLibNokoUtils::ResetForTesting();
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    FHttpPort = FHttps.Start();
  }
  void TearDown() override {
    // Ends the session while the HTTPS side is still up. The extra trusted certificates apply to
    // the whole process and are therefore cleared here.
    CliTalkSession::TearDown();
    FHttps.Stop();
    THttpClient::SetExtraTrustedCertificates(QByteArray());
  }
  // A resolve result whose two ports lead to the same fake server, so that a test varies just the
  // kind of result and the HTTPS port.
  TIpResolveResult Resolve(TSelkarHubResolveType type, int httpPort) {
    TIpResolveResult r;
    r.OriginalHost = QStringLiteral("127.0.0.1");
    r.NewHost = QStringLiteral("127.0.0.1");
    r.Port = FPort;
    r.HttpPort = httpPort;
    r.ResolveType = type;
    return r;
  }

  // Built on the same FServer, so commands land in one log and one state whichever way they came;
  // the Transport field tells them apart.
  TFakeRegistryHttps FHttps{FServer};
  int FHttpPort = 0;
};

TEST_F(CliTalkTransport, ForcedHttpsConnectsWithoutProbing) {
  TTestTalk& t = Talk();
  // The caller asks for TCP, but a forced address decides otherwise, and the session takes over
  // the HTTPS port as its own.
  ASSERT_EQ(t.Connect(Resolve(phrForced, FHttpPort), pTCP), csOk);
  EXPECT_EQ(t.UsedProtocol(), pHTTP);
  EXPECT_EQ(t.Port(), FHttpPort);
  EXPECT_EQ(t.Created, 0);  // no TCP connection made
  // One request, from the connection itself. A resolved address causes two, because it is probed
  // first.
  EXPECT_EQ(FHttps.HttpRequestsTo(QStringLiteral("/heartbeat")).size(), 1u);
  t.Helo(true);
  EXPECT_EQ(FKannat.Count(), 2);
  EXPECT_EQ(t.Login(QStringLiteral("maija"), QStringLiteral("Salainen1"), 0).State, lsSuccess);
  const auto logn = FServer.RequestsFor("LOGN");
  ASSERT_EQ(logn.size(), 1u);
  EXPECT_EQ(logn[0].Transport, QStringLiteral("https"));
}

TEST_F(CliTalkTransport, HttpsPreferencesComeFromTheSettingsAndStayWithTheSession) {
  auto settings = std::make_shared<TClientSettings>();
  settings->PollInterval = 2;
  settings->Keepalive = false;
  settings->HttpClientRefreshInterval = 7;
  settings->HttpRequestTimeoutMs = 9000;
  TTestTalk& t = Talk();
  t.SetSettings(settings);
  // The server prefers another poll interval for its session.
  FHttps.SetVersionJson(R"({"communicationMajor":29,"communicationMinor":84,"selkar":"6","owner":"O",)"
                        R"("buildExtras":"","preferredEventInterval":3})");
  ASSERT_EQ(t.Connect(Resolve(phrForced, FHttpPort), pTCP), csOk);
  // Held until the end of the test. The old object then stays alive, so the new one cannot get its
  // address and the inequality below is meaningful.
  const std::shared_ptr<THttpPreferences> http = t.TransportOptions().Http;
  ASSERT_NE(http, nullptr);
  // The 3 comes from the server's version reply and replaces the 2 of the settings; the other
  // three values pass through unchanged.
  EXPECT_EQ(http->PreferredEventInterval(), 3);
  EXPECT_FALSE(http->PreferredKeepalive());
  EXPECT_EQ(http->PreferredClientRefreshRate(), 7);
  EXPECT_EQ(http->RequestTimeoutMs(), 9000);
  // The settings, which the timetabling session connects with, keep the
  // ini's values: the registry server's wish stays with its session.
  EXPECT_EQ(settings->PollInterval, 2);
  EXPECT_EQ(TTransportOptions::From(*settings).Http->PreferredEventInterval(), 2);

  // A new connect starts again from the settings.
  FHttps.SetVersionJson(R"({"communicationMajor":29,"communicationMinor":84,"selkar":"6","owner":"O",)"
                        R"("buildExtras":""})");
  ASSERT_EQ(t.Connect(Resolve(phrForced, FHttpPort), pTCP), csOk);
  EXPECT_NE(t.TransportOptions().Http, http);
  // Back to 2, since this version reply names no interval and nothing is carried over from the
  // previous connect.
  EXPECT_EQ(t.TransportOptions().Http->PreferredEventInterval(), 2);
}

TEST_F(CliTalkTransport, ResolvedAddressTriesHttpsFirst) {
  TTestTalk& t = Talk();
  ASSERT_EQ(t.Connect(Resolve(phrResolved, FHttpPort), pTCP), csOk);
  EXPECT_EQ(t.UsedProtocol(), pHTTP);
  EXPECT_EQ(t.Host(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(FHttps.HttpRequestsTo(QStringLiteral("/heartbeat")).size(), 2u);  // the probe and the pool

  // The same address with HTTPS down: the probe fails, the session falls back to TCP on the other
  // port, and it keeps the reason for the login to report.
  FHttps.SetDown(true);
  ASSERT_EQ(t.Connect(Resolve(phrResolved, FHttpPort), pTCP), csOk);
  EXPECT_EQ(t.UsedProtocol(), pTCP);
  EXPECT_EQ(t.Port(), FPort);
  EXPECT_EQ(t.TCPUseReason(), tcpConnectionBlocked);
}

}  // namespace
