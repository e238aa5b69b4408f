/*
 * Plays the registry server over loopback TCP, with an accept thread and one thread for each
 * connection. A frame is unpacked into a request, recorded, and passed to a handler chosen by its
 * four-letter command; the reply becomes one or more cards, which are framed, encrypted once a
 * session key is agreed, and sent. Tests script replies and faults, push cards unasked and wait on
 * the recorded requests. FMutex guards the settings, handlers and connection list, while
 * FRecordMutex guards only the recorded requests. Handlers run with neither of them held.
 */
#include "support/FakeRegistryServer.h"

#include "support/FakeWire.h"
#include "support/TestRsaKeys.h"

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

#include <chrono>
#include <stdexcept>

namespace fakeserver {

// Lowest byte first: 258 becomes 02 01 00 00. The shifts are done on the unsigned value so that
// negative numbers keep their bit pattern.
QByteArray Int32Le(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  QByteArray out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

QByteArray UInt32Le(uint32_t value) {
  return Int32Le(static_cast<int32_t>(value));
}

// Answers 0 when fewer than four bytes remain, which the caller cannot tell from a stored zero.
int32_t ReadInt32Le(const QByteArray& data, qsizetype offset) {
  if (offset < 0 || offset + 4 > data.size()) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(data[offset + i]);
  return static_cast<int32_t>(v);
}

QByteArray Len32(const QByteArray& bytes) {
  return Int32Le(static_cast<int32_t>(bytes.size())) + bytes;
}

// Numbers the fields from 1 in list order after an 18-byte header of zeros. Each field is a 16-bit
// number, a length byte and the data. Lengths from 255 up are written as FF and a 32-bit length,
// so 300 bytes give FF 2C 01 00 00.
QByteArray BuildCard(const QList<QByteArray>& fields) {
  QByteArray card(18, '\0');
  int32_t number = 0;
  for (const QByteArray& f : fields) {
    ++number;
    card.append(static_cast<char>(number & 0xFF));
    card.append(static_cast<char>((number >> 8) & 0xFF));
    if (f.size() < 255) {
      card.append(static_cast<char>(f.size()));
    } else {
      card.append(static_cast<char>(0xFF));
      card.append(Int32Le(static_cast<int32_t>(f.size())));
    }
    card.append(f);
  }
  return card;
}

// The reverse of BuildCard, which also accepts 32-bit field numbers. Parsing stops at the first
// piece that does not fit and returns the fields read so far, so a damaged card gives a shorter
// list and no error.
QList<QPair<int32_t, QByteArray>> ParseCardFields(const QByteArray& card) {
  QList<QPair<int32_t, QByteArray>> out;
  qsizetype pos = 18;
  while (pos + 3 <= card.size()) {
    // The cast to 16 bits turns the bytes FF FF into -1, the sign that a 32-bit number follows.
    int32_t number = static_cast<int16_t>(static_cast<uint8_t>(card[pos]) | (static_cast<uint8_t>(card[pos + 1]) << 8));
    pos += 2;
    if (number == -1) {
      if (pos + 4 > card.size()) break;
      number = ReadInt32Le(card, pos);
      pos += 4;
    }
    if (number <= 0 || pos >= card.size()) break;
    qsizetype len = static_cast<uint8_t>(card[pos]);
    pos += 1;
    if (len == 255) {
      if (pos + 4 > card.size()) break;
      len = ReadInt32Le(card, pos);
      pos += 4;
    }
    // A 32-bit length can be negative, so it is tested before it is used to move the position.
    if (len < 0 || pos + len > card.size()) break;
    out.append({number, card.mid(pos, len)});
    pos += len;
  }
  return out;
}

QByteArray MessageField(const QByteArray& code, const QByteArray& args) {
  return QByteArray("M") + code + args;
}

QByteArray DelayedField(const QByteArray& id, const QByteArray& payload) {
  return MessageField("DLY", Len32(id) + Len32(payload));
}

}  // namespace fakeserver

using namespace fakeserver;


struct TFakeRegistryServer::TConnection : fakeserver::TFakeWireConnection {};

// Until a handler is set, unknown commands are answered "ERROR". The key is made here, so the
// constructor throws if none can be had.
TFakeRegistryServer::TFakeRegistryServer() : FMajor(29), FMinor(84), FVersio("5.1.0"), FOmistaja("Testikoulu") {
  FDefaultHandler = [](const TFakeRequest&, TFakeRegistryServer&) { return TFakeReply::Of("ERROR"); };
  RegenerateKey();
}

TFakeRegistryServer::~TFakeRegistryServer() {
  // The connection threads use the key during the handshake, so they must have ended before it is
  // freed.
  Stop();
  EVP_PKEY_free(static_cast<EVP_PKEY*>(FKey));
}

int TFakeRegistryServer::StartTcp() {
  FListenFd = OpenLoopbackListener("fake server", FTcpPort);
  // Cleared before the thread starts, so that the accept loop does not see the flag left by an
  // earlier Stop.
  FStopping = false;
  FAcceptThread = std::thread([this] { AcceptLoop(); });
  return FTcpPort;
}

void TFakeRegistryServer::AcceptLoop() {
  fakeserver::AcceptConnections(FListenFd, FStopping, [this](int fd) {
    auto conn = std::make_shared<TConnection>();
    conn->Fd = fd;
    {
      std::lock_guard<std::mutex> hold(FMutex);
      conn->Id = FNextConnectionId++;
      // The connection is listed before its thread starts, because the handshake finds it by its
      // id in this list. The thread holds a shared pointer of its own.
      FConnections.push_back(conn);
    }
    conn->Thread = std::thread([this, conn] { ServeConnection(conn); });
  });
}

void TFakeRegistryServer::ServeConnection(const std::shared_ptr<TConnection>& connection) {
  TConnection& c = *connection;
  // "%" frames carry the user information block of newer clients.
  fakeserver::ServeFrames(c, FStopping, "#%", [&](const QByteArray& frame) { HandleFrame(c, frame, c.InEncrypted); });
}

// A frame is a marker byte, a 32-bit length, the packet counter at 5, the checksum at 9 and the
// body from 13.
void TFakeRegistryServer::HandleFrame(TConnection& c, const QByteArray& frame, bool encrypted) {
  TFakeRequest req;
  req.Connection = c.Id;
  req.Transport = QStringLiteral("tcp");
  req.Marker = frame[0];
  req.PacketCounter = static_cast<uint32_t>(ReadInt32Le(frame, 5));
  req.Encrypted = encrypted;
  req.Frame = frame;
  const QByteArray body = frame.mid(13);
  // The outcome is only recorded for tests to look at; a request with a wrong checksum is still
  // answered.
  req.CrcOk = static_cast<uint32_t>(ReadInt32Le(frame, 9)) == Crc(body);
  QByteArray card = body;
  if (req.Marker == '%') {
    // The body holds two blocks, each after its own length: with 10 bytes of user information the
    // card's length is at 14 and the card at 18.
    const int32_t infoLen = ReadInt32Le(body, 0);
    req.UserInfo = body.mid(4, infoLen);
    const int32_t cardLen = ReadInt32Le(body, 4 + infoLen);
    card = body.mid(8 + infoLen, cardLen);
  }
  // The request is recorded with its fields but without a command, so RequestsFor does not find it
  // by the command's name.
  if (FSilent) {
    TFakeRequest rec = req;
    rec.Card = card;
    for (const auto& f : ParseCardFields(card)) rec.Fields.append(f.second);
    Record(rec);
    return;
  }
  const TFakeResponse response = HandleRequestCard(card, req);
  SendResponse(c, response);
  // The CRYK answer is the first encrypted frame; what the client sends
  // after it is encrypted too.
  if (!c.SessionKey.isEmpty() && !c.InEncrypted && FChosenMode == "OPENSSL") c.InEncrypted = true;
}

// Records the request before any handler runs, so a test can see it even when the reply is silent
// or a drop.
TFakeResponse TFakeRegistryServer::HandleRequestCard(const QByteArray& card, const TFakeRequest& transportInfo) {
  TFakeRequest req = transportInfo;
  req.Card = card;
  for (const auto& f : ParseCardFields(card)) req.Fields.append(f.second);
  if (!req.Fields.isEmpty() && req.Fields[0].startsWith('Q')) {
    // "QINIT" and what follows splits into the command "INIT" and a payload from the sixth byte
    // on.
    req.Command = req.Fields[0].mid(1, 4);
    req.Payload = req.Fields[0].mid(5);
  }
  Record(req);
  if (req.Command.isEmpty()) return TFakeResponse{{}, true, false, TFakeFault::None};  // TPONG, TIDLE

  // A batch: one "Q" field per request, answered by one "R" field each.
  bool batch = req.Fields.size() > 1;
  // One field that is not a full "Q" request makes the card an ordinary one, and then only its
  // first field is answered.
  for (const QByteArray& f : req.Fields) batch = batch && f.startsWith('Q') && f.size() >= 5;
  if (batch) {
    QList<QByteArray> replies;
    for (const QByteArray& f : req.Fields) {
      TFakeRequest sub = req;
      sub.Command = f.mid(1, 4);
      sub.Payload = f.mid(5);
      TFakeHandler h;
      {
        std::lock_guard<std::mutex> hold(FMutex);
        const auto it = FHandlers.find(sub.Command);
        // The handler is copied out and called after the mutex is released, since it may itself
        // call SetHandler or PushFields, which take the same mutex.
        h = it != FHandlers.end() ? it->second : FDefaultHandler;
      }
      const TFakeReply r = h(sub, *this);
      if (!r.RawCard.isEmpty()) return ResponseFor(r);  // a scripted reply card for the whole batch
      replies.append(QByteArray("R") + r.Payload);
    }
    TFakeReply reply;
    reply.RawCard = BuildCard(replies);
    return ResponseFor(reply);
  }

  TFakeHandler handler;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    const auto it = FHandlers.find(req.Command);
    if (it != FHandlers.end()) handler = it->second;
  }
  // The built-in handshake comes second: a handler set for "INIT", "PUBK" or "CRYK" replaces it.
  // It needs a TCP connection, as the session key is kept there.
  if (!handler && req.Transport == QStringLiteral("tcp") &&
      (req.Command == "INIT" || req.Command == "PUBK" || req.Command == "CRYK")) {
    TConnection* conn = nullptr;
    {
      std::lock_guard<std::mutex> hold(FMutex);
      for (const auto& c : FConnections)
        if (c->Id == req.Connection) conn = c.get();
    }
    bool handled = false;
    if (conn != nullptr) {
      TFakeResponse r = HandleHandshake(*conn, req, handled);
      if (handled) return r;
    }
  }
  if (!handler) {
    std::lock_guard<std::mutex> hold(FMutex);
    handler = FDefaultHandler;
  }
  return ResponseFor(handler(req, *this));
}

