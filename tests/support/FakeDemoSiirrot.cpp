#include "support/FakeDemoSiirrot.h"

#include <QByteArray>
#include <QString>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistryPrntArvot.h"
#include "support/FakeRegistryServer.h"

namespace {

// A compact integer of 1 to 255: one byte.
QByteArray Pieni(int Arvo) { return QByteArray(1, static_cast<char>(Arvo)); }

QByteArray Utf8(const char* Teksti) { return QString::fromUtf8(Teksti).toUtf8(); }

}  // namespace

void InstallFakeDemoSiirrot(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QString savers = QStringLiteral("savers");
  InstallFakeRegistryPrnt(server);
  // Report-editor printouts print their cards from the store.
  server.State<TFakePrntState>().Muutoin = FakeTulosteVastaaja(store);

  // Supplied with the service: the students' names as separated values,
  // and a query the server runs.
  store.Put(savers, 1,
            {{2, Utf8("Opiskelijoiden nimet (CSV)")},
             {3, "OppHenk"},
             {10, Pieni(4)},
             {11, ";"},
             {12, "1"},
             {13, "1"},
             {20, Pieni(1)},
             {100, "Data Sukunimi,0,\"K2\"\r\nData Etunimet,0,\"K3\"\r\nData Kotikunta,0,\"K60^K2\""}});
  store.Put(savers, 2,
            {{2, Utf8("Opiskelijat palvelimen kyselynä")},
             {3, "OppHenk"},
             {10, Pieni(5)},
             {100, "// Nimet ja kotikunnat\r\n#OUTPUT opiskelijat.txt\r\n#CHARSET UTF8\r\nSELECT K2, K3, K60 FROM OppHenk"}});
  // The captions' "^" part is the kind: 5 a query definition.
  store.SetConstant(savers, 1, -10, "4");
  store.SetConstant(savers, 2, -10, "5");

  store.Put(QStringLiteral("ownsavers"), 1,
            {{2, Utf8("Nimilista vakiomittaisena")},
             {3, "OppHenk"},
             {10, Pieni(3)},
             {15, Pieni(1)},
             {20, Pieni(2)},
             {100, "Data Sukunimi,15,\"K2\"\r\nData Etunimet,15,\"K3\"\r\nText ;,1,\"\"\r\nData Kotikunta,12,\"K60^K2\""}});

  // An import of the students' e-mail addresses from separated values; the
  // constant -10 is the type, which the wizard's list asks for.
  store.Put(QStringLiteral("OwnLoaders"), 1,
            {{2, Utf8("Opiskelijoiden sähköpostit (CSV)")},
             {3, "OppHenk"},
             {10, Pieni(2)},
             {11, ";"},
             {20, Pieni(4)},
             {100, Utf8("1,Opiskelijanumero\r\n2,Sukunimi\r\n3,Sähköpostiosoite")}});
  store.SetConstant(QStringLiteral("OwnLoaders"), 1, -10, "2");

  // The supplied definitions that read the route planner's answers: the
  // identity code and the answer's column, separated by commas.
  const struct {
    int32_t Nro;
    const char* Nimi;
    const char* Maaritys;
  } reitit[] = {{1, "Arcview, koulumatka", "1,Henkilötunnus\r\n3,Koulumatka kilometreinä"},
                {2, "Arcview, koulupiiri", "1,Henkilötunnus\r\n2,Koulupiiri"},
                {3, "ReittiGIS kuljetustiedot", "1,Henkilötunnus\r\n2,Koulukuljetuksessa"}};
  for (const auto& r : reitit) {
    store.Put(QStringLiteral("Loaders"), r.Nro,
              {{2, Utf8(r.Nimi)}, {3, "OppHenk"}, {10, Pieni(2)}, {11, ","}, {20, Pieni(1)}, {100, Utf8(r.Maaritys)}});
    store.SetConstant(QStringLiteral("Loaders"), r.Nro, -10, "2");
  }

  store.Put(QStringLiteral("querys"), 1,
            {{2, Utf8("Opiskelijat hakuehdolla")},
             {3, "OppHenk"},
             {100, "#OUTPUT $USERPROFILE/opiskelijat_$DATE(yyyymmdd).txt\r\nSELECT K2, K3 FROM OppHenk"}});
}
