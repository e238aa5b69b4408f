#include "support/FakeOpenIdProvider.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace testsupport {

namespace {

void OAuthError(httplib::Response& res, int status, const std::string& error) {
  res.status = status;
  res.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

}  // namespace

TFakeOpenIdProvider::TFakeOpenIdProvider() {
  FServer.Get("/.well-known/openid-configuration", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    std::lock_guard<std::mutex> lock(FMutex);
    nlohmann::json doc = {{"issuer", BaseUrl()},
                          {"authorization_endpoint", BaseUrl() + "/authorize"},
                          {"token_endpoint", BaseUrl() + "/token"},
                          {"userinfo_endpoint", BaseUrl() + "/userinfo"},
                          {"device_authorization_endpoint", BaseUrl() + "/device"},
                          {"jwks_uri", BaseUrl() + "/jwks"}};
    if (WithEndSession) doc["end_session_endpoint"] = BaseUrl() + "/end-session";
    if (WithLogout) doc["logout_endpoint"] = BaseUrl() + "/logout";
    if (!ScopesSupported.empty()) doc["scopes_supported"] = ScopesSupported;
    res.set_content(doc.dump(), "application/json");
  });
  FServer.Post("/device", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (req.get_param_value("client_id") != ClientId) return OAuthError(res, 400, "invalid_client");
    if (DeviceStatus >= 300) return OAuthError(res, DeviceStatus, "server_error");
    res.status = DeviceStatus;
    nlohmann::json answer{{"device_code", DeviceCode},
                          {"user_code", UserCode},
                          {"verification_uri", BaseUrl() + "/activate"},
                          {"expires_in", ExpiresIn},
                          {"message", "Sign in at the address"}};
    if (Interval > 0) answer["interval"] = Interval;
    res.set_content(answer.dump(), "application/json");
  });
  FServer.Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    TokenAnswer(req, res);
  });
  FServer.Get("/userinfo", [this](const httplib::Request& req, httplib::Response& res) {
    Record(req);
    if (req.get_header_value("Authorization") != "Bearer " + AccessToken) return OAuthError(res, 401, "invalid_token");
    res.set_content(Userinfo, "application/json");
  });
}

TFakeOpenIdProvider::~TFakeOpenIdProvider() { Stop(); }

int TFakeOpenIdProvider::Start() {
  FPort = FServer.bind_to_any_port("127.0.0.1");
  if (FPort <= 0) throw std::runtime_error("fake OpenID provider: cannot bind");
  FThread = std::thread([this] { FServer.listen_after_bind(); });
  for (int i = 0; i < 500 && !FServer.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return FPort;
}

void TFakeOpenIdProvider::Stop() {
  if (FThread.joinable()) {
    FServer.stop();
    FThread.join();
  }
}

std::string TFakeOpenIdProvider::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(FPort); }

void TFakeOpenIdProvider::ScriptTokens(const std::vector<TFakeTokenAnswer>& answers) {
  std::lock_guard<std::mutex> lock(FMutex);
  FAnswers.assign(answers.begin(), answers.end());
}

void TFakeOpenIdProvider::Record(const httplib::Request& req) {
  std::lock_guard<std::mutex> lock(FMutex);
  FRequests.push_back(TFakeOidcRequest{req.method, req.path, req.body, req.get_header_value("Authorization"),
                                       req.get_header_value("Content-Type"), std::chrono::steady_clock::now()});
}

std::vector<TFakeOidcRequest> TFakeOpenIdProvider::Requests() const {
  std::lock_guard<std::mutex> lock(FMutex);
  return FRequests;
}

std::vector<TFakeOidcRequest> TFakeOpenIdProvider::Requests(const std::string& path) const {
  std::vector<TFakeOidcRequest> out;
  for (const auto& r : Requests())
    if (r.Path == path) out.push_back(r);
  return out;
}

void TFakeOpenIdProvider::TokenAnswer(const httplib::Request& req, httplib::Response& res) {
  if (req.get_param_value("client_id") != ClientId) return OAuthError(res, 400, "invalid_client");
  if (req.get_param_value("grant_type") != "urn:ietf:params:oauth:grant-type:device_code" ||
      req.get_param_value("device_code") != DeviceCode)
    return OAuthError(res, 400, "invalid_grant");
  std::string answer;
  {
    std::lock_guard<std::mutex> lock(FMutex);
    answer = FAnswers.empty() ? std::string("tokens") : FAnswers.front();
    if (FAnswers.size() > 1) FAnswers.pop_front();
  }
  if (answer == "pending") return OAuthError(res, 400, "authorization_pending");
  if (answer == "tokens") {
    res.set_content(nlohmann::json{{"access_token", AccessToken},
                                   {"token_type", "Bearer"},
                                   {"expires_in", 3600},
                                   {"id_token", IdToken}}
                        .dump(),
                    "application/json");
    return;
  }
  if (answer == "garbage") {
    res.set_content("<html>not json</html>", "text/html");
    return;
  }
  OAuthError(res, 400, answer);
}

}  // namespace testsupport