TFakeResponse TFakeRegistryServer::HandleHandshake(TConnection& c, const TFakeRequest& req, bool& handled) {
  handled = true;
  if (req.Command == "INIT") return ResponseFor(TFakeReply::Of(InitReply()));
  if (req.Command == "PUBK") {
    std::lock_guard<std::mutex> hold(FMutex);
    // The mutex is already held, so the Locked variant is needed; PublicKeyPem would lock it a
    // second time.
    return ResponseFor(TFakeReply::Of(Len32(PublicKeyPemLocked()) + Len32(FChosenMode)));
  }
  // CRYK: a 16-bit length and the RSA-encrypted session key.
  const QByteArray& p = req.Payload;
  // The length is little-endian, and a payload shorter than two bytes counts as length 0.
  const int len = p.size() >= 2 ? (static_cast<uint8_t>(p[0]) | (static_cast<uint8_t>(p[1]) << 8)) : 0;
  const QByteArray encrypted = p.mid(2, len);
  QByteArray key;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(static_cast<EVP_PKEY*>(FKey), nullptr);
    // Goes in as the room in the buffer and comes out as the length of the key, to which the
    // buffer is then cut.
    size_t outLen = 512;
    key.resize(512);
    const bool ok = ctx != nullptr && EVP_PKEY_decrypt_init(ctx) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(key.data()), &outLen,
                                     reinterpret_cast<const unsigned char*>(encrypted.constData()),
                                     static_cast<size_t>(encrypted.size())) == 1;
    EVP_PKEY_CTX_free(ctx);
    key.resize(ok ? static_cast<qsizetype>(outLen) : 0);
    // Stored even when decryption fails, in which case LastSessionKey returns an empty array.
    FLastSessionKey = key;
  }
  if (key.size() != 32) return ResponseFor(TFakeReply::Of("error"));
  c.SessionKey = key;
  // Set before the reply is sent, so the "ok" itself already goes out encrypted. Incoming frames
  // switch over only in HandleFrame, after the sending.
  if (FChosenMode == "OPENSSL") c.OutEncrypted = true;
  return ResponseFor(TFakeReply::Of("ok"));
}

