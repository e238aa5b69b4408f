// A logged-in session on the fake timetabling server that answers the
// tray and grouping commands, with the two hand-built schools loaded into
// it, installed program-wide with a stopped update timer.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Utils/Log.h"
#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriTarjotinKomennot.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/TarjotinTestKoulut.h"
#include "vakri/trays/TarjotinTestVastaus.h"
#include "support/LogLevelScope.h"

// Each test gets its own server and session. SetUp logs in before it builds the schools, since
// they are loaded into the session's mirror.
class TarjotinPalvelinTesti : public ::testing::Test {
 protected:
  // Declared first, so logging is quiet before the server is constructed and until it is
  // destroyed.
  testsupport::TLogLevelScope FLokiTaso{llNone};
  void SetUp() override {
    // The timeout is shared by all connections, so the old value is kept for TearDown to restore.
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FServer.AddUser(QStringLiteral("paakayttaja"), QString());
    ASSERT_GT(FServer.StartTcp(), 0);
    ASSERT_EQ(FTalk.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk.Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    FKoulut = std::make_unique<TarjotinTestKoulut>(FTalk);
    SetVakriTalk(&FTalk);
    auto u = std::make_unique<TVakriUser>();
    // A right missing from FOikeudet is granted; a test denies one by storing false, even after
    // SetUp, as the map is read at each question.
    u->SetOnVakriSallittu([this](int32_t Oikeus) { return FOikeudet.count(Oikeus) == 0 || FOikeudet[Oikeus]; });
    SetVakriUser(std::move(u));
    // Forgets the login traffic, so Pyynnot returns only what the test itself caused.
    FServer.ClearRequests();
  }
  void TearDown() override {
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    FTalk.Disconnect();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FVanhaAika);
    // A scripted dialog that never appeared fails the test here.
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  TVakriKoulu* K() { return FKoulut->Oma.K; }
  TarjotinTestKoulu& Oma() { return FKoulut->Oma; }
  TResurssi* Opp(int i) { return FKoulut->Opp[static_cast<size_t>(i)]; }
  std::vector<TFakeVakriRequest> Pyynnot(const QByteArray& Komento) { return FServer.RequestsFor(Komento); }
  static QByteArray U32(uint32_t v) { return CardinalToRaw(v); }
  // The length goes low byte first: 300 bytes are preceded by 2C 01. It has 16 bits, so b must
  // stay below 65536 bytes.
  static QByteArray L16(const QByteArray& b) {
    return QByteArray(1, static_cast<char>(b.size() & 0xFF)) + QByteArray(1, static_cast<char>((b.size() >> 8) & 0xFF)) + b;
  }

  TFakeVakriServer FServer;
  TFakeVakriTarjotinKomennot FKomennot{FServer};
  TVakriKoulutManagerClient FTalk;
  std::unique_ptr<TarjotinTestKoulut> FKoulut;
  TInteractionScript FScript;
  std::map<int32_t, bool> FOikeudet;
  int32_t FVanhaAika = 0;
};
