// The school's device-code sign-in settings as configurations, and the
// device-authorization request body.
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include "config/OpenIdConfig.h"

class TOpenIdSettingsHelper {
 public:
  // One configuration per item of the settings list (flow 3); the scope is
  // filtered against the provider's discovery document. A missing member
  // reads as empty.
  static TOpenIdConfigArray DeviceCodeSettingsJsonToOpenIdConfigs(const nlohmann::ordered_json& Json);
};

class TOpenIdSelkarUtils {
 public:
  // "client_id=" + ClientId + "&scope=" + encoded scope + "&max_age=0".
  static QByteArray BuildDeviceAuthorizationRequestData(const QString& ClientId, const QString& Scope);
};
