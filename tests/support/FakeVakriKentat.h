// Where the timetabling server keeps the items of a change record ("MUUT"):
// an item's number is the editing window's, not the card's, so each object
// kind has its own table from item to card field and a rule for turning the
// item's bytes into the card's encoding. Written apart from the client's
// classes; the general fake and the lesson editor's fake both apply records
// through it.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

enum class TFakeVakriKentanMuoto {
  Sellaisenaan,     // the bytes as they come (texts, lists kept as such)
  Desimaali,        // decimal text -> compact integer
  Kompakti,         // an integer of 1, 2 or 4 bytes -> compact integer
  Int32,            // an integer of 1, 2 or 4 bytes -> always 4 bytes
  IdxLista,         // 4-byte indices -> an object list
  DesimaaliPlus,    // decimal text kept as text; 0 or empty removes the field
  Lippu,            // "1" sets, anything else removes
  Numero,           // "1" or "0", always present
  Murto,            // a 4-byte fraction; the single "0" removes the field
  MurtoTeksti,      // a fraction as text ("2 1/2", "1,5"), kept as a 4-byte fraction; "0" removes it
  Nyt,              // the server's current date-time
  Laskutunniste,    // one part of the "^"-joined billing identifiers
  PalkinResurssit,  // a bar's resources of one type within its resource list
  Luokittain,       // "#CLASSWISE_ON" sets the flag, "#CLASSWISE_OFF" removes it
  Pvm,              // "dd.mm.yyyy" -> the day number as a compact integer; empty removes
};

struct TFakeVakriKohde {
  int32_t Kentta = 0;
  TFakeVakriKentanMuoto Muoto = TFakeVakriKentanMuoto::Sellaisenaan;
  int32_t Lisa = 0;  // the billing part (0..4) or the bar resources' type code
};

// The card field that item Koodi sets on an object of type Tyyppi; false for
// an item that the server keeps nowhere on such a card.
bool FakeVakriMuutoksenKentta(int32_t Tyyppi, uint8_t Koodi, TFakeVakriKohde& Kohde);

// Applies one item to a card's fields (field 2 gives the object's type).
// TyyppiOf gives the type of another object of the school by index (the
// bar's resource lists are split by type), -1 for none. An empty value
// removes the field. False when the card keeps no such item (nothing changes).
bool FakeVakriSovitaKohta(uint8_t Koodi, const QByteArray& Arvo, std::map<int32_t, QByteArray>& Kentat,
                          const std::function<int32_t(int32_t)>& TyyppiOf);

// The compact integer of a card (1 byte unsigned, 2 or 4 bytes signed; any
// other length is 0).
int32_t FakeVakriLueKompakti(const QByteArray& b);
// A card's object list: a 16-bit count, then each index as a compact
// integer with a 16-bit length. Reading stops at the count or a cut list
// and leaves out indices below 1.
std::vector<uint32_t> FakeVakriOlioLista(const QByteArray& b);
QByteArray FakeVakriOlioListaBuf(const std::vector<uint32_t>& Oliot);
// A date list field: each day 2 bytes, or FF FF and 4 bytes for a day
// beyond 65534.
std::vector<int32_t> FakeVakriLuePaivat(const QByteArray& b);
QByteArray FakeVakriPaivatBuf(const std::vector<int32_t>& Paivat);

// The lunch shift of a bar (change item 59): each slot of its placement
// (field 78) becomes its alternative slot, or back the slot it stands for,
// and the start (field 77) follows the first slot. Kortti gives another
// card's fields by index.
void FakeVakriVaihdaRuokavuoro(bool Vaihtoehtoon, std::map<int32_t, QByteArray>& Palkki,
                               const std::function<std::map<int32_t, QByteArray>(uint32_t)>& Kortti);
