/*
 * Answers the workday requests and seeds the demo school's cards for them. The handlers read each
 * request field by field in the order it was packed, then answer from the shared TFakeTyopaivat,
 * whose scripted values go before the computed defaults. The demo installer sets these handlers
 * first, then adds missing registers and writes definitions, forms and cards into the card store.
 * The class search is a separate install that reads the same store. Dates travel in requests,
 * replies and cards as three packed bytes.
 */
#include "support/FakeRegistryTyopaivat.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

namespace {

// Unpacks three bytes, highest first: the day in the low 5 bits, the month in the next 4 and the
// year above them. 0F D5 01 is 2026, 8, 1. Fewer than three bytes give an invalid date; bytes
// after the third are ignored.
QDate FakeTyopaivaPvm(const QByteArray& b) {
  if (b.size() < 3) return {};
  // Each byte goes through uint8_t because a plain char may be signed: 0xD5 would otherwise widen
  // to a negative number and overwrite the year bits.
  const unsigned v = (static_cast<uint8_t>(b[0]) << 16) | (static_cast<uint8_t>(b[1]) << 8) | static_cast<uint8_t>(b[2]);
  return QDate(static_cast<int>(v >> 9), static_cast<int>((v >> 5) & 15), static_cast<int>(v & 31));
}

// The reverse of FakeTyopaivaPvm: 1.8.2026 is 2026*512 + 8*32 + 1 = 1037569, stored as 0F D5 01.
// An invalid date has year, month and day 0, so it packs to three zero bytes, which unpack as
// invalid again.
QByteArray FakeTyopaivaPacked(const QDate& d) {
  const unsigned v = (static_cast<unsigned>(d.year()) << 9) | (static_cast<unsigned>(d.month()) << 5) |
                     static_cast<unsigned>(d.day());
  QByteArray b(3, '\0');
  b[0] = static_cast<char>(v >> 16);
  b[1] = static_cast<char>(v >> 8);
  b[2] = static_cast<char>(v);
  return b;
}

}  // namespace

QByteArray FakeTyopaivaGrid(const std::vector<QStringList>& Rivit) {
  QByteArray out("GRID");
  out += fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QStringList& rivi : Rivit) {
    // The cell count is written for each row, so rows may differ in width. No rows at all still
    // give "GRID" and a zero count.
    out += fakeserver::Int16Le(static_cast<int>(rivi.size()));
    // Each cell is a printout cell record: its text, no parameters.
    for (const QString& solu : rivi) out += fakeserver::Len16(fakeserver::Text16(solu));
  }
  return out;
}

