/*
 * Computes the CRC-32 of a byte string with a table built at compile time.
 */
#include "session/MyCRC.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> MakeTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

}  // namespace

// Continues a running register without the final inversion, so data may come in pieces; the caller
// starts with 0xFFFFFFFF and inverts at the end.
void CrcLisaa(uint32_t& Crc, const QByteArray& S) {
  uint32_t c = Crc;
  for (const char ch : S) c = (c >> 8) ^ kTable[(c ^ static_cast<uint8_t>(ch)) & 0xFF];
  Crc = c;
}

uint32_t CrcLaske(const QByteArray& S) {
  if (S.isEmpty()) return 0;
  uint32_t c = 0xFFFFFFFFu;
  CrcLisaa(c, S);
  return ~c;
}
