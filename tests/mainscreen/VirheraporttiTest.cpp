// The crash reporter as the program sets it up: the main screen's texts,
// the sending assistant's names and a report that goes as a mail through
// the registry server's message queue, driven with the mouse and keys from
// a main-screen menu command that raises.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>

#include "Utils/Locale.h"
#include "mainscreen/PaaRuutuTestSupport.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/CrashReporter.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryMessages.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace virheraporttitesti {

__attribute__((noinline)) void AvaaKaatuva() { throw ERangeError(QStringLiteral("List index out of bounds (7)")); }

}  // namespace virheraporttitesti

namespace {

using namespace paaruututest;
using syote::Klikkaa;

class VirheraporttiTest : public PaaRuutuFixture {
 protected:
  void SetUp() override {
    PaaRuutuFixture::SetUp();
    CrashReporter.Reset();
    InstallFakeRegistryFiles(FServer);
    Jono = &TFakeMessageQueue::Install(FServer);
  }
  void TearDown() override {
    CrashReporter.Reset();
    PaaRuutuFixture::TearDown();
  }
  // A command of the main screen's menu that raises, chosen with the mouse.
  void Kaada(TIsoPaaruutu& f) {
    auto* kaatuva = new TMenuItem(f.PaaPopUp);
    kaatuva->SetCaption(QStringLiteral("Kaatuva komento"));
    kaatuva->OnClick = [](TObject*) { virheraporttitesti::AvaaKaatuva(); };
    f.PaaPopUp->Items()->Add(kaatuva);
    f.PaaPopUp->Popup(f.Left() + 40, f.Top() + 40);
    ASSERT_TRUE(syote::KlikkaaValikossa(f.PaaPopUp->OpenMenu(), QStringLiteral("Kaatuva komento")));
  }
  TFakeMessageQueue* Jono = nullptr;
};

TEST_F(VirheraporttiTest, TheMainScreenGivesTheReporterItsTexts) {
  TIsoPaaruutu::LokalisoiVirheraportti();
  const TCrashReportTexts& t = CrashReporter->Texts();
  const std::pair<QString, const char*> tekstit[] = {
      {t.Title, "Virhe"},
      {t.Message,
       "Ohjelmassa tapahtui odottamaton virhe.\r\nAuta meitä kehittämään ohjelmaa lähettämällä virheraportti "
       "tukipalveluun.\r\nJos ongelma on akuutti niin ota yhteyttä tukipalveluun."},
      {t.Send, "Lähetä"},
      {t.Save, "Tallenna"},
      {t.Print, "Tulosta"},
      {t.Show, "Näytä"},
      {t.Continue, "Jatka"},
      {t.Restart, "Käynnistä uudelleen"},
      {t.Close, "Sulje"},
      {t.Ok, "Ok"},
      {t.Details, "Lisätiedot"},
      {t.WaitTitle, "Odota"},
      {t.MailSubject, "bug report"},
      {t.MailBody, "Katso liitteenä oleva bugiraportti"},
      {t.AddAttachment, "Lisätään liitetiedostoa"},
      {t.FindServer, "Etsitään lähetyspalvelinta"},
      {t.Connecting, "Yhdistetään"},
      {t.SendingMail, "Lähetetään sähköpostia"},
      {t.Finishing, "Viimeistellään"},
      {t.SendFailed, "Lähetys epäonnistui"},
  };
  for (const auto& [teksti, odotus] : tekstit) EXPECT_EQ(teksti, QString::fromUtf8(odotus));
  // No support address is built in.
  EXPECT_TRUE(t.MailAddress.isEmpty());

  // The assistant's pages and controls get their names; one it lacks
  // leaves the rest named.
  TCrashAssistant apuri(nullptr);
  delete apuri.Page(QStringLiteral("ContactForm"))->FindComponent(QStringLiteral("NameLabel"));
  TIsoPaaruutu::LokalisoiVirheapuri(apuri);
  TCrashAssistantPage* yhteys = apuri.Page(QStringLiteral("ContactForm"));
  TCrashAssistantPage* tiedot = apuri.Page(QStringLiteral("DetailsForm"));
  EXPECT_EQ(yhteys->Title(), QStringLiteral("Yhteystiedot"));
  EXPECT_EQ(dynamic_cast<TLabel*>(yhteys->FindComponent(QStringLiteral("EmailLabel")))->Caption(),
            QStringLiteral("Sähköpostiosoite"));
  EXPECT_EQ(tiedot->SubTitle(), QStringLiteral("Mitä teit virheen tapahtuessa?"));
  EXPECT_EQ(dynamic_cast<TLabel*>(tiedot->FindComponent(QStringLiteral("DetailsLabel")))->Caption(),
            QStringLiteral("Kirjoita lyhyt kuvaus tapahtuneesta"));
  for (TCrashAssistantPage* s : {yhteys, tiedot}) {
    EXPECT_EQ(s->ContinueBtn->Caption(), QStringLiteral("Jatka"));
    EXPECT_EQ(s->SkipBtn->Caption(), QStringLiteral("Ohita"));
    EXPECT_EQ(s->CancelBtn->Caption(), QStringLiteral("Peruuta"));
  }
}

// A main-screen command raises: the reporter shows the main screen's texts
// and the exception; "Lähetä" goes through the assistant and sends the
// report as a mail to the support address, the report uploaded as its
// attachment; "Jatka" goes back to the main screen, still logged in.
TEST_F(VirheraporttiTest, AReportSentFromTheMainScreenGoesThroughTheMessageQueue) {
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.User, FDemo.Password);
  AsennaVirheraportoija();
  CrashReporter->Texts().MailAddress = QStringLiteral("tuki@example.invalid");
  QString viesti, poikkeus;
  script.ExpectModal(QStringLiteral("Virhe"), [&](TCustomForm& F) {
    auto& r = dynamic_cast<TCrashReportForm&>(F);
    viesti = r.MessageLabel->Caption();
    poikkeus = r.ExceptionMemo->Text();
    Klikkaa(r.SendBtn);
    Klikkaa(r.ContinueBtn);
    return F.ModalResult();
  });
  script.ExpectModal(QStringLiteral("ContactForm"), [&](TCustomForm& F) {
    auto& s = dynamic_cast<TCrashAssistantPage&>(F);
    EXPECT_EQ(s.Title(), QStringLiteral("Yhteystiedot"));
    syote::Kirjoita(dynamic_cast<TWinControl*>(F.FindComponent(QStringLiteral("NameEdit"))),
                    QStringLiteral("Paula Pääkäyttäjä"));
    syote::Kirjoita(dynamic_cast<TWinControl*>(F.FindComponent(QStringLiteral("EmailEdit"))),
                    QStringLiteral("paula@example.fi"));
    Klikkaa(s.ContinueBtn);
    return F.ModalResult();
  });
  script.ExpectModal(QStringLiteral("DetailsForm"), [&](TCustomForm& F) {
    auto& s = dynamic_cast<TCrashAssistantPage&>(F);
    syote::Kirjoita(dynamic_cast<TWinControl*>(F.FindComponent(QStringLiteral("DetailsMemo"))),
                    QStringLiteral("Avasin valikon"));
    Klikkaa(s.ContinueBtn);
    return F.ModalResult();
  });
  Kaada(f);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Ohjelmassa tapahtui odottamaton virhe.\r\n"))) << viesti.toStdString();
  EXPECT_EQ(poikkeus, QStringLiteral("ERangeError: List index out of bounds (7)"));
  EXPECT_FALSE(Application->Terminated());
  EXPECT_EQ(f.PaaruutuMode(), prOnlySelkar);

