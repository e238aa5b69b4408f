/*
 * Checks the HTTP client and the loader of the utils library beneath it, using a missing, a
 * partial and a full stub library. ResetForTesting chooses the path, LoadUtilsLibrary opens the
 * file, and Available tells whether a client can be created; the constructor throws when it
 * cannot. The client tests load the full stub first. Its reply body echoes the method, URL,
 * time-out, headers, cookies and payload, so ReadBody shows what crossed the library boundary.
 */
#include "session/modernhttp.h"

#include <gtest/gtest.h>

#include <QFile>

#include "session/libnokoutils.h"
#include "support/TestSupport.h"

namespace {

// The library state is program-wide: every test leaves it as it found it
// (nothing loaded, the normal place).
class ModernHttpTest : public ::testing::Test {
 protected:
  void TearDown() override { TLibNokoUtils::ResetForTesting(); }
};

TEST_F(ModernHttpTest, NoLibraryInTheProgramFolderMeansNotAvailable) {
  TLibNokoUtils::ResetForTesting();
  // The test means nothing if a real library lies in the normal place, so it stops here in that
  // case.
  ASSERT_FALSE(QFile::exists(TLibNokoUtils::LibraryPath()));
  EXPECT_FALSE(TLibNokoUtils::LoadUtilsLibrary());
  EXPECT_FALSE(TModernHTTPClient::Available());
  try {
    TModernHTTPClient client;
    FAIL() << "created without the library";
  } catch (const EModernHttpException& e) {
    EXPECT_EQ(QStringLiteral("Could not load utils library."), e.Message());
  }
}

TEST_F(ModernHttpTest, LibraryLackingAnExportIsNotUsed) {
  TLibNokoUtils::ResetForTesting(QStringLiteral(NOKOUTILS_PARTIAL_PATH));
  EXPECT_FALSE(TLibNokoUtils::LoadUtilsLibrary());
  EXPECT_FALSE(TModernHTTPClient::Available());
  // The file itself was opened, so an export it has can still be found. The missing one gives
  // null, and that keeps Available false.
  EXPECT_NE(nullptr, TLibNokoUtils::LoadFunction(QStringLiteral("ModernhttpGet")));
  EXPECT_EQ(nullptr, TLibNokoUtils::LoadFunction(QStringLiteral("ModernhttpAddCookie")));
  // The loaded flag stays set: a later call reports true, Available stays false.
  EXPECT_TRUE(TLibNokoUtils::LoadUtilsLibrary());
  EXPECT_FALSE(TModernHTTPClient::Available());
  EXPECT_THROW(TModernHTTPClient client, EModernHttpException);
}

TEST_F(ModernHttpTest, SecondLoadDoesNotLookAtTheFileAgain) {
  const QString copy = testsupport::NewTempFolder(QStringLiteral("noko")) + QStringLiteral("libnokoutils.so");
  ASSERT_TRUE(QFile::copy(QStringLiteral(NOKOUTILS_FULL_PATH), copy));
  TLibNokoUtils::ResetForTesting(copy);
  EXPECT_TRUE(TLibNokoUtils::LoadUtilsLibrary());
  EXPECT_TRUE(TModernHTTPClient::Available());
  // A loaded library stays mapped after its file is deleted, so the calls below succeed from
  // memory. A loader that went back to the path would fail.
  ASSERT_TRUE(QFile::remove(copy));
  EXPECT_TRUE(TLibNokoUtils::LoadUtilsLibrary());
  EXPECT_TRUE(TModernHTTPClient::Available());
}

class ModernHttpClientTest : public ModernHttpTest {
 protected:
  void SetUp() override {
    TLibNokoUtils::ResetForTesting(QStringLiteral(NOKOUTILS_FULL_PATH));
    ASSERT_TRUE(TLibNokoUtils::LoadUtilsLibrary());
    ASSERT_TRUE(TModernHTTPClient::Available());
  }
  // StubDocCalls is an export of the stub that counts body reads. The result is called without a
  // null check, so the full stub must be loaded.
  static int32_t DocCalls() {
    auto fn = reinterpret_cast<int32_t (*)()>(TLibNokoUtils::LoadFunction(QStringLiteral("StubDocCalls")));
    return fn();
  }
};

TEST_F(ModernHttpClientTest, RequestsPassUrlPayloadTimeOutAndUserAgent) {
  TModernHTTPClient client;
  client.SetUserAgent(QStringLiteral("Selkar client 9"));
  client.AddHeader(QStringLiteral("X-Ä"), QStringLiteral("ö"));
  EXPECT_EQ(200, client.Get(QStringLiteral("https://h/x"), 1234));
  // The user agent comes last although it was set first. Names and values cross as UTF-8: \xc3\x84
  // is "Ä" and \xc3\xb6 is "ö".
  EXPECT_EQ(QByteArray("GET https://h/x t=1234 h=[X-\xc3\x84=\xc3\xb6][User-Agent=Selkar client 9] c= b="),
            client.ReadBody());
  // The length is given because the payload holds a zero byte; without it the array would end
  // after "a".
  const QByteArray payload("a\0b", 3);
  struct Case {
    const char* Method;
    int32_t (TModernHTTPClient::*Call)(const QString&, const QByteArray&, int32_t);
  };
  const Case cases[] = {{"POST", &TModernHTTPClient::Post},
                        {"PUT", &TModernHTTPClient::Put},
                        {"DELETE", &TModernHTTPClient::Delete}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Method);
    EXPECT_EQ(200, (client.*c.Call)(QStringLiteral("https://h/y"), payload, 50));
    EXPECT_TRUE(client.ReadBody().startsWith(QByteArray(c.Method) + " https://h/y t=50 "));
    EXPECT_TRUE(client.ReadBody().endsWith(QByteArray(" b=") + payload));
    EXPECT_EQ(0, client.ErrorCode);
  }
  EXPECT_EQ(QStringLiteral("Content-Type: application/octet-stream\r\nSet-Cookie: SelkarSID=stub\r\n"),
            client.ResponseHeaders());
}

