#include "Utils/Loggers.h"

#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <limits>

#include "Utils/QuorFileUtils.h"
#include "Utils/ThreadLock.h"

TFileLogger::TFileLogger(const QString& fileName) : TFileLogger(fileName, 20, 50) {}

TFileLogger::TFileLogger(const QString& fileName, int32_t fileCount, int32_t fileSizeMb)
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("TFileLogger"))),
      FFileName(fileName),
      FFileSize(static_cast<int32_t>(
          std::min<int64_t>(static_cast<int64_t>(fileSizeMb) * 1048576, std::numeric_limits<int32_t>::max()))),
      FFileCount(fileCount) {}

TFileLogger::~TFileLogger() = default;

bool TFileLogger::EnsureWriter() {
  if (FWriter) return true;
  if (FFileName.isEmpty()) return false;
  auto writer = std::make_unique<TQuorFileWriter>(FFileName, csUtf, true, FFileSize);
  writer->SetPackFiles(true);
  writer->SetMaxFileCount(FFileCount);
  // A file that cannot be opened costs this entry; the next one tries again.
  writer->Open();
  FWriter = std::move(writer);
  return true;
}

void TFileLogger::Log(TLogLevel level, const QString& context, const QString& data, const QString& hoploSessionId,
                      const QString& version, const QUuid& id, TDateTime timestamp, TDateTime duration,
                      const TLogTagArray& tags) {
  const QString line =
      TLoggerUtils::SimpleFormat(level, context, data, hoploSessionId, version, id, timestamp, duration, tags);
  TLockHold hold(*FLock, QStringLiteral("Log"));
  try {
    // A full disk or a missing right costs the entry, never the program.
    if (EnsureWriter()) {
      FWriter->WriteTextLine(line);
      if (level == llError) FWriter->Flush();
    }
  } catch (const std::exception& e) {
    // The log cannot log its own failure: the console gets it.
    qWarning("Log file not written: %s", e.what());
    FWriter.reset();
  } catch (...) {
    qWarning("Log file not written");
    FWriter.reset();
  }
}
