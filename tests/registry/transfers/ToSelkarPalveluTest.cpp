// The import wizard with a web-service loader: listed from 2000 on, no
// file needed, the login and the fetch of the service step, and the stored
// password shown masked and kept out of the log, the messages and files.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/Log.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLookup.h"
#include "platform/ExtCtrls.h"
#include "record/multi.h"
#include "registry/transfers/RestJsonLoader.h"
#include "registry/transfers/ToSelkarFormTestSupport.h"
#include "support/FakeWebPalvelu.h"
#include "support/LogLevelScope.h"

using namespace toselkartesti;

namespace {

// Drives the import wizard through a web-service loader against a fake web service, from the list
// of types to the field list. The fixture stores the loader as entry 3 of OwnLoaders, serves a
// two-record document and collects log lines and message texts, which the tests then compare or
// search for the password. On the service step a login enables the fetch, and the fetch enables
// Next. Dialogs are modal, so each answer is queued before the click that opens its dialog. The
// last test moves between three loaders to show that one service's login and parameters do not
// stay for the next.
class TPalveluLoki : public ILogger {
 public:
  void Log(TLogLevel, const QString& context, const QString& data, const QString&, const QString&, const QUuid&,
           TDateTime, TDateTime, const TLogTagArray&) override {
    // Log() and Rivit() take the same mutex, so a line written from another thread cannot collide
    // with a read.
    std::lock_guard<std::mutex> hold(FMutex);
    FRivit += context + QLatin1Char(' ') + data + QLatin1Char('\n');
  }
  QString Rivit() {
    // The text is returned as a copy made under the lock; a reference would be read after the lock
    // is gone.
    std::lock_guard<std::mutex> hold(FMutex);
    return FRivit;
  }

 private:
  std::mutex FMutex;
  QString FRivit;
};

class ToSelkarPalveluTest : public TToSelkarFixture {
 protected:
  // The type number is 2000 plus the OwnLoaders entry: entry 3 is 2003, and entries 4 and 5 below
  // are chosen as 2004 and 2005.
  static constexpr int32_t kRest = 2003;
  static constexpr const char* kSalasana = "Salainen-42!";

  void SetUp() override {
    TToSelkarFixture::SetUp();
    // Other loggers go first, then the collecting one is added before the service and the wizard
    // do anything a test looks at.
    TLog::ClearLoggers();
    TLog::AddLogger(Loki);
    // The password the service accepts. The loader stores the same one, and the failed-login test
    // overwrites the stored copy to get its 401.
    Palvelu.Salasana = kSalasana;
    Palvelu.Start();
    // Two records, hence the count of 2 in the fetch message; the second surname is later looked
    // for in the saved file.
    Palvelu.Dokumentti("/data/opiskelijat", R"({"opiskelijat":[{"nro":"9998","sukunimi":"Uusi"},)"
                                            R"({"nro":"9999","sukunimi":"Toinen"}]})");
    auto& s = FServer.State<TFakeCommands3State>();
    {
      // The flag is set under the state's own mutex, and the inner block releases it before the
      // store is written.
      std::lock_guard<std::mutex> hold(s.Mutex);
      s.WebForward = true;
    }
    // The form already exists here but is not yet shown; the tests find the loader in its list
    // after Show(). In field 100 the first row names the JSON array, and the rows after it pair a
    // JSON name with a field name, which gives the targets K11 and K2 on the field step.
    Store().Put(QStringLiteral("OwnLoaders"), 3,
                {{2, "Opiskelijat palvelusta"},
                 {3, "OppHenk"},
                 {10, QByteArray(1, 4)},
                 {50, "https://palvelu.example/cas"},
                 {51, "palvelu"},
                 {52, kSalasana},
                 {53, Palvelu.Osoite(QStringLiteral("/data/opiskelijat")).toUtf8()},
                 {55, Palvelu.Osoite(QStringLiteral("/v1/tickets")).toUtf8()},
                 {100, "opiskelijat,,ROW\nnro,Opiskelijanumero\nsukunimi,Sukunimi"}});
    Store().SetConstant(QStringLiteral("OwnLoaders"), 3, -10, "4");
  }
  void TearDown() override {
    // The service and the loggers go before the base class, which destroys the form and checks
    // that the scripted dialogs were all used.
    Palvelu.Stop();
    TLog::ClearLoggers();
    TToSelkarFixture::TearDown();
  }
  // The information messages answered, their texts kept.
  void Tiedote(const QString& Otsikko) {
    // The text is kept rather than compared here, so a test can check the order of the messages
    // and search them all for the password.
    Script.ExpectModal(Otsikko, [this](TCustomForm& F) {
      auto& q = dynamic_cast<TOptionRequForm&>(F);
      Viestit << q.Viesti->Text();
      q.Ok->Click();
      return q.ModalResult();
    });
  }

