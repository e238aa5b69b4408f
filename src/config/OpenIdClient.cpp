#include "config/OpenIdClient.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <chrono>

#include "Utils/Log.h"
#include "config/HoploParams.h"
#include "config/JsonUtils.h"
#include "config/JsonWebToken.h"
#include "config/OpenIdSelkarUtils.h"
#include "platform/Format.h"
#include "platform/HttpClient.h"
#include "platform/Threads.h"

namespace {

int64_t OpenIdSteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

const int kSlowDownSeconds = 5;  // RFC 8628, section 3.5

QString FailureText(const QString& Prefix, const TOpenIdResponseBase& R) {
  return Prefix + QStringLiteral(" HTTP status code: ") + QString::number(R.StatusCode) +
         QStringLiteral(". Message: ") + R.ServerMessage;
}

QString Tag(const nlohmann::ordered_json& Obj, const QString& TagName, const QString& Context,
            const QString& NotFound) {
  auto it = Obj.find(TagName.toStdString());
  if (it == Obj.end()) {
    TLog::Debug(Context, Format(NotFound, {TagName}));
    return QString();
  }
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  TLog::Debug(Context, Format(QStringLiteral("Tag %s type %s is not supported"),
                              {TagName, QString::fromLatin1(it->type_name())}));
  return QString();
}

}  // namespace

// ---------------------------------------------------------------------------
// Connection.

TOpenIdConnection::TOpenIdConnection() : FRequester(std::make_unique<THttpClient>()) {
  FRequester->SetTimeoutMs(60000);
  FRequester->SetKeepAlive(true);
}

TOpenIdConnection::~TOpenIdConnection() = default;

IInterfacePtr TOpenIdConnection::QueryInterface(const TGUID& iid) {
  if (iid == IOpenIdConnection::IID) return As<IOpenIdConnection>();
  return nullptr;
}

void TOpenIdConnection::Init(TOpenIdConfig& Config) {
  FClientId = Config.ClientId;
  FClientSecret = Config.ClientSecret;
  FTokenEndpoint = Config.TokenEndPoint();
  FUserinfoEndpoint = Config.UserinfoEndPoint();
  FRedirectUri = Config.RedirectUri;
}

