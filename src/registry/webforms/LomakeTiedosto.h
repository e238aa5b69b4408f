// The forms' own files (".lom"): one form card a file, the definition text
// as it stands. Written in the ANSI code page when the whole text survives
// it, else in UTF-8 with the byte order mark; an older layout of
// "field;value" lines is still read.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct TLomakeTiedostonTiedot {
  QString Nimi;
  int32_t Kanta = 0;
  int32_t Kieli = 0;
  int32_t Tyyppi = 0;
  // Card numbers of a tabbed form's pages, comma-separated.
  QString Tab;
  QString Maaritys;
};

// The file's bytes.
QByteArray LomakeTiedostonTavut(const TLomakeTiedostonTiedot& Tiedot);
// Writes the file under a temporary name and puts it in place only when it
// is complete. Raises TQuorFileException when it cannot be written.
void KirjoitaLomakeTiedosto(const QString& FileName, const TLomakeTiedostonTiedot& Tiedot);
// The form's name as a file name: without the characters a file name
// cannot hold, and ".lom".
QString LomakkeenTiedostoNimi(const QString& Nimi);
// Nimi.lom in Kansio when free, else Nimi(2).lom, Nimi(3).lom, ...
QString VapaaLomakeTiedosto(const QString& Kansio, const QString& Nimi);

// What a file holds, in its order: keys NAME, DB, LANG, TYPE and TAB with
// their values, or of the older layout the field numbers "2", "10", "11"
// and "1001" (its line breaks restored).
struct TLomakeTiedostonRivi {
  QString Avain;
  QString Arvo;
};
struct TLuettuLomakeTiedosto {
  // The file begins "SELKARFORM"; its definition is Maaritys.
  bool Uusi = false;
  std::vector<TLomakeTiedostonRivi> Rivit;
  QString Maaritys;
};

// False when the file cannot be read.
bool LueLomakeTiedosto(const QString& FileName, TLuettuLomakeTiedosto& Tulos);
// The reading of a file's bytes.
TLuettuLomakeTiedosto LueLomakeTiedostonTavut(const QByteArray& Tavut);
