#include "vakri/views/VakriSelkarTunnistus.h"

#include "vakri/model/VakriBase.h"

namespace {
TTunnistaSelkarsessaHook& Hook() {
  static TTunnistaSelkarsessaHook h;
  return h;
}
}  // namespace

void SetTunnistaSelkarsessaHook(TTunnistaSelkarsessaHook Value) { Hook() = std::move(Value); }

TSafeTList* TunnistaSelkarsessa(const QString& Rekisteri, const TSafeTList* Oliot, bool Ilmoita) {
  if (Hook()) return Hook()(Rekisteri, Oliot, Ilmoita);
  auto* tulos = new TSafeTList();
  for (int i = 0; Oliot && i < Oliot->Count(); ++i)
    if (auto* r = dynamic_cast<TResurssi*>(static_cast<TVakriBaseClass*>(Oliot->Items(i))))
      if (r->SelkarKorttiNro() > 0) tulos->Add(r);
  return tulos;
}
