// RSA signatures of the JSON Web Signature family (RS256, RS384, RS512:
// RSASSA-PKCS1-v1_5 with SHA-256/384/512) and checks of PEM keys and
// certificates.
#pragma once

#include <QByteArray>
#include <QString>

enum class TRSAAlgorithm { RS256, RS384, RS512 };

class TRSA {
 public:
  // Failures raise Exception with a "[RSA] ..." message; empty arguments
  // raise ERangeError.
  static QByteArray Sign(const QByteArray& aInput, const QByteArray& aKey, TRSAAlgorithm aAlg);
  // False for a signature that does not match; the key may be a PEM public
  // key (PKCS#1 or SubjectPublicKeyInfo) or a PEM X.509 certificate.
  static bool Verify(const QByteArray& aInput, const QByteArray& aSignature, const QByteArray& aKeyOrCertificate,
                     TRSAAlgorithm aAlg);
  static bool VerifyPublicKey(const QByteArray& aKeyOrCertificate);
  static bool VerifyPrivateKey(const QByteArray& aKey);
  // PKCS#1 PEM of the public key with that modulus and exponent (hex digits).
  static QString CreatePem(const QByteArray& modulusHex, const QByteArray& exponentHex);

 private:
  static bool VerifyWithCertificate(const QByteArray& aInput, const QByteArray& aSignature,
                                    const QByteArray& aCertificate, TRSAAlgorithm aAlg);
};
