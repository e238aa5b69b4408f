/*
 * Handles the requests that lock, write, copy and delete cards, on top of the card store that
 * serves the reads. Installing puts the card store in place first and then registers handlers that
 * share both stores by pointer. The save store holds the locks, the counters and the one-shot
 * failures that tests script, all under one mutex; the card data goes through the card store. A
 * change set passes through three stages: an optional wait, a check of every change, and only then
 * the writes.
 */
#include "support/FakeRegistrySave.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"

using namespace fakeserver;

namespace {

// Turns the stored bytes into a map by field number, so that single fields can be replaced before
// the card is put back. If a number occurs twice, the later value wins.
std::map<int32_t, QByteArray> CardFields(const TFakeCardStore& store, const QString& kanta, int32_t kortti) {
  std::map<int32_t, QByteArray> fields;
  for (const auto& f : ParseCardFields(store.CardBytes(kanta, kortti))) fields[f.first] = f.second;
  return fields;
}

// A card counts as missing when the store has no bytes for it.
bool Exists(const TFakeCardStore& store, const QString& kanta, int32_t kortti) {
  return !store.CardBytes(kanta, kortti).isEmpty();
}

QByteArray TextParam(const QString& text) { return text.toUtf8(); }

// An instruction such as "#UNIQUE#" or "#ADD#" rather than a value. A binary
// value (a link number whose low byte is 0x23) may start with '#' too: it is
// stored like any other.
bool IsMarker(const QByteArray& tieto) {
  if (tieto.size() < 3 || tieto.front() != '#') return false;
  qsizetype i = 1;
  while (i < tieto.size() && ((tieto[i] >= 'A' && tieto[i] <= 'Z') || (tieto[i] >= '0' && tieto[i] <= '9'))) ++i;
  // Only the start has to match: "#ADD#" and "#ADD#12" are both markers. "##A" is not, as nothing
  // stands between the signs, nor is "#12", which has no closing sign.
  return i > 1 && i < tieto.size() && tieto[i] == '#';
}

// Field 1 of a study-record card carries, as its old value, the marker of a
// bulk removal ("KAIKKISUOR", "KAIKKIVAL" ...) for the server to read; it
// is neither checked nor stored.
bool IsBulkMarker(const QString& kanta, int32_t kentta) {
  return kentta == 1 && kanta.compare(QLatin1String("OppSuor"), Qt::CaseInsensitive) == 0;
}

// The register (without case) and card that "LOCK", "UNLK" and "RONL" name.
std::pair<QString, int32_t> LockKey(const TFakeRequest& req) {
  // The name is lowered here just as Lock and LockHolder lower it, so that locks made by a test
  // and locks made over the wire meet under the same key.
  TFakeReader r{req.Payload};
  const QString kanta = DecodeText(r.Len16()).toLower();
  return {kanta, r.Int()};
}

}  // namespace

struct TFakeSaveHandlers {
  // One field change of a save request.
  struct TChange {
    QString Kanta;
    int32_t Kortti = 0;
    int32_t Kentta = 0;
    QByteArray Tieto;
    QByteArray OldTieto;
  };

