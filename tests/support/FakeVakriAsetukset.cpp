/*
 * Scripts a fake server's replies for logins, keyword queries and a set of settings commands. The
 * constructor installs handlers that share one mutex-guarded state with the setters, so a test can
 * change an answer while the server runs. A login stores the user under its connection, and a
 * later "LDOI" on that connection goes from user to keywords. The static helpers build and read
 * the little-endian fields of the payloads.
 */
#include "support/FakeVakriAsetukset.h"

#include <cstdint>

#include "support/FakeVakriServer.h"

namespace {

// The low byte goes first: 300 bytes of data get the prefix 2C 01 00 00.
QByteArray FakeAseLen32(const QByteArray& data) {
  const uint32_t n = static_cast<uint32_t>(data.size());
  QByteArray out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + data;
}

}  // namespace

// Data must stay below 65536 bytes, as the length keeps 16 bits.
QByteArray TFakeVakriAsetukset::Len16(const QByteArray& data) {
  const uint16_t n = static_cast<uint16_t>(data.size());
  QByteArray out(2, '\0');
  out[0] = static_cast<char>(n & 0xFF);
  out[1] = static_cast<char>(n >> 8);
  return out + data;
}

// A read past the end returns nothing and moves Pos to the end, so the reads after it come back
// empty too.
QByteArray TFakeVakriAsetukset::TakeBytes(const QByteArray& Data, qsizetype& Pos, qsizetype Count) {
  if (Pos + Count > Data.size()) {
    Pos = Data.size();
    return {};
  }
  const QByteArray out = Data.mid(Pos, Count);
  Pos += Count;
  return out;
}

QByteArray TFakeVakriAsetukset::TakeLen16(const QByteArray& Data, qsizetype& Pos) {
  const QByteArray n = TakeBytes(Data, Pos, 2);
  if (n.size() < 2) return {};
  // The unsigned casts keep bytes from 0x80 up from turning negative: 2C 01 reads as 44 + 256 =
  // 300.
  const int len = static_cast<uint8_t>(n[0]) | (static_cast<uint8_t>(n[1]) << 8);
  return TakeBytes(Data, Pos, len);
}

TFakeVakriAsetukset::TFakeVakriAsetukset(TFakeVakriServer& Server) : FTila(std::make_shared<TTila>()) {
  // The handlers capture this shared pointer, not the object, so the state lives as long as they
  // do.
  auto tila = FTila;
  for (const char* c : {"ASE1", "CHNM", "ASE4", "YPIT", "ICSK"}) tila->Replies[QByteArray(c)] = "ok";
  tila->Replies["CHKN"] = QByteArray();
  // The explicit size 2 keeps the zero byte, which would otherwise end the literal; the maximum
  // starts at 100.
  tila->Replies["CLKM"] = QByteArray("\x64\x00", 2) + Len16("ok");
  tila->Replies["FNFO"] = Len16("demolukio.vkr") + Len16("12 kB") + Len16("01.02.2026") + Len16("03.02.2026");

  // The built-in login, remembering who logged in on which connection.
  Server.SetHandler("LOGN", [tila](const TFakeVakriRequest& r, TFakeVakriServer&) {
    qsizetype pos = 0;
    const QString user = QString::fromLatin1(TakeLen16(r.Payload, pos));
    std::lock_guard<std::mutex> g(tila->Lock);
    tila->Users[r.Connection] = user;
    return TFakeVakriReply::Of(FakeAseLen32(QByteArray()) + "ok");
  });
  Server.SetHandler("LDOI", [tila](const TFakeVakriRequest& r, TFakeVakriServer&) {
    std::lock_guard<std::mutex> g(tila->Lock);
    const auto u = tila->Users.find(r.Connection);
    // A connection without a login gets an empty reply, as does a user without keywords.
    if (u == tila->Users.end()) return TFakeVakriReply::Of(QByteArray());
    const auto k = tila->Keywords.find(u->second);
    return TFakeVakriReply::Of(k == tila->Keywords.end() ? QByteArray() : k->second);
  });
  // Change records are only recorded (their fields are card fields, which
  // the card store here does not apply).
  Server.SetHandler("MUUT", [](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of("ok"); });
  for (const char* c : {"ASE1", "CHNM", "ASE4", "YPIT", "CHKN", "ICSK", "CLKM", "FNFO"}) {
    const QByteArray cmd(c);
    Server.SetHandler(cmd, [tila, cmd](const TFakeVakriRequest&, TFakeVakriServer&) {
      std::lock_guard<std::mutex> g(tila->Lock);
      // Looked up at each request, so a reply set later takes effect without reinstalling the
      // handler.
      return TFakeVakriReply::Of(tila->Replies[cmd]);
    });
  }
}

void TFakeVakriAsetukset::SetKeywords(const QString& User, const QByteArray& Keywords) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->Keywords[User] = Keywords;
}

// Only commands whose handler reads Replies are affected; "LOGN", "LDOI" and "MUUT" ignore it.
void TFakeVakriAsetukset::SetReply(const QByteArray& Command, const QByteArray& Payload) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->Replies[Command] = Payload;
}

void TFakeVakriAsetukset::SetFileFacts(const QString& Name, const QString& Size, const QString& Created,
                                       const QString& Modified) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  FTila->Replies["FNFO"] = Len16(Name.toLatin1()) + Len16(Size.toLatin1()) + Len16(Created.toLatin1()) +
                           Len16(Modified.toLatin1());
}

void TFakeVakriAsetukset::SetFileCount(bool Fits, int MaxCount) {
  std::lock_guard<std::mutex> g(FTila->Lock);
  QByteArray max(2, '\0');
  // The maximum keeps its low 16 bits: 300 is sent as 2C 01.
  max[0] = static_cast<char>(MaxCount & 0xFF);
  max[1] = static_cast<char>((MaxCount >> 8) & 0xFF);
  FTila->Replies["CLKM"] = max + Len16(Fits ? QByteArray("ok") : QByteArray("error"));
}
