// The registry queries of the import window: the search line of a family,
// running it, the iCalendar file names, and one query per record family.
#include "vakri/exchange/VakriZuzoderuzidForm.h"

QString TZuzoderuzidForm::SiirtoHakuRivi(const QString& HakuRivi, uint8_t, bool) const { return HakuRivi; }

TPikaHakuOsumat TZuzoderuzidForm::HaeRekisterista(const QString&, const QString&, const QString&, int32_t, int32_t) {
  return {};
}

bool TZuzoderuzidForm::TarkistaIcsHaku(TKanta*, const QString&) { return false; }

QString TZuzoderuzidForm::IcsTiedostoNimi(const TPikaHakuOsumat&, int32_t) { return {}; }

TPikaHakuOsumat TZuzoderuzidForm::HaeIcsNimet(uint32_t, TKanta*, const QString&, const QString&, int32_t, int32_t) {
  return {};
}

void TZuzoderuzidForm::TyypinVarit(const QString&, QString& Vari1, QString& Vari0) {
  Vari1 = QStringLiteral("12632256");
  Vari0 = QStringLiteral("0");
}

void TZuzoderuzidForm::HaeOppilaat() {}
void TZuzoderuzidForm::HaeOpettajat() {}
void TZuzoderuzidForm::HaeHuoneet(const QString&) {}
void TZuzoderuzidForm::HaeKalusto(const QString&) {}
void TZuzoderuzidForm::HaeHenkilokunta() {}
void TZuzoderuzidForm::HaeValinnat() {}
void TZuzoderuzidForm::HaeMuutRekisterit() {}
