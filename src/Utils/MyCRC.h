// CRC-32 (ISO-HDLC / IEEE 802.3) of the TCP frames and the checksum
// counters of other modules.
#pragma once

#include <QByteArray>
#include <cstdint>

// Initial value 0xFFFFFFFF and final complement; empty data gives 0.
uint32_t CrcLaske(const QByteArray& S);
// One table step per byte, without the initial value or the complement;
// the caller keeps the running value.
void CrcLisaa(uint32_t& Crc, const QByteArray& S);
