// The attachments of a running demo: the server's file area and two
// attachments on the demo student Aino Aalto (card 1), with the demo
// user's group allowed to see, add and delete the students' attachments.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoLiitteet(TFakeRegistryServer& server);
