// The school's device-code sign-in settings as configurations, and the
// device-authorization request body.
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

#include "config/OpenIdConfig.h"

class TCustomRekKortti;

class TOpenIdSettingsHelper {
 public:
  // The device-code rows of the school's card (flow 3, client id and
  // discovery address set), in row order; each scope is filtered against
  // the provider's discovery document. Row-table errors pass through.
  static TOpenIdConfigArray GetDeviceCodeSettingsAsOpenIdConfigs(TCustomRekKortti* KouluKortti);
  // The same providers as the settings list the registry server answers
  // with, endpoints from the discovery documents.
  static nlohmann::ordered_json GetDeviceCodeSettingsAsJSON(TCustomRekKortti* KouluKortti);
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
