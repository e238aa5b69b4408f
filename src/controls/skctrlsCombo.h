// The combo and code-list field controls: rows are number-tagged combo
// boxes whose drop-down lists are refilled from the field's value list
// while the user types.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "controls/skctrls.h"
#include "platform/Keys.h"
#include "record/kentat.h"

class TNumComboBox;

// Supplies the choices of a link field for a typed text: the owner searches
// register Kanta (shown by Muoto, narrowed by Haku) and fills Lista.
using TGetListEvent = std::function<void(const QString& Filter, const QString& Kanta, const QString& Muoto,
                                         const QString& Haku, int32_t Valittu, TPikaHakuOsumat& Lista)>;

enum TRolVisibility { rvVisible, rvHidden, rvHiddenSS };

class TQuorComboBox : public TCaptionControl {
 public:
  explicit TQuorComboBox(TComponent* AOwner = nullptr);
  ~TQuorComboBox() override;

  void SetFocus() override;
  void CreateRowControl(int N) override;
  void ShowRowData(int Row, const QByteArray& Data) override;
  void ControlChange(TObject* Sender) override;
  void ControlClick(TObject* Sender) override;
  void ControlExit(TObject* Sender) override;
  void ControlKeyDown(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  void HandleKeyUp(TObject* Sender, TVirtualKey& Key, TShiftState Shift) override;
  void ControlKeyPress(TObject* Sender, QChar& Key) override;
  void ControlDropDown(TObject* Sender) override;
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

  virtual void ClearRolList();
  virtual void FilterByTypedText(TNumComboBox* Row);
  virtual void RolFilter(const QString& Filter, TNumComboBox* SubControl, int32_t DataIndex);

  // Row Index's combo box (0-based), or nullptr.
  TNumComboBox* Combo(int Index) const;
  int32_t LineIndex(int Index) const;
  bool DroppedDown() const;
  void UpdateText(TObject* Sender);
  bool MatchTypedText(TNumComboBox* Row);
  void ClearRow(TNumComboBox* Row);
  void SelectByText(TNumComboBox* Row, const QString& Text);
  void DrawHighlightItem(TNumComboBox* Row, int Index, const TRect& Rect, TOwnerDrawState State);

  TPikaHakuOsumat& RolList() { return FRolList; }
  void SetRolList(const TPikaHakuOsumat& Value) { FRolList = Value; }
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value);
  const QString& HakuFilter() const { return FHakuFilter; }
  void SetHakuFilter(const QString& Value) { FHakuFilter = Value; }
  TColor LineHighLightColor() const { return FLineHighLightColor; }
  void SetLineHighLightColor(TColor Value) { FLineHighLightColor = Value; }
  const std::vector<int32_t>& HighLightLines() const { return FHighLightLines; }
  void SetHighLightLines(const std::vector<int32_t>& Value);
  bool LineHighLightEnabled() const { return !FHighLightLines.empty(); }
  bool AllowEmpty() const { return FAllowEmpty; }
  void SetAllowEmpty(bool Value) { FAllowEmpty = Value; }
  TComboBoxStyle ComboStyle() const;
  void SetComboStyle(TComboBoxStyle Value);
  const TGetListEvent& OnGetList() const { return FGetListEvent; }
  void SetOnGetList(TGetListEvent Value) { FGetListEvent = std::move(Value); }
  TNotifyEvent OnCheckValittu;

 protected:
  // For subclasses whose rows differ: they make the rows themselves.
  TQuorComboBox(TComponent* AOwner, bool MakeRows);
  // Rows of a free-text link field keep any text.
  virtual bool FreeText() const { return false; }
  // Hidden entries are skipped unless they are the value being shown.
  virtual bool RolHidden(int Index) const;

  bool FComplete = false;
  TGetListEvent FGetListEvent;
  TPikaHakuOsumat FRolList;
  int FDropDownCount = 25;
  QString FHakuFilter;
  TColor FLineHighLightColor = clHotLight;
  std::vector<int32_t> FHighLightLines;
  bool FAllowEmpty = true;
};

class TQuorValintaBox : public TQuorComboBox {
 public:
  explicit TQuorValintaBox(TComponent* AOwner = nullptr);
  ~TQuorValintaBox() override;

  void CreateRowControl(int N) override;
  int CompareRowData(const QByteArray& Data1, const QByteArray& Data2) override;
  void ClearRolList() override;
  void FilterByTypedText(TNumComboBox* Row) override;

  int32_t GetDataLink();
  void SetRolString(const QByteArray& Rol, const QString& Piilotetut);
  int IndexOfText(const QString& Text) const;
  TPikaHakuOsumat GetListaIlmanPiilotettuja() const;
  QByteArray PiilotettavatRollit() const;
  void SetPiilotettavatRollit(const QByteArray& Value);
  void RefilterRows();
  bool SortList() const { return FSortList; }
  void SetSortList(bool Value);
  const std::vector<TRolVisibility>& Visibility() const { return FPiilotettavatRollit; }

 protected:
  bool RolHidden(int Index) const override;
  // The flag alone: rows made so far keep their order.
  void SetSortListFlag(bool Value) { FSortList = Value; }

 private:
  bool FSortList = true;
  std::vector<TRolVisibility> FPiilotettavatRollit;
};
