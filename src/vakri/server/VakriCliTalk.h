// The timetabling session: the one gateway to the timetabling server. Owns
// the current connection, runs every request under one lock, connects over
// TCP or HTTPS, logs the user in and turns a dropped connection into a
// logout notice. Every command goes through KouluRequest with the number
// of the school it concerns (0 for none).
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "Utils/Enumerations.h"
#include "Utils/ThreadLock.h"
#include "platform/Object.h"
#include "record/kenttanum.h"
#include "vakri/server/VakriHotMessageUtils.h"

class TVakriConnectionBase;
class TVakriKoulu;


class TVakriClientTalk : public TObject {
 public:
  TVakriClientTalk();
  ~TVakriClientTalk() override;

  // Results are TConnectionStatus values: 0 ok, 1 connect failed, 2 the
  // server dropped the connection at once, 3 version, 4 key exchange.
  uint8_t Connect(const QString& Host, int32_t Port, TProtocol Protocol);
  // Prefers HTTPS when the resolution names an HTTPS port that answers.
  uint8_t Connect(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol);
  bool Connected();
  void Disconnect();

  // Empty while a logout notice is queued or when the connection dropped.
  // A server that stays silent past the request time-out ends the
  // connection (a logout notice is queued) and EVakriTimeoutException is
  // raised to the caller.
  QByteArray KouluRequest(uint32_t KouluId, const QByteArray& Cmd);
  // The reply parsed as JSON; null when it does not parse.
  std::unique_ptr<nlohmann::json> KouluRequestJSON(uint32_t KouluId, const QByteArray& Cmd);

  bool Login(const QString& Username, const QString& Moodi, const QString& Passwd);
  bool KouluSallittu(const TVakriKoulu* Koulu, bool OhitaOikeudet);
  QString GetLdapOikeudet();
  // A JSON object, or null.
  std::unique_ptr<nlohmann::json> GetStatusReport();
  // The change record bytes ("MUUT"); true on "ok".
  bool SaveMuutokset(uint32_t KouluId, const QByteArray& Buf);

  TVakriHotMessageItem GetHotMessage();
  void HotMessageHandled(const TVakriHotMessageItem& Item);

  int32_t Port() const { return FPort; }
  QString Host() const { return FHost; }
  QString Virhe() const { return FVirhe; }
  TTCPUseReason TCPUseReason() const { return FTCPUseReason; }
  void SetTCPUseReason(TTCPUseReason Value) { FTCPUseReason = Value; }
  TVakriHotMessageManager* HotMessageManager() const { return FHotMessageManager.get(); }
  TVakriConnectionBase* Socket() const { return FSocket.get(); }

  // On the connection's thread.
  virtual void HandleDisconnect(TObject* Sender);
  virtual void HandleMessage(TVakriConnectionBase* Sender, const QByteArray& Data);

  // --- for the school manager ---
 protected:
  // Ends the connection and waits for its threads; a subclass whose message
  // handlers reach its own members calls it first in its destructor.
  void EndConnection();
  // --- end of the school manager's part ---

 private:
  uint8_t InternalConnect(TProtocol Protocol);

  int32_t FPort = 0;
  QString FHost;
  TTCPUseReason FTCPUseReason = tcpNone;
  std::atomic<bool> FDisconnectReceived{false};
  QString FVirhe;
  std::unique_ptr<TVakriConnectionBase> FSocket;
  TThreadLock FConnectionLock{QStringLiteral("VakriConnectionLock")};
  std::unique_ptr<TVakriHotMessageManager> FHotMessageManager;
};
