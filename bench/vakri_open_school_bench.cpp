// Opening a 20,000-student school served by the fake timetabling server on
// loopback (200 classes, 400 teachers, 100 rooms, 500 courses, 2,000 groups
// of 30 students, 10,000 placed bars): from the timetabling login (connect,
// key exchange, LOGN) through the file list to the school ready in the
// model, by TCP and by HTTPS. Goal: under 2 s. The counters split the time
// into login, file list and opening (EXPO and the import), and give for
// each the part the opening thread spent off the processor, waiting for the
// server (its wall time less its own CPU time). The demo school is opened
// by both in one run, side by side.
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// The calling thread's CPU time in milliseconds.
double OpenBenchThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_OpenSchoolFromLogin(benchmark::State& state) {
  const TProtocol protokolla = state.range(0) == 0 ? pTCP : pHTTP;
  TOpenBenchServer& s = OpenBenchServer();
  const int portti = protokolla == pTCP ? s.Server.TcpPort() : s.Server.HttpsPort();
  TVakriConnectionBase::SetRequestTimeoutMs(60000);
  double login = 0, lista = 0, avaus = 0;
  double loginOdotus = 0, listaOdotus = 0, avausOdotus = 0;
  int oppilaita = 0, palkkeja = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TLibNokoUtils::ResetForTesting();
    auto talk = std::make_unique<TVakriKoulutManagerClient>();
    state.ResumeTiming();
    const double c0 = OpenBenchThreadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    if (talk->Connect(QStringLiteral("127.0.0.1"), portti, protokolla) != csOk ||
        !talk->Login(QStringLiteral("demo"), QStringLiteral("F"), QString())) {
      state.SkipWithError("login failed");
      break;
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double c1 = OpenBenchThreadCpuMs();
    if (!talk->HaeSallitutKoulut(false, false)) {
      state.SkipWithError("file list failed");
      break;
    }
    const auto t2 = std::chrono::steady_clock::now();
    const double c2 = OpenBenchThreadCpuMs();
    TVakriKoulu* koulu = talk->AvaaKoulu(kOpenBenchFile, false);
    const auto t3 = std::chrono::steady_clock::now();
    const double c3 = OpenBenchThreadCpuMs();
    if (!koulu) {
      state.SkipWithError("opening failed");
      break;
    }
    benchmark::DoNotOptimize(koulu);
    state.PauseTiming();
    login += OpenBenchMs(t1 - t0);
    lista += OpenBenchMs(t2 - t1);
    avaus += OpenBenchMs(t3 - t2);
    loginOdotus += OpenBenchMs(t1 - t0) - (c1 - c0);
    listaOdotus += OpenBenchMs(t2 - t1) - (c2 - c1);
    avausOdotus += OpenBenchMs(t3 - t2) - (c3 - c2);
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
    state.counters["login_wait_ms"] = loginOdotus / n;
    state.counters["list_wait_ms"] = listaOdotus / n;
    state.counters["open_wait_ms"] = avausOdotus / n;
  }
  state.counters["students"] = oppilaita;
  state.counters["bars"] = palkkeja;
}
BENCHMARK(BM_OpenSchoolFromLogin)->ArgName("https")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The demo school of scripts/run opened by TCP and by HTTPS in turn, each
// from the login through the file list to the school in the model. Goal:
// the HTTPS open within 1.3 times the TCP open of the same run.
struct TDemoOpenServer {
  TFakeVakriServer Server;
  QString Tiedosto;
  TDemoOpenServer() {
    THttpClient::SetExtraTrustedCertificates(testsupport::TestCertificates().CaCertPem);
    Tiedosto = InstallFakeVakriDemoKoulu(Server, {QStringLiteral("demo")}).Tiedosto;
    Server.StartTcp();
    Server.StartHttps();
  }
};

TDemoOpenServer& DemoOpenServer() {
  static TDemoOpenServer s;
  return s;
}

