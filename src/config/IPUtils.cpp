#include "config/IPUtils.h"

#include <QStringList>

bool TIPUtils::IsIPv4(const QString& s) {
  const QStringList parts = s.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& p : parts) {
    if (p.isEmpty() || p.size() > 3) return false;
    int value = 0;
    for (const QChar c : p) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
      value = value * 10 + (c.unicode() - '0');
    }
    if (value > 255) return false;
  }
  return true;
}
