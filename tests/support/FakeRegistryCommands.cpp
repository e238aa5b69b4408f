#include "support/FakeRegistryCommands.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <cstring>

namespace fakeserver {

namespace {

QByteArray Utf8OrLatin1(const QString& text) {
  // Test texts stay within Latin-1, which the client sends as Windows-1252.
  for (QChar c : text)
    if (c.unicode() > 0xFF) return text.toUtf8();
  return text.toLatin1();
}

QString DecodeText(const QByteArray& bytes) {
  const QString utf8 = QString::fromUtf8(bytes);
  if (utf8.toUtf8() == bytes && !utf8.contains(QChar::ReplacementCharacter)) return utf8;
  return QString::fromLatin1(bytes);
}

QByteArray Double(double v) {
  QByteArray out(8, '\0');
  std::memcpy(out.data(), &v, 8);
  return out;
}

}  // namespace

QByteArray Len16(const QByteArray& bytes) {
  QByteArray out(2, '\0');
  out[0] = static_cast<char>(bytes.size() & 0xFF);
  out[1] = static_cast<char>((bytes.size() >> 8) & 0xFF);
  return out + bytes;
}

QByteArray Text16(const QString& text) { return Len16(Utf8OrLatin1(text)); }

TFakeParams& TFakeParams::Int(int32_t v) {
  Values.push_back({1, Int32Le(v)});
  return *this;
}
TFakeParams& TFakeParams::Bool(bool v) {
  Values.push_back({2, QByteArray(v ? "1" : "0")});
  return *this;
}
TFakeParams& TFakeParams::Raw(const QByteArray& v) {
  Values.push_back({3, v});
  return *this;
}
TFakeParams& TFakeParams::Text(const QString& v) {
  Values.push_back({4, Utf8OrLatin1(v)});
  return *this;
}
TFakeParams& TFakeParams::DateTime(double v) {
  Values.push_back({5, Double(v)});
  return *this;
}
TFakeParams& TFakeParams::IntArray(const QList<int32_t>& v) {
  QByteArray b;
  for (int32_t i : v) b += Int32Le(i);
  Values.push_back({6, b});
  return *this;
}
TFakeParams& TFakeParams::Json(const QByteArray& v) {
  Values.push_back({9, v});
  return *this;
}

QByteArray TFakeParams::Build() const {
  QByteArray out = Int32Le(Code) + Len32(Info);
  if (Values.empty()) return out;
  out += Int32Le(static_cast<int32_t>(Values.size()));
  for (const TFakeParam& p : Values) out += Int32Le(p.Type) + Len32(p.Data);
  return out;
}

bool TFakeParams::Parse(const QByteArray& data, TFakeParams& out) {
  out = TFakeParams();
  if (data.size() < 8) return false;
  out.Code = ReadInt32Le(data, 0);
  const int32_t infoLen = ReadInt32Le(data, 4);
  if (infoLen < 0 || 8 + infoLen > data.size()) return false;
  out.Info = data.mid(8, infoLen);
  qsizetype pos = 8 + infoLen;
  if (data.size() - pos < 2) return true;
  const int32_t n = ReadInt32Le(data, pos);
  pos += 4;
  for (int32_t i = 0; i < n; ++i) {
    if (pos + 8 > data.size()) return false;
    const int32_t type = ReadInt32Le(data, pos);
    const int32_t len = ReadInt32Le(data, pos + 4);
    pos += 8;
    if (len < 0 || pos + len > data.size()) return false;
    out.Values.push_back({type, data.mid(pos, len)});
    pos += len;
  }
  return true;
}

int32_t TFakeParams::IntAt(size_t i) const { return i < Values.size() ? ReadInt32Le(Values[i].Data, 0) : 0; }
QString TFakeParams::TextAt(size_t i) const { return i < Values.size() ? DecodeText(Values[i].Data) : QString(); }
QByteArray TFakeParams::RawAt(size_t i) const { return i < Values.size() ? Values[i].Data : QByteArray(); }
bool TFakeParams::BoolAt(size_t i) const { return i < Values.size() && Values[i].Data == "1"; }

}  // namespace fakeserver

using namespace fakeserver;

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

