/*
 * Runs a session from connecting to logout. Both Connect forms end the old session, build the
 * transport options anew and meet in InternalConnect, which runs InitVersion before InitCrypto;
 * Login and the other commands then go through KouluRequest. FConnectionLock guards the socket and
 * the last reply, so a request waits for the one before it. A lost connection reaches
 * HandleDisconnect, whose queued logout notice makes KouluRequest return empty until it is handled
 * or a new connection clears the queue.
 */
#include "vakri/server/VakriCliTalk.h"

#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/utils.h"
#include "session/CliTalk.h"
#include "session/HttpConnection.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriClientSock.h"

TVakriClientTalk::TVakriClientTalk() : FHotMessageManager(std::make_unique<TVakriHotMessageManager>()) {}

TVakriClientTalk::~TVakriClientTalk() {
  Disconnect();
  // The connection's threads may still reach the notice queue until the
  // connection is gone.
  FSocket.reset();
  FHotMessageManager.reset();
}

TConnectionStatus TVakriClientTalk::Connect(const QString& Host, int32_t Port, TProtocol Protocol) {
  Disconnect();
  FTransportOptions = TTransportOptions::From(*FSettings);
  // Comes after the options are rebuilt, which would otherwise drop the advised interval.
  if (FEventPollInterval > 0) FTransportOptions.Http->SetPreferredEventInterval(FEventPollInterval);
  FHost = Host;
  FPort = Port;
  return InternalConnect(Protocol);
}

TConnectionStatus TVakriClientTalk::Connect(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol) {
  Disconnect();
  FTransportOptions = TTransportOptions::From(*FSettings);
  if (FEventPollInterval > 0) FTransportOptions.Http->SetPreferredEventInterval(FEventPollInterval);
  // Over HTTPS only when the server answers there at the name before
  // resolution; a hub that forces a port is probed like any other.
  const TTransportChoice choice = ChooseTransport(
      IpResolve, DefaultProtocol,
      [](const QString& Host, int32_t Port) {
        if (!TVakriConnectionHTTP::Connectable(Host, Port)) return false;
        TLog::Info(QStringLiteral("TVakriClientTalk.Connect"), QStringLiteral("Switching protocol to http"));
        return true;
      },
      false);
  FHost = choice.Host;
  FPort = choice.Port;
  // Without a new reason the earlier one stays, and Login sends it to the server.
  if (choice.TCPUseReason != tcpNone) FTCPUseReason = choice.TCPUseReason;
  return InternalConnect(choice.Protocol);
}

TConnectionStatus TVakriClientTalk::InternalConnect(TProtocol Protocol) {
  TLockHold hold(FConnectionLock, QStringLiteral("InternalConnect"));
  // Both resets undo the previous loss: with the flag still set Connected would stay false and a
  // new loss would add no notice, and with a logout notice still queued KouluRequest would send
  // nothing.
  FDisconnectReceived = false;
  FHotMessageManager->Clear();
  std::unique_ptr<TVakriConnectionBase> connection;
  if (Protocol == pTCP)
    connection = std::make_unique<TVakriConnectionTCP>(FHost, FPort, FTransportOptions.PreferIPv4);
  else if (Protocol == pHTTP)
    connection = std::make_unique<TVakriConnectionHTTP>(FHost, FPort, FTransportOptions.Http);
  else
    throw Exception(QStringLiteral("Unknown protocol"));
  // The previous connection was closed by Disconnect; it goes now.
  FSocket = std::move(connection);
  FSocket->OnHandleMessage = [this](TVakriConnectionBase* sender, const QByteArray& data) {
    HandleMessage(sender, data);
  };
  FSocket->SetOnDisconnect([this](TObject* sender) { HandleDisconnect(sender); });
  FSocket->Connect();
  if (!FSocket->Connected()) return FSocket->WasConnected() ? csIPBlocked : csConnectFail;
  TConnectionStatus result = csOk;
  try {
    if (!FSocket->InitVersion())
      result = csVersionFail;
    else if (!FSocket->InitCrypto())
      result = csCryptoFail;
  } catch (const EVakriTimeoutException& e) {
    // The connection has been closed already.
    TLog::Warning(QStringLiteral("TVakriClientTalk.InternalConnect"), e);
    return csConnectFail;
  }
  if (result == csVersionFail || result == csCryptoFail) {
    // A failed handshake closes the link; the handler goes first, so that closing queues no logout
    // notice beside the returned code.
    FSocket->SetOnDisconnect({});
    FSocket->Disconnect();
  }
  return result;
}

bool TVakriClientTalk::Connected() {
  TLockHold hold(FConnectionLock, QStringLiteral("Connected"));
  if (FDisconnectReceived || !FSocket) return false;
  try {
    return FSocket->Connected();
  } catch (const std::exception&) {
    return false;
  }
}

void TVakriClientTalk::Disconnect() {
  const bool wasConnected = Connected();
  // Uses the state from before QUIT, so the local side is closed even when the server ends the
  // link on that command.
  if (wasConnected) {
    try {
      KouluRequest(0, QByteArray("QUIT"));
    } catch (const std::exception&) {
      // The session ends anyway.
    }
  }
  TLockHold hold(FConnectionLock, QStringLiteral("Disconnect"));
  if (!FSocket) return;
  // A disconnect the client asks for adds no logout notice.
  FSocket->SetOnDisconnect({});
  // The reader thread pauses before it ends; the caller goes on at once.
  if (wasConnected) FSocket->Disconnect();
}