void TOpenIdConnection::Prepare(bool Post) {
  FRequester->ClearHeaders();
  FRequester->ClearResponse();
  if (Post) FRequester->AddHeader(QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded"));
  FRequester->AddHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
}

std::unique_ptr<nlohmann::ordered_json> TOpenIdConnection::GetOpenIdDeviceCodeAsJson(
    const QString& DeviceCodeEndpoint, const QString& ClientId, const QString& Scope) {
  Prepare(true);
  const int status =
      FRequester->Post(DeviceCodeEndpoint, TOpenIdSelkarUtils::BuildDeviceAuthorizationRequestData(ClientId, Scope));
  if (status != 200 && status != 201) return nullptr;
  auto j = ParseJsonObject(FRequester->Body());
  if (!j.is_object()) return nullptr;
  return std::make_unique<nlohmann::ordered_json>(std::move(j));
}

std::unique_ptr<TAccessTokenResponse> TOpenIdConnection::HandleTokenRequest(const QByteArray& Body) {
  const TLogTimer timer = TLog::Debug(QStringLiteral("TOpenIdConnection.HandleTokenRequest"),
                                      QStringLiteral("Fetching access token from ") + FTokenEndpoint);
  auto response = std::make_unique<TAccessTokenResponse>();
  Prepare(true);
  const int status = FRequester->Post(FTokenEndpoint, Body);
  if (status == 0) {
    response->StatusCode = FRequester->ErrorCode() != 0 ? FRequester->ErrorCode() : -1;
    response->ServerMessage = FRequester->ErrorCode() != 0
                                  ? FRequester->ErrorText()
                                  : QStringLiteral("Unknown error in OpenId Token request to ") + FTokenEndpoint;
  } else if (status == 200 || status == 201) {
    response->StatusCode = status;
    auto j = ParseJsonObject(FRequester->Body());
    if (!j.is_object()) {
      response->StatusCode = -status;
      response->ServerMessage = QStringLiteral("Failed to parse response");
    } else {
      response->AccessToken = JsonText(j, "access_token");
      response->TokenType = JsonText(j, "token_type");
      response->RefreshToken = JsonText(j, "refresh_token");
      response->IdToken = JsonText(j, "id_token");
      response->ExpiresIn = static_cast<int32_t>(JsonInt(j, "expires_in"));
    }
  } else {
    response->StatusCode = status;
    response->ServerMessage = FRequester->ReasonPhrase() + QStringLiteral("\r\n") + QString::fromUtf8(FRequester->Body());
    const auto j = ParseJsonObject(FRequester->Body());
    if (j.is_object()) response->Error = JsonText(j, "error");
  }
  TLog::EndDebug(timer);
  return response;
}

std::unique_ptr<TAccessTokenResponse> TOpenIdConnection::TokenRequest(const QString& AuthorizationCode) {
  TParamList p;
  p.Add(QStringLiteral("client_id"), FClientId);
  p.Add(QStringLiteral("client_secret"), FClientSecret);
  p.Add(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
  p.Add(QStringLiteral("code"), AuthorizationCode);
  p.Add(QStringLiteral("redirect_uri"), FRedirectUri);
  return HandleTokenRequest(p.BuildQueryString(true).toUtf8());
}

std::unique_ptr<TAccessTokenResponse> TOpenIdConnection::TokenRequestWithDeviceCode(const QString& DeviceCode) {
  TParamList p;
  p.Add(QStringLiteral("client_id"), FClientId);
  p.Add(QStringLiteral("grant_type"), QStringLiteral("urn:ietf:params:oauth:grant-type:device_code"));
  p.Add(QStringLiteral("device_code"), DeviceCode);
  return HandleTokenRequest(p.BuildQueryString(true).toUtf8());
}

std::unique_ptr<TAccessTokenResponse> TOpenIdConnection::TokenRequestWithRefreshToken(const QString& RefreshToken) {
  TParamList p;
  p.Add(QStringLiteral("client_id"), FClientId);
  p.Add(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
  p.Add(QStringLiteral("refresh_token"), RefreshToken);
  return HandleTokenRequest(p.BuildQueryString(false).toUtf8());
}

std::unique_ptr<TUserinfoResponse> TOpenIdConnection::UserinfoRequest(const QString& AccessToken) {
  const TLogTimer timer = TLog::Debug(QStringLiteral("TOpenIdConnection.UserinfoRequest"),
                                      QStringLiteral("Fetching userinfo from ") + FUserinfoEndpoint);
  auto response = std::make_unique<TUserinfoResponse>();
  Prepare(false);
  FRequester->AddHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + AccessToken);
  const int status = FRequester->Get(FUserinfoEndpoint);
  if (status == 0) {
    response->StatusCode = FRequester->ErrorCode() != 0 ? FRequester->ErrorCode() : -1;
    response->ServerMessage = FRequester->ErrorCode() != 0
                                  ? FRequester->ErrorText()
                                  : QStringLiteral("Unknown error in OpenId Userinfo request to ") + FUserinfoEndpoint;
  } else if (status == 200) {
    response->StatusCode = status;
    auto j = nlohmann::ordered_json::parse(FRequester->Body().toStdString(), nullptr, false);
    if (j.is_discarded()) {
      response->StatusCode = -status;
      response->ServerMessage = QStringLiteral("Failed to parse response");
    } else if (j.is_object()) {
      response->Payload = std::make_unique<nlohmann::ordered_json>(std::move(j));
    }
  } else {
    response->StatusCode = status;
    response->ServerMessage = FRequester->ReasonPhrase() + QStringLiteral("\r\n") + QString::fromUtf8(FRequester->Body());
  }
  TLog::EndDebug(timer);
  return response;
}

// ---------------------------------------------------------------------------
// Clients.

TOpenIdClientBase::TOpenIdClientBase(TOpenIdConfigArray Configs, std::shared_ptr<IOpenIdConnection> Connection)
    : FConfigs(std::move(Configs)),
      FConnection(std::move(Connection)),
      FTokenVerifier(TDependencyInjection::ResolveAs<IOpenIdTokenVerifier>()) {}

TOpenIdClientBase::~TOpenIdClientBase() = default;

TOpenIdConfig* TOpenIdClientBase::GetConfig(const QString& ClientId) const {
  for (const auto& c : FConfigs)
    if (c->ClientId == ClientId) return c.get();
  return nullptr;
}

TOpenIdConfig* TOpenIdClientBase::GetConfig(const QString& ConfigurationUrl, const QString& ClientId) const {
  for (const auto& c : FConfigs)
    if (c->ClientId == ClientId && c->ConfigurationUrl == ConfigurationUrl) return c.get();
  return nullptr;
}

void TOpenIdClientBase::StoreTokens(const TAccessTokenResponse& Response) {
  FAccessToken = Response.AccessToken;
  FAccessTokenType = Response.TokenType;
  FRefreshToken = Response.RefreshToken;
  FAccessTokenExpiresIn = Response.ExpiresIn;
  FIdToken = Response.IdToken;
}

QString TOpenIdClientBase::GetAccessToken() {
  if (!FAuthorizationCode.isEmpty() && FRefreshToken.isEmpty()) {
    auto r = FConnection->TokenRequest(FAuthorizationCode);
    FAuthorizationCode.clear();
    if (r->StatusCode != 200 && r->StatusCode != 201)
      throw EOpenIdAccessTokenError(FailureText(QStringLiteral("OpenId token request failed."), *r));
    StoreTokens(*r);
  } else if (!FRefreshToken.isEmpty()) {
    auto r = FConnection->TokenRequestWithRefreshToken(FRefreshToken);
    if (r->StatusCode != 200 && r->StatusCode != 201)
      throw EOpenIdAccessTokenWithRefreshTokenError(
          FailureText(QStringLiteral("OpenId token request with refresh token failed."), *r));
    StoreTokens(*r);
  } else {
    TLog::Warning(QStringLiteral("TOpenIdClientBase.GetAccessToken"),
                  QStringLiteral("Missing authorization code and refresh token"));
    return QString();
  }
  return FAccessToken;
}

bool TOpenIdClientBase::IsTokenExpired(const nlohmann::ordered_json& Obj) {
  const int64_t exp = JsonInt(Obj, "exp");
  return exp == 0 || UnixTimeUtcNow() - exp > 300;
}

const nlohmann::ordered_json* TOpenIdClientBase::GetUserinfo() {
  if (FUserinfo && !IsTokenExpired(*FUserinfo)) return FUserinfo.get();
  FUserinfo.reset();
  auto r = FConnection->UserinfoRequest(FAccessToken);
  if (r->StatusCode == 200) {
    FUserinfo = std::move(r->Payload);
    return FUserinfo.get();
  }
  if (r->StatusCode == 401) {
    r.reset();
    GetAccessToken();
    auto again = FConnection->UserinfoRequest(FAccessToken);
    if (again->StatusCode == 200) {
      FUserinfo = std::move(again->Payload);
      return FUserinfo.get();
    }
    TLog::Warning(QStringLiteral("TOpenIdClientBase.GetUserinfo"),
                  QStringLiteral("Userinfo request failed with statuscode ") + QString::number(again->StatusCode));
    return nullptr;
  }
  throw EOpenIdUserinfoError(FailureText(QStringLiteral("OpenId userinfo request failed."), *r));
}

bool TOpenIdClientBase::CheckIdTokenExpAndAud(const QString& IdToken, const QString& ClientId) {
  const QString context = QStringLiteral("TOpenIdClientBase.CheckIdTokenExpAndAud");
  auto token = TJWTToken::Parse(IdToken);
  if (IsTokenExpired(token->Payload())) {
    TLog::Warning(context, QStringLiteral("ID Token has expired"));
    return false;
  }
  // An empty client id accepts no token: a token without an audience
  // would otherwise pass the comparison.
  if (JsonText(token->Payload(), "aud") != ClientId || ClientId.isEmpty()) {
    TLog::Warning(context, QStringLiteral("ID Token has wrong audience"));
    return false;
  }
  return true;
}

QString TOpenIdClientBase::GetIdentifierFromIdToken(const QString& IdToken, TOpenIdConfig& Config) {
  auto token = TJWTToken::Parse(IdToken);
  FIdTokenSub = token->Subject();
  return Tag(token->Payload(), Config.IdentifierTag, QStringLiteral("TOpenIdClientBase.GetIdentifierFromIdToken"),
             QStringLiteral("Tag %s not found from id token"));
}

QString TOpenIdClientBase::GetIdentifierFromUserinfo(TOpenIdConfig& Config) {
  const QString context = QStringLiteral("TOpenIdClientBase.GetIdentifierFromUserinfo");
  const nlohmann::ordered_json* info = GetUserinfo();
  if (info == nullptr) {
    TLog::Warning(context, QStringLiteral("Userinfo request payload was invalid"));
    return QString();
  }
  const QString sub = JsonText(*info, "sub");
  if (sub.isEmpty() || sub != FIdTokenSub) {
    TLog::Warning(context, QStringLiteral("Userinfo sub-claim differs from IdToken sub-claim"));
    return QString();
  }
  return Tag(*info, Config.IdentifierTag, context, QStringLiteral("Tag %s not found from user info"));
}

std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> TOpenIdClientSelkar::GetOpenIdDeviceCode(
    const QString& DeviceCodeEndpoint, const QString& ClientId, const QString& Scope) {
  TOpenIdConfig* config = GetConfig(ClientId);
  if (config == nullptr) throw EOpenIdError(QStringLiteral("Config not found"));
  FConnection->Init(*config);
  auto j = FConnection->GetOpenIdDeviceCodeAsJson(DeviceCodeEndpoint, ClientId, Scope);
  if (!j) return nullptr;
  auto data = std::make_unique<TOpenIdDeviceAuthorizationDataModel>();
  data->UserCode = JsonText(*j, "user_code");
  data->DeviceCode = JsonText(*j, "device_code");
  data->VerificationUri = JsonText(*j, "verification_uri");
  data->ExpiresIn = static_cast<int32_t>(JsonInt(*j, "expires_in"));
  // The expiry counts from here, not from when polling starts.
  data->IssuedAtMs = OpenIdSteadyMs();
  const int64_t interval = j->contains("interval") ? JsonInt(*j, "interval") : 0;
  data->Interval = interval > 0 ? static_cast<int32_t>(interval) : TOpenIdDeviceAuthorizationDataModel::DefaultInterval;
  data->UserMessage = JsonText(*j, "message");
  return data;
}

std::unique_ptr<TOpenIdAuthInfoModel> TOpenIdClientSelkar::PollForTokensDeviceFlow(
    TOpenIdDeviceAuthorizationDataModel& Data, const QString& ClientId) {
  const QString context = QStringLiteral("TOpenIdClientSelkar.PollForTokensDeviceFlow");
  TOpenIdConfig* config = GetConfig(ClientId);
  if (config == nullptr) throw EOpenIdError(QStringLiteral("Config not found"));
  FConnection->Init(*config);
  auto response = FConnection->TokenRequestWithDeviceCode(Data.DeviceCode);
  if (response->StatusCode == 200 || response->StatusCode == 201) {
    TLog::Debug(context, QStringLiteral("Successful authentication at IdP"));
    auto model = std::make_unique<TOpenIdAuthInfoModel>();
    model->AccessToken = response->AccessToken;
    model->IdToken = response->IdToken;
    model->ClientId = ClientId;
    model->ConfigurationURL = config->ConfigurationUrl;
    return model;
  }
  // The reply's OAuth error code, not any text of the body: an error such
  // as "not_authorization_pending" would otherwise poll on until expiry.
  if (response->StatusCode == 400 && response->Error == QLatin1String("authorization_pending")) {
    TLog::Debug(context, QStringLiteral("User has not authenticated yet at IdP"));
    return nullptr;
  }
  // The provider asks for a longer interval: keep polling, more slowly.
  if (response->StatusCode == 400 && response->Error == QLatin1String("slow_down")) {
    Data.Interval += kSlowDownSeconds;
    TLog::Debug(context, QStringLiteral("IdP asked to slow down, polling interval now %1 s").arg(Data.Interval));
    return nullptr;
  }
  const QString text = FailureText(QStringLiteral("OpenId token request failed."), *response);
  TLog::Warning(context, text);
  throw EOpenIdTokenPollError(text);
}

bool TOpenIdClientSelkar::CheckAuthTime(const QString& IdToken) {
  const QString context = QStringLiteral("TOpenIdClientSelkar.CheckAuthTime");
  auto token = TJWTToken::Parse(IdToken);
  const int64_t authTime = JsonInt(token->Payload(), "auth_time");
  const int64_t now = UnixTimeUtcNow();
  if (authTime == 0) {
    TLog::Warning(context, QStringLiteral("auth_time could not be found"));
    return false;
  }
  if (authTime > now) {
    TLog::Warning(context, QStringLiteral("auth_time later than current time"));
    return false;
  }
  if (now - authTime > 180) {
    TLog::Warning(context, QStringLiteral("auth_time is not recent enough"));
    return false;
  }
  return true;
}

IInterfacePtr TOpenIdClientSelkar::QueryInterface(const TGUID& iid) {
  if (iid == IOpenIdClientPublic::IID) return As<IOpenIdClientPublic>();
  return TOpenIdClientBase::QueryInterface(iid);
}

std::unique_ptr<TOpenIdModel> TOpenIdClientSelkar::Authenticate(const TOpenIdAuthInfoModel& InfoModel) {
  const QString context = QStringLiteral("TOpenIdClientSelkar.Authenticate");
  TLog::Debug(context, QStringLiteral("Selkar client login attempt."));
  TOpenIdConfig* config = GetConfig(InfoModel.ConfigurationURL, InfoModel.ClientId);
  if (config == nullptr) throw EOpenIdError(QStringLiteral("Config not found"));
  FConnection->Init(*config);
  // Without a verifier the ID token cannot be trusted: refuse.
  if (!FTokenVerifier || !FTokenVerifier->VerifyIdToken(InfoModel.IdToken, config->JwksEndpoint(), config->Issuer())) {
    TLog::Warning(context, QStringLiteral("ID Token could not be verified"));
    return nullptr;
  }
  if (!CheckIdTokenExpAndAud(InfoModel.IdToken, config->ClientId)) return nullptr;
  QString identifier = GetIdentifierFromIdToken(InfoModel.IdToken, *config);
  TLog::Debug(context, QStringLiteral("User attempting login: ") + identifier);
  if (!CheckAuthTime(InfoModel.IdToken)) return nullptr;
  if (identifier.isEmpty()) {
    try {
      FAccessToken = InfoModel.AccessToken;
      identifier = GetIdentifierFromUserinfo(*config);
    } catch (const std::exception& e) {
      TLog::Error(context, e);
      return nullptr;
    }
    if (identifier.isEmpty()) {
      TLog::Warning(context, Format(QStringLiteral("%s claim not be found in Userinfo"), {config->IdentifierTag}));
      return nullptr;
    }
  }
  auto model = std::make_unique<TOpenIdModel>();
  model->SessionId = InfoModel.SessionId;
  model->Identifier = identifier;
  model->TargetField = config->TargetField;
  return model;
}

// ---------------------------------------------------------------------------
// Threads.

TOpenIdTokenPollerThread::TOpenIdTokenPollerThread(
    std::unique_ptr<TOpenIdClientSelkar>&& OpenIdClient,
    std::unique_ptr<TOpenIdDeviceAuthorizationDataModel>&& DeviceAuthorizationData, const QString& ClientId)
    : TOrvexThread(true) {
  const TOpenIdDeviceAuthorizationDataModel* d = DeviceAuthorizationData.get();
  if (d == nullptr || d->UserCode.isEmpty() || d->DeviceCode.isEmpty() || d->ExpiresIn <= 0 || d->Interval <= 0) {
    TLog::Warning(QStringLiteral("TOpenIdTokenPollerThread.Create"),
                  QStringLiteral("Device authorization data validation failed"));
    throw EThread(QStringLiteral("Thread creation error: Device authorization data validation failed"));
  }
  FOpenIdClient = std::move(OpenIdClient);
  FOpenIdDeviceAuthorizationDataModel = std::move(DeviceAuthorizationData);
  FClientId = ClientId;
  FDeviceCode = d->DeviceCode;
  FDeviceCodeExpiresIn = d->ExpiresIn;
  FDeviceCodePollInterval = d->Interval;
  FDeviceCodeIssuedAtMs = d->IssuedAtMs;
}

TOpenIdTokenPollerThread::~TOpenIdTokenPollerThread() {
  Terminate();
  if (Started() && !Finished()) WaitFor();
}

std::unique_ptr<TOpenIdAuthInfoModel> TOpenIdTokenPollerThread::Poll() {
  const QString context = QStringLiteral("TOpenIdTokenPollerThread.Poll");
  QElapsedTimer clock;
  clock.start();
  // The code's lifetime started when it was issued.
  const int64_t age = FDeviceCodeIssuedAtMs > 0 ? OpenIdSteadyMs() - FDeviceCodeIssuedAtMs : 0;
  const int64_t deadline = static_cast<int64_t>(FDeviceCodeExpiresIn) * SecondMs - std::max<int64_t>(age, 0);
  int64_t lastAttempt = -1;  // none yet: the first attempt starts at once
  while (!Terminated()) {
    if (clock.elapsed() >= deadline) {
      TLog::Debug(context, QStringLiteral("Polling timed out"));
      return nullptr;
    }
    const int64_t wholeSeconds = lastAttempt < 0 ? INT64_MAX : (clock.elapsed() - lastAttempt) / SecondMs;
    if (wholeSeconds > FDeviceCodePollInterval) {
      TLog::Debug(context, QStringLiteral("Polling attempt..."));
      try {
        auto model = FOpenIdClient->PollForTokensDeviceFlow(*FOpenIdDeviceAuthorizationDataModel, FClientId);
        if (model) return model;
        FDeviceCodePollInterval = FOpenIdDeviceAuthorizationDataModel->Interval;  // slow_down raises it
        lastAttempt = clock.elapsed();
      } catch (const std::exception&) {
        Terminate();
        return nullptr;
      }
    }
    QThread::msleep(static_cast<unsigned long>(SleepMs));
  }
  TLog::Debug(context, QStringLiteral("Polling terminated"));
  return nullptr;
}

void TOpenIdTokenPollerThread::Execute() {
  TOrvexThread::Execute();
  try {
    auto model = Poll();
    if (OnDone) {
      if (model)
        OnDone(oipsSuccess, std::move(model));
      else
        OnDone(oipsFailure, nullptr);
    }
  } catch (...) {
    Terminate();
    throw;
  }
  Terminate();
}

TOpenIdSelkarLoginThread::TOpenIdSelkarLoginThread(TOpenIdSelkarLoginFunction LoginFunction,
                                                   TOpenIdLoginPollTerminatedFunction PollTerminatedFunction)
    : TOrvexThread(true),
      FLoginFunction(std::move(LoginFunction)),
      FLoginPollTerminated(std::move(PollTerminatedFunction)) {}

TOpenIdSelkarLoginThread::~TOpenIdSelkarLoginThread() {
  Terminate();
  if (Started() && !Finished()) WaitFor();
}

void TOpenIdSelkarLoginThread::Execute() {
  TOrvexThread::Execute();
  while (!Terminated()) {
    if (FLoginPollTerminated && FLoginPollTerminated()) {
      Terminate();
      break;
    }
    bool success = false;
    Synchronize([&] { success = FLoginFunction && FLoginFunction(); });
    FLoginSuccess = success;
    if (success) {
      Terminate();
      break;
    }
    QThread::msleep(static_cast<unsigned long>(SleepMs));
  }
  TLog::Debug(QStringLiteral("TOpenIdLoginThread.Execute"), QStringLiteral("Thread terminated"));
}
