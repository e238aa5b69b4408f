// The period-distribution summary on the demo school: every checked
// teacher on one page, a row each, the periods' totals under them.
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/listreports/VakriPrintJaksotusKooste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Utils/SafeStringList.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/DemoRaporttiTesti.h"
#include "vakri/views/VakriVarit.h"

namespace {

class VakriPrintJaksotusKoosteTest : public DemoRaporttiTest {
 protected:
  // The demo school as served, with its showcase.
  static void SetUpTestSuite() {
    FVienti = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demo")).release();
  }
  static std::vector<TJakso*> Jaksot() {
    std::vector<TJakso*> v;
    TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
    for (int i = 0; jj && i < jj->Jaksot()->Count(); ++i) v.push_back(static_cast<TJakso*>(jj->Jaksot()->Items(i)));
    return v;
  }
  // The page of the objects, built as the page loop builds it.
  TVakriJaksotusKoosteTuloste* Rakenna(const std::vector<TVakriBaseClass*>& Oliot, bool PoistaTyhjat,
                                       const std::function<void(TVakriJaksotusKoosteTuloste&)>& Aseta = {},
                                       std::vector<TJakso*> TulJaksot = Jaksot()) {
    auto* r = new TVakriJaksotusKoosteTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    for (TVakriBaseClass* o : Oliot) l.Add(o);
    r->SetRastitetut(&l);
    r->SetTulostettavaTyyppi(Oliot.front()->Tyyppi());
    for (TJakso* j : TulJaksot) r->TulJaksot()->Add(j);
    r->SetHuomioiTyhjatRivit(PoistaTyhjat);
    if (Aseta) Aseta(*r);
    r->KeraaTulostettavat();
    EXPECT_TRUE(r->SeuraavaSivu());
    EXPECT_FALSE(r->SeuraavaSivu()) << "one page holds them all";
    r->LuoOtsikkoGrid();
    r->LuoPaaGrid(TSpecialRules{});
    r->LuoAlatunnisteGrid();
    r->TulostaSivunOtsikko();
    r->TulostaRunko();
    return r;
  }
  static QString Teksti(TTulostusGrid* g, int r, int c) {
    TTulostusCell* s = g->FindCell(r, c, 0);
    return s ? s->Text() : QString();
  }
  static std::vector<TVakriBaseClass*> Opettajat() {
    std::vector<TVakriBaseClass*> v;
    for (int i = 0; i < Koulu()->Opettajat()->Count(); ++i)
      v.push_back(static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)));
    return v;
  }
  // A teacher and the first period column with a value, in the kind.
  struct TArvo {
    TVakriBaseClass* Olio = nullptr;
    int Sarake = -1;
    double Arvo = 0;
  };
  TArvo EkaArvo(TTulostaKesto Kesto) {
    for (TVakriBaseClass* o : Opettajat()) {
      TVakriJaksotusKoosteTuloste* r = Rakenna({o}, false, [&](TVakriJaksotusKoosteTuloste& x) { x.SetTulostaKestoksi(Kesto); });
      for (int i = 0; i < r->Jaksot()->Count(); ++i)
        if (r->Summat()[static_cast<size_t>(i)] > 0) {
          const TArvo a{o, i + 1, r->Summat()[static_cast<size_t>(i)]};
          r->Close();
          return a;
        }
      r->Close();
    }
    return {};
  }
};

TEST_F(VakriPrintJaksotusKoosteTest, EveryTeacherIsARowAndThePeriodsAreTotalled) {
  const std::vector<TJakso*> jaksot = Jaksot();
  ASSERT_GE(jaksot.size(), 2u);
  std::vector<TVakriBaseClass*> opet;
  for (int i = 0; i < Koulu()->Opettajat()->Count(); ++i)
    opet.push_back(static_cast<TVakriBaseClass*>(Koulu()->Opettajat()->Items(i)));
  ASSERT_GE(opet.size(), 2u);
  TVakriJaksotusKoosteTuloste* r = Rakenna(opet, false);
  TTulostusGrid* g = r->MainGrid();
  const int n = static_cast<int>(r->Jaksot()->Count());
  EXPECT_EQ(r->Caption(), QStringLiteral("Jaksotuksen yhteenveto"));
  EXPECT_EQ(r->Tunniste(), QByteArray("jaksotuskooste"));
  EXPECT_EQ(Teksti(g, 0, 0), QStringLiteral("Nimi"));
  EXPECT_EQ(Teksti(g, 0, n + 1), QStringLiteral("Yhteensä"));
  EXPECT_EQ(g->ColCount(), r->SarLkm() + 3);
  EXPECT_EQ(r->TulostetutOliot(), static_cast<int>(opet.size()));
  const int summaRivi = 1 + r->TulostetutOliot();
  EXPECT_EQ(Teksti(g, summaRivi, 0), QStringLiteral("Yhteensä"));
  // The total row shows the page sums of the periods.
  for (int i = 0; i < n; ++i) {
    const double s = r->Summat()[static_cast<size_t>(i)];
    EXPECT_EQ(Teksti(g, summaRivi, i + 1).isEmpty(), s <= 0) << i;
  }
  r->Close();
  // Leaving out the empty rows: only teachers with hours stay.
  TVakriJaksotusKoosteTuloste* t = Rakenna(opet, true);
  EXPECT_LE(t->TulostetutOliot(), static_cast<int>(opet.size()));
  EXPECT_GT(t->TulostetutOliot(), 0);
  t->Close();
  // One object: no closing total row.
  TVakriJaksotusKoosteTuloste* yksi = Rakenna({opet.front()}, false);
  EXPECT_EQ(yksi->TulostetutOliot(), 1);
  EXPECT_NE(Teksti(yksi->MainGrid(), 2, 0), QStringLiteral("Yhteensä"));
  yksi->Close();
}

