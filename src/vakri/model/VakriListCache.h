// Per-school caches of list-query outcomes. A query keyed by its name, its
// arguments and its dates walks the full candidate list once; the next
// identical query walks only the items that passed. Any announced change of
// the school throws every cache away.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "platform/Object.h"

enum TVakriCacheType { ctNormal, ctTyomaarat };

class TVakriCacheParams {
 public:
  // "Method: [ m ]  Params: [ p ]  Dates: [ d ]" as bytes. Parameters may be
  // signed or unsigned 32/64-bit integers, Booleans or texts; anything else
  // raises Exception.
  static QByteArray Init(const QString& Metodi, const TPvmArray& Paivat, const QVariantList& Params);
  static QByteArray Init(const QString& Metodi, const TPvmArray& Paivat);
  static QByteArray Init(const QString& Metodi, const QVariantList& Params);
  static QByteArray Init(const QString& Metodi);
};

class TVakriListCache : public TObject {
 public:
  TVakriListCache();
  ~TVakriListCache() override;
  TVakriListCache(const TVakriListCache&) = delete;
  TVakriListCache& operator=(const TVakriListCache&) = delete;

  const QByteArray& Params() const { return FParams; }
  void SetParams(const QByteArray& value) { FParams = value; }
  bool IsReady() const { return FReady; }
  // The cached items once ready (or when AllItems is nil), else AllItems.
  TSafeTList* Items(TSafeTList* AllItems);
  // The collected items themselves.
  TSafeTList* CachedItems() const { return FItems.get(); }
  // Ready: true. Collecting: records the item when Add and answers Add.
  bool Filter(void* Item, bool Add);
  void Ready() { FReady = true; }
  void AddItem(void* Item);
  void SetItems(const TSafeTList* Items);
  // An index a query builds over the ready items and keeps beside them; it
  // goes away with the cache when a change of the school clears it.
  TObject* Hakemisto() const { return FHakemisto.get(); }
  void SetHakemisto(std::unique_ptr<TObject> Value) { FHakemisto = std::move(Value); }

 protected:
  void CheckNotReady(const char* Operation) const;

  QByteArray FParams;
  std::unique_ptr<TSafeTList> FItems;
  std::unique_ptr<TObject> FHakemisto;
  bool FReady = false;
};

struct TVakriTyomaaratListCacheItemProps {
  TSafeTList* Resurssit = nullptr;
  double Minuutit = 0;
};

using TVakriGetPropsEvent = std::function<TVakriTyomaaratListCacheItemProps(void* Palkki)>;

class TVakriTyomaaratListCacheItem : public TObject {
 public:
  TVakriTyomaaratListCacheItem();
  ~TVakriTyomaaratListCacheItem() override;

  void* Palkki = nullptr;
  std::unique_ptr<TSafeTList> Resurssit;
  double Minuutit = 0;
};

// Items are owned TVakriTyomaaratListCacheItem objects.
class TVakriTyomaaratListCache : public TVakriListCache {
 public:
  ~TVakriTyomaaratListCache() override;

  bool Filter(void* Palkki, bool Add, const TVakriGetPropsEvent& OnGetProps);
  TVakriTyomaaratListCacheItem* Item(int Index) const;
};

class TVakriListCaches;

// For each resource, the positions of a ready cache's items whose bar holds
// it. The caller keeps it for a run of queries (a report's pages) and lets it
// go with the run; an index answers only for the cache and the clearing of
// the school's caches it was built in.
class TVakriResurssiHakemisto {
 public:
  struct TPaikat {
    std::unordered_map<const void*, std::vector<int32_t>> Paikat;
    int32_t Maara = 0;
    // False when an item's bar belongs to another school.
    bool Kelpaa = false;
  };
  // Cache's index, nil when it is still to be built.
  TPaikat* Hae(const TVakriListCaches* Caches, const TVakriListCache* Cache);
  // An empty index for Cache.
  TPaikat& Uusi(const TVakriListCaches* Caches, const TVakriListCache* Cache);
  void Clear();
  int Count() const { return static_cast<int>(FPaikat.size()); }

 private:
  void Tarkista(const TVakriListCaches* Caches);

  const TVakriListCaches* FCaches = nullptr;
  uint64_t FSukupolvi = 0;
  std::unordered_map<const TVakriListCache*, TPaikat> FPaikat;
};

class TVakriListCaches : public TObject {
 public:
  TVakriListCaches();
  ~TVakriListCaches() override;
  TVakriListCaches(const TVakriListCaches&) = delete;
  TVakriListCaches& operator=(const TVakriListCaches&) = delete;

  // The ready cache of the key, else a new collecting one of the kind.
  TVakriListCache* Cache(const QByteArray& Params, TVakriCacheType CacheType);
  // Items of the ready cache of the key; nil when there is none.
  TSafeTList* CacheItems(const QByteArray& Params);
  void Clear();
  TVakriListCache* FindReadyCache(const QByteArray& Params);
  int Count() const { return FCaches->Count(); }
  // Grows on every clearing: a structure built from the school keeps it to
  // know when it is out of date.
  uint64_t Sukupolvi() const { return FSukupolvi; }

 private:
  std::unique_ptr<TSafeTList> FCaches;
  uint64_t FSukupolvi = 0;
};
