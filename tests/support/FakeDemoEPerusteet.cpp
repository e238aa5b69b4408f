/*
 * Gives the fake registry server canned web answers about qualifications, together with a
 * qualification register that their data can be imported into. Small helpers assemble the JSON
 * bodies from raw string templates, and InstallFakeDemoEPerusteet appends them to the web pages in
 * TFakeCommands3State. It then writes the field definitions, a form and a few field values to the
 * card store, and touches the register list in TFakeRegistryState in between. The two lists are
 * shared state, each changed under its own mutex, and the locks are never held together.
 */
#include "support/FakeDemoEPerusteet.h"

#include <QStringList>
#include <mutex>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands3.h"
#include "support/FakeRegistryServer.h"

namespace fakeeperusteet {

// Written to field 44 of card 1 in KoulunTiedot by the last step of the install.
const char* const kDemoOid = "1.2.246.562.10.00000000001";

// The paths carry no host and no query; query conditions are kept apart, in the second member of a
// page entry. The list path and the path of a single item differ: id 5 gives
// "/eperusteet-service/api/external/peruste/5".
QString PerusteetPolku() { return QStringLiteral("/eperusteet-service/api/external/perusteet"); }
QString PerustePolku(int32_t Id) { return QStringLiteral("/eperusteet-service/api/external/peruste/%1").arg(Id); }
QString KoulutustyypitPolku() { return QStringLiteral("/koodisto-service/rest/codeelement/codes/koulutustyyppi"); }

}  // namespace fakeeperusteet

using namespace fakeeperusteet;

namespace {

// Code "11" here appears as "koulutustyyppi_11" in the list queries and in the qualification rows.
// Codes 1 and 11 have one qualification each, while 2 and 12 are answered with an empty list, so a
// choice without results can be tried too. Language tags are upper case here but lower-case keys
// in the qualifications.
const char* const kEpTyypit = R"([
 {"koodiArvo":"11","metadata":[{"kieli":"FI","nimi":"Ammattitutkinto"},{"kieli":"SV","nimi":"Yrkesexamen"}]},
 {"koodiArvo":"1","metadata":[{"kieli":"FI","nimi":"Ammatillinen perustutkinto"},
                              {"kieli":"SV","nimi":"Yrkesinriktad grundexamen"}]},
 {"koodiArvo":"12","metadata":[{"kieli":"FI","nimi":"Erikoisammattitutkinto"},
                               {"kieli":"SV","nimi":"Specialyrkesexamen"}]},
 {"koodiArvo":"2","metadata":[{"kieli":"FI","nimi":"Lukiokoulutus"},{"kieli":"SV","nimi":"Gymnasieutbildning"}]}
])";

// A row of the list answer. It has no parts; those come only from the page made by EpPeruste. The
// id is written out here while that page's path is built from kSahko, so the two must agree for a
// reader that goes from the row to the page.
const char* const kEpSahko = R"({"id":3397615,
 "nimi":{"fi":"Sähkö- ja automaatioalan perustutkinto","sv":"Grundexamen inom el- och automationsbranschen",
         "en":"Vocational qualification in Electrical Engineering and Automation"},
 "koulutukset":[{"koulutuskoodiArvo":"351101"}],"voimassaoloAlkaa":1533081600000,
 "diaarinumero":"OPH-2600-2017","paatospvm":1513728000000,"koulutustyyppi":"koulutustyyppi_1"})";

const char* const kEpLiiketalous = R"({"id":7614470,
 "nimi":{"fi":"Liiketalouden ammattitutkinto","sv":"Yrkesexamen i affärsekonomi",
         "en":"Further vocational qualification in Business Administration"},
 "koulutukset":[{"koulutuskoodiArvo":"45810"}],"voimassaoloAlkaa":1577836800000,
 "diaarinumero":"OPH-1234-2019","paatospvm":1561939200000,"koulutustyyppi":"koulutustyyppi_11"})";

