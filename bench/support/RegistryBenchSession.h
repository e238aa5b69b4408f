// The fake registry server on loopback and a client session logged in as
// the demo user, as the registry benchmarks open it: the program-wide
// session, register list and field catalogue point at it while it is open.
// A benchmark installs what it needs on Server before Open().
#pragma once

#include <QString>
#include <memory>

#include "record/ArvCacheBase.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "registry/grades/OhjelmanCachet.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "support/FakeRegistryServer.h"

struct TRegistryBenchSession {
  TFakeRegistryServer Server;
  TClientKannat Kannat;
  TSelkarKentat Kentat;
  std::unique_ptr<TVuDerovuTalk> Talk;
  std::unique_ptr<TOhjelmanCachet> Cachet;
  std::unique_ptr<TOhjelmanCachetScope> CachetScope;
  std::unique_ptr<TArvosanaCacheScope> ArvosanaScope;

  TRegistryBenchSession() = default;
  TRegistryBenchSession(const TRegistryBenchSession&) = delete;
  TRegistryBenchSession& operator=(const TRegistryBenchSession&) = delete;

  // Starts the server and logs in as user 1; false (Talk empty) when the
  // connection fails.
  bool Open() {
    const int portti = Server.StartTcp();
    Talk = std::make_unique<TVuDerovuTalk>(&Kannat, false, ctOther);
    if (Talk->Connect(QStringLiteral("127.0.0.1"), portti, pTCP) != csOk) {
      Talk.reset();
      return false;
    }
    SetSelkarTalk(Talk.get());
    SetClientKannat(&Kannat);
    Talk->Helo(true);
    SetSelkarKentat(&Kentat);
    Talk->Oikeudet()->SetLoggedUser(1);
    Talk->Oikeudet()->ReadOikeudet();
    return true;
  }

  // The program's shared caches (grades, courses), for what reads them.
  void OpenCaches() {
    Cachet = std::make_unique<TOhjelmanCachet>(Talk.get(), &Kannat);
    Cachet->Luo();
    CachetScope = std::make_unique<TOhjelmanCachetScope>(*Cachet);
    ArvosanaScope = std::make_unique<TArvosanaCacheScope>(*Cachet);
  }

  ~TRegistryBenchSession() {
    ArvosanaScope.reset();
    CachetScope.reset();
    Cachet.reset();
    if (Talk) {
      SetSelkarKentat(nullptr);
      SetClientKannat(nullptr);
      SetSelkarTalk(nullptr);
      Talk.reset();
    }
    Server.Stop();
  }
};
