/*
 * Carries one request and its reply over either a framed TCP socket or an HTTPS channel, and picks
 * between the two from the hub's resolution result. A request drops the old reply, sends, and
 * sleeps on a wake event; the receiving side stores the reply under the buffer mutex and then sets
 * the reply event and the wake event. The reply event says that a reply exists, the wake event
 * only that something happened, so the waiter looks again after each wake. The server may also
 * answer with an id and deliver the payload separately, in either order. Closing a link waits for
 * its reader or poller before freeing it.
 */
#include "session/ServerTransport.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "Utils/Log.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/TcpClient.h"
#include "session/ClientSettings.h"
#include "session/ConnectionFrames.h"
#include "session/HttpConnection.h"
#include "session/QuorCliIndySock.h"
#include "session/SecureWipe.h"
#include "session/StrongCrypto.h"

namespace {

// How long a reply handed over as the link closes is waited for.
constexpr uint32_t kLateReplyMs = 200;
// How long a closing connection gives a running request and its reader
// thread to end, looking every millisecond.
constexpr uint64_t kCloseWaitMs = 10000;

}  // namespace

TTransportOptions TTransportOptions::From(const TClientSettings& Settings) {
  TTransportOptions o;
  o.PreferIPv4 = Settings.PreferIPv4;
  o.SupportMode = Settings.SupportMode;
  // Each call makes its own preferences object: connections opened from one options value share
  // it, while the next call starts again from the settings.
  o.Http = std::make_shared<THttpPreferences>();
  o.Http->SetPreferredEventInterval(Settings.PollInterval);
  o.Http->SetPreferredKeepalive(Settings.Keepalive);
  o.Http->SetPreferredClientRefreshRate(Settings.HttpClientRefreshInterval);
  o.Http->SetRequestTimeoutMs(Settings.HttpRequestTimeoutMs);
  return o;
}

TTCPUseReason TcpReasonWithoutHttpPort(TSelkarHubResolveType ResolveType, bool HubPortMissing) {
  switch (ResolveType) {
    case phrIPBased:
      return tcpIPConnect;
    case phrResolved:
    case phrForced:
      return HubPortMissing ? tcpHttpPortMissing : tcpUnknown;
    case phrNotFound:
      return tcpHubNotFound;
    case phrOpenSSLError:
      return tcpNoLib;
    case phrConnectionTimeout:
      return tcpHubTimeout;
    // A resolve type without a case of its own ends here, so a new one is reported as unknown
    // until it is listed.
    default:
      return tcpUnknown;
  }
}

TTransportChoice ChooseTransport(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol,
                                 const std::function<bool(const QString&, int32_t)>& HttpAnswers, bool HubRules) {
  TTransportChoice c;
  c.Host = IpResolve.NewHost;
  c.Port = IpResolve.Port;
  c.Protocol = DefaultProtocol;
  // Only a TCP default is open to change. Any other default keeps its protocol with NewHost and
  // Port, and the reason stays tcpNone.
  if (DefaultProtocol != pTCP) return c;
  if (IpResolve.HttpPort <= 0) {
    c.TCPUseReason = TcpReasonWithoutHttpPort(IpResolve.ResolveType, HubRules);
  } else if (HubRules && IpResolve.ResolveType == phrForced) {
    // The hub says HTTPS, at the address it resolved.
    c.Protocol = pHTTP;
    // Host stays NewHost here; only the probed branch below goes back to OriginalHost.
    c.Port = IpResolve.HttpPort;
  } else if (HttpAnswers && HttpAnswers(IpResolve.OriginalHost, IpResolve.HttpPort)) {
    // The probe asked OriginalHost, so the connection must go to that same name. With Port 4000
    // and HttpPort 443 the choice becomes OriginalHost at 443, and NewHost and 4000 are dropped.
    c.Protocol = pHTTP;
    c.Host = IpResolve.OriginalHost;
    c.Port = IpResolve.HttpPort;
  } else {
    // An empty HttpAnswers also ends here, as if the probe had failed; host and port remain the
    // TCP ones set at the top.
    c.TCPUseReason = tcpConnectionBlocked;
  }
  return c;
}

// ---------------------------------------------------------------------------
// TServerConnection

