// The field, function and constant-field definitions of the demo registers
// (card 0 of "OppHenk", "Kurssit" and "KoulunTiedot"), named in Finnish,
// Swedish and English, so that stored lines read as names and the
// search-line builder offers a tree.
#pragma once

class TFakeCardStore;

void InstallFakeDemoKentat(TFakeCardStore& store);
