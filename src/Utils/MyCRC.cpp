#include "Utils/MyCRC.h"

#include "platform/Zlib.h"

// zlib's crc32 complements on the way in and out; the running value here
// is kept without, so the complements are undone around each step.
void CrcLisaa(uint32_t& Crc, const QByteArray& S) { Crc = ~ZCrc32(~Crc, S.constData(), S.size()); }

uint32_t CrcLaske(const QByteArray& S) { return ZCrc32(S); }
