// Enumerations shared by the client and the server protocol. Their integer
// values travel on the wire, so the order of the values is fixed.
#pragma once

#include <QString>
#include <cstdint>

enum TClientType : int32_t { ctOther, ctWindowsClient, ctWindowsSQ, ctLinuxSQ, ctHoplo };

enum TConnectionTest : int32_t { ctUnknown, ctLdap };

enum TPasswordChangeResult : int32_t {
  pcUnknown,
  pcOk,
  pcNotAllowed,
  pcOldDiffers,
  pcEquals,
  pcTooEasy,
  pcUserNameEmpty
};

// Why the client talks to the registry server over raw TCP instead of HTTP.
enum TTCPUseReason : int32_t {
  tcpNone,
  tcpUnknown,
  tcpNoLib,
  tcpConnectionBlocked,
  tcpIPConnect,
  tcpExternalDomain,
  tcpHubTimeout,
  tcpHubNotFound,
  tcpHttpPortMissing
};

enum TTransferImportType : int32_t { tiUnknown, tiYoGrades };

enum THoploPasswdMode : int32_t {
  hpmUsernamePassword,
  hpmYubikey,
  hpmExternalSource,
  hpmKeyCode,
  hpmUsername,
  hpmPasswdCardNo,
  hpmOnlyCheckOTP,
  hpmOnlyCheckMpass,
  hpmOnlyCheckPasswd,
  hpmEmail,
  hpmLearnerId
};

// Integers from the wire to the enumerations; a value out of range gives
// the first value of the enumeration.
class TEnumHelpers {
 public:
  static TClientType IntToClientType(int32_t Value);
  static TConnectionTest IntToConnectionTest(int32_t Value);
  static TPasswordChangeResult IntToPasswordChangeResult(int32_t Value);
  static TTCPUseReason IntToTCPUseReason(int32_t Value);
  static TTransferImportType IntToTransferImportType(int32_t Value);
  static THoploPasswdMode IntToHoploPasswdMode(int32_t Value);
};

// Display texts: "none", "unknown", "missing libraries", ...
QString TCPUseReasonText(TTCPUseReason Value);
// Display texts: "other", "client", "winpq", "linuxpq", "hoplo".
QString ClientTypeText(TClientType Value);
