#include "support/FakeDemoSiirrot.h"

#include <QByteArray>
#include <QString>
#include <map>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryPrnt.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"

using fakeserver::TFakeKentta;

namespace {

TFakeKentta Kentta(int32_t Numero, int32_t Tyyppi, const char* Fi, const char* En) {
  TFakeKentta k;
  k.Numero = Numero;
  k.Tyyppi = Tyyppi;
  k.Nimi = QString::fromUtf8(Fi);
  k.SvNimi = QString::fromUtf8(Fi);
  k.EnNimi = QString::fromUtf8(En);
  return k;
}

// A compact integer of 1 to 255: one byte.
QByteArray Pieni(int Arvo) { return QByteArray(1, static_cast<char>(Arvo)); }

QByteArray Utf8(const char* Teksti) { return QString::fromUtf8(Teksti).toUtf8(); }

void Rekisteri(TFakeCardStore& store, std::vector<TFakeRegister>& registers, const QString& Nimi, bool Piilotus) {
  TFakeRegister r;
  r.Name = Nimi;
  // The definitions are kept for the wizard; the launcher lists them not.
  r.Fi = r.Sv = r.En = QStringLiteral("hide");
  registers.push_back(r);
  std::vector<TFakeKentta> kentat = {Kentta(1, 6, "Arkistoitu", "Archived"),
                                     Kentta(2, 0, "Nimi", "Name"),
                                     Kentta(3, 0, "Rekisteri", "Register"),
                                     Kentta(10, 1, "Tyyppi", "Type"),
                                     Kentta(11, 0, "Erotin", "Separator"),
                                     Kentta(12, 6, "Lainausmerkit", "Quotes"),
                                     Kentta(13, 6, "Kenttänimet", "Field names"),
                                     Kentta(15, 1, "Koulu", "School"),
                                     Kentta(20, 1, "Merkkisarja", "Character set"),
                                     Kentta(50, 0, "Tiedosto", "File"),
                                     Kentta(100, 7, "Määritys", "Definition")};
  if (Piilotus) kentat.push_back(Kentta(4, 6, "Piilotettu", "Hidden"));
  store.Put(Nimi, 0, fakeserver::FakeNollaKortti(kentat));
}

bool SiirtoRekisteri(const QString& Kanta) {
  for (const char* r : {"savers", "ownsavers", "querys"})
    if (Kanta.compare(QLatin1String(r), Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

void InstallFakeDemoSiirrot(TFakeRegistryServer& server) {
  TFakeCardStore& store = server.State<TFakeCardStore>();
  const QString savers = QStringLiteral("savers");
  {
    TFakeRegistryState& s = server.State<TFakeRegistryState>();
    std::lock_guard<std::mutex> hold(s.Mutex);
    Rekisteri(store, s.Registers, savers, true);
    Rekisteri(store, s.Registers, QStringLiteral("ownsavers"), false);
    Rekisteri(store, s.Registers, QStringLiteral("querys"), false);
  }
  // The lists of definitions show expressions of several parts.
  const TFakeHandler aiempi = server.Handler("HAE ");
  server.SetHandler("HAE ", [aiempi, &store](const TFakeRequest& req, TFakeRegistryServer& srv) {
    const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
    const QString kanta = fakeserver::DecodeText(p.RawAt(0));
    if (!SiirtoRekisteri(kanta)) return aiempi(req, srv);
    auto osumat = fakesearch::Search(store, kanta, fakeserver::DecodeText(p.RawAt(1)),
                                     fakeserver::DecodeText(p.RawAt(2)), p.IntAt(3));
    if (p.BoolAt(5))
      for (auto& o : osumat)
        o.second = QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(o.second.size())) + o.second;
    return TFakeReply::Of(
        fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
  });
  InstallFakeRegistryPrnt(server);

  // Supplied with the service: the students' names as separated values,
  // and a query the server runs.
  store.Put(savers, 1,
            {{2, Utf8("Opiskelijoiden nimet (CSV)")},
             {3, "OppHenk"},
             {10, Pieni(4)},
             {11, ";"},
             {12, "1"},
             {13, "1"},
             {20, Pieni(1)},
             {100, "Data Sukunimi,0,\"K2\"\r\nData Etunimet,0,\"K3\"\r\nData Kotikunta,0,\"K8\""}});
  store.Put(savers, 2,
            {{2, Utf8("Opiskelijat palvelimen kyselynä")},
             {3, "OppHenk"},
             {10, Pieni(5)},
             {100, "// Nimet ja kotikunnat\r\n#OUTPUT opiskelijat.txt\r\n#CHARSET UTF8\r\nSELECT K2, K3, K8 FROM OppHenk"}});
  // The captions' "^" part is the kind: 5 a query definition.
  store.SetConstant(savers, 1, -10, "4");
  store.SetConstant(savers, 2, -10, "5");

  store.Put(QStringLiteral("ownsavers"), 1,
            {{2, Utf8("Nimilista vakiomittaisena")},
             {3, "OppHenk"},
             {10, Pieni(3)},
             {15, Pieni(1)},
             {20, Pieni(2)},
             {100, "Data Sukunimi,15,\"K2\"\r\nData Etunimet,15,\"K3\"\r\nText ;,1,\"\"\r\nData Kotikunta,12,\"K8\""}});

  store.Put(QStringLiteral("querys"), 1,
            {{2, Utf8("Opiskelijat hakuehdolla")},
             {3, "OppHenk"},
             {100, "#OUTPUT $USERPROFILE/opiskelijat_$DATE(yyyymmdd).txt\r\nSELECT K2, K3 FROM OppHenk"}});
}
