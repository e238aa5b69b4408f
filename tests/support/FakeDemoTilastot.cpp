#include "support/FakeDemoTilastot.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryServer.h"

using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using fakeserver::Latin1Tavut;

namespace {


QByteArray TilastoLinkki(int32_t Kortti) { return fakekansalliset::Linkki(Kortti); }

struct TTilastoPvm {
  int Y, M, D;
};

QByteArray TilastoPaiva(const TTilastoPvm& P) {
  return FakePvm(static_cast<unsigned>(P.Y), static_cast<unsigned>(P.M), static_cast<unsigned>(P.D));
}

// One period of the study right: its start, end (none: open, or up to the
// next period's start), state (3 present, 7 temporarily interrupted, 8
// graduated) and funding (a card of "rahoitus").
struct TTilastoJakso {
  TTilastoPvm Alku;
  TTilastoPvm Loppu;  // {0, 0, 0}: none
  int32_t Tila;
  int32_t Rahoitus;
};

// The student workday table: the rows of fields 10500 (start), 10508
// (end), 10509 (state) and 10510 (funding).
void TilastoJaksot(std::map<int32_t, QByteArray>& Kortti, const std::vector<TTilastoJakso>& Jaksot) {
  QList<QByteArray> alut, loput, tilat, rahoitukset;
  for (const TTilastoJakso& j : Jaksot) {
    alut << TilastoPaiva(j.Alku);
    loput << (j.Loppu.Y > 0 ? TilastoPaiva(j.Loppu) : QByteArray());
    tilat << fakekansalliset::Luku(j.Tila);
    rahoitukset << TilastoLinkki(j.Rahoitus);
  }
  Kortti[10500] = FakeMulti(alut);
  Kortti[10508] = FakeMulti(loput);
  Kortti[10509] = FakeMulti(tilat);
  Kortti[10510] = FakeMulti(rahoitukset);
}

// The attendance table from the school year that began in Alku up to
// 2025-2026: present every autumn and spring but the spring of Poissa.
void TilastoLasnaolot(std::map<int32_t, QByteArray>& Kortti, int Alku, int Poissa = 0) {
  QList<QByteArray> vuodet, syksyt, kevaat;
  for (int v = Alku; v <= 2025; ++v) {
    vuodet << QByteArray::number(v) + '-' + QByteArray::number(v + 1);
    syksyt << fakekansalliset::Luku(1);
    kevaat << fakekansalliset::Luku(v + 1 == Poissa ? 2 : 1);
  }
  Kortti[1690] = FakeMulti(vuodet);
  Kortti[1691] = FakeMulti(syksyt);
  Kortti[1692] = FakeMulti(kevaat);
}

// The code cards, after those of the national transfers.
constexpr int32_t kRahoitusVos = 3;         // "rahoitus": state-funded training
constexpr int32_t kRahoitusTyovoima = 4;    // "rahoitus": labour-market training
constexpr int32_t kNimikeSahkoasentaja = 3;  // "tutknimike"
constexpr int32_t kNimikeAutomaatio = 4;
constexpr int32_t kNimikeInsinoori = 1;      // "tutknimike" 1 of the national part: "123"
constexpr int32_t kTutkintoSahko = 1;        // "tutkinnot" 1: the electrical and automation qualification
constexpr int32_t kTutkintoTvt = 3;          // "tutkinnot": the engineering degree
constexpr int32_t kLaajuus180 = 1;           // "laajuudet"
constexpr int32_t kLaajuus240 = 2;
constexpr int32_t kEspoo = 3;                // "kunnat"

}  // namespace

