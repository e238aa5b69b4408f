// A registry session connected over TCP to the fake registry server with
// its file area, for the tests of the file and attachment commands.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "session/SkCliTalk.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryServer.h"

namespace sessiontest {

class TFileAreaFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFakeRegistryFiles(FServer);
    const int port = FServer.StartTcp();
    FTalk = std::make_unique<TVuDerovuTalk>(nullptr, false, ctOther);
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), port, pTCP), csOk);
  }
  void TearDown() override { FTalk.reset(); }

  TFakeFileArea& Area() { return FServer.State<TFakeFileArea>(); }

  TFakeRegistryServer FServer;
  std::unique_ptr<TVuDerovuTalk> FTalk;
};

}  // namespace sessiontest
