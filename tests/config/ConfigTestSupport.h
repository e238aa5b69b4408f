// Scoped changes of process state and a log capture for the configuration
// tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <mutex>

#include "Utils/Log.h"

namespace configtest {

// Sets an environment variable for one scope and restores the old state.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value) : FName(name) {
    FHad = qEnvironmentVariableIsSet(name);
    FOld = qgetenv(name);
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (FHad)
      qputenv(FName, FOld);
    else
      qunsetenv(FName);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* FName;
  bool FHad = false;
  QByteArray FOld;
};

// Makes Folder the current folder for one scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const QString& folder) : FOld(QDir::currentPath()) { QDir::setCurrent(folder); }
  ~ScopedCurrentDir() { QDir::setCurrent(FOld); }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

 private:
  QString FOld;
};

// Keeps every log line as "context: data".
class TLogCapture : public ILogger {
 public:
  void Log(TLogLevel, const QString& context, const QString& data, const QString&, const QString&, const QUuid&,
           TDateTime, TDateTime, const TLogTagArray&) override {
    std::lock_guard<std::mutex> lock(FMutex);
    FText += context + ": " + data + "\n";
  }
  QString Text() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FText;
  }

 private:
  std::mutex FMutex;
  QString FText;
};

}  // namespace configtest
