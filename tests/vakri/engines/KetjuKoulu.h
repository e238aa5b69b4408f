// A small school for lesson-chain tests: the placement school with two
// classes of twelve students each (7A holds S00..S11, 7B S12..S23).
#pragma once

#include <QString>
#include <memory>

#include "Utils/pvmutils.h"
#include "support/TestSupport.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/SijoitusKoulu.h"

struct KetjuKoulu : SijoitusKoulu {
  TLuokka* Lk7A = nullptr;
  TLuokka* Lk7B = nullptr;

  KetjuKoulu() : SijoitusKoulu(4, 24) {
    Lk7A = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
    Lk7B = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7B"), QString()));
    for (size_t i = 0; i < Opp.size(); ++i) {
      TLuokka* lk = i < 12 ? Lk7A : Lk7B;
      lk->AddOppResurssi(Opp[i]);
      Opp[i]->SetMainRyhma(lk);
    }
    K->HandleChanges();
  }

  // Places a chain by hand on a weekday of the period.
  static void Aseta(TPalkki* Head, TJakso* Jakso, int Paiva, int Alkaa, int Kesto) {
    TPvmArray paivat;
    PvmArrayFilterWeekday(Jakso->Paivat(), paivat, Paiva);
    for (TPalkki* p = Head; p; p = p->KetjuNext) {
      p->SetJakso(Jakso);
      p->SetPaiva(static_cast<uint16_t>(Paiva));
      p->SetAlkaa(static_cast<uint16_t>(Alkaa));
      p->SetMinuutteja(Kesto);
      p->Paivat = paivat;
    }
  }
};

// A chain built as the queries build it: the bar, then ordered.
inline std::unique_ptr<TPalkkiKetju> UusiKetju(TPalkki* Palkki, TVakriBaseClass* Kohde = nullptr) {
  auto k = std::make_unique<TPalkkiKetju>();
  k->AddPalkki(Palkki);
  k->Jarjesta(Kohde, thVakriUser);
  k->UpdateCache();
  return k;
}
