/*
 * Implements pointer, integer, owning object, text and byte-string lists, plus a byte builder made
 * of chained blocks. Sorted operations share one binary search, steered by a comparison, which
 * yields the index of a match or the place to insert. That search does not check the order, so
 * after plain inserts or a changed comparison it can miss items until SortAgain has run. The
 * pointer list can also postpone ordering and sort once when the deferral ends. The builder fills
 * its last block, drains from the first and parks blocks emptied by Clear for reuse.
 */
#include "Utils/SafeStringList.h"

#include "platform/SysInfo.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "Utils/utils.h"

namespace {

// The one binary search of every sorted operation. cmp(mid) compares the key
// with item mid. Returns the index of the first equal item probed, or -1;
// insertAt is then the insertion place (lo).
template <class Cmp>
int BinarySearch(int count, Cmp cmp, int& insertAt) {
  // In a sorted list a matching key can only lie within lo..hi. With items 10, 20, 30 and key 25,
  // mid 1 gives lo = 2, mid 2 gives hi = 1, and the search ends with insertAt 2, between 20 and
  // 30.
  int lo = 0;
  int hi = count - 1;
  while (hi >= lo) {
    const int mid = (lo + hi) / 2;
    const int32_t c = cmp(mid);
    if (c < 0) {
      hi = mid - 1;
    } else if (c > 0) {
      lo = mid + 1;
    } else {
      // Among several equal items this is the first one probed, not the first in order: in 5, 5, 5
      // it is index 1, and insertAt becomes 2.
      insertAt = mid + 1;
      return mid;
    }
  }
  insertAt = hi + 1;
  return -1;
}

[[noreturn]] void ListIndexError(int index) {
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

}  // namespace

// ---------------------------------------------------------------- TSafeTList

TSafeTList::TSafeTList() = default;
TSafeTList::~TSafeTList() = default;

void TSafeTList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
}

void TSafeTList::SetCapacity(int value) {
  if (value < Count()) {
    throw EListError(QStringLiteral("List capacity out of bounds (%1)").arg(value));
  }
  if (value > Capacity()) {
    FList.reserve(static_cast<size_t>(value));
  } else if (value < Capacity()) {
    FList.shrink_to_fit();
  }
}

void TSafeTList::SetItems(int index, void* item) {
  CheckIndex(index);
  FList[static_cast<size_t>(index)] = item;
}

int TSafeTList::Add(void* item) {
  FList.push_back(item);
  return Count() - 1;
}

void TSafeTList::Insert(int index, void* item) {
  if (index < 0 || index > Count()) ListIndexError(index);
  FList.insert(FList.begin() + index, item);
}

void TSafeTList::Delete(int index) {
  CheckIndex(index);
  FList.erase(FList.begin() + index);
}

int TSafeTList::Remove(void* item) {
  const int index = IndexOf(item);
  if (index >= 0) Delete(index);
  return index;
}

void* TSafeTList::Extract(void* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  Delete(index);
  return item;
}

int TSafeTList::IndexOf(void* item) const {
  for (size_t i = 0; i < FList.size(); ++i) {
    if (FList[i] == item) return static_cast<int>(i);
  }
  return -1;
}

void TSafeTList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
}

// newIndex is the position after the removal. In A, B, C, D, moving 0 to 2 erases A and inserts it
// at 2 of B, C, D, giving B, C, A, D. Both indexes are checked before the erase, so a bad one
// leaves the list unchanged.
void TSafeTList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(newIndex);
  void* item = Items(curIndex);
  FList.erase(FList.begin() + curIndex);
  FList.insert(FList.begin() + newIndex, item);
}

void* TSafeTList::First() const { return Items(0); }
void* TSafeTList::Last() const { return Items(Count() - 1); }

void TSafeTList::Clear() {
  FList.clear();
  FList.shrink_to_fit();
}

int TSafeTList::SortAdd(void* item) {
  if (FList.empty() || FSortDeferred) return Add(item);
  // QuickAdd tries the last item first, so input that arrives in order is appended after one
  // comparison. An equal item then lands behind all its equals, which the binary search does not
  // promise.
  if (FQuickAdd && FOnSortCompare(item, FList.back()) >= 0) return Add(item);
  int insertAt = 0;
  BinarySearch(Count(), [&](int mid) { return FOnSortCompare(item, FList[static_cast<size_t>(mid)]); },
               insertAt);
  Insert(insertAt, item);
  return insertAt;
}

