// Saved searches and sort orders of the demo registers: the registers
// "OppHenk.hku" and "Kurssit.hku" (added to Registers) with items of the
// demo school, one of another school visible in all schools, default and
// info marks, and a search that asks a date when it runs.
#pragma once

#include <vector>

class TFakeCardStore;
struct TFakeRegister;

void InstallFakeDemoHaut(TFakeCardStore& store, std::vector<TFakeRegister>& registers);
