// The readers of search-hit replies on hostile bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "session/HakuVastaus.h"

// Each reader has its own try block, so a range error in one does not keep the next from seeing
// the same bytes. Only the sorting reader may also end in EConvertError.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const QByteArray bytes = FuzzBytes(Data, Size);
  if (bytes == "ERROR") return 0;  // shows a message box
  try {
    (void)PuraHakuVastaus(bytes);
  } catch (const ERangeError&) {
  }
  try {
    (void)PuraRawHakuVastaus(bytes);
  } catch (const ERangeError&) {
  }
  try {
    (void)PuraJaLajitteleHakuVastaus(bytes, QString(), QStringLiteral(", "));
  } catch (const ERangeError&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