int TSafeTList::SortAddUnique(void* item) {
  if (FList.empty()) return Add(item);
  if (FSortDeferred) {
    // Duplicates are not judged yet: the pointer is remembered for SetSortDeferred to settle, and
    // the item is appended even when it equals one already held.
    if (!FDeferredUnique) FDeferredUnique = std::make_unique<std::unordered_set<void*>>();
    FDeferredUnique->insert(item);
    return Add(item);
  }
  if (FQuickAdd) {
    const int32_t c = FOnSortCompare(item, FList.back());
    if (c > 0) return Add(item);
    // The equal item is the last one, at index Count - 1, so -1 - index comes to -Count: with 3
    // items the result is -3, meaning index 2.
    if (c == 0) return -Count();
  }
  int insertAt = 0;
  const int found = BinarySearch(
      Count(), [&](int mid) { return FOnSortCompare(item, FList[static_cast<size_t>(mid)]); }, insertAt);
  // Starting from -1 keeps a duplicate at index 0 apart from a new item placed at 0: the first
  // gives -1, the second 0. The caller gets the index back as -1 - result.
  if (found >= 0) return -1 - found;
  Insert(insertAt, item);
  return insertAt;
}

int TSafeTList::SortFind() const {
  if (FList.empty()) return -1;
  if (FSortDeferred) {
    for (size_t i = 0; i < FList.size(); ++i)
      if (FOnSearchCompare(FList[i]) == 0) return static_cast<int>(i);
    return -1;
  }
  int insertAt = 0;
  return BinarySearch(Count(), [&](int mid) { return FOnSearchCompare(FList[static_cast<size_t>(mid)]); },
                      insertAt);
}

int TSafeTList::SortItemIndex(void* item) const {
  if (!FOnSortCompare) return IndexOf(item);
  if (FList.empty()) return -1;
  if (FSortDeferred) {
    for (size_t i = 0; i < FList.size(); ++i)
      if (FOnSortCompare(item, FList[i]) == 0) return static_cast<int>(i);
    return -1;
  }
  int insertAt = 0;
  return BinarySearch(
      Count(), [&](int mid) { return FOnSortCompare(item, FList[static_cast<size_t>(mid)]); }, insertAt);
}

void TSafeTList::SortAgain() {
  if (!FOnSortCompare || FSortDeferred) return;
  std::vector<void*> old;
  old.swap(FList);
  FList.reserve(old.size());
  for (void* item : old) SortAdd(item);
}

void TSafeTList::SetSortDeferred(bool value) {
  if (value == FSortDeferred) return;
  FSortDeferred = value;
  // Taken out on every change of state, so no remembered pointer survives into a later deferral.
  // The set is freed when this function returns.
  const std::unique_ptr<std::unordered_set<void*>> unique = std::move(FDeferredUnique);
  if (value || !FOnSortCompare) return;
  const auto ennen = [this](void* a, void* b) { return FOnSortCompare(a, b) < 0; };
  // The owner may have put the items in order already.
  if (!std::is_sorted(FList.begin(), FList.end(), ennen)) std::stable_sort(FList.begin(), FList.end(), ennen);
  if (!unique) return;
  // An item SortAddUnique took meanwhile goes when it equals the one before
  // it: one added earlier.
  size_t kept = 0;
  // Compacts in place; kept never runs ahead of i. If SortAdd took P and then SortAddUnique took
  // Q, both with key 7, sorting gives P, Q and Q is dropped. With the calls swapped the order is
  // Q, P and both stay, because P is not in the set.
  for (size_t i = 0; i < FList.size(); ++i)
    if (kept == 0 || !unique->count(FList[i]) || FOnSortCompare(FList[i], FList[kept - 1]) != 0)
      FList[kept++] = FList[i];
  FList.resize(kept);
}

void TSafeTList::RandomSort() {
  Randomize();
  std::vector<void*> rest;
  rest.swap(FList);
  FList.reserve(rest.size());
  // Draws without replacement: each round moves one survivor from rest to the end of FList, so
  // every slot reappears exactly once. The erase shifts the tail, so the cost grows with the
  // square of the count.
  while (!rest.empty()) {
    const int index = Random(static_cast<int>(rest.size()));
    FList.push_back(rest[static_cast<size_t>(index)]);
    rest.erase(rest.begin() + index);
  }
}

