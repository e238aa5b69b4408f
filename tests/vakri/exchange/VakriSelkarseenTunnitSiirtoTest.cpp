#include "vakri/exchange/VakriSelkarseenTunnitSiirto.h"

#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"
#include "vakri/exchange/VakriSelkarseenTunnitForm.h"

#include <gtest/gtest.h>

#include "Utils/Locale.h"
#include "support/TestiKieli.h"
#include "Utils/utils.h"
#include "record/kanta.h"
#include "session/VuzirHook.h"
#include "print/TulostusArkistoSave.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTauluSelkar.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryArkisto.h"
#include "support/GlobalPrinterScope.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryTyomaarat.h"
#include "vakri/model/SijoitusKoulu.h"

namespace {

class TyomaaraSiirtoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override {
    InstallFakeTyomaarat(FServer, {{501, {"Aalto", "Aino"}}, {502, {"Berg", "Bo"}}});
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    if (HasFatalFailure()) return;
    S.K->SetAsiakasNro(4711);
    S.K->SetDefaultJaksoJarj(S.JJ);
    for (int i = 0; i < 2; ++i) {
      auto* ope = static_cast<TOpettaja*>(S.Ope[static_cast<size_t>(i)]);
      ope->SetSelkarKorttiNro(501 + i);
      TPalkki* p = S.Ryhmat[static_cast<size_t>(i)]->CreatePalkki();
      p->SetVvt(SkMurto(2 + i));
      p->SetJakso(S.J1);
      p->AddResurssi(ope);
      Opet.push_back(ope);
    }
    S.K->HandleChanges();
    Valinnat.PalkkaKausi = QStringLiteral("2026-09");
    Valinnat.PalkkaKausiJJarj = S.JJ;
    Valinnat.SiirraSuunnitelma = false;
    Valinnat.PalkkaKausiAlk = S.JJ->Alkaa();
    Valinnat.PalkkaKausiLop = S.JJ->Loppuu();
    Kanta = FKannat.FindRekByName(QStringLiteral("opttyomaarat"));
    ASSERT_NE(Kanta, nullptr);
  }
  // One run; its message-list lines as "action|reason".
  QStringList Aja(TSiirtoTapa Tapa, TTyomaaraSiirtoAjo** Ajo = nullptr) {
    Valinnat.SiirtoTapa = Tapa;
    auto* a = new TTyomaaraSiirtoAjo(S.K, Kanta, Valinnat);
    a->Suorita(Opet, QStringLiteral("Testi Käyttäjä"));
    QStringList l;
    for (const auto& r : a->Rivit()) l << r.Toimenpide + QStringLiteral("|") + r.Syy;
    if (Ajo)
      *Ajo = a;
    else
      delete a;
    return l;
  }
  int Kortteja() { return Store().Count(QStringLiteral("opttyomaarat")); }

  SijoitusKoulu S;
  std::vector<TOpettaja*> Opet;
  TTyomaaraSiirtoValinnat Valinnat;
  TKanta* Kanta = nullptr;
};

// The searches name the register's fields 5, 8 and 3, and every written
// field goes with the old value "IGNORE".
TEST_F(TyomaaraSiirtoTest, FirstRunWritesNewCardsWithIgnoredOldValues) {
  FServer.ClearRequests();
  TTyomaaraSiirtoAjo* ajo = nullptr;
  const QStringList rivit = Aja(stPaivitaTaiUusiJosMuutos, &ajo);
  std::unique_ptr<TTyomaaraSiirtoAjo> omistus(ajo);
  EXPECT_EQ(rivit, (QStringList{QStringLiteral("Uusi kortti|Edellisiä palkkakausia ei löytynyt"),
                                QStringLiteral("Uusi kortti|Edellisiä palkkakausia ei löytynyt")}));
  EXPECT_EQ(Kortteja(), 2);
  ASSERT_EQ(ajo->Kortit().size(), 2u);
  const int32_t k = ajo->Kortit()[0];
  EXPECT_EQ(RawToStr(Store().Field(QStringLiteral("opttyomaarat"), k, 5)), QStringLiteral("2026-09"));
  EXPECT_EQ(RawToStr(Store().Field(QStringLiteral("opttyomaarat"), k, 8)), QStringLiteral("4711"));
  EXPECT_EQ(RawToStr(Store().Field(QStringLiteral("opttyomaarat"), k, 2)), QStringLiteral("Testi Käyttäjä"));
  // The teacher's schools (field 15 of the teacher card) as they are.
  const QByteArray koulut = Store().Field(QStringLiteral("OptHenk"), 501, 15);
  EXPECT_FALSE(koulut.isEmpty());
  EXPECT_EQ(Store().Field(QStringLiteral("opttyomaarat"), k, 50), koulut);
  // The date-range transfer leaves the work-plan date and the plan empty.
  EXPECT_TRUE(Store().Field(QStringLiteral("opttyomaarat"), k, 6).isEmpty());
  EXPECT_TRUE(Store().Field(QStringLiteral("opttyomaarat"), k, 9).isEmpty());
  EXPECT_FALSE(Store().Field(QStringLiteral("opttyomaarat"), k, 21).isEmpty());
  QStringList haut;
  for (const TFakeRequest& r : FServer.Requests()) {
    const QString p = QString::fromLatin1(r.Payload);
    if (p.contains(QStringLiteral("opttyomaarat"), Qt::CaseInsensitive) && p.contains(QStringLiteral("K1=%B0%")))
      haut << p;
  }
  ASSERT_EQ(haut.size(), 3);
  EXPECT_TRUE(haut[0].contains(QStringLiteral("K5=\"2026-09\" AND K8=\"4711\"")));
  EXPECT_TRUE(haut[0].contains(QStringLiteral("K3^V1")));
  EXPECT_TRUE(haut[1].contains(QStringLiteral("(K3^V1=501)")));
  const std::vector<TFakeRequest> tallennukset = FServer.RequestsFor("SAVM");
  ASSERT_EQ(tallennukset.size(), 2u);
  EXPECT_TRUE(tallennukset[0].Payload.contains("IGNORE"));
}

