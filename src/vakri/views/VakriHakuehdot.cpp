/*
 * Walks the object list once per search item. The field's text is split, each item starts at its
 * own position from the last search, and the new items are joined again in the same order.
 */
#include "vakri/views/VakriHakuehdot.h"

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"

QStringList VakriHakuehdot(const QString& Teksti) {
  const std::unique_ptr<TSafeStringList> osat = SplitQuoted(Teksti, false, u',', u'"', false);
  QStringList l;
  for (int i = 0; i < osat->Count(); ++i) l << osat->Strings(i);
  return l;
}

QString VakriSeuraavaHakuehto(const TSafeTList* Lista, const std::vector<int32_t>& Kohdat, int Suunta,
                              const QString& Teksti, const std::function<QString(void*)>& Nimi) {
  if (!Lista || Lista->Count() == 0) return QString();
  const QStringList ehdot = VakriHakuehdot(Teksti);
  const int n = Lista->Count();
  QStringList uudet;
  for (int j = 0; j < ehdot.size(); ++j) {
    const QString& ehto = ehdot[j];
    const int tahti = static_cast<int>(ehto.indexOf(u'*'));
    auto uusiEhto = [&](int Indeksi) {
      const QString nimi = Nimi(Lista->Items(Indeksi));
      return tahti < 0 ? nimi : nimi.left(tahti) + u'*';
    };
    int k = j < static_cast<int>(Kohdat.size()) ? Kohdat[static_cast<size_t>(j)] : 0;
    if (k < 0 || k > n - 1) continue;
    bool sisalla = false;
    QString tulos;
    // Runs past the matching run and stops at the first name after it; Suunta must be 1 or -1, the
    // only steps the end checks hold for. With names 7A, 7B, 8A and "7*" from 0 forwards, 7A and
    // 7B match, 8A does not, giving "8*".
    for (;;) {
      if (WildcardMatch(Nimi(Lista->Items(k)), ehto)) {
        sisalla = true;
      } else if (sisalla) {
        tulos = uusiEhto(k);
        break;
      }
      if (Suunta > 0 && k >= n - 1) {
        tulos = uusiEhto(0);
        break;
      }
      if (Suunta < 0 && k <= 0) {
        tulos = uusiEhto(n - 1);
        break;
      }
      k += Suunta;
    }
    uudet << tulos;
  }
  return uudet.join(QLatin1Char(','));
}
