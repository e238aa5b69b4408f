#include "vakri/listreports/VakriPrintTilasto.h"

#include <gtest/gtest.h>

#include "vakri/listreports/TuntiRaporttiKoulu.h"
#include "vakri/reports/VakriPrintSummat.h"

namespace {

class TilastoTest : public TuntiRaporttiTest {};

TEST_F(TilastoTest, TheDateRowAndTheTitle) {
  struct Tapaus {
    const char* Nimi;
    int32_t Alkaa, Loppuu;
    bool OletusJJ;
    QString Odotettu;
  } tapaukset[] = {
      // No stored default: the first period system serves as the default.
      {"no dates, no stored default period system", 0, 0, false, QStringLiteral("09.09.2024  -  01.12.2024")},
      {"the statistics' own dates", 45544, 45600, true, QStringLiteral("09.09.2024  -  04.11.2024")},
      {"the default period system", 0, 0, true, QStringLiteral("09.09.2024  -  01.12.2024")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    S.K->SetDefaultJaksoJarj(t.OletusJJ ? S.JJ : nullptr);
    auto* r = Valmista(new TVakriTilastoTuloste());
    r->SetTilastoAlkaa(t.Alkaa);
    r->SetTilastoLoppuu(t.Loppuu);
    r->LuoOtsikkoGrid();
    r->TulostaSivunOtsikko();
    EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 2, 0), t.Odotettu);
    EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 0, 0), QStringLiteral("Tilastointi,  ") + S.K->Kuvaus());
    r->Close();
  }
}

// Sections with and without rows: an empty calculator keeps its 200 spacer
// and moves nothing; no 800 spacer after a section that printed nothing.
TEST_F(TilastoTest, EmptyCalculatorsPrintNothing) {
  TSimpleSummaLaskija kehys, aste;
  kehys.SetCaption(QStringLiteral("Tuntikehys"));
  kehys.Add(QStringLiteral("a"), 2);
  kehys.Add(QStringLiteral("b"), 3);
  TKeskiarvoSummaLaskija taytto;
  taytto.SetCaption(QStringLiteral("Täyttöaste"));
  taytto.Add(QStringLiteral("x"), 5, 10);
  auto* r = Valmista(new TVakriTilastoTuloste());
  r->TuntiKehysLaskija = &kehys;
  r->TuntiKehysAsteLaskija = &aste;
  r->TayttoAsteLaskija = &taytto;
  Rakenna(r);
  TTulostusGrid* g = r->MainGrid();
  const std::vector<int> otsikko = Rivit(g, QStringLiteral("Tuntikehys"));
  ASSERT_EQ(otsikko.size(), 1u);
  EXPECT_EQ(otsikko[0], 0);
  const std::vector<int> tayttoRivit = Rivit(g, QStringLiteral("Täyttöaste"));
  ASSERT_EQ(tayttoRivit.size(), 1u);
  // Caption, two names and the totals row: 0-3; gap 4; the empty table's
  // 200 spacer 5; the 800 spacer 6 (the hour frame printed); the group
  // sizes and use rates nothing, so no further spacer.
  EXPECT_EQ(tayttoRivit[0], 7);
  EXPECT_TRUE(g->FindCell(tayttoRivit[0], 0, 0)->SuggestPageBreak());
  r->Close();
}

}  // namespace
