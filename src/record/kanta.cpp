/*
 * Turns operations on registers and cards into request bytes, a four-letter command followed by
 * packed parameters, and reads the replies. A card goes through its register to the TClientKannat
 * that owns it, and from there to the OnRequest hook. SetKannat builds the registers from the
 * server's list and binds the well-known ones. Card 0 of a register holds its field definitions,
 * names and per-school texts, and is read when first needed. Change and delete announcements go to
 * the list's own handler first, then to the register's listeners.
 */
#include "record/kanta.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include "Utils/Log.h"
#include "platform/Exceptions.h"
#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/SuomiFiUtils.h"

namespace {

// Not owned. It serves registers whose owner is not a TClientKannat, and the list's destructor
// resets it.
TClientKannat* gClientKannat = nullptr;

// Indexed by TKnownKanta, so a new name must go to the same position in both. The assertion below
// compares only the counts; two names in the wrong order would pass it.
const char* const kKnownNames[] = {
    "Kurssit", "OppHenk", "OppSuor", "OppHenk.poi", "Opsi", "KurType", "OptHenk", "HneHenk", "PkHenk", "PkSuor",
    "Lk", "Arvosana", "Koulut", "Kunnat", "KoulunTiedot", "Groups", "Passwd", "wpasswd", "Kuvat", "Henkilokunta",
    "johtokunta", "tyossaopp", "yritykset", "hakijat", "KoulutusTark", "tyossaohj", "OppHenk.hku", "OptHenk.hku",
    "Henkilokunta.hku", "tyossaohj.hku", "koulutustark.hku", "suornaytot", "suortopit", "lomakkeet", "tukitoimet",
    "istunnot", "tuki", "ohtukimuodot", "suorhyvluvut", "opppaatokset", "paatokset", "paatoksetvirasto",
    "hakemustyypit", "ohrmuistiot", "wpplomake", "wpplomtun", "wpplomset", "oppkoearv", "wkoetilaisuudet",
    "oppformarv", "wformatiivinen", "formatiivinenkohde", "hankintasop", "arviointikeskustelut", "perhe",
    "vksopimus", "palveluntarve", "suomiviestit", "vuosiluokat", "vuosiluokkasuoritukset"};
static_assert(std::size(kKnownNames) == static_cast<size_t>(TKnownKanta::Count));

// Takes exactly four bytes, which is why "GET " is written with its trailing space.
QByteArray KantaCmd(const char* Code) { return QByteArray(Code, 4); }

// An empty reply stands for "no answer", and the caller picks its value: 0 for a card count, -1
// for a save.
int32_t ReplyInt(const QByteArray& Reply, int32_t Empty) { return Reply.isEmpty() ? Empty : RawToInt(Reply); }

// Strict readers of the register list: an item shorter than it announces
// is a range error.
int32_t StrictInt(const QByteArray& Data, int& Pos) {
  const int32_t v = RawPosToInt(Data, Pos);
  Pos += 4;
  return v;
}

// Positions are one-based, hence Pos - 1 in the byte array. With a length of 5 at Pos 1, Pos moves
// to 5, at least 9 bytes must exist, bytes 4..8 are returned and Pos ends at 10. The sum is done
// in qsizetype so that a huge length cannot overflow int and slip past the test.
QByteArray StrictLen32(const QByteArray& Data, int& Pos) {
  const int32_t n = StrictInt(Data, Pos);
  if (n < 0 || qsizetype(Pos) - 1 + n > Data.size()) throw ERangeError(QStringLiteral("Register list cut off"));
  QByteArray r = Data.mid(Pos - 1, n);
  Pos += n;
  return r;
}

// The register's own list wins over the program-wide one. The result may still be null, so callers
// test it.
TClientKannat* ListOf(const TCustomKanta* Kanta) {
  if (Kanta)
    if (auto* l = dynamic_cast<TClientKannat*>(Kanta->Owner())) return l;
  return gClientKannat;
}

// Without a mutex the result is empty and nothing is locked. The caller must keep the result in a
// named variable, since the lock is released when the optional is destroyed.
template <class Lock, class Mutex>
std::optional<Lock> Guard(Mutex* m) {
  if (!m) return std::nullopt;
  return std::optional<Lock>(std::in_place, *m);
}

}  // namespace

EKantaException::EKantaException(const QString& Context, const QString& Text, const TCustomKanta* Kanta,
                                 int32_t Kortti)
    : Exception(KantaExceptionMessage(Context, Text, Kanta ? Kanta->Nimi() : QString(), Kortti)) {}


