#include "session/KoskiSimulointi.h"

namespace {

// The cursor readers never run past the end: a number that is not wholly
// there reads as zero and leaves the position where it was.
double ReadDouble(const QByteArray& Data, int& Pos) { return ReadRawDouble(Data, Pos); }

int32_t ReadInt(const QByteArray& Data, int& Pos) { return ReadRawInt(Data, Pos); }

// A 32-bit length and the text; a length beyond the data takes what exists.
QString ReadText(const QByteArray& Data, int& Pos) { return UnpackText32(Data, Pos); }

}  // namespace

void TKoskiSimulointiPerson::Clear() {
  FullName.clear();
  Tittle.Clear();
}

void TKoskiSimulointiConfirmation::Clear() {
  ConfirmedAt = 0;
  Person.Clear();
}

void TKoskiSimulointiParams::Clear() {
  StartsAt = 0;
  Grade = 0;
  ClassIdentifier.clear();
  Confirmation.Clear();
  YearClassId = 0;
}

QByteArray TKoskiSimulointiParams::GetBuffer() const {
  QByteArray b;
  b += DoubleToRaw(StartsAt);
  b += IntToRaw(Grade);
  b += PackText32(ClassIdentifier);
  b += DoubleToRaw(Confirmation.ConfirmedAt);
  b += PackText32(Confirmation.Person.FullName);
  b += PackText32(Confirmation.Person.Tittle.Fi);
  b += PackText32(Confirmation.Person.Tittle.Sv);
  b += PackText32(Confirmation.Person.Tittle.En);
  b += IntToRaw(YearClassId);
  return b;
}

void TKoskiSimulointiParams::SetBuffer(const QByteArray& Value) {
  int pos = 1;
  StartsAt = ReadDouble(Value, pos);
  Grade = ReadInt(Value, pos);
  ClassIdentifier = ReadText(Value, pos);
  Confirmation.ConfirmedAt = ReadDouble(Value, pos);
  Confirmation.Person.FullName = ReadText(Value, pos);
  Confirmation.Person.Tittle.Fi = ReadText(Value, pos);
  Confirmation.Person.Tittle.Sv = ReadText(Value, pos);
  Confirmation.Person.Tittle.En = ReadText(Value, pos);
  YearClassId = ReadInt(Value, pos);
}
