#include "vakri/model/VakriMarkup.h"

QString FormatMarkup(const QString& Pattern, const QString& Text) {
  if (Text.isEmpty()) return QString();
  if (Pattern.isEmpty()) return Text;
  QString p = Pattern;
  if (!p.contains(QStringLiteral("%s"))) p.replace(QLatin1Char(' '), QStringLiteral("%s"));
  // A pattern with no place for the value leaves the value as it is.
  if (!p.contains(QStringLiteral("%s"))) return Text;
  // Put in by hand: the text may hold "%" and must not be read as a format.
  // A second "%s" gets the value too, where a format would fail for want of
  // an argument and the text would be lost.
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

void AddInfoLine(QString& Teksti, const QString& Arvo, const QString& Caption, const QString& Pattern) {
  if (Arvo.isEmpty()) return;
  const QString rivi = Caption.isEmpty() ? Arvo : Caption + QStringLiteral(": ") + Arvo;
  if (!Teksti.isEmpty()) Teksti += QStringLiteral("\r\n");
  Teksti += FormatMarkup(Pattern, rivi);
}

void AddInfoLineInt(QString& Teksti, int Arvo, const QString& Caption, const QString& Pattern) {
  if (Arvo != 0) AddInfoLine(Teksti, QString::number(Arvo), Caption, Pattern);
}

void AddInfoItem(QString& Teksti, const QString& Arvo, const QString& Caption, const QString& Pattern) {
  AddInfoLine(Teksti, Arvo, Caption, QStringLiteral("<li><i>") + Pattern + QStringLiteral("</i></li>"));
}

QString RawTextMarkup(const QString& Teksti) {
  return FormatMarkup(QStringLiteral("<raw-text>%s</raw-text>"), Teksti);
}
