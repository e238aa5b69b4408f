/*
 * Implements byte streams over memory and over POSIX file handles behind one interface of Read,
 * Write and Seek. The base class builds exact-count transfers, size queries and copying from those
 * three, so a subclass gets them without further code. Read and Write report a short count, and
 * the Buffer forms turn that into an exception. Memory streams keep a byte array and a position
 * that may lie past its end; handle streams leave the position to the system. Failures to open
 * travel through errno to the file stream's constructor, which puts the system's text into its
 * exception.
 */
#include "platform/Streams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePages.h"
#include "platform/Exceptions.h"

namespace {

// Thread-safe form: streams are used from work threads too.
QString SysErrorText(int err) {
  char buffer[256] = {0};
  // The GNU strerror_r may return a fixed text and leave buffer untouched, so its return value is
  // used and not buffer.
  return QString::fromLocal8Bit(strerror_r(err, buffer, sizeof buffer));
}

QString FullName(const QString& fileName) {
  return fileName.isEmpty() ? fileName : QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

// Repeats a read(2) or write(2) of the rest until Count bytes are done, the
// end is reached or it fails; an interrupted call is repeated. Returns the
// bytes done.
template <typename TIo>
int64_t Transfer(int64_t count, TIo io) {
  // A negative count skips the loop and gives 0.
  int64_t done = 0;
  while (done < count) {
    const ssize_t n = io(done);
    // errno means something only after a negative result, so n is tested first.
    if (n < 0 && errno == EINTR) continue;
    // End of file (0) and an error both stop here; the caller sees just a count smaller than it
    // asked for.
    if (n <= 0) break;
    done += n;
  }
  return done;
}

}  // namespace

// ----------------------------------------------------------------- TStream

TStream::~TStream() = default;

// An origin other than current or end counts from the beginning.
int64_t TStream::Seek(int64_t offset, uint16_t origin) {
  switch (origin) {
    case soFromCurrent:
      return Seek(offset, soCurrent);
    case soFromEnd:
      return Seek(offset, soEnd);
    default:
      return Seek(offset, soBeginning);
  }
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // A count of 0 succeeds without calling Read. Bytes read before a short read is noticed stay
  // consumed, so the position has moved when the exception arrives.
  if (count < 0 || (count > 0 && Read(buffer, count) != count)) throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count < 0 || (count > 0 && Write(buffer, count) != count))
    throw EWriteError(QStringLiteral("Stream write error"));
}

int64_t TStream::Size() {
  // Measures by going to the end and back, so the position has to be saved first. Streams that
  // know their size override this.
  const int64_t pos = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

// Does nothing by default, so a stream of fixed size need not override it.
void TStream::SetSize(int64_t) {}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // Size puts the position back to where it was, here 0, so the copy starts at the first byte.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  const int64_t total = count;
  constexpr int64_t kChunk = 64 * 1024;
  // The extra byte keeps the buffer from being empty when there is nothing to copy.
  std::vector<char> buffer(static_cast<size_t>(std::min(count, kChunk)) + 1);
  while (count > 0) {
    const int64_t n = std::min(count, kChunk);
    // Raises when the source runs out early; chunks already written stay in the target. A count of
    // 150000 goes over as 65536, 65536 and 18928 bytes.
    source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    count -= n;
  }
  return total;
}

// ----------------------------------------------------- TCustomMemoryStream

int64_t TCustomMemoryStream::Read(void* buffer, int64_t count) {
  // Seek allows positions past the end, and the subtraction below needs them ruled out.
  if (count <= 0 || FPosition >= FData.size()) return 0;
  const int64_t n = std::min<int64_t>(count, FData.size() - FPosition);
  std::memcpy(buffer, FData.constData() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t pos = offset;
  if (origin == soCurrent) pos += FPosition;
  if (origin == soEnd) pos += FData.size();
  // Only the lower bound is enforced. With 4 bytes stored, seeking to 6 and writing 2 grows the
  // stream to 8, and bytes 4 and 5 read as zero.
  FPosition = std::max<int64_t>(pos, 0);
  return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream& stream) {
  if (!FData.isEmpty()) stream.WriteBuffer(FData.constData(), FData.size());
}

void TCustomMemoryStream::SaveToFile(const QString& fileName) {
  TFileStream file(fileName, fmCreate);
  SaveToStream(file);
}

// ----------------------------------------------------------- TMemoryStream

TMemoryStream::~TMemoryStream() = default;

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const int64_t end = FPosition + count;
  // Grows before the copy, so the target range exists. SetSize leaves FPosition alone here because
  // end lies beyond it.
  if (end > FData.size()) SetSize(end);
  // data() detaches the array, so copies handed out earlier, as by DataString, keep their content.
  std::memcpy(FData.data() + FPosition, buffer, static_cast<size_t>(count));
  FPosition = end;
  return count;
}

void TMemoryStream::SetSize(int64_t newSize) {
  if (newSize < 0) newSize = 0;
  const qsizetype old = FData.size();
  FData.resize(static_cast<qsizetype>(newSize));
  // Bytes past the old end read as zero.
  if (newSize > old) std::memset(FData.data() + old, 0, static_cast<size_t>(newSize - old));
  if (FPosition > newSize) FPosition = newSize;
}

