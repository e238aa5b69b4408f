/*
 * Turns the parts of a billing identifier into one string and back. The members JoinOsat and
 * SplitOsat pick three or five fields by Osia and pass them on to the free functions, which also
 * serve callers that bring fields of their own. Joining and splitting must list the fields in the
 * same order.
 */
#include "vakri/model/VakriBaseLaskutunniste.h"

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBaseOlio.h"

QString TVakriLaskutunniste::JoinOsat(const TVakriLaskuTunnisteet& Osat, const QString& Erotin, int Osia) const {
  if (Osia <= 3)
    return JoinLaskutunniste({{kp, &FKustannusPaikka}, {tun1, &FLaskutunniste1}, {tun2, &FLaskutunniste2}}, Osat,
                             Erotin);
  return JoinLaskutunniste({{kp, &FKustannusPaikka},
                            {tun1, &FLaskutunniste1},
                            {tun2, &FLaskutunniste2},
                            {tun3, &FLaskutunniste3},
                            {tnro, &FTiliNumero}},
                           Osat, Erotin);
}

void TVakriLaskutunniste::SplitOsat(const QString& Pala, const QString& Erotin, bool UpdateMode, int Osia) {
  if (Osia <= 3)
    SplitLaskutunnisteOsat(Pala, Erotin, UpdateMode, {&FKustannusPaikka, &FLaskutunniste1, &FLaskutunniste2});
  else
    SplitLaskutunnisteOsat(Pala, Erotin, UpdateMode,
                           {&FKustannusPaikka, &FLaskutunniste1, &FLaskutunniste2, &FLaskutunniste3, &FTiliNumero});
}

QString JoinLaskutunniste(std::initializer_list<TVakriLaskuOsa> Osat, const TVakriLaskuTunnisteet& Valitut,
                          const QString& Erotin) {
  QString tulos;
  for (const TVakriLaskuOsa& o : Osat)
    if (Valitut.Contains(all) || Valitut.Contains(o.Osa)) tulos += Erotin + *o.Teksti;
  // Every selected part went in with Erotin before it, so the first one is cut off: with "/" and
  // the parts 100, empty and 7, "/100//7" becomes "100//7".
  return tulos.mid(Erotin.size());
}

void SplitLaskutunnisteOsat(const QString& Pala, const QString& Erotin, bool UpdateMode,
                            std::initializer_list<QString*> Kentat) {
  std::unique_ptr<TSafeStringList> osat;
  // For an empty Pala osat stays null, and AsetaOsa is still called for each field with that null
  // list.
  if (!Pala.isEmpty()) osat = SplitByString(Erotin, Pala);
  int i = 0;
  for (QString* k : Kentat) TVakriBaseClass::AsetaOsa(*k, osat.get(), i++, UpdateMode);
}
