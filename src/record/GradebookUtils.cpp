#include "record/GradebookUtils.h"

TGradebookSuorKantaMode TGradebookHelper::StringToSuorKantaMode(const QString& Value) {
  return Value == QStringLiteral("gradebook-oppsuor-kanta") ? gbOppSuor : gbPkSuor;
}
