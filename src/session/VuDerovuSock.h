// One channel to the registry server: the request card, waiting for the
// reply, the server's own messages (disconnect order, ping, read-only mode,
// delayed replies) and the counters the session's watchdog reads. The TCP
// transport frames cards with a CRC-32 and encrypts them after the key
// exchange; other transports derive from the base.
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

class TRekKorttiBase;
class TQuorClient;
class TKryptaaja;

SELKAR_DECLARE_EXCEPTION(ESelkarConnectionException, Exception)
SELKAR_DECLARE_EXCEPTION(ESelkarCryptoException, Exception)

class TSelkarConnectionBase;
using TWaitProcedure = std::function<void()>;
using TCliTalkMessage = std::function<void(TSelkarConnectionBase* Sender, const QByteArray& Msg)>;
using TConnectionNotifyEvent = std::function<void(TObject* Sender)>;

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

class TSelkarConnectionBase : public TObject {
 public:
  TSelkarConnectionBase(const QString& Host, int32_t Port);
  ~TSelkarConnectionBase() override;

  // Transport operations.
  virtual void SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) = 0;
  virtual void SendResponse(int32_t Kind) = 0;
  virtual void Connect() = 0;
  virtual bool Connected() = 0;
  virtual bool WasConnected() = 0;
  virtual bool HasRequiredLibraries() = 0;
  virtual void Disconnect() = 0;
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
  bool DoingRequest() const { return FDoingRequest.load(); }
  int32_t ServerVersionMajor() const { return FServerVersionMajor; }
  QString Host() const { return FHost; }
  int32_t Port() const { return FPort; }

  TWaitProcedure BeforeWaiting;
  TWaitProcedure WhileWaiting;
  TWaitProcedure AfterWaiting;
  TCliTalkMessage OnHandleMessage;
  // Called on the reader thread while the session may set or clear them.
  TCliTalkMessage OnDie() const;
  void SetOnDie(TCliTalkMessage Value);
  TConnectionNotifyEvent OnDisconnect() const;
  void SetOnDisconnect(TConnectionNotifyEvent Value);

 protected:
  // Waits up to 200 ms for the reply event.
  bool ReplyAvailable();
  // Any bytes from the server count as a sign of life for the time-out.
  void NoteReceived();

  mutable std::mutex FIdMutex;
  QString FSocketID;
  mutable std::mutex FEventMutex;
  TCliTalkMessage FOnDie;
  TConnectionNotifyEvent FOnDisconnect;
  std::atomic<TDateTime> FLastDataTime{0};
  std::atomic<TDateTime> FLastRequestStart{0};
  std::atomic<uint32_t> FUserThread{0};
  std::atomic<int32_t> FQueryCounter{0};
  std::atomic<int32_t> FPingCounter{0};
  std::atomic<int32_t> FEventCounter{0};
  QByteArray FServerReply;
  QByteArray FFullServerReply;
  std::unique_ptr<TEvent> FReplyAvailableEvent;
  QString FHost;
  int32_t FPort = 0;
  std::atomic<bool> FReadonly{false};
  int32_t FServerVersionMajor = 0;
  std::unique_ptr<TRekKorttiBase> FKyselyKortti;
  std::atomic<bool> FDoingRequest{false};
  QByteArray FCurrentDelayedId;
  QByteArray FLatestDelayedId;
  QByteArray FLatestDelayedPayload;
  std::recursive_mutex FBufferMutex;  // HandleBuffer may be called from two threads (HTTPS)
  std::atomic<uint64_t> FLastReceiveTick{0};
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
  static constexpr int32_t MaxFrameSize = 256 * 1024 * 1024;

  TSelkarConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4 = true);
  ~TSelkarConnectionTCP() override;

  void SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) override;
  void SendResponse(int32_t Kind) override;
  void Connect() override;
  bool Connected() override;
  bool WasConnected() override;
  bool HasRequiredLibraries() override { return true; }
  void Disconnect() override;
  bool InitVersion() override;
  bool InitCrypto(TRsaLength RSAKeySize, TCryptoInfo* CryptoInfo) override;

  void SocketRead(TObject* Sender, const QByteArray& Data);
  void SocketDisconnected(TObject* Sender);

  TKryptaaja* Kryptaaja() const { return FKryptaaja.get(); }
  uint32_t PacketCount() const { return FPacketCount; }

 private:
  std::unique_ptr<TQuorClient> FClient;
  uint32_t FPacketCount = 0;
  std::unique_ptr<TKryptaaja> FKryptaaja;
  QByteArray FInBuffer;
  std::mutex FSendMutex;  // counter, cipher and write of one frame stay together
};
