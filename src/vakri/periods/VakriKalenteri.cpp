/*
 * Draws a month calendar and a grid of such months in which the days of a period are picked.
 * Chosen days live in the months' own DateCol lists, which mouse and keys edit; the group gathers
 * them into FDates with RefreshStore and deals them out again with UpdateDates. Settings objects
 * report changes through OnChange, and the group copies its own to the months in AssignProperties
 * and AssignNames. BuildCalendars makes the months anew and loses the chosen days, so callers that
 * must keep them copy them out first. The group answers the months' events and moves the whole
 * grid when one month is paged.
 */
#include "vakri/periods/VakriKalenteri.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/periods/VakriViikot.h"

namespace {

constexpr TColor LightRed = RGB(255, 166, 166);
constexpr TColor PaleRed = RGB(255, 215, 215);

int32_t WholeDay(TDateTime d) { return static_cast<int32_t>(std::floor(d)); }
// 1 Monday .. 7 Sunday.
int IsoWeekday(TDateTime d) { return (DayOfWeek(d) + 5) % 7 + 1; }

TDateTime MonthStart(int mo, int ye) { return EncodeDate(ye, mo, 1); }

void PrevMonthOf(int& mo, int& ye) {
  if (--mo < 1) {
    mo = 12;
    --ye;
  }
}

void NextMonthOf(int& mo, int& ye) {
  if (++mo > 12) {
    mo = 1;
    ++ye;
  }
}

// Month and year moved by delta months, day clamped to the month's length.
TDateTime MoveMonths(TDateTime d, int delta) {
  int y = 0, m = 0, dd = 0;
  DecodeDate(d, y, m, dd);
  // Counts months from year 0, so a step over New Year needs no special case. 31 January 2024 plus
  // 1: 2024 * 12 + 0 + 1 = 24289, which is year 2024 and month 2, and the day is cut from 31 to
  // 29.
  int idx = y * 12 + (m - 1) + delta;
  // Integer division cuts towards zero, so a negative count is rounded down by hand: -1 gives year
  // -1, and the next line then gives month 12.
  y = idx >= 0 ? idx / 12 : -((-idx + 11) / 12);
  m = idx - y * 12 + 1;
  return EncodeDate(y, m, std::min(dd, DaysInAMonth(y, m)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Date collections

void TSelDateItem::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TSelDateItem*>(&source)) {
    FColor = s->FColor;
    FDate = s->FDate;
    FHint = s->FHint;
    FEventShape = s->FEventShape;
    FFontColor = s->FFontColor;
    return;
  }
  TPersistent::Assign(source);
}

TSelDateItems::TSelDateItems(TCustomQuorCalendarPanel* AOwner) : FOwner(AOwner) {}
TSelDateItems::~TSelDateItems() = default;

// Raises OnChange only. Repainting the owner is a separate path with its own counter, through
// NotifyOwner and StopUpdate.
void TSelDateItems::Changed() {
  if (FChanging == 0 && OnChange) OnChange(this);
}

TSelDateItem* TSelDateItems::GetItem(int Index) const {
  if (Index < 0 || Index >= Count()) throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return FItems[static_cast<size_t>(Index)].get();
}

// Copies into the item already there; neither OnChange nor the owner hears of it from here.
void TSelDateItems::SetItem(int Index, const TSelDateItem& Value) { GetItem(Index)->Assign(Value); }

// A new item takes the owner's marker colour and shape. The list keeps ownership, so the returned
// pointer dies with the item. OnChange has already run when the caller gets to set the date.
TSelDateItem* TSelDateItems::Add() {
  auto item = std::make_unique<TSelDateItem>();
  if (FOwner) {
    item->FColor = FOwner->EventMarkerColor();
    item->FEventShape = FOwner->EventMarkerShape();
  }
  TSelDateItem* r = item.get();
  FItems.push_back(std::move(item));
  Changed();
  return r;
}

// The position is not used: the item goes to the end, and unlike Add it does not take the owner's
// marker settings.
TSelDateItem* TSelDateItems::Insert(int) {
  FItems.push_back(std::make_unique<TSelDateItem>());
  Changed();
  return FItems.back().get();
}

void TSelDateItems::Delete(int Index) {
  // Called for its range check: a bad index throws ERangeError before erase could act on it.
  GetItem(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TSelDateItems::Clear() {
  // Clearing an empty list is no change and raises no event.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

// Makes its own copies of the items, so the two lists share nothing afterwards. Owner, visibility
// and handlers stay as they were.
void TSelDateItems::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TSelDateItems*>(&source);
  if (!s) {
    TPersistent::Assign(source);
    return;
  }
  // Without this, assigning a list to itself would empty it before the copying began.
  if (s == this) return;
  ++FChanging;
  FItems.clear();
  for (const auto& it : s->FItems) {
    auto item = std::make_unique<TSelDateItem>();
    item->Assign(*it);
    FItems.push_back(std::move(item));
  }
  --FChanging;
  Changed();
}

int TSelDateItems::IsInList(int da, int mo, int ye) const {
  // An impossible date such as 30 February is simply not in the list. The match below is exact, so
  // an item with a time of day is missed here, while IsDateInList compares whole days.
  TDateTime d = 0;
  if (!TryEncodeDate(ye, mo, da, d)) return -1;
  for (int i = 0; i < Count(); ++i)
    if (FItems[static_cast<size_t>(i)]->FDate == d) return i;
  return -1;
}

// Gives the first item of that day, whatever the time of day on either side, or -1. The search is
// linear and needs no sorted list.
int TSelDateItems::IsDateInList(TDateTime dt) const {
  const int32_t d = WholeDay(dt);
  for (int i = 0; i < Count(); ++i)
    if (WholeDay(FItems[static_cast<size_t>(i)]->FDate) == d) return i;
  return -1;
}

TSelDateItem* TSelDateItems::GetDate(TDateTime dt) const {
  const int i = IsDateInList(dt);
  return i < 0 ? nullptr : FItems[static_cast<size_t>(i)].get();
}

// Takes the ends in either order and includes both. Days already in the list are skipped, so they
// keep their colour and shape and no day is added twice. With sc false the new items keep what Add
// gave them.
void TSelDateItems::AddRangeWith(TDateTime dt1, TDateTime dt2, bool sc, TEventShape Shp, TColor Clr) {
  if (dt1 > dt2) std::swap(dt1, dt2);
  for (TDateTime d = dt1; d <= dt2; d += 1) {
    if (IsDateInList(d) >= 0) continue;
    TSelDateItem* it = Add();
    it->FDate = d;
    if (sc) {
      it->FEventShape = Shp;
      it->FColor = Clr;
    }
  }
}

void TSelDateItems::AddRange(TDateTime dt1, TDateTime dt2) { AddRangeWith(dt1, dt2, false, evsNone, clNone); }

void TSelDateItems::AddRangeSC(TDateTime dt1, TDateTime dt2, TEventShape Shp, TColor Clr) {
  AddRangeWith(dt1, dt2, true, Shp, Clr);
}

void TSelDateItems::DelRange(TDateTime dt1, TDateTime dt2) {
  if (dt1 > dt2) std::swap(dt1, dt2);
  // Looks up and deletes day by day, so gaps in the range do no harm; the first item found for
  // each day is removed.
  for (TDateTime d = dt1; d <= dt2; d += 1) {
    const int i = IsDateInList(d);
    if (i >= 0) Delete(i);
  }
}

// Unlike AddRangeWith it also changes days that are already in the list: a second hint is put
// after the first with a carriage return, so "A" and then "B" read as two lines, and with sc the
// shape and colour are replaced.
void TSelDateItems::AddRangeHintWith(TDateTime dt1, TDateTime dt2, const QString& Hint, bool sc, TEventShape Shp,
                                     TColor Clr) {
  if (dt1 > dt2) std::swap(dt1, dt2);
  for (TDateTime d = dt1; d <= dt2; d += 1) {
    TSelDateItem* it = GetDate(d);
    if (!it) {
      it = Add();
      it->FDate = d;
      it->FHint = Hint;
    } else if (!it->FHint.isEmpty()) {
      it->FHint += QChar(13) + Hint;
    } else {
      it->FHint = Hint;
    }
    if (sc) {
      it->FEventShape = Shp;
      it->FColor = Clr;
    }
  }
}

void TSelDateItems::AddRangeHint(TDateTime dt1, TDateTime dt2, const QString& Hint) {
  AddRangeHintWith(dt1, dt2, Hint, false, evsNone, clNone);
}

void TSelDateItems::AddRangeHintSC(TDateTime dt1, TDateTime dt2, const QString& Hint, TEventShape Shp, TColor Clr) {
  AddRangeHintWith(dt1, dt2, Hint, true, Shp, Clr);
}

// The owner is told when the outermost pair closes. A call without a matching start does nothing,
// so the counter cannot go below 0.
void TSelDateItems::StopUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FOwner) FOwner->ItemsChanged();
}

// Closes a pair without telling the owner, for callers such as KeyDown that repaint the changed
// cells themselves.
void TSelDateItems::ResetUpdate() {
  if (FUpdateCount > 0) --FUpdateCount;
}

void TSelDateItems::NotifyOwner() {
  if (FUpdateCount == 0 && FOwner) FOwner->ItemsChanged();
}

// Asks the owner for one cell instead of a full repaint. Hidden lists and owners without a window
// are left alone.
void TSelDateItems::RepaintDate(TDateTime ADate) {
  if (FVisible && FOwner && FOwner->HandleAllocated()) FOwner->ItemChanged(ADate);
}

// A selection sort that exchanges the dates only: colour, shape and hint stay at their position.
// Use it where the items differ by date alone, as GetPaivatArray does with the chosen days.
void TSelDateItems::SortItems() {
  const size_t n = FItems.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    size_t m = i;
    for (size_t j = i + 1; j < n; ++j)
      if (FItems[j]->FDate < FItems[m]->FDate) m = j;
    if (m != i) std::swap(FItems[i]->FDate, FItems[m]->FDate);
  }
}

// ---------------------------------------------------------------------------
// Property objects

TNameOfDays::TNameOfDays() { SetUseIntlNames(true); }

// Days run 1 Monday to 7 Sunday. Numbers 8 to 14 fold back once, because the weekday row asks for
// col + start day - 1: with the week starting on 7, column 3 asks for 9 and gets day 2.
QString TNameOfDays::GetDay(int i) const {
  if (i >= 8 && i <= 14) i -= 7;
  if (i < 1 || i > 7) return {};
  return FDays[static_cast<size_t>(i - 1)];
}

// No folding here: a number outside 1 to 7 is ignored and raises no event.
void TNameOfDays::SetDay(int i, const QString& v) {
  if (i < 1 || i > 7) return;
  FDays[static_cast<size_t>(i - 1)] = v;
  Changed();
}

void TNameOfDays::SetUseIntlNames(bool v) {
  FUseIntlNames = v;
  // Turning the option off keeps the names as they are, so that they can then be set one by one.
  if (!v) return;
  const auto& names = FormatSettings().ShortDayNames;  // 1 Sunday .. 7 Saturday
  // The system names start from Sunday at 1, this list from Monday at 0: names[2] goes to place 0,
  // and Sunday's names[1] is put last, at place 6.
  for (int i = 0; i < 6; ++i) FDays[static_cast<size_t>(i)] = names[static_cast<size_t>(i + 2)];
  FDays[6] = names[1];
  Changed();
}

void TNameOfDays::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TNameOfDays*>(&source)) {
    FDays = s->FDays;
    FUseIntlNames = s->FUseIntlNames;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

TNameOfMonths::TNameOfMonths() { SetUseIntlNames(true); }

QString TNameOfMonths::GetMonth(int i) const {
  if (i < 1 || i > 12) return {};
  return FMonths[static_cast<size_t>(i - 1)];
}

void TNameOfMonths::SetMonth(int i, const QString& v) {
  if (i < 1 || i > 12) return;
  FMonths[static_cast<size_t>(i - 1)] = v;
  Changed();
}

void TNameOfMonths::SetUseIntlNames(bool v) {
  FUseIntlNames = v;
  if (!v) return;
  const auto& names = FormatSettings().ShortMonthNames;
  for (int i = 0; i < 12; ++i) FMonths[static_cast<size_t>(i)] = names[static_cast<size_t>(i + 1)];
  Changed();
}

void TNameOfMonths::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TNameOfMonths*>(&source)) {
    FMonths = s->FMonths;
    FUseIntlNames = s->FUseIntlNames;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// A refused value leaves the field as it was and raises no event. The day is checked against 1 to
// 31 only, not against the length of its month.
void TYearStartAt::SetDayValue(int& field, int v) {
  if (v < 1 || v > 31) {
    MessageDlg(QStringLiteral("Invalid day. Should be in [1..31]"), mtError, {mbOK});
    return;
  }
  field = v;
  Changed();
}

void TYearStartAt::SetMonthValue(int& field, int v) {
  if (v < 1 || v > 12) {
    MessageDlg(QStringLiteral("Invalid month. Should be in [1..12]"), mtError, {mbOK});
    return;
  }
  field = v;
  Changed();
}

void TMinMaxDate::Changed() {
  if (FOwner) FOwner->PanelChanged();
}
// The three parts are stored unchecked, because a date set part by part may pass through one that
// does not exist, such as 31 February on the way to another day. Date copes with that.
void TMinMaxDate::SetDay(int v) {
  FDay = static_cast<int16_t>(v);
  Changed();
}
void TMinMaxDate::SetMonth(int v) {
  FMonth = static_cast<int16_t>(v);
  Changed();
}
void TMinMaxDate::SetYear(int v) {
  FYear = static_cast<int16_t>(v);
  Changed();
}
void TMinMaxDate::SetUse(bool v) {
  FUse = v;
  Changed();
}

// Parts that make no real date give 0 instead of an error.
TDateTime TMinMaxDate::Date() const {
  TDateTime d = 0;
  return TryEncodeDate(FYear, FMonth, FDay, d) ? d : 0;
}

// Writes the fields directly, so the owner is told once and not three times with half-set dates.
void TMinMaxDate::SetDate(TDateTime v) {
  int y = 0, m = 0, d = 0;
  DecodeDate(v, y, m, d);
  FYear = static_cast<int16_t>(y);
  FMonth = static_cast<int16_t>(m);
  FDay = static_cast<int16_t>(d);
  Changed();
}

void TCalendarBrowsers::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TCalendarBrowsers*>(&source)) {
    FPrevMonth = s->FPrevMonth;
    FNextMonth = s->FNextMonth;
    FPrevYear = s->FPrevYear;
    FNextYear = s->FNextYear;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

TCalGlyphs::TCalGlyphs()
    : FNextYear(std::make_unique<TBitmap>()),
      FPrevYear(std::make_unique<TBitmap>()),
      FNextMonth(std::make_unique<TBitmap>()),
      FPrevMonth(std::make_unique<TBitmap>()) {
  // A picture changed in place repaints the calendar too.
  for (TBitmap* b : {FNextYear.get(), FPrevYear.get(), FNextMonth.get(), FPrevMonth.get()})
    b->OnChange = [this](TObject*) { Changed(); };
}
TCalGlyphs::~TCalGlyphs() = default;

void TCalGlyphs::Set(TBitmap& dest, const TBitmap& b) {
  dest.Assign(b);
  Changed();
}

void TCalGlyphs::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TCalGlyphs*>(&source)) {
    FNextYear->Assign(*s->FNextYear);
    FPrevYear->Assign(*s->FPrevYear);
    FNextMonth->Assign(*s->FNextMonth);
    FPrevMonth->Assign(*s->FPrevMonth);
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// Counts as DayOfWeek does, 1 Sunday to 7 Saturday, and not from Monday like TNameOfDays and the
// start day.
bool TWeekDays::IsSet(int dow) const {
  switch (dow) {
    case 1: return FSun;
    case 2: return FMon;
    case 3: return FTue;
    case 4: return FWed;
    case 5: return FThu;
    case 6: return FFri;
    case 7: return FSat;
    default: return false;
  }
}

TPopupText::TPopupText()
    : UnSelectWeek(LocText(3633, QStringLiteral("Poista työpäivät viikolta"))),
      SelectWeek(LocText(3634, QStringLiteral("Valitse viikko"))),
      UnSelectAll(LocText(3635, QStringLiteral("Poista työpäivät jaksolta"))),
      SelectAll(LocText(129, QStringLiteral("Valitse jakso"))) {}

void TPopupText::Assign(const TPersistent& source) {
  if (const auto* s = dynamic_cast<const TPopupText*>(&source)) {
    UnSelectWeek = s->UnSelectWeek;
    SelectWeek = s->SelectWeek;
    UnSelectAll = s->UnSelectAll;
    SelectAll = s->SelectAll;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

// ---------------------------------------------------------------------------
// Panels

TCustomQuorCalendarPanel::TCustomQuorCalendarPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}

void TCustomQuorCalendarPanel::SetEventMarkerColor(TColor v) {
  FEventMarkerColor = v;
  PanelChanged();
}

void TCustomQuorCalendarPanel::SetEventMarkerShape(TEventShape v) {
  FEventMarkerShape = v;
  PanelChanged();
}

void TCustomQuorCalendarPanel::PanelChanged() { Invalidate(); }

// ---------------------------------------------------------------------------
// The month

TQuorCalendar::TQuorCalendar(TComponent* AOwner)
    : TCustomQuorCalendarPanel(AOwner),
      DateCol(std::make_unique<TSelDateItems>(this)),
      EventCol(std::make_unique<TSelDateItems>(this)),
      FDayFont(std::make_unique<TFont>()),
      FWeekFont(std::make_unique<TFont>()),
      FNameOfDays(std::make_unique<TNameOfDays>()),
      FNameOfMonths(std::make_unique<TNameOfMonths>()),
      FMinDate(std::make_unique<TMinMaxDate>(this)),
      FMaxDate(std::make_unique<TMinMaxDate>(this)),
      FBrowsers(std::make_unique<TCalendarBrowsers>()),
      FGlyphs(std::make_unique<TCalGlyphs>()),
      FInActiveDays(std::make_unique<TWeekDays>()),
      FPopUpText(std::make_unique<TPopupText>()),
      FYearStartAt(std::make_unique<TYearStartAt>()) {
  // Every pixel is ours: no background erase before the paint.
  FControlStyle.Include(csOpaque);
  FControlStyle.Exclude(csAcceptsControls);
  SetBevelOuter(bvNone);
  SetBorderWidth(1);
  SetShowCaption(false);
  SetParentColor(false);
  SetColor(clWhite);
  SetBounds(0, 0, 100, 100);
  SetTabStop(true);
  // Without this a dialog would take the arrow keys to move the focus, and KeyDown would not see
  // them.
  SetWantKeys(DLGC_WANTARROWS);
  FTodayFormat = QStringLiteral("\"Today\" DDD/mm, YYYY");
  FNameOfDays->OnChange = [this](TObject* s) { NamesChanged(s); };
  FNameOfMonths->OnChange = [this](TObject* s) { NamesChanged(s); };
  FBrowsers->OnChange = [this](TObject* s) { NamesChanged(s); };
  FYearStartAt->OnChange = [this](TObject*) { PanelChanged(); };
  FGlyphs->OnChange = [this](TObject*) { PanelChanged(); };
  FDayFont->OnChange = [this](TObject*) { FontChanged(); };
  FWeekFont->OnChange = [this](TObject*) { FontChanged(); };
  // The time of day is dropped, since painting and hover compare these dates with whole days.
  SelDate = thedate = initdate = clkdate = std::floor(Now());
  MakeLabels(Month(), Year());
  // The cursor to go back to when the pointer leaves a browse arrow or the today row.
  FOldCursor = Cursor();
}

TQuorCalendar::~TQuorCalendar() = default;

// Null for a month used alone. Callers test for it, because in a group the chosen days belong to
// the whole grid and not to this month.
TQuorCalendarGroup* TQuorCalendar::ParentGroup() const { return dynamic_cast<TQuorCalendarGroup*>(Parent()); }

bool TQuorCalendar::ParentDisabled() const { return Parent() && !Parent()->Enabled(); }

void TQuorCalendar::NamesChanged(TObject*) {
  // The caption text is kept ready in labels, so it has to be made again before the repaint can
  // show the new names.
  MakeLabels(MonthOf(thedate), YearOf(thedate));
  PanelChanged();
}

void TQuorCalendar::FontChanged() {
  TCustomQuorCalendarPanel::FontChanged();
  if (Canvas()) Canvas()->Font()->Assign(*Font());
  // PaintCaption may change the font's colour while painting. Asking for a repaint from there
  // would make the control paint itself without end.
  if (!FPainting) Invalidate();
}

void TQuorCalendar::ItemsChanged() { Invalidate(); }

void TQuorCalendar::ItemChanged(TDateTime ADate) {
  if (FUpdateCount > 0) return;
  // One cell is enough, which keeps hovering cheap. During an update nothing is marked, as
  // EndUpdate repaints the whole month.
  InvalidateRect(DateRect(ADate));
}

void TQuorCalendar::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) PanelChanged();
}

