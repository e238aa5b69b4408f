// The import record stream: one comma line per record, the record type
// first, values in double quotes without escapes. The text that is sent is
// every line followed by CR LF (TSafeStringListCRLFBuffer::TextBuffer).
//
// The writers below compose the records the registry import builds itself
// (types 1, 2, 3, 7, 8, 9, 10, 11 and 13); course lines (type 6) come ready
// from the registry and go into the stream unchanged. Name-like values pass
// the name filter (a comma becomes a full stop); an empty identifier of a
// person or resource is generated from the card.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Record types of the stream.
enum class TZuzoderuzidTyyppi : int32_t {
  Oppilas = 1,
  Opettaja = 2,
  Huone = 3,
  Ryhma = 4,
  Sijoitus = 5,
  Kurssi = 6,
  MuuResurssi = 7,
  Luokka = 8,
  KurssiTyyppi = 9,
  SijoitusTyyppi = 10,
  Henkilokunta = 11,
  MuuTyo = 12,
  Projekti = 13,
  TALaji = 14,
};

// The three parts of an accounting tag as the registry gives them.
struct TZuzoderuzidTili {
  QString Kp, Tun1, Tun2;
  bool operator==(const TZuzoderuzidTili&) const = default;
};

// "%s,%s,%s" of the parts; empty when all three are empty.
QString ZuzoderuzidTiliArvo(const TZuzoderuzidTili& Tili);

// A personal identity code packed (HetuToRaw) with each byte as its
// character in the ANSI code page. Empty for an invalid code, and for a
// code whose packed bytes hold CR, LF or a double quote before a comma:
// those bytes would end the value or the line early.
QString ZuzoderuzidHetuArvo(const QString& Hetu);

// Builds one line value by value.
class TZuzoderuzidRivi {
 public:
  explicit TZuzoderuzidRivi(TZuzoderuzidTyyppi Tyyppi);
  // A value in double quotes.
  TZuzoderuzidRivi& Arvo(const QString& S);
  // The same through the name filter.
  TZuzoderuzidRivi& Nimi(const QString& S);
  TZuzoderuzidRivi& Luku(int64_t N);
  // A value without quotes.
  TZuzoderuzidRivi& Paljas(const QString& S);
  // Count positions written as nothing.
  TZuzoderuzidRivi& Ohita(int Lkm = 1);
  const QString& Teksti() const { return FTeksti; }

 private:
  QString FTeksti;
};

// A student (type 1, positions 0 to 16).
struct TZuzoderuzidOppilas {
  QString Tunniste;  // empty: generated from card number and names
  int32_t KorttiNro = 0;
  QString Sukunimi;
  QString Etunimet;
  QString Kutsumanimi;  // empty unless call names are transferred
  QString Luokka;
  QString LkAste;
  QString LuokanKuvaus;
  QString Sukupuoli;  // 0 when not a number
  QString ErityisLuokka;
  QString Koulu;
  QString LuokanKoulu;
  TZuzoderuzidTili OmaTili;  // written empty when equal to the class's
  TZuzoderuzidTili LuokanTili;
  QString Hetu;  // as the registry gives it; packed here
  QString IcsNimi;  // blanks removed
};

// A teacher (2), room (3), other resource (7) or staff member (11): one
// plan of positions, each type writing the ones it has.
struct TZuzoderuzidResurssi {
  TZuzoderuzidTyyppi Tyyppi = TZuzoderuzidTyyppi::Opettaja;
  QString Tunniste;  // empty: generated (persons by name, rooms "H", others by AsiakasNro)
  int32_t KorttiNro = 0;
  QString Nimi;  // surname, or the name of a room or resource
  QString Etunimet;
  QString Lyhenne;
  QString Kutsumanimi;
  TZuzoderuzidTili Tili;
  QString MaxOppilaat;  // room
  QString Kayttoaste;   // room
  int32_t TavoiteMin = 0;  // teacher: target teaching minutes a year
  int32_t AlkuPvm = 0;     // teacher: employment start and end day numbers
  int32_t LoppuPvm = 0;
  QString Hetu;
  QString IcsNimi;
  QString Nimike;   // post or job title
  QString Esimies;  // teacher's supervisor, outer blanks trimmed
  QString OmaHuone;  // identifier of the teacher's own room
  QStringList MuutResurssit;  // identifiers of the teacher's other resources
  int32_t AsiakasNro = 0;  // the school's customer number, for other resources
};

struct TZuzoderuzidLuokka {
  QString Lyhenne, LkAste, Kuvaus, Koulu, ErityisLuokka;
  TZuzoderuzidTili Tili;
};

// Course type (9) and placement type (10); colours as decimal texts.
struct TZuzoderuzidTyyppiTieto {
  QString Nimi, Lyhenne, Vari1, Vari0;
};

struct TZuzoderuzidProjekti {
  QString Nimi, Lyhenne;
  TZuzoderuzidTili Tili;
};

QString ZuzoderuzidOppilasRivi(const TZuzoderuzidOppilas& O);
QString ZuzoderuzidResurssiRivi(const TZuzoderuzidResurssi& R);
QString ZuzoderuzidLuokkaRivi(const TZuzoderuzidLuokka& L);
QString ZuzoderuzidKurssiTyyppiRivi(const TZuzoderuzidTyyppiTieto& T);
QString ZuzoderuzidSijoitusTyyppiRivi(const TZuzoderuzidTyyppiTieto& T);
QString ZuzoderuzidProjektiRivi(const TZuzoderuzidProjekti& P);
