// Per-login options of the timetabling windows and the message about too
// many timetables.
#include "vakri/server/VakriGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Interaction.h"

namespace {

struct VgKysymys {
  const char* Nimi;
  bool TVakriLoginOptions::*Kysy;
};

const std::vector<VgKysymys>& VgKysymykset() {
  static const std::vector<VgKysymys> k = {
      {"KysyYksittainenPoisto", &TVakriLoginOptions::KysyYksittainenPoisto},
      {"NaytaPoistoHuomautus", &TVakriLoginOptions::NaytaPoistoHuomautus},
      {"KysyPaallekkaisetValinnat", &TVakriLoginOptions::KysyPaallekkaisetValinnat},
      {"KysyArviointikerrat", &TVakriLoginOptions::KysyArviointikerrat},
      {"HuomautaMassamuutos", &TVakriLoginOptions::HuomautaMassamuutos},
      {"KysyMuokkaaVaikkaEroja", &TVakriLoginOptions::KysyMuokkaaVaikkaEroja},
      {"NaytaKiertoPositioHuomautus", &TVakriLoginOptions::NaytaKiertoPositioHuomautus},
      {"HuomautaTunnistamattomat", &TVakriLoginOptions::HuomautaTunnistamattomat},
      {"HuomautaSelkarRajaus", &TVakriLoginOptions::HuomautaSelkarRajaus},
  };
  return k;
}

class VakriGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { AlustaAsetukset(); }
  void TearDown() override { AlustaAsetukset(); }
};

TEST_F(VakriGlobalsTest, ATickedBoxSilencesOnlyItsOwnQuestionUntilTheNextLogin) {
  for (const VgKysymys& k : VgKysymykset()) {
    SCOPED_TRACE(k.Nimi);
    AlustaAsetukset();
    // Answers without the box keep asking.
    for (int tulos : {0, -1, -3, 2}) VakriKysyJatkossa(VakriOptions().*(k.Kysy), tulos);
    EXPECT_TRUE(VakriOptions().*(k.Kysy));
    VakriKysyJatkossa(VakriOptions().*(k.Kysy), 1);
    EXPECT_FALSE(VakriOptions().*(k.Kysy));
    for (const VgKysymys& muu : VgKysymykset()) {
      if (muu.Kysy != k.Kysy) {
        EXPECT_TRUE(VakriOptions().*(muu.Kysy)) << muu.Nimi;
      }
    }
    AlustaAsetukset();
    EXPECT_TRUE(VakriOptions().*(k.Kysy));
  }
}

TEST_F(VakriGlobalsTest, ALoginToASchoolBringsBackEveryDefault) {
  TVakriLoginOptions& o = VakriOptions();
  o.UpperPanelHeight = 400;
  o.PlacementColourType = vakrivarilahde::KurssiTyyppi;
  o.GroupColourType = vakrivarilahde::Opettaja;
  o.ShowExamWeeks = false;
  o.OnlyIdenticalMassEdit = false;
  o.PikaHakuTeksti = QStringLiteral("mat");
  for (const VgKysymys& k : VgKysymykset()) o.*(k.Kysy) = false;
  AlustaAsetukset();
  EXPECT_EQ(o.UpperPanelHeight, 250);
  EXPECT_EQ(o.PlacementColourType, 0);
  EXPECT_EQ(o.GroupColourType, 0);
  EXPECT_TRUE(o.ShowExamWeeks);
  EXPECT_TRUE(o.OnlyIdenticalMassEdit);
  EXPECT_TRUE(o.PikaHakuTeksti.isEmpty());
  for (const VgKysymys& k : VgKysymykset()) EXPECT_TRUE(o.*(k.Kysy)) << k.Nimi;
}

TEST_F(VakriGlobalsTest, TooManyTimetablesNamesTheLimit) {
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Liikaa työjärjestyksiä palvelimella"), IDOK);
  ShowLiikaaTyojarjestyksia(3);
  ASSERT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(script.LastMessage().Text,
            QStringLiteral("Oppilaitoksella on liian monta työjärjestystä palvelimella.\r\n"
                           "Työjärjestysten maksimimääräksi on asetettu 3 kappaletta.\r\n\r\n"
                           "Poista vanhempia työjärjestyksiä ennen uusien luomista."));
  EXPECT_EQ(script.LastMessage().Buttons, std::vector<int>{IDOK});
}

}  // namespace
