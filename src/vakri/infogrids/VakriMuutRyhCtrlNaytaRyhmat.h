// Display grids of groups: the groups listed for choosing (following the
// column choice of the editable group grid), and the students of one group
// or course with the commands to move them to another group or to clear
// their choices.
#pragma once

#include <memory>

#include "record/kentat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriViite.h"

class TVakriBaseClass;

class TNaytaRyhmaTiedotCtrl : public TNaytaTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaRyhmaTiedotCtrl)
  explicit TNaytaRyhmaTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateNaytaSarakkeet() override;
};

class TNaytaRyhmanOppTiedotCtrl : public TNaytaOppTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TNaytaRyhmanOppTiedotCtrl)
  explicit TNaytaRyhmanOppTiedotCtrl(TComponent* AOwner = nullptr);
  ~TNaytaRyhmanOppTiedotCtrl() override;

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  TRyhma* AktiivinenRyhma() override;
  int GetSelkarValinnanJakso(TObject* Olio) override;

  TVakriBaseClass* Olio() const { return FOlio; }
  void SetOlio(TVakriBaseClass* Value) { FOlio = Value; }
  // The groups offered as move targets (a copy is kept).
  TSafeTList* MenuRyhmat() const { return FMenuRyhmat.get(); }
  void SetMenuRyhmat(const TSafeTList* Lista);
  // Per student (object index), the registry period of its choice.
  const TPikaHakuOsumat& SelkarValinnanJakso() const { return FSelkarValinnanJakso; }
  void SetSelkarValinnanJakso(const TPikaHakuOsumat& Value) { FSelkarValinnanJakso = Value; }

  TMenuItem* PoistaRyhMenu() const { return FPoistaRyhMenu; }
  TMenuItem* PoistaKurMenu() const { return FPoistaKurMenu; }
  TMenuItem* RyhmatMenu() const { return FRyhmatMenu; }

  // Every command item; the owner tells them apart by the tag (-1 clear the
  // choices, 0 remove the group choice, n move to the n-th listed group).
  TNotifyEvent OnMenuClick;

 private:
  void LuoRyhmanMenut();
  void MenuClick(TObject* Sender);

  TVakriViite<TVakriBaseClass> FOlio;
  std::unique_ptr<TSafeTList> FMenuRyhmat;
  TMenuItem* FPoistaRyhMenu = nullptr;
  TMenuItem* FPoistaKurMenu = nullptr;
  TMenuItem* FRyhmatMenu = nullptr;
  TPikaHakuOsumat FSelkarValinnanJakso;
};
