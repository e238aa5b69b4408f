#include "support/FakeDemoData.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoArviointikirjat.h"
#include "support/FakeDemoHaut.h"
#include "support/FakeDemoKuva.h"
#include "support/FakeDemoLiitteet.h"
#include "support/FakeDemoPkKirjat.h"
#include "support/FakeRegistryArkisto.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/FakeRekRuutuHaut.h"
#include "support/FakeSearchLines.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpetus.h"
#include "support/FakeRegistryCsvTilasto.h"
#include "support/FakeDemoMerkinnat.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeDemoSiirrot.h"
#include "support/FakeRegistryTilasto.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryKayttajat.h"
#include "support/FakeRegistryKurssiSiirto.h"
#include "support/FakeRegistryOpinnot.h"
#include "support/FakeRegistryMessages.h"
#include "support/FakeRegistryRemap.h"
#include "support/FakeRegistryYhtVeto.h"
#include "support/FakeRegistrySave.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTulostus.h"

namespace {

// One section of a group's rights record: the register's name and its
// rights, both with a 16-bit length.
QByteArray FakeDemoOikeusOsio(const QByteArray& kanta, const QByteArray& oikeudet) {
  return fakeserver::Int16Le(static_cast<int>(kanta.size())) + kanta + fakeserver::Int16Le(static_cast<int>(oikeudet.size())) + oikeudet;
}


// A server grid: "GRID", the row count, then per row its cell count and
// cells with 16-bit lengths.
QByteArray FakeDemoGrid(const std::vector<QStringList>& rows) {
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(rows.size()));
  for (const QStringList& row : rows) {
    out += fakeserver::Int16Le(static_cast<int>(row.size()));
    for (const QString& cell : row) out += fakeserver::Text16(cell);
  }
  return out;
}

// Local time as the user list carries it, Minutes before now.
QString FakeDemoAika(const QDateTime& now, int minutes) {
  return now.addSecs(-60LL * minutes).toString(Qt::ISODateWithMs);
}

QString FakeDemoPvm(const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy hh:mm")); }

}  // namespace

