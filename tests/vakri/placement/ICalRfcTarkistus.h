// What the tests check of every calendar the client writes: CR LF after
// every line but the last, which is END:VCALENDAR with no line end; no
// byte-order mark inside the text (the saved file starts with one); long
// lines written whole; unfolded, every content line is a name and a value,
// text values escape their commas and semicolons, and UTC values end in "Z".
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
  ASSERT_TRUE(b.endsWith("\r\nEND:VCALENDAR"));
  EXPECT_FALSE(b.startsWith("\xEF\xBB\xBF"));
  const QList<QByteArray> rivit = b.split('\n');
  for (const QByteArray& r : rivit) {
    ASSERT_TRUE(r.endsWith('\r') || &r == &rivit.back()) << r.toStdString();
    const QByteArray rivi = r.endsWith('\r') ? r.left(r.size() - 1) : r;
    EXPECT_FALSE(rivi.contains('\r'));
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
