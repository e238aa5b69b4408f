// The queue of pushed notices that must interrupt the user (forced logout,
// maintenance of the open file, a solved optimisation), filled on the
// connection's thread and emptied by the main screen's polling timer.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "Utils/Log.h"
#include "Utils/ThreadLock.h"
#include "platform/Object.h"

enum TVakriHotMessageType { hmtNone, hmtLogout, hmtMaintenance, hmtOptimization };

enum TVakriHotplugOperation { hpoUnknown, hpoConnectToFile, hpoUnplugFile };

struct TVakriHotMessageItem {
  TVakriHotMessageType HotType = hmtNone;
  QString Msg;
  QByteArray Data;
};

class TVakriHotMessage : public TObject {
 public:
  TVakriHotMessage(TVakriHotMessageType HotType, const QByteArray& Data, const QString& Msg);
  ~TVakriHotMessage() override;

  const TVakriHotMessageItem& Item() const { return FItem; }
  TVakriHotMessageType HotType() const { return FItem.HotType; }
  const QString& Msg() const { return FItem.Msg; }
  const QByteArray& Data() const { return FItem.Data; }
  bool Identical(const TVakriHotMessageItem& Item) const;

 private:
  TVakriHotMessageItem FItem;
  TLogTimer FTimer;
};

class TVakriHotMessageManager : public TObject {
 public:
  TVakriHotMessageManager();
  ~TVakriHotMessageManager() override;

  void Add(TVakriHotMessageType HotType, const QString& Msg);
  // A logout goes to the front of the queue, anything else to its end;
  // hmtNone is ignored.
  void Add(TVakriHotMessageType HotType, const QByteArray& Data, const QString& Msg);
  // A copy of the first item; hmtNone when the queue is empty.
  TVakriHotMessageItem FindItem();
  bool LoggingOut();
  // Removes the first message identical to Item.
  void RemoveItem(const TVakriHotMessageItem& Item);
  void Clear();
  int32_t Count();

 private:
  std::vector<std::unique_ptr<TVakriHotMessage>> FMessages;
  TThreadLock FLock{QStringLiteral("TVakriHotMessageManager")};
};

class TVakriHotMessageUtils {
 public:
  static TVakriHotplugOperation GetHotplugOperation(int32_t Value);
  static QString GetHotMessageTypeAsText(TVakriHotMessageType Value);
};
