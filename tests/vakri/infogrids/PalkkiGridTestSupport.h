// The grids whose rows are lesson bars, over a small school in memory:
// four groups with one two-hour bar each in period 1, the user's rights as
// a set, the grids made on a form of the width asked.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "platform/Forms.h"
#include "support/VakriTestiPalvelut.h"
#include "platform/Interaction.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriVarit.h"

class PalkkiGridPohja : public ::testing::Test {
 protected:
  testsupport::TVakriTestiPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};

  explicit PalkkiGridPohja(int Leveys) : FLeveys(Leveys) {
    LataaVarit(nullptr, true);
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([this](int32_t N) { return oikeudet.count(N) > 0; });
    SetVakriUser(std::move(u));
    SetInteractionService(&script);
    for (TRyhma* r : S.Ryhmat) palkit.push_back(S.Ketju({r}, SkMurto(2), S.J1));
    form.SetBounds(0, 0, FLeveys, 400);
  }
  ~PalkkiGridPohja() override {
    form.Hide();
    Application->ProcessMessages();
    SetInteractionService(nullptr);
    SetVakriUser(nullptr);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  template <class T>
  T* Luo() {
    auto* g = new T(&form);
    g->SetParent(&form);
    g->SetBounds(0, 0, FLeveys - 20, 300);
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

  int FLeveys;
  SijoitusKoulu S;
  std::vector<TPalkki*> palkit;
  std::set<int32_t> oikeudet{2, 12, 13, 18};
  TInteractionScript script;
  TForm form;
};
