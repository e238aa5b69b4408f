#include "vakri/views/VakriTarkistukset.h"

#include "Utils/Locale.h"
#include "client/controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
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

void VarjostaAlue(TCanvas* Canvas, int Left, int Top, int Right, int Bottom, TColor Color) {
  const TColor kyna = Canvas->Pen()->Color();
  const TColor sivellin = Canvas->Brush()->Color();
  Canvas->Pen()->SetMode(pmMask);
  Canvas->Pen()->SetColor(Color);
  Canvas->Brush()->SetColor(Color);
  Canvas->Rectangle(Left, Top, Right, Bottom);
  Canvas->Pen()->SetMode(pmCopy);
  Canvas->Pen()->SetColor(kyna);
  Canvas->Brush()->SetColor(sivellin);
}

TImageList* CreateSortImageList(TComponent* Owner) {
  auto* lista = new TImageList(16, 16, Owner);
  for (const char* nimi : {"SORT", "SORTREV"}) {
    TBitmap b;
    b.LoadFromResourceName(QString::fromLatin1(nimi));
    lista->Add(&b, &b);
  }
  return lista;
}
