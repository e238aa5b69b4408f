/*
 * Writes and reads the program's files and lists folders. In the writer the text calls convert to
 * bytes and end in WriteRaw, which opens the file on demand under FLock; InternalOpenFile then
 * chooses the file, and with it does the numbering, packing and deleting of old ones. Going over
 * the size limit merely closes the file, so rotation happens at the next opening. The reader fills
 * a buffer piece by piece and cuts lines from it, without a lock. Streams raise TQuorFileException
 * when they cannot open, whereas the size and whole-content helpers answer with zero or empty.
 */
#include "Utils/QuorFileUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "Utils/QuorGZipUtils.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
constexpr int32_t kReadPiece = 4096;
constexpr int kMaxTreeFolders = 10002;

// Opens for reading only; -1 when that fails or the name is not a file.
int OpenForReading(const QString& fileName) {
  if (fileName.isEmpty()) return -1;
  // O_CLOEXEC keeps the descriptor from being inherited by a program started with exec.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  // The check is made on the open descriptor, not on the name, so it concerns the very file that
  // will be read. Folders and devices are turned down here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads up to Count bytes from the start of the file; empty on any failure.
QByteArray ReadHead(const QString& fileName, int64_t count) {
  const int fd = OpenForReading(fileName);
  if (fd < 0) return QByteArray();
  QByteArray result;
  char buf[65536];
  // A negative count means read to the end, as ReadFileRaw asks. Otherwise the loop goes on after
  // a short read: if 2 of 3 wanted bytes came, the next round asks for 1.
  while (count < 0 || result.size() < count) {
    const int64_t want = count < 0 ? int64_t(sizeof buf) : std::min<int64_t>(sizeof buf, count - result.size());
    const ssize_t n = ::read(fd, buf, static_cast<size_t>(want));
    // A signal interrupted the call before it read anything; this is not an error, so the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // What was read so far is dropped, so a caller never takes part of a file for the whole.
      result.clear();
      break;
    }
    if (n == 0) break;
    result.append(buf, n);
  }
  ::close(fd);
  return result;
}

// Files (and with WithFolders also folders) directly in Folder.
std::unique_ptr<TSafeStringList> ListEntries(const QString& folder, bool files, bool folders,
                                             std::vector<QString>* subFolders) {
  auto list = std::make_unique<TSafeStringList>();
  const QString base = IncludeTrailingPathDelimiter(folder);
  TSearchRec sr;
  if (FindFirst(base + QStringLiteral("*"), faAnyFile, sr) == 0) {
    do {
      const bool isDir = (sr.Attr & faDirectory) != 0;
      if (isDir ? folders : files) list->Add(base + sr.Name);
      // Links to folders are listed but not handed on for descending; a link pointing back up the
      // tree would otherwise lead ListFolderTree round in a circle.
      if (isDir && subFolders && (sr.Attr & faSymLink) == 0) subFolders->push_back(base + sr.Name);
    } while (FindNext(sr) == 0);
    FindClose(sr);
  }
  return list;
}

// Why a file could not be opened, in the user's words.
QString TiedostoVirheenSyy(int Virhe) {
  switch (Virhe) {
    case ENOENT: return LocText(0, QStringLiteral("tiedostoa tai kansiota ei ole"));
    case EACCES:
    case EPERM: return LocText(0, QStringLiteral("ei käyttöoikeutta"));
    case EISDIR: return LocText(0, QStringLiteral("nimellä on kansio"));
    case ENOTDIR: return LocText(0, QStringLiteral("polun kansio on tiedosto"));
    case EROFS: return LocText(0, QStringLiteral("levy on vain luettavissa"));
    case ENOSPC:
    case EDQUOT: return LocText(0, QStringLiteral("levy on täynnä"));
    default: return QString::fromLocal8Bit(std::strerror(Virhe));
  }
}

}  // namespace

// ---------------------------------------------------------- TQuorFileStream

