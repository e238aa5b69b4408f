// The study record of one course for one student: a packed piece of
// performance records stored as the data of one card field. This is the
// typed view the timetabling side needs (the item table and the choice
// period); the grade model adds its accessors and the client's lookups.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "record/bittipala.h"

class TCustomSuoritus : public TBittiPala {
 public:
  TCustomSuoritus() = default;

  uint8_t ItemType(int32_t Item) const override;

  QByteArray ArvPala() const { return Pala(); }
  // Replaces the piece and selects its first record.
  void SetArvPala(const QByteArray& Value) { SetPala(Value); }

  // The choice period of the current record, 0 when none.
  int32_t GetJakso() const { return GetInt(15); }
  void SetJakso(int32_t Value) { SetInt(15, Value); }
};
