// A running CRC-32 over byte strings and texts: the change-detection sums
// and identifiers of the timetabling model and of the registry's report
// definitions, list reports, layouts and rights. The same CRC-32 as the
// session's frame check (session/MyCRC), on which it runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Component.h"

class TCrcCounter : public TPersistent {
 public:
  TCrcCounter() = default;

  void Add(const QByteArray& Data);
  // The text as the binary encoders write it: Windows-1252 when it
  // converts without loss, else UTF-8.
  void AddText(const QString& Data);
  void Clear() { FCrcResult = 0xFFFFFFFFu; }
  // The CRC-32 of everything added since creation or the last Clear; adding
  // may go on afterwards.
  uint32_t CountCRC() const { return ~FCrcResult; }

 private:
  uint32_t FCrcResult = 0xFFFFFFFFu;
};
