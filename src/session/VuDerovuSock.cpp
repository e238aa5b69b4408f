#include "session/VuDerovuSock.h"

#include "Utils/Log.h"
#include "Utils/MyCRC.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "platform/TcpClient.h"
#include "record/kortti.h"
#include "session/ConnectionFrames.h"
#include "session/QuorCliIndySock.h"
#include "session/ServerRequestClasses.h"
#include "session/StrongCrypto.h"

namespace {

const QString kConnectionLost = QStringLiteral("Selkar server connection lost!");

}  // namespace

void IncCounter(std::atomic<int32_t>& Counter) {
  int32_t cur = Counter.load();
  int32_t next = 0;
  do {
    next = cur == INT32_MAX ? 1 : cur + 1;
  } while (!Counter.compare_exchange_weak(cur, next));
}

QByteArray BuildUserInfoBlock(const TSelkarRequestUserInfo* UserInfo) {
  if (UserInfo == nullptr) return QByteArray();
  TServerParamHandler p;
  p.AddInt(UserInfo->Language);
  p.AddInt(UserInfo->SubLanguage);
  p.AddText(UserInfo->UserInfo);
  p.AddInt(UserInfo->School);
  p.AddInt(UserInfo->Usertype);
  p.AddInt(UserInfo->UserId);
  p.AddInt(UserInfo->UserWPasswdId);
  p.AddText(UserThreadGuid.toString(QUuid::WithBraces));
  return p.BuildQuery();
}

// ---------------------------------------------------------------------------
// TSelkarConnectionBase

std::atomic<int32_t> TSelkarConnectionBase::FRequestTimeoutMs{TSelkarConnectionBase::DefaultRequestTimeoutMs};

int32_t TSelkarConnectionBase::RequestTimeoutMs() { return FRequestTimeoutMs.load(); }

void TSelkarConnectionBase::SetRequestTimeoutMs(int32_t Value) { FRequestTimeoutMs = Value < 0 ? 0 : Value; }

TSelkarConnectionBase::TSelkarConnectionBase(const QString& Host, int32_t Port)
    : FReplyAvailableEvent(std::make_unique<TEvent>(true, false)),
      FHost(Host),
      FPort(Port),
      FKyselyKortti(std::make_unique<TRekKorttiBase>()) {}

TSelkarConnectionBase::~TSelkarConnectionBase() = default;

QString TSelkarConnectionBase::SocketID() const {
  std::lock_guard<std::mutex> hold(FIdMutex);
  return FSocketID;
}

void TSelkarConnectionBase::SetSocketID(const QString& Value) {
  std::lock_guard<std::mutex> hold(FIdMutex);
  FSocketID = Value;
}

TCliTalkMessage TSelkarConnectionBase::OnDie() const {
  std::lock_guard<std::mutex> hold(FEventMutex);
  return FOnDie;
}

void TSelkarConnectionBase::SetOnDie(TCliTalkMessage Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnDie = std::move(Value);
}

TConnectionNotifyEvent TSelkarConnectionBase::OnDisconnect() const {
  std::lock_guard<std::mutex> hold(FEventMutex);
  return FOnDisconnect;
}

void TSelkarConnectionBase::SetOnDisconnect(TConnectionNotifyEvent Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnDisconnect = std::move(Value);
}

void TSelkarConnectionBase::SetUserThread(uint32_t Value) {
  FUserThread = Value;
  if (Value != 0) IncCounter(FQueryCounter);
}

bool TSelkarConnectionBase::ReplyAvailable() {
  return FReplyAvailableEvent->WaitFor(200) == wrSignaled;
}

void TSelkarConnectionBase::NoteReceived() {
  FLastReceiveTick = GetTickCount64();
}

