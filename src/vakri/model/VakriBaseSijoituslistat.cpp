// Lists of lesson bars that concern a target: the placements of a resource,
// class, group or type on some dates, the bars waiting for a place, the bars
// of the grouping view, repeated and locked placements.
//
// Each query filters the school's bars by its own parameters (remembered in
// the school's list cache) and then tests every candidate against the target.
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"

namespace {

// The kind decides which membership test a bar gets in the queries below. It is worked out once
// per target, because the tests run for each candidate bar and would otherwise repeat the casts.
// Ei stands for a null target, Muu for an object that fits none of the other kinds.
enum class SijlKohdeLaji { Ei, Luokka, Resurssi, Oppilas, Ryhma, Tyyppi, Muu };

SijlKohdeLaji SijlLaji(TObject* Kohde) {
  if (!Kohde) return SijlKohdeLaji::Ei;
  // A class is a kind of group: it is tested first.
  if (dynamic_cast<TLuokka*>(Kohde)) return SijlKohdeLaji::Luokka;
  if (dynamic_cast<TOppilas*>(Kohde)) return SijlKohdeLaji::Oppilas;
  if (dynamic_cast<TOpettaja*>(Kohde) || dynamic_cast<THuone*>(Kohde) || dynamic_cast<THenkilokunta*>(Kohde) ||
      dynamic_cast<TMuuResurssi*>(Kohde))
    return SijlKohdeLaji::Resurssi;
  if (dynamic_cast<TKurssi*>(Kohde) || dynamic_cast<TProjekti*>(Kohde) || dynamic_cast<TRyhma*>(Kohde))
    return SijlKohdeLaji::Ryhma;
  if (dynamic_cast<TVakriTyypitys*>(Kohde)) return SijlKohdeLaji::Tyyppi;
  return SijlKohdeLaji::Muu;
}

// The targets of a query: one object, the items of a list, or none at all.
std::vector<TObject*> SijlKohteet(TObject* KohdeTaiKohteet) {
  // A null argument is not a list, so it becomes a single null target, which the queries treat as
  // matching every candidate. An empty list gives no targets at all, and then no bar matches. The
  // two must stay distinct.
  std::vector<TObject*> k;
  if (auto* l = dynamic_cast<TSafeTList*>(KohdeTaiKohteet)) {
    k.reserve(static_cast<size_t>(l->Count()));
    for (int i = 0; i < l->Count(); ++i) k.push_back(VakriOlio(l->Items(i)));
  } else {
    k.push_back(KohdeTaiKohteet);
  }
  return k;
}

// A virtual bar is tested through the bar it links to; a virtual bar without a link, like every
// other bar, is tested as itself. Checksums for the run logic are read through this same function,
// so a run and its test always concern the same chain.
TPalkki* SijlTestattava(TPalkki* Palkki) {
  return (Palkki->Tyyppi() == vakrityyppi::VirtuaaliPalkki && Palkki->VirtualLink) ? Palkki->VirtualLink : Palkki;
}

// An object in a memo key: the object itself, also before it has its index.
qulonglong SijlAvain(const void* Olio) { return static_cast<qulonglong>(reinterpret_cast<quintptr>(Olio)); }

// Folds the addresses of the items into one number for a cache key. The order of the items counts,
// so the same periods in another order give another key. A null list gives 0 while an empty one
// gives the nonzero start value, which matters because GetRyhmiteltavat selects different bars for
// them.
qulonglong SijlListaAvain(const TSafeTList* Lista) {
  if (!Lista) return 0;
  qulonglong h = 1469598103934665603ULL;
  for (int i = 0; i < Lista->Count(); ++i) h = (h ^ SijlAvain(Lista->Items(i))) * 1099511628211ULL;
  return h;
}

// The answer for one bar, reused for the next bar of the same chain CRC.
struct SijlMuisti {
  uint32_t Crc = 0;
  bool Tulos = false;
  // Kept with the answer because the tray bar rule in GetSijoitukset needs the class even when the
  // test itself is skipped for a repeated checksum.
  TLuokka* ViimeLuokka = nullptr;
  bool Kaytossa = false;
};

// For each resource, the positions of the ready candidates whose tested bar
// (the tray bar behind a virtual one) holds it in some bar of its chain:
// only those can answer a resource query. Only for candidates of one school.
void SijlRakennaHakemisto(TVakriResurssiHakemisto::TPaikat& H, TSafeTList* Ehdokkaat, const TVakriKoulu* Koulu) {
  H.Paikat.clear();
  H.Maara = Ehdokkaat->Count();
  // Stays true only if every chain belongs to the given school. One foreign bar ends the building
  // and empties the map, and the callers then fall back to the full walk.
  H.Kelpaa = true;
  for (int32_t i = 0; i < H.Maara && H.Kelpaa; ++i) {
    TPalkki* t = SijlTestattava(VakriOlioAs<TPalkki>(Ehdokkaat, i));
    for (TPalkki* q = t->FirstPalkki(); q; q = q->KetjuNext) {
      // Another school's bar maps the resource by its identifier.
      if (q->Koulu() != Koulu) {
        H.Kelpaa = false;
        break;
      }
      const TSafeTList* l = q->MuutResurssit();
      for (int n = 0; l && n < l->Count(); ++n) {
        std::vector<int32_t>& v = H.Paikat[l->Items(n)];
        // Positions are added in rising order, so comparing with the last one is enough to avoid
        // duplicates. A teacher on three bars of the chain at position 7 gets a single 7, and each
        // vector ends up sorted.
        if (v.empty() || v.back() != i) v.push_back(i);
      }
    }
  }
  if (!H.Kelpaa) H.Paikat.clear();
}

// The index kept with a ready cache for as long as the cache lives.
class TSijlResurssiHakemisto : public TObject {
 public:
  TVakriResurssiHakemisto::TPaikat H;
};

// Builds the index on the first resource query against a ready cache and hands it to that cache,
// which owns it from then on. The returned pointer is borrowed and must not outlive the cache.
const TVakriResurssiHakemisto::TPaikat* SijlResurssiHakemisto(TVakriListCache* Cache, TSafeTList* Ehdokkaat,
                                                              const TVakriKoulu* Koulu) {
  if (auto* h = dynamic_cast<TSijlResurssiHakemisto*>(Cache->Hakemisto())) return &h->H;
  auto uusi = std::make_unique<TSijlResurssiHakemisto>();
  SijlRakennaHakemisto(uusi->H, Ehdokkaat, Koulu);
  // Taken before the move: moving the unique_ptr passes on ownership but leaves the object at the
  // same address, so the pointer remains valid afterwards.
  const TVakriResurssiHakemisto::TPaikat* h = &uusi->H;
  Cache->SetHakemisto(std::move(uusi));
  return h;
}

// Whether an index can answer for these targets: every one a resource of
// the school.
bool SijlResurssiKohteet(const std::vector<TObject*>& Kohteet, const std::vector<SijlKohdeLaji>& Lajit,
                         const TVakriKoulu* Koulu) {
  // With no targets the ordinary walk gives the right empty result. In the loop the kind is
  // compared first, so a null target, whose kind is Ei, is rejected before its school is read.
  if (Kohteet.empty()) return false;
  for (size_t n = 0; n < Kohteet.size(); ++n)
    if (Lajit[n] != SijlKohdeLaji::Resurssi || static_cast<TVakriBaseClass*>(Kohteet[n])->Koulu() != Koulu)
      return false;
  return true;
}

// An index over all the ready candidates, of this school's bars only.
bool SijlHakemistoKelpaa(const TVakriResurssiHakemisto::TPaikat& H, const TSafeTList* Ehdokkaat) {
  // Positions refer to the list as it was when the index was built. A different count means that
  // they no longer describe this list, and the index is then passed over.
  return H.Kelpaa && H.Maara == Ehdokkaat->Count();
}

// Walks only the candidates that hold a target, as the walk over every
// ready candidate would: a run of equal chain CRCs takes the answer of its
// first bar, so a run is tested by its first bar and taken whole. Lisaa
// gets the accepted candidates in the candidates' order.
template <class Testi, class Lisaa>
void SijlKayHakemistolla(const TVakriResurssiHakemisto::TPaikat& H, TSafeTList* Ehdokkaat,
                         const std::vector<TObject*>& Kohteet, Testi Testaa, Lisaa Lisaa_) {
  std::vector<int32_t> paikat;
  for (TObject* k : Kohteet) {
    auto it = H.Paikat.find(static_cast<const void*>(static_cast<TVakriBaseClass*>(k)));
    if (it != H.Paikat.end()) paikat.insert(paikat.end(), it->second.begin(), it->second.end());
  }
  // Sorting merges the positions of all targets into the candidates' order. A bar that holds two
  // targets appears twice here; the check against kasitelty skips the second one.
  std::sort(paikat.begin(), paikat.end());
  auto crcKohdassa = [&](int32_t i) { return SijlTestattava(VakriOlioAs<TPalkki>(Ehdokkaat, i))->FirstPalkki()->Crc(); };
  const int32_t n = Ehdokkaat->Count();
  // The last position already covered by a run. Say positions 4, 5 and 9 are found and bars 3 to 5
  // share a checksum: 4 widens to the run 3 to 5, bar 3 is tested, all three are taken or left, 5
  // is skipped, and 9 starts a new run.
  int32_t kasitelty = -1;
  for (int32_t i : paikat) {
    if (i <= kasitelty) continue;
    int32_t alku = i;
    // A zero checksum never joins bars: such a bar forms a run of its own and gets its own test.
    const uint32_t crc = crcKohdassa(i);
    while (crc != 0 && alku > 0 && crcKohdassa(alku - 1) == crc) --alku;
    int32_t loppu = i;
    while (crc != 0 && loppu + 1 < n && crcKohdassa(loppu + 1) == crc) ++loppu;
    if (Testaa(VakriOlioAs<TPalkki>(Ehdokkaat, alku)))
      for (int32_t j = alku; j <= loppu; ++j) Lisaa_(VakriOlioAs<TPalkki>(Ehdokkaat, j));
    kasitelty = loppu;
  }
}

}  // namespace

