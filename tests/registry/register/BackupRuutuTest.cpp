// The server-backup register: each operation's maintenance task as the
// server reads it, the backup file copied between the server's temporary
// folder and the local disk, restores only on a test database or in the
// maker's administration mode, and no backup card made by hand.
#include <gtest/gtest.h>

#include <functional>

#include "controls/skctrlsLookup.h"
#include "platform/Buttons.h"
#include "registry/register/BackupRuutu.h"
#include "session/ConnectionVariables.h"
#include "VarmistusTestSupport.h"

using namespace varmistustest;

namespace {

const QString OsittainenOtsikko = QStringLiteral("Osittainen varmuuskopio");
const QString PalautusOtsikko = QStringLiteral("Varmuuskopion palautus");

class BackupRuutuTest : public TVarmistusFixture {
 protected:
  void SetUp() override {
    TVarmistusFixture::SetUp();
    Kansio = testsupport::NewTempFolder(QStringLiteral("varmuuskopiot"));
    B = Ikkuna<TBackupRuutu>(QStringLiteral("backup"));
  }
  void Testikanta(bool Testi, bool Bitti0) {
    UpdateServerFacts([=](TServerFacts& f) {
      f.SrvTestiKanta = Testi;
      f.SrvFeatureBit0 = Bitti0;
    });
  }
  QString Polku(const QString& Nimi) const { return Kansio + QLatin1Char('/') + Nimi; }

  QString Kansio;
  TBackupRuutu* B = nullptr;
};

// Every operation sends its task with the card, the options and the text
// the server expects, in the order task, card, text, options.
TEST_F(BackupRuutuTest, EachOperationSendsItsTask) {
  Testikanta(true, false);
  const struct {
    const char* Nimi;
    std::function<void()> Aja;
    TFakeVarmistus::TTehtava Odotettu;
  } tapaukset[] = {
      {"take a backup of the card shown",
       [this] {
         Valitse({2});
         VastaaTeksti(Script, QStringLiteral("Anna varmuuskopion kuvaus"), QStringLiteral("Ennen päivitystä"));
         B->FBackupNappi->Button(0)->Click();
       },
       {1, 2, QStringLiteral("Ennen päivitystä"), 0}},
      {"restore the card shown",
       [this] {
         Valitse({1});
         VastaaKysymys(Script, PalautusOtsikko, {0});
         B->FRestoreNappi->Button(0)->Click();
       },
       {2, 1, QString(), 0}},
      {"pack the card shown for this computer",
       [this] {
         Valitse({2});
         Script.ExpectSaveFile(QString(), Polku(QStringLiteral("kopio.tgz")));
         Script.ExpectMessage(QStringLiteral("Varmuuskopio tallennettu paikalliseksi"), IDOK);
         B->FKopioiClientille->Button(0)->Click();
       },
       {4, 2, QString(), 0}},
      {"register a local backup",
       [this] {
         testsupport::WriteFile(Polku(QStringLiteral("oma.tgz")), QByteArray("paikallinen varmuuskopio"));
         Script.ExpectOpenFile(QString(), {Polku(QStringLiteral("oma.tgz"))});
         B->FLuePaikallinenMenu->Click();
       },
       {3, 0, QString(), 0}},
      {"partial backup without the change log and the web-service messages",
       [this] {
         VastaaKysymys(Script, OsittainenOtsikko, {2});
         Script.ExpectSaveFile(QString(), Polku(QStringLiteral("osittainen.tgz")));
         VastaaKysymys(Script, QStringLiteral("Tallennus suoritettu"), {});
         B->FOsittainenMenu->Click();
       },
       {7, 0,
        QStringLiteral("Osittainen varmuuskopio\r\nPois jätetyt tiedot:\r\n- Muutosloki (rollback)\r\n- Hoplon viestit"), 5}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    {
      std::lock_guard<std::mutex> hold(Tila().Mutex);
      Tila().Tehtavat.clear();
    }
    t.Aja();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    const auto tehtavat = Tehtavat();
    ASSERT_EQ(tehtavat.size(), 1u);
    EXPECT_EQ(tehtavat[0].Tehtava, t.Odotettu.Tehtava);
    EXPECT_EQ(tehtavat[0].Kortti, t.Odotettu.Kortti);
    EXPECT_EQ(tehtavat[0].Teksti, t.Odotettu.Teksti);
    EXPECT_EQ(tehtavat[0].Optiot, t.Odotettu.Optiot);
  }
}

// A new backup card (tasks 1 and 3) is listed and shown; a reply that is
// no card number is told and leaves the list as it was.
TEST_F(BackupRuutuTest, TheNewBackupCardIsShown) {
  Valitse({1});
  VastaaTeksti(Script, QStringLiteral("Anna varmuuskopion kuvaus"), QStringLiteral("Testi"));
  B->FBackupNappi->Button(0)->Click();
  EXPECT_EQ(Store().Field(QStringLiteral("backup"), 3, 2), QByteArray("Testi"));
  EXPECT_EQ(B->Index(), 3);
  EXPECT_GE(W->IsantaNimiLista()->FindIndex(3), 0);

  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().Vastaukset[1] = QStringLiteral("Levy täynnä");
  }
  VastaaTeksti(Script, QStringLiteral("Anna varmuuskopion kuvaus"), QStringLiteral("Toinen"));
  Script.ExpectMessage(QStringLiteral("Levy täynnä"), IDOK);
  B->FBackupNappi->Button(0)->Click();
  EXPECT_EQ(B->Index(), 3);
  EXPECT_EQ(W->IsantaNimiLista()->Count(), 3);
  // Cancelling the description sends nothing.
  VastaaTeksti(Script, QStringLiteral("Anna varmuuskopion kuvaus"), QStringLiteral("x"), false);
  B->FBackupNappi->Button(0)->Click();
  EXPECT_EQ(Tehtavat().size(), 2u);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

// The copy on the local disk is the server's file byte for byte. A packed
// backup leaves the server's temporary file in place; a partial one has it
// deleted once it is copied.
TEST_F(BackupRuutuTest, TheLocalCopyIsTheServersFile) {
  const QByteArray nimi(kFakeBackupTiedosto);
  QByteArray paketti;
  for (int i = 0; i < 200000; ++i) paketti += static_cast<char>((i * 7919) % 251);
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().Paketti = paketti;
  }
  Valitse({2});
  Script.ExpectSaveFile(QString(), Polku(QStringLiteral("koko.tgz")));
  Script.ExpectMessage(QStringLiteral("Varmuuskopio tallennettu paikalliseksi"), IDOK);
  B->FKopioiClientille->Button(0)->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("Selkarin varmuuskopiot (*.tgz)|*.TGZ"));
  EXPECT_TRUE(Script.LastFile().OverwritePrompt);
  EXPECT_EQ(Script.LastFile().DefaultExt, QStringLiteral("tgz"));
  EXPECT_EQ(Lue(Polku(QStringLiteral("koko.tgz"))), paketti);
  EXPECT_TRUE(Alue().Has(nimi)) << "the packed backup stays on the server";
  EXPECT_TRUE(FServer.RequestsFor("DELT").empty());

