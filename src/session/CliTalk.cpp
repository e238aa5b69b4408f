/*
 * Keeps a pool of connections to one server and runs the client's commands over them: logins,
 * password checks, card queries and change announcements. A command borrows an idle connection
 * through AcquireClient, exchanges one request for one reply and gives the connection back through
 * ReleaseClient. FSelkarClients owns the connections, while FIdleClients holds plain pointers to
 * those free to lend, so FQueueLock guards both and a connection must leave both together when it
 * is freed. Connect sets host, port and transport options before it opens the pool, and Helo and a
 * login follow over the opened connections. When nothing live is left, AcquireClient tries one
 * reconnect before it reports the server lost.
 */
#include "session/CliTalk.h"

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/ThreadLock.h"
#include "platform/Threads.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "session/OpenIdAuthInfo.h"
#include "session/SecureWipe.h"
#include "session/ServerRequestClasses.h"
#include "session/StrongCrypto.h"
#include "session/VuDerovuSockHTTP.h"
#include "session/clioikeudet.h"

namespace {

const QString kNotConnected = QStringLiteral("Tried to do a request while not connected!");
const QString kConnectionLost = QStringLiteral("Selkar server connection lost!");
// How long a closing connection is given to report itself closed.
constexpr int kYhteydenSulkuOdotusMs = 5000;

// Whole minutes between two times, by the absolute difference.
int64_t MinutesApart(TDateTime A, TDateTime B) {
  // Half a millisecond of slack keeps exact minutes exact in floating point.
  return static_cast<int64_t>(std::floor(std::abs(A - B) * 24.0 * 60.0 + 0.5 / 60000.0));
}

// Polls until the connection reports itself closed or the time limit is used up. The limit counts
// sleep steps, not clock time: a step of 100 gives at most 50 sleeps, a step of 10 at most 500.
// StepMs must be above zero, or the count would not advance.
void WaitClosed(TSelkarConnectionBase* Connection, uint32_t StepMs) {
  for (uint32_t waited = 0; Connection->Connected() && waited < kYhteydenSulkuOdotusMs; waited += StepMs) Sleep(StepMs);
}

// The challenge of a key login opened with the private key; empty (and
// logged) when it cannot be.
QByteArray DecryptChallenge(const QString& Context, const QByteArray& PrivateKey, const QByteArray& Encrypted,
                            const TCryptoPassphraseEvent& PasswordEvent) {
  try {
    return TCryptoUtils::PrivateKeyDecrypt(PrivateKey, Encrypted, cmOpenssl, PasswordEvent);
  } catch (const std::exception& e) {
    TLog::Error(Context, QStringLiteral("Challenge decryption failed"), e);
    return {};
  }
}

}  // namespace

// Gives the card database the two wire functions it needs without knowing the protocol: one builds
// the payload that asks for a single field, the other picks the first parameter out of the reply.
// A reply with no parameters becomes an empty array.
TKantaParamCodec SelkarKantaParamCodec() {
  TKantaParamCodec codec;
  codec.GetPayload = [](const QString& KantaNimi, int32_t Kortti, int32_t Kentta) {
    return TGetFieldRequest(KantaNimi, Kortti, Kentta).Payload();
  };
  codec.FirstRaw = [](const QByteArray& Reply) {
    TServerParamHandler params;
    params.ParseQuery(Reply);
    return params.Count() >= 1 ? params.GetRaw(0) : QByteArray();
  };
  return codec;
}

// ---------------------------------------------------------------------------
// Lifecycle

TClientTalkBase::TClientTalkBase(TClientKannat* Tietokanta, TClientType ClientType)
    : FQueueLock(std::make_unique<TThreadLock>(QStringLiteral("FQueueLock"))),
      FClientType(ClientType),
      FCongestionLock(std::make_unique<TThreadLock>(QStringLiteral("CongestionLock"))),
      FClientId(TGuidUtils::CreateGUIDAsString(true)),
      FTietokanta(Tietokanta),
      FOikeudet(std::make_unique<TClientOikeudet>()),
      FCryptoInfo(std::make_unique<TCryptoInfo>()) {
  // The database may be null; the session then runs without card data, and the methods that need
  // it return early.
  if (FTietokanta != nullptr) {
    FTietokanta->SetParamCodec(SelkarKantaParamCodec());
    // The hook captures this session, which is why the destructor has to clear it.
    FTietokanta->SetOnRequest(
        [this](const QByteArray& ReqData, bool ReadonlyRequest) { return HandleRequest(ReqData, ReadonlyRequest); });
  }
}

TClientTalkBase::~TClientTalkBase() {
  if (FTietokanta != nullptr) {
    FTietokanta->ResetEvents();
    // The list outlives the session: its hook must not point here any more.
    FTietokanta->SetOnRequest({});
  }
  // Must come before the pool closes and before FOikeudet is freed: Quit sends its command over a
  // live connection and asks FOikeudet whether somebody is logged in.
  Quit();
  FHakuriviParser.reset();
  FOikeudet.reset();
  DisconnectClients();
  // Freed after the pool, since the connections were handed this pointer for their key exchange.
  FCryptoInfo.reset();
}

bool TClientTalkBase::ShowVuzir() { return false; }

void TClientTalkBase::HideVuzir() {}

TDateTime TClientTalkBase::CurrentTime() const { return Now(); }

bool TClientTalkBase::Cancelled() const { return FHakuriviParser && FHakuriviParser->Cancelled(); }

// ---------------------------------------------------------------------------
// The pool

void TClientTalkBase::SetSettings(std::shared_ptr<TClientSettings> Value) {
  // A null value is ignored, so settings once given are not lost; both Connect methods dereference
  // FSettings without a check.
  if (Value) FSettings = std::move(Value);
}

// Builds an unopened connection from FHost, FPort and FTransportOptions, so these must be set
// first. The caller owns the result.
std::unique_ptr<TSelkarConnectionBase> TClientTalkBase::CreateConnection(TProtocol Protocol) {
  switch (Protocol) {
    case pTCP:
      return std::make_unique<TSelkarConnectionTCP>(FHost, FPort, FTransportOptions.PreferIPv4);
    case pHTTP:
      return std::make_unique<TSelkarConnectionHTTP>(FHost, FPort, FTransportOptions.Http);
    default:
      throw ECliTalkException(QStringLiteral("Unknown protocol"));
  }
}

