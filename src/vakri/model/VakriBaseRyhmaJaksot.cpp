// A group's periods, dates, placements and trays derived from its bars, its
// assessment times, the grade-book sum and the rotating-lesson check.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/crcCounter.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"

namespace {

// Answers questions about a group by walking its list of bars, usually stepping from each bar to
// its chain head with FirstPalkki. The period lists come first: they are built once per mode,
// cached in the group, and feed the date, assessment-time and rotating-lesson code. Placement,
// grid and tray queries instead build a fresh list per call and hand it to the caller. The
// grade-book sum draws on the assessment times and the group dates, so a change in how periods are
// collected also changes that sum. Dates are day numbers, with 0 standing for no date.
TPalkki* RjPalkki(const TSafeTList* Lista, int i) { return VakriOlioAs<TPalkki>(Lista, i); }

bool RjOnPaivat(const TJakso* J) { return J->JaksoAlkaa() > 0; }

// Fills Lista with the periods the bars touch; false when an unperiodised
// bar carries tray weekly hours.
bool RjKeraa(const TRyhma* Ryhma, TSafeTList* Lista, const TJaksoJarj* S, bool VainPaivalliset) {
  Lista->Clear();
  bool valmis = true;
  const TSafeTList* palkit = Ryhma->Palkit();
  // With a system given, its periods are tested one by one against the bars, so a bar from another
  // system can still match. Without one, each bar simply contributes the period it is attached to.
  if (S) {
    for (int j = 0; j < S->Jaksot()->Count(); ++j) {
      TJakso* p = VakriOlioAs<TJakso>(S->Jaksot(), j);
      if (VainPaivalliset && !RjOnPaivat(p)) continue;
      for (int i = 0; i < palkit->Count(); ++i) {
        TPalkki* h = RjPalkki(palkit, i)->FirstPalkki();
        if (h->Jakso()) {
          // A bar attached to a different period still counts as touching p when JaksoOsuus gives
          // a positive share. One such bar is enough to list the period, hence the break.
          if (h->Jakso() == p || MurtoIsPositive(JaksoOsuus(h, p, 0))) {
            Lista->SortAddUnique(VakriItem(p));
            break;
          }
        } else if (MurtoIsPositive(h->TarjotinVvt(false))) {
          valmis = false;
        }
      }
    }
  } else {
    for (int i = 0; i < palkit->Count(); ++i) {
      TPalkki* h = RjPalkki(palkit, i)->FirstPalkki();
      TJakso* p = h->Jakso();
      // A bar whose period is undated is passed over here, before the else branch, so it does not
      // make the result incomplete; that takes a bar with no period at all.
      if (p && VainPaivalliset && !RjOnPaivat(p)) continue;
      if (p)
        Lista->SortAddUnique(VakriItem(p));
      else if (MurtoIsPositive(h->TarjotinVvt(false)))
        valmis = false;
    }
  }
  return valmis;
}

// Searches for a system in which the group touches exactly n dated periods, n being the course's
// assessment count. The order is the group's own system, the school default, then the remaining
// non-week systems. RjKeraa clears Lista on each attempt, so results of different systems never
// mix.
void RjArvKerrat(const TRyhma* Ryhma, TSafeTList* Lista) {
  TJaksoJarj* s = Ryhma->RyhmanJaksoJarj();
  const int n = Ryhma->Kurssi() ? Ryhma->Kurssi()->ArviointiKertoja() : 0;
  if (!s || n == 0) return;
  const bool valmis = RjKeraa(Ryhma, Lista, s, true);
  if (!valmis) {
    // With unplaced hours left the touched periods may still change, so the list is kept only if
    // it already covers the whole system. For n = 4, a four-period system with all four touched is
    // kept; with three touched the list is emptied.
    if (!(n >= 2 && Lista->Count() == n && s->Jaksot()->Count() == n)) Lista->Clear();
    return;
  }
  // A count of 1 accepts the list at whatever length it has. FindArviointiKerta does not use this
  // list for n = 1; it takes the first and last period instead.
  if (n == 1 || Lista->Count() == n) return;
  TVakriKoulu* k = Ryhma->Koulu();
  TJaksoJarj* oletus = k ? k->DefaultJaksoJarj() : nullptr;
  if (oletus && oletus != s) {
    RjKeraa(Ryhma, Lista, oletus, true);
    if (Lista->Count() == n) return;
  }
  if (k)
    for (int i = 0; i < k->JaksoJarjestelmat()->Count(); ++i) {
      TJaksoJarj* jj = VakriOlioAs<TJaksoJarj>(k->JaksoJarjestelmat(), i);
      if (jj == s || jj == oletus || jj->IsViikkoJJarj()) continue;
      RjKeraa(Ryhma, Lista, jj, true);
      if (Lista->Count() == n) return;
    }
  // No system gave exactly n periods. The last attempt must not leak out as an answer, so the
  // caller gets an empty list.
  Lista->Clear();
}

// The bars' placements as the group shows them: a placed chain head, else
// its virtual tray placements.
template <typename F>
void RjSijoitukset(const TRyhma* Ryhma, F Kasittele) {
  const TSafeTList* palkit = Ryhma->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* h = RjPalkki(palkit, i)->FirstPalkki();
    // A placed head is passed on by itself and its tray placements are not looked at; these are
    // consulted only for an unplaced head.
    if (h->IsSijoitus()) {
      Kasittele(h);
    } else if (const TSafeTList* sij = h->TarjSijoitukset()) {
      for (int j = 0; j < sij->Count(); ++j)
        if (RjPalkki(sij, j)->IsVirtSijoitus()) Kasittele(RjPalkki(sij, j));
    }
  }
}

