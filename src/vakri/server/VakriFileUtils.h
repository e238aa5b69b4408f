// Entries of a school's version list and the names of local backup files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Object.h"
#include "session/selkarfileutil.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriBackupUtils.h"
#include "vakri/model/VakriVersionControl.h"

class TVakriClientTalk;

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

// A backup copy of a school's timetable file fetched from the server to a
// local file, or a local backup file sent to the server as a school file.
// Failures give false only; the callers show the messages.
class TVakriBackupFileProps : public TBinFile {
 public:
  // Talk: the timetabling session that carries the copy.
  explicit TVakriBackupFileProps(TVakriClientTalk* Talk = nullptr);

  // Fetches FileName of school KouluId and saves it where the user chooses.
  bool CopyFromServer() override;
  // Sends LocalName; true when the server took it (ServerFileName is then
  // its answer).
  bool CopyToServer() override;

  TVakriClientTalk* Talk() const { return FTalk; }
  void SetTalk(TVakriClientTalk* Value) { FTalk = Value; }
  uint32_t KouluId() const { return FKouluId; }
  void SetKouluId(uint32_t Value) { FKouluId = Value; }
  const QByteArray& UniqueId() const { return FUniqueId; }
  void SetUniqueId(const QByteArray& Value) { FUniqueId = Value; }
  const QString& TempNimi() const { return FTempNimi; }
  void SetTempNimi(const QString& Value) { FTempNimi = Value; }
  const QString& NewFileName() const { return FNewFileName; }
  void SetNewFileName(const QString& Value) { FNewFileName = Value; }
  const QString& NewKuvaus() const { return FNewKuvaus; }
  void SetNewKuvaus(const QString& Value) { FNewKuvaus = Value; }
  uint32_t AsiakasNro() const { return FAsiakasNro; }
  void SetAsiakasNro(uint32_t Value) { FAsiakasNro = Value; }
  const QByteArray& NewPassword() const { return FNewPassword; }
  void SetNewPassword(const QByteArray& Value) { FNewPassword = Value; }

 protected:
  QString GetServerFileName() override { return FServerFileName; }

 private:
  TVakriClientTalk* FTalk = nullptr;
  uint32_t FKouluId = 0;
  QByteArray FUniqueId;
  QString FTempNimi;
  QString FNewFileName;
  QString FNewKuvaus;
  uint32_t FAsiakasNro = 0;
  QByteArray FNewPassword;
};