// One object prints no closing rows, several print the totals and the
// averages; one period prints no total or average column.
TEST_F(VakriPrintJaksotusKoosteTest, ClosingRowsAndColumnsOnlyForSeveral) {
  const std::vector<TVakriBaseClass*> opet = Opettajat();
  ASSERT_GE(opet.size(), 2u);
  const std::vector<TJakso*> kaikki = Jaksot();
  struct Tapaus {
    const char* Nimi;
    std::vector<TVakriBaseClass*> Oliot;
    std::vector<TJakso*> Jaksot;
    bool Rivit, Sarakkeet;
  } tapaukset[] = {{"one teacher, all periods", {opet[0]}, kaikki, false, true},
                   {"two teachers, all periods", {opet[0], opet[1]}, kaikki, true, true},
                   {"two teachers, one period", {opet[0], opet[1]}, {kaikki.front()}, true, false}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriJaksotusKoosteTuloste* r = Rakenna(t.Oliot, false, {}, t.Jaksot);
    TTulostusGrid* g = r->MainGrid();
    const int n = r->Jaksot()->Count();
    EXPECT_EQ(g->ColCount(), r->SarLkm() + 3);
    EXPECT_EQ(r->Summat().size(), static_cast<size_t>(r->SarLkm() + 1));
    EXPECT_EQ(Teksti(g, 0, n + 1) == QStringLiteral("Yhteensä"), t.Sarakkeet);
    EXPECT_EQ(Teksti(g, 0, n + 2) == QStringLiteral("Jaksoissa (ka.)"), t.Sarakkeet);
    const int loppu = 1 + r->TulostetutOliot();
    EXPECT_EQ(Teksti(g, loppu, 0) == QStringLiteral("Yhteensä"), t.Rivit);
    EXPECT_EQ(Teksti(g, loppu + 1, 0) == QStringLiteral("Keskiarvo"), t.Rivit);
    if (t.Rivit) {
      // The average of a period is its total over the printed objects.
      for (int i = 0; i < n; ++i) {
        const double s = r->Summat()[static_cast<size_t>(i)];
        if (s <= 0) continue;
        EXPECT_EQ(Teksti(g, loppu + 1, i + 1),
                  r->MuotoileKesto(s / r->TulostetutOliot(), r->TulostaKestoksi(), true)) << i;
      }
    }
    r->Close();
  }
}

