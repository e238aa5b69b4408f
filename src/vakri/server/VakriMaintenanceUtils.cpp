/*
 * Turns a maintenance operation into its command word by using the enum value as an index into a
 * fixed table.
 */
#include "vakri/server/VakriMaintenanceUtils.h"

// The order must match TVakriMaintenanceType: vmtCreateSnapshot is 5 and picks "SNAPSHOT".
const std::array<const char*, 14> VakriMaintenanceCommands = {
    "",         "SAVEASNEW",  "REMOVEALL", "CLEAN",         "RANDOMIZE",     "SNAPSHOT",        "REMOVESNAP",
    "RESTORE",  "SNAPLIST",   "DATECHK",   "CREATEVERSION", "REMOVEVERSION", "ACTIVATEVERSION", "VERSIONLIST"};

QByteArray VakriMaintenanceCommand(TVakriMaintenanceType Value) {
  const auto i = static_cast<size_t>(Value);
  return i < VakriMaintenanceCommands.size() ? QByteArray(VakriMaintenanceCommands[i]) : QByteArray();
}
