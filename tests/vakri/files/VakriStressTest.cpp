// The load tester against the fake timetabling server on loopback: the
// changes it sends, how it starts and stops, and that the school's
// settings end as they were.
#include "vakri/files/VakriStress.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "mainscreen/UusiPaaRuutu.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriStress.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"

namespace vakristresstest {

using TMuutos = TFakeVakriStress::TMuutos;

// Drives the load tester's window against a loopback server and judges it mainly by the changes
// FFake recorded. SetUp logs in, opens the demo school and puts the connection into the global the
// program uses; Avaa then gives the school its two settings and shows a window for it. Tests press
// the start button, which also stops, or call the tick handler directly, and compare what was sent
// using Sama. FForm is a plain owning pointer, so a test must leave there a live window or null
// for TearDown to delete.
class VakriStressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The timeout is static and so shared by all connections; the old value is read before
    // anything can fail, because TearDown puts it back even after a failed SetUp.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
    FFake = std::make_unique<TFakeVakriStress>(FServer);
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
  }
  void TearDown() override {
    // The window goes first, while the connection and the timer it may still use exist.
    delete FForm;
    FForm = nullptr;
    Application->ProcessMessages();
    // Each global pointer is cleared before its object is destroyed, so nothing can reach a dead
    // timer or connection in between.
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    // Null when SetUp stopped before the connection was made.
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }
  // Writes the settings before SetKoulu, so the window meets them as the original ones. FForm is
  // overwritten without a delete: a test that opens a second window must delete the first.
  TVakriStressaaja& Avaa(bool Julkinen, bool Kuvaus) {
    FKoulu->SetJulkinenKaikkiKoulut(Julkinen);
    FKoulu->SetTulostaKuvaus(Kuvaus);
    FForm = new TVakriStressaaja();
    FForm->SetKoulu(FKoulu);
    FForm->Show();
    Application->ProcessMessages();
    return *FForm;
  }
  static bool Sama(const TMuutos& m, bool Julkinen, bool Kuvaus) {
    return m.JulkKaikki == Julkinen && m.TulKuvaus == Kuvaus;
  }

  TFakeVakriServer FServer;
  std::unique_ptr<TFakeVakriStress> FFake;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  TVakriKoulu* FKoulu = nullptr;
  TVakriStressaaja* FForm = nullptr;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriStressTest, TheWindowStartsStopped) {
  TVakriStressaaja& f = Avaa(false, false);
  EXPECT_EQ(f.Caption(), QStringLiteral("Vakri Stress"));
  EXPECT_EQ(f.Tag(), 7);
  EXPECT_EQ(f.FormStyle(), fsStayOnTop);
  EXPECT_EQ(f.StressCount->Caption(), QStringLiteral("Muutoksia: 0"));
  EXPECT_EQ(f.StressStart->Caption(), QStringLiteral("Käynnistä"));
  EXPECT_EQ(f.StressInterval->Text(), QStringLiteral("1000"));
  EXPECT_FALSE(f.StressJulkKaikki->Checked());
  EXPECT_FALSE(f.StressTimer->Enabled());
  EXPECT_TRUE(f.Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("VakriStress.png"))));
}

// Odd ticks flip, even ticks restore; the public setting only with the box.
TEST_F(VakriStressTest, TicksAlternateAndStoppingRestores) {
  struct TCase {
    const char* Nimi;
    bool Julkinen, Kuvaus, Ruksi;
  };
  // With the box unticked only the description flips: true/false becomes true/true. With it ticked
  // both flip: true/false becomes false/true, and true/true becomes false/false.
  const TCase cases[] = {
      {"box unticked", true, false, false},
      {"box ticked", true, false, true},
      {"both set, box ticked", true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Nimi);
    delete FForm;
    FForm = nullptr;
    TVakriStressaaja& f = Avaa(c.Julkinen, c.Kuvaus);
    f.StressJulkKaikki->SetChecked(c.Ruksi);
    // A minute is long enough that the real timer stays out of the way; the three ticks come from
    // direct calls, so the count is exact.
    f.StressInterval->SetText(QStringLiteral("60000"));
    // The fake keeps the changes of earlier cases too, so this case's own begin at this index.
    const size_t alku = FFake->Muutokset().size();
    f.StressStart->Click();
    EXPECT_TRUE(f.StressTimer->Enabled());
    EXPECT_EQ(f.StressTimer->Interval(), 60000u);
    EXPECT_EQ(f.StressStart->Caption(), QStringLiteral("Pysäytä"));
    EXPECT_FALSE(f.StressInterval->Enabled());
    EXPECT_FALSE(f.StressJulkKaikki->Enabled());
    for (int i = 0; i < 3; ++i) f.StressTimerTimer(f.StressTimer);
    EXPECT_EQ(f.StressCount->Caption(), QStringLiteral("Muutoksia: 3"));
    f.StressStart->Click();
    EXPECT_FALSE(f.StressTimer->Enabled());
    EXPECT_EQ(f.StressStart->Caption(), QStringLiteral("Käynistä"));
    EXPECT_TRUE(f.StressInterval->Enabled());
    EXPECT_TRUE(f.StressJulkKaikki->Enabled());

    const auto m = FFake->Muutokset();
    // Three ticks and one change from the stop.
    ASSERT_EQ(m.size(), alku + 4);
    const bool kaannettyJulk = c.Ruksi ? !c.Julkinen : c.Julkinen;
    EXPECT_TRUE(Sama(m[alku], kaannettyJulk, !c.Kuvaus));
    EXPECT_TRUE(Sama(m[alku + 1], c.Julkinen, c.Kuvaus));
    EXPECT_TRUE(Sama(m[alku + 2], kaannettyJulk, !c.Kuvaus));
    // Three ticks leave the settings flipped, so the stop has something to undo.
    EXPECT_TRUE(Sama(m[alku + 3], c.Julkinen, c.Kuvaus)) << "stopping sends the restoring change";
    for (size_t i = alku; i < m.size(); ++i) EXPECT_EQ(m[i].KouluId, FKoulu->KouluId());
  }
}