QByteArray TSelkarConnectionBase::DoRequest(const QByteArray& CardBytes, const TSelkarRequestUserInfo* UserInfo,
                                            bool FullReply, const QString& Context, const QString& Text) {
  const TLogTimer timer = TLog::Debug(Context, Text);
  struct TRequestFlags {
    TSelkarConnectionBase* C;
    ~TRequestFlags() {
      C->FDoingRequest = false;
      C->FLastRequestStart = 0;
    }
  } flags{this};
  FDoingRequest = true;
  FLastRequestStart = Now();
  if (!Connected()) throw ESelkarConnectionException(kConnectionLost);
  // A reply left over from an earlier request must not answer this one.
  FReplyAvailableEvent->ResetEvent();
  const uint64_t sent = GetTickCount64();
  FLastReceiveTick = sent;
  try {
    SendToServer(CardBytes, UserInfo);
  } catch (const ESocketError& e) {
    TLog::Warning(Context, e);
    Disconnect();
    throw ESelkarConnectionException(kConnectionLost);
  }
  if (BeforeWaiting) BeforeWaiting();
  for (;;) {
    if (!Connected() || ReplyAvailable()) break;
    const int32_t limit = RequestTimeoutMs();
    if (limit > 0 && GetTickCount64() - FLastReceiveTick.load() >= static_cast<uint64_t>(limit)) {
      TLog::Warning(Context, SocketID() + QStringLiteral(" request timed out"));
      Disconnect();
      throw ESelkarConnectionException(QStringLiteral("Selkar server request timed out"));
    }
    if (WhileWaiting) WhileWaiting();
  }
  if (!Connected() && FReplyAvailableEvent->WaitFor(0) != wrSignaled)
    throw ESelkarConnectionException(kConnectionLost);
  if (AfterWaiting) AfterWaiting();
  QByteArray result;
  {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    result = FullReply ? FFullServerReply : FServerReply;
  }
  FReplyAvailableEvent->ResetEvent();
  TLog::EndDebug(timer);
  return result;
}

QByteArray TSelkarConnectionBase::ReadonlyRequest(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo) {
  FKyselyKortti->Clear();
  FKyselyKortti->AddNew(QByteArray("Q") + Cmd);
  const QByteArray bytes = FKyselyKortti->Data();
  FKyselyKortti->Clear();
  return DoRequest(bytes, UserInfo, false, QStringLiteral("TSelkarClientSocket.Request"),
                   SocketID() + QStringLiteral(" starting request ") + QString::fromLatin1(Cmd.left(4)));
}

QByteArray TSelkarConnectionBase::Request(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo) {
  while (Connected() && FReadonly) Sleep(10);
  return ReadonlyRequest(Cmd, UserInfo);
}

QByteArray TSelkarConnectionBase::ReadonlyRequestQueue(const QByteArray& KyselyKorttiData,
                                                       const TSelkarRequestUserInfo* UserInfo) {
  return DoRequest(KyselyKorttiData, UserInfo, true, QStringLiteral("TSelkarClientSocket.RequestQueue"),
                   SocketID() + QStringLiteral(" starting requestqueue"));
}

QByteArray TSelkarConnectionBase::RequestQueue(const QByteArray& KyselyKorttiData,
                                               const TSelkarRequestUserInfo* UserInfo) {
  while (Connected() && FReadonly) Sleep(10);
  return ReadonlyRequestQueue(KyselyKorttiData, UserInfo);
}

void TSelkarConnectionBase::HandleBuffer(const QByteArray& Data) {
  if (Data.isEmpty()) return;
  std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
  NoteReceived();
  FLastDataTime = Now();
  TRekKorttiBase card;
  card.SetData(Data);
  for (int32_t field = 1;; ++field) {
    const QByteArray f = card.Get(field);
    if (f.isEmpty()) break;
    switch (f.at(0)) {
      case 'M':
        TLog::Verbose(QStringLiteral("TSelkarConnectionBase.HandleBuffer"),
                      SocketID() + QStringLiteral(" received server initiated event"));
        HandleMessage(f);
        break;
      case 'R':
        FServerReply = f.mid(1);
        FFullServerReply = Data;
        FReplyAvailableEvent->SetEvent();
        return;
      case 'D': {
        FCurrentDelayedId = f.mid(1);
        const QString id = QString::fromLatin1(FCurrentDelayedId);
        if (!FLatestDelayedId.isEmpty() && FCurrentDelayedId == FLatestDelayedId) {
          TLog::Verbose(QStringLiteral("TSelkarConnectionBase.HandleBuffer"),
                        QStringLiteral("Server responded with delayed GUID ") + id + QStringLiteral(" which is already completed"));
          FServerReply = FLatestDelayedPayload;
          FReplyAvailableEvent->SetEvent();
          FLatestDelayedId.clear();
          FLatestDelayedPayload.clear();
          FCurrentDelayedId.clear();
          return;
        }
        TLog::Verbose(QStringLiteral("TSelkarConnectionBase.HandleBuffer"),
                      QStringLiteral("Server responded with delayed GUID ") + id);
        break;
      }
      default:
        break;
    }
  }
}

