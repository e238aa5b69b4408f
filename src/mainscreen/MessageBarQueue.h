// The notices of the main screen's message bar, most critical first.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Object.h"

// A lower kind is more critical.
enum TMessageBarItemType {
  mbNone,
  mbVersionUpdate,
  mbGenericWarning,
  mbCriticalErrors,
  mbKoskiErrors,
  mbMaintenance,
  mbDeleteSMS,
  mbUnsentSMTP,
  mbVardaErrors,
  mbEHoksErrors
};

enum TMessageBarItemSeverity { mbsNone, mbsMaintenance, mbsError, mbsInfo };

struct TMessageBarItem {
  TMessageBarItemType ItemType = mbNone;
  QString Text;
  QString LongInfo;
  QString BtnCaption;
  QString BtnHint;
  int32_t BtnTag = 0;
  TMessageBarItemSeverity Severity = mbsNone;
};

class TMessageBarQueue : public TObject {
 public:
  TMessageBarQueue() = default;

  // Appends; a more critical kind than any before becomes the current item.
  void Add(TMessageBarItemType ItemType, TMessageBarItemSeverity Severity, const QString& Text,
           const QString& BtnCaption, const QString& BtnHint, const QString& LongInfo, int32_t BtnTag);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // A copy of the shown item; an empty item when the queue is empty.
  TMessageBarItem CurrentItem();
  bool Find(TMessageBarItemType ItemType) const;
  void NextItem();
  void PrevItem();
  // Index of the shown item (clamped to the items).
  int32_t CurrentPos();
  TMessageBarItemType MostCriticalType() const { return FMostCriticalType; }

 private:
  void Clamp();
  std::vector<TMessageBarItem> FItems;
  int32_t FCurrentPos = 0;
  TMessageBarItemType FMostCriticalType = mbNone;
};