// Moves the month and also replaces the selection: the old days go and the new date is chosen if
// it is selectable. Code that only wants to turn the page must clear DateCol afterwards, as
// BuildCalendars and AssignMonths do.
void TQuorCalendar::SetDate(int da, int mo, int ye) {
  const TDateTime d = EncodeDate(ye, mo, da);
  const TRect old = DateRect(SelDate);
  thedate = SelDate = d;
  InvalidateRect(old);
  MakeLabels(mo, ye);
  // Escape returns here, see KeyPress.
  initdate = SelDate;
  DateCol->Clear();
  if (IsSelectableDay(SelDate)) DateCol->Add()->SetDate(SelDate);
  PanelChanged();
}

void TQuorCalendar::GetDate(int& da, int& mo, int& ye) const {
  int y = 0, m = 0, d = 0;
  DecodeDate(SelDate, y, m, d);
  da = d;
  mo = m;
  ye = y;
}

void TQuorCalendar::SetDateValue(TDateTime v) {
  int y = 0, m = 0, d = 0;
  DecodeDate(v, y, m, d);
  SetDate(d, m, y);
}

void TQuorCalendar::SetDay(int v) {
  TDateTime t = 0;
  if (TryEncodeDate(Year(), Month(), v, t))
    SetDate(v, Month(), Year());
  else
    MessageDlg(QStringLiteral("Invalid date %1/%2/%3").arg(v).arg(Month()).arg(Year()), mtError, {mbOK});
  PanelChanged();
}

void TQuorCalendar::SetMonth(int v) {
  TDateTime t = 0;
  // The day is not shortened to fit: from 31 May, month 4 is refused with a message, whereas
  // paging with ChangeMonth would land on 30 April.
  if (TryEncodeDate(Year(), v, Day(), t))
    SetDate(Day(), v, Year());
  else
    MessageDlg(QStringLiteral("Invalid date %1/%2/%3").arg(Day()).arg(v).arg(Year()), mtError, {mbOK});
  PanelChanged();
}

void TQuorCalendar::SetYear(int v) {
  TDateTime t = 0;
  // From 29 February 2024 the year 2023 is refused, as that day does not exist there.
  if (TryEncodeDate(v, Month(), Day(), t))
    SetDate(Day(), Month(), v);
  else
    MessageDlg(QStringLiteral("Invalid date %1/%2/%3").arg(Day()).arg(Month()).arg(v), mtError, {mbOK});
  PanelChanged();
}

// Sorts DateCol in place and returns the list itself, not a copy: what the caller changes in it
// changes the month. As in SortItems, only the dates move.
TSelDateItems* TQuorCalendar::Dates() {
  // Neighbour swaps of the dates until none is needed.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 0; i + 1 < DateCol->Count(); ++i) {
      TSelDateItem* a = DateCol->GetItem(i);
      TSelDateItem* b = DateCol->GetItem(i + 1);
      if (a->Date() > b->Date()) {
        const TDateTime t = a->Date();
        a->SetDate(b->Date());
        b->SetDate(t);
        swapped = true;
      }
    }
  }
  return DateCol.get();
}

// Replaces the chosen days with copies of v and then asks for the repaint, as Assign itself raises
// OnChange only.
void TQuorCalendar::SetDates(const TSelDateItems& v) {
  DateCol->Assign(v);
  DateCol->NotifyOwner();
}

QString TQuorCalendar::DatesAsText() {
  TSelDateItems* d = Dates();
  QString result;
  const QString& fmt = FormatSettings().ShortDateFormat;
  int i = 0;
  while (i < d->Count()) {
    const TDateTime first = d->GetItem(i)->Date();
    // Stretches j over days that follow one another. Days 3, 4, 5 and 8 give one run from 3 to 5,
    // written with a hyphen, and then 8 alone after a comma. Dates has sorted the list, which this
    // depends on.
    int j = i;
    while (j + 1 < d->Count() && WholeDay(d->GetItem(j + 1)->Date()) == WholeDay(d->GetItem(j)->Date()) + 1) ++j;
    if (!result.isEmpty()) result += QLatin1Char(',');
    result += FormatDateTime(fmt, first);
    if (j > i) result += QLatin1Char('-') + FormatDateTime(fmt, d->GetItem(j)->Date());
    i = j + 1;
  }
  return result;
}

void TQuorCalendar::SetStartDay(int v) {
  // Values outside 1 to 7 are pulled to the nearest end. A week that starts on 7, Sunday, has
  // Friday as its inactive day; with any other start it is Sunday.
  FStartDay = std::clamp(v, 1, 7);
  FInActiveDays->SetFri(FStartDay == 7);
  FInActiveDays->SetSun(FStartDay != 7);
  PanelChanged();
}

void TQuorCalendar::SetShowWeeks(bool v) {
  // The offset set here holds until the next paint, where ComputeGeometry gives the exact width of
  // the week column.
  FShowWeeks = v;
  if (v)
    xoffset = Width() / 8;
  else
    xoffset = 0;
  PanelChanged();
}

void TQuorCalendar::SetCaptionColor(TColor v) {
  if (FCaptionColor == v) return;
  FCaptionColor = v;
  PanelChanged();
}

void TQuorCalendar::SetEventMarkerColor(TColor v) { TCustomQuorCalendarPanel::SetEventMarkerColor(v); }
void TQuorCalendar::SetEventMarkerShape(TEventShape v) { TCustomQuorCalendarPanel::SetEventMarkerShape(v); }

// A limit of 0 means no limit on that side. Weekends and public holidays need their own
// permission, and a day that is both needs both.
bool TQuorCalendar::IsSelectableDay(TDateTime dt) const {
  if (IsViikonloppu(dt) && !FViikonloput) return false;
  if (IsArkipyha(std::floor(dt)) && !FArkipyhat) return false;
  if (FStartDate > 0 && dt < FStartDate) return false;
  if (FEndDate > 0 && dt > FEndDate) return false;
  return true;
}

// Takes the limits as they stand, unlike IsSelectableDay: an end date of 0 puts every later day
// outside. Weekends and holidays do not matter here.
bool TQuorCalendar::IsOutsidePeriod(TDateTime dt) const { return dt < FStartDate || dt > FEndDate; }

bool TQuorCalendar::IsInactiveDay(TDateTime dt) const { return FInActiveDays->IsSet(DayOfWeek(dt)); }

void TQuorCalendar::MakeLabels(int mo, int ye) {
  labels = FNameOfMonths->GetMonth(mo) + QLatin1Char(' ') + QString::number(ye);
}

int TQuorCalendar::DaysOfMonth(int mo, int ye) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 has no days, which also guards the table. Leap years: 2000 and 2024
  // give 29 for February, 1900 gives 28.
  if (mo < 1 || mo > 12) return 0;
  if (mo == 2 && (ye % 400 == 0 || (ye % 4 == 0 && ye % 100 != 0))) return 29;
  return days[mo - 1];
}

void TQuorCalendar::DoMonthChange(TDateTime origDate, TDateTime newDate) {
  if (OnMonthChange) OnMonthChange(this, origDate, newDate);
}

void TQuorCalendar::DoYearChange(TDateTime origDate, TDateTime newDate) {
  if (OnYearChange) OnYearChange(this, origDate, newDate);
}

// The parts are compared one by one. From 15 January to 15 February only the month event comes,
// since the day number is the same; from 31 December to 1 January all three come, in the order
// day, month, year.
void TQuorCalendar::DoChangeEvents(TDateTime oldDate, TDateTime newDate) {
  if (DayOf(oldDate) != DayOf(newDate) && OnDayChange) OnDayChange(this, oldDate, newDate);
  if (MonthOf(oldDate) != MonthOf(newDate)) DoMonthChange(oldDate, newDate);
  if (YearOf(oldDate) != YearOf(newDate)) DoYearChange(oldDate, newDate);
}

