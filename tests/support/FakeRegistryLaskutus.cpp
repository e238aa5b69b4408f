#include "support/FakeRegistryLaskutus.h"

#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

void TFakeLaskutus::SetSiirto(int32_t Tyyppi, const QByteArray& Vastaus) {
  std::lock_guard<std::mutex> hold(FMutex);
  FSiirrot[Tyyppi] = Vastaus;
}

QByteArray TFakeLaskutus::Siirto(int32_t Tyyppi) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto it = FSiirrot.find(Tyyppi);
  return it == FSiirrot.end() ? QByteArray() : it->second;
}

std::vector<TFakeLaskutus::TSiirtoPyynto> TFakeLaskutus::SiirtoPyynnot() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FSiirtoPyynnot;
}

void TFakeLaskutus::LisaaSiirtoPyynto(const TSiirtoPyynto& Pyynto) {
  std::lock_guard<std::mutex> hold(FMutex);
  FSiirtoPyynnot.push_back(Pyynto);
}

void TFakeLaskutus::SetMaksuKortit(const QList<int32_t>& Kortit) {
  std::lock_guard<std::mutex> hold(FMutex);
  FMaksuKortit = Kortit;
}

QList<int32_t> TFakeLaskutus::MaksuKortit() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FMaksuKortit;
}

QList<QByteArray> TFakeLaskutus::MaksuPyynnot() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FMaksuPyynnot;
}

void TFakeLaskutus::LisaaMaksuPyynto(const QByteArray& Json) {
  std::lock_guard<std::mutex> hold(FMutex);
  FMaksuPyynnot << Json;
}

namespace fakelaskutus {

QByteArray DemoFinvoice(const QList<int32_t>& Kortit) {
  QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Finvoice Version=\"3.0\">\n";
  for (int32_t k : Kortit)
    x += "  <Invoice><InvoiceNumber>" + QByteArray::number(k) +
         "</InvoiceNumber><BuyerPartyDetails><BuyerOrganisationName>Äijälä Öljy &amp; Säätiö"
         "</BuyerOrganisationName></BuyerPartyDetails></Invoice>\n";
  return x + "</Finvoice>\n";
}

}  // namespace fakelaskutus

namespace {

// "ELAS": the cards with a 32-bit length, the export type in decimal
// digits, the parameters with a 16-bit length.
bool LueSiirto(const QByteArray& P, TFakeLaskutus::TSiirtoPyynto& Pyynto) {
  if (P.size() < 4) return false;
  const int32_t n = ReadInt32Le(P, 0);
  if (n < 0 || 4 + n > P.size()) return false;
  Pyynto.Kortit = Int32s(P.mid(4, n));
  const QByteArray loput = P.mid(4 + n);
  for (qsizetype numerot = 1; numerot + 2 <= loput.size(); ++numerot) {
    const int pituus = static_cast<uint16_t>(ReadInt16Le(loput, numerot));
    if (numerot + 2 + pituus != loput.size()) continue;
    bool ok = false;
    Pyynto.Tyyppi = loput.left(numerot).toInt(&ok);
    Pyynto.Parametrit = loput.mid(numerot + 2);
    return ok;
  }
  return false;
}

}  // namespace

void InstallFakeRegistryLaskutus(TFakeRegistryServer& Server) {
  TFakeLaskutus* l = &Server.State<TFakeLaskutus>();
  Server.SetHandler("ELAS", [l](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeLaskutus::TSiirtoPyynto p;
    if (!LueSiirto(req.Payload, p)) return TFakeReply::Of("ERROR");
    l->LisaaSiirtoPyynto(p);
    QByteArray vastaus = l->Siirto(p.Tyyppi);
    if (vastaus.isEmpty() && p.Tyyppi == 2) vastaus = fakelaskutus::DemoFinvoice(p.Kortit);
    if (vastaus.isEmpty() && p.Tyyppi >= 1 && p.Tyyppi <= 7)
      for (int32_t k : p.Kortit) vastaus += "LASKU;" + QByteArray::number(p.Tyyppi) + ";" + QByteArray::number(k) + "\r\n";
    return TFakeReply::Of(vastaus.isEmpty() ? QByteArray("ERROR") : vastaus);
  });
  Server.SetHandler("INVO", [l](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeParams in;
    TFakeParams out;
    if (!TFakeParams::Parse(req.Payload, in) || in.TextAt(0) != QLatin1String("viitemaksut")) {
      out.Code = 400;
      out.Info = "bad request";
      return TFakeReply::Of(out.Build());
    }
    l->LisaaMaksuPyynto(in.RawAt(1));
    out.IntArray(l->MaksuKortit());
    return TFakeReply::Of(out.Build());
  });
}
