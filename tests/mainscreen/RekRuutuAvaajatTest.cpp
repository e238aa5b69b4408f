// The launcher opens the administration registers with their own
// controllers, found by the register's name.
#include <gtest/gtest.h>

#include <functional>

#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Interaction.h"
#include "registry/register/ArvosanaLkRekRuutu.h"
#include "registry/register/KouluRekRuutu.h"
#include "registry/register/OpsiRekRuutu.h"
#include "registry/register/PasswdRekRuutu.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/rekform.h"
#include "support/FakeRegistryHallinto.h"

namespace {

using namespace paaruututest;

class RekRuutuAvaajatTest : public PaaRuutuFixture {};

// The register window's controller: the one window the launcher opened.
TRekRuutu* AvattuOhjain() {
  TRekRuutu* r = nullptr;
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* w = dynamic_cast<TCustomRekRuutu*>(Application->Components(i))) r = w->Rekisteri();
  return r;
}

void SuljeIkkunat() {
  for (int i = Application->ComponentCount() - 1; i >= 0; --i)
    if (auto* w = dynamic_cast<TCustomRekRuutu*>(Application->Components(i))) {
      w->SetForceClose(true);
      delete w;
    }
  Application->ProcessMessages();
}

TEST_F(RekRuutuAvaajatTest, EachRegisterOpensWithItsController) {
  InstallFakeRegistryHallinto(FServer);
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  const struct {
    const char* Nimi;
    std::function<bool(TRekRuutu*)> Luokka;
  } tapaukset[] = {
      {"KoulunTiedot", [](TRekRuutu* r) { return dynamic_cast<TKouluRekRuutu*>(r) != nullptr; }},
      {"groups", [](TRekRuutu* r) { return dynamic_cast<TGroupRekRuutu*>(r) != nullptr; }},
      {"Passwd", [](TRekRuutu* r) { return dynamic_cast<TPasswdRekRuutu*>(r) != nullptr; }},
      {"wpasswd", [](TRekRuutu* r) { return dynamic_cast<TWPasswdRekRuutu*>(r) != nullptr; }},
      {"viestijono", [](TRekRuutu* r) { return dynamic_cast<TViestiJonoRekRuutu*>(r) != nullptr; }},
      {"log", [](TRekRuutu* r) { return dynamic_cast<TVirheetRekRuutu*>(r) != nullptr; }},
      {"laskutyypit", [](TRekRuutu* r) { return dynamic_cast<TSimpleRekRuutu*>(r) != nullptr; }},
      {"Arvosana", [](TRekRuutu* r) { return dynamic_cast<TArvosanaRekRuutu*>(r) != nullptr; }},
      {"Kurssit", [](TRekRuutu* r) { return dynamic_cast<TKurssiRekRuutu*>(r) != nullptr; }},
      {"KurType", [](TRekRuutu* r) { return dynamic_cast<TKurTypeRekRuutu*>(r) != nullptr; }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    f.AvaaRekisteri(nullptr, QString::fromLatin1(t.Nimi), QStringLiteral("Otsikko"), QByteArray(), 1);
    TRekRuutu* r = AvattuOhjain();
    ASSERT_TRUE(r);
    EXPECT_TRUE(t.Luokka(r));
    EXPECT_EQ(r->RekNimi(), QString::fromLatin1(t.Nimi).toUpper());
    SuljeIkkunat();
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
