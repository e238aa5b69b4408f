/*
 * Keeps one program-wide flag private to this file, reached through two functions.
 */
#include "vakri/model/VakriJaksoValinta.h"

namespace {
bool VakriJaksoValintaNaytaKoeviikot = false;
}  // namespace

bool NaytaKoeviikot() { return VakriJaksoValintaNaytaKoeviikot; }

void SetNaytaKoeviikot(bool Value) { VakriJaksoValintaNaytaKoeviikot = Value; }