// Gives one card for a scripted or ordinary reply and two for a delayed one: a "D" marker with the
// id, and the real payload in a "DLY" message with the same id. The two can be swapped to test a
// payload that arrives before its marker.
TFakeResponse TFakeRegistryServer::ResponseFor(const TFakeReply& reply) {
  TFakeResponse r;
  r.Silent = reply.Silent;
  r.Drop = reply.Drop;
  r.Fault = reply.Fault;
  if (reply.Silent || reply.Drop) return r;
  if (!reply.RawCard.isEmpty()) {
    r.Cards.append(reply.RawCard);
  } else if (!reply.DelayedId.isEmpty()) {
    QList<QByteArray> marker = reply.MessagesBefore;
    marker.append(QByteArray("D") + reply.DelayedId);
    const QByteArray dly = BuildCard({DelayedField(reply.DelayedId, reply.Payload)});
    if (reply.DelayedBeforeMarker) r.Cards.append(dly);
    r.Cards.append(BuildCard(marker));
    if (!reply.DelayedBeforeMarker) r.Cards.append(dly);
  } else {
    QList<QByteArray> fields = reply.MessagesBefore;
    fields.append(QByteArray("R") + reply.Payload);
    r.Cards.append(BuildCard(fields));
  }
  return r;
}

void TFakeRegistryServer::SendResponse(TConnection& c, const TFakeResponse& response) {
  if (response.Silent) return;
  if (response.Drop) {
    c.Shutdown();
    return;
  }
  // A fault spoils only the first card; the second card of a delayed reply goes out whole.
  for (qsizetype i = 0; i < response.Cards.size(); ++i)
    SendCard(c, response.Cards[i], i == 0 ? response.Fault : TFakeFault::None);
}

