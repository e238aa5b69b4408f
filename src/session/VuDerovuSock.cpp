/*
 * Carries requests to the registry server and sorts what comes back. A request is packed into a
 * card and sent, and its caller waits in DoRequest while incoming data passes through SocketRead
 * and HandleBuffer, which tells replies from server messages. The two sides share the reply under
 * FBufferMutex, and the FReadonly flag, by which the server holds back new requests. On a TCP
 * connection InitVersion settles the frame form and InitCrypto the session key, both through
 * ordinary requests.
 */
#include "session/VuDerovuSock.h"

#include "Utils/Log.h"
#include "Utils/MyCRC.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "platform/TcpClient.h"
#include "record/kortti.h"
#include "session/ConnectionFrames.h"
#include "session/SecureWipe.h"
#include "session/QuorCliIndySock.h"
#include "session/ServerRequestClasses.h"
#include "session/StrongCrypto.h"

namespace {

const QString kConnectionLost = QStringLiteral("Selkar server connection lost!");

}  // namespace

// Steps from INT32_MAX to 1, so a running counter never returns to 0 or turns negative. A failed
// exchange loads the present value into cur, and the next one is worked out again from it.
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
  p.AddText(GuidText(UserThreadGuid));
  return p.BuildQuery();
}

// ---------------------------------------------------------------------------
// TSelkarConnectionBase

std::atomic<int32_t> TSelkarConnectionBase::FRequestTimeoutMs{TSelkarConnectionBase::DefaultRequestTimeoutMs};

int32_t TSelkarConnectionBase::RequestTimeoutMs() { return FRequestTimeoutMs.load(); }

void TSelkarConnectionBase::SetRequestTimeoutMs(int32_t Value) { FRequestTimeoutMs = Value < 0 ? 0 : Value; }

TSelkarConnectionBase::TSelkarConnectionBase(const QString& Host, int32_t Port)
    : TServerConnection(Host, Port), FKyselyKortti(std::make_unique<TRekKorttiBase>()) {}

TSelkarConnectionBase::~TSelkarConnectionBase() = default;

QString TSelkarConnectionBase::SocketID() const {
  std::lock_guard<std::mutex> hold(FIdMutex);
  return FSocketID;
}

void TSelkarConnectionBase::SetSocketID(const QString& Value) {
  std::lock_guard<std::mutex> hold(FIdMutex);
  FSocketID = Value;
}

// Hands out a copy, so HandleMessage runs the handler without holding FDieMutex, and the handler
// may itself call SetOnDie.
TCliTalkMessage TSelkarConnectionBase::OnDie() const {
  std::lock_guard<std::mutex> hold(FDieMutex);
  return FOnDie;
}

void TSelkarConnectionBase::SetOnDie(TCliTalkMessage Value) {
  std::lock_guard<std::mutex> hold(FDieMutex);
  FOnDie = std::move(Value);
}

void TSelkarConnectionBase::SetUserThread(uint32_t Value) {
  FUserThread = Value;
  if (Value != 0) IncCounter(FQueryCounter);
}

// Sends one card and waits for its answer. A lost link, a failed send and a timeout reach the
// caller as ESelkarConnectionException; FullReply picks the whole server frame over the reply
// field alone.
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
  const TReplyWait wait = SendAndWait(
      [&] {
        try {
          SendToServer(CardBytes, UserInfo);
        } catch (const ESocketError& e) {
          TLog::Warning(Context, e);
          Disconnect();
          throw ESelkarConnectionException(kConnectionLost);
        }
      },
      RequestTimeoutMs(), 200, BeforeWaiting, WhileWaiting);
  // The link is dropped along with the request, so that a late answer is not taken for the next
  // request's.
  if (wait == TReplyWait::rwTimedOut) {
    TLog::Warning(Context, SocketID() + QStringLiteral(" request timed out"));
    Disconnect();
    throw ESelkarConnectionException(QStringLiteral("Selkar server request timed out"));
  }
  if (wait == TReplyWait::rwLost) throw ESelkarConnectionException(kConnectionLost);
  if (AfterWaiting) AfterWaiting();
  QByteArray result;
  if (FullReply) {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    result = FFullServerReply;
  }
  // The reply is taken in both cases, so that none is left over for the next request.
  QByteArray reply = TakeReply();
  if (!FullReply) result = std::move(reply);
  TLog::EndDebug(timer);
  return result;
}

