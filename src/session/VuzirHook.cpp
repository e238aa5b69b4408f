/*
 * Keeps one atomic pointer to the installed indicator and passes the session's progress calls on
 * to it, answering false or 0 while none is installed.
 */
#include "session/VuzirHook.h"

#include <atomic>

namespace {
std::atomic<TVuzirIndicator*> GVuzir{nullptr};
}

void TVuzirIndicator::Update(int64_t Index, int64_t Total) {
  if (!Visible()) return;
  // Example: 2 of 3 gives 200 / 3 = 66, the fraction dropped.
  SetProsentti(Total <= 0 ? 0 : static_cast<int32_t>(Index * 100 / Total));
}

TVuzirIndicator* Vuzir() { return GVuzir.load(); }

TVuzirIndicator* SetVuzir(TVuzirIndicator* Value) { return GVuzir.exchange(Value); }

bool VuzirVisible() {
  TVuzirIndicator* v = Vuzir();
  return v && v->Visible();
}

void VuzirShowForm() {
  if (TVuzirIndicator* v = Vuzir()) v->ShowForm(nullptr);
}

void VuzirHideForm() {
  if (TVuzirIndicator* v = Vuzir()) v->HideForm();
}

int32_t VuzirProsentti() {
  TVuzirIndicator* v = Vuzir();
  return v ? v->Prosentti() : 0;
}

void VuzirSetProsentti(int32_t Value) {
  if (TVuzirIndicator* v = Vuzir()) v->SetProsentti(Value);
}
