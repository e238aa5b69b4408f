// The multi-card grid: one card-editor page edited for many record cards
// at once (one row per card, one column per field, a frozen name column),
// each changed card saved as its own change set; and its second mode, the
// rights of a page's fields per user group. The window around it holds
// the buttons, the filter panel, the help bubble and the find menu.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Forms.h"
#include "record/kentat.h"
#include "registry/cardeditor/CustomGridCtrl.h"

class TButton;
class TComboBox;
class TEdit;
class TGetWithParseriCache;
class TKanta;
class TKenttaMaaritys;
class TLabel;
class TMainMenu;
class TMenuItem;
class TMuutokset;
class TPanel;
class TRekKorttiBase;
class TSpeechBubbleControl;
class TSelkarGridCtrl;

enum TSelkarGridMode { grdNone, grdKentat, grdOikeudet };

// One cell of a row.
struct TKenttaData {
  // Field number (rights mode: the user group's card number).
  int32_t Kentta = 0;
  // Index of the showing column in the grid's column list, -1 when none.
  int Sarake = -1;
  QByteArray OrigData;
  QByteArray NykData;
  // Last updated from the population information system: not editable.
  bool VrkKentta = false;

  bool CanEdit() const { return !VrkKentta; }
  bool IsMuuttunut() const { return CanEdit() && NykData != OrigData; }
};
using TKenttaDataLista = std::vector<TKenttaData>;

// One user group of the rights mode.
struct TOikeusRyhma {
  int32_t Kortti = 0;
  QString Nimi;
  // "F", "R", "W", "RW" or empty.
  QByteArray GroupOikeus;
};
using TOikeusRyhmat = std::vector<TOikeusRyhma>;

// One field of the rights mode; the group lists are 16-bit little-endian
// group card numbers.
struct TOikeusKentta {
  int32_t Numero = 0;
  QString Nimi;
  QByteArray ReadOikeudet;
  QByteArray WriteOikeudet;
};
using TOikeusKentat = std::vector<TOikeusKentta>;

// One row: slot 0 the caption, slot i the value of the i-th field of the
// grid's list (rights mode: the letters of the i-th group).
class TSelkarKorttiData : public TObject {
 public:
  explicit TSelkarKorttiData(TSelkarGridCtrl* AOwner);

  void Init(TSafeTList* KenttaList, TRekKorttiBase* DataKortti);
  void InitOikeudet(const TOikeusRyhmat& Ryhmat, const QByteArray& ReadGroups, const QByteArray& WriteGroups);

  int Count() const { return static_cast<int>(FData.size()); }
  const TKenttaData& GetItem(int Index) const;
  void SetItem(int Index, const TKenttaData& Value);
  // Empty beyond the end.
  QByteArray GetData(int Index) const;
  // Ignores an index outside the slots; stores only a different value.
  void SetData(int Index, const QByteArray& Value);
  // The slot or nullptr.
  const TKenttaData* Slot(int Index) const {
    return Index >= 0 && Index < Count() ? &FData[static_cast<size_t>(Index)] : nullptr;
  }

  bool IsMuuttunut() const;
  int MuuttuviaTietoja(int MuutosSarake) const;
  void RevertChanges(int Sarake);
  void GetMuutokset(TMuutokset* Muutokset);
  QByteArray GetReadOikeudet() const;
  QByteArray GetWriteOikeudet() const;

  QString Caption() const;
  void SetCaption(const QString& Value);
  int32_t KorttiNum() const { return FKortti; }
  void SetKorttiNum(int32_t Value) { FKortti = Value; }
  TSelkarGridCtrl* Owner() const { return FOwner; }
  const QString& SaveErrorStr() const { return FSaveErrorStr; }
  void SetSaveErrorStr(const QString& Value) { FSaveErrorStr = Value; }
  bool SaveError() const { return !FSaveErrorStr.isEmpty(); }

 private:
  QByteArray OikeusLista(QChar Kirjain) const;

  TKenttaDataLista FData;
  int32_t FKortti = 0;
  TSelkarGridCtrl* FOwner = nullptr;
  QString FSaveErrorStr;
};