QByteArray TSelkarConnectionBase::ReadonlyRequest(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo) {
  // The card holds one field, the command behind a "Q": INIT goes out as "QINIT...". Only the
  // first four characters of Cmd are logged, which keeps what follows them out of the log.
  FKyselyKortti->Clear();
  FKyselyKortti->AddNew(QByteArray("Q") + Cmd);
  QByteArray bytes = FKyselyKortti->Data();
  FKyselyKortti->Clear();
  // The card may carry a password.
  const TSecureWipeGuard wipe(bytes);
  return DoRequest(bytes, UserInfo, false, QStringLiteral("TSelkarClientSocket.Request"),
                   SocketID() + QStringLiteral(" starting request ") + QString::fromLatin1(Cmd.left(4)));
}

// Waits while FReadonly is up (from ZZZ to YYY), looking every 10 ms. A lost connection ends the
// wait too, and DoRequest then throws. ReadonlyRequest skips the wait.
QByteArray TSelkarConnectionBase::Request(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo) {
  while (Connected() && FReadonly) Sleep(10);
  return ReadonlyRequest(Cmd, UserInfo);
}

// The caller's card is sent as it is, with no "Q" added, and the whole frame comes back.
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

// Walks the fields of one frame until the first empty one. Messages may stand before a reply: with
// fields M, M, R both messages are handled, then the reply ends the walk and anything after it is
// left unread.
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
        FFullServerReply = Data;
        HandleReplyField(f);
        return;
      case 'D':
        // The walk ends when the delayed answer had come first.
        if (HandleReplyField(f)) return;
        break;
      default:
        break;
    }
  }
}

void TSelkarConnectionBase::HandleMessage(const QByteArray& Msg) {
  IncCounter(FEventCounter);
  NoteReceived();
  // Msg begins with its field letter, then three code letters: "MDIEabc" gives the code DIE and
  // the text "abc".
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
    // The flag goes up before the answer, so that Request already holds back new calls when the
    // server hears that the client is idle.
    FReadonly = true;
    SendResponse(1);
  } else if (code == "YYY") {
    FReadonly = false;
  } else if (code == "DLY") {
    HandleDelayedAnswer(Msg.mid(1));
  } else if (OnHandleMessage) {
    OnHandleMessage(this, Msg);
  }
}

// ---------------------------------------------------------------------------
// TSelkarConnectionTCP

TSelkarConnectionTCP::TSelkarConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4)
    : TSelkarConnectionBase(Host, Port), FSocket(Host, Port, PreferIPv4) {
  FSocket.SetOnRead([this](const QByteArray& data) { SocketRead(nullptr, data); });
  FSocket.SetOnDisconnect([this](TObject* sender) { SocketDisconnected(sender); });
  FSocket.SetOnReadingEnded([this] { WakeReplyWait(); });
}

TSelkarConnectionTCP::~TSelkarConnectionTCP() { FSocket.Close(FDoingRequest); }

// The frame form follows the server's major version: below 2 the bare card goes under '#' and
// UserInfo is dropped; from 2 on, user info and card go under '%', each behind its length.
void TSelkarConnectionTCP::SendToServer(const QByteArray& Data, const TSelkarRequestUserInfo* UserInfo) {
  if (FServerVersionMajor < 2) {
    FSocket.Send('#', Data);
    return;
  }
  QByteArray body = PackLen32(BuildUserInfoBlock(UserInfo)) + PackLen32(Data);
  FSocket.Send('%', body);
  SecureWipe(body);
}

// Sent directly and not through DoRequest: it is called while a received frame is being handled,
// where waiting for a reply would hold up the reading of that reply.
void TSelkarConnectionTCP::SendResponse(int32_t Kind) {
  if (Kind != 0 && Kind != 1)
    throw ESelkarConnectionException(QStringLiteral("Invalid response type: ") + QString::number(Kind));
  TRekKorttiBase card;
  card.AddNew(Kind == 0 ? QByteArray("TPONG") : QByteArray("TIDLE"));
  SendToServer(card.Data(), nullptr);
}

void TSelkarConnectionTCP::SocketRead(TObject* /*Sender*/, const QByteArray& Data) {
  NoteReceived();
  if (!FSocket.Receive(Data, [this](const QByteArray& frame) { HandleBuffer(frame); })) {
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.SocketRead"), QStringLiteral("Invalid socket data"));
    throw ESelkarCryptoException(QStringLiteral("Invalid socket data"));
  }
}

