#include "support/FakeDemoKentat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using fakeserver::TFakeKentta;

namespace {

struct TDemoMaar {
  int32_t Numero;
  int Tyyppi;
  const char* Fi;
  const char* Sv;
  const char* En;
  const char* Link = "";
  const char* Parametrit = "";
  const char* LinkMuoto = "";
  int32_t Leader = 0;
  char ReadonlyMode = '0';
  QStringList Valinnat = {};
};

TFakeKentta Kentta(const TDemoMaar& m) {
  TFakeKentta k;
  k.Numero = m.Numero;
  k.Tyyppi = m.Tyyppi;
  k.Nimi = QString::fromUtf8(m.Fi);
  k.SvNimi = QString::fromUtf8(m.Sv);
  k.EnNimi = QString::fromUtf8(m.En);
  k.LinkKanta = QString::fromLatin1(m.Link);
  k.Parametrit = QString::fromLatin1(m.Parametrit);
  k.LinkMuoto = QString::fromLatin1(m.LinkMuoto);
  k.Leader = m.Leader;
  k.ReadonlyMode = m.ReadonlyMode;
  k.Valinnat = m.Valinnat;
  return k;
}

// The definitions as a card of their own: field 1 of card 0 holds the
// fields, field 2 the functions.
QByteArray Maaritykset(std::initializer_list<TDemoMaar> Lista) {
  std::map<int32_t, QByteArray> kentat;
  for (const TDemoMaar& m : Lista) kentat[m.Numero] = fakeserver::FakeKenttaMaaritys(Kentta(m));
  return fakeserver::BuildRecordCard(0, kentat);
}

}  // namespace

void InstallFakeDemoKentat(TFakeCardStore& store) {
  store.Put(QStringLiteral("OppHenk"), 0,
            {{1, Maaritykset({{1, 6, "Arkistoitu", "Arkiverad", "Archived"},
                              {2, 0, "Sukunimi", "Efternamn", "Last name"},
                              {3, 0, "Etunimet", "Förnamn", "First names"},
                              {4, 3, "Henkilötunnus", "Personbeteckning", "Personal identity code"},
                              {5, 4, "Syntymäaika", "Födelsedatum", "Date of birth"},
                              {6, 2, "Sukupuoli", "Kön", "Gender", "", "", "", 0, '0', {"Mies", "Nainen", "Muu"}},
                              {7, -1, "Koulu", "Skola", "School", "KoulunTiedot", "", "K1"},
                              {8, 0, "Kotikunta", "Hemkommun", "Home municipality"},
                              {9, 1, "Lukuvuosimaksu", "Läsårsavgift", "Annual fee"},
                              {10, 6, "Kuvauslupa", "Fotograferingstillstånd", "Photo permission"},
                              {11, 1, "Opiskelijanumero", "Studerandenummer", "Student number", "", "", "", 0, '1'},
                              {12, -1, "Ryhmänohjaaja", "Grupphandledare", "Group tutor", "Opettajat", "", "K1"},
                              {20, 7, "Osoite", "Adress", "Address"},
                              {21, 0, "Sähköpostiosoite", "E-postadress", "E-mail address"},
                              {22, 0, "Puhelin", "Telefon", "Phone"},
                              {31, 1, "Pisteet", "Poäng", "Points"},
                              {32, 7, "Lisätiedot", "Tilläggsuppgifter", "Further information"},
                              {40, -2, "Kurssit", "Kurser", "Courses", "Kurssit", "", "K2"},
                              {41, 14, "Suorituspäivä", "Prestationsdag", "Completion date", "", "", "", 40},
                              {1046, 0, "Avainkoodi", "Nyckelkod", "Key code"}})},
             {2, Maaritykset({{3, 1, "Keskiarvo", "Medeltal", "Average", "", "L"},
                              {12, 1, "Kursseja välillä", "Kurser mellan", "Courses between", "", "PP"},
                              {14, 0, "Kurssin arvosana", "Kursvitsord", "Course grade", "", "K"},
                              {16, 1, "Ikä päivänä", "Ålder på dagen", "Age on the day", "", "P"},
                              {17, 1, "Poissaolot välillä", "Frånvaro mellan", "Absences between", "", "PP"},
                              {18, 1, "Kursseja lukuvuonna", "Kurser under läsåret", "Courses in the school year", "",
                               "V"},
                              {20, -1, "Viimeisin kurssi", "Senaste kurs", "Latest course", "Kurssit"},
                              {22, 6, "Opiskelijalajia", "Av studerandeslag", "Of student kind", "", "S"},
                              {24, 0, "Kurssin tieto", "Kursens uppgift", "Course data", "", "<Kurssit,K2>"},
                              {26, 11, "Pisteet kursseittain", "Poäng per kurs", "Points by course"}})}});
  store.Put(QStringLiteral("Kurssit"), 0,
            {{1, Maaritykset({{1, 6, "Arkistoitu", "Arkiverad", "Archived"},
                              {2, 0, "Kurssin nimi", "Kursens namn", "Course name"},
                              {3, 1, "Laajuus", "Omfattning", "Extent"},
                              {4, 0, "Koodi", "Kod", "Code"},
                              {7, -1, "Kurssityyppi", "Kurstyp", "Course type", "KurType", "", "K2"},
                              {12, -1, "Opettaja", "Lärare", "Teacher", "Opettajat", "", "K1"},
                              {13, 4, "Alkaa", "Börjar", "Starts"},
                              {14, 4, "Päättyy", "Slutar", "Ends"},
                              {15, 6, "Valinnainen", "Valfri", "Optional"},
                              {16, 7, "Kuvaus", "Beskrivning", "Description"}})},
             {2, Maaritykset({{2, 1, "Osallistujia", "Deltagare", "Participants"},
                              {5, 1, "Arvosanojen keskiarvo", "Medeltal av vitsorden", "Average of the grades", "",
                               "L"}})}});
  store.Put(QStringLiteral("KoulunTiedot"), 0,
            {{1, Maaritykset({{1, 0, "Koulun nimi", "Skolans namn", "School name"},
                              {2, 0, "Lyhenne", "Förkortning", "Abbreviation"},
                              {100, 0, "Lukuvuosi", "Läsår", "School year"}})}});
}

void InstallFakeDemoOppLajit(TFakeCardStore& store, std::vector<TFakeRegister>& registers) {
  TFakeRegister r;
  r.Name = QStringLiteral("OppTyyppi");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  registers.push_back(r);
  store.Put(r.Name, 0,
            {{1, Maaritykset({{1, 6, "Arkistoitu", "Arkiverad", "Archived"},
                              {2, 0, "Opiskelijalaji", "Studerandeslag", "Student kind"}})}});
  store.Put(r.Name, 1, {{2, "Nuorten lukio"}});
  store.Put(r.Name, 2, {{2, "Aikuislukio"}});
  store.Put(r.Name, 3, {{2, "Kansainvälinen linja"}});
  // The demo user studies the young people's upper secondary by default.
  for (const auto& [numero, kentat] : store.Cards(QStringLiteral("Passwd"))) {
    if (numero != 1) continue;
    std::map<int32_t, QByteArray> k = kentat;
    k[120] = fakeserver::Int32Le(1);
    store.Put(QStringLiteral("Passwd"), numero, k);
  }
}
