#include "vakri/server/VakriClientSock.h"

#include <nlohmann/json.hpp>

#include "Utils/Log.h"
#include "Utils/utils.h"
#include "platform/TcpClient.h"
#include "record/kortti.h"
#include "session/ConnectionFrames.h"
#include "session/ConnectionVariables.h"
#include "session/HttpConnection.h"
#include "session/QuorCliIndySock.h"
#include "session/StrongCrypto.h"
#include "session/VuDerovuSock.h"

namespace {

const QString VakriSockCookieName = QStringLiteral("VakriSID");

std::mutex& VakriSockVersionMutex() {
  static std::mutex m;
  return m;
}

QString& VakriSockVersionText() {
  static QString text;
  return text;
}

QString& VakriSockVersionDate() {
  static QString text;
  return text;
}

}  // namespace

std::atomic<int32_t> ServerCommVersion{0};

QString ServerVersionText() {
  std::lock_guard<std::mutex> hold(VakriSockVersionMutex());
  return VakriSockVersionText();
}

void SetServerVersionText(const QString& Value) {
  std::lock_guard<std::mutex> hold(VakriSockVersionMutex());
  VakriSockVersionText() = Value;
}

QString ServerVersionDate() {
  std::lock_guard<std::mutex> hold(VakriSockVersionMutex());
  return VakriSockVersionDate();
}

void SetServerVersionDate(const QString& Value) {
  std::lock_guard<std::mutex> hold(VakriSockVersionMutex());
  VakriSockVersionDate() = Value;
}

// ---------------------------------------------------------------------------
// TVakriConnectionBase

std::atomic<int32_t> TVakriConnectionBase::FRequestTimeoutMs{TSelkarConnectionBase::DefaultRequestTimeoutMs};

int32_t TVakriConnectionBase::RequestTimeoutMs() { return FRequestTimeoutMs.load(); }

void TVakriConnectionBase::SetRequestTimeoutMs(int32_t Value) { FRequestTimeoutMs = Value < 0 ? 0 : Value; }

TVakriConnectionBase::TVakriConnectionBase(const QString& Host, int32_t Port)
    : FReplyAvailableEvent(std::make_unique<TEvent>(true, false)), FHost(Host), FPort(Port) {}

TVakriConnectionBase::~TVakriConnectionBase() = default;

TVakriNotifyEvent TVakriConnectionBase::OnDisconnect() const {
  std::lock_guard<std::mutex> hold(FEventMutex);
  return FOnDisconnect;
}

void TVakriConnectionBase::SetOnDisconnect(TVakriNotifyEvent Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnDisconnect = std::move(Value);
}

void TVakriConnectionBase::RaiseDisconnect(TObject* Sender) {
  if (const TVakriNotifyEvent handler = OnDisconnect()) handler(Sender);
}

void TVakriConnectionBase::NoteReceived() { FLastReceiveTick = GetTickCount64(); }

bool TVakriConnectionBase::WaitForReply(uint32_t Ms) { return FReplyAvailableEvent->WaitFor(Ms) == wrSignaled; }

QByteArray TVakriConnectionBase::Request(const QByteArray& Cmd) {
  struct TVakriSockBusy {
    std::atomic<bool>& Flag;
    ~TVakriSockBusy() { Flag = false; }
  } busy{FDoingRequest};
  FDoingRequest = true;
  FTimedOut = false;
  {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    FServerReply.clear();
  }
  // A reply left over from an earlier request must not answer this one.
  FReplyAvailableEvent->ResetEvent();
  FLastReceiveTick = GetTickCount64();
  try {
    SendToServer(QByteArray("Q") + Cmd);
  } catch (const ESocketError& e) {
    // The reader sees the dropped socket and ends the connection.
    TLog::Warning(QStringLiteral("TVakriConnectionBase.Request"), e);
  }
  bool got = false;
  const int32_t limit = RequestTimeoutMs();
  while (!FTimedOut && Connected()) {
    uint32_t slice = 2000;
    if (limit > 0) {
      const uint64_t silent = GetTickCount64() - FLastReceiveTick.load();
      if (silent >= static_cast<uint64_t>(limit)) {
        FTimedOut = true;
        break;
      }
      slice = static_cast<uint32_t>(std::min<uint64_t>(slice, static_cast<uint64_t>(limit) - silent));
    }
    if (WaitForReply(slice)) {
      got = true;
      break;
    }
    if (WhileWaiting) WhileWaiting();
  }
  // A reply may be handed over in the same moment the socket closes.
  if (!got && !FTimedOut) got = WaitForReply(200);
  if (!got && FTimedOut) {
    TLog::Warning(QStringLiteral("TVakriConnectionBase.Request"),
                  QStringLiteral("Request %1 timed out").arg(QString::fromLatin1(Cmd.mid(4, 4))));
    // A late reply must not be taken for the next request's.
    Disconnect();
    throw EVakriTimeoutException(QStringLiteral("Timetabling server request timed out"));
  }
  if (AfterWaiting) AfterWaiting();
  QByteArray result;
  {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    if (got) result = FServerReply;
    FServerReply.clear();
  }
  FReplyAvailableEvent->ResetEvent();
  return result;
}

