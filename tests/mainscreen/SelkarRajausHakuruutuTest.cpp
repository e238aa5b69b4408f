// A timetabling view's registry filter with the program's services: the
// registry's search form over the demo registers, used by the mouse.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <vector>

#include "controls/enhctrls.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeSearchLines.h"
#include "support/KayttajanSyote.h"
#include "support/RealInput.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/views/VakriZuzoderuzidRajaus.h"

namespace {

class SelkarRajausHakuruutuTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { fakesearch::Install(FServer, Store()); }
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    // The user of school 1 may search the courses only: no register to
    // choose.
    KayttajaOikeuksin("kurssit", QByteArray(1, '\x0f'), 1);
    FKurssit = FKannat.FindRekByName(QStringLiteral("Kurssit"));
    ASSERT_NE(FKurssit, nullptr);
    // The school's courses are registry cards 3, 23, 24 and 13; of them
    // 23 and 24 are optional courses.
    const int32_t kortit[] = {3, 23, 24, 13};
    for (size_t i = 0; i < S.Kurssit.size(); ++i) S.Kurssit[i]->SetSelkarKorttiNro(kortit[i]);
    FServer.ClearRequests();
  }
  void TearDown() override {
    IlmoitaPuuttuvatKorttinumerot() = true;
    TDemoRekisteriIstunto::TearDown();
  }

  // The search lines sent for register Kanta.
  QStringList Haut(const QString& Kanta) {
    QStringList r;
    for (const auto& h : FServer.RequestsFor("HAE ")) {
      const auto p = fakeserver::ParseParams(h.Payload);
      if (p.TextAt(0).compare(Kanta, Qt::CaseInsensitive) == 0) r << p.TextAt(1);
    }
    return r;
  }

  TPalvelujenAsennus FPalvelut;
  SijoitusKoulu S;
  TKanta* FKurssit = nullptr;
};

TEST_F(SelkarRajausHakuruutuTest, TheFilterIsWrittenInTheRegistrysSearchFormAndShownByItsName) {
  ASSERT_EQ(S.Kurssit.size(), 4u);
  TVakriSelkarHaku haku;
  haku.SetKoulu(S.K);
  haku.SetHakuTyyppi(50);
  haku.SetTarkistettavat(S.K->Kurssit());
  haku.SetSelkarKanta(FKurssit);
  TInteractionScript script;
  struct {
    QString Otsikko;
    intptr_t Tag = 0;
    TRuutuTyyppi Tyyppi = rtNone;
    int32_t Arkisto = -1;
    TKanta* Kanta = nullptr;
    QString Rivi;
  } nahty;
  // A click on a saved search of the register, then on OK.
  script.ExpectModal(QStringLiteral("Rajaa Selkarin haulla"), [&nahty](TCustomForm& F) {
    auto* h = dynamic_cast<THakuRuutu*>(&F);
    if (!h) return static_cast<int>(mrCancel);
    nahty.Otsikko = h->Caption();
    nahty.Tag = h->Tag();
    nahty.Tyyppi = h->RuutuTyyppi();
    nahty.Arkisto = h->ArkMoodi();
    nahty.Kanta = h->Kanta();
    TNumListBox* l = h->Valmiit;
    // The register's default search, marked so in the list.
    const int rivi = l->Items()->IndexOf(QStringLiteral("Valinnaiset kurssit (oletus)"));
    EXPECT_GE(rivi, 0);
    if (rivi < 0) return static_cast<int>(mrCancel);
    realinput::Click(realinput::ListArea(l), realinput::TextOf(l, rivi));
    nahty.Rivi = h->HakuRiviArk();
    syote::Klikkaa(h->Ok);
    return h->ModalResult();
  });
  haku.Hae();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(nahty.Otsikko, QStringLiteral("Rajaa Selkarin haulla (%1)").arg(FKurssit->RekisteriNimi()));
  EXPECT_EQ(nahty.Tag, 7);
  EXPECT_EQ(nahty.Tyyppi, rtHaku);
  EXPECT_EQ(nahty.Arkisto, 1) << "not from the archive";
  EXPECT_EQ(nahty.Kanta, FKurssit);
  EXPECT_EQ(haku.SelkarHaku(), QStringLiteral("K15=%B1%"));
  EXPECT_EQ(haku.SelkarHakuAsText(), QStringLiteral("Valinnaiset kurssit"));
  // The courses' search (the form asked for the register's saved searches).
  EXPECT_EQ(Haut(QStringLiteral("Kurssit")), QStringList{QStringLiteral("((V1=\"3;23;24;13\")) AND ") + nahty.Rivi});
  EXPECT_EQ(haku.HakuTulokset(), (std::vector<int32_t>{23, 24}));
  EXPECT_FALSE(haku.FindOlio(S.Kurssit[0]));
  EXPECT_TRUE(haku.FindOlio(S.Kurssit[1]));
  // The view's label shows the search by its name.
  TForm form;
  auto* nimio = new TLabel(&form);
  nimio->SetParent(&form);
  AsetaHakuLabel(nimio, haku.SelkarHakuAsText(), haku.SelkarHakuTarkenne(), true);
  EXPECT_EQ(nimio->Caption(), QStringLiteral("Valinnaiset kurssit"));

  // A student view: the form offers the student-kind and target-school
  // pickers; Hylkää leaves the filter as it was.
  TVakriSelkarHaku opp;
  opp.SetKoulu(S.K);
  opp.SetHakuTyyppi(1);
  opp.SetTarkistettavat(S.K->Oppilaat());
  opp.SetSelkarKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  bool valitsimet = false;
  script.ExpectModal(QStringLiteral("Rajaa Selkarin haulla"), [&valitsimet](TCustomForm& F) {
    auto* h = dynamic_cast<THakuRuutu*>(&F);
    if (!h) return static_cast<int>(mrCancel);
    valitsimet = h->OppLajiCombo() && h->KouluCombo();
    syote::Klikkaa(h->Hylkaa);
    return h->ModalResult();
  });
  opp.Hae();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(valitsimet);
  EXPECT_TRUE(opp.SelkarHaku().isEmpty());
  EXPECT_TRUE(Haut(QStringLiteral("OppHenk")).isEmpty());
}

}  // namespace