TClientKannat* ClientKannat() { return gClientKannat; }
void SetClientKannat(TClientKannat* Value) { gClientKannat = Value; }

QString KnownKantaName(TKnownKanta K) { return QString::fromLatin1(kKnownNames[static_cast<size_t>(K)]); }

int32_t NykyinenKoulu() {
  TSelkarKentat* k = SelkarKentat();
  return k ? k->KouluIndex() : 1;
}

// ---------------------------------------------------------------------------
// TRekKortti

TRekKortti::TRekKortti() = default;

TRekKortti::~TRekKortti() { ClearPrefetchCache(); }

TClientKannat* TRekKortti::Lista() const { return ListOf(FKanta); }

// Tries the prefetched cards first and asks the server only on a miss. Unless card 0 is allowed, a
// number of 0 or below sends no request. With no bytes from either source the card is cleared, so
// old contents never pass for the requested card.
bool TRekKortti::Read(int32_t kortti) {
  QByteArray bytes;
  const bool hit = kortti > 0 && FPrefetchList && ReadPrefetched(kortti, bytes);
  if (!hit && (FSalliNollakortti || kortti > 0)) {
    if (TClientKannat* l = Lista()) bytes = l->ReadKortti(FKanta, kortti, FLogRead);
  }
  if (bytes.isEmpty()) {
    Clear();
    return false;
  }
  SetData(bytes);
  Setkortti(kortti);
  return Exists();
}

// The flag travels in a member because Read's signature is fixed by the base class. It is reset on
// the exception path too; otherwise later plain reads would also be sent as logged ones.
bool TRekKortti::ReadAndLog(int32_t kortti) {
  FLogRead = true;
  try {
    const bool r = Read(kortti);
    FLogRead = false;
    return r;
  } catch (...) {
    FLogRead = false;
    throw;
  }
}

void TRekKortti::Write(int32_t kortti) {
  if (!FSalliNollakortti && kortti == 0) return;
  RemoveExtrapit();
  if (TClientKannat* l = Lista()) l->SaveKortti(FKanta, kortti, Data());
}

// Card number -1 asks the server for a new card. The number it answers with is only returned, not
// set on this object here; -1 comes back when there is no list, no register or no reply.
int32_t TRekKortti::WriteNew() {
  RemoveExtrapit();
  TClientKannat* l = Lista();
  return l ? l->SaveKortti(FKanta, -1, Data()) : -1;
}

// Numbers must be queued in the order they will be read. The queue and the cache are created
// together, so Read tests only the queue before ReadPrefetched uses both.
void TRekKortti::AddPrefetch(int32_t kortti) {
  if (kortti <= 0) return;
  if (!FPrefetchList) {
    FPrefetchList = std::make_unique<TSafeIntList>();
    FPrefetchCache = std::make_unique<TSafeObjectList>(true);
  }
  FPrefetchList->AddInt(kortti);
}

// Drops only the fetched batch. The queue and FPrefetchKursori stay, so numbers not yet collected
// can still be fetched ahead.
void TRekKortti::ClearPrefetchCache() {
  if (FPrefetchCache) FPrefetchCache->Clear();
  FPrefetchCacheKursori = 0;
}

// Two cursors move forward: one through the fetched cards, one through the queue. With 250 numbers
// queued, read in order and all answered, requests go out at reads 1, 101 and 201, for 100, 100
// and 50 cards.
bool TRekKortti::ReadPrefetched(int32_t kortti, QByteArray& Bytes) {
  auto item = [&](int i) { return static_cast<TRekKorttiCacheItem*>(FPrefetchCache->Items(i)); };
  if (FPrefetchCacheKursori < FPrefetchCache->Count() && item(FPrefetchCacheKursori)->kortti == kortti) {
    Bytes = item(FPrefetchCacheKursori)->Data;
    ++FPrefetchCacheKursori;
    return true;
  }
  // The asked card is not the next one in the cache, so the rest of the batch is dropped. The
  // queue cursor is already past those numbers; they are then read one by one, until a read asks
  // for the number at the queue cursor.
  ClearPrefetchCache();
  TIntegerArray kerattu;
  if (FPrefetchKursori < FPrefetchList->Count() && FPrefetchList->GetInt(FPrefetchKursori) == kortti) {
    while (FPrefetchKursori < FPrefetchList->Count() && kerattu.size() < size_t(PrefetchBatch))
      kerattu.push_back(FPrefetchList->GetInt(FPrefetchKursori++));
  }
  // A single collected number gains nothing from a batch. It counts as consumed, and the false
  // result makes Read fetch it alone: of 101 queued cards the last one goes this way.
  if (kerattu.size() > 1) {
    if (TClientKannat* l = Lista()) l->ReadKortit(FKanta, kerattu, FLogRead, FPrefetchCache.get());
    FPrefetchCacheKursori = 0;
    if (FPrefetchCache->Count() > 0) {
      TRekKorttiCacheItem* first = item(0);
      ++FPrefetchCacheKursori;
      if (first->kortti == kortti) {
        Bytes = first->Data;
        return true;
      }
    }
  }
  return false;
}

