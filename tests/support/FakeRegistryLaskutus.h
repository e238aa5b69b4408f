// The invoicing commands of the fake registry: the invoice export ("ELAS")
// answers the scripted bytes of its export type, and the reference payments
// ("INVO" "viitemaksut") answer the scripted invoice cards; both record what
// they were asked.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

class TFakeRegistryServer;

class TFakeLaskutus {
 public:
  struct TSiirtoPyynto {
    QList<int32_t> Kortit;
    int32_t Tyyppi = 0;
    QByteArray Parametrit;
  };
  // What the export of type Tyyppi answers (the demo's lines until a test
  // sets its own; an empty answer is "ERROR").
  void SetSiirto(int32_t Tyyppi, const QByteArray& Vastaus);
  QByteArray Siirto(int32_t Tyyppi) const;
  std::vector<TSiirtoPyynto> SiirtoPyynnot() const;
  void LisaaSiirtoPyynto(const TSiirtoPyynto& Pyynto);

  // The invoice cards the payments answer, and the JSON each request sent.
  void SetMaksuKortit(const QList<int32_t>& Kortit);
  QList<int32_t> MaksuKortit() const;
  QList<QByteArray> MaksuPyynnot() const;
  void LisaaMaksuPyynto(const QByteArray& Json);

  // The invoicing pre-check ("LAET"): what it answers ("ok" until a test
  // sets findings) and the cards and parameters each request sent.
  struct TEsiTarkistus {
    QList<int32_t> Kortit;
    QByteArray Parametrit;
  };
  void SetEsiTarkistus(const QByteArray& Vastaus);
  QByteArray EsiTarkistus() const;
  std::vector<TEsiTarkistus> EsiTarkistukset() const;
  void LisaaEsiTarkistus(const TEsiTarkistus& Pyynto);

 private:
  mutable std::mutex FMutex;
  std::map<int32_t, QByteArray> FSiirrot;
  std::vector<TSiirtoPyynto> FSiirtoPyynnot;
  QList<int32_t> FMaksuKortit;
  QList<QByteArray> FMaksuPyynnot;
  QByteArray FEsiTarkistus = "ok";
  std::vector<TEsiTarkistus> FEsiTarkistukset;
};

namespace fakelaskutus {
// The demo's Finvoice message: the invoices named, Finnish letters in UTF-8.
QByteArray DemoFinvoice(const QList<int32_t>& Kortit);
// A pre-check's findings as the server sends them: a 32-bit length, then a
// server grid of the rows (each a list of cells).
QByteArray EsiTarkistusHavainnot(const QList<QList<QByteArray>>& Rivit);
// The invoicing register's links and the registers the invoicers read:
// accounts, product items, payment types and partner payers, with a few
// cards each. InstallFakeRegistryLaskutus installs them too.
void AsennaLaskutusRekisterit(TFakeRegistryServer& Server);
}  // namespace fakelaskutus

void InstallFakeRegistryLaskutus(TFakeRegistryServer& Server);
