// The group panels of the base-data window: what the teaching-group and
// other-task panels share (the commands on selected groups that lead to the
// group dialogs or to the student registry), and the teaching groups
// themselves, edited cell by cell in the group grid.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "vakri/basedata/VakriPerustietoListaRes.h"

class TJaaRyhmiinForm;
class TRyhma;
class TRyhmaResForm;
class TRyhmaTiedotCtrl;
class TSafeTList;

// The owner's check of a group's new list of resources of one kind:
// -2 refuses the edit, another negative keeps the old list, 0 or more saves.
using TVakriKysyTuplatEvent = std::function<int(TRyhma* Ryhma, TSafeTList* Resurssit)>;

class TCustomRyhmaPerusTietoEdit : public TResPerusTietoEdit {
 public:
  explicit TCustomRyhmaPerusTietoEdit(TComponent* AOwner = nullptr);
  ~TCustomRyhmaPerusTietoEdit() override;

  // Grid commands on the selected groups.
  void OpiskelijatRyhmiinClick(TObject* Sender);
  void RyhmanLuokatClick(TObject* Sender);
  // Sender is the menu item: its Tag picks the dialog on the other-task
  // panel (1 resources with students, 2 teaching groups).
  void RyhmanResurssitClick(TObject* Sender);
  // Sender the panel or a menu item lets the user widen the run to every
  // listed group.
  void ArviointikirjatClick(TObject* Sender);

  int32_t PerusTyyppi() const { return FPerusTyyppi; }
  TRyhmaResForm* ResFormi() const { return FResFormi; }
  TRyhmaResForm* RyhFormi() const { return FRyhFormi; }
  TRyhmaResForm* LktFormi() const { return FLktFormi; }
  TJaaRyhmiinForm* OppFormi() const { return FOppFormi; }

 protected:
  // Without a registry connection tells so (text 3655); false then.
  bool RekisteriYhteys() const;
  // The dialog for the grid's selection: centred, shown modally in silent
  // mode, and on OK the change feed read at once.
  void NaytaResFormi(TRyhmaResForm* Formi);
  TRyhmaResForm* LuoResFormi(const QString& Otsikko, const QString& Tabit);
  // The groups panel has no edit strip to fill.
  void NaytaValittu(TObject*) override {}

  int32_t FPerusTyyppi = 0;
  std::unique_ptr<TSafeTList> FValitutRyhmat;

 private:
  TRyhmaResForm* FResFormi = nullptr;
  TRyhmaResForm* FRyhFormi = nullptr;
  TJaaRyhmiinForm* FOppFormi = nullptr;
  TRyhmaResForm* FLktFormi = nullptr;
};

// The school's teaching groups (type 10).
class TRyhmaPerusTietoEdit : public TCustomRyhmaPerusTietoEdit {
 public:
  explicit TRyhmaPerusTietoEdit(TComponent* AOwner = nullptr);

  TResTiedotCtrl* LuoListaCtrl() override;
  // Only the info strip: the hour frame and the teachers' load.
  void LuoMuokkausPaneeli() override;
  uint32_t HaeUudetTiedot() override;
  bool TallennaSolu(TCustomRyhCtrl* Sender, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                    const QString& OrigData) override;

  void MuutaRyhmanKestoaClick(TObject* Sender);
  void PoistaValintojaVakristaClick(TObject* Sender);

  TRyhmaTiedotCtrl* Grid() const;
  TVakriKysyTuplatEvent OnKysyPaallekkaisyys;

 private:
  // The lock column: 1 all, 2 other schools, 3 students, 0 none.
  bool TallennaLukitus(TRyhma* Ryhma, const QString& Data);
  // A resource column: one item per bar of the group; false refuses.
  bool TallennaResurssit(TRyhma* Ryhma, int Kentta, TSafeTList* HakuLista, const QString& Data,
                         const QString& OrigData);
};