void TMemoryStream::Clear() {
  FData.clear();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  // Takes the whole source whatever its position was, and leaves the source at its end. The old
  // content is already replaced if the read then raises.
  stream.SetPosition(0);
  const int64_t count = stream.Size();
  SetSize(count);
  if (count > 0) stream.ReadBuffer(FData.data(), count);
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const QString& fileName) {
  TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

// ----------------------------------------------------------- THandleStream

THandleStream::~THandleStream() = default;

int THandleStream::OpenFileHandle(const QString& fileName, int flags) {
  if (fileName.isEmpty()) {
    // No system call has run yet, so errno is set by hand for the caller's message.
    errno = ENOENT;
    return -1;
  }
  const int handle = ::open(QFile::encodeName(fileName).constData(), flags | O_CLOEXEC, 0666);
  if (handle < 0) return -1;
  // open(2) accepts a folder for reading, so the type is checked afterwards. errno is set after
  // close, which could overwrite it.
  struct stat st {};
  if (::fstat(handle, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(handle);
    errno = EISDIR;
    return -1;
  }
  return handle;
}

void THandleStream::CloseHandle() {
  if (FHandle >= 0) ::close(FHandle);
  // Marking the handle invalid makes a second call harmless; closing the same number twice could
  // hit a file opened since.
  FHandle = -1;
}

int64_t THandleStream::Read(void* buffer, int64_t count) {
  auto* p = static_cast<char*>(buffer);
  // Each round continues at p + done with the bytes still left. An invalid handle yields 0, which
  // ReadBuffer turns into EReadError.
  return FHandle < 0 ? 0 : Transfer(count, [&](int64_t done) {
    return ::read(FHandle, p + done, static_cast<size_t>(count - done));
  });
}

int64_t THandleStream::Write(const void* buffer, int64_t count) {
  const auto* p = static_cast<const char*>(buffer);
  return FHandle < 0 ? 0 : Transfer(count, [&](int64_t done) {
    return ::write(FHandle, p + done, static_cast<size_t>(count - done));
  });
}

int64_t THandleStream::Seek(int64_t offset, TSeekOrigin origin) {
  if (FHandle < 0) return -1;
  const int whence = origin == soCurrent ? SEEK_CUR : (origin == soEnd ? SEEK_END : SEEK_SET);
  return static_cast<int64_t>(::lseek(FHandle, static_cast<off_t>(offset), whence));
}

// Asks the system directly, so the position doesn't move as it would in the inherited version.
int64_t THandleStream::Size() {
  struct stat st {};
  if (FHandle < 0 || ::fstat(FHandle, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

void THandleStream::SetSize(int64_t newSize) {
  // Taken before ftruncate, so errno in the message below is that of the failed cut. ftruncate
  // leaves the position where it was, hence the Seek when it now lies past the end.
  const int64_t pos = Position();
  if (FHandle < 0 || ::ftruncate(FHandle, static_cast<off_t>(newSize)) != 0)
    throw EStreamError(QStringLiteral("Stream write error. %1").arg(SysErrorText(FHandle < 0 ? EBADF : errno)));
  if (pos > newSize) Seek(newSize, soBeginning);
}

// ------------------------------------------------------------- TFileStream

TFileStream::TFileStream(const QString& fileName, uint16_t mode) : THandleStream(-1), FFileName(fileName) {
  // Compares the full high byte, so share bits in the low byte don't matter: 0xFF20 & 0xFF00 is
  // still fmCreate.
  if ((mode & fmCreate) == fmCreate) {
    FHandle = OpenFileHandle(fileName, O_RDWR | O_CREAT | O_TRUNC);
    if (FHandle < 0)
      throw EFCreateError(
          QStringLiteral("Cannot create file \"%1\". %2").arg(FullName(fileName), SysErrorText(errno)));
    return;
  }
  int flags = O_RDONLY;
  // The low two bits hold the access mode; 0x0020 | 0x0002 gives 2, read and write. The value 3
  // falls to the default, read only.
  switch (mode & 0x0003) {
    case fmOpenWrite:
      flags = O_WRONLY;
      break;
    case fmOpenReadWrite:
      flags = O_RDWR;
      break;
    default:
      break;
  }
  FHandle = OpenFileHandle(fileName, flags);
  if (FHandle < 0)
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FullName(fileName), SysErrorText(errno)));
}

TFileStream::~TFileStream() { CloseHandle(); }

// ----------------------------------------------------------- TStringStream

TStringStream::TStringStream(const QByteArray& data) { FData = data; }

TStringStream::TStringStream(const QString& text, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Ansi:
      FData = UnicodeToCodePage(CP_ACP, text);
      break;
    case TTextEncoding::UTF8:
      FData = text.toUtf8();
      break;
    case TTextEncoding::Unicode:
      for (QChar c : text) {
        // Low byte first: 'ä' (U+00E4) is stored as E4 00. No byte order mark is put in front.
        FData.append(static_cast<char>(c.unicode() & 0xFF));
        FData.append(static_cast<char>(c.unicode() >> 8));
      }
      break;
  }
}

QByteArray TStringStream::ReadString(int64_t count) {
  // The position may lie past the end; max keeps the rest at 0 so that the position doesn't move
  // backwards.
  const int64_t left = std::max<int64_t>(FData.size() - FPosition, 0);
  if (count < 0 || count > left) count = left;
  QByteArray r = FData.mid(static_cast<qsizetype>(FPosition), static_cast<qsizetype>(count));
  FPosition += count;
  return r;
}
