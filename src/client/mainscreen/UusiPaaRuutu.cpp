#include "client/mainscreen/UusiPaaRuutu.h"

namespace {
bool PaaRuutuShowFieldNumbers = false;
}  // namespace

bool ShowFieldNumbers() { return PaaRuutuShowFieldNumbers; }
void SetShowFieldNumbers(bool Value) { PaaRuutuShowFieldNumbers = Value; }
