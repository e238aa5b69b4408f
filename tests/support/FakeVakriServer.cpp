/*
 * Plays the timetabling server for a client under test, over framed loopback TCP and over HTTPS.
 * Both transports parse a body into a request, record it and ask Answer for the reply, which comes
 * from a handler set by the test, else from the card store commands, else from the built-in ones.
 * Schools, sessions, handlers and recorded requests are shared between threads under FMutex, and
 * FChanged wakes those who wait for a change in them. The mutex is not recursive, so handlers,
 * pushes and socket writes run after it is released.
 */
#include "support/FakeVakriServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriKentat.h"
#include "support/FakeVakriPerustiedot.h"
#include "support/FakeVakriTuonti.h"
#include "support/FakeWire.h"
#include "support/HttpsTestServer.h"
#include "support/TestRsaKeys.h"

using fakeserver::AesCbc;
using fakeserver::BuildCard;
using fakeserver::Crc;
using fakeserver::CrcMore;
using fakeserver::SealedSize;
using fakeserver::SendSealed;
using fakeserver::Len16;
using fakeserver::OpenLoopbackListener;
using fakeserver::RandomBytes;
using fakeserver::SendAll;
using fakeserver::SetOctetBody;
using fakeserver::Int32Le;
using fakeserver::Len32;
using fakeserver::ReadInt32Le;
using fakeserver::UInt32Le;

namespace {

constexpr const char* FakeVakriCookieName = "VakriSID";

// Reads a little-endian 16-bit length and that many bytes, and moves pos past both: 03 00 61 62 63
// gives "abc" and moves pos by 5. With fewer than two bytes left pos stays put. A length beyond
// the end gives the bytes there are, and pos still moves by the full length, so the next read
// comes back empty.
QByteArray FakeVakriTakeLen16(const QByteArray& data, qsizetype& pos) {
  if (pos + 2 > data.size()) return QByteArray();
  const int len = static_cast<uint8_t>(data[pos]) | (static_cast<uint8_t>(data[pos + 1]) << 8);
  const QByteArray out = data.mid(pos + 2, len);
  pos += 2 + len;
  return out;
}


QByteArray FakeVakriInt32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

}  // namespace

// Little-endian: 2C 01 00 00 reads as 300. A read outside the data gives 0, which callers cannot
// tell from a stored 0.
uint32_t FakeVakriReadU32(const QByteArray& d, qsizetype at) {
  if (at < 0 || at + 4 > d.size()) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(d[at + i]);
  return v;
}

// Walks a change record and hands each value to Item with the object selected last. Codes 1, 2, 5
// and 8 carry four bytes without a length, and of these code 1 selects the object; other codes
// carry a length byte, where 255 means that a 32-bit length follows. Values before the first code
// 1 go to object 0.
void FakeVakriKayMuutos(const QByteArray& Tietue,
                        const std::function<void(uint32_t Olio, uint8_t Koodi, const QByteArray& Arvo)>& Item) {
  uint32_t olio = 0;
  qsizetype pos = 0;
  while (pos < Tietue.size()) {
    const auto koodi = static_cast<uint8_t>(Tietue[pos++]);
    if (koodi == 1 || koodi == 2 || koodi == 5 || koodi == 8) {
      if (koodi == 1) olio = FakeVakriReadU32(Tietue, pos);
      pos += 4;
      continue;
    }
    if (pos >= Tietue.size()) break;
    qsizetype len = static_cast<uint8_t>(Tietue[pos++]);
    if (len == 255) {
      len = FakeVakriReadU32(Tietue, pos);
      pos += 4;
    }
    // A value cut short ends the walk; the items before it have already been delivered.
    if (len < 0 || pos + len > Tietue.size()) break;
    const QByteArray arvo = Tietue.mid(pos, len);
    pos += len;
    if (koodi == 9 || koodi == 17) continue;
    Item(olio, koodi, arvo);
  }
}

// Splits a card into its fields after an 18-byte head, which is not examined. A field is a 16-bit
// number, a length byte and the value. Returns false when the card is cut, with the fields read so
// far left in the map; a bare head is a valid card without fields. When a number occurs twice, the
// later value wins.
bool FakeVakriParseCard(const QByteArray& card, std::map<int32_t, QByteArray>& fields) {
  fields.clear();
  if (card.size() < 18) return false;
  qsizetype pos = 18;
  while (pos < card.size()) {
    if (pos + 3 > card.size()) return false;
    // Read as signed, so that FF FF becomes -1, the mark for a 32-bit field number in the next
    // four bytes. Field 320 still fits in two bytes, as 40 01.
    int32_t n = static_cast<int16_t>(static_cast<uint8_t>(card[pos]) | (static_cast<uint8_t>(card[pos + 1]) << 8));
    pos += 2;
    if (n == -1) {
      n = static_cast<int32_t>(FakeVakriReadU32(card, pos));
      pos += 4;
    }
    if (pos >= card.size()) return false;
    qsizetype len = static_cast<uint8_t>(card[pos++]);
    if (len == 0xFF) {
      len = FakeVakriReadU32(card, pos);
      pos += 4;
    }
    if (len < 0 || pos + len > card.size()) return false;
    fields[n] = card.mid(pos, len);
    pos += len;
  }
  return true;
}

// Stores a number in as few bytes as its range allows: 0 as an empty value, 200 as C8, 300 as 2C
// 01, and anything above 32767 or below zero in four bytes, so -1 is FF FF FF FF.
QByteArray FakeVakriCompactInt(int32_t v) {
  if (v == 0) return QByteArray();
  if (v > 0 && v <= 255) return QByteArray(1, static_cast<char>(v));
  if (v > 0 && v <= 32767) return UInt32Le(static_cast<uint32_t>(v)).left(2);
  return UInt32Le(static_cast<uint32_t>(v));
}

namespace {

// The prefix includes the equals sign, so a cookie whose name merely begins the same does not
// match. "a=1; VakriSID=ab12" gives "ab12"; without the cookie the result is a null string.
QString FakeVakriCookieOf(const httplib::Request& req) {
  const QString header = QString::fromStdString(req.get_header_value("Cookie"));
  const QString prefix = QLatin1String(FakeVakriCookieName) + QLatin1Char('=');
  for (const QString& part : header.split(QLatin1Char(';'))) {
    const QString p = part.trimmed();
    if (p.startsWith(prefix)) return p.mid(prefix.size());
  }
  return QString();
}

}  // namespace