TServerConnection::TServerConnection(const QString& Host, int32_t Port)
    : FReplyAvailableEvent(std::make_unique<TEvent>(true, false)), FHost(Host), FPort(Port) {}

TServerConnection::~TServerConnection() = default;

// Returns a copy made under the lock, so the caller can run it after the lock is released.
TConnectionNotifyEvent TServerConnection::OnDisconnect() const {
  std::lock_guard<std::mutex> hold(FEventMutex);
  return FOnDisconnect;
}

void TServerConnection::SetOnDisconnect(TConnectionNotifyEvent Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnDisconnect = std::move(Value);
}

// The handler runs outside FEventMutex and may therefore call SetOnDisconnect itself without a
// deadlock. In return, a handler that is being replaced at this moment may still run once after
// the change.
void TServerConnection::RaiseDisconnect(TObject* Sender) {
  if (const TConnectionNotifyEvent handler = OnDisconnect()) handler(Sender);
}

void TServerConnection::NoteReceived() { FLastReceiveTick = GetTickCount64(); }

// The reply event must be set before the wake event. In the other order a waiter could wake, find
// no reply, and then sleep through another slice although the reply had come.
void TServerConnection::SignalReply() {
  FReplyAvailableEvent->SetEvent();
  FWaitWake.SetEvent();
}

bool TServerConnection::ReplyAvailable(uint32_t Ms) {
  // Ends as soon as the reply is there or the link goes down.
  FWaitWake.WaitFor(Ms);
  // Reset before looking, so that a wake after the look is not lost.
  FWaitWake.ResetEvent();
  return FReplyAvailableEvent->WaitFor(0) == wrSignaled;
}

// Everything is reset before Send, because the reply may arrive on another thread while Send is
// still running. The limit counts silence, not total time: with LimitMs 30000 a reply that takes
// 90 s still gets through if NoteReceived is called at least every 30 s or so. On rwReply the
// bytes stay in FServerReply until TakeReply fetches them.
TServerConnection::TReplyWait TServerConnection::SendAndWait(const std::function<void()>& Send, int32_t LimitMs,
                                                             uint32_t SliceMs, const TWaitProcedure& BeforeWaiting,
                                                             const TWaitProcedure& WhileWaiting) {
  FTimedOut = false;
  {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    FServerReply.clear();
  }
  // A reply left over from an earlier request must not answer this one.
  FReplyAvailableEvent->ResetEvent();
  FWaitWake.ResetEvent();
  // The mark is set before Send, so time spent inside Send counts as silence unless NoteReceived
  // moves the mark.
  FLastReceiveTick = GetTickCount64();
  Send();
  if (BeforeWaiting) BeforeWaiting();
  // Send may already have noted a time-out or lost the link; then the loop is skipped and the
  // result is settled below.
  while (!FTimedOut && Connected()) {
    uint32_t slice = SliceMs;
    if (LimitMs > 0) {
      // The reader may note bytes between the two reads: a later mark than
      // the clock read is no silence, not a wrapped difference.
      const uint64_t now = GetTickCount64();
      const uint64_t last = FLastReceiveTick.load();
      const uint64_t silent = now > last ? now - last : 0;
      if (silent >= static_cast<uint64_t>(LimitMs)) {
        FTimedOut = true;
        break;
      }
      // The slice is cut to the time left: with LimitMs 30000, SliceMs 250 and 29900 ms of silence
      // this waits 100 ms. The check above guarantees that silent is below the limit, so the
      // difference cannot wrap.
      slice = static_cast<uint32_t>(std::min<uint64_t>(slice, static_cast<uint64_t>(LimitMs) - silent));
    }
    if (ReplyAvailable(slice)) return TReplyWait::rwReply;
    if (!Connected()) break;
    if (WhileWaiting) WhileWaiting();
  }
  if (FTimedOut) return TReplyWait::rwTimedOut;
  // A reply may be handed over in the same moment the link closes: it is
  // waited for while the reader may still hand something over, and no
  // longer.
  const uint64_t since = GetTickCount64();
  for (;;) {
    // Read before looking at the reply event: if reading had ended by now, its last reply is
    // already signalled and the look below finds it. In the other order a reply handed over
    // between the two reads would be reported as lost.
    const bool ended = ReadingEnded();
    if (FReplyAvailableEvent->WaitFor(0) == wrSignaled) return TReplyWait::rwReply;
    if (ended) return TReplyWait::rwLost;
    const uint64_t waited = GetTickCount64() - since;
    // Past this line waited is below kLateReplyMs, so the subtraction below cannot wrap: after 150
    // ms, 50 ms remain.
    if (waited >= kLateReplyMs) return TReplyWait::rwLost;
    // The reply and the reader's end both wake this wait.
    FWaitWake.WaitFor(static_cast<uint32_t>(kLateReplyMs - waited));
    FWaitWake.ResetEvent();
  }
}

