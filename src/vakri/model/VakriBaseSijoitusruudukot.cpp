// Placement grids: their days and hours, lesson times and lengths, weekly
// hours of a grid's minutes, captions and the placement options of a grid.
#include <algorithm>
#include <array>

#include "Utils/Locale.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"

// ===========================================================================
// Placement grids
// ===========================================================================

namespace {

TSijGridTunti* VakriGridTunti(const TSafeTList* Lista, int Index) { return VakriOlioAs<TSijGridTunti>(Lista, Index); }

}  // namespace

TSijGrid::TSijGrid() : FPaivat(std::make_unique<TSafeTList>()) {}

TSijGrid::~TSijGrid() = default;

QString TSijGrid::Caption() const {
  // A grid named "default", in any letter case, counts as unnamed and gets the generated caption.
  // The lesson total in that caption comes from Tunteja, so it includes entries that are not real
  // lessons.
  if (!FNimi.isEmpty() && FNimi.compare(QStringLiteral("default"), Qt::CaseInsensitive) != 0) return FNimi;
  return Format(QStringLiteral("%s - %s  %s: %d  %s: %d"),
                {VakriGridKlo(TunnitAlkaa()), VakriGridKlo(TunnitLoppuu()), LocText(4018, QStringLiteral("Päiviä")),
                 Paivia(), LocText(64, QStringLiteral("Tunteja")), Tunteja()});
}

QString TSijGrid::LongCaption() const { return Caption(); }

// Rescans all days for the earliest start and latest end among real lessons and caches both.
// TunnitAlkaa and TunnitLoppuu call it on every read, so a changed lesson needs no separate
// notification to show up there.
void TSijGrid::PaivitaAjat() const {
  int32_t alkaa = 10000;
  int32_t loppuu = 0;
  for (int i = 0; i < FPaivat->Count(); ++i) {
    const auto* d = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
    if (!d) continue;
    for (int j = 0; j < d->Tunnit()->Count(); ++j) {
      const TSijGridTunti* t = VakriGridTunti(d->Tunnit(), j);
      if (!t->IsReal()) continue;
      alkaa = std::min(alkaa, t->Alkaa());
      loppuu = std::max(loppuu, t->Loppuu());
    }
  }
  // Without a real lesson the starting values 10000 and 0 survive the loops, and the cached times
  // then keep what they held before.
  if (alkaa < 10000) FAlkaa = alkaa;
  if (loppuu != 0) FLoppuu = loppuu;
}

int32_t TSijGrid::TunnitAlkaa() const {
  PaivitaAjat();
  // A start of 0 is a valid time, so only a negative value means unset here. For the end time, 0
  // also counts as unset.
  return FAlkaa < 0 ? 540 : FAlkaa;
}

int32_t TSijGrid::TunnitLoppuu() const {
  PaivitaAjat();
  return FLoppuu <= 0 ? 960 : FLoppuu;
}

// Three-state override: 0 forces off, 1 forces on, and any other value defers to FMinuutitOletus.
bool TSijGrid::CurrentMinuutitOletuksena() const {
  if (FCurrentMinuutitOletus == 0) return false;
  if (FCurrentMinuutitOletus == 1) return true;
  return FMinuutitOletus;
}

const TIntegerArray& TSijGrid::KestoArray() const {
  if (FKestoArray.empty() && FKoulu) return FKoulu->MinSijoitteluKestoArray();
  return FKestoArray;
}

// An empty own table means the school's is used. Durations and pauses fall back separately, so a
// grid with its own durations can still be paired, index by index, with the school's pauses.
const TIntegerArray& TSijGrid::PauseArray() const {
  if (FPauseArray.empty() && FKoulu) return FKoulu->MinSijoitteluPauseArray();
  return FPauseArray;
}

int32_t TSijGrid::MinsPerVvt() const {
  // Only zero means "inherit". A negative own value is returned unchanged, which is why
  // GetMinuuttiVvt tests the divisor again.
  if (FMinsPerVvt != 0) return FMinsPerVvt;
  const int32_t koulun = FKoulu ? FKoulu->MinSijoitteluMinsPerVvt() : 0;
  return koulun > 0 ? koulun : 45;
}

