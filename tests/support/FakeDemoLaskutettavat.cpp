#include "support/FakeDemoLaskutettavat.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryServer.h"

namespace {

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using fakeserver::Latin1Tavut;


// Loans of the autumn of 2026: a student's book never billed, a teacher's
// book priced by the item, a class set with a loan billed in January and
// still out, a returned one, one of a type never billed, and an item on
// the shelf. Student 1 has two loans on two cards.
void DemoKirjasto(TFakeCardStore& Store) {
  Store.Put(QStringLiteral("lainatyypit"), 1, {{2, "Maksullinen laina"}});
  Store.Put(QStringLiteral("lainatyypit"), 2, {{2, "Maksuton laina"}});
  Store.Put(QStringLiteral("tnimike"), 21,
            {{2, "Kirjastomaksu"}, {3, "KIR"}, {9, "Kirjastomaksu"}, {10, "Biblioteksavgift"}, {30, Linkki(2)}});
  const QString kanta = QStringLiteral("kirjasto");
  Store.Put(kanta, 1,
            {{2, Latin1Tavut("Pitkä matematiikka 1")},
             {3, Latin1Tavut("Kivelä")},
             {28, "32,50"},
             {51, Linkki(1)},
             {55, FakePvm(2026, 8, 17)},
             {173, Linkki(21)}});
  Store.Put(kanta, 2,
            {{2, Latin1Tavut("Opettajan käsikirja")},
             {28, "49,90"},
             {50, Linkki(2)},
             {55, FakePvm(2026, 9, 1)},
             {173, Linkki(21)}});
  Store.Put(kanta, 3,
            {{2, Latin1Tavut("Seitsemän veljestä, luokkasarja")},
             {3, "Aleksis Kivi"},
             {28, "18,00"},
             {173, Linkki(21)},
             {200, LinkkiRivit({1, 1, 2, 1})},
             {201, LinkkiRivit({2, 3, 4, 1})},
             {203, FakeMulti({FakePvm(2026, 8, 20), FakePvm(2026, 8, 20), FakePvm(2026, 8, 20), FakePvm(2026, 1, 12)})},
             {205, FakeMulti({"", FakePvm(2026, 9, 30)})},
             {209, FakeMulti({"", "", "", "15,00"})},
             {210, FakeMulti({"", "", "", FakePvm(2026, 1, 15)})}});
  Store.Put(kanta, 4, {{2, "Tietosanakirja"}, {28, "60,00"}});
}

// Two families: Aino Aalto's guardian, and the guardian of three
// Heikkinen children (5, 17 and 29), the second in the lower fee class.
// Their subjects: the choir's and physical education's own prices.
void DemoHuoltajat(TFakeCardStore& Store) {
  const QString huoltaja = QStringLiteral("Huoltaja");
  Store.Put(huoltaja, 1,
            {{2, "Aalto"}, {3, "Pirjo"}, {5, "Kauppakatu 1"}, {6, "02100 Espoo"}, {7, "040 123 4500"}});
  Store.Put(huoltaja, 2,
            {{2, "Heikkinen"}, {3, "Hanna"}, {5, "Rantatie 5"}, {6, "01300 Vantaa"}, {7, "050 222 3344"}});
  Store.PutField(QStringLiteral("ainekoodit"), 4, 20, "60");
  Store.PutField(QStringLiteral("ainekoodit"), 5, 20, "40");
  const struct {
    int32_t Opiskelija, Huoltaja, Luokka;
  } lapset[] = {{1, 1, 1}, {5, 2, 1}, {17, 2, 2}, {29, 2, 1}};
  const QString opp = QStringLiteral("OppHenk");
  for (const auto& l : lapset) {
    Store.PutField(opp, l.Opiskelija, 105, Linkki(l.Huoltaja));
    Store.PutField(opp, l.Opiskelija, 298, "1");
    Store.PutField(opp, l.Opiskelija, 365, QByteArray(1, static_cast<char>(l.Luokka)));
    Store.PutField(opp, l.Opiskelija, 180, Linkki(4));
    Store.PutField(opp, l.Opiskelija, 2500, "45");
    if (l.Opiskelija == 1) continue;
    Store.PutField(opp, l.Opiskelija, 181, Linkki(5));
    Store.PutField(opp, l.Opiskelija, 2510, "30");
  }
}

// A folk high school's courses: a course type with accommodation and one
// without, a course of each with its fees, and student 6 completed both
// this autumn.
void DemoKansanopisto(TFakeCardStore& Store) {
  const QString tyypit = QStringLiteral("KurType");
  Store.Put(tyypit, 11, {{2, "Kansanopisto, majoituksella"}, {100, QByteArray(1, '\x01')}});
  Store.Put(tyypit, 12, {{2, Latin1Tavut("Kansanopisto, päiväkurssi")}, {100, QByteArray(1, '\x02')}});
  const QString kurssit = QStringLiteral("Kurssit");
  Store.Put(kurssit, 41,
            {{2, "Kuvataiteen syyskurssi"}, {3, "KUV"}, {7, Linkki(11)}, {11, Linkki(1)}, {172, "120"},
             {190, "15"}, {191, "80"}, {192, "60"}, {193, "30"}});
  Store.Put(kurssit, 42,
            {{2, Latin1Tavut("Kädentaitojen iltakurssi")}, {3, "KAD"}, {7, Linkki(12)}, {11, Linkki(1)}, {172, "45"},
             {193, "10"}});
  // Grade card 5 (8) counts in course invoicing.
  Store.Put(QStringLiteral("OppSuor"), 6,
            {{41, fakedemoopsi::Suoritus(2026, 5, 2026, 10, 30, 0, 11)},
             {42, fakedemoopsi::Suoritus(2026, 5, 2026, 11, 27, 0, 12)}});
}

}  // namespace

void InstallFakeDemoLaskutettavat(TFakeRegistryServer& Server) {
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  DemoKirjasto(store);
  DemoHuoltajat(store);
  DemoKansanopisto(store);
}
