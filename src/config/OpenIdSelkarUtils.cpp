#include "config/OpenIdSelkarUtils.h"

#include "config/HoploParams.h"

namespace {

QString Member(const nlohmann::ordered_json& Item, const char* Name) {
  auto it = Item.find(Name);
  return it != Item.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

TOpenIdConfigArray TOpenIdSettingsHelper::DeviceCodeSettingsJsonToOpenIdConfigs(const nlohmann::ordered_json& Json) {
  TOpenIdConfigArray result;
  if (!Json.is_array()) return result;
  for (const auto& item : Json) {
    auto config = std::make_unique<TOpenIdConfig>();
    if (item.is_object()) {
      config->NameFi = Member(item, "name_fi");
      config->NameSv = Member(item, "name_sv");
      config->NameEn = Member(item, "name_en");
      config->ClientId = Member(item, "client_id");
      config->ConfigurationUrl = Member(item, "metadata_document");
      config->SetScope(Member(item, "scope"));
    }
    config->FlowType = 3;
    config->UseLogoutEndpoint = false;
    result.push_back(std::move(config));
  }
  return result;
}

QByteArray TOpenIdSelkarUtils::BuildDeviceAuthorizationRequestData(const QString& ClientId, const QString& Scope) {
  return StrToRawCharSet(QStringLiteral("client_id=") + ClientId + QStringLiteral("&scope=") +
                             UrlEncodeUtf8(Scope, true) + QStringLiteral("&max_age=0"),
                         csAnsi);
}
