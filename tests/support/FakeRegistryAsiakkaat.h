// The calendar register ("Kalenteri") and the maker's customer registers of
// the fake registry server: customers ("quorasdata") with their
// municipalities ("kunnat") and contact persons ("quoryhteyshenkilot"), and
// the customers' login keys ("quorkeys"), with definitions, forms, demo
// cards and the demo administrator's (group 3) rights on them.
//
// Searches of the calendar register are answered here: conditions K1=%B0%,
// K1=%B1%, V1>n and V1=n joined by AND (a leading "#ALL#" and brackets are
// dropped), and the date field K2 displayed as "dd.mm.yyyy" as the real
// server shows a date; searches of other registers go to the "HAE "
// handler that was set before.
#pragma once

class TFakeRegistryServer;

void InstallFakeRegistryAsiakkaat(TFakeRegistryServer& server);
// Only the calendar searches, over the "HAE " handler set now (again after
// a fixture installed the card store's own).
void InstallFakeKalenteriHaku(TFakeRegistryServer& server);
