// The registry-query filter of a timetabling view: the user writes a search
// of a registry register, and the view shows only the objects whose cards
// the search finds.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "vakri/views/VakriZuzoderuzidHaku.h"

class TCustomForm;
class TLabel;
class TClientKannat;

// What the registry's search-line dialog gives back.
struct TVakriHakuDialogiTulos {
  QString Haku;         // the line as written
  QString HakuNimi;     // its readable form
  QString HakuArk;      // the line with the archive condition
  int32_t Koulu = 0;    // the school chosen in the dialog, 0 for none
  int32_t OppLaji = 0;  // the student kind chosen, 0 for none
};

class TVakriSelkarHaku : public TCustomVakriSelkarHaku {
 public:
  TVakriSelkarHaku() = default;

  int32_t HakuTyyppi() const { return FHakuTyyppi; }
  void SetHakuTyyppi(int32_t Value) { FHakuTyyppi = Value; }
  // Sorted card numbers found that belong to objects of the view's kind.
  const std::vector<int32_t>& HakuTulokset() const { return FHakuTulokset; }
  TSafeTList* Tarkistettavat() const { return FTarkistettavat; }
  void SetTarkistettavat(TSafeTList* Value) { FTarkistettavat = Value; }

  // Asks for the query and fetches the hits.
  void Hae();
  // True when the object passes the filter (everything passes without a query).
  bool FindOlio(TObject* Olio) const;
  void Clear() override;

 protected:
  // "(V1=\"n;n;...\")" of the cards of the recognised objects; empty for none.
  QString KorttinumeroEhto(TSafeTList* Oliot) const;

 private:
  bool NumeroLapi(int32_t Nro) const;
  bool HenkiloLapi(TObject* Olio) const;
  void VaroitaPuuttuvista() const;
  // Which register the search of a course view runs in; false on cancel.
  bool ValitseRekisteri();

  int32_t FHakuTyyppi = 0;
  std::vector<int32_t> FHakuTulokset;
  TSafeTList* FTarkistettavat = nullptr;
};

// Warn about objects without a registry card number before a search (true
// at every login to a school; the user can turn it off until the next; a
// per-login option, VakriGlobals).
bool& IlmoitaPuuttuvatKorttinumerot();

// The one-line question standing in for the registry's search-line dialog
// (caption, register, current line); false on cancel.
bool KysyHakuriviRivina(TKanta* Kanta, const QString& Otsikko, const QString& Haku, TVakriHakuDialogiTulos& Tulos);

// Opens the cards (card numbers as comma-separated text) in the registry
// client's register window, through the main screen's services; without
// them nothing opens.
bool AvaaSelkarsessaKaytossa();
void AvaaSelkarsessa(TKanta* Kanta, const QString& Korttinumerot);

// Shows a view's filter state in a label: the query (after its register
// when that is given) in bold, else the command's caption.
void AsetaHakuLabel(TLabel* Nimio, const QString& Haku, const QString& Tarkenne, bool Nakyva);

// Per recognised student of a course (or of a group, with its course), the
// period of the student's study record of the course: Numero the student's
// object index, Nimi the period as text. Empty without a registry session
// or a course card.
TPikaHakuOsumat HaeKurssinJaksotZuzoderuzid(TObject* Kohde);

// The registers of the registry session, else the program's list.
TClientKannat* SelkarRekisterit();
