/*
 * Builds the single text line that stands for one log entry. SimpleFormat looks up the level and
 * each tag through the two name functions, cleans the free text and then joins the fields in a
 * fixed order. Nothing is shared or kept between calls, so TFileLogger::Log can format before it
 * takes its lock and hold the lock for the writing alone.
 */
#include "Utils/LogConstants.h"

#include <cmath>

#include "Utils/ThreadLock.h"
#include "Utils/utils.h"

QString LogLevelName(TLogLevel level) {
  switch (level) {
    case llNone: return QStringLiteral("NONE");
    case llError: return QStringLiteral("ERROR");
    case llWarning: return QStringLiteral("WARNING");
    case llInfo: return QStringLiteral("INFO");
    case llDebug: return QStringLiteral("DEBUG");
    case llVerbose: return QStringLiteral("VERBOSE");
    case llTiming: return QStringLiteral("TIMING");
  }
  // A value outside the enumeration gives an empty name, so the line shows empty brackets in that
  // place instead of failing.
  return QString();
}

QString LogTagName(TLogTag tag) {
  switch (tag) {
    case ltConnection: return QStringLiteral("CONNECTION");
    case ltAuth: return QStringLiteral("AUTHENTICATION");
    case ltBackup: return QStringLiteral("BACKUP");
    case ltSlowQuery: return QStringLiteral("SLOWQUERY");
    case ltWebServer: return QStringLiteral("WEBSERVER");
    case ltDatabaseError: return QStringLiteral("DATABASE-ERROR");
    case ltSelkarquery: return QStringLiteral("SQ");
    case ltVerySlowQuery: return QStringLiteral("VERYSLOW");
    case ltSlowLock: return QStringLiteral("SLOWLOCK");
    case ltPush: return QStringLiteral("PUSH");
  }
  return QString();
}

QString TLoggerUtils::SimpleFormat(TLogLevel level, const QString& context, const QString& data,
                                   const QString& hoploSessionId, const QString& version, const QUuid& id,
                                   TDateTime timestamp, TDateTime duration, const TLogTagArray& tags) {
  QString tagText;
  for (size_t i = 0; i < tags.size(); ++i) {
    if (i > 0) tagText += QLatin1String(", ");
    tagText += LogTagName(tags[i]);
  }
  // TDateTime counts days, so the factor is the milliseconds of one day: a duration of 0.5/86400
  // prints as 500. A positive time under half a millisecond prints 0, while zero or a negative one
  // prints a dash.
  const QString durationText =
      duration > 0 ? QString::number(std::llround(duration * 86400000.0)) : QStringLiteral("-");

  // Double quotes mark where the context and the data begin and end, so those inside the two texts
  // become apostrophes.
  QString quotedContext = context;
  quotedContext.replace(QLatin1Char('"'), QLatin1Char('\''));
  // One entry is one line: line breaks of the data become tabs.
  QString quotedData = data;
  // The pair goes first so that a Windows line break gives one tab; replacing the lone line feed
  // first would leave its carriage return behind.
  quotedData.replace(QLatin1String("\r\n"), QLatin1String("\t"));
  quotedData.replace(QLatin1Char('\n'), QLatin1Char('\t'));
  quotedData.replace(QLatin1Char('"'), QLatin1Char('\''));

  QString line;
  // An estimate to save reallocations; tags and session id are not counted, and the string grows
  // if they need more.
  line.reserve(96 + context.size() + data.size() + version.size());
  line += DateTimeToIsoText(timestamp, true, false);
  line += QLatin1Char(' ');
  line += GuidText(id);
  line += QLatin1String(" [");
  line += LogLevelName(level);
  line += QLatin1String("] [");
  line += tagText;
  line += QLatin1String("] {");
  line += hoploSessionId.isEmpty() ? QStringLiteral("-") : hoploSessionId;
  line += QLatin1String("} [");
  line += durationText;
  line += QLatin1String("] \"");
  line += quotedContext;
  line += QLatin1String("\" \"");
  line += quotedData;
  line += QLatin1String("\" \"");
  line += version;
  line += QLatin1Char('"');
  return line;
}