QString RjPvmText(int32_t Pvm) {
  // Day 0 is 30.12.1899, so day 1 prints as 31.12.1899. This text goes into the grade-book sum, so
  // another format would change the sums.
  return QDate(1899, 12, 30).addDays(Pvm).toString(QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

// ===========================================================================
// Periods
// ===========================================================================

TSafeTList* TRyhma::RyhmanJaksot(TRyhmanJaksotMoodi Moodi) const {
  // The reference picks one of three cache slots, and the finished list is moved into it below.
  // The group keeps ownership: callers must not delete the returned list or hold it past a reset
  // of the cache.
  std::unique_ptr<TSafeTList>& cache =
      Moodi == rjmKaikki ? FTempJaksot : (Moodi == rjmJaksoJarj ? FTempJaksotByJaksoJarj : FTempJaksotByArvKerrat);
  // The test is on the pointer and not the count, so an empty result is cached too and not rebuilt
  // on each call.
  if (cache) return cache.get();
  auto l = std::make_unique<TSafeTList>();
  // The comparison must be in place before filling, because RjKeraa inserts through SortAddUnique.
  if (FKoulu) l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::SortCompareJaksonAlkupvm));
  switch (Moodi) {
    case rjmKaikki:
      RjKeraa(this, l.get(), nullptr, false);
      break;
    case rjmJaksoJarj:
      if (TJaksoJarj* s = RyhmanJaksoJarj()) RjKeraa(this, l.get(), s, false);
      break;
    case rjmArvKerrat:
      RjArvKerrat(this, l.get());
      break;
  }
  cache = std::move(l);
  // The flag lives on the school, not the group, so it is set whenever any group has filled one of
  // its lists.
  if (FKoulu) FKoulu->SetTempJaksotCleared(false);
  return cache.get();
}

// The first bar whose period belongs to a non-week system decides, even if later bars use another
// system. Week systems are skipped. The result is null when no bar decides and there is no school,
// or the school has no default.
TJaksoJarj* TRyhma::RyhmanJaksoJarj() const {
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* h = RjPalkki(FPalkit.get(), i)->FirstPalkki();
    if (h->Jakso() && h->Jakso()->JaksoJarj() && !h->Jakso()->JaksoJarj()->IsViikkoJJarj())
      return h->Jakso()->JaksoJarj();
  }
  return FKoulu ? FKoulu->DefaultJaksoJarj() : nullptr;
}

// Undated periods are ignored, so the result is null when no period has a start date, even if the
// list has entries.
TJakso* TRyhma::EnsimmainenJakso(TRyhmanJaksotMoodi Moodi) const {
  const TSafeTList* l = RyhmanJaksot(Moodi);
  TJakso* r = nullptr;
  for (int i = 0; i < l->Count(); ++i) {
    TJakso* j = VakriOlioAs<TJakso>(l, i);
    if (j->JaksoAlkaa() > 0 && (!r || j->JaksoAlkaa() < r->JaksoAlkaa())) r = j;
  }
  return r;
}

