// The writing side of the fake registry server's card store: edit locks
// ("LOCK", "UNLK", "RONL"), saving change sets ("SAVM"), deleting cards
// ("DELK"), copying cards in bulk ("KTPK"), copying one card's data to
// other cards ("CPRK") and writing a whole card ("SAVK"). The cards themselves live in TFakeCardStore, so
// what a save writes is what the next card read returns.
//
// Every request counts as coming from one user, User() ("testuser" unless
// set); a lock of another user is made with Lock(). A save is checked
// whole before anything is written: a card locked by someone else, or a
// field whose old value is neither "IGNORE" nor what the store holds,
// refuses the whole save (result 0, one message per line). A save into
// existing cards answers -1; one into a new card (-1) makes the card and
// answers its number. Values that
// begin with '#' (keys, row appends) are not applied. "ROLM" and "UNDO"
// keep no history here: tests script their replies.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

class TFakeRegistryServer;
class TFakeCardStore;

class TFakeSaveStore {
 public:
  // The reply of a refused lock: this prefix, then the holder's name.
  static constexpr const char* LockedPrefix = "LOCK:";

  QString User() const;
  void SetUser(const QString& user);
  // Holder empty releases the lock.
  void Lock(const QString& kanta, int32_t kortti, const QString& holder);
  // Empty when the card is not locked.
  QString LockHolder(const QString& kanta, int32_t kortti) const;
  int SaveCount() const;
  // Every save answers only after this long (a slow server).
  void SetSaveDelayMs(int ms);
  // Saves wait until ReleaseSaves (at most a minute), so that a test can
  // act while the client is sure to be waiting, whatever the machine's load.
  void HoldSaves();
  void ReleaseSaves();

  // The next save is refused whole with these lines as its messages (a
  // register rule of the server, say); a refused "SAVK" answers card
  // number 0 and writes nothing.
  void RefuseNextSave(const QStringList& messages);
  // The next "DELK" deletes nothing and answers these bytes as its error
  // list.
  void FailNextDelete(const QByteArray& errors);

  // Installs the card store (when not yet installed) and the handlers.
  static TFakeSaveStore& Install(TFakeRegistryServer& server);

 private:
  friend struct TFakeSaveHandlers;
  mutable std::mutex FMutex;
  QString FUser = QStringLiteral("testuser");
  std::map<std::pair<QString, int32_t>, QString> FLocks;
  int FSaveCount = 0;
  int FSaveDelayMs = 0;
  bool FSavesHeld = false;
  QStringList FRefusal;
  QByteArray FDeleteErrors;
  std::condition_variable FSavesReleased;
};
