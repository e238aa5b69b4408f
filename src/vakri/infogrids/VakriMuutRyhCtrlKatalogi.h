// The catalogue of selectable entity-grid columns: one line per column,
// grouped by column families, for the column chooser.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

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
