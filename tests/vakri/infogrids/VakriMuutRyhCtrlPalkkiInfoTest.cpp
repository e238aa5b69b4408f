/*
 * Checks which bar an info column shows for a grid row, and when the course type column paints its
 * text in the not-allowed colour. The fixture builds a two-bar chain over two groups and a virtual
 * bar linked to the chain's first bar, and puts the column under test in the grid. The tests then
 * change two pieces of state, the column's single-bar mode and the grid's selected object, and ask
 * the column again for the same rows.
 */
#include <gtest/gtest.h>

#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiInfo.h"
#include "vakri/views/VakriVarit.h"
#include "vakri/model/VakriBase.h"

namespace palkkiinfotest {
using namespace ryhctrltest;

class PalkinInfoSarakeTest : public RyhCtrlFixture {
 protected:
  PalkinInfoSarakeTest() {
    grid->SetKoulu(&koulu);
    g1 = koulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G1"), QString());
    g2 = koulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G2"), QString());
    a = g1->CreatePalkki();
    b = g2->CreatePalkki();
    // The chain is linked by hand, so both directions are set: a comes first and b follows.
    a->KetjuNext = b;
    b->KetjuPrev = a;
    v = koulu.CreatePalkki(nullptr);
    v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    v->SetPaiva(1);
    // Only a is linked to the virtual bar. The table's first case expects b for row v, and b can
    // be reached from v only by going on along the chain from a.
    v->AddVirtualLink(a);
    s = new TPalkinInfoSarake;
    grid->AddSarake(s, QStringLiteral("P"), 60);
  }
  TVakriKoulu koulu;
  TRyhma* g1 = nullptr;
  TRyhma* g2 = nullptr;
  TPalkki* a = nullptr;
  TPalkki* b = nullptr;
  TPalkki* v = nullptr;
  TPalkinInfoSarake* s = nullptr;
};

TEST_F(PalkinInfoSarakeTest, TheShownBarFollowsTheModeAndTheSelectedGroup) {
  ASSERT_TRUE(v->IsVirtSijoitus());
  EXPECT_TRUE(s->Single()) << "single-bar mode from the start";
  struct {
    const char* Nimi;
    bool Single;
    TRyhma* Valittu;
    TPalkki* Rivi;
    TPalkki* Odotettu;
  } tapaukset[] = {
      {"virtual, single, second group selected", true, g2, v, b},
      {"virtual, single, first group selected", true, g1, v, a},
      {"virtual, single, no group selected", true, nullptr, v, nullptr},
      {"virtual, whole chain: the linked tray bar", false, g2, v, a},
      {"plain bar, single", true, g2, b, b},
      {"plain bar, whole chain: its first bar", false, nullptr, b, a},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Both the mode and the selection are set in each case, so no case leans on the one before it.
    s->SetSingle(t.Single);
    grid->SetSelectedAliOlio(t.Valittu);
    EXPECT_EQ(s->NaytettavaPalkki(t.Rivi), t.Odotettu);
  }
  EXPECT_EQ(s->NaytettavaPalkki(g1), nullptr) << "a group row is no bar";
  EXPECT_EQ(s->NaytettavaPalkki(nullptr), nullptr);
}

// A bar's type that does not suit the selected object draws the type in the
// not-allowed colour; a teacher's own type on the bar is not the bar's.
TEST_F(PalkinInfoSarakeTest, ATypeNotAllowedForTheSelectedObjectColoursTheBarsType) {
  LataaVarit(nullptr, true);
  auto* tyyppi = new TPalkinKurssityyppiSarake;
  grid->AddSarake(tyyppi, QStringLiteral("K"), 60);
  TKurssiTyyppi* opetus = koulu.CreateKurssityyppi(QStringLiteral("Opetus"));
  opetus->SetSalliOpetus(true);
  TKurssiTyyppi* kokous = koulu.CreateKurssityyppi(QStringLiteral("Kokous"));
  kokous->SetSalliOpetus(false);
  TResurssi* ope = koulu.CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T1"), QStringLiteral("A"), {}, {},
                                        {}, {}, {});
  b->AddResurssi(ope);
  TPalkinResurssinTieto* tieto = koulu.CreatePalkinResurssinTieto(nullptr);
  tieto->SetResurssi(ope);
  tieto->SetKurssiTyyppi(kokous);
  // The teacher's meeting type stays on b through all the cases. In the third case the bar's own
  // type is null, so kokous is then found only in this record and must not colour the text.
  b->AddPalkinResurssinTieto(tieto);
  struct {
    const char* Nimi;
    TKurssiTyyppi* Oma;
    TVakriBaseClass* Valittu;
    bool Varoitus;
  } tapaukset[] = {
      {"the group's bar of a type that allows no teaching", kokous, g2, true},
      {"the group's bar of a teaching type", opetus, g2, false},
      {"a teacher's own meeting type on a bar without a type", nullptr, ope, false},
      {"no selected object", kokous, nullptr, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    b->SetPalkinKurssiTyyppi(t.Oma);
    grid->SetSelectedAliOlio(t.Valittu);
    // Compares two truth values, so a false Varoitus also fails when the warning colour appears
    // without cause.
    EXPECT_EQ(tyyppi->TekstiVari(b) == VakriVarit().clEiSallittuText, t.Varoitus);
  }
  tyyppi->SetSingle(false);
  // Type kokous with g2 selected is the pair that gave the warning in the first case; only the
  // mode differs here.
  b->SetPalkinKurssiTyyppi(kokous);
  grid->SetSelectedAliOlio(g2);
  EXPECT_NE(tyyppi->TekstiVari(b), VakriVarit().clEiSallittuText) << "only in single-bar mode";
  grid->SetSelectedAliOlio(nullptr);
}

}  // namespace palkkiinfotest