QByteArray TServerConnection::TakeReply() {
  QByteArray result;
  {
    std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
    // QByteArray shares its data, so this copies no bytes; clearing the member then leaves the
    // caller as holder of the reply.
    result = FServerReply;
    FServerReply.clear();
  }
  FReplyAvailableEvent->ResetEvent();
  return result;
}

// An 'R' field carries the reply itself: "Rabc" stores "abc". A 'D' field carries only the id
// under which the payload is delivered separately. If HandleDelayedAnswer has already stored a
// payload for that id, it becomes the reply at once; otherwise the id is remembered and the
// request goes on waiting. Empty fields and other first bytes change nothing and return false.
bool TServerConnection::HandleReplyField(const QByteArray& Field) {
  std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
  if (Field.isEmpty()) return false;
  if (Field.at(0) == 'R') {
    FServerReply = Field.mid(1);
    SignalReply();
    return true;
  }
  if (Field.at(0) != 'D') return false;
  FCurrentDelayedId = Field.mid(1);
  const QString context = LogClass() + QStringLiteral(".HandleBuffer");
  const QString id = QString::fromLatin1(FCurrentDelayedId);
  if (FLatestDelayedId.isEmpty() || FCurrentDelayedId != FLatestDelayedId) {
    TLog::Verbose(context, QStringLiteral("Server responded with delayed GUID ") + id);
    return false;
  }
  TLog::Verbose(context, QStringLiteral("Server responded with delayed GUID ") + id +
                             QStringLiteral(" which is already completed"));
  FServerReply = FLatestDelayedPayload;
  SignalReply();
  // The stored answer is used up and no id is pending any more, so the same payload cannot answer
  // a second request.
  FLatestDelayedId.clear();
  FLatestDelayedPayload.clear();
  FCurrentDelayedId.clear();
  return true;
}

bool TServerConnection::HandleReplyField(QByteArray&& Field) {
  // Only an 'R' field is worth taking over; everything else goes to the copying overload and
  // leaves Field as it was.
  if (Field.isEmpty() || Field.at(0) != 'R') return HandleReplyField(static_cast<const QByteArray&>(Field));
  std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
  // A school's export is megabytes: the reply is the field itself, without
  // its first byte, not a copy of it.
  FServerReply = std::move(Field);
  // A moved-from array has no promised content, so the caller's field is set to a definite empty
  // value.
  Field = QByteArray();
  FServerReply.remove(0, 1);
  SignalReply();
  return true;
}

// Compares the id with the one a 'D' field left pending. With "a1" pending, an answer for "a1"
// completes the request and one for "b2" is dropped. With nothing pending the answer is stored,
// because it may have overtaken its 'D' field.
void TServerConnection::HandleDelayedAnswer(const QByteArray& Msg) {
  std::lock_guard<std::recursive_mutex> hold(FBufferMutex);
  const QString context = LogClass() + QStringLiteral(".HandleMessage");
  QByteArray id;
  QByteArray payload;
  // Both parts are unpacked before any state is touched, so a message cut short leaves the pending
  // id and the stored answer as they were.
  try {
    // Positions count from 1, so 4 is the first byte after the three-byte tag.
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
    SignalReply();
  } else if (FCurrentDelayedId.isEmpty()) {
    TLog::Verbose(context, QStringLiteral("Got delayed answer for unknown query ") + idText);
    // There is room for one early answer; a newer one replaces it.
    FLatestDelayedId = id;
    FLatestDelayedPayload = payload;
  } else {
    TLog::Verbose(context, QStringLiteral("Got delayed answer for invalid query ") + idText);
  }
}

// ---------------------------------------------------------------------------
// TFramedSocket

