// The TCP frame reader of a registry connection on hostile bytes from the
// socket, fed in pieces. It is never connected: nothing is sent.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/Exceptions.h"
#include "record/kortti.h"
#include "session/VuDerovuSock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const qsizetype step = 1 + Data[0] % 64;
  const QByteArray bytes = FuzzBytes(Data + 1, Size - 1);
  TSelkarConnectionTCP c(QStringLiteral("127.0.0.1"), 1);
  try {
    for (qsizetype at = 0; at < bytes.size(); at += step) c.SocketRead(nullptr, bytes.mid(at, step));
  } catch (const ESelkarCryptoException&) {
  } catch (const ERangeError&) {
  } catch (const EKantaException&) {
  }
  return 0;
}
