// The search-and-pick window "Hae": the caller picks classes, teachers,
// rooms, staff, other resources, students or groups of a school from a
// grid per kind on tabs, and reads the picked objects, the first of them
// and their names joined with commas ("*" for all).
#pragma once

#include <QString>
#include <memory>

#include "platform/Forms.h"
#include "vakri/trays/VakriHaeTiedot.h"
#include "vakri/model/VakriViite.h"

class TAction;
class TActionList;
class TButton;
class TLabel;
class TMainMenu;
class TMenuItem;
class TNaytaTiedotCtrl;
class TPageControl;
class TPopupMenu;
class TPanel;
class TSafeTList;
class TTabSheet;
class TVakriBaseClass;
class TVakriKoulu;

class THaeForm : public TForm {
 public:
  explicit THaeForm(TComponent* AOwner = nullptr);
  ~THaeForm() override;

  TLabel* SelkarHakuLbl = nullptr;
  TPageControl* HaeTabs = nullptr;
  TTabSheet* SivuLuokat = nullptr;
  TTabSheet* SivuOpettajat = nullptr;
  TTabSheet* SivuHuoneet = nullptr;
  TTabSheet* SivuHenkilot = nullptr;
  TTabSheet* SivuMuut = nullptr;
  TTabSheet* SivuOpiskelijat = nullptr;
  TTabSheet* SivuRyhmat = nullptr;
  TPanel* AlaPaneeli = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnSulje = nullptr;
  TMainMenu* MainMenu = nullptr;
  TMenuItem* ToiminnotMenu = nullptr;
  TMenuItem* HaeMenu = nullptr;
  TMenuItem* SuljeMenu = nullptr;
  TMenuItem* EtsiMenu = nullptr;
  TMenuItem* EtsiHakusanallaMenu = nullptr;
  TMenuItem* EtsiSeuraavaMenu = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* Enter = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  const QString& Nakyvat() const { return FNakyvat; }
  void SetNakyvat(const QString& Value) { FNakyvat = Value; }
  uint8_t HakuLaji() const { return FHakuLaji; }
  void SetHakuLaji(uint8_t Value) { FHakuLaji = Value; }
  TSafeTList* Naytettavat() const { return FNaytettavat; }
  void SetNaytettavat(TSafeTList* Value) { FNaytettavat = Value; }
  TSafeTList* HakuKohteet() const { return FKohteet; }
  void SetHakuKohteet(TSafeTList* Value) { FKohteet = Value; }
  const QString& Hakurivi() const { return FHakurivi; }
  void SetHakurivi(const QString& Value) { FHakurivi = Value; }
  bool MoniValinta() const { return FMoniValinta; }
  void SetMoniValinta(bool Value) { FMoniValinta = Value; }
  bool NaytaSummat() const { return FNaytaSummat; }
  void SetNaytaSummat(bool Value) { FNaytaSummat = Value; }
  bool HaeOppLk() const { return FHaeOppLk; }
  void SetHaeOppLk(bool Value) { FHaeOppLk = Value; }
  bool HaeLyhCap() const { return FHaeLyhCap; }
  void SetHaeLyhCap(bool Value) { FHaeLyhCap = Value; }
  TNotifyEvent OnListaClick;
  void SetParentForm(TCustomForm* Value);
  TSafeTList* HakuTulokset() const { return FHakuTulokset.get(); }
  TVakriBaseClass* HakuRes() const { return FHakuRes; }

  // The grid of a kind (nullptr until a tab of it is first shown) and the
  // grid of the active tab.
  TNaytaTiedotCtrl* Ctrl(THaeLaji Laji) const { return FCtrls[Laji]; }
  TNaytaTiedotCtrl* AktCtrl() const { return FAktCtrl; }
  TTabSheet* Sivu(THaeLaji Laji) const;

  void Init();
  void FormShow();
  void HaeTabsChange(TObject* Sender);
  void HaeBtnClick(TObject* Sender);
  void btnSuljeClick(TObject* Sender);
  void ValitseSarakkeetMenuClick(TObject* Sender);
  void EtsiMenuClick(TObject* Sender);
  void SelkarHakuLblClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  void AsetaHakuLabel();
  void RakennaSarakkeet();

  TVakriKoulu* FKoulu = nullptr;
  QString FNakyvat;
  uint8_t FHakuLaji = 0;
  TSafeTList* FNaytettavat = nullptr;
  TSafeTList* FKohteet = nullptr;
  QString FHakurivi;
  bool FMoniValinta = true;
  bool FNaytaSummat = false;
  bool FHaeOppLk = false;
  bool FHaeLyhCap = false;
  std::unique_ptr<TSafeTList> FHakuTulokset;
  TVakriViite<TVakriBaseClass> FHakuRes;
  TNaytaTiedotCtrl* FCtrls[7] = {};
  TNaytaTiedotCtrl* FAktCtrl = nullptr;
  // The column-header menus of the grids (the groups' grid has none).
  std::unique_ptr<TPopupMenu> FSarakeMenut[7];
};

// The instance shared by the grouping, placement and course-selection
// windows: made at the first call, kept for the next; nullptr again once
// it is destroyed.
THaeForm* JaettuHaeForm();
