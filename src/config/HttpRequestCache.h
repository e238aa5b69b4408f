// Answers HTTP GET requests by URL and keeps each answer for a while: a
// success for one day, a failure (empty answer) for one minute.
#pragma once

#include <QString>
#include <map>
#include <memory>

#include "Utils/ThreadLock.h"
#include "config/DependencyInjection.h"
#include "platform/DateTime.h"

class THttpClient;

class IHttpRequestCache : public virtual IInterface {
 public:
  inline static const TGUID IID = IID_IHttpRequestCache;
  virtual QString Get(const QString& url) = 0;
};

class TRequestResult : public TObject {
 public:
  QString Value;
  TDateTime TTL = 0;
};

class THttpRequestCache : public TInterfacedObject, public IHttpRequestCache {
 public:
  THttpRequestCache();
  ~THttpRequestCache() override;
  THttpRequestCache(const THttpRequestCache&) = delete;
  THttpRequestCache& operator=(const THttpRequestCache&) = delete;

  // Any thread; calls are serialised, the network request included.
  QString Get(const QString& url) override;
  IInterfacePtr QueryInterface(const TGUID& iid) override;

  static constexpr int32_t RequestTimeoutMs = 15000;

 private:
  std::unique_ptr<TRequestResult> Fetch(const QString& url);

  std::unique_ptr<THttpClient> FRequester;
  // By URL without regard to letter case.
  std::map<QString, std::unique_ptr<TRequestResult>> FCache;
  std::unique_ptr<TThreadLock> FLock;
};
