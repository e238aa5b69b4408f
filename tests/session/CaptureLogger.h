// A logger that keeps every entry as "context data", so tests can look for
// what was (or must not be) logged.
#pragma once

#include <QString>
#include <QStringList>
#include <mutex>

#include "Utils/Log.h"

namespace sessiontest {

class TCaptureLogger : public ILogger {
 public:
  void Log(TLogLevel, const QString& context, const QString& data, const QString&, const QString&, const QUuid&,
           TDateTime, TDateTime, const TLogTagArray&) override {
    std::lock_guard<std::mutex> hold(FMutex);
    FLines << context + QStringLiteral(" ") + data;
  }
  QStringList Lines() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FLines;
  }
  QString Text() { return Lines().join(QLatin1Char('\n')); }

 private:
  std::mutex FMutex;
  QStringList FLines;
};

}  // namespace sessiontest
