// The transfer summary with 1,000 changed cards of three fields each: the
// change data read, the model built and the list of 2,000 lines filled.
// Goal: under 500 ms. The anchor fills the same 2,000 lines straight into
// the list, so the dialog's own share shows beside it.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "Utils/utils.h"
#include "controls/SiirtoListBox.h"
#include "platform/Forms.h"
#include "record/kortti.h"
#include "registry/register/siirtoyhteenveto.h"

namespace {

constexpr int kKortit = 1000;

QByteArray Pari(const QByteArray& Vanha, const QByteArray& Uusi) {
  return IntToRaw(static_cast<int32_t>(Vanha.size())) + Vanha + IntToRaw(static_cast<int32_t>(Uusi.size())) + Uusi;
}

const QByteArray& MuutosData() {
  static const QByteArray data = [] {
    TRekKorttiBase kaikki;
    kaikki.SetData(QByteArray(TRekKorttiBase::HeaderSize, '\0'));
    for (int k = 1; k <= kKortit; ++k) {
      TRekKorttiBase m;
      m.SetData(QByteArray(TRekKorttiBase::HeaderSize, '\0'));
      m.Add(2, Pari("Vanha " + QByteArray::number(k), "Uusi " + QByteArray::number(k)));
      m.Add(8, Pari("Espoo", k % 2 ? "Vantaa" : "Espoo"));
      m.Add(21, Pari(QByteArray(), "oppilas" + QByteArray::number(k) + "@example.fi"));
      kaikki.Add(k, m.Data());
    }
    return kaikki.Data();
  }();
  return data;
}

void BM_SiirtoYhteenveto1000(benchmark::State& state) {
  TSiirtoYhteenvetoForm f;
  MuutosData();
  for (auto _ : state) {
    f.SetMuutosData(MuutosData());
    benchmark::DoNotOptimize(f.Muuttuvia());
  }
  state.counters["cards"] = kKortit;
}
BENCHMARK(BM_SiirtoYhteenveto1000)->Unit(benchmark::kMillisecond);

void BM_SiirtoListaAnchor2000(benchmark::State& state) {
  TForm form;
  auto* l = new TSiirtoListBox(&form);
  l->SetParent(&form);
  l->SetColCount(3);
  for (auto _ : state) {
    l->Clear();
    l->SetColCount(3);
    for (int k = 1; k <= kKortit; ++k) {
      l->Add(k * 1000, 0, QStringLiteral("Uusi %1").arg(k), clBlack);
      l->Add(k * 1000 + 1, 0, QStringLiteral("   Vanha %1").arg(k), clRed);
      l->Add(k * 1000, 1, QStringLiteral("Vantaa"), clBlack);
      l->Add(k * 1000 + 1, 1, QStringLiteral("   Espoo"), clRed);
      l->Add(k * 1000, 2, QStringLiteral("oppilas%1@example.fi").arg(k), clBlack);
      l->Add(k * 1000 + 1, 2, QStringLiteral("   "), clRed);
      l->SetParentLine(k * 1000 + 1, k * 1000);
    }
    benchmark::DoNotOptimize(l->LineCount());
  }
}
BENCHMARK(BM_SiirtoListaAnchor2000)->Unit(benchmark::kMillisecond);

}  // namespace
