/*
 * Maps integers to enumeration values and two of the enumerations to display texts. Each
 * conversion goes through one range check with its own last value and fallback, and the text
 * functions repeat that check before indexing their tables.
 */
#include "Utils/Enumerations.h"

namespace {

// Works only for enumerations numbered from 0 without gaps. A value added at the end must also
// become the last argument in its conversion, or it turns into the fallback.
template <typename E>
E InRangeOr(int32_t value, E last, E fallback) {
  return value >= 0 && value <= static_cast<int32_t>(last) ? static_cast<E>(value) : fallback;
}

// Indexed by the enumeration value, so the texts keep the order of TTCPUseReason, from tcpNone at
// 0 to tcpHttpPortMissing at 8.
const char* const kTCPUseReasonTexts[] = {
    "none",           "unknown",          "missing libraries",
    "connection blocked", "IP-based connection", "external domain",
    "SelkarHub timeout",  "missing from SelkarHub", "port not found"};

const char* const kClientTypeTexts[] = {"other", "client", "winpq", "linuxpq", "hoplo"};

}  // namespace

TClientType TEnumHelpers::IntToClientType(int32_t Value) {
  return InRangeOr(Value, ctHoplo, ctOther);
}

TConnectionTest TEnumHelpers::IntToConnectionTest(int32_t Value) {
  return InRangeOr(Value, ctLdap, ctUnknown);
}

TPasswordChangeResult TEnumHelpers::IntToPasswordChangeResult(int32_t Value) {
  return InRangeOr(Value, pcUserNameEmpty, pcUnknown);
}

TTCPUseReason TEnumHelpers::IntToTCPUseReason(int32_t Value) {
  return InRangeOr(Value, tcpHttpPortMissing, tcpNone);
}

TTransferImportType TEnumHelpers::IntToTransferImportType(int32_t Value) {
  return InRangeOr(Value, tiYoGrades, tiUnknown);
}

// 10 gives hpmLearnerId; 11 or -1 gives hpmUsernamePassword.
THoploPasswdMode TEnumHelpers::IntToHoploPasswdMode(int32_t Value) {
  return InRangeOr(Value, hpmLearnerId, hpmUsernamePassword);
}

QString TCPUseReasonText(TTCPUseReason Value) {
  // An enumeration variable can hold an unchecked integer, so it is checked again to stay inside
  // the table.
  const int32_t i = static_cast<int32_t>(TEnumHelpers::IntToTCPUseReason(Value));
  return QString::fromLatin1(kTCPUseReasonTexts[i]);
}

QString ClientTypeText(TClientType Value) {
  const int32_t i = static_cast<int32_t>(TEnumHelpers::IntToClientType(Value));
  return QString::fromLatin1(kClientTypeTexts[i]);
}