// Decides whether a day carries a marker, from the handler or from EventCol; an item in EventCol
// makes it an event day whatever the handler said. EventHint is emptied on each call, and handlers
// run for each painted day, so they should be quick. A hidden EventCol switches all of this off.
bool TQuorCalendar::IsEventDay(TDateTime dt, TSelDateItem*& Item) {
  Item = nullptr;
  bool result = false;
  EventHint.clear();
  if (!EventCol->Visible()) return false;
  if (OnGetDateHint) OnGetDateHint(this, dt, result);
  if (FEventHints && result && OnGetDateHintString) OnGetDateHintString(this, dt, result, EventHint);
  if (TSelDateItem* it = EventCol->GetDate(dt)) {
    result = true;
    Item = it;
  }
  if (result && OnGetEventProp) {
    // The handler edits the item (none without one); another object in its
    // place has no effect.
    TEventProp prop;
    if (Item) prop.Assign(*Item);
    TEventProp* p = Item ? &prop : nullptr;
    OnGetEventProp(this, dt, p);
    if (Item) {
      Item->SetColor(prop.Color());
      Item->SetShape(prop.Shape());
      Item->SetFontColor(prop.FontColor());
    }
  }
  return result;
}

// ---------------------------------------------------------------------------
// Geometry

void TQuorCalendar::ComputeGeometry() {
  // The rows are the caption, the weekday names and six weeks, plus one for the today text; the
  // week numbers take an eighth column. A width of 147 without them gives dx = (147 - 7) / 7 = 20,
  // and a height of 120 gives dy = (120 + 8) / 8 = 16. Both can be 0 in a tiny control, so the
  // divisions elsewhere test for that.
  const int cols = FShowWeeks ? 8 : 7;
  const int rows = FShowGotoToday ? 9 : 8;
  dx = std::max(0, (Width() - cols) / cols);
  dy = std::max(0, (Height() + 8) / rows);
  xoffset = FShowWeeks ? dx : BorderWidth();
  yoffset = 16;
}

int TQuorCalendar::Lead(int mo, int ye) const {
  // The number of cells before day 1. June 2024 starts on a Saturday, 6: with the week starting on
  // 1 that is 5 cells. With start day 7 the difference is -1, which the added 7 turns into 6.
  return ((IsoWeekday(MonthStart(mo, ye)) - FStartDay) % 7 + 7) % 7;
}

int TQuorCalendar::RowWeek(int r) const {
  // With a Monday start the last cell is Sunday, in the same ISO week as the rest of the row; with
  // a Sunday start it is Saturday, which shares its week with all but the first cell. In June 2024
  // the first row ends on 2 June, week 22.
  const int mo = MonthOf(thedate), ye = YearOf(thedate);
  // The last cell of the row: day (7 - lead) of the month, a week per row.
  return IsoViikko(MonthStart(mo, ye) + (7 - Lead(mo, ye)) - 1 + 7 * (r - 1));
}

// The inside of a cell; columns and rows count from 1. DateRect is slightly larger, so that
// repainting a day also covers the borders drawn around the cell.
TRect TQuorCalendar::CellRect(int c, int r) const {
  return TRect((c - 1) * dx + xoffset + 2, r * dy + yoffset - 1, c * dx + xoffset + 1, r * dy + yoffset + dy - 2);
}

// Finds the column and row of a date in the shown month. In June 2024 the grid starts on 27 May,
// so 15 June has e = 20: column 20 % 7 = 6 and row 2 + 1 = 3. At e = 21 the remainder is 0, which
// means column 7 of the same row. Dates far from the month give rows outside 1 to 6.
TPoint TQuorCalendar::DateToXY(TDateTime dt) const {
  const int mo = MonthOf(thedate), ye = YearOf(thedate);
  const int32_t first = WholeDay(MonthStart(mo, ye)) - Lead(mo, ye);
  const int e = WholeDay(dt) - first + 1;
  int X = e % 7;
  if (X == 0) X = 7;
  int Y = e / 7;
  if (e % 7 != 0) ++Y;
  return TPoint(X, Y);
}

TRect TQuorCalendar::DateRect(TDateTime dt) const {
  const TPoint p = DateToXY(dt);
  const int left = (p.X - 1) * dx + xoffset;
  const int top = p.Y * dy + yoffset - 2;
  return TRect(left, top, left + dx + 2, top + dy);
}

// Turns a point into a date. x is measured from xoffset, y from the top of the control. The point
// is stored for the distance test in MouseUp. With browse set, a hit on a shown neighbour month
// also turns the page.
TDateTime TQuorCalendar::XYToDate(int x, int y, bool browse) {
  if (x < 0) return -1;
  xposin = x;
  yposin = y;
  int col = dx != 0 ? x / dx : 0;
  int row = dy != 0 ? (y - yoffset - dy) / dy : 0;
  // The pixels left over by the integer division belong to the last column and row.
  col = std::min(col, 6);
  row = std::min(row, 5);
  int mo = MonthOf(SelDate), ye = YearOf(SelDate);
  // In June 2024, with 5 cells before day 1, row 0 and column 5 give n = 1. Column 0 gives -4,
  // which becomes 31 - 4 = 27 May below.
  int n = row * 7 + col - Lead(mo, ye) + 1;
  if (n <= 0) {
    PrevMonthOf(mo, ye);
    n += DaysOfMonth(mo, ye);
    if (browse && FShowDaysBefore) ChangeMonth(-1);
  }
  if (n > DaysOfMonth(mo, ye)) {
    n -= DaysOfMonth(mo, ye);
    NextMonthOf(mo, ye);
    if (browse && FShowDaysAfter) ChangeMonth(+1);
  }
  // With low rows, a point far above the first week can still be below 1 after a month's days are
  // added; it is held at day 1 so that EncodeDate gets a real date.
  if (n < 1) n = 1;
  return EncodeDate(ye, mo, n);
}

bool TQuorCalendar::DateAtXY(int X, int Y, TDateTime& ADate) {
  // The week numbers, the caption and the today row hold no dates. X comes from the left edge of
  // the control here, and XYToDate wants it from xoffset.
  if (X <= xoffset || Y <= dy || (FShowGotoToday && Y > 8 * dy)) return false;
  ADate = XYToDate(X - xoffset, Y, false);
  return true;
}

bool TQuorCalendar::InMinMax(TDateTime dt) const {
  if (FMinDate->Use() && dt < FMinDate->Date()) return false;
  if (FMaxDate->Use() && dt > FMaxDate->Date()) return false;
  return true;
}

bool TQuorCalendar::MonthReachable(TDateTime dt) const {
  const int m = MonthOf(dt), s = MonthOf(SelDate);
  if (m > s) return FShowDaysAfter;
  if (m < s) return FShowDaysBefore;
  return true;
}

// Pulls the target to the nearest allowed date instead of refusing, so the last partly allowed
// month can still be reached. The chosen days stay and no event is raised; callers do that with
// DoChangeEvents.
void TQuorCalendar::ChangeMonth(int delta) {
  TDateTime d = MoveMonths(thedate, delta);
  if (!InMinMax(d)) {
    if (FMinDate->Use() && d < FMinDate->Date()) d = FMinDate->Date();
    if (FMaxDate->Use() && d > FMaxDate->Date()) d = FMaxDate->Date();
  }
  thedate = SelDate = d;
  MakeLabels(MonthOf(d), YearOf(d));
  PanelChanged();
}

void TQuorCalendar::ChangeYear(int delta) {
  const TDateTime d = MoveMonths(thedate, 12 * delta);
  // A year step outside the limits is dropped, where a month step would be shortened.
  if (!InMinMax(d)) return;
  thedate = SelDate = d;
  MakeLabels(MonthOf(d), YearOf(d));
  Invalidate();
}

// ---------------------------------------------------------------------------
// Painting

void TQuorCalendar::Paint() {
  // Tells FontChanged that a change comes from the painting itself. Each way out of the method
  // must clear it, or later font changes would not repaint.
  FPainting = true;
  SetShowCaption(false);
  TCustomQuorCalendarPanel::Paint();
  FBorderColor = clBlack;
  FCanvas = Canvas();
  // Between BeginUpdate and its end only the bare panel is drawn.
  if (FUpdateCount > 0) {
    FPainting = false;
    return;
  }
  TCanvas* c = FCanvas;
  const int bw = BorderWidth();
  int inset = bw;
  if (BevelInner() != bvNone || BevelOuter() != bvNone) inset += BevelWidth();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->Pen()->SetColor(Color());
  c->Pen()->SetWidth(1);
  c->Rectangle(inset, inset, Width() - inset, Height() - inset);
  // The caption box below needs dy and yoffset for the current size.
  ComputeGeometry();
  if (FCaptionColor != clNone) {
    const int bottom = dy + yoffset - 6;
    c->Brush()->SetColor(FCaptionColor);
    c->Pen()->SetColor(FCaption3D ? clGray : FCaptionColor);
    c->Rectangle(bw - 2, bw, Width() - bw - 2, bottom);
    if (FCaption3D) {
      c->Pen()->SetColor(clWhite);
      c->MoveTo(bw, bottom);
      c->LineTo(bw, bw);
      c->LineTo(Width() - bw, bw);
    }
  }
  PaintCalendar();
  if (FShowGotoToday) PaintToday();
  FPainting = false;
}

