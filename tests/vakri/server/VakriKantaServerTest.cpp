// Loading a school from the fake timetabling server's card store, changing
// it through one session and seeing the change in both sessions' models.
#include <gtest/gtest.h>

#include <QList>
#include <memory>
#include <mutex>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/HttpClient.h"
#include "record/kortti.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriServer.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriCliTalkImport.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriMuutokset.h"

namespace {

// The number the server knows the school by. It is separate from the school's own card number,
// which is 1.
constexpr uint32_t VakriE2EKoulu = 4031;

// Keeps the pushed change messages; the test applies them on its own thread.
class TVakriE2ETalk : public TVakriClientTalk {
 public:
  // The base class handles the message first and without the lock held. The lock then guards the
  // list, which the test's thread reads while messages keep arriving.
  void HandleMessage(TVakriConnectionBase* Sender, const QByteArray& Data) override {
    TVakriClientTalk::HandleMessage(Sender, Data);
    std::lock_guard<std::mutex> hold(FMutex);
    if (Data.startsWith("CHG")) FChg << Data;
  }
  // Returns a copy, so the caller can walk through it while further messages are appended.
  QList<QByteArray> Chg() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FChg;
  }

 private:
  std::mutex FMutex;
  QList<QByteArray> FChg;
};

// One client: its session, its loaded schools and its importer.
struct TVakriE2EAsiakas {
  TVakriE2ETalk Talk;
  TVakriKanta Kanta;
  // Takes the address of Kanta, so Kanta has to be declared before it and is destroyed after it.
  TVakriClientTalkImport Imp{&Kanta};
  TVakriKoulu* Koulu = nullptr;
  // How many of the messages in Talk.Chg() have been applied, and so also the position of the next
  // one.
  int Kaytetyt = 0;

  // A failing ASSERT leaves this function but not the test that called it, with Koulu still null.
  // The caller therefore has to check Koulu afterwards.
  void Avaa(int Portti) {
    ASSERT_EQ(Talk.Connect(QStringLiteral("127.0.0.1"), Portti, pTCP), csOk);
    ASSERT_TRUE(Talk.Login(QStringLiteral("opettaja"), QStringLiteral("F"), QString()));
    const QByteArray vastaus =
        Talk.KouluRequest(0, QByteArray("EXPO") + PackText16(QStringLiteral("lukio.vkr")) + PackLen16("0"));
    ASSERT_TRUE(vastaus.startsWith('1'));
    TVakriImportKouluProps p;
    // The reply is "1", four bytes of school number and, from offset 5, the database stream.
    p.KouluId = static_cast<uint32_t>(RawToInt(vastaus.mid(1, 4)));
    p.FileName = QStringLiteral("lukio.vkr");
    p.FileData = vastaus.mid(5);
    Koulu = Imp.ImportKoulu(p);
    Kanta.AddKoulu(Koulu);
  }
  // Applies the change messages that arrived since the last call.
  bool Paivita(int Odotettu) {
    // Odotettu is the total since the connection was opened, not the number of new messages: after
    // Paivita(1) the next change needs Paivita(2). Waits for at most 15 seconds.
    if (!testsupport::PumpUntil([&] { return Talk.Chg().size() >= Odotettu; }, 15000)) return false;
    const QList<QByteArray> viestit = Talk.Chg();
    for (; Kaytetyt < viestit.size(); ++Kaytetyt) {
      const QByteArray& m = viestit[Kaytetyt];
      // A message is "CHG", four bytes of school number and the change records from offset 7. On
      // failure the position does not move, so the same message would come first next time.
      if (!Imp.ImportMuutoksia(static_cast<uint32_t>(RawToInt(m.mid(3, 4))), m.mid(7))) return false;
    }
    return true;
  }
  TRyhma* Ryhma(uint32_t Idx) { return dynamic_cast<TRyhma*>(Koulu->FindOlio(Idx, 0)); }
};

// The school of the store: school 1, group 2, student 3, project 4.
void VakriE2ETaytaKoulu(TFakeVakriServer& Server) {
  TCliKantaExport v;
  auto* k = new TVakriKoulu();
  v.SetNewKanta(true);
  v.SetKoulu(k);
  v.SetEvents();
  k->SetKuvaus(QStringLiteral("Lukio"));
  k->HandleChanges();
  TRyhma* g = k->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("MA1"), QString());
  // HandleChanges after each creation fixes the numbers one by one. The test relies on the group
  // being 2, the student 3 and the project 4.
  k->HandleChanges();
  g->AddOppResurssi(k->CreateResurssi(vakrityyppi::Oppilas, 0, QStringLiteral("o"), QStringLiteral("Oppilas"),
                                      QString(), QString(), QString(), QString(), QString()));
  k->HandleChanges();
  k->CreateProjekti(QStringLiteral("Projekti"), QStringLiteral("PR"));
  k->HandleChanges();
  // Card numbers start at 1, because slot 0 of KorttiList holds no card.
  for (int32_t i = 1; i <= v.KorttiLkm(); ++i)
    if (v.LueKortti(i)) Server.PutCard(VakriE2EKoulu, static_cast<uint32_t>(i), v.KorttiList()[static_cast<size_t>(i)]);
}

