// The string literals of the program's C++ sources, read as the compiler
// reads them, for the tests that scan the program's texts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace testsupport {

struct TLahdeLiteraali {
  int Rivi = 0;        // the line the literal starts on
  QString Teksti;      // as written between the quotes; a raw string's body
  qsizetype Loppu = 0;  // just past its closing quote
  bool Raaka = false;  // a raw string: no escapes
};

// The string literals of a C++ source, comments and character literals
// skipped.
std::vector<TLahdeLiteraali> LahteenLiteraalit(const QString& Lahde);

// An ordinary literal's text with its escapes read as the characters they
// stand for: "\tSelkarsen" is a word after a tab.
QString PakomerkitLuettuina(const QString& Teksti);

// Every .cpp and .h below Juuri, read as UTF-8, handed to Kasittele; the
// number of files read. Lukemattomat gets the paths that could not be read.
int KayLahteetLapi(const QString& Juuri, const std::function<void(const QString& Polku, const QString& Teksti)>& Kasittele,
                   QStringList& Lukemattomat);

}  // namespace testsupport
