// Data of the OpenID sign-in.
#pragma once

#include <QString>
#include <cstdint>

#include "config/OpenIdConfig.h"

struct TOpenIdDeviceAuthorizationDataModel {
  QString UserCode;
  QString DeviceCode;
  int32_t ExpiresIn = 0;  // seconds
  int32_t Interval = 0;   // seconds
  QString UserMessage;
  QString VerificationUri;
};

struct TOpenIdAuthInfoModel {
  QString ConfigurationURL;
  QString ClientId;
  QString AccessToken;
  QString IdToken;
  QString SessionId;
};

struct TOpenIdModel {
  QString SessionId;
  QString ReturnPath;
  QString LoginInitiatorPath;
  QString LoginInitiatorParams;
  QString Identifier;
  TOidcTargetField TargetField = otfNone;
  QString IdToken;
  QString LogoutEndpoint;
};
