/*
 * Drives one TCP socket and uses poll to bound the waits in connecting, reading and writing.
 * Connect tries the resolved addresses in turn and publishes the socket in FFd, which
 * ReadAvailable and Write then load. FShutdown marks a connection that has ended while its
 * descriptor is still open, so traffic needs both FFd >= 0 and FShutdown false. Shutdown ends the
 * traffic but keeps the descriptor; Close releases it. Where both mutexes are taken, FWriteMutex
 * comes before FCloseMutex.
 */
#include "platform/TcpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// strerror is not thread-safe; the socket readers run on threads of their own.
QString SysText(int err) {
  // This form of strerror_r may return a fixed string and leave the buffer untouched, so the
  // returned pointer is what gets converted.
  char buffer[256] = {0};
  return QString::fromLocal8Bit(strerror_r(err, buffer, sizeof buffer));
}

[[noreturn]] void Fail(const QString& what, int err) {
  throw ESocketError(QStringLiteral("Socket Error # %1: %2 (%3)").arg(err).arg(SysText(err), what));
}

// The steady clock keeps deadlines correct when the system time is changed.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Connects one address within the time-out; the socket or -1 with errno.
int ConnectOne(const addrinfo* ai, int timeoutMs) {
  const int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
  if (fd < 0) return -1;
  // Non-blocking mode lets connect return at once with EINPROGRESS, so that poll can apply the
  // time-out. The saved flags are put back before the socket is handed out.
  const int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int rc = ::connect(fd, ai->ai_addr, ai->ai_addrlen);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    rc = ::poll(&p, 1, timeoutMs);
    if (rc == 0) {
      ::close(fd);
      errno = ETIMEDOUT;
      return -1;
    }
    // A socket also becomes writable when the connection attempt failed; SO_ERROR tells the two
    // apart.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
    if (rc < 0 || err != 0) {
      ::close(fd);
      errno = err != 0 ? err : errno;
      return -1;
    }
  } else if (rc != 0) {
    // close may overwrite errno, so the reason is kept across it for the caller.
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  ::fcntl(fd, F_SETFL, flags);
  return fd;
}

}  // namespace

TTcpClient::~TTcpClient() {
  Close();
}

void TTcpClient::Status(TTcpStatus status, const QString& text) {
  if (OnStatus) OnStatus(status, text);
}

void TTcpClient::Connect() {
  // An earlier connection is released first, so it is gone even if the port check or the name
  // lookup then throws.
  Close();
  if (FPort < 0 || FPort > 65535) throw ERangeError(QStringLiteral("Port out of range: %1").arg(FPort));
  Status(TTcpStatus::hsConnecting, QStringLiteral("Connecting to %1.").arg(FHost));
  addrinfo hints{};
  hints.ai_family = FIPVersion == TIpVersion::Id_IPv6 ? AF_INET6 : AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const QByteArray host = FHost.toUtf8();
  const QByteArray port = QByteArray::number(FPort);
  const int gai = ::getaddrinfo(host.constData(), port.constData(), &hints, &list);
  if (gai != 0)
    throw ESocketError(QStringLiteral("Cannot resolve %1: %2").arg(FHost, QString::fromLocal8Bit(gai_strerror(gai))));
  int fd = -1;
  int err = 0;
  // One deadline covers all addresses and starts after the name lookup. With 10000 ms allowed and
  // 9000 spent on the first address, the second gets 1000; once the time is used up, each
  // remaining address still gets 1 ms.
  const int64_t deadline = NowMs() + FConnectTimeout;
  for (addrinfo* ai = list; ai != nullptr && fd < 0; ai = ai->ai_next) {
    const int left = static_cast<int>(std::max<int64_t>(1, deadline - NowMs()));
    fd = ConnectOne(ai, left);
    if (fd < 0) err = errno;
    if (fd >= 0) {
      char buf[INET6_ADDRSTRLEN] = {0};
      const void* a = ai->ai_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr);
      ::inet_ntop(ai->ai_family, a, buf, sizeof buf);
      FPeerIP = QString::fromLatin1(buf);
    }
  }
  ::freeaddrinfo(list);
  // When every address failed, the error of the last one tried is reported.
  if (fd < 0) Fail(QStringLiteral("connect"), err);
  const int noDelay = FUseNagle ? 0 : 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  // The flag is cleared before FFd is set, so a thread that sees the new socket does not take it
  // for one already shut down.
  FShutdown = false;
  FFd = fd;
  Status(TTcpStatus::hsConnected, QStringLiteral("Connected."));
}

