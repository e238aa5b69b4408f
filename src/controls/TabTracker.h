// Reports Tab presses, with the Shift state, from the application's input
// stream; the card editor moves between its fields with them.
#pragma once

#include <functional>
#include <memory>

#include "platform/Forms.h"
#include "platform/Component.h"

using TTabMessage = std::function<void(TObject* Sender, bool ShiftPressed, bool& Handled)>;

// Trackers chain their handlers in the order they are made and may go in
// any order: one that goes while a later one is installed stays in the
// chain as a link that only passes the messages on.
class TTabTracker : public TPersistent {
 public:
  TTabTracker();
  ~TTabTracker() override;

  const TTabMessage& OnTabPress() const { return FOnTabPress; }
  void SetOnTabPress(TTabMessage Value) { FOnTabPress = std::move(Value); }
  bool ShiftPressed() const { return FShiftPressed; }

 private:
  struct TLinkki;
  struct TKasittelija;
  void EvMessage(TAppMessage& Msg, bool& Handled);

  // The application's message handler before this one (it still gets every
  // message, and gets the handler back when the tracker goes) and this
  // tracker while it lives.
  std::shared_ptr<TLinkki> FLinkki;
  bool FShiftPressed = false;
  TTabMessage FOnTabPress;
};
