#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <mutex>
#include <new>

namespace {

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
X509_STORE* CurrentTrustStore() {
  TTrustStore& t = Trust();
  std::lock_guard<std::mutex> hold(t.Mutex);
  const uint64_t generation = ExtraCertGeneration.load();
  if (!t.Store || t.Generation != generation) {
    X509_STORE* store = X509_STORE_new();
    if (store == nullptr) return nullptr;
    if (!t.File.isEmpty() || !t.Path.isEmpty()) {
      X509_STORE_load_locations(store, t.File.isEmpty() ? nullptr : t.File.constData(),
                                t.Path.isEmpty() ? nullptr : t.Path.constData());
      ERR_clear_error();  // a missing bundle or folder leaves only the extra ones
    }
    const QByteArray pem = THttpClient::ExtraTrustedCertificates();
    if (!pem.isEmpty()) {
      BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
      while (bio != nullptr) {
        X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        if (cert == nullptr) break;
        X509_STORE_add_cert(store, cert);  // a duplicate is harmless
        X509_free(cert);
      }
      ERR_clear_error();  // the end of the PEM text leaves a "no start line" error
      if (bio != nullptr) BIO_free(bio);
    }
    if (t.Store) X509_STORE_free(t.Store);
    t.Store = store;
    t.Generation = generation;
  }
  X509_STORE_up_ref(t.Store);
  return t.Store;
}

// Gives a new TLS context the shared store: libcurl is told of no CA file,
// so that it loads none of its own.
CURLcode UseTrustStore(CURL*, void* sslCtx, void*) {
  X509_STORE* store = CurrentTrustStore();
  if (store == nullptr) return CURLE_OUT_OF_MEMORY;
  SSL_CTX_set_cert_store(static_cast<SSL_CTX*>(sslCtx), store);  // takes the reference
  return CURLE_OK;
}

void GlobalInit() {
  std::call_once(GlobalInitOnce, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The CA bundle and folder libcurl was built to trust.
    if (CURL* probe = curl_easy_init()) {
      char* file = nullptr;
      char* path = nullptr;
      if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &file) == CURLE_OK && file != nullptr) Trust().File = file;
      if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &path) == CURLE_OK && path != nullptr) Trust().Path = path;
      curl_easy_cleanup(probe);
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

THttpClient::THttpClient() : FMaxBodyBytes(DefaultMaxBody.load()) {
  GlobalInit();
  FCurl = curl_easy_init();
}

THttpClient::~THttpClient() {
  if (FCurl != nullptr) curl_easy_cleanup(static_cast<CURL*>(FCurl));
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
    if (curl_easy_getinfo(static_cast<CURL*>(FCurl), CURLINFO_COOKIELIST, &list) == CURLE_OK) {
      // Netscape lines: domain, tail match, path, secure, expiry, name, value.
      for (curl_slist* item = list; item != nullptr; item = item->next) {
        const QList<QByteArray> parts = QByteArray(item->data).split('\t');
        if (parts.size() < 7) continue;
        received << QString::fromUtf8(parts[5]);
        pairs << parts[5] + '=' + parts[6];
      }
      curl_slist_free_all(list);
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
  if (FCurl != nullptr) curl_easy_setopt(static_cast<CURL*>(FCurl), CURLOPT_COOKIELIST, "ALL");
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
      curl_easy_getinfo(static_cast<CURL*>(client->FCurl), CURLINFO_RESPONSE_CODE, &status);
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
  auto* curl = static_cast<CURL*>(FCurl);
  if (curl == nullptr) {
    FErrorCode = CURLE_FAILED_INIT;
    FErrorText = QStringLiteral("HTTP client could not be created");
    return 0;
  }
  curl_easy_reset(curl);  // keeps connections, the cookie engine and caches

  const QByteArray urlBytes = url.toUtf8();
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // The shared store (system CA store and extra certificates) instead of a
  // bundle read for every connection.
  curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
  curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
  curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &UseTrustStore);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(FTimeoutMs < 0 ? 0 : FTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(FConnectTimeoutMs < 0 ? 0 : FConnectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, FKeepAlive ? 0L : 1L);
  // Cookie engine on, nothing read from disk. Not through CURLOPT_COOKIEFILE "":
  // curl_easy_reset forgets the file list that option makes (a leak per request).
  curl_easy_setopt(curl, CURLOPT_COOKIELIST, "Set-Cookie:");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
  // A declared length over the limit is refused before the body comes.
  if (!FBodySink && FMaxBodyBytes > 0)
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(FMaxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &WriteHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);

  const QByteArray agent = FUserAgent.toUtf8();
  if (!agent.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());

  QByteArray cookieText;
  for (const auto& [name, value] : FCookies) {
    if (!cookieText.isEmpty()) cookieText += "; ";
    cookieText += (name + QLatin1Char('=') + value).toUtf8();
  }
  if (!cookieText.isEmpty()) curl_easy_setopt(curl, CURLOPT_COOKIE, cookieText.constData());

  curl_slist* headers = nullptr;
  for (const auto& [name, value] : FHeaders) {
    // Header values never carry line breaks into the request.
    QString clean = value;
    clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QByteArray line = (name + QStringLiteral(": ") + clean).toUtf8();
    headers = curl_slist_append(headers, line.constData());
  }
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  const QByteArray methodName(method);
  if (methodName == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else if (body != nullptr) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->isEmpty() ? "" : body->constData());
    if (methodName != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
  } else if (methodName == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
  }

  const CURLcode rc = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

  if (rc != CURLE_OK) {
    FErrorCode = static_cast<int32_t>(rc);
    FErrorText = errorBuffer[0] != 0 ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(rc));
    if (FBodyRefused || rc == CURLE_FILESIZE_EXCEEDED) {
      FErrorCode = CURLE_FILESIZE_EXCEEDED;
      FErrorText = QStringLiteral("Response body larger than %1 bytes").arg(FMaxBodyBytes);
    }
    FStatusCode = 0;
    FBody.clear();
    return 0;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  FStatusCode = static_cast<int32_t>(status);

  // A cookie the server set replaces an added one of the same name.
  if (!FCookies.empty()) {
    curl_slist* list = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &list) == CURLE_OK) {
      for (curl_slist* item = list; item != nullptr; item = item->next) {
        const QList<QByteArray> parts = QByteArray(item->data).split('\t');
        if (parts.size() < 7) continue;
        const QString name = QString::fromUtf8(parts[5]);
        std::erase_if(FCookies, [&](const auto& c) { return c.first == name; });
      }
      curl_slist_free_all(list);
    }
  }
  return FStatusCode;
}