void TQuorCalendar::PaintCalendar() {
  TCanvas* c = FCanvas;
  const int bw = BorderWidth();
  const bool disabled = ParentDisabled();
  ComputeGeometry();
  // Only what meets the area to be painted is drawn: a hover repaints two cells.
  const TRect clip = c->ClipRect();
  auto hits = [&clip](const TRect& r) {
    return r.Left < clip.Right && clip.Left < r.Right && r.Top < clip.Bottom && clip.Top < r.Bottom;
  };
  c->Font()->Assign(*Font());
  // The arrows and the caption lie above the day area filled later on, so they can be drawn first.
  for (int b : {0, 2, 1, 3})
    if (BrowserEnabled(b)) PaintBrowser(b);
  PaintCaption();

  // Weekday row.
  c->Font()->Assign(*FDayFont);
  if (disabled) c->Font()->SetColor(clSilver);
  c->Brush()->SetStyle(bsClear);
  TRect m(0, 0, 100, 100);
  // DT_CALCRECT only measures, so nothing is drawn. The names start at dy - 4, and the day area
  // starts at dy + h - 3: with h = 13 the text ends at dy + 9 and the line comes at dy + 10, just
  // below it.
  const int h = c->DrawText(QStringLiteral("gh"), m, DT_SINGLELINE | DT_CENTER | DT_CALCRECT);
  for (int col = 1; col <= 7 && hits(TRect(0, 0, Width(), 2 * dy)); ++col) {
    const int left = xoffset + (col - 1) * dx;
    TRect r(left, dy - 4, left + dx, 2 * dy);
    c->DrawText(FNameOfDays->GetDay(col + FStartDay - 1), r, DT_SINGLELINE | DT_CENTER | DT_TOP);
  }

  // Day area.
  const int s = h - 3;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(FCalendarColor);
  c->FillRect(TRect(bw, dy + s, Width() - bw - 1, Height() - bw - 1));
  c->Pen()->SetColor(FLineColor);
  c->Pen()->SetWidth(1);
  c->MoveTo(bw, bw);
  c->LineTo(Width() - bw - 1, bw);
  c->LineTo(Width() - bw - 1, Height() - bw - 1);
  c->LineTo(bw, Height() - bw - 1);
  c->LineTo(bw, bw);
  c->MoveTo(bw, dy + s);
  c->LineTo(Width() - bw - 1, dy + s);

  const int mo = MonthOf(thedate), ye = YearOf(thedate);
  const int lead = Lead(mo, ye);
  if (FShowWeeks) {
    c->Pen()->SetColor(FLineColor);
    c->MoveTo(dx, dy + s);
    c->LineTo(dx, Height() - 2);
    if (FLine3D) {
      c->Pen()->SetColor(clWhite);
      c->MoveTo(dx + 1, dy + s + 1);
      c->LineTo(dx + 1, Height() - 2);
    }
    c->Font()->Assign(*FDayFont);
    if (disabled) c->Font()->SetColor(clSilver);
    c->Brush()->SetStyle(bsClear);
    TRect hr(2, dy - 6, dx + 2, 2 * dy);
    c->DrawText(FWeekName, hr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    c->Brush()->SetColor(Color());
    c->Font()->Assign(*FWeekFont);
    if (disabled) c->Font()->SetColor(clSilver);
    c->Brush()->SetStyle(bsClear);
    // Always six rows, as many as the grid has, also when the last one holds no day of this month.
    for (int r = 1; r <= 6; ++r) {
      TRect wr(0, r * dy + yoffset - 2, dx, r * dy + yoffset + dy - 4);
      if (!hits(wr)) continue;
      c->DrawText(QString::number(RowWeek(r)), wr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
  }

  // Day cells.
  c->Font()->Assign(*Font());
  // A marked day is written in bold. The style is put back before each cell, or the bold would
  // spread to the days after it.
  const TFontStyles style = c->Font()->Style();
  const TDateTime today = Now();
  for (int col = 1; col <= 7; ++col)
    for (int r = 1; r <= 6; ++r) {
      // The cell is tested with a margin of 3, because today's frame reaches past the cell and
      // would be cut if only the cell itself counted.
      const TRect cr = CellRect(col, r);
      if (!hits(TRect(cr.Left - 3, cr.Top - 3, cr.Right + 3, cr.Bottom + 3))) continue;
      c->Font()->SetStyle(style);
      PaintDay(col, r, lead, mo, ye, today);
    }
  c->Brush()->SetStyle(bsSolid);
}

// d is the day number counted over the whole grid. In June 2024 with lead 5 the first cell is i =
// 1, d = -4, drawn as 27 May; the last is i = 42, d = 37, drawn as 7 July. The three branches
// handle the shown, the previous and the next month, and each must set the font colour for itself.
void TQuorCalendar::PaintDay(int col, int r, int lead, int mo, int ye, TDateTime today) {
  TCanvas* c = FCanvas;
  const bool disabled = ParentDisabled();
  const int i = col + 7 * (r - 1);
  const int d = i - lead;
  const int days = DaysOfMonth(mo, ye);
  const TRect rc = CellRect(col, r);
  // Weekends and holidays stay red when selected, paler under a disabled parent; other days get
  // the given colour.
  auto holidayRed = [&](TDateTime date, TColor other) {
    if (IsArkipyha(date) || IsViikonloppu(date)) return disabled ? PaleRed : LightRed;
    return other;
  };
  auto fill = [&](TColor color) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
    c->FillRect(rc);
  };
  auto hoverRect = [&](TColor color) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(1);
    c->Rectangle(rc);
  };
  // Leaves the font bold and in the event colour, or the item's own, for the number drawn later.
  // The callers may still change the colour, for instance for days outside the limits.
  auto marker = [&](TSelDateItem* item) {
    c->Font()->SetStyle({fsBold});
    c->Font()->SetColor(FEventDayColor);
    if (item)
      PaintEventMarker(rc, item->Color(), item->Shape());
    else
      PaintEventMarker(rc, FEventMarkerColor, FEventMarkerShape);
    if (item) c->Font()->SetColor(item->FontColor());
  };
  auto finish = [&]() {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->Pen()->SetColor(FTextColor);
  };

  if (d >= 1 && d <= days) {
    const TDateTime date = EncodeDate(ye, mo, d);
    TSelDateItem* item = nullptr;
    const bool ev = IsEventDay(date, item);
    if (ev) marker(item);
    const bool sel = DateCol->IsDateInList(date) >= 0 && FShowSelection;
    if (sel) {
      const TColor fillColor = disabled ? clSilver : FDateSelectColor;
      c->Font()->SetColor(holidayRed(date, FSelectFontColor));
      if (!InMinMax(date)) c->Font()->SetColor(FInActiveColor);
      // Covers the marker drawn above, so a selected event day is told by its bold number. The
      // hover frame must come after this fill to be seen.
      fill(fillColor);
      if (date == FHoverDate && FDateHoverColor != clNone) hoverRect(FDateDownColor);
      PaintDayText(rc, date, d, ev, true);
      finish();
    } else {
      if (date == FHoverDate && FDateHoverColor != clNone) hoverRect(FDateHoverColor);
      // An event day keeps the colour set by marker. For the rest, days outside the period win
      // over weekends and holidays, and those over plain days.
      if (!ev) {
        TColor t;
        if (IsOutsidePeriod(date))
          t = clSilver;
        else if (IsInactiveDay(date) || IsArkipyha(date))
          t = disabled ? LightRed : FWeekendColor;
        else
          t = disabled ? clSilver : FTextColor;
        c->Font()->SetColor(t);
      }
      // Comes last so that a day outside the minimum and maximum looks inactive whatever it was
      // given before.
      if (!InMinMax(date)) c->Font()->SetColor(FInActiveColor);
      PaintDayText(rc, date, d, ev, true);
    }
  } else if (d <= 0) {
    if (!FShowDaysBefore) return;
    int pm = mo, py = ye;
    PrevMonthOf(pm, py);
    // d is 0 for the day just before the 1st, so adding it to the length of the previous month
    // gives the right number.
    const int dn = DaysOfMonth(pm, py) + d;
    const TDateTime date = EncodeDate(py, pm, dn);
    const bool sel = DateCol->IsDateInList(date) >= 0 && FShowSelection;
    if (sel) {
      c->Brush()->SetColor(FDateSelectColor);
      c->Pen()->SetColor(FDateSelectColor);
      c->Font()->SetColor(holidayRed(date, FSelectFontColor));
      // Only the shown month's selection turns silver under a disabled parent.
      fill(FDateSelectColor);
    } else {
      c->Brush()->SetColor(Color());
    }
    if (date == FHoverDate && FDateHoverColor != clNone) hoverRect(sel ? FDateDownColor : FDateHoverColor);
    TSelDateItem* item = nullptr;
    const bool ev = IsEventDay(date, item);
    c->Font()->SetColor(FInversColor);
    if (ev) marker(item);
    if (!InMinMax(date)) c->Font()->SetColor(FInActiveColor);
    PaintDayText(rc, date, dn, ev, false);
    finish();
  } else {
    if (!FShowDaysAfter) return;
    int nm = mo, ny = ye;
    NextMonthOf(nm, ny);
    const int dn = d - days;
    const TDateTime date = EncodeDate(ny, nm, dn);
    c->Font()->SetColor(FInversColor);
    c->Brush()->SetColor(Color());
    const bool sel = DateCol->IsDateInList(date) >= 0 && FShowSelection;
    if (sel) {
      c->Pen()->SetColor(FDateSelectColor);
      c->Font()->SetColor(holidayRed(date, FSelectFontColor));
      fill(FDateSelectColor);
    }
    if (date == FHoverDate && FDateHoverColor != clNone) hoverRect(sel ? FDateDownColor : FDateHoverColor);
    if (!InMinMax(date)) c->Font()->SetColor(FInActiveColor);
    TSelDateItem* item = nullptr;
    const bool ev = IsEventDay(date, item);
    if (ev) marker(item);
    if (!InMinMax(date)) c->Font()->SetColor(FInActiveColor);
    PaintDayText(rc, date, dn, ev, false);
    finish();
  }

  // Today's frame.
  if (FShowToday && d == DayOf(today) && mo == MonthOf(today) && ye == YearOf(today)) {
    const int x1 = (col - 1) * dx + xoffset + 4, x2 = col * dx + xoffset + 2;
    const int y1 = r * dy + yoffset - 2, y2 = (r + 1) * dy + yoffset - 3;
    // The first colour draws the left and top edges, the second the right and bottom ones. Grey
    // then white looks sunken, the reverse raised, and one colour for both flat.
    TColor a = clGray, b = clWhite;
    if (FTodayStyle == tsRaised) std::swap(a, b);
    if (FTodayStyle == tsFlat) a = b = FLineColor;
    c->Pen()->SetColor(a);
    c->MoveTo(x1, y2);
    c->LineTo(x1, y1);
    c->LineTo(x2, y1);
    c->Pen()->SetColor(b);
    c->LineTo(x2, y2);
    c->LineTo(x1, y2);
    c->Pen()->SetColor(clBlack);
  }
}

void TQuorCalendar::PaintDayText(const TRect& rc, TDateTime date, int dayNumber, bool ev, bool inMonth) {
  TCanvas* c = FCanvas;
  // The handler takes over the number only; background, marker and hover frame are already on the
  // canvas, and so are the font settings it may use.
  if (OnCellDraw) {
    OnCellDraw(this, c, date, false, ev, inMonth, rc);
    return;
  }
  c->Brush()->SetStyle(bsClear);
  TRect r = rc;
  c->DrawText(QString::number(dayNumber), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  c->Brush()->SetStyle(bsSolid);
}

void TQuorCalendar::PaintEventMarker(const TRect& rc, TColor color, TEventShape shape) {
  TCanvas* c = FCanvas;
  // One pixel smaller than the cell on each side, so that neighbouring markers do not touch.
  const TRect r(rc.Left + 1, rc.Top + 1, rc.Right - 1, rc.Bottom - 1);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(color);
  c->Pen()->SetColor(color);
  const int mx = r.Left + (r.Right - r.Left) / 2;
  const int my = r.Top + (r.Bottom - r.Top) / 2;
  switch (shape) {
    case evsRectangle: c->Rectangle(r); break;
    case evsCircle: c->Ellipse(r); break;
    // Drawn as a square standing on its corner.
    case evsSquare:
      c->Polygon({TPoint(mx, r.Top), TPoint(r.Right, my), TPoint(mx, r.Bottom), TPoint(r.Left, my)});
      break;
    case evsTriangle: c->Polygon({TPoint(mx, r.Top), TPoint(r.Right, r.Bottom), TPoint(r.Left, r.Bottom)}); break;
    case evsNone: break;
  }
}

void TQuorCalendar::PaintCaption() {
  TCanvas* c = FCanvas;
  c->Font()->Assign(*Font());
  const int w = c->TextWidth(labels);
  const int w9 = c->TextWidth(QStringLiteral(" 9999"));
  const TColor want = ParentDisabled() ? clSilver : FCaptionTextColor;
  if (Font()->Color() != want) Font()->SetColor(want);  // the today row shows it too
  c->Font()->SetColor(want);
  c->Brush()->SetStyle(bsClear);
  // The label's position is kept relative to xoffset, as MouseDown and MouseMove subtract xoffset
  // before comparing. With a width of 150, xoffset 10 and text 60 wide, lblx1 is 40 and the text
  // is drawn at 50. lblx2 marks where the year begins.
  lblx1 = (Width() - w - xoffset) / 2;
  lblx2 = lblx1 + w - w9;
  lblx3 = lblx1 + w;
  c->TextOut(xoffset + lblx1, 2, labels);
  c->Font()->SetColor(FTextColor);
  c->Brush()->SetStyle(bsSolid);
}

// The number of an arrow means the same in all the browser methods: 0 previous month, 1 previous
// year, 2 next month, 3 next year.
bool TQuorCalendar::BrowserEnabled(int which) const {
  switch (which) {
    case 0: return FBrowsers->PrevMonth();
    case 1: return FBrowsers->PrevYear();
    case 2: return FBrowsers->NextMonth();
    default: return FBrowsers->NextYear();
  }
}

// Returns the hover flag itself, so that MouseMove can switch it.
bool& TQuorCalendar::BrowserFlag(int which) {
  switch (which) {
    case 0: return flgl;
    case 1: return dflgl;
    case 2: return flgr;
    default: return dflgr;
  }
}

TDateTime TQuorCalendar::BrowserTarget(int which) const {
  const int mo = MonthOf(thedate), ye = YearOf(thedate);
  switch (which) {
    // The nearest day of the neighbour month is tested, its last day here and its first day for
    // the next month, so an arrow stays usable while that month is allowed at its near end.
    case 0: return MonthStart(mo, ye) - 1;
    case 1: return MoveMonths(thedate, -12);
    case 2: return MonthStart(mo, ye) + DaysOfMonth(mo, ye);
    default: return MoveMonths(thedate, 12);
  }
}

void TQuorCalendar::PaintBrowser(int which) {
  TCanvas* c = Canvas();
  if (!c) return;
  const int bw = BorderWidth();
  const int W = Width();
  // The year arrows lie outermost; where one is shown, the month arrow moves 20 inwards. These
  // positions must agree with BrowserHit, or the clicks would miss the drawn arrow.
  const int x0 = FBrowsers->PrevYear() ? xoffset + 20 : xoffset;
  const int a = FBrowsers->NextYear() ? 25 : 5;
  const int gPM = FGlyphs->PrevMonth()->Width(), gNM = FGlyphs->NextMonth()->Width();
  const int gPY = FGlyphs->PrevYear()->Width(), gNY = FGlyphs->NextYear()->Width();
  const bool pyEmpty = FGlyphs->PrevYear()->Empty(), nyEmpty = FGlyphs->NextYear()->Empty();
  TColor color = BrowserFlag(which) ? FSelectColor : FCaptionTextColor;
  // Set after the hover colour, so an arrow that leads outside the limits does not light up.
  if (!InMinMax(BrowserTarget(which))) color = FInActiveColor;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(color);
  c->Pen()->SetColor(color);
  auto tri = [&](TPoint p1, TPoint p2, TPoint p3) { c->Polygon({p1, p2, p3}); };
  switch (which) {
    case 0:
      if (!FGlyphs->PrevMonth()->Empty()) {
        FGlyphs->PrevMonth()->SetTransparent(true);
        c->Draw(pyEmpty ? x0 + 5 : xoffset + gPY + 10, bw + 1, FGlyphs->PrevMonth());
      } else if (pyEmpty) {
        tri(TPoint(x0 + 10, bw + 3), TPoint(x0 + 5, bw + 8), TPoint(x0 + 10, bw + 13));
      } else {
        tri(TPoint(x0 + gPY + 5, bw + 1), TPoint(x0 + gPY, bw + 6), TPoint(x0 + gPY + 5, bw + 11));
      }
      break;
    case 2: {
      // Plain means that no year picture takes room to the right of this arrow.
      const bool plain = nyEmpty || !FBrowsers->NextYear();
      if (!FGlyphs->NextMonth()->Empty()) {
        FGlyphs->NextMonth()->SetTransparent(true);
        c->Draw(plain ? W - gNM - a : W - gNM - gNY - 10, bw + 1, FGlyphs->NextMonth());
      } else if (plain) {
        tri(TPoint(W - a - 5, bw + 3), TPoint(W - a - 5, bw + 13), TPoint(W - a, bw + 8));
      } else {
        tri(TPoint(W - gNY - 15, bw + 1), TPoint(W - gNY - 15, bw + 11), TPoint(W - gNY - 10, bw + 6));
      }
      break;
    }
    case 1:
      if (!pyEmpty) {
        FGlyphs->PrevYear()->SetTransparent(true);
        c->Draw(xoffset + 5, bw + 1, FGlyphs->PrevYear());
      } else {
        tri(TPoint(xoffset + 10, bw + 3), TPoint(xoffset + 5, bw + 8), TPoint(xoffset + 10, bw + 13));
        tri(TPoint(xoffset + 15, bw + 3), TPoint(xoffset + 10, bw + 8), TPoint(xoffset + 15, bw + 13));
      }
      break;
    default:
      if (!nyEmpty) {
        FGlyphs->NextYear()->SetTransparent(true);
        c->Draw(W - gNY - 5, bw + 1, FGlyphs->NextYear());
      } else {
        tri(TPoint(W - 10, bw + 3), TPoint(W - 10, bw + 13), TPoint(W - 5, bw + 8));
        tri(TPoint(W - 15, bw + 3), TPoint(W - 15, bw + 13), TPoint(W - 10, bw + 8));
      }
      break;
  }
  (void)gPM;
  c->Brush()->SetColor(Color());
}

QString TQuorCalendar::TodayText() const { return FormatDateTime(FTodayFormat, Now()); }

void TQuorCalendar::PaintToday() {
  TCanvas* c = Canvas();
  if (!c) return;
  c->Font()->Assign(*Font());
  c->Brush()->SetStyle(bsClear);
  // The pointer is on the text, which is then shown as a link.
  if (flgt) {
    TFontStyles st = c->Font()->Style();
    st.Include(fsUnderline);
    c->Font()->SetStyle(st);
    c->Font()->SetColor(FSelectColor);
  }
  // The ninth row, for which ComputeGeometry makes room when the today text is on.
  c->TextOut(xoffset + 2, 8 * dy - 4, TodayText());
  c->Brush()->SetStyle(bsSolid);
}

// ---------------------------------------------------------------------------
// Mouse, keyboard, popup menu and hints

bool TQuorCalendar::BrowserHit(int which, int X, int Y, int* Lo) const {
  // Tests the point against the places used by PaintBrowser. Left arrows are measured from
  // xoffset, right ones from the right edge. Without pictures the previous month is hit between 25
  // and 35, or 5 and 15 when the year arrow is off. Lo returns the outer measure, which MouseMove
  // needs to place the hint.
  const int c = X - xoffset;
  const int W = Width();
  const int gPM = FGlyphs->PrevMonth()->Width(), gNM = FGlyphs->NextMonth()->Width();
  const int gPY = FGlyphs->PrevYear()->Width(), gNY = FGlyphs->NextYear()->Width();
  const bool hasPM = !FGlyphs->PrevMonth()->Empty(), hasNM = !FGlyphs->NextMonth()->Empty();
  const bool hasPY = !FGlyphs->PrevYear()->Empty(), hasNY = !FGlyphs->NextYear()->Empty();
  int bottom = 15;
  int lo = 0, hi = 0;
  switch (which) {
    case 0:
      if (hasPM) bottom = FGlyphs->PrevMonth()->Height();
      if (hasPY && hasPM) {
        lo = gPY + 10;
        hi = gPY + gPM + 10;
      } else if (hasPY) {
        lo = 25;
        hi = gPY + 25;
      } else if (hasPM) {
        lo = 25;
        hi = gPM + 25;
      } else {
        lo = 25;
        hi = 35;
      }
      if (!FBrowsers->PrevYear()) {
        lo -= 20;
        hi -= 20;
      }
      if (Lo) *Lo = lo;
      return Y > 0 && Y < bottom && lo < c && c < hi;
    case 1:
      if (hasPY) bottom = FGlyphs->PrevYear()->Height();
      lo = 5;
      hi = hasPY ? gPY + 5 : 15;
      if (Lo) *Lo = lo;
      return Y > 0 && Y < bottom && lo < c && c < hi;
    case 2:
      if (hasNM) bottom = FGlyphs->NextMonth()->Height();
      if (hasNY && hasNM) {
        lo = gNY + gNM + 10;
        hi = gNY + 10;
      } else if (hasNY) {
        lo = gNY + 15;
        hi = gNY + 10;
      } else if (hasNM) {
        lo = gNM + 25;
        hi = 25;
      } else {
        lo = 30;
        hi = 25;
      }
      if (!FBrowsers->NextYear()) {
        lo -= 20;
        hi -= 20;
      }
      if (Lo) *Lo = lo;
      return Y > 0 && Y < bottom && W - lo < X && X < W - hi;
    default:
      if (hasNY) bottom = FGlyphs->NextYear()->Height();
      lo = hasNY ? gNY + 5 : 15;
      hi = 5;
      if (Lo) *Lo = lo;
      return Y > 0 && Y < bottom && W - lo < X && X < W - hi;
  }
}

// Days that cannot be selected are passed over, so a week with its five working days chosen is
// full when weekends are not allowed. In a group Dates also refreshes the store from the months;
// this finds days of a week split between two months and makes the store current for the changes
// that follow.
bool TQuorCalendar::WeekFullySelected(TDateTime first) {
  TQuorCalendarGroup* g = ParentGroup();
  TSelDateItems* list = g ? g->Dates() : DateCol.get();
  for (int k = 0; k < 7; ++k) {
    const TDateTime d = first + k;
    if (IsSelectableDay(d) && list->IsDateInList(d) < 0) return false;
  }
  return true;
}

void TQuorCalendar::MouseDown(TMouseButton button, TShiftState shift, int X, int Y) {
  TQuorCalendarGroup* g = ParentGroup();
  // While the group is updating, a click must not change days that are about to be replaced. The
  // focus goes to the parent instead.
  if (!CanFocus() || (g && g->UpdateKesken())) {
    if (Parent() && Parent()->CanFocus()) Parent()->SetFocus();
    return;
  }
  const int c = X - xoffset;
  // Other buttons open the menu and choose nothing. A negative c means the week column, which adds
  // the week commands.
  if (button != mbLeft) {
    TCustomQuorCalendarPanel::MouseDown(button, shift, c, Y);
    ShowSelectPopup(c < 0, c, Y);
    return;
  }
  if (OnMouseDown) OnMouseDown(this, button, shift, c, Y);
  SetCursor(FOldCursor);
  TDateTime old = SelDate;
  // A value no release can be near. If the press finds no day and the pointer does not move over
  // one, MouseUp then sees too great a distance and reports no pick.
  xposin = yposin = 32767;
  if (!Focused()) SetFocus();
  // The month and year text does not react to a click.
  if (lblx1 <= c && c <= lblx3 && Y > 0 && Y < 15) return;
  bool browsed = false;
  for (int b : {0, 1, 2, 3}) {
    if (!BrowserEnabled(b) || !BrowserHit(b, X, Y)) continue;
    switch (b) {
      case 0: ChangeMonth(-1); break;
      case 1: ChangeYear(-1); break;
      case 2: ChangeMonth(+1); break;
      default: ChangeYear(+1); break;
    }
    browsed = true;
    break;
  }
  // Turning the page ends here, before the drag starts, so holding the button on an arrow does not
  // select days.
  if (browsed) {
    DoChangeEvents(old, SelDate);
    return;
  }
  mousesel = true;
  movdate = -1;
  // Keeps the mouse messages coming here when the pointer is dragged out, so that MouseUp is sure
  // to end the drag.
  SetMouseCapture(true);

  if (Y > 15 && Y < dy + yoffset && c > 0 && FAllDaySelect && FMultiSelect) {
    // Asks for the date in the first week row under the clicked weekday name; the others in the
    // column follow at steps of 7.
    clkdate = XYToDate(c, dy + yoffset, false);
    bool all = true;
    for (int k = 0; k < 6; ++k)
      if (DateCol->IsDateInList(clkdate + 7 * k) < 0) all = false;
    // If the six dates were all chosen they are removed, and each i is then a valid index.
    // Otherwise the missing ones are added, as far as their month can be reached.
    for (int k = 0; k < 6; ++k) {
      const TDateTime d = clkdate + 7 * k;
      const int i = DateCol->IsDateInList(d);
      if (all)
        DateCol->Delete(i);
      else if (i < 0 && MonthReachable(d))
        DateCol->Add()->SetDate(d);
    }
    PanelChanged();
    if (OnAllDaySelect) OnAllDaySelect(this);
  }
  if (c < 0 && Y > dy + yoffset && FShowWeeks && FWeekSelect && FMultiSelect) {
    // With week numbers shown xoffset equals dx, so this point falls in the second column and the
    // row begins one day earlier. In the second row of June 2024 it gives 4 June, and first is 3
    // June.
    clkdate = XYToDate(xoffset, Y, false);
    const TDateTime first = clkdate - 1;
    const bool full = WeekFullySelected(first);
    for (int k = 0; k < 7; ++k) {
      const TDateTime d = first + k;
      // In a group the change goes through the store, because the week may continue in the next
      // month's calendar; a month alone edits its own list. A full week is emptied, any other is
      // filled up.
      if (g) {
        if (full)
          g->PoistaValinta(d);
        else if (IsSelectableDay(d))
          g->TeeValinta(d, true);
      } else {
        const int i = DateCol->IsDateInList(d);
        if (i < 0 && !full && MonthReachable(d) && IsSelectableDay(d))
          DateCol->Add()->SetDate(d);
        else if (i >= 0 && full)
          DateCol->Delete(i);
      }
    }
  }
  PanelChanged();
  if (OnWeekSelect) OnWeekSelect(this);

  // SetDateValue turns to today and makes it the selection. The return keeps the day code below
  // from treating the same point as a date.
  if (FShowGotoToday && Y > 8 * dy - dy / 2) {
    clkdate = SelDate = std::floor(Now());
    SetDateValue(std::floor(Now()));
    if (FMultiSelect) PanelChanged();
    if (OnDayChange) OnDayChange(this, old, SelDate);
    if (OnDateChange) OnDateChange(this, old, SelDate);
    if (OnDaySelect) OnDaySelect(this, SelDate);
    return;
  }
  if (!(Y > dy + yoffset && c >= 1)) return;
  // Browsing is on, so a click on a shown day of a neighbour month turns the page too. That moves
  // SelDate; the events below still compare with old, taken before the click.
  clkdate = XYToDate(c, Y, true);
  if (!MonthReachable(clkdate) || !InMinMax(clkdate)) return;
  if (FMultiSelect) {
    const int i = DateCol->IsDateInList(clkdate);
    if (i >= 0) {
      // When a day is removed, the events start from that day and not from the earlier SelDate.
      old = DateCol->GetItem(i)->Date();
      DateCol->Delete(i);
    } else if (!IsOutsidePeriod(clkdate)) {
      // Only the period limits are checked, so a single click may pick a weekend or a holiday that
      // the week and whole-period commands leave out.
      DateCol->Add()->SetDate(clkdate);
      SelDate = clkdate;
    }
  } else {
    SelDate = thedate = clkdate;
    const int i = DateCol->IsDateInList(clkdate);
    if (i >= 0)
      DateCol->Delete(i);
    else
      DateCol->Add()->SetDate(clkdate);
  }
  if (MonthOf(old) == MonthOf(clkdate) && YearOf(old) == YearOf(clkdate))
    InvalidateRect(DateRect(thedate));
  else
    ItemsChanged();
  MakeLabels(MonthOf(clkdate), YearOf(clkdate));
  DoChangeEvents(old, SelDate);
  if (FMultiSelect) PanelChanged();
}

void TQuorCalendar::MouseMove(TShiftState shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, shift, X, Y);
  const int c = X - xoffset;
  // Compared without xoffset, as PaintCaption stored the label's position.
  flgla = lblx1 <= c && c <= lblx3 && Y > 0 && Y < 15;
  const int topStrip = dy + yoffset;
  if (FShowGotoToday && Y > 8 * dy - dy / 2 && c > 0 && Canvas() && c < Canvas()->TextWidth(TodayText())) {
    flgt = true;
    InvalidateRect(TRect(0, 8 * dy - dy / 2, Width(), Height()));
    SetCursor(crHandPoint);
  } else if (flgt) {
    flgt = false;
    SetCursor(FOldCursor);
    PanelChanged();
  }
  BrowserHint.clear();
  for (int b : {0, 1, 2, 3}) {
    if (!BrowserEnabled(b)) continue;
    bool& flag = BrowserFlag(b);
    int lo = 0;
    if (BrowserHit(b, X, Y, &lo)) {
      // An arrow that leads outside the limits still gets its hint but not the hand cursor.
      if (InMinMax(BrowserTarget(b))) SetCursor(crHandPoint);
      switch (b) {
        case 0: BrowserHint = HintPrevMonth; break;
        case 1: BrowserHint = HintPrevYear; break;
        case 2: BrowserHint = HintNextMonth; break;
        default: BrowserHint = HintNextYear; break;
      }
      // The hint position is in pixels here but in cells for a day further down. GetHintInfo tells
      // the two apart by whether BrowserHint is empty.
      if (b < 2)
        fLastHintPos = TPoint(lo + (FShowWeeks ? Width() / 8 : 0), -8);
      else
        fLastHintPos = TPoint(Width() - lo, -8);
      // Repaints the top strip only when the flag turns, not at each movement over the arrow.
      if (!flag) {
        flag = true;
        InvalidateRect(TRect(0, 0, Width(), topStrip));
      }
    } else if (flag) {
      SetCursor(FOldCursor);
      flag = false;
      InvalidateRect(TRect(0, 0, Width(), topStrip));
    }
  }
  if (!flgl && !flgr && !dflgl && !dflgr && !flgt && Cursor() != FOldCursor) SetCursor(FOldCursor);

  EventHint.clear();
  if (Y > dy + yoffset) {
    TDateTime d = XYToDate(c, Y, false);
    // Moving within one cell costs nothing; on a change the old and the new cell are marked. A
    // hover date of 0 means there is no old cell.
    if (d != FHoverDate) {
      const TDateTime prev = FHoverDate;
      FHoverDate = d;
      if (prev != 0) ItemChanged(prev);
      ItemChanged(d);
    }
    if (TSelDateItem* it = EventCol->GetDate(d)) EventHint = it->Hint();
    const TPoint cell(dx != 0 ? c / dx : 0, dy != 0 ? (Y - yoffset - dy) / dy : 0);
    // The hint on view belongs to the cell just left; cancelling it lets the new cell show its
    // own.
    if (cell != fLastHintPos && showhintbusy) {
      Application->CancelHint();
      showhintbusy = false;
    }
    fLastHintPos = cell;
    if (mousesel) {
      d = XYToDate(c, Y, false);
      // While the button is held, each newly entered day is switched once. movdate stops small
      // movements from switching it back, and clkdate is left out because MouseDown already
      // handled it. Pressing on 3 and dragging to 5 switches 4 and 5 here; going back to 4
      // switches it again.
      if (d != movdate && InMinMax(d)) {
        movdate = d;
        if (d != clkdate && MonthReachable(d) && !IsOutsidePeriod(d)) {
          const int i = DateCol->IsDateInList(d);
          if (i >= 0)
            DateCol->Delete(i);
          else
            DateCol->Add()->SetDate(d);
        }
      }
    }
  }
  // Neither a day nor an arrow has text at this point, so no hint may stay on view.
  if (EventHint.isEmpty() && BrowserHint.isEmpty()) Application->CancelHint();
}

void TQuorCalendar::MouseUp(TMouseButton button, TShiftState shift, int X, int Y) {
  if (button != mbLeft) {
    TCustomQuorCalendarPanel::MouseUp(button, shift, X, Y);
    return;
  }
  if (OnMouseUp) OnMouseUp(this, button, shift, X, Y);
  mousesel = false;
  SetMouseCapture(false);
  // Compared with the last point XYToDate handled, which also a mouse movement sets. A release
  // more than 3 pixels away in either direction is not a pick.
  if (std::abs(X - xoffset - xposin) > 3 || std::abs(Y - yposin) > 3) return;
  const TDateTime d = XYToDate(X - xoffset, Y, false);
  if (OnDaySelect && MonthReachable(d)) OnDaySelect(this, d);
}

void TQuorCalendar::MouseLeave() {
  TCustomQuorCalendarPanel::MouseLeave();
  // Marks the cell for repainting before the date is forgotten; when it is painted, the date is 0
  // and the hover frame is gone.
  if (FHoverDate != 0) {
    ItemChanged(FHoverDate);
    FHoverDate = 0;
  }
  if (flgl || flgr || flgla || dflgl || dflgr || flgt) {
    flgl = flgr = flgla = dflgl = dflgr = flgt = false;
    // The caption with its arrows lies in the top seventh, and the today text in the bottom row.
    InvalidateRect(TRect(0, 0, ClientWidth(), ClientHeight() / 7));
    if (FShowGotoToday) InvalidateRect(TRect(0, ClientHeight() - dy, ClientWidth(), ClientHeight()));
  }
}

void TQuorCalendar::KeyDown(TVirtualKey& key, TShiftState shift) {
  // The key goes to the base class first, so a handler there can change it before the switch below
  // looks at it.
  TCustomQuorCalendarPanel::KeyDown(key, shift);
  const TDateTime old = SelDate;
  const int m0 = MonthOf(thedate);
  TDateTime t = thedate;
  const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
  switch (key) {
    case VK_LEFT: t -= 1; break;
    case VK_UP: t -= 7; break;
    case VK_RIGHT: t += 1; break;
    case VK_DOWN: t += 7; break;
    default: break;
  }
  const int tm = MonthOf(t), sm = MonthOf(SelDate);
  // A step into a month whose days are not shown is refused and reported. The months of a group
  // show no neighbour days, so there the arrows stop at the ends of the month.
  if ((tm > sm && !FShowDaysAfter) || (tm < sm && !FShowDaysBefore)) {
    if (OnCancelledChange) OnCancelledChange(this, t);
    return;
  }
  if (!InMinMax(t)) return;
  thedate = t;
  // Switches the day under the cursor. Without multiple selection the earlier choice is cleared
  // first, so at most one day stays chosen.
  if (key == VK_SPACE || (key == VK_RETURN && FReturnIsSelect)) {
    const int i = DateCol->IsDateInList(thedate);
    if (i < 0) {
      if (!FMultiSelect) DateCol->Clear();
      DateCol->Add()->SetDate(thedate);
    } else {
      DateCol->Delete(i);
    }
    PanelChanged();
    SelDate = thedate;
    if (OnDaySelect) OnDaySelect(this, thedate);
  }
  if (arrow) {
    SelDate = thedate;
    MakeLabels(MonthOf(SelDate), YearOf(SelDate));
    if (shift.Contains(ssShift) && FMultiSelect) {
      // -1 means that no range is open: the day the cursor came from becomes the fixed end, kept
      // in clkdate.
      if (movdate == -1) {
        clkdate = old;
        DateCol->AddRange(old, SelDate);
        movdate = SelDate;
      } else {
        DateCol->StartUpdate();
        // The old stretch is taken out and the new one put in, so the range can shrink as well as
        // grow. With the fixed end on 3, going from 5 back to 4 deletes 3 to 5 and adds 3 to 4.
        DateCol->DelRange(clkdate, old);
        DateCol->AddRange(clkdate, SelDate);
        // Closed without telling the owner, as the two changed cells, or the whole month, are
        // marked just below.
        DateCol->ResetUpdate();
      }
    } else {
      // An arrow without Shift closes the range; the next Shift and arrow starts a new one.
      movdate = -1;
    }
    if (MonthOf(thedate) == m0) {
      InvalidateRect(DateRect(old));
      InvalidateRect(DateRect(thedate));
    } else {
      ItemsChanged();
    }
  }
  if (key == VK_PRIOR) ChangeMonth(-1);
  if (key == VK_NEXT) ChangeMonth(+1);
  const bool paging = key == VK_PRIOR || key == VK_NEXT;
  if ((paging || arrow) && OnDateChange) OnDateChange(this, old, SelDate);
  DoChangeEvents(old, SelDate);
  // The key is used up, so nothing after this handler moves the focus or scrolls with it.
  if (paging || arrow) key = 0;
}

void TQuorCalendar::KeyPress(QChar& key) {
  TQuorCalendarGroup* g = ParentGroup();
  // While the group is updating, the key is swallowed and the focus leaves the month, as in
  // MouseDown.
  if (g && g->UpdateKesken()) {
    if (g->CanFocus()) g->SetFocus();
    key = QChar();
    return;
  }
  // Escape takes the cursor date back to the one last set with SetDate; the chosen days stay.
  if (key == QChar(27)) SelDate = initdate;
  TCustomQuorCalendarPanel::KeyPress(key);
}

void TQuorCalendar::DoEnter() {
  TCustomQuorCalendarPanel::DoEnter();
  Invalidate();
}

void TQuorCalendar::DoExit() {
  TCustomQuorCalendarPanel::DoExit();
  Invalidate();
}

void TQuorCalendar::ShowSelectPopup(bool week, int x, int y) {
  // Remembered for the week commands, which run later, when the pointer is already on the menu.
  popupx = x;
  popupy = y;
  // Owned by the parent when there is one. The items call back to this month, so the menu must not
  // be used after the month is gone.
  auto* menu = new TPopupMenu(Parent() ? static_cast<TComponent*>(Parent()) : this);
  auto add = [&](const QString& caption, void (TQuorCalendar::*handler)(TObject*)) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    menu->Items()->Add(item);
  };
  add(FPopUpText->SelectAll, &TQuorCalendar::SelectAllClick);
  add(FPopUpText->UnSelectAll, &TQuorCalendar::UnSelectAllClick);
  if (week) {
    InsertMenuSeparator(menu, menu->Items()->Count());
    add(FPopUpText->SelectWeek, &TQuorCalendar::SelectWeekClick);
    add(FPopUpText->UnSelectWeek, &TQuorCalendar::UnSelectWeekClick);
  }
  // The previous menu goes with the next request.
  delete FLastPopup;
  FLastPopup = menu;
  const TPoint p = Mouse->CursorPos();
  menu->Popup(p.X, p.Y);
}

