#include "vakri/listreports/VakriPrintKapasiteetti.h"

#include <gtest/gtest.h>

#include "vakri/listreports/TuntiRaporttiKoulu.h"
#include "vakri/views/VakriVarit.h"

namespace {

class KapasiteettiTest : public TuntiRaporttiTest {
 protected:
  TVakriOppKapasiteettiTuloste* Maarat(int Max) {
    auto* r = Valmista(new TVakriOppKapasiteettiTuloste());
    r->SetJaksoJarj(S.JJ);
    r->Luokat()->Add(VakriItem(S.Lk7A));
    r->SetMaxKapasiteetti(Max);
    Rakenna(r);
    return r;
  }
  // Column of a weekday with the week starting on Monday.
  static int Sarake(int Viikonpaiva) { return Viikonpaiva; }
};

// Students of 7A (0-11) and 7B (12-): rows J1 and J2, a column per day.
TEST_F(KapasiteettiTest, EachStudentCountsOncePerPeriodAndDay) {
  // Tuesday: three lessons of student 0, one with a 7B student beside.
  for (int i = 0; i < 3; ++i) Tunti(nullptr, S.J1, 2, 480 + 60 * i, 45, {S.Opp[0]});
  Tunti(nullptr, S.J1, 2, 700, 45, {S.Opp[0], S.Opp[12]});
  // Wednesday: a lesson of the whole year counts in both periods.
  Tunti(nullptr, S.Vuosi, 3, 480, 45, {S.Opp[1]});
  // Thursday three students, Friday two.
  Tunti(nullptr, S.J1, 4, 480, 45, {S.Opp[2], S.Opp[3], S.Opp[4]});
  Tunti(nullptr, S.J1, 5, 480, 45, {S.Opp[5], S.Opp[6]});
  TVakriOppKapasiteettiTuloste* r = Maarat(2);
  TTulostusGrid* g = r->MainGrid();
  ASSERT_EQ(g->ColCount(), 6);
  EXPECT_EQ(Teksti(g, 1, 0), S.J1->Caption() + QStringLiteral("  "));
  const TVirtualColor korostus = static_cast<TVirtualColor>(VakriVarit().clRyhPaallekkaisyys);
  struct Tapaus {
    const char* Nimi;
    int Rivi, Paiva;
    QString Maara;
    bool Korostettu;
  } tapaukset[] = {
      {"three Tuesday lessons, one student; the 7B student not counted", 1, 2, QStringLiteral("1"), false},
      {"a year lesson in J1", 1, 3, QStringLiteral("1"), false},
      {"the same lesson in J2", 2, 3, QStringLiteral("1"), false},
      {"three above the maximum 2", 1, 4, QStringLiteral("3"), true},
      {"two at the maximum", 1, 5, QStringLiteral("2"), false},
      {"an empty day", 2, 1, QStringLiteral("0"), false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTulostusCell* c = g->FindCell(t.Rivi, Sarake(t.Paiva), 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Text(), t.Maara);
    EXPECT_EQ(c->BorderBits(), 15);
    EXPECT_EQ(c->BackColor(), t.Korostettu ? korostus : 0xFFFFFF);
  }
  r->Close();
  TVakriOppKapasiteettiTuloste* ei = Maarat(0);
  EXPECT_EQ(ei->MainGrid()->FindCell(1, Sarake(4), 0)->BackColor(), 0xFFFFFF) << "maximum 0: nothing highlighted";
  ei->Close();
}

TEST_F(KapasiteettiTest, AChainCountsAllItsStudentsOnItsHeadsDay) {
  TPalkki* a = Tunti(S.Ryhmat[0], S.J1, 1, 480, 45, {});
  TPalkki* b = S.Ryhmat[1]->CreatePalkki();
  a->KetjuNext = b;
  b->KetjuPrev = a;
  KetjuKoulu::Aseta(a, S.J1, 1, 480, 45);
  TVakriOppKapasiteettiTuloste* r = Maarat(0);
  // Groups 0 (students 0-7) and 1 (3-10): eleven of 7A.
  EXPECT_EQ(Teksti(r->MainGrid(), 1, Sarake(1)), QStringLiteral("11"));
  r->Close();
}

}  // namespace
