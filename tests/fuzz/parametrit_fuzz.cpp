// Parameter lists as the server sends them: parse, read every value with
// its own getter, and build again; a parsed list must survive the trip.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "session/ServerRequestClasses.h"

// Parses the input, reads each value through the getter its own DataType selects, then builds the
// list and parses it again. An ERangeError from the first parse just ends the run. The second
// parse stands outside any try block, so an exception there escapes and counts as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes = FuzzBytes(Data, Size);
  TServerParamHandler p;
  try {
    p.ParseQuery(bytes);
  } catch (const ERangeError&) {
    return 0;
  }
  for (int32_t i = 0; i < p.Count(); ++i) {
    // Caught per value, so one that its getter refuses does not stop the later ones from being
    // read.
    try {
      switch (p.Values()[static_cast<size_t>(i)].DataType) {
        case TServerParamHandler::ptInt: (void)p.GetInt(i); break;
        case TServerParamHandler::ptBoolean: (void)p.GetBoolean(i); break;
        case TServerParamHandler::ptRaw: (void)p.GetRaw(i); break;
        case TServerParamHandler::ptText: (void)p.GetText(i); break;
        case TServerParamHandler::ptDatetime: (void)p.GetDatetime(i); break;
        case TServerParamHandler::ptIntegerArray: (void)p.GetIntegerArray(i); break;
        case TServerParamHandler::ptDouble: (void)p.GetDouble(i); break;
        case TServerParamHandler::ptJson: (void)p.GetJson(i); break;
        default: (void)p.GetRaw(i); break;
      }
    } catch (const EServerParamException&) {
    } catch (const ERangeError&) {  // a value too short for its kind
    }
  }
  TServerParamHandler again;
  again.ParseQuery(p.BuildQuery());
  // Must hold before the loop below, which indexes both lists by p's count.
  FUZZ_CHECK(again.Count() == p.Count());
  FUZZ_CHECK(again.ResponseCode() == p.ResponseCode());
  for (int32_t i = 0; i < p.Count(); ++i) {
    FUZZ_CHECK(again.Values()[static_cast<size_t>(i)].DataType == p.Values()[static_cast<size_t>(i)].DataType);
    // Compares stored data, not getter results, so values whose getter threw above are covered
    // too.
    FUZZ_CHECK(again.Values()[static_cast<size_t>(i)].Data == p.Values()[static_cast<size_t>(i)].Data);
  }
  return 0;
}
