// The composition root: the program's implementations of the services
// interfaces of every layer below the main screen (cmake/Layers.cmake lists
// them), installed while the object lives. The main routine makes the one
// object before the main screen; nothing else installs services in the
// program. Tests install their own through the layers' scope objects, or
// this object where they want the program's wiring.
#pragma once

#include <memory>

class TIsoPaaruutu;

class TPalvelujenAsennus {
 public:
  TPalvelujenAsennus();
  ~TPalvelujenAsennus();
  TPalvelujenAsennus(const TPalvelujenAsennus&) = delete;
  TPalvelujenAsennus& operator=(const TPalvelujenAsennus&) = delete;

  // The main screen that answers for the program (the register windows, the
  // run's settings, the backup reminder); nullptr before it is made.
  TIsoPaaruutu* PaaRuutu() const { return FPaaRuutu; }
  void SetPaaRuutu(TIsoPaaruutu* Value) { FPaaRuutu = Value; }

 private:
  struct TToteutukset;
  TIsoPaaruutu* FPaaRuutu = nullptr;
  std::unique_ptr<TToteutukset> FToteutukset;
};
