// The field, function and constant-field definitions of the demo registers
// (card 0 of "OppHenk", "Kurssit" and "KoulunTiedot"), named in Finnish,
// Swedish and English, so that stored lines read as names, the search-line
// builder offers a tree and the card forms find their fields. Field 1 of the
// student and course cards is the archive flag, as in every register that
// keeps an archive.
#pragma once

#include <vector>

class TFakeCardStore;
struct TFakeRegister;

void InstallFakeDemoKentat(TFakeCardStore& store);

// The student kinds ("OppTyyppi", a register the lists do not show: the
// search dialog's student-kind picker reads it) and the demo user's default
// kind, field 120 of the user's card. Call after the users' cards exist.
void InstallFakeDemoOppLajit(TFakeCardStore& store, std::vector<TFakeRegister>& registers);