namespace {

using fakeopplisa::Linkki;
using fakeopplisa::LinkkiRivit;
using fakeserver::Latin1Tavut;

// An identity code as the cards keep it: the birth date packed, then the
// individual number and its check mark. Odd individual numbers are men's.
QByteArray Hetu(unsigned vuosi, unsigned kk, unsigned pv, int yksilo) {
  const QByteArray alku = QByteArray::number(pv).rightJustified(2, '0') + QByteArray::number(kk).rightJustified(2, '0') +
                          QByteArray::number(vuosi % 100).rightJustified(2, '0') +
                          QByteArray::number(yksilo).rightJustified(3, '0');
  const char tarkiste = "0123456789ABCDEFHJKLMNPRSTUVWXY"[alku.toLongLong() % 31];
  return fakeserver::FakePvm(vuosi, kk, pv) + QByteArray::number(yksilo).rightJustified(3, '0') + tarkiste;
}

// The demo's schools, classes, grade levels, municipalities and kinds.
void DemoKoulut(TFakeCardStore& store, const QString& koulu) {
  store.Put(QStringLiteral("koulut"), 1, {{2, koulu.toLatin1()}, {3, "Espoo"}, {202, "01234"}});
  store.Put(QStringLiteral("koulut"), 2, {{2, "Demolukio"}, {3, "Espoo"}, {202, "01235"}});
  store.Put(QStringLiteral("koulut"), 3, {{2, Latin1Tavut("Kauniaisten yhteiskoulu")}, {3, "Kauniainen"}, {202, "01299"}});
  using fakeserver::FakePvm;
  // School year 2026-2027 and its terms (school-year start and end, autumn
  // end, spring start) for the period import.
  store.Put(QStringLiteral("KoulunTiedot"), 1,
            {{2, koulu.toLatin1()},
             // The official number, as the exports name their files.
             {5, "00990"},
             {9, "DEMO"},
             {100, QByteArray("2026-2027")},
             {115, FakePvm(2026, 8, 10)},
             {116, FakePvm(2027, 6, 4)},
             {117, FakePvm(2026, 12, 18)},
             {118, FakePvm(2027, 1, 7)},
             {202, "01234"},
             // The matriculation examination's term, as the students'
             // registrations name it.
             {209, "2027K"},
             {590, fakeserver::FakeMulti({"K2", "K3"})},
             {1160, fakeserver::FakeMulti({"K2"})},
             // Online payments with a complete configuration.
             {2036, "1"},
             {5398, "1"},
             {5399, Latin1Tavut("Demokaupungin opetustoimi")},
             {5400, "demo-koulu"},
             {5401, "demokaupunki_hakemukset"},
             {5402, "DEMO01"},
             {5403, QByteArray(64, 'a')},
             {5410, Linkki(1)}});
  store.Put(QStringLiteral("KoulunTiedot"), 2,
            {{2, "Demolukio"},
             {9, "DLUK"},
             {100, QByteArray("2026-2027")},
             {202, "01235"},
             {209, "2027K"},
             {5398, "1"},
             {2036, "1"}});
  // The institution types by the national codes; both demo schools are
  // upper secondary schools (code 15).
  store.Put(QStringLiteral("oltyypit"), 1, {{2, "15"}, {3, "Lukiot"}});
  store.Put(QStringLiteral("oltyypit"), 2, {{2, "11"}, {3, "Peruskoulut"}});
  for (int32_t koulu : {1, 2}) store.PutField(QStringLiteral("KoulunTiedot"), koulu, 88, Linkki(1));
  store.Put(QStringLiteral("laskutyypit"), 1, {{2, "Kurssimaksut"}, {2000, "123"}, {2001, "9"}});

  const char* const kunnat[][2] = {{"Tampere", "837"}, {"Helsinki", "091"}, {"Espoo", "049"},
                                   {"Vantaa", "092"},  {"Kerava", "245"},   {"Kauniainen", "235"}};
  int32_t n = 0;
  for (const auto& k : kunnat) store.Put(QStringLiteral("kunnat"), ++n, {{2, k[0]}, {3, k[1]}});
  const char* const postinumerot[][2] = {{"00100", "HELSINKI"}, {"00180", "HELSINKI"}, {"02100", "ESPOO"},
                                         {"33100", "TAMPERE"},  {"33200", "TAMPERE"}};
  n = 0;
  for (const auto& p : postinumerot) store.Put(QStringLiteral("postinro"), ++n, {{2, p[0]}, {3, p[1]}});
  for (int32_t l = 1; l <= 3; ++l)
    store.Put(QStringLiteral("lkasteet"), l, {{2, QByteArray::number(l) + ". vuosi"}});
  // The comprehensive school's grade levels by their codes, which the
  // joint application's class search compares ("9", "10", ...).
  for (int32_t a = 7; a <= 9; ++a) store.Put(QStringLiteral("lkasteet"), a, {{2, QByteArray::number(a)}});
  // Rooms (name, abbreviation, use, seats) and other resources.
  const char* const huoneet[][4] = {
      {"Luokka 101", "101", "80", "30"}, {"Kemian luokka", "KE1", "60", "24"}, {"Liikuntasali", "SALI", "90", "60"}};
  n = 0;
  for (const auto& h : huoneet)
    store.Put(QStringLiteral("HneHenk"), ++n,
              {{2, Latin1Tavut(h[0])}, {3, h[1]}, {5, h[2]}, {15, LinkkiRivit({1})}, {20, h[3]}});
  store.Put(QStringLiteral("kalusto"), 1, {{2, "Dataprojektori"}, {3, "PROJ"}});
  store.Put(QStringLiteral("kalusto"), 2, {{2, "Kannettavat tietokoneet"}, {3, "KANN"}});
  // The matriculation examination's subjects.
  store.Put(QStringLiteral("yoaine"), 1, {{2, "EA"}, {3, Latin1Tavut("Englanti, pitkä")}});
  store.Put(QStringLiteral("yoaine"), 2, {{2, "M"}, {3, Latin1Tavut("Matematiikka, pitkä")}});
  store.Put(QStringLiteral("yoaine"), 3, {{2, "BI"}, {3, "Biologia"}});
  // The student kinds, each offered when cards are copied to another school.
  store.Put(QStringLiteral("OppTyyppi"), 1, {{2, "Nuorten lukio"}, {3, "NL"}, {20, "1"}});
  store.Put(QStringLiteral("OppTyyppi"), 2, {{2, "Aikuislukio"}, {3, "AL"}, {20, "1"}});
  store.Put(QStringLiteral("OppTyyppi"), 3, {{2, Latin1Tavut("Kansainvälinen linja")}, {3, "IB"}, {20, "1"}});
}

// Classes: the vocational group TVT21 and the upper secondary school's
// first, second and third years, each with its class teacher.
void DemoLuokat(TFakeCardStore& store) {
  const struct {
    const char* Nimi;
    const char* Seuraava;
    const char* Kuvaus;
    int32_t Aste;
    int32_t Opettaja;
  } luokat[] = {{"TVT21", "", "Tieto- ja viestintätekniikka 2021", 0, 3},
                {"1A", "2A", "Lukion 1. vuosi", 1, 1},
                {"2A", "3A", "Lukion 2. vuosi", 2, 2},
                {"3A", "", "Lukion 3. vuosi", 3, 5}};
  int32_t n = 0;
  for (const auto& l : luokat) {
    std::map<int32_t, QByteArray> kortti = {{2, l.Nimi},
                                            {6, Latin1Tavut(l.Kuvaus)},
                                            {12, Linkki(l.Opettaja)},
                                            {15, LinkkiRivit({1})}};
    if (*l.Seuraava) kortti[3] = l.Seuraava;
    if (l.Aste > 0) kortti[9] = Linkki(l.Aste);
    store.Put(QStringLiteral("Lk"), ++n, kortti);
  }
}

// Teachers ("OptHenk"): surname, first names, call name, identity code,
// sex, e-mail, schools and the abbreviation the school knows them by.
void DemoOpettajat(TFakeCardStore& store) {
  const struct {
    int32_t Nro;
    const char* Suku;
    const char* Etu;
    const char* Lyhenne;
    int Sukupuoli;  // 1 man, 2 woman
    int Aine;
  } opettajat[] = {{1, "Laine", "Sari", "SL", 2, 1},
                   {2, "Heikkinen", "Matti", "MH", 1, 3},
                   {3, "Koskinen", "Liisa", "LK", 2, 2},
                   {4, "Salminen", "Pekka", "PS", 1, 5},
                   {5, "Opettaja", "Demo", "DEM", 2, 1}};
  for (const auto& o : opettajat) {
    const QByteArray etu(o.Etu);
    std::map<int32_t, QByteArray> k = {
        {2, o.Suku},
        {3, etu},
        {4, Hetu(1970 + 3u * static_cast<unsigned>(o.Nro), 1u + static_cast<unsigned>(o.Nro), 10, 200 + o.Nro * 2 + (o.Sukupuoli == 1))},
        {5, etu},
        {7, QByteArray(1, static_cast<char>(o.Aine))},
        {10, fakeserver::FakePvm(2010 + static_cast<unsigned>(o.Nro), 8, 1)},
        {13, etu.toLower() + "." + QByteArray(o.Suku).toLower() + "@demokoulu.fi"},
        {14, "050 765 43" + QByteArray::number(10 + o.Nro)},
        {15, LinkkiRivit({1})},
        {19, QByteArray(1, static_cast<char>(o.Sukupuoli))}};
    if (o.Nro <= 2 || o.Nro == 5) k[11] = "1";
    if (o.Nro == 5) k[8] = LinkkiRivit({3, 4});
    store.Put(QStringLiteral("OptHenk"), o.Nro, k);
    store.SetConstant(QStringLiteral("OptHenk"), o.Nro, 13, o.Lyhenne);
  }
  // Staff: the course secretary and the administrator have cards too.
  const struct {
    int32_t Nro;
    const char* Suku;
    const char* Etu;
    const char* Lyhenne;
    const char* Nimike;
  } henkilot[] = {{1, "Salo", "Pekka", "PS", "Koulusihteeri"},
                  {2, "Ojala", "Oona", "OO", "Kiinteistönhoitaja"},
                  {3, "Rajattu", "Rami", "RR", "Kurssisihteeri"},
                  {4, "Pääkäyttäjä", "Paula", "PP", "Järjestelmän pääkäyttäjä"}};
  for (const auto& h : henkilot)
    store.Put(QStringLiteral("Henkilokunta"), h.Nro,
              {{2, Latin1Tavut(h.Suku)}, {3, h.Etu}, {5, h.Etu}, {7, h.Lyhenne}, {15, LinkkiRivit({1})}, {56, Latin1Tavut(h.Nimike)}});
}

struct TOpp {
  const char* Suku;
  const char* Etu;
  bool Mies;
};

// The name of student n (1 to 40).
TOpp DemoOpiskelijanNimi(int32_t n) {
  const TOpp nimet[] = {{"Aalto", "Aino", false}, {"Berg", "Bertta", false}, {"Carlsson", "Carl", true},
                        {"Virtanen", "Ville", true}};
  const char* const sukunimet[] = {"Heikkinen", "Koskinen", "Laine", "Lehtonen", "Mattila", "Niemi",
                                   "Nieminen", "Ojala", "Peltonen", "Rantanen", "Salminen", "Tuominen"};
  const TOpp etunimet[] = {{"", "Anna", false},  {"", "Eero", true},   {"", "Helmi", false}, {"", "Iida", false},
                           {"", "Juho", true},   {"", "Leo", true},    {"", "Mikael", true}, {"", "Noora", false},
                           {"", "Oona", false},  {"", "Sofia", false}, {"", "Topi", true},   {"", "Veeti", true}};
  if (n <= 4) return nimet[n - 1];
  const int i = n - 5;
  // Twelve surnames, each with a different first name each round.
  const TOpp& e = etunimet[(i * 5 + i / 12) % 12];
  return TOpp{sukunimet[i % 12], e.Etu, e.Mies};
}

// Students ("OppHenk") 1 to 40: names, identity codes that agree with
// their birth dates and sexes, classes, home municipalities, schools, the
// curriculum and the student kind.
void DemoOpiskelijat(TFakeCardStore& store) {
  using fakeserver::FakeMulti;
  using fakeserver::FakePvm;
  // Municipalities by card: Espoo 3, Vantaa 4, Helsinki 2, Kerava 5.
  const int32_t kunnat[] = {3, 3, 3, 4, 3, 2};
  for (int32_t n = 1; n <= 40; ++n) {
    const int i = n - 5;
    const TOpp o = DemoOpiskelijanNimi(n);
    // The first four keep the birth dates they always had.
    const unsigned syntymat[][3] = {{2010, 3, 15}, {2011, 7, 2}, {2009, 9, 30}, {2010, 11, 4}};
    const unsigned vuosi = n <= 4 ? syntymat[n - 1][0] : 2008u + static_cast<unsigned>(n % 3),
                   kk = n <= 4 ? syntymat[n - 1][1] : 1 + static_cast<unsigned>(n % 12),
                   pv = n <= 4 ? syntymat[n - 1][2] : 1 + static_cast<unsigned>(n % 28);
    const int yksilo = 100 + 2 * n + (o.Mies ? 1 : 0);
    // Students 1-4 are in the classes 1A, 1A, 2A and 3A; the others in
    // turn in TVT21, 1A, 2A and 3A.
    const int32_t luokka = n <= 4 ? (n <= 2 ? 2 : n) : 1 + n % 4;
    std::map<int32_t, QByteArray> k = {{2, o.Suku},
                                       {3, o.Etu},
                                       {4, o.Etu},
                                       {5, Hetu(vuosi, kk, pv, yksilo)},
                                       {6, QByteArray(1, static_cast<char>(o.Mies ? 1 : 2))},
                                       {7, FakePvm(vuosi, kk, pv)},
                                       {8, Linkki(luokka)},
                                       {11, QByteArray::number(1000 + n)},
                                       {12, Linkki(luokka == 1 ? 3 : luokka == 4 ? 5 : luokka - 1)},
                                       {15, LinkkiRivit({1})},
                                       {60, Linkki(n <= 4 ? (n == 2 ? 4 : n == 4 ? 5 : 3) : kunnat[i % 6])},
                                       {171, Linkki(1)},
                                       {1000, fakeserver::Int32Le(1)}};
    if (luokka > 1) k[9] = Linkki(luokka - 1);
    if (n > 4 && n % 7 == 0) k[1] = "1";
    store.Put(QStringLiteral("OppHenk"), n, k);
  }
  // The first four carry the rest of the form.
  const auto lisaa = [&store](int32_t n, const std::map<int32_t, QByteArray>& lisat) {
    std::map<int32_t, QByteArray> k;
    store.CardFields(QStringLiteral("OppHenk"), n, k);
    for (const auto& [f, v] : lisat) k[f] = v;
    store.Put(QStringLiteral("OppHenk"), n, k);
  };
  const QByteArray kurssitRivit = FakeMulti({QByteArray(1, '\x03'), QByteArray(1, '\x04')});
  lisaa(1, {{10, "1"},
            {20, "Kauppakatu 1"},
            {21, "02100 Espoo"},
            {22, "040 123 4567"},
            {33, "aino.aalto@example.fi"},
            {40, kurssitRivit},
            {41, FakeMulti({FakePvm(2026, 10, 20), FakePvm(2026, 12, 18)})},
            {1425, "1234,50"},
            {393, LinkkiRivit({1, 2, 3})},
            {395, FakeMulti({"2027K", "2027K", "2026S"})},
            {12096, FakeMulti({"", "14,50", ""})},
            {12490, FakeMulti({"", "", "1"})},
            {1723, "1"},
            // A payment plan of course fees (invoice type 1): the autumn
            // round due, the spring one later.
            {2030, FakeMulti({FakePvm(2026, 9, 1), FakePvm(2027, 2, 1)})},
            {2033, FakeMulti({"120", "120"})},
            {2034, FakeMulti({QByteArray("Syyslukukauden kurssimaksu"), Latin1Tavut("Kevätlukukauden kurssimaksu")})},
            {2035, LinkkiRivit({1, 1})},
            {2039, FakeMulti({FakePvm(2026, 9, 1), FakePvm(2027, 2, 1)})},
            {60007, FakeDemoValokuva()},
            {60008, "aino.jpg"}});
  lisaa(2, {{40, FakeMulti({QByteArray(1, '\x03')})}, {1425, "0,0"}, {1723, "1"}});
  lisaa(3, {{10, "1"}, {1723, "1"}});
}

// The subjects of the demo's courses 3 to 32, three courses each: card k
// is part (k - 3) / 10 + 1 of subject (k - 3) % 10.
const char* const DemoAineet[] = {"Matematiikka", "Äidinkieli", "Englanti", "Ruotsi", "Historia",
                                  "Fysiikka",     "Kemia",      "Biologia", "Maantieto", "Liikunta"};

QString DemoKurssinNimi(int32_t k) {
  return QStringLiteral("%1 %2").arg(QString::fromUtf8(DemoAineet[(k - 3) % 10])).arg((k - 3) / 10 + 1);
}

// Thirty courses in ten subjects, with types, scopes, scales, teachers and
// abbreviations, under the curriculum's root course (1) and a guidance
// course (2).
void DemoKurssit(TFakeCardStore& store) {
  store.Put(QStringLiteral("Kurssit"), 1, {{2, Latin1Tavut("Lukion opinnot")}, {3, "LUK"}, {4, "LUKIO"}, {7, Linkki(1)}});
  store.Put(QStringLiteral("Kurssit"), 2,
            {{2, "Opinto-ohjaus 1"}, {3, "OP1"}, {4, "OPO1"}, {7, Linkki(1)}, {11, Linkki(2)},
             {21, fakeserver::Int32Le(2 | (1 << 16))}, {12, Linkki(5)}});
  const char* const lyhenteet[] = {"MA", "AI", "ENA", "RUB", "HI", "FY", "KE", "BI", "GE", "LI"};
  const int32_t opettajat[] = {1, 3, 4, 4, 2, 1, 1, 2, 2, 4};
  for (int32_t k = 3; k <= 32; ++k) {
    const int32_t aine = (k - 3) % 10;
    const int32_t osa = (k - 3) / 10 + 1;
    const QString nimi = DemoKurssinNimi(k);
    std::map<int32_t, QByteArray> kortti = {
        {2, nimi.toLatin1()},
        {3, QByteArray(lyhenteet[aine]) + QByteArray::number(osa)},
        {4, QStringLiteral("%1%2").arg(QString::fromUtf8(DemoAineet[aine]).left(3).toUpper()).arg(osa).toLatin1()},
        {7, Linkki(osa == 3 ? 4 : 1)},
        {11, Linkki(1)},
        {12, Linkki(opettajat[aine])},
        {13, fakeserver::FakePvm(2026, osa == 1 ? 8 : 10, osa == 1 ? 10 : 21)},
        {20, "38"},
        {21, fakeserver::Int32Le(2 | (1 << 16))}};  // 2/1 credits
    if (osa == 3) kortti[15] = "1";
    store.Put(QStringLiteral("Kurssit"), k, kortti);
  }
  store.PutField(QStringLiteral("Kurssit"), 3, 16, Latin1Tavut("Luvut, laskutoimitukset ja yhtälöt."));
  store.PutField(QStringLiteral("Kurssit"), 4, 16, Latin1Tavut("Tekstit ja vuorovaikutus."));
}

}  // namespace