// A refused start still sends exactly one change, carrying the settings unchanged (false/true
// here), and leaves the timer off and the interval open for editing.
TEST_F(VakriStressTest, AnIntervalThatIsNoPositiveNumberDoesNotStart) {
  TVakriStressaaja& f = Avaa(false, true);
  for (const char* teksti : {"0", "abc", "-5", ""}) {
    SCOPED_TRACE(teksti);
    const size_t alku = FFake->Muutokset().size();
    f.StressInterval->SetText(QString::fromUtf8(teksti));
    f.StressStart->Click();
    EXPECT_FALSE(f.StressTimer->Enabled());
    EXPECT_TRUE(f.StressInterval->Enabled());
    const auto m = FFake->Muutokset();
    ASSERT_EQ(m.size(), alku + 1);
    EXPECT_TRUE(Sama(m.back(), false, true));
  }
}

TEST_F(VakriStressTest, WithoutASchoolNothingIsSent) {
  // No SetKoulu call, so both the button and a tick must cope with a null school. Storing the
  // window in FForm lets TearDown free it.
  FForm = new TVakriStressaaja();
  FForm->StressInterval->SetText(QStringLiteral("0"));
  FForm->StressStart->Click();
  FForm->StressTimerTimer(nullptr);
  EXPECT_TRUE(FFake->Muutokset().empty());
}

// A short stream on loopback through the real timer; closing the window
// ends it with the restoring change. A refused change does not stop it.
TEST_F(VakriStressTest, ARunningStreamEndsRestoredWhenTheWindowCloses) {
  FTimer->SetEnabled(true);
  TVakriStressaaja& f = Avaa(false, false);
  f.StressJulkKaikki->SetChecked(true);
  f.StressInterval->SetText(QStringLiteral("5"));
  f.StressStart->Click();
  ASSERT_TRUE(testsupport::PumpUntil([&f] { return f.Count() >= 3; }));
  // Waiting for higher counts during and after the refusals shows that the ticks go on whatever
  // the server answers.
  FFake->SetVastaus(false);
  ASSERT_TRUE(testsupport::PumpUntil([&f] { return f.Count() >= 5; }));
  FFake->SetVastaus(true);
  ASSERT_TRUE(testsupport::PumpUntil([&f] { return f.Count() >= 8; }));
  // Silent mode must not stay on after a change, refused ones included.
  EXPECT_FALSE(FTimer->SilentMode());
  // Closing frees the window.
  TVakriStressaaja* vanha = FForm;
  // The window frees itself on closing, so TearDown must not delete it again.
  FForm = nullptr;
  bool vapautettu = false;
  // Setting OnDestroy replaces the handler, so the window's own FormDestroy is called from here;
  // without that call its clean-up would be skipped.
  vanha->OnDestroy = [&vapautettu, vanha](TObject* s) {
    vapautettu = true;
    vanha->FormDestroy(s);
  };
  vanha->Close();
  ASSERT_TRUE(testsupport::PumpUntil([&vapautettu] { return vapautettu; }));

  const auto m = FFake->Muutokset();
  // How many ticks fit in depends on timing, so only a lower bound is checked.
  ASSERT_GE(m.size(), 4u);
  EXPECT_TRUE(Sama(m.back(), false, false)) << "the settings end as they were";
  TMuutos tila;
  // A change can be received and yet refused, so the state the fake holds is checked besides the
  // last change.
  ASSERT_TRUE(FFake->Tila(FKoulu->KouluId(), tila));
  EXPECT_TRUE(Sama(tila, false, false));
  // Both settings start false and the box is ticked, so a change is either true/true or
  // false/false; a mixed pair would mean that one flipped alone.
  for (const TMuutos& x : m) EXPECT_EQ(x.JulkKaikki, x.TulKuvaus) << "both settings flip together";
}

TEST_F(VakriStressTest, TheMainScreenOpensItForTheOpenSchool) {
  TForm kutsuja;
  kutsuja.SetBounds(100, 100, 600, 400);
  NaytaVakriStressaaja(FKoulu, &kutsuja);
  TVakriStressaaja* auki = nullptr;
  // The opener's window is looked up among the screen's forms; the cast skips the caller's form.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* s = dynamic_cast<TVakriStressaaja*>(Screen->Forms(i))) auki = s;
  ASSERT_NE(auki, nullptr);
  // Handed over before the remaining checks, so TearDown frees the window even if they fail.
  FForm = auki;
  EXPECT_EQ(auki->Koulu(), FKoulu);
  EXPECT_TRUE(auki->Visible());
  EXPECT_FALSE(auki->Modal());
}

}  // namespace vakristresstest
