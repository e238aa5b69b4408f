// The update timer stepped by hand: pushed changes reach the model on the
// main thread, with the registered objects told before and after.
#include "vakri/server/VakriUpdateTimer.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Threads.h"
#include "record/kortti.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriServer.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/model/VakriUser.h"

namespace {
// A program-wide timetabling user whose rights the test chooses.
void UtAsetaOikeudet(TVakriSallittuFunction Oikeudet) {
  // SetVakriUser takes over the user; passing it nullptr later removes it again.
  auto user = std::make_unique<TVakriUser>();
  user->SetOnVakriSallittu(std::move(Oikeudet));
  SetVakriUser(std::move(user));
}
}  // namespace

namespace {

constexpr uint32_t UtKoulu = 4061;

// School 1 with group 2 ("MA1") as a database stream.
QByteArray UtTietokanta() {
  // The tests count on the group getting number 2: UtRyhmaMuutos writes to that card and
  // FindRyhma(2) reads it back.
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(QStringLiteral("Lukio"));
  k->HandleChanges();
  k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  k->HandleChanges();
  return v.ExportKanta(k);
}

// Builds a change message as a server would push it: the tag "CHG", the school's number as raw
// bytes, then the record of card 2 with its type in field 2 and the new abbreviation in field 10.
QByteArray UtRyhmaMuutos(uint32_t KouluId, const QString& Nimi) {
  TRekKorttiBase k;
  k.Clear();
  k.Setkortti(2);
  AddCompact(k, 2, vakrityyppi::Ryhma);
  k.AddText(10, Nimi);
  return QByteArray("CHG") + CardinalToRaw(KouluId) + MuutosKorttiRecord(k.Data(), true);
}

// An object that registers and writes down what it was told.
class TUtIkkuna : public TObject {
 public:
  // The handlers capture this, so the object must stay where it is while registered. Each one
  // writes its line before doing anything else, and Jalkeen runs last, so entries from a pass
  // started there come after this object's own. SenderOk and PaaSaikeella stay false once a call
  // has failed them.
  TUtIkkuna(TVakriUpdateTimer& Timer, QString Nimi, QStringList& Kirja, bool Ensin = false)
      : FTimer(Timer), FNimi(std::move(Nimi)), FKirja(Kirja) {
    TUpdateOlio* u = Timer.AddUpdateOlio(this, Ensin);
    u->OnBeforeChange = [this](TObject* Sender) {
      FKirja << FNimi + QStringLiteral(" ennen");
      SenderOk = SenderOk && Sender == &FTimer;
    };
    u->OnAfterChange = [this](TObject* Sender) {
      FKirja << FNimi + QStringLiteral(" jalkeen");
      SenderOk = SenderOk && Sender == &FTimer;
      PaaSaikeella = PaaSaikeella && IsMainThread();
      if (Jalkeen) Jalkeen();
    };
  }
  // Registrations are found by owner. One test unregisters an object by hand first, so this call
  // must also cope with an owner that is already gone.
  ~TUtIkkuna() override { FTimer.FreeUpdateOlio(this); }

  std::function<void()> Jalkeen;
  bool SenderOk = true;
  bool PaaSaikeella = true;

 private:
  TVakriUpdateTimer& FTimer;
  QString FNimi;
  QStringList& FKirja;
};

// Sets up a client without a connection: the school is imported from the stream into mirror 0,
// then made active in both the talk object and the timer. Tests push messages into the mirror's
// queue and step the timer by hand, so none of them waits for the real interval.
class VakriUpdateTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FVanha = SetVakriTalk(&FTalk);
    TVakriImportKouluProps p;
    p.KouluId = UtKoulu;
    p.FileName = QStringLiteral("lukio.vkr");
    p.FileData = UtTietokanta();
    FKoulu = Peili()->CliImporter()->ImportKoulu(p);
    Peili()->VakriKanta()->AddKoulu(FKoulu);
    FTalk.SetActiveKoulu(FKoulu);
    FTimer.SetKoulu(FKoulu);
  }
  // FTalk dies with the fixture, so the program-wide pointer must be put back before that.
  void TearDown() override { SetVakriTalk(FVanha); }

  TVakriClientKoulut* Peili() { return FTalk.Mirror(0); }
  // One tick of the message-loop timer, by hand.
  void Tick() { FTimer.Timer()->OnTimer(FTimer.Timer()); }
  // Handling the message only queues it; the model keeps its old name until a tick or UpdateNow
  // imports it.
  void Push(const QString& Nimi) { FTalk.HandleMessage(nullptr, UtRyhmaMuutos(UtKoulu, Nimi)); }
  QString Nimi() { return FKoulu->FindRyhma(2)->Lyhenne(); }

  TVakriKoulutManagerClient FTalk;
  TVakriKoulutManagerClient* FVanha = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  TVakriUpdateTimer FTimer;
  QStringList FKirja;
};

