// The period distribution of all 2,500 groups of the large school as one
// table, and the hour distribution of its 200 classes against its 400
// teachers: each page laid out in under a second. The same for half the
// school (argument 2) shows how the time grows with the school; the hour
// distribution's table itself has rows times columns cells. The anchor is
// one plain pass over the school's bars adding their weekly hours.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>

#include "VakriBenchKoulu.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusSynPdf.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/listreports/VakriPrintJakauma.h"
#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"

namespace {

struct JaksotusKoulu : TVakriBenchKoulu {
  using TVakriBenchKoulu::TVakriBenchKoulu;
  TJaksoJarj* JJ = nullptr;
  TJakso* J1 = nullptr;
  TJakso* J2 = nullptr;
  std::vector<TRyhma*> Ryhmat;
  std::vector<TRyhma*> Luokat;
};

JaksotusKoulu* RakennaKoulu(int Jakaja) {
  {
    auto* f = new JaksotusKoulu(Jakaja);
    TVakriKoulu* s = f->K.get();
    f->JJ = s->CreateJaksoJarj(QStringLiteral("Jaksot"));
    f->J1 = s->CreateJakso(f->JJ, QStringLiteral("1"), f->Maanantai, f->Maanantai + 48);
    f->J2 = s->CreateJakso(f->JJ, QStringLiteral("2"), f->Maanantai + 49, f->Maanantai + 97);
    f->J1->SetLaskennallinenPituus(MakeMurto(7, 1, true));
    f->J2->SetLaskennallinenPituus(MakeMurto(7, 1, true));
    s->SetDefaultJaksoJarj(f->JJ);
    f->Rakenna([&](TRyhma* g, int i) {
      f->Ryhmat.push_back(g);
      for (int b = 0; b < 3; ++b) {
        TPalkki* p = s->CreatePalkki(g);
        p->AddResurssi(f->Ope[static_cast<size_t>(i + b) % f->Ope.size()]);
        p->AddResurssi(f->Huoneet[static_cast<size_t>(i * 3 + b) % f->Huoneet.size()]);
        p->SetVvt(MakeMurto(1 + b, 1, true));
        p->SetJakso(b == 2 ? nullptr : ((i + b) % 2 ? f->J2 : f->J1));
        p->SetMinuutteja(45);
      }
    });
    for (int i = 0; i < s->Luokat()->Count(); ++i) f->Luokat.push_back(static_cast<TRyhma*>(s->Luokat()->Items(i)));
    return f;
  }
}

// The whole school (1) or half of it (2), each built once.
JaksotusKoulu& Koulu(int Jakaja = 1) {
  static JaksotusKoulu* koko = RakennaKoulu(1);
  static JaksotusKoulu* puoli = nullptr;
  if (Jakaja == 1) return *koko;
  if (!puoli) puoli = RakennaKoulu(2);
  return *puoli;
}

// Lays out the page of the report as the page loop does.
template <class R>
void Sivu(R& r, TSynPdfTulostaja& Pdf) {
  r.LuoTulostusTaulu();
  r.Taulu()->SetVPrinter(Pdf.PdfPrinter());
  r.KeraaTulostettavat();
  if (!r.SeuraavaSivu()) return;
  r.LuoOtsikkoGrid();
  r.LuoPaaGrid(TSpecialRules{});
  r.LuoAlatunnisteGrid();
  r.TulostaSivunOtsikko();
  r.TulostaRunko();
  r.TulostaAlatunniste();
}

// A sum over every cell's text in the grid's order (24 bits, exact as a
// counter).
uint32_t SolujenTeksti(TTulostusGrid* G) {
  if (!G) return 0;
  QString kaikki;
  for (int i = 0; i < G->Cells()->Count(); ++i)
    if (auto* c = dynamic_cast<TTulostusCell*>(G->CellItem(i))) kaikki += c->Text() + QLatin1Char('|');
  return static_cast<uint32_t>(qHash(kaikki, 0)) & 0xFFFFFFu;
}

void BM_JaksotusAnkkuri(benchmark::State& state) {
  TVakriKoulu* k = Koulu().K.get();
  for (auto _ : state) {
    double s = 0;
    for (int i = 0; i < k->Palkit()->Count(); ++i) s += MurtoToFloat(static_cast<TPalkki*>(k->Palkit()->Items(i))->Vvt());
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_JaksotusAnkkuri)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RyhmienJaksotusKaikki(benchmark::State& state) {
  JaksotusKoulu& f = Koulu(static_cast<int>(state.range(0)));
  TSynPdfTulostaja pdf;
  int rivit = 0;
  for (auto _ : state) {
    auto* r = new TVakriRyhmienJaksotusTuloste();
    r->SetKoulu(f.K.get());
    r->SetJaksoJarj(f.JJ);
    TSafeTList l;
    for (TRyhma* g : f.Ryhmat) l.Add(g);
    r->SetRastitetut(&l);
    r->SetTulostettavaTyyppi(vakrityyppi::Ryhma);
    r->SetTulostaKestoksi(TTulostaKesto::Vvt);
    Sivu(*r, pdf);
    rivit = r->MainGrid() ? r->MainGrid()->RowCount() : 0;
    r->Close();
  }
  state.counters["rows"] = rivit;
}
BENCHMARK(BM_RyhmienJaksotusKaikki)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JakaumaLuokatOpettajat(benchmark::State& state) {
  JaksotusKoulu& f = Koulu(static_cast<int>(state.range(0)));
  TSynPdfTulostaja pdf;
  int solut = 0;
  uint32_t teksti = 0;
  for (auto _ : state) {
    auto* r = new TVakriJakaumaTuloste();
    r->SetKoulu(f.K.get());
    r->SetJaksoJarj(f.JJ);
    TSafeTList rivit, opet;
    for (TRyhma* l : f.Luokat) rivit.Add(l);
    for (TResurssi* o : f.Ope) opet.Add(o);
    r->SetValitutRivit(&rivit);
    r->SetRastitetut(&opet);
    r->SetTulostettavaTyyppi(vakrityyppi::Opettaja);
    r->SetTulostaKestoksi(TTulostaKesto::Vvt);
    Sivu(*r, pdf);
    solut = r->MainGrid() ? r->MainGrid()->Cells()->Count() : 0;
    teksti = SolujenTeksti(r->MainGrid());
    r->Close();
  }
  state.counters["cells"] = solut;
  // Two builds that lay out the same table print the same figure.
  state.counters["text_sum"] = static_cast<double>(teksti);
}
BENCHMARK(BM_JakaumaLuokatOpettajat)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  CreateGlobalPrinter();
  // The schools are built before timing starts.
  (void)Koulu(1);
  (void)Koulu(2);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeGlobalPrinter();
  return 0;
}