// ---------------------------------------------------------------------------
// Typed columns: each reads its row's slot PaikkaNro.

// A sum-row text kept until the grid's values or shown rows change: the
// sum reads every shown row, and a repaint would otherwise redo it.
struct TSummaMuisti {
  uint64_t Versio = UINT64_MAX;
  int Rivit = -1;
  QString Teksti;
};

class TSelkarTxtSarake : public customgridctrl::TCustomSarake {
 public:
  TSelkarTxtSarake();
  // The column's own position for every row: rows sorted by it keep their
  // order.
  int IntValue(TObject* Olio) override;
  QString TextValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;
};

class TSelkarHetuSarake : public TSelkarTxtSarake {
 public:
  TSelkarHetuSarake();
  QString TextValue(TObject* Olio) override;
};

class TSelkarMemoSarake : public customgridctrl::TCustomMemoSarake {
 public:
  TSelkarMemoSarake();
  QString TextValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;
};

class TSelkarDecimalSarake : public customgridctrl::TCustomDecimalSarake {
 public:
  TSelkarDecimalSarake();
  double DecimalValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QString DisplayText(TObject* Olio) override;
  void PaintSumma() override;

 private:
  TSummaMuisti FSumma;
};

class TSelkarPvmSarake : public customgridctrl::TCustomSarake {
 public:
  TSelkarPvmSarake();
  int IntValue(TObject* Olio) override;
  QString TextValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;
};

class TSelkarKloSarake : public TSelkarPvmSarake {
 public:
  TSelkarKloSarake();
  int IntValue(TObject* Olio) override;
  QString TextValue(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;
};

class TSelkarMurtoSarake : public customgridctrl::TCustomMurtoSarake {
 public:
  TSelkarMurtoSarake();
  TMurtoLuku MurtoValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QString DisplayText(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;
  void PaintSumma() override;

 private:
  TSummaMuisti FSumma;
};

class TSelkarRastiSarake : public customgridctrl::TCustomRastiSarake {
 public:
  TSelkarRastiSarake();
  int IntValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;
  void PaintSumma() override;

 private:
  TSummaMuisti FSumma;
};

class TSelkarValintaSarake : public customgridctrl::TCustomComboSarake {
 public:
  TSelkarValintaSarake();
  // The choices: the rows of a text multi-value, all shown.
  void SetRol(const QByteArray& Value);
  // Flags text ("1" at a choice's place hides it) and the layout's list of
  // 16-bit choice numbers.
  void SetHiddenRolStr(const QByteArray& SSPiilotetut, const QByteArray& OwnPiilotetut);
  const std::vector<QString>& Rol() const { return FRol; }
  const std::vector<uint8_t>& HiddenRol() const { return FHiddenRol; }

  QStringList ComboItems() override;
  QString TextValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;

 private:
  std::vector<QString> FRol;
  std::vector<uint8_t> FHiddenRol;
};

class TSelkarLinkSarake : public customgridctrl::TCustomComboSarake {
 public:
  TSelkarLinkSarake();
  const QString& KantaNimi() const { return FKantaNimi; }
  void SetKantaNimi(const QString& Value) { FKantaNimi = Value; }
  const QString& LinkMuoto() const { return FLinkMuoto; }
  void SetLinkMuoto(const QString& Value) { FLinkMuoto = Value; }
  const QString& HakuFilter() const { return FHakuFilter; }
  void SetHakuFilter(const QString& Value) { FHakuFilter = Value; }

  TPikaHakuOsumat LinkItems(TObject* Sender) override;
  QString TextValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
  QByteArray MakeSaveData(const QString& Value) override;

  // The most hits asked for a typed text.
  static int MaxOsumat(const QString& Kirjoitettu);

