/*
 * Cuts a definition line into a padded list of tokens in one pass over its characters;
 * PilkoMaaritysRivi only supplies PilkoRivi with the separators and the quote.
 */
#include "registry/summaries/LuetFileUtils.h"

namespace luetfileutils {

std::optional<QStringList> PilkoRivi(const QString& Rivi, const QString& Erottimet, const QString& Lainaukset) {
  QStringList tulos;
  for (int i = 0; i < MaxTokens; ++i) tulos << QString();
  int n = 0;
  bool liikaa = false;
  QString nyk;
  auto laita = [&] {
    // As empty tokens take no place, later ones move forward: Field '','K2' gives Field and K2.
    if (nyk.isEmpty()) return;
    // The scan goes on, but the whole line is refused at the end.
    if (n >= MaxTokens)
      liikaa = true;
    else
      tulos[n++] = nyk;
    nyk.clear();
  };
  const qsizetype pituus = Rivi.size();
  for (qsizetype i = 0; i < pituus; ++i) {
    const QChar c = Rivi.at(i);
    if (Lainaukset.contains(c)) {
      // A quote also ends the token before it: ab'cd' gives ab and cd.
      laita();
      qsizetype j = i + 1;
      while (j < pituus && !Lainaukset.contains(Rivi.at(j))) ++j;
      if (j < pituus) {
        nyk = Rivi.mid(i + 1, j - i - 1);
        i = j;
      } else {
        // An open run stops before the line's last character.
        nyk = Rivi.mid(i + 1, pituus - i - 2);
        i = pituus;
      }
      laita();
    } else if (Erottimet.contains(c)) {
      laita();
    } else {
      nyk += c;
    }
  }
  laita();
  if (liikaa) return std::nullopt;
  return tulos;
}

std::optional<QStringList> PilkoMaaritysRivi(const QString& Rivi) {
  return PilkoRivi(Rivi, QStringLiteral(", "), QStringLiteral("'"));
}

}  // namespace luetfileutils
