// OAuth 2.0 / OpenID Connect with a school's identity provider: device
// authorization (RFC 8628), token and userinfo requests, ID-token checks,
// and the token poller and login threads of the device-flow sign-in.
// Token, device-code and authorization-code values never go to the log.
#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "Utils/ThreadLock.h"
#include "config/DependencyInjection.h"
#include "config/OpenIdConfig.h"
#include "config/OpenIdModels.h"
#include "platform/Exceptions.h"

class THttpClient;

SELKAR_DECLARE_EXCEPTION(EOpenIdError, Exception)
SELKAR_DECLARE_EXCEPTION(EOpenIdAccessTokenError, Exception)
SELKAR_DECLARE_EXCEPTION(EOpenIdAccessTokenWithRefreshTokenError, Exception)
SELKAR_DECLARE_EXCEPTION(EOpenIdUserinfoError, Exception)
SELKAR_DECLARE_EXCEPTION(EOpenIdTokenPollError, Exception)

struct TOpenIdResponseBase {
  // HTTP status; negated when the body could not be parsed; the transport's
  // error code; or -1.
  int32_t StatusCode = 0;
  QString ServerMessage;
  // The "error" member of an OAuth error answer; empty when none.
  QString Error;
};

struct TAccessTokenResponse : TOpenIdResponseBase {
  QString AccessToken, TokenType, RefreshToken;
  int32_t ExpiresIn = 0;
  QString IdToken;
};

struct TUserinfoResponse : TOpenIdResponseBase {
  std::unique_ptr<nlohmann::ordered_json> Payload;  // null when none
};

class IOpenIdConnection : public virtual IInterface {
 public:
  inline static const TGUID IID = IID_IOpenIdConnection;
  virtual void Init(TOpenIdConfig& Config) = 0;
  virtual std::unique_ptr<TAccessTokenResponse> TokenRequest(const QString& AuthorizationCode) = 0;
  virtual std::unique_ptr<TAccessTokenResponse> TokenRequestWithRefreshToken(const QString& RefreshToken) = 0;
  virtual std::unique_ptr<TAccessTokenResponse> TokenRequestWithDeviceCode(const QString& DeviceCode) = 0;
  virtual std::unique_ptr<TUserinfoResponse> UserinfoRequest(const QString& AccessToken) = 0;
  // The answer object, or null.
  virtual std::unique_ptr<nlohmann::ordered_json> GetOpenIdDeviceCodeAsJson(const QString& DeviceCodeEndpoint,
                                                                            const QString& ClientId,
                                                                            const QString& Scope) = 0;
};

class IOpenIdTokenVerifier : public virtual IInterface {
 public:
  inline static const TGUID IID = IID_IOpenIdTokenVerifier;
  virtual bool VerifyIdToken(const QString& IdToken, const QString& JwksEndpoint, const QString& Issuer) = 0;
};

class TOpenIdConnection : public TInterfacedObject, public IOpenIdConnection {
 public:
  TOpenIdConnection();
  ~TOpenIdConnection() override;
  IInterfacePtr QueryInterface(const TGUID& iid) override;

  void Init(TOpenIdConfig& Config) override;
  std::unique_ptr<TAccessTokenResponse> TokenRequest(const QString& AuthorizationCode) override;
  std::unique_ptr<TAccessTokenResponse> TokenRequestWithRefreshToken(const QString& RefreshToken) override;
  std::unique_ptr<TAccessTokenResponse> TokenRequestWithDeviceCode(const QString& DeviceCode) override;
  std::unique_ptr<TUserinfoResponse> UserinfoRequest(const QString& AccessToken) override;
  std::unique_ptr<nlohmann::ordered_json> GetOpenIdDeviceCodeAsJson(const QString& DeviceCodeEndpoint,
                                                                    const QString& ClientId,
                                                                    const QString& Scope) override;

 private:
  std::unique_ptr<TAccessTokenResponse> HandleTokenRequest(const QByteArray& Body);
  void Prepare(bool Post);

  QString FTokenEndpoint, FUserinfoEndpoint, FClientSecret, FClientId, FRedirectUri;
  std::unique_ptr<THttpClient> FRequester;
};

class TOpenIdClientBase : public TInterfacedObject {
 public:
  TOpenIdClientBase(TOpenIdConfigArray Configs, std::shared_ptr<IOpenIdConnection> Connection);
  ~TOpenIdClientBase() override;

  TOpenIdConfig* GetConfig(const QString& ClientId) const;
  TOpenIdConfig* GetConfig(const QString& ConfigurationUrl, const QString& ClientId) const;

  QString GetAccessToken();
  // The cached userinfo while not expired, else a new request; null when
  // the repeated request after a refresh failed.
  const nlohmann::ordered_json* GetUserinfo();
  bool CheckIdTokenExpAndAud(const QString& IdToken, const QString& ClientId);
  QString GetIdentifierFromIdToken(const QString& IdToken, TOpenIdConfig& Config);
  QString GetIdentifierFromUserinfo(TOpenIdConfig& Config);
  // "exp" absent or 0, or more than 300 seconds past: expired.
  static bool IsTokenExpired(const nlohmann::ordered_json& Obj);