// The ways of the transfer, each after a first run that wrote the cards.
TEST_F(TyomaaraSiirtoTest, TheWaysDecideUpdateNewCardOrNothing) {
  Aja(stPaivitaTaiUusi);
  ASSERT_EQ(Kortteja(), 2);
  // Nothing changed: the period's cards stay as they are.
  EXPECT_EQ(Aja(stPaivitaTaiUusi), QStringList());
  EXPECT_EQ(Aja(stPaivitaTaiUusiJosMuutos), QStringList());
  EXPECT_EQ(Kortteja(), 2);
  // Another day and user are no change.
  EXPECT_EQ(Aja(stPaivitaTaiUusi), QStringList());
  // A changed teacher gets the period's card rewritten.
  Opet[0]->SetTASHuomautus(QStringLiteral("Uusi huomautus"));
  EXPECT_EQ(Aja(stPaivitaTaiUusi), QStringList{QStringLiteral("Kortin päivitys|Muutoksia palkkakauden (2026-09) tietoihin")});
  EXPECT_EQ(Kortteja(), 2);
  // A new period: unchanged teachers get nothing; a changed one a new card
  // naming the earlier period.
  Valinnat.PalkkaKausi = QStringLiteral("2026-10");
  EXPECT_EQ(Aja(stPaivitaTaiUusiJosMuutos), QStringList());
  Opet[1]->SetTASHuomautus(QStringLiteral("Muuttunut"));
  EXPECT_EQ(Aja(stPaivitaTaiUusiJosMuutos),
            QStringList{QStringLiteral("Uusi kortti|Muutoksia edellisen palkkakauden (2026-09) tietoihin")});
  EXPECT_EQ(Kortteja(), 3);
  // Without the period's card the update way writes a new one.
  Valinnat.PalkkaKausi = QStringLiteral("2026-11");
  EXPECT_EQ(Aja(stPaivitaTaiUusi).value(0), QStringLiteral("Uusi kortti|Palkkakautta (2026-11) ei löytynyt"));
  EXPECT_EQ(Kortteja(), 5);
  // All as new: new cards even where the period has them.
  EXPECT_EQ(Aja(stKaikkiUusina), (QStringList{QStringLiteral("Uusi kortti|Kaikki uusina"),
                                              QStringLiteral("Uusi kortti|Kaikki uusina")}));
  EXPECT_EQ(Kortteja(), 7);
}

// The busy indicator the run shows: each teacher's position as a share of
// the teachers while it is shown, hidden again when the run ends.
class TKirjaavaVuzir : public TVuzirIndicator {
 public:
  bool Visible() const override { return FNakyy; }
  int32_t Prosentti() const override { return FProsentti; }
  void ShowForm(TObject*) override {
    FNakyy = true;
    Tapahtumat << QStringLiteral("nayta");
  }
  void HideForm() override {
    FNakyy = false;
    FProsentti = 0;
    Tapahtumat << QStringLiteral("piilota");
  }
  void SetProsentti(int32_t Value) override {
    FProsentti = Value;
    if (FNakyy) Tapahtumat << QString::number(Value);
  }
  QStringList Tapahtumat;

 private:
  bool FNakyy = false;
  int32_t FProsentti = 0;
};

