/*
 * Turns a backup kind into a suffix, empty for any unlisted value.
 */
#include "vakri/server/VakriBackupUtils.h"

QString VakriBackupTypeSuffix(TVakriBackupType Tyyppi) {
  switch (Tyyppi) {
    case vbtAutomatic: return QStringLiteral("_a");
    case vbtManual: return QStringLiteral("_m");
    default: return QString();
  }
}