void TFakeRegistryServer::SendCard(TConnection& c, const QByteArray& card, TFakeFault fault) {
  // Replies come from the connection's thread and pushes from other threads. The mutex keeps their
  // bytes apart and the packet counter in the order of sending.
  std::lock_guard<std::mutex> hold(c.WriteMutex);
  if (c.Closed || c.Fd < 0) return;
  // The length covers the counter and the checksum, 4 bytes each, and the card: a card of 18 bytes
  // gives 26.
  int32_t length = static_cast<int32_t>(card.size()) + 8;
  if (fault == TFakeFault::NegativeLength) length = -5;
  if (fault == TFakeFault::HugeLength) length = 0x7FFFFF00;
  uint32_t crc = Crc(card);
  if (fault == TFakeFault::WrongCrc) crc ^= 0xFFFFFFFFu;
  QByteArray frame = QByteArray(fault == TFakeFault::BadMarker ? "X" : "#") + Int32Le(length) +
                     UInt32Le(++c.OutCounter) + UInt32Le(crc) + card;
  QByteArray wire = frame;
  if (c.OutEncrypted) {
    const QByteArray iv = RandomBytes(16);
    // A random key in place of the session key gives a frame of the right shape that the client
    // cannot decrypt.
    const QByteArray key = fault == TFakeFault::Undecryptable ? RandomBytes(32) : c.SessionKey;
    const QByteArray ct = AesCbc(true, key, iv, frame);
    // The outer length counts the 16 bytes of the vector too, so 32 bytes of ciphertext give 48.
    wire = Int32Le(static_cast<int32_t>(16 + ct.size())) + iv + ct;
    // Seven bytes are not a whole 16-byte AES block, although the length agrees with what is sent.
    if (fault == TFakeFault::BadCipherLength) wire = Int32Le(16 + 7) + iv + ct.left(7);
  } else if (fault == TFakeFault::BadCipherLength) {
    wire = frame;
  }
  if (fault == TFakeFault::CutShortAndClose || fault == TFakeFault::CutShortAndWait) {
    // Half of the bytes go out. The connection is then closed, or left open so that the client
    // goes on waiting for the rest.
    wire = wire.left(wire.size() / 2);
    SendAll(c.Fd, wire);
    if (fault == TFakeFault::CutShortAndClose) c.Shutdown();
    return;
  }
  if (!SendAll(c.Fd, wire)) c.Shutdown();
}