  int ikoni = 0;
  VastaaKysymys(Script, OsittainenOtsikko, {});
  Script.ExpectSaveFile(QString(), Polku(QStringLiteral("osittainen.tgz")));
  VastaaKysymys(Script, QStringLiteral("Tallennus suoritettu"), {}, true, &ikoni);
  B->FOsittainenMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Lue(Polku(QStringLiteral("osittainen.tgz"))), paketti);
  EXPECT_EQ(ikoni, IDI_INFORMATION);
  EXPECT_FALSE(Alue().Has(nimi)) << "the partial backup's temporary file is deleted";
  EXPECT_EQ(Tehtavat().back().Optiot, 1) << "the change log is left out unless unchecked";
}

// A task that answers with a message shows it and copies nothing; a
// cancelled question or file dialog sends nothing.
TEST_F(BackupRuutuTest, AFailedTaskIsToldAndNothingIsCopied) {
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().Vastaukset[4] = QStringLiteral("Pakkaus epäonnistui");
    Tila().Vastaukset[7] = QStringLiteral("Levy täynnä");
  }
  Valitse({2});
  Script.ExpectSaveFile(QString(), Polku(QStringLiteral("a.tgz")));
  Script.ExpectMessage(QStringLiteral("Pakkaus epäonnistui"), IDOK);
  B->FKopioiClientille->Button(0)->Click();
  EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Selkar Q6 varmuuskopiointi"));
  VastaaKysymys(Script, OsittainenOtsikko, {1});
  Script.ExpectSaveFile(QString(), Polku(QStringLiteral("b.tgz")));
  Script.ExpectMessage(QStringLiteral("Levy täynnä"), IDOK);
  B->FOsittainenMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(QFile::exists(Polku(QStringLiteral("a.tgz"))));
  EXPECT_FALSE(QFile::exists(Polku(QStringLiteral("b.tgz"))));
  EXPECT_TRUE(FServer.RequestsFor("OPEN").empty());
  EXPECT_EQ(Tehtavat().back().Optiot, 3);

  VastaaKysymys(Script, OsittainenOtsikko, {}, false);
  B->FOsittainenMenu->Click();
  Script.ExpectSaveFile(QString(), QString());
  B->FKopioiClientille->Button(0)->Click();
  Script.ExpectOpenFile(QString(), {});
  B->FLuePaikallinenMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Tehtavat().size(), 2u);
}

