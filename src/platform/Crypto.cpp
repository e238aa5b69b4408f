/*
 * Digests, HMAC, random numbers, AES-256-CBC, RSA keys and self-signed certificates, done by
 * libcrypto, and Base64, done by Qt. Library calls go through Lc(), which holds a table of
 * function pointers and throws when that table could not be filled. Small owning pointers free the
 * library's objects, so a throw halfway through an operation leaks none of them. Failures leave
 * through three helpers: Fail adds the library's error text, FailPlain drops it for a fixed
 * message, and FailStep also names the stage that failed. The decryptor must go through Start,
 * Update and Finish in that order, while key operations build a fresh context per call and keep
 * nothing between calls.
 */
#include "platform/Crypto.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/encoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/params.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/NativeLibrary.h"

namespace {

// libcrypto is opened at the first cryptographic call, not at the start of
// the program: its loading and relocation are a tenth of the start's, and
// the login window needs none of it. Every function is the library's own,
// found by name.
#define SELKAR_LIBCRYPTO_FUNCTIONS(X) \
  X(ASN1_INTEGER_set) \
  X(BIO_ctrl) \
  X(BIO_free) \
  X(BIO_new) \
  X(BIO_new_mem_buf) \
  X(BIO_s_mem) \
  X(BN_bin2bn) \
  X(BN_bn2bin) \
  X(BN_free) \
  X(BN_num_bits) \
  X(CRYPTO_clear_free) \
  X(CRYPTO_free) \
  X(ERR_clear_error) \
  X(ERR_error_string_n) \
  X(ERR_get_error) \
  X(EVP_CIPHER_CTX_free) \
  X(EVP_CIPHER_CTX_new) \
  X(EVP_CIPHER_CTX_reset) \
  X(EVP_CIPHER_fetch) \
  X(EVP_CipherFinal_ex) \
  X(EVP_CipherInit_ex2) \
  X(EVP_CipherUpdate) \
  X(EVP_Digest) \
  X(EVP_DigestSignFinal) \
  X(EVP_DigestSignInit) \
  X(EVP_DigestSignUpdate) \
  X(EVP_DigestVerifyFinal) \
  X(EVP_DigestVerifyInit) \
  X(EVP_DigestVerifyUpdate) \
  X(EVP_MAC_CTX_free) \
  X(EVP_MAC_CTX_new) \
  X(EVP_MAC_fetch) \
  X(EVP_MAC_final) \
  X(EVP_MAC_free) \
  X(EVP_MAC_init) \
  X(EVP_MAC_update) \
  X(EVP_MD_CTX_free) \
  X(EVP_MD_CTX_new) \
  X(EVP_MD_fetch) \
  X(EVP_MD_free) \
  X(EVP_MD_get_size) \
  X(EVP_PKEY_CTX_free) \
  X(EVP_PKEY_CTX_new_from_name) \
  X(EVP_PKEY_CTX_new_from_pkey) \
  X(EVP_PKEY_CTX_set_rsa_keygen_bits) \
  X(EVP_PKEY_CTX_set_rsa_padding) \
  X(EVP_PKEY_decrypt) \
  X(EVP_PKEY_decrypt_init) \
  X(EVP_PKEY_encrypt) \
  X(EVP_PKEY_encrypt_init) \
  X(EVP_PKEY_free) \
  X(EVP_PKEY_fromdata) \
  X(EVP_PKEY_fromdata_init) \
  X(EVP_PKEY_generate) \
  X(EVP_PKEY_get_bits) \
  X(EVP_PKEY_get_bn_param) \
  X(EVP_PKEY_get_size) \
  X(EVP_PKEY_is_a) \
  X(EVP_PKEY_keygen_init) \
  X(EVP_sha256) \
  X(OSSL_DECODER_CTX_free) \
  X(OSSL_DECODER_CTX_new_for_pkey) \
  X(OSSL_DECODER_from_data) \
  X(OSSL_ENCODER_CTX_free) \
  X(OSSL_ENCODER_CTX_new_for_pkey) \
  X(OSSL_ENCODER_CTX_set_cipher) \
  X(OSSL_ENCODER_CTX_set_passphrase) \
  X(OSSL_ENCODER_to_data) \
  X(OSSL_PARAM_BLD_free) \
  X(OSSL_PARAM_BLD_new) \
  X(OSSL_PARAM_BLD_push_BN) \
  X(OSSL_PARAM_BLD_to_param) \
  X(OSSL_PARAM_construct_end) \
  X(OSSL_PARAM_construct_utf8_string) \
  X(OSSL_PARAM_free) \
  X(PEM_read_bio_PUBKEY) \
  X(PEM_read_bio_PrivateKey) \
  X(PEM_read_bio_X509) \
  X(PEM_write_bio_X509) \
  X(RAND_bytes) \
  X(X509V3_EXT_conf_nid) \
  X(X509V3_set_ctx) \
  X(X509_EXTENSION_free) \
  X(X509_NAME_add_entry_by_txt) \
  X(X509_add_ext) \
  X(X509_free) \
  X(X509_get_pubkey) \
  X(X509_get_serialNumber) \
  X(X509_get_subject_name) \
  X(X509_getm_notAfter) \
  X(X509_getm_notBefore) \
  X(X509_gmtime_adj) \
  X(X509_new) \
  X(X509_set_issuer_name) \
  X(X509_set_pubkey) \
  X(X509_set_version) \
  X(X509_sign)

// One pointer per name in the list, typed with decltype from the OpenSSL header, so a call with
// wrong arguments still fails at compile time. A new library call needs its name in the list
// first. Names that the headers define as macros have no symbol to look up; the functions behind
// them are listed instead, such as CRYPTO_free and BIO_ctrl.
struct TLibCrypto {
#define SELKAR_LIBCRYPTO_MEMBER(f) decltype(&::f) f = nullptr;
  SELKAR_LIBCRYPTO_FUNCTIONS(SELKAR_LIBCRYPTO_MEMBER)
#undef SELKAR_LIBCRYPTO_MEMBER
  QString LoadError;  // empty when every function was found
};

TLibCrypto LoadLibCrypto() {
  // Static, so that the library object outlives this function: the pointers copied into the
  // returned table point into the loaded library and must stay valid while the program runs.
  static TNativeLibrary library;
  TLibCrypto c;
  if (!library.Load(QStringLiteral("libcrypto.so.3"))) {
    c.LoadError = library.ErrorText();
    return c;
  }
// A missing symbol does not stop the loop, but LoadError keeps the first name that was not found.
// One missing function is enough for Lc() to refuse the whole table, so callers need not test
// single pointers for null.
#define SELKAR_LIBCRYPTO_BIND(f)                                      \
  c.f = reinterpret_cast<decltype(c.f)>(library.Symbol(#f));          \
  if (c.f == nullptr && c.LoadError.isEmpty())                        \
    c.LoadError = QStringLiteral("libcrypto.so.3 has no %1").arg(QLatin1String(#f));
  SELKAR_LIBCRYPTO_FUNCTIONS(SELKAR_LIBCRYPTO_BIND)
#undef SELKAR_LIBCRYPTO_BIND
  return c;
}

// The library, loaded once; without it every cryptographic call fails.
const TLibCrypto& Lc() {
  // The result is kept even when loading failed: the load is not tried again, and later calls
  // throw with the same text. The static's initialization also makes a first call from several
  // threads at once load the table a single time.
  static const TLibCrypto c = LoadLibCrypto();
  if (!c.LoadError.isEmpty()) throw ECryptoError(QStringLiteral("Cryptography unavailable: ") + c.LoadError);
  return c;
}


// The names by which EVP_MD_fetch and the HMAC parameter look up an algorithm. The strings are
// literals, which matters to CryptoHmac, because its parameter array keeps the pointer and not a
// copy.
const char* DigestName(TDigestKind kind) {
  switch (kind) {
    case TDigestKind::Md5: return "MD5";
    case TDigestKind::Sha1: return "SHA1";
    case TDigestKind::Sha256: return "SHA256";
    case TDigestKind::Sha512: return "SHA512";
    case TDigestKind::Sha384: return "SHA384";
  }
  return "SHA256";
}

// Reports the oldest entry of the calling thread's OpenSSL error queue, then empties the queue so
// that leftovers are not blamed on a later failure. With an empty queue the message is just the
// name and "failed". Call it before any other library call that could change the queue.
[[noreturn]] void Fail(const char* what) {
  const unsigned long code = Lc().ERR_get_error();
  Lc().ERR_clear_error();
  char buf[256] = {0};
  if (code != 0) Lc().ERR_error_string_n(code, buf, sizeof buf);
  throw ECryptoError(QStringLiteral("%1 failed%2")
                         .arg(QString::fromLatin1(what),
                              code != 0 ? QStringLiteral(": ") + QString::fromLatin1(buf) : QString()));
}

// Deleters for unique_ptr, here and further down. They go through Lc() because the free functions
// are known only at run time. An object to free proves that the library was loaded, so Lc() does
// not throw inside a destructor.
struct MdFree {
  void operator()(EVP_MD* p) const { Lc().EVP_MD_free(p); }
};
struct MacFree {
  void operator()(EVP_MAC* p) const { Lc().EVP_MAC_free(p); }
};
struct MacCtxFree {
  void operator()(EVP_MAC_CTX* p) const { Lc().EVP_MAC_CTX_free(p); }
};

// The caller owns the fetched digest and must keep it while a context uses it; Sign and Verify
// declare it before their context, so it is destroyed after it. A failed fetch throws a plain
// ECryptoError without a step, in those two methods as well.
std::unique_ptr<EVP_MD, MdFree> FetchDigest(TDigestKind kind) {
  std::unique_ptr<EVP_MD, MdFree> md(Lc().EVP_MD_fetch(nullptr, DigestName(kind), nullptr));
  if (!md) Fail("EVP_MD_fetch");
  return md;
}

// The standard alphabet, without the URL variant's '-' and '_'. '=' is left out on purpose, so
// that CryptoBase64Decode refuses padding anywhere but at the end.
bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

// Digest length in bytes, answered without loading the library. CryptoHmac sizes its output buffer
// with it, so a new digest kind needs an entry here as well as in DigestName.
int CryptoDigestSize(TDigestKind kind) {
  switch (kind) {
    case TDigestKind::Md5: return 16;
    case TDigestKind::Sha1: return 20;
    case TDigestKind::Sha256: return 32;
    case TDigestKind::Sha512: return 64;
    case TDigestKind::Sha384: return 48;
  }
  return 0;
}

// Length in bytes of the input block the hash works on, which is not the digest length: SHA-384
// yields 48 bytes but works on blocks of 128, as SHA-512 does. The other kinds use 64.
int CryptoBlockSize(TDigestKind kind) {
  return kind == TDigestKind::Sha512 || kind == TDigestKind::Sha384 ? 128 : 64;
}

QByteArray CryptoDigest(TDigestKind kind, const QByteArray& data) {
  const auto md = FetchDigest(kind);
  // The buffer is sized from the fetched digest itself, and EVP_Digest then reports how much it
  // wrote. Empty data is valid input and gives the digest of the empty message.
  QByteArray out(Lc().EVP_MD_get_size(md.get()), '\0');
  unsigned int len = 0;
  if (Lc().EVP_Digest(data.constData(), static_cast<size_t>(data.size()),
                 reinterpret_cast<unsigned char*>(out.data()), &len, md.get(), nullptr) != 1)
    Fail("EVP_Digest");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

QByteArray CryptoHmac(TDigestKind kind, const QByteArray& key, const QByteArray& message) {
  std::unique_ptr<EVP_MAC, MacFree> mac(Lc().EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  if (!mac) Fail("EVP_MAC_fetch");
  std::unique_ptr<EVP_MAC_CTX, MacCtxFree> ctx(Lc().EVP_MAC_CTX_new(mac.get()));
  if (!ctx) Fail("EVP_MAC_CTX_new");
  OSSL_PARAM params[2];
  // The parameter stores the address of the name, which must therefore live until EVP_MAC_init has
  // read it. Length 0 tells OpenSSL to measure the string itself. The end marker in the second
  // element is what stops the library from reading past the array.
  params[0] = Lc().OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST,
                                               const_cast<char*>(DigestName(kind)), 0);
  params[1] = Lc().OSSL_PARAM_construct_end();
  // A null key pointer would mean "keep the previous key"; the empty key
  // must still be set, so point at a real (unused) byte.
  static const unsigned char kNoKey = 0;
  const auto* keyData =
      key.isEmpty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.constData());
  if (Lc().EVP_MAC_init(ctx.get(), keyData, static_cast<size_t>(key.size()), params) != 1)
    Fail("EVP_MAC_init");
  if (Lc().EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(message.constData()),
                     static_cast<size_t>(message.size())) != 1)
    Fail("EVP_MAC_update");
  QByteArray out(CryptoDigestSize(kind), '\0');
  size_t len = 0;
  if (Lc().EVP_MAC_final(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                    static_cast<size_t>(out.size())) != 1)
    Fail("EVP_MAC_final");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

// A count of zero or less gives an empty array and does not touch the library. If the generator
// fails, the call throws, so a caller does not receive the zero-filled buffer as if it were
// random.
QByteArray CryptoRandomBytes(int count) {
  if (count <= 0) return QByteArray();
  QByteArray out(count, '\0');
  if (Lc().RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1) Fail("RAND_bytes");
  return out;
}

// A uniform number from 0 to limit - 1; a limit of 0 or 1 gives 0 without drawing. For limit 10,
// 2^32 % 10 is 6, so cut is 4294967290 and the six highest draws are repeated. At least half of
// the range is kept for any limit, so the loop needs fewer than two draws on average.
uint32_t CryptoRandomBelow(uint32_t limit) {
  if (limit <= 1) return 0;
  // Draws above the last whole multiple of limit are thrown away, so that
  // every remainder is equally likely.
  const uint64_t range = uint64_t(1) << 32;
  // Needs 64 bits: when limit is a power of two nothing is cut off and cut equals 2^32, which
  // would become 0 in 32 bits and make the loop endless.
  const uint64_t cut = range - range % limit;
  for (;;) {
    const QByteArray b = CryptoRandomBytes(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[i]);
    if (v < cut) return v % limit;
  }
}

QByteArray CryptoBase64Encode(const QByteArray& data) {
  return data.toBase64();
}

// Strict decoding that ignores only spaces, tabs and line breaks. Padding is required: "QUI="
// decodes to two bytes, "QUI" returns false. On failure out is left empty; empty text succeeds
// with empty output. out must not be the same object as text, because it is cleared before text is
// read.
bool CryptoBase64Decode(const QByteArray& text, QByteArray& out) {
  out.clear();
  QByteArray clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    clean.append(c);
  }
  if (clean.size() % 4 != 0) return false;
  // At most two '=' count as padding. In "A===" the third one from the end falls into the checked
  // part, where IsBase64Char refuses it.
  qsizetype pad = 0;
  while (pad < 2 && pad < clean.size() && clean.at(clean.size() - 1 - pad) == '=') ++pad;
  for (qsizetype i = 0; i < clean.size() - pad; ++i)
    if (!IsBase64Char(clean.at(i))) return false;
  const auto result =
      QByteArray::fromBase64Encoding(clean, QByteArray::Base64Encoding |
                                                QByteArray::AbortOnBase64DecodingErrors);
  if (!result) return false;
  out = result.decoded;
  return true;
}

// ---------------------------------------------------------------------------
// AES-256-CBC

namespace {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* p) const { Lc().EVP_CIPHER_CTX_free(p); }
};
struct PkeyFree {
  void operator()(EVP_PKEY* p) const { Lc().EVP_PKEY_free(p); }
};
struct PkeyCtxFree {
  void operator()(EVP_PKEY_CTX* p) const { Lc().EVP_PKEY_CTX_free(p); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* p) const { Lc().EVP_MD_CTX_free(p); }
};
struct BioFree {
  void operator()(BIO* p) const { Lc().BIO_free(p); }
};
struct X509Free {
  void operator()(X509* p) const { Lc().X509_free(p); }
};
struct BnFree {
  void operator()(BIGNUM* p) const { Lc().BN_free(p); }
};

using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using BioPtr = std::unique_ptr<BIO, BioFree>;

// Fetched once: an explicit fetch per call costs more than the cipher work
// on small frames.
const EVP_CIPHER* Aes256Cbc() {
  static EVP_CIPHER* cipher = Lc().EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  return cipher;
}

// The library gets bare pointers and reads 32 and 16 bytes from them whatever the arrays hold, so
// a shorter key or IV would be read past its end. The check comes before any library call, and its
// exception type sets a caller's mistake apart from a failed operation.
void CheckAesArgs(const QByteArray& key, const QByteArray& iv) {
  if (key.size() != 32) throw EArgumentException(QStringLiteral("AES-256 key must be 32 bytes"));
  if (iv.size() != 16) throw EArgumentException(QStringLiteral("AES IV must be 16 bytes"));
}

// For failures where the caller gets just the fixed message. The error queue is still emptied, or
// its entries would turn up in the text of the next unrelated Fail or FailStep.
[[noreturn]] void FailPlain(const QString& message) {
  Lc().ERR_clear_error();
  throw ECryptoError(message);
}

QString LibraryErrorText() {
  const unsigned long code = Lc().ERR_get_error();
  Lc().ERR_clear_error();
  if (code == 0) return QString();
  char buf[256] = {0};
  Lc().ERR_error_string_n(code, buf, sizeof buf);
  return QString::fromLatin1(buf);
}

// The queue is read once into text, since reading empties it; the same text then serves both the
// full message and the separate argument of the exception. It may be empty when the library gave
// no reason.
[[noreturn]] void FailStep(TCryptoStep step, const char* what) {
  const QString text = LibraryErrorText();
  throw ECryptoStepError(step, text.isEmpty() ? QString::fromLatin1(what)
                                              : QString::fromLatin1(what) + QStringLiteral(": ") + text,
                         text);
}

const unsigned char* Bytes(const QByteArray& a) {
  return reinterpret_cast<const unsigned char*>(a.constData());
}

// The BIO reads straight from the array without copying it, so data must stay alive and unchanged
// as long as the BIO is in use. The callers hold the PEM text in a parameter or a local declared
// before the BIO.
BioPtr MemBio(const QByteArray& data) {
  BioPtr bio(Lc().BIO_new_mem_buf(data.constData(), static_cast<int>(data.size())));
  if (!bio) Fail("BIO_new_mem_buf");
  return bio;
}

// Asks the memory BIO for the address and length of its buffer. The bytes belong to the BIO, so
// they are copied into the result and remain valid after the BIO is freed.
QByteArray BioContents(BIO* bio) {
  char* data = nullptr;
  const long len = Lc().BIO_ctrl(bio, BIO_CTRL_INFO, 0, reinterpret_cast<char*>(&data));
  return QByteArray(data, static_cast<qsizetype>(len));
}

EVP_PKEY* Pkey(void* key) {
  return static_cast<EVP_PKEY*>(key);
}

}  // namespace

// The IV is not put into the result; the caller has to keep it for decryption. The output is
// longer than the input, because the cipher's default padding adds 1 to 16 bytes: 20 bytes become
// 32, and 16 bytes also become 32.
QByteArray CryptoAes256CbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
  CheckAesArgs(key, iv);
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(Lc().EVP_CIPHER_CTX_new());
  if (!ctx) FailPlain(QStringLiteral("Cannot initialize context"));
  if (Lc().EVP_CipherInit_ex2(ctx.get(), Aes256Cbc(), Bytes(key), Bytes(iv), 1, nullptr) != 1)
    FailPlain(QStringLiteral("Cannot initialize encryption process"));
  // Room for the largest padding, one full block. For 20 bytes of input Update writes 16 and Final
  // writes the remaining padded block behind them at o + len1, which gives 32 of the 36 bytes
  // reserved; the resize drops the rest.
  QByteArray out(plain.size() + 16, Qt::Uninitialized);
  int len1 = 0;
  int len2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (Lc().EVP_CipherUpdate(ctx.get(), o, &len1, Bytes(plain), static_cast<int>(plain.size())) != 1)
    FailPlain(QStringLiteral("Cannot encrypt"));
  if (Lc().EVP_CipherFinal_ex(ctx.get(), o + len1, &len2) != 1)
    FailPlain(QStringLiteral("Cannot finalize encryption process"));
  out.resize(len1 + len2);
  return out;
}

// The whole text in one piece: the same decryption as when it comes in parts.
QByteArray CryptoAes256CbcDecrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& cipher) {
  TAes256CbcDecryptor decryptor;
  decryptor.Start(key, iv);
  // Update may write up to one block more than it is given, hence the extra 16 bytes. For the
  // 32-byte cipher text of a 20-byte message, Update writes 16 bytes, Finish adds 4 behind them,
  // and n ends at 20.
  QByteArray out(cipher.size() + 16, Qt::Uninitialized);
  qsizetype n = decryptor.Update(cipher.constData(), cipher.size(), out.data());
  n += decryptor.Finish(out.data() + n);
  out.resize(n);
  return out;
}

