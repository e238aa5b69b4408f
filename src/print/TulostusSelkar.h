// Grids and cells of registry printouts designed in the report editor. A
// cell shows a fixed text or carries a definition (field, count, sum,
// average or cross reference, optionally under a condition) that the
// registry server evaluates per card; the grids know their kind by name and
// number and print like any other grid.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "platform/Object.h"
#include "print/TulostusGrid.h"

// Scoped: clNone is also the platform's "no colour".
enum class TCellTyyppi { clNone, clTeksti, clKentta, clLkm, clSumma, clKeskiarvo, clRistiviittaus };
// The report editor calls the curriculum-course kind OpsKurssiTaulu; one
// value under both names.
enum TGridTyyppi {
  HeaderTaulu,
  FooterTaulu,
  NormTaulu,
  SuorTaulu,
  PkTaulu,
  PoloTaulu,
  OpsiKurssiTaulu,
  OpsKurssiTaulu = OpsiKurssiTaulu
};

// The rules the registry printout's cells share with the report editor's.
// The server form of a definition: the field definition, else "#LKM#",
// "#SUM#", "#AVG#" or "#REF#" and that definition, else empty.
QString SelkarMaaritysServerille(const QString& Maaritys, const QString& LkmMaaritys, const QString& SummaMaaritys,
                                 const QString& KaMaaritys, const QString& RistiviittausMaaritys);
// Empty: no definition (its server form is empty) and no text that is not
// blank; a blank text counts only with a border or a dotted leader.
bool SelkarSoluTyhja(const QString& MaaritysServerille, const QString& Text, int32_t BorderBits, int32_t Pisteviiva);
// Row and column (16-bit, little-endian; out of range as 0), then the
// condition, the text and the definition, each with a 16-bit length.
QByteArray SelkarServerString(int32_t Row, int32_t Col, const QString& EhtoMaaritys, const QString& Text,
                              const QString& MaaritysServerille);
// The type list entries quoted and joined by commas; empty without a list.
QString SelkarTyypitAsText(const TSafeStringList* Tyypit);
// Sizes unscaled to 96 dpi (UnscaleByDpi in the given mode) joined by ",".
QString SelkarKoot(const std::vector<int32_t>& Koot, uint8_t UnscaleMode);

class TTulostusSelkarCell : public TTulostusCell {
 public:
  TTulostusSelkarCell();
  ~TTulostusSelkarCell() override;
  TTulostusSelkarCell(const TTulostusSelkarCell&) = delete;
  TTulostusSelkarCell& operator=(const TTulostusSelkarCell&) = delete;

  // The cell has a field, count, sum, average or cross-reference
  // definition, or a text that is not blank; a blank text counts only with
  // a border or a dotted leader. The condition is not looked at.
  bool IsEmpty() const;
  // What the server evaluates: the field definition, else "#LKM#", "#SUM#",
  // "#AVG#" or "#REF#" and that definition, else empty.
  QString MaaritysServerille() const;
  // Row and column (16-bit, little-endian; out of range as 0), then the
  // condition, the text and the definition, each with a 16-bit length.
  QByteArray ServerString() const;
  void ResetTemp();
  // The type list entries quoted and joined by commas.
  QString TyypitAsText() const;
  // Any definition: field, condition, count, sum, average or cross
  // reference.
  bool HasMaaritys() const;

