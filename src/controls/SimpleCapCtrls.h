// Light-weight input controls with a caption of one or more lines above
// one standard inner control. Dialogs read and write the inner controls
// directly; nothing here is bound to card fields.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Controls.h"
#include "platform/StdCtrls.h"

class TSimpleCaptionControl : public TCustomControl {
 public:
  explicit TSimpleCaptionControl(TComponent* AOwner = nullptr);
  ~TSimpleCaptionControl() override;

  const QString& Cap() const { return FCaption; }
  virtual void SetCap(const QString& Value);
  int LabelHeight() const { return FLabelHeight; }
  void SetLabelHeight(int Value);
  TWinControl* InnerControl() const { return FCtrl; }
  // The caption's lines: split at the two characters backslash and n.
  QStringList CaptionLines() const;
  TColor TransparentBackColor() const { return FTransparentBackColor; }

  // OnClick, OnKeyPress, OnKeyUp and OnKeyDown are the inherited events;
  // the inner control's events are routed to them.
  TNotifyEvent OnChange;
  // The captioned control's own enter and exit, raised only as the inner
  // control reports them (they hide the inherited ones, which the focus
  // raises for any container it comes into or leaves).
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  virtual void CreateCtrl() {}
  virtual void ChangeReport();
  virtual void ClickReport();
  virtual void EnterReport();
  virtual void ExitReport();
  virtual void KeyPressReport(QChar& Key);
  virtual void KeyUpReport(TVirtualKey& Key, TShiftState Shift);

  void Paint() override;
  void Resize() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void LayoutInner();

  TWinControl* FCtrl = nullptr;

 private:
  QString FCaption;
  int FLabelHeight;
  TColor FTransparentBackColor = -1;
  bool FLayingOut = false;
};

class TSimpleCCEdit : public TSimpleCaptionControl {
 public:
  explicit TSimpleCCEdit(TComponent* AOwner = nullptr);
  TEdit* Edit() const { return FEdit; }

 protected:
  void CreateCtrl() override;

 private:
  TEdit* FEdit = nullptr;
};

class TSimpleCCMemo : public TSimpleCaptionControl {
 public:
  explicit TSimpleCCMemo(TComponent* AOwner = nullptr);
  TMemo* Memo() const { return FMemo; }

 protected:
  void CreateCtrl() override;

 private:
  TMemo* FMemo = nullptr;
};

class TSimpleCCComboItem : public TPersistent {
 public:
  TSimpleCCComboItem(const QString& AText, int ANumber) : Text(AText), Number(ANumber) {}
  QString Text;
  int Number = 0;
};

enum TSimpleCCComboStyle { csNormal, csFilter };

using TSimpleCCComboItems = std::vector<std::unique_ptr<TSimpleCCComboItem>>;

class TSimpleCCComboBox : public TSimpleCaptionControl {
 public:
  explicit TSimpleCCComboBox(TComponent* AOwner = nullptr);
  ~TSimpleCCComboBox() override;

  TComboBox* ComboBox() const { return FCombo; }
  TSimpleCCComboStyle ComboStyle() const { return FComboStyle; }
  void SetComboStyle(TSimpleCCComboStyle Value);
  const TSimpleCCComboItems& Items() const { return FItems; }
  const TSimpleCCComboItems& FilterItems() const { return FItems; }
  int AbsIndex() const;

  void AddItem(const QString& Txt, int Num);
  void ClearItems();
  void DelItem(int Index);
  void SelectItem(const QString& Txt, int Num);
  // Fills the list (normal style) or asks the owner for the items of the
  // typed text (filter style).
  void RefreshList();

  // Filter style: refill the items for the typed text (AddItem).
  TNotifyEvent OnFillComboList;

 protected:
  void CreateCtrl() override;
  void ChangeReport() override;
  void ClickReport() override;
  void ExitReport() override;
  void KeyPressReport(QChar& Key) override;
  void KeyUpReport(TVirtualKey& Key, TShiftState Shift) override;

 private:
  void FillStrings();
  bool MatchText();

  TComboBox* FCombo = nullptr;
  TSimpleCCComboStyle FComboStyle = csNormal;
  TSimpleCCComboItems FItems;
  bool FComplete = false;
  bool FItemsAdded = false;
};
