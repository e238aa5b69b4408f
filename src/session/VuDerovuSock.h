// One channel to the registry server: the request card, waiting for the
// reply, the server's own messages (disconnect order, ping, read-only mode,
// delayed replies) and the counters the session's watchdog reads. The TCP
// transport frames cards with a CRC-32 and encrypts them after the key
// exchange; other transports derive from the base. The waiting, the delayed
// replies and the socket are the shared transport's (ServerTransport).
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Threads.h"
#include "session/ConnectionVariables.h"
#include "session/ServerTransport.h"

class TRekKorttiBase;
class TKryptaaja;

SELKAR_DECLARE_EXCEPTION(ESelkarConnectionException, Exception)
SELKAR_DECLARE_EXCEPTION(ESelkarCryptoException, Exception)

class TSelkarConnectionBase;
using TCliTalkMessage = std::function<void(TSelkarConnectionBase* Sender, const QByteArray& Msg)>;

// The counters wrap to 1, never to 0 or below.
void IncCounter(std::atomic<int32_t>& Counter);

// Per-request user information, sent as the user-info block of "%" frames.
class TSelkarRequestUserInfo : public TObject {
 public:
  int32_t Language = 0;
  int32_t SubLanguage = 0;
  int32_t School = 0;
  QString UserInfo;
  int32_t Usertype = 0;
  int32_t UserId = 0;
  int32_t UserWPasswdId = 0;
};

// The parameter-list bytes of the block; empty without user info.
QByteArray BuildUserInfoBlock(const TSelkarRequestUserInfo* UserInfo);

class TSelkarConnectionBase : public TServerConnection {
 public:
  TSelkarConnectionBase(const QString& Host, int32_t Port);
  ~TSelkarConnectionBase() override;

  // Transport operations (Connect, Connected, WasConnected and Disconnect
  // are the shared connection's).
  virtual void SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) = 0;
  virtual void SendResponse(int32_t Kind) = 0;
  virtual bool HasRequiredLibraries() = 0;
  virtual bool InitVersion() = 0;
  virtual bool InitCrypto(TRsaLength RSAKeySize, TCryptoInfo* CryptoInfo) = 0;
  // Why the last InitCrypto failed (empty after success); no secrets.
  const QString& CryptoFailReason() const { return FCryptoFailReason; }

  // Sends "Q" + Cmd and returns the reply payload; goes through while the
  // server is in read-only mode.
  QByteArray ReadonlyRequest(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo = nullptr);
  // As ReadonlyRequest after waiting for the server to leave read-only mode.
  QByteArray Request(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo = nullptr);
  // Sends a whole request card and returns the whole reply card.
  QByteArray ReadonlyRequestQueue(const QByteArray& KyselyKorttiData, const TSelkarRequestUserInfo* UserInfo = nullptr);
  QByteArray RequestQueue(const QByteArray& KyselyKorttiData, const TSelkarRequestUserInfo* UserInfo = nullptr);

  // One received reply card (reader or polling thread).
  void HandleBuffer(const QByteArray& Data);
  // One 'M' field.
  void HandleMessage(const QByteArray& Msg);

  // A request fails when nothing at all has come from the server for this
  // many milliseconds while it waits (0: no limit). The connection is then
  // closed, so that a late reply cannot be taken for the next request's.
  static int32_t RequestTimeoutMs();
  static void SetRequestTimeoutMs(int32_t Value);
  static constexpr int32_t DefaultRequestTimeoutMs = 180000;

  QString SocketID() const;
  void SetSocketID(const QString& Value);
  TDateTime LastDataTime() const { return FLastDataTime.load(); }
  TDateTime LastRequestStart() const { return FLastRequestStart.load(); }
  uint32_t UserThread() const { return FUserThread.load(); }
  void SetUserThread(uint32_t Value);
  int32_t QueryCounter() const { return FQueryCounter.load(); }
  int32_t PingCounter() const { return FPingCounter.load(); }
  int32_t EventCounter() const { return FEventCounter.load(); }
  bool ReadonlyMode() const { return FReadonly.load(); }
  int32_t ServerVersionMajor() const { return FServerVersionMajor; }

  TWaitProcedure BeforeWaiting;
  TWaitProcedure WhileWaiting;
  TWaitProcedure AfterWaiting;
  TCliTalkMessage OnHandleMessage;
  // Called on the reader thread while the session may set or clear them.
  TCliTalkMessage OnDie() const;
  void SetOnDie(TCliTalkMessage Value);

 protected:
  QString LogClass() const override { return QStringLiteral("TSelkarConnectionBase"); }

  mutable std::mutex FIdMutex;
  QString FSocketID;
  mutable std::mutex FDieMutex;
  TCliTalkMessage FOnDie;
  std::atomic<TDateTime> FLastDataTime{0};
  std::atomic<TDateTime> FLastRequestStart{0};
  std::atomic<uint32_t> FUserThread{0};
  std::atomic<int32_t> FQueryCounter{0};
  std::atomic<int32_t> FPingCounter{0};
  std::atomic<int32_t> FEventCounter{0};
  QByteArray FFullServerReply;
  std::atomic<bool> FReadonly{false};
  int32_t FServerVersionMajor = 0;
  std::unique_ptr<TRekKorttiBase> FKyselyKortti;
  QString FCryptoFailReason;

 private:
  QByteArray DoRequest(const QByteArray& CardBytes, const TSelkarRequestUserInfo* UserInfo, bool FullReply,
                       const QString& Context, const QString& Text);
  static std::atomic<int32_t> FRequestTimeoutMs;
};

class TSelkarConnectionTCP : public TSelkarConnectionBase {
 public:
  // The longest incoming frame accepted; a longer length field is corrupt
  // data, not something to wait for.
  static constexpr int32_t MaxFrameSize = TFramedSocket::MaxFrameSize;

  TSelkarConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4 = true);
  ~TSelkarConnectionTCP() override;

  void SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) override;
  void SendResponse(int32_t Kind) override;
  void Connect() override { FSocket.Connect(); }
  bool Connected() override { return FSocket.Connected(); }
  bool WasConnected() override { return FSocket.WasConnected(); }
  bool ReadingEnded() override { return FSocket.ReadingEnded(); }
  bool HasRequiredLibraries() override { return true; }
  void Disconnect() override { FSocket.Disconnect(); }
  bool InitVersion() override;
  bool InitCrypto(TRsaLength RSAKeySize, TCryptoInfo* CryptoInfo) override;

  void SocketRead(TObject* Sender, const QByteArray& Data);
  void SocketDisconnected(TObject* Sender);

  TKryptaaja* Kryptaaja() const { return &FSocket.Cipher(); }
  uint32_t PacketCount() const { return FSocket.PacketCount(); }

 private:
  TFramedSocket FSocket;
};