TEST_F(TyomaaraSiirtoTest, TheBusyIndicatorFollowsTheTeachers) {
  TKirjaavaVuzir vuzir;
  TVuzirIndicator* ennen = SetVuzir(&vuzir);
  Opet.push_back(static_cast<TOpettaja*>(S.Ope[2]));
  Opet.push_back(static_cast<TOpettaja*>(S.Ope[3]));
  Aja(stKaikkiUusina);
  SetVuzir(ennen);
  EXPECT_EQ(vuzir.Tapahtumat, (QStringList{QStringLiteral("nayta"), QStringLiteral("0"), QStringLiteral("25"),
                                           QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("piilota")}));
  EXPECT_FALSE(vuzir.Visible());
}

// A refused save is listed with the registry's text and not counted.
TEST_F(TyomaaraSiirtoTest, ARefusedSaveIsListedAndNotCounted) {
  FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Kortti on lukittu")});
  TTyomaaraSiirtoAjo* ajo = nullptr;
  const QStringList rivit = Aja(stKaikkiUusina, &ajo);
  std::unique_ptr<TTyomaaraSiirtoAjo> omistus(ajo);
  ASSERT_EQ(rivit.size(), 2);
  EXPECT_TRUE(rivit[0].startsWith(QStringLiteral("Uusi kortti|Korttia ei tallennettu")));
  EXPECT_TRUE(rivit[0].contains(QStringLiteral("Kortti on lukittu")));
  EXPECT_EQ(rivit[1], QStringLiteral("Uusi kortti|Kaikki uusina"));
  ASSERT_EQ(ajo->Siirretyt().size(), 1u);
  EXPECT_EQ(ajo->Siirretyt()[0], Opet[1]);
  EXPECT_EQ(Kortteja(), 1);
}

// The refusal line is a numbered text: another language shows its own.
TEST_F(TyomaaraSiirtoTest, TheRefusalLineIsTranslated) {
  TTestiKieli ruotsi({{5439, QStringLiteral("Kortet sparades inte")}}, 1);
  FServer.State<TFakeSaveStore>().RefuseNextSave({QStringLiteral("Kortti on lukittu")});
  TTyomaaraSiirtoAjo* ajo = nullptr;
  const QStringList rivit = Aja(stKaikkiUusina, &ajo);
  std::unique_ptr<TTyomaaraSiirtoAjo> omistus(ajo);
  ASSERT_EQ(rivit.size(), 2);
  EXPECT_TRUE(rivit[0].contains(QStringLiteral("|Kortet sparades inte: Kortti on lukittu"))) << rivit[0].toStdString();
}

// The latest period of the kind: none, a notice and nothing changes; after
// a transfer its identifier is searched for with the school's number.
TEST_F(TyomaaraSiirtoTest, FetchingTheLatestPeriodSearchesTheSchoolsCards) {
  TInteractionScript skripti;
  SetInteractionService(&skripti);
  TSelkarseenTunnitDlg d;
  d.SetKoulu(S.K);
  d.Tunniste->SetText(QStringLiteral("oma"));
  FServer.ClearRequests();
  skripti.ExpectModal(QStringLiteral("Huomautus"), mrOk);
  d.PopupHaeClick();
  EXPECT_TRUE(skripti.Done()) << skripti.Report().toStdString();
  EXPECT_EQ(d.Tunniste->Text(), QStringLiteral("oma"));
  bool haettu = false;
  for (const TFakeRequest& r : FServer.Requests())
    if (r.Payload.contains("K1=%B0% AND (K8=\"4711\") AND K6<>\"\"")) haettu = true;
  EXPECT_TRUE(haettu);
  SetInteractionService(nullptr);
}

// The print archive as the main screen gives it to the print engine.
class TArkistoPalvelut : public TTulostusPalvelut {
 public:
  std::unique_ptr<TTulostusArkistoTallentajaRajapinta> LuoArkistoTallentaja(TTulostusTauluSelkar& Tuloste,
                                                                            TEsikatseluForm& Esikatselu) override {
    return LuoTulostusArkistoTallentaja(Tuloste, Esikatselu);
  }
};

// The print archive beside the registry: the register "opttyomaarat.tulark"
// made on the first save, a record on each card the run wrote.
class TyomaaraArkistoTest : public TyomaaraSiirtoTest {
 protected:
  TArkistoPalvelut FPalvelut;
  TTulostusPalvelutScope FPalvelutScope{FPalvelut};
  void AsennaPalvelimelle() override {
    TyomaaraSiirtoTest::AsennaPalvelimelle();
    Maker = &TFakeRegisterMaker::Install(FServer);
  }
  // The record's name and text, read with the fake's own codec.
  static std::pair<QString, QString> Tietue(const QByteArray& Data) {
    fakeserver::TFakeReader r{Data};
    const QString nimi = fakeserver::DecodeText(r.Len16());
    r.Len16();
    r.Len16();
    return {nimi, fakeserver::DecodeText(r.Len32())};
  }
  testsupport::TGlobalPrinterScope FTulostin;
  TFakeRegisterMaker* Maker = nullptr;
};

