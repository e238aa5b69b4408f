/*
 * Fills the card store with a register of web forms and lists it among the server's registers.
 * Card 0 holds the field definitions, card 1 of the ".knt" register the layout, and cards 1 to 6
 * sample forms of the four form types. The forms go through PutFakeLomake, which also stores two
 * of their fields as constants. No command handler is set here. The registers are appended without
 * looking for earlier ones, so one call per server keeps them listed once.
 */
#include "support/FakeRegistryLomakkeet.h"

#include <QStringList>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

namespace {

const QString kLomakkeet = QStringLiteral("Lomakkeet");

// A compact integer as the cards store it.
QByteArray Pieni(int32_t n) {
  // Zero and negative numbers become an empty field. 13 is stored as the byte 0D and 300 as 2C 01;
  // two bytes are the most written, so numbers must stay within 65535.
  if (n <= 0) return {};
  if (n <= 255) return QByteArray(1, static_cast<char>(n));
  return Int16Le(n);
}

// Reads back what Pieni writes, telling the form by its size. The unsigned casts matter: the byte
// C8 must give 200, not -56. Empty and three-byte values give 0.
int32_t PieniLuku(const QByteArray& v) {
  if (v.size() == 1) return static_cast<uint8_t>(v[0]);
  if (v.size() == 2) return static_cast<uint8_t>(v[0]) | (static_cast<uint8_t>(v[1]) << 8);
  return v.size() >= 4 ? ReadInt32Le(v, 0) : 0;
}

// A link list: each row a card number as a compact integer.
QByteArray Linkit(std::initializer_list<int32_t> kortit) {
  // The rows keep the order given, which is the order of the linked cards.
  QList<QByteArray> rivit;
  for (int32_t k : kortit) rivit << Pieni(k);
  return FakeMulti(rivit);
}

// One name serves all three languages. A link format is set only along with a link register, so
// plain fields keep the default.
TFakeKentta Maaritys(int32_t nro, int32_t tyyppi, const QString& nimi, const QStringList& valinnat = {},
                     const QString& linkKanta = QString()) {
  TFakeKentta k;
  k.Numero = nro;
  k.Tyyppi = tyyppi;
  k.Nimi = nimi;
  k.SvNimi = nimi;
  k.EnNimi = nimi;
  k.Valinnat = valinnat;
  k.LinkKanta = linkKanta;
  if (!linkKanta.isEmpty()) k.LinkMuoto = QStringLiteral("K2");
  return k;
}

// The students' contact form in the web service's form language: three
// sections, a check rule, help texts and a link.
const QByteArray kYhteystiedot = QByteArray(
    "Check \"Anna s\xe4hk\xf6postiosoite tai puhelinnumero.\",K33=\"\"&K22=\"\"\r\n"
    "Section Yhteystiedot\r\n"
    "Text Tarkista yhteystietosi ja korjaa ne tarvittaessa.\r\n Dimensions S120\r\n"
    "Field K20,S60,L3\r\n LF\r\n RequiredField \r\n"
    "Field K33,S40,\"N:S\xe4hk\xf6posti\"\r\n"
    "Field K22,S20\r\n"
    "Section Huoltajat\r\n"
    "Text Kirjoita kummankin huoltajan nimi ja puhelinnumero omalle rivilleen. "
    "[[Ohjeet|https://127.0.0.1/ohjeet]]\r\n Dimensions S120,L2\r\n"
    "Field K32,S120,L4,\"N:Huoltajien yhteystiedot\"\r\n LF\r\n"
    "Section Luvat\r\n"
    "Field K1723,S40\r\n Style B\r\n"
    "Field K10,S40\r\n");

}  // namespace

// Use this instead of a plain Put for a form, or its constants will be missing or out of step with
// the card.
void PutFakeLomake(TFakeCardStore& store, int32_t number, const std::map<int32_t, QByteArray>& fields) {
  store.Put(kLomakkeet, number, fields);
  for (int32_t kentta : {10, 160}) {
    const auto f = fields.find(kentta);
    // Fields 10 and 160 are repeated as decimal text under the numbers -10 and -160, "0" when the
    // field is missing. A form with field 10 as the byte 0D gets "13". The fields must be compact
    // integers: the text "13" would be read as two bytes and give 13105.
    store.SetConstant(kLomakkeet, number, -kentta,
                      QByteArray::number(f == fields.end() ? 0 : PieniLuku(f->second)));
  }
}

