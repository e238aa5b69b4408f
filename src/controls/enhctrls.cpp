/*
 * Pairs the rows of list boxes, check lists and combo boxes with numbers, string tags and objects,
 * so that callers can work by number instead of by row. Each box keeps its TNumTunnisteet parallel
 * to the visible items, so rows have to be added and deleted through the box's own methods; a
 * change made straight to Items() would shift texts against tags. TValChkList wraps a check list
 * with all and none buttons and a search edit, and TGroupBoxChkList frames it. The functions at
 * the end fill the boxes from search hits and collect selected rows back into hits.
 */
#include "controls/enhctrls.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "controls/HakuTaytot.h"
#include "controls/LargeFonts.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/StringList.h"
#include "record/hakuosumat.h"
#include "session/SkCliTalk.h"

namespace {

[[noreturn]] void EnhCtrlsIndexError(int Index) {
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

}  // namespace

// ---------------------------------------------------------------------------
// TNumTunnisteet

void TNumTunnisteet::Insert(int Index, int32_t Num, const QString& StrTunniste, TObject* Olio) {
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, std::make_unique<TNumListBoxItem>(Num, StrTunniste, Olio));
}

void TNumTunnisteet::Delete(int Index) {
  if (Index < 0 || Index >= Count()) EnhCtrlsIndexError(Index);
  FItems.erase(FItems.begin() + Index);
}

// To is the final position, as the insertion comes after the removal: moving 0 to 2 in A B C D
// gives B C A D. Neither index is checked here; TNumListBox::MoveItem checks both first.
void TNumTunnisteet::Move(int From, int To) {
  auto item = std::move(FItems[static_cast<size_t>(From)]);
  FItems.erase(FItems.begin() + From);
  FItems.insert(FItems.begin() + To, std::move(item));
}

// The list keeps ownership. As the items sit behind unique_ptr, the returned pointer stays valid
// while other items are inserted, moved or deleted, until its own item goes.
TNumListBoxItem* TNumTunnisteet::Get(int Index) const {
  if (Index < 0 || Index >= Count()) EnhCtrlsIndexError(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

int TNumTunnisteet::FindNum(int32_t Num) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->Num == Num) return i;
  return -1;
}

int TNumTunnisteet::FindStr(const QString& S) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->StrTunniste == S) return i;
  return -1;
}

int TNumTunnisteet::FindOlio(const TObject* O) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->Olio == O) return i;
  return -1;
}

// ---------------------------------------------------------------------------
// TNumListBox

TNumListBox::TNumListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  OnDrawItem = [this](TWinControl* c, int i, const TRect& r, TOwnerDrawState s) { DrawNumItem(c, i, r, s); };
}

TNumListBox::~TNumListBox() = default;

int TNumListBox::AddItem(const QString& Name, int32_t Num, const QString& StrTunniste, TObject* Olio) {
  // Add returns where the text landed, which in a sorted box need not be the end, and the tag goes
  // to that same position.
  const int p = Items()->Add(Name);
  FTunnisteet.Insert(p, Num, StrTunniste, Olio);
  return p;
}

void TNumListBox::AddItems(const QStringList& Names, const std::vector<int32_t>& Nums) {
  // In a sorted box a new text may shift earlier ones, so positions are taken item by item.
  // Otherwise the texts are appended in one call and entry i of Names becomes row first + i. Nums
  // must have at least as many entries as Names.
  if (Sorted()) {
    for (qsizetype i = 0; i < Names.size(); ++i) AddItem(Names[i], Nums[static_cast<size_t>(i)]);
    return;
  }
  const int first = Count();
  Items()->AddStrings(Names);
  for (qsizetype i = 0; i < Names.size(); ++i)
    FTunnisteet.Insert(first + static_cast<int>(i), Nums[static_cast<size_t>(i)], QString(), nullptr);
}

void TNumListBox::Clear() {
  TCustomListBox::Clear();
  FTunnisteet.Clear();
}

void TNumListBox::DelItem(int Index) {
  // Checking before the first deletion keeps text and tag together: a bad index throws with both
  // lists untouched.
  if (Index < 0 || Index >= Count()) EnhCtrlsIndexError(Index);
  Items()->Delete(Index);
  FTunnisteet.Delete(Index);
}

