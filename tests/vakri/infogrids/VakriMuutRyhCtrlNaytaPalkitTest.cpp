// The grids whose rows are lesson bars, over a small school in memory:
// the lesson editor command of the bar display grids, the columns and
// commands of a group's bars and the lunch-shift bars.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriVarit.h"

namespace {

// A school of four groups with one bar each (KU0.1 .. KU3.1) in period 1,
// the user's rights as a set.
class PalkkiGridTest : public ::testing::Test {
 protected:
  PalkkiGridTest() {
    LataaVarit(nullptr, true);
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([this](int32_t N) { return oikeudet.count(N) > 0; });
    SetVakriUser(std::move(u));
    SetInteractionService(&script);
    for (TRyhma* r : S.Ryhmat) palkit.push_back(S.Ketju({r}, SkMurto(2), S.J1));
    form.SetBounds(0, 0, 900, 400);
  }
  ~PalkkiGridTest() override {
    form.Hide();
    Application->ProcessMessages();
    PalkkiGridToiminnot() = TPalkkiGridToiminnot();
    SetInteractionService(nullptr);
    SetVakriUser(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  template <class T>
  T* Luo() {
    auto* g = new T(&form);
    g->SetParent(&form);
    g->SetBounds(0, 0, 880, 300);
    g->SetKoulu(S.K);
    return g;
  }
  void Rivit(TResTiedotCtrl* G) {
    TSafeTList l;
    for (TPalkki* p : palkit) l.Add(VakriItem(p));
    G->SetNakyvaLista(&l);
  }
  static void Valitse(TCustomRyhCtrl* G, std::initializer_list<TPalkki*> Palkit) {
    TSafeTList l;
    for (TPalkki* p : Palkit) l.Add(VakriItem(p));
    G->SetValitutOliot(&l);
  }
  static int Rivi(TCustomRyhCtrl* G, TPalkki* P) { return G->Oliot()->IndexOf(VakriItem(P)); }

  SijoitusKoulu S;
  std::vector<TPalkki*> palkit;
  std::set<int32_t> oikeudet{2, 12, 13, 18};
  TInteractionScript script;
  TForm form;
};

// ---- the base: "Ominaisuudet..."

struct TEditorinAvaus {
  int Kertoja = 0;
  std::vector<TPalkki*> Palkit;
  uint32_t Aktiivinen = 0;
  TObject* JarjKohde = nullptr;
};

class NaytaCustomPalkitTest : public PalkkiGridTest {
 protected:
  NaytaCustomPalkitTest() {
    g = Luo<TNaytaCustomPalkitTiedotCtrl>();
    g->CreateMenus();
    g->LisaaOminaisuudetMenu();
    auto* s = new TPalkinResurssiSarake;
    g->AddSarake(s, QStringLiteral("Opettaja"), 60);
    Rivit(g);
    PalkkiGridToiminnot().AvaaEditori = [this](TVakriKoulu*, TSafeTList* L, TCustomRyhCtrl* Ctrl, uint32_t Akt,
                                               TJakso*, TObject* Kohde) {
      EXPECT_EQ(Ctrl, g);
      ++avaus.Kertoja;
      avaus.Palkit.clear();
      for (int i = 0; i < L->Count(); ++i) avaus.Palkit.push_back(static_cast<TPalkki*>(VakriOlio(L->Items(i))));
      avaus.Aktiivinen = Akt;
      avaus.JarjKohde = Kohde;
    };
    form.Show();
  }
  bool Enabled() {
    g->MenuPopup(g->MainMenu());
    return g->OminaisuudetMenu()->Enabled();
  }
  TNaytaCustomPalkitTiedotCtrl* g = nullptr;
  TEditorinAvaus avaus;
};

TEST_F(NaytaCustomPalkitTest, PropertiesNeedTheRightAndABarToOpen) {
  ASSERT_NE(g->OminaisuudetMenu(), nullptr);
  EXPECT_EQ(g->OminaisuudetMenu()->Caption(), QStringLiteral("Ominaisuudet..."));
  struct Tapaus {
    const char* Nimi;
    bool Oikeus;
    std::vector<int> Valitut;
    int Korostettu;
    bool Enabled;
  };
  const Tapaus tapaukset[] = {
      {"nothing selected or highlighted", true, {}, -1, false},
      {"a highlighted row", true, {}, 2, true},
      {"one selected row", true, {1}, -1, true},
      {"without right 13", false, {1}, 2, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (t.Oikeus)
      oikeudet.insert(13);
    else
      oikeudet.erase(13);
    TSafeTList l;
    for (int i : t.Valitut) l.Add(VakriItem(palkit[static_cast<size_t>(i)]));
    g->SetValitutOliot(&l);
    g->SetKorostettuRivi(t.Korostettu >= 0 ? Rivi(g, palkit[static_cast<size_t>(t.Korostettu)]) : -1);
    EXPECT_EQ(Enabled(), t.Enabled);
  }
}

TEST_F(NaytaCustomPalkitTest, PropertiesOnAHighlightedRowSelectsItAndOpensTheEditorForIt) {
  Valitse(g, {palkit[0]});
  g->SetKorostettuRivi(Rivi(g, palkit[3]));
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(avaus.Kertoja, 1);
  EXPECT_EQ(avaus.Palkit, std::vector<TPalkki*>{palkit[3]});
  ASSERT_EQ(g->ValitutOliot()->Count(), 1);
  EXPECT_EQ(g->ValitutOliot()->Items(0), VakriItem(palkit[3]));
  EXPECT_EQ(avaus.Aktiivinen, 0u) << "no group is the grid's sub-object";
  EXPECT_EQ(avaus.JarjKohde, nullptr);

  // Bound to a group: it is the ordering target and names the active bar;
  // the owner's own target goes before it.
  g->SetSelectedAliOlio(S.Ryhmat[3]);
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(avaus.JarjKohde, S.Ryhmat[3]);
  EXPECT_EQ(avaus.Aktiivinen, palkit[3]->Idx());
  g->OnGetJarjKohde = [this](TObject*) -> TVakriBaseClass* { return S.Ryhmat[0]; };
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(avaus.JarjKohde, S.Ryhmat[0]);

  // Opened by the grid's own event without a selection: the highlighted row.
  g->PoistaValinnat();
  g->SetKorostettuRivi(Rivi(g, palkit[1]));
  g->OnOpenEditor(g);
  EXPECT_EQ(avaus.Palkit, std::vector<TPalkki*>{palkit[1]});
  EXPECT_EQ(avaus.Kertoja, 4);
}

TEST_F(NaytaCustomPalkitTest, SingleReachesTheBarInfoColumns) {
  auto* s = static_cast<TPalkinInfoSarake*>(g->Sarake(0));
  EXPECT_TRUE(g->Single());
  g->SetSingle(false);
  EXPECT_FALSE(s->Single());
  g->SetSingle(true);
  EXPECT_TRUE(s->Single());
}

}  // namespace
