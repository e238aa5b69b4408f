// A stand-in for the native HTTP helper library, built as a loadable module
// for tests. It answers from the URL instead of the network:
//   .../status/<n>  answers status n (error record filled outside 200-299)
//   anything else   answers 200 with "<METHOD> <url> t=<timeout> h=<headers> c=<cookies> b=<body>"
// Every answer sets the server cookie "SelkarSID=stub". Built with
// NOKOUTILS_LEAVE_OUT_COOKIES it lacks one export.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// The state behind one handle. The exports return pointers straight into these strings, so a
// pointer lasts only until its string is next assigned or the client is freed.
struct Client {
  std::string Id;
  std::string Headers;
  std::string Cookies;
  std::string Body;
  std::string ResponseHeaders;
  std::string CookiesOut;
  std::string ErrorText;
};

// With 8-byte pointers the explicit Padding puts Text at offset 8, where alignment would place it
// anyway, so a reader that declares the layout field by field finds it there.
struct ErrorRecord {
  int32_t Code;
  int32_t Padding;
  const char* Text;
};

std::mutex Mutex;
// The lookups use operator[], so an unknown handle gets a new, empty client instead of an error.
// Map nodes do not move on insertion, which keeps pointers returned for one client valid while
// others are created.
std::map<std::string, Client> Clients;
int NextId = 1;
int DocCalls = 0;
ErrorRecord LastError{0, 0, nullptr};

int32_t Answer(const char* handle, const char* method, const char* url, const void* body, uint32_t len,
               int32_t timeout) {
  // The mutex is not recursive, so the request exports must call this without holding it.
  std::lock_guard<std::mutex> hold(Mutex);
  Client& c = Clients[handle];
  const std::string u(url);
  c.ResponseHeaders = "Content-Type: application/octet-stream\r\nSet-Cookie: SelkarSID=stub\r\n";
  // With "a=1" added earlier this becomes "a=1; SelkarSID=stub". Cookies itself is unchanged, so
  // the server's cookie is not sent back on the next request.
  c.CookiesOut = c.Cookies.empty() ? "SelkarSID=stub" : c.Cookies + "; SelkarSID=stub";
  const auto at = u.find("/status/");
  int32_t status = 200;
  // 8 is the length of "/status/". atoi stops at the first non-digit and gives 0 when there are no
  // digits, so ".../status/" takes the failure path with status 0.
  if (at != std::string::npos) status = std::atoi(u.c_str() + at + 8);
  if (status < 200 || status > 299) {
    c.Body.clear();
    c.ErrorText = "failed \xc3\xa4 " + std::to_string(status);
    // One record serves all clients, and a success does not clear it. Status 0 is recorded as code
    // 7, so the record shows an error even though the call returns 0. Text borrows this client's
    // ErrorText.
    LastError = {status == 0 ? 7 : status, 0, c.ErrorText.c_str()};
    return status;
  }
  if (at != std::string::npos) {
    c.Body.clear();
    return status;
  }
  // The body is copied by its length, so zero bytes inside it survive. GET passes length 0 and
  // ends in "b=".
  c.Body = std::string(method) + " " + u + " t=" + std::to_string(timeout) + " h=" + c.Headers +
           " c=" + c.Cookies + " b=" + std::string(static_cast<const char*>(body), len);
  return status;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* ModernhttpCreate() {
  std::lock_guard<std::mutex> hold(Mutex);
  const std::string id = "h" + std::to_string(NextId++);
  Clients[id].Id = id;
  // Points at the Id stored in the map, because the local id is gone after the return.
  return Clients[id].Id.c_str();
}

__attribute__((visibility("default"))) void ModernhttpFree(const char* handle) {
  std::lock_guard<std::mutex> hold(Mutex);
  Clients.erase(handle);
}

__attribute__((visibility("default"))) void ModernhttpAddHeader(const char* handle, const char* name,
                                                                const char* value) {
  std::lock_guard<std::mutex> hold(Mutex);
  // Headers pile up over the client's life: A=1 and then B=2 give "[A=1][B=2]", repeated in each
  // later echoed answer.
  Clients[handle].Headers += std::string("[") + name + "=" + value + "]";
}

#ifndef NOKOUTILS_LEAVE_OUT_COOKIES
__attribute__((visibility("default"))) void ModernhttpAddCookie(const char* handle, const char* cookie) {
  std::lock_guard<std::mutex> hold(Mutex);
  Client& c = Clients[handle];
  c.Cookies += (c.Cookies.empty() ? "" : "; ") + std::string(cookie);
}
#endif

__attribute__((visibility("default"))) const char* ModernhttpGetCookies(const char* handle) {
  std::lock_guard<std::mutex> hold(Mutex);
  return Clients[handle].CookiesOut.c_str();
}

__attribute__((visibility("default"))) const char* ModernhttpGetHeaders(const char* handle) {
  std::lock_guard<std::mutex> hold(Mutex);
  Client& c = Clients[handle];
  // Null until the handle has had its first request.
  return c.ResponseHeaders.empty() ? nullptr : c.ResponseHeaders.c_str();
}

__attribute__((visibility("default"))) int32_t ModernhttpGet(const char* handle, const char* url,
                                                             int32_t timeout) {
  return Answer(handle, "GET", url, "", 0, timeout);
}

__attribute__((visibility("default"))) int32_t ModernhttpPost(const char* handle, const char* url,
                                                              const void* body, uint32_t len, int32_t timeout) {
  return Answer(handle, "POST", url, body, len, timeout);
}

__attribute__((visibility("default"))) int32_t ModernhttpPut(const char* handle, const char* url,
                                                             const void* body, uint32_t len, int32_t timeout) {
  return Answer(handle, "PUT", url, body, len, timeout);
}

__attribute__((visibility("default"))) int32_t ModernhttpDelete(const char* handle, const char* url,
                                                                const void* body, uint32_t len, int32_t timeout) {
  return Answer(handle, "DELETE", url, body, len, timeout);
}

__attribute__((visibility("default"))) int32_t ModernhttpDocLength(const char* handle) {
  std::lock_guard<std::mutex> hold(Mutex);
  return static_cast<int32_t>(Clients[handle].Body.size());
}

__attribute__((visibility("default"))) const void* ModernhttpDoc(const char* handle) {
  std::lock_guard<std::mutex> hold(Mutex);
  // Counts every fetch, an empty body included, so an unchanged count shows that the caller did
  // not ask for the pointer.
  ++DocCalls;
  return Clients[handle].Body.data();
}

__attribute__((visibility("default"))) const ErrorRecord* ModernhttpError(const char*) { return &LastError; }

// Not part of the library: lets tests see whether the body pointer was read.
__attribute__((visibility("default"))) int32_t StubDocCalls() {
  std::lock_guard<std::mutex> hold(Mutex);
  return DocCalls;
}

}  // extern "C"
