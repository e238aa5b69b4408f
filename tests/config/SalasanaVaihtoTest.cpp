#include "config/SalasanaVaihto.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "Utils/Log.h"
#include "Utils/Loggers.h"
#include "platform/Interaction.h"
#include "platform/StrUtils.h"
#include "session/SessionTestFixture.h"
#include "support/FakeRegistrySalasana.h"
#include "support/LogLevelScope.h"

namespace {

const QString VanhaSalasana = QStringLiteral("Kesä#2026vanha");
const QString UusiSalasana = QStringLiteral("Talvi!2027uusi");

class SalasanaLoki : public ILogger {
 public:
  void Log(TLogLevel, const QString& context, const QString& data, const QString&, const QString&, const QUuid&,
           TDateTime, TDateTime, const TLogTagArray&) override {
    std::lock_guard<std::mutex> hold(FMutex);
    FRivit += context + QLatin1Char(' ') + data + QLatin1Char('\n');
  }
  QString Rivit() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FRivit;
  }

 private:
  std::mutex FMutex;
  QString FRivit;
};

TSalasanaForm& AsSalasana(TCustomForm& f) { return dynamic_cast<TSalasanaForm&>(f); }

class SalasanaVaihtoTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TLogLevelScope FLokiTaso{llVerbose};
  void SetUp() override {
    Connect(false);
    FTila = &InstallFakeSalasanaVaihto(FServer, VanhaSalasana);
    TLog::ClearLoggers();
    TLog::AddLogger(FLoki);
  }
  void TearDown() override {
    TLog::ClearLoggers();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TSessionFixture::TearDown();
  }
  QString PalvelimenSalasana() {
    std::lock_guard<std::mutex> hold(FTila->Mutex);
    return FTila->Salasana;
  }
  void EiLokissa(const QStringList& salaiset) {
    const QString loki = FLoki->Rivit();
    for (const QString& s : salaiset) {
      if (Trim(s).isEmpty()) continue;
      EXPECT_FALSE(loki.contains(Trim(s))) << s.toStdString();
    }
  }

  TFakeSalasanaState* FTila = nullptr;
  std::shared_ptr<SalasanaLoki> FLoki = std::make_shared<SalasanaLoki>();
  TInteractionScript FScript;
};

TEST_F(SalasanaVaihtoTest, ServerAcceptsTheChangeAndTheFieldsAreEmptied) {
  TSalasanaForm form;
  FScript.ExpectModal(QStringLiteral("SalasanaForm"), [this](TCustomForm& f) {
    TSalasanaForm& s = AsSalasana(f);
    EXPECT_EQ(s.Caption(), QStringLiteral("Salasanan vaihtaminen"));
    EXPECT_EQ(s.VanhaLabel->Caption(), QStringLiteral("Vanha salasana"));
    EXPECT_EQ(s.UusiLabel->Caption(), QStringLiteral("Uusi salasana"));
    EXPECT_EQ(s.ToistoLabel->Caption(), QStringLiteral("Toista salasana"));
    EXPECT_EQ(s.Hylkaa->Caption(), QStringLiteral("Hylkää"));
    EXPECT_EQ(s.Uusi->PasswordChar(), QLatin1Char('*'));
    s.Vanha->SetText(VanhaSalasana);
    s.Uusi->SetText(UusiSalasana);
    s.Toisto->SetText(UusiSalasana);
    SendKey(s.Toisto, VK_RETURN);
    for (TEdit* e : {s.Vanha, s.Uusi, s.Toisto}) EXPECT_TRUE(e->Text().isEmpty());
    return s.ModalResult();
  });
  FScript.ExpectMessage(QStringLiteral("Vanha salasana on korvattu uudella."), IDOK);
  EXPECT_TRUE(form.ChangePasswd(false));
  EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Salasana vaihdettu"));
  EXPECT_EQ(PalvelimenSalasana(), UusiSalasana);
  const auto pyynnot = FServer.RequestsFor("PREF");
  ASSERT_EQ(pyynnot.size(), 1u);
  const auto a = fakeserver::ParseParams(pyynnot[0].Payload);
  EXPECT_EQ(a.TextAt(0), QStringLiteral("password"));
  EXPECT_EQ(a.TextAt(1), VanhaSalasana);
  EXPECT_EQ(a.TextAt(2), UusiSalasana);
  EXPECT_TRUE(FLoki->Rivit().contains(QStringLiteral("starting request")));
  EiLokissa({VanhaSalasana, UusiSalasana});
}

