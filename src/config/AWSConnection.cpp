/*
 * Sends prepared requests over one of two HTTP clients and reports the outcome through the
 * response's ParseResponse. Both connections copy the request's headers, build the same URL and
 * turn either an HTTP answer or a client error into one code and text. Header lines are stored
 * before ParseResponse is called, because response classes may read them there. The endpoint
 * override is shared by the whole program behind one mutex and is looked up again for each
 * request.
 */
#include "config/AWSConnection.h"

#include <mutex>

#include "config/AWSRequestBase.h"
#include "config/AWSResponseBase.h"
#include "platform/HttpClient.h"
#include "session/modernhttp.h"

namespace {

const int kTimeoutMs = 30000;

std::mutex& EndpointLock() {
  static std::mutex m;
  return m;
}

QString& EndpointOverride() {
  static QString s;
  return s;
}

// Splits at CRLF and then at a bare LF, so "A: 1\r\nB: 2\nC: 3" gives three lines; empty lines are
// dropped.
void AddHeaderLines(TAWSResponse& Response, const QString& Lines) {
  for (const QString& line : Lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
    for (const QString& part : line.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) Response.Headers().Add(part);
  }
}

}  // namespace

void SetAWSEndpointOverride(const QString& Url) {
  std::lock_guard<std::mutex> lock(EndpointLock());
  EndpointOverride() = Url;
}

// Returns a copy made under the lock, so the caller's string is unaffected when another thread
// sets a new override.
QString AWSEndpointOverride() {
  std::lock_guard<std::mutex> lock(EndpointLock());
  return EndpointOverride();
}

QString AWSRequestUrl(const TAWSRequest& Request) {
  const QString endpoint = AWSEndpointOverride();
  // Without an override the host is read from the Host header, so PrepareHeaders must have run
  // before this.
  QString url = endpoint.isEmpty()
                    ? QStringLiteral("https://") + Request.Headers().GetItemNoBreaks(QStringLiteral("Host"))
                    : endpoint;
  url += Request.URI();
  const QString params = Request.NormalizedParams();
  if (!params.isEmpty()) url += QLatin1Char('?') + params;
  return url;
}

// ---------------------------------------------------------------------------

TAWSConnection::TAWSConnection() : FHttp(std::make_unique<THttpClient>()) {
  FHttp->SetTimeoutMs(kTimeoutMs);
  FHttp->SetKeepAlive(true);
  FHttp->SetUserAgent(QStringLiteral("Hoplo"));
}

TAWSConnection::~TAWSConnection() = default;

void TAWSConnection::Request(TAWSRequest& Request, TAWSResponse& Response) {
  FHttp->ClearHeaders();
  FHttp->ClearResponse();
  // Without an override the URL already names the signed host, so the prepared Host line is left
  // out. Under an override the URL names another address, and the signed Host must be sent
  // explicitly or the signature would not match.
  const bool hostFromUrl = AWSEndpointOverride().isEmpty();
  const TParamList& headers = Request.Headers();
  for (int i = 0; i < headers.Count(); ++i) {
    QString name, value;
    headers.ItemByIndex(i, name, value);
    if (hostFromUrl && name.compare(QLatin1String("Host"), Qt::CaseInsensitive) == 0) continue;
    FHttp->AddHeader(name, value);
  }
  const TAWSMethod method = Request.Method();
  const bool withBody = method != awsGET && !Request.Payload().isEmpty();
  // Goes to the HTTP client and not into the request's headers, so it is not among the signed
  // ones.
  if (withBody) FHttp->AddHeader(QStringLiteral("Content-Type"), Request.ContentType());
  const QByteArray body = withBody ? Request.Payload() : QByteArray();
  const QString url = AWSRequestUrl(Request);
  int status = 0;
  FHttp->SetBodySink(Response.BodySink);
  switch (method) {
    case awsGET: status = FHttp->Get(url); break;
    case awsPOST: status = FHttp->Post(url, body); break;
    case awsPUT: status = FHttp->Put(url, body); break;
    case awsDELETE: status = FHttp->Delete(url, body); break;
  }
  // The HTTP client lives on with the connection and must not keep a callable that belongs to this
  // response.
  FHttp->SetBodySink({});
  // Status 0 means that no HTTP answer came. The client's own error code then takes the place of
  // the status, so ResponseCode is not necessarily an HTTP status.
  if (status == 0) {
    Response.ParseResponse(FHttp->ErrorCode(), FHttp->ErrorText(), QByteArray());
    return;
  }
  AddHeaderLines(Response, FHttp->ResponseHeaders());
  Response.ParseResponse(status, FHttp->ReasonPhrase(), FHttp->Body());
}

// ---------------------------------------------------------------------------

TAWSConnectionV2::TAWSConnectionV2() : FHttp(std::make_unique<TModernHTTPClient>()) {
  FHttp->SetUserAgent(QStringLiteral("Hoplo"));
}

TAWSConnectionV2::~TAWSConnectionV2() = default;

bool TAWSConnectionV2::Available() { return TModernHTTPClient::Available(); }

void TAWSConnectionV2::Request(TAWSRequest& Request, TAWSResponse& Response) {
  const TParamList& headers = Request.Headers();
  for (int i = 0; i < headers.Count(); ++i) {
    QString name, value;
    headers.ItemByIndex(i, name, value);
    FHttp->AddHeader(name, value);
  }
  const TAWSMethod method = Request.Method();
  if (method != awsGET && !Request.Payload().isEmpty())
    FHttp->AddHeader(QStringLiteral("Content-Type"), Request.ContentType());
  const QString url = AWSRequestUrl(Request);
  switch (method) {
    case awsGET: FHttp->Get(url, kTimeoutMs); break;
    case awsPOST: FHttp->Post(url, Request.Payload(), kTimeoutMs); break;
    case awsPUT: FHttp->Put(url, Request.Payload(), kTimeoutMs); break;
    case awsDELETE: FHttp->Delete(url, Request.Payload(), kTimeoutMs); break;
  }
  if (FHttp->ErrorCode != 0) {
    Response.ParseResponse(FHttp->ErrorCode, FHttp->ErrorMessage, QByteArray());
    return;
  }
  AddHeaderLines(Response, FHttp->ResponseHeaders());
  QByteArray body = FHttp->ReadBody();
  // The native client holds the whole body; a sink still gets it, once.
  if (Response.BodySink && FHttp->ResultCode >= 200 && FHttp->ResultCode < 300) {
    // A sink that refuses the data turns a 2xx answer into code 0, so the caller does not take the
    // download as done.
    if (!Response.BodySink(body.constData(), static_cast<size_t>(body.size()))) {
      Response.ParseResponse(0, QStringLiteral("Response body not stored"), QByteArray());
      return;
    }
    // The sink has the bytes now, so ResponseBody stays empty. Bodies of other statuses bypass the
    // sink and are kept for the caller.
    body.clear();
  }
  Response.ParseResponse(FHttp->ResultCode, QString(), body);
}