// Opens Count connections one after another, taking each through version check, key exchange and
// login before it enters the pool. The first failure ends the loop and becomes the result, but
// connections pooled before it stay. A Count of zero gives csOk with nothing opened.
TConnectionStatus TClientTalkBase::InternalConnect(int32_t Count, bool Added, TProtocol Protocol) {
  // Remembered so that Reconnect later opens its connection over the same protocol.
  FUsedProtocol = Protocol;
  FLastConnectError.clear();
  TConnectionStatus status = csOk;
  bool initialConnection = false;
  for (int32_t i = 0; i < Count; ++i) {
    std::unique_ptr<TSelkarConnectionBase> connection = CreateConnection(Protocol);
    // Ids tell the first pool from later additions: the fourth connection of a Connect is "003",
    // while an added one is "R" followed by its opening time to the second.
    connection->SetSocketID(Added ? QStringLiteral("R") + FormatDateTime(QStringLiteral("yymmddhhnnss"), Now())
                                  : QStringLiteral("00") + QString::number(i));
    // Set before Connect so that a message arriving during the handshake already has a receiver.
    connection->OnHandleMessage = [this](TSelkarConnectionBase* Sender, const QByteArray& Msg) {
      HandleMessage(Sender, Msg);
    };
    connection->Connect();
    if (connection->Connected()) {
      // A server that takes the connection but does not answer the
      // handshake cannot be reached for the user's purposes.
      try {
        // A version mismatch stops every client type but ctOther, which goes on to the key
        // exchange regardless.
        if (!connection->InitVersion() && FClientType != ctOther) {
          status = csVersionFail;
          FLastConnectError = QStringLiteral("The server's protocol version does not match");
        } else if (!connection->InitCrypto(FRsaLength, FCryptoInfo.get())) {
          status = csCryptoFail;
          FLastConnectError = connection->CryptoFailReason().isEmpty() ? QStringLiteral("Key exchange failed")
                                                                       : connection->CryptoFailReason();
        }
      } catch (const ESelkarConnectionException& e) {
        // Caught here so that a dropped handshake gives the caller a status and a text instead of
        // an exception.
        TLog::Warning(QStringLiteral("TClientTalkBase.InternalConnect"), e);
        status = csConnectFail;
        FLastConnectError = e.Message();
      }
      if (status != csOk) {
        // The failed connection is destroyed when the loop is left, so it is closed and given time
        // to finish first.
        connection->Disconnect();
        WaitClosed(connection.get(), 10);
      }
    } else if (connection->WasConnected()) {
      // The server accepted the connection and then dropped it, which is read as this address
      // being refused. A connection that never opened falls to the branches below.
      status = csIPBlocked;
    } else if (connection->HasRequiredLibraries()) {
      status = csConnectFail;
    } else {
      status = csLibFail;
    }
    // Login runs before the connection is pooled, so no other thread can borrow one that is not
    // logged in. The handler's answer replaces the status and can still reject the connection.
    if (status == csOk && OnLogin)
      status = OnLogin(connection.get(), initialConnection);
    else
      initialConnection = status == csOk;
    if (status != csOk) break;
    // The lock covers the pool update alone; connecting, handshake and login above may take long
    // and must not hold up threads using the other connections.
    TLockHold hold(*FQueueLock, QStringLiteral("InternalConnect"));
    // The raw pointer is taken before the move below empties the local variable. The object itself
    // stays where it is, so the pointer remains valid.
    FIdleClients.push_back(connection.get());
    FSelkarClients.push_back(std::move(connection));
    FMayReconnect = true;
  }
  // Called after failures too, so the handler must look at the status.
  if (OnAfterConnect) OnAfterConnect(initialConnection, status);
  return status;
}

// Grows the existing pool with the current host, port and options; unlike Connect it closes
// nothing first.
TConnectionStatus TClientTalkBase::AddConnections(int32_t Lkm, TProtocol Protocol) {
  return InternalConnect(Lkm, true, Protocol);
}

void TClientTalkBase::DisconnectClients() {
  TLockHold hold(*FQueueLock, QStringLiteral("DisconnectClients"));
  // Closed on purpose: a later command must not open the pool again.
  FMayReconnect = false;
  for (const auto& c : FSelkarClients) {
    // The handler is removed first so that a deliberate close is not reported as a lost
    // connection.
    c->SetOnDisconnect(nullptr);
    try {
      c->Disconnect();
    } catch (const std::exception& e) {
      // A connection that fails to close is freed all the same.
      TLog::Warning(QStringLiteral("TClientTalkBase.DisconnectClients"), e);
    } catch (...) {
      TLog::Warning(QStringLiteral("TClientTalkBase.DisconnectClients"), QStringLiteral("Disconnect failed"));
    }
  }
  // Waiting starts when every connection has been asked to close, so the closings overlap instead
  // of adding up one by one.
  for (const auto& c : FSelkarClients) WaitClosed(c.get(), 100);
  FIdleClients.clear();
  FSelkarClients.clear();
}

// Closes up to Count randomly picked connections. FMayReconnect is left as it was, so a later
// command may open the pool again, which DisconnectClients prevents.
void TClientTalkBase::DebugDisconnect(int32_t Count) {
  TLog::Debug(QStringLiteral("TClientTalkBase.DebugDisconnect"),
              QStringLiteral("Trying to disconnect %1 connections").arg(Count));
  TLockHold hold(*FQueueLock, QStringLiteral("DebugDisconnectClients"));
  for (int32_t i = 0; i < Count && !FSelkarClients.empty(); ++i) {
    // bounded(n) gives 0 to n - 1 and needs n above zero, which the loop condition ensures.
    const size_t idx = static_cast<size_t>(QRandomGenerator::global()->bounded(static_cast<int>(FSelkarClients.size())));
    std::unique_ptr<TSelkarConnectionBase> c = std::move(FSelkarClients[idx]);
    FSelkarClients.erase(FSelkarClients.begin() + static_cast<std::ptrdiff_t>(idx));
    // The idle list must forget the pointer before c is destroyed at the end of this round.
    std::erase(FIdleClients, c.get());
    c->SetOnDisconnect(nullptr);
    c->Disconnect();
    WaitClosed(c.get(), 10);
  }
}

