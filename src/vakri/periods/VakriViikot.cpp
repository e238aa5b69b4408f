#include "vakri/periods/VakriViikot.h"

#include <cmath>

#include "platform/Format.h"

namespace {

int32_t Paiva(TDateTime Pvm) { return static_cast<int32_t>(std::floor(Pvm)); }

// Division rounding towards minus infinity: days before 30.12.1899 are negative.
int32_t JakoAlas(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int32_t JaannosAlas(int32_t a, int32_t b) { return a - JakoAlas(a, b) * b; }

}  // namespace

int32_t Viikko1Alkaa(uint16_t Vuosi) {
  const int32_t J = Paiva(EncodeDate(Vuosi, 1, 1));
  const int32_t R = JaannosAlas(J - 2, 7);  // back to the Monday on or before 1 January
  return R <= 3 ? J - R : J - R + 7;
}

int IsoViikko(TDateTime Pvm) {
  const int32_t D = Paiva(Pvm);
  const int Y = YearOf(Pvm);
  const int32_t C = Viikko1Alkaa(static_cast<uint16_t>(Y));
  const int32_t N = Viikko1Alkaa(static_cast<uint16_t>(Y + 1));
  if (D >= N) return (D - N) / 7 + 1;
  if (D < C) return (D - Viikko1Alkaa(static_cast<uint16_t>(Y - 1))) / 7 + 1;
  return (D - C) / 7 + 1;
}

QString ViikkoVuosiTeksti(TDateTime Pvm) {
  const int W = (DayOfWeek(Pvm) + 5) % 7 + 1;  // ISO weekday, Monday 1
  const int32_t T = Paiva(Pvm) - W + 4;         // Thursday of the same ISO week
  const int Y = YearOf(T);
  const int Viikko = (T - Paiva(EncodeDate(Y, 1, 1))) / 7 + 1;
  return Format("%.*d/%d", {2, Viikko, Y});
}