TEST_F(SalasanaVaihtoTest, RefusalsKeepTheFormOpenWithTheFieldsAsTyped) {
  const struct {
    const char* Nimi;
    QString Vanha, Uusi, Toisto;
    bool Sallittu;
    QString Viesti;
    bool Lahetetty;
  } cases[] = {
      {"tyhjä", VanhaSalasana, QStringLiteral("  "), QStringLiteral("  "), true,
       QStringLiteral("Uusi salasana on tyhjä."), false},
      {"eri toisto", VanhaSalasana, UusiSalasana, UusiSalasana + QLatin1Char('x'), true,
       QStringLiteral("Salasana ja toistettu salasana ovat erilaiset."), false},
      {"välilyönti", VanhaSalasana, QLatin1Char(' ') + UusiSalasana, QLatin1Char(' ') + UusiSalasana, true,
       QStringLiteral("Salasana ja toistettu salasana ovat erilaiset."), false},
      {"väärä vanha", QStringLiteral("Arvaus#123x"), UusiSalasana, UusiSalasana, true,
       QStringLiteral("Vanha salasana on kirjoitettu väärin."), true},
      {"sama", VanhaSalasana, VanhaSalasana, VanhaSalasana, true,
       QStringLiteral("Uusi salasana on sama kuin vanha."), true},
      {"helppo", VanhaSalasana, QStringLiteral("helppo"), QStringLiteral("helppo"), true,
       QStringLiteral("Salasanan tulee olla vähintään 8 merkkiä pitkä."), true},
      {"estetty", VanhaSalasana, UusiSalasana, UusiSalasana, false,
       QStringLiteral("Salasanan vaihto ei ole sallittu tälle tunnukselle."), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    FServer.ClearRequests();
    {
      std::lock_guard<std::mutex> hold(FTila->Mutex);
      FTila->Sallittu = c.Sallittu;
    }
    TSalasanaForm form;
    FScript.ExpectModal(QStringLiteral("SalasanaForm"), [&c](TCustomForm& f) {
      TSalasanaForm& s = AsSalasana(f);
      s.Vanha->SetText(c.Vanha);
      s.Uusi->SetText(c.Uusi);
      s.Toisto->SetText(c.Toisto);
      s.Ok->Click();
      EXPECT_EQ(s.ModalResult(), mrNone);
      EXPECT_EQ(s.Vanha->Text(), c.Vanha);
      EXPECT_EQ(s.Uusi->Text(), c.Uusi);
      EXPECT_EQ(s.Toisto->Text(), c.Toisto);
      s.Hylkaa->Click();
      return s.ModalResult();
    });
    FScript.ExpectMessage(c.Viesti, IDOK);
    EXPECT_FALSE(form.ChangePasswd(false));
    EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Salasanaa ei vaihdeta"));
    EXPECT_EQ(FServer.RequestsFor("PREF").size(), c.Lahetetty ? 1u : 0u);
    EXPECT_EQ(PalvelimenSalasana(), VanhaSalasana);
    EiLokissa({c.Vanha, c.Uusi, c.Toisto});
  }
}

TEST_F(SalasanaVaihtoTest, EnterMovesOnAndSubmitsOnlyFromTheRepetition) {
  TSalasanaForm form;
  FScript.ExpectModal(QStringLiteral("SalasanaForm"), [this](TCustomForm& f) {
    TSalasanaForm& s = AsSalasana(f);
    s.Vanha->SetText(VanhaSalasana);
    s.Uusi->SetText(UusiSalasana);
    s.Toisto->SetText(UusiSalasana);
    SendKey(s.Vanha, VK_RETURN);
    EXPECT_EQ(s.ActiveControl(), s.Uusi);
    SendKey(s.Uusi, VK_RETURN);
    EXPECT_EQ(s.ActiveControl(), s.Toisto);
    EXPECT_TRUE(FServer.RequestsFor("PREF").empty());
    EXPECT_EQ(s.ModalResult(), mrNone);
    s.Hylkaa->Click();
    return s.ModalResult();
  });
  EXPECT_FALSE(form.ChangePasswd(false));
  EXPECT_EQ(PalvelimenSalasana(), VanhaSalasana);
}

TEST_F(SalasanaVaihtoTest, ForcedModeAsksBeforeClosingUnchanged) {
  {
    TSalasanaForm form;
    FScript.ExpectModal(QStringLiteral("SalasanaForm"), [](TCustomForm& f) {
      TSalasanaForm& s = AsSalasana(f);
      s.Hylkaa->Click();
      s.CloseModal();  // answered No below: the form stays
      EXPECT_EQ(s.ModalResult(), mrNone);
      s.Hylkaa->Click();
      return s.ModalResult();
    });
    FScript.ExpectMessage(QStringLiteral("Haluatko sulkea ohjelman?"), IDNO);
    FScript.ExpectMessage(QStringLiteral("Haluatko sulkea ohjelman?"), IDYES);
    EXPECT_FALSE(form.ChangePasswd(true));
    EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Salasanan vaihto pakollinen"));
  }
  TSalasanaForm form;
  FScript.ExpectModal(QStringLiteral("SalasanaForm"), [](TCustomForm& f) {
    TSalasanaForm& s = AsSalasana(f);
    s.Vanha->SetText(VanhaSalasana);
    s.Uusi->SetText(UusiSalasana);
    s.Toisto->SetText(UusiSalasana);
    s.Ok->Click();
    return s.ModalResult();
  });
  FScript.ExpectMessage(QStringLiteral("Vanha salasana on korvattu uudella."), IDOK);
  EXPECT_TRUE(form.ChangePasswd(true));
  EXPECT_EQ(PalvelimenSalasana(), UusiSalasana);
}

}  // namespace
