#include "Utils/XClasses.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Exceptions.h"

// ----------------------------------------------------------- THandleStream

THandleStream::~THandleStream() = default;

int64_t THandleStream::Read(void* buffer, int64_t count) {
  if (FHandle < 0) return 0;
  int64_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(FHandle, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t THandleStream::Write(const void* buffer, int64_t count) {
  if (FHandle < 0) return 0;
  int64_t done = 0;
  const auto* p = static_cast<const char*>(buffer);
  while (done < count) {
    const ssize_t n = ::write(FHandle, p + done, static_cast<size_t>(count - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  return done;
}

int64_t THandleStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (FHandle < 0) return -1;
  const int whence = origin == soCurrent ? SEEK_CUR : (origin == soEnd ? SEEK_END : SEEK_SET);
  return static_cast<int64_t>(::lseek(FHandle, static_cast<off_t>(offset), whence));
}

int64_t THandleStream::Size() {
  struct stat st {};
  if (FHandle < 0 || ::fstat(FHandle, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

void THandleStream::SetSize(int64_t newSize) {
  const int64_t pos = Position();
  if (FHandle < 0 || ::ftruncate(FHandle, static_cast<off_t>(newSize)) != 0)
    throw EStreamError(QStringLiteral("Stream write error"));
  if (pos > newSize) Seek(newSize, soBeginning);
}

void THandleStream::CloseHandle() {
  if (FHandle >= 0) ::close(FHandle);
  FHandle = -1;
}

// ------------------------------------------------------- TAnsiStringStream

TAnsiStringStream::TAnsiStringStream(const QByteArray& aString) {
  if (!aString.isEmpty()) {
    WriteBuffer(aString);
    SetPosition(0);
  }
}

QByteArray TAnsiStringStream::DataString() {
  if (Size() == 0) return QByteArray();
  SetPosition(0);
  QByteArray result(static_cast<qsizetype>(Size()), '\0');
  ReadBuffer(result.data(), result.size());
  return result;
}
