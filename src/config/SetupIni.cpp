/*
 * Holds settings in memory as sections of named values, filled from an ini file, the environment
 * and the running program. The readers all reach LookupValue, which settles precedence by each
 * value's source: a run-time value wins over the environment, and the environment over the file.
 * Names match without regard to case. ReadIni adds to what is already held, and WriteIni saves all
 * sections in their stored order. Problems gather in FErrors, which ReadIni empties when it
 * starts.
 */
#include "config/SetupIni.h"

#include "Utils/Log.h"
#include "Utils/QuorFileUtils.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"
#include "platform/StrUtils.h"
#include "platform/SysInfo.h"

// The section keeps ownership of the returned value. It is null when no name matches.
TSetupValue* TSetupSection::Get(const QString& valueName) const {
  for (const auto& v : FValues)
    if (AnsiSameText(v->Name(), valueName)) return v.get();
  return nullptr;
}

TSetupValue* TSetupSection::Append(const QString& valueName) {
  auto v = std::make_unique<TSetupValue>();
  v->SetName(valueName);
  FValues.push_back(std::move(v));
  // The values are held by pointer, so this address stays valid when later appends make the vector
  // grow.
  return FValues.back().get();
}

TSetupIni::TSetupIni() = default;

TSetupIni::TSetupIni(const QString& appName) : FAppName(appName) {}

TSetupIni::~TSetupIni() = default;

TSetupSection* TSetupIni::FindSection(const QString& name) const {
  for (const auto& s : FSections)
    if (AnsiSameText(s->Name(), name)) return s.get();
  return nullptr;
}

// Keeps one value per section and name, creating either when missing. A repeated key overwrites
// the value and its source but keeps its place, so the last of two equal keys in a file wins.
TSetupValue* TSetupIni::StoreValue(const QString& section, const QString& name, const QString& value,
                                   TSetupValueSource source) {
  TSetupSection* sec = FindSection(section);
  if (!sec) {
    FSections.push_back(std::make_unique<TSetupSection>(section));
    sec = FSections.back().get();
  }
  TSetupValue* v = sec->Get(name);
  if (!v) v = sec->Append(name);
  v->SetValue(value);
  v->SetSource(source);
  return v;
}

QString TSetupIni::EnvironmentValue(const QString& section, const QString& name) const {
  // Without an application name the environment is not consulted. With "client", section "Admin"
  // and name "Versio" the variable is CLIENT_ADMIN_VERSIO.
  if (FAppName.isEmpty()) return QString();
  return GetEnvironmentVariable(UpperCase(FAppName + QLatin1Char('_') + section + QLatin1Char('_') + name));
}

TSetupValue* TSetupIni::LookupValue(const QString& section, const QString& name) {
  TSetupSection* sec = FindSection(section);
  TSetupValue* found = sec ? sec->Get(name) : nullptr;
  // Only a missing value or one from the file can be overridden; run-time values and those already
  // taken from the environment return at once.
  if (found && found->Source() != ssIni) return found;
  const QString env = EnvironmentValue(section, name);
  // The variable's text is stored with its source, so the next lookup stops at the test above. An
  // empty variable counts as unset.
  if (!env.isEmpty()) return StoreValue(section, name, env, ssEnvVar);
  return found;
}

bool TSetupIni::ReadIni() {
  FErrors.clear();
  if (FFileName.isEmpty() || !FileExists(FFileName)) return false;
  TQuorFileReader reader(FFileName, csAnsi);
  QString current;
  while (!reader.EoF()) {
    const QString line = Trim(reader.ReadTextLine());
    if (line.isEmpty()) continue;
    if (line.startsWith(QLatin1Char('['))) {
      const qsizetype close = line.indexOf(QLatin1Char(']'));
      // For "[Admin]" the bracket is at 6, so five characters from index 1 give "Admin". A line
      // without the closing bracket leaves the previous section in force.
      if (close >= 0) current = line.mid(1, close - 1);
      continue;
    }
    // The first equals sign divides the line, so "Url=a=b" gives "Url" and "a=b". A line such as
    // "#Url=x" is stored under the name "#Url", which keeps commented values when the file is
    // written again.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = Trim(line.left(eq));
    QString value = Trim(line.mid(eq + 1));
    // Quotes are removed after trimming, one at each end, so spaces inside them survive.
    if (value.startsWith(QLatin1Char('"'))) value.remove(0, 1);
    if (!value.isEmpty() && value.endsWith(QLatin1Char('"'))) value.chop(1);
    // Keys before the first section header are dropped.
    if (current.isEmpty()) continue;
    StoreValue(current, key, value, ssIni);
  }
  FChanged = false;
  return true;
}