struct TFakeVakriServer::TConnection : fakeserver::TFakeWireConnection {};

TFakeVakriServer::TFakeVakriServer() {
  // The server owns this key until its destructor; PUBK sends the public half and CRYK decrypts
  // with the private one.
  EVP_PKEY* key = testsupport::NextRsaKey();
  if (key == nullptr) throw std::runtime_error("fake timetabling server: key generation failed");
  FKey = key;
  FPerustiedot = std::make_unique<TFakeVakriPerustiedot>(*this);
  FTuonti = std::make_unique<TFakeVakriTuonti>(*this);
}

TFakeVakriServer::~TFakeVakriServer() {
  // Connection threads may still be decrypting with the key, so they are joined before it is
  // freed.
  Stop();
  EVP_PKEY_free(static_cast<EVP_PKEY*>(FKey));
}

// ---------------------------------------------------------------------------
// TCP

int TFakeVakriServer::StartTcp() {
  FListenFd = OpenLoopbackListener("fake timetabling server", FTcpPort);
  FStopping = false;
  FAcceptThread = std::thread([this] { AcceptLoop(); });
  return FTcpPort;
}

void TFakeVakriServer::AcceptLoop() {
  fakeserver::AcceptConnections(FListenFd, FStopping, [this](int fd) {
    auto c = std::make_shared<TConnection>();
    c->Fd = fd;
    {
      std::lock_guard<std::mutex> hold(FMutex);
      c->Id = FNextConnectionId++;
      // Listed before its thread starts, so that a push or a drop can already find the connection.
      FConnections.push_back(c);
    }
    // The thread keeps its own shared pointer, so the connection outlives any copy of the list.
    c->Thread = std::thread([this, c] { Serve(c); });
  });
}

void TFakeVakriServer::Serve(const std::shared_ptr<TConnection>& connection) {
  TConnection& c = *connection;
  fakeserver::ServeFrames(c, FStopping, "#", [&](const QByteArray& frame) { HandleTcpFrame(c, frame); });
}

// A body is the kind (1 byte), the school id (4), the command (4) and the payload from byte 9.
// "Q", 07 00 00 00, "LOGS" is thus a query to school 7. A body that ends early leaves the command
// or the payload short or empty.
TFakeVakriRequest TFakeVakriServer::Parse(const QByteArray& body) const {
  TFakeVakriRequest r;
  r.Body = body;
  if (!body.isEmpty()) r.Kind = body[0];
  r.SchoolId = static_cast<uint32_t>(ReadInt32Le(body, 1));
  r.Command = body.mid(5, 4);
  r.Payload = body.mid(9);
  return r;
}

void TFakeVakriServer::HandleTcpFrame(TConnection& c, const QByteArray& frame) {
  // The 13 bytes before the body are "#", the length, the packet counter at 5 and the checksum at
  // 9. A checksum that does not match is noted in CrcOk for the test to look at and does not stop
  // the reply.
  TFakeVakriRequest req = Parse(frame.mid(13));
  req.Connection = c.Id;
  req.Transport = QStringLiteral("tcp");
  req.PacketCounter = static_cast<uint32_t>(ReadInt32Le(frame, 5));
  req.CrcOk = static_cast<uint32_t>(ReadInt32Le(frame, 9)) == Crc(req.Body);
  req.Encrypted = c.InEncrypted;
  req.Frame = frame;
  // Recorded before the reply is chosen, so a test also sees the requests that are left unanswered
  // or end in a drop.
  Record(req);
  if (FSilent || req.Kind != 'Q') return;
  const TFakeVakriReply reply = Answer(req, &c);
  if (reply.Silent) return;
  if (reply.Drop) {
    c.Shutdown();
    return;
  }
  for (const QByteArray& m : reply.MessagesBefore) SendTcp(c, 'M', m);
  const auto pause = [&] {
    if (reply.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
  };
  if (!reply.DelayedId.isEmpty()) {
    // A delayed answer takes two frames: marker 'D' with the id, and message "DLY" with the id and
    // the payload. DelayedBeforeMarker sets which goes first, and the pause falls between them.
    // Reply.Fault is applied to a plain 'R' reply and not to these two.
    const QByteArray dly = QByteArray("DLY") + Len32(reply.DelayedId) + Len32(reply.Payload);
    if (reply.DelayedBeforeMarker) {
      SendTcp(c, 'M', dly);
      pause();
      SendTcp(c, 'D', reply.DelayedId);
    } else {
      SendTcp(c, 'D', reply.DelayedId);
      pause();
      SendTcp(c, 'M', dly);
    }
  } else {
    pause();
    SendTcp(c, 'R', reply.Payload, reply.Fault);
  }
  // The CRYK answer is the first encrypted frame; the client encrypts from then on.
  if (!c.InEncrypted && c.OutEncrypted) c.InEncrypted = true;
}

void TFakeVakriServer::SendTcp(TConnection& c, char kind, const QByteArray& rest, TFakeVakriFault fault) {
  // A push from another thread may write to the same connection; the lock keeps frames whole and
  // their counters in sending order.
  std::lock_guard<std::mutex> hold(c.WriteMutex);
  if (c.Closed || c.Fd < 0) return;
  // A school's export is megabytes: the body is never copied whole.
  const QByteArray kindByte(1, kind);
  // The length counts what follows it: counter and checksum (8), the kind (1) and the rest. For
  // "ok" that is 11, in a frame of 16 bytes. OverlongLength announces far more than is sent,
  // leaving the client waiting for bytes that do not come.
  const int32_t length =
      fault == TFakeVakriFault::OverlongLength ? 0x7FFFFF00 : static_cast<int32_t>(1 + rest.size() + 8);
  // The checksum is carried on from the kind byte into the rest, which gives the value for the
  // whole body without joining the two.
  const QByteArray head =
      QByteArray("#") + Int32Le(length) + UInt32Le(++c.OutCounter) + UInt32Le(CrcMore(Crc(kindByte), rest));
  static const QByteArray garbage("<html>garbage</html>");
  std::vector<const QByteArray*> plain{&head, &kindByte, &rest};
  if (fault == TFakeVakriFault::Garbage) plain = {&garbage};
  qsizetype limit = -1;
  if (fault == TFakeVakriFault::CloseMidFrame) {
    qsizetype plainSize = 0;
    for (const QByteArray* p : plain) plainSize += p->size();
    // Half of the size as it goes on the wire, encryption included, so that the cut falls inside
    // the frame.
    limit = SealedSize(plainSize, c.OutEncrypted) / 2;
  }
  const bool ok = SendSealed(c.Fd, plain, c.OutEncrypted ? &c.SessionKey : nullptr, limit);
  if (fault == TFakeVakriFault::CloseMidFrame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    c.Shutdown();
    return;
  }
  if (!ok || fault == TFakeVakriFault::CloseAfterReply) c.Shutdown();
}

// ---------------------------------------------------------------------------
// Commands

TFakeVakriReply TFakeVakriServer::Answer(const TFakeVakriRequest& request, TConnection* c) {
  // Copied out under the lock and called after it: a handler may call WithSchool or Push, which
  // lock the same mutex. The copy also stays valid if the test replaces the handler meanwhile.
  TFakeVakriHandler handler;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    const auto it = FHandlers.find(request.Command);
    if (it != FHandlers.end()) handler = it->second;
  }
  if (handler) return handler(request, *this);
  if (request.Command == "EXPO" || request.Command == "MUUT" || request.Command == "LOCK" ||
      request.Command == "DELO" || request.Command == "COLO" || request.Command == "ASE2" ||
      request.Command == "ASE3" || request.Command == "ASE4" || request.Command == "MCHK")
    return StoreCommand(request);
  return BuiltIn(request, c);
}

