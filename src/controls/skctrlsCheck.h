// Field controls that show a card field as check boxes or as multi-line
// text: the yes/no check box, the curriculum check box, the option string
// (one box per value-list entry) and the memo.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "controls/skctrls.h"
#include "controls/skctrlsEdit.h"
#include "platform/Controls.h"

class TMemo;
class TPanel;

// The box carries the field's caption itself. A ticked row is stored as "1" and an unticked one as
// empty data, so emptiness is what tells the two apart.
class TQuorCheckBox : public TCaptionControl {
 public:
  explicit TQuorCheckBox(TComponent* AOwner = nullptr);

  TCaptionKind CaptionKind() const override { return ckCheckBox; }
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlExit(TObject* Sender) override;
  bool RowFilled(int Row) override;
  void ArrangeRows() override;
  void WriteCaption(const QString& Value) override;
  void WritePaintAttentionColor(bool Value) override;
  TColor RowColor() override;
  void StyleRowControl(TControl* RowControl) override;
  void HighlightRow(TControl* RowControl, bool Highlight) override;
  void RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) override;
  bool SetRowsColor(TColor Color) override;
  void EnableControl(bool OnOff) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;
  void SetControlFontStyle(TFontStyles Style) override;

  // True for exactly "1", which is stricter than the test that ticks the box in ShowRowData.
  bool GetDataBoolean();
  skctrls::TCustomCheckBox* Box(int Index) const;

 protected:
  void Paint() override;
  // The width the boxes leave free at the right (help icon, renaming room).
  int RightReserve() const;
};

// A check box for fields whose ticked value is a byte string of their own instead of "1".
class TQuorOpsiCheckBox : public TQuorCheckBox {
 public:
  explicit TQuorOpsiCheckBox(TComponent* AOwner = nullptr) : TQuorCheckBox(AOwner) {}
  void ShowRowData(int Row, const QByteArray& Data) override;
  QByteArray GetLineData(int Index) override;

 private:
  // The bytes last given to ShowRowData. The box remembers just ticked or not, so GetLineData
  // takes the value from here while it is ticked.
  QByteArray FOpsiMaar;
};

// Packs a set of ticks into one string of '0' and '1', a character per value-list entry. The row
// itself is a bare panel; SetRolString puts the boxes on it.
class TQuorOptioStringCtrl : public TCaptionControl {
 public:
  explicit TQuorOptioStringCtrl(TComponent* AOwner = nullptr);
  ~TQuorOptioStringCtrl() override;

  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ArrangeRows() override;
  void WritePaintAttentionColor(bool Value) override;
  TColor RowColor() override;
  void StyleRowControl(TControl* RowControl) override;
  bool SetRowsColor(TColor Color) override;
  void EnableControl(bool OnOff) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;

  // An empty Rol deletes the boxes; otherwise new ones are made and added to FCheckBoxList.
  void SetRolString(const QByteArray& Rol, const QByteArray& Piilotetut);
  int CheckBoxCount() const { return static_cast<int>(FCheckBoxList.size()); }
  // An Idx out of range is ignored. Disabling also unticks the box, so its '1' leaves the stored
  // value.
  void EnableCheckBox(int Idx, bool Value);
  bool Checked(int Idx) const;
  // Idx 1-based in the displayed order; nullptr out of range.
  skctrls::TCustomCheckBox* CheckBox(int Idx) const;

 protected:
  void Paint() override;

 private:
  void BoxClick(TObject* Sender);
  // Kept in displayed order, while the Tag of a box holds its 1-based place in the stored string.
  // The destructor clears just the pointers, as the boxes have this control as their owner.
  std::vector<skctrls::TCustomCheckBox*> FCheckBoxList;
};

class TQuorMemo : public TCaptionControl {
 public:
  explicit TQuorMemo(TComponent* AOwner = nullptr);

  TCaptionKind CaptionKind() const override { return ckMemo; }
  void SetFocus() override;
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlEnter(TObject* Sender) override;
  void ControlExit(TObject* Sender) override;
  void ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  bool RowFilled(int Row) override;
  QByteArray RowData(int Row) override;
  void SetMultiple(bool OnOff) override;
  void StyleRowControl(TControl* RowControl) override;
  void HighlightRow(TControl* RowControl, bool Highlight) override;
  void EnableControl(bool OnOff) override;
  bool EnabledCheck(int Rivi) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;
  void SetControlFontStyle(TFontStyles Style) override;

  TMemo* Memo(int Index) const;
  // Called for F3 in a memo that is not read-only; the key is cleared afterwards whatever the
  // handler does.
  TLinkBoxKeyDownEvent OnMemoKeyDown;
  // Raised with the TQuorMemo as the sender, not the inner TMemo.
  TMouseEvent OnMemoMouseDown;
};
