// The registry server's curriculum remap ("RMAP") in the fake: it reads the
// request's parameters and answers a short text of what it would have done
// (tests script their own answer with SetReply).
#pragma once

class TFakeRegistryServer;

void InstallFakeRegistryRemap(TFakeRegistryServer& Server);