// "EXPO" reads the store and returns at once. The other commands gather edited field maps in
// changed and removed indices in deleted; the end of the method then rebuilds the cards and sends
// them as one push. For a known school the answer is "ok" even when no card was touched.
TFakeVakriReply TFakeVakriServer::StoreCommand(const TFakeVakriRequest& req) {
  const QByteArray& p = req.Payload;
  if (req.Command == "EXPO") {
    qsizetype pos = 0;
    const QString name = QString::fromLatin1(FakeVakriTakeLen16(p, pos));
    std::lock_guard<std::mutex> hold(FMutex);
    for (const auto& [id, school] : FSchools)
      for (const TFakeVakriFile& f : school.Files)
        if (f.SrvFileName == name) {
          // Made in one piece: a large school's export is megabytes.
          qsizetype size = 5;
          // The 5 covers the leading "1" and the school id, and each card adds its 4-byte length:
          // cards of 18 and 30 bytes make 5 + 22 + 34 = 61.
          for (const auto& [index, card] : school.Cards) size += 4 + card.size();
          QByteArray reply;
          reply.reserve(size);
          reply += '1';
          reply += FakeVakriInt32(id);
          for (const auto& [index, card] : school.Cards) {
            const uint32_t n = static_cast<uint32_t>(card.size());
            const char le[4] = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                                static_cast<char>(n >> 24)};
            reply.append(le, 4);
            reply += card;
          }
          return TFakeVakriReply::Of(reply);
        }
    return TFakeVakriReply::Of("error");
  }
  // The changed cards (and deletions) go to every session as "CHG".
  QByteArray chg;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    const auto it = FSchools.find(req.SchoolId);
    if (it == FSchools.end()) return TFakeVakriReply::Of("#ERROR unknown school");
    TFakeVakriSchool& school = it->second;
    std::map<uint32_t, std::map<int32_t, QByteArray>> changed;
    std::vector<uint32_t> deleted;
    // Gives the editable fields of a card, parsed at the first call and shared by later ones, so
    // that several edits to one card add up. Null means there is no such card or it cannot be
    // parsed. The pointer stays valid while other cards are added, as map nodes do not move.
    // Asking is enough to mark the card as changed: it is rebuilt and pushed even if no field is
    // edited.
    auto fieldsOf = [&](uint32_t index) -> std::map<int32_t, QByteArray>* {
      auto found = changed.find(index);
      if (found != changed.end()) return &found->second;
      const auto card = school.Cards.find(index);
      std::map<int32_t, QByteArray> fields;
      if (card == school.Cards.end() || !FakeVakriParseCard(card->second, fields)) return nullptr;
      return &changed.emplace(index, fields).first->second;
    };
    // Indices of an "L32" list: a 32-bit length, then 4 bytes each.
    auto indexList = [&p](qsizetype& pos) {
      std::vector<uint32_t> out;
      const uint32_t len = FakeVakriReadU32(p, pos);
      pos += 4;
      // A length of 8 gives two indices; the loop also stops where the payload ends. On return pos
      // stands after the last index read, where the caller's next values begin.
      for (uint32_t i = 0; i + 4 <= len && pos + 4 <= p.size(); i += 4, pos += 4) out.push_back(FakeVakriReadU32(p, pos));
      return out;
    };
    auto compact = [](int32_t v) { return FakeVakriCompactInt(v); };
    if (req.Command == "LOCK") {
      qsizetype pos = 0;
      const std::vector<uint32_t> indices = indexList(pos);
      // 0 open, 1 locked; a group may instead be locked from other schools
      // (2) or from students (3), one state at a time.
      const QByteArray tila = p.mid(pos);
      for (uint32_t index : indices) {
        auto* f = fieldsOf(index);
        if (!f) continue;
        const bool ryhma = FakeVakriLueKompakti((*f)[2]) == 10;
        if ((tila == "2" || tila == "3") && !ryhma) continue;
        (*f)[999] = tila == "1" ? QByteArray("1") : QByteArray();
        // All three state fields are written each time, so a new state clears the former: "2" on a
        // group empties 999 and 252 and sets 251.
        if (ryhma) {
          (*f)[251] = tila == "2" ? QByteArray("1") : QByteArray();
          (*f)[252] = tila == "3" ? QByteArray("1") : QByteArray();
        }
      }
    } else if (req.Command == "COLO") {
      const uint32_t index = FakeVakriReadU32(p, 0);
      const auto c1 = static_cast<int32_t>(FakeVakriReadU32(p, 4));
      const auto c2 = static_cast<int32_t>(FakeVakriReadU32(p, 8));
      // The last colour is the client's "no colour of its own" value: a pair
      // of (nothing, that colour) clears the object's colours.
      const bool none = c1 <= 0 && c2 == static_cast<int32_t>(FakeVakriReadU32(p, 12));
      if (auto* f = fieldsOf(index)) {
        (*f)[201] = none ? QByteArray() : compact(c1);
        (*f)[202] = none ? QByteArray() : compact(c2);
      }
    } else if (req.Command == "ASE2") {
      // Column settings: each block (split at the break marker) names its
      // column at bytes 2..3; the column's family picks the school card field.
      static const std::map<int32_t, int32_t> kentat = {
          {100, 301},  {200, 302},  {300, 303},  {400, 304},  {500, 305},  {600, 306},   {700, 307},
          {800, 308},  {900, 300},  {1000, 309}, {1200, 310}, {1300, 311}, {1400, 312},  {1500, 313},
          {1600, 314}, {1700, 318}, {1800, 322}, {1900, 323}, {2000, 299}, {10100, 324}, {10200, 325},
          {10300, 326}, {10400, 327}, {10500, 328}, {10800, 329}};
      qsizetype pos = 0;
      FakeVakriTakeLen16(p, pos);  // the old settings
      const QByteArray data = FakeVakriTakeLen16(p, pos);
      const QByteArray merkki = QByteArray("\x0c\x00", 2) + QByteArray("SARAKE_BREAK");
      // The school card is the one whose field 2 is the single byte 0x64. If there is none koulu
      // stays 0 and the loop below does not run.
      uint32_t koulu = 0;
      for (const auto& [index, card] : school.Cards) {
        std::map<int32_t, QByteArray> fields;
        if (FakeVakriParseCard(card, fields) && fields[2] == QByteArray(1, '\x64')) koulu = index;
      }
      qsizetype alku = 0;
      // The marker is 14 bytes, a 16-bit length of 12 and the text. After the last block loppu is
      // the end of the data, so alku lands beyond it and the loop ends.
      while (koulu && alku <= data.size()) {
        qsizetype loppu = data.indexOf(merkki, alku);
        if (loppu < 0) loppu = data.size();
        const QByteArray osa = data.mid(alku, loppu - alku);
        if (osa.size() >= 4) {
          const int32_t nro = std::abs(static_cast<int16_t>(static_cast<uint8_t>(osa[2]) | (static_cast<uint8_t>(osa[3]) << 8)));
          // The family is the column number rounded down to a hundred: 315 becomes 300 and goes to
          // field 303, and -1250 becomes 1200 and goes to 310. Numbers 2000 to 2099 are looked up
          // unrounded, so 2000 goes to 299 and 2005 finds no field. The dereference below relies
          // on koulu having been parsed above.
          const auto kentta = kentat.find(nro >= 2000 && nro < 2100 ? nro : nro / 100 * 100);
          if (kentta != kentat.end()) (*fieldsOf(koulu))[kentta->second] = osa;
        }
        alku = loppu + merkki.size();
      }
    } else if (req.Command == "ASE3") {
      // A settings block of the school card, by mode.
      static const std::map<int, int32_t> kentat = {{1, 281},  {2, 282},  {3, 283},  {4, 284},  {5, 285},  {6, 286},
                                                    {7, 315},  {8, 316},  {9, 317},  {10, 319}, {11, 287}, {12, 321},
                                                    {13, 288}, {14, 289}, {15, 290}, {16, 291}, {17, 292}};
      // Too short a payload gives mode 0, which is not in the table, so no card changes. Mode 7,
      // for example, puts the block in field 315.
      const int mode =
          p.size() < 2 ? 0 : static_cast<int16_t>(static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8));
      qsizetype pos = 2;
      const QByteArray block = FakeVakriTakeLen16(p, pos);
      const auto kentta = kentat.find(mode);
      if (kentta != kentat.end())
        for (const auto& [index, card] : school.Cards) {
          std::map<int32_t, QByteArray> fields;
          if (!FakeVakriParseCard(card, fields) || fields[2] != QByteArray(1, '\x64')) continue;
          (*fieldsOf(index))[kentta->second] = block;
          break;
        }
    } else if (req.Command == "ASE4") {
      // A report's print settings: its record replaces the one of the same
      // key in the school card's field 320 (records with 16-bit lengths).
      qsizetype pos = 0;
      const QByteArray key = FakeVakriTakeLen16(p, pos);
      const QByteArray record = FakeVakriTakeLen16(p, pos);
      for (const auto& [index, card] : school.Cards) {
        std::map<int32_t, QByteArray> fields;
        if (!FakeVakriParseCard(card, fields) || fields[2] != QByteArray(1, '\x64')) continue;
        const QByteArray old = fields[320];
        QByteArray stored;
        qsizetype q = 0;
        while (q + 2 <= old.size()) {
          // Each record begins with its key as a length-prefixed text, so the key is read from
          // within the record. A kept record is copied with its two length bytes: one of 7 bytes
          // at the start leaves q at 9 and is copied from 0 to 9.
          const QByteArray r = FakeVakriTakeLen16(old, q);
          qsizetype k = 0;
          if (FakeVakriTakeLen16(r, k) != key) stored += old.mid(q - r.size() - 2, r.size() + 2);
        }
        const auto n = static_cast<uint16_t>(record.size());
        // The new record goes last, whatever place the old one had; a record of 300 bytes gets the
        // length bytes 2C 01.
        stored += QByteArray(1, static_cast<char>(n & 0xff)) + QByteArray(1, static_cast<char>(n >> 8)) + record;
        (*fieldsOf(index))[320] = stored;
        break;
      }
    } else if (req.Command == "MCHK") {
      // A check flag of the listed objects, kept in the card field of its
      // kind as "1" or "0"; kinds without a card field are only answered.
      qsizetype pos = 0;
      const std::vector<uint32_t> indices = indexList(pos);
      // After the indices come one flag byte, as a digit or a raw 1, and the 16-bit kind. A
      // payload that ends before the kind gives kind 0, which changes nothing.
      const bool on = pos < p.size() && (p[pos] == '1' || p[pos] == '\x01');
      const int kind = pos + 3 <= p.size()
                           ? static_cast<uint8_t>(p[pos + 1]) | (static_cast<uint8_t>(p[pos + 2]) << 8)
                           : 0;
      static const std::map<int, int32_t> kentat{{2, 12}, {3, 25}, {4, 30}, {5, 63},
                                                 {6, 13}, {7, 23}, {8, 14}, {9, 32}};
      const auto kentta = kentat.find(kind);
      if (kentta != kentat.end())
        for (uint32_t index : indices)
          if (auto* f = fieldsOf(index)) (*f)[kentta->second] = on ? QByteArray("1") : QByteArray("0");
      // Teaching, other work and reservations allowed: bits 1, 2 and 4 of
      // field 17, where 0 stands for all three and -1 for none.
      if (kind >= 10 && kind <= 12)
        for (uint32_t index : indices)
          if (auto* f = fieldsOf(index)) {
            const int32_t vanha = f->count(17) ? FakeVakriLueKompakti((*f)[17]) : 0;
            int32_t bitit = vanha == 0 ? 7 : vanha < 0 ? 0 : vanha;
            const int32_t bitti = 1 << (kind - 10);
            // Worked on plain bits and turned back when stored. Switching kind 11 off on a card
            // without field 17 takes 7 to 5; switching off the last bit stores -1, and switching
            // kind 12 on from there gives 4.
            bitit = on ? (bitit | bitti) : (bitit & ~bitti);
            (*f)[17] = compact(bitit == 7 ? 0 : bitit == 0 ? -1 : bitit);
          }
    } else if (req.Command == "DELO") {
      // The list starts after two bytes that are stepped over. An index is announced as deleted
      // when its card was really there, so a repeated or unknown one adds nothing to the push.
      qsizetype pos = 2;
      for (uint32_t index : indexList(pos))
        if (school.Cards.erase(index) > 0) deleted.push_back(index);
    }
    if (req.Command == "MUUT") school.ChangeRecords.push_back(p);
    if (req.Command == "MUUT") {
      // Items go to the card fields the server keeps them in; an item
      // without a card field stays only in the recorded change record.
      auto typeOf = [&school](int32_t index) {
        // Looks in the store and not in the edits gathered so far, so a type changed earlier in
        // the same record does not show here; -1 stands for a missing or unreadable card.
        const auto card = school.Cards.find(static_cast<uint32_t>(index));
        std::map<int32_t, QByteArray> fields;
        if (card == school.Cards.end() || !FakeVakriParseCard(card->second, fields)) return -1;
        return FakeVakriLueKompakti(fields[2]);
      };
      FakeVakriKayMuutos(p, [&](uint32_t current, uint8_t code, const QByteArray& value) {
        auto* f = fieldsOf(current);
        // The object's own card is tried first. The two special cases further down are for values
        // it had no place for.
        const bool sovittu = f && FakeVakriSovitaKohta(code, value, *f, typeOf);
        const int32_t tyyppi = f ? FakeVakriLueKompakti((*f)[2]) : -1;
        TFakeVakriKohde palkinKohde;
        if (!sovittu && (tyyppi == 10 || tyyppi == 11 || tyyppi == 16 || tyyppi == 39) &&
            code == 62 && FakeVakriMuutoksenKentta(30, code, palkinKohde)) {
          // A placement type sent to a group (the groups panel) goes to
          // every bar of it: the bars keep it, the group shows theirs.
          std::vector<uint32_t> palkit;
          for (const auto& [index, card] : school.Cards) {
            // An earlier item of the same record may have edited this bar, and that is not in the
            // store yet, so the gathered fields come before the stored card.
            const auto muutettu = changed.find(index);
            std::map<int32_t, QByteArray> fields;
            if (muutettu != changed.end())
              fields = muutettu->second;
            else if (!FakeVakriParseCard(card, fields))
              continue;
            const int32_t t = FakeVakriLueKompakti(fields[2]);
            if (t >= 30 && t <= 38 && fields.count(53) &&
                FakeVakriLueKompakti(fields[53]) == static_cast<int32_t>(current))
              palkit.push_back(index);
          }
          for (uint32_t index : palkit)
            if (auto* pf = fieldsOf(index)) FakeVakriSovitaKohta(code, value, *pf, typeOf);
          return;
        }
        // Code 59 is handled apart when the card did not take it. The callback lets the helper
        // read other stored cards and gives it an empty map for a card that does not exist.
        if (f && !sovittu && code == 59)
          FakeVakriVaihdaRuokavuoro(value == "1", *f, [&school](uint32_t index) {
            std::map<int32_t, QByteArray> fields;
            const auto card = school.Cards.find(index);
            if (card != school.Cards.end()) FakeVakriParseCard(card->second, fields);
            return fields;
          });
      });
    }
    if (!changed.empty() || !deleted.empty()) {
      chg = QByteArray("CHG") + FakeVakriInt32(req.SchoolId);
      // Records follow in index order, each with a 4-byte length: "Y" and the whole card for a
      // change, "D" and the compact index for a deletion. Deleting 300 gives a record of 3 bytes,
      // "D" 2C 01. The store is updated in the same pass, so a later export agrees with the push.
      for (const auto& [index, fields] : changed) {
        school.Cards[index] = fakeserver::BuildRecordCard(static_cast<int32_t>(index), fields);
        const QByteArray record = QByteArray("Y") + school.Cards[index];
        chg += FakeVakriInt32(static_cast<uint32_t>(record.size())) + record;
      }
      for (uint32_t index : deleted) {
        const QByteArray record = QByteArray("D") + compact(static_cast<int32_t>(index));
        chg += FakeVakriInt32(static_cast<uint32_t>(record.size())) + record;
      }
    }
  }
  // Outside the block above, because Push takes FMutex itself.
  if (!chg.isEmpty()) Push(chg);
  return TFakeVakriReply::Of("ok");
}

