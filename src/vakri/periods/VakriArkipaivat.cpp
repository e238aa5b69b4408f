#include "vakri/periods/VakriArkipaivat.h"

#include <cmath>

#include "vakri/model/VakriBase.h"

namespace {

int32_t PaivaNumero(int Y, int M, int D) { return static_cast<int32_t>(EncodeDate(Y, M, D)); }

}  // namespace

int32_t ViikonAlkuPaiva() { return KouluWeekStartDay(); }

bool IsViikonloppu(TDateTime Pvm) {
  const int dow = DayOfWeek(Pvm);  // 1 = Sunday .. 7 = Saturday
  if (ViikonAlkuPaiva() == 7) return dow == 6 || dow == 7;
  return dow == 7 || dow == 1;
}

// The anonymous Gregorian computus: right for every Gregorian year, and the
// same days as the two-constant rule within 1900..2099.
int32_t PaasiainenPaiva(int Y) {
  const int a = Y % 19, b = Y / 100, c = Y % 100;
  const int d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int kuukausi = (h + l - 7 * m + 114) / 31;
  const int paiva = (h + l - 7 * m + 114) % 31 + 1;
  return PaivaNumero(Y, kuukausi, paiva);
}

bool IsArkipyha(TDateTime Pvm) {
  if (ViikonAlkuPaiva() == 7) return false;
  if (Pvm != std::floor(Pvm)) return false;
  const int32_t D = static_cast<int32_t>(Pvm);
  const int Y = YearOf(Pvm);
  static const int kiinteat[][2] = {{1, 1}, {1, 6}, {5, 1}, {12, 6}, {12, 25}, {12, 26}};
  for (const auto& p : kiinteat)
    if (D == PaivaNumero(Y, p[0], p[1])) return true;
  const int32_t E = PaasiainenPaiva(Y);
  if (D == E || D == E - 2 || D == E + 1 || D == E + 39) return true;
  // Midsummer Eve: the Friday before the first Saturday on or after 20 June.
  const int32_t kesa20 = PaivaNumero(Y, 6, 20);
  const int lauantaiin = (7 - DayOfWeek(kesa20)) % 7;  // DayOfWeek 7 = Saturday
  return D == kesa20 + lauantaiin - 1;
}

TPvmArray AikavalinPaivat(int32_t First, int32_t Last, bool Viikonloput, bool Pyhat) {
  TPvmArray tulos;
  for (int32_t d = First; d <= Last; ++d) {
    if (!Viikonloput && IsViikonloppu(d)) continue;
    if (!Pyhat && IsArkipyha(d)) continue;
    tulos.push_back(d);
  }
  return tulos;
}

TMurtoLuku PaivatViikkoina(const QByteArray& Pvmt, bool Viikonloput) {
  const TPvmArray paivat = RawToPvmArray(Pvmt);
  if (paivat.empty()) return MurtoEmpty();
  const double viikot = static_cast<double>(paivat.size()) / (Viikonloput ? 7 : 5);
  return MakeMurto(static_cast<int64_t>(std::floor(viikot + 0.5)), 1, true);
}
