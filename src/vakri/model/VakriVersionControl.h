// Version record of a school's timetable file, its byte form and the
// helpers that make new records.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/DateTime.h"

enum TVakriFileVersionMode { vmUnknown = 0, vmDraft = 1, vmActive = 2 };

struct TVakriFileVersion {
  QString Id;
  QString Number;
  TDateTime CreatedAt = 0;
  TVakriFileVersionMode Mode = vmUnknown;
  QString Info;

  // Whether another file's version V is visible from this one.
  bool Visible(const TVakriFileVersion& V) const;
  // Id, number and time as texts with 16-bit lengths, the mode as a 16-bit
  // integer, the info as text with a 32-bit length.
  QByteArray Serialize() const;
  // Reads what Serialize wrote; bytes that end too early leave the fields
  // read so far and make the mode vmUnknown.
  void Deserialize(const QByteArray& Data);
};

class TVakriFileVersionUtils {
 public:
  // A new GUID as text without braces.
  static QString GenerateId();
  // New id, empty number and info, created now, active.
  static TVakriFileVersion GenerateNewVersion();
  // The given id (a new one when empty), number and info, created now, draft.
  static TVakriFileVersion GenerateDraftVersion(const QString& Id, const QString& Number, const QString& Info);
  // The mode with that ordinal for 0..2, else vmUnknown.
  static TVakriFileVersionMode GetVersionMode(int Value);
};