void* TSafeTList::PopRandom() {
  if (FList.empty()) return nullptr;
  const int index = Random(Count());
  void* item = FList[static_cast<size_t>(index)];
  Delete(index);
  return item;
}

// Replaces the items only; the comparisons, QuickAdd and the deferral state of this list stay as
// they are.
void TSafeTList::CopyFrom(const TSafeTList& src) {
  if (&src == this) return;
  Clear();
  FList.reserve(src.FList.capacity());
  FList.insert(FList.end(), src.FList.begin(), src.FList.end());
}

bool TSafeTList::SameList(const TSafeTList& list2) const { return FList == list2.FList; }

// -------------------------------------------------------------- TSafeIntList

TSafeIntList::TSafeIntList() {
  // Differences of 32-bit values can overflow; compare instead so that the
  // order stays ascending over the whole range.
  SetOnSortCompare([](void* a, void* b) -> int32_t {
    const int32_t x = ItemToInt(a);
    const int32_t y = ItemToInt(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  });
}

int TSafeIntList::AddInt(int32_t a) { return Add(IntToItem(a)); }
void TSafeIntList::InsertInt(int index, int32_t a) { Insert(index, IntToItem(a)); }
void TSafeIntList::ChangeInt(int index, int32_t a) { SetItems(index, IntToItem(a)); }
int32_t TSafeIntList::GetInt(int index) const { return ItemToInt(Items(index)); }

int TSafeIntList::FindInt(int32_t a) const { return IndexOf(IntToItem(a)); }

void TSafeIntList::RemoveInt(int32_t a) { Remove(IntToItem(a)); }

void TSafeIntList::DeleteIntValue(int32_t a) {
  // Runs from the end because Delete shifts later items down: going forward through 4, 4, 7 would
  // step over the second 4.
  for (int i = Count() - 1; i >= 0; --i) {
    if (GetInt(i) == a) Delete(i);
  }
}

int TSafeIntList::SortAddInt(int32_t a) { return SortAdd(IntToItem(a)); }
int TSafeIntList::SortAddIntUnique(int32_t a) { return SortAddUnique(IntToItem(a)); }

// Uses its own numeric comparison rather than OnSortCompare, so the list must be in ascending
// order. Among duplicates it returns whichever is probed first.
int TSafeIntList::SortFindInt(int32_t a) const {
  if (Count() == 0) return -1;
  int insertAt = 0;
  return BinarySearch(
      Count(),
      [&](int mid) -> int32_t {
        const int32_t v = GetInt(mid);
        return a < v ? -1 : (a > v ? 1 : 0);
      },
      insertAt);
}

bool TSafeIntList::SortDeleteInt(int32_t a) {
  const int index = SortFindInt(a);
  if (index < 0) return false;
  Delete(index);
  return true;
}

QByteArray TSafeIntList::MKLBuffer() const {
  QByteArray result(Count() * 4, Qt::Uninitialized);
  char* p = result.data();
  for (int i = 0; i < Count(); ++i) {
    // Unsigned, so that the shifts work on the plain bits of negative values too: -2 becomes
    // 0xFFFFFFFE and is written as FE FF FF FF, whatever the byte order of the machine.
    const uint32_t v = static_cast<uint32_t>(GetInt(i));
    *p++ = static_cast<char>(v & 0xFF);
    *p++ = static_cast<char>((v >> 8) & 0xFF);
    *p++ = static_cast<char>((v >> 16) & 0xFF);
    *p++ = static_cast<char>((v >> 24) & 0xFF);
  }
  return result;
}

QString TSafeIntList::ListIntegers() const {
  QString result;
  int i = 0;
  const int n = Count();
  while (i < n) {
    // A run grows while the next value is exactly one higher, so list order matters: 5, 6, 4 gives
    // 5-6,4. The test is made in 64 bits because adding one to the largest 32-bit value would
    // overflow.
    const int32_t first = GetInt(i);
    int j = i;
    while (j + 1 < n && static_cast<int64_t>(GetInt(j + 1)) == static_cast<int64_t>(GetInt(j)) + 1) ++j;
    if (!result.isEmpty()) result += QLatin1Char(',');
    result += QString::number(first);
    if (j > i) {
      result += QLatin1Char('-');
      result += QString::number(GetInt(j));
    }
    i = j + 1;
  }
  return result;
}

// ----------------------------------------------------------- TSafeObjectList

TSafeObjectList::TSafeObjectList() = default;
TSafeObjectList::TSafeObjectList(bool ownsObjects) : FOwnsObjects(ownsObjects) {}

TSafeObjectList::~TSafeObjectList() { Clear(); }

void TSafeObjectList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ListIndexError(index);
}

