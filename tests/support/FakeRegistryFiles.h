// The registry server's file area for the fake server, held in memory, with
// the handlers of the file and attachment commands: OPEN, READ, WRIT, SIZE,
// NAME, FKOR, CLSF, DELT and DOCS, DOCP, DOCR, DOCO, DOCE, CPAT. Written
// apart from the client's encoders: its own little-endian readers.
//
// Names are kept as the bytes the client sent. A name that is absolute,
// holds a ".." part or is empty is refused as a real server would refuse
// a path outside its area (OPEN answers handle 0).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>

class TFakeRegistryServer;

struct TFakeServerFile {
  QByteArray Data;
  int32_t Kortti = 0;     // the record card the file belongs to (FKOR)
  bool Temp = false;      // opened as a temporary file at some point
  bool Email = false;     // an e-mail attachment
  // How DOCS lists a file of the attachment folder.
  QByteArray Aika = "1.9.2026 08:15";  // d.m.yyyy hh:mm
  int32_t LiiteKortti = 0;             // its card of register liitteet
  bool Hoplo = false;                  // visible in the web service
  int16_t Tila = 0;                    // signature state
  QByteArray Lahde;                    // source file name; empty: not listed
};

struct TFakeFileHandle {
  QByteArray Name;        // key in Files
  int32_t Mode = 0;       // 0 read, anything else write (truncates on open)
  int64_t Pos = 0;        // read position
  bool Open = true;
};

class TFakeFileArea {
 public:
  std::mutex Mutex;
  std::map<QByteArray, TFakeServerFile> Files;
  std::map<int32_t, TFakeFileHandle> Handles;
  int32_t NextHandle = 1;

  // Replies that tests may replace.
  QByteArray AttachmentPolicy = QByteArray("\x02\x00", 2);  // DOCO
  // Non-empty: DOCS answers this as it stands. Otherwise DOCS lists the
  // files of the attachment folder named "<register>_<card>_...", in
  // lower case, as a card of one field per file.
  QByteArray AttachmentList;
  QByteArray CopyReply = "ok";                              // CPAT
  QByteArray OpenReplyOverride;  // non-empty: OPEN answers this as it stands
  QByteArray SizeReplyOverride;  // non-empty: SIZE answers this as it stands
  int64_t ReadFailAfter = -1;    // >= 0: READ gives nothing once this many bytes were read
  bool RefuseWrites = false;     // WRIT answers "ERROR"
  // Non-empty: OPEN of a name holding this answers handle 0.
  QByteArray RefuseOpenOf;
  // Above 0: each attachment opened for writing gets the next liitteet card.
  int32_t NextLiiteKortti = 0;
  // The number the server gives an e-mail attachment's folder.
  QByteArray EmailFolder = "email/0001/";

  void Put(const QByteArray& name, const QByteArray& data, int32_t kortti = 0);
  bool Has(const QByteArray& name);
  QByteArray Get(const QByteArray& name);
  int OpenHandleCount();
};

// The folder the path macro "$(SELKARDOCS)" stands for.
inline constexpr const char* kFakeDocsFolder = "docs/";

// Registers the file handlers; the area is the server's State<TFakeFileArea>().
void InstallFakeRegistryFiles(TFakeRegistryServer& server);