// Holds FMutex throughout, so nothing called from here may lock it again. The connection is null
// for requests that came over HTTPS.
TFakeVakriReply TFakeVakriServer::BuiltIn(const TFakeVakriRequest& req, TConnection* c) {
  const QByteArray& cmd = req.Command;
  const QByteArray& p = req.Payload;
  std::lock_guard<std::mutex> hold(FMutex);
  if (cmd == "INIT") {
    // Version as three digits, ten bytes the client does not read, the text.
    return TFakeVakriReply::Of(QByteArray::number(FCommVersion.load()).rightJustified(3, '0') +
                               QByteArray("0000000000") + FVersionText.left(100));
  }
  if (cmd == "PUBK") {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, static_cast<EVP_PKEY*>(FKey));
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    const QByteArray pem(data, static_cast<qsizetype>(len));
    BIO_free(bio);
    return TFakeVakriReply::Of(Len32(pem) + Len32(FChosenMode));
  }
  if (cmd == "CRYK") {
    qsizetype pos = 0;
    const QByteArray encrypted = FakeVakriTakeLen16(p, pos);
    QByteArray key(512, '\0');
    // Goes in as the size of the buffer and comes back as the length of the decrypted key. 512
    // bytes hold the result for an RSA key of up to 4096 bits.
    size_t outLen = 512;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(static_cast<EVP_PKEY*>(FKey), nullptr);
    const bool ok = ctx != nullptr && EVP_PKEY_decrypt_init(ctx) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(key.data()), &outLen,
                                     reinterpret_cast<const unsigned char*>(encrypted.constData()),
                                     static_cast<size_t>(encrypted.size())) == 1;
    EVP_PKEY_CTX_free(ctx);
    // The session key must be exactly 32 bytes. It is kept on a TCP connection, so the same
    // request over HTTPS gets "error", as does any chosen mode but "OPENSSL".
    if (!ok || outLen != 32 || c == nullptr || FChosenMode != "OPENSSL") return TFakeVakriReply::Of("error");
    key.resize(32);
    c->SessionKey = key;
    // Set before the reply is sent, so the "ok" already goes out encrypted. From here on Push
    // reaches this connection too.
    c->OutEncrypted = true;
    return TFakeVakriReply::Of("ok");
  }
  if (cmd == "LOGN") {
    qsizetype pos = 0;
    const QString user = QString::fromLatin1(FakeVakriTakeLen16(p, pos));
    FakeVakriTakeLen16(p, pos);  // mode
    const QString password = QString::fromLatin1(FakeVakriTakeLen16(p, pos));
    const auto it = FUsers.find(user);
    if (it != FUsers.end() && it->second == password) return TFakeVakriReply::Of(Len32(QByteArray()) + "ok");
    // A refusal is a block of a zero number and the text, without the "ok" that ends an accepted
    // login. The text "no" makes a block of 4 + 2 + 2 = 8 bytes.
    const QByteArray block = Int32Le(0) + Len16(FRefusalText.toLatin1());
    return TFakeVakriReply::Of(Len32(block));
  }
  if (cmd == "LOGK") return FileList(req);
  if (cmd == "LDOI") return TFakeVakriReply::Of(FLdapKeywords);
  if (cmd == "RPRT") return TFakeVakriReply::Of(FStatusReport);
  if (cmd == "QUIT") return TFakeVakriReply::Of("ok");
  if (cmd == "LOGS") {
    qsizetype pos = 0;
    const QString name = QString::fromLatin1(FakeVakriTakeLen16(p, pos));
    // With "1" here an unpublished file is found as well; the name is looked for in every school,
    // whatever school id the request carries.
    const bool ignoreRights = FakeVakriTakeLen16(p, pos) == "1";
    for (const auto& [id, school] : FSchools)
      for (const TFakeVakriFile& f : school.Files)
        if (f.SrvFileName == name && (f.Published || ignoreRights)) return TFakeVakriReply::Of("ok");
    return TFakeVakriReply::Of("error");
  }
  if (cmd == "MUUT") {
    const auto it = FSchools.find(req.SchoolId);
    if (it == FSchools.end()) return TFakeVakriReply::Of("#ERROR unknown school");
    it->second.ChangeRecords.push_back(p);
    return TFakeVakriReply::Of("ok");
  }
  return TFakeVakriReply::Of("#UNKNOWN");
}