// ===========================================================================
// Placements of a target
// ===========================================================================

void TVakriKoulu::GetSijoitukset(TObject* KohdeTaiKohteet, TSafeTList* TulosLista, const TPvmArray& Paivat,
                                 TDateTime PiilotaAlkaen, TSafeTList* SourcePalkit, bool AlwaysTarjotinPalkit,
                                 TJakso* VainJakso, bool MyosMuutKoulut, int32_t HakuPvm,
                                 TVakriUserContext Context) {
  if (!TulosLista) return;
  // Set before anything is added, since SortAdd places each bar by this comparison.
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::SortCompareSijoitus));
  // Only the whole day counts, so 45000.75 hides from day 45000. The same truncated value goes
  // into the cache key, which lets calls at different times of one day share their candidates.
  const int32_t d = static_cast<int32_t>(Trunc(PiilotaAlkaen));
  const std::vector<TObject*> kohteet = SijlKohteet(KohdeTaiKohteet);
  std::vector<SijlKohdeLaji> lajit;
  for (TObject* k : kohteet) lajit.push_back(SijlLaji(k));

  // Holds the conditions that do not depend on the target: the first bar of a chain, placed,
  // active and valid on HakuPvm. An empty Paivat means no date limit, and then PiilotaAlkaen and
  // VainJakso have no effect either.
  auto suodatin = [&](TPalkki* p) {
    if (p->KetjuPrev || !p->IsSijoitus() || p->Deleted() != dsAktiivinen || !p->IsVoimassaoleva(HakuPvm)) return false;
    return Paivat.empty() || p->OsuuJaksolle(Paivat, d, VainJakso);
  };

  SijlMuisti muisti;
  // One matching target is enough. The class of the target tried last is left in viimeLuokka, or
  // null if that target was not a class; the tray bar rule below depends on it.
  auto testi = [&](TPalkki* p, TLuokka*& viimeLuokka) {
    TPalkki* t = SijlTestattava(p);
    const bool varaus = p->IsVaraus();
    for (size_t n = 0; n < kohteet.size(); ++n) {
      TObject* k = kohteet[n];
      const SijlKohdeLaji laji = lajit[n];
      viimeLuokka = laji == SijlKohdeLaji::Luokka ? static_cast<TLuokka*>(k) : nullptr;
      switch (laji) {
        case SijlKohdeLaji::Ei:
          return true;
        case SijlKohdeLaji::Luokka:
          if (t->RyhmaExists(static_cast<TRyhma*>(k), {KokoPalkki}, Context)) return true;
          break;
        case SijlKohdeLaji::Resurssi:
          if (t->ResurssiExists(static_cast<TVakriBaseClass*>(k), true, Context)) return true;
          break;
        case SijlKohdeLaji::Oppilas:
          // A reservation holds a student directly as a resource, so it is asked with
          // ResurssiExists; other bars are asked with OppilasExists.
          if (varaus ? t->ResurssiExists(static_cast<TVakriBaseClass*>(k), true, Context)
                     : t->OppilasExists(static_cast<TVakriBaseClass*>(k), true, Context, true))
            return true;
          break;
        case SijlKohdeLaji::Ryhma:
          // A reservation belongs to no course, project or group.
          if (!varaus && t->EtsittavaPalkki(static_cast<TVakriBaseClass*>(k), 0)) return true;
          break;
        case SijlKohdeLaji::Tyyppi:
          if (t->TyyppiExists(static_cast<TVakriBaseClass*>(k), true)) return true;
          break;
        case SijlKohdeLaji::Muu:
          return false;
      }
    }
    return false;
  };

  // Keeps a bar from entering the result twice, for instance when SourcePalkit lists it more than
  // once.
  std::unordered_set<const void*> lisatyt;
  auto kasittele = [&](TPalkki* p) {
    bool ok;
    TLuokka* viimeLuokka = nullptr;
    const uint32_t crc = SijlTestattava(p)->FirstPalkki()->Crc();
    // Neighbouring bars with the same nonzero checksum share one answer. With checksums 812, 812,
    // 0, 0 the second bar reuses the first answer, while both zeros are tested. Only the previous
    // bar is remembered, so equal checksums further apart are tested again.
    if (muisti.Kaytossa && crc != 0 && crc == muisti.Crc) {
      ok = muisti.Tulos;
      viimeLuokka = muisti.ViimeLuokka;
    } else {
      ok = testi(p, viimeLuokka);
      muisti = {crc, ok, viimeLuokka, true};
    }
    // A class query may also take a rejected virtual placement when its tray bar has no students
    // and its tray, if it has one, is visible to the class. This is decided for each bar after the
    // memo is stored, so an exception made for one bar does not pass to the next through the
    // reused answer.
    if (!ok && AlwaysTarjotinPalkit && viimeLuokka && p->IsVirtSijoitus()) {
      TPalkki* tp = p->VirtualLink;
      if (tp->OppCount(false, true) == 0 &&
          (!tp->Tarjotin() || tp->Tarjotin()->NakyyLuokalle(viimeLuokka->Caption(), QStringLiteral("#NONE#"))))
        ok = true;
    }
    if (ok && lisatyt.insert(p).second) TulosLista->SortAdd(VakriItem(p));
  };

  // A list given by the caller bypasses the cache completely: each item is filtered here, and
  // items that are not bars are skipped. Storing these results under the key would make a partial
  // list look like the candidates of the whole school.
  if (SourcePalkit) {
    for (int i = 0; i < SourcePalkit->Count(); ++i) {
      auto* p = dynamic_cast<TPalkki*>(VakriOlio(SourcePalkit->Items(i)));
      if (p && suodatin(p)) kasittele(p);
    }
    return;
  }
  const QByteArray avain = TVakriCacheParams::Init(
      QStringLiteral("TVakriKoulu.GetSijoitukset"), Paivat,
      {HakuPvm, d, Paivat.empty(), SijlAvain(VainJakso), MyosMuutKoulut});
  // The targets, Context and AlwaysTarjotinPalkit are left out of the key because the filter does
  // not read them, so queries for different targets share one candidate list. Whatever the filter
  // is made to depend on must be added to the key as well.
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  // Read once before the walk, because it decides both whether the items still need filtering and
  // whether Ready must be called at the end.
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  // The index is used only with a ready cache, since its positions point into the finished
  // candidate list. The first query for a key therefore walks all the bars.
  if (valmis && SijlResurssiKohteet(kohteet, lajit, this)) {
    const TVakriResurssiHakemisto::TPaikat* h = SijlResurssiHakemisto(c, ehdokkaat, this);
    if (SijlHakemistoKelpaa(*h, ehdokkaat)) {
      TLuokka* viimeLuokka = nullptr;
      // The tray bar rule is not needed on this path: every target is a resource, so viimeLuokka
      // stays null and the rule could not apply.
      SijlKayHakemistolla(
          *h, ehdokkaat, kohteet, [&](TPalkki* p) { return testi(p, viimeLuokka); },
          [&](TPalkki* p) {
            if (lisatyt.insert(p).second) TulosLista->SortAdd(VakriItem(p));
          });
      return;
    }
  }
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(p), suodatin(p))) continue;
    kasittele(p);
  }
  // Called only after the whole walk, when every bar has gone through Filter. An early return from
  // the loop followed by Ready would leave later queries with an incomplete list.
  if (!valmis) c->Ready();
}

