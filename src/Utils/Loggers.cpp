#include "Utils/Loggers.h"

#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <limits>

#include "Utils/ThreadLock.h"

// The log file with its rotation: numbered files (client.log, client2.log,
// ...), full ones packed to name + ".gz", the oldest packed ones deleted.
class TLogFileWriter {
 public:
  TLogFileWriter(const QString& fileName, int32_t maxFileSize, int32_t maxFileCount)
      : FMaxFileSize(maxFileSize), FMaxFileCount(maxFileCount) {
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    FFileNameNoExt = dot < 0 ? name : name.left(dot);
    FFileExt = dot < 0 ? QString() : name.mid(dot);
    FFilePath = fileName.left(fileName.size() - name.size());
  }

  // False when no file could be opened.
  bool Open() {
    Close();
    if (FFileNameNoExt.isEmpty()) return false;
    bool isNew = true;
    FCurrentSize = 0;
    if (!FFilePath.isEmpty() && !QDir().mkpath(FFilePath)) return false;
    if (FCurrentFileNum == -1) FCurrentFileNum = HighestNumber();
    QString current = NumberedName(FCurrentFileNum);
    while (QFile::exists(current)) {
      isNew = false;
      const qint64 size = QFileInfo(current).size();
      FCurrentSize = static_cast<int32_t>(std::min<qint64>(size, std::numeric_limits<int32_t>::max()));
      const bool usable = size < 4 || StartsWithBom(current);
      if ((FMaxFileSize <= 0 || size <= FMaxFileSize) && usable) break;
      if (!Pack(current)) return false;
      FCurrentFileNum = FCurrentFileNum <= 1 ? 2 : FCurrentFileNum + 1;
      current = NumberedName(FCurrentFileNum);
      if (FMaxFileCount > 0) {
        const int32_t oldest = FCurrentFileNum - FMaxFileCount;
        if (oldest >= 0) QFile::remove(NumberedName(oldest) + QLatin1String(".gz"));
      }
      isNew = true;
      FCurrentSize = 0;
    }
    FFile.setFileName(current);
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    if (isNew) FCurrentSize = 0;
    return true;
  }

  // Written whole; over the size limit the file is closed and the next
  // write rotates.
  void WriteRaw(const QByteArray& data) {
    if (data.isEmpty()) return;
    if (!FFile.isOpen() && !Open()) return;
    if (FCurrentSize == 0) FFile.write("\xEF\xBB\xBF", 3);
    FFile.write(data);
    FCurrentSize += static_cast<int32_t>(data.size());
    if (FMaxFileSize > 0 && FCurrentSize > FMaxFileSize) Close();
  }

  void Flush() {
    if (FFile.isOpen()) FFile.flush();
  }

  void Close() {
    if (FFile.isOpen()) FFile.close();
  }

  bool HasOpenFile() const { return FFile.isOpen(); }

 private:
  QString NumberedName(int32_t n) const {
    if (n <= 1) return FFilePath + FFileNameNoExt + FFileExt;
    return FFilePath + FFileNameNoExt + QString::number(n) + FFileExt;
  }

  int32_t HighestIn(const QString& suffix) const {
    const QDir dir(FFilePath.isEmpty() ? QStringLiteral(".") : FFilePath);
    int32_t highest = 0;
    const QStringList names = dir.entryList({FFileNameNoExt + QLatin1Char('*') + suffix}, QDir::Files);
    for (const QString& n : names) {
      const QString middle = n.mid(FFileNameNoExt.size(), n.size() - FFileNameNoExt.size() - suffix.size());
      bool ok = false;
      const int32_t number = middle.toInt(&ok);
      if (ok && number > highest) highest = number;
    }
    return highest;
  }

  int32_t HighestNumber() const {
    const int32_t plain = HighestIn(FFileExt);
    if (plain > 0) return plain;
    return HighestIn(FFileExt + QLatin1String(".gz"));
  }

  static bool StartsWithBom(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(3) == QByteArray("\xEF\xBB\xBF", 3);
  }

  // gzip the file into name + ".gz" and delete the plain one.
  static bool Pack(const QString& fileName) {
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray target = QFile::encodeName(fileName + QLatin1String(".gz"));
    gzFile out = gzopen(target.constData(), "wb");
    if (!out) return false;
    bool ok = true;
    while (ok && !in.atEnd()) {
      const QByteArray chunk = in.read(65536);
      if (chunk.isEmpty()) break;
      ok = gzwrite(out, chunk.constData(), static_cast<unsigned>(chunk.size())) == chunk.size();
    }
    ok = gzclose(out) == Z_OK && ok;
    in.close();
    if (!ok) return false;
    return QFile::remove(fileName);
  }

  QFile FFile;
  QString FFileNameNoExt;
  QString FFilePath;
  QString FFileExt;
  int32_t FMaxFileSize;
  int32_t FMaxFileCount;
  int32_t FCurrentSize = 0;
  int32_t FCurrentFileNum = -1;
};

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
  auto writer = std::make_unique<TLogFileWriter>(FFileName, FFileSize, FFileCount);
  if (!writer->Open()) return false;
  FWriter = std::move(writer);
  return true;
}

void TFileLogger::Log(TLogLevel level, const QString& context, const QString& data, const QString& hoploSessionId,
                      const QString& version, const QUuid& id, TDateTime timestamp, TDateTime duration,
                      const TLogTagArray& tags) {
  const QByteArray line =
      TLoggerUtils::SimpleFormat(level, context, data, hoploSessionId, version, id, timestamp, duration, tags)
          .toUtf8() +
      "\r\n";
  FLock->Lock(QStringLiteral("Log"));
  try {
    // A full disk or a missing right costs the entry, never the program.
    if (EnsureWriter()) {
      FWriter->WriteRaw(line);
      if (level == llError) FWriter->Flush();
    }
  } catch (...) {
    FWriter.reset();
  }
  FLock->UnLock();
}