// Replaces any earlier handler of the command. Answer looks here first, so this also overrides the
// store and built-in commands until RemoveHandler brings them back.
void TFakeVakriServer::SetHandler(const QByteArray& command, TFakeVakriHandler handler) {
  std::lock_guard<std::mutex> hold(FMutex);
  FHandlers[command] = std::move(handler);
}

void TFakeVakriServer::SetReply(const QByteArray& command, const QByteArray& payload) {
  SetHandler(command, [payload](const TFakeVakriRequest&, TFakeVakriServer&) { return TFakeVakriReply::Of(payload); });
}

void TFakeVakriServer::RemoveHandler(const QByteArray& command) {
  std::lock_guard<std::mutex> hold(FMutex);
  FHandlers.erase(command);
}

void TFakeVakriServer::SetVersionText(const QByteArray& value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FVersionText = value;
}

void TFakeVakriServer::SetChosenMode(const QByteArray& value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FChosenMode = value;
}

QByteArray TFakeVakriServer::PublicKeyPem() const {
  std::lock_guard<std::mutex> hold(FMutex);
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, static_cast<EVP_PKEY*>(FKey));
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  QByteArray out(data, static_cast<qsizetype>(len));
  BIO_free(bio);
  return out;
}

void TFakeVakriServer::AddUser(const QString& name, const QString& password) {
  std::lock_guard<std::mutex> hold(FMutex);
  FUsers[name] = password;
}

