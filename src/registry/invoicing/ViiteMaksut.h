// A bank's reference-payment file: its record lines are sent to the server
// ("INVO" "viitemaksut"), which matches them with the invoices of the
// invoicing register and reports the invoices they touched. The client
// does not read the records' layout: the lines go as they stand.
#pragma once

#include <QString>
#include <QStringList>

#include "Utils/utils.h"
#include "platform/Object.h"

class TKanta;

class TViiteMaksut : public TObject {
 public:
  TViiteMaksut() = default;
  ~TViiteMaksut() override = default;

  TKanta* LaskutusKanta() const { return FLaskutusKanta; }
  void SetLaskutusKanta(TKanta* Value) { FLaskutusKanta = Value; }

  // Reads the record lines of the file; an empty or unreadable file is
  // reported by name and leaves nothing to send.
  virtual void Lue(const QString& Tiedosto);
  // Sends the lines read; the invoice cards the server reports (none when
  // nothing was read or the server refused).
  virtual TIntegerArray Save();

  const QStringList& Rivit() const { return FRivit; }

 private:
  TKanta* FLaskutusKanta = nullptr;
  QString FTiedosto;
  QStringList FRivit;
};
