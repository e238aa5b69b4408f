/*
 * Makes the registers and links that apprenticeship code reads exist on the fake server. Missing
 * registers are first added to the shared registry state, then the card store is told which
 * register each link field points to. OppHenk and KoulunTiedot take part in links but are not
 * listed here.
 */
#include "support/FakeRegistryOppisopimus.h"

#include <mutex>
#include <utility>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace fakeoppisopimus {

void AsennaRekisterit(TFakeRegistryServer& Server) {
  {
    TFakeRegistryState& s = Server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const auto& [nimi, fi] : {std::pair{"tyossaohj", "Työssäoppimisen ohjaus"}, std::pair{"tyossaopp", "Työpaikat"},
                                   std::pair{"hankintasop", "Hankintasopimukset"}, std::pair{"pankit", "Pankit"},
                                   std::pair{"yhtkumppanit", "Yhteistyökumppanit"}}) {
      // A register that is already listed keeps its own names, so installing twice adds no
      // duplicates.
      if (s.FindRegister(QString::fromLatin1(nimi))) continue;
      TFakeRegister r;
      r.Name = QString::fromLatin1(nimi);
      r.Fi = r.Sv = r.En = QString::fromUtf8(fi);
      s.Registers.push_back(r);
    }
  }
  // The registry's mutex is released by now; it guards the register list, and the links go into
  // the card store instead.
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  const struct {
    const char* Kanta;
    int32_t Kentta;
    const char* Kohde;
  } linkit[] = {{"OppHenk", 15, "KoulunTiedot"},   {"tyossaohj", 15, "KoulunTiedot"}, {"hankintasop", 15, "KoulunTiedot"},
                {"tyossaohj", 60, "tyossaopp"},     {"tyossaohj", 203, "OppHenk"},     {"hankintasop", 70, "OppHenk"},
                {"hankintasop", 16, "yhtkumppanit"}, {"tyossaopp", 16, "yhtkumppanit"}, {"yhtkumppanit", 42, "pankit"},
                {"KoulunTiedot", 42, "pankit"},     {"hankintasop", 65, "yhtkumppanit"}, {"tyossaopp", 7, "pankit"},
                {"OppHenk", 9215, "tyossaopp"},     {"OppHenk", 1950, "tyossaopp"}};
  for (const auto& l : linkit)
    store.SetLink(QString::fromLatin1(l.Kanta), l.Kentta, QString::fromLatin1(l.Kohde));
}

}  // namespace fakeoppisopimus
