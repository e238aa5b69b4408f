#include "session/RSAUtils.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"

namespace {

using namespace testsupport;

// Keys made once for the suite with the test helpers' own OpenSSL calls.
class RSAUtilsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PrivatePkcs1 = new QByteArray(NewRsaPrivateKeyPem(2048, true));
    PublicPkcs1 = new QByteArray(PublicKeyPem(*PrivatePkcs1, true));
    PublicSpki = new QByteArray(PublicKeyPem(*PrivatePkcs1, false));
    Certificate = new QByteArray(SelfSignedCertificatePem(*PrivatePkcs1));
  }
  static void TearDownTestSuite() {
    delete PrivatePkcs1;
    delete PublicPkcs1;
    delete PublicSpki;
    delete Certificate;
  }
  static QString MessageOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const Exception& e) {
      return e.Message();
    }
    return QStringLiteral("<no exception>");
  }

  static inline QByteArray* PrivatePkcs1 = nullptr;
  static inline QByteArray* PublicPkcs1 = nullptr;
  static inline QByteArray* PublicSpki = nullptr;
  static inline QByteArray* Certificate = nullptr;
  const QByteArray Input = QByteArray("eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0");
};

TEST_F(RSAUtilsTest, SignatureVerifiesWithEveryKeyFormOnlyForItsAlgorithm) {
  const TRSAAlgorithm algs[] = {TRSAAlgorithm::RS256, TRSAAlgorithm::RS384, TRSAAlgorithm::RS512};
  for (TRSAAlgorithm alg : algs) {
    SCOPED_TRACE(static_cast<int>(alg));
    const QByteArray signature = TRSA::Sign(Input, *PrivatePkcs1, alg);
    EXPECT_EQ(256, signature.size());
    for (const QByteArray* key : {PublicPkcs1, PublicSpki, Certificate}) {
      EXPECT_TRUE(TRSA::Verify(Input, signature, *key, alg));
      for (TRSAAlgorithm other : algs)
        if (other != alg) {
          EXPECT_FALSE(TRSA::Verify(Input, signature, *key, other));
        }
    }
  }
  // A PKCS#8 private key signs the same way.
  const QByteArray pkcs8 = NewRsaPrivateKeyPem(1024, false);
  const QByteArray sig = TRSA::Sign(Input, pkcs8, TRSAAlgorithm::RS256);
  EXPECT_EQ(128, sig.size());
  EXPECT_TRUE(TRSA::Verify(Input, sig, PublicKeyPem(pkcs8, false), TRSAAlgorithm::RS256));
}

TEST_F(RSAUtilsTest, OneChangedByteFailsTheCheck) {
  const QByteArray signature = TRSA::Sign(Input, *PrivatePkcs1, TRSAAlgorithm::RS256);
  QByteArray input = Input;
  input[5] = static_cast<char>(input[5] ^ 1);
  EXPECT_FALSE(TRSA::Verify(input, signature, *PublicPkcs1, TRSAAlgorithm::RS256));
  QByteArray sig = signature;
  sig[100] = static_cast<char>(sig[100] ^ 0x40);
  EXPECT_FALSE(TRSA::Verify(Input, sig, *PublicSpki, TRSAAlgorithm::RS256));
  EXPECT_FALSE(TRSA::Verify(Input, signature.left(255), *Certificate, TRSAAlgorithm::RS256));
  // Signed with another key.
  const QByteArray otherKey = NewRsaPrivateKeyPem(1024, true);
  EXPECT_FALSE(TRSA::Verify(Input, TRSA::Sign(Input, otherKey, TRSAAlgorithm::RS256), *PublicPkcs1,
                            TRSAAlgorithm::RS256));
}