void InstallFakeDemoTilastot(TFakeRegistryServer& Server) {
  using namespace fakedemotilastot;
  TFakeCardStore& s = Server.State<TFakeCardStore>();
  // The education provider's business identity code.
  s.PutField(QStringLiteral("KoulunTiedot"), 1, 47, "1987654-7");
  // Funding codes as the files write them, the titles of the electrical
  // qualification, its competence areas and the engineering degree with
  // its education code.
  s.Put(QStringLiteral("rahoitus"), kRahoitusVos, {{2, "1"}, {3, "valtionosuusrahoitus"}});
  s.Put(QStringLiteral("rahoitus"), kRahoitusTyovoima, {{2, "2"}, {3, Latin1Tavut("työvoimakoulutus")}});
  s.Put(QStringLiteral("tutknimike"), kNimikeSahkoasentaja, {{2, Latin1Tavut("Sähköasentaja")}, {3, "10117"}});
  s.Put(QStringLiteral("tutknimike"), kNimikeAutomaatio, {{2, "Automaatioasentaja"}, {3, "10118"}});
  s.Put(QStringLiteral("osaamalat"), 1, {{2, Latin1Tavut("Sähköasennuksen osaamisala")}, {3, "2051"}});
  s.Put(QStringLiteral("osaamalat"), 2, {{2, Latin1Tavut("Automaatioasennuksen osaamisala")}, {3, "2052"}});
  s.Put(QStringLiteral("tutkinnot"), kTutkintoTvt,
        {{2, Latin1Tavut("Tieto- ja viestintätekniikan koulutus (AMK)")},
         {3, "671112"},
         {5, "240"},
         {11, "671199"},
         {60, "0"},
         {240, TilastoLinkki(kLaajuus240)}});

  // What every one of them carries: the school, the language of teaching,
  // mother tongue, citizenship, country and municipality of residence.
  const QString opp = QStringLiteral("OppHenk");
  auto henkilo = [](const char* Suku, const char* Etu, int Vuosi, int Kk, int Pv, int Yksilo) {
    std::map<int32_t, QByteArray> k = {{2, Latin1Tavut(Suku)},
                                       {3, Latin1Tavut(Etu)},
                                       {4, Latin1Tavut(Etu).split(' ').front()},
                                       {5, fakekansalliset::Hetu(Vuosi, Kk, Pv, Yksilo)},
                                       {6, fakekansalliset::Luku(Yksilo % 2 ? 1 : 2)},
                                       {7, FakePvm(static_cast<unsigned>(Vuosi), static_cast<unsigned>(Kk),
                                                   static_cast<unsigned>(Pv))},
                                       {15, FakeMulti({TilastoLinkki(1)})},
                                       {43, TilastoLinkki(1)},
                                       {44, TilastoLinkki(1)},
                                       {50, TilastoLinkki(1)},
                                       {52, TilastoLinkki(1)},
                                       {60, TilastoLinkki(kEspoo)}};
    return k;
  };

  // Vocational students of the electrical and automation qualification,
  // aiming at the whole qualification (953) through its studies (1992),
  // 180 competence points.
  struct TAmmatillinen {
    const char* Suku;
    const char* Etu;
    int Vuosi, Kk, Pv, Yksilo;
    TTilastoPvm Alku;
    TTilastoPvm Paattyy;    // the planned end (260)
    TTilastoPvm Valmistui;  // the certificate (581, 580) and graduation date (203); {0, 0, 0}: none
    int32_t Nimike, Osaamisala, Koulutustyyppi;
    std::vector<TTilastoJakso> Jaksot;
  };
  const TAmmatillinen ammatilliset[] = {
      {"Koivisto", "Aleksi Juhani", 2007, 3, 14, 213, {2024, 8, 12}, {2027, 5, 31}, {0, 0, 0}, kNimikeSahkoasentaja,
       1, 1, {{{2024, 8, 12}, {0, 0, 0}, 3, kRahoitusVos}}},
      {"Mäkelä", "Venla Maria", 2006, 11, 2, 324, {2023, 8, 14}, {2026, 5, 29}, {2026, 5, 29}, kNimikeSahkoasentaja,
       1, 1, {{{2023, 8, 14}, {2026, 5, 28}, 3, kRahoitusVos}, {{2026, 5, 29}, {0, 0, 0}, 8, kRahoitusVos}}},
      // Moved to labour-market training in August: two fundings in the year.
      {"Hiltunen", "Oskari", 1998, 6, 21, 457, {2025, 1, 7}, {2027, 6, 30}, {0, 0, 0}, kNimikeAutomaatio, 2, 2,
       {{{2025, 1, 7}, {2026, 7, 31}, 3, kRahoitusVos}, {{2026, 8, 1}, {0, 0, 0}, 3, kRahoitusTyovoima}}},
  };
  int32_t nro = kEkaAmmatillinen;
  for (const TAmmatillinen& a : ammatilliset) {
    std::map<int32_t, QByteArray> k = henkilo(a.Suku, a.Etu, a.Vuosi, a.Kk, a.Pv, a.Yksilo);
    k[200] = TilastoPaiva(a.Alku);
    k[259] = TilastoPaiva(a.Alku);
    k[260] = TilastoPaiva(a.Paattyy);
    k[225] = TilastoLinkki(a.Nimike);
    k[226] = TilastoLinkki(kTutkintoSahko);
    k[234] = fakekansalliset::Luku(a.Koulutustyyppi);
    k[240] = TilastoLinkki(kLaajuus180);
    k[953] = fakekansalliset::Luku(1);
    k[956] = TilastoLinkki(a.Osaamisala);
    k[1992] = fakekansalliset::Luku(2);
    k[7999] = "1.2.246.562.24." + QByteArray::number(40000000000LL + 1357913 * nro);
    if (a.Valmistui.Y > 0) {
      k[203] = TilastoPaiva(a.Valmistui);
      k[580] = FakeMulti({TilastoPaiva(a.Valmistui)});
      k[581] = FakeMulti({fakekansalliset::Luku(1)});
    } else {
      // Present the whole school year (the student-aid transfers ask).
      k[306] = fakekansalliset::Luku(1);
    }
    TilastoJaksot(k, a.Jaksot);
    s.Put(opp, nro++, k);
  }

  // Students of the engineering degree in information technology (software
  // engineering), youth training of 240 credits funded by the state, and
  // graduated engineers with their degree certificates.
  struct TAmk {
    const char* Suku;
    const char* Etu;
    int Vuosi, Kk, Pv, Yksilo;
    TTilastoPvm Alku;
    TTilastoPvm Valmistui;  // {0, 0, 0}: studying
    int Poissa;             // the spring absent in the attendance table, 0: none
    std::vector<TTilastoJakso> Jaksot;
  };
  const TAmk amk[] = {
      {"Rautio", "Emma Sofia", 2003, 4, 9, 528, {2023, 8, 28}, {0, 0, 0}, 0, {{{2023, 8, 28}, {0, 0, 0}, 3, kRahoitusVos}}},
      {"Hakala", "Joonas", 2005, 12, 1, 635, {2025, 8, 25}, {0, 0, 0}, 0, {{{2025, 8, 25}, {0, 0, 0}, 3, kRahoitusVos}}},
      // Interrupted for the spring of 2025, back in the autumn.
      {"Väisänen", "Iida", 2002, 2, 17, 742, {2022, 8, 29}, {0, 0, 0}, 2025,
       {{{2022, 8, 29}, {0, 0, 0}, 3, kRahoitusVos},
        {{2025, 1, 7}, {2025, 7, 31}, 7, kRahoitusVos},
        {{2025, 8, 1}, {0, 0, 0}, 3, kRahoitusVos}}},
      {"Lindqvist", "Elias", 2001, 7, 30, 853, {2021, 8, 30}, {2025, 12, 19}, 0,
       {{{2021, 8, 30}, {0, 0, 0}, 3, kRahoitusVos}, {{2025, 12, 19}, {0, 0, 0}, 8, kRahoitusVos}}},
      {"Kettunen", "Aada", 2002, 10, 5, 964, {2022, 8, 29}, {2026, 6, 5}, 0,
       {{{2022, 8, 29}, {0, 0, 0}, 3, kRahoitusVos}, {{2026, 6, 5}, {0, 0, 0}, 8, kRahoitusVos}}},
  };
  nro = kEkaAmk;
  for (const TAmk& a : amk) {
    std::map<int32_t, QByteArray> k = henkilo(a.Suku, a.Etu, a.Vuosi, a.Kk, a.Pv, a.Yksilo);
    k[200] = TilastoPaiva(a.Alku);
    k[259] = TilastoPaiva(a.Alku);
    k[225] = TilastoLinkki(kNimikeInsinoori);
    k[226] = TilastoLinkki(kTutkintoTvt);
    k[228] = TilastoLinkki(1);
    k[229] = TilastoLinkki(1);
    k[234] = fakekansalliset::Luku(1);
    k[240] = TilastoLinkki(kLaajuus240);
    k[550] = TilastoLinkki(kRahoitusVos);
    if (a.Valmistui.Y > 0) {
      k[203] = TilastoPaiva(a.Valmistui);
      k[580] = FakeMulti({TilastoPaiva(a.Valmistui)});
      k[581] = FakeMulti({fakekansalliset::Luku(1)});
    } else {
      // Present the whole school year (the student-aid transfers ask).
      k[306] = fakekansalliset::Luku(1);
    }
    TilastoLasnaolot(k, a.Alku.Y, a.Poissa);
    TilastoJaksot(k, a.Jaksot);
    s.Put(opp, nro++, k);
  }
  // The links the display lines follow.
  s.SetLink(QStringLiteral("opphenk"), 229, QStringLiteral("suuntvaiht"));
  s.SetLink(QStringLiteral("opphenk"), 225, QStringLiteral("tutknimike"));
  s.SetLink(QStringLiteral("opphenk"), 228, QStringLiteral("koulohjelmat"));
}
