// Levels, tags and the one-line text form of log entries.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/DateTime.h"
#include <QUuid>

enum TLogLevel : int32_t { llNone, llError, llWarning, llInfo, llDebug, llVerbose, llTiming };

enum TLogTag : int32_t {
  ltConnection,
  ltAuth,
  ltBackup,
  ltSlowQuery,
  ltWebServer,
  ltDatabaseError,
  ltSelkarquery,
  ltVerySlowQuery,
  ltSlowLock,
  ltPush
};

using TLogTagArray = std::vector<TLogTag>;

// Name of a level or tag as it stands in the log line ("ERROR", "SLOWLOCK").
QString LogLevelName(TLogLevel level);
QString LogTagName(TLogTag tag);

// One-tag arrays for the common tags.
class TLogTags {
 public:
  static TLogTagArray AUTH() { return {ltAuth}; }
  static TLogTagArray TAGBACKUP() { return {ltBackup}; }
  static TLogTagArray SLOW() { return {ltSlowQuery}; }
  static TLogTagArray TAGSQ() { return {ltSelkarquery}; }
  static TLogTagArray VERYSLOW() { return {ltVerySlowQuery}; }
  static TLogTagArray SLOWLOCK() { return {ltSlowLock}; }
  static TLogTagArray PUSH() { return {ltPush}; }
};

class TLoggerUtils {
 public:
  static TLogTagArray LogTagsToLogTagArray(std::initializer_list<TLogTag> tags) { return TLogTagArray(tags); }

  // timestamp GUID [LEVEL] [TAG, TAG] {session} [ms] "context" "data" "version"
  static QString SimpleFormat(TLogLevel level, const QString& context, const QString& data,
                              const QString& hoploSessionId, const QString& version, const QUuid& id,
                              TDateTime timestamp, TDateTime duration, const TLogTagArray& tags);
};
