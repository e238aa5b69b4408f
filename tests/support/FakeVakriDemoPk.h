// The registry side of the demo school's transfer to the registry: the
// demo registry gets cards for the demo timetable school's students,
// teachers, rooms and courses (found by their timetable identifiers), a
// school-info card and two course types, so that assessment books can be
// made for the demo school's groups.
#pragma once

class TFakeRegistryServer;

// Needs InstallFakeDemoData (card store and save handlers); installs the
// wider search over the store.
void InstallFakeDemoPk(TFakeRegistryServer& Server);