// The grade cards ("Arvosana" 4-10, S and H), their scales, ten course
// types ("KurType") and the demo school's courses.
QStringList FakeDemoOpiskelijoidenNimet() {
  QStringList nimet;
  for (int32_t n = 1; n <= 40; ++n) {
    const TOpp o = DemoOpiskelijanNimi(n);
    nimet << QString::fromUtf8(o.Suku) + QLatin1Char(' ') + QString::fromUtf8(o.Etu);
  }
  return nimet;
}

static void InstallFakeDemoGrades(TFakeCardStore& store) {
  store.Put(QStringLiteral("Asteikot"), 1, {{2, "Numeroarvosanat 4-10"}});
  store.Put(QStringLiteral("Asteikot"), 2, {{2, Latin1Tavut("Hyväksytty/hylätty")}});
  // Grade cards: 4..10 numeric (value text, number, counts in scope and
  // averages, scale 1; 4 fails), then S (passed) and H (failed), which count
  // in scope only.
  const QByteArray kylla("1");
  const char* const sanat[] = {"hylätty", "välttävä", "kohtalainen", "tyydyttävä", "hyvä", "kiitettävä", "erinomainen"};
  for (int32_t a = 4; a <= 10; ++a) {
    std::map<int32_t, QByteArray> kentat = {{2, QByteArray::number(a)}, {3, QByteArray::number(a)}, {4, kylla},
                                            {5, kylla}, {7, Linkki(1)}, {10, Latin1Tavut(sanat[a - 4])}};
    if (a == 4)
      kentat[6] = kylla;
    else
      kentat[12] = kylla;  // a passed course is billed in course fees
    store.Put(QStringLiteral("Arvosana"), a - 3, kentat);
  }
  store.Put(QStringLiteral("Arvosana"), 8, {{2, "S"}, {4, kylla}, {7, Linkki(2)}, {10, "Suoritettu"}, {12, kylla}});
  store.Put(QStringLiteral("Arvosana"), 9, {{2, "H"}, {6, kylla}, {7, Linkki(2)}, {10, "Hyl\xe4tty"}});
  // Ten course types with their colours (fill and text as "#RRGGBB"): the
  // bar of a course, of a chosen one (one colour for all types) and of a
  // graded one (a deeper tone of the type's). Their courses are drawn as
  // long bars with the grade, so that a course's name shows whole.
  const char* const tyypit[] = {"Pakollinen", "Syventävä", "Soveltava", "Valinnainen", "Lukiodiplomi",
                                "Teemaopinto", "Ammatillinen", "Yhteinen", "Vapaasti valittava", "Muu"};
  const char* const varit[] = {"#C0E0FF", "#C0FFC0", "#FFFFC0", "#FFE0C0", "#E0C0FF",
                               "#C0FFFF", "#FFC0C0", "#E0E0E0", "#F0F0C0", "#D0D0D0"};
  const char* const arvVarit[] = {"#70B0F0", "#70D070", "#E0E060", "#F0B070", "#B080F0",
                                  "#60D0D0", "#F08080", "#A8A8A8", "#D0D070", "#A0A0A0"};
  for (int32_t t = 1; t <= 10; ++t) {
    const QByteArray vari = QByteArray(varit[t - 1]);
    store.Put(QStringLiteral("KurType"), t,
              {{2, QString::fromUtf8(tyypit[t - 1]).toLatin1()},
               {5, fakeserver::Len16(vari) + fakeserver::Len16("#000000")},
               {6, fakeserver::Len16("#F8D848") + fakeserver::Len16("#000000")},
               {7, fakeserver::Len16(arvVarit[t - 1]) + fakeserver::Len16("#000000")},
               {10, t == 1 || t == 8 ? kylla : QByteArray()},
               {11, t != 1 ? kylla : QByteArray()},
               // One level for all: a course's type may be changed to any.
               {20, QByteArray(1, 1)},
               {2000, fakeserver::Int16Le(2)}});
  }
  DemoKurssit(store);
}

