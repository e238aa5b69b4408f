/*
 * Fixes the numbers, integer conversions and display texts of several enumerations. A conversion
 * turns a number its enumeration does not define into the enumerator of value 0, so an unexpected
 * integer still gives a named value. The texts are tied to the same numbers, so an enumerator
 * inserted in the middle shifts both.
 */
#include "Utils/Enumerations.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(Enumerations, WireValuesKeepTheirOrder) {
  // The numbers are written out so that an enumerator added or removed before one of these fails
  // here.
  EXPECT_EQ(ctHoplo, 4);
  EXPECT_EQ(ctLdap, 1);
  EXPECT_EQ(pcUserNameEmpty, 6);
  EXPECT_EQ(tcpHttpPortMissing, 8);
  EXPECT_EQ(tiYoGrades, 1);
  EXPECT_EQ(hpmOnlyCheckMpass, 7);
  EXPECT_EQ(hpmLearnerId, 10);
}

TEST(Enumerations, IntegerConversionsFallBackToTheFirstValue) {
  struct Case {
    int32_t Value;
    int32_t Client, Test, Password, Tcp, Import, Hoplo;
  };
  // Each row feeds one number to six conversions whose ranges differ: 7 is past the last password
  // result and gives pcUnknown, but it is still tcpHubNotFound and hpmOnlyCheckMpass. The numbers
  // -1, 11 and INT32_MIN lie outside every range.
  const Case cases[] = {
      {-1, ctOther, ctUnknown, pcUnknown, tcpNone, tiUnknown, hpmUsernamePassword},
      {0, ctOther, ctUnknown, pcUnknown, tcpNone, tiUnknown, hpmUsernamePassword},
      {1, ctWindowsClient, ctLdap, pcOk, tcpUnknown, tiYoGrades, hpmYubikey},
      {2, ctWindowsSQ, ctUnknown, pcNotAllowed, tcpNoLib, tiUnknown, hpmExternalSource},
      {4, ctHoplo, ctUnknown, pcEquals, tcpIPConnect, tiUnknown, hpmUsername},
      {5, ctOther, ctUnknown, pcTooEasy, tcpExternalDomain, tiUnknown, hpmPasswdCardNo},
      {6, ctOther, ctUnknown, pcUserNameEmpty, tcpHubTimeout, tiUnknown, hpmOnlyCheckOTP},
      {7, ctOther, ctUnknown, pcUnknown, tcpHubNotFound, tiUnknown, hpmOnlyCheckMpass},
      {8, ctOther, ctUnknown, pcUnknown, tcpHttpPortMissing, tiUnknown, hpmOnlyCheckPasswd},
      {9, ctOther, ctUnknown, pcUnknown, tcpNone, tiUnknown, hpmEmail},
      {10, ctOther, ctUnknown, pcUnknown, tcpNone, tiUnknown, hpmLearnerId},
      {11, ctOther, ctUnknown, pcUnknown, tcpNone, tiUnknown, hpmUsernamePassword},
      {INT32_MIN, ctOther, ctUnknown, pcUnknown, tcpNone, tiUnknown, hpmUsernamePassword},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(TEnumHelpers::IntToClientType(c.Value), c.Client);
    EXPECT_EQ(TEnumHelpers::IntToConnectionTest(c.Value), c.Test);
    EXPECT_EQ(TEnumHelpers::IntToPasswordChangeResult(c.Value), c.Password);
    EXPECT_EQ(TEnumHelpers::IntToTCPUseReason(c.Value), c.Tcp);
    EXPECT_EQ(TEnumHelpers::IntToTransferImportType(c.Value), c.Import);
    EXPECT_EQ(TEnumHelpers::IntToHoploPasswdMode(c.Value), c.Hoplo);
  }
}

TEST(Enumerations, DisplayTexts) {
  // The position in the array is the enumerator's number: 6 is tcpHubTimeout, "SelkarHub timeout".
  const char* tcp[] = {"none",           "unknown",           "missing libraries",
                       "connection blocked", "IP-based connection", "external domain",
                       "SelkarHub timeout",  "missing from SelkarHub", "port not found"};
  // The bound is 8, so nine texts are read; a larger last value without a new text would read past
  // the array.
  for (int i = 0; i <= tcpHttpPortMissing; ++i)
    EXPECT_EQ(TCPUseReasonText(static_cast<TTCPUseReason>(i)), QLatin1String(tcp[i]));
  const char* client[] = {"other", "client", "winpq", "linuxpq", "hoplo"};
  for (int i = 0; i <= ctHoplo; ++i)
    EXPECT_EQ(ClientTypeText(static_cast<TClientType>(i)), QLatin1String(client[i]));
}

}  // namespace
