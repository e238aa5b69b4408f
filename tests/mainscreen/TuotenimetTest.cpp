// The registry is Selkar and the timetabling module Vakri, inflected as
// Finnish reads them: no text of the program shows the made-up forms
// ("Zuzoderuzid", "Zuvuzur", "Ziziru", "Selkarsen", "Selkarseen",
// "Selkarsessa"). Names in the code (classes, components, handlers) may
// keep them; the strings are read as the compiler reads them.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct TLiteraali {
  int Rivi;
  QString Teksti;
};

// The string literals of a C++ source, comments and character literals
// skipped; a raw string is taken whole.
std::vector<TLiteraali> Literaalit(const QString& s) {
  std::vector<TLiteraali> out;
  int rivi = 1;
  const qsizetype n = s.size();
  const auto laske = [&](qsizetype a, qsizetype b) { rivi += static_cast<int>(QStringView(s).sliced(a, b - a).count(u'\n')); };
  for (qsizetype i = 0; i < n;) {
    const QChar c = s.at(i);
    if (c == u'/' && i + 1 < n && s.at(i + 1) == u'/') {
      const qsizetype j = s.indexOf(u'\n', i);
      i = j < 0 ? n : j;
    } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
      const qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype loppu = j < 0 ? n : j + 2;
      laske(i, loppu);
      i = loppu;
    } else if (c == u'\'' && !(i > 0 && s.at(i - 1).isLetterOrNumber())) {
      qsizetype j = i + 1;
      while (j < n && s.at(j) != u'\'') j += s.at(j) == u'\\' ? 2 : 1;
      i = j + 1;
    } else if (c == u'"' && i > 0 && s.at(i - 1) == u'R') {
      const qsizetype sulku = s.indexOf(u'(', i);
      const QString loppuMerkki = u')' + s.mid(i + 1, sulku - i - 1) + u'"';
      qsizetype j = s.indexOf(loppuMerkki, sulku);
      if (j < 0) j = n;
      out.push_back({rivi, s.mid(sulku + 1, j - sulku - 1)});
      laske(i, j);
      i = j + loppuMerkki.size();
    } else if (c == u'"') {
      // Escapes read as the characters they stand for: "\tSelkarsen" is a
      // word after a tab.
      QString teksti;
      qsizetype j = i + 1;
      for (; j < n && s.at(j) != u'"' && s.at(j) != u'\n'; ++j) {
        if (s.at(j) != u'\\' || j + 1 >= n) {
          teksti += s.at(j);
          continue;
        }
        const QChar e = s.at(++j);
        teksti += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
      }
      out.push_back({rivi, teksti});
      i = j + 1;
    } else {
      if (c == u'\n') ++rivi;
      ++i;
    }
  }
  return out;
}

const QRegularExpression& Tekaistyt() {
  static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_])(Zuzoderuzid|Zuvuzur|Ziziru|Selkarse[a-z]*)"));
  return re;
}

TEST(TuotenimetTest, TheReaderFindsTheStringsAsTheCompilerDoes) {
  const QString lahde = QStringLiteral(
      "// \"Zuvuzur\" in a comment\n"
      "/* \"Ziziru\"\n */ f(\"Siirto Zuvuzur\", 'a', '\"');\n"
      "g(\"a\\\"b Ziziru\" \"MenuZuzoderuzid\" \"x\\tSelkarsen\");\n"
      "h(R\"x(raw \"Selkarsen\")x\");\n");
  QStringList loydetyt;
  for (const TLiteraali& l : Literaalit(lahde))
    if (Tekaistyt().match(l.Teksti).hasMatch()) loydetyt << QStringLiteral("%1:%2").arg(l.Rivi).arg(l.Teksti);
  EXPECT_EQ(loydetyt, (QStringList{QStringLiteral("3:Siirto Zuvuzur"), QStringLiteral("4:a\"b Ziziru"),
                                   QStringLiteral("4:x\tSelkarsen"),
                                   QStringLiteral("5:raw \"Selkarsen\"")}));
}

TEST(TuotenimetTest, NoTextOfTheProgramShowsAMadeUpProductName) {
  QStringList loydetyt;
  int tiedostoja = 0;
  QDirIterator it(QStringLiteral(SELKAR_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString polku = it.next();
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << polku.toStdString();
    ++tiedostoja;
    for (const TLiteraali& l : Literaalit(QString::fromUtf8(f.readAll())))
      if (Tekaistyt().match(l.Teksti).hasMatch())
        loydetyt << QStringLiteral("%1:%2: \"%3\"").arg(polku).arg(l.Rivi).arg(l.Teksti);
  }
  EXPECT_GT(tiedostoja, 100) << "the sources were not found";
  EXPECT_TRUE(loydetyt.isEmpty()) << loydetyt.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
