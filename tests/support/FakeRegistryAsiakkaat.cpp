/*
 * Fills the card store with the calendar and customer registers, lists them in the registry state,
 * gives group 3 its rights and then puts a calendar search over the "HAE " handler. Each register
 * gets its field definitions as card 0, its demo cards from 1 up, and mostly a form as card 1 of a
 * companion ".knt" register. The search reads the same card store at request time, so cards put
 * there later are found too.
 */
#include "support/FakeRegistryAsiakkaat.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/TestRsaKeys.h"

using namespace fakeserver;

namespace {

// One text serves as the name in all three languages. Giving a link register also sets the display
// format to the linked card's K2, so K2 of the target should be a field worth showing.
TFakeKentta AsiakasKentta(int32_t nro, int32_t tyyppi, const char* nimi, const QString& link = {}) {
  TFakeKentta k;
  k.Numero = nro;
  k.Tyyppi = tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(nimi);
  k.LinkKanta = link;
  if (!link.isEmpty()) k.LinkMuoto = QStringLiteral("K2");
  return k;
}

// A choice field: its values are the numbers of these choices.
TFakeKentta AsiakasValinta(int32_t nro, const char* nimi, std::initializer_list<const char*> valinnat) {
  // The demo cards count choices from 1: both calendar breaks store 2 in field 3, which is "Loma",
  // the second choice there.
  TFakeKentta k = AsiakasKentta(nro, 2, nimi);
  for (const char* v : valinnat) k.Valinnat << QString::fromUtf8(v);
  return k;
}

TFakeRegister AsiakasRekisteri(const char* nimi, const char* fi) {
  TFakeRegister r;
  r.Name = QString::fromUtf8(nimi);
  r.Fi = r.Sv = r.En = QString::fromUtf8(fi);
  return r;
}

TFakeRegister AsiakasLomakkeet(const QString& kanta) {
  TFakeRegister r;
  r.Name = kanta + QStringLiteral(".knt");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  return r;
}

// Group 3's rights: reading, editing, new cards, printing, list printing,
// searching, the sort order, copying and all fields.
const QByteArray AsiakasOikeudet("\x01\x02\x03\x05\x06\x0f\x14\x1e\x1f\x28\x29", 11);

TFakeAsettelu AsiakasPaikka(int32_t nro, const QString& sivu, const char* tyyppi, int left, int top, int width,
                            int height = 0) {
  TFakeAsettelu a = FakePaikka(nro, sivu, QString::fromLatin1(tyyppi), left, top, width, height);
  // A form place carries its own group lists, apart from the register rights set at the end of the
  // install. Groups 1 and 3 may both read and write every place made here.
  a.ReadGroups = a.WriteGroups = {1, 3};
  return a;
}

// A demo key pair's public half, made with OpenSSL here.
QByteArray AsiakasJulkinenAvain() {
  // The key from NextRsaKey is owned here and freed below. Without a key, or when writing the PEM
  // fails, the result is empty and the key card simply gets an empty field.
  EVP_PKEY* avain = testsupport::NextRsaKey();
  if (!avain) return {};
  BIO* bio = BIO_new(BIO_s_mem());
  QByteArray pem;
  if (bio && PEM_write_bio_PUBKEY(bio, avain) == 1) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The data pointer belongs to the BIO, so the bytes are copied before BIO_free.
    pem = QByteArray(data, static_cast<int>(n));
  }
  BIO_free(bio);
  EVP_PKEY_free(avain);
  // The card holds the PEM with CRLF line ends, while OpenSSL writes bare LF.
  pem.replace("\n", "\r\n");
  return pem;
}

