// Key registration on the fake registry server: "PREF" "rsa" stores the sent
// public key on the named user, so a later key login of that user works.
#pragma once
#include <QString>
#include "support/FakeRegistryServer.h"

// Replaces the "PREF" handler: "rsa" with a readable public key registers it
// for Login (200), anything else gets 400.
void InstallFakeKeyRegistration(TFakeRegistryServer& server, const QString& login);
