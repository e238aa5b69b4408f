/*
 * Adds one of two archive conditions in front of a search line.
 */
#include "controls/hakuform.h"

void LisaaArkistoEhto(int32_t Kind, QString& Line) {
  QString ehto;
  if (Kind == 1)
    ehto = QStringLiteral("K1=%B0%");
  else if (Kind == 2)
    ehto = QStringLiteral("K1=%B1%");
  else
    return;
  QString alku;
  QString rivi = Line;
  // With kind 1, "-L2" becomes "-K1=%B0% AND (L2)", and "-" alone becomes "-K1=%B0%".
  if (rivi.startsWith('-')) {
    alku = QStringLiteral("-");
    rivi.remove(0, 1);
  }
  Line = rivi.isEmpty() ? alku + ehto : alku + ehto + QStringLiteral(" AND (") + rivi + QStringLiteral(")");
}
