/*
 * Tests the display grid that lists periods with their start and end dates. The fixture creates
 * three periods out of order; each test then builds the columns, gives the grid the period list
 * and sorts it. One test checks captions, widths and row order, the other draws the grid with one
 * period ticked and looks for ink in the cells. Turning checks on takes effect when the columns
 * are built, so that call comes first.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "platform/DateTime.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaJaksot.h"

using namespace infogridtest;

namespace {

class NaytaJaksoTest : public EntityGridTest<TNaytaJaksoTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    // Periods given out of date order.
    jj = FKoulu->CreateJaksoJarj(QStringLiteral("Jaksot"));
    const int32_t alku = static_cast<int32_t>(EncodeDate(2026, 8, 10));
    // Period i starts 50 days times i after the first and ends 45 days later, so the periods never
    // overlap. They are created as 3, 1, 2 with starts at day 100, 0 and 50.
    for (int i : {2, 0, 1}) FKoulu->CreateJakso(jj, QStringLiteral("%1. jakso").arg(i + 1), alku + 50 * i, alku + 50 * i + 45);
  }
  std::vector<QString> Otsikot() const {
    std::vector<QString> v;
    for (int i = 0; i < g->SarakeCount(); ++i) v.push_back(g->Sarake(i)->Caption());
    return v;
  }
  TJaksoJarj* jj = nullptr;
};

TEST_F(NaytaJaksoTest, PeriodsAreListedByStartWithFixedColumnsWhateverTheSchoolsLayout) {
  // The period layout of the base-data grid hides the start column; the
  // display grid keeps its own three.
  FKoulu->SetJaksoSarStr(SarakeTietue(801, -80, 100));
  g->CreateNaytaSarakkeet();
  g->SetNakyvaLista(jj->Jaksot());
  // Creation order was 3, 1, 2, so finding 1, 2, 3 in the rows below shows that sorting by the
  // start column took place.
  g->Sort();
  EXPECT_EQ(Otsikot(), (std::vector<QString>{QStringLiteral("Jakso"), QStringLiteral("Alkavat"),
                                             QStringLiteral("Päättyvät")}));
  EXPECT_EQ(g->Sarake(0)->Width(), 100);
  EXPECT_EQ(g->Sarake(1)->Width(), 70);
  EXPECT_EQ(g->Sarake(2)->Width(), 70);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(g->Sarake(i)->AllowSelect());
  EXPECT_EQ(g->SortSarake(), g->Sarake(1));
  EXPECT_TRUE(g->MultiSelect());
  EXPECT_FALSE(g->SelkarHakuEnabled());
  ASSERT_EQ(g->Oliot()->Count(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(static_cast<TJakso*>(g->Oliot()->Items(i))->Caption(), QStringLiteral("%1. jakso").arg(i + 1));

  // A choosing grid puts its check column first.
  g->SetCheckEnabled(true);
  g->CreateNaytaSarakkeet();
  ASSERT_EQ(g->SarakeCount(), 4);
  EXPECT_EQ(g->Sarake(0), g->ChkSarake());
  EXPECT_EQ(g->Sarake(1)->Caption(), QStringLiteral("Jakso"));
}

TEST_F(NaytaJaksoTest, RenderShowsThePeriodsWithTheirDates) {
  g->SetCheckEnabled(true);
  g->CreateNaytaSarakkeet();
  g->SetNakyvaLista(jj->Jaksot());
  g->Sort();
  TSafeTList rasti;
  // The tick list holds the very item the grid shows on row 1, taken after sorting, and is set
  // before drawing so that the tick reaches the image.
  rasti.Add(g->Oliot()->Items(1));
  g->SetCheckLista(&rasti);
  const QImage kuva = Piirra(QStringLiteral("nayta_jaksot"));
  ASSERT_FALSE(kuva.isNull());
  // Gives the vertical middle of a row: for row 1 that is the top of the drawing area plus one and
  // a half row heights.
  auto rivinY = [&](int Rivi) { return g->PiirtoRect().Top + Rivi * g->Rivikorkeus() + g->Rivikorkeus() / 2; };
  TRyhSarake* chk = g->ChkSarake();
  EXPECT_EQ(chk->Left(), 0);
  EXPECT_EQ(chk->Width(), 21);
  // With left 0 and width 21 the centre is 10, so the probes read 7 to 13, inside the box and away
  // from its frame.
  const int cx = chk->Left() + chk->Width() / 2;
  EXPECT_FALSE(Mustetta(kuva, cx - 3, cx + 3, rivinY(0)));
  EXPECT_TRUE(Mustetta(kuva, cx - 3, cx + 3, rivinY(1))) << "the ticked period";
  for (int s = 1; s < 4; ++s) {
    TRyhSarake* sarake = g->Sarake(s);
    // Each column must begin where the one before it ends, check column included; the text probes
    // then stay 2 pixels inside both edges.
    EXPECT_EQ(sarake->Left(), g->Sarake(s - 1)->Left() + g->Sarake(s - 1)->Width());
    for (int r = 0; r < 3; ++r)
      EXPECT_TRUE(Mustetta(kuva, sarake->Left() + 2, sarake->Left() + sarake->Width() - 2, rivinY(r)))
          << "column " << s << " row " << r;
  }
  EXPECT_FALSE(Mustetta(kuva, g->Sarake(1)->Left() + 2, g->Sarake(3)->Left() + g->Sarake(3)->Width(), rivinY(4)))
      << "no fourth period";
}

}  // namespace
