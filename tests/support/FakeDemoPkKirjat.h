// The demo's assessment-book register for trying the client by hand: the
// register's field definitions and form, two books and the demo group's
// rights on them (reading, editing, searching and every book operation).
// Call after the demo data, the demo run's rights and the timetabling
// book registers exist.
#pragma once

class TFakeRegistryServer;

void InstallFakeDemoPkKirjat(TFakeRegistryServer& Server);
