// Rotating lesson schemes: schemes, their positions and the hours of a
// position.
#include "Utils/crcCounter.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"

// ===========================================================================
// Rotating lesson schemes
// ===========================================================================

TKiertoTuntiKaavio::TKiertoTuntiKaavio() : FPositiot(std::make_unique<TSafeTList>()) {
  // The comparison reads the name alone, so a renamed position has to go through its
  // UpdateSortedLists to find its new place here.
  FPositiot->SetOnSortCompare([](void* a, void* b) {
    return VakriVertaaNumeroTekstit(static_cast<TKiertoTuntiPositio*>(O(a))->Nimi(),
                                    static_cast<TKiertoTuntiPositio*>(O(b))->Nimi());
  });
}

TKiertoTuntiKaavio::~TKiertoTuntiKaavio() = default;

QString TKiertoTuntiKaavio::Caption() const { return FNimi; }

void TKiertoTuntiKaavio::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->KiertoTuntiKaaviot(), this);
}

TKiertoTuntiPositio* TKiertoTuntiKaavio::FindPositio(const QString& PositioNimi) const {
  // A plain scan with an exact, case-sensitive match; of several positions with the same name the
  // first in list order is returned.
  for (int i = 0; i < FPositiot->Count(); ++i) {
    auto* p = VakriOlioAs<TKiertoTuntiPositio>(FPositiot.get(), i);
    if (p->Nimi() == PositioNimi) return p;
  }
  return nullptr;
}

TKiertoTuntiPositio::TKiertoTuntiPositio() : FTunnit(std::make_unique<TSafeTList>()) {
  FTunnit->SetOnSortCompare([](void* a, void* b) {
    const auto* t1 = static_cast<TKiertoTuntiPositioTunti*>(O(a));
    const auto* t2 = static_cast<TKiertoTuntiPositioTunti*>(O(b));
    // The day decides first and the start only breaks ties within a day: day 1 at 600 comes before
    // day 2 at 480, as 1 - 2 = -1 is returned before the starts are looked at. Hours with the same
    // day and start rank as equal whatever their ends.
    if (const int32_t r = t1->Paiva() - t2->Paiva()) return r;
    return t1->Alkaa() - t2->Alkaa();
  });
}

TKiertoTuntiPositio::~TKiertoTuntiPositio() = default;

QString TKiertoTuntiPositio::Caption() const { return FNimi; }

QString TKiertoTuntiPositio::LongCaption() const {
  if (!FKaavio) return FNimi;
  // Scheme "K1" with position "2" reads "K1: 2".
  return Format(QStringLiteral("%s: %s"), {FKaavio->Nimi(), FNimi});
}

void TKiertoTuntiPositio::UpdateSortedLists() {
  // The sorted list belongs to the scheme, so a position not yet attached to one has nothing to
  // sort.
  if (FKoulu && FKaavio) FKoulu->ResortItem(FKaavio->Positiot(), this);
}

TKiertoTuntiPositioTunti* TKiertoTuntiPositio::GetTunti(int32_t Index) const {
  if (Index < 0 || Index >= FTunnit->Count()) return nullptr;
  return VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), Index);
}

TSijGrid* TKiertoTuntiPositio::Grid() const {
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i)->Tunti();
    if (!t) continue;
    // The first hour whose lesson has a grid decides; the grids of later hours are not compared
    // with it.
    if (TSijGrid* g = t->Grid()) return g;
  }
  return nullptr;
}

TKiertoTuntiPositioTunti* TKiertoTuntiPositio::FindTunti(TPalkki* Palkki) const {
  if (!Palkki) return nullptr;
  TPalkki* eka = Palkki->FirstPalkki();
  TSijGridTunti* g = nullptr;
  // The grid lesson is taken from the head of the bar's chain, and only when the head has exactly
  // one. With none or several, g stays null and the loop matches by times alone.
  if (eka->GridTunnit()->Count() == 1) g = VakriOlioAs<TSijGridTunti>(eka->GridTunnit(), 0)->BaseTunti();
  for (int i = 0; i < FTunnit->Count(); ++i) {
    auto* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i);
    if (t->Paiva() != Palkki->Paiva()) continue;
    // Both ends must agree: a bar at 480-525 does not match an hour at 480-570 here, but may still
    // match below by its grid lesson. The hours are tried in list order, so an earlier match by
    // lesson wins over a later one by times.
    if (Palkki->SijoitusAlkaa() == t->Alkaa() && Palkki->SijoitusLoppuu() == t->Loppuu()) return t;
    if (g && t->Tunti() && t->Tunti()->BaseTunti() == g) return t;
  }
  return nullptr;
}

TKiertoTuntiPositioTunti* TKiertoTuntiPositio::FindTunti(int32_t Paiva, TSijGridTunti* GridTunti) const {
  if (Paiva <= 0 || !GridTunti) return nullptr;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    auto* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i);
    if (t->Paiva() != Paiva || !t->Tunti()) continue;
    // The hour's lesson is known to be set at this point, so an AltTunti() of null cannot match by
    // accident.
    if (t->Tunti() == GridTunti || t->Tunti() == GridTunti->AltTunti()) return t;
  }
  return nullptr;
}

bool TKiertoTuntiPositio::SameTunnit(const TSafeTList* Sijoitukset) const {
  const int n = Sijoitukset ? Sijoitukset->Count() : 0;
  // The loop below asks only whether each bar finds an hour, so this comparison is what rejects a
  // position with more hours than bars. A null list counts as empty and equals a position without
  // hours.
  if (n != FTunnit->Count()) return false;
  for (int i = 0; i < n; ++i)
    if (!FindTunti(VakriOlioAs<TPalkki>(Sijoitukset, i))) return false;
  return true;
}

uint32_t TKiertoTuntiPositio::TunnitCrc() const {
  TCrcCounter crc;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const auto* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i);
    // An hour without a grid lesson adds only its day. The sum follows list order, and the start
    // and end times are not fed in themselves.
    if (t->Tunti()) crc.Add(CardinalToRaw(t->Tunti()->Idx()));
    crc.Add(QByteArray::number(t->Paiva()));
  }
  return crc.CountCRC();
}

QString TKiertoTuntiPositio::TunnitCaption(const QString& Erotin) const {
  QString t;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    if (i) t += Erotin;
    t += VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i)->Caption();
  }
  return t;
}

TMurtoLuku TKiertoTuntiPositio::Vvt() const {
  TMurtoLuku summa = MurtoZero();
  for (int i = 0; i < FTunnit->Count(); ++i)
    summa = MurtoAdd(summa, VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i)->Vvt());
  return summa;
}

QString TKiertoTuntiPositioTunti::Caption() const {
  return Format(QStringLiteral("%s %s - %s"), {WeekdayAbbr(FPaiva, -1), VakriGridKlo(Alkaa()), VakriGridKlo(Loppuu())});
}

QString TKiertoTuntiPositioTunti::LongCaption() const {
  return Format(QStringLiteral("%s %s - %s"), {WeekdayName(FPaiva), VakriGridKlo(Alkaa()), VakriGridKlo(Loppuu())});
}

void TKiertoTuntiPositioTunti::UpdateSortedLists() {
  if (FKoulu && FPositio) FKoulu->ResortItem(FPositio->Tunnit(), this);
}

// Zero for an hour without a grid lesson lets TKiertoTuntiPositio::Vvt add up its hours without
// checking them.
TMurtoLuku TKiertoTuntiPositioTunti::Vvt() const { return FTunti ? FTunti->Vvt() : MurtoZero(); }
