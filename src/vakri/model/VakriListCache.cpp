/*
 * Turns a query's name, arguments and dates into a byte key and keeps under it the items the query
 * accepted. The caller takes a cache, walks Items, passes each item through Filter and calls Ready
 * after the last one; from then on the collected list is what gets walked. Lookup skips a cache
 * that is not ready, though the collection still owns it until Clear. Clear also raises a counter,
 * by which the resource index notices that its cache pointers are out of date.
 */
#include "vakri/model/VakriListCache.h"

#include <QStringList>
#include <charconv>

#include "Utils/utils.h"
#include "platform/Exceptions.h"

namespace {

QString ParamText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      return QString::number(v.toLongLong());
    // Object indices and CRCs are unsigned.
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      // Kept apart from the signed case: a value above 9223372036854775807 would turn negative
      // there.
      return QString::number(v.toULongLong());
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString:
      return v.toString();
    default:
      // Raising keeps an unsupported value from becoming an empty text, which would give different
      // queries the same key.
      throw Exception(QStringLiteral("Wrong type of Params"));
  }
}

}  // namespace

QByteArray TVakriCacheParams::Init(const QString& Metodi, const TPvmArray& Paivat, const QVariantList& Params) {
  QStringList p;
  p.reserve(Params.size());
  for (const QVariant& v : Params) p << ParamText(v);
  // The dates are written straight: a report asks with the same long list
  // for every page.
  QString d;
  d.reserve(static_cast<qsizetype>(Paivat.size()) * 7);
  char luku[16];
  for (size_t i = 0; i < Paivat.size(); ++i) {
    if (i > 0) d += u',';
    const auto r = std::to_chars(luku, luku + sizeof luku, Paivat[i]);
    // to_chars writes no terminating zero, so the length comes from the end pointer.
    d += QLatin1StringView(luku, r.ptr - luku);
  }
  // Method m with parameters 5 and true and dates 100 and 101 gives "Method: [ m ]  Params: [
  // 5,True ]  Dates: [ 100,101 ]".
  const QString text = QStringLiteral("Method: [ ") + Metodi + QStringLiteral(" ]  ") + QStringLiteral("Params: [ ") +
                       p.join(u',') + QStringLiteral(" ]  ") + QStringLiteral("Dates: [ ") + d +
                       QStringLiteral(" ]");
  return StrToRaw(text);
}

QByteArray TVakriCacheParams::Init(const QString& Metodi, const TPvmArray& Paivat) {
  return Init(Metodi, Paivat, QVariantList());
}

QByteArray TVakriCacheParams::Init(const QString& Metodi, const QVariantList& Params) {
  return Init(Metodi, TPvmArray(), Params);
}

QByteArray TVakriCacheParams::Init(const QString& Metodi) { return Init(Metodi, TPvmArray(), QVariantList()); }

// --- TVakriListCache ---

TVakriListCache::TVakriListCache() : FItems(std::make_unique<TSafeTList>()) {}

TVakriListCache::~TVakriListCache() = default;

TSafeTList* TVakriListCache::Items(TSafeTList* AllItems) {
  if (FReady || AllItems == nullptr) return FItems.get();
  return AllItems;
}

// Once ready, Add is ignored, because the list being walked holds just the items that passed.
bool TVakriListCache::Filter(void* Item, bool Add) {
  if (FReady) return true;
  if (Add) FItems->Add(Item);
  return Add;
}

// A ready list is shared by every query with the same key, so these calls may not change it any
// more.
void TVakriListCache::CheckNotReady(const char* Operation) const {
  if (FReady) throw Exception(QStringLiteral("TVakriListCache is ready. %1 not allowed.").arg(QLatin1String(Operation)));
}

void TVakriListCache::AddItem(void* Item) {
  CheckNotReady("AddItem");
  FItems->Add(Item);
}

void TVakriListCache::SetItems(const TSafeTList* Items) {
  CheckNotReady("SetItems");
  if (Items)
    FItems->CopyFrom(*Items);
  else
    FItems->Clear();
}

// --- TVakriTyomaaratListCache ---

TVakriTyomaaratListCacheItem::TVakriTyomaaratListCacheItem() : Resurssit(std::make_unique<TSafeTList>()) {}

TVakriTyomaaratListCacheItem::~TVakriTyomaaratListCacheItem() = default;

// Runs before the base destructor, while FItems still exists. The list holds untyped pointers, so
// each is cast back for its destructor to run.
TVakriTyomaaratListCache::~TVakriTyomaaratListCache() {
  for (int i = 0; i < FItems->Count(); ++i) delete static_cast<TVakriTyomaaratListCacheItem*>(FItems->Items(i));
  FItems->Clear();
}

