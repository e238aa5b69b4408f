#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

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

TEST(Crypto, RandomBelowStaysInRange) {
  EXPECT_EQ(CryptoRandomBelow(0), 0u);
  EXPECT_EQ(CryptoRandomBelow(1), 0u);
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 200; ++i) {
    const uint32_t v = CryptoRandomBelow(3);
    ASSERT_LT(v, 3u);
    seen[v] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  for (int i = 0; i < 50; ++i) EXPECT_LT(CryptoRandomBelow(0xFFFFFFFFu), 0xFFFFFFFFu);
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

namespace {

// One key pair for the whole file: generation is slow.
const TCryptoKey& TestKey() {
  static const TCryptoKey key = TCryptoKey::GenerateRsa(2048);
  return key;
}

TEST(CryptoAes, MatchesTheStandardVectorAndPadsToWholeBlocks) {
  const QByteArray key = testsupport::FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const QByteArray iv = testsupport::FromHex("000102030405060708090a0b0c0d0e0f");
  const QByteArray plain = testsupport::FromHex("6bc1bee22e409f96e93d7e117393172a");
  const QByteArray cipher = CryptoAes256CbcEncrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32);  // a whole block of padding follows a full block
  EXPECT_EQ(cipher.left(16).toHex(), QByteArray("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(CryptoAes256CbcDecrypt(key, iv, cipher), plain);
  for (int n : {0, 1, 15, 16, 17, 4096}) {
    SCOPED_TRACE(n);
    const QByteArray p(n, 'x');
    const QByteArray c = CryptoAes256CbcEncrypt(key, iv, p);
    EXPECT_EQ(c.size(), (n / 16 + 1) * 16);
    EXPECT_EQ(CryptoAes256CbcDecrypt(key, iv, c), p);
  }
}

TEST(CryptoAes, BadInputRaisesTheDecryptionErrors) {
  const QByteArray key(32, 'k');
  const QByteArray iv(16, 'i');
  const QByteArray cipher = CryptoAes256CbcEncrypt(key, iv, "hello");
  try {
    CryptoAes256CbcDecrypt(key, iv, cipher.left(15));
    FAIL() << "no exception";
  } catch (const ECryptoError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot finalize decryption process"));
  }
  EXPECT_THROW(CryptoAes256CbcDecrypt(QByteArray(31, 'k'), iv, cipher), EArgumentException);
  EXPECT_THROW(CryptoAes256CbcEncrypt(key, QByteArray(8, 'i'), cipher), EArgumentException);
}

// Opened in pieces of any size, a cipher text gives what opening it whole
// gives, and fails the same way; one decryptor opens one text after another.
TEST(CryptoAes, PiecesOpenAsTheWholeDoes) {
  const QByteArray key(32, 'k');
  const QByteArray iv(16, 'i');
  QByteArray plain(70001, Qt::Uninitialized);
  for (qsizetype i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7 + i / 251);
  const QByteArray cipher = CryptoAes256CbcEncrypt(key, iv, plain);
  const auto open = [](TAes256CbcDecryptor& d, const QByteArray& c, qsizetype piece) {
    QByteArray out(c.size() + 32, Qt::Uninitialized);
    qsizetype n = 0;
    for (qsizetype at = 0; at < c.size(); at += piece)
      n += d.Update(c.constData() + at, std::min(piece, c.size() - at), out.data() + n);
    n += d.Finish(out.data() + n);
    out.resize(n);
    return out;
  };
  TAes256CbcDecryptor d;
  for (qsizetype piece : {1, 15, 16, 17, 4096, 65536, 70016}) {
    SCOPED_TRACE(piece);
    d.Start(key, iv);
    EXPECT_EQ(open(d, cipher, piece), plain);
  }
  // A wrong key shows at the end, as with the whole text.
  const QByteArray other = CryptoAes256CbcEncrypt(key, iv, "hello");
  d.Start(QByteArray(32, 'x'), iv);
  try {
    open(d, other, 5);
    FAIL() << "no exception";
  } catch (const ECryptoError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot finalize decryption process"));
  }
  d.Start(key, iv);
  EXPECT_EQ(open(d, other, 5), QByteArray("hello"));
  EXPECT_THROW(d.Start(QByteArray(31, 'k'), iv), EArgumentException);
}

TEST(CryptoRsa, PemFormsRoundTripAndEncryptionUsesPkcs1Padding) {
  const TCryptoKey& key = TestKey();
  EXPECT_TRUE(key.IsRsa());
  EXPECT_EQ(key.Bits(), 2048);
  EXPECT_EQ(key.Size(), 256);
  const QByteArray pkcs1 = key.PublicPem(TPublicPemForm::Pkcs1);
  const QByteArray spki = key.PublicPem(TPublicPemForm::SubjectPublicKeyInfo);
  const QByteArray priv = key.PrivatePem();
  EXPECT_TRUE(pkcs1.startsWith("-----BEGIN RSA PUBLIC KEY-----"));
  EXPECT_TRUE(spki.startsWith("-----BEGIN PUBLIC KEY-----"));
  EXPECT_TRUE(priv.startsWith("-----BEGIN RSA PRIVATE KEY-----"));
  const TCryptoKey privKey = TCryptoKey::FromPrivatePem(priv);
  for (const QByteArray& pem : {pkcs1, spki}) {
    const TCryptoKey pub = TCryptoKey::FromPublicPem(pem);
    EXPECT_FALSE(pub.HasPrivate());
    EXPECT_EQ(pub.PublicPem(TPublicPemForm::Pkcs1), pkcs1);
    const QByteArray secret = CryptoRandomBytes(32);
    const QByteArray enc = pub.PublicEncrypt(secret);
    EXPECT_EQ(enc.size(), 256);
    EXPECT_NE(enc, pub.PublicEncrypt(secret));  // random padding
    EXPECT_EQ(privKey.PrivateDecrypt(enc), secret);
  }
  EXPECT_THROW(TCryptoKey::FromPrivatePem(pkcs1).PrivateDecrypt("x"), ECryptoStepError);
}

TEST(CryptoRsa, UnreadableKeysAndCertificatesNameTheirStep) {
  struct Case {
    std::function<void()> Load;
    TCryptoStep Step;
  };
  const std::vector<Case> cases = {
      {[] { TCryptoKey::FromPublicPem("-----BEGIN RSA PUBLIC KEY-----\nAAAA\n-----END RSA PUBLIC KEY-----\n"); },
       TCryptoStep::LoadKey},
      {[] { TCryptoKey::FromPublicPem("garbage"); }, TCryptoStep::LoadKey},
      {[] { TCryptoKey::FromPrivatePem("garbage"); }, TCryptoStep::LoadKey},
      {[] { TCryptoKey::FromCertificatePem("garbage"); }, TCryptoStep::LoadCertificate},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      cases[i].Load();
      ADD_FAILURE() << "no exception";
    } catch (const ECryptoStepError& e) {
      EXPECT_EQ(e.Step(), cases[i].Step);
    }
  }
}

TEST(CryptoRsa, SignaturesVerifyOnlyWithTheSameDigestKeyAndData) {
  const TCryptoKey& key = TestKey();
  const TCryptoKey pub = TCryptoKey::FromPublicPem(key.PublicPem(TPublicPemForm::SubjectPublicKeyInfo));
  const QByteArray data("header.payload");
  const QByteArray sig = key.Sign(TDigestKind::Sha256, data);
  EXPECT_EQ(sig.size(), 256);
  EXPECT_TRUE(pub.Verify(TDigestKind::Sha256, data, sig));
  EXPECT_FALSE(pub.Verify(TDigestKind::Sha384, data, sig));
  QByteArray badSig = sig;
  badSig[10] = static_cast<char>(badSig[10] ^ 1);
  EXPECT_FALSE(pub.Verify(TDigestKind::Sha256, data, badSig));
  EXPECT_FALSE(pub.Verify(TDigestKind::Sha256, "header.payloaD", sig));
  for (auto kind : {TDigestKind::Sha384, TDigestKind::Sha512})
    EXPECT_TRUE(pub.Verify(kind, data, key.Sign(kind, data)));
  EXPECT_THROW(pub.Sign(TDigestKind::Sha256, data), ECryptoStepError);
}

TEST(CryptoRsa, ComponentsAndCertificateGiveTheSamePublicKey) {
  const TCryptoKey& key = TestKey();
  const TCryptoKey rebuilt = TCryptoKey::FromRsaComponents(key.RsaModulus(), key.RsaExponent());
  EXPECT_EQ(key.RsaExponent().toHex(), QByteArray("010001"));
  EXPECT_EQ(rebuilt.PublicPem(), key.PublicPem());
  EXPECT_THROW(TCryptoKey::FromRsaComponents(QByteArray(), "\x01"), ERangeError);

  const QByteArray cert = CryptoSelfSignedCertificate(key, "localhost", 1, {"localhost"}, {"127.0.0.1"});
  EXPECT_TRUE(cert.startsWith("-----BEGIN CERTIFICATE-----"));
  const TCryptoKey certKey = TCryptoKey::FromCertificatePem(cert);
  EXPECT_EQ(certKey.PublicPem(), key.PublicPem());
  EXPECT_TRUE(certKey.Verify(TDigestKind::Sha256, "x", key.Sign(TDigestKind::Sha256, "x")));
}

}  // namespace