// Rivit are ready JSON objects, joined as they are. Both values go into one arg call, so a percent
// sign with a digit inside a row is not taken for a placeholder. With no rows and Sivuja 0 the
// result is {"data":[],"sivuja":0,"sivukoko":100}.
QByteArray EpSivu(const QStringList& Rivit, int Sivuja) {
  return QStringLiteral(R"({"data":[%1],"sivuja":%2,"sivukoko":100})").arg(Rivit.join(','), QString::number(Sivuja)).toUtf8();
}

// A part with its names, description, requirements and criteria of two
// levels.
QString EpOsa(int Id, const char* Koodi, const char* Fi, const char* Sv, const char* En, const char* Vaatimukset) {
  // The id fills %1 first, then a single arg call fills %2 to %6 in one pass, with %3 and %4 used
  // in several places. The texts are not escaped for JSON, so a quotation mark or a backslash in
  // an argument would break the body; HTML tags are fine.
  return QStringLiteral(R"({"id":%1,"koodiArvo":"%2","nimi":{"fi":"%3","sv":"%4","en":"%5"},
 "kuvaus":{"fi":"<p>%3: tutkinnon osan kuvaus.</p>","sv":"<p>%4.</p>"},
 "ammattitaitovaatimukset":{"fi":"%6","sv":"<ul><li>%4</li></ul>"},
 "geneerinenArviointiasteikko":{"osaamistasonKriteerit":[
  {"osaamistaso":{"koodi":{"arvo":"2"}},"kriteerit":[{"fi":"toimii ohjattuna","sv":"arbetar under handledning",
                                                     "en":"works under guidance"}]},
  {"osaamistaso":{"koodi":{"arvo":"4"}},"kriteerit":[{"fi":"toimii itsenäisesti","sv":"arbetar självständigt",
                                                     "en":"works independently"}]}]}})")
      .arg(Id)
      .arg(QLatin1String(Koodi), QString::fromUtf8(Fi), QString::fromUtf8(Sv), QString::fromUtf8(En),
           QString::fromUtf8(Vaatimukset));
}

// Laajuudet pairs a part's id with its extent, and each id should also be the id of an object in
// Osat, since the extent is found only in the reference and the names only in the part.
QByteArray EpPeruste(int32_t Id, const char* Yksikko, const QList<QPair<int, int>>& Laajuudet, const QStringList& Osat) {
  QStringList viitteet;
  // The reference holds the id as a string, though the part itself has it as a number: {101, 25}
  // becomes {"_tutkinnonOsa":"101","laajuus":25}.
  for (const auto& [osa, laajuus] : Laajuudet)
    viitteet << QStringLiteral(R"({"_tutkinnonOsa":"%1","laajuus":%2})").arg(osa).arg(laajuus);
  return QStringLiteral(R"({"id":%1,"suoritustavat":[{"suoritustapakoodi":"reformi","laajuusYksikko":"%2",
 "tutkinnonOsaViitteet":[%3]}],"tutkinnonOsat":[%4]})")
      .arg(Id)
      .arg(QLatin1String(Yksikko), viitteet.join(','), Osat.join(','))
      .toUtf8();
}

}  // namespace

