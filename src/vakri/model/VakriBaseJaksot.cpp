// Period systems and periods: their order, finds by date, lengths, captions
// and neighbours.
#include <algorithm>

#include "Utils/crcCounter.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"
#include "vakri/model/VakriJaksoValinta.h"

// ===========================================================================
// Period systems and periods
// ===========================================================================

TJaksoJarj::TJaksoJarj() : FJaksot(std::make_unique<TSafeTList>()) {
  // Orders by start date and then by Idx, so periods with the same start still get a fixed order.
  // A period without days starts at 0 and therefore sorts ahead of the dated ones.
  FJaksot->SetOnSortCompare([](void* a, void* b) {
    const auto* j1 = static_cast<TJakso*>(O(a));
    const auto* j2 = static_cast<TJakso*>(O(b));
    if (const int32_t r = j1->JaksoAlkaa() - j2->JaksoAlkaa()) return r;
    return static_cast<int32_t>(j1->Idx() - j2->Idx());
  });
  // Gives the sign of the sought date relative to the period, the direction SortFind needs for
  // this order. For a period from day 100 to 106, 99 gives -1, 103 gives 0 and 107 gives 1. Only
  // the ends are tested, so a day missing in between still matches.
  FJaksot->SetOnSearchCompare([this](void* a) {
    const auto* j = static_cast<TJakso*>(O(a));
    if (j->JaksoLoppuu() < FEtsittavaJaksoPvm) return 1;
    if (FEtsittavaJaksoPvm < j->JaksoAlkaa()) return -1;
    return 0;
  });
}

TJaksoJarj::~TJaksoJarj() = default;

QString TJaksoJarj::Caption() const { return FNimi; }

namespace {

const QString& VakriBasePvmMuoto() {
  static const QString muoto = QStringLiteral("dd\".\"mm\".\"yyyy");
  return muoto;
}

}  // namespace

// Compares with the school's current default and does not read FOletus, so SetOletus leaves this
// answer unchanged. A system without a school is never the default.
bool TJaksoJarj::Oletus() const { return FKoulu && FKoulu->OletusJaksoJarj() == this; }

void TJaksoJarj::AnnounceChange() {
  TVakriBaseClass::AnnounceChange();
  if (FKoulu) FKoulu->ClearTempJaksot();
  ClearTempTiedot();
}

// Puts each cached value back to its "not computed" mark, and the getters work it out again on the
// next call. Needed whenever a period is added, removed or changed.
void TJaksoJarj::ClearTempTiedot() {
  FTempIsViikkoJJarj = nbUndefined;
  FTempIsKoeViikkoja = nbUndefined;
  FTempLaskennallinenPituus = MurtoEmpty();
  FTempJaksottamattaKerroin = MurtoEmpty();
  FTempPaivat.clear();
}

void TJaksoJarj::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->JaksoJarjestelmat(), this);
  FJaksot->SortAgain();
  // The returned days are discarded. The calls come last, after both lists have been sorted again.
  if (FKoulu) {
    (void)FKoulu->EkaPaiva();
    (void)FKoulu->VikaPaiva();
  }
}

// Passes the date to the search callback through FEtsittavaJaksoPvm, since the callback receives
// only the list entry. The search relies on the sort order, so a change of dates must be followed
// by a new sort before this is called.
TJakso* TJaksoJarj::FindJakso(int32_t Pvm) const {
  FEtsittavaJaksoPvm = Pvm;
  const int i = FJaksot->SortFind();
  return i < 0 ? nullptr : VakriOlioAs<TJakso>(FJaksot.get(), i);
}

TJakso* TJaksoJarj::FindJakso(TDateTime Pvm) const { return FindJakso(static_cast<int32_t>(Trunc(Pvm))); }

// A period without days also gives 0, so 0 does not prove that the number was out of range.
TDateTime TJaksoJarj::JaksoAlkaa(int32_t JaksoNro) const {
  if (JaksoNro <= 0 || JaksoNro > FJaksot->Count()) return 0;
  return VakriOlioAs<TJakso>(FJaksot.get(), JaksoNro - 1)->JaksoAlkaa();
}

TDateTime TJaksoJarj::JaksoLoppuu(int32_t JaksoNro) const {
  if (JaksoNro <= 0 || JaksoNro > FJaksot->Count()) return 0;
  return VakriOlioAs<TJakso>(FJaksot.get(), JaksoNro - 1)->JaksoLoppuu();
}

QString TJaksoJarj::PvmCaption() const {
  const TPvmArray& p = KaikkiPaivat();
  if (p.empty()) return QString();
  return PvmRangeText(p.front(), p.back(), VakriBasePvmMuoto());
}

