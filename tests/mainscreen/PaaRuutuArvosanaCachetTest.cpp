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
  // The demo's five teachers and six grade levels.
  EXPECT_EQ(c->Opettajat()->Count(), 5);
  EXPECT_EQ(c->GenericCache()->Count(), 6);
  ASSERT_NE(c->KurssiCache(), nullptr);

  // Grades, then the course types (a search and one batch of cards), the
  // teachers and the grade levels.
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
  EXPECT_EQ(jarjestys, (QStringList{"ARVL", "kurtype", "opthenk", "lkasteet"}));
  EXPECT_EQ(FServer.RequestsFor("ARVL").size(), 1u);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // The caches go with the window.
  delete FForm;
  FForm = nullptr;
  EXPECT_EQ(OhjelmanCachet(), nullptr);
  EXPECT_EQ(ArvosanaCache(), nullptr);
}

}  // namespace
