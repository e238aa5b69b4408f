// HTTP client over the optional native helper library (libnokoutils): one
// library handle per object, used by one thread at a time.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Exceptions.h"
#include "platform/Object.h"

SELKAR_DECLARE_EXCEPTION(EModernHttpException, Exception)

class IModernHttpClient {
 public:
  virtual ~IModernHttpClient() = default;
  virtual int32_t Get(const QString& url, int32_t timeoutMs) = 0;
  virtual int32_t Post(const QString& url, const QByteArray& payload, int32_t timeoutMs) = 0;
  virtual int32_t Put(const QString& url, const QByteArray& payload, int32_t timeoutMs) = 0;
  virtual int32_t Delete(const QString& url, const QByteArray& payload, int32_t timeoutMs) = 0;
  virtual QByteArray ReadBody() = 0;
  virtual QString ResponseHeaders() = 0;
  virtual void AddHeader(const QString& key, const QString& value) = 0;
};

class TModernHTTPClient : public TObject, public IModernHttpClient {
 public:
  // Raises EModernHttpException "Could not load utils library." unless
  // Available().
  TModernHTTPClient();
  ~TModernHTTPClient() override;
  TModernHTTPClient(const TModernHTTPClient&) = delete;
  TModernHTTPClient& operator=(const TModernHTTPClient&) = delete;

  // Binds the 13 exports of the loaded library; returns Available().
  static bool Load();
  // True when all 13 exports are bound.
  static bool Available();
  // Forgets the bound exports (tests).
  static void Unbind();

  int32_t Get(const QString& url, int32_t timeoutMs) override;
  int32_t Post(const QString& url, const QByteArray& payload, int32_t timeoutMs) override;
  int32_t Put(const QString& url, const QByteArray& payload, int32_t timeoutMs) override;
  int32_t Delete(const QString& url, const QByteArray& payload, int32_t timeoutMs) override;
  QByteArray ReadBody() override;
  QString ResponseHeaders() override;
  void AddHeader(const QString& key, const QString& value) override;
  void AddCookie(const QString& nameAndValue);
  QByteArray GetCookies();

  QString UserAgent() const { return FUserAgent; }
  void SetUserAgent(const QString& value) { FUserAgent = value; }

  int32_t ResultCode = 0;
  int32_t ErrorCode = 0;
  QString ErrorMessage;

 private:
  enum class TMethod { Post, Put, Delete };
  int32_t SendPayload(TMethod method, const QString& url, const QByteArray& payload, int32_t timeoutMs);
  void BeforeRequest();
  int32_t AfterRequest(int32_t status);

  QByteArray FId;
  QString FUserAgent;
};
