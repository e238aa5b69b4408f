/*
 * Builds RSA and EC keys and X.509 certificates in memory with OpenSSL and returns them as PEM
 * text. OpenSSL objects are held by owning pointers and written to memory BIOs, whose contents are
 * copied out before the BIO is freed. One routine makes CA, server and self-signed certificates
 * alike, depending on whether it is given an issuer. The shared set is built once and takes its
 * keys from the ready-made ring, while the functions for loose keys generate new ones. Failures
 * that are checked end in an exception carrying OpenSSL's error text.
 */
#include "support/TestCertificates.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/encoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "support/TestRsaKeys.h"

namespace testsupport {
namespace {

[[noreturn]] void Fail(const char* what) {
  char buf[256] = {0};
  // Reports the oldest queued error, then empties the queue so that a later failure does not show
  // a leftover.
  ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
  ERR_clear_error();
  throw std::runtime_error(std::string("test certificates: ") + what + ": " + buf);
}

// Deleters for the owning pointers below; since Fail throws, they are what frees the objects when
// a step gives up halfway.
struct KeyFree {
  void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct CertFree {
  void operator()(X509* p) const { X509_free(p); }
};
struct BioFree {
  void operator()(BIO* p) const { BIO_free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

QByteArray BioText(BIO* bio) {
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  // Copies the bytes, as data points into memory the BIO owns and callers free the BIO right
  // after.
  return QByteArray(data, static_cast<qsizetype>(len));
}

KeyPtr NewRsaKey(int bits) {
  KeyPtr key(EVP_RSA_gen(static_cast<unsigned>(bits)));
  if (!key) Fail("EVP_RSA_gen");
  return key;
}

KeyPtr ReadPrivateKey(const QByteArray& pem) {
  // The BIO reads straight from pem's buffer without a copy, so pem must outlive it.
  BioPtr bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
  KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) Fail("PEM_read_bio_PrivateKey");
  return key;
}

QByteArray PrivatePem(EVP_PKEY* key, bool traditional) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  // Both forms are written without a cipher or passphrase, so the PEM can be read back with no
  // password.
  const int ok = traditional
                     ? PEM_write_bio_PrivateKey_traditional(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr)
                     : PEM_write_bio_PKCS8PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
  if (ok != 1) Fail("write private key");
  return BioText(bio.get());
}

QByteArray CertPem(X509* cert) {
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (PEM_write_bio_X509(bio.get(), cert) != 1) Fail("PEM_write_bio_X509");
  return BioText(bio.get());
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  // The context lets values such as "hash" be worked out from the certificate, so its public key
  // must be set before this is called.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) Fail("X509V3_EXT_conf_nid");
  // The certificate takes its own copy, so ext is still freed here.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// With a null issuer and issuerKey the certificate names itself as issuer and is signed with its
// own key. The caller keeps ownership of both keys and of the issuer.
CertPtr MakeCert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, long serial, bool ca,
                 const char* san) {
  CertPtr cert(X509_new());
  // X.509 versions count from zero: 2 means v3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Valid from an hour ago until a day ahead, 25 hours in all, so a slightly slow clock still
  // accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key);
  // This is the certificate's own name object, so the entry added goes straight into it. It has to
  // be filled before a self-signed certificate copies it as the issuer name.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  X509_set_issuer_name(cert.get(), issuer != nullptr ? X509_get_subject_name(issuer) : name);
  X509* issuerCert = issuer != nullptr ? issuer : cert.get();
  if (ca) {
    AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExtension(cert.get(), issuerCert, NID_basic_constraints, "CA:FALSE");
  }
  AddExtension(cert.get(), issuerCert, NID_subject_key_identifier, "hash");
  if (san != nullptr) AddExtension(cert.get(), issuerCert, NID_subject_alt_name, san);
  // Signing comes last because the signature covers all the fields and extensions set above.
  if (X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) == 0) Fail("X509_sign");
  return cert;
}

TTestCertificates Make() {
  TTestCertificates result;
  KeyPtr caKey(NextRsaKey());
  CertPtr ca = MakeCert(caKey.get(), "Selkar test CA", nullptr, nullptr, 1, true, nullptr);
  KeyPtr serverKey(NextRsaKey());
  // Signed with the CA's key, so it verifies against CaCertPem. The one made from otherKey has the
  // same names but is its own issuer, so trusting the CA does not cover it.
  CertPtr server = MakeCert(serverKey.get(), "localhost", ca.get(), caKey.get(), 2, false,
                            "IP:127.0.0.1,DNS:localhost");
  KeyPtr otherKey(NextRsaKey());
  CertPtr other = MakeCert(otherKey.get(), "localhost", nullptr, nullptr, 3, false, "IP:127.0.0.1,DNS:localhost");
  result.CaCertPem = CertPem(ca.get());
  result.ServerCertPem = CertPem(server.get());
  result.ServerKeyPem = PrivatePem(serverKey.get(), false);
  result.UntrustedCertPem = CertPem(other.get());
  result.UntrustedKeyPem = PrivatePem(otherKey.get(), false);
  return result;
}

}  // namespace

const TTestCertificates& TestCertificates() {
  static std::once_flag once;
  static TTestCertificates certificates;
  // Other threads wait here until the set is complete. If Make throws, the flag stays unset and
  // the next call tries again.
  std::call_once(once, [] { certificates = Make(); });
  return certificates;
}

QByteArray NewRsaPrivateKeyPem(int bits, bool traditional) {
  KeyPtr key = NewRsaKey(bits);
  return PrivatePem(key.get(), traditional);
}

QByteArray NewEcPrivateKeyPem() {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) Fail("EVP_EC_gen");
  return PrivatePem(key.get(), false);
}