void TFakeVakriServer::SetRefusalText(const QString& value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRefusalText = value;
}

void TFakeVakriServer::SetLdapKeywords(const QByteArray& value) {
  std::lock_guard<std::mutex> hold(FMutex);
  FLdapKeywords = value;
}

void TFakeVakriServer::SetStatusReport(const QByteArray& json) {
  std::lock_guard<std::mutex> hold(FMutex);
  FStatusReport = json;
}

// Calling it again for a known id changes the name and keeps the cards and files. The reference
// stays valid when more schools are added.
TFakeVakriSchool& TFakeVakriServer::AddSchool(uint32_t id, const QString& name) {
  std::lock_guard<std::mutex> hold(FMutex);
  TFakeVakriSchool& s = FSchools[id];
  s.Id = id;
  s.Name = name;
  return s;
}

void TFakeVakriServer::AddFile(uint32_t schoolId, const TFakeVakriFile& file) {
  std::lock_guard<std::mutex> hold(FMutex);
  FSchools[schoolId].Id = schoolId;
  FSchools[schoolId].Files.push_back(file);
}

// Adds or replaces the card and creates the school if needed. Nothing is pushed, so clients see
// the card through an export or a push made separately.
void TFakeVakriServer::PutCard(uint32_t schoolId, uint32_t index, const QByteArray& card) {
  std::lock_guard<std::mutex> hold(FMutex);
  FSchools[schoolId].Id = schoolId;
  FSchools[schoolId].Cards[index] = card;
}