// Treats each field of this card as one definition: the field number becomes the definition's
// number and the field's bytes its contents. The walk ends at the first number that is 0 or below.
std::unique_ptr<TKenttaList> TRekKortti::Maaritykset(bool Funktiot) {
  auto r = std::make_unique<TKenttaList>();
  r->Kanta = FKanta;
  QByteArray d;
  for (int32_t n = GetFirst(d); n > 0; n = GetNext(d)) {
    TKenttaMaaritys* m = Funktiot ? new TFunktioMaaritys : new TKenttaMaaritys;
    m->SetKanta(FKanta);
    m->SetMaaritys(d);
    m->SetNumero(n);
    r->Add(m);
  }
  return r;
}

std::unique_ptr<TKenttaList> TRekKortti::Kentat() { return Maaritykset(false); }
std::unique_ptr<TKenttaList> TRekKortti::Funktiot() { return Maaritykset(true); }

// ---------------------------------------------------------------------------
// TCustomKanta

TCustomKanta::~TCustomKanta() = default;

void TCustomKanta::SetOnKorttiChange(const TKorttiChangeEvent& Event, const void* Key) {
  // Without a token Vartioitu stays false, so the entry is never taken for gone and remains until
  // ResetEvents.
  LisaaKuuntelija({Event, Key});
}

void TCustomKanta::SetOnKorttiChange(const TKorttiChangeEvent& Event, const void* Key,
                                     std::weak_ptr<const void> Elossa) {
  // The flag is needed because an empty weak_ptr also reports expired; it tells a listener without
  // a token from one whose token has died.
  LisaaKuuntelija({Event, Key, std::move(Elossa), true});
}

void TCustomKanta::LisaaKuuntelija(Listener<TKorttiChangeEvent> Uusi) {
  if (Uusi.Event) {
    std::lock_guard<std::mutex> hold(FEventLock);
    // Gone listeners first: the key of one may be the address of the new.
    std::erase_if(FChangeEvents, [](const auto& l) { return l.Poissa(); });
    const bool jo = Uusi.Key && std::any_of(FChangeEvents.begin(), FChangeEvents.end(),
                                            [&](const auto& l) { return l.Key == Uusi.Key; });
    if (!jo) FChangeEvents.push_back(std::move(Uusi));
  }
  // Runs after the lock is released, since TKanta sends a request here and FEventLock cannot be
  // taken twice by one thread. It also runs when the function was empty or the key already known,
  // so such a call still subscribes.
  KuuntelijaLisatty();
}

// Entries with a null key are not compared, so registering twice without a key gives two calls per
// deletion. Unlike for changes, no subscription hook is run.
void TCustomKanta::SetOnKorttiDelete(const TKorttiDeleteEvent& Event, const void* Key) {
  if (!Event) return;
  std::lock_guard<std::mutex> hold(FEventLock);
  if (Key)
    for (const auto& l : FDeleteEvents)
      if (l.Key == Key) return;
  FDeleteEvents.push_back({Event, Key});
}

int TCustomKanta::KorttiChangeEventCount() const {
  std::lock_guard<std::mutex> hold(FEventLock);
  return static_cast<int>(FChangeEvents.size());
}

int TCustomKanta::KorttiDeleteEventCount() const {
  std::lock_guard<std::mutex> hold(FEventLock);
  return static_cast<int>(FDeleteEvents.size());
}

void TCustomKanta::ResetEvents() {
  std::lock_guard<std::mutex> hold(FEventLock);
  FChangeEvents.clear();
  FDeleteEvents.clear();
}

void TCustomKanta::AnnounceChange(TCustomRekKortti* RekKortti) {
  TLog::Verbose(QStringLiteral("TCustomKanta.AnnounceChange"),
                QStringLiteral("Card %1 changed in %2").arg(RekKortti ? RekKortti->kortti() : 0).arg(FNimi));
  if (FOwner && FOwner->OnKantaChange()) FOwner->OnKantaChange()(this, RekKortti);
  // Called outside the lock: a listener may register another.
  std::vector<Listener<TKorttiChangeEvent>> events;
  {
    std::lock_guard<std::mutex> hold(FEventLock);
    events = FChangeEvents;
  }
  // The copy is a snapshot: a listener added during the round hears only the next change. Tokens
  // are tested again just before each call, because an earlier listener may have ended the life of
  // a later one.
  for (const auto& l : events)
    if (!l.Poissa()) l.Event(this, RekKortti);
}

