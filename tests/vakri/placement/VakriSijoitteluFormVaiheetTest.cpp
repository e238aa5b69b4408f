// The placement window's lesson-chart and student-specific steps over the
// demo school: taking a resource's tray bars out of the tray, removing a
// student from a chain or only the student's own bar, and the cases in
// which the steps stand aside (7) for the ordinary deleting and placing.
#include "SijFormTestSupport.h"
#include "support/FakeVakriTarjotinKomennot.h"
#include "vakri/trays/VakriTarjotinTarkistukset.h"
#include "controls/enhctrls.h"

namespace {

using namespace sijformtest;

class SijFormVaiheet : public SijFormTest {
 protected:
  void SetUp() override {
    SijFormTest::SetUp();
    if (HasFatalFailure()) return;
    FKomennot = std::make_unique<TFakeVakriTarjotinKomennot>(FServer, QList<QByteArray>{"DELP", "OPPD", "OPPA"});
  }
  // The tray-check dialog answered with its second option and every bar
  // of its list chosen.
  void ValitseRyhmat() {
    FScript.ExpectModal(QString(), [](TCustomForm& f) {
      auto& d = dynamic_cast<TTarjotinTarkitusDlg&>(f);
      d.Optio2->SetChecked(true);
      d.OptioClick(nullptr);
      for (int i = 0; i < d.Valikko->Count(); ++i) d.Valikko->SetSelected(i, true);
      d.Valikko->SetItemIndex(0);
      d.Tallenna->SetEnabled(true);
      d.Tallenna->Click();
      return d.ModalResult();
    });
  }
  TOppilas* LuokanOppilas() const {
    for (int i = 0; i < K->Oppilaat()->Count(); ++i)
      if (auto* s = dynamic_cast<TOppilas*>(VakriOlio(K->Oppilaat()->Items(i))); s && s->MainRyhma() == Luokka)
        return s;
    return nullptr;
  }
  std::unique_ptr<TFakeVakriTarjotinKomennot> FKomennot;
};

TEST_F(SijFormVaiheet, ATrayBarLeavesTheTrayForTheShownTeacher) {
  Avaa();
  // A placed tray bar and its teacher.
  TPalkki* tarj = nullptr;
  TResurssi* ope = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !ope; ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (!p->Tarjotin() || p->Paiva() <= 0 || !p->MuutResurssit()) continue;
    for (int j = 0; j < p->MuutResurssit()->Count(); ++j)
      if (VakriOlio(p->MuutResurssit()->Items(j))->Tyyppi() == vakrityyppi::Opettaja) {
        tarj = p;
        ope = static_cast<TResurssi*>(VakriOlio(p->MuutResurssit()->Items(j)));
        break;
      }
  }
  ASSERT_NE(ope, nullptr);
  // A class shown, or the chart's bar numbers hidden: not this step's.
  EXPECT_EQ(W->IrrotaTuntikaaviosta(tarj), 7);
  W->OpenFromMini(ope);
  ASSERT_EQ(W->Sijoittelu()->Naytettava(), ope);
  W->PiilotaTuntikaavio->SetChecked(true);
  EXPECT_EQ(W->IrrotaTuntikaaviosta(tarj), 7);
  W->PiilotaTuntikaavio->SetChecked(false);
  // A bar of no tray.
  TPalkki* tavallinen = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !tavallinen; ++i)
    if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i); !p->FirstTarjotinPalkinPalkki()) tavallinen = p;
  ASSERT_NE(tavallinen, nullptr);
  EXPECT_EQ(W->IrrotaTuntikaaviosta(tavallinen), 7);
  EXPECT_TRUE(Pyynnot("DELP").empty());

  // The teacher's bars of the chain, each at its chain position.
  std::vector<TPalkki*> odotetut;
  for (TPalkki* p = tarj->FirstPalkki(); p; p = p->KetjuNext)
    if (p->ResurssiExists(ope, false, thVakriUser)) odotetut.push_back(p);
  ValitseRyhmat();
  EXPECT_EQ(W->IrrotaTuntikaaviosta(tarj), 6);
  const std::vector<TFakeVakriRequest> r = Pyynnot("DELP");
  ASSERT_EQ(r.size(), odotetut.size());
  for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].Payload, SijTavut32(odotetut[i]->Idx()) + SijTavut16(0)) << i;
}

