// Scaling of pixel sizes designed for 96 pixels per inch to the screen.
#pragma once

#include <cstdint>

#include "platform/Exceptions.h"

SELKAR_DECLARE_EXCEPTION(TLargeFontsException, Exception)

// The screen's pixels per inch; 96 until the main form sets it.
int32_t ScreenPixels();
void SetScreenPixels(int32_t Value);

// Mode 0: Value * ScreenPixels div 96; mode 1: Factor * Value *
// ScreenPixels / 96 rounded half to even; other modes: Value.
int32_t ScaleByDpi(int32_t Value, uint8_t Mode = 0, float Factor = 1.0f);
int32_t UnscaleByDpi(int32_t Value, uint8_t Mode = 0);
int32_t ScaleByDpi90(int32_t Value);
int32_t ScaleByDpi130(int32_t Value);

// Sets ScreenPixels for a scope and restores the previous value.
class TScreenPixelsScope {
 public:
  explicit TScreenPixelsScope(int32_t Value);
  ~TScreenPixelsScope();
  TScreenPixelsScope(const TScreenPixelsScope&) = delete;
  TScreenPixelsScope& operator=(const TScreenPixelsScope&) = delete;

 private:
  int32_t FOld;
};
