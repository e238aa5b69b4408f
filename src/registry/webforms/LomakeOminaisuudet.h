// The properties dialog of a web-form item or section: who may see and
// change it in the web service, carrying a field over to the student
// register, the contents of a selection list, the link view, defaults and
// display options. The editor shows only what applies to the kind at hand
// and writes the settings back on OK.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TComboBox;
class TCustomLomakeControl;
class TEdit;
class TGroupBox;
class TKanta;
class TLabel;
class TLomakeHakuruutu;
class TMemo;
class TNumCheckListBox;
class TPageControl;
class TPanel;
class TQuorAakkostusRivi;
class TRadioButton;
class TScrollBox;
class TTabSheet;

class TLomakeFieldProperties : public TForm {
 public:
  explicit TLomakeFieldProperties(TComponent* AOwner);
  ~TLomakeFieldProperties() override;

  TGroupBox* LukuFrame = nullptr;
  TRadioButton* LukuSallittu = nullptr;
  TRadioButton* LukuEhdollinen = nullptr;
  TPanel* LukuEhto = nullptr;
  TGroupBox* MuutosFrame = nullptr;
  TRadioButton* MuutosSallittu = nullptr;
  TRadioButton* MuutosKielletty = nullptr;
  TRadioButton* MuutosEhdollinen = nullptr;
  TPanel* MuutosEhto = nullptr;
  TGroupBox* ToimeenpanoFrame = nullptr;
  TRadioButton* ToimeenpanoAina = nullptr;
  TRadioButton* ToimeenpanoEiKoskaan = nullptr;
  TRadioButton* ToimeenpanoEhdollisesti = nullptr;
  TPanel* ToimeenpanoEhtoPnl = nullptr;
  TGroupBox* ValintaFrame = nullptr;
  TLabel* KenttaLbl = nullptr;
  TPanel* ValintaKentta = nullptr;
  TComboBox* OperCombo = nullptr;
  TGroupBox* EhtoGrp = nullptr;
  TEdit* EhtoKentta = nullptr;
  TRadioButton* VakioRad = nullptr;
  TRadioButton* HakuRad = nullptr;
  TLabel* LinkMuotoLbl = nullptr;
  TPanel* LinkMuotoPnl = nullptr;
  TPageControl* AsetuksetPCtrl = nullptr;
  TTabSheet* OminaisuudetTab = nullptr;
  TPanel* PropFrame = nullptr;
  TLabel* NimiLabel = nullptr;
  TEdit* NimiEdit = nullptr;
  TLabel* OletusLbl = nullptr;
  TPanel* OletusPnl = nullptr;
  TLabel* MerkkijaMaxLbl = nullptr;
  TEdit* MerkkijaMaxEdit = nullptr;
  TCheckBox* OletusHeti = nullptr;
  TCheckBox* PakollinenChk = nullptr;
  TCheckBox* OletusPakotaChk = nullptr;
  TCheckBox* Kopioitava = nullptr;
  TCheckBox* MerkkiLkmChk = nullptr;
  TEdit* MerkkiLkmEdit = nullptr;
  TLabel* MerkkiLkmLbl = nullptr;
  TCheckBox* Boldaa = nullptr;
  TCheckBox* NoPrint = nullptr;
  TCheckBox* DenyMoniriviAdd = nullptr;
  TLabel* MaxRowsLabel = nullptr;
  TEdit* MaxRowsEdit = nullptr;
  TTabSheet* OhjeTab = nullptr;
  TMemo* OhjeMemo = nullptr;
  TTabSheet* MultiOletusTab = nullptr;
  TScrollBox* OletusScrollBox = nullptr;
  TTabSheet* SliderTab = nullptr;
  TCheckBox* SliderChk = nullptr;
  TLabel* SliderMinLbl = nullptr;
  TEdit* SliderMinEdit = nullptr;
  TLabel* SliderMaxLbl = nullptr;
  TEdit* SliderMaxEdit = nullptr;
  TButton* Ok = nullptr;
  TButton* Hylkaa = nullptr;

