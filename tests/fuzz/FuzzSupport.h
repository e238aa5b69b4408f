// Shared by the libFuzzer targets: the input as bytes and a check that
// aborts on a broken invariant (libFuzzer then saves the input).
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

inline QByteArray FuzzBytes(const uint8_t* Data, size_t Size) {
  return QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
}

#define FUZZ_CHECK(cond)       \
  do {                         \
    if (!(cond)) __builtin_trap(); \
  } while (0)
