// libFuzzer target of the card decoder; built by hand after a normal build,
// not by CI:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fPIC -Isrc \
//     $(pkg-config --cflags Qt6Core) tests/fuzz/kortti_fuzz.cpp src/record/kortti.cpp \
//     build/libselkar_foundation.a build/libselkar_platform.a \
//     $(pkg-config --libs Qt6Core Qt6Gui) -lssl -lcrypto -lz -o kortti_fuzz
//   ./kortti_fuzz -max_total_time=60 -max_len=512 corpus/
// Any exception other than the card's own failures is a finding.
#include <cstddef>
#include <cstdint>

#include "Utils/ThreadLock.h"
#include "record/kortti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
  TRekKorttiBase k;
  try {
    k.SetData(bytes);
    QByteArray d;
    for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) {
      if (d.size() > bytes.size()) __builtin_trap();
    }
    k.Get(7);
    k.Get(2);
    k.Add(3, "abc");
    k.AddNew("x");
    k.Add(3, {});
    (void)k.Kurssit();
    (void)k.Data();
  } catch (const ERangeError&) {
  } catch (const EKantaException&) {
  }
  return 0;
}
