#include "config/OpenIdConfig.h"

#include <QStringList>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/SerializationUtils.h"
#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"
#include "config/JsonUtils.h"

void TOpenIdConfig::FetchInfo() {
  std::shared_ptr<IHttpRequestCache> cache = TDependencyInjection::ResolveAs<IHttpRequestCache>();
  const QString body = cache ? cache->Get(ConfigurationUrl) : QString();
  const nlohmann::ordered_json doc = ParseJsonObject(body.toUtf8());
  if (!doc.is_object()) {
    TLog::Warning(QStringLiteral("TOpenIdConfig.FetchInfo"),
                  QStringLiteral("Could not find OpenId metadata at ") + ConfigurationUrl);
    return;
  }
  FAuthorizeEndpoint = JsonText(doc, "authorization_endpoint");
  FTokenEndpoint = JsonText(doc, "token_endpoint");
  FUserinfoEndpoint = JsonText(doc, "userinfo_endpoint");
  FLogoutEndpoint = JsonText(doc, "end_session_endpoint");
  if (FLogoutEndpoint.isEmpty()) FLogoutEndpoint = JsonText(doc, "logout_endpoint");
  FDeviceAuthorizationEndpoint = JsonText(doc, "device_authorization_endpoint");
  FJwksEndpoint = JsonText(doc, "jwks_uri");
  FIssuer = JsonText(doc, "issuer");
  auto scopes = doc.find("scopes_supported");
  FValidScopes = TSerializationUtils::JSONListToStringArray(scopes != doc.end() ? &*scopes : nullptr);
  if (FValidScopes.empty()) FValidScopes = {QStringLiteral("openid"), QStringLiteral("profile"), QStringLiteral("email")};
}

QString TOpenIdConfig::Endpoint(QString& Field) {
  if (Field.isEmpty()) FetchInfo();
  return Field;
}

QString TOpenIdConfig::AuthorizeEndPoint() { return Endpoint(FAuthorizeEndpoint); }
QString TOpenIdConfig::TokenEndPoint() { return Endpoint(FTokenEndpoint); }
QString TOpenIdConfig::UserinfoEndPoint() { return Endpoint(FUserinfoEndpoint); }
QString TOpenIdConfig::DeviceAuthorizationEndpoint() { return Endpoint(FDeviceAuthorizationEndpoint); }
QString TOpenIdConfig::JwksEndpoint() { return Endpoint(FJwksEndpoint); }
QString TOpenIdConfig::Issuer() { return Endpoint(FIssuer); }

QString TOpenIdConfig::LogoutEndpoint() {
  if (!UseLogoutEndpoint) return QString();
  return Endpoint(FLogoutEndpoint);
}

void TOpenIdConfig::SetScope(const QString& Value) {
  if (FValidScopes.empty()) FetchInfo();
  QStringList kept;
  for (const QString& part : Value.split(QLatin1Char(' ')))
    if (!part.isEmpty() && std::find(FValidScopes.begin(), FValidScopes.end(), part) != FValidScopes.end())
      kept << part;
  QString result = kept.join(QLatin1Char(' '));
  if (!result.isEmpty() && !result.contains(QLatin1String("openid"))) result = QStringLiteral("openid ") + result;
  FScope = result;
}

QString TOpenIdConfig::Name(int LangId) const {
  const QString name = LangId == 2 ? NameSv : LangId == 3 ? NameEn : NameFi;
  return name.isEmpty() ? LocText(27185, QStringLiteral("Kirjaudu OpenId:llä")) : name;
}
