// The timetable database card format: the value encodings of the fields,
// the common fields of every object card, object lists and references by
// object index, the table of card type codes, the database stream (a whole
// school as length-prefixed cards) and the change feed ("Y"/"N" cards and
// "D" deletions).
//
// A card is a record-model card whose number is the object's index. Readers
// never trust a length or a count beyond the bytes they were given.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"

class TRekKorttiBase;
class TSafeTList;
class TVakriBaseClass;
class TVakriKoulu;

// A card, list or stream that cannot be written or read in this format.
SELKAR_DECLARE_EXCEPTION(EVakriKorttiVirhe, Exception)

namespace vakrikortti {
// Fields common to every object card.
constexpr int32_t KenttaTyyppi = 2;
constexpr int32_t KenttaPiilotaHoplossa = 998;
constexpr int32_t KenttaLukittu = 999;

// The count of an object list is a signed 16-bit number.
constexpr int32_t OlioListaMaxLkm = 32767;

// Change feed markers.
constexpr char MerkkiMajor = 'Y';
constexpr char MerkkiMinor = 'N';
constexpr char MerkkiPoisto = 'D';
// A feed record this long or shorter is a deletion.
constexpr int32_t PoistoMaxPituus = 5;
}  // namespace vakrikortti

// Whether a type code may be stored as a card (the writer refuses others,
// the reader creates nothing for them).
bool IsVakriKorttiTyyppi(int32_t Tyyppi);
// Raises EVakriKorttiVirhe for a code that is not stored as a card.
void TarkistaVakriKorttiTyyppi(int32_t Tyyppi);
// Whether an object of type code Tyyppi is what a reference of the expected
// code Odotettu accepts: an exact code, -1 any resource, -2 any group of
// types 10, 11 and 39, 0 anything.
bool VakriTyyppiKelpaa(int32_t Tyyppi, int32_t Odotettu);

// ---------------------------------------------------------------------------
// Value encodings on a card. Each writer removes the field where its
// encoding says an empty value is absent.

void AddAnsiText(TRekKorttiBase& Kortti, int32_t Kentta, const QString& Value);
QString GetAnsiText(TRekKorttiBase& Kortti, int32_t Kentta);
void AddRaw(TRekKorttiBase& Kortti, int32_t Kentta, const QByteArray& Value);
// Compact integer: 0 removes the field.
void AddCompact(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Value);
int32_t GetCompact(TRekKorttiBase& Kortti, int32_t Kentta);
// Always 4 bytes, also for 0.
void AddInt32(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Value);
// Read with the compact decoder: 4 bytes signed; other lengths as compact.
int32_t GetInt32(TRekKorttiBase& Kortti, int32_t Kentta);
void AddDecimalText(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Value);
int32_t GetDecimalText(TRekKorttiBase& Kortti, int32_t Kentta, int32_t Default);
// "1" for true; false removes the field. Reads true only for exactly "1".
void AddFlag(TRekKorttiBase& Kortti, int32_t Kentta, bool Value);
bool GetFlag(TRekKorttiBase& Kortti, int32_t Kentta);
// Always one byte, "1" or "0".
void AddDigit(TRekKorttiBase& Kortti, int32_t Kentta, bool Value);
// The stored byte string as it stands (the field's row interprets it).
QByteArray GetDigit(TRekKorttiBase& Kortti, int32_t Kentta);
// The 4-byte stored fraction; read from 4 or 8 bytes, else 0/1.
void AddFraction(TRekKorttiBase& Kortti, int32_t Kentta, TMurtoLuku Value);
TMurtoLuku GetFraction(TRekKorttiBase& Kortti, int32_t Kentta);
void AddPvmList(TRekKorttiBase& Kortti, int32_t Kentta, const TPvmArray& Value);
TPvmArray GetPvmList(TRekKorttiBase& Kortti, int32_t Kentta);
void AddIntArray(TRekKorttiBase& Kortti, int32_t Kentta, const TIntegerArray& Value);
TIntegerArray GetIntArray(TRekKorttiBase& Kortti, int32_t Kentta);
// The older 4-byte single of a field that is no longer written.
float GetSingle(TRekKorttiBase& Kortti, int32_t Kentta);