class VakriKantaServer : public ::testing::Test {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    // The timeout is shared by all connections, so the old value is saved before this and put back
    // in TearDown.
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FServer.AddUser(QStringLiteral("opettaja"), QString());
    FServer.AddSchool(VakriE2EKoulu, QStringLiteral("Lukio"));
    TFakeVakriFile file;
    file.SrvFileName = QStringLiteral("lukio.vkr");
    FServer.AddFile(VakriE2EKoulu, file);
    VakriE2ETaytaKoulu(FServer);
    // Started last, when the user, the school, the file and the cards are in place for the first
    // client.
    FServer.StartTcp();
  }
  void TearDown() override {
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }

  TFakeVakriServer FServer;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriKantaServer, TwoClientsSeeEachOthersEdits) {
  TVakriE2EAsiakas a;
  TVakriE2EAsiakas b;
  a.Avaa(FServer.TcpPort());
  b.Avaa(FServer.TcpPort());
  ASSERT_TRUE(a.Koulu && b.Koulu);
  EXPECT_EQ(a.Koulu->KouluId(), VakriE2EKoulu);
  ASSERT_TRUE(a.Ryhma(2) && b.Ryhma(2));
  EXPECT_EQ(b.Ryhma(2)->Lyhenne(), QStringLiteral("MA1"));
  EXPECT_EQ(b.Ryhma(2)->OppResurssit()->Count(), 1);

  // A renames the group: the server's card changes and both models follow.
  TVakriMuutos m;
  m.SetMuutosIdx(2);
  // Item 23, the abbreviation, lands in the card's field 10.
  m.AddMuutosText(23, QStringLiteral("MA2"));
  ASSERT_TRUE(a.Talk.SaveMuutokset(VakriE2EKoulu, m.MuutosBuf()));
  // Saving does not alter the sender's own model. A follows its own edit through the pushed
  // message, just as B does.
  ASSERT_TRUE(a.Paivita(1));
  ASSERT_TRUE(b.Paivita(1));
  EXPECT_EQ(a.Ryhma(2)->Lyhenne(), QStringLiteral("MA2"));
  EXPECT_EQ(b.Ryhma(2)->Lyhenne(), QStringLiteral("MA2"));
  EXPECT_EQ(b.Ryhma(2)->OppResurssit()->Count(), 1);

  // And back from B.
  TVakriMuutos m2;
  m2.SetMuutosIdx(2);
  m2.AddMuutosText(23, QStringLiteral("MA3"));
  ASSERT_TRUE(b.Talk.SaveMuutokset(VakriE2EKoulu, m2.MuutosBuf()));
  ASSERT_TRUE(a.Paivita(2));
  ASSERT_TRUE(b.Paivita(2));
  EXPECT_EQ(a.Ryhma(2)->Lyhenne(), QStringLiteral("MA3"));
  // Two saved edits have reached A, one of its own and one from B.
  EXPECT_EQ(a.Imp.GlobalChangeCount(), 2u);

  // Locking, colours and deletion go through the store the same way.
  ASSERT_EQ(a.Talk.KouluRequest(VakriE2EKoulu, QByteArray("LOCK") + PackLen32(IntToRaw(2)) + "1"), QByteArray("ok"));
  QByteArray colo("COLO");
  // Index 3 is the student. The two colours come next, and the closing 0 does not end up in the
  // colour list checked below.
  colo += IntToRaw(3) + IntToRaw(0x112233) + IntToRaw(0x445566) + IntToRaw(0);
  ASSERT_EQ(b.Talk.KouluRequest(VakriE2EKoulu, colo), QByteArray("ok"));
  ASSERT_EQ(a.Talk.KouluRequest(VakriE2EKoulu, QByteArray("DELO") + SmallIntToRaw(vakrityyppi::Projekti) +
                                                  PackLen32(IntToRaw(4)) + PackText16(QString())),
            QByteArray("ok"));
  ASSERT_EQ(b.Talk.KouluRequest(VakriE2EKoulu, QByteArray("ASE3") + SmallIntToRaw(4) + PackLen16("sij\x01valikko")),
            QByteArray("ok"));
  // Student columns: a block whose column number (bytes 2..3) is 101.
  const QByteArray sarakkeet = QByteArray::fromHex("0800650050000000");
  // In the block, 08 00 equals its length of 8 bytes, and 65 00, low byte first, is 0x65 = 101.
  ASSERT_EQ(a.Talk.KouluRequest(VakriE2EKoulu, QByteArray("ASE2") + PackText16(QString()) + PackLen16(sarakkeet)),
            QByteArray("ok"));
  for (TVakriE2EAsiakas* c : {&a, &b}) {
    // Two renames plus the five requests LOCK, COLO, DELO, ASE3 and ASE2 make 7 messages for each
    // client, whichever of them sent the request.
    ASSERT_TRUE(c->Paivita(7));
    EXPECT_EQ(c->Koulu->OppSarStr(), sarakkeet);
    EXPECT_EQ(c->Koulu->SijMenuStr(), QByteArray("sij\x01valikko"));
    EXPECT_TRUE(c->Ryhma(2)->Lukittu());
    auto* o = dynamic_cast<TOppilas*>(c->Koulu->FindOlio(3, 0));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Varit(), (TVariList{0x112233, 0x445566}));
    EXPECT_EQ(c->Koulu->FindOlio(4, 0), nullptr);
    // The deleted project has to leave the school's project list as well as the lookup by index.
    EXPECT_EQ(c->Koulu->Projektit()->Count(), 0);
  }
  a.Talk.Disconnect();
  b.Talk.Disconnect();
}

}  // namespace
