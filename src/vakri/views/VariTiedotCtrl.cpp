#include "vakri/views/VariTiedotCtrl.h"

#include "platform/Exceptions.h"

namespace {
TVariTiedotTehdas& Tehdas() {
  static TVariTiedotTehdas t;
  return t;
}
}  // namespace

void SetVariTiedotTehdas(TVariTiedotTehdas Tehdas_) { Tehdas() = std::move(Tehdas_); }

TVariTiedotLista* UusiVariTiedotLista(TComponent* Owner, TVariListaLaji Laji) {
  if (!Tehdas()) throw Exception(QStringLiteral("The colour grids are not installed"));
  return Tehdas()(Owner, Laji);
}
