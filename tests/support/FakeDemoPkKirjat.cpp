#include "support/FakeDemoPkKirjat.h"

#include "support/FakeCardStore.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

namespace {

TFakeKentta PkKentta(int32_t Nro, int32_t Tyyppi, const char* Nimi, const char* Linkki = "") {
  TFakeKentta k;
  k.Numero = Nro;
  k.Tyyppi = Tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
  k.LinkKanta = QString::fromLatin1(Linkki);
  if (*Linkki) k.LinkMuoto = QStringLiteral("K2+\" \"+K3");
  return k;
}

}  // namespace

void InstallFakeDemoPkKirjat(TFakeRegistryServer& Server) {
  {
    TFakeRegistryState& s = Server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const char* nimi : {"PkHenk", "PkSuor", "PkHenk.knt"}) {
      if (s.FindRegister(QString::fromLatin1(nimi))) continue;
      TFakeRegister r;
      r.Name = QString::fromLatin1(nimi);
      r.Fi = r.Sv = r.En = QString::fromLatin1(nimi).endsWith(QLatin1String(".knt")) ? QStringLiteral("hide")
                                                                                       : QStringLiteral("Arviointikirjat");
      s.Registers.push_back(r);
    }
  }
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  const QString kanta = QStringLiteral("PkHenk");
  store.Put(kanta, 0,
            FakeNollaKortti({PkKentta(1, 6, "Arkistoitu"), PkKentta(2, 0, "Ryhmän nimi"),
                             PkKentta(3, 0, "Kurssi"), PkKentta(4, 4, "Päättymispäivä"),
                             PkKentta(6, -1, "Opettaja", "Opettajat"), PkKentta(30, 1, "Arviointikirjan tyyppi"),
                             PkKentta(40, 7, "Lisätiedot"), PkKentta(1001, 0, "Toimeenpanotiedot")}));
  const QString sivu = QStringLiteral("Arviointikirja");
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({sivu},
                               {FakePaikka(2, sivu, QStringLiteral("txt"), 8, 8, 220),
                                FakePaikka(3, sivu, QStringLiteral("txt"), 240, 8, 220),
                                FakePaikka(4, sivu, QStringLiteral("pvm"), 8, 56, 120),
                                FakePaikka(30, sivu, QStringLiteral("num"), 240, 56, 220),
                                FakePaikka(40, sivu, QStringLiteral("txt"), 8, 104, 452)},
                               {}));
  store.Put(kanta, 1,
            {{2, "Matematiikka 7A"}, {3, "MA7"}, {4, FakePvm(2027, 5, 31)}, {30, "3"}, {40, "Syksyn jakso"}});
  store.Put(kanta, 2, {{2, "Historia 7B"}, {3, "HI7"}, {4, FakePvm(2027, 5, 31)}, {30, "3"}});
  // Reading, editing, new cards, printing, searching, the sort order and
  // the book operations (244-252).
  const QByteArray oikeudet("\x01\x02\x03\x05\x06\x0f\x14\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc", 16);
  const QString ryhmat = QStringLiteral("groups");
  store.PutField(ryhmat, 1, 1000, store.Field(ryhmat, 1, 1000) + FakeDemoRights({{"pkhenk", oikeudet}}));
}
