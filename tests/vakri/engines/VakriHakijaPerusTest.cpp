// The request and release bookkeeping of the query cache, on a query class
// of the test's own.
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/model/VakriBase.h"

namespace {

// Checks how the query cache shares, re-runs and frees its queries. TPerusHaku counts its runs and
// destructions in two globals, so a test can see that a query was freed without touching the dead
// pointer. PyydaPerus asks the cache for a query by value and dates, and each request must be
// matched by a FreeHaku from the same caller. A query can itself be the caller or user of another,
// which keeps that one alive.
int GHakijaPerusAjot = 0;
int GHakijaPerusVapautetut = 0;

class TPerusHaku : public TVakriHaku {
 public:
  ~TPerusHaku() override { ++GHakijaPerusVapautetut; }
  uint32_t Arvo = 0;
  void Hae() override {
    TVakriHaku::Hae();
    ++GHakijaPerusAjot;
  }
};

// Adds nothing of its own. It exists to show that a request for the base class can be served by a
// subclass query.
class TPerusHakuAli : public TPerusHaku {};

TPerusHaku* PyydaPerus(TVakriHakija& h, TObject* Caller, TVakriKoulu* K, uint32_t Arvo, TVakriHaku* Sub = nullptr,
                       const TPvmArray* Paivat = nullptr) {
  // The first lambda decides whether an existing query fits, the second fills in a new one.
  // Without Paivat the dates are not compared, so a dated query with the same value fits too.
  return h.Pyyda<TPerusHaku>(
      Caller, K, QStringLiteral("AddPerus"), QStringLiteral("FindPerus"),
      [&](const TPerusHaku& q) { return q.Arvo == Arvo && (!Paivat || q.SamatPaivat(*Paivat)); },
      [&](TPerusHaku& q) {
        q.Arvo = Arvo;
        if (Paivat) q.SetPaivat(*Paivat);
        if (Sub) {
          // The reader is entered as a user of the subquery, which keeps it alive after its first
          // caller has released it.
          Sub->Users()->Add(&q);
          q.SetSubHaku(Sub);
        }
      });
}

class VakriHakijaPerus : public ::testing::Test {
 protected:
  // The counters are global and would otherwise carry over from the previous test.
  void SetUp() override { GHakijaPerusAjot = GHakijaPerusVapautetut = 0; }
  TVakriHakija Hakija;
  TVakriKoulu Koulu;
  TObject A, B;
};

TEST_F(VakriHakijaPerus, EqualRequestsShareOneQueryFreedByItsLastRelease) {
  TPerusHaku* q1 = PyydaPerus(Hakija, &A, &Koulu, 5);
  TPerusHaku* q2 = PyydaPerus(Hakija, &A, &Koulu, 5);
  TPerusHaku* q3 = PyydaPerus(Hakija, &B, &Koulu, 6);
  EXPECT_EQ(q1, q2);
  EXPECT_NE(q1, q3);
  EXPECT_EQ(GHakijaPerusAjot, 2);
  // The same caller asked twice and is listed twice, so two releases are needed.
  EXPECT_EQ(q1->Users()->Count(), 2);
  Hakija.FreeHaku(&A, q1);
  EXPECT_EQ(GHakijaPerusVapautetut, 0);
  // B never asked for this query. The release throws and leaves the user count as it was.
  EXPECT_THROW(Hakija.FreeHaku(&B, q1), TVakriHakuException);
  EXPECT_EQ(q1->Users()->Count(), 1);
  Hakija.FreeHaku(&A, q1);
  EXPECT_EQ(GHakijaPerusVapautetut, 1);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 1);
}

