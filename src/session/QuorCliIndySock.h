// The TCP socket of a server connection and the thread that reads it in
// 200 ms polls, handing every block of received bytes to its owner.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "Utils/ThreadLock.h"
#include "platform/TcpClient.h"

class TQuorClient;
using TOnQuorCliSocketReadEvent = std::function<void(TQuorClient* Sender, const QByteArray& Data)>;
using TQuorNotifyEvent = std::function<void(TObject* Sender)>;

class TQuorClient : public TOrvexThread {
 public:
  explicit TQuorClient(bool CreateSuspended = true);
  ~TQuorClient() override;

  // Connects (IPv4 first unless the host holds ":" or IPv4 is not
  // preferred, then once the other version) and starts the reader. The
  // thread must never have been started.
  void Connect();
  // Asks the reader to close the socket; it does so within one poll. The
  // caller does not wait: the reader pauses after the link ends, not it.
  void Disconnect();
  // The owner is going: the reader's pause after a closed link ends at once.
  void EndPause();
  // Writes the whole buffer from the calling thread when connected.
  void Write(const QByteArray& Buf);
  void WriteLine(const QByteArray& Rivi);
  void WriteVar(const QByteArray& Buf) { Write(Buf); }

  int Port() const { return FPort; }
  void SetPort(int Value) { FPort = Value; }
  QString Host() const;
  void SetHost(const QString& Value);
  bool PreferIP4() const { return FPreferIP4; }
  void SetPreferIP4(bool Value) { FPreferIP4 = Value; }
  bool Connected() const { return FStillTalking.load(); }
  bool WasConnected() const { return FWasConnected.load(); }
  // Nothing more comes from the reader: its loop has ended (everything it
  // read has been handed over) or it was never started.
  bool ReadingEnded() const { return FReadingEnded.load(); }

  void SetOnSocketRead(TOnQuorCliSocketReadEvent Value);
  void SetOnDisconnect(TQuorNotifyEvent Value);
  // Called on the reader thread as soon as its loop ends, before its pause:
  // whoever waits for what the link brings need not wait any longer.
  void SetOnReadingEnded(std::function<void()> Value);

 protected:
  void Execute() override;

 private:
  void Talk();
  void HandleSocketStatus(TTcpStatus Status, const QString& Text);
  bool TryConnect(TIpVersion Version);

  std::unique_ptr<TTcpClient> FSocket;
  int FPort = 0;
  QString FHost;
  mutable std::mutex FEventMutex;  // events and host, set from other threads
  TOnQuorCliSocketReadEvent FOnSocketRead;
  TQuorNotifyEvent FOnDisconnect;
  std::function<void()> FOnReadingEnded;
  std::atomic<bool> FStillTalking{false};
  std::atomic<bool> FDoDisconnect{false};
  bool FPreferIP4 = true;
  std::atomic<bool> FWasConnected{false};
  std::atomic<bool> FReadingEnded{true};
  // The link was up when the reader was started: it then ends the link and
  // raises the event, even when a Disconnect came before it ran.
  bool FTalkOnStart = false;
  TEvent FPauseEnd{true, false};
};
