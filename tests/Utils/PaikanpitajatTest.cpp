// QString::arg reads a placeholder as "%" and one or two digits, so in
// "%1000000" it fills "%10" and leaves "00000": a digit written right after
// a placeholder must come from outside the template. The scan reads every
// source of the program for templates that arg() fills and that hold a
// two-digit placeholder without the nine before it.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "support/LahdeLiteraalit.h"
#include "support/TestSupport.h"

namespace {

struct TArgPohja {
  int Rivi;
  QString Teksti;
};

// The string literals of a C++ source that stand in a statement calling
// arg(); escapes are kept as written (a placeholder holds none).
std::vector<TArgPohja> ArgPohjat(const QString& s) {
  std::vector<TArgPohja> out;
  for (const testsupport::TLahdeLiteraali& l : testsupport::LahteenLiteraalit(s)) {
    const qsizetype lause = s.indexOf(u';', l.Loppu);
    if (QStringView(s).sliced(l.Loppu, (lause < 0 ? s.size() : lause) - l.Loppu).contains(QLatin1String("arg(")))
      out.push_back({l.Rivi, l.Teksti});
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
  QStringList loydetyt, lukemattomat;
  const int tiedostoja = testsupport::KayLahteetLapi(
      QStringLiteral(SELKAR_SOURCE_DIR),
      [&](const QString& Polku, const QString& Teksti) { loydetyt << Loydetyt(Teksti, Polku); }, lukemattomat);
  EXPECT_EQ(lukemattomat, QStringList());
  EXPECT_GT(tiedostoja, 100) << "the sources were not found";
  EXPECT_TRUE(loydetyt.isEmpty()) << loydetyt.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
