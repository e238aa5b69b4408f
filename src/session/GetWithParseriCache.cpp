/*
 * Answers repeated link texts from a list searched linearly by card, format and base, and asks the
 * session on a miss. Both public getters go through the same lookup and so share its entries.
 */
#include "session/GetWithParseriCache.h"

#include "session/CliTalk.h"
#include "session/SkCliTalk.h"

TGetWithParseriCache::TGetWithParseriCache() : TGetWithParseriCache(SelkarTalk()) {}

TGetWithParseriCache::TGetWithParseriCache(TVuDerovuTalk* Talk) : FTalk(Talk) {}

TGetWithParseriCache::~TGetWithParseriCache() = default;

void TGetWithParseriCache::Clear() { FCacheList.clear(); }

const TGetPCacheItem* TGetWithParseriCache::Hae(const QString& Kanta, const QString& LinkMuoto, int32_t kortti,
                                                int32_t Kieli) {
  // As the language is not compared, the first request decides: a text fetched with language 1 is
  // also returned for language 0.
  for (const auto& i : FCacheList)
    if (i->kortti == kortti && i->Koodi == LinkMuoto && i->Kanta == Kanta) return i.get();
  auto item = std::make_unique<TGetPCacheItem>();
  item->Kanta = Kanta;
  item->kortti = kortti;
  item->Koodi = LinkMuoto;
  // Without a session the empty result is stored as well. The returned pointer survives later
  // additions, because the list holds pointers to the items, but not Clear.
  if (FTalk) item->Tulos = FTalk->GetWithParseri(Kanta, LinkMuoto, kortti, nullptr, Kieli, item->Tyyppi);
  FCacheList.push_back(std::move(item));
  return FCacheList.back().get();
}

QString TGetWithParseriCache::Get(const QString& Kanta, const QString& LinkMuoto, int32_t kortti, int32_t Kieli) {
  if (kortti <= 0) return {};
  return Hae(Kanta, LinkMuoto, kortti, Kieli)->Tulos;
}

QString TGetWithParseriCache::GetWithType(const QString& Kanta, const QString& LinkMuoto, int32_t kortti,
                                          int32_t& KntTyyppi) {
  KntTyyppi = 0;
  if (kortti <= 0) return {};
  const TGetPCacheItem* i = Hae(Kanta, LinkMuoto, kortti, 0);
  KntTyyppi = i->Tyyppi;
  return i->Tulos;
}