TEST_F(VakriHakijaPerus, SubclassQualifiesAndDatesShareOnlyTheSameArray) {
  const TPvmArray p1{100, 101}, p2{100, 101}, tyhja;
  TPerusHaku* q1 = PyydaPerus(Hakija, &A, &Koulu, 1, nullptr, &p1);
  EXPECT_EQ(PyydaPerus(Hakija, &A, &Koulu, 1, nullptr, &p1), q1);
  // p2 has equal days but is another array, so it gets a query of its own. Two empty arrays do
  // match, as shown below.
  EXPECT_NE(PyydaPerus(Hakija, &A, &Koulu, 1, nullptr, &p2), q1);
  TPerusHaku* e1 = PyydaPerus(Hakija, &A, &Koulu, 2, nullptr, &tyhja);
  const TPvmArray toinenTyhja;
  EXPECT_EQ(PyydaPerus(Hakija, &A, &Koulu, 2, nullptr, &toinenTyhja), e1);
  auto* ali = Hakija.Pyyda<TPerusHakuAli>(
      &B, &Koulu, QStringLiteral("AddAli"), QStringLiteral("FindAli"), [](const TPerusHakuAli&) { return false; },
      [](TPerusHakuAli& q) { q.Arvo = 9; });
  EXPECT_EQ(PyydaPerus(Hakija, &B, &Koulu, 9), ali);
}

TEST_F(VakriHakijaPerus, SubQueryStandsFirstLivesWhileReadAndRerunsOnChange) {
  TPerusHaku* sub = PyydaPerus(Hakija, &A, &Koulu, 1);
  TPerusHaku* r1 = PyydaPerus(Hakija, &A, &Koulu, 2, sub);
  TPerusHaku* r2 = PyydaPerus(Hakija, &B, &Koulu, 3, sub);
  Hakija.FreeHaku(&A, sub);  // the readers still hold it
  // The subquery stands before its readers in the list, so that a re-run has its results ready for
  // them.
  EXPECT_EQ(Hakija.HakuLista()->IndexOf(sub), 0);
  GHakijaPerusAjot = 0;
  Hakija.HandleAfterChange(nullptr);
  EXPECT_EQ(GHakijaPerusAjot, 0);
  Koulu.SetUpdate(true);
  Hakija.HandleAfterChange(nullptr);
  // The subquery and its two readers run once each. Without the update flag the same call ran
  // nothing.
  EXPECT_EQ(GHakijaPerusAjot, 3);
  Koulu.SetUpdate(false);
  Hakija.FreeHaku(&A, r1);
  EXPECT_EQ(GHakijaPerusVapautetut, 1);
  Hakija.FreeHaku(&B, r2);
  // Freeing r2 removes the last user of the subquery, so both go: 1 + 2 = 3.
  EXPECT_EQ(GHakijaPerusVapautetut, 3);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaPerus, OtherSchoolQueriesAreReleasedWithTheSchool) {
  TVakriKoulu toinen;
  Hakija.SetKoulu(&Koulu);
  TPerusHaku* p1 = PyydaPerus(Hakija, &A, &Koulu, 1);
  TPerusHaku* p2 = PyydaPerus(Hakija, &B, &Koulu, 2);
  // Both parents hold the same other-school query.
  TPerusHaku* t = PyydaPerus(Hakija, p1, &toinen, 7);
  EXPECT_EQ(PyydaPerus(Hakija, p2, &toinen, 7), t);
  p1->ToistenKoulujenHaut()->Add(t);
  p2->ToistenKoulujenHaut()->Add(t);
  t->SetParentHaku(p2);
  EXPECT_TRUE(t->ToisenKoulunHaku());
  auto kaikki = p1->TuloksetKaikkiKoulut();
  EXPECT_EQ(kaikki->Count(), 0);
  Hakija.ClearToisenKoulunHaut(&toinen);
  // The query is freed although both parents were still its users, and it leaves both their lists.
  // t is dangling from here on.
  EXPECT_EQ(GHakijaPerusVapautetut, 1);
  EXPECT_EQ(p1->ToistenKoulujenHaut()->Count(), 0);
  EXPECT_EQ(p2->ToistenKoulujenHaut()->Count(), 0);
  Hakija.FreeHaku(&A, p1);
  Hakija.FreeHaku(&B, p2);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

}  // namespace
