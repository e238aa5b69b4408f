// One connection to the timetabling server: framed TCP with a CRC-32 per
// frame and AES-256-CBC after an RSA key exchange, or HTTPS with a poller
// for what the server pushes. Turns a request into a frame, waits for its
// reply (delayed replies included), answers pings and hands every other
// server message to the session. The socket thread, the cipher, the frame
// layout and the HTTP requester and poller are the registry connection's.
//
// The protocol takes the server's RSA key as the PUBK reply gives it and
// frames carry no MAC; TLS is what protects the HTTPS transport.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Threads.h"

class TQuorClient;
class TKryptaaja;
class TBaseClientHTTP;
class TPolly;

SELKAR_DECLARE_EXCEPTION(EVakriConnectionException, Exception)
SELKAR_DECLARE_EXCEPTION(EVakriCryptoException, Exception)
// A request that got nothing back within the request time-out.
SELKAR_DECLARE_EXCEPTION(EVakriTimeoutException, EVakriConnectionException)

class TVakriConnectionBase;
using TVakriWaitProcedure = std::function<void()>;
using TVakriCliTalkMessage = std::function<void(TVakriConnectionBase* Sender, const QByteArray& Msg)>;
using TVakriNotifyEvent = std::function<void(TObject* Sender)>;

// The timetabling server's communication version and version text, set by
// the version check of the latest connect.
extern std::atomic<int32_t> ServerCommVersion;
QString ServerVersionText();
void SetServerVersionText(const QString& Value);
// The server's version date as text, from the version information request.
QString ServerVersionDate();
void SetServerVersionDate(const QString& Value);

class TVakriConnectionBase : public TObject {
 public:
  TVakriConnectionBase(const QString& Host, int32_t Port);
  ~TVakriConnectionBase() override;

  virtual void SendToServer(const QByteArray& Data) = 0;
  virtual void SendResponse(uint8_t ResponseType) = 0;
  virtual void Connect() = 0;
  virtual bool Connected() = 0;
  virtual bool WasConnected() = 0;
  virtual void Disconnect() = 0;
  virtual bool InitVersion() = 0;
  virtual bool InitCrypto() = 0;

  // Sends "Q" + Cmd and returns the reply; empty when the connection
  // dropped first. Nothing at all from the server for RequestTimeoutMs
  // closes the connection and raises EVakriTimeoutException.
  QByteArray Request(const QByteArray& Cmd);

  // One frame body from the server ("R", "D" or "M" first).
  void HandleBuffer(const QByteArray& Data);
  void HandleMessage(const QByteArray& Msg);

  // The request time-out in milliseconds (0: none); by default the
  // registry connection's.
  static int32_t RequestTimeoutMs();
  static void SetRequestTimeoutMs(int32_t Value);

  QString Host() const { return FHost; }
  int32_t Port() const { return FPort; }
  bool DoingRequest() const { return FDoingRequest.load(); }

  TVakriWaitProcedure WhileWaiting;
  TVakriWaitProcedure AfterWaiting;
  // Set before Connect; called on the connection's own thread.
  TVakriCliTalkMessage OnHandleMessage;
  TVakriCliTalkMessage OnDie;
  // May be detached from another thread while the reader raises it.
  TVakriNotifyEvent OnDisconnect() const;
  void SetOnDisconnect(TVakriNotifyEvent Value);

 protected:
  void RaiseDisconnect(TObject* Sender);
  void NoteReceived();
  // The transport gave up on a request because it took too long.
  void NoteTimedOut() { FTimedOut = true; }

  std::unique_ptr<TEvent> FReplyAvailableEvent;
  QByteArray FServerReply;
  QString FHost;
  int32_t FPort = 0;
  std::atomic<bool> FDoingRequest{false};
  QByteArray FCurrentDelayedId;
  QByteArray FLatestDelayedId;
  QByteArray FLatestDelayedPayload;
  // HandleBuffer is reached from the reader or poller and the requester.
  std::recursive_mutex FBufferMutex;

 private:
  bool WaitForReply(uint32_t Ms);

  mutable std::mutex FEventMutex;
  TVakriNotifyEvent FOnDisconnect;
  std::atomic<uint64_t> FLastReceiveTick{0};
  std::atomic<bool> FTimedOut{false};
  static std::atomic<int32_t> FRequestTimeoutMs;
};

class TVakriConnectionTCP : public TVakriConnectionBase {
 public:
  // A longer incoming frame length is corrupt data, not something to wait for.
  static constexpr int32_t MaxFrameSize = 256 * 1024 * 1024;

  TVakriConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4);
  ~TVakriConnectionTCP() override;

  void SendToServer(const QByteArray& Data) override;
  void SendResponse(uint8_t ResponseType) override;
  void Connect() override;
  bool Connected() override;
  bool WasConnected() override;
  void Disconnect() override;
  bool InitVersion() override;
  bool InitCrypto() override;

  // Each chunk of received bytes, on the reader thread.
  void SocketRead(const QByteArray& Data);

  uint32_t PacketCount() const { return FPacketCount; }

 private:
  void SocketDisconnected(TObject* Sender);

  std::unique_ptr<TQuorClient> FClient;
  uint32_t FPacketCount = 0;
  QByteArray FInBuffer;
  std::unique_ptr<TKryptaaja> FKryptaaja;
  // Counter, cipher and write of one frame stay together: the pong is
  // written from the reader thread while a request may be going out.
  std::mutex FSendMutex;
};

class TVakriConnectionHTTP : public TVakriConnectionBase {
 public:
  TVakriConnectionHTTP(const QString& Host, int32_t Port);
  ~TVakriConnectionHTTP() override;

  void SendToServer(const QByteArray& Data) override;
  void SendResponse(uint8_t ResponseType) override;
  void Connect() override;
  bool Connected() override { return !FDisconnected.load(); }
  bool WasConnected() override { return false; }
  void Disconnect() override;
  bool InitVersion() override;
  bool InitCrypto() override { return true; }

  // Whether an HTTPS server answers at that address.
  static bool Connectable(const QString& Host, int32_t Port);

  // "https://host:port"; empty without a host or a positive port.
  QString BaseUrl() const;
  bool Heartbeat();
  // A response body: a record card whose fields are frame bodies.
  void HandleHttpBuffer(const QByteArray& Data);
  TPolly* Polly() const { return FPolly.get(); }

 private:
  std::unique_ptr<TBaseClientHTTP> FRequesterClient;
  std::atomic<bool> FDisconnected{false};
  std::unique_ptr<TPolly> FPolly;
};
