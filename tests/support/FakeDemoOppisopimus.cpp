#include "support/FakeDemoOppisopimus.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryServer.h"

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using fakeserver::Latin1Tavut;

namespace {


// Adds fields to a card, keeping what it holds.
void OppisopimusKorttiLisaa(TFakeCardStore& Store, const QString& Kanta, int32_t Kortti,
                      const std::map<int32_t, QByteArray>& Lisat) {
  std::map<int32_t, QByteArray> k;
  Store.CardFields(Kanta, Kortti, k);
  for (const auto& [f, v] : Lisat) k[f] = v;
  Store.Put(Kanta, Kortti, k);
}

}  // namespace

void InstallFakeDemoOppisopimus(TFakeRegistryServer& Server) {
  TFakeCardStore& s = Server.State<TFakeCardStore>();
  // The school pays the benefits: its address and bank.
  OppisopimusKorttiLisaa(s, QStringLiteral("KoulunTiedot"), 1,
                   {{20, "Koulutie 1"}, {21, "02100 ESPOO"}, {42, Linkki(1)}, {220, "0123456-7"}});
  s.Put(QStringLiteral("pankit"), 1, {{2, "123456-789"}, {3, "Nordea"}, {4, "FI21 1234 5600 0007 85"}});
  s.Put(QStringLiteral("pankit"), 2, {{2, "500001-234"}, {3, "OP"}, {4, "FI79 5000 0120 3456 78"}});
  s.Put(QStringLiteral("elaskuoper"), 1, {{2, "NDEAFIHH"}, {3, "Nordea"}});
  s.Put(QStringLiteral("elaskuoper"), 2, {{2, "OKOYFIHH"}, {3, "OP"}});
  s.Put(QStringLiteral("laskutyypit"), 2, {{2, "Oppisopimuskoulutus"}, {2000, "456"}, {2001, "8"}});
  // Partner companies: a builder with its billing address and accounts, a
  // machine shop through its bank.
  s.Put(QStringLiteral("yhtkumppanit"), 3,
        {{2, "Rakennus Demo Oy"},
         {5, "1234567-8"},
         {8, "Rakentajantie 3"},
         {9, "33100 TAMPERE"},
         {13, "Laskutus, PL 12"},
         {6, "33101 TAMPERE"},
         {40, "1234567-8"},
         {43, "FI43 4300 0012 3456 78"},
         {44, Latin1Tavut("Säästöpankki")},
         {50, "FI50 5000 0500 0050 50"},
         {51, "S-Pankki"}});
  s.Put(QStringLiteral("yhtkumppanit"), 4,
        {{2, "Konepaja Demo Ky"}, {5, "2345678-9"}, {8, "Konetie 8"}, {9, "90100 OULU"}, {42, Linkki(2)}});
  // Workplaces: the builder's site with a bank of its own, the machine shop.
  s.Put(QStringLiteral("tyossaopp"), 1,
        {{2, Latin1Tavut("Rakennustyömaa Keskusta")},
         {8, "Keskustie 1"},
         {9, "33100 TAMPERE"},
         {5, "1234567-8"},
         {16, Linkki(3)},
         {130, Latin1Tavut("Säästöpankki")},
         {131, "FI13 1300 0013 1313 13"},
         {132, "FI13 1300 0013 1313 13"}});
  s.Put(QStringLiteral("tyossaopp"), 2,
        {{2, "Konepaja"}, {5, "2345678-9"}, {8, "Konetie 8"}, {9, "90100 OULU"}, {16, Linkki(4)}, {7, Linkki(2)},
         {132, "FI32 5000 0132 1321 32"}});
  s.Put(QStringLiteral("tyossaohj"), 1,
        {{2, Latin1Tavut("Työssäoppiminen, rakennus")},
         {15, LinkkiRivit({1})},
         {60, Linkki(1)},
         {203, LinkkiRivit({21, 22})},
         {1961, "TO-2026-1"}});
  s.Put(QStringLiteral("tyossaohj"), 2,
        {{2, Latin1Tavut("Työssäoppiminen, konepaja")},
         {15, LinkkiRivit({1})},
         {60, Linkki(2)},
         {203, LinkkiRivit({23})},
         {1961, "TO-2026-2"}});
  // The city's contract: the builder is billed, the municipality orders.
  OppisopimusKorttiLisaa(s, QStringLiteral("hankintasop"), 1,
                   {{15, LinkkiRivit({1})}, {16, Linkki(3)}, {65, Linkki(2)}, {70, LinkkiRivit({21, 22, 23})},
                    {149, "2500"}});
  // Apprentices 21-24: two rounds of 450 each; the builder's site employs
  // 21 and 22, the machine shop 23, 24 has no employer; the machine shop
  // pays half of 21's and 22's rounds.
  const QByteArray kierrokset = FakeMulti({FakePvm(2026, 9, 1), FakePvm(2026, 11, 1)});
  const char* const tilit[] = {"FI90 0000 0021 2121 21", "", "FI90 0000 0023 2323 23", ""};
  for (int32_t n = 21; n <= 24; ++n) {
    std::map<int32_t, QByteArray> k = {{2030, kierrokset},
                                       {2039, kierrokset},
                                       {2033, FakeMulti({"450", "450"})},
                                       {2034, FakeMulti({"Syyskuu", "Marraskuu"})},
                                       {2035, LinkkiRivit({2, 2})}};
    if (*tilit[n - 21]) {
      k[565] = tilit[n - 21];
      k[8341] = "Aktia";
    }
    if (n <= 23) {
      k[9215] = Linkki(n <= 22 ? 1 : 2);
      // The apprenticeship statistics: the contract, its workplace, the
      // qualification aimed at and the language of teaching.
      k[1767] = FakePvm(2025, 8, 1);
      k[1768] = FakePvm(2028, 7, 31);
      k[1950] = Linkki(n <= 22 ? 1 : 2);
      k[953] = Linkki(1);
      k[1992] = Linkki(2);
      k[226] = Linkki(1);
      k[44] = Linkki(1);
    }
    if (n <= 22) {
      k[8000] = LinkkiRivit({2});
      k[8002] = FakeMulti({"50"});
      k[8003] = LinkkiRivit({4});
    }
    OppisopimusKorttiLisaa(s, QStringLiteral("OppHenk"), n, k);
  }
}