// The list is sorted by start, so the first positive start is the earliest. Undated periods come
// first with 0 and are passed over: starts 0, 0, 45000, 45050 give 45000.
int32_t TJaksoJarj::Alkaa() const {
  for (int i = 0; i < FJaksot->Count(); ++i) {
    const int32_t a = VakriOlioAs<TJakso>(FJaksot.get(), i)->JaksoAlkaa();
    if (a > 0) return a;
  }
  return 0;
}

// Checks every period, because order by start says nothing about ends: 100 to 200 followed by 110
// to 150 must give 200.
int32_t TJaksoJarj::Loppuu() const {
  int32_t l = 0;
  for (int i = 0; i < FJaksot->Count(); ++i) l = std::max(l, VakriOlioAs<TJakso>(FJaksot.get(), i)->JaksoLoppuu());
  return l;
}

int32_t TJaksoJarj::Paivia() const { return static_cast<int32_t>(KaikkiPaivat().size()); }

// Merges the days on first use. An empty array doubles as the "not computed" mark, so a system
// without days is walked again on each call. The caller gets a reference to the cache, whose
// contents vanish at the next ClearTempTiedot.
const TPvmArray& TJaksoJarj::KaikkiPaivat() const {
  if (FTempPaivat.empty())
    for (int i = 0; i < FJaksot->Count(); ++i) PvmArrayAddArray(FTempPaivat, VakriOlioAs<TJakso>(FJaksot.get(), i)->Paivat());
  return FTempPaivat;
}

// Unless exam weeks are shown, only periods of positive length count: lengths 2, 2 and 0 give 2
// instead of 3.
int32_t TJaksoJarj::JaksotCount() const {
  if (NaytaKoeviikot()) return FJaksot->Count();
  int32_t n = 0;
  for (int i = 0; i < FJaksot->Count(); ++i)
    if (MurtoIsPositive(VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus())) ++n;
  return n;
}

bool TJaksoJarj::IsKoeViikkoja() const {
  if (FTempIsKoeViikkoja == nbUndefined) {
    FTempIsKoeViikkoja = nbFalse;
    for (int i = 0; i < FJaksot->Count(); ++i)
      if (VakriOlioAs<TJakso>(FJaksot.get(), i)->IsKoeViikko()) FTempIsKoeViikkoja = nbTrue;
  }
  return FTempIsKoeViikkoja == nbTrue;
}

// True until one period is longer than a week, so exam weeks of length 0 do not spoil it, and a
// system with no periods also counts as true.
bool TJaksoJarj::IsViikkoJJarj() const {
  if (FTempIsViikkoJJarj == nbUndefined) {
    FTempIsViikkoJJarj = nbTrue;
    for (int i = 0; i < FJaksot->Count(); ++i)
      if (MurtoGreater(VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus(), MurtoOne()))
        FTempIsViikkoJJarj = nbFalse;
  }
  return FTempIsViikkoJJarj == nbTrue;
}

TMurtoLuku TJaksoJarj::LaskennallinenPituus() const {
  if (FTempLaskennallinenPituus == MurtoEmpty()) {
    TMurtoLuku m = MurtoZero();
    for (int i = 0; i < FJaksot->Count(); ++i) m = MurtoAdd(m, VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus());
    FTempLaskennallinenPituus = m;
  }
  return FTempLaskennallinenPituus;
}

// For a total of 6 over 4 periods of positive length, 6 / 4 is 1.5 and 6 / 1.5 gives 4. An empty
// system returns one before the cache is looked at.
TMurtoLuku TJaksoJarj::JaksottamattaKerroin() const {
  if (FJaksot->Count() == 0) return MurtoOne();
  if (FTempJaksottamattaKerroin != MurtoEmpty()) return FTempJaksottamattaKerroin;
  const TMurtoLuku l = LaskennallinenPituus();
  int64_t n = 0;
  for (int i = 0; i < FJaksot->Count(); ++i)
    if (MurtoIsPositive(VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus())) ++n;
  // L / (L / n): n itself, and the empty fraction for a zero length.
  const TMurtoLuku k = MurtoIsZero(l) ? MurtoEmpty() : MurtoDiv(l, MurtoDivInt(l, n));
  // The empty fraction is the "not computed" mark, so that result is returned without being
  // stored.
  if (k != MurtoEmpty()) FTempJaksottamattaKerroin = k;
  return k;
}