TEST_F(VakriUpdateTimerTest, ATickImportsInOrderBetweenOneBeforeAndOneAfterPass) {
  EXPECT_EQ(FTimer.Timer()->Interval(), 2000u);
  EXPECT_TRUE(FTimer.Enabled());
  TUtIkkuna a(FTimer, QStringLiteral("A"), FKirja);
  TUtIkkuna b(FTimer, QStringLiteral("B"), FKirja);
  bool paivitysNahty = false;
  QString nimiJalkeen;
  // The school's Update flag is up only while the after handlers run, so it has to be sampled
  // inside one; after the tick it is down again.
  a.Jalkeen = [&] {
    paivitysNahty = FKoulu->Update();
    nimiJalkeen = Nimi();
  };

  Tick();  // nothing queued: nobody is told
  EXPECT_TRUE(FKirja.isEmpty());

  // Two queued messages share one pair of passes. MA3 wins because the queue is imported in the
  // order of arrival.
  Push(QStringLiteral("MA2"));
  Push(QStringLiteral("MA3"));
  Tick();
  EXPECT_EQ(FKirja, (QStringList{"A ennen", "B ennen", "A jalkeen", "B jalkeen"}));
  EXPECT_EQ(nimiJalkeen, QStringLiteral("MA3"));
  EXPECT_TRUE(paivitysNahty);
  EXPECT_FALSE(FKoulu->Update());
  EXPECT_EQ(Peili()->GetChangeMsgCount(), 0);
  EXPECT_TRUE(a.SenderOk && b.SenderOk);
}

// The query cache registers first, also after windows: they rebuild their
// rows from its results in the same pass.
TEST_F(VakriUpdateTimerTest, ARegistrationAddedFirstHearsEachPassBeforeTheEarlierOnes) {
  TUtIkkuna a(FTimer, QStringLiteral("A"), FKirja);
  // The last argument puts B ahead of A, and the order holds for both the before and the after
  // pass.
  TUtIkkuna b(FTimer, QStringLiteral("B"), FKirja, true);
  Push(QStringLiteral("MA2"));
  Tick();
  EXPECT_EQ(FKirja, (QStringList{"B ennen", "A ennen", "B jalkeen", "A jalkeen"}));
}

// Calls are counted. The first SetSilentMode(true) sends the before pass and stops the timer, the
// second only raises the depth. Going from 2 to 1 changes nothing visible, and going from 1 to 0
// sends the after pass and starts the timer.
TEST_F(VakriUpdateTimerTest, SilentModeNestsAndOnlyTheOutermostPairNotifies) {
  TUtIkkuna a(FTimer, QStringLiteral("A"), FKirja);
  FTimer.SetSilentMode(true);
  FTimer.SetSilentMode(true);
  EXPECT_EQ(FKirja, QStringList{"A ennen"});
  EXPECT_FALSE(FTimer.Enabled());
  FTimer.SetSilentMode(false);
  EXPECT_EQ(FKirja, QStringList{"A ennen"});
  EXPECT_FALSE(FTimer.Enabled());
  EXPECT_TRUE(FTimer.SilentMode());

  // In silent mode UpdateNow only imports.
  Push(QStringLiteral("MA2"));
  // The listeners have already had their before call, so the import is silent and the closing
  // after pass covers it.
  FTimer.UpdateNow();
  EXPECT_EQ(Nimi(), QStringLiteral("MA2"));
  EXPECT_EQ(FKirja, QStringList{"A ennen"});

  FTimer.SetSilentMode(false);
  EXPECT_EQ(FKirja, (QStringList{"A ennen", "A jalkeen"}));
  EXPECT_TRUE(FTimer.Enabled());
  EXPECT_FALSE(FTimer.SilentMode());
  EXPECT_FALSE(FKoulu->Update());

  // Leaving silent mode restarts a paused timer too.
  FTimer.SetEnabled(false);
  FTimer.SetSilentMode(true);
  FTimer.SetSilentMode(false);
  EXPECT_TRUE(FTimer.Enabled());
}