// ---------------------------------------------------------------------------
// Object references and object lists.

// The index of the object (none: 0) in compact form, or as 4 bytes.
void AddOlio(TRekKorttiBase& Kortti, int32_t Kentta, const TVakriBaseClass* Olio, bool Int32);
// The referred object among the school's objects of the expected code;
// nil for index 0 or an index naming no such object.
TVakriBaseClass* GetOlio(TRekKorttiBase& Kortti, int32_t Kentta, const TVakriKoulu* Koulu, int32_t Tyyppi);

// The list: a signed 16-bit count, then per entry a 16-bit length and the
// index in compact form; nil or an unnumbered object is an empty entry.
// More than 32767 entries raise EVakriKorttiVirhe.
QByteArray OlioListaBuf(const TSafeTList* Lista);
// The indices of a list value in order, 0 for an empty or unreadable
// entry; a count beyond the data reads only the entries that are there.
std::vector<int32_t> OlioListaIndeksit(const QByteArray& Buf);
// Empties Lista and fills it with the named objects of the expected codes;
// entries naming nothing are skipped, and so are repeats unless
// SalliToistot.
void OlioListaFromBuf(const QByteArray& Buf, TSafeTList* Lista, const TVakriKoulu* Koulu,
                      std::initializer_list<int32_t> Tyypit, bool SalliToistot);
void AddOlioLista(TRekKorttiBase& Kortti, int32_t Kentta, const TSafeTList* Lista);
void GetOlioLista(TRekKorttiBase& Kortti, int32_t Kentta, TSafeTList* Lista, const TVakriKoulu* Koulu,
                  std::initializer_list<int32_t> Tyypit, bool SalliToistot);

// ---------------------------------------------------------------------------
// Common fields.

// Card number, type code, web-hide mode and lock. An unstorable type code
// raises EVakriKorttiVirhe.
void KirjoitaYhteisetKentat(TRekKorttiBase& Kortti, const TVakriBaseClass* Olio);
// Type code from field 2 (0 when absent or unreadable).
uint8_t KortinTyyppi(TRekKorttiBase& Kortti);
// Web-hide mode and lock into the object (the index and type are set by
// whoever creates it). A mode beyond one byte raises ERangeError.
void LueYhteisetKentat(TRekKorttiBase& Kortti, TVakriBaseClass* Olio);

// ---------------------------------------------------------------------------
// Database stream.

// Builds a school's stream: cards in ascending card number, the school card
// first. Out of order, a repeated number or a first card that is not a
// school raise EVakriKorttiVirhe.
class TVakriKantaStreamWriter {
 public:
  void Add(const TRekKorttiBase& Kortti);
  void AddData(const QByteArray& KortinData);
  const QByteArray& Data() const { return FData; }
  int Count() const { return FCount; }

 private:
  QByteArray FData;
  int FCount = 0;
  int32_t FEdellinen = 0;
};

// Walks a stream record by record. A record whose length runs past the end,
// or a negative length, raises EVakriKorttiVirhe.
class TVakriKantaStreamReader {
 public:
  explicit TVakriKantaStreamReader(const QByteArray& Stream) : FStream(Stream) {}
  // False at the end of the stream.
  bool Next(QByteArray& KortinData);

 private:
  QByteArray FStream;
  qsizetype FPos = 0;
};

// ---------------------------------------------------------------------------
// Change feed.

struct TVakriMuutosRecord {
  char Merkki = 0;
  // A deletion record carries the index, a card record the card.
  bool Poisto = false;
  int32_t Idx = 0;
  QByteArray KortinData;
};

QByteArray MuutosKorttiRecord(const QByteArray& KortinData, bool Major);
QByteArray MuutosPoistoRecord(uint32_t Idx);
// Every record of the feed in order; a record cut short raises
// EVakriKorttiVirhe.
std::vector<TVakriMuutosRecord> LueMuutokset(const QByteArray& Feed);
// True when every record of the feed carries the minor marker "N" (an empty
// feed included).
bool MuutoksetVainPienia(const QByteArray& Feed);