TFramedSocket::TFramedSocket(const QString& Host, int32_t Port, bool PreferIPv4)
    : FClient(std::make_unique<TQuorClient>(true)), FKryptaaja(std::make_unique<TKryptaaja>()) {
  FClient->SetHost(Host);
  FClient->SetPort(Port);
  FClient->SetPreferIP4(PreferIPv4);
}

TFramedSocket::~TFramedSocket() {
  SecureWipe(FInBuffer);
}

void TFramedSocket::SetOnRead(std::function<void(const QByteArray& Data)> Value) {
  // The handler is called without a check, so Value must not be empty.
  FClient->SetOnSocketRead([handler = std::move(Value)](TQuorClient*, const QByteArray& data) { handler(data); });
}

void TFramedSocket::SetOnDisconnect(TConnectionNotifyEvent Value) { FClient->SetOnDisconnect(std::move(Value)); }

void TFramedSocket::SetOnReadingEnded(std::function<void()> Value) { FClient->SetOnReadingEnded(std::move(Value)); }

void TFramedSocket::Connect() { FClient->Connect(); }

bool TFramedSocket::Connected() const { return FClient->Connected(); }

bool TFramedSocket::WasConnected() const { return FClient->WasConnected(); }

// After Close the client is gone, which counts as ended, so a waiting request does not sit out the
// grace time.
bool TFramedSocket::ReadingEnded() const { return !FClient || FClient->ReadingEnded(); }

void TFramedSocket::Disconnect() {
  // The handler is taken off before the socket closes; in the other order the close could still
  // raise it.
  FClient->SetOnDisconnect({});
  FClient->Disconnect();
}

void TFramedSocket::DropLink() { FClient->Disconnect(); }

void TFramedSocket::Send(char Marker, const QByteArray& Body) {
  std::lock_guard<std::mutex> hold(FSendMutex);
  // Counted under the lock, so numbers go out in sending order, starting at 1. A frame whose write
  // throws has still used up its number.
  ++FPacketCount;
  QByteArray frame = BuildConnectionFrame(Marker, FPacketCount, Body);
  // Set up before the write, so the plain frame is wiped also when encrypting or writing throws.
  const TSecureWipeGuard wipe(frame);
  if (FKryptaaja->Ready) {
    FClient->WriteVar(FKryptaaja->Encrypt(frame));
  } else {
    FClient->WriteVar(frame);
  }
}

// FInBuffer outlives the call, so a frame split over two reads is completed by the second one.
bool TFramedSocket::Receive(const QByteArray& Data, const std::function<void(QByteArray&)>& Handle) {
  return ReceiveConnectionFrames(*FKryptaaja, FInBuffer, Data, MaxFrameSize, Handle);
}

void TFramedSocket::Close(const std::atomic<bool>& Busy) {
  if (!FClient) return;
  Disconnect();
  // The reader pauses before it reports the disconnect; without this the loop below would have to
  // sit that pause out.
  FClient->EndPause();
  const uint64_t start = GetTickCount64();
  // Goes on while either a request or the reader is still running. A reader that was never started
  // is not waited for.
  while ((Busy.load() || (FClient->Started() && !FClient->Finished())) && GetTickCount64() - start < kCloseWaitMs)
    Sleep(1);
  // With the client gone, a second Close returns at its first line.
  FClient.reset();
  FKryptaaja.reset();
  SecureWipe(FInBuffer);
}

// ---------------------------------------------------------------------------
// THttpsChannel

THttpsChannel::THttpsChannel(const QString& Host, int32_t Port, const QString& CookieName,
                             const QString& ProgramName, std::unique_ptr<TBaseClientHTTP> Requester,
                             std::shared_ptr<THttpPreferences> Preferences)
    : FHost(Host),
      FPort(Port),
      FCookieName(CookieName),
      FProgramName(ProgramName),
      FRequester(std::move(Requester)),
      FPreferences(Preferences ? std::move(Preferences) : std::make_shared<THttpPreferences>()) {}

// Close may already have been called; it finds both pointers empty then and does nothing.
THttpsChannel::~THttpsChannel() { Close(); }

QString THttpsChannel::BaseUrl() const { return HttpsBaseUrl(FHost, FPort); }