TJakso* TRyhma::ViimeinenJakso(TRyhmanJaksotMoodi Moodi) const {
  const TSafeTList* l = RyhmanJaksot(Moodi);
  TJakso* r = nullptr;
  for (int i = 0; i < l->Count(); ++i) {
    TJakso* j = VakriOlioAs<TJakso>(l, i);
    if (j->JaksoLoppuu() > 0 && (!r || j->JaksoLoppuu() > r->JaksoLoppuu())) r = j;
  }
  return r;
}

int32_t TRyhma::JaksojenLkm(TRyhmanJaksotMoodi Moodi) const { return RyhmanJaksot(Moodi)->Count(); }

QString TRyhma::JaksojenNimet(TRyhmanJaksotMoodi Moodi) const { return JaksoListaCaption(RyhmanJaksot(Moodi)); }

// Compares each bar's own period, not that of its chain head. Passing null therefore asks whether
// some bar has no period.
bool TRyhma::FindJakso(const TJakso* Jakso) const {
  for (int i = 0; i < FPalkit->Count(); ++i)
    if (RjPalkki(FPalkit.get(), i)->Jakso() == Jakso) return true;
  return false;
}

// Unlike GetSijoitukset, this lists the head even when it is unplaced, followed by its virtual
// placements. The period is tested on the head alone, so the placements come along with it
// untested.
std::unique_ptr<TSafeTList> TRyhma::JaksonPalkit(const TJakso* Jakso) const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* h = RjPalkki(FPalkit.get(), i)->FirstPalkki();
    if (h->Jakso() != Jakso) continue;
    l->Add(VakriItem(h));
    if (const TSafeTList* sij = h->TarjSijoitukset())
      for (int j = 0; j < sij->Count(); ++j)
        if (RjPalkki(sij, j)->IsVirtSijoitus()) l->Add(sij->Items(j));
  }
  return l;
}

// ===========================================================================
// Dates
// ===========================================================================

int32_t TRyhma::RyhmaAlkaa(bool HaeJaksonPaiva, const TJakso* EtsiJakso) const {
  // Two sources of dates: true reads the period's own start, and a period passed in is used
  // without checking that the group has bars in it. False takes the earliest date of the bars
  // themselves. Either way 0 means no date was found.
  if (HaeJaksonPaiva) {
    const TJakso* j = EtsiJakso ? EtsiJakso : EnsimmainenJakso(rjmKaikki);
    return j ? j->JaksoAlkaa() : 0;
  }
  int32_t r = 0;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = RjPalkki(FPalkit.get(), i);
    if (EtsiJakso && p->Jakso() != EtsiJakso) continue;
    const int32_t d = p->PvmAlkaa(TLaskentaTila::Sijoitettu);
    // Since 0 marks "nothing yet", it needs its own test or no real date could ever be smaller.
    // Bar dates 0, 45010 and 45000 give 45000.
    if (d > 0 && (r == 0 || d < r)) r = d;
  }
  return r;
}

int32_t TRyhma::RyhmaLoppuu(bool HaeJaksonPaiva, const TJakso* EtsiJakso) const {
  if (HaeJaksonPaiva) {
    const TJakso* j = EtsiJakso ? EtsiJakso : ViimeinenJakso(rjmKaikki);
    return j ? j->JaksoLoppuu() : 0;
  }
  int32_t r = 0;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* p = RjPalkki(FPalkit.get(), i);
    if (EtsiJakso && p->Jakso() != EtsiJakso) continue;
    const int32_t d = p->PvmLoppuu(TLaskentaTila::Sijoitettu);
    // No test for 0 is needed here: the search is for the largest value, and an undated bar cannot
    // exceed the starting 0.
    if (d > r) r = d;
  }
  return r;
}

// Both ends are inclusive, so 100–150 and 150–200 overlap. A group without dates counts as 0–0: it
// does not overlap a dated group, but two undated groups do overlap.
bool TRyhma::SamaanAikaa(const TRyhma* ToinenRyhma) const {
  if (!ToinenRyhma) return false;
  const int32_t a1 = RyhmaAlkaa(true, nullptr), l1 = RyhmaLoppuu(true, nullptr);
  const int32_t a2 = ToinenRyhma->RyhmaAlkaa(true, nullptr), l2 = ToinenRyhma->RyhmaLoppuu(true, nullptr);
  return !(l1 < a2 || l2 < a1);
}

// ===========================================================================
// Placements, grids, trays
// ===========================================================================

