// Blocking HTTP(S) client over libcurl: one object = one curl handle, used
// by one thread at a time. TLS peers are always verified against the
// system's CA store plus the extra trusted certificates set program-wide
// (tests trust their own CA that way; verification is never switched off).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class THttpClient {
 public:
  THttpClient();
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  // Each returns the status code of the response, or 0 when there was none
  // (connect failure, time-out, TLS failure); ErrorCode/ErrorText tell why.
  int32_t Get(const QString& url);
  int32_t Post(const QString& url, const QByteArray& body);
  int32_t Put(const QString& url, const QByteArray& body);
  int32_t Delete(const QString& url, const QByteArray& body = QByteArray());

  // Request headers kept for every later request of this client; a header
  // of the same name (any case) is replaced.
  void AddHeader(const QString& name, const QString& value);
  void RemoveHeader(const QString& name);
  void ClearHeaders();

  // A cookie sent with every later request: "name=value". One of the same
  // name is replaced.
  void AddCookie(const QString& nameAndValue);
  // The cookies the client holds (added ones and those the servers set),
  // as "name=value" pairs joined by "; ".
  QByteArray Cookies() const;
  // Forgets every cookie.
  void ClearCookies();

  // Whole-request time-out in milliseconds (0 = none); 60000 by default.
  int32_t TimeoutMs() const { return FTimeoutMs; }
  void SetTimeoutMs(int32_t value) { FTimeoutMs = value; }
  // Connect time-out in milliseconds; 10000 by default.
  int32_t ConnectTimeoutMs() const { return FConnectTimeoutMs; }
  void SetConnectTimeoutMs(int32_t value) { FConnectTimeoutMs = value; }
  // False: the connection is closed after each request (no reuse).
  bool KeepAlive() const { return FKeepAlive; }
  void SetKeepAlive(bool value) { FKeepAlive = value; }
  QString UserAgent() const { return FUserAgent; }
  void SetUserAgent(const QString& value) { FUserAgent = value; }

  // The longest response body held in memory; a longer one fails the
  // request (status 0, ErrorCode CURLE_FILESIZE_EXCEEDED) instead of
  // exhausting memory. Starts at the program-wide default.
  int64_t MaxBodyBytes() const { return FMaxBodyBytes; }
  void SetMaxBodyBytes(int64_t value) { FMaxBodyBytes = value; }
  static constexpr int64_t DefaultMaxBodyBytesValue = int64_t(256) * 1024 * 1024;
  static int64_t DefaultMaxBodyBytes();
  static void SetDefaultMaxBodyBytes(int64_t value);

  // When set, successful (2xx) response bodies go to the sink as they
  // arrive instead of to Body() (no memory limit then); a false return
  // fails the request. Other bodies (error texts) still go to Body().
  using TBodySink = std::function<bool(const char* data, size_t size)>;
  void SetBodySink(TBodySink sink) { FBodySink = std::move(sink); }

  // The last response.
  int32_t StatusCode() const { return FStatusCode; }
  QString ReasonPhrase() const { return FReasonPhrase; }
  const QByteArray& Body() const { return FBody; }
  // The header lines of the response as received (status line first),
  // CR LF separated.
  QString ResponseHeaders() const { return FResponseHeaders; }
  // Value of a response header (first of that name, any case), empty if none.
  QString ResponseHeader(const QString& name) const;
  // 0 when the exchange completed, else the transport's error code and text.
  int32_t ErrorCode() const { return FErrorCode; }
  QString ErrorText() const { return FErrorText; }

  // Drops the response of the previous request.
  void ClearResponse();

  // Program-wide: PEM certificates trusted in addition to the system's CA
  // store by every client created or used afterwards. Empty = none.
  static void SetExtraTrustedCertificates(const QByteArray& pem);
  static QByteArray ExtraTrustedCertificates();

 private:
  int32_t Perform(const char* method, const QString& url, const QByteArray* body);
  static size_t WriteBody(char* data, size_t size, size_t count, void* self);
  static size_t WriteHeader(char* data, size_t size, size_t count, void* self);

  void* FCurl = nullptr;
  std::vector<std::pair<QString, QString>> FHeaders;
  std::vector<std::pair<QString, QString>> FCookies;
  int32_t FTimeoutMs = 60000;
  int32_t FConnectTimeoutMs = 10000;
  bool FKeepAlive = true;
  QString FUserAgent;
  int64_t FMaxBodyBytes;
  TBodySink FBodySink;
  bool FBodyRefused = false;

  int32_t FStatusCode = 0;
  QString FReasonPhrase;
  QByteArray FBody;
  QString FResponseHeaders;
  int32_t FErrorCode = 0;
  QString FErrorText;
};
