/*
 * Sets up the web accounts, the message queue and the error log as registers of the fake server,
 * and answers CONN. The full install sets the CONN handler, writes definitions, demo cards and
 * forms to the shared card store, adds the register names under the state's lock, and then gives
 * group 3 its rights. CONN works from TFakeHallinto alone: it notes the asked schools and replies
 * with the scripted JSON or a generated one. It can therefore be installed without the registers.
 */
#include "support/FakeRegistryHallinto.h"

#include <QString>
#include <QStringList>
#include <map>
#include <tuple>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

namespace {

// The same text is used for all three languages. Without a link register both link members stay
// empty.
TFakeKentta HallintoKentta(int32_t nro, int32_t tyyppi, const char* nimi, const QString& link = {}) {
  TFakeKentta k;
  k.Numero = nro;
  k.Tyyppi = tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(nimi);
  k.LinkKanta = link;
  if (!link.isEmpty()) k.LinkMuoto = QStringLiteral("K1");
  return k;
}

TFakeRegister HallintoRekisteri(const char* nimi, const char* fi) {
  TFakeRegister r;
  r.Name = QString::fromUtf8(nimi);
  r.Fi = r.Sv = r.En = QString::fromUtf8(fi);
  return r;
}

// The name must match the one the form card is stored under: "log" gives "log.knt", where
// HallintoPalvelu puts card 1.
TFakeRegister HallintoLomakkeet(const QString& kanta) {
  TFakeRegister r;
  r.Name = kanta + QStringLiteral(".knt");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  return r;
}

// Group 3's rights on a register: reading, editing, new cards, printing,
// list printing, searching, the sort order, copying and all fields.
const QByteArray HallintoOikeudet("\x01\x02\x03\x05\x06\x0f\x14\x1e\x1f\x28\x29", 11);

// Each register gets its field definitions on card 0, demo cards from 1 up and a form as card 1 of
// its ".knt" register. The closing loop adds to card 0, so it comes after the cards are put.
void HallintoPalvelu(TFakeCardStore& store) {
  const QString wpasswd = QStringLiteral("wpasswd");
  store.Put(wpasswd, 0,
            FakeNollaKortti({HallintoKentta(1, 6, "Arkistoitu"), HallintoKentta(2, 0, "Käyttäjätunnus"),
                             HallintoKentta(100, 3, "Henkilötunnus"), HallintoKentta(1041, 3, "Vahvan tunnistautumisen henkilötunnus"),
                             HallintoKentta(1042, 6, "Vahva tunnistautuminen")}));
  // Identity codes as cards store them: the birth date packed, then the
  // individual number and check mark.
  const QByteArray aino = FakePvm(2003, 2, 1) + "1230";
  // The first account has the same code in both identity fields. The second has only field 100 and
  // the third has neither, which gives the lists cards with missing values.
  store.Put(wpasswd, 1, {{2, "aino.aalto"}, {100, aino}, {1041, aino}, {1042, "1"}});
  store.Put(wpasswd, 2, {{2, "bertta.berg"}, {100, FakePvm(1999, 12, 31) + "999E"}});
  store.Put(wpasswd, 3, {{2, "huoltaja.carlsson"}});
  const QString jono = QStringLiteral("viestijono");
  store.Put(jono, 0,
            FakeNollaKortti({HallintoKentta(1, 0, "Tila"), HallintoKentta(2, 0, "Lähetysaika"),
                             HallintoKentta(3, 0, "Vastaanottaja"), HallintoKentta(5, 0, "Aihe"),
                             HallintoKentta(62, 0, "Virhe")}));
  const char* const vastaanottajat[] = {"aino.aalto@demokoulu.fi", "bertta.berg@demokoulu.fi", "carl.carlsson@demokoulu.fi",
                                        "ville.virtanen@demokoulu.fi", "huoltajat@demokoulu.fi"};
  // Odd numbers become "E" cards with an error text, even ones "L" cards with an empty one: card 3
  // is "E", sent at 08:13, to the third recipient. The minute is built from a single digit, so the
  // loop has to stay below 10.
  for (int32_t n = 1; n <= 5; ++n)
    store.Put(jono, n,
              {{1, n % 2 ? "E" : "L"}, {2, "2026-12-16 08:1" + QByteArray::number(n)},
               {3, vastaanottajat[n - 1]}, {5, "Poissaoloilmoitus"},
               {62, n % 2 ? QByteArray("550 mailbox unavailable") : QByteArray()}});
  const QString log = QStringLiteral("log");
  store.Put(log, 0,
            FakeNollaKortti({HallintoKentta(1, 0, "Aika"), HallintoKentta(2, 0, "Virhe"),
                             HallintoKentta(100, 7, "Pyyntö")}));
  store.Put(log, 1, {{1, "2026-12-16 09:02"}, {2, "Kortin tallennus epäonnistui"}, {100, "SAVM\x01\x02"}});
  store.Put(log, 2, {{1, "2026-12-16 10:40"}, {2, "Haku aikakatkaistiin"}});
  // Their windows list by time and show each card on one page; the lists
  // print the same columns.
  auto paikka = [](int32_t nro, const QString& sivu, const char* tyyppi, int left, int top, int width,
                   int height = 0) {
    // Groups 1 and 3 may read and write each field placed through this helper; group 3 is the one
    // given rights at the end of the install.
    TFakeAsettelu a = FakePaikka(nro, sivu, QString::fromLatin1(tyyppi), left, top, width, height);
    a.ReadGroups = a.WriteGroups = {1, 3};
    return a;
  };
  const QString viesti = QStringLiteral("Viesti");
  store.Put(jono + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({viesti},
                               {paikka(2, viesti, "txt", 8, 8, 160), paikka(1, viesti, "txt", 180, 8, 80),
                                paikka(3, viesti, "txt", 8, 56, 300), paikka(5, viesti, "txt", 8, 104, 300),
                                paikka(62, viesti, "txt", 8, 152, 300)},
                               {}));
  const QString virhe = QStringLiteral("Virhe");
  store.Put(log + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({virhe},
                               // The logged request (100) is bytes of the protocol: no field shows it.
                               {paikka(1, virhe, "txt", 8, 8, 160), paikka(2, virhe, "txt", 8, 56, 400)},
                               {}));
  const QString wsivu = QStringLiteral("Tunnus");
  store.Put(wpasswd + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({wsivu},
                               {paikka(2, wsivu, "txt", 8, 8, 250), paikka(100, wsivu, "sotu", 8, 56, 250),
                                paikka(1041, wsivu, "sotu", 270, 56, 250), paikka(1042, wsivu, "bol", 8, 104, 250),
                                paikka(1, wsivu, "bol", 270, 104, 200)},
                               {}));
  // Field 100 takes the sort order and field 102 the list columns, written as K and a field
  // number. "K2&K3&K5" names the queue's time, recipient and subject, and "-K1" the log's time.
  for (const auto& [kanta, aakkostus, lista] : {std::tuple{jono, "-K2", "K2&K3&K5"}, std::tuple{log, "-K1", "K1&K2"},
                                                std::tuple{wpasswd, "K2", "K2"}}) {
    store.PutField(kanta, 0, 100, aakkostus);
    store.PutField(kanta, 0, 102, lista);
  }
}

}  // namespace