void TSelkarConnectionTCP::SocketDisconnected(TObject* Sender) { RaiseDisconnect(Sender); }

// True only when the server's major version equals CommVersionMajor; the minor one is just
// recorded.
bool TSelkarConnectionTCP::InitVersion() {
  const QByteArray reply = Request(QByteArray("INIT") + IntToRaw(CommVersionMajor) + IntToRaw(CommVersionMinor));
  if (reply.isEmpty()) return false;
  if (reply == "CRYPT") {
    FServerVersionMajor = 0;
    UpdateServerFacts([](TServerFacts& f) {
      f.SrvCommMinor = 0;
      f.SrvVersio.clear();
      f.SrvOmistaja.clear();
      f.SrvBuildExtras.clear();
    });
  } else {
    int32_t minor = 0;
    try {
      // Positions count from 1: a 32-bit major number at 2, a minor one at 6 and three texts from
      // 10 on.
      FServerVersionMajor = RawPosToInt(reply, 2);
      minor = RawPosToInt(reply, 6);
    } catch (const ERangeError&) {
      // Too short to hold the version numbers: no server we can talk to.
      TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitVersion"), QStringLiteral("Invalid version reply"));
      // The major number may have been stored already, as with a 6-byte reply that ends before the
      // minor one; 0 undoes that.
      FServerVersionMajor = 0;
      return false;
    }
    int pos = 10;
    const QString versio = UnpackText32(reply, pos);
    const QString omistaja = UnpackText32(reply, pos);
    const QString extras = UnpackText32(reply, pos);
    UpdateServerFacts([&](TServerFacts& f) {
      f.SrvCommMinor = minor;
      f.SrvVersio = versio;
      f.SrvOmistaja = omistaja;
      f.SrvBuildExtras = extras;
    });
  }
  return FServerVersionMajor == CommVersionMajor;
}

// Asks for the server's RSA key and mode (PUBK), then hands over the session key encrypted with it
// (CRYK). CryptoInfo keeps the keys after the call, so a later one given the same object can reuse
// them. On false, FCryptoFailReason tells why.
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
      // The stored session key was encrypted for another public key, so it is forgotten and a new
      // one is made below.
      CryptoInfo->Clear();
      CryptoInfo->RSAPublicKey = serverKey;
    }
    // The mode comes first, because the key calls do nothing in cmNone. Any answer but "OPENSSL"
    // selects cmNone.
    FSocket.Cipher().SetCryptoMode(chosen == QStringLiteral("OPENSSL") ? cmOpenssl : cmNone);
    if (!CryptoInfo->PlaintextSymmetricKey.isEmpty() && !CryptoInfo->EncryptedSymmetricKey.isEmpty()) {
      FSocket.Cipher().SetSymmetricKey(CryptoInfo->PlaintextSymmetricKey);
    } else {
      CryptoInfo->PlaintextSymmetricKey = FSocket.Cipher().GetSymmetricKey(true);
      CryptoInfo->EncryptedSymmetricKey = TCryptoUtils::PublicKeyEncrypt(
          CryptoInfo->RSAPublicKey, CryptoInfo->PlaintextSymmetricKey, FSocket.Cipher().CryptoMode());
    }
    // Leftovers are cleared and OpenReady is set before CRYK goes out: from then on the server can
    // know the key, and the opening side must be prepared. Ready waits for the "ok".
    FSocket.Cipher().InitAvaaja();
    FSocket.Cipher().OpenReady = true;
    const QByteArray reply = Request(QByteArray("CRYK") + PackLen16(CryptoInfo->EncryptedSymmetricKey));
    if (reply == "ok") {
      FSocket.Cipher().Ready = true;
      return true;
    }
    FCryptoFailReason = QStringLiteral("The server refused the session key");
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitCrypto"), FCryptoFailReason);
    return false;
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TSelkarConnectionTCP.InitCrypto"), e);
    FCryptoFailReason = QStringLiteral("Key exchange failed: ") + QString::fromUtf8(e.what());
    // An exception may come halfway through the exchange, with the two sides at different stages,
    // so the link is dropped; a plain refusal leaves it up.
    FSocket.Cipher().Ready = false;
    FSocket.DropLink();
    return false;
  }
}
