// The base data of one school as CSV lines, one kind of object at a time.
//
// The transfer flavour starts every line with "TYPE:n" and writes the
// objects a line refers to before it, so that the CSV import can resolve
// every reference in one pass. The plain flavour is for other programs:
// the same fields, no type field, no referenced objects. Equal lines
// (ignoring letter case) are written once.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "Utils/murto.h"

class TKurssi;
class TKurssiTyyppi;
class TLuokka;
class TOpettaja;
class TOppilas;
class TProjekti;
class TResurssi;
class TRyhma;
class TSafeStringListCRLFBuffer;
class TSijoitusTyyppi;
class TTALaji;
class TVakriBaseClass;
class TVakriKoulu;

// The record type of an object type code (0 for a code without one), and
// back (0 for a record type without an object kind).
int32_t CsvTietueTyyppi(int32_t OlioTyyppi);
int32_t CsvOlioTyyppi(int32_t TietueTyyppi);

// Value formatters several layouts share.
class TCsvExportUtils {
 public:
  static QString GetKurssinKoodi(const TKurssi* Kurssi);
  static QString GetResurssiTunnistus(const TResurssi* Resurssi);
  static int32_t GetRyhmanLukittuMoodi(const TRyhma* Ryhma);
  static QString GetOpettajanMuutResTunnusBuffer(const TOpettaja* Opettaja);
  static QString GetRyhmanOppTunnusBuffer(const TRyhma* Ryhma);
  static QString GetRyhmanResTunnusBuffer(const TRyhma* Ryhma);
  static QString GetKTyyppiNimi(const TKurssiTyyppi* KTyyppi);
  static QString GetSTyyppiLyhenne(const TSijoitusTyyppi* STyyppi);
  // "0" for the unset value, empty for a zero numerator, else at most three
  // decimals with the user's decimal separator.
  static QString GetMurtoLuku(TMurtoLuku Murto);
};

class TCsvExporter {
 public:
  TCsvExporter() = default;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // int32 little-endian object indices; empty = every object of the kind.
  const QByteArray& ValitutBuffer() const { return FValitutBuffer; }
  void SetValitutBuffer(const QByteArray& Value) { FValitutBuffer = Value; }
  bool ZuvuzurSiirto() const { return FZuvuzurSiirto; }
  void SetZuvuzurSiirto(bool Value) { FZuvuzurSiirto = Value; }

  // Clears Buffer and fills it with the lines of the kind with record type
  // Tyyppi. The model is only read.
  void DoExport(TSafeStringListCRLFBuffer* Buffer, int32_t Tyyppi);

 private:
  using TOliot = std::vector<TVakriBaseClass*>;

  TOliot Kohteet(const TOliot* Annetut, int32_t TietueTyyppi) const;
  void Rivi(TVakriBaseClass* Olio, const QStringList& Kentat);
  QString Arvo(const QString& S) const;

  void Oppilaat(const TOliot* Lista);
  void Resurssit(const TOliot* Lista, int32_t TietueTyyppi);
  void Luokat(const TOliot* Lista);
  void Ryhmat(const TOliot* Lista, int32_t TietueTyyppi);
  void Kurssit(const TOliot* Lista);
  void KurssiTyypit(const TOliot* Lista);
  void SijoitusTyypit(const TOliot* Lista);
  void Projektit(const TOliot* Lista);
  void TALajit(const TOliot* Lista);

  TVakriKoulu* FKoulu = nullptr;
  QByteArray FValitutBuffer;
  bool FZuvuzurSiirto = true;
  TSafeStringListCRLFBuffer* FBuffer = nullptr;
  QSet<QString> FRivit;  // the lines so far, case folded
};
