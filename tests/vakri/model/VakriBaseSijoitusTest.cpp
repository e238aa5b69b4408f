#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

// Places a chain by hand on Mondays of the period, without any bookkeeping.
void SijTestAsetaPaikalleen(TPalkki* Head, TJakso* Jakso, int Paiva, int Alkaa) {
  TPvmArray paivat;
  PvmArrayFilterWeekday(Jakso->Paivat(), paivat, Paiva);
  for (TPalkki* p = Head; p; p = p->KetjuNext) {
    p->SetJakso(Jakso);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(75);
    p->Paivat = paivat;
  }
}

TEST(PalkkiToistettuSijoitus, FirstRepeatedBarOfAPlacedChain) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(1));
  TPalkki* toinen = head->KetjuNext;
  toinen->SetToistoId(7);
  head->KetjuNext->KetjuNext->SetToistoId(9);
  // Unplaced: nothing is repeated, whatever the identifiers say.
  EXPECT_EQ(head->ToistettuSijoitus(), nullptr);
  EXPECT_FALSE(toinen->IsToistettu());
  SijTestAsetaPaikalleen(head, s.J1, 1, 480);
  EXPECT_EQ(head->ToistettuSijoitus(), toinen);
  EXPECT_EQ(head->KetjuNext->KetjuNext->ToistettuSijoitus(), toinen);
  EXPECT_TRUE(head->IsToistettu());
  toinen->SetToistoId(0);
  head->KetjuNext->KetjuNext->SetToistoId(0);
  EXPECT_EQ(head->ToistettuSijoitus(), nullptr);
}

TEST(PalkkiFindSijoittamatonPalkki, SearchesTheGroupsUnplacedIdenticalChains) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TRyhma* h = s.Ryhmat[1];
  TPalkki* sijoitettu = s.Ketju({g, h}, SkMurto(1));
  SijTestAsetaPaikalleen(sijoitettu, s.J1, 1, 480);
  TPalkki* pooli = s.Ketju({g, h}, SkMurto(4));
  TPalkki* j2 = s.Ketju({g, h}, SkMurto(2), s.J2);
  TPalkki* vuosi = s.Ketju({g, h}, SkMurto(2), s.Vuosi);
  // Same groups but another teacher: not identical, never chosen.
  TPalkki* muu = s.Ketju({g, h}, SkMurto(3), s.J1);
  muu->AddResurssi(s.Ope[0]);

  struct Case {
    const char* Nimi;
    TJakso* Jakso;
    TSijoittamattomatMoodi Etsinta;
    TPalkki* Odotettu;
  };
  const Case cases[] = {
      {"unperiodised pool", nullptr, EtsiJaksottamattomista, pooli},
      {"own period only, none there", s.J1, EtsiValitultaJaksolta, nullptr},
      {"another period asked", s.J2, EtsiValitultaJaksolta, j2},
      // The year period meets the placement's dates and is longer.
      {"all periods: sharing dates", s.J1, EtsiKaikiltaJaksoilta, vuosi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_EQ(sijoitettu->FindSijoittamatonPalkki(c.Jakso, c.Etsinta), c.Odotettu);
    // Asked through any bar of the chain, the head's group is searched.
    EXPECT_EQ(sijoitettu->KetjuNext->FindSijoittamatonPalkki(c.Jakso, c.Etsinta), c.Odotettu);
  }
  // A shorter period is no source for a longer one.
  EXPECT_EQ(sijoitettu->FindSijoittamatonPalkki(s.Vuosi, EtsiValitultaJaksolta), vuosi);
  vuosi->Vapauta();
  EXPECT_EQ(sijoitettu->FindSijoittamatonPalkki(s.Vuosi, EtsiKaikiltaJaksoilta), nullptr);
  // A group-less chain has no group to search.
  TPalkki* irrallinen = s.Ketju({nullptr}, SkMurto(1));
  EXPECT_EQ(irrallinen->FindSijoittamatonPalkki(nullptr, EtsiJaksottamattomista), nullptr);
}

}  // namespace