TFakeTyopaivat& InstallFakeRegistryTyopaivat(TFakeRegistryServer& Server) {
  // The state returned is the one the handlers look up at each request, so a test can script
  // replies after the install. While the server runs, hold its Mutex to do so.
  TFakeTyopaivat& tila = Server.State<TFakeTyopaivat>();
  Server.SetHandler("POLO", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    fakeserver::TFakeReader r{req.Payload};
    // These reads only move past the request's four fields, their values being unused; bytes left
    // over after them mean another layout and answer "ERROR".
    r.Len16();
    r.Len16();
    r.Len16();
    r.Small();
    if (!r.AtEnd()) return TFakeReply::Of("ERROR");
    TFakeTyopaivat& t = s.State<TFakeTyopaivat>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    return TFakeReply::Of(t.PoloVastaus);
  });
  Server.SetHandler("CPPK", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    fakeserver::TFakeReader r{req.Payload};
    r.Small();
    TFakeTyopaivat::TKirjaKopio k;
    k.Kirjat = r.Len32();
    // Only the grade-book list is required for an answer. A request that breaks off later is still
    // answered, but it is not recorded in Kopiot.
    if (!r.Ok) return TFakeReply::Of("ERROR");
    // The rest of the request, when it is all there.
    k.Loppu = r.Len16();
    k.ArkPoisto = r.Flag();
    k.SamaKurssi = r.Flag();
    k.Alku = r.Len16();
    k.PoistaOppilaat = r.Flag();
    k.SailytaNimi = r.Flag();
    k.TyhjKentat = r.Len32();
    TFakeTyopaivat& t = s.State<TFakeTyopaivat>();
    QString viestit;
    {
      // The swap hands the scripted messages to this answer and leaves KopioViestit empty, so they
      // are used once. The lock is released before the reply is built.
      std::lock_guard<std::mutex> hold(t.Mutex);
      if (r.Ok && r.AtEnd()) t.Kopiot.push_back(k);
      viestit.swap(t.KopioViestit);
    }
    // One copy per grade book, numbered from 500.
    const int lkm = static_cast<int>(k.Kirjat.size() / 4);
    // A card number takes four bytes, so a 12-byte Kirjat answers 3 copies starting from 500. An
    // empty list answers 0 and 0.
    return TFakeReply::Of(fakeserver::Int32Le(lkm) + fakeserver::Int32Le(lkm > 0 ? 500 : 0) +
                          fakeserver::Len32(fakeserver::Utf8OrLatin1(viestit)));
  });
  Server.SetHandler("AKKL", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    fakeserver::TFakeReader r{req.Payload};
    r.Len16();
    const QByteArray kortit = r.Len32();
    const QByteArray alku = r.Len16();
    const QByteArray loppu = r.Len16();
    const int optiot = r.Small();
    r.Byte();
    const int paivat = r.Small();
    if (!r.Ok) return TFakeReply::Of("ERROR");
    TFakeTyopaivat& t = s.State<TFakeTyopaivat>();
    std::lock_guard<std::mutex> hold(t.Mutex);
    // The option's sign picks the form of the answer: below zero the counter's single value,
    // otherwise the report grid.
    if (optiot < 0) {
      // Works on a copy, so a computed default never lands in LaskuriArvo and the next request is
      // computed from its own dates.
      QByteArray arvo = t.LaskuriArvo;
      if (arvo.isEmpty()) {
        // Option -3 answers a count of days. Option -5 answers a date 30 days after the start,
        // 1.8.2026 giving 31.8.2026, whatever day count was sent. Other negative options go 30
        // days back from the end, 31.8.2026 giving 1.8.2026.
        if (optiot == -3)
          arvo = "21";
        else if (optiot == -5)
          arvo = FakeTyopaivaPacked(FakeTyopaivaPvm(alku).addDays(30 + 0 * paivat));
        else
          arvo = FakeTyopaivaPacked(FakeTyopaivaPvm(loppu).addDays(-30));
      }
      QByteArray vastaus = fakeserver::Len16(arvo);
      // Without a message nothing follows the value, not even an empty text.
      if (!t.LaskuriViesti.isEmpty()) vastaus += fakeserver::Text16(t.LaskuriViesti);
      return TFakeReply::Of(vastaus);
    }
    // The flag decides, not whether Raportti is empty, so a test can script an empty reply too.
    if (t.RaporttiAsetettu) return TFakeReply::Of(t.Raportti);
    std::vector<QStringList> rivit;
    // Rows follow the order of the cards in the request; card 7 gives "Opiskelija 7", "120" and
    // "17,14". No card is looked up, so unknown numbers get a row as well.
    for (int32_t k : fakeserver::Int32s(kortit))
      rivit.push_back({QStringLiteral("Opiskelija %1").arg(k), QStringLiteral("120"), QStringLiteral("17,14")});
    return TFakeReply::Of(FakeTyopaivaGrid(rivit));
  });
  return tila;
}