void TSafeObjectList::SetItems(int index, TObject* item) {
  CheckIndex(index);
  TObject* old = FList[static_cast<size_t>(index)];
  // The new item is in place before the old one is freed, so a destructor that looks at this slot
  // finds the replacement. Setting the same pointer again frees nothing.
  FList[static_cast<size_t>(index)] = item;
  if (FOwnsObjects && old != item) delete old;
}

int TSafeObjectList::Add(TObject* item) {
  FList.push_back(item);
  return Count() - 1;
}

void TSafeObjectList::Insert(int index, TObject* item) {
  if (index < 0 || index > Count()) ListIndexError(index);
  FList.insert(FList.begin() + index, item);
}

void TSafeObjectList::Delete(int index) {
  CheckIndex(index);
  TObject* old = FList[static_cast<size_t>(index)];
  FList.erase(FList.begin() + index);
  if (FOwnsObjects) delete old;
}

int TSafeObjectList::Remove(TObject* item) {
  const int index = IndexOf(item);
  // On an owning list this frees the object, so the caller's pointer is dead afterwards; Extract
  // is the way to keep it.
  if (index >= 0) Delete(index);
  return index;
}

TObject* TSafeObjectList::Extract(TObject* item) {
  const int index = IndexOf(item);
  if (index < 0) return nullptr;
  // Erases directly instead of calling Delete, which would free the object on an owning list.
  FList.erase(FList.begin() + index);
  return item;
}

int TSafeObjectList::IndexOf(TObject* item) const {
  for (size_t i = 0; i < FList.size(); ++i) {
    if (FList[i] == item) return static_cast<int>(i);
  }
  return -1;
}

TObject* TSafeObjectList::First() const { return Items(0); }
TObject* TSafeObjectList::Last() const { return Items(Count() - 1); }

void TSafeObjectList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FList[static_cast<size_t>(index1)], FList[static_cast<size_t>(index2)]);
}

void TSafeObjectList::Clear() {
  // Take the items out first so that a destructor looking at the list sees
  // it consistent.
  std::vector<TObject*> old;
  old.swap(FList);
  if (FOwnsObjects) {
    for (TObject* item : old) delete item;
  }
}

// -------------------------------------------------------- TQuorStringBuilder

TQuorStringBuilder::TQuorStringBuilder() = default;

TQuorStringBuilder::TQuorStringBuilder(int32_t longBlockSize) : FLongBlockSize(longBlockSize) {
  if (longBlockSize <= 0) {
    throw ERangeError(QStringLiteral("Block size must be positive (%1)").arg(longBlockSize));
  }
}

TQuorStringBuilder::~TQuorStringBuilder() {
  FreeChain(FFirstBlock);
  FreeChain(FSpareBlocks);
}

void TQuorStringBuilder::FreeChain(TQuorStringBlock block) {
  while (block) {
    TQuorStringBlock next = block->Next;
    FreeBlock(block);
    block = next;
  }
}

TQuorStringBlock TQuorStringBuilder::NewBlock(int32_t len) {
  // Chooses by the length still to be stored. With a short size of 256 and a long size of 4096,
  // 100 bytes get a 256-byte block and 300 bytes get a 4096-byte one. The block may still be
  // smaller than len; Add then comes back for another.
  int32_t size = len <= FShortBlockSize ? FShortBlockSize : FLongBlockSize;
  if (size <= 0) size = 4096;
  // A kept block of the same size first.
  if (FSpareBlocks && FSpareBlocks->Available == size) {
    // A spare block is empty, so its Available is its full size. Only the head of the chain is
    // examined; another size there leads to a fresh allocation.
    TQuorStringBlock block = FSpareBlocks;
    FSpareBlocks = block->Next;
    // Cut the link, or the remaining spares would hang off the live chain as well.
    block->Next = nullptr;
    return block;
  }
  auto* block = new RQuorStringBlock;
  block->Data = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
  if (!block->Data) {
    delete block;
    throw std::bad_alloc();
  }
  block->DataPtr = block->Data;
  block->Used = 0;
  block->Available = size;
  return block;
}

