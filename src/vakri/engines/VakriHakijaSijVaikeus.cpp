/*
 * Measures how hard each unplaced bar is to place. Hae gathers the bars by mode, fetches the
 * placements of their resources, and for each bar makes a chain, collects the placements that
 * block it into FPaallekkaisyydet and lets LaskeSijoitusVaikeus walk the grid's days, counting the
 * possibilities that fit into the gaps. The methods talk through members: FEtsittavaRes carries
 * the object being searched for, FMitattava and FMitattavaPaiva the chain and day being measured.
 * FMahdollisuudet is shared by all chains of a run, so it must exist before the first one is
 * measured and is filled with students only at the end.
 */
#include "vakri/engines/VakriHakijaSijVaikeus.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Utils/pvmutils.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

TPalkki* SijVaikeusPalkki(void* Item) { return static_cast<TPalkki*>(VakriOlio(Item)); }

// Chains go into a list as TObject pointers, so they must be read back through TObject as well; a
// void pointer may only be cast back to the type it was made from. Model objects go through
// VakriItem and VakriOlio instead, and the two ways must not be mixed.
TPalkkiKetju* SijVaikeusKetju(void* Item) { return static_cast<TPalkkiKetju*>(static_cast<TObject*>(Item)); }

void* SijVaikeusKetjuItem(TPalkkiKetju* Ketju) { return static_cast<TObject*>(Ketju); }

// Day column, then start and end minute of the placement.
int32_t SijVaikeusVertaaPaivaAlkaaLoppuu(void* Item1, void* Item2) {
  TPalkki* a = SijVaikeusPalkki(Item1);
  TPalkki* b = SijVaikeusPalkki(Item2);
  // Days are compared by their column, as the difficulty count walks the days by column index and
  // needs the placements in the same order.
  const int ia = ViikonpaivaToIndex(a->Paiva());
  const int ib = ViikonpaivaToIndex(b->Paiva());
  if (ia != ib) return ia < ib ? -1 : 1;
  const int32_t aa = a->SijoitusAlkaa(), ba = b->SijoitusAlkaa();
  if (aa != ba) return aa < ba ? -1 : 1;
  const int32_t al = a->SijoitusLoppuu(), bl = b->SijoitusLoppuu();
  if (al != bl) return al < bl ? -1 : 1;
  return 0;
}

TSijMahdollisuus* SijVaikeusMahdollisuus(const TSafeObjectList* Lista, int Index) {
  return static_cast<TSijMahdollisuus*>(Lista->Items(Index));
}

// The students and other resources of a placed chain, as the blocking test
// reads them: named sub-groups' students, the groups' students, the bars'
// other resources.
template <class F>
void SijVaikeusKetjunOliot(TPalkki* Palkki, const F& Lisaa) {
  // Starts from the first bar, so any bar of the chain gives the same objects. One object may be
  // reported several times, for example a student who is in both a group and its named sub-group;
  // the receiver has to cope with that. JaetutResurssit reads the same objects for other schools'
  // placements, so the two have to change together.
  for (TPalkki* p = Palkki->FirstPalkki(); p; p = p->KetjuNext) {
    if (TRyhma* g = p->Ryhma()) {
      for (int i = 0; i < g->NimettyRyhmaCount(); ++i) {
        TRyhma* n = g->GetNimettyRyhma(i);
        if (!n) continue;
        const int32_t lkm = n->OppCount(false);
        for (int k = 0; k < lkm; ++k)
          if (TOppilas* o = n->GetOppilas(k)) Lisaa(VakriItem(o));
      }
      const int32_t lkm = g->OppCount(false);
      for (int k = 0; k < lkm; ++k)
        if (TOppilas* o = g->GetOppilas(k)) Lisaa(VakriItem(o));
    }
    TSafeTList* muut = p->MuutResurssit();
    for (int i = 0; i < muut->Count(); ++i) Lisaa(muut->Items(i));
  }
}

// Every object by which the search could find a placed chain: the groups'
// students and named groups, attendees and other resources.
void SijVaikeusRyhmanOliot(TRyhma* Ryhma, std::vector<const void*>& Oliot, int Syvyys) {
  // The depth limit ends the recursion even if named groups lead back to each other. The first
  // group is depth 0, so five levels, 0 to 4, are read.
  if (!Ryhma || Syvyys > 4) return;
  for (int i = 0; i < Ryhma->OppResurssit()->Count(); ++i) Oliot.push_back(Ryhma->OppResurssit()->Items(i));
  for (int i = 0; i < Ryhma->NimettyRyhmaCount(); ++i) {
    TRyhma* n = Ryhma->GetNimettyRyhma(i);
    Oliot.push_back(VakriItem(n));
    SijVaikeusRyhmanOliot(n, Oliot, Syvyys + 1);
  }
}

