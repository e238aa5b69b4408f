// A registry session connected to the fake registry server with its card
// store, for the tests of the session's commands and push messages.
#pragma once

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Forms.h"
#include "support/TestSupport.h"
#include "platform/Threads.h"
#include "Utils/utils.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"

namespace sessiontest {

using testsupport::PumpUntil;

class TSessionFixture : public ::testing::Test {
 protected:
  void Connect(bool messageHandler) {
    FPort = FServer.StartTcp();
    FStore = &TFakeCardStore::Install(FServer);
    FServer.SetReply("EVNT", "ok");
    savetest::UseRegisters(FKannat, {"OppHenk", "Kuvat", "koulut"});
    FTalk = std::make_unique<TVuDerovuTalk>(&FKannat, messageHandler, ctOther);
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FPort, pTCP), csOk);
    SetSelkarTalk(FTalk.get());
  }

  void TearDown() override {
    SetSelkarTalk(nullptr);
    FTalk.reset();
    ResetYhteysKatkesi();
    // The greeting left the fake server's facts (owner "Testikoulu") program-wide.
    UpdateServerFacts([](TServerFacts& f) { f = TServerFacts(); });
  }

  TFakeRegistryServer FServer;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FTalk;
  int FPort = 0;
};

}  // namespace sessiontest
