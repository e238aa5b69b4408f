// A web form of 300 items in 10 sections on the editor's form page: after
// one edit the whole form is laid out again and its definition rewritten,
// as every edit does. Goal: < 16 ms. Reported beside the anchor of Qt's
// JSON writing of the same 300 items in the same run ("vs_QJson").
#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeLuokat.h"
#include "support/WidgetBench.h"

namespace {

constexpr int Osioita = 10;
constexpr int Kohtia = 300;

QString Lomake() {
  QString t;
  for (int i = 0; i < Kohtia; ++i) {
    if (i % (Kohtia / Osioita) == 0) t += QStringLiteral("Section Osio %1\r\n").arg(i / (Kohtia / Osioita) + 1);
    t += QStringLiteral("Text Ohje %1#13#10toinen rivi\r\n Dimensions S%2,L2\r\n").arg(i).arg(20 + (i % 4) * 20);
    if (i % 3 == 0) t += QStringLiteral(" LF\r\n");
  }
  return t;
}

struct TLomakeSivu {
  TForm Form;
  TLomakeEditori* Ed = nullptr;
  QByteArray Json;

  TLomakeSivu() {
    Form.SetBounds(0, 0, 1000, 800);
    Ed = new TLomakeEditori(&Form);
    Ed->SetParent(&Form);
    Ed->SetBounds(0, 0, 1000, 800);
    Ed->CreatePages();
    // No register: the items are read line by line.
    Ed->ClearItems();
    static const QRegularExpression rivit(QStringLiteral("\r\n"));
    for (const QString& r : Lomake().split(rivit)) Ed->ParseLine(r, 0);
    Ed->ArrangeItems();
    QJsonArray kohdat;
    for (int i = 0; i < Kohtia; ++i)
      kohdat.append(QJsonObject{{QStringLiteral("text"), QStringLiteral("Ohje %1").arg(i)},
                                {QStringLiteral("width"), 20 + (i % 4) * 20},
                                {QStringLiteral("lines"), 2}});
    Json = QJsonDocument(kohdat).toJson(QJsonDocument::Compact);
  }
  int Maara() const {
    int n = 0;
    for (TLomakeSection* s : Ed->Sections()) n += static_cast<int>(s->Items().size());
    return n;
  }
};

void BM_LomakeEditori_EditAndRewrite(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  TLomakeSivu& s = WidgetBenchKept<TLomakeSivu>();
  TLomakeFloater* kohta = s.Ed->Sections()[Osioita / 2]->Items()[5];
  bool lihava = false;
  const auto muokkaa = [&] {
    lihava = !lihava;
    kohta->SetBold(lihava);
    s.Ed->ArrangeItems();
  };
  for (auto _ : state) muokkaa();
  if (s.Maara() != Kohtia) state.SkipWithError("the form did not read whole");
  const double oma = WidgetBenchMediaani(nullptr, muokkaa);
  const QJsonDocument json = QJsonDocument::fromJson(s.Json);
  const double ankkuri =
      WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(json.toJson(QJsonDocument::Compact)); });
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QJson"] = oma / ankkuri;
  state.counters["text_kB"] = static_cast<double>(s.Ed->Maaritys().size()) / 1024.0;
}
BENCHMARK(BM_LomakeEditori_EditAndRewrite)->Unit(benchmark::kMillisecond);

}  // namespace