void TQuorCalendar::SelectAllClick(TObject*) {
  // Selecting the whole period needs the group, which knows its length; in a month alone the
  // command does nothing.
  if (TQuorCalendarGroup* g = ParentGroup()) {
    g->ValitseKaikki();
    if (g->OnPopup) g->OnPopup(this);
  }
}

void TQuorCalendar::UnSelectAllClick(TObject*) {
  if (TQuorCalendarGroup* g = ParentGroup()) {
    g->PoistaValinnat();
    if (g->OnPopup) g->OnPopup(this);
  }
}

void TQuorCalendar::SelectWeekClick(TObject*) {
  if (popupx < 0 && popupy > dy + yoffset && FShowWeeks && FWeekSelect && FMultiSelect) {
    BeginUpdate();
    // As in MouseDown the point falls in the second column, so -1 to 5 covers the seven days of
    // the row: 4 June gives 3 to 9 June. Days of a month that cannot be reached are left out, as
    // only this month's list is changed.
    clkdate = XYToDate(xoffset, popupy, false);
    for (int k = -1; k <= 5; ++k) {
      const TDateTime d = clkdate + k;
      if (DateCol->IsDateInList(d) < 0 && MonthReachable(d) && IsSelectableDay(d)) DateCol->Add()->SetDate(d);
    }
    EndUpdate();
  }
  if (TQuorCalendarGroup* g = ParentGroup(); g && g->OnPopup) g->OnPopup(this);
}