void InstallFakeRegistryLomakkeet(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  // The form registers by number, as the web service knows them.
  const QStringList rekisterit = {
      "Opiskelijat", "Opettajat", "Henkilökunta", "Työpaikkaohjaajat", "Johtokunta", "Koulutustarkastajat",
      "Työssäoppimispaikat", "Yritykset", "Hakijat", "Opiskelijan kurssit", "Näytöt", "Tutkinnon osat",
      "Kurssit", "Kalusto", "Sijaiset", "Istunnot", "Tapaturmat", "Sanalliset arviot", "Hankintasopimukset",
      "Kirjasto", "Tuki", "Tukitoimet", "Opsin kurssit", "Luokat", "Koulut", "Ilmoittautujat", "Huoneet",
      "Hakijat, lyhytkestoiset", "Hakijat, pitkäkestoiset", "Hakijat, organisaatio", "Hakijat, ilmoittaja",
      "Projektit", "Hyväksiluvut", "Arviointi", "Päätökset", "Muistiot", "Yhteistyökumppanit", "Asuinhuoneet",
      "Avoimet työpaikat", "Arviointikeskustelut", "Varhaiskasvatussopimukset", "Varhaiskasvatus, hakijat",
      "Varhaiskasvatus, hakemukset", "Varhaiskasvatus, päätökset"};
  // Choices are stored by their place in these lists, counted from 1: type 3 is "Uusi kortti", and
  // register 13 is "Kurssit". Adding a name anywhere but at the end changes what the sample forms
  // mean.
  const QStringList tyypit = {"Tietojen päivitys", "Omat tiedot", "Uusi kortti", "Välilehdet"};
  // Field 50 marks the user types by position, one digit each: "0101" picks the second and fourth,
  // "Opiskelija" and "Huoltaja". Later positions may be left out.
  const QStringList kayttajat = {"Opettaja",  "Opiskelija", "Henkilökunta", "Huoltaja",     "Työpaikkaohjaaja",
                                 "Johtokunta", "Tarkastaja", "Muu",          "Hakija",       "Hakijan huoltaja"};
  // The type number goes with the extra argument: 2 takes a list of choices, -2 a link register,
  // and 53 the list of user types.
  store.Put(kLomakkeet, 0,
            FakeNollaKortti({Maaritys(1, 6, "Arkistoitu"), Maaritys(2, 0, "Lomakkeen nimi"),
                             Maaritys(10, 2, "Lomakerekisteri", rekisterit),
                             Maaritys(11, 2, "Kieli", {"Suomi", "Ruotsi", "Englanti"}),
                             Maaritys(12, -2, "Päätösten sivut", {}, kLomakkeet),
                             Maaritys(13, -2, "Tutkinnon osien sivut", {}, kLomakkeet),
                             Maaritys(14, -2, "Näyttöjen sivut", {}, kLomakkeet),
                             Maaritys(15, -2, "Koulut", {}, QStringLiteral("KoulunTiedot")),
                             Maaritys(16, -2, "Hyväksilukujen sivut", {}, kLomakkeet),
                             Maaritys(50, 53, "Käyttäjätyypit", kayttajat), Maaritys(150, 6, "Profiilisivu"),
                             Maaritys(152, 6, "Kuva näkyvissä"), Maaritys(160, 2, "Lomakkeen tyyppi", tyypit),
                             Maaritys(161, 6, "Uuden kortin luonti"), Maaritys(162, 0, "Kiitosteksti"),
                             Maaritys(200, -2, "Käyttäjäryhmä", {}, QStringLiteral("groups")),
                             Maaritys(1001, 7, "Määritys")}));
  const QString lomake = QStringLiteral("Lomake");
  const QString kaytto = QStringLiteral("Käyttö");
  const QString sivut = QStringLiteral("Sivut");
  // Built apart from the others because it is the one field marked as required.
  TFakeAsettelu nimi = FakePaikka(2, lomake, QStringLiteral("txt"), 8, 8, 300);
  nimi.Pakollinen = true;
  // The control names follow the types on card 0: 0 is "txt", 2 "val", 6 "bol", 53 "opt" and -2
  // "2lnk". A field whose type changes there needs its control changed here too. Fields 1, 200 and
  // 1001 are defined but have no place in the layout.
  store.Put(kLomakkeet + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti(
                {lomake, kaytto, sivut},
                {nimi, FakePaikka(160, lomake, QStringLiteral("val"), 320, 8, 200),
                 FakePaikka(10, lomake, QStringLiteral("val"), 8, 56, 300),
                 FakePaikka(11, lomake, QStringLiteral("val"), 320, 56, 120),
                 FakePaikka(150, lomake, QStringLiteral("bol"), 8, 104, 140),
                 FakePaikka(152, lomake, QStringLiteral("bol"), 160, 104, 140),
                 FakePaikka(161, lomake, QStringLiteral("bol"), 320, 104, 160),
                 FakePaikka(162, lomake, QStringLiteral("txt"), 8, 152, 512),
                 FakePaikka(50, kaytto, QStringLiteral("opt"), 8, 8, 512, 90),
                 FakePaikka(15, kaytto, QStringLiteral("2lnk"), 8, 120, 300),
                 FakePaikka(12, sivut, QStringLiteral("2lnk"), 8, 8, 250),
                 FakePaikka(13, sivut, QStringLiteral("2lnk"), 270, 8, 250),
                 FakePaikka(14, sivut, QStringLiteral("2lnk"), 8, 104, 250),
                 FakePaikka(16, sivut, QStringLiteral("2lnk"), 270, 104, 250)},
                {}));
  // Repeats for the store the link targets given in the definitions, so a changed target has to be
  // changed in both. Fields 12, 13, 14 and 16 point back into the forms register itself, as a
  // form's pages are forms too.
  store.SetLink(kLomakkeet, 15, QStringLiteral("KoulunTiedot"));
  for (int32_t k : {12, 13, 14, 16}) store.SetLink(kLomakkeet, k, kLomakkeet);

  // Register 1, type 1 and user type "01": a form for students to update their own card, linked to
  // school 1.
  PutFakeLomake(store, 1,
                {{2, "Opiskelijan yhteystiedot"}, {10, Pieni(1)}, {11, Pieni(1)}, {160, Pieni(1)}, {50, "01"},
                 {150, "1"}, {15, Linkit({1})},
                 {1001, kYhteystiedot}});
  PutFakeLomake(store, 2,
                {{2, "Opettajan tiedot"}, {10, Pieni(2)}, {11, Pieni(1)}, {160, Pieni(2)}, {50, "1"},
                 {1001, "Section Perustiedot\r\nField K2,S40\r\nField K3,S40\r\nField K13,S60\r\n LF\r\n"}});
  // A new card in register 13, "Kurssit". It is the one sample with fields 161 and 162, the card
  // creation mark and the thank-you text.
  PutFakeLomake(store, 3,
                {{2, "Kurssi-ilmoittautuminen"}, {10, Pieni(13)}, {11, Pieni(1)}, {160, Pieni(3)}, {50, "0101"},
                 {161, "1"}, {162, "Kiitos ilmoittautumisesta!"},
                 {1001, "Section Kurssi\r\nField K2,S60\r\nField K3,S20\r\n"
                        "Text Ilmoittautuminen sulkeutuu kaksi viikkoa ennen kurssin alkua.\r\n Dimensions S120\r\n"}});
  // Letters beyond ASCII are single Latin-1 bytes in this text. A hex escape swallows all hex
  // digits that follow it, so a text with a digit or a letter from a to f right after one needs
  // its literal split there.
  PutFakeLomake(store, 4,
                {{2, "N\xe4yt\xf6n arviointi"}, {10, Pieni(11)}, {11, Pieni(1)}, {160, Pieni(3)}, {50, "1"},
                 {1001, "Section Arviointi\r\nText Arvioi n\xe4ytt\xf6 asteikolla 1-5.\r\n Dimensions S120\r\n"}});
  // A tabs form: its own definition is only a heading, and its pages come from field 14, form 4
  // first and then form 3.
  PutFakeLomake(store, 5,
                {{2, "N\xe4yt\xf6t v\xe4lilehdill\xe4"}, {10, Pieni(11)}, {11, Pieni(1)}, {160, Pieni(4)}, {50, "1"},
                 {14, Linkit({4, 3})}, {1001, "Section V\xe4lilehdet\r\n"}});
  // The one sample in the second language. Register 9 is "Hakijat", and the eight zeros before the
  // 1 pick the ninth user type, "Hakija".
  PutFakeLomake(store, 6,
                {{2, "Hakemus \"kev\xe4t\""}, {10, Pieni(9)}, {11, Pieni(2)}, {160, Pieni(3)}, {50, "000000001"},
                 {1001, "Section Hakija\r\nText T\xe4yt\xe4 hakijan tiedot.\r\n Dimensions S120\r\n"}});

  auto& s = server.State<TFakeRegistryState>();
  // Guards the register list and is taken only after the store has been filled; it is held until
  // the function returns.
  std::lock_guard<std::mutex> hold(s.Mutex);
  TFakeRegister r;
  r.Name = kLomakkeet;
  r.Fi = QStringLiteral("Lomakkeet");
  r.Sv = QStringLiteral("Blanketter");
  r.En = QStringLiteral("Forms");
  s.Registers.push_back(r);
  TFakeRegister knt;
  knt.Name = kLomakkeet + QStringLiteral(".knt");
  // The layout register is listed as well, with the word "hide" in all three languages where the
  // forms register has real titles.
  knt.Fi = knt.Sv = knt.En = QStringLiteral("hide");
  s.Registers.push_back(knt);
}
