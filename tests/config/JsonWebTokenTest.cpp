#include "config/JsonWebToken.h"

#include <gtest/gtest.h>

#include "Utils/Digests.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"

namespace {

// The widely published HS256 example token (secret "your-256-bit-secret").
const QString kExampleToken = QStringLiteral(
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
    "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvaG4gRG9lIiwiaWF0IjoxNTE2MjM5MDIyfQ."
    "SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c");
const QString kExampleSecret = QStringLiteral("your-256-bit-secret");

// Fixes the clock at a Unix second (UTC offset 0) for the test's lifetime.
class JsonWebTokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUtcOffsetFunction([](TDateTime) { return 0; });
    SetNow(1700000000);
  }
  void TearDown() override {
    ResetNowFunction();
    ResetUtcOffsetFunction();
  }
  void SetNow(int64_t unixSeconds) {
    const TDateTime t = UnixDateDelta + unixSeconds / 86400.0;
    SetNowFunction([t] { return t; });
  }

  static QString Token(const QString& header, const QString& payload, const QByteArray& signature) {
    return TBase64Url::EncodeFromString(header) + "." + TBase64Url::EncodeFromString(payload) + "." +
           TBase64Url::Encode(signature);
  }
};

template <class E>
void ExpectRaises(const std::function<void()>& f, const QString& message) {
  try {
    f();
    ADD_FAILURE() << "no exception, expected " << message.toStdString();
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

TEST_F(JsonWebTokenTest, PublishedHs256ExampleParsesAndVerifies) {
  auto token = TJWTToken::Parse(kExampleToken);
  EXPECT_EQ(token->Algorithm(), jwtHS256);
  EXPECT_EQ(token->Subject(), "1234567890");
  EXPECT_EQ(token->ExpirationTime(), 0);  // no "exp": never expires
  EXPECT_EQ(token->Payload()["name"], "John Doe");
  EXPECT_TRUE(token->Verify(kExampleSecret, TJWTVerifyOptions()));
  ExpectRaises<EJsonWebTokenSignatureMismatchError>(
      [&] { token->Verify(QStringLiteral("other secret"), TJWTVerifyOptions()); }, "Signature mismatch");

  // The same token signed again by us carries the same signature.
  nlohmann::ordered_json payload = {{"sub", "1234567890"}, {"name", "John Doe"}};
  TJWTSignOptions options;
  options.IssuedAt = 1516239022;
  EXPECT_EQ(TJWTToken::Sign(payload, kExampleSecret, options), kExampleToken);
}

TEST_F(JsonWebTokenTest, SignThenVerifyRoundTripsForEveryKeyedAlgorithm) {
  TCryptoKey key = TCryptoKey::GenerateRsa(2048);
  const QString privatePem = QString::fromLatin1(key.PrivatePem());
  const QString publicPem = QString::fromLatin1(key.PublicPem());
  struct Case {
    JWTAlgorithm alg;
    QString signKey, verifyKey;
  } cases[] = {{jwtHS256, "s3cret", "s3cret"}, {jwtHS512, "s3cret", "s3cret"}, {jwtRS256, privatePem, publicPem}};
  for (const Case& c : cases) {
    SCOPED_TRACE(TJWTUtils::AlgorithmToString(c.alg).toStdString());
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    TJWTSignOptions sign;
    sign.Algorithm = c.alg;
    sign.Issuer = "https://idp.example";
    sign.Subject = "user-1";
    sign.ExpirationTime = 1700000100;
    const QString text = TJWTToken::Sign(payload, c.signKey, sign);
    EXPECT_EQ(payload["iss"], "https://idp.example");  // claims went into the caller's object
    auto token = TJWTToken::Parse(text);
    TJWTVerifyOptions verify;
    verify.Algorithms = {c.alg};
    verify.Issuer = "https://idp.example";
    verify.Subject = "user-1";
    EXPECT_TRUE(token->Verify(c.verifyKey, verify));
    // Another payload under the same signature fails.
    payload["sub"] = "user-2";
    const QString tampered = text.section('.', 0, 0) + "." +
                             TBase64Url::EncodeFromString(QString::fromStdString(payload.dump())) + "." +
                             text.section('.', 2, 2);
    verify.Subject.clear();
    ExpectRaises<EJsonWebTokenSignatureMismatchError>(
        [&] { TJWTToken::Parse(tampered)->Verify(c.verifyKey, verify); }, "Signature mismatch");
  }
}

// RS256 signs and verifies through the RSA helpers: a certificate verifies,
// a key of another kind is refused and their messages arrive unchanged.
TEST_F(JsonWebTokenTest, Rs256TakesCertificatesAndPassesRsaErrorsThrough) {
  using namespace testsupport;
  const QByteArray privatePem = NewRsaPrivateKeyPem(2048, true);
  const QByteArray ecPem = NewEcPrivateKeyPem();
  TJWTSignOptions sign;
  sign.Algorithm = jwtRS256;
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  const QString text = TJWTToken::Sign(payload, QString::fromLatin1(privatePem), sign);
  auto token = TJWTToken::Parse(text);
  TJWTVerifyOptions verify;
  verify.Algorithms = {jwtRS256};
  EXPECT_TRUE(token->Verify(QString::fromLatin1(SelfSignedCertificatePem(privatePem)), verify));
  EXPECT_TRUE(token->Verify(QString::fromLatin1(PublicKeyPem(privatePem, false)), verify));
  ExpectRaises<EJsonWebTokenSignatureMismatchError>(
      [&] { token->Verify(QString::fromLatin1(PublicKeyPem(NewRsaPrivateKeyPem(1024, true), true)), verify); },
      "Signature mismatch");

  auto messageOf = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const ERangeError&) {
      return QStringLiteral("<range error>");
    } catch (const Exception& e) {
      return e.Message();
    }
    return QStringLiteral("<no exception>");
  };
  const QString noSignature = text.left(text.lastIndexOf('.') + 1);
  struct Case {
    const char* Name;
    std::function<void()> Action;
    QString Message;
    bool Prefix;
  } cases[] = {
      {"EC public key", [&] { token->Verify(QString::fromLatin1(PublicKeyPem(ecPem, false)), verify); },
       "[RSA] Unable to load public key: not an RSA key", false},
      {"EC certificate", [&] { token->Verify(QString::fromLatin1(SelfSignedCertificatePem(ecPem)), verify); },
       "[CERT] Unsupported algorithm type in X509 public key (RSA expected)", false},
      {"unreadable public key", [&] { token->Verify(QStringLiteral("not a key"), verify); },
       "[RSA] Unable to load public key: ", true},
      {"empty signature",
       [&] { TJWTToken::Parse(noSignature)->Verify(QString::fromLatin1(PublicKeyPem(privatePem, true)), verify); },
       "<range error>", false},
      {"EC private key", [&] { TJWTToken::Sign(payload, QString::fromLatin1(ecPem), sign); },
       "[RSA] Unable to load private key: not an RSA private key", false},
      {"unreadable private key", [&] { TJWTToken::Sign(payload, QStringLiteral("not a key"), sign); },
       "[RSA] Unable to load private key: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString message = messageOf(c.Action);
    if (c.Prefix)
      EXPECT_TRUE(message.startsWith(c.Message)) << message.toStdString();
    else
      EXPECT_EQ(message, c.Message);
  }
  // The default options allow only the HMAC algorithms.
  ExpectRaises<EJsonWebTokenError>(
      [&] { token->Verify(QString::fromLatin1(PublicKeyPem(privatePem, false)), TJWTVerifyOptions()); },
      "Invalid algorithm");
}

TEST_F(JsonWebTokenTest, VerifyChecksInOrderWithExactMessages) {
  const QByteArray secret = "k";
  auto signedToken = [&](const QString& payload) {
    const QString input = TBase64Url::EncodeFromString(R"({"alg":"HS256"})") + "." +
                          TBase64Url::EncodeFromString(payload);
    return input + "." + TBase64Url::Encode(HmacSha256(secret, input.toUtf8()));
  };
  TJWTVerifyOptions issuer;
  issuer.Issuer = "Issuer";
  ExpectRaises<EJsonWebTokenError>([&] { TJWTToken::Parse(signedToken(R"({"iss":"issuer"})"))->Verify("k", issuer); },
                                   "JWT issuer invalid. Expected: Issuer");
  TJWTVerifyOptions subject;
  subject.Subject = "Sub";
  ExpectRaises<EJsonWebTokenError>([&] { TJWTToken::Parse(signedToken(R"({"sub":"sub"})"))->Verify("k", subject); },
                                   "JWT subject invalid. Expected: Sub");
  // exp equal to the current second passes, one second earlier has expired.
  EXPECT_TRUE(TJWTToken::Parse(signedToken(R"({"exp":1700000000})"))->Verify("k", TJWTVerifyOptions()));
  ExpectRaises<EJsonWebTokenExpiredError>(
      [&] { TJWTToken::Parse(signedToken(R"({"exp":1699999999})"))->Verify("k", TJWTVerifyOptions()); },
      "JWT expired");
  // A signature of length 4n + 1 cannot be decoded.
  const QString bad = signedToken("{}").section('.', 0, 1) + ".abcde";
  ExpectRaises<EJsonWebTokenSignatureBase64Error>([&] { TJWTToken::Parse(bad)->Verify("k", TJWTVerifyOptions()); },
                                                  "Signature decode failed");
}

TEST_F(JsonWebTokenTest, NoneAndUnknownAlgorithms) {
  const QString none = Token(R"({"alg":"none"})", "{}", QByteArray());
  auto t = TJWTToken::Parse(none);
  EXPECT_EQ(t->Algorithm(), jwtNone);
  ExpectRaises<EJsonWebTokenError>([&] { t->Verify("", TJWTVerifyOptions()); }, "Invalid algorithm");
  TJWTVerifyOptions allowNone;
  allowNone.Algorithms = {jwtNone};
  EXPECT_TRUE(t->Verify("", allowNone));
  ExpectRaises<EJsonWebTokenSignatureMismatchError>(
      [&] { TJWTToken::Parse(Token(R"({"alg":"none"})", "{}", "x"))->Verify("", allowNone); }, "Signature mismatch");
  for (const char* header : {R"({"alg":"ES256"})", R"({"typ":"JWT"})", R"({"alg":"hs256"})"}) {
    SCOPED_TRACE(header);
    EXPECT_EQ(TJWTToken::Parse(Token(header, "{}", QByteArray()))->Algorithm(), jwtHS256);
  }
}

TEST_F(JsonWebTokenTest, ParseFailures) {
  ExpectRaises<EJsonWebTokenError>([] { TJWTToken::Parse(""); }, "JWT token must be provided");
  ExpectRaises<EJsonWebTokenInvalidDataError>([] { TJWTToken::Parse(Token("[1]", "{}", "")); },
                                              "Unable to parse header");
  ExpectRaises<EJsonWebTokenInvalidDataError>([] { TJWTToken::Parse(Token("not json", "{}", "")); },
                                              "Unable to parse header");
  ExpectRaises<EJsonWebTokenInvalidDataError>([] { TJWTToken::Parse(Token("{}", "\"text\"", "")); },
                                              "Unable to parse payload");
  ExpectRaises<EJsonWebTokenInvalidDataError>([] { TJWTToken::Parse(TBase64Url::EncodeFromString("{}")); },
                                              "Unable to parse payload");
}

TEST_F(JsonWebTokenTest, SignWithDefaultsAndKeyId) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  const QString text = TJWTToken::Sign(payload, "k", TJWTSignOptions());
  EXPECT_EQ(TBase64Url::DecodeToString(text.section('.', 0, 0)), R"({"alg":"HS256","typ":"JWT"})");
  EXPECT_EQ(TBase64Url::DecodeToString(text.section('.', 1, 1)), R"({"iat":1700000000})");

  nlohmann::ordered_json p2 = {{"a", 1}};
  TJWTSignOptions withKid;
  withKid.KeyId = "key-7";
  withKid.JWTId = "j1";
  auto t = TJWTToken::Parse(TJWTToken::Sign(p2, "k", withKid));
  EXPECT_EQ(t->KeyId(), "key-7");
  EXPECT_EQ(std::prev(t->Payload().end()).key(), "cnf");
  EXPECT_EQ(t->Payload()["jti"], "j1");
}