void TQuorStringBuilder::FreeBlock(TQuorStringBlock block) {
  std::free(block->Data);
  delete block;
}

// Fills up the last block, then chains new ones until everything is placed. In an empty builder
// with 4096-byte blocks, 10000 bytes fill two of them and put 1808 in a third, leaving 2288
// available. In each block Used + Available stays equal to its size, and DataPtr equals Data +
// Used.
void TQuorStringBuilder::Add(const void* sourceDataPtr, int32_t len) {
  if (len <= 0) return;
  FCount += len;
  const char* src = static_cast<const char*>(sourceDataPtr);
  if (!FFirstBlock) {
    FFirstBlock = NewBlock(len);
    FLastBlock = FFirstBlock;
  }
  for (;;) {
    TQuorStringBlock last = FLastBlock;
    if (last->Available >= len) {
      std::memcpy(last->DataPtr, src, static_cast<size_t>(len));
      last->DataPtr += len;
      last->Used += len;
      last->Available -= len;
      return;
    }
    if (last->Available > 0) {
      const int32_t part = last->Available;
      std::memcpy(last->DataPtr, src, static_cast<size_t>(part));
      last->DataPtr += part;
      last->Used += part;
      last->Available = 0;
      src += part;
      len -= part;
    }
    TQuorStringBlock block = NewBlock(len);
    last->Next = block;
    FLastBlock = block;
  }
}

void TQuorStringBuilder::Add(const QByteArray& data) {
  Add(data.constData(), static_cast<int32_t>(data.size()));
}

QByteArray TQuorStringBuilder::Buffer() const {
  QByteArray result;
  Buffer(result);
  return result;
}

void TQuorStringBuilder::Buffer(QByteArray& Dest) const {
  if (FCount <= 0) {
    Dest = QByteArray();
    return;
  }
  // A shared Dest would copy its old bytes on resize; a new one is cheaper.
  if (!Dest.isDetached()) Dest = QByteArray();
  Dest.resize(FCount);
  char* p = Dest.data();
  for (TQuorStringBlock block = FFirstBlock; block; block = block->Next) {
    std::memcpy(p, block->Data, static_cast<size_t>(block->Used));
    p += block->Used;
  }
}

void TQuorStringBuilder::SetAsString(const QByteArray& value) {
  Clear();
  Add(value);
}

void TQuorStringBuilder::Clear() {
  // Adding Used back makes Available the full block size again, which NewBlock relies on when it
  // matches a spare block.
  for (TQuorStringBlock block = FFirstBlock; block; block = block->Next) {
    block->DataPtr = block->Data;
    block->Available += block->Used;
    block->Used = 0;
  }
  // The first block stays first; the others wait in the spare chain.
  if (FFirstBlock && FFirstBlock->Next) {
    // The old spares are hung behind the last live block, then everything after the first block
    // becomes the spare chain. This needs FLastBlock to still point at the live end.
    FLastBlock->Next = FSpareBlocks;
    FSpareBlocks = FFirstBlock->Next;
    FFirstBlock->Next = nullptr;
  }
  FLastBlock = FFirstBlock;
  FCount = 0;
}

QByteArray TQuorStringBuilder::GetAndDeleteAlku(int32_t aLength) {
  // Asking for more than is held returns what there is; zero or a negative length returns an empty
  // result and removes nothing.
  int32_t n = std::min(aLength, FCount);
  if (n <= 0) return QByteArray();
  QByteArray result(n, Qt::Uninitialized);
  char* out = result.data();
  while (n > 0 && FFirstBlock) {
    // Blocks are used up from the front. With blocks abcd and ef and n = 5, abcd is copied whole
    // and freed, then e is taken and f moves to the start of its block.
    TQuorStringBlock block = FFirstBlock;
    if (block->Used > n) {
      std::memcpy(out, block->Data, static_cast<size_t>(n));
      out += n;
      // The two ranges can overlap, hence memmove. The rest must start at Data again, because
      // Buffer and FindFirst read each block from there.
      std::memmove(block->Data, block->Data + n, static_cast<size_t>(block->Used - n));
      block->DataPtr -= n;
      block->Used -= n;
      block->Available += n;
      FCount -= n;
      n = 0;
    } else {
      std::memcpy(out, block->Data, static_cast<size_t>(block->Used));
      out += block->Used;
      n -= block->Used;
      FCount -= block->Used;
      FFirstBlock = block->Next;
      // Using up the last block leaves both ends null, so the next Add starts a new chain.
      if (FLastBlock == block) FLastBlock = nullptr;
      FreeBlock(block);
    }
  }
  return result;
}

