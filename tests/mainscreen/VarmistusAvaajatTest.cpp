// The launcher opens the backup, invoicing and picture registers with
// their own controllers, found by the register's name.
#include <gtest/gtest.h>

#include <functional>

#include "mainscreen/PaaRuutuTestSupport.h"
#include "platform/Interaction.h"
#include "registry/register/BackupRuutu.h"
#include "registry/register/KuvaRuutu.h"
#include "registry/register/LaskutusRekRuutu.h"
#include "registry/register/RekRuutu.h"
#include "support/FakeRegistryVarmistus.h"

namespace {

using namespace paaruututest;

// Opens three registers by name from one logged-in main screen and checks the class of the
// controller behind each window. The windows are found through the components of Application, and
// each is deleted before the next register opens, so a lookup cannot return an earlier one.
class VarmistusAvaajatTest : public PaaRuutuFixture {};

TRekRuutu* VarmistusOhjain() {
  TRekRuutu* r = nullptr;
  // The loop has no break: with several register windows the last one wins, and with none the
  // result stays null.
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* w = dynamic_cast<TCustomRekRuutu*>(Application->Components(i))) r = w->Rekisteri();
  return r;
}

void SuljeVarmistusIkkunat() {
  // Counts down because a deleted component leaves the list: deleting index 1 of 3 moves index 2
  // to 1, which an upward loop would skip.
  for (int i = Application->ComponentCount() - 1; i >= 0; --i)
    if (auto* w = dynamic_cast<TCustomRekRuutu*>(Application->Components(i))) {
      w->SetForceClose(true);
      delete w;
    }
  Application->ProcessMessages();
}

TEST_F(VarmistusAvaajatTest, EachRegisterOpensWithItsController) {
  InstallFakeRegistryVarmistus(FServer);
  TInteractionScript script;
  TIsoPaaruutu& f = LoginAs(FDemo.AdminUser, FDemo.AdminPassword);
  const struct {
    const char* Nimi;
    std::function<bool(TRekRuutu*)> Luokka;
  } tapaukset[] = {
      {"backup", [](TRekRuutu* r) { return dynamic_cast<TBackupRuutu*>(r) != nullptr; }},
      {"Laskutus", [](TRekRuutu* r) { return dynamic_cast<TLaskutusRekRuutu*>(r) != nullptr; }},
      {"Kuvat", [](TRekRuutu* r) { return dynamic_cast<TKuvaRuutu*>(r) != nullptr; }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    f.AvaaRekisteri(nullptr, QString::fromLatin1(t.Nimi), QStringLiteral("Otsikko"), QByteArray(), 1);
    TRekRuutu* r = VarmistusOhjain();
    ASSERT_TRUE(r);
    EXPECT_TRUE(t.Luokka(r));
    // The name is compared in upper case, so "backup" is expected as "BACKUP".
    EXPECT_EQ(r->RekNimi(), QString::fromLatin1(t.Nimi).toUpper());
    SuljeVarmistusIkkunat();
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
