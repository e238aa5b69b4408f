// A second, minimal registry session for a few reads from another server
// (the server-backed texts): one TCP connection, a password login, the
// server's register list, one-field reads and register searches.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Object.h"

class TClientKannat;
class TSelkarConnectionBase;
class TSelkarConnectionTCP;

SELKAR_DECLARE_EXCEPTION(ESimpleClientTalkException, Exception)

struct TNimiNumero {
  int32_t Numero = 0;
  QString Nimi;
};
using TNimiLista = std::vector<TNimiNumero>;

class TSimpleClientTalk : public TObject {
 public:
  // Kannat (not owned, may be null) is served by this session: its request
  // hook becomes the session's.
  TSimpleClientTalk(TClientKannat* kannat, const QString& host, int32_t port, bool preferIPv4 = true);
  ~TSimpleClientTalk() override;
  TSimpleClientTalk(const TSimpleClientTalk&) = delete;
  TSimpleClientTalk& operator=(const TSimpleClientTalk&) = delete;

  // Connects and runs the version and key handshakes; a failed handshake
  // leaves the session disconnected.
  void Connect();
  bool IsConnected();
  // False without sending anything unless both handshakes succeeded. A
  // reply shorter than four bytes raises ESimpleClientTalkException.
  bool Login(const QString& user, const QString& pass, int32_t kouluId);
  bool LoggedIn() const { return FLoggedIn; }
  // Whether a host name is tried over IPv4 first.
  bool PreferIPv4() const { return FPreferIPv4; }
  // Empty without a request when the register set lacks the register.
  QByteArray GetField(const QString& kantaNimi, int32_t kortti, int32_t kentta);
  void HaeHaku(const QString& kantaNimi, const QString& hakuRivi, const QString& aakkostus, TNimiLista& lista);
  void HandleServerMessage(TSelkarConnectionBase* sender, const QByteArray& msg);
  void Disconnect();

  // The register set's request hook.
  QByteArray DoRequest(const QByteArray& reqData, bool readonlyRequest);

  // The hit list of a search reply; "ERROR" or empty bytes give none.
  static void ReadHitList(const QByteArray& data, TNimiLista& lista);

 private:
  void WaitDisconnected(int sleepMs);

  std::unique_ptr<TSelkarConnectionTCP> FClient;
  TClientKannat* FCustomTietokanta = nullptr;
  bool FLoggedIn = false;
  bool FPreferIPv4 = true;
  // Both handshakes succeeded on the current connection.
  bool FSecured = false;
};