  ASSERT_EQ(Jono->Messages.size(), 1u);
  const TFakeQueuedMessage& m = Jono->Messages[0];
  EXPECT_EQ(m.Recipient, QStringLiteral("tuki@example.invalid"));
  EXPECT_EQ(m.Subject, QStringLiteral("bug report"));
  EXPECT_EQ(m.Body, QStringLiteral("Katso liitteenä oleva bugiraportti"));
  EXPECT_EQ(m.SenderName, QStringLiteral("Paula Pääkäyttäjä"));
  EXPECT_EQ(m.SenderAddress, QStringLiteral("paula@example.fi"));
  // One attachment: the report, under the attachment prefix.
  fakeserver::TFakeReader r{m.Attachments};
  EXPECT_EQ(r.Small(), 1);
  const QByteArray nimi = r.Len16();
  EXPECT_TRUE(nimi.startsWith("$(SELKARATTACHMENT)bugreport-")) << nimi.toStdString();
  QByteArray raportti;
  {
    TFakeFileArea& alue = FServer.State<TFakeFileArea>();
    std::lock_guard<std::mutex> hold(alue.Mutex);
    for (const auto& [avain, tiedosto] : alue.Files)
      if (avain.endsWith(nimi.mid(QByteArray("$(SELKARATTACHMENT)").size()))) raportti = tiedosto.Data;
  }
  EXPECT_TRUE(raportti.contains("exception class   : ERangeError")) << raportti.toStdString();
  EXPECT_TRUE(raportti.contains("virheraporttitesti::AvaaKaatuva()")) << raportti.toStdString();
  EXPECT_TRUE(raportti.contains("description       : Avasin valikon"));
}

