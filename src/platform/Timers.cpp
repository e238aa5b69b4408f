#include "platform/Timers.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), FTimer(std::make_unique<QTimer>()) {
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Timer(); });
  Update();
}

TTimer::~TTimer() { FTimer->stop(); }

void TTimer::SetInterval(unsigned ms) {
  if (ms == FInterval) return;
  FInterval = ms;
  Update();
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  Update();
}

bool TTimer::Active() const { return FTimer->isActive(); }

void TTimer::Update() {
  FTimer->stop();
  // The original counts only with a handler; the handler may also be set
  // directly, so the check is repeated when the timer fires.
  if (FEnabled && FInterval > 0) FTimer->start(static_cast<int>(std::min<unsigned>(FInterval, INT32_MAX)));
}

void TTimer::Timer() {
  if (FEnabled && OnTimer) OnTimer(this);
}