// ===========================================================================
// Bars waiting for a place
// ===========================================================================

void TVakriKoulu::GetSijoitettavat(TVakriBaseClass* Kohde, TSafeTList* TulosLista, TJakso* Jakso,
                                   TMurtoLuku MinKesto, bool MyosMuutJJarj) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::ComparePalkkiCrc));
  const SijlKohdeLaji laji = SijlLaji(Kohde);
  // Other kinds have no test here and leave the list without additions. The group kind also covers
  // courses and projects, and the test casts to TRyhma, so an object that is not a TRyhma has to
  // be turned away first.
  if (laji != SijlKohdeLaji::Ei && laji != SijlKohdeLaji::Luokka && laji != SijlKohdeLaji::Resurssi &&
      laji != SijlKohdeLaji::Oppilas && !(laji == SijlKohdeLaji::Ryhma && dynamic_cast<TRyhma*>(Kohde)))
    return;

  auto suodatin = [&](TPalkki* p) {
    if (p->KetjuPrev || p->IsSijoitus() || p->Deleted() != dsAktiivinen) return false;
    // The amount must be nonzero and also exceed MinKesto. A negative MinKesto thus lets negative
    // amounts through but still leaves out bars with exactly zero.
    if (MurtoIsZero(p->Vvt()) || !MurtoGreater(p->Vvt(), MinKesto)) return false;
    if (!Jakso && p->Tarjotin()) return false;
    // Without a period this accepts the bars that have none, as both sides are null. With one, it
    // accepts bars of that very period object.
    if (p->Jakso() == Jakso) return true;
    // A bar of another period is accepted only when its period belongs to a different period
    // system and shares a date with Jakso. Another period of the same system is rejected even if
    // the dates overlap.
    return MyosMuutJJarj && Jakso && p->Jakso() && p->Jakso()->JaksoJarj() != Jakso->JaksoJarj() &&
           PvmArraysIntersect(p->Jakso()->Paivat(), Jakso->Paivat());
  };
  auto testi = [&](TPalkki* p) {
    switch (laji) {
      case SijlKohdeLaji::Ei:
        return true;
      case SijlKohdeLaji::Luokka:
      case SijlKohdeLaji::Ryhma:
        return p->RyhmaExists(static_cast<TRyhma*>(Kohde), {KokoPalkki}, thVakriUser);
      case SijlKohdeLaji::Oppilas:
        return p->IsVaraus() ? p->ResurssiExists(Kohde, true, thVakriUser)
                             : p->OppilaanRyhma(Kohde, 0, thVakriUser) != nullptr;
      case SijlKohdeLaji::Resurssi:
        return p->ResurssiExists(Kohde, true, thVakriUser);
      default:
        return false;
    }
  };

  const TPvmArray tyhja;
  const QByteArray avain =
      TVakriCacheParams::Init(QStringLiteral("TVakriKoulu.GetSijoitettavat"), Jakso ? Jakso->Paivat() : tyhja,
                              {QString::number(MinKesto), MyosMuutJJarj, SijlAvain(Jakso)});
  // As the filter reads the period, MinKesto and the flag for other systems, all three are in the
  // key. Kohde is not, so it must be tested for every candidate, also from a ready cache.
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(p), suodatin(p))) continue;
    if (testi(p)) TulosLista->SortAdd(VakriItem(p));
  }
  if (!valmis) c->Ready();
}

