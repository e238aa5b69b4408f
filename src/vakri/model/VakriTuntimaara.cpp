/*
 * Keeps workload as floating minutes and turns it into whole minutes only when a value is read, so
 * that fractional shares can be summed without collecting rounding errors. The plain split stores
 * eight amounts that are booked separately; nothing here derives one stored amount from another.
 * The target split reuses that storage but computes unbound time from the other amounts and throws
 * for the kinds a target does not have. The outer holder owns one target and four plain splits,
 * and reading its target first runs a callback that may refresh it.
 */
#include "vakri/model/VakriTuntimaara.h"

#include <cmath>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"

// The first test works on the double, so NaN and infinities never reach Round, and it leaves half
// a minute of margin at both ends: 2147483647.4 passes and rounds to the largest 32-bit value.
int32_t TuntimaaraMinuutit(double Minuutit) {
  if (!std::isfinite(Minuutit) || Minuutit < static_cast<double>(std::numeric_limits<int32_t>::min()) - 0.5 ||
      Minuutit > static_cast<double>(std::numeric_limits<int32_t>::max()) + 0.5)
    throw ERangeError(QStringLiteral("Workload of %1 minutes is out of range").arg(Minuutit));
  const int64_t r = Round(Minuutit);
  // Needed for the edge of that margin: 2147483647.5 passes the first test, but the half goes to
  // the even neighbour 2147483648, which no longer fits in 32 bits.
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    throw ERangeError(QStringLiteral("Workload of %1 minutes is out of range").arg(Minuutit));
  return static_cast<int32_t>(r);
}

// ---------------------------------------------------------------------------
// TTuntimaaraJako

int32_t TTuntimaaraJako::Kontakti() const { return TuntimaaraMinuutit(FKontakti); }
int32_t TTuntimaaraJako::Jaksotettu() const { return TuntimaaraMinuutit(FJaksotettu); }
int32_t TTuntimaaraJako::Sijoitettu() const { return TuntimaaraMinuutit(FSijoitettu); }
int32_t TTuntimaaraJako::Sidottu() const { return TuntimaaraMinuutit(FSidottu); }
int32_t TTuntimaaraJako::Sitomaton() const { return TuntimaaraMinuutit(FSitomaton); }
int32_t TTuntimaaraJako::Saantelematon() const { return TuntimaaraMinuutit(FSaantelematon); }
void TTuntimaaraJako::SetKontakti(int32_t Value) { FKontakti = Value; }
void TTuntimaaraJako::SetSijoitettu(int32_t Value) { FSijoitettu = Value; }
void TTuntimaaraJako::SetJaksotettu(int32_t Value) { FJaksotettu = Value; }
void TTuntimaaraJako::SetSidottu(int32_t Value) { FSidottu = Value; }
void TTuntimaaraJako::SetSitomaton(int32_t Value) { FSitomaton = Value; }
void TTuntimaaraJako::SetSaantelematon(int32_t Value) { FSaantelematon = Value; }

void TTuntimaaraJako::Clear() {
  FYhteensa = FMuuTyo = FKontakti = FJaksotettu = FSijoitettu = FSidottu = FSitomaton = FSaantelematon = 0;
}

// Gives nullptr for tmmOpetus and for unknown values, which is what makes Inc and Dec skip them.
double* TTuntimaaraJako::Kentta(TTuntimaaraMoodi Moodi) {
  switch (Moodi) {
    case tmmKaikki: return &FYhteensa;
    case tmmMuuTyo: return &FMuuTyo;
    case tmmKontakti: return &FKontakti;
    case tmmJaksotettu: return &FJaksotettu;
    case tmmSijoitettu: return &FSijoitettu;
    case tmmSidottu: return &FSidottu;
    case tmmSitomaton: return &FSitomaton;
    case tmmSaantelematon: return &FSaantelematon;
    default: return nullptr;
  }
}

// Changes one amount and leaves the total alone, so the caller books each kind itself: Inc(45,
// tmmKaikki) and Inc(15, tmmMuuTyo) make Opetus read 30.
void TTuntimaaraJako::Inc(double Minuutit, TTuntimaaraMoodi Moodi) {
  if (double* k = Kentta(Moodi)) *k += Minuutit;
}

void TTuntimaaraJako::Dec(double Minuutit, TTuntimaaraMoodi Moodi) {
  if (double* k = Kentta(Moodi)) *k -= Minuutit;
}

// Sums the stored doubles, not the rounded readings: 22.5 + 22.5 gives 45, while the readings
// would give 22 + 22 = 44. T must not be null.
void TTuntimaaraJako::Add(const TTuntimaaraJako* T) {
  FYhteensa += T->FYhteensa;
  FMuuTyo += T->FMuuTyo;
  FKontakti += T->FKontakti;
  FJaksotettu += T->FJaksotettu;
  FSijoitettu += T->FSijoitettu;
  FSidottu += T->FSidottu;
  FSitomaton += T->FSitomaton;
  FSaantelematon += T->FSaantelematon;
}

