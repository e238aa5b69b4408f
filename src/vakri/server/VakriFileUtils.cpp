/*
 * Builds names for backup files and copies a backup between the server and a local file. Both copy
 * directions hold the whole backup in memory and report plain success or failure: a failed
 * transfer is logged and returned as false, not thrown. A download is fetched before the local
 * file is created, and an upload is read completely before anything is sent, so neither side
 * receives the start of a broken copy.
 */
#include "vakri/server/VakriFileUtils.h"

#include <QFileDevice>
#include <QFileInfo>
#include <exception>

#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Forms.h"
#include "vakri/server/VakriCliTalk.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

// Replacement must precede filtering, or the accented letters would be dropped instead of turned
// into plain ones. "Ylä Koulu/1" becomes "Ylä_Koulu/1", then "Yla_Koulu/1", and finally
// "Yla_Koulu1".
QString TVakriFileUtils::Sanitize(const QString& Value) {
  if (Value.isEmpty()) return QString();
  QString s = Value;
  s.replace(QLatin1Char(' '), QLatin1Char('_'));
  static const QString mista = QStringLiteral("åäöüÅÄÖÜ");
  // Paired with the string above by position, so both must keep the same length and order: 'ö' at
  // index 2 maps to 'o' at index 2.
  static const QString mihin = QStringLiteral("aaouAAOU");
  for (int i = s.size() - 1; i >= 0; --i) {
    const int k = mista.indexOf(s.at(i));
    if (k >= 0) s[i] = mihin.at(k);
  }
  static const QString sallitut = QStringLiteral("abcdefghijklmnopqrstuvwxyz01234567890-+_.");
  static const QString sallitutIsot = sallitut.toUpper();
  // Runs backwards because removing a character shifts only those after it, which have been
  // checked already.
  for (int i = s.size() - 1; i >= 0; --i) {
    const QChar c = s.at(i);
    if (!sallitut.contains(c) && !sallitutIsot.contains(c)) s.remove(i, 1);
  }
  return s;
}

// Customer 12, "Ylä Koulu" and version "3.1" with vbtUnknown give "12_yla_koulu.3.1.vrd". Other
// types add a bracketed time stamp and type suffix before the extension.
QString TVakriFileUtils::MakeFileName(int32_t AsiakasNro, const QString& Name, const QString& VersionNumber,
                                      TVakriBackupType BackupType) {
  QString nimi = Format(QStringLiteral("%d_%s"), {AsiakasNro, Sanitize(Name)});
  const QString versio = Sanitize(VersionNumber);
  if (!versio.isEmpty()) nimi += QLatin1Char('.') + versio;
  // The brackets are added after Sanitize has run, since it would strip them.
  if (BackupType != vbtUnknown)
    nimi += QLatin1Char('[') + FormatDateTime(QStringLiteral("ddmmyyhhnnss"), GetNow()) +
            VakriBackupTypeSuffix(BackupType) + QLatin1Char(']');
  return nimi.toLower() + QStringLiteral(".vrd");
}

TVakriBackupFileProps::TVakriBackupFileProps(TVakriClientTalk* Talk) : FTalk(Talk) {}

bool TVakriBackupFileProps::CopyFromServer() {
  QByteArray data;
  {
    // The inner block ends the wait cursor before PromptName asks the user for a name.
    TCursorScope hourglass;
    if (FTalk == nullptr) return false;
    try {
      data = FTalk->DownloadVarmari(FKouluId, FileName(), FNewPassword);
    } catch (const std::exception& e) {
      TLog::Warning(QStringLiteral("TVakriBackupFileProps.CopyFromServer"), e);
      return false;
    }
  }
  if (data.isEmpty()) return false;
  if (!PromptName()) return false;
  CreateLocalFile();
  if (!LocalHandle()) return false;
  // A file that could not be written whole is not kept.
  const bool kokonaan = WriteLocalBytes(data) == data.size();
  // The last flush and the rename can still fail: then there is no file.
  const bool kaytossa = CloseLocal(kokonaan);
  return kokonaan && kaytossa;
}

bool TVakriBackupFileProps::CopyToServer() {
  FFileWritten = 0;
  FFileWrittenPerFile = 0;
  // Only the last path component is sent, so "/tmp/a.vrd" is offered as "a.vrd"; FNewFileName,
  // when set, replaces it further down.
  FTempNimi = QFileInfo(FLocalName).fileName();
  if (FLocalName.isEmpty() || FTalk == nullptr) return false;
  OpenLocalForRead();
  if (!LocalHandle()) return false;
  TQuorStringBuilder puskuri(32000);
  bool luettu = false;
  try {
    QByteArray pala;
    while (ReadLocalChunk(pala)) puskuri.Add(pala);
    // A read error ends the chunks early: half a file is no backup.
    luettu = FLocalHandle->error() == QFileDevice::NoError;
  } catch (...) {
    // Closes the file before the exception travels on, so a failed read doesn't leave it open.
    CloseLocal(false);
    throw;
  }
  CloseLocal(false);
  if (!luettu) return false;
  if (!FNewFileName.isEmpty()) FTempNimi = FNewFileName;
  try {
    // The answer may be a file name or an error text, which is why its beginning is tested below.
    FServerFileName = FTalk->UploadVarmari(FUniqueId, FTempNimi, puskuri.Buffer(), FNewKuvaus, FAsiakasNro);
  } catch (const std::exception& e) {
    // A server that stopped answering: the copy did not arrive.
    TLog::Warning(QStringLiteral("TVakriBackupFileProps.CopyToServer"), e);
    // Without this, a name left from an earlier upload would pass for success.
    FServerFileName.clear();
  }
  // Only an answer is a success: an empty one is a lost connection.
  return !FServerFileName.isEmpty() && !FServerFileName.startsWith(QLatin1String("error")) &&
         !FServerFileName.startsWith(QLatin1String("#ERROR"));
}
