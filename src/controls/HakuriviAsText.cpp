#include "controls/HakuriviAsText.h"

QString KannanHakuriviAsText(TKanta* Kanta, const QString& Hakurivi, int32_t Kieli) {
  (void)Kanta;
  (void)Kieli;
  return Hakurivi.trimmed();
}