// Absence classifications (name and short name) and reasons of lesson marks.
static void InstallFakeDemoPoissaolot(TFakeCardStore& store) {
  const char* const luokitukset[][2] = {{"Luvallinen", "L"}, {"Luvaton", "X"}, {"Myöhästyminen", "M"}, {"Sairaus", "S"}};
  for (int32_t i = 1; i <= 4; ++i)
    store.Put(QStringLiteral("polostatus"), i, {{2, Latin1Tavut(luokitukset[i - 1][0])}, {3, luokitukset[i - 1][1]}});
  const char* const syyt[] = {"Häiriköinti", "Kotitehtävät tekemättä", "Välineet puuttuvat"};
  for (int32_t i = 1; i <= 3; ++i) store.Put(QStringLiteral("istuntosyyt"), i, {{2, Latin1Tavut(syyt[i - 1])}});
}

// The phrase bank: two topics with common phrases, one phrase of the demo
// teacher's own (teacher card 5) and one of another teacher's; the
// mathematics courses start from the first topic.
static void InstallFakeDemoLausepankki(TFakeCardStore& store) {
  store.Put(QStringLiteral("sanaihe"), 1, {{2, Latin1Tavut("Matematiikka")}});
  store.Put(QStringLiteral("sanaihe"), 2, {{2, Latin1Tavut("Työskentely")}});
  struct {
    int32_t Aihe;
    int32_t Jarjestys;
    const char* Lause;
    int32_t Opettaja;
  } const lauseet[] = {{1, 1, "Hallitsee peruslaskutoimitukset.", 0},
                       {1, 2, "Ratkaisee yhtälöt ja perustelee välivaiheet.", 0},
                       {1, 3, "Harjoittele sanallisia tehtäviä.", 0},
                       {1, 4, "Kotitehtävät tehty huolellisesti.", 5},
                       {1, 5, "Tarvitsee tukea murtoluvuissa.", 1},
                       {2, 1, "Työskentelee aktiivisesti tunneilla.", 0},
                       {2, 2, "Toimii hyvin ryhmässä.", 0}};
  int32_t nro = 0;
  for (const auto& l : lauseet) {
    std::map<int32_t, QByteArray> kortti = {
        {2, Latin1Tavut(l.Lause)}, {3, Linkki(l.Aihe)}, {6, QByteArray::number(l.Jarjestys)}};
    if (l.Opettaja > 0) kortti[20] = Linkki(l.Opettaja);
    store.Put(QStringLiteral("sanlause"), ++nro, kortti);
  }
  for (int32_t k = 3; k <= 32; k += 10) store.PutField(QStringLiteral("Kurssit"), k, 70, Linkki(1));
}

