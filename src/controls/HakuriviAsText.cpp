#include "controls/HakuriviAsText.h"

#include "controls/Tilakone.h"
#include "record/SelkarKentat.h"

QString KannanHakuriviAsText(TKanta* Kanta, const QString& Hakurivi, int32_t Kieli) {
  // Without a register or the field catalogue every reference would be
  // dropped as unknown.
  if (!Kanta || !SelkarKentat()) return Hakurivi.trimmed();
  TTilakone t;
  t.SetKanta(Kanta);
  t.SetKieli(Kieli);
  t.SetHakurivi(Hakurivi);
  return t.HakuriviAsText();
}