void AsiakasKalenteri(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("Kalenteri");
  store.Put(kanta, 0,
            FakeNollaKortti({AsiakasKentta(1, 6, "Arkistoitu"), AsiakasKentta(2, 4, "Päivämäärä"),
                             AsiakasValinta(3, "Päivän laji", {"Koulupäivä", "Loma", "Vapaapäivä"}), AsiakasKentta(5, 0, "Nimi"),
                             AsiakasKentta(6, 0, "Nimi suomeksi"), AsiakasKentta(7, 0, "Nimi ruotsiksi"),
                             AsiakasKentta(8, 0, "Nimi englanniksi")}));
  const QString sivu = QStringLiteral("Päivä");
  // The form leaves out field 3, the kind of day, though the register defines it and the cards
  // fill it.
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({sivu},
                               {AsiakasPaikka(2, sivu, "pvm", 8, 8, 120), AsiakasPaikka(5, sivu, "txt", 140, 8, 300),
                                AsiakasPaikka(6, sivu, "txt", 8, 56, 300), AsiakasPaikka(7, sivu, "txt", 8, 104, 300),
                                AsiakasPaikka(8, sivu, "txt", 8, 152, 300), AsiakasPaikka(1, sivu, "bol", 8, 200, 200)},
                               {}));
  // The school's own days: the autumn break and the Christmas break.
  store.Put(kanta, 1,
            {{2, FakePvm(2026, 10, 19)}, {3, QByteArray(1, '\x02')}, {5, "Syysloma"}, {6, "Syysloma"},
             {7, "Höstlov"}, {8, "Autumn break"}});
  // Neither break has field 1, and a missing field counts as false in KalenteriEhto, so both cards
  // match K1=%B0%.
  store.Put(kanta, 2,
            {{2, FakePvm(2026, 12, 21)}, {3, QByteArray(1, '\x02')}, {5, "Joululoma"}, {6, "Joululoma"},
             {7, "Jullov"}, {8, "Christmas break"}});
}

