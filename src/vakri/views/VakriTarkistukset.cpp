#include "vakri/views/VakriTarkistukset.h"

#include "Utils/Locale.h"
#include "client/controls/OptionReq.h"
#include "platform/Forms.h"
#include "vakri/server/VakriLog.h"

void NaytaVirheKoodilla(const QString& Teksti, const QString& Otsikko, int32_t VirheKoodi, TCustomForm* Omistaja) {
  QString viesti = Teksti;
  if (VirheKoodi > 0)
    viesti += QStringLiteral("\r\n\r\n") + LocText(9817, QStringLiteral("Virhekoodi %d")).replace(
                                               QStringLiteral("%d"), QString::number(VirheKoodi));
  {
    TCursorScope normaali(crDefault);
    ShowOptionMessage(viesti, Otsikko, nullptr, 0, false, 32513, Omistaja);
  }
  TVakriLog::Warning(QStringLiteral("ErrorRequester"), QStringLiteral("Error code: %1").arg(VirheKoodi),
                     static_cast<const TVakriKoulu*>(nullptr));
}

void NaytaPaivitysVirhe(int32_t VirheKoodi, TCustomForm* Omistaja) {
  NaytaVirheKoodilla(LocText(8128, QStringLiteral("Työjärjestysten päivityksessä tapahtui odottamaton virhe.")) +
                         QStringLiteral("\r\n\r\n") +
                         LocText(8129, QStringLiteral("Ole hyvä ja ota yhteys ylläpitäjään.")),
                     LocText(8127, QStringLiteral("Odottamaton virhe")), VirheKoodi, Omistaja);
}
