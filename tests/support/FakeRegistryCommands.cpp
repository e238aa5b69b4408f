/*
 * Answers the registry's basic commands from one shared TFakeRegistryState. Most bodies are plain
 * functions wrapped by Locked or WithArgs, which take the state's mutex, while Logn and Card read
 * their own payload format and lock for themselves. Key logins need two requests: the first stores
 * a random challenge and sends it encrypted, the second must bring back the decrypted bytes. Tests
 * steer the answers by changing the state.
 */
#include "support/FakeRegistryCommands.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <QUuid>

using namespace fakeserver;

// The login must match exactly, case included. The result points into Users, so callers keep the
// state's lock for as long as they use it.
TFakeUser* TFakeRegistryState::FindUser(const QString& login) {
  for (TFakeUser& u : Users)
    if (u.Login == login) return &u;
  return nullptr;
}

TFakeUser* TFakeRegistryState::FindUserByCard(int32_t card) {
  for (TFakeUser& u : Users)
    if (u.Card == card) return &u;
  return nullptr;
}

QString TFakeRegistryState::LoginClientId(const TFakeUser& User) {
  const QString id =
      UniqueClientIds ? QUuid::createUuid().toString(QUuid::WithBraces).toUpper() : ServerClientId;
  // The login handlers call this with the state's mutex held, so an OnLogin callback must not lock
  // it again: std::mutex is not recursive and would deadlock.
  if (OnLogin) OnLogin(User, id);
  return id;
}

