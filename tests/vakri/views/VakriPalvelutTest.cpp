// The timetabling windows' services: without any installed the windows get
// the answers of a program without the upper folders; a scope installs
// others and puts the previous back.
#include "vakri/views/VakriPalvelut.h"

#include <gtest/gtest.h>

#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/views/VakriVarit.h"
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

// Each services object has a colour table of its own (made when first
// asked for): the defaults at first, the same table, with what was changed
// in it, on every later call.
TEST(VakriPalvelut, EachHoldsItsOwnColourTableFromTheDefaults) {
  const TVakriVaritTaulu oletukset;
  TVakriIkkunaPalvelut yksi;
  TVakriIkkunaPalvelut toinen;
  EXPECT_EQ(yksi.Varit().clRyhValittuTausta, oletukset.clRyhValittuTausta);
  EXPECT_EQ(yksi.Varit().clSijoitusMahdollinen, TColor(0x00FF00));
  yksi.Varit().clSijoitusMahdollinen = clBlack;
  EXPECT_EQ(&yksi.Varit(), &yksi.Varit());
  EXPECT_EQ(yksi.Varit().clSijoitusMahdollinen, clBlack);
  EXPECT_NE(&toinen.Varit(), &yksi.Varit());
  EXPECT_EQ(toinen.Varit().clSijoitusMahdollinen, TColor(0x00FF00));
  EXPECT_EQ(toinen.Varit().clRyhValittuTausta, TColor(0xFBEBDD));
  {
    TVakriPalvelutScope asennus(toinen);
    EXPECT_EQ(&VakriVarit(), &toinen.Varit());
  }
}

}  // namespace