TAes256CbcDecryptor::TAes256CbcDecryptor() = default;

TAes256CbcDecryptor::~TAes256CbcDecryptor() {
  if (FCtx != nullptr) Lc().EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(FCtx));
}

// Begins a new message and may be called again on the same object. The context is allocated once
// and reused; the reset drops whatever an unfinished message left in it, so no old key or partial
// block reaches the new one.
void TAes256CbcDecryptor::Start(const QByteArray& key, const QByteArray& iv) {
  CheckAesArgs(key, iv);
  if (FCtx == nullptr) FCtx = Lc().EVP_CIPHER_CTX_new();
  if (FCtx == nullptr) FailPlain(QStringLiteral("Cannot initialize context"));
  auto* ctx = static_cast<EVP_CIPHER_CTX*>(FCtx);
  Lc().EVP_CIPHER_CTX_reset(ctx);
  if (Lc().EVP_CipherInit_ex2(ctx, Aes256Cbc(), Bytes(key), Bytes(iv), 0, nullptr) != 1)
    FailPlain(QStringLiteral("Cannot initialize decryption process"));
}

// Takes cipher text in pieces of any length and returns the number of bytes written, which can be
// 0 or differ from len. The library keeps an incomplete block, and also the last complete one,
// since that may hold the padding. The caller must give out room for len + 16 bytes.
qsizetype TAes256CbcDecryptor::Update(const char* in, qsizetype len, char* out) {
  if (FCtx == nullptr) FailPlain(QStringLiteral("Cannot decrypt"));
  int written = 0;
  if (Lc().EVP_CipherUpdate(static_cast<EVP_CIPHER_CTX*>(FCtx), reinterpret_cast<unsigned char*>(out), &written,
                       reinterpret_cast<const unsigned char*>(in), static_cast<int>(len)) != 1)
    FailPlain(QStringLiteral("Cannot decrypt"));
  return written;
}