int32_t TQuorStringBuilder::FindFirst(char value) const {
  int32_t base = 0;
  for (TQuorStringBlock block = FFirstBlock; block; block = block->Next) {
    if (block->Used > 0) {
      const void* hit = std::memchr(block->Data, static_cast<unsigned char>(value), static_cast<size_t>(block->Used));
      if (hit) return base + static_cast<int32_t>(static_cast<const char*>(hit) - block->Data);
    }
    // base counts the bytes in the blocks already passed: with abcd and ef, f is at 1 in the
    // second block and the result is 5.
    base += block->Used;
  }
  return -1;
}

int32_t TQuorStringBuilder::BufferCount() const {
  int32_t n = 0;
  for (TQuorStringBlock block = FFirstBlock; block; block = block->Next) ++n;
  return n;
}

// ----------------------------------------------------------- TSafeStringList

int TSafeStringList::SortAdd(const QString& value) {
  if (Count() == 0) return Add(value);
  int insertAt = 0;
  BinarySearch(Count(), [&](int mid) { return FOnSortCompare(value, Get(mid)); }, insertAt);
  Insert(insertAt, value);
  return insertAt;
}

int TSafeStringList::SortAddUnique(const QString& value) {
  if (Count() == 0) return Add(value);
  int insertAt = 0;
  const int found = BinarySearch(Count(), [&](int mid) { return FOnSortCompare(value, Get(mid)); }, insertAt);
  if (found >= 0) return -1 - found;
  Insert(insertAt, value);
  return insertAt;
}

int TSafeStringList::SortFind() const {
  if (Count() == 0) return -1;
  int insertAt = 0;
  return BinarySearch(Count(), [&](int mid) { return FOnSearchCompare(Get(mid)); }, insertAt);
}

void TSafeStringList::SortAgain() {
  if (!FOnSortCompare) return;
  std::vector<std::pair<QString, TObject*>> old;
  old.reserve(static_cast<size_t>(Count()));
  for (int i = 0; i < Count(); ++i) old.emplace_back(Get(i), GetObject(i));
  // Objects travel with their strings; do not let an owning list free them.
  const bool owns = OwnsObjects();
  SetOwnsObjects(false);
  Clear();
  SetOwnsObjects(owns);
  for (const auto& [s, object] : old) {
    // SortAdd takes only the string, so the object is attached afterwards, at the index where the
    // string landed.
    const int index = SortAdd(s);
    if (object) PutObject(index, object);
  }
}

int TSafeStringList::CaseIndexOf(const QString& s) const {
  for (int i = 0; i < Count(); ++i) {
    if (Get(i) == s) return i;
  }
  return -1;
}

void TSafeStringList::AddList(const TStrings& list2) {
  BeginUpdate();
  for (int i = 0; i < list2.Count(); ++i) Add(list2.Get(i));
  EndUpdate();
}

void TSafeStringList::CopyFrom(const TStrings& src) {
  if (&src == this) return;
  BeginUpdate();
  Clear();
  for (int i = 0; i < src.Count(); ++i) Add(src.Get(i));
  EndUpdate();
}

bool TSafeStringList::SameList(const TStrings& list2) const {
  if (Count() != list2.Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    if (Get(i) != list2.Get(i)) return false;
  }
  return true;
}

QString TSafeStringListBuffer::TextBuffer() const {
  qsizetype total = 0;
  for (int i = 0; i < Count(); ++i) total += Get(i).size() + FLineFeed.size();
  QString result;
  result.reserve(total);
  for (int i = 0; i < Count(); ++i) {
    result += Get(i);
    result += FLineFeed;
  }
  return result;
}

void TSafeStringListBuffer::SetTextBuffer(const QString& value) {
  // An empty separator would match at start each time without advancing, so the loop below would
  // never end.
  if (FLineFeed.isEmpty()) return;
  BeginUpdate();
  Clear();
  qsizetype start = 0;
  for (;;) {
    // With LF as separator, a LF LF b gives a, an empty line and b, while a LF gives just a: a
    // final separator adds no empty line.
    const qsizetype at = value.indexOf(FLineFeed, start);
    if (at < 0) break;
    Add(value.mid(start, at - start));
    start = at + FLineFeed.size();
  }
  if (start < value.size()) Add(value.mid(start));
  EndUpdate();
}

