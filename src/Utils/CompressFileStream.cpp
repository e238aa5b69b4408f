/*
 * Opens a file by descriptor and counts the bytes that Read and Write pass against an expected
 * total. Both feed Progress, which keeps one last-reported percentage for the two directions. The
 * read total is taken at the first Read, while the write total must be set beforehand.
 */
#include "Utils/CompressFileStream.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/Format.h"

TCompressFileStream::TCompressFileStream(const QString& fileName, uint32_t mode) : THandleStream(-1) {
  const QByteArray path = QFile::encodeName(fileName);
  int flags;
  if (((mode >> 8) & 0xFF) == 0xFF) {
    flags = O_RDWR | O_CREAT | O_TRUNC;
  } else {
    switch (mode & 0x3) {
      case 1:
        flags = O_WRONLY;
        break;
      case 2:
        flags = O_RDWR;
        break;
      default:
        flags = O_RDONLY;
        break;
    }
  }
  if (!fileName.isEmpty()) FHandle = ::open(path.constData(), flags | O_CLOEXEC, 0666);
  struct stat st {};
  // Opening a directory read-only succeeds, so it is turned down here and the next line raises for
  // it.
  if (FHandle >= 0 && ::fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) CloseHandle();
  if (FHandle < 0) throw TCompressFileStreamException(QStringLiteral("Failed to access file: ") + fileName);
}

TCompressFileStream::~TCompressFileStream() { CloseHandle(); }

void TCompressFileStream::Progress(int64_t done, int64_t total) {
  const auto p = static_cast<int32_t>(Round(static_cast<double>(done) * 100.0 / static_cast<double>(total)));
  // FPros starts at -100, so even 0 percent is reported at first; after a report at 10 the next
  // comes at 16.
  if (p > FPros + 5 || p == 100) {
    FPros = p;
    if (FOnNotifyJuppari) FOnNotifyJuppari(this);
  }
}

int64_t TCompressFileStream::Read(void* buffer, int64_t count) {
  const int64_t n = THandleStream::Read(buffer, count);
  // An empty file gives 0, which turns progress off and keeps Progress from dividing by zero.
  if (FLuettavaa == -1) FLuettavaa = Size();
  if (FLuettavaa > 0) {
    FLuettu += n;
    Progress(FLuettu, FLuettavaa);
  }
  return n;
}

int64_t TCompressFileStream::Write(const void* buffer, int64_t count) {
  const int64_t n = THandleStream::Write(buffer, count);
  if (FKirjoitettavaa > 0) {
    FKirjoitettu += n;
    Progress(FKirjoitettu, FKirjoitettavaa);
  }
  return n;
}