// The reverse of Add; it frees nothing, and amounts may go below zero.
void TTuntimaaraJako::Delete(const TTuntimaaraJako* T) {
  FYhteensa -= T->FYhteensa;
  FMuuTyo -= T->FMuuTyo;
  FKontakti -= T->FKontakti;
  FJaksotettu -= T->FJaksotettu;
  FSijoitettu -= T->FSijoitettu;
  FSidottu -= T->FSidottu;
  FSitomaton -= T->FSitomaton;
  FSaantelematon -= T->FSaantelematon;
}

// Copies fields directly, so it also works on a target, whose contact, periodised and placed
// getters throw.
void TTuntimaaraJako::Kloonaa(const TTuntimaaraJako* T) {
  FYhteensa = T->FYhteensa;
  FMuuTyo = T->FMuuTyo;
  FKontakti = T->FKontakti;
  FJaksotettu = T->FJaksotettu;
  FSijoitettu = T->FSijoitettu;
  FSidottu = T->FSidottu;
  FSitomaton = T->FSitomaton;
  FSaantelematon = T->FSaantelematon;
}

// ---------------------------------------------------------------------------
// TTavoiteTuntimaaraJako

int32_t TTavoiteTuntimaaraJako::Sitomaton() const { return TuntimaaraMinuutit(FYhteensa - FSidottu - FSaantelematon); }

// Stores no unbound amount but solves for the unregulated one: total 1200, bound 900 and Value 200
// leave 100 unregulated. Set the total and the bound time first, because changing them later moves
// the unbound reading.
void TTavoiteTuntimaaraJako::SetSitomaton(int32_t Value) { FSaantelematon = FYhteensa - FSidottu - Value; }

int32_t TTavoiteTuntimaaraJako::Kontakti() const {
  throw TVakriKantaVirhe(QStringLiteral("TTavoiteTuntimaaraJako.GetKontakti not allowed"));
}

int32_t TTavoiteTuntimaaraJako::Jaksotettu() const {
  throw TVakriKantaVirhe(QStringLiteral("TTavoiteTuntimaaraJako.GetJaksotettu not allowed"));
}

int32_t TTavoiteTuntimaaraJako::Sijoitettu() const {
  throw TVakriKantaVirhe(QStringLiteral("TTavoiteTuntimaaraJako.GetSijoitettu not allowed"));
}

void TTavoiteTuntimaaraJako::SetKontakti(int32_t) {
  throw TVakriKantaVirhe(QStringLiteral("TTavoiteTuntimaaraJako.SetKontakti not allowed"));
}

void TTavoiteTuntimaaraJako::SetJaksotettu(int32_t) {
  throw TVakriKantaVirhe(QStringLiteral("TTavoiteTuntimaaraJako.SetJaksotettu not allowed"));
}

void TTavoiteTuntimaaraJako::SetSijoitettu(int32_t) {
  throw TVakriKantaVirhe(QStringLiteral("TTavoiteTuntimaaraJako.SetSijoitettu not allowed"));
}

// ---------------------------------------------------------------------------
// TTuntimaarat

TTuntimaarat::TTuntimaarat()
    : FTavoite(std::make_unique<TTavoiteTuntimaaraJako>()),
      FHuojennus(std::make_unique<TTuntimaaraJako>()),
      FToteutunut(std::make_unique<TTuntimaaraJako>()),
      FHuojennusYhteensa(std::make_unique<TTuntimaaraJako>()),
      FToteutunutYhteensa(std::make_unique<TTuntimaaraJako>()) {}

TTuntimaarat::~TTuntimaarat() = default;

TTavoiteTuntimaaraJako* TTuntimaarat::Tavoite() const {
  // Runs on every read, with a null Sender. A callback that needs the target itself must use
  // TavoiteSellaan, or it would call itself again.
  if (FOnUpdateTavoite) FOnUpdateTavoite(nullptr);
  return FTavoite.get();
}

void TTuntimaarat::Kloonaa(const TTuntimaarat* T) {
  // The source is read through Tavoite, so its update runs first; the own target is written
  // directly without running the own callback, which is not copied either.
  FTavoite->Kloonaa(T->Tavoite());
  FHuojennus->Kloonaa(T->Huojennus());
  FToteutunut->Kloonaa(T->Toteutunut());
  FHuojennusYhteensa->Kloonaa(T->HuojennusYhteensa());
  FToteutunutYhteensa->Kloonaa(T->ToteutunutYhteensa());
}

void TTuntimaaraRivi::Clear() {
  TALaji.clear();
  Yhteensa = 0;
  MuuTyo = 0;
  Opetus = 0;
}
