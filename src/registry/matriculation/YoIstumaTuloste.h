// The seating order's name list: the students with their seats, printed
// through the print dialog with its seating page, whose options the user's
// setting 160 keeps between runs.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TCustomForm;

struct TYoIstuja {
  int32_t Paikka = 0;
  int32_t Kortti = 0;
  QString Nimi;
};

// One printed row: the seat, the name and, as the options ask, the
// identity code and the exams of the term.
struct TYoNimiListaRivi {
  int32_t Paikka = 0;
  QString Nimi;
  QString Hetu;
  QString Aineet;
};

// The user's setting that keeps the name list's options.
inline constexpr int32_t YoNimiListaAsetus = 160;

// Shows the print dialog over Ikkuna and prints what it chose; false when
// the user cancelled.
bool TulostaYoNimiLista(TCustomForm* Ikkuna, const std::vector<TYoIstuja>& Istujat, const QString& Kirjoitusaika);

// The rows in the order the dialog chose (1 by exam, 3 by name, else by
// seat; candidate numbers are not kept here, so 2 goes by seat too).
std::vector<TYoNimiListaRivi> JarjestaYoNimiLista(std::vector<TYoNimiListaRivi> Rivit, int JarjTapa);
