#include "support/FakeVakriVersiot.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeVakriServer.h"
#include "support/FakeWire.h"

namespace {

using TTila = TFakeVakriVersiotTila;

QString FakeVersiotTeksti(fakeserver::TFakeReader& r) { return fakeserver::DecodeText(r.Len16()); }

// The server's own lower-case name rule, kept apart from the client's.
QString FakeVersiotNimi(const QString& Kuvaus) {
  QString s;
  for (QChar c : Kuvaus.toLower()) {
    if (c == QLatin1Char(' ')) c = QLatin1Char('_');
    if (c == QChar(0xE4) || c == QChar(0xE5)) c = QLatin1Char('a');
    if (c == QChar(0xF6)) c = QLatin1Char('o');
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit() || c == QLatin1Char('_') ||
        c == QLatin1Char('-'))
      s += c;
  }
  return s;
}

bool FakeVersiotVastaus(const TTila& t, const QByteArray& Avain, QByteArray& Vastaus) {
  const auto it = t.Vastaukset.find(Avain);
  if (it == t.Vastaukset.end()) return false;
  Vastaus = it->second;
  return true;
}

}  // namespace

QByteArray FakeVakriVersioLista(const std::vector<TFakeVakriVersio>& Versiot) {
  QByteArray b;
  for (const TFakeVakriVersio& v : Versiot)
    b += fakeserver::Len16(v.UniqueId) + fakeserver::Le32(v.KouluId) + fakeserver::Text16(v.Caption) +
         fakeserver::Text16(v.FileName) +
         fakeserver::Len32(FakeVakriVersioTietue(v.Id, v.Number, v.Mode, v.Info, v.CreatedAt));
  return b;
}

namespace {

QByteArray FakeVersiotYllapito(TTila& t, const QByteArray& Payload) {
  fakeserver::TFakeReader r{Payload};
  const QByteArray sana = r.Len16();
  const QByteArray p1 = r.Len16();
  const QByteArray p2 = r.Len16();
  t.YllapitoSanat.push_back(sana);
  QByteArray vastaus;
  if (FakeVersiotVastaus(t, sana, vastaus)) return vastaus;
  const QString nro = fakeserver::DecodeText(p1);
  auto versio = std::find_if(t.Versiot.begin(), t.Versiot.end(), [&](const auto& v) { return v.Number == nro; });
  if (sana == "VERSIONLIST") return FakeVakriVersioLista(t.Versiot);
  if (sana == "CREATEVERSION") {
    if (versio != t.Versiot.end()) return "#ERROR version exists";
    TFakeVakriVersio v = t.Versiot.empty() ? TFakeVakriVersio() : t.Versiot.front();
    v.Id = QStringLiteral("V-") + nro;
    v.Number = nro;
    v.Info = fakeserver::DecodeText(p2);
    v.Mode = 1;
    v.CreatedAt = QStringLiteral("2026-12-14T12:00:00.000");
    v.FileName = QStringLiteral("f.%1.vrd").arg(nro);
    t.Versiot.push_back(v);
    return "ok";
  }
  if (sana == "REMOVEVERSION") {
    if (versio == t.Versiot.end() || versio->Mode != 1) return "#ERROR";
    t.Versiot.erase(versio);
    return "ok";
  }
  if (sana == "ACTIVATEVERSION") {
    if (versio == t.Versiot.end()) return "#ERROR";
    for (TFakeVakriVersio& v : t.Versiot) v.Mode = v.Number == nro ? 2 : 1;
    return "ok";
  }
  if (sana == "SNAPLIST") {
    const int paivia = p2.toInt();
    QByteArray b;
    for (const TFakeVakriVarmari& v : t.Varmarit)
      if (paivia == 0 || v.IkaPaivia <= paivia) b += fakeserver::Text16(v.Tiedosto) + fakeserver::Text16(v.Kommentti);
    return b;
  }
  if (sana == "SNAPSHOT") {
    TFakeVakriVarmari v;
    v.Kommentti = fakeserver::DecodeText(p1);
    v.Tiedosto = QStringLiteral("1_demo[141226120000_m].vrd");
    v.Data = "snapshot of " + p1;
    t.Varmarit.push_back(v);
    return "2026-12-14 12:00:00";
  }
  if (sana == "RESTORE" || sana == "REMOVESNAP") {
    const QString nimi = fakeserver::DecodeText(p1);
    auto it = std::find_if(t.Varmarit.begin(), t.Varmarit.end(), [&](const auto& v) { return v.Tiedosto == nimi; });
    if (it == t.Varmarit.end()) return "no such backup";
    if (sana == "REMOVESNAP") t.Varmarit.erase(it);
    return "ok";
  }
  return "#ERROR unknown";
}

QByteArray FakeVersiotLataus(TTila& t, const QByteArray& Payload) {
  fakeserver::TFakeReader r{Payload};
  const QString nimi = FakeVersiotTeksti(r);
  t.ViimeksiSalasana = r.Len16();
  QByteArray vastaus;
  if (FakeVersiotVastaus(t, "DWLI", vastaus)) return vastaus;
  for (const TFakeVakriVarmari& v : t.Varmarit)
    if (v.Tiedosto == nimi) return v.Data;
  return "error: not found";
}

QByteArray FakeVersiotLahetys(TTila& t, const QByteArray& Payload) {
  fakeserver::TFakeReader r{Payload};
  TTila::TLahetys l;
  l.UniqueId = r.Len16();
  l.Tiedosto = FakeVersiotTeksti(r);
  FakeVersiotTeksti(r);  // the log line
  l.Data = r.Len32();
  l.UusiKuvaus = FakeVersiotTeksti(r);
  l.AsiakasNro = static_cast<uint32_t>(r.Int());
  t.Lahetetyt.push_back(l);
  QByteArray vastaus;
  if (FakeVersiotVastaus(t, "UPLI", vastaus)) return vastaus;
  return QStringLiteral("srv_%1").arg(l.Tiedosto).toLatin1();
}

// Existence by unique id (customer number 0), else a name clash among the
// customer's files.
QByteArray FakeVersiotHaku(TTila& t, const QByteArray& Payload) {
  fakeserver::TFakeReader r{Payload};
  TTila::THaku h;
  h.UniqueId = r.Len16();
  FakeVersiotTeksti(r);
  h.AsiakasNro = r.Int();
  h.Kuvaus = FakeVersiotTeksti(r);
  h.Versio = FakeVersiotTeksti(r);
  h.Moodi = Payload.right(1).toInt();
  t.Haut.push_back(h);
  QByteArray vastaus;
  if (FakeVersiotVastaus(t, "CHKN", vastaus)) return vastaus;
  if (h.AsiakasNro == 0) {
    for (const TFakeVakriPalvelinTiedosto& f : t.Tiedostot)
      if (!h.UniqueId.isEmpty() && f.UniqueId == h.UniqueId)
        return fakeserver::Text16(f.Kuvaus) + fakeserver::Len16(f.Salasana) + fakeserver::Len16(f.Versio);
    return QByteArray();
  }
  for (const TFakeVakriPalvelinTiedosto& f : t.Tiedostot) {
    if (h.Moodi == 1 && !h.UniqueId.isEmpty() && f.UniqueId == h.UniqueId) continue;
    if (f.AsiakasNro == h.AsiakasNro && FakeVersiotNimi(f.Kuvaus) == FakeVersiotNimi(h.Kuvaus))
      return fakeserver::Text16(f.Kuvaus) + fakeserver::Text16(QStringLiteral("FILE_EXISTS"));
  }
  return QByteArray();
}

}  // namespace

