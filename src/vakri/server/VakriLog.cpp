/*
 * Puts the name of a timetable database into log texts before handing them to TLog. Overloads that
 * take a TVakriKoulu turn it into a name with KouluTiedosto and call the overload that takes a
 * string; that one builds the text with EntryText and passes context and tags on unchanged. No
 * state is kept here; a timer returned by a logging call is what EndTiming takes.
 */
#include "vakri/server/VakriLog.h"

#include "vakri/model/VakriBase.h"

// An empty result, as for a null school, makes EntryText leave the message without a database
// part.
QString TVakriLog::KouluTiedosto(const TVakriKoulu* VakriKoulu) {
  if (VakriKoulu == nullptr) return QString();
  try {
    return VakriKoulu->Tiedosto().isEmpty() ? VakriKoulu->Kuvaus() : VakriKoulu->Tiedosto();
  } catch (const std::exception&) {
    // A std::exception while reading the school costs the entry its database name, not the entry
    // itself: the message is still logged with its data alone.
    return QString();
  }
}

QString TVakriLog::EntryText(const QString& Data, const QString& VakriTiedosto) {
  if (VakriTiedosto.isEmpty()) return Data;
  // Names may come from Windows clients: both separators count.
  QString name = VakriTiedosto.mid(std::max(VakriTiedosto.lastIndexOf(QLatin1Char('\\')),
                                            VakriTiedosto.lastIndexOf(QLatin1Char('/'))) + 1);
  // The folder is already cut off here, so a dot in a folder name does no harm:
  // "C:\data.v2\autumn" gives "autumn". Only the last extension goes: "a.b.txt" becomes "a.b".
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  // The two-argument arg() fills both places in one pass, so a "%2" inside Data stays as text.
  // With empty Data the result starts with a space, which trimmed() removes: " database: autumn"
  // becomes "database: autumn".
  return QStringLiteral("%1 database: %2").arg(Data, name).trimmed();
}

TLogTimer TVakriLog::Debug(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                           const TLogTagArray& Tags) {
  return Debug(Context, Data, KouluTiedosto(VakriKoulu), Tags);
}

TLogTimer TVakriLog::Debug(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                           const TLogTagArray& Tags) {
  return TLog::Debug(Context, EntryText(Data, VakriTiedosto), Tags);
}

TLogTimer TVakriLog::Verbose(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                             const TLogTagArray& Tags) {
  return Verbose(Context, Data, KouluTiedosto(VakriKoulu), Tags);
}

TLogTimer TVakriLog::Verbose(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                             const TLogTagArray& Tags) {
  return TLog::Verbose(Context, EntryText(Data, VakriTiedosto), Tags);
}

TLogTimer TVakriLog::Info(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                          const TLogTagArray& Tags) {
  return Info(Context, Data, KouluTiedosto(VakriKoulu), Tags);
}

TLogTimer TVakriLog::Info(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                          const TLogTagArray& Tags) {
  return TLog::Info(Context, EntryText(Data, VakriTiedosto), Tags);
}

TLogTimer TVakriLog::Timing(const QString& Context, const TVakriKoulu* VakriKoulu, const QString& Data,
                            const TLogTagArray& Tags) {
  return Timing(Context, KouluTiedosto(VakriKoulu), Data, Tags);
}

// File and data stand in the opposite order from the other string overloads. Both are QString, so
// swapped arguments would still compile.
TLogTimer TVakriLog::Timing(const QString& Context, const QString& VakriTiedosto, const QString& Data,
                            const TLogTagArray& Tags) {
  return TLog::Timing(Context, EntryText(Data, VakriTiedosto), Tags);
}

void TVakriLog::Warning(const QString& Context, const QString& Data, const TVakriKoulu* VakriKoulu,
                        const TLogTagArray& Tags) {
  Warning(Context, Data, KouluTiedosto(VakriKoulu), Tags);
}

void TVakriLog::Warning(const QString& Context, const QString& Data, const QString& VakriTiedosto,
                        const TLogTagArray& Tags) {
  TLog::Warning(Context, EntryText(Data, VakriTiedosto), Tags);
}

void TVakriLog::Error(const QString& Context, const QString& Data, const std::exception& E,
                      const TVakriKoulu* VakriKoulu, const TLogTagArray& Tags) {
  Error(Context, Data, E, KouluTiedosto(VakriKoulu), Tags);
}

void TVakriLog::Error(const QString& Context, const QString& Data, const std::exception& E,
                      const QString& VakriTiedosto, const TLogTagArray& Tags) {
  TLog::Error(Context, EntryText(Data, VakriTiedosto), E, Tags);
}

void TVakriLog::Error(const QString& Context, const std::exception& E, const TVakriKoulu* VakriKoulu,
                      const TLogTagArray& Tags) {
  Error(Context, E, KouluTiedosto(VakriKoulu), Tags);
}

void TVakriLog::Error(const QString& Context, const std::exception& E, const QString& VakriTiedosto,
                      const TLogTagArray& Tags) {
  // With no data text the entry reads just "database: name", or is empty without a file, and the
  // exception carries the rest.
  TLog::Error(Context, EntryText(QString(), VakriTiedosto), E, Tags);
}

void TVakriLog::EndTiming(const TLogTimer& LogTimer) { TLog::EndTiming(LogTimer); }
