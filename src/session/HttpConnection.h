// The HTTP requesters of the registry's HTTPS transport and its poller:
// TClientHttp over the platform's libcurl client, TModernSelkarClientHTTP
// over the optional native library, and TPolly, the thread that fetches
// what the server pushes.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "Utils/ThreadLock.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "session/Cookies.h"

class TSafeStringList;
class THttpClient;
class TModernHTTPClient;

struct TClientHttpResponse {
  bool Success = false;
  int32_t ResultCode = 0;
  QString ResultText;
  QByteArray ResponseBody;
  int32_t SocketError = 0;
  QString SocketErrorText;
};

// The HTTPS transport's preferences of one session: the settings' values
// when it connects, then what its server's "/version" answer prefers. The
// connections of the session share one; the poller and the requesters read
// it on their own threads.
class THttpPreferences {
 public:
  // Seconds between polls (1).
  int32_t PreferredEventInterval() const { return FEventInterval.load(); }
  void SetPreferredEventInterval(int32_t Value) { FEventInterval = Value; }
  // HTTP requests ask for keep-alive connections (true).
  bool PreferredKeepalive() const { return FKeepalive.load(); }
  void SetPreferredKeepalive(bool Value) { FKeepalive = Value; }
  // Minutes after which the HTTP client object is replaced (5).
  int32_t PreferredClientRefreshRate() const { return FClientRefreshRate.load(); }
  void SetPreferredClientRefreshRate(int32_t Value) { FClientRefreshRate = Value; }
  // Time-out of one request in milliseconds (60000): a server that accepts
  // a request but never answers fails after this long.
  int32_t RequestTimeoutMs() const { return FRequestTimeoutMs.load(); }
  void SetRequestTimeoutMs(int32_t Value) { FRequestTimeoutMs = Value; }

 private:
  std::atomic<int32_t> FEventInterval{1};
  std::atomic<bool> FKeepalive{true};
  std::atomic<int32_t> FClientRefreshRate{5};
  std::atomic<int32_t> FRequestTimeoutMs{60000};
};
using THttpPreferencesPtr = std::shared_ptr<THttpPreferences>;

// "Selkar client " + the program version.
QString SelkarUserAgent();

class TBaseClientHTTP : public TObject {
 public:
  // Without preferences the defaults apply.
  TBaseClientHTTP(const QString& sessionCookieName, const QString& cookie, THttpPreferencesPtr preferences = nullptr);
  ~TBaseClientHTTP() override;

  virtual int32_t Timeout() const = 0;
  virtual void SetTimeout(int32_t value) = 0;
  virtual TClientHttpResponse Get(const QString& url) = 0;
  // Headers: lines "Name: value"; may be null.
  virtual TClientHttpResponse Post(const QString& url, const QByteArray& payload,
                                   const TSafeStringList* headers) = 0;

  QString SessionCookie() const;

 protected:
  // Learns the session cookie from the received cookie text, once.
  void TakeCookies(const QString& cookieText);
  void SetSessionCookie(const QString& value);

  std::unique_ptr<TCookieJar> FCookieJar;
  QString FSessionCookieName;
  const THttpPreferencesPtr FPreferences;

 private:
  mutable std::mutex FCookieMutex;  // the poller's owner may read it from another thread
  QString FSessionCookie;
};

class TClientHttp : public TBaseClientHTTP {
 public:
  TClientHttp(const QString& sessionCookieName, const QString& cookie, THttpPreferencesPtr preferences = nullptr);
  ~TClientHttp() override;

  int32_t Timeout() const override;
  void SetTimeout(int32_t value) override;
  TClientHttpResponse Get(const QString& url) override;
  TClientHttpResponse Post(const QString& url, const QByteArray& payload, const TSafeStringList* headers) override;

  // How many client objects were made (tests see the renewal).
  int32_t ClientGeneration() const { return FClientGeneration; }

 private:
  void NewClient();
  void PrepareClient();
  TClientHttpResponse Run(bool post, const QString& url, const QByteArray& payload);

  std::unique_ptr<THttpClient> FClient;
  TDateTime FLastRequest = 0;
  int32_t FTimeout;
  int32_t FClientGeneration = 0;
};

class TModernSelkarClientHTTP : public TBaseClientHTTP {
 public:
  TModernSelkarClientHTTP(const QString& sessionCookieName, const QString& cookie,
                          THttpPreferencesPtr preferences = nullptr);
  ~TModernSelkarClientHTTP() override;

  int32_t Timeout() const override { return FTimeout; }
  void SetTimeout(int32_t value) override { FTimeout = value; }
  TClientHttpResponse Get(const QString& url) override;
  TClientHttpResponse Post(const QString& url, const QByteArray& payload, const TSafeStringList* headers) override;

 private:
  TClientHttpResponse Result(int32_t status);

  std::unique_ptr<TModernHTTPClient> FClient;
  int32_t FTimeout;
};

// The native requester when that library is there, else the libcurl one.
std::unique_ptr<TBaseClientHTTP> NewSelkarHttpRequester(const QString& sessionCookieName, const QString& cookie,
                                                        THttpPreferencesPtr preferences = nullptr);

using THandleBufferEvent = std::function<void(const QByteArray& data)>;
using TPollyNotifyEvent = std::function<void(TObject* sender)>;

class TPolly : public TOrvexThread {
 public:
  // Created suspended; its requester follows the preferences.
  TPolly(const QString& baseUrl, const QString& cookie, const QString& cookieName, const QString& programName,
         THandleBufferEvent onHandleBuffer, THttpPreferencesPtr preferences = nullptr);
  ~TPolly() override;

  TBaseClientHTTP* Client() const { return FClient.get(); }
  bool Active() const { return FActive.load(); }
  // Deactivating ends the wait between polls at once.
  void SetActive(bool value);
  int32_t IntervalSeconds() const { return FIntervalSeconds.load(); }
  void SetIntervalSeconds(int32_t value) { FIntervalSeconds = value; }
  // The interval is counted in tenths of it, each a sleep of this long
  // (100 ms); tests shorten it so as not to wait whole seconds.
  int32_t StepMs() const { return FStepMs.load(); }
  void SetStepMs(int32_t value) { FStepMs = value; }
  TPollyNotifyEvent OnDisconnect() const;
  void SetOnDisconnect(TPollyNotifyEvent value);

 protected:
  void Execute() override;

 private:
  QString FBaseUrl;
  QString FCookie;
  QString FCookieName;
  QString FProgramName;
  std::unique_ptr<TBaseClientHTTP> FClient;
  std::atomic<bool> FActive{false};
  THandleBufferEvent FOnHandleBuffer;
  mutable std::mutex FEventMutex;
  TPollyNotifyEvent FOnDisconnect;
  std::atomic<int32_t> FIntervalSeconds{1};
  std::atomic<int32_t> FStepMs{100};
  TEvent FWake{true, false};
};

// The poller of a session just opened, started: pushed data goes to
// OnHandleBuffer every interval of the preferences, OnDisconnect when it
// gives up.
std::unique_ptr<TPolly> StartPolly(const QString& baseUrl, const QString& cookie, const QString& cookieName,
                                   const QString& programName, THandleBufferEvent onHandleBuffer,
                                   const THttpPreferencesPtr& preferences, TPollyNotifyEvent onDisconnect);

// Pattern filled with the HTTP status text and code, or with the socket
// error when no answer came.
QString HttpResponseText(const TClientHttpResponse& r, const QString& pattern);
