// The registry server of a running demo, as selkar-fakeservers starts it:
// the demo data (FakeDemoData.h) and what a running demo adds to it (the
// run's rights, the logged-in users and service reports, the registry
// import's and the administrators' registers, the timetabling school's
// persons and teachers' workloads, the server's commands, the numbered-text
// catalogue of FakeDemoTekstit.h under the user "tekstit"), in one place so
// that the program and the tests of the running demo have the same server.
#pragma once

#include "support/FakeDemoData.h"

class TFakeRegistryServer;

TFakeDemoInfo InstallFakeDemoPalvelin(TFakeRegistryServer& registry);
