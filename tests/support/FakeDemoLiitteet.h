// The demo's attachments: the server's file area and two attachments on
// the demo student Aino Aalto (card 1), each with its card in the
// attachments register "liitteet" (whose field 5, shown in the web service,
// the listing follows), and the demo user's group allowed to see, add and
// delete the students' attachments. Part of the demo data.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoLiitteet(TFakeRegistryServer& server);