// Ends the message: removes the padding and writes what is left of the last block, less than 16
// bytes. Cipher text whose length is not a multiple of 16, or whose padding does not fit, is
// noticed only here, after Update has already handed out bytes.
qsizetype TAes256CbcDecryptor::Finish(char* out) {
  if (FCtx == nullptr) FailPlain(QStringLiteral("Cannot finalize decryption process"));
  int written = 0;
  auto* ctx = static_cast<EVP_CIPHER_CTX*>(FCtx);
  const bool ok = Lc().EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out), &written) == 1;
  // The context keeps the last block in the clear, and the key schedule,
  // until it is reset.
  Lc().EVP_CIPHER_CTX_reset(ctx);
  // Tested after the reset, not before, so that the context is also wiped when the last block was
  // bad. The next message needs Start again.
  if (!ok) FailPlain(QStringLiteral("Cannot finalize decryption process"));
  return written;
}

// ---------------------------------------------------------------------------
// Keys

TCryptoKey::TCryptoKey() = default;

TCryptoKey::~TCryptoKey() {
  if (FKey) Lc().EVP_PKEY_free(Pkey(FKey));  // an empty key needs no library
}

// The key has one owner. The source is left empty, so its destructor frees nothing, its size
// queries give 0 and it no longer claims a private part.
TCryptoKey::TCryptoKey(TCryptoKey&& other) noexcept : FKey(other.FKey), FPrivate(other.FPrivate) {
  other.FKey = nullptr;
  other.FPrivate = false;
}