// ===========================================================================
// Bars of the grouping view
// ===========================================================================

namespace {

// Adds the bars as SortAdd by ComparePalkkiCrcIdx one at a time would. Into
// an empty list with unique keys that is the plain order of (checksum,
// index), sorted once instead of inserting each in the middle; otherwise
// the bars go by SortAdd.
void SijlLisaaCrcIdxJarjestyksessa(TSafeTList* Lista, const std::vector<TPalkki*>& Palkit) {
  // The direct way is only for an empty list: bars already there would have to be merged with the
  // new ones. With fewer than two bars there is nothing to gain from sorting.
  const bool suoraan = Lista->Count() == 0 && !Lista->SortDeferred() && Palkit.size() >= 2;
  std::vector<std::tuple<uint32_t, uint32_t, TPalkki*>> avaimet;
  if (suoraan) {
    avaimet.reserve(Palkit.size());
    for (TPalkki* p : Palkit) {
      // The comparison computes a missing checksum of every bar it meets.
      if (p->Crc() == 0) p->LaskeCrc();
      avaimet.emplace_back(p->Crc(), OlioIdx(p), p);
    }
  }
  // The comparison takes the difference of the indices: plain order only
  // while they fit in 31 bits.
  const bool kelpaa =
      suoraan && std::all_of(avaimet.begin(), avaimet.end(), [](const auto& a) { return std::get<1>(a) < 0x80000000u; });
  if (kelpaa) {
    const auto ennen = [](const auto& a, const auto& b) {
      return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
    };
    // The checksum decides first and the index breaks ties: (5,2), (3,9), (5,1) become (3,9),
    // (5,1), (5,2).
    std::stable_sort(avaimet.begin(), avaimet.end(), ennen);
    // After sorting, equal keys lie side by side, so comparing neighbours finds every duplicate.
    // If there is one, the bars go through SortAdd, which then settles how equal bars are treated.
    const bool ainutkertaiset =
        std::adjacent_find(avaimet.begin(), avaimet.end(), [](const auto& a, const auto& b) {
          return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b);
        }) == avaimet.end();
    if (ainutkertaiset) {
      Lista->SetCapacity(static_cast<int>(avaimet.size()));
      for (const auto& a : avaimet) Lista->Add(VakriItem(std::get<2>(a)));
      return;
    }
  }
  for (TPalkki* p : Palkit) Lista->SortAdd(VakriItem(p));
}

}  // namespace

