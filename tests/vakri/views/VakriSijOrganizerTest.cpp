#include "vakri/views/VakriSijOrganizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

struct TVali {
  int Alkaa, Loppuu;
};
struct TTulos {
  int Alkaa, Loppuu, X1, X2;
};

// Lays out the chains of one day and gives the reported pieces in order.
std::vector<TTulos> Ladonta(const std::vector<TVali>& Ketjut, int Leveys, int* Kokeiltu = nullptr) {
  TSijOrganizer o;
  std::vector<TTulos> tulos;
  o.SetPaivaLeveys(Leveys);
  o.SetOnFlushPala([&](TObject* Sender, TObject* Pala, int32_t X1, int32_t X2) {
    EXPECT_EQ(Sender, &o);
    auto* p = static_cast<TCustomSijPala*>(Pala);
    EXPECT_EQ(p->X1, X1);
    EXPECT_EQ(p->X2, X2);
    tulos.push_back({p->Alkaa, p->Loppuu, X1, X2});
  });
  o.Clear();
  for (const TVali& k : Ketjut) o.AddPala(k.Alkaa, k.Loppuu, 1);
  o.Flush();
  if (Kokeiltu) *Kokeiltu = o.KokeillutJarjestykset();
  return tulos;
}

std::string Teksti(const std::vector<TTulos>& t) {
  std::string s;
  for (const TTulos& r : t)
    s += std::to_string(r.Alkaa) + "-" + std::to_string(r.Loppuu) + ":" + std::to_string(r.X1) + "-" +
         std::to_string(r.X2) + " ";
  return s;
}