// Casts a wider net than the blocking test: named groups count as objects themselves and are
// followed downwards. The vector is emptied first, so the caller can reuse it, and it may hold
// duplicates.
void SijVaikeusHaettavatOliot(TPalkki* Palkki, std::vector<const void*>& Oliot) {
  Oliot.clear();
  for (TPalkki* p = Palkki->FirstPalkki(); p; p = p->KetjuNext) {
    SijVaikeusRyhmanOliot(p->Ryhma(), Oliot, 0);
    const int32_t lkm = p->OppCount(true, true);
    for (int k = 0; k < lkm; ++k) Oliot.push_back(VakriItem(p->GetOppilas(k)));
    TSafeTList* muut = p->MuutResurssit();
    for (int i = 0; i < muut->Count(); ++i) Oliot.push_back(muut->Items(i));
  }
}

}  // namespace

// Adds this school's placements of the wanted objects to Tulos. For a class, a resource or no
// target, it first works out which wanted objects each placed chain holds, then calls
// GetSijoitukset with just that chain and those objects. Chains that hold none of them cost no
// search. Any other kind of target takes the plain search over everything.
void TSijVaikeusHaku::HaeKoulunSijoitukset(TVakriKoulu* Koulu, TVakriBaseClass* Kohde, TSafeTList* Etsittavat,
                                           TSafeTList* Tulos, const TPvmArray& Paivat, TDateTime PiilotusPvm) {
  auto* luokka = dynamic_cast<TLuokka*>(Kohde);
  if (Kohde && !luokka && !dynamic_cast<TResurssi*>(Kohde)) {
    Koulu->GetSijoitukset(Etsittavat, Tulos, Paivat, PiilotusPvm, nullptr, false, nullptr, true, 0, thVakriUser);
    return;
  }
  std::unordered_set<const void*> haettavat;
  for (int i = 0; i < Etsittavat->Count(); ++i) haettavat.insert(Etsittavat->Items(i));
  // A class finds the chains of its own students and of its named groups.
  std::unordered_set<const void*> luokanOliot;
  // Three kinds of object lead to the class: the class itself, the students whose MainRyhma it is,
  // and the items of its OppResurssit. One of them in a chain is enough.
  if (luokka) {
    luokanOliot.insert(VakriItem(luokka));
    TSafeTList* oppilaat = Koulu->Oppilaat();
    for (int i = 0; i < oppilaat->Count(); ++i) {
      auto* r = dynamic_cast<TResurssi*>(VakriOlio(oppilaat->Items(i)));
      if (r && r->MainRyhma() == luokka) luokanOliot.insert(VakriItem(r));
    }
    for (int i = 0; i < luokka->OppResurssit()->Count(); ++i) luokanOliot.insert(luokka->OppResurssit()->Items(i));
  }
  // The list is filled by many calls, one for each matching chain, so its order is set before the
  // first of them.
  Tulos->SetOnSortCompare(Koulu->SortCompare(&TVakriKoulu::SortCompareSijoitus));
  std::vector<const void*> oliot;
  std::unordered_set<const void*> omat;
  TSafeTList lahde;
  TSafeTList kohteet;
  TSafeTList* palkit = Koulu->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(palkit, i);
    // Only the first bar of a chain passes, so a chain is handled once, with its later bars read
    // through it.
    if (p->KetjuPrev || !p->IsSijoitus() || p->Deleted() != dsAktiivinen) continue;
    // An empty Paivat means no date limit; otherwise the chain must share at least one date with
    // it.
    if (!Paivat.empty() && !PvmArraysIntersect(p->Paivat, Paivat)) continue;
    // A virtual placement has its resources in the linked chain, so they are read from there,
    // while the search below still gets the placement itself.
    SijVaikeusHaettavatOliot(p->IsVirtSijoitus() ? p->VirtualLink : p, oliot);
    kohteet.Clear();
    omat.clear();
    bool luokalle = false;
    for (const void* o : oliot) {
      // The set keeps an object that was met twice in the chain from being searched for twice.
      if (haettavat.count(o) && omat.insert(o).second) kohteet.Add(const_cast<void*>(o));
      if (!luokalle && luokanOliot.count(o)) luokalle = true;
    }
    // The class goes first, just as Hae puts the target first among the wanted objects. It is
    // added even when only one of its students was found in the chain.
    if (luokalle && omat.insert(VakriItem(luokka)).second) kohteet.Insert(0, VakriItem(luokka));
    if (kohteet.Count() == 0) continue;
    lahde.Clear();
    lahde.Add(VakriItem(p));
    Koulu->GetSijoitukset(&kohteet, Tulos, Paivat, PiilotusPvm, &lahde, false, nullptr, true, 0, thVakriUser);
  }
}

