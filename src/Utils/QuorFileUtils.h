// The program's own text and byte files: a thread-safe writer that opens
// lazily, converts text to the file's character set, writes the UTF-8 byte
// order mark and can rotate a growing file into numbered, gzip-packed files;
// a buffered line reader that detects the byte order mark; and small file
// helpers.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/Streams.h"

class QSaveFile;

SELKAR_DECLARE_EXCEPTION(TQuorFileException, Exception)

enum TSiirtoLineBreakFormat : uint8_t { lbWindows = 0, lbUnix = 1 };

// The file stream of the writer and the reader.
class TQuorFileStream : public THandleStream {
 public:
  // OpenMode 0 opens an existing file for reading; fmCreate (FF00) creates
  // or empties the file for writing; any other mode opens or creates it for
  // reading and writing. A failure raises TQuorFileException naming the
  // expanded file name and the reason: that it could not be opened (modes 0
  // and 2) or created (others).
  TQuorFileStream(const QString& aFileName, uint16_t openMode);
  ~TQuorFileStream() override;

  // The whole content is on disk when this returns.
  bool FlushToDisk();
};

class TQuorFileWriter : public TObject {
 public:
  // Touches no file: the first write (or Open) opens it. MaxFileSize <= 0 =
  // no rotation.
  TQuorFileWriter(const QString& fileName, TSiirtoCharSet charSet, bool append = false, int32_t maxFileSize = 0);
  ~TQuorFileWriter() override;
  TQuorFileWriter(const TQuorFileWriter&) = delete;
  TQuorFileWriter& operator=(const TQuorFileWriter&) = delete;

  void Open();
  // Write-then-rename: the file is written under a temporary name in its
  // folder, and only Commit puts it in place of an older file of that name.
  // A writer freed (or a failure raised) before Commit leaves no file and
  // the older one untouched. Set before the first write; a writer in this
  // mode starts a new file and neither appends nor rotates.
  bool WriteThenRename() const { return FWriteThenRename; }
  void SetWriteThenRename(bool value);
  // Puts the written file in place; nothing when nothing was opened.
  // Raises TQuorFileException when the file cannot be completed.
  void Commit();
  // Each call is written whole, also when several threads write.
  void WriteRaw(const QByteArray& data);
  void WriteText(const QString& data);
  void WriteTextLine(const QString& data);
  void WriteRawLine(const QByteArray& data);
  void Flush();

  // Replace FileName with the text in CharSet / with the bytes as they are.
  static void SimpleWrite(const QString& fileName, const QString& data, TSiirtoCharSet charSet);
  static void SimpleWriteRaw(const QString& fileName, const QByteArray& data);

  bool AutoFlush() const { return FAutoFlush; }
  void SetAutoFlush(bool value) { FAutoFlush = value; }
  int32_t MaxFileCount() const { return FMaxFileCount; }
  void SetMaxFileCount(int32_t value) { FMaxFileCount = value; }
  bool HasOpenFile() const { return FHasOpenFile; }
  TSiirtoLineBreakFormat LineBreakFormat() const { return FLineBreakFormat; }
  void SetLineBreakFormat(TSiirtoLineBreakFormat value) { FLineBreakFormat = value; }
  bool PackFiles() const { return FPackFiles; }
  void SetPackFiles(bool value) { FPackFiles = value; }
  bool NoBOM() const { return FNoBOM; }
  void SetNoBOM(bool value) { FNoBOM = value; }
  // The file now in use (empty before the first opening).
  const QString& CurrentFile() const { return FCurrentFile; }

 private:
  QString NumberedName(int32_t num) const;
  void InternalOpenFile();
  void InternalCloseFile();
  QByteArray LineBreak() const;

  std::unique_ptr<TThreadLock> FLock;
  std::unique_ptr<TQuorFileStream> FFileWriter;
  std::unique_ptr<QSaveFile> FSaveFile;
  bool FWriteThenRename = false;
  QString FFileNameNoExt;
  QString FFilePath;
  QString FFileExt;
  QString FCurrentFile;
  bool FAutoFlush = false;
  bool FAppend = false;
  int32_t FMaxFileSize = 0;
  int32_t FMaxFileCount = 0;
  bool FHasOpenFile = false;
  // 64-bit so that a file without a size limit never overflows the count.
  int64_t FCurrentSize = 0;
  int32_t FCurrentFileNum = -1;
  TSiirtoCharSet FCharSet = csAnsi;
  TSiirtoLineBreakFormat FLineBreakFormat = lbWindows;
  bool FPackFiles = false;
  bool FNoBOM = false;
};

class TQuorFileReader : public TObject {
 public:
  TQuorFileReader(const QString& fileName, TSiirtoCharSet charSet);
  ~TQuorFileReader() override;
  TQuorFileReader(const TQuorFileReader&) = delete;
  TQuorFileReader& operator=(const TQuorFileReader&) = delete;

  void Open();
  bool EoF();
  // The next line without its LF (and a CR before it); the last line of a
  // file without a line break comes as it is.
  QByteArray ReadRawLine();
  QString ReadTextLine();
  // The whole file without a leading byte order mark.
  QByteArray ReadRawFullData();

  TSiirtoCharSet CharSet() const { return FCharSet; }
  void SetCharSet(TSiirtoCharSet value) { FCharSet = value; }
  int64_t BytesTotal() const { return FBytesTotal; }
  int64_t BytesRead() const { return FBytesRead; }

 protected:
  bool InternalOpenFile();
  void InternalCloseFile();

 private:
  void EnsureOpen();

  std::unique_ptr<TQuorFileStream> FFileReader;
  std::unique_ptr<TQuorStringBuilder> FBuffer;
  QString FFileName;
  TSiirtoCharSet FCharSet = csAnsi;
  bool FHasOpenFile = false;
  int64_t FBytesTotal = 0;
  int64_t FBytesRead = 0;
};

class TFileUtils {
 public:
  // Makes the delimiters of Path this system's own ("\" becomes "/").
  static QString ConvertPathDelimiter(const QString& path);
  // FileName when free, else the first free "name(n).ext" for n = 2, 3, ...
  static QString CreateUniqueFilename(const QString& fileName);
  // Unpacks a gzip file, keeping the packed one.
  static void UncompressFile(const QString& source, const QString& destination);
  // Unpacks every "*.skd.gz" and "*.skd.idx.gz" of the folder Path (ending
  // with its delimiter) beside itself and deletes the packed file.
  static void UncompressFiles(const QString& path);
};

// Size in bytes; 0 when the file is missing or unreadable.
int64_t GetFileSizeSafe(const QString& fileName);
bool HasUtf8Bom(const QString& fileName);
// The whole content; empty when the file is missing or unreadable.
QByteArray ReadFileRaw(const QString& fileName);
// Full paths of the folders directly in Folder.
std::unique_ptr<TSafeStringList> ListSubFolders(const QString& folder);
// Full paths of every entry directly in Folder.
std::unique_ptr<TSafeStringList> ListFolderEntries(const QString& folder);
// Full paths of every entry of Folder and all folders below it (at most
// 10,002 folders are visited; linked folders are listed, not entered).
std::unique_ptr<TSafeStringList> ListFolderTree(const QString& folder);
