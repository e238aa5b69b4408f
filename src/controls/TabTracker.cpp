#include "controls/TabTracker.h"

#include "platform/Keys.h"

TTabTracker::TTabTracker() {
  FPrevHandler = Application->OnMessage;
  Application->OnMessage = [this](TAppMessage& Msg, bool& Handled) { EvMessage(Msg, Handled); };
}

TTabTracker::~TTabTracker() {
  if (TApplication* app = TApplication::Current()) app->OnMessage = FPrevHandler;
}

void TTabTracker::EvMessage(TAppMessage& Msg, bool& Handled) {
  if (FPrevHandler) FPrevHandler(Msg, Handled);
  if (Msg.Kind != TAppMessage::KeyDown && Msg.Kind != TAppMessage::KeyUp) return;
  const bool pressed = Msg.Kind == TAppMessage::KeyDown;
  if (pressed && Msg.Key == VK_TAB && FOnTabPress) FOnTabPress(this, FShiftPressed, Handled);
  if (Msg.Key == VK_SHIFT) FShiftPressed = pressed;
}
