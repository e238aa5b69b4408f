// Connections of the object-store client: one over the program's HTTP
// client, one over the optional native helper library's HTTP client.
#pragma once

#include <QString>
#include <memory>

class TAWSRequest;
class TAWSResponse;
class THttpClient;
class TModernHTTPClient;

class IAWSConnection {
 public:
  virtual ~IAWSConnection() = default;
  // Performs the call; calls the response's ParseResponse exactly once.
  // Never raises on a network or HTTP failure.
  virtual void Request(TAWSRequest& Request, TAWSResponse& Response) = 0;
};
using IAWSConnectionPtr = std::shared_ptr<IAWSConnection>;

// Program-wide: the address ("scheme://host[:port]") that object-store
// requests go to instead of "https://" + their virtual-hosted host. The
// Host header is then sent (and signed) unchanged. Empty = the provider.
void SetAWSEndpointOverride(const QString& Url);
QString AWSEndpointOverride();
// "https://" + host + URI [+ "?" + normalized parameters], or the same
// under the override.
QString AWSRequestUrl(const TAWSRequest& Request);

class TAWSConnection : public IAWSConnection {
 public:
  TAWSConnection();
  ~TAWSConnection() override;
  void Request(TAWSRequest& Request, TAWSResponse& Response) override;

 private:
  std::unique_ptr<THttpClient> FHttp;
};

class TAWSConnectionV2 : public IAWSConnection {
 public:
  TAWSConnectionV2();
  ~TAWSConnectionV2() override;
  static bool Available();
  void Request(TAWSRequest& Request, TAWSResponse& Response) override;

 private:
  std::unique_ptr<TModernHTTPClient> FHttp;
};
