// The timetabling windows' services: without any installed the windows get
// the answers of a program without the upper folders; a scope installs
// others and puts the previous back.
#include "vakri/views/VakriPalvelut.h"

#include <gtest/gtest.h>

#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

class TPaaRuutuPalvelut final : public TVakriIkkunaPalvelut {
 public:
  bool PaaRuutuOn() override { return true; }
};

TEST(VakriPalvelut, AScopeInstallsItsServicesAndRestoresThePrevious) {
  ASSERT_EQ(TAsennetutPalvelut<TVakriPalvelut>::Nykyiset(), nullptr) << "a test left services installed";
  // Nothing installed: no window of an upper folder, no main screen.
  EXPECT_EQ(VakriPalvelut().LuoIkkuna(kwSijoittelu), nullptr);
  EXPECT_EQ(VakriPalvelut().IkkunanLaji(nullptr), kwTyhja);
  EXPECT_FALSE(VakriPalvelut().PaaRuutuOn());
  EXPECT_FALSE(VakriPalvelut().VarmuuskopioOn());
  EXPECT_FALSE(AvaaSelkarsessaKaytossa());
  TVakriIkkunaPalvelut ikkunat;
  TPaaRuutuPalvelut paaRuutu;
  {
    TVakriPalvelutScope ulompi(ikkunat);
    EXPECT_EQ(&VakriPalvelut(), &ikkunat);
    EXPECT_TRUE(VakriPalvelut().VarmuuskopioOn()) << "the windows' own backup";
    EXPECT_FALSE(VakriPalvelut().PaaRuutuOn());
    {
      TVakriPalvelutScope sisempi(paaRuutu);
      EXPECT_EQ(&VakriPalvelut(), &paaRuutu);
      EXPECT_TRUE(AvaaSelkarsessaKaytossa());
    }
    EXPECT_EQ(&VakriPalvelut(), &ikkunat);
    EXPECT_FALSE(AvaaSelkarsessaKaytossa());
  }
  EXPECT_EQ(TAsennetutPalvelut<TVakriPalvelut>::Nykyiset(), nullptr);
  EXPECT_FALSE(VakriPalvelut().PaaRuutuOn());
}

}  // namespace
