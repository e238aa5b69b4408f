/*
 * Converts pixel sizes between 96 per inch and the screen's value. That value is a single variable
 * here: both conversions read it, and TScreenPixelsScope swaps it and puts it back, so nested
 * scopes must end in reverse order.
 */
#include "controls/LargeFonts.h"

#include <QString>
#include <cfenv>
#include <cmath>
#include <limits>

namespace {
int32_t LargeFontsPixels = 96;

int32_t LargeFontsRound(double v) {
  // Halves go to the even neighbour, as the original rounding does.
  const double r = std::nearbyint(v);
  // Written as a negation so that NaN, which fails both comparisons, throws too instead of
  // reaching the cast.
  if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
        r <= static_cast<double>(std::numeric_limits<int32_t>::max())))
    throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<int32_t>(r);
}

void LargeFontsCheck() {
  if (LargeFontsPixels == 0) throw TLargeFontsException(QStringLiteral("ScreenPixels = 0"));
}
}  // namespace

int32_t ScreenPixels() { return LargeFontsPixels; }
void SetScreenPixels(int32_t Value) { LargeFontsPixels = Value; }

int32_t ScaleByDpi(int32_t Value, uint8_t Mode, float Factor) {
  LargeFontsCheck();
  // Factor counts only off 96: ScaleByDpi90(10) is 10 at 96 and 11 at 120 (11.25 rounded).
  if (LargeFontsPixels == 96) return Value;
  switch (Mode) {
    case 0:
      // Truncates where mode 1 rounds: 23 at 120 is 28.75, so 28 here and 29 there.
      return static_cast<int32_t>(static_cast<int64_t>(Value) * LargeFontsPixels / 96);
    case 1:
      return LargeFontsRound(static_cast<double>(Factor) * Value * LargeFontsPixels / 96.0);
    default:
      return Value;
  }
}

int32_t UnscaleByDpi(int32_t Value, uint8_t Mode) {
  LargeFontsCheck();
  if (LargeFontsPixels == 96) return Value;
  switch (Mode) {
    case 0:
      return static_cast<int32_t>(static_cast<int64_t>(Value) * 96 / LargeFontsPixels);
    case 1:
      return LargeFontsRound(static_cast<double>(Value) * 96.0 / LargeFontsPixels);
    default:
      return Value;
  }
}

int32_t ScaleByDpi90(int32_t Value) { return ScaleByDpi(Value, 1, 0.9f); }
int32_t ScaleByDpi130(int32_t Value) { return ScaleByDpi(Value, 1, 1.3f); }

TScreenPixelsScope::TScreenPixelsScope(int32_t Value) : FOld(LargeFontsPixels) { LargeFontsPixels = Value; }
TScreenPixelsScope::~TScreenPixelsScope() { LargeFontsPixels = FOld; }
