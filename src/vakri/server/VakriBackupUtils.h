// Kinds of local backup copies of a school's timetable file.
#pragma once

#include <QString>

enum TVakriBackupType { vbtUnknown = 0, vbtAutomatic = 1, vbtManual = 2 };

// The file-name suffix of a backup kind: "", "_a" or "_m".
QString VakriBackupTypeSuffix(TVakriBackupType Tyyppi);
