// Invoice export: the selected invoices to an accounting system or as
// Finvoice e-invoices. The server builds the export ("ELAS"); the client
// asks where to put it and writes the server's bytes there as they stand.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Object.h"

class TCustomForm;

class TLaskuSiirto : public TObject {
 public:
  explicit TLaskuSiirto(TCustomForm* AOwnerForm = nullptr) : FOwnerForm(AOwnerForm) {}
  ~TLaskuSiirto() override = default;

  TCustomForm* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(TCustomForm* Value) { FOwnerForm = Value; }

  // Kortit: invoice cards as consecutive 32-bit numbers; Tyyppi: the export
  // target, 1 to 7 (2 is Finvoice).
  virtual void TeeLaskut(const QByteArray& Kortit, int32_t Tyyppi);

  // The file the last export was written to (empty when none was written).
  const QString& Tiedosto() const { return FTiedosto; }

  // For a Finvoice export: empty when Data is well-formed XML, else the
  // number of the first bad line and the parser's word on it.
  static QString XmlVirhe(const QByteArray& Data);

 private:
  TCustomForm* FOwnerForm = nullptr;
  QString FTiedosto;
};
