// The choice grids: students, classes, bars or course trays chosen by
// clicking their rows. One stored choice per tab of the host (the groups
// of a chain whose students change), how many of them hold a student, and
// a lock. The group-split grid adds a typed group identifier per student.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "record/kentat.h"
#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"

class TPalkki;

class TValintaRyhCtrl : public TCustomRyhCtrl {
 public:
  // Its column widths are not the layout the display grids store.
  bool TallentaaLeveydet() const override { return false; }
  RYH_CTRL_KOPIO(TValintaRyhCtrl)
  explicit TValintaRyhCtrl(TComponent* AOwner = nullptr);
  ~TValintaRyhCtrl() override;

  // Builds the columns; the host sets Koulu, Moodi and SelectedAliOlio
  // first. The base only removes them.
  virtual void CreateValintaSarakkeet();

  // The grouping mode the grid was made for (not the grouping grid's own).
  TRyhMoodi Moodi() const { return FValintaMoodi; }
  void SetMoodi(TRyhMoodi Value) { FValintaMoodi = Value; }
  bool Lukittu() const { return FLukittu; }

  TRawStringList* ValintaListat() override { return FValintaListat.get(); }
  // A new list of the objects of stored list Index, sorted by resource type
  // and caption; vanished ones are skipped.
  TSafeTList* ValintaOlioLista(int Index) override;
  void PaivitaValintalista(int Index) override;
  void PaivitaDisabledLista(int Ohita);
  int OppilaanValinnat(TObject* Item) override;
  bool RyhmittelynValintaRuudukko() const override { return true; }
  void RyhmaLukittuMode(bool Lukittu) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  // A column made here: choosable, given its caption, width and maximum.
  TRyhSarake* LisaaSarake(TRyhSarake* Sarake, int Teksti, const QString& Oletus, int Leveys, int MaxLeveys = 0);
  // Whether column Nro of the family is shown and its width (96 dpi, 0 =
  // default): the list window's family when its settings text is not
  // empty, else the grouping window's (Nro - 10000).
  bool SarakeNakyy(int Nro, int& Koko) const;

 private:
  bool FLukittu = false;
  std::unique_ptr<TRawStringList> FValintaListat;
  TRyhMoodi FValintaMoodi = ryhNormaali;
};

class TOppValintaRyhCtrl : public TValintaRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TOppValintaRyhCtrl)
  using TValintaRyhCtrl::TValintaRyhCtrl;
  void CreateValintaSarakkeet() override;
};

class TLkValintaRyhCtrl : public TValintaRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TLkValintaRyhCtrl)
  using TValintaRyhCtrl::TValintaRyhCtrl;
  void CreateValintaSarakkeet() override;
};

class TPalValintaRyhCtrl : public TValintaRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TPalValintaRyhCtrl)
  using TValintaRyhCtrl::TValintaRyhCtrl;
  void CreateValintaSarakkeet() override;
};

// Makes its two columns itself; its host never calls
// CreateValintaSarakkeet, which would remove them.
class TTarjotinValintaCtrl : public TValintaRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TTarjotinValintaCtrl)
  explicit TTarjotinValintaCtrl(TComponent* AOwner = nullptr);
};


// The identifier column of the group-split grid.
class TRyhmaJakoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaJakoSarake)
  QString GetEditTieto() override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  void PaintSumma() override;
  QString HintText(TObject* Olio) override;
  // "rows/0" with fewer than two distinct identifiers, else the count of
  // each identifier in sorted order joined by "/".
  QString SummaTeksti();
};

// The student choice grid of a split into several new groups: students
// sharing a typed identifier go into one new group.
class TRyhmaJakoRyhCtrl : public TOppValintaRyhCtrl {
 public:
  RYH_CTRL_KOPIO(TRyhmaJakoRyhCtrl)
  explicit TRyhmaJakoRyhCtrl(TComponent* AOwner = nullptr);
  ~TRyhmaJakoRyhCtrl() override;

  void CreateValintaSarakkeet() override;
  TFontStyles OnGetSarakeFontStyle(int Index) override;

  // The grid's edit event: sets the identifier of the edited row, or of
  // every selected row when the edited one is among them.
  bool RyhmaJakoEdit(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                     const QString& OrigData);
  const TPikaHakuOsumat& RyhmaJakoLista() const { return FRyhmaJakoLista; }
  // The entry of the row object; nullptr when it has none.
  const TPikaHakuOsuma* FindRyhmaJako(TObject* Olio) const;
  // The entries equal to the identifier letter for letter, as 4-byte
  // object indices in list order.
  QByteArray GetRyhmanOppilasBuffer(const QString& Ryhmatunnus) const;
  // The students of the bar's chain that carry the identifier.
  QByteArray GetRyhmanOppilasBuffer(const QString& Ryhmatunnus, TPalkki* Palkki) const;
  int32_t GetRyhmanOppilasLkm(const QString& Ryhmatunnus) const;
  // New lists the caller frees: the distinct identifiers (letter case
  // ignored, sorted), or those met along the bar's chain in first-seen order.
  TSafeStringList* GetRyhmatunnuksetLista() const;
  TSafeStringList* GetRyhmatunnuksetLista(TPalkki* Palkki) const;
  int32_t GetRyhmatunnuksetLkm() const;

 private:
  // One entry per row at the first edit: the row's object index and its
  // identifier (empty: stays in the old group).
  TPikaHakuOsumat FRyhmaJakoLista;
};

// The grouping grid's side-panel choice grid of the mode, owned by the grid,
// with its school, mode, sub-object and columns set; nullptr for a mode
// without one.
TCustomRyhCtrl* LuoApuValintaCtrl(TCustomRyhCtrl* Owner, TRyhMoodi Moodi, TVakriBaseClass* Olio);