namespace {

// Keeps a student once per possibility, however many overlapping lessons bring the same student;
// null is ignored.
void SijVaikeusLisaaOppilas(TSijMahdollisuus* M, TVakriBaseClass* Oppilas) {
  if (Oppilas && M->Oppilaat()->IndexOf(VakriItem(Oppilas)) < 0) M->Oppilaat()->Add(VakriItem(Oppilas));
}

}  // namespace

TSijVaikeusHaku::TSijVaikeusHaku()
    : FPaallekkaisyydet(std::make_unique<TSafeTList>()), FSijoitukset(std::make_unique<TSafeTList>()) {
  // The order by day, start and end is what lets the difficulty count pass over the list with a
  // single cursor.
  FPaallekkaisyydet->SetOnSortCompare(SijVaikeusVertaaPaivaAlkaaLoppuu);
  SetUpdateAlways(true);
}

TSijVaikeusHaku::~TSijVaikeusHaku() { TSijVaikeusHaku::Tyhjenna(); }

// The query owns its chains, so they are deleted here before the list is cleared.
void TSijVaikeusHaku::Tyhjenna() {
  TSafeTList* t = Tulokset();
  for (int i = t->Count() - 1; i >= 0; --i) delete SijVaikeusKetju(t->Items(i));
  t->Clear();
  // The possibilities name the chains just freed.
  FMahdollisuudet.reset();
  // These two lists only name placements that the query does not own, so they are cleared without
  // deleting anything.
  FPaallekkaisyydet->Clear();
  FSijoitukset->Clear();
  TVakriHaku::Tyhjenna();
}

