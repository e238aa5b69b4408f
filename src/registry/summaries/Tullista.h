// The list report as it is edited and printed: its columns, statistics
// counts, title, fonts and print settings.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "print/VirtualFont.h"

namespace tullista {

// One column (heading, field expression) or one statistics count (caption,
// search condition, last count).
class TDataTietue {
 public:
  TDataTietue(const QString& Otsikko, const QString& Koodi) : Header(Otsikko), Code(Koodi) {}
  QString Header;
  QString Code;
  QString Result;
};

using TDataLista = std::vector<std::unique_ptr<TDataTietue>>;

}  // namespace tullista

class TTulostusLista {
 public:
  TTulostusLista();
  TTulostusLista(const TTulostusLista&) = delete;
  TTulostusLista& operator=(const TTulostusLista&) = delete;

  // List font: cells and column headings.
  TVirtualFont Font;
  TVirtualFont HeaderFont;
  // The title, one entry per line.
  QStringList Header;
  tullista::TDataLista DataLista;
  tullista::TDataLista TilastoLista;
  bool Otsikot = false;
  bool MultiHeader = false;
  bool Numerointi = false;
  int32_t Numerointi1 = 0;
  int32_t Numerointi2 = 0;
  int32_t Rivivali = 15;
  int32_t Marginaali = 1;
  bool Varjostus = false;
  bool Pienenna = false;
  bool AutoDate = false;
  bool Sivunumerointi = false;

  void ClearLists();
  static void AddData(tullista::TDataLista* Lista, const QString& Otsikko, const QString& Koodi);
  // Index 0 or more: that entry; negative: the first with heading Otsikko.
  static void RemoveData(tullista::TDataLista* Lista, const QString& Otsikko, int Index);
};
