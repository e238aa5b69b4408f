// Files that live on the registry server: line files read and written line
// by line (and the same line interface over the clipboard and an in-memory
// text), whole-file copies in pieces between the local disk and the server,
// attachment files of record cards, e-mail attachments, and backups written
// to and read back from a series of removable disks with an index file
// "skdata.idx" on each disk.
//
// Removable disks: a local name on drive A: or B: marks a removable-disk
// target, as before. Here a disk has no drive letter; the user chooses the
// folder where the disk is mounted through the folder dialog, once for each
// disk (DiskFolder can be given beforehand for the first one).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Object.h"

class TSafeStringList;
class TClientTalkBase;
class QFileDevice;

// The session the file classes use: the program-wide registry session.
// Raises ECliTalkException when there is none.
TClientTalkBase& FileTalk();

// A local path for a file named by the server, inside Folder: only a plain
// relative name whose parts are not "." or ".." is accepted ("a/b.txt" and
// "a\b.txt" are kept below Folder); an absolute name, a drive name or an
// escaping part gives an empty result.
QString SafeLocalFileName(const QString& Folder, const QString& ServerName);

// The backup index "skdata.idx" of one disk: 10 bytes, little-endian (disk
// number as 16 bits, the whole size and the bytes not yet written as
// unsigned 32 bits). A size that does not fit 32 bits raises ERangeError.
QByteArray BuildBackupIndex(int32_t LevyNro, int64_t Koko, int64_t Jaljella);
// Reads the first 10 bytes; false when there are fewer.
bool ParseBackupIndex(const QByteArray& Data, int32_t& LevyNro, int64_t& Koko, int64_t& Jaljella);

class TLineFile : public TObject {
 public:
  TLineFile();
  ~TLineFile() override;

  virtual void FillBuffer();
  virtual void WriteLn(const QString& Rivi);
  virtual bool Open();
  virtual void Close();
  virtual bool Lock();
  virtual void UnLock();

  QString ReadLn();
  // A line ends only at a CR LF followed by one of the allowed line starts.
  QString ReadLnSafeIfBinary();
  void WriteAnsiLn(const QByteArray& Rivi);
  void AddAllowedLineStart(const QString& Value);

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& Value) { FFileName = Value; }
  int32_t Mode() const { return FMode; }
  void SetMode(int32_t Value) { FMode = Value; }
  // The buffer was empty after the last refill attempt.
  bool Eof() const { return FEOF; }
  // A written line came short.
  bool Error() const { return FError; }
  int32_t HandleIdx() const { return FHandleIdx; }

 protected:
  // Refills until Stop holds for the buffer or a refill brings nothing.
  template <class Pred>
  void FillUntil(Pred Stop);

  QString Buf;
  int32_t FHandleIdx = 0;
  QString FFileName;
  int32_t FMode = -1;
  bool FEOF = false;
  bool FError = false;
  std::unique_ptr<TSafeStringList> FAllowedLineStarts;
  // The start of a UTF-8 character that a refill cut; decoded with the next.
  QByteArray FPending;
  // The last FillBuffer got bytes from its source.
  bool FFilled = false;
};

class TClipLineFile : public TLineFile {
 public:
  TClipLineFile() = default;
  ~TClipLineFile() override;

  bool Open() override;
  void FillBuffer() override;
  void WriteLn(const QString& Rivi) override;
  // With Mode 1 the written text goes to the clipboard.
  void Close() override;

 protected:
  bool FClipRead = false;
  QString FWriteBuf;
};

class TTxtBufLineFile : public TClipLineFile {
 public:
  TTxtBufLineFile() = default;
  ~TTxtBufLineFile() override;

  void SetBuffer(const QString& Buffer);
  QString GetBuffer() const { return FWriteBuf; }
  void FillBuffer() override;
  void Close() override;
};

class TBinFile : public TObject {
 public:
  TBinFile();
  ~TBinFile() override;

