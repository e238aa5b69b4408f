// A fake timetabling server for tests: a real server on 127.0.0.1 speaking
// the timetabling wire protocol over TCP (frames with CRC-32, the INIT /
// PUBK / CRYK exchange, AES-256-CBC frames) and HTTPS ("/heartbeat",
// "/version", "/legacy", "/poll" with the "VakriSID" cookie). Written
// independently of the client's classes (its own framing and OpenSSL
// calls); it shares only the neutral byte and card helpers of the fake
// registry server.
//
// It records every request byte for byte, answers the handshake, login and
// the session commands, keeps per-school stores of cards (served by "EXPO",
// changed by "MUUT" with the changed cards pushed as "CHG") and files
// with versions and publish flags, runs scripted replies for any command,
// pushes messages and pings on demand, sends delayed replies in either
// order, and can drop, go silent or send broken frames.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {
class THttpsTestServer;
}
class TFakeVakriPerustiedot;
class TFakeVakriTuonti;

// What goes wrong with a reply on the TCP side.
enum class TFakeVakriFault {
  None,
  CloseMidFrame,   // half the reply frame, then the connection closes
  Garbage,         // bytes that start no frame
  OverlongLength,  // a frame length above anything a frame may hold
  CloseAfterReply, // the whole reply, then the connection closes at once
};

// One request as the server received it.
// Wire helpers of the fake's stores: a little-endian 32-bit read (0 past
// the end), the fields of a record card by number (false for bytes that are
// not a card; written apart from the client's card class) and the server's
// compact integer (nothing for 0, else 1, 2 or 4 bytes).
uint32_t FakeVakriReadU32(const QByteArray& d, qsizetype at);
// Walks the items of a change record ("MUUT"): Item gets the object the last
// header 1 named, the item's code and its value. Headers and the virtual-link
// and option items (9, 17) are skipped; a cut record ends the walk.
void FakeVakriKayMuutos(const QByteArray& Tietue,
                        const std::function<void(uint32_t Olio, uint8_t Koodi, const QByteArray& Arvo)>& Item);
bool FakeVakriParseCard(const QByteArray& card, std::map<int32_t, QByteArray>& fields);
QByteArray FakeVakriCompactInt(int32_t v);

struct TFakeVakriRequest {
  int Connection = 0;          // 1, 2, ... in accept order (TCP); 0 for HTTPS
  QString Transport;           // "tcp" or "https"
  uint32_t PacketCounter = 0;  // TCP frame counter
  bool CrcOk = true;           // TCP frame checksum matched its body
  bool Encrypted = false;      // the TCP frame arrived encrypted
  QByteArray Frame;            // the whole plain TCP frame from "#" on
  QByteArray Body;             // the request: "Q" or "T", school id, command, fields
  char Kind = 0;               // 'Q' (reply awaited) or 'T'
  uint32_t SchoolId = 0;
  QByteArray Command;          // four characters
  QByteArray Payload;          // the bytes after the command
  QString Cookie;              // HTTPS: the "VakriSID" the request carried
};

// What the server does with one request.
struct TFakeVakriReply {
  QByteArray Payload;                // sent as "R" + Payload
  QList<QByteArray> MessagesBefore;  // message bodies ("PNG", "CHG...") pushed before the reply
  int DelayMs = 0;                   // wait between the messages and the reply (or its second half)
  bool Silent = false;               // no answer at all
  bool Drop = false;                 // close the connection instead of answering (TCP)
  QByteArray DelayedId;              // non-empty: "D" + id, and the payload in a "DLY" message
  bool DelayedBeforeMarker = false;  // the "DLY" comes before the "D" frame
  TFakeVakriFault Fault = TFakeVakriFault::None;

  static TFakeVakriReply Of(const QByteArray& payload) {
    TFakeVakriReply r;
    r.Payload = payload;
    return r;
  }
};

