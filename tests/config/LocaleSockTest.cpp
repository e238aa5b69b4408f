#include "config/LocaleSock.h"

#include <gtest/gtest.h>

#include <map>

#include "Utils/Log.h"
#include "config/ConfigTestSupport.h"
#include "config/TextServerFake.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"
#include "support/LogLevelScope.h"

namespace {

using configtest::Hit;
using configtest::ListItem;
using configtest::MultiRows;
using configtest::RawBlock;
using fakeserver::Int32Le;
using fakeserver::ReadInt32Le;

const LocaleMaaritys kFi[] = {{100, "Sisäänrakennettu"}, {101, "Taulukon teksti"}};

// Cards of "quorloc" by (card, field) and the hits of "quorkentat".
struct TTextStore {
  std::mutex Mutex;
  std::map<std::pair<int32_t, int32_t>, QByteArray> Fields;
  QByteArray Hits;
};

class LocaleSockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LocaleFi = kFi;
    LocaleFiHigh = 1;
    FPort = FServer.StartTcp();
    FServer.SetHandler("LOGN", [](const TFakeRequest& r, TFakeRegistryServer&) {
      // User "loc", password "pw"; anything else is refused.
      const QByteArray good = QByteArray("\x03\x00loc\x02\x00pw", 9);
      return TFakeReply::Of(Int32Le(r.Payload.startsWith(good) ? 3 : 0));
    });
    FServer.SetReply("HELO", "");
    FServer.SetReply("QUIT", "");
    FServer.SetReply("DBLS", ListItem("quorloc") + ListItem("quorkentat"));
    FServer.SetHandler("GET ", [this](const TFakeRequest& r, TFakeRegistryServer&) {
      // Block: code, text, count, then text name, int card, int field.
      const int32_t nameLen = ReadInt32Le(r.Payload, 16);
      const int32_t card = ReadInt32Le(r.Payload, 20 + nameLen + 8);
      const int32_t field = ReadInt32Le(r.Payload, 20 + nameLen + 20);
      std::lock_guard<std::mutex> lock(FStore.Mutex);
      const auto it = FStore.Fields.find({card, field});
      if (it == FStore.Fields.end()) return TFakeReply::Of(RawBlock(nullptr));
      return TFakeReply::Of(RawBlock(&it->second));
    });
    FServer.SetHandler("HAE ", [this](const TFakeRequest&, TFakeRegistryServer&) {
      std::lock_guard<std::mutex> lock(FStore.Mutex);
      return TFakeReply::Of(RawBlock(&FStore.Hits));
    });
    FStore.Fields[{100, 2}] = QString::fromUtf8("Palvelimen teksti ä").toUtf8();
    FStore.Fields[{100, 3}] = "Serverns text";
    FStore.Fields[{100, 301}] = MultiRows({QByteArray("\x02", 1), QByteArray("\x05\x01", 2), QByteArray("\x07", 1)});
    FStore.Fields[{100, 302}] = MultiRows({"kaksi", "viisi", QString::fromUtf8("seitsemän").toUtf8()});
    FStore.Fields[{102, 2}] = QByteArray("p\xE4iv\xE4");  // not UTF-8: read as Windows-1252
    FStore.Hits = Int32Le(4) + Hit(1, "kurssit.dat@25@1@5012@5013") + Hit(2, "kurssit.dat @ 7 @ 2 @ 5100 @ 0") +
                  Hit(3, "OppHenk.dat@3") + Hit(4, "x");
  }
  void TearDown() override {
    SetGlobalLocale(nullptr);
    LocaleFi = nullptr;
    LocaleFiHigh = -1;
  }
  QString Setting(const char* user = "loc", const char* pass = "pw") const {
    return QString("127.0.0.1:%1;%2;%3").arg(FPort).arg(user, pass);
  }

  TFakeRegistryServer FServer;
  TTextStore FStore;
  int FPort = 0;
};