  void SetAuthorizationCode(const QString& Value) { FAuthorizationCode = Value; }
  void SetRefreshToken(const QString& Value) { FRefreshToken = Value; }
  void SetAccessToken(const QString& Value) { FAccessToken = Value; }

 protected:
  void StoreTokens(const TAccessTokenResponse& Response);

  TOpenIdConfigArray FConfigs;
  std::shared_ptr<IOpenIdConnection> FConnection;
  std::shared_ptr<IOpenIdTokenVerifier> FTokenVerifier;
  QString FAccessToken, FAccessTokenType;
  int32_t FAccessTokenExpiresIn = 0;
  QString FRefreshToken, FIdToken, FAuthorizationCode;
  std::unique_ptr<nlohmann::ordered_json> FUserinfo;
  QString FIdTokenSub;
};

// What the login needs of an OpenID client.
class IOpenIdClientPublic : public virtual IInterface {
 public:
  inline static const TGUID IID = StringToGUID(QStringLiteral("{A1AC6C3F-C036-46F4-900A-FCD397CC3BD8}"));
  virtual std::unique_ptr<TOpenIdModel> Authenticate(const TOpenIdAuthInfoModel& InfoModel) = 0;
};

class TOpenIdClientSelkar : public TOpenIdClientBase, public IOpenIdClientPublic {
 public:
  using TOpenIdClientBase::TOpenIdClientBase;
  IInterfacePtr QueryInterface(const TGUID& iid) override;

  // Null when the provider gave no usable answer.
  std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> GetOpenIdDeviceCode(const QString& DeviceCodeEndpoint,
                                                                           const QString& ClientId,
                                                                           const QString& Scope);
  // The model when the user has signed in; null while pending (also after
  // "slow_down", which adds 5 seconds to the data's Interval: the provider
  // is still granting the login and only asks to be polled more slowly,
  // RFC 8628 §3.5); raises EOpenIdTokenPollError on any other answer.
  std::unique_ptr<TOpenIdAuthInfoModel> PollForTokensDeviceFlow(TOpenIdDeviceAuthorizationDataModel& Data,
                                                                const QString& ClientId);
  // Null when the login is refused (always without a token verifier).
  std::unique_ptr<TOpenIdModel> Authenticate(const TOpenIdAuthInfoModel& InfoModel) override;
  static bool CheckAuthTime(const QString& IdToken);
};

enum TOpenIdPollerState : uint8_t { oipsSuccess, oipsFailure };
using TOpenIdTokenPollerNotifyEvent =
    std::function<void(TOpenIdPollerState State, std::unique_ptr<TOpenIdAuthInfoModel> OpenIdAuthInfoModel)>;
using TOpenIdLoginPollTerminatedFunction = std::function<bool()>;
using TOpenIdSelkarLoginFunction = std::function<bool()>;

class TOpenIdTokenPollerThread : public TOrvexThread {
 public:
  // Takes over the client and the data when the data is valid (codes set,
  // expiry and interval above 0); otherwise raises EThread and leaves both
  // with the caller.
  TOpenIdTokenPollerThread(std::unique_ptr<TOpenIdClientSelkar>&& OpenIdClient,
                           std::unique_ptr<TOpenIdDeviceAuthorizationDataModel>&& DeviceAuthorizationData,
                           const QString& ClientId);
  ~TOpenIdTokenPollerThread() override;

  // Called once, in this thread, when polling ends.
  TOpenIdTokenPollerNotifyEvent OnDone;
  // Length of a provider "second" and of the pause between checks, in ms
  // (1000 and 100; tests shorten them).
  int SecondMs = 1000;
  int SleepMs = 100;

 protected:
  void Execute() override;

 private:
  std::unique_ptr<TOpenIdAuthInfoModel> Poll();

  std::unique_ptr<TOpenIdClientSelkar> FOpenIdClient;
  std::unique_ptr<TOpenIdDeviceAuthorizationDataModel> FOpenIdDeviceAuthorizationDataModel;
  QString FClientId;
  QString FDeviceCode;
  int32_t FDeviceCodeExpiresIn = 0;
  int32_t FDeviceCodePollInterval = 0;
  int64_t FDeviceCodeIssuedAtMs = 0;
};

class TOpenIdSelkarLoginThread : public TOrvexThread {
 public:
  TOpenIdSelkarLoginThread(TOpenIdSelkarLoginFunction LoginFunction,
                           TOpenIdLoginPollTerminatedFunction PollTerminatedFunction);
  ~TOpenIdSelkarLoginThread() override;
  bool LoginSuccess() const { return FLoginSuccess; }
  int SleepMs = 100;

 protected:
  void Execute() override;

 private:
  TOpenIdSelkarLoginFunction FLoginFunction;
  TOpenIdLoginPollTerminatedFunction FLoginPollTerminated;
  std::atomic<bool> FLoginSuccess{false};
};
