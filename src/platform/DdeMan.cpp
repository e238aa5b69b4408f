#include "platform/DdeMan.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The conversation is a plain Unix socket: the network library of the
// toolkit, with its proxy and Kerberos libraries, would be loaded at every
// start for this alone.

namespace {

QString DdeManSocketPath(const QString& service) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  const QString name = service.isEmpty() ? QCoreApplication::applicationName() : service;
  return QDir(folder).filePath(name + QStringLiteral(".dde"));
}

bool DdeManAddress(const QByteArray& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

int DdeManSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// Whether only the user can enter the folder (the user's runtime folder).
bool DdeManPrivateFolder(const QByteArray& folder) {
  struct stat st {};
  return ::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Listens on path: the socket is made under a name of its own in a folder
// only the user can enter (the socket's folder itself when it is such a
// one, else a new one beside it), made the user's alone and then moved to
// its name, so that it is never reachable with wider rights. A socket
// already at the name is replaced: the caller holds the name's lock.
int DdeManListen(const QByteArray& path) {
  const QByteArray folderPath = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
  QByteArray folder;
  QByteArray temp;
  if (DdeManPrivateFolder(folderPath)) {
    // Nobody else can make a file there: a name of this process's own,
    // cleared of what an earlier process of the same number left.
    temp = path + '.' + QByteArray::number(::getpid()) + ".new";
    ::unlink(temp.constData());
  } else {
    folder = folderPath + "/.ddeXXXXXX";
    if (!::mkdtemp(folder.data())) return -1;
    temp = folder + "/s";
  }
  sockaddr_un target{}, addr{};
  const int fd = DdeManSocket();
  // The name it is moved to must fit an address too, or nobody could connect.
  bool ok = fd >= 0 && DdeManAddress(path, target) && DdeManAddress(temp, addr) &&
            ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd, 50) == 0 &&
            ::chmod(temp.constData(), S_IRWXU) == 0 && ::rename(temp.constData(), path.constData()) == 0;
  if (!ok) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.constData());
  }
  if (!folder.isEmpty()) ::rmdir(folder.constData());
  return ok ? fd : -1;
}

// Whether a server answers on path within TimeoutMs.
bool DdeManConnect(int fd, const QByteArray& path, int TimeoutMs) {
  sockaddr_un addr{};
  if (!DdeManAddress(path, addr)) return false;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return true;
  if (errno != EAGAIN && errno != EINPROGRESS) return false;
  pollfd p{fd, POLLOUT, 0};
  if (::poll(&p, 1, TimeoutMs) <= 0) return false;
  int err = 0;
  socklen_t len = sizeof err;
  return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
}

// The name belongs to the run that holds this lock (the socket's name and
// ".lock") for as long as it listens. The system lets go of it when that
// run ends, killed or not, so a socket left behind is told from a live one
// without connecting to it (which would open a conversation there).
int DdeManLockName(const QByteArray& path) {
  const QByteArray name = path + ".lock";
  const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

struct TDdeServerConv::TImpl {
  int Socket = -1;
  int NameLock = -1;
  QString Path;
  QSocketNotifier* Notifier = nullptr;
  bool InHandler = false;
  // The socket's file as made.
  dev_t Device = 0;
  ino_t Inode = 0;
};

TDdeServerConv::TDdeServerConv(TComponent* owner) : TComponent(owner), FImpl(std::make_unique<TImpl>()) {}

TDdeServerConv::~TDdeServerConv() { Close(); }

void TDdeServerConv::SetServiceName(const QString& value) {
  const bool wasListening = Listening();
  Close();
  FServiceName = value;
  if (wasListening) Listen();
}

bool TDdeServerConv::Listen() {
  if (Listening()) return true;
  const QString path = DdeManSocketPath(FServiceName);
  const QByteArray encoded = QFile::encodeName(path);
  // Another run that listens keeps the name; what one that ended left
  // there is replaced.
  const int lock = DdeManLockName(encoded);
  if (lock < 0) return false;
  const int fd = DdeManListen(encoded);
  if (fd < 0) {
    ::close(lock);
    return false;
  }
  FImpl->Socket = fd;
  FImpl->NameLock = lock;
  FImpl->Path = path;
  struct stat st {};
  if (::lstat(encoded.constData(), &st) == 0) {
    FImpl->Device = st.st_dev;
    FImpl->Inode = st.st_ino;
  }
  FImpl->Notifier = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(FImpl->Notifier, &QSocketNotifier::activated, FImpl->Notifier, [this]() {
    // Every program that connected hears "OK" and is let go.
    for (;;) {
      const int c = ::accept4(FImpl->Socket, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) {
        // Out of descriptors or the like: the caller stays queued and the
        // notifier would fire again at once; try again a moment later.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && FImpl->Notifier) {
          QSocketNotifier* n = FImpl->Notifier;
          n->setEnabled(false);
          QTimer::singleShot(100, n, [n] { n->setEnabled(true); });
        }
        break;
      }
      static const char answer[] = "OK\n";
      const ssize_t written = ::send(c, answer, sizeof answer - 1, MSG_NOSIGNAL);
      (void)written;
      ::shutdown(c, SHUT_RDWR);
      ::close(c);
      FImpl->InHandler = true;
      if (OnOpen) OnOpen(this);
      FImpl->InHandler = false;
      if (FImpl->Socket < 0) break;
    }
  });
  return true;
}

