// The national curriculum service of the demo, as the fake registry
// server's web requests answer it: the code service's education types,
// two qualifications in pages of the qualification list (all, by type, by
// record number) and their parts; and the qualification register that
// the import fills, with the service's identifiers on the demo's two
// qualifications.
#pragma once

#include <QByteArray>
#include <QString>

class TFakeRegistryServer;

namespace fakeeperusteet {

constexpr int32_t kSahko = 3397615;
constexpr int32_t kLiiketalous = 7614470;
// The demo school's organisation identifier (field 44 of its card).
extern const char* const kDemoOid;

// The path of the service's qualification list, and of one qualification.
QString PerusteetPolku();
QString PerustePolku(int32_t Id);
QString KoulutustyypitPolku();

}  // namespace fakeeperusteet

// Call after the card store and the national demo data are installed.
void InstallFakeDemoEPerusteet(TFakeRegistryServer& server);
