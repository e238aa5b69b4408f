#include "support/FakeDemoPalvelin.h"

#include <QStringList>
#include <map>
#include <mutex>
#include <utility>

#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoEPerusteet.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOppisopimus.h"
#include "support/FakeDemoPkPohja.h"
#include "support/FakeDemoTekstit.h"
#include "support/FakeDemoTilastot.h"
#include "support/FakeRegistryAsiakkaat.h"
#include "support/FakeRegistryHakijat.h"
#include "support/FakeRegistryHallinto.h"
#include "support/FakeDemoLaskutettavat.h"
#include "support/FakeRegistryLaskutus.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryPk.h"
#include "support/FakeRegistryLomakkeet.h"
#include "support/FakeRegistryRekKomennot.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistrySuoritukset.h"
#include "support/FakeRegistryTyomaarat.h"
#include "support/FakeRegistryTyopaivat.h"
#include "support/FakeRegistryVarmistus.h"
#include "support/FakeSearchLines.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriDemoPk.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

fakeserver::TFakeKentta TyomaaraKentta(int32_t Nro, int32_t Tyyppi, const char* Nimi, const char* Link = "") {
  fakeserver::TFakeKentta k;
  k.Numero = Nro;
  k.Tyyppi = Tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
  k.LinkKanta = QString::fromLatin1(Link);
  if (!k.LinkKanta.isEmpty()) k.LinkMuoto = QStringLiteral("K2&K3");
  return k;
}

// The workload register's fields as the transfer from timetabling writes
// them (teacher, pay period, customer, dates, hours), its form and one
// teacher's month.
void DemoTyomaarat(TFakeRegistryServer& registry) {
  TFakeCardStore& store = registry.State<TFakeCardStore>();
  const QString kanta = QStringLiteral("opttyomaarat");
  store.Put(kanta, 0,
            fakeserver::FakeNollaKortti({TyomaaraKentta(1, 6, "Arkistoitu"), TyomaaraKentta(2, 0, "Nimi"),
                                         TyomaaraKentta(3, -1, "Opettaja", "OptHenk"),
                                         TyomaaraKentta(5, 0, "Palkkakausi"), TyomaaraKentta(6, 0, "Siirretty"),
                                         TyomaaraKentta(8, 0, "Asiakas"), TyomaaraKentta(52, 4, "Alkaa"),
                                         TyomaaraKentta(53, 4, "Päättyy"), TyomaaraKentta(90, 1, "Tunnit")}));
  const QString sivu = QStringLiteral("Tiedot");
  auto paikka = [&sivu](int32_t Nro, const char* Tyyppi, int Left, int Top, int Width) {
    fakeserver::TFakeAsettelu a = fakeserver::FakePaikka(Nro, sivu, QString::fromLatin1(Tyyppi), Left, Top, Width);
    a.ReadGroups = {1, 2, 3};
    a.WriteGroups = {1, 3};
    return a;
  };
  store.Put(kanta + QStringLiteral(".knt"), 1,
            fakeserver::FakeAsetteluKortti({sivu},
                                           {paikka(2, "txt", 8, 8, 250), paikka(3, "lnk", 270, 8, 200),
                                            paikka(5, "txt", 8, 56, 120), paikka(8, "txt", 140, 56, 120),
                                            paikka(52, "pvm", 270, 56, 100), paikka(53, "pvm", 380, 56, 100),
                                            paikka(90, "num", 8, 104, 80), paikka(6, "txt", 100, 104, 120)},
                                           {}));
  store.Put(kanta, 1,
            {{2, "Laine Sari 8/2026"}, {3, fakeopplisa::Linkki(1)}, {5, "2026-08"}, {6, "1"}, {8, "DEMO"},
             {52, fakeserver::FakePvm(2026, 8, 1)}, {53, fakeserver::FakePvm(2026, 8, 31)}, {90, "22"}});
  TFakeRegistryState& s = registry.State<TFakeRegistryState>();
  std::lock_guard<std::mutex> hold(s.Mutex);
  if (!s.FindRegister(kanta + QStringLiteral(".knt"))) {
    TFakeRegister r;
    r.Name = kanta + QStringLiteral(".knt");
    r.Fi = r.Sv = r.En = QStringLiteral("hide");
    s.Registers.push_back(r);
  }
}