TQuorFileStream::TQuorFileStream(const QString& aFileName, uint16_t openMode) : THandleStream(-1) {
  int flags;
  if (openMode == 0)
    // Reading leaves the disk as it is: a missing file is an error, not a
    // new empty one.
    flags = O_RDONLY;
  else if (openMode == fmCreate)
    // A fresh file: no bytes of an old one may be left behind the new ones.
    flags = O_RDWR | O_CREAT | O_TRUNC;
  else
    flags = O_RDWR | O_CREAT;
  FHandle = OpenFileHandle(aFileName, flags);
  if (FHandle < 0) {
    // Saved at once, because the calls that build the message may change errno.
    const int virhe = errno;
    const QString nimi = aFileName.isEmpty() ? aFileName : ExpandFileName(aFileName);
    const QString pattern = (openMode == 0 || openMode == 2)
                                ? LocText(0, QStringLiteral("Tiedostoa \"%1\" ei voitu avata: %2."))
                                : LocText(0, QStringLiteral("Tiedostoa \"%1\" ei voitu luoda: %2."));
    throw TQuorFileException(pattern.arg(nimi, TiedostoVirheenSyy(virhe)));
  }
}

TQuorFileStream::~TQuorFileStream() { CloseHandle(); }

// False when no file is open or when the system reports that syncing failed.
bool TQuorFileStream::FlushToDisk() { return FHandle >= 0 && ::fsync(FHandle) == 0; }

// ---------------------------------------------------------- TQuorFileWriter

TQuorFileWriter::TQuorFileWriter(const QString& fileName, TSiirtoCharSet charSet, bool append, int32_t maxFileSize)
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("TQuorFileWriter"))),
      FAppend(append),
      FMaxFileSize(maxFileSize),
      FCharSet(charSet) {
  // The name is kept in three parts so that a number can go before the extension: "/log/app.log"
  // becomes "/log/", "app" and ".log".
  FFilePath = ExtractFilePath(fileName);
  const QString name = ExtractFileName(fileName);
  FFileExt = ExtractFileExt(name);
  // A name that is all extension, such as ".profile", counts as having none; its numbered form is
  // then ".profile2" and the stem is not empty.
  if (FFileExt == name) FFileExt.clear();
  FFileNameNoExt = name.left(name.size() - FFileExt.size());
}

TQuorFileWriter::~TQuorFileWriter() {
  // An exception leaving a destructor would end the program, so a failure while closing is
  // swallowed.
  try {
    TLockHold hold(*FLock, QStringLiteral("Destroy"));
    InternalCloseFile();
  } catch (...) {
  }
}

QString TQuorFileWriter::NumberedName(int32_t num) const {
  // Numbers up to 1 all mean the plain name, so the series runs app.log, app2.log, app3.log.
  if (num <= 1) return FFilePath + FFileNameNoExt + FFileExt;
  return FFilePath + FFileNameNoExt + QString::number(num) + FFileExt;
}

QByteArray TQuorFileWriter::LineBreak() const {
  return FLineBreakFormat == lbUnix ? QByteArray("\n") : QByteArray("\r\n");
}

// The caller holds FLock. The current file number is kept, so the next opening goes on from it
// without searching the folder again.
void TQuorFileWriter::InternalCloseFile() {
  FFileWriter.reset();
  // Closing without Commit drops the temporary file.
  if (FSaveFile) FSaveFile->cancelWriting();
  FSaveFile.reset();
  FHasOpenFile = false;
}

void TQuorFileWriter::SetWriteThenRename(bool value) {
  TLockHold hold(*FLock, QStringLiteral("SetWriteThenRename"));
  FWriteThenRename = value;
}

void TQuorFileWriter::Commit() {
  TLockHold hold(*FLock, QStringLiteral("Commit"));
  if (!FHasOpenFile || !FSaveFile) return;
  // Taken out of the member first, so the writer counts as closed whether or not the commit
  // succeeds, and a later write starts a new temporary file.
  std::unique_ptr<QSaveFile> file = std::move(FSaveFile);
  FHasOpenFile = false;
  // The last buffered bytes are written here; a failure there is not
  // always seen by the commit itself.
  const bool flushed = file->flush();
  if (!flushed) file->cancelWriting();
  if (!flushed || !file->commit()) throw TQuorFileException(QStringLiteral("Cannot write file %1").arg(FCurrentFile));
}