 private:
  QString FKantaNimi;
  QString FLinkMuoto;
  QString FHakuFilter;
};

class TSelkarOikeusSarake : public customgridctrl::TCustomOikeusSarake {
 public:
  TSelkarOikeusSarake();
  QString TextValue(TObject* Olio) override;
  TColor BrushColor(TObject* Olio) override;
};

// The message of a typed text a column cannot store (a date, a time or a
// number that does not parse); empty when it can.
QString SelkarSyoteVirhe(customgridctrl::TCustomSarake* Sarake, const QString& Teksti);

// ---------------------------------------------------------------------------
// The grid

class TSelkarGridCtrl : public customgridctrl::TCustomGridCtrl {
 public:
  // Light red of a required or recommended empty cell.
  static constexpr TColor PuuttuvaVari = 0x00D0CBFF;  // RGB 255, 203, 208

  explicit TSelkarGridCtrl(TComponent* AOwner = nullptr);
  ~TSelkarGridCtrl() override;

  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& Value) { FAakkostus = Value; }
  const TIntegerArray& Kortit() const { return FKortit; }
  void SetKortit(const TIntegerArray& Value);
  TSafeTList* Kentat() const { return FKentat; }
  void SetKentat(TSafeTList* Value);
  TPikaHakuOsumat Ryhmat() const;
  void SetRyhmat(const TPikaHakuOsumat& Value);
  TOikeusKentat* OikeusKentat() const { return FOikeusKentat; }
  void SetOikeusKentat(TOikeusKentat* Value);
  const TOikeusRyhmat& OikeusRyhmat() const { return FRyhmat; }

  TSelkarGridMode GridMode() const { return FGridMode; }
  // Grows whenever a value or the shown rows may have changed.
  uint64_t Versio() const { return FVersio; }
  void Muuttui() { ++FVersio; }
  bool TallennettujaMuutoksia() const { return FTallennettujaMuutoksia; }
  customgridctrl::TCustomSarake* FilterSarake() const { return FFilterSarake; }
  TSafeTList* OlioCache() const { return FOlioCache.get(); }
  TMenuItem* PeruutaRiviMnu() const { return FPeruutaRiviMnu; }
  TMenuItem* PeruutaSarakeMenu() const { return FPeruutaSarakeMenu; }

  int IndexOfSarake(int32_t KenttaNumero) const;
  bool IsMuuttunut() const;
  void Muuttuvia(int& Total, int& Hidden) const;
  bool CheckMuutos(int Sarake, const QByteArray& NewData, QString& Virhe) const;
  void FilterLista(const QString& Show, const QString& Hide, int32_t KenttaNum);
  void RevertChanges(TObject* Sender);
  void TallennaMuutokset();
  void TallennaOikeudet();
  QString GetCachedString(const QString& KantaNimi, const QString& Aakkostus, int32_t Kortti);

  // A row from a card already read (the loader and the benchmarks).
  TSelkarKorttiData* LisaaRivi(const QString& Otsikko, int32_t Kortti, TRekKorttiBase* DataKortti);
  // The row of a card, nullptr when it has none.
  TSelkarKorttiData* Rivi(int32_t Kortti) const;

  // The grid's link picker over the open link editor.
  void OpenLinkPicker(TObject* Sender);
  void SarakeFocused(TObject* Sender);

  TNotifyEvent OnCheckMuutokset;
  // The focused column's help text (card mode).
  std::function<void(const QString& Tooltip)> OnTooltip;

 protected:
  bool SarakeEdit(TObject* Sender, TObject* EditOlio, customgridctrl::TCustomSarake* Sarake, const QString& Data,
                  const QString& OrigData);
  void LuoSarakkeet();
  customgridctrl::TCustomSarake* LuoSarake(TKenttaMaaritys* Maaritys);
  void VapautaRivit();
  void CheckMuutokset();

 private:
  TKanta* FKanta = nullptr;
  QString FAakkostus;
  TIntegerArray FKortit;
  TSafeTList* FKentat = nullptr;
  std::unique_ptr<TGetWithParseriCache> FCache;
  TMenuItem* FPeruutaRiviMnu = nullptr;
  TMenuItem* FPeruutaSarakeMenu = nullptr;
  bool FTallennettujaMuutoksia = false;
  TOikeusRyhmat FRyhmat;
  TOikeusKentat* FOikeusKentat = nullptr;
  TSelkarGridMode FGridMode = grdNone;
  std::unique_ptr<TSafeTList> FOlioCache;
  std::unordered_set<int32_t> FRivinKortit;
  customgridctrl::TCustomSarake* FFilterSarake = nullptr;
  QString FLastShowFilter;
  QString FLastHideFilter;
  int32_t FLastFilterSarake = 0;
  uint64_t FVersio = 0;
};

// ---------------------------------------------------------------------------
// The window

class TSelkarGridFrm : public TForm {
 public:
  // The user's general setting that keeps the filter panel open.
  static constexpr int32_t RajausAsetus = 350;

