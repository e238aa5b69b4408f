// A window's hold on a model object lets go when the object is freed.
#include "vakri/model/VakriViite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

TEST(VakriViite, EveryHoldOnAFreedObjectReadsNilAndTellsItWentTheOthersStay) {
  SijoitusKoulu s;
  TPalkki* a = s.Ketju({s.Ryhmat[0]}, SkMurto(2), s.J1);
  TPalkki* b = s.Ketju({s.Ryhmat[1]}, SkMurto(2), s.J1);
  TVakriViite<TPalkki> p1(a);
  TVakriViite<TPalkki> p2;
  p2 = a;
  TVakriViite<TPalkki> kopio(p1);
  TVakriViite<TVakriBaseClass> yleinen(a);
  TVakriViite<TPalkki> toinen(b);
  auto lyhyt = std::make_unique<TVakriViite<TPalkki>>(a);
  lyhyt.reset();  // a hold that goes first unlinks itself
  EXPECT_EQ(p1, a);
  EXPECT_EQ(p1->Ryhma(), s.Ryhmat[0]);
  EXPECT_FALSE(p1.Poistunut());

  s.K->IrrotaPoistettu(a);
  delete a;
  for (TVakriViitePohja* v : std::vector<TVakriViitePohja*>{&p1, &p2, &kopio, &yleinen}) {
    EXPECT_TRUE(v->Poistunut());
  }
  EXPECT_EQ(p1.get(), nullptr);
  EXPECT_FALSE(p2);
  EXPECT_EQ(kopio, nullptr);
  EXPECT_EQ(yleinen.get(), nullptr);
  EXPECT_EQ(toinen, b);
  EXPECT_FALSE(toinen.Poistunut());
  // Setting anything, nil too, starts afresh.
  p1 = nullptr;
  EXPECT_FALSE(p1.Poistunut());
  p2 = b;
  EXPECT_EQ(p2, b);
  EXPECT_FALSE(p2.Poistunut());
}

TEST(VakriViite, HoldsLetGoWhenTheSchoolCloses) {
  auto s = std::make_unique<SijoitusKoulu>();
  TVakriViite<TJakso> jakso(s->J1);
  TVakriViite<TVakriKoulu> koulu(s->K);
  std::vector<TVakriViite<TResurssi>> opettajat(s->Ope.begin(), s->Ope.end());
  s.reset();
  EXPECT_EQ(jakso, nullptr);
  EXPECT_EQ(koulu, nullptr);
  for (const auto& o : opettajat) EXPECT_EQ(o, nullptr);
}

}  // namespace