// The caller holds FLock. FHasOpenFile becomes true only after an opening has succeeded; an
// exception on the way leaves the writer closed, and the next write tries again.
void TQuorFileWriter::InternalOpenFile() {
  InternalCloseFile();
  // Without a file name nothing is opened and nothing is raised; WriteRaw sees that no file is
  // open and drops its data.
  if (FFileNameNoExt.isEmpty()) return;
  bool isNew = true;
  // Reset before the branches below, because WriteRaw adds the byte order mark when this is zero.
  FCurrentSize = 0;
  if (!FFilePath.isEmpty() && !DirectoryExists(FFilePath) && !ForceDirectories(FFilePath))
    throw TQuorFileException(QStringLiteral("Could not create directory ") + FFilePath);

  if (FWriteThenRename) {
    FCurrentFile = NumberedName(0);
    auto file = std::make_unique<QSaveFile>(FCurrentFile);
    if (!file->open(QIODevice::WriteOnly))
      throw TQuorFileException(QStringLiteral("Cannot create file %1").arg(ExpandFileName(FCurrentFile)));
    FSaveFile = std::move(file);
    FHasOpenFile = true;
    return;
  }

  if (!FAppend) {
    FCurrentFile = NumberedName(0);
    if (FileExists(FCurrentFile)) DeleteFile(FCurrentFile);
  } else {
    // -1 means that the folder has not been searched yet. The search is made once, and later
    // openings count on from its result.
    if (FCurrentFileNum == -1) {
      // Finds the highest number between stem and suffix. For "app" and ".log", app12.log gives
      // 12, while app.log and application.log give 0 since their middle part is no number.
      // Comparing as numbers puts 10 after 9.
      auto highest = [this](const QString& suffix) {
        int32_t best = 0;
        TSearchRec sr;
        const QString pattern = FFilePath + FFileNameNoExt + QStringLiteral("*") + suffix;
        if (FindFirst(pattern, faAnyFile & ~faDirectory, sr) == 0) {
          do {
            if (sr.Attr & faDirectory) continue;
            const QString middle =
                sr.Name.mid(FFileNameNoExt.size(), sr.Name.size() - FFileNameNoExt.size() - suffix.size());
            const int n = StrToIntDef(middle, 0);
            if (n > best) best = n;
          } while (FindNext(sr) == 0);
          FindClose(sr);
        }
        return best;
      };
      FCurrentFileNum = highest(FFileExt);
      // When no numbered plain file is left, the packed ones tell how far the series has come:
      // with app5.log.gz alone the number is 5, and skipPacked then moves on to 6.
      if (FCurrentFileNum == 0 && FPackFiles) FCurrentFileNum = highest(FFileExt + QStringLiteral(".gz"));
    }
    FCurrentFile = NumberedName(FCurrentFileNum);
    const auto nextNumber = [this] {
      // Number 1 would give the plain name again, so the plain file is followed by 2.
      FCurrentFileNum = FCurrentFileNum <= 0 ? 2 : FCurrentFileNum + 1;
      FCurrentFile = NumberedName(FCurrentFileNum);
    };
    // A number whose packed log exists is taken: packing the new file later
    // would overwrite that older log.
    const auto skipPacked = [&] {
      while (FPackFiles && !FileExists(FCurrentFile) && FileExists(FCurrentFile + QStringLiteral(".gz"))) nextNumber();
    };
    skipPacked();
    // Goes through the series until an existing file can be continued or a number is free.
    while (FileExists(FCurrentFile)) {
      isNew = false;
      FCurrentSize = GetFileSizeSafe(FCurrentFile);
      // A UTF-8 writer does not continue a file of 4 bytes or more that lacks the mark, since its
      // old text may be in another character set. Smaller files pass without this test.
      const bool usable = FCurrentSize < 4 || FCharSet != csUtf || FNoBOM || HasUtf8Bom(FCurrentFile);
      if ((FMaxFileSize <= 0 || FCurrentSize <= FMaxFileSize) && usable) break;
      // Where both the plain and the packed file exist, the plain one stays
      // unpacked rather than replace the packed one.
      if (FPackFiles && !FileExists(FCurrentFile + QStringLiteral(".gz")))
        GZipFile(FCurrentFile, FCurrentFile + QStringLiteral(".gz"), true);
      nextNumber();
      skipPacked();
      if (FMaxFileCount > 0) {
        // With a limit of 20, moving on to number 22 deletes number 2 and leaves 3 to 22. One
        // number is looked at for each step forward.
        const int32_t old = FCurrentFileNum - FMaxFileCount;
        if (old >= 0) {
          QString oldName = NumberedName(old);
          if (FPackFiles) oldName += QStringLiteral(".gz");
          if (FileExists(oldName)) DeleteFile(oldName);
        }
      }
      // Assumes that the new number is free; if that file exists too, the loop runs again and sets
      // both values from it.
      isNew = true;
      FCurrentSize = 0;
    }
  }
  // fmCreate empties the file, so isNew must be false whenever an existing log is to be continued.
  FFileWriter = std::make_unique<TQuorFileStream>(FCurrentFile, isNew ? fmCreate : fmOpenReadWrite);
  // The stream is not opened in append mode and starts at the beginning; without this step new
  // lines would overwrite the old ones.
  FFileWriter->Seek(0, soEnd);
  FHasOpenFile = true;
}

