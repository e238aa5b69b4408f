// Conversions between arrays and JSON lists, and between byte pieces and
// base64 text.
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Utils/utils.h"

using TBooleanArray = std::vector<bool>;

class TSerializationUtils {
 public:
  // New JSON lists, one element per array element, in order.
  static nlohmann::ordered_json BooleanArrayToJSONList(const TBooleanArray& Array);
  static nlohmann::ordered_json IntegerArrayToJSONList(const TIntegerArray& Array);
  static nlohmann::ordered_json StringArrayToJSONList(const TStringArray& Array);

  // The elements of the matching JSON type, in list order; others are
  // skipped. A null pointer (or a value that is not a list) gives an empty
  // array.
  static TBooleanArray JSONListToBooleanArray(const nlohmann::ordered_json* List);
  // Numbers are truncated toward zero; one beyond 32 bits is a range error.
  static TIntegerArray JSONListToIntegerArray(const nlohmann::ordered_json* List);
  static TStringArray JSONListToStringArray(const nlohmann::ordered_json* List);

  // The text as ANSI bytes, decoded as standard base64; text that is not
  // valid base64 gives empty bytes.
  static QByteArray Base64ToPala(const QString& Base64String);
  // Standard base64 without line breaks.
  static QString PalaToBase64(const QByteArray& Pala);
};
