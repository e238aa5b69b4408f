// Scope objects that put program-wide state back as it was when they end,
// also when an assertion ends the test early: a test restores what it
// changes instead of setting an assumed default (support/ProgramState.h
// checks that it does).
#pragma once

#include <utility>

namespace testsupport {

// A variable (the thread's user identity, a setting of the program).
template <class T>
class TRestore {
 public:
  explicit TRestore(T& Var) : FVar(Var), FSaved(Var) {}
  // Sets the variable to Value for the scope.
  TRestore(T& Var, T Value) : TRestore(Var) { FVar = std::move(Value); }
  ~TRestore() { FVar = std::move(FSaved); }
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& FVar;
  T FSaved;
};

// A setting read and written through functions (the week's first day, the
// exam weeks shown).
template <class T>
class TRestoreBy {
 public:
  TRestoreBy(T (*Get)(), void (*Set)(T)) : FSet(Set), FSaved(Get()) {}
  ~TRestoreBy() { FSet(FSaved); }
  TRestoreBy(const TRestoreBy&) = delete;
  TRestoreBy& operator=(const TRestoreBy&) = delete;

 private:
  void (*FSet)(T);
  T FSaved;
};

}  // namespace testsupport
