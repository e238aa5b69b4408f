// Data of the OpenID sign-in.
#pragma once

#include <QString>
#include <cstdint>

#include "config/OpenIdConfig.h"
#include "session/OpenIdAuthInfo.h"

struct TOpenIdDeviceAuthorizationDataModel {
  // The polling interval when the provider names none (RFC 8628, 3.2).
  static constexpr int32_t DefaultInterval = 5;
  QString UserCode;
  QString DeviceCode;
  int32_t ExpiresIn = 0;  // seconds, counted from IssuedAtMs
  int32_t Interval = DefaultInterval;  // seconds
  QString UserMessage;
  QString VerificationUri;
  // When the code was issued, on the monotonic clock (ms); 0 = unknown, the
  // poller then counts from its own start.
  int64_t IssuedAtMs = 0;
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
