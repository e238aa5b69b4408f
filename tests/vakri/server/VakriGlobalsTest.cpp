// Per-login options of the timetabling windows and the message about too
// many timetables.
#include "vakri/server/VakriGlobals.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Interaction.h"
#include "support/Restore.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/trays/VakriKiertoTuntiPositio.h"
#include "vakri/trays/VakriRyhmittelyForm.h"
#include "vakri/views/VakriSelkarTunnistus.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

// Every ask-again switch, by the name its window uses.
struct VgKysymys {
  const char* Nimi;
  // Gives a reference, so one entry serves both to read a switch and to set it. Lambdas without
  // captures convert to this plain pointer type, which also lets two entries be compared.
  bool& (*Kysy)();
};

// The table is built on the first call and then reused. The first two switches are plain fields of
// the options and need a lambda around them; the others already have accessors of the right type
// and are listed directly.
const std::vector<VgKysymys>& VgKysymykset() {
  static const std::vector<VgKysymys> k = {
      {"KysyYksittainenPoisto", []() -> bool& { return VakriOptions().KysyYksittainenPoisto; }},
      {"NaytaPoistoHuomautus", []() -> bool& { return VakriOptions().NaytaPoistoHuomautus; }},
      {"VainIdenttisetMassana", VainIdenttisetMassana},
      {"KysyPaallekkaisyydet", KysyPaallekkaisyydet},
      {"KysyEroavanKentanMuokkaus", KysyEroavanKentanMuokkaus},
      {"KysyArviointiKerratKaytto", KysyArviointiKerratKaytto},
      {"JaksotusVarmistaMassamuutos", JaksotusVarmistaMassamuutos},
      {"NaytaPositionVaihtoVaroitus", NaytaPositionVaihtoVaroitus},
      {"NaytaKestoHuomautus", NaytaKestoHuomautus},
      {"KysyKiertoTuntiPaallekkaisyydet", KysyKiertoTuntiPaallekkaisyydet},
      {"KysyKiertoTuntiPositio", KysyKiertoTuntiPositio},
      {"IlmoitaTunnistusVirheet", IlmoitaTunnistusVirheet},
      {"IlmoitaPuuttuvatKorttinumerot", IlmoitaPuuttuvatKorttinumerot},
  };
  return k;
}

// Copies the texts out, because the list behind the pointer is shared and the tests clear and
// refill it.
QStringList VgNimet(const TSafeStringList* L) {
  QStringList l;
  for (int i = 0; i < L->Count(); ++i) l << L->Strings(i);
  return l;
}

class VakriGlobalsTest : public ::testing::Test {
 protected:
  // Saves the global texts and the work-time types that the tests overwrite. The restorer members
  // below are constructed before this runs.
  void SetUp() override {
    FNimet = VgNimet(RekisterinTALajit());
    FVersio = ServerVersionText();
    FPaiva = ServerVersionDate();
  }
  // The list is cleared before the saved names are added; otherwise they would land after whatever
  // the test left there.
  void TearDown() override {
    RekisterinTALajit()->Clear();
    for (const QString& n : FNimet) RekisterinTALajit()->Add(n);
    SetServerVersionText(FVersio);
    SetServerVersionDate(FPaiva);
  }
  testsupport::TRestore<TVakriLoginOptions> FOptiot{VakriOptions()};
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  QStringList FNimet;
  QString FVersio;
  QString FPaiva;
};

// Takes the switches one at a time from the defaults. The answers 0, -1, -3 and 2 must leave a
// switch on, and 1 must turn it off, while the others stay on. Resetting at the end of the round
// turns it on again.
TEST_F(VakriGlobalsTest, ATickedBoxSilencesOnlyItsOwnQuestionUntilTheNextLogin) {
  for (const VgKysymys& k : VgKysymykset()) {
    SCOPED_TRACE(k.Nimi);
    AlustaAsetukset();
    // Answers without the box keep asking.
    for (int tulos : {0, -1, -3, 2}) VakriKysyJatkossa(k.Kysy(), tulos);
    EXPECT_TRUE(k.Kysy());
    VakriKysyJatkossa(k.Kysy(), 1);
    EXPECT_FALSE(k.Kysy());
    for (const VgKysymys& muu : VgKysymykset()) {
      // Entries are told apart by accessor, so the switch just turned off is left out of the
      // check.
      if (muu.Kysy != k.Kysy) {
        EXPECT_TRUE(muu.Kysy()) << muu.Nimi;
      }
    }
    AlustaAsetukset();
    EXPECT_TRUE(k.Kysy());
  }
}

