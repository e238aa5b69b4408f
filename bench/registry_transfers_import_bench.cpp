// A separated-values file of 20,000 records and 10 fields read into
// incoming cards, each field mapped to a field of the register (text,
// number, date): loader, line stream, mapping and values by field type.
// The goal is under 1 s. The anchor reads the same file's lines alone in
// the same run: the loader and the engine are the difference.
#include <benchmark/benchmark.h>

#include <QDir>

#include "Utils/QuorFileUtils.h"
#include "controls/HakuriviTestiKannat.h"
#include "registry/transfers/Loaders.h"
#include "registry/transfers/ToSelkar.h"

namespace {

constexpr int kTietueita = 20000;
constexpr int kKenttia = 10;

QString Tiedosto() {
  const QString f = QDir::tempPath() + QStringLiteral("/selkar-import-bench.csv");
  QFile out(f);
  if (!out.open(QIODevice::WriteOnly)) return f;
  for (int r = 1; r <= kTietueita; ++r) {
    QByteArray rivi;
    for (int k = 1; k <= kKenttia; ++k) {
      if (k > 1) rivi += ';';
      switch (k % 3) {
        case 0: rivi += QByteArray::number(r % 97 + k); break;
        case 1: rivi += "\"Nimi " + QByteArray::number(r) + ";" + QByteArray::number(k) + "\""; break;
        default: rivi += QByteArray::number(r % 28 + 1) + ".3.2012"; break;
      }
    }
    out.write(rivi + "\r\n");
  }
  return f;
}

void BM_Import20000Records(benchmark::State& state) {
  hakurivitesti::THakuriviTestiKannat kannat;
  TKanta* kanta = kannat.Lisaa("Tuonti", {{2, 0, "Teksti"}, {3, 4, "Päivä"}, {4, 1, "Luku"}}, {});
  const QString f = Tiedosto();
  QString maaritys;
  for (int k = 1; k <= kKenttia; ++k) maaritys += QStringLiteral("%1,Kentta%1\n").arg(k);
  size_t kortteja = 0;
  for (auto _ : state) {
    TToSelkarSiirto s;
    auto l = std::make_unique<TErotinLoader>();
    l->SetErotin(QStringLiteral(";"));
    l->SetMaaritys(maaritys);
    s.SetLoader(std::move(l));
    s.SetKanta(kanta);
    s.SetTiedosto(f);
    s.LueMaaritykset();
    for (int k = 0; k < kKenttia; ++k) {
      TToKentta& kentta = *(*s.SiirtoKentat())[static_cast<size_t>(k)];
      kentta.SetSelected(true);
      // Fields of one type share a target only with the same caption.
      s.SetKenttaMaar(&kentta, QStringLiteral("K%1").arg((k + 1) % 3 == 1 ? 2 : (k + 1) % 3 == 2 ? 3 : 4),
                      kentta.Nimi());
    }
    s.LueTiedot();
    s.PoistaTyhjat();
    kortteja = s.Kortit().size();
  }
  state.counters["cards"] = static_cast<double>(kortteja);
  QFile::remove(f);
}
BENCHMARK(BM_Import20000Records)->Unit(benchmark::kMillisecond);

// The anchor: the file's lines decoded, nothing split or mapped.
void BM_AnchorReadLines(benchmark::State& state) {
  const QString f = Tiedosto();
  for (auto _ : state) {
    TQuorFileReader r(f, csAnsi);
    r.Open();
    qsizetype n = 0;
    while (!r.EoF()) n += r.ReadTextLine().size();
    benchmark::DoNotOptimize(n);
  }
  QFile::remove(f);
}
BENCHMARK(BM_AnchorReadLines)->Unit(benchmark::kMillisecond);

}  // namespace