// A file of a school with its version record and publish flag.
struct TFakeVakriFile {
  QString SrvFileName;
  QString Description;
  QString VersionId;
  QString VersionNumber;
  int VersionMode = 2;  // 0 unknown, 1 draft, 2 active
  bool Published = true;
  // What the file list ("LOGK") tells of the file besides the above.
  QString Caption;
  QString VersionCreatedAt = QStringLiteral("2026-01-05T10:00:00.000");
  QString VersionInfo;
  bool PublishedHoplo = false;
  bool SharedWithOthers = false;
  bool Outside = false;
  int CustomerNumber = 0;
  QDate FirstDay;
  QDate LastDay;
  QString ExtraInfo;
};

// One school: opaque cards by object index and its files.
struct TFakeVakriSchool {
  uint32_t Id = 0;
  QString Name;
  std::map<uint32_t, QByteArray> Cards;
  std::vector<TFakeVakriFile> Files;
  std::vector<QByteArray> ChangeRecords;  // bodies of "MUUT" requests, in order
};

class TFakeVakriServer;
using TFakeVakriHandler = std::function<TFakeVakriReply(const TFakeVakriRequest& request, TFakeVakriServer& server)>;

class TFakeVakriServer {
 public:
  TFakeVakriServer();
  ~TFakeVakriServer();
  TFakeVakriServer(const TFakeVakriServer&) = delete;
  TFakeVakriServer& operator=(const TFakeVakriServer&) = delete;

  // --- Transports ---------------------------------------------------------
  // Listen on 127.0.0.1 at a free port; return the port.
  int StartTcp();
  int StartHttps();
  int TcpPort() const { return FTcpPort; }
  int HttpsPort() const { return FHttpsPort; }
  void Stop();
  // Closes every TCP connection now and forgets every HTTPS session.
  void DropConnections();
  // Accepts and reads, but answers nothing (the handshake included).
  void SetSilent(bool value) { FSilent = value; }
  // Every HTTPS endpoint answers 503 while down.
  void SetHttpsDown(bool value) { FHttpsDown = value; }
  int ConnectionCount() const;
  int SessionCount() const;

  // --- Handshake ----------------------------------------------------------
  void SetCommVersion(int32_t value) { FCommVersion = value; }
  void SetVersionText(const QByteArray& value);
  // The mode named in the PUBK reply ("OPENSSL" by default).
  void SetChosenMode(const QByteArray& value);
  QByteArray PublicKeyPem() const;

  // --- Users and schools --------------------------------------------------
  // A user that LOGN accepts with that password; every other login is
  // refused with RefusalText as text 0.
  void AddUser(const QString& name, const QString& password);
  void SetRefusalText(const QString& value);
  void SetLdapKeywords(const QByteArray& value);
  void SetStatusReport(const QByteArray& json);
  TFakeVakriSchool& AddSchool(uint32_t id, const QString& name);
  void AddFile(uint32_t schoolId, const TFakeVakriFile& file);
  void PutCard(uint32_t schoolId, uint32_t index, const QByteArray& card);
  QByteArray Card(uint32_t schoolId, uint32_t index) const;
  std::vector<QByteArray> ChangeRecords(uint32_t schoolId) const;
  // Runs F on the school (null when unknown) under the server's lock.
  void WithSchool(uint32_t schoolId, const std::function<void(TFakeVakriSchool*)>& f);

  // --- Commands -----------------------------------------------------------
  // Replaces the built-in answer of a command (the handshake included).
  void SetHandler(const QByteArray& command, TFakeVakriHandler handler);
  void SetReply(const QByteArray& command, const QByteArray& payload);
  void RemoveHandler(const QByteArray& command);
  // The base-data commands that make objects ("RES+", "RYH+", "COLK",
  // "TAL+"), installed on every server; a test scripts refusals here.
  TFakeVakriPerustiedot& Perustiedot() { return *FPerustiedot; }
  // The registry import's "ICSV" and "ICSF", installed on every server.
  TFakeVakriTuonti& Tuonti() { return *FTuonti; }

  // --- Pushes -------------------------------------------------------------
  // "M" + Body to every TCP connection past its key exchange and every
  // HTTPS session (its next poll).
  void Push(const QByteArray& body);
  void PushMessage(const QByteArray& code, const QByteArray& args = {}) { Push(code + args); }
  void Ping() { Push("PNG"); }
  // "DIE", one byte the client skips, then the text.
  void PushDie(const QByteArray& text) { Push(QByteArray("DIE ") + text); }
  // Another user deleted these objects of the school: their cards go and
  // one change message ("CHG" with a "D" record each) tells every client.
  void PushDeletions(uint32_t schoolId, const std::vector<uint32_t>& indexes);