void InstallFakeDemoEPerusteet(TFakeRegistryServer& server) {
  using TSivu = TFakeCommands3State::TWebSivu;
  const QString sahko = QString::fromUtf8(kEpSahko), liike = QString::fromUtf8(kEpLiiketalous);
  // Part 201 belongs to both qualifications, with extent 11 in each, so an import of both meets
  // the same part twice.
  const QString yhteinen = EpOsa(201, "400013", "Viestintä- ja vuorovaikutusosaaminen",
                                 "Kunnande i kommunikation och interaktion", "Communication and interaction competence",
                                 "<ul><li>toimii vuorovaikutuksessa</li><li>viestii tarkoituksenmukaisesti</li></ul>");
  // Each entry is a path, the query conditions, the status and the body. On the list path the
  // narrow queries stand before the bare "sivu=0", and the entry without conditions is last; a
  // lookup that takes the first match depends on this order. That last one answers with no rows
  // and zero pages.
  std::vector<TSivu> sivut = {
      {KoulutustyypitPolku(), {}, 200, kEpTyypit},
      {PerusteetPolku(), {"koulutustyyppi=koulutustyyppi_1", "sivu=0"}, 200, EpSivu({sahko}, 1)},
      {PerusteetPolku(), {"koulutustyyppi=koulutustyyppi_11", "sivu=0"}, 200, EpSivu({liike}, 1)},
      {PerusteetPolku(), {"diaarinumero=OPH-2600-2017", "sivu=0"}, 200, EpSivu({sahko}, 1)},
      {PerusteetPolku(), {"diaarinumero=OPH-1234-2019", "sivu=0"}, 200, EpSivu({liike}, 1)},
      {PerusteetPolku(), {"koulutustyyppi=koulutustyyppi_2"}, 200, EpSivu({}, 0)},
      {PerusteetPolku(), {"koulutustyyppi=koulutustyyppi_12"}, 200, EpSivu({}, 0)},
      {PerusteetPolku(), {"sivu=0"}, 200, EpSivu({sahko, liike}, 1)},
      {PerusteetPolku(), {}, 200, EpSivu({}, 0)},
      {PerustePolku(kSahko), {}, 200,
       EpPeruste(kSahko, "OSAAMISPISTE", {{101, 25}, {201, 11}},
                 {EpOsa(101, "106915", "Sähkö- ja automaatioasennuksissa toimiminen",
                        "Att arbeta med el- och automationsinstallationer",
                        "Working in electrical and automation installations",
                        "<ul><li>suunnittelee työnsä</li><li>tekee asennukset turvallisesti</li></ul>"),
                  yhteinen})},
      {PerustePolku(kLiiketalous), {}, 200,
       EpPeruste(kLiiketalous, "OSAAMISPISTE", {{301, 30}, {201, 11}},
                 {EpOsa(301, "300211", "Asiakaspalvelu ja myynti", "Kundservice och försäljning",
                        "Customer service and sales", "<ul><li>palvelee asiakkaita</li></ul>"),
                  yhteinen})},
  };
  {
    auto& s = server.State<TFakeCommands3State>();
    // The bodies are built before the lock is taken, so it covers just the append. Pages already
    // in the list stay ahead of these, and a second install would append the same pages again.
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.WebSivut.insert(s.WebSivut.end(), sivut.begin(), sivut.end());
  }

  // The qualification register with the fields the import writes, beside
  // those the national transfers read.
  auto kentta = [](int32_t Nro, int32_t Tyyppi, const char* Nimi, const char* Linkki = "") {
    // One name serves all three languages. The link format is set only when a register is given,
    // which here is field 240 alone, linked to "laajuudet".
    fakeserver::TFakeKentta k;
    k.Numero = Nro;
    k.Tyyppi = Tyyppi;
    k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
    k.LinkKanta = QString::fromLatin1(Linkki);
    if (!k.LinkKanta.isEmpty()) k.LinkMuoto = QStringLiteral("K2");
    return k;
  };
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QString tutkinnot = QStringLiteral("tutkinnot");
  // Card 0 carries the register's field definitions. The numbers used by the form below and by the
  // PutField calls on this register must be among them.
  store.Put(tutkinnot, 0,
            fakeserver::FakeNollaKortti(
                {kentta(1, 6, "Arkistoitu"), kentta(2, 0, "Tutkinto"), kentta(3, 0, "Koulutuskoodi (ePerusteet)"),
                 kentta(5, 0, "Laajuus"), kentta(6, 0, "Tutkinto ruotsiksi"), kentta(8, 0, "Tutkinto englanniksi"),
                 kentta(9, 0, "Tutkinto suomeksi"), kentta(10, 0, "Yhteishaun koodi"), kentta(11, 0, "Koulutuskoodi"),
                 kentta(16, 4, "Voimassa alkaen"), kentta(18, 0, "ePerusteet-tunniste"), kentta(22, 4, "Päätöspäivä"),
                 kentta(24, 0, "Diaarinumero"), kentta(37, 4, "Voimassa asti"), kentta(40, 0, "Todistuksen nimi"),
                 kentta(41, 0, "Todistuksen nimi suomeksi"), kentta(42, 0, "Todistuksen nimi ruotsiksi"),
                 kentta(43, 0, "Todistuksen nimi englanniksi"), kentta(60, 0, "Lisäkoulutus"),
                 kentta(100, 6, "Oma tutkinto"), kentta(160, 4, "Siirtymäaika päättyy"),
                 kentta(240, -1, "Laajuusyksikkö", "laajuudet")}));
  // Listed among the other registers, with a form of the import's fields.
  {
    TFakeRegistryState& rs = server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(rs.Mutex);
    // Only a register already in the list gets these names; when there is none called "tutkinnot",
    // nothing is added for it.
    for (TFakeRegister& r : rs.Registers)
      if (r.Name == tutkinnot) {
        r.Fi = QStringLiteral("Tutkinnot");
        r.Sv = QStringLiteral("Examina");
        r.En = QStringLiteral("Qualifications");
      }
    // The forms live in a companion register with the suffix ".knt". The search and the push_back
    // share one lock, so installing again does not list it twice, and the name "hide" keeps it out
    // of the lists shown.
    if (!rs.FindRegister(tutkinnot + QStringLiteral(".knt"))) {
      TFakeRegister r;
      r.Name = tutkinnot + QStringLiteral(".knt");
      r.Fi = r.Sv = r.En = QStringLiteral("hide");
      rs.Registers.push_back(r);
    }
  }
  const QString sivu = QStringLiteral("Tutkinto");
  std::vector<fakeserver::TFakeAsettelu> paikat;
  // Rows are 48 apart from top 8 to top 296. In the row at 56 the three fields cover 8 to 158, 170
  // to 320 and 330 to 480, so a wider field there would run into its neighbour. The fields defined
  // above with type 4 are placed as "pvm", the others as "txt".
  const struct {
    int32_t Nro;
    const char* Tyyppi;
    int Left, Top, Width;
  } lomake[] = {{2, "txt", 8, 8, 470},    {18, "txt", 8, 56, 150},  {24, "txt", 170, 56, 150}, {3, "txt", 330, 56, 150},
                {9, "txt", 8, 104, 470},  {6, "txt", 8, 152, 470},  {8, "txt", 8, 200, 470},   {16, "pvm", 8, 248, 100},
                {37, "pvm", 120, 248, 100}, {160, "pvm", 232, 248, 100}, {22, "pvm", 344, 248, 100},
                {5, "txt", 8, 296, 100},  {10, "txt", 120, 296, 100}, {11, "txt", 232, 296, 100}};
  for (const auto& l : lomake) {
    fakeserver::TFakeAsettelu a =
        fakeserver::FakePaikka(l.Nro, sivu, QString::fromLatin1(l.Tyyppi), l.Left, l.Top, l.Width);
    // Group 2 can read every field of the form but write none, while groups 1 and 3 can do both.
    a.ReadGroups = {1, 2, 3};
    a.WriteGroups = {1, 3};
    paikat.push_back(a);
  }
  store.Put(tutkinnot + QStringLiteral(".knt"), 1, fakeserver::FakeAsetteluKortti({sivu}, paikat, {}));
  // Field 18 is the "ePerusteet-tunniste" defined above. Cards 1 and 2 get the ids under which the
  // detail pages are served, as decimal text, which ties each card to its qualification.
  store.PutField(tutkinnot, 1, 18, QByteArray::number(kSahko));
  store.PutField(tutkinnot, 2, 18, QByteArray::number(kLiiketalous));
  store.SetLink(QStringLiteral("Kurssit"), 48, tutkinnot);
  // The demo school's organisation identifier, sent with every request.
  store.PutField(QStringLiteral("KoulunTiedot"), 1, 44, kDemoOid);
}