void TNumListBox::MoveItem(int CurrentIdx, int NewIdx) {
  const int n = Count();
  if (CurrentIdx < 0 || CurrentIdx >= n || NewIdx < 0 || NewIdx >= n) return;
  Items()->Move(CurrentIdx, NewIdx);
  FTunnisteet.Move(CurrentIdx, NewIdx);
}

int32_t TNumListBox::GetNum(int Index) const { return FTunnisteet.Get(Index)->Num; }
TNumListBoxItem* TNumListBox::GetTunniste(int Index) const { return FTunnisteet.Get(Index); }

TNumListBoxItem* TNumListBox::AbsTunniste() const {
  const int i = ItemIndex();
  if (Count() == 0 || i < 0 || i >= FTunnisteet.Count()) return nullptr;
  return FTunnisteet.Get(i);
}

// An unknown number clears the current row. A known one goes through SetSelected, so in a
// multi-select box it joins the rows already selected.
void TNumListBox::SelectItem(int32_t Num) {
  const int i = FTunnisteet.FindNum(Num);
  if (i < 0) {
    SetItemIndex(-1);
    return;
  }
  SetSelected(i, true);
}

int32_t TNumListBox::AbsIndex() const {
  const int i = ItemIndex();
  // In a multi-select box the current row can be unselected, hence the extra Selected test.
  // AbsTunniste does without it and returns the current row's tag either way.
  if (Count() == 0 || i < 0 || !Selected(i)) return -1;
  return GetNum(i);
}

void TNumListBox::SetAbsIndex(int32_t Value) { SetItemIndex(FTunnisteet.FindNum(Value)); }

namespace {

QByteArray EnhCtrlsNumbers(const std::vector<int32_t>& Nums, const QByteArray& Delimeter) {
  TQuorStringBuilder sb;
  for (size_t i = 0; i < Nums.size(); ++i) {
    if (Delimeter.isEmpty()) {
      sb.Add(IntToRaw(Nums[i]));
    } else {
      if (i > 0) sb.Add(Delimeter);
      sb.Add(IntToRawStr(Nums[i]));
    }
  }
  return sb.Buffer();
}

}  // namespace

QByteArray TNumListBox::GetSelectedItems(const QByteArray& Delimeter) const {
  std::vector<int32_t> nums;
  for (int i = 0; i < Count(); ++i)
    if (Selected(i)) nums.push_back(GetNum(i));
  return EnhCtrlsNumbers(nums, Delimeter);
}

QByteArray TNumListBox::GetItems(const QByteArray& Delimeter) const {
  std::vector<int32_t> nums;
  for (int i = 0; i < Count(); ++i) nums.push_back(GetNum(i));
  return EnhCtrlsNumbers(nums, Delimeter);
}

// The bytes hold item numbers, not rows, four to a number with the lowest byte first: 05 01 00 00
// is 5 + 256 = 261. One to three left-over bytes at the end are ignored. The earlier selection is
// not cleared before the loop.
void TNumListBox::SetSelectedItems(const QByteArray& IdxString) {
  const int n = static_cast<int>(IdxString.size() / 4);
  for (int i = 0; i < n; ++i) {
    const auto* p = reinterpret_cast<const uint8_t*>(IdxString.constData() + i * 4);
    const uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    // A number with the top bit set ends the loop with an exception; the numbers before it have
    // been selected by then.
    if (v >= 0x80000000u) throw ERangeError(QStringLiteral("Range check error"));
    SelectItem(static_cast<int32_t>(v));
  }
}

void TNumListBox::SetTextColumns(int Value) {
  FCols = Value;
  if (Value > 1) SetStyle(lbOwnerDrawFixed);
}

void TNumListBox::SetHighlightIndex(bool Value) {
  FHighlightIndex = Value;
  Invalidate();
}

