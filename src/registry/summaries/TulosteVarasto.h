// The report store of a register: the registry's register named the
// register's name and ".tul", one card per saved printout definition of any
// kind (report-editor reports, list reports, CSV statistics, summaries,
// distributions). What every kind shares: the card's common fields, the
// kind words, creating the store, who may not save over a definition, a
// free name for a copy, and writing and deleting a card with the server's
// answer checked.
#pragma once

#include <QString>
#include <cstdint>

class TKanta;
class TRekKortti;

enum class TTulosteLaji { TulEdit, Luettelo, Csv, ArvYht, ValYht, PoisYht, Tilasto, KaytYht, Jakauma };

namespace tulostevarasto {

// Fields of a stored definition.
inline constexpr int32_t KenttaNimi = 2;
inline constexpr int32_t KenttaLaji = 3;
inline constexpr int32_t KenttaOmistaja = 15;
inline constexpr int32_t KenttaKaikkiKoulut = 20;
inline constexpr int32_t KenttaVainRyhma = 21;
inline constexpr int32_t KenttaEiRyhmaaTulArk = 22;
inline constexpr int32_t KenttaKetju = 25;
inline constexpr int32_t KenttaAllekirjoitus = 26;
inline constexpr int32_t KenttaSuomiFiViesti = 27;
inline constexpr int32_t KenttaTyypit = 70;
inline constexpr int32_t KenttaMaaritys = 100;
// Index size of a store made on demand.
inline constexpr int32_t IndeksinKoko = 10;

}  // namespace tulostevarasto

// The word field 3 holds ("TulEdit", "List", "csv", ...).
QString TulosteLajiSana(TTulosteLaji Laji);
// The condition that selects the kind in a search line: K3="tuledit".
QString TulosteLajiEhto(TTulosteLaji Laji);

// "<register>.tul".
QString TulosteVarastonNimi(const TKanta* Kanta);
// The register's store; nullptr when the server has none.
TKanta* EtsiTulosteVarasto(const TKanta* Kanta);
// The store, made on the server when it is missing; nullptr when it still
// cannot be had.
TKanta* LuoTulosteVarasto(const TKanta* Kanta);
// The same, and a store made here gets its field 2 defined as the text
// field "Tulosteen nimi" (the list reports and distributions make theirs
// so).
TKanta* LuoTulosteKanta(const TKanta* Kanta);

// A definition owned by another school than both the user's printout
// settings and the user's own (when both are set); never one not stored yet
// (owner -1).
bool TulosteVainLuku(int32_t Omistaja);
// The owner a definition saved for the first time gets: the user's
// printout-settings school.
int32_t TulosteidenOmistaja();

// Empties the card and fills the fields every kind writes: 2 the name
// (UTF-8), 3 the kind word, 15 the owner, 20 offered to all schools, 21 the
// group when there is one.
void KirjoitaTulosteenYhteiset(TRekKortti& Kortti, TTulosteLaji Laji, const QString& Nimi, int32_t Omistaja,
                               bool KaikkiKoulut, int32_t VainRyhma);

// Nimi when no definition of the kind the user can see has it, else the
// first free "Nimi (2)", "Nimi (3)", ...; a double quote of the name stands
// in the search as the one-character wildcard, and after a thousand tries
// the last name tried is taken.
QString VapaaTulosteNimi(const TKanta* Varasto, TTulosteLaji Laji, const QString& Nimi);

// Writes the card (of the store) as a new card when Numero is 0 or less,
// else over card Numero. The card's number; 0 when the server did not
// write it.
int32_t KirjoitaTulosteKortti(TRekKortti& Kortti, int32_t Numero);
// Deletes card Numero of the store; false when the server reports errors.
bool PoistaTulosteKortti(const TKanta* Varasto, int32_t Numero);
