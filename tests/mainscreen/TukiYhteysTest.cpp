// The support connection windows against the fake registry server: the
// agreement, opening with made-up or typed credentials, refusals, closing
// by the user and by the server.
#include "mainscreen/CliTimer.h"
#include "mainscreen/TukiYhteys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>
#include <memory>

#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/SkCliTalk.h"
#include "support/FakeRegistryKayttajat.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace tukiyhteystest {

QString TukiKuvaPolku(const QString& nimi) {
  return testsupport::RenderPath(nimi);
}

// Client and server run in one process and talk over TCP on 127.0.0.1. FServer answers, FFake
// holds the server's side of the support calls and records them, and FTalk is the client's
// session. The session is published through SetSelkarTalk because NaytaTukiyhteys and the window
// take no session as a parameter.
class TukiYhteysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The port comes from the server that has just started, so no fixed number has to be free on
    // the machine.
    FPort = FServer.StartTcp();
    // The reply is in place before the client connects, so the request finds its answer however
    // early it is sent.
    FServer.SetReply("EVNT", "ok");
    FFake = std::make_unique<TFakeRegistryKayttajat>(FServer);
    FTalk = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    // A failed ASSERT here ends SetUp and keeps the test body from running; TearDown still runs,
    // and copes with the session not having been published.
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
    SetSelkarTalk(FTalk.get());
  }
  void TearDown() override {
    // The order matters. The window goes while its session still stands, pending events are run,
    // and the published pointer is cleared before FTalk is destroyed, so that it does not point at
    // a freed session. In a test whose window has already closed the pointer is null, which delete
    // accepts.
    delete TukiYhteysForm();
    Application->ProcessMessages();
    SetSelkarTalk(nullptr);
    FTalk.reset();
    // The recorded loss of the connection is not part of FTalk and would outlive it into the next
    // test, so it is cleared once the session has gone.
    ResetYhteysKatkesi();
    // An expected dialog that did not come fails the test here, also when the test body itself
    // forgot to ask.
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // The window as the agreement leaves it after acceptance.
  TTukiYhteysForm& Hyvaksy() {
    // The agreement is modal, so its answer has to be queued before NaytaTukiyhteys is called: the
    // lambda runs inside that call. The box is ticked first because the accept button is disabled
    // until then, and the click leaves the result that is returned.
    FScript.ExpectModal(QStringLiteral("TukiYhteysDPAForm"), [](TCustomForm& f) {
      auto& dpa = dynamic_cast<TTukiYhteysDPAForm&>(f);
      dpa.chbOlenLukenut->SetChecked(true);
      dpa.btnHyvaksyn->Click();
      return dpa.ModalResult();
    });
    NaytaTukiyhteys(nullptr);
    EXPECT_NE(TukiYhteysForm(), nullptr);
    return *TukiYhteysForm();
  }
  // Pending events are run first so that the picture shows the state the test has just set. The
  // picture is compared with nothing; the test fails only if it cannot be saved.
  void Kuva(TCustomForm& f, const QString& nimi) {
    Application->ProcessMessages();
    EXPECT_TRUE(f.Widget()->grab().toImage().save(TukiKuvaPolku(nimi)));
  }

  TInteractionScript FScript;
  // Members are destroyed in the reverse of this order: the session goes before the FKannat it
  // points to, and the fake before the server it was made with. Keep a new member after whatever
  // it refers to.
  TFakeRegistryServer FServer;
  std::unique_ptr<TFakeRegistryKayttajat> FFake;
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FTalk;
  int FPort = 0;
};