void TSelkarConnectionBase::HandleMessage(const QByteArray& Msg) {
  IncCounter(FEventCounter);
  NoteReceived();
  const QByteArray code = Msg.mid(1, 3);
  if (code == "DIE") {
    TLog::Info(QStringLiteral("TSelkarClientSocket.HandleMessage"), QStringLiteral("Disconnected by server"));
    if (const TCliTalkMessage onDie = OnDie())
      onDie(this, Msg.mid(4));
    else
      Disconnect();
  } else if (code == "PNG") {
    IncCounter(FPingCounter);
    SendResponse(0);
  } else if (code == "ZZZ") {
    FReadonly = true;
    SendResponse(1);
  } else if (code == "YYY") {
    FReadonly = false;
  } else if (code == "DLY") {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    int pos = 5;
    const QByteArray id = UnpackLen32(Msg, pos);
    const QByteArray payload = UnpackLen32(Msg, pos);
    const QString context = QStringLiteral("TSelkarConnectionBase.HandleMessage");
    const QString idText = QString::fromLatin1(id);
    if (!FCurrentDelayedId.isEmpty() && id == FCurrentDelayedId) {
      TLog::Verbose(context, QStringLiteral("Got delayed answer for ") + idText);
      FCurrentDelayedId.clear();
      FServerReply = payload;
      FReplyAvailableEvent->SetEvent();
    } else if (!FCurrentDelayedId.isEmpty()) {
      TLog::Verbose(context, QStringLiteral("Got delayed answer for invalid query ") + idText);
    } else {
      TLog::Verbose(context, QStringLiteral("Got delayed answer for unknown query ") + idText);
      FLatestDelayedId = id;
      FLatestDelayedPayload = payload;
    }
  } else if (OnHandleMessage) {
    OnHandleMessage(this, Msg);
  }
}

// ---------------------------------------------------------------------------
// TSelkarConnectionTCP

TSelkarConnectionTCP::TSelkarConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4)
    : TSelkarConnectionBase(Host, Port),
      FClient(std::make_unique<TQuorClient>(true)),
      FKryptaaja(std::make_unique<TKryptaaja>()) {
  FClient->SetOnSocketRead([this](TQuorClient* sender, const QByteArray& data) { SocketRead(sender, data); });
  FClient->SetOnDisconnect([this](TObject* sender) { SocketDisconnected(sender); });
  FClient->SetHost(Host);
  FClient->SetPort(Port);
  FClient->SetPreferIP4(PreferIPv4);
}

TSelkarConnectionTCP::~TSelkarConnectionTCP() {
  Disconnect();
  for (int i = 0; i < 100 && (FDoingRequest || (FClient->Started() && FClient->Connected())); ++i) Sleep(100);
  FClient.reset();
  FKryptaaja.reset();
}

void TSelkarConnectionTCP::Connect() { FClient->Connect(); }

bool TSelkarConnectionTCP::Connected() { return FClient->Connected(); }

bool TSelkarConnectionTCP::WasConnected() { return FClient->WasConnected(); }

void TSelkarConnectionTCP::Disconnect() {
  // A disconnect the client asks for is no loss of the channel.
  FClient->SetOnDisconnect({});
  FClient->Disconnect();
}

void TSelkarConnectionTCP::SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) {
  std::lock_guard<std::mutex> hold(FSendMutex);
  ++FPacketCount;
  char marker = '#';
  QByteArray body;
  if (FServerVersionMajor < 2) {
    body = Data;
  } else {
    marker = '%';
    body = PackLen32(BuildUserInfoBlock(UserInfo)) + PackLen32(Data);
  }
  const QByteArray frame = BuildConnectionFrame(marker, FPacketCount, body);
  FClient->WriteVar(FKryptaaja->Ready ? FKryptaaja->Encrypt(frame) : frame);
}

void TSelkarConnectionTCP::SendResponse(int32_t Kind) {
  if (Kind != 0 && Kind != 1)
    throw ESelkarConnectionException(QStringLiteral("Invalid response type: ") + QString::number(Kind));
  TRekKorttiBase card;
  card.AddNew(Kind == 0 ? QByteArray("TPONG") : QByteArray("TIDLE"));
  SendToServer(card.Data(), nullptr);
}

