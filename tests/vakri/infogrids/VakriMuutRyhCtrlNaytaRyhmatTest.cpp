/*
 * Tests two display grids: one lists groups, the other the students of a group. The group grid
 * takes its columns from the layout stored for the editable group grid. The student grid is given
 * three groups for its menu, and the object it is bound to, a group or a course, decides which
 * commands a popup shows. Clicks are told apart by the tag of the menu item, which the fixture
 * logs.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaRyhmat.h"

using namespace infogridtest;

namespace {

class NaytaRyhmaTest : public EntityGridTest<TNaytaRyhmaTiedotCtrl> {};

TEST_F(NaytaRyhmaTest, GroupColumnsFollowTheEditableGroupGridsChoice) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    std::vector<int> Sarakkeet;
    std::vector<int> Leveydet;
  };
  // In the second case the places 1, 2 and 3 give the order 703, 700, 704. The width -50 hides
  // 714, and width 0 leaves 704 at its default of 50.
  const TTapaus tapaukset[] = {
      {"no layout: all four at their defaults", QByteArray(), {700, 714, 703, 704}, {50, 50, 70, 50}},
      {"course code hidden, classes first and wider",
       SarakeTietue(714, -50, 100) + SarakeTietue(703, 90, 1) + SarakeTietue(700, 60, 2) + SarakeTietue(704, 0, 3),
       {703, 700, 704},
       {90, 60, 50}},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->SetRyhSarStr(t.Asettelu);
    g->CreateNaytaSarakkeet();
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    std::vector<int> leveydet;
    for (int i = 0; i < g->SarakeCount(); ++i) leveydet.push_back(g->Sarake(i)->Width());
    EXPECT_EQ(leveydet, t.Leveydet);
    EXPECT_EQ(g->NimiSarake(), SarakeNro(700));
  }
  EXPECT_EQ(g->Kuvaus(), QStringLiteral("Ryhmät"));
  g->SetCheckEnabled(true);
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(g->Sarake(0), g->ChkSarake());
}

// Prepares three groups with students, hands them to the grid as menu choices and shows the
// students of the first one. Binding the grid to a group or a course is left to each test.
class NaytaRyhmanOppTest : public EntityGridTest<TNaytaRyhmanOppTiedotCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    // Three groups of one course.
    for (int i = 0; i < FKoulu->Ryhmat()->Count() && ryhmat.size() < 3; ++i) {
      auto* r = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
      // The first group with a course and students fixes the course, and later ones must share it.
      // The empty() test comes first so that ryhmat[0] is not read from an empty vector.
      if (r->Kurssi() && r->OppCount(false) > 0 && (ryhmat.empty() || r->Kurssi() == ryhmat[0]->Kurssi()))
        ryhmat.push_back(r);
    }
    if (ryhmat.size() < 2)
      for (int i = 0; i < FKoulu->Ryhmat()->Count() && ryhmat.size() < 3; ++i) {
        auto* r = static_cast<TRyhma*>(FKoulu->Ryhmat()->Items(i));
        // Used when the search by course found fewer than two groups. It fills up with groups of
        // any course and skips one already taken, so that no group appears twice in the menu.
        if (r->OppCount(false) > 0 && std::find(ryhmat.begin(), ryhmat.end(), r) == ryhmat.end()) ryhmat.push_back(r);
      }
    ASSERT_EQ(ryhmat.size(), 3u);
    g->OnMenuClick = [this](TObject* S) { klikatut.push_back(static_cast<TMenuItem*>(S)->Tag()); };
    TSafeTList l;
    for (TRyhma* r : ryhmat) l.Add(r);
    g->SetMenuRyhmat(&l);
    // The list returned by GetOppilaat is owned here and freed when SetUp ends, so it must stay
    // alive until the grid has been given it.
    std::unique_ptr<TSafeTList> opp(ryhmat[0]->GetOppilaat());
    g->CreateNaytaSarakkeet();
    g->SetNakyvaLista(opp.get());
  }
  void Popup() { g->MenuPopup(g->MainMenu()); }
  std::vector<TRyhma*> ryhmat;
  std::vector<intptr_t> klikatut;
};

TEST_F(NaytaRyhmanOppTest, BoundToAGroupItOffersTheOtherGroupsAndRemovingTheGroupChoice) {
  g->SetOlio(ryhmat[0]);
  EXPECT_EQ(g->AktiivinenRyhma(), ryhmat[0]);
  Popup();
  EXPECT_FALSE(g->PoistaRyhMenu()->Visible()) << "nobody selected";
  EXPECT_FALSE(g->RyhmatMenu()->Visible());
  // Visibility depends on the selection, so a row is selected and the menu opened again before the
  // commands are expected.
  ValitseG({static_cast<TObject*>(g->Oliot()->Items(0))});
  Popup();
  EXPECT_FALSE(g->PoistaKurMenu()->Visible());
  EXPECT_TRUE(g->PoistaRyhMenu()->Visible());
  ASSERT_TRUE(g->RyhmatMenu()->Visible());
  ASSERT_EQ(g->RyhmatMenu()->Count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TMenuItem* m = g->RyhmatMenu()->Items(i);
    // The class text is added in brackets only when there is one; otherwise the caption is the
    // group's name alone.
    const QString lk = ryhmat[static_cast<size_t>(i)]->LkCaption();
    EXPECT_EQ(m->Caption(), ryhmat[static_cast<size_t>(i)]->Caption() +
                                (lk.isEmpty() ? QString() : QStringLiteral(" (") + lk + QStringLiteral(")")));
    // Tags start from 1 because 0 belongs to the command that removes the group choice. Clicking
    // the third group and then removal therefore logs 3 and 0.
    EXPECT_EQ(m->Tag(), i + 1);
    EXPECT_EQ(m->Enabled(), i != 0) << "the bound group itself is disabled";
  }
  // Rebuilt on every popup, not appended.
  Popup();
  EXPECT_EQ(g->RyhmatMenu()->Count(), 3);
  g->RyhmatMenu()->Items(2)->Click();
  g->PoistaRyhMenu()->Click();
  EXPECT_EQ(klikatut, (std::vector<intptr_t>{3, 0}));
}

TEST_F(NaytaRyhmanOppTest, BoundToACourseOnlyClearingTheChoicesShows) {
  // With a course bound there is no active group, so the group commands stay hidden even with a
  // student selected. Clearing the choices reports tag -1, distinct from the group tags and from
  // 0.
  g->SetOlio(ryhmat[0]->Kurssi());
  EXPECT_EQ(g->AktiivinenRyhma(), nullptr);
  ValitseG({static_cast<TObject*>(g->Oliot()->Items(0))});
  Popup();
  EXPECT_TRUE(g->PoistaKurMenu()->Visible());
  EXPECT_FALSE(g->PoistaRyhMenu()->Visible());
  EXPECT_FALSE(g->RyhmatMenu()->Visible());
  g->PoistaKurMenu()->Click();
  EXPECT_EQ(klikatut, std::vector<intptr_t>{-1});
  EXPECT_FALSE(g->SelkarHakuEnabled());
}

TEST_F(NaytaRyhmanOppTest, TheRegistryPeriodOfAStudentsChoiceComesFromItsHit) {
  auto* a = static_cast<TVakriBaseClass*>(g->Oliot()->Items(0));
  auto* b = static_cast<TVakriBaseClass*>(g->Oliot()->Items(1));
  auto* c = static_cast<TVakriBaseClass*>(g->Oliot()->Items(2));
  // Hits are keyed by the student's Idx. Text "3" gives 3, while "x" and a student without a hit
  // both give 0, so a caller cannot tell those two apart by the result.
  g->SetSelkarValinnanJakso({{static_cast<int32_t>(a->Idx()), QStringLiteral("3")},
                             {static_cast<int32_t>(b->Idx()), QStringLiteral("x")}});
  EXPECT_EQ(g->GetSelkarValinnanJakso(a), 3);
  EXPECT_EQ(g->GetSelkarValinnanJakso(b), 0) << "not a number";
  EXPECT_EQ(g->GetSelkarValinnanJakso(c), 0) << "no hit";
}

}  // namespace