  // At the verbose level the search for the password in the log covers the detailed lines too.
  testsupport::TLogLevelScope LokiTaso{llVerbose};
  std::shared_ptr<TPalveluLoki> Loki = std::make_shared<TPalveluLoki>();
  TFakeWebPalvelu Palvelu;
  QStringList Viestit;
};

TEST_F(ToSelkarPalveluTest, TheServiceStepLogsInFetchesAndGoesOnFromTheData) {
  W->Show();
  ASSERT_GE(W->LoaderList->FindIndex(kRest), 0);
  // The file-type loader is not offered a second time among the services.
  EXPECT_LT(W->LoaderList->FindIndex(kCsv), W->LoaderList->FindIndex(kRest));
  ValitseTyyppi(kRest);
  EXPECT_FALSE(W->Selaa->Enabled());
  // No file is needed.
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 1);
  // The character set choice is disabled for this loader.
  EXPECT_FALSE(W->MSarjaFrame->Enabled());
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 2);
  EXPECT_EQ(W->ToSelkarFrame->Caption(), QStringLiteral("Yhdistä palveluun"));
  EXPECT_TRUE(W->KirjautumisTunnusPanel->Visible());
  ASSERT_NE(W->SalasanaEdit(), nullptr);
  // The stored login: shown, not editable; the password masked.
  EXPECT_EQ(W->TunnusEdit()->Text(), QStringLiteral("palvelu"));
  EXPECT_FALSE(W->SalasanaEdit()->Enabled());
  TEdit* rivi = W->SalasanaEdit()->Edit(0);
  ASSERT_NE(rivi, nullptr);
  EXPECT_FALSE(rivi->PasswordChar().isNull());
  // Next stays closed until data has been fetched; a login alone only opens the fetch button.
  EXPECT_FALSE(W->Seuraava->Enabled());
  EXPECT_FALSE(W->HaeRESTJSONBtn->Enabled()) << "no ticket yet";

  Tiedote(QStringLiteral("Kirjautuminen onnistui"));
  W->KirjauduBtn->Click();
  EXPECT_TRUE(W->HaeRESTJSONBtn->Enabled());
  Tiedote(QStringLiteral("Tiedot haettu"));
  W->HaeRESTJSONBtn->Click();
  EXPECT_EQ(Viestit, (QStringList{"Kirjautuminen palveluun onnistui", "Tietueita haettu 2 kpl"}));
  EXPECT_TRUE(W->Seuraava->Enabled());
  EXPECT_TRUE(W->TallennaTiedostoonBtn->Enabled());
  // The step as drawn: the two login fields side by side left of the
  // button, the query's names and values below them.
  Application->ProcessMessages();
  // The messages processed just before let the form lay itself out and paint, so the picture and
  // the positions below show the finished step.
  EXPECT_TRUE(W->Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("toselkar-2-palvelu.png"))));
  EXPECT_EQ(W->SalasanaEdit()->Left(), W->TunnusEdit()->Left() + W->TunnusEdit()->Width() + 8);
  EXPECT_LE(W->SalasanaEdit()->Left() + W->SalasanaEdit()->Width(), W->KirjauduBtn->Left());
  EXPECT_GE(W->KirjautumisParamsPanel->Top(), W->KirjautumisTunnusPanel->Top() + W->KirjautumisTunnusPanel->Height());
  EXPECT_EQ(W->ParamHaut()->Left(), W->ParamNimet()->Left() + W->ParamNimet()->Width() + 8);

  // The fetched data saved as it came.
  const QString tiedosto = Kansio + "haku.txt";
  Script.ExpectSaveFile(QString(), tiedosto);
  W->TallennaTiedostoonBtn->Click();
  const QByteArray tallennettu = testsupport::ReadAll(tiedosto);
  EXPECT_TRUE(tallennettu.contains("Toinen"));

  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 3);
  EXPECT_EQ(Kohteet(), QStringLiteral("Opiskelijanumero->K11|Sukunimi->K2"));
  // Back over the service step, which keeps what was fetched.
  W->EdellinenBtn->Click();
  // Next is still open without a second fetch, so going back did not drop the data.
  EXPECT_EQ(W->Vaihe(), 2);
  EXPECT_TRUE(W->Seuraava->Enabled());

  // The password went to the service and nowhere else.
  const auto w = Palvelu.Pyynnot();
  ASSERT_FALSE(w.empty());
  // The login was the first request made, so it is the one that carries the password.
  EXPECT_EQ(w[0].Params.find("password")->second, kSalasana);
  EXPECT_FALSE(Loki->Rivit().contains(QLatin1String(kSalasana)));
  EXPECT_FALSE(Viestit.join('\n').contains(QLatin1String(kSalasana)));
  EXPECT_FALSE(tallennettu.contains(kSalasana));
  EXPECT_FALSE(W->SalasanaEdit()->Hint().contains(QLatin1String(kSalasana)));
}

