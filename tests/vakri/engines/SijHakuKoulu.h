// The chain school with a query cache on it, a week grid of five 75-minute
// lessons a day and helpers that place bars on the period's weekdays.
#pragma once

#include <QString>
#include <initializer_list>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBase.h"

struct SijHakuKoulu : KetjuKoulu {
  TSijGrid* Viikko = nullptr;
  // Declared after the school: the queries go before the model does.
  std::unique_ptr<TVakriHakija> Hakija = std::make_unique<TVakriHakija>();
  TObject A, B;

  SijHakuKoulu() {
    Viikko = Grid(QStringLiteral("Viikko"), 5, {{480, 75}, {570, 75}, {660, 75}, {750, 75}, {840, 75}});
    Hakija->SetKoulu(K);
  }
  ~SijHakuKoulu() { Hakija.reset(); }

  struct Tunti {
    int Alkaa;
    int Kesto;
  };
  // A grid of Paivia days from Monday, each with the same lessons.
  TSijGrid* Grid(const QString& Nimi, int Paivia, std::initializer_list<Tunti> Tunnit) {
    TSijGrid* g = K->CreateSijGrid(Nimi);
    for (int i = 0; i < Paivia; ++i) {
      TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
      for (const Tunti& t : Tunnit) {
        TSijGridTunti* gt = K->CreateSijGridTunti(QString());
        gt->SetAlkaa(t.Alkaa);
        gt->SetKesto(t.Kesto);
        d->Tunnit()->SortAdd(VakriItem(gt));
      }
      g->Paivat()->Add(VakriItem(d));
    }
    return g;
  }
  // An unplaced bar of the group in the period, with resources.
  TPalkki* Palkki(TRyhma* Ryhma, std::initializer_list<TResurssi*> Res = {}, TJakso* Jakso = nullptr) {
    TPalkki* p = Ryhma ? Ryhma->CreatePalkki() : K->CreatePalkki(nullptr);
    p->SetVvt(MurtoOne());
    p->SetJakso(Jakso ? Jakso : J1);
    for (TResurssi* r : Res) p->AddResurssi(r);
    p->AnnounceChange();
    return p;
  }
  // A placed bar on the weekday of the period.
  TPalkki* Sijoitettu(TRyhma* Ryhma, std::initializer_list<TResurssi*> Res, int Paiva, int Alkaa, int Kesto,
                      TJakso* Jakso = nullptr) {
    TPalkki* p = Palkki(Ryhma, Res, Jakso);
    Aseta(p, Jakso ? Jakso : J1, Paiva, Alkaa, Kesto);
    p->AnnounceChange();
    return p;
  }
  void Valmis() { K->HandleChanges(); }
  // The school changed: the cache re-runs what it must.
  void Muutos() {
    K->HandleChanges();
    K->SetUpdate(true);
    Hakija->HandleAfterChange(nullptr);
    K->SetUpdate(false);
  }
  static QByteArray Idx(std::initializer_list<TVakriBaseClass*> Oliot) {
    QByteArray b;
    for (TVakriBaseClass* o : Oliot) b += CardinalToRaw(OlioIdx(o));
    return b;
  }
};

// The items of a result list as they are.
inline std::vector<void*> SijHakuItems(const TSafeTList* Lista) {
  std::vector<void*> v;
  for (int i = 0; i < Lista->Count(); ++i) v.push_back(Lista->Items(i));
  return v;
}

inline std::vector<void*> SijHakuPalkit(std::initializer_list<TPalkki*> Palkit) {
  std::vector<void*> v;
  for (TPalkki* p : Palkit) v.push_back(VakriItem(p));
  return v;
}
