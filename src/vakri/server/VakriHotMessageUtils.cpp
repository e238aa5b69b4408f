/*
 * Queues notices that must interrupt the user and times how long each one lives. Producers call
 * Add; the consumer takes a copy with FindItem, acts on it and hands the same copy to RemoveItem,
 * which finds the message by content. Each queue operation takes FLock by itself, so the queue may
 * change between two calls.
 */
#include "vakri/server/VakriHotMessageUtils.h"

TVakriHotMessage::TVakriHotMessage(TVakriHotMessageType HotType, const QByteArray& Data, const QString& Msg)
    : FItem{HotType, Msg, Data} {
  // The timing runs from here to the destructor, so the log shows how long the message existed.
  // The two-argument arg fills both places in one pass, so a "%1" inside Msg is left alone.
  FTimer = TLog::Timing(QStringLiteral("TVakriHotMessage.Create"),
                        QStringLiteral("%1 message arrived (%2)")
                            .arg(TVakriHotMessageUtils::GetHotMessageTypeAsText(HotType), Msg));
}

TVakriHotMessage::~TVakriHotMessage() { TLog::EndTiming(FTimer); }

bool TVakriHotMessage::Identical(const TVakriHotMessageItem& Item) const {
  return FItem.HotType == Item.HotType && FItem.Msg == Item.Msg && FItem.Data == Item.Data;
}

TVakriHotMessageManager::TVakriHotMessageManager() = default;

TVakriHotMessageManager::~TVakriHotMessageManager() { Clear(); }

void TVakriHotMessageManager::Add(TVakriHotMessageType HotType, const QString& Msg) { Add(HotType, QByteArray(), Msg); }

void TVakriHotMessageManager::Add(TVakriHotMessageType HotType, const QByteArray& Data, const QString& Msg) {
  // An hmtNone item in the queue would look like an empty queue to FindItem's callers and would
  // stop Clear early.
  if (HotType == hmtNone) return;
  auto message = std::make_unique<TVakriHotMessage>(HotType, Data, Msg);
  TLockHold hold(FLock, QStringLiteral("Add"));
  // A second logout goes ahead of the first; the other messages keep their order of arrival.
  if (HotType == hmtLogout)
    FMessages.insert(FMessages.begin(), std::move(message));
  else
    FMessages.push_back(std::move(message));
}

TVakriHotMessageItem TVakriHotMessageManager::FindItem() {
  TLockHold hold(FLock, QStringLiteral("FindItem"));
  if (FMessages.empty()) return TVakriHotMessageItem();
  return FMessages.front()->Item();
}

bool TVakriHotMessageManager::LoggingOut() { return FindItem().HotType == hmtLogout; }

void TVakriHotMessageManager::RemoveItem(const TVakriHotMessageItem& Item) {
  // Declared before the lock so that it is destroyed after it: the message's destructor, which
  // writes to the log, runs with the queue already released.
  std::unique_ptr<TVakriHotMessage> removed;
  TLockHold hold(FLock, QStringLiteral("RemoveItem"));
  for (auto it = FMessages.begin(); it != FMessages.end(); ++it) {
    // Compared by content, not by position, because a logout may have moved to the front since the
    // copy was taken. Of several identical messages only the first goes.
    if ((*it)->Identical(Item)) {
      removed = std::move(*it);
      FMessages.erase(it);
      break;
    }
  }
}

void TVakriHotMessageManager::Clear() {
  // The lock is free between the steps, so messages added while this runs are removed too.
  for (TVakriHotMessageItem item = FindItem(); item.HotType != hmtNone; item = FindItem()) RemoveItem(item);
}

int32_t TVakriHotMessageManager::Count() {
  TLockHold hold(FLock, QStringLiteral("Count"));
  return static_cast<int32_t>(FMessages.size());
}

TVakriHotplugOperation TVakriHotMessageUtils::GetHotplugOperation(int32_t Value) {
  // 1 gives hpoConnectToFile and 2 hpoUnplugFile; 0, -1 and 3 all give hpoUnknown.
  return Value >= 0 && Value <= 2 ? static_cast<TVakriHotplugOperation>(Value) : hpoUnknown;
}

QString TVakriHotMessageUtils::GetHotMessageTypeAsText(TVakriHotMessageType Value) {
  switch (Value) {
    case hmtLogout:
      return QStringLiteral("logout");
    case hmtMaintenance:
      return QStringLiteral("maintenance");
    case hmtOptimization:
      return QStringLiteral("optimization");
    default:
      return QStringLiteral("unknown");
  }
}