QByteArray TFakeRegistryServer::InitReply() const {
  std::lock_guard<std::mutex> hold(FMutex);
  if (FInitCrypt) return "CRYPT";
  return QByteArray("V") + Int32Le(FMajor) + Int32Le(FMinor) + Len32(FVersio) + Len32(FOmistaja) + Len32(FExtras);
}

void TFakeRegistryServer::SetServerVersion(int32_t major, int32_t minor, const QByteArray& versio,
                                           const QByteArray& omistaja, const QByteArray& extras) {
  std::lock_guard<std::mutex> hold(FMutex);
  FMajor = major;
  FMinor = minor;
  FVersio = versio;
  FOmistaja = omistaja;
  FExtras = extras;
}

void TFakeRegistryServer::SetChosenMode(const QByteArray& mode) {
  std::lock_guard<std::mutex> hold(FMutex);
  FChosenMode = mode;
}

// The caller must hold FMutex, as RegenerateKey can free the key.
QByteArray TFakeRegistryServer::PublicKeyPemLocked() const {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, static_cast<EVP_PKEY*>(FKey));
  char* data = nullptr;
  const long len = BIO_get_mem_data(bio, &data);
  // The data pointer belongs to the BIO, so the bytes are copied before it is freed.
  QByteArray out(data, static_cast<qsizetype>(len));
  BIO_free(bio);
  return out;
}

QByteArray TFakeRegistryServer::PublicKeyPem() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return PublicKeyPemLocked();
}

void TFakeRegistryServer::RegenerateKey() {
  // The key is fetched before locking and then belongs to the server, which frees it when it is
  // replaced or in the destructor.
  EVP_PKEY* key = testsupport::NextRsaKey();
  if (key == nullptr) throw std::runtime_error("fake server: key generation failed");
  std::lock_guard<std::mutex> hold(FMutex);
  EVP_PKEY_free(static_cast<EVP_PKEY*>(FKey));
  FKey = key;
}

QByteArray TFakeRegistryServer::LastSessionKey() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FLastSessionKey;
}

void TFakeRegistryServer::SetHandler(const QByteArray& command, TFakeHandler handler) {
  std::lock_guard<std::mutex> hold(FMutex);
  FHandlers[command] = std::move(handler);
}

void TFakeRegistryServer::SetReply(const QByteArray& command, const QByteArray& payload) {
  SetHandler(command, [payload](const TFakeRequest&, TFakeRegistryServer&) { return TFakeReply::Of(payload); });
}

void TFakeRegistryServer::RemoveHandler(const QByteArray& command) {
  std::lock_guard<std::mutex> hold(FMutex);
  FHandlers.erase(command);
}

// Returns an empty function when no handler is set, so a test must check it before calling.
TFakeHandler TFakeRegistryServer::Handler(const QByteArray& command) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto h = FHandlers.find(command);
  return h == FHandlers.end() ? TFakeHandler() : h->second;
}

void TFakeRegistryServer::SetDefaultHandler(TFakeHandler handler) {
  std::lock_guard<std::mutex> hold(FMutex);
  FDefaultHandler = std::move(handler);
}

