#include "support/FakeRegistryHallinto.h"

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

namespace {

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

TFakeRegister HallintoLomakkeet(const QString& kanta) {
  TFakeRegister r;
  r.Name = kanta + QStringLiteral(".knt");
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  return r;
}

// Group 3's rights on a register: reading, editing, new cards, printing,
// list printing, searching, the sort order, copying and all fields.
const QByteArray HallintoOikeudet("\x01\x02\x03\x05\x06\x0f\x14\x1e\x1f\x28\x29", 11);

void HallintoKoulu(TFakeCardStore& store) {
  const QString kanta = QStringLiteral("KoulunTiedot");
  store.Put(kanta, 0,
            FakeNollaKortti({HallintoKentta(1, 6, "Arkistoitu"), HallintoKentta(2, 0, "Nimi"),
                             HallintoKentta(100, 0, "Lukuvuosi"),
                             HallintoKentta(410, 10, "Perusopetuksen infosarake"),
                             HallintoKentta(590, 10, "Arviointirekisterin infosarake"),
                             HallintoKentta(1160, 10, "Yksikön lisätiedot Hoplossa"),
                             HallintoKentta(5398, 6, "Verkkomaksut käytössä"),
                             HallintoKentta(2036, 0, "Maksullinen koulutus"),
                             HallintoKentta(5399, 0, "Maksun saaja"),
                             HallintoKentta(5400, 0, "Vetuma-asiakaskonfiguraation tunnus"),
                             HallintoKentta(5401, 0, "Vetuman sovelluspalvelutunnus"),
                             HallintoKentta(5402, 0, "Vetuman jaetun salaisuuden tunnus"),
                             HallintoKentta(5403, 0, "Vetuman jaettu salaisuus"),
                             HallintoKentta(5409, -1, "Viitenumerosarja (lyhyet koulutukset)", QStringLiteral("laskutyypit")),
                             HallintoKentta(5410, -1, "Viitenumerosarja (pitkät koulutukset)", QStringLiteral("laskutyypit"))}));
  const QString perus = QStringLiteral("Perustiedot");
  const QString maksut = QStringLiteral("Verkkomaksut");
  auto paikka = [](int32_t nro, const QString& sivu, const char* tyyppi, int left, int top, int width, int height = 0) {
    TFakeAsettelu a = FakePaikka(nro, sivu, QString::fromLatin1(tyyppi), left, top, width, height);
    a.ReadGroups = a.WriteGroups = {1, 3};
    return a;
  };
  store.Put(kanta + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({perus, maksut},
                               {paikka(2, perus, "txt", 8, 8, 300), paikka(100, perus, "txt", 320, 8, 120),
                                paikka(1, perus, "bol", 8, 56, 200),
                                paikka(590, perus, "aakk", 8, 104, 430, 80),
                                paikka(1160, perus, "aakk", 8, 200, 430, 80),
                                paikka(5398, maksut, "bol", 8, 8, 250), paikka(2036, maksut, "txt", 8, 40, 250),
                                paikka(5399, maksut, "txt", 270, 40, 250), paikka(5400, maksut, "txt", 8, 88, 250),
                                paikka(5401, maksut, "txt", 270, 88, 250), paikka(5402, maksut, "txt", 8, 136, 250),
                                paikka(5403, maksut, "pass", 270, 136, 250), paikka(5409, maksut, "lnk", 8, 184, 250),
                                paikka(5410, maksut, "lnk", 270, 184, 250)},
                               {}));
  // The demo school takes online payments with a complete configuration.
  std::map<int32_t, QByteArray> koulu;
  for (const auto& [numero, kentat] : store.Cards(kanta))
    if (numero == 1) koulu = kentat;
  // Field 1 is the archive mark here, as in every register.
  koulu.erase(1);
  koulu[2] = "Demokoulu";
  koulu[590] = FakeMulti({"K2", "K3"});
  koulu[1160] = FakeMulti({"K2"});
  koulu[5398] = "1";
  koulu[2036] = "1";
  koulu[5399] = "Demokaupungin opetustoimi";
  koulu[5400] = "demo-koulu";
  koulu[5401] = "demokaupunki_hakemukset";
  koulu[5402] = "DEMO01";
  koulu[5403] = QByteArray(64, 'a');
  koulu[5410] = QByteArray(1, '\x01');
  store.Put(kanta, 1, koulu);
  store.Put(kanta, 2, {{2, "Demolukio"}, {5398, "1"}, {2036, "1"}});
  store.Put(QStringLiteral("laskutyypit"), 0,
            FakeNollaKortti({HallintoKentta(1, 0, "Nimi"), HallintoKentta(2000, 0, "Viitenumerosarja"),
                             HallintoKentta(2001, 0, "Etuliite"), HallintoKentta(2002, 0, "Loppuliite")}));
  store.Put(QStringLiteral("laskutyypit"), 1, {{1, "Kurssimaksut"}, {2000, "123"}, {2001, "9"}});
}

void HallintoKayttajat(TFakeCardStore& store) {
  const QString tunnukset = QStringLiteral("Passwd");
  store.Put(tunnukset, 0,
            FakeNollaKortti({HallintoKentta(1, 6, "Arkistoitu"), HallintoKentta(2, 0, "Käyttäjätunnus"),
                             HallintoKentta(3, 0, "Salasana"), HallintoKentta(4, 0, "Salasana uudelleen"),
                             HallintoKentta(7, 0, "Nimi")}));
  const QString sivu = QStringLiteral("Tunnus");
  auto paikka = [&sivu](int32_t nro, const char* tyyppi, int left, int top, int width) {
    TFakeAsettelu a = FakePaikka(nro, sivu, QString::fromLatin1(tyyppi), left, top, width);
    a.ReadGroups = a.WriteGroups = {1, 3};
    return a;
  };
  store.Put(tunnukset + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({sivu},
                               {paikka(7, "txt", 8, 8, 300), paikka(2, "txt", 8, 56, 200), paikka(3, "pass", 8, 104, 200),
                                paikka(4, "pass", 220, 104, 200), paikka(1, "bol", 8, 152, 200)},
                               {}));
  // The lists sort by field 2: the accounts' login names and the groups'
  // names.
  const char* const tunnus[] = {"", "demo", "rajattu", "paakayttaja"};
  for (const auto& [numero, kentat] : store.Cards(tunnukset)) {
    if (numero < 1 || numero > 3 || kentat.count(2)) continue;
    std::map<int32_t, QByteArray> k = kentat;
    k[2] = tunnus[numero];
    store.Put(tunnukset, numero, k);
  }
  // Field 1 is the archive mark, as in every register: the groups' names
  // move to field 2.
  const QString ryhmat = QStringLiteral("groups");
  store.Put(ryhmat, 0, FakeNollaKortti({HallintoKentta(1, 6, "Arkistoitu"), HallintoKentta(2, 0, "Ryhmän nimi"),
                                        HallintoKentta(3, 7, "Kuvaus")}));
  for (const auto& [numero, kentat] : store.Cards(ryhmat)) {
    if (numero < 1 || kentat.count(2)) continue;
    std::map<int32_t, QByteArray> k = kentat;
    k[2] = k[1];
    k.erase(1);
    store.Put(ryhmat, numero, k);
  }
  TFakeAsettelu nimi = FakePaikka(2, QStringLiteral("Ryhmä"), QStringLiteral("txt"), 8, 8, 300);
  TFakeAsettelu kuvaus = FakePaikka(3, QStringLiteral("Ryhmä"), QStringLiteral("memo"), 8, 56, 430, 60);
  nimi.ReadGroups = nimi.WriteGroups = kuvaus.ReadGroups = kuvaus.WriteGroups = {1, 3};
  store.Put(ryhmat + QStringLiteral(".knt"), 1, FakeAsetteluKortti({QStringLiteral("Ryhmä")}, {nimi, kuvaus}, {}));
}

void HallintoPalvelu(TFakeCardStore& store) {
  const QString wpasswd = QStringLiteral("wpasswd");
  store.Put(wpasswd, 0,
            FakeNollaKortti({HallintoKentta(1, 6, "Arkistoitu"), HallintoKentta(2, 0, "Käyttäjätunnus"),
                             HallintoKentta(100, 3, "Henkilötunnus"), HallintoKentta(1041, 3, "Vahvan tunnistautumisen henkilötunnus"),
                             HallintoKentta(1042, 6, "Vahva tunnistautuminen")}));
  // Identity codes as cards store them: the birth date packed, then the
  // individual number and check mark.
  const QByteArray aino = FakePvm(2003, 2, 1) + "1230";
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
}

}  // namespace

