#include "vakri/exchange/VakriSelkarseenTunnitSiirto.h"

#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "vakri/exchange/VakriSelkarseenTunnitForm.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "record/kanta.h"
#include "support/DemoRekisteriIstunto.h"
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
  EXPECT_EQ(Store().Field(QStringLiteral("opttyomaarat"), k, 50), QByteArray("V501"));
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

}  // namespace
