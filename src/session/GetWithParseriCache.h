// Texts of linked cards for one window or grid: an expression evaluated
// for a card, asked once and kept until Clear. No lock: one owner on the
// main thread. The language is not part of the key.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Object.h"

class TVuDerovuTalk;

// One evaluated link format of one card.
class TGetPCacheItem : public TObject {
 public:
  QString Kanta;
  int32_t kortti = 0;
  QString Koodi;
  QString Tulos;
  int32_t Tyyppi = 0;
};

class TGetWithParseriCache : public TObject {
 public:
  // The program-wide session.
  TGetWithParseriCache();
  explicit TGetWithParseriCache(TVuDerovuTalk* Talk);
  ~TGetWithParseriCache() override;

  // '' for a number of 0 or less.
  QString Get(const QString& Kanta, const QString& LinkMuoto, int32_t kortti, int32_t Kieli);
  // Language 0; KntTyyppi the field type the server reported (0 without).
  QString GetWithType(const QString& Kanta, const QString& LinkMuoto, int32_t kortti, int32_t& KntTyyppi);
  void Clear();
  int32_t Count() const { return static_cast<int32_t>(FCacheList.size()); }

 private:
  const TGetPCacheItem* Hae(const QString& Kanta, const QString& LinkMuoto, int32_t kortti, int32_t Kieli);

  std::vector<std::unique_ptr<TGetPCacheItem>> FCacheList;
  TVuDerovuTalk* FTalk = nullptr;
};