void TQuorFileWriter::Open() {
  TLockHold hold(*FLock, QStringLiteral("Open"));
  InternalOpenFile();
}

void TQuorFileWriter::WriteRaw(const QByteArray& data) {
  if (data.isEmpty()) return;
  TLockHold hold(*FLock, QStringLiteral("WriteRaw"));
  // The file may be closed because this is the first write, or because the previous one went over
  // the size limit or failed.
  if (!FHasOpenFile) InternalOpenFile();
  if (!FHasOpenFile) return;
  QByteArray bytes;
  // The mark goes out in the same write as the first data. A file that was opened but never
  // written to stays without it.
  if (FCurrentSize == 0 && FCharSet == csUtf && !FNoBOM) bytes = kUtf8Bom;
  bytes += data;
  const int64_t written = FSaveFile ? FSaveFile->write(bytes) : FFileWriter->Write(bytes.constData(), bytes.size());
  // A short write counts as a failure too, as on a full disk. The file is closed so that the next
  // write opens it afresh; in write-then-rename mode this discards the temporary file.
  if (written != bytes.size()) {
    const QString name = FCurrentFile;
    InternalCloseFile();
    throw TQuorFileException(QStringLiteral("Cannot write file %1").arg(name));
  }
  // The mark is left out of the count: 10 bytes written to a new UTF-8 file count as 10 though 13
  // are on disk. Reopening takes the real size.
  FCurrentSize += data.size();
  if (FSaveFile) {
    if (FAutoFlush) FSaveFile->flush();
  } else if (FMaxFileSize > 0 && FCurrentSize > FMaxFileSize) {
    // The limit is tested after writing, so data is never split between files: with a limit of
    // 1000, a file of 990 takes 20 more bytes and is closed at 1010. It is packed when the next
    // write opens the writer again.
    InternalCloseFile();
  } else if (FAutoFlush) {
    FFileWriter->FlushToDisk();
  }
}

void TQuorFileWriter::WriteText(const QString& data) {
  if (data.isEmpty()) return;
  WriteRaw(StrToRawCharSet(data, FCharSet));
}

void TQuorFileWriter::WriteTextLine(const QString& data) {
  // One write, so that lines of several threads never mix.
  WriteRaw(StrToRawCharSet(data, FCharSet) + LineBreak());
}

void TQuorFileWriter::WriteRawLine(const QByteArray& data) { WriteRaw(data + LineBreak()); }

void TQuorFileWriter::Flush() {
  TLockHold hold(*FLock, QStringLiteral("Flush"));
  if (!FHasOpenFile) return;
  // In write-then-rename mode this just passes the buffered bytes to the system; the plain stream
  // also waits until the disk has them, which is slow if done for each line.
  if (FSaveFile)
    FSaveFile->flush();
  else
    FFileWriter->FlushToDisk();
}

