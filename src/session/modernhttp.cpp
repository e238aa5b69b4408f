/*
 * Wraps the native library's C functions in an HTTP client object. Load fills a process-wide table
 * of function pointers, and Bound tells whether that table is complete; the constructor throws
 * when it is not. Each object keeps the text id the library gave it and passes it to its later
 * calls. A request runs BeforeRequest, the library call and AfterRequest, after which the status,
 * error fields, headers and body can be read from the same object.
 */
#include "session/modernhttp.h"

#include <atomic>
#include <cstring>

#include "session/libnokoutils.h"

namespace {

// The library's error record: code, padding, pointer to UTF-8 text.
struct TModernHttpError {
  // The record is read in place through the library's pointer, so the order and sizes of the
  // fields must match its layout: two 4-byte fields put Text at offset 8 in a 64-bit build.
  int32_t Code;
  int32_t Padding;
  const char* Text;
};

using TCreate = const char* (*)();
using TFree = void (*)(const char*);
using TAddHeader = void (*)(const char*, const char*, const char*);
using TAddCookie = void (*)(const char*, const char*);
using TGetCookies = const char* (*)(const char*);
using TGetHeaders = const char* (*)(const char*);
using TGet = int32_t (*)(const char*, const char*, int32_t);
using TSend = int32_t (*)(const char*, const char*, const void*, uint32_t, int32_t);
using TDoc = const void* (*)(const char*);
using TDocLength = int32_t (*)(const char*);
using TError = const TModernHttpError* (*)(const char*);

struct TExports {
  TCreate Create = nullptr;
  TFree Free = nullptr;
  TAddHeader AddHeader = nullptr;
  TAddCookie AddCookie = nullptr;
  TGetCookies GetCookies = nullptr;
  TGetHeaders GetHeaders = nullptr;
  TGet Get = nullptr;
  TSend Post = nullptr;
  TSend Put = nullptr;
  TSend Delete = nullptr;
  TDoc Doc = nullptr;
  TDocLength DocLength = nullptr;
  TError Error = nullptr;
};

TExports Exports;
std::atomic<bool> Bound{false};

// T is deduced from the table field, so the untyped address takes on the signature declared for
// that field. Returns false, with the field null, when the export is not found.
template <typename T>
bool Bind(T& target, const char* name) {
  target = reinterpret_cast<T>(TLibNokoUtils::LoadFunction(QString::fromLatin1(name)));
  return target != nullptr;
}

}  // namespace

bool TModernHTTPClient::Load() {
  TExports e;
  bool all = true;
  // The &= does not short-circuit, so the remaining exports are still looked up after one is
  // missing. With 12 of the 13 found, all ends false and the client stays unavailable.
  all &= Bind(e.Create, "ModernhttpCreate");
  all &= Bind(e.Free, "ModernhttpFree");
  all &= Bind(e.AddHeader, "ModernhttpAddHeader");
  all &= Bind(e.AddCookie, "ModernhttpAddCookie");
  all &= Bind(e.GetCookies, "ModernhttpGetCookies");
  all &= Bind(e.GetHeaders, "ModernhttpGetHeaders");
  all &= Bind(e.Get, "ModernhttpGet");
  all &= Bind(e.Post, "ModernhttpPost");
  all &= Bind(e.Put, "ModernhttpPut");
  all &= Bind(e.Delete, "ModernhttpDelete");
  all &= Bind(e.Doc, "ModernhttpDoc");
  all &= Bind(e.DocLength, "ModernhttpDocLength");
  all &= Bind(e.Error, "ModernhttpError");
  // The table is written before the flag, so a thread that sees Bound turn true also sees the
  // pointers.
  Exports = e;
  Bound = all;
  return Available();
}

bool TModernHTTPClient::Available() { return Bound.load(); }

void TModernHTTPClient::Unbind() {
  // Reverse order of Load: availability is withdrawn before the pointers are cleared.
  Bound = false;
  Exports = TExports();
}

