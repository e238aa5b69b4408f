/*
 * Reads IPv4 and IPv6 addresses and CIDR ranges from text into numbers, and decides from three
 * pattern lists how an address is treated. Both range parsers split at the slash, parse the
 * address and clear its host bits, so a range starts at its network address. IPv4 conversion is
 * lenient and reads a bad part as 0, so callers that need a check ask IsIPv4 first. CheckIP stands
 * apart: it matches the address as text and uses none of the parsers.
 */
#include "config/IPUtils.h"

#include <QStringList>

#include "platform/Exceptions.h"

namespace {

int IPUtilsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// A whole number: an optional sign and decimal digits, or "$" and
// hexadecimal digits. Nothing else, not even blanks.
bool IPUtilsReadInt(const QString& s, int64_t& value) {
  qsizetype i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    negative = s[i] == QLatin1Char('-');
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  }
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    const int d = IPUtilsHexDigit(s[i]);
    // Letters pass the digit test above, so in decimal they are refused here by their value.
    if (d < 0 || d >= base) return false;
    v = v * base + d;
    // Stopping above 32 bits on every digit keeps v far from overflowing. On failure the caller's
    // value is left untouched.
    if (v > 0xFFFFFFFFLL) return false;
  }
  value = negative ? -v : v;
  return true;
}

// An unsigned number in decimal (or "$" hexadecimal); Default otherwise.
uint32_t IPUtilsReadUnsigned(const QString& s, uint32_t Default) {
  int64_t v = 0;
  // Signs are refused beforehand, so the result lies between 0 and 0xFFFFFFFF and the cast loses
  // nothing.
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+')) || !IPUtilsReadInt(s, v)) return Default;
  return static_cast<uint32_t>(v);
}

// One blank next to the separator is ignored on each side.
QString IPUtilsTrimOneBlank(QString s, bool front, bool back) {
  if (front && s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
  if (back && s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

void IPUtilsSplitCidr(const QString& cidr, QString& address, QString& prefix, bool& hasPrefix) {
  const qsizetype slash = cidr.indexOf(QLatin1Char('/'));
  hasPrefix = slash >= 0;
  if (!hasPrefix) {
    address = cidr;
    prefix.clear();
    return;
  }
  address = IPUtilsTrimOneBlank(cidr.left(slash), false, true);
  prefix = IPUtilsTrimOneBlank(cidr.mid(slash + 1), true, false);
}

}  // namespace

// Accepts what IPUtilsReadInt reads, so "$FF" counts as 255, while blanks and empty parts fail.
bool TIPUtils::IsIPv4(const QString& Input) {
  const QStringList parts = Input.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& p : parts) {
    int64_t v = 0;
    if (!IPUtilsReadInt(p, v) || v < 0 || v > 255) return false;
  }
  return true;
}

uint32_t TIPUtils::IPv4ToDecimal(const QString& IP) {
  // a, b and c end at the first three dots; d is the rest.
  uint32_t parts[4] = {0, 0, 0, 0};
  qsizetype start = 0;
  for (int k = 0; k < 4 && start <= IP.size(); ++k) {
    const qsizetype dot = k < 3 ? IP.indexOf(QLatin1Char('.'), start) : -1;
    const qsizetype end = dot < 0 ? IP.size() : dot;
    // Blanks are dropped only beside a dot, not before the first part or after the last. Missing
    // parts stay 0: "10.1" is read as 10.1.0.0.
    parts[k] = IPUtilsReadUnsigned(IPUtilsTrimOneBlank(IP.mid(start, end - start), k > 0, dot >= 0), 0);
    if (dot < 0) break;
    start = dot + 1;
  }
  return (parts[0] << 24) + (parts[1] << 16) + (parts[2] << 8) + parts[3];
}

QString TIPUtils::DecimalToIPv4(uint32_t Value) {
  return QStringLiteral("%1.%2.%3.%4")
      .arg(Value >> 24)
      .arg((Value >> 16) & 0xFF)
      .arg((Value >> 8) & 0xFF)
      .arg(Value & 0xFF);
}

TIPv4Range TIPUtils::ParseIPv4Range(const QString& CIDR) {
  QString address, prefix;
  bool hasPrefix = false;
  IPUtilsSplitCidr(CIDR, address, prefix, hasPrefix);
  uint32_t n = hasPrefix ? IPUtilsReadUnsigned(prefix, 32) : 32;
  if (n > 32) n = 32;  // no meaning above 32: a one-address range
  TIPv4Range r;
  r.Mask = n == 0 ? 0u : 0xFFFFFFFFu << (32 - n);
  r.First = IPv4ToDecimal(address) & r.Mask;
  r.Last = r.First | ~r.Mask;
  return r;
}

TIPv6 TIPUtils::ParseIPv6(const QString& IP) {
  QString text = IP;
  const qsizetype colons = text.count(QLatin1Char(':'));
  // Widens "::" until the text has seven colons and so eight groups: "fe80::1:2" has three, two of
  // which are replaced by six. The empty groups read as 0.
  if (colons < 7 && text.contains(QLatin1String("::")))
    text.replace(QLatin1String("::"), QString(9 - colons, QLatin1Char(':')));
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() < 8) throw ERangeError(QStringLiteral("Invalid IPv6 address: ") + IP);
  TIPv6 result;
  for (int i = 0; i < 8; ++i) {
    // The whole group is read before its size counts: an unreadable one
    // is 0 however long it is.
    uint32_t v = 0;
    bool readable = !parts[i].isEmpty();
    for (const QChar c : parts[i]) {
      const int d = IPUtilsHexDigit(c);
      if (d < 0) {
        readable = false;
        break;
      }
      // Stops growing once past 0xFFFF, so a long group cannot overflow, yet the loop goes on
      // looking for an unreadable character.
      if (v <= 0xFFFF) v = v * 16 + static_cast<uint32_t>(d);
    }
    if (readable && v > 0xFFFF) throw ERangeError(QStringLiteral("Invalid IPv6 address: ") + IP);
    result.Parts[i] = readable ? static_cast<uint16_t>(v) : 0;
  }
  return result;
}