std::unique_ptr<TSafeTList> TRyhma::GetSijoitukset(const TJakso* Jakso) const {
  auto l = std::make_unique<TSafeTList>();
  if (FKoulu) l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::SortCompareSijoitusByJakso));
  RjSijoitukset(this, [&](TPalkki* p) {
    if (Jakso && p->Jakso() != Jakso) return;
    // Without a school there is no comparison function, so duplicates are kept out by a plain
    // search and the order stays that of the bars.
    if (l->OnSortCompare())
      l->SortAddUnique(VakriItem(p));
    else if (l->IndexOf(VakriItem(p)) < 0)
      l->Add(VakriItem(p));
  });
  return l;
}

int32_t TRyhma::GetSijoituksetCount(const TJakso* Jakso) const { return GetSijoitukset(Jakso)->Count(); }

// Each placement is added once, because GetSijoitukset has already dropped duplicates.
TMurtoLuku TRyhma::GetSijoituksetVvt(const TJakso* Jakso) const {
  std::unique_ptr<TSafeTList> l = GetSijoitukset(Jakso);
  TMurtoLuku v = MurtoZero();
  for (int i = 0; i < l->Count(); ++i) v = MurtoAdd(v, RjPalkki(l.get(), i)->Vvt());
  return v;
}

std::unique_ptr<TSafeTList> TRyhma::Grids() const {
  auto l = std::make_unique<TSafeTList>();
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TSijGrid* g = RjPalkki(FPalkit.get(), i)->FirstPalkki()->Grid();
    if (g && l->IndexOf(VakriItem(g)) < 0) l->Add(VakriItem(g));
  }
  return l;
}

// Null covers two cases, no grid at all and several different grids. Callers that must tell them
// apart need Grids.
TSijGrid* TRyhma::Grid() const {
  std::unique_ptr<TSafeTList> l = Grids();
  return l->Count() == 1 ? VakriOlioAs<TSijGrid>(l.get(), 0) : nullptr;
}

std::unique_ptr<TSafeTList> TRyhma::RyhmanTarjottimet() const {
  auto l = std::make_unique<TSafeTList>();
  l->SetOnSortCompare([](void* a, void* b) -> int32_t {
    // The indexes are unsigned, so they are compared and not subtracted; 1 - 2 would wrap to a
    // huge value. Equal indexes compare as the same tray, which is how a tray shared by several
    // bars is listed once.
    const uint32_t i1 = VakriOlio(a)->Idx(), i2 = VakriOlio(b)->Idx();
    return i1 == i2 ? 0 : (i1 < i2 ? -1 : 1);
  });
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* t = RjPalkki(FPalkit.get(), i)->FirstTarjotinPalkinPalkki();
    if (t && t->Tarjotin()) l->SortAddUnique(VakriItem(t->Tarjotin()));
  }
  return l;
}

bool TRyhma::RyhmaTarjottimessa() const { return RyhmanTarjottimet()->Count() > 0; }

TPalkki* TRyhma::OpintojaksoPalkki() const {
  for (int i = 0; i < FPalkit->Count(); ++i)
    if (TPalkki* p = RjPalkki(FPalkit.get(), i)->OpintojaksoPalkki(false)) return p;
  return nullptr;
}

// One tray that denies it is enough to hide the teachers. A group found in no tray shows them, as
// does one for which IsMuutaTyota holds, whatever its trays say.
bool TRyhma::HoploNaytaRyhmanOpt() const {
  if (IsMuutaTyota()) return true;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* t = RjPalkki(FPalkit.get(), i)->FirstTarjotinPalkinPalkki();
    if (t && t->Tarjotin() && !t->Tarjotin()->NaytaRyhmanOpt()) return false;
  }
  return true;
}

bool TRyhma::HoploNaytaRyhmanOppLkm() const {
  if (IsMuutaTyota()) return true;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    TPalkki* t = RjPalkki(FPalkit.get(), i)->FirstTarjotinPalkinPalkki();
    if (t && t->Tarjotin() && !t->Tarjotin()->NaytaRyhmanOppLkm()) return false;
  }
  return true;
}

// ===========================================================================
// Assessment times
// ===========================================================================

TJaksoJarj* TRyhma::ArviointiKerrat() const {
  // The group's own setting overrides the course's; ArviointiVali follows the same rule, with zero
  // meaning not set.
  if (FArviointiKerrat) return FArviointiKerrat;
  return FKurssi ? FKurssi->ArviointiKerrat() : nullptr;
}