QByteArray TVakriClientTalk::KouluRequest(uint32_t KouluId, const QByteArray& Cmd) {
  // After a lost connection or a server logout no further request goes out.
  if (FHotMessageManager->LoggingOut()) return QByteArray();
  TLockHold hold(FConnectionLock, QStringLiteral("KouluRequest"));
  // Emptied before sending, so that a request that throws leaves no older reply for
  // ViimeisinVastaus.
  FViimeisinVastaus.clear();
  if (!FSocket) return QByteArray();
  try {
    FViimeisinVastaus = FSocket->Request(CardinalToRaw(KouluId) + Cmd);
    return FViimeisinVastaus;
  } catch (const EVakriTimeoutException&) {
    // The connection is closed: the session is as good as disconnected.
    HandleDisconnect(FSocket.get());
    throw;
  }
}

QByteArray TVakriClientTalk::ViimeisinVastaus() const {
  TLockHold hold(FConnectionLock, QStringLiteral("ViimeisinVastaus"));
  return FViimeisinVastaus;
}

std::unique_ptr<nlohmann::json> TVakriClientTalk::KouluRequestJSON(uint32_t KouluId, const QByteArray& Cmd) {
  const QByteArray reply = KouluRequest(KouluId, Cmd);
  // The JSON parser needs UTF-8, so the reply is decoded to text and encoded again. An empty reply
  // does not parse and gives a null pointer, while the JSON text null gives a valid pointer to a
  // null value.
  const QByteArray utf8 = RawToStr(reply).toUtf8();
  nlohmann::json json = nlohmann::json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
  if (json.is_discarded()) return nullptr;
  return std::make_unique<nlohmann::json>(std::move(json));
}

bool TVakriClientTalk::Login(const QString& Username, const QString& Moodi, const QString& Passwd) {
  FVirhe.clear();
  const QByteArray reply =
      KouluRequest(0, QByteArray("LOGN") + PackText16(Username) + PackLen16(StrToRaw(Moodi)) + PackText16(Passwd) +
                          IntToRaw(FTCPUseReason));
  // The length field alone takes 4 bytes; the empty reply of a missing connection ends here as a
  // failed login.
  if (reply.size() < 4) return false;
  QByteArray block;
  int pos = 1;
  try {
    // Moves pos past the block: an empty block takes it from 1 to 5, and the final check then
    // compares the bytes from offset 4.
    block = UnpackLen32(reply, pos);
    int bpos = 1;
    // An entry needs at least 6 bytes, 4 for the number and 2 for the text length. If several
    // texts are numbered 0, the last one stays in FVirhe.
    while (block.size() - (bpos - 1) >= 6) {
      const int32_t number = RawPosToInt(block, bpos);
      bpos += 4;
      const QString text = UnpackText16(block, bpos);
      if (number == 0) FVirhe = text;
    }
  } catch (const ERangeError& e) {
    TLog::Warning(QStringLiteral("TVakriClientTalk.Login"), e);
    return false;
  }
  // After the texts the server says "ok" when it accepted the user.
  return reply.mid(pos - 1) == "ok";
}

QString TVakriClientTalk::GetLdapOikeudet() {
  return RawToStr(KouluRequest(0, QByteArray("LDOI") + PackLen16(QByteArray())));
}

bool TVakriClientTalk::KouluSallittu(const TVakriKoulu* Koulu, bool OhitaOikeudet) {
  const QString name = Koulu != nullptr ? Koulu->SrvFileName() : QString();
  return KouluRequest(0, QByteArray("LOGS") + PackText16(name) +
                             PackLen16(QByteArray(1, BoolToRawChar(OhitaOikeudet)))) == "ok";
}

std::unique_ptr<nlohmann::json> TVakriClientTalk::GetStatusReport() {
  const QByteArray reply = KouluRequest(0, QByteArray("RPRT"));
  // Unlike KouluRequestJSON this parses the reply bytes as they come, and an array or plain value
  // counts as no report.
  nlohmann::json json = nlohmann::json::parse(reply.constData(), reply.constData() + reply.size(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return nullptr;
  return std::make_unique<nlohmann::json>(std::move(json));
}

bool TVakriClientTalk::SaveMuutokset(uint32_t KouluId, const QByteArray& Buf) {
  // The empty reply of a lost connection gives false too, so false does not prove that the server
  // refused the change.
  return KouluRequest(KouluId, QByteArray("MUUT") + Buf) == "ok";
}

TVakriHotMessageItem TVakriClientTalk::GetHotMessage() { return FHotMessageManager->FindItem(); }

void TVakriClientTalk::HotMessageHandled(const TVakriHotMessageItem& Item) { FHotMessageManager->RemoveItem(Item); }

// The timeout path in KouluRequest and the connection's thread can both arrive here; the atomic
// exchange lets just the first add the notice, and the flag stays set until InternalConnect.
void TVakriClientTalk::HandleDisconnect(TObject* /*Sender*/) {
  // One notice per lost connection, however many ways the loss is reported.
  if (FDisconnectReceived.exchange(true)) return;
  FHotMessageManager->Add(hmtLogout, LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi")));
}

// Pushed messages are dropped here; a subclass overrides this to use them.
void TVakriClientTalk::HandleMessage(TVakriConnectionBase* /*Sender*/, const QByteArray& /*Data*/) {}
