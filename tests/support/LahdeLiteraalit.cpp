/*
 * Scans C++ source text in one forward pass and collects its string literals, stepping over
 * comments and character literals so that quotes inside them open nothing. A running line number
 * is kept beside the position, so each branch that jumps ahead has to account for the line breaks
 * it passes. A second step turns the escapes of a found literal into characters, and a directory
 * walk hands source files to a callback.
 */
#include "support/LahdeLiteraalit.h"

#include <QDirIterator>
#include <QFile>
#include <algorithm>

namespace testsupport {

std::vector<TLahdeLiteraali> LahteenLiteraalit(const QString& s) {
  std::vector<TLahdeLiteraali> out;
  int rivi = 1;
  const qsizetype n = s.size();
  const auto laske = [&](qsizetype a, qsizetype b) {
    rivi += static_cast<int>(QStringView(s).sliced(a, b - a).count(u'\n'));
  };
  for (qsizetype i = 0; i < n;) {
    const QChar c = s.at(i);
    if (c == u'/' && i + 1 < n && s.at(i + 1) == u'/') {
      const qsizetype j = s.indexOf(u'\n', i);
      // Stops on the line break itself, so the last branch counts it.
      i = j < 0 ? n : j;
    } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
      const qsizetype j = s.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype loppu = j < 0 ? n : j + 2;
      laske(i, loppu);
      i = loppu;
    } else if (c == u'\'' && !(i > 0 && s.at(i - 1).isLetterOrNumber())) {
      // A quote after a letter or digit does not get here, so 1'000 opens no literal.
      qsizetype j = i + 1;
      while (j < n && s.at(j) != u'\'') j += s.at(j) == u'\\' ? 2 : 1;
      i = j + 1;
    } else if (c == u'"' && i > 0 && s.at(i - 1) == u'R') {
      const qsizetype sulku = s.indexOf(u'(', i);
      // For R"x(ab)x" the end mark is )x", so a plain )" inside the body does not end it.
      const QString loppuMerkki = u')' + s.mid(i + 1, sulku - i - 1) + u'"';
      qsizetype j = s.indexOf(loppuMerkki, sulku);
      if (j < 0) j = n;
      const qsizetype seuraava = std::min(j + loppuMerkki.size(), n);
      out.push_back({rivi, s.mid(sulku + 1, j - sulku - 1), seuraava, true});
      // Counted after the push, because Rivi is the line the literal starts on.
      laske(i, j);
      i = j + loppuMerkki.size();
    } else if (c == u'"') {
      qsizetype j = i + 1;
      while (j < n && s.at(j) != u'"' && s.at(j) != u'\n') j += s.at(j) == u'\\' ? 2 : 1;
      // A backslash as the last character steps j to n + 1.
      j = std::min(j, n);
      out.push_back({rivi, s.mid(i + 1, j - i - 1), std::min(j + 1, n), false});
      i = j + 1;
    } else {
      if (c == u'\n') ++rivi;
      ++i;
    }
  }
  return out;
}

QString PakomerkitLuettuina(const QString& Teksti) {
  QString out;
  const qsizetype n = Teksti.size();
  for (qsizetype j = 0; j < n; ++j) {
    if (Teksti.at(j) != u'\\' || j + 1 >= n) {
      out += Teksti.at(j);
      continue;
    }
    // Taking the escaped character here keeps the second of two backslashes from starting another
    // escape.
    const QChar e = Teksti.at(++j);
    out += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r') : e;
  }
  return out;
}

int KayLahteetLapi(const QString& Juuri, const std::function<void(const QString& Polku, const QString& Teksti)>& Kasittele,
                   QStringList& Lukemattomat) {
  int luettu = 0;
  QDirIterator it(Juuri, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString polku = it.next();
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly)) {
      Lukemattomat << polku;
      continue;
    }
    ++luettu;
    Kasittele(polku, QString::fromUtf8(f.readAll()));
  }
  return luettu;
}

}  // namespace testsupport
