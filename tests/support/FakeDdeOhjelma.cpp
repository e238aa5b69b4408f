/*
 * Runs one thread that serves a Unix-domain socket, one client at a time. The constructor binds
 * the socket and starts Palvele, which hands each accepted client to Keskustele for a line-based
 * exchange: a TOPIC line, then EXECUTE lines each followed by a macro's bytes. A finished
 * conversation goes into a list under FMutex, and callers get copies of it. The destructor wakes
 * the thread through a pipe and joins it before closing the descriptors.
 */
#include "support/FakeDdeOhjelma.h"

#include <QFile>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/DdeMan.h"

namespace {

// One line from the socket (without its end); false at its end.
bool LueRivi(int Fd, QByteArray& Rivi) {
  Rivi.clear();
  for (;;) {
    // Read byte by byte, so that nothing behind the newline is taken: a macro's bytes follow its
    // EXECUTE line directly.
    char c = 0;
    const ssize_t n = ::recv(Fd, &c, 1, 0);
    if (n <= 0) return false;
    if (c == '\n') return true;
    Rivi.append(c);
  }
}

bool LueTavut(int Fd, qsizetype Lkm, QByteArray& Tavut) {
  Tavut.clear();
  while (Tavut.size() < Lkm) {
    char buf[256];
    // Never asks for more than is missing, which leaves the next line in the socket.
    const ssize_t n = ::recv(Fd, buf, std::min<size_t>(sizeof buf, static_cast<size_t>(Lkm - Tavut.size())), 0);
    if (n <= 0) return false;
    Tavut.append(buf, n);
  }
  return true;
}

// Without MSG_NOSIGNAL a client that has hung up would end the whole process with SIGPIPE.
void Vastaa(int Fd, const char* Vastaus) { (void)::send(Fd, Vastaus, std::strlen(Vastaus), MSG_NOSIGNAL); }

}  // namespace

TFakeDdeOhjelma::TFakeDdeOhjelma(const QString& Service, QStringList Topics)
    : FPath(DdeServiceSocketPath(Service)), FTopics(std::move(Topics)) {
  const QByteArray polku = QFile::encodeName(FPath);
  ::unlink(polku.constData());
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::memcpy(a.sun_path, polku.constData(), std::min<size_t>(sizeof a.sun_path - 1, polku.size()));
  FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FSocket < 0 || ::bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(FSocket, 8) != 0 ||
      ::pipe(FHerata) != 0) {
    if (FSocket >= 0) ::close(FSocket);
    FSocket = -1;
    return;
  }
  FThread = std::thread([this] { Palvele(); });
}

TFakeDdeOhjelma::~TFakeDdeOhjelma() {
  if (FThread.joinable()) {
    (void)::write(FHerata[1], "x", 1);
    FThread.join();
  }
  for (int fd : {FSocket, FHerata[0], FHerata[1]})
    if (fd >= 0) ::close(fd);
  ::unlink(QFile::encodeName(FPath).constData());
}

void TFakeDdeOhjelma::Palvele() {
  for (;;) {
    pollfd p[2] = {{FSocket, POLLIN, 0}, {FHerata[0], POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) return;
    // Checked before the listening socket, so stopping wins over a waiting client.
    if (p[1].revents) return;
    const int asiakas = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (asiakas < 0) continue;
    Keskustele(asiakas);
    ::close(asiakas);
  }
}

void TFakeDdeOhjelma::Keskustele(int Asiakas) {
  TKeskustelu k;
  QByteArray rivi;
  if (LueRivi(Asiakas, rivi) && rivi.startsWith("TOPIC ")) {
    k.Topic = QString::fromUtf8(rivi.mid(6));
    if (!FTopics.contains(k.Topic)) {
      Vastaa(Asiakas, "NO\n");
    } else {
      Vastaa(Asiakas, "OK\n");
      QByteArray makro;
      while (LueRivi(Asiakas, rivi) && rivi.startsWith("EXECUTE ") && LueTavut(Asiakas, rivi.mid(8).toLongLong(), makro)) {
        k.Macros.push_back(makro);
        // Runs before the OK, so a client that has its answer can rely on the macro's effects.
        if (OnMacro) OnMacro(k.Topic, makro);
        if (Acknowledge) Vastaa(Asiakas, "OK\n");
      }
    }
  }
  // Refused topics and clients without a TOPIC line are recorded too, and count in
  // OdotaKeskustelut.
  std::lock_guard<std::mutex> hold(FMutex);
  FKeskustelut.push_back(k);
}

std::vector<TFakeDdeOhjelma::TKeskustelu> TFakeDdeOhjelma::Keskustelut() {
  std::lock_guard<std::mutex> hold(FMutex);
  return FKeskustelut;
}

bool TFakeDdeOhjelma::OdotaKeskustelut(size_t Count, int TimeoutMs) {
  const auto loppu = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
  while (std::chrono::steady_clock::now() < loppu) {
    if (Keskustelut().size() >= Count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Catches a conversation that ended during the last sleep.
  return Keskustelut().size() >= Count;
}
