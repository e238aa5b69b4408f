/*
 * Stores the indicator's visibility and percentage at once in atomics, and passes the matching
 * cursor steps to the main thread. Off that thread the cursor therefore follows later than the
 * values. TVuzirNaytto wraps showing and hiding in a scope.
 */
#include "controls/Juppari.h"

#include "controls/JuppariCursor.h"
#include "platform/Threads.h"

TVuzir::TVuzir() : FCursor(std::make_unique<TVuzirCursor>()) {
  SetVuzirCursor(FCursor.get());
  SetVuzir(this);
}

TVuzir::~TVuzir() {
  // Only its own registrations are cleared, so an indicator installed since then stays in place.
  if (Vuzir() == this) SetVuzir(nullptr);
  if (VuzirCursor() == FCursor.get()) SetVuzirCursor(nullptr);
}

TVuzir* VuzirJuppari() { return dynamic_cast<TVuzir*>(Vuzir()); }

void TVuzir::OnMainThread(std::function<void()> Step) {
  if (IsMainThread()) {
    Step();
    return;
  }
  // The screen cursor belongs to the main thread: the step follows there,
  // in order, and only while this indicator still exists.
  TThread::Queue(nullptr, [this, alive = std::weak_ptr<const bool>(FAlive), Step = std::move(Step)] {
    if (!alive.expired() && Vuzir() == this) Step();
  });
}

void TVuzir::ShowForm(TObject*) {
  FVisible = true;
  OnMainThread([this] { FCursor->Show(); });
}

void TVuzir::HideForm() {
  FVisible = false;
  FProsentti = 0;
  OnMainThread([this] { FCursor->Hide(); });
}

void TVuzir::SetProsentti(int32_t Value) {
  FProsentti = Value;
  OnMainThread([this, Value] {
    if (Value != FCursor->Prosentti()) FCursor->SetProsentti(Value);
  });
}

TVuzirNaytto::TVuzirNaytto() {
  // An inner scope finds the indicator visible and leaves hiding to the outer one.
  if (Vuzir() && !VuzirVisible()) {
    VuzirShowForm();
    FNayttaa = true;
  }
}

TVuzirNaytto::~TVuzirNaytto() {
  if (FNayttaa) VuzirHideForm();
}
