// The grade model's program-wide caches the main screen makes at login.
#include <gtest/gtest.h>

#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Interaction.h"
#include "record/ArvCacheBase.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "registry/grades/OhjelmanCachet.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace {

using namespace paaruututest;

class ArvosanaCachetTest : public PaaRuutuFixture {};

// The register a search of the request names, lower case; '' for others.
QString HakuKanta(const TFakeRequest& R) {
  if (R.Command != "HAE ") return {};
  return fakeserver::DecodeText(fakeserver::ParseParams(R.Payload).RawAt(0)).toLower();
}

TEST_F(ArvosanaCachetTest, LoginMakesTheCachesInTheirOrderWithOneExchangeEach) {
  TInteractionScript script;
  // The administrator reads every register.
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  TOhjelmanCachet* c = f.ArvosanaCachet();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(OhjelmanCachet(), c);
  EXPECT_EQ(ArvosanaCache(), c->Arvosanat());
  EXPECT_EQ(c->Arvosanat()->Arv(8), QStringLiteral("S"));
  EXPECT_EQ(c->KurssiTyypit()->Lkm(), 10);
  EXPECT_EQ(c->KurssiTyypit()->GetNimi(2), QStringLiteral("Syventävä"));
  // The demo's six grade levels; no teacher is asked at login.
  EXPECT_EQ(c->Opettajat()->Count(), 0);
  EXPECT_EQ(c->GenericCache()->Count(), 6);
  ASSERT_NE(c->KurssiCache(), nullptr);

  // Grades, then the course types (a search and one batch of cards) and the
  // grade levels.
  QStringList jarjestys;
  bool alkoi = false;
  for (const TFakeRequest& r : FServer.Requests()) {
    alkoi = alkoi || r.Command == "ARVL";
    if (!alkoi) continue;
    const QString kanta = HakuKanta(r);
    if (r.Command == "ARVL")
      jarjestys << QStringLiteral("ARVL");
    else if (kanta == QStringLiteral("kurtype") || kanta == QStringLiteral("opthenk") || kanta == QStringLiteral("lkasteet"))
      jarjestys << kanta;
  }
  EXPECT_EQ(jarjestys, (QStringList{"ARVL", "kurtype", "lkasteet"}));
  EXPECT_EQ(FServer.RequestsFor("ARVL").size(), 1u);

  // The first teacher name asked loads the whole teacher register in one
  // search; the next name comes from the cache.
  const auto opeHaut = [this] {
    int n = 0;
    for (const TFakeRequest& r : FServer.Requests())
      if (HakuKanta(r) == QStringLiteral("opthenk")) ++n;
    return n;
  };
  // The requests other than the main screen's event polls.
  const auto haut = [this] {
    int n = 0;
    for (const TFakeRequest& r : FServer.Requests())
      if (r.Command != "EVNT") ++n;
    return n;
  };
  const int ennen = haut();
  EXPECT_EQ(c->Opettajat()->GetNimi(2, false), QStringLiteral("Heikkinen Matti"));
  EXPECT_EQ(c->Opettajat()->Count(), 5);
  EXPECT_EQ(opeHaut(), 1);
  EXPECT_EQ(c->Opettajat()->GetLyhenne(4), QStringLiteral("PS"));
  EXPECT_EQ(opeHaut(), 1);
  EXPECT_EQ(haut(), ennen + 1) << "one search, no single loads";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // The caches go with the window.
  delete FForm;
  FForm = nullptr;
  EXPECT_EQ(OhjelmanCachet(), nullptr);
  EXPECT_EQ(ArvosanaCache(), nullptr);
}

}  // namespace
