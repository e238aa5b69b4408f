/*
 * Sets up the card and save stores on the server, adds the workload register unless its name is
 * already there, and gives the teacher register a card for each given teacher it lacks.
 */
#include "support/FakeRegistryTyomaarat.h"

#include <mutex>

#include "support/FakeCardStore.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistrySave.h"

void InstallFakeTyomaarat(TFakeRegistryServer& server,
                          const std::map<int32_t, std::pair<QByteArray, QByteArray>>& opettajat) {
  TFakeCardStore& store = TFakeCardStore::Install(server);
  TFakeSaveStore::Install(server);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    // The lock covers both the lookup and the push_back, so two installs cannot each find the name
    // missing and add it twice. It ends with the block, before the card store is used again.
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindRegister(QStringLiteral("opttyomaarat"))) {
      TFakeRegister r;
      r.Name = QStringLiteral("opttyomaarat");
      r.Fi = QStringLiteral("Opettajien työmäärät");
      r.Sv = r.Fi;
      r.En = QStringLiteral("Teacher workloads");
      s.Registers.push_back(r);
    }
  }
  store.SetLink(QStringLiteral("opttyomaarat"), 3, QStringLiteral("opthenk"));
  // Field 15 of a teacher card (the teacher's schools) is copied onto the
  // workload card as it is. A teacher the registry already has keeps its
  // card.
  for (const auto& [kortti, nimi] : opettajat)
    if (store.CardBytes(QStringLiteral("opthenk"), kortti).isEmpty())
      store.Put(QStringLiteral("opthenk"), kortti,
                {{2, nimi.first}, {3, nimi.second}, {5, nimi.second.split(' ').first()},
                 {15, fakeserver::FakeMulti({QByteArray(1, '\x01')})}});
}
