// Answers of the fake registry server's "PRNT" for report-editor printouts,
// computed from its card store: for each printed card, every place of
// every grid gets the value of its first alternative whose condition the
// card meets (a data definition read from the card, else the fixed text),
// tagged with the definition cell that produced it. A list printout gets
// one printed card holding every card's values, each card ended by a
// "CARD" marker. Count, sum, average and cross-reference cells stay empty.
#pragma once

#include "support/FakeRegistryPrnt.h"

class TFakeCardStore;

TFakePrntVastaaja FakeTulosteVastaaja(const TFakeCardStore& Store);

// One value of a reply block: definition row and column, sub-index, type
// code and text (UTF-8); and the markers "CARD" and "CRLF".
QByteArray FakeTulosteArvo(int32_t Rivi, int32_t Sarake, const QString& Teksti, int Alaindeksi = 0, int Tyyppi = 0);
QByteArray FakeTulosteMerkki(const char* Merkki);
