// The list family every subsystem keeps its collections in: pointer lists
// with owner-supplied ordering, integer and owning object lists, string
// lists with the same sorted operations, byte-string lists and the chunked
// byte-string builder used as file and socket buffer.
//
// None of these classes locks: a list shared between threads is guarded by
// its owner (usually with a TThreadLock).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/Object.h"
#include "platform/StringList.h"

// Sort comparison: negative when Item1 belongs before Item2, 0 when equal,
// positive when after.
using TSafeTListSortCompare = std::function<int32_t(void* item1, void* item2)>;
// Search comparison: the owner keeps the sought key itself; negative when
// the key lies before Item, 0 when Item is the one sought, positive after.
using TSafeTListSearchStringCompare = std::function<int32_t(void* item)>;

// Pointer list with sorted operations. It never owns the items it points to.
class TSafeTList : public TObject {
 public:
  TSafeTList();
  ~TSafeTList() override;
  TSafeTList(const TSafeTList&) = delete;
  TSafeTList& operator=(const TSafeTList&) = delete;

  // Plain pointer-list operations; a bad index raises EListError.
  int Count() const { return static_cast<int>(FList.size()); }
  int Capacity() const { return static_cast<int>(FList.capacity()); }
  void SetCapacity(int value);
  // Inline: walking a list is the inner loop of reports and engines.
  void* Items(int index) const {
    if (static_cast<unsigned>(index) >= FList.size()) CheckIndex(index);
    return FList[static_cast<size_t>(index)];
  }
  void SetItems(int index, void* item);
  void* operator[](int index) const { return Items(index); }
  int Add(void* item);
  void Insert(int index, void* item);
  void Delete(int index);
  int Remove(void* item);
  void* Extract(void* item);
  int IndexOf(void* item) const;
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void* First() const;
  void* Last() const;
  virtual void Clear();

  const TSafeTListSortCompare& OnSortCompare() const { return FOnSortCompare; }
  void SetOnSortCompare(TSafeTListSortCompare value) { FOnSortCompare = std::move(value); }
  const TSafeTListSearchStringCompare& OnSearchCompare() const { return FOnSearchCompare; }
  void SetOnSearchCompare(TSafeTListSearchStringCompare value) { FOnSearchCompare = std::move(value); }
  bool QuickAdd() const { return FQuickAdd; }
  void SetQuickAdd(bool value) { FQuickAdd = value; }

  // Inserts by OnSortCompare; an equal item goes directly after the equal
  // item the search met. Returns the new index.
  int SortAdd(void* item);
  // As SortAdd, but an equal item is not inserted: returns -1 - its index.
  int SortAddUnique(void* item);
  // Index of the item OnSearchCompare answers 0 for, or -1.
  int SortFind() const;
  // Without OnSortCompare the position of the pointer itself; with it the
  // index of an item comparing equal (possibly another object), or -1.
  int SortItemIndex(void* item) const;
  // Re-adds every item with SortAdd in the old order.
  void SortAgain();
  // While deferred, SortAdd and SortAddUnique only append, SortAgain does
  // nothing and the sorted searches look through every item; ending the
  // deferral sorts the list once, equal items keeping their order, and then
  // drops an item SortAddUnique took that equals an item added before it. For
  // loading many items whose sort keys are filled in after they were added.
  bool SortDeferred() const { return FSortDeferred; }
  void SetSortDeferred(bool value);
  void RandomSort();
  // Removes and returns a random item; nullptr when empty.
  void* PopRandom();
  void CopyFrom(const TSafeTList& src);
  bool SameList(const TSafeTList& list2) const;

 protected:
  void CheckIndex(int index) const;

 private:
  std::vector<void*> FList;
  TSafeTListSortCompare FOnSortCompare;
  TSafeTListSearchStringCompare FOnSearchCompare;
  bool FQuickAdd = false;
  bool FSortDeferred = false;
  // What SortAddUnique took while deferred; made on first use.
  std::unique_ptr<std::unordered_set<void*>> FDeferredUnique;
};

// Sorted list of 32-bit integers held in the pointer slots. Its own
// comparison gives ascending numeric order.
class TSafeIntList : public TSafeTList {
 public:
  TSafeIntList();