  TCustomLomakeControl* Floater() const { return FFloater; }
  void SetFloater(TCustomLomakeControl* Value) { FFloater = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  TKanta* LinkKanta() const { return FLinkKanta; }
  void SetLinkKanta(TKanta* Value) { FLinkKanta = Value; }
  QString Nimi() const;
  void SetNimi(const QString& Value);
  // A group untouched by the user gives back the value it was given, so
  // that a value it cannot show (a read condition "X") is kept.
  QString ReadEhto() const { return EhtoArvo(0); }
  void SetReadEhto(const QString& Value) { AsetaEhto(0, Value); }
  QString WriteEhto() const { return EhtoArvo(1); }
  void SetWriteEhto(const QString& Value) { AsetaEhto(1, Value); }
  QString ToimeenpanoEhto() const { return EhtoArvo(2); }
  void SetToimeenpanoEhto(const QString& Value) { AsetaEhto(2, Value); }
  const QString& FilterField() const { return FFilterField; }
  void SetFilterField(const QString& Value) { FFilterField = Value; }
  QString FilterOper() const;
  void SetFilterOper(const QString& Value) { FFilterOper = Value; }
  QString FilterValue();
  void SetFilterValue(const QString& Value) { FValintaEhto = Value; }
  const QString& LinkMuoto() const { return FLinkMuoto; }
  void SetLinkMuoto(const QString& Value);
  bool Pakollinen() const;
  void SetPakollinen(bool Value);
  const QString& Oletusarvo() const { return FOletus; }
  void SetOletusarvo(const QString& Value);
  int32_t MerkkiLkm() const;
  void SetMerkkiLkm(int32_t Value);
  int32_t MerkkejaMax() const;
  void SetMerkkejaMax(int32_t Value);
  QString OhjeTeksti() const;
  void SetOhjeTeksti(const QString& Value);
  bool UseSlider() const;
  void SetUseSlider(bool Value);
  int32_t SliderMin() const;
  void SetSliderMin(int32_t Value);
  int32_t SliderMax() const;
  void SetSliderMax(int32_t Value);
  TNumCheckListBox* ValintaFilter() const { return FValintaFilter; }
  std::vector<QString> MultiDefaults();
  void SetMultiDefaults(const std::vector<QString>& Value);
  TQuorAakkostusRivi* MultiOletusKnt() const { return FMultiOletusKnt; }
  int32_t MaxRows() const;
  void SetMaxRows(int32_t Value);
  // A boolean field's default is asked as Yes or No.
  bool BooleanKentta() const { return FBoolean; }
  void SetBooleanKentta(bool Value) { FBoolean = Value; }

  void HideOletusMaaritys();
  void ShowMerkkiLkmRajaus();
  void ShowMerkkajaMax();
  void ShowOhjeTab();
  void ShowSliderTab();
  // The selection group, after the editor set what it shows.
  void ShowValinta();

  // The user's clicks.
  void LukuSallittuMouseUp(TObject* Sender);
  void ValintaKenttaMouseUp(TObject* Sender);
  void HakuRadMouseUp(TObject* Sender);
  void VakioRadMouseUp(TObject* Sender);
  void EhtoKenttaExit(TObject* Sender);
  void LinkMuotoPnlClick(TObject* Sender);
  void OletusPnlClick(TObject* Sender);
  void OletusPakotaChkClick(TObject* Sender);
  void MerkkiLkmChkClick(TObject* Sender);
  void SliderChkClick(TObject* Sender);
  void OletusRiviClick(TObject* Sender);
  void OkClick(TObject* Sender);
  // Shrinks over the hidden groups and sets the texts.
  void FormShow(TObject* Sender);

 private:
  QString EhtoArvo(int Ryhma) const;
  void AsetaEhto(int Ryhma, const QString& Value);
  void SetEhtoRadios(int Ryhma);
  // A radio or panel of a condition group chosen: asks for the condition.
  void EhtoRadioValittu(TObject* Sender);
  // Toimi runs also when the user checks R from the keyboard.
  void Nappaimistolla(TRadioButton* R, std::function<void(TObject*)> Toimi);
  // Checked by the dialog itself, not by the user.
  void Valitse(TRadioButton* R, bool Value = true);
  TLomakeHakuruutu* EhtoHakija();
  void UpdateValintaEnabled();
  void SetEhtoReadOnly(bool Value);
  void AsetaTekstit();

  QString FWriteEhto;
  QString FReadEhto;
  QString FToimeenpanoehto;
  TLomakeHakuruutu* FEhtoHakija = nullptr;
  TKanta* FKanta = nullptr;
  TKanta* FLinkKanta = nullptr;
  QString FValintaEhto;
  QString FValintaTxt;
  TCustomLomakeControl* FFloater = nullptr;
  QString FFilterField;
  QString FFilterOper;
  QString FTempHakuRivi;
  QString FLinkMuoto;
  QString FOletus;
  TNumCheckListBox* FValintaFilter = nullptr;
  TQuorAakkostusRivi* FMultiOletusKnt = nullptr;
  bool FBoolean = false;
  bool FNaytetty = false;
  bool FHiiriAlhaalla = false;
  int FAsetetaan = 0;
};
