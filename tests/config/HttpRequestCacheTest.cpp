#include "config/HttpRequestCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/DateTime.h"
#include "support/HttpsTestServer.h"
#include "support/TestSupport.h"

namespace {

// A plain HTTP server on 127.0.0.1 counting the requests per path.
class RequestCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FNow = 45000.5;
    SetNowFunction([this] { return FNow.load(); });
    FServer.Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
      ++FOk;
      res.set_content("p\xC3\xA4iv\xC3\xA4", "text/plain");
    });
    FServer.Get("/empty", [this](const httplib::Request&, httplib::Response& res) {
      ++FEmpty;
      res.status = 200;
    });
    FServer.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
      ++FMissing;
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    FServer.Get("/Case", [this](const httplib::Request&, httplib::Response& res) {
      ++FCase;
      res.set_content("upper", "text/plain");
    });
    FPort = FServer.bind_to_any_port("127.0.0.1");
    FThread = std::thread([this] { FServer.listen_after_bind(); });
  }
  void TearDown() override {
    FServer.stop();
    FThread.join();
    ResetNowFunction();
  }
  QString Url(const char* path) const { return QString("http://127.0.0.1:%1%2").arg(FPort).arg(path); }

  std::atomic<double> FNow{0};
  httplib::Server FServer;
  std::thread FThread;
  int FPort = 0;
  std::atomic<int> FOk{0}, FEmpty{0}, FMissing{0}, FCase{0};
};

const double kMinute = 1.0 / 1440;

TEST_F(RequestCacheTest, SuccessIsKeptForOneDay) {
  THttpRequestCache cache;
  EXPECT_EQ(QString::fromUtf8("päivä"), cache.Get(Url("/ok")));
  EXPECT_EQ(QString::fromUtf8("päivä"), cache.Get(Url("/ok")));
  EXPECT_EQ(1, FOk.load());
  FNow = FNow + 1.0;  // exactly at the limit: still fresh
  cache.Get(Url("/ok"));
  EXPECT_EQ(1, FOk.load());
  FNow = FNow + kMinute;
  EXPECT_EQ(QString::fromUtf8("päivä"), cache.Get(Url("/ok")));
  EXPECT_EQ(2, FOk.load());

  // An empty body is a success too.
  EXPECT_EQ(QString(), cache.Get(Url("/empty")));
  FNow = FNow + 0.5;
  EXPECT_EQ(QString(), cache.Get(Url("/empty")));
  EXPECT_EQ(1, FEmpty.load());
}

TEST_F(RequestCacheTest, FailureIsKeptForOneMinute) {
  THttpRequestCache cache;
  EXPECT_EQ(QString(), cache.Get(Url("/missing")));
  FNow = FNow + kMinute / 2;
  EXPECT_EQ(QString(), cache.Get(Url("/missing")));
  EXPECT_EQ(1, FMissing.load());
  FNow = FNow + kMinute;
  EXPECT_EQ(QString(), cache.Get(Url("/missing")));
  EXPECT_EQ(2, FMissing.load());

  // Nobody listening.
  const QString dead = QString("http://127.0.0.1:1/x");
  EXPECT_EQ(QString(), cache.Get(dead));
  EXPECT_EQ(QString(), cache.Get(dead));
}

TEST_F(RequestCacheTest, UrlsDifferingInCaseShareOneEntry) {
  THttpRequestCache cache;
  EXPECT_EQ(QString("upper"), cache.Get(Url("/Case")));
  EXPECT_EQ(QString("upper"), cache.Get(Url("/CASE")));
  EXPECT_EQ(1, FCase.load());
}

TEST_F(RequestCacheTest, ConcurrentCallersShareOneFetch) {
  auto cache = std::make_shared<THttpRequestCache>();
  auto viaInterface = InterfaceCast<IHttpRequestCache>(cache->QueryInterface(IHttpRequestCache::IID));
  ASSERT_NE(nullptr, viaInterface);
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] {
      if (viaInterface->Get(Url("/ok")) == QString::fromUtf8("päivä")) ++good;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(8, good.load());
  EXPECT_EQ(1, FOk.load());
}

}  // namespace
