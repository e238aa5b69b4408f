#include "config/JsonWebToken.h"

#include <cmath>

#include "Utils/Digests.h"
#include "Utils/Log.h"
#include "Utils/utils.h"
#include "config/JsonUtils.h"
#include "platform/Crypto.h"
#include "platform/DateTime.h"
#include "session/RSAUtils.h"

namespace {

QByteArray JwtUtf8(const QString& S) { return S.toUtf8(); }

// Constant-time comparison, so that a forger learns nothing from timing.
bool SameBytes(const QByteArray& A, const QByteArray& B) {
  if (A.size() != B.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < A.size(); ++i) diff |= static_cast<unsigned char>(A[i] ^ B[i]);
  return diff == 0;
}

void SplitToken(const QString& Token, QString& Header, QString& Payload, QString& Signature) {
  SplitAtChar3(Token, QLatin1Char('.'), Header, Payload, Signature, true);
}

}  // namespace

int64_t UnixTimeUtcNow() {
  const double ms = std::floor((GetNowUtc() - UnixDateDelta) * 86400000.0 + 0.5);
  return static_cast<int64_t>(std::floor(ms / 1000.0));
}

// ---------------------------------------------------------------------------
// Strategies.

QByteArray TJWAlgorithmNone::Sign(const QByteArray&, const QByteArray&) { return QByteArray(); }

bool TJWAlgorithmNone::Verify(const QByteArray&, const QByteArray& Signature, const QByteArray&) {
  return Signature.isEmpty();
}

QByteArray TJWAlgorithmHSXXX::Sign(const QByteArray& Body, const QByteArray& Secret) {
  return FAlgorithm == jwtHS512 ? HmacSha512(Secret, Body) : HmacSha256(Secret, Body);
}

bool TJWAlgorithmHSXXX::Verify(const QByteArray& Body, const QByteArray& Signature, const QByteArray& Secret) {
  return SameBytes(Sign(Body, Secret), Signature);
}

namespace {

TRSAAlgorithm RsaAlgorithmOf(JWTAlgorithm Algorithm) {
  if (Algorithm != jwtRS256) throw Exception(QStringLiteral("Could not cast jwtRSXXX to TRSAAlgorithm"));
  return TRSAAlgorithm::RS256;
}

}  // namespace

// The RSA helpers' own errors ("[RSA] ...", "[CERT] ...", the range error of
// an empty argument) reach the caller as they are.
QByteArray TJWAlgorithmRSXXX::Sign(const QByteArray& Body, const QByteArray& Secret) {
  return TRSA::Sign(Body, Secret, RsaAlgorithmOf(FAlgorithm));
}

bool TJWAlgorithmRSXXX::Verify(const QByteArray& Body, const QByteArray& Signature, const QByteArray& Secret) {
  return TRSA::Verify(Body, Signature, Secret, RsaAlgorithmOf(FAlgorithm));
}

// ---------------------------------------------------------------------------
// Utilities.

JWTAlgorithm TJWTUtils::StringToAlgorithm(const QString& AlgorithmString) {
  if (AlgorithmString == QLatin1String("none")) return jwtNone;
  if (AlgorithmString == QLatin1String("HS256")) return jwtHS256;
  if (AlgorithmString == QLatin1String("HS512")) return jwtHS512;
  if (AlgorithmString == QLatin1String("RS256")) return jwtRS256;
  return jwtHS256;
}

QString TJWTUtils::AlgorithmToString(JWTAlgorithm Algorithm) {
  switch (Algorithm) {
    case jwtNone: return QStringLiteral("none");
    case jwtHS256: return QStringLiteral("HS256");
    case jwtHS512: return QStringLiteral("HS512");
    case jwtRS256: return QStringLiteral("RS256");
  }
  return QStringLiteral("HS256");
}

std::unique_ptr<TJWAlgorithm> TJWTUtils::ResolveJWAStrategy(JWTAlgorithm Algorithm) {
  switch (Algorithm) {
    case jwtHS256:
    case jwtHS512: return std::make_unique<TJWAlgorithmHSXXX>(Algorithm);
    case jwtRS256: return std::make_unique<TJWAlgorithmRSXXX>(Algorithm);
    default: return std::make_unique<TJWAlgorithmNone>(Algorithm);
  }
}

std::unique_ptr<TJWAlgorithm> TJWTUtils::ResolveJWAStrategy(const QString& AlgorithmString) {
  return ResolveJWAStrategy(StringToAlgorithm(AlgorithmString));
}

QString TBase64Url::Encode(const QByteArray& Raw) {
  QByteArray s = CryptoBase64Encode(Raw);
  s.replace('=', QByteArray()).replace('+', '-').replace('/', '_');
  return QString::fromLatin1(s);
}

QByteArray TBase64Url::Decode(const QString& Encoded) {
  QByteArray s = Encoded.toLatin1();
  s.replace('-', '+').replace('_', '/');
  switch (s.size() % 4) {
    case 1: throw EBase64UrlDecodeError(QStringLiteral("Invalid base64url string"));
    case 2: s.append("=="); break;
    case 3: s.append('='); break;
    default: break;
  }
  QByteArray out;
  if (!CryptoBase64Decode(s, out)) throw EBase64UrlDecodeError(QStringLiteral("Invalid base64url string"));
  return out;
}

