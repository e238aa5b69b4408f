// The timetabling server's maintenance operations and the command words
// that the maintenance request sends for them.
#pragma once

#include <QByteArray>
#include <array>

enum TVakriMaintenanceType {
  vmtUnkown,
  vmtCreateFile,
  vmtRemoveFile,
  vmtCleanFile,
  vmtRandomizeFile,
  vmtCreateSnapshot,
  vmtRemoveSnapshot,
  vmtRestoreSnapshot,
  vmtGetSnapshots,
  vmtGetDateOfNewestSnapshot,
  vmtCreateFileVersion,
  vmtRemoveFileVersion,
  vmtActivateFileVersion,
  vmtGetFileVersions
};

extern const std::array<const char*, 14> VakriMaintenanceCommands;

// The command word of an operation; empty for vmtUnkown and unknown values.
QByteArray VakriMaintenanceCommand(TVakriMaintenanceType Value);