  // Applies a change set in full or not at all: errors are gathered over all the changes, and the
  // write loop is reached only when there are none.
  static TFakeReply Save(TFakeSaveStore& s, TFakeCardStore& store, const TFakeRequest& req) {
    int delay = 0;
    {
      std::unique_lock<std::mutex> hold(s.FMutex);
      // Waiting gives up the mutex, so ReleaseSaves and the lock requests can still run meanwhile.
      // The delay is copied out for the same reason: the sleep below happens without the mutex.
      s.FSavesReleased.wait_for(hold, std::chrono::minutes(1), [&s] { return !s.FSavesHeld; });
      delay = s.FSaveDelayMs;
    }
    if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    const QByteArray data = ParseParams(req.Payload).RawAt(0);
    TFakeReader r{data};
    std::vector<TChange> changes;
    while (!r.AtEnd() && r.Ok) {
      const QByteArray nimi = r.Len32();
      const int32_t kortti = r.Int();
      const int32_t kentta = r.Int();
      // The duplicate check and the all-or-nothing and day-field options
      // carry no values.
      if (nimi.isEmpty() && (kortti == 1 || kortti == 2)) continue;
      // The values in braces are evaluated from left to right, and the reader depends on it: the
      // new value comes off the data before the old one.
      TChange c{DecodeText(nimi), kortti, std::abs(kentta), r.Len32(), r.Len32()};
      // A negative field: the same change going to a further selected
      // card, whose old value is not the shown card's.
      if (kentta < 0) c.OldTieto = "IGNORE";
      // A record without a register name is dropped only here, after its two values have been
      // read, so that the reader stands at the start of the next record.
      if (!nimi.isEmpty()) changes.push_back(c);
    }
    // A request that cannot be decoded is answered like a refused save, with result 0 and a
    // message, and nothing has been checked or written yet.
    if (!r.Ok) return TFakeReply::Of(BuildParams(200, {IntParam(0), {4, TextParam("Virheellinen tallennus")}}));

    QStringList errors;
    int32_t uusi = 0;
    {
      std::lock_guard<std::mutex> hold(s.FMutex);
      // The scripted refusal is used up by this save. The checks below still run and add their own
      // messages after it.
      errors = s.FRefusal;
      s.FRefusal.clear();
      for (const TChange& c : changes) {
        const auto lock = s.FLocks.find({c.Kanta.toLower(), c.Kortti});
        // A lock held by the requesting user does not stop the save, and a card without a lock may
        // be saved too.
        if (lock != s.FLocks.end() && lock->second != s.FUser)
          errors << QStringLiteral("Kortti %1 on käyttäjän %2 lukitsema").arg(c.Kortti).arg(lock->second);
        if (c.OldTieto != "IGNORE" && !IsMarker(c.Tieto) && !IsBulkMarker(c.Kanta, c.Kentta) &&
            store.Field(c.Kanta, c.Kortti, c.Kentta) != c.OldTieto)
          errors << QStringLiteral("Kortin %1 kenttä %2 on muuttunut").arg(c.Kortti).arg(c.Kentta);
      }
      // Ten changes to one card locked by someone else would otherwise repeat the same line ten
      // times.
      errors.removeDuplicates();
      // Counts requests, not changes: it rises once when the checks pass, ahead of the writes.
      if (errors.isEmpty()) ++s.FSaveCount;
    }
    if (!errors.isEmpty())
      return TFakeReply::Of(BuildParams(200, {IntParam(0), {4, TextParam(errors.join(QStringLiteral("\r\n")))}}));

    for (TChange& c : changes) {
      if (IsMarker(c.Tieto) || IsBulkMarker(c.Kanta, c.Kentta)) continue;
      // The first change to card -1 settles the new number, and later ones in the same request
      // reuse it. If the highest card is 7 the new one is 8; in an empty register it is 1.
      if (c.Kortti == -1) {
        if (uusi == 0) {
          uusi = 1;
          for (const auto& card : store.Cards(c.Kanta)) uusi = std::max(uusi, card.first + 1);
        }
        c.Kortti = uusi;
      }
      // Put takes a whole set of fields, so the present ones are read first and carried along with
      // the changed one. Reading again for each change also lets two changes to one card build on
      // each other.
      auto fields = CardFields(store, c.Kanta, c.Kortti);
      fields[c.Kentta] = c.Tieto;
      store.Put(c.Kanta, c.Kortti, fields);
    }
    return TFakeReply::Of(BuildParams(200, {IntParam(uusi > 0 ? uusi : -1), {4, {}}}));
  }

