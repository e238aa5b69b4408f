#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <mutex>
#include <new>

#include "platform/NativeLibrary.h"

namespace {

// libcurl is opened when the first client is made, not at the start of
// the program: with the libraries it needs (TLS, Kerberos, LDAP, SSH, IDN,
// HTTP/2) it is a third of the shared objects of the program, which every
// start would load and relocate while most runs ask nothing over HTTP.
struct TCurlApi {
  CURLcode (*GlobalInit)(long) = nullptr;
  CURL* (*EasyInit)() = nullptr;
  void (*EasyCleanup)(CURL*) = nullptr;
  void (*EasyReset)(CURL*) = nullptr;
  CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*EasyPerform)(CURL*) = nullptr;
  const char* (*EasyStrerror)(CURLcode) = nullptr;
  curl_slist* (*SlistAppend)(curl_slist*, const char*) = nullptr;
  void (*SlistFreeAll)(curl_slist*) = nullptr;
  // From the TLS library libcurl is built on (it comes with libcurl): the
  // shared trust store of the TLS contexts.
  decltype(&::SSL_CTX_set_cert_store) SetCertStore = nullptr;
  decltype(&::X509_STORE_new) X509_STORE_new = nullptr;
  decltype(&::X509_STORE_free) X509_STORE_free = nullptr;
  decltype(&::X509_STORE_up_ref) X509_STORE_up_ref = nullptr;
  decltype(&::X509_STORE_load_locations) X509_STORE_load_locations = nullptr;
  decltype(&::X509_STORE_add_cert) X509_STORE_add_cert = nullptr;
  decltype(&::PEM_read_bio_X509) PEM_read_bio_X509 = nullptr;
  decltype(&::X509_free) X509_free = nullptr;
  decltype(&::BIO_new_mem_buf) BIO_new_mem_buf = nullptr;
  decltype(&::BIO_free) BIO_free = nullptr;
  decltype(&::ERR_clear_error) ERR_clear_error = nullptr;
  TNativeLibrary Library;
  QString LoadError;  // why the library cannot be used; empty when it can
};

TCurlApi& Curl() {
  static TCurlApi api;
  return api;
}

template <typename F>
bool CurlBind(F& Target, const char* Name) {
  Target = reinterpret_cast<F>(Curl().Library.Symbol(Name));
  if (Target == nullptr && Curl().LoadError.isEmpty())
    Curl().LoadError = QStringLiteral("libcurl has no %1").arg(QLatin1String(Name));
  return Target != nullptr;
}

// Once, from GlobalInit. Every entry stays null when one is missing.
void LoadCurl() {
  TCurlApi& c = Curl();
  if (!c.Library.Load(QStringLiteral("libcurl.so.4"))) {
    c.LoadError = c.Library.ErrorText();
    return;
  }
  bool ok = CurlBind(c.GlobalInit, "curl_global_init");
  ok = CurlBind(c.EasyInit, "curl_easy_init") && ok;
  ok = CurlBind(c.EasyCleanup, "curl_easy_cleanup") && ok;
  ok = CurlBind(c.EasyReset, "curl_easy_reset") && ok;
  ok = CurlBind(c.EasySetopt, "curl_easy_setopt") && ok;
  ok = CurlBind(c.EasyGetinfo, "curl_easy_getinfo") && ok;
  ok = CurlBind(c.EasyPerform, "curl_easy_perform") && ok;
  ok = CurlBind(c.EasyStrerror, "curl_easy_strerror") && ok;
  ok = CurlBind(c.SlistAppend, "curl_slist_append") && ok;
  ok = CurlBind(c.SlistFreeAll, "curl_slist_free_all") && ok;
  // Found among libcurl's own dependencies.
  ok = CurlBind(c.SetCertStore, "SSL_CTX_set_cert_store") && ok;
  ok = CurlBind(c.X509_STORE_new, "X509_STORE_new") && ok;
  ok = CurlBind(c.X509_STORE_free, "X509_STORE_free") && ok;
  ok = CurlBind(c.X509_STORE_up_ref, "X509_STORE_up_ref") && ok;
  ok = CurlBind(c.X509_STORE_load_locations, "X509_STORE_load_locations") && ok;
  ok = CurlBind(c.X509_STORE_add_cert, "X509_STORE_add_cert") && ok;
  ok = CurlBind(c.PEM_read_bio_X509, "PEM_read_bio_X509") && ok;
  ok = CurlBind(c.X509_free, "X509_free") && ok;
  ok = CurlBind(c.BIO_new_mem_buf, "BIO_new_mem_buf") && ok;
  ok = CurlBind(c.BIO_free, "BIO_free") && ok;
  ok = CurlBind(c.ERR_clear_error, "ERR_clear_error") && ok;
  if (!ok) c.EasyInit = nullptr;  // no client is made without the whole set
}

