// The per-login options of the timetabling windows, end to end: a question
// silenced with its "do not ask again" box stays silent in that school and
// asks again once the user has switched to another school; the texts and
// lists of the module end with the main screen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QStringList>

#include "mainscreen/VaihtoTestSupport.h"
#include "support/RealInput.h"
#include "support/Restore.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriTarkistukset.h"

namespace {

using namespace vaihtotest;

class VakriKirjautumisAsetuksetTest : public VakriTiedostoFixture {
 protected:
  void SetUp() override {
    VakriTiedostoFixture::SetUp();
    FNimet.CopyFrom(*RekisterinTALajit());
  }
  void TearDown() override {
    VakriTiedostoFixture::TearDown();
    RekisterinTALajit()->CopyFrom(FNimet);
  }

  // A click with the mouse on the launcher line of that number.
  static void KlikkaaRivia(TIsoPaaruutu& f, int32_t Nro) {
    auto* lista = qobject_cast<QListWidget*>(f.VakriLista->Widget());
    ASSERT_NE(lista, nullptr);
    int rivi = -1;
    for (int i = 0; i < f.VakriLista->Items()->Count() && rivi < 0; ++i)
      if (f.VakriLista->GetNum(i) == Nro) rivi = i;
    ASSERT_GE(rivi, 0) << Nro;
    realinput::Click(lista->viewport(), lista->visualItemRect(lista->item(rivi)).center());
    Application->ProcessMessages();
  }

  // The question answered with the mouse: its box ticked or not, then Yes
  // or No.
  static void Vastaa(TInteractionScript& Script, const QString& Otsikko, bool Rasti, bool Kylla) {
    Script.ExpectModal(Otsikko, [=](TCustomForm& Form) {
      TOptionRequForm& r = VtKysymys(Form);
      EXPECT_EQ(r.BoxCount(), 1);
      QWidget* laatikko = r.Box(0)->Widget();
      if (Rasti) realinput::Click(laatikko, QPoint(8, laatikko->height() / 2));
      EXPECT_EQ(dynamic_cast<TCheckBox*>(r.Box(0))->Checked(), Rasti);
      QWidget* nappi = (Kylla ? r.Yes : r.No)->Widget();
      realinput::Click(nappi, nappi->rect().center());
      return r.ModalResult();
    });
  }

  TSafeStringList FNimet;
  testsupport::TRestore<TVakriLoginOptions> FOptiot{VakriOptions()};
};

TEST_F(VakriKirjautumisAsetuksetTest, ASwitchedSchoolAsksEverySilencedQuestionAgain) {
  TInteractionScript script;
  TIsoPaaruutu& f = Avaa();
  const QStringList paallekkain{QStringLiteral("Ope päällekkäin")};
  const QString kysymys = QStringLiteral("Sallitaanko sijoitusten päällekkäisyydet?");

  // Yes with "do not ask again": silent for the rest of this school.
  Vastaa(script, kysymys, true, true);
  EXPECT_TRUE(KysyPaallekkaisyydet(paallekkain));
  ASSERT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_FALSE(KysyPaallekkaisyydet());
  // What the windows changed of the login's options meanwhile.
  SetNaytaKoeviikot(false);
  VakriOptions().SijoitusVariLahde = vakrivarilahde::Opettaja;
  RekisterinTALajit()->Add(QStringLiteral("Sijaisuus"));

  // The user switches to the other school from the launcher.
  Vastaa(script, QStringLiteral("Varmistus"), false, true);
  KlikkaaRivia(f, -101);
  ASSERT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_NE(f.VakriKoulu(), nullptr);
  EXPECT_EQ(f.VakriKoulu()->SrvFileName(), QStringLiteral("aikuis.vkr"));

  EXPECT_TRUE(KysyPaallekkaisyydet());
  EXPECT_TRUE(NaytaKoeviikot());
  EXPECT_EQ(VakriOptions().SijoitusVariLahde, vakrivarilahde::Oletus);
  EXPECT_EQ(RekisterinTALajit()->Count(), 0);
  // The question is asked again; No keeps asking.
  Vastaa(script, kysymys, false, false);
  EXPECT_FALSE(KysyPaallekkaisyydet(paallekkain));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(KysyPaallekkaisyydet());
}

TEST_F(VakriKirjautumisAsetuksetTest, TheMainScreenEmptiesTheModulesTextsWhenItEnds) {
  TIsoPaaruutu& f = Avaa();
  EXPECT_FALSE(ServerVersionText().isEmpty()) << "the version check set it";
  VakriOptions().PikaHakuTeksti = QStringLiteral("lukio");
  RekisterinTALajit()->Add(QStringLiteral("Sijaisuus"));
  delete &f;
  ASSERT_TRUE(FGone);
  EXPECT_TRUE(ServerVersionText().isEmpty());
  EXPECT_TRUE(ServerVersionDate().isEmpty());
  EXPECT_TRUE(VakriOptions().PikaHakuTeksti.isEmpty());
  EXPECT_EQ(RekisterinTALajit()->Count(), 0);
}

}  // namespace
