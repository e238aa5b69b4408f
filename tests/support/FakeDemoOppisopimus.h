// The demo's apprenticeship billing: two workplace-instruction cards with
// their workplaces, partner companies and banks, the procurement contract's
// partner, orderer and students, and four students with an account, an
// employer and a payment plan of two due rounds of the invoice type
// "Oppisopimuskoulutus", two of them half paid by a company. Call after
// the demo's workday data and invoicing registers are installed.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoOppisopimus(TFakeRegistryServer& Server);