void TSetupIni::WriteIni() {
  if (FFileName.isEmpty()) return;
  try {
    TQuorFileWriter writer(FFileName, csUtf);
    writer.SetLineBreakFormat(lbUnix);
    // Written beside the old file and renamed over it at the end: a write
    // that fails halfway must not cost the settings already saved.
    writer.SetWriteThenRename(true);
    // The writer touches the file only on the first write: open it now so
    // that an empty content still replaces the old file.
    writer.Open();
    for (const auto& sec : FSections) {
      writer.WriteTextLine(QLatin1Char('[') + sec->Name() + QLatin1Char(']'));
      for (const auto& v : sec->Values()) writer.WriteTextLine(v->Name() + QLatin1Char('=') + v->Value());
      writer.WriteTextLine(QString());
    }
    // Must follow the last write. If anything throws before this, FChanged is not cleared and the
    // failure is logged and added to FErrors instead of reaching the caller.
    writer.Commit();
    FChanged = false;
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TSetupIni.WriteIni"), e);
    AddToStrArray(FErrors, QStringLiteral("Saving file failed"));
  }
}

QString TSetupIni::ReadString(const QString& section, const QString& name, const QString& defaultValue,
                              bool required) {
  return GetValue(section, name, defaultValue, required);
}

QString TSetupIni::GetValue(const QString& section, const QString& name, const QString& defaultValue,
                            bool required) {
  // A value that exists but is empty is returned as it is; the default serves only a missing one.
  if (TSetupValue* v = LookupValue(section, name)) return v->Value();
  // A missing required value is an error only without a default text. ReadInteger passes an empty
  // one, so there it is recorded even when a numeric default exists.
  if (required && defaultValue.isEmpty())
    AddToStrArray(FErrors, QStringLiteral("Missing value %1 from %2").arg(name, section));
  return defaultValue;
}

int32_t TSetupIni::ReadInteger(const QString& section, const QString& name, int32_t defaultValue, bool required) {
  const QString s = GetValue(section, name, QString(), required);
  int value = 0;
  // Missing, empty and non-numeric texts such as "12x" all give the default.
  if (s.isEmpty() || !TryStrToInt(s, value)) return defaultValue;
  return value;
}

int32_t TSetupIni::ReadInteger(const QString& section, const QString& primary, const QString& secondary,
                               int32_t defaultValue, bool required) {
  // The secondary name is read only when the primary is absent. If both are absent the primary is
  // read, so an error names that one.
  if (!FindValue(section, primary) && FindValue(section, secondary))
    return ReadInteger(section, secondary, defaultValue, required);
  return ReadInteger(section, primary, defaultValue, required);
}

double TSetupIni::ReadFloat(const QString& section, const QString& name, double defaultValue) {
  const QString s = GetValue(section, name, QString(), false);
  double value = 0;
  if (s.isEmpty() || !TryStrToFloat(s, value)) return defaultValue;
  return value;
}

bool TSetupIni::ReadBoolean(const QString& section, const QString& name, bool defaultValue) {
  // A present value that is neither a yes nor a no text also gives the default.
  if (!FindValue(section, name)) return defaultValue;
  const QString s = GetValue(section, name, QString(), false);
  if (IsYesText(s)) return true;
  if (IsNoText(s)) return false;
  return defaultValue;
}

bool TSetupIni::FindValue(const QString& section, const QString& name) {
  // Not a pure test: the lookup may store a value found in the environment.
  return LookupValue(section, name) != nullptr;
}

bool TSetupIni::MissingOrEmpty(const QString& section, const QString& name) {
  return GetValue(section, name, QString(), false).isEmpty();
}

void TSetupIni::AddValue(const QString& section, const QString& name, const QString& value) {
  // The run-time source puts this value ahead of the environment in later lookups.
  StoreValue(section, name, value, ssRunTime);
}

void TSetupIni::CommentValue(const QString& section, const QString& name) {
  TSetupSection* sec = FindSection(section);
  TSetupValue* v = sec ? sec->Get(name) : nullptr;
  if (!v) return;
  // After "Url" becomes "#Url", a search for "Url" no longer finds it here, and WriteIni saves the
  // line as a comment with its value intact.
  v->SetName(QLatin1Char('#') + v->Name());
  FChanged = true;
}

// Frees the sections and values, so pointers obtained earlier become invalid.
void TSetupIni::Clear() { FSections.clear(); }
