// Invoice export: the selected invoices to an accounting system or as
// Finvoice e-invoices. The server builds the export lines and the export
// writes the target's files, asking and reporting by itself.
#pragma once

#include <QByteArray>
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

 private:
  TCustomForm* FOwnerForm = nullptr;
};
