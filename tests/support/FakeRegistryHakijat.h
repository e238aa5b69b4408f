// The applicant register "Hakijat" of the fake registry server: its field
// definitions and form (identity code in field 5, sex in 6, schools in 15),
// demo applicants, the demo user's rights on it, and the commands that
// move applicants into the student register ("SHAK") and update the
// teachers' workloads from study records ("OPTT").
#pragma once

#include <QString>
#include <cstdint>

class TFakeRegistryServer;

// A demo applicant's identity code that a new card can collide with.
inline const char* const FakeHakijaDemoHetu = "150907A123P";

void InstallFakeRegistryHakijat(TFakeRegistryServer& server);