// Works in two ways. With a nonzero JaksoIdx it returns true at the first shared day and leaves
// the array alone. With 0 it removes the taken days from JaksonPaivat and returns false: 10, 11,
// 12 against a period holding 11 leaves 10, 12.
bool TJaksoJarj::Paallekkaisyys(TPvmArray& JaksonPaivat, uint32_t JaksoIdx) const {
  for (int i = 0; i < FJaksot->Count(); ++i) {
    const auto* j = VakriOlioAs<TJakso>(FJaksot.get(), i);
    // A period must not clash with its own stored days.
    if (j->Idx() == JaksoIdx) continue;
    for (const int32_t d : j->Paivat()) {
      const int k = PvmArrayIndexOf(JaksonPaivat, d);
      if (k < 0) continue;
      if (JaksoIdx != 0) return true;
      JaksonPaivat.erase(JaksonPaivat.begin() + k);
    }
  }
  return false;
}

bool TJaksoJarj::SamaanAikaan(const TJaksoJarj* Toinen) const {
  if (!Toinen) return false;
  return PvmArrayCountInSpan(KaikkiPaivat(), Toinen->KaikkiPaivat()) > 0;
}

// The days must be in ascending order, since JaksoAlkaa and JaksoLoppuu read the first and last
// entry. The period system's caches and sort order are not updated here; ChangeTiedot does that
// afterwards.
void TJakso::SetPaivat(const TPvmArray& value) {
  FPaivat = value;
  for (TPvmArray& d : FVkoPaivat) d.clear();
  for (const int32_t d : FPaivat) {
    const int vp = IsoDayOfWeek(d);
    // ISO weekdays run from Monday 1 to Sunday 7 and the lists from 0 to 6, so a Wednesday goes to
    // index 2.
    if (vp >= 1 && vp <= 7) PvmArrayAddSorted(FVkoPaivat[static_cast<size_t>(vp - 1)], d);
  }
  if (FKoulu) {
    FKoulu->SetEkaPaiva(0);
    FKoulu->SetVikaPaiva(0);
  }
}

QString TJakso::Caption() const { return FNimi.isEmpty() ? PvmCaption() : FNimi; }

void TJakso::AnnounceChange() {
  TVakriBaseClass::AnnounceChange();
  if (FKoulu) FKoulu->ClearTempJaksot();
  // The system's cached days and lengths are built from its periods, so a changed period has to
  // reach it too.
  if (FJaksoJarj) FJaksoJarj->AnnounceChange();
}

void TJakso::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->Jaksot(), this);
  if (FJaksoJarj) FJaksoJarj->Jaksot()->SortAgain();
  if (FKoulu) {
    (void)FKoulu->EkaPaiva();
    (void)FKoulu->VikaPaiva();
  }
}

void TJakso::ChangeTiedot(const QString& UusiNimi, TJaksoJarj* UusiJJarj, const TPvmArray& UPaivat,
                          TMurtoLuku UusiPit, bool Uusi) {
  // Thrown before any field is written, so the period is unchanged on failure.
  if (!UusiJJarj) throw TVakriKantaVirhe(QStringLiteral("TJakso.ChangeTiedot: no period system"));
  FNimi = UusiNimi;
  // Must be compared before SetPaivat overwrites the old days.
  const bool muuttui = FPaivat != UPaivat;
  SetPaivat(UPaivat);
  FLaskennallinenPituus = UusiPit;
  AnnounceChange();
  // The period is taken out and added again even when the system stays the same, because its place
  // depends on the new start date. The old system is told only if it really listed the period.
  if (FJaksoJarj && FJaksoJarj->Jaksot()->Remove(VakriItem(this)) >= 0) FJaksoJarj->AnnounceChange();
  FJaksoJarj = UusiJJarj;
  // SortAdd reads the start date, so the new days must already be set.
  UusiJJarj->Jaksot()->SortAdd(VakriItem(this));
  UusiJJarj->AnnounceChange();
  // Blocks are placed again only for an existing period whose days changed; a new name or length
  // alone does not move them.
  if (muuttui && !Uusi && FKoulu) FKoulu->UudelleenSijoitaJaksonPalkit(this);
}

QString TJakso::AlkaaStr(const QString& Format) const {
  return FPaivat.empty() ? QString() : FormatDateTime(Format, JaksoAlkaa());
}

QString TJakso::LoppuuStr(const QString& Format) const {
  return FPaivat.empty() ? QString() : FormatDateTime(Format, JaksoLoppuu());
}

