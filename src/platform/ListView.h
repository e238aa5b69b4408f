// The list view in report style: columns with captions, items with sub-item
// texts, whole-row selection, owner-drawn rows and sorting the program does
// when a column caption is clicked (OnColumnClick, AlphaSort/CustomSort).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ControlTypes.h"
#include "platform/Controls.h"
#include "platform/StringList.h"

class QTreeView;
class TListViewWidget;
class TListViewModel;
class TListView;
class TListItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TSortType { stNone, stData, stText, stBoth };
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

class TListColumn {
 public:
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  int Width() const { return FWidth; }
  void SetWidth(int width);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  int Index() const;
  int Tag = 0;

 private:
  friend class TListColumns;
  friend class TListView;
  explicit TListColumn(TListView* owner) : FOwner(owner) {}
  TListView* FOwner;
  QString FCaption;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
};

class TListColumns {
 public:
  TListColumn* Add();
  int Count() const { return static_cast<int>(FItems.size()); }
  // EListError out of range.
  TListColumn* Items(int index) const;
  TListColumn* operator[](int index) const { return Items(index); }
  void Delete(int index);
  void Clear();

 private:
  friend class TListView;
  friend class TListColumn;
  explicit TListColumns(TListView* owner) : FOwner(owner) {}
  TListView* FOwner;
  std::vector<std::unique_ptr<TListColumn>> FItems;
};

class TListItem {
 public:
  ~TListItem();
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& caption);
  // Texts of the columns after the first.
  TStrings* SubItems() const { return FSubItems.get(); }
  void* Data() const { return FData; }
  void SetData(void* data);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  bool Selected() const { return FSelected; }
  void SetSelected(bool selected);
  bool Focused() const;
  void SetFocused(bool focused);
  int Index() const;
  TListView* ListView() const { return FOwner; }
  // In the list view's client coordinates; empty when not shown.
  TRect DisplayRect(TDisplayCode code) const;
  void MakeVisible(bool partialOk = true);
  // Removes the item from its list and frees it.
  void Delete();

 private:
  friend class TListItems;
  friend class TListView;
  explicit TListItem(TListView* owner);
  TListView* FOwner;
  QString FCaption;
  std::unique_ptr<TStringList> FSubItems;
  void* FData = nullptr;
  int FImageIndex = -1;
  bool FSelected = false;
};

class TListItems {
 public:
  TListItem* Add();
  TListItem* Insert(int index);
  int Count() const { return static_cast<int>(FItems.size()); }
  // EListError out of range.
  TListItem* Item(int index) const;
  TListItem* operator[](int index) const { return Item(index); }
  int IndexOf(const TListItem* item) const;
  void Delete(int index);
  void Clear();
  // Changes between these reach the screen once, at the end.
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TListView;
  friend class TListItem;
  explicit TListItems(TListView* owner) : FOwner(owner) {}
  TListView* FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
};

using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent =
    std::function<void(TObject* Sender, TListItem* Item1, TListItem* Item2, int Data, int& Compare)>;
using TLVDrawItemEvent =
    std::function<void(TListView* Sender, TListItem* Item, const TRect& Rect, TOwnerDrawState State)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVCompare = std::function<int(TListItem* Item1, TListItem* Item2, intptr_t Data)>;

class TListView : public TWinControl {
 public:
  explicit TListView(TComponent* owner = nullptr);
  ~TListView() override;

  TListColumns* Columns() const { return FColumns.get(); }
  TListItems* Items() const { return FItems.get(); }

  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle style);
  // Kept: a click anywhere on the row selects the whole row either way.
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool v) { FRowSelect = v; }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool v);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool v) { FHideSelection = v; }
  bool GridLines() const { return FGridLines; }
  void SetGridLines(bool v);
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool v);
  // Clicking a column caption fires OnColumnClick.
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool v) { FColumnClick = v; }
  // Rows painted by OnDrawItem on Canvas.
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool v);
  TCanvas* Canvas() const { return FCanvas.get(); }

  // With stText/stBoth (stData/stBoth) the items are sorted again when a
  // caption (data) changes.
  TSortType SortType() const { return FSortType; }
  void SetSortType(TSortType type);
  // Sorts by OnCompare, or by caption without case when it is not set.
  bool AlphaSort();
  bool CustomSort(const TLVCompare& compare, intptr_t data);

  // The first selected item, nullptr for none.
  TListItem* Selected() const;
  void SetSelected(TListItem* item);
  int SelCount() const;
  int ItemIndex() const;
  void SetItemIndex(int index);
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* item);
  void ClearSelection();
  void SelectAll();
  // The item at a client point, nullptr when none.
  TListItem* GetItemAt(int x, int y) const;
  TListItem* TopItem() const;
  int VisibleRowCount() const;

  TLVColumnClickEvent OnColumnClick;
  TLVCompareEvent OnCompare;
  TLVDrawItemEvent OnDrawItem;
  TLVSelectItemEvent OnSelectItem;
  TNotifyEvent OnChange;

  // Layer-internal: the view's row painting and header clicks.
  void DrawRow(QPainter* painter, int row, const TRect& viewportRect, bool selected, bool focused);
  void ColumnClicked(int column);
  void SectionResized(int column, int width);
  void ViewSelectionChanged();

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void ColorChanged() override;

 private:
  friend class TListItems;
  friend class TListItem;
  friend class TListColumns;
  friend class TListColumn;
  friend class TListViewModel;
  QTreeView* View() const;
  // The list changed: the view shows it again (unless updating).
  void ItemsChanged();
  void ColumnsChanged();
  void ShowSelection();
  void SetSelection(const std::vector<bool>& selected);
  void SortBy(const std::function<int(TListItem*, TListItem*)>& compare);
  void FireSelect(TListItem* item, bool selected);

  std::unique_ptr<TListColumns> FColumns;
  std::unique_ptr<TListItems> FItems;
  std::unique_ptr<TCanvas> FCanvas;
  TListViewModel* FModel = nullptr;
  TViewStyle FViewStyle = vsIcon;
  TSortType FSortType = stNone;
  int FUpdating = 0;
  bool FSyncing = false;
  bool FRowSelect = false;
  bool FMultiSelect = false;
  bool FReadOnly = false;
  bool FHideSelection = true;
  bool FGridLines = false;
  bool FShowColumnHeaders = true;
  bool FColumnClick = true;
  bool FOwnerDraw = false;
  TListItem* FFocused = nullptr;
};