  // Open and save dialogs; on cancel LocalName becomes empty.
  bool OpenName();
  bool PromptName();
  virtual bool CopyFromServer();
  virtual bool CopyToServer();

  const QString& LocalName() const { return FLocalName; }
  virtual void SetLocalName(const QString& Value);
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& Value) { FFileName = Value; }
  const QString& Filter() const { return FFilter; }
  void SetFilter(const QString& Value) { FFilter = Value; }
  const QString& DefExt() const { return FDefExt; }
  void SetDefExt(const QString& Value) { FDefExt = Value; }
  QString ServerFileName() { return GetServerFileName(); }
  // The local file is open (an invalid handle ends a copy).
  bool LocalHandle() const { return FLocalHandle != nullptr; }
  const QString& Asema() const { return FAsema; }
  bool Korppu() const { return FKorppu; }
  int32_t LevyNro() const { return FLevyNro; }
  int64_t FileSize() const { return FFileSize; }
  int64_t BackupKoko() const { return FBackupKoko; }
  void SetBackupKoko(int64_t Value) { FBackupKoko = Value; }
  int64_t FileWritten() const { return FFileWritten; }
  // Where the current removable disk is mounted; asked when empty.
  const QString& DiskFolder() const { return FDiskFolder; }
  void SetDiskFolder(const QString& Value) { FDiskFolder = Value; }

 protected:
  virtual void AfterServerOpen();
  virtual bool ReadLocalChunk(QByteArray& Data);
  virtual void OpenLocalForRead();
  virtual void WriteLocalChunk(const QByteArray& Data);
  virtual void CreateLocalFile();
  virtual void OpenServerFile(int32_t Mode, bool TempFile);
  virtual void CloseServerFile();
  void CloseServerFileQuietly();
  virtual QString GetServerFileName();
  // Writes bytes to the open local file; the count written (-1 on failure).
  virtual int64_t WriteLocalBytes(const QByteArray& Data);
  void NextVolume();

  // The local file's path: for a removable disk, the file part of the local
  // name in the disk's folder (asked when not known); empty when not known.
  QString LocalPath();
  // The folder of the current removable disk, asking for it when needed.
  QString DiskRoot();
  // Opens the local file for reading without touching the sizes.
  void OpenLocalData();
  // Ends the local file: a written file gets its final name only when
  // Keep is true, otherwise the partial file is removed. False when no
  // file was kept.
  bool CloseLocal(bool Keep);
  void ProgressUpdate();

  QString FLocalName;
  QString FAsema;
  bool FKorppu = false;
  std::unique_ptr<QFileDevice> FLocalHandle;
  int32_t FLevyNro = 0;
  QString FFilter;
  QString FDefExt;
  QString FFileName;
  QString FServerFileName;
  int32_t FHandleIdx = 0;
  int64_t FFileSize = 0;
  int64_t FBackupKoko = 0;
  int64_t FFileWritten = 0;
  int64_t FFileWrittenPerFile = 0;
  QString FDiskFolder;
};

class TAttachmentFile : public TBinFile {
 public:
  int32_t Kortti() const { return FKortti; }
  void SetKortti(int32_t Value) { FKortti = Value; }

 protected:
  void AfterServerOpen() override;
  int32_t FKortti = 0;
};

class TSelkarAttachmentFile : public TAttachmentFile {
 public:
  // After an upload: the attachment card gets the size in KB (at least 1)
  // in field 4 and False in field 1001. Does nothing for Kortti 0 or less
  // or without the register "liitteet".
  void UpdateKortti();
};

class TBackupFile : public TBinFile {
 protected:
  bool ReadLocalChunk(QByteArray& Data) override;
  void OpenLocalForRead() override;
  void CreateLocalFile() override;
  QString GetServerFileName() override;
};

class TMailAttachmentFile : public TBinFile {
 public:
  const QString& ServerFileDir() const { return FServerFileDir; }

 protected:
  void OpenServerFile(int32_t Mode, bool TempFile) override;
  QString FServerFileDir;
};
