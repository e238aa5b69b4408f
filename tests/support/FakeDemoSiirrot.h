// The demo's transfer definitions: the cards of "savers" (supplied with the
// service, a transfer and a query definition), "ownsavers" (a user's own
// definition) and "querys" (a query export), whose registers the demo's
// field table defines; and the print request that fetches the exported
// cards' values.
#pragma once

class TFakeRegistryServer;

// Call after the card store is installed.
void InstallFakeDemoSiirrot(TFakeRegistryServer& server);