// ------------------------------------------------------------ TRawStringList

TRawStringList::TRawStringList() = default;
TRawStringList::~TRawStringList() = default;

void TRawStringList::CheckIndex(int32_t index) const {
  if (index < 0 || index >= FCount) {
    throw ERawStringArrayException(QStringLiteral("List index out of bounds (%1)").arg(index));
  }
}

void TRawStringList::SetCapacity(int32_t value) {
  if (value < FCount) {
    throw ERawStringArrayException(QStringLiteral("List capacity out of bounds (%1)").arg(value));
  }
  if (value == FCapacity) return;
  // FList is kept at exactly FCapacity elements, of which the first FCount are items; the slots
  // behind them hold empty byte strings.
  FList.resize(static_cast<size_t>(value));
  if (value == 0) FList.shrink_to_fit();
  FCapacity = value;
}

// Steps are 4 up to a capacity of 8, 16 up to 64 and a quarter beyond that, so an empty list grows
// through 4, 8, 12, 28, 44, 60, 76, 95.
void TRawStringList::Grow() {
  int32_t delta;
  if (FCapacity > 64) {
    delta = FCapacity / 4;
  } else if (FCapacity > 8) {
    delta = 16;
  } else {
    delta = 4;
  }
  SetCapacity(FCapacity + delta);
}

int32_t TRawStringList::Add(const QByteArray& s) {
  const int32_t index = FCount;
  Insert(index, s);
  return index;
}

void TRawStringList::Insert(int32_t index, const QByteArray& s) {
  if (index < 0 || index > FCount) {
    throw ERawStringArrayException(QStringLiteral("List index out of bounds (%1)").arg(index));
  }
  if (FCount == FCapacity) Grow();
  // Swapping carries the empty slot at FCount down to index and moves each later item up by one,
  // without copying any byte data.
  for (int32_t i = FCount; i > index; --i) {
    FList[static_cast<size_t>(i)].swap(FList[static_cast<size_t>(i - 1)]);
  }
  FList[static_cast<size_t>(index)] = s;
  ++FCount;
}

void TRawStringList::Delete(int32_t index) {
  CheckIndex(index);
  // The item is released now; the swaps then carry the empty slot to the end, where lowering
  // FCount turns it into spare capacity.
  FList[static_cast<size_t>(index)] = QByteArray();
  for (int32_t i = index; i < FCount - 1; ++i) {
    FList[static_cast<size_t>(i)].swap(FList[static_cast<size_t>(i + 1)]);
  }
  --FCount;
}

QByteArray TRawStringList::Get(int32_t index) const {
  CheckIndex(index);
  return FList[static_cast<size_t>(index)];
}

void TRawStringList::Put(int32_t index, const QByteArray& s) {
  CheckIndex(index);
  FList[static_cast<size_t>(index)] = s;
}

void TRawStringList::Clear() {
  if (FCount == 0 && FCapacity == 0) return;
  // FCount goes to zero first, because SetCapacity refuses a value below it.
  FCount = 0;
  SetCapacity(0);
}

int32_t TRawStringList::IndexOf(const QByteArray& s) const {
  for (int32_t i = 0; i < FCount; ++i) {
    if (FList[static_cast<size_t>(i)] == s) return i;
  }
  return -1;
}

void TRawStringList::CopyFrom(const TRawStringList& src) {
  if (&src == this) return;
  Clear();
  SetCapacity(src.FCount);
  for (int32_t i = 0; i < src.FCount; ++i) Add(src.FList[static_cast<size_t>(i)]);
}

bool TRawStringList::SameList(const TRawStringList& list2) const {
  if (FCount != list2.FCount) return false;
  for (int32_t i = 0; i < FCount; ++i) {
    if (FList[static_cast<size_t>(i)] != list2.FList[static_cast<size_t>(i)]) return false;
  }
  return true;
}

int32_t TRawStringList::SortAdd(const QByteArray& value) {
  if (FCount == 0) return Add(value);
  int insertAt = 0;
  BinarySearch(FCount, [&](int mid) { return FOnSortCompare(value, FList[static_cast<size_t>(mid)]); },
               insertAt);
  Insert(insertAt, value);
  return insertAt;
}

