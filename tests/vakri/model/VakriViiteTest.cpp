// A window's hold on a model object lets go when the object is freed.
#include "vakri/model/VakriViite.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

TEST(VakriViite, EveryHoldOnAFreedObjectReadsNilAndTellsItWentTheOthersStay) {
  // Objects of no school: freeing one is all that happens.
  auto a = std::make_unique<TPalkki>();
  auto b = std::make_unique<TPalkki>();
  TVakriViite<TPalkki> p1(a.get());
  TVakriViite<TPalkki> p2;
  p2 = a.get();
  TVakriViite<TPalkki> kopio(p1);
  TVakriViite<TVakriBaseClass> yleinen(a.get());
  TVakriViite<TPalkki> toinen(b.get());
  auto lyhyt = std::make_unique<TVakriViite<TPalkki>>(a.get());
  lyhyt.reset();  // a hold that goes first unlinks itself
  EXPECT_EQ(p1, a.get());
  EXPECT_EQ(yleinen, static_cast<TVakriBaseClass*>(a.get()));
  EXPECT_FALSE(p1.Poistunut());

  a.reset();
  for (TVakriViitePohja* v : std::vector<TVakriViitePohja*>{&p1, &p2, &kopio, &yleinen}) {
    EXPECT_TRUE(v->Poistunut());
  }
  EXPECT_EQ(p1.get(), nullptr);
  EXPECT_FALSE(p2);
  EXPECT_EQ(kopio, nullptr);
  EXPECT_EQ(yleinen.get(), nullptr);
  EXPECT_EQ(toinen, b.get());
  EXPECT_FALSE(toinen.Poistunut());
  // Setting anything, nil too, starts afresh.
  p1 = nullptr;
  EXPECT_FALSE(p1.Poistunut());
  p2 = b.get();
  EXPECT_EQ(p2, b.get());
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