  const QString& Maaritys() const { return FMaaritys; }
  void SetMaaritys(const QString& v) { FMaaritys = v; }
  const QString& SummaMaaritysText() const { return FSummaMaaritysText; }
  void SetSummaMaaritysText(const QString& v) { FSummaMaaritysText = v; }
  const QString& LkmMaaritysText() const { return FLkmMaaritysText; }
  void SetLkmMaaritysText(const QString& v) { FLkmMaaritysText = v; }
  const QString& LkmMaaritys() const { return FLkmMaaritys; }
  void SetLkmMaaritys(const QString& v) { FLkmMaaritys = v; }
  const QString& SummaMaaritys() const { return FSummaMaaritys; }
  void SetSummaMaaritys(const QString& v) { FSummaMaaritys = v; }
  const QString& RistiviittausMaaritys() const { return FRistiviittausMaaritys; }
  void SetRistiviittausMaaritys(const QString& v) { FRistiviittausMaaritys = v; }
  const QString& RistiviittausMaaritysText() const { return FRistiviittausMaaritysText; }
  void SetRistiviittausMaaritysText(const QString& v) { FRistiviittausMaaritysText = v; }
  const QString& MaaritysText() const { return FMaaritysText; }
  void SetMaaritysText(const QString& v) { FMaaritysText = v; }
  TCellTyyppi Tyyppi() const { return FCellTyyppi; }
  void SetTyyppi(TCellTyyppi v) { FCellTyyppi = v; }
  const QString& EhtoMaaritys() const { return FEhtoMaaritys; }
  void SetEhtoMaaritys(const QString& v) { FEhtoMaaritys = v; }
  const QString& EhtoText() const { return FEhtoText; }
  void SetEhtoText(const QString& v) { FEhtoText = v; }
  int32_t MidAlku() const { return FMidAlku; }
  void SetMidAlku(int32_t v) { FMidAlku = v; }
  int32_t MidPituus() const { return FMidPituus; }
  void SetMidPituus(int32_t v) { FMidPituus = v; }
  bool TarvMonirivi() const { return FTarvMoniRivi; }
  void SetTarvMonirivi(bool v) { FTarvMoniRivi = v; }
  int32_t SuorKasittely() const { return FSuorKasittely; }
  void SetSuorKasittely(int32_t v) { FSuorKasittely = v; }
  // Only cells of study-record and curriculum-course grids have one.
  TSafeStringList* Tyypit() const { return FTyypit.get(); }
  void CreateTyypit();
  bool Tulostettu() const { return FTulostettu; }
  void SetTulostettu(bool v) { FTulostettu = v; }
  bool VainKehykset() const { return FVainKehykset; }
  void SetVainKehykset(bool v) { FVainKehykset = v; }
  int32_t KirjoitusAsu() const { return FKirjoitusAsu; }
  void SetKirjoitusAsu(int32_t v) { FKirjoitusAsu = v; }
  const QString& KaMaaritys() const { return FKaMaaritys; }
  void SetKaMaaritys(const QString& v) { FKaMaaritys = v; }
  const QString& KaMaaritysText() const { return FKaMaaritysText; }
  void SetKaMaaritysText(const QString& v) { FKaMaaritysText = v; }
  bool TulostaHistoria() const { return FTulostaHistoria; }
  void SetTulostaHistoria(bool v) { FTulostaHistoria = v; }
  TVirtualColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TVirtualColor v);
  bool CustomBackgroundColor() const { return FCustomBackgroundColor; }

  bool IsoinKirjaimin() const { return FKirjoitusAsu == 1; }
  bool PieninKirjaimin() const { return FKirjoitusAsu == 2; }
  bool EnsimmainenIsolla() const { return FKirjoitusAsu == 3; }
  bool SanatIsoilla() const { return FKirjoitusAsu == 4; }

 private:
  QString FMaaritys;
  QString FSummaMaaritysText;
  QString FLkmMaaritysText;
  QString FLkmMaaritys;
  QString FSummaMaaritys;
  QString FRistiviittausMaaritys;
  QString FRistiviittausMaaritysText;
  QString FMaaritysText;
  TCellTyyppi FCellTyyppi = TCellTyyppi::clNone;
  QString FEhtoMaaritys;
  QString FEhtoText;
  int32_t FMidAlku = 0;
  int32_t FMidPituus = 0;
  bool FTarvMoniRivi = false;
  int32_t FSuorKasittely = 0;
  std::unique_ptr<TSafeStringList> FTyypit;
  bool FTulostettu = false;
  bool FVainKehykset = false;
  int32_t FKirjoitusAsu = 0;
  QString FKaMaaritys;
  QString FKaMaaritysText;
  bool FTulostaHistoria = false;
  TVirtualColor FBackgroundColor = 0xFFFFFF;
  bool FCustomBackgroundColor = false;
};