namespace {

// A multi-value field: the row count, then each row behind its length.
QByteArray FakeTyopaivaRivit(const QList<QByteArray>& Rivit) {
  // The rows "7" and "6,5" become the count 2, then length 1 with "7" and length 3 with "6,5".
  QByteArray out = fakeserver::Int16Le(static_cast<int>(Rivit.size()));
  for (const QByteArray& r : Rivit) out += fakeserver::Len16(r);
  return out;
}

TFakeRegister FakeTyopaivaRekisteri(const QString& Nimi, const QString& Fi) {
  TFakeRegister r;
  r.Name = Nimi;
  r.Fi = Fi;
  r.Sv = Fi;
  r.En = Fi;
  return r;
}

fakeserver::TFakeKentta FakeTyopaivaKentta(int32_t Nro, int32_t Tyyppi, const char* Nimi, const char* Link = "",
                                           const char* Muoto = "K2") {
  fakeserver::TFakeKentta k;
  k.Numero = Nro;
  k.Tyyppi = Tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
  k.LinkKanta = QString::fromLatin1(Link);
  // Muoto counts only for a link field; without a target register the default "K2" is not set.
  if (!k.LinkKanta.isEmpty()) k.LinkMuoto = QString::fromLatin1(Muoto);
  return k;
}

// What the apprenticeship invoicers read of a contract: the office, the
// partner billed and the orderer, the students and the contract's price;
// the invoices made are linked back.
const std::pair<int32_t, const char*> kHankintaSopLinkit[] = {
    {15, "KoulunTiedot"}, {16, "yhtkumppanit"}, {65, "yhtkumppanit"}, {70, "OppHenk"}, {200, "Laskutus"}};

// The funding forms' and contracts' definitions and forms, so that their
// windows open with the fields in place.
void FakeTyopaivaLomakkeet(TFakeCardStore& store) {
  const QString sivu = QStringLiteral("Tiedot");
  // Read by every demo group, written by the teachers and administrators.
  const auto FakePaikka = [](int32_t Nro, const QString& Sivu, const QString& Tyyppi, int Left, int Top, int Width) {
    // The lambda has the same name as the helper it wraps, so the call needs its namespace to
    // reach the helper. Group 2 can read the fields but not write them.
    fakeserver::TFakeAsettelu a = fakeserver::FakePaikka(Nro, Sivu, Tyyppi, Left, Top, Width);
    a.ReadGroups = {1, 2, 3};
    a.WriteGroups = {1, 3};
    return a;
  };
  // Card 0 of a register holds its field definitions, and card 1 of its ".knt" register the form
  // that places them by the same numbers. A field may be defined without a place, as field 1 is
  // here.
  store.Put(QStringLiteral("rahoitus"), 0,
            fakeserver::FakeNollaKortti({FakeTyopaivaKentta(1, 6, "Arkistoitu"), FakeTyopaivaKentta(2, 0, "Nimi"),
                                         FakeTyopaivaKentta(3, 0, "Tarkenne")}));
  store.Put(QStringLiteral("rahoitus.knt"), 1,
            fakeserver::FakeAsetteluKortti({sivu},
                                           {FakePaikka(2, sivu, QStringLiteral("txt"), 8, 8, 200),
                                            FakePaikka(3, sivu, QStringLiteral("txt"), 8, 56, 200)},
                                           {}));
  // The recipient's fields that the invoicing dialog's lines name ("K2&K3",
  // "K20", "K21", "K565", "K8341") are the contract's too, so that the
  // lines read as their fields' names.
  store.Put(QStringLiteral("hankintasop"), 0,
            fakeserver::FakeNollaKortti({FakeTyopaivaKentta(1, 6, "Arkistoitu"), FakeTyopaivaKentta(2, 0, "Nimi"),
                                         FakeTyopaivaKentta(3, 0, "Tarkenne"),
                                         FakeTyopaivaKentta(20, 0, "Lähiosoite"),
                                         FakeTyopaivaKentta(21, 0, "Postiosoite"),
                                         FakeTyopaivaKentta(565, 0, "Tilinumero"),
                                         FakeTyopaivaKentta(8341, 0, "Pankki"),
                                         FakeTyopaivaKentta(66, 4, "Alkaa"), FakeTyopaivaKentta(67, 4, "Päättyy"),
                                         FakeTyopaivaKentta(15, -2, "Koulut", "KoulunTiedot"),
                                         FakeTyopaivaKentta(16, -1, "Sopimuskumppani", "yhtkumppanit"),
                                         FakeTyopaivaKentta(65, -1, "Tilaaja", "yhtkumppanit"),
                                         FakeTyopaivaKentta(70, -2, "Opiskelijat", "OppHenk", "K2&K3"),
                                         FakeTyopaivaKentta(149, 1, "Hinta"),
                                         FakeTyopaivaKentta(200, -2, "Laskut", "Laskutus")}));
  // The card store keeps its links apart from the definitions, so a link field has to be added
  // both to the table and to card 0 above, with the same target.
  for (const auto& [kentta, kohde] : kHankintaSopLinkit)
    store.SetLink(QStringLiteral("hankintasop"), kentta, QString::fromLatin1(kohde));
  store.Put(QStringLiteral("hankintasop.knt"), 1,
            fakeserver::FakeAsetteluKortti({sivu},
                                           {FakePaikka(2, sivu, QStringLiteral("txt"), 8, 8, 200),
                                            FakePaikka(66, sivu, QStringLiteral("pvm"), 8, 56, 120),
                                            FakePaikka(67, sivu, QStringLiteral("pvm"), 140, 56, 120),
                                            FakePaikka(16, sivu, QStringLiteral("lnk"), 8, 104, 250),
                                            FakePaikka(65, sivu, QStringLiteral("lnk"), 270, 104, 200),
                                            FakePaikka(149, sivu, QStringLiteral("num"), 8, 152, 120),
                                            FakePaikka(70, sivu, QStringLiteral("2lnk"), 8, 200, 250)},
                                           {}));
}

}  // namespace

