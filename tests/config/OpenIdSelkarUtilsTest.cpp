#include "config/OpenIdSelkarUtils.h"

#include <gtest/gtest.h>

#include <map>

#include "config/DependencyInjection.h"
#include "config/HttpRequestCache.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

namespace {

using fakeserver::Int32Le;
using fakeserver::Len32;
using fakeserver::ReadInt32Le;

// Discovery documents by address; counts the requests.
class TFakeRequestCache : public TInterfacedObject, public IHttpRequestCache {
 public:
  QString Get(const QString& url) override {
    ++Fetches[url];
    auto it = Documents.find(url);
    return it != Documents.end() ? it->second : QString();
  }
  IInterfacePtr QueryInterface(const TGUID& iid) override {
    return iid == IHttpRequestCache::IID ? As<IHttpRequestCache>() : nullptr;
  }
  std::map<QString, QString> Documents;
  std::map<QString, int> Fetches;
};

const QString kUrlA = QStringLiteral("https://idp-a.example/.well-known/openid-configuration");
const QString kUrlB = QStringLiteral("https://idp-b.example/v2/meta");

struct Row {
  QString ClientId, Url, NameFi, NameSv, NameEn;
  bool Logout;
  int32_t Flow;
  QString Scope, Tag;
};

class OpenIdSelkarUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Cache = std::make_shared<TFakeRequestCache>();
    Cache->Documents[kUrlA] = QStringLiteral(R"({
      "issuer": "https://idp-a.example",
      "device_authorization_endpoint": "https://idp-a.example/device",
      "token_endpoint": "https://idp-a.example/token",
      "userinfo_endpoint": "https://idp-a.example/userinfo",
      "end_session_endpoint": "https://idp-a.example/logout",
      "scopes_supported": ["openid", "email", 7]})");
    // No supported scopes listed: "openid profile email" apply.
    Cache->Documents[kUrlB] = QStringLiteral(R"({
      "device_authorization_endpoint": "https://idp-b.example/devicecode",
      "token_endpoint": "https://idp-b.example/token",
      "userinfo_endpoint": "https://idp-b.example/me",
      "logout_endpoint": "https://idp-b.example/out"})");
    Container.Register(IHttpRequestCache::IID, Cache);
    ThreadDependencyContainer = &Container;

    Lista.SetOnRequest([this](const QByteArray& req, bool) { return Answer(req); });
    Koulut = Lista.AddKanta(QStringLiteral("KoulunTiedot"), QString(), QString(), QString(), 0, 0);
  }
  void TearDown() override { ThreadDependencyContainer = nullptr; }

  // Answers "CARD" from the school cards.
  QByteArray Answer(const QByteArray& req) {
    const QByteArray kanta = Len32("KoulunTiedot");
    if (!req.startsWith("CARD" + kanta)) return {};
    const qsizetype at = 4 + kanta.size();
    const QByteArray nrot = req.mid(at + 4, ReadInt32Le(req, at));
    QByteArray r;
    for (qsizetype i = 0; i + 4 <= nrot.size(); i += 4) {
      const int32_t n = ReadInt32Le(nrot, i);
      auto it = Cards.find(n);
      if (it != Cards.end()) r += Int32Le(n) + Len32(it->second);
    }
    return r;
  }

  void StoreSchool(int32_t Nro, const std::vector<Row>& Rows) {
    TCustomMulti ids, urls, fi, sv, en, scopes, tags;
    TBooleanMulti logout;
    TLinkMulti flow;
    for (const Row& r : Rows) {
      ids.AddText(r.ClientId);
      urls.AddText(r.Url);
      fi.AddText(r.NameFi);
      sv.AddText(r.NameSv);
      en.AddText(r.NameEn);
      logout.Add(r.Logout);
      flow.Add(r.Flow);
      scopes.AddText(r.Scope);
      tags.AddText(r.Tag);
    }
    TRekKorttiBase k;
    k.Setkortti(Nro);
    k.Add(2, "Koulu");
    k.Add(5550, ids.Data());
    k.Add(5552, urls.Data());
    k.Add(5553, fi.Data());
    k.Add(5554, sv.Data());
    k.Add(5555, en.Data());
    k.Add(5557, logout.Data());
    k.Add(5558, flow.Data());
    k.Add(5600, scopes.Data());
    k.Add(5605, tags.Data());
    Cards[Nro] = k.Data();
  }

  std::unique_ptr<TRekKortti> ReadSchool(int32_t Nro) {
    auto k = Koulut->RekKorttiCreate();
    EXPECT_TRUE(k->Read(Nro));
    return k;
  }

  void StoreTypicalSchool() {
    StoreSchool(1, {
                       {"a-client", kUrlA, "Kirjaudu A", QStringLiteral("Logga in Å"), "", true, 3,
                        "user.read openid email", ""},
                       {"", kUrlA, "no client id", "", "", false, 3, "openid", ""},
                       {"b-client", kUrlA, "code flow", "", "", false, 2, "openid", ""},
                       {"c-client", kUrlB, "Kirjaudu B", "", "Sign in B", false, 3, "user.read", "upn"},
                       {"d-client", "", "no address", "", "", false, 3, "openid", ""},
                   });
  }

  std::shared_ptr<TFakeRequestCache> Cache;
  TDependencyInjectionContainer Container;
  TClientKannat Lista;
  TKanta* Koulut = nullptr;
  std::map<int32_t, QByteArray> Cards;
};