void TVakriConnectionBase::HandleBuffer(const QByteArray& Data) {
  if (Data.isEmpty()) return;
  std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
  NoteReceived();
  const char kind = Data.at(0);
  const QByteArray rest = Data.mid(1);
  const QString context = QStringLiteral("TVakriConnectionBase.HandleBuffer");
  switch (kind) {
    case 'R':
      FServerReply = rest;
      FReplyAvailableEvent->SetEvent();
      break;
    case 'D': {
      FCurrentDelayedId = rest;
      const QString id = QString::fromLatin1(rest);
      if (FLatestDelayedId != FCurrentDelayedId) {
        TLog::Verbose(context, QStringLiteral("Server responded with delayed GUID ") + id);
        break;
      }
      TLog::Verbose(context, QStringLiteral("Server responded with delayed GUID ") + id +
                                 QStringLiteral(" which is already completed"));
      FServerReply = FLatestDelayedPayload;
      FReplyAvailableEvent->SetEvent();
      FLatestDelayedId.clear();
      FLatestDelayedPayload.clear();
      FCurrentDelayedId.clear();
      break;
    }
    case 'M':
      HandleMessage(rest);
      break;
    default:
      break;
  }
}

void TVakriConnectionBase::HandleMessage(const QByteArray& Msg) {
  NoteReceived();
  const QByteArray code = Msg.left(3);
  if (code == "DIE") {
    if (OnDie) OnDie(this, Msg.mid(4));
  } else if (code == "PNG") {
    SendResponse(0);
  } else if (code == "DLY") {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    const QString context = QStringLiteral("TVakriConnectionBase.HandleMessage");
    QByteArray id;
    QByteArray payload;
    try {
      int pos = 4;
      id = UnpackLen32(Msg, pos);
      payload = UnpackLen32(Msg, pos);
    } catch (const ERangeError&) {
      TLog::Warning(context, QStringLiteral("Invalid delayed answer"));
      return;
    }
    const QString idText = QString::fromLatin1(id);
    if (!FCurrentDelayedId.isEmpty() && id == FCurrentDelayedId) {
      TLog::Verbose(context, QStringLiteral("Got delayed answer for ") + idText);
      FCurrentDelayedId.clear();
      FServerReply = payload;
      FReplyAvailableEvent->SetEvent();
    } else if (FCurrentDelayedId.isEmpty()) {
      TLog::Verbose(context, QStringLiteral("Got delayed answer for unknown query ") + idText);
      FLatestDelayedId = id;
      FLatestDelayedPayload = payload;
    } else {
      TLog::Verbose(context, QStringLiteral("Got delayed answer for invalid query ") + idText);
    }
  } else if (OnHandleMessage) {
    OnHandleMessage(this, Msg);
  }
}

// ---------------------------------------------------------------------------
// TVakriConnectionTCP

TVakriConnectionTCP::TVakriConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4)
    : TVakriConnectionBase(Host, Port),
      FClient(std::make_unique<TQuorClient>(true)),
      FKryptaaja(std::make_unique<TKryptaaja>()) {
  FClient->SetOnSocketRead([this](TQuorClient*, const QByteArray& data) { SocketRead(data); });
  FClient->SetOnDisconnect([this](TObject* sender) { SocketDisconnected(sender); });
  FClient->SetHost(Host);
  FClient->SetPort(Port);
  FClient->SetPreferIP4(PreferIPv4);
}

TVakriConnectionTCP::~TVakriConnectionTCP() {
  Disconnect();
  for (int i = 0; i < 100 && (FDoingRequest || (FClient->Started() && !FClient->Finished())); ++i) Sleep(100);
  FClient.reset();
  FKryptaaja.reset();
}

void TVakriConnectionTCP::Connect() { FClient->Connect(); }

bool TVakriConnectionTCP::Connected() { return FClient->Connected(); }

bool TVakriConnectionTCP::WasConnected() { return FClient->WasConnected(); }

