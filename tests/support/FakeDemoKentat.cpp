#include "support/FakeDemoKentat.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

namespace {

struct TDemoMaar {
  int32_t Numero;
  int Tyyppi;
  const char* Fi;
  const char* Sv;
  const char* En;
  const char* Link = "";
  const char* Parametrit = "";
  int32_t Aihe = 0;
};

// One definition record: type, the Finnish name, link register, choices,
// parameter types, leader, link format, subject and description, then the
// Swedish and English names with theirs, the language fields, the data
// protection class, the name and subject text numbers, hidden choices,
// the read-only mode and the transfer flag.
QByteArray Maaritys(const TDemoMaar& m) {
  const QByteArray tyhja = fakeserver::Len16(QByteArray());
  QByteArray r = fakeserver::Int16Le(m.Tyyppi);
  r += fakeserver::Text16(QString::fromUtf8(m.Fi));
  r += fakeserver::Text16(QString::fromLatin1(m.Link));
  r += tyhja;
  r += fakeserver::Text16(QString::fromLatin1(m.Parametrit));
  r += fakeserver::Int32Le(0);
  r += tyhja + tyhja + tyhja;
  r += fakeserver::Text16(QString::fromUtf8(m.Sv));
  r += tyhja + tyhja + tyhja + tyhja;
  r += fakeserver::Text16(QString::fromUtf8(m.En));
  r += tyhja + tyhja + tyhja + tyhja;
  r += tyhja;
  r += "1";
  r += fakeserver::Int32Le(0);
  r += fakeserver::Int32Le(m.Aihe);
  r += tyhja;
  r += "0";
  r += QByteArray(1, '\0');
  return r;
}

QByteArray Maaritykset(std::initializer_list<TDemoMaar> Lista) {
  std::map<int32_t, QByteArray> kentat;
  for (const TDemoMaar& m : Lista) kentat[m.Numero] = Maaritys(m);
  return BuildRecordCard(0, kentat);
}

}  // namespace

void InstallFakeDemoKentat(TFakeCardStore& store) {
  store.Put(QStringLiteral("OppHenk"), 0,
            {{1, Maaritykset({{1, 0, "Nimi", "Namn", "Name"},
                              {2, 0, "Sukunimi", "Efternamn", "Last name"},
                              {3, 0, "Etunimet", "Förnamn", "First names"},
                              {5, 4, "Syntymäaika", "Födelsedatum", "Date of birth"},
                              {7, -1, "Koulu", "Skola", "School", "KoulunTiedot"},
                              {8, 0, "Kotikunta", "Hemkommun", "Home municipality"},
                              {10, 6, "Kuvauslupa", "Fotograferingstillstånd", "Photo permission"},
                              {31, 1, "Pisteet", "Poäng", "Points"},
                              {40, -2, "Kurssit", "Kurser", "Courses", "Kurssit"}})},
             {2, Maaritykset({{3, 1, "Keskiarvo", "Medeltal", "Average", "", "L"},
                              {12, 1, "Kursseja välillä", "Kurser mellan", "Courses between", "", "PP"}})}});
  store.Put(QStringLiteral("Kurssit"), 0,
            {{1, Maaritykset({{1, 0, "Kurssin nimi", "Kursens namn", "Course name"},
                              {2, 0, "Koodi", "Kod", "Code"},
                              {3, 1, "Laajuus", "Omfattning", "Extent"},
                              {7, 6, "Valinnainen", "Valfri", "Optional"}})}});
  store.Put(QStringLiteral("KoulunTiedot"), 0,
            {{1, Maaritykset({{1, 0, "Koulun nimi", "Skolans namn", "School name"},
                              {2, 0, "Lyhenne", "Förkortning", "Abbreviation"},
                              {100, 0, "Lukuvuosi", "Läsår", "School year"}})}});
}
