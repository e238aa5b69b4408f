#include "vakri/views/VakriMarkup.h"

QString FormatMarkup(const QString& Pattern, const QString& Text) {
  if (Text.isEmpty()) return QString();
  if (Pattern.isEmpty()) return Text;
  QString p = Pattern;
  if (!p.contains(QStringLiteral("%s"))) p.replace(QLatin1Char(' '), QStringLiteral("%s"));
  // Put in by hand: the text may hold "%" and must not be read as a format.
  QString tulos;
  int i = 0;
  while (true) {
    const int k = p.indexOf(QStringLiteral("%s"), i);
    if (k < 0) break;
    tulos += QStringView(p).mid(i, k - i);
    tulos += Text;
    i = k + 2;
  }
  tulos += QStringView(p).mid(i);
  return tulos;
}
