// Placement facts of a bar chain that the placement lists and the reserved-
// resource checks read: repeated placements, the unplaced chain of a period,
// the date range of the hours and edge lessons.
#include <memory>
#include <unordered_set>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "vakri/model/VakriBase.h"

namespace {

// A virtual placement stands for the bar it links to, so the walks below start from that bar's
// chain. Without a link the bar itself is returned, and the result is never null for a valid bar.
TPalkki* ToistoLinkattuKetju(TPalkki* Palkki) {
  return (Palkki->IsVirtSijoitus() && Palkki->VirtualLink) ? Palkki->VirtualLink : Palkki;
}

}  // namespace

// Repetition may be marked on any bar of the chain, not just the head. Null means that the chain
// is not placed or that none of its bars has a repeat id.
TPalkki* TPalkki::ToistettuSijoitus() {
  TPalkki* head = FirstPalkki();
  if (!head->IsSijoitus()) return nullptr;
  for (TPalkki* p = head; p; p = p->KetjuNext)
    if (p->FToistoId != 0) return p;
  return nullptr;
}

// Looks in three steps: the linked bar itself, then an identical unplaced bar of the group in the
// wanted period, and last, with EtsiKaikiltaJaksoilta, one in an overlapping period.
TPalkki* TPalkki::FindSijoittamatonPalkki(TJakso* Jakso, TSijoittamattomatMoodi Etsinta) {
  TPalkki* head = FirstPalkki();
  if (head->VirtualLink) {
    TPalkki* l = head->VirtualLink;
    if (l->FJakso == Jakso && l->IdenttinenPalkki(head)) return l;
  }
  TPalkki* lahde = head->VirtualLink ? head->VirtualLink->FirstTarjotinPalkinPalkki() : head;
  if (!lahde) lahde = head->VirtualLink;
  TRyhma* g = lahde ? lahde->FRyhma : nullptr;
  if (!g) return nullptr;
  TPalkki* eka = nullptr;
  TPalkki* toka = nullptr;
  for (int i = 0; i < g->Palkit()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(g->Palkit(), i);
    if (p->Deleted() != dsAktiivinen || p->IsSijoitus() || !p->IdenttinenPalkki(head)) continue;
    if (p->FJakso == Jakso) return p;
    if (Etsinta != EtsiKaikiltaJaksoilta || !Jakso || !p->FJakso) continue;
    // A period shorter than the wanted one is passed over: 5 weeks can't stand in for 6.
    if (MurtoLess(p->FJakso->ViikkojaPituus(), Jakso->ViikkojaPituus())) continue;
    // A period that meets the placement's own days beats one that meets just the wanted period.
    // Among equals the last in the list stays, while an exact period still returns at once.
    if (head->IsSijoitus() && PvmArraysIntersect(p->FJakso->Paivat(), head->Paivat))
      eka = p;
    else if (PvmArraysIntersect(p->FJakso->Paivat(), Jakso->Paivat()))
      toka = p;
  }
  return eka ? eka : toka;
}

// Zero means no date. A tray bar has no days of its own, so the earliest is sought over its
// placements: days 105 and 112 in one and 98 in another give 98, and PvmLoppuu gives 112.
int32_t TPalkki::PvmAlkaa(TLaskentaTila Moodi) {
  TPalkki* h = FirstPalkki();
  if (Moodi == TLaskentaTila::Kaikki && h->IsJaksotus() && MurtoIsPositive(h->FVvt)) return h->FJakso->JaksoAlkaa();
  if (h->FTarjotin && h->FTarjSijoitukset) {
    int32_t eka = 0;
    for (int i = 0; i < h->FTarjSijoitukset->Count(); ++i) {
      auto* s = VakriOlioAs<TPalkki>(h->FTarjSijoitukset.get(), i);
      for (int32_t d : s->Paivat)
        if (d > 0 && (eka == 0 || d < eka)) eka = d;
    }
    return eka;
  }
  return h->IsSijoitus() && !h->Paivat.empty() ? h->Paivat.front() : 0;
}

int32_t TPalkki::PvmLoppuu(TLaskentaTila Moodi) {
  TPalkki* h = FirstPalkki();
  if (Moodi == TLaskentaTila::Kaikki && h->IsJaksotus() && MurtoIsPositive(h->FVvt)) return h->FJakso->JaksoLoppuu();
  if (h->FTarjotin && h->FTarjSijoitukset) {
    int32_t vika = 0;
    for (int i = 0; i < h->FTarjSijoitukset->Count(); ++i) {
      auto* s = VakriOlioAs<TPalkki>(h->FTarjSijoitukset.get(), i);
      for (int32_t d : s->Paivat)
        if (d > 0 && d > vika) vika = d;
    }
    return vika;
  }
  // Relies on Paivat being in ascending order, as front() does in PvmAlkaa.
  return h->IsSijoitus() && !h->Paivat.empty() ? h->Paivat.back() : 0;
}

