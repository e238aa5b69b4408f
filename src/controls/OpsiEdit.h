// The curriculum editor and the course and curriculum picker as the common
// dialogs see them. The grade model fills the tree and the lists; until it
// does, they hold what their owner hands them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ExtCtrls.h"

class TRekKortti;
class TMuutokset;

// One course row of a list or tree: card number and shown text.
struct TOpsiKurssiRivi {
  int32_t Numero = 0;
  QString Teksti;
  bool Valittu = false;
};

// A list of course rows with single or multiple selection.
class TOpsiKurssiValinta {
 public:
  std::vector<TOpsiKurssiRivi> Rivit;
  bool MultiSelect() const { return FMultiSelect; }
  // Leaving multiple selection keeps only the first chosen row.
  void SetMultiSelect(bool Value);
  // Without multiple selection choosing a row drops the others.
  void SetSelected(int Index, bool Value);
  std::vector<int32_t> ValitutNumerot() const;
  QString ValitutTekstit() const;

 private:
  bool FMultiSelect = false;
};

class TOpsiEdit : public TPanel {
 public:
  explicit TOpsiEdit(TComponent* AOwner = nullptr);

  bool KurssitVisible = false;
  bool OpsitVisible = false;
  bool AllowDragging = false;
  bool FAllowKurssiChange = false;
  TRekKortti* FSuoritusKortti = nullptr;
  TMuutokset* FOppSuorMuutokset = nullptr;

  void HaeOpsit(const QString& SearchLine) { FOpsiHaku = SearchLine; }
  QString OpsiHaku() const { return FOpsiHaku; }
  const QString& Kurssihaku() const { return FKurssihaku; }
  void SetKurssihaku(const QString& Value) { FKurssihaku = Value; }

  QByteArray Maaritys() const { return FMaaritys; }
  // A new definition rebuilds the tree from it.
  void SetMaaritys(const QByteArray& Value);
  QByteArray Rakenne() const { return FRakenne; }
  void SetRakenne(const QByteArray& Value) { FRakenne = Value; }
  QByteArray GetPuuMaaritys() const { return FRakenne; }
  // True when the definition may be saved.
  bool CheckOpsiMaaritys();
  std::function<bool()> OnCheckMaaritys;

  // The courses of the tree in tree order.
  TOpsiKurssiValinta Puu;
  // Finds the first course after position Alku (-1: from the start) whose
  // name is the text, or, without one, contains it (case ignored) when
  // TarkkaEnsin; selects it and returns its position, -1 when none.
  int EtsiKurssi(const QString& Teksti, int Alku, bool TarkkaEnsin);

 private:
  QString FOpsiHaku;
  QString FKurssihaku;
  QByteArray FMaaritys;
  QByteArray FRakenne;
};

// Hook of the curriculum tree: the course card of the chosen node.
using TOpsiNodeSelectEvent = std::function<void(TObject* Sender, int32_t Kurssi)>;

class TKurssiOpsiPaneeli : public TPanel {
 public:
  explicit TKurssiOpsiPaneeli(TComponent* AOwner = nullptr);

  bool KurssitVisible = false;
  bool OpsitVisible = false;
  int KurssiAakkostus = 0;
  QString HakuRajoitus;
  TOpsiNodeSelectEvent OnNodeSelect;
  TNotifyEvent OnListDblClick;

  TOpsiKurssiValinta KurssiLista;
  TOpsiKurssiValinta OpsiPuu;

  void HaeOpsit(const QString& SearchLine) { FOpsiHaku = SearchLine; }
  QString OpsiHaku() const { return FOpsiHaku; }
  const QString& Kurssihaku() const { return FKurssihaku; }
  void SetKurssihaku(const QString& Value) { FKurssihaku = Value; }

  int ActivePageIndex() const { return FActivePageIndex; }
  void SetActivePageIndex(int Value);
  int32_t ValOpsi() const { return FValOpsi; }
  void SetValOpsi(int32_t Value) { FValOpsi = Value; }

  // The chosen rows of the active page.
  const TOpsiKurssiValinta& Valinta() const { return FActivePageIndex == 1 ? OpsiPuu : KurssiLista; }
  // The one chosen course; -1 when none or several.
  int32_t ValKurssi() const;
  void SetValKurssi(int32_t Value);
  QString ValKurssiStr() const { return Valinta().ValitutTekstit(); }
  int ValKurssiLkm() const { return static_cast<int>(Valinta().ValitutNumerot().size()); }

  // A double click on a course list row.
  void ListDblClick(int Index);

 private:
  QString FOpsiHaku;
  QString FKurssihaku;
  int FActivePageIndex = 0;
  int32_t FValOpsi = -1;
};
