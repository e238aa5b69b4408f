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

 private:
  mutable std::mutex FMutex;
  std::map<int32_t, QByteArray> FSiirrot;
  std::vector<TSiirtoPyynto> FSiirtoPyynnot;
  QList<int32_t> FMaksuKortit;
  QList<QByteArray> FMaksuPyynnot;
};

namespace fakelaskutus {
// The demo's Finvoice message: the invoices named, Finnish letters in UTF-8.
QByteArray DemoFinvoice(const QList<int32_t>& Kortit);
}  // namespace fakelaskutus

void InstallFakeRegistryLaskutus(TFakeRegistryServer& Server);
