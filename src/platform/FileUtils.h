// File and folder helpers shaped like the original run-time library. Paths
// use '/' (PathDelim); file names keep to what Windows accepts because they
// travel to Windows users.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>

using TDateTime = double;

constexpr QChar PathDelim = QLatin1Char('/');
constexpr QChar PathSep = QLatin1Char(':');

// File attributes.
constexpr int faReadOnly = 0x00000001;
constexpr int faHidden = 0x00000002;
constexpr int faSysFile = 0x00000004;
constexpr int faVolumeID = 0x00000008;
constexpr int faDirectory = 0x00000010;
constexpr int faArchive = 0x00000020;
constexpr int faNormal = 0x00000080;
constexpr int faSymLink = 0x00000400;
constexpr int faAnyFile = 0x000001FF;

bool FileExists(const QString& fileName);
bool DirectoryExists(const QString& directory);
// Creates the folder and every missing parent; raises EInOutError "Unable to
// create directory" for an empty name.
bool ForceDirectories(const QString& dir);
bool CreateDir(const QString& dir);
// Removes an empty folder.
bool RemoveDir(const QString& dir);
bool DeleteFile(const QString& fileName);
// Fails when NewName exists, as on Windows.
bool RenameFile(const QString& oldName, const QString& newName);
// Size in bytes, -1 when the file does not exist.
int64_t FileSize(const QString& fileName);
// Last write time in local time; false when the file does not exist.
bool FileAge(const QString& fileName, TDateTime& fileDateTime);
// A DOS date-time (as TSearchRec::Time) as a date-time value.
TDateTime FileDateToDateTime(int fileDate);

QString GetCurrentDir();
bool SetCurrentDir(const QString& dir);

// Parts of file names: the path keeps its trailing '/', the dir does not.
QString ExtractFilePath(const QString& fileName);
QString ExtractFileDir(const QString& fileName);
QString ExtractFileName(const QString& fileName);
// ".txt"; "" when there is none.
QString ExtractFileExt(const QString& fileName);
QString ChangeFileExt(const QString& fileName, const QString& extension);
// No drives here: always "".
QString ExtractFileDrive(const QString& fileName);
QString IncludeTrailingPathDelimiter(const QString& s);
QString ExcludeTrailingPathDelimiter(const QString& s);
// Absolute name with "." and ".." resolved against the current folder.
QString ExpandFileName(const QString& fileName);

// Characters Windows does not allow in a file name: controls 0..31 and
// " * / : < > ? \ |.
QString GetInvalidFileNameChars();
// Characters Windows does not allow in a path: controls 0..31 and " < > |.
QString GetInvalidPathChars();
// True when FileName has none of the invalid characters ('*' and '?' pass
// with UseWildcards).
bool HasValidFileNameChars(const QString& fileName, bool useWildcards = false);

struct TSearchRecState;

struct TSearchRec {
  TDateTime TimeStamp = 0;  // last write, local time
  int Time = 0;             // the same as a DOS date-time
  int64_t Size = 0;
  int Attr = 0;
  QString Name;  // without the folder
  int ExcludeAttr = 0;
  std::shared_ptr<TSearchRecState> FindHandle;
};

// Searches Path ("folder/*.txt"; '*' and '?' match without case) for entries
// whose attributes fit Attr: hidden entries (names starting with '.') and
// folders come only when asked for; "." and ".." never. Returns 0 for a
// match, otherwise an error code (2: none found / no more).
int FindFirst(const QString& path, int attr, TSearchRec& f);
int FindNext(TSearchRec& f);
void FindClose(TSearchRec& f);

// True when Name matches the mask ('*', '?'; "*.*" matches every name),
// without case.
bool MatchesMask(const QString& name, const QString& mask);
