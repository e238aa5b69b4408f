/*
 * Checks two grids used for choosing what to optimise: one lists courses with the number of bars
 * to optimise, the other lists the bars themselves. Columns are created explicitly by each test,
 * after which rows are given with SetNakyvaLista. In the course grid the bars to count arrive
 * separately through Init, so rows and counts can change independently.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOptimoi.h"

namespace optimoi_test {

using infogridtest::EntityGridTest;

class OptimoiGridTest : public EntityGridTest<TOptimoiKurssitTiedotCtrl> {};

TEST_F(OptimoiGridTest, CourseCountsTheBarsToOptimiseOfItsGroups) {
  g->CreateMenus();
  g->CreateKurssiSarakkeet();
  ASSERT_NE(g->OptimoitaviaSarake(), nullptr);
  std::vector<QString> otsikot;
  for (int i = 0; i < g->SarakeCount(); ++i) otsikot.push_back(g->Sarake(i)->Caption());
  EXPECT_EQ(otsikot, (std::vector<QString>{QStringLiteral("Kurssi"), QStringLiteral("Optimoitavia palkkeja"),
                                           QStringLiteral("Luokat"), QStringLiteral("Valinneita"),
                                           QStringLiteral("Ilman ryhmää")}));
  // The bars of the first group's course.
  TRyhma* ryhma = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(0));
  TKurssi* kurssi = ryhma->Kurssi();
  ASSERT_NE(kurssi, nullptr);
  TKurssi* muu = nullptr;
  for (int i = 0; i < FKoulu->Kurssit()->Count() && !muu; ++i) {
    auto* k = static_cast<TKurssi*>(FKoulu->Kurssit()->Items(i));
    if (k != kurssi) muu = k;
  }
  TSafeTList palkit;
  // The bars come from one group, so its course must count exactly these and an unrelated course
  // none.
  for (int i = 0; i < ryhma->Palkit()->Count(); ++i) palkit.Add(ryhma->Palkit()->Items(i));
  ASSERT_GT(palkit.Count(), 0);
  TSafeTList rivit;
  rivit.Add(kurssi);
  // The second row is a course that does not own the group, which shows that bars are counted per
  // course rather than for the whole list.
  rivit.Add(muu);
  g->SetNakyvaLista(&rivit);
  g->Init(&palkit);
  TPalkkejaSarake* s = g->OptimoitaviaSarake();
  EXPECT_EQ(s->GetIntSisalto(kurssi), palkit.Count());
  EXPECT_EQ(s->GetInfo(muu), QStringLiteral("0"));
  // The group is not a row of the grid; the column works out the count from the object it is
  // handed.
  EXPECT_EQ(s->GetIntSisalto(ryhma), palkit.Count()) << "a group counts its own bars";

  // The delete command goes to the window.
  int poistoja = 0;
  g->OnPoista = [&](TObject*) { ++poistoja; };
  ASSERT_NE(g->PoistaOptimoitavaMenu(), nullptr);
  // Clicking the item from code runs its handler, and the grid passes the command on through
  // OnPoista exactly once.
  g->PoistaOptimoitavaMenu()->Click();
  EXPECT_EQ(poistoja, 1);

  // No bars: nothing counts.
  g->Init(nullptr);
  // The same column object is asked again, so a count remembered from the previous Init would show
  // up here.
  EXPECT_EQ(s->GetIntSisalto(kurssi), 0);
}

class OptimoiPalkitTest : public EntityGridTest<TOptimoiPalkitTiedotCtrl> {};

TEST_F(OptimoiPalkitTest, BarGridColumnsInOrder) {
  g->CreatePalkkiSarakkeet();
  std::vector<QString> otsikot;
  for (int i = 0; i < g->SarakeCount(); ++i) {
    otsikot.push_back(g->Sarake(i)->Caption());
    EXPECT_TRUE(g->Sarake(i)->InfoSarake());
  }
  EXPECT_EQ(otsikot, (std::vector<QString>{QStringLiteral("Palkki"), QStringLiteral("Jakso"), QStringLiteral("Kesto"),
                                           QStringLiteral("Lukittu"), QStringLiteral("Maksimikoko"),
                                           QStringLiteral("Luokat"), QStringLiteral("Opettaja"),
                                           QStringLiteral("Huone"), QStringLiteral("Henkilökunta"),
                                           QStringLiteral("Muut resurssit"), QStringLiteral("Opiskelijoita")}));
  // Index 3 is the locked column, which displays the state but offers no editor.
  EXPECT_EQ(g->Sarake(3)->EditMode(), editNone);
  EXPECT_TRUE(g->MultiSelect());
  EXPECT_TRUE(g->ShowSummat());
  EXPECT_EQ(g->SummaRiviMode(), srmRiviLkm);
  // The student count keeps its sum once the sum row has been painted.
  TSafeTList palkit;
  // Five bars at most are enough to give the sum row something to add up.
  for (int i = 0; i < FKoulu->Palkit()->Count() && i < 5; ++i) palkit.Add(FKoulu->Palkit()->Items(i));
  ASSERT_GT(palkit.Count(), 0);
  g->SetNakyvaLista(&palkit);
  g->SetVisible(true);
  TBitmap b;
  g->PaintTo(b);
  // The student count is the last column in the order checked above.
  TRyhSarake* opp = g->Sarake(g->SarakeCount() - 1);
  EXPECT_TRUE(opp->ShowSumma());
  EXPECT_EQ(opp->SummaHint(), QStringLiteral("Ryhmävalintoja yhteensä"));
}

}  // namespace optimoi_test