void TQuorCalendar::UnSelectWeekClick(TObject*) {
  if (popupx < 0 && popupy > dy + yoffset && FShowWeeks && FWeekSelect && FMultiSelect) {
    // The deletes are bracketed so that EndUpdate repaints the month once.
    BeginUpdate();
    clkdate = XYToDate(xoffset, popupy, false);
    for (int k = -1; k <= 5; ++k) {
      const int i = DateCol->IsDateInList(clkdate + k);
      if (i >= 0) DateCol->Delete(i);
    }
    EndUpdate();
  }
  if (TQuorCalendarGroup* g = ParentGroup(); g && g->OnPopup) g->OnPopup(this);
}

bool TQuorCalendar::GetHintInfo(QString& HintStr, TPoint& HintPos) {
  if (!FEventHints && BrowserHint.isEmpty()) return false;
  showhintbusy = !EventHint.isEmpty() && fLastHintPos.X != -1 && fLastHintPos.Y != -1;
  // A day's position is a cell counted from 0, turned into pixels here: the hint comes one column
  // to the right of the day. -1 stands for no position.
  if (showhintbusy) {
    HintStr = EventHint;
    HintPos = ClientToScreen(TPoint((fLastHintPos.X + 1) * dx, fLastHintPos.Y * dy + yoffset));
  }
  // An arrow's hint wins over a day's; its position is already in pixels.
  if (!BrowserHint.isEmpty()) {
    HintStr = BrowserHint;
    HintPos = ClientToScreen(fLastHintPos);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The group

TQuorCalendarGroup::TQuorCalendarGroup(TComponent* AOwner)
    : TCustomQuorCalendarPanel(AOwner),
      FEventCol(std::make_unique<TSelDateItems>(this)),
      FDates(std::make_unique<TSelDateItems>(nullptr)),
      FPopupText(std::make_unique<TPopupText>()),
      FNameOfDays(std::make_unique<TNameOfDays>()),
      FNameOfMonths(std::make_unique<TNameOfMonths>()),
      FBrowsers(std::make_unique<TCalendarBrowsers>()),
      FDayFont(std::make_unique<TFont>()),
      FWeekFont(std::make_unique<TFont>()),
      FMonthFont(std::make_unique<TFont>()),
      FGlyphs(std::make_unique<TCalGlyphs>()),
      FYearStartAt(std::make_unique<TYearStartAt>()) {
  FControlStyle.Exclude(csAcceptsControls);
  SetShowCaption(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  const TDateTime today = Now();
  FDay = DayOf(today);
  FMonth = FStartMonth = MonthOf(today);
  FYear = FStartYear = YearOf(today);
  FEventCol->OnChange = [this](TObject*) { ItemsChanged(); };
  FNameOfDays->OnChange = [this](TObject*) { AssignNames(); };
  FNameOfMonths->OnChange = [this](TObject*) { AssignNames(); };
  FBrowsers->OnChange = [this](TObject*) { AssignNames(); };
  FGlyphs->OnChange = [this](TObject*) { AssignProperties(); };
  FYearStartAt->OnChange = [this](TObject*) { AssignProperties(); };
  FDayFont->OnChange = [this](TObject*) { AssignProperties(); };
  FWeekFont->OnChange = [this](TObject*) { AssignProperties(); };
  auto bar = [this](TCursor cursor) {
    auto* p = new TPanel(this);
    p->SetParent(this);
    p->SetCaption(QString());
    p->SetBevelOuter(FSplitterBevel ? bvRaised : bvNone);
    p->SetParentColor(false);
    p->SetColor(clScrollBar);
    p->SetCursor(cursor);
    p->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { BarMouseDown(s, b, sh, x, y); };
    p->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { BarMouseMove(s, sh, x, y); };
    p->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { BarMouseUp(s, b, sh, x, y); };
    return p;
  };
  // The bar for the height runs along the bottom and the one for the width along the right edge.
  // Both must exist before BuildCalendars, which places them.
  FResizeVertical = bar(crVSplit);
  FResizeHorizontal = bar(crHSplit);
  BuildCalendars();
}

TQuorCalendarGroup::~TQuorCalendarGroup() {
  // Keeps size changes during the teardown from running FitToSize, which would build new months.
  FLetResize = true;
  for (TQuorCalendar* c : FCalendars) delete c;
  FCalendars.clear();
}

int TQuorCalendarGroup::IndexOf(const TQuorCalendar* month) const {
  for (int i = 0; i < CalendarCount(); ++i)
    if (FCalendars[static_cast<size_t>(i)] == month) return i;
  return -1;
}

void TQuorCalendarGroup::ItemsChanged() {
  // Each month draws from its own copy of the events, so the whole list is handed out again.
  for (TQuorCalendar* c : FCalendars) c->SetEvents(*FEventCol);
}

void TQuorCalendarGroup::ItemChanged(TDateTime ADate) {
  for (TQuorCalendar* c : FCalendars) {
    c->BeginUpdate();
    c->SetEvents(*FEventCol);
    // Must come before ItemChanged, which does nothing while an update is open.
    c->ResetUpdate();
    c->ItemChanged(ADate);
  }
}

void TQuorCalendarGroup::SetLayout(int& field, int v) {
  // Zero and negative sizes are ignored. An accepted one rebuilds the months, and the chosen days
  // are lost with the old ones.
  if (v <= 0) return;
  field = v;
  BuildCalendars();
}

void TQuorCalendarGroup::SetStartMonth(int v) {
  FStartMonth = v;
  BuildCalendars();
}

void TQuorCalendarGroup::SetStartYear(int v) {
  FStartYear = v;
  BuildCalendars();
}

void TQuorCalendarGroup::ModifyGroup(int Cols, int Rows, int CalendarWidth, int CalendarHeight) {
  FColCount = Cols;
  FRowCount = Rows;
  FCalendarWidth = CalendarWidth;
  FCalendarHeight = CalendarHeight;
  BuildCalendars();
}

void TQuorCalendarGroup::SetBarBounds() {
  const int e = Edge();
  FResizeHorizontal->SetBounds(FCalendarWidth * FColCount + 2 * e, 0, fspliterH, Height());
  FResizeVertical->SetBounds(0, FCalendarHeight * FRowCount + 2 * e, Width(), fspliterV);
}

void TQuorCalendarGroup::BuildCalendars() {
  // SetBounds below would otherwise lead from Resize to FitToSize and back here. FBuilding does
  // the same for font changes.
  FLetResize = true;
  FBuilding = true;
  for (TQuorCalendar* c : FCalendars) delete c;
  FCalendars.clear();
  // Remembers the font the months are built with, so that FontChanged can tell a real change from
  // a repeated notice.
  FMonthFont->Assign(*Font());
  if (FColCount <= 0 || FRowCount <= 0) {
    // The store's owner was the first month, freed above.
    FDates = std::make_unique<TSelDateItems>(nullptr);
    FLetResize = false;
    FBuilding = false;
    return;
  }
  const int e = Edge();
  SetBounds(Left(), Top(), FCalendarWidth * FColCount + fspliterH + 2 * e,
            FCalendarHeight * FRowCount + fspliterV + 2 * e);
  SetBarBounds();
  int m = FStartMonth, y = FStartYear;
  for (int i = 1; i <= FRowCount; ++i)
    for (int j = 1; j <= FColCount; ++j) {
      // Cells after the end of the period stay empty. Seven months in a grid of 3 by 3 give 7
      // calendars and two empty places, so FCalendars may be shorter than columns times rows.
      if (FEndDate == 0 || MonthStart(m, y) <= FEndDate) {
        auto* cal = new TQuorCalendar(this);
        // Stays open until ResetUpdate after the Assign calls, so the many settings do not each
        // repaint the month.
        cal->BeginUpdate();
        cal->SetShowDaysAfter(false);
        cal->SetShowDaysBefore(false);
        cal->SetParent(this);
        cal->SetFont(*Font());
        cal->SetStartDate(FStartDate);
        cal->SetEndDate(FEndDate);
        cal->SetViikonloput(FViikonloput);
        cal->SetArkipyhat(FArkipyhat);
        cal->PopUpText()->Assign(*FPopupText);
        cal->SetColor(clWhite);
        FCalendars.push_back(cal);
        cal->SetCalendarColor(FCalendarColor);
        cal->SetBounds((j - 1) * FCalendarWidth + e, (i - 1) * FCalendarHeight + e, FCalendarWidth, FCalendarHeight);
        // SetDate also chooses the 1st, if it is selectable; the Clear below removes it again.
        cal->SetDate(1, m, y);
        // The arrows that turn the grid belong to the ends of the first row. AssignNames later
        // sets them again from the group's own switches.
        cal->Browsers()->SetPrevMonth(i == 1 && j == 1);
        cal->Browsers()->SetPrevYear(i == 1 && j == 1);
        cal->Browsers()->SetNextMonth(i == 1 && j == FColCount);
        cal->Browsers()->SetNextYear(i == 1 && j == FColCount);
        cal->SetVisible(true);
        cal->DateCol->Clear();
      }
      NextMonthOf(m, y);
    }
  AssignMonths();
  AssignEvents();
  AssignProperties();
  for (TQuorCalendar* c : FCalendars) {
    c->ResetUpdate();
    c->Invalidate();
  }
  // Made after the months, as the first one is its owner and gives new items their marker. The
  // store starts empty.
  FDates = std::make_unique<TSelDateItems>(FCalendars.empty() ? nullptr : FCalendars.front());
  FLetResize = false;
  FBuilding = false;
}

void TQuorCalendarGroup::RebuildKeepingDays() {
  // A rebuild alone would drop the chosen days: a font inherited from the
  // parent would then wipe a period's days unseen.
  TSelDateItems events(nullptr), dates(nullptr);
  events.SetVisible(false);
  dates.SetVisible(false);
  // Both copies are taken before the rebuild, which deletes the months that hold the chosen days.
  // SetDates afterwards shows again the days whose month is in the grid.
  events.Assign(*FEventCol);
  dates.Assign(*Dates());
  BuildCalendars();
  SetEvents(events);
  SetDates(dates);
}

void TQuorCalendarGroup::SetBevelWidth(int v) {
  // A bad width is refused before anything changes; a good one alters the edge around the months,
  // so they are built again with their days kept.
  if (v < 1) throw ERangeError(QStringLiteral("Range check error"));
  TCustomQuorCalendarPanel::SetBevelWidth(v);
  RebuildKeepingDays();
}

void TQuorCalendarGroup::SetBorderWidth(int v) {
  if (v < 0) throw ERangeError(QStringLiteral("Range check error"));
  TCustomQuorCalendarPanel::SetBorderWidth(v);
  RebuildKeepingDays();
}

void TQuorCalendarGroup::ColorChanged() {
  TCustomQuorCalendarPanel::ColorChanged();
  AssignProperties();
}

void TQuorCalendarGroup::FontChanged() {
  TCustomQuorCalendarPanel::FontChanged();
  // The base class may report a font before FMonthFont exists, and BuildCalendars may cause
  // reports of its own. An equal font needs no rebuild.
  if (FBuilding || !FMonthFont || Font()->Equals(*FMonthFont)) return;
  RebuildKeepingDays();
}

void TQuorCalendarGroup::AssignMonths() {
  // A layout without months has nothing to number or to keep.
  if (FCalendars.empty()) return;
  TSelDateItems copy(nullptr);
  // Read before the loop, since SetDate on a month throws away its chosen days. Days whose month
  // is no longer shown are not restored to any calendar.
  copy.Assign(*Dates());
  for (TQuorCalendar* c : FCalendars) c->BeginUpdate();
  int m = FStartMonth, y = FStartYear;
  for (TQuorCalendar* c : FCalendars) {
    c->FShowSelection = FShowSelection;
    c->SetDate(1, m, y);
    c->DateCol->Clear();
    NextMonthOf(m, y);
  }
  for (TQuorCalendar* c : FCalendars) c->EndUpdate();
  SetDates(copy);
}

void TQuorCalendarGroup::AssignEvents() {
  for (TQuorCalendar* c : FCalendars) {
    // The handlers look at the group's own event when they are called, so one attached to the
    // group later still works and none of the months needs to be told.
    c->OnDaySelect = [this](TObject* s, TDateTime d) { CalendarDaySelect(static_cast<TQuorCalendar*>(s), d); };
    c->OnMonthSelect = [this](TObject* s) {
      if (OnMonthSelect) OnMonthSelect(s);
    };
    c->OnGetDateHint = [this](TObject* s, TDateTime dt, bool& ev) {
      if (OnGetDateHint) OnGetDateHint(s, dt, ev);
    };
    c->OnGetDateHintString = [this](TObject* s, TDateTime dt, bool& ev, QString& h) {
      if (OnGetDateHintString) OnGetDateHintString(s, dt, ev, h);
    };
    c->OnDateChange = [this](TObject* s, TDateTime a, TDateTime b) {
      if (OnDateChange) OnDateChange(s, a, b);
    };
    c->OnMonthChange = [this](TObject* s, TDateTime a, TDateTime b) {
      CalendarMonthChange(static_cast<TQuorCalendar*>(s), a, b);
    };
    // Must follow the assignment above, as it copies that handler: a year step moves the grid in
    // the same way as a month step.
    c->OnYearChange = c->OnMonthChange;
    c->OnDayChange = [this](TObject* s, TDateTime, TDateTime b) {
      CalendarDayChange(static_cast<TQuorCalendar*>(s), b);
    };
    c->OnWeekSelect = [this](TObject* s) { CalendarWeekSelect(static_cast<TQuorCalendar*>(s)); };
    c->OnAllDaySelect = [this](TObject* s) {
      if (OnAllDaySelect) OnAllDaySelect(s);
    };
    c->OnKeyPress = [this](TObject* s, QChar& k) {
      if (OnKeyPress) OnKeyPress(s, k);
    };
    c->OnKeyDown = [this](TObject* s, TVirtualKey& k, TShiftState sh) {
      if (OnKeyDown) OnKeyDown(s, k, sh);
    };
    c->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) {
      if (OnKeyUp) OnKeyUp(s, k, sh);
    };
    c->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) {
      if (OnMouseMove) OnMouseMove(s, sh, x, y);
    };
    c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      if (OnMouseDown) OnMouseDown(s, b, sh, x, y);
    };
    c->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
      if (OnMouseUp) OnMouseUp(s, b, sh, x, y);
    };
    c->OnCancelledChange = nullptr;
  }
}

