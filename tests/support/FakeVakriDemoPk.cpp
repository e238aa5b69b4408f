#include "support/FakeVakriDemoPk.h"

#include <QSet>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryPk.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliKantaExport.h"

void InstallFakeDemoPk(TFakeRegistryServer& Server) {
  InstallFakeRegistryToimeenpano(Server);
  {
    // The books the transfer makes, and the rooms and units it reads.
    TFakeRegistryState& s = Server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    const char* const rekisterit[][2] = {{"PkHenk", "Arviointikirjat"},
                                         {"PkSuor", "Arviointikirjojen suoritukset"},
                                         {"HneHenk", "Huoneet"},
                                         {"yksikot", "hide"}};
    for (const auto& r : rekisterit) {
      if (s.FindRegister(QString::fromLatin1(r[0]))) continue;
      TFakeRegister uusi;
      uusi.Name = QString::fromLatin1(r[0]);
      uusi.Fi = uusi.Sv = uusi.En = QString::fromUtf8(r[1]);
      s.Registers.push_back(uusi);
    }
  }
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  // The transfer's searches read fields through links and joined texts.
  fakesearch::Install(Server, store);
  const std::unique_ptr<TCliKantaExport> vienti =
      RakennaFakeVakriKoulu(FakeVakriDemoTiedostonKoko(), QStringLiteral("Demolukio"));
  TVakriKoulu* k = vienti->Koulu();
  auto tunnus = [](TVakriBaseClass* o) {
    auto* r = dynamic_cast<TResurssi*>(o);
    return r ? r->Tunnistus().toUtf8() : QByteArray();
  };
  for (int i = 0; i < k->Oppilaat()->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(k->Oppilaat()->Items(i));
    std::map<int32_t, QByteArray> kortti = {{15, fakeserver::FakeMulti({QByteArray(1, 1)})}, {40000, tunnus(o)}};
    // The surname and the first names as the timetable holds them apart;
    // the call name is the first of the first names.
    if (auto* r = dynamic_cast<TResurssi*>(o)) {
      kortti[2] = r->Nimi().toUtf8();
      kortti[3] = r->Nimi2().toUtf8();
      kortti[4] = r->Nimi2().section(QLatin1Char(' '), 0, 0).toUtf8();
    }
    // The sex and the grade level the timetable knows them by, as the
    // student register holds them (the choice 1 or 2, a link to the level).
    if (auto* opp = dynamic_cast<TOppilas*>(o)) {
      if (opp->Sukupuoli() == 1 || opp->Sukupuoli() == 2) kortti[6] = QByteArray(1, static_cast<char>(opp->Sukupuoli()));
      const int aste = opp->LkAste().toInt();
      if (aste > 0 && aste < 256 && !store.CardBytes(QStringLiteral("lkasteet"), aste).isEmpty())
        kortti[9] = QByteArray(1, static_cast<char>(aste));
    }
    // At the card number the timetable knows the student by.
    const auto* r = dynamic_cast<TResurssi*>(o);
    const int32_t nro = r && r->SelkarKorttiNro() > 0 ? r->SelkarKorttiNro() : 2000 + i;
    store.Put(QStringLiteral("opphenk"), nro, kortti);
  }
  // A teacher the registry knows keeps its card, which gets the timetable
  // identifier; the others get cards by their surname and first names, as
  // the registry lists teachers.
  for (int i = 0; i < k->Opettajat()->Count(); ++i) {
    auto* o = dynamic_cast<TResurssi*>(VakriOlio(k->Opettajat()->Items(i)));
    if (!o) continue;
    const int32_t nro = o->SelkarKorttiNro() > 0 ? o->SelkarKorttiNro() : 500 + i;
    std::map<int32_t, QByteArray> kortti;
    store.CardFields(QStringLiteral("opthenk"), nro, kortti);
    kortti.try_emplace(2, QString(o->Nimi()).toLatin1());
    kortti.try_emplace(3, QString(o->Nimi2()).toLatin1());
    kortti.try_emplace(5, QString(o->Nimi2()).section(QLatin1Char(' '), 0, 0).toLatin1());
    kortti.try_emplace(15, fakeserver::FakeMulti({QByteArray(1, 1)}));
    // In the names' encoding: a hit joins the identifier with them.
    kortti[40000] = fakeserver::Utf8OrLatin1(o->Tunnistus());
    store.Put(QStringLiteral("opthenk"), nro, kortti);
  }
  for (int i = 0; i < k->Huoneet()->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(k->Huoneet()->Items(i));
    store.Put(QStringLiteral("hnehenk"), 300 + i,
              {{2, o->LongCaption().toUtf8()}, {3, o->Caption().toUtf8()}, {40000, tunnus(o)}});
  }
  // The registry's courses by name: a course it already has is not made
  // twice. The others at the numbers the timetable's courses carry.
  QSet<QByteArray> nimet;
  for (const auto& [nro, kortti] : store.Cards(QStringLiteral("kurssit")))
    if (kortti.count(2)) nimet.insert(QString::fromLatin1(kortti.at(2)).toUtf8());
  for (int i = 0; i < k->Kurssit()->Count(); ++i) {
    auto* c = static_cast<TKurssi*>(VakriOlio(k->Kurssit()->Items(i)));
    if (nimet.contains(c->Nimi().toUtf8())) continue;
    const int32_t nro = c->SelkarKorttiNro() > 0 ? c->SelkarKorttiNro() : 800 + i;
    store.Put(QStringLiteral("kurssit"), nro,
              {{2, c->Nimi().toUtf8()}, {3, c->Lyhenne().toUtf8()}, {4, c->KurssiKoodi().toUtf8()}});
  }
  // The demo's course types where it has none.
  if (store.CardBytes(QStringLiteral("kurtype"), 1).isEmpty()) {
    store.Put(QStringLiteral("kurtype"), 1, {{2, QByteArray("Pakollinen")}});
    store.Put(QStringLiteral("kurtype"), 2, {{2, QByteArray("Syventävä")}});
  }
  if (store.CardBytes(QStringLiteral("kouluntiedot"), 1).isEmpty())
    store.Put(QStringLiteral("kouluntiedot"), 1, {{2, QByteArray("Demolukio")}});
}
