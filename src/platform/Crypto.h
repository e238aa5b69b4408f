// Small wrappers over OpenSSL for code above the platform layer: message
// digests, HMAC, cryptographic random bytes, base64, AES-256-CBC, RSA keys
// (PEM and X.509 forms, PKCS#1 v1.5 encryption, signatures). Callers never
// see OpenSSL types; every call sets up and frees its own contexts, so all
// of these may be called from any thread (one TCryptoKey object may be used
// by several threads at once for encrypting, decrypting, signing and
// verifying).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Exceptions.h"

// Raised when the crypto library itself fails (not for bad input data).
SELKAR_DECLARE_EXCEPTION(ECryptoError, Exception)

// An RSA or certificate operation that failed at a known step; LibraryText
// is the crypto library's own text for its latest error (may be empty), so
// callers can compose their own messages.
enum class TCryptoStep {
  LoadKey,             // key text not readable in the expected form
  LoadCertificate,     // certificate text not readable
  CertificateKey,      // certificate without a usable public key
  Init,                // operation could not be set up with this key
  Update,              // feeding the data failed
  Final,               // finishing the operation failed
};

class ECryptoStepError : public ECryptoError {
 public:
  ECryptoStepError(TCryptoStep step, const QString& message, const QString& libraryText)
      : ECryptoError(message), FStep(step), FLibraryText(libraryText) {}
  TCryptoStep Step() const { return FStep; }
  const QString& LibraryText() const { return FLibraryText; }

 private:
  TCryptoStep FStep;
  QString FLibraryText;
};

enum class TDigestKind { Md5, Sha1, Sha256, Sha512, Sha384 };

// Digest length in bytes (16, 20, 32, 64, 48).
int CryptoDigestSize(TDigestKind kind);

// Block length in bytes (64, or 128 for SHA-384 and SHA-512).
int CryptoBlockSize(TDigestKind kind);

// The raw digest of the bytes.
QByteArray CryptoDigest(TDigestKind kind, const QByteArray& data);

// HMAC (RFC 2104) with the given hash; the raw result. Keys of any length,
// the empty key included.
QByteArray CryptoHmac(TDigestKind kind, const QByteArray& key, const QByteArray& message);

// count bytes from the system's cryptographic random source.
QByteArray CryptoRandomBytes(int count);
// A uniform number 0 <= x < limit from the same source (0 for limit 0).
uint32_t CryptoRandomBelow(uint32_t limit);

// Standard base64 (RFC 4648 alphabet, padded, no line breaks).
QByteArray CryptoBase64Encode(const QByteArray& data);

// Decodes standard base64. Blanks and line breaks are ignored; anything else
// outside the alphabet, bad padding or a length that is not a multiple of
// four gives false and leaves out empty.
bool CryptoBase64Decode(const QByteArray& text, QByteArray& out);

// ---------------------------------------------------------------------------
// AES-256-CBC with PKCS#7 padding. Key 32 bytes, IV 16 bytes (other lengths
// raise EArgumentException). Decryption failures (wrong key, bad padding,
// cipher text not a multiple of 16) raise ECryptoError with one of
// "Cannot initialize context", "Cannot initialize decryption process",
// "Cannot decrypt", "Cannot finalize decryption process".
QByteArray CryptoAes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain);
QByteArray CryptoAes256CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher);

// The same decryption fed in pieces of any size, so that a long cipher text
// is opened while the rest of it still arrives; the pieces of one cipher
// text give what CryptoAes256CbcDecrypt gives for the whole, with the same
// errors.
class TAes256CbcDecryptor {
 public:
  TAes256CbcDecryptor();
  ~TAes256CbcDecryptor();
  TAes256CbcDecryptor(const TAes256CbcDecryptor&) = delete;
  TAes256CbcDecryptor& operator=(const TAes256CbcDecryptor&) = delete;

  // Begins a cipher text; whatever was left of an earlier one is dropped.
  void Start(const QByteArray& key, const QByteArray& iv);
  // Decrypts Len bytes into Out, which has room for Len + 16 bytes; the
  // number of bytes written (the last block waits for Finish).
  qsizetype Update(const char* in, qsizetype len, char* out);
  // Ends the cipher text and removes the padding; Out has room for 16 bytes.
  // The context is cleared (key and last block): the next text begins with
  // Start.
  qsizetype Finish(char* out);

