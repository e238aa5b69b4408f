/*
 * Runs a request as one blocking exchange: Request sends a frame and waits until HandleBuffer, fed
 * by the socket reader or by an HTTPS response body, brings the reply, or until the connection
 * drops or times out. Bodies that start with 'M' branch off to HandleMessage, which deals with
 * pings and delayed answers here and passes other codes to the callbacks. InitVersion has to run
 * before InitCrypto, since the TCP key exchange picks the form of its PUBK request by the stored
 * ServerCommVersion. That number and the version texts are process-wide, so a later connection's
 * check overwrites them.
 */
#include "vakri/server/VakriClientSock.h"

#include <nlohmann/json.hpp>

#include "Utils/Log.h"
#include "Utils/utils.h"
#include "platform/TcpClient.h"
#include "record/kortti.h"
#include "session/ConnectionFrames.h"
#include "session/ConnectionVariables.h"
#include "session/HttpConnection.h"
#include "session/SecureWipe.h"
#include "session/StrongCrypto.h"
#include "session/VuDerovuSock.h"

namespace {

const QString VakriSockCookieName = QStringLiteral("VakriSID");

// One mutex guards both the version text and the version date. As function-local statics, all
// three are built on first use and so do not depend on the initialisation order of other source
// files.
std::mutex& VakriSockVersionMutex() {
  static std::mutex m;
  return m;
}

// Hands out a bare reference, so the caller must hold VakriSockVersionMutex for as long as it uses
// it.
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

// The returned copy is made before the lock is released, so a caller never sees a text that
// another thread is replacing.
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

// Negative values become 0, which stands for no time-out: -5 is stored as 0.
void TVakriConnectionBase::SetRequestTimeoutMs(int32_t Value) { FRequestTimeoutMs = Value < 0 ? 0 : Value; }

TVakriConnectionBase::TVakriConnectionBase(const QString& Host, int32_t Port) : TServerConnection(Host, Port) {}

TVakriConnectionBase::~TVakriConnectionBase() = default;

// Blocks the calling thread until the wait ends. A socket error while sending is not thrown to the
// caller; it shows up as an empty reply once the connection has ended, so callers must treat empty
// as failure.
QByteArray TVakriConnectionBase::Request(const QByteArray& Cmd) {
  // Clears the busy flag on every way out, the time-out exception included. The TCP destructor
  // passes this flag to the socket's Close, so a flag left set would misinform it.
  struct TVakriSockBusy {
    std::atomic<bool>& Flag;
    ~TVakriSockBusy() { Flag = false; }
  } busy{FDoingRequest};
  FDoingRequest = true;
  // The command may carry a password.
  QByteArray frame = QByteArray("Q") + Cmd;
  // Wipes the frame when the function is left, also by an exception. It is declared after the
  // frame and therefore destroyed before it, while the bytes still exist.
  const TSecureWipeGuard wipe(frame);
  const TReplyWait wait = SendAndWait(
      [&] {
        try {
          SendToServer(frame);
        } catch (const ESocketError& e) {
          // The reader sees the dropped socket and ends the connection.
          TLog::Warning(QStringLiteral("TVakriConnectionBase.Request"), e);
        }
      },
      RequestTimeoutMs(), 2000, nullptr, WhileWaiting);
  if (wait == TReplyWait::rwTimedOut) {
    // Only the four command letters are logged, never the arguments: they follow four raw bytes,
    // so a command of 00 00 00 00 "CRYK"... is logged as CRYK.
    TLog::Warning(QStringLiteral("TVakriConnectionBase.Request"),
                  QStringLiteral("Request %1 timed out").arg(QString::fromLatin1(Cmd.mid(4, 4))));
    // A late reply must not be taken for the next request's.
    Disconnect();
    throw EVakriTimeoutException(QStringLiteral("Timetabling server request timed out"));
  }
  if (AfterWaiting) AfterWaiting();
  QByteArray result = TakeReply();
  // Whatever was taken is dropped unless the wait ended with a real reply, so a broken-off answer
  // can't pass for a whole one.
  if (wait != TReplyWait::rwReply) result.clear();
  return result;
}

// The temporary selects the rvalue overload; passing Data on directly would make this function
// call itself without end.
void TVakriConnectionBase::HandleBuffer(const QByteArray& Data) { HandleBuffer(QByteArray(Data)); }

// The first byte decides the route: "MPNG" loses its 'M' and goes to HandleMessage as "PNG",
// anything else goes to the reply handling with its first byte intact. An empty body is ignored,
// as it has no first byte to test.
void TVakriConnectionBase::HandleBuffer(QByteArray&& Data) {
  if (Data.isEmpty()) return;
  // Held while the message callbacks run. The mutex is recursive, so a callback may re-enter
  // HandleBuffer on the same thread, but other threads' bodies wait until it returns.
  std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
  NoteReceived();
  if (Data.at(0) == 'M') {
    Data.remove(0, 1);
    HandleMessage(Data);
  } else {
    HandleReplyField(std::move(Data));
  }
}

void TVakriConnectionBase::HandleMessage(const QByteArray& Msg) {
  NoteReceived();
  const QByteArray code = Msg.left(3);
  if (code == "DIE") {
    // The payload starts at index 4, after the three-letter code and one more byte; "DIE" alone
    // gives an empty payload.
    if (OnDie) OnDie(this, Msg.mid(4));
  } else if (code == "PNG") {
    // Answered here, so the session never sees a ping. Each transport decides what the answer is:
    // a PONG frame over TCP, nothing over HTTPS.
    SendResponse(0);
  } else if (code == "DLY") {
    HandleDelayedAnswer(Msg);
  } else if (OnHandleMessage) {
    OnHandleMessage(this, Msg);
  }
}

// ---------------------------------------------------------------------------
// TVakriConnectionTCP

TVakriConnectionTCP::TVakriConnectionTCP(const QString& Host, int32_t Port, bool PreferIPv4)
    : TVakriConnectionBase(Host, Port), FSocket(Host, Port, PreferIPv4) {
  // The callbacks capture this and are set in the constructor, before Connect can start any
  // reading. The last one releases a Request that would otherwise wait on a reader that has
  // stopped.
  FSocket.SetOnRead([this](const QByteArray& data) { SocketRead(data); });
  FSocket.SetOnDisconnect([this](TObject* sender) { RaiseDisconnect(sender); });
  FSocket.SetOnReadingEnded([this] { WakeReplyWait(); });
}

TVakriConnectionTCP::~TVakriConnectionTCP() { FSocket.Close(FDoingRequest); }

void TVakriConnectionTCP::SendToServer(const QByteArray& Data) { FSocket.Send('#', Data); }

void TVakriConnectionTCP::SendResponse(uint8_t ResponseType) {
  if (ResponseType != 0)
    throw EVakriConnectionException(QStringLiteral("Invalid response type: ") + QString::number(ResponseType));
  SendToServer(QByteArray("T") + CardinalToRaw(0) + QByteArray("PONG"));
}

void TVakriConnectionTCP::SocketRead(const QByteArray& Data) {
  NoteReceived();
  // Receive calls the lambda with a frame body, which is moved on rather than copied. A false
  // result means the stream can't be read further, and the exception ends the reading.
  if (!FSocket.Receive(Data, [this](QByteArray& body) { HandleBuffer(std::move(body)); })) {
    TLog::Warning(QStringLiteral("TVakriClientSocket.SocketRead"), QStringLiteral("Invalid socket data"));
    throw EVakriCryptoException(QStringLiteral("Invalid socket data"));
  }
}

bool TVakriConnectionTCP::InitVersion() {
  const QByteArray reply = Request(CardinalToRaw(0) + QByteArray("INIT") + IntToRaw(CommVersionMajor));
  bool ok = false;
  // The first three characters are the version number: "020" gives 20. An empty or non-numeric
  // reply gives 0, which also clears the number left by an earlier connection.
  const int32_t version = reply.left(3).toInt(&ok);
  ServerCommVersion = ok ? version : 0;
  // The version text is cut from index 13, at most 100 bytes; a shorter reply yields an empty
  // text.
  const QByteArray text = reply.mid(13, 100);
  SetServerVersionText(RawToStr(text));
  return ServerCommVersion.load() == CommVersionMajor;
}

// Ready and OpenReady are separate because the two directions switch to encryption at different
// moments: replies from CRYK on, requests only after its "ok".
bool TVakriConnectionTCP::InitCrypto() {
  const QString context = QStringLiteral("TVakriConnectionTCP.InitCrypto");
  // The exchange runs in plain frames. The cipher object lives as long as
  // the connection (the reader and a pong may reach it at any time); its
  // flags and key are what the exchange renews.
  FSocket.Cipher().Ready = false;
  FSocket.Cipher().OpenReady = false;
  TCryptoModes offered;
  offered.Include(cmOpenssl);
  QByteArray serverKey;
  QString chosen;
  try {
    const QByteArray reply =
        ServerCommVersion.load() >= 20
            ? Request(CardinalToRaw(0) + QByteArray("PUBK") + PackText32(TCryptoUtils::CryptoModesToString(offered)))
            : Request(CardinalToRaw(0) + QByteArray("PUBK1"));
    // Unpacking counts from 1, and both calls share pos, so the key must be read before the mode
    // text that follows it.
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
    FSocket.Cipher().SetCryptoMode(chosen == QStringLiteral("OPENSSL") ? cmOpenssl : cmNone);
    const QByteArray key = FSocket.Cipher().GetSymmetricKey(true);
    const QByteArray encrypted = TCryptoUtils::PublicKeyEncrypt(serverKey, key, FSocket.Cipher().CryptoMode());
    // Thrown into the catch below, which resets both flags, disconnects and returns false.
    if (encrypted.isEmpty()) throw EVakriCryptoException(QStringLiteral("No usable cipher mode: ") + chosen);
    FSocket.Cipher().InitAvaaja();
    // The server answers the CRYK request encrypted.
    FSocket.Cipher().OpenReady = true;
    const QByteArray reply = Request(CardinalToRaw(0) + QByteArray("CRYK") + PackLen16(encrypted));
    if (reply == "ok") {
      // Set only after the "ok", because the CRYK request itself still has to go out in plain
      // form.
      FSocket.Cipher().Ready = true;
      return true;
    }
    TLog::Warning(context, QStringLiteral("Key exchange refused"));
    return false;
  } catch (const std::exception& e) {
    TLog::Warning(context, e);
    FSocket.Cipher().Ready = false;
    FSocket.Cipher().OpenReady = false;
    Disconnect();
    return false;
  }
}

// ---------------------------------------------------------------------------
// TVakriConnectionHTTP

namespace {

std::unique_ptr<TBaseClientHTTP> NewVakriRequester(const THttpPreferencesPtr& Preferences) {
  std::unique_ptr<TBaseClientHTTP> requester = NewSelkarHttpRequester(VakriSockCookieName, QString(), Preferences);
  // A POST that never gets an answer ends with the request time-out.
  const int32_t limit = TVakriConnectionBase::RequestTimeoutMs();
  // A limit of 0 leaves the requester's own time-out untouched.
  if (limit > 0) requester->SetTimeout(limit);
  return requester;
}

}  // namespace

TVakriConnectionHTTP::TVakriConnectionHTTP(const QString& Host, int32_t Port,
                                           std::shared_ptr<THttpPreferences> Preferences)
    : TVakriConnectionBase(Host, Port),
      FChannel(Host, Port, VakriSockCookieName, QStringLiteral("Vakri"), NewVakriRequester(Preferences),
               Preferences) {}

TVakriConnectionHTTP::~TVakriConnectionHTTP() {
  // Disconnect comes first, so that a waiting request is woken and the loss announced while the
  // channel is still open.
  Disconnect();
  FChannel.Close();
}

bool TVakriConnectionHTTP::Heartbeat() { return FChannel.Heartbeat(QStringLiteral("TVakriConnectionHTTP.Heartbeat")); }

void TVakriConnectionHTTP::Connect() { FChannel.SetConnected(Heartbeat()); }

void TVakriConnectionHTTP::Disconnect() {
  // Only the change to "down" is announced: a second Disconnect (the
  // destructor's, or the poller's after ours) reports nothing again.
  const bool wasUp = FChannel.MarkDown();
  // Runs even when the channel was already down, so no request stays asleep; the mark is set
  // first, so the woken thread finds the connection down.
  WakeReplyWait();
  if (wasUp) RaiseDisconnect(this);
}

bool TVakriConnectionHTTP::InitVersion() {
  const std::unique_ptr<nlohmann::json> json = FChannel.Version();
  if (!json) return false;
  // A missing field and one of the wrong type both throw a json exception, and either counts as a
  // failed version check.
  try {
    ServerCommVersion = json->at("communicationMajor").get<int32_t>();
    SetServerVersionText(QString::fromStdString(json->at("vakri").get<std::string>()));
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  return ServerCommVersion.load() == CommVersionMajor;
}

void TVakriConnectionHTTP::SendToServer(const QByteArray& Data) {
  bool timedOut = false;
  if (FChannel.PostLegacy(
          Data, nullptr, RequestTimeoutMs(), [this](const QByteArray& data) { HandleHttpBuffer(data); },
          [this] { Disconnect(); }, QStringLiteral("TVakriConnectionHTTP.SendToServer"), timedOut))
    return;
  // Noted before Disconnect wakes the waiting request, so that the time-out can be told from a
  // plain drop.
  if (timedOut) NoteTimedOut();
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
  // Fields count from 1 and the first empty one ends the card: with two filled fields,
  // HandleBuffer is called twice and the third Get stops the loop.
  for (int32_t field = 1;; ++field) {
    QByteArray f = card.Get(field);
    if (f.isEmpty()) break;
    HandleBuffer(std::move(f));
  }
}

bool TVakriConnectionHTTP::Connectable(const QString& Host, int32_t Port) {
  TVakriConnectionHTTP probe(Host, Port);
  probe.Connect();
  // Connect already made one heartbeat; a second must succeed too.
  const bool ok = probe.Connected() && probe.Heartbeat();
  // The probe's end is no loss of a channel anyone uses.
  probe.SetOnDisconnect({});
  return ok;
}