QByteArray PublicKeyPem(const QByteArray& privateKeyPem, bool pkcs1) {
  KeyPtr key = ReadPrivateKey(privateKeyPem);
  BioPtr bio(BIO_new(BIO_s_mem()));
  if (pkcs1) {
    // The PKCS#1 form goes through the type-specific encoder.
    int ok = 0;
    OSSL_ENCODER_CTX* ctx =
        OSSL_ENCODER_CTX_new_for_pkey(key.get(), EVP_PKEY_PUBLIC_KEY, "PEM", "type-specific", nullptr);
    if (ctx != nullptr) ok = OSSL_ENCODER_to_bio(ctx, bio.get());
    // Freed before the check, since Fail does not return; a null ctx is accepted here and leaves
    // ok at 0.
    OSSL_ENCODER_CTX_free(ctx);
    if (ok != 1) Fail("encode PKCS#1 public key");
  } else if (PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1) {
    Fail("PEM_write_bio_PUBKEY");
  }
  return BioText(bio.get());
}

void RsaModulusAndExponentHex(const QByteArray& keyPem, QByteArray& modulusHex, QByteArray& exponentHex) {
  KeyPtr key = ReadPrivateKey(keyPem);
  // Starting from null makes OpenSSL allocate the numbers, which are then freed below.
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  if (EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_N, &n) != 1 ||
      EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_E, &e) != 1)
    Fail("EVP_PKEY_get_bn_param");
  char* nHex = BN_bn2hex(n);
  // Digits come in whole bytes, so the exponent 65537 gives "010001" with its leading zero.
  char* eHex = BN_bn2hex(e);
  modulusHex = QByteArray(nHex);
  exponentHex = QByteArray(eHex);
  OPENSSL_free(nHex);
  OPENSSL_free(eHex);
  BN_free(n);
  BN_free(e);
}

QByteArray SelfSignedCertificatePem(const QByteArray& privateKeyPem) {
  KeyPtr key = ReadPrivateKey(privateKeyPem);
  // No issuer is passed, so the key signs its own certificate, and no alternative names are added.
  CertPtr cert = MakeCert(key.get(), "Selkar test", nullptr, nullptr, 10, false, nullptr);
  return CertPem(cert.get());
}

}  // namespace testsupport