TFakeRegister* TFakeRegistryState::FindRegister(const QString& name) {
  for (TFakeRegister& r : Registers)
    if (r.Name.compare(name, Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

QByteArray FakeCard(int32_t number, const QList<QPair<int32_t, QByteArray>>& fields) {
  QByteArray card(18, '\0');
  const QByteArray n = Int32Le(number);
  for (int i = 0; i < 4; ++i) card[14 + i] = n[i];
  for (const auto& [num, data] : fields) {
    card.append(static_cast<char>(num & 0xFF));
    card.append(static_cast<char>((num >> 8) & 0xFF));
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

// Parses the payload of a parameter-list command; a malformed one is refused.
bool Args(const TFakeRequest& r, TFakeParams& out) { return TFakeParams::Parse(r.Payload, out); }

TFakeReply Helo(const TFakeRequest&, TFakeRegistryServer& server) {
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const TFakeHelo& h = s.Helo;
  TFakeParams p;
  p.Text("5.1.0").Bool(h.TestiKanta).Text("x").DateTime(h.VersioPvm).DateTime(h.KantaPvm).Int(h.FeatureBits);
  p.Bool(false).Text("").Text("loki.example").Int(5432).Int(3).Bool(false);
  if (h.ParamCount >= 14) p.Text("").Text(h.GradebookMode);
  if (h.ParamCount >= 16) p.Int(0).Text("loki-avain");
  if (h.ParamCount >= 17) p.Text(h.MasterKey);
  if (h.ParamCount >= 21) p.Text("loki-kayttaja").Text(h.AccessLogPassword).Text("loki-kanta").Bool(true);
  return Params(p);
}

TFakeReply Dbls(const TFakeRequest&, TFakeRegistryServer& server) {
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  QByteArray out;
  for (const TFakeRegister& r : s.Registers)
    out += Len32(Len32(Utf8OrLatin1(r.Name)) + Len32(Utf8OrLatin1(r.Fi)) + Len32(Utf8OrLatin1(r.Sv)) +
                 Len32(Utf8OrLatin1(r.En)) + Int32Le(r.IndexKentta) + Int32Le(r.ReadIndexKentta));
  return TFakeReply::Of(out);
}

// "LOGN": 16-bit texts login and password, school, reason, client type.
TFakeReply Logn(const TFakeRequest& r, TFakeRegistryServer& server) {
  const QByteArray& d = r.Payload;
  qsizetype pos = 0;
  auto text16 = [&]() {
    if (pos + 2 > d.size()) return QString();
    const int len = static_cast<uint8_t>(d[pos]) | (static_cast<uint8_t>(d[pos + 1]) << 8);
    const QString t = DecodeText(d.mid(pos + 2, len));
    pos += 2 + len;
    return t;
  };
  const QString login = text16();
  const QString password = text16();
  const int32_t school = ReadInt32Le(d, pos);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const TFakeUser* u = s.FindUser(login);
  if (u == nullptr || u->Password != password || (u->School != 0 && u->School != school)) return TFakeReply::Of({});
  return TFakeReply::Of(Int32Le(u->Card) + Text16(s.Maintenance) + QByteArray(u->MFA ? "1" : "0") +
                        Text16(s.ServerClientId));
}

TFakeReply Lgnk(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams a;
  if (!Args(r, a)) return Code(400);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const QString sub = a.TextAt(0);
  TFakeParams p;
  if (sub == QStringLiteral("challenge")) {
    const TFakeUser* u = s.FindUser(a.TextAt(1));
    if (u == nullptr || u->PublicKeyPem.isEmpty()) return Code(404);
    const QByteArray challenge = RandomChallenge();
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
    if (it == s.Challenges.end() || u == nullptr || it->second != a.RawAt(2)) return Code(403);
    s.Challenges.erase(it);
    p.Int(card).Text(s.Maintenance).Bool(u->MFA).Text(s.ServerClientId);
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

TFakeReply Oidl(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams a;
  if (!Args(r, a)) return Code(400);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const QString token = a.TextAt(3);
  for (const TFakeUser& u : s.Users) {
    if (u.OpenIdAccessToken.isEmpty() || u.OpenIdAccessToken != token) continue;
    TFakeParams p;
    p.Int(u.Card).Text(u.Login).Text("").Int(a.IntAt(0)).Text(s.Maintenance).Bool(u.MFA).Text(s.ServerClientId);
    return Params(p);
  }
  return Code(403);
}

TFakeReply Oids(const TFakeRequest&, TFakeRegistryServer& server) {
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeParams p;
  p.Json(s.OpenIdSettingsJson);
  return Params(p);
}

// "MFA ": the check answers for the first user with multi-factor on.
TFakeReply Mfa(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams a;
  if (!Args(r, a)) return Code(400);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const TFakeUser* u = nullptr;
  for (const TFakeUser& x : s.Users)
    if (x.MFA) u = u ? u : &x;
  const QString sub = a.TextAt(0);
  if (sub == QStringLiteral("validate")) return Code(u != nullptr && a.TextAt(1) == u->OneTimeCode ? 200 : 400);
  if (sub == QStringLiteral("enabled")) {
    TFakeParams p;
    p.Bool(u != nullptr);
    return Params(p);
  }
  return Code(400);
}

TFakeReply Tuki(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams a;
  if (!Args(r, a)) return Code(400);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const QString sub = a.TextAt(0);
  TFakeParams p;
  if (sub == QStringLiteral("supported")) {
    p.Bool(s.SupportSupported);
    return Params(p);
  }
  if (sub == QStringLiteral("open")) {
    if (a.TextAt(1) != s.SupportUser || a.TextAt(2) != s.SupportPassword) return Code(403);
    p.Text("TUKI-1");
    return Params(p);
  }
  if (sub == QStringLiteral("close")) return Code(200);
  return Code(400);
}

TFakeReply Supp(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams a;
  if (!Args(r, a)) return Code(400);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  const QString sub = a.TextAt(0);
  TFakeParams p;
  if (sub == QStringLiteral("list")) {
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

TFakeReply Pref(const TFakeRequest& r, TFakeRegistryServer& server) {
  TFakeParams a;
  if (!Args(r, a)) return Code(400);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  if (a.TextAt(0) == QStringLiteral("password")) {
    TFakeParams p;
    p.Info = "Salasana vaihdettu";
    p.Int(a.TextAt(1) == a.TextAt(2) ? 4 : 1);
    return Params(p);
  }
  if (a.TextAt(0) == QStringLiteral("rsa")) return Code(a.TextAt(1).startsWith("-----BEGIN") ? 200 : 400);
  return Code(400);
}

// "CARD": text32 register, bytes32 card numbers, log flag.
TFakeReply Card(const TFakeRequest& r, TFakeRegistryServer& server) {
  const QByteArray& d = r.Payload;
  const int32_t nameLen = ReadInt32Le(d, 0);
  if (nameLen < 0 || 4 + nameLen + 4 > d.size()) return TFakeReply::Of("ERROR");
  const QString name = DecodeText(d.mid(4, nameLen));
  const QByteArray numbers = d.mid(8 + nameLen, ReadInt32Le(d, 4 + nameLen));
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeRegister* reg = s.FindRegister(name);
  if (reg == nullptr) return TFakeReply::Of("ERROR");
  QByteArray out;
  for (qsizetype i = 0; i + 4 <= numbers.size(); i += 4) {
    const int32_t n = ReadInt32Le(numbers, i);
    const auto it = reg->Cards.find(n);
    out += Int32Le(n) + Len32(it != reg->Cards.end() ? it->second : QByteArray());
    ++s.CardReads;
  }
  return TFakeReply::Of(out);
}

}  // namespace

void InstallFakeRegistryCommands(TFakeRegistryServer& server) {
  server.SetHandler("HELO", Helo);
  server.SetHandler("DBLS", Dbls);
  server.SetHandler("LOGN", Logn);
  server.SetHandler("LGNK", Lgnk);
  server.SetHandler("OIDL", Oidl);
  server.SetHandler("OIDS", Oids);
  server.SetHandler("MFA ", Mfa);
  server.SetHandler("TUKI", Tuki);
  server.SetHandler("SUPP", Supp);
  server.SetHandler("PREF", Pref);
  server.SetHandler("CARD", Card);
  server.SetHandler("QUIT", [](const TFakeRequest&, TFakeRegistryServer&) { return Code(200); });
  server.SetHandler("EVNT", [](const TFakeRequest&, TFakeRegistryServer&) { return TFakeReply::Of("ok"); });
}