void TNumListBox::DrawNumItem(TWinControl*, int Index, const TRect& Rect, TOwnerDrawState) {
  TCanvas* c = Canvas();
  if (FCols == 0) FCols = 1;
  const int n = FCols;
  const int w = ClientWidth() / n;
  c->FillRect(Rect);
  QString text = Items()->Strings(Index);
  int x = 2;
  for (int col = 0; col < n; ++col) {
    // The text is cut at the first character of FDelimiter, one piece to a column, and pieces
    // beyond the last column are not drawn. With two columns, a client width of 200 and ';' as
    // delimiter, "12;abc" puts "12" at x 2 to 101 and "abc" at 102 to 201.
    int p = FDelimiter.isEmpty() ? -1 : static_cast<int>(text.indexOf(FDelimiter.left(1)));
    if (p < 0) p = static_cast<int>(text.size());
    if (FHighlightIndex && Index == ItemIndex()) {
      c->Brush()->SetColor(ScaleColor(c->Brush()->Color(), 50));
      c->Font()->SetColor(ContrastTextColor(c->Brush()->Color(), c->Font()->Color()));
    }
    const TRect clip(Rect.Left + x, Rect.Top, Rect.Left + x + w - 1, Rect.Bottom);
    c->TextRect(clip, Rect.Left + x, Rect.Top + AccentRoom(*c->Font()), text.left(p));
    if (p >= text.size()) break;
    text.remove(0, p + 1);
    x += w;
  }
}

// ---------------------------------------------------------------------------
// TNumCheckListBox

TNumCheckListBox::TNumCheckListBox(TComponent* AOwner) : TCheckListBox(AOwner) {
  OnClick = [this](TObject* s) { ListaClick(s); };
  OnClickCheck = [this](TObject* s) { ClickCheckDefault(s); };
}

TNumCheckListBox::~TNumCheckListBox() = default;

int TNumCheckListBox::AddItem(const QString& Name, int32_t Num, const QString& StrTunniste, TObject* Olio,
                              int InsPaikka) {
  int p = InsPaikka;
  if (InsPaikka < 0) {
    p = Items()->Add(Name);
  } else {
    Items()->Insert(InsPaikka, Name);
  }
  FTunnisteet.Insert(p, Num, StrTunniste, Olio);
  return p;
}

void TNumCheckListBox::Clear() {
  TCheckListBox::Clear();
  FTunnisteet.Clear();
}

void TNumCheckListBox::DelItem(int Index) {
  if (Index < 0 || Index >= Count()) EnhCtrlsIndexError(Index);
  Items()->Delete(Index);
  FTunnisteet.Delete(Index);
}

int32_t TNumCheckListBox::GetNum(int Index) const { return FTunnisteet.Get(Index)->Num; }
TNumListBoxItem* TNumCheckListBox::GetTunniste(int Index) const { return FTunnisteet.Get(Index); }
QString TNumCheckListBox::GetStrTunniste(int Index) const { return FTunnisteet.Get(Index)->StrTunniste; }

int32_t TNumCheckListBox::AbsIndex() const {
  const int i = ItemIndex();
  if (Count() == 0 || i < 0) return -1;
  return GetNum(i);
}

void TNumCheckListBox::SetAbsIndex(int32_t Value) { SetItemIndex(FTunnisteet.FindNum(Value)); }

void TNumCheckListBox::ClickCheck() {
  // The box itself was clicked: the click that follows must not toggle again.
  FBoxClicked = true;
  TCheckListBox::ClickCheck();
}

void TNumCheckListBox::KeyPress(QChar& Key) {
  const bool blank = Key == QLatin1Char(' ');
  TCheckListBox::KeyPress(Key);
  // Space toggles with no click after it: the next click on a text must
  // toggle as usual.
  if (blank) FBoxClicked = false;
}

// A click on a row's text toggles its box when FCheckListClicks is on; FBoxClicked marks a click
// that has already toggled it. OnClickCheck runs before FPrevSelected is rebuilt, so
// ClickCheckDefault still sees the selection left by the previous click.
void TNumCheckListBox::ListaClick(TObject* Sender) {
  if (!FBoxClicked && FCheckListClicks) {
    const int i = ItemIndex();
    if (i >= 0 && ItemEnabled(i)) SetChecked(i, !Checked(i));
    if (OnClickCheck) OnClickCheck(Sender);
  }
  FBoxClicked = false;
  if (MultiSelect()) {
    FPrevSelected.clear();
    for (int i = 0; i < Count(); ++i)
      if (Selected(i)) FPrevSelected.push_back(i);
  }
}

