// What the tests check of every calendar the client writes, as a calendar
// program reads it (RFC 5545): CR LF after every line, the last included;
// no line over 75 octets and no cut inside a character; no byte-order
// mark; unfolded, every content line is a name and a value, text values
// escape their commas and semicolons, and UTC values end in "Z".
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace icalrfc {

inline QString Unfold(const QString& Teksti) {
  QString t = Teksti;
  return t.replace(QStringLiteral("\r\n "), QString());
}

inline void TarkistaRfc(const QString& Teksti) {
  const QByteArray b = Teksti.toUtf8();
  ASSERT_TRUE(b.endsWith("\r\n"));
  EXPECT_FALSE(b.startsWith("\xEF\xBB\xBF"));
  const QList<QByteArray> rivit = b.left(b.size() - 2).split('\n');
  for (const QByteArray& r : rivit) {
    ASSERT_TRUE(r.endsWith('\r') || &r == &rivit.back()) << r.toStdString();
    const QByteArray rivi = r.endsWith('\r') ? r.left(r.size() - 1) : r;
    EXPECT_LE(rivi.size(), 75) << rivi.toStdString();
    EXPECT_FALSE(rivi.contains('\r'));
    EXPECT_TRUE(QString::fromUtf8(rivi).toUtf8() == rivi) << "a line was cut inside a character";
  }
  static const QRegularExpression nimi(QStringLiteral("^[A-Z][A-Z0-9-]*[;:]"));
  static const QRegularExpression utc(QStringLiteral("^(DTSTAMP|CREATED|LAST-MODIFIED)[;:]"));
  static const QRegularExpression teksti(QStringLiteral("^(SUMMARY|DESCRIPTION|LOCATION|COMMENT)[;:]"));
  for (const QString& r : Unfold(Teksti).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    SCOPED_TRACE(r.toStdString());
    EXPECT_TRUE(nimi.match(r).hasMatch());
    const QString arvo = r.mid(r.indexOf(QLatin1Char(':')) + 1);
    if (utc.match(r).hasMatch()) {
      EXPECT_TRUE(arvo.endsWith(QLatin1Char('Z')));
    }
    if (r.startsWith(QStringLiteral("RRULE:")) && r.contains(QStringLiteral("UNTIL="))) {
      EXPECT_TRUE(r.section(QStringLiteral("UNTIL="), 1).section(QLatin1Char(';'), 0, 0).endsWith(QLatin1Char('Z')));
    }
    if (teksti.match(r).hasMatch())
      for (qsizetype i = 0; i < arvo.size(); ++i) {
        if (arvo.at(i) == QLatin1Char('\\')) {
          ++i;  // the escaped character
          continue;
        }
        EXPECT_FALSE(arvo.at(i) == QLatin1Char(',') || arvo.at(i) == QLatin1Char(';')) << "unescaped at " << i;
      }
  }
}

}  // namespace icalrfc