TMurtoLuku TSijGrid::JaksotusKerroin() const {
  if (!MurtoIsZero(FJaksotusKerroin)) return FJaksotusKerroin;
  return FKoulu ? FKoulu->JaksotusKerroin() : MurtoOne();
}

// Converts a lesson length to weekly hours by subtracting the pause for that length and dividing
// by MinsPerVvt. With durations {45, 90}, pauses {0, 15} and 45 minutes per hour, a 90-minute
// lesson gives 75/45.
TMurtoLuku TSijGrid::GetMinuuttiVvt(int32_t Kesto) const {
  const TIntegerArray& kestot = KestoArray();
  const TIntegerArray& tauot = PauseArray();
  int32_t tauko = 0;
  // Searching from the end finds the longest duration reached only while the table is in ascending
  // order. A lesson shorter than every entry gets no pause.
  for (int i = static_cast<int>(kestot.size()) - 1; i >= 0; --i)
    if (Kesto >= kestot[static_cast<size_t>(i)]) {
      // A shorter pause table than the duration table counts as no pause.
      if (static_cast<size_t>(i) < tauot.size()) tauko = tauot[static_cast<size_t>(i)];
      break;
    }
  const int32_t mins = MinsPerVvt();
  if (mins <= 0) return MurtoZero();
  return MakeMurto(static_cast<int64_t>(Kesto) - tauko, mins, true);
}

// True when the grid carries at least one conversion setting of its own instead of relying wholly
// on the school's values.
bool TSijGrid::ConvertSijGrid() const {
  return FMinsPerVvt > 0 || !FKestoArray.empty() || !FPauseArray.empty() || MurtoIsPositive(FJaksotusKerroin);
}

TSijGridPaiva* TSijGrid::GetPaiva(int32_t Paiva) const {
  if (FPaivat->Count() == 0) return nullptr;
  int32_t i = ViikonpaivaToIndex(Paiva);
  // A weekday outside the grid falls back to the first slot. The result can still be null, because
  // SetPaivat leaves slots empty for days it was not given.
  if (i < 0 || i >= Paivia()) i = 0;
  return VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
}

// The first filled day stands for the whole grid: lesson counts, pause counts and lesson numbers
// are all read from it, so differences in later days do not show in them.
TSijGridPaiva* TSijGrid::PaivaGrid() const {
  for (int i = 0; i < FPaivat->Count(); ++i)
    if (FPaivat->Items(i)) return VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
  return nullptr;
}

// A null argument leaves that weekday's current day in place, so this call cannot clear a day. The
// list is padded to seven slots first so that every index exists before SetItems.
void TSijGrid::SetPaivat(TSijGridPaiva* Ma, TSijGridPaiva* Ti, TSijGridPaiva* Ke, TSijGridPaiva* Tor,
                         TSijGridPaiva* Pe, TSijGridPaiva* La, TSijGridPaiva* Su) {
  while (FPaivat->Count() < 7) FPaivat->Add(nullptr);
  const std::array<TSijGridPaiva*, 7> paivat = {Ma, Ti, Ke, Tor, Pe, La, Su};
  for (int i = 0; i < 7; ++i)
    if (paivat[static_cast<size_t>(i)]) FPaivat->SetItems(i, VakriItem(paivat[static_cast<size_t>(i)]));
  AnnounceChange();
}

// Counts every entry of the representative day, real or not; TuntiLkm counts only the real ones.
int32_t TSijGrid::Tunteja() const {
  const TSijGridPaiva* d = PaivaGrid();
  return d ? d->Tunnit()->Count() : 0;
}

int32_t TSijGrid::TuntiLkm() const {
  const TSijGridPaiva* d = PaivaGrid();
  return d ? d->RealTunnitCount() : 0;
}

int32_t TSijGrid::Taukoja() const {
  const TSijGridPaiva* d = PaivaGrid();
  return d ? d->Taukoja() : 0;
}