void TQuorCalendarGroup::AssignProperties() {
  for (TQuorCalendar* c : FCalendars) {
    // The settings go in under one update, so a property change of the group does not repaint a
    // month once per line.
    c->BeginUpdate();
    c->SetDayFont(*FDayFont);
    c->SetWeekFont(*FWeekFont);
    c->SetWeekName(FWeekName);
    c->SetTextColor(FTextColor);
    c->SetCaptionColor(FCaptionColor);
    c->SetSelectColor(FSelectColor);
    c->SetSelectFontColor(FSelectFontColor);
    c->SetInActiveColor(FInActiveColor);
    c->SetHeaderColor(FHeaderColor);
    c->SetCaptionTextColor(FCaptionTextColor);
    c->SetFocusColor(FFocusColor);
    c->SetInversColor(FInversColor);
    c->SetWeekendColor(FWeekendColor);
    c->SetShowSelection(FShowSelection);
    c->SetShowWeeks(FShowWeeks);
    c->SetEventHints(FEventHints);
    c->SetEventDayColor(FEventDayColor);
    c->SetEventMarkerColor(FEventMarkerColor);
    c->SetEventMarkerShape(FEventMarkerShape);
    c->SetColor(Color());
    c->SetBevelInner(FCalendarBevelInner);
    c->SetBevelOuter(FCalendarBevelOuter);
    c->SetBorderStyle(FCalendarBorderStyle);
    c->SetBorderWidth(FCalendarBorderWidth);
    // The months of a group always allow several days, as together they hold the days of one
    // period.
    c->SetMultiSelect(true);
    c->SetShowToday(FShowToday);
    c->SetAllDaySelect(FAllDaySelect);
    c->SetWeekSelect(FWeekSelect);
    c->SetShowHint(true);
    c->SetStartDay(FStartDay);
    c->SetLineColor(FLineColor);
    c->SetCalendarColor(FCalendarColor);
    c->SetLine3D(FLine3D);
    c->HintPrevYear = FHintPrevYear;
    c->HintPrevMonth = FHintPrevMonth;
    c->HintNextMonth = FHintNextMonth;
    c->HintNextYear = FHintNextYear;
    c->SetDateSelectColor(FDateSelectColor);
    c->SetDateHoverColor(FDateHoverColor);
    c->SetDateDownColor(FDateDownColor);
    c->SetGlyphs(*FGlyphs);
    c->SetGradientStartColor(FUlkoasu.GradientStartColor);
    c->SetGradientEndColor(FUlkoasu.GradientEndColor);
    c->SetGradientDirection(FUlkoasu.GradientDirection);
    c->SetMonthGradientStartColor(FUlkoasu.MonthGradientStartColor);
    c->SetMonthGradientEndColor(FUlkoasu.MonthGradientEndColor);
    c->SetMonthGradientDirection(FUlkoasu.MonthGradientDirection);
    TYearStartAt* y = c->YearStartAt();
    y->SetStartDay(FYearStartAt->StartDay());
    y->SetStartMonth(FYearStartAt->StartMonth());
    y->SetPrevYearStartDay(FYearStartAt->PrevYearStartDay());
    y->SetPrevYearStartMonth(FYearStartAt->PrevYearStartMonth());
    y->SetNextYearStartDay(FYearStartAt->NextYearStartDay());
    y->SetNextYearStartMonth(FYearStartAt->NextYearStartMonth());
    c->ResetUpdate();
  }
  AssignNames();
}

void TQuorCalendarGroup::AssignNames() {
  for (int k = 0; k < CalendarCount(); ++k) {
    TQuorCalendar* c = FCalendars[static_cast<size_t>(k)];
    TNameOfDays* days = c->NameOfDays();
    TNameOfMonths* months = c->NameOfMonths();
    // The handlers are taken off for the copying. Otherwise 7 day names, 12 month names and 4
    // arrows could each make the month rebuild its caption and repaint.
    const TNotifyEvent dch = days->OnChange, mch = months->OnChange, bch = c->Browsers()->OnChange;
    days->OnChange = nullptr;
    months->OnChange = nullptr;
    c->Browsers()->OnChange = nullptr;
    for (int i = 1; i <= 7; ++i) days->SetDay(i, FNameOfDays->GetDay(i));
    for (int i = 1; i <= 12; ++i) months->SetMonth(i, FNameOfMonths->GetMonth(i));
    // Position 0 is the first month and FColCount - 1 the last of the first row: with 3 columns,
    // the arrows back sit on month 0 and those forward on month 2.
    c->Browsers()->SetPrevMonth(k == 0 && FBrowsers->PrevMonth());
    c->Browsers()->SetPrevYear(k == 0 && FBrowsers->PrevYear());
    c->Browsers()->SetNextMonth(k == FColCount - 1 && FBrowsers->NextMonth());
    c->Browsers()->SetNextYear(k == FColCount - 1 && FBrowsers->NextYear());
    days->OnChange = dch;
    months->OnChange = mch;
    c->Browsers()->OnChange = bch;
    // Done by hand, as NamesChanged was switched off while the names changed.
    c->MakeLabels(MonthOf(c->thedate), YearOf(c->thedate));
  }
  Invalidate();
  for (TQuorCalendar* c : FCalendars) c->Invalidate();
}

void TQuorCalendarGroup::SetCaptionColor(TColor v) {
  if (FCaptionColor == v) return;
  FCaptionColor = v;
  AssignProperties();
}

void TQuorCalendarGroup::SetLineColor(TColor v) {
  if (FLineColor == v) return;
  FLineColor = v;
  AssignProperties();
}

void TQuorCalendarGroup::SetEventMarkerColor(TColor v) {
  FEventMarkerColor = v;
  AssignProperties();
}

void TQuorCalendarGroup::SetEventMarkerShape(TEventShape v) {
  FEventMarkerShape = v;
  AssignProperties();
}

void TQuorCalendarGroup::SetStartDate(TDateTime v) {
  FStartDate = v;
  for (TQuorCalendar* c : FCalendars) c->SetStartDate(v);
  UpdateDates();
}

void TQuorCalendarGroup::SetEndDate(TDateTime v) {
  FEndDate = v;
  for (TQuorCalendar* c : FCalendars) c->SetEndDate(v);
  UpdateDates();
}

void TQuorCalendarGroup::SetViikonloput(bool v) {
  FViikonloput = v;
  for (TQuorCalendar* c : FCalendars) c->SetViikonloput(v);
  UpdateDates();
}

void TQuorCalendarGroup::SetArkipyhat(bool v) {
  FArkipyhat = v;
  for (TQuorCalendar* c : FCalendars) c->SetArkipyhat(v);
  UpdateDates();
}

// The same rules as in TQuorCalendar::IsSelectableDay and to be changed together with them: the
// months use theirs for week clicks, the group this one for selecting the whole period.
bool TQuorCalendarGroup::IsSelectableDay(TDateTime dt) const {
  if (IsViikonloppu(dt) && !FViikonloput) return false;
  if (IsArkipyha(std::floor(dt)) && !FArkipyhat) return false;
  if (FStartDate > 0 && dt < FStartDate) return false;
  if (FEndDate > 0 && dt > FEndDate) return false;
  return true;
}