// A value is highlighted only strictly below or above its limit, and the
// limits of the minute kinds are hours.
TEST_F(VakriPrintJaksotusKoosteTest, HighlightLimitsAreStrictAndInHours) {
  const TArvo vvt = EkaArvo(TTulostaKesto::Vvt);
  const TArvo tunnit = EkaArvo(TTulostaKesto::OpTunnit);
  ASSERT_NE(vvt.Olio, nullptr);
  ASSERT_NE(tunnit.Olio, nullptr);
  const TColor alle = VakriVarit().clTarjotinRyhmaMin, yli = VakriVarit().clTarjotinRyhmaMax;
  const int v = static_cast<int>(std::floor(vvt.Arvo));
  const int h = static_cast<int>(std::floor(tunnit.Arvo / 60.0));
  struct Tapaus {
    const char* Nimi;
    TArvo A;
    TTulostaKesto Kesto;
    int Alle, Yli;
    bool Korostettu;
    TColor Vari;
  } tapaukset[] = {
      {"no limits", vvt, TTulostaKesto::Vvt, 0, 0, false, 0},
      {"above the lower limit", vvt, TTulostaKesto::Vvt, v, 0, vvt.Arvo < v, alle},
      {"below a higher lower limit", vvt, TTulostaKesto::Vvt, v + 1, 0, true, alle},
      {"above the upper limit", vvt, TTulostaKesto::Vvt, 0, v - 1, v - 1 > 0, yli},
      {"hours below a lower limit of hours", tunnit, TTulostaKesto::OpTunnit, h + 1, 0, true, alle},
      {"hours within an upper limit of hours", tunnit, TTulostaKesto::OpTunnit, 0, h + 1, false, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVakriJaksotusKoosteTuloste* r = Rakenna({t.A.Olio}, false, [&](TVakriJaksotusKoosteTuloste& x) {
      x.SetTulostaKestoksi(t.Kesto);
      x.SetKorostaAlle(t.Alle);
      x.SetKorostaYli(t.Yli);
    });
    TTulostusCell* c = r->MainGrid()->FindCell(1, t.A.Sarake, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->Text().isEmpty());
    EXPECT_EQ(c->Bold(), t.Korostettu);
    if (t.Korostettu) {
      EXPECT_EQ(c->BackColor(), static_cast<TVirtualColor>(t.Vari));
    }
    r->Close();
  }
  // A value equal to a limit is not highlighted.
  if (std::floor(vvt.Arvo) == vvt.Arvo) {
    for (auto [alleRaja, yliRaja] : {std::pair{v, 0}, std::pair{0, v}}) {
      TVakriJaksotusKoosteTuloste* r = Rakenna({vvt.Olio}, false, [&](TVakriJaksotusKoosteTuloste& x) {
        x.SetTulostaKestoksi(TTulostaKesto::Vvt);
        x.SetKorostaAlle(alleRaja);
        x.SetKorostaYli(yliRaja);
      });
      EXPECT_FALSE(r->MainGrid()->FindCell(1, vvt.Sarake, 0)->Bold()) << alleRaja << " " << yliRaja;
      r->Close();
    }
  }
}

// An exam week adds to its own column's sum but not to the sum of all
// periods.
TEST_F(VakriPrintJaksotusKoosteTest, ExamWeekAddsOnlyToItsOwnColumn) {
  TJaksoJarj* viikot = nullptr;
  for (int i = 0; i < Koulu()->JaksoJarjestelmat()->Count(); ++i)
    if (auto* jj = static_cast<TJaksoJarj*>(Koulu()->JaksoJarjestelmat()->Items(i)); jj->Caption() == QStringLiteral("Syksyn viikot"))
      viikot = jj;
  ASSERT_NE(viikot, nullptr);
  std::vector<TJakso*> jaksot;
  int koe = -1;
  for (int i = 0; i < viikot->Jaksot()->Count(); ++i) {
    auto* j = static_cast<TJakso*>(viikot->Jaksot()->Items(i));
    if (MurtoIsZero(j->LaskennallinenPituus())) koe = i;
    jaksot.push_back(j);
  }
  ASSERT_GE(koe, 0);
  // Exam weeks shown, or the dialog drops the chosen one from the choice.
  const bool koeviikot = NaytaKoeviikot();
  SetNaytaKoeviikot(true);
  const TJakso* koeviikko = jaksot[static_cast<size_t>(koe)];
  // The summary's rows leave exam weeks out of their totals even when the
  // base is told to count them, and so does the sum of all periods.
  for (const bool huomioi : {false, true}) {
    SCOPED_TRACE(huomioi ? "exam weeks counted" : "exam weeks not counted");
    TVakriJaksotusKoosteTuloste* r = Rakenna(Opettajat(), false, [&](TVakriJaksotusKoosteTuloste& x) {
      x.SetJaksoJarj(viikot);
      x.SetTulostaKestoksi(TTulostaKesto::OpTunnit);
      x.SetHuomioiKoeviikot(huomioi);
    }, jaksot);
    const int n = r->Jaksot()->Count();
    // The columns are the periods, the unperiodised entry first.
    int sarake = -1;
    for (int i = 0; i < n; ++i)
      if (r->Jaksot()->Items(i) == koeviikko) sarake = i;
    ASSERT_GE(sarake, 0);
    double muut = 0;
    for (int i = 0; i < n; ++i)
      if (i != sarake) muut += r->Summat()[static_cast<size_t>(i)];
    EXPECT_GT(r->Summat()[static_cast<size_t>(sarake)], 0) << "the exam week has lessons of its own";
    EXPECT_NEAR(r->Summat()[static_cast<size_t>(n)], muut, 1e-6);
    r->Close();
  }
  SetNaytaKoeviikot(koeviikot);
}

}  // namespace