// Unlike logins, register names are compared without regard to case.
TFakeRegister* TFakeRegistryState::FindRegister(const QString& name) {
  for (TFakeRegister& r : Registers)
    if (r.Name.compare(name, Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

QByteArray FakeCard(int32_t number, const QList<QPair<int32_t, QByteArray>>& fields) {
  // The header is 18 bytes, zero but for the card number in bytes 14 to 17. The fields follow
  // directly, each as number, size and data.
  QByteArray card(18, '\0');
  const QByteArray n = Int32Le(number);
  for (int i = 0; i < 4; ++i) card[14 + i] = n[i];
  for (const auto& [num, data] : fields) {
    card.append(static_cast<char>(num & 0xFF));
    card.append(static_cast<char>((num >> 8) & 0xFF));
    // One size byte serves up to 254 bytes of data. The value 255 is kept as a marker that a
    // 32-bit size follows, so 254 bytes cost one size byte and 255 bytes cost five. Field 5 with
    // "abc" becomes 5, 0, 3 and the three letters.
    if (data.size() < 255) {
      card.append(static_cast<char>(data.size()));
    } else {
      card.append(static_cast<char>(0xFF));
      card.append(Int32Le(static_cast<int32_t>(data.size())));
    }
    card.append(data);
  }
  return card;
}

namespace {

// Returns empty when the key can't be read or the encryption fails. The first EVP_PKEY_encrypt
// call has no output buffer and only asks for the size needed; the second encrypts and sets the
// true length.
QByteArray RsaEncrypt(const QByteArray& publicPem, const QByteArray& plain) {
  BIO* bio = BIO_new_mem_buf(publicPem.constData(), static_cast<int>(publicPem.size()));
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (key == nullptr) return {};
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
  size_t outLen = 0;
  QByteArray out;
  if (ctx != nullptr && EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
      EVP_PKEY_encrypt(ctx, nullptr, &outLen, reinterpret_cast<const unsigned char*>(plain.constData()),
                       static_cast<size_t>(plain.size())) == 1) {
    out.resize(static_cast<qsizetype>(outLen));
    if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen,
                         reinterpret_cast<const unsigned char*>(plain.constData()),
                         static_cast<size_t>(plain.size())) == 1)
      out.resize(static_cast<qsizetype>(outLen));
    else
      out.clear();
  }
  EVP_PKEY_CTX_free(ctx);
  EVP_PKEY_free(key);
  return out;
}

QByteArray RandomChallenge() {
  QByteArray out(32, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), 32);
  return out;
}

TFakeReply Params(const TFakeParams& p) { return TFakeReply::Of(p.Build()); }

TFakeReply Code(int32_t code) {
  TFakeParams p;
  p.Code = code;
  return Params(p);
}

// A command on the registry state: the body runs under the state's lock.
using TStateBody = TFakeReply (*)(TFakeRegistryState& s);
// A parameter-list command: a malformed payload is refused with 400, the
// body gets the arguments and runs under the state's lock.
using TArgsBody = TFakeReply (*)(const TFakeParams& a, TFakeRegistryState& s);

// For commands without arguments: the payload is ignored. The body must not lock the state's mutex
// itself.
TFakeHandler Locked(TStateBody body) {
  return [body](const TFakeRequest&, TFakeRegistryServer& server) {
    TFakeRegistryState& s = server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    return body(s);
  };
}

TFakeHandler WithArgs(TArgsBody body) {
  return [body](const TFakeRequest& r, TFakeRegistryServer& server) {
    TFakeParams a;
    // Parsing needs no state, so a malformed payload is turned away before the lock is taken.
    if (!TFakeParams::Parse(r.Payload, a)) return Code(400);
    TFakeRegistryState& s = server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    return body(a, s);
  };
}

TFakeReply Helo(TFakeRegistryState& s) {
  const TFakeHelo& h = s.Helo;
  TFakeParams p;
  // Parameters are positional, so the optional groups can only be added at the end and in this
  // order. The first two lines give 12, and the steps below bring the total to 14, 16, 17 and 21.
  // A ParamCount between two steps gets the lower one: 15 sends 14.
  p.Text("5.1.0").Bool(h.TestiKanta).Text("x").DateTime(h.VersioPvm).DateTime(h.KantaPvm).Int(h.FeatureBits);
  p.Bool(false).Text("").Text("loki.example").Int(5432).Int(3).Bool(false);
  if (h.ParamCount >= 14) p.Text("").Text(h.GradebookMode);
  if (h.ParamCount >= 16) p.Int(0).Text("loki-avain");
  if (h.ParamCount >= 17) p.Text(h.MasterKey);
  if (h.ParamCount >= 21) p.Text("loki-kayttaja").Text(h.AccessLogPassword).Text("loki-kanta").Bool(true);
  return Params(p);
}

TFakeReply Dbls(TFakeRegistryState& s) {
  QByteArray out;
  // Each register is one length-prefixed record of four length-prefixed texts and two 32-bit index
  // fields. An empty list gives an empty reply.
  for (const TFakeRegister& r : s.Registers)
    out += Len32(Len32(Utf8OrLatin1(r.Name)) + Len32(Utf8OrLatin1(r.Fi)) + Len32(Utf8OrLatin1(r.Sv)) +
                 Len32(Utf8OrLatin1(r.En)) + Int32Le(r.IndexKentta) + Int32Le(r.ReadIndexKentta));
  return TFakeReply::Of(out);
}

// "LOGN": 16-bit texts login and password, school, reason, client type.
TFakeReply Logn(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeReader in{r.Payload};
  const QString login = DecodeText(in.Len16());
  const QString password = DecodeText(in.Len16());
  const int32_t school = in.Int();
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const TFakeUser* u = s.FindUser(login);
  // An unknown login, a wrong password and a wrong school all get the same empty reply. A user
  // with School 0 may log in to any school; one with School 7 is refused when the request says 3.
  if (u == nullptr || u->Password != password || (u->School != 0 && u->School != school)) return TFakeReply::Of({});
  return TFakeReply::Of(Int32Le(u->Card) + Text16(s.Maintenance) + QByteArray(u->MFA ? "1" : "0") +
                        Text16(s.LoginClientId(*u)));
}

// Handles both steps of a key login, for a user and for the global key. Challenges are kept by
// card number, and 0 is the global key's slot.
TFakeReply Lgnk(const TFakeParams& a, TFakeRegistryState& s) {
  const QString sub = a.TextAt(0);
  TFakeParams p;
  if (sub == QStringLiteral("challenge")) {
    const TFakeUser* u = s.FindUser(a.TextAt(1));
    if (u == nullptr || u->PublicKeyPem.isEmpty()) return Code(404);
    const QByteArray challenge = RandomChallenge();
    // A new challenge replaces an earlier one for the same card, so only the latest can be
    // answered.
    s.Challenges[u->Card] = challenge;
    p.Int(u->Card).Raw(RsaEncrypt(u->PublicKeyPem, challenge));
    return Params(p);
  }
  if (sub == QStringLiteral("globalchallenge")) {
    if (a.TextAt(3) != s.GlobalKeyName || s.GlobalKeyPem.isEmpty()) return Code(404);
    const QByteArray challenge = RandomChallenge();
    s.Challenges[0] = challenge;
    p.Raw(RsaEncrypt(s.GlobalKeyPem, challenge));
    return Params(p);
  }
  if (sub == QStringLiteral("login")) {
    const int32_t card = a.IntAt(1);
    const auto it = s.Challenges.find(card);
    const TFakeUser* u = s.FindUserByCard(card);
    // The client proves it has the private key by returning the decrypted challenge byte for byte.
    // A wrong answer gives 403 and leaves the challenge stored.
    if (it == s.Challenges.end() || u == nullptr || it->second != a.RawAt(2)) return Code(403);
    // Erased on success, so the same answer can't log in twice.
    s.Challenges.erase(it);
    p.Int(card).Text(s.Maintenance).Bool(u->MFA).Text(s.LoginClientId(*u));
    return Params(p);
  }
  if (sub == QStringLiteral("globallogin")) {
    const auto it = s.Challenges.find(0);
    if (it == s.Challenges.end() || it->second != a.RawAt(2)) return Code(403);
    s.Challenges.erase(it);
    p.Text(s.ServerClientId).Bool(true);
    return Params(p);
  }
  return Code(400);
}

TFakeReply Oidl(const TFakeParams& a, TFakeRegistryState& s) {
  const QString token = a.TextAt(3);
  for (const TFakeUser& u : s.Users) {
    // Users without a token are skipped first; otherwise a request with an empty token would match
    // them.
    if (u.OpenIdAccessToken.isEmpty() || u.OpenIdAccessToken != token) continue;
    TFakeParams p;
    p.Int(u.Card).Text(u.Login).Text("").Int(a.IntAt(0)).Text(s.Maintenance).Bool(u.MFA).Text(s.LoginClientId(u));
    return Params(p);
  }
  return Code(403);
}

TFakeReply Oids(TFakeRegistryState& s) {
  TFakeParams p;
  p.Json(s.OpenIdSettingsJson);
  return Params(p);
}

TFakeReply Mbar(TFakeRegistryState& s) {
  TFakeParams p;
  p.Json(s.MessagebarItemsJson);
  return Params(p);
}

// "MFA ": the check answers for the first user with multi-factor on.
TFakeReply Mfa(const TFakeParams& a, TFakeRegistryState& s) {
  const TFakeUser* u = nullptr;
  for (const TFakeUser& x : s.Users)
    if (x.MFA) u = u ? u : &x;
  const QString sub = a.TextAt(0);
  // With no multi-factor user at all, every code is refused with 400.
  if (sub == QStringLiteral("validate")) return Code(u != nullptr && a.TextAt(1) == u->OneTimeCode ? 200 : 400);
  if (sub == QStringLiteral("enabled")) {
    TFakeParams p;
    p.Bool(u != nullptr);
    return Params(p);
  }
  return Code(400);
}

TFakeReply Tuki(const TFakeParams& a, TFakeRegistryState& s) {
  const QString sub = a.TextAt(0);
  TFakeParams p;
  if (sub == QStringLiteral("supported")) {
    p.Bool(s.SupportSupported);
    return Params(p);
  }
  if (sub == QStringLiteral("open")) {
    // Both the user and the password must match the state's support account. "close" below checks
    // nothing and always answers 200.
    if (a.TextAt(1) != s.SupportUser || a.TextAt(2) != s.SupportPassword) return Code(403);
    p.Text("TUKI-1");
    return Params(p);
  }
  if (sub == QStringLiteral("close")) return Code(200);
  return Code(400);
}

TFakeReply Supp(const TFakeParams& a, TFakeRegistryState& s) {
  const QString sub = a.TextAt(0);
  TFakeParams p;
  if (sub == QStringLiteral("list")) {
    // The challenge goes out as base64, which needs no escaping inside the JSON text, but "use"
    // compares the raw bytes. The client therefore has to decode it before sending it back.
    p.Json(QByteArray(R"({"list":[{"id":"k1","name":"Koulu 1","challenge":")") + s.SupportChallenge.toBase64() +
           R"("}]})");
    return Params(p);
  }
  if (sub == QStringLiteral("use")) {
    if (a.TextAt(1) != QStringLiteral("k1") || a.TextAt(2) != s.SupportPassword || a.RawAt(3) != s.SupportChallenge)
      return Code(403);
    p.Text(s.SupportUser).Text("satunnainen").Int(7);
    return Params(p);
  }
  return Code(400);
}

