// Typed key-less parameter lists of the newer registry commands: a response
// code, a response text and an ordered run of values, each with a one-byte
// type code so that a reader asking for the wrong kind fails loudly.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"

SELKAR_DECLARE_EXCEPTION(EServerParamException, Exception)

struct TServerParam {
  uint8_t DataType = 0;
  QByteArray Data;
};

using TServerParams = std::vector<TServerParam>;

// Values of type 8: an object that turns itself into bytes and back.
class TServerParamBaseObject : public TObject {
 public:
  virtual void ParseData(const QByteArray& Data) = 0;
  virtual QByteArray BuildData() = 0;
};

// Makes an empty object of the wanted class.
using TServerParamBaseClass = std::function<std::unique_ptr<TServerParamBaseObject>()>;

class TServerParamHandler : public TObject {
 public:
  // Type codes of the values.
  static constexpr uint8_t ptInt = 1;
  static constexpr uint8_t ptBoolean = 2;
  static constexpr uint8_t ptRaw = 3;
  static constexpr uint8_t ptText = 4;
  static constexpr uint8_t ptDatetime = 5;
  static constexpr uint8_t ptIntegerArray = 6;
  static constexpr uint8_t ptDouble = 7;
  static constexpr uint8_t ptClass = 8;
  static constexpr uint8_t ptJson = 9;

  TServerParamHandler() = default;

  // Empties the values, position 0, response code 200, empty response text.
  void Clear();

  void AddInt(int32_t Value);
  void AddBoolean(bool Value);
  void AddRaw(const QByteArray& Value);
  void AddText(const QString& Value);
  void AddDatetime(TDateTime Value);
  void AddIntegerArray(const TIntegerArray& Value);
  void AddDouble(double Value);
  // Not owned; a null object stores an empty value.
  void AddClass(TServerParamBaseObject* Value);
  void AddJson(const nlohmann::ordered_json& Json);

  QByteArray BuildQuery() const;
  // Overwrites and drops the values (they may be passwords).
  void Wipe();
  // Replaces the whole list with the one in Data. A 32-bit number that the
  // data cuts short raises ERangeError; the list keeps what was read before.
  void ParseQuery(const QByteArray& Data);

  // Indexed getters (0-based). A missing index or another kind of value
  // raises EServerParamException.
  int32_t GetInt(int32_t Index) const;
  bool GetBoolean(int32_t Index) const;
  QByteArray GetRaw(int32_t Index) const;
  QString GetText(int32_t Index) const;
  TDateTime GetDatetime(int32_t Index) const;
  TIntegerArray GetIntegerArray(int32_t Index) const;
  double GetDouble(int32_t Index) const;
  // Null for an empty value; otherwise a new object filled by ParseData.
  std::unique_ptr<TServerParamBaseObject> GetClass(int32_t Index, const TServerParamBaseClass& ClassType) const;
  std::unique_ptr<nlohmann::ordered_json> GetJson(int32_t Index) const;

  // Sequential getters: read at the current position and move past it; a
  // getter that fails does not move.
  int32_t GetInt();
  bool GetBoolean();
  QByteArray GetRaw();
  QString GetText();
  TDateTime GetDatetime();
  TIntegerArray GetIntegerArray();
  double GetDouble();
  std::unique_ptr<TServerParamBaseObject> GetClass(const TServerParamBaseClass& ClassType);
  std::unique_ptr<nlohmann::ordered_json> GetJson();

  int32_t Count() const { return static_cast<int32_t>(FValues.size()); }
  int32_t ResponseCode() const { return FResponseCode; }
  void SetResponseCode(int32_t Value) { FResponseCode = Value; }
  const QString& ResponseInfo() const { return FResponseInfo; }
  void SetResponseInfo(const QString& Value) { FResponseInfo = Value; }
  const TServerParams& Values() const { return FValues; }

 private:
  void Add(uint8_t DataType, const QByteArray& Data);
  const QByteArray& Checked(int32_t Index, uint8_t DataType) const;

  TServerParams FValues;
  int32_t FCurrentIdx = 0;
  int32_t FResponseCode = 0;
  QString FResponseInfo;
};