// Spreads the clicked box's state over a multi-selection. It works from FPrevSelected because the
// click itself may have reduced the current selection to one row. With rows 1, 2 and 3 selected, a
// click on the box of 2 selects all three again and gives 1 and 3 its state; a click on the box of
// 5 changes no other row.
void TNumCheckListBox::ClickCheckDefault(TObject*) {
  if (!MultiSelect()) return;
  const int i = ItemIndex();
  if (i < 0 || !ItemEnabled(i)) return;
  if (std::find(FPrevSelected.begin(), FPrevSelected.end(), i) == FPrevSelected.end()) return;
  const TCheckBoxState s = State(i);
  for (int32_t p : FPrevSelected) {
    // Rows may have been deleted since the selection was noted, so stale indexes are skipped.
    if (p < 0 || p >= Count()) continue;
    SetSelected(p, true);
    if (ItemEnabled(p) && p != i) SetState(p, s);
  }
}

void TNumCheckListBox::SetShowMenu(bool Value) {
  FShowMenu = Value;
  if (Value) {
    if (!FMainMenu) {
      FMainMenu = new TPopupMenu(this);
      auto add = [this](int Teksti, const QString& Oletus, int Tag) {
        auto* m = new TMenuItem(FMainMenu);
        m->SetCaption(LocText(Teksti, Oletus));
        m->SetTag(Tag);
        m->OnClick = [this](TObject* s) { MenuClick(s); };
        FMainMenu->Items()->Add(m);
      };
      add(6084, QStringLiteral("Valitse kaikki"), 1);
      add(6083, QStringLiteral("Poista valinnat"), -1);
    }
    SetPopupMenu(FMainMenu);
  } else {
    SetPopupMenu(nullptr);
  }
}

void TNumCheckListBox::MenuClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  const bool on = m && m->Tag() == 1;
  for (int i = 0; i < Count(); ++i) SetChecked(i, on);
  SetItemIndex(0);
  if (OnClickCheck) OnClickCheck(this);
}

// ---------------------------------------------------------------------------
// TNumComboBox

TNumComboBox::TNumComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
TNumComboBox::~TNumComboBox() = default;

int TNumComboBox::AddItem(const QString& Name, int32_t Num, const QString& StrTunniste, TObject* Olio) {
  // FNumbers grows a hundred slots at a time, so its size is the capacity and FCount the number in
  // use. The shift below needs the free slot at FCount.
  if (FCount >= FMaxCount) {
    FMaxCount += 100;
    FNumbers.resize(static_cast<size_t>(FMaxCount), 0);
  }
  const int p = Items()->Add(Name);
  // Entries from p on move up one, last first, so that none is overwritten: 10 20 30 with 15
  // landing at p = 1 becomes 10 15 20 30.
  for (int i = FCount; i > p; --i) FNumbers[static_cast<size_t>(i)] = FNumbers[static_cast<size_t>(i - 1)];
  FNumbers[static_cast<size_t>(p)] = Num;
  FTunnisteet.Insert(p, Num, StrTunniste, Olio);
  ++FCount;
  return p;
}

void TNumComboBox::DelItem(int Index) {
  if (Index < 0 || Index >= Items()->Count()) EnhCtrlsIndexError(Index);
  Items()->Delete(Index);
  for (int i = Index; i + 1 < FCount; ++i) FNumbers[static_cast<size_t>(i)] = FNumbers[static_cast<size_t>(i + 1)];
  if (Index < FTunnisteet.Count()) FTunnisteet.Delete(Index);
  --FCount;
}

// Takes an item number, not a row. Of equal numbers the last one goes, and an unknown number
// changes nothing.
void TNumComboBox::DeleteIndex(int32_t Num) {
  for (int i = FCount - 1; i >= 0; --i)
    if (FNumbers[static_cast<size_t>(i)] == Num) {
      DelItem(i);
      return;
    }
}

void TNumComboBox::Clear() {
  TCustomComboBox::Clear();
  FTunnisteet.Clear();
  FNumbers.clear();
  FCount = 0;
  // This must fall to 0 along with FNumbers: AddItem resizes when FCount reaches FMaxCount, and a
  // stale 100 would make it write into an empty vector.
  FMaxCount = 0;
}

int32_t TNumComboBox::GetNum(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FNumbers.size())) throw ERangeError(QStringLiteral("Range check error"));
  return FNumbers[static_cast<size_t>(Index)];
}

TNumListBoxItem* TNumComboBox::GetTunniste(int Index) const { return FTunnisteet.Get(Index); }

