/*
 * Serves the invoicing commands "ELAS", "LAET" and "INVO" with answers a test sets beforehand, and
 * keeps what was asked for the test to read back. A handler parses the payload, records it only
 * when it parses, then builds the reply. Answers and records live in one TFakeLaskutus held by the
 * server; its accessors take the mutex one call at a time and hand out copies, so a test can read
 * while requests arrive. Installing first fills the registers the invoicing reads, then sets the
 * handlers.
 */
#include "support/FakeRegistryLaskutus.h"

#include <mutex>

#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

void TFakeLaskutus::SetSiirto(int32_t Tyyppi, const QByteArray& Vastaus) {
  std::lock_guard<std::mutex> hold(FMutex);
  // Replaces an earlier answer for the type. Empty bytes count as no script, since the "ELAS"
  // handler tests only for emptiness.
  FSiirrot[Tyyppi] = Vastaus;
}

QByteArray TFakeLaskutus::Siirto(int32_t Tyyppi) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto it = FSiirrot.find(Tyyppi);
  // A type without a script gives empty bytes. find is used because operator[] would add an entry
  // and can't be called on a const map.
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

void TFakeLaskutus::SetEsiTarkistus(const QByteArray& Vastaus) {
  std::lock_guard<std::mutex> hold(FMutex);
  FEsiTarkistus = Vastaus;
}

QByteArray TFakeLaskutus::EsiTarkistus() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FEsiTarkistus;
}

std::vector<TFakeLaskutus::TEsiTarkistus> TFakeLaskutus::EsiTarkistukset() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FEsiTarkistukset;
}

void TFakeLaskutus::LisaaEsiTarkistus(const TEsiTarkistus& Pyynto) {
  std::lock_guard<std::mutex> hold(FMutex);
  FEsiTarkistukset.push_back(Pyynto);
}

namespace fakelaskutus {

// Lengths nest three deep. One row with the single cell "ab" gives "GRID" (4 bytes), row count
// (2), cell count (2) and the cell (8: outer length, length and "ab", then a zero length), so 16
// bytes after the leading length. Rows may differ in cell count, as each carries its own.
QByteArray EsiTarkistusHavainnot(const QList<QList<QByteArray>>& Rivit) {
  QByteArray grid = "GRID" + Int16Le(static_cast<int>(Rivit.size()));
  for (const QList<QByteArray>& rivi : Rivit) {
    grid += Int16Le(static_cast<int>(rivi.size()));
    // A cell: its text and its (empty) print parameters.
    for (const QByteArray& solu : rivi) grid += Len16(Len16(solu) + Len16(QByteArray()));
  }
  // The leading length counts from "GRID" on and leaves out its own four bytes.
  return Int32Le(static_cast<int32_t>(grid.size())) + grid;
}

// Without cards this still returns the bare Finvoice element, so an unscripted type 2 export is
// never empty and never reaches the "LASKU" lines. A text added here must be escaped for XML, as
// the "&amp;" is.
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
  // The type's digits have no length of their own, so the split is searched for: it fits where the
  // next two bytes, read as a length, cover exactly the rest. For "12" and a zero length (4
  // bytes), one digit reads '2' and 0 as 50, and 1+2+50 is not 4; two digits read 0, and 2+2+0 is
  // 4, so the type is 12.
  for (qsizetype numerot = 1; numerot + 2 <= loput.size(); ++numerot) {
    // The cast keeps lengths from 32768 up from turning negative.
    const int pituus = static_cast<uint16_t>(ReadInt16Le(loput, numerot));
    if (numerot + 2 + pituus != loput.size()) continue;
    bool ok = false;
    Pyynto.Tyyppi = loput.left(numerot).toInt(&ok);
    Pyynto.Parametrit = loput.mid(numerot + 2);
    // The first split that fits decides: if its digits are no number the request fails, and no
    // longer split is tried.
    return ok;
  }
  return false;
}

}  // namespace