bool TQuorCalendarGroup::IsOutsidePeriod(TDateTime dt) const { return dt < FStartDate || dt > FEndDate; }

// ---- selection store

void TQuorCalendarGroup::RefreshStore() {
  // Mouse and keys change the months' lists and not the store, so the store is filled again from
  // the months. Days held by the store alone, in a month not shown, are dropped here.
  FDates->Clear();
  for (TQuorCalendar* c : FCalendars)
    for (int i = 0; i < c->DateCol->Count(); ++i) FDates->Insert(0)->SetDate(c->DateCol->GetItem(i)->Date());
}

// Reading has a side effect: the store is rebuilt first. The result is the group's own list, in
// the order of the months and not sorted within them.
TSelDateItems* TQuorCalendarGroup::Dates() {
  RefreshStore();
  return FDates.get();
}

void TQuorCalendarGroup::SetDates(const TSelDateItems& v) {
  FDates->Assign(v);
  UpdateDates();
}

void TQuorCalendarGroup::UpdateDates() {
  // Deals the store out to the months. A call that comes while one is running would work on
  // half-filled lists, so it is turned away with a message.
  if (FWait) {
    ShowMessage(QStringLiteral("Wait!"));
    return;
  }
  FWait = true;
  for (TQuorCalendar* c : FCalendars) {
    c->DateCol->Clear();
    // A day goes to the month that shows it: with May and June in the grid, 30 May and 3 June part
    // ways here. A day of another month stays in the store only, until the next RefreshStore.
    const int m = MonthOf(c->SelDate), y = YearOf(c->SelDate);
    for (int i = 0; i < FDates->Count(); ++i) {
      const TDateTime d = FDates->GetItem(i)->Date();
      if (MonthOf(d) == m && YearOf(d) == y) c->DateCol->Add()->SetDate(d);
    }
    c->DateCol->NotifyOwner();
  }
  FWait = false;
}

TDateTime TQuorCalendarGroup::Date() {
  RefreshStore();
  // The first day in store order, which need not be the earliest; 0 when nothing is chosen.
  return FDates->Count() > 0 ? FDates->GetItem(0)->Date() : 0;
}

void TQuorCalendarGroup::SetDate(TDateTime v) {
  FDates->Clear();
  // The months must be emptied too, because the RefreshStore below reads them back and would bring
  // the old days along.
  UpdateDates();
  RefreshStore();
  FDates->Add()->SetDate(v);
  UpdateDates();
}

// ---- period operations

int TQuorCalendarGroup::AlustaKalenteri(const TPvmArray& Paivat) {
  // A period that ends before it starts has nothing to show: the group is hidden, and
  // GetPaivatArray then returns no days.
  if (FStartDate > FEndDate) {
    Hide();
    return 0;
  }
  Show();
  // Set before ModifyGroup, which builds the months from this start.
  FStartYear = YearOf(FStartDate);
  FStartMonth = MonthOf(FStartDate);
  // The months between the first and the last. From August 2024 to February 2025 n is 6: with at
  // most 3 columns that makes 3 columns and 6 / 3 + 1 = 3 rows, of which BuildCalendars fills 7
  // places. The inner max guards against division by zero.
  const int n = (YearOf(FEndDate) * 12 + MonthOf(FEndDate)) - (FStartYear * 12 + FStartMonth);
  const int cols = std::min(n + 1, std::max(1, FMaxColumns));
  const int rows = n / std::max(1, FMaxColumns) + 1;
  ModifyGroup(cols, rows, FCalendarWidth, FCalendarHeight);
  PoistaValinnat();
  // The days go into the store one by one without dealing out; the single UpdateDates after the
  // loop shows them together.
  for (int32_t d : Paivat) TeeValinta(d, false);
  UpdateDates();
  return cols;
}

// Makes sure that a day is chosen if it lies inside the period, and that it is not if it lies
// outside. Weekends and holidays pass, so days loaded from a stored period are kept whatever the
// permissions are now.
void TQuorCalendarGroup::TeeValinta(TDateTime APvm, bool DoUpdate) {
  const TDateTime d = std::floor(APvm);
  const int i = FDates->IsDateInList(d);
  if (i < 0) {
    if (!IsOutsidePeriod(d)) FDates->Insert(0)->SetDate(d);
  } else if (IsOutsidePeriod(d)) {
    FDates->Delete(i);
  }
  if (DoUpdate) UpdateDates();
}

void TQuorCalendarGroup::MuutaValinta(TDateTime APvm) {
  // A day that is not selectable can be neither added nor removed this way.
  if (!IsSelectableDay(APvm)) return;
  const TDateTime d = std::floor(APvm);
  const int i = FDates->IsDateInList(d);
  if (i >= 0)
    FDates->Delete(i);
  else
    FDates->Insert(0)->SetDate(d);
  UpdateDates();
}

// Unlike TeeValinta it always deals the store out again, also when the day was not chosen.
void TQuorCalendarGroup::PoistaValinta(TDateTime APvm) {
  const int i = FDates->IsDateInList(APvm);
  if (i >= 0) FDates->Delete(i);
  UpdateDates();
}

void TQuorCalendarGroup::PoistaValinnat() {
  FDates->Clear();
  UpdateDates();
}

void TQuorCalendarGroup::ValitseKaikki() {
  if (!(FStartDate < FEndDate)) return;
  // The earlier choice is replaced, not added to. From Monday to Sunday of a week without
  // holidays, and with weekends not allowed, five days are chosen.
  FDates->Clear();
  for (TDateTime d = std::floor(FStartDate); d <= FEndDate; d += 1)
    if (IsSelectableDay(d)) FDates->Insert(0)->SetDate(d);
  UpdateDates();
}

void TQuorCalendarGroup::PoistaArkipyhat() {
  // Goes backwards, so that deleting one item does not move those still to be checked.
  for (int i = FDates->Count() - 1; i >= 0; --i)
    if (IsArkipyha(std::floor(FDates->GetItem(i)->Date()))) FDates->Delete(i);
  UpdateDates();
}

void TQuorCalendarGroup::GetPaivatArray(TPvmArray& Paivat) {
  // A hidden group adds nothing, see AlustaKalenteri. The days come straight from the months, so
  // they are current without RefreshStore. They are added to what Paivat already holds, so callers
  // start with an empty array.
  if (!Visible()) return;
  for (TQuorCalendar* c : FCalendars) {
    c->DateCol->SortItems();
    for (int i = 0; i < c->DateCol->Count(); ++i) PvmArrayAddSorted(Paivat, c->DateCol->GetItem(i)->Date());
  }
}

QByteArray TQuorCalendarGroup::GetPaivatString() {
  TPvmArray a;
  GetPaivatArray(a);
  return PvmArrayToRaw(a);
}

int32_t TQuorCalendarGroup::GetFirstDate() {
  TPvmArray a;
  GetPaivatArray(a);
  // With no day chosen there is no answer, so callers must be ready for ERangeError or check
  // first.
  if (a.empty()) throw ERangeError(QStringLiteral("Range check error"));
  return a.front();
}

int32_t TQuorCalendarGroup::GetLastDate() {
  TPvmArray a;
  GetPaivatArray(a);
  if (a.empty()) throw ERangeError(QStringLiteral("Range check error"));
  return a.back();
}

// ---- the group's date and the months' events

int TQuorCalendarGroup::Month() const { return FCalendars.empty() ? FMonth : FCalendars.front()->Month(); }
int TQuorCalendarGroup::Year() const { return FCalendars.empty() ? FYear : FCalendars.front()->Year(); }

void TQuorCalendarGroup::GotoDate(int d, int m, int y) {
  TDateTime t = 0;
  // Checked before any field is touched, so a wrong date leaves the group as it was.
  if (!TryEncodeDate(y, m, d, t)) {
    MessageDlg(QStringLiteral("Invalid date"), mtError, {mbOK});
    return;
  }
  FDay = d;
  FMonth = m;
  FYear = y;
  if (FCalendars.empty()) return;
  FStartMonth = m;
  FStartYear = y;
  // Renumbers the grid so that the wanted month comes first. SetDate on that month then replaces
  // its chosen days with this one day, while the other months keep theirs.
  AssignMonths();
  FCalendars.front()->SetDate(d, m, y);
  CalendarDaySelect(FCalendars.front(), t);
}

void TQuorCalendarGroup::CalendarDaySelect(TQuorCalendar* month, TDateTime d) {
  TDateTime old = 0;
  // Read before the fields below are overwritten, as OnDayChange wants the day the group was on.
  TryEncodeDate(FYear, FMonth, FDay, old);
  if (OnDaySelect) OnDaySelect(month, d);
  FDay = month->Day();
  FMonth = month->Month();
  FYear = month->Year();
  month->thedate = month->SelDate;
  if (OnDayChange) {
    // The same pick may also arrive through CalendarDayChange. FLastDay lets it be reported once.
    if (d != FLastDay) OnDayChange(month, old, d);
    FLastDay = d;
  }
  for (TQuorCalendar* c : FCalendars) c->SetShowSelection(MultiSelect());
  month->SetShowSelection(FShowSelection);
}

void TQuorCalendarGroup::CalendarDayChange(TQuorCalendar* month, TDateTime newDate) {
  if (!OnDayChange) return;
  TDateTime old = 0;
  TryEncodeDate(FYear, FMonth, FDay, old);
  if (newDate != FLastDay) OnDayChange(month, old, newDate);
  FLastDay = newDate;
}

void TQuorCalendarGroup::CalendarMonthChange(TQuorCalendar* month, TDateTime oldDate, TDateTime newDate) {
  FDay = DayOf(newDate);
  FMonth = MonthOf(newDate);
  FYear = YearOf(newDate);
  // The paged month keeps its place and the grid is numbered back from it. If the month at
  // position 2 turns to January 2025, 1 - 2 = -1 becomes 11 with the year 2024, so the grid starts
  // from November.
  int sm = MonthOf(newDate) - IndexOf(month);
  int sy = YearOf(newDate);
  while (sm <= 0) {
    sm += 12;
    --sy;
  }
  FStartMonth = sm;
  FStartYear = sy;
  AssignMonths();
  // A new year is reported first and then the month; otherwise only a changed month is. The sender
  // is the group and not the month.
  if (YearOf(oldDate) != YearOf(newDate)) {
    if (OnYearChange) OnYearChange(this, oldDate, newDate);
    if (OnMonthChange) OnMonthChange(this, oldDate, newDate);
  } else if (MonthOf(oldDate) != MonthOf(newDate)) {
    if (OnMonthChange) OnMonthChange(this, oldDate, newDate);
  }
}

void TQuorCalendarGroup::CalendarWeekSelect(TQuorCalendar*) {
  for (TQuorCalendar* c : FCalendars) c->SetShowSelection(MultiSelect());
  if (OnWeekSelect) OnWeekSelect(this);
}

// ---- size

void TQuorCalendarGroup::Resize() {
  TCustomQuorCalendarPanel::Resize();
  // FLetResize means that the size is being changed by the group itself or by a dragged bar; only
  // a change from outside fits the grid here.
  if (!FLetResize) FitToSize();
}

void TQuorCalendarGroup::FitToSize() {
  // As many whole months as fit, and at least one: a width of 500 with months of 150 gives 3
  // columns. The bounds are then pulled to the size of those months, so the control may end up
  // smaller than asked.
  const int cols = std::max(1, Width() / std::max(1, FCalendarWidth));
  const int rows = std::max(1, Height() / std::max(1, FCalendarHeight));
  const bool wasLetResize = FLetResize;
  FLetResize = true;
  if ((cols != FColCount || rows != FRowCount) && !wasLetResize) {
    TSelDateItems events(nullptr), dates(nullptr);
    events.SetVisible(false);
    dates.SetVisible(false);
    // Copied before the rebuild and put back after it, as in RebuildKeepingDays.
    events.Assign(*FEventCol);
    dates.Assign(*Dates());
    FColCount = cols;
    FRowCount = rows;
    BuildCalendars();
    // BuildCalendars switched the flag off on its way out. Without setting it again, SetBounds
    // below would start another round of fitting.
    FLetResize = true;
    SetEvents(events);
    SetDates(dates);
  }
  const int e = Edge();
  SetBounds(Left(), Top(), FCalendarWidth * FColCount + fspliterH + 2 * e,
            FCalendarHeight * FRowCount + fspliterV + 2 * e);
  SetBarBounds();
  FLetResize = wasLetResize;
}

void TQuorCalendarGroup::SetSpliterH(int v) {
  // A bar thicker than half a month is ignored.
  if (v > FCalendarWidth / 2) return;
  fspliterH = v;
  Invalidate();
  const int e = Edge();
  // Only the bar's room changes, so the grid must not be fitted to the new width.
  FLetResize = true;
  SetWidth(FCalendarWidth * FColCount + fspliterH + 2 * e);
  SetBarBounds();
  FLetResize = false;
}

void TQuorCalendarGroup::SetSpliterV(int v) {
  if (v > FCalendarHeight / 2) return;
  fspliterV = v;
  Invalidate();
  const int e = Edge();
  FLetResize = true;
  SetHeight(FCalendarHeight * FRowCount + fspliterV + 2 * e);
  SetBarBounds();
  FLetResize = false;
}

void TQuorCalendarGroup::SetSplitterBevel(bool v) {
  FSplitterBevel = v;
  for (TPanel* p : {FResizeHorizontal, FResizeVertical}) p->SetBevelOuter(v ? bvRaised : bvNone);
}

void TQuorCalendarGroup::SetSplitterColor(TColor v) {
  FSplitterColor = v;
  FResizeHorizontal->SetColor(v);
  FResizeVertical->SetColor(v);
}

void TQuorCalendarGroup::BarMouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  // Holds off fitting during the drag, so the months are not rebuilt at each movement.
  if (Button == mbLeft) FLetResize = true;
}

void TQuorCalendarGroup::BarMouseMove(TObject* Sender, TShiftState, int X, int Y) {
  if (!FLetResize) return;
  if (Sender == FResizeHorizontal)
    SetWidth(Width() + X);
  else if (Sender == FResizeVertical)
    SetHeight(Height() + Y);
}

void TQuorCalendarGroup::BarMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  // Cleared before the call, because FitToSize changes the number of months only when the flag is
  // off.
  FLetResize = false;
  FitToSize();
}
