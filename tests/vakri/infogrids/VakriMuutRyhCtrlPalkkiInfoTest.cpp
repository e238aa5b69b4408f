#include <gtest/gtest.h>

#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkkiInfo.h"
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
    a->KetjuNext = b;
    b->KetjuPrev = a;
    v = koulu.CreatePalkki(nullptr);
    v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    v->SetPaiva(1);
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
    s->SetSingle(t.Single);
    grid->SetSelectedAliOlio(t.Valittu);
    EXPECT_EQ(s->NaytettavaPalkki(t.Rivi), t.Odotettu);
  }
  EXPECT_EQ(s->NaytettavaPalkki(g1), nullptr) << "a group row is no bar";
  EXPECT_EQ(s->NaytettavaPalkki(nullptr), nullptr);
}

}  // namespace palkkiinfotest
