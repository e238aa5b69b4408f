// The one transport under both server connections (registry and
// timetabling): waiting for a reply with its time-out, delayed replies, the
// framed TCP socket with its reader thread and cipher, the HTTPS requester
// with its poller, and the choice of TCP or HTTPS from the hub's address
// resolution. What the two servers differ in (the frame marker and body,
// the commands of the handshake, the server messages beyond delays, the
// cookie name) stays with their connection classes.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <nlohmann/json_fwd.hpp>

#include "Utils/Enumerations.h"
#include "platform/Object.h"
#include "platform/Threads.h"
#include "record/kenttanum.h"

class TQuorClient;
class TKryptaaja;
class TBaseClientHTTP;
class TPolly;
class TSafeStringList;
class THttpPreferences;
struct TClientHttpResponse;
struct TClientSettings;

using TWaitProcedure = std::function<void()>;
using TConnectionNotifyEvent = std::function<void(TObject* Sender)>;

// What a session hands to the connections it opens instead of reading
// program-wide settings; filled from the session's settings at each
// connect.
struct TTransportOptions {
  bool PreferIPv4 = true;
  bool SupportMode = false;
  // Shared by the session's HTTPS connections, their requesters and
  // pollers; the server's version answer may change it.
  std::shared_ptr<THttpPreferences> Http;

  static TTransportOptions From(const TClientSettings& Settings);
};

// Where and how to connect after the hub's address resolution.
struct TTransportChoice {
  QString Host;
  int32_t Port = 0;
  TProtocol Protocol = pTCP;
  // Why TCP is used; tcpNone when the resolution says nothing new.
  TTCPUseReason TCPUseReason = tcpNone;
};

// Why TCP is used when the resolution gave no HTTPS port. With
// HubPortMissing a name the hub resolved or forced without one is its own
// reason; otherwise it is an unknown one.
TTCPUseReason TcpReasonWithoutHttpPort(TSelkarHubResolveType ResolveType, bool HubPortMissing);

// HTTPS when the resolution forces it or when HttpAnswers (host, HTTPS
// port) says a server answers there; otherwise TCP and the reason why.
// HubRules are the registry's: a forced port is taken as it stands and a
// name the hub knew without an HTTPS port is its own reason; without them
// (the timetabling server) a forced port is probed like any other.
TTransportChoice ChooseTransport(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol,
                                 const std::function<bool(const QString&, int32_t)>& HttpAnswers,
                                 bool HubRules = true);

// The part of a server connection that both servers share.
class TServerConnection : public TObject {
 public:
  TServerConnection(const QString& Host, int32_t Port);
  ~TServerConnection() override;

  virtual void Connect() = 0;
  virtual bool Connected() = 0;
  virtual bool WasConnected() = 0;
  virtual void Disconnect() = 0;
  // Nothing more can be handed over from the link once it is down; false
  // when the transport cannot tell (a reply is then waited for a moment).
  virtual bool ReadingEnded() { return false; }

  QString Host() const { return FHost; }
  int32_t Port() const { return FPort; }
  bool DoingRequest() const { return FDoingRequest.load(); }

  // May be set or cleared while the reader thread raises it.
  TConnectionNotifyEvent OnDisconnect() const;
  void SetOnDisconnect(TConnectionNotifyEvent Value);

 protected:
  enum class TReplyWait { rwReply, rwLost, rwTimedOut };

  // Clears the last reply, calls Send and waits for the reply in slices of
  // SliceMs (WhileWaiting after each). Nothing at all from the server for
  // LimitMs (0: no limit) or a transport that gave up for time ends the
  // wait as timed out; a lost link as lost, after a short grace for a reply
  // handed over as the link closes.
  TReplyWait SendAndWait(const std::function<void()>& Send, int32_t LimitMs, uint32_t SliceMs,
                         const TWaitProcedure& BeforeWaiting, const TWaitProcedure& WhileWaiting);
  // Waits up to Ms for the reply of the request; a lost link ends the wait
  // early. True when the reply is there.
  bool ReplyAvailable(uint32_t Ms);
  // The reply of the request, taken (the event is reset).
  QByteArray TakeReply();

  // An 'R' or 'D' field; true when the running request has its reply now.
  // The second form takes an 'R' field over instead of copying it.
  bool HandleReplyField(const QByteArray& Field);
  bool HandleReplyField(QByteArray&& Field);
  // A "DLY" message (the tag first, no 'M').
  void HandleDelayedAnswer(const QByteArray& Msg);

  void RaiseDisconnect(TObject* Sender);
  // The link is down: a request waiting for its reply stops waiting now
  // instead of at the end of its slice.
  void WakeReplyWait() { FWaitWake.SetEvent(); }
  // Any bytes from the server count as a sign of life for the time-out.
  void NoteReceived();
  // The transport gave up on a request because it took too long.
  void NoteTimedOut() { FTimedOut = true; }
  // The class name that prefixes the log contexts.
  virtual QString LogClass() const = 0;

