/*
 * Answers questions about the process and its surroundings through Qt and POSIX calls, and
 * produces pseudo-random numbers. GUID text is built and parsed at fixed character positions, and
 * the raising parser wraps the non-raising one. Folder functions share two helpers that settle the
 * trailing slash. Both forms of Random draw from Next32, which steps a seed shared by the whole
 * process unless a replacement source is installed; one mutex guards seed and source.
 */
#include "platform/SysInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

#include "platform/Exceptions.h"

bool operator==(const TGUID& a, const TGUID& b) {
  return a.D1 == b.D1 && a.D2 == b.D2 && a.D3 == b.D3 && std::equal(a.D4, a.D4 + 8, b.D4);
}

TGUID TGUID::NewGuid() {
  const QUuid u = QUuid::createUuid();
  TGUID g;
  g.D1 = u.data1;
  g.D2 = u.data2;
  g.D3 = u.data3;
  std::copy(u.data4, u.data4 + 8, g.D4);
  return g;
}

int CreateGUID(TGUID& guid) {
  guid = TGUID::NewGuid();
  return 0;
}

QString GUIDToStringNoBraces(const TGUID& g) {
  // Pads with zeros to the full group width, since the parser relies on fixed positions: 0x2A in a
  // four-digit group becomes "002A" after the final upper-casing.
  auto hex = [](uint64_t v, int digits) { return QString::number(v, 16).rightJustified(digits, QLatin1Char('0')); };
  QString s = hex(g.D1, 8) + QLatin1Char('-') + hex(g.D2, 4) + QLatin1Char('-') + hex(g.D3, 4) + QLatin1Char('-') +
              hex(g.D4[0], 2) + hex(g.D4[1], 2) + QLatin1Char('-');
  for (int i = 2; i < 8; ++i) s += hex(g.D4[i], 2);
  return s.toUpper();
}

QString GUIDToString(const TGUID& g) { return QLatin1Char('{') + GUIDToStringNoBraces(g) + QLatin1Char('}'); }

// Accepts digits of either case and writes guid only on success, so a caller's value survives a
// failed parse.
bool TryStringToGUID(const QString& s, TGUID& guid) {
  // 38 characters are 32 digits, 4 dashes and 2 braces. Checking the size first also keeps the
  // indexing below in range.
  if (s.size() != 38 || s[0] != QLatin1Char('{') || s[37] != QLatin1Char('}')) return false;
  for (int i = 1; i < 37; ++i) {
    const bool dash = (i == 9 || i == 14 || i == 19 || i == 24);
    const QChar c = s[i];
    if (dash ? c != QLatin1Char('-') : !isxdigit(c.toLatin1())) return false;
  }
  bool ok = true;
  auto part = [&](int from, int len) { return s.mid(from, len).toULongLong(&ok, 16); };
  TGUID g;
  g.D1 = static_cast<uint32_t>(part(1, 8));
  g.D2 = static_cast<uint16_t>(part(10, 4));
  g.D3 = static_cast<uint16_t>(part(15, 4));
  g.D4[0] = static_cast<uint8_t>(part(20, 2));
  g.D4[1] = static_cast<uint8_t>(part(22, 2));
  // The last six bytes start at position 25, two digits each: i = 5 reads positions 35 and 36,
  // just before the closing brace.
  for (int i = 0; i < 6; ++i) g.D4[2 + i] = static_cast<uint8_t>(part(25 + 2 * i, 2));
  guid = g;
  return true;
}

TGUID StringToGUID(const QString& s) {
  TGUID g;
  if (!TryStringToGUID(s, g)) throw EConvertError(QStringLiteral("'%1' is not a valid GUID value").arg(s));
  return g;
}

