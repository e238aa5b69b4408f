// Unlinking of an object the server deleted: the links the delete rules of
// the school know, cut without announcing anything.
#include "vakri/model/VakriBaseJaksot.h"
#include "vakri/model/VakriBaseKoulu.h"
#include "vakri/model/VakriBasePalkit.h"
#include "vakri/model/VakriBaseResurssit.h"
#include "vakri/model/VakriBaseRuudukot.h"
#include "vakri/model/VakriBaseRyhmat.h"
#include "vakri/model/VakriBaseTyypit.h"

namespace {

// Takes out every occurrence of the item, since each Remove call drops one entry and a negative
// result means none is left. A list A, X, B, X needs two removals, and the third call ends the
// loop. A null list counts as empty.
void IrrotaListalta(TSafeTList* Lista, void* Item) {
  if (!Lista) return;
  while (Lista->Remove(Item) >= 0) {
  }
}

// Calls Tee for each entry in index order, reading Count again on every pass. Tee must not remove
// entries from this same list, or the entry after the removed one would be skipped.
template <typename T, typename F>
void KaikilleIrrotus(TSafeTList* Lista, F Tee) {
  if (!Lista) return;
  for (int i = 0; i < Lista->Count(); ++i) Tee(VakriOlioAs<T>(Lista, i));
}

}  // namespace

