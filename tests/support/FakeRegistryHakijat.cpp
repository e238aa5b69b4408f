/*
 * Seeds the fake server with the applicant register and answers the two commands that work on it.
 * The installer adds the register names under the state's lock, then writes card 0, the form and
 * three demo cards to the shared card store, extends the demo group's rights and finally sets the
 * handlers. SHAK reads the store when a request comes, so cards changed after the install count
 * too. OPTT has its own state on the server, where each request is noted and scripted answers are
 * looked up under that state's mutex.
 */
#include "support/FakeRegistryHakijat.h"

#include <QDate>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using fakeserver::FakePaikka;
using fakeserver::TFakeKentta;

namespace {

// One text serves all three languages. The link format is set only together with a link register:
// field 15 gets "K2", while field 2 keeps both empty.
TFakeKentta HakijaKentta(int32_t Nro, int32_t Tyyppi, const char* Nimi, const QString& Link = QString(),
                         const QStringList& Valinnat = {}) {
  TFakeKentta k;
  k.Numero = Nro;
  k.Tyyppi = Tyyppi;
  k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
  k.LinkKanta = Link;
  if (!Link.isEmpty()) k.LinkMuoto = QStringLiteral("K2");
  k.Valinnat = Valinnat;
  return k;
}

// "d.m.yyyy" with a real day.
bool HakijaPvm(const QByteArray& Teksti) {
  // The pattern checks only the shape, so 31.2.2026 passes it and is turned down by QDate. The
  // captures run day, month, year and are handed to QDate in reverse.
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
  const auto m = re.match(QString::fromLatin1(Teksti));
  return m.hasMatch() && QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

}  // namespace

void InstallFakeRegistryHakijat(TFakeRegistryServer& server) {
  TFakeCardStore& store = TFakeCardStore::Install(server);
  const QString kanta = QStringLiteral("Hakijat");
  {
    TFakeRegistryState& s = server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Both names hang on this one check, so a second install adds neither twice. The cards below
    // are written on every install.
    if (!s.FindRegister(kanta)) {
      TFakeRegister r;
      r.Name = kanta;
      r.Fi = QStringLiteral("Hakijat");
      r.Sv = QStringLiteral("Sökande");
      r.En = QStringLiteral("Applicants");
      r.IndexKentta = r.ReadIndexKentta = 15;
      s.Registers.push_back(r);
      TFakeRegister lomake;
      lomake.Name = kanta + QStringLiteral(".knt");
      lomake.Fi = lomake.Sv = lomake.En = QStringLiteral("hide");
      s.Registers.push_back(lomake);
    }
  }
  store.Put(kanta, 0,
            fakeserver::FakeNollaKortti({HakijaKentta(1, 6, "Arkistoitu"), HakijaKentta(2, 0, "Sukunimi"),
                                         HakijaKentta(3, 0, "Etunimet"), HakijaKentta(5, 3, "Henkilötunnus"),
                                         HakijaKentta(6, 2, "Sukupuoli", QString(), {"Mies", "Nainen"}),
                                         HakijaKentta(8, 0, "Kotikunta"),
                                         HakijaKentta(15, -2, "Koulut", QStringLiteral("KoulunTiedot"))}));
  const QString perus = QStringLiteral("Perustiedot");
  // The person's own fields copy to a new card of the same person.
  std::vector<fakeserver::TFakeAsettelu> paikat = {
      FakePaikka(2, perus, QStringLiteral("txt"), 8, 8, 150), FakePaikka(3, perus, QStringLiteral("txt"), 166, 8, 150),
      FakePaikka(5, perus, QStringLiteral("sotu"), 8, 56, 150), FakePaikka(6, perus, QStringLiteral("val"), 166, 56, 150),
      FakePaikka(8, perus, QStringLiteral("txt"), 8, 104, 150),
      FakePaikka(15, perus, QStringLiteral("2lnk"), 166, 104, 250)};
  // Field 15, the school link, is the one placed field left out of copying.
  for (auto& a : paikat) a.Kopioitavissa = a.Numero != 15;
  store.Put(kanta + QStringLiteral(".knt"), 1, fakeserver::FakeAsetteluKortti({perus}, paikat, {}));
  store.SetLink(kanta, 15, QStringLiteral("KoulunTiedot"));
  // The codes are kept whole, as text: the searches of the fake compare
  // them as the client types them.
  const QByteArray koulu1 = fakeserver::FakeMulti({QByteArray(1, '\x01')});
  store.Put(kanta, 1,
            {{2, "Hakala"}, {3, "Helmi"}, {5, QByteArray(FakeHakijaDemoHetu)}, {6, QByteArray(1, '\x02')},
             {8, "Espoo"}, {15, koulu1}});
  store.Put(kanta, 2,
            {{2, "Juntunen"}, {3, "Jere"}, {5, "241105A7893"}, {6, QByteArray(1, '\x01')},
             {8, "Vantaa"}, {15, koulu1}});
  // Field 1 is the archive mark that SHAK also sets, so this applicant starts out archived. It has
  // no field 15, unlike the two above.
  store.Put(kanta, 3,
            {{1, "1"}, {2, "Kivinen"}, {3, "Kaisa"}, {5, "030398-456B"}, {6, QByteArray(1, '\x02')},
             {8, "Espoo"}});

  // The demo user's group may read, edit, delete, copy, print and move.
  const QString ryhmat = QStringLiteral("groups");
  // The new rights go after what field 1000 already holds, so the group's rights on other
  // registers stay.
  store.PutField(ryhmat, 1, 1000,
                 store.Field(ryhmat, 1, 1000) +
                     FakeDemoRights({{"hakijat", QByteArray("\x01\x02\x03\x05\x06\x0f\x14\x1e\xfe", 9)}}));

  // Each applicant becomes a student card with the name, code and sex;
  // mode bit 1 deletes the applicant, bit 16 archives it. An unknown card
  // is an error line.
  TFakeCardStore* s = &store;
  server.SetHandler("SHAK", [s](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    const int32_t moodi = r.Small();
    const QList<int32_t> kortit = fakeserver::Int32s(r.Len32());
    QByteArray uudet;
    QStringList virheet;
    // New student cards are numbered from 1000, or from one past the highest existing number: with
    // 1200 as the highest the first is 1201, with 40 it is 1000.
    int32_t seuraava = 1000;
    for (const auto& [n, k] : s->Cards(QStringLiteral("OppHenk"))) seuraava = std::max(seuraava, n + 1);
    for (int32_t k : kortit) {
      // An unknown card does not stop the run; the remaining numbers in the list are still
      // handled.
      if (s->CardBytes(QStringLiteral("Hakijat"), k).isEmpty()) {
        virheet << QStringLiteral("Hakijaa %1 ei löydy").arg(k);
        continue;
      }
      std::map<int32_t, QByteArray> opp;
      // The identity code changes its number, from applicant field 5 to student field 4. The
      // names, sex and schools keep theirs.
      for (int32_t f : {2, 3, 5, 6, 15}) opp[f == 5 ? 4 : f] = s->Field(QStringLiteral("Hakijat"), k, f);
      s->Put(QStringLiteral("OppHenk"), seuraava, opp);
      uudet += fakeserver::Int32Le(seuraava++);
      // Deleting wins when both bits are set: mode 17 removes the applicant and archives nothing.
      // Mode 0 leaves it as it was.
      if (moodi & 1) {
        s->Remove(QStringLiteral("Hakijat"), k);
      } else if (moodi & 16) {
        // The whole card is read first and written back with field 1 changed, so the map given to
        // Put carries the other fields along.
        std::map<int32_t, QByteArray> h;
        for (const auto& [n, c] : s->Cards(QStringLiteral("Hakijat")))
          if (n == k) h = c;
        h[1] = "1";
        s->Put(QStringLiteral("Hakijat"), k, h);
      }
    }
    // Three length-prefixed blocks in a fixed order: an empty one, the new card numbers in the
    // order they were made, and the error lines.
    return TFakeReply::Of(fakeserver::Len32(QByteArray()) + fakeserver::Len32(uudet) +
                          fakeserver::Len32(fakeserver::Utf8OrLatin1(virheet.join(QStringLiteral("\r\n")))));
  });

  InstallFakeRegistryOptt(server);
}

// The returned state is the one the handler uses. Hold its Mutex when scripting Vastaukset or
// reading Pyynnot while requests may be running.
TFakeOpttLaskenta& InstallFakeRegistryOptt(TFakeRegistryServer& server) {
  TFakeOpttLaskenta& tila = server.State<TFakeOpttLaskenta>();
  TFakeOpttLaskenta* t = &tila;
  server.SetHandler("OPTT", [t](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    TFakeOpttLaskenta::TPyynto p;
    // The reader moves forward with each call, so these lines must keep the order of the wire.
    // Whatever follows the three single bytes is kept whole as Optiot.
    p.Kortit = r.Len16();
    p.Alku = r.Len16();
    p.Loppu = r.Len16();
    p.Mode = r.Byte();
    p.LaskentaMode = r.Byte();
    p.Erittely = r.Byte();
    p.Optiot = r.Bytes(req.Payload.size() - r.Pos);
    std::lock_guard<std::mutex> hold(t->Mutex);
    t->Pyynnot.push_back(p);
    // The modes arrive as digit characters: a LaskentaMode of '2' looks up key 2. A Mode other
    // than '1' falls through to the date check.
    if (p.Mode == '1') {
      const auto v = t->Vastaukset.find(p.LaskentaMode - '0');
      return TFakeReply::Of(v == t->Vastaukset.end() ? QByteArray() : v->second);
    }
    return TFakeReply::Of(HakijaPvm(p.Alku) && HakijaPvm(p.Loppu) ? QByteArray("ok")
                                                                  : QByteArray("virheellinen pvm"));
  });
  return tila;
}
