// Log sinks: the interface every sink implements and the rotating file
// logger.
#pragma once

#include <QString>
#include <QUuid>
#include <cstdint>
#include <memory>

#include "Utils/LogConstants.h"
#include "platform/DateTime.h"

class TThreadLock;
class TQuorFileWriter;

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Log(TLogLevel level, const QString& context, const QString& data, const QString& hoploSessionId,
                   const QString& version, const QUuid& id, TDateTime timestamp, TDateTime duration,
                   const TLogTagArray& tags) = 0;
};

// Appends one line per entry to a UTF-8 file (with byte order mark). A full
// file is packed with gzip and writing goes on in the next numbered file;
// only the newest FileCount files are kept. A file that cannot be opened
// drops the entry; the next entry tries again.
class TFileLogger : public ILogger {
 public:
  explicit TFileLogger(const QString& fileName);
  TFileLogger(const QString& fileName, int32_t fileCount, int32_t fileSizeMb);
  ~TFileLogger() override;
  TFileLogger(const TFileLogger&) = delete;
  TFileLogger& operator=(const TFileLogger&) = delete;

  void Log(TLogLevel level, const QString& context, const QString& data, const QString& hoploSessionId,
           const QString& version, const QUuid& id, TDateTime timestamp, TDateTime duration,
           const TLogTagArray& tags) override;

  const QString& FileName() const { return FFileName; }
  int32_t FileSize() const { return FFileSize; }
  int32_t FileCount() const { return FFileCount; }

 private:
  bool EnsureWriter();

  std::unique_ptr<TQuorFileWriter> FWriter;
  std::unique_ptr<TThreadLock> FLock;
  QString FFileName;
  int32_t FFileSize = 0;
  int32_t FFileCount = 0;
};
