// The curriculum edit dialog, a student's own curriculum and the course
// picker, all on one form around the grade model's editor and picker.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "controls/OpsiEdit.h"
#include "platform/ActnList.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TClientOikeudet;

namespace opsiform {
// A user setting's signed 16-bit little-endian number; a value outside
// -32768..32767 is written as 0.
QByteArray Int16Raw(int32_t v);
int16_t RawInt16(const QByteArray& b, int pos);
}  // namespace opsiform
class TRekKortti;
class TMuutokset;
class TCustomMuutokset;

// The curriculum editors are built for their owner's protocol, but no
// command of the student register window opens them yet: none is named
// for it, so none is made up here.
class TOpsiEditForm : public TForm {
 public:
  explicit TOpsiEditForm(TComponent* AOwner = nullptr);
  ~TOpsiEditForm() override;

  TButton* Tallenna = nullptr;
  TButton* Hylkaa = nullptr;
  TButton* EtsiBtn = nullptr;
  TButton* SeuraavaBtn = nullptr;
  TButton* OkBtn = nullptr;
  TActionList* ActionList = nullptr;
  TAction* EtsiAct = nullptr;
  TAction* SeuraavaAct = nullptr;
  TOpsiEdit* OpsiEdit = nullptr;

  // Rights and user settings; the registry session's unless set.
  TClientOikeudet* Oikeudet() const;
  void SetOikeudet(TClientOikeudet* Value) { FOikeudet = Value; }

  QByteArray Maaritys() const { return GetMaaritys(); }
  void SetMaaritys(const QByteArray& Value);
  QByteArray GetMaaritys() const;
  bool Muutettu() const { return FMuutettu; }
  void SetMuutettu(bool Value) { FMuutettu = Value; }
  TRekKortti* SuoritusKortti() const { return FSuoritusKortti; }
  void SetSuoritusKortti(TRekKortti* Value);
  bool RakenneMuuttunut() const;
  QByteArray RakenneMaaritys() const;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void HylkaaClick(TObject* Sender);
  void PoistuClick(TObject* Sender);
  void EtsiBtnClick(TObject* Sender);

 protected:
  void DoShow() override;
  // The show-time set-up.
  virtual void AlustaNaytto();

  QByteArray FOpsiMaaritys;
  bool FOpsiMaaritysAsetettu = false;
  TRekKortti* FSuoritusKortti = nullptr;
  bool FMuutettu = false;
  QString FEtsittava;
  int FEtsiLahtien = -1;
  QByteArray FOrigPuuMaaritys;
  bool FAlustettu = false;

 private:
  TClientOikeudet* FOikeudet = nullptr;
};

class TOppOpsiEditForm : public TOpsiEditForm {
 public:
  explicit TOppOpsiEditForm(TComponent* AOwner = nullptr);
  ~TOppOpsiEditForm() override;

  TMuutokset* OppSuorMuutokset() const { return FOppSuorMuutokset.get(); }
  // Copies every collected change into MainMuutokset.
  void GetChanges(TCustomMuutokset* MainMuutokset);

 protected:
  void AlustaNaytto() override;

 private:
  std::unique_ptr<TMuutokset> FOppSuorMuutokset;
};

class TSelectKurssiForm : public TOpsiEditForm {
 public:
  static constexpr int32_t AsetusSivu = 180;

  explicit TSelectKurssiForm(TComponent* AOwner = nullptr);
  ~TSelectKurssiForm() override;

  TKurssiOpsiPaneeli* KurPaneeli() const { return FKurPaneeli; }
  // The course list's sort and display expression; empty keeps the
  // register's own.
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& Value) { FAakkostus = Value; }
  const QString& Haku() const { return FHaku; }
  void SetHaku(const QString& Value) { FHaku = Value; }
  const TOpsiNodeSelectEvent& OnTreeNodeSelect() const { return FOnTreeNodeSelect; }
  void SetOnTreeNodeSelect(const TOpsiNodeSelectEvent& Value) { FOnTreeNodeSelect = Value; }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value) { FMultiSelect = Value; }

  // The course the owner's field holds; kept, not acted on.
  int32_t SelectedKurssi() const;
  void SetSelectedKurssi(int32_t Value) { FSelectedKurssi = Value; }
  QString SelectedKurssiStr() const;
  int ValLkm() const;
  // Count and course numbers in the multi-value format; empty for none.
  QByteArray ValData() const;

 protected:
  void AlustaNaytto() override;
  void DoClose(TCloseAction& Action) override;

 private:
  void TallennaSivu();
  TKurssiOpsiPaneeli* FKurPaneeli = nullptr;
  QString FAakkostus;
  QString FHaku;
  TOpsiNodeSelectEvent FOnTreeNodeSelect;
  bool FMultiSelect = false;
  int32_t FSelectedKurssi = -1;
};