// The sending tells why it cannot send: without a registry session, and
// without a support address.
TEST_F(VirheraporttiTest, WithoutASessionOrAnAddressNothingIsSent) {
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("raportti")) + QStringLiteral("bugreport.txt");
  testsupport::WriteFile(tiedosto, "raportti");
  TIsoPaaruutu::LokalisoiVirheraportti();
  CrashReporter->Texts().MailAddress = QStringLiteral("tuki@example.invalid");
  QString syy;
  std::vector<TCrashSendStage> vaiheet;
  const auto vaihe = [&](TCrashSendStage s) { vaiheet.push_back(s); };
  // Before the login there is no session.
  EXPECT_FALSE(LahetaVirheraportti(tiedosto, TCrashReport(), vaihe, syy));
  EXPECT_EQ(syy, QStringLiteral("Ei yhteyttä Selkariin"));

  LoginAs(FDemo.User, FDemo.Password);
  CrashReporter->Texts().MailAddress.clear();
  vaiheet.clear();
  EXPECT_FALSE(LahetaVirheraportti(tiedosto, TCrashReport(), vaihe, syy));
  EXPECT_EQ(syy, QStringLiteral("Sähköpostiosoitteita puuttuu"));
  EXPECT_TRUE(Jono->Messages.empty());
  EXPECT_EQ(vaiheet, (std::vector<TCrashSendStage>{csAddAttachment, csFindServer, csConnecting}));
}

// The built-in text tables name no support address: without one from the
// installation's texts "Lähetä" says the address is missing.
TEST_F(VirheraporttiTest, TheBuiltInTablesGiveNoSupportAddress) {
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("raportti")) + QStringLiteral("bugreport.txt");
  testsupport::WriteFile(tiedosto, "raportti");
  LoginAs(FDemo.User, FDemo.Password);
  for (int kieli : {1, 2, 3}) {
    SCOPED_TRACE(kieli);
    SetGlobalLocale(std::make_unique<TConstLocale>(kieli));
    TIsoPaaruutu::LokalisoiVirheraportti();
    EXPECT_EQ(CrashReporter->Texts().MailAddress, QString());
    QString syy;
    EXPECT_FALSE(LahetaVirheraportti(tiedosto, TCrashReport(), [](TCrashSendStage) {}, syy));
    EXPECT_EQ(syy, LocText(12504, QStringLiteral("Sähköpostiosoitteita puuttuu")));
  }
  EXPECT_TRUE(Jono->Messages.empty());
}

}  // namespace