TEST_F(ModernHttpClientTest, StatusDecidesWhetherTheErrorRecordIsRead) {
  TModernHTTPClient client;
  struct Case {
    int32_t Status;
    int32_t Code;
    bool Error;
  };
  // 299 and 300 mark the upper edge of success. Status 0 comes with code 7, which shows that
  // ErrorCode is taken from the error record and not copied from the status.
  const Case cases[] = {{204, 0, false}, {404, 404, true}, {0, 7, true}, {299, 0, false}, {300, 300, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Status);
    EXPECT_EQ(c.Status, client.Get(QStringLiteral("https://h/status/%1").arg(c.Status), 10));
    EXPECT_EQ(c.Status, client.ResultCode);
    EXPECT_EQ(c.Code, client.ErrorCode);
    EXPECT_EQ(c.Error ? QStringLiteral("failed ä %1").arg(c.Status) : QString(), client.ErrorMessage);
  }
  // A request after a failure starts clean.
  EXPECT_EQ(200, client.Get(QStringLiteral("https://h/ok"), 10));
  EXPECT_EQ(0, client.ErrorCode);
  EXPECT_TRUE(client.ErrorMessage.isEmpty());
}

TEST_F(ModernHttpClientTest, EmptyBodyIsNotReadFromTheLibrary) {
  TModernHTTPClient client;
  client.Get(QStringLiteral("https://h/status/204"), 10);
  // Counted after the Get, so the difference below is due to ReadBody alone.
  const int32_t before = DocCalls();
  EXPECT_TRUE(client.ReadBody().isEmpty());
  EXPECT_EQ(before, DocCalls());
  client.Get(QStringLiteral("https://h/z"), 10);
  EXPECT_FALSE(client.ReadBody().isEmpty());
  EXPECT_EQ(before + 1, DocCalls());
}

TEST_F(ModernHttpClientTest, CookiesGoInAndComeBack) {
  TModernHTTPClient client;
  client.AddCookie(QStringLiteral("lang=fi"));
  client.Post(QStringLiteral("https://h/p"), QByteArray(), 10);
  EXPECT_TRUE(client.ReadBody().contains(" c=lang=fi "));
  EXPECT_EQ(QByteArray("lang=fi; SelkarSID=stub"), client.GetCookies());
  // Each client has its own handle.
  TModernHTTPClient other;
  other.Post(QStringLiteral("https://h/p"), QByteArray(), 10);
  EXPECT_TRUE(other.ReadBody().contains(" c= "));
}

}  // namespace