TCryptoKey& TCryptoKey::operator=(TCryptoKey&& other) noexcept {
  // Without this test a self-assignment would free the key and then empty the object.
  if (this != &other) {
    if (FKey) Lc().EVP_PKEY_free(Pkey(FKey));
    FKey = other.FKey;
    FPrivate = other.FPrivate;
    other.FKey = nullptr;
    other.FPrivate = false;
  }
  return *this;
}

TCryptoKey TCryptoKey::GenerateRsa(int bits) {
  PkeyCtxPtr ctx(Lc().EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  if (!ctx) Fail("EVP_PKEY_CTX_new_from_name");
  if (Lc().EVP_PKEY_keygen_init(ctx.get()) != 1) Fail("EVP_PKEY_keygen_init");
  if (Lc().EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) != 1) Fail("EVP_PKEY_CTX_set_rsa_keygen_bits");
  EVP_PKEY* key = nullptr;
  if (Lc().EVP_PKEY_generate(ctx.get(), &key) != 1) Fail("EVP_PKEY_generate");
  // The new object takes over the raw key and frees it in its destructor. The flag true marks the
  // private part as present; PrivateDecrypt, Sign and the private exports test that flag, not the
  // key itself.
  return TCryptoKey(key, true);
}

// Accepts both PEM forms that PublicPem writes. "BEGIN RSA PUBLIC KEY" holds the bare RSA
// structure and goes through a decoder set to that form; other text goes to the reader for
// SubjectPublicKeyInfo. The header is looked for at the very first byte, so text before it leads
// to the second branch.
TCryptoKey TCryptoKey::FromPublicPem(const QByteArray& pem) {
  static const QByteArray kPkcs1Begin("-----BEGIN RSA PUBLIC KEY-----");
  // FailStep reports the oldest queued error, so an entry left by earlier work would be given as
  // the reason why this key could not be read.
  Lc().ERR_clear_error();
  const bool pkcs1 = pem.startsWith(kPkcs1Begin);
  EVP_PKEY* key = nullptr;
  if (pkcs1) {
    OSSL_DECODER_CTX* dctx = Lc().OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", "type-specific", "RSA",
                                                           EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
    if (dctx == nullptr) FailStep(TCryptoStep::LoadKey, "Cannot read public key");
    const unsigned char* data = Bytes(pem);
    size_t len = static_cast<size_t>(pem.size());
    const int ok = Lc().OSSL_DECODER_from_data(dctx, &data, &len);
    Lc().OSSL_DECODER_CTX_free(dctx);
    if (ok != 1 || key == nullptr) {
      // A decoder can fail after it has set key, so the key is released before the throw; freeing
      // null does nothing.
      Lc().EVP_PKEY_free(key);
      FailStep(TCryptoStep::LoadKey, "Cannot read public key");
    }
  } else {
    const BioPtr bio = MemBio(pem);
    key = Lc().PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    if (key == nullptr) FailStep(TCryptoStep::LoadKey, "Cannot read public key");
  }
  return TCryptoKey(key, false);
}

