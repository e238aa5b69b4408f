/*
 * Pins down the byte format that TVakriMuutos writes and reads, by comparing buffers with
 * hand-written hex. A field item is a field number, a length and the value, while headers such as
 * the index hold for the fields after them. The tests go from writing, through the length limits,
 * to reading a buffer back and to damaged input.
 */
#include "vakri/server/VakriMuutokset.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using testsupport::FromHex;

// Index 7 is written once for fields 20 and 21, then again after 8, since only the last written
// value counts. Fields 20, 21, 22 and 22 make the count 4; the index headers are not counted. "Ä"
// fits in one byte, c4, false is an empty value and true is the character "1".
TEST(VakriMuutosTest, HeadersAreAddedOnlyWhenTheValueChanges) {
  TVakriMuutos m;
  m.SetMuutosJakso(0);  // the initial value: nothing
  m.SetMuutosIdx(7);
  m.AddMuutosInt(20, 15);
  m.SetMuutosIdx(7);
  m.AddMuutosText(21, QStringLiteral("Ä"));
  m.SetMuutosIdx(8);
  m.AddMuutosBoolean(22, false);
  m.SetMuutosIdx(7);
  m.AddMuutosBoolean(22, true);
  EXPECT_EQ(m.MuutosCount(), 4);
  EXPECT_EQ(m.MuutosBuf(), FromHex("01 07000000  14 02 3135  15 01 c4"
                                   "01 08000000  16 00"
                                   "01 07000000  16 01 31"));
}

TEST(VakriMuutosTest, EncodingsOfTheFieldItems) {
  struct Case {
    const char* name;
    std::function<void(TVakriMuutos&)> add;
    QByteArray expected;
  };
  // A link takes the smallest of 0, 1, 2 or 4 bytes, low byte first: 300 is 0x012c and becomes 2c
  // 01, while 70000 no longer fits in two bytes and takes four. Integers are stored as decimal
  // text, so -3 is 2d 33. The euro sign and the Cyrillic letter don't fit in one byte each, so
  // that text goes out as UTF-8, 3 + 2 bytes.
  const std::vector<Case> cases = {
      {"idx", [](TVakriMuutos& m) { m.AddMuutosIdx(30, 0x01020304); }, FromHex("1e 04 04030201")},
      {"link 0", [](TVakriMuutos& m) { m.AddMuutosLink(31, 0); }, FromHex("1f 00")},
      {"link 200", [](TVakriMuutos& m) { m.AddMuutosLink(31, 200); }, FromHex("1f 01 c8")},
      {"link 300", [](TVakriMuutos& m) { m.AddMuutosLink(31, 300); }, FromHex("1f 02 2c01")},
      {"link 70000", [](TVakriMuutos& m) { m.AddMuutosLink(31, 70000); }, FromHex("1f 04 70110100")},
      {"int -3", [](TVakriMuutos& m) { m.AddMuutosInt(32, -3); }, FromHex("20 02 2d33")},
      {"text utf8", [](TVakriMuutos& m) { m.AddMuutosText(33, QStringLiteral("€ж")); }, FromHex("21 05 e282ac d0b6")},
      {"bytes", [](TVakriMuutos& m) { m.AddMuutos(34, "ab"); }, FromHex("22 02 6162")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVakriMuutos m;
    c.add(m);
    EXPECT_EQ(m.MuutosBuf(), c.expected);
  }
}

TEST(VakriMuutosTest, LengthTakesFiveBytesFrom255On) {
  TVakriMuutos m;
  // 254 is the largest length that fits in the single byte, because ff announces a 32-bit length.
  // The second item therefore starts at 2 + 254 = 256 and has a six-byte head.
  m.AddMuutos(40, QByteArray(254, 'x'));
  m.AddMuutos(41, QByteArray(255, 'y'));
  const QByteArray buf = m.MuutosBuf();
  EXPECT_EQ(buf.left(2), FromHex("28 fe"));
  EXPECT_EQ(buf.mid(256, 6), FromHex("29 ff ff000000"));
  EXPECT_EQ(buf.size(), 2 + 254 + 6 + 255);
}

TEST(VakriMuutosTest, HeadersOnlySendNothing) {
  TVakriMuutos m;
  // Headers wait for a field to follow them, so setting them alone leaves the buffer empty.
  m.SetMuutosOptiot("opt");
  m.SetMuutosIdx(3);
  EXPECT_EQ(m.MuutosCount(), 0);
  EXPECT_TRUE(m.MuutosBuf().isEmpty());
}

TEST(VakriMuutosTest, ReadingBackGivesTheItemsInOrder) {
  TVakriMuutos m;
  m.SetMuutosJakso(2);
  m.SetMuutosIdx(5);
  m.SetVirtualLinkIdx(9);
  m.SetCheckCrc(0xdeadbeef);
  m.SetCheckTuplat("dup");
  m.SetMuutosOptiot("o");
  m.AddMuutosText(50, QStringLiteral("nimi"));
  m.AddMuutos(51, QByteArray(300, 'z'));

  TVakriMuutos back;
  back.SetMuutosBuf(m.MuutosBuf());
  EXPECT_EQ(back.MuutosCount(), 4);  // length-prefixed items: tuplat, optiot and two fields
  EXPECT_EQ(back.MuutosBuf(), m.MuutosBuf());
  const std::vector<std::pair<int, QByteArray>> expected = {
      {2, FromHex("02000000")}, {1, FromHex("05000000")}, {5, FromHex("09000000")}, {8, FromHex("efbeadde")},
      {9, "dup"},               {17, "o"},                {50, "nimi"},             {51, QByteArray(300, 'z')}};
  for (const auto& [field, value] : expected) {
    uint8_t f = 0;
    QByteArray v;
    ASSERT_TRUE(back.GetMuutos(f, v));
    EXPECT_EQ(f, field);
    EXPECT_EQ(v, value);
  }
  uint8_t f = 0;
  QByteArray v;
  EXPECT_FALSE(back.GetMuutos(f, v));
}

TEST(VakriMuutosTest, BrokenBuffers) {
  // A last item cut short is kept, and reading stops at it.
  TVakriMuutos cut;
  // The second item promises five bytes and has two. It is counted, yet GetMuutos refuses it, and
  // a repeated call gives the same answer.
  cut.SetMuutosBuf(FromHex("14 01 31  15 05 6162"));
  EXPECT_EQ(cut.MuutosCount(), 2);
  uint8_t f = 0;
  QByteArray v;
  ASSERT_TRUE(cut.GetMuutos(f, v));
  EXPECT_EQ(f, 20);
  EXPECT_EQ(v, QByteArray("1"));
  EXPECT_FALSE(cut.GetMuutos(f, v));
  EXPECT_FALSE(cut.GetMuutos(f, v));
  // A 32-bit length beyond the end, or negative, is a range error.
  TVakriMuutos beyond;
  // The length is 16 with one byte left.
  EXPECT_THROW(beyond.SetMuutosBuf(FromHex("14 ff 10000000 41")), ERangeError);
  TVakriMuutos negative;
  // Read as a signed number, this length is -1.
  EXPECT_THROW(negative.SetMuutosBuf(FromHex("14 ff ffffffff")), ERangeError);
}

}  // namespace