bool TPalkki::OsuuJaksolle(const TPvmArray& EtsiPaivat, int32_t PiilotaAlkaen, const TJakso* VainJakso) const {
  if (VainJakso && VainJakso != FJakso) return false;
  // An unplaced tray bar with FJohtoNumero set is taken to fill its period, so the period's days
  // are compared instead of its own.
  const bool jaksonPaivat = !IsSijoitus() && IsTarjottimessa() && !FJohtoNumero.isEmpty() && FJakso;
  const TPvmArray& omat = jaksonPaivat ? FJakso->Paivat() : Paivat;
  size_t i = 0;
  size_t j = 0;
  // Both lists must ascend, as the walk steps past the smaller day. The first searched day at or
  // after PiilotaAlkaen ends it: searching 10, 20, 30 against 20 finds a match when hiding starts
  // from 21 but none when it starts from 20.
  while (i < EtsiPaivat.size() && j < omat.size()) {
    const int32_t e = EtsiPaivat[i];
    if (PiilotaAlkaen > 0 && e >= PiilotaAlkaen) return false;
    if (e == omat[j]) return true;
    if (e < omat[j])
      ++i;
    else
      ++j;
  }
  return false;
}

bool TPalkki::IsReunatunti() {
  for (TPalkki* p = ToistoLinkattuKetju(this)->FirstPalkki(); p; p = p->KetjuNext)
    if (p->FRyhma && p->FRyhma->IsReunatunti()) return true;
  return false;
}

std::unique_ptr<TSafeTList> TPalkki::ReunatuntiOppResurssit() {
  auto l = std::make_unique<TSafeTList>();
  // The comparers have to be in place before the first SortAdd. Without a school there are none,
  // and the students stay in the order found.
  if (FKoulu) {
    l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiTunnistus));
    l->SetOnSearchCompare(FKoulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiTunnistus));
  }
  // A student in two edge-lesson groups of the chain is listed once.
  std::unordered_set<const void*> nahty;
  for (TPalkki* p = ToistoLinkattuKetju(this)->FirstPalkki(); p; p = p->KetjuNext) {
    if (!p->FRyhma || !p->FRyhma->IsReunatunti()) continue;
    const int32_t n = p->FRyhma->OppCount(false);
    for (int32_t i = 0; i < n; ++i) {
      TOppilas* s = p->FRyhma->GetOppilas(i);
      if (s && nahty.insert(s).second) {
        if (FKoulu)
          l->SortAdd(VakriItem(s));
        else
          l->Add(VakriItem(s));
      }
    }
  }
  return l;
}

// Returns 0 when the question does not apply, -1 when nothing reaches outside the lesson, 1 for
// after, 2 for before and -2 for both. Against a lesson at 9:00-9:45, an overlap at 8:00-9:30
// gives 2 and one at 8:00-10:00 gives -2.
int32_t TPalkki::ReunatuntiSuunta() {
  if (!IsReunatunti() || !IsSijoitus() || !FKoulu) return 0;
  TPalkki* head = FirstPalkki();
  std::unique_ptr<TSafeTList> opp = ToistoLinkattuKetju(this)->ReunatuntiOppResurssit();
  TSafeTList tulos;
  FKoulu->GetPaallekkaisyydet(this, &tulos, Paivat, FPaiva, opp.get(), SalliVaraukset, {OhitaSamanRyhmanSijoitukset},
                              nullptr);
  bool ennen = false;
  bool jalkeen = false;
  for (int i = 0; i < tulos.Count(); ++i) {
    auto* pa = VakriOlioAs<TPaallekkaisyys>(&tulos, i);
    if (pa->Alkaa() < head->SijoitusAlkaa()) ennen = true;
    if (pa->Loppuu() > head->SijoitusLoppuu()) jalkeen = true;
  }
  // The found entries belong to this method, and are freed once the loop above has read their
  // times.
  for (int i = 0; i < tulos.Count(); ++i) delete VakriOlio(tulos.Items(i));
  if (ennen && jalkeen) return -2;
  if (jalkeen) return 1;
  if (ennen) return 2;
  return -1;
}