// Without a card shown, copying says so and opens no dialog.
TEST_F(BackupRuutuTest, CopyingWithoutACardOpensNoDialog) {
  ASSERT_EQ(B->Index(), 0);
  Script.ExpectMessage(QStringLiteral("Valitse ensin kopioitava varmuuskopio"), IDOK);
  B->KopioiClientilleClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Tehtavat().empty());
}

// A restore goes on only on a test database or in the administration mode
// (feature bit 0), and only after the box is checked and Yes pressed.
TEST_F(BackupRuutuTest, RestoreOnlyOnATestDatabaseOrInAdministrationMode) {
  const struct {
    bool Testi, Bitti0, Sallittu;
  } tapaukset[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  Valitse({1});
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(::testing::Message() << "test database " << t.Testi << ", bit 0 " << t.Bitti0);
    Testikanta(t.Testi, t.Bitti0);
    {
      std::lock_guard<std::mutex> hold(Tila().Mutex);
      Tila().Tehtavat.clear();
    }
    if (t.Sallittu) {
      VastaaKysymys(Script, PalautusOtsikko, {0});
    } else {
      Script.ExpectMessage(QStringLiteral("Varmuuskopion palautus on sallittu vain testikantoihin"), IDOK);
    }
    B->RestoreClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    if (!t.Sallittu) {
      EXPECT_EQ(Script.LastMessage().Caption, QStringLiteral("Toiminto estetty"));
    }
    EXPECT_EQ(Tehtavat().size(), t.Sallittu ? 1u : 0u);
  }
  // Cancelled, nothing is sent; the server's reply is shown.
  Testikanta(true, false);
  VastaaKysymys(Script, PalautusOtsikko, {0}, false);
  B->RestoreClick(nullptr);
  {
    std::lock_guard<std::mutex> hold(Tila().Mutex);
    Tila().Vastaukset[2] = QStringLiteral("Palautus tehty, käynnistä palvelin uudelleen");
  }
  VastaaKysymys(Script, PalautusOtsikko, {0});
  Script.ExpectMessage(QStringLiteral("Palautus tehty"), IDOK);
  B->RestoreClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Tehtavat().size(), 2u);
}

// Yes stays disabled until the consequences are acknowledged.
TEST_F(BackupRuutuTest, RestoreAsksForTheAcknowledgement) {
  Testikanta(true, false);
  Valitse({1});
  bool kyllaAluksi = true, kyllaRastilla = false;
  Script.ExpectModal(PalautusOtsikko, [&](TCustomForm& f) {
    auto& q = dynamic_cast<TOptionRequForm&>(f);
    EXPECT_EQ(q.Caption(), QStringLiteral("Varmuuskopion palautus"));
    EXPECT_EQ(q.Icon(), IDI_QUESTION);
    kyllaAluksi = q.Yes->Enabled();
    dynamic_cast<TCheckBox*>(q.Box(0))->SetChecked(true);
    kyllaRastilla = q.Yes->Enabled();
    q.Cancel->Click();
    return q.ModalResult();
  });
  B->RestoreClick(nullptr);
  EXPECT_FALSE(kyllaAluksi);
  EXPECT_TRUE(kyllaRastilla);
  // No card shown: a message, no question.
  W->ClearRek();
  Script.ExpectMessage(QStringLiteral("Rekisterikorttia ei valittuna"), IDOK);
  B->RestoreClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Tehtavat().empty());
}

