// The demo school opened through a logged-in session on the fake
// timetabling server, for tests of the views' requests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Utils/Log.h"
#include "platform/Interaction.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriVarit.h"
#include "support/LogLevelScope.h"

// SetUp starts the server, connects, logs in, installs the global session and user, and then opens
// the school, which needs that session. TearDown clears each global before the object behind it is
// freed, and stops the server only after the client has disconnected.
class VakriNakymaPalvelinTest : public ::testing::Test {
 protected:
  testsupport::TLogLevelScope FLokiTaso{llNone};
  void SetUp() override {
    LataaVarit(nullptr, true);
    // Kept so that TearDown can put the process-wide timeout back for later tests.
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    // The flag is read on each call, so a test can change FSaaMuuttaa midway and the answer
    // follows.
    u->SetOnVakriSallittu([this](int32_t) { return FSaaMuuttaa; });
    SetVakriUser(std::move(u));
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
    // Drops the login and opening traffic, so a test counts only its own requests.
    FServer.ClearRequests();
  }
  void TearDown() override {
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    // TearDown also runs after a failed ASSERT in SetUp, when there may be no client yet.
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FVanhaAika);
    LataaVarit(nullptr, true);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }

  TFakeVakriServer FServer;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  TVakriKoulu* FKoulu = nullptr;
  TInteractionScript FScript;
  bool FSaaMuuttaa = true;
  int32_t FVanhaAika = 0;
};
