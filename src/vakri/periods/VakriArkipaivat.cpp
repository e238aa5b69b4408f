#include "vakri/periods/VakriArkipaivat.h"

#include <cmath>

#include "vakri/model/VakriBase.h"

int32_t ViikonAlkuPaiva() { return KouluWeekStartDay(); }

bool IsViikonloppu(TDateTime Pvm) {
  const int dow = DayOfWeek(Pvm);  // 1 = Sunday .. 7 = Saturday
  if (ViikonAlkuPaiva() == 7) return dow == 6 || dow == 7;
  return dow == 7 || dow == 1;
}

bool IsArkipyha(TDateTime Pvm) {
  if (ViikonAlkuPaiva() == 7) return false;
  if (Pvm != std::floor(Pvm)) return false;
  // The base library's holidays, and Easter Sunday, which it leaves out.
  // Its Easter is the full Gregorian computus: the same days as Gauss's rule
  // with the constants 24 and 5 in 1900-2099, and right outside them too.
  return Pvm == EasterSunday(YearOf(Pvm)) || IsPyhapaiva(Pvm);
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
