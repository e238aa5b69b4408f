/*
 * Keeps one process-wide exam-week switch, off at start.
 */
#include "vakri/periods/VakriJaksoValinta.h"

namespace {
bool GNaytaKoeviikot = false;
}  // namespace

bool NaytaKoeviikot() { return GNaytaKoeviikot; }

void SetNaytaKoeviikot(bool Value) { GNaytaKoeviikot = Value; }
