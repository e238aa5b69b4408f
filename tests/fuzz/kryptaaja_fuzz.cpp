// The cipher-block reader on hostile bytes fed in pieces, and the round
// trip of the input through a block of our own.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "session/StrongCrypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const QByteArray key(32, 'k');
  const qsizetype step = 1 + Data[0] % 64;
  const QByteArray bytes = FuzzBytes(Data + 1, Size - 1);

  TKryptaaja k;
  k.SetCryptoMode(cmOpenssl);
  k.SetSymmetricKey(key);
  k.InitAvaaja();
  try {
    for (qsizetype at = 0; at < bytes.size(); at += step)
      if (k.Decrypt(bytes.mid(at, step))) (void)k.AvattuData();
  } catch (const ECryptoException&) {  // a length no block can have
  } catch (const ECryptoError&) {      // a block that does not decrypt
  } catch (const ERangeError&) {
  }

  TKryptaaja r;
  r.SetCryptoMode(cmOpenssl);
  r.SetSymmetricKey(key);
  r.InitAvaaja();
  const QByteArray block = r.Encrypt(bytes);
  QByteArray plain;
  for (qsizetype at = 0; at < block.size(); at += step)
    if (r.Decrypt(block.mid(at, step))) plain += r.AvattuData();
  FUZZ_CHECK(plain == bytes);
  return 0;
}