int32_t FakeDemoKurssinKortti(const QString& Nimi) {
  if (Nimi == QStringLiteral("Lukion opinnot")) return 1;
  if (Nimi == QStringLiteral("Opinto-ohjaus 1")) return 2;
  for (int32_t k = 3; k <= 32; ++k)
    if (DemoKurssinNimi(k) == Nimi) return k;
  return 0;
}

TFakeDemoInfo InstallFakeDemoData(TFakeRegistryServer& server) {
  TFakeDemoInfo info;
  info.User = QStringLiteral("demo");
  info.Password = QStringLiteral("demo1234");
  info.UserName = QStringLiteral("Demo Opettaja");
  info.School = QStringLiteral("Demokoulu");
  info.LimitedUser = QStringLiteral("rajattu");
  info.LimitedPassword = QStringLiteral("rajattu1234");
  info.LimitedCard = 2;
  info.LimitedGroup = 2;
  info.AdminUser = QStringLiteral("paakayttaja");
  info.AdminPassword = QStringLiteral("paa1234");

  InstallFakeRegistryCommands(server);
  TFakeCardStore& store = TFakeCardStore::Install(server);
  // Edit locks and saves, so that a register window opens and saves cards;
  // layout registers made on request.
  TFakeSaveStore::Install(server);
  TFakeRegisterMaker::Install(server);
  server.SetReply("EVNT", "ok");

  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    // The server computes teachers' and students' printouts (bit 3) and
    // the Untis transfers (bit 7): their menu commands show.
    s.Helo.FeatureBits |= (1 << 3) | (1 << 7);
    TFakeUser demo;
    demo.Login = info.User;
    demo.Password = info.Password;
    demo.Card = 1;
    TFakeUser rajattu;
    rajattu.Login = info.LimitedUser;
    rajattu.Password = info.LimitedPassword;
    rajattu.Card = info.LimitedCard;
    TFakeUser paa;
    paa.Login = info.AdminUser;
    paa.Password = info.AdminPassword;
    paa.Card = 3;
    s.Users = {demo, rajattu, paa};
    s.Registers.clear();
    for (const TFakeDemoRekisteri& r : FakeDemoRekisterit()) s.Registers.push_back(FakeDemoListaRekisteri(r));
    for (const QString& r : FakeDemoLomakeRekisterit()) s.Registers.push_back(FakeDemoPiilotettu(r + QStringLiteral(".knt")));
  }
  server.SetServerVersion(29, 84, "4.65.2.1", "Demokaupunki");
  InstallFakeDemoKentat(store);
  InstallFakeDemoLomakkeet(store);

  // The users, of every school: the demo teacher (group 1, teacher card
  // 5), the course secretary with fewer rights (group 2, staff card 3) and
  // the administrator (group 3, staff card 4); the demo user's default
  // student kind is the young people's upper secondary.
  store.Put(QStringLiteral("Passwd"), 1,
            {{2, info.User.toLatin1()}, {7, info.UserName.toLatin1()}, {10, QByteArray("\x01", 1)},
             {11, Linkki(5)}, {120, fakeserver::Int32Le(1)}});
  store.Put(QStringLiteral("Passwd"), info.LimitedCard,
            {{2, info.LimitedUser.toLatin1()}, {7, QByteArray("Rami Rajattu")}, {10, QByteArray("\x02", 1)},
             {12, Linkki(3)}});
  store.Put(QStringLiteral("Passwd"), 3,
            {{2, info.AdminUser.toLatin1()}, {7, Latin1Tavut("Pääkäyttäjä")}, {10, QByteArray("\x03", 1)}, {12, Linkki(4)}});
  // Group 1 opens the teaching registers with reading, editing and printing,
  // and may list the users and change the password (general rights 2, 3).
  const QByteArray luku("\x01\x02\x03", 3);
  store.Put(QStringLiteral("groups"), 1,
            {{2, "Opettajat"},
             {3, Latin1Tavut("Opettajat: opiskelijat, opettajat, kurssit, luokat ja arviointikirjat.")},
             {1000, FakeDemoRights({{"opphenk", luku + QByteArray("\x64", 1)}, {"opthenk", luku}, {"kurssit", luku}, {"lk", luku},
                                    {"muutoikeudet", QByteArray("\x02\x03", 2)}})}});
  // The limited user: group 2 opens the courses only.
  store.Put(QStringLiteral("groups"), info.LimitedGroup,
            {{2, "Kurssisihteerit"}, {1000, FakeDemoRights({{"kurssit", luku}})}});
  // The administrator: group 3 has all rights.
  store.Put(QStringLiteral("groups"), 3,
            {{2, Latin1Tavut("Pääkäyttäjät")}, {1000, FakeDemoRights({{"muutoikeudet", QByteArray("\x01", 1)}})}});

  DemoKoulut(store, info.School);
  DemoOpettajat(store);
  DemoLuokat(store);
  DemoOpiskelijat(store);
  DemoOpetus(store);
  InstallFakeDemoGrades(store);
  InstallFakeDemoPoissaolot(store);
  InstallFakeDemoLausepankki(store);
  InstallFakeDemoOpsi(store);
  InstallFakeDemoMerkinnat(store);
  // Course summaries, grades and the recomputation of calculated grades.
  InstallFakeRegistryOpinnotKomennot(server);
  // The card forms' link texts and summary values.
  InstallFakeRegistryGetp(server);
  InstallFakeRegistryRemap(server);
  // The summaries of the student register.
  InstallFakeRegistryYhtVeto(server);
  // The CSV statistics of every register window, counted from the cards.
  InstallFakeRegistryCsvTilasto(server).Laske = true;
  // The message queue of group e-mail and text messages.
  TFakeMessageQueue::Install(server);
  // The course transfer of the timetable's registry import.
  InstallFakeRegistryKurssiSiirto(server);
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    InstallFakeDemoHaut(store, s.Registers);
  }
  // Demonstrations, on-the-job periods, recognitions and decisions; the
  // grade books; the students' attachments.
  InstallFakeDemoOppLisa(server);
  InstallFakeDemoPkKirjat(server);
  InstallFakeDemoArviointikirjat(server);
  InstallFakeDemoLiitteet(server);
  InstallFakeDemoHaku(server);
  // Transfer definitions and the card-data fetch of the exports.
  InstallFakeDemoSiirrot(server);
  // The statistics counts of the list reports.
  InstallFakeRegistryTilasto(server);
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.MessagebarItemsJson =
        R"([{"text":"Palvelimen huoltokatko perjantaina klo 16","info":"Palvelu ei ole k\u00e4ytett\u00e4viss\u00e4 klo 16-18."}])";
  }
  return info;
}

