// The composition root installs the program's services of every layer for
// its lifetime and puts back what was installed before.
#include "mainscreen/PaaRuudunPalvelut.h"

#include <gtest/gtest.h>

#include "print/TulostusPalvelut.h"
#include "session/SessioPalvelut.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

TEST(PaaRuudunPalvelut, InstallsEveryLayersServicesWhileItLives) {
  const auto* vakriEnnen = TAsennetutPalvelut<TVakriPalvelut>::Nykyiset();
  const auto* tulostusEnnen = TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset();
  const auto* sessioEnnen = TAsennetutPalvelut<TSessioPalvelut>::Nykyiset();
  {
    TPalvelujenAsennus palvelut;
    EXPECT_NE(TAsennetutPalvelut<TVakriPalvelut>::Nykyiset(), nullptr);
    EXPECT_NE(TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset(), nullptr);
    EXPECT_NE(TAsennetutPalvelut<TSessioPalvelut>::Nykyiset(), nullptr);
    // The timetabling windows see a main screen and the windows' own answers.
    EXPECT_TRUE(VakriPalvelut().PaaRuutuOn());
    EXPECT_TRUE(VakriPalvelut().VarmuuskopioOn());
    // Before the main screen is made, its answers do nothing.
    VakriPalvelut().KopioVarmuuskopioTarkistus(1, nullptr);
  }
  EXPECT_EQ(TAsennetutPalvelut<TVakriPalvelut>::Nykyiset(), vakriEnnen);
  EXPECT_EQ(TAsennetutPalvelut<TTulostusPalvelut>::Nykyiset(), tulostusEnnen);
  EXPECT_EQ(TAsennetutPalvelut<TSessioPalvelut>::Nykyiset(), sessioEnnen);
}

}  // namespace
