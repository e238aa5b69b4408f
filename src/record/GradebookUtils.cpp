#include "record/GradebookUtils.h"

#include <atomic>

TGradebookSuorKantaMode TGradebookHelper::StringToSuorKantaMode(const QString& Value) {
  return Value == QStringLiteral("gradebook-oppsuor-kanta") ? gbOppSuor : gbPkSuor;
}

namespace {
std::atomic<int32_t> GValittuLukuvuosi{0};
}  // namespace

int32_t ValittuLukuvuosi() { return GValittuLukuvuosi.load(); }

void SetValittuLukuvuosi(int32_t Value) { GValittuLukuvuosi.store(Value); }