namespace fakelaskutus {

// Can be called on its own or through InstallFakeRegistryLaskutus. Cards put here have fixed
// numbers, and the links between them rely on those numbers.
void AsennaLaskutusRekisterit(TFakeRegistryServer& Server) {
  TFakeCardStore& store = Server.State<TFakeCardStore>();
  {
    // The invoicing register of the invoices the runs save, when the demo
    // has not made it.
    TFakeRegistryState& s = Server.State<TFakeRegistryState>();
    // Held over both the search and the insertion, and released before the card store is used.
    std::lock_guard<std::mutex> hold(s.Mutex);
    // Keeps the register from being listed twice when the demo or an earlier call has added it.
    if (!s.FindRegister(QStringLiteral("Laskutus"))) {
      TFakeRegister r;
      r.Name = QStringLiteral("Laskutus");
      r.Fi = r.Sv = r.En = QStringLiteral("Laskutus");
      s.Registers.push_back(r);
    }
  }
  const QString laskutus = QStringLiteral("Laskutus");
  // Field of an invoice card, and the register its card number points into.
  const std::pair<int32_t, const char*> linkit[] = {{10, "OppHenk"},    {12, "tatilit"},       {36, "laskutyypit"},
                                                    {39, "maksutyypit"}, {55, "OptHenk"},      {56, "Henkilokunta"},
                                                    {57, "yhtkumppanit"}, {150, "KoulunTiedot"}};
  for (const auto& [kentta, kohde] : linkit) store.SetLink(laskutus, kentta, QString::fromLatin1(kohde));
  store.SetLink(QStringLiteral("tnimike"), 30, QStringLiteral("tatilit"));
  // The invoice and due dates read as dates in searches.
  store.SetDateField(laskutus, 2);
  store.SetDateField(laskutus, 21);
  // Accounts with their VAT, a product item marked for the family
  // discount, payment types to invoice or not, two partner payers. The
  // rows tab counts a taxed amount back by field 30, the run's VAT factor
  // takes field 32 first: a taxed account holds its percent in both.
  store.Put(QStringLiteral("tatilit"), 1, {{2, "Kurssimaksut"}, {20, "3000"}, {30, "25,5"}, {32, "25,5"}});
  store.Put(QStringLiteral("tatilit"), 2, {{2, "Arvonlisäverottomat"}, {20, "3100"}, {30, "0"}});
  // Field 30 here is the link set above, to account 1 with its 25,5 percent; on an account the
  // same field number holds the percent itself.
  store.Put(QStringLiteral("tnimike"), 1,
            {{2, "Materiaalimaksu"}, {3, "MAT"}, {9, "Materiaalimaksu"}, {10, "Materialavgift"}, {40, "50,00"},
             {51, "kyllä"}, {30, Int32Le(1)}});
  store.Put(QStringLiteral("maksutyypit"), 1, {{2, "Lasku"}, {55, "kyllä"}});
  // Lacks the field 55 that marks type 1, which makes it the type not to invoice.
  store.Put(QStringLiteral("maksutyypit"), 2, {{2, "Käteinen"}});
  store.Put(QStringLiteral("yhtkumppanit"), 1,
            {{2, "Yritys Oy"}, {8, "Teollisuustie 1"}, {9, "33100 TAMPERE"}, {35, "FI49 5000 9420 0287 30"}});
  store.Put(QStringLiteral("yhtkumppanit"), 2, {{2, "Kunta"}, {8, "Kaupungintalo"}, {9, "00100 HELSINKI"}});
  // The morning and afternoon clubs, and the first demo pupils in them.
  store.SetLink(QStringLiteral("OppHenk"), 1404, QStringLiteral("iptoiminnat"));
  store.SetLink(QStringLiteral("OppHenk"), 1414, QStringLiteral("iptoiminnat"));
  store.SetLink(QStringLiteral("iptoiminnat"), 173, QStringLiteral("tnimike"));
  store.Put(QStringLiteral("iptoiminnat"), 1, {{2, "Aamukerho"}, {3, "80"}, {4, "Aamukerho"}});
  store.Put(QStringLiteral("iptoiminnat"), 2, {{2, "Iltapäiväkerho"}, {3, "120"}, {4, "Iltapäiväkerho"}});
  for (int32_t n = 1; n <= 2; ++n) {
    // Pupils are only extended, never created: without a name in field 2 the card is passed over.
    // Demo pupils must therefore be in the store before this runs.
    if (store.Field(QStringLiteral("OppHenk"), n, 2).isEmpty()) continue;
    // Both pupils get both clubs, card 1 through field 1404 and card 2 through field 1414.
    // PutField sets a single field, so the pupil's other data need not be repeated here.
    store.PutField(QStringLiteral("OppHenk"), n, 1404, Int32Le(1));
    store.PutField(QStringLiteral("OppHenk"), n, 1414, Int32Le(2));
    store.PutField(QStringLiteral("OppHenk"), n, 1422, "1");
    store.PutField(QStringLiteral("OppHenk"), n, 1423, n == 1 ? "1" : "2");
  }
}

}  // namespace fakelaskutus