TEST_F(VakriUpdateTimerTest, UpdateNowAlwaysRefreshesAnActiveSchool) {
  TUtIkkuna a(FTimer, QStringLiteral("A"), FKirja);
  // Nothing is queued here, and the listeners are still told, unlike on a tick.
  FTimer.UpdateNow();
  EXPECT_EQ(FKirja, (QStringList{"A ennen", "A jalkeen"}));
  FKirja.clear();
  Push(QStringLiteral("MA2"));
  FTimer.UpdateNow();
  EXPECT_EQ(FKirja, (QStringList{"A ennen", "A jalkeen"}));
  EXPECT_EQ(Nimi(), QStringLiteral("MA2"));
  // Without a school nothing happens.
  FKirja.clear();
  FTimer.SetKoulu(nullptr);
  FTimer.UpdateNow();
  EXPECT_TRUE(FKirja.isEmpty());
}

TEST_F(VakriUpdateTimerTest, ASchoolNoLongerActiveIsReportedAndNothingImported) {
  TUtIkkuna a(FTimer, QStringLiteral("A"), FKirja);
  int ilmoitukset = 0;
  FTimer.OnNotActive = [&](TObject* Sender) {
    ++ilmoitukset;
    EXPECT_EQ(Sender, &FTimer);
  };
  Push(QStringLiteral("MA2"));
  // Two states with two ticks each make four reports. The message stays in the queue and the name
  // stays MA1.
  for (TKouluActiveStatus tila : {asDisconnected, asUnplugged}) {
    FKoulu->SetActiveStatus(tila);
    Tick();
    Tick();
  }
  EXPECT_EQ(ilmoitukset, 4);
  EXPECT_TRUE(FKirja.isEmpty());
  EXPECT_EQ(Peili()->GetChangeMsgCount(), 1);
  EXPECT_EQ(Nimi(), QStringLiteral("MA1"));
}

TEST_F(VakriUpdateTimerTest, HandlersMayUnregisterAndStartANestedPass) {
  // B is unregistered by A during the pass: B is not called any more. A
  // unregisters itself on the way.
  {
    // Held by pointers so that A's handler can destroy B in the middle of a pass.
    auto a = std::make_unique<TUtIkkuna>(FTimer, QStringLiteral("A"), FKirja);
    auto b = std::make_unique<TUtIkkuna>(FTimer, QStringLiteral("B"), FKirja);
    TUtIkkuna c(FTimer, QStringLiteral("C"), FKirja);
    a->Jalkeen = [&] {
      b.reset();
      FTimer.FreeUpdateOlio(a.get());
    };
    // AfterChange runs only the after half, so no "ennen" lines appear.
    FTimer.AfterChange();
    EXPECT_EQ(FKirja, (QStringList{"A jalkeen", "C jalkeen"}));
    FKirja.clear();
    FTimer.AfterChange();
    EXPECT_EQ(FKirja, QStringList{"C jalkeen"});
    FKirja.clear();
  }
  // A pass started inside a handler runs whole; the outer one then ends, so
  // nobody hears twice in the inner pass's place.
  TUtIkkuna a(FTimer, QStringLiteral("A"), FKirja);
  TUtIkkuna b(FTimer, QStringLiteral("B"), FKirja);
  bool kerran = true;
  // The flag drops before the nested call, otherwise the handler would recurse without end. The
  // outer pass logs A, the inner one logs A and B, and the outer one then stops before B, giving
  // A, A, B instead of A, A, B, B.
  a.Jalkeen = [&] {
    if (kerran) {
      kerran = false;
      FTimer.AfterChange();
    }
  };
  FTimer.AfterChange();
  EXPECT_EQ(FKirja, (QStringList{"A jalkeen", "A jalkeen", "B jalkeen"}));
}

