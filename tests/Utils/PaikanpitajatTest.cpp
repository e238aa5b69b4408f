// QString::arg reads a placeholder as "%" and one or two digits, so in
// "%1000000" it fills "%10" and leaves "00000": a digit written right after
// a placeholder must come from outside the template. The scan reads every
// source of the program for templates that arg() fills and that hold a
// two-digit placeholder without the nine before it.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct TArgPohja {
  int Rivi;
  QString Teksti;
};

// The string literals of a C++ source that stand in a statement calling
// arg(), comments and character literals skipped; escapes are kept as
// written (a placeholder holds none).
std::vector<TArgPohja> ArgPohjat(const QString& s) {
  std::vector<TArgPohja> out;
  int rivi = 1;
  const qsizetype n = s.size();
  auto ohita = [&](qsizetype a, qsizetype b) {
    rivi += static_cast<int>(QStringView(s).sliced(a, b - a).count(u'\n'));
    return b;
  };
  auto lisaa = [&](int Rivi, const QString& Teksti, qsizetype Loppu) {
    const qsizetype lause = s.indexOf(u';', Loppu);
    if (QStringView(s).sliced(Loppu, (lause < 0 ? n : lause) - Loppu).contains(QLatin1String("arg(")))
      out.push_back({Rivi, Teksti});
  };
  for (qsizetype i = 0; i < n;) {
    const QChar c = s.at(i);
    if (c == u'/' && i + 1 < n && s.at(i + 1) == u'/') {
      const qsizetype j = s.indexOf(u'\n', i);
      i = j < 0 ? n : j;
    } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
      const qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
      i = ohita(i, j < 0 ? n : j + 2);
    } else if (c == u'\'' && !(i > 0 && s.at(i - 1).isLetterOrNumber())) {
      qsizetype j = i + 1;
      while (j < n && s.at(j) != u'\'') j += s.at(j) == u'\\' ? 2 : 1;
      i = j + 1;
    } else if (c == u'"' && i > 0 && s.at(i - 1) == u'R') {
      const qsizetype sulku = s.indexOf(u'(', i);
      const QString loppuMerkki = u')' + s.mid(i + 1, sulku - i - 1) + u'"';
      qsizetype j = s.indexOf(loppuMerkki, sulku);
      if (j < 0) j = n;
      const int alku = rivi;
      ohita(i, j);
      lisaa(alku, s.mid(sulku + 1, j - sulku - 1), j + loppuMerkki.size());
      i = j + loppuMerkki.size();
    } else if (c == u'"') {
      qsizetype j = i + 1;
      while (j < n && s.at(j) != u'"' && s.at(j) != u'\n') j += s.at(j) == u'\\' ? 2 : 1;
      j = std::min(j, n);
      lisaa(rivi, s.mid(i + 1, j - i - 1), std::min(j + 1, n));
      i = j + 1;
    } else {
      if (c == u'\n') ++rivi;
      ++i;
    }
  }
  return out;
}

// A template whose two-digit placeholder is no tenth or later one: the
// nine placeholders before it are not all there.
bool LukuKiinniPaikassa(const QString& Teksti) {
  static const QRegularExpression kaksi(QStringLiteral("%L?([1-9][0-9])"));
  for (auto it = kaksi.globalMatch(Teksti); it.hasNext();) {
    const int nro = it.next().captured(1).toInt();
    for (int k = 1; k < nro && k <= 9; ++k)
      if (!QRegularExpression(QStringLiteral("%L?%1(?![0-9])").arg(k)).match(Teksti).hasMatch()) return true;
  }
  return false;
}

QStringList Loydetyt(const QString& Lahde, const QString& Nimi) {
  QStringList out;
  for (const TArgPohja& p : ArgPohjat(Lahde))
    if (LukuKiinniPaikassa(p.Teksti)) out << QStringLiteral("%1:%2: \"%3\"").arg(Nimi).arg(p.Rivi).arg(p.Teksti);
  return out;
}

TEST(PaikanpitajatTest, TheReaderFindsTheTemplatesThatArgFills) {
  const QString lahde = QStringLiteral(
      "// \"K25>%1000000\" in a comment .arg(x);\n"
      "a = QStringLiteral(\" AND K25>\\\"%1000000\\\"\").arg(v);\n"
      "b = QStringLiteral(\"%31.12.\") + y;\n"
      "c = LocText(5, QStringLiteral(\"%1 / %20\"))\n  .arg(x, y);\n"
      "d = QStringLiteral(\"%1%2%3%4%5%6%7%8%9%10\").arg(a, b, c, d, e, f, g, h, i, j);\n"
      "e = QStringLiteral(\"%1\").arg(v) + \"0\";\n"
      "f = QString(R\"x(%L10)x\").arg(1.5);\n");
  EXPECT_EQ(Loydetyt(lahde, QStringLiteral("t")),
            (QStringList{QStringLiteral("t:2: \" AND K25>\\\"%1000000\\\"\""), QStringLiteral("t:4: \"%1 / %20\""),
                         QStringLiteral("t:8: \"%L10\"")}));
}

TEST(PaikanpitajatTest, NoTemplateOfTheProgramPutsADigitAfterAPlaceholder) {
  QStringList loydetyt;
  int tiedostoja = 0;
  QDirIterator it(QStringLiteral(SELKAR_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString polku = it.next();
    QFile f(polku);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << polku.toStdString();
    ++tiedostoja;
    loydetyt << Loydetyt(QString::fromUtf8(f.readAll()), polku);
  }
  EXPECT_GT(tiedostoja, 100) << "the sources were not found";
  EXPECT_TRUE(loydetyt.isEmpty()) << loydetyt.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