 private:
  void* FCtx = nullptr;  // EVP_CIPHER_CTX
};

// ---------------------------------------------------------------------------
// Keys (RSA, or whatever a certificate carries).

// PEM forms of a public key: PKCS#1 ("BEGIN RSA PUBLIC KEY") or
// SubjectPublicKeyInfo ("BEGIN PUBLIC KEY").
enum class TPublicPemForm { Pkcs1, SubjectPublicKeyInfo };

// Asked for the pass phrase of a protected private key.
using TCryptoPassphraseEvent = std::function<QByteArray()>;

class TCryptoKey {
 public:
  TCryptoKey();
  ~TCryptoKey();
  TCryptoKey(TCryptoKey&& other) noexcept;
  TCryptoKey& operator=(TCryptoKey&& other) noexcept;
  TCryptoKey(const TCryptoKey&) = delete;
  TCryptoKey& operator=(const TCryptoKey&) = delete;

  // A fresh RSA key pair (public exponent 65537).
  static TCryptoKey GenerateRsa(int bits = 2048);
  // A public key in the form its begin line names: PKCS#1 when the text
  // begins with "-----BEGIN RSA PUBLIC KEY-----", else SubjectPublicKeyInfo.
  // Unreadable text raises ECryptoStepError (LoadKey).
  static TCryptoKey FromPublicPem(const QByteArray& pem);
  // A private key (PKCS#1 or PKCS#8, encrypted or not); the event is asked
  // only for a protected key. Unreadable text raises ECryptoStepError (LoadKey).
  static TCryptoKey FromPrivatePem(const QByteArray& pem, const TCryptoPassphraseEvent& passphrase = {});
  // The public key of a PEM X.509 certificate: ECryptoStepError
  // (LoadCertificate) when the certificate cannot be read, (CertificateKey)
  // when it holds no public key.
  static TCryptoKey FromCertificatePem(const QByteArray& pem);
  // An RSA public key from its modulus and public exponent (big-endian
  // unsigned bytes). Empty parts raise ERangeError.
  static TCryptoKey FromRsaComponents(const QByteArray& modulus, const QByteArray& exponent);

  bool IsNull() const { return FKey == nullptr; }
  bool IsRsa() const;
  bool HasPrivate() const { return FPrivate; }
  // Modulus size in bits and in bytes (an RSA result is that many bytes).
  int Bits() const;
  int Size() const;
  QByteArray RsaModulus() const;
  QByteArray RsaExponent() const;

  QByteArray PublicPem(TPublicPemForm form = TPublicPemForm::Pkcs1) const;
  // Unencrypted, PKCS#1 ("BEGIN RSA PRIVATE KEY"). Raises ECryptoError for a
  // key without its private half.
  QByteArray PrivatePem() const;
  // Encrypted PKCS#8 ("BEGIN ENCRYPTED PRIVATE KEY", AES-256-CBC). An empty
  // passphrase raises ECryptoError.
  QByteArray PrivatePemEncrypted(const QByteArray& passphrase) const;

  // RSA with PKCS#1 v1.5 encryption padding. Failures raise ECryptoStepError.
  QByteArray PublicEncrypt(const QByteArray& plain) const;
  QByteArray PrivateDecrypt(const QByteArray& cipher) const;
  // RSASSA-PKCS1-v1_5 over the digest; Verify gives false for a signature
  // that does not match and raises ECryptoStepError only when the check
  // cannot be run.
  QByteArray Sign(TDigestKind digest, const QByteArray& data) const;
  bool Verify(TDigestKind digest, const QByteArray& data, const QByteArray& signature) const;

 private:
  explicit TCryptoKey(void* key, bool hasPrivate) : FKey(key), FPrivate(hasPrivate) {}
  void* FKey = nullptr;  // EVP_PKEY
  bool FPrivate = false;
};

// A self-signed PEM X.509 certificate for Key (SHA-256 signature), valid
// from now for Days days, subject CN = CommonName, with the given DNS names
// and IP addresses as subject alternative names.
QByteArray CryptoSelfSignedCertificate(const TCryptoKey& key, const QString& commonName, int days,
                                       const QStringList& dnsNames = {}, const QStringList& ipAddresses = {});
