// Shared by the libFuzzer targets: the input as bytes and a check that
// aborts on a broken invariant (libFuzzer then saves the input). Replayed
// by the ordinary tests (FuzzRegressionTest.cpp, SELKAR_FUZZ_REPLAY), a
// finding is thrown instead, so that the test names the input.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

inline QByteArray FuzzBytes(const uint8_t* Data, size_t Size) {
  return QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
}

#ifdef SELKAR_FUZZ_REPLAY
struct TFuzzFinding {
  const char* What;
  const char* File;
  int Line;
};
#define FUZZ_FINDING(what) throw TFuzzFinding{what, __FILE__, __LINE__}
#else
#define FUZZ_FINDING(what) __builtin_trap()
#endif

#define FUZZ_CHECK(cond)                      \
  do {                                        \
    if (!(cond)) FUZZ_FINDING(#cond);         \
  } while (0)
