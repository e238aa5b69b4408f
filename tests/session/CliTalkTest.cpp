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
#include "config/OpenIdModels.h"
#include "platform/Crypto.h"
#include "record/kanta.h"
#include "session/ServerRequestClasses.h"
#include "session/clioikeudet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

using namespace fakeserver;
using namespace std::chrono_literals;

namespace {

// ---------------------------------------------------------------------------
// Helpers

TFakeParams ParamsOf(const QByteArray& payload) {
  TFakeParams p;
  EXPECT_TRUE(TFakeParams::Parse(payload, p));
  return p;
}

// Hands a scripted reply to a request as the session would.
void Reply(TCustomSelkarRequest& req, const TFakeParams& p) { req.SetRawResponse(p.Build()); }

TFakeParams WithCode(int32_t code) {
  TFakeParams p;
  p.Code = code;
  return p;
}

class TCaptureLogger : public ILogger {
 public:
  void Log(TLogLevel, const QString& context, const QString& data, const QString&, const QString&, const QUuid&,
           TDateTime, TDateTime, const TLogTagArray&) override {
    std::lock_guard<std::mutex> hold(FMutex);
    FText += context + QStringLiteral(" ") + data + QStringLiteral("\n");
  }
  QString Text() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FText;
  }

 private:
  std::mutex FMutex;
  QString FText;
};

// Captures the log at every level for one scope.
class TLogCapture {
 public:
  TLogCapture() : FLogger(std::make_shared<TCaptureLogger>()), FOldLevel(TLog::Level()) {
    TLog::AddLogger(FLogger);
    TLog::SetLevel(llVerbose);
  }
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
  TQuitRequest quit;
  EXPECT_EQ(quit.Cmd() + quit.Payload(), QByteArray("QUIT") + QByteArray(8, '\0'));
  EXPECT_TRUE(quit.Readonly());
  EXPECT_FALSE(quit.Done());
  ASSERT_NE(quit.UserInfo(), nullptr);
}

class TFakeOpsi : public TCustomOpsiBase {
 public:
  QByteArray Maaritys() const override { return "maaritys"; }
  TCustomRekKortti* SuoritusKortti() const override { return FKortti; }
  TCustomRekKortti* FKortti = nullptr;
};

TEST(CliTalkRequests, GetpPayloadCarriesCurriculumAndClientCard) {
  TGetWithParseriRequest plain(QStringLiteral("OppHenk"), QStringLiteral("K2&K3"), 42);
  TFakeParams p = ParamsOf(plain.Payload());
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
  short_.OnHandleResponse = [&](TObject* sender) {
    EXPECT_EQ(sender, &short_);
    ++calls;
  };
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

  TMessagebarItemsRequest wrong;
  TFakeParams object;
  object.Json(R"({"a":1})");
  EXPECT_THROW(Reply(wrong, object), EInvalidCast);
  EXPECT_TRUE(wrong.Done());

  TImportRequestYoGrades import(QStringLiteral("data"), true);
  TFakeParams p = ParamsOf(import.Payload());
  EXPECT_EQ(p.IntAt(0), 1);
  EXPECT_TRUE(p.BoolAt(1));
  Reply(import, object);
  ASSERT_NE(import.Response(), nullptr);
  EXPECT_EQ((*import.Response())["a"], 1);
}

TEST(CliTalkRequests, QueueOwnsItsRequests) {
  static int alive = 0;
  class TCounted : public TQuitRequest {
   public:
    TCounted() { ++alive; }
    ~TCounted() override { --alive; }
  };
  {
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
  TFakeParams withSecret = ParamsOf(TMFARequestCheck(QStringLiteral("123456"), QStringLiteral("S")).Payload());
  ASSERT_EQ(withSecret.Values.size(), 3u);
  EXPECT_EQ(withSecret.TextAt(0), QStringLiteral("validate"));
  EXPECT_EQ(withSecret.TextAt(2), QStringLiteral("S"));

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

  TFakeParams off = ParamsOf(TMFARequestToggleOnOff(false, QStringLiteral("S"), QStringLiteral("B")).Payload());
  EXPECT_EQ(off.TextAt(0), QStringLiteral("toggle"));
  EXPECT_FALSE(off.BoolAt(1));
  EXPECT_EQ(off.TextAt(2), QString());
  EXPECT_EQ(off.TextAt(3), QString());
  TFakeParams on = ParamsOf(TMFARequestToggleOnOff(true, QStringLiteral("S"), QStringLiteral("B")).Payload());
  EXPECT_EQ(on.TextAt(2), QStringLiteral("S"));
  EXPECT_EQ(on.TextAt(3), QStringLiteral("B"));

  TMFARequestCheckPassword pw(QStringLiteral("salasana"), true);
  TFakeParams two;
  two.Text("a").Text("b");
  Reply(pw, two);
  EXPECT_TRUE(pw.Success());
  EXPECT_EQ(pw.SharedSecret(), QString());
  EXPECT_EQ(pw.BackupCode(), QString());

  TMFARequestIsEnabled enabled;
  EXPECT_THROW(Reply(enabled, WithCode(200)), EServerParamException);
}

TEST(CliTalkLoginRequests, KeyRequestsPayloadsAndShortReplies) {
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

  TRSAKeyLoginRequest globalLogin(QStringLiteral("admin"), "plain", tcpNone, ctOther, QStringLiteral("cid"));
  Reply(globalLogin, WithCode(500));
  EXPECT_FALSE(globalLogin.Success());
  EXPECT_EQ(globalLogin.ServerGeneratedClientId(), QString());

  TLogCapture log;
  TFakeParams one;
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
  EXPECT_EQ(two.List()[0].Challenge, QByteArray("haaste"));

  TTukiyhteysOrvexListRequest wrong;
  TFakeParams w;
  w.Json(R"({"list":{}})");
  EXPECT_THROW(Reply(wrong, w), EInvalidCast);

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
  EXPECT_EQ(req.UserInfo(), nullptr);
  EXPECT_FALSE(req.Readonly());
  TFakeParams p = ParamsOf(req.Payload());
  ASSERT_EQ(p.Values.size(), 8u);
  EXPECT_EQ(p.TextAt(1), QStringLiteral("{CID}"));
  EXPECT_EQ(p.TextAt(3), QStringLiteral("access"));
  EXPECT_EQ(p.IntAt(6), static_cast<int32_t>(tcpIPConnect));
  EXPECT_EQ(req.ResponseData().School, -1);

  TFakeParams shortReply;
  shortReply.Int(12).Text(QStringLiteral("maija")).Text("");
  EXPECT_THROW(Reply(req, shortReply), EServerParamException);
  EXPECT_EQ(req.ResponseData().UserId, 12);
  EXPECT_EQ(req.ResponseData().Username, QStringLiteral("maija"));
}

}  // namespace
