/*
 * Signs and verifies data with RSA keys in PEM form, tests whether a key can be read and builds a
 * public key PEM from its numbers. Each operation first refuses empty input with ERangeError, then
 * loads a TCryptoKey, checks that it is RSA and hands it to the crypto layer. Signing and
 * verifying turn that layer's step errors into Exception with a prefix telling which stage failed,
 * while the two key tests answer false instead. Nothing is kept between calls.
 */
#include "session/RSAUtils.h"

#include "platform/Crypto.h"
#include "platform/Exceptions.h"

namespace {

// Tells a certificate from a bare key. It must be at the very first byte: text with a blank line
// before it is read as a public key.
const QByteArray CertificateBegin("-----BEGIN CERTIFICATE-----");

// The throw after the switch catches a value cast into the enum from outside its range; a new
// algorithm needs its case here.
TDigestKind DigestOf(TRSAAlgorithm alg) {
  switch (alg) {
    case TRSAAlgorithm::RS256: return TDigestKind::Sha256;
    case TRSAAlgorithm::RS384: return TDigestKind::Sha384;
    case TRSAAlgorithm::RS512: return TDigestKind::Sha512;
  }
  throw Exception(QStringLiteral("[RSA] Unsupported signing algorithm!"));
}

void RequireNotEmpty(const QByteArray& value) {
  if (value.isEmpty()) throw ERangeError(QStringLiteral("Range check error"));
}

// Sign and verify share the messages of their set-up and feeding steps.
[[noreturn]] void RaiseOperation(const ECryptoStepError& e) {
  // Every branch throws, which is what lets Sign and VerifyWithKey end in a catch block without
  // returning a value.
  switch (e.Step()) {
    case TCryptoStep::Init: throw Exception(QStringLiteral("[RSA] Unable to init context: ") + e.LibraryText());
    case TCryptoStep::Update:
      throw Exception(QStringLiteral("[RSA] Unable to update context with payload: ") + e.LibraryText());
    default: throw Exception(QStringLiteral("[RSA] Unable to finish signature operation: ") + e.LibraryText());
  }
}

// The common end of both verify paths; the caller must already have checked that the key is RSA. A
// failing step raises an exception instead of counting as a signature that does not match.
bool VerifyWithKey(const TCryptoKey& key, const QByteArray& input, const QByteArray& signature,
                   TRSAAlgorithm alg) {
  const TDigestKind digest = DigestOf(alg);
  try {
    return key.Verify(digest, input, signature);
  } catch (const ECryptoStepError& e) {
    RaiseOperation(e);
  }
}

}  // namespace

// Works in the order empty input, key loading, key kind, digest, so a bad key is reported before
// an unsupported algorithm.
QByteArray TRSA::Sign(const QByteArray& aInput, const QByteArray& aKey, TRSAAlgorithm aAlg) {
  RequireNotEmpty(aInput);
  RequireNotEmpty(aKey);
  TCryptoKey key;
  try {
    key = TCryptoKey::FromPrivatePem(aKey);
  } catch (const ECryptoStepError& e) {
    throw Exception(QStringLiteral("[RSA] Unable to load private key: ") + e.LibraryText());
  }
  // Only RSA keys are read: another kind of key is one that does not load.
  if (!key.IsRsa() || !key.HasPrivate())
    throw Exception(QStringLiteral("[RSA] Unable to load private key: not an RSA private key"));
  const TDigestKind digest = DigestOf(aAlg);
  try {
    return key.Sign(digest, aInput);
  } catch (const ECryptoStepError& e) {
    RaiseOperation(e);
  }
}

