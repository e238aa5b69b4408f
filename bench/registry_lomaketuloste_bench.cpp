// The "kaikki tiedot" printout of one web form of 300 items in 10 sections
// (the students' fields with a condition, a default and a style each, help
// texts, data items and a check rule per section), from the print dialog's
// answer to the written PDF: the form card read from the fake registry
// server on loopback, the rows made from the definition, the pages laid out
// and drawn. Goal: the pages laid out in < 500 ms; the figure holds the
// drawing of the PDF too. The anchor, in the same run: QTextDocument laying
// out a two-column table of as many rows onto A4 pages and writing them with
// QPdfWriter ("vs_QTextDocument").
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <memory>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTauluSelkar.h"
#include "print/VirtPrinter.h"
#include "record/LomakkeetCommon.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeLuokat.h"
#include "registry/webforms/CliLomakeEditori.h"
#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeRegistryLomakkeet.h"
#include "support/RegistryBenchSession.h"
#include "support/WidgetBench.h"

namespace {

constexpr int kOsiot = 10;
constexpr int kKohdat = 300;
constexpr int32_t kLomake = 50;

// Each of the students' fields once, the rest help texts and data items.
QByteArray IsoLomake() {
  QList<int32_t> kentat;
  if (const TFakeDemoRekisteri* r = FakeDemoRekisteri(QStringLiteral("OppHenk")))
    for (const fakeserver::TFakeKentta& k : r->Kentat)
      if (k.Numero > 1 && k.Numero < 1000) kentat << k.Numero;
  QString t;
  int kentta = 0;
  for (int i = 0; i < kKohdat; ++i) {
    if (i % (kKohdat / kOsiot) == 0) {
      const int osio = i / (kKohdat / kOsiot) + 1;
      t += QStringLiteral("Check \"Tarkista osion %1 tiedot.\",K2=\"\"&K3=\"\"\r\n").arg(osio);
      t += QStringLiteral("Section Osio %1\r\n").arg(osio);
    }
    if (i % 3 == 0 && kentta < kentat.size()) {
      t += QStringLiteral("Field K%1,S40,\"N:Kenttä %2\"\r\n ReadIf K2=\"x\"\r\n RequiredField \r\n Style B\r\n")
               .arg(kentat[kentta++])
               .arg(i);
    } else if (i % 2 == 0) {
      t += QStringLiteral("Text Ohje %1#13#10toinen rivi\r\n Dimensions S120,L2\r\n").arg(i);
    } else {
      t += QStringLiteral("Data K2=\"Virtanen %1\",K3,\"N:Tieto %1\"\r\n").arg(i);
    }
    if (i % 5 == 0) t += QStringLiteral(" LF\r\n");
  }
  return t.toUtf8();
}

// The forms register's window as the printer sees it: the one form, selected.
class TLomakeIsanta : public THenkEditIsanta {
 public:
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista.get(); }
  void ValitseKortti(int32_t) override {}
  std::unique_ptr<TNumListBox> Lista = std::make_unique<TNumListBox>();
};

struct TLomakeTulosteBench {
  TRegistryBenchSession P;
  TForm Lomake;
  TLomakeEditori* Ed = nullptr;
  TLomakeIsanta Isanta;
  bool Auki = false;

  TLomakeTulosteBench() {
    InstallFakeDemoData(P.Server);
    InstallFakeRegistryLomakkeet(P.Server);
    PutFakeLomake(P.Server.State<TFakeCardStore>(), kLomake,
                  {{2, "Iso lomake"}, {10, IntToVarRaw(1)}, {160, IntToVarRaw(1)}, {50, "01"}, {1001, IsoLomake()}});
    Auki = P.Open();
    if (!Auki) return;
    // Every form register in the register list, as the forms register's
    // window finds them.
    for (int32_t n = 1; n <= TLomakeKannat::MaxNumero; ++n) {
      const QString nimi = LomakeKannat().GetLomakeKantaMaaritys(n)->Nimi;
      if (!P.Kannat.FindRekByName(nimi)) P.Kannat.AddKanta(nimi, nimi, nimi, nimi, 1, 1);
    }
    Lomake.SetBounds(0, 0, 1000, 800);
    Ed = new TLomakeEditori(&Lomake);
    Ed->SetParent(&Lomake);
    Ed->SetBounds(0, 0, 1000, 800);
    Ed->CreatePages();
    Isanta.Lista->AddItem(QStringLiteral("Iso lomake"), kLomake);
    Isanta.Lista->SelectItem(kLomake);
  }

