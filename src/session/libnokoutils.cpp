/*
 * Maps the helper library into the process and hands out addresses from it. LoadUtilsLibrary works
 * under a lock: it stores the mapped library in the file-wide Library pointer and then has
 * TModernHTTPClient::Load bind its exports, which comes back here through LoadFunction.
 * ResetForTesting clears the same state, so the next load starts afresh.
 */
#include "session/libnokoutils.h"

#include <memory>

#include "Utils/Log.h"
#include "Utils/ThreadLock.h"
#include "platform/NativeLibrary.h"
#include "platform/SysInfo.h"
#include "session/modernhttp.h"

namespace {

// A function-local static is built on first use, so the lock is ready even for a caller that runs
// during static initialisation.
TThreadLock& LoadLock() {
  static TThreadLock lock(QStringLiteral("libnokoutils"));
  return lock;
}

bool Loaded = false;
QString PathOverride;
std::unique_ptr<TNativeLibrary> Library;

}  // namespace

QString TLibNokoUtils::LibraryPath() {
  if (!PathOverride.isEmpty()) return PathOverride;
  return GetProgramFolder() + QStringLiteral("libnokoutils.so");
}

bool TLibNokoUtils::LoadUtilsLibrary() {
  TLockHold hold(LoadLock(), QStringLiteral("TLibNokoUtils.LoadUtilsLibrary"));
  if (Loaded) return true;
  try {
    const QString path = LibraryPath();
    TLog::Debug(QStringLiteral("LoadModernHTTPLibrary"), QStringLiteral("LibPath: ") + path);
    auto library = std::make_unique<TNativeLibrary>();
    Loaded = library->Load(path);
    if (!Loaded) {
      TLog::Warning(QStringLiteral("TLibNokoUtils.LoadLibrary"), QStringLiteral("Could not load library"));
      return false;
    }
    // Must be stored before the binding below: LoadFunction looks symbols up through Library and
    // returns null while it is empty, so no export would bind.
    Library = std::move(library);
    if (!TModernHTTPClient::Load()) {
      TLog::Warning(QStringLiteral("TLibNokoUtils.LoadLibrary"),
                    QStringLiteral("TModernHTTPClient is not available"));
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    const Exception* ex = dynamic_cast<const Exception*>(&e);
    TLog::Warning(QStringLiteral("TLibNokoUtils.LoadLibrary"),
                  QStringLiteral("Exception while loading library: ") +
                      (ex != nullptr ? ex->Message() : QString::fromLocal8Bit(e.what())));
    return false;
  }
}

void* TLibNokoUtils::LoadFunction(const QString& functionName) {
  if (!Library) return nullptr;
  return Library->Symbol(functionName.toLatin1().constData());
}

void TLibNokoUtils::ResetForTesting(const QString& path) {
  TLockHold hold(LoadLock(), QStringLiteral("TLibNokoUtils.ResetForTesting"));
  Loaded = false;
  PathOverride = path;
  // A mapped library stays mapped (handles of it may still be alive): the
  // wrapper does not unload it when destroyed.
  Library.reset();
  TModernHTTPClient::Unbind();
}