QString TBase64Url::EncodeFromString(const QString& S) { return Encode(JwtUtf8(S)); }

QString TBase64Url::DecodeToString(const QString& Encoded) { return QString::fromUtf8(Decode(Encoded)); }

QByteArray TByteUtils::BytesToRawByteString(const std::vector<uint8_t>& Bytes) {
  return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

std::vector<uint8_t> TByteUtils::RawByteStringToBytes(const QByteArray& S) {
  return std::vector<uint8_t>(S.begin(), S.end());
}

// ---------------------------------------------------------------------------
// The token.

TJWTToken::~TJWTToken() = default;

std::unique_ptr<TJWTToken> TJWTToken::Parse(const QString& Token) {
  if (Token.isEmpty()) throw EJsonWebTokenError(QStringLiteral("JWT token must be provided"));
  std::unique_ptr<TJWTToken> result(new TJWTToken());
  result->FToken = Token;
  QString headerPart, payloadPart, signaturePart;
  SplitToken(Token, headerPart, payloadPart, signaturePart);

  nlohmann::ordered_json header = ParseJsonObject(JwtUtf8(TBase64Url::DecodeToString(headerPart)));
  if (!header.is_object()) throw EJsonWebTokenInvalidDataError(QStringLiteral("Unable to parse header"));
  result->FJWAStrategy = TJWTUtils::ResolveJWAStrategy(JsonText(header, "alg"));

  nlohmann::ordered_json payload = ParseJsonObject(JwtUtf8(TBase64Url::DecodeToString(payloadPart)));
  if (!payload.is_object()) throw EJsonWebTokenInvalidDataError(QStringLiteral("Unable to parse payload"));
  result->FExpirationTime = JsonInt(payload, "exp");
  result->FIssuer = JsonText(payload, "iss");
  result->FSubject = JsonText(payload, "sub");
  auto cnf = payload.find("cnf");
  if (cnf != payload.end() && cnf->is_object()) result->FKeyId = JsonText(*cnf, "kid");
  result->FPayload = std::move(payload);
  return result;
}

bool TJWTToken::Verify(const QString& Secret, const TJWTVerifyOptions& Options) const {
  QString headerPart, payloadPart, signaturePart;
  SplitToken(FToken, headerPart, payloadPart, signaturePart);
  if (!Options.Algorithms.Contains(FJWAStrategy->Algorithm()))
    throw EJsonWebTokenError(QStringLiteral("Invalid algorithm"));
  const QByteArray signingInput = JwtUtf8(headerPart + QLatin1Char('.') + payloadPart);
  QByteArray signature;
  try {
    signature = TBase64Url::Decode(signaturePart);
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TJWTToken.Verify"), e);
    throw EJsonWebTokenSignatureBase64Error(QStringLiteral("Signature decode failed"));
  }
  if (!FJWAStrategy->Verify(signingInput, signature, JwtUtf8(Secret)))
    throw EJsonWebTokenSignatureMismatchError(QStringLiteral("Signature mismatch"));
  if (!Options.Issuer.isEmpty() && Options.Issuer != FIssuer)
    throw EJsonWebTokenError(QStringLiteral("JWT issuer invalid. Expected: ") + Options.Issuer);
  if (!Options.Subject.isEmpty() && Options.Subject != FSubject)
    throw EJsonWebTokenError(QStringLiteral("JWT subject invalid. Expected: ") + Options.Subject);
  if (FExpirationTime > 0 && FExpirationTime < UnixTimeUtcNow())
    throw EJsonWebTokenExpiredError(QStringLiteral("JWT expired"));
  return true;
}

QString TJWTToken::Sign(nlohmann::ordered_json& Payload, const QString& Secret, const TJWTSignOptions& Options) {
  std::unique_ptr<TJWAlgorithm> strategy = TJWTUtils::ResolveJWAStrategy(Options.Algorithm);
  nlohmann::ordered_json header = nlohmann::ordered_json::object();
  header["alg"] = TJWTUtils::AlgorithmToString(strategy->Algorithm()).toStdString();
  header["typ"] = "JWT";
  if (!Payload.is_object()) Payload = nlohmann::ordered_json::object();
  if (Options.ExpirationTime > 0) Payload["exp"] = Options.ExpirationTime;
  if (!Options.Subject.isEmpty()) Payload["sub"] = Options.Subject.toStdString();
  Payload["iat"] = Options.IssuedAt > 0 ? Options.IssuedAt : UnixTimeUtcNow();
  if (!Options.Issuer.isEmpty()) Payload["iss"] = Options.Issuer.toStdString();
  if (!Options.JWTId.isEmpty()) Payload["jti"] = Options.JWTId.toStdString();
  if (!Options.KeyId.isEmpty()) {
    nlohmann::ordered_json cnf = nlohmann::ordered_json::object();
    cnf["kid"] = Options.KeyId.toStdString();
    Payload["cnf"] = std::move(cnf);
  }
  const QString signingInput = TBase64Url::EncodeFromString(QString::fromStdString(header.dump())) +
                               QLatin1Char('.') +
                               TBase64Url::EncodeFromString(QString::fromStdString(Payload.dump()));
  const QByteArray signature = strategy->Sign(JwtUtf8(signingInput), JwtUtf8(Secret));
  return signingInput + QLatin1Char('.') + TBase64Url::Encode(signature);
}
