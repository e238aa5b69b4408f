// Server-side names of record-card attachments, and the local side of
// opening one: which files are never handed to the desktop, and the
// temporary copies of opened attachments, removed when the program ends.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class TAttachmentUtils {
 public:
  // "<register in lower case>_<card>_<file name>" without the characters a
  // file name cannot hold.
  static QString GetFilename(const QString& DbName, int32_t Card, const QString& AttachmentFilename);
};

// The path macro the server resolves to its attachment folder.
inline constexpr const char* kSelkarDocs = "$(SELKARDOCS)";

// The file part of a name that may carry either kind of separator.
QString LiiteTiedostoOsa(const QString& Nimi);
// The extension with its dot ("" when none), of the file part only.
QString LiiteTunniste(const QString& Nimi);

// A program, script or launcher by its name: such an attachment is only
// ever saved, never opened through the desktop.
bool LiiteOnOhjelma(const QString& Nimi);
// The same by the downloaded bytes: an executable or script whatever its
// name says.
bool LiiteSisaltoOnOhjelma(const QString& Polku);

// The temporary copies of opened attachments. A new name is made in the
// program's temporary folder ("sq6" and a unique part, then Tunniste as the
// extension) and kept; every kept copy is deleted when the program ends or
// by PoistaLiiteKopiot. Empty when no temporary folder is known.
QString UusiLiiteKopio(const QString& Tunniste);
QStringList LiiteKopiot();
void PoistaLiiteKopiot();