namespace {

// OpenSSL calls this only when the PEM text is encrypted, so a plain key loads without an event.
// With no event set, -1 makes the read fail; passing no callback at all would have let the library
// ask on the terminal. At most size bytes are copied, and the return value gives the length, as no
// terminating zero is written.
int PassphraseCallback(char* buf, int size, int /*rwflag*/, void* u) {
  const auto* event = static_cast<const TCryptoPassphraseEvent*>(u);
  if (event == nullptr || !*event) return -1;
  const QByteArray pass = (*event)();
  const int len = std::min(size, static_cast<int>(pass.size()));
  memcpy(buf, pass.constData(), static_cast<size_t>(len));
  return len;
}

}  // namespace

TCryptoKey TCryptoKey::FromPrivatePem(const QByteArray& pem, const TCryptoPassphraseEvent& passphrase) {
  Lc().ERR_clear_error();
  const BioPtr bio = MemBio(pem);
  EVP_PKEY* key = Lc().PEM_read_bio_PrivateKey(bio.get(), nullptr, PassphraseCallback,
                                          const_cast<TCryptoPassphraseEvent*>(&passphrase));
  if (key == nullptr) FailStep(TCryptoStep::LoadKey, "Cannot read private key");
  return TCryptoKey(key, true);
}

TCryptoKey TCryptoKey::FromCertificatePem(const QByteArray& pem) {
  Lc().ERR_clear_error();
  const BioPtr bio = MemBio(pem);
  std::unique_ptr<X509, X509Free> cert(Lc().PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!cert) FailStep(TCryptoStep::LoadCertificate, "Cannot read certificate");
  // Returns a reference of its own, so the key lives on after the certificate is freed at the end
  // of this method.
  EVP_PKEY* key = Lc().X509_get_pubkey(cert.get());
  if (key == nullptr) FailStep(TCryptoStep::CertificateKey, "Certificate holds no public key");
  return TCryptoKey(key, false);
}

