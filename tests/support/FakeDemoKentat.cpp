/*
 * Holds the demo's card registers as one table of definitions and writes them into a fake card
 * store. Compact rows are turned into field definitions, gathered under register names with their
 * functions and sort format, and built once, on first use, into a table that stays the same
 * afterwards. The order inside the build matters, because several helpers append fields to
 * registers that earlier steps must already have added. Lookups find a register or one of its
 * fields in that table, while the install functions merge the definitions into card 0 of a
 * register and tell the store which fields are links or numbers. A last function turns a register
 * into the row that the register list shows.
 */
#include "support/FakeDemoKentat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoTekstit.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using fakeserver::TFakeKentta;

namespace {

// One row of the tables below, filled by position, so the member order is part of the format. A
// row may stop after En and take the defaults, but reaching a later member means writing out the
// ones before it: in {41, 14, "Suorituspäivä", "Prestationsdag", "Completion date", "", "", "",
// 40} the three empty strings stand for Link, Parametrit and LinkMuoto, and 40 lands in Leader. A
// member added in the middle would shift the values of the longer rows.
struct TDemoMaar {
  // The number that other rows, link formats and lookups use for the field. It has meaning only
  // within its own register: 5 is the identity code of a student card but the call name of a
  // teacher card.
  int32_t Numero;
  // Negative values, -1 and -2 in the tables, mark a link to the register named in Link. The code
  // here also singles out exactly 1, which InstallFakeDemoLinkit reports as a number field. The
  // rows that carry Valinnat have type 2 or 12.
  int Tyyppi;
  const char* Fi;
  const char* Sv;
  const char* En;
  // Name of the linked register, empty for a field that is no link. It is not checked against the
  // table when the row is converted, so a misspelt name goes through without a message.
  const char* Link = "";
  const char* Parametrit = "";
  // Which fields of the linked card are shown, by number: "K2&K3" on a link to students gives last
  // name and first names, fields 2 and 3 there. Left empty on a link, it becomes "K2" in Kentat.
  const char* LinkMuoto = "";
  // Number of the field that this one follows in a repeating group of the same register, or 0 for
  // none. The completion date 41 follows the courses in 40. The leader may stand later in the
  // list, as 395 does after 393, since the number is copied without being looked up.
  int32_t Leader = 0;
  // A character, not a number: a bare 0 here would compile and store the null character instead of
  // '0'. The student number (11) and the execution data of grade books (1001) are the rows that
  // set '1'.
  char ReadonlyMode = '0';
  // The choices in their stored order. Being the last member, it forces a row with choices to
  // spell out everything before it, which is why such rows carry "", "", "", 0, '0' ahead of their
  // list.
  QStringList Valinnat = {};
};

// Converts rows to field definitions in the order given, one for one; an empty list gives an empty
// vector. The same conversion serves card fields and functions, so the default link format reaches
// both: the student function 20, which links to Kurssit with no format, also ends up with "K2".
std::vector<TFakeKentta> Kentat(std::initializer_list<TDemoMaar> Lista) {
  std::vector<TFakeKentta> out;
  for (const TDemoMaar& m : Lista) {
    // A fresh object on each turn, so a member that the row does not set, such as AiheLoc, starts
    // from its own default and nothing carries over from the field before.
    TFakeKentta k;
    k.Numero = m.Numero;
    k.Tyyppi = m.Tyyppi;
    // The source texts hold letters such as ä, ö and å, so the names have to be read as UTF-8;
    // reading them as Latin-1 would turn each of those letters into two wrong characters.
    k.Nimi = QString::fromUtf8(m.Fi);
    k.SvNimi = QString::fromUtf8(m.Sv);
    k.EnNimi = QString::fromUtf8(m.En);
    // Register names and parameters are plain ASCII in these tables, where Latin-1 and UTF-8
    // agree. A name with Scandinavian letters would need fromUtf8 here as well as in the
    // QLatin1String comparisons of the helpers below.
    k.LinkKanta = QString::fromLatin1(m.Link);
    k.Parametrit = QString::fromLatin1(m.Parametrit);
    k.LinkMuoto = QString::fromUtf8(m.LinkMuoto);
    // A link without a display format shows the linked card's name.
    if (k.LinkMuoto.isEmpty() && !k.LinkKanta.isEmpty() && k.Tyyppi < 0) k.LinkMuoto = QStringLiteral("K2");
    k.Leader = m.Leader;
    k.ReadonlyMode = m.ReadonlyMode;
    k.Valinnat = m.Valinnat;
    out.push_back(k);
  }
  return out;
}

// Gathers one register. Index is the number of the field that ties cards to schools, or 0: the
// registers given 15 have a field 15 linking to KoulunTiedot. Aakkostus defaults to "K2", the name
// in most registers, while registers of people pass "K2&K3" for last name and first names.
// Funktiot is a separate list whose numbers may repeat those of the fields.
TFakeDemoRekisteri Rekisteri(const char* Nimi, const char* Fi, const char* Sv, const char* En, int32_t Index,
                             std::vector<TFakeKentta> Maar, const char* Aakkostus = "K2",
                             std::vector<TFakeKentta> Funktiot = {}) {
  TFakeDemoRekisteri r;
  r.Nimi = QString::fromLatin1(Nimi);
  r.Fi = QString::fromUtf8(Fi);
  r.Sv = QString::fromUtf8(Sv);
  r.En = QString::fromUtf8(En);
  r.IndexKentta = Index;
  // Maar came in by value, so moving it hands its buffer on without copying the definitions again.
  // It must not be read after this line.
  r.Kentat = std::move(Maar);
  r.Funktiot = std::move(Funktiot);
  r.Aakkostus = QString::fromUtf8(Aakkostus);
  return r;
}

// A register the lists leave out.
TFakeDemoRekisteri Piilotettu(const char* Nimi, std::vector<TFakeKentta> Maar, const char* Aakkostus = "K2") {
  // The text "hide" in all three languages is the mark, and FakeDemoListaRekisteri passes it on in
  // the list row. In other respects the register is an ordinary one: lookups find it, and its
  // definitions and links are installed with the rest. An empty Aakkostus keeps a sort format from
  // being written for it.
  return Rekisteri(Nimi, "hide", "hide", "hide", 0, std::move(Maar), Aakkostus);
}

// The row that opens most registers, copied into each list so that field 1 means the same in them.
// It must not be put into a register that uses 1 for something else, as the grade-entry layout
// "arvsyota" does for the grade.
const TDemoMaar kArkisto = {1, 6, "Arkistoitu", "Arkiverad", "Archived"};

// The subjects the search dialog lists the functions under: text numbers
// of the demo's numbered-text catalogue (FakeDemoTekstit.h).
void Aiheet(TFakeDemoRekisteri& r, std::initializer_list<std::pair<int32_t, int32_t>> Aiheet) {
  // Sets topics on functions that are already in the register, so it has to run after Funktiot is
  // filled. It looks through Funktiot and not Kentat: number 3 of OppHenk is the average here, not
  // the first names. A pair whose number matches no function changes nothing and gives no message.
  for (const auto& [funktio, aihe] : Aiheet)
    for (TFakeKentta& k : r.Funktiot)
      if (k.Numero == funktio) k.AiheLoc = aihe;
}

// Apprenticeship billing: the workplace-instruction register with its
// workplaces, banks and e-invoice operators, and what the invoicers read of
// students (account, employer, payment plan and payers), of the school
// (the payer's address and bank) and of partner companies (the recipient).
TFakeDemoRekisteri* OppisopimusKentatRekisteri(std::vector<TFakeDemoRekisteri>& r, const char* Nimi) {
  // Compares names exactly, upper and lower case included, unlike FakeDemoRekisteri. The pointer
  // leads into the vector itself, so it must not be kept across a push_back on r, which may move
  // the registers elsewhere.
  for (TFakeDemoRekisteri& x : r)
    if (x.Nimi == QLatin1String(Nimi)) return &x;
  return nullptr;
}

// Appends rows to a register that is already in the table. If the name is not there yet, the rows
// are dropped silently, so a call placed too early in Rakenna would show up only as fields absent
// from the demo.
void OppisopimusKentatLisaa(std::vector<TFakeDemoRekisteri>& r, const char* Nimi, std::initializer_list<TDemoMaar> Lisat) {
  TFakeDemoRekisteri* x = OppisopimusKentatRekisteri(r, Nimi);
  if (!x) return;
  // Growing x->Kentat does not move the register that x points to, so the pointer stays good
  // through the loop. Numbers are not compared with those already present; since FakeDemoKentta
  // returns the first match, a reused number would leave the earlier definition in force.
  for (TFakeKentta& k : Kentat(Lisat)) x->Kentat.push_back(k);
}

// First adds registers of its own, then extends KoulunTiedot, yhtkumppanit and OppHenk, which must
// be in the table by then. The links form a chain for billing: a student's employer (9215) is a
// tyossaopp card, its field 16 leads to the company in yhtkumppanit, and field 42 there to the
// bank in pankit, whose field 4 is the IBAN.
void OppisopimusRekisterit(std::vector<TFakeDemoRekisteri>& r) {
  // The one register of this group that is not hidden. It is tied to schools through field 15, as
  // its index says. Students are shown with both names, "K2&K3", whereas the workplace in field 60
  // gives no format and so gets "K2", the workplace's name.
  r.push_back(Rekisteri("tyossaohj", "Työssäoppimisen ohjaus", "Handledning i arbetet", "Workplace instruction", 15,
                        Kentat({kArkisto,
                                {2, 0, "Nimi", "Namn", "Name"},
                                {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
                                {60, -1, "Työpaikka", "Arbetsplats", "Workplace", "tyossaopp"},
                                {203, -2, "Opiskelijat", "Studerande", "Students", "OppHenk", "", "K2&K3"},
                                {200, -2, "Laskut", "Fakturor", "Invoices", "Laskutus", "", "K25"},
                                {1961, 0, "Sopimusviite", "Avtalsreferens", "Contract reference"}})));
  // Bank details can be found here in two ways: through the link in field 7, or as texts typed on
  // the card in 130 to 132. The company link in 16 is what leads on to a partner's billing
  // address.
  r.push_back(Piilotettu("tyossaopp", Kentat({kArkisto,
                                              {2, 0, "Työpaikka", "Arbetsplats", "Workplace"},
                                              {7, -1, "Pankki", "Bank", "Bank", "pankit"},
                                              {8, 0, "Lähiosoite", "Gatuadress", "Street address"},
                                              {9, 0, "Postiosoite", "Postadress", "Postal address"},
                                              {5, 0, "Työpaikan tunnus", "Arbetsplatsens kod", "Workplace code"},
                                              {16, -1, "Yritys", "Företag", "Company", "yhtkumppanit"},
                                              {130, 0, "Pankin nimi", "Bankens namn", "Bank name"},
                                              {131, 0, "Tilinumero", "Kontonummer", "Account number"},
                                              {132, 0, "Koulutuskorvausten tili", "Konto för ersättningar",
                                               "Account for training compensations"}})));
  // Field 2, which a link shows when it has no format of its own, is the account number here and
  // not the bank's name. The bank links in this table leave the format out, so they show the
  // account number.
  r.push_back(Piilotettu("pankit", Kentat({kArkisto,
                                           {2, 0, "Tilinumero", "Kontonummer", "Account number"},
                                           {3, 0, "Pankki", "Bank", "Bank"},
                                           {4, 0, "IBAN", "IBAN", "IBAN"}})));
  r.push_back(Piilotettu("elaskuoper", Kentat({kArkisto,
                                               {2, 0, "BIC-koodi", "BIC-kod", "BIC code"},
                                               {3, 0, "Operaattori", "Operatör", "Operator"}})));
  // The school's side of a bill. The new numbers fit between those the register already has, such
  // as 40 for the municipality and 43 for the language, so a further field has to be checked
  // against both lists.
  OppisopimusKentatLisaa(r, "KoulunTiedot",
                   {{20, 0, "Lähiosoite", "Gatuadress", "Street address"},
                    {220, 0, "Oppisopimuskoulutuksen järjestäjä", "Anordnare av läroavtalsutbildning",
                     "Apprenticeship training organiser"},
                    {21, 0, "Postiosoite", "Postadress", "Postal address"},
                    {42, -1, "Pankki", "Bank", "Bank", "pankit"}});
  // The billing address (13, 6) stands beside the ordinary address (8, 9) that the register got
  // when it was created, and the billing business ID (40) beside the ordinary one (5). Which of
  // each pair is filled in depends on the card.
  OppisopimusKentatLisaa(r, "yhtkumppanit",
                   {{5, 0, "Y-tunnus", "FO-nummer", "Business ID"},
                    {6, 0, "Laskutuksen postiosoite", "Faktureringens postadress", "Billing postal address"},
                    {13, 0, "Laskutusosoite", "Faktureringsadress", "Billing address"},
                    {40, 0, "Laskutuksen Y-tunnus", "Faktureringens FO-nummer", "Billing business ID"},
                    {42, -1, "Pankki", "Bank", "Bank", "pankit"},
                    {50, 0, "Maksujen tilinumero", "Kontonummer för betalningar", "Account for payments"},
                    {51, 0, "Maksujen pankki", "Bank för betalningar", "Bank for payments"}});
  // Two repeating groups are added to the student. The payment plan is led by 2030: its end,
  // price, description, invoice type and other parts name 2030 as Leader. The payers are led by
  // 8000, with the share in 8002 and the paying company in 8003. The leaders themselves have
  // Leader 0. A part given the wrong leader would be tied to the other group.
  OppisopimusKentatLisaa(r, "OppHenk",
                   {{360, -2, "Laskut", "Fakturor", "Invoices", "Laskutus", "", "K25"},
                    {565, 0, "Tilinumero", "Kontonummer", "Account number"},
                    {8341, 0, "Pankki", "Bank", "Bank"},
                    {9215, -1, "Työnantaja", "Arbetsgivare", "Employer", "tyossaopp"},
                    {953, 2, "Tavoite koulutuksessa", "Mål i utbildningen", "Goal in the training", "", "", "", 0, '0',
                     {"Perustutkinto", "Ammattitutkinto", "Erikoisammattitutkinto"}},
                    {1767, 4, "Oppisopimus alkaa", "Läroavtalet börjar", "Apprenticeship starts"},
                    {1768, 4, "Oppisopimus päättyy", "Läroavtalet slutar", "Apprenticeship ends"},
                    {1950, -1, "Oppisopimuspaikka", "Läroavtalsplats", "Apprenticeship workplace", "tyossaopp"},
                    {1992, 2, "Tutkintotavoite", "Examensmål", "Qualification goal", "", "", "", 0, '0',
                     {"Osaamisen täydentäminen", "Tutkinto", "Tutkinnon osa"}},
                    {2030, 14, "Laskutetaan", "Faktureras", "Invoiced on"},
                    {2031, 14, "Laskutus päättyy", "Faktureringen slutar", "Invoicing ends", "", "", "", 2030},
                    {2032, 14, "Laskutettu", "Fakturerad", "Invoiced", "", "", "", 2030},
                    {2033, 11, "Hinta", "Pris", "Price", "", "", "", 2030},
                    {2034, 10, "Selite", "Förklaring", "Description", "", "", "", 2030},
                    {2035, -2, "Laskun tyyppi", "Fakturatyp", "Invoice type", "laskutyypit", "", "K2", 2030},
                    {2039, 14, "Poimintapäivä", "Uttagsdag", "Selection date", "", "", "", 2030},
                    {8000, -2, "Maksajan laskutyyppi", "Betalarens fakturatyp", "Payer's invoice type", "laskutyypit"},
                    {8002, 11, "Maksuosuus (%)", "Betalningsandel (%)", "Share (%)", "", "", "", 8000},
                    {8003, -2, "Maksaja", "Betalare", "Payer", "yhtkumppanit", "", "K2", 8000}});
}

// What the vocational and polytechnic statistics files read beside the
// fields of the other transfers: the student's specialisation and scope,
// the school's business identity code.
void TilastoKentat(std::vector<TFakeDemoRekisteri>& r) {
  // Uses the same append helper as the billing fields, so the same condition holds: OppHenk and
  // KoulunTiedot have to be in the table before this runs. The three links give no format and
  // therefore get "K2".
  OppisopimusKentatLisaa(r, "OppHenk",
                         {{229, -1, "Suuntautumisvaihtoehto", "Inriktningsalternativ", "Specialisation", "suuntvaiht"},
                          {240, -1, "Opintojen laajuus", "Studiernas omfattning", "Scope of studies", "laajuudet"},
                          {956, -1, "Osaamisala", "Kompetensområde", "Competence area", "osaamalat"}});
  OppisopimusKentatLisaa(r, "KoulunTiedot",
                         {{47, 0, "Koulutuksen järjestäjän Y-tunnus", "Utbildningsanordnarens FO-nummer",
                           "Education provider's business ID"}});
}

// The library: a card is one item, lent once (its own fields) or as a
// class set whose loans are rows; the loan types it links.
void KirjastoRekisterit(std::vector<TFakeDemoRekisteri>& r) {
  // The two ways of lending show in the numbers. A single loan uses 50, 51, 55 and 58 on the card;
  // the loans of a class set are the fields whose Leader is 200. The same label can thus occur
  // twice with different types: the price is 28 with type 1 and 209 with type 11, and only the
  // former is reported to the store as a number field.
  r.push_back(Rekisteri(
      "kirjasto", "Kirjasto", "Bibliotek", "Library", 0,
      Kentat({kArkisto,
              {2, 0, "Nimeke", "Titel", "Title"},
              {3, 0, "Tekijä", "Författare", "Author"},
              {28, 1, "Hinta", "Pris", "Price"},
              {50, -1, "Lainaaja (opettaja)", "Låntagare (lärare)", "Borrower (teacher)", "OptHenk", "", "K2&K3"},
              {51, -1, "Lainaaja (opiskelija)", "Låntagare (studerande)", "Borrower (student)", "OppHenk", "",
               "K2&K3"},
              {55, 4, "Lainattu", "Utlånad", "Lent on"},
              {58, 4, "Laskutettu", "Fakturerad", "Billed on"},
              {173, -1, "Tuotenimike", "Produkt", "Product item", "tnimike"},
              {200, -2, "Lainatyyppi", "Lånetyp", "Loan type", "lainatyypit"},
              {201, -2, "Opiskelija", "Studerande", "Student", "OppHenk", "", "K2&K3", 200},
              {202, -2, "Opettaja", "Lärare", "Teacher", "OptHenk", "", "K2&K3", 200},
              {203, 14, "Lainattu", "Utlånad", "Lent on", "", "", "", 200},
              {205, 14, "Palautettu", "Återlämnad", "Returned on", "", "", "", 200},
              {209, 11, "Hinta", "Pris", "Price", "", "", "", 200},
              {210, 14, "Laskutettu", "Fakturerad", "Billed on", "", "", "", 200}})));
  // Target of field 200 above, which leads the loan rows. That link has no format, so the name in
  // field 2 is what it shows.
  r.push_back(Piilotettu("lainatyypit", Kentat({kArkisto, {2, 0, "Lainatyyppi", "Lånetyp", "Loan type"}})));
}

// Fields the invoicers read beside the registers' own: appended to a
// register of the table.
void LisaaKentat(std::vector<TFakeDemoRekisteri>& r, const char* Nimi, const std::vector<TFakeKentta>& Lisat) {
  // Takes fields that Kentat has already converted and appends them in one insert. It compares
  // names exactly and does nothing when none matches, so it must run after the register is added.
  // Lisat must not be the register's own Kentat, because a vector may not insert a range taken
  // from itself.
  for (TFakeDemoRekisteri& k : r)
    if (k.Nimi == QLatin1String(Nimi)) k.Kentat.insert(k.Kentat.end(), Lisat.begin(), Lisat.end());
}

// The guardians; a student's guardian, subjects, fee class and family
// discount (subject and family fees); a course type's folk-high-school
// kind and a course's fees (folk-high-school fees).
void LaskutettavienKentat(std::vector<TFakeDemoRekisteri>& r) {
  // Guardians get cards of their own here, reached through field 105 of the student. That is
  // separate from the guardian rows led by field 90, which keep names and addresses on the
  // student's card. The sort format is "K2&K3", as for the other registers of people.
  r.push_back(Rekisteri("Huoltaja", "Huoltajat", "Vårdnadshavare", "Guardians", 0,
                        Kentat({kArkisto,
                                {2, 0, "Sukunimi", "Efternamn", "Last name"},
                                {3, 0, "Etunimet", "Förnamn", "First names"},
                                {5, 0, "Lähiosoite", "Gatuadress", "Street address"},
                                {6, 0, "Postiosoite", "Postadress", "Postal address"},
                                {7, 0, "Puhelin", "Telefon", "Phone"}}),
                        "K2&K3"));
  // The main and minor subject both link to ainekoodit, whose price is added just below, so a fee
  // can be worked out from the subject's price, the teaching time in 2500 or 2510 and the fee
  // class in 365. These rows land at the very end of the student's fields.
  LisaaKentat(r, "OppHenk",
              Kentat({{105, -1, "Huoltaja", "Vårdnadshavare", "Guardian", "Huoltaja", "", "K2&K3"},
                      {180, -1, "Pääaine", "Huvudämne", "Main subject", "ainekoodit"},
                      {181, -1, "Sivuaine", "Biämne", "Minor subject", "ainekoodit"},
                      {296, 4, "Kirjaamismaksu laskutettu", "Inskrivningsavgift fakturerad", "Registration fee billed"},
                      {298, 6, "Perhealennus", "Familjerabatt", "Family discount"},
                      {365, 2, "Maksuluokka", "Avgiftsklass", "Fee class", "", "", "", 0, '0',
                       {"Koko maksu", "Puolikas maksu"}},
                      {2500, 1, "Pääaineen opetusaika (min)", "Huvudämnets undervisningstid (min)",
                       "Main subject's teaching time (min)"},
                      {2510, 1, "Sivuaineen opetusaika (min)", "Biämnets undervisningstid (min)",
                       "Minor subject's teaching time (min)"}}));
  // The outer braces are the list and the inner ones its single row. The price has type 1, so the
  // store is told that it is a number.
  LisaaKentat(r, "ainekoodit", Kentat({{20, 1, "Hinta", "Pris", "Price"}}));
  // Kansanopistokurssi is a choice, with or without accommodation, and not a yes or no. A course
  // reaches it through its type: Kurssit field 7 links to KurType.
  LisaaKentat(r, "KurType",
              Kentat({{100, 2, "Kansanopistokurssi", "Folkhögskolekurs", "Folk high school course", "", "", "", 0, '0',
                       {"Majoituksella", "Ilman majoitusta"}}}));
  // Five separate amounts on the course, all of type 1 and so reported as number fields. They lie
  // apart from the hours in 20 and the credits in 21, which the course register already had.
  LisaaKentat(r, "Kurssit",
              Kentat({{172, 1, "Kurssimaksu", "Kursavgift", "Course fee"},
                      {190, 1, "Muut maksut", "Övriga avgifter", "Other fees"},
                      {191, 1, "Majoitusmaksu", "Logiavgift", "Accommodation fee"},
                      {192, 1, "Täysihoito", "Helpension", "Full board"},
                      {193, 1, "Puolihoito", "Halvpension", "Half board"}}));
}

// Builds the table once, and the order of the steps is binding. Helpers that append to a register
// do nothing if it has not been added yet, and the calls on r.back() must come directly after the
// push they belong to. The resulting order is also the order in which the registers are installed.
std::vector<TFakeDemoRekisteri> Rakenna() {
  std::vector<TFakeDemoRekisteri> r;
  // The largest register, and still not complete here: billing, statistics and fee fields are
  // appended further down. The numbers are not in ascending order, so search the whole list before
  // taking a new one. The functions after the sort format have numbers of their own, such as 12
  // for courses between and, among the fields, 12 for the group tutor. Their parameter texts, such
  // as "PP" or "<Kurssit,K2>", are stored as they are.
  r.push_back(Rekisteri(
      "OppHenk", "Opiskelijat", "Studerande", "Students", 15,
      Kentat({kArkisto,
              {2, 0, "Sukunimi", "Efternamn", "Last name"},
              {3, 0, "Etunimet", "Förnamn", "First names"},
              {4, 0, "Kutsumanimi", "Tilltalsnamn", "Call name"},
              {5, 3, "Henkilötunnus", "Personbeteckning", "Personal identity code"},
              {6, 2, "Sukupuoli", "Kön", "Gender", "", "", "", 0, '0', {"Mies", "Nainen"}},
              {7, 4, "Syntymäaika", "Födelsedatum", "Date of birth"},
              {8, -1, "Luokka", "Klass", "Class", "Lk"},
              {9, -1, "Luokka-aste", "Årskurs", "Grade level", "lkasteet"},
              {10, 6, "Kuljetusoppilas", "Skolskjuts", "School transport"},
              {11, 1, "Opiskelijanumero", "Studerandenummer", "Student number", "", "", "", 0, '1'},
              {12, -1, "Ryhmänohjaaja", "Grupphandledare", "Group tutor", "OptHenk", "", "K2&K3"},
              {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
              // The address, e-mail and guardian fields in the numbers the
              // population register's change files write to.
              {20, 7, "Osoite", "Adress", "Address"},
              {21, 0, "Postiosoite", "Postadress", "Postal address"},
              {22, 0, "Puhelin", "Telefon", "Phone"},
              {23, 0, "Matkapuhelin", "Mobiltelefon", "Mobile phone"},
              {33, 0, "Sähköpostiosoite", "E-postadress", "E-mail address"},
              {31, 1, "Pisteet", "Poäng", "Points"},
              {32, 7, "Lisätiedot", "Tilläggsuppgifter", "Further information"},
              {40, -2, "Kurssit", "Kurser", "Courses", "Kurssit"},
              {41, 14, "Suorituspäivä", "Prestationsdag", "Completion date", "", "", "", 40},
              {43, -1, "Äidinkieli", "Modersmål", "Mother tongue", "kielet", "", "K2&K3"},
              {44, -1, "Opetuskieli", "Undervisningsspråk", "Language of instruction", "kielet", "", "K2&K3"},
              {50, -1, "Kansalaisuus", "Medborgarskap", "Citizenship", "maat", "", "K2&K3"},
              {52, -1, "Asuinmaa", "Bosättningsland", "Country of residence", "maat", "", "K2&K3"},
              {60, -1, "Kotikunta", "Hemkommun", "Home municipality", "kunnat"},
              {90, 10, "Huoltajan sukunimi", "Vårdnadshavarens efternamn", "Guardian's last name"},
              {91, 10, "Huoltajan etunimet", "Vårdnadshavarens förnamn", "Guardian's first names", "", "", "", 90},
              {92, 12, "Huoltajan tyyppi", "Vårdnadshavarens typ", "Guardian's type", "", "", "", 90, '0',
               {"Äiti", "Isä", "Huoltaja", "Muu", "Edunvalvoja", "Kummi", "Sijaishuoltaja", "Virkahuoltaja"}},
              {93, 10, "Huoltajan lähiosoite", "Vårdnadshavarens gatuadress", "Guardian's street address", "", "",
               "", 90},
              {94, 10, "Huoltajan postiosoite", "Vårdnadshavarens postadress", "Guardian's postal address", "", "",
               "", 90},
              {98, 10, "Huoltajan sähköposti", "Vårdnadshavarens e-post", "Guardian's e-mail", "", "", "", 90},
              {108, 10, "Huoltajan kutsumanimi", "Vårdnadshavarens tilltalsnamn", "Guardian's call name", "", "", "",
               90},
              {114, 13, "Huoltajan henkilötunnus", "Vårdnadshavarens personbeteckning", "Guardian's identity code",
               "", "", "", 90},
              {115, -2, "Huoltajan kansalaisuus", "Vårdnadshavarens medborgarskap", "Guardian's citizenship", "maat",
               "", "K2&K3", 90},
              {1425, 1, "Lukuvuosimaksu", "Läsårsavgift", "Annual fee"},
              {139, 4, "Perusopetus päättyy", "Grundläggande utbildning slutar", "Basic education ends"},
              {169, 2, "Oppimäärä", "Lärokurs", "Syllabus", "", "", "", 0, '0',
               {"Perusopetus", "Perusopetus, osittain yksilöllistetty", "Perusopetus, alueittain yksilöllistetty",
                "Perusopetus, kokonaan yksilöllistetty", "Ei tiedossa", "Lukio", "Ulkomainen", "Ammatillinen",
                "Lisäopetus", "Ammattistartti", "Maahanmuuttajien ammatilliseen valmistava",
                "Maahanmuuttajien lukioon valmistava", "Valmentava", "Lisäopetus, osittain yksilöllistetty",
                "Lisäopetus, alueittain yksilöllistetty"}},
              {393, -2, "Ylioppilaskoe", "Studentexamensprov", "Matriculation examination", "yoaine", "", "K2&K3", 395},
              {395, 10, "Kirjoitusaika", "Skrivningstid", "Examination term"},
              {163, 0, "Erityisopetuksen peruste", "Grund för specialundervisning", "Special-support basis"},
              {171, -1, "Opiskelijalaji", "Studerandeslag", "Student kind", "OppTyyppi"},
              {174, 2, "Lukiokoulutus", "Gymnasieutbildning", "Upper secondary education", "", "", "", 0, '0',
               {"Nuorten lukiokoulutus", "Aikuisten lukiokoulutus"}},
              {200, 4, "Opinnot alkavat", "Studierna börjar", "Studies start"},
              {203, 4, "Valmistumispäivä", "Examensdag", "Graduation date"},
              {210, -1, "Pohjakoulutus", "Grundutbildning", "Previous education", "pohjakoul", "", "K3&K2"},
              {214, 0, "Todistuksen saantivuosi", "Betygsår", "Certificate year"},
              {220, -1, "Yksikkö", "Enhet", "Unit", "yksikot", "", "K3"},
              {225, -1, "Tutkintonimike", "Examensbenämning", "Degree title", "tutknimike"},
              {226, -1, "Tutkinto", "Examen", "Qualification", "tutkinnot"},
              {228, -1, "Koulutusohjelma", "Utbildningsprogram", "Study programme", "koulohjelmat"},
              {259, 4, "Opiskelu alkanut", "Studierna började", "Studies began"},
              {260, 4, "Koulutus päättyy", "Utbildningen slutar", "Education ends"},
              {580, 14, "Todistuksen päivämäärä", "Betygets datum", "Certificate date"},
              {581, 12, "Todistuksen laji", "Betygets slag", "Certificate kind", "", "", "", 580, '0',
               {"Päättötodistus", "Erotodistus", "Välitodistus"}},
              {1760, 4, "Tutkinnon suorituspäivä", "Examen avlagd", "Degree completed"},
              {230, 6, "Oppisopimuskoulutus", "Läroavtalsutbildning", "Apprenticeship"},
              {234, 2, "Koulutustyyppi", "Utbildningstyp", "Training type", "", "", "", 0, '0',
               {"Nuorten koulutus", "Aikuiskoulutus"}},
              {257, 4, "Lukio-opinnot alkavat", "Gymnasiestudierna börjar", "Upper secondary studies start"},
              {303, 2, "Kirjoilla 20.1.", "Inskriven 20.1.", "Enrolled 20 January", "", "", "", 0, '0',
               {"Kirjoilla", "Ei kirjoilla", "Eronnut", "Kirjoilla, ei läsnä"}},
              {304, 2, "Kirjoilla 20.9.", "Inskriven 20.9.", "Enrolled 20 September", "", "", "", 0, '0',
               {"Kirjoilla", "Ei kirjoilla", "Eronnut", "Kirjoilla, ei läsnä"}},
              {306, 2, "Läsnäolo", "Närvaro", "Attendance", "", "", "", 0, '0',
               {"Läsnä koko lukuvuoden", "Poissa koko lukuvuoden", "Ei ilmoitettu", "Läsnä syksyllä",
                "Läsnä keväällä"}},
              {310, 4, "Eroamispäivä", "Avgångsdag", "Leaving date"},
              {350, 4, "Opinnot keskeytetty", "Studierna avbrutna", "Studies interrupted"},
              {447, 2, "Valintakoodi", "Valkod", "Selection code", "", "", "", 0, '0',
               {"Lisäys", "Peruutus", "Korjaus"}},
              {448, 0, "Hakuvuosi", "Ansökningsår", "Application year"},
              {449, 0, "Hakukausi", "Ansökningstermin", "Application term"},
              {480, 5, "Koulumatka", "Skolväg", "School trip"},
              {481, 6, "Koulukuljetuksessa", "I skolskjuts", "In school transport"},
              {482, 0, "Koulupiiri", "Skoldistrikt", "School district"},
              {1404, -1, "Aamupäivätoiminta", "Morgonverksamhet", "Morning activity", "iptoiminnat"},
              {1414, -1, "Iltapäivätoiminta", "Eftermiddagsverksamhet", "Afternoon activity", "iptoiminnat"},
              {1422, 1, "Maksuluokka 1", "Avgiftsklass 1", "Fee class 1"},
              {1423, 1, "Maksuluokka 2", "Avgiftsklass 2", "Fee class 2"},
              {1424, 1, "Alennusprosentti", "Rabattprocent", "Discount percentage"},
              {1440, 1, "Aamu- ja iltapäivätoiminnan hinta", "Pris för morgon- och eftermiddagsverksamhet",
               "Price of morning and afternoon activity"},
              {1000, -1, "Opetussuunnitelma", "Läroplan", "Curriculum", "Opsi"},
              {1001, 0, "Opsin rakennetta muutettu", "Läroplanens struktur ändrad", "Curriculum structure changed"},
              {2079, 1, "Laajuusyksikkö", "Omfattningsenhet", "Scope unit"},
              {1046, 0, "Avainkoodi", "Nyckelkod", "Key code"},
              {1690, 10, "Läsnäolon lukuvuosi", "Närvarons läsår", "Attendance school year"},
              {1691, 12, "Syksy 20.9.", "Hösten 20.9.", "Autumn 20.9.", "", "", "", 1690, '0',
               {"Läsnä", "Poissa", "Lomalla", "Ei kirjoilla"}},
              {1692, 12, "Kevät 20.1.", "Våren 20.1.", "Spring 20.1.", "", "", "", 1690, '0',
               {"Läsnä", "Poissa", "Lomalla", "Ei kirjoilla"}},
              {1723, 6, "Kuvauslupa", "Fotograferingstillstånd", "Photo permission"},
              {12096, 11, "Erivapausmaksu", "Dispensavgift", "Exemption fee", "", "", "", 395},
              {12490, 16, "Ei laskuteta", "Faktureras inte", "Not invoiced", "", "", "", 395},
              {60007, 0, "Valokuva", "Fotografi", "Photo"},
              {60008, 0, "Valokuvan tiedosto", "Fotografiets fil", "Photo file"}}),
      "K2&K3",
      Kentat({{3, 1, "Keskiarvo", "Medeltal", "Average", "", "L"},
              {12, 1, "Kursseja välillä", "Kurser mellan", "Courses between", "", "PP"},
              {14, 0, "Kurssin arvosana", "Kursvitsord", "Course grade", "", "K"},
              {16, 1, "Ikä päivänä", "Ålder på dagen", "Age on the day", "", "P"},
              {17, 1, "Poissaolot välillä", "Frånvaro mellan", "Absences between", "", "PP"},
              {18, 1, "Kursseja lukuvuonna", "Kurser under läsåret", "Courses in the school year", "", "V"},
              {20, -1, "Viimeisin kurssi", "Senaste kurs", "Latest course", "Kurssit"},
              {22, 6, "Opiskelijalajia", "Av studerandeslag", "Of student kind", "", "S"},
              {24, 0, "Kurssin tieto", "Kursens uppgift", "Course data", "", "<Kurssit,K2>"},
              {26, 11, "Pisteet kursseittain", "Poäng per kurs", "Points by course"}})));
  {
    namespace dt = fakedemotekstit;
    // r.back() is OppHenk only until the next push_back, so this has to stay directly behind it.
    // The ten pairs cover the ten functions given above; a function added there without a pair
    // here keeps its default topic.
    Aiheet(r.back(), {{3, dt::Arvosanat},
                      {12, dt::Kurssit},
                      {14, dt::Arvosanat},
                      {16, dt::Henkilotiedot},
                      {17, dt::Poissaolot},
                      {18, dt::Kurssit},
                      {20, dt::Kurssit},
                      {22, dt::Henkilotiedot},
                      {24, dt::Kurssit},
                      {26, dt::Arvosanat}});
  }
  // Numbers differ from the student's card even where the contents match: the identity code is 4
  // here and 5 there, the e-mail address 13 and 33, the gender 19 and 6. Names in 2 and 3 and
  // schools in 15 are the same in both, which is why both share the index 15 and the format
  // "K2&K3".
  r.push_back(Rekisteri(
      "OptHenk", "Opettajat", "Lärare", "Teachers", 15,
      Kentat({kArkisto,
              {2, 0, "Sukunimi", "Efternamn", "Last name"},
              {3, 0, "Etunimet", "Förnamn", "First names"},
              {4, 3, "Henkilötunnus", "Personbeteckning", "Personal identity code"},
              {5, 0, "Kutsumanimi", "Tilltalsnamn", "Call name"},
              {7, 2, "Pääaine", "Huvudämne", "Main subject", "", "", "", 0, '0',
               {"Matematiikka", "Äidinkieli", "Historia", "Englanti", "Liikunta"}},
              {8, -2, "Opetettavat kurssit", "Kurser", "Courses taught", "Kurssit"},
              {9, 7, "Lisätiedot", "Tilläggsuppgifter", "Further information"},
              {10, 4, "Aloituspäivä", "Startdag", "Start date"},
              {11, 6, "Ryhmänohjaaja", "Grupphandledare", "Group tutor"},
              {13, 0, "Sähköpostiosoite", "E-postadress", "E-mail address"},
              {14, 0, "Puhelin", "Telefon", "Phone"},
              {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
              {19, 2, "Sukupuoli", "Kön", "Gender", "", "", "", 0, '0', {"Mies", "Nainen"}},
              {116, -2, "Resurssit", "Resurser", "Resources", "kalusto"},
              {600, -2, "Opetettava aine", "Undervisat ämne", "Subject taught", "ainekoodit"},
              {603, -2, "Opiskelija", "Studerande", "Student", "OppHenk", "", "K2&K3"},
              {607, 10, "Kesto (min)", "Längd (min)", "Duration (min)"},
              {615, 1, "Viikkotunnit", "Veckotimmar", "Hours a week"},
              {745, -1, "Oma opetustila", "Eget rum", "Own room", "hnehenk"},
              {881, -2, "Opetuksen yksikkö", "Undervisningens enhet", "Unit of teaching", "yksikot", "", "K3"},
              {884, 10, "Ryhmäopetus", "Gruppundervisning", "Group teaching"},
              {887, 10, "Ryhmän enimmäiskoko", "Gruppens maxstorlek", "Largest group"},
              {2100, -2, "Muu tehtävä", "Annan uppgift", "Other task", "opttehtavat"},
              {2135, 10, "Tehtävän kesto (min)", "Uppgiftens längd (min)", "Task duration (min)"},
              {2150, -2, "Tehtävän yksikkö", "Uppgiftens enhet", "Unit of the task", "yksikot", "", "K3"},
              {1046, 0, "Avainkoodi", "Nyckelkod", "Key code"},
              {40000, 0, "Tunniste Vakrissa", "Identifierare i Vakri", "Identifier in Vakri"},
              {60007, 0, "Valokuva", "Fotografi", "Photo"},
              {60008, 0, "Valokuvan tiedosto", "Fotografiets fil", "Photo file"}}),
      "K2&K3"));
  // The index is 0 because field 15 is a tick for an optional course here, not the schools. Field
  // 900 links back to Kurssit itself for the parent course. The order of languages varies: 80 to
  // 82 run English, Swedish, Finnish, whereas 807, 812 and 817 run Finnish, Swedish, English.
  // Fields 11, 76 and 800 are three separate links to the grading scales.
  r.push_back(Rekisteri(
      "Kurssit", "Kurssit", "Kurser", "Courses", 0,
      Kentat({kArkisto,
              {2, 0, "Kurssin nimi", "Kursens namn", "Course name"},
              {3, 0, "Lyhenne", "Förkortning", "Abbreviation"},
              {4, 0, "Koodi", "Kod", "Code"},
              {5, 5, "Opintoviikot", "Studieveckor", "Study weeks"},
              {7, -1, "Kurssityyppi", "Kurstyp", "Course type", "KurType"},
              {11, -1, "Arviointiasteikko", "Bedömningsskala", "Grading scale", "Asteikot"},
              {12, -1, "Opettaja", "Lärare", "Teacher", "OptHenk", "", "K2&K3"},
              {13, 4, "Alkaa", "Börjar", "Starts"},
              {14, 4, "Päättyy", "Slutar", "Ends"},
              {15, 6, "Valinnainen", "Valfri", "Optional"},
              {16, 7, "Kuvaus", "Beskrivning", "Description"},
              {20, 1, "Tuntimäärä", "Timantal", "Hours"},
              {21, 5, "Opintopisteet", "Studiepoäng", "Credits"},
              {39, 5, "Osaamispisteet", "Kompetenspoäng", "Competence points"},
              {48, -1, "Tutkinto", "Examen", "Qualification", "tutkinnot"},
              {50, 0, "Tunniste", "Identifierare", "Identifier"},
              {51, 0, "Tutkinnon osan koodi", "Examensdelens kod", "Qualification unit code"},
              {62, 0, "Kurssin luoja", "Skapad av", "Created by"},
              {70, -1, "Lausepankin aihe", "Frasbankens ämne", "Phrase bank topic", "sanaihe"},
              {75, 10, "Muut arvosanat", "Övriga vitsord", "Other grades"},
              {76, -1, "Muiden arvosanojen asteikko", "Övriga vitsordens skala", "Scale of the other grades",
               "Asteikot"},
              {77, 10, "Muut arvosanat (kieli 3)", "Övriga vitsord (språk 3)", "Other grades (language 3)"},
              {78, 10, "Muut arvosanat (kieli 2)", "Övriga vitsord (språk 2)", "Other grades (language 2)"},
              {79, 10, "Muut arvosanat (kieli 1)", "Övriga vitsord (språk 1)", "Other grades (language 1)"},
              {80, 0, "Nimi englanniksi", "Namn på engelska", "Name in English"},
              {81, 0, "Nimi ruotsiksi", "Namn på svenska", "Name in Swedish"},
              {82, 0, "Nimi suomeksi", "Namn på finska", "Name in Finnish"},
              {100, 7, "Tutkinnon osan kuvaus", "Examensdelens beskrivning", "Description of the unit"},
              {147, 7, "Ammattitaitovaatimukset", "Yrkeskunskapskrav", "Vocational skills requirements"},
              {800, -1, "Näytön arviointiasteikko", "Yrkesprovets skala", "Demonstration scale", "Asteikot"},
              {802, 10, "Arviointikriteerit, taso 2", "Bedömningskriterier, nivå 2", "Assessment criteria, level 2"},
              {804, 10, "Arviointikriteerit, taso 4", "Bedömningskriterier, nivå 4", "Assessment criteria, level 4"},
              {807, 10, "Arviointikriteerit 2 (fi)", "Bedömningskriterier 2 (fi)", "Assessment criteria 2 (fi)"},
              {812, 10, "Arviointikriteerit 2 (sv)", "Bedömningskriterier 2 (sv)", "Assessment criteria 2 (sv)"},
              {817, 10, "Arviointikriteerit 2 (en)", "Bedömningskriterier 2 (en)", "Assessment criteria 2 (en)"},
              {850, 7, "Arviointikohteet", "Bedömningsobjekt", "Assessment targets"},
              {851, 7, "Arviointikohteet (en)", "Bedömningsobjekt (en)", "Assessment targets (en)"},
              {852, 7, "Arviointikohteet (sv)", "Bedömningsobjekt (sv)", "Assessment targets (sv)"},
              {853, 7, "Arviointikohteet (fi)", "Bedömningsobjekt (fi)", "Assessment targets (fi)"},
              {900, -1, "Emokurssi", "Moderkurs", "Parent course", "Kurssit"},
              {910, 6, "Näyttö estetty", "Yrkesprov spärrat", "Demonstration blocked"},
              {911, 6, "Työssäoppiminen estetty", "Lärande i arbetet spärrat", "On-the-job learning blocked"},
              {912, 6, "Hyväksiluku estetty", "Tillgodoräknande spärrat", "Recognition blocked"},
              {60001, 0, "Palvelimen tunniste", "Serverns identifierare", "Server identifier"}}),
      "K2",
      Kentat({{2, 1, "Osallistujia", "Deltagare", "Participants"},
              {5, 1, "Arvosanojen keskiarvo", "Medeltal av vitsorden", "Average of the grades", "", "L"}})));
  // Covers both functions of Kurssit and relies on r.back() still being that register. Function 5
  // is the average of the grades, while field 5 of the same register is the study weeks; only the
  // function is touched.
  Aiheet(r.back(), {{2, fakedemotekstit::Osallistujat}, {5, fakedemotekstit::Arvosanat}});
  // Follows the numbers of the teachers' cards for names, identity code, e-mail address, schools
  // and gender, but not throughout: 7 is an abbreviation here and the main subject there. Code
  // that handles both kinds of people must not assume that the rest agrees.
  r.push_back(Rekisteri(
      "Henkilokunta", "Henkilökunta", "Personal", "Staff", 15,
      Kentat({kArkisto,
              {2, 0, "Sukunimi", "Efternamn", "Last name"},
              {3, 0, "Etunimet", "Förnamn", "First names"},
              {4, 3, "Henkilötunnus", "Personbeteckning", "Personal identity code"},
              {5, 0, "Kutsumanimi", "Tilltalsnamn", "Call name"},
              {7, 0, "Lyhenne", "Förkortning", "Abbreviation"},
              {13, 0, "Sähköpostiosoite", "E-postadress", "E-mail address"},
              {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
              {19, 2, "Sukupuoli", "Kön", "Gender", "", "", "", 0, '0', {"Mies", "Nainen"}},
              {56, 0, "Tehtävänimike", "Titel", "Job title"}}),
      "K2&K3"));
  // The teachers' own-room field (745) writes this name as "hnehenk". FakeDemoRekisteri ignores
  // case and finds the register either way, but the append helpers of this file would not.
  r.push_back(Rekisteri("HneHenk", "Opetustilat", "Undervisningsrum", "Rooms", 15,
                        Kentat({kArkisto,
                                {2, 0, "Opetustilan nimi", "Rummets namn", "Room name"},
                                {3, 0, "Lyhenne", "Förkortning", "Abbreviation"},
                                {5, 1, "Käyttöaste", "Användningsgrad", "Use"},
                                {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
                                {20, 1, "Paikkoja", "Platser", "Seats"},
                                {40000, 0, "Tunniste Vakrissa", "Identifierare i Vakri", "Identifier in Vakri"}})));
  // Reached from the teachers' field 116. It has no school field, so its index is 0.
  r.push_back(Rekisteri("kalusto", "Muut resurssit", "Andra resurser", "Other resources", 0,
                        Kentat({kArkisto,
                                {2, 0, "Resurssin nimi", "Resursens namn", "Resource name"},
                                {3, 0, "Lyhenne", "Förkortning", "Abbreviation"}})));
  // Adds the library's registers and changes no others, so it needs nothing to be in the table
  // before it. Its place here only decides where they come in the order.
  KirjastoRekisterit(r);
  // Both a student (8) and a grade book (10) link to a class. The grade level in 9 has the same
  // number and target as on the student's card. The next class in 3 is plain text and not a link,
  // so it is not registered as one and gets no display format.
  r.push_back(Rekisteri("Lk", "Luokat", "Klasser", "Classes", 15,
                        Kentat({kArkisto,
                                {2, 0, "Luokan nimi", "Klassens namn", "Class name"},
                                {3, 0, "Seuraava luokka", "Nästa klass", "Next class"},
                                {6, 0, "Kuvaus", "Beskrivning", "Description"},
                                {9, -1, "Luokka-aste", "Årskurs", "Grade level", "lkasteet"},
                                {10, 4, "Alkaa", "Börjar", "Starts"},
                                {11, 4, "Päättyy", "Slutar", "Ends"},
                                {12, -1, "Luokanvalvoja", "Klassföreståndare", "Class teacher", "OptHenk", "", "K2&K3"},
                                {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
                                {531, 1, "Tunteja päivässä", "Timmar per dag", "Hours a day"},
                                {542, 1, "Työpäiviä vuodessa", "Arbetsdagar per år", "Workdays a year"},
                                {550, 0, "Tutkinto", "Examen", "Qualification"},
                                {970, 1, "Laajuusyksikkö", "Omfattningsenhet", "Scope unit"}})));
  // Ties together a teacher, a class and a course: 6 links to OptHenk, 10 to Lk and 1000 to
  // Kurssit. Further teachers are in 115, apart from the one in 6. The execution data in 1001 has
  // the read-only mode '1', and the row spells out the three empty texts and the leader 0 just to
  // reach it.
  r.push_back(Rekisteri("PkHenk", "Arviointikirjat", "Bedömningsböcker", "Grade books", 15,
                        Kentat({kArkisto,
                                {2, 0, "Arviointikirjan nimi", "Bedömningsbokens namn", "Grade book name"},
                                {3, 4, "Alkamispäivä", "Startdag", "Start date"},
                                {4, 4, "Päättymispäivä", "Slutdag", "End date"},
                                {6, -1, "Opettaja", "Lärare", "Teacher", "OptHenk", "", "K2&K3"},
                                {10, -1, "Ryhmä/luokka", "Grupp/klass", "Group or class", "Lk"},
                                {15, -2, "Koulut", "Skolor", "Schools", "KoulunTiedot"},
                                {30, 1, "Arviointikirjan tyyppi", "Bokens typ", "Grade book kind"},
                                {40, 7, "Lisätiedot", "Tilläggsuppgifter", "Further information"},
                                {111, 1, "Enimmäisopiskelijamäärä", "Högsta antal studerande", "Most students"},
                                {115, -2, "Muut opettajat", "Andra lärare", "Other teachers", "OptHenk", "", "K2&K3"},
                                {1000, -1, "Kurssi", "Kurs", "Course", "Kurssit"},
                                {1001, 0, "Toimeenpanotiedot", "Verkställighet", "Execution data", "", "", "", 0,
                                 '1'}})));
  // The teaching that the teachers' lesson-hour counts read.
  r.push_back(Rekisteri("ainekoodit", "Ainekoodit", "Ämneskoder", "Subject codes", 0,
                        Kentat({kArkisto, {2, 0, "Aineen nimi", "Ämnets namn", "Subject name"}})));
  // Comes in through the units below, whose field 100 links here.
  r.push_back(Rekisteri("tasot", "Tasot", "Nivåer", "Levels", 0,
                        Kentat({kArkisto, {2, 0, "Tason nimi", "Nivåns namn", "Level name"}})));
  // The teachers' unit fields (881, 2150) and the student's (220) ask for "K3", so they show the
  // unit's code and not its name. Swapping 2 and 3 here would change what all three display.
  r.push_back(Rekisteri("yksikot", "Yksiköt", "Enheter", "Units", 0,
                        Kentat({kArkisto,
                                {2, 0, "Yksikön nimi", "Enhetens namn", "Unit name"},
                                {3, 0, "Yksikön koodi", "Enhetens kod", "Unit code"},
                                {100, -1, "Taso", "Nivå", "Level", "tasot"}})));
  // Target of the teachers' field 2100, which shows field 2, the task name, by the default format.
  r.push_back(Rekisteri("opttehtavat", "Opettajien tehtävät", "Lärarnas uppgifter", "Teachers' tasks", 0,
                        Kentat({kArkisto, {2, 0, "Tehtävän nimi", "Uppgiftens namn", "Task name"}})));
  // The card that the field 15 of other registers links to, with no index of its own. The
  // municipality in 40 asks for "K2&K3" and shows name and code, while the student's home
  // municipality (60) links to the same register without a format and shows the name alone. More
  // fields (20, 21, 42, 47 and 220) are appended later, so those numbers are taken although they
  // do not appear in this list.
  r.push_back(Rekisteri("KoulunTiedot", "Koulun tiedot", "Skolans uppgifter", "School information", 0,
                        Kentat({kArkisto,
                                {2, 0, "Koulun nimi", "Skolans namn", "School name"},
                                {5, 0, "Koulun numero", "Skolans nummer", "School number"},
                                {9, 0, "Koulun lyhenne", "Skolans förkortning", "School abbreviation"},
                                {12, 0, "Koulun virallinen nimi", "Skolans officiella namn", "Official name"},
                                {88, -1, "Oppilaitostyyppi", "Läroanstaltstyp", "Type of institution", "oltyypit"},
                                {40, -1, "Kunta", "Kommun", "Municipality", "kunnat", "", "K2&K3"},
                                {43, -1, "Opetuskieli", "Undervisningsspråk", "Language of instruction", "kielet",
                                 "", "K2&K3"},
                                {44, 0, "Oppilaitoksen tunniste", "Läroanstaltens identifierare",
                                 "Institution identifier"},
                                {100, 0, "Lukuvuosi", "Läsår", "School year"},
                                {115, 4, "Lukuvuosi alkaa", "Läsåret börjar", "School year starts"},
                                {116, 4, "Lukuvuosi päättyy", "Läsåret slutar", "School year ends"},
                                {117, 4, "Syyslukukausi päättyy", "Hösttermin slutar", "Autumn term ends"},
                                {118, 4, "Kevätlukukausi alkaa", "Vårtermin börjar", "Spring term starts"},
                                {200, 0, "Kelan tietuetunnus", "FPA:s postkod", "Kela record identifier"},
                                {201, 0, "Kelan oppilaitoskoodi", "FPA:s läroanstaltskod", "Kela institution code"},
                                {202, 0, "Oppilaitoskoodi", "Läroanstaltskod", "School code"},
                                {205, 0, "Yhteishaun koulukoodi", "Skolkod i gemensam ansökan",
                                 "Joint application school code"},
                                {206, 0, "Yhteishaun aluekoodi", "Områdeskod i gemensam ansökan",
                                 "Joint application region code"},
                                {209, 0, "Yo-kirjoitusten suoritusaika", "Studentexamens skrivningstid",
                                 "Matriculation examination term"},
                                {410, 10, "Perusopetuksen infosarake", "Infokolumn", "Info column"},
                                {590, 10, "Arviointirekisterin infosarake", "Infokolumn för bedömning",
                                 "Grade book info column"},
                                {960, -1, "Muiden suoritusten asteikko", "Skala", "Scale of other records",
                                 "Asteikot"},
                                {1107, 0, "Laajennettu muiden arvosanojen arviointi", "Utvidgad bedömning",
                                 "Extended other assessment"},
                                {1160, 10, "Yksikön lisätiedot Hoplossa", "Tilläggsuppgifter", "Unit information"},
                                {2036, 0, "Maksullinen koulutus", "Avgiftsbelagd utbildning", "Paid education"},
                                {5398, 6, "Verkkomaksut käytössä", "Nätbetalningar", "Online payments"},
                                {5399, 0, "Maksun saaja", "Betalningsmottagare", "Payee"},
                                {5400, 0, "Vetuma-asiakaskonfiguraation tunnus", "Vetuma-konfiguration",
                                 "Vetuma configuration"},
                                {5401, 0, "Vetuman sovelluspalvelutunnus", "Vetuma-tjänst", "Vetuma service"},
                                {5402, 0, "Vetuman jaetun salaisuuden tunnus", "Vetuma-hemlighetens id",
                                 "Vetuma secret id"},
                                {5403, 0, "Vetuman jaettu salaisuus", "Vetuma-hemlighet", "Vetuma secret"},
                                {5409, -1, "Viitenumerosarja (lyhyet koulutukset)", "Referensserie (korta)",
                                 "Reference series (short)", "laskutyypit"},
                                {5410, -1, "Viitenumerosarja (pitkät koulutukset)", "Referensserie (långa)",
                                 "Reference series (long)", "laskutyypit"}})));
  // Two sides use these cards: the school's reference series for short and long training (5409,
  // 5410) and the students' payment plan and payer rows (2035, 8000). The series, prefix and
  // suffix are texts, so leading zeros in them can be kept.
  r.push_back(Rekisteri("laskutyypit", "Laskutyypit", "Fakturatyper", "Invoice types", 0,
                        Kentat({kArkisto,
                                {2, 0, "Nimi", "Namn", "Name"},
                                {2000, 0, "Viitenumerosarja", "Referensserie", "Reference series"},
                                {2001, 0, "Etuliite", "Prefix", "Prefix"},
                                {2002, 0, "Loppuliite", "Suffix", "Suffix"}})));
  // A plain list of schools, distinct from KoulunTiedot. The name (2) and the school code (202)
  // have the same numbers in both, but the municipality is a text in 3 here and a link in 40
  // there.
  r.push_back(Rekisteri("koulut", "Koulut", "Skolor", "Schools", 0,
                        Kentat({kArkisto,
                                {2, 0, "Koulun nimi", "Skolans namn", "School name"},
                                {3, 0, "Kunta", "Kommun", "Municipality"},
                                {202, 0, "Oppilaitoskoodi", "Läroanstaltskod", "School code"}})));
  // A user is tied to a person through 11, a teacher's card, or 12, a staff card, which are
  // separate registers. The school is in field 100 and not 15, and the register has the index 0.
  r.push_back(Rekisteri("Passwd", "Käyttäjät", "Användare", "Users", 0,
                        Kentat({kArkisto,
                                {2, 0, "Käyttäjätunnus", "Användarnamn", "User name"},
                                {3, 0, "Salasana", "Lösenord", "Password"},
                                {4, 0, "Salasana uudelleen", "Lösenord igen", "Password again"},
                                {7, 0, "Nimi", "Namn", "Name"},
                                {10, -2, "Käyttäjäryhmät", "Användargrupper", "User groups", "groups"},
                                {11, -1, "Opettajakortti", "Lärarkort", "Teacher card", "OptHenk", "", "K2&K3"},
                                {12, -1, "Henkilökuntakortti", "Personalkort", "Staff card", "Henkilokunta", "",
                                 "K2&K3"},
                                {100, -1, "Koulu", "Skola", "School", "KoulunTiedot"},
                                {120, -1, "Oletusopiskelijalaji", "Studerandeslag", "Default student kind",
                                 "OppTyyppi"}})));
  // Linked from field 10 of the users.
  r.push_back(Rekisteri("groups", "Käyttäjäryhmät", "Användargrupper", "User groups", 0,
                        Kentat({kArkisto,
                                {2, 0, "Ryhmän nimi", "Gruppens namn", "Group name"},
                                {3, 7, "Kuvaus", "Beskrivning", "Description"}})));
  // A grade belongs to a scale through field 7, and a course names its scale in its own field 11;
  // both link to Asteikot, which is how the grades that fit a course can be found. The numeric
  // value in 3 has type 1, apart from the grade's text in 2, since a grade need not be a number.
  // Separate ticks decide whether it counts in the scope and in averages.
  r.push_back(Rekisteri("Arvosana", "Arvosanat", "Vitsord", "Grades", 0,
                        Kentat({kArkisto,
                                {2, 0, "Arvosana", "Vitsord", "Grade"},
                                {3, 1, "Numeroarvo", "Numeriskt värde", "Numeric value"},
                                {4, 6, "Lasketaan laajuuteen", "Räknas i omfattningen", "Counts in scope"},
                                {5, 6, "Lasketaan keskiarvoon", "Räknas i medeltalet", "Counts in averages"},
                                {6, 6, "Hylätty", "Underkänd", "Failed"},
                                {7, -1, "Asteikko", "Skala", "Scale", "Asteikot"},
                                {8, 0, "Näppäin", "Tangent", "Key"},
                                {10, 0, "Sanallisesti", "I ord", "In words"},
                                {12, 6, "Huomioidaan kurssilaskutuksessa", "Beaktas i kursfaktureringen",
                                 "Counts in course invoicing"}})));
  r.push_back(Rekisteri("Asteikot", "Arviointiasteikot", "Bedömningsskalor", "Grading scales", 0,
                        Kentat({kArkisto, {2, 0, "Asteikon nimi", "Skalans namn", "Scale name"}})));
  // The colours for a course's different states are kept as texts. LaskutettavienKentat appends
  // field 100 at the end of the build, so that number is in use too.
  r.push_back(Rekisteri("KurType", "Kurssityypit", "Kurstyper", "Course types", 0,
                        Kentat({kArkisto,
                                {2, 0, "Kurssityyppi", "Kurstyp", "Course type"},
                                {5, 0, "Värit", "Färger", "Colours"},
                                {6, 0, "Valitun värit", "Vald kurs färger", "Colours when chosen"},
                                {7, 0, "Arvioidun värit", "Bedömd kurs färger", "Colours when graded"},
                                {10, 6, "Pakollinen", "Obligatorisk", "Compulsory"},
                                {11, 6, "Valittavissa", "Valbar", "Can be chosen"},
                                {20, 0, "Tyyppitaso", "Typnivå", "Type level"},
                                {2000, 0, "Kurssien näyttötapa", "Kursernas visning", "Course display"}})));
  // Field 101 links to the same register: a curriculum may name another as its base and hold its
  // course changes in 102. Code that follows the link from card to card has to expect that chain.
  r.push_back(Rekisteri("Opsi", "Opetussuunnitelmat", "Läroplaner", "Curricula", 0,
                        Kentat({kArkisto,
                                {2, 0, "Opetussuunnitelman nimi", "Läroplanens namn", "Curriculum name"},
                                {100, 0, "Rakenne", "Struktur", "Structure"},
                                {101, -1, "Perusopetussuunnitelma", "Grundläroplan", "Base curriculum", "Opsi"},
                                {102, 0, "Kurssimuutokset", "Kursändringar", "Course changes"}})));
  // Shared by students and classes, which both link here from a field 9.
  r.push_back(Rekisteri("lkasteet", "Luokka-asteet", "Årskurser", "Grade levels", 0,
                        Kentat({kArkisto, {2, 0, "Luokka-aste", "Årskurs", "Grade level"}})));
  // The code in 3 is a text, which keeps the leading zeros that Finnish municipality codes can
  // have.
  r.push_back(Rekisteri("kunnat", "Kunnat", "Kommuner", "Municipalities", 0,
                        Kentat({kArkisto,
                                {2, 0, "Kunta", "Kommun", "Municipality"},
                                {3, 0, "Kuntakoodi", "Kommunkod", "Municipality code"}})));
  // The national code registers the transfer files read their codes from.
  r.push_back(Piilotettu("oltyypit", Kentat({kArkisto,
                                             {2, 0, "Oppilaitostyypin koodi", "Läroanstaltstypens kod",
                                              "Institution type code"},
                                             {3, 0, "Oppilaitostyyppi", "Läroanstaltstyp", "Type of institution"}})));
  // Name in 2 and code in 3, the layout that maat and kunnat also have. Links that ask for
  // "K2&K3", like the student's mother tongue, show both parts.
  r.push_back(Piilotettu("kielet", Kentat({kArkisto,
                                           {2, 0, "Kieli", "Språk", "Language"},
                                           {3, 0, "Kielikoodi", "Språkkod", "Language code"}})));
  r.push_back(Piilotettu("maat", Kentat({kArkisto,
                                         {2, 0, "Maa", "Land", "Country"},
                                         {3, 0, "Maakoodi", "Landskod", "Country code"}})));
  // The postal codes the population-register import turns into postal lines.
  r.push_back(Piilotettu("postinro", Kentat({kArkisto,
                                             {2, 0, "Postinumero", "Postnummer", "Postal code"},
                                             {3, 0, "Postitoimipaikka", "Postanstalt", "Post office"}})));
  // The student's field 210 asks for "K3&K2", so the code comes before the name here, the reverse
  // of the language and country links.
  r.push_back(Piilotettu("pohjakoul", Kentat({kArkisto,
                                              {2, 0, "Pohjakoulutus", "Grundutbildning", "Previous education"},
                                              {3, 0, "Koodi", "Kod", "Code"}})));
  // Linked from the student's field 240, which TilastoKentat adds later. The scope is held both as
  // a name in 2 and in figures in 5, with its unit apart in 4.
  r.push_back(Piilotettu("laajuudet", Kentat({kArkisto,
                                              {2, 0, "Laajuus", "Omfattning", "Scope"},
                                              {3, 0, "Koodi", "Kod", "Code"},
                                              {4, 0, "Yksikkö", "Enhet", "Unit"},
                                              {5, 0, "Laajuus numeroina", "Omfattning i siffror", "Scope in figures"}})));
  // The invoicing's own registers: accounts with their VAT, product items,
  // payment types and partner payers.
  r.push_back(Piilotettu("tatilit", Kentat({kArkisto,
                                            {2, 0, "Tili", "Konto", "Account"},
                                            {20, 0, "Tilinumero", "Kontonummer", "Account number"},
                                            {21, 0, "Tarkenne 1", "Precisering 1", "Specifier 1"},
                                            {22, 0, "Tarkenne 2", "Precisering 2", "Specifier 2"},
                                            {30, 1, "ALV-prosentti (kokonaisluku)", "Moms (heltal)", "VAT (whole)"},
                                            {32, 0, "ALV-prosentti", "Moms", "VAT percent"}})));
  // The middle step from a thing sold to its account: a library item or an activity links here
  // through its field 173, and field 30 leads on to tatilit with the account number and the VAT.
  // The names for the invoice are separate for each language and differ from the item's own name
  // in 2.
  r.push_back(Piilotettu("tnimike", Kentat({kArkisto,
                                            {2, 0, "Nimike", "Benämning", "Item"},
                                            {3, 0, "Koodi", "Kod", "Code"},
                                            {9, 0, "Nimi laskulla", "Namn på fakturan", "Name on the invoice"},
                                            {10, 0, "Nimi laskulla (ruotsi)", "Namn (svenska)", "Name (Swedish)"},
                                            {11, 0, "Nimi laskulla (englanti)", "Namn (engelska)", "Name (English)"},
                                            {30, -1, "Tili", "Konto", "Account", "tatilit"},
                                            {40, 0, "Hinta", "Pris", "Price"},
                                            {51, 0, "Sisaralennus", "Syskonrabatt", "Sibling discount"}})));
  // Morning and afternoon activities share this register; the student's fields 1404 and 1414 both
  // link to it. The price is a text (type 0), unlike the library's price, so it is not reported to
  // the store as a number field.
  r.push_back(Piilotettu("iptoiminnat", Kentat({kArkisto,
                                                {2, 0, "Toiminta", "Verksamhet", "Activity"},
                                                {3, 0, "Hinta", "Pris", "Price"},
                                                {4, 0, "Nimi laskulla", "Namn på fakturan", "Name on the invoice"},
                                                {173, -1, "Tuotenimike", "Produkt", "Product item", "tnimike"}})));
  r.push_back(Piilotettu("maksutyypit", Kentat({kArkisto,
                                                {2, 0, "Maksutyyppi", "Betalningstyp", "Payment type"},
                                                {55, 0, "Laskutetaan", "Faktureras", "Invoiced"}})));
  // Only the basic address and account are set here. The next call appends the billing fields by
  // name, so this register has to be in the table first; moved below that call, it would lack the
  // business ID, the billing addresses and the bank link.
  r.push_back(Piilotettu("yhtkumppanit", Kentat({kArkisto,
                                                 {2, 0, "Nimi", "Namn", "Name"},
                                                 {8, 0, "Lähiosoite", "Gatuadress", "Street address"},
                                                 {9, 0, "Postiosoite", "Postadress", "Postal address"},
                                                 {35, 0, "Tilinumero", "Kontonummer", "Account number"}})));
  // The earliest point at which all three registers it extends, OppHenk, KoulunTiedot and
  // yhtkumppanit, are present.
  OppisopimusRekisterit(r);
  // Its rows follow the billing rows on the student's and the school's cards. Only the order of
  // the fields depends on which of these two calls comes first.
  TilastoKentat(r);
  // The student's examination field (393) shows both parts through "K2&K3" and belongs to the rows
  // led by the examination term in 395.
  r.push_back(Piilotettu("yoaine", Kentat({kArkisto,
                                           {2, 0, "Koe", "Prov", "Examination"},
                                           {3, 0, "Nimi", "Namn", "Name"}})));
  // Linked from the student's field 171 and, as a user's default student kind, from field 120 of
  // the users.
  r.push_back(Piilotettu("OppTyyppi", Kentat({kArkisto,
                                              {2, 0, "Opiskelijalaji", "Studerandeslag", "Student kind"},
                                              {3, 0, "Lyhenne", "Förkortning", "Abbreviation"},
                                              {20, 6, "Käytössä", "I bruk", "In use"}})));
  // The absence classifications and the reasons of lesson marks.
  r.push_back(Piilotettu("polostatus", Kentat({kArkisto,
                                               {2, 0, "Luokitus", "Klassificering", "Classification"},
                                               {3, 0, "Lyhenne", "Förkortning", "Abbreviation"}})));
  r.push_back(Piilotettu("istuntosyyt", Kentat({kArkisto, {2, 0, "Syy", "Orsak", "Reason"}})));
  // The phrase bank of verbal assessment: topics, and phrases shown as
  // their order number and text ("K6&L2"), common or a teacher's or
  // person's own.
  r.push_back(Piilotettu("sanaihe", Kentat({kArkisto, {2, 0, "Aihe", "Ämne", "Topic"}})));
  // The two owner links display differently: 20 asks for "K2&K3" and shows a teacher's full name,
  // while 21 has no format and falls back to "K2", a staff member's last name only. The order
  // number in 6 has type 1, so the store treats it as a number field.
  r.push_back(Piilotettu("sanlause", Kentat({kArkisto,
                                             {2, 0, "Lause", "Fras", "Phrase"},
                                             {3, -1, "Aihe", "Ämne", "Topic", "sanaihe"},
                                             {6, 1, "Järjestys", "Ordning", "Order"},
                                             {20, -1, "Opettaja", "Lärare", "Teacher", "OptHenk", "", "K2&K3"},
                                             {21, -1, "Henkilö", "Person", "Person", "Henkilokunta"}})));
  // The study-record panel's last tabs: lesson marks, exam grades and
  // formative assessments lie on a card numbered as the student, one field
  // per day and lesson, exam occasion or assessment occasion.
  r.push_back(Piilotettu("OppHenk.poi", {}, ""));
  // With no fields, functions or sort format, the install step adds nothing to card 0 of this
  // register, and FakeDemoKentta returns null for whatever number is asked. The field numbers on
  // its cards come from the data, so there is nothing to define in advance.
  r.push_back(Piilotettu("oppkoearv", {}, ""));
  // The exam date and time are texts (type 0) here, not dates of type 4, so they are kept in
  // whatever form they were written.
  r.push_back(Piilotettu("wkoetilaisuudet", Kentat({kArkisto,
                                                    {2, 0, "Aihe", "Ämne", "Topic"},
                                                    {3, 0, "Koepäivä", "Provdag", "Exam date"},
                                                    {4, 0, "Kellonaika", "Klockslag", "Time"}})));
  r.push_back(Piilotettu("oppformarv", {}, ""));
  r.push_back(Piilotettu("formatiivinenkohde", Kentat({kArkisto, {2, 0, "Arviointikohde", "Bedömningsobjekt", "Target"}})));
  // An occasion belongs to a grade book through field 5. Its targets come from two fields, 8 and
  // 10, that link to the same register, so a reader that wants all the targets has to take both.
  r.push_back(Piilotettu("wformatiivinen",
                         Kentat({kArkisto,
                                 {2, 0, "Arviointitilaisuus", "Bedömningstillfälle", "Assessment occasion"},
                                 {5, -1, "Arviointikirja", "Bedömningsbok", "Grade book", "PkHenk"},
                                 {8, -2, "Arviointikohteet", "Bedömningsobjekt", "Targets", "formatiivinenkohde"},
                                 {10, -2, "Lisäkohteet", "Ytterligare objekt", "Further targets",
                                  "formatiivinenkohde"}})));
  // The grade-entry window's layout, check rules and rights: one performance
  // record of a course as fields.
  r.push_back(Piilotettu("arvsyota",
                         Kentat({{1, -1, "Arvosana", "Vitsord", "Grade", "Arvosana"},
                                 {2, 4, "Suorituspäivä", "Prestationsdatum", "Date"},
                                 {3, 5, "Opintoviikot", "Studieveckor", "Study weeks"},
                                 {4, -1, "Kurssityyppi", "Kurstyp", "Course type", "KurType"},
                                 {5, -1, "Opettaja", "Lärare", "Teacher", "OptHenk", "", "K2&\" \"&K3"},
                                 {6, 5, "Opintopisteet", "Studiepoäng", "Credits"},
                                 {8, 1, "Tuntimäärä", "Timantal", "Hours"},
                                 {10, 0, "Kurssin nimi", "Kursens namn", "Course name"},
                                 {11, 0, "Lisätietoja", "Tilläggsuppgifter", "Extra information"},
                                 {12, 7, "Sanallinen arviointi", "Verbal bedömning", "Verbal assessment"},
                                 {14, 1, "Poissaolot", "Frånvaro", "Absences"},
                                 {18, -2, "Muut arvosanat", "Andra vitsord", "Other grades", "Arvosana"},
                                 {100, 10, "Muiden arvosanojen nimet", "Andra vitsordens namn", "Other grades' names"}}),
                         ""));
  // The students' and grade books' study records: one field per course or
  // student, no definitions of their own.
  r.push_back(Piilotettu("OppSuor", {}, ""));
  // The counterpart of OppSuor for grade books; the register is defined so that lookups by name
  // find it, though a lookup of a field gives null.
  r.push_back(Piilotettu("PkSuor", {}, ""));
  // The attachments' cards: size, visibility in the web service, signature.
  r.push_back(Piilotettu("liitteet",
                         Kentat({kArkisto,
                                 {2, 0, "Tiedosto", "Fil", "File"},
                                 {4, 1, "Koko (kt)", "Storlek (kB)", "Size (kB)"},
                                 {5, 6, "Näkyy Hoplossa", "Syns i Hoplo", "Visible in Hoplo"},
                                 {9, 2, "Allekirjoitus", "Signatur", "Signature", "", "", "", 0, '0',
                                  {"Ei allekirjoitettu", "Odottaa allekirjoitusta", "Allekirjoitettu"}},
                                 {1001, 6, "Käsitelty", "Behandlad", "Processed"}})));
  // The export definitions: supplied with the service ("savers", which may
  // hide one), the users' own ("ownsavers") and query exports ("querys").
  for (const char* siirrot : {"savers", "ownsavers", "querys"}) {
    // Built anew on each turn, because the vector is changed for "savers" and then moved away at
    // the end. The three registers otherwise have identical fields. The first three rows must stay
    // 1, 2 and 3, since the insertion below counts on them.
    std::vector<TFakeKentta> k = Kentat({kArkisto,
                                         {2, 0, "Nimi", "Namn", "Name"},
                                         {3, 0, "Rekisteri", "Register", "Register"},
                                         // The type and the character set plus one, and the school, as
                                         // the wizard stores them (compact numbers).
                                         {10, 2, "Tyyppi", "Typ", "Type", "", "", "", 0, '0',
                                          {"Oma muoto", "Oma muoto (vanha)", "Kiinteä tietuepituus", "Erotinmerkein",
                                           "Kysely"}},
                                         {11, 0, "Erotin", "Avgränsare", "Separator"},
                                         {12, 6, "Lainausmerkit", "Citattecken", "Quotes"},
                                         {13, 6, "Kenttänimet", "Fältnamn", "Field names"},
                                         {15, -1, "Koulu", "Skola", "School", "KoulunTiedot"},
                                         {20, 2, "Merkkisarja", "Teckenuppsättning", "Character set", "", "", "", 0, '0',
                                          {"ANSI", "MS-DOS", "7-bittinen", "UTF-8"}},
                                         {50, 0, "Tiedosto", "Fil", "File"},
                                         {100, 7, "Määritys", "Definition", "Definition"}});
    // The conversion to QByteArray makes this a comparison of the text; two bare char pointers
    // would be compared by address. The field goes in at position 3, after 1, 2 and 3 and before
    // 10, so the numbers run 1, 2, 3, 4, 10 in "savers" alone.
    if (QByteArray(siirrot) == "savers")
      k.insert(k.begin() + 3, Kentat({{4, 6, "Piilotettu", "Dold", "Hidden"}}).front());
    // Hands the vector over without copying. Nothing reads k afterwards, and the next turn
    // declares a new one.
    r.push_back(Piilotettu(siirrot, std::move(k)));
  }
  // The import definitions, the users' own ("OwnLoaders") and those
  // supplied with the program ("Loaders"): a file's columns, or a web
  // service with its login and query.
  for (const char* tuonnit : {"OwnLoaders", "Loaders"})
    r.push_back(Piilotettu(tuonnit, Kentat({kArkisto,
                                            {2, 0, "Nimi", "Namn", "Name"},
                                            {3, 0, "Rekisteri", "Register", "Register"},
                                            {10, 2, "Tyyppi", "Typ", "Type", "", "", "", 0, '0',
                                             {"Kiinteä tietuepituus", "Erotinmerkein", "XML", "REST/JSON"}},
                                            {11, 0, "Erotin", "Avgränsare", "Separator"},
                                            {20, 2, "Merkkisarja", "Teckenuppsättning", "Character set", "", "", "", 0, '0',
                                             {"ANSI", "MS-DOS", "7-bittinen", "UTF-8"}},
                                            {50, 0, "Palvelun tunniste", "Tjänstens identitet", "Service identity"},
                                            {51, 0, "Käyttäjätunnus", "Användarnamn", "User name"},
                                            {52, 0, "Salasana", "Lösenord", "Password"},
                                            {53, 0, "Palvelun osoite", "Tjänstens adress", "Service address"},
                                            {54, 1, "Menetelmä", "Metod", "Method"},
                                            {55, 0, "Tikettipalvelu", "Biljettjänst", "Ticket service"},
                                            {60, 7, "Parametrit", "Parametrar", "Parameters"},
                                            {61, 7, "Parametrien arvot", "Parametrarnas värden", "Parameter values"},
                                            {100, 7, "Määritys", "Definition", "Definition"}})));
  // Extends OppHenk, ainekoodit, KurType and Kurssit, so it must come after all four. It also adds
  // Huoltaja, which thereby becomes the last register in the table, although the student's field
  // 105 already links to it.
  LaskutettavienKentat(r);
  return r;
}

}  // namespace

// Gives the one shared table. The reference, and pointers taken into the table, stay valid until
// the program ends its static objects, because nothing adds to the vector after it is built.
const std::vector<TFakeDemoRekisteri>& FakeDemoRekisterit() {
  // Built on the first call only; C++ makes other threads wait if they call in the meantime. Tests
  // share this copy, so it is const and a change for one test has to be made in that test's card
  // store.
  static const std::vector<TFakeDemoRekisteri> r = Rakenna();
  return r;
}

// Finds a register by name regardless of case and returns null for an unknown one, which callers
// have to check. The result's Nimi is the spelling used in the table: asking for "hnehenk" gives
// the register whose Nimi is "HneHenk".
const TFakeDemoRekisteri* FakeDemoRekisteri(const QString& nimi) {
  for (const TFakeDemoRekisteri& r : FakeDemoRekisterit())
    if (r.Nimi.compare(nimi, Qt::CaseInsensitive) == 0) return &r;
  return nullptr;
}

// Returns null both for an unknown register and for an unknown number, so the two cannot be told
// apart from the result. Functions are not searched: number 3 of OppHenk gives the first names,
// and function 26 is found only if a field has that number too.
const TFakeKentta* FakeDemoKentta(const QString& kanta, int32_t numero) {
  const TFakeDemoRekisteri* r = FakeDemoRekisteri(kanta);
  if (!r) return nullptr;
  // The first match wins. Fields appended by the helpers come after the register's own, so an
  // appended row cannot replace an earlier one with the same number.
  for (const TFakeKentta& k : r->Kentat)
    if (k.Numero == numero) return &k;
  return nullptr;
}

// Writes one register's definitions into its card 0: the fields in 1, the functions in 2 and the
// sort format in 100. An unknown name leaves the store as it was. Links and number fields are not
// registered here; a caller that installs a single register and needs them must also call
// InstallFakeDemoLinkit.
void InstallFakeDemoKentat(TFakeCardStore& store, const QString& kanta) {
  const TFakeDemoRekisteri* r = FakeDemoRekisteri(kanta);
  if (!r) return;
  std::map<int32_t, QByteArray> nolla;
  // Picks up what card 0 already holds before anything is changed, so that other fields put there
  // earlier are written back along with the new ones. The table's spelling of the name is used,
  // not the caller's.
  store.CardFields(r->Nimi, 0, nolla);
  // FakeNollaKortti makes a card from the definitions, and its field 1 is the part needed. An
  // empty list is skipped, so registers such as OppSuor keep whatever field 1 their card already
  // had.
  if (!r->Kentat.empty()) nolla[1] = fakeserver::FakeNollaKortti(r->Kentat).at(1);
  // The functions are encoded just like fields, so the result is again taken from number 1 of the
  // made card but stored as number 2. Taking at(2) here would not give the functions.
  if (!r->Funktiot.empty()) nolla[2] = fakeserver::FakeNollaKortti(r->Funktiot).at(1);
  // Skipped when the format is empty, as with "arvsyota" and the registers without fields; an
  // existing field 100 then stays as it is instead of being replaced by an empty one.
  if (!r->Aakkostus.isEmpty()) nolla[100] = r->Aakkostus.toUtf8();
  // Writes the merged map back as card 0. Running the installation again puts the same definitions
  // in the same three numbers.
  store.Put(r->Nimi, 0, nolla);
}

// Installs the whole table in its own order and registers the links once at the end, for all
// registers together. Each name is looked up again by the function above, which finds the same
// register because no two names in the table differ only by case.
void InstallFakeDemoKentat(TFakeCardStore& store) {
  for (const TFakeDemoRekisteri& r : FakeDemoRekisterit()) InstallFakeDemoKentat(store, r.Nimi);
  InstallFakeDemoLinkit(store);
}

// Tells the store which fields hold links and which hold numbers, using the shared table and not
// the cards, so it does not depend on card 0 being written first. It always covers the whole
// table, and it goes through the card fields only; a function that links, such as 20 of OppHenk,
// is not registered.
void InstallFakeDemoLinkit(TFakeCardStore& store) {
  for (const TFakeDemoRekisteri& r : FakeDemoRekisterit())
    for (const TFakeKentta& k : r.Kentat) {
      // Both parts are needed: the type says that the field is a link and LinkKanta where it
      // leads. The target name is passed on as the row has it, without a lookup, so a link to a
      // register that this table does not define, such as "Laskutus", is registered as well.
      if (k.Tyyppi < 0 && !k.LinkKanta.isEmpty()) store.SetLink(r.Nimi, k.Numero, k.LinkKanta);
      // Exactly type 1. Amounts in repeating groups, like the payment plan's price of type 11, and
      // numbers kept as text, like the price in tnimike, are not reported.
      if (k.Tyyppi == 1) store.SetNumberField(r.Nimi, k.Numero);
    }
}

// Makes the register's row for the register list from its names and index, leaving out fields,
// functions and sort format. A hidden register is converted like the others, with "hide" as its
// name in all three languages, so leaving it out is up to whoever reads the row.
TFakeRegister FakeDemoListaRekisteri(const TFakeDemoRekisteri& r) {
  TFakeRegister out;
  out.Name = r.Nimi;
  out.Fi = r.Fi;
  out.Sv = r.Sv;
  out.En = r.En;
  out.IndexKentta = r.IndexKentta;
  // The same number serves both index members, because the table keeps just one: 15 for the
  // students, 0 for registers without a school index.
  out.ReadIndexKentta = r.IndexKentta;
  return out;
}
