/*
 * Builds and takes apart attachment file names, recognises programs by name or by content, and
 * keeps track of temporary copies. UusiLiiteKopio reserves a file and enters its path in one
 * register shared by the whole program. The register deletes the files on PoistaLiiteKopiot and
 * once more when it is destroyed at exit.
 */
#include "registry/cardeditor/LiitteetUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QTemporaryFile>
#include <mutex>

#include "Utils/utils.h"
#include "platform/SysInfo.h"

QString TAttachmentUtils::GetFilename(const QString& DbName, int32_t Card, const QString& AttachmentFilename) {
  // LiiteLahdeNimi reads the file name back from behind the second underscore, so the order of the
  // parts and their separators must stay.
  return RemoveInvalidFileNameChars(DbName.toLower() + QLatin1Char('_') + QString::number(Card) + QLatin1Char('_') +
                                    AttachmentFilename);
}

QString LiiteTiedostoOsa(const QString& Nimi) {
  // With no separator both searches give -1, and mid(0) returns the whole name.
  const qsizetype i = std::max(Nimi.lastIndexOf(QLatin1Char('/')), Nimi.lastIndexOf(QLatin1Char('\\')));
  return Nimi.mid(i + 1);
}

QString LiiteTunniste(const QString& Nimi) {
  const QString osa = LiiteTiedostoOsa(Nimi);
  // Searched in the file part, so a dot in a folder name does not count: "a.b/c" gives "",
  // "x.tar.gz" gives ".gz".
  const qsizetype i = osa.lastIndexOf(QLatin1Char('.'));
  return i < 0 ? QString() : osa.mid(i);
}

bool LiiteOnOhjelma(const QString& Nimi) {
  // Windows programs and scripts, Unix scripts and launchers, installers
  // and the archives a desktop would run.
  static const QStringList kTunnisteet = {
      "exe", "com", "bat", "cmd", "scr", "pif", "cpl", "msi", "msp", "mst", "dll", "sys", "drv", "ocx",
      "vbs", "vbe", "js", "jse", "wsf", "wsh", "wsc", "ps1", "psm1", "psd1", "hta", "lnk", "url", "reg",
      "inf", "scf", "application", "appref-ms", "gadget", "msc", "jar", "jnlp", "sh", "bash", "csh", "ksh",
      "zsh", "fish", "run", "bin", "out", "elf", "so", "appimage", "desktop", "command", "tool", "app",
      "py", "pyw", "pyc", "pl", "pm", "rb", "php", "tcl", "lua", "awk", "deb", "rpm", "flatpakref", "snap"};
  // "Run.EXE. " is cut to "Run.EXE" and found as "exe"; list entries must therefore be in lower
  // case and without a dot.
  QString osa = LiiteTiedostoOsa(Nimi).trimmed();
  // Trailing dots and blanks are dropped by Windows when the file is made.
  while (osa.endsWith(QLatin1Char('.')) || osa.endsWith(QLatin1Char(' '))) osa.chop(1);
  const qsizetype i = osa.lastIndexOf(QLatin1Char('.'));
  if (i < 0) return false;
  return kTunnisteet.contains(osa.mid(i + 1).toLower());
}

bool LiiteSisaltoOnOhjelma(const QString& Polku) {
  QFile f(Polku);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // Four bytes cover the longest mark tested below, 0x7F and "ELF"; a shorter file just gives
  // fewer.
  const QByteArray alku = f.read(4);
  f.close();
  // Native programs and scripts with an interpreter line.
  if (alku.startsWith("MZ") || alku.startsWith("\x7f" "ELF") || alku.startsWith("#!")) return true;
  static const char* const kTyypit[] = {"application/x-executable", "application/x-sharedlib",
                                        "application/x-shellscript", "application/x-msdownload",
                                        "application/x-ms-dos-executable", "application/x-desktop",
                                        "application/x-java-archive", "application/x-msi"};
  // Matched by content alone, so a misleading extension has no say; inherits also accepts types
  // derived from the listed ones.
  const QMimeType t = QMimeDatabase().mimeTypeForFile(Polku, QMimeDatabase::MatchContent);
  for (const char* n : kTyypit)
    if (t.inherits(QLatin1String(n))) return true;
  return false;
}

namespace {

// Deletes what is left when the program ends.
class TLiiteKopioRekisteri {
 public:
  ~TLiiteKopioRekisteri() { Poista(); }
  void Lisaa(const QString& Polku) {
    std::lock_guard<std::mutex> hold(FMutex);
    FPolut << Polku;
  }
  QStringList Polut() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FPolut;
  }
  void Poista() {
    std::lock_guard<std::mutex> hold(FMutex);
    // A file that cannot be removed, for instance because a program holds it open, stays listed
    // for the next try; files already gone are dropped.
    QStringList jaljella;
    for (const QString& p : FPolut)
      if (QFile::exists(p) && !QFile::remove(p)) jaljella << p;
    FPolut = jaljella;
  }

 private:
  std::mutex FMutex;
  QStringList FPolut;
};

TLiiteKopioRekisteri& LiiteKopioRekisteri() {
  static TLiiteKopioRekisteri kopiot;
  return kopiot;
}

}  // namespace

QString UusiLiiteKopio(const QString& Tunniste) {
  const QString kansio = GetProgramTempFolder();
  if (kansio.isEmpty() || !QDir(kansio).exists()) return QString();
  // A unique name is reserved with an empty file; the extension then
  // follows the attachment's.
  QTemporaryFile t(kansio + QStringLiteral("sq6XXXXXX") + Tunniste);
  // Otherwise the reserved file would vanish with t at the end of this function.
  t.setAutoRemove(false);
  if (!t.open()) return QString();
  const QString polku = t.fileName();
  t.close();
  // Entered before the caller writes anything, so a copy left by a failed download is removed too.
  LiiteKopioRekisteri().Lisaa(polku);
  return polku;
}

QStringList LiiteKopiot() { return LiiteKopioRekisteri().Polut(); }

void PoistaLiiteKopiot() { LiiteKopioRekisteri().Poista(); }