QByteArray TTcpClient::ReadAvailable(int TimeoutMs) {
  const int fd = FFd.load();
  if (fd < 0 || FShutdown) return QByteArray();
  pollfd p{fd, POLLIN, 0};
  const int rc = ::poll(&p, 1, TimeoutMs < 0 ? FReadTimeout : TimeoutMs);
  if (rc < 0) {
    if (errno == EINTR) return QByteArray();
    Fail(QStringLiteral("poll"), errno);
  }
  if (rc == 0) return QByteArray();
  // What the system holds now is read straight into the result in one
  // piece: a reply of megabytes is not gathered through a small buffer, and
  // what comes meanwhile is the next read's, so the caller can work on this
  // part while the rest arrives.
  constexpr int kMaxRead = 64 * 1024 * 1024;
  int waiting = 0;
  // Nothing waiting although the socket is readable: the peer closed or an
  // error is pending, which recv reports.
  if (::ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0) waiting = 65536;
  // With 3000 bytes waiting the buffer is 3000 bytes; anything above 64 MiB is left for later
  // reads.
  waiting = std::min(waiting, kMaxRead);
  QByteArray out(waiting, Qt::Uninitialized);
  const ssize_t n = ::recv(fd, out.data(), static_cast<size_t>(waiting), MSG_DONTWAIT);
  const int err = errno;
  if (n > 0) {
    out.resize(n);
    return out;
  }
  if (n == 0) {
    // Orderly close by the peer.
    FShutdown = true;
    Status(TTcpStatus::hsDisconnected, QStringLiteral("Disconnected."));
    return QByteArray();
  }
  // Readiness can be gone by the time recv runs; that counts as no data, not as a failure.
  if (err == EAGAIN || err == EWOULDBLOCK || err == EINTR) return QByteArray();
  FShutdown = true;
  Fail(QStringLiteral("recv"), err);
}

void TTcpClient::Write(const QByteArray& Data) {
  // Held for the whole buffer, so that two writers cannot mix their bytes and Close cannot release
  // the descriptor in the middle of a send.
  std::lock_guard<std::mutex> hold(FWriteMutex);
  const int fd = FFd.load();
  if (fd < 0 || FShutdown) throw ESocketError(QStringLiteral("Not Connected"));
  const char* p = Data.constData();
  qsizetype left = Data.size();
  const int64_t deadline = NowMs() + FWriteTimeout;
  while (left > 0) {
    const ssize_t n = ::send(fd, p, static_cast<size_t>(left), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      p += n;
      left -= n;
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // The deadline is looked at only when the system takes no more bytes; partial sends just
      // advance p and go on.
      const int64_t wait = deadline - NowMs();
      if (wait <= 0) Fail(QStringLiteral("send"), ETIMEDOUT);
      // Waiting in slices of at most 200 ms lets the loop check FShutdown regularly.
      pollfd pf{fd, POLLOUT, 0};
      ::poll(&pf, 1, static_cast<int>(std::min<int64_t>(wait, 200)));
      if (FShutdown) throw ESocketError(QStringLiteral("Not Connected"));
      continue;
    }
    Fail(QStringLiteral("send"), errno);
  }
}

// Does not take FWriteMutex, because a stalled Write may be holding it and has to be interrupted.
// The exchange lets only one caller announce and perform the shutdown.
void TTcpClient::Shutdown() {
  std::lock_guard<std::mutex> hold(FCloseMutex);
  const int fd = FFd.load();
  if (fd >= 0 && !FShutdown.exchange(true)) {
    Status(TTcpStatus::hsDisconnecting, QStringLiteral("Disconnecting."));
    ::shutdown(fd, SHUT_RDWR);
  }
}

void TTcpClient::Close() {
  std::lock_guard<std::mutex> hold(FWriteMutex);
  int fd;
  {
    std::lock_guard<std::mutex> holdClose(FCloseMutex);
    // Taking the descriptor out with an exchange means a repeated Close finds -1 and neither
    // closes nor reports again.
    fd = FFd.exchange(-1);
    if (fd >= 0) {
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
      FShutdown = true;
    }
  }
  if (fd >= 0) {
    Status(TTcpStatus::hsDisconnected, QStringLiteral("Disconnected."));
  }
}