// The lesson marks: adding and deleting (200, 201), each column seen and
// edited (202..225); the formative assessments edited and deleted (230,
// 231).
static QByteArray DemoMerkintaOikeudet() {
  QByteArray r;
  for (int n = 200; n <= 225; ++n) r += static_cast<char>(n);
  return r + QByteArray("\xe6\xe7", 2);
}

void InstallFakeDemoRunRights(TFakeRegistryServer& server, const TFakeDemoInfo& demo) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QString ryhmat = QStringLiteral("groups");
  // Registers: reading, editing and printing (5), list printing (6),
  // searching (15) and the list's sort order (20).
  const QByteArray rekisterit("\x01\x02\x03\x05\x06\x0f\x14", 7);
  // The students' report editor (10) with saving (11) and deleting (12)
  // printouts, the students' transfers out (30) and in (31), deleting one's
  // own export definitions (32), and the print archive: open it (120), save
  // to it (121), delete from it (122).
  const QByteArray opiskelijat = rekisterit + QByteArray("\x0a\x0b\x0c\x1e\x1f\x20\x78\x79\x7a", 9) +
                                 // the study-record tree (100), its choices and grades seen (105, 106)
                                 // and entered (110, 111), students moved into grade books and out of
                                 // them (118, 119)
                                 QByteArray("\x64\x69\x6a\x6e\x6f\x76\x77", 7) + DemoMerkintaOikeudet();
  FakeDemoSetRights(store, 1,
                    {{"opphenk", opiskelijat}, {"opthenk", rekisterit}, {"kurssit", rekisterit}, {"lk", rekisterit}});
  // Grade entry: adding, deleting and ordering performances, all their
  // fields, the scale, and the link cards with their deletion.
  FakeDemoSetRights(store, 1, {{"arvsyota", QByteArray("\x01\x02\x14\x28\x29\x4b\x4c\x4d\x4e\x4f\x50\x51", 12)}});
  // The course secretaries search and sort the courses, and print nothing.
  FakeDemoSetRights(store, demo.LimitedGroup, {{"kurssit", QByteArray("\x0f\x14", 2)}});
  // Timetabling: reading (2), printing (3, 14-17, 23), selections (4),
  // data in and out (5, 6), backups (7), scheduling (9, 13, 20, 21), base
  // data (12, 22), grouping and trays (18, 19). Not the file settings,
  // versions or connection keys: those stay the administrator's.
  const QByteArray vakri("\x02\x03\x04\x05\x06\x07\x09\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17", 19);
  const std::pair<int32_t, QByteArray> lisat[] = {
      {1, vakri}, {demo.LimitedGroup, QByteArray("\x02", 1)},
      {3, QByteArray("\x01", 1)}};
  for (const auto& [ryhma, oikeudet] : lisat) FakeDemoSetRights(store, ryhma, {{"vakrioikeudet", oikeudet}});
}

