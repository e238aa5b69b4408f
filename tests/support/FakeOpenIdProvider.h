// A fake OpenID Connect provider with the device-authorization grant
// (RFC 8628): plain HTTP on 127.0.0.1. Serves the discovery document, the
// device-authorization endpoint, the token endpoint (answers scripted per
// poll) and userinfo. Every request is recorded with its arrival time.
#pragma once

#include "support/HttpsTestServer.h"  // cpp-httplib with the packaged switches

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct TFakeOidcRequest {
  std::string Method;
  std::string Path;
  std::string Body;
  std::string Authorization;
  std::string ContentType;
  std::chrono::steady_clock::time_point At;
};

// One answer of the token endpoint: "pending", "slow_down",
// "expired_token", "access_denied" (400 with that error), "tokens" (200
// with the tokens below) or "garbage" (200 with a body that is not JSON).
using TFakeTokenAnswer = std::string;

class TFakeOpenIdProvider {
 public:
  TFakeOpenIdProvider();
  ~TFakeOpenIdProvider();
  TFakeOpenIdProvider(const TFakeOpenIdProvider&) = delete;
  TFakeOpenIdProvider& operator=(const TFakeOpenIdProvider&) = delete;

  int Start();
  void Stop();
  std::string BaseUrl() const;
  std::string DiscoveryUrl() const { return BaseUrl() + "/.well-known/openid-configuration"; }

  // Discovery document settings (before requests are made).
  std::vector<std::string> ScopesSupported{"openid", "profile", "email"};
  bool WithEndSession = true;
  bool WithLogout = false;
  // The client the provider knows; other clients get 400 invalid_client.
  std::string ClientId = "client-1";
  // Device-authorization answer.
  int DeviceStatus = 200;
  int ExpiresIn = 600;
  int Interval = 1;  // 0 or less: the answer has no "interval"
  std::string DeviceCode = "dev-code-1";
  std::string UserCode = "ABCD-EFGH";
  // Token answers in order; when used up, the last one repeats.
  void ScriptTokens(const std::vector<TFakeTokenAnswer>& answers);
  std::string AccessToken = "access-token-1";
  std::string IdToken = "id.token.1";
  // Userinfo answer (JSON text) for the access token above.
  std::string Userinfo = R"({"sub":"user-1","email":"user@example.fi"})";

  std::vector<TFakeOidcRequest> Requests() const;
  std::vector<TFakeOidcRequest> Requests(const std::string& path) const;
  size_t Count(const std::string& path) const { return Requests(path).size(); }

 private:
  void Record(const httplib::Request& req);
  void TokenAnswer(const httplib::Request& req, httplib::Response& res);

  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
  mutable std::mutex FMutex;
  std::vector<TFakeOidcRequest> FRequests;
  std::deque<TFakeTokenAnswer> FAnswers{"tokens"};
};

}  // namespace testsupport