void TCustomKanta::AnnounceDelete(int32_t kortti) {
  TLog::Verbose(QStringLiteral("TCustomKanta.AnnounceDelete"),
                QStringLiteral("Card %1 was removed from %2").arg(kortti).arg(FNimi));
  if (FOwner && FOwner->OnKorttiDelete()) FOwner->OnKorttiDelete()(this, kortti);
  std::vector<Listener<TKorttiDeleteEvent>> events;
  {
    std::lock_guard<std::mutex> hold(FEventLock);
    events = FDeleteEvents;
  }
  // Also a copy taken under the lock, so a listener may call ResetEvents here; the rest of the
  // round is still delivered.
  for (const auto& l : events) l.Event(this, kortti);
}

// ---------------------------------------------------------------------------
// TClientKannat

TClientKannat::TClientKannat() = default;

TKanta* TClientKannat::Kanta(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return FKannat[static_cast<size_t>(Index)].get();
}

TClientKannat::~TClientKannat() {
  FKannat.clear();
  LomakeKannat().ClearKantaCache();
  // Only its own registration is removed; if another list has been installed meanwhile, that one
  // stays.
  if (gClientKannat == this) gClientKannat = nullptr;
}

// The caller holds the lock. Methods that already have it exclusively must use this and not
// FindRekByName, as a shared_mutex may not be locked again by the thread that owns it. With
// several matches the first in list order wins.
TKanta* TClientKannat::FindUnlocked(const QString& RekNimi) const {
  for (const auto& k : FKannat)
    if (WildcardMatch(k->Nimi(), RekNimi)) return k.get();
  return nullptr;
}

TKanta* TClientKannat::FindRekByName(const QString& RekNimi) const {
  auto g = Guard<std::shared_lock<std::shared_mutex>>(FSync.get());
  return FindUnlocked(RekNimi);
}

TKanta* TClientKannat::CreateRek(const QString& RekNimi, const QString& RekFile, int32_t NewIndexSize) {
  auto g = Guard<std::unique_lock<std::shared_mutex>>(FSync.get());
  // An existing match is returned without a request. The exclusive lock is kept from this test
  // until the register is added, so two threads cannot both create it; the request hook must
  // therefore not look up registers of this list on the same thread.
  if (TKanta* k = FindUnlocked(RekNimi)) return k;
  const QByteArray reply =
      Request(KantaCmd("CREK") + PackText16(RekNimi) + PackText16(RekFile) + IntToRaw(NewIndexSize), false);
  if (reply.isEmpty()) return nullptr;
  int pos = 1;
  // The name comes from the reply, not from the argument, so the register carries the name the
  // server gave.
  const QString nimi = UnpackText32(reply, pos);
  const int32_t idx = ReadRawInt(reply, pos);
  const int32_t readIdx = ReadRawInt(reply, pos);
  auto k = std::make_unique<TKanta>(nimi, idx, readIdx);
  k->SetOwner(this);
  FKannat.push_back(std::move(k));
  return FKannat.back().get();
}

std::unique_ptr<TSafeStringList> TClientKannat::Kannat() const {
  auto g = Guard<std::shared_lock<std::shared_mutex>>(FSync.get());
  auto r = std::make_unique<TSafeStringList>();
  for (const auto& k : FKannat) r->Add(k->Nimi());
  return r;
}

// Replaces the whole list. The old TKanta objects are destroyed with their listeners, so pointers
// obtained earlier from Kanta, Known or FindRekByName must not be used afterwards.
void TClientKannat::SetKannat(const QByteArray& KannatData) {
  auto g = Guard<std::unique_lock<std::shared_mutex>>(FSync.get());
  FKannat.clear();
  // These are plain pointers into the objects just destroyed; they are emptied at once and bound
  // again when the reading ends.
  FKnown.fill(nullptr);
  // The form registers hold resolved registers of the old list.
  LomakeKannat().ClearKantaCache();
  try {
    int pos = 1;
    while (pos < KannatData.size()) {
      // Each register is cut out first and read with its own position. A wrong length inside it
      // cannot reach into the next register, and extra bytes at its end are skipped.
      const QByteArray item = StrictLen32(KannatData, pos);
      int p = 1;
      const QString nimi = RawToStr(StrictLen32(item, p));
      const QString fi = RawToStr(StrictLen32(item, p));
      const QString sv = RawToStr(StrictLen32(item, p));
      const QString en = RawToStr(StrictLen32(item, p));
      const int32_t idx = StrictInt(item, p);
      const int32_t readIdx = StrictInt(item, p);
      AddKanta(nimi, fi, sv, en, idx, readIdx);
    }
  } catch (...) {
    // The registers read before the error stay in the list, so the well-known pointers must be
    // bound to them before the exception goes on.
    BindKnown();
    throw;
  }
  BindKnown();
}