void InstallFakeDemoTyopaivat(TFakeRegistryServer& Server) {
  InstallFakeRegistryTyopaivat(Server);
  TFakeRegistryState& s = Server.State<TFakeRegistryState>();
  {
    // The registers are looked up and added under one lock, which ends before the card store is
    // touched. Names already present keep their entries, so another installer may have added them
    // first.
    std::lock_guard<std::mutex> hold(s.Mutex);
    for (const auto& [nimi, fi] : {std::pair{QStringLiteral("Lk"), QStringLiteral("Luokat")},
                                  std::pair{QStringLiteral("rahoitus"), QStringLiteral("Rahoitusmuodot")},
                                  std::pair{QStringLiteral("hankintasop"), QStringLiteral("Hankintasopimukset")},
                                  std::pair{QStringLiteral("kalenteri"), QStringLiteral("Kalenteri")}})
      if (!s.FindRegister(nimi)) s.Registers.push_back(FakeTyopaivaRekisteri(nimi, fi));
    for (const char* lomake : {"rahoitus.knt", "hankintasop.knt"})
      if (!s.FindRegister(QString::fromLatin1(lomake)))
        s.Registers.push_back(FakeTyopaivaRekisteri(QString::fromLatin1(lomake), QStringLiteral("hide")));
  }
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  FakeTyopaivaLomakkeet(store);
  const QByteArray elo = FakeTyopaivaPacked(QDate(2026, 8, 1));
  const QByteArray tammi = FakeTyopaivaPacked(QDate(2027, 1, 1));
  // The school: tables from 1.8.2026 and 1.1.2027, a Saturday of 5 hours.
  std::map<int32_t, QByteArray> koulu;
  // Reads the card first because Put is given the whole field map: the school's other fields go
  // back with the changed ones.
  store.CardFields(QStringLiteral("KoulunTiedot"), 1, koulu);
  // Field 510 lists the dates the hour tables start from, and each weekday field below has one row
  // per date in the same order.
  koulu[510] = FakeTyopaivaRivit({elo, tammi});
  const char* const tunnit[7][2] = {{"7", "7"}, {"7", "7"}, {"7", "6,5"}, {"7", "7"}, {"6", "6"}, {"0", "0"}, {"0", "0"}};
  // Fields 511 to 517 run from Monday to Sunday. Wednesday is field 513 with the rows "7" and
  // "6,5": 7 hours from 1.8.2026 and 6,5 from 1.1.2027. A new start date in 510 needs a new column
  // in tunnit.
  for (int j = 0; j < 7; ++j) koulu[511 + j] = FakeTyopaivaRivit({tunnit[j][0], tunnit[j][1]});
  // The exception days in 520 and their hours in 521 pair up by row, so both must have the same
  // number of rows.
  koulu[520] = FakeTyopaivaRivit({FakeTyopaivaPacked(QDate(2026, 9, 12))});
  koulu[521] = FakeTyopaivaRivit({"5"});
  koulu[531] = "7";
  store.Put(QStringLiteral("KoulunTiedot"), 1, koulu);
  // Class TVT21 (the demo's class 1) with its own tables and period.
  std::map<int32_t, QByteArray> luokka;
  store.CardFields(QStringLiteral("Lk"), 1, luokka);
  // Only these fields are replaced on the class card. Its single hour table starts from the date
  // in field 500, with the weekdays in 501 to 507 where the school has 510 and 511 to 517.
  for (const auto& [kentta, arvo] : std::map<int32_t, QByteArray>{{2, "TVT21"},
                                          {10, elo},
                                          {11, FakeTyopaivaPacked(QDate(2027, 5, 31))},
                                          {500, FakeTyopaivaRivit({elo})},
                                          {520, FakeTyopaivaRivit({FakeTyopaivaPacked(QDate(2026, 10, 3))})},
                                          {521, FakeTyopaivaRivit({"4"})},
                                          {531, "7"},
                                          {542, "190"},
                                          {550, "HS-2026-1"}})
    luokka[kentta] = arvo;
  // Monday to Friday get 7 hours and the weekend 0, one row each to match the single date in field
  // 500.
  for (int j = 0; j < 7; ++j) luokka[501 + j] = FakeTyopaivaRivit({j < 5 ? "7" : "0"});
  store.Put(QStringLiteral("Lk"), 1, luokka);
  store.Put(QStringLiteral("rahoitus"), 1, {{2, "VOS"}, {3, "perusrahoitus"}});
  store.Put(QStringLiteral("rahoitus"), 2, {{2, "Oppisopimus"}, {3, "koulutus"}});
  store.Put(QStringLiteral("hankintasop"), 1, {{2, "Kaupunki"}, {66, elo}, {67, tammi}});
  store.Put(QStringLiteral("kalenteri"), 1, {{2, "19.10.2026"}, {3, "1"}});
}

