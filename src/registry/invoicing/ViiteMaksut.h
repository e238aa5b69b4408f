// A bank's reference-payment file: the payments that match invoices of the
// invoicing register are sent to the server, which reports the invoices
// they touched.
#pragma once

#include <QString>

#include "Utils/utils.h"
#include "platform/Object.h"

class TKanta;

class TViiteMaksut : public TObject {
 public:
  TViiteMaksut() = default;
  ~TViiteMaksut() override = default;

  TKanta* LaskutusKanta() const { return FLaskutusKanta; }
  void SetLaskutusKanta(TKanta* Value) { FLaskutusKanta = Value; }

  // Reads the payments of the file.
  virtual void Lue(const QString& Tiedosto);
  // Sends the matched payments; the invoice cards the server reports.
  virtual TIntegerArray Save();

 private:
  TKanta* FLaskutusKanta = nullptr;
};