// Needs the exclusive lock when one is in use. A name without a match leaves nullptr, so users of
// Known must test the result.
void TClientKannat::BindKnown() {
  for (size_t i = 0; i < FKnown.size(); ++i) FKnown[i] = FindUnlocked(QString::fromLatin1(kKnownNames[i]));
}

void TClientKannat::ResetEvents() {
  auto g = Guard<std::unique_lock<std::shared_mutex>>(FSync.get());
  for (const auto& k : FKannat) k->ResetEvents();
}

// Without a hook the reply is empty, which the callers handle like a server that gave no answer.
QByteArray TClientKannat::Request(const QByteArray& ReqData, bool ReadonlyRequest) const {
  return FOnRequest ? FOnRequest(ReqData, ReadonlyRequest) : QByteArray();
}

// Takes no lock, because SetKannat calls it while holding the exclusive one. The returned pointer
// survives later additions: the vector may move its unique_ptrs, but not the registers they own.
// Languages 1, 2 and 3 are Finnish, Swedish and English.
TKanta* TClientKannat::AddKanta(const QString& Nimi, const QString& FiNimi, const QString& SvNimi,
                                const QString& EnNimi, int32_t IndexKentta, int32_t ReadIndexKentta) {
  auto k = std::make_unique<TKanta>(Nimi, IndexKentta, ReadIndexKentta);
  k->SetLokalisoituRekisteriNimi(1, FiNimi);
  k->SetLokalisoituRekisteriNimi(2, SvNimi);
  k->SetLokalisoituRekisteriNimi(3, EnNimi);
  k->SetOwner(this);
  FKannat.push_back(std::move(k));
  return FKannat.back().get();
}

QByteArray TClientKannat::GetNollaKentta(const TCustomKanta* Kanta, int32_t Kentta) const {
  if (!Kanta || !FParamCodec.GetPayload || !FParamCodec.FirstRaw) return {};
  const QByteArray reply = Request(KantaCmd("GET ") + FParamCodec.GetPayload(Kanta->Nimi(), 0, Kentta), true);
  return reply.isEmpty() ? QByteArray() : FParamCodec.FirstRaw(reply);
}

QByteArray TClientKannat::ReadKortti(const TCustomKanta* Kanta, int32_t Kortti, bool LogRead) const {
  if (!Kanta) return {};
  const QByteArray reply = Request(KantaCmd("CARD") + PackText32(Kanta->Nimi()) + PackLen32(IntToRaw(Kortti)) +
                                       QByteArray(1, LogRead ? '1' : '0'),
                                   true);
  // The reply item starts with the four-byte card number, as ReadKortit's loop shows. The caller
  // knows the number already, so reading starts at the length of the data.
  int pos = 5;
  return UnpackLen32(reply, pos);
}

void TClientKannat::ReadKortit(const TCustomKanta* Kanta, const TIntegerArray& Kortit, bool LogRead,
                               TSafeObjectList* Lista) const {
  if (!Kanta || !Lista) return;
  const QByteArray reply = Request(KantaCmd("CARD") + PackText32(Kanta->Nimi()) + PackLen32(IntArrayToRaw(Kortit)) +
                                       QByteArray(1, LogRead ? '1' : '0'),
                                   true);
  int pos = 1;
  // Goes on only while a whole four-byte number is left. In a 20-byte reply a number can start at
  // position 17 at the latest, as 17 + 3 = 20.
  while (pos + 3 <= reply.size()) {
    auto* item = new TRekKorttiCacheItem;
    item->kortti = ReadRawInt(reply, pos);
    item->Data = UnpackLen32(reply, pos);
    Lista->Add(item);
  }
}

// 0 means an empty register as well as no reply.
int32_t TClientKannat::KorttiMaara(const TCustomKanta* Kanta) const {
  if (!Kanta) return 0;
  return ReplyInt(Request(KantaCmd("KANC") + PackText16(Kanta->Nimi()), true), 0);
}

