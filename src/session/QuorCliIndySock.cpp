/*
 * Opens a TCP link on the caller's thread and then reads it on its own thread until the link ends.
 * Connect tries both IP versions and starts the reader, whose Talk loop passes received blocks to
 * the read handler. Disconnect only raises a flag and shuts the socket down; the reader does the
 * rest, calling the reading-ended handler, pausing briefly and then calling the disconnect
 * handler. Atomic flags carry the state between threads, and FEventMutex guards the host and the
 * handlers.
 */
#include "session/QuorCliIndySock.h"

#include "Utils/Log.h"

TQuorClient::TQuorClient(bool CreateSuspended) : TOrvexThread(CreateSuspended), FSocket(std::make_unique<TTcpClient>()) {
  FSocket->OnStatus = [this](TTcpStatus status, const QString& text) { HandleSocketStatus(status, text); };
}

// Stops the reader before the members it uses go away. EndPause cuts its closing wait short. Since
// this waits for the thread to finish, the object must not be destroyed from one of its own
// handlers, which run on that thread.
TQuorClient::~TQuorClient() {
  Disconnect();
  if (Started()) {
    Terminate();
    EndPause();
    while (!Finished()) Sleep(1);
    WaitFor();
  }
  FSocket->Close();
}

QString TQuorClient::Host() const {
  std::lock_guard<std::mutex> hold(FEventMutex);
  return FHost;
}

void TQuorClient::SetHost(const QString& Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FHost = Value;
}

void TQuorClient::SetOnSocketRead(TOnQuorCliSocketReadEvent Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnSocketRead = std::move(Value);
}

void TQuorClient::SetOnDisconnect(TQuorNotifyEvent Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnDisconnect = std::move(Value);
}

void TQuorClient::SetOnReadingEnded(std::function<void()> Value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnReadingEnded = std::move(Value);
}

// A failed attempt is logged, not raised, so that Connect can go on to the other IP version.
bool TQuorClient::TryConnect(TIpVersion Version) {
  FSocket->SetIPVersion(Version);
  try {
    FSocket->Connect();
  } catch (const std::exception& e) {
    TLog::Warning(QStringLiteral("TQuorClient.Connect"), e);
  }
  return FSocket->Connected();
}

void TQuorClient::Connect() {
  if (Started())
    throw EAssertionFailed(QStringLiteral(
        "TQuorClient was not suspended while Connecting, please Disconnect first (QuorCliIndySock, line 77)"));
  if (FPort > 65535) throw ERangeError(QStringLiteral("Range check error"));
  const QString host = Host();
  FSocket->SetHost(host);
  FSocket->SetPort(FPort);
  FSocket->SetConnectTimeout(10000);
  FSocket->SetReadTimeout(200);
  FSocket->SetUseNagle(false);
  // Cleared before the attempts, because the status callback sets FWasConnected while they run.
  FStillTalking = false;
  FWasConnected = false;
  // A host with ":" is taken as an IPv6 address: "::1" tries IPv6 first even when IPv4 is
  // preferred.
  const TIpVersion first =
      !host.contains(QLatin1Char(':')) && FPreferIP4 ? TIpVersion::Id_IPv4 : TIpVersion::Id_IPv6;
  const TIpVersion second = first == TIpVersion::Id_IPv4 ? TIpVersion::Id_IPv6 : TIpVersion::Id_IPv4;
  if (!TryConnect(first)) TryConnect(second);
  // Must come before FStillTalking is set: from then on Disconnect takes effect, and a later
  // clearing would lose its request.
  FDoDisconnect = false;
  FReadingEnded = false;
  FTalkOnStart = FSocket->Connected();
  if (FTalkOnStart) {
    FStillTalking = true;
    // From here on Host returns the peer's address instead of the name that was set.
    SetHost(FSocket->PeerIP());
  }
  // The thread starts even when both attempts failed, and Execute then ends without calling
  // handlers. The caller learns the outcome from Connected, and a new attempt needs a new object.
  Start();
}