// Sorts out connections that are closed, silent or stuck in a request, and returns how many were
// kept and how many removed. It opens no replacements; that is left to AcquireClient or
// AddConnections.
TSelkarConnectionCheckResult TClientTalkBase::CheckSelkarConnections() {
  const QString context = QStringLiteral("TClientTalkBase.CheckSelkarConnections");
  TSelkarConnectionCheckResult result;
  std::vector<std::unique_ptr<TSelkarConnectionBase>> broken;
  {
    TLockHold hold(*FQueueLock, QStringLiteral("CheckSelkarConnections"));
    const TDateTime now = CurrentTime();
    // Runs from the end because erasing shifts the later elements: the indexes still to be visited
    // stay valid.
    for (size_t i = FSelkarClients.size(); i-- > 0;) {
      TSelkarConnectionBase* c = FSelkarClients[i].get();
      const QString tail = c->SocketID() + QStringLiteral(". Querycount: ") + QString::number(c->QueryCounter());
      bool isBroken = true;
      // Minutes are whole and the comparisons strict: data last seen 15 min 59 s ago counts as 15
      // and passes, while 16 minutes is stuck. A request likewise breaks the limit from 91 minutes
      // on. A time of zero means nothing has been recorded, and that test is skipped.
      if (!c->Connected())
        TLog::Warning(context, QStringLiteral("Not connected ") + tail);
      else if (c->LastDataTime() > 0 && MinutesApart(now, c->LastDataTime()) > 15)
        TLog::Warning(context, QStringLiteral("Connection stuck ") + tail);
      else if (c->LastRequestStart() > 0 && MinutesApart(now, c->LastRequestStart()) > 90)
        TLog::Warning(context, QStringLiteral("Request stuck ") + tail);
      else
        isBroken = false;
      if (!isBroken) {
        ++result.ActiveCount;
        continue;
      }
      ++result.BrokenCount;
      std::erase(FIdleClients, c);
      broken.push_back(std::move(FSelkarClients[i]));
      FSelkarClients.erase(FSelkarClients.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!broken.empty()) {
    TLog::Debug(context, QStringLiteral("Freeing ") + QString::number(broken.size()) +
                             QStringLiteral(" broken connections"));
    // Freed after the lock is released, so that slow destructors do not keep other threads from
    // the pool.
    broken.clear();
  }
  return result;
}

// Looks at the first connection in the pool alone: the answer says nothing of the others, and an
// empty pool is not connected.
bool TClientTalkBase::IsConnected() {
  TLockHold hold(*FQueueLock, QStringLiteral("IsConnected"));
  return !FSelkarClients.empty() && FSelkarClients.front()->Connected();
}

int32_t TClientTalkBase::PoolCount() {
  TLockHold hold(*FQueueLock, QStringLiteral("PoolCount"));
  return static_cast<int32_t>(FSelkarClients.size());
}

// One connection in readonly mode is enough for true.
bool TClientTalkBase::HasReadonlyMode() {
  TLockHold hold(*FQueueLock, QStringLiteral("HasReadonlyMode"));
  for (const auto& c : FSelkarClients)
    if (c->ReadonlyMode()) return true;
  return false;
}

std::unique_ptr<TSafeStringList> TClientTalkBase::GetHoploClients() {
  auto list = std::make_unique<TSafeStringList>();
  TLockHold hold(*FQueueLock, QStringLiteral("GetHoploClients"));
  int used = 0;
  for (const auto& c : FSelkarClients) {
    list->Add(QStringLiteral("Client: %1, Thread: %2, Counter: %3")
                  .arg(c->SocketID())
                  .arg(c->UserThread())
                  .arg(c->QueryCounter()));
    // A user thread of zero marks a connection that nobody has borrowed.
    if (c->UserThread() != 0) ++used;
  }
  // The total is known only after the loop, so it is inserted in front of the rows already added.
  list->Insert(0, QStringLiteral("Clients used: ") + QString::number(used));
  return list;
}

std::unique_ptr<nlohmann::ordered_json> TClientTalkBase::GetHoploClientsJson() {
  // The ordered type keeps the keys in the order they are added, so UseCount comes before
  // Connections in the output.
  auto root = std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object());
  nlohmann::ordered_json connections = nlohmann::ordered_json::array();
  int used = 0;
  {
    TLockHold hold(*FQueueLock, QStringLiteral("GetHoploClients"));
    for (const auto& c : FSelkarClients) {
      if (c->UserThread() != 0) ++used;
      nlohmann::ordered_json item = nlohmann::ordered_json::object();
      item["Id"] = c->SocketID().toStdString();
      item["CurrentThread"] = c->UserThread();
      item["Count"] = c->QueryCounter();
      item["PingCount"] = c->PingCounter();
      item["EventCount"] = c->EventCounter();
      connections.push_back(std::move(item));
    }
  }
  (*root)["UseCount"] = used;
  (*root)["Connections"] = std::move(connections);
  return root;
}

// Lends out a live connection, marked with the calling thread, and waits if all are busy. The
// caller must hand it back with ReleaseClient. Throws ESelkarConnectionException when no live
// connection is left and a new one cannot be opened.
TSelkarConnectionBase* TClientTalkBase::AcquireClient() {
  const uint32_t thread = CurrentThreadId();
  // No time limit while a live connection is lent out: it comes back when
  // its command ends, or it dies (its own reply time-out) and the loop
  // sees nothing live left. A long command must not fail its waiters.
  bool reconnectTried = false;
  for (;;) {
    bool liveLent = false;
    {
      TLockHold hold(*FQueueLock, QStringLiteral("AcquireClient"));
      while (!FIdleClients.empty()) {
        // Taken from the front while ReleaseClient adds to the back, so use rotates through the
        // pool. Closed connections met on the way drop out of the idle list here.
        TSelkarConnectionBase* c = FIdleClients.front();
        FIdleClients.erase(FIdleClients.begin());
        // A closed connection stays in the pool until the watchdog frees it.
        if (c->Connected()) {
          c->SetUserThread(thread);
          return c;
        }
      }
      for (const auto& c : FSelkarClients)
        if (c->UserThread() != 0 && c->Connected()) liveLent = true;
    }
    // Nothing live will come back to the pool: open a new connection once,
    // else the session has lost the server.
    if (!liveLent) {
      // One successful reconnect is allowed per call. If another thread takes the new connection
      // first, it counts as lent and this thread waits; if it dies at once, the next round ends
      // here with the exception.
      if (reconnectTried || !Reconnect()) throw ESelkarConnectionException(kConnectionLost);
      reconnectTried = true;
      continue;
    }
    // Sleeps outside the lock, as the holders need that lock to give their connections back.
    Sleep(1);
  }
}

// Opens one replacement connection and returns whether a live one should now be available.
bool TClientTalkBase::Reconnect() {
  // Threads that lose the server together queue here. The first one reconnects, and those after it
  // find its connection idle and return true without opening more.
  std::lock_guard<std::mutex> one(FReconnectMutex);
  std::vector<std::unique_ptr<TSelkarConnectionBase>> dead;
  {
    TLockHold hold(*FQueueLock, QStringLiteral("Reconnect"));
    // A new connection joins the logged session only through the login
    // handler; without one it would carry commands as nobody's.
    if (!FMayReconnect || !OnLogin) return false;
    // Another thread may have reconnected meanwhile.
    for (TSelkarConnectionBase* c : FIdleClients)
      if (c->Connected()) return true;
    // Dead connections nobody holds go now; the pool is to be refilled.
    for (size_t i = FSelkarClients.size(); i-- > 0;) {
      TSelkarConnectionBase* c = FSelkarClients[i].get();
      // A dead connection still marked with a thread is skipped: its borrower holds a raw pointer
      // to it and will still use it.
      if (c->UserThread() != 0 || c->Connected()) continue;
      std::erase(FIdleClients, c);
      dead.push_back(std::move(FSelkarClients[i]));
      FSelkarClients.erase(FSelkarClients.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The queue lock is released by now. InternalConnect below takes it again to add the new
  // connection.
  dead.clear();
  TLog::Warning(QStringLiteral("TClientTalkBase.Reconnect"), QStringLiteral("No live connection, reconnecting"));
  try {
    // A refused login counts as a failed reconnect too, since its status comes back through
    // InternalConnect.
    return InternalConnect(1, true, FUsedProtocol) == csOk;
  } catch (const Exception& e) {
    TLog::Warning(QStringLiteral("TClientTalkBase.Reconnect"), e.Message());
    return false;
  }
}

void TClientTalkBase::ReleaseClient(TSelkarConnectionBase* Item) {
  // Null is accepted and does nothing.
  if (Item == nullptr) return;
  TLockHold hold(*FQueueLock, QStringLiteral("ReleaseClient"));
  // A connection that left the pool meanwhile has been freed: do not touch it.
  if (std::none_of(FSelkarClients.begin(), FSelkarClients.end(), [Item](const auto& c) { return c.get() == Item; }))
    return;
  // The mark is cleared before the connection is offered again, since AcquireClient reads a
  // nonzero thread as lent out. A connection that died in use is also put back; the next
  // AcquireClient to meet it drops it from the idle list.
  Item->SetUserThread(0);
  FIdleClients.push_back(Item);
}

namespace {

// Runs one exchange on a connection borrowed from the pool; the connection
// goes back to the pool whatever the exchange raises.
template <class TExchange>
QByteArray OnPooledConnection(TClientTalkBase& Talk, TExchange Exchange) {
  // If this throws, nothing was borrowed and there is nothing to release; the guard below is set
  // up only afterwards.
  TSelkarConnectionBase* connection = Talk.AcquireClient();
  struct TRelease {
    TClientTalkBase* Talk;
    TSelkarConnectionBase* Connection;
    ~TRelease() { Talk->ReleaseClient(Connection); }
  } release{&Talk, connection};
  // The connection may have died since AcquireClient looked at it. The guard is already in place,
  // so the throw still returns it.
  if (!connection->Connected()) throw ESelkarConnectionException(kNotConnected);
  // The delay is spent holding the connection, so simulated latency also uses up the pool as a
  // slow server would.
  if (Talk.SimulateLatency()) Sleep(20);
  return Exchange(*connection);
}

}  // namespace

// The common way out for single commands: Cmd is the command code followed by its packed payload,
// and the raw reply is returned. UserInfo may be null, as most callers here pass it. Connection
// errors reach the caller as exceptions.
QByteArray TClientTalkBase::CommandRequest(const QByteArray& Cmd, const TSelkarRequestUserInfo* UserInfo,
                                           bool Readonly) {
  return OnPooledConnection(*this, [&](TSelkarConnectionBase& connection) {
    return Readonly ? connection.ReadonlyRequest(Cmd, UserInfo) : connection.Request(Cmd, UserInfo);
  });
}

void TClientTalkBase::Request(TCustomSelkarRequest* Req) {
  // A request that already has its answer is not sent again.
  if (Req == nullptr || Req->Done()) return;
  QByteArray payload = Req->Payload();
  QByteArray cmd = Req->Cmd() + payload;
  SecureWipe(payload);
  QByteArray reply;
  {
    // May hold passwords.
    const TSecureWipeGuard wipe(cmd);
    reply = CommandRequest(cmd, Req->UserInfo(), Req->Readonly());
  }
  // Reached only when the exchange succeeded; after an exception the request is left without a
  // response.
  Req->SetRawResponse(reply);
}

// Sends several requests as one exchange. They are packed as fields of a card, each as "Q",
// command code and payload, and the reply is a card with the answers in the same order.
void TClientTalkBase::RequestQueue(TSelkarRequestQueue* Queue) {
  if (Queue == nullptr || Queue->Count() == 0) return;
  TRekKorttiBase card;
  bool readonly = true;
  for (const auto& req : Queue->RequestList()) {
    // Logs the command code but leaves out the payload, which may hold passwords.
    TLog::Debug(QStringLiteral("TClientTalkBase.RequestQueue"), QString::fromLatin1(req->Cmd()));
    card.AddNew(QByteArray("Q") + req->Cmd() + req->Payload());
    // One writing request makes the whole queue a writing one; the readonly path is used only if
    // every request allows it.
    readonly = readonly && req->Readonly();
  }
  const QByteArray reply = OnPooledConnection(*this, [&](TSelkarConnectionBase& connection) {
    const QByteArray data = card.Data();
    return readonly ? connection.ReadonlyRequestQueue(data, Queue->UserInfo())
                    : connection.RequestQueue(data, Queue->UserInfo());
  });
  card.SetData(reply);
  for (int i = 0; i < Queue->Count(); ++i) {
    // Card fields are numbered from 1 and queue items from 0: item 0 finds its answer in field 1.
    const QByteArray field = card.Get(i + 1);
    // Each answer must begin with "R", which is then cut off: "RABC" reaches the request as "ABC".
    // A bad field throws, but requests before it have already got their responses.
    if (field.isEmpty() || field.at(0) != 'R') throw ECliTalkException(QStringLiteral("Invalid response data"));
    Queue->Items(i)->SetRawResponse(field.mid(1));
  }
}

// Serves the database's own requests through the hook set in the constructor; they carry no user
// info.
QByteArray TClientTalkBase::HandleRequest(const QByteArray& ReqData, bool ReadonlyRequest) {
  return CommandRequest(ReqData, nullptr, ReadonlyRequest);
}

QByteArray TClientTalkBase::RawCmd(const QByteArray& Cmd) { return CommandRequest(Cmd, nullptr, false); }

// ---------------------------------------------------------------------------
// Congestion

void TClientTalkBase::SetCongestionTracker(int32_t Load) {
  TLockHold hold(*FCongestionLock, QStringLiteral("SetCongestionTracker"));
  // Remembers when the load first reached the limit. Further high readings keep that time, and a
  // single reading below the limit clears it, so the time measures one unbroken stretch.
  if (Load < CongestionLoad)
    FCongestionStartTime = 0;
  else if (FCongestionStartTime == 0)
    FCongestionStartTime = CurrentTime();
}

bool TClientTalkBase::Congested() {
  TLockHold hold(*FCongestionLock, QStringLiteral("GetCongested"));
  // A start time of zero means no congestion is going on. A high load has to last
  // CongestionMinutes whole minutes before it counts.
  return FCongestionStartTime > 0 && MinutesApart(CurrentTime(), FCongestionStartTime) >= CongestionMinutes;
}

// ---------------------------------------------------------------------------
// Broadcasts and announcements

void TClientTalkBase::ListenToBroadcasts(const TIntegerArray& EventIds) {
  // The command takes two length-prefixed fields; the first is sent empty and the second carries
  // the event ids.
  CommandRequest(QByteArray("EVNT") + PackLen32(QByteArray()) + PackLen32(IntArrayToRaw(EventIds)), nullptr, true);
}

void TClientTalkBase::BroadcastEvent(int32_t EventId, const QByteArray& Payload) {
  TBroadcastEventRequest req(EventId, Payload);
  Request(&req);
}

void TClientTalkBase::AnnounceKorttiChange(const QByteArray& Data) {
  if (FTietokanta == nullptr) return;
  // Positions in raw data start from 1, and each unpack call moves pos past what it read, so the
  // name must be unpacked before the card bytes.
  int pos = 1;
  const QString nimi = RawToStr(UnpackLen16(Data, pos));
  const QByteArray bytes = UnpackLen32(Data, pos);
  TKanta* kanta = FTietokanta->FindRekByName(nimi);
  // With no listeners the card is not even built.
  if (kanta == nullptr || kanta->GetKorttiChangeEventCount() == 0) return;
  std::unique_ptr<TRekKortti> kortti = kanta->RekKorttiCreate();
  kortti->SetData(bytes);
  // The card is freed when this method returns, so a listener that needs it longer must copy it.
  kanta->AnnounceChange(kortti.get());
}

void TClientTalkBase::AnnounceKorttiPoisto(const QByteArray& Data) {
  if (FTietokanta == nullptr) return;
  int pos = 1;
  const QString nimi = RawToStr(UnpackLen16(Data, pos));
  const TIntegerArray kortit = RawToIntArray(UnpackLen32(Data, pos));
  TKanta* kanta = FTietokanta->FindRekByName(nimi);
  if (kanta == nullptr) return;
  // Listeners of the database hear of the cards one at a time, while OnKorttiPoisto below gets the
  // whole list in one call, whether or not there are such listeners.
  if (kanta->GetKorttiDeleteEventCount() > 0)
    for (int32_t k : kortit) kanta->AnnounceDelete(k);
  if (OnKorttiPoisto) OnKorttiPoisto(kanta, kortit);
}

// Narrows a search line to the rows the user's rights allow. The line starts with a five-character
// prefix such as "#TUL#", followed by the condition.
void TClientTalkBase::ApplyTulHaku(QString& HakuRivi, int32_t AsetusIndex) {
  const QString r = FOikeudet->TulHaku(AsetusIndex, FVainKoulunOmatHautJaTul);
  if (!r.isEmpty()) {
    // The user's own condition is put in parentheses so that an OR inside it cannot escape the
    // limit. With limit B=2, "#TUL#A=1" becomes "#ALL#(B=2) AND (A=1)"; with no condition it is
    // just "#ALL#(B=2)".
    QString q = HakuRivi.mid(5);
    if (!q.isEmpty()) q = QStringLiteral(" AND (") + q + QStringLiteral(")");
    HakuRivi = QStringLiteral("#ALL#(") + r + QStringLiteral(")") + q;
  } else if (HakuRivi.size() >= 4) {
    // With no limit only the three letters of the prefix change: "#TUL#A=1" becomes "#ALL#A=1".
    // Lines under four characters are left alone.
    HakuRivi.replace(1, 3, QStringLiteral("ALL"));
  }
}

// ---------------------------------------------------------------------------
// Connecting

TConnectionStatus TClientTalkBase::Connect(const TIpResolveResult& IpResolve, TProtocol DefaultProtocol) {
  // The old pool must go before host and port change, or connections to two servers could end up
  // in it. This also bars reconnecting until a new connection has been pooled.
  DisconnectClients();
  // The options are taken from the settings once per Connect; AddConnections and Reconnect go on
  // using them.
  FTransportOptions = TTransportOptions::From(*FSettings);
  FOriginalHost = IpResolve.OriginalHost;
  // ChooseTransport decides between the protocols and calls back here when it wants to know
  // whether a host answers over HTTP.
  const TTransportChoice choice =
      ChooseTransport(IpResolve, DefaultProtocol, [this](const QString& Host, int32_t Port) {
        if (!ConnectableViaHttp(Host, Port)) return false;
        TLog::Info(QStringLiteral("TClientTalkBase.Connect"), QStringLiteral("Switching protocol to http"));
        return true;
      });
  FHost = choice.Host;
  FPort = choice.Port;
  // A choice without a reason keeps the earlier one. The value is sent to the server with the
  // logins.
  if (choice.TCPUseReason != tcpNone) FTCPUseReason = choice.TCPUseReason;
  return InternalConnect(FConnectionCount, false, choice.Protocol);
}

// Connects to exactly the given address and protocol, with no probing for alternatives.
TConnectionStatus TClientTalkBase::Connect(const QString& Host, int32_t Port, TProtocol Protocol) {
  DisconnectClients();
  FTransportOptions = TTransportOptions::From(*FSettings);
  FOriginalHost = Host;
  FHost = Host;
  FPort = Port;
  return InternalConnect(FConnectionCount, false, Protocol);
}

bool TClientTalkBase::ConnectableViaHttp(const QString& Host, int32_t Port) {
  // CreateConnection reads its target from the members, so they are lent to the probe and put back
  // below, after a failed attempt too.
  const QString host = FHost;
  const int32_t port = FPort;
  FHost = Host;
  FPort = Port;
  bool connected = false;
  try {
    std::unique_ptr<TSelkarConnectionBase> probe = CreateConnection(pHTTP);
    probe->Connect();
    // Opening is enough for a yes; version check and key exchange are not tried.
    connected = probe->Connected();
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TClientTalkBase.ConnectableViaHttp"), e);
  }
  FHost = host;
  FPort = port;
  return connected;
}

// ---------------------------------------------------------------------------
// Greeting

void TClientTalkBase::Helo(bool HaeKannat) {
  TServerParamHandler query;
  query.SetResponseCode(0);
  // The greeting tells the server the client's language; without a locale the id is 1.
  query.AddInt(GlobalLocale() != nullptr ? GlobalLocale()->LangId() : 1);
  TServerParamHandler p;
  p.ParseQuery(CommandRequest(QByteArray("HELO") + query.BuildQuery(), nullptr, true));

  // Collected in a local copy first, so a reply that fails to parse leaves the shared facts
  // untouched.
  TServerFacts f;
  f.SrvTestiKanta = p.GetBoolean(1);
  f.SrvVersioPvm = p.GetDatetime(3);
  f.SrvKantaPvm = p.GetDatetime(4);
  const int32_t bits = p.GetInt(5);
  // The bit field has to be non-negative. As an example, 9 is 1001 in binary and turns on
  // SrvFeatureBit0 and SrvFeatureBit3.
  if (bits < 0) throw ERangeError(QStringLiteral("Range check error"));
  const auto bit = [bits](int n) { return (bits >> n & 1) != 0; };
  f.SrvFeatureBit0 = bit(0);
  f.SrvFeatureBit1 = bit(1);
  f.SrvFeatureBit3 = bit(3);
  f.SrvFeatureBit4 = bit(4);
  f.SrvFeatureBit5 = bit(5);
  f.SrvFeatureBit6 = bit(6);
  f.SrvFeatureBit7 = bit(7);
  f.SrvFeatureBit8 = bit(8);
  f.SrvFeatureBit10 = bit(10);
  p.GetBoolean(6);
  p.GetText(7);
  // The access-log settings (8 to 11, 15, 17 to 20) feed nothing in this
  // client; its login secret and credentials are not even read.
  p.GetText(8);
  p.GetInt(9);
  p.GetInt(10);
  p.GetBoolean(11);
  // Parameters are counted from 0, so number 13 exists only when there are at least 14. A shorter
  // reply gets the default mode.
  f.SrvArviointikirjaMode = p.Count() >= 14 ? TGradebookHelper::StringToSuorKantaMode(p.GetText(13)) : gbPkSuor;
  // A shorter reply leaves the key already held in place.
  if (p.Count() >= 17) FVakriConnectionMasterKey = p.GetText(16);

  const QString testi = f.SrvTestiKanta ? LocText(6086, QStringLiteral("TESTIKANTA")) : QString();
  // The version handshake's texts stay; the greeting's facts replace the rest.
  UpdateServerFacts([&f, &testi](TServerFacts& s) {
    f.SrvCommMinor = s.SrvCommMinor;
    f.SrvVersio = s.SrvVersio;
    f.SrvOmistaja = s.SrvOmistaja;
    f.SrvBuildExtras = s.SrvBuildExtras;
    // The test database mark is added only if missing, since a second greeting starts from an
    // owner text that already has it.
    if (f.SrvTestiKanta && !f.SrvOmistaja.startsWith(testi)) f.SrvOmistaja = testi + QStringLiteral(" / ") + f.SrvOmistaja;
    s = f;
  });
  // The update above also filled the kept texts into f, so the settings get the complete facts.
  FSettings->OtaPalvelimenTiedot(f);
  // Turned on by the server but not turned off here when the bit is missing.
  if (f.SrvFeatureBit0) SetHetuReform(true);
  if (HaeKannat) HaeKantaMaaritykset();
}

void TClientTalkBase::HaeKantaMaaritykset() {
  if (FTietokanta == nullptr) return;
  FTietokanta->SetKannat(CommandRequest(QByteArray("DBLS"), nullptr, true));
}

// ---------------------------------------------------------------------------
// Logins

TLoginResult TClientTalkBase::Login(const QString& Login, const QString& Pass, int32_t School) {
  // Reply layout: bytes 1 to 4 the user's card, from 5 a packed notice text, then one character
  // for MFA and last the client id. An empty reply means the login was refused, and the user name
  // is then left as it was.
  TLoginResult result;
  QByteArray cmd = QByteArray("LOGN") + PackText16(Login) + PackText16(Pass) + IntToRaw(School) +
                   IntToRaw(FTCPUseReason) + IntToRaw(FClientType);
  const QByteArray reply = CommandRequest(cmd, nullptr, false);
  cmd.fill('\0');  // the password
  if (reply.isEmpty()) {
    result.State = lsFailed;
    return result;
  }
  FUsername = Login;
  const int32_t userCard = RawPosToInt(reply, 1);
  int pos = 5;
  const QString notice = UnpackText16(reply, pos);
  // pos counts from 1 and now points at the MFA character, so a position past the end means a
  // truncated reply. For pos 7 the character is at index 6, hence the minus one below.
  if (pos > reply.size()) throw ERangeError(QStringLiteral("Malformed login reply"));
  const bool mfa = reply.at(pos - 1) == '1';
  ++pos;
  FClientId = UnpackText16(reply, pos);
  // A maintenance notice outweighs the MFA flag in the result.
  if (!notice.isEmpty()) {
    result.State = lsMaintenance;
    result.Reason = notice;
  } else {
    result.State = mfa ? lsMFARequired : lsSuccess;
  }
  // Recorded also when the result is maintenance or MFA required, so a logged user does not by
  // itself mean lsSuccess.
  FOikeudet->SetLoggedUser(userCard);
  return result;
}

// Logs in by proving possession of the private key: the server sends an encrypted challenge, it is
// opened here, and the opened bytes go back in a second request. The key itself is not sent.
TLoginResult TClientTalkBase::LoginWithRSA(const QString& Username, int32_t School, const QByteArray& PrivateKey,
                                           const TPassphraseEvent& PasswordPromptEvent) {
  const QString context = QStringLiteral("TClientTalkBase.LoginWithRSA");
  TLoginResult result;
  TRSAKeyChallengeRequest challenge(Username, FClientId, School);
  Request(&challenge);
  // Without a user id there is nobody to log in, so the private key is not touched and no
  // passphrase is asked for.
  if (challenge.UserId() <= 0) {
    TLog::Info(context, QStringLiteral("Username not found or not unique"));
    result.State = lsFailed;
    return result;
  }
  if (challenge.EncryptedChallenge().isEmpty()) {
    TLog::Info(context, QStringLiteral("Unable to create challenge on server"));
    result.State = lsFailed;
    return result;
  }
  QByteArray decrypted =
      DecryptChallenge(context, PrivateKey, challenge.EncryptedChallenge(), PasswordPromptEvent);
  if (decrypted.isEmpty()) {
    result.State = lsFailed;
    return result;
  }
  TRSAKeyLoginRequest login(challenge.UserId(), decrypted, FTCPUseReason, FClientType, FClientId);
  // The login request has taken the bytes by now, so the local copy can be cleared before the
  // exchange.
  decrypted.fill('\0');
  Request(&login);
  if (login.UserId() > 0) {
    // The id used in the challenge is also the one sent with the login; it changes only if the
    // server hands out a new one.
    if (!login.ServerGeneratedClientId().isEmpty()) FClientId = login.ServerGeneratedClientId();
    result.Reason = login.MaintenanceNotification();
    if (!result.Reason.isEmpty())
      result.State = lsMaintenance;
    else
      result.State = login.MFARequired() ? lsMFARequired : lsSuccess;
    FOikeudet->SetLoggedUser(login.UserId());
  } else {
    TLog::Info(context, QStringLiteral("Login failed"));
    result.State = lsFailed;
  }
  return result;
}

TLoginResult TClientTalkBase::LoginWithGlobalRSA(const QString& Username, const QString& KeyName,
                                                 const QByteArray& PrivateKey, TUserAccessType UserAccessType) {
  const QString context = QStringLiteral("TClientTalkBase.LoginWithGlobalRSA");
  TLoginResult result;
  TRSAKeyChallengeRequest challenge(FClientId, KeyName, UserAccessType);
  Request(&challenge);
  if (challenge.EncryptedChallenge().isEmpty()) {
    TLog::Info(context, QStringLiteral("Unable to create challenge on server"));
    result.State = lsFailed;
    return result;
  }
  // The empty event means the user cannot be asked for a passphrase here; a key that cannot be
  // opened without one makes the login fail.
  QByteArray decrypted = DecryptChallenge(context, PrivateKey, challenge.EncryptedChallenge(), {});
  if (decrypted.isEmpty()) {
    result.State = lsFailed;
    return result;
  }
  TRSAKeyLoginRequest login(Username, decrypted, FTCPUseReason, FClientType, FClientId);
  decrypted.fill('\0');
  Request(&login);
  if (login.Success()) {
    result.State = lsSuccess;
    // A global login has no user card, so the session is marked global instead. Quit accepts
    // either mark.
    FOikeudet->SetGlobalUser(true);
    if (!login.ServerGeneratedClientId().isEmpty()) FClientId = login.ServerGeneratedClientId();
  } else {
    TLog::Info(context, QStringLiteral("Login failed"));
    result.State = lsFailed;
  }
  return result;
}

TOpenIdLoginResult TClientTalkBase::OpenIdLogin(const TOpenIdAuthInfoModel* OpenIdAuthInfoModel, int32_t SchoolId) {
  TOpenIdLoginResult result;
  TOpenIdLogin req(OpenIdAuthInfoModel, SchoolId, FClientId, FTCPUseReason, FClientType);
  Request(&req);
  const TOpenIdLoginResponseData& data = req.ResponseData();
  if (data.UserId > 0) {
    if (!data.ServerGeneratedClientId.isEmpty()) FClientId = data.ServerGeneratedClientId;
    if (!data.Maintenance.isEmpty()) {
      result.State = lsMaintenance;
      result.Reason = data.Maintenance;
    } else {
      result.State = data.MFARequired ? lsMFARequired : lsSuccess;
    }
    // The name comes from the server, as the caller has only the identity provider's data to give.
    result.Username = data.Username;
    FUsername = data.Username;
    FOikeudet->SetLoggedUser(data.UserId);
  } else {
    result.State = lsFailed;
  }
  return result;
}

std::unique_ptr<nlohmann::ordered_json> TClientTalkBase::GetOpenIdSettings(int32_t SchoolId) {
  TOpenIdSettings req(SchoolId);
  Request(&req);
  return req.ResultJson();
}

QString TClientTalkBase::ChangeLdapPassword(const QString& Dn, const QString& OldPasswd, const QString& NewPasswd,
                                            int32_t LdapServerIndex) {
  // The operation is named by a text inside the command, and the order of the fields is part of
  // the protocol. The server's answer is returned as text, uninterpreted.
  QByteArray cmd = QByteArray("LDAP") + SmallIntToRaw(LdapServerIndex) + PackText16(QStringLiteral("change:password")) +
                   PackText16(Dn) + PackText16(OldPasswd) + PackText16(NewPasswd);
  const QByteArray reply = CommandRequest(cmd, nullptr, false);
  cmd.fill('\0');
  return RawToStr(reply);
}

QString TClientTalkBase::ChangeHoploPassword(int32_t UserType, int32_t UserId, const QString& Tunnus,
                                             const QString& OldPass, const QString& NewPass, const QString& Email) {
  QByteArray cmd = QByteArray("WCHP") + SmallIntToRaw(UserType) + IntToRaw(UserId) + PackText16(Tunnus) +
                   PackText16(OldPass) + PackText16(NewPass) + PackText16(Email);
  const QByteArray reply = CommandRequest(cmd, nullptr, false);
  cmd.fill('\0');
  return RawToStr(reply);
}

// Password checks in progress as a percentage of the configured connection count, rounded down: 2
// checks on 3 connections give 66. A count of zero or less gives 100, which CheckHoploPasswd
// answers with BUSY.
int32_t TClientTalkBase::AuthLoad() const {
  if (FConnectionCount <= 0) return 100;
  return static_cast<int32_t>(static_cast<int64_t>(FActiveAuthCalls.load()) * 100 / FConnectionCount);
}

QByteArray TClientTalkBase::CheckHoploPasswd(const QString& Username, const QString& Password, THoploPasswdMode Mode,
                                             const QString& IPAddress) {
  // One reading for both: a check that starts meanwhile must not make the
  // tracker and the answer see different loads.
  const int32_t load = AuthLoad();
  SetCongestionTracker(load);
  // Keeps part of the pool free for other commands. With 4 connections a check starts while 0, 1
  // or 2 are running (at most 50), but with 3 running the load is 75 and the caller gets BUSY
  // without the server being asked.
  if (load > 50) return QByteArray("BUSY");
  QByteArray reply;
  {
    ++FActiveAuthCalls;
    // The destructor lowers the count even if the command throws; a leaked count would raise the
    // load for good.
    struct TDec {
      std::atomic<int32_t>& Calls;
      ~TDec() { --Calls; }
    } dec{FActiveAuthCalls};
    // The two empty fields keep their places so that the address after them is read as the right
    // one.
    QByteArray cmd = QByteArray("AUTH") + PackText16(Username) + PackText16(Password) + IntToRaw(Mode) +
                     PackLen16(QByteArray()) + PackLen16(QByteArray()) + PackText16(IPAddress);
    reply = CommandRequest(cmd, nullptr, false);
    cmd.fill('\0');
  }
  // Measured again after the count has dropped, so that the end of a rush can clear the congestion
  // time.
  SetCongestionTracker(AuthLoad());
  return reply;
}

int32_t TClientTalkBase::ManageHoploRole(int32_t Tehtava, int32_t RooliTyyppi, int32_t RooliKortti,
                                         int32_t WPasswdKortti, const QByteArray& AvainKoodi) {
  const QByteArray reply =
      CommandRequest(QByteArray("MGWR") + SmallIntToRaw(Tehtava) + SmallIntToRaw(RooliTyyppi) +
                         IntToRaw(RooliKortti) + IntToRaw(WPasswdKortti) + PackLen16(AvainKoodi),
                     nullptr, false);
  bool ok = false;
  const int32_t value = RawToStr(reply).trimmed().toInt(&ok);
  // A reply that is not a whole number, an empty one included, becomes -1.
  return ok ? value : -1;
}

QByteArray TClientTalkBase::GetMpassTieto(int32_t Kortti, int32_t Rooli, const QString& School,
                                          const QString& Firstname, const QString& Lastname, const QString& Group,
                                          const QString& Learnerid) {
  // The group is sent before the names, unlike in the parameter list; the order here is what the
  // server sees.
  return CommandRequest(QByteArray("MPAS") + IntToRaw(Kortti) + SmallIntToRaw(Rooli) + PackText32(School) +
                            PackText32(Group) + PackText32(Firstname) + PackText32(Lastname) + PackText32(Learnerid),
                        nullptr, true);
}

void TClientTalkBase::Quit() {
  // Without this check a lost connection would make the request below open a new one just to say
  // goodbye.
  if (!IsConnected() || FOikeudet == nullptr) return;
  // The server is told only if a user or a global login is active.
  if (!FOikeudet->GlobalUser() && FOikeudet->LoggedUser() <= 0) return;
  try {
    TQuitRequest req;
    Request(&req);
  } catch (...) {
    // Leaving is best effort: the connections close anyway.
  }
}
