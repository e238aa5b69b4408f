// The process-wide diagnostic log: class-level calls filtered by one global
// level and handed to every registered sink.
#pragma once

#include <QString>
#include <exception>
#include <memory>

#include "Utils/LogConstants.h"
#include "Utils/Loggers.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include <QUuid>

// A started timed section; the starting call's tags are not kept.
struct TLogTimer {
  TDateTime StartTime = 0;
  QString Context;
  QString Data;
};

class TLog {
 public:
  // "<class>: <message>[ (<data>)]" CR LF and the stack trace.
  static void Error(const QString& context, const std::exception& e, const TLogTagArray& tags = {});
  static void Error(const QString& context, const QString& data, const std::exception& e,
                    const TLogTagArray& tags = {});
  static void Warning(const QString& context, const QString& data, const TLogTagArray& tags = {});
  static void Warning(const QString& context, const std::exception& e, const TLogTagArray& tags = {});
  // Each writes, then returns a timer started after the write.
  static TLogTimer Info(const QString& context, const QString& data, const TLogTagArray& tags = {});
  static TLogTimer Debug(const QString& context, const QString& data, const TLogTagArray& tags = {});
  static TLogTimer Verbose(const QString& context, const QString& data, const TLogTagArray& tags = {});
  static TLogTimer Timing(const QString& context, const QString& data, const TLogTagArray& tags = {});
  // Close a timer at the given normal level, or at llInfo tagged SLOWQUERY
  // when it ran for at least the slow threshold.
  static void EndTiming(const TLogTimer& logTimer);
  static void EndVerbose(const TLogTimer& logTimer);
  static void EndDebug(const TLogTimer& logTimer);
  // As EndTiming with other data; the timer can be split again or ended.
  static void TimerSplit(const TLogTimer& logTimer, const QString& data);
  static void InstanceConstructed(const TObject* instance);
  static void InstanceDestroyed(const TObject* instance);

  // Clamped to llNone..llTiming.
  static void SetLevel(int32_t levelNum);
  static TLogLevel Level();
  // 0..86,399,999; a negative value raises ERangeError.
  static void SetSlowQueryMs(int32_t ms);
  static TDateTime SlowThreshold();
  static void AddLogger(std::shared_ptr<ILogger> aLogger);
  static void ClearLoggers();

  // The version text handed to every sink.
  static QString VersionText();

 private:
  static void Emit(TLogLevel level, const QString& context, const QString& data, TDateTime duration,
                   const TLogTagArray& tags);
  static TLogTimer Start(TLogLevel level, const QString& context, const QString& data, const TLogTagArray& tags);
  static void CloseTimer(TLogLevel normalLevel, const TLogTimer& logTimer, const QString& data);
};
