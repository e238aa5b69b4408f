#include "session/HttpConnection.h"

#include <algorithm>
#include <cmath>

#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/versiotieto.h"
#include "platform/HttpClient.h"
#include "session/ConnectionVariables.h"
#include "session/libnokoutils.h"
#include "session/modernhttp.h"

namespace {

// "Name: value" split at colons outside double quotes, parts trimmed.
QStringList SplitHeaderLine(const QString& line) {
  QStringList parts;
  QString current;
  bool quoted = false;
  for (const QChar c : line) {
    if (c == QLatin1Char('"')) quoted = !quoted;
    if (c == QLatin1Char(':') && !quoted) {
      parts << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  parts << current.trimmed();
  return parts;
}

}  // namespace

QString SelkarUserAgent() { return QStringLiteral("Selkar client ") + TVersiotieto::ProgramVersion(); }

// --- TBaseClientHTTP ---------------------------------------------------------

TBaseClientHTTP::TBaseClientHTTP(const QString& sessionCookieName, const QString& cookie,
                                 THttpPreferencesPtr preferences)
    : FCookieJar(std::make_unique<TCookieJar>()),
      FSessionCookieName(sessionCookieName),
      FPreferences(preferences ? std::move(preferences) : std::make_shared<THttpPreferences>()),
      FSessionCookie(cookie) {}

TBaseClientHTTP::~TBaseClientHTTP() = default;

QString TBaseClientHTTP::SessionCookie() const {
  std::lock_guard<std::mutex> hold(FCookieMutex);
  return FSessionCookie;
}

void TBaseClientHTTP::SetSessionCookie(const QString& value) {
  std::lock_guard<std::mutex> hold(FCookieMutex);
  FSessionCookie = value;
}

void TBaseClientHTTP::TakeCookies(const QString& cookieText) {
  if (!SessionCookie().isEmpty()) return;
  FCookieJar->Init(cookieText);
  SetSessionCookie(FCookieJar->GetValue(FSessionCookieName));
}

// --- TClientHttp -------------------------------------------------------------

TClientHttp::TClientHttp(const QString& sessionCookieName, const QString& cookie, THttpPreferencesPtr preferences)
    : TBaseClientHTTP(sessionCookieName, cookie, std::move(preferences)),
      FTimeout(FPreferences->RequestTimeoutMs()) {
  NewClient();
}

TClientHttp::~TClientHttp() = default;

void TClientHttp::NewClient() {
  FClient = std::make_unique<THttpClient>();
  ++FClientGeneration;
  FClient->SetUserAgent(SelkarUserAgent());
  FClient->SetTimeoutMs(FTimeout);
  FClient->SetKeepAlive(FPreferences->PreferredKeepalive());
  const QString cookie = SessionCookie();
  if (!cookie.isEmpty()) FClient->AddCookie(FSessionCookieName + QLatin1Char('=') + cookie);
  FLastRequest = Now();
}

int32_t TClientHttp::Timeout() const { return FClient ? FClient->TimeoutMs() : 0; }

void TClientHttp::SetTimeout(int32_t value) {
  FTimeout = value;
  if (FClient) FClient->SetTimeoutMs(value);
}

void TClientHttp::PrepareClient() {
  // Whole minutes since the last request; a fresh client object means a
  // fresh connection.
  const int64_t minutes = std::llround((Now() - FLastRequest) * 86400000.0) / 60000;
  if (FClient && minutes < FPreferences->PreferredClientRefreshRate()) {
    FClient->ClearHeaders();
    FClient->ClearResponse();
    FClient->SetKeepAlive(FPreferences->PreferredKeepalive());
  } else {
    NewClient();
  }
}

TClientHttpResponse TClientHttp::Get(const QString& url) {
  PrepareClient();
  return Run(false, url, QByteArray());
}

TClientHttpResponse TClientHttp::Post(const QString& url, const QByteArray& payload,
                                      const TSafeStringList* headers) {
  PrepareClient();
  if (headers != nullptr) {
    for (int i = 0; i < headers->Count(); ++i) {
      const QString line = headers->Strings(i);
      const qsizetype colon = line.indexOf(QLatin1Char(':'));
      if (colon > 0) FClient->AddHeader(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
  }
  if (SessionCookie().isEmpty()) {
    FClient->AddHeader(QStringLiteral("X-CommVersionMajor"), QString::number(CommVersionMajor));
    FClient->AddHeader(QStringLiteral("X-CommVersionMinor"), QString::number(CommVersionMinor));
  }
  if (!payload.isEmpty()) FClient->AddHeader(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"));
  return Run(true, url, payload);
}

TClientHttpResponse TClientHttp::Run(bool post, const QString& url, const QByteArray& payload) {
  FLastRequest = Now();
  TClientHttpResponse r;
  const int32_t status = post ? FClient->Post(url, payload) : FClient->Get(url);
  r.Success = FClient->ErrorCode() == 0;
  r.ResultCode = status;
  r.ResultText = FClient->ReasonPhrase();
  if (!r.Success) {
    r.SocketError = FClient->ErrorCode();
    r.SocketErrorText = FClient->ErrorText();
    return r;
  }
  r.ResponseBody = FClient->Body();
  if (SessionCookie().isEmpty()) TakeCookies(QString::fromUtf8(FClient->Cookies()));
  return r;
}

// --- TModernSelkarClientHTTP ------------------------------------------------

TModernSelkarClientHTTP::TModernSelkarClientHTTP(const QString& sessionCookieName, const QString& cookie,
                                                 THttpPreferencesPtr preferences)
    : TBaseClientHTTP(sessionCookieName, cookie, std::move(preferences)),
      FClient(std::make_unique<TModernHTTPClient>()),
      FTimeout(FPreferences->RequestTimeoutMs()) {
  FClient->SetUserAgent(SelkarUserAgent());
  if (!cookie.isEmpty()) FClient->AddCookie(sessionCookieName + QLatin1Char('=') + cookie);
}

TModernSelkarClientHTTP::~TModernSelkarClientHTTP() = default;

TClientHttpResponse TModernSelkarClientHTTP::Result(int32_t status) {
  TClientHttpResponse r;
  r.ResultCode = status;
  r.ResponseBody = FClient->ReadBody();
  r.SocketError = FClient->ErrorCode;
  r.SocketErrorText = FClient->ErrorMessage;
  r.Success = FClient->ErrorCode == 0;
  return r;
}

TClientHttpResponse TModernSelkarClientHTTP::Get(const QString& url) { return Result(FClient->Get(url, FTimeout)); }

TClientHttpResponse TModernSelkarClientHTTP::Post(const QString& url, const QByteArray& payload,
                                                  const TSafeStringList* headers) {
  if (!payload.isEmpty())
    FClient->AddHeader(QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream"));
  if (headers != nullptr) {
    for (int i = 0; i < headers->Count(); ++i) {
      const QStringList parts = SplitHeaderLine(headers->Strings(i));
      if (parts.size() >= 2) FClient->AddHeader(parts[0], parts[1]);
    }
  }
  if (SessionCookie().isEmpty()) {
    FClient->AddHeader(QStringLiteral("X-CommVersionMajor"), QString::number(CommVersionMajor));
    FClient->AddHeader(QStringLiteral("X-CommVersionMinor"), QString::number(CommVersionMinor));
  }
  FClient->AddHeader(QStringLiteral("Connection"),
                     FPreferences->PreferredKeepalive() ? QStringLiteral("keep-alive") : QStringLiteral("close"));
  const TClientHttpResponse r = Result(FClient->Post(url, payload, FTimeout));
  if (SessionCookie().isEmpty()) TakeCookies(QString::fromUtf8(FClient->GetCookies()));
  return r;
}

std::unique_ptr<TBaseClientHTTP> NewSelkarHttpRequester(const QString& sessionCookieName, const QString& cookie,
                                                        THttpPreferencesPtr preferences) {
  if (TLibNokoUtils::LoadUtilsLibrary() && TModernHTTPClient::Available())
    return std::make_unique<TModernSelkarClientHTTP>(sessionCookieName, cookie, std::move(preferences));
  return std::make_unique<TClientHttp>(sessionCookieName, cookie, std::move(preferences));
}

// --- TPolly ------------------------------------------------------------------

std::unique_ptr<TPolly> StartPolly(const QString& baseUrl, const QString& cookie, const QString& cookieName,
                                   const QString& programName, THandleBufferEvent onHandleBuffer,
                                   const THttpPreferencesPtr& preferences, TPollyNotifyEvent onDisconnect) {
  auto polly =
      std::make_unique<TPolly>(baseUrl, cookie, cookieName, programName, std::move(onHandleBuffer), preferences);
  if (preferences) polly->SetIntervalSeconds(preferences->PreferredEventInterval());
  polly->SetOnDisconnect(std::move(onDisconnect));
  polly->SetActive(true);
  polly->Start();
  return polly;
}

QString HttpResponseText(const TClientHttpResponse& r, const QString& pattern) {
  return r.ResultCode <= 0 ? pattern.arg(r.SocketErrorText).arg(r.SocketError)
                           : pattern.arg(r.ResultText).arg(r.ResultCode);
}

TPolly::TPolly(const QString& baseUrl, const QString& cookie, const QString& cookieName,
               const QString& programName, THandleBufferEvent onHandleBuffer, THttpPreferencesPtr preferences)
    : TOrvexThread(true),
      FBaseUrl(baseUrl),
      FCookie(cookie),
      FCookieName(cookieName),
      FProgramName(programName),
      FClient(NewSelkarHttpRequester(cookieName, cookie, std::move(preferences))),
      FOnHandleBuffer(std::move(onHandleBuffer)) {}

TPolly::~TPolly() {
  SetActive(false);
  Terminate();
  if (Started() && !Finished()) WaitFor();
}

void TPolly::SetActive(bool value) {
  FActive = value;
  if (value)
    FWake.ResetEvent();
  else
    FWake.SetEvent();
}

TPollyNotifyEvent TPolly::OnDisconnect() const {
  std::lock_guard<std::mutex> hold(FEventMutex);
  return FOnDisconnect;
}

void TPolly::SetOnDisconnect(TPollyNotifyEvent value) {
  std::lock_guard<std::mutex> hold(FEventMutex);
  FOnDisconnect = std::move(value);
}

void TPolly::Execute() {
  TOrvexThread::Execute();
  const QString prefix = FProgramName.isEmpty() ? QString() : FProgramName + QLatin1Char(' ');
  TLog::Info(QStringLiteral("TPolly.Execute"), prefix + QStringLiteral("Polling started"));
  const int32_t interval = FIntervalSeconds.load();
  const int32_t start = interval < 1 ? 10 : interval * 10;
  int32_t countdown = start;
  int32_t failures = 0;
  while (FActive.load() && !Terminated()) {
    if (FBaseUrl.isEmpty() || FClient->SessionCookie().isEmpty()) break;
    try {
      --countdown;
      if (countdown > 0) {
        FWake.WaitFor(static_cast<uint32_t>(std::max(0, FStepMs.load())));
        continue;
      }
      countdown = start;
      const TClientHttpResponse r = FClient->Post(FBaseUrl + QStringLiteral("/poll"), QByteArray(), nullptr);
      if (r.Success && r.ResultCode == 200) {
        failures = 0;
        if (!r.ResponseBody.isEmpty()) {
          TLog::Verbose(QStringLiteral("TPolly.Execute"),
                        prefix + QStringLiteral("Got data of length ") + QString::number(r.ResponseBody.size()));
          if (Terminated()) break;
          if (FOnHandleBuffer) FOnHandleBuffer(r.ResponseBody);
        }
      } else {
        ++failures;
        if (r.ResultCode <= 0)
          TLog::Warning(QStringLiteral("TPolly.Execute"),
                        prefix + QStringLiteral("Socket response %1 (%2)").arg(r.SocketErrorText).arg(r.SocketError));
        else
          TLog::Warning(QStringLiteral("TPolly.Execute"),
                        prefix + QStringLiteral("Response %1 (%2)").arg(r.ResultText).arg(r.ResultCode));
        if (failures >= 5) break;
      }
    } catch (const std::exception& e) {
      TLog::Error(prefix + QStringLiteral("TPolly.Execute"), e);
    }
  }
  if (const TPollyNotifyEvent onDisconnect = OnDisconnect()) onDisconnect(this);
  Terminate();
}
