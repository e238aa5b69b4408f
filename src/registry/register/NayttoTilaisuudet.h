// The demonstration events report: the demonstrations of a date range
// grouped into events (one day, one place, one evaluator), counted in the
// client and printed with totals and the counts of incomplete cards.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "record/kentat.h"

class TRekRuutu;
class TTulostusTauluSelkar;

// One demonstration event.
struct TNayttoTilaisuus {
  QString Pvm;
  QString Opettaja;
  QString Ohjaaja;
  QString Oppilaitos;
  QString Tyopaikka;
  int32_t OppLkm = 0;
  int32_t HylLkm = 0;
};

// The counters of a run: 0 repeated complete demonstrations skipped, 1 no
// grade, 2 no place, 3 no evaluator, 4 no extent, 5 events, 6 participants,
// 7 approved.
using TNayttoLaskurit = std::array<int32_t, 8>;

// The events and counters of one report run.
class TNayttoTilaisuudet {
 public:
  // One counted row: joins the first event of that day whose place and
  // evaluator match, or starts a new one.
  void LisaaTilaisuus(const QString& Pvm, const QString& Oppilaitos, const QString& Tyopaikka,
                      const QString& Opettaja, const QString& Ohjaaja, bool Hylatty);
  // The search hits in server order, each text ten items joined by "@^@".
  void LaskeOsumat(const TPikaHakuOsumat& Osumat);

  const std::vector<TNayttoTilaisuus>& Tilaisuudet() const { return FTilaisuudet; }
  const TNayttoLaskurit& Laskurit() const { return FLaskurit; }

 private:
  std::vector<TNayttoTilaisuus> FTilaisuudet;
  TNayttoLaskurit FLaskurit{};
};

// The search line of the demonstrations dated Alku..Loppu ("dd.mm.yyyy")
// and the display expression of its hits.
QString NayttoTilaisuusHaku(const QString& Alku, const QString& Loppu);
QString NayttoTilaisuusLauseke();

// Lays the report out on Tuloste and prints it to its chosen target.
void TulostaTilaisuudet(TTulostusTauluSelkar& Tuloste, const TNayttoTilaisuudet& Tilaisuudet);

// "Tulosta näyttötilaisuudet" of the demonstrations register's window: the
// dates, the print dialog, the search, the counting and the printout.
void TulostaNayttoTilaisuudet(TRekRuutu& Ohjain);
