#include "support/FakeDemoPalvelin.h"

#include <map>
#include <utility>

#include "support/FakeDemoData.h"
#include "support/FakeDemoTekstit.h"
#include "support/FakeRegistryAsiakkaat.h"
#include "support/FakeRegistryHakijat.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeRegistryLomakkeet.h"
#include "support/FakeRegistryRekKomennot.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistrySuoritukset.h"
#include "support/FakeRegistryTyomaarat.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/FakeRegistryVarmistus.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriDemoPk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"

TFakeDemoInfo InstallFakeDemoPalvelin(TFakeRegistryServer& registry) {
  TFakeDemoInfo demo = InstallFakeDemoData(registry);
  InstallFakeDemoRunRights(registry, demo);
  InstallFakeDemoZuzoderuzid(registry);
  // The timetabling school's persons and the books its groups make.
  InstallFakeDemoPk(registry);
  InstallFakeDemoActivity(registry);
  // Applicants with identity codes and their move into the student register.
  InstallFakeRegistryHakijat(registry);
  // The web service's form definitions ("Lomakkeet").
  InstallFakeRegistryLomakkeet(registry);
  InstallFakeRegistryHallinto(registry);
  // Backups, invoices and pictures with their maintenance tasks.
  InstallFakeRegistryVarmistus(registry);
  // The student register's transfers answer with canned replies.
  InstallFakeRegistryRekKomennot(registry);
  // Funding forms, contracts and the school's and class TVT21's hour tables
  // for the workday report and calculators.
  InstallFakeDemoTyopaivat(registry);
  // The teachers' workload register, the demo school's teachers as cards.
  {
    const auto demoKoulu = RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QString());
    std::map<int32_t, std::pair<QByteArray, QByteArray>> opettajat;
    TSafeTList* opet = demoKoulu->Koulu()->Opettajat();
    for (int i = 0; i < opet->Count(); ++i) {
      const auto* o = static_cast<const TResurssi*>(VakriOlio(opet->Items(i)));
      if (o->SelkarKorttiNro() > 0) opettajat[o->SelkarKorttiNro()] = {o->Nimi().toLatin1(), o->Nimi2().toLatin1()};
    }
    InstallFakeTyomaarat(registry, opettajat);
  }
  // The searches of the demo (the timetabling import put in a wider one of
  // its own).
  InstallFakeDemoHaku(registry);
  // The calendar register and the maker's customers with their login keys.
  InstallFakeRegistryAsiakkaat(registry);
  // The study-record ordering, curriculum recomputation and printout, and
  // decision fields carried to students (last: it also answers "GETH").
  InstallFakeRegistrySuoritukset(registry);
  // The numbered texts of the search dialog's function subjects.
  const TFakeDemoTekstit tekstit = InstallFakeDemoTekstit(registry);
  demo.TextUser = tekstit.User;
  demo.TextPassword = tekstit.Password;
  return demo;
}