// Goes from the link targets to the registers that point at them: municipalities and contact
// persons first, then customers, then the keys, which link to a customer.
void AsiakasAsiakkaat(TFakeCardStore& store) {
  const QString kunnat = QStringLiteral("kunnat");
  // The demo's municipalities where it keeps them.
  if (store.Count(kunnat) == 0) {
    // Put only when the register is empty. Where cards exist already, the customers' municipality
    // links 1 and 2 below mean those cards instead.
    store.Put(kunnat, 0, FakeNollaKortti({AsiakasKentta(1, 6, "Arkistoitu"), AsiakasKentta(2, 0, "Kunta")}));
    store.Put(kunnat, 1, {{2, "Tampere"}});
    store.Put(kunnat, 2, {{2, "Helsinki"}});
  }

  const QString henkilot = QStringLiteral("quoryhteyshenkilot");
  store.Put(henkilot, 0,
            FakeNollaKortti({AsiakasKentta(1, 6, "Arkistoitu"), AsiakasKentta(5, 3, "Henkilötunnus"),
                             AsiakasKentta(10, 0, "Sukunimi"), AsiakasKentta(11, 0, "Etunimi"),
                             AsiakasKentta(14, 0, "Sähköposti")}));
  // Identity codes as cards store them: the birth date packed, then the
  // individual number and check mark (the second one's is wrong).
  store.Put(henkilot, 1,
            {{5, FakePvm(2003, 2, 1) + "1230"}, {10, "Aalto"}, {11, "Aino"}, {14, "aino.aalto@demokaupunki.fi"}});
  store.Put(henkilot, 2,
            {{5, FakePvm(1975, 5, 15) + "456X"}, {10, "Berg"}, {11, "Bertta"}, {14, "bertta.berg@esimerkki.fi"}});
  {
    const QString sivu = QStringLiteral("Yhteyshenkilö");
    store.Put(henkilot + QStringLiteral(".knt"), 1,
              FakeAsetteluKortti({sivu},
                                 {AsiakasPaikka(10, sivu, "txt", 8, 8, 200), AsiakasPaikka(11, sivu, "txt", 220, 8, 200),
                                  AsiakasPaikka(5, sivu, "sotu", 8, 56, 200), AsiakasPaikka(14, sivu, "txt", 220, 56, 250),
                                  AsiakasPaikka(1, sivu, "bol", 8, 104, 200)},
                                 {}));
  }

  const QString asiakkaat = QStringLiteral("quorasdata");
  // Field 15 links to one card and field 470 to several. That is why the first is stored as a bare
  // card number and the second goes through FakeMulti, even for a single contact.
  store.Put(asiakkaat, 0,
            FakeNollaKortti({AsiakasKentta(1, 6, "Arkistoitu"), AsiakasKentta(2, 0, "Organisaatio"),
                             AsiakasKentta(3, 0, "Postiosoite"), AsiakasKentta(4, 0, "Postinumero"),
                             AsiakasKentta(15, -1, "Kunta", kunnat), AsiakasKentta(145, 0, "Hostaus"),
                             AsiakasKentta(450, 0, "Kumppani"), AsiakasKentta(453, 0, "Allekirjoituspalvelun tunniste"),
                             AsiakasValinta(454, "Sähköinen allekirjoitus", {"Käytössä", "Ei käytössä"}), AsiakasKentta(455, 0, "Y-tunnus"),
                             AsiakasValinta(456, "Organisaation tyyppi", {"Kunta", "Yksityinen"}),
                             AsiakasKentta(470, -2, "Yhteyshenkilöt", henkilot)}));
  // The link target is given twice, in the field definition above and to the store here. The two
  // must name the same register.
  store.SetLink(asiakkaat, 15, kunnat);
  store.SetLink(asiakkaat, 470, henkilot);
  const QString sivu = QStringLiteral("Asiakas");
  // Fields 454, 456 and 470 are defined and filled but have no place on this form.
  store.Put(asiakkaat + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({sivu},
                               {AsiakasPaikka(2, sivu, "txt", 8, 8, 300), AsiakasPaikka(455, sivu, "txt", 320, 8, 120),
                                AsiakasPaikka(3, sivu, "txt", 8, 56, 300), AsiakasPaikka(4, sivu, "txt", 320, 56, 120),
                                AsiakasPaikka(15, sivu, "lnk", 8, 104, 200), AsiakasPaikka(145, sivu, "txt", 220, 104, 220),
                                AsiakasPaikka(450, sivu, "txt", 8, 152, 200), AsiakasPaikka(453, sivu, "txt", 220, 152, 220),
                                AsiakasPaikka(1, sivu, "bol", 8, 200, 200)},
                               {}));
  // Turns card numbers into a multi-value field, one row per card. Each number becomes a single
  // byte, so the helper suits only small card numbers like the ones used here.
  const auto linkit = [](std::initializer_list<char> kortit) {
    QList<QByteArray> rivit;
    for (char k : kortit) rivit << QByteArray(1, k);
    return FakeMulti(rivit);
  };
  store.Put(asiakkaat, 1,
            {{2, "Demokaupungin opetustoimi"}, {3, "Kauppakatu 1"}, {4, "33100"}, {15, QByteArray(1, '\x01')},
             {145, "pilvi-1"}, {450, "Demokaupunki"}, {454, QByteArray(1, '\x01')}, {455, "2345678-0"},
             {456, QByteArray(1, '\x01')}, {470, linkit({'\x01'})}});
  store.Put(asiakkaat, 2,
            {{2, "Esimerkkiopisto"}, {3, "Opistotie 5"}, {4, "00100"}, {15, QByteArray(1, '\x02')},
             {454, QByteArray(1, '\x01')}, {455, "0737546-2"}, {456, QByteArray(1, '\x02')}, {470, linkit({'\x02'})}});
  // A sparse customer with just a name and a business id: its municipality, contacts and choice
  // fields are absent, not zero.
  store.Put(asiakkaat, 3, {{2, "Kolmas asiakas"}, {455, "1572860-0"}});

  const QString avaimet = QStringLiteral("quorkeys");
  store.Put(avaimet, 0,
            FakeNollaKortti({AsiakasKentta(1, 6, "Arkistoitu"), AsiakasKentta(2, 0, "Tunniste"),
                             AsiakasKentta(3, 7, "Julkinen avain"), AsiakasKentta(5, -1, "Asiakas", asiakkaat)}));
  store.SetLink(avaimet, 5, asiakkaat);
  // The key belongs to customer 2, "Esimerkkiopisto"; the other two customers have no key card.
  store.Put(avaimet, 1, {{2, "kirjautuminen"}, {3, AsiakasJulkinenAvain()}, {5, QByteArray(1, '\x02')}});
  {
    const QString sivu = QStringLiteral("Avain");
    store.Put(avaimet + QStringLiteral(".knt"), 1,
              FakeAsetteluKortti({sivu},
                                 {AsiakasPaikka(2, sivu, "txt", 8, 8, 200), AsiakasPaikka(5, sivu, "lnk", 220, 8, 250),
                                  AsiakasPaikka(3, sivu, "memo", 8, 56, 462, 120), AsiakasPaikka(1, sivu, "bol", 8, 184, 200)},
                                 {}));
  }
}