TEST_F(SijFormVaiheet, AStudentLeavesAChainButOnlyTheOwnBarGoesAtOnce) {
  Avaa();
  TOppilas* opp = LuokanOppilas();
  ASSERT_NE(opp, nullptr);
  TPalkki* yhteinen = ValitseRivi(QStringLiteral("7A MA"));
  ASSERT_NE(yhteinen, nullptr);
  TSafeTList palkit;
  palkit.Add(VakriItem(yhteinen));
  EXPECT_EQ(W->PoistaOppilaskohtaiset(&palkit), 7) << "a class shown";
  W->OpenFromMini(opp);
  ASSERT_EQ(W->Sijoittelu()->Naytettava(), opp);
  ASSERT_TRUE(W->Sijoittelu()->OppKohtainenSijoittelu());
  ASSERT_TRUE(yhteinen->OppilasExists(opp, false, thVakriUser, true));

  // The class's group: the student leaves it after the tray-check dialog.
  ValitseRyhmat();
  EXPECT_NE(W->PoistaOppilaskohtaiset(&palkit), 7);
  std::vector<TFakeVakriRequest> r = Pyynnot("OPPD");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijTavut32(yhteinen->Idx()) + SijTavut32(opp->Idx()));

  // The student's own group: nothing student-specific to choose, the bar
  // itself goes without a question.
  FServer.ClearRequests();
  TRyhma* oma = K->CreateRyhma(vakrityyppi::Ryhma, yhteinen->Ryhma()->Kurssi(), QStringLiteral("7A MA oma"), QString());
  oma->AddOppResurssi(opp);
  TPalkki* omaPalkki = K->CreatePalkki(oma);
  palkit.Clear();
  palkit.Add(VakriItem(omaPalkki));
  EXPECT_EQ(W->PoistaOppilaskohtaiset(&palkit), 6);
  r = Pyynnot("OPPD");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Payload, SijTavut32(omaPalkki->Idx()) + SijTavut32(opp->Idx()));
}

TEST_F(SijFormVaiheet, TheLessonChartStepStandsAsideForPlacedBarsAndLongSpans) {
  Avaa();
  W->OpenFromMini(LuokanOppilas());
  TPalkki* b = ValitseRivi(QStringLiteral("7A ÄI"));
  ASSERT_NE(b, nullptr);
  TSijGridTunti* t0 = Tunti(5, 0);
  TSijGridTunti* t1 = Tunti(5, 1);
  EXPECT_EQ(W->LiitaTuntikaavioon(b, 5, SijTavut32(t0->Idx()) + SijTavut32(t1->Idx())), 7) << "two lessons";
  TPalkki* sijoitettu = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !sijoitettu; ++i)
    if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i); p->IsSijoitus()) sijoitettu = p;
  ASSERT_NE(sijoitettu, nullptr);
  EXPECT_EQ(W->LiitaTuntikaavioon(sijoitettu, 5, SijTavut32(t0->Idx())), 7) << "already placed";
}

TEST_F(SijFormVaiheet, StudentSpecificPlacingOffersNoGroupOfAnotherCourse) {
  Avaa();
  // Friday's first lesson holds the class's Finnish group, which the
  // student is in and which is of another course than mathematics.
  ASSERT_NE(ValitseRivi(QStringLiteral("7A ÄI")), nullptr);
  Vedä(5, 0);
  ASSERT_EQ(Pyynnot("SIJ+").size(), 1u);
  TOppilas* opp = LuokanOppilas();
  ASSERT_NE(opp, nullptr);
  W->OpenFromMini(opp);
  TPalkki* ma = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !ma; ++i)
    if (auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
        p->Ryhma() && p->Ryhma()->Caption() == QStringLiteral("7A MA") && !p->IsSijoitus())
      ma = p;
  ASSERT_NE(ma, nullptr);
  // No tray-check dialog over the other course's group: the overlap
  // question and the request follow at once.
  W->MenuPaallKysy->Click();
  Vastaa(QStringLiteral("Sallitaanko sijoitus?"), true);
  TSijGridTunti* t = Tunti(5, 0);
  FServer.ClearRequests();
  W->SijoitaOppilaskohtaisesti(ma, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()));
  EXPECT_EQ(Pyynnot("OPPA").size(), 1u);
}

// A course-tray bar is refused for one student with its message; the step
// answers with the message's result, not "does not apply", so a placing
// taken from the bar list goes on.
TEST_F(SijFormVaiheet, ATrayBarRefusedForOneStudentAnswersWithTheMessage) {
  Avaa();
  TPalkki* tarj = nullptr;
  TOppilas* opp = nullptr;
  for (int i = 0; i < K->Palkit()->Count() && !opp; ++i) {
    auto* p = VakriOlioAs<TPalkki>(K->Palkit(), i);
    if (!p->FirstTarjotinPalkinPalkki()) continue;
    for (int j = 0; j < K->Oppilaat()->Count() && !opp; ++j)
      if (auto* s = dynamic_cast<TOppilas*>(VakriOlio(K->Oppilaat()->Items(j)));
          s && p->OppilaanRyhma(s, 0, thVakriUser)) {
        tarj = p;
        opp = s;
      }
  }
  ASSERT_NE(opp, nullptr) << "the demo has a student in a course tray's bar";
  W->OpenFromMini(opp);
  QString viesti;
  Vastaa(QStringLiteral("Palkin sijoitus"), true, &viesti);
  TSijGridTunti* t = Tunti(5, 0);
  FServer.ClearRequests();
  const int r = W->SijoitaOppilaskohtaisesti(tarj, 5, t->Alkaa(), t->Kesto(), SijTavut32(t->Idx()));
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(viesti, QStringLiteral("Kurssitarjottimen palkkeja ei voi sijoittaa opiskelijakohtaisesti."));
  EXPECT_NE(r, 7);
  EXPECT_TRUE(Pyynnot("OPPA").empty());
}

}  // namespace