// SortFind takes no argument, so the object sought travels in FEtsittavaRes, which must be set
// just before each call. The list searched has to be in rising index order.
int32_t TSijVaikeusHaku::VertaaEtsittavaRes(void* Item) const {
  const uint32_t a = OlioIdx(FEtsittavaRes);
  const uint32_t b = OlioIdx(VakriOlio(Item));
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Tells whether the chain holds any object of Lista and stops at the first one. Lista must have
// VertaaEtsittavaRes as its search comparison. An empty list gives false. FEtsittavaRes is
// overwritten on the way.
bool TSijVaikeusHaku::JaetutResurssit(TPalkki* Palkki, TSafeTList* Lista) {
  if (!Palkki || Lista->Count() == 0) return false;
  for (TPalkki* p = Palkki->FirstPalkki(); p; p = p->KetjuNext) {
    if (TRyhma* g = p->Ryhma()) {
      for (int i = 0; i < g->NimettyRyhmaCount(); ++i) {
        TRyhma* n = g->GetNimettyRyhma(i);
        if (!n) continue;
        const int32_t lkm = n->OppCount(false);
        for (int k = 0; k < lkm; ++k)
          if (TOppilas* o = n->GetOppilas(k); o && Lista->IndexOf(VakriItem(o)) >= 0) return true;
      }
      const int32_t lkm = g->OppCount(false);
      for (int k = 0; k < lkm; ++k) {
        FEtsittavaRes = g->GetOppilas(k);
        if (FEtsittavaRes && Lista->SortFind() >= 0) return true;
      }
    }
    TSafeTList* muut = p->MuutResurssit();
    for (int i = 0; i < muut->Count(); ++i) {
      FEtsittavaRes = VakriOlio(muut->Items(i));
      if (Lista->SortFind() >= 0) return true;
    }
  }
  return false;
}

// Counts the day's possibilities that lie wholly between Alkaa and Loppuu, ends included. With
// FMinTuntikoko 45 the gap 600 to 640 gives 0 at once, as 645 is past its end; a reversed gap,
// such as 570 to 500, gives 0 the same way. With a target and a chain being measured it also notes
// the chain on each possibility found.
int32_t TSijVaikeusHaku::LaskeVapaatMahdollisuudet(int32_t Alkaa, int32_t Loppuu, int32_t Paiva) {
  if (Alkaa + FMinTuntikoko > Loppuu || !FMahdollisuudet) return 0;
  int32_t lkm = 0;
  for (int i = 0; i < FMahdollisuudet->Count(); ++i) {
    TSijMahdollisuus* m = SijVaikeusMahdollisuus(FMahdollisuudet.get(), i);
    if (m->Paiva() != Paiva || m->Alkaa() < Alkaa || m->Loppuu() > Loppuu) continue;
    ++lkm;
    if (!FKohde || !FMitattava) continue;
    // The flag stays on the possibility for the whole run, so FVapaitaTunteja counts it once even
    // if many chains fit there.
    if (FMitattava->JarjLkm() > 0 && !m->KohdeLoytyi()) {
      m->SetKohdeLoytyi(true);
      ++FVapaitaTunteja;
    }
    // A chain is listed once on a possibility, even if it is counted there again.
    if (m->MahdOliot()->IndexOf(SijVaikeusKetjuItem(FMitattava)) < 0)
      m->MahdOliot()->Add(SijVaikeusKetjuItem(FMitattava));
  }
  return lkm;
}

// Finds, from position Alku on, a placement of the measured day whose edge direction is Suunta and
// which shares students with the measured bar. With VainEnsimmainen only the placement at Alku is
// tried. FMitattava and FMitattavaPaiva must be set first.
TPalkki* TSijVaikeusHaku::EtsiReunatunti(int32_t Alku, int32_t Suunta, bool VainEnsimmainen) {
  if (Suunta <= 0 || !FMitattava) return nullptr;
  TPalkki* orig = FMitattava->OrigPalkki();
  if (!orig) return nullptr;
  for (int j = std::max(Alku, 0); j < FPaallekkaisyydet->Count(); ++j) {
    TPalkki* p = SijVaikeusPalkki(FPaallekkaisyydet->Items(j));
    // The list is ordered by day, so the first placement of another day ends the search.
    if (p->Paiva() != FMitattavaPaiva) return nullptr;
    // A zero sum is taken as not yet counted.
    if (orig->CrcSimple() == 0) orig->LaskeCrc();
    if (p->CrcSimple() == 0) p->LaskeCrc();
    // A placement with the same simple sum as the measured bar does not count as its edge lesson.
    if (orig->CrcSimple() != p->CrcSimple() && p->ReunatuntiSuunta() == Suunta) {
      std::unique_ptr<TSafeTList> oppilaat = p->ReunatuntiOppResurssit();
      if (orig->SamojaOppilaita(oppilaat.get())) return p;
    }
    if (VainEnsimmainen) return nullptr;
  }
  return nullptr;
}

// Sets three figures on the chain: the weighted sum of free possibilities, the number of free days
// and the unweighted count. The weighted sum grows with free room, so a larger value means a chain
// that is easier to place. FPaallekkaisyydet must already hold this chain's blocking placements in
// order.
void TSijVaikeusHaku::LaskeSijoitusVaikeus(TPalkkiKetju* Ketju) {
  TPalkki* orig = Ketju->OrigPalkki();
  if (!orig || !FGrid) return;
  // A chain that may overlap others is not measured; -1 marks that, as 0 would mean that no room
  // was found.
  if (Ketju->SalliPaallekkaisyydet()) {
    Ketju->SetSijoitusVaikeus(-1);
    Ketju->SetVapaitaPaivia(-1);
    Ketju->SetVapaitaTunteja(-1);
    return;
  }
  FMitattava = Ketju;
  const bool reuna = orig->IsReunatunti();
  const int32_t ketjuPituus = orig->KetjuPituus();
  const int32_t tunnitAlkaa = FGrid->TunnitAlkaa();
  const int32_t tunnitLoppuu = FGrid->TunnitLoppuu();
  // The cursor is not reset between days: one pass over the ordered placements serves the whole
  // grid.
  int32_t kursori = -1;
  const int32_t viimeinen = FPaallekkaisyydet->Count() - 1;
  int32_t vaikeus = 0, vapaitaPaivia = 0, vapaatYhteensa = 0, edellinenPaiva = 0;

  for (int i = 0; i < FGrid->Paivia(); ++i) {
    const int32_t paiva = IndexToViikonpaiva(i);
    TSijGridPaiva* gp = FGrid->GetPaiva(paiva);
    if (!gp) continue;
    FMitattavaPaiva = paiva;
    int32_t paivaVapaat = 0, yhteisiaRyhmia = 0;
    int32_t aukkoAlkaa = gp->Alkaa();
    // The two limits start crossed, earliest start at the day's end and latest end at its
    // beginning. If they are still crossed after the loop, the day had no blocking placement.
    int32_t aikaisinAlku = gp->Loppuu();
    int32_t myohaisinLoppu = gp->Alkaa();
    while (kursori < viimeinen) {
      ++kursori;
      TPalkki* p = SijVaikeusPalkki(FPaallekkaisyydet->Items(kursori));
      // A placement on a day the grid lacks would stop every later day.
      if (ViikonpaivaToIndex(p->Paiva()) < i) continue;
      // This placement belongs to a later day, so the cursor steps back and leaves it for that
      // day. The rest of the current day is counted now, and -1 keeps it from being counted again
      // after the loop.
      if (p->Paiva() != paiva) {
        --kursori;
        if (!reuna) {
          paivaVapaat += LaskeVapaatMahdollisuudet(aukkoAlkaa, gp->Loppuu(), paiva);
          aukkoAlkaa = -1;
        }
        break;
      }
      TPalkki* e = nullptr;
      // Asked only at the day's first placement. An edge lesson of direction 1 may stand later in
      // the list, yet it closes the start of the day, so it has to be dealt with before any gap is
      // counted. The cursor steps back so that the placement it overtook still gets its turn.
      if (paiva != edellinenPaiva) {
        e = EtsiReunatunti(kursori, 1, false);
        if (e && e != p) {
          --kursori;
          p = e;
        }
      }
      // An edge lesson blocks up to the edge of the grid's hours: one at 600 to 645 with direction
      // 1 blocks everything from TunnitAlkaa to 645, and with direction 2 everything from 600 to
      // TunnitLoppuu.
      int32_t alku = p->SijoitusAlkaa();
      int32_t loppu = p->SijoitusLoppuu();
      if (e)
        alku = tunnitAlkaa;
      else if (EtsiReunatunti(kursori, 2, true) == p)
        loppu = tunnitLoppuu;
      edellinenPaiva = paiva;
      yhteisiaRyhmia += orig->SamojaRyhmia(p, false);
      // An edge lesson can only go before all the blocking placements or after them, so the gaps
      // between them do not matter and just the outer limits are kept.
      if (reuna) {
        aikaisinAlku = std::min(aikaisinAlku, alku);
        myohaisinLoppu = std::max(myohaisinLoppu, loppu);
      } else {
        // Counts the gap before this placement, then moves the start of the next gap. Placements
        // may overlap or nest, hence the maximum: after 480 to 570, one at 500 to 530 leaves the
        // next gap starting at 570.
        paivaVapaat += LaskeVapaatMahdollisuudet(aukkoAlkaa, alku, paiva);
        aukkoAlkaa = std::max(aukkoAlkaa, loppu);
      }
    }
    if (reuna) {
      if (aikaisinAlku < myohaisinLoppu)
        paivaVapaat += LaskeVapaatMahdollisuudet(tunnitAlkaa, aikaisinAlku, paiva) +
                       LaskeVapaatMahdollisuudet(myohaisinLoppu, tunnitLoppuu, paiva);
      else
        paivaVapaat += LaskeVapaatMahdollisuudet(tunnitAlkaa, tunnitLoppuu, paiva);
    } else if (aukkoAlkaa >= 0) {
      // Reached when the placements ran out on this day or there were none; the remaining gap,
      // possibly the whole day, is counted here.
      paivaVapaat += LaskeVapaatMahdollisuudet(aukkoAlkaa, gp->Loppuu(), paiva);
    }
    vapaatYhteensa += paivaVapaat;
    // Days on which the chain's groups already meet count a fifth.
    if (yhteisiaRyhmia * 2 < ketjuPituus) {
      // The day gets full weight when fewer than half of the chain's length is shared. For a chain
      // of two bars and three free possibilities, no shared group gives 30, while one shared group
      // gives 6, as 1 * 2 is not below 2, and the day is not counted as free.
      vaikeus += paivaVapaat * 10;
      if (paivaVapaat > 0) ++vapaitaPaivia;
    } else {
      vaikeus += paivaVapaat * 2;
    }
  }
  Ketju->SetSijoitusVaikeus(vaikeus);
  Ketju->SetVapaitaPaivia(vapaitaPaivia);
  Ketju->SetVapaitaTunteja(vapaatYhteensa);
  // Ends the measuring, so that a later count cannot note this chain on a possibility.
  FMitattava = nullptr;
}

// Gathers on each possibility the students who are busy at that time in the target's placements,
// then lets the possibility count them. A class target picks its own students from the bars; for
// other targets the bar itself tells whose students to take. Does nothing without a target.
void TSijVaikeusHaku::LaskeTayttoAsteet(TVakriBaseClass* Kohde) {
  if (!Kohde || !FMahdollisuudet) return;
  auto* luokka = dynamic_cast<TLuokka*>(Kohde);
  // The class size goes to LaskeOppLkm as the point of comparison; -1 tells that the target is not
  // a class.
  const int32_t luokanKoko = luokka ? luokka->OppCount(false) : -1;
  for (int i = 0; i < FSijoitukset->Count(); ++i) {
    TPalkki* p = SijVaikeusPalkki(FSijoitukset->Items(i));
    const int32_t alku = p->SijoitusAlkaa();
    const int32_t loppu = p->SijoitusLoppuu();
    for (int j = 0; j < FMahdollisuudet->Count(); ++j) {
      TSijMahdollisuus* m = SijVaikeusMahdollisuus(FMahdollisuudet.get(), j);
      // Times that only touch do not overlap: a placement ending at 645 leaves a possibility
      // starting at 645 untouched.
      if (m->Paiva() != p->Paiva() || !(m->Alkaa() < loppu && alku < m->Loppuu())) continue;
      TPalkki* b = p->IsVirtSijoitus() ? p->VirtualLink : p;
      for (; b; b = b->KetjuNext) {
        if (!b->Ryhma()) continue;
        if (luokka) {
          const int32_t lkm = b->OppCount(false, true);
          for (int k = 0; k < lkm; ++k) {
            TVakriBaseClass* o = b->GetOppilas(k);
            // A student of another school is replaced by the class school's resource with the same
            // Tunnistus, because MainRyhma can match the class only within its own school. Without
            // a counterpart the student is left out by the cast below.
            if (o && o->Koulu() != luokka->Koulu() && luokka->Koulu())
              o = luokka->Koulu()->FindResurssi(static_cast<TCustomResurssi*>(o)->Tunnistus(), 0);
            auto* r = dynamic_cast<TResurssi*>(o);
            if (r && r->MainRyhma() == luokka) SijVaikeusLisaaOppilas(m, r);
          }
          continue;
        }
        // Turns the target into the object that stands for it from the bar's side; a bar with none
        // is passed over.
        TVakriBaseClass* kohde = b->MapOlio(Kohde);
        if (!kohde) continue;
        std::unique_ptr<TSafeTList> oppilaat;
        // A target among the bar's students brings YhdysLuokkienOppilaat, one that is a resource
        // of the bar brings all of GetOppilaat, and a bar with neither adds nothing.
        if (b->OppilasExists(kohde, false, thVakriUser, true))
          oppilaat = b->YhdysLuokkienOppilaat();
        else if (b->ResurssiExists(kohde, false, thVakriUser))
          oppilaat = b->GetOppilaat();
        if (!oppilaat) continue;
        for (int k = 0; k < oppilaat->Count(); ++k) SijVaikeusLisaaOppilas(m, VakriOlio(oppilaat->Items(k)));
      }
    }
  }
  // Done after all placements, since a possibility may gather students from several of them.
  for (int j = 0; j < FMahdollisuudet->Count(); ++j)
    SijVaikeusMahdollisuus(FMahdollisuudet.get(), j)->LaskeOppLkm(luokanKoko);
}

// Runs in a fixed order: grid and possibilities, bars to place, placements, indexes over the
// placements, one chain for each bar, and fill rates last. Without a school or a grid it stops
// early with nothing to measure.
void TSijVaikeusHaku::Hae() {
  TVakriHaku::Hae();
  FSijoitukset->Clear();
  FGrid = nullptr;
  FVapaitaTunteja = 0;
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  auto* jakso = dynamic_cast<TJakso*>(koulu->FindOlio(FSijJaksoIdx, vakrityyppi::Jakso));
  TVakriBaseClass* kohde = koulu->FindOlio(KohdeIdx(), 0);
  FGrid = koulu->FindGrid(FGridIdx);
  // An unknown grid index falls back to the school's default or first grid.
  if (!FGrid) FGrid = koulu->DefaultGridTaiEka();
  if (!FGrid) return;

  // Without a period the date list is empty, which HaeKoulunSijoitukset reads as no limit by date.
  const TPvmArray paivat = jakso ? jakso->Paivat() : TPvmArray();
  FKohde = kohde;
  TVakriHakuAjastin ajastin(QStringLiteral("TSijVaikeusHaku.Hae"), koulu);
  FMahdollisuudet = FGrid->InitSijMahdollisuudet(jakso);

  // The bars are gathered apart so that the results only ever hold chains.
  TSafeTList palkit;
  switch (FSijoitteluMoodi) {
    case smSijoittamatta:
      // Without a target there is nothing of its to place.
      if (kohde) koulu->GetSijoitettavat(kohde, &palkit, jakso, 0, FMyosMuutJJarj);
      break;
    case smSijoittamattaAll:
      koulu->GetSijoitettavat(nullptr, &palkit, jakso, 0, FMyosMuutJJarj);
      break;
    case smJaksottamatta:
      // Here the search gets no period even if the query has one, and for the same reason the
      // chain is not given one later on.
      koulu->GetSijoitettavat(kohde, &palkit, nullptr, 0, FMyosMuutJJarj);
      break;
  }

  TSafeTList vastineet;
  vastineet.SetOnSearchCompare([this](void* Item) { return VertaaEtsittavaRes(Item); });

  // Placements of the target and of every resource of the bars.
  {
    TSafeTList etsittavat;
    std::unordered_set<void*> mukana;
    // Each object goes in once, in the order first met, with the target ahead of the bars'
    // resources.
    auto lisaa = [&](void* o) {
      if (o && mukana.insert(o).second) etsittavat.Add(o);
    };
    if (kohde) lisaa(VakriItem(kohde));
    for (int i = 0; i < palkit.Count(); ++i) {
      std::unique_ptr<TSafeTList> r = SijVaikeusPalkki(palkit.Items(i))->PalkinKaikkiResurssitByIdx(false);
      for (int k = 0; k < r->Count(); ++k) lisaa(r->Items(k));
    }
    HaeKoulunSijoitukset(koulu, kohde, &etsittavat, FSijoitukset.get(), paivat, FPiilotusPvm);
    if (VakriTalk()) {
      TToistenKoulujenResurssit toiset;
      // Resources may be known in other schools too. The placements found there go into the same
      // list and are told apart later by their school.
      VakriTalk()->FindResurssienKoulut(&etsittavat, toiset, paivat);
      for (auto& toinen : toiset) {
        if (toinen->Koulu)
          toinen->Koulu->GetSijoitukset(toinen->Resurssit.get(), FSijoitukset.get(), paivat, FPiilotusPvm, nullptr,
                                        false, nullptr, true, 0, thVakriUser);
        toinen.reset();
      }
    }
  }

  // The placements are read once: for this school's ones which objects
  // they hold and their simple sums, so that each chain finds its blocking
  // placements through its own resources instead of testing every
  // placement. Other schools' placements are tested one by one.
  const int sijLkm = FSijoitukset->Count();
  // Both vectors use the placement's position as the index: this one holds the placement itself,
  // the next one the bar from which its resources are read.
  std::vector<TPalkki*> sijoitukset(static_cast<size_t>(sijLkm));
  std::vector<TPalkki*> lahteet(static_cast<size_t>(sijLkm));
  std::vector<int> toistenKoulujen;
  std::unordered_map<const void*, std::vector<int>> kayttajat;
  std::unordered_map<uint32_t, std::vector<int>> summat;
  for (int s = 0; s < sijLkm; ++s) {
    TPalkki* sij = SijVaikeusPalkki(FSijoitukset->Items(s));
    sijoitukset[static_cast<size_t>(s)] = sij;
    // A placement that allows overlaps blocks nobody. It gets into none of the indexes below, so
    // its null source is never read.
    if (sij->SalliPaallekkaisyydet()) continue;
    TPalkki* q = sij->IsVirtSijoitus() ? sij->VirtualLink : sij;
    lahteet[static_cast<size_t>(s)] = q;
    // Judged by the source bar's school: resources of another school are different objects, so
    // they could not be found in the index by pointer.
    if (q->Koulu() != koulu) {
      toistenKoulujen.push_back(s);
      continue;
    }
    summat[sij->CrcSimple()].push_back(s);
    SijVaikeusKetjunOliot(q, [&kayttajat, s](const void* Olio) {
      std::vector<int>& l = kayttajat[Olio];
      // Placements come in rising order, so looking at the last number is enough to keep
      // duplicates out.
      if (l.empty() || l.back() != s) l.push_back(s);
    });
  }

  TSafeTList* tulokset = Tulokset();
  std::vector<int> osumat;
  for (int i = 0; i < palkit.Count(); ++i) {
    TPalkki* palkki = SijVaikeusPalkki(palkit.Items(i));
    std::unique_ptr<TSafeTList> palkinResurssit = palkki->PalkinKaikkiResurssitByIdx(false);
    // The same index comparison as for the other schools' list, so SortFind on either list reads
    // the object sought from FEtsittavaRes.
    palkinResurssit->SetOnSearchCompare([this](void* Item) { return VertaaEtsittavaRes(Item); });
    FPaallekkaisyydet->Clear();

    // Held by the unique pointer until it is measured, so a failure on the way frees it; the
    // result list takes it over at the end of the round.
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->HuomioiTayttoAsteet = FHuomioiTayttoAsteet;
    ketju->AddPalkki(palkki);
    if (kohde) ketju->Jarjesta(kohde, thVakriUser);
    if (FSijoitteluMoodi != smJaksottamatta) ketju->SetJakso(jakso);

    osumat.clear();
    if (palkki->Koulu() == koulu) {
      // A placement that shares several resources with the bar is collected once for each of them;
      // the duplicates go after all hits are in.
      for (int r = 0; r < palkinResurssit->Count(); ++r) {
        auto it = kayttajat.find(palkinResurssit->Items(r));
        if (it != kayttajat.end()) osumat.insert(osumat.end(), it->second.begin(), it->second.end());
      }
      // Placements with the same simple sum as the bar are listed on the chain. This is separate
      // from blocking, which goes by shared resources.
      auto it = summat.find(palkki->CrcSimple());
      if (it != summat.end())
        for (int s : it->second) ketju->JaksoSijoitukset()->Add(VakriItem(sijoitukset[static_cast<size_t>(s)]));
    }
    TVakriKoulu* muistettuKoulu = nullptr;
    for (int s : toistenKoulujen) {
      TPalkki* sij = sijoitukset[static_cast<size_t>(s)];
      TPalkki* q = lahteet[static_cast<size_t>(s)];
      // The bar's counterparts are looked up again only when the school changes, so placements of
      // one school that follow each other share a single lookup.
      if (sij->Koulu() != muistettuKoulu) {
        vastineet.Clear();
        if (q->Koulu()) q->Koulu()->FindResurssit(palkinResurssit.get(), &vastineet);
      }
      muistettuKoulu = sij->Koulu();
      if (JaetutResurssit(q, &vastineet)) osumat.push_back(s);
    }
    // In the placements' order, so that equal times keep it.
    std::sort(osumat.begin(), osumat.end());
    // Removes only neighbouring repeats, so it needs the sort before it: hits 7, 2, 7 become 2, 7,
    // 7 and then 2, 7.
    osumat.erase(std::unique(osumat.begin(), osumat.end()), osumat.end());
    for (int s : osumat) FPaallekkaisyydet->SortAdd(VakriItem(sijoitukset[static_cast<size_t>(s)]));

    // Must come after the blocking placements are in the list, and UpdateCache after this, once
    // the chain has its figures.
    LaskeSijoitusVaikeus(ketju.get());
    ketju->UpdateCache();
    tulokset->Add(SijVaikeusKetjuItem(ketju.release()));
  }
  FPaallekkaisyydet->Clear();

  // Needs the possibilities and the placements but not the chains, so once for the whole run is
  // enough.
  if (FHuomioiTayttoAsteet) LaskeTayttoAsteet(kohde);
  // From here on a count of possibilities only counts; it no longer marks any possibility as found
  // for the target.
  FKohde = nullptr;
}

TSijVaikeusHaku* TVakriHakija::FindSijVaikeusHaku(TVakriKoulu* Koulu, uint32_t KohdeIdx, uint32_t GridIdx,
                                                  uint32_t SijoitusJaksoIdx, TVakriSijoitteluMoodi SijoitteluMoodi,
                                                  bool HuomioiTayttoAsteet, bool MyosMuutJJarj) {
  // Must compare the same six values as AddSijVaikeusHaku, or a query that was added would not be
  // found with the same arguments.
  return Etsi<TSijVaikeusHaku>(Koulu, QStringLiteral("FindSijVaikeusHaku"), [&](const TSijVaikeusHaku& q) {
    return q.KohdeIdx() == KohdeIdx && q.GridIdx() == GridIdx && q.SijoitusJaksoIdx() == SijoitusJaksoIdx &&
           q.SijoitteluMoodi() == SijoitteluMoodi && q.HuomioiTayttoAsteet() == HuomioiTayttoAsteet &&
           q.MyosMuutJJarj() == MyosMuutJJarj;
  });
}

TSijVaikeusHaku* TVakriHakija::AddSijVaikeusHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t KohdeIdx,
                                                 uint32_t GridIdx, uint32_t SijoitusJaksoIdx,
                                                 TVakriSijoitteluMoodi SijoitteluMoodi, bool HuomioiTayttoAsteet,
                                                 bool MyosMuutJJarj) {
  // The six compared values are also the ones set from the arguments. One that is set but left out
  // of the test would let a query with other settings answer the request.
  return Pyyda<TSijVaikeusHaku>(
      Caller, Koulu, QStringLiteral("AddSijVaikeusHaku"), QStringLiteral("FindSijVaikeusHaku"),
      [&](const TSijVaikeusHaku& q) {
        return q.KohdeIdx() == KohdeIdx && q.GridIdx() == GridIdx && q.SijoitusJaksoIdx() == SijoitusJaksoIdx &&
               q.SijoitteluMoodi() == SijoitteluMoodi && q.HuomioiTayttoAsteet() == HuomioiTayttoAsteet &&
               q.MyosMuutJJarj() == MyosMuutJJarj;
      },
      [&](TSijVaikeusHaku& q) {
        q.SetKohdeIdx(KohdeIdx);
        q.SetGridIdx(GridIdx);
        q.SetSijoitusJaksoIdx(SijoitusJaksoIdx);
        q.SetSijoitteluMoodi(SijoitteluMoodi);
        q.SetHuomioiTayttoAsteet(HuomioiTayttoAsteet);
        q.SetMyosMuutJJarj(MyosMuutJJarj);
        // Taken from the school and not from the caller, and not part of the test, so it does not
        // make two requests different.
        q.SetPiilotusPvm(HakuPiilotusPvm(Koulu));
      });
}
