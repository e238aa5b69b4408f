// Log entries of the timetabling module: each names the timetable database
// it concerns, so that the logs of a client with several timetables open
// tell them apart.
#pragma once

#include <QString>
#include <exception>

#include "Utils/Log.h"
#include "Utils/LogConstants.h"

class TVakriKoulu;

class TVakriLog {
 public:
  static TLogTimer Debug(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                         const TLogTagArray& Tags = {});
  static TLogTimer Debug(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                         const TLogTagArray& Tags = {});
  static TLogTimer Verbose(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                           const TLogTagArray& Tags = {});
  static TLogTimer Verbose(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                           const TLogTagArray& Tags = {});
  static TLogTimer Info(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                        const TLogTagArray& Tags = {});
  static TLogTimer Info(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                        const TLogTagArray& Tags = {});
  static TLogTimer Timing(const QString& Context, const TVakriKoulu* VakriKoulu, const QString& Data,
                          const TLogTagArray& Tags = {});
  static TLogTimer Timing(const QString& Context, const QString& VakriTiedosto, const QString& Data,
                          const TLogTagArray& Tags = {});
  static void Warning(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                      const TLogTagArray& Tags = {});
  static void Warning(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                      const TLogTagArray& Tags = {});
  static void Error(const QString& Context, const QString& Data, const std::exception& E,
                    const TVakriKoulu* VakriKoulu, const TLogTagArray& Tags = {});
  static void Error(const QString& Context, const QString& Data, const std::exception& E,
                    const QString& VakriTiedosto, const TLogTagArray& Tags = {});
  static void Error(const QString& Context, const std::exception& E, const TVakriKoulu* VakriKoulu,
                    const TLogTagArray& Tags = {});
  static void Error(const QString& Context, const std::exception& E, const QString& VakriTiedosto,
                    const TLogTagArray& Tags = {});
  static void EndTiming(const TLogTimer& LogTimer);

  // The school's database file name, else its description; empty for none.
  static QString KouluTiedosto(const TVakriKoulu* VakriKoulu);
  // "<data> database: <name>" (name without folder and extension), trimmed;
  // the data alone when the file name is empty.
  static QString EntryText(const QString& Data, const QString& VakriTiedosto);
};