// New cards and copies stay disabled whatever the rights; the buttons go
// with the rights to read and write their fields.
TEST_F(BackupRuutuTest, NoBackupCardByHandWhateverTheRights) {
  Sulje();
  const struct {
    const char* Nimi;
    QByteArray Oikeudet;
    bool Napit;
  } tapaukset[] = {
      {"reading, new cards and copies", QByteArray("\x01\x02\x03", 3), false},
      {"every field readable, none writable", QByteArray("\x01\x02\x03\x28", 4), false},
      {"every field writable but not readable", QByteArray("\x01\x02\x03\x29", 4), false},
      {"every field readable and writable", QByteArray("\x01\x02\x03\x28\x29", 5), true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    KayttajaOikeuksin("backup", t.Oikeudet);
    B = Ikkuna<TBackupRuutu>(QStringLiteral("backup"));
    for (const bool kortti : {false, true}) {
      if (kortti) Valitse({1});
      EXPECT_FALSE(W->Uusi->Enabled());
      EXPECT_FALSE(W->NewButton->Enabled());
      EXPECT_FALSE(W->CloneKortti->Enabled());
    }
    // Without the right to read them the fields are not on the card at all.
    for (TQuorButton* n : {B->FBackupNappi, B->FRestoreNappi, B->FKopioiClientille}) {
      if (t.Napit) {
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(n->Enabled());
      } else {
        EXPECT_TRUE(n == nullptr || !n->Enabled());
      }
    }
    Sulje();
  }
  Kirjaudu(3);
}

// The two menu items stand in the extra-functions menu after what is there.
TEST_F(BackupRuutuTest, TheMenuItems) {
  const QStringList lisat = Otsikot(W->Lisatoiminnot);
  ASSERT_GE(lisat.size(), 2);
  EXPECT_EQ(lisat.mid(lisat.size() - 2),
            (QStringList{QStringLiteral("Lue paikallinen varmuuskopio"),
                         QStringLiteral("Tallenna paikalliseksi osittainen varmuuskopio")}));
  EXPECT_EQ(B->FSiirtoMenu, nullptr) << "no transfer menus in the backup register";
}

}  // namespace

namespace {

// A form without the restore button offers no restore; the other buttons
// and the menu items work as before.
TEST_F(BackupRuutuTest, AFormWithoutTheRestoreButton) {
  Sulje();
  const QString sivu = QStringLiteral("Varmuuskopio");
  auto paikka = [&sivu](int32_t Nro, const char* Tyyppi, int Left, int Top) {
    fakeserver::TFakeAsettelu a = fakeserver::FakePaikka(Nro, sivu, QString::fromLatin1(Tyyppi), Left, Top, 190);
    a.ReadGroups = a.WriteGroups = {1, 3};
    return a;
  };
  Store().Put(QStringLiteral("backup.knt"), 1,
              fakeserver::FakeAsetteluKortti({sivu}, {paikka(2, "txt", 8, 8), paikka(20, "but", 8, 112),
                                                      paikka(22, "but", 8, 160)},
                                             {}));
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("backup")));
  B = Ikkuna<TBackupRuutu>(QStringLiteral("backup"));
  Valitse({1});
  EXPECT_EQ(B->FRestoreNappi, nullptr);
  ASSERT_TRUE(B->FBackupNappi && B->FKopioiClientille);
  EXPECT_TRUE(B->FBackupNappi->Enabled());
  VastaaKysymys(Script, OsittainenOtsikko, {});
  Script.ExpectSaveFile(QString(), Polku(QStringLiteral("osa.tgz")));
  VastaaKysymys(Script, QStringLiteral("Tallennus suoritettu"), {});
  B->FOsittainenMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Lue(Polku(QStringLiteral("osa.tgz"))).size(), 3010);
}

}  // namespace

namespace {

// A local backup the server refuses to take is not registered; one it
// takes becomes a backup card, listed and shown.
TEST_F(BackupRuutuTest, ALocalBackupIsRegisteredOnlyWhenUploaded) {
  const QString oma = Polku(QStringLiteral("oma.tgz"));
  const QByteArray sisalto = QByteArray("paikallinen\x00varmuuskopio", 24).repeated(500);
  testsupport::WriteFile(oma, sisalto);
  {
    std::lock_guard<std::mutex> hold(Alue().Mutex);
    Alue().RefuseWrites = true;
  }
  Script.ExpectOpenFile(QString(), {oma});
  B->FLuePaikallinenMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Tehtavat().empty()) << "nothing registered after a refused upload";
  EXPECT_EQ(Script.LastFile().Filter, QStringLiteral("Selkarin varmuuskopiot (*.tgz)|*.TGZ"));

  {
    std::lock_guard<std::mutex> hold(Alue().Mutex);
    Alue().RefuseWrites = false;
  }
  Script.ExpectOpenFile(QString(), {oma});
  B->FLuePaikallinenMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Alue().Get(QByteArray(kFakeBackupTiedosto)), sisalto);
  ASSERT_EQ(Tehtavat().size(), 1u);
  EXPECT_EQ(B->Index(), 3);
  EXPECT_EQ(Store().Field(QStringLiteral("backup"), 3, 2), QByteArray("Luettu paikallinen varmuuskopio"));
}

}  // namespace