void InstallFakeTyopaivaLuokkaHaku(TFakeRegistryServer& Server) {
  // The handler keeps this pointer to the server's card store, so it searches the cards as they
  // are at each request, including those saved after the install.
  TFakeCardStore* store = &Server.State<TFakeCardStore>();
  Server.SetHandler("HAE ", [store](const TFakeRequest& req, TFakeRegistryServer&) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString kanta = fakeserver::DecodeText(p.RawAt(0));
    const QString rivi = fakeserver::DecodeText(p.RawAt(1));
    // The pattern is anchored at both ends, so a line with a further condition or another spacing
    // goes to the general search below.
    static const QRegularExpression luokka(QStringLiteral("^N10560=1 AND N8\\^V1=(\\d+)$"));
    const auto m = luokka.match(rivi);
    if (!m.hasMatch())
      return TFakeReply::Of(fakeserver::BuildParams(
          200, {fakeserver::RawParam(fakeserver::HitReply(
                   fakesearch::Search(*store, kanta, rivi, fakeserver::DecodeText(p.RawAt(2)), p.IntAt(3))))}));
    // A missing field reads as 0, so a student without field 10560 is left out.
    auto linkki = [](const std::map<int32_t, QByteArray>& k, int32_t f) {
      const auto i = k.find(f);
      return i == k.end() ? 0 : fakeserver::ReadInt32Le(i->second, 0);
    };
    QList<QPair<int32_t, QByteArray>> osumat;
    for (const auto& [nro, kortti] : store->Cards(kanta)) {
      // For "N10560=1 AND N8^V1=1" the captured text is "1", and a card stays when its field 10560
      // and its field 8 both hold 1.
      if (linkki(kortti, 10560) != 1 || linkki(kortti, 8) != m.captured(1).toInt()) continue;
      const auto nimi = [&kortti](int32_t f) {
        const auto i = kortti.find(f);
        return i == kortti.end() ? QByteArray() : i->second;
      };
      osumat.append({nro, nimi(2) + ' ' + nimi(3)});
    }
    // Orders by the bytes of fields 2 and 3 joined with a blank, not by a language's alphabet, so
    // capitals come before small letters. Students with equal names have no set order.
    std::sort(osumat.begin(), osumat.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
  });
}