void TVakriKoulu::GetRyhmiteltavat(TObject* KohdeTaiKohteet, TSafeTList* Jaksot, TSafeTList* TulosLista,
                                   bool MyosSijoitukset, bool MyosMuutTyot, bool MyosVaraukset, bool MyosMuutJJarj,
                                   bool MyosMuutKoulut, const TRyhmaHakuParams& HakuParam, int32_t HakuPvm,
                                   TVakriResurssiHakemisto* Hakemisto) {
  if (!TulosLista) return;
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::ComparePalkkiCrcIdx));
  const std::vector<TObject*> kohteet = SijlKohteet(KohdeTaiKohteet);
  const TPvmArray paivat = Jaksot ? JaksojenPaivat(Jaksot, false) : TPvmArray();

  // A null entry in Jaksot asks for the bars without a period, alongside those of the listed
  // periods.
  bool nilJakso = false;
  TJaksoJarj* jjarj = nullptr;
  std::unordered_set<const void*> jaksot;
  if (Jaksot)
    for (int i = 0; i < Jaksot->Count(); ++i) {
      auto* j = static_cast<TJakso*>(VakriOlio(Jaksot->Items(i)));
      if (!j) {
        nilJakso = true;
        continue;
      }
      // The first real period fixes the period system. Bars of that system must have their period
      // in the list; bars of other systems are judged by dates.
      if (jaksot.empty()) jjarj = j->JaksoJarj();
      jaksot.insert(j);
    }
  // A period holding every date of the list, for bars of other systems.
  std::unique_ptr<TJakso> yhdiste;
  // Built only when other systems are wanted and there are dates. Otherwise it stays null, and the
  // last line of the filter rejects every bar of another system.
  if (MyosMuutJJarj && !paivat.empty()) {
    yhdiste = std::make_unique<TJakso>();
    yhdiste->SetPaivat(paivat);
  }

  auto suodatin = [&](TPalkki* p) {
    if (p->KetjuPrev || p->Deleted() != dsAktiivinen || !p->IsVoimassaoleva(HakuPvm)) return false;
    const uint8_t t = p->Tyyppi();
    if (!(t == vakrityyppi::Palkki || t == vakrityyppi::VirtuaaliPalkki ||
          (t == vakrityyppi::Varaus && MyosVaraukset) || (t == vakrityyppi::MuuTyoPalkki && MyosMuutTyot)))
      return false;
    // When placements are not wanted, a bar without a period must also have a positive amount
    // left. A bar with a period passes this line whatever its amount.
    if (!MyosSijoitukset && (p->IsSijoitus() || (!p->Jakso() && !MurtoIsPositive(p->Vvt())))) return false;
    // Three cases differ here: a null list sets no period limit, an empty list takes only bars
    // without a period, and a filled list takes the bars of its periods, plus those without a
    // period if it has a null entry.
    if (!Jaksot) return true;
    if (Jaksot->Count() == 0) return p->Jakso() == nullptr;
    if (!p->Jakso()) return nilJakso;
    if (p->Jakso()->JaksoJarj() == jjarj) return jaksot.count(p->Jakso()) > 0;
    return yhdiste && MurtoIsPositive(JaksoOsuus(p, yhdiste.get(), 0));
  };

  TRyhmaHakuParams lkHaku = HakuParam;
  // Only the class test uses these parameters. They are not part of the cache key, so the filter
  // must not come to depend on them.
  if (lkHaku.Empty()) lkHaku = {KokoPalkki, TarkistaKurssiValinnat, TarkistaLkAste};
  std::vector<SijlKohdeLaji> lajit;
  for (TObject* k : kohteet) lajit.push_back(SijlLaji(k));
  auto testi = [&](TPalkki* p) {
    TPalkki* t = SijlTestattava(p);
    const bool varaus = p->IsVaraus();
    for (size_t n = 0; n < kohteet.size(); ++n) {
      TObject* k = kohteet[n];
      auto* o = static_cast<TVakriBaseClass*>(k);
      switch (lajit[n]) {
        case SijlKohdeLaji::Ei:
          return true;
        case SijlKohdeLaji::Luokka:
          if (t->RyhmaExists(static_cast<TRyhma*>(k), lkHaku, thVakriUser)) return true;
          break;
        case SijlKohdeLaji::Resurssi:
          if (t->ResurssiExists(o, true, thVakriUser)) return true;
          break;
        case SijlKohdeLaji::Oppilas:
          if (varaus ? t->ResurssiExists(o, true, thVakriUser) : t->OppilasExists(o, true, thVakriUser, true))
            return true;
          break;
        case SijlKohdeLaji::Ryhma:
          if (t->EtsittavaPalkki(o, 0)) return true;
          break;
        case SijlKohdeLaji::Tyyppi:
          if (t->TyyppiExists(o, true)) return true;
          break;
        case SijlKohdeLaji::Muu:
          break;
      }
    }
    return false;
  };

  // The key holds the period list itself: two lists with the same dates
  // select different bars.
  const QByteArray avain = TVakriCacheParams::Init(
      QStringLiteral("TVakriKoulu.GetRyhmiteltavat"), paivat,
      {Jaksot != nullptr, SijlListaAvain(Jaksot), MyosSijoitukset, MyosMuutTyot, MyosVaraukset, MyosMuutJJarj,
       MyosMuutKoulut, HakuPvm});
  TVakriListCache* c = FListCaches->Cache(avain, ctNormal);
  const bool valmis = c->IsReady();
  TSafeTList* ehdokkaat = c->Items(FPalkit.get());
  std::unordered_set<const void*> lisatyt;
  // Accepted bars are collected first and put into TulosLista in one go, which allows a single
  // sort instead of an insertion for each bar.
  std::vector<TPalkki*> osumat;
  if (valmis && Hakemisto && SijlResurssiKohteet(kohteet, lajit, this)) {
    // The index here belongs to the caller's Hakemisto and is looked up by cache, so a series of
    // queries with the same object can reuse it. Without a Hakemisto the full walk below is used.
    TVakriResurssiHakemisto::TPaikat* h = Hakemisto->Hae(FListCaches.get(), c);
    if (!h) {
      h = &Hakemisto->Uusi(FListCaches.get(), c);
      SijlRakennaHakemisto(*h, ehdokkaat, this);
    }
    if (SijlHakemistoKelpaa(*h, ehdokkaat)) {
      SijlKayHakemistolla(*h, ehdokkaat, kohteet, testi, [&](TPalkki* p) {
        if (lisatyt.insert(p).second) osumat.push_back(p);
      });
      SijlLisaaCrcIdxJarjestyksessa(TulosLista, osumat);
      return;
    }
  }
  uint32_t edellinenCrc = 0;
  bool edellinen = false;
  for (int i = 0; i < ehdokkaat->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
    if (!valmis && !c->Filter(VakriItem(p), suodatin(p))) continue;
    const uint32_t crc = SijlTestattava(p)->FirstPalkki()->Crc();
    // Follows the same run rule as SijlKayHakemistolla: the first bar of a run of equal nonzero
    // checksums is tested and the rest take its answer. The two must agree, or a result would
    // depend on whether the index was used.
    const bool ok = (crc != 0 && crc == edellinenCrc) ? edellinen : testi(p);
    edellinenCrc = crc;
    edellinen = ok;
    if (ok && lisatyt.insert(p).second) osumat.push_back(p);
  }
  if (!valmis) c->Ready();
  SijlLisaaCrcIdxJarjestyksessa(TulosLista, osumat);
}

