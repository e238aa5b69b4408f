/*
 * Filters log entries by one global level and passes them to every registered sink. The public
 * calls build their text and end in Emit, which works on a snapshot of the sink list. Timed calls
 * write an entry first and return a timer, which the End calls and TimerSplit turn into a second
 * entry with the elapsed time. The level and the slow threshold are atomics, while the sink list
 * is replaced as a whole under a mutex.
 */
#include "Utils/Log.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "Utils/DesktopServices.h"
#include "Utils/ThreadLock.h"
#include "Utils/versiotieto.h"
#include "platform/Exceptions.h"
#include "platform/StackTrace.h"

namespace {

constexpr double MsPerDay = 86400000.0;

using TLoggerList = std::vector<std::shared_ptr<ILogger>>;

// Starts at the lowest level SetLevel allows, so entries above llNone are dropped until a level is
// set.
std::atomic<int32_t> globalLevel{llNone};
std::atomic<int64_t> slowThresholdMs{1000};

std::mutex& LoggersMutex() {
  static std::mutex m;
  return m;
}
// A published list is never changed, only replaced, so a reader can walk its snapshot without the
// lock.
std::shared_ptr<const TLoggerList>& Loggers() {
  static std::shared_ptr<const TLoggerList> loggers = std::make_shared<TLoggerList>();
  return loggers;
}
// Only the pointer is copied under the lock. Sinks are called after it is released, so a slow sink
// doesn't block AddLogger, and a sink that logs doesn't lock the mutex twice.
std::shared_ptr<const TLoggerList> LoggersSnapshot() {
  const std::lock_guard<std::mutex> guard(LoggersMutex());
  return Loggers();
}

// The main thread works under an identity of its own from the start.
struct TLogStartup {
  TLogStartup() { UserThreadGuid = QUuid::createUuid(); }
};
const TLogStartup logStartup;

// Textual call stack of the place that made the exception: our own
// exceptions keep it; for others, the place that reports it.
QString StackTraceOf(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e); own && own->StackTrace())
    return StackTraceText(*own->StackTrace());
  return GetStackTraceText(nullptr, nullptr);
}

QString ExceptionText(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) {
    return own->ClassName() + QLatin1String(": ") + own->Message();
  }
  return ClassNameOf(typeid(e)) + QLatin1String(": ") + QString::fromLocal8Bit(e.what());
}

// A TDateTime span counts days, so half a second is 0.5 / 86400 and gives 500. Rounding to the
// nearest makes 999.6 ms count as 1000.
int64_t ToMs(TDateTime span) { return std::llround(span * MsPerDay); }

}  // namespace

QString TLog::VersionText() { return TVersiotieto::VersionText(); }

void TLog::Emit(TLogLevel level, const QString& context, const QString& data, TDateTime duration,
                const TLogTagArray& tags) {
  // Comes first so that a filtered entry costs only one atomic read. An entry exactly at the
  // global level passes.
  if (level > globalLevel.load(std::memory_order_relaxed)) return;
  const std::shared_ptr<const TLoggerList> loggers = LoggersSnapshot();
  if (loggers->empty()) return;
  const QString version = VersionText();
  const QUuid id = UserThreadGuid;
  for (const std::shared_ptr<ILogger>& logger : *loggers) {
    // No per-thread session identifier is ever set in this client.
    logger->Log(level, context, data, QString(), version, id, Now(), duration, tags);
  }
}

TLogTimer TLog::Start(TLogLevel level, const QString& context, const QString& data, const TLogTagArray& tags) {
  Emit(level, context, data, 0, tags);
  TLogTimer timer;
  timer.Context = context;
  timer.Data = data;
  // Read after Emit so that the time spent in the sinks isn't counted as part of the section.
  timer.StartTime = Now();
  return timer;
}

// With the threshold at 1000 ms, a section of 300 ms is written at normalLevel and one of 1200 ms
// at llInfo. A slow section can therefore appear even when the level hid its starting entry.
void TLog::CloseTimer(TLogLevel normalLevel, const TLogTimer& logTimer, const QString& data) {
  const TDateTime elapsed = Now() - logTimer.StartTime;
  if (ToMs(elapsed) >= slowThresholdMs.load(std::memory_order_relaxed)) {
    Emit(llInfo, logTimer.Context, data, elapsed, TLogTags::SLOW());
  } else {
    Emit(normalLevel, logTimer.Context, data, elapsed, {});
  }
}

void TLog::Error(const QString& context, const std::exception& e, const TLogTagArray& tags) {
  Error(context, QString(), e, tags);
}