QByteArray TFakeVakriServer::Card(uint32_t schoolId, uint32_t index) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto s = FSchools.find(schoolId);
  if (s == FSchools.end()) return QByteArray();
  const auto c = s->second.Cards.find(index);
  return c == s->second.Cards.end() ? QByteArray() : c->second;
}

std::vector<QByteArray> TFakeVakriServer::ChangeRecords(uint32_t schoolId) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto s = FSchools.find(schoolId);
  return s == FSchools.end() ? std::vector<QByteArray>() : s->second.ChangeRecords;
}

// The callback runs with FMutex held: it must not call Push, Card or another method that locks,
// and should finish with the pointer before it returns. For an unknown school it is still called,
// with null.
void TFakeVakriServer::WithSchool(uint32_t schoolId, const std::function<void(TFakeVakriSchool*)>& f) {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto s = FSchools.find(schoolId);
  f(s == FSchools.end() ? nullptr : &s->second);
}

// ---------------------------------------------------------------------------
// Pushes and recording

void TFakeVakriServer::PushDeletions(uint32_t schoolId, const std::vector<uint32_t>& indexes) {
  QByteArray chg = QByteArray("CHG") + FakeVakriInt32(schoolId);
  {
    std::lock_guard<std::mutex> hold(FMutex);
    const auto s = FSchools.find(schoolId);
    for (uint32_t index : indexes) {
      if (s != FSchools.end()) s->second.Cards.erase(index);
      // Announced even when the school had no such card, unlike with "DELO", so a test can send a
      // deletion of something the server does not know.
      const QByteArray record = QByteArray("D") + FakeVakriCompactInt(static_cast<int32_t>(index));
      chg += FakeVakriInt32(static_cast<uint32_t>(record.size())) + record;
    }
  }
  Push(chg);
}

// Reaches both transports: the body is queued for every HTTPS session, due at once, and written to
// the open TCP connections that have finished the key exchange. The connection list is copied
// first so that a slow socket does not hold up the whole server under FMutex.
void TFakeVakriServer::Push(const QByteArray& body) {
  std::vector<std::shared_ptr<TConnection>> conns;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    conns = FConnections;
    for (auto& [id, session] : FSessions)
      session->Queue.push_back({QByteArray("M") + body, std::chrono::steady_clock::now()});
    FChanged.notify_all();
  }
  for (const auto& c : conns)
    if (!c->Closed && c->OutEncrypted) SendTcp(*c, 'M', body);
}

void TFakeVakriServer::Record(const TFakeVakriRequest& request) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRequests.push_back(request);
  FChanged.notify_all();
}

std::vector<TFakeVakriRequest> TFakeVakriServer::Requests() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FRequests;
}

std::vector<TFakeVakriRequest> TFakeVakriServer::RequestsFor(const QByteArray& command) const {
  std::vector<TFakeVakriRequest> out;
  for (const auto& r : Requests())
    if (r.Kind == 'Q' && r.Command == command) out.push_back(r);
  return out;
}

int TFakeVakriServer::PongCount() const {
  int n = 0;
  for (const auto& r : Requests())
    if (r.Kind == 'T' && r.Command == "PONG") ++n;
  return n;
}

void TFakeVakriServer::ClearRequests() {
  std::lock_guard<std::mutex> hold(FMutex);
  FRequests.clear();
}

// Tests the requests recorded so far before it waits, so one that has already arrived counts. The
// predicate runs under FMutex and must work on its argument without calling the server. False
// means the time ran out.
bool TFakeVakriServer::WaitFor(const std::function<bool(const std::vector<TFakeVakriRequest>&)>& pred,
                               int timeoutMs) const {
  std::unique_lock<std::mutex> hold(FMutex);
  return FChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return pred(FRequests); });
}

std::vector<QString> TFakeVakriServer::HttpPaths() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FHttpPaths;
}

// Counts every request to the path so far, since ClearRequests leaves the paths alone; a second
// visit is awaited with a count of 2.
bool TFakeVakriServer::WaitForHttp(const QString& path, int count, int timeoutMs) const {
  std::unique_lock<std::mutex> hold(FMutex);
  return FChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
    int n = 0;
    for (const QString& p : FHttpPaths)
      if (p == path) ++n;
    return n >= count;
  });
}

int TFakeVakriServer::ConnectionCount() const {
  std::lock_guard<std::mutex> hold(FMutex);
  int n = 0;
  for (const auto& c : FConnections)
    if (!c->Closed) ++n;
  return n;
}

int TFakeVakriServer::SessionCount() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return static_cast<int>(FSessions.size());
}

// Cuts the clients off while the server stays up: a TCP client can connect again, an old cookie
// gets 401 from "/poll", and the next "/legacy" request opens a new session.
void TFakeVakriServer::DropConnections() {
  std::lock_guard<std::mutex> hold(FMutex);
  for (const auto& c : FConnections) c->Shutdown();
  FSessions.clear();
  FChanged.notify_all();
}

// Ends the threads in order and may be called again, as the destructor does: joined threads and
// the closed listener are then passed over.
void TFakeVakriServer::Stop() {
  FStopping = true;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    // Notifying under the mutex means a waiter either sees the flag or is already asleep and gets
    // woken. Without this a held HTTPS request could last its full 60 seconds.
    FChanged.notify_all();
  }
  if (FHttps) FHttps->Stop();
  // Once the accept thread has ended no connection can be added and each listed one has its Thread
  // set, so the copy below is complete. The joins run without FMutex, which the threads may need
  // to finish.
  if (FAcceptThread.joinable()) FAcceptThread.join();
  std::vector<std::shared_ptr<TConnection>> conns;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    conns = FConnections;
  }
  for (const auto& c : conns) {
    c->Shutdown();
    if (c->Thread.joinable()) c->Thread.join();
  }
  if (FListenFd >= 0) {
    ::close(FListenFd);
    FListenFd = -1;
  }
}

