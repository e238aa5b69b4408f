// A services scope installs its services for its lifetime and puts back
// whatever was installed before, also when scopes nest.
#include "Utils/Palvelut.h"

#include <gtest/gtest.h>

namespace {

class TKokeiluPalvelut {
 public:
  virtual ~TKokeiluPalvelut() = default;
  virtual int Vastaus() { return 0; }
};

class TYksi final : public TKokeiluPalvelut {
 public:
  int Vastaus() override { return 1; }
};

class TKaksi final : public TKokeiluPalvelut {
 public:
  int Vastaus() override { return 2; }
};

// The accessor of a declaring layer: the defaults while none are installed.
int Vastaus() {
  static TKokeiluPalvelut oletus;
  TKokeiluPalvelut* p = TAsennetutPalvelut<TKokeiluPalvelut>::Nykyiset();
  return (p ? *p : oletus).Vastaus();
}

TEST(PalvelutScope, NestedScopesRestoreThePreviousServices) {
  ASSERT_EQ(TAsennetutPalvelut<TKokeiluPalvelut>::Nykyiset(), nullptr);
  EXPECT_EQ(Vastaus(), 0);
  TYksi yksi;
  TKaksi kaksi;
  {
    TPalvelutScope<TKokeiluPalvelut> ulompi(yksi);
    EXPECT_EQ(Vastaus(), 1);
    {
      TPalvelutScope<TKokeiluPalvelut> sisempi(kaksi);
      EXPECT_EQ(Vastaus(), 2);
    }
    EXPECT_EQ(Vastaus(), 1) << "the outer scope's services are back";
  }
  EXPECT_EQ(TAsennetutPalvelut<TKokeiluPalvelut>::Nykyiset(), nullptr);
  EXPECT_EQ(Vastaus(), 0);
}

}  // namespace