void TVakriConnectionTCP::Disconnect() {
  // A disconnect the client asks for is no loss of the channel.
  FClient->SetOnDisconnect({});
  FClient->Disconnect();
}

void TVakriConnectionTCP::SocketDisconnected(TObject* Sender) { RaiseDisconnect(Sender); }

void TVakriConnectionTCP::SendToServer(const QByteArray& Data) {
  std::lock_guard<std::mutex> hold(FSendMutex);
  ++FPacketCount;
  const QByteArray frame = BuildConnectionFrame('#', FPacketCount, Data);
  FClient->WriteVar(FKryptaaja->Ready ? FKryptaaja->Encrypt(frame) : frame);
}

void TVakriConnectionTCP::SendResponse(uint8_t ResponseType) {
  if (ResponseType != 0)
    throw EVakriConnectionException(QStringLiteral("Invalid response type: ") + QString::number(ResponseType));
  SendToServer(QByteArray("T") + CardinalToRaw(0) + QByteArray("PONG"));
}

void TVakriConnectionTCP::SocketRead(const QByteArray& Data) {
  NoteReceived();
  if (!ReceiveConnectionFrames(*FKryptaaja, FInBuffer, Data, MaxFrameSize,
                               [this](const QByteArray& body) { HandleBuffer(body); })) {
    TLog::Warning(QStringLiteral("TVakriClientSocket.SocketRead"), QStringLiteral("Invalid socket data"));
    throw EVakriCryptoException(QStringLiteral("Invalid socket data"));
  }
}

bool TVakriConnectionTCP::InitVersion() {
  const QByteArray reply = Request(CardinalToRaw(0) + QByteArray("INIT") + IntToRaw(CommVersionMajor));
  bool ok = false;
  const int32_t version = reply.left(3).toInt(&ok);
  ServerCommVersion = ok ? version : 0;
  const QByteArray text = reply.mid(13, 100);
  SetServerVersionText(RawToStr(text));
  return ServerCommVersion.load() == CommVersionMajor;
}

bool TVakriConnectionTCP::InitCrypto() {
  const QString context = QStringLiteral("TVakriConnectionTCP.InitCrypto");
  // The exchange runs in plain frames. The cipher object lives as long as
  // the connection (the reader and a pong may reach it at any time); its
  // flags and key are what the exchange renews.
  FKryptaaja->Ready = false;
  FKryptaaja->OpenReady = false;
  TCryptoModes offered;
  offered.Include(cmOpenssl);
  QByteArray serverKey;
  QString chosen;
  try {
    const QByteArray reply =
        ServerCommVersion.load() >= 20
            ? Request(CardinalToRaw(0) + QByteArray("PUBK") + PackText32(TCryptoUtils::CryptoModesToString(offered)))
            : Request(CardinalToRaw(0) + QByteArray("PUBK1"));
    int pos = 1;
    serverKey = UnpackLen32(reply, pos);
    chosen = UnpackText32(reply, pos);
  } catch (const std::exception& e) {
    TLog::Warning(context, e);
    return false;
  }
  try {
    // The protocol offers nothing to check the server's key against: it is
    // taken as the PUBK reply gives it.
    FKryptaaja->SetCryptoMode(chosen == QStringLiteral("OPENSSL") ? cmOpenssl : cmNone);
    const QByteArray key = FKryptaaja->GetSymmetricKey(true);
    const QByteArray encrypted = TCryptoUtils::PublicKeyEncrypt(serverKey, key, FKryptaaja->CryptoMode());
    if (encrypted.isEmpty()) throw EVakriCryptoException(QStringLiteral("No usable cipher mode: ") + chosen);
    FKryptaaja->InitAvaaja();
    // The server answers the CRYK request encrypted.
    FKryptaaja->OpenReady = true;
    const QByteArray reply = Request(CardinalToRaw(0) + QByteArray("CRYK") + PackLen16(encrypted));
    if (reply == "ok") {
      FKryptaaja->Ready = true;
      return true;
    }
    TLog::Warning(context, QStringLiteral("Key exchange refused"));
    return false;
  } catch (const std::exception& e) {
    TLog::Warning(context, e);
    FKryptaaja->Ready = false;
    FKryptaaja->OpenReady = false;
    Disconnect();
    return false;
  }
}

// ---------------------------------------------------------------------------
// TVakriConnectionHTTP

TVakriConnectionHTTP::TVakriConnectionHTTP(const QString& Host, int32_t Port)
    : TVakriConnectionBase(Host, Port), FRequesterClient(NewSelkarHttpRequester(VakriSockCookieName, QString())) {
  // A POST that never gets an answer ends with the request time-out.
  const int32_t limit = RequestTimeoutMs();
  if (limit > 0) FRequesterClient->SetTimeout(limit);
}