TEST_F(LocaleSockTest, SettingForms) {
  const struct {
    const char* text;
    const char* host;
    int port;
    const char* user;
    const char* pass;
  } cases[] = {
      {"host:1300;u;p", "host", 1300, "u", "p"},
      {"host;u;p;x", "host", 1222, "u", "p;x"},
      {"host:abc;u", "host", 1222, "u", ""},
      {"host:;;", "host", 1222, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TLocaleServerSetting s = TLocaleServerSetting::Parse(c.text);
    EXPECT_EQ(QString(c.host), s.Host);
    EXPECT_EQ(c.port, s.Port);
    EXPECT_EQ(QString(c.user), s.User);
    EXPECT_EQ(QString(c.pass), s.Password);
  }
}

TEST_F(LocaleSockTest, TextsFromTheServer) {
  TAsRekLocale loc(Setting(), 1);
  ASSERT_TRUE(loc.ServesTexts());
  EXPECT_EQ(QString("127.0.0.1"), loc.Host());
  EXPECT_EQ(FPort, loc.Port());
  EXPECT_EQ(QString::fromUtf8("Palvelimen teksti ä"), loc.GetText(100, -1, 0));
  EXPECT_EQ(QString("Serverns text"), loc.GetText(100, 2, 0));
  // The card lacks the language: empty, not the built-in text.
  EXPECT_EQ(QString(), loc.GetText(100, 3, 0));
  EXPECT_EQ(QString(), loc.GetText(101, -1, 0));
  EXPECT_EQ(QString::fromUtf8("päivä"), loc.GetText(102, 1, 0));
  // Sub-languages: row n of field 301 gives row n of field 302.
  EXPECT_EQ(QString("viisi"), loc.GetText(100, 1, 261));
  EXPECT_EQ(QString::fromUtf8("seitsemän"), loc.GetText(100, 1, 7));
  EXPECT_EQ(QString::fromUtf8("Palvelimen teksti ä"), loc.GetText(100, 1, 9));

  // Through the global lookup, with the call site's default for an empty one.
  ASSERT_TRUE(InitLocale(Setting(), 1, 7));
  EXPECT_EQ(QString::fromUtf8("seitsemän"), LocText(100, "oletus"));
  EXPECT_EQ(QString("oletus"), LocText(101, "oletus"));
}

TEST_F(LocaleSockTest, FieldNameTable) {
  TAsRekLocale loc(Setting(), 1);
  EXPECT_EQ(4, loc.KenttaLokiCount());
  EXPECT_EQ(5012, loc.GetKenttaNimiLoc("kurssit", 25, LajiKentta));
  EXPECT_EQ(5013, loc.GetKenttaAiheLoc("KURSSIT", 25, LajiKentta));
  EXPECT_EQ(5012, loc.GetKenttaNimiLoc("Kurssit", 25, LajiKentta));
  EXPECT_EQ(0, loc.GetKenttaNimiLoc("kurssit", 25, LajiFunktio));
  EXPECT_EQ(5100, loc.GetKenttaNimiLoc("kurssit", 7, LajiFunktio));
  EXPECT_EQ(0, loc.GetKenttaNimiLoc("kurssit", 7, LajiKentta));
  EXPECT_EQ(0, loc.GetKenttaAiheLoc("kurssit", 7, LajiFunktio));
  EXPECT_EQ(0, loc.GetKenttaNimiLoc("opphenk", 3, LajiKentta));
  EXPECT_EQ(0, loc.GetKenttaNimiLoc("muu", 1, LajiKentta));
}

TEST_F(LocaleSockTest, BuiltInTablesWhenTheServerFails) {
  // Refused login.
  {
    TAsRekLocale loc(Setting("loc", "wrong"), 1);
    EXPECT_FALSE(loc.ServesTexts());
    EXPECT_EQ(QString::fromUtf8("Sisäänrakennettu"), loc.GetText(100, -1, 0));
    EXPECT_EQ(0, loc.GetKenttaNimiLoc("kurssit", 25, LajiKentta));
    EXPECT_TRUE(FServer.RequestsFor("DBLS").empty());
  }
  // No server at all.
  const int port = FPort;
  FServer.Stop();
  TAsRekLocale down(QString("127.0.0.1:%1;loc;pw").arg(port), 1);
  EXPECT_FALSE(down.ServesTexts());
  EXPECT_EQ(QString::fromUtf8("Taulukon teksti"), down.GetText(101, -1, 0));
}

TEST_F(LocaleSockTest, NoTextRegisterMeansBuiltInTables) {
  FServer.SetReply("DBLS", ListItem("quorkentat"));
  TAsRekLocale loc(Setting(), 1);
  EXPECT_FALSE(loc.ServesTexts());
  EXPECT_EQ(QString::fromUtf8("Sisäänrakennettu"), loc.GetText(100, -1, 0));
  EXPECT_EQ(5012, loc.GetKenttaNimiLoc("kurssit", 25, LajiKentta));
}

TEST_F(LocaleSockTest, InitLocaleChoosesTheSource) {
  ASSERT_TRUE(InitLocale("texts.fi", 1, 3));
  ASSERT_NE(nullptr, dynamic_cast<TConstLocale*>(GlobalLocale()));
  EXPECT_EQ(3, GlobalLocale()->SubLangId());
  EXPECT_TRUE(FServer.Requests().empty());
  ASSERT_TRUE(InitLocale(Setting(), 2, 0));
  EXPECT_NE(nullptr, dynamic_cast<TAsRekLocale*>(GlobalLocale()));
  EXPECT_EQ(2, GlobalLocale()->LangId());
}

TEST_F(LocaleSockTest, PasswordNeverReachesTheLog) {
  auto capture = std::make_shared<configtest::TLogCapture>();
  testsupport::TLogLevelScope taso(llVerbose);
  TLog::AddLogger(capture);
  {
    TAsRekLocale ok(Setting("loc", "pw"), 1);
    ok.GetText(100, -1, 0);
    TAsRekLocale refused(Setting("loc", "Salainen-1"), 1);
    FServer.SetReply("LOGN", "ab");  // a broken reply
    TAsRekLocale broken(Setting("loc", "Salainen-2"), 1);
    EXPECT_FALSE(broken.ServesTexts());
  }
  TLog::ClearLoggers();
  EXPECT_FALSE(capture->Text().isEmpty());
  EXPECT_FALSE(capture->Text().contains("Salainen"));
  EXPECT_FALSE(capture->Text().contains(";loc;"));
}

}  // namespace