std::once_flag GlobalInitOnce;
std::atomic<int64_t> DefaultMaxBody{THttpClient::DefaultMaxBodyBytesValue};
std::mutex ExtraCertMutex;
QByteArray ExtraCertPem;

// The certificates every TLS connection trusts: the system's CA store and
// the program-wide extra certificates, read once and shared by every
// connection. Reading the system's bundle costs tens of milliseconds, which
// a store per connection paid for every handshake. Made anew when the
// extra certificates change.
struct TTrustStore {
  std::mutex Mutex;
  X509_STORE* Store = nullptr;
  uint64_t Generation = 0;  // of the extra certificates it holds
  QByteArray File, Path;    // the system's CA bundle and folder
};

std::atomic<uint64_t> ExtraCertGeneration{1};

TTrustStore& Trust() {
  static TTrustStore t;
  return t;
}

// A new reference to the current store (nullptr when none can be made).
// Asked only by libcurl's TLS set-up: its libraries are loaded.
X509_STORE* CurrentTrustStore() {
  TTrustStore& t = Trust();
  std::lock_guard<std::mutex> hold(t.Mutex);
  const uint64_t generation = ExtraCertGeneration.load();
  if (!t.Store || t.Generation != generation) {
    X509_STORE* store = Curl().X509_STORE_new();
    if (store == nullptr) return nullptr;
    if (!t.File.isEmpty() || !t.Path.isEmpty()) {
      Curl().X509_STORE_load_locations(store, t.File.isEmpty() ? nullptr : t.File.constData(),
                                       t.Path.isEmpty() ? nullptr : t.Path.constData());
      Curl().ERR_clear_error();  // a missing bundle or folder leaves only the extra ones
    }
    const QByteArray pem = THttpClient::ExtraTrustedCertificates();
    if (!pem.isEmpty()) {
      BIO* bio = Curl().BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
      while (bio != nullptr) {
        X509* cert = Curl().PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        if (cert == nullptr) break;
        Curl().X509_STORE_add_cert(store, cert);  // a duplicate is harmless
        Curl().X509_free(cert);
      }
      Curl().ERR_clear_error();  // the end of the PEM text leaves a "no start line" error
      if (bio != nullptr) Curl().BIO_free(bio);
    }
    if (t.Store) Curl().X509_STORE_free(t.Store);
    t.Store = store;
    t.Generation = generation;
  }
  Curl().X509_STORE_up_ref(t.Store);
  return t.Store;
}

// Gives a new TLS context the shared store: libcurl is told of no CA file,
// so that it loads none of its own.
CURLcode UseTrustStore(CURL*, void* sslCtx, void*) {
  X509_STORE* store = CurrentTrustStore();
  if (store == nullptr) return CURLE_OUT_OF_MEMORY;
  Curl().SetCertStore(static_cast<SSL_CTX*>(sslCtx), store);  // takes the reference
  return CURLE_OK;
}

void GlobalInit() {
  std::call_once(GlobalInitOnce, [] {
    LoadCurl();
    if (Curl().EasyInit == nullptr) return;
    Curl().GlobalInit(CURL_GLOBAL_DEFAULT);
    // The CA bundle and folder libcurl was built to trust.
    if (CURL* probe = Curl().EasyInit()) {
      char* file = nullptr;
      char* path = nullptr;
      if (Curl().EasyGetinfo(probe, CURLINFO_CAINFO, &file) == CURLE_OK && file != nullptr) Trust().File = file;
      if (Curl().EasyGetinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path != nullptr) Trust().Path = path;
      Curl().EasyCleanup(probe);
    }
  });
}