// Both numbers are unsigned, most significant byte first, the same form that RsaModulus and
// RsaExponent return: the exponent 65537 is the bytes 01 00 01. An empty component is refused
// here, since the library would read it as the number zero.
TCryptoKey TCryptoKey::FromRsaComponents(const QByteArray& modulus, const QByteArray& exponent) {
  if (modulus.isEmpty() || exponent.isEmpty()) throw ERangeError(QStringLiteral("Empty RSA key component"));
  std::unique_ptr<BIGNUM, BnFree> n(Lc().BN_bin2bn(Bytes(modulus), static_cast<int>(modulus.size()), nullptr));
  std::unique_ptr<BIGNUM, BnFree> e(Lc().BN_bin2bn(Bytes(exponent), static_cast<int>(exponent.size()), nullptr));
  if (!n || !e) Fail("BN_bin2bn");
  OSSL_PARAM_BLD* bld = Lc().OSSL_PARAM_BLD_new();
  if (bld == nullptr) Fail("OSSL_PARAM_BLD_new");
  OSSL_PARAM* params = nullptr;
  // The builder keeps references to n and e until the parameters are made, so both must still
  // exist at this point. If a push fails, params stays null and the check after the builder is
  // freed reports it.
  if (Lc().OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n.get()) == 1 &&
      Lc().OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e.get()) == 1)
    params = Lc().OSSL_PARAM_BLD_to_param(bld);
  Lc().OSSL_PARAM_BLD_free(bld);
  if (params == nullptr) Fail("OSSL_PARAM_BLD_to_param");
  PkeyCtxPtr ctx(Lc().EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* key = nullptr;
  const bool ok = ctx && Lc().EVP_PKEY_fromdata_init(ctx.get()) == 1 &&
                  Lc().EVP_PKEY_fromdata(ctx.get(), &key, EVP_PKEY_PUBLIC_KEY, params) == 1;
  // Freed before the result is tested, so that the throw below does not leak it.
  Lc().OSSL_PARAM_free(params);
  if (!ok) FailStep(TCryptoStep::LoadKey, "Cannot build public key");
  return TCryptoKey(key, false);
}

bool TCryptoKey::IsRsa() const {
  return FKey != nullptr && Lc().EVP_PKEY_is_a(Pkey(FKey), "RSA") == 1;
}

int TCryptoKey::Bits() const {
  return FKey == nullptr ? 0 : Lc().EVP_PKEY_get_bits(Pkey(FKey));
}

// The largest output of one operation with this key, in bytes. For RSA that is the length of the
// modulus: 256 for a 2048-bit key. An empty key gives 0.
int TCryptoKey::Size() const {
  return FKey == nullptr ? 0 : Lc().EVP_PKEY_get_size(Pkey(FKey));
}

namespace {

// Empty when there is no key or the key has no such number, for instance when it is not RSA. The
// queue is cleared in that case because this counts as an answer and not as a failure.
QByteArray BnParam(void* key, const char* name) {
  BIGNUM* bn = nullptr;
  if (key == nullptr || Lc().EVP_PKEY_get_bn_param(Pkey(key), name, &bn) != 1) {
    Lc().ERR_clear_error();
    return QByteArray();
  }
  // Rounds bits up to whole bytes: 65537 has 17 bits, (17 + 7) / 8 gives 3. The result has no
  // leading zero bytes.
  QByteArray out((Lc().BN_num_bits(bn) + 7) / 8, '\0');
  Lc().BN_bn2bin(bn, reinterpret_cast<unsigned char*>(out.data()));
  Lc().BN_free(bn);
  return out;
}

// selection chooses the public or the whole key, structure the layout inside the PEM text. The
// library allocates the output, so it is copied and then given back to the library's own free
// function; OPENSSL_free is a macro and cannot be looked up by name.
QByteArray Encode(void* key, int selection, const char* structure) {
  if (key == nullptr) throw ECryptoError(QStringLiteral("No key"));
  OSSL_ENCODER_CTX* ectx =
      Lc().OSSL_ENCODER_CTX_new_for_pkey(Pkey(key), selection, "PEM", structure, nullptr);
  if (ectx == nullptr) Fail("OSSL_ENCODER_CTX_new_for_pkey");
  unsigned char* data = nullptr;
  size_t len = 0;
  const int ok = Lc().OSSL_ENCODER_to_data(ectx, &data, &len);
  Lc().OSSL_ENCODER_CTX_free(ectx);
  if (ok != 1) Fail("OSSL_ENCODER_to_data");
  QByteArray out(reinterpret_cast<const char*>(data), static_cast<qsizetype>(len));
  Lc().CRYPTO_free(data, OPENSSL_FILE, OPENSSL_LINE);
  return out;
}

// The padding is set on this context and not on the key, so one operation's settings do not carry
// over to the next and the const methods leave the key as it was.
PkeyCtxPtr KeyContext(void* key) {
  if (key == nullptr) throw ECryptoStepError(TCryptoStep::Init, QStringLiteral("No key"), QString());
  PkeyCtxPtr ctx(Lc().EVP_PKEY_CTX_new_from_pkey(nullptr, Pkey(key), nullptr));
  if (!ctx) FailStep(TCryptoStep::Init, "Cannot create key context");
  return ctx;
}

}  // namespace