TEST_F(ToSelkarPalveluTest, AFailedLoginTellsWhyWithoutThePassword) {
  // Replaced before Aloita() shows the wizard, so the login is tried with a password the service
  // refuses.
  Store().PutField(QStringLiteral("OwnLoaders"), 3, 52, "väärä-salasana");
  Aloita(kRest, QString());
  W->Seuraava->Click();
  ASSERT_EQ(W->Vaihe(), 2);
  Tiedote(QStringLiteral("Virhe tiedonsiirrossa"));
  W->KirjauduBtn->Click();
  EXPECT_EQ(Viestit, (QStringList{"Unauthorized (401)"}));
  // A refused login gives no ticket, so the fetch stays closed while the login button stays open
  // for another try.
  EXPECT_FALSE(W->HaeRESTJSONBtn->Enabled());
  EXPECT_TRUE(W->KirjauduBtn->Enabled());
  EXPECT_FALSE(Loki->Rivit().contains(QStringLiteral("väärä-salasana")));
}

TEST_F(ToSelkarPalveluTest, TheServiceStepFollowsTheLoaderChosenNow) {
  // Builds the raw bytes of a multi-row field, used both to store parameters and as the expected
  // content of the name list.
  auto multi = [](const QStringList& Rivit) {
    TCustomMulti m;
    for (const QString& r : Rivit) m.Add(r.toUtf8());
    return m.Data();
  };
  // Fields 60 and 61 pair names with values row by row. The first loader gets "vuosi" so that a
  // leftover would show in the later ones.
  Store().PutField(QStringLiteral("OwnLoaders"), 3, 60, multi({"vuosi"}));
  Store().PutField(QStringLiteral("OwnLoaders"), 3, 61, multi({"\"2026\""}));
  // A second service with a login of its own, a third without one.
  Store().Put(QStringLiteral("OwnLoaders"), 4,
              {{2, "Toinen palvelu"},
               {3, "OppHenk"},
               {10, QByteArray(1, 4)},
               {50, "https://toinen.example/cas"},
               {51, "toinen"},
               {53, Palvelu.Osoite(QStringLiteral("/data/opiskelijat")).toUtf8()},
               {55, Palvelu.Osoite(QStringLiteral("/v1/tickets")).toUtf8()},
               {100, "opiskelijat,,ROW\nnro,Opiskelijanumero"}});
  Store().SetConstant(QStringLiteral("OwnLoaders"), 4, -10, "4");
  // With no login fields stored, this loader hides the login panel and can fetch at once.
  Store().Put(QStringLiteral("OwnLoaders"), 5,
              {{2, "Avoin palvelu"},
               {3, "OppHenk"},
               {10, QByteArray(1, 4)},
               {53, Palvelu.Osoite(QStringLiteral("/data/opiskelijat")).toUtf8()},
               {60, multi({"luokka"})},
               {61, multi({"\"9A\""})},
               {100, "opiskelijat,,ROW\nnro,Opiskelijanumero"}});
  Store().SetConstant(QStringLiteral("OwnLoaders"), 5, -10, "4");
  W->Show();
  // Must start from the list of types: the first Next leads to the settings, the second to the
  // service step, as no file is needed.
  auto palveluun = [this](int32_t Tyyppi) {
    ValitseTyyppi(Tyyppi);
    W->Seuraava->Click();
    W->Seuraava->Click();
  };
  auto alkuun = [this] {
    W->EdellinenBtn->Click();
    W->EdellinenBtn->Click();
    ASSERT_EQ(W->Vaihe(), 0);
  };
  palveluun(kRest);
  ASSERT_EQ(W->Vaihe(), 2);
  EXPECT_EQ(W->TunnusEdit()->Text(), QStringLiteral("palvelu"));
  alkuun();

  palveluun(2004);
  ASSERT_EQ(W->Vaihe(), 2);
  ASSERT_NE(W->TunnusEdit(), nullptr);
  EXPECT_EQ(W->TunnusEdit()->Text(), QStringLiteral("toinen"));
  EXPECT_FALSE(W->TunnusEdit()->Enabled());
  // No stored password: it is asked.
  EXPECT_TRUE(W->SalasanaEdit()->Text().isEmpty());
  EXPECT_TRUE(W->SalasanaEdit()->Enabled());
  // This loader has no parameters, so the "vuosi" of the previous one must be gone.
  EXPECT_EQ(W->ParamNimet()->GetData(), QByteArray());
  alkuun();

  palveluun(2005);
  ASSERT_EQ(W->Vaihe(), 2);
  EXPECT_FALSE(W->KirjautumisTunnusPanel->Visible());
  EXPECT_EQ(W->ParamNimet()->GetData(), multi({"luokka"}));
  Tiedote(QStringLiteral("Tiedot haettu"));
  W->HaeRESTJSONBtn->Click();
  const auto w = Palvelu.Pyynnot();
  ASSERT_FALSE(w.empty());
  // The last request is the fetch just made: it carries this loader's own parameter once and
  // nothing from the first loader.
  EXPECT_EQ(w.back().Params.count("luokka"), 1u);
  EXPECT_EQ(w.back().Params.count("vuosi"), 0u);
}

}  // namespace
