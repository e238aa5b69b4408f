// The settings file reader and writer: "[Section]" headers and "Key=Value"
// lines held in memory, typed lookups, and an environment override: with an
// application name, the variable APPNAME_SECTION_KEY (upper case) wins over
// the file whenever it is set and not empty.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/Object.h"

enum TSetupValueSource { ssIni, ssEnvVar, ssRunTime };

class TSetupValue : public TObject {
 public:
  const QString& Name() const { return FName; }
  void SetName(const QString& value) { FName = value; }
  const QString& Value() const { return FValue; }
  void SetValue(const QString& value) { FValue = value; }
  TSetupValueSource Source() const { return FSource; }
  void SetSource(TSetupValueSource value) { FSource = value; }

 private:
  QString FName;
  QString FValue;
  TSetupValueSource FSource = ssIni;
};

class TSetupSection : public TObject {
 public:
  explicit TSetupSection(const QString& name) : FName(name) {}

  const QString& Name() const { return FName; }
  // In the order the keys were first stored.
  const std::vector<std::unique_ptr<TSetupValue>>& Values() const { return FValues; }
  // The key of that name (any letter case), or nullptr.
  TSetupValue* Get(const QString& valueName) const;
  TSetupValue* Append(const QString& valueName);

 private:
  QString FName;
  std::vector<std::unique_ptr<TSetupValue>> FValues;
};

class TSetupIni : public TObject {
 public:
  // Without an application name the environment is never consulted.
  TSetupIni();
  explicit TSetupIni(const QString& appName);
  ~TSetupIni() override;
  TSetupIni(const TSetupIni&) = delete;
  TSetupIni& operator=(const TSetupIni&) = delete;

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  const TStringArray& Errors() const { return FErrors; }
  bool Changed() const { return FChanged; }
  const std::vector<std::unique_ptr<TSetupSection>>& Sections() const { return FSections; }

  // Merges FileName into memory; false (memory untouched) when there is no
  // such file. A file that cannot be opened raises the reader's exception.
  // Malformed lines are skipped.
  bool ReadIni();
  // UTF-8 with the byte order mark, LF line ends; a failure is logged and
  // recorded in Errors, never raised.
  void WriteIni();

  QString ReadString(const QString& section, const QString& name, const QString& defaultValue, bool required = false);
  QString GetValue(const QString& section, const QString& name, const QString& defaultValue, bool required = false);
  int32_t ReadInteger(const QString& section, const QString& name, int32_t defaultValue, bool required = false);
  // Secondary is read instead of Primary when only Secondary is found.
  int32_t ReadInteger(const QString& section, const QString& primary, const QString& secondary, int32_t defaultValue,
                      bool required);
  double ReadFloat(const QString& section, const QString& name, double defaultValue);
  bool ReadBoolean(const QString& section, const QString& name, bool defaultValue);
  bool FindValue(const QString& section, const QString& name);
  bool MissingOrEmpty(const QString& section, const QString& name);
  // Stored as a run-time value: it answers lookups before the environment.
  void AddValue(const QString& section, const QString& name, const QString& value);
  // Renames a stored key to "#" + name, so that it no longer matches.
  void CommentValue(const QString& section, const QString& name);
  void Clear();

 private:
  TSetupSection* FindSection(const QString& name) const;
  TSetupValue* StoreValue(const QString& section, const QString& name, const QString& value,
                          TSetupValueSource source);
  QString EnvironmentValue(const QString& section, const QString& name) const;
  TSetupValue* LookupValue(const QString& section, const QString& name);

  QString FAppName;
  std::vector<std::unique_ptr<TSetupSection>> FSections;
  QString FFileName;
  TStringArray FErrors;
  bool FChanged = false;
};
