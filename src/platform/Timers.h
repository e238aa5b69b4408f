// Timer component: OnTimer every Interval milliseconds while Enabled and
// the event loop runs.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Graphics.h"

class QTimer;

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner = nullptr);
  ~TTimer() override;

  // Milliseconds (default 1000); 0 stops the timer. Setting it restarts
  // the count.
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned ms);
  // Default true; setting it (again) restarts the count.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);

  // Called every Interval while Enabled (nothing happens without it).
  TNotifyEvent OnTimer;
  void SetOnTimer(TNotifyEvent handler);

  // True while the underlying timer counts.
  bool Active() const;

 protected:
  virtual void Timer();

 private:
  void Update();
  unsigned FInterval = 1000;
  bool FEnabled = true;
  std::unique_ptr<QTimer> FTimer;
};
