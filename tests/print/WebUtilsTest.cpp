/*
 * Checks the web helpers: HTML escaping, URL encoding and decoding, and the parsing and matching
 * of IP addresses. Most tests run a table of inputs with expected results through one function.
 * Parsing differs in strictness: IsIPv4 rejects a malformed address, IPv4ToDecimal reads bad parts
 * as zero, and ParseIPv6 raises ERangeError for some forms. CheckIP works on address text and
 * wildcard patterns, not on parsed numbers.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "platform/CodePages.h"
#include "platform/Exceptions.h"
#include "print/WebUtils.h"
#include "support/TestSupport.h"

namespace {

QString WebU(const char* s) { return QString::fromUtf8(s); }

TEST(WebUtilsTest, HtmlEscapeCases) {
  // Line breaks are removed with 0, become a br tag with 1 or a blank with 2, and stay with 3.
  // Quotes mode 0 escapes both kinds, 1 leaves double quotes and 2 leaves single ones. Without
  // allAmp an ampersand that starts a recognised entity is kept; &nbsp; and &#161; are not among
  // those recognised, so theirs is escaped.
  const struct {
    const char* in;
    int lineBreaks;
    int quotes;
    bool allAmp;
    const char* out;
  } cases[] = {
      {"a<b & c", 1, 0, false, "a&lt;b &amp; c"},
      {"a<b & c", 1, 0, true, "a&lt;b &amp; c"},
      {"x&#160;y", 1, 0, false, "x&#160;y"},
      {"x&nbsp;y", 1, 0, false, "x&amp;nbsp;y"},
      {"&amp;&lt;&gt;&quot;&#39;&#96;&#8230;&#9826;", 1, 0, false, "&amp;&lt;&gt;&quot;&#39;&#96;&#8230;&#9826;"},
      {"&amp;", 1, 0, true, "&amp;amp;"},
      {"&#161;", 1, 0, false, "&amp;#161;"},
      {"tail &amp", 1, 0, false, "tail &amp;amp"},  // the entity must end within the text
      {"one\r\ntwo\nthree", 0, 0, false, "onetwothree"},
      {"one\r\ntwo", 1, 0, false, "one<br>two"},
      {"one\r\ntwo", 2, 0, false, "one two"},
      {"one\r\ntwo", 3, 0, false, "one\r\ntwo"},
      {"\"q\" 'q' `b` >", 0, 0, false, "&quot;q&quot; &#39;q&#39; &#96;b&#96; &gt;"},
      {"\"q\" 'q'", 0, 1, false, "\"q\" &#39;q&#39;"},
      {"\"q\" 'q'", 0, 2, false, "&quot;q&quot; 'q'"},
      {"äö €", 0, 0, false, "äö €"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(WebU(c.out), HtmlEscape(WebU(c.in), c.lineBreaks, c.quotes, c.allAmp));
  }
}

TEST(WebUtilsTest, EscapingTwiceChangesNothing) {
  // This holds only with allAmp off, when the entities written by the first pass are recognised by
  // the second. With it on, "&amp;" would become "&amp;amp;".
  const QString once = HtmlEscape(WebU("Smith & Sons <\"Oy\"> 'x' `y`"), 1, 0, false);
  EXPECT_EQ(once, HtmlEscape(once, 1, 0, false));
}

TEST(WebUtilsTest, UrlEncodeAndDecode) {
  // The flag chooses how a blank is written: + when false, %20 when true.
  EXPECT_EQ(QStringLiteral("%C3%A4+b"), UrlEncodeUtf8(WebU("ä b"), false));
  EXPECT_EQ(QStringLiteral("%C3%A4%20b"), UrlEncodeUtf8(WebU("ä b"), true));
  EXPECT_EQ(QStringLiteral("Az09!*-._~%2F%3F%26"), UrlEncodeUtf8(WebU("Az09!*-._~/?&"), false));

  // Escapes are turned into bytes first, and the bytes are then read as UTF-8, or as code page
  // 1252 if they are not valid UTF-8. So %C3%A4 and %E4 both give the same letter.
  const struct {
    QByteArray in;
    const char* out;
  } cases[] = {
      {"%C3%A4+b", "ä b"},
      {"%c3%a4%20b", "ä b"},
      {"%E4iti", "äiti"},           // not UTF-8: code page 1252
      {QByteArray("\xE4iti"), "äiti"},
      {"%80", "€"},
      {"a%A0b", "a b"},             // a no-break space becomes a blank
      {"%C2%A0", " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.constData());
    EXPECT_EQ(WebU(c.out), UrlDecode(c.in));
  }
  // Unreadable or cut escapes give a zero byte.
  EXPECT_EQ(QString(QChar(0)) + QStringLiteral("1"), UrlDecode("%zz1"));
  EXPECT_EQ(QStringLiteral("100") + QChar(0), UrlDecode("100%"));
}

TEST(WebUtilsTest, UrlDecodeKeepsEveryByteOfNonUtf8Data) {
  // Percent and plus are left out because decoding gives them a meaning. The remaining 254 bytes
  // are not valid UTF-8 together, so the whole input goes through code page 1252.
  QByteArray all;
  for (int b = 0; b < 256; ++b)
    if (b != '%' && b != '+') all += static_cast<char>(b);
  QString expected = CodePageToUnicode(CP_WINDOWS1252, all);
  // Decoding turns the no-break space into a plain blank, so the expected text needs the same
  // change.
  expected.replace(QChar(0xA0), QLatin1Char(' '));
  EXPECT_EQ(expected, UrlDecode(all));
}

TEST(WebUtilsTest, IsIPv4) {
  // A part may have a plus sign or be hexadecimal after $, so $ff is 255 and passes while $100 is
  // 256 and fails. Blanks, empty parts and any count other than four are refused.
  const struct {
    const char* s;
    bool ok;
  } cases[] = {{"10.0.0.255", true}, {"10.0.0.256", false}, {"10.0.0", false},     {"10..0.1", false},
               {"+1.2.3.4", true},   {"$A.$ff.0.1", true},  {"$100.0.0.1", false}, {"-1.2.3.4", false},
               {"1.2.3.4.5", false}, {" 1.2.3.4", false},   {"a.b.c.d", false},    {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(c.ok, TIPUtils::IsIPv4(WebU(c.s)));
  }
}

TEST(WebUtilsTest, IPv4NumbersAndRanges) {
  const struct {
    const char* s;
    uint32_t value;
  } numbers[] = {{"192.168.1.77", 0xC0A8014Du}, {"10 . 0 . 0 . 1", 0x0A000001u}, {"1.2", 0x01020000u},
                 {"1.2.3.4.5", 0x01020300u},    {"x.1.1.1", 0x00010101u},       {"256.0.0.1", 0x00000001u},
                 {"", 0u}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.s);
    EXPECT_EQ(n.value, TIPUtils::IPv4ToDecimal(WebU(n.s)));
  }
  EXPECT_EQ(QStringLiteral("192.168.1.77"), TIPUtils::DecimalToIPv4(0xC0A8014Du));
  EXPECT_EQ(QStringLiteral("255.0.0.0"), TIPUtils::DecimalToIPv4(0xFF000000u));

  // With /30 the two lowest bits are free: 77 is rounded down to 76, and the range ends at 79. A
  // missing or unreadable prefix, or one above 32, means the single address, while /0 covers the
  // whole address space.
  const struct {
    const char* cidr;
    const char* first;
    const char* last;
    uint32_t mask;
  } ranges[] = {{"192.168.1.77/24", "192.168.1.0", "192.168.1.255", 0xFFFFFF00u},
                {"192.168.1.77 / 30", "192.168.1.76", "192.168.1.79", 0xFFFFFFFCu},
                {"192.168.1.77", "192.168.1.77", "192.168.1.77", 0xFFFFFFFFu},
                {"192.168.1.77/x", "192.168.1.77", "192.168.1.77", 0xFFFFFFFFu},
                {"192.168.1.77/0", "0.0.0.0", "255.255.255.255", 0u},
                {"192.168.1.77/40", "192.168.1.77", "192.168.1.77", 0xFFFFFFFFu}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(r.cidr);
    const TIPv4Range got = TIPUtils::ParseIPv4Range(WebU(r.cidr));
    EXPECT_EQ(WebU(r.first), TIPUtils::DecimalToIPv4(got.First));
    EXPECT_EQ(WebU(r.last), TIPUtils::DecimalToIPv4(got.Last));
    EXPECT_EQ(r.mask, got.Mask);
  }
}

TEST(WebUtilsTest, IPv6) {
  using P = std::array<uint16_t, 8>;
  // The double colon fills up to eight parts with zeros, and parts after the eighth are dropped. A
  // part that is not hexadecimal becomes 0.
  const struct {
    const char* s;
    P parts;
  } cases[] = {{"::1", {0, 0, 0, 0, 0, 0, 0, 1}},
               {"fe80::1:2", {0xfe80, 0, 0, 0, 0, 0, 1, 2}},
               {"2001:db8::", {0x2001, 0xdb8, 0, 0, 0, 0, 0, 0}},
               {"1:2:3:4:5:6:7:8:9", {1, 2, 3, 4, 5, 6, 7, 8}},
               {"1:2:3:zz:5:6:7:8", {1, 2, 3, 0, 5, 6, 7, 8}},
               {"1:2:3:fffffz:5:6:7:8", {1, 2, 3, 0, 5, 6, 7, 8}}};  // unreadable, however long
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(c.parts, TIPUtils::ParseIPv6(WebU(c.s)).Parts);
  }
  // A readable part above 16 bits is an error, unlike an unreadable one, and so is an address with
  // too few parts and no double colon.
  for (const char* bad : {"1:2:3", "10000::1", "", "1.2.3.4", "1:fffffffffffff::"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(TIPUtils::ParseIPv6(WebU(bad)), ERangeError);
  }

  // 52 bits are three whole parts and the top 4 bits of the fourth, so 0x12ff is cut to 0x1000 and
  // the rest is cleared.
  const TIPv6Range r = TIPUtils::ParseIPv6Range(QStringLiteral("2001:db8:abcd:12ff::1 / 52"));
  EXPECT_EQ(52, r.Bits);
  EXPECT_EQ((P{0x2001, 0xdb8, 0xabcd, 0x1000, 0, 0, 0, 0}), r.IP.Parts);
  EXPECT_EQ(128, TIPUtils::ParseIPv6Range(QStringLiteral("::1")).Bits);
  EXPECT_EQ(128, TIPUtils::ParseIPv6Range(QStringLiteral("::1/x")).Bits);
  // A bad prefix falls back to 128, but a bad address before the slash still raises the error.
  EXPECT_THROW(TIPUtils::ParseIPv6Range(QStringLiteral("1:2/64")), ERangeError);

  const TIPv6 ip = TIPUtils::ParseIPv6(QStringLiteral("2001:db8:abcd:1234::77"));
  EXPECT_TRUE(TIPUtils::IPv6EqualsSubnet(ip, r.IP, 52));
  // With 56 bits the fourth part of the address is masked to 0x1200, which differs from the
  // subnet's 0x1000. With 52 bits both are 0x1000.
  EXPECT_FALSE(TIPUtils::IPv6EqualsSubnet(ip, r.IP, 56));
  EXPECT_TRUE(TIPUtils::IPv6EqualsSubnet(ip, TIPv6{}, 0));
  // The subnet itself is not cleared.
  EXPECT_FALSE(TIPUtils::IPv6EqualsSubnet(ip, ip, 64));
}

TEST(WebUtilsTest, CheckIP) {
  const TStringArray none;
  // A match in the deny list wins over the other lists. With all lists empty an address is
  // allowed, but once there is an allow or forward list, an address that matches neither is
  // denied. Letter case is ignored, and ? stands for exactly one character, so "10.1.2." does not
  // match "10.1.2.?".
  const struct {
    const char* ip;
    TStringArray allow, forward, deny;
    TCheckIPResult result;
  } cases[] = {
      {"10.1.2.3", {}, {}, {}, cipAllow},
      {"10.1.2.3", {}, {"192.168.*"}, {}, cipDeny},
      {"192.168.0.9", {}, {"192.168.*"}, {}, cipForwarded},
      {"192.168.0.9", {"*"}, {"192.168.*"}, {"192.168.0.?"}, cipDeny},
      {"10.1.2.3", {"10.*"}, {}, {}, cipAllow},
      {"11.1.2.3", {"10.*"}, {}, {}, cipDeny},
      {"FE80::1", {"fe80::*"}, {}, {}, cipAllow},
      {"10.1.2.3", {"10.1.2.?"}, {}, {}, cipAllow},
      {"10.1.2.", {"10.1.2.?"}, {}, {}, cipDeny},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    EXPECT_EQ(c.result, TIPUtils::CheckIP(WebU(c.ip), c.allow, c.forward, c.deny));
  }
}

}  // namespace