// Hides the base Filter rather than overriding it, so call it through this type: the base one
// would store the bare bar, which Item and the destructor would take for a wrapper.
bool TVakriTyomaaratListCache::Filter(void* Palkki, bool Add, const TVakriGetPropsEvent& OnGetProps) {
  if (FReady) return true;
  if (Add) {
    // Held by the smart pointer until stored, so an exception from OnGetProps frees it.
    auto item = std::make_unique<TVakriTyomaaratListCacheItem>();
    item->Palkki = Palkki;
    if (OnGetProps) {
      const TVakriTyomaaratListCacheItemProps props = OnGetProps(Palkki);
      if (props.Resurssit) item->Resurssit->CopyFrom(*props.Resurssit);
      item->Minuutit = props.Minuutit;
    }
    FItems->Add(item.release());
  }
  return Add;
}

TVakriTyomaaratListCacheItem* TVakriTyomaaratListCache::Item(int Index) const {
  return static_cast<TVakriTyomaaratListCacheItem*>(FItems->Items(Index));
}

// --- TVakriListCaches ---

TVakriListCaches::TVakriListCaches() : FCaches(std::make_unique<TSafeTList>()) {}

TVakriListCaches::~TVakriListCaches() { Clear(); }

TVakriListCache* TVakriListCaches::FindReadyCache(const QByteArray& Params) {
  if (Params.isEmpty()) throw Exception(QStringLiteral("TVakriListCaches Params is empty"));
  for (int i = 0; i < FCaches->Count(); ++i) {
    auto* c = static_cast<TVakriListCache*>(FCaches->Items(i));
    if (c->IsReady() && c->Params() == Params) return c;
  }
  return nullptr;
}

// The kind matters just when a new cache is made; a ready one is returned whatever its kind. The
// collection owns the result, so the caller must not delete it.
TVakriListCache* TVakriListCaches::Cache(const QByteArray& Params, TVakriCacheType CacheType) {
  if (TVakriListCache* c = FindReadyCache(Params)) return c;
  // A cache still collecting (or left unfinished by an exception) is never
  // handed out: it is not known to be complete.
  std::unique_ptr<TVakriListCache> c;
  if (CacheType == ctTyomaarat)
    c = std::make_unique<TVakriTyomaaratListCache>();
  else
    c = std::make_unique<TVakriListCache>();
  c->SetParams(Params);
  // Added before release, so that a failing Add still frees the cache.
  FCaches->Add(c.get());
  return c.release();
}

TSafeTList* TVakriListCaches::CacheItems(const QByteArray& Params) {
  TVakriListCache* c = FindReadyCache(Params);
  return c ? c->CachedItems() : nullptr;
}

void TVakriListCaches::Clear() {
  // Raised even when there is nothing to delete, since other structures compare this count too.
  ++FSukupolvi;
  if (FCaches->Count() == 0) return;
  // The virtual destructor lets the work-amount kind free its wrappers as well.
  for (int i = 0; i < FCaches->Count(); ++i) delete static_cast<TVakriListCache*>(FCaches->Items(i));
  FCaches->Clear();
}

// --- TVakriResurssiHakemisto ---

void TVakriResurssiHakemisto::Tarkista(const TVakriListCaches* Caches) {
  // A cleared cache may come back at the same address: the clearing count
  // tells them apart.
  const uint64_t sukupolvi = Caches ? Caches->Sukupolvi() : 0;
  // If the count goes from 3 to 4, every index is dropped, though the collection is the same
  // object.
  if (Caches == FCaches && sukupolvi == FSukupolvi) return;
  FPaikat.clear();
  FCaches = Caches;
  FSukupolvi = sukupolvi;
}

TVakriResurssiHakemisto::TPaikat* TVakriResurssiHakemisto::Hae(const TVakriListCaches* Caches,
                                                               const TVakriListCache* Cache) {
  Tarkista(Caches);
  const auto it = FPaikat.find(Cache);
  return it == FPaikat.end() ? nullptr : &it->second;
}

TVakriResurssiHakemisto::TPaikat& TVakriResurssiHakemisto::Uusi(const TVakriListCaches* Caches,
                                                                const TVakriListCache* Cache) {
  Tarkista(Caches);
  TPaikat& p = FPaikat[Cache];
  // Resets an index already there, so a rebuild does not append to old positions.
  p = TPaikat{};
  return p;
}

void TVakriResurssiHakemisto::Clear() {
  FPaikat.clear();
  FCaches = nullptr;
  FSukupolvi = 0;
}
