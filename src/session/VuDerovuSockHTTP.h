// The HTTPS transport of a registry connection: each request card is POSTed
// to "/legacy" and the answer is the reply card; what the server pushes is
// fetched by a poller thread from "/poll". TLS replaces the key exchange;
// the session cookie "SelkarSID" ties the requests and polls together.
#pragma once

#include <QString>
#include <atomic>
#include <memory>

#include "session/HttpConnection.h"
#include "session/VuDerovuSock.h"

class TSelkarConnectionHTTP : public TSelkarConnectionBase {
 public:
  // Preferences: the session's (shared by its connections); the defaults
  // without.
  TSelkarConnectionHTTP(const QString& Host, int32_t Port, THttpPreferencesPtr Preferences = nullptr);
  ~TSelkarConnectionHTTP() override;

  void SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) override;
  // 0 ("TPONG") sends nothing here; 1 POSTs a "TIDLE" card to the base URL.
  void SendResponse(int32_t Kind) override;
  // Connected after a good heartbeat.
  void Connect() override;
  bool Connected() override { return FChannel.Connected(); }
  bool WasConnected() override { return false; }
  bool HasRequiredLibraries() override { return FLibsFound; }
  void Disconnect() override;
  // GET "/version": the server's version facts and transport preferences.
  bool InitVersion() override;
  bool InitCrypto(TRsaLength, TCryptoInfo*) override { return true; }
  // GET "/heartbeat" with a 5-second time-out.
  bool Heartbeat();

  // "https://host:port"; empty without a host or a positive port.
  QString BaseUrl() const { return FChannel.BaseUrl(); }
  TBaseClientHTTP* RequesterClient() const { return FChannel.Requester(); }
  TPolly* Polly() const { return FChannel.Polly(); }
  // What the requests and the poller follow; the version answer sets it.
  const THttpPreferencesPtr& Preferences() const { return FChannel.Preferences(); }

 private:
  // Preferences given.
  TSelkarConnectionHTTP(const QString& Host, int32_t Port, const THttpPreferencesPtr& Preferences, int);

  bool FLibsFound = false;
  THttpsChannel FChannel;
};
