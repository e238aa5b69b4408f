// The field, function and constant-field definitions of the demo registers
// (card 0 of "OppHenk", "Kurssit" and "KoulunTiedot"), named in Finnish,
// Swedish and English, so that stored lines read as names, the search-line
// builder offers a tree and the card forms find their fields. Field 1 of the
// student and course cards is the archive flag, as in every register that
// keeps an archive.
#pragma once

class TFakeCardStore;

void InstallFakeDemoKentat(TFakeCardStore& store);
