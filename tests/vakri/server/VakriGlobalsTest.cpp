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
  };
  return k;
}

// The switches of the program run.
struct VgKytkin {
  const char* Nimi;
  bool& (*Kytkin)();
};
const std::vector<VgKytkin>& VgKytkimet() {
  static const std::vector<VgKytkin> k = {
      {"VainIdenttisetMassana", VainIdenttisetMassana},
      {"KysyPaallekkaisyydet", KysyPaallekkaisyydet},
      {"KysyEroavanKentanMuokkaus", KysyEroavanKentanMuokkaus},
      {"KysyArviointiKerratKaytto", KysyArviointiKerratKaytto},
  };
  return k;
}

class VakriGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { AlustaAsetukset(); }
  void TearDown() override {
    AlustaAsetukset();
    for (const VgKytkin& k : VgKytkimet()) k.Kytkin() = true;
  }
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

TEST_F(VakriGlobalsTest, ALoginToASchoolBringsBackEveryDefaultButKeepsTheSwitchesOfTheRun) {
  TVakriLoginOptions& o = VakriOptions();
  o.SijoitusVariLahde = vakrivarilahde::KurssiTyyppi;
  o.RyhmaVariLahde = vakrivarilahde::Opettaja;
  o.PikaHakuTeksti = QStringLiteral("mat");
  for (const VgKysymys& k : VgKysymykset()) o.*(k.Kysy) = false;
  for (const VgKytkin& k : VgKytkimet()) {
    EXPECT_TRUE(k.Kytkin()) << k.Nimi << " starts on";
    k.Kytkin() = false;
  }
  AlustaAsetukset();
  EXPECT_EQ(o.SijoitusVariLahde, 0);
  EXPECT_EQ(o.RyhmaVariLahde, 0);
  EXPECT_EQ(&SijoitusVariTyyppi(), &o.SijoitusVariLahde);
  EXPECT_EQ(&RyhmaVariTyyppi(), &o.RyhmaVariLahde);
  EXPECT_TRUE(o.PikaHakuTeksti.isEmpty());
  for (const VgKysymys& k : VgKysymykset()) EXPECT_TRUE(o.*(k.Kysy)) << k.Nimi;
  // Another school opened: a "do not ask again" of the run still holds.
  for (const VgKytkin& k : VgKytkimet()) EXPECT_FALSE(k.Kytkin()) << k.Nimi;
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
