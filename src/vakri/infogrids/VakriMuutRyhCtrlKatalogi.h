// The catalogue of selectable entity-grid columns: one line per column,
// grouped by column families, for the column chooser.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"

class TCustomRyhCtrl;
class TResTiedotCtrl;
class TRyhSarake;
class TSafeStringList;
class TVakriKoulu;

// The whole catalogue for the school's current features and registry
// column queries (a school of nullptr: no conditional lines, no queries).
std::unique_ptr<TSafeStringList> EntiteettiSarakeKatalogi(const TVakriKoulu* Koulu);

// One catalogue line: number, caption, tab caption and guidance, each text
// in double quotes with a quote inside doubled.
QString SarakeKatalogiRivi(int Nro, const QString& Caption, const QString& Tabi, const QString& Ohje);

// The fields of a catalogue line (number, caption, tab, guidance), quotes
// removed and doubled quotes read back as one.
QStringList SarakeKatalogiKentat(const QString& Rivi);

// ---- a grid's own column table

// What a grid binds to a column of its table beside the edit mode.
enum TSarakeRiviLisa : uint8_t {
  srlInfo = 1,         // an information column
  srlPicker = 2,       // the grid's list picker
  srlLaskuPicker = 4,  // the billing-code picker of the entity-grid base
  srlPvm = 8,          // the date button
  srlNimi = 16,        // the name column
};

// One row of an entity grid's column table, in display order.
struct TSarakeRivi {
  int Nro;
  std::function<TRyhSarake*()> Luo;  // empty: the column is not offered
  int Teksti;
  const char* Caption;
  int HintTeksti;
  const char* Hint;  // nullptr: no hint
  int Leveys;        // default width in design pixels
  TSarakeEditMode Edit;
  uint8_t Lisa;
};

template <typename T>
std::function<TRyhSarake*()> SarakeRiviUusi() {
  return [] { return new T; };
}

// The grid's column helper: adds the column when the school shows its number.
using TSarakeLisaaja =
    std::function<TRyhSarake*(TRyhSarake* Sarake, int Nro, const QString& Caption, int Oletus, const QString& Hint)>;

// The object-index column "Indeksi" of the administrators' diagnostic mode,
// number Nro, 50 pixels wide: none where the school's layout hides it; at
// the layout's position unless a fixed Paikka is given.
TRyhSarake* LisaaIdxSarake(TCustomRyhCtrl* Grid, const TVakriKoulu* Koulu, int32_t Nro, bool AllowSelect,
                           bool NoAutoSize = false, int32_t Paikka = -1);

// Makes the table's columns through Lisaa and binds their editors to Grid;
// Tehty is told each column made. Returns the name column (or nullptr).
TRyhSarake* LisaaSarakeRivit(TResTiedotCtrl* Grid, const TSarakeRivi* Rivit, size_t Lkm, const TSarakeLisaaja& Lisaa,
                             const std::function<void(const TSarakeRivi& Rivi, TRyhSarake* Sarake)>& Tehty = {});