void TFakeRegistryServer::Record(const TFakeRequest& request) {
  {
    std::lock_guard<std::mutex> hold(FRecordMutex);
    FRequests.push_back(request);
  }
  // Wakes WaitFor, which tests its condition again after every recorded request.
  FRecorded.notify_all();
}

std::vector<TFakeRequest> TFakeRegistryServer::Requests() const {
  std::lock_guard<std::mutex> hold(FRecordMutex);
  return FRequests;
}

std::vector<TFakeRequest> TFakeRegistryServer::RequestsFor(const QByteArray& command) const {
  std::vector<TFakeRequest> out;
  for (const auto& r : Requests())
    if (r.Command == command) out.push_back(r);
  return out;
}

// Compares the whole first field, payload included: "QINIT" does not count a request that carries
// anything after the command.
int TFakeRegistryServer::CountField(const QByteArray& field) const {
  int n = 0;
  for (const auto& r : Requests())
    if (!r.Fields.isEmpty() && r.Fields[0] == field) ++n;
  return n;
}

void TFakeRegistryServer::ClearRequests() {
  std::lock_guard<std::mutex> hold(FRecordMutex);
  FRequests.clear();
}

bool TFakeRegistryServer::WaitFor(const std::function<bool(const std::vector<TFakeRequest>&)>& pred,
                                  int timeoutMs) const {
  std::unique_lock<std::mutex> hold(FRecordMutex);
  // The condition runs with FRecordMutex held, so it must use the list it is given; calling
  // Requests from it would lock the mutex twice. At the timeout the result is that of one last
  // test.
  return FRecorded.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return pred(FRequests); });
}

// Works on copies of both lists, because a failing sink is removed through RemovePushSink, which
// takes FMutex and changes the map. Sinks get the bare card, while connections get it framed.
void TFakeRegistryServer::PushFields(const QList<QByteArray>& fields) {
  const QByteArray card = BuildCard(fields);
  std::vector<std::shared_ptr<TConnection>> conns;
  std::map<int, TFakePushSink> sinks;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    conns = FConnections;
    sinks = FSinks;
  }
  for (const auto& c : conns)
    if (!c->Closed) SendCard(*c, card, TFakeFault::None);
  for (const auto& [id, sink] : sinks)
    if (!sink(card)) RemovePushSink(id);
}

void TFakeRegistryServer::PushMessage(const QByteArray& code, const QByteArray& args) {
  PushFields({MessageField(code, args)});
}

int TFakeRegistryServer::AddPushSink(TFakePushSink sink) {
  std::lock_guard<std::mutex> hold(FMutex);
  const int id = FNextSinkId++;
  FSinks[id] = std::move(sink);
  return id;
}

void TFakeRegistryServer::RemovePushSink(int id) {
  std::lock_guard<std::mutex> hold(FMutex);
  FSinks.erase(id);
}

int TFakeRegistryServer::ConnectionCount() const {
  std::lock_guard<std::mutex> hold(FMutex);
  int n = 0;
  for (const auto& c : FConnections)
    if (!c->Closed) ++n;
  return n;
}

void TFakeRegistryServer::DropConnections() {
  std::lock_guard<std::mutex> hold(FMutex);
  // The connections stay in the list after this; Stop joins their threads.
  for (const auto& c : FConnections) c->Shutdown();
}

void TFakeRegistryServer::Stop() {
  FStopping = true;
  // The accept thread ends first, so that no connection can be added after the list is copied
  // below.
  if (FAcceptThread.joinable()) FAcceptThread.join();
  std::vector<std::shared_ptr<TConnection>> conns;
  {
    std::lock_guard<std::mutex> hold(FMutex);
    conns = FConnections;
  }
  for (const auto& c : conns) {
    c->Shutdown();
    // Joined without FMutex, since a connection's thread may need it to finish. Stop must
    // therefore not be called from a handler, whose thread would wait for itself.
    if (c->Thread.joinable()) c->Thread.join();
  }
  if (FListenFd >= 0) {
    ::close(FListenFd);
    // Marks the socket as closed, so that the Stop in the destructor after an earlier one does not
    // close it again.
    FListenFd = -1;
  }
}
