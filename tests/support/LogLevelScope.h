// The log level for a scope: the level found is put back when it ends.
#pragma once

#include "Utils/Log.h"

namespace testsupport {

class TLogLevelScope {
 public:
  TLogLevelScope() : FSaved(TLog::Level()) {}
  explicit TLogLevelScope(int32_t Level) : TLogLevelScope() { TLog::SetLevel(Level); }
  ~TLogLevelScope() { TLog::SetLevel(FSaved); }
  TLogLevelScope(const TLogLevelScope&) = delete;
  TLogLevelScope& operator=(const TLogLevelScope&) = delete;

 private:
  TLogLevel FSaved;
};

}  // namespace testsupport
