#include "Utils/SerializationUtils.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/CodePages.h"
#include "platform/Crypto.h"
#include "platform/Exceptions.h"

using nlohmann::ordered_json;

ordered_json TSerializationUtils::BooleanArrayToJSONList(const TBooleanArray& Array) {
  ordered_json list = ordered_json::array();
  for (const bool b : Array) list.push_back(b);
  return list;
}

ordered_json TSerializationUtils::IntegerArrayToJSONList(const TIntegerArray& Array) {
  ordered_json list = ordered_json::array();
  for (const int32_t i : Array) list.push_back(i);
  return list;
}

ordered_json TSerializationUtils::StringArrayToJSONList(const TStringArray& Array) {
  ordered_json list = ordered_json::array();
  for (const QString& s : Array) list.push_back(s.toStdString());
  return list;
}

TBooleanArray TSerializationUtils::JSONListToBooleanArray(const ordered_json* List) {
  TBooleanArray out;
  if (List == nullptr || !List->is_array()) return out;
  for (const auto& e : *List)
    if (e.is_boolean()) out.push_back(e.get<bool>());
  return out;
}

TIntegerArray TSerializationUtils::JSONListToIntegerArray(const ordered_json* List) {
  TIntegerArray out;
  if (List == nullptr || !List->is_array()) return out;
  for (const auto& e : *List) {
    if (!e.is_number()) continue;
    const double v = std::trunc(e.get<double>());
    if (e.is_number_integer()) {
      const bool fits = e.is_number_unsigned()
                            ? e.get<uint64_t>() <= uint64_t(INT32_MAX)
                            : (e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX);
      if (!fits) throw ERangeError(QStringLiteral("Range check error"));
      out.push_back(static_cast<int32_t>(e.get<int64_t>()));
    } else {
      if (!(v >= INT32_MIN && v <= INT32_MAX)) throw ERangeError(QStringLiteral("Range check error"));
      out.push_back(static_cast<int32_t>(v));
    }
  }
  return out;
}

TStringArray TSerializationUtils::JSONListToStringArray(const ordered_json* List) {
  TStringArray out;
  if (List == nullptr || !List->is_array()) return out;
  for (const auto& e : *List)
    if (e.is_string()) out.push_back(QString::fromStdString(e.get<std::string>()));
  return out;
}

QByteArray TSerializationUtils::Base64ToPala(const QString& Base64String) {
  QByteArray out;
  CryptoBase64Decode(UnicodeToCodePage(CP_ACP, Base64String), out);
  return out;
}

QString TSerializationUtils::PalaToBase64(const QByteArray& Pala) {
  return QString::fromLatin1(CryptoBase64Encode(Pala));
}