// Numbers lessons from FTuntiNumAlk, counting the real lessons before the given one: with a first
// number of 1, the third real lesson gets 3. The match is by pointer, and a lesson not in this day
// gets the number after the last one.
int32_t TSijGrid::GetTuntiNumero(const TSijGridTunti* Tunti) const {
  const TSijGridPaiva* d = PaivaGrid();
  if (!d) return FTuntiNumAlk;
  int32_t n = 0;
  for (int i = 0; i < d->Tunnit()->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(d->Tunnit(), i);
    if (t == Tunti) break;
    if (t->IsReal()) ++n;
  }
  return FTuntiNumAlk + n;
}

TMurtoLuku TSijGrid::Vvt() const {
  // Looks at slot 0 only, unlike PaivaGrid, so a grid whose first slot is empty yields zero even
  // if later days have lessons.
  if (FPaivat->Count() == 0 || !FPaivat->Items(0)) return MurtoZero();
  const TSijGridTunti* t = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), 0)->GetRealTunti(0);
  return t ? t->Vvt() : MurtoZero();
}

std::unique_ptr<TSafeTList> TSijGrid::GetVaihtoEhtoisetTunnit() const {
  auto tulos = std::make_unique<TSafeTList>();
  if (FPaivat->Count() == 0 || !FPaivat->Items(0)) return tulos;
  const TSafeTList* tunnit = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), 0)->Tunnit();
  for (int i = 0; i < tunnit->Count(); ++i) {
    TSijGridTunti* t = VakriGridTunti(tunnit, i);
    if (t->IsReal() && t->AltTunti()) tulos->Add(VakriItem(t));
  }
  return tulos;
}

bool TSijGrid::IsVaihtoEhtoisiaTunteja() const { return GetVaihtoEhtoisetTunnit()->Count() > 0; }

bool TSijGrid::IsDefault() const { return FKoulu && FKoulu->DefaultGrid() == this; }

std::unique_ptr<TSafeTList> TSijGrid::GetTunnit(int32_t EkaMin, int32_t VikaMin, int32_t VainPaiva) const {
  auto tulos = std::make_unique<TSafeTList>();
  const int32_t eka = std::max(0, ViikonpaivaToIndex(VainPaiva));
  if (eka >= Paivia()) return tulos;
  // A positive VainPaiva limits the search to that one day; otherwise it runs to the last day.
  const int32_t vika = VainPaiva > 0 ? eka : Paivia() - 1;
  for (int i = eka; i <= vika; ++i) {
    const auto* d = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
    if (!d) continue;
    for (int j = 0; j < d->Tunnit()->Count(); ++j) {
      TSijGridTunti* s = VakriGridTunti(d->Tunnit(), j);
      if (!s->IsReal()) continue;
      // The three tests cover lessons running at the window's start, running at its end, or lying
      // wholly inside. For 600 to 700 they accept 570-615, 690-735 and 620-665, while a lesson
      // ending exactly at 600 or starting at 700 is left out.
      if ((s->Alkaa() <= EkaMin && s->Loppuu() > EkaMin) || (s->Alkaa() < VikaMin && s->Loppuu() >= VikaMin) ||
          (s->Alkaa() >= EkaMin && s->Loppuu() <= VikaMin))
        tulos->Add(VakriItem(s));
    }
  }
  return tulos;
}