TEST_F(VakriUpdateTimerTest, WithoutTheProgramWideTimerSilentModeAndUpdateNowDoNothing) {
  // The free functions look up the program-wide timer, so the first two calls are meaningful only
  // while none is set.
  ASSERT_EQ(VakriUpdateTimer(), nullptr);
  VakriSetSilentMode(true);
  VakriUpdateNow();
  SetVakriUpdateTimer(&FTimer);
  VakriSetSilentMode(true);
  EXPECT_TRUE(FTimer.SilentMode());
  VakriSetSilentMode(false);
  // Cleared before the fixture destroys FTimer, so the global pointer does not outlive it.
  SetVakriUpdateTimer(nullptr);
  EXPECT_FALSE(FTimer.SilentMode());
}

// A change made through the server reaches the model by the timer, on the
// main thread, although it arrives on the connection's thread.
TEST(VakriUpdateTimerServer, APushedChangeReachesTheModelOnTheMainThread) {
  TLibNokoUtils::ResetForTesting();
  // The timeout is static and shared by later tests, so the old value is kept and put back at the
  // end.
  const int32_t vanhaAika = TVakriConnectionBase::RequestTimeoutMs();
  TVakriConnectionBase::SetRequestTimeoutMs(30000);
  TFakeVakriServer server;
  server.AddUser(QStringLiteral("opettaja"), QString());
  server.AddSchool(UtKoulu, QStringLiteral("Lukio"));
  TFakeVakriFile file;
  file.SrvFileName = QStringLiteral("lukio.vkr");
  file.Description = QStringLiteral("Lukio");
  server.AddFile(UtKoulu, file);
  {
    // The store's cards, by their numbers.
    TVakriKantaStreamReader lukija(UtTietokanta());
    QByteArray data;
    TRekKorttiBase kortti;
    // Each record is parsed just to learn its card number. Feeding the server from the same stream
    // makes the group card 2 there as well.
    while (lukija.Next(data)) {
      kortti.SetData(data);
      server.PutCard(UtKoulu, static_cast<uint32_t>(kortti.kortti()), data);
    }
  }
  server.StartTcp();
  {
    TVakriKoulutManagerClient talk;
    TVakriKoulutManagerClient* vanha = SetVakriTalk(&talk);
    // Every rights question is answered yes, so the result does not depend on the user's rights.
    UtAsetaOikeudet([](int32_t) { return true; });
    ASSERT_EQ(talk.Connect(QStringLiteral("127.0.0.1"), server.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(talk.Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
    ASSERT_TRUE(talk.HaeSallitutKoulut(false, false));
    TVakriKoulu* koulu = talk.AvaaKoulu(QStringLiteral("lukio.vkr"), true);
    ASSERT_NE(koulu, nullptr);
    talk.SetActiveKoulu(koulu);
    TVakriUpdateTimer timer;
    timer.SetKoulu(koulu);
    QStringList kirja;
    // Declared after the timer, so it is destroyed first and can still unregister.
    TUtIkkuna ikkuna(timer, QStringLiteral("I"), kirja);

    TVakriMuutos muutos;
    muutos.SetMuutosIdx(2);
    // Item 23 is the abbreviation, kept in the card's field 10.
    muutos.AddMuutosText(23, QStringLiteral("MA9"));
    ASSERT_TRUE(talk.SaveMuutokset(koulu->KouluId(), muutos.MuutosBuf()));
    // Waits only until the change is queued. The name must still be MA1 then, which shows that
    // arrival alone does not touch the model.
    ASSERT_TRUE(testsupport::PumpUntil([&] { return talk.Mirror(0)->GetChangeMsgCount() > 0; }, 20000));
    EXPECT_EQ(koulu->FindRyhma(2)->Lyhenne(), QStringLiteral("MA1"));
    timer.Timer()->OnTimer(timer.Timer());
    EXPECT_EQ(koulu->FindRyhma(2)->Lyhenne(), QStringLiteral("MA9"));
    EXPECT_EQ(kirja, (QStringList{"I ennen", "I jalkeen"}));
    EXPECT_TRUE(ikkuna.PaaSaikeella);
    // The program-wide user and talk pointers are reset while talk still exists, and the client
    // disconnects before the server stops.
    SetVakriUser(nullptr);
    SetVakriTalk(vanha);
    talk.Disconnect();
  }
  server.Stop();
  TVakriConnectionBase::SetRequestTimeoutMs(vanhaAika);
}

}  // namespace
