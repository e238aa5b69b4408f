/*
 * Takes a public key sent with "PREF" "rsa", rewrites it in one PEM form through OpenSSL and
 * stores it on the user with the given login. The user is looked up at each request under the
 * state's mutex, so it may be added after the install.
 */
#include "support/FakeRegistryAvain.h"
#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <mutex>
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"

namespace {

using fakeserver::TFakeParams;

// PKCS#1 or SubjectPublicKeyInfo PEM in, SubjectPublicKeyInfo PEM out; empty
// when the text is no RSA public key.
QByteArray FakeAvainSpki(const QByteArray& pem) {
  EVP_PKEY* key = nullptr;
  OSSL_DECODER_CTX* dctx =
      OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", nullptr, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
  if (dctx == nullptr) return {};
  const unsigned char* data = reinterpret_cast<const unsigned char*>(pem.constData());
  size_t len = static_cast<size_t>(pem.size());
  const bool ok = OSSL_DECODER_from_data(dctx, &data, &len) == 1;
  OSSL_DECODER_CTX_free(dctx);
  if (!ok || key == nullptr) return {};
  BIO* bio = BIO_new(BIO_s_mem());
  QByteArray out;
  // The challenge encryption reads keys with PEM_read_bio_PUBKEY, which takes no PKCS#1 form,
  // hence the rewriting.
  if (PEM_write_bio_PUBKEY(bio, key) == 1) {
    char* p = nullptr;
    const long n = BIO_get_mem_data(bio, &p);
    out = QByteArray(p, static_cast<qsizetype>(n));
  }
  BIO_free(bio);
  EVP_PKEY_free(key);
  return out;
}

TFakeReply FakeAvainCode(int32_t code) {
  TFakeParams p;
  p.Code = code;
  return TFakeReply::Of(p.Build());
}

}  // namespace

void InstallFakeKeyRegistration(TFakeRegistryServer& server, const QString& login) {
  server.SetHandler("PREF", [login](const TFakeRequest& r, TFakeRegistryServer& srv) {
    TFakeParams a;
    if (!TFakeParams::Parse(r.Payload, a) || a.TextAt(0) != QStringLiteral("rsa")) return FakeAvainCode(400);
    const QByteArray spki = FakeAvainSpki(a.TextAt(1).toLatin1());
    TFakeRegistryState& s = srv.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    TFakeUser* u = s.FindUser(login);
    // A refused request leaves the user's earlier key in place.
    if (u == nullptr || spki.isEmpty()) return FakeAvainCode(400);
    u->PublicKeyPem = spki;
    return FakeAvainCode(200);
  });
}