void InstallFakeRegistryLaskutus(TFakeRegistryServer& Server) {
  fakelaskutus::AsennaLaskutusRekisterit(Server);
  // The handlers capture this plain pointer, so the state object has to stay where it is for as
  // long as the server can call them.
  TFakeLaskutus* l = &Server.State<TFakeLaskutus>();
  Server.SetHandler("ELAS", [l](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeLaskutus::TSiirtoPyynto p;
    if (!LueSiirto(req.Payload, p)) return TFakeReply::Of("ERROR");
    l->LisaaSiirtoPyynto(p);
    QByteArray vastaus = l->Siirto(p.Tyyppi);
    // A scripted answer comes first, then the Finvoice message for type 2, then plain lines for
    // the other types from 1 to 7. Type 3 with cards 5 and 9 gives "LASKU;3;5" and "LASKU;3;9",
    // each ended by CR LF.
    if (vastaus.isEmpty() && p.Tyyppi == 2) vastaus = fakelaskutus::DemoFinvoice(p.Kortit);
    if (vastaus.isEmpty() && p.Tyyppi >= 1 && p.Tyyppi <= 7)
      for (int32_t k : p.Kortit) vastaus += "LASKU;" + QByteArray::number(p.Tyyppi) + ";" + QByteArray::number(k) + "\r\n";
    // Reached empty by a type outside 1 to 7 without a script, or by a line type when no cards
    // were sent.
    return TFakeReply::Of(vastaus.isEmpty() ? QByteArray("ERROR") : vastaus);
  });
  // "LAET": the cards and the parameters, each with a 16-bit length.
  Server.SetHandler("LAET", [l](const TFakeRequest& req, TFakeRegistryServer&) {
    const QByteArray& p = req.Payload;
    if (p.size() < 2) return TFakeReply::Of("ERROR");
    const int n = static_cast<uint16_t>(ReadInt16Le(p, 0));
    // Makes sure the second length lies inside the payload before it is read.
    if (2 + n + 2 > p.size()) return TFakeReply::Of("ERROR");
    const int m = static_cast<uint16_t>(ReadInt16Le(p, 2 + n));
    // The two blocks must fill the payload exactly: one card (4 bytes) and 3 bytes of parameters
    // make 2+4+2+3 = 11. Left-over bytes are refused, and a refused request is not recorded.
    if (2 + n + 2 + m != p.size()) return TFakeReply::Of("ERROR");
    l->LisaaEsiTarkistus({Int32s(p.mid(2, n)), p.mid(4 + n, m)});
    return TFakeReply::Of(l->EsiTarkistus());
  });
  Server.SetHandler("INVO", [l](const TFakeRequest& req, TFakeRegistryServer&) {
    TFakeParams in;
    TFakeParams out;
    // Parse has to succeed before the first parameter is looked at. Unlike the other two commands,
    // a refusal here is a parameter reply with code 400, not "ERROR".
    if (!TFakeParams::Parse(req.Payload, in) || in.TextAt(0) != QLatin1String("viitemaksut")) {
      out.Code = 400;
      out.Info = "bad request";
      return TFakeReply::Of(out.Build());
    }
    // The JSON is kept as it came and has no effect on the answer, which is the scripted card
    // list.
    l->LisaaMaksuPyynto(in.RawAt(1));
    out.IntArray(l->MaksuKortit());
    return TFakeReply::Of(out.Build());
  });
}