TEST(VakriSijOrganizer, LaysOutOverlappingChainsSideBySide) {
  struct TTapaus {
    const char* Nimi;
    std::vector<TVali> Ketjut;
    std::vector<TTulos> Odotettu;
  };
  const TTapaus tapaukset[] = {
      {"two overlapping", {{0, 60}, {30, 90}}, {{0, 60, 0, 50}, {30, 90, 50, 100}}},
      {"three equal", {{0, 60}, {0, 60}, {0, 60}}, {{0, 60, 0, 33}, {0, 60, 33, 66}, {0, 60, 66, 100}}},
      {"long beside two short", {{0, 120}, {0, 60}, {60, 120}}, {{0, 120, 0, 50}, {0, 60, 50, 100}, {60, 120, 50, 100}}},
      {"touching chain starts a new group", {{0, 60}, {60, 90}}, {{0, 60, 0, 100}, {60, 90, 0, 100}}},
      {"order search puts 30-120 leftmost",
       {{0, 90}, {30, 60}, {30, 120}},
       {{0, 90, 66, 100}, {30, 120, 0, 33}, {30, 60, 33, 66}}},
      {"single chain", {{480, 525}}, {{480, 525, 0, 100}}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(Teksti(Ladonta(t.Ketjut, 100)), Teksti(t.Odotettu));
  }
}

TEST(VakriSijOrganizer, NarrowDayFallsBackAndKeepsPiecesInTheDay) {
  int kokeiltu = 0;
  // Three columns in two pixels: every order leaves a width below 1.
  const std::vector<TTulos> t = Ladonta({{0, 60}, {0, 60}, {0, 60}}, 2, &kokeiltu);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(kokeiltu, 6);  // 3 x 2 orders tried before the fallback
  for (const TTulos& r : t) {
    EXPECT_GE(r.X1, 0);
    EXPECT_LE(r.X2, 2);
    EXPECT_LE(r.X1, r.X2);
  }
}

TEST(VakriSijOrganizer, OrderSearchIsBoundedByColumnCount) {
  // Ten chains each overlapping its neighbours in a staircase: the search
  // tries at most N x (N - 1) orders and every piece stays inside the day.
  std::vector<TVali> ketjut;
  for (int i = 0; i < 10; ++i) ketjut.push_back({i * 10, i * 10 + 95 - i * 7});
  int kokeiltu = 0;
  const std::vector<TTulos> t = Ladonta(ketjut, 200, &kokeiltu);
  ASSERT_EQ(t.size(), ketjut.size());
  EXPECT_LE(kokeiltu, 90);
  for (const TTulos& r : t) {
    EXPECT_GE(r.X1, 0);
    EXPECT_LE(r.X2, 200);
    EXPECT_LT(r.X1, r.X2);
  }
}

TEST(VakriSijOrganizer, EachDayIsAGroupOfItsOwn) {
  TSijOrganizer o;
  o.SetPaivaLeveys(100);
  std::vector<std::pair<int, int>> raportit;  // day, width
  o.SetOnFlushPala([&](TObject*, TObject* Pala, int32_t X1, int32_t X2) {
    raportit.emplace_back(static_cast<TCustomSijPala*>(Pala)->Paiva, X2 - X1);
  });
  o.Clear();
  o.AddPala(0, 60, 1);
  o.AddPala(30, 90, 1);
  o.Flush();
  o.AddPala(0, 60, 2);
  o.Flush();
  ASSERT_EQ(raportit.size(), 3u);
  EXPECT_EQ(raportit[2], std::make_pair(2, 100));
  EXPECT_EQ(o.Alkaa(), -1);
  EXPECT_EQ(o.Loppuu(), -1);
}

// An organiser remembers the layouts of groups it laid out: a group of the
// same shape later (another day, other hours) must get exactly the layout a
// new organiser gives it, and a different day width its own.
TEST(VakriSijOrganizer, RememberedLayoutsAreTheLayoutsOfANewOrganiser) {
  uint32_t siemen = 12345;
  const auto satunnainen = [&](int N) {
    siemen = siemen * 1103515245u + 12345u;
    return static_cast<int>((siemen >> 16) % static_cast<uint32_t>(N));
  };
  struct TRyhma {
    std::vector<TVali> Ketjut;
    int Leveys;
  };
  std::vector<TRyhma> ryhmat;
  for (int i = 0; i < 150; ++i) {
    TRyhma r;
    r.Leveys = std::vector<int>{3, 60, 100, 248}[static_cast<size_t>(satunnainen(4))];
    const int n = 1 + satunnainen(9);
    int alku = 480;
    for (int j = 0; j < n; ++j) {
      alku += satunnainen(3) * 15;
      r.Ketjut.push_back({alku, alku + 15 + satunnainen(6) * 15});
    }
    std::stable_sort(r.Ketjut.begin(), r.Ketjut.end(), [](const TVali& a, const TVali& b) { return a.Alkaa < b.Alkaa; });
    ryhmat.push_back(r);
  }
  TSijOrganizer muistava;
  std::vector<TTulos> tulos;
  muistava.SetOnFlushPala([&](TObject*, TObject* Pala, int32_t X1, int32_t X2) {
    auto* p = static_cast<TCustomSijPala*>(Pala);
    tulos.push_back({p->Alkaa, p->Loppuu, X1, X2});
  });
  for (int kierros = 0; kierros < 2; ++kierros)
    for (size_t i = 0; i < ryhmat.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "group " << i << " round " << kierros);
      const TRyhma& r = ryhmat[i];
      int kokeiltu = 0;
      const std::vector<TTulos> odotettu = Ladonta(r.Ketjut, r.Leveys, &kokeiltu);
      // Shifted by a few hours on another day: the same widths.
      const int siirto = kierros * 120 + static_cast<int>(i % 3) * 30;
      tulos.clear();
      muistava.SetPaivaLeveys(r.Leveys);
      muistava.Clear();
      for (const TVali& k : r.Ketjut) muistava.AddPala(k.Alkaa + siirto, k.Loppuu + siirto, 1 + kierros);
      muistava.Flush();
      ASSERT_EQ(tulos.size(), odotettu.size());
      for (size_t j = 0; j < tulos.size(); ++j) {
        EXPECT_EQ(tulos[j].Alkaa - siirto, odotettu[j].Alkaa);
        EXPECT_EQ(tulos[j].X1, odotettu[j].X1) << j;
        EXPECT_EQ(tulos[j].X2, odotettu[j].X2) << j;
      }
      EXPECT_EQ(muistava.KokeillutJarjestykset(), kokeiltu);
    }
}

}  // namespace
