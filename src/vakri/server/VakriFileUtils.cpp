#include "vakri/server/VakriFileUtils.h"

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

QString TVakriFileUtils::Sanitize(const QString& Value) {
  if (Value.isEmpty()) return QString();
  QString s = Value;
  s.replace(QLatin1Char(' '), QLatin1Char('_'));
  static const QString mista = QStringLiteral("åäöüÅÄÖÜ");
  static const QString mihin = QStringLiteral("aaouAAOU");
  for (int i = s.size() - 1; i >= 0; --i) {
    const int k = mista.indexOf(s.at(i));
    if (k >= 0) s[i] = mihin.at(k);
  }
  static const QString sallitut = QStringLiteral("abcdefghijklmnopqrstuvwxyz01234567890-+_.");
  static const QString sallitutIsot = sallitut.toUpper();
  for (int i = s.size() - 1; i >= 0; --i) {
    const QChar c = s.at(i);
    if (!sallitut.contains(c) && !sallitutIsot.contains(c)) s.remove(i, 1);
  }
  return s;
}

QString TVakriFileUtils::MakeFileName(int32_t AsiakasNro, const QString& Name, const QString& VersionNumber,
                                      TVakriBackupType BackupType) {
  QString nimi = Format(QStringLiteral("%d_%s"), {AsiakasNro, Sanitize(Name)});
  const QString versio = Sanitize(VersionNumber);
  if (!versio.isEmpty()) nimi += QLatin1Char('.') + versio;
  if (BackupType != vbtUnknown)
    nimi += QLatin1Char('[') + FormatDateTime(QStringLiteral("ddmmyyhhnnss"), GetNow()) +
            VakriBackupTypeSuffix(BackupType) + QLatin1Char(']');
  return nimi.toLower() + QStringLiteral(".vrd");
}
