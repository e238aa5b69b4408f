/*
 * Packs and unpacks gzip data by running a stream-to-stream operation between two file streams.
 * Both file functions pass their operation and an error pattern to GzFile, which clears the
 * destination, opens the streams, runs the operation and, on request, removes the source. A
 * standard exception from the operation comes out as TQuorGzException with the source file name in
 * its text.
 */
#include "Utils/QuorGZipUtils.h"

#include <QFileInfo>

#include "Utils/CompressFileStream.h"
#include "platform/FileUtils.h"
#include "platform/Streams.h"
#include "platform/Zlib.h"

void GZipStream(TStream& Source, TStream& Dest) {
  TGzipWriter writer(Dest);
  writer.WriteHeader();
  writer.WriteItem(Source);
  writer.WriteTrailer();
}

void GUnzipStream(TStream& Source, TStream& Dest) {
  TGzipReader reader(Source);
  // Data that is not gzip at all must not pass as an empty file.
  if (!reader.FindFirstItem()) throw TQuorGzException(QStringLiteral("Not in gzip format"));
  do {
    reader.ExtractItemData(Dest);
  } while (reader.FindNextItem());
}

namespace {

using TStreamOperation = void (*)(TStream&, TStream&);

bool GzFile(const QString& sourceFile, const QString& destFile, bool deleteSource, const TNotifyEvent& onProgress,
            TStreamOperation operation, const char* errorPattern) {
  // Anything in the way, a folder too, must go first.
  const QFileInfo destInfo(destFile);
  if ((destInfo.exists() || destInfo.isSymLink()) && !DeleteFile(destFile))
    throw TQuorGzException(QStringLiteral("Deletion of ") + destFile + QStringLiteral(" failed"));
  {
    // Both streams are opened outside the try, so a failure to open keeps its own exception type
    // instead of being wrapped.
    TCompressFileStream source(sourceFile, 0);
    if (onProgress) source.SetOnNotifyJuppari(onProgress);
    TCompressFileStream dest(destFile, fmCreate);
    try {
      operation(source, dest);
    } catch (const Exception& e) {
      throw TQuorGzException(QString::fromLatin1(errorPattern).arg(e.Message(), sourceFile));
    } catch (const std::exception& e) {
      throw TQuorGzException(QString::fromLatin1(errorPattern).arg(QString::fromLocal8Bit(e.what()), sourceFile));
    }
  }
  // Reached only when the operation did not throw, and after the inner block has destroyed both
  // streams, so this function no longer holds the source open.
  if (deleteSource) DeleteFile(sourceFile);
  return true;
}

}  // namespace

bool GZipFile(const QString& SourceFile, const QString& DestFile, bool DeleteSource, const TNotifyEvent& OnProgress) {
  return GzFile(SourceFile, DestFile, DeleteSource, OnProgress, &GZipStream, "Error %1 while compressing file %2");
}

bool GUnzipFile(const QString& SourceFile, const QString& DestFile, const TNotifyEvent& OnProgress,
                bool DeleteSource) {
  return GzFile(SourceFile, DestFile, DeleteSource, OnProgress, &GUnzipStream,
                "Error %1 while uncompressing file %2");
}