TNumListBoxItem* TNumComboBox::AbsTunniste() const {
  const int i = ItemIndex();
  if (FCount <= 0 || i < 0) return nullptr;
  return FTunnisteet.Get(i);
}

int32_t TNumComboBox::AbsIndex() const {
  const int i = ItemIndex();
  if (FCount <= 0 || i < 0) return -1;
  return GetNum(i);
}

// The search runs from the end, so of equal numbers the last row is chosen, where the list boxes
// take the first.
void TNumComboBox::SetAbsIndex(int32_t Value) {
  int found = -1;
  for (int i = FCount - 1; i >= 0 && found < 0; --i)
    if (FNumbers[static_cast<size_t>(i)] == Value) found = i;
  // Only a real change of the choice: choosing "none" again must not wipe
  // a typed text.
  if (ItemIndex() != found) SetItemIndex(found);
}

void TNumComboBox::ChangeText(const QString& Name) {
  if (OnChangeItemIndex) {
    OnChangeItemIndex(this, Name);
    return;
  }
  // The row is cleared before the text is set, as clearing it afterwards would wipe the new text.
  SetItemIndex(-1);
  SetText(Name);
  if (OnChangeText) OnChangeText(this);
}

// ---------------------------------------------------------------------------
// TValChkList

namespace enhctrls {
// The search edit's placeholder: text 14 and three blanks.
QString HakuPlaceholder() { return LocText(14, QStringLiteral("Hae")) + QStringLiteral("   "); }
}  // namespace enhctrls

TValChkList::TValChkList(TComponent* AOwner) : TCustomControl(AOwner) {
  if (auto* w = dynamic_cast<TWinControl*>(AOwner)) SetParent(w);
  SetBounds(Left(), Top(), ScaleByDpi(100), ScaleByDpi(100));

  FLista = new TNumCheckListBox(this);
  FLista->SetParent(this);
  FLista->SetBounds(0, 0, ScaleByDpi(100), ScaleByDpi(80));
  // These assignments replace the handlers TNumCheckListBox set for itself, so its own toggling on
  // text clicks and its spreading over a multi-selection do not run here; ListaClick and
  // ListaClickCheck decide instead.
  FLista->OnClick = [this](TObject* s) { ListaClick(s); };
  FLista->OnClickCheck = [this](TObject* s) { ListaClickCheck(s); };
  FLista->OnDblClick = [this](TObject* s) { ListaDblClick(s); };
  FLista->SetHeaderBackgroundColor(static_cast<TColor>(0xE1E1E1));

  FAll = new TButton(this);
  FAll->SetParent(this);
  FAll->SetBounds(0, ScaleByDpi(82), ScaleByDpi(65), ScaleByDpi(23));
  FAll->SetCaption(QStringLiteral("Kaikki"));
  FAll->OnClick = [this](TObject* s) { AllClick(s); };

  FNone = new TButton(this);
  FNone->SetParent(this);
  FNone->SetBounds(ScaleByDpi(35), ScaleByDpi(82), ScaleByDpi(65), ScaleByDpi(23));
  FNone->SetCaption(QStringLiteral("Tyhjää"));
  FNone->OnClick = [this](TObject* s) { NoneClick(s); };

  FHaku = new TEdit(this);
  FHaku->SetParent(this);
  FHaku->SetLeft(FAll->Left() + FAll->Width() + ScaleByDpi(2));
  FHaku->SetTop(FAll->Top() + ScaleByDpi(1));
  FHaku->SetWidth(std::max(0, FNone->Left() - ScaleByDpi(2) - FHaku->Left()));
  ShowPlaceholder();
  FHaku->SetVisible(false);
  FHaku->SetEnabled(false);
  FHaku->OnEnter = [this](TObject*) { HakuEnter(); };
  FHaku->OnExit = [this](TObject*) { HakuExit(); };
  FHaku->OnKeyUp = [this](TObject*, TVirtualKey& Key, TShiftState Shift) {
    if (OnKeyUp) OnKeyUp(this, Key, Shift);
  };
  LayoutChildren();
}

