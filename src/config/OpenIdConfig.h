// What the client knows about one OpenID Connect provider of a school: the
// identifiers of the school's settings and the endpoints of the provider's
// discovery document (fetched on first need through the request cache).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

enum TOidcTargetField : uint8_t { otfNone, otfUsername, otfEmail, otfLearnerId };

class TOpenIdConfig : public TObject {
 public:
  QString NameFi, NameSv, NameEn;
  QString ClientId;
  QString ClientSecret;
  QString ConfigurationUrl;
  QString IdentifierTag;
  TOidcTargetField TargetField = otfNone;
  QString RedirectUri, ResponseMode, ResponseType, GrantType;
  bool UseLogoutEndpoint = false;
  uint8_t FlowType = 0;  // 3 = device authorization

  // Each fetches the discovery document first while its value is empty.
  QString AuthorizeEndPoint();
  QString TokenEndPoint();
  QString UserinfoEndPoint();
  QString DeviceAuthorizationEndpoint();
  QString JwksEndpoint();
  QString Issuer();
  // Empty unless UseLogoutEndpoint.
  QString LogoutEndpoint();
  const TStringArray& ValidScopes() const { return FValidScopes; }

  const QString& Scope() const { return FScope; }
  // Keeps the supported scopes of the text, "openid" first when missing.
  void SetScope(const QString& Value);

  // By language (2 Swedish, 3 English, else Finnish); text 27185 when empty.
  QString Name(int LangId) const;

 private:
  void FetchInfo();
  QString Endpoint(QString& Field);

  QString FAuthorizeEndpoint, FTokenEndpoint, FUserinfoEndpoint, FLogoutEndpoint;
  QString FDeviceAuthorizationEndpoint, FJwksEndpoint, FIssuer;
  TStringArray FValidScopes;
  QString FScope;
};

using TOpenIdConfigArray = std::vector<std::unique_ptr<TOpenIdConfig>>;
