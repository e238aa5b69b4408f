#include "support/FakeDemoLaskutettavat.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRegistryServer.h"

namespace {

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;

QByteArray DemoTeksti(const char* Utf8) { return QString::fromUtf8(Utf8).toLatin1(); }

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
            {{2, DemoTeksti("Pitkä matematiikka 1")},
             {3, DemoTeksti("Kivelä")},
             {28, "32,50"},
             {51, Linkki(1)},
             {55, FakePvm(2026, 8, 17)},
             {173, Linkki(21)}});
  Store.Put(kanta, 2,
            {{2, DemoTeksti("Opettajan käsikirja")},
             {28, "49,90"},
             {50, Linkki(2)},
             {55, FakePvm(2026, 9, 1)},
             {173, Linkki(21)}});
  Store.Put(kanta, 3,
            {{2, DemoTeksti("Seitsemän veljestä, luokkasarja")},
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

}  // namespace

void InstallFakeDemoLaskutettavat(TFakeRegistryServer& Server) {
  DemoKirjasto(Server.State<TFakeCardStore>());
}