void SetOrReplace(std::vector<std::pair<QString, QString>>& list, const QString& name,
                  const QString& value, Qt::CaseSensitivity cs) {
  for (auto& item : list) {
    if (item.first.compare(name, cs) == 0) {
      item.second = value;
      return;
    }
  }
  list.emplace_back(name, value);
}

}  // namespace

// The handle (and libcurl itself) comes with the first request: clients are
// made at start that may never send one.
THttpClient::THttpClient() : FMaxBodyBytes(DefaultMaxBody.load()) {}

THttpClient::~THttpClient() {
  if (FCurl != nullptr) Curl().EasyCleanup(static_cast<CURL*>(FCurl));
}

int64_t THttpClient::DefaultMaxBodyBytes() { return DefaultMaxBody.load(); }

void THttpClient::SetDefaultMaxBodyBytes(int64_t value) { DefaultMaxBody.store(value); }

void THttpClient::SetExtraTrustedCertificates(const QByteArray& pem) {
  std::lock_guard<std::mutex> hold(ExtraCertMutex);
  ExtraCertPem = pem;
  // Connections made from now on trust these; open ones keep their store.
  ++ExtraCertGeneration;
}

QByteArray THttpClient::ExtraTrustedCertificates() {
  std::lock_guard<std::mutex> hold(ExtraCertMutex);
  return ExtraCertPem;
}

void THttpClient::AddHeader(const QString& name, const QString& value) {
  SetOrReplace(FHeaders, name.trimmed(), value, Qt::CaseInsensitive);
}