TFakeReply Pref(const TFakeParams& a, TFakeRegistryState&) {
  if (a.TextAt(0) == QStringLiteral("password")) {
    TFakeParams p;
    p.Info = "Salasana vaihdettu";
    // Equal texts in the second and third argument answer 4, differing ones 1. No password is
    // stored on a user either way.
    p.Int(a.TextAt(1) == a.TextAt(2) ? 4 : 1);
    return Params(p);
  }
  // Looks only at how the text begins and stores no key. For a key login that should work
  // afterwards, InstallFakeKeyRegistration replaces this handler.
  if (a.TextAt(0) == QStringLiteral("rsa")) return Code(a.TextAt(1).startsWith("-----BEGIN") ? 200 : 400);
  return Code(400);
}

// "CARD": text32 register, bytes32 card numbers, log flag.
TFakeReply Card(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeReader in{r.Payload};
  const QString name = DecodeText(in.Len32());
  const QByteArray numbers = in.Len32();
  if (!in.Ok) return TFakeReply::Of("ERROR");
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeRegister* reg = s.FindRegister(name);
  if (reg == nullptr) return TFakeReply::Of("ERROR");
  QByteArray out;
  // Card numbers are packed four bytes each, and a shorter tail is ignored: 10 bytes ask for two
  // cards.
  for (qsizetype i = 0; i + 4 <= numbers.size(); i += 4) {
    const int32_t n = ReadInt32Le(numbers, i);
    const auto it = reg->Cards.find(n);
    // A card that doesn't exist is answered with its number and empty data, so the reply keeps one
    // entry per number asked. It counts in CardReads as well.
    out += Int32Le(n) + Len32(it != reg->Cards.end() ? it->second : QByteArray());
    ++s.CardReads;
  }
  return TFakeReply::Of(out);
}

}  // namespace

// Command names are four characters, so "MFA " needs its trailing space. Installers that replace
// one of these handlers, such as the one for "PREF", must run after this.
void InstallFakeRegistryCommands(TFakeRegistryServer& server) {
  server.SetHandler("HELO", Locked(Helo));
  server.SetHandler("DBLS", Locked(Dbls));
  server.SetHandler("LOGN", Logn);
  server.SetHandler("LGNK", WithArgs(Lgnk));
  server.SetHandler("OIDL", WithArgs(Oidl));
  server.SetHandler("OIDS", Locked(Oids));
  server.SetHandler("MBAR", Locked(Mbar));
  server.SetHandler("MFA ", WithArgs(Mfa));
  server.SetHandler("TUKI", WithArgs(Tuki));
  server.SetHandler("SUPP", WithArgs(Supp));
  server.SetHandler("PREF", WithArgs(Pref));
  server.SetHandler("CARD", Card);
  server.SetHandler("QUIT", [](const TFakeRequest&, TFakeRegistryServer&) { return Code(200); });
  server.SetHandler("EVNT", [](const TFakeRequest&, TFakeRegistryServer&) { return TFakeReply::Of("ok"); });
}
