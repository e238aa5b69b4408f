// The teachers' workload register "opttyomaarat" of the fake registry
// server: the register, its link from field 3 to the teacher register and
// registry cards for the given teachers (card number -> surname and first
// names, Windows-1252). The saves and searches are the card store's; a
// refused save is TFakeSaveStore::RefuseNextSave.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>

class TFakeRegistryServer;

void InstallFakeTyomaarat(TFakeRegistryServer& server,
                          const std::map<int32_t, std::pair<QByteArray, QByteArray>>& opettajat);