// ---------------------------------------------------------------------------
// HTTPS

int TFakeVakriServer::StartHttps() {
  FHttps = std::make_unique<testsupport::THttpsTestServer>();
  SetupHttps();
  // Cleared before the server takes requests, or held ones would end at once after an earlier
  // Stop.
  FStopping = false;
  FHttpsPort = FHttps->Start();
  return FHttpsPort;
}

// Queues a body for one session, to be handed out by "/poll" no sooner than the given delay. An
// unknown session is ignored.
void TFakeVakriServer::Enqueue(const QString& session, const QByteArray& body, int notBeforeMs) {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto it = FSessions.find(session);
  if (it == FSessions.end()) return;
  it->second->Queue.push_back({body, std::chrono::steady_clock::now() + std::chrono::milliseconds(notBeforeMs)});
  FChanged.notify_all();
}

// True once the session's whole queue is empty, and also when the session is gone or the server is
// stopping; false when the time runs out.
bool TFakeVakriServer::WaitUntilTaken(const QString& session, int timeoutMs) {
  std::unique_lock<std::mutex> hold(FMutex);
  return FChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
    const auto it = FSessions.find(session);
    return FStopping.load() || it == FSessions.end() || it->second->Queue.empty();
  });
}

void TFakeVakriServer::SetupHttps() {
  auto& s = FHttps->Server();
  const auto notePath = [this](const httplib::Request& req) {
    std::lock_guard<std::mutex> hold(FMutex);
    FHttpPaths.push_back(QString::fromStdString(req.path));
    FChanged.notify_all();
  };
  // Holds a request that gets no answer until the client gives up.
  const auto hold = [this](httplib::Response& res) {
    std::unique_lock<std::mutex> lock(FMutex);
    // The wait gives FMutex up, so other requests go on meanwhile. It ends at Stop or after a
    // minute.
    FChanged.wait_for(lock, std::chrono::seconds(60), [this] { return FStopping.load(); });
    res.status = 504;
  };

  s.Get("/heartbeat", [this, notePath](const httplib::Request& req, httplib::Response& res) {
    notePath(req);
    res.status = FHttpsDown ? 503 : 200;
    res.set_content(FHttpsDown ? "down" : "ok", "text/plain");
  });
  s.Get("/version", [this, notePath](const httplib::Request& req, httplib::Response& res) {
    notePath(req);
    if (FHttpsDown) {
      res.status = 503;
      return;
    }
    std::lock_guard<std::mutex> lock(FMutex);
    const QByteArray json = QByteArray(R"({"communicationMajor":)") + QByteArray::number(FCommVersion.load()) +
                            R"(,"vakri":")" + FVersionText + R"("})";
    res.set_content(json.toStdString(), "application/json");
  });
  s.Post("/legacy", [this, notePath, hold](const httplib::Request& req, httplib::Response& res) {
    notePath(req);
    if (FHttpsDown) {
      res.status = 503;
      return;
    }
    QString session = FakeVakriCookieOf(req);
    {
      std::lock_guard<std::mutex> lock(FMutex);
      // A cookie the server does not know, such as one from before DropConnections, counts as none
      // and gets a new session.
      if (!session.isEmpty() && FSessions.count(session) == 0) session.clear();
      if (session.isEmpty()) {
        session = QString::fromLatin1(RandomBytes(16).toHex());
        FSessions[session] = std::make_shared<TSession>();
        res.set_header("Set-Cookie", QStringLiteral("%1=%2; Path=/; Secure; HttpOnly")
                                         .arg(QLatin1String(FakeVakriCookieName), session)
                                         .toStdString());
      }
    }
    TFakeVakriRequest r = Parse(QByteArray(req.body.data(), static_cast<qsizetype>(req.body.size())));
    r.Transport = QStringLiteral("https");
    // What the client sent, so it is empty on a first request even though a session was just made
    // for it.
    r.Cookie = FakeVakriCookieOf(req);
    Record(r);
    if (FSilent) return hold(res);
    if (r.Kind != 'Q') return SetOctetBody(res, QByteArray());
    const TFakeVakriReply reply = Answer(r, nullptr);
    if (reply.Silent) return hold(res);
    if (reply.Drop) {
      res.status = 502;  // HTTP cannot cut the exchange from here
      return;
    }
    QList<QByteArray> fields;
    for (const QByteArray& m : reply.MessagesBefore) fields.append(QByteArray("M") + m);
    if (reply.DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.DelayMs));
    if (!reply.DelayedId.isEmpty()) {
      const QByteArray dly = QByteArray("MDLY") + Len32(reply.DelayedId) + Len32(reply.Payload);
      if (reply.DelayedBeforeMarker) {
        // The answer reaches the client by a poll before the marker does.
        Enqueue(session, dly);
        // The client has to poll on another request while this one stays open. After 10 seconds
        // the marker is sent regardless.
        WaitUntilTaken(session, 10000);
        fields.append(QByteArray("D") + reply.DelayedId);
      } else {
        fields.append(QByteArray("D") + reply.DelayedId);
        // Held back a little, so that the marker surely arrives first.
        Enqueue(session, dly, 300);
      }
    } else {
      fields.append(QByteArray("R") + reply.Payload);
    }
    SetOctetBody(res, BuildCard(fields));
  });
  s.Post("/poll", [this, notePath](const httplib::Request& req, httplib::Response& res) {
    notePath(req);
    if (FHttpsDown) {
      res.status = 503;
      return;
    }
    std::lock_guard<std::mutex> lock(FMutex);
    const auto it = FSessions.find(FakeVakriCookieOf(req));
    if (it == FSessions.end()) {
      res.status = 401;
      return;
    }
    QList<QByteArray> fields;
    const auto now = std::chrono::steady_clock::now();
    // Entries leave in order, so one that is not yet due also holds back those behind it.
    while (!it->second->Queue.empty() && it->second->Queue.front().second <= now) {
      fields.append(it->second->Queue.front().first);
      it->second->Queue.pop_front();
    }
    // Wakes WaitUntilTaken, which may be waiting for this queue to empty.
    FChanged.notify_all();
    SetOctetBody(res, fields.isEmpty() ? QByteArray() : BuildCard(fields));
  });
}