  static void Register(TFakeSaveStore& s, TFakeCardStore& store, TFakeRegistryServer& server) {
    // The handlers keep these pointers, so both stores must live for as long as a handler can run.
    TFakeSaveStore* sp = &s;
    TFakeCardStore* st = &store;

    server.SetHandler("LOCK", [sp](const TFakeRequest& req, TFakeRegistryServer&) {
      const auto key = LockKey(req);
      std::lock_guard<std::mutex> hold(sp->FMutex);
      // Looking up a free card creates an entry with an empty holder, which the test below takes
      // as free and fills in.
      QString& holder = sp->FLocks[key];
      if (holder.isEmpty() || holder == sp->FUser) {
        holder = sp->FUser;
        return TFakeReply::Of("ok");
      }
      return TFakeReply::Of(QByteArray(TFakeSaveStore::LockedPrefix) + holder.toUtf8());
    });

    server.SetHandler("UNLK", [sp](const TFakeRequest& req, TFakeRegistryServer&) {
      const auto key = LockKey(req);
      std::lock_guard<std::mutex> hold(sp->FMutex);
      const auto lock = sp->FLocks.find(key);
      // Someone else's lock stays in place, yet the reply is "ok" either way.
      if (lock != sp->FLocks.end() && lock->second == sp->FUser) sp->FLocks.erase(lock);
      return TFakeReply::Of("ok");
    });

    server.SetHandler("RONL", [sp](const TFakeRequest& req, TFakeRegistryServer&) {
      const auto key = LockKey(req);
      std::lock_guard<std::mutex> hold(sp->FMutex);
      const auto lock = sp->FLocks.find(key);
      // The user's own lock answers "0", as only a lock of another user makes the card read-only
      // here.
      const bool muun = lock != sp->FLocks.end() && !lock->second.isEmpty() && lock->second != sp->FUser;
      return TFakeReply::Of(muun ? "1" : "0");
    });

    server.SetHandler("SAVM",
                      [sp, st](const TFakeRequest& req, TFakeRegistryServer&) { return Save(*sp, *st, req); });

    // A whole card written over card n, or as a new card (n -1, the number
    // after the highest); the card's number is the reply.
    server.SetHandler("SAVK", [sp, st](const TFakeRequest& req, TFakeRegistryServer&) {
      TFakeReader r{req.Payload};
      // The name has a 32-bit length here, unlike the 16-bit one in the lock, delete and copy
      // requests.
      const QString kanta = DecodeText(r.Len32());
      int32_t kortti = r.Int();
      const QByteArray data = r.Len32();
      if (!r.Ok) return TFakeReply::Of("ERROR");
      {
        // A refused write writes nothing and answers card number 0.
        std::lock_guard<std::mutex> hold(sp->FMutex);
        if (!sp->FRefusal.isEmpty()) {
          sp->FRefusal.clear();
          return TFakeReply::Of(Int32Le(0));
        }
      }
      if (kortti == -1) {
        kortti = 1;
        for (const auto& c : st->Cards(kanta)) kortti = std::max(kortti, c.first + 1);
      }
      // Starts from an empty map, not from the stored card: fields absent from the request are not
      // carried over, unlike in a change set.
      std::map<int32_t, QByteArray> fields;
      for (const auto& f : ParseCardFields(data)) fields[f.first] = f.second;
      st->Put(kanta, kortti, fields);
      std::lock_guard<std::mutex> hold(sp->FMutex);
      // Counted after the card has been put, so a test that sees the count rise can already read
      // the card.
      ++sp->FSaveCount;
      return TFakeReply::Of(Int32Le(kortti));
    });

    server.SetHandler("DELK", [sp, st](const TFakeRequest& req, TFakeRegistryServer&) {
      TFakeReader r{req.Payload};
      const QString kanta = DecodeText(r.Len16());
      r.Byte();  // the study records go with the cards; the store keeps none
      const QByteArray kortit = r.Len32();
      r.Int();
      r.Len16();
      if (!r.Ok) return TFakeReply::Of("ERROR");
      {
        std::lock_guard<std::mutex> hold(sp->FMutex);
        if (!sp->FDeleteErrors.isEmpty()) {
          QByteArray errors;
          // The swap empties the scripted errors as it takes them, so only one delete fails.
          errors.swap(sp->FDeleteErrors);
          return TFakeReply::Of(errors);
        }
      }
      for (int32_t k : Int32s(kortit)) st->Remove(kanta, k);
      // An empty reply: every card went.
      return TFakeReply::Of(QByteArray());
    });

    // 'S' reports what a copy would do; any other mode copies each listed
    // card to a new card (the listed fields, or all), the count as the
    // reply.
    server.SetHandler("KTPK", [st](const TFakeRequest& req, TFakeRegistryServer&) {
      TFakeReader r{req.Payload};
      const QString kanta = DecodeText(r.Len16());
      const QList<int32_t> kortit = Int32s(r.Len32());
      const QList<int32_t> kentat = Int32s(r.Len32());
      const char moodi = r.Byte();
      r.Small();
      r.Small();
      r.Len16();
      r.Small();
      r.Byte();
      r.Byte();
      if (!r.Ok) return TFakeReply::Of("ERROR");
      // This counts the cards listed, whether they exist or not, while a real copy counts only
      // those it made.
      if (moodi == 'S') return TFakeReply::Of(QByteArray::number(static_cast<qlonglong>(kortit.size())) + " korttia");
      int32_t count = 0;
      for (int32_t k : kortit) {
        if (!Exists(*st, kanta, k)) continue;
        std::map<int32_t, QByteArray> copy;
        for (const auto& [n, v] : CardFields(*st, kanta, k))
          if (kentat.empty() || std::find(kentat.begin(), kentat.end(), n) != kentat.end()) copy[n] = v;
        // Worked out again for every copy, because the copy just made may have taken the highest
        // number.
        int32_t uusi = 1;
        for (const auto& hit : st->Search(kanta, QString(), QStringLiteral("V1"))) uusi = std::max(uusi, hit.first + 1);
        st->Put(kanta, uusi, copy);
        ++count;
      }
      return TFakeReply::Of(Int32Le(count));
    });

    server.SetHandler("CPRK", [st](const TFakeRequest& req, TFakeRegistryServer&) {
      TFakeReader r{req.Payload};
      const QString kanta = DecodeText(r.Len16());
      const QByteArray data = r.Len32();
      const QList<int32_t> kortit = Int32s(r.Len32());
      r.Small();
      if (!r.Ok) return TFakeReply::Of("ERROR");
      const auto source = ParseCardFields(data);
      for (int32_t k : kortit) {
        if (!Exists(*st, kanta, k)) continue;
        auto fields = CardFields(*st, kanta, k);
        // Fields in the request replace those with the same number and the rest stay: fields 1 and
        // 2 on the card and field 2 in the request leave the old 1 and the new 2.
        for (const auto& f : source) fields[f.first] = f.second;
        st->Put(kanta, k, fields);
      }
      return TFakeReply::Of("OK");
    });
  }
};