int32_t TRawStringList::SortAddUnique(const QByteArray& value) {
  if (FCount == 0) return Add(value);
  int insertAt = 0;
  const int found = BinarySearch(
      FCount, [&](int mid) { return FOnSortCompare(value, FList[static_cast<size_t>(mid)]); }, insertAt);
  if (found >= 0) return -1 - found;
  Insert(insertAt, value);
  return insertAt;
}

int32_t TRawStringList::SortFind() const {
  if (FCount == 0) return -1;
  int insertAt = 0;
  return BinarySearch(FCount, [&](int mid) { return FOnSearchCompare(FList[static_cast<size_t>(mid)]); },
                      insertAt);
}

void TRawStringList::SortAgain() {
  if (!FOnSortCompare) return;
  // Only the first FCount slots are items, so the spare capacity behind them is left out.
  std::vector<QByteArray> old(FList.begin(), FList.begin() + FCount);
  Clear();
  SetCapacity(static_cast<int32_t>(old.size()));
  for (const QByteArray& item : old) SortAdd(item);
}

QByteArray TRawStringList::Text() const {
  if (FCount == 0) return QByteArray();
  qsizetype total = 4;
  for (int32_t i = 0; i < FCount; ++i) total += 4 + FList[static_cast<size_t>(i)].size();
  QByteArray result(total, Qt::Uninitialized);
  // Positions passed to IntToRawAt are 1-based, hence the -1 in the memcpy below. A single item ab
  // gives 10 bytes: the count in bytes 0 to 3, the length in 4 to 7 and the text in 8 and 9.
  IntToRawAt(FCount, result, 1);
  int pos = 5;
  for (int32_t i = 0; i < FCount; ++i) {
    const QByteArray& item = FList[static_cast<size_t>(i)];
    IntToRawAt(static_cast<int32_t>(item.size()), result, pos);
    pos += 4;
    if (!item.isEmpty()) std::memcpy(result.data() + pos - 1, item.constData(), static_cast<size_t>(item.size()));
    pos += static_cast<int>(item.size());
  }
  return result;
}

void TRawStringList::SetText(const QByteArray& value) {
  Clear();
  // Fewer than 4 bytes cannot hold a count, so the list is just left empty.
  if (value.size() <= 3) return;
  const int32_t count = RawToInt(value);
  // Every item takes at least its 4-byte prefix: a larger count cannot come
  // from a list and would only make us allocate for nothing.
  if (count > value.size()) {
    throw ERawStringArrayException(QStringLiteral("List capacity out of bounds (%1)").arg(count));
  }
  // A negative count is refused here, as it lies below FCount, which is 0 after Clear.
  SetCapacity(count);
  int pos = 5;
  for (int32_t i = 0; i < count; ++i) Add(UnpackLen32(value, pos));
}

QByteArray TRawStringList::TextWithLinebreaks() const {
  qsizetype total = 0;
  for (int32_t i = 0; i < FCount; ++i) total += FList[static_cast<size_t>(i)].size() + 2;
  QByteArray result;
  result.reserve(total);
  for (int32_t i = 0; i < FCount; ++i) {
    result.append(FList[static_cast<size_t>(i)]);
    result.append("\r\n", 2);
  }
  return result;
}

void TRawStringList::SetTextWithLinebreaks(const QByteArray& value) {
  Clear();
  const char* p = value.constData();
  const char* end = p + value.size();
  // The text ends at the first NUL byte or at the end of value, whichever comes first.
  while (p < end && *p != '\0') {
    const char* start = p;
    while (p < end && *p != '\0' && *p != '\r' && *p != '\n') ++p;
    Add(QByteArray(start, static_cast<qsizetype>(p - start)));
    // The two tests run in turn, so CR LF counts as one line end, and so does a lone CR or LF. The
    // text a CR LF LF b gives a, an empty item and b.
    if (p < end && *p == '\r') ++p;
    if (p < end && *p == '\n') ++p;
  }
}

// No separators or lengths are written, so the item boundaries cannot be recovered from the
// result.
QByteArray TRawStringList::TextBlob() const {
  qsizetype total = 0;
  for (int32_t i = 0; i < FCount; ++i) total += FList[static_cast<size_t>(i)].size();
  QByteArray result;
  result.reserve(total);
  for (int32_t i = 0; i < FCount; ++i) result.append(FList[static_cast<size_t>(i)]);
  return result;
}
