// The light model of the cells of a registry printout as the client sends
// them to the registry server: each cell a row, a column and one or more
// alternative contents (a condition, a fixed text and a data definition).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Component.h"

class TCustomTulGrid;

// One alternative content of a cell.
class TCustomTulContent : public TPersistent {
 public:
  QString Ehto;
  QString Teksti;
  // The data definition without its aggregate marker.
  QString Tieto;
};

class TCustomTulCell : public TObject {
 public:
  // One empty content, the current one.
  TCustomTulCell();
  ~TCustomTulCell() override;
  TCustomTulCell(const TCustomTulCell&) = delete;
  TCustomTulCell& operator=(const TCustomTulCell&) = delete;

  int32_t Col() const { return FCol; }
  void SetCol(int32_t Value) { FCol = Value; }
  int32_t Row() const { return FRow; }
  void SetRow(int32_t Value) { FRow = Value; }
  TCustomTulGrid* Grid() const { return FGrid; }
  void SetGrid(TCustomTulGrid* Value) { FGrid = Value; }
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value) { FIndex = Value; }
  int32_t ContentCount() const { return static_cast<int32_t>(FContents.size()); }
  TCustomTulContent* Content() const { return FContents[static_cast<size_t>(FIndex)].get(); }
  int32_t SuorKasittely() const { return FSuorKasittely; }
  void SetSuorKasittely(int32_t Value) { FSuorKasittely = Value; }
  bool TulostaHistoria() const { return FTulostaHistoria; }
  void SetTulostaHistoria(bool Value) { FTulostaHistoria = Value; }

  // The current content's fields.
  const QString& Ehto() const { return Content()->Ehto; }
  virtual void SetEhto(const QString& Value);
  const QString& Teksti() const { return Content()->Teksti; }
  void SetTeksti(const QString& Value) { Content()->Teksti = Value; }
  const QString& Tieto() const { return Content()->Tieto; }
  // A leading "#LKM#", "#SUM#", "#AVG#" or "#REF#" is not kept.
  virtual void SetTieto(const QString& Value);
  virtual void AddContent();
  virtual void SetKurssityypit(const QString& Value);

  // Whether a data definition begins with an aggregate marker.
  static bool OnSolutyyppi(const QString& Tieto);

 private:
  int32_t FCol = 0;
  int32_t FRow = 0;
  TCustomTulGrid* FGrid = nullptr;
  int32_t FIndex = 0;
  std::vector<std::unique_ptr<TCustomTulContent>> FContents;
  int32_t FSuorKasittely = 0;
  bool FTulostaHistoria = false;
};

class TCustomTulGrid : public TObject {
 public:
  TCustomTulGrid();
  ~TCustomTulGrid() override;
  TCustomTulGrid(const TCustomTulGrid&) = delete;
  TCustomTulGrid& operator=(const TCustomTulGrid&) = delete;

  int32_t Count() const { return static_cast<int32_t>(FCells.size()); }
  TCustomTulCell* Cell(int32_t Index) const { return FCells[static_cast<size_t>(Index)].get(); }

  virtual std::unique_ptr<TCustomTulCell> CreateCell();
  // Reads a cell definition; consecutive definitions of one row and column
  // become the alternative contents of one cell, the last one current.
  virtual TCustomTulCell* AddCell(const QByteArray& Pala);

 private:
  std::vector<std::unique_ptr<TCustomTulCell>> FCells;
  int32_t FEdCol = -1;
  int32_t FEdRow = -1;
  TCustomTulCell* FEdCell = nullptr;
};
