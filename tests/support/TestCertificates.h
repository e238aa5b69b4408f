// Keys and certificates made at test start with OpenSSL, independent of the
// program's own crypto code: a test CA, a server certificate for
// 127.0.0.1/localhost signed by it, and loose keys for signature tests.
#pragma once

#include <QByteArray>

namespace testsupport {

struct TTestCertificates {
  QByteArray CaCertPem;      // self-signed test CA (trusted by the client in tests)
  QByteArray ServerCertPem;  // CN localhost, SAN IP 127.0.0.1 and DNS localhost
  QByteArray ServerKeyPem;   // the server certificate's private key (PKCS#8 PEM)
  QByteArray UntrustedCertPem;  // self-signed certificate for 127.0.0.1 no one trusts
  QByteArray UntrustedKeyPem;
};

// Made once per test run, on first use (thread-safe).
const TTestCertificates& TestCertificates();

// A new RSA private key as PEM: PKCS#1 ("BEGIN RSA PRIVATE KEY") when
// traditional, else PKCS#8 ("BEGIN PRIVATE KEY").
QByteArray NewRsaPrivateKeyPem(int bits = 2048, bool traditional = true);
// A new EC private key (P-256) as PKCS#8 PEM.
QByteArray NewEcPrivateKeyPem();
// The public key of a PEM private key: PKCS#1 ("BEGIN RSA PUBLIC KEY") or
// SubjectPublicKeyInfo ("BEGIN PUBLIC KEY").
QByteArray PublicKeyPem(const QByteArray& privateKeyPem, bool pkcs1);
// Modulus and public exponent of an RSA key (private or public PEM), as
// upper-case hexadecimal digits.
void RsaModulusAndExponentHex(const QByteArray& keyPem, QByteArray& modulusHex, QByteArray& exponentHex);
// A self-signed certificate for the key (CN "Selkar test"), one day valid.
QByteArray SelfSignedCertificatePem(const QByteArray& privateKeyPem);

}  // namespace testsupport
