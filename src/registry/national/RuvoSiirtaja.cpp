/*
 * Counts every call of ToArcView in one atomic shared by all instances, and logs that the exchange
 * was opened.
 */
#include "registry/national/RuvoSiirtaja.h"

#include <atomic>

#include "Utils/Log.h"

namespace {
std::atomic<int> RuvoSiirtajaCount{0};
}  // namespace

void TRuvoSiirtaja::ToArcView() {
  ++RuvoSiirtajaCount;
  TLog::Info(QStringLiteral("TRuvoSiirtaja.ToArcView"), QStringLiteral("route-planning exchange opened"));
}

int TRuvoSiirtaja::ToArcViewCount() { return RuvoSiirtajaCount.load(); }
