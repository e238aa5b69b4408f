// JSON web tokens (RFC 7519) in the compact form of RFC 7515: reading,
// signing with HMAC or RSA and verifying. ID tokens of the OpenID sign-in
// are read through TJWTToken::Parse and Payload().
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Set.h"

SELKAR_DECLARE_EXCEPTION(EJsonWebTokenError, Exception)
SELKAR_DECLARE_EXCEPTION(EJsonWebTokenExpiredError, Exception)
SELKAR_DECLARE_EXCEPTION(EJsonWebTokenSignatureMismatchError, Exception)
SELKAR_DECLARE_EXCEPTION(EJsonWebTokenSignatureBase64Error, Exception)
SELKAR_DECLARE_EXCEPTION(EJsonWebTokenInvalidDataError, Exception)
SELKAR_DECLARE_EXCEPTION(EBase64UrlDecodeError, Exception)

enum JWTAlgorithm : uint8_t { jwtNone, jwtHS256, jwtHS512, jwtRS256 };
using TJWTAlgorithms = TSet<JWTAlgorithm>;

// The current UTC time in whole Unix seconds (the clock of the platform,
// so tests can fix it). Times exchanged with identity providers use it.
int64_t UnixTimeUtcNow();

// Signing strategy of one algorithm; all arguments are bytes.
class TJWAlgorithm {
 public:
  explicit TJWAlgorithm(JWTAlgorithm Algorithm) : FAlgorithm(Algorithm) {}
  virtual ~TJWAlgorithm() = default;
  JWTAlgorithm Algorithm() const { return FAlgorithm; }
  virtual QByteArray Sign(const QByteArray& Body, const QByteArray& Secret) = 0;
  virtual bool Verify(const QByteArray& Body, const QByteArray& Signature, const QByteArray& Secret) = 0;

 protected:
  JWTAlgorithm FAlgorithm;
};

class TJWAlgorithmNone : public TJWAlgorithm {
 public:
  using TJWAlgorithm::TJWAlgorithm;
  QByteArray Sign(const QByteArray& Body, const QByteArray& Secret) override;
  bool Verify(const QByteArray& Body, const QByteArray& Signature, const QByteArray& Secret) override;
};

// HS256 and HS512.
class TJWAlgorithmHSXXX : public TJWAlgorithm {
 public:
  using TJWAlgorithm::TJWAlgorithm;
  QByteArray Sign(const QByteArray& Body, const QByteArray& Secret) override;
  bool Verify(const QByteArray& Body, const QByteArray& Signature, const QByteArray& Secret) override;
};

// RS256 through TRSA: the secret is a PEM key, the private one to sign, the
// public one or a certificate to verify; TRSA's errors pass unchanged.
class TJWAlgorithmRSXXX : public TJWAlgorithm {
 public:
  using TJWAlgorithm::TJWAlgorithm;
  QByteArray Sign(const QByteArray& Body, const QByteArray& Secret) override;
  bool Verify(const QByteArray& Body, const QByteArray& Signature, const QByteArray& Secret) override;
};

class TJWTUtils {
 public:
  // "none", "HS256", "HS512", "RS256" exactly; anything else is jwtHS256.
  static JWTAlgorithm StringToAlgorithm(const QString& AlgorithmString);
  static QString AlgorithmToString(JWTAlgorithm Algorithm);
  static std::unique_ptr<TJWAlgorithm> ResolveJWAStrategy(JWTAlgorithm Algorithm);
  static std::unique_ptr<TJWAlgorithm> ResolveJWAStrategy(const QString& AlgorithmString);
};

// base64url without padding (RFC 4648, section 5).
class TBase64Url {
 public:
  static QString Encode(const QByteArray& Raw);
  // A length of 4n + 1 (or characters outside the alphabet) raise
  // EBase64UrlDecodeError "Invalid base64url string".
  static QByteArray Decode(const QString& Encoded);
  static QString EncodeFromString(const QString& S);
  static QString DecodeToString(const QString& Encoded);
};

class TByteUtils {
 public:
  static QByteArray BytesToRawByteString(const std::vector<uint8_t>& Bytes);
  static std::vector<uint8_t> RawByteStringToBytes(const QByteArray& S);
};

struct TJWTSignOptions {
  JWTAlgorithm Algorithm = jwtHS256;
  int64_t ExpirationTime = 0;  // Unix seconds; 0 = no "exp"
  int64_t IssuedAt = 0;        // Unix seconds; 0 = now
  QString Issuer;
  QString JWTId;
  QString Subject;
  QString KeyId;
};

struct TJWTVerifyOptions {
  TJWTAlgorithms Algorithms{jwtHS256, jwtHS512};
  QString Issuer;   // empty = not checked
  QString Subject;  // empty = not checked
};

class TJWTToken {
 public:
  ~TJWTToken();
  TJWTToken(const TJWTToken&) = delete;
  TJWTToken& operator=(const TJWTToken&) = delete;

  // Reads header and payload; the signature is not checked.
  static std::unique_ptr<TJWTToken> Parse(const QString& Token);
  // Algorithm, signature, issuer, subject and expiry in that order; true
  // or an exception.
  bool Verify(const QString& Secret, const TJWTVerifyOptions& Options) const;
  // Adds the claims of Options to Payload (the caller's object) and returns
  // the signed compact token.
  static QString Sign(nlohmann::ordered_json& Payload, const QString& Secret, const TJWTSignOptions& Options);

  JWTAlgorithm Algorithm() const { return FJWAStrategy->Algorithm(); }
  int64_t ExpirationTime() const { return FExpirationTime; }
  const QString& Issuer() const { return FIssuer; }
  const QString& Subject() const { return FSubject; }
  const QString& KeyId() const { return FKeyId; }
  const nlohmann::ordered_json& Payload() const { return FPayload; }
  const QString& Token() const { return FToken; }

 private:
  TJWTToken() = default;

  QString FToken;
  std::unique_ptr<TJWAlgorithm> FJWAStrategy;
  int64_t FExpirationTime = 0;
  QString FIssuer;
  QString FSubject;
  QString FKeyId;
  nlohmann::ordered_json FPayload;
};