TEST_F(TyomaaraArkistoTest, TheWrittenCardsGetTheirPrintoutsFiledUnderTheGivenName) {
  TTyomaaraSiirtoAjo* ajo = nullptr;
  Aja(stPaivitaTaiUusiJosMuutos, &ajo);
  std::unique_ptr<TTyomaaraSiirtoAjo> omistus(ajo);
  ASSERT_EQ(ajo->Kortit().size(), 2u);
  ASSERT_EQ(ajo->Siirretyt().size(), 2u);
  Valinnat.PalkkaKausiPvmString = QStringLiteral("1.9.2026");
  // The archive needs right 121 on the register (the dialog's box asks the
  // same).
  KayttajaOikeuksin("opttyomaarat", QByteArray("\x01\x02\x79", 3));
  ASSERT_TRUE(FTalk->Oikeudet()->KannanOikeusSallittu(Kanta, 121));
  TInteractionScript skripti;
  SetInteractionService(&skripti);
  QString ehdotus;
  skripti.ExpectModal(QStringLiteral("Anna tulostearkiston tulosteelle nimi"), [&ehdotus](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    ehdotus = q.Rivi->Text();
    q.Rivi->SetText(QStringLiteral("Syyskuu"));
    SendKey(q.Rivi, VK_RETURN);
    return q.ModalResult();
  });
  TForm omistaja;
  EXPECT_TRUE(TallennaTulosteetArkistoon(&omistaja, S.K, Kanta, Valinnat, *ajo));
  EXPECT_TRUE(skripti.Done()) << skripti.Report().toStdString();
  SetInteractionService(nullptr);
  EXPECT_EQ(ehdotus, QStringLiteral("Opettajan työmäärät: 2026-09, 1.9.2026"));
  EXPECT_EQ(Maker->Made(), QStringList{QStringLiteral("opttyomaarat.tulark")});
  // Each written card gets one record: its own teacher's page.
  for (size_t i = 0; i < ajo->Kortit().size(); ++i) {
    const int32_t kortti = ajo->Kortit()[i];
    SCOPED_TRACE(kortti);
    const auto [nimi, teksti] = Tietue(Store().Field(QStringLiteral("opttyomaarat.tulark"), kortti, 1));
    EXPECT_EQ(nimi, QStringLiteral("Syyskuu"));
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("C%1\n").arg(kortti))) << teksti.left(40).toStdString();
    // Teacher i teaches group KU<i>.1 only.
    const QString oma = QStringLiteral("\nTKU%1.1\n").arg(i), toinen = QStringLiteral("\nTKU%1.1\n").arg(1 - i);
    EXPECT_TRUE(teksti.contains(oma)) << teksti.toStdString();
    EXPECT_FALSE(teksti.contains(toinen)) << teksti.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("\nTOpettajan työmäärät: 2026-09\n")));
    EXPECT_TRUE(Store().Field(QStringLiteral("opttyomaarat.tulark"), kortti, 2).isEmpty()) << "one record";
  }
}

// Without the name the user cancels: nothing is filed.
TEST_F(TyomaaraArkistoTest, ACancelledNameFilesNothing) {
  TTyomaaraSiirtoAjo* ajo = nullptr;
  Aja(stPaivitaTaiUusiJosMuutos, &ajo);
  std::unique_ptr<TTyomaaraSiirtoAjo> omistus(ajo);
  TInteractionScript skripti;
  SetInteractionService(&skripti);
  skripti.ExpectModal(QStringLiteral("Anna tulostearkiston tulosteelle nimi"), [](TCustomForm& f) {
    auto& q = dynamic_cast<TKysyNimi&>(f);
    SendKey(q.Rivi, VK_ESCAPE);
    return q.ModalResult();
  });
  TForm omistaja;
  EXPECT_FALSE(TallennaTulosteetArkistoon(&omistaja, S.K, Kanta, Valinnat, *ajo));
  EXPECT_TRUE(skripti.Done()) << skripti.Report().toStdString();
  SetInteractionService(nullptr);
  EXPECT_TRUE(Maker->Made().isEmpty());
  EXPECT_EQ(Store().Count(QStringLiteral("opttyomaarat.tulark")), 0);
}

}  // namespace