  explicit TSelkarGridFrm(TComponent* AOwner = nullptr);
  ~TSelkarGridFrm() override;

  TPanel* GridPnl = nullptr;
  TButton* SaveAndExitBtn = nullptr;
  TButton* SaveBtn = nullptr;
  TButton* RevertChangesBtn = nullptr;
  TButton* CloseBtn = nullptr;
  TPanel* OhjePnl = nullptr;
  TPanel* RajausPnl = nullptr;
  TLabel* SarakeLbl = nullptr;
  TLabel* NaytaLbl = nullptr;
  TLabel* PiilotaLbl = nullptr;
  TComboBox* SarakeCbo = nullptr;
  TEdit* NaytaEdit = nullptr;
  TEdit* PiilotaEdit = nullptr;
  TButton* FilterBtn = nullptr;
  TMainMenu* MainMnu = nullptr;
  TMenuItem* EtsiMnu = nullptr;
  TMenuItem* EtsiFirstMnu = nullptr;
  TMenuItem* EtsiNextMnu = nullptr;
  TMenuItem* NaytaMnu = nullptr;
  TMenuItem* RajauspaneeliMnu = nullptr;

  TSelkarGridCtrl* GridCtrl() const { return FGridCtrl; }
  TSpeechBubbleControl* TooltipCtrl() const { return FTooltipCtrl; }

  TKanta* Kanta() const;
  void SetKanta(TKanta* Value);
  QString Aakkostus() const;
  void SetAakkostus(const QString& Value);
  TSafeTList* Kentat() const;
  void SetKentat(TSafeTList* Value);
  const TIntegerArray& Kortit() const;
  void SetKortit(const TIntegerArray& Value);
  TOikeusKentat* OikeusKentat() const;
  void SetOikeusKentat(TOikeusKentat* Value);
  TPikaHakuOsumat Ryhmat() const;
  void SetRyhmat(const TPikaHakuOsumat& Value);
  // At least one save went through while the window was open.
  bool IsMuuttunut() const;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void SaveBtnClick(TObject* Sender);
  void SaveAndExitBtnClick(TObject* Sender);
  void RevertChangesBtnClick(TObject* Sender);
  void CloseBtnClick(TObject* Sender);
  void TeeFilterHaku(TObject* Sender);
  void FilterEditKeyPress(TObject* Sender, QChar& Key);
  void FilterComboChange(TObject* Sender);
  void RajaaSarake(TObject* Sender);
  void RajauspaneeliMnuClick(TObject* Sender);
  void EtsiMnuClick(TObject* Sender);
  void EtsiFirstMnuClick(TObject* Sender);
  void EtsiNextMnuClick(TObject* Sender);
  void PaivitaPainikkeet(TObject* Sender);
  void ShowTooltip(const QString& Tooltip);

  bool SarakeGoEditing(customgridctrl::TCustomSarake* Sarake, TObject* Olio);
  bool SarakeAlwaysShowHint(customgridctrl::TCustomSarake* Sarake, TObject* Olio);
  QString SarakeHintText(customgridctrl::TCustomSarake* Sarake, TObject* Olio);

  // The rights legend shown in the help bubble in rights mode.
  static QString OikeusSelite();

 private:
  void TaytaFilterLista();
  // The grid's height: down to the help panel, or the buttons.
  void SovitaGridPnl();
  const TKenttaData* SolunData(customgridctrl::TCustomSarake* Sarake, TObject* Olio) const;

  TSelkarGridCtrl* FGridCtrl = nullptr;
  TSpeechBubbleControl* FTooltipCtrl = nullptr;
};