int32_t TClientKannat::SaveKortti(const TCustomKanta* Kanta, int32_t Kortti, const QByteArray& Data) const {
  if (!Kanta) return -1;
  return ReplyInt(Request(KantaCmd("SAVK") + PackText32(Kanta->Nimi()) + IntToRaw(Kortti) + PackLen32(Data), false), -1);
}

// Sends one field of card 0 (the IntToRaw(0)), so the rest of that card need not be read first.
void TClientKannat::SaveNollaKentta(const TCustomKanta* Kanta, int32_t Kentta, const QByteArray& Data) const {
  if (!Kanta) return;
  Request(KantaCmd("SAVF") + PackText32(Kanta->Nimi()) + IntToRaw(0) + IntToRaw(Kentta) + PackLen32(Data), false);
}

void TClientKannat::SubscribeKanta(const TCustomKanta* Kanta) const {
  if (Kanta) Request(KantaCmd("EVNT") + PackText32(Kanta->Nimi()), true);
}

// ---------------------------------------------------------------------------
// TKanta

TKanta::TKanta(const QString& Kantanimi, int32_t IdxKentta, int32_t ReadIdxKentta)
    : FIndexKentta(IdxKentta), FReadIndexKentta(ReadIdxKentta) {
  FNimi = Kantanimi;
  // Only creates the card; its contents are read when the definitions are first needed, so
  // building a long register list causes no requests here.
  FKorttiNolla = NollaKorttiCreate();
}

TKanta::~TKanta() = default;

TClientKannat* TKanta::Lista() const { return ListOf(this); }

void TKanta::KuuntelijaLisatty() {
  if (TClientKannat* l = Lista()) l->SubscribeKanta(this);
}

int32_t TKanta::MaxKortteja() {
  TClientKannat* l = Lista();
  return l ? l->KorttiMaara(this) : 0;
}

// Without this permission Read(0) would just clear the card and Write(0) would do nothing.
std::unique_ptr<TRekKortti> TKanta::NollaKorttiCreate() {
  auto k = RekKorttiCreate();
  k->SetSalliNollakortti(true);
  return k;
}

std::unique_ptr<TRekKortti> TKanta::RekKorttiCreate() {
  auto k = std::make_unique<TRekKortti>();
  k->SetKanta(this);
  return k;
}

// Field 1 of card 0 holds the field definitions and field 2 the function definitions, each packed
// as a card of its own. The nested card unpacks that value and makes the list. Card 0 is fetched
// only while it is empty; after that the held copy is used.
std::unique_ptr<TKenttaList> TKanta::Maaritykset(bool Funktiot) {
  if (FKorttiNolla->Empty()) FKorttiNolla->Read(0);
  TRekKortti nested;
  nested.SetKanta(this);
  nested.SetData(FKorttiNolla->Get(Funktiot ? 2 : 1));
  auto r = Funktiot ? nested.Funktiot() : nested.Kentat();
  TClientKannat* l = Lista();
  // In the form register, the RolString values of field 10 come from LomakeKannat() for each
  // language and replace what card 0 says. The change is made to the returned list only, not to
  // the stored definition.
  if (!Funktiot && l && l->Known(TKnownKanta::lomakkeet) == this) {
    if (TKenttaMaaritys* m = r->Etsi(10)) {
      m->SetRolString(LomakeKannat().LomakkeetRolString(1));
      m->SetSvRolString(LomakeKannat().LomakkeetRolString(2));
      m->SetEnRolString(LomakeKannat().LomakkeetRolString(3));
      m->SetHiddenRolString(LomakeKannat().LomakkeetPiilotetut());
    }
  }
  return r;
}

std::unique_ptr<TKenttaList> TKanta::Kentat() { return Maaritykset(false); }
std::unique_ptr<TKenttaList> TKanta::Funktiot() { return Maaritykset(true); }

void TKanta::TallennaKentanTiedot(int32_t Kentta, const QByteArray& Maar, TKenttaLaji Laji) {
  // Card 0 must be loaded before the change: Write(0) sends the whole card, so saving from an
  // unread one would leave out its other fields.
  if (FKorttiNolla->Empty()) FKorttiNolla->Read(0);
  const int32_t f = Laji == LajiFunktio ? 2 : 1;
  TRekKorttiBase nested;
  nested.SetData(FKorttiNolla->Get(f));
  nested.Add(Kentta, Maar);
  FKorttiNolla->Add(f, nested.Data());
  FKorttiNolla->Write(0);
}

