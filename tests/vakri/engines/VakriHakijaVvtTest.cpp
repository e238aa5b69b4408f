// The students' weekly-hour sums: which bars count for which group, placed
// and unplaced parts, classes and speculative members left out.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakijaVvt.h"

namespace {

class VakriHakijaVvt : public ::testing::Test {
 protected:
  VakriHakijaVvt() { Hakija.SetKoulu(S.K); }

  TPalkki* Palkki(TRyhma* G, int Vvt, TJakso* Jakso) {
    TPalkki* p = G ? G->CreatePalkki() : S.K->CreatePalkki(nullptr);
    p->SetVvt(SkMurto(Vvt));
    p->SetJakso(Jakso);
    return p;
  }
  double W(TPalkki* P, TRyhma* G) {
    return MurtoToFloat(S.K->LaskePalkinOpintoviikot(P, G, G->RyhmanKesto(rkmToteutunut)));
  }
  TOppilas* Opp(int I) { return static_cast<TOppilas*>(S.Opp[static_cast<size_t>(I)]); }

  KetjuKoulu S;
  TVakriHakija Hakija;
  TObject A;
};

TEST_F(VakriHakijaVvt, SumsOverEveryGroupOfTheStudent) {
  TRyhma* g0 = S.Ryhmat[0];  // S00..S07
  TRyhma* g1 = S.Ryhmat[1];  // S03..S10
  TRyhma* g2 = S.Ryhmat[2];  // S06..S13
  TRyhma* g3 = S.Ryhmat[3];  // S09..S16
  TPalkki* p0a = Palkki(g0, 2, S.J1);
  TPalkki* p0b = Palkki(g0, 1, S.J1);
  // A tray bar with one placed and one unplaced virtual placement.
  TTarjotin* t = S.K->CreateTarjotin(QStringLiteral("T"));
  t->SetJakso(S.J1);
  TPalkki* r = Palkki(g1, 2, S.J1);
  r->SetTarjotin(t);
  TPalkki* v1 = Palkki(nullptr, 2, S.J1);
  TPalkki* v2 = Palkki(nullptr, 2, S.J1);
  for (TPalkki* v : {v1, v2}) {
    v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    v->AddVirtualLink(r);
  }
  // Unplaced only; a bar without a period or hours adds nothing.
  TPalkki* p2 = Palkki(g2, 3, S.J1);
  TPalkki* p2z = Palkki(g2, 0, S.J1);
  Palkki(g2, 0, nullptr);
  TPalkki* p3 = Palkki(g3, 1, S.J1);
  // Speculative members and other-task bars get nothing.
  g3->SpekulointiResurssit()->Add(VakriItem(S.Opp[23]));
  TRyhma* muu = S.K->CreateRyhma(vakrityyppi::MuuTehtava, nullptr, QStringLiteral("MT"), QString());
  muu->AddOppResurssi(S.Opp[0]);
  Palkki(muu, 4, S.J1);
  S.K->HandleChanges();
  KetjuKoulu::Aseta(p0a, S.J1, 1, 480, 75);
  KetjuKoulu::Aseta(v1, S.J1, 2, 480, 75);
  KetjuKoulu::Aseta(p3, S.J1, 3, 480, 75);
  S.K->HandleChanges();
  ASSERT_TRUE(v1->IsVirtSijoitus());
  for (auto [p, g] : std::vector<std::pair<TPalkki*, TRyhma*>>{{p0a, g0}, {p0b, g0}, {r, g1}, {v1, g1}, {p2, g2}})
    ASSERT_GT(W(p, g), 0) << p->Idx();
  Opp(23)->AddVvt(SkMurto(7), TLaskentaTila::Sijoitettu);

  // What each group adds to its students: total and placed part.
  std::map<TRyhma*, std::pair<double, double>> lisa = {
      {g0, {W(p0a, g0) + W(p0b, g0), W(p0a, g0)}},
      {g1, {W(r, g1) + W(v1, g1), W(v1, g1)}},
      {g2, {W(p2, g2) + W(p2z, g2), 0}},
      {g3, {W(p3, g3), W(p3, g3)}},
  };
  TOppilaanVvtHaku* h = Hakija.AddOppilaanVvtHaku(&A, S.K);
  EXPECT_EQ(h->Tulokset()->Count(), 0);
  for (int i = 0; i < 24; ++i) {
    double yht = 0, sij = 0;
    for (auto& [g, v] : lisa)
      if (g->OppilasExists(S.Opp[static_cast<size_t>(i)])) {
        yht += v.first;
        sij += v.second;
      }
    EXPECT_NEAR(Opp(i)->VvtYhteensa(), yht, 0.01) << "S" << i;
    EXPECT_NEAR(Opp(i)->VvtSijoitettu(), sij, 0.01) << "S" << i;
  }
  // S05 sits in two groups and gets both.
  EXPECT_NEAR(Opp(5)->VvtYhteensa(), lisa[g0].first + lisa[g1].first, 0.01);
  EXPECT_EQ(Opp(23)->VvtYhteensa(), 0);

  // A second run starts from cleared sums.
  h->Hae();
  EXPECT_NEAR(Opp(5)->VvtYhteensa(), lisa[g0].first + lisa[g1].first, 0.01);
  Hakija.FreeHaku(&A, h);
}

TEST_F(VakriHakijaVvt, OneQueryPerSchool) {
  TOppilaanVvtHaku* h = Hakija.AddOppilaanVvtHaku(&A, S.K);
  TObject B;
  EXPECT_EQ(Hakija.AddOppilaanVvtHaku(&B, S.K), h);
  EXPECT_EQ(Hakija.FindOppilaanVvtHaku(S.K), h);
  KetjuKoulu toinen;
  EXPECT_EQ(Hakija.FindOppilaanVvtHaku(toinen.K), nullptr);
  Hakija.FreeHaku(&A, h);
  Hakija.FreeHaku(&B, h);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

}  // namespace
