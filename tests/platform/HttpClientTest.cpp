/*
 * Drives THttpClient against a local HTTPS server and compares what the server recorded with the
 * status, body, headers and error the client reports. The fixture trusts the test CA, registers
 * the routes and starts the server before each test, and undoes this afterwards. Handlers run on
 * the server's threads, so the record they share with the test is kept under a mutex. The extra
 * trusted certificates are set by a static call and so belong to no single client. The last test
 * uses no server and repeats itself in a child process where libcurl cannot be opened.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <mutex>
#include <thread>

#include "support/HttpsTestServer.h"
#include "support/TestCertificates.h"
#include "support/TestSupport.h"

using testsupport::THttpsTestServer;
using testsupport::TestCertificates;

namespace {

// One request as the echo handler saw it. A header that was not sent reads as an empty string, so
// absent and empty look the same here.
struct TSeen {
  std::string Method;
  std::string Body;
  std::string Cookie;
  std::string Custom;
  std::string Agent;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    THttpClient::SetExtraTrustedCertificates(TestCertificates().CaCertPem);
    auto record = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(FMutex);
      FSeen.push_back({req.method, req.body, req.get_header_value("Cookie"), req.get_header_value("X-Custom"),
                       req.get_header_value("User-Agent")});
      // The answer repeats method and body, so one comparison proves both arrived: a POST of
      // nothing must come back as "POST:".
      res.set_content(req.method + ":" + req.body, "application/octet-stream");
    };
    auto& s = FServer.Server();
    s.Get("/echo", record);
    s.Post("/echo", record);
    s.Put("/echo", record);
    s.Delete("/echo", record);
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing here", "text/plain");
    });
    s.Get("/login", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Set-Cookie", "SelkarSID=abc123; Path=/; HttpOnly");
      res.set_content("ok", "text/plain");
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2000));
      res.set_content("late", "text/plain");
    });
    // Bodies of a given size, with and without a declared length.
    s.Get("/big", [](const httplib::Request& req, httplib::Response& res) {
      const size_t n = std::stoul(req.get_param_value("n"));
      res.set_content(std::string(n, 'x'), "application/octet-stream");
    });
    s.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      const size_t n = std::stoul(req.get_param_value("n"));
      // Called again with a growing offset until done() is called. For n = 100001 it sends 24
      // pieces of 4096 bytes, then 1697, and ends on the next call. n is captured by value because
      // the provider runs after the handler has returned.
      res.set_chunked_content_provider("application/octet-stream", [n](size_t offset, httplib::DataSink& sink) {
        if (offset >= n) {
          sink.done();
          return true;
        }
        const std::string piece(std::min<size_t>(4096, n - offset), 'y');
        return sink.write(piece.data(), piece.size());
      });
    });
    FServer.Start();
  }
  void TearDown() override {
    // FServer is declared ahead of the mutex and the record, so it is destroyed after them. It has
    // to be stopped here, while what the handlers use through "this" still exists.
    FServer.Stop();
    THttpClient::SetExtraTrustedCertificates(QByteArray());
  }
  QString Url(const char* path) const { return FServer.BaseUrl() + QString::fromLatin1(path); }
  // Returns a copy made under the lock, so the caller can read it freely. Only requests to /echo
  // are recorded; before the first one the result is an empty TSeen.
  TSeen Last() {
    std::lock_guard<std::mutex> hold(FMutex);
    return FSeen.empty() ? TSeen() : FSeen.back();
  }

  THttpsTestServer FServer;
  std::mutex FMutex;
  std::vector<TSeen> FSeen;
};

TEST_F(HttpClientTest, MethodsCarryTheirBodiesByteExact) {
  THttpClient client;
  // The length is given because the first byte is zero and would otherwise end the string. The
  // zero, the 0xFF and the line end show up a client that treats bodies as text.
  const QByteArray binary("\x00\x01\xff\r\nQ", 6);
  struct Case {
    const char* Method;
    QByteArray Body;
  };
  const Case cases[] = {{"GET", QByteArray()}, {"POST", binary}, {"POST", QByteArray()},
                        {"PUT", binary},       {"DELETE", QByteArray("gone")}, {"DELETE", QByteArray()}};
  // One client serves all the cases, so a body left over from the request before would show: the
  // empty POST follows the binary one.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Method) + " " + std::to_string(c.Body.size()));
    const QByteArray method(c.Method);
    int32_t status = 0;
    if (method == "GET") status = client.Get(Url("/echo"));
    if (method == "POST") status = client.Post(Url("/echo"), c.Body);
    if (method == "PUT") status = client.Put(Url("/echo"), c.Body);
    if (method == "DELETE") status = client.Delete(Url("/echo"), c.Body);
    EXPECT_EQ(200, status);
    EXPECT_EQ(0, client.ErrorCode()) << client.ErrorText().toStdString();
    EXPECT_EQ(QStringLiteral("OK"), client.ReasonPhrase());
    EXPECT_EQ(method + ':' + c.Body, client.Body());
    // The name is asked for in lower case on purpose: header names are matched without regard to
    // case.
    EXPECT_EQ(QStringLiteral("application/octet-stream"), client.ResponseHeader(QStringLiteral("content-type")));
    EXPECT_EQ(std::string(c.Method), Last().Method);
  }
}

TEST_F(HttpClientTest, StatusOutsideSuccessIsReturnedWithBody) {
  THttpClient client;
  // A 404 is still a completed exchange, so the error code stays 0. A returned status of 0 is what
  // marks a failed request.
  EXPECT_EQ(404, client.Get(Url("/missing")));
  EXPECT_EQ(0, client.ErrorCode());
  EXPECT_EQ(QByteArray("nothing here"), client.Body());
  EXPECT_EQ(QStringLiteral("Not Found"), client.ReasonPhrase());
}

TEST_F(HttpClientTest, BodiesOverTheLimitFailCleanly) {
  EXPECT_EQ(int64_t(256) * 1024 * 1024, THttpClient::DefaultMaxBodyBytes());
  THttpClient client;
  client.SetMaxBodyBytes(100000);
  for (const char* path : {"/big", "/chunked"}) {
    SCOPED_TRACE(path);
    // The limit is inclusive: 100000 bytes pass and 100001 fail. With /chunked no length is
    // announced, so the excess can only be noticed while the body arrives.
    EXPECT_EQ(200, client.Get(Url(path) + QStringLiteral("?n=100000")));
    EXPECT_EQ(100000, client.Body().size());
    EXPECT_EQ(0, client.Get(Url(path) + QStringLiteral("?n=100001")));
    EXPECT_NE(0, client.ErrorCode());
    // The part received before the limit was passed must not be left behind as if it were a whole
    // body.
    EXPECT_TRUE(client.Body().isEmpty());
    EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("100000"))) << client.ErrorText().toStdString();
  }
  // A sink takes the body as it comes, past the memory limit.
  QByteArray streamed;
  client.SetBodySink([&streamed](const char* data, size_t size) {
    streamed.append(data, static_cast<qsizetype>(size));
    return true;
  });
  EXPECT_EQ(200, client.Get(Url("/chunked?n=300000")));
  EXPECT_EQ(300000, streamed.size());
  EXPECT_TRUE(client.Body().isEmpty());
  // A sink that fails ends the request.
  client.SetBodySink([](const char*, size_t) { return false; });
  // Ten bytes are far below the limit, so the failure can only come from the sink returning false.
  EXPECT_EQ(0, client.Get(Url("/big?n=10")));
  EXPECT_NE(0, client.ErrorCode());
}

TEST_F(HttpClientTest, HeadersAndUserAgentAreKeptAndReplaced) {
  THttpClient client;
  client.SetUserAgent(QStringLiteral("Selkar client 1.2"));
  client.AddHeader(QStringLiteral("X-Custom"), QStringLiteral("one"));
  client.Get(Url("/echo"));
  EXPECT_EQ("one", Last().Custom);
  EXPECT_EQ("Selkar client 1.2", Last().Agent);
  // The name differs only in case, so this replaces the first value and adds no second header. The
  // line break is dropped from the value; otherwise the rest would reach the server as a header of
  // its own.
  client.AddHeader(QStringLiteral("x-custom"), QStringLiteral("two\r\nInjected: yes"));
  client.Get(Url("/echo"));
  EXPECT_EQ("twoInjected: yes", Last().Custom);
  client.RemoveHeader(QStringLiteral("X-CUSTOM"));
  client.Get(Url("/echo"));
  EXPECT_EQ("", Last().Custom);
}

TEST_F(HttpClientTest, CookiesFromServerAndAddedOnesAreSent) {
  THttpClient client;
  client.AddCookie(QStringLiteral("lang=fi"));
  client.AddCookie(QStringLiteral("SelkarSID=old"));
  client.Get(Url("/echo"));
  // Added cookies go out in the order they were added, joined by "; ".
  EXPECT_EQ("lang=fi; SelkarSID=old", Last().Cookie);

  EXPECT_EQ(200, client.Get(Url("/login")));
  // The server's value replaces the added one.
  EXPECT_EQ(QByteArray("lang=fi; SelkarSID=abc123"), client.Cookies());
  client.Get(Url("/echo"));
  const QString sent = QString::fromStdString(Last().Cookie);
  EXPECT_TRUE(sent.contains(QStringLiteral("SelkarSID=abc123"))) << sent.toStdString();
  // "old" would appear if the added cookie were sent beside the one the server set under the same
  // name.
  EXPECT_FALSE(sent.contains(QStringLiteral("old")));
  EXPECT_TRUE(sent.contains(QStringLiteral("lang=fi")));

  client.ClearCookies();
  EXPECT_TRUE(client.Cookies().isEmpty());
}

TEST_F(HttpClientTest, UntrustedCertificatesAreRefused) {
  {
    // Takes back the trust that SetUp gave, before the client is made, so the fixture's own server
    // becomes an unknown one.
    THttpClient::SetExtraTrustedCertificates(QByteArray());
    THttpClient client;
    EXPECT_EQ(0, client.Get(Url("/echo")));
    EXPECT_NE(0, client.ErrorCode());
    EXPECT_TRUE(client.Body().isEmpty());
  }
  // A server whose certificate the trusted CA did not sign.
  THttpClient::SetExtraTrustedCertificates(TestCertificates().CaCertPem);
  THttpsTestServer other(TestCertificates().UntrustedCertPem, TestCertificates().UntrustedKeyPem);
  other.Server().Get("/echo", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "a/b"); });
  other.Start();
  THttpClient client;
  EXPECT_EQ(0, client.Get(other.BaseUrl() + QStringLiteral("/echo")));
  EXPECT_NE(0, client.ErrorCode());
  // The trusted one still works with the same client.
  EXPECT_EQ(200, client.Get(Url("/echo")));
}

TEST_F(HttpClientTest, SilentServerAndClosedPortFailWithinTheTimeOut) {
  THttpClient client;
  // The handler sleeps 2000 ms and the client gives up after 200. The bound of 1500 below leaves
  // room for a slow machine but still catches a client that waits for the answer.
  client.SetTimeoutMs(200);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(0, client.Get(Url("/slow")));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(1500));
  EXPECT_NE(0, client.ErrorCode());
  EXPECT_FALSE(client.ErrorText().isEmpty());

  // The port is read while the server still runs, since it is needed after the stop. TearDown
  // calls Stop() a second time.
  const int port = FServer.Port();
  FServer.Stop();
  EXPECT_EQ(0, client.Get(QStringLiteral("https://127.0.0.1:%1/echo").arg(port)));
  EXPECT_NE(0, client.ErrorCode());
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreSpoken) {
  THttpClient client;
  // libcurl itself can read file: URLs, and this file exists on an ordinary Linux system, so the
  // failure shows that the scheme is refused.
  EXPECT_EQ(0, client.Get(QStringLiteral("file:///etc/passwd")));
  EXPECT_NE(0, client.ErrorCode());
  EXPECT_TRUE(client.Body().isEmpty());
}

// libcurl is opened with the first request. Where it cannot be (in a
// fresh process whose library path finds first a file of that name that
// is no library), each request fails at once saying why, and the rest of
// the client is as without a request.
TEST(HttpClientLibrary, WithoutLibcurlRequestsFailSayingWhy) {
  // The variable marks the child process. This branch must return before the part below, or each
  // child would start another.
  if (qEnvironmentVariableIsSet("SELKAR_TEST_NO_LIBCURL")) {
    THttpClient client;
    client.AddCookie(QStringLiteral("a=1"));
    // The second round shows that the reason is given for each request, not just for the one that
    // first tried to open the library.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(client.Get(QStringLiteral("http://127.0.0.1:9/")), 0);
      EXPECT_EQ(client.ErrorCode(), CURLE_FAILED_INIT);
      EXPECT_TRUE(client.ErrorText().contains(QStringLiteral("libcurl.so.4"))) << client.ErrorText().toStdString();
    }
    EXPECT_EQ(client.Cookies(), QByteArray("a=1"));
    return;
  }
  const QString folder = testsupport::NewTempFolder(QStringLiteral("nolibcurl"));
  testsupport::WriteFile(folder + QStringLiteral("libcurl.so.4"), "not a library\n");
  const QString path = qEnvironmentVariable("LD_LIBRARY_PATH");
  QString out;
  // The loader reads LD_LIBRARY_PATH when a process starts, hence the child. The folder goes first
  // so that its false library is found first. No colon is added after it when the old path is
  // empty, because an empty entry would mean the current directory.
  EXPECT_EQ(testsupport::RunThisTestInAChild({QStringLiteral("SELKAR_TEST_NO_LIBCURL=1"),
                                              QStringLiteral("LD_LIBRARY_PATH=") + folder +
                                                  (path.isEmpty() ? QString() : QStringLiteral(":") + path)},
                                             &out),
            0)
      << out.toStdString();
  // An exit code of 0 is not enough: a run whose filter matches no test also ends with 0.
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

}  // namespace