QString GetUserName() {
  // Looks up the effective user id, so a process running under another identity reports that one;
  // USER is consulted only when the lookup yields no name.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString GetComputerName() { return QSysInfo::machineHostName(); }
uint32_t GetCurrentProcessId() { return static_cast<uint32_t>(::getpid()); }

QString GetEnvironmentVariable(const QString& name) {
  if (name.isEmpty()) return QString();
  return qEnvironmentVariable(name.toLocal8Bit().constData());
}

bool SetEnvironmentVariable(const QString& name, const QString& value) {
  // An '=' would end the name early in a "name=value" environment entry, so such names are
  // refused.
  if (name.isEmpty() || name.contains(QLatin1Char('='))) return false;
  return qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

QString ParamStr(int index) {
  // Index 0 gives the application's file path, not the first argument as typed. Without a
  // QCoreApplication every index gives an empty string.
  if (index == 0) return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
  const QStringList args = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
  return (index > 0 && index < args.size()) ? args[index] : QString();
}

int ParamCount() {
  // The argument list includes the program itself, hence the subtraction: three entries mean two
  // parameters.
  return QCoreApplication::instance() ? std::max<int>(0, static_cast<int>(QCoreApplication::arguments().size()) - 1) : 0;
}

namespace {
QString WithSlash(const QString& s) { return s.endsWith(QLatin1Char('/')) ? s : s + QLatin1Char('/'); }
QString Location(QStandardPaths::StandardLocation which) {
  QString s = QStandardPaths::writableLocation(which);
  // Falls back to the home folder when the platform names no location. The trimming that follows
  // stops at one character, so the root "/" stays intact.
  if (s.isEmpty()) s = QDir::homePath();
  while (s.size() > 1 && s.endsWith(QLatin1Char('/'))) s.chop(1);
  return s;
}
}  // namespace

QString GetProgramFolder() {
  return WithSlash(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

QString GetTempFolder() { return WithSlash(QDir::tempPath()); }

QString GetProgramTempFolder() {
  // The user id in the name gives each user of a shared temporary folder a separate path.
  const QString kansio = GetTempFolder() + QStringLiteral("selkarvakri-") + QString::number(getuid()) + QLatin1Char('/');
  QDir().mkpath(kansio);
  // Runs on every call, not just when the folder is created.
  QFile::setPermissions(kansio, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return kansio;
}
QString GetDesktopFolder() { return Location(QStandardPaths::DesktopLocation); }
QString GetDocumentsFolder() { return Location(QStandardPaths::DocumentsLocation); }
QString GetAppDataFolder() { return Location(QStandardPaths::GenericDataLocation); }
QString GetCurrentFolder() { return QDir::currentPath(); }

// ----------------------------------------------------------------- random

namespace {

std::mutex& RandomMutex() {
  static std::mutex m;
  return m;
}
uint32_t gRandSeed = 0;
std::function<uint32_t()> gRandomSource;

uint32_t Next32() {
  std::function<uint32_t()> source;
  {
    std::lock_guard<std::mutex> lock(RandomMutex());
    if (!gRandomSource) {
      // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From seed 0 the
      // results are 1, then 0x08088406.
      gRandSeed = gRandSeed * 0x08088405u + 1u;
      return gRandSeed;
    }
    source = gRandomSource;
  }
  // Called on a copy after the lock is released, because the mutex is not recursive: a source that
  // itself calls RandSeed or SetRandSeed would otherwise deadlock. The seed does not advance on
  // this path.
  return source();
}

}  // namespace

int Random(int range) {
  if (range <= 0) return 0;
  // Scales by taking the high half of a 64-bit product, so the result stays below range: a draw of
  // 0x80000000 with range 10 gives 5.
  return static_cast<int>((static_cast<uint64_t>(Next32()) * static_cast<uint64_t>(range)) >> 32);
}

// Dividing by 2^32 keeps the largest draw, 2^32 - 1, below 1.
double Random() { return static_cast<double>(Next32()) / 4294967296.0; }

void Randomize() {
  // The two clocks move together, so their xor alone can repeat between two
  // calls close together (two ids made one after another came out equal): a
  // call count is mixed in and the whole is scrambled before it is folded.
  static std::atomic<uint64_t> calls{0};
  const auto steady = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const auto wall = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  // Swapping the halves of the wall clock puts its fast-changing low bits opposite the slow high
  // bits of the steady clock.
  uint64_t x = steady ^ ((wall << 32) | (wall >> 32)) ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 16) ^
               (calls.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  // Folds both halves into the 32-bit seed. With a replacement source installed, this has no
  // effect on the numbers drawn until the built-in generator returns.
  SetRandSeed(static_cast<uint32_t>(x) ^ static_cast<uint32_t>(x >> 32));
}

uint32_t RandSeed() {
  std::lock_guard<std::mutex> lock(RandomMutex());
  return gRandSeed;
}

void SetRandSeed(uint32_t seed) {
  std::lock_guard<std::mutex> lock(RandomMutex());
  gRandSeed = seed;
}

void SetRandomSource(std::function<uint32_t()> next32) {
  std::lock_guard<std::mutex> lock(RandomMutex());
  gRandomSource = std::move(next32);
}

bool LockSetForegroundWindow(uint32_t) { return true; }

bool AllowSetForegroundWindow(uint32_t) { return true; }