  // --- Recording ----------------------------------------------------------
  std::vector<TFakeVakriRequest> Requests() const;
  std::vector<TFakeVakriRequest> RequestsFor(const QByteArray& command) const;
  // Requests whose kind is 'T' and command "PONG".
  int PongCount() const;
  void ClearRequests();
  bool WaitFor(const std::function<bool(const std::vector<TFakeVakriRequest>&)>& pred, int timeoutMs = 5000) const;
  // HTTPS paths requested, in order ("/heartbeat", "/poll", ...).
  std::vector<QString> HttpPaths() const;
  bool WaitForHttp(const QString& path, int count, int timeoutMs = 5000) const;

 private:
  struct TConnection;
  struct TSession {
    // Frame bodies for the polls, each not before its time.
    std::deque<std::pair<QByteArray, std::chrono::steady_clock::time_point>> Queue;
  };
  void AcceptLoop();
  void Serve(const std::shared_ptr<TConnection>& c);
  void HandleTcpFrame(TConnection& c, const QByteArray& frame);
  // One frame whose body is Kind followed by Rest.
  void SendTcp(TConnection& c, char kind, const QByteArray& rest, TFakeVakriFault fault = TFakeVakriFault::None);
  TFakeVakriRequest Parse(const QByteArray& body) const;
  void Record(const TFakeVakriRequest& request);
  TFakeVakriReply Answer(const TFakeVakriRequest& request, TConnection* c);
  TFakeVakriReply BuiltIn(const TFakeVakriRequest& request, TConnection* c);
  // The card store: "EXPO" serves a school's cards as a database stream;
  // "MUUT" (fields), "LOCK" (field 999), "COLO" (fields 201/202), "ASE2"
  // (column settings) and "ASE3" (a settings block of the school card, by mode), "ASE4" (a report's print
  // settings record, by key) and "DELO" change it, and
  // the changes are pushed as "CHG" to every session.
  TFakeVakriReply StoreCommand(const TFakeVakriRequest& request);
  // "LOGK": every file of every school with its version and publish flags
  // (FakeVakriFileList.cpp). Called with FMutex held.
  TFakeVakriReply FileList(const TFakeVakriRequest& request) const;
  void SetupHttps();
  void Enqueue(const QString& session, const QByteArray& body, int notBeforeMs = 0);
  bool WaitUntilTaken(const QString& session, int timeoutMs);

  mutable std::mutex FMutex;  // settings, handlers, schools, connections, sessions
  mutable std::condition_variable FChanged;
  std::vector<TFakeVakriRequest> FRequests;
  std::vector<QString> FHttpPaths;
  std::map<QByteArray, TFakeVakriHandler> FHandlers;
  std::map<QString, QString> FUsers;
  QString FRefusalText = QStringLiteral("Tunnus tai salasana on väärä");
  QByteArray FLdapKeywords;
  QByteArray FStatusReport = R"({"status":"ok"})";
  std::map<uint32_t, TFakeVakriSchool> FSchools;
  std::atomic<int32_t> FCommVersion{29};
  QByteArray FVersionText = "Vakri 3.0.0";
  QByteArray FChosenMode = "OPENSSL";
  void* FKey = nullptr;  // EVP_PKEY

  int FListenFd = -1;
  int FTcpPort = 0;
  int FHttpsPort = 0;
  std::atomic<bool> FStopping{false};
  std::atomic<bool> FSilent{false};
  std::atomic<bool> FHttpsDown{false};
  std::thread FAcceptThread;
  std::vector<std::shared_ptr<TConnection>> FConnections;
  int FNextConnectionId = 1;
  std::unique_ptr<testsupport::THttpsTestServer> FHttps;
  std::map<QString, std::shared_ptr<TSession>> FSessions;
  std::unique_ptr<TFakeVakriPerustiedot> FPerustiedot;
  std::unique_ptr<TFakeVakriTuonti> FTuonti;
};
