// Scoped changes of process state for the configuration tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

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

}  // namespace configtest
