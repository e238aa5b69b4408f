// The edit fields of the field controls: the captioned text field and the
// number, date and identity-code fields built on it. Kept beside skctrls.h,
// whose field controls they are.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "controls/skctrls.h"
#include "platform/DateTime.h"
#include "platform/Keys.h"

class TEdit;

using TLinkBoxKeyDownEvent = std::function<void(TObject* Sender, TVirtualKey& Key, TShiftState Shift)>;

class TQuorEdit : public TCaptionControl {
 public:
  explicit TQuorEdit(TComponent* AOwner = nullptr);

  void SetFocus() override;
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlExit(TObject* Sender) override;
  void ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  bool RowFilled(int Row) override;
  QByteArray RowData(int Row) override;
  QString ReadText() override;
  void WriteText(const QString& Value) override;
  void StyleRowControl(TControl* RowControl) override;
  void HighlightRow(TControl* RowControl, bool Highlight) override;
  void RowMouseMove(TObject* Sender, TShiftState Shift, int X, int Y) override;
  QByteArray GetLineData(int Index) override;
  QString GetLineText(int Index) override;
  void SetControlFontStyle(TFontStyles Style) override;

  int SelStart() const;
  void SetSelStart(int Value);
  int SelLength() const;
  void SetSelLength(int Value);

  // Row Index's edit box (0-based), or nullptr.
  TEdit* Edit(int Index) const;

 protected:
  // Row text as shown, right-trimmed when TextTrimRight.
  QString RowText(int Row) const;
  // Ctrl+T: today's date into the row; true when the key was the shortcut.
  bool TodayShortcut(TObject* Sender, TVirtualKey Key, TShiftState Shift, bool WholeText);
};

class TQuorNumEdit : public TQuorEdit {
 public:
  explicit TQuorNumEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  QByteArray RowData(int Row) override;
  int CompareRowData(const QByteArray& Data1, const QByteArray& Data2) override;
  double GetDataNum();
};

class TQuorPvmEdit : public TQuorEdit {
 public:
  explicit TQuorPvmEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  void ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  QByteArray RowData(int Row) override;
  QString OpenData(const QByteArray& Data) override;
  int CompareRowData(const QByteArray& Data1, const QByteArray& Data2) override;
  // The stored date; a stored non-date raises EConvertError.
  TDateTime GetDataPvm();

  const TLinkBoxKeyDownEvent& OnPvmEditKeyDown() const { return FPvmEditKeyDown; }
  void SetOnPvmEditKeyDown(TLinkBoxKeyDownEvent Value) { FPvmEditKeyDown = std::move(Value); }

 private:
  TLinkBoxKeyDownEvent FPvmEditKeyDown;
};

// After a key in an identity-code row: a code that makes the person 100
// years or older asks whether its century sign should be "A"; on Yes the
// row gets the completed code with "A".
void AskHetuCentury(TCaptionControl* Field, TEdit* Row);

class TQuorSotuEdit : public TQuorEdit {
 public:
  explicit TQuorSotuEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  QByteArray RowData(int Row) override;
  QString OpenData(const QByteArray& Data) override;
  QString GetDataSotu();
};
