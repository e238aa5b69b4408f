// Entries of a school's version list and the names of local backup files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Object.h"
#include "vakri/server/VakriBackupUtils.h"
#include "vakri/server/VakriVersionControl.h"

// One school file version as the server lists it.
class TVakriFileProps : public TObject {
 public:
  uint32_t KouluId() const { return FKouluId; }
  void SetKouluId(uint32_t value) { FKouluId = value; }
  const QByteArray& UniqueId() const { return FUniqueId; }
  void SetUniqueId(const QByteArray& value) { FUniqueId = value; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& value) { FCaption = value; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  const TVakriFileVersion& Version() const { return FVersion; }
  void SetVersion(const TVakriFileVersion& value) { FVersion = value; }

  uint32_t FKouluId = 0;
  QByteArray FUniqueId;
  QString FCaption;
  QString FFileName;
  TVakriFileVersion FVersion;
};

class TVakriFileUtils {
 public:
  // Blanks to "_", Nordic letters to plain ones, then only letters a-z,
  // digits, "-", "+", "_" and "." are kept: no path separator or control
  // character survives.
  static QString Sanitize(const QString& Value);
  // "<number>_<name>[.<version>][[ddmmyyhhnnss<suffix>]]", lower case, ".vrd".
  static QString MakeFileName(int32_t AsiakasNro, const QString& Name, const QString& VersionNumber,
                              TVakriBackupType BackupType);
};