void THttpClient::RemoveHeader(const QString& name) {
  std::erase_if(FHeaders, [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void THttpClient::ClearHeaders() { FHeaders.clear(); }

void THttpClient::AddCookie(const QString& nameAndValue) {
  // No line breaks or separators may slip into the Cookie header.
  QString clean = nameAndValue;
  clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(';'));
  const qsizetype eq = clean.indexOf(QLatin1Char('='));
  const QString name = (eq < 0 ? clean : clean.left(eq)).trimmed();
  const QString value = eq < 0 ? QString() : clean.mid(eq + 1).trimmed();
  if (name.isEmpty()) return;
  SetOrReplace(FCookies, name, value, Qt::CaseSensitive);
}

QByteArray THttpClient::Cookies() const {
  QList<QByteArray> pairs;
  QStringList received;
  if (FCurl != nullptr) {
    curl_slist* list = nullptr;
    if (Curl().EasyGetinfo(static_cast<CURL*>(FCurl), CURLINFO_COOKIELIST, &list) == CURLE_OK) {
      // Netscape lines: domain, tail match, path, secure, expiry, name, value.
      for (curl_slist* item = list; item != nullptr; item = item->next) {
        const QList<QByteArray> parts = QByteArray(item->data).split('\t');
        if (parts.size() < 7) continue;
        received << QString::fromUtf8(parts[5]);
        pairs << parts[5] + '=' + parts[6];
      }
      Curl().SlistFreeAll(list);
    }
  }
  QList<QByteArray> result;
  for (const auto& [name, value] : FCookies) {
    if (!received.contains(name)) result << (name + QLatin1Char('=') + value).toUtf8();
  }
  result << pairs;
  return result.join("; ");
}

void THttpClient::ClearCookies() {
  FCookies.clear();
  if (FCurl != nullptr) Curl().EasySetopt(static_cast<CURL*>(FCurl), CURLOPT_COOKIELIST, "ALL");
}

QString THttpClient::ResponseHeader(const QString& name) const {
  const QStringList lines = FResponseHeaders.split(QStringLiteral("\r\n"));
  for (const QString& line : lines) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
      return line.mid(colon + 1).trimmed();
  }
  return QString();
}

void THttpClient::ClearResponse() {
  FStatusCode = 0;
  FReasonPhrase.clear();
  FBody.clear();
  FResponseHeaders.clear();
  FErrorCode = 0;
  FErrorText.clear();
}

int32_t THttpClient::Get(const QString& url) { return Perform("GET", url, nullptr); }
int32_t THttpClient::Post(const QString& url, const QByteArray& body) { return Perform("POST", url, &body); }
int32_t THttpClient::Put(const QString& url, const QByteArray& body) { return Perform("PUT", url, &body); }
int32_t THttpClient::Delete(const QString& url, const QByteArray& body) {
  return Perform("DELETE", url, body.isEmpty() ? nullptr : &body);
}

size_t THttpClient::WriteBody(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<THttpClient*>(self);
  const size_t n = size * count;
  // Nothing may throw through libcurl's C frames: any failure ends the
  // transfer (returning less than n makes libcurl stop with an error).
  try {
    if (client->FBodySink) {
      long status = 0;
      Curl().EasyGetinfo(static_cast<CURL*>(client->FCurl), CURLINFO_RESPONSE_CODE, &status);
      if (status >= 200 && status < 300) return client->FBodySink(data, n) ? n : 0;
    }
    if (client->FMaxBodyBytes > 0 && int64_t(client->FBody.size()) + int64_t(n) > client->FMaxBodyBytes) {
      client->FBodyRefused = true;
      return 0;
    }
    client->FBody.append(data, static_cast<qsizetype>(n));
    return n;
  } catch (const std::bad_alloc&) {
    client->FBodyRefused = true;
  } catch (...) {
  }
  return 0;
}

size_t THttpClient::WriteHeader(char* data, size_t size, size_t count, void* self) {
  auto* client = static_cast<THttpClient*>(self);
  const QByteArray line(data, static_cast<qsizetype>(size * count));
  if (line.startsWith("HTTP/")) {
    // A new status line (after "100 Continue" too): earlier headers belong
    // to an interim response.
    client->FResponseHeaders.clear();
    const QList<QByteArray> parts = line.trimmed().split(' ');
    client->FReasonPhrase = parts.size() > 2 ? QString::fromLatin1(parts.mid(2).join(' ')) : QString();
  }
  client->FResponseHeaders += QString::fromLatin1(line);
  return size * count;
}

int32_t THttpClient::Perform(const char* method, const QString& url, const QByteArray* body) {
  ClearResponse();
  FBodyRefused = false;
  if (FCurl == nullptr) {
    GlobalInit();
    if (Curl().EasyInit != nullptr) FCurl = Curl().EasyInit();
  }
  auto* curl = static_cast<CURL*>(FCurl);
  if (curl == nullptr) {
    FErrorCode = CURLE_FAILED_INIT;
    FErrorText = QStringLiteral("HTTP client could not be created");
    if (!Curl().LoadError.isEmpty()) FErrorText += QStringLiteral(": ") + Curl().LoadError;
    return 0;
  }
  Curl().EasyReset(curl);  // keeps connections, the cookie engine and caches

  const QByteArray urlBytes = url.toUtf8();
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  Curl().EasySetopt(curl, CURLOPT_URL, urlBytes.constData());
  Curl().EasySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  Curl().EasySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().EasySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  Curl().EasySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().EasySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().EasySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // The shared store (system CA store and extra certificates) instead of a
  // bundle read for every connection.
  Curl().EasySetopt(curl, CURLOPT_CAINFO, nullptr);
  Curl().EasySetopt(curl, CURLOPT_CAPATH, nullptr);
  Curl().EasySetopt(curl, CURLOPT_SSL_CTX_FUNCTION, &UseTrustStore);
  Curl().EasySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(FTimeoutMs < 0 ? 0 : FTimeoutMs));
  Curl().EasySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(FConnectTimeoutMs < 0 ? 0 : FConnectTimeoutMs));
  Curl().EasySetopt(curl, CURLOPT_FORBID_REUSE, FKeepAlive ? 0L : 1L);
  // Cookie engine on, nothing read from disk. Not through CURLOPT_COOKIEFILE "":
  // curl_easy_reset forgets the file list that option makes (a leak per request).
  Curl().EasySetopt(curl, CURLOPT_COOKIELIST, "Set-Cookie:");
  Curl().EasySetopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  // A declared length over the limit is refused before the body comes.
  if (!FBodySink && FMaxBodyBytes > 0)
    Curl().EasySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FMaxBodyBytes));
  Curl().EasySetopt(curl, CURLOPT_WRITEDATA, this);
  Curl().EasySetopt(curl, CURLOPT_HEADERFUNCTION, &WriteHeader);
  Curl().EasySetopt(curl, CURLOPT_HEADERDATA, this);

  const QByteArray agent = FUserAgent.toUtf8();
  if (!agent.isEmpty()) Curl().EasySetopt(curl, CURLOPT_USERAGENT, agent.constData());

  QByteArray cookieText;
  for (const auto& [name, value] : FCookies) {
    if (!cookieText.isEmpty()) cookieText += "; ";
    cookieText += (name + QLatin1Char('=') + value).toUtf8();
  }
  if (!cookieText.isEmpty()) Curl().EasySetopt(curl, CURLOPT_COOKIE, cookieText.constData());

  curl_slist* headers = nullptr;
  for (const auto& [name, value] : FHeaders) {
    // Header values never carry line breaks into the request.
    QString clean = value;
    clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QByteArray line = (name + QStringLiteral(": ") + clean).toUtf8();
    headers = Curl().SlistAppend(headers, line.constData());
  }
  headers = Curl().SlistAppend(headers, "Expect:");
  Curl().EasySetopt(curl, CURLOPT_HTTPHEADER, headers);

  const QByteArray methodName(method);
  if (methodName == "GET") {
    Curl().EasySetopt(curl, CURLOPT_HTTPGET, 1L);
  } else if (body != nullptr) {
    Curl().EasySetopt(curl, CURLOPT_POST, 1L);
    Curl().EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    Curl().EasySetopt(curl, CURLOPT_POSTFIELDS, body->isEmpty() ? "" : body->constData());
    if (methodName != "POST") Curl().EasySetopt(curl, CURLOPT_CUSTOMREQUEST, method);
  } else if (methodName == "POST") {
    Curl().EasySetopt(curl, CURLOPT_POST, 1L);
    Curl().EasySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    Curl().EasySetopt(curl, CURLOPT_POSTFIELDS, "");
  } else {
    Curl().EasySetopt(curl, CURLOPT_HTTPGET, 1L);
    Curl().EasySetopt(curl, CURLOPT_CUSTOMREQUEST, method);
  }

  const CURLcode rc = Curl().EasyPerform(curl);
  Curl().SlistFreeAll(headers);
  Curl().EasySetopt(curl, CURLOPT_HTTPHEADER, nullptr);
  Curl().EasySetopt(curl, CURLOPT_ERRORBUFFER, nullptr);

  if (rc != CURLE_OK) {
    FErrorCode = static_cast<int32_t>(rc);
    FErrorText = errorBuffer[0] != 0 ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(Curl().EasyStrerror(rc));
    if (FBodyRefused || rc == CURLE_FILESIZE_EXCEEDED) {
      FErrorCode = CURLE_FILESIZE_EXCEEDED;
      FErrorText = QStringLiteral("Response body larger than %1 bytes").arg(FMaxBodyBytes);
    }
    FStatusCode = 0;
    FBody.clear();
    return 0;
  }
  long status = 0;
  Curl().EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  FStatusCode = static_cast<int32_t>(status);

  // A cookie the server set replaces an added one of the same name.
  if (!FCookies.empty()) {
    curl_slist* list = nullptr;
    if (Curl().EasyGetinfo(curl, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
      for (curl_slist* item = list; item != nullptr; item = item->next) {
        const QList<QByteArray> parts = QByteArray(item->data).split('\t');
        if (parts.size() < 7) continue;
        const QString name = QString::fromUtf8(parts[5]);
        std::erase_if(FCookies, [&](const auto& c) { return c.first == name; });
      }
      Curl().SlistFreeAll(list);
    }
  }
  return FStatusCode;
}
