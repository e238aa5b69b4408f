// The demo group's rights on the demo's grade books (FakeDemoArviointikirjat.h):
// reading, editing, searching and every book operation.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoPkKirjat(TFakeRegistryServer& Server);