// Paiva is a zero-based slot, not a weekday number, and the other two arguments are passed on as
// positions in the day's lesson list. A missing day gives null rather than an empty list, so
// callers must check.
std::unique_ptr<TSafeTList> TSijGrid::HaeTunnit(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const {
  if (Paiva < 0 || Paiva >= Paivia() || !FPaivat->Items(Paiva)) return nullptr;
  return VakriOlioAs<TSijGridPaiva>(FPaivat.get(), Paiva)->HaeTunnit(Alkaa, Loppuu);
}

TSijGridTunti* TSijGrid::HaeTunti(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const {
  if (Paiva < 0 || Paiva >= Paivia()) return nullptr;
  const TSijGridPaiva* d = PaivaGrid();
  if (!d) return nullptr;
  for (int i = 0; i < d->Tunnit()->Count(); ++i) {
    TSijGridTunti* t = VakriGridTunti(d->Tunnit(), i);
    // Both times must match exactly, and entries that are not real lessons can match too.
    if (t->Alkaa() == Alkaa && t->Loppuu() == Loppuu) return t;
  }
  return nullptr;
}

// Builds one new placement option for each real lesson of each filled day. Given a period,
// weekdays that its dates do not include are skipped; with null, all days are kept.
std::unique_ptr<TSafeObjectList> TSijGrid::InitSijMahdollisuudet(const TJakso* Jakso) const {
  auto tulos = std::make_unique<TSafeObjectList>(true);
  for (int i = 0; i < FPaivat->Count(); ++i) {
    const auto* d = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
    if (!d) continue;
    const int32_t paiva = IndexToViikonpaiva(i);
    if (Jakso && !PvmArrayHasWeekday(Jakso->Paivat(), paiva)) continue;
    for (int j = 0; j < d->Tunnit()->Count(); ++j) {
      const TSijGridTunti* t = VakriGridTunti(d->Tunnit(), j);
      if (!t->IsReal()) continue;
      auto* m = new TSijMahdollisuus();
      m->SetPaiva(paiva);
      m->SetAlkaa(t->Alkaa());
      m->SetKesto(t->Kesto());
      tulos->Add(m);
    }
  }
  return tulos;
}

TSijGridPaiva::TSijGridPaiva() : FTunnit(std::make_unique<TSafeTList>()) {
  // Sorts by start time: 480 against 540 gives -60, so the earlier lesson comes first. Alkaa,
  // Loppuu, Taukoja and GetTuntiTyyppi depend on this order.
  FTunnit->SetOnSortCompare([](void* a, void* b) {
    return static_cast<TSijGridTunti*>(O(a))->Alkaa() - static_cast<TSijGridTunti*>(O(b))->Alkaa();
  });
}

TSijGridPaiva::~TSijGridPaiva() = default;

QString TSijGridPaiva::Caption() const { return FNimi; }

int32_t TSijGridPaiva::RealTunnitCount() const {
  int32_t n = 0;
  for (int i = 0; i < FTunnit->Count(); ++i)
    if (VakriGridTunti(FTunnit.get(), i)->IsReal()) ++n;
  return n;
}

TSijGridTunti* TSijGridPaiva::GetRealTunti(int32_t Index) const {
  if (Index < 0) return nullptr;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    // The index drops only on real lessons, because the decrement is not evaluated for others. In
    // a list of real, not real, real, index 1 returns the third entry.
    if (t->IsReal() && Index-- == 0) return t;
  }
  return nullptr;
}

int32_t TSijGridPaiva::Alkaa() const {
  const TSijGridTunti* t = GetRealTunti(0);
  return t ? t->Alkaa() : 0;
}

int32_t TSijGridPaiva::Loppuu() const {
  for (int i = FTunnit->Count() - 1; i >= 0; --i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t->IsReal()) return t->Loppuu();
  }
  return 0;
}

int32_t TSijGridPaiva::Taukoja() const {
  int32_t n = 0;
  const TSijGridTunti* edellinen = nullptr;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (!t->IsReal()) continue;
    // A break is any mismatch between one real lesson's end and the next one's start. Lessons
    // 480-525, 525-570 and 585-630 give one.
    if (edellinen && t->Alkaa() != edellinen->Loppuu()) ++n;
    edellinen = t;
  }
  return n;
}

// Touching ends do not collide: a lesson ending at 525 leaves 525 free as a start. Ohitettava lets
// a lesson already in the list be checked without clashing with itself.
bool TSijGridPaiva::CheckTuntiPaallekkaisyys(int32_t Alkaa, int32_t Loppuu, const TSijGridTunti* Ohitettava) const {
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t == Ohitettava || !t->IsReal()) continue;
    if (t->Alkaa() < Loppuu && t->Loppuu() > Alkaa) return true;
  }
  return false;
}