// Picks one branch by the run-time type of the object and clears the pointers and list entries
// that lead to it from the rest of the school. The object itself is not freed here, and the
// callbacks mostly compare its address. Null and the school itself are ignored.
void TVakriKoulu::IrrotaPoistettu(TVakriBaseClass* Olio) {
  if (!Olio || Olio == this) return;
  void* item = VakriItem(Olio);
  PoistaListoilta(Olio);

  if (auto* p = dynamic_cast<TPalkki*>(Olio)) {
    if (TRyhma* g = p->Ryhma()) {
      IrrotaListalta(g->Palkit(), item);
      // The group's temporary period data is dropped as well, because its set of blocks has just
      // shrunk.
      g->ClearTempJaksot();
    }
    if (p->VirtualLink) p->VirtualLink->RemoveTarjotinSijoitus(p);
    // Closes the gap in the chain: with A, p, C, A's next becomes C and C's previous becomes A. A
    // neighbour is changed only if it points back at p. Both steps read p's own links, so those
    // are cleared afterwards.
    if (p->KetjuPrev && p->KetjuPrev->KetjuNext == p) p->KetjuPrev->KetjuNext = p->KetjuNext;
    if (p->KetjuNext && p->KetjuNext->KetjuPrev == p) p->KetjuNext->KetjuPrev = p->KetjuPrev;
    p->KetjuPrev = nullptr;
    p->KetjuNext = nullptr;
    // Catches blocks that still point at p although p did not point back at them. Such one-sided
    // links become null instead of being bridged.
    KaikilleIrrotus<TPalkki>(FPalkit.get(), [p](TPalkki* b) {
      if (b->VirtualLink == p) b->VirtualLink = nullptr;
      if (b->KetjuPrev == p) b->KetjuPrev = nullptr;
      if (b->KetjuNext == p) b->KetjuNext = nullptr;
    });
  } else if (auto* g = dynamic_cast<TRyhma*>(Olio)) {
    // The blocks outlive the group and are left without one. A block that already points to
    // another group keeps it. The walk must come before Clear, which empties the list it reads.
    for (int i = 0; i < g->Palkit()->Count(); ++i) {
      auto* b = VakriOlioAs<TPalkki>(g->Palkit(), i);
      if (b->Ryhma() == g) b->SetRyhma(nullptr);
    }
    g->Palkit()->Clear();
    g->SetKurssi(nullptr);
    KaikilleIrrotus<TRyhma>(FRyhmat.get(), [item](TRyhma* r) {
      IrrotaListalta(r->NimetytRyhmat(), item);
      r->ClearTempJaksot();
    });
    KaikilleIrrotus<TResurssi>(FResurssit.get(), [g](TResurssi* r) {
      if (r->MainRyhma() == g) r->SetMainRyhma(nullptr);
    });
  } else if (auto* j = dynamic_cast<TJakso*>(Olio)) {
    if (TJaksoJarj* jj = j->JaksoJarj()) {
      IrrotaListalta(jj->Jaksot(), item);
      jj->ClearTempTiedot();
    }
    KaikilleIrrotus<TPalkki>(FPalkit.get(), [j](TPalkki* b) {
      if (b->Jakso() == j) b->SetJakso(nullptr);
    });
    KaikilleIrrotus<TTarjotin>(FTarjottimet.get(), [j](TTarjotin* t) {
      if (t->Jakso() == j) t->SetJakso(nullptr);
    });
    if (FDefaultJakso == j) FDefaultJakso = nullptr;
    // The deleted period may have held the school's first or last day, so both are set to 0, the
    // same value TJakso::SetPaivat stores when days change.
    FEkaPaiva = 0;
    FVikaPaiva = 0;
    ClearTempJaksot();
  } else if (auto* jj = dynamic_cast<TJaksoJarj*>(Olio)) {
    // The periods stay, but without a system: NextJakso and PrevJakso then return null, and
    // IsTanaan returns false.
    KaikilleIrrotus<TJakso>(jj->Jaksot(), [jj](TJakso* j) {
      if (j->JaksoJarj() == jj) j->SetJaksoJarj(nullptr);
    });
    jj->Jaksot()->Clear();
    if (FDefaultJaksoJarj == jj) FDefaultJaksoJarj = nullptr;
    if (FDefaultJaksoJarjHoplossa == jj) FDefaultJaksoJarjHoplossa = nullptr;
    KaikilleIrrotus<TKurssi>(FKurssit.get(), [jj](TKurssi* k) {
      if (k->ArviointiKerrat() == jj) k->SetArviointiKerrat(nullptr);
    });
    KaikilleIrrotus<TRyhma>(FRyhmat.get(), [jj](TRyhma* g) {
      if (g->RyhmanArviointiKerrat() == jj) g->SetArviointiKerrat(nullptr);
    });
    ClearTempJaksot();
  } else if (auto* k = dynamic_cast<TKurssi*>(Olio)) {
    // Groups are searched in the school's list, not the course's own, so a group that points at
    // this course is cut even when the course does not list it.
    KaikilleIrrotus<TRyhma>(FRyhmat.get(), [k](TRyhma* g) {
      if (g->Kurssi() == k) g->SetKurssi(nullptr);
    });
    k->Ryhmat()->Clear();
  } else if (auto* kt = dynamic_cast<TKurssiTyyppi*>(Olio)) {
    KaikilleIrrotus<TKurssi>(FKurssit.get(), [kt](TKurssi* k) {
      if (k->KurssiTyyppi() == kt) k->SetKurssiTyyppi(nullptr);
    });
    KaikilleIrrotus<TRyhma>(FRyhmat.get(), [kt](TRyhma* g) {
      if (g->RyhmanKurssiTyyppi() == kt) g->SetKurssiTyyppi(nullptr);
    });
    // A block can refer to the type directly and also through its per-resource records, so both
    // levels are visited.
    KaikilleIrrotus<TPalkki>(FPalkit.get(), [kt](TPalkki* p) {
      if (p->PalkinKurssiTyyppi() == kt) p->SetPalkinKurssiTyyppi(nullptr);
      KaikilleIrrotus<TPalkinResurssinTieto>(p->PalkinResurssienTiedot(), [kt](TPalkinResurssinTieto* t) {
        if (t->KurssiTyyppi() == kt) t->SetKurssiTyyppi(nullptr);
      });
    });
    KaikilleIrrotus<TSijoitusTyyppi>(FSijoitusTyypit.get(), [kt](TSijoitusTyyppi* s) {
      if (s->KurssiTyyppi() == kt) s->SetKurssiTyyppi(nullptr);
    });
    // FVarattuSijoitus is checked by itself, so its link is cut whether or not it is also in
    // FSijoitusTyypit.
    if (FVarattuSijoitus->KurssiTyyppi() == kt) FVarattuSijoitus->SetKurssiTyyppi(nullptr);
  } else if (auto* st = dynamic_cast<TSijoitusTyyppi*>(Olio)) {
    KaikilleIrrotus<TPalkki>(FPalkit.get(), [st](TPalkki* p) {
      if (p->PalkinSijoitusTyyppi() == st) p->SetPalkinSijoitusTyyppi(nullptr);
      KaikilleIrrotus<TPalkinResurssinTieto>(p->PalkinResurssienTiedot(), [st](TPalkinResurssinTieto* t) {
        if (t->SijoitusTyyppi() == st) t->SetSijoitusTyyppi(nullptr);
      });
    });
    KaikilleIrrotus<TKurssi>(FKurssit.get(), [st](TKurssi* k) {
      if (k->SijoitusTyyppi() == st) k->SetSijoitusTyyppi(nullptr);
    });
  } else if (auto* res = dynamic_cast<TResurssi*>(Olio)) {
    // A resource is referred to in two ways: lists lose the entry through IrrotaListalta, while
    // single pointers are compared and set to null.
    KaikilleIrrotus<TRyhma>(FRyhmat.get(), [res, item](TRyhma* g) {
      IrrotaListalta(g->OppResurssit(), item);
      IrrotaListalta(g->SpekulointiResurssit(), item);
      if (g->VastuuOpettaja() == res) g->SetVastuuOpettaja(nullptr);
    });
    KaikilleIrrotus<TKurssi>(FKurssit.get(), [item](TKurssi* k) {
      IrrotaListalta(k->Valinnat(), item);
      IrrotaListalta(k->Resurssit(), item);
    });
    KaikilleIrrotus<TPalkki>(FPalkit.get(), [res, item](TPalkki* p) {
      IrrotaListalta(p->MuutResurssit(), item);
      IrrotaListalta(p->OppResurssit(), item);
      KaikilleIrrotus<TPalkinResurssinTieto>(p->PalkinResurssienTiedot(), [res](TPalkinResurssinTieto* t) {
        if (t->Resurssi() == res) t->SetResurssi(nullptr);
      });
    });
    KaikilleIrrotus<TOpettaja>(FOpettajat.get(), [res, item](TOpettaja* o) {
      if (o->Huone() == res) o->SetHuone(nullptr);
      IrrotaListalta(o->MuutResurssit(), item);
    });
    KaikilleIrrotus<TTALaji>(res->TALajit(), [res](TTALaji* ta) {
      if (ta->Opettaja() == res) ta->SetOpettaja(nullptr);
    });
  } else if (dynamic_cast<TTALaji*>(Olio)) {
    KaikilleIrrotus<TResurssi>(FResurssit.get(), [item](TResurssi* r) { IrrotaListalta(r->TALajit(), item); });
  } else if (Olio == FDefaultGrid) {
    FDefaultGrid = nullptr;
  }
  // Stands outside the type chain, so the caches are cleared even for an object that matched no
  // branch.
  ListCaches()->Clear();
}