void TQuorFileWriter::SimpleWrite(const QString& fileName, const QString& data, TSiirtoCharSet charSet) {
  TQuorFileWriter writer(fileName, charSet);
  // Opening replaces the old file even when there is no text to write.
  writer.Open();
  // Empty text writes nothing, not even the mark, so the file is then left with zero bytes.
  writer.WriteText(data);
}

void TQuorFileWriter::SimpleWriteRaw(const QString& fileName, const QByteArray& data) {
  // With csAnsi no byte order mark is added; with csUtf the file would not hold exactly the given
  // bytes.
  TQuorFileWriter writer(fileName, csAnsi);
  writer.Open();
  writer.WriteRaw(data);
}

// ---------------------------------------------------------- TQuorFileReader

TQuorFileReader::TQuorFileReader(const QString& fileName, TSiirtoCharSet charSet)
    : FBuffer(std::make_unique<TQuorStringBuilder>(kReadPiece)), FFileName(fileName), FCharSet(charSet) {}

TQuorFileReader::~TQuorFileReader() { InternalCloseFile(); }

void TQuorFileReader::Open() { InternalOpenFile(); }

bool TQuorFileReader::InternalOpenFile() {
  InternalCloseFile();
  FBuffer->Clear();
  FFileReader = std::make_unique<TQuorFileStream>(FFileName, 0);
  FHasOpenFile = true;
  FBytesTotal = FFileReader->Size();
  FBytesRead = 0;
  char head[3];
  // A mark overrides the character set given by the caller. If there is none, or the file is
  // shorter than 3 bytes, the bytes belong to the content and the position goes back to the start.
  if (FFileReader->Read(head, 3) == 3 && QByteArray(head, 3) == kUtf8Bom) {
    FCharSet = csUtf;
    FBytesRead = 3;
  } else {
    FFileReader->Seek(0, soBeginning);
  }
  return true;
}

void TQuorFileReader::InternalCloseFile() {
  FFileReader.reset();
  FHasOpenFile = false;
  FBytesTotal = 0;
  FBytesRead = 0;
}

void TQuorFileReader::EnsureOpen() {
  if (!FHasOpenFile) InternalOpenFile();
}

bool TQuorFileReader::EoF() {
  EnsureOpen();
  // Buffered bytes first: asking the file for its position and size costs
  // system calls, once a line otherwise.
  if (FBuffer->Count() > 0) return false;
  return FFileReader->Position() >= FFileReader->Size();
}

// At the end of the file the result is empty, just like an empty line, so callers tell the two
// apart by asking EoF first.
QByteArray TQuorFileReader::ReadRawLine() {
  EnsureOpen();
  int32_t p = FBuffer->FindFirst('\n');
  char piece[kReadPiece];
  while (p < 0) {
    const int64_t n = FFileReader->Read(piece, kReadPiece);
    if (n <= 0) break;
    const int32_t before = FBuffer->Count();
    FBuffer->Add(piece, static_cast<int32_t>(n));
    // Counts bytes taken into the buffer, not lines handed out, so it can run ahead of the last
    // line returned.
    FBytesRead += n;
    // The buffer held no line feed before, so searching the new piece is enough. With 10 bytes
    // already buffered and a line feed at offset 5 of the piece, p becomes 15.
    const void* lf = std::memchr(piece, '\n', static_cast<size_t>(n));
    if (lf) p = before + static_cast<int32_t>(static_cast<const char*>(lf) - piece);
  }
  if (p < 0) {
    QByteArray rest = FBuffer->AsString();
    FBuffer->Clear();
    return rest;
  }
  // Takes the line with its line feed: for "AB\r\n" p is 3, four bytes come out, and the two chops
  // leave "AB".
  QByteArray line = FBuffer->GetAndDeleteAlku(p + 1);
  line.chop(1);
  if (!line.isEmpty() && line.back() == '\r') line.chop(1);
  return line;
}

// Cutting before converting is right for UTF-8, where the line feed byte is never part of a longer
// character.
QString TQuorFileReader::ReadTextLine() { return RawToStrCharSet(ReadRawLine(), FCharSet); }