QString TJakso::PvmCaption() const {
  if (FPaivat.empty()) return QString();
  if (FPaivat.size() == 1) return AlkaaStr(VakriBasePvmMuoto());
  return Format(QStringLiteral("%s - %s"), {AlkaaStr(VakriBasePvmMuoto()), LoppuuStr(VakriBasePvmMuoto())});
}

QString TJakso::PvmCaptionSort() const {
  const QString muoto = QStringLiteral("dd.mm.");
  if (FPaivat.empty()) return QString();
  if (FPaivat.size() == 1) return AlkaaStr(muoto);
  return Format(QStringLiteral("%s - %s"), {AlkaaStr(muoto), LoppuuStr(muoto)});
}

// Covers days, length, name and description, in that order. The period system and FHoploEstetty
// are left out, so changing them keeps the checksum.
uint32_t TJakso::CrcBufJakso() const {
  QByteArray b = PvmArrayToRaw(FPaivat);
  b += MurtoToRaw(FLaskennallinenPituus);
  b += FNimi.toUtf8();
  b += FKuvaus.toUtf8();
  TCrcCounter crc;
  crc.Add(b);
  return crc.CountCRC();
}

TDateTime TJakso::EkaPaivanPvm(int ViikonPaiva) const { return NextWeekday(JaksoAlkaa(), ViikonPaiva); }

// Tests the span, so a left-out day between first and last still counts. A period without days
// spans 0 to 0 and never matches.
bool TJakso::IsTanaan() const {
  if (!FJaksoJarj || !FJaksoJarj->IsViikkoJJarj()) return false;
  const int32_t t = static_cast<int32_t>(Trunc(Now()));
  return JaksoAlkaa() <= t && t <= JaksoLoppuu();
}

bool TJakso::IsViikkoJakso() const { return MurtoEquals(FLaskennallinenPituus, MurtoOne()); }

bool TJakso::IsKoeViikko() const { return MurtoIsZero(FLaskennallinenPituus); }

bool TJakso::IsTarjotinJakso() const { return IsKoeViikko() && FPaivat.empty(); }

TMurtoLuku TJakso::ViikkojaPituus() const { return MurtoIsZero(FLaskennallinenPituus) ? MurtoOne() : FLaskennallinenPituus; }

// The period's share of the system's length: 6 weeks of 30 give 1/5. When the whole system has
// length zero, each period gets an equal share, so 1/4 with four periods.
TMurtoLuku TJakso::JaksotusVaikutus(const TJaksoJarj* JJarj) const {
  const TJaksoJarj* jj = JJarj ? JJarj : FJaksoJarj;
  if (!jj || jj->Jaksot()->Count() == 0) return MurtoOne();
  const TMurtoLuku l = jj->LaskennallinenPituus();
  if (MurtoIsZero(l)) return MakeMurto(1, jj->Jaksot()->Count(), true);
  return MurtoDiv(FLaskennallinenPituus, l);
}

TJakso* TJakso::NextJakso(bool HuomioiPituus) const {
  (void)HuomioiPituus;
  if (!FJaksoJarj) return nullptr;
  TSafeTList* l = FJaksoJarj->Jaksot();
  // IndexOf gives -1 for an unlisted period, so i starts at 0 and the test i > 0 ends the loop at
  // once. Otherwise the search stops at the next period of the same kind: from a one-week period,
  // exam weeks and longer periods are passed over.
  for (int i = l->IndexOf(VakriItem(const_cast<TJakso*>(this))) + 1; i > 0 && i < l->Count(); ++i) {
    auto* j = VakriOlioAs<TJakso>(l, i);
    if (j->IsKoeViikko() == IsKoeViikko() && j->IsViikkoJakso() == IsViikkoJakso()) return j;
  }
  return nullptr;
}

TJakso* TJakso::PrevJakso(bool HuomioiPituus) const {
  (void)HuomioiPituus;
  if (!FJaksoJarj) return nullptr;
  TSafeTList* l = FJaksoJarj->Jaksot();
  for (int i = l->IndexOf(VakriItem(const_cast<TJakso*>(this))) - 1; i >= 0; --i) {
    auto* j = VakriOlioAs<TJakso>(l, i);
    if (j->IsKoeViikko() == IsKoeViikko() && j->IsViikkoJakso() == IsViikkoJakso()) return j;
  }
  return nullptr;
}

// The index counts from 0, so this is true for the second, fourth and sixth period by start date.
// An unlisted period gives false.
bool TJakso::ParitonJakso() const {
  if (!FJaksoJarj) return false;
  const int i = FJaksoJarj->Jaksot()->IndexOf(VakriItem(const_cast<TJakso*>(this)));
  return i >= 0 && i % 2 == 1;
}
