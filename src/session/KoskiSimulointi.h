// Parameters of a simulated transfer to the national study-record service:
// the student's start date, grade, class and year class, and who confirms
// the simulated record and when. They travel to the server as one byte
// block (Buffer).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Utils/utils.h"
#include "platform/DateTime.h"

struct TKoskiSimulointiPerson {
  QString FullName;
  TKieliVersiot Tittle;

  void Clear();
};

struct TKoskiSimulointiConfirmation {
  TDateTime ConfirmedAt = 0;
  TKoskiSimulointiPerson Person;

  void Clear();
};

struct TKoskiSimulointiParams {
  TDateTime StartsAt = 0;
  int32_t Grade = 0;
  QString ClassIdentifier;
  TKoskiSimulointiConfirmation Confirmation;
  int32_t YearClassId = 0;

  void Clear();
  // The packed block: numbers little-endian, texts with a 32-bit length.
  QByteArray GetBuffer() const;
  // Reads a packed block; whatever is missing reads as zero or empty text,
  // so a short or empty block never fails.
  void SetBuffer(const QByteArray& Value);
  QByteArray Buffer() const { return GetBuffer(); }
};