QByteArray TQuorFileReader::ReadRawFullData() {
  EnsureOpen();
  // Buffered bytes are dropped because the whole file is read again from its start. Afterwards the
  // stream is at its end, so line reading finds nothing more.
  FBuffer->Clear();
  FFileReader->Seek(0, soBeginning);
  QByteArray result;
  char piece[65536];
  for (;;) {
    const int64_t n = FFileReader->Read(piece, sizeof piece);
    if (n <= 0) break;
    result.append(piece, static_cast<qsizetype>(n));
  }
  if (result.startsWith(kUtf8Bom)) result.remove(0, 3);
  FBytesRead = FBytesTotal;
  return result;
}

// ---------------------------------------------------------------- TFileUtils

QString TFileUtils::ConvertPathDelimiter(const QString& path) {
  QString result = path;
  result.replace(QLatin1Char('\\'), PathDelim);
  return result;
}

QString TFileUtils::CreateUniqueFilename(const QString& fileName) {
  if (!FileExists(fileName)) return fileName;
  QString ext = ExtractFileExt(fileName);
  // For a name like ".profile" the number goes at the end, giving ".profile(2)"; "report.txt"
  // becomes "report(2).txt".
  if (ExtractFileName(fileName) == ext) ext.clear();
  const QString stem = fileName.left(fileName.size() - ext.size());
  for (int n = 2;; ++n) {
    const QString candidate = Format(QStringLiteral("%s(%d)%s"), {stem, n, ext});
    if (!FileExists(candidate)) return candidate;
  }
}

void TFileUtils::UncompressFile(const QString& source, const QString& destination) {
  GUnzipFile(source, destination, TNotifyEvent(), false);
}

void TFileUtils::UncompressFiles(const QString& path) {
  std::vector<QString> names;
  TSearchRec sr;
  if (FindFirst(path + QStringLiteral("*"), faAnyFile & ~faDirectory, sr) == 0) {
    do {
      if ((sr.Attr & faDirectory) == 0) names.push_back(sr.Name);
    } while (FindNext(sr) == 0);
    FindClose(sr);
  }
  // The names were collected first because unpacking adds and deletes files in this same folder,
  // which could disturb a running search.
  for (const QString& name : names) {
    if (!WildcardMatch(name, QStringLiteral("*.skd.gz")) && !WildcardMatch(name, QStringLiteral("*.skd.idx.gz")))
      continue;
    TLog::Verbose(QStringLiteral("TFileUtils.UncompressFiles"), QStringLiteral("Uncompressing ") + name);
    // Dropping three characters removes ".gz", so "a.skd.gz" unpacks to "a.skd".
    GUnzipFile(path + name, path + name.left(name.size() - 3), TNotifyEvent(), true);
  }
}

// ------------------------------------------------------------ file functions

int64_t GetFileSizeSafe(const QString& fileName) {
  const int fd = OpenForReading(fileName);
  if (fd < 0) return 0;
  struct stat st {};
  const int64_t size = ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  ::close(fd);
  return size;
}

// A file that is missing, unreadable or shorter than 3 bytes gives false.
bool HasUtf8Bom(const QString& fileName) { return ReadHead(fileName, 3) == kUtf8Bom; }

QByteArray ReadFileRaw(const QString& fileName) { return ReadHead(fileName, -1); }

std::unique_ptr<TSafeStringList> ListSubFolders(const QString& folder) {
  return ListEntries(folder, false, true, nullptr);
}

std::unique_ptr<TSafeStringList> ListFolderEntries(const QString& folder) {
  return ListEntries(folder, true, true, nullptr);
}

std::unique_ptr<TSafeStringList> ListFolderTree(const QString& folder) {
  auto result = std::make_unique<TSafeStringList>();
  std::vector<QString> stack{folder};
  int visited = 0;
  // An explicit stack replaces recursion, so deep trees do not use up the call stack. The folder
  // added last is entered first, and at the limit the list gathered so far is returned without an
  // error. The starting folder counts as visited but is not itself listed.
  while (!stack.empty() && visited < kMaxTreeFolders) {
    const QString current = stack.back();
    stack.pop_back();
    ++visited;
    std::vector<QString> below;
    const auto entries = ListEntries(current, true, true, &below);
    result->AddStrings(*entries);
    for (const QString& f : below) stack.push_back(f);
  }
  return result;
}
