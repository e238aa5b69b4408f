#include "platform/FileUtils.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <vector>

#include "platform/Exceptions.h"

namespace {

constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_NO_MORE_FILES = 18;

TDateTime ToDateTime(const QDateTime& dt) {
  static const QDate base(1899, 12, 30);
  const QDateTime local = dt.toLocalTime();
  return static_cast<double>(base.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

int ToDosDateTime(const QDateTime& dt) {
  const QDateTime local = dt.toLocalTime();
  const QDate d = local.date();
  const QTime t = local.time();
  if (d.year() < 1980 || d.year() > 2107) return 0;
  const uint32_t v = (static_cast<uint32_t>(d.year() - 1980) << 25) | (static_cast<uint32_t>(d.month()) << 21) |
                     (static_cast<uint32_t>(d.day()) << 16) | (static_cast<uint32_t>(t.hour()) << 11) |
                     (static_cast<uint32_t>(t.minute()) << 5) | static_cast<uint32_t>(t.second() / 2);
  return static_cast<int>(v);
}

int AttributesOf(const QFileInfo& info) {
  int attr = 0;
  if (info.isDir()) attr |= faDirectory;
  if (info.fileName().startsWith(QLatin1Char('.'))) attr |= faHidden;
  if (!info.isWritable()) attr |= faReadOnly;
  if (info.isSymLink()) attr |= faSymLink;
  return attr;
}

bool WildcardMatch(const QString& name, qsizetype n, const QString& mask, qsizetype m) {
  // Iterative matching with one backtrack point for the last '*'.
  qsizetype starM = -1, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == QLatin1Char('*')) {
      starM = m++;
      starN = n;
    } else if (m < mask.size() &&
               (mask[m] == QLatin1Char('?') || mask[m].toCaseFolded() == name[n].toCaseFolded())) {
      ++m;
      ++n;
    } else if (starM >= 0) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == QLatin1Char('*')) ++m;
  return m == mask.size();
}

}  // namespace

struct TSearchRecState {
  std::vector<QFileInfo> FEntries;
  size_t FNext = 0;
};

bool FileExists(const QString& fileName) {
  if (fileName.isEmpty()) return false;
  const QFileInfo info(fileName);
  return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString& directory) {
  if (directory.isEmpty()) return false;
  return QFileInfo(directory).isDir();
}

bool ForceDirectories(const QString& dir) {
  if (dir.isEmpty()) throw EInOutError(QStringLiteral("Unable to create directory"));
  return QDir().mkpath(dir);
}

bool CreateDir(const QString& dir) { return !dir.isEmpty() && QDir().mkdir(dir); }
bool RemoveDir(const QString& dir) { return !dir.isEmpty() && QDir().rmdir(dir); }

bool DeleteFile(const QString& fileName) {
  if (!FileExists(fileName) && !QFileInfo(fileName).isSymLink()) return false;
  return QFile::remove(fileName);
}

bool RenameFile(const QString& oldName, const QString& newName) {
  if (oldName.isEmpty() || newName.isEmpty()) return false;
  if (QFileInfo::exists(newName) || !QFileInfo::exists(oldName)) return false;
  return QDir().rename(oldName, newName);
}

int64_t FileSize(const QString& fileName) {
  const QFileInfo info(fileName);
  return (info.exists() && !info.isDir()) ? info.size() : -1;
}

bool FileAge(const QString& fileName, TDateTime& fileDateTime) {
  const QFileInfo info(fileName);
  if (fileName.isEmpty() || !info.exists()) return false;
  fileDateTime = ToDateTime(info.lastModified());
  return true;
}

TDateTime FileDateToDateTime(int fileDate) {
  const uint32_t v = static_cast<uint32_t>(fileDate);
  const QDate d(static_cast<int>((v >> 25) + 1980), static_cast<int>((v >> 21) & 0x0F), static_cast<int>((v >> 16) & 0x1F));
  const QTime t(static_cast<int>((v >> 11) & 0x1F), static_cast<int>((v >> 5) & 0x3F), static_cast<int>((v & 0x1F) * 2));
  if (!d.isValid() || !t.isValid()) return 0;
  return ToDateTime(QDateTime(d, t));
}

QString GetCurrentDir() { return QDir::currentPath(); }
bool SetCurrentDir(const QString& dir) { return !dir.isEmpty() && QDir::setCurrent(dir); }