QByteArray TCryptoKey::RsaModulus() const {
  return BnParam(FKey, OSSL_PKEY_PARAM_RSA_N);
}

QByteArray TCryptoKey::RsaExponent() const {
  return BnParam(FKey, OSSL_PKEY_PARAM_RSA_E);
}

// Pkcs1 gives the "RSA PUBLIC KEY" text, the other form the general "PUBLIC KEY" text.
// FromPublicPem tells them apart by that header.
QByteArray TCryptoKey::PublicPem(TPublicPemForm form) const {
  return Encode(FKey, EVP_PKEY_PUBLIC_KEY,
                form == TPublicPemForm::Pkcs1 ? "type-specific" : "SubjectPublicKeyInfo");
}

QByteArray TCryptoKey::PrivatePem() const {
  if (!FPrivate) throw ECryptoError(QStringLiteral("Key has no private part"));
  return Encode(FKey, EVP_PKEY_KEYPAIR, "type-specific");
}

// Writes the key in the PKCS #8 layout, encrypted under the passphrase; FromPrivatePem reads it
// back when its event supplies the same one. An empty passphrase is refused before the encoder is
// made. The steps are chained so that nothing is encoded unless both the cipher and the passphrase
// were accepted.
QByteArray TCryptoKey::PrivatePemEncrypted(const QByteArray& passphrase) const {
  if (!FPrivate) throw ECryptoError(QStringLiteral("Key has no private part"));
  if (passphrase.isEmpty()) throw ECryptoError(QStringLiteral("Empty passphrase"));
  OSSL_ENCODER_CTX* ectx =
      Lc().OSSL_ENCODER_CTX_new_for_pkey(Pkey(FKey), EVP_PKEY_KEYPAIR, "PEM", "PrivateKeyInfo", nullptr);
  if (ectx == nullptr) Fail("OSSL_ENCODER_CTX_new_for_pkey");
  unsigned char* data = nullptr;
  size_t len = 0;
  const int ok = Lc().OSSL_ENCODER_CTX_set_cipher(ectx, "AES-256-CBC", nullptr) == 1 &&
                 Lc().OSSL_ENCODER_CTX_set_passphrase(ectx, Bytes(passphrase),
                                                      static_cast<size_t>(passphrase.size())) == 1 &&
                 Lc().OSSL_ENCODER_to_data(ectx, &data, &len) == 1;
  Lc().OSSL_ENCODER_CTX_free(ectx);
  if (!ok) Fail("OSSL_ENCODER_to_data");
  QByteArray out(reinterpret_cast<const char*>(data), static_cast<qsizetype>(len));
  // Overwrites the library's buffer before freeing it, unlike the plain free in Encode.
  Lc().CRYPTO_clear_free(data, len, OPENSSL_FILE, OPENSSL_LINE);
  return out;
}