// One condition of a calendar search.
bool KalenteriEhto(const QString& ehto, int32_t numero, const std::map<int32_t, QByteArray>& kortti) {
  // A field the card lacks reads as empty, the same as a field stored empty.
  const auto kentta = [&kortti](int32_t n) {
    const auto k = kortti.find(n);
    return k == kortti.end() ? QByteArray() : k->second;
  };
  // False is stored in several ways: no bytes, the text "0", or zero bytes only. Anything else
  // counts as true, so the byte 1 is true and two zero bytes are false.
  const auto tosi = [](const QByteArray& v) { return !v.isEmpty() && v != "0" && v.count('\0') != v.size(); };
  if (ehto == QLatin1String("K1=%B0%")) return !tosi(kentta(1));
  if (ehto == QLatin1String("K1=%B1%")) return tosi(kentta(1));
  // V1 is compared with the card number, not with a field. Of the two demo days, V1>1 keeps card 2
  // and V1=1 keeps card 1.
  static const QRegularExpression v1(QStringLiteral("^V1([>=])(\\d+)$"));
  if (const auto m = v1.match(ehto); m.hasMatch())
    return m.captured(1) == QLatin1String(">") ? numero > m.captured(2).toInt() : numero == m.captured(2).toInt();
  // An unknown condition matches no card, so a search using one comes back empty instead of
  // listing everything.
  return false;
}

// A date field's value as the server shows it.
QByteArray KalenteriPvmTeksti(const QByteArray& v) {
  // A date is exactly three bytes; a value of another size shows as empty text.
  if (v.size() != 3) return {};
  const auto b = [&v](int i) { return static_cast<unsigned>(static_cast<uint8_t>(v[i])); };
  // The 24 bits are 15 for the year, 4 for the month and 5 for the day, highest first, so the
  // month straddles the last two bytes. Bytes 15, 213 and 83 give year 15*128 + 106 = 2026, month
  // 8 + 2 = 10 and day 19, shown as "19.10.2026".
  const unsigned vuosi = (b(0) << 7) | (b(1) >> 1);
  const unsigned kk = ((b(1) & 1u) << 3) | (b(2) >> 5);
  const unsigned pv = b(2) & 31u;
  return QStringLiteral("%1.%2.%3").arg(pv, 2, 10, QLatin1Char('0')).arg(kk, 2, 10, QLatin1Char('0')).arg(vuosi).toLatin1();
}

}  // namespace

void InstallFakeRegistryAsiakkaat(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  AsiakasKalenteri(store);
  AsiakasAsiakkaat(store);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    // Held only while the register list is changed, and released before the rights and the search
    // are installed. A register already listed under the same name, in whatever case, is kept as
    // it is.
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const TFakeRegister& r :
         {AsiakasRekisteri("Kalenteri", "Kalenteri"), AsiakasRekisteri("quorasdata", "Asiakkaat"),
          AsiakasRekisteri("kunnat", "Kunnat"), AsiakasRekisteri("quoryhteyshenkilot", "Yhteyshenkilöt"),
          AsiakasRekisteri("quorkeys", "Kirjautumisavaimet"), AsiakasLomakkeet(QStringLiteral("Kalenteri")),
          AsiakasLomakkeet(QStringLiteral("quorasdata")), AsiakasLomakkeet(QStringLiteral("quoryhteyshenkilot")),
          AsiakasLomakkeet(QStringLiteral("quorkeys"))})
      if (!s.FindRegister(r.Name)) s.Registers.push_back(r);
  }
  FakeDemoSetRights(store, 3,
                    {{"kalenteri", AsiakasOikeudet},
                     {"quorasdata", AsiakasOikeudet},
                     {"kunnat", AsiakasOikeudet},
                     {"quoryhteyshenkilot", AsiakasOikeudet},
                     {"quorkeys", AsiakasOikeudet}});
  // Comes last, so the "HAE " handler in place at this point becomes the fallback. Setting another
  // "HAE " handler afterwards drops the calendar searches until they are installed again.
  InstallFakeKalenteriHaku(server);
}

