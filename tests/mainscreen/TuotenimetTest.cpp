// The registry is Selkar and the timetabling module Vakri, inflected as
// Finnish reads them: no text of the program shows the made-up forms
// ("Zuzoderuzid", "Zuvuzur", "Ziziru", "Selkarsen", "Selkarseen",
// "Selkarsessa"), nor any other made-up name of that make ("Vedavorad" for
// the joint application) standing in a Finnish text. Names in the code
// (classes, components, handlers), file names and format tags may keep them;
// the strings are read as the compiler reads them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QRegularExpression>
#include <QStringList>

#include "support/LahdeLiteraalit.h"
#include "support/TestSupport.h"

namespace {

struct TLiteraali {
  int Rivi;
  QString Teksti;
};

// The string literals of a C++ source as the compiler reads them: escapes
// read as the characters they stand for, a raw string taken whole.
std::vector<TLiteraali> Literaalit(const QString& s) {
  std::vector<TLiteraali> out;
  for (const testsupport::TLahdeLiteraali& l : testsupport::LahteenLiteraalit(s))
    out.push_back({l.Rivi, l.Raaka ? l.Teksti : testsupport::PakomerkitLuettuina(l.Teksti)});
  return out;
}

const QRegularExpression& Tekaistyt() {
  static const QRegularExpression re(QStringLiteral("(?<![A-Za-z0-9_])(Zuzoderuzid|Zuvuzur|Ziziru|Selkarse[a-z]*)"));
  return re;
}

// The made-up names are built of the syllables z, v, d or r + a vowel, with
// at most one of those consonants at the end ("Zu-zo-de-ru-zid",
// "Ve-da-vo-rad"); Finnish has few such words, and none of five letters or
// more with a z, an ending d, v or z, or three syllables. A Finnish case
// ending may follow ("Vedavoradiin"). "Zoderiv" is the name the schools of
// the graduated-fee invoicer go by, no garble.
bool TekaistyNimi(const QString& sana) {
  static const QRegularExpression runko(QStringLiteral("^(?:[zvdr][aeiou])+[zvdr]?$"));
  static const QStringList paatteet = {
      QString(),          QStringLiteral("n"),   QStringLiteral("a"),    QStringLiteral("in"),
      QStringLiteral("iin"), QStringLiteral("ia"), QStringLiteral("ista"), QStringLiteral("issa"),
      QStringLiteral("ille"), QStringLiteral("ilta"), QStringLiteral("illa"), QStringLiteral("iksi"),
      QStringLiteral("ssa"), QStringLiteral("sta"), QStringLiteral("lla"), QStringLiteral("lle"),
      QStringLiteral("lta"), QStringLiteral("ksi"), QStringLiteral("en"), QStringLiteral("ien"),
      QStringLiteral("seen"), QStringLiteral("ineen")};
  const QString s = sana.toLower();
  if (s == QLatin1String("zoderiv")) return false;
  for (const QString& p : paatteet) {
    if (!s.endsWith(p)) continue;
    const QString r = s.left(s.size() - p.size());
    if (r.size() < 5 || !runko.match(r).hasMatch()) continue;
    const qsizetype tavuja = std::count_if(r.begin(), r.end(), [](QChar c) { return QStringLiteral("aeiou").contains(c); });
    if (r.contains(u'z') || tavuja >= 3 || QStringLiteral("dvz").contains(r.back())) return true;
  }
  return false;
}

// A Finnish word: one with ä or ö, a long vowel or a diphthong of Finnish.
bool SuomalainenSana(const QString& sana) {
  static const QRegularExpression re(
      QStringLiteral("[äöÄÖ]|aa|ee|ii|oo|uu|yy|ie|uo|yö|ai|ei|oi|ui|au|eu|ou|iu"), QRegularExpression::CaseInsensitiveOption);
  return re.match(sana).hasMatch();
}

// The made-up names of a text that holds Finnish words. A word is a run of
// letters; one that ends a path or begins a file name ("/vuderovu.ini",
// "vuderovu.ini") is a name of a file, and one run into digits or an
// underscore ("VADEZAD6_HAKU") a format tag.
QStringList TekaistytSanat(const QString& teksti) {
  static const QRegularExpression sanaRe(QStringLiteral("[\\p{L}]+"));
  QStringList sanat, tekaistyt;
  bool suomea = false;
  for (auto it = sanaRe.globalMatch(teksti); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString sana = m.captured();
    const qsizetype a = m.capturedStart(), b = m.capturedEnd();
    const QChar ennen = a > 0 ? teksti.at(a - 1) : QChar();
    const QChar jalkeen = b < teksti.size() ? teksti.at(b) : QChar();
    const bool tiedostoTaiTunnus = ennen == u'/' || ennen == u'_' || ennen.isDigit() || jalkeen == u'_' ||
                                   jalkeen.isDigit() ||
                                   (jalkeen == u'.' && b + 1 < teksti.size() && teksti.at(b + 1).isLetter());
    if (TekaistyNimi(sana)) {
      if (!tiedostoTaiTunnus) tekaistyt << sana;
    } else if (SuomalainenSana(sana)) {
      suomea = true;
    }
  }
  return suomea ? tekaistyt : QStringList();
}

// Both scans over one literal: the known garbled forms anywhere, other
// made-up names beside Finnish words.
bool NayttaaTekaistyn(const QString& teksti) {
  return Tekaistyt().match(teksti).hasMatch() || !TekaistytSanat(teksti).isEmpty();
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

TEST(TuotenimetTest, MadeUpNamesAreFoundBesideFinnishWordsWhateverTheirForm) {
  struct TTapaus {
    const char* Teksti;
    QStringList Tekaistyt;
  };
  const TTapaus tapaukset[] = {
      {"Henkilötietojen siirto Vedavorad", {QStringLiteral("Vedavorad")}},
      {"Päättöarviointien siirto Vedavorad", {QStringLiteral("Vedavorad")}},
      {"Vedavorad-siirto on tehty", {QStringLiteral("Vedavorad")}},
      {"Tiedot siirretään Vedavoradiin (kevät)", {QStringLiteral("Vedavoradiin")}},
      {"Tuo tiedot Zuvuzurista", {QStringLiteral("Zuvuzurista")}},
      {"Tietoja ei löytynyt Dodarezivu-palvelusta", {QStringLiteral("Dodarezivu")}},
      {"Siirto: VEDAVORAD, ja vielä Rudazi", {QStringLiteral("VEDAVORAD"), QStringLiteral("Rudazi")}},
      // Finnish words of the same letters, the program's own names, files and tags.
      {"Rivin vero ja veri", {}},
      {"Zoderiv-koulujen laskutus", {}},
      {"Asetustiedosto vuderovu.ini puuttuu", {}},
      {"Lue /etc/vuderovu.ini ensin", {}},
      {"VADEZAD6_HAKU", {}},
      // Without Finnish words beside them the list of known forms decides.
      {"Vedavorad", {}},
      {"derived values", {}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    EXPECT_EQ(TekaistytSanat(QString::fromUtf8(t.Teksti)), t.Tekaistyt);
  }
  EXPECT_TRUE(NayttaaTekaistyn(QStringLiteral("Zuzoderuzid")));
  EXPECT_TRUE(NayttaaTekaistyn(QStringLiteral("Tiedonsiirto Selkarseen")));
}

TEST(TuotenimetTest, NoTextOfTheProgramShowsAMadeUpProductName) {
  QStringList loydetyt, lukemattomat;
  const int tiedostoja = testsupport::KayLahteetLapi(
      QStringLiteral(SELKAR_SOURCE_DIR),
      [&](const QString& Polku, const QString& Teksti) {
        for (const TLiteraali& l : Literaalit(Teksti))
          if (NayttaaTekaistyn(l.Teksti)) loydetyt << QStringLiteral("%1:%2: \"%3\"").arg(Polku).arg(l.Rivi).arg(l.Teksti);
      },
      lukemattomat);
  EXPECT_EQ(lukemattomat, QStringList());
  EXPECT_GT(tiedostoja, 100) << "the sources were not found";
  EXPECT_TRUE(loydetyt.isEmpty()) << loydetyt.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
