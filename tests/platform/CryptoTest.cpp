#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(Crypto, DigestSizesAndSha1Vector) {
  EXPECT_EQ(CryptoDigest(TDigestKind::Sha1, "abc").toHex(),
            QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));
  for (auto kind : {TDigestKind::Md5, TDigestKind::Sha1, TDigestKind::Sha256, TDigestKind::Sha512})
    EXPECT_EQ(CryptoDigest(kind, QByteArray()).size(), CryptoDigestSize(kind));
  EXPECT_EQ(CryptoBlockSize(TDigestKind::Sha512), 128);
  EXPECT_EQ(CryptoBlockSize(TDigestKind::Sha256), 64);
}

TEST(Crypto, RandomBytesHaveTheAskedLength) {
  EXPECT_TRUE(CryptoRandomBytes(0).isEmpty());
  const QByteArray a = CryptoRandomBytes(32);
  EXPECT_EQ(a.size(), 32);
  EXPECT_NE(a, CryptoRandomBytes(32));
}

TEST(Crypto, Base64RoundTripAndStrictDecoding) {
  struct Case {
    const char* Text;
    bool Ok;
    QByteArray Bytes;
  };
  const Case cases[] = {
      {"", true, QByteArray()},
      {"Zg==", true, "f"},
      {"Zm8=", true, "fo"},
      {"Zm9v", true, "foo"},
      {"Zm9v\r\nYmFy", true, "foobar"},
      {"+/8=", true, QByteArray::fromHex("fbff")},
      {"Zg", false, QByteArray()},
      {"Zg=", false, QByteArray()},
      {"Z===", false, QByteArray()},
      {"Zm9v!mFy", false, QByteArray()},
      {"Zg==Zg==", false, QByteArray()},
      {"-_8=", false, QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    QByteArray out("junk");
    EXPECT_EQ(CryptoBase64Decode(c.Text, out), c.Ok);
    EXPECT_EQ(out, c.Bytes);
    if (c.Ok && !QByteArray(c.Text).contains('\n')) {
      EXPECT_EQ(CryptoBase64Encode(c.Bytes), QByteArray(c.Text));
    }
  }
}

}  // namespace
