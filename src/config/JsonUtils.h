// Reading members of the JSON answers of identity providers and the hub.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <nlohmann/json.hpp>

// The parsed object; null when the text is not a JSON object.
nlohmann::ordered_json ParseJsonObject(const QByteArray& Utf8Text);
// The text member Name of Obj; empty when absent or not a text.
QString JsonText(const nlohmann::ordered_json& Obj, const char* Name);
// The number member Name of Obj, fractions cut off; 0 when absent or not a
// number.
int64_t JsonInt(const nlohmann::ordered_json& Obj, const char* Name);