// School 1 has the fixed fields 100..103, the others a pair per range. School 2 gets 10003 and
// 10004 for the first two sort orders, 30003 for the list order and 20003 for the info text;
// school 3 gets 10005 and 10006, 30005 and 20005. The ranges stay apart for school numbers below
// 5002, where 9999 + 2 * 5002 would be 20003, school 2's info field.
int32_t TKanta::AakkostusKentta(int32_t Koulu) { return Koulu == 1 ? 100 : 9999 + 2 * Koulu; }
int32_t TKanta::PikaAakkostusKentta(int32_t Koulu) { return Koulu == 1 ? 101 : 10000 + 2 * Koulu; }
int32_t TKanta::ListaAakkostusKentta(int32_t Koulu) { return Koulu == 1 ? 102 : 29999 + 2 * Koulu; }
int32_t TKanta::InfoTietoKentta(int32_t Koulu) { return Koulu == 1 ? 103 : 19999 + 2 * Koulu; }

QString TKanta::NollaTeksti(int32_t Kentta) {
  TClientKannat* l = Lista();
  QByteArray r = l ? l->GetNollaKentta(this, Kentta) : QByteArray();
  // The value may come with a two-byte length in front. It is stripped only when it matches
  // exactly: 7 bytes that begin with the length 5 lose the first two, anything else is kept whole.
  if (r.size() >= 2 && r.size() == RawToSmallInt(r) + 2) r = r.mid(2);
  return RawToStr(r);
}

void TKanta::SaveNollaTeksti(int32_t Kentta, const QString& Value) {
  if (TClientKannat* l = Lista()) l->SaveNollaKentta(this, Kentta, StrToRaw(Value));
}

QString TKanta::Aakkostus(int32_t KouluIdx) {
  // 0, the default, means the current school.
  return NollaTeksti(AakkostusKentta(KouluIdx > 0 ? KouluIdx : NykyinenKoulu()));
}
QString TKanta::PikaAakkostus() { return NollaTeksti(PikaAakkostusKentta(NykyinenKoulu())); }
QString TKanta::ListaAakkostus() { return NollaTeksti(ListaAakkostusKentta(NykyinenKoulu())); }
QString TKanta::RekisterinInfoTieto() { return NollaTeksti(InfoTietoKentta(NykyinenKoulu())); }
void TKanta::SaveAakkostus(const QString& Value) { SaveNollaTeksti(AakkostusKentta(NykyinenKoulu()), Value); }
void TKanta::SavePikaAakkostus(const QString& Value) { SaveNollaTeksti(PikaAakkostusKentta(NykyinenKoulu()), Value); }
void TKanta::SaveListaAakkostus(const QString& Value) { SaveNollaTeksti(ListaAakkostusKentta(NykyinenKoulu()), Value); }
void TKanta::SaveRekisterinInfoTieto(const QString& Value) { SaveNollaTeksti(InfoTietoKentta(NykyinenKoulu()), Value); }

QString TKanta::RekisteriNimi() { return LokalisoituRekisteriNimi(FOwner ? FOwner->Kieli() : 1); }

void TKanta::SetRekisteriNimi(const QString& Value) {
  auto k = NollaKorttiCreate();
  // A fresh copy is read just before the change, because Write(0) sends the whole card and must
  // carry the other fields as the server has them now.
  k->Read(0);
  // Language 2 is stored in field 11, every other language in field 10.
  k->AddText(FOwner && FOwner->Kieli() == 2 ? 11 : 10, Value);
  k->Write(0);
}

// The name is looked for in three places: the fixed texts of a few registers, the names cached per
// language, and card 0. Language n is field 9 + n there, so 1..4 are fields 10..13, and an empty
// one falls back to field 10.
QString TKanta::LokalisoituRekisteriNimi(int32_t Kieli) {
  if (Kieli <= 0) throw Exception(QStringLiteral("Called LokalisoituRekisteriNimi with invalid language"));
  struct Fixed {
    const char* Nimi;
    int32_t Loc;
    const char* Teksti;
  };
  static const Fixed fixed[] = {{"Kurssit", 45, "Kurssit"},
                                {"TyossaOpp", 297, "Harjoittelu- ja työssäoppimispaikat"},
                                {"OppHenk", 8863, "Opiskelijat"},
                                {"OptHenk", 6, "Opettajat"},
                                {"SuorTopit", 38, "Työssäoppiminen"},
                                {"kouluntiedot", 6111, "Koulun tiedot"},
                                {"pkhenk", 160, "Arviointi"},
                                {"lk", 15, "Luokat"}};
  for (const Fixed& f : fixed)
    if (FNimi.compare(QLatin1String(f.Nimi), Qt::CaseInsensitive) == 0) {
      const QString t = LocText(f.Loc, QString::fromUtf8(f.Teksti), Kieli);
      if (!t.isEmpty()) return t;
    }
  // Guards the index into the four cached names.
  if (Kieli > 4) throw ERangeError(QStringLiteral("Language %1 out of range").arg(Kieli));
  QString& cached = FCliLokalisoituNimi[static_cast<size_t>(Kieli - 1)];
  if (!cached.isEmpty()) return cached;
  QString r;
  // With card 0 not loaded, only the one or two fields needed are requested instead of the whole
  // card.
  if (FKorttiNolla->Empty()) {
    TClientKannat* l = Lista();
    if (l) {
      r = RawToStr(l->GetNollaKentta(this, 9 + Kieli));
      if (r.isEmpty()) r = RawToStr(l->GetNollaKentta(this, 10));
    }
  } else {
    r = FKorttiNolla->GetText(9 + Kieli);
    if (r.isEmpty()) r = FKorttiNolla->GetText(10);
  }
  // An empty result is stored as well but does not count as cached, so the next call looks again.
  cached = r;
  return r;
}