TMurtoLuku TRyhma::ArviointiVali() const {
  if (MurtoIsNonZero(FArviointiVali)) return FArviointiVali;
  return FKurssi ? FKurssi->ArviointiVali() : MurtoZero();
}

// Finds the dates of assessment time number Index, counted from 0. Three sources are tried in
// order: an explicit set of times, an hour interval, then the course's assessment count. The first
// one that is set decides alone; if it has no such Index the result is false, with no move to the
// next. Alk and Lop are zeroed first.
bool TRyhma::FindArviointiKerta(int32_t Index, int32_t& Alk, int32_t& Lop) const {
  Alk = 0;
  Lop = 0;
  if (!FKoulu || !FKoulu->IsArviointiKerratToimintoKaytossa() || Index < 0) return false;
  const TMurtoLuku vali = ArviointiVali();
  if (TJaksoJarj* ak = ArviointiKerrat()) {
    if (Index < ak->Jaksot()->Count()) {
      int k = 0;
      for (int i = 0; i < ak->Jaksot()->Count(); ++i) {
        TJakso* j = VakriOlioAs<TJakso>(ak->Jaksot(), i);
        // Undated entries do not use up a number. In a set of one undated entry followed by A and
        // B, Index 0 is A and Index 1 is B.
        if (!RjOnPaivat(j)) continue;
        if (k == Index) {
          Alk = j->JaksoAlkaa();
          Lop = j->JaksoLoppuu();
          break;
        }
        ++k;
      }
    }
  } else if (MurtoIsPositive(vali)) {
    // Adds up hours period by period and closes a time once the sum a has reached vali, which
    // shows only at the next period with hours. With vali 38 and four periods of 20, a is 40 when
    // the third begins, so time 0 spans periods 1–2. The remainder 2 carries over, and a ends at
    // 42, so time 1 spans periods 3–4.
    const TSafeTList* jaksot = RyhmanJaksot(rjmJaksoJarj);
    TMurtoLuku a = MurtoZero();
    int32_t k = 0;
    TJakso* b = nullptr;
    TJakso* e = nullptr;
    for (int i = 0; i < jaksot->Count(); ++i) {
      TJakso* p = VakriOlioAs<TJakso>(jaksot, i);
      if (!RjOnPaivat(p)) continue;
      if (!b) b = p;
      TMurtoLuku maara = MurtoZero();
      bool kosketettu = false;
      for (int n = 0; n < FPalkit->Count(); ++n) {
        TPalkki* h = RjPalkki(FPalkit.get(), n)->FirstPalkki();
        if (h->VirtualLink || !h->Jakso()) continue;
        TMurtoLuku v = MurtoZero();
        if (h->Jakso() == p) {
          v = h->TarjotinVvt(false);
          // Hours count in full for the bar's own period. A bar from another system is converted
          // with LaskeJaksoChangeVvt, while one in a different period of the same system adds
          // nothing.
          kosketettu = true;
        } else if (h->Jakso()->JaksoJarj() != p->JaksoJarj() && MurtoIsPositive(JaksoOsuus(h, p, 0))) {
          v = FKoulu->LaskeJaksoChangeVvt(h->TarjotinVvt(false), h->Jakso(), p);
          kosketettu = true;
        }
        // With zero length each product would be zero, so the other bars need no look. The period
        // still counts as touched and moves the end e forward.
        if (kosketettu && MurtoIsZero(p->LaskennallinenPituus())) break;
        const TMurtoLuku tulo = MurtoMul(v, p->LaskennallinenPituus());
        if (MurtoIsPositive(tulo)) maara = MurtoAdd(maara, tulo);
      }
      if (kosketettu) {
        if (MurtoIsPositive(maara)) {
          if (MurtoGreaterOrEqual(a, vali) && b && e) {
            if (k == Index) {
              Alk = b->JaksoAlkaa();
              Lop = e->JaksoLoppuu();
              return Alk > 0 && Lop > 0;
            }
            // The new time starts at p, and whole intervals are taken off the sum. A sum of 50
            // with vali 20 drops to 10 but advances k by one only, so a single large period does
            // not produce several times.
            b = p;
            while (MurtoGreaterOrEqual(a, vali) && MurtoIsPositive(a)) a = MurtoSub(a, vali);
            ++k;
          }
          a = MurtoAdd(a, maara);
        }
        e = p;
      }
    }
    // Whatever remains after the last period forms the final time, even if it falls short of vali.
    if (MurtoIsPositive(a) && k == Index && b && e) {
      Alk = b->JaksoAlkaa();
      Lop = e->JaksoLoppuu();
    }
  } else {
    const int32_t n = FKurssi ? FKurssi->ArviointiKertoja() : 0;
    // A single assessment spans from the earliest start to the latest end of the group's periods.
    // With more, Index picks directly from the list that RjArvKerrat built, which is empty if no
    // system matched the count.
    if (n == 1) {
      if (Index == 0) {
        TJakso* a = EnsimmainenJakso(rjmKaikki);
        TJakso* l = ViimeinenJakso(rjmKaikki);
        Alk = a ? a->JaksoAlkaa() : 0;
        Lop = l ? l->JaksoLoppuu() : 0;
      }
    } else if (n > 1) {
      const TSafeTList* l = RyhmanJaksot(rjmArvKerrat);
      if (Index < l->Count()) {
        Alk = VakriOlioAs<TJakso>(l, Index)->JaksoAlkaa();
        Lop = VakriOlioAs<TJakso>(l, Index)->JaksoLoppuu();
      }
    }
  }
  return Alk > 0 && Lop > 0;
}

