// A fake registry server for tests: a real server on 127.0.0.1 that speaks
// the client's wire protocol. Written independently of the client's classes
// (own card and frame code, own OpenSSL calls), so that a fault in the
// client's encoders cannot hide itself here.
//
// The core (this class) is transport-independent: it records requests,
// dispatches commands to handlers that a test registers, builds reply cards
// and queues server-pushed messages. The TCP side (frames with CRC-32, the
// INIT/PUBK/CRYK handshake, AES-256-CBC frames) lives in the same class;
// other transports call HandleRequestCard and register a push sink.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <vector>

namespace fakeserver {

// Little-endian helpers and the card layout, kept apart from the client's.
QByteArray Int32Le(int32_t value);
QByteArray UInt32Le(uint32_t value);
int32_t ReadInt32Le(const QByteArray& data, qsizetype offset);  // 0 when out of range
QByteArray Len32(const QByteArray& bytes);                       // 32-bit length + bytes
// A record card: 18 zero header bytes, then fields 1..n in order.
QByteArray BuildCard(const QList<QByteArray>& fields);
// The fields of a card in order (number, data); stops at a bad field.
QList<QPair<int32_t, QByteArray>> ParseCardFields(const QByteArray& card);
// "M" + code + arguments.
QByteArray MessageField(const QByteArray& code, const QByteArray& args = {});
// The "DLY" message carrying a delayed reply.
QByteArray DelayedField(const QByteArray& id, const QByteArray& payload);

}  // namespace fakeserver

// What goes wrong with a reply frame on the TCP side.
enum class TFakeFault {
  None,
  BadMarker,        // the frame starts with a byte other than "#"
  NegativeLength,   // the frame's length field is negative
  HugeLength,       // the length field claims more than any frame may hold
  CutShortAndClose, // half the frame, then the connection closes
  CutShortAndWait,  // half the frame, then silence
  WrongCrc,         // the frame's checksum is wrong (the client skips it)
  Undecryptable,    // the cipher block is encrypted with another key
  BadCipherLength,  // the cipher block's length is not 16 + a multiple of 16
};

// One request as the server received it.
struct TFakeRequest {
  int Connection = 0;         // 1, 2, … in accept order; 0 for other transports
  QString Transport;          // "tcp" or what the caller of HandleRequestCard gives
  char Marker = 0;            // '#' or '%' (TCP)
  uint32_t PacketCounter = 0; // TCP frame counter
  bool CrcOk = true;          // TCP frame checksum matched its body
  bool Encrypted = false;     // the frame arrived encrypted
  QByteArray Frame;           // the whole plain frame (TCP)
  QByteArray UserInfo;        // user-info block of a "%" frame
  QByteArray Card;            // the request card
  QList<QByteArray> Fields;   // the card's field data in order
  QByteArray Command;         // four characters after "Q" in field 1; empty otherwise
  QByteArray Payload;         // the bytes after the command
};

// What the server does with one request.
struct TFakeReply {
  QByteArray Payload;                 // sent as the 'R' field
  QList<QByteArray> MessagesBefore;   // 'M' fields placed before 'R' in the same card
  bool Silent = false;                // no answer at all
  bool Drop = false;                  // close the connection instead of answering
  QByteArray DelayedId;               // non-empty: answer with the 'D' marker and a "DLY"
  bool DelayedBeforeMarker = false;   // the "DLY" message comes before the marker
  QByteArray RawCard;                 // non-empty: sent as the reply card as it stands
  TFakeFault Fault = TFakeFault::None;

  static TFakeReply Of(const QByteArray& payload) {
    TFakeReply r;
    r.Payload = payload;
    return r;
  }
};

// The cards a transport sends back for one request, in order.
struct TFakeResponse {
  QList<QByteArray> Cards;
  bool Silent = false;
  bool Drop = false;
  TFakeFault Fault = TFakeFault::None;  // applies to the first card
};

class TFakeRegistryServer;
using TFakeHandler = std::function<TFakeReply(const TFakeRequest& request, TFakeRegistryServer& server)>;
// Receives a card pushed by the server; returns false when the receiver is gone.
using TFakePushSink = std::function<bool(const QByteArray& card)>;

class TFakeRegistryServer {
 public:
  TFakeRegistryServer();
  ~TFakeRegistryServer();
  TFakeRegistryServer(const TFakeRegistryServer&) = delete;
  TFakeRegistryServer& operator=(const TFakeRegistryServer&) = delete;

  // --- TCP side -----------------------------------------------------------
  // Listens on 127.0.0.1 at a free port; returns the port.
  int StartTcp();
  int TcpPort() const { return FTcpPort; }
  // Closes every TCP connection now (the listener stays).
  void DropConnections();
  // Stops listening and closes everything; the destructor does it too.
  void Stop();
  int ConnectionCount() const;
  // Accepts connections but never answers anything, the handshake included.
  void SetSilent(bool value) { FSilent = value; }