void InstallFakeRegistryConn(TFakeRegistryServer& server) {
  server.SetHandler("CONN", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    TFakeParams a;
    TFakeHallinto& h = s.State<TFakeHallinto>();
    // Held for the whole reply, so noting the request and reading the scripted text cannot mix
    // with a test that changes them under the same mutex.
    std::lock_guard<std::mutex> hold(h.Mutex);
    QList<int32_t> koulut;
    // A payload that does not parse is still noted, as an empty list, so ConnKoulut keeps one
    // entry for each request.
    if (TFakeParams::Parse(req.Payload, a)) koulut = Int32s(a.RawAt(1));
    h.ConnKoulut << koulut;
    QByteArray json;
    // The scripted text is not used up: it answers later requests too, until the test resets it.
    if (h.ConnVastaus) {
      json = *h.ConnVastaus;
    } else {
      json = "[";
      // Roles 0 to 3 are listed for each school, so schools 5 and 7 give eight entries, the first
      // being school 5 with role 0. A size above 1 means something already follows the bracket and
      // a comma is due. No schools give "[]".
      for (int32_t k : koulut)
        for (int rooli = 0; rooli < 4; ++rooli)
          json += (json.size() > 1 ? "," : "") + QByteArray("{\"school\":") + QByteArray::number(k) +
                  ",\"role\":" + QByteArray::number(rooli) + ",\"success\":true}";
      json += "]";
    }
    TFakeParams p;
    // The generated text is at least "[]", so only an empty scripted text leaves the list out.
    if (!json.isEmpty()) p.Json(json);
    return TFakeReply::Of(p.Build());
  });
}

void InstallFakeRegistryHallinto(TFakeRegistryServer& server) {
  InstallFakeRegistryConn(server);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  HallintoPalvelu(store);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Each of the six names is checked on its own, so a register that is already there keeps its
    // definition and only the absent ones are added.
    for (const TFakeRegister& r : {HallintoRekisteri("wpasswd", "Verkkopalvelun käyttäjät"),
                                   HallintoRekisteri("viestijono", "Viestijono"), HallintoRekisteri("log", "Virheloki"),
                                   HallintoLomakkeet(QStringLiteral("wpasswd")),
                                   HallintoLomakkeet(QStringLiteral("viestijono")),
                                   HallintoLomakkeet(QStringLiteral("log"))})
      if (!s.FindRegister(r.Name)) s.Registers.push_back(r);
  }
  // The administrator opens and edits them; right 108 edits the groups'
  // rights and 9 starts the early-childhood transfer.
  FakeDemoSetRights(store, 3,
                    {{"kouluntiedot", HallintoOikeudet + QByteArray("\x09", 1)},
                     {"passwd", HallintoOikeudet},
                     {"groups", HallintoOikeudet + QByteArray("\x6c", 1)},
                     {"laskutyypit", HallintoOikeudet},
                     {"wpasswd", HallintoOikeudet},
                     {"viestijono", HallintoOikeudet},
                     {"log", HallintoOikeudet}});
}