TEST_F(RSAUtilsTest, FailuresCarryTheirMessages) {
  const QByteArray sig = TRSA::Sign(Input, *PrivatePkcs1, TRSAAlgorithm::RS256);
  const QByteArray ecKey = NewEcPrivateKeyPem();
  const QByteArray ecCertificate = SelfSignedCertificatePem(ecKey);
  EXPECT_EQ(QStringLiteral("[CERT] Unsupported algorithm type in X509 public key (RSA expected)"),
            MessageOf([&] { TRSA::Verify(Input, sig, ecCertificate, TRSAAlgorithm::RS256); }));
  QByteArray broken = *Certificate;
  broken.replace(40, 30, QByteArray(30, 'A'));
  EXPECT_EQ(QStringLiteral("[CERT] Failure by X509 certificate loading"),
            MessageOf([&] { TRSA::Verify(Input, sig, broken, TRSAAlgorithm::RS256); }));
  EXPECT_TRUE(MessageOf([&] { TRSA::Verify(Input, sig, "-----BEGIN PUBLIC KEY-----\nxx", TRSAAlgorithm::RS256); })
                  .startsWith(QStringLiteral("[RSA] Unable to load public key: ")));
  EXPECT_TRUE(MessageOf([&] { TRSA::Sign(Input, "not a key", TRSAAlgorithm::RS256); })
                  .startsWith(QStringLiteral("[RSA] Unable to load private key: ")));
  // A public key is no signing key; an EC key no RS key.
  EXPECT_TRUE(MessageOf([&] { TRSA::Sign(Input, *PublicPkcs1, TRSAAlgorithm::RS256); }).startsWith("[RSA] "));
  EXPECT_TRUE(MessageOf([&] { TRSA::Sign(Input, ecKey, TRSAAlgorithm::RS256); }).startsWith("[RSA] "));

  EXPECT_THROW(TRSA::Sign(QByteArray(), *PrivatePkcs1, TRSAAlgorithm::RS256), ERangeError);
  EXPECT_THROW(TRSA::Sign(Input, QByteArray(), TRSAAlgorithm::RS256), ERangeError);
  EXPECT_THROW(TRSA::Verify(Input, QByteArray(), *PublicPkcs1, TRSAAlgorithm::RS256), ERangeError);
  EXPECT_THROW(TRSA::Verify(Input, sig, QByteArray(), TRSAAlgorithm::RS256), ERangeError);
  EXPECT_THROW(TRSA::CreatePem(QByteArray(), "010001"), ERangeError);
  EXPECT_THROW(TRSA::CreatePem("C0FFEE", QByteArray()), ERangeError);
}

TEST_F(RSAUtilsTest, KeyChecksAnswerWithoutRaising) {
  EXPECT_TRUE(TRSA::VerifyPublicKey(*PublicPkcs1));
  EXPECT_TRUE(TRSA::VerifyPublicKey(*PublicSpki));
  EXPECT_TRUE(TRSA::VerifyPublicKey(*Certificate));
  EXPECT_TRUE(TRSA::VerifyPrivateKey(*PrivatePkcs1));
  QByteArray broken = *Certificate;
  broken.replace(40, 30, QByteArray(30, 'A'));
  const QByteArray ecKey = NewEcPrivateKeyPem();
  struct Case {
    const char* Name;
    QByteArray Text;
  };
  const Case notPublic[] = {{"broken certificate", broken},
                            {"EC certificate", SelfSignedCertificatePem(ecKey)},
                            {"EC public key", PublicKeyPem(ecKey, false)},
                            {"garbage", "hello"}};
  for (const Case& c : notPublic) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(TRSA::VerifyPublicKey(c.Text));
  }
  EXPECT_FALSE(TRSA::VerifyPrivateKey(*PublicPkcs1));
  EXPECT_FALSE(TRSA::VerifyPrivateKey(ecKey));
  EXPECT_FALSE(TRSA::VerifyPrivateKey("-----BEGIN RSA PRIVATE KEY-----\nAAAA\n-----END RSA PRIVATE KEY-----\n"));
}

TEST_F(RSAUtilsTest, PemFromModulusAndExponentVerifiesSignatures) {
  QByteArray modulus, exponent;
  RsaModulusAndExponentHex(*PrivatePkcs1, modulus, exponent);
  const QString pem = TRSA::CreatePem(modulus, exponent);
  EXPECT_TRUE(pem.startsWith(QStringLiteral("-----BEGIN RSA PUBLIC KEY-----")));
  EXPECT_EQ(QString::fromLatin1(*PublicPkcs1), pem);
  EXPECT_TRUE(TRSA::VerifyPublicKey(pem.toLatin1()));
  const QByteArray sig = TRSA::Sign(Input, *PrivatePkcs1, TRSAAlgorithm::RS512);
  EXPECT_TRUE(TRSA::Verify(Input, sig, pem.toLatin1(), TRSAAlgorithm::RS512));
  EXPECT_TRUE(TRSA::Verify(Input, sig, TRSA::CreatePem(modulus.toLower(), exponent).toLatin1(), TRSAAlgorithm::RS512));
  EXPECT_THROW(TRSA::CreatePem("XYZ", exponent), Exception);
}

}  // namespace
