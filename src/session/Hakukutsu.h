// What every list screen does with search hits: the reply readers (of
// HakuVastaus.h), finding and inserting hits, shortening their texts, card
// numbers as a search line (KorttinumerotHakuriviksi of clioikeudet.h) and
// field numbers out of one, the saved searches, sort orders and search types
// of a register, and a card's photo. No state of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "record/kentat.h"
#include "session/HakuVastaus.h"
#include "session/clioikeudet.h"

class TKanta;
class TSafeTList;

// True when a hit has the number.
bool NumeroOsumissa(const TPikaHakuOsumat& Lista, int32_t Numero);
// The first hit whose text is exactly Teksti (case counts), or -1.
int EtsiOsumaTekstilla(const TPikaHakuOsumat& Lista, const QString& Teksti);
// Inserts (Numero, Nimi) at Paikka (0 to the length; ERangeError otherwise);
// with VainUusi nothing happens when a hit of exactly that text exists.
void LisaaOsuma(TPikaHakuOsumat& Lista, int Paikka, int32_t Numero, const QString& Nimi, bool VainUusi);
TIntegerArray OsumienNumerot(const TPikaHakuOsumat& Lista);
// Each text becomes its part before Erotin (or, when that is blank, the part
// after it), trailing blanks removed; then the hits are sorted by text in
// Finnish order. An empty Erotin only sorts.
void LyhennaOsumaTekstit(TPikaHakuOsumat& Lista, const QString& Erotin);
// The digits after the first "K" of a field reference (K12^V1 gives 12);
// 0 without a "K" or a digit after it.
int32_t KenttaNumeroRivilta(const QString& S);

// Card number, label (with its default, info and other-school marks) and
// the search line or sort order of one saved item.
using TValmisHakuCallback = std::function<void(int32_t Kortti, const QString& Nimi, const QString& Rivi)>;

// Kind 1: saved searches (with search type Tyyppi when not empty); kind 2:
// saved sort orders. Reads register Kanta's "<name>.hku"; nothing when the
// register list has none.
void HaeValmiitHaut(TKanta* Kanta, const TValmisHakuCallback& Callback, int Laji, const QString& HakuTyyppi);
void HaeValmiitAakkostukset(TKanta* Kanta, const TValmisHakuCallback& Callback);

// Splits one row of the saved-item search ("name <|> line <|> default
// [<|> info] <|> owner") into the label and the line. AsetusIdHaut is the
// user's own saved-search school.
void PuraValmisHakuRivi(const QString& Rivi, int32_t AsetusIdHaut, QString& Nimi, QString& HakuRivi);

// Equal once every "{" and "}" is taken out of both.
bool SamatIlmanSulkeita(const QString& A, const QString& B);

namespace hakukutsu {

// A printout and search type of the register "tultype": Nimi its name
// (field 2), LNimi that name in the user's language. Owned by the list that
// holds it.
class THakuTyyppi {
 public:
  QString Nimi;
  QString LNimi;
};

}  // namespace hakukutsu

// Refills Lista (of hakukutsu::THakuTyyppi objects, sorted by its own
// OnSortCompare) with an empty type and the search types of "tultype"; its
// old objects are freed. Without a "tultype" register the list stays.
void HaeHakuTyypit(TSafeTList& Lista);

// The photo bytes (field 60007) of a card; empty without a register, without
// a photo, or for a student who has not allowed it to be shown (field 1723).
QByteArray HaeKortinKuva(TKanta* Kanta, int32_t Kortti);