TEST_F(VakriGlobalsTest, ALoginToASchoolBringsBackEveryDefault) {
  // A reference to the live options, not a copy, so the checks after the reset see the values the
  // reset wrote.
  TVakriLoginOptions& o = VakriOptions();
  o.SijoitusVariLahde = vakrivarilahde::KurssiTyyppi;
  o.RyhmaVariLahde = vakrivarilahde::Opettaja;
  o.PikaHakuTeksti = QStringLiteral("mat");
  for (const VgKysymys& k : VgKysymykset()) k.Kysy() = false;
  SetNaytaKoeviikot(false);
  RekisterinTALajit()->Add(QStringLiteral("Sijaisuus"));

  AlustaAsetukset();
  EXPECT_EQ(o.SijoitusVariLahde, 0);
  EXPECT_EQ(o.RyhmaVariLahde, 0);
  // Addresses are compared, not values: both fields are 0 here, so equal values would not prove
  // that the accessor hands out the field itself.
  EXPECT_EQ(&SijoitusVariTyyppi(), &o.SijoitusVariLahde);
  EXPECT_EQ(&RyhmaVariTyyppi(), &o.RyhmaVariLahde);
  EXPECT_TRUE(o.PikaHakuTeksti.isEmpty());
  for (const VgKysymys& k : VgKysymykset()) EXPECT_TRUE(k.Kysy()) << k.Nimi << " asks again";
  EXPECT_TRUE(NaytaKoeviikot()) << "exam weeks are shown again";
  EXPECT_EQ(RekisterinTALajit()->Count(), 0) << "the registry's work-time types are read again";
}

// Finalizing happens in the middle of the process here, so the texts and the list must stay usable
// afterwards: the checks read them, and TearDown fills them again.
TEST_F(VakriGlobalsTest, TheEndOfTheProgramEmptiesTheTextsAndTheWorkTimeTypes) {
  SetServerVersionText(QStringLiteral("6.3.1"));
  SetServerVersionDate(QStringLiteral("1.2.2026"));
  VakriOptions().PikaHakuTeksti = QStringLiteral("mat");
  RekisterinTALajit()->Add(QStringLiteral("Sijaisuus"));
  VakriGlobalsFinalize();
  EXPECT_TRUE(ServerVersionText().isEmpty());
  EXPECT_TRUE(ServerVersionDate().isEmpty());
  EXPECT_TRUE(VakriOptions().PikaHakuTeksti.isEmpty());
  EXPECT_EQ(RekisterinTALajit()->Count(), 0);
}

TEST_F(VakriGlobalsTest, TooManyTimetablesNamesTheLimit) {
  // The expected message is scripted before the call that shows it. Done is asserted before
  // LastMessage is read, as the remaining checks mean nothing if no message came.
  TInteractionScript script;
  script.ExpectMessage(QStringLiteral("Liikaa työjärjestyksiä palvelimella"), IDOK);
  ShowLiikaaTyojarjestyksia(3);
  ASSERT_TRUE(script.Done()) << script.Report().toStdString();
  // The number in the second sentence is the argument of the call, 3.
  EXPECT_EQ(script.LastMessage().Text,
            QStringLiteral("Oppilaitoksella on liian monta työjärjestystä palvelimella.\r\n"
                           "Työjärjestysten maksimimääräksi on asetettu 3 kappaletta.\r\n\r\n"
                           "Poista vanhempia työjärjestyksiä ennen uusien luomista."));
  EXPECT_EQ(script.LastMessage().Buttons, std::vector<int>{IDOK});
}

}  // namespace
