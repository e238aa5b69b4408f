// Reports Tab presses, with the Shift state, from the application's input
// stream; the card editor moves between its fields with them.
#pragma once

#include <functional>

#include "platform/Forms.h"
#include "platform/Component.h"

using TTabMessage = std::function<void(TObject* Sender, bool ShiftPressed, bool& Handled)>;

class TTabTracker : public TPersistent {
 public:
  TTabTracker();
  ~TTabTracker() override;

  const TTabMessage& OnTabPress() const { return FOnTabPress; }
  void SetOnTabPress(TTabMessage Value) { FOnTabPress = std::move(Value); }
  bool ShiftPressed() const { return FShiftPressed; }

 private:
  void EvMessage(TAppMessage& Msg, bool& Handled);

  // The application's message handler before this one; it still gets
  // every message, and gets the handler back when the tracker goes.
  TMessageEvent FPrevHandler;
  bool FShiftPressed = false;
  TTabMessage FOnTabPress;
};