// Encrypts a single block. PKCS #1 v1.5 padding takes at least 11 bytes, so a 2048-bit key accepts
// up to 245 bytes and gives 256. Longer input throws with TCryptoStep::Final. The first call,
// without an output buffer, only asks for the size.
QByteArray TCryptoKey::PublicEncrypt(const QByteArray& plain) const {
  const PkeyCtxPtr ctx = KeyContext(FKey);
  if (Lc().EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
      Lc().EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
    FailStep(TCryptoStep::Init, "Cannot initialize RSA encryption");
  size_t len = 0;
  if (Lc().EVP_PKEY_encrypt(ctx.get(), nullptr, &len, Bytes(plain), static_cast<size_t>(plain.size())) != 1)
    FailStep(TCryptoStep::Final, "RSA encryption failed");
  QByteArray out(static_cast<qsizetype>(len), '\0');
  if (Lc().EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, Bytes(plain),
                       static_cast<size_t>(plain.size())) != 1)
    FailStep(TCryptoStep::Final, "RSA encryption failed");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

QByteArray TCryptoKey::PrivateDecrypt(const QByteArray& cipher) const {
  if (!FPrivate) throw ECryptoStepError(TCryptoStep::Init, QStringLiteral("Key has no private part"), QString());
  const PkeyCtxPtr ctx = KeyContext(FKey);
  if (Lc().EVP_PKEY_decrypt_init(ctx.get()) != 1 ||
      Lc().EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
    FailStep(TCryptoStep::Init, "Cannot initialize RSA decryption");
  // The size from the first call is an upper bound, as the length of the message is known only
  // after the padding is removed. The second call sets the real one: with a 2048-bit key and a
  // 20-byte message, len goes from 256 to 20, and the resize cuts the buffer to it.
  size_t len = 0;
  if (Lc().EVP_PKEY_decrypt(ctx.get(), nullptr, &len, Bytes(cipher), static_cast<size_t>(cipher.size())) != 1)
    FailStep(TCryptoStep::Final, "RSA decryption failed");
  QByteArray out(static_cast<qsizetype>(len), '\0');
  if (Lc().EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, Bytes(cipher),
                       static_cast<size_t>(cipher.size())) != 1)
    FailStep(TCryptoStep::Final, "RSA decryption failed");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

// Hashes data itself, so pass the message and not its digest. No padding is chosen, which for RSA
// means PKCS #1 v1.5. Testing FPrivate is enough before the key is used, because the flag is set
// along with a loaded key and cleared when the key is moved away.
QByteArray TCryptoKey::Sign(TDigestKind digest, const QByteArray& data) const {
  if (!FPrivate) throw ECryptoStepError(TCryptoStep::Init, QStringLiteral("Key has no private part"), QString());
  const auto md = FetchDigest(digest);
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(Lc().EVP_MD_CTX_new());
  if (!ctx || Lc().EVP_DigestSignInit(ctx.get(), nullptr, md.get(), nullptr, Pkey(FKey)) != 1)
    FailStep(TCryptoStep::Init, "Cannot initialize signing");
  if (Lc().EVP_DigestSignUpdate(ctx.get(), data.constData(), static_cast<size_t>(data.size())) != 1)
    FailStep(TCryptoStep::Update, "Cannot sign data");
  size_t len = 0;
  if (Lc().EVP_DigestSignFinal(ctx.get(), nullptr, &len) != 1) FailStep(TCryptoStep::Final, "Cannot finish signing");
  QByteArray out(static_cast<qsizetype>(len), '\0');
  // len goes in as the room available and comes back as the bytes written, which for some key
  // types is less than the bound asked for above; hence the resize.
  if (Lc().EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len) != 1)
    FailStep(TCryptoStep::Final, "Cannot finish signing");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

bool TCryptoKey::Verify(TDigestKind digest, const QByteArray& data, const QByteArray& signature) const {
  if (FKey == nullptr) throw ECryptoStepError(TCryptoStep::Init, QStringLiteral("No key"), QString());
  const auto md = FetchDigest(digest);
  std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(Lc().EVP_MD_CTX_new());
  if (!ctx || Lc().EVP_DigestVerifyInit(ctx.get(), nullptr, md.get(), nullptr, Pkey(FKey)) != 1)
    FailStep(TCryptoStep::Init, "Cannot initialize verification");
  if (Lc().EVP_DigestVerifyUpdate(ctx.get(), data.constData(), static_cast<size_t>(data.size())) != 1)
    FailStep(TCryptoStep::Update, "Cannot verify data");
  // The library answers 1 for a match, 0 for a mismatch and may answer a negative number for an
  // error such as a malformed signature. All but 1 become false, and the queued errors are
  // dropped. Exceptions are left for a missing key and for failures in the steps before this one.
  const int ok = Lc().EVP_DigestVerifyFinal(ctx.get(), Bytes(signature), static_cast<size_t>(signature.size()));
  Lc().ERR_clear_error();
  return ok == 1;
}

// Builds an X.509 certificate whose subject and issuer are the same name, signed with key itself,
// and returns it as PEM. The order matters: the name before it is copied to the issuer, the
// extensions before the signature.
QByteArray CryptoSelfSignedCertificate(const TCryptoKey& key, const QString& commonName, int days,
                                       const QStringList& dnsNames, const QStringList& ipAddresses) {
  if (!key.HasPrivate()) throw ECryptoError(QStringLiteral("Key has no private part"));
  // The key object keeps its EVP_PKEY private; go through PEM to borrow it.
  const QByteArray privPem = key.PrivatePem();
  const BioPtr keyBio = MemBio(privPem);
  PkeyPtr pkey(Lc().PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
  if (!pkey) Fail("PEM_read_bio_PrivateKey");
  std::unique_ptr<X509, X509Free> cert(Lc().X509_new());
  if (!cert) Fail("X509_new");
  // Version numbers count from zero, so 2 means X.509 version 3, the one that allows the
  // extensions added below.
  Lc().X509_set_version(cert.get(), 2);
  // The mask keeps the low 31 bits of the time in milliseconds, so the serial number is not
  // negative and fits a long of any width. The values repeat after about 24.8 days.
  Lc().ASN1_INTEGER_set(Lc().X509_get_serialNumber(cert.get()),
                   static_cast<long>(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF));
  // Valid from one minute ago, so a computer whose clock is slightly behind does not see a
  // certificate from the future. The end is counted from now: 365 days are 31536000 seconds.
  Lc().X509_gmtime_adj(Lc().X509_getm_notBefore(cert.get()), -60);
  Lc().X509_gmtime_adj(Lc().X509_getm_notAfter(cert.get()), static_cast<long>(days) * 86400L);
  Lc().X509_set_pubkey(cert.get(), pkey.get());
  X509_NAME* name = Lc().X509_get_subject_name(cert.get());
  const QByteArray cn = commonName.toUtf8();
  Lc().X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, Bytes(cn), static_cast<int>(cn.size()), -1, 0);
  // Copies the name as it is now, so the common name must already be in it. name itself belongs to
  // the certificate and is not freed here.
  Lc().X509_set_issuer_name(cert.get(), name);
  QStringList alt;
  for (const QString& d : dnsNames) alt << QStringLiteral("DNS:") + d;
  for (const QString& ip : ipAddresses) alt << QStringLiteral("IP:") + ip;
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  // The certificate is given as both issuer and subject, since it signs itself. The line before is
  // a macro that just sets a field of v3, so it needs no entry in the function table.
  Lc().X509V3_set_ctx(&v3, cert.get(), cert.get(), nullptr, nullptr, 0);
  auto addExt = [&](int nid, const QByteArray& value) {
    X509_EXTENSION* ext = Lc().X509V3_EXT_conf_nid(nullptr, &v3, nid, value.constData());
    if (ext == nullptr) Fail("X509V3_EXT_conf_nid");
    // The certificate stores a copy, so the extension made here is freed right after.
    Lc().X509_add_ext(cert.get(), ext, -1);
    Lc().X509_EXTENSION_free(ext);
  };
  addExt(NID_basic_constraints, "critical,CA:TRUE");
  // Entries are joined as in "DNS:a,DNS:b". With no names the extension is left out, because there
  // is no value to build it from.
  if (!alt.isEmpty()) addExt(NID_subject_alt_name, alt.join(QLatin1Char(',')).toLatin1());
  // The signature covers all the fields set above; a change made after this line would leave it
  // invalid. The return value is the signature's length, so 0 is the failure.
  if (Lc().X509_sign(cert.get(), pkey.get(), Lc().EVP_sha256()) == 0) Fail("X509_sign");
  BioPtr out(Lc().BIO_new(Lc().BIO_s_mem()));
  if (!out || Lc().PEM_write_bio_X509(out.get(), cert.get()) != 1) Fail("PEM_write_bio_X509");
  return BioContents(out.get());
}