  // The items the editor reads of the form, as the printout reads it.
  int Kohtia() {
    Ed->SetKanta(LomakeKannat().GetLomakeTietokanta(1));
    Ed->SetKantaNro(1);
    Ed->SetMaaritys(QString::fromUtf8(IsoLomake()));
    int n = 0;
    for (TLomakeSection* s : Ed->Sections()) n += static_cast<int>(s->Items().size());
    Ed->SetKanta(nullptr);
    Ed->SetKantaNro(0);
    Ed->SetMaaritys(QString());
    return n;
  }

  // The printout to Pdf; the rows of its main grid, 0 when nothing printed.
  int Tulosta(const QString& Pdf) {
    TInteractionScript script;
    script.ExpectModal(QString(), [](TCustomForm& F) {
      dynamic_cast<TTulostusValintaForm&>(F).SetTulostusKohde(PdfTiedosto);
      return static_cast<int>(mrOk);
    });
    script.ExpectSaveFile(QString(), Pdf);
    TLomakeTulostaja t;
    t.SetRekRuutu(&Isanta);
    t.SetEditori(Ed);
    t.SetMoodi(2);
    if (!t.Tulosta() || !script.Done()) return 0;
    return t.TulTaulu() && t.TulTaulu()->MainGrid() ? t.TulTaulu()->MainGrid()->LastFilledRow() : 0;
  }
};

int PdfSivuja(const QString& Polku) {
  QFile f(Polku);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray pdf = f.readAll();
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type/Page/") + pdf.count("/Type /Page ") +
                          pdf.count("/Type/Page>>"));
}

// The same number of label-value rows laid out by Qt onto A4 pages and
// written as PDF.
qint64 Ankkuri(int Rivit) {
  QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">");
  for (int r = 0; r < Rivit; ++r)
    html += QStringLiteral("<tr><td width=\"35%\"><b>Kenttä %1</b></td><td>Tekstikenttä, ehto näkymiselle %1</td></tr>")
                .arg(r);
  html += QStringLiteral("</table>");
  QByteArray data;
  QBuffer puskuri(&data);
  puskuri.open(QIODevice::WriteOnly);
  QPdfWriter w(&puskuri);
  w.setPageSize(QPageSize(QPageSize::A4));
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
  doc.setHtml(html);
  doc.print(&w);
  return data.size();
}

void BM_LomakeTuloste_KaikkiTiedot300(benchmark::State& state) {
  TScreenPixelsScope dpi(96);
  if (!GlobalPrinter) CreateGlobalPrinter();
  TLomakeTulosteBench& b = WidgetBenchKept<TLomakeTulosteBench>();
  if (!b.Auki) {
    state.SkipWithError("no session");
    return;
  }
  const int kohtia = b.Kohtia();
  if (kohtia != kKohdat) state.SkipWithError("the form did not read whole");
  const QString pdf = QDir::tempPath() + QStringLiteral("/selkar_lomaketuloste_bench.pdf");
  int rivit = 0;
  for (auto _ : state) rivit = b.Tulosta(pdf);
  const int sivut = PdfSivuja(pdf);
  if (rivit <= 0 || sivut <= 0) {
    state.SkipWithError("nothing printed");
    return;
  }
  const double oma = WidgetBenchMediaani(nullptr, [&] { b.Tulosta(pdf); }, 5);
  // For looking at the printout.
  if (const QString pidä = qEnvironmentVariable("LOMAKE_BENCH_KEEP_PDF"); !pidä.isEmpty()) {
    QFile::remove(pidä);
    QFile::copy(pdf, pidä);
  }
  QFile::remove(pdf);
  const double ankkuri = WidgetBenchMediaani(nullptr, [&] { benchmark::DoNotOptimize(Ankkuri(rivit)); }, 5);
  state.counters["ms"] = oma;
  state.counters["anchor_ms"] = ankkuri;
  state.counters["vs_QTextDocument"] = oma / ankkuri;
  state.counters["rows"] = rivit;
  state.counters["pages"] = sivut;
  state.counters["items"] = kohtia;
}
BENCHMARK(BM_LomakeTuloste_KaikkiTiedot300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
