/*
 * Feeds non-empty bytes, and text in its StrToRaw form, into the running CRC.
 */
#include "Utils/crcCounter.h"

#include "Utils/MyCRC.h"
#include "Utils/utils.h"

void TCrcCounter::Add(const QByteArray& Data) {
  if (!Data.isEmpty()) CrcLisaa(FCrcResult, Data);
}

void TCrcCounter::AddText(const QString& Data) {
  if (!Data.isEmpty()) Add(StrToRaw(Data));
}