void TLog::Error(const QString& context, const QString& data, const std::exception& e, const TLogTagArray& tags) {
  // Emit would drop the entry as well, but only after the text and the stack trace had been built.
  if (llError > globalLevel.load(std::memory_order_relaxed)) return;
  QString text = ExceptionText(e);
  if (!data.isEmpty()) text += QLatin1String(" (") + data + QLatin1Char(')');
  text += QLatin1String("\r\n") + StackTraceOf(e);
  Emit(llError, context, text, 0, tags);
}

void TLog::Warning(const QString& context, const QString& data, const TLogTagArray& tags) {
  Emit(llWarning, context, data, 0, tags);
}

void TLog::Warning(const QString& context, const std::exception& e, const TLogTagArray& tags) {
  if (llWarning > globalLevel.load(std::memory_order_relaxed)) return;
  Emit(llWarning, context, ExceptionText(e) + QLatin1String("\r\n") + StackTraceOf(e), 0, tags);
}

TLogTimer TLog::Info(const QString& context, const QString& data, const TLogTagArray& tags) {
  return Start(llInfo, context, data, tags);
}
TLogTimer TLog::Debug(const QString& context, const QString& data, const TLogTagArray& tags) {
  return Start(llDebug, context, data, tags);
}
TLogTimer TLog::Verbose(const QString& context, const QString& data, const TLogTagArray& tags) {
  return Start(llVerbose, context, data, tags);
}
TLogTimer TLog::Timing(const QString& context, const QString& data, const TLogTagArray& tags) {
  return Start(llTiming, context, data, tags);
}

void TLog::EndTiming(const TLogTimer& logTimer) { CloseTimer(llTiming, logTimer, logTimer.Data); }
void TLog::EndVerbose(const TLogTimer& logTimer) { CloseTimer(llVerbose, logTimer, logTimer.Data); }
void TLog::EndDebug(const TLogTimer& logTimer) { CloseTimer(llDebug, logTimer, logTimer.Data); }
// The timer isn't restarted: a split at 200 ms and an end at 500 ms report 200 and 500, not 200
// and 300.
void TLog::TimerSplit(const TLogTimer& logTimer, const QString& data) { CloseTimer(llTiming, logTimer, data); }

void TLog::InstanceConstructed(const TObject* instance) {
  // The level and the null pointer are checked before ClassName is called, so a filtered call
  // builds no strings.
  if (llVerbose > globalLevel.load(std::memory_order_relaxed) || !instance) return;
  Emit(llVerbose, instance->ClassName() + QLatin1String(".Create"), QStringLiteral("Constructing instance"), 0, {});
}

void TLog::InstanceDestroyed(const TObject* instance) {
  if (llVerbose > globalLevel.load(std::memory_order_relaxed) || !instance) return;
  Emit(llVerbose, instance->ClassName() + QLatin1String(".Destroy"), QStringLiteral("Destroyed instance"), 0, {});
}

// The clamp also keeps the cast in Level within the range from llNone to llTiming.
void TLog::SetLevel(int32_t levelNum) { globalLevel.store(std::clamp<int32_t>(levelNum, llNone, llTiming)); }

TLogLevel TLog::Level() { return static_cast<TLogLevel>(globalLevel.load()); }

// 90,000,000 ms is stored as 3,600,000, one hour.
void TLog::SetSlowQueryMs(int32_t ms) {
  if (ms < 0) throw ERangeError(QStringLiteral("Range check error"));
  // Held as a time of day: whole days drop out.
  slowThresholdMs.store(ms % 86400000);
}

TDateTime TLog::SlowThreshold() { return static_cast<double>(slowThresholdMs.load()) / MsPerDay; }

// Copies the list, adds to the copy and publishes it; entries already being written keep the old
// list. A sink added twice gets each entry twice.
void TLog::AddLogger(std::shared_ptr<ILogger> aLogger) {
  if (!aLogger) return;
  const std::lock_guard<std::mutex> guard(LoggersMutex());
  auto next = std::make_shared<TLoggerList>(*Loggers());
  next->push_back(std::move(aLogger));
  Loggers() = std::move(next);
}

void TLog::ClearLoggers() {
  // Declared outside the locked block so that the old list is let go after the unlock. A sink
  // destroyed under the lock would deadlock if its destructor logged.
  std::shared_ptr<const TLoggerList> old;
  {
    const std::lock_guard<std::mutex> guard(LoggersMutex());
    old = Loggers();
    Loggers() = std::make_shared<TLoggerList>();
  }
  // The sinks go when the last entry in flight lets go of them.
}