QByteArray FakeVakriVersioTietue(const QString& Id, const QString& Number, int Mode, const QString& Info,
                                 const QString& CreatedAt) {
  return fakeserver::Text16(Id) + fakeserver::Text16(Number) + fakeserver::Text16(CreatedAt) +
         fakeserver::Int16Le(Mode) + fakeserver::Len32(fakeserver::Utf8OrLatin1(Info));
}

std::shared_ptr<TFakeVakriVersiotTila> InstallFakeVakriVersiot(TFakeVakriServer& Server) {
  auto tila = std::make_shared<TTila>();
  auto kasittelija = [tila](QByteArray (*f)(TTila&, const QByteArray&)) {
    return [tila, f](const TFakeVakriRequest& req, TFakeVakriServer&) {
      std::lock_guard<std::mutex> l(tila->Lukko);
      return TFakeVakriReply::Of(f(*tila, req.Payload));
    };
  };
  Server.SetHandler("YPIT", kasittelija(&FakeVersiotYllapito));
  Server.SetHandler("DWLI", kasittelija(&FakeVersiotLataus));
  Server.SetHandler("UPLI", kasittelija(&FakeVersiotLahetys));
  Server.SetHandler("CHKN", kasittelija(&FakeVersiotHaku));
  Server.SetHandler("LCLM", [tila](const TFakeVakriRequest& req, TFakeVakriServer&) {
    std::lock_guard<std::mutex> l(tila->Lukko);
    QByteArray vastaus;
    if (FakeVersiotVastaus(*tila, "LCLM", vastaus)) return TFakeVakriReply::Of(vastaus);
    fakeserver::TFakeReader r{req.Payload};
    const QByteArray tiedosto = r.Len32();
    return TFakeVakriReply::Of(tila->Metatiedot ? tila->Metatiedot(tiedosto) : QByteArray("0"));
  });
  Server.SetHandler("CLKM", [tila](const TFakeVakriRequest&, TFakeVakriServer&) {
    std::lock_guard<std::mutex> l(tila->Lukko);
    return TFakeVakriReply::Of(fakeserver::Int16Le(tila->MaxTiedostoja) +
                               fakeserver::Len16(tila->MahtuuLisaa ? QByteArray("ok") : QByteArray("full")));
  });
  return tila;
}
