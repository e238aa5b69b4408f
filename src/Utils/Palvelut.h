// The services of a layer: where a lower layer must call upward, it
// declares one abstract class of typed methods (its services interface),
// an upper layer implements it once, and the main screen installs the
// implementation at start-up. Tests install their own through the same
// scope object, which puts the previous services back when it ends.
#pragma once

#include <atomic>

template <class TRajapinta>
class TPalvelutScope;

// The services of interface TRajapinta installed now; nullptr while none is.
// Read through the accessor of the declaring layer, which answers with the
// interface's defaults while nothing is installed. Other threads may read
// it; scopes start and end on one thread.
template <class TRajapinta>
class TAsennetutPalvelut {
 public:
  static TRajapinta* Nykyiset() { return FNykyiset.load(std::memory_order_acquire); }

 private:
  friend class TPalvelutScope<TRajapinta>;
  static inline std::atomic<TRajapinta*> FNykyiset{nullptr};
};

// Installs Palvelut for its lifetime (they are not owned). Scopes end in the
// reverse order of their start, as blocks and members do.
template <class TRajapinta>
class TPalvelutScope {
 public:
  explicit TPalvelutScope(TRajapinta& Palvelut)
      : FEdelliset(TAsennetutPalvelut<TRajapinta>::FNykyiset.exchange(&Palvelut, std::memory_order_acq_rel)) {}
  ~TPalvelutScope() { TAsennetutPalvelut<TRajapinta>::FNykyiset.store(FEdelliset, std::memory_order_release); }
  TPalvelutScope(const TPalvelutScope&) = delete;
  TPalvelutScope& operator=(const TPalvelutScope&) = delete;

 private:
  TRajapinta* FEdelliset;
};
