/*
 * Holds a list of typed values with a response code and text, writes them as one byte message and
 * reads such a message back. Adders store raw bytes under a type number; getters convert them back
 * only when index and type match, and raise EServerParamException otherwise. Getters with an index
 * leave the read position alone, while those without one read at it and advance, so they have to
 * follow the order in which the values were added.
 */
#include "session/ServerRequestClasses.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "session/SecureWipe.h"

void TServerParamHandler::Clear() {
  FValues.clear();
  FCurrentIdx = 0;
  FResponseCode = 200;
  FResponseInfo.clear();
}

void TServerParamHandler::Add(uint8_t DataType, const QByteArray& Data) {
  FValues.push_back(TServerParam{DataType, Data});
}

void TServerParamHandler::AddInt(int32_t Value) { Add(ptInt, IntToRaw(Value)); }

void TServerParamHandler::AddBoolean(bool Value) { Add(ptBoolean, QByteArray(1, BoolToRawChar(Value))); }

void TServerParamHandler::AddRaw(const QByteArray& Value) { Add(ptRaw, Value); }

void TServerParamHandler::AddText(const QString& Value) { Add(ptText, StrToRaw(Value)); }

void TServerParamHandler::AddDatetime(TDateTime Value) { Add(ptDatetime, DoubleToRaw(Value)); }

void TServerParamHandler::AddIntegerArray(const TIntegerArray& Value) { Add(ptIntegerArray, IntArrayToRaw(Value)); }

void TServerParamHandler::AddDouble(double Value) { Add(ptDouble, DoubleToRaw(Value)); }

void TServerParamHandler::AddClass(TServerParamBaseObject* Value) {
  // A null object is stored as empty data, which GetClass gives back as nullptr.
  Add(ptClass, Value != nullptr ? Value->BuildData() : QByteArray());
}

void TServerParamHandler::AddJson(const nlohmann::ordered_json& Json) {
  // dump() raises on strings that are not valid UTF-8; nothing has been added by then.
  Add(ptJson, StrToRaw(QString::fromStdString(Json.dump())));
}

QByteArray TServerParamHandler::BuildQuery() const {
  const QByteArray info = StrToRaw(FResponseInfo);
  // Has to equal what is written below: 8 bytes for code and text length, the text, then 4 for the
  // count and 8 before the data of each value. A 2-byte text and one 4-byte integer make 8 + 2 + 4
  // + 8 + 4 = 26.
  qsizetype size = 8 + info.size();
  if (!FValues.empty()) {
    size += 4;
    for (const TServerParam& v : FValues) size += 8 + v.Data.size();
  }
  // Built in one allocation: the values may be passwords, and a grown
  // buffer would leave copies of them behind.
  QByteArray out;
  out.reserve(size);
  out += IntToRaw(FResponseCode);
  out += IntToRaw(static_cast<int32_t>(info.size()));
  out += info;
  // An empty list is sent without a count; ParseQuery then finds nothing behind the text and
  // stops.
  if (FValues.empty()) return out;
  out += IntToRaw(Count());
  for (const TServerParam& v : FValues) {
    out += IntToRaw(v.DataType);
    out += IntToRaw(static_cast<int32_t>(v.Data.size()));
    out += v.Data;
  }
  return out;
}

// SecureWipe zeroes only arrays with a single holder; one still shared with the caller, as can be
// after AddRaw, is just released. Response code and text stay, unlike in Clear.
void TServerParamHandler::Wipe() {
  for (TServerParam& v : FValues) SecureWipe(v.Data);
  FValues.clear();
  FCurrentIdx = 0;
}

void TServerParamHandler::ParseQuery(const QByteArray& Data) {
  Clear();
  FResponseCode = RawPosToInt(Data, 1);
  // Positions count from 1: the code fills bytes 1 to 4, and unpacking the text moves pos behind
  // it, so pos - 1 bytes are used up.
  int pos = 5;
  FResponseInfo = UnpackText32(Data, pos);
  if (Data.size() - (pos - 1) < 2) return;
  const int32_t n = RawPosToInt(Data, pos);
  pos += 4;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t type = RawPosToInt(Data, pos);
    pos += 4;
    Add(static_cast<uint8_t>(type & 0xFF), UnpackLen32(Data, pos));
  }
}