QString TFakeSaveStore::User() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FUser;
}

void TFakeSaveStore::SetUser(const QString& user) {
  std::lock_guard<std::mutex> hold(FMutex);
  FUser = user;
}

void TFakeSaveStore::Lock(const QString& kanta, int32_t kortti, const QString& holder) {
  std::lock_guard<std::mutex> hold(FMutex);
  if (holder.isEmpty())
    FLocks.erase({kanta.toLower(), kortti});
  else
    FLocks[{kanta.toLower(), kortti}] = holder;
}

QString TFakeSaveStore::LockHolder(const QString& kanta, int32_t kortti) const {
  std::lock_guard<std::mutex> hold(FMutex);
  const auto lock = FLocks.find({kanta.toLower(), kortti});
  return lock == FLocks.end() ? QString() : lock->second;
}

void TFakeSaveStore::SetSaveDelayMs(int ms) {
  std::lock_guard<std::mutex> hold(FMutex);
  FSaveDelayMs = ms;
}

void TFakeSaveStore::HoldSaves() {
  std::lock_guard<std::mutex> hold(FMutex);
  FSavesHeld = true;
}

void TFakeSaveStore::ReleaseSaves() {
  {
    // The flag changes under the mutex so that a save between testing it and falling asleep cannot
    // miss the wake-up.
    std::lock_guard<std::mutex> hold(FMutex);
    FSavesHeld = false;
  }
  FSavesReleased.notify_all();
}

int TFakeSaveStore::SaveCount() const {
  std::lock_guard<std::mutex> hold(FMutex);
  return FSaveCount;
}

TFakeSaveStore& TFakeSaveStore::Install(TFakeRegistryServer& server) {
  // Comes first because the handlers registered below need the card store.
  TFakeCardStore& store = TFakeCardStore::Install(server);
  TFakeSaveStore& s = server.State<TFakeSaveStore>();
  TFakeSaveHandlers::Register(s, store, server);
  return s;
}

// Replaces a refusal that is still pending; an empty list cancels it.
void TFakeSaveStore::RefuseNextSave(const QStringList& messages) {
  std::lock_guard<std::mutex> hold(FMutex);
  FRefusal = messages;
}

void TFakeSaveStore::FailNextDelete(const QByteArray& errors) {
  std::lock_guard<std::mutex> hold(FMutex);
  FDeleteErrors = errors;
}
