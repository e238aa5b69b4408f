// IPv4 and IPv6 addresses, address ranges and the allow / forward / deny
// check of incoming addresses. Pure functions of their arguments. Kept in
// this layer because the hub client needs IsIPv4; the web text utilities
// of the print engine publish it with the rest.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "Utils/utils.h"

enum TCheckIPResult { cipAllow, cipForwarded, cipDeny };

struct TIPv4Range {
  uint32_t First = 0;
  uint32_t Last = 0;
  uint32_t Mask = 0;
};

struct TIPv6 {
  std::array<uint16_t, 8> Parts{};
  bool operator==(const TIPv6& other) const = default;
};

struct TIPv6Range {
  TIPv6 IP;
  int32_t Bits = 0;
};

class TIPUtils {
 public:
  // Four parts split at ".", each a whole number 0..255: an optional sign
  // and decimal digits, or hexadecimal digits after "$".
  static bool IsIPv4(const QString& Input);
  // a.b.c.d as a × 2^24 + b × 2^16 + c × 2^8 + d, wrapping at 32 bits;
  // unreadable or missing parts count as 0.
  static uint32_t IPv4ToDecimal(const QString& IP);
  static QString DecimalToIPv4(uint32_t Value);
  // "address/n"; n is 32 when missing or unreadable, and above 32 too.
  static TIPv4Range ParseIPv4Range(const QString& CIDR);
  // Raises ERangeError when the address does not give eight groups or a
  // group is above FFFF.
  static TIPv6 ParseIPv6(const QString& IP);
  // "address/n"; n is 128 when missing or unreadable. The host bits of the
  // address are cleared.
  static TIPv6Range ParseIPv6Range(const QString& CIDR);
  static bool IPv6EqualsSubnet(const TIPv6& IP, const TIPv6& Subnet, int32_t Bits);
  // Deny patterns first, then forward patterns; empty allow and forward
  // lists allow every address. Patterns are case-insensitive wildcards.
  static TCheckIPResult CheckIP(const QString& IP, const TStringArray& AllowList, const TStringArray& ForwardList,
                                const TStringArray& DenyList);
  // IP with every bit after the first Bits cleared.
  static TIPv6 ClearHostBits(const TIPv6& IP, int32_t Bits);
};
