// The client's printout cells: the aggregate marker of a cell's data
// definition kept apart, and a cell's definition written back.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "session/TulCommon.h"

class TCliTulCell : public TCustomTulCell {
 public:
  // Also keeps the marker ("#LKM#", ...) in SolutyyppiStr, or clears it.
  void SetTieto(const QString& Value) override;
  void SetKurssityypit(const QString& Value) override { FKurssityypit = Value; }
  const QString& SolutyyppiStr() const { return FSolutyyppi; }
  void SetSolutyyppiStr(const QString& Value) { FSolutyyppi = Value; }
  const QString& KurssityypitStr() const { return FKurssityypit; }

 private:
  QString FSolutyyppi;
  QString FKurssityypit;
};

class TCliTulGrid : public TCustomTulGrid {
 public:
  std::unique_ptr<TCustomTulCell> CreateCell() override;
  // The definition of the cell's current content, every item present.
  QByteArray MakeCellMaaritys(const TCliTulCell* Cell) const;
  // The same without the two trailing bytes (handling code and history
  // flag), which a reader then takes as 0 and false.
  QByteArray MakeCellSisalto(const TCliTulCell* Cell) const;
};