// Counts upward until FindArviointiKerta first fails, so a time lacking a start or end date ends
// the count there.
int32_t TRyhma::ArviointiKerratCount() const {
  int32_t n = 0;
  int32_t a = 0, l = 0;
  while (FindArviointiKerta(n, a, l)) ++n;
  return n;
}

// ===========================================================================
// Grade book
// ===========================================================================

uint32_t TRyhma::LaskeArvKirjaCrc(const QByteArray& SiirtoParams) const {
  // A group without a card has sum 0. For the rest, the order of the AddText calls is part of the
  // result: moving, adding or dropping one changes the sum for unchanged data.
  if (FArvKirjaKortti <= 0) return 0;
  TCrcCounter crc;
  std::unique_ptr<TSafeTList> opet = ResListKaikkiPalkit(vakrityyppi::Opettaja, nullptr);
  auto lisaaOpettajat = [&]() {
    for (int i = 0; i < opet->Count(); ++i)
      if (auto* r = dynamic_cast<TResurssi*>(VakriOlio(opet->Items(i)))) crc.AddText(r->Tunnistus());
  };
  if (IsMuutaTyota()) {
    crc.AddText(FLyhenne);
    lisaaOpettajat();
  } else {
    crc.AddText(LkCaption());
    lisaaOpettajat();
    if (FKurssi) crc.AddText(FKurssi->Tunnistus());
    const int32_t lkm = OppCount(false);
    for (int i = 0; i < lkm; ++i)
      if (TOppilas* o = GetOppilas(i)) crc.AddText(o->Tunnistus());
    int32_t alk = 0, lop = 0;
    for (int32_t k = 0; FindArviointiKerta(k, alk, lop); ++k)
      crc.AddText(QStringLiteral("%1-%2").arg(alk).arg(lop));
  }
  if (!SiirtoParams.isEmpty()) {
    int pos = 1;
    const QString moodi = UnpackText16(SiirtoParams, pos);
    uint32_t idx = 0;
    // pos counts from 1 while the byte array counts from 0. If fewer than four bytes remain, idx
    // stays 0 and no period is looked up.
    const int at = pos - 1;
    if (at >= 0 && at + 4 <= SiirtoParams.size())
      idx = static_cast<uint32_t>(static_cast<uint8_t>(SiirtoParams[at])) |
            static_cast<uint32_t>(static_cast<uint8_t>(SiirtoParams[at + 1])) << 8 |
            static_cast<uint32_t>(static_cast<uint8_t>(SiirtoParams[at + 2])) << 16 |
            static_cast<uint32_t>(static_cast<uint8_t>(SiirtoParams[at + 3])) << 24;
    const TJakso* jakso = (idx != 0 && FKoulu) ? dynamic_cast<TJakso*>(FKoulu->FindOlio(idx, vakrityyppi::Jakso)) : nullptr;
    int32_t alk = 0, lop = 0;
    // "J" uses the named period alone and gives 0 without one. "R" falls back to the group's first
    // and last period, and any other mode reads the dates of the bars.
    if (moodi == QStringLiteral("J")) {
      alk = jakso ? jakso->JaksoAlkaa() : 0;
      lop = jakso ? jakso->JaksoLoppuu() : 0;
    } else {
      const bool r = moodi == QStringLiteral("R");
      alk = RyhmaAlkaa(r, jakso);
      lop = RyhmaLoppuu(r, jakso);
    }
    if (alk + lop > 0) crc.AddText(QStringLiteral("%1-%2").arg(RjPvmText(alk), RjPvmText(lop)));
  }
  return crc.CountCRC();
}