// Executing grade books (mode 1) as the server does it: each book's
// performances go to its students' study records under the book's course,
// the book is marked executed and the server notes what it did, a line per
// book.
void DemoToimeenpano(TFakeRegistryServer& registry) {
  const TFakeHandler perus = registry.Handler("TOPA");
  registry.SetHandler("TOPA", [perus](const TFakeRequest& req, TFakeRegistryServer& srv) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    if (p.IntAt(0) == 1) {
      TFakeCardStore& store = srv.State<TFakeCardStore>();
      QStringList rivit;
      for (int32_t kirja : fakeserver::Int32s(p.RawAt(2))) {
        const QString nimi = fakeserver::DecodeText(store.Field(QStringLiteral("PkHenk"), kirja, 2));
        const int32_t kurssi = fakesearch::LinkNumber(store.Field(QStringLiteral("PkHenk"), kirja, 1000));
        if (kurssi <= 0) {
          rivit << QStringLiteral("%1: arviointikirjalla ei ole kurssia, mitään ei siirretty.").arg(nimi);
          continue;
        }
        std::map<int32_t, QByteArray> suoritukset;
        store.CardFields(QStringLiteral("PkSuor"), kirja, suoritukset);
        int lkm = 0;
        for (const auto& [opiskelija, pala] : suoritukset) {
          if (opiskelija <= 0 || pala.isEmpty()) continue;
          store.PutField(QStringLiteral("OppSuor"), opiskelija, kurssi, pala);
          ++lkm;
        }
        store.PutField(QStringLiteral("PkHenk"), kirja, 1001, "1");
        rivit << QStringLiteral("%1: %2 opiskelijan suoritukset siirretty opiskelijarekisteriin.").arg(nimi).arg(lkm);
      }
      TFakeToimeenpano& tila = srv.State<TFakeToimeenpano>();
      std::lock_guard<std::mutex> hold(tila.Mutex);
      if (tila.Virheet.isEmpty()) tila.Virheet = rivit.join(QStringLiteral("\r\n"));
    }
    return perus(req, srv);
  });
}

}  // namespace

TFakeDemoInfo InstallFakeDemoPalvelin(TFakeRegistryServer& registry) {
  TFakeDemoInfo demo = InstallFakeDemoData(registry);
  InstallFakeDemoRunRights(registry, demo);
  InstallFakeDemoZuzoderuzid(registry);
  // The timetabling school's persons and the books its groups make.
  InstallFakeDemoPk(registry);
  DemoToimeenpano(registry);
  // A grade book of thirty students with the course's other grades and the
  // grades' keys, and the grade-book page's server commands.
  InstallFakeDemoPkPohja(registry);
  // The demo school assesses other grades with teacher, date and remarks:
  // the book's "Muokkaa ...-arviointia" opens the partial assessment window.
  registry.State<TFakeCardStore>().PutField(QStringLiteral("KoulunTiedot"), 1, 1107, "1");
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
    DemoTyomaarat(registry);
  }
  // The calendar register and the maker's customers with their login keys.
  InstallFakeRegistryAsiakkaat(registry);
  // The study-record ordering, curriculum recomputation and printout, and
  // decision fields carried to students (last: it also answers "GETH").
  InstallFakeRegistrySuoritukset(registry);
  // The national transfers: the school's codes, code registers, transfer
  // students and the joint application's grade rows (after the above: it
  // adds fields to their cards and follows links in display lines).
  InstallFakeDemoKansalliset(registry);
  // The searches of the demo, over the wider ones that the timetabling
  // import and the national transfers put in: saved printouts and searches
  // answer from their own registers, and the calendar shows its dates.
  InstallFakeDemoHaku(registry);
  InstallFakeKalenteriHaku(registry);
  InstallFakeDemoEPerusteet(registry);
  // The invoice export and the reference payments.
  InstallFakeRegistryLaskutus(registry);
  // What the invoicers bill: the library's loans.
  InstallFakeDemoLaskutettavat(registry);
  // Workplace instruction, procurement contracts and apprentices to bill.
  InstallFakeDemoOppisopimus(registry);
  // Vocational and polytechnic students of the statistics files.
  InstallFakeDemoTilastot(registry);
  // The numbered texts of the search dialog's function subjects.
  const TFakeDemoTekstit tekstit = InstallFakeDemoTekstit(registry);
  demo.TextUser = tekstit.User;
  demo.TextPassword = tekstit.Password;
  return demo;
}