// Returns 3 inside a lesson that has an alternative, 2 inside one with AltEmo set, and 1 inside
// any other. Between lessons or before the first it is also 2: with 480-525 and 540-585, the span
// 525-540 gives 2. Partial overlaps with no such fit, and times after the last lesson, give 0.
int32_t TSijGridPaiva::GetTuntiTyyppi(int32_t Alkaa, int32_t Loppuu) const {
  int32_t edellinenLoppuu = 0;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t->Alkaa() <= Alkaa && t->Loppuu() >= Loppuu) {
      if (t->AltTunti()) return 3;
      return t->AltEmo() ? 2 : 1;
    }
    if (Alkaa >= edellinenLoppuu && Loppuu <= t->Alkaa()) return 2;
    edellinenLoppuu = t->Loppuu();
  }
  return 0;
}

// Both positions are inclusive, so 0 and 2 return three entries. An invalid range, including any
// range on an empty day, gives null.
std::unique_ptr<TSafeTList> TSijGridPaiva::HaeTunnit(int32_t Eka, int32_t Vika) const {
  if (Eka < 0 || Vika < Eka || Vika >= FTunnit->Count()) return nullptr;
  auto tulos = std::make_unique<TSafeTList>();
  for (int i = Eka; i <= Vika; ++i) tulos->Add(FTunnit->Items(i));
  return tulos;
}

TSijGrid* TSijGridPaiva::Grid() const {
  if (!FKoulu) return nullptr;
  const TSafeTList* gridit = FKoulu->SijGrids();
  for (int i = 0; i < gridit->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(gridit, i);
    // Only a grid's representative day is compared, so a day stored later in the grid finds no
    // owner here.
    if (g->PaivaGrid() == this) return g;
  }
  return nullptr;
}

QString TSijGridTunti::Caption() const { return VakriGridKlo(FAlkaa); }

QString TSijGridTunti::LongCaption() const { return VakriGridKlo(FAlkaa) + QStringLiteral(" - ") + VakriGridKlo(Loppuu()); }

// Spans the lesson and its alternative together: 480-525 with an alternative of 500-545 is shown
// as running from 480 to 545.
QString TSijGridTunti::AltCaption() const {
  if (!FAltTunti) return LongCaption();
  return VakriGridKlo(std::min(FAlkaa, FAltTunti->Alkaa())) + QStringLiteral(" - ") +
         VakriGridKlo(std::max(Loppuu(), FAltTunti->Loppuu()));
}

// Finds the owner by searching the school's grids, looking only in each one's representative day.
// Null means no school is set or no such day holds the lesson.
TSijGrid* TSijGridTunti::Grid() const {
  if (!FKoulu) return nullptr;
  const TSafeTList* gridit = FKoulu->SijGrids();
  for (int i = 0; i < gridit->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(gridit, i);
    const TSijGridPaiva* d = g->PaivaGrid();
    if (d && ListaSisaltaa(d->Tunnit(), this)) return g;
  }
  return nullptr;
}

TSijGridPaiva* TSijGridTunti::PaivaGrid() const {
  const TSijGrid* g = Grid();
  return g ? g->PaivaGrid() : nullptr;
}

TSijMahdollisuus::TSijMahdollisuus()
    : FMahdOliot(std::make_unique<TSafeTList>()), FOppilaat(std::make_unique<TSafeTList>()) {}

TSijMahdollisuus::~TSijMahdollisuus() = default;

// Turns the collected pupils into a short text. With 12 pupils, a negative LkOppilaita gives "12"
// and 20 gives "12/20"; when the count reaches LkOppilaita the text stays empty, as it does with
// no pupils.
void TSijMahdollisuus::LaskeOppLkm(int32_t LkOppilaita) {
  FLkmInfo.clear();
  const int32_t n = FOppilaat ? FOppilaat->Count() : 0;
  if (n > 0) {
    if (LkOppilaita < 0)
      FLkmInfo = QString::number(n);
    else if (n < LkOppilaita)
      FLkmInfo = QString::number(n) + QLatin1Char('/') + QString::number(LkOppilaita);
  }
  // The pupil list is released once counted, so a second call finds none and clears the text.
  // Anything that needs the pupils must read them before this call.
  FOppilaat.reset();
}
