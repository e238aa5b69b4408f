/*
 * Plays the server's backup, invoice and picture side, keeping all its results in the fake's own
 * state. The installer brings in the file commands, sets the "YPIT" and "MYLS" handlers, then
 * writes the three registers' cards and adds the administrator's rights. A backup task records its
 * request, looks for a scripted reply, and only without one changes the card store or the file
 * area. The summary request is recorded and scripted in the same way, through TFakeVarmistus.
 */
#include "support/FakeRegistryVarmistus.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoKuva.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeRegistryTyopaivat.h"

using namespace fakeserver;

namespace {

TFakeKentta VarmistusKentta(int32_t nro, int32_t tyyppi, const char* nimi) {
  TFakeKentta k;
  k.Numero = nro;
  k.Tyyppi = tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(nimi);
  return k;
}

TFakeRegister VarmistusRekisteri(const QString& nimi, const char* fi) {
  TFakeRegister r;
  r.Name = nimi;
  r.Fi = r.Sv = r.En = QString::fromUtf8(fi);
  return r;
}

// A field on a page, readable and writable by groups 1 and 3.
TFakeAsettelu VarmistusPaikka(int32_t nro, const QString& sivu, const char* tyyppi, int left, int top, int width,
                              int height = 0) {
  TFakeAsettelu a = FakePaikka(nro, sivu, QString::fromLatin1(tyyppi), left, top, width, height);
  a.ReadGroups = a.WriteGroups = {1, 3};
  return a;
}

// Takes the highest card number plus one, so gaps are not filled: after the demo cards 1 and 2 the
// next is 3. An empty register starts from 1. The time and size are fixed texts, so every run
// makes the same card.
int32_t UusiBackupKortti(TFakeCardStore& store, const QString& kuvaus) {
  int32_t n = 1;
  for (const auto& kortti : store.Cards(QStringLiteral("backup"))) n = std::max(n, kortti.first + 1);
  store.Put(QStringLiteral("backup"), n, {{2, Utf8OrLatin1(kuvaus)}, {3, "17.12.2026 14:00"}, {4, "12 MB"}});
  return n;
}

void VarmistusRekisterit(TFakeCardStore& store) {
  const QString backup = QStringLiteral("backup");
  // Fields 20 to 22 hold no data of the demo cards: they are the form's buttons, placed below with
  // the type "but" under the same numbers.
  store.Put(backup, 0,
            FakeNollaKortti({VarmistusKentta(1, 6, "Arkistoitu"), VarmistusKentta(2, 0, "Kuvaus"),
                             VarmistusKentta(3, 0, "Otettu"), VarmistusKentta(4, 0, "Koko"),
                             VarmistusKentta(20, 0, "Ota varmuuskopio"), VarmistusKentta(21, 0, "Palauta varmuuskopio"),
                             VarmistusKentta(22, 0, "Kopioi tälle koneelle")}));
  const QString sivu = QStringLiteral("Varmuuskopio");
  store.Put(backup + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({sivu},
                               {VarmistusPaikka(2, sivu, "txt", 8, 8, 400), VarmistusPaikka(3, sivu, "txt", 8, 56, 190),
                                VarmistusPaikka(4, sivu, "txt", 218, 56, 190),
                                VarmistusPaikka(20, sivu, "but", 8, 112, 190),
                                VarmistusPaikka(21, sivu, "but", 218, 112, 190),
                                VarmistusPaikka(22, sivu, "but", 8, 160, 190)},
                               {}));
  store.Put(backup, 1, {{2, "Ennen lukuvuoden vaihtoa"}, {3, "31.7.2026 16:05"}, {4, "11 MB"}});
  store.Put(backup, 2, {{2, "Yövarmistus"}, {3, "16.12.2026 02:00"}, {4, "12 MB"}});

  // The invoices as the invoicers write them: the payer, number, total
  // (a number field holding the sum's shortest text, as a run saves it),
  // reference and due date, listed by number and payer.
  const QString laskutus = QStringLiteral("Laskutus");
  std::map<int32_t, QByteArray> nolla =
      FakeNollaKortti({VarmistusKentta(1, 6, "Arkistoitu"), VarmistusKentta(2, 4, "Laskun päivä"),
                       VarmistusKentta(15, 0, "Maksaja"), VarmistusKentta(21, 4, "Eräpäivä"),
                       VarmistusKentta(25, 0, "Laskun numero"), VarmistusKentta(26, 0, "Viitenumero"),
                       VarmistusKentta(30, 7, "Erittely"), VarmistusKentta(41, 1, "Summa")});
  // Field 100 holds the listing expression, the number and then the payer. It is added to the
  // definitions before the card is stored, which is why they are built in a map first.
  nolla[100] = "K25&K15";
  store.Put(laskutus, 0, nolla);
  const QString lasku = QStringLiteral("Lasku");
  store.Put(laskutus + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({lasku},
                               {VarmistusPaikka(25, lasku, "txt", 8, 8, 140), VarmistusPaikka(15, lasku, "txt", 160, 8, 300),
                                VarmistusPaikka(41, lasku, "num", 8, 56, 140),
                                VarmistusPaikka(26, lasku, "txt", 160, 56, 140),
                                VarmistusPaikka(21, lasku, "pvm", 8, 104, 140),
                                VarmistusPaikka(2, lasku, "pvm", 160, 104, 140),
                                VarmistusPaikka(30, lasku, "memo", 8, 152, 452, 80)},
                               {}));
  // The loop's upper limit must follow the number of payers. Invoice 1 is number 101 for Aalto
  // Aino, with total 45 and reference 12301; invoice 4 is number 104, with total 60. The "MYLS"
  // grid repeats the formula 40 + 5 * n, so change both together.
  const char* const maksajat[] = {"Aalto Aino", "Berg Bertta", "Carlsson Carl", "Virtanen Ville"};
  for (int32_t n = 1; n <= 4; ++n)
    store.Put(laskutus, n,
              {{15, maksajat[n - 1]}, {25, QByteArray::number(100 + n)}, {41, QByteArray::number(40 + 5 * n)},
               {26, "1230" + QByteArray::number(n)}, {21, FakePvm(2027, 1, 31)}});

  const QString kuvat = QStringLiteral("Kuvat");
  store.Put(kuvat, 0, FakeNollaKortti({VarmistusKentta(1, 6, "Arkistoitu"), VarmistusKentta(2, 0, "Nimi"),
                                       VarmistusKentta(3, 0, "Lataa kuva tiedostosta")}));
  const QString kuva = QStringLiteral("Kuva");
  store.Put(kuvat + QStringLiteral(".knt"), 1,
            FakeAsetteluKortti({kuva},
                               {VarmistusPaikka(2, kuva, "txt", 8, 8, 300), VarmistusPaikka(3, kuva, "but", 320, 20, 190)},
                               {}));
  // A logo, not a face: a certificate shows no one's photo by it.
  store.Put(kuvat, 1, {{2, "Koulun logo"}, {1000, FakeDemoLogoJpeg()}});
  store.Put(kuvat, 2, {{2, "Rehtori"}, {1000, FakeVarmistusKuva(120, 150)}});
  // This card has no field 1000, for the case of a picture card without a picture.
  store.Put(kuvat, 3, {{2, "Ei kuvaa"}});
}

// Packs the text as the reply's only parameter. A new card number, an error text and the empty
// text of a finished task all travel this way, so the caller tells them apart by content.
TFakeReply YpitVastaus(const QString& teksti) { return TFakeReply::Of(TFakeParams().Text(teksti).Build()); }

}  // namespace

