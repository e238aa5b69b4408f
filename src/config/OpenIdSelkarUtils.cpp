/*
 * Turns the device-code sign-in rows of a school card into provider configurations, writes them as
 * a JSON list and reads such a list back. The JSON writer gets its providers from the
 * configuration builder, so both apply the same row filter and defaults, while the list reader
 * keeps every item it is given. Writing the list asks each configuration for its endpoints and so
 * may fetch discovery documents.
 */
#include "config/OpenIdSelkarUtils.h"

#include "config/HoploParams.h"
#include "config/JsonUtils.h"
#include "record/multiset.h"

namespace {

// The school card's device-code sign-in rows, keyed by client id.
enum TDeviceCodeColumn : int32_t {
  // The order must match both arrays in DeviceCodeTable, because the enum value is the column
  // index: dccClientId is 0 and pairs with field 5550, dccFlowType is 6 and pairs with 5558, the
  // only mstLink column.
  dccClientId,
  dccConfigurationUrl,
  dccNameFi,
  dccNameSv,
  dccNameEn,
  dccUseLogoutEndpoint,
  dccFlowType,
  dccScope,
  dccIdentifierTag
};
const uint8_t kDeviceCodeFlow = 3;

std::unique_ptr<TMultiSetBase> DeviceCodeTable() {
  return std::make_unique<TMultiSetBase>(
      TIntegerArray{5550, 5552, 5553, 5554, 5555, 5557, 5558, 5600, 5605},
      TMultiSetTypeArray{mstText, mstText, mstText, mstText, mstText, mstBoolean, mstLink, mstText, mstText}, 1);
}

std::string Utf8(const QString& S) { return S.toStdString(); }

}  // namespace

TOpenIdConfigArray TOpenIdSettingsHelper::GetDeviceCodeSettingsAsOpenIdConfigs(TCustomRekKortti* KouluKortti) {
  const std::unique_ptr<TMultiSetBase> table = DeviceCodeTable();
  table->GetFromKortti(KouluKortti);
  TIntegerArray rows;
  // Table rows are numbered from 1, so RowCount itself is still a valid row.
  for (int32_t row = 1; row <= table->RowCount(); ++row) {
    table->SetCurrentRow(row);
    if (table->GetFieldLink(dccFlowType) == kDeviceCodeFlow && !table->GetFieldText(dccClientId).isEmpty() &&
        !table->GetFieldText(dccConfigurationUrl).isEmpty())
      rows.push_back(row);
  }
  TOpenIdConfigArray result;
  for (int32_t row : rows) {
    table->SetCurrentRow(row);
    auto config = std::make_unique<TOpenIdConfig>();
    config->ClientId = table->GetFieldText(dccClientId);
    config->ConfigurationUrl = table->GetFieldText(dccConfigurationUrl);
    config->NameFi = table->GetFieldText(dccNameFi);
    config->NameSv = table->GetFieldText(dccNameSv);
    config->NameEn = table->GetFieldText(dccNameEn);
    config->UseLogoutEndpoint = table->GetFieldBoolean(dccUseLogoutEndpoint);
    // ConfigurationUrl must already be set here, since the scope is filtered against the discovery
    // document found at that address.
    config->SetScope(table->GetFieldText(dccScope));
    config->IdentifierTag = table->GetFieldText(dccIdentifierTag);
    config->TargetField = otfUsername;
    // This tests the scope left after filtering, not the card's text. The default passes through
    // the same filter.
    if (config->Scope().isEmpty()) config->SetScope(QStringLiteral("user.read openid email"));
    if (config->IdentifierTag.isEmpty()) config->IdentifierTag = QStringLiteral("email");
    result.push_back(std::move(config));
  }
  return result;
}

nlohmann::ordered_json TOpenIdSettingsHelper::GetDeviceCodeSettingsAsJSON(TCustomRekKortti* KouluKortti) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (std::unique_ptr<TOpenIdConfig>& config : GetDeviceCodeSettingsAsOpenIdConfigs(KouluKortti)) {
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["client_id"] = Utf8(config->ClientId);
    item["metadata_document"] = Utf8(config->ConfigurationUrl);
    item["name_fi"] = Utf8(config->NameFi);
    item["name_sv"] = Utf8(config->NameSv);
    item["name_en"] = Utf8(config->NameEn);
    item["device_authorization_endpoint"] = Utf8(config->DeviceAuthorizationEndpoint());
    item["token_endpoint"] = Utf8(config->TokenEndPoint());
    item["userinfo_endpoint"] = Utf8(config->UserinfoEndPoint());
    // Without a logout endpoint the key is left out of the item, not written as an empty text.
    if (config->UseLogoutEndpoint) item["logout_endpoint"] = Utf8(config->LogoutEndpoint());
    item["scope"] = Utf8(config->Scope());
    list.push_back(std::move(item));
    // Each configuration is freed once its item is written; the temporary array holds only null
    // pointers after the loop.
    config.reset();
  }
  return list;
}

TOpenIdConfigArray TOpenIdSettingsHelper::DeviceCodeSettingsJsonToOpenIdConfigs(const nlohmann::ordered_json& Json) {
  TOpenIdConfigArray result;
  if (!Json.is_array()) return result;
  for (const auto& item : Json) {
    auto config = std::make_unique<TOpenIdConfig>();
    // An item that is not an object still yields a configuration, with empty texts, so the result
    // has as many entries as the list.
    if (item.is_object()) {
      config->NameFi = JsonText(item, "name_fi");
      config->NameSv = JsonText(item, "name_sv");
      config->NameEn = JsonText(item, "name_en");
      config->ClientId = JsonText(item, "client_id");
      config->ConfigurationUrl = JsonText(item, "metadata_document");
      // Comes after the discovery address for the same reason as in the builder above.
      config->SetScope(JsonText(item, "scope"));
    }
    config->FlowType = 3;
    config->UseLogoutEndpoint = false;
    result.push_back(std::move(config));
  }
  return result;
}

QByteArray TOpenIdSelkarUtils::BuildDeviceAuthorizationRequestData(const QString& ClientId, const QString& Scope) {
  // In OpenID Connect, max_age=0 asks the provider to authenticate the user again instead of
  // relying on an earlier sign-in.
  return StrToRawCharSet(QStringLiteral("client_id=") + ClientId + QStringLiteral("&scope=") +
                             UrlEncodeUtf8(Scope, true) + QStringLiteral("&max_age=0"),
                         csAnsi);
}