void InstallFakeDemoOpiskelijat(TFakeRegistryServer& server) {
  // Part of the demo data: every student is there from the start.
  DemoOpiskelijat(server.State<TFakeCardStore>());
}

QByteArray FakeDemoRights(const QList<QPair<QByteArray, QByteArray>>& sections) {
  QByteArray out;
  for (const auto& [kanta, oikeudet] : sections) out += FakeDemoOikeusOsio(kanta, oikeudet);
  return out;
}

QByteArray FakeDemoAddRights(const QByteArray& record, const QList<QPair<QByteArray, QByteArray>>& sections) {
  QList<QPair<QByteArray, QByteArray>> osiot;
  fakeserver::TFakeReader r{record};
  while (!r.AtEnd()) {
    const QByteArray nimi = r.Len16();
    const QByteArray oikeudet = r.Len16();
    if (!r.Ok) break;
    osiot.append({nimi, oikeudet});
  }
  for (const auto& [kanta, lisat] : sections) {
    auto osio = std::find_if(osiot.begin(), osiot.end(),
                             [&kanta](const auto& o) { return o.first.toLower() == kanta.toLower(); });
    if (osio == osiot.end()) {
      osiot.append({kanta, QByteArray()});
      osio = osiot.end() - 1;
    }
    for (char o : lisat)
      if (!osio->second.contains(o)) osio->second += o;
  }
  return FakeDemoRights(osiot);
}

void FakeDemoSetRights(TFakeCardStore& store, int32_t group,
                       const QList<QPair<QByteArray, QByteArray>>& sections) {
  const QString ryhmat = QStringLiteral("groups");
  store.PutField(ryhmat, group, 1000, FakeDemoAddRights(store.Field(ryhmat, group, 1000), sections));
}

TFakeRegister FakeDemoPiilotettu(const QString& name) {
  TFakeRegister r;
  r.Name = name;
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  r.IndexKentta = r.ReadIndexKentta = 0;
  return r;
}