void InstallFakeKalenteriHaku(TFakeRegistryServer& server) {
  TFakeCardStore* kortit = &server.State<TFakeCardStore>();
  // Fetched before SetHandler replaces it and captured by value, so the old handler stays callable
  // from inside the new one.
  TFakeHandler aiempi = server.Handler("HAE ");
  server.SetHandler("HAE ", [kortit, aiempi](const TFakeRequest& req, TFakeRegistryServer& srv) {
    const TFakeParams p = ParseParams(req.Payload);
    const QString kanta = DecodeText(p.RawAt(0));
    // Other registers go to the earlier handler with the request untouched; without such a handler
    // the answer is code 500.
    if (kanta.compare(QLatin1String("Kalenteri"), Qt::CaseInsensitive) != 0) {
      if (aiempi) return aiempi(req, srv);
      return TFakeReply::Of(BuildParams(500, {}, "no search"));
    }
    QString rivi = DecodeText(p.RawAt(1));
    // The marks and brackets are removed wherever they stand, since only a flat list of AND
    // conditions is understood. "#ALL#(K1=%B0% AND V1>1)" becomes "K1=%B0%" and "V1>1", which
    // leaves demo card 2.
    for (const char* etuliite : {"#ALL#", "#KNT#", "#TUL#"}) rivi.remove(QLatin1String(etuliite));
    rivi.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    // An empty search gives no conditions, and then every card passes.
    const QStringList ehdot = rivi.split(QStringLiteral(" AND "), Qt::SkipEmptyParts);
    // The third parameter supplies the texts to show for each hit. Leading marks are dropped, so
    // "-K2&K5" yields the parts K2 and K5; the hits are not sorted by them but stay in the order
    // Cards() gives.
    QString aakkostus = DecodeText(p.RawAt(2));
    while (!aakkostus.isEmpty() && QStringLiteral("-*#").contains(aakkostus.front())) aakkostus.remove(0, 1);
    const QStringList osat = aakkostus.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    QList<QPair<int32_t, QByteArray>> osumat;
    for (const auto& [numero, kortti] : kortit->Cards(kanta)) {
      // Card 0 holds the field definitions and must not turn up as a hit.
      if (numero <= 0) continue;
      bool kaikki = true;
      for (const QString& e : ehdot) kaikki = kaikki && KalenteriEhto(e.trimmed(), numero, kortti);
      if (!kaikki) continue;
      QByteArray teksti;
      for (const QString& osa : osat) {
        QByteArray arvo;
        // K2 is formatted here to get the date text; all other parts are left to the store's
        // Evaluate.
        if (osa.trimmed() == QLatin1String("K2")) {
          const auto k = kortti.find(2);
          if (k != kortti.end()) arvo = KalenteriPvmTeksti(k->second);
        } else {
          kortit->Evaluate(kanta, numero, osa.trimmed(), arvo);
        }
        // With the flag set, each value is framed by a zero byte and its 32-bit size, so
        // "19.10.2026" takes 1 + 4 + 10 = 15 bytes and empty values remain visible. Without it the
        // values are joined by spaces.
        if (p.BoolAt(5))
          teksti += QByteArray(1, '\0') + Int32Le(static_cast<int32_t>(arvo.size())) + arvo;
        else
          teksti += (teksti.isEmpty() ? QByteArray() : QByteArray(" ")) + arvo;
      }
      osumat.append({numero, teksti});
    }
    // All hits travel in one raw parameter, and a search that finds nothing still answers 200.
    return TFakeReply::Of(BuildParams(200, {RawParam(HitReply(osumat))}));
  });
}
