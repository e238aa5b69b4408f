// A blocking TCP client over POSIX sockets with connect, read and write
// time-outs. One thread reads (ReadAvailable); any thread may write (whole
// buffers, never interleaved) and any thread may ask for Shutdown, which
// wakes the reader. Close belongs to the thread that owns the reading.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/Exceptions.h"

// A socket call failed; the message names the call and the system's reason.
SELKAR_DECLARE_EXCEPTION(ESocketError, Exception)

enum class TIpVersion { Id_IPv4, Id_IPv6 };
enum class TTcpStatus { hsConnecting, hsConnected, hsDisconnecting, hsDisconnected };

class TTcpClient {
 public:
  TTcpClient() = default;
  ~TTcpClient();
  TTcpClient(const TTcpClient&) = delete;
  TTcpClient& operator=(const TTcpClient&) = delete;

  QString Host() const { return FHost; }
  void SetHost(const QString& value) { FHost = value; }
  int Port() const { return FPort; }
  void SetPort(int value) { FPort = value; }
  int ConnectTimeout() const { return FConnectTimeout; }
  void SetConnectTimeout(int ms) { FConnectTimeout = ms; }
  int ReadTimeout() const { return FReadTimeout; }
  void SetReadTimeout(int ms) { FReadTimeout = ms; }
  // A write that cannot go on for this long fails (the peer stopped reading).
  int WriteTimeout() const { return FWriteTimeout; }
  void SetWriteTimeout(int ms) { FWriteTimeout = ms; }
  bool UseNagle() const { return FUseNagle; }
  void SetUseNagle(bool value) { FUseNagle = value; }
  TIpVersion IPVersion() const { return FIPVersion; }
  void SetIPVersion(TIpVersion value) { FIPVersion = value; }

  // Resolves Host in the chosen IP version and connects within the connect
  // time-out; raises ESocketError on failure.
  void Connect();
  bool Connected() const { return FFd.load() >= 0 && !FShutdown.load(); }
  // The peer's numeric address after Connect.
  QString PeerIP() const { return FPeerIP; }

  // Waits up to TimeoutMs (the read time-out when negative) for data and
  // returns what is there; empty when nothing came. A peer that closed makes
  // Connected false. Raises ESocketError on a socket error.
  QByteArray ReadAvailable(int TimeoutMs = -1);
  // Writes all of Data; raises ESocketError when not connected or when the
  // write fails or stalls beyond the write time-out.
  void Write(const QByteArray& Data);
  // Ends the connection in both directions; safe from any thread.
  void Shutdown();
  // Releases the socket. Call only when no other thread reads.
  void Close();

  std::function<void(TTcpStatus status, const QString& text)> OnStatus;

 private:
  void Status(TTcpStatus status, const QString& text);

  QString FHost;
  int FPort = 0;
  int FConnectTimeout = 10000;
  int FReadTimeout = 200;
  int FWriteTimeout = 60000;
  bool FUseNagle = false;
  TIpVersion FIPVersion = TIpVersion::Id_IPv4;
  QString FPeerIP;
  std::atomic<int> FFd{-1};
  std::atomic<bool> FShutdown{false};
  std::mutex FWriteMutex;
  // Keeps Shutdown off a socket number Close has just released (and the
  // system may already have handed out again).
  std::mutex FCloseMutex;
};
