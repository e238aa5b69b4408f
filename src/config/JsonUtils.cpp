#include "config/JsonUtils.h"

nlohmann::ordered_json ParseJsonObject(const QByteArray& Utf8Text) {
  nlohmann::ordered_json j =
      nlohmann::ordered_json::parse(Utf8Text.constData(), Utf8Text.constData() + Utf8Text.size(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return nlohmann::ordered_json();
  return j;
}

QString JsonText(const nlohmann::ordered_json& Obj, const char* Name) {
  auto it = Obj.find(Name);
  if (it == Obj.end() || !it->is_string()) return QString();
  return QString::fromStdString(it->get<std::string>());
}

int64_t JsonInt(const nlohmann::ordered_json& Obj, const char* Name) {
  auto it = Obj.find(Name);
  if (it == Obj.end() || !it->is_number()) return 0;
  if (it->is_number_float()) return static_cast<int64_t>(it->get<double>());
  return it->get<int64_t>();
}