// ===========================================================================
// Repeated and locked placements
// ===========================================================================

std::unique_ptr<TSafeTList> TVakriKoulu::GetToistetutSijoitukset(TPalkki* Sijoitus, const QString& Params) {
  // The result is never null: a missing placement or one with repeat identifier 0 gives an empty
  // list, which the count below relies on.
  auto tulos = std::make_unique<TSafeTList>();
  if (!Sijoitus || Sijoitus->ToistoId() == 0) return tulos;
  const uint32_t id = Sijoitus->ToistoId();
  // The marks may be combined: "!" demands an equal checksum, "<" takes earlier and ">" later
  // placements. For example "!>" gives the later ones with the same checksum. An empty string
  // skips all these conditions.
  const bool sama = Params.contains(QLatin1Char('!'));
  const bool aiemmat = Params.contains(QLatin1Char('<'));
  const bool myohemmat = Params.contains(QLatin1Char('>'));
  // A checksum of 0 means it has not been computed yet. It is filled in on both sides before
  // comparing, as two uncomputed zeros would otherwise count as equal.
  if (Sijoitus->Crc() == 0) Sijoitus->LaskeCrc();
  const int32_t omaAlku = Sijoitus->Jakso() ? Sijoitus->Jakso()->JaksoAlkaa() : 0;
  const int32_t omaPaiva = Sijoitus->Paiva();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* h = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (h->KetjuPrev || !h->IsSijoitus() || h->Deleted() != dsAktiivinen) continue;
    // The identifier, checksum and time are read from the bar that h gives as its repeated
    // placement, but h itself, the head of the chain, goes into the result.
    TPalkki* r = h->ToistettuSijoitus();
    if (!r || r->ToistoId() != id) continue;
    if (!Params.isEmpty()) {
      if (r->Crc() == 0) r->LaskeCrc();
      if (sama && r->Crc() != Sijoitus->Crc()) continue;
      const int32_t alku = r->Jakso() ? r->Jakso()->JaksoAlkaa() : 0;
      // Time is compared by the start of the period and then by the day. Against an own start of
      // 45200 and day 5, start 45200 with day 3 is earlier and start 45207 with day 1 is later.
      // The same start and day is neither, so "<>" leaves it out. A bar without a period counts as
      // starting at 0.
      const bool ennen = alku < omaAlku || (alku == omaAlku && r->Paiva() < omaPaiva);
      const bool jalkeen = alku > omaAlku || (alku == omaAlku && r->Paiva() > omaPaiva);
      if (!((aiemmat && ennen) || (myohemmat && jalkeen))) continue;
    }
    tulos->Add(VakriItem(h));
  }
  return tulos;
}

// Builds the whole list just to count it, so the cost is a walk over all the school's bars; a
// caller that needs the bars too should take the list and count that.
int32_t TVakriKoulu::GetToistetutSijoituksetCount(TPalkki* Sijoitus, const QString& Params) {
  if (!Sijoitus || Sijoitus->ToistoId() == 0) return 0;
  return GetToistetutSijoitukset(Sijoitus, Params)->Count();
}

std::unique_ptr<TSafeTList> TVakriKoulu::GetLukitutSijoitukset(TJakso* Jakso, bool Lukitut) {
  auto tulos = std::make_unique<TSafeTList>();
  if (!Jakso) return tulos;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* h = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    // Periods are compared as objects, so a placement in another period with the same dates is not
    // included.
    if (h->KetjuPrev || !h->IsSijoitus() || h->Deleted() != dsAktiivinen || h->Jakso() != Jakso) continue;
    // Lukitut chooses the side: true gives the locked placements and false the unlocked ones, not
    // all of them.
    if (h->Lukittu() == Lukitut) tulos->Add(VakriItem(h));
  }
  return tulos;
}