void TSelkarConnectionTCP::SocketRead(TObject* /*Sender*/, const QByteArray& Data) {
  NoteReceived();
  if (!ReceiveConnectionFrames(*FKryptaaja, FInBuffer, Data, MaxFrameSize,
                               [this](const QByteArray& frame) { HandleBuffer(frame); })) {
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.SocketRead"), QStringLiteral("Invalid socket data"));
    throw ESelkarCryptoException(QStringLiteral("Invalid socket data"));
  }
}

void TSelkarConnectionTCP::SocketDisconnected(TObject* Sender) {
  if (const TConnectionNotifyEvent onDisconnect = OnDisconnect()) onDisconnect(Sender);
}

bool TSelkarConnectionTCP::InitVersion() {
  const QByteArray reply = Request(QByteArray("INIT") + IntToRaw(CommVersionMajor) + IntToRaw(CommVersionMinor));
  if (reply.isEmpty()) return false;
  if (reply == "CRYPT") {
    FServerVersionMajor = 0;
    UpdateServerFacts([](TServerFacts& f) {
      f.CommMinor = 0;
      f.Versio.clear();
      f.Omistaja.clear();
      f.BuildExtras.clear();
    });
  } else {
    int32_t minor = 0;
    try {
      FServerVersionMajor = RawPosToInt(reply, 2);
      minor = RawPosToInt(reply, 6);
    } catch (const ERangeError&) {
      // Too short to hold the version numbers: no server we can talk to.
      TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitVersion"), QStringLiteral("Invalid version reply"));
      FServerVersionMajor = 0;
      return false;
    }
    int pos = 10;
    const QString versio = UnpackText32(reply, pos);
    const QString omistaja = UnpackText32(reply, pos);
    const QString extras = UnpackText32(reply, pos);
    UpdateServerFacts([&](TServerFacts& f) {
      f.CommMinor = minor;
      f.Versio = versio;
      f.Omistaja = omistaja;
      f.BuildExtras = extras;
    });
  }
  return FServerVersionMajor == CommVersionMajor;
}

bool TSelkarConnectionTCP::InitCrypto(TRsaLength /*RSAKeySize*/, TCryptoInfo* CryptoInfo) {
  FCryptoFailReason.clear();
  TCryptoModes offered;
  if (TCryptoUtils::LoadOpenSSL()) offered.Include(cmOpenssl);
  QByteArray serverKey;
  QString chosen;
  try {
    const QByteArray reply = Request(QByteArray("PUBK") + PackText32(TCryptoUtils::CryptoModesToString(offered)));
    int pos = 1;
    serverKey = UnpackLen32(reply, pos);
    chosen = UnpackText32(reply, pos);
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitCrypto"), e);
    FCryptoFailReason = QStringLiteral("Unreadable public key reply: ") + QString::fromUtf8(e.what());
    return false;
  }
  try {
    // The protocol offers nothing to check the server's key against: it is
    // taken as the PUBK reply gives it.
    if (serverKey != CryptoInfo->RSAPublicKey) {
      CryptoInfo->Clear();
      CryptoInfo->RSAPublicKey = serverKey;
    }
    FKryptaaja->SetCryptoMode(chosen == QStringLiteral("OPENSSL") ? cmOpenssl : cmNone);
    if (!CryptoInfo->PlaintextSymmetricKey.isEmpty() && !CryptoInfo->EncryptedSymmetricKey.isEmpty()) {
      FKryptaaja->SetSymmetricKey(CryptoInfo->PlaintextSymmetricKey);
    } else {
      CryptoInfo->PlaintextSymmetricKey = FKryptaaja->GetSymmetricKey(true);
      CryptoInfo->EncryptedSymmetricKey = TCryptoUtils::PublicKeyEncrypt(
          CryptoInfo->RSAPublicKey, CryptoInfo->PlaintextSymmetricKey, FKryptaaja->CryptoMode());
    }
    FKryptaaja->InitAvaaja();
    FKryptaaja->OpenReady = true;
    const QByteArray reply = Request(QByteArray("CRYK") + PackLen16(CryptoInfo->EncryptedSymmetricKey));
    if (reply == "ok") {
      FKryptaaja->Ready = true;
      return true;
    }
    FCryptoFailReason = QStringLiteral("The server refused the session key");
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitCrypto"), FCryptoFailReason);
    return false;
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitCrypto"), e);
    FCryptoFailReason = QStringLiteral("Key exchange failed: ") + QString::fromUtf8(e.what());
    FKryptaaja->Ready = false;
    FClient->Disconnect();
    return false;
  }
}