// Every indexed getter passes through here. The result refers into FValues, so it holds only until
// the list changes.
const QByteArray& TServerParamHandler::Checked(int32_t Index, uint8_t DataType) const {
  if (Index < 0 || Index >= Count())
    throw EServerParamException(QStringLiteral("List index out of bounds (%1)").arg(Index));
  const TServerParam& v = FValues[static_cast<size_t>(Index)];
  if (v.DataType != DataType)
    throw EServerParamException(
        QStringLiteral("Invalid data type. Expected %1 got %2.").arg(DataType).arg(v.DataType));
  return v.Data;
}

int32_t TServerParamHandler::GetInt(int32_t Index) const {
  return RawToInt(Checked(Index, ptInt));
}

// Any data other than the single character 1 reads as false.
bool TServerParamHandler::GetBoolean(int32_t Index) const { return Checked(Index, ptBoolean) == "1"; }

QByteArray TServerParamHandler::GetRaw(int32_t Index) const { return Checked(Index, ptRaw); }

QString TServerParamHandler::GetText(int32_t Index) const { return RawToStr(Checked(Index, ptText)); }

TDateTime TServerParamHandler::GetDatetime(int32_t Index) const {
  return RawToDouble(Checked(Index, ptDatetime));
}

TIntegerArray TServerParamHandler::GetIntegerArray(int32_t Index) const {
  return RawToIntArray(Checked(Index, ptIntegerArray));
}

double TServerParamHandler::GetDouble(int32_t Index) const {
  return RawToDouble(Checked(Index, ptDouble));
}

std::unique_ptr<TServerParamBaseObject> TServerParamHandler::GetClass(int32_t Index,
                                                                      const TServerParamBaseClass& ClassType) const {
  const QByteArray& d = Checked(Index, ptClass);
  // Empty data or an empty factory gives nullptr, not an error; otherwise the caller owns the new
  // object.
  if (d.isEmpty() || !ClassType) return nullptr;
  std::unique_ptr<TServerParamBaseObject> obj = ClassType();
  if (obj) obj->ParseData(d);
  return obj;
}

std::unique_ptr<nlohmann::ordered_json> TServerParamHandler::GetJson(int32_t Index) const {
  const QString text = RawToStr(Checked(Index, ptJson));
  try {
    return std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::parse(text.toStdString()));
  } catch (const nlohmann::json::exception& e) {
    // Translated so that a bad index, a wrong type and malformed JSON reach the caller as the same
    // exception type.
    throw EServerParamException(QStringLiteral("Invalid JSON: ") + QString::fromUtf8(e.what()));
  }
}

namespace {

// Reads at the current position and moves on only when the read succeeds.
template <class F>
auto Sequential(int32_t& Idx, F&& Read) {
  // When Read raises, the increment is not reached: after GetInt fails on a text value, GetText
  // can still fetch that same value.
  auto result = Read(Idx);
  ++Idx;
  return result;
}

}  // namespace

int32_t TServerParamHandler::GetInt() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetInt(i); });
}
bool TServerParamHandler::GetBoolean() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetBoolean(i); });
}
QByteArray TServerParamHandler::GetRaw() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetRaw(i); });
}
QString TServerParamHandler::GetText() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetText(i); });
}
TDateTime TServerParamHandler::GetDatetime() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetDatetime(i); });
}
TIntegerArray TServerParamHandler::GetIntegerArray() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetIntegerArray(i); });
}
double TServerParamHandler::GetDouble() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetDouble(i); });
}
std::unique_ptr<TServerParamBaseObject> TServerParamHandler::GetClass(const TServerParamBaseClass& ClassType) {
  // A nullptr result counts as a successful read, so the position moves past an empty object.
  return Sequential(FCurrentIdx, [&](int32_t i) { return std::as_const(*this).GetClass(i, ClassType); });
}
std::unique_ptr<nlohmann::ordered_json> TServerParamHandler::GetJson() {
  return Sequential(FCurrentIdx, [this](int32_t i) { return std::as_const(*this).GetJson(i); });
}