void TDdeServerConv::Close() {
  if (!FImpl || FImpl->Socket < 0) return;
  // Closing may come from the handler of a conversation: then the notifier
  // goes once that has returned.
  FImpl->Notifier->setEnabled(false);
  if (FImpl->InHandler)
    FImpl->Notifier->deleteLater();
  else
    delete FImpl->Notifier;
  FImpl->Notifier = nullptr;
  ::close(FImpl->Socket);
  FImpl->Socket = -1;
  // Only the file this server made goes (should someone have put another
  // there by hand), and then the name is free for the next run.
  const QByteArray encoded = QFile::encodeName(FImpl->Path);
  struct stat st {};
  if (::lstat(encoded.constData(), &st) == 0 && st.st_dev == FImpl->Device && st.st_ino == FImpl->Inode)
    ::unlink(encoded.constData());
  ::close(FImpl->NameLock);
  FImpl->NameLock = -1;
  FImpl->Path.clear();
}

bool TDdeServerConv::Listening() const { return FImpl && FImpl->Socket >= 0; }

QString TDdeServerConv::SocketPath() const { return Listening() ? FImpl->Path : QString(); }

bool DdeOpenConversation(const QString& ServiceName, int TimeoutMs) {
  const int fd = DdeManSocket();
  if (fd < 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  auto left = [&until] {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    return static_cast<int>(std::max<long long>(0, ms));
  };
  bool ok = DdeManConnect(fd, QFile::encodeName(DdeManSocketPath(ServiceName)), TimeoutMs);
  QByteArray got;
  while (ok && got.size() < 2) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, left()) <= 0) break;
    char buf[16];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0)
      got.append(buf, n);
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
      break;
  }
  ::close(fd);
  return ok && got.startsWith("OK");
}

QString DdeServiceSocketPath(const QString& ServiceName) { return DdeManSocketPath(ServiceName); }

TDdeClientConv::TDdeClientConv(TComponent* owner) : TComponent(owner) {}

TDdeClientConv::~TDdeClientConv() { CloseLink(); }

bool TDdeClientConv::SetLink(const QString& Service, const QString& Topic) {
  CloseLink();
  FService = Service;
  FTopic = Topic;
  return !FService.isEmpty();
}

bool TDdeClientConv::OpenLink() {
  CloseLink();
  if (FService.isEmpty()) return false;
  FSocket = DdeManSocket();
  if (FSocket < 0) return false;
  if (!DdeManConnect(FSocket, QFile::encodeName(DdeManSocketPath(FService)), FTimeoutMs) ||
      !Send("TOPIC " + FTopic.toUtf8() + '\n') || !Answered()) {
    CloseLink();
    return false;
  }
  return true;
}

void TDdeClientConv::CloseLink() {
  if (FSocket < 0) return;
  ::close(FSocket);
  FSocket = -1;
}

bool TDdeClientConv::ExecuteMacro(const QByteArray& Macro, bool WaitFlg) {
  if (FSocket < 0) return false;
  if (!Send("EXECUTE " + QByteArray::number(Macro.size()) + '\n' + Macro)) return false;
  return !WaitFlg || Answered();
}

bool TDdeClientConv::Send(const QByteArray& Bytes) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(FTimeoutMs);
  qsizetype sent = 0;
  while (sent < Bytes.size()) {
    const ssize_t n = ::send(FSocket, Bytes.constData() + sent, static_cast<size_t>(Bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{FSocket, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
  }
  return true;
}

// Reads one answer line; true for "OK".
bool TDdeClientConv::Answered() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(FTimeoutMs);
  QByteArray line;
  while (!line.endsWith('\n') && line.size() < 64) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{FSocket, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    // One byte at a time: what follows the line is the next answer's.
    char c = 0;
    const ssize_t n = ::recv(FSocket, &c, 1, 0);
    if (n == 1)
      line.append(c);
    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
      return false;
  }
  return line.trimmed() == "OK";
}
