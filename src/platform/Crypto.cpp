#include "platform/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>

namespace {

const char* DigestName(TDigestKind kind) {
  switch (kind) {
    case TDigestKind::Md5: return "MD5";
    case TDigestKind::Sha1: return "SHA1";
    case TDigestKind::Sha256: return "SHA256";
    case TDigestKind::Sha512: return "SHA512";
  }
  return "SHA256";
}

[[noreturn]] void Fail(const char* what) {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  char buf[256] = {0};
  if (code != 0) ERR_error_string_n(code, buf, sizeof buf);
  throw ECryptoError(QStringLiteral("%1 failed%2")
                         .arg(QString::fromLatin1(what),
                              code != 0 ? QStringLiteral(": ") + QString::fromLatin1(buf) : QString()));
}

struct MdFree {
  void operator()(EVP_MD* p) const { EVP_MD_free(p); }
};
struct MacFree {
  void operator()(EVP_MAC* p) const { EVP_MAC_free(p); }
};
struct MacCtxFree {
  void operator()(EVP_MAC_CTX* p) const { EVP_MAC_CTX_free(p); }
};

std::unique_ptr<EVP_MD, MdFree> FetchDigest(TDigestKind kind) {
  std::unique_ptr<EVP_MD, MdFree> md(EVP_MD_fetch(nullptr, DigestName(kind), nullptr));
  if (!md) Fail("EVP_MD_fetch");
  return md;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

int CryptoDigestSize(TDigestKind kind) {
  switch (kind) {
    case TDigestKind::Md5: return 16;
    case TDigestKind::Sha1: return 20;
    case TDigestKind::Sha256: return 32;
    case TDigestKind::Sha512: return 64;
  }
  return 0;
}

int CryptoBlockSize(TDigestKind kind) {
  return kind == TDigestKind::Sha512 ? 128 : 64;
}

QByteArray CryptoDigest(TDigestKind kind, const QByteArray& data) {
  const auto md = FetchDigest(kind);
  QByteArray out(EVP_MD_get_size(md.get()), '\0');
  unsigned int len = 0;
  if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()),
                 reinterpret_cast<unsigned char*>(out.data()), &len, md.get(), nullptr) != 1)
    Fail("EVP_Digest");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

QByteArray CryptoHmac(TDigestKind kind, const QByteArray& key, const QByteArray& message) {
  std::unique_ptr<EVP_MAC, MacFree> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  if (!mac) Fail("EVP_MAC_fetch");
  std::unique_ptr<EVP_MAC_CTX, MacCtxFree> ctx(EVP_MAC_CTX_new(mac.get()));
  if (!ctx) Fail("EVP_MAC_CTX_new");
  OSSL_PARAM params[2];
  params[0] = OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST,
                                               const_cast<char*>(DigestName(kind)), 0);
  params[1] = OSSL_PARAM_construct_end();
  // A null key pointer would mean "keep the previous key"; the empty key
  // must still be set, so point at a real (unused) byte.
  static const unsigned char kNoKey = 0;
  const auto* keyData =
      key.isEmpty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.constData());
  if (EVP_MAC_init(ctx.get(), keyData, static_cast<size_t>(key.size()), params) != 1)
    Fail("EVP_MAC_init");
  if (EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(message.constData()),
                     static_cast<size_t>(message.size())) != 1)
    Fail("EVP_MAC_update");
  QByteArray out(CryptoDigestSize(kind), '\0');
  size_t len = 0;
  if (EVP_MAC_final(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                    static_cast<size_t>(out.size())) != 1)
    Fail("EVP_MAC_final");
  out.resize(static_cast<qsizetype>(len));
  return out;
}

QByteArray CryptoRandomBytes(int count) {
  if (count <= 0) return QByteArray();
  QByteArray out(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1) Fail("RAND_bytes");
  return out;
}

QByteArray CryptoBase64Encode(const QByteArray& data) {
  return data.toBase64();
}

bool CryptoBase64Decode(const QByteArray& text, QByteArray& out) {
  out.clear();
  QByteArray clean;
  clean.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    clean.append(c);
  }
  if (clean.size() % 4 != 0) return false;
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
