// The card decoder and editor on hostile card bytes. A card's own failures
// (range, database errors) are expected; anything else is a finding.
#include <cstddef>
#include <cstdint>

#include "Utils/ThreadLock.h"
#include "fuzz/FuzzSupport.h"
#include "record/kortti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes = FuzzBytes(Data, Size);
  TRekKorttiBase k;
  try {
    k.SetData(bytes);
    QByteArray d;
    for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) FUZZ_CHECK(d.size() <= bytes.size());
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