bool THttpsChannel::Heartbeat(const QString& LogContext) {
  const int32_t timeout = FRequester->Timeout();
  FRequester->SetTimeout(5000);
  TClientHttpResponse r;
  try {
    r = FRequester->Get(BaseUrl() + QStringLiteral("/heartbeat"));
  } catch (...) {
    // The requester also serves the posts, so its own time-out has to come back when Get throws,
    // too.
    FRequester->SetTimeout(timeout);
    throw;
  }
  FRequester->SetTimeout(timeout);
  if (r.Success && r.ResultCode == 200) return true;
  // A result code of 0 or less means that no HTTP status came, so the socket error is logged; a
  // 503, say, is logged with its status text.
  TLog::Verbose(LogContext, r.ResultCode <= 0
                                ? QStringLiteral("Heartbeat failed: %1 %2").arg(r.SocketError).arg(r.SocketErrorText)
                                : QStringLiteral("Heartbeat failed: %1 %2").arg(r.ResultCode).arg(r.ResultText));
  return false;
}

bool THttpsChannel::MarkDown() {
  // The exchange lets exactly one caller see the change from up to down, even when several threads
  // report the loss together.
  const bool wasDown = FDisconnected.exchange(true);
  if (FPolly) {
    // Taken off first, so that stopping the poller does not report the end of the link again. The
    // poller is only stopped here; Close frees it.
    FPolly->SetOnDisconnect(nullptr);
    FPolly->SetActive(false);
  }
  return !wasDown;
}

bool THttpsChannel::PostLegacy(const QByteArray& Data, const TSafeStringList* Headers, int32_t LimitMs,
                               const std::function<void(const QByteArray&)>& OnBody,
                               const std::function<void()>& OnPollerEnd, const QString& LogContext, bool& TimedOut) {
  TimedOut = false;
  const QString base = BaseUrl();
  const uint64_t started = GetTickCount64();
  const TClientHttpResponse r = FRequester->Post(base + QStringLiteral("/legacy"), Data, Headers);
  // Only a 2xx answer carries a reply card: an error page is no card, and
  // handing it on would leave the request waiting for nothing.
  if (r.Success && r.ResultCode >= 200 && r.ResultCode <= 299) {
    const QString cookie = FRequester->SessionCookie();
    if (!FPolly && !cookie.isEmpty()) {
      // The poller is given the same OnBody, so both callbacks must stay usable until the poller
      // has ended, well after this call returns.
      FPolly = StartPolly(base, cookie, FCookieName, FProgramName, OnBody, FPreferences,
                          [OnPollerEnd](TObject*) { OnPollerEnd(); });
    }
    OnBody(r.ResponseBody);
    return true;
  }
  TLog::Warning(LogContext, HttpResponseText(r, QStringLiteral("Response %1 (%2)")));
  // A failure without an HTTP status counts as a time-out once nine tenths of the limit have
  // passed: with LimitMs 30000 that is from 27000 ms on, while a refusal after 2 s is a plain
  // failure. The product is formed in 64 bits and cannot overflow.
  TimedOut = r.ResultCode <= 0 && LimitMs > 0 &&
             GetTickCount64() - started >= static_cast<uint64_t>(LimitMs) * 9 / 10;
  return false;
}

std::unique_ptr<nlohmann::json> THttpsChannel::Version() {
  const TClientHttpResponse r = FRequester->Get(BaseUrl() + QStringLiteral("/version"));
  if (!r.Success || r.ResultCode != 200) return nullptr;
  nlohmann::json json = nlohmann::json::parse(r.ResponseBody.constData(),
                                              r.ResponseBody.constData() + r.ResponseBody.size(), nullptr, false);
  // With exceptions turned off, malformed text gives a discarded value instead of a throw; valid
  // JSON that is not an object is refused as well.
  if (json.is_discarded() || !json.is_object()) return nullptr;
  return std::make_unique<nlohmann::json>(std::move(json));
}

void THttpsChannel::Close() {
  if (FPolly) {
    // The poller's thread must have ended before the object is freed. Do not call this from that
    // thread: it would wait for itself.
    FPolly->SetActive(false);
    FPolly->Terminate();
    if (FPolly->Started() && !FPolly->Finished()) FPolly->WaitFor();
    FPolly.reset();
  }
  FRequester.reset();
}
