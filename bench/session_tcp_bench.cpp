// Requests of 4 KB through the encrypting TCP transport to the fake
// registry server on loopback: requests per second and megabytes per second.
// The client's own work per request (card, frame, CRC, encryption and the
// reply's decryption) is set against a plain loopback echo of the same bytes
// measured in the same run: the fake server's own copies and encryption do
// not inflate the figure.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Utils/MyCRC.h"
#include "Utils/utils.h"
#include "record/kortti.h"
#include "session/StrongCrypto.h"
#include "session/VuDerovuSock.h"
#include "support/FakeRegistryServer.h"

namespace {

constexpr int kRequests = 10000;
constexpr int kPayload = 4096;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// A request as the transport frames it: the command card, the CRC.
QByteArray RequestFrame(const QByteArray& cmd) {
  TRekKorttiBase card;
  card.AddNew(QByteArray("Q") + cmd);
  const QByteArray body = PackLen32(QByteArray()) + PackLen32(card.Data());
  return QByteArray("%") + IntToRaw(static_cast<int32_t>(body.size() + 8)) + CardinalToRaw(1) +
         CardinalToRaw(CrcLaske(body)) + body;
}

// The client's own work for one request and its reply, without the socket:
// card, frame with CRC, encryption; decryption and frame cutting of a reply.
void ClientWork(TKryptaaja& out, TKryptaaja& in, TKryptaaja& server, const QByteArray& cmd,
                const QByteArray& replyFrame) {
  benchmark::DoNotOptimize(out.Encrypt(RequestFrame(cmd)));
  in.Decrypt(server.Encrypt(replyFrame));
  QByteArray plain = in.AvattuData();
  TRekKorttiBase reply;
  reply.SetData(plain.mid(13));
  benchmark::DoNotOptimize(reply.Get(1));
}

bool SessionBenchAll(int fd, char* p, size_t n, bool send) {
  while (n > 0) {
    const ssize_t k = send ? ::send(fd, p, n, MSG_NOSIGNAL) : ::recv(fd, p, n, 0);
    if (k <= 0) return false;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

// Seconds per round trip of Size bytes to an echo thread on loopback and
// back, the bare cost of the transport's socket work; negative on failure.
double LoopbackEchoSeconds(size_t Size, int Count) {
  const int ls = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t al = sizeof a;
  if (::bind(ls, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(ls, 1) != 0 ||
      ::getsockname(ls, reinterpret_cast<sockaddr*>(&a), &al) != 0) {
    ::close(ls);
    return -1;
  }
  std::thread echo([ls, Size] {
    const int fd = ::accept(ls, nullptr, nullptr);
    if (fd < 0) return;
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<char> buf(Size);
    while (SessionBenchAll(fd, buf.data(), Size, false) && SessionBenchAll(fd, buf.data(), Size, true)) {
    }
    ::close(fd);
  });
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  double result = -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
    std::vector<char> buf(Size, 'x');
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = true;
    for (int i = 0; i < Count && ok; ++i)
      ok = SessionBenchAll(fd, buf.data(), Size, true) && SessionBenchAll(fd, buf.data(), Size, false);
    if (ok) result = Seconds(std::chrono::steady_clock::now() - t0) / Count;
  }
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  echo.join();
  ::close(ls);
  return result;
}

void BM_EncryptedTcpRequests(benchmark::State& state) {
  TFakeRegistryServer server;
  const int port = server.StartTcp();
  server.SetReply("PUSH", "ok");
  TCryptoInfo info;
  TSelkarConnectionTCP conn(QStringLiteral("127.0.0.1"), port);
  conn.Connect();
  if (!conn.InitVersion() || !conn.InitCrypto(rl1024, &info)) {
    state.SkipWithError("handshake failed");
    return;
  }
  const QByteArray cmd = QByteArray("PUSH") + QByteArray(kPayload, 'x');

  // The same work without the network, for the overhead share.
  TKryptaaja out, in, srv;
  for (TKryptaaja* k : {&out, &in, &srv}) {
    k->SetCryptoMode(cmOpenssl);
    k->SetSymmetricKey(info.PlaintextSymmetricKey);
  }
  const QByteArray replyCard = fakeserver::BuildCard({"Rok"});
  const QByteArray replyFrame = QByteArray("#") + IntToRaw(static_cast<int32_t>(replyCard.size() + 8)) +
                                QByteArray(8, '\0') + replyCard;

  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) benchmark::DoNotOptimize(conn.Request(cmd));
    const double total = Seconds(std::chrono::steady_clock::now() - t0);

    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) ClientWork(out, in, srv, cmd, replyFrame);
    // The server-side encryption of the reply is not the client's work.
    const auto t2 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) benchmark::DoNotOptimize(srv.Encrypt(replyFrame));
    const double own = Seconds(t2 - t1) - Seconds(std::chrono::steady_clock::now() - t2);

    const double echo = LoopbackEchoSeconds(static_cast<size_t>(out.Encrypt(RequestFrame(cmd)).size()), kRequests);
    if (echo <= 0) {
      state.SkipWithError("loopback echo failed");
      return;
    }

    state.counters["requests_per_s"] = kRequests / total;
    state.counters["MB_per_s"] = kRequests * static_cast<double>(kPayload) / total / 1e6;
    state.counters["client_us_per_request"] = 1e6 * own / kRequests;
    state.counters["echo_us_per_request"] = 1e6 * echo;
    state.counters["client_to_echo"] = own / kRequests / echo;
  }
}

BENCHMARK(BM_EncryptedTcpRequests)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