QString ExtractFilePath(const QString& fileName) {
  const qsizetype i = fileName.lastIndexOf(PathDelim);
  return fileName.left(i + 1);
}

QString ExtractFileDir(const QString& fileName) {
  qsizetype i = fileName.lastIndexOf(PathDelim) + 1;  // 1-based, 0 = none
  if (i > 1 && fileName[i - 2] != PathDelim) --i;
  return fileName.left(i);
}

QString ExtractFileName(const QString& fileName) { return fileName.mid(fileName.lastIndexOf(PathDelim) + 1); }

namespace {
qsizetype ExtDot(const QString& fileName) {
  for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
    if (fileName[i] == QLatin1Char('.')) return i;
    if (fileName[i] == PathDelim) return -1;
  }
  return -1;
}
}  // namespace

QString ExtractFileExt(const QString& fileName) {
  const qsizetype i = ExtDot(fileName);
  return i >= 0 ? fileName.mid(i) : QString();
}

QString ChangeFileExt(const QString& fileName, const QString& extension) {
  const qsizetype i = ExtDot(fileName);
  return (i >= 0 ? fileName.left(i) : fileName) + extension;
}

QString ExtractFileDrive(const QString&) { return QString(); }

QString IncludeTrailingPathDelimiter(const QString& s) { return s.endsWith(PathDelim) ? s : s + PathDelim; }

QString ExcludeTrailingPathDelimiter(const QString& s) { return s.endsWith(PathDelim) ? s.left(s.size() - 1) : s; }

QString ExpandFileName(const QString& fileName) {
  if (fileName.isEmpty()) return QString();
  QString r = QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
  if (fileName.endsWith(PathDelim) && !r.endsWith(PathDelim)) r += PathDelim;
  return r;
}

QString GetInvalidFileNameChars() {
  QString r;
  for (char16_t c = 0; c < 32; ++c) r += QChar(c);
  r += QStringLiteral("\"*/:<>?\\|");
  return r;
}

QString GetInvalidPathChars() {
  QString r;
  for (char16_t c = 0; c < 32; ++c) r += QChar(c);
  r += QStringLiteral("\"<>|");
  return r;
}

bool HasValidFileNameChars(const QString& fileName, bool useWildcards) {
  const QString invalid = GetInvalidFileNameChars();
  for (QChar c : fileName) {
    if (useWildcards && (c == QLatin1Char('*') || c == QLatin1Char('?'))) continue;
    if (invalid.contains(c)) return false;
  }
  return true;
}

bool MatchesMask(const QString& name, const QString& mask) {
  if (mask == QLatin1String("*.*") || mask == QLatin1String("*")) return true;
  return WildcardMatch(name, 0, mask, 0);
}

namespace {

void FillSearchRec(TSearchRec& f, const QFileInfo& info) {
  f.Name = info.fileName();
  f.Attr = AttributesOf(info);
  f.Size = info.isDir() ? 0 : info.size();
  f.TimeStamp = ToDateTime(info.lastModified());
  f.Time = ToDosDateTime(info.lastModified());
}

int NextMatch(TSearchRec& f) {
  TSearchRecState* state = f.FindHandle.get();
  if (!state) return ERROR_NO_MORE_FILES;
  while (state->FNext < state->FEntries.size()) {
    const QFileInfo& info = state->FEntries[state->FNext++];
    if (AttributesOf(info) & f.ExcludeAttr) continue;
    FillSearchRec(f, info);
    return 0;
  }
  return ERROR_NO_MORE_FILES;
}

}  // namespace

int FindFirst(const QString& path, int attr, TSearchRec& f) {
  FindClose(f);
  const QString folder = ExtractFilePath(path);
  const QString mask = ExtractFileName(path);
  f.ExcludeAttr = ~attr & (faHidden | faSysFile | faDirectory);
  auto state = std::make_shared<TSearchRecState>();
  const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
  if (dir.exists()) {
    const QFileInfoList all =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : all)
      if (MatchesMask(info.fileName(), mask)) state->FEntries.push_back(info);
  }
  f.FindHandle = state;
  const int r = NextMatch(f);
  if (r != 0) {
    FindClose(f);
    return ERROR_FILE_NOT_FOUND;
  }
  return 0;
}

int FindNext(TSearchRec& f) { return NextMatch(f); }

void FindClose(TSearchRec& f) { f.FindHandle.reset(); }
