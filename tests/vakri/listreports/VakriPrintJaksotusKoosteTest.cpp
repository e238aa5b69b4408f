// The period-distribution summary on the demo school: every checked
// teacher on one page, a row each, the periods' totals under them.
#include "vakri/listreports/VakriPrintJaksotusKooste.h"

#include <gtest/gtest.h>

#include <vector>

#include "Utils/SafeStringList.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/DemoRaporttiTesti.h"

namespace {

class VakriPrintJaksotusKoosteTest : public DemoRaporttiTest {
 protected:
  static std::vector<TJakso*> Jaksot() {
    std::vector<TJakso*> v;
    TJaksoJarj* jj = Koulu()->DefaultJaksoJarjLaskennassa(false);
    for (int i = 0; jj && i < jj->Jaksot()->Count(); ++i) v.push_back(static_cast<TJakso*>(jj->Jaksot()->Items(i)));
    return v;
  }
  // The page of the objects, built as the page loop builds it.
  TVakriJaksotusKoosteTuloste* Rakenna(const std::vector<TVakriBaseClass*>& Oliot, bool PoistaTyhjat) {
    auto* r = new TVakriJaksotusKoosteTuloste();
    r->SetKoulu(Koulu());
    r->LuoTulostusTaulu();
    r->Taulu()->SetVPrinter(FA4->PdfPrinter());
    TSafeTList l;
    for (TVakriBaseClass* o : Oliot) l.Add(o);
    r->SetRastitetut(&l);
    r->SetTulostettavaTyyppi(Oliot.front()->Tyyppi());
    for (TJakso* j : Jaksot()) r->TulJaksot()->Add(j);
    r->SetHuomioiTyhjatRivit(PoistaTyhjat);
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

}  // namespace