void InstallFakeDemoHaku(TFakeRegistryServer& server) {
  TFakeCardStore* s = &server.State<TFakeCardStore>();
  // Searches read fields through links and show the whole sort order;
  // saved searches and printouts answer from their own registers.
  fakesearch::Install(server, *s);
  TFakeHandler laaja = server.Handler("HAE ");
  server.SetHandler("HAE ", [s, laaja](const TFakeRequest& req, TFakeRegistryServer& srv) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString kanta = fakeserver::DecodeText(p.RawAt(0));
    if (!kanta.endsWith(QLatin1String(".hku"), Qt::CaseInsensitive) &&
        !kanta.endsWith(QLatin1String(".tul"), Qt::CaseInsensitive))
      return laaja(req, srv);
    return TFakeReply::Of(fakeserver::BuildParams(
        200, {fakeserver::RawParam(FakeHkuHakuVastaus(*s, kanta, fakeserver::DecodeText(p.RawAt(1)),
                                                      fakeserver::DecodeText(p.RawAt(2)), p.IntAt(3), p.BoolAt(5)))}));
  });
  // Link pickers and the quick search: typed-ahead lists and card-number
  // lines.
  InstallFakeRekRuutuHaut(server);
}

void FakePushInfo(TFakeRegistryServer& server, const QString& text) {
  server.PushMessage("INF", fakeserver::Len32(text.toLatin1()));
}

void FakePushDisconnect(TFakeRegistryServer& server, const QString& reason) {
  server.PushMessage("DIE", reason.toLatin1());
}

void FakePushCardsDeleted(TFakeRegistryServer& server, const QString& kanta, const QList<int32_t>& cards) {
  QByteArray numerot;
  for (int32_t c : cards) numerot += fakeserver::Int32Le(c);
  server.PushMessage("RMC", fakeserver::Len16(kanta.toLatin1()) + fakeserver::Len32(numerot));
}

void FakePushCardChanged(TFakeRegistryServer& server, const QString& kanta, int32_t number) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  server.PushMessage("KCH", fakeserver::Len16(kanta.toLatin1()) + fakeserver::Len32(store.CardBytes(kanta, number)));
}

void InstallFakeDemoActivity(TFakeRegistryServer& server) {
  const QDateTime now = QDateTime::currentDateTime();
  // The school's other users; the ones who log in come after them.
  auto kayttajat = std::make_shared<TFakeRegistryKayttajat>(server);
  kayttajat->SetKayttajat({
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9001}"), QStringLiteral("Sari Laine"),
       QStringLiteral("10.12.2.10"), FakeDemoAika(now, 2)},
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9002}"), QStringLiteral("Liisa Koskinen"),
       QStringLiteral("10.12.4.31"), FakeDemoAika(now, 14)},
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9003}"), QStringLiteral("Matti Heikkinen"),
       QStringLiteral("10.12.4.57"), FakeDemoAika(now, 72)},
      {QStringLiteral("{6B1F3C2A-0D4E-4A57-9E21-3C5D7A8B9004}"), QStringLiteral("Pekka Salo"),
       QStringLiteral("10.12.2.14"), QString()},
  });
  TFakeCardStore& store = server.State<TFakeCardStore>();
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Without identifiers of their own every client would be the user's own.
    s.UniqueClientIds = true;
    s.OnLogin = [kayttajat, &store](const TFakeUser& u, const QString& id) {
      // A service's session (the numbered texts) has no account card.
      if (store.CardBytes(QStringLiteral("Passwd"), u.Card).isEmpty()) return;
      QString nimi = fakeserver::DecodeText(store.Field(QStringLiteral("Passwd"), u.Card, 7));
      if (nimi.isEmpty()) nimi = u.Login;
      kayttajat->AddKayttaja({id, nimi, QStringLiteral("127.0.0.1"),
                              QDateTime::currentDateTime().toString(Qt::ISODateWithMs)});
    };
  }

  const QString koulu = QStringLiteral("Demokoulu");
  server.SetReply("SMTP", FakeDemoGrid({{koulu, QStringLiteral("smtp.demokaupunki.fi"), QStringLiteral("587"),
                                         QStringLiteral("Kyllä"), QStringLiteral("128"), QStringLiteral("OK"),
                                         FakeDemoPvm(now.addSecs(-23 * 60))},
                                        {QStringLiteral("Demolukio"), QStringLiteral("smtp.demokaupunki.fi"),
                                         QStringLiteral("587"), QStringLiteral("Kyllä"), QStringLiteral("37"),
                                         QStringLiteral("OK"), FakeDemoPvm(now.addSecs(-95 * 60))}}));
  // A connection's row, then a row per message below it.
  std::vector<QStringList> sms = {{koulu, QStringLiteral("sms.operaattori.fi"), QStringLiteral("2775"),
                                   QStringLiteral("Kyllä"), QStringLiteral("42"), QStringLiteral("2"),
                                   QStringLiteral("OK"), FakeDemoPvm(now.addSecs(-40 * 60))}};
  const char* const gsm[] = {"+358 40 123 4567", "+358 50 765 4321", "+358 44 222 3344", "+358 45 987 6543"};
  for (int i = 0; i < 4; ++i) {
    const QDateTime lahetetty = now.addSecs(-40 * 60 - i * 3 * 3600);
    sms.push_back({QString(), QString::number(5000 + i * 7), QString::fromLatin1(gsm[i]), FakeDemoPvm(lahetetty),
                   FakeDemoPvm(lahetetty.addDays(1)), i < 2 ? QStringLiteral("Ei") : QStringLiteral("Kyllä"),
                   QStringLiteral("Ei")});
  }
  server.SetReply("SMPP", FakeDemoGrid(sms));
  server.SetReply("SIGN", FakeDemoGrid({{koulu, QStringLiteral("3"), QStringLiteral("17")},
                                        {QStringLiteral("Demolukio"), QStringLiteral("1"), QStringLiteral("5")}}));
}