  int AddInt(int32_t a);
  void InsertInt(int index, int32_t a);
  void ChangeInt(int index, int32_t a);
  int32_t GetInt(int index) const;
  int FindInt(int32_t a) const;
  void RemoveInt(int32_t a);
  void DeleteIntValue(int32_t a);
  int SortAddInt(int32_t a);
  int SortAddIntUnique(int32_t a);
  int SortFindInt(int32_t a) const;
  bool SortDeleteInt(int32_t a);
  // Count x 4 bytes, every value little-endian, in list order.
  QByteArray MKLBuffer() const;
  // "1-3,7": runs of consecutive values as first-last.
  QString ListIntegers() const;

  static void* IntToItem(int32_t a) { return reinterpret_cast<void*>(static_cast<intptr_t>(a)); }
  static int32_t ItemToInt(void* p) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(p)); }
};

// List that owns its objects: deleting an item, clearing or destroying the
// list frees them (while OwnsObjects is on, the default).
class TSafeObjectList : public TObject {
 public:
  TSafeObjectList();
  explicit TSafeObjectList(bool ownsObjects);
  ~TSafeObjectList() override;
  TSafeObjectList(const TSafeObjectList&) = delete;
  TSafeObjectList& operator=(const TSafeObjectList&) = delete;

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  int Count() const { return static_cast<int>(FList.size()); }
  TObject* Items(int index) const {
    if (static_cast<unsigned>(index) >= FList.size()) CheckIndex(index);
    return FList[static_cast<size_t>(index)];
  }
  // Replacing an owned item frees the old one.
  void SetItems(int index, TObject* item);
  TObject* operator[](int index) const { return Items(index); }
  int Add(TObject* item);
  void Insert(int index, TObject* item);
  void Delete(int index);
  int Remove(TObject* item);
  // Takes the item out without freeing it.
  TObject* Extract(TObject* item);
  int IndexOf(TObject* item) const;
  TObject* First() const;
  TObject* Last() const;
  void Exchange(int index1, int index2);
  virtual void Clear();

 private:
  void CheckIndex(int index) const;
  std::vector<TObject*> FList;
  bool FOwnsObjects = true;
};

using TSafeStringListSortCompare = std::function<int32_t(const QString& value1, const QString& value2)>;
using TSafeStringListSearchCompare = std::function<int32_t(const QString& value)>;

// String list whose owner keeps the order with the sorted operations; the
// platform list's own Sorted, Duplicates and case settings are untouched.
class TSafeStringList : public TStringList {
 public:
  using TStringList::TStringList;

  const TSafeStringListSortCompare& OnSortCompare() const { return FOnSortCompare; }
  void SetOnSortCompare(TSafeStringListSortCompare value) { FOnSortCompare = std::move(value); }
  const TSafeStringListSearchCompare& OnSearchCompare() const { return FOnSearchCompare; }
  void SetOnSearchCompare(TSafeStringListSearchCompare value) { FOnSearchCompare = std::move(value); }

  int SortAdd(const QString& value);
  int SortAddUnique(const QString& value);
  int SortFind() const;
  void SortAgain();
  // Linear, case-sensitive.
  int CaseIndexOf(const QString& s) const;
  void AddList(const TStrings& list2);
  // Strings only; attached objects are not copied.
  void CopyFrom(const TStrings& src);
  bool SameList(const TStrings& list2) const;

 private:
  TSafeStringListSortCompare FOnSortCompare;
  TSafeStringListSearchCompare FOnSearchCompare;
};

// The whole list as one text, every line followed by the line feed.
class TSafeStringListBuffer : public TSafeStringList {
 public:
  using TSafeStringList::TSafeStringList;

  QString TextBuffer() const;
  // Lines between separators; a non-empty rest becomes the last line. With
  // an empty separator the list stays as it is.
  void SetTextBuffer(const QString& value);

 protected:
  QString FLineFeed;
};

class TSafeStringListLFBuffer : public TSafeStringListBuffer {
 public:
  TSafeStringListLFBuffer() { FLineFeed = QStringLiteral("\n"); }
};

class TSafeStringListCRLFBuffer : public TSafeStringListLFBuffer {
 public:
  TSafeStringListCRLFBuffer() { FLineFeed = QStringLiteral("\r\n"); }
};

// Byte-string list comparisons, as the pointer-list ones.
using TRawStringListSortCompare = std::function<int32_t(const QByteArray& value1, const QByteArray& value2)>;
using TRawStringListSearchCompare = std::function<int32_t(const QByteArray& value)>;

SELKAR_DECLARE_EXCEPTION(ERawStringArrayException, Exception)