QByteArray FakeVarmistusKuva(int W, int H) {
  // The drawn PNG is decoded and encoded again as JPEG with quality 90, so the bytes differ from
  // FakeDemoKuvaPng's while the picture keeps its size.
  QImage kuva = QImage::fromData(FakeDemoKuvaPng(W, H), "PNG");
  QByteArray jpeg;
  QBuffer b(&jpeg);
  b.open(QIODevice::WriteOnly);
  kuva.save(&b, "JPEG", 90);
  return jpeg;
}

void InstallFakeRegistryVarmistus(TFakeRegistryServer& Server) {
  InstallFakeRegistryFiles(Server);
  {
    TFakeVarmistus& v = Server.State<TFakeVarmistus>();
    std::lock_guard<std::mutex> hold(v.Mutex);
    // The first part's length is given because its last byte is zero, and a plain C string would
    // end before it. The whole packet is 4 + 6 + 3000 = 3010 bytes.
    v.Paketti = QByteArray("\x1f\x8b\x08\x00", 4) + QByteArray("skdata") + QByteArray(3000, '\x5a');
  }
  Server.SetHandler("YPIT", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    TFakeParams p;
    // Exactly four parameters are accepted, and a refused request is not recorded in Tehtavat.
    if (!TFakeParams::Parse(req.Payload, p) || p.Values.size() != 4) return TFakeReply::Of("ERROR");
    TFakeVarmistus::TTehtava t{p.IntAt(0), p.IntAt(1), p.TextAt(2), p.IntAt(3)};
    TFakeVarmistus& v = s.State<TFakeVarmistus>();
    QByteArray paketti;
    {
      // The request is recorded first, so tests see scripted and unknown tasks too. A scripted
      // reply returns from here, and then no card is made and no file written. Paketti is copied
      // out so that this lock is released before the file area's is taken; the two are never held
      // together.
      std::lock_guard<std::mutex> hold(v.Mutex);
      v.Tehtavat.push_back(t);
      auto it = v.Vastaukset.find(t.Tehtava);
      if (it != v.Vastaukset.end()) return YpitVastaus(it->second);
      paketti = v.Paketti;
    }
    TFakeCardStore& store = s.State<TFakeCardStore>();
    TFakeFileArea& alue = s.State<TFakeFileArea>();
    const QByteArray nimi(kFakeBackupTiedosto);
    switch (t.Tehtava) {
      case 1:
        return YpitVastaus(QString::number(UusiBackupKortti(store, t.Teksti)));
      case 2:
        return YpitVastaus(QString());
      case 3:
        // Task 3 reads back a file that must already be in the file area under the fixed name, for
        // example one left by task 4 or 7.
        if (!alue.Has(nimi)) return YpitVastaus(QStringLiteral("Varmuuskopiotiedostoa ei löydy"));
        return YpitVastaus(QString::number(UusiBackupKortti(store, QStringLiteral("Luettu paikallinen varmuuskopio"))));
      case 4:
      case 7: {
        // Only task 4 names a backup card, which must exist; task 7 packs without looking at the
        // card number.
        if (t.Tehtava == 4 && store.CardBytes(QStringLiteral("backup"), t.Kortti).isEmpty())
          return YpitVastaus(QStringLiteral("Varmuuskopiota ei löydy"));
        std::lock_guard<std::mutex> hold(alue.Mutex);
        // The name is the same for every backup, so a new one replaces the data of the one before.
        TFakeServerFile& f = alue.Files[nimi];
        f.Data = paketti;
        f.Temp = true;
        return YpitVastaus(QString());
      }
      default:
        return YpitVastaus(QStringLiteral("Tuntematon tehtävä"));
    }
  });
  Server.SetHandler("MYLS", [](const TFakeRequest& req, TFakeRegistryServer& s) {
    TFakeReader r{req.Payload};
    const QList<int32_t> kortit = Int32s(r.Len16());
    if (!r.AtEnd()) return TFakeReply::Of("ERROR");
    TFakeVarmistus& v = s.State<TFakeVarmistus>();
    std::lock_guard<std::mutex> hold(v.Mutex);
    // Appends the request's cards as one inner list, so MylsKortit has one entry per request, a
    // scripted one included.
    v.MylsKortit << kortit;
    // An empty byte array counts as a scripted reply; only an unset value leads to the grid.
    if (v.MylsVastaus) return TFakeReply::Of(*v.MylsVastaus);
    std::vector<QStringList> rivit{{QStringLiteral("Lasku"), QStringLiteral("Summa")}};
    // Card 2 gives "Lasku 2" and "50,00" under the heading row. The sum is worked out from the
    // number, not read from the card, so an edited invoice does not change it.
    for (int32_t k : kortit) rivit.push_back({QStringLiteral("Lasku %1").arg(k), QStringLiteral("%1,00").arg(40 + 5 * k)});
    return TFakeReply::Of(FakeTyopaivaGrid(rivit));
  });

  TFakeCardStore& store = Server.State<TFakeCardStore>();
  VarmistusRekisterit(store);
  TFakeRegistryState& tila = Server.State<TFakeRegistryState>();
  {
    // The names are added without a lookup, so this install belongs once to each server.
    std::lock_guard<std::mutex> hold(tila.Mutex);
    tila.Registers.push_back(VarmistusRekisteri(QStringLiteral("backup"), "Varmuuskopiot"));
    tila.Registers.push_back(VarmistusRekisteri(QStringLiteral("Laskutus"), "Laskutus"));
    tila.Registers.push_back(VarmistusRekisteri(QStringLiteral("Kuvat"), "Kuvat"));
    for (const char* k : {"backup", "Laskutus", "Kuvat"}) {
      TFakeRegister r = VarmistusRekisteri(QString::fromLatin1(k) + QStringLiteral(".knt"), "hide");
      tila.Registers.push_back(r);
    }
  }
  // The administrator reads, edits, prints, searches and copies them, and
  // writes every field (41): the backup buttons go with it.
  const QByteArray oikeudet("\x01\x02\x03\x05\x06\x0f\x14\x1e\x1f\x28\x29", 11);
  const QString ryhmat = QStringLiteral("groups");
  std::map<int32_t, QByteArray> yllapito;
  // Starts from the group's stored fields, because Put below is given the whole card.
  for (const auto& [numero, kentat] : store.Cards(ryhmat))
    if (numero == 3) yllapito = kentat;
  // Appends to field 1000, so the rights the group already has on other registers stay in front of
  // the new sections.
  yllapito[1000] += FakeDemoRights({{"backup", oikeudet}, {"laskutus", oikeudet}, {"kuvat", oikeudet}});
  store.Put(ryhmat, 3, yllapito);
}