TEST_F(TukiYhteysTest, TheAgreementMustBeReadBeforeTheWindowOpens) {
  // The checks stand in the lambda because the form exists only while it is modal; NaytaTukiyhteys
  // returns after it has been answered.
  FScript.ExpectModal(QStringLiteral("TukiYhteysDPAForm"), [this](TCustomForm& f) {
    auto& dpa = dynamic_cast<TTukiYhteysDPAForm&>(f);
    EXPECT_EQ(dpa.Caption(), QStringLiteral("Tukiyhteyden tietojenkäsittelysopimus"));
    EXPECT_EQ(dpa.btnHylkaan->Caption(), QStringLiteral("En hyväksy ehtoja"));
    EXPECT_EQ(dpa.btnHyvaksyn->Caption(), QStringLiteral("Hyväksyn ehdot"));
    EXPECT_EQ(dpa.chbOlenLukenut->Caption(), QStringLiteral("Olen lukenut ehdot"));
    const QString teksti = dpa.memoDPA->Text();
    EXPECT_TRUE(teksti.startsWith(QStringLiteral("Tukiyhteyttä käyttämällä Sinä ymmärrät")));
    // This piece and the next span the end of one sentence and the start of another, so a blank
    // lost where the parts of the text are joined would fail them.
    EXPECT_TRUE(teksti.contains(QStringLiteral("kirjauksia. Annat tukihenkilölle")));
    EXPECT_TRUE(teksti.contains(QStringLiteral("tunnuksellesi. Jälkeen päin")));
    EXPECT_TRUE(teksti.endsWith(QStringLiteral("luettu ja muutettu. Hyväksymällä tukiyhteyden käytön otat kaiken "
                                               "vastuun tukiyhteyden aikana tapahtuvista luku ja "
                                               "tallennustapahtumista.")));
    EXPECT_TRUE(dpa.memoDPA->ReadOnly());
    EXPECT_FALSE(dpa.chbOlenLukenut->Checked());
    EXPECT_FALSE(dpa.btnHyvaksyn->Enabled());
    // Ticked, cleared and ticked again: the button has to follow the box both ways, not merely be
    // enabled once.
    dpa.chbOlenLukenut->SetChecked(true);
    EXPECT_TRUE(dpa.btnHyvaksyn->Enabled());
    dpa.chbOlenLukenut->SetChecked(false);
    EXPECT_FALSE(dpa.btnHyvaksyn->Enabled());
    dpa.chbOlenLukenut->SetChecked(true);
    Kuva(dpa, QStringLiteral("TukiYhteysDPA.png"));
    // Declined with the box still ticked, which shows that the tick alone accepts nothing.
    dpa.btnHylkaan->Click();
    return dpa.ModalResult();
  });
  NaytaTukiyhteys(nullptr);
  EXPECT_EQ(TukiYhteysForm(), nullptr) << "declining opens nothing";

  // Asked again every time; accepting shows the window, not modally.
  TTukiYhteysForm& f = Hyvaksy();
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.Modal());
  EXPECT_EQ(f.Caption(), QStringLiteral("Tukiyhteys Orvexin puhelinneuvontaan"));
  EXPECT_EQ(f.Connect->Caption(), QStringLiteral("Avaa tukiyhteys"));
  EXPECT_EQ(f.TunnisteLabel->Caption(), QStringLiteral("Yhteyden tunniste"));
  EXPECT_EQ(f.SalasanaLabel->Caption(), QStringLiteral("Yhteyden salasana"));
  EXPECT_TRUE(f.OhjeMemo->Text().startsWith(QStringLiteral("Tämän toiminnon avulla")));
  EXPECT_TRUE(f.OhjeMemo->Text().endsWith(QStringLiteral("jopa internetin yli.")));
  EXPECT_EQ(f.DirectOhjeMemo->Lines()->Count(), 2);
  EXPECT_EQ(f.DirectOhjeMemo->Lines()->Get(0), QStringLiteral("Ilmoita tukihenkilölle myös Selkarin osoite:"));
  // The address SetUp connected to, without its port.
  EXPECT_EQ(f.DirectOhjeMemo->Lines()->Get(1), QStringLiteral("127.0.0.1"));
  Kuva(f, QStringLiteral("TukiYhteys.png"));
}

// No agreement is queued in the script, since none is to come. The second call meets a window that
// is already open and has to keep it, which the unchanged pointer shows.
TEST_F(TukiYhteysTest, AdministratorsGetTheWindowWithoutTheAgreement) {
  FTalk->Settings().AdminMode = true;
  NaytaTukiyhteys(nullptr);
  ASSERT_NE(TukiYhteysForm(), nullptr);
  TTukiYhteysForm* eka = TukiYhteysForm();
  EXPECT_TRUE(eka->Visible());
  NaytaTukiyhteys(nullptr);
  EXPECT_EQ(TukiYhteysForm(), eka) << "one window at a time";
}