TVakriConnectionHTTP::~TVakriConnectionHTTP() {
  Disconnect();
  if (FPolly) {
    FPolly->Terminate();
    if (FPolly->Started() && !FPolly->Finished()) FPolly->WaitFor();
    FPolly.reset();
  }
  FRequesterClient.reset();
}

QString TVakriConnectionHTTP::BaseUrl() const { return HttpsBaseUrl(FHost, FPort); }

bool TVakriConnectionHTTP::Heartbeat() {
  const int32_t timeout = FRequesterClient->Timeout();
  FRequesterClient->SetTimeout(5000);
  TClientHttpResponse r;
  try {
    r = FRequesterClient->Get(BaseUrl() + QStringLiteral("/heartbeat"));
  } catch (...) {
    FRequesterClient->SetTimeout(timeout);
    throw;
  }
  FRequesterClient->SetTimeout(timeout);
  return r.Success && r.ResultCode == 200;
}

void TVakriConnectionHTTP::Connect() { FDisconnected = !Heartbeat(); }

void TVakriConnectionHTTP::Disconnect() {
  // Only the change to "down" is announced: a second Disconnect (the
  // destructor's, or the poller's after ours) reports nothing again.
  const bool wasDown = FDisconnected.exchange(true);
  if (FPolly) {
    FPolly->SetOnDisconnect(nullptr);
    FPolly->SetActive(false);
  }
  if (!wasDown) RaiseDisconnect(this);
}

bool TVakriConnectionHTTP::InitVersion() {
  const TClientHttpResponse r = FRequesterClient->Get(BaseUrl() + QStringLiteral("/version"));
  if (!r.Success || r.ResultCode != 200) return false;
  const nlohmann::json json = nlohmann::json::parse(r.ResponseBody.constData(),
                                                    r.ResponseBody.constData() + r.ResponseBody.size(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  try {
    ServerCommVersion = json.at("communicationMajor").get<int32_t>();
    SetServerVersionText(QString::fromStdString(json.at("vakri").get<std::string>()));
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return ServerCommVersion.load() == CommVersionMajor;
}

void TVakriConnectionHTTP::SendToServer(const QByteArray& Data) {
  const QString base = BaseUrl();
  const uint64_t started = GetTickCount64();
  const TClientHttpResponse r = FRequesterClient->Post(base + QStringLiteral("/legacy"), Data, nullptr);
  if (r.Success && r.ResultCode >= 200 && r.ResultCode <= 299) {
    const QString cookie = FRequesterClient->SessionCookie();
    if (!FPolly && !cookie.isEmpty()) {
      FPolly = StartPolly(base, cookie, VakriSockCookieName, QStringLiteral("Vakri"),
                          [this](const QByteArray& data) { HandleHttpBuffer(data); }, PreferredEventInterval.load(),
                          [this](TObject*) { Disconnect(); });
    }
    HandleHttpBuffer(r.ResponseBody);
    return;
  }
  TLog::Warning(QStringLiteral("TVakriConnectionHTTP.SendToServer"),
                HttpResponseText(r, QStringLiteral("Response %1 (%2)")));
  const int32_t limit = RequestTimeoutMs();
  if (r.ResultCode <= 0 && limit > 0 && GetTickCount64() - started >= static_cast<uint64_t>(limit) * 9 / 10)
    NoteTimedOut();
  Disconnect();
}

void TVakriConnectionHTTP::SendResponse(uint8_t ResponseType) {
  if (ResponseType != 0)
    throw EVakriConnectionException(QStringLiteral("Invalid response type: ") + QString::number(ResponseType));
  // A ping needs no answer over HTTPS.
}

void TVakriConnectionHTTP::HandleHttpBuffer(const QByteArray& Data) {
  if (Data.isEmpty()) return;
  TRekKorttiBase card;
  card.SetData(Data);
  for (int32_t field = 1;; ++field) {
    const QByteArray f = card.Get(field);
    if (f.isEmpty()) break;
    HandleBuffer(f);
  }
}

bool TVakriConnectionHTTP::Connectable(const QString& Host, int32_t Port) {
  TVakriConnectionHTTP probe(Host, Port);
  probe.Connect();
  const bool ok = probe.Connected() && probe.Heartbeat();
  // The probe's end is no loss of a channel anyone uses.
  probe.SetOnDisconnect({});
  return ok;
}