void TValChkList::LayoutChildren() {
  // A Resize may arrive while the constructor is still making the children; the layout is then
  // left to the constructor's last call.
  if (!FLista || !FAll || !FNone || !FHaku) return;
  // At a height of 100 with buttons 23 high, the list gets 75 and the button row starts at 77.
  const int listHeight = std::max(0, Height() - FAll->Height() - 2);
  FLista->SetBounds(0, 0, Width(), listHeight);
  const int top = listHeight + 2;
  FAll->SetTop(top);
  FNone->SetBounds(Width() - FNone->Width(), top, FNone->Width(), FNone->Height());
  FHaku->SetTop(top + ScaleByDpi(1));
  // The edit fills the gap between the buttons: with FNone at 235, a margin of 2 and the edit at
  // 67 it is 166 wide. It shrinks to 0 when the buttons meet.
  FHaku->SetWidth(std::max(0, FNone->Left() - ScaleByDpi(2) - FHaku->Left()));
}

void TValChkList::Resize() {
  TCustomControl::Resize();
  LayoutChildren();
}

void TValChkList::ListaClick(TObject*) {
  FDblClicked = false;
  if (FSelectOnClick) {
    const int i = FLista->ItemIndex();
    if (i < 0) return;
    if (FLista->ItemEnabled(i)) FLista->SetChecked(i, !FLista->Checked(i));
    if (OnCheck) OnCheck(this);
  }
  if (OnClick) OnClick(this);
}

// Undoes the list's toggle so that ListaClick makes the one lasting change: an empty box is
// checked by the list, unchecked here and checked again by the click that follows. After a double
// click ListaClick is called from here instead, and it resets FDblClicked.
void TValChkList::ListaClickCheck(TObject* Sender) {
  if (!FSelectOnClick) return;
  const int i = FLista->ItemIndex();
  if (i < 0 || !FLista->ItemEnabled(i)) return;
  // The list toggled the box already; the click handling alone decides.
  FLista->SetChecked(i, !FLista->Checked(i));
  if (FDblClicked) ListaClick(Sender);
}

void TValChkList::ListaDblClick(TObject*) { FDblClicked = true; }

void TValChkList::AllClick(TObject*) {
  for (int i = 0; i < FLista->Count(); ++i) {
    // The current row follows the loop when OnCheck is set, so that its handler can tell from
    // ItemIndex which row is meant. Headers are not checked, though OnCheck is raised for them as
    // well.
    if (OnCheck) FLista->SetItemIndex(i);
    if (!FLista->Header(i)) FLista->SetChecked(i, true);
    if (OnCheck) OnCheck(this);
  }
  if (OnClick) OnClick(this);
}

void TValChkList::NoneClick(TObject*) {
  for (int i = 0; i < FLista->Count(); ++i) {
    FLista->SetItemIndex(i);
    FLista->SetChecked(i, false);
    if (OnCheck) OnCheck(this);
  }
  if (OnClick) OnClick(this);
}

void TValChkList::SetPreventChanges(bool Value) {
  if (Value == FPreventChanges) return;
  FPreventChanges = Value;
  FAll->SetEnabled(!Value);
  FNone->SetEnabled(!Value);
  // Lifting the block enables every row, including those disabled singly before it.
  for (int i = 0; i < FLista->Count(); ++i) FLista->SetItemEnabled(i, !Value);
}

QString TValChkList::HakuStr() const {
  // Tag 0 marks the edit as showing its placeholder, which must not be taken for a search text;
  // SetHakuStr sets it to 1.
  if (FHaku->Visible() && FHaku->Tag() != 0) return FHaku->Text();
  return QString();
}

void TValChkList::SetHakuStr(const QString& Value) {
  if (!FHaku->Visible() || Value.isEmpty()) return;
  FHaku->Font()->SetColor(clBlack);
  FHaku->SetTag(1);
  qsizetype i = 0;
  while (i < Value.size() && Value[i] == QLatin1Char(' ')) ++i;
  FHaku->SetText(Value.mid(i));
}

void TValChkList::ShowHaku(bool Value) {
  FHaku->SetVisible(Value);
  FHaku->SetEnabled(Value);
}

void TValChkList::ShowPlaceholder() {
  FHaku->Font()->SetColor(clSilver);
  FHaku->SetTag(0);
  FHaku->SetText(enhctrls::HakuPlaceholder());
}

