#include "support/FakeDemoTekstit.h"

#include <QByteArray>
#include <QStringList>
#include <mutex>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoData.h"
#include "support/FakeDemoKentat.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace dt = fakedemotekstit;

namespace {

struct TTeksti {
  int32_t Numero;
  const char* Fi;
  const char* Sv;
  const char* En;
};

const TTeksti kTekstit[] = {{dt::Arvosanat, "Arvosanat", "Vitsord", "Grades"},
                            {dt::Kurssit, "Kurssit", "Kurser", "Courses"},
                            {dt::Henkilotiedot, "Henkilötiedot", "Personuppgifter", "Personal details"},
                            {dt::Poissaolot, "Poissaolot", "Frånvaro", "Absences"},
                            {dt::Osallistujat, "Osallistujat", "Deltagare", "Participants"},
                            // Where the client's error reports go (a demo address that reaches nobody).
                            {31580, "virheraportit@demo.invalid", "virheraportit@demo.invalid",
                             "virheraportit@demo.invalid"}};

}  // namespace

TFakeDemoTekstit InstallFakeDemoTekstit(TFakeRegistryServer& server) {
  TFakeDemoTekstit t;
  t.User = QStringLiteral("tekstit");
  t.Password = QStringLiteral("tekstit1234");
  TFakeRegistryState& s = server.State<TFakeRegistryState>();
  {
    std::lock_guard<std::mutex> hold(s.Mutex);
    if (!s.FindUser(t.User)) {
      TFakeUser u;
      u.Login = t.User;
      u.Password = t.Password;
      u.Card = 4;  // no account card: not one of the school's users
      s.Users.push_back(u);
    }
    for (const char* r : {"quorloc", "quorkentat"})
      if (!s.FindRegister(QString::fromLatin1(r))) s.Registers.push_back(FakeDemoPiilotettu(QString::fromLatin1(r)));
  }
  TFakeCardStore& store = server.State<TFakeCardStore>();
  for (const TTeksti& teksti : kTekstit)
    store.Put(QStringLiteral("quorloc"), teksti.Numero,
              {{2, QByteArray(teksti.Fi)}, {3, QByteArray(teksti.Sv)}, {4, QByteArray(teksti.En)}});
  // The field-name table: a row per function of the demo registers that
  // has a subject (register file, kind 2, number, subject).
  int32_t n = 0;
  for (const TFakeDemoRekisteri& r : FakeDemoRekisterit())
    for (const fakeserver::TFakeKentta& k : r.Funktiot)
      if (k.AiheLoc > 0)
        store.Put(QStringLiteral("quorkentat"), ++n,
                  {{2, r.Nimi.toLower().toLatin1() + ".dat"}, {4, "2"}, {6, QByteArray::number(k.Numero)},
                   {261, fakeserver::Int32Le(k.AiheLoc)}});
  // The table's search, as the texts' session sends it: every row with a
  // name or a subject, shown as file, number, kind and the two texts'
  // numbers joined by "@".
  TFakeHandler muut = server.Handler("HAE ");
  TFakeCardStore* kortit = &store;
  server.SetHandler("HAE ", [muut, kortit](const TFakeRequest& req, TFakeRegistryServer& srv) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    if (fakeserver::DecodeText(p.RawAt(0)).compare(QLatin1String("quorkentat"), Qt::CaseInsensitive) != 0)
      return muut ? muut(req, srv) : TFakeReply::Of(fakeserver::BuildParams(500, {}, "no search"));
    QList<QPair<int32_t, QByteArray>> rivit;
    for (const auto& [nro, k] : kortit->Cards(QStringLiteral("quorkentat"))) {
      if (nro <= 0) continue;
      const auto kentta = [&k](int32_t f) { return k.count(f) ? k.at(f) : QByteArray(); };
      const auto luku = [&kentta](int32_t f) {
        const QByteArray v = kentta(f);
        return v.size() == 4 ? QByteArray::number(fakeserver::ReadInt32Le(v, 0)) : QByteArray("0");
      };
      rivit.append({nro, kentta(2) + '@' + kentta(6) + '@' + kentta(4) + '@' + luku(260) + '@' + luku(261)});
    }
    return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(rivit))}));
  });
  return t;
}