TEST_F(TukiYhteysTest, EmptyFieldsAreFilledWithSixDigitsBeforeOpening) {
  TTukiYhteysForm& f = Hyvaksy();
  f.Connect->Click();
  // The fake keeps one pair for an opening: the identifier first, the password second.
  const auto avaukset = FFake->TukiAvaukset();
  ASSERT_EQ(avaukset.size(), 1u);
  const QRegularExpression kuusi(QStringLiteral("^[0-9]{6}$"));
  EXPECT_TRUE(kuusi.match(avaukset[0].first).hasMatch()) << avaukset[0].first.toStdString();
  EXPECT_TRUE(kuusi.match(avaukset[0].second).hasMatch()) << avaukset[0].second.toStdString();
  // The made-up values have to appear in the fields too, exactly as they were sent, because the
  // user has to pass them on to the support person.
  EXPECT_EQ(f.TukiTunniste->Text(), avaukset[0].first);
  EXPECT_EQ(f.TukiSalasana->Text(), avaukset[0].second);
  // The identifier comes with the server's reply. Holding one is what makes the connection open,
  // and the same button then closes it instead of opening another.
  EXPECT_EQ(f.YhteysId(), QStringLiteral("TUKI-1"));
  EXPECT_EQ(f.Connect->Caption(), QStringLiteral("Katkaise yhteys"));

  // Closing asks first; No keeps the connection.
  FScript.ExpectMessage(QStringLiteral("Katkaistaanko tukiyhteys?"), IDNO);
  // Clicked twice with different answers: after No the server has heard nothing and the identifier
  // stays; after Yes one closing goes out with that identifier, and the button returns to opening.
  f.Connect->Click();
  EXPECT_EQ(FScript.LastMessage().Text, QStringLiteral("Haluatko katkaista tukiyhteyden?"));
  EXPECT_TRUE(FFake->TukiSulkemiset().empty());
  EXPECT_EQ(f.YhteysId(), QStringLiteral("TUKI-1"));
  FScript.ExpectMessage(QStringLiteral("Katkaistaanko tukiyhteys?"), IDYES);
  f.Connect->Click();
  EXPECT_EQ(FFake->TukiSulkemiset(), std::vector<QString>{QStringLiteral("TUKI-1")});
  EXPECT_TRUE(f.YhteysId().isEmpty());
  EXPECT_EQ(f.Connect->Caption(), QStringLiteral("Avaa tukiyhteys"));

  // Typed credentials go as typed.
  f.TukiTunniste->SetText(QStringLiteral("kissa"));
  // With both fields filled nothing is made up, so the second opening carries just these two
  // words.
  f.TukiSalasana->SetText(QStringLiteral("koira"));
  f.Connect->Click();
  ASSERT_EQ(FFake->TukiAvaukset().size(), 2u);
  EXPECT_EQ(FFake->TukiAvaukset()[1], std::make_pair(QStringLiteral("kissa"), QStringLiteral("koira")));
}

