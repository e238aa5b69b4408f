// The demo's transfer definitions: the registers "savers" (supplied with the
// service, a transfer and a query definition), "ownsavers" (a user's own
// definition) and "querys" (a query export), their field definitions and
// cards; their searches with display expressions ("K2+\" (\"+K50+\")\"");
// and the print request that fetches the exported cards' values.
#pragma once

class TFakeRegistryServer;

// Call after the card store and its "HAE " handler are installed.
void InstallFakeDemoSiirrot(TFakeRegistryServer& server);
