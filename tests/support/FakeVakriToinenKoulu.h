// A second school beside the demo school on the fake timetabling server:
// a smaller evening line whose teachers and rooms are the demo school's
// first ones by identifier, so that a person or room can be busy in the
// other school at the same time.
#pragma once

#include "support/FakeVakriDemoKoulu.h"

// Its sizes (teachers and rooms a subset of the demo school's).
TFakeVakriKoulunKoko FakeVakriToisenKoulunKoko();
// Registers the school ("demoiltalinja.vkr") with its one published file.
TFakeVakriDemoTiedosto InstallFakeVakriToinenKoulu(TFakeVakriServer& Server);