void TQuorClient::Disconnect() {
  if (Connected()) {
    TLog::Debug(QStringLiteral("TQuorClient.Disconnect"), QStringLiteral("Disconnecting"));
    // Set before the shutdown, which may wake the reader at once; in the other order it could pass
    // its check and start another read.
    FDoDisconnect = true;
    // Wake the reader now instead of at its next poll.
    FSocket->Shutdown();
  }
}

void TQuorClient::EndPause() { FPauseEnd.SetEvent(); }

// Without a link the data is dropped silently; the caller gets no error.
void TQuorClient::Write(const QByteArray& Buf) {
  if (Connected() && !Buf.isEmpty()) FSocket->Write(Buf);
}

void TQuorClient::WriteLine(const QByteArray& Rivi) {
  Write(Rivi + "\r\n");
}

void TQuorClient::HandleSocketStatus(TTcpStatus Status, const QString& Text) {
  TLog::Verbose(QStringLiteral("TQuorClient.HandleSocketStatus"), Text);
  if (Status == TTcpStatus::hsConnected) FWasConnected = true;
  if (Status == TTcpStatus::hsDisconnecting || Status == TTcpStatus::hsDisconnected) FStillTalking = false;
}

void TQuorClient::Execute() {
  TOrvexThread::Execute();
  try {
    if (!Terminated() && FTalkOnStart) Talk();
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TQuorClient.Execute"), e);
  }
  TLog::Verbose(QStringLiteral("TQuorClient.Execute"), QStringLiteral("Thread terminating"));
  // Repeated here for the paths where Talk was not entered or was left by an exception.
  FStillTalking = false;
  FReadingEnded = true;
}

// The part after the loop runs even if the link ended before the first turn, so the owner still
// hears of it.
void TQuorClient::Talk() {
  while (Connected() && !Terminated()) {
    if (FDoDisconnect) {
      FDoDisconnect = false;
      FSocket->Close();
      TLog::Debug(QStringLiteral("TQuorClient.Talk"), QStringLiteral("Disconnected"));
      break;
    }
    QByteArray data;
    try {
      data = FSocket->ReadAvailable(200);
    } catch (const std::exception& e) {
      TLog::Error(QStringLiteral("TQuorClient.Talk"), QStringLiteral("Exception while checking socket"), e);
      break;
    }
    // Only the flag changes here: bytes read together with the end of the link still reach the
    // handler before the loop stops.
    if (!FSocket->Connected()) FStillTalking = false;
    if (!data.isEmpty()) {
      TOnQuorCliSocketReadEvent handler;
      {
        std::lock_guard<std::mutex> hold(FEventMutex);
        // Copied under the lock and called outside it, so a handler may itself use Host or the
        // setters without deadlock.
        handler = FOnSocketRead;
      }
      if (handler) {
        try {
          handler(this, data);
        } catch (const std::exception& e) {
          TLog::Error(QStringLiteral("TQuorClient.Talk"), QStringLiteral("Exception while reading stream"), e);
          break;
        }
      }
    }
  }
  FStillTalking = false;
  // Set before the reading-ended handler runs, so whoever it wakes already sees ReadingEnded as
  // true.
  FReadingEnded = true;
  FSocket->Shutdown();
  std::function<void()> ended;
  {
    std::lock_guard<std::mutex> hold(FEventMutex);
    ended = FOnReadingEnded;
  }
  if (ended) ended();
  // The server gets a moment before the owner hears of the end, unless the
  // owner is already going.
  FPauseEnd.WaitFor(200);
  TQuorNotifyEvent handler;
  {
    std::lock_guard<std::mutex> hold(FEventMutex);
    // Fetched only after the pause, so a handler replaced or cleared meanwhile is respected.
    handler = FOnDisconnect;
  }
  if (handler) handler(this);
}