TEST(Base64UrlTest, PaddingByLengthAndAlphabet) {
  struct Case {
    QString encoded;
    QByteArray raw;
  } cases[] = {{"", ""}, {"Zg", "f"}, {"Zm8", "fo"}, {"Zm9v", "foo"}, {"-_8", "\xfb\xff"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoded.toStdString());
    EXPECT_EQ(TBase64Url::Decode(c.encoded), c.raw);
    EXPECT_EQ(TBase64Url::Encode(c.raw), c.encoded);
  }
  for (const char* bad : {"a", "abcde", "abcdefghi"}) {
    SCOPED_TRACE(bad);
    ExpectRaises<EBase64UrlDecodeError>([&] { TBase64Url::Decode(bad); }, "Invalid base64url string");
  }
  EXPECT_EQ(TBase64Url::DecodeToString(TBase64Url::EncodeFromString("äö")), "äö");
  EXPECT_EQ(TByteUtils::RawByteStringToBytes(TByteUtils::BytesToRawByteString({0, 255, 7})),
            (std::vector<uint8_t>{0, 255, 7}));
}

TEST(JWTUtilsTest, AlgorithmTextsAndStrategies) {
  for (JWTAlgorithm a : {jwtNone, jwtHS256, jwtHS512, jwtRS256}) {
    EXPECT_EQ(TJWTUtils::StringToAlgorithm(TJWTUtils::AlgorithmToString(a)), a);
    EXPECT_EQ(TJWTUtils::ResolveJWAStrategy(a)->Algorithm(), a);
  }
  EXPECT_NE(dynamic_cast<TJWAlgorithmHSXXX*>(TJWTUtils::ResolveJWAStrategy("HS512").get()), nullptr);
  EXPECT_NE(dynamic_cast<TJWAlgorithmRSXXX*>(TJWTUtils::ResolveJWAStrategy("RS256").get()), nullptr);
  EXPECT_NE(dynamic_cast<TJWAlgorithmNone*>(TJWTUtils::ResolveJWAStrategy("none").get()), nullptr);
  TJWAlgorithmRSXXX wrong(jwtHS256);
  ExpectRaises<Exception>([&] { wrong.Sign("x", "y"); }, "Could not cast jwtRSXXX to TRSAAlgorithm");
}

}  // namespace