// Takes either kind of PEM and chooses by its first bytes. Both ways end in VerifyWithKey, but the
// certificate way raises "[CERT]" messages and the key way "[RSA]" ones.
bool TRSA::Verify(const QByteArray& aInput, const QByteArray& aSignature, const QByteArray& aKeyOrCertificate,
                  TRSAAlgorithm aAlg) {
  RequireNotEmpty(aInput);
  RequireNotEmpty(aSignature);
  RequireNotEmpty(aKeyOrCertificate);
  if (aKeyOrCertificate.startsWith(CertificateBegin))
    return VerifyWithCertificate(aInput, aSignature, aKeyOrCertificate, aAlg);
  TCryptoKey key;
  try {
    key = TCryptoKey::FromPublicPem(aKeyOrCertificate);
  } catch (const ECryptoStepError& e) {
    throw Exception(QStringLiteral("[RSA] Unable to load public key: ") + e.LibraryText());
  }
  if (!key.IsRsa()) throw Exception(QStringLiteral("[RSA] Unable to load public key: not an RSA key"));
  return VerifyWithKey(key, aInput, aSignature, aAlg);
}

bool TRSA::VerifyWithCertificate(const QByteArray& aInput, const QByteArray& aSignature,
                                 const QByteArray& aCertificate, TRSAAlgorithm aAlg) {
  // Verify has already tested this, but direct callers have not. They also skip the empty checks
  // there; an empty certificate fails here.
  if (!aCertificate.startsWith(CertificateBegin))
    throw Exception(QStringLiteral("[CERT] No X509 certificate received"));
  TCryptoKey key;
  try {
    key = TCryptoKey::FromCertificatePem(aCertificate);
  } catch (const ECryptoStepError& e) {
    // Separates text that is no readable certificate from a certificate whose public key cannot be
    // taken out.
    if (e.Step() == TCryptoStep::LoadCertificate)
      throw Exception(QStringLiteral("[CERT] Failure by X509 certificate loading"));
    throw Exception(QStringLiteral("[CERT] Failure by public key extracting from X509 certificate"));
  }
  if (!key.IsRsa())
    throw Exception(QStringLiteral("[CERT] Unsupported algorithm type in X509 public key (RSA expected)"));
  return VerifyWithKey(key, aInput, aSignature, aAlg);
}

// Unreadable text and a key of another kind both give false; only empty input raises.
bool TRSA::VerifyPublicKey(const QByteArray& aKeyOrCertificate) {
  RequireNotEmpty(aKeyOrCertificate);
  try {
    const TCryptoKey key = aKeyOrCertificate.startsWith(CertificateBegin)
                               ? TCryptoKey::FromCertificatePem(aKeyOrCertificate)
                               : TCryptoKey::FromPublicPem(aKeyOrCertificate);
    return key.IsRsa();
  } catch (const ECryptoError&) {
    return false;
  }
}

bool TRSA::VerifyPrivateKey(const QByteArray& aKey) {
  RequireNotEmpty(aKey);
  try {
    // No pass phrase is offered: a protected key counts as unreadable.
    const TCryptoKey key = TCryptoKey::FromPrivatePem(aKey, [] { return QByteArray(); });
    // Both tests match those in Sign, so a key refused here for its kind would be refused there
    // too.
    return key.IsRsa() && key.HasPrivate();
  } catch (const ECryptoError&) {
    return false;
  }
}

// Both numbers are plain hexadecimal digits without a prefix: "10001" is the exponent 65537, while
// "0x10001" is refused for its "x".
QString TRSA::CreatePem(const QByteArray& modulusHex, const QByteArray& exponentHex) {
  RequireNotEmpty(modulusHex);
  RequireNotEmpty(exponentHex);
  auto isHex = [](const QByteArray& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
  };
  // Needed because QByteArray::fromHex skips characters that are not hexadecimal, so a mistyped
  // number would quietly become a different key.
  if (!isHex(modulusHex) || !isHex(exponentHex))
    throw Exception(QStringLiteral("[RSA] Modulus and exponent must be hexadecimal numbers"));
  const TCryptoKey key =
      TCryptoKey::FromRsaComponents(QByteArray::fromHex(modulusHex), QByteArray::fromHex(exponentHex));
  return QString::fromLatin1(key.PublicPem(TPublicPemForm::Pkcs1));
}