class TTulostusSelkarGrid : public TTulostusGrid {
 public:
  TTulostusSelkarGrid();
  ~TTulostusSelkarGrid() override;
  TTulostusSelkarGrid(const TTulostusSelkarGrid&) = delete;
  TTulostusSelkarGrid& operator=(const TTulostusSelkarGrid&) = delete;

  QString GridTyyppi() const { return GetGridTyyppi(); }
  int32_t TulostusTyyppi() const { return GetTulostusTyyppi(); }

  // Column widths and row heights at 96 dpi joined by ",", the form a
  // report definition stores.
  QString CellWidthString() const;
  QString RowHeightString() const;
  // List position of the first cell of row r with a text or a definition;
  // -1 when there is none.
  int FirstCell(int r);
  // The width the text of the cell at list position Idx may use: up to the
  // next non-empty cell of its row, or its own column with NoColspan or a
  // right border.
  int MaxColspanWidthFrom(int Idx) const;
  // Removes cells that hold nothing but line ends and blanks and trims
  // trailing line ends ("#13#10") and blanks off the rest.
  void PoistaTyhjatSolut();

  bool InUse() const { return FInUse; }
  void SetInUse(bool v) { FInUse = v; }
  bool Luettelo() const { return FLuettelo; }
  void SetLuettelo(bool v) { FLuettelo = v; }
  bool Varjostus() const { return FVarjostus; }
  void SetVarjostus(bool v) { FVarjostus = v; }
  bool KokoOpsi() const { return FKokoOpsi; }
  void SetKokoOpsi(bool v) { FKokoOpsi = v; }

 protected:
  virtual TTulostusCell* CreateSelkarCell(TTulostusGrid* Grid);
  virtual QString GetGridTyyppi() const;
  virtual int32_t GetTulostusTyyppi() const;

 private:
  bool FInUse = true;
  bool FLuettelo = false;
  bool FVarjostus = false;
  bool FKokoOpsi = false;
};

class TTulostusSelkarHeader : public TTulostusSelkarGrid {
 protected:
  QString GetGridTyyppi() const override;
};

class TTulostusFooterGrid : public TTulostusSelkarHeader {
 protected:
  QString GetGridTyyppi() const override;
};

class TTulostusSuoritusGrid : public TTulostusSelkarGrid {
 protected:
  TTulostusCell* CreateSelkarCell(TTulostusGrid* Grid) override;
  QString GetGridTyyppi() const override;
  int32_t GetTulostusTyyppi() const override;
};

class TTulostusPkGrid : public TTulostusSelkarGrid {
 protected:
  QString GetGridTyyppi() const override;
  int32_t GetTulostusTyyppi() const override;
};

class TTulostusPoissaoloGrid : public TTulostusSelkarGrid {
 protected:
  QString GetGridTyyppi() const override;
  int32_t GetTulostusTyyppi() const override;
};

class TTulostusOpsiKurssiGrid : public TTulostusSelkarGrid {
 protected:
  TTulostusCell* CreateSelkarCell(TTulostusGrid* Grid) override;
  QString GetGridTyyppi() const override;
  int32_t GetTulostusTyyppi() const override;
};

// One computed cell of a server reply.
class TServerTulCell : public TObject {
 public:
  const QString& Teksti() const { return FTeksti; }
  void SetTeksti(const QString& v) { FTeksti = v; }

  int32_t Row = 0;
  int32_t Col = 0;
  int32_t SourceRow = 0;
  int32_t Index = 0;
  int32_t Tyyppi = 0;
  int32_t Lkm = 0;
  int32_t Left = 0;
  bool Viimeinen = false;

 private:
  QString FTeksti;
};