  std::unique_ptr<TEvent> FReplyAvailableEvent;
  QByteArray FServerReply;
  QString FHost;
  int32_t FPort = 0;
  std::atomic<bool> FDoingRequest{false};
  QByteArray FCurrentDelayedId;
  QByteArray FLatestDelayedId;
  QByteArray FLatestDelayedPayload;
  // Reached from the reader or poller and from the requester.
  std::recursive_mutex FBufferMutex;
  std::atomic<uint64_t> FLastReceiveTick{0};

 private:
  // The reply has come or the link went down.
  void SignalReply();

  mutable std::mutex FEventMutex;
  TConnectionNotifyEvent FOnDisconnect;
  TEvent FWaitWake{true, false};
  std::atomic<bool> FTimedOut{false};
};

// The TCP link: the socket's reader thread, the frame counter, the cipher
// and the buffer of received bytes not yet cut into frames.
class TFramedSocket {
 public:
  // A longer incoming frame length is corrupt data, not something to wait for.
  static constexpr int32_t MaxFrameSize = 256 * 1024 * 1024;

  TFramedSocket(const QString& Host, int32_t Port, bool PreferIPv4);
  ~TFramedSocket();

  // Each chunk read, on the reader thread; the end of the link; the end of
  // reading, at once (the disconnect event follows after a pause).
  void SetOnRead(std::function<void(const QByteArray& Data)> Value);
  void SetOnDisconnect(TConnectionNotifyEvent Value);
  void SetOnReadingEnded(std::function<void()> Value);

  void Connect();
  bool Connected() const;
  bool WasConnected() const;
  // The reader has handed over all it read, or never ran.
  bool ReadingEnded() const;
  // A disconnect the client asks for raises no disconnect event.
  void Disconnect();
  // Closes the socket without detaching the event.
  void DropLink();
  // One frame around Body (counter, CRC, encrypted once the cipher is
  // ready); the plain frame is wiped after the write.
  void Send(char Marker, const QByteArray& Body);
  // Adds received bytes and hands every whole frame's body to Handle, in
  // order (Handle may take it over); false when the buffer does not start a
  // frame.
  bool Receive(const QByteArray& Data, const std::function<void(QByteArray&)>& Handle);
  // Disconnects and waits, at most 10 s, while Busy or the reader thread
  // runs; then frees the socket and the cipher.
  void Close(const std::atomic<bool>& Busy);

  TKryptaaja& Cipher() const { return *FKryptaaja; }
  uint32_t PacketCount() const { return FPacketCount; }

 private:
  std::unique_ptr<TQuorClient> FClient;
  uint32_t FPacketCount = 0;
  QByteArray FInBuffer;
  std::unique_ptr<TKryptaaja> FKryptaaja;
  // Counter, cipher and write of one frame stay together: a pong is
  // written from the reader thread while a request may be going out.
  std::mutex FSendMutex;
};

// The HTTPS link: the requester, the poller started by the first answer
// that sets the session cookie, and the connected flag.
class THttpsChannel {
 public:
  // The poller follows Preferences (the defaults when there are none).
  THttpsChannel(const QString& Host, int32_t Port, const QString& CookieName, const QString& ProgramName,
                std::unique_ptr<TBaseClientHTTP> Requester, std::shared_ptr<THttpPreferences> Preferences = nullptr);
  ~THttpsChannel();

  // "https://host:port"; empty without a host or a positive port.
  QString BaseUrl() const;
  // GET "/heartbeat" with a 5-second time-out; a failure is logged under
  // LogContext.
  bool Heartbeat(const QString& LogContext);
  void SetConnected(bool Value) { FDisconnected = !Value; }
  bool Connected() const { return !FDisconnected.load(); }
  // Marks the link down and stops the poller; true when it was up.
  bool MarkDown();
  // POSTs Data to "/legacy"; a 2xx answer starts the poller (once) and goes
  // to OnBody. False on failure, with TimedOut set when the requester gave
  // up after about LimitMs.
  bool PostLegacy(const QByteArray& Data, const TSafeStringList* Headers, int32_t LimitMs,
                  const std::function<void(const QByteArray&)>& OnBody, const std::function<void()>& OnPollerEnd,
                  const QString& LogContext, bool& TimedOut);
  // GET "/version" as a JSON object; null on any failure.
  std::unique_ptr<nlohmann::json> Version();
  // Stops the poller and waits for it, then frees it and the requester.
  void Close();

  TBaseClientHTTP* Requester() const { return FRequester.get(); }
  TPolly* Polly() const { return FPolly.get(); }
  const QString& CookieName() const { return FCookieName; }
  const std::shared_ptr<THttpPreferences>& Preferences() const { return FPreferences; }

 private:
  QString FHost;
  int32_t FPort = 0;
  QString FCookieName;
  QString FProgramName;
  std::unique_ptr<TBaseClientHTTP> FRequester;
  std::shared_ptr<THttpPreferences> FPreferences;
  std::atomic<bool> FDisconnected{false};
  std::unique_ptr<TPolly> FPolly;
};
