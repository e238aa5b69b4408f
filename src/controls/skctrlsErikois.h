// The special edit fields of the field controls: fractions, passwords,
// payment references, clock times, e-mail addresses, bank accounts,
// durations, key codes, hardware-key identifiers and identity codes held as
// digests. Each is a TQuorEdit (the duration a TQuorNumEdit) that changes
// only its key filter, what happens when a row loses the focus, the stored
// form of a row and the shown form of a stored value. What a field cannot
// read it drops (the row becomes empty) instead of reporting it.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>

#include "controls/skctrlsEdit.h"

// Decides about a Scandinavian letter typed or pasted into an e-mail field:
// clear Key to refuse it; false ends a check of a pasted text.
using TOnCheckEmailKey = std::function<bool(QChar& Key)>;

class TQuorTextMurto : public TQuorEdit {
 public:
  explicit TQuorTextMurto(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlExit(TObject* Sender) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  QByteArray GetLineData(int Index) override;
};

class TQuorPasswdEdit : public TQuorEdit {
 public:
  explicit TQuorPasswdEdit(TComponent* AOwner = nullptr);
  void CreateRowControl(int N) override;
  void ControlExit(TObject* Sender) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  QByteArray RowData(int Row) override;
  // A password is never shown in a hint.
  void UpdateHint(TControl*, const QString&) override {}
};

class TQuorViiteEdit : public TQuorEdit {
 public:
  explicit TQuorViiteEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  // F3 completes the check digit.
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  QByteArray RowData(int Row) override;
  QString OpenData(const QByteArray& Data) override;
};

class TQuorKloEdit : public TQuorEdit {
 public:
  explicit TQuorKloEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  bool ReadDataChanged() override;
  QByteArray RowData(int Row) override;
  QString OpenData(const QByteArray& Data) override;

  // The minutes (decimal mode: the stored number as an integer), 0 when none.
  int32_t GetDataKlo();
  // The last exit produced a valid time.
  bool Complete() const { return FComplete; }
  QChar TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(QChar Value) { FTimeSeparator = Value; }
  // Stores hours and minutes as hh.mm instead of minutes.
  bool FloatMode() const { return FFloatMode; }
  void SetFloatMode(bool Value) { FFloatMode = Value; }
  // 0 minutes is a valid time.
  bool AllowZero() const { return FAllowZero; }
  void SetAllowZero(bool Value) { FAllowZero = Value; }

 private:
  bool ValidMinutes(int M) const { return (M >= 1 && M <= 1440) || (M == 0 && FAllowZero); }
  int RowMinutes(int Row) const;

  bool FComplete = false;
  QChar FTimeSeparator = QLatin1Char('.');
  bool FFloatMode = false;
  bool FAllowZero = false;
};

class TQuorEmailEdit : public TQuorEdit {
 public:
  explicit TQuorEmailEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  QByteArray RowData(int Row) override;

  TOnCheckEmailKey OnCheckEmailChar;
};

class TQuorIBANEdit : public TQuorEdit {
 public:
  explicit TQuorIBANEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  QByteArray RowData(int Row) override;
};

class TQuorAikaEdit : public TQuorNumEdit {
 public:
  explicit TQuorAikaEdit(TComponent* AOwner = nullptr) : TQuorNumEdit(AOwner) {}
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlEnter(TObject* Sender) override;
  void ControlExit(TObject* Sender) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  QByteArray RowData(int Row) override;
  QByteArray GetLineData(int Index) override;

  // 3: durations in minutes; otherwise hours and minutes.
  uint8_t Mode = 0;
};

class TQuorAvainkoodiEdit : public TQuorEdit {
 public:
  explicit TQuorAvainkoodiEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlExit(TObject* Sender) override;
  QByteArray RowData(int Row) override;
  QString OpenData(const QByteArray& Data) override;
  void UpdateHint(TControl* RowControl, const QString& Text) override;

  // A key code or one of the two macros.
  static bool ValidKeyCode(const QString& Text);
};

class TQuorYubikeyEdit : public TQuorEdit {
 public:
  static constexpr int IdLength = 12;
  explicit TQuorYubikeyEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  QByteArray GetLineData(int Index) override;
};

class TQuorMD5SotuEdit : public TQuorEdit {
 public:
  explicit TQuorMD5SotuEdit(TComponent* AOwner = nullptr) : TQuorEdit(AOwner) {}
  void ControlExit(TObject* Sender) override;
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  QByteArray RowData(int Row) override;
  QString OpenData(const QByteArray& Data) override;
};
