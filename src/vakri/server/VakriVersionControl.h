// Version record of a school's timetable file and the helpers that make
// new records. The byte form and the draft helpers come with the file
// version commands of the session.
#pragma once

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
};

class TVakriFileVersionUtils {
 public:
  // A new GUID as text without braces.
  static QString GenerateId();
  // New id, empty number and info, created now, active.
  static TVakriFileVersion GenerateNewVersion();
  // The mode with that ordinal for 0..2, else vmUnknown.
  static TVakriFileVersionMode GetVersionMode(int Value);
};
