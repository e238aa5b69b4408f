/*
 * Keeps messages in order of arrival with a current position that wraps round at both ends. Adding
 * moves the position only to a more critical message; reading and stepping clamp it first.
 */
#include "mainscreen/MessageBarQueue.h"

#include <algorithm>

void TMessageBarQueue::Add(TMessageBarItemType ItemType, TMessageBarItemSeverity Severity, const QString& Text,
                           const QString& BtnCaption, const QString& BtnHint, const QString& LongInfo,
                           int32_t BtnTag) {
  TMessageBarItem item;
  item.ItemType = ItemType;
  item.Severity = Severity;
  item.Text = Text;
  item.BtnCaption = BtnCaption;
  item.BtnHint = BtnHint;
  item.LongInfo = LongInfo;
  item.BtnTag = BtnTag;
  FItems.push_back(item);
  // A lower type value is more critical, and an equal one does not move the position. Types 2, 3,
  // 1 added in turn leave it at 0, 0, 2.
  if (FMostCriticalType == mbNone || ItemType < FMostCriticalType) {
    FMostCriticalType = ItemType;
    FCurrentPos = Count() - 1;
  }
}

void TMessageBarQueue::Clear() {
  FItems.clear();
  // The position may stay stale, as mbNone makes the next Add set it.
  FMostCriticalType = mbNone;
}

void TMessageBarQueue::Clamp() {
  // The order matters: an empty list gives -1 here, which the next line raises to 0.
  if (FCurrentPos > Count() - 1) FCurrentPos = Count() - 1;
  if (FCurrentPos < 0) FCurrentPos = 0;
}

int32_t TMessageBarQueue::CurrentPos() {
  Clamp();
  return FCurrentPos;
}

TMessageBarItem TMessageBarQueue::CurrentItem() {
  if (FItems.empty()) return TMessageBarItem();
  Clamp();
  return FItems[static_cast<size_t>(FCurrentPos)];
}

bool TMessageBarQueue::Find(TMessageBarItemType ItemType) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](const TMessageBarItem& i) { return i.ItemType == ItemType; });
}

void TMessageBarQueue::NextItem() {
  if (FItems.empty()) return;
  Clamp();
  FCurrentPos = FCurrentPos + 1 >= Count() ? 0 : FCurrentPos + 1;
}

void TMessageBarQueue::PrevItem() {
  if (FItems.empty()) return;
  Clamp();
  FCurrentPos = FCurrentPos - 1 < 0 ? Count() - 1 : FCurrentPos - 1;
}
