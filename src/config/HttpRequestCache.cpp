/*
 * Get looks a URL up under the lock and calls Fetch only when the entry is missing or past its
 * time. All fetches share one requester, so Fetch must run with that lock held.
 */
#include "config/HttpRequestCache.h"

#include "Utils/utils.h"
#include "platform/HttpClient.h"

namespace {
QString CacheKey(const QString& url) { return url.toCaseFolded(); }
}  // namespace

THttpRequestCache::THttpRequestCache()
    : FRequester(std::make_unique<THttpClient>()),
      FLock(std::make_unique<TThreadLock>(QStringLiteral("HttpRequestCache"))) {
  FRequester->SetTimeoutMs(RequestTimeoutMs);
}

THttpRequestCache::~THttpRequestCache() = default;

IInterfacePtr THttpRequestCache::QueryInterface(const TGUID& iid) {
  if (iid == IHttpRequestCache::IID) return As<IHttpRequestCache>();
  return nullptr;
}

QString THttpRequestCache::Get(const QString& url) {
  TLockHold hold(*FLock, QStringLiteral("Get"));
  const QString key = CacheKey(url);
  auto it = FCache.find(key);
  // TTL is the moment of expiry, not a duration, and is checked only when the same URL is asked
  // for again.
  if (it != FCache.end() && Now() > it->second->TTL) {
    FCache.erase(it);
    it = FCache.end();
  }
  if (it == FCache.end()) it = FCache.emplace(key, Fetch(url)).first;
  return it->second->Value;
}

std::unique_ptr<TRequestResult> THttpRequestCache::Fetch(const QString& url) {
  auto result = std::make_unique<TRequestResult>();
  // Times count in days, so 1/1440 is one minute. This short term stands unless status 200
  // replaces it below.
  result->TTL = Now() + 1.0 / 1440;
  FRequester->ClearResponse();
  const int32_t status = FRequester->Get(url);
  if (status == 200) {
    result->TTL = Now() + 1.0;
    if (!FRequester->Body().isEmpty()) result->Value = RawToStrCharSet(FRequester->Body(), csUtf);
  }
  return result;
}