  // --- Handshake settings -------------------------------------------------
  // The INIT reply: a leading byte, major, minor and three texts.
  void SetServerVersion(int32_t major, int32_t minor, const QByteArray& versio = "5.1.0",
                        const QByteArray& omistaja = "Testikoulu", const QByteArray& extras = "");
  // INIT answered with exactly "CRYPT".
  void SetInitReplyCrypt(bool value) { FInitCrypt = value; }
  // The mode named in the PUBK reply ("OPENSSL" by default).
  void SetChosenMode(const QByteArray& mode);
  // The server's RSA key pair, made at construction; a new one on request.
  QByteArray PublicKeyPem() const;
  void RegenerateKey();
  // The session key the last CRYK carried (for tests of key reuse).
  QByteArray LastSessionKey() const;

  // --- Commands -----------------------------------------------------------
  void SetHandler(const QByteArray& command, TFakeHandler handler);
  void SetReply(const QByteArray& command, const QByteArray& payload);
  void RemoveHandler(const QByteArray& command);
  // The handler set for a command (empty when none), so that a fake can
  // answer part of a command and hand the rest on.
  TFakeHandler Handler(const QByteArray& command) const;
  // For commands without a handler; by default replies "ERROR".
  void SetDefaultHandler(TFakeHandler handler);

  // Per-command state that handlers keep on the server (an in-memory card
  // store, counters): one object per type, made on first use.
  template <class T>
  T& State() {
    std::lock_guard<std::mutex> hold(FStateMutex);
    auto& slot = FState[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Transport-independent entry: records the request card, runs its handler
  // and says what to send back. A card of several "Q" fields is a batch:
  // each field goes to its command's handler and the reply card holds one
  // "R" field per request (a handler's RawCard replaces the whole card). TCP calls it for every frame after the
  // handshake commands; other transports call it with their own request.
  TFakeResponse HandleRequestCard(const QByteArray& card, const TFakeRequest& transportInfo);
  // The cards a reply turns into (the 'R' card, the delayed pair, ...).
  static TFakeResponse ResponseFor(const TFakeReply& reply);

  // --- Recording ----------------------------------------------------------
  std::vector<TFakeRequest> Requests() const;
  // Requests whose command is Command.
  std::vector<TFakeRequest> RequestsFor(const QByteArray& command) const;
  // Requests whose first field is exactly Field (for "TPONG", "TIDLE").
  int CountField(const QByteArray& field) const;
  void ClearRequests();
  // Waits until Pred holds for the recorded requests or TimeoutMs passes.
  bool WaitFor(const std::function<bool(const std::vector<TFakeRequest>&)>& pred, int timeoutMs = 5000) const;
  // Every request is also recorded here as soon as it arrives.
  void Record(const TFakeRequest& request);

  // --- Pushed messages ----------------------------------------------------
  // Sends a card of the given fields to every receiver (every live TCP
  // connection after its handshake, every registered sink).
  void PushFields(const QList<QByteArray>& fields);
  // "M" + code + args as one card.
  void PushMessage(const QByteArray& code, const QByteArray& args = {});
  int AddPushSink(TFakePushSink sink);
  void RemovePushSink(int id);

 private:
  struct TConnection;
  void AcceptLoop();
  void ServeConnection(const std::shared_ptr<TConnection>& connection);
  void HandleFrame(TConnection& connection, const QByteArray& frame, bool encrypted);
  TFakeResponse HandleHandshake(TConnection& connection, const TFakeRequest& request, bool& handled);
  void SendResponse(TConnection& connection, const TFakeResponse& response);
  void SendCard(TConnection& connection, const QByteArray& card, TFakeFault fault);
  QByteArray InitReply() const;
  QByteArray PublicKeyPemLocked() const;

  mutable std::mutex FMutex;  // settings, handlers, connections, sinks
  mutable std::mutex FRecordMutex;
  mutable std::condition_variable FRecorded;
  std::vector<TFakeRequest> FRequests;
  std::map<QByteArray, TFakeHandler> FHandlers;
  TFakeHandler FDefaultHandler;
  std::map<int, TFakePushSink> FSinks;
  int FNextSinkId = 1;
  std::mutex FStateMutex;
  std::map<std::type_index, std::shared_ptr<void>> FState;

  int FListenFd = -1;
  int FTcpPort = 0;
  std::atomic<bool> FStopping{false};
  std::atomic<bool> FSilent{false};
  std::thread FAcceptThread;
  std::vector<std::shared_ptr<TConnection>> FConnections;
  int FNextConnectionId = 1;

  int32_t FMajor;
  int32_t FMinor;
  QByteArray FVersio, FOmistaja, FExtras;
  bool FInitCrypt = false;
  QByteArray FChosenMode = "OPENSSL";
  void* FKey = nullptr;  // EVP_PKEY of the server
  QByteArray FLastSessionKey;
};