TModernHTTPClient::TModernHTTPClient() {
  if (!Available()) throw EModernHttpException(QStringLiteral("Could not load utils library."));
  const char* id = Exports.Create();
  FId = id != nullptr ? QByteArray(id) : QByteArray();
}

TModernHTTPClient::~TModernHTTPClient() {
  // An empty id means there is no handle to free. Free is null once Unbind has run, and the handle
  // is then left as it is.
  if (!FId.isEmpty() && Exports.Free != nullptr) Exports.Free(FId.constData());
}

void TModernHTTPClient::AddHeader(const QString& key, const QString& value) {
  Exports.AddHeader(FId.constData(), key.toUtf8().constData(), value.toUtf8().constData());
}

void TModernHTTPClient::AddCookie(const QString& nameAndValue) {
  Exports.AddCookie(FId.constData(), nameAndValue.toUtf8().constData());
}

QByteArray TModernHTTPClient::GetCookies() {
  const char* text = Exports.GetCookies(FId.constData());
  return text != nullptr ? QByteArray(text) : QByteArray();
}

QString TModernHTTPClient::ResponseHeaders() {
  const char* text = Exports.GetHeaders(FId.constData());
  return text != nullptr ? QString::fromUtf8(text) : QString();
}

void TModernHTTPClient::BeforeRequest() {
  // AfterRequest writes these two only for a failed status, so an error of the previous request
  // would otherwise survive a successful one.
  ErrorCode = 0;
  ErrorMessage.clear();
  if (!FUserAgent.isEmpty()) AddHeader(QStringLiteral("User-Agent"), FUserAgent);
}

int32_t TModernHTTPClient::AfterRequest(int32_t status) {
  ResultCode = status;
  // A 204 leaves the error fields cleared, while a 404 or a negative status fetches the library's
  // error record. Without a record they also stay cleared, so ResultCode is what tells failure.
  if (status < 200 || status > 299) {
    const TModernHttpError* error = Exports.Error(FId.constData());
    if (error != nullptr) {
      ErrorCode = error->Code;
      ErrorMessage = error->Text != nullptr ? QString::fromUtf8(error->Text) : QString();
    }
  }
  return status;
}

int32_t TModernHTTPClient::Get(const QString& url, int32_t timeoutMs) {
  BeforeRequest();
  return AfterRequest(Exports.Get(FId.constData(), url.toUtf8().constData(), timeoutMs));
}

int32_t TModernHTTPClient::SendPayload(TMethod method, const QString& url, const QByteArray& payload,
                                       int32_t timeoutMs) {
  BeforeRequest();
  TSend send = method == TMethod::Post ? Exports.Post : method == TMethod::Put ? Exports.Put : Exports.Delete;
  return AfterRequest(send(FId.constData(), url.toUtf8().constData(), payload.constData(),
                           static_cast<uint32_t>(payload.size()), timeoutMs));
}

int32_t TModernHTTPClient::Post(const QString& url, const QByteArray& payload, int32_t timeoutMs) {
  return SendPayload(TMethod::Post, url, payload, timeoutMs);
}

int32_t TModernHTTPClient::Put(const QString& url, const QByteArray& payload, int32_t timeoutMs) {
  return SendPayload(TMethod::Put, url, payload, timeoutMs);
}

int32_t TModernHTTPClient::Delete(const QString& url, const QByteArray& payload, int32_t timeoutMs) {
  return SendPayload(TMethod::Delete, url, payload, timeoutMs);
}

QByteArray TModernHTTPClient::ReadBody() {
  const int32_t length = Exports.DocLength(FId.constData());
  if (length <= 0) return QByteArray();
  const void* data = Exports.Doc(FId.constData());
  if (data == nullptr) return QByteArray();
  // Copies by explicit length, so zero bytes inside a binary body are kept and the result does not
  // depend on the library's buffer.
  return QByteArray(static_cast<const char*>(data), length);
}