uint32_t TRyhma::ArvKirjaCrc() const {
  // 0 doubles as "not computed yet", so a group whose sum really is 0, such as one without a card,
  // goes through the calculation on each call.
  if (FNykyinenCrc == 0) FNykyinenCrc = LaskeArvKirjaCrc(FArvKirjaSiirtoParams);
  return FNykyinenCrc;
}

// Without a card of its own, the group borrows the first group of the same course that has one,
// overlaps in time and contains all its students. For students A and B, a group of A, B and C
// qualifies but one of A and C does not.
TRyhma* TRyhma::GuessArvKirjaRyhma() const {
  if (FArvKirjaKortti > 0) return const_cast<TRyhma*>(this);
  if (!FKurssi || IsMuutaTyota()) return nullptr;
  const int32_t lkm = OppCount(false);
  // An empty group would pass the membership test against any candidate, so it is turned away
  // here.
  if (lkm == 0) return nullptr;
  const TSafeTList* ryhmat = FKurssi->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    if (g == this || g->ArvKirjaKortti() == 0 || g->OppCount(false) < lkm || !g->SamaanAikaa(this)) continue;
    bool kaikki = true;
    for (int n = 0; n < lkm && kaikki; ++n)
      if (TOppilas* o = GetOppilas(n)) kaikki = g->OppilasExists(o);
    if (kaikki) return g;
  }
  return nullptr;
}

// ===========================================================================
// Rotating lessons
// ===========================================================================

namespace {

// Checks one period and returns the first problem met, so the order of the tests decides which is
// reported. A null period or an exam week passes without checks.
TVakriKiertoTuntiChangeProblem RjKiertoJakso(const TRyhma* Ryhma, const TJakso* P,
                                             const TKiertoTuntiPositio* Positio) {
  if (!P || P->IsKoeViikko()) return ktpOk;
  std::unique_ptr<TSafeTList> l = Ryhma->JaksonPalkit(P);
  TMurtoLuku summa = MurtoZero();
  bool sijoitettu = false;
  TPalkki* edellinen = nullptr;
  for (int i = 0; i < l->Count(); ++i) {
    TPalkki* h = RjPalkki(l.get(), i)->FirstPalkki();
    // A virtual placement is judged through the bar it links to: that bar supplies the group and
    // the sum compared below.
    TPalkki* t = h->IsVirtSijoitus() ? h->VirtualLink : h;
    if (h->IsSijoitus()) {
      sijoitettu = true;
      if (t->Ryhma() != Ryhma) return ktpBlockProblem;
      if (!h->IsSijoitettuKiertoTuntiPositoon(Positio)) return ktpLessonProblem;
    }
    if (t->Crc() == 0) t->LaskeCrc();
    // Comparing neighbours is enough, since a run of equal pairs means the sums are equal
    // throughout. The sum is computed just before if it is still 0.
    if (edellinen && edellinen->Crc() != t->Crc()) return ktpCrcProblem;
    summa = MurtoAdd(summa, h->Vvt());
    edellinen = t;
  }
  // Too few hours matter only once something is placed and a position is given; an unplaced period
  // passes.
  if (sijoitettu && Positio && MurtoLess(summa, Positio->Vvt())) return ktpVvtProblem;
  return ktpOk;
}

}  // namespace

TVakriKiertoTuntiChangeProblem TRyhma::IsKiertoTuntiPositioChangeAllowed(const TJakso* Jakso,
                                                                          const TKiertoTuntiPositio* UusiPositio) const {
  // Without a period, each of the group's periods is checked in list order and the first problem
  // is returned. A group with no periods gets ktpOk.
  if (Jakso) return RjKiertoJakso(this, Jakso, UusiPositio);
  const TSafeTList* l = RyhmanJaksot(rjmKaikki);
  for (int i = 0; i < l->Count(); ++i) {
    const TVakriKiertoTuntiChangeProblem t = RjKiertoJakso(this, VakriOlioAs<TJakso>(l, i), UusiPositio);
    if (t != ktpOk) return t;
  }
  return ktpOk;
}