TIPv6 TIPUtils::ClearHostBits(const TIPv6& IP, int32_t Bits) {
  TIPv6 r = IP;
  for (int i = 0; i < 8; ++i) {
    // The number of network bits that reach into this group. With 20 bits, group 0 stays whole,
    // group 1 keeps 4 bits (mask 0xF000) and the rest become 0.
    const int32_t keep = Bits - 16 * i;
    if (keep >= 16) continue;
    if (keep <= 0)
      r.Parts[i] = 0;
    else
      r.Parts[i] = static_cast<uint16_t>(r.Parts[i] & (0xFFFFu << (16 - keep)));
  }
  return r;
}

TIPv6Range TIPUtils::ParseIPv6Range(const QString& CIDR) {
  QString address, prefix;
  bool hasPrefix = false;
  IPUtilsSplitCidr(CIDR, address, prefix, hasPrefix);
  int64_t n = 128;
  if (hasPrefix && !IPUtilsReadInt(prefix, n)) n = 128;
  TIPv6Range r;
  r.Bits = static_cast<int32_t>(n);
  r.IP = ClearHostBits(ParseIPv6(address), r.Bits);
  return r;
}

// Subnet must already have its host bits cleared for the same Bits, as ParseIPv6Range leaves it;
// otherwise nothing matches.
bool TIPUtils::IPv6EqualsSubnet(const TIPv6& IP, const TIPv6& Subnet, int32_t Bits) {
  return ClearHostBits(IP, Bits) == Subnet;
}

TCheckIPResult TIPUtils::CheckIP(const QString& IP, const TStringArray& AllowList, const TStringArray& ForwardList,
                                 const TStringArray& DenyList) {
  auto anyMatch = [&IP](const TStringArray& list) {
    for (const QString& pattern : list)
      if (WildcardMatch(IP, pattern)) return true;
    return false;
  };
  // The order is the rule: a deny match beats a forward match, and that beats an allow match.
  if (anyMatch(DenyList)) return cipDeny;
  if (anyMatch(ForwardList)) return cipForwarded;
  // With neither list filled, everything not denied is allowed. A filled ForwardList alone ends
  // this, and addresses outside it are then denied.
  if (AllowList.empty() && ForwardList.empty()) return cipAllow;
  return anyMatch(AllowList) ? cipAllow : cipDeny;
}