// Adds the login, file list and opening times in milliseconds; false when
// one of them failed.
bool DemoOpen(TDemoOpenServer& s, TProtocol Protokolla, double Ms[3]) {
  TLibNokoUtils::ResetForTesting();
  auto talk = std::make_unique<TVakriKoulutManagerClient>();
  const int portti = Protokolla == pTCP ? s.Server.TcpPort() : s.Server.HttpsPort();
  const auto t0 = std::chrono::steady_clock::now();
  if (talk->Connect(QStringLiteral("127.0.0.1"), portti, Protokolla) != csOk ||
      !talk->Login(QStringLiteral("demo"), QStringLiteral("F"), QString()))
    return false;
  const auto t1 = std::chrono::steady_clock::now();
  if (!talk->HaeSallitutKoulut(false, false)) return false;
  const auto t2 = std::chrono::steady_clock::now();
  TVakriKoulu* koulu = talk->AvaaKoulu(s.Tiedosto, false);
  const auto t3 = std::chrono::steady_clock::now();
  if (!koulu) return false;
  Ms[0] += OpenBenchMs(t1 - t0);
  Ms[1] += OpenBenchMs(t2 - t1);
  Ms[2] += OpenBenchMs(t3 - t2);
  talk->Disconnect();
  return true;
}

void BM_OpenDemoSchoolTcpAndHttps(benchmark::State& state) {
  TDemoOpenServer& s = DemoOpenServer();
  TVakriConnectionBase::SetRequestTimeoutMs(60000);
  double tcp[3] = {0, 0, 0}, https[3] = {0, 0, 0};
  for (auto _ : state) {
    if (!DemoOpen(s, pTCP, tcp) || !DemoOpen(s, pHTTP, https)) {
      state.SkipWithError("opening failed");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  const double tcpMs = (tcp[0] + tcp[1] + tcp[2]) / n, httpsMs = (https[0] + https[1] + https[2]) / n;
  state.counters["tcp_ms"] = tcpMs;
  state.counters["https_ms"] = httpsMs;
  state.counters["https_per_tcp"] = tcpMs > 0 ? httpsMs / tcpMs : 0;
  state.counters["tcp_login_ms"] = tcp[0] / n;
  state.counters["https_login_ms"] = https[0] / n;
  state.counters["tcp_list_ms"] = tcp[1] / n;
  state.counters["https_list_ms"] = https[1] / n;
  state.counters["tcp_open_ms"] = tcp[2] / n;
  state.counters["https_open_ms"] = https[2] / n;
}
BENCHMARK(BM_OpenDemoSchoolTcpAndHttps)->Unit(benchmark::kMillisecond)->Iterations(10);

// Closing a logged-in timetabling connection: the session's Disconnect
// (QUIT and the close) and the freeing of the session, which ends the
// connection's reader thread. The anchor, in the same iteration, is one
// request's round trip over the same connection: the close should cost
// about that, not the reader's pause after the link ends.
void BM_CloseConnection(benchmark::State& state) {
  const TProtocol protokolla = state.range(0) == 0 ? pTCP : pHTTP;
  TDemoOpenServer& s = DemoOpenServer();
  const int portti = protokolla == pTCP ? s.Server.TcpPort() : s.Server.HttpsPort();
  TVakriConnectionBase::SetRequestTimeoutMs(60000);
  double kierros = 0, katkaisu = 0, vapautus = 0;
  for (auto _ : state) {
    TLibNokoUtils::ResetForTesting();
    auto talk = std::make_unique<TVakriKoulutManagerClient>();
    if (talk->Connect(QStringLiteral("127.0.0.1"), portti, protokolla) != csOk ||
        !talk->Login(QStringLiteral("demo"), QStringLiteral("F"), QString())) {
      state.SkipWithError("login failed");
      return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(talk->GetLdapOikeudet());
    const auto t1 = std::chrono::steady_clock::now();
    talk->Disconnect();
    const auto t2 = std::chrono::steady_clock::now();
    talk.reset();
    const auto t3 = std::chrono::steady_clock::now();
    kierros += OpenBenchMs(t1 - t0);
    katkaisu += OpenBenchMs(t2 - t1);
    vapautus += OpenBenchMs(t3 - t2);
  }
  const double n = static_cast<double>(state.iterations());
  if (n <= 0) return;
  state.counters["roundtrip_ms"] = kierros / n;
  state.counters["disconnect_ms"] = katkaisu / n;
  state.counters["free_ms"] = vapautus / n;
}
BENCHMARK(BM_CloseConnection)->ArgName("https")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
