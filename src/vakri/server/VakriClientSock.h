// One connection to the timetabling server: framed TCP with a CRC-32 per
// frame and AES-256-CBC after an RSA key exchange, or HTTPS with a poller
// for what the server pushes. Turns a request into a frame, waits for its
// reply (delayed replies included), answers pings and hands every other
// server message to the session. The reply wait, the delayed replies, the
// framed socket with its cipher and the HTTPS channel with its poller are
// the shared transport's (session/ServerTransport); what is this server's
// own is the frame body, the handshake and the pong.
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

#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "session/ServerTransport.h"

class TBaseClientHTTP;
class THttpPreferences;
class TPolly;

SELKAR_DECLARE_EXCEPTION(EVakriConnectionException, Exception)
SELKAR_DECLARE_EXCEPTION(EVakriCryptoException, Exception)
// A request that got nothing back within the request time-out.
SELKAR_DECLARE_EXCEPTION(EVakriTimeoutException, EVakriConnectionException)

class TVakriConnectionBase;
using TVakriWaitProcedure = TWaitProcedure;
using TVakriCliTalkMessage = std::function<void(TVakriConnectionBase* Sender, const QByteArray& Msg)>;
using TVakriNotifyEvent = TConnectionNotifyEvent;

// The timetabling server's communication version and version text, set by
// the version check of the latest connect.
extern std::atomic<int32_t> ServerCommVersion;
QString ServerVersionText();
void SetServerVersionText(const QString& Value);
// The server's version date as text, from the version information request.
QString ServerVersionDate();
void SetServerVersionDate(const QString& Value);

class TVakriConnectionBase : public TServerConnection {
 public:
  TVakriConnectionBase(const QString& Host, int32_t Port);
  ~TVakriConnectionBase() override;

  // Connect, Connected, WasConnected and Disconnect are the shared
  // connection's.
  virtual void SendToServer(const QByteArray& Data) = 0;
  virtual void SendResponse(uint8_t ResponseType) = 0;
  virtual bool InitVersion() = 0;
  virtual bool InitCrypto() = 0;

  // Sends "Q" + Cmd and returns the reply; empty when the connection
  // dropped first. Nothing at all from the server for RequestTimeoutMs
  // closes the connection and raises EVakriTimeoutException.
  QByteArray Request(const QByteArray& Cmd);

  // One frame body from the server ("R", "D" or "M" first); the second
  // form takes the body over instead of copying a reply out of it.
  void HandleBuffer(const QByteArray& Data);
  void HandleBuffer(QByteArray&& Data);
  void HandleMessage(const QByteArray& Msg);

  // The request time-out in milliseconds (0: none); by default the
  // registry connection's.
  static int32_t RequestTimeoutMs();
  static void SetRequestTimeoutMs(int32_t Value);

  TVakriWaitProcedure WhileWaiting;
  TVakriWaitProcedure AfterWaiting;
  // Set before Connect; called on the connection's own thread.
  TVakriCliTalkMessage OnHandleMessage;
  TVakriCliTalkMessage OnDie;

 protected:
  QString LogClass() const override { return QStringLiteral("TVakriConnectionBase"); }

 private:
  static std::atomic<int32_t> FRequestTimeoutMs;
};

class TVakriConnectionTCP : public TVakriConnectionBase {
 public:
  // A longer incoming frame length is corrupt data, not something to wait for.
  static constexpr int32_t MaxFrameSize = TFramedSocket::MaxFrameSize;

  TVakriConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4);
  ~TVakriConnectionTCP() override;

  void SendToServer(const QByteArray& Data) override;
  void SendResponse(uint8_t ResponseType) override;
  void Connect() override { FSocket.Connect(); }
  bool Connected() override { return FSocket.Connected(); }
  bool WasConnected() override { return FSocket.WasConnected(); }
  void Disconnect() override { FSocket.Disconnect(); }
  bool ReadingEnded() override { return FSocket.ReadingEnded(); }
  bool InitVersion() override;
  bool InitCrypto() override;

  // Each chunk of received bytes, on the reader thread.
  void SocketRead(const QByteArray& Data);

  uint32_t PacketCount() const { return FSocket.PacketCount(); }

 private:
  TFramedSocket FSocket;
};

class TVakriConnectionHTTP : public TVakriConnectionBase {
 public:
  // Preferences: the session's; the defaults without.
  TVakriConnectionHTTP(const QString& Host, int32_t Port, std::shared_ptr<THttpPreferences> Preferences = nullptr);
  ~TVakriConnectionHTTP() override;

  void SendToServer(const QByteArray& Data) override;
  void SendResponse(uint8_t ResponseType) override;
  void Connect() override;
  bool Connected() override { return FChannel.Connected(); }
  bool WasConnected() override { return false; }
  void Disconnect() override;
  bool InitVersion() override;
  bool InitCrypto() override { return true; }

  // Whether an HTTPS server answers at that address.
  static bool Connectable(const QString& Host, int32_t Port);

  // "https://host:port"; empty without a host or a positive port.
  QString BaseUrl() const { return FChannel.BaseUrl(); }
  bool Heartbeat();
  // A response body: a record card whose fields are frame bodies.
  void HandleHttpBuffer(const QByteArray& Data);
  TPolly* Polly() const { return FChannel.Polly(); }

 private:
  THttpsChannel FChannel;
};
