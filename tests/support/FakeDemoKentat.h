// The field, function and constant-field definitions of the demo registers
// (card 0: field 1 the fields, field 2 the functions, field 100 the sort
// order of school 1), named in Finnish, Swedish and English, so that stored
// lines read as names, the search-line builder offers a tree and the card
// forms find their fields. One table for the whole demo: every installer
// puts its cards by these definitions.
//
// The layouts the registers' controllers read: field 1 is the archive flag
// of every register that keeps an archive; persons keep the surname in 2
// and the first names in 3; students the call name in 4, the identity code
// in 5, the sex in 6 and the class (a link to "Lk") in 8; teachers the
// identity code in 4, the call name in 5 and the sex in 19; courses the
// name in 2, the abbreviation in 3 and the code in 4; classes, schools,
// user groups and the other registers their name in 2.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "support/FakeDemoLomakkeet.h"

class TFakeCardStore;
struct TFakeRegister;

// One demo register: its name, its names in the lists ("hide" keeps it out
// of them), its school field and its definitions.
struct TFakeDemoRekisteri {
  QString Nimi;
  QString Fi, Sv, En;
  int32_t IndexKentta = 0;
  std::vector<fakeserver::TFakeKentta> Kentat;
  std::vector<fakeserver::TFakeKentta> Funktiot;
  QString Aakkostus;  // the name list's sort order; empty: none stored
};

// Every register of the demo, in the order the server lists them.
const std::vector<TFakeDemoRekisteri>& FakeDemoRekisterit();
// The register of that name (case ignored); nullptr when the demo has none.
const TFakeDemoRekisteri* FakeDemoRekisteri(const QString& nimi);
// A definition of one register; nullptr when it has none of that number.
const fakeserver::TFakeKentta* FakeDemoKentta(const QString& kanta, int32_t numero);

// Card 0 of every demo register (definitions, functions, sort order),
// kept with what the card already holds (names per school, ...).
void InstallFakeDemoKentat(TFakeCardStore& store);
// Card 0 of one demo register the same way.
void InstallFakeDemoKentat(TFakeCardStore& store, const QString& kanta);
// The links of the demo's link fields for the fake's searches ("Kn^Km").
void InstallFakeDemoLinkit(TFakeCardStore& store);

// A register of the demo's list (the register list's entry).
TFakeRegister FakeDemoListaRekisteri(const TFakeDemoRekisteri& r);