void InstallFakeRegistryConn(TFakeRegistryServer& server) {
  server.SetHandler("CONN", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    TFakeParams a;
    TFakeHallinto& h = s.State<TFakeHallinto>();
    std::lock_guard<std::mutex> hold(h.Mutex);
    QList<int32_t> koulut;
    if (TFakeParams::Parse(req.Payload, a)) koulut = Int32s(a.RawAt(1));
    h.ConnKoulut << koulut;
    QByteArray json;
    if (h.ConnVastaus) {
      json = *h.ConnVastaus;
    } else {
      json = "[";
      for (int32_t k : koulut)
        for (int rooli = 0; rooli < 4; ++rooli)
          json += (json.size() > 1 ? "," : "") + QByteArray("{\"school\":") + QByteArray::number(k) +
                  ",\"role\":" + QByteArray::number(rooli) + ",\"success\":true}";
      json += "]";
    }
    TFakeParams p;
    if (!json.isEmpty()) p.Json(json);
    return TFakeReply::Of(p.Build());
  });
}

void InstallFakeRegistryHallinto(TFakeRegistryServer& server) {
  InstallFakeRegistryConn(server);
  TFakeCardStore& store = server.State<TFakeCardStore>();
  HallintoKoulu(store);
  HallintoKayttajat(store);
  HallintoPalvelu(store);
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    s.Registers.push_back(HallintoRekisteri("laskutyypit", "Laskutyypit"));
    s.Registers.push_back(HallintoRekisteri("wpasswd", "Verkkopalvelun käyttäjät"));
    s.Registers.push_back(HallintoRekisteri("viestijono", "Viestijono"));
    s.Registers.push_back(HallintoRekisteri("log", "Virheloki"));
    for (const char* k : {"KoulunTiedot", "Passwd", "groups"}) s.Registers.push_back(HallintoLomakkeet(QString::fromLatin1(k)));
  }
  // The administrator opens and edits them; right 108 edits the groups'
  // rights and 9 starts the early-childhood transfer.
  const QString ryhmat = QStringLiteral("groups");
  std::map<int32_t, QByteArray> yllapito;
  for (const auto& [numero, kentat] : store.Cards(ryhmat))
    if (numero == 3) yllapito = kentat;
  yllapito[1000] += FakeDemoRights({{"kouluntiedot", HallintoOikeudet + QByteArray("\x09", 1)},
                                    {"passwd", HallintoOikeudet},
                                    {"groups", HallintoOikeudet + QByteArray("\x6c", 1)},
                                    {"laskutyypit", HallintoOikeudet},
                                    {"wpasswd", HallintoOikeudet},
                                    {"viestijono", HallintoOikeudet},
                                    {"log", HallintoOikeudet}});
  store.Put(ryhmat, 3, yllapito);
}