void TValChkList::HakuEnter() {
  // SetHakuStr ignores an empty value but strips leading blanks, so a single blank is the way to
  // leave the placeholder with an empty edit: " " becomes "" with Tag 1.
  if (FHaku->Text() == enhctrls::HakuPlaceholder()) SetHakuStr(QStringLiteral(" "));
}

void TValChkList::HakuExit() {
  if (FHaku->Text().isEmpty()) ShowPlaceholder();
}

// ---------------------------------------------------------------------------
// TGroupBoxChkList

TGroupBoxChkList::TGroupBoxChkList(TComponent* AOwner) : TGroupBox(AOwner) {
  SetParentColor(true);
  FValChkList = new TValChkList(this);
  FValChkList->SetParentColor(true);
  FValChkList->SetBounds(ScaleByDpi(3), ScaleByDpi(15), std::max(0, Width() - ScaleByDpi(8)),
                         std::max(0, Height() - ScaleByDpi(20)));
}

void TGroupBoxChkList::Resize() {
  TGroupBox::Resize();
  if (FValChkList)
    FValChkList->SetBounds(FValChkList->Left(), FValChkList->Top(), std::max(0, Width() - ScaleByDpi(8)),
                           std::max(0, Height() - ScaleByDpi(20)));
}

void TaytaNumListBox(TPikaHakuOsumat& Lista, TNumListBox* Box, bool KeepTexts) {
  // One update block covers both the clearing and the adding. EndUpdate runs on the error path
  // too, as each BeginUpdate needs its match before the box repaints normally again.
  Box->Items()->BeginUpdate();
  try {
    Box->Clear();
    QStringList nimet;
    std::vector<int32_t> numerot;
    nimet.reserve(static_cast<qsizetype>(Lista.size()));
    numerot.reserve(Lista.size());
    for (TPikaHakuOsuma& o : Lista) {
      // Without KeepTexts the names are moved out of Lista rather than copied, then set empty,
      // since a moved-from string has no promised content. The numbers stay.
      nimet.push_back(KeepTexts ? o.Nimi : std::move(o.Nimi));
      if (!KeepTexts) o.Nimi = QString();
      numerot.push_back(o.Numero);
    }
    Box->AddItems(nimet, numerot);
  } catch (...) {
    Box->Items()->EndUpdate();
    throw;
  }
  Box->Items()->EndUpdate();
}

namespace {

// Disabled while Fill runs; the former state comes back also on an error.
template <class Box, class Fill>
void TaytaPoisKaytosta(Box* B, Fill&& F) {
  const bool enabled = B->Enabled();
  B->SetEnabled(false);
  try {
    F();
  } catch (...) {
    B->SetEnabled(enabled);
    throw;
  }
  B->SetEnabled(enabled);
}

}  // namespace

void TaytaNumCheckListBox(TPikaHakuOsumat& Lista, TNumCheckListBox* Box) {
  TaytaPoisKaytosta(Box, [&] {
    Box->Clear();
    for (TPikaHakuOsuma& o : Lista) {
      Box->AddItem(o.Nimi, o.Numero);
      o.Nimi = QString();
    }
  });
}

void TaytaNumComboBox(TPikaHakuOsumat& Lista, TNumComboBox* Box) {
  TaytaPoisKaytosta(Box, [&] {
    Box->Clear();
    for (TPikaHakuOsuma& o : Lista) {
      Box->AddItem(o.Nimi, o.Numero);
      o.Nimi = QString();
    }
  });
}

void ValitutOsumat(TPikaHakuOsumat& Lista, TNumListBox* Box) {
  Lista.clear();
  for (int i = 0; i < Box->Count(); ++i)
    if (Box->Selected(i)) Lista.push_back({Box->GetNum(i), Box->Items()->Strings(i)});
}

// Gives an empty result when SelkarTalk returns null. The marker "@^@" joining the two fields has
// to be the same one that is passed to LyhennaOsumaTekstit, which works on the joined texts.
TPikaHakuOsumat HaeKoulut(const QString& Rivi) {
  TPikaHakuOsumat koulut;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return koulut;
  talk->HaeAdvHaku(QStringLiteral("kouluntiedot"), Rivi, QStringLiteral("K9+\"@^@\"+K2"), -1, -1, -1, -1, koulut, 0,
                   QStringLiteral(","), -1);
  LyhennaOsumaTekstit(koulut, QStringLiteral("@^@"));
  return koulut;
}

