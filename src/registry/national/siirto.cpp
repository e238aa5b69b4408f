#include "registry/national/siirto.h"

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "print/errorlog.h"
#include "record/kortti.h"

void ShowKorttiVirheet(const QString& Otsikko, const QString& Sarake1, const QString& Sarake2,
                       const QByteArray& KorttiData) {
  TRekKorttiBase kortti;
  kortti.SetData(KorttiData);
  TMessageList lista;
  lista.SetOrientation(moAuto);
  lista.SetMainHeader(Otsikko);
  lista.Set2Headers(Sarake1, Sarake2);
  QByteArray tieto;
  for (int32_t n = kortti.GetFirst(tieto); n > 0 && !tieto.isEmpty(); n = kortti.GetNext(tieto)) {
    const std::unique_ptr<TSafeStringList> osat = SplitQuoted(RawToStr(tieto), true, QLatin1Char(','),
                                                              QLatin1Char('"'), false);
    lista.Error2(osat->Count() > 0 ? osat->Get(0) : QString(), osat->Count() > 1 ? osat->Get(1) : QString());
  }
  if (lista.ErrorCount() > 0) lista.Nayta();
}
