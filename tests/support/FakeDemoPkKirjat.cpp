#include "support/FakeDemoPkKirjat.h"

#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryServer.h"

void InstallFakeDemoPkKirjat(TFakeRegistryServer& Server) {
  // The books themselves are the demo's (FakeDemoArviointikirjat.h); here
  // the demo group's rights on them: reading, editing, new cards, printing,
  // searching, the sort order and the book operations (244-252).
  const QByteArray oikeudet("\x01\x02\x03\x05\x06\x0f\x14\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc", 16);
  FakeDemoSetRights(Server.State<TFakeCardStore>(), 1, {{"pkhenk", oikeudet}});
}