// Other languages are ignored without an error, whereas the getter throws for them.
void TKanta::SetLokalisoituRekisteriNimi(int32_t Kieli, const QString& Value) {
  if (Kieli >= 1 && Kieli <= 4) FCliLokalisoituNimi[static_cast<size_t>(Kieli - 1)] = Value;
}

// The mark is the register's name itself in the list's current language, compared exactly, so the
// answer can change with the language.
bool TKanta::Hidden() { return RekisteriNimi() == QStringLiteral("hide"); }

// Works by exclusion: a register is allowed unless it is one of the four names or has the ending
// .hku or .tul.
bool TKanta::TulosteArkistoSallittu() const {
  const QString n = FNimi.toLower();
  if (n == QLatin1String("backup") || n == QLatin1String("groups") || n == QLatin1String("lomakkeet") ||
      n == QLatin1String("viestijono"))
    return false;
  return !WildcardMatch(FNimi, QStringLiteral("*.hku")) && !WildcardMatch(FNimi, QStringLiteral("*.tul"));
}

// ---------------------------------------------------------------------------
// Register predicates

const TKantaOikeus AllekirjoitusKannat[7] = {{"opppaatokset", 1}, {"tuki", 2},         {"ohrmuistiot", 3},
                                             {"suortopit", 4},    {"suornaytot", 5},    {"suorhyvluvut", 6},
                                             {"opphenk", 7}};
const TKantaOikeus SuomiFiViestiKannat[3] = {{"", 0}, {"opphenk", 1}, {"opppaatokset", 2}};

bool IsQuorKanta(const TCustomKanta* Kanta) { return Kanta && Kanta->Nimi().toLower().startsWith(QLatin1String("quor")); }

// Apart from the quor registers, compares pointers and not names, so the register must be the very
// object its list has bound. A well-known register the server lacks is null and cannot match, as
// Kanta is not null here.
bool TulosteTyypitKaytossa(const TCustomKanta* Kanta) {
  if (!Kanta) return false;
  if (IsQuorKanta(Kanta)) return true;
  TClientKannat* l = ListOf(Kanta);
  if (!l) return false;
  for (TKnownKanta k : {TKnownKanta::OppHenk, TKnownKanta::hakijat, TKnownKanta::tuki, TKnownKanta::opppaatokset})
    if (l->Known(k) == Kanta) return true;
  return false;
}

// Only the names of the table matter here; the Oikeus numbers are not looked at.
bool AllekirjoitusKanta(const TCustomKanta* Kanta) {
  if (!Kanta) return false;
  for (const TKantaOikeus& o : AllekirjoitusKannat)
    if (Kanta->Nimi().compare(QLatin1String(o.Nimi), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool SuomiFiViestiKanta(const TCustomKanta* Kanta) {
  return Kanta && TSuomiFiUtils::DatabaseNameToDatabase(Kanta->Nimi()) != sdbUnknown;
}

// Returns the number of the first name that matches in any letter case: OppHenk gives 1 and
// opppaatokset 2. A null or unlisted register gives 0. SuomiFiViestiKanta decides through
// TSuomiFiUtils and does not use this table.
int32_t SuomiFiViestiOikeus(const TCustomKanta* Kanta) {
  if (!Kanta) return 0;
  for (const TKantaOikeus& o : SuomiFiViestiKannat)
    if (Kanta->Nimi().compare(QLatin1String(o.Nimi), Qt::CaseInsensitive) == 0) return o.Oikeus;
  return 0;
}
