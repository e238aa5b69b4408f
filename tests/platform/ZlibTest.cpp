/*
 * Checks the CRC, packing and unpacking in three formats, and the gzip stream classes, with intact
 * and damaged data. A gzip member is written as header, item and trailer; the reader finds a
 * member, extracts it and then looks for the next.
 */
#include "platform/Zlib.h"

#include <gtest/gtest.h>

#include "platform/Streams.h"
#include "support/TestSupport.h"

namespace {

// Blocks of 512 bytes alternate, starting with the letters a to g repeated. The noise comes from a
// fixed start value, so a given size always yields the same bytes.
QByteArray Sample(int size) {
  QByteArray b;
  b.reserve(size);
  uint32_t x = 12345;
  for (int i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    // Half repetitive, half noise, so that deflate has work of both kinds.
    b.append(static_cast<char>((i / 512) % 2 ? (x >> 16) & 0xFF : 'a' + i % 7));
  }
  return b;
}

TEST(ZlibTest, Crc32CheckValue) {
  EXPECT_EQ(ZCrc32(QByteArray("123456789")), 0xCBF43926u);
  EXPECT_EQ(ZCrc32(QByteArray()), 0u);
  // Continuing over pieces gives the value of the whole.
  const uint32_t part = ZCrc32(0, "12345", 5);
  EXPECT_EQ(ZCrc32(part, "6789", 4), 0xCBF43926u);
}

TEST(ZlibTest, DeflateInflateRoundTripsInEveryFormat) {
  for (TZFormat format : {TZFormat::zfRaw, TZFormat::zfZlib, TZFormat::zfGzip}) {
    // Size 0 matters: empty data packs to a stream that is not empty, whereas unpacking no bytes
    // at all is an error, as the next test shows.
    for (int size : {0, 1, 1000, 300000}) {
      SCOPED_TRACE(testing::Message() << "format " << int(format) << " size " << size);
      const QByteArray data = Sample(size);
      const QByteArray packed = ZDeflate(data, format);
      EXPECT_EQ(ZInflate(packed, format), data);
    }
  }
  EXPECT_TRUE(ZDeflate("x", TZFormat::zfGzip).startsWith("\x1f\x8b"));
}

TEST(ZlibTest, CorruptOrTruncatedDataRaises) {
  const QByteArray packed = ZDeflate(Sample(5000), TZFormat::zfZlib);
  EXPECT_THROW(ZInflate(packed.left(packed.size() / 2), TZFormat::zfZlib), EZlibError);
  EXPECT_THROW(ZInflate(QByteArray(), TZFormat::zfZlib), EZlibError);
  EXPECT_THROW(ZInflate("plain text, not compressed", TZFormat::zfZlib), EZlibError);
  QByteArray flipped = packed;
  // A zlib stream ends with a four-byte checksum of the data, so this damages the checksum alone
  // and only comparing it can reveal the error.
  flipped[flipped.size() - 2] = static_cast<char>(flipped[flipped.size() - 2] ^ 0x55);
  EXPECT_THROW(ZInflate(flipped, TZFormat::zfZlib), EZlibError);
}

TEST(ZlibTest, GzipWriterAndReaderMembers) {
  const QByteArray a = Sample(200000), b("second member");
  TMemoryStream packed;
  for (const QByteArray& item : {a, b}) {
    TStringStream source(item);
    // Each round appends to the same stream, which leaves two complete members one after the
    // other.
    TGzipWriter writer(packed);
    writer.WriteHeader();
    writer.WriteItem(source);
    writer.WriteTrailer();
  }
  // Both members are standard gzip: zlib's own gzip reader takes the first.
  EXPECT_EQ(ZInflate(packed.Bytes(), TZFormat::zfGzip), a);

  // Writing left the position at the end, so the reader needs it set back to the start.
  packed.SetPosition(0);
  TGzipReader reader(packed);
  TMemoryStream out;
  ASSERT_TRUE(reader.FindFirstItem());
  reader.ExtractItemData(out);
  ASSERT_TRUE(reader.FindNextItem());
  reader.ExtractItemData(out);
  EXPECT_FALSE(reader.FindNextItem());
  EXPECT_EQ(out.Bytes(), a + b);
}

TEST(ZlibTest, GzipReaderRejectsDamage) {
  TStringStream source(Sample(100000));
  TMemoryStream packed;
  TGzipWriter writer(packed);
  writer.WriteHeader();
  writer.WriteItem(source);
  writer.WriteTrailer();
  const QByteArray whole = packed.Bytes();

  QByteArray badCrc = whole;
  // The trailer is four bytes of CRC and four of length, so the sixth byte from the end belongs to
  // the CRC.
  badCrc[badCrc.size() - 6] = static_cast<char>(badCrc[badCrc.size() - 6] ^ 1);
  for (const QByteArray& damaged : {whole.left(whole.size() - 3), whole.left(40), badCrc}) {
    TStringStream in(damaged);
    TGzipReader reader(in);
    TMemoryStream out;
    // The header is whole in all three cases, so the member is found and the damage shows only on
    // extraction.
    ASSERT_TRUE(reader.FindFirstItem());
    EXPECT_THROW(reader.ExtractItemData(out), EZlibError);
  }
  TStringStream notGzip(QByteArray("hello"));
  // Data that does not begin as gzip, or is empty, counts as having no member and raises nothing.
  EXPECT_FALSE(TGzipReader(notGzip).FindFirstItem());
  TStringStream empty{QByteArray()};
  EXPECT_FALSE(TGzipReader(empty).FindFirstItem());
}

}  // namespace
