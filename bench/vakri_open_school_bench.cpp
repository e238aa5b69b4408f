// Opening a 20,000-student school served by the fake timetabling server on
// loopback (200 classes, 400 teachers, 100 rooms, 500 courses, 2,000 groups
// of 30 students, 10,000 placed bars): from the timetabling login (connect,
// key exchange, LOGN) through the file list to the school ready in the
// model, by TCP and by HTTPS. Goal: under 2 s. The counters split the time
// into login, file list and opening (EXPO and the import).
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/HttpClient.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/TestCertificates.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

const QString kOpenBenchFile = QStringLiteral("isokoulu.vkr");

struct TOpenBenchServer {
  TFakeVakriServer Server;
  TOpenBenchServer() {
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    Server.AddUser(QStringLiteral("demo"), QString());
    InstallFakeVakriKoulu(Server, 4200, kOpenBenchFile, QStringLiteral("Iso lukio"), FakeVakriIsoKoko());
    Server.StartTcp();
    Server.StartHttps();
  }
};

TOpenBenchServer& OpenBenchServer() {
  static TOpenBenchServer s;
  return s;
}

double OpenBenchMs(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_OpenSchoolFromLogin(benchmark::State& state) {
  const TProtocol protokolla = state.range(0) == 0 ? pTCP : pHTTP;
  TOpenBenchServer& s = OpenBenchServer();
  const int portti = protokolla == pTCP ? s.Server.TcpPort() : s.Server.HttpsPort();
  TVakriConnectionBase::SetRequestTimeoutMs(60000);
  double login = 0, lista = 0, avaus = 0;
  int oppilaita = 0, palkkeja = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TLibNokoUtils::ResetForTesting();
    auto talk = std::make_unique<TVakriKoulutManagerClient>();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    if (talk->Connect(QStringLiteral("127.0.0.1"), portti, protokolla) != csOk ||
        !talk->Login(QStringLiteral("demo"), QStringLiteral("F"), QString())) {
      state.SkipWithError("login failed");
      break;
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (!talk->HaeSallitutKoulut(false, false)) {
      state.SkipWithError("file list failed");
      break;
    }
    const auto t2 = std::chrono::steady_clock::now();
    TVakriKoulu* koulu = talk->AvaaKoulu(kOpenBenchFile, false);
    const auto t3 = std::chrono::steady_clock::now();
    if (!koulu) {
      state.SkipWithError("opening failed");
      break;
    }
    benchmark::DoNotOptimize(koulu);
    state.PauseTiming();
    login += OpenBenchMs(t1 - t0);
    lista += OpenBenchMs(t2 - t1);
    avaus += OpenBenchMs(t3 - t2);
    oppilaita = koulu->Oppilaat()->Count();
    palkkeja = koulu->Palkit()->Count();
    talk->Disconnect();
    talk.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["login_ms"] = login / n;
    state.counters["list_ms"] = lista / n;
    state.counters["open_ms"] = avaus / n;
  }
  state.counters["students"] = oppilaita;
  state.counters["bars"] = palkkeja;
}
BENCHMARK(BM_OpenSchoolFromLogin)->ArgName("https")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