// List of byte strings with a binary text form of its own.
class TRawStringList : public TPersistent {
 public:
  TRawStringList();
  ~TRawStringList() override;
  TRawStringList(const TRawStringList&) = delete;
  TRawStringList& operator=(const TRawStringList&) = delete;

  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FCapacity; }
  // Below Count raises ERawStringArrayException.
  void SetCapacity(int32_t value);

  int32_t Add(const QByteArray& s);
  void Insert(int32_t index, const QByteArray& s);
  void Delete(int32_t index);
  QByteArray Get(int32_t index) const;
  void Put(int32_t index, const QByteArray& s);
  QByteArray operator[](int32_t index) const { return Get(index); }
  void Clear();
  int32_t IndexOf(const QByteArray& s) const;
  void CopyFrom(const TRawStringList& src);
  bool SameList(const TRawStringList& list2) const;

  const TRawStringListSortCompare& OnSortCompare() const { return FOnSortCompare; }
  void SetOnSortCompare(TRawStringListSortCompare value) { FOnSortCompare = std::move(value); }
  const TRawStringListSearchCompare& OnSearchCompare() const { return FOnSearchCompare; }
  void SetOnSearchCompare(TRawStringListSearchCompare value) { FOnSearchCompare = std::move(value); }

  int32_t SortAdd(const QByteArray& value);
  int32_t SortAddUnique(const QByteArray& value);
  int32_t SortFind() const;
  void SortAgain();

  // Count and length-prefixed items, little-endian; empty for no items.
  QByteArray Text() const;
  void SetText(const QByteArray& value);
  // Every item followed by CR LF; written from lines ending in CR LF, CR or LF.
  QByteArray TextWithLinebreaks() const;
  void SetTextWithLinebreaks(const QByteArray& value);
  // All items concatenated.
  QByteArray TextBlob() const;

 private:
  void CheckIndex(int32_t index) const;
  void Grow();

  std::vector<QByteArray> FList;
  int32_t FCount = 0;
  int32_t FCapacity = 0;
  TRawStringListSearchCompare FOnSearchCompare;
  TRawStringListSortCompare FOnSortCompare;
};

// One block of the builder's chain.
struct RQuorStringBlock {
  RQuorStringBlock* Next = nullptr;
  char* Data = nullptr;
  char* DataPtr = nullptr;
  int32_t Used = 0;
  int32_t Available = 0;
};
using TQuorStringBlock = RQuorStringBlock*;

// Chunked byte-string builder: appends never move what is already held.
class TQuorStringBuilder : public TPersistent {
 public:
  TQuorStringBuilder();
  explicit TQuorStringBuilder(int32_t longBlockSize);
  ~TQuorStringBuilder() override;
  TQuorStringBuilder(const TQuorStringBuilder&) = delete;
  TQuorStringBuilder& operator=(const TQuorStringBuilder&) = delete;

  int32_t Count() const { return FCount; }
  int32_t LongBlockSize() const { return FLongBlockSize; }
  void SetLongBlockSize(int32_t value) { FLongBlockSize = value; }
  int32_t ShortBlockSize() const { return FShortBlockSize; }
  void SetShortBlockSize(int32_t value) { FShortBlockSize = value; }

  void Add(const void* sourceDataPtr, int32_t len);
  void Add(const QByteArray& data);
  QByteArray Buffer() const;
  // The same into Dest, reusing Dest's room when it is not shared.
  void Buffer(QByteArray& Dest) const;
  QByteArray AsString() const { return Buffer(); }
  void SetAsString(const QByteArray& value);
  // Empties the builder but keeps its blocks for the next appends, so that
  // a reused builder does not give its memory back and fault it in again.
  void Clear();
  // Removes and returns the first min(ALength, Count) bytes.
  QByteArray GetAndDeleteAlku(int32_t aLength);
  // 0-based position of the first byte equal to Value, -1 when absent.
  int32_t FindFirst(char value) const;
  int32_t BufferCount() const;

 private:
  TQuorStringBlock NewBlock(int32_t len);
  static void FreeBlock(TQuorStringBlock block);
  static void FreeChain(TQuorStringBlock block);

  TQuorStringBlock FFirstBlock = nullptr;
  TQuorStringBlock FLastBlock = nullptr;
  TQuorStringBlock FSpareBlocks = nullptr;  // emptied by Clear, reused by NewBlock
  int32_t FCount = 0;
  int32_t FLongBlockSize = 4096;
  int32_t FShortBlockSize = 0;
};
