// Requests of 4 KB through the encrypting TCP transport to the fake
// registry server on loopback: requests per second, megabytes per second,
// and the share of the run spent in the client's own framing, CRC and
// encryption (target below 20 %).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <chrono>

#include "Utils/utils.h"
#include "record/kortti.h"
#include "session/MyCRC.h"
#include "session/StrongCrypto.h"
#include "session/VuDerovuSock.h"
#include "support/FakeRegistryServer.h"

namespace {

constexpr int kRequests = 10000;
constexpr int kPayload = 4096;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The client's own work for one request and its reply, without the socket:
// card, frame with CRC, encryption; decryption and frame cutting of a reply.
void ClientWork(TKryptaaja& out, TKryptaaja& in, TKryptaaja& server, const QByteArray& cmd,
                const QByteArray& replyFrame) {
  TRekKorttiBase card;
  card.AddNew(QByteArray("Q") + cmd);
  const QByteArray body = PackLen32(QByteArray()) + PackLen32(card.Data());
  QByteArray frame = QByteArray("%") + IntToRaw(static_cast<int32_t>(body.size() + 8)) + CardinalToRaw(1) +
                     CardinalToRaw(CrcLaske(body)) + body;
  benchmark::DoNotOptimize(out.Encrypt(frame));
  in.Decrypt(server.Encrypt(replyFrame));
  QByteArray plain = in.AvattuData();
  TRekKorttiBase reply;
  reply.SetData(plain.mid(13));
  benchmark::DoNotOptimize(reply.Get(1));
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

    state.counters["requests_per_s"] = kRequests / total;
    state.counters["MB_per_s"] = kRequests * static_cast<double>(kPayload) / total / 1e6;
    state.counters["client_overhead_pct"] = 100.0 * own / total;
  }
}

BENCHMARK(BM_EncryptedTcpRequests)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
