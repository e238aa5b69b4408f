/*
 * Matches a school's link row in one field to the same row of another; a null card gives an empty
 * string, and a missing or empty row falls back.
 */
#include "record/kortinnimi.h"

#include "record/kortti.h"
#include "record/multi.h"

QString KoulukohtainenNimi(TRekKorttiBase* Kortti, int32_t KouluIndex) {
  if (!Kortti) return {};
  const QByteArray nimet = Kortti->Get(1107);
  if (KouluIndex > 0 && !nimet.isEmpty()) {
    const int32_t rivi = MultiEtsiRivi(Kortti->Get(15), IntToVarRaw(KouluIndex));
    if (rivi > 0) {
      const QString s = TTextMulti::Row(nimet, rivi);
      if (!s.isEmpty()) return s;
    }
  }
  return Kortti->GetText(7);
}