TEST_F(OpenIdSelkarUtilsTest, CardRowsToConfigurations) {
  StoreTypicalSchool();
  auto kortti = ReadSchool(1);
  TOpenIdConfigArray configs = TOpenIdSettingsHelper::GetDeviceCodeSettingsAsOpenIdConfigs(kortti.get());
  ASSERT_EQ(configs.size(), 2u);

  const TOpenIdConfig& a = *configs[0];
  EXPECT_EQ(a.ClientId, "a-client");
  EXPECT_EQ(a.ConfigurationUrl, kUrlA);
  EXPECT_EQ(a.NameFi, "Kirjaudu A");
  EXPECT_EQ(a.NameSv, QStringLiteral("Logga in Å"));
  EXPECT_EQ(a.NameEn, "");
  EXPECT_TRUE(a.UseLogoutEndpoint);
  EXPECT_EQ(a.Scope(), "openid email");
  EXPECT_EQ(a.IdentifierTag, "email");
  EXPECT_EQ(a.TargetField, otfUsername);

  // "user.read" alone keeps nothing, so the default scope is filtered instead.
  const TOpenIdConfig& c = *configs[1];
  EXPECT_EQ(c.ClientId, "c-client");
  EXPECT_EQ(c.NameEn, "Sign in B");
  EXPECT_FALSE(c.UseLogoutEndpoint);
  EXPECT_EQ(c.Scope(), "openid email");
  EXPECT_EQ(c.IdentifierTag, "upn");

  // One discovery request per provider.
  EXPECT_EQ(Cache->Fetches[kUrlA], 1);
  EXPECT_EQ(Cache->Fetches[kUrlB], 1);
}

TEST_F(OpenIdSelkarUtilsTest, CardToSettingsListAndBack) {
  StoreTypicalSchool();
  auto kortti = ReadSchool(1);
  const nlohmann::ordered_json list = TOpenIdSettingsHelper::GetDeviceCodeSettingsAsJSON(kortti.get());
  const nlohmann::ordered_json expected = nlohmann::ordered_json::parse(R"([
    {"client_id": "a-client", "metadata_document": "https://idp-a.example/.well-known/openid-configuration",
     "name_fi": "Kirjaudu A", "name_sv": "Logga in \u00c5", "name_en": "",
     "device_authorization_endpoint": "https://idp-a.example/device",
     "token_endpoint": "https://idp-a.example/token", "userinfo_endpoint": "https://idp-a.example/userinfo",
     "logout_endpoint": "https://idp-a.example/logout", "scope": "openid email"},
    {"client_id": "c-client", "metadata_document": "https://idp-b.example/v2/meta",
     "name_fi": "Kirjaudu B", "name_sv": "", "name_en": "Sign in B",
     "device_authorization_endpoint": "https://idp-b.example/devicecode",
     "token_endpoint": "https://idp-b.example/token", "userinfo_endpoint": "https://idp-b.example/me",
     "scope": "openid email"}])");
  EXPECT_EQ(list.dump(), expected.dump());  // member order included
  EXPECT_EQ(Cache->Fetches[kUrlA], 1);
  EXPECT_EQ(Cache->Fetches[kUrlB], 1);

  // The login screen's way back.
  TOpenIdConfigArray back = TOpenIdSettingsHelper::DeviceCodeSettingsJsonToOpenIdConfigs(list);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0]->ClientId, "a-client");
  EXPECT_EQ(back[0]->NameSv, QStringLiteral("Logga in Å"));
  EXPECT_EQ(back[0]->Scope(), "openid email");
  EXPECT_EQ(back[1]->ConfigurationUrl, kUrlB);
  EXPECT_EQ(back[1]->FlowType, 3);
}

TEST_F(OpenIdSelkarUtilsTest, CardWithoutDeviceCodeRows) {
  StoreSchool(2, {{"b-client", kUrlA, "code flow", "", "", false, 2, "openid", ""}});
  Cards[3] = [] {
    TRekKorttiBase k;
    k.Setkortti(3);
    k.Add(2, "Koulu ilman kirjautumista");
    return k.Data();
  }();
  for (int32_t nro : {2, 3}) {
    SCOPED_TRACE(nro);
    auto kortti = ReadSchool(nro);
    EXPECT_TRUE(TOpenIdSettingsHelper::GetDeviceCodeSettingsAsOpenIdConfigs(kortti.get()).empty());
    EXPECT_EQ(TOpenIdSettingsHelper::GetDeviceCodeSettingsAsJSON(kortti.get()).dump(), "[]");
  }
  EXPECT_TRUE(Cache->Fetches.empty());
}

TEST_F(OpenIdSelkarUtilsTest, UnreachableProviderGivesEmptyEndpoints) {
  const QString gone = QStringLiteral("https://gone.example/meta");
  StoreSchool(4, {{"x-client", gone, "X", "", "", true, 3, "openid", ""}});
  auto kortti = ReadSchool(4);
  const nlohmann::ordered_json list = TOpenIdSettingsHelper::GetDeviceCodeSettingsAsJSON(kortti.get());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["client_id"], "x-client");
  EXPECT_EQ(list[0]["token_endpoint"], "");
  EXPECT_EQ(list[0]["logout_endpoint"], "");
  EXPECT_EQ(list[0]["scope"], "");
}

}  // namespace