TEST_F(TukiYhteysTest, ARefusalLeavesNoConnection) {
  // Avauksia is how many openings the case adds at the server: 0 when the client refuses by itself
  // without asking, 1 when the request went out and its reply was of no use.
  struct TCase {
    const char* Nimi;
    bool Tuettu;
    const char* Teksti;
    const char* Otsikko;
    int Ikoni;
    size_t Avauksia;
  };
  const TCase cases[] = {
      {"server without support connections", false, "Selkarin palvelin ei tue tukiyhteyttä",
       "Tukiyhteyden avaus epäonnistui", 0, 0},
      {"empty identifier in the reply", true, "Tukiyhteyden avaus epäonnistui", "Ei yhteyttä", IDI_HAND, 1},
  };
  TTukiYhteysForm& f = Hyvaksy();
  // The empty reply is set for both cases but matters in the second alone, as the first does not
  // get as far as asking.
  FFake->SetTukiVastaus(QString());
  size_t ennen = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    FFake->SetTukiTuettu(c.Tuettu);
    FScript.ExpectMessage(QString::fromUtf8(c.Otsikko), IDOK);
    f.Connect->Click();
    EXPECT_EQ(FScript.LastMessage().Caption, QString::fromUtf8(c.Otsikko));
    EXPECT_EQ(FScript.LastMessage().Text, QString::fromUtf8(c.Teksti));
    EXPECT_EQ(FScript.LastMessage().Icon, c.Ikoni);
    // The fake's list grows over the cases, so the count is compared with the one before: 0 + 0
    // after the first case, 0 + 1 after the second.
    EXPECT_EQ(FFake->TukiAvaukset().size(), ennen + c.Avauksia);
    ennen = FFake->TukiAvaukset().size();
    EXPECT_TRUE(f.YhteysId().isEmpty());
    EXPECT_EQ(f.Connect->Caption(), QStringLiteral("Avaa tukiyhteys"));
  }
}

TEST_F(TukiYhteysTest, ClosingTheWindowWithAnOpenConnectionAsksFirst) {
  TTukiYhteysForm& f = Hyvaksy();
  f.Connect->Click();
  ASSERT_FALSE(f.YhteysId().isEmpty());
  FScript.ExpectMessage(QStringLiteral("Katkaistaanko tukiyhteys?"), IDNO);
  f.Close();
  // A window about to go would go while these events are run; finding it afterwards shows that No
  // really kept it.
  Application->ProcessMessages();
  ASSERT_EQ(TukiYhteysForm(), &f);
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.YhteysId().isEmpty());

  FScript.ExpectMessage(QStringLiteral("Katkaistaanko tukiyhteys?"), IDYES);
  f.Close();
  // The window may go only when the event loop turns, so its end is waited for. From here on f
  // refers to a freed form and must not be used.
  EXPECT_TRUE(testsupport::PumpUntil([] { return TukiYhteysForm() == nullptr; }));
  EXPECT_EQ(FFake->TukiSulkemiset().size(), 1u);
}

TEST_F(TukiYhteysTest, TheServersCloseReleasesTheWindowWithoutAQuestion) {
  TTukiYhteysForm& f = Hyvaksy();
  TukiyhteysSuljettu();
  EXPECT_EQ(TukiYhteysForm(), &f) << "no connection open: nothing to close";
  f.Connect->Click();
  // Text typed during the connection must not hold the window back when the server closes it.
  f.TukiTunniste->SetText(QStringLiteral("kesken"));
  TukiyhteysSuljettu();
  EXPECT_TRUE(testsupport::PumpUntil([] { return TukiYhteysForm() == nullptr; }));
  // The server ended the connection itself, so no closing is sent back to it.
  EXPECT_TRUE(FFake->TukiSulkemiset().empty());
}

TEST_F(TukiYhteysTest, TheClientTimerClosesTheWindowOfTheConnectionTheServerEnded) {
  TTukiYhteysForm& f = Hyvaksy();
  f.Connect->Click();
  ASSERT_FALSE(f.YhteysId().isEmpty());
  TClientTimer timer;
  // With its own ticks off, the timer acts only when the test calls TimerClick.
  timer.SetEnabled(false);
  // CloseTukiyhteys just notes the identifier; the tick after it compares it with the open
  // window's.
  timer.CloseTukiyhteys(QStringLiteral("toinen"));
  timer.TimerClick(nullptr);
  EXPECT_EQ(TukiYhteysForm(), &f) << "another connection's end leaves the window";
  timer.CloseTukiyhteys(f.YhteysId());
  timer.TimerClick(nullptr);
  EXPECT_TRUE(testsupport::PumpUntil([] { return TukiYhteysForm() == nullptr; }));
  // The identifier that closed its window is taken off the list, and the one that matched none
  // stays: of "toinen" and "TUKI-1", "toinen" is left.
  EXPECT_EQ(timer.SuljetutTukiyhteydet(), QStringList{QStringLiteral("toinen")});
}

}  // namespace tukiyhteystest
